#pragma once
// Asks for the pixel range within which the points of a shape are thinned out: a number from
// 0.1 to 8.0, typed or stepped with the spin button. OK refuses a number outside the range,
// puts the nearest bound into the field and keeps the dialog open.
#include <wx/dialog.h>
#include "archive/settings/AppSettings.h"

class wxBoxSizer;
class wxButton;
class wxSpinButton;
class wxSpinEvent;
class wxStaticText;
class wxTextCtrl;

class CReducePointsDlg : public wxDialog
{
public:
    CReducePointsDlg(AppColorTheme theme, wxWindow* parent, wxWindowID id, const wxString& title,
                     const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                     long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);

    bool Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size,
                long style);

    // The range OK accepted; 0.0 until then.
    double GetToleranceValue() const { return m_tolerance; }
    wxTextCtrl* GetField() const { return m_field; }
    wxSpinButton* GetSpinButton() const { return m_spin; }

    enum { ID_RANGE_FIELD = 9000, ID_RANGE_SPIN = 9001, ID_OK = 9002 };

private:
    void CreateControls();
    void OnSpinbuttonUpdated(wxSpinEvent& event);
    void OnButtonClick(wxCommandEvent& event);

    AppColorTheme m_colorTheme = APP_THEME_LIGHT;
    double m_tolerance = 0.0;
    wxBoxSizer* m_mainSizer = nullptr;
    wxStaticText* m_description = nullptr;
    wxStaticText* m_rangeLabel = nullptr;
    wxTextCtrl* m_field = nullptr;
    wxSpinButton* m_spin = nullptr;
    wxButton* m_ok = nullptr;
    wxButton* m_cancel = nullptr;

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(CReducePointsDlg);
    wxDECLARE_EVENT_TABLE();
    CReducePointsDlg() = default;
};
