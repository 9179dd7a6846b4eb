// The move destination dialog over a temporary data folder: the levels by folder type and move
// flag, preselected positions and their fallbacks, a new set choice, and the path OK hands back.
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/filename.h>
#include <wx/stattext.h>
#include "../DialogTestSupport.h"
#include "archive/GlobalFunctions.h"
#include "dialogs/art/MoveArtFileDlg.h"

namespace {

// Lays out a small tree of art folders on disk for each test. The tests set up a dialog through
// its setters, check the lists, which are filled before it is shown, then run it and read the
// destination from GetNewPath once it has ended.
class MoveArtFileDlgTest : public DialogTest
{
protected:
    void SetUp() override
    {
        // Comes first because the folders are made below m_dataFolder, which the base fixture
        // provides.
        DialogTest::SetUp();
        // Each folder stands for a case: Alpha has two categories, Beta.v2 has a dot in its name
        // and one category, Gamma has none, and .hidden must not be offered. "Stone" and "sand"
        // tell an order by character code from one that ignores case. The full flag makes the
        // missing parents too.
        for (const char* folder : {"Features/Alpha/c1", "Features/Alpha/c2", "Features/Beta.v2/only", "Features/Gamma",
                                   "Features/.hidden/x", "Textures/Stone", "Textures/sand"})
            wxFileName::Mkdir(m_dataFolder + "/" + folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    }

    static std::vector<wxString> Entries(wxChoice* list)
    {
        std::vector<wxString> entries;
        for (unsigned i = 0; i < list->GetCount(); ++i)
            entries.push_back(list->GetString(i));
        return entries;
    }

    // OK pressed as a user does; the dialog's result.
    static int PressOk(CMoveArtFileDialog& dialog)
    {
        return RunModal(&dialog, [&] { ClickOn(dialog.FindWindow(wxID_OK)); });
    }

    // Ends in a separator, so the tests append the set and category directly: Features() +
    // "Alpha/c2".
    wxString Features() const { return GetVLTFolder(VLT_FOLDER_FEATURES); }
};

TEST_F(MoveArtFileDlgTest, FilesChooseASetAndACategoryAtTheGivenPositions)
{
    struct Case
    {
        // Positions as a caller might hand them over, valid or not; with three sets and two
        // categories in Alpha, -1, 3 and category 2 lie outside.
        int set;
        int category;
        const char* chosenSet;
        std::vector<wxString> categories;
        const char* path;   // below the Features folder
    };
    // A position outside its list falls back to the first entry of that level only: {0, 2} stays
    // in Alpha and takes c1 in place of a third category.
    for (const Case& c : {Case {0, 1, "Alpha", {"c1", "c2"}, "Alpha/c2"},
                          Case {3, 0, "Alpha", {"c1", "c2"}, "Alpha/c1"},      // past the end: the first set
                          Case {-1, 0, "Alpha", {"c1", "c2"}, "Alpha/c1"},
                          Case {0, 2, "Alpha", {"c1", "c2"}, "Alpha/c1"},      // past the end: the first category
                          Case {1, 0, "Beta.v2", {"only"}, "Beta.v2/only"}}) { // a dot belongs to the name
        SCOPED_TRACE(c.path);
        // A new dialog for each case, so that no position is carried over from the one before.
        CMoveArtFileDialog dialog(APP_THEME_LIGHT, nullptr, wxID_ANY, "Move Art File");
        dialog.SetMoveFolder(false);
        dialog.SetFolderType("Features");
        dialog.SetFolder1Position(c.set);
        dialog.SetFolder2Position(c.category);
        // The hidden folder is left out, so the positions count the visible sets only: 0 is Alpha,
        // 1 Beta.v2 and 2 Gamma.
        EXPECT_EQ(Entries(dialog.GetFirstList()), (std::vector<wxString> {"Alpha", "Beta.v2", "Gamma"}));
        EXPECT_EQ(dialog.GetFirstList()->GetStringSelection(), c.chosenSet);
        EXPECT_EQ(Entries(dialog.GetSecondList()), c.categories);
        EXPECT_EQ(dialog.GetFirstLabel()->GetLabel(), "Sets");
        EXPECT_EQ(dialog.GetSecondLabel()->GetLabel(), "Categories");
        EXPECT_TRUE(dialog.GetSecondList()->IsShown());
        EXPECT_EQ(PressOk(dialog), wxID_OK);
        EXPECT_EQ(dialog.GetNewPath(), Features() + c.path);
    }
}

TEST_F(MoveArtFileDlgTest, ChoosingAnotherSetKeepsTheCategoryPositionWhereItCan)
{
    // SetMoveFolder is not called, and categories are offered all the same: moving files is the
    // default.
    CMoveArtFileDialog dialog(APP_THEME_DARK, nullptr, wxID_ANY, "Move Art File");
    dialog.SetFolderType("Features");
    dialog.SetFolder2Position(1);   // either order: the second call rebuilds with both
    dialog.SetFolder1Position(0);
    ASSERT_EQ(dialog.GetSecondList()->GetStringSelection(), "c2");
    const int result = RunModal(&dialog, [&] {
        Choose(dialog.GetFirstList(), 1);
        EXPECT_EQ(Entries(dialog.GetSecondList()), std::vector<wxString> {"only"});
        EXPECT_EQ(dialog.GetSecondList()->GetStringSelection(), "only") << "one category: the first";
        Choose(dialog.GetFirstList(), 0);
        // The requested position 1 outlives the visit to Beta.v2, where only position 0 could be
        // shown. Had it been replaced by the selection shown there, Alpha would come back with c1.
        EXPECT_EQ(dialog.GetSecondList()->GetStringSelection(), "c2");
        ClickOn(dialog.FindWindow(wxID_CANCEL));
    });
    EXPECT_EQ(result, wxID_CANCEL);
    EXPECT_EQ(dialog.GetNewPath(), "") << "Cancel hands back nothing";
}

// Files moved into a set of no category would land in the set's own folder, which the art manager
// never lists: the move is refused until a set with a category is chosen.
TEST_F(MoveArtFileDlgTest, ASetWithoutCategoriesOffersNoDestinationForFiles)
{
    CMoveArtFileDialog dialog(APP_THEME_LIGHT, nullptr, wxID_ANY, "Move Art File");
    dialog.SetMoveFolder(false);
    dialog.SetFolderType("Features");
    dialog.SetFolder1Position(2);
    dialog.SetFolder2Position(0);
    ASSERT_EQ(dialog.GetFirstList()->GetStringSelection(), "Gamma");
    EXPECT_EQ(dialog.GetSecondList()->GetCount(), 0u);
    const int result = RunModal(&dialog, [&] {
        wxWindow* ok = dialog.FindWindow(wxID_OK);
        EXPECT_FALSE(ok->IsEnabled()) << "no category to move into";
        ClickOn(ok);
        // a press that reaches the button all the same (the default button's key) is refused too
        wxCommandEvent press(wxEVT_BUTTON, wxID_OK);
        press.SetEventObject(ok);
        ok->GetEventHandler()->ProcessEvent(press);
        EXPECT_TRUE(dialog.IsModal()) << "the move is refused";
        EXPECT_EQ(dialog.GetNewPath(), "");
        // The button follows each change of set in both directions, and not only the set the
        // dialog opened with.
        Choose(dialog.GetFirstList(), 0);
        EXPECT_TRUE(ok->IsEnabled()) << "Alpha has categories";
        Choose(dialog.GetFirstList(), 2);
        EXPECT_FALSE(ok->IsEnabled());
        ClickOn(dialog.FindWindow(wxID_CANCEL));
    });
    EXPECT_EQ(result, wxID_CANCEL);
    EXPECT_EQ(dialog.GetNewPath(), "");

    // a category itself moves into such a set
    CMoveArtFileDialog folder(APP_THEME_LIGHT, nullptr, wxID_ANY, "Move Art File");
    folder.SetMoveFolder(true);
    folder.SetFolderType("Features");
    folder.SetFolder1Position(2);
    // The same set that was refused for files is accepted here: with the folder flag set, the
    // set's own folder is the destination and no category is needed.
    EXPECT_EQ(PressOk(folder), wxID_OK);
    EXPECT_EQ(folder.GetNewPath(), Features() + "Gamma");
}

TEST_F(MoveArtFileDlgTest, MovingACategoryShowsTheSetsOnly)
{
    CMoveArtFileDialog dialog(APP_THEME_LIGHT, nullptr, wxID_ANY, "Move Art File");
    dialog.SetMoveFolder(true);
    dialog.SetFolderType("Features");
    dialog.SetFolder1Position(1);
    const int result = RunModal(&dialog, [&] {
        EXPECT_EQ(dialog.GetFirstLabel()->GetLabel(), "Sets");
        EXPECT_FALSE(dialog.GetSecondList()->IsShown());
        EXPECT_FALSE(dialog.GetSecondLabel()->IsShown());
        // The label is emptied as well as hidden.
        EXPECT_EQ(dialog.GetSecondLabel()->GetLabel(), "");
        ClickOn(dialog.FindWindow(wxID_OK));
    });
    EXPECT_EQ(result, wxID_OK);
    // The path stops at the set, with no category and no separator after it.
    EXPECT_EQ(dialog.GetNewPath(), Features() + "Beta.v2");
}

TEST_F(MoveArtFileDlgTest, TexturesOfferTheTextureFoldersFromTheFirst)
{
    CMoveArtFileDialog dialog(APP_THEME_LIGHT, nullptr, wxID_ANY, "Move Art File");
    dialog.SetFolderType("Textures");
    // Position 1 would be "sand". Textures have a single level and start from the first folder
    // whatever positions were set, so "Stone" is the one handed back.
    dialog.SetFolder1Position(1);
    dialog.SetFolder2Position(1);
    EXPECT_EQ(Entries(dialog.GetFirstList()), (std::vector<wxString> {"Stone", "sand"}));
    EXPECT_EQ(dialog.GetFirstLabel()->GetLabel(), "Folders");
    EXPECT_EQ(PressOk(dialog), wxID_OK);
    EXPECT_EQ(dialog.GetNewPath(), GetVLTFolder(VLT_FOLDER_TEXTURES) + "Stone") << "the positions play no part";
    EXPECT_FALSE(dialog.GetSecondList()->IsShown());
}

TEST_F(MoveArtFileDlgTest, AnyOtherFolderTypeOffersNothing)
{
    // The second name differs from a known type only in its case, so the type is compared exactly.
    for (const char* type : {"Backgrounds", "features"}) {
        SCOPED_TRACE(type);
        CMoveArtFileDialog dialog(APP_THEME_LIGHT, nullptr, wxID_ANY, "Move Art File");
        dialog.SetFolderType(type);
        dialog.SetFolder1Position(0);
        EXPECT_EQ(dialog.GetFirstLabel()->GetLabel(), "");
        EXPECT_EQ(dialog.GetSecondLabel()->GetLabel(), "");
        EXPECT_EQ(dialog.GetFirstList()->GetCount(), 0u);
        // OK is not refused here, unlike for a set without categories, and still ends with
        // wxID_OK. A caller therefore has to check for an empty path and cannot rely on the result
        // alone.
        EXPECT_EQ(PressOk(dialog), wxID_OK);
        EXPECT_EQ(dialog.GetNewPath(), "");
    }
}

TEST_F(MoveArtFileDlgTest, WithoutAFeaturesFolderBothListsStayEmpty)
{
    // The Textures folder remains beside it, so a listing that slipped up to the data folder would
    // show an entry and fail the checks below.
    wxFileName::Rmdir(m_dataFolder + "/Features", wxPATH_RMDIR_RECURSIVE);
    CMoveArtFileDialog dialog(APP_THEME_LIGHT, nullptr, wxID_ANY, "Move Art File");
    dialog.SetFolderType("Features");
    dialog.SetFolder1Position(0);
    EXPECT_EQ(dialog.GetFirstList()->GetCount(), 0u);
    EXPECT_EQ(dialog.GetSecondList()->GetCount(), 0u) << "the data folder's own sub-folders are not offered";
}

} // namespace
