#pragma once
// TODO: stand-ins for the move-preset and file-conflict dialogs of the art, feature list, preset
// and theme dialogs; the real dialogs replace them. Each keeps the constructor, setters and
// getters the presets palette uses, with plain controls.
#include <wx/dialog.h>
#include "archive/AppSettings.h"

class wxCheckBox;
class wxChoice;
class wxStaticText;

// The theme to move a preset to: the theme folders sorted, "My Theme" chosen when present. OK
// asks before a file of the preset's name in the chosen theme is overwritten.
class CMovePresetDlg : public wxDialog
{
public:
    CMovePresetDlg(AppColorTheme theme, wxWindow* parent, wxWindowID id, const wxString& title,
                   const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                   long style = wxDEFAULT_DIALOG_STYLE | wxTAB_TRAVERSAL);
    void SetPresetName(const wxString& fileName) { m_fileName = fileName; }
    const wxString& GetPresetName() const { return m_fileName; }
    wxString GetNewThemeName() const;
    wxChoice* GetThemeChoice() const { return m_themes; }

private:
    void OnOk(wxCommandEvent& event);

    wxString m_fileName;
    wxChoice* m_themes = nullptr;
    wxDECLARE_DYNAMIC_CLASS_NO_COPY(CMovePresetDlg);
    CMovePresetDlg() = default;
};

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
