#pragma once
// TODO: stand-in for the rename dialog of the editing dialogs; the dialog itself replaces it.
// A text field that shows the name all selected, its name following the text, OK and Cancel.
#include <wx/dialog.h>
#include "archive/AppSettings.h"

class wxTextCtrl;

class CRenameDlg : public wxDialog
{
public:
    CRenameDlg(AppColorTheme theme, wxWindow* parent, wxWindowID id, const wxString& title,
               const wxPoint& position = wxDefaultPosition, const wxSize& size = wxDefaultSize,
               long style = wxDEFAULT_DIALOG_STYLE);
    void SetName(const wxString& name) override;
    wxString GetName() const override { return m_name; }
    wxTextCtrl* GetTextField() const { return m_text; }

private:
    wxTextCtrl* m_text = nullptr;
    wxString m_name;
    wxDECLARE_DYNAMIC_CLASS_NO_COPY(CRenameDlg);
    CRenameDlg() = default;
};
