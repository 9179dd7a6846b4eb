/*
 * Lets the user keep named feature lists, each stored in a file named after it, and fill them from
 * the artwork pages of the base class. The lists live in m_featureLists, whose order matches the
 * list choice; ChosenList maps the selection to an element, and LoadFeatureListCtrl redraws the
 * thumbnails after a change. New and deleted lists reach the disk at once, while added and removed
 * entries stay in memory until OnCloseButtonClick writes the changed lists. SetFeatureInfo has to
 * be called before the dialog is shown, because OnInitDialog reads the catalogue to draw the
 * lists.
 */
#include "dialogs/art/FeatureListManagerDlg.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/filefn.h>
#include <wx/imaglist.h>
#include <wx/listctrl.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/wupdlock.h>
#include "archive/GlobalFunctions.h"
#include "archive/files/XMLArchive.h"
#include "dialogs/art/NewListNameDlg.h"

namespace {

constexpr long kUserListStyle = wxLC_ICON | wxLC_EDIT_LABELS | wxSIMPLE_BORDER;

} // namespace

CFeatureListManagerDlg::CFeatureListManagerDlg(AppColorTheme theme, wxWindow* parent, int id, const wxString& title,
                                               const wxPoint& pos, const wxSize& size, long style)
    : CFeatureBrowserDlg(theme)
{
    // The base constructor makes only the object; the window exists from here on, and the controls
    // need it as their parent.
    wxDialog::Create(parent, id, title, pos, size, style);
    CreateControls();
    // Fits the dialog to its controls and sets that as the minimum size, so it must follow
    // CreateControls and precede Centre, which uses the final size.
    GetSizer()->SetSizeHints(this);
    Centre();
}

void CFeatureListManagerDlg::CreateControls()
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(sizer);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(row, 0, wxGROW | wxALL, 5);
    // Must come before the bindings below, as this call creates both Add buttons.
    row->Add(CreateBrowserNotebook(this), 0, wxALIGN_BOTTOM, 0);

    // The controls of this group are children of the box itself, not of the dialog, so they are
    // destroyed with it.
    auto* box = new wxStaticBox(this, wxID_ANY, _("Your Lists"));
    auto* group = new wxStaticBoxSizer(box, wxVERTICAL);
    row->Add(group, 0, wxALIGN_BOTTOM | wxALL, 5);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    group->Add(buttons, 0, wxGROW | wxALL, 5);
    m_newListButton = new wxButton(box, wxID_ANY, _("New List"));
    buttons->Add(m_newListButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    buttons->AddStretchSpacer();
    m_deleteListButton = new wxButton(box, wxID_ANY, _("Delete List"));
    buttons->Add(m_deleteListButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    auto* listRow = new wxBoxSizer(wxHORIZONTAL);
    group->Add(listRow, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    listRow->Add(new wxStaticText(box, wxID_STATIC, _("List")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_listChoice = new wxChoice(box, wxID_ANY, wxDefaultPosition, wxSize(170, -1));
    listRow->Add(m_listChoice, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_userListCtrl = new wxListCtrl(box, wxID_ANY, wxDefaultPosition, wxSize(300, 400), kUserListStyle);
    group->Add(m_userListCtrl, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    m_removeButton = new wxButton(box, wxID_ANY, _("Remove from List"), wxDefaultPosition, wxSize(200, -1));
    group->Add(m_removeButton, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    m_closeButton = new wxButton(this, wxID_ANY, _("Close"));
    AddMainButtonId(m_closeButton->GetId());   // stays below the scrolled controls on a small screen
    sizer->Add(m_closeButton, 0, wxALIGN_RIGHT | wxALL, 5);

    Bind(wxEVT_INIT_DIALOG, &CFeatureListManagerDlg::OnInitDialog, this);
    // One handler serves both pages; it tells them apart by m_currentPage.
    for (wxButton* add : {m_addButton, m_searchAddButton})
        add->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnAddButtonClick(); });
    m_removeButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnRemoveButtonClick(); });
    m_listChoice->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnListChoiceSelected(); });
    m_newListButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnNewlistButtonClick(); });
    m_deleteListButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnDeletelistButtonClick(); });
    m_closeButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCloseButtonClick(); });
    // With no Cancel button the toolkit would leave Escape unanswered: it ends the dialog as the
    // close box does.
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
        // A key that is not a plain Escape is passed on by Skip; without that, the controls would
        // receive no typing.
        if (event.GetKeyCode() == WXK_ESCAPE && event.GetModifiers() == wxMOD_NONE && IsModal())
            Close();
        else
            event.Skip();
    });

    // Runs last, when the windows to be coloured exist, including the label that the base class
    // sets separately.
    ApplyBrowserColours();
}

// The user list shows m_userImageList, which SetBrowserInfo deletes and remakes. The base detaches
// the lists of its own two pages but does not know this control, so it is detached here first.
void CFeatureListManagerDlg::SetFeatureInfo(CTileImageList* library, CategoryImageListGrid* thumbnails,
                                            const FeatureDetailsGrid* details, const CategoryNameGrid* categoryNames,
                                            std::vector<wxString> setNames, UISize size)
{
    m_userListCtrl->SetImageList(nullptr, wxIMAGE_LIST_NORMAL);
    SetBrowserInfo(library, thumbnails, details, categoryNames, std::move(setNames), size);
}

void CFeatureListManagerDlg::OnInitDialog(wxInitDialogEvent& event)
{
    event.Skip();
    LoadLists();
    LoadListCombo();
    // With no list on disk a first one is written and the folder read again, so the new list
    // enters m_featureLists by the same path as any other.
    if (m_listChoice->IsEmpty()) {
        CFeatureList first;
        first.SetFeatureListName("MyFeatures");
        WriteListFile(first);
        LoadLists();
        LoadListCombo();
    }
    LoadFeatureListCtrl();
    InitBrowserPages();
}

// The name alone decides the file, so two lists of the same name share one. Folder and name are
// joined without a separator, so the folder has to end with one.
wxString CFeatureListManagerDlg::ListFilePath(const wxString& name)
{
    return GetVLTFolder(VLT_FOLDER_FEATURE_LISTS) + name + ".vtfls";
}

void CFeatureListManagerDlg::WriteListFile(CFeatureList& list)
{
    CXMLArchive archive(ListFilePath(list.GetFeatureListName()), VLT_FILE_XML, true);
    list.Serialize(archive);
    archive.Close();
}

// Replaces the whole vector: entries not yet written are dropped, and pointers obtained from
// ChosenList become invalid.
void CFeatureListManagerDlg::LoadLists()
{
    m_featureLists = LoadFeatureListFiles(GetVLTFolder(VLT_FOLDER_FEATURE_LISTS), "*.vtfls", true);
}

void CFeatureListManagerDlg::LoadListCombo()
{
    {
        wxWindowUpdateLocker frozen(m_listChoice);
        m_listChoice->Clear();
        // Appended in vector order to an unsorted choice, so index i here is m_featureLists[i].
        // ChosenList and the delete handler rely on this.
        for (const CFeatureList& list : m_featureLists)
            m_listChoice->Append(list.GetFeatureListName());
    }
    // Each refill goes back to the first list; a caller that wants another one selects it
    // afterwards.
    if (!m_listChoice->IsEmpty())
        m_listChoice->SetSelection(0);
}

// The pointer leads into the vector and holds only until a list is added, erased or reloaded, so
// handlers fetch it anew. Null means that nothing is chosen.
CFeatureList* CFeatureListManagerDlg::ChosenList()
{
    const int chosen = m_listChoice->GetSelection();
    if (chosen == wxNOT_FOUND || chosen >= static_cast<int>(m_featureLists.size()))
        return nullptr;
    return &m_featureLists[size_t(chosen)];
}

// Row i, image i and entry i of the chosen list belong together. Each pass of the loop therefore
// adds one image, even for artwork that the catalogue does not find; skipping such an entry would
// shift the rows after it, and OnRemoveButtonClick would remove the wrong ones.
void CFeatureListManagerDlg::LoadFeatureListCtrl()
{
    const wxBitmap broken = BrokenLinkThumb();
    SetCursor(wxCursor(wxCURSOR_WAIT));
    {
        wxWindowUpdateLocker frozen(m_userListCtrl);
        m_userListCtrl->DeleteAllItems();
        // Detached before the image list is emptied, and attached again once it is complete.
        m_userListCtrl->SetImageList(nullptr, wxIMAGE_LIST_NORMAL);
        m_userImageList->RemoveAll();
        // with no list chosen (the last one deleted) the list shows nothing
        if (const CFeatureList* list = ChosenList()) {
            for (int i = 0; i < list->GetSize(); ++i) {
                m_userListCtrl->InsertItem(i, wxEmptyString, i);
                FeaturePosition at;
                if (m_catalogue->GetFeatureIndexes(m_library, list->GetEntry(i), &at)) {
                    // Fills the shared list if needed; the copy on the next line would otherwise
                    // find no image and fall back to the broken link.
                    LoadThumbsIfNeeded(at.set, at.category);
                    AppendThumbCopy(*m_userImageList, at.set, at.category, at.picture);
                } else {
                    m_userImageList->Add(broken);
                }
            }
            m_userListCtrl->SetImageList(m_userImageList, wxIMAGE_LIST_NORMAL);
        }
    }
    SetCursor(wxCursor(wxCURSOR_ARROW));
}

// Called by the base class on a change back to page 0, not when the dialog opens; OnInitDialog
// does the first load.
void CFeatureListManagerDlg::OnAllFeaturesPageShown()
{
    LoadFeatureListCtrl();
}

void CFeatureListManagerDlg::OnListChoiceSelected()
{
    LoadFeatureListCtrl();
    if (m_userListCtrl->GetItemCount() > 0)
        SelectRow(m_userListCtrl, 0);
}

void CFeatureListManagerDlg::OnAddButtonClick()
{
    CFeatureList* list = ChosenList();
    wxListCtrl* page = m_currentPage == 1 ? m_searchListCtrl : m_selectListCtrl;
    // Collected before the loop, which deselects rows as it goes.
    const std::vector<long> rows = SelectedRows(page);
    if (list == nullptr || rows.empty())
        return;
    for (long row : rows) {
        CFeatureListEntry entry;
        if (EntryOfSelectedRow(int(row), &entry))
            list->AddFeatureListEntry(entry);
        // Deselected even when the row gave no entry, so nothing stays marked for a second click.
        page->SetItemState(row, 0, wxLIST_STATE_SELECTED);
    }
    LoadFeatureListCtrl();
    if (m_userListCtrl->GetItemCount() > 0)
        SelectRow(m_userListCtrl, 0);
}

void CFeatureListManagerDlg::OnRemoveButtonClick()
{
    CFeatureList* list = ChosenList();
    if (list == nullptr || SelectedRows(m_userListCtrl).empty())
        return;
    // Restarts from -1 each time because a deletion moves the later rows up. With rows 1 and 3
    // selected, row 1 goes, the former row 3 is now row 2, and the next search finds it there.
    // List and control shrink together, so the row remains the right entry index.
    for (long row = m_userListCtrl->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); row != -1;
         row = m_userListCtrl->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED)) {
        list->RemoveFeatureListEntry(int(row));
        m_userListCtrl->DeleteItem(row);
    }
    // Removing rows leaves their images in m_userImageList; the reload numbers rows and images
    // afresh.
    LoadFeatureListCtrl();
    if (m_userListCtrl->GetItemCount() > 0)
        SelectRow(m_userListCtrl, 0);
}

void CFeatureListManagerDlg::OnNewlistButtonClick()
{
    CNewListDlg dialog(m_colorTheme, nullptr, 8999, _("New list"), wxDefaultPosition, wxSize(400, 300),
                       wxDEFAULT_DIALOG_STYLE | wxTAB_TRAVERSAL);
    if (dialog.ShowModal() != wxID_OK)
        return;
    // Kept in a variable of its own, since the list is moved into the vector before the name is
    // looked up in the choice.
    const wxString name = dialog.GetNewListName();
    CFeatureList list;
    list.SetFeatureListName(name);
    // Written at once, still empty, so the list exists on disk even if nothing is added to it.
    WriteListFile(list);
    m_featureLists.push_back(std::move(list));
    LoadListCombo();
    // LoadListCombo has selected the first list, so the new one is looked up by name, ignoring
    // case; the first match is taken.
    for (unsigned i = 0; i < m_listChoice->GetCount(); ++i)
        if (m_listChoice->GetString(i).IsSameAs(name, false)) {
            m_listChoice->SetSelection(int(i));
            break;
        }
    LoadFeatureListCtrl();
}

void CFeatureListManagerDlg::OnDeletelistButtonClick()
{
    if (wxMessageBox(_("Are you sure you want to delete this list?"), "Veltrana", wxYES_NO, this) != wxYES)
        return;
    const int chosen = m_listChoice->GetSelection();
    // A non-null result also proves that chosen is a valid index, which the lines below use
    // directly.
    if (ChosenList() != nullptr) {
        // a file that cannot be deleted is passed over
        wxLogNull quiet;
        // Built before the erase, as the name comes from the list about to go.
        const wxString path = ListFilePath(m_featureLists[size_t(chosen)].GetFeatureListName());
        if (wxFileExists(path))
            wxRemoveFile(path);
        m_featureLists.erase(m_featureLists.begin() + chosen);
    }
    // Selects the first remaining list. If none is left, nothing is selected and the reload leaves
    // the control empty.
    LoadListCombo();
    LoadFeatureListCtrl();
}

void CFeatureListManagerDlg::OnCloseButtonClick()
{
    // Lists that report no change are skipped, so their files are not rewritten.
    for (CFeatureList& list : m_featureLists)
        if (list.GetListChange())
            WriteListFile(list);
    EndModal(wxID_OK);
}
