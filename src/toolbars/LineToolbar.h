#pragma once
// The settings bar of the line tool (the pen, a preview of its stroke, Merge; posts its record
// with settings code 22) and the bar of the light source tool, which has no options: an empty
// panel that only holds the tool's record and never posts it.
#include <wx/panel.h>
#include "archive/settings/AppSettings.h"
#include "items/toolsettings/DrawToolSettings.h"
#include "items/toolsettings/LightSourceToolSettings.h"

class CPenPreviewStatic;
class wxCheckBox;
class wxChoice;
class wxStaticLine;
class wxStaticText;

class CLineToolbar : public wxPanel
{
    wxDECLARE_DYNAMIC_CLASS(CLineToolbar);

public:
    enum : int { ID_PEN_LABEL = 11700, ID_PEN, ID_PREVIEW, ID_MERGE };
    static constexpr int kSettingsCode = 22;

    CLineToolbar() = default;
    CLineToolbar(wxWindow* parent, wxWindowID id = 11699, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
    bool Create(wxWindow* parent, wxWindowID id = 11699, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

    void CreateControls();
    // Copies the record and shows it; nothing is posted.
    void SetToolBar(CLineToolSettings settings);
    void UpdateToolBar();
    void SendSettingsUpdate();

    const CLineToolSettings& GetToolSettings() const { return m_settings; }
    wxChoice* GetPenChoice() const { return m_penChoice; }
    CPenPreviewStatic* GetPenPreview() const { return m_preview; }
    wxStaticLine* GetSeparator() const { return m_separator; }
    wxCheckBox* GetMergeCheck() const { return m_mergeCheck; }

private:
    void OnPenTypeComboSelected(wxCommandEvent& event);
    void OnMergeCheckClick(wxCommandEvent& event);

    CLineToolSettings m_settings;
    wxStaticText* m_penLabel = nullptr;
    wxChoice* m_penChoice = nullptr;
    CPenPreviewStatic* m_preview = nullptr;
    wxStaticLine* m_separator = nullptr;
    wxCheckBox* m_mergeCheck = nullptr;

    wxDECLARE_EVENT_TABLE();
};

class CLightSourceToolbar : public wxPanel
{
    wxDECLARE_DYNAMIC_CLASS(CLightSourceToolbar);

public:
    CLightSourceToolbar() = default;
    CLightSourceToolbar(wxWindow* parent, wxWindowID id = 16599, const wxPoint& pos = wxDefaultPosition,
                        const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
    bool Create(wxWindow* parent, wxWindowID id = 16599, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

    void CreateControls();
    // Copies the record, lays the bar out and fits it.
    void SetToolBar(CLightSourceToolSettings settings);
    // The bar has no images: a new look only refits and repaints it.
    void SetUISize(UISize size);
    void SetAppColorTemp(AppColorTemp temperature);

    const CLightSourceToolSettings& GetToolSettings() const { return m_settings; }
    UISize GetUISize() const { return m_uiSize; }
    AppColorTemp GetAppColorTemp() const { return m_colorTemp; }

private:
    void Refit();

    CLightSourceToolSettings m_settings;
    UISize m_uiSize = UI_SIZE_SMALL;
    AppColorTemp m_colorTemp = APP_COLOR_COOL;
};
