/*
 * Builds and runs the two notebook pages that offer artwork, and turns a selected row back into a
 * catalogue entry. A choice or search event refills a list control from the catalogue. Thumbnails
 * are made on demand in image lists borrowed through SetBrowserInfo, then shown directly or copied
 * into image lists that the dialog owns. Row numbers tie the parts together: a row, its image and,
 * on the search page, its place in m_searchResults share one index, and EntryOfSelectedRow depends
 * on that. A derived dialog calls CreateBrowserNotebook first, then SetBrowserInfo, then
 * InitBrowserPages, since the later steps use what the earlier ones made.
 */
#include "dialogs/art/FeatureBrowserPages.h"

#include <algorithm>
#include <wx/bitmap.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/imaglist.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/wupdlock.h>
#include "controls/ListSelection.h"
#include "controls/ResourceImages.h"
#include "dialogs/common/DialogColours.h"

namespace {

// Icon view shows the image list set as wxIMAGE_LIST_NORMAL. Without wxLC_SINGLE_SEL several rows
// can be selected at once, which is why SelectedRows returns a vector.
constexpr long kThumbListStyle = wxLC_ICON | wxLC_EDIT_LABELS | wxSIMPLE_BORDER;

// The wait cursor on the window while a list is refilled, the arrow cursor after it.
class WaitCursor
{
public:
    explicit WaitCursor(wxWindow* window) : m_window(window) { m_window->SetCursor(wxCursor(wxCURSOR_WAIT)); }
    // Being a destructor, it also runs when a load method returns early. It sets the arrow, not
    // the cursor that was there before.
    ~WaitCursor() { m_window->SetCursor(wxCursor(wxCURSOR_ARROW)); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    // Not owned; the window must outlive this object.
    wxWindow* m_window;
};

} // namespace

int FeatureBrowserThumbEdge(UISize size, double contentScale)
{
    // The check comes before the call, so FeatureThumbEdge is handed a listed size: UISize(3), for
    // instance, becomes UI_SIZE_SMALL.
    const bool known = size >= UI_SIZE_SMALL && size <= UISize(2);
    return FeatureThumbEdge(known ? size : UI_SIZE_SMALL, contentScale);
}

CFeatureBrowserDlg::CFeatureBrowserDlg(AppColorTheme theme)
    : m_colorTheme(theme), m_catalogue(std::make_unique<CFeatureCatalogue>())
{
    m_thumbLists = {};
    // Makes the lists with the default edge of 88, so the three pointers are valid before any
    // catalogue arrives. SetBrowserInfo replaces them once the real edge is known.
    RenewImageLists();
}

CFeatureBrowserDlg::~CFeatureBrowserDlg()
{
    // the lists go before the image lists they show
    DestroyChildren();
    for (wxImageList* list : {m_allFeaturesImageList, m_searchImageList, m_userImageList}) {
        // delete accepts null, but RemoveAll needs an object.
        if (list != nullptr)
            list->RemoveAll();
        delete list;
    }
}

// Deletes and remakes the three image lists with the current m_thumbSize, because an image list
// has one fixed image size. No control may still show the old ones when this runs: a control given
// its list by SetImageList keeps a plain pointer to it.
void CFeatureBrowserDlg::RenewImageLists()
{
    // Addresses of the members, so that the new pointers land in the members and not in copies. On
    // the first call they are null, and deleting null does nothing.
    for (wxImageList** list : {&m_allFeaturesImageList, &m_searchImageList, &m_userImageList}) {
        delete *list;
        *list = new wxImageList(m_thumbSize, m_thumbSize, false, 0);
    }
}

// The windows belong to their parents and are destroyed with them; the members only point at them.
// Both Add buttons are left unbound here for the derived dialog, which can bind them once this has
// returned.
wxNotebook* CFeatureBrowserDlg::CreateBrowserNotebook(wxWindow* parent)
{
    m_notebook = new wxNotebook(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBK_TOP | wxBORDER_NONE);

    auto* allPage = new wxPanel(m_notebook, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    auto* allSizer = new wxBoxSizer(wxVERTICAL);
    allPage->SetSizer(allSizer);
    auto* grid = new wxFlexGridSizer(2, 2, 0, 0);
    allSizer->Add(grid, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    grid->Add(new wxStaticText(allPage, wxID_STATIC, _("Set")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_artsetChoice = new wxChoice(allPage, wxID_ANY, wxDefaultPosition, wxSize(170, -1));
    grid->Add(m_artsetChoice, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    grid->Add(new wxStaticText(allPage, wxID_STATIC, _("Category")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_categoryChoice = new wxChoice(allPage, wxID_ANY, wxDefaultPosition, wxSize(170, -1));
    grid->Add(m_categoryChoice, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_selectListCtrl = new wxListCtrl(allPage, wxID_ANY, wxDefaultPosition, wxSize(300, 400), kThumbListStyle);
    allSizer->Add(m_selectListCtrl, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    m_addButton = new wxButton(allPage, wxID_ANY, _("Add to Your List"), wxDefaultPosition, wxSize(200, -1));
    allSizer->Add(m_addButton, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    // The order of the AddPage calls fixes the page numbers used elsewhere: 0 is "All Features", 1
    // is "Search".
    m_notebook->AddPage(allPage, _("All Features"));

    auto* searchPage = new wxPanel(m_notebook, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    auto* searchSizer = new wxBoxSizer(wxVERTICAL);
    searchPage->SetSizer(searchSizer);
    auto* setRow = new wxBoxSizer(wxHORIZONTAL);
    searchSizer->Add(setRow, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    setRow->Add(new wxStaticText(searchPage, wxID_STATIC, _("Set")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_searchArtsetChoice = new wxChoice(searchPage, wxID_ANY, wxDefaultPosition, wxSize(170, -1));
    setRow->Add(m_searchArtsetChoice, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    auto* searchRow = new wxBoxSizer(wxHORIZONTAL);
    searchSizer->Add(searchRow, 0, wxGROW | wxALL, 5);
    // wxTE_PROCESS_ENTER is what makes the field send wxEVT_TEXT_ENTER; without it Enter would not
    // start a search.
    m_searchTextCtrl = new wxTextCtrl(searchPage, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                      wxTE_PROCESS_ENTER);
    searchRow->Add(m_searchTextCtrl, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_searchButton = new wxButton(searchPage, wxID_ANY, _("Search"), wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
    searchRow->Add(m_searchButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_searchListCtrl = new wxListCtrl(searchPage, wxID_ANY, wxDefaultPosition, wxSize(300, 400), kThumbListStyle);
    searchSizer->Add(m_searchListCtrl, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    m_searchAddButton = new wxButton(searchPage, wxID_ANY, _("Add to Your List"), wxDefaultPosition, wxSize(200, -1));
    searchSizer->Add(m_searchAddButton, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    searchSizer->AddSpacer(5);
    m_notebook->AddPage(searchPage, _("Search"));

    // Over the result list, outside the page's layout. It belongs to the page rather than to the
    // notebook itself: the toolkit shows no child of a notebook that is not a page.
    m_noMatchesLabel = new wxStaticText(searchPage, wxID_STATIC, _("No Matches Found"));
    m_noMatchesLabel->Hide();

    // Bound after both pages are in and the label exists, so adding the pages cannot reach the
    // handler. Book events travel up from child windows, hence the test that this notebook sent
    // it; Skip leaves the event to the toolkit as well.
    m_notebook->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, [this](wxBookCtrlEvent& event) {
        event.Skip();
        if (event.GetEventObject() == m_notebook)
            OnNotebookPageChanged();
    });
    m_artsetChoice->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnArtsetChoiceSelected(); });
    m_categoryChoice->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnCategoryChoiceSelected(); });
    m_searchTextCtrl->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { RunSearchFromField(); });
    m_searchButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { RunSearchFromField(); });
    // selecting a thumbnail does nothing by itself: Add reads the selection
    return m_notebook;
}

void CFeatureBrowserDlg::ApplyBrowserColours()
{
    ApplyDialogColours(this, m_colorTheme);
    // Follows the general colouring so that the label's own colours have the last word.
    // wxNullColour puts the text back to the default colour.
    if (m_colorTheme == APP_THEME_LIGHT) {
        m_noMatchesLabel->SetBackgroundColour(*wxWHITE);
        m_noMatchesLabel->SetForegroundColour(wxNullColour);
    }
}

void CFeatureBrowserDlg::SetBrowserInfo(CTileImageList* library, CategoryImageListGrid* thumbnails,
                                        const FeatureDetailsGrid* details, const CategoryNameGrid* categoryNames,
                                        std::vector<wxString> setNames, UISize size)
{
    // Must be set before RenewImageLists below, which reads it for the image size.
    m_thumbSize = FeatureBrowserThumbEdge(size, GetContentScaleFactor());
    m_library = library;
    static const CategoryNameGrid kNoNames {};
    static const FeatureDetailsGrid* kNoDetails = new FeatureDetailsGrid {};
    // Null names or details are taken as empty grids, so the catalogue is assigned in every case
    // and nothing from an earlier call remains.
    m_catalogue->Assign(std::move(setNames), categoryNames ? *categoryNames : kNoNames,
                        details ? *details : *kNoDetails);
    // Copies the grid of pointers, not the images: the image lists stay with their owner and must
    // live as long as this dialog shows them. With null each cell is null, and the thumbnails fall
    // back to the broken-link image or to none.
    if (thumbnails != nullptr)
        m_thumbLists = *thumbnails;
    else
        m_thumbLists = {};
    // the lists show none of the old image lists any more
    for (wxListCtrl* list : {m_selectListCtrl, m_searchListCtrl})
        if (list != nullptr)
            list->SetImageList(nullptr, wxIMAGE_LIST_NORMAL);
    RenewImageLists();
}

// Works from the outside in: the set is selected before LoadCategoryCombo reads it, and the
// category before LoadFeatureSelectCtrl does. The loads are called by hand because SetSelection on
// a choice sends no event.
void CFeatureBrowserDlg::InitBrowserPages()
{
    {
        wxWindowUpdateLocker frozen(m_artsetChoice);
        m_artsetChoice->Clear();
        for (const wxString& name : m_catalogue->GetSetNames()) {
            m_artsetChoice->Append(name);
            m_searchArtsetChoice->Append(name);
        }
    }
    // Has to be the last entry, because LoadSearchList knows it by position. With three sets it is
    // index 3 of a count of 4.
    m_searchArtsetChoice->Append(_("All Sets"));
    if (m_artsetChoice->GetCount() > 0)
        m_artsetChoice->SetSelection(0);
    m_searchArtsetChoice->SetSelection(0);
    LoadCategoryCombo();
    LoadFeatureSelectCtrl();
    if (m_selectListCtrl->GetItemCount() > 0)
        SelectRow(m_selectListCtrl, 0);
    m_noMatchesLabel->Hide();
}

// Callers must expect null for a position inside the grid too, when no image list was handed over
// for it.
wxImageList* CFeatureBrowserDlg::SharedThumbs(int set, int category) const
{
    if (set < 0 || set >= kFeatureGridSize || category < 0 || category >= kFeatureGridSize)
        return nullptr;
    return m_thumbLists[size_t(set)][size_t(category)];
}

wxBitmap CFeatureBrowserDlg::BrokenLinkThumb() const
{
    const wxBitmap broken = LoadResourceImage("/Item Hints/link-broken-4x");
    // With no usable image or edge a blank bitmap is returned instead, at least 1 by 1, so that
    // callers still have something to add and their image numbers stay in step with the rows.
    if (!broken.IsOk() || m_thumbSize <= 0)
        return wxBitmap(std::max(m_thumbSize, 1), std::max(m_thumbSize, 1), 32);
    return wxBitmap(broken.ConvertToImage().Scale(m_thumbSize, m_thumbSize, wxIMAGE_QUALITY_HIGH));
}

// Adds one image whichever branch runs, so the n-th call after a RemoveAll supplies image n for
// row n. The shared list has to be filled first through LoadThumbsIfNeeded: if it holds 5 images,
// picture 4 is copied, while picture 5 becomes the broken-link image.
void CFeatureBrowserDlg::AppendThumbCopy(wxImageList& list, int set, int category, int picture)
{
    wxImageList* shared = SharedThumbs(set, category);
    if (shared != nullptr && picture >= 0 && picture < shared->GetImageCount())
        list.Add(shared->GetBitmap(picture));
    else
        list.Add(BrokenLinkThumb());
}

void CFeatureBrowserDlg::LoadThumbsIfNeeded(int set, int category)
{
    if (wxImageList* shared = SharedThumbs(set, category))
        LoadCategoryThumbs(*shared, m_catalogue->GetDetails(set, category), m_thumbSize);
}

void CFeatureBrowserDlg::LoadCategoryCombo()
{
    {
        wxWindowUpdateLocker frozen(m_categoryChoice);
        m_categoryChoice->Clear();
        for (const wxString& name : m_catalogue->GetCategoryNames(m_artsetChoice->GetSelection()))
            m_categoryChoice->Append(name);
    }
    // Comes last, so its index equals the number of categories; LoadFeatureSelectCtrl and
    // EntryOfSelectedRow recognise it by that.
    m_categoryChoice->Append(_("All Categories"));
    m_categoryChoice->SetSelection(0);
}

void CFeatureBrowserDlg::LoadFeatureSelectCtrl()
{
    WaitCursor waiting(this);
    const int set = m_artsetChoice->GetSelection();
    const int category = m_categoryChoice->GetSelection();
    const int count = static_cast<int>(m_categoryChoice->GetCount());
    wxWindowUpdateLocker frozen(m_selectListCtrl);
    // only "All Categories": a set without categories, which the panel never hands over
    if (count <= 1 || set == wxNOT_FOUND || category == wxNOT_FOUND)
        return;
    m_selectListCtrl->DeleteAllItems();
    // Detached before the dialog's own list is emptied and refilled below. SetImageList leaves
    // ownership with the caller, so swapping lists frees nothing.
    m_selectListCtrl->SetImageList(nullptr, wxIMAGE_LIST_NORMAL);
    // With four categories the count is 5, so index 4 is "All Categories". A control shows one
    // image list at a time, so the thumbnails of the several categories are copied into a single
    // one.
    if (category == count - 1) {
        m_allFeaturesImageList->RemoveAll();
        long row = 0;
        // Rows are numbered straight through the categories in this order. With 3 pictures in
        // category 0 and 2 in category 1, row 4 is category 1, picture 1. FindAllCategoriesRow
        // makes the reverse step for EntryOfSelectedRow, so the two orders must agree.
        for (int c = 0; c < m_catalogue->GetCategoryCount(set); ++c) {
            LoadThumbsIfNeeded(set, c);
            const int pictures = static_cast<int>(m_catalogue->GetDetails(set, c).size());
            for (int p = 0; p < pictures; ++p, ++row) {
                m_selectListCtrl->InsertItem(row, wxEmptyString, int(row));
                AppendThumbCopy(*m_allFeaturesImageList, set, c, p);
            }
        }
        m_selectListCtrl->SetImageList(m_allFeaturesImageList, wxIMAGE_LIST_NORMAL);
        return;
    }
    // A single category needs no copies: row i shows image i of the shared list itself, which
    // relies on that list holding its thumbnails in the order of the details.
    const std::vector<FeatureDetails>& details = m_catalogue->GetDetails(set, category);
    for (size_t i = 0; i < details.size(); ++i)
        m_selectListCtrl->InsertItem(long(i), FeatureRowText(details[i].name), int(i));
    LoadThumbsIfNeeded(set, category);
    m_selectListCtrl->SetImageList(SharedThumbs(set, category), wxIMAGE_LIST_NORMAL);
}

// An early return keeps the previous results on show, together with the m_searchResults that match
// them.
void CFeatureBrowserDlg::LoadSearchList(wxString query)
{
    WaitCursor waiting(this);
    const int choice = m_searchArtsetChoice->GetSelection();
    if (choice == wxNOT_FOUND || query.empty())
        return;
    {
        wxWindowUpdateLocker frozen(m_searchListCtrl);
        DeselectAllListItems(*m_searchListCtrl);
        m_searchListCtrl->DeleteAllItems();
        m_searchListCtrl->SetImageList(nullptr, wxIMAGE_LIST_NORMAL);
        // Cleared together with the rows. From here on, row k of the control and
        // m_searchResults[k] describe the same picture, so neither may be changed alone.
        m_searchResults.clear();
        m_searchImageList->RemoveAll();
        // The last choice means no restriction and is passed to Search as -1; any other index is
        // the set's own number, as InitBrowserPages appends the names in catalogue order.
        const bool allSets = choice == static_cast<int>(m_searchArtsetChoice->GetCount()) - 1;
        long row = 0;
        for (const FeaturePosition& at : m_catalogue->Search(query, allSets ? -1 : choice)) {
            LoadThumbsIfNeeded(at.set, at.category);
            const FeatureDetails& picture = m_catalogue->GetDetails(at.set, at.category)[size_t(at.picture)];
            m_searchListCtrl->InsertItem(row, FeatureRowText(picture.name), int(row));
            AppendThumbCopy(*m_searchImageList, at.set, at.category, at.picture);
            m_searchResults.push_back(m_catalogue->EntryAt(at));
            ++row;
        }
        m_searchListCtrl->SetImageList(m_searchImageList, wxIMAGE_LIST_NORMAL);
    }
    if (m_searchResults.empty()) {
        // centred over the result list, its sibling on the page
        m_noMatchesLabel->Hide();
        const wxSize list = m_searchListCtrl->GetSize();
        const wxSize label = m_noMatchesLabel->GetSize();
        const wxPoint origin = m_searchListCtrl->GetPosition();
        // Horizontally centred, with the label's top edge at half the list's height. For a list at
        // (10, 60) of 300 by 400 and a label 100 wide, that is x = 10 + 150 - 50 = 110 and y = 60
        // + 200 = 260.
        m_noMatchesLabel->Move(origin.x + list.x / 2 - label.x / 2, origin.y + list.y / 2);
        m_noMatchesLabel->Show();
        // The label overlaps its sibling, so it has to be brought to the front to be seen.
        m_noMatchesLabel->Raise();
    } else {
        m_noMatchesLabel->Hide();
        SelectRow(m_searchListCtrl, 0);
    }
}

void CFeatureBrowserDlg::OnNotebookPageChanged()
{
    const int page = m_notebook->GetSelection();
    // A repeated event for the page already shown is dropped, which saves a second search or
    // refill.
    if (page == m_currentPage)
        return;
    m_currentPage = page;
    if (page == 1) {
        // Coming back to the page searches again with the text and set now chosen; an empty field
        // leaves the page as it was.
        LoadSearchList(m_searchTextCtrl->GetValue().Lower());
    } else if (page == 0) {
        m_noMatchesLabel->Hide();
        OnAllFeaturesPageShown();
    }
}

void CFeatureBrowserDlg::OnArtsetChoiceSelected()
{
    // The categories depend on the set, so they are renewed first; the list then shows the new
    // set's first category.
    LoadCategoryCombo();
    LoadFeatureSelectCtrl();
    if (m_selectListCtrl->GetItemCount() > 0)
        SelectRow(m_selectListCtrl, 0);
}

void CFeatureBrowserDlg::OnCategoryChoiceSelected()
{
    LoadFeatureSelectCtrl();
    if (m_selectListCtrl->GetItemCount() > 0)
        SelectRow(m_selectListCtrl, 0);
    m_selectListCtrl->SetFocus();
}

void CFeatureBrowserDlg::RunSearchFromField()
{
    LoadSearchList(m_searchTextCtrl->GetValue().Lower());
}

// Reverses the numbering that the load methods gave the rows. On the search page the stored entry
// is returned; on the other page the position is worked out from the two choices and the row. When
// it returns false for a row outside the results, *entry is untouched.
bool CFeatureBrowserDlg::EntryOfSelectedRow(int row, CFeatureListEntry* entry) const
{
    if (m_currentPage == 1) {
        if (row < 0 || row >= static_cast<int>(m_searchResults.size()))
            return false;
        *entry = m_searchResults[size_t(row)];
        return true;
    }
    const int set = m_artsetChoice->GetSelection();
    const int choice = m_categoryChoice->GetSelection();
    FeaturePosition at {set, choice, row};
    // For a plain category the position already holds. For "All Categories" the choice index is no
    // category and the row counts across the whole set, so category and picture are both replaced.
    if (choice == static_cast<int>(m_categoryChoice->GetCount()) - 1 &&
        !m_catalogue->FindAllCategoriesRow(set, row, &at.category, &at.picture))
        return false;
    const std::vector<FeatureDetails>& details = m_catalogue->GetDetails(at.set, at.category);
    if (at.picture < 0 || at.picture >= static_cast<int>(details.size()))
        return false;
    *entry = m_catalogue->EntryAt(at);
    // the art set as the choice names it
    entry->artSet = m_artsetChoice->GetString(static_cast<unsigned>(set));
    return true;
}

// Takes a snapshot, so a caller may change the selection while going through the result.
// GetNextItem searches after the row it is given, so -1 starts at row 0.
std::vector<long> CFeatureBrowserDlg::SelectedRows(wxListCtrl* list)
{
    std::vector<long> rows;
    for (long row = list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); row != -1;
         row = list->GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
        rows.push_back(row);
    return rows;
}

// The row must exist; callers check first that the list is not empty.
void CFeatureBrowserDlg::SelectRow(wxListCtrl* list, long row)
{
    list->SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    list->EnsureVisible(row);
}
