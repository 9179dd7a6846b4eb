#pragma once
// The fill list editor: an ordered list of artwork (a fill cycles through it) assembled from the
// two browser pages and thinned out again. It edits its own copy; the caller reads the result
// with GetFillFeatureList after the modal run. Unlike a feature list, the same artwork may be
// added any number of times.
#include <vector>

#include "dialogs/art/FeatureBrowserPages.h"

class CFeatureFillListEditDlg : public CFeatureBrowserDlg
{
public:
    CFeatureFillListEditDlg(AppColorTheme theme, wxWindow* parent, wxWindowID id, const wxString& title,
                            const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                            long style = wxDEFAULT_DIALOG_STYLE | wxTAB_TRAVERSAL);

    // The catalogue and the list to edit, before the dialog is shown.
    void SetFeatureInfo(CTileImageList* library, CategoryImageListGrid* thumbnails, const FeatureDetailsGrid* details,
                        const CategoryNameGrid* categoryNames, std::vector<wxString> setNames,
                        std::vector<CFeatureListEntry> fillList, UISize size);
    std::vector<CFeatureListEntry> GetFillFeatureList() const { return m_fillList; }

    // Rebuilds the fill list control and its thumbnails from the list.
    void LoadFillListCtrl();

    wxListCtrl* m_fillListCtrl = nullptr;
    wxButton* m_removeButton = nullptr;
    wxButton* m_closeButton = nullptr;

private:
    void CreateControls();
    void OnInitDialog(wxInitDialogEvent& event);
    void OnAddButtonClick();
    void OnRemoveButtonClick();

    std::vector<CFeatureListEntry> m_fillList;
};
