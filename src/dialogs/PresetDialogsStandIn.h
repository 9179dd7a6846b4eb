#pragma once
// TODO: a stand-in for the file-conflict question of the art, feature list, preset and theme
// dialogs; the real dialog replaces it. It keeps the constructor, setters and getters the presets
// palette uses, with plain controls.
#include <wx/dialog.h>
#include "archive/AppSettings.h"

class wxCheckBox;
class wxStaticText;

// Whether to replace an existing file (or folder): "Yes" ends with wxID_YES, "No" with wxID_NO.
class CFileMessageDialog : public wxDialog
{
public:
    CFileMessageDialog(AppColorTheme theme, bool folder, wxWindow* parent, wxWindowID id, const wxString& title,
                       const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                       long style = wxDEFAULT_DIALOG_STYLE | wxTAB_TRAVERSAL);
    void SetFileName(const wxString& name);
    wxString GetMessageText() const;
    bool GetApplyToAll() const;

private:
    bool m_folder = false;
    wxStaticText* m_message = nullptr;
    wxCheckBox* m_applyToAll = nullptr;
    wxDECLARE_DYNAMIC_CLASS_NO_COPY(CFileMessageDialog);
    CFileMessageDialog() = default;
};
