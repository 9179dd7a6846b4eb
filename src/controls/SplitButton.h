#pragma once
// A painted push button with a drop-down part at its right end. A click on the main part
// reports wxEVT_BUTTON with GetMenuResult() 0; a press on the drop-down part pops up the
// button's menu, and choosing an item reports wxEVT_BUTTON with the item's id as the menu
// result. Both reports are queued, so the owner reads the final menu result. From the keyboard,
// Return, Enter and Space press the main part and Down or F4 opens the menu; the focus is shown
// on the main part. Painted by the
// application in the dark colour theme, by the system's renderer in the light one.
#include <wx/panel.h>

enum AppColorTheme : int;
class wxMenu;

class wxSplitButton : public wxPanel
{
public:
    wxSplitButton(AppColorTheme theme, wxWindow* parent, wxWindowID id, const wxString& label,
                  const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);
    ~wxSplitButton() override;

    // The popup menu, for the owner to fill (ids from 1).
    wxMenu* GetSplitButtonMenu() { return m_menu; }
    // The id of the menu item chosen last; 0 after a click on the main part.
    int GetMenuResult() const { return m_menuResult; }
    bool Enable(bool enable = true) override;

    // Control flags (wxCONTROL_...) of the two parts as they are painted.
    int GetMainState() const { return m_mainState; }
    int GetDropDownState() const { return m_dropState; }

private:
    wxRect MainRect() const;
    wxRect DropDownRect() const;
    bool IsOnMainPart(int x) const;
    void DrawLabel(wxDC& dc, const wxColour& colour);
    void OnPaint(wxPaintEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnKillFocus(wxFocusEvent& event);
    void OnSetFocus(wxFocusEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void PopUpMenu();
    wxRect FocusRect() const;
    void OnMouseEnter(wxMouseEvent& event);
    void OnMouseLeave(wxMouseEvent& event);
    void OnPopupClick(wxCommandEvent& event);
    void SendButtonEvent();
    void SetStates(int main, int dropDown);

    wxString m_label;
    int m_mainState = 0;
    int m_dropState = 0;
    int m_menuResult = 0;
    bool m_enabled = true;
    AppColorTheme m_theme;
    int m_dropDownWidth = 20;
    wxMenu* m_menu = nullptr;
};
