#pragma once
// Edits the map's metadata: title, description, author, author e-mail, license name and URL,
// project homepage and comments, each in its own field. OK takes every field's text as it stands
// (empty texts included); Cancel keeps the record it was given.
#include <wx/dialog.h>
#include "archive/settings/AppSettings.h"
#include "archive/files/MetadataInfo.h"

class wxTextCtrl;

class CMetadataDlg : public wxDialog
{
public:
    CMetadataDlg(AppColorTheme theme, wxWindow* parent, wxWindowID id, const wxString& title,
                 const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                 long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);

    bool Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size,
                long style);

    // The fields show the record when the dialog is initialised.
    void SetMetadataInfo(CMetadataInfo info) { m_info = info; }
    CMetadataInfo GetMetadataInfo() const { return m_info; }

    enum Field : int {
        FIELD_TITLE,
        FIELD_DESCRIPTION,
        FIELD_AUTHOR,
        FIELD_AUTHOR_EMAIL,
        FIELD_LICENSE_NAME,
        FIELD_LICENSE_URL,
        FIELD_PROJECT_HOMEPAGE,
        FIELD_COMMENTS,
        FIELD_COUNT
    };
    enum { ID_FIRST_FIELD = 17300 };
    wxTextCtrl* GetField(Field field) const { return m_fields[field]; }

private:
    void CreateControls();
    void OnInitDialog(wxInitDialogEvent& event);
    void OnOkClick(wxCommandEvent& event);
    void OnCancelClick(wxCommandEvent& event);

    AppColorTheme m_colorTheme = APP_THEME_LIGHT;
    CMetadataInfo m_info;
    wxTextCtrl* m_fields[FIELD_COUNT] = {};

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(CMetadataDlg);
    wxDECLARE_EVENT_TABLE();
    CMetadataDlg() = default;
};
