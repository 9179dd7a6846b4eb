// The feature list manager on a temporary FeatureLists folder: the first list made for an empty
// folder, the files listed and their order, adding from both pages and removing, a missing
// artwork kept, new and deleted lists, names with dots, what Close, the close box and Escape write,
// and list files the archive refuses or cannot write.
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/imaglist.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>

#include "FeatureListDialogSupport.h"
#include "archive/GlobalFunctions.h"
#include "dialogs/art/FeatureListManagerDlg.h"
#include "dialogs/art/NewListNameDlg.h"

namespace {

using FeatureListManagerTest = FeatureListDialogTest;

// Gives the labels as UTF-8 in the order the control holds them, unsorted, so a comparison checks
// the order of the lists as well as their names.
std::vector<std::string> Choices(wxChoice* choice)
{
    std::vector<std::string> names;
    for (const wxString& name : choice->GetStrings())
        names.push_back(name.utf8_string());
    return names;
}

// Ends the dialog with its Close button, the way out that writes the lists. The member call
// dialog.Close() in some tests is the window's close box instead, which ends with wxID_CANCEL and
// leaves edits unwritten; the two must not be swapped.
void Close(CFeatureListManagerDlg& dialog)
{
    ClickOn(dialog.m_closeButton);
}

// Types the name into the new list dialog and presses OK.
NestedDialogs<CNewListDlg> NameNewLists(const wxString& name)
{
    // The caller has to keep the returned object in a variable: its constructor registers the hook
    // and its destructor unregisters it, so a discarded result would be gone before the new list
    // dialog opens. Returning it unnamed builds it straight in the caller's variable, with no copy
    // or move of a registered hook.
    return NestedDialogs<CNewListDlg>([name](CNewListDlg& dialog) {
        TypeInto(dialog.GetNameField(), name);
        ClickOn(dialog.FindWindow(wxID_OK));
        // A name that OK does not accept leaves the dialog modal. Cancel then ends it, so that the
        // manager's own click handler can return and the test does not hang.
        if (dialog.IsModal())
            ClickOn(dialog.FindWindow(wxID_CANCEL));
    });
}

} // namespace

TEST_F(FeatureListManagerTest, AnEmptyFolderGetsMyFeaturesHoldingOnlyTheCount)
{
    CFeatureListManagerDlg dialog(APP_THEME_LIGHT, nullptr, 8999, "Feature List Manager");
    GiveCatalogue(dialog);
    RunModal(&dialog, [&] {
        EXPECT_EQ(Choices(dialog.m_listChoice), std::vector<std::string>{"MyFeatures"});
        EXPECT_EQ(dialog.m_listChoice->GetSelection(), 0);
        // Read while the dialog is still open and before Close, so the file must have been written
        // when the first list was made, not when the lists are saved.
        const std::string text = FileText("MyFeatures.vtfls");
        EXPECT_NE(text.find("<VLT version=\"0.27\""), std::string::npos) << text;
        EXPECT_NE(text.find("<Children Ct=\"0\"/>"), std::string::npos) << text;
        // Each entry is stored in a FeatureList element of its own, so a list without entries must
        // not contain that word at all.
        EXPECT_EQ(text.find("FeatureList"), std::string::npos) << text;
        Close(dialog);
    });
    EXPECT_TRUE(m_messages.messages.empty());
}

TEST_F(FeatureListManagerTest, ListFilesAreListedByCharacterCodeAndOthersLeftOut)
{
    // Each of these files gets the content of a valid empty list, so only the name can decide.
    // "Upper.VTFLS" fails because the ending is matched with its case, "old.vtfls.bak" because the
    // ending has to come last.
    for (const char* name : {"apple.vtfls", "Zebra.vtfls", "mango.vtfls", "Notes.txt", "Upper.VTFLS", "old.vtfls.bak"})
        WriteList(name, {});
    // The name matches but it is a folder, and only files count as lists.
    wxFileName::Mkdir(ListPath("Folder.vtfls"));
    CFeatureListManagerDlg dialog(APP_THEME_LIGHT, nullptr, 8999, "Feature List Manager");
    GiveCatalogue(dialog);
    RunModal(&dialog, [&] {
        // 'Z' is 90 and 'a' is 97, so "Zebra" comes before "apple"; an order that ignored case
        // would put it last.
        EXPECT_EQ(Choices(dialog.m_listChoice), (std::vector<std::string>{"Zebra", "apple", "mango"}));
        EXPECT_EQ(dialog.m_listChoice->GetSelection(), 0);
        Close(dialog);
    });
    // The default list is made only for want of others; here three were found.
    EXPECT_FALSE(wxFileExists(ListPath("MyFeatures.vtfls")));
}

TEST_F(FeatureListManagerTest, AddingFromBothPagesAppendsOnceInRowOrderAndRemovingTakesTheSelected)
{
    WriteList("Mine.vtfls", {Entry("Nature", "B Sand", "Dune.png")});
    CFeatureListManagerDlg dialog(APP_THEME_LIGHT, nullptr, 8999, "Feature List Manager");
    GiveCatalogue(dialog);
    RunModal(&dialog, [&] {
        // Rows carry no text, so one empty label means one row; which picture it shows can be told
        // only from its thumbnail.
        EXPECT_EQ(Rows(dialog.m_userListCtrl), std::vector<std::string>{""});
        // nothing selected on the page: nothing added
        ClickRows(dialog.m_selectListCtrl, {0});
        dialog.m_selectListCtrl->SetItemState(0, 0, wxLIST_STATE_SELECTED);
        ClickOn(dialog.m_addButton);
        EXPECT_EQ(dialog.GetFeatureLists()[0].GetSize(), 1);

        // "All Categories": row 3 lies in the third category, row 2 in the second (already held)
        Choose(dialog.m_categoryChoice, 3);
        // Clicked as 3, 2, 0 but added as 0, 2, 3: Boulder goes in, Dune is skipped because the
        // list holds it already, and Oak.Tree follows. The list grows from one entry to three.
        ClickRows(dialog.m_selectListCtrl, {3, 2, 0});
        ClickOn(dialog.m_addButton);
        EXPECT_TRUE(SelectedRows(dialog.m_selectListCtrl).empty());

        // three search results, added in the order of their rows whatever the order of the clicks
        ShowPage(dialog, 1);
        Search(dialog, "e");
        // Rows up to 3 are clicked and read below, which takes four results. A failed ASSERT
        // returns from this lambda only, not from the test.
        ASSERT_GE(dialog.m_searchListCtrl->GetItemCount(), 4);
        // The expected list is worked out from the results themselves, so the test does not depend
        // on which pictures the search happens to find.
        const std::vector<CFeatureListEntry> results = dialog.GetSearchResults();
        ClickRows(dialog.m_searchListCtrl, {3, 1, 2});
        ClickOn(dialog.m_searchAddButton);
        EXPECT_TRUE(SelectedRows(dialog.m_searchListCtrl).empty());

        std::vector<CFeatureListEntry> expected = {Entry("Nature", "B Sand", "Dune.png"),
                                                   Entry("Nature", "A Rocks", "Boulder.png"),
                                                   Entry("Nature", "C Trees", "Oak.Tree.png")};
        // Follows the manager's own rule: rows in ascending order, each appended only if the list
        // does not hold it yet. A result that the first page already added is therefore not
        // expected twice.
        for (int row : {1, 2, 3})
            if (std::find(expected.begin(), expected.end(), results[size_t(row)]) == expected.end())
                expected.push_back(results[size_t(row)]);
        // Held by reference, since the checks after the removal read the same list again and must
        // see it shortened.
        const CFeatureList& list = dialog.GetFeatureLists()[0];
        ASSERT_EQ(list.GetSize(), int(expected.size()));
        for (int i = 0; i < list.GetSize(); ++i)
            EXPECT_EQ(list.GetEntry(i), expected[size_t(i)]) << i;
        EXPECT_EQ(dialog.m_userListCtrl->GetItemCount(), list.GetSize());
        // Adding leaves row 0 selected. That selection is cleared again before the clicks for the
        // removal, so that only the clicked rows are taken.
        EXPECT_EQ(SelectedRows(dialog.m_userListCtrl), std::vector<long>{0});
        // Image i belongs to row i; row 1 is Boulder, the first picture added after Dune.
        EXPECT_EQ(Colours(dialog.m_userImageList)[1], ColourOfPicture("Nature/A Rocks/Boulder.png"));

        // removing rows 0 and 2 keeps the others in order
        dialog.m_userListCtrl->SetItemState(0, 0, wxLIST_STATE_SELECTED);
        ClickRows(dialog.m_userListCtrl, {0, 2});
        ClickOn(dialog.m_removeButton);
        // The higher index goes first: erasing index 0 before it would shift the entries, and
        // index 2 would then name the former entry 3.
        expected.erase(expected.begin() + 2);
        expected.erase(expected.begin());
        ASSERT_EQ(list.GetSize(), int(expected.size()));
        for (int i = 0; i < list.GetSize(); ++i)
            EXPECT_EQ(list.GetEntry(i), expected[size_t(i)]) << i;
        EXPECT_EQ(dialog.m_userListCtrl->GetItemCount(), list.GetSize());
        Close(dialog);
        // Still inside the modal loop, so the click on Close itself must have written the file,
        // with the entries in their edited order.
        EXPECT_EQ(ReadList("Mine.vtfls"), expected);
    });
}

// Uses the selection as a marker for a rebuild: a selection that survives means the rows were left
// alone, one that is gone means they were made anew. Going to the search page leaves them alone;
// only coming back to the first page rebuilds them.
TEST_F(FeatureListManagerTest, SwitchingToAllFeaturesRefillsTheUserList)
{
    WriteList("Mine.vtfls", {Entry("Nature", "B Sand", "Dune.png"), Entry("Nature", "A Rocks", "Pebble.png")});
    CFeatureListManagerDlg dialog(APP_THEME_LIGHT, nullptr, 8999, "Feature List Manager");
    GiveCatalogue(dialog);
    RunModal(&dialog, [&] {
        ClickRows(dialog.m_userListCtrl, {1});
        ASSERT_EQ(SelectedRows(dialog.m_userListCtrl), std::vector<long>{1});
        ShowPage(dialog, 1);
        EXPECT_EQ(SelectedRows(dialog.m_userListCtrl), std::vector<long>{1});
        ShowPage(dialog, 0);
        // rebuilt: the rows are new and none is selected
        EXPECT_TRUE(SelectedRows(dialog.m_userListCtrl).empty());
        // Exactly two thumbnails in list order: the refill has to replace the images, since
        // appending to them would give four.
        EXPECT_EQ(Colours(dialog.m_userImageList),
                  (std::vector<std::string>{ColourOfPicture("Nature/B Sand/Dune.png"),
                                            ColourOfPicture("Nature/A Rocks/Pebble.png")}));
        Close(dialog);
    });
}

TEST_F(FeatureListManagerTest, AMissingArtworkShowsTheBrokenLinkAndSurvivesClose)
{
    // Two ways to be missing: a set that the catalogue lacks, and a file name lacking in a
    // category that exists. The third entry exists and shows that one broken link does not shift
    // the thumbnails after it.
    const std::vector<CFeatureListEntry> entries = {Entry("Lost", "Gone", "Ghost.png"),
                                                    Entry("Nature", "A Rocks", "Missing.png"),
                                                    Entry("Nature", "C Trees", "Tree.png")};
    WriteList("Mine.vtfls", entries);
    CFeatureListManagerDlg dialog(APP_THEME_LIGHT, nullptr, 8999, "Feature List Manager");
    GiveCatalogue(dialog);
    RunModal(&dialog, [&] {
        EXPECT_EQ(Colours(dialog.m_userImageList),
                  (std::vector<std::string>{BrokenLinkColour(), BrokenLinkColour(),
                                            ColourOfPicture("Nature/C Trees/Tree.png")}));
        Close(dialog);
    });
    // Close writes the entries as they were read, not as the catalogue resolves them; otherwise
    // artwork that is absent for a while would drop out of the user's list for good.
    EXPECT_EQ(ReadList("Mine.vtfls"), entries);
}

TEST_F(FeatureListManagerTest, NewListWritesItsEmptyFileAtOnceAndIsChosenLast)
{
    WriteList("apple.vtfls", {Entry("Nature", "B Sand", "Dune.png")});
    WriteList("mango.vtfls", {});
    // Must be in place before the click on New List, because that click does not return until the
    // nested dialog has ended.
    auto names = NameNewLists("Trees");
    CFeatureListManagerDlg dialog(APP_THEME_LIGHT, nullptr, 8999, "Feature List Manager");
    GiveCatalogue(dialog);
    RunModal(&dialog, [&] {
        ClickOn(dialog.m_newListButton);
        EXPECT_EQ(names.runs, 1);
        EXPECT_TRUE(wxFileExists(ListPath("Trees.vtfls")));
        EXPECT_EQ(ReadList("Trees.vtfls"), std::vector<CFeatureListEntry>{});
        // A new list is appended, not sorted in: 'T' is 84 and 'a' is 97, so by character code
        // "Trees" would stand first.
        EXPECT_EQ(Choices(dialog.m_listChoice), (std::vector<std::string>{"apple", "mango", "Trees"}));
        EXPECT_EQ(dialog.m_listChoice->GetSelection(), 2);
        // The list shown before held one entry, so an empty control proves that the view followed
        // the new choice.
        EXPECT_EQ(dialog.m_userListCtrl->GetItemCount(), 0);
        // the window's close box: the new file stays, nothing else is written
        dialog.Close();
    });
    EXPECT_TRUE(wxFileExists(ListPath("Trees.vtfls")));
}

TEST_F(FeatureListManagerTest, DeletingAsksThenDeletesExactlyTheChosenListsFile)
{
    WriteList("Roads 2.0.vtfls", {});
    WriteList("Roads 2.vtfls", {});
    WriteList("Rivers.vtfls", {});
    // Captured by reference, so the test can change the reply between two presses of Delete. It is
    // declared before the message box hook and so outlives it.
    int answer = wxID_NO;
    MessageBoxes boxes([&](const wxString&) { return answer; });
    CFeatureListManagerDlg dialog(APP_THEME_LIGHT, nullptr, 8999, "Feature List Manager");
    GiveCatalogue(dialog);
    RunModal(&dialog, [&] {
        // by path: "Roads 2.0.vtfls" comes before "Roads 2.vtfls"
        EXPECT_EQ(Choices(dialog.m_listChoice), (std::vector<std::string>{"Rivers", "Roads 2.0", "Roads 2"}));
        Choose(dialog.m_listChoice, 1);
        ClickOn(dialog.m_deleteListButton);
        EXPECT_EQ(dialog.m_listChoice->GetCount(), 3u);
        EXPECT_TRUE(wxFileExists(ListPath("Roads 2.0.vtfls")));

        answer = wxID_YES;
        ClickOn(dialog.m_deleteListButton);
        // The ".0" is part of the name. Taking it for an extension and cutting it off would delete
        // "Roads 2.vtfls" instead.
        EXPECT_FALSE(wxFileExists(ListPath("Roads 2.0.vtfls")));
        EXPECT_TRUE(wxFileExists(ListPath("Roads 2.vtfls")));
        EXPECT_EQ(Choices(dialog.m_listChoice), (std::vector<std::string>{"Rivers", "Roads 2"}));
        // The deleted list stood at position 1, yet the choice goes back to the first list and not
        // to the one that moved up.
        EXPECT_EQ(dialog.m_listChoice->GetSelection(), 0);
        Close(dialog);
    });
    // One question for each press, the refused one included.
    ASSERT_EQ(boxes.texts.size(), 2u);
    EXPECT_EQ(boxes.texts[0], "Are you sure you want to delete this list?");
    EXPECT_EQ(boxes.captions[0], "Veltrana");
}

TEST_F(FeatureListManagerTest, AfterTheLastListIsDeletedNothingIsAddedOrWritten)
{
    WriteList("Only.vtfls", {Entry("Nature", "B Sand", "Dune.png")});
    MessageBoxes boxes([](const wxString&) { return int(wxID_YES); });
    CFeatureListManagerDlg dialog(APP_THEME_LIGHT, nullptr, 8999, "Feature List Manager");
    GiveCatalogue(dialog);
    RunModal(&dialog, [&] {
        ClickOn(dialog.m_deleteListButton);
        EXPECT_TRUE(dialog.m_listChoice->IsEmpty());
        EXPECT_EQ(dialog.m_userListCtrl->GetItemCount(), 0);
        // The page has a picture selected from the start, so Add does have something to add but no
        // list to take it. Both buttons must cope with no list being chosen.
        ClickOn(dialog.m_addButton);
        ClickOn(dialog.m_removeButton);
        EXPECT_TRUE(dialog.GetFeatureLists().empty());
        Close(dialog);
    });
    wxArrayString files;
    // Neither the deleted file nor a new default list may appear on Close: the default is made on
    // opening, not whenever the lists run out.
    EXPECT_EQ(wxDir::GetAllFiles(ListsFolder(), &files), 0u);
}

TEST_F(FeatureListManagerTest, ANameWithADotIsWrittenBackToItsOwnFile)
{
    // Only the last ending is taken off for display, giving "Old.vtfls". Saving has to put it back
    // even though the name already seems to end in it.
    WriteList("Old.vtfls.vtfls", {});
    CFeatureListManagerDlg dialog(APP_THEME_LIGHT, nullptr, 8999, "Feature List Manager");
    GiveCatalogue(dialog);
    RunModal(&dialog, [&] {
        EXPECT_EQ(Choices(dialog.m_listChoice), std::vector<std::string>{"Old.vtfls"});
        // No row is clicked first: the page opens with its first row selected, which is Boulder.
        ClickOn(dialog.m_addButton);
        Close(dialog);
    });
    EXPECT_EQ(ReadList("Old.vtfls.vtfls"), std::vector<CFeatureListEntry>{Entry("Nature", "A Rocks", "Boulder.png")});
    EXPECT_FALSE(wxFileExists(ListPath("Old.vtfls")));
}

TEST_F(FeatureListManagerTest, TheCloseBoxLeavesTheFilesAsTheyWere)
{
    WriteList("Mine.vtfls", {Entry("Nature", "B Sand", "Dune.png")});
    const std::string before = FileText("Mine.vtfls");
    CFeatureListManagerDlg dialog(APP_THEME_LIGHT, nullptr, 8999, "Feature List Manager");
    GiveCatalogue(dialog);
    const int result = RunModal(&dialog, [&] {
        ClickOn(dialog.m_addButton);
        // Makes sure there is an unsaved change; without one, an unchanged file would prove
        // nothing.
        ASSERT_EQ(dialog.GetFeatureLists()[0].GetSize(), 2);
        dialog.Close();
    });
    EXPECT_EQ(result, wxID_CANCEL);
    EXPECT_EQ(FileText("Mine.vtfls"), before);
}

// Escape ends the dialog as the close box does: not left unanswered for want of a Cancel button.
TEST_F(FeatureListManagerTest, EscapeEndsItAsTheCloseBoxDoes)
{
    WriteList("Mine.vtfls", {Entry("Nature", "B Sand", "Dune.png")});
    const std::string before = FileText("Mine.vtfls");
    CFeatureListManagerDlg dialog(APP_THEME_LIGHT, nullptr, 8999, "Feature List Manager");
    GiveCatalogue(dialog);
    const int result = RunModal(&dialog, [&] {
        ClickOn(dialog.m_addButton);
        ASSERT_EQ(dialog.GetFeatureLists()[0].GetSize(), 2);
        // The key is sent as input and not by a call on the dialog, so events have to be pumped
        // until the modal loop has ended.
        TestInput().Char(WXK_ESCAPE);
        PumpUntil([&] { return !dialog.IsModal(); }, 2000);
    });
    EXPECT_EQ(result, wxID_CANCEL);
    EXPECT_EQ(FileText("Mine.vtfls"), before);
}

TEST_F(FeatureListManagerTest, AFileTheArchiveRefusesIsReportedOnceAndSkipped)
{
    // files announcing 2^31 - 1 and 2^31 entries while holding one, and a file that is no XML
    auto announcing = [](const char* count) {
        return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<VLT version=\"0.27\">\n    <Children Ct=\"") +
               count + "\"/>\n    <FeatureList><Text0>Nature</Text0><Text1>B Sand</Text1><Text2>Dune.png</Text2>"
                       "</FeatureList>\n</VLT>\n";
    };
    // The first count is the largest a signed 32-bit integer holds, the second no longer fits one,
    // so both a huge and an overflowing count are covered. The files stand in character code order
    // ('.' before 'r' in the first two), which lets message i be matched with file i below.
    const std::vector<std::pair<wxString, std::string>> refused = {
        {"Huge.vtfls", announcing("2147483647")}, {"Huger.vtfls", announcing("2147483648")},
        {"Junk.vtfls", "not xml at all"}};
    for (const auto& [name, text] : refused)
        WriteFile(name, text);
    WriteList("Good.vtfls", {Entry("Nature", "B Sand", "Dune.png")});
    CFeatureListManagerDlg dialog(APP_THEME_LIGHT, nullptr, 8999, "Feature List Manager");
    GiveCatalogue(dialog);
    RunModal(&dialog, [&] {
        EXPECT_EQ(Choices(dialog.m_listChoice), std::vector<std::string>{"Good"});
        Close(dialog);
    });
    // Counted after Close, so saving must not report the refused files a second time. The ASSERT
    // also guards the indexing that follows.
    ASSERT_EQ(m_messages.messages.size(), refused.size());
    for (size_t i = 0; i < refused.size(); ++i) {
        EXPECT_NE(m_messages.messages[i].find(refused[i].first), wxString::npos) << m_messages.messages[i];
        // never written over
        EXPECT_EQ(FileText(refused[i].first), refused[i].second);
    }
}

TEST_F(FeatureListManagerTest, AListThatCannotBeWrittenIsReportedByName)
{
    WriteList("Stuck.vtfls", {});
    // a folder where the new list's file would go passes the name check and takes no file
    wxFileName::Mkdir(ListPath("Trees.vtfls"));
    auto names = NameNewLists("Trees");
    CFeatureListManagerDlg dialog(APP_THEME_LIGHT, nullptr, 8999, "Feature List Manager");
    GiveCatalogue(dialog);
    RunModal(&dialog, [&] {
        ClickOn(dialog.m_newListButton);
        ASSERT_EQ(m_messages.messages.size(), 1u);
        EXPECT_NE(m_messages.messages[0].find(ListPath("Trees.vtfls")), wxString::npos) << m_messages.messages[0];
        // a list file that became a folder while the dialog was open
        wxRemoveFile(ListPath("Stuck.vtfls"));
        // The file had to go first, as a folder cannot be made under a name in use. The list was
        // loaded properly, so only the writing on Close can fail.
        wxFileName::Mkdir(ListPath("Stuck.vtfls"));
        Close(dialog);
    });
    // One message from making "Trees" and two from Close, which tries each list in turn: "Stuck"
    // first, then "Trees", which stayed in the dialog at the end although its file could not be
    // made. One failure does not stop the writing of the rest.
    ASSERT_EQ(m_messages.messages.size(), 3u);
    EXPECT_NE(m_messages.messages[1].find(ListPath("Stuck.vtfls")), wxString::npos) << m_messages.messages[1];
    EXPECT_NE(m_messages.messages[2].find(ListPath("Trees.vtfls")), wxString::npos) << m_messages.messages[2];
}
