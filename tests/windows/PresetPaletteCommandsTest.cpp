// The presets palette's commands as the user drives them: selection and "Apply", the context
// menu, rename, bookmark, move and delete of presets, and new and deleted themes.
#include <gtest/gtest.h>
#include <fstream>
#include "PresetPaletteTestSupport.h"
#include "dialogs/common/FileMessageDialog.h"
#include "dialogs/presets/MovePresetDlg.h"
#include "dialogs/presets/NewThemeDlg.h"

namespace {

using Names = std::vector<wxString>;

// Follows symbolic links and is true for a folder as well as a file, so a test that must tell
// these apart asks is_directory or symlink_status itself.
bool Exists(const wxString& path)
{
    return std::filesystem::exists(path.utf8_string());
}

} // namespace

// Clicks entries with "Apply" ticked, then cleared, and reads the outcome from the applied and
// appliedRecords lists. Their counts run on through the whole test: one after the All page, two
// after the Recent page, and still two once the box is cleared.
TEST_F(PresetPaletteFixture, SelectingAppliesByPageAndApplyFollowsOneBoxOnAllPages)
{
    WritePreset("Alpha", "Bog", ITEM_REGION);
    WritePreset("Alpha", "Fen", ITEM_REGION);
    MakePalette();
    CPresetList recent;
    // The palette is handed the list's address, not its contents, so the push_back further down
    // reaches the Recent page without a second SetItemType call.
    m_palette->SetItemType(ITEM_REGION, &recent, nullptr);
    // No entry is selected yet, and these three commands need one.
    for (int id : {CPresetPaletteWnd::kDeleteId, CPresetPaletteWnd::kMoveId, CPresetPaletteWnd::kBookmarkId})
        EXPECT_FALSE(Button(id)->IsEnabled()) << id;

    ClickEntry(AllList(), 1);
    // An ASSERT rather than an EXPECT, because the next lines index into the list and must not run
    // when it is empty.
    ASSERT_EQ(applied.size(), 1u);
    EXPECT_EQ(applied[0].name, "Fen");
    // fromAll is 1 for a click on the All page and 0 for one on the Recent page.
    EXPECT_EQ(applied[0].fromAll, 1);
    EXPECT_TRUE(Button(CPresetPaletteWnd::kMoveId)->IsEnabled());
    // the sent record is a copy: the thumbnail's fitting did not reach it
    EXPECT_TRUE(appliedRecords[0].IsPresetEqual(m_palette->GetPresets(ITEM_REGION, 0)[1].GetProperties()));

    // Entries are in name order, so index 0 is "Bog" and index 1 is "Fen". The record is added
    // before the page is shown.
    recent.push_back(m_palette->GetPresets(ITEM_REGION, 0)[0]);
    ShowPage(CPresetPaletteWnd::PAGE_RECENT);
    ClickEntry(RecentList(), 0);
    ASSERT_EQ(applied.size(), 2u);
    EXPECT_EQ(applied[1].name, "Bog");
    EXPECT_EQ(applied[1].fromAll, 0);

    // clearing "Apply" on the Recent page clears it everywhere; selecting only enables buttons
    auto* recentApply = Find<wxCheckBox>(CPresetPaletteWnd::kApplyCheck2Id);
    ClickControl(recentApply);
    EXPECT_FALSE(m_palette->IsApplyWhenSelected());
    // The three pages each have their own check box, and a click on one has to be carried over to
    // the other two.
    EXPECT_FALSE(Find<wxCheckBox>(CPresetPaletteWnd::kApplyCheckId)->GetValue());
    EXPECT_FALSE(Find<wxCheckBox>(CPresetPaletteWnd::kApplyCheck3Id)->GetValue());
    ShowPage(CPresetPaletteWnd::PAGE_ALL);
    ClickEntry(AllList(), 0);
    EXPECT_EQ(FirstSelected(AllList()), 0);
    // Still the two applications from before: this click selected "Bog" without applying it.
    EXPECT_EQ(applied.size(), 2u);
    EXPECT_TRUE(Button(CPresetPaletteWnd::kBookmarkId)->IsEnabled());
    // a panel's edit clears the selection
    m_palette->ClearSelection();
    EXPECT_EQ(FirstSelected(AllList()), -1);
    EXPECT_FALSE(Button(CPresetPaletteWnd::kBookmarkId)->IsEnabled());
}

// Checks the menu's four items against a table with one row for each page, then picks "Delete" on
// the Bookmarked page. "Apply" is cleared first, so the clicks only select.
TEST_F(PresetPaletteFixture, ContextMenuItemsFollowThePage)
{
    const CPreset bog = WritePreset("Alpha", "Bog", ITEM_REGION);
    MakePalette();
    CPresetList recent {bog};
    CPresetList marks {bog};
    m_palette->SetItemType(ITEM_REGION, &recent, &marks);
    // SetValue changes the box without sending an event, so the checkbox event is built and sent
    // by hand below. Without it the palette would go on applying what is selected.
    Find<wxCheckBox>(CPresetPaletteWnd::kApplyCheckId)->SetValue(false);
    wxCommandEvent untick(wxEVT_CHECKBOX, CPresetPaletteWnd::kApplyCheckId);
    m_palette->GetEventHandler()->ProcessEvent(untick);

    // nothing selected: no menu
    ContextMenuOn(AllList(), 0);
    EXPECT_FALSE(m_palette->lastMenu.shown);

    // One row for each page with the expected state of the items: the All page has all four, the
    // Recent page only the bookmark item, and the Bookmarked page only the delete item.
    const struct {
        int page;
        bool bookmark, erase, move, rename;
    } rows[] = {{CPresetPaletteWnd::PAGE_ALL, true, true, true, true},
                {CPresetPaletteWnd::PAGE_RECENT, true, false, false, false},
                {CPresetPaletteWnd::PAGE_BOOKMARKED, false, true, false, false}};
    for (const auto& row : rows) {
        ShowPage(row.page);
        wxListCtrl* list = row.page == CPresetPaletteWnd::PAGE_ALL      ? AllList()
                           : row.page == CPresetPaletteWnd::PAGE_RECENT ? RecentList()
                                                                        : BookmarkList();
        ClickEntry(list, 0);
        // Resets the record, so that a menu left over from an earlier row cannot pass for this
        // row's.
        m_palette->lastMenu = {};
        ClickEntry(list, 0, wxMOUSE_BTN_RIGHT);
        ASSERT_TRUE(m_palette->lastMenu.shown) << row.page;
        EXPECT_EQ(m_palette->lastMenu.bookmark, row.bookmark) << row.page;
        EXPECT_EQ(m_palette->lastMenu.erase, row.erase) << row.page;
        EXPECT_EQ(m_palette->lastMenu.move, row.move) << row.page;
        EXPECT_EQ(m_palette->lastMenu.rename, row.rename) << row.page;
    }

    // "Delete" on the Bookmarked page removes the bookmark from the view's list
    PaletteDialogs yes([](wxDialog*) { return int(wxID_YES); });
    // clickItem is the item chosen as soon as the menu opens, so it has to be set before
    // ContextMenuOn.
    m_palette->clickItem = CPresetPaletteWnd::kMenuDelete;
    // The entry is selected first, since without a selection no menu comes up.
    ClickEntry(BookmarkList(), 0);
    ContextMenuOn(BookmarkList(), 0);
    ASSERT_EQ(yes.boxes.size(), 1u);
    EXPECT_EQ(yes.boxes[0].message, "Are you sure you want to delete this bookmark?");
    EXPECT_EQ(yes.boxes[0].caption, "Veltrana");
    // marks is the test's own list: the palette removes the entry through the pointer it got from
    // SetItemType.
    EXPECT_TRUE(marks.empty());
    EXPECT_EQ(BookmarkList()->GetItemCount(), 0);
    EXPECT_TRUE(Exists(bog.GetFilePath())) << "the preset itself stays";
}

// Takes one entry through every outcome of a label edit. The blocks build on each other: "Bog"
// survives the refusals and the "No", then replaces "Fen", and the one file left becomes "Marsh".
TEST_F(PresetPaletteFixture, RenameAsksRefusesPathsAndRestoresTheTextWhenNotReplacing)
{
    WritePreset("Alpha", "Bog", ITEM_REGION);
    WritePreset("Alpha", "Fen", ITEM_REGION);
    MakePalette();
    m_palette->SetItemType(ITEM_REGION);
    ClickEntry(AllList(), 0);   // "Bog" (applies: harmless)

    // its own name: nothing asked, nothing renamed
    {
        PaletteDialogs none([](wxDialog*) { return int(wxID_YES); });
        TypeLabel(AllList(), 0, "Bog");
        // an empty name: nothing asked, and the entry keeps its name
        TypeLabel(AllList(), 0, "");
        // boxes holds the message boxes and dialogs the class names of the other dialogs, so both
        // must be empty to show that nothing was asked.
        EXPECT_TRUE(none.boxes.empty());
        EXPECT_TRUE(none.dialogs.empty());
        EXPECT_EQ(AllList()->GetItemText(0), "Bog");
        EXPECT_TRUE(Exists(PresetPath("Alpha", "Bog", ITEM_REGION)));
    }
    // names that would leave the theme folder are refused with the name check's sentence
    for (const char* bad : {"../x", "a/b"}) {
        PaletteDialogs yes([](wxDialog*) { return int(wxID_YES); });
        TypeLabel(AllList(), 0, bad);
        ASSERT_EQ(yes.boxes.size(), 1u) << bad;
        wxString reason;
        // The expected sentence comes from the name check itself, so the test keeps matching when
        // its wording changes.
        EXPECT_FALSE(IsValidUserFileName(bad, &reason));
        EXPECT_EQ(yes.boxes[0].message, reason) << bad;
        EXPECT_EQ(yes.boxes[0].caption, "Veltrana");
        EXPECT_TRUE(yes.boxes[0].style & wxICON_ERROR);
        EXPECT_EQ(AllList()->GetItemText(0), "Bog") << "the edit is refused";
        EXPECT_TRUE(Exists(PresetPath("Alpha", "Bog", ITEM_REGION)));
    }
    // From a theme's folder, "../x" with the preset extension leads one level up, to this path
    // beside the theme folders.
    EXPECT_FALSE(Exists(wxString::FromUTF8((m_root / "Themes" / "x.vttrg").string())));

    // a clash: the rename question, then the replace question; "No" restores the old text
    {
        // Answers by the dialog's type: "No" to the replace question, "Yes" to the rename question
        // before it. A plain "Yes" to both is the next block's case.
        PaletteDialogs answers([](wxDialog* dialog) {
            return dynamic_cast<CFileMessageDialog*>(dialog) != nullptr ? int(wxID_NO) : int(wxID_YES);
        });
        TypeLabel(AllList(), 0, "Fen");
        ASSERT_EQ(answers.boxes.size(), 1u);
        EXPECT_EQ(answers.boxes[0].message, "Are you sure you want to rename this preset?");
        EXPECT_EQ(answers.dialogs, Names {"CFileMessageDialog"});
        EXPECT_EQ(Texts(AllList()), (Names {"Bog", "Fen"}));
        EXPECT_TRUE(Exists(PresetPath("Alpha", "Bog", ITEM_REGION)));
    }
    // "Yes" replaces the other file and reloads the theme
    {
        PaletteDialogs yes([](wxDialog*) { return int(wxID_YES); });
        ClickEntry(AllList(), 0);
        TypeLabel(AllList(), 0, "Fen");
        EXPECT_FALSE(Exists(PresetPath("Alpha", "Bog", ITEM_REGION)));
        EXPECT_EQ(Texts(AllList()), Names {"Fen"});
        // The second argument is the theme's index in the list of names, here 0 for "Alpha". The
        // loaded records must shrink along with the visible entries.
        EXPECT_EQ(m_palette->GetPresets(ITEM_REGION, 0).size(), 1u);
    }
    // a free name: renamed, the entry keeps the typed text
    {
        PaletteDialogs yes([](wxDialog*) { return int(wxID_YES); });
        ClickEntry(AllList(), 0);
        TypeLabel(AllList(), 0, "Marsh");
        // One box only, the rename question: no file is called "Marsh", so there is nothing to
        // replace.
        EXPECT_EQ(yes.boxes.size(), 1u);
        EXPECT_TRUE(Exists(PresetPath("Alpha", "Marsh", ITEM_REGION)));
        EXPECT_FALSE(Exists(PresetPath("Alpha", "Fen", ITEM_REGION)));
        EXPECT_EQ(Texts(AllList()), Names {"Marsh"});
        // The record in memory must take the new path too, or later commands on this entry would
        // look for the old file.
        EXPECT_EQ(m_palette->GetPresets(ITEM_REGION, 0)[0].GetFilePath(), PresetPath("Alpha", "Marsh", ITEM_REGION));
    }
}

// Sends bookmarks from the Recent page's menu and the All page's button, and checks that the
// Bookmarked page sends none. The event is queued, so bookmarked is read only after Pump.
TEST_F(PresetPaletteFixture, BookmarksTravelAsCopiesThatOutliveAReload)
{
    const CPreset bog = WritePreset("Alpha", "Bog", ITEM_REGION);
    MakePalette();
    CPresetList recent {bog};
    m_palette->SetItemType(ITEM_REGION, &recent, nullptr);

    // from the Recent page through the menu
    ShowPage(CPresetPaletteWnd::PAGE_RECENT);
    ClickEntry(RecentList(), 0);
    ASSERT_EQ(FirstSelected(RecentList()), 0);
    m_palette->clickItem = CPresetPaletteWnd::kMenuBookmark;
    ContextMenuOn(RecentList(), 0);
    Pump(10);
    ASSERT_EQ(bookmarked.size(), 1u);
    EXPECT_EQ(bookmarked[0].GetPresetName(), "Bog");
    // nothing from the Bookmarked page
    ShowPage(CPresetPaletteWnd::PAGE_BOOKMARKED);
    // The event goes straight to the palette instead of through the button, so the handler itself
    // has to turn it down, whatever state the button is in.
    wxCommandEvent press(wxEVT_BUTTON, CPresetPaletteWnd::kBookmarkId);
    m_palette->GetEventHandler()->ProcessEvent(press);
    Pump(10);
    EXPECT_EQ(bookmarked.size(), 1u);

    // from the All page; before the queued event runs, the palette's lists are rebuilt
    ShowPage(CPresetPaletteWnd::PAGE_ALL);
    ClickEntry(AllList(), 0);
    ClickControl(Button(CPresetPaletteWnd::kBookmarkId));
    m_palette->ReLoadAllPresets();
    Pump(10);
    ASSERT_EQ(bookmarked.size(), 2u);
    // The reload came between the click and the delivery. A pointer or index into the old lists
    // would no longer be good here; the right name and path show that the event carries its own
    // record.
    EXPECT_EQ(bookmarked[1].GetPresetName(), "Bog");
    EXPECT_EQ(bookmarked[1].GetFilePath(), bog.GetFilePath());
}

// Two presets share the file name "Bog.vttrg" in different themes and differ in fill colour, so
// the colour tells which record a file or a loaded preset holds after a move.
TEST_F(PresetPaletteFixture, MoveReplacesTheTargetsFileAndOntoItsOwnThemeChangesNothing)
{
    const CPreset bog = WritePreset("Alpha", "Bog", ITEM_REGION, 0xFF102030);
    WritePreset("Alpha", "Fen", ITEM_REGION);
    const CPreset old = WritePreset("Beta", "Bog", ITEM_REGION, 0xFF405060);
    MakePalette();
    CPresetList recent {old, bog};
    CPresetList marks {bog, old};
    m_palette->SetItemType(ITEM_REGION, &recent, &marks);
    // Builds the answer for a run of dialogs: picks the given theme in the move dialog, and says
    // "Yes" to whatever else is asked, such as the overwrite question.
    auto moveTo = [](const wxString& theme) {
        // theme is captured by value, because the returned function is called after moveTo has
        // ended and its argument is gone.
        return [theme](wxDialog* dialog) {
            if (auto* move = dynamic_cast<CMovePresetDlg*>(dialog)) {
                EXPECT_EQ(move->GetPresetName(), "Bog.vttrg");
                // The second argument makes the search case-sensitive.
                const int at = move->GetThemeChoice()->FindString(theme, true);
                EXPECT_NE(at, wxNOT_FOUND) << theme;
                move->GetThemeChoice()->SetSelection(at);
                // OK as pressed: the dialog takes the theme and asks about a file already there
                move->CallAfter([move] {
                    wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
                    ok.SetEventObject(move->FindWindow(wxID_OK));
                    move->FindWindow(wxID_OK)->GetEventHandler()->ProcessEvent(ok);
                });
                // wxID_NONE lets the dialog open as usual, so its modal loop runs the posted OK
                // press. Returning wxID_OK here would close it before its own OK handling had
                // asked about the file.
                return int(wxID_NONE);
            }
            return int(wxID_YES);
        };
    };

    // onto its own theme: the file and its bookmarks stay
    {
        PaletteDialogs own(moveTo("Alpha"));
        ClickEntry(AllList(), 0);
        ClickControl(Button(CPresetPaletteWnd::kMoveId));
        EXPECT_EQ(own.dialogs, Names {"CMovePresetDlg"});
        ASSERT_EQ(own.boxes.size(), 1u) << "its own file lies there: the dialog asks";
        EXPECT_EQ(own.boxes[0].message,
                  "This file already contains a preset called Bog.vttrg. Do you want to overwrite the current file?");
        EXPECT_TRUE(Exists(bog.GetFilePath()));
        // A move that first deleted the file lying at the target would here have deleted its own
        // source, and the bookmarks with it.
        EXPECT_EQ(recent.size(), 2u);
        EXPECT_EQ(marks.size(), 2u);
        EXPECT_EQ(Texts(AllList()), (Names {"Bog", "Fen"}));
    }
    // onto Beta, which holds a Bog: replaced, and the replaced preset leaves both lists
    {
        PaletteDialogs beta(moveTo("Beta"));
        ClickEntry(AllList(), 0);
        ClickControl(Button(CPresetPaletteWnd::kMoveId));
        EXPECT_FALSE(Exists(bog.GetFilePath()));
        ASSERT_TRUE(Exists(old.GetFilePath()));
        CPreset moved;
        moved.LoadPreset(old.GetFilePath(), "Beta", "Bog", "Bog.vttrg", ITEM_REGION);
        // Beta's path is the same as before, so only the colour shows the change: 405060 was
        // written there, 102030 is read back.
        EXPECT_EQ(moved.m_region.m_fill.GetColor().GetValue(), 0xFF102030u) << "the moved record replaced it";
        EXPECT_TRUE(recent.empty() && marks.empty()) << "the replaced one removed, the moved one pruned";
        EXPECT_EQ(m_palette->GetTheme(), "Alpha") << "the source theme is still shown";
        EXPECT_EQ(Texts(AllList()), Names {"Fen"});
        // Index 1 is "Beta". One record, not two: the moved preset takes the place of the old one
        // in memory as well as on disk.
        ASSERT_EQ(m_palette->GetPresets(ITEM_REGION, 1).size(), 1u);
        EXPECT_EQ(m_palette->GetPresets(ITEM_REGION, 1)[0].m_region.m_fill.GetColor().GetValue(), 0xFF102030u);
    }
}

// Three presets with different fill colours make a thumbnail at a wrong index visible. The blocks
// share the palette's state: "Fen" is kept, then deleted, and after that "Moor" sits at index 1.
TEST_F(PresetPaletteFixture, DeletingAPresetKeepsTheOthersThumbnailsAndAFailureKeepsItsEntry)
{
    WritePreset("Alpha", "Bog", ITEM_REGION, 0xFFC00000);
    const CPreset fen = WritePreset("Alpha", "Fen", ITEM_REGION, 0xFF00C000);
    const CPreset moor = WritePreset("Alpha", "Moor", ITEM_REGION, 0xFF0000C0);
    MakePalette();
    CPresetList marks {moor, fen};
    m_palette->SetItemType(ITEM_REGION, nullptr, &marks);
    wxImageList* images = m_palette->GetImageList(ITEM_REGION - 1, 0);
    // "Moor" is third in name order, hence index 2. The picture is taken out as a wxImage now,
    // because the delete below shifts the list.
    const wxImage moorThumb = images->GetBitmap(2).ConvertToImage();

    // "No" keeps everything
    {
        PaletteDialogs no([](wxDialog*) { return int(wxID_NO); });
        ClickEntry(AllList(), 1);
        ClickControl(Button(CPresetPaletteWnd::kDeleteId));
        ASSERT_EQ(no.boxes.size(), 1u);
        EXPECT_EQ(no.boxes[0].message, "Are you sure you want to delete this preset?");
        EXPECT_TRUE(Exists(fen.GetFilePath()));
    }
    {
        PaletteDialogs yes([](wxDialog*) { return int(wxID_YES); });
        ClickEntry(AllList(), 1);
        ClickControl(Button(CPresetPaletteWnd::kDeleteId));
        EXPECT_FALSE(Exists(fen.GetFilePath()));
        EXPECT_EQ(Texts(AllList()), (Names {"Bog", "Moor"}));
        // images is still the pointer fetched before the delete, so the palette has to shrink this
        // very list in place.
        ASSERT_EQ(images->GetImageCount(), 2);
        const wxImage now = images->GetBitmap(1).ConvertToImage();
        // Compared with the picture taken earlier, not with fixed numbers. The fills of "Fen" and
        // "Moor" differ, so a thumbnail of "Fen" left at index 1 would show up here.
        EXPECT_EQ(now.GetRed(20, 20), moorThumb.GetRed(20, 20));
        EXPECT_EQ(now.GetBlue(20, 20), moorThumb.GetBlue(20, 20)) << "Moor kept its own thumbnail";
        ASSERT_EQ(marks.size(), 1u) << "the deleted preset's bookmark pruned";
        EXPECT_EQ(marks.front().GetPresetName(), "Moor");
    }
    // a folder where the file was: the delete fails, is reported, and the entry stays
    const std::string moorPath = moor.GetFilePath().utf8_string();
    std::filesystem::remove(moorPath);
    // The inner folder matters: an empty folder could be removed like a file, while one with
    // contents makes a plain remove fail. The palette is not reloaded, so it still lists "Moor".
    std::filesystem::create_directories(moorPath + "/inside");
    {
        PaletteDialogs yes([](wxDialog*) { return int(wxID_YES); });
        ClickEntry(AllList(), 1);
        ClickControl(Button(CPresetPaletteWnd::kDeleteId));
        // The first box is the delete question, the second the error report checked below.
        ASSERT_EQ(yes.boxes.size(), 2u);
        EXPECT_EQ(yes.boxes[1].caption, "Veltrana");
        EXPECT_TRUE(yes.boxes[1].style & wxICON_ERROR);
        EXPECT_EQ(Texts(AllList()), (Names {"Bog", "Moor"}));
        EXPECT_EQ(images->GetImageCount(), 2);
        EXPECT_TRUE(std::filesystem::is_directory(moorPath));
    }
}

// Makes a theme through the dialog, deletes one that holds a preset, and last deletes one that is
// a symbolic link. The delete command works on the theme currently selected, so SetTheme comes
// before each click.
TEST_F(PresetPaletteFixture, ThemesAreMadeThroughTheDialogAndDeletedWithTheirPresets)
{
    const CPreset bog = WritePreset("Alpha", "Bog", ITEM_REGION);
    const CPreset moor = WritePreset("Beta", "Moor", ITEM_REGION);
    MakePalette();
    CPresetList recent {bog, moor};
    CPresetList marks {moor};
    m_palette->SetItemType(ITEM_REGION, &recent, &marks);

    // a new theme: the dialog's OK makes the folder; the palette lists and selects it
    {
        PaletteDialogs fill([](wxDialog* dialog) {
            auto* named = dynamic_cast<CNewThemeDlg*>(dialog);
            if (named == nullptr)
                return int(wxID_YES);
            EXPECT_EQ(named->GetTitle(), "New Theme");
            // Posted rather than done at once, so that the name is filled in and OK pressed while
            // the dialog is open.
            named->CallAfter([named] {
                named->GetNameField()->SetValue("Coast");
                wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
                ok.SetEventObject(named->FindWindow(wxID_OK));
                named->FindWindow(wxID_OK)->GetEventHandler()->ProcessEvent(ok);
            });
            return int(wxID_NONE);
        });
        ClickControl(Button(CPresetPaletteWnd::kNewThemeId));
        Pump(10);
        EXPECT_TRUE(std::filesystem::is_directory(ThemeDir("Coast")));
        EXPECT_EQ(m_palette->GetThemeNames(), (Names {"Alpha", "Beta", "Coast"}));
        EXPECT_EQ(m_palette->GetTheme(), "Coast");
    }
    // deleting Beta removes its presets from the view's lists
    m_palette->SetTheme("Beta");
    {
        PaletteDialogs yes([](wxDialog*) { return int(wxID_YES); });
        ClickControl(Button(CPresetPaletteWnd::kDeleteThemeId));
        ASSERT_EQ(yes.boxes.size(), 1u);
        EXPECT_EQ(yes.boxes[0].message, "Are you sure you want to delete this Theme? Deleting a theme also "
                                        "deletes all presets in the theme.");
    }
    EXPECT_FALSE(std::filesystem::exists(ThemeDir("Beta")));
    EXPECT_EQ(m_palette->GetThemeNames(), (Names {"Alpha", "Coast"}));
    // Only the entry from "Beta" goes: recent held "Bog" and "Moor" and keeps "Bog", while marks
    // held only "Moor" and ends up empty.
    ASSERT_EQ(recent.size(), 1u);
    EXPECT_EQ(recent.front().GetPresetName(), "Bog");
    EXPECT_TRUE(marks.empty());

    // a theme that is a link to a folder elsewhere loses only its link
    std::filesystem::create_directories(m_root / "elsewhere");
    { std::ofstream(m_root / "elsewhere" / "Kept.vttrg") << "<VLT/>"; }
    // The target comes first, the link second. Windows allows this only with the right to create
    // symbolic links or in developer mode; otherwise the call throws and the test fails here.
    std::filesystem::create_directory_symlink(m_root / "elsewhere", ThemeDir("Linked"));
    m_palette->ReLoadAllPresets();
    m_palette->SetTheme("Linked");
    // Stops the test if another theme is selected, since the click below would then delete that
    // one.
    ASSERT_EQ(m_palette->GetTheme(), "Linked");
    {
        PaletteDialogs yes([](wxDialog*) { return int(wxID_YES); });
        ClickControl(Button(CPresetPaletteWnd::kDeleteThemeId));
    }
    // symlink_status looks at the link itself. A plain exists follows it and would also be false
    // for a link that is still there but whose target is gone.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(ThemeDir("Linked"))));
    // A recursive delete that went through the link would have taken this file along.
    EXPECT_TRUE(std::filesystem::exists(m_root / "elsewhere" / "Kept.vttrg"));
}
