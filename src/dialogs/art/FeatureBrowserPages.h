#pragma once
// The two pages from which the feature list dialogs take artwork: "All Features" (the thumbnails
// of one art set and category, or of every category of the set) and "Search" (the artwork whose
// name contains a text, in one set or in all). Both dialogs derive from CFeatureBrowserDlg, which
// builds the notebook with the pages, keeps their state and handles their controls; the dialog
// places the notebook, handles both "Add to Your List" buttons and has its own list.
//
// The catalogue comes from the feature panel: names and file records are copied, the per-category
// thumbnail image lists are the panel's and stay with it, filled here when a category is first
// shown or searched. The dialog's own three image lists are copies of those thumbnails.
#include <memory>
#include <vector>
#include <wx/dialog.h>

#include "archive/settings/AppSettings.h"
#include "archive/art/FeatureCatalogue.h"
#include "panels/annotation/FeatureThumbnails.h"

class CTileImageList;
class wxBitmap;
class wxButton;
class wxChoice;
class wxImageList;
class wxListCtrl;
class wxNotebook;
class wxStaticText;
class wxTextCtrl;

// The thumbnail edge of the feature list dialogs: FeatureThumbEdge, with a size outside the three
// interface sizes taken as the small one.
int FeatureBrowserThumbEdge(UISize size, double contentScale);

class CFeatureBrowserDlg : public wxDialog
{
public:
    ~CFeatureBrowserDlg() override;

    // Refills the category choice for the chosen art set: its categories, then "All Categories";
    // the first category is selected.
    void LoadCategoryCombo();
    // Refills the thumbnail list for the chosen art set and category.
    void LoadFeatureSelectCtrl();
    // Makes the thumbnails of one category in the panel's image list unless it holds some.
    void LoadThumbsIfNeeded(int set, int category);
    // Refills the result list with the artwork whose name contains the (lower-case) query; an
    // empty query, or no chosen set, changes nothing.
    void LoadSearchList(wxString query);

    int GetThumbSize() const { return m_thumbSize; }
    int GetCurrentPage() const { return m_currentPage; }
    const std::vector<CFeatureListEntry>& GetSearchResults() const { return m_searchResults; }
    const CFeatureCatalogue& GetCatalogue() const { return *m_catalogue; }

    // the pages' controls
    wxNotebook* m_notebook = nullptr;
    wxChoice* m_artsetChoice = nullptr;
    wxChoice* m_categoryChoice = nullptr;
    wxListCtrl* m_selectListCtrl = nullptr;
    wxButton* m_addButton = nullptr;
    wxChoice* m_searchArtsetChoice = nullptr;
    wxTextCtrl* m_searchTextCtrl = nullptr;
    wxButton* m_searchButton = nullptr;
    wxListCtrl* m_searchListCtrl = nullptr;
    wxButton* m_searchAddButton = nullptr;
    wxStaticText* m_noMatchesLabel = nullptr;

    // the dialog's own image lists: "All Categories", the search results and the dialog's list
    wxImageList* m_allFeaturesImageList = nullptr;
    wxImageList* m_searchImageList = nullptr;
    wxImageList* m_userImageList = nullptr;

protected:
    explicit CFeatureBrowserDlg(AppColorTheme theme);

    // Builds the notebook with both pages as a child of parent.
    wxNotebook* CreateBrowserNotebook(wxWindow* parent);
    // The colours of the dialog and every window in it, and of "No Matches Found".
    void ApplyBrowserColours();
    // Takes the catalogue (the common part of both dialogs' SetFeatureInfo).
    void SetBrowserInfo(CTileImageList* library, CategoryImageListGrid* thumbnails, const FeatureDetailsGrid* details,
                        const CategoryNameGrid* categoryNames, std::vector<wxString> setNames, UISize size);
    // Fills both set choices and shows the first set's first category.
    void InitBrowserPages();
    // Called when "All Features" becomes the current page.
    virtual void OnAllFeaturesPageShown() {}

    // The panel's thumbnail list of a category; null outside the tables.
    wxImageList* SharedThumbs(int set, int category) const;
    // Appends to the list a copy of the picture's thumbnail from the panel's list, or the
    // broken-link thumbnail when that list does not hold it.
    void AppendThumbCopy(wxImageList& list, int set, int category, int picture);
    // The broken-link image scaled to the thumbnail edge.
    wxBitmap BrokenLinkThumb() const;
    // The entry that a selected row of the current page stands for; false when it stands for none.
    bool EntryOfSelectedRow(int row, CFeatureListEntry* entry) const;
    // The rows selected in the list, in ascending order.
    static std::vector<long> SelectedRows(wxListCtrl* list);
    static void SelectRow(wxListCtrl* list, long row);

    AppColorTheme m_colorTheme = APP_THEME_LIGHT;
    CTileImageList* m_library = nullptr;
    std::unique_ptr<CFeatureCatalogue> m_catalogue;
    CategoryImageListGrid m_thumbLists {};
    std::vector<CFeatureListEntry> m_searchResults;
    int m_thumbSize = 88;
    int m_currentPage = 0;

private:
    void RenewImageLists();
    void OnNotebookPageChanged();
    void OnArtsetChoiceSelected();
    void OnCategoryChoiceSelected();
    void RunSearchFromField();
};
