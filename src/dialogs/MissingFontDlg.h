#pragma once
// The missing-font dialog: names a font a map uses that this computer lacks and lets the user
// pick a replacement from the installed fonts. Shown modally it ends with wxID_OK when the user
// chose one (GetFont), with wxID_CANCEL from the close box or Escape.
//
// TODO: small stand-in until the application dialogs are built: it keeps the interface the map
// document uses (the constructor, SetFont, GetFont) with the message, the font list and the OK
// button; the real dialog adds the theme colouring, the list's own events and its layout rules.
#include <wx/dialog.h>
#include "archive/AppSettings.h"

class wxFontChoice;
class wxStaticText;

class CMissingFontDlg : public wxDialog
{
public:
    CMissingFontDlg(AppColorTheme theme, wxWindow* parent, wxWindowID id, const wxString& title,
                    const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                    long style = wxDEFAULT_DIALOG_STYLE | wxTAB_TRAVERSAL);

    // Names the missing font in the message and selects the current replacement in the list.
    void SetFont(const wxString& name);
    // The replacement: "Times New Roman" until the user picks another.
    wxString GetFont() const { return m_replacement; }
    wxString GetMissingFont() const { return m_missing; }
    // What picking a name in the list does.
    void ChooseFont(const wxString& name);

    AppColorTheme GetAppColorTheme() const { return m_theme; }

private:
    void SelectReplacement();

    wxString m_missing;
    wxString m_replacement = "Times New Roman";
    AppColorTheme m_theme;
    wxStaticText* m_message = nullptr;
    wxFontChoice* m_list = nullptr;
};
