#pragma once
// TODO: stand-in for the notes list dialog of the editing dialogs; the dialog itself replaces
// it. It holds the item's name and notes; its "Close" button ends it with the cancel result.
// Tests edit its notes through AddNote and SetNotesChange while it is shown.
#include <vector>
#include <wx/dialog.h>
#include "archive/AppSettings.h"
#include "properties/annotation/NotesProperties.h"

class CNotesListDlg : public wxDialog
{
public:
    CNotesListDlg(AppColorTheme theme, wxWindow* parent, wxWindowID id, const wxString& title,
                  const wxPoint& position = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                  long style = wxDEFAULT_DIALOG_STYLE);
    void SetAppColorTemp(AppColorTemp temperature) { m_temperature = temperature; }
    void SetItemName(const wxString& name) { m_itemName = name; }
    wxString GetItemName() const { return m_itemName; }
    void AddNote(const CNotesProperties& note) { m_notes.push_back(note); }
    void RemoveNote(int index) { m_notes.erase(m_notes.begin() + index); }
    int GetNumberOfNotes() const { return int(m_notes.size()); }
    CNotesProperties GetNote(int index) const { return m_notes[size_t(index)]; }
    void SetNotesChange(bool changed) { m_changed = changed; }
    bool GetNotesChange() const { return m_changed; }

private:
    AppColorTemp m_temperature = APP_COLOR_COOL;
    wxString m_itemName;
    std::vector<CNotesProperties> m_notes;
    bool m_changed = false;
    wxDECLARE_DYNAMIC_CLASS_NO_COPY(CNotesListDlg);
    CNotesListDlg() = default;
};
