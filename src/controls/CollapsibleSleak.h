#pragma once
// The collapsible section of the property panels and the tools palette: a header strip drawn by
// the control (a vertical gradient, an arrow, the label and a check box at the right) above a
// pane holding the section's controls. A click on the header collapses or expands the section
// (wxEVT_COLLAPSIBLEPANE_CHANGED); a click on the header's check box toggles it and posts
// wxEVT_BUTTON (integer 1 when it was undetermined before, else 0). The check box is drawn; a
// hidden check-box window only supplies its size.
#include <wx/checkbox.h>
#include <wx/collpane.h>
#include <wx/containr.h>
#include "controls/ThemeKept.h"

class wxBoxSizer;
class wxPanel;

class wxCollapsibleSleak : public TThemeKept<wxNavigationEnabled<wxCollapsiblePaneBase>>
{
public:
    wxCollapsibleSleak() = default;
    ~wxCollapsibleSleak() override;

    bool Create(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxCP_DEFAULT_STYLE,
                const wxValidator& validator = wxDefaultValidator,
                const wxString& name = wxASCII_STR(wxCollapsiblePaneNameStr));

    void Collapse(bool collapse = true) override;
    bool IsCollapsed() const override;
    wxWindow* GetPane() const override;
    void SetLabel(const wxString& label) override;
    wxString GetLabel() const override { return m_label; }
    bool SetBackgroundColour(const wxColour& colour) override;
    bool SetForegroundColour(const wxColour& colour) override;
    bool Layout() override;

    void ShowCheckbox(bool show);
    void EnableCheckbox(bool enable);
    wxCheckBoxState GetCheckState() const { return m_checkState; }
    void SetCheckState(wxCheckBoxState state);

    // The header's height and the rectangle of its check box (control coordinates).
    int GetHeaderHeight() const;
    wxRect GetCheckboxRect() const;

    // The colour of header row i of h rows under a parent background bg: from bg darkened to
    // 80 % at the top to bg at the bottom.
    static wxColour HeaderRowColour(const wxColour& bg, int row, int h);

protected:
    wxSize DoGetBestSize() const override;

private:
    void OnStateChange(const wxSize& size, bool collapsing);
    void OnLButtonUp(wxMouseEvent& event);
    void OnButton(wxCommandEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnPaint(wxPaintEvent& event);
    void OnEraseBackground(wxEraseEvent& event);

    wxBoxSizer* m_headerSizer = nullptr;
    wxString m_label;
    wxCheckBox* m_checkbox = nullptr;
    wxPanel* m_pane = nullptr;
    bool m_showCheckbox = true;
    bool m_checkboxEnabled = true;
    wxCheckBoxState m_checkState = wxCHK_UNCHECKED;

    wxDECLARE_DYNAMIC_CLASS(wxCollapsibleSleak);
    wxDECLARE_EVENT_TABLE();
};
