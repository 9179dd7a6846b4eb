// The art manager's tree, file list, button states, context menu and label edit rules, and the
// exclusions it hands back however it ends.
#include <set>
#include <wx/combobox.h>
#include "ArtManagerTestSupport.h"
#include "WindowManager.h"
#include "archive/settings/AppTheme.h"
#include "dialogs/common/ScreenFit.h"

namespace {

// The same exclusions go in for three ways of closing. The result code differs, wxID_OK for the
// button and wxID_CANCEL for the close box and Escape, but the list handed back must be the same.
TEST_F(ArtManagerTest, ExcludedFoldersOpenUntickedAndCloseHandsBackTheMatchingOnes)
{
    const wxString dungeon = Path("Features/Dungeon");
    const wxString sand = Path("Textures/sand");
    // Of the four paths two come back. "overland" differs from the real folder in case and "Gone"
    // does not exist, so neither matches a node. The order handed in is not kept either: sand
    // comes first here and last in the result.
    const std::vector<wxString> incoming = {sand, Path("Features/overland"), dungeon, Path("Features/Gone")};
    enum Ending { CLOSE_BUTTON, CLOSE_BOX, ESCAPE };
    for (Ending ending : {CLOSE_BUTTON, CLOSE_BOX, ESCAPE}) {
        SCOPED_TRACE(ending == CLOSE_BOX ? "close box" : ending == ESCAPE ? "Escape" : "Close");
        TestArtManager dialog;
        dialog.SetExcludedFolders(incoming);
        const int result = RunModal(&dialog, [&] {
            wxTreeCheckCtrl* tree = dialog.GetTree();
            EXPECT_EQ(Children(dialog, {}), (Names {"Features", "Textures", "Borders", "Backgrounds"}));
            EXPECT_EQ(Children(dialog, {"Features"}), (Names {"Dungeon", "Overland"}));
            EXPECT_EQ(Children(dialog, {"Features", "Dungeon"}), (Names {"Doors", "Walls"}));
            EXPECT_EQ(Children(dialog, {"Textures"}), (Names {"Stone", "sand"}));
            EXPECT_EQ(Children(dialog, {"Borders"}), (Names {"Frames", "Corners"}));
            // GetCheck gives 0 for an unticked box, 1 for a ticked one and -1 for a node without a
            // box. Art sets and textures have boxes; top-level folders, categories and border
            // folders have none.
            EXPECT_EQ(tree->GetCheck(Node(dialog, {"Features", "Dungeon"})), 0);
            EXPECT_EQ(tree->GetCheck(Node(dialog, {"Features", "Overland"})), 1) << "a path differing in case";
            EXPECT_EQ(tree->GetCheck(Node(dialog, {"Textures", "Stone"})), 1);
            EXPECT_EQ(tree->GetCheck(Node(dialog, {"Textures", "sand"})), 0);
            for (const Names& plain : {Names {"Features"}, Names {"Features", "Dungeon", "Doors"},
                                       Names {"Borders", "Frames"}, Names {"Backgrounds"}})
                EXPECT_EQ(tree->GetCheck(Node(dialog, plain)), -1) << plain.back();
            // The list is gathered when the dialog ends, so while it is open the getter does not
            // echo the incoming paths.
            EXPECT_TRUE(dialog.GetExcludedFolders().empty());
            if (ending == CLOSE_BOX) {
                dialog.Close();
            } else if (ending == ESCAPE) {
                tree->SetFocus();
                // The key goes to the focused window, so Escape must not be sent before the tree
                // has the focus.
                PumpUntil([&] { return wxWindow::FindFocus() == tree; });
                TestInput().Char(WXK_ESCAPE);
                PumpUntil([&] { return !dialog.IsModal(); });
                // Without this the modal loop would keep running and the test would hang. The
                // value -1 is neither of the expected results, so the check after the loop still
                // fails as it should.
                if (dialog.IsModal())
                    dialog.EndModal(-1);   // Escape left the dialog open
            } else {
                Press(dialog, CArtManagerDlg::ID_CLOSE);
            }
        });
        EXPECT_EQ(result, ending == CLOSE_BUTTON ? wxID_OK : wxID_CANCEL);
        EXPECT_EQ(dialog.GetExcludedFolders(), (std::vector<wxString> {dungeon, sand})) << "art sets first";
    }
}

// The dialog is built at the size it opens with, its New Folder group hidden: the screen fitting,
// which measures it before it shows, took the size with the group and, on a 720-pixel-high screen,
// moved the controls into a scrolled window of that height with no control focused (Escape did
// nothing until a click) and a blank band where the group had been.
TEST_F(ArtManagerTest, TheDialogIsBuiltAtTheSizeItOpensWith)
{
    // The size is taken straight after construction, before anything is shown, and compared with
    // the size on screen. Reading it later would miss a group that was hidden too late.
    TestArtManager dialog;
    const wxSize built = dialog.GetSize();
    wxSize shown;
    RunModal(&dialog, [&] {
        // The second size counts only once the window is on screen and the short pump has let
        // pending layout run.
        PumpUntil([&] { return dialog.IsShownOnScreen(); });
        Pump(20);
        shown = dialog.GetSize();
        Press(dialog, CArtManagerDlg::ID_CLOSE);
    });
    EXPECT_EQ(built, shown) << "built " << built.x << " x " << built.y << ", shown " << shown.x << " x " << shown.y;
}

// Opened low on the screen, the dialog grown by its New Folder group stays on the screen, its
// buttons in reach.
TEST_F(ArtManagerTest, GrownByTheNewFolderGroupTheDialogStaysOnTheScreen)
{
    TestArtManager dialog;
    const wxRect area = ScreenAreaOf(&dialog);
    RunModal(&dialog, [&] {
        PumpUntil([&] { return dialog.IsShownOnScreen(); });
        // Puts the dialog's lower edge just above that of the work area. With an area bottom of
        // 767 and a height of 400 the top goes to 357 and the bottom to 756, so growing by more
        // than 11 pixels forces the dialog to move up.
        dialog.Move(dialog.GetPosition().x, area.GetBottom() - dialog.GetSize().y - 10);
        // The window system may carry out the move later. In the numbers above, 756 is greater
        // than 747, so the wait ends once the dialog is really low; starting earlier would test
        // growth from the old position.
        PumpUntil([&] { return dialog.GetRect().GetBottom() > area.GetBottom() - 20; });
        const int closed = dialog.GetSize().y;
        Press(dialog, CArtManagerDlg::ID_NEW_FOLDER);
        // Growing and moving back into the area can arrive as separate steps, so both are awaited
        // together. If that does not happen, the expectations below report the rectangle reached.
        PumpUntil([&] { return dialog.GetSize().y > closed && area.Contains(dialog.GetRect()); });
        const wxRect at = dialog.GetRect();
        EXPECT_GT(at.height, closed) << "the group shows";
        EXPECT_TRUE(area.Contains(at)) << "the dialog at (" << at.x << ", " << at.y << ", " << at.width << ", "
                                       << at.height << ") passes the work area's bottom " << area.GetBottom();
        Press(dialog, CArtManagerDlg::ID_CLOSE_ADD);   // its buttons are in reach
        EXPECT_FALSE(dialog.GetAddGroup()->IsShown());
        Press(dialog, CArtManagerDlg::ID_CLOSE);
    });
}

// The add group's "Done" clicked: the group goes, and with it the button that had the keyboard
// focus; the focus comes back to the button that opened the group, so that the keys still reach
// the dialog (Escape closed nothing until a click or Tab put the focus back in).
TEST_F(ArtManagerTest, AfterTheAddGroupIsDoneTheKeysStillReachTheDialog)
{
    // Declared before the dialog, so it runs when the dialog opens and is destroyed after it.
    WindowManager manager;   // the dialog takes the keyboard focus as on a user's desktop
    ASSERT_TRUE(manager.Running()) << "openbox did not start";
    TestArtManager dialog;
    wxWindow* focused = nullptr;
    const int result = RunModal(&dialog, [&] {
        // The focus checks mean something only once the dialog is the active window.
        PumpUntil([&] { return wxGetActiveWindow() == &dialog; });
        wxWindow* done = dialog.FindWindow(CArtManagerDlg::ID_CLOSE_ADD);
        ASSERT_NE(done, nullptr);
        Press(dialog, CArtManagerDlg::ID_NEW_FOLDER);
        PumpUntil([&] { return done->IsShownOnScreen(); });
        Press(dialog, CArtManagerDlg::ID_CLOSE_ADD);
        // The focused button has to be hidden before the focus is read, since its hiding is what
        // could leave the dialog without a focused control.
        PumpUntil([&] { return !done->IsShownOnScreen(); });
        Pump(20);
        // Read before Escape is sent, because closing the dialog moves the focus again. The
        // comparison with the New Folder button follows after the loop.
        focused = wxWindow::FindFocus();
        TestInput().Char(WXK_ESCAPE);
        // Given its own time limit, after which the dialog is ended by hand. wxID_ABORT differs
        // from the expected wxID_CANCEL, so an Escape without effect is reported and does not hang
        // the run.
        PumpUntil([&] { return !dialog.IsModal(); }, 1500);
        if (dialog.IsModal())
            dialog.EndModal(wxID_ABORT);   // Escape left the dialog open
    });
    EXPECT_EQ(result, wxID_CANCEL) << "Escape after Done left the dialog open";
    EXPECT_EQ(focused, dialog.FindWindow(CArtManagerDlg::ID_NEW_FOLDER));
}

// Nothing is excluded at the start, so the result must hold exactly the one folder whose box the
// mouse cleared.
TEST_F(ArtManagerTest, ATickClickedOffIsHandedBack)
{
    TestArtManager dialog;
    RunModal(&dialog, [&] {
        wxTreeCheckCtrl* tree = dialog.GetTree();
        const wxTreeItemId stone = Node(dialog, {"Textures", "Stone"});
        // A node inside a collapsed parent has no rectangle on screen, so the parent is opened
        // before the position is asked for.
        tree->Expand(tree->GetItemParent(stone));
        Pump(20);
        wxRect rect;
        // With true the rectangle covers just the label, so its left edge is where the text
        // begins. With a label at x = 60 the click lands at x = 52, on the box; the rectangle of
        // the whole row would put it elsewhere.
        ASSERT_TRUE(tree->GetBoundingRect(stone, rect, true));
        // the check box sits left of the label
        ClickAt(tree, wxPoint(rect.x - 8, rect.y + rect.height / 2));
        PumpUntil([&] { return tree->GetCheck(stone) == 0; });
        Press(dialog, CArtManagerDlg::ID_CLOSE);
    });
    EXPECT_EQ(dialog.GetExcludedFolders(), std::vector<wxString> {Path("Textures/Stone")});
}

// Walks through the kinds of node and checks which folder buttons each allows and how many files
// it lists. The pictures are written before the dialog opens, so Backgrounds and Doors show one
// row.
TEST_F(ArtManagerTest, ButtonStatesFollowTheChosenNode)
{
    WriteImage("Backgrounds/sky.png");
    WriteImage("Features/Dungeon/Doors/door.png");
    struct Case
    {
        Names node;
        bool import, deleteFolder, moveFolder;
        std::size_t rows;
    };
    TestArtManager dialog;
    RunModal(&dialog, [&] {
        using D = CArtManagerDlg;
        // on opening only "New Folder"
        EXPECT_TRUE(Enabled(dialog, D::ID_NEW_FOLDER));
        // No node has been chosen yet, so there is nothing for these buttons to act on.
        for (int id : {D::ID_MOVE_FOLDER, D::ID_DELETE_FOLDER, D::ID_IMPORT, D::ID_MOVE_FILE, D::ID_DELETE_FILE})
            EXPECT_FALSE(Enabled(dialog, id)) << id;
        EXPECT_FALSE(dialog.GetAddGroup()->IsShown());
        EXPECT_EQ(Control_<wxBitmapButton>(dialog, D::ID_DELETE_FILE)->GetToolTipText(), "Delete File");
        // Import is on where files can be put: Backgrounds, categories, textures and border
        // folders. Delete covers art sets, categories and textures, while a move is left to
        // categories, which can go to another set. "Dungeon" shows no rows although its Doors
        // folder holds a picture: a node lists its own files, not those further down.
        for (const Case& c : {Case {{"Features"}, false, false, false, 0},
                              Case {{"Textures"}, false, false, false, 0},
                              Case {{"Borders"}, false, false, false, 0},
                              Case {{"Backgrounds"}, true, false, false, 1},
                              Case {{"Features", "Dungeon"}, false, true, false, 0},
                              Case {{"Features", "Dungeon", "Doors"}, true, true, true, 1},
                              Case {{"Textures", "Stone"}, true, true, false, 0},
                              Case {{"Borders", "Corners"}, true, false, false, 0}}) {
            SCOPED_TRACE(c.node.back());
            ClickNode(dialog, c.node);
            EXPECT_EQ(Enabled(dialog, D::ID_IMPORT), c.import);
            EXPECT_EQ(Enabled(dialog, D::ID_DELETE_FOLDER), c.deleteFolder);
            EXPECT_EQ(Enabled(dialog, D::ID_MOVE_FOLDER), c.moveFolder);
            EXPECT_EQ(std::size_t(dialog.GetFileList()->GetItemCount()), c.rows);
            EXPECT_TRUE(Enabled(dialog, D::ID_NEW_FOLDER));
        }
        Press(dialog, D::ID_CLOSE);
    });
}

// Files are chosen by extension, whatever its case and whatever they contain, so "map.SVG" and the
// unreadable "broken.png" are listed. The text files, the hidden picture and a folder named like a
// picture are not.
TEST_F(ArtManagerTest, TheListShowsPictureFilesInCharacterCodeOrder)
{
    WriteImage("Textures/Stone/Tree.PNG");
    WriteText("Textures/Stone/map.SVG",
              "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'><rect width='10' height='10'/></svg>");
    WriteImage("Textures/Stone/Zebra.png");
    WriteImage("Textures/Stone/apple.png");
    WriteText("Textures/Stone/broken.png", "not a picture");
    WriteText("Textures/Stone/notes.txt", "text");
    WriteText("Textures/Stone/README", "text");
    WriteImage("Textures/Stone/.hidden.png");
    MakeFolder("Textures/Stone/inner.png");
    TestArtManager dialog;
    RunModal(&dialog, [&] {
        ClickNode(dialog, {"Textures", "Stone"});
        // Capital letters have lower codes than small ones: T (84) and Z (90) come before a (97),
        // b (98) and m (109). An order ignoring case would start with apple and end with Zebra.
        EXPECT_EQ(Rows(dialog), (Names {"Tree.PNG", "Zebra.png", "apple.png", "broken.png", "map.SVG"}));
        ASSERT_NE(dialog.GetThumbnails(), nullptr);
        EXPECT_EQ(dialog.GetThumbnails()->GetImageCount(), 5) << "one picture per row, the broken one too";
        EXPECT_EQ(dialog.GetThumbnails()->GetSize(), wxSize(70, 70));
        // Each row has to point at the picture with its own index. If the broken file had been
        // given no picture, the rows after it would show the wrong ones.
        for (long row = 0; row < dialog.GetFileList()->GetItemCount(); ++row) {
            wxListItem item;
            item.SetId(row);
            item.SetMask(wxLIST_MASK_IMAGE);
            dialog.GetFileList()->GetItem(item);
            EXPECT_EQ(item.GetImage(), row);
        }
        // Ctrl+A selects every row
        dialog.GetTree()->SetFocus();
        wxUIActionSimulator& sim = TestInput();
        // Sent while the tree has the focus, so the shortcut has to work for the list from
        // elsewhere in the dialog.
        sim.Char('a', wxMOD_CONTROL);
        PumpUntil([&] { return dialog.GetFileList()->GetSelectedItemCount() == 5; });
        EXPECT_EQ(dialog.GetFileList()->GetSelectedItemCount(), 5);
        Press(dialog, CArtManagerDlg::ID_CLOSE);
    });
}

// Eight thumbnails stand in four columns of two, and the fourth is in view, also when the
// names are of different widths (the icon view makes each column as wide as its widest name).
TEST_F(ArtManagerTest, TheThumbnailsShowFourColumns)
{
    // The first listing has names of equal length, the second runs from "Beach" to "Hot Springs",
    // so that a layout fitting just one of them is caught.
    const std::vector<std::vector<const char*>> listings = {
        {"a", "b", "c", "d", "e", "f", "g", "h"},
        {"Beach", "Bridge", "Fountain", "Gravestone", "Hot Springs", "Island", "Rainbow", "Shrine"},
    };
    for (std::size_t at = 0; at < listings.size(); ++at) {
        SCOPED_TRACE(listings[at][0]);
        // The second listing goes into a category of a new art set, made on disk before the dialog
        // reads the folders.
        const wxString folder = at == 0 ? "Backgrounds" : "Features/Set/Landmarks";
        for (const char* name : listings[at])
            WriteImage(folder + "/" + name + ".png");
        TestArtManager dialog;
        RunModal(&dialog, [&] {
            if (at == 0)
                ClickNode(dialog, {"Backgrounds"});
            else
                ClickNode(dialog, {"Features", "Set", "Landmarks"});
            // The icon positions are read below, so the list gets time to lay itself out first.
            Pump(60);
            wxListCtrl* list = dialog.GetFileList();
            ASSERT_EQ(list->GetItemCount(), 8);
            // Items standing one above the other share a left edge. Eight items in columns of two
            // therefore leave four different x values in the set; five would mean a wrapped or
            // shifted column.
            std::set<int> columns;
            for (long row = 0; row < 8; ++row) {
                wxRect rect;
                ASSERT_TRUE(list->GetItemRect(row, rect));
                columns.insert(rect.x);
                // Four columns alone could still reach past the visible part of the list, so the
                // right edge of each item is checked too.
                EXPECT_LE(rect.GetRight(), list->GetClientSize().x) << list->GetItemText(row) << " is in view";
            }
            EXPECT_EQ(columns.size(), 4u);
            MaybeScreenshot("art-manager-thumbnails");
            Press(dialog, CArtManagerDlg::ID_CLOSE);
        });
    }
}

// Ctrl+A while a file's name is edited in place selects the name's text, not every file.
TEST_F(ArtManagerTest, CtrlAInTheRenameFieldSelectsItsText)
{
    for (const char* name : {"a", "b", "c"})
        WriteImage(wxString("Backgrounds/") + name + ".png");
    TestArtManager dialog;
    RunModal(&dialog, [&] {
        ClickNode(dialog, {"Backgrounds"});
        // One row is selected on purpose: if the shortcut reached the list, the count would rise
        // from 1 to 3.
        ClickRow(dialog, 1);
        wxTextCtrl* edit = dialog.GetFileList()->EditLabel(1);
        ASSERT_NE(edit, nullptr);
        edit->SetFocus();
        PumpUntil([edit] { return wxWindow::FindFocus() == edit; });
        // Drops any selection the edit field started with. Otherwise the name could already be
        // selected and the check below would pass without Ctrl+A doing anything.
        edit->SetInsertionPointEnd();
        TestInput().Char('a', wxMOD_CONTROL);
        Pump(60);
        EXPECT_EQ(dialog.GetFileList()->GetSelectedItemCount(), 1) << "the other files stay unselected";
        long from = 0, to = 0;
        edit->GetSelection(&from, &to);
        EXPECT_EQ(from, 0);
        EXPECT_EQ(to, edit->GetLastPosition()) << "the whole name is selected";
        // Cancels the edit, so the three files must still have their names when the folder is
        // listed at the end.
        TestInput().Char(WXK_ESCAPE);
        Pump(60);
        Press(dialog, CArtManagerDlg::ID_CLOSE);
    });
    EXPECT_EQ(Entries("Backgrounds"), (Names {"a.png", "b.png", "c.png"}));
}

// Deleting is offered for a selected file in all five folders, moving just in categories and
// textures. Two pictures per folder are needed for the selection steps that follow.
TEST_F(ArtManagerTest, FileButtonsByTheFolderOfTheSelectedRow)
{
    for (const char* folder : {"Backgrounds", "Borders/Frames", "Borders/Corners", "Features/Dungeon/Doors",
                               "Textures/Stone"}) {
        WriteImage(wxString(folder) + "/a.png");
        WriteImage(wxString(folder) + "/b.png");
    }
    struct Case
    {
        Names node;
        bool move;
    };
    TestArtManager dialog;
    RunModal(&dialog, [&] {
        using D = CArtManagerDlg;
        for (const Case& c : {Case {{"Backgrounds"}, false}, Case {{"Borders", "Frames"}, false},
                              Case {{"Borders", "Corners"}, false}, Case {{"Features", "Dungeon", "Doors"}, true},
                              Case {{"Textures", "Stone"}, true}}) {
            SCOPED_TRACE(c.node.back());
            ClickNode(dialog, c.node);
            ASSERT_EQ(dialog.GetFileList()->GetItemCount(), 2);
            ClickRow(dialog, 0);
            EXPECT_TRUE(Enabled(dialog, D::ID_DELETE_FILE));
            EXPECT_EQ(Enabled(dialog, D::ID_MOVE_FILE), c.move);
            // Adds row 1 to the selection, so that both rows are selected before one of them is
            // taken out again.
            ClickRow(dialog, 1, true);
            ASSERT_EQ(dialog.GetFileList()->GetSelectedItemCount(), 2);
            ClickRow(dialog, 0, true);   // deselected while row 1 stays selected
            EXPECT_EQ(dialog.GetFileList()->GetSelectedItemCount(), 1);
            // One row is still selected at this point, yet both buttons are expected to be off:
            // the deselected row decides here, not the number of rows left.
            EXPECT_FALSE(Enabled(dialog, D::ID_DELETE_FILE));
            EXPECT_FALSE(Enabled(dialog, D::ID_MOVE_FILE));
        }
        Press(dialog, D::ID_CLOSE);
    });
}

// The menu is recorded in lastMenu, so its entries can be checked after each request. Border
// folders and top-level folders get a menu with all three actions off, which differs from empty
// space, where no menu appears.
TEST_F(ArtManagerTest, TheContextMenuOffersWhatTheNodeOrRowAllows)
{
    WriteImage("Backgrounds/sky.png");
    TestArtManager dialog;
    RunModal(&dialog, [&] {
        wxTreeCheckCtrl* tree = dialog.GetTree();
        // The menu is opened at the centre of a node, so the nodes inside sets and borders must be
        // visible first.
        tree->ExpandAll();
        Pump(20);
        struct Case
        {
            Names node;
            bool erase, move, rename;
        };
        for (const Case& c : {Case {{"Borders", "Frames"}, false, false, false},
                              Case {{"Features", "Dungeon"}, true, false, true},
                              Case {{"Features", "Dungeon", "Doors"}, true, true, true},
                              Case {{"Features"}, false, false, false}}) {
            SCOPED_TRACE(c.node.back());
            ContextMenuAt(dialog, tree, NodeCentre(dialog, c.node));
            EXPECT_TRUE(dialog.lastMenu.shown);
            EXPECT_EQ(dialog.lastMenu.erase, c.erase);
            EXPECT_EQ(dialog.lastMenu.move, c.move);
            EXPECT_EQ(dialog.lastMenu.rename, c.rename);
        }
        // empty space of the tree and of the list: no menu
        for (const char* top : {"Features", "Textures", "Borders"})
            tree->Collapse(Node(dialog, {top}));
        Pump(20);
        // Three pixels inside the lower right corner. The branches were collapsed first so that no
        // node reaches down to that point.
        ContextMenuAt(dialog, tree, wxPoint(tree->GetClientSize().x - 3, tree->GetClientSize().y - 3));
        EXPECT_FALSE(dialog.lastMenu.shown);
        ClickNode(dialog, {"Backgrounds"});
        wxListCtrl* list = dialog.GetFileList();
        // Backgrounds holds one picture, so the far corner of the list is free of items.
        ContextMenuAt(dialog, list, wxPoint(list->GetClientSize().x - 3, list->GetClientSize().y - 3));
        EXPECT_FALSE(dialog.lastMenu.shown);
        wxRect rect;
        // The icon's rectangle is used because its centre is certain to lie on the item, whereas
        // the full bounds may include space around the picture.
        ASSERT_TRUE(list->GetItemRect(0, rect, wxLIST_RECT_ICON));
        ContextMenuAt(dialog, list, rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2));
        EXPECT_TRUE(dialog.lastMenu.shown);
        EXPECT_TRUE(dialog.lastMenu.erase && dialog.lastMenu.move && dialog.lastMenu.rename);
        Press(dialog, CArtManagerDlg::ID_CLOSE);
    });
}

// EditLabel returns null when the start of the edit is vetoed, which is how a refused rename shows
// here. Art sets, categories and textures do get an edit field.
TEST_F(ArtManagerTest, TopLevelAndBorderFoldersKeepTheirNames)
{
    TestArtManager dialog;
    RunModal(&dialog, [&] {
        dialog.GetTree()->ExpandAll();
        Pump(20);
        for (const Names& refused : {Names {"Features"}, Names {"Borders", "Corners"}, Names {"Backgrounds"}})
            EXPECT_EQ(dialog.GetTree()->EditLabel(Node(dialog, refused)), nullptr) << refused.back();
        for (const Names& allowed : {Names {"Features", "Dungeon"}, Names {"Features", "Dungeon", "Walls"},
                                     Names {"Textures", "sand"}}) {
            wxTextCtrl* edit = dialog.GetTree()->EditLabel(Node(dialog, allowed));
            EXPECT_NE(edit, nullptr) << allowed.back();
            // True discards the edit, so the folder keeps its name and no editor is left open when
            // the next node is tried.
            dialog.GetTree()->EndEditLabel(Node(dialog, allowed), true);
            Pump(20);
        }
        Press(dialog, CArtManagerDlg::ID_CLOSE);
    });
    EXPECT_TRUE(Exists("Features/Dungeon/Walls")) << "a cancelled edit renames nothing";
}

// The colours are compared without showing the dialog, so the theme has to be applied during
// construction. The set combo and the name field sit inside the add group and are reached only if
// the colouring goes down through nested windows.
TEST_F(ArtManagerTest, TheDarkThemeReachesTheControlsInsideTheAddGroup)
{
    TestArtManager dark(APP_THEME_DARK);
    for (wxWindow* window : {static_cast<wxWindow*>(&dark), static_cast<wxWindow*>(dark.GetTree()),
                             static_cast<wxWindow*>(dark.GetSetCombo()),
                             static_cast<wxWindow*>(dark.GetFolderNameField())}) {
        EXPECT_EQ(window->GetBackgroundColour(), g_darkWindowBackgroundColor) << window->GetName();
        EXPECT_EQ(window->GetForegroundColour(), g_darkWindowForegroundColor) << window->GetName();
    }
    // The counterpart in the light theme: if the combo had the dark colour regardless of theme,
    // the checks above would prove nothing.
    TestArtManager light;
    EXPECT_NE(light.GetSetCombo()->GetBackgroundColour(), g_darkWindowBackgroundColor);
}

} // namespace
