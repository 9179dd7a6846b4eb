// The art manager's add group: new art sets with their categories, categories in existing sets,
// texture folders, free names, and names or folders that cannot be made.
#include <wx/combobox.h>
#include <wx/radiobut.h>
#include "ArtManagerTestSupport.h"

namespace {

// The disk, but no folder can be made.
class NoNewFolders : public CArtFileOperations
{
public:
    // Reports failure without touching the disk; the other operations are inherited and still
    // work. It lets a test reach the failure path with a perfectly valid name.
    bool MakeFolder(const wxString&) override { return false; }
};

// Keeps the order of the drop-down, which the tests rely on both when comparing lists and when
// choosing an entry by its index.
Names ComboEntries(CArtManagerDlg& dialog)
{
    Names entries;
    for (unsigned i = 0; i < dialog.GetSetCombo()->GetCount(); ++i)
        entries.push_back(dialog.GetSetCombo()->GetString(i));
    return entries;
}

// Two adds in a row with untouched fields, then one into an existing set. The tree is checked
// after each step, the disk once the dialog has ended.
TEST_F(ArtManagerTest, ANewArtSetTakesItsCategoryAndASecondAddFillsTheSameSet)
{
    TestArtManager dialog;
    RunModal(&dialog, [&] {
        using D = CArtManagerDlg;
        Press(dialog, D::ID_NEW_FOLDER);
        EXPECT_TRUE(dialog.GetAddGroup()->IsShown());
        EXPECT_EQ(ComboEntries(dialog), (Names {"New Art Set", "Dungeon", "Overland"}));
        EXPECT_EQ(dialog.GetSetCombo()->GetValue(), "");
        EXPECT_EQ(dialog.GetSetCombo()->GetHint(), "New Art Set");
        EXPECT_EQ(dialog.GetFolderNameField()->GetValue(), "");
        EXPECT_EQ(dialog.GetFolderNameField()->GetHint(), "New Category");
        Press(dialog, D::ID_CONFIRM_ADD);
        // A new node goes to the end of its parent, after the folders that were there on opening,
        // and a new set starts ticked. The listing from disk at the end of the test has a
        // different order.
        EXPECT_EQ(Children(dialog, {"Features"}), (Names {"Dungeon", "Overland", "New Art Set"}));
        EXPECT_EQ(dialog.GetTree()->GetCheck(Node(dialog, {"Features", "New Art Set"})), 1);
        EXPECT_EQ(Children(dialog, {"Features", "New Art Set"}), Names {"New Category"});
        // The name now stands twice: at index 0 as the entry for making another set, and at index
        // 2 as the set just made, in its alphabetical place.
        EXPECT_EQ(ComboEntries(dialog), (Names {"New Art Set", "Dungeon", "New Art Set", "Overland"}));
        EXPECT_EQ(dialog.GetSetCombo()->GetValue(), "New Art Set");
        // The combo now names the set just made, so this add goes into it. The default category is
        // taken there and gets the number 1; no second set appears.
        Press(dialog, D::ID_CONFIRM_ADD);
        EXPECT_EQ(Children(dialog, {"Features", "New Art Set"}), (Names {"New Category", "New Category1"}));
        EXPECT_EQ(Children(dialog, {"Features"}), (Names {"Dungeon", "Overland", "New Art Set"}));
        // an existing set with an emptied name field
        dialog.GetSetCombo()->SetSelection(1);
        // Index 1 of the combo is "Dungeon". An emptied name field falls back on the name its hint
        // shows, here "New Category".
        dialog.GetFolderNameField()->Clear();
        Press(dialog, D::ID_CONFIRM_ADD);
        EXPECT_EQ(Children(dialog, {"Features", "Dungeon"}), (Names {"Doors", "Walls", "New Category"}));
        EXPECT_TRUE(dialog.GetAddGroup()->IsShown()) << "the group stays open";
        Press(dialog, D::ID_CLOSE_ADD);
        EXPECT_FALSE(dialog.GetAddGroup()->IsShown());
        Press(dialog, D::ID_CLOSE);
    });
    EXPECT_EQ(Entries("Features"), (Names {"Dungeon", "New Art Set", "Overland"}));
    EXPECT_EQ(Entries("Features/New Art Set"), (Names {"New Category", "New Category1"}));
    EXPECT_EQ(Entries("Features/Dungeon"), (Names {"Doors", "New Category", "Walls"}));
}

// Both "New Art Set" and "New Art Set1" exist before the dialog opens, so an empty set name has to
// pass over them and make "New Art Set2". The typed category goes into that new set, not into one
// of the existing ones.
TEST_F(ArtManagerTest, AnEmptiedSetNameMakesAFreeNewArtSet)
{
    MakeFolder("Features/New Art Set");
    MakeFolder("Features/New Art Set1");
    TestArtManager dialog;
    RunModal(&dialog, [&] {
        Press(dialog, CArtManagerDlg::ID_NEW_FOLDER);
        TypeInto(dialog.GetFolderNameField(), "Bones");
        dialog.GetSetCombo()->SetValue("");
        Pump(20);
        Press(dialog, CArtManagerDlg::ID_CONFIRM_ADD);
        EXPECT_EQ(Children(dialog, {"Features", "New Art Set2"}), Names {"Bones"}) << "the name the hint shows";
        Press(dialog, CArtManagerDlg::ID_CLOSE);
    });
    EXPECT_EQ(Entries("Features/New Art Set2"), Names {"Bones"});
}

// The fields show their default names as hints: a click into one and the typed name is the whole
// name. One "Close" ends the dialog; the group's own button says something else.
TEST_F(ArtManagerTest, TypedNamesReplaceTheDefaultsAndOneCloseIsShown)
{
    TestArtManager dialog;
    RunModal(&dialog, [&] {
        using D = CArtManagerDlg;
        Press(dialog, D::ID_NEW_FOLDER);
        ClickOn(dialog.GetFolderNameField());
        // Simulated keys go to whichever window has the focus, so the typing has to wait until the
        // click has taken effect.
        PumpUntil([&] { return wxWindow::FindFocus() == dialog.GetFolderNameField(); });
        TestInput().Text("Bones");
        Pump(30);
        // into the combo box's text, left of its arrow
        ClickAt(dialog.GetSetCombo(), wxPoint(20, dialog.GetSetCombo()->GetClientSize().y / 2));
        // Waits for the focus to leave the name field; typed too early, "Runes" would land behind
        // "Bones" in the same field.
        PumpUntil([&] { return wxWindow::FindFocus() != dialog.GetFolderNameField(); });
        TestInput().Text("Runes");
        Pump(30);
        EXPECT_EQ(dialog.GetFolderNameField()->GetValue(), "Bones");
        EXPECT_EQ(dialog.GetSetCombo()->GetValue(), "Runes");
        // GetChildren returns direct children only, so the dialog and the add group are searched
        // one after the other. Buttons not visible on screen are left out of the count.
        int closes = 0;
        for (wxWindow* window : {static_cast<wxWindow*>(&dialog), static_cast<wxWindow*>(dialog.GetAddGroup())})
            for (wxWindow* child : window->GetChildren())
                if (auto* button = dynamic_cast<wxButton*>(child); button && button->IsShownOnScreen() &&
                                                                     button->GetLabel() == "Close")
                    ++closes;
        EXPECT_EQ(closes, 1);
        MaybeScreenshot("art-manager-add-group");
        Press(dialog, D::ID_CONFIRM_ADD);
        EXPECT_EQ(Children(dialog, {"Features", "Runes"}), Names {"Bones"});
        Press(dialog, D::ID_CLOSE_ADD);
        Press(dialog, D::ID_CLOSE);
    });
    EXPECT_EQ(Entries("Features/Runes"), Names {"Bones"});
}

// Texture folders belong to no art set, so the set combo is hidden in this mode and its entries
// must stay as they were. Switching back brings the combo and the category hint back.
TEST_F(ArtManagerTest, TextureModeMakesNumberedTextureFolders)
{
    TestArtManager dialog;
    RunModal(&dialog, [&] {
        using D = CArtManagerDlg;
        Press(dialog, D::ID_NEW_FOLDER);
        ClickOn(dialog.FindWindow(D::ID_TEXTURE_RADIO));
        PumpUntil([&] { return dialog.GetAddMode() == D::ADD_TEXTURE; });
        EXPECT_FALSE(dialog.GetSetCombo()->IsShown());
        EXPECT_EQ(dialog.GetFolderNameField()->GetValue(), "");
        EXPECT_EQ(dialog.GetFolderNameField()->GetHint(), "New Texture");
        // Remembered before the adds, to show afterwards that new textures are not offered as art
        // sets.
        const Names combo = ComboEntries(dialog);
        Press(dialog, D::ID_CONFIRM_ADD);
        // Empties the field so that the second add uses the default name again. "New Texture" is
        // taken by then, which gives "New Texture1".
        dialog.GetFolderNameField()->Clear();
        Press(dialog, D::ID_CONFIRM_ADD);
        EXPECT_EQ(Children(dialog, {"Textures"}), (Names {"Stone", "sand", "New Texture", "New Texture1"}));
        EXPECT_EQ(dialog.GetTree()->GetCheck(Node(dialog, {"Textures", "New Texture1"})), 1);
        EXPECT_EQ(ComboEntries(dialog), combo);
        ClickOn(dialog.FindWindow(D::ID_FEATURE_RADIO));
        PumpUntil([&] { return dialog.GetAddMode() == D::ADD_FEATURE; });
        EXPECT_TRUE(dialog.GetSetCombo()->IsShown());
        EXPECT_EQ(dialog.GetFolderNameField()->GetHint(), "New Category");
        Press(dialog, D::ID_CLOSE);
    });
    EXPECT_EQ(Entries("Textures"), (Names {"New Texture", "New Texture1", "Stone", "sand"}));
}

// Covers two ways to fail: names holding a path separator, refused on the real disk, and a valid
// default name on a disk that makes no folder. Either way one message appears and neither the tree
// nor the disk changes.
TEST_F(ArtManagerTest, NamesThatCannotBeMadeLeaveNoNode)
{
    TestArtManager dialog;
    RunModal(&dialog, [&] {
        using D = CArtManagerDlg;
        Press(dialog, D::ID_NEW_FOLDER);
        for (const char* bad : {"../x", "a/b"}) {
            SCOPED_TRACE(bad);
            TypeInto(dialog.GetFolderNameField(), bad);
            // Created anew for each press, so that the count of one message belongs to this name
            // alone.
            ArtDialogs answers;
            Press(dialog, D::ID_CONFIRM_ADD);
            EXPECT_EQ(answers.messages.size(), 1u);
            // The set field is empty, so a good name would have made a new art set as well. The
            // category name has to be refused before that set is made, or an empty set would be
            // left behind.
            EXPECT_EQ(Children(dialog, {"Features"}), (Names {"Dungeon", "Overland"})) << "no set made either";
        }
        // The dialog takes ownership, and from here on its folder making fails. The bad names
        // above have to come first, as they are meant to be refused for their spelling.
        dialog.SetFileOperations(std::make_unique<NoNewFolders>());
        ClickOn(dialog.FindWindow(D::ID_TEXTURE_RADIO));
        PumpUntil([&] { return dialog.GetAddMode() == D::ADD_TEXTURE; });
        {
            ArtDialogs answers;
            Press(dialog, D::ID_CONFIRM_ADD);
            EXPECT_EQ(answers.messages.size(), 1u) << "a folder that could not be made is reported";
        }
        EXPECT_EQ(Children(dialog, {"Textures"}), (Names {"Stone", "sand"}));
        Press(dialog, D::ID_CLOSE);
    });
    // "../x" would climb out of the folder it was typed for, so the data folder and Features are
    // both listed to show that no "x" or "a" turned up there.
    EXPECT_EQ(Entries(""), (Names {"Backgrounds", "Borders", "Features", "Textures", "Themes"}));
    EXPECT_EQ(Entries("Features"), (Names {"Dungeon", "Overland"}));
    EXPECT_EQ(Entries("Textures"), (Names {"Stone", "sand"}));
}

} // namespace
