#pragma once
// Asks for the view's zoom as a percentage from 5 to 2000: typed, set with the field's slider or
// picked with a quick button (50, 100, 200). While the user types, only numbers in range are
// taken; leaving the field or OK clamps the number into the range.
#include <wx/dialog.h>
#include "archive/settings/AppSettings.h"

class wxButton;
class wxComboSlider;
class wxFocusEvent;

class CZoomToDlg : public wxDialog
{
public:
    CZoomToDlg(AppColorTheme theme, wxWindow* parent, wxWindowID id, const wxString& title,
               const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
               long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);

    bool Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size,
                long style);

    // Stores the percentage as it is (no range check) and shows it as "%.2f%%".
    void SetZoomStatus(float percent);
    float GetZoomTo() const { return float(m_zoom); }
    // Takes the field's number, clamped into 5 to 2000 (the field then shows the bound).
    void SetZoomFromEdit();
    // Shows and takes a percentage within 5 to 2000; any other does nothing.
    void SetZoomFromQuickZoom(float percent);
    wxComboSlider* GetCombo() const { return m_combo; }

    enum { ID_ZOOM_COMBO = 9000, ID_FIFTY = 9001, ID_HUNDRED = 9002, ID_TWO_HUNDRED = 9003, ID_OK = 9004 };

private:
    void CreateControls();
    void OnCustomZoomUpdated(wxCommandEvent& event);
    void OnFiftyZoomClick(wxCommandEvent& event);
    void OnHundredZoomClick(wxCommandEvent& event);
    void OnTwohundredZoomClick(wxCommandEvent& event);
    void OnKillFocus(wxFocusEvent& event);
    void OnOkButtonClick(wxCommandEvent& event);

    double m_zoom = 100.0;
    AppColorTheme m_colorTheme = APP_THEME_LIGHT;
    bool m_controlsReady = false;
    wxComboSlider* m_combo = nullptr;
    wxButton* m_fifty = nullptr;
    wxButton* m_hundred = nullptr;
    wxButton* m_twoHundred = nullptr;
    wxButton* m_ok = nullptr;
    wxButton* m_cancel = nullptr;

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(CZoomToDlg);
    wxDECLARE_EVENT_TABLE();
    CZoomToDlg() = default;
};
