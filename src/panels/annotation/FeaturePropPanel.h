#pragma once
// The property panel of features (item kind 34) and at the same time the artwork catalogue from
// which the user picks the picture a feature shows: by art set and category ("All Features"),
// from the user's feature lists ("Your Feature Lists") or by searching picture names ("Search").
// The catalogue comes from the "Features" folder by the walk the feature image library uses, so
// the library's indices index it; thumbnails are made per category on first need. Make the panel
// on the heap: its grids are fixed arrays.
#include <map>
#include <memory>
#include <vector>
#include <wx/bitmap.h>

#include "archive/art/FeatureCatalogue.h"
#include "panels/annotation/AnnotationPanelTable.h"
#include "panels/annotation/FeatureThumbnails.h"
#include "panels/common/PropPanel.h"
#include "properties/PropertyEnums.h"
#include "properties/annotation/FeatureProperties.h"

class wxBitmapToggleButton;
class wxButton;
class wxCheckBox;
class wxChoice;
class wxCollapsibleSleak;
class wxColourPickerInvalidCtrl;
class wxComboSlider;
class wxListCtrl;
class wxListEvent;
class wxNotebook;
class wxBookCtrlEvent;
class wxInitDialogEvent;
class wxRadioButton;
class wxStaticText;
class wxTextCtrl;

class CFeaturePropPanel : public TPropPanel<CFeaturePropPanel, CFeatureProperties>
{
public:
    CFeaturePropPanel();
    ~CFeaturePropPanel() override;

    bool Create(wxWindow* parent, wxWindowID id = AnnotationPanel("CFeaturePropPanel").windowId,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = wxTAB_TRAVERSAL);
    void CreateControls();

    // Takes the record when it, the tool flag or the catalogue page in use changed since the last
    // call (of any feature panel), and reloads; locks when asked or changed. Whether the record
    // was taken.
    bool SetProperties(CFeatureProperties record, bool toolMode, std::vector<int>* indices, bool locked);
    unsigned long long KeptFlags(const CFeatureProperties& record, bool) const { return record.m_flags; }
    // Loads every control from the record: the fill rows and "Stroke" by the feature type, the
    // values by their flag bits, the catalogue's selection, and for fills the "Cycle List" row
    // with the notebook it shows.
    void UpdateFeaturePanel();
    void UpdatePanel() { UpdateFeaturePanel(); }
    // The sections and notebooks that the kind of feature shows; layoutNow lays the panel out.
    void SetFeatureType(FeatureType type, bool layoutNow);
    void LockProperties(bool locked);

    // After a placement with "Cycle List": the next picture of the page in use (0, 1, 2), in
    // order or at random, written into the record and sent at once.
    void AdvanceListItem(FeatureListMode mode);
    void AdvanceAllListItem(FeatureListMode mode);
    void AdvanceUserListItem(FeatureListMode mode);
    void AdvanceSearchListItem(FeatureListMode mode);

    // Every change goes out at once as an edit, whatever is asked: only typing, "Cycle List",
    // "Random" and "In Order" wait for the pause.
    void SendPropertiesUpdate(PropertyChangeSource, bool) { m_core.Send(PROPERTY_CHANGE_EDIT, false); }
    void SendPropertiesUpdate() { SendPropertiesUpdate(PROPERTY_CHANGE_EDIT, false); }

    // ---- look
    // The button image size and the thumbnail size; loads the toggle's image.
    void SetSizes(UISize buttonSize, UISize featureSize);
    void SetSizedBitmaps();
    void SetBitmapsToButtons();
    void SetAppColorTheme(AppColorTheme theme);
    void SetAppColorTemp(AppColorTemp temperature);
    void SetImageList(CTileImageList* library) { m_artworkImageList = library; }
    wxBitmap m_lightBitmap;

    // ---- the catalogue
    // Rebuilds the catalogue and every thumbnail list from the folder; every list control is
    // emptied first, so that none shows a freed image list.
    void ProcessSets(const wxString& folder, UISize size);
    void LoadThumbsIfNeeded(int set, int category);
    // The catalogue indices of entry `entry` of user list `list`.
    bool GetFeatureIndexes(int* set, int* category, int* picture, int list, int entry);
    void UpdateImageListAll();
    void UpdateImageListUser();
    void UpdateImageListSearch();

    // ---- the lists
    void LoadCategoryCombo();
    void LoadFeatureListCtrl();
    void LoadLists();
    void LoadListCombo();
    void LoadFeatureListUserCtrl();
    void LoadSearchList(const wxString& lowerText);
    void LoadFillList();
    void SetFeatureProperties();
    void SetUserFeatureProperties();
    void SetSearchFeatureProperties();

    // The catalogue page in use: 0 "All Features", 1 "Your Feature Lists", 2 "Search".
    int m_currentPage = 0;
    FeatureType m_featureType = FEATURE_TYPE_SINGLE;
    CTileImageList* m_artworkImageList = nullptr;
    UISize m_featureUISize = UI_SIZE_SMALL;
    int m_thumbSize = 88;
    double m_scalePercent = 100.0;

    std::unique_ptr<CFeatureCatalogue> m_catalogue;
    CFeatureThumbnails m_thumbnails;
    std::vector<CFeatureList> m_featureLists;
    std::vector<CFeatureListEntry> m_searchResults;

    wxImageList* m_allImageList = nullptr;
    wxImageList* m_userImageList = nullptr;
    wxImageList* m_searchImageList = nullptr;
    wxImageList* m_fillImageList = nullptr;

    // ---- kept controls, in the order they are made
    wxTextCtrl* m_nameText = nullptr;
    wxBitmapToggleButton* m_lightBlockButton = nullptr;
    wxCollapsibleSleak* m_optionsPane = nullptr;
    wxStaticText* m_opacityLabel = nullptr;
    wxComboSlider* m_opacityCombo = nullptr;
    wxStaticText* m_scaleLabel = nullptr;
    wxComboSlider* m_scaleCombo = nullptr;
    wxCheckBox* m_horzCheck = nullptr;
    wxCheckBox* m_vertCheck = nullptr;
    wxCollapsibleSleak* m_colorizePane = nullptr;
    wxStaticText* m_inkColorLabel = nullptr;
    wxColourPickerInvalidCtrl* m_inkColorPicker = nullptr;
    wxStaticText* m_inkOpacityLabel = nullptr;
    wxComboSlider* m_inkOpacityCombo = nullptr;
    wxStaticText* m_inkBlendLabel = nullptr;
    wxChoice* m_inkBlendChoice = nullptr;
    wxCollapsibleSleak* m_strokePane = nullptr;
    wxWindow* m_strokeColorLabel = nullptr;
    wxColourPickerInvalidCtrl* m_strokeColorPicker = nullptr;
    wxWindow* m_strokeSpreadLabel = nullptr;
    wxComboSlider* m_strokeSpreadCombo = nullptr;
    wxWindow* m_strokeOpacityLabel = nullptr;
    wxComboSlider* m_strokeOpacityCombo = nullptr;
    wxCollapsibleSleak* m_fillPane = nullptr;
    wxStaticText* m_spacingLabel = nullptr;
    wxComboSlider* m_spacingCombo = nullptr;
    wxStaticText* m_placementLabel = nullptr;
    wxChoice* m_placementChoice = nullptr;
    wxCheckBox* m_multiCheck = nullptr;
    wxRadioButton* m_randomRadio = nullptr;
    wxRadioButton* m_orderRadio = nullptr;
    wxNotebook* m_catalogueNotebook = nullptr;
    wxPanel* m_allFeaturesPage = nullptr;
    wxChoice* m_setChoice = nullptr;
    wxChoice* m_categoryChoice = nullptr;
    wxListCtrl* m_featureListCtrl = nullptr;
    wxPanel* m_userListsPage = nullptr;
    wxChoice* m_listsChoice = nullptr;
    wxButton* m_listsButton = nullptr;
    wxListCtrl* m_featureListUserCtrl = nullptr;
    wxPanel* m_searchPage = nullptr;
    wxChoice* m_searchSetChoice = nullptr;
    wxTextCtrl* m_searchText = nullptr;
    wxListCtrl* m_featureSearchCtrl = nullptr;
    wxStaticText* m_noMatchesLabel = nullptr;
    wxNotebook* m_fillNotebook = nullptr;
    wxPanel* m_fillListPage = nullptr;
    wxChoice* m_fillListsChoice = nullptr;
    wxButton* m_fillListsButton = nullptr;
    wxListCtrl* m_fillListCtrl = nullptr;

private:
    void OnNotebookPageChanged(wxBookCtrlEvent& event);
    void OnSetChoiceSelected(wxCommandEvent& event);
    void OnCategoryChoiceSelected(wxCommandEvent& event);
    void OnFeatureListctrlSelected(wxListEvent& event);
    void OnSearchTextctrlEnter(wxCommandEvent& event);
    void OnSearchButtonClick(wxCommandEvent& event);
    void OnFeatureSearchctrlSelected(wxListEvent& event);
    void OnListsChoiceSelected(wxCommandEvent& event);
    void OnListsButtonClick(wxCommandEvent& event);
    void OnFeatureListUserctrlSelected(wxListEvent& event);
    void OnFillListsChoiceSelected(wxCommandEvent& event);
    void OnMultiCheckClick(wxCommandEvent& event);
    void OnRandomRadioSelected(wxCommandEvent& event);
    void OnOrderRadioSelected(wxCommandEvent& event);
    void OnInitDialog(wxInitDialogEvent& event);

    // Selects the row and scrolls the list to it; a list without room for a whole row yet (not
    // laid out) is scrolled once it has room.
    void SelectRow(wxListCtrl* list, int row);
    void ShowPendingRow(wxListCtrl* list);
    // Replaces the working list with a new, empty one of the thumbnail edge.
    void RenewImageList(wxImageList*& list);
    // The broken-link picture filling a whole thumbnail square.
    wxBitmap BrokenLinkCell() const;
    // The row the picture takes; writes it into the record and sends it unless it is the
    // record's picture already.
    void TakePicture(const CFeatureListEntry& picture);
    // The record's picture emptied (bit 0x800 set) and sent.
    void TakeNoPicture();
    void ClearAllLists();
    // The number fields, colours, choices, flips, sections and toggle for the shared machinery.
    void DescribeFields();
    // The common end of advancing: the picture selected in the page's list and sent without a
    // name.
    void AdvanceEnd();
    // The "Fill Path Options" section sized anew to the rows it shows.
    void RefitFillPane();
    // Shows the catalogue or the fill list notebook.
    void ShowFillNotebook(bool fill);

    // The row each list is still to be scrolled to.
    std::map<wxListCtrl*, int> m_rowsToShow;

    wxDECLARE_DYNAMIC_CLASS(CFeaturePropPanel);
    wxDECLARE_EVENT_TABLE();
};
