/*
 * Shows the notes of one item in a two-column list and lets the user delete them, export them as
 * HTML or ask for one to be edited. The opener fills m_notes through AddNote, and OnInitDialog
 * then makes the columns and rows. A row number is also an index into m_notes: rows go in in
 * vector order and the list is rebuilt after a deletion, so the handlers index the vector
 * directly. New and Open only record a request and end the modal run, and the destructor posts it
 * to the main frame.
 */
#include "dialogs/notes/NotesListDlg.h"

#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/listctrl.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include "dialogs/common/DialogColours.h"
#include "dialogs/common/FileDialogFolder.h"
#include "dialogs/notes/NotesHtml.h"
#include "frame/MainFrameEvents.h"
#include "frame/SettingsChangeEvent.h"
#include "items/core/ItemNotes.h"

namespace {

enum { ID_LIST = 9000, ID_NEW, ID_DELETE, ID_OPEN, ID_EXPORT, ID_EXPORT_ALL };

} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(CNotesListDlg, wxDialog);

wxBEGIN_EVENT_TABLE(CNotesListDlg, wxDialog)
    EVT_INIT_DIALOG(CNotesListDlg::OnInitDialog)
    EVT_LIST_ITEM_SELECTED(ID_LIST, CNotesListDlg::OnListctrlSelected)
    EVT_LIST_ITEM_DESELECTED(ID_LIST, CNotesListDlg::OnListctrlDeselected)
    EVT_LIST_ITEM_ACTIVATED(ID_LIST, CNotesListDlg::OnListctrlActivated)
    EVT_BUTTON(ID_NEW, CNotesListDlg::OnNewButtonClick)
    EVT_BUTTON(ID_DELETE, CNotesListDlg::OnDeleteButtonClick)
    EVT_BUTTON(ID_OPEN, CNotesListDlg::OnOpenButtonClick)
    EVT_BUTTON(ID_EXPORT, CNotesListDlg::OnExportButtonClick)
    EVT_BUTTON(ID_EXPORT_ALL, CNotesListDlg::OnExportAllButtonClick)
wxEND_EVENT_TABLE()

CNotesListDlg::CNotesListDlg(AppColorTheme theme, wxWindow* parent, wxWindowID id, const wxString& caption,
                             const wxPoint& position, const wxSize& size, long style)
    : m_theme(theme)
{
    // Command events that nothing in the dialog handles stop here instead of travelling on to the
    // parent window.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    wxDialog::Create(parent, id, caption, position, size, style);
    CreateControls();
    ApplyDialogColours(this, m_theme);
    // This fits the dialog to its controls and makes that its minimum size, so the size passed in
    // does not last. Centring has to follow, once the final size is known.
    if (GetSizer() != nullptr)
        GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
}

void CNotesListDlg::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    top->Add(row, 0, wxEXPAND | wxALL, 5);
    m_list = new wxListCtrl(this, ID_LIST, wxDefaultPosition, wxDefaultSize,
                            wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_NO_SORT_HEADER | wxLC_HRULES | wxLC_VRULES |
                                wxBORDER_SIMPLE);
    row->Add(m_list, 1, wxEXPAND | wxALL, 5);
    auto* buttons = new wxBoxSizer(wxVERTICAL);
    row->Add(buttons, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // Close has no entry in the event table: wxDialog itself ends the modal run for wxID_CANCEL.
    // No edit request is recorded that way.
    const std::pair<int, wxString> labels[] = {{ID_NEW, _("New")},       {ID_DELETE, _("Delete")},
                                               {ID_OPEN, _("Open")},     {ID_EXPORT, _("Export")},
                                               {ID_EXPORT_ALL, _("Export All")}, {wxID_CANCEL, _("Close")}};
    for (const auto& [id, label] : labels)
        buttons->Add(new wxButton(this, id, label), 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
}

wxButton* CNotesListDlg::ButtonById(int id) const
{
    // Null when no child has the id or the child is not a button. UpdateButtons uses the result
    // unchecked, so its four ids must stay among those CreateControls makes.
    return dynamic_cast<wxButton*>(FindWindow(id));
}

wxString CNotesListDlg::TypeName(int type)
{
    switch (type) {
    case 0: return _("Location");
    case 1: return _("Game Master");
    case 2: return _("History");
    case 3: return _("Story");
    default: return wxString();
    }
}

void CNotesListDlg::FillList()
{
    // Expects an empty list, since rows are inserted from 0 upwards. With rows left over, row
    // numbers and vector indexes would part.
    for (size_t i = 0; i < m_notes.size(); ++i) {
        const long row = m_list->InsertItem(long(i), m_notes[i].m_title);
        m_list->SetItemData(row, long(i));
        m_list->SetItem(row, 1, TypeName(m_notes[i].m_noteType));
    }
    UpdateButtons();
}

long CNotesListDlg::SelectedRow() const
{
    // Searching from -1 includes row 0. The list is single-selection, so the first hit is the
    // selection.
    return m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
}

void CNotesListDlg::UpdateButtons()
{
    const bool selected = SelectedRow() != -1;
    for (int id : {ID_DELETE, ID_OPEN, ID_EXPORT})
        ButtonById(id)->Enable(selected);
    // Export All needs notes but no selection, unlike the three buttons above.
    ButtonById(ID_EXPORT_ALL)->Enable(!m_notes.empty());
}

void CNotesListDlg::OnInitDialog(wxInitDialogEvent&)
{
    // The title is used again by Export All, as the proposed file name and as the page title: an
    // item named "Tavern" gives "Tavern Notes".
    SetTitle(m_itemName + _(" Notes"));
    // The columns must exist before FillList, which writes the type into column 1.
    m_list->InsertColumn(0, _("Title"), wxLIST_FORMAT_LEFT, 200);
    m_list->InsertColumn(1, _("Type"), wxLIST_FORMAT_LEFT, 90);
    FillList();
}

void CNotesListDlg::OnListctrlSelected(wxListEvent&)
{
    UpdateButtons();
}

void CNotesListDlg::OnListctrlDeselected(wxListEvent&)
{
    UpdateButtons();
}

void CNotesListDlg::PostEdit(int index, bool existing)
{
    // The request is stored before the modal run ends, because the destructor reads these three
    // fields. For a new note the index is 0 and existing is false.
    m_editIndex = index;
    m_editExisting = existing;
    m_editRequested = true;
    EndModal(wxID_OK);
}

CNotesListDlg::~CNotesListDlg()
{
    // The editing request goes out once the opener is done with this dialog (it is a local of the
    // opener): the list's deletions have then reached the item, whatever the event loop runs
    // while the modal run ends.
    if (!m_editRequested)
        return;
    // Without a main frame the request is dropped.
    if (wxEvtHandler* frame = GetMainFrameTarget()) {
        auto* event = new wxCommandEvent(UWM_NOTES_EDIT_START);
        event->SetInt(m_editIndex);
        // The receiver tells the cases apart by the extra long: 1 for an existing note at the
        // index in the int, 0 for a new one.
        event->SetExtraLong(m_editExisting ? 1 : 0);
        // The queue takes ownership of the event, so it is not deleted here, and the frame handles
        // it later from the event loop.
        wxQueueEvent(frame, event);
    }
}

void CNotesListDlg::OnNewButtonClick(wxCommandEvent&)
{
    PostEdit(0, false);
}

void CNotesListDlg::OnOpenButtonClick(wxCommandEvent&)
{
    const long row = SelectedRow();
    if (row != -1)
        PostEdit(int(row), true);
}

// A double-click (or Enter) on a note opens it, as Open does.
void CNotesListDlg::OnListctrlActivated(wxListEvent& event)
{
    // The index comes from the event, not from SelectedRow, so it is checked against the vector
    // before use.
    if (event.GetIndex() >= 0 && event.GetIndex() < long(m_notes.size()))
        PostEdit(int(event.GetIndex()), true);
}

void CNotesListDlg::OnDeleteButtonClick(wxCommandEvent&)
{
    const long row = SelectedRow();
    if (row == -1)
        return;
    if (wxMessageBox(_("Do you want to permanently delete this note?"), "Veltrana", wxYES_NO, this) != wxYES)
        return;
    // The row is still a valid index here, as the list has not changed since it was read.
    m_notes.erase(m_notes.begin() + row);
    m_notesChanged = true;
    // Every later note moves up by one: after row 1 of 3 is deleted, the old row 2 is index 1.
    // Rebuilding the list renews the row data to match, and as no row is selected afterwards,
    // FillList leaves Delete, Open and Export disabled.
    m_list->DeleteAllItems();
    FillList();
}

wxString CNotesListDlg::AskForFile(const wxString& name)
{
    // in the map's folder or the one last chosen, as the frame's exports
    wxFileDialog files(this, _("Select a file"), FileDialogFolder(), name, "html (*.html)|*.html||",
                       wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (files.ShowModal() != wxID_OK)
        return wxString();
    // The folder is remembered as soon as the chooser is accepted, even if the user then declines
    // to replace a file.
    NoteFileDialogFolder(files.GetPath());
    // The chooser writes the name as typed or proposed (the note's title): an HTML file is named
    // as one, and the name with its extension is asked about when that file exists.
    const wxString typed = files.GetPath();
    // The case of the extension does not matter: "Plan.HTML" is kept, "Plan" becomes "Plan.html"
    // and "Plan.htm" becomes "Plan.htm.html".
    if (typed.Lower().EndsWith(".html"))
        return typed;
    const wxString path = typed + ".html";
    // The chooser's own overwrite prompt saw only the typed name, so the lengthened one needs its
    // own question.
    if (wxFileExists(path) &&
        wxMessageBox(wxString::Format(_("%s already exists.\nDo you want to replace it?"), wxFileName(path).GetFullName()),
                     "Veltrana", wxYES_NO | wxICON_WARNING, this) != wxYES)
        return wxString();
    return path;
}

void CNotesListDlg::WriteHtml(const wxString& richXml, const wxString& path, const wxString& title)
{
    // a file not written is told: the user would otherwise believe the notes saved
    if (!WriteRichXmlAsHtml(richXml, path, title))
        wxMessageBox(wxString::Format(_("The notes could not be written to %s."), path), "Veltrana",
                     wxOK | wxICON_ERROR, this);
}

void CNotesListDlg::OnExportButtonClick(wxCommandEvent&)
{
    const long row = SelectedRow();
    if (row == -1)
        return;
    const wxString path = AskForFile(m_notes[size_t(row)].m_title);
    if (!path.empty())
        ExportNote(int(row), path);
    // Focus goes back to the list and the row is selected again after the file dialogs, also when
    // the export was cancelled.
    m_list->SetFocus();
    m_list->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
}

void CNotesListDlg::ExportNote(int index, const wxString& path)
{
    // The index is not checked, so the caller must pass one below the number of notes.
    const CNotesProperties& note = m_notes[size_t(index)];
    WriteHtml(NoteTextAsDocument(note.m_text, &RtfNoteToRichXml), path, note.m_title);
}

void CNotesListDlg::OnExportAllButtonClick(wxCommandEvent&)
{
    const wxString path = AskForFile(GetTitle());
    if (!path.empty())
        ExportAll(path);
}

void CNotesListDlg::ExportAll(const wxString& path)
{
    // every note, as the map-wide notes export joins them: a blank or plain note is kept too
    WriteHtml(CombineNotes(m_notes, &RtfNoteToRichXml), path, GetTitle());
}
