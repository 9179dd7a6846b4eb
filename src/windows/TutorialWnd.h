#pragma once
// The tutorial pane: a short read-only rich text about the tool in use. The texts are RTF files
// among the program's resources ("Text Files" folder), one per tool and one for no tool, all read
// once when the window is built and kept as the files' bytes. The main frame passes the current
// tool; a different tool (or tool kind) converts that tool's RTF into the rich-text control's XML
// form and shows it from its top. A missing file shows an empty text, silently.
#include <array>
#include <string>
#include <wx/panel.h>

#include "archive/GlobalFunctions.h"

class wxRichTextCtrl;

class CTutorialWnd : public wxPanel
{
public:
    // Entries 0-40 belong to the tools of the same value, the last one to no tool.
    static constexpr int kTextCount = 42;
    static constexpr int kNoTool = 41;
    static const char* const kTextFiles[kTextCount];

    CTutorialWnd() = default;
    CTutorialWnd(wxWindow* parent, wxWindowID id = 7999, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
    bool Create(wxWindow* parent, wxWindowID id = 7999, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

    void CreateControls();
    void LoadTextFiles();
    // The file's bytes, unchanged (the RTF reader decodes them); empty when it cannot be read.
    static std::string LoadTutorialFile(const wxString& relativePath);
    // Shows the tool's text when the pair differs from the current one; else does nothing.
    void SetToolSelected(ToolType type, ToolSubType tool);
    // Converts the current tool's text and shows it from its top.
    void UpdateText();

    int GetTextIndex() const { return m_currentTool; }
    ToolType GetToolType() const { return m_toolType; }
    const std::string& GetTutorialText(int index) const { return m_texts.at(static_cast<size_t>(index)); }
    wxRichTextCtrl* GetRichTextCtrl() const { return m_richText; }
    // How many conversions the window has run.
    int GetConversionCount() const { return m_conversions; }

private:
    std::array<std::string, kTextCount> m_texts;
    ToolType m_toolType = ToolType(-1);   // no tool passed yet
    int m_currentTool = kNoTool;
    wxRichTextCtrl* m_richText = nullptr;
    int m_conversions = 0;

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(CTutorialWnd);
};
