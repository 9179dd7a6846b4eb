#pragma once
// Asks for a replacement of a font a map uses that this computer lacks: the message names the
// missing font, the list holds the installed TrueType fonts. One dialog serves every missing
// name of a map, so the font picked for one is preselected for the next. OK ends the run with
// wxID_OK and takes the font the list shows; the close box and Escape end it with wxID_CANCEL.
#include <wx/dialog.h>
#include "archive/settings/AppSettings.h"

class wxBoxSizer;
class wxButton;
class wxFontChoice;
class wxStaticText;

class CMissingFontDlg : public wxDialog
{
public:
    CMissingFontDlg(AppColorTheme theme, wxWindow* parent, wxWindowID id, const wxString& title,
                    const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                    long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);

    bool Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size,
                long style);

    // Names the missing font in the message and selects the current replacement in the list.
    void SetFont(const wxString& name);
    // The replacement: "Times New Roman" until the user picks another.
    wxString GetFont() const { return m_replacement; }
    wxString GetMissingFont() const { return m_missing; }
    wxFontChoice* GetFontList() const { return m_list; }
    wxStaticText* GetMessage() const { return m_message; }

    void OnFontOptionsSelected(wxCommandEvent& event);
    void OnButtonClick(wxCommandEvent& event);

    enum { ID_FONT_LIST = 9000, ID_OK = 9001 };

private:
    void CreateControls();
    void SelectReplacement();
    void OnCharHook(wxKeyEvent& event);

    wxString m_missing;
    wxString m_replacement;
    AppColorTheme m_colorTheme = APP_THEME_LIGHT;
    wxBoxSizer* m_mainSizer = nullptr;
    wxStaticText* m_message = nullptr;
    wxFontChoice* m_list = nullptr;
    wxButton* m_ok = nullptr;

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(CMissingFontDlg);
    wxDECLARE_EVENT_TABLE();
    CMissingFontDlg() = default;
};
