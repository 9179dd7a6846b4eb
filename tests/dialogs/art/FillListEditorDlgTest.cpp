// The fill list editor: the given list shown in order, Add from both pages (never compared with
// what the list holds), Remove, missing artwork kept, and the edited list read after Close.
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/imaglist.h>
#include <wx/listctrl.h>

#include "FeatureListDialogSupport.h"
#include "dialogs/art/FillListEditorDlg.h"

namespace {

using FillListEditorTest = FeatureListDialogTest;

void Close(CFeatureFillListEditDlg& dialog)
{
    ClickOn(dialog.m_closeButton);
}

} // namespace

TEST_F(FillListEditorTest, TheGivenListIsShownInOrderAndMissingArtworkIsReturnedUnchanged)
{
    const std::vector<CFeatureListEntry> given = {Entry("Nature", "C Trees", "Tree.png"),
                                                  Entry("Lost", "Gone", "Ghost.png"),
                                                  Entry("Nature", "A Rocks", "Boulder.png"),
                                                  Entry("Nature", "C Trees", "Tree.png")};
    CFeatureFillListEditDlg dialog(APP_THEME_DARK, nullptr, wxID_ANY, "Fill List");
    GiveCatalogue(dialog, given);
    const int result = RunModal(&dialog, [&] {
        EXPECT_EQ(Rows(dialog.m_fillListCtrl), std::vector<std::string>(4, ""));
        EXPECT_EQ(Colours(dialog.m_userImageList),
                  (std::vector<std::string>{ColourOfPicture("Nature/C Trees/Tree.png"), BrokenLinkColour(),
                                            ColourOfPicture("Nature/A Rocks/Boulder.png"),
                                            ColourOfPicture("Nature/C Trees/Tree.png")}));
        // "Remove from List" with nothing selected does nothing, not even a reload
        const long before = dialog.m_fillListCtrl->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED);
        ClickOn(dialog.m_removeButton);
        EXPECT_EQ(dialog.GetFillFeatureList(), given);
        EXPECT_TRUE(SelectedRows(dialog.m_fillListCtrl).empty());
        EXPECT_EQ(dialog.m_fillListCtrl->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED), before);
        Close(dialog);
    });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(dialog.GetFillFeatureList(), given);
}

TEST_F(FillListEditorTest, AddTakesRowsOfEitherPageWithoutComparingAndSelectsTheFirst)
{
    CFeatureFillListEditDlg dialog(APP_THEME_LIGHT, nullptr, wxID_ANY, "Fill List");
    GiveCatalogue(dialog, {Entry("Nature", "B Sand", "Dune.png")});
    RunModal(&dialog, [&] {
        // nothing selected: nothing added, but the list is reloaded and its first row selected
        dialog.m_selectListCtrl->SetItemState(0, 0, wxLIST_STATE_SELECTED);
        ClickOn(dialog.m_addButton);
        EXPECT_EQ(dialog.GetFillFeatureList().size(), 1u);
        EXPECT_EQ(SelectedRows(dialog.m_fillListCtrl), std::vector<long>{0});

        // "All Categories": row 4 lies in the third category; row 2 (the held Dune) is added again
        Choose(dialog.m_categoryChoice, 3);
        ClickRows(dialog.m_selectListCtrl, {4, 2});
        ClickOn(dialog.m_addButton);
        EXPECT_TRUE(SelectedRows(dialog.m_selectListCtrl).empty());

        // the search page adds its results by position, whatever the other page shows
        Choose(dialog.m_artsetChoice, 1);
        ShowPage(dialog, 1);
        Search(dialog, " tree");
        ClickRows(dialog.m_searchListCtrl, {1, 0});
        ClickOn(dialog.m_searchAddButton);
        EXPECT_TRUE(SelectedRows(dialog.m_searchListCtrl).empty());

        const std::vector<CFeatureListEntry> expected = {
            Entry("Nature", "B Sand", "Dune.png"),      Entry("Nature", "B Sand", "Dune.png"),
            Entry("Nature", "C Trees", "Pine Tree.png"), Entry("Nature", "C Trees", "Pine Tree.png"),
            Entry("Nature", "C Trees", "Pine Tree.svg")};
        EXPECT_EQ(dialog.GetFillFeatureList(), expected);
        EXPECT_EQ(SelectedRows(dialog.m_fillListCtrl), std::vector<long>{0});
        EXPECT_EQ(Colours(dialog.m_userImageList).back(), ColourOfPicture("Nature/C Trees/Pine Tree.svg"));

        // the fill list is not rebuilt when "All Features" comes back
        dialog.m_fillListCtrl->SetItemState(0, 0, wxLIST_STATE_SELECTED);
        ClickRows(dialog.m_fillListCtrl, {3});
        ShowPage(dialog, 0);
        EXPECT_EQ(SelectedRows(dialog.m_fillListCtrl), std::vector<long>{3});

        // removing rows 1 and 3 keeps the others in order; removing the rest leaves nothing selected
        ClickRows(dialog.m_fillListCtrl, {3, 1});
        ClickOn(dialog.m_removeButton);
        EXPECT_EQ(dialog.GetFillFeatureList(), (std::vector<CFeatureListEntry>{expected[0], expected[2], expected[4]}));
        EXPECT_EQ(SelectedRows(dialog.m_fillListCtrl), std::vector<long>{0});
        EXPECT_EQ(dialog.m_userImageList->GetImageCount(), 3);
        ClickRows(dialog.m_fillListCtrl, {0, 1, 2});
        ClickOn(dialog.m_removeButton);
        EXPECT_TRUE(dialog.GetFillFeatureList().empty());
        EXPECT_EQ(dialog.m_fillListCtrl->GetItemCount(), 0);
        Close(dialog);
    });
}
