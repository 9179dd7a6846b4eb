#pragma once
// The feature list manager: the user's feature lists, one ".vtfls" file each in the FeatureLists
// folder, made, deleted, filled from the two browser pages and emptied again. "New List" writes
// the new list's empty file and "Delete List" deletes the file at once; "Close" writes every list
// back to its file, while closing the window otherwise keeps the files as they were.
#include <vector>

#include "dialogs/art/FeatureBrowserPages.h"
#include "items/annotation/FeatureList.h"

class CFeatureListManagerDlg : public CFeatureBrowserDlg
{
public:
    CFeatureListManagerDlg(AppColorTheme theme, wxWindow* parent, int id, const wxString& title,
                           const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                           long style = wxDEFAULT_DIALOG_STYLE | wxTAB_TRAVERSAL);

    // The feature panel's catalogue, before the dialog is shown.
    void SetFeatureInfo(CTileImageList* library, CategoryImageListGrid* thumbnails, const FeatureDetailsGrid* details,
                        const CategoryNameGrid* categoryNames, std::vector<wxString> setNames, UISize size);

    // Reads every list file of the FeatureLists folder, in the order of their paths; a file the
    // archive refuses is left out (and so never written over).
    void LoadLists();
    void LoadListCombo();
    // Refills the user list with the chosen list's thumbnails; with no list chosen it is emptied.
    void LoadFeatureListCtrl();

    const std::vector<CFeatureList>& GetFeatureLists() const { return m_featureLists; }

    wxChoice* m_listChoice = nullptr;
    wxButton* m_newListButton = nullptr;
    wxButton* m_deleteListButton = nullptr;
    wxListCtrl* m_userListCtrl = nullptr;
    wxButton* m_removeButton = nullptr;
    wxButton* m_closeButton = nullptr;

private:
    void CreateControls();
    void OnAllFeaturesPageShown() override;
    void OnInitDialog(wxInitDialogEvent& event);
    void OnAddButtonClick();
    void OnRemoveButtonClick();
    void OnListChoiceSelected();
    void OnNewlistButtonClick();
    void OnDeletelistButtonClick();
    void OnCloseButtonClick();
    // The list's file: the FeatureLists folder, the whole list name and ".vtfls".
    static wxString ListFilePath(const wxString& name);
    // Writes the list over its file; the archive tells the user when that fails.
    static void WriteListFile(CFeatureList& list);
    // The chosen list, or null.
    CFeatureList* ChosenList();

    std::vector<CFeatureList> m_featureLists;
};
