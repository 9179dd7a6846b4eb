#pragma once
// The angle increment, in whole degrees, to which drawing snaps directions: one drop-down of the
// increments (1° to 120°). An increment without an entry shows the first entry and is handed back
// unchanged unless the user picks another.
#include <wx/dialog.h>
#include "archive/settings/AppSettings.h"

class wxChoice;

class CAngleOptionsDlg : public wxDialog
{
public:
    CAngleOptionsDlg(AppColorTheme theme, wxWindow* parent, wxWindowID id, const wxString& title,
                     const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                     long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);

    bool Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size,
                long style);

    void SetAngleIncrement(int degrees);
    int GetAngleIncrement() const { return m_increment; }
    // Selects the entry of the increment, the first entry when none has it; the increment stays.
    void UpdateControls();
    wxChoice* GetChoice() const { return m_choice; }

    enum { ID_INCREMENT_CHOICE = 9000 };

private:
    void CreateControls();
    void OnInitDialog(wxInitDialogEvent& event);
    void OnComboboxSelected(wxCommandEvent& event);

    AppColorTheme m_colorTheme = APP_THEME_LIGHT;
    int m_increment = 0;
    wxChoice* m_choice = nullptr;

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(CAngleOptionsDlg);
    wxDECLARE_EVENT_TABLE();
    CAngleOptionsDlg() = default;
};
