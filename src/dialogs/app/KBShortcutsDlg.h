#pragma once
// The keyboard and mouse shortcuts, group by group: six radio buttons choose the group, a
// two-column list shows its rows, "View PDF" opens the shipped shortcuts document and "Close"
// (the cancel id, as Escape) ends the dialog. It hands nothing back.
#include <functional>
#include <wx/dialog.h>
#include "archive/settings/AppSettings.h"

class wxBoxSizer;
class wxButton;
class wxListCtrl;

class CKBShortcutsDlg : public wxDialog
{
public:
    CKBShortcutsDlg(AppColorTheme theme, wxWindow* parent, wxWindowID id, const wxString& caption,
                    const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                    long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
    ~CKBShortcutsDlg() override;

    bool Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos, const wxSize& size,
                long style);
    void CreateControls();

    // Refills the list with the rows of group 0-5; any other index leaves it empty.
    void SetShortcutGroup(int group);

    void OnRadiobuttonSelected(wxCommandEvent& event);
    void OnRadiobutton1Selected(wxCommandEvent& event);
    void OnRadiobutton2Selected(wxCommandEvent& event);
    void OnRadiobutton3Selected(wxCommandEvent& event);
    void OnRadiobutton4Selected(wxCommandEvent& event);
    void OnRadiobutton5Selected(wxCommandEvent& event);
    void OnViewpdfButtonClick(wxCommandEvent& event);

    // How the document is opened: the desktop's default application unless tests set another.
    void SetLauncher(std::function<bool(const wxString&)> launch) { m_launch = std::move(launch); }

    wxListCtrl* GetList() const { return m_list; }

    enum
    {
        ID_RADIOBUTTON = 9000,
        ID_RADIOBUTTON1 = 9001,
        ID_RADIOBUTTON2 = 9002,
        ID_RADIOBUTTON3 = 9003,
        ID_RADIOBUTTON4 = 9004,
        ID_RADIOBUTTON5 = 9005,
        ID_LISTCTRL = 9006,
        ID_VIEWPDF = 9007
    };

private:
    int m_row = 0;
    AppColorTheme m_colorTheme = APP_THEME_LIGHT;
    wxBoxSizer* m_mainSizer = nullptr;
    wxListCtrl* m_list = nullptr;
    wxButton* m_viewPdf = nullptr;
    wxButton* m_close = nullptr;
    std::function<bool(const wxString&)> m_launch;

    wxDECLARE_EVENT_TABLE();
};
