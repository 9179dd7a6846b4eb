// The two browser pages of the feature list dialogs, driven in the feature list manager: the
// thumbnail edge, choosing sets and categories, "All Categories", the search rule and "No Matches
// Found", and thumbnails made once in the panel's image lists and kept there.
#include <wx/choice.h>
#include <wx/image.h>
#include <wx/imaglist.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "FeatureListDialogSupport.h"
#include "ScreenGrab.h"
#include "archive/GlobalFunctions.h"
#include "dialogs/art/FeatureListManagerDlg.h"

namespace {

using FeatureBrowserPagesTest = FeatureListDialogTest;

// Gives each search result as "set/category/file", in result order. The row labels carry no
// extension, so "Pine Tree.png" and "Pine Tree.svg" look alike in the list and only these paths
// tell them apart.
std::vector<std::string> ResultFiles(const CFeatureBrowserDlg& dialog)
{
    std::vector<std::string> files;
    for (const CFeatureListEntry& entry : dialog.GetSearchResults())
        files.push_back((entry.artSet + "/" + entry.category + "/" + entry.fileName).utf8_string());
    return files;
}

// Ends the modal loop from inside, so it has to be the last step of a RunModal body.
void Close(CFeatureListManagerDlg& dialog)
{
    ClickOn(dialog.m_closeButton);
}

} // namespace

TEST(FeatureBrowserThumbEdge, BaseEdgeOfTheSizeTimesTheScaleAndOtherSizesSmall)
{
    // The base edges are 44, 58 and 88 for sizes 0, 1 and 2, so size 1 gives 58 * 2.0 = 116 and 58
    // * 1.5 = 87. A size outside that range takes the base of size 0 but is still scaled: -1 at
    // 2.0 gives 44 * 2 = 88.
    const struct {
        int size;
        double scale;
        int edge;
    } cases[] = {{0, 1.0, 44}, {1, 2.0, 116}, {2, 1.0, 88}, {1, 1.5, 87}, {3, 1.0, 44}, {-1, 2.0, 88}};
    for (const auto& c : cases)
        EXPECT_EQ(FeatureBrowserThumbEdge(UISize(c.size), c.scale), c.edge) << c.size << " at " << c.scale;
}

TEST_F(FeatureBrowserPagesTest, TheDialogsOwnImageListsTakeTheEdgeOfTheInterfaceSize)
{
    // No catalogue is given yet, so the first checks see the edge the constructor chose, 88.
    CFeatureListManagerDlg dialog(APP_THEME_LIGHT, nullptr, 8999, "Feature List Manager");
    EXPECT_EQ(dialog.GetThumbSize(), 88);
    int w = 0, h = 0;
    dialog.m_searchImageList->GetSize(0, w, h);
    EXPECT_EQ(wxSize(w, h), wxSize(88, 88));
    GiveCatalogue(dialog, UISize(1));
    // The expected edge is worked out from the dialog's own scale factor, so this check holds on a
    // scaled display too.
    EXPECT_EQ(dialog.GetThumbSize(), FeatureBrowserThumbEdge(UISize(1), dialog.GetContentScaleFactor()));
    GiveCatalogue(dialog, UI_SIZE_SMALL);
    // A second catalogue on the same dialog has to bring all three lists to the new edge, from 88
    // at construction down to 44, and not only the list of the page on show.
    for (wxImageList* list : {dialog.m_allFeaturesImageList, dialog.m_searchImageList, dialog.m_userImageList}) {
        list->GetSize(0, w, h);
        EXPECT_EQ(wxSize(w, h), wxSize(44, 44));
    }
}

TEST_F(FeatureBrowserPagesTest, ChoosingSetsAndCategoriesFillsTheListsAndOnlyACategoryTakesTheFocus)
{
    CFeatureListManagerDlg dialog(APP_THEME_LIGHT, nullptr, 8999, "Feature List Manager");
    GiveCatalogue(dialog);
    RunModal(&dialog, [&] {
        // The count must equal the vector's length. The vector is a temporary, but it lives to the
        // end of the full expression, long enough for wxArrayString to copy the strings.
        EXPECT_EQ(dialog.m_artsetChoice->GetStrings(), wxArrayString(2, std::vector<wxString>{"Nature", "Ruins"}.data()));
        EXPECT_EQ(dialog.m_searchArtsetChoice->GetStrings(),
                  wxArrayString(3, std::vector<wxString>{"Nature", "Ruins", "All Sets"}.data()));
        // The search starts on the first set, not on "All Sets", although that entry exists only
        // in this choice.
        EXPECT_EQ(dialog.m_searchArtsetChoice->GetSelection(), 0);
        EXPECT_EQ(dialog.m_categoryChoice->GetStrings(),
                  wxArrayString(4, std::vector<wxString>{"A Rocks", "B Sand", "C Trees", "All Categories"}.data()));
        EXPECT_EQ(dialog.m_categoryChoice->GetSelection(), 0);
        EXPECT_EQ(Rows(dialog.m_selectListCtrl), (std::vector<std::string>{"Boulder", "Pebble"}));
        EXPECT_EQ(SelectedRows(dialog.m_selectListCtrl), std::vector<long>{0});
        // a single category is shown from the panel's own image list
        EXPECT_EQ(dialog.m_selectListCtrl->GetImageList(wxIMAGE_LIST_NORMAL), m_thumbnails.Get(0, 0));
        EXPECT_FALSE(dialog.m_noMatchesLabel->IsShown());
        MaybeScreenshot("feature-list-manager");

        // The focus is put on the set choice and then read back, so that the later comparison uses
        // whatever window really received it.
        dialog.m_artsetChoice->SetFocus();
        Pump(50);
        wxWindow* focused = wxWindow::FindFocus();
        Choose(dialog.m_artsetChoice, 1);
        // The categories follow the set: Ruins has only Walls, and "All Categories" is still added
        // after it.
        EXPECT_EQ(dialog.m_categoryChoice->GetStrings(),
                  wxArrayString(2, std::vector<wxString>{"Walls", "All Categories"}.data()));
        EXPECT_EQ(Rows(dialog.m_selectListCtrl), (std::vector<std::string>{"Tower", "Tree Stump"}));
        EXPECT_EQ(SelectedRows(dialog.m_selectListCtrl), std::vector<long>{0});
        // Choosing a set refills the list and selects its first row, yet the focus stays put.
        // Choosing a category, further down, moves it to the list.
        EXPECT_EQ(wxWindow::FindFocus(), focused);

        // Going back to Nature restores its four categories, so that index 2 below means "C
        // Trees".
        Choose(dialog.m_artsetChoice, 0);
        Choose(dialog.m_categoryChoice, 2);
        Pump(50);
        // Only the last extension is dropped, which leaves "Oak.Tree" whole and gives two rows
        // named "Pine Tree", one for the PNG and one for the SVG.
        EXPECT_EQ(Rows(dialog.m_selectListCtrl),
                  (std::vector<std::string>{"Oak.Tree", "Pine Tree", "Pine Tree", "Tree", "Treeline"}));
        // The colours show that the images stand in the same order as the rows and tell the two
        // "Pine Tree" pictures apart, which the names cannot do.
        EXPECT_EQ(Colours(dialog.m_selectListCtrl->GetImageList(wxIMAGE_LIST_NORMAL)),
                  (std::vector<std::string>{ColourOfPicture("Nature/C Trees/Oak.Tree.png"),
                                            ColourOfPicture("Nature/C Trees/Pine Tree.png"),
                                            ColourOfPicture("Nature/C Trees/Pine Tree.svg"),
                                            ColourOfPicture("Nature/C Trees/Tree.png"),
                                            ColourOfPicture("Nature/C Trees/Treeline.png")}));
        EXPECT_EQ(SelectedRows(dialog.m_selectListCtrl), std::vector<long>{0});
        EXPECT_EQ(wxWindow::FindFocus(), dialog.m_selectListCtrl);

        // every category in order, without names, from copies in the dialog's own image list
        Choose(dialog.m_categoryChoice, 3);
        // Eight rows are the 2 rocks, 1 sand and 5 trees of Nature. The pictures of Ruins stay
        // out, since the entry covers the categories of the chosen set only.
        EXPECT_EQ(Rows(dialog.m_selectListCtrl), std::vector<std::string>(8, ""));
        EXPECT_EQ(dialog.m_selectListCtrl->GetImageList(wxIMAGE_LIST_NORMAL), dialog.m_allFeaturesImageList);
        EXPECT_EQ(Colours(dialog.m_allFeaturesImageList),
                  (std::vector<std::string>{
                      ColourOfPicture("Nature/A Rocks/Boulder.png"), ColourOfPicture("Nature/A Rocks/Pebble.png"),
                      ColourOfPicture("Nature/B Sand/Dune.png"), ColourOfPicture("Nature/C Trees/Oak.Tree.png"),
                      ColourOfPicture("Nature/C Trees/Pine Tree.png"), ColourOfPicture("Nature/C Trees/Pine Tree.svg"),
                      ColourOfPicture("Nature/C Trees/Tree.png"), ColourOfPicture("Nature/C Trees/Treeline.png")}));
        EXPECT_EQ(SelectedRows(dialog.m_selectListCtrl), std::vector<long>{0});
        Close(dialog);
    });
}

TEST_F(FeatureBrowserPagesTest, TheSearchMatchesNamesWithoutExtensionsIgnoringCaseAndKeepsItsSpaces)
{
    CFeatureListManagerDlg dialog(APP_THEME_LIGHT, nullptr, 8999, "Feature List Manager");
    GiveCatalogue(dialog);
    RunModal(&dialog, [&] {
        // nothing typed yet: an empty result list and no message
        ShowPage(dialog, 1);
        EXPECT_EQ(dialog.GetCurrentPage(), 1);
        EXPECT_EQ(dialog.m_searchListCtrl->GetItemCount(), 0);
        EXPECT_FALSE(dialog.m_noMatchesLabel->IsShown());

        struct Case {
            const char* text;
            std::vector<std::string> rows;
            std::vector<std::string> files;
        };
        // "png" would match nearly every file if extensions counted. "TREE" checks the case rule,
        // and "oak.t" reaches across a dot inside a name. " tree" keeps its leading space, so it
        // finds "Pine Tree" but neither "Tree" nor "Oak.Tree". "Tree Stump" never appears because
        // the search stays on Nature.
        const Case cases[] = {
            {"png", {}, {}},
            {"TREE",
             {"Oak.Tree", "Pine Tree", "Pine Tree", "Tree", "Treeline"},
             {"Nature/C Trees/Oak.Tree.png", "Nature/C Trees/Pine Tree.png", "Nature/C Trees/Pine Tree.svg",
              "Nature/C Trees/Tree.png", "Nature/C Trees/Treeline.png"}},
            {" tree", {"Pine Tree", "Pine Tree"}, {"Nature/C Trees/Pine Tree.png", "Nature/C Trees/Pine Tree.svg"}},
            {"oak.t", {"Oak.Tree"}, {"Nature/C Trees/Oak.Tree.png"}},
        };
        // The cases share one dialog, so their order matters: the message shown for "png" has to
        // go away again for "TREE", and the result counts 0, 5, 2, 1 show that each search clears
        // the rows and images of the one before.
        for (const Case& c : cases) {
            SCOPED_TRACE(c.text);
            Search(dialog, c.text);
            EXPECT_EQ(Rows(dialog.m_searchListCtrl), c.rows);
            EXPECT_EQ(ResultFiles(dialog), c.files);
            EXPECT_EQ(dialog.m_noMatchesLabel->IsShown(), c.rows.empty());
            EXPECT_EQ(SelectedRows(dialog.m_searchListCtrl), c.rows.empty() ? std::vector<long>{} : std::vector<long>{0});
            EXPECT_EQ(dialog.m_searchImageList->GetImageCount(), int(c.rows.size()));
        }
        // The last search left one image; its colour proves that it belongs to the new result and
        // is not a leftover of an earlier one.
        EXPECT_EQ(Colours(dialog.m_searchImageList),
                  std::vector<std::string>{ColourOfPicture("Nature/C Trees/Oak.Tree.png")});
        Close(dialog);
    });
}

TEST_F(FeatureBrowserPagesTest, NoMatchesShowsCentredOverTheListAndComesBackWithTheSearchPage)
{
    CFeatureListManagerDlg dialog(APP_THEME_LIGHT, nullptr, 8999, "Feature List Manager");
    GiveCatalogue(dialog);
    RunModal(&dialog, [&] {
        ShowPage(dialog, 1);
        Search(dialog, "png");
        ASSERT_TRUE(dialog.m_noMatchesLabel->IsShown());
        MaybeScreenshot("feature-list-no-matches");
        // Screen rectangles are compared because client positions depend on each window's parent.
        const wxRect list = dialog.m_searchListCtrl->GetScreenRect();
        const wxRect label = dialog.m_noMatchesLabel->GetScreenRect();
        // One pixel of tolerance covers the halves lost in the integer divisions.
        EXPECT_NEAR(label.x + label.width / 2, list.x + list.width / 2, 1);
        // Only horizontally is the label centred; vertically it is its top edge that lies on the
        // middle of the list.
        EXPECT_NEAR(label.y, list.y + list.height / 2, 1);
        // drawn over the list, not hidden under it
        Pump(100);
        EXPECT_TRUE(ScreenShowsDarkPixels(label));

        // The label goes with the search page and returns with it, without another press of the
        // search button.
        ShowPage(dialog, 0);
        EXPECT_FALSE(dialog.m_noMatchesLabel->IsShown());
        ShowPage(dialog, 1);
        EXPECT_TRUE(dialog.m_noMatchesLabel->IsShown());
        Close(dialog);
    });
}

TEST_F(FeatureBrowserPagesTest, AnEmptySearchChangesNothingAndAnotherSetWaitsForTheNextSearch)
{
    CFeatureListManagerDlg dialog(APP_THEME_LIGHT, nullptr, 8999, "Feature List Manager");
    GiveCatalogue(dialog);
    RunModal(&dialog, [&] {
        ShowPage(dialog, 1);
        Search(dialog, " tree");
        // The second row is selected because a search that ran again would select the first, and
        // the check after the empty search would notice.
        ClickRows(dialog.m_searchListCtrl, {1});
        ASSERT_EQ(SelectedRows(dialog.m_searchListCtrl), std::vector<long>{1});
        Search(dialog, "");
        EXPECT_EQ(Rows(dialog.m_searchListCtrl), (std::vector<std::string>{"Pine Tree", "Pine Tree"}));
        EXPECT_EQ(SelectedRows(dialog.m_searchListCtrl), std::vector<long>{1});
        EXPECT_FALSE(dialog.m_noMatchesLabel->IsShown());

        // "All Sets": set by set in the order of the choice, once the search runs again
        Search(dialog, "t");
        // In Nature "t" matches the five trees and nothing else. The paths are kept as strings, so
        // they stay the same when the dialog's results change.
        const std::vector<std::string> nature = ResultFiles(dialog);
        // Choosing "All Sets" alone leaves the results as they were; the next search then adds the
        // two Ruins pictures after the five of Nature.
        Choose(dialog.m_searchArtsetChoice, 2);
        EXPECT_EQ(ResultFiles(dialog), nature);
        Search(dialog, "t");
        std::vector<std::string> all = nature;
        all.push_back("Ruins/Walls/Tower.png");
        all.push_back("Ruins/Walls/Tree Stump.png");
        EXPECT_EQ(ResultFiles(dialog), all);
        Choose(dialog.m_searchArtsetChoice, 1);
        // Leaving the search page and coming back also runs the search again: the text is still
        // "t", and the set chosen just before now takes effect.
        ShowPage(dialog, 0);
        ShowPage(dialog, 1);
        EXPECT_EQ(ResultFiles(dialog), (std::vector<std::string>{"Ruins/Walls/Tower.png", "Ruins/Walls/Tree Stump.png"}));
        Close(dialog);
    });
}

TEST_F(FeatureBrowserPagesTest, ThumbnailsAreMadeOnceInThePanelsListsAndStayThere)
{
    // The indexes are set and category, here Nature and "A Rocks". The list exists from the start
    // but holds no images until the category is needed.
    EXPECT_EQ(m_thumbnails.Get(0, 0)->GetImageCount(), 0);
    const std::string boulder = ColourOfPicture("Nature/A Rocks/Boulder.png");
    {
        // The inner scope destroys the dialog before the last checks, which then show that the
        // lists outlive it.
        CFeatureListManagerDlg dialog(APP_THEME_LIGHT, nullptr, 8999, "Feature List Manager");
        GiveCatalogue(dialog);
        RunModal(&dialog, [&] {
            EXPECT_EQ(m_thumbnails.Get(0, 0)->GetImageCount(), 2);
            // a changed file is not read again: the category is shown from what was made
            wxImage other(40, 40);
            // If the file were read again, the middle colour would turn from "200,0,0" into
            // "1,2,3".
            other.SetRGB(wxRect(0, 0, 40, 40), 1, 2, 3);
            other.SaveFile(GetVLTFolder(VLT_FOLDER_FEATURES) + "Nature/A Rocks/Boulder.png", wxBITMAP_TYPE_PNG);
            // Each way to need the thumbnails again is taken: another category and back, all
            // categories, and a search.
            Choose(dialog.m_categoryChoice, 1);
            Choose(dialog.m_categoryChoice, 0);
            Choose(dialog.m_categoryChoice, 3);
            ShowPage(dialog, 1);
            // "o" finds Boulder and Oak.Tree, so Boulder is the first result and the first image
            // of the search list.
            Search(dialog, "o");
            // Still 2, not 4 or more: showing the category again adds no second copies.
            EXPECT_EQ(m_thumbnails.Get(0, 0)->GetImageCount(), 2);
            EXPECT_EQ(Colours(m_thumbnails.Get(0, 0)).front(), boulder);
            // "C Trees" was never chosen by itself; its five thumbnails were made while all
            // categories were shown or searched.
            EXPECT_EQ(m_thumbnails.Get(0, 2)->GetImageCount(), 5);
            // the first result's thumbnail was copied out of the panel's list, not loaded again
            EXPECT_EQ(Colours(dialog.m_searchImageList).front(), boulder);
            Close(dialog);
        });
    }
    EXPECT_EQ(m_thumbnails.Get(0, 0)->GetImageCount(), 2);
    EXPECT_EQ(Colours(m_thumbnails.Get(0, 0)).front(), boulder);
    // the set that was neither shown nor searched has no thumbnails yet
    EXPECT_EQ(m_thumbnails.Get(1, 0)->GetImageCount(), 0);
}

TEST_F(FeatureBrowserPagesTest, NoMatchesFoundTakesWhiteInTheLightThemeAndTheDarkColoursInTheDark)
{
    CFeatureListManagerDlg light(APP_THEME_LIGHT, nullptr, 8999, "Feature List Manager");
    // No catalogue and no search is needed here, as the colours are in place once the dialog is
    // constructed.
    EXPECT_EQ(light.m_noMatchesLabel->GetBackgroundColour(), *wxWHITE);
    CFeatureListManagerDlg dark(APP_THEME_DARK, nullptr, 8999, "Feature List Manager");
    // The casts give the braced list a single element type, without which the loop could not
    // deduce one.
    for (wxWindow* window : {static_cast<wxWindow*>(&dark), static_cast<wxWindow*>(dark.m_noMatchesLabel),
                             static_cast<wxWindow*>(dark.m_searchListCtrl), static_cast<wxWindow*>(dark.m_userListCtrl)}) {
        EXPECT_EQ(window->GetBackgroundColour(), wxColour(37, 37, 38));
        // The text colour is checked on the label and the lists only, not on the dialog itself.
        if (window != &dark) {
            EXPECT_EQ(window->GetForegroundColour(), wxColour(241, 241, 241));
        }
    }
}
