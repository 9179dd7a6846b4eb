#pragma once
// The notes of one map item: a list of their titles and types, deletion, hand-over to the note
// editor (New, Open) and export of one note or all of them as an HTML file. It works on its own
// copy of the notes; the opener takes the copy back.
#include <vector>
#include <wx/dialog.h>
#include "archive/settings/AppSettings.h"
#include "properties/annotation/NotesProperties.h"

class wxButton;
class wxListCtrl;
class wxListEvent;

class CNotesListDlg : public wxDialog
{
public:
    CNotesListDlg(AppColorTheme theme, wxWindow* parent, wxWindowID id, const wxString& caption,
                  const wxPoint& position = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                  long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
    ~CNotesListDlg() override;

    void AddNote(const CNotesProperties& note) { m_notes.push_back(note); }
    CNotesProperties GetNote(int index) const { return m_notes[size_t(index)]; }
    int GetNumberOfNotes() const { return int(m_notes.size()); }
    void SetItemName(const wxString& name) { m_itemName = name; }
    void SetAppColorTemp(AppColorTemp temperature) { m_temperature = temperature; }
    bool GetNotesChange() const { return m_notesChanged; }

    wxListCtrl* List() const { return m_list; }
    wxButton* ButtonById(int id) const;

    // The "Type" column's text of a note type; empty outside the four types.
    static wxString TypeName(int type);
    // What Export and Export All write once a file is chosen: one note's text, or every note
    // under its title heading, each on a page of its own.
    void ExportNote(int index, const wxString& path);
    void ExportAll(const wxString& path);

private:
    void CreateControls();
    void FillList();
    // The first selected row from the top, or -1.
    long SelectedRow() const;
    void UpdateButtons();
    // The HTML file chosen in a save dialog, or empty.
    wxString AskForFile(const wxString& name);
    void WriteHtml(const wxString& richXml, const wxString& path, const wxString& title);
    void PostEdit(int index, bool existing);

    void OnInitDialog(wxInitDialogEvent& event);
    void OnListctrlSelected(wxListEvent& event);
    void OnListctrlDeselected(wxListEvent& event);
    void OnListctrlActivated(wxListEvent& event);
    void OnNewButtonClick(wxCommandEvent& event);
    void OnDeleteButtonClick(wxCommandEvent& event);
    void OnOpenButtonClick(wxCommandEvent& event);
    void OnExportButtonClick(wxCommandEvent& event);
    void OnExportAllButtonClick(wxCommandEvent& event);

    AppColorTheme m_theme = APP_THEME_LIGHT;
    AppColorTemp m_temperature = APP_COLOR_COOL;
    bool m_notesChanged = false;
    wxString m_itemName;
    std::vector<CNotesProperties> m_notes;
    wxListCtrl* m_list = nullptr;
    // New or Open: the note editor is asked for when the dialog goes.
    bool m_editRequested = false;
    bool m_editExisting = false;
    int m_editIndex = 0;

    wxDECLARE_EVENT_TABLE();
    wxDECLARE_DYNAMIC_CLASS_NO_COPY(CNotesListDlg);
    CNotesListDlg() = default;
};
