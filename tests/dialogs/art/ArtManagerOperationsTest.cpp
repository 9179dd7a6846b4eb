// The art manager's operations on disk as a user drives them: renaming folders and files by
// label edits, import, moving files and categories, deleting, with the conflict questions
// answered through the modal-dialog hook.
#include <unistd.h>
#include <algorithm>
#include "ArtManagerTestSupport.h"

namespace {

// Answering Yes to the conflict swaps the whole folder in rather than merging the two. After Alpha
// becomes Gamma, the folder holds a.png and no longer holds g.png. The second half covers a rename
// to a free name, which must also put the node back into sorted order.
TEST_F(ArtManagerTest, AFolderRenamedOntoASiblingReplacesItAndTheSiblingsAreSorted)
{
    WriteText("Features/Dungeon/Alpha/a.png", "alpha");
    WriteText("Features/Dungeon/Gamma/g.png", "gamma");
    TestArtManager dialog;
    // The lambda is the user's script for the open dialog and ends by pressing ID_CLOSE. Checks
    // inside it look at the tree, the list and the questions asked. Those after RunModal look at
    // the disk and at what the dialog reports once closed.
    RunModal(&dialog, [&] {
        dialog.GetTree()->ExpandAll();
        {
            ArtDialogs answers;
            answers.conflictAnswer = wxID_YES;
            TypeTreeLabel(dialog, {"Features", "Dungeon", "Alpha"}, "Gamma");
            EXPECT_EQ(answers.conflicts, Names {"Gamma"});
        }
        // Alpha's node has to go and a single Gamma remain; leaving both nodes would list one
        // folder twice.
        EXPECT_EQ(Children(dialog, {"Features", "Dungeon"}), (Names {"Doors", "Gamma", "Walls"}));
        EXPECT_EQ(ReadText("Features/Dungeon/Gamma/a.png"), "alpha");
        EXPECT_FALSE(Exists("Features/Dungeon/Gamma/g.png"));
        // Entries lists the folder as it is on disk, so a copy of the old Gamma parked under a
        // temporary name would show up here as a fourth entry.
        EXPECT_EQ(Entries("Features/Dungeon"), (Names {"Doors", "Gamma", "Walls"})) << "nothing left aside";
        {
            ArtDialogs answers;
            // Bats is a free name, so no question comes up. It sorts ahead of Doors, so the node
            // has to travel from the last place to the first.
            TypeTreeLabel(dialog, {"Features", "Dungeon", "Walls"}, "Bats");
            EXPECT_TRUE(answers.conflicts.empty() && answers.messages.empty());
        }
        EXPECT_EQ(Children(dialog, {"Features", "Dungeon"}), (Names {"Bats", "Doors", "Gamma"}));
        EXPECT_TRUE(Exists("Features/Dungeon/Bats"));
        // an art set keeps its box and state under its new name
        dialog.GetTree()->SetCheck(Node(dialog, {"Features", "Overland"}), TREE_STATE_UNCHECKED);
        // The set is unticked before the rename, so the excluded folders read after closing show
        // whether that state followed the new name.
        TypeTreeLabel(dialog, {"Features", "Overland"}, "Hills");
        // Hills still sorts after Dungeon, so the renamed set remains the last one and back()
        // finds it. A new name sorting before Dungeon would need a different lookup.
        EXPECT_EQ(dialog.GetFeatureSets().back().name, "Hills") << "the set list follows the tree";
        Press(dialog, CArtManagerDlg::ID_CLOSE);
    });
    // Exactly one path is expected, so an entry left under the old name Features/Overland would
    // fail this as surely as a missing Hills.
    EXPECT_EQ(dialog.GetExcludedFolders(), std::vector<wxString> {Path("Features/Hills")});
}

// The user has agreed to replace Gamma, but the rename then fails. Both folders must come through
// with their contents, and the tree must show what is on disk.
TEST_F(ArtManagerTest, AReplacingRenameThatFailsKeepsTheFolderItWouldReplace)
{
    WriteText("Features/Dungeon/Alpha/a.png", "alpha");
    WriteText("Features/Dungeon/Gamma/g.png", "gamma");
    TestArtManager dialog;
    // The failure is aimed at Alpha, the folder being renamed, and not at Gamma, the one to be
    // replaced. The dialog takes ownership of the operations object, which is set before the modal
    // run so that it is in place for the rename.
    dialog.SetFileOperations(std::make_unique<FailingRename>(Path("Features/Dungeon/Alpha")));
    RunModal(&dialog, [&] {
        dialog.GetTree()->ExpandAll();
        ArtDialogs answers;
        answers.conflictAnswer = wxID_YES;
        TypeTreeLabel(dialog, {"Features", "Dungeon", "Alpha"}, "Gamma");
        EXPECT_EQ(answers.conflicts, Names {"Gamma"});
        // The typed label must not stick: the node reads Alpha again and Gamma is still listed
        // beside it.
        EXPECT_EQ(Children(dialog, {"Features", "Dungeon"}), (Names {"Alpha", "Doors", "Gamma", "Walls"}));
        Press(dialog, CArtManagerDlg::ID_CLOSE);
    });
    EXPECT_EQ(ReadText("Features/Dungeon/Gamma/g.png"), "gamma");
    EXPECT_EQ(ReadText("Features/Dungeon/Alpha/a.png"), "alpha");
    // Beyond the two contents, the full listing shows that Gamma is back under its own name and
    // that nothing temporary is left over.
    EXPECT_EQ(Entries("Features/Dungeon"), (Names {"Alpha", "Doors", "Gamma", "Walls"}));
}

TEST_F(ArtManagerTest, NamesThatWouldLeaveTheFolderAreRefused)
{
    WriteImage("Features/Dungeon/Doors/tree.png");
    TestArtManager dialog;
    RunModal(&dialog, [&] {
        dialog.GetTree()->ExpandAll();
        // names that leave the folder, one longer than a file system takes, one whose direction
        // override shows a false extension
        const Names refused = {"../x", "a/b", wxString(300, 'a'), wxString::FromUTF8("tree\xE2\x80\xAEgnp.exe")};
        // Each name gets its own ArtDialogs, so the count of one message applies to that name
        // alone and not to the run so far.
        for (const wxString& bad : refused) {
            // One of the names is 300 characters long; cutting it to 20 keeps the failure trace
            // readable.
            SCOPED_TRACE(bad.Left(20));
            ArtDialogs answers;
            TypeTreeLabel(dialog, {"Features", "Dungeon", "Walls"}, bad);
            // This has to be an ASSERT, because messages[0] is read below and would be out of
            // range if nothing had been shown.
            ASSERT_EQ(answers.messages.size(), 1u);
            wxString reason;
            // The expected text comes from the validator itself. The dialog must pass on that
            // exact reason, and rewording the message does not break the test.
            IsValidUserFileName(bad, &reason);
            EXPECT_EQ(answers.messages[0], reason);
            EXPECT_TRUE(Node(dialog, {"Features", "Dungeon", "Walls"}).IsOk());
        }
        ClickNode(dialog, {"Features", "Dungeon", "Doors"});
        for (const wxString& bad : refused) {
            SCOPED_TRACE(bad.Left(20));
            // The hook would say Yes to the rename question, so a bad name that got as far as the
            // question would not be stopped by the answer.
            ArtDialogs answers([](const wxString&) { return int(wxID_YES); });
            TypeFileLabel(dialog, 0, bad);
            ASSERT_EQ(answers.messages.size(), 1u) << "refused before the rename question";
            EXPECT_NE(answers.messages[0], "Are you sure you want to rename this item?");
            EXPECT_EQ(Rows(dialog), Names {"tree.png"});
        }
        Press(dialog, CArtManagerDlg::ID_CLOSE);
    });
    // Typed for Features/Dungeon/Walls, "../x" would resolve to Features/x, which would appear in
    // this listing.
    EXPECT_EQ(Entries("Features"), (Names {"Dungeon", "Overland"}));
    EXPECT_EQ(Entries("Features/Dungeon"), (Names {"Doors", "Walls"}));
    // Typed for a file in Features/Dungeon/Doors, the same "../x" would resolve to
    // Features/Dungeon/x, one level deeper than in the folder case.
    EXPECT_FALSE(Exists("Features/Dungeon/x")) << "nothing lands beside the category";
    EXPECT_EQ(Entries("Features/Dungeon/Doors"), Names {"tree.png"});
}

// A name typed without an extension gets the old one back: "tree" becomes tree.png, which is no
// change, and "oak" becomes oak.png. A name typed with the extension, like "elm.png" further down,
// does not get it twice.
TEST_F(ArtManagerTest, ARenamedFileKeepsItsExtension)
{
    WriteImage("Features/Dungeon/Doors/tree.png");
    TestArtManager dialog;
    RunModal(&dialog, [&] {
        ClickNode(dialog, {"Features", "Dungeon", "Doors"});
        {
            ArtDialogs answers([](const wxString&) { return int(wxID_YES); });
            TypeFileLabel(dialog, 0, "tree");
            EXPECT_TRUE(answers.messages.empty()) << "the same name: nothing asked";
        }
        EXPECT_EQ(Rows(dialog), Names {"tree.png"});
        {
            ArtDialogs answers([](const wxString&) { return int(wxID_YES); });
            TypeFileLabel(dialog, 0, "oak");
            EXPECT_EQ(answers.messages, Names {"Are you sure you want to rename this item?"});
        }
        EXPECT_EQ(Rows(dialog), Names {"oak.png"});
        EXPECT_EQ(Entries("Features/Dungeon/Doors"), Names {"oak.png"});
        // onto a taken name: the conflict question, Yes replaces and the list is read again
        WriteText("Features/Dungeon/Doors/elm.png", "elm");
        // elm.png was written behind the dialog's back. Selecting another category and coming back
        // makes the list read the folder again, so that the new file gets a row.
        ClickNode(dialog, {"Features", "Dungeon", "Walls"});
        ClickNode(dialog, {"Features", "Dungeon", "Doors"});
        ASSERT_EQ(Rows(dialog), (Names {"elm.png", "oak.png"}));
        {
            ArtDialogs answers([](const wxString&) { return int(wxID_YES); });
            // Two different questions come up here. The callback says Yes to the rename
            // confirmation, while conflictAnswer settles the question about the taken name.
            answers.conflictAnswer = wxID_YES;
            // Row 1 is oak.png, since elm.png sorts first.
            TypeFileLabel(dialog, 1, "elm.png");
            EXPECT_EQ(answers.conflicts, Names {"elm.png"});
            // The row count may not have dropped yet when the label edit returns, so events are
            // pumped until the two rows have become one. The check below would otherwise depend on
            // timing.
            PumpUntil([&] { return dialog.GetFileList()->GetItemCount() == 1; });
        }
        EXPECT_EQ(Rows(dialog), Names {"elm.png"});
        // The old elm.png held the text "elm" and oak.png holds image data, so any other content
        // means the renamed file took its place.
        EXPECT_NE(ReadText("Features/Dungeon/Doors/elm.png"), "elm");
        Press(dialog, CArtManagerDlg::ID_CLOSE);
    });
}

// With the box ticked, a single No covers the later conflicts too: a.png is asked about, c.png is
// skipped silently, and b.png is copied because its name is free.
TEST_F(ArtManagerTest, ImportWithNoForAllCopiesFreeNamesAndReportsTakenOnes)
{
    // the old pictures red 10, the imported ones red 100 and up
    WriteImage("Features/Dungeon/Doors/a.png", 10);
    WriteImage("Features/Dungeon/Doors/c.png", 12);
    WriteImage("Outside/a.png", 100);
    WriteImage("Outside/b.png", 101);
    WriteImage("Outside/c.png", 102);
    TestArtManager dialog;
    // The missing gone.png stands before c.png on purpose. Its copy error must neither end the
    // import nor make it forget the No given for a.png.
    dialog.importChoice = {Path("Outside/a.png"), Path("Outside/b.png"), Path("Outside/gone.png"),
                           Path("Outside/c.png")};
    RunModal(&dialog, [&] {
        ClickNode(dialog, {"Features", "Dungeon", "Doors"});
        ArtDialogs answers;
        answers.tickBox = true;
        answers.conflictAnswer = wxID_NO;
        Press(dialog, CArtManagerDlg::ID_IMPORT);
        EXPECT_EQ(answers.conflicts, Names {"a.png"});
        EXPECT_EQ(answers.messages, Names {"Can not copy file."});
        EXPECT_EQ(answers.captions, Names {"Message"});
        EXPECT_EQ(Rows(dialog), (Names {"a.png", "b.png", "c.png"}));
        Press(dialog, CArtManagerDlg::ID_CLOSE);
    });
    // The red values tell whose picture each file is: a.png stays 10 and not 100, b.png arrives as
    // 101, and c.png stays 12 and not 102.
    EXPECT_EQ(RedOf("Features/Dungeon/Doors/a.png"), 10);
    EXPECT_EQ(RedOf("Features/Dungeon/Doors/b.png"), 101);
    EXPECT_EQ(RedOf("Features/Dungeon/Doors/c.png"), 12);
}

// Source and target are the same path here. Replacing by deleting the target first would destroy
// the only copy, so the picture must survive even though the user answers Yes.
TEST_F(ArtManagerTest, ImportingAFileFromItsOwnFolderLeavesItIntact)
{
    WriteImage("Backgrounds/sky.png", 77);
    TestArtManager dialog;
    dialog.importChoice = {Path("Backgrounds/sky.png")};
    RunModal(&dialog, [&] {
        ClickNode(dialog, {"Backgrounds"});
        ArtDialogs answers;
        answers.conflictAnswer = wxID_YES;
        Press(dialog, CArtManagerDlg::ID_IMPORT);
        EXPECT_EQ(answers.conflicts, Names {"sky.png"});
        EXPECT_TRUE(answers.messages.empty());
        Press(dialog, CArtManagerDlg::ID_CLOSE);
    });
    EXPECT_EQ(RedOf("Backgrounds/sky.png"), 77);
}

// Files that read as no picture (cut short, text under a picture's name, empty, a drawing cut off)
// are each refused with a message naming them, before any name conflict is put; the rest is
// imported.
TEST_F(ArtManagerTest, ImportRefusesFilesThatAreNoPictureAndCopiesTheRest)
{
    // A good cut.png already sits in the target under the name of a bad import. If names were
    // compared before contents, this pair would raise a conflict question.
    WriteImage("Features/Dungeon/Doors/cut.png", 10);
    WriteImage("Outside/good.png", 200);
    WriteCutImage("Outside/cut.png");
    WriteText("Outside/notes.png", "These are my notes, not a picture.");
    WriteText("Outside/empty.jpg", "");
    const wxString drawing = "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'><rect width='10' "
                             "height='10' fill='red'/></svg>";
    WriteText("Outside/drawing.svg", drawing);
    // The first 60 characters end inside the height attribute of the opening svg tag, so the text
    // is not even a complete element.
    WriteText("Outside/broken.svg", drawing.Left(60));
    // The names keep the order of importChoice with the two good files left out, so entry i here
    // belongs to message i below.
    const Names refused = {"cut.png", "notes.png", "empty.jpg", "broken.svg"};
    TestArtManager dialog;
    dialog.importChoice = {Path("Outside/good.png"), Path("Outside/cut.png"), Path("Outside/notes.png"),
                           Path("Outside/empty.jpg"), Path("Outside/drawing.svg"), Path("Outside/broken.svg")};
    RunModal(&dialog, [&] {
        ClickNode(dialog, {"Features", "Dungeon", "Doors"});
        ArtDialogs answers;
        answers.conflictAnswer = wxID_YES;
        Press(dialog, CArtManagerDlg::ID_IMPORT);
        EXPECT_TRUE(answers.conflicts.empty()) << "a refused file puts no name conflict";
        EXPECT_EQ(answers.messages.size(), refused.size());
        // The count check above is an EXPECT and does not stop the test, so the loop runs to the
        // shorter of the two lists to stay in range.
        for (size_t i = 0; i < std::min(refused.size(), answers.messages.size()); ++i) {
            SCOPED_TRACE(refused[i]);
            EXPECT_TRUE(answers.messages[i].Contains(Path("Outside/" + refused[i])));
            EXPECT_TRUE(answers.messages[i].Contains("cannot be used as a picture")) << answers.messages[i];
            EXPECT_TRUE(answers.messages[i].Contains("not imported")) << answers.messages[i];
            EXPECT_EQ(answers.captions[i], "Veltrana");
        }
        EXPECT_EQ(Rows(dialog), (Names {"cut.png", "drawing.svg", "good.png"}));
        Press(dialog, CArtManagerDlg::ID_CLOSE);
    });
    EXPECT_EQ(Entries("Features/Dungeon/Doors"), (Names {"cut.png", "drawing.svg", "good.png"}));
    EXPECT_EQ(RedOf("Features/Dungeon/Doors/cut.png"), 10) << "the picture of that name stays";
    EXPECT_EQ(RedOf("Features/Dungeon/Doors/good.png"), 200);
    // The drawing must arrive unchanged character for character, so it is copied and not redrawn
    // or converted.
    EXPECT_EQ(ReadText("Features/Dungeon/Doors/drawing.svg"), drawing);
}

// One Yes with the box ticked covers both clashes, a.png and c.png, while b.png has no namesake
// and simply moves. The files are plain text under picture names: moving, unlike importing, does
// not turn them away.
TEST_F(ArtManagerTest, FilesMovedWithYesForAllReplaceTheirNamesakes)
{
    WriteText("Features/Dungeon/Doors/a.png", "dungeon a");
    WriteText("Features/Dungeon/Doors/b.png", "dungeon b");
    WriteText("Features/Dungeon/Doors/c.png", "dungeon c");
    WriteText("Features/Overland/Trees/a.png", "overland a");
    WriteText("Features/Overland/Trees/c.png", "overland c");
    TestArtManager dialog;
    RunModal(&dialog, [&] {
        ClickNode(dialog, {"Features", "Dungeon", "Doors"});
        ClickRow(dialog, 0);
        // The focus goes to the tree before Ctrl+A, so the shortcut has to select the file rows
        // even when the list does not have the focus.
        dialog.GetTree()->SetFocus();
        wxUIActionSimulator& sim = TestInput();
        sim.Char('a', wxMOD_CONTROL);
        // The simulated key press takes effect through the event loop, so the move must wait until
        // all three rows are selected.
        PumpUntil([&] { return dialog.GetFileList()->GetSelectedItemCount() == 3; });
        ArtDialogs answers;
        answers.moveTo = {"Overland", "Trees"};
        answers.tickBox = true;
        answers.conflictAnswer = wxID_YES;
        Press(dialog, CArtManagerDlg::ID_MOVE_FILE);
        EXPECT_EQ(answers.moveType, "Sets");
        EXPECT_EQ(answers.conflicts, Names {"a.png"}) << "asked once, then Yes for all";
        EXPECT_TRUE(answers.messages.empty());
        EXPECT_TRUE(Rows(dialog).empty());
        Press(dialog, CArtManagerDlg::ID_CLOSE);
    });
    EXPECT_EQ(ReadText("Features/Overland/Trees/a.png"), "dungeon a");
    EXPECT_EQ(ReadText("Features/Overland/Trees/b.png"), "dungeon b");
    EXPECT_EQ(ReadText("Features/Overland/Trees/c.png"), "dungeon c");
}

// An art set without categories has no folder the list shows: files moved into its own folder
// would vanish from view. The move dialog refuses it, and the files stay listed where they were.
TEST_F(ArtManagerTest, FilesCannotBeMovedIntoASetWithoutCategories)
{
    MakeFolder("Features/Empty");
    WriteImage("Features/Dungeon/Doors/a.png");
    TestArtManager dialog;
    RunModal(&dialog, [&] {
        ClickNode(dialog, {"Features", "Dungeon", "Doors"});
        ClickRow(dialog, 0);
        {
            ArtDialogs answers;
            // Empty has no category, so the second name matches nothing. The point is the state of
            // the OK button, which must be off.
            answers.moveTo = {"Empty", "none"};
            Press(dialog, CArtManagerDlg::ID_MOVE_FILE);
            EXPECT_FALSE(answers.moveOkEnabled) << "no category to move into";
        }
        EXPECT_EQ(Rows(dialog), Names {"a.png"});
        Press(dialog, CArtManagerDlg::ID_CLOSE);
    });
    EXPECT_EQ(Entries("Features/Dungeon/Doors"), Names {"a.png"});
    EXPECT_TRUE(Entries("Features/Empty").empty());
}

// Each file is its own namesake in the target, so each raises a conflict. Yes must not delete the
// file in order to make room for itself.
TEST_F(ArtManagerTest, FilesMovedIntoTheirOwnFolderStayWhereTheyAre)
{
    WriteText("Textures/Stone/a.png", "a");
    WriteText("Textures/Stone/b.png", "b");
    TestArtManager dialog;
    RunModal(&dialog, [&] {
        ClickNode(dialog, {"Textures", "Stone"});
        ClickRow(dialog, 0);
        // The third argument adds row 1 to the selection instead of replacing row 0, as the two
        // conflicts below show.
        ClickRow(dialog, 1, true);
        ArtDialogs answers;
        answers.moveTo = {"Stone"};
        answers.conflictAnswer = wxID_YES;
        Press(dialog, CArtManagerDlg::ID_MOVE_FILE);
        // For textures the move dialog offers plain folders, so the target is one name. For
        // features it offers "Sets", and the target is a set and a category.
        EXPECT_EQ(answers.moveType, "Folders");
        EXPECT_EQ(answers.conflicts, (Names {"a.png", "b.png"})) << "asked for each while the box is unticked";
        EXPECT_TRUE(answers.messages.empty());
        EXPECT_EQ(Rows(dialog), (Names {"a.png", "b.png"}));
        Press(dialog, CArtManagerDlg::ID_CLOSE);
    });
    EXPECT_EQ(ReadText("Textures/Stone/a.png"), "a");
    EXPECT_EQ(ReadText("Textures/Stone/b.png"), "b");
}

// A moved category replaces its namesake as a whole: Overland/Doors ends up with door.png only,
// and gate.png is gone.
TEST_F(ArtManagerTest, ACategoryMovedOntoANamesakeReplacesIt)
{
    WriteText("Features/Dungeon/Doors/door.png", "dungeon door");
    WriteText("Features/Overland/Doors/gate.png", "overland gate");
    TestArtManager dialog;
    RunModal(&dialog, [&] {
        ClickNode(dialog, {"Features", "Dungeon", "Doors"});
        {
            // to its own set: nothing happens
            ArtDialogs answers;
            // Doors is already in Dungeon, yet no conflict with itself is raised, unlike files
            // moved into their own folder, which are asked about.
            answers.moveTo = {"Dungeon"};
            Press(dialog, CArtManagerDlg::ID_MOVE_FOLDER);
            EXPECT_TRUE(answers.conflicts.empty());
            EXPECT_EQ(Children(dialog, {"Features", "Dungeon"}), (Names {"Doors", "Walls"}));
        }
        {
            ArtDialogs answers;
            answers.moveTo = {"Overland"};
            answers.conflictAnswer = wxID_YES;
            Press(dialog, CArtManagerDlg::ID_MOVE_FOLDER);
            EXPECT_EQ(answers.conflicts, Names {"Doors"});
            EXPECT_TRUE(answers.messages.empty());
        }
        EXPECT_EQ(Children(dialog, {"Features", "Dungeon"}), Names {"Walls"});
        EXPECT_EQ(Children(dialog, {"Features", "Overland"}), (Names {"Doors", "Trees"}));
        Press(dialog, CArtManagerDlg::ID_CLOSE);
    });
    EXPECT_EQ(ReadText("Features/Overland/Doors/door.png"), "dungeon door");
    EXPECT_FALSE(Exists("Features/Overland/Doors/gate.png"));
    EXPECT_EQ(Entries("Features/Dungeon"), Names {"Walls"});
    EXPECT_EQ(Entries("Features/Overland"), (Names {"Doors", "Trees"}));
}

TEST_F(ArtManagerTest, DeletingFoldersAndFiles)
{
    WriteImage("Features/Dungeon/Doors/a.png");
    WriteImage("Features/Dungeon/Doors/b.png");
    WriteImage("Features/Dungeon/Doors/c.png");
    TestArtManager dialog;
    RunModal(&dialog, [&] {
        using D = CArtManagerDlg;
        ClickNode(dialog, {"Features"});
        {
            ArtDialogs answers;
            // The event goes straight to the handler instead of through Press, so the refusal to
            // delete a top-level folder is checked whatever state the button is in.
            wxCommandEvent press(wxEVT_BUTTON, D::ID_DELETE_FOLDER);
            dialog.GetEventHandler()->ProcessEvent(press);
            EXPECT_EQ(answers.messages, Names {"Can not delete folder."});
        }
        ClickNode(dialog, {"Features", "Dungeon", "Doors"});
        ClickRow(dialog, 0);
        // Rows 0 and 2 are selected with a gap between them, so deleting a whole range instead of
        // the selected rows would also take b.png.
        ClickRow(dialog, 2, true);
        {
            ArtDialogs answers([](const wxString&) { return int(wxID_YES); });
            Press(dialog, D::ID_DELETE_FILE);
            EXPECT_EQ(answers.messages, Names {"Are you sure you want to delete this file(s)?"});
        }
        EXPECT_EQ(Rows(dialog), Names {"b.png"});
        ClickNode(dialog, {"Features", "Overland"});
        {
            // No must leave the set on disk; the same press with Yes below then removes it with
            // its Trees category.
            ArtDialogs answers([](const wxString&) { return int(wxID_NO); });
            Press(dialog, D::ID_DELETE_FOLDER);
            EXPECT_EQ(answers.messages.size(), 1u);
        }
        EXPECT_TRUE(Exists("Features/Overland/Trees"));
        {
            ArtDialogs answers([](const wxString&) { return int(wxID_YES); });
            Press(dialog, D::ID_DELETE_FOLDER);
        }
        EXPECT_EQ(Children(dialog, {"Features"}), Names {"Dungeon"});
        // the deleted category's files leave the list, and its buttons go off
        ClickNode(dialog, {"Features", "Dungeon", "Doors"});
        ClickRow(dialog, 0);
        // The button has to be on first, otherwise finding it off after the folder is deleted
        // would prove nothing.
        ASSERT_TRUE(Enabled(dialog, D::ID_DELETE_FILE));
        {
            ArtDialogs answers([](const wxString&) { return int(wxID_YES); });
            Press(dialog, D::ID_DELETE_FOLDER);
        }
        EXPECT_TRUE(Rows(dialog).empty());
        EXPECT_FALSE(Enabled(dialog, D::ID_DELETE_FILE));
        Press(dialog, D::ID_CLOSE);
    });
    EXPECT_EQ(Entries("Features"), Names {"Dungeon"});
    EXPECT_EQ(Entries("Features/Dungeon"), Names {"Walls"});
}

// A category that is a link to a folder outside the data folder is listed, but nothing the art
// manager writes, renames or deletes passes through it: deleting the category removes the link.
TEST_F(ArtManagerTest, ALinkOutOfTheArtFoldersIsNeverFollowed)
{
    // The folder is a sibling of the data folder, not inside it, and its name begins with the data
    // folder's full path. Comparing paths as bare text prefixes would therefore take it for an
    // inner folder.
    const wxString outside = m_dataFolder + "-outside";
    ASSERT_TRUE(wxFileName::Mkdir(outside, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    // The destructor removes the outside folder on every way out of the test, including the early
    // return of a failed ASSERT further down.
    struct Cleanup {
        wxString folder;
        ~Cleanup() { wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE); }
    } cleanup{outside};
    wxImage image(8, 6);
    image.SetRGB(wxRect(0, 0, 8, 6), 20, 200, 40);
    ASSERT_TRUE(image.SaveFile(outside + "/keep.png", wxBITMAP_TYPE_PNG));
    // The link is made before the dialog opens, so the category is already there when the folders
    // are read.
    ASSERT_EQ(::symlink(outside.fn_str(), Path("Features/Dungeon/Linked").fn_str()), 0);
    WriteImage("Features/Dungeon/Doors/door.png");

    TestArtManager dialog;
    RunModal(&dialog, [&] {
        using D = CArtManagerDlg;
        ClickNode(dialog, {"Features", "Dungeon", "Linked"});
        ASSERT_EQ(Rows(dialog), Names {"keep.png"});
        const Names outsideMessage = {
            "This folder lies outside the art folders, reached through a link: nothing in it is changed here."};
        ClickRow(dialog, 0);
        {
            ArtDialogs answers([](const wxString&) { return int(wxID_YES); });
            Press(dialog, D::ID_DELETE_FILE);
            // The whole list of messages is compared, so the refusal must come alone, with no
            // confirmation question before it.
            EXPECT_EQ(answers.messages, outsideMessage);
        }
        EXPECT_EQ(Rows(dialog), Names {"keep.png"});
        {
            ArtDialogs answers([](const wxString&) { return int(wxID_YES); });
            TypeFileLabel(dialog, 0, "renamed");
            EXPECT_EQ(answers.messages, outsideMessage);
        }
        EXPECT_EQ(Rows(dialog), Names {"keep.png"});
        {
            ArtDialogs answers;
            // door.png is a real picture from inside the art folders, so the refusal can only
            // concern where it would be written.
            dialog.importChoice = {Path("Features/Dungeon/Doors/door.png")};
            Press(dialog, D::ID_IMPORT);
            EXPECT_EQ(answers.messages, outsideMessage);
        }
        // a file moved in from the art folders stays where it is
        ClickNode(dialog, {"Features", "Dungeon", "Doors"});
        ClickRow(dialog, 0);
        {
            ArtDialogs answers;
            // This time the source is an ordinary category and only the target leads through the
            // link. The refusal must come before any conflict question.
            answers.moveTo = {"Dungeon", "Linked"};
            Press(dialog, D::ID_MOVE_FILE);
            EXPECT_EQ(answers.messages, outsideMessage);
            EXPECT_TRUE(answers.conflicts.empty());
        }
        EXPECT_EQ(Rows(dialog), Names {"door.png"});
        // the category itself goes as the link
        ClickNode(dialog, {"Features", "Dungeon", "Linked"});
        {
            ArtDialogs answers([](const wxString&) { return int(wxID_YES); });
            // Deleting the category is the one change allowed here, as it takes away the link
            // itself and touches nothing behind it.
            Press(dialog, D::ID_DELETE_FOLDER);
        }
        EXPECT_EQ(Children(dialog, {"Features", "Dungeon"}), (Names {"Doors", "Walls"}));
        Press(dialog, D::ID_CLOSE);
    });
    // A recursive delete that followed the link would have emptied the outside folder, so keep.png
    // still being there shows that only the link went.
    EXPECT_TRUE(wxFileExists(outside + "/keep.png"));
    // Both files and folders are listed, so a stray subfolder would be noticed as well as a stray
    // file.
    EXPECT_EQ(ListArtFolder(outside, wxDIR_FILES | wxDIR_DIRS), Names {"keep.png"}) << "nothing written outside";
    EXPECT_EQ(Entries("Features/Dungeon"), (Names {"Doors", "Walls"}));
    EXPECT_EQ(Entries("Features/Dungeon/Doors"), Names {"door.png"});
}

TEST_F(ArtManagerTest, ContextMenuCommandsActOnTheRowsOrTheNode)
{
    WriteImage("Backgrounds/sky.png");
    WriteImage("Features/Dungeon/Doors/a.png");
    TestArtManager dialog;
    RunModal(&dialog, [&] {
        wxListCtrl* list = dialog.GetFileList();
        wxRect rect;
        // Move on a background file does nothing
        ClickNode(dialog, {"Backgrounds"});
        ClickRow(dialog, 0);
        {
            ArtDialogs answers;
            // runEntry chooses the entry that the next context menu will run, so it must be set
            // before ContextMenuAt.
            dialog.runEntry = CArtManagerDlg::ID_POPUP_MOVE;
            ASSERT_TRUE(list->GetItemRect(0, rect, wxLIST_RECT_ICON));
            // The menu is opened at the middle of the icon, so that it belongs to row 0 and not to
            // empty space in the list.
            ContextMenuAt(dialog, list, rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2));
            EXPECT_TRUE(answers.moveType.empty()) << "no move dialog";
        }
        EXPECT_TRUE(Exists("Backgrounds/sky.png"));
        // Delete over a category deletes it
        ClickNode(dialog, {"Features", "Dungeon", "Doors"});
        {
            ArtDialogs answers([](const wxString&) { return int(wxID_YES); });
            dialog.runEntry = CArtManagerDlg::ID_POPUP_DELETE;
            // The same menu over a tree node acts on the folder: one question is asked, and the
            // whole category goes.
            ContextMenuAt(dialog, dialog.GetTree(), NodeCentre(dialog, {"Features", "Dungeon", "Doors"}));
            EXPECT_EQ(answers.messages.size(), 1u);
        }
        EXPECT_EQ(Children(dialog, {"Features", "Dungeon"}), Names {"Walls"});
        // The chosen entry is cleared so that it does not carry over into the closing of the
        // dialog.
        dialog.runEntry = 0;
        Press(dialog, CArtManagerDlg::ID_CLOSE);
    });
    EXPECT_FALSE(Exists("Features/Dungeon/Doors"));
}

} // namespace
