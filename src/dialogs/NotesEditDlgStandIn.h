#pragma once
// TODO: stand-in for the note editor of the editing dialogs; the editor itself replaces it. It
// holds one note; tests edit it through SetNote while it is shown.
#include <wx/dialog.h>
#include "archive/AppSettings.h"
#include "properties/annotation/NotesProperties.h"

class CNotesEditDlg : public wxDialog
{
public:
    CNotesEditDlg(AppColorTheme theme, AppColorTemp temperature, wxWindow* parent, wxWindowID id,
                  const wxString& title, const wxPoint& position = wxDefaultPosition,
                  const wxSize& size = wxDefaultSize, long style = wxDEFAULT_DIALOG_STYLE | wxTAB_TRAVERSAL);
    void SetNote(const CNotesProperties& note) { m_note = note; }
    CNotesProperties GetNote() const { return m_note; }

private:
    CNotesProperties m_note;
    wxDECLARE_DYNAMIC_CLASS_NO_COPY(CNotesEditDlg);
    CNotesEditDlg() = default;
};
