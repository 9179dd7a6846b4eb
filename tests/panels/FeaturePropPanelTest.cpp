// The feature panel's catalogue in the frame's properties window: the "All Features" list and its
// "All Categories" view, the user's feature lists, the search, the choice of a picture and what is
// sent, "Manage Lists", and rebuilding the catalogue while every list shows thumbnails; advancing
// to the next picture after each placement with "Cycle List"; the look and fill options with
// their ranges, the sections by feature type and lock, the theme and the toggle image. Features
// come from a temporary data folder that the frame's feature library is loaded from too.
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <wx/button.h>
#include <wx/imaglist.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/settings.h>
#include <wx/stattext.h>
#include <wx/tglbtn.h>

#include "PanelDriving.h"
#include "ScreenGrab.h"
#include "archive/settings/AppTheme.h"
#include "archive/GlobalFunctions.h"
#include "controls/ListSelection.h"
#include "controls/ResourceImages.h"
#include "archive/files/XMLArchive.h"
#include "items/annotation/FeatureItem.h"
#include "items/art/TileImageList.h"
#include "panels/annotation/FeaturePropPanel.h"
#include "properties/annotation/FeatureProperties.h"
#include "view/MapWindow.h"
#include "view/ViewHost.h"

namespace fs = std::filesystem;

namespace {

// Builds the triple that names a picture. The tests use it both as input and as the expected value
// of a comparison, so the file name carries its extension ("Oak.png"), while the lists show the
// name without it ("Oak").
CFeatureListEntry Entry(const wxString& artSet, const wxString& category, const wxString& fileName)
{
    CFeatureListEntry entry;
    entry.artSet = artSet;
    entry.category = category;
    entry.fileName = fileName;
    return entry;
}

// Common ground for the tests below. It lays out the folder on disk, hands out the panel and
// offers helpers that act on it as a user or the frame would. The helpers that show a record end
// by clearing sent, so a test counts only what its own later steps send.
class FeaturePanelTest : public PanelMapFixture
{
protected:
    // The order matters: the base fixture comes first, then the data paths are turned to the
    // temporary folder, then the pictures are written, and only then is the panel asked for, so
    // that it finds the folder filled when it is made.
    void SetUp() override
    {
        PanelMapFixture::SetUp();
        // Saving a PNG needs its handler. Image handlers are registered for the whole process, so
        // they are added only if an earlier test has not done it.
        if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
            wxInitAllImageHandlers();
        // mkdtemp writes the final name over the X's in its argument, so this has to be a writable
        // array and not a pointer to a literal.
        char folderTemplate[] = "/tmp/vlt-features-XXXXXX";
        const char* folder = mkdtemp(folderTemplate);
        ASSERT_NE(folder, nullptr);
        m_root = folder;
        // Both paths are global to the program. They are kept here, before being replaced, for
        // TearDown to put back.
        m_savedData = GetDataPath();
        m_savedUser = GetUserDataPath();
        // Program data and user data share one root, so the pictures under Features and the lists
        // under FeatureLists both lie in the folder that TearDown deletes.
        SetDataPath(wxString::FromUTF8(m_root.string()) + "/");
        SetUserDataPath(wxString::FromUTF8(m_root.string()) + "/");
        // "Nature": three categories of 2, 1 and 3 pictures; "Ruins": one
        for (const char* file : {"Nature/A Rocks/Boulder.png", "Nature/A Rocks/Pebble.png", "Nature/B Sand/Dune.png",
                                 "Nature/C Trees/Oak.png", "Nature/C Trees/Pine tree.png", "Nature/C Trees/Willow.png",
                                 "Ruins/Walls/Tower.png"})
            WritePng(file);
        // WriteList does not create its folder as WritePng does, so it has to exist before a test
        // writes a list.
        fs::create_directories(m_root / "FeatureLists");
        // Called before the panel is asked for, so that what a derived fixture adds is part of the
        // catalogue from the start.
        MorePictures();
        if (!m_panelAtSetUp)
            return;
        panel = properties->GetFeaturePanel();
        ASSERT_NE(panel, nullptr);
    }
    // Pictures a test needs in the catalogue as the panel is first made.
    virtual void MorePictures() {}
    // The paths are put back before the folder goes, so that nothing is left pointing at a deleted
    // place. The error code overload keeps a failed removal from throwing out of the teardown.
    void TearDown() override
    {
        SetDataPath(m_savedData);
        SetUserDataPath(m_savedUser);
        std::error_code ignored;
        fs::remove_all(m_root, ignored);
        PanelMapFixture::TearDown();
    }

    // Writes a plain green picture of 30 x 20 pixels at "set/category/file" below Features, making
    // the set and category folders on the way. A failed assertion here ends only this helper, not
    // the test that called it.
    void WritePng(const std::string& relative)
    {
        const fs::path path = m_root / "Features" / relative;
        fs::create_directories(path.parent_path());
        wxImage image(30, 20);
        image.SetRGB(wxRect(0, 0, 30, 20), 0, 128, 0);
        ASSERT_TRUE(image.SaveFile(wxString::FromUTF8(path.string()), wxBITMAP_TYPE_PNG));
    }
    // Goes through the program's own serialisation, so the file has the form that the panel reads
    // back. Close is checked because a failed write would otherwise show up only later, as a list
    // that is missing. The panel learns of the file when its lists are next loaded.
    void WriteList(const std::string& name, const std::vector<CFeatureListEntry>& entries)
    {
        CFeatureList list;
        for (const CFeatureListEntry& entry : entries)
            list.AddFeatureListEntry(entry);
        CXMLArchive archive(wxString::FromUTF8((m_root / "FeatureLists" / name).string()), VLT_FILE_XML, true);
        list.Serialize(archive);
        ASSERT_TRUE(archive.Close());
    }

    // As the frame does after the art manager rebuilt the artwork: the library, then the panel.
    void LoadCatalogue()
    {
        // The library is emptied before it is filled, so that the pictures of a set deleted from
        // disk do not stay in it. The panel's steps follow, as its lists look their pictures up in
        // the library: first the sets, then the user's lists, then the choice of lists, and last
        // the thumbnails of the chosen list.
        const wxString features = GetVLTFolder(VLT_FOLDER_FEATURES);
        frame->GetFeatureImageList()->RemoveAll();
        CMainFrameWx::LoadItemDirectoryInto(*frame->GetFeatureImageList(), features, {}, 0);
        properties->ProcessSets(features, UI_SIZE_SMALL);
        panel->LoadLists();
        panel->LoadListCombo();
        panel->LoadFeatureListUserCtrl();
    }
    // Shows the panel with a record of the picture (a selection's or the tool's).
    void Show(const CFeatureListEntry& picture, bool tool)
    {
        // The last pointer given to SetProperties tells the two modes apart: a selection passes
        // its indices, the tool passes none. Whatever loading the record sends is dropped after
        // the pump, so sent starts empty for the caller.
        CFeatureProperties record;
        record.m_image = picture;
        properties->SetProperties(&record, CTheme(), tool, tool ? nullptr : &m_indices, false);
        PumpFor(50);
        sent.clear();
    }
    // Page 0 holds the sets and categories, page 1 the user's lists, page 2 the search.
    // SetSelection on a notebook raises the page change events, so the panel reacts as it does to
    // a click on the tab.
    void ShowPage(int page)
    {
        panel->m_catalogueNotebook->SetSelection(size_t(page));
        PumpFor(30);
    }
    // Setting a choice's selection from code raises no event, so the event that a user's pick
    // would cause is built and handed to the control, with the index in it as the handler would
    // find it.
    void Choose(wxChoice* choice, int index)
    {
        choice->SetSelection(index);
        wxCommandEvent event(wxEVT_CHOICE, choice->GetId());
        event.SetEventObject(choice);
        event.SetInt(index);
        choice->GetEventHandler()->ProcessEvent(event);
        PumpQueued();
    }
    // A real click on a row of a thumbnail list.
    void ClickRow(wxListCtrl* list, int row)
    {
        // The rectangle is read twice because EnsureVisible may scroll the list, which moves the
        // row. The first reading only makes sure that the row exists, the second gives the place
        // to click, at the middle of the thumbnail.
        wxRect rect;
        ASSERT_TRUE(list->GetItemRect(row, rect, wxLIST_RECT_ICON));
        list->EnsureVisible(row);
        PumpFor(30);
        list->GetItemRect(row, rect, wxLIST_RECT_ICON);
        user::ClickAt(list, rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2));
        PumpFor(50);
    }
    // Typing alone is not the search: the text is entered first, then the button with id 10614 is
    // clicked to run it on the current text and set.
    void Search(const wxString& text)
    {
        TypeInto(panel->m_searchText, text);
        PumpFor(20);
        ClickOn(dynamic_cast<wxWindow*>(panel->FindWindow(10614)));
        PumpFor(50);
    }
    // Gives the first selected row, or -1 if no row is selected.
    static int Selected(wxListCtrl* list)
    {
        return int(list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED));
    }
    // The labels in row order. An entry that the library does not know appears as an empty string,
    // so it still counts as a row.
    static std::vector<std::string> Rows(wxListCtrl* list)
    {
        std::vector<std::string> rows;
        for (int i = 0; i < list->GetItemCount(); ++i)
            rows.push_back(list->GetItemText(i).ToStdString());
        return rows;
    }
    // Shows a whole record (a selection's or the tool's).
    void ShowRecord(const CFeatureProperties& record, bool tool, bool locked = false)
    {
        // SetProperties takes a pointer to a non-const record, hence the cast, which lets the
        // tests pass temporaries and constants. As in Show, the indices are passed only for a
        // selection, and sent is cleared last.
        properties->SetProperties(const_cast<CFeatureProperties*>(&record), CTheme(), tool,
                                  tool ? nullptr : &m_indices, locked);
        PumpFor(50);
        sent.clear();
    }
    // A feature placed by a real click with the feature tool.
    CFeatureItem* Place(const wxPoint& at)
    {
        // The new feature is recognised by the count growing by exactly one within three seconds,
        // and it is then the last in the list. If nothing or more than one was added the result is
        // null, so callers assert on it before using it.
        const size_t before = Base()->lists[ITEM_FEATURE].size();
        user::ClickAt(view->GetScrolledWindow(), at);
        PumpUntil([&] { return Base()->lists[ITEM_FEATURE].size() > before; }, 3000);
        PumpFor(30);
        if (Base()->lists[ITEM_FEATURE].size() != before + 1)
            return nullptr;
        return dynamic_cast<CFeatureItem*>(Base()->lists[ITEM_FEATURE].back());
    }
    void FireTimer()
    {
        // Runs the delayed send at once instead of waiting out the pause. It first insists that
        // the timer is running, as a Notify without a pending send would prove nothing.
        ASSERT_TRUE(panel->GetCore().GetTimer().IsRunning()) << "no send is waiting";
        panel->GetCore().GetTimer().Notify();
        PumpQueued();
    }
    // Every record sent carries its picture and no name.
    void ExpectPictureWithoutName()
    {
        // Passes when nothing was sent, so callers check the number of changes as well. The cast
        // relies on CopyOfKind, which keeps feature records and gives null for other kinds.
        for (const SentChange& change : sent) {
            const auto& record = *std::static_pointer_cast<CFeatureProperties>(change.record);
            EXPECT_NE(record.m_flags & CFeatureProperties::FLAG_IMAGE, 0u);
            // The name must not be marked as edited, or going to the next picture would also carry
            // a name to the feature.
            EXPECT_FALSE(record.m_name.IsEditingAllowed(CPropertyName::FLAG_NAME));
        }
    }
    const CFeatureProperties& LastFeature() const { return Last<CFeatureProperties>(); }
    // Takes a copy by value, so that a kept record stays as it was when sent, even if the panel
    // goes on changing its own. Records of other kinds give null.
    std::shared_ptr<CItemProperties> CopyOfKind(CItemProperties* record) override
    {
        if (auto* feature = dynamic_cast<CFeatureProperties*>(record))
            return std::make_shared<CFeatureProperties>(*feature);
        return nullptr;
    }

    // Belongs to the properties window and is not deleted here. It stays null after SetUp if
    // m_panelAtSetUp is false, and the test then fetches it once the tool has made the panel.
    CFeaturePropPanel* panel = nullptr;
    fs::path m_root;
    wxString m_savedData, m_savedUser;
    // Stands for a selection of one item. SetProperties gets its address, and null in its place
    // for the tool's defaults.
    std::vector<int> m_indices{0};
    // Else the panel is first made as the frame first shows it.
    bool m_panelAtSetUp = true;
};

} // namespace

TEST_F(FeaturePanelTest, AllCategoriesSelectsThePictureAtTheRowAfterTheEarlierCategories)
{
    LoadCatalogue();
    Show(Entry("Nature", "C Trees", "Oak.png"), false);
    ASSERT_EQ(panel->m_categoryChoice->GetStringSelection(), "C Trees");
    // While one category is shown, rows count from its own first picture: "Oak" is row 0 here,
    // although it is the fourth picture of the set.
    EXPECT_EQ(Selected(panel->m_featureListCtrl), 0);

    // "All Categories" is the last entry of the choice, behind the real categories, so it is found
    // from the count and not by a fixed index.
    Choose(panel->m_categoryChoice, int(panel->m_categoryChoice->GetCount()) - 1);
    // 2 + 1 + 3 pictures of "Nature". The one in "Ruins" is not among them, as the view covers the
    // chosen set only.
    EXPECT_EQ(panel->m_featureListCtrl->GetItemCount(), 6);
    EXPECT_EQ(panel->m_featureListCtrl->GetImageList(wxIMAGE_LIST_NORMAL), panel->m_allImageList);
    EXPECT_EQ(panel->m_allImageList->GetImageCount(), 6);
    Show(Entry("Nature", "C Trees", "Pine tree.png"), false);
    EXPECT_EQ(panel->m_categoryChoice->GetStringSelection(), "All Categories");
    // "Pine tree" is the second picture of the third category, so two rocks, one sand picture and
    // "Oak" come before it: row 4. The view also stays on "All Categories" instead of switching to
    // the picture's own category.
    EXPECT_EQ(Selected(panel->m_featureListCtrl), 2 + 1 + 1);

    // a picture the library does not know: the first set and category, nothing selected
    Show(Entry("Gone", "C Trees", "Pine tree.png"), false);
    EXPECT_EQ(panel->m_setChoice->GetSelection(), 0);
    EXPECT_EQ(panel->m_categoryChoice->GetSelection(), 0);
    EXPECT_EQ(Rows(panel->m_featureListCtrl), (std::vector<std::string>{"Boulder", "Pebble"}));
    EXPECT_EQ(Selected(panel->m_featureListCtrl), -1);
}

TEST_F(FeaturePanelTest, ChoosingAPictureSendsItOnceAndTheArtSetFollowsTheMode)
{
    LoadCatalogue();
    Show(Entry("Nature", "A Rocks", "Boulder.png"), true);
    ClickRow(panel->m_featureListCtrl, 1);
    ASSERT_EQ(sent.size(), 1u);
    // Only the low 16 bits of the code are compared here, whatever the upper bits hold.
    EXPECT_EQ(sent.back().code & 0xFFFF, 34);
    EXPECT_EQ(LastFeature().m_image, Entry("Nature", "A Rocks", "Pebble.png"));
    EXPECT_TRUE(LastFeature().m_flags & CFeatureProperties::FLAG_IMAGE);
    // the row of the record's picture sends nothing
    sent.clear();
    // After the click above the panel's record already holds "Pebble", so choosing that row again
    // is no change.
    ClickRow(panel->m_featureListCtrl, 1);
    EXPECT_TRUE(sent.empty());

    // the tool's defaults take the new set's first picture
    Choose(panel->m_setChoice, 1);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(LastFeature().m_image, Entry("Ruins", "Walls", "Tower.png"));

    // selected features: the list changes, nothing is sent
    Show(Entry("Nature", "A Rocks", "Boulder.png"), false);
    // The same choice as for the tool. Here it only browses: sending the new set's first picture
    // would replace the picture of each selected feature before the user has picked one.
    Choose(panel->m_setChoice, 1);
    EXPECT_EQ(Rows(panel->m_featureListCtrl), (std::vector<std::string>{"Tower"}));
    EXPECT_TRUE(sent.empty());
}

TEST_F(FeaturePanelTest, SearchFindsNamesKeepsResultsOnEmptyTextAndReportsNoMatches)
{
    LoadCatalogue();
    Show(Entry("Nature", "A Rocks", "Boulder.png"), false);
    ShowPage(2);
    ASSERT_EQ(panel->m_currentPage, 2);
    // "All Sets" is the last entry of the choice, behind the real sets.
    Choose(panel->m_searchSetChoice, int(panel->m_searchSetChoice->GetCount()) - 1); // "All Sets"
    Search("TREE");
    // The case of the text does not matter, and the category's name is not searched: "Oak" and
    // "Willow" lie in "C Trees" and are still not found.
    EXPECT_EQ(Rows(panel->m_featureSearchCtrl), (std::vector<std::string>{"Pine tree"}));
    EXPECT_FALSE(panel->m_noMatchesLabel->IsShown());

    Search("o"); // catalogue order: sets, categories, files
    EXPECT_EQ(Rows(panel->m_featureSearchCtrl),
              (std::vector<std::string>{"Boulder", "Oak", "Willow", "Tower"}));
    ASSERT_EQ(panel->m_searchResults.size(), 4u);
    EXPECT_EQ(panel->m_searchResults[3], Entry("Ruins", "Walls", "Tower.png"));

    // An empty text runs no new search, so the four results of "o" stay.
    Search("");
    EXPECT_EQ(panel->m_featureSearchCtrl->GetItemCount(), 4);

    // Each file ends in ".png", so finding nothing shows that the extension is left out of the
    // search.
    Search("png");
    EXPECT_EQ(panel->m_featureSearchCtrl->GetItemCount(), 0);
    ASSERT_TRUE(panel->m_noMatchesLabel->IsShown());
    const wxRect list = panel->m_featureSearchCtrl->GetScreenRect();
    const wxRect label = panel->m_noMatchesLabel->GetScreenRect();
    // The label is centred across the list and its top edge lies at half the list's height. One
    // pixel is allowed sideways because both centres come from halving whole numbers.
    EXPECT_NEAR(label.x + label.width / 2, list.x + list.width / 2, 1);
    EXPECT_EQ(label.y, list.y + list.height / 2);
    // drawn where it stands, over the empty list
    frame->Update();
    wxYield();
    EXPECT_TRUE(ScreenShowsDarkPixels(label));

    ShowPage(0);
    EXPECT_FALSE(panel->m_noMatchesLabel->IsShown());
}

TEST_F(FeaturePanelTest, UserListsInNameOrderWithUnknownEntriesChosenAsTheyStand)
{
    // Written in reverse order of name, so the order checked below cannot come from the order of
    // writing. The choice shows the names without their extension.
    WriteList("Ruins.vtfls", {Entry("Ruins", "Walls", "Tower.png")});
    WriteList("Forest.vtfls", {Entry("Nature", "C Trees", "Oak.png"), Entry("Lost", "Gone", "Ghost.png")});
    LoadCatalogue();
    Show(Entry("Nature", "A Rocks", "Boulder.png"), true);
    ASSERT_EQ(panel->m_listsChoice->GetCount(), 2u);
    EXPECT_EQ(panel->m_listsChoice->GetString(0), "Forest");
    EXPECT_EQ(panel->m_listsChoice->GetString(1), "Ruins");
    EXPECT_EQ(panel->m_fillListsChoice->GetString(0), "Forest");

    ShowPage(1);
    // Drops whatever opening the page sent, so that the check after the click sees only the click.
    sent.clear();
    // The unknown entry keeps its row, with an empty label, and its own 44 x 44 cell in the image
    // list. Without that cell the images of later rows would no longer match their row numbers.
    EXPECT_EQ(Rows(panel->m_featureListUserCtrl), (std::vector<std::string>{"Oak", ""}));
    EXPECT_EQ(panel->m_userImageList->GetImageCount(), 2);
    EXPECT_EQ(panel->m_userImageList->GetBitmap(1).GetSize(), wxSize(44, 44));
    ClickRow(panel->m_featureListUserCtrl, 1);
    ASSERT_FALSE(sent.empty());
    // The entry goes out as the list file names it, although the library has no such picture.
    EXPECT_EQ(LastFeature().m_image, Entry("Lost", "Gone", "Ghost.png"));
}

TEST_F(FeaturePanelTest, BothManageListsButtonsRunTheManagerThenRereadAndSend)
{
    LoadCatalogue();
    Show(Entry("Nature", "A Rocks", "Boulder.png"), false);
    int runs = 0;
    // Answers each dialog that opens while it is alive. The list file is written while the manager
    // is open, so it can appear on the page only if the panel reads the lists again after the
    // dialog has closed.
    DialogScript script([&](wxDialog* dialog) {
        ++runs;
        EXPECT_EQ(dialog->GetTitle(), "Feature List Manager");
        WriteList("Made.vtfls", {Entry("Nature", "B Sand", "Dune.png")});
        return wxID_OK;
    });
    ShowPage(1);
    ClickOn(panel->m_listsButton);
    EXPECT_EQ(runs, 1);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(Rows(panel->m_featureListUserCtrl), (std::vector<std::string>{"Dune"}));

    // The button's event is handed straight to its handler, so the button need not be on screen:
    // the fill lists are shown only for a fill feature that cycles.
    wxCommandEvent click(wxEVT_BUTTON, panel->m_fillListsButton->GetId());
    click.SetEventObject(panel->m_fillListsButton);
    panel->m_fillListsButton->GetEventHandler()->ProcessEvent(click);
    EXPECT_EQ(runs, 2);
    // One send for each run of the manager. sent is not cleared in between, so the count is two.
    EXPECT_EQ(sent.size(), 2u);
}

TEST_F(FeaturePanelTest, RebuildingEmptiesEveryListBeforeFreeingItsThumbnails)
{
    WriteList("Forest.vtfls", {Entry("Nature", "C Trees", "Oak.png")});
    LoadCatalogue();
    Show(Entry("Nature", "A Rocks", "Boulder.png"), false);
    // Fills the fill list although its notebook is not shown: rebuilding has to let go of the
    // thumbnails of hidden lists too.
    Choose(panel->m_fillListsChoice, 0);
    ShowPage(2);
    Search("o");
    ASSERT_GT(panel->m_featureSearchCtrl->GetItemCount(), 0);
    ASSERT_GT(panel->m_fillListCtrl->GetItemCount(), 0);

    // a set gone from disk: the search results and the fill list are emptied, not left pointing
    // at freed thumbnails; the reloaded lists show the new lists
    fs::remove_all(m_root / "Features" / "Ruins");
    LoadCatalogue();
    EXPECT_EQ(panel->m_featureSearchCtrl->GetItemCount(), 0);
    // An empty list is not enough: the control must also have let go of the image list, as it
    // would otherwise keep a pointer to freed memory.
    EXPECT_EQ(panel->m_featureSearchCtrl->GetImageList(wxIMAGE_LIST_NORMAL), nullptr);
    EXPECT_EQ(panel->m_setChoice->GetCount(), 1u);
    // Set 0 and category 0, from the thumbnails made by the rebuild. Comparing pointers shows that
    // the control was given the new list and not left with the old one.
    EXPECT_EQ(panel->m_featureListCtrl->GetImageList(wxIMAGE_LIST_NORMAL), panel->m_thumbnails.Get(0, 0));
    EXPECT_EQ(panel->m_featureListUserCtrl->GetImageList(wxIMAGE_LIST_NORMAL), panel->m_userImageList);
    // Forces a repaint, since a stale image list would be touched only when the controls draw.
    panel->Refresh();
    PumpFor(50);
}

TEST_F(FeaturePanelTest, RebuildingWhileEveryListShowsThumbnailsDrawsFromNoFreedList)
{
    WriteList("Forest.vtfls", {Entry("Nature", "C Trees", "Oak.png"), Entry("Ruins", "Walls", "Tower.png")});
    LoadCatalogue();
    Show(Entry("Nature", "A Rocks", "Boulder.png"), false);
    Choose(panel->m_categoryChoice, int(panel->m_categoryChoice->GetCount()) - 1); // "All Categories"
    Choose(panel->m_fillListsChoice, 0);
    // Each page is visited once so that its list has filled itself before the rebuild. The loop
    // below checks this, as an empty list would make the rest of the test meaningless.
    ShowPage(1);
    ShowPage(2);
    Choose(panel->m_searchSetChoice, int(panel->m_searchSetChoice->GetCount()) - 1);
    Search("o");
    wxListCtrl* lists[] = {panel->m_featureListCtrl, panel->m_featureListUserCtrl, panel->m_featureSearchCtrl,
                           panel->m_fillListCtrl};
    for (wxListCtrl* list : lists) {
        ASSERT_GT(list->GetItemCount(), 0);
        ASSERT_NE(list->GetImageList(wxIMAGE_LIST_NORMAL), nullptr);
    }
    ASSERT_EQ(panel->m_featureListCtrl->GetImageList(wxIMAGE_LIST_NORMAL), panel->m_allImageList);

    // rebuilt twice, the second time with a set fewer: each list either shows nothing or a list
    // that is alive, its every cell readable, and every page draws
    LoadCatalogue();
    fs::remove_all(m_root / "Features" / "Ruins");
    LoadCatalogue();
    for (wxListCtrl* list : lists) {
        wxImageList* images = list->GetImageList(wxIMAGE_LIST_NORMAL);
        if (list->GetItemCount() == 0)
            continue;
        ASSERT_NE(images, nullptr);
        // A row uses the image of its own number, so the two counts must agree. Fewer images than
        // rows would leave rows without a picture.
        ASSERT_EQ(images->GetImageCount(), list->GetItemCount());
        for (int i = 0; i < images->GetImageCount(); ++i)
            EXPECT_TRUE(images->GetBitmap(i).IsOk());
    }
    // Results are not searched again after a rebuild, they are dropped, as their rows could name
    // pictures that are gone.
    EXPECT_EQ(panel->m_featureSearchCtrl->GetItemCount(), 0);
    // A fill feature without cycling still uses the catalogue, so its three pages can be drawn in
    // this state. Update paints at once instead of leaving it to the event loop.
    properties->SetFeatureType(FEATURE_TYPE_FILL, true);
    for (int page : {0, 1, 2}) {
        ShowPage(page);
        panel->m_catalogueNotebook->Update();
        PumpFor(30);
    }
    // The fill notebook needs both a fill feature and cycling. The flag is set in the panel's own
    // record, and the type is set again after it so that the sections are worked out anew. The
    // flag and the type are put back in the same order at the end.
    panel->m_properties.SetMultipleImage(true);
    properties->SetFeatureType(FEATURE_TYPE_FILL, true);
    ASSERT_TRUE(panel->m_fillNotebook->IsShown());
    panel->m_fillListCtrl->Refresh();
    panel->m_fillListCtrl->Update();
    PumpFor(30);
    panel->m_properties.SetMultipleImage(false);
    properties->SetFeatureType(FEATURE_TYPE_SINGLE, true);
}

TEST_F(FeaturePanelTest, WithTheFeatureToolTheChosenPictureIsTheNextFeaturePlaced)
{
    LoadCatalogue();
    frame->ToolSelection(TOOL_FEATURE, TOOL_TYPE_CREATE, true, false);
    PumpFor(100);
    ASSERT_EQ(properties->GetShownPanel(), panel);
    ASSERT_TRUE(panel->m_bToolDefaults);
    Choose(panel->m_categoryChoice, 2); // "C Trees"
    // With the tool active a new category may itself send a picture, so only the click on the row
    // is counted.
    sent.clear();
    ClickRow(panel->m_featureListCtrl, 2);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent.back().code & 0xFFFF, 34);
    EXPECT_EQ(LastFeature().m_image, Entry("Nature", "C Trees", "Willow.png"));

    const size_t before = Base()->lists[ITEM_FEATURE].size();
    CMapWindow* window = view->GetScrolledWindow();
    user::ClickAt(window, wxPoint(300, 250));
    PumpUntil([&] { return Base()->lists[ITEM_FEATURE].size() > before; }, 3000);
    ASSERT_EQ(Base()->lists[ITEM_FEATURE].size(), before + 1);
    // The picture is read from the placed item itself, not from what the panel sent, so this
    // covers the whole way from the click in the list to the feature on the map.
    auto* placed = dynamic_cast<CFeatureProperties*>(Base()->lists[ITEM_FEATURE].back()->GetProperties());
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->m_image, Entry("Nature", "C Trees", "Willow.png"));
}

// ---------------------------------------------------------------- advancing after a placement

TEST_F(FeaturePanelTest, CycleListInOrderPlacesTheSetsPicturesOneAfterAnother)
{
    LoadCatalogue();
    frame->ToolSelection(TOOL_FEATURE, TOOL_TYPE_CREATE, true, false);
    PumpFor(100);
    ASSERT_EQ(properties->GetShownPanel(), panel);
    Choose(panel->m_categoryChoice, int(panel->m_categoryChoice->GetCount()) - 1); // "All Categories"
    ClickRow(panel->m_featureListCtrl, 4);   // "Pine tree", the set's second-to-last picture
    ASSERT_EQ(LastFeature().m_image, Entry("Nature", "C Trees", "Pine tree.png"));
    // Set on the tool directly. It is done after the picture is chosen, so that the cycle starts
    // from "Pine tree".
    GetViewHost().tools.feature.ListMode = FEATURE_LIST_MODE_IN_ORDER;
    sent.clear();

    // The first placement takes the chosen picture, and the step to the next comes after it. From
    // row 4 the run goes to row 5, the set's last, and then wraps to row 0. "Tower" of the other
    // set is not reached.
    const char* placed[] = {"Pine tree.png", "Willow.png", "Boulder.png"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(placed[i]);
        // The clicks are 120 pixels apart, at x = 150, 270 and 390, so that each falls on a free
        // spot.
        CFeatureItem* feature = Place(wxPoint(150 + 120 * i, 250));
        ASSERT_NE(feature, nullptr);
        EXPECT_EQ(feature->properties.m_image.fileName, placed[i]);
    }
    // the list follows the picture the next placement takes: "Pebble"
    EXPECT_EQ(LastFeature().m_image, Entry("Nature", "A Rocks", "Pebble.png"));
    EXPECT_EQ(panel->m_categoryChoice->GetStringSelection(), "All Categories");
    EXPECT_EQ(Selected(panel->m_featureListCtrl), 1);
    // Three placements, three steps, one change for each.
    EXPECT_EQ(sent.size(), 3u);
    ExpectPictureWithoutName();
}

TEST_F(FeaturePanelTest, EachPageAdvancesFromItsOwnListAndAlwaysSends)
{
    WriteList("Forest.vtfls", {Entry("Nature", "C Trees", "Oak.png"), Entry("Nature", "B Sand", "Dune.png"),
                               Entry("Ruins", "Walls", "Tower.png")});
    WriteList("Empty.vtfls", {});
    LoadCatalogue();
    // Takes one step and gives the picture that the panel then holds. It uses EXPECT because an
    // ASSERT cannot return from a function that has a result. It clears sent itself, so each step
    // is counted alone.
    const auto advance = [&](FeatureListMode mode) {
        sent.clear();
        properties->AdvanceListItem(mode);
        PumpFor(20);
        EXPECT_EQ(sent.size(), 1u);
        ExpectPictureWithoutName();
        return panel->m_properties.m_image;
    };

    // page 0, one category shown: the last picture wraps to the category's first
    Show(Entry("Nature", "C Trees", "Willow.png"), false);
    ASSERT_EQ(panel->m_categoryChoice->GetStringSelection(), "C Trees");
    EXPECT_EQ(advance(FEATURE_LIST_MODE_IN_ORDER), Entry("Nature", "C Trees", "Oak.png"));
    EXPECT_EQ(Selected(panel->m_featureListCtrl), 0);
    // a picture the library does not know stays, and goes out again
    Show(Entry("Nature", "C Trees", "Gone.png"), false);
    EXPECT_EQ(advance(FEATURE_LIST_MODE_IN_ORDER), Entry("Nature", "C Trees", "Gone.png"));
    // The file drawn at random cannot be foretold, so only the category is compared.
    EXPECT_EQ(advance(FEATURE_LIST_MODE_RANDOM).category, "C Trees");

    // page 1: the entry after the selected row, entry 0 after the last; no row, no picture
    Show(Entry("Nature", "A Rocks", "Boulder.png"), false);
    ShowPage(1);
    Choose(panel->m_listsChoice, 1);   // "Forest", after "Empty"
    ASSERT_EQ(panel->m_listsChoice->GetStringSelection(), "Forest");
    // Row 2 is the last of three, so the next step in order wraps to row 0, "Oak", and the one
    // after it gives row 1, "Dune".
    ClickRow(panel->m_featureListUserCtrl, 2);
    ASSERT_EQ(Selected(panel->m_featureListUserCtrl), 2);
    EXPECT_EQ(advance(FEATURE_LIST_MODE_IN_ORDER), Entry("Nature", "C Trees", "Oak.png"));
    EXPECT_EQ(Selected(panel->m_featureListUserCtrl), 0);
    EXPECT_EQ(advance(FEATURE_LIST_MODE_IN_ORDER), Entry("Nature", "B Sand", "Dune.png"));
    EXPECT_EQ(Selected(panel->m_featureListUserCtrl), 1);
    // With no selected row there is nothing to count from. The step then gives an empty entry, not
    // entry 0, and still sends it.
    DeselectAllListItems(*panel->m_featureListUserCtrl);
    EXPECT_EQ(advance(FEATURE_LIST_MODE_IN_ORDER), CFeatureListEntry());
    // at random over an empty list: the picture stays
    Choose(panel->m_listsChoice, 0);   // "Empty"
    ASSERT_EQ(panel->m_listsChoice->GetStringSelection(), "Empty");
    // The step before left the picture empty. A known one is put in so that "stays" can be told
    // from "was cleared".
    panel->m_properties.m_image = Entry("Nature", "B Sand", "Dune.png");
    EXPECT_EQ(advance(FEATURE_LIST_MODE_RANDOM), Entry("Nature", "B Sand", "Dune.png"));

    // page 2 at random over one result: that result every time
    ShowPage(2);
    Choose(panel->m_searchSetChoice, int(panel->m_searchSetChoice->GetCount()) - 1);
    Search("tower");
    ASSERT_EQ(panel->m_searchResults.size(), 1u);
    // Different seeds must make no difference with a single result: the only index that can be
    // drawn is 0.
    for (unsigned seed : {1u, 7u, 12345u}) {
        std::srand(seed);
        EXPECT_EQ(advance(FEATURE_LIST_MODE_RANDOM), Entry("Ruins", "Walls", "Tower.png"));
        EXPECT_EQ(Selected(panel->m_featureSearchCtrl), 0);
    }
    Search("zzz");
    ASSERT_TRUE(panel->m_searchResults.empty());
    EXPECT_EQ(advance(FEATURE_LIST_MODE_RANDOM), Entry("Ruins", "Walls", "Tower.png"));
    // Advancing hides the label, although the search it belongs to still has no results.
    EXPECT_FALSE(panel->m_noMatchesLabel->IsShown());
    ShowPage(0);
}

// ---------------------------------------------------------------- look and fill options

TEST_F(FeaturePanelTest, SelectedFeaturesShowBlanksForDifferingValuesAndKeepThemOnOtherEdits)
{
    LoadCatalogue();
    frame->ToolSelection(TOOL_FEATURE, TOOL_TYPE_CREATE, true, false);
    PumpFor(100);
    CFeatureItem* first = Place(wxPoint(200, 200));
    CFeatureItem* second = Place(wxPoint(400, 300));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Written straight into the items before they are selected, so that the panel loads a
    // selection whose opacity and picture differ.
    first->properties.m_opacity = 40;
    second->properties.m_opacity = 80;
    first->properties.m_image = Entry("Nature", "A Rocks", "Pebble.png");
    second->properties.m_image = Entry("Ruins", "Walls", "Tower.png");
    frame->ToolSelection(TOOL_SELECT, TOOL_TYPE_CREATE, true, false);
    PumpFor(50);
    Select({first, second});
    ASSERT_EQ(properties->GetShownPanel(), panel);
    ASSERT_FALSE(panel->m_bToolDefaults);
    sent.clear();

    auto* opacity = Control<wxComboSlider>(panel, 10624);
    EXPECT_EQ(opacity->GetValue(), "");
    // the pictures differ: no list shows a selection, "Set" is on its first entry
    EXPECT_EQ(panel->m_setChoice->GetSelection(), 0);
    for (wxListCtrl* list : {panel->m_featureListCtrl, panel->m_featureListUserCtrl, panel->m_featureSearchCtrl})
        EXPECT_EQ(Selected(list), -1);
    // leaving the blank field changes nothing
    MessageBoxes boxes;
    // A real click into the text part and a Tab out of it take the field through gaining and
    // losing the focus. The long pump leaves time for a delayed send to appear if there were one.
    Reveal(opacity);
    user::ClickAt(opacity, wxPoint(5, opacity->GetClientSize().y / 2));
    PumpFor(30);
    user::Tab();
    PumpFor(600);
    EXPECT_TRUE(boxes.messages.empty());
    EXPECT_TRUE(sent.empty());

    auto* colour = Control<wxColourPickerInvalidCtrl>(panel, 10637);
    // Setting the colour from code raises no event, so the picker's own event is sent after it.
    colour->SetColour(wxColour(10, 20, 30));
    wxColourPickerEvent picked(colour, 10637, wxColour(10, 20, 30));
    colour->GetEventHandler()->ProcessEvent(picked);
    PumpQueued();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].code, 34);
    // The colour is stored as alpha, red, green, blue: FF for opaque, then 10 = 0A, 20 = 14 and 30
    // = 1E.
    EXPECT_EQ(first->properties.m_stroke.GetColor().GetValue(), 0xFF0A141EU);
    EXPECT_EQ(second->properties.m_stroke.GetColor().GetValue(), 0xFF0A141EU);
    // The sent record covers the whole selection, so the values that differed must be left out
    // when it is applied. Otherwise both features would end up with one opacity and one picture.
    EXPECT_EQ(first->properties.m_opacity, 40);
    EXPECT_EQ(second->properties.m_opacity, 80);
    EXPECT_EQ(first->properties.m_image, Entry("Nature", "A Rocks", "Pebble.png"));
}

TEST_F(FeaturePanelTest, LeavingANumberOutOfRangeTakesTheBoundWithItsOwnBox)
{
    LoadCatalogue();
    CFeatureProperties record;
    // Colorize and stroke are on, so that the fields of these two sections can be used.
    record.m_colorize = true;
    record.m_stroke.SetShow(true);
    ShowRecord(record, true);
    ASSERT_TRUE(panel->IsShownOnScreen());
    ASSERT_TRUE(panel->m_strokePane->IsShown());
    // One row for each field and typed text: the box that is expected, by caption, icon and
    // bounds, and what the field shows afterwards. The wording is the same for all, but caption
    // and icon depend on the field, and for some fields on the side that was passed. "inf" for the
    // scale ends at the lower bound, not the upper.
    const struct {
        int id;
        const char* typed;
        const char* caption;
        bool errorIcon;
        const char* bounds;
        const char* shown;
    } cases[] = {
        {10624, "7", "Veltrana", false, "10% and 100%", "10%"},
        {10624, "150", "Veltrana", true, "10% and 100%", "100%"},
        {10626, "900", "Veltrana", true, "5% and 800%", "800.00%"},
        {10626, "2", "Veltrana", true, "5% and 800%", "5.00%"},
        {10626, "inf", "Veltrana", true, "5% and 800%", "5.00%"},
        {10633, "5", "Veltrana", false, "10% and 100%", "10%"},
        {10638, "150", "Invalid Value", true, "4 px and 100 px", "100 px"},
        {10639, "0", "Invalid Value", true, "1% and 100%", "1%"},
        {10642, "20", "Veltrana", false, "50% and 200%", "50%"},
        {10642, "300", "Veltrana", true, "50% and 200%", "200%"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " into " + std::to_string(c.id));
        ShowRecord(record, false);
        auto* field = Control<wxComboSlider>(panel, c.id);
        // The spacing field is shown only for a fill feature and lies in a section that can be
        // folded, so both have to be set up before typing.
        if (c.id == 10642) {
            properties->SetFeatureType(FEATURE_TYPE_FILL, true);
            panel->m_fillPane->Collapse(false);
            panel->Layout();
            PumpFor(30);
        }
        OpenSectionsAround(field);   // "Options" is folded on every opened map
        ASSERT_TRUE(field->IsShownOnScreen());
        long style = 0;
        wxString caption;
        // Caption and icon are read while the box is open, as the dialog is gone once the Tab has
        // been handled.
        DialogScript boxes([&](wxDialog* dialog) {
            if (auto* box = dynamic_cast<wxMessageDialogBase*>(dialog)) {
                caption = box->GetCaption();
                style = box->GetMessageDialogStyle();
            }
            return int(wxID_OK);
        });
        TypeInto(field, c.typed);
        PumpFor(20);
        // A number out of range is not sent while it is being typed, since it may be the start of
        // a longer one: "7" could become "75". It is judged when the field is left.
        EXPECT_TRUE(sent.empty());
        user::Tab();
        PumpFor(30);
        ASSERT_EQ(boxes.messages.size(), 1u);
        EXPECT_EQ(boxes.messages[0],
                  wxString("A value between ") + c.bounds + " is required. Replaced with closest value.");
        EXPECT_EQ(caption, c.caption);
        EXPECT_EQ((style & wxICON_ERROR) != 0, c.errorIcon);
        EXPECT_EQ(field->GetValue(), c.shown);
        ASSERT_EQ(sent.size(), 1u);
        const CFeatureProperties& out = LastFeature();
        // The expected number is taken from the shown text. atoi and atof stop at the percent
        // sign, so "100%" gives 100, and "800.00%" divided by 100 gives a scale of 8.
        switch (c.id) {
        case 10624: EXPECT_EQ(out.m_opacity, std::atoi(c.shown)); EXPECT_NE(out.m_flags & 0x4, 0u); break;
        case 10626: EXPECT_DOUBLE_EQ(out.m_scale, std::atof(c.shown) / 100); break;
        case 10633: EXPECT_EQ(out.GetInkOpacity(), 10); break;
        case 10638: EXPECT_EQ(out.m_stroke.GetSize(), 100); break;
        case 10639: EXPECT_EQ(out.m_stroke.GetOpacity(), 1); break;
        case 10642: EXPECT_EQ(out.m_fillSpacing, std::atoi(c.shown)); break;
        default: break;
        }
        // Put back after each case, so that the next one does not start with the sections of a
        // fill feature.
        properties->SetFeatureType(FEATURE_TYPE_SINGLE, true);
    }

    // in range: typing takes the value and sends it after the pause; leaving then adds nothing
    const struct {
        int id;
        const char* typed;
    } inRange[] = {{10624, "50"}, {10626, "250"}, {10638, "9"}};
    for (const auto& c : inRange) {
        SCOPED_TRACE(c.typed);
        ShowRecord(record, false);
        MessageBoxes boxes;
        TypeInto(Control<wxComboSlider>(panel, c.id), c.typed);
        if (panel->GetCore().GetTimer().IsRunning())   // a slow run may have seen the pause pass
            FireTimer();
        ASSERT_EQ(sent.size(), 1u);
        // The scale is typed in percent and kept as a factor: 250 becomes 2.5.
        if (c.id == 10626) {
            EXPECT_DOUBLE_EQ(LastFeature().m_scale, 2.5);
        }
        user::Tab();
        PumpFor(30);
        EXPECT_EQ(sent.size(), 1u);
        EXPECT_TRUE(boxes.messages.empty());
    }

    // emptied: the scale comes back as it was, a uniform opacity takes its minimum with the box
    const struct {
        int id;
        const char* shown;
        size_t boxes;
    } emptied[] = {{10626, "100.00%", 0}, {10624, "10%", 1}};
    for (const auto& c : emptied) {
        SCOPED_TRACE(c.id);
        ShowRecord(record, false);
        MessageBoxes boxes;
        auto* field = Control<wxComboSlider>(panel, c.id);
        TypeInto(field, "");
        user::Tab();
        PumpFor(30);
        EXPECT_EQ(boxes.messages.size(), c.boxes);
        EXPECT_EQ(field->GetValue(), c.shown);
        EXPECT_EQ(sent.size(), c.boxes);
    }
}

TEST_F(FeaturePanelTest, LoadingKeepsAFinerScaleAndAnEqualRecordIsNotReloaded)
{
    LoadCatalogue();
    CFeatureProperties record;
    // Finer than the field can show: 123.456 percent is displayed as 123.46%.
    record.m_scale = 1.23456;
    record.m_image = Entry("Nature", "A Rocks", "Pebble.png");
    ShowRecord(record, false);
    auto* scale = Control<wxComboSlider>(panel, 10626);
    EXPECT_EQ(scale->GetValue(), "123.46%");
    // The exact percentage is kept beside the text. If leaving the field read the rounded text
    // back, the scale would turn from 1.23456 into 1.2346 without the user having changed it.
    EXPECT_DOUBLE_EQ(panel->m_scalePercent, 123.456);
    // leaving the field untouched keeps the record's scale
    Reveal(scale);
    user::ClickAt(scale, wxPoint(5, scale->GetClientSize().y / 2));
    PumpFor(30);
    user::Tab();
    PumpFor(600);
    EXPECT_TRUE(sent.empty());
    EXPECT_DOUBLE_EQ(panel->m_properties.m_scale, 1.23456);

    std::vector<int> indices{0};
    // Calls the panel directly because its result tells whether the record was loaded or skipped
    // as equal to the one shown. The order of the calls below matters, as each is compared with
    // the state left by the one before.
    const auto load = [&](const CFeatureProperties& r, bool tool) {
        return panel->SetProperties(r, tool, tool ? nullptr : &indices, false);
    };
    EXPECT_TRUE(load(record, true));
    EXPECT_FALSE(load(record, true)) << "same record, tool mode and page";
    EXPECT_TRUE(load(record, false)) << "the tool mode differs";
    ShowPage(2);
    EXPECT_TRUE(load(record, false)) << "the catalogue page differs";
    EXPECT_FALSE(load(record, false));
    ShowPage(0);
}

TEST_F(FeaturePanelTest, ColorizeAndStrokeHeadersAndCollapsing)
{
    LoadCatalogue();
    CFeatureProperties record;
    // A cleared flag marks a value that differs within the selection. The stored false then says
    // nothing about the features, which is why the header is undetermined and not unchecked.
    record.m_colorize = false;
    record.m_flags &= ~static_cast<unsigned long long>(CFeatureProperties::FLAG_COLORIZE);
    record.m_stroke.SetShow(false);
    ShowRecord(record, false);
    EXPECT_EQ(panel->m_colorizePane->GetCheckState(), wxCHK_UNDETERMINED);
    EXPECT_FALSE(panel->m_inkOpacityCombo->IsEnabled());
    EXPECT_EQ(panel->m_strokePane->GetCheckState(), wxCHK_UNCHECKED);
    // All four are opened first, so that a section found folded below was folded by
    // CollapseNotShown.
    for (wxCollapsibleSleak* section : {panel->m_optionsPane, panel->m_colorizePane, panel->m_strokePane,
                                        panel->m_fillPane})
        section->Collapse(false);
    panel->CollapseNotShown();
    EXPECT_TRUE(panel->m_optionsPane->IsCollapsed());
    EXPECT_TRUE(panel->m_fillPane->IsCollapsed());
    EXPECT_TRUE(panel->m_strokePane->IsCollapsed());
    EXPECT_FALSE(panel->m_colorizePane->IsCollapsed()) << "a mixed header stays open";
    panel->Layout();
    PumpFor(30);

    // the mixed header turns colorize off for all, although the stored value is off already
    ClickHeaderBox(panel->m_colorizePane);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_FALSE(LastFeature().m_colorize);
    // The value is false before and after the click, so the flag is what changes: with it set, the
    // value applies to all selected features. The next click then turns colorize on.
    EXPECT_NE(LastFeature().m_flags & CFeatureProperties::FLAG_COLORIZE, 0u);
    EXPECT_EQ(panel->m_colorizePane->GetCheckState(), wxCHK_UNCHECKED);
    ClickHeaderBox(panel->m_colorizePane);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_TRUE(LastFeature().m_colorize);
    EXPECT_TRUE(panel->m_inkOpacityCombo->IsEnabled());
}

TEST_F(FeaturePanelTest, FeatureTypeLockAndCycleListDecideTheSectionsAndNotebooks)
{
    LoadCatalogue();
    // One row for each state, with what must be visible: the fill and stroke sections, the spacing
    // and placement rows, and one of the two notebooks. The fill notebook needs an unlocked fill
    // feature that cycles, and a locked feature shows stroke and catalogue whatever its type.
    const struct {
        FeatureType type;
        bool locked;
        bool cycling;
        bool fill, stroke, rows, catalogue, fillBook;
    } cases[] = {
        {FEATURE_TYPE_FILL, false, true, true, false, true, false, true},
        {FEATURE_TYPE_FILL, false, false, true, false, true, true, false},
        {FEATURE_TYPE_PATH, false, false, false, false, false, true, false},
        {FEATURE_TYPE_SINGLE, false, true, false, true, false, true, false},
        {FEATURE_TYPE_COMBINED, false, false, false, true, false, true, false},
        {FEATURE_TYPE_PATH, true, false, false, true, false, true, false},
        {FEATURE_TYPE_FILL, true, true, false, true, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.type)) + (c.locked ? " locked" : "") + (c.cycling ? " cycling" : ""));
        CFeatureProperties record;
        record.SetMultipleImage(c.cycling);
        record.m_stroke.SetShow(true);
        // The panel skips a record equal to the one it shows, and then the case would test what
        // the previous one left. The opacity runs from 30 to 36 over the seven cases, which keeps
        // neighbours different.
        record.m_opacity = 30 + int(&c - cases);   // a record of its own each time
        properties->SetFeatureType(FEATURE_TYPE_SINGLE, false);   // combined features go elsewhere
        ShowRecord(record, false, c.locked);
        properties->SetFeatureType(c.type, true);
        ASSERT_EQ(panel->m_bLocked, c.locked);
        EXPECT_EQ(panel->m_fillPane->IsShown(), c.fill);
        EXPECT_EQ(panel->m_strokePane->IsShown(), c.stroke);
        EXPECT_EQ(panel->m_spacingCombo->IsShown(), c.rows);
        EXPECT_EQ(panel->m_placementChoice->IsShown(), c.rows);
        EXPECT_EQ(panel->m_catalogueNotebook->IsShown(), c.catalogue);
        EXPECT_EQ(panel->m_fillNotebook->IsShown(), c.fillBook);
        EXPECT_EQ(panel->m_strokeSpreadCombo->IsEnabled(), !c.locked);
        EXPECT_EQ(panel->m_opacityCombo->IsEnabled(), !c.locked);
    }
    ShowRecord(CFeatureProperties(), false, false);
    properties->SetFeatureType(FEATURE_TYPE_SINGLE, true);
}

TEST_F(FeaturePanelTest, AFillFeatureCyclingShowsItsModeAndRandomWaitsForThePause)
{
    WriteList("Forest.vtfls", {Entry("Nature", "C Trees", "Oak.png")});
    LoadCatalogue();
    CFeatureProperties record;
    record.SetMultipleImage(true);
    // Cycling is on while its mode is off, a combination for which the panel shows "In Order" as
    // the chosen radio.
    record.SetMultipleMode(FEATURE_LIST_MODE_OFF);
    // Differs from the file name "Forest" in case only, so the list must be found without regard
    // to case.
    record.SetFillListName("FOREST");
    properties->SetFeatureType(FEATURE_TYPE_FILL, false);
    ShowRecord(record, false);
    EXPECT_EQ(panel->m_multiCheck->Get3StateValue(), wxCHK_CHECKED);
    EXPECT_TRUE(panel->m_orderRadio->GetValue());
    EXPECT_FALSE(panel->m_randomRadio->GetValue());
    EXPECT_TRUE(panel->m_randomRadio->IsEnabled());
    EXPECT_TRUE(panel->m_fillNotebook->IsShown());
    EXPECT_FALSE(panel->m_catalogueNotebook->IsShown());
    EXPECT_EQ(panel->m_fillListsChoice->GetStringSelection(), "Forest");
    EXPECT_EQ(panel->m_fillListCtrl->GetItemCount(), 1);

    // The radio is clicked for real, so its section must be open and the scrolled window must know
    // its new height before the click can reach it.
    panel->m_fillPane->Collapse(false);
    panel->Layout();
    properties->FitInside();
    PumpFor(30);
    ClickOn(panel->m_randomRadio);
    PumpFor(30);
    ASSERT_TRUE(panel->m_randomRadio->GetValue());
    if (panel->GetCore().GetTimer().IsRunning())   // a slow run may have seen the pause pass
        FireTimer();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(LastFeature().GetMultipleMode(), FEATURE_LIST_MODE_RANDOM);
    EXPECT_NE(LastFeature().m_flags & CFeatureProperties::FLAG_MULTI_IMAGE_MODE, 0u);

    // each of these waits for the pause: "In Order", then "Cycle List" off, which brings the
    // catalogue back and greys the radios
    const auto handled = [&](wxWindow* control, wxEventType type) {
        wxCommandEvent event(type, control->GetId());
        event.SetEventObject(control);
        control->GetEventHandler()->ProcessEvent(event);
        EXPECT_EQ(sent.size(), 1u);
        EXPECT_TRUE(panel->GetCore().GetTimer().IsRunning());
        panel->GetCore().GetTimer().Notify();
        ASSERT_EQ(sent.size(), 2u);
        sent.erase(sent.begin());
    };
    // The control is set by hand first, as the handler reads its state and setting it from code
    // raises no event.
    panel->m_orderRadio->SetValue(true);
    handled(panel->m_orderRadio, wxEVT_RADIOBUTTON);
    EXPECT_EQ(LastFeature().GetMultipleMode(), FEATURE_LIST_MODE_IN_ORDER);
    panel->m_multiCheck->Set3StateValue(wxCHK_UNCHECKED);
    handled(panel->m_multiCheck, wxEVT_CHECKBOX);
    EXPECT_FALSE(LastFeature().GetMultipleImage());
    EXPECT_NE(LastFeature().m_flags & CFeatureProperties::FLAG_MULTI_IMAGE, 0u);
    EXPECT_FALSE(panel->m_fillNotebook->IsShown());
    EXPECT_TRUE(panel->m_catalogueNotebook->IsShown());
    EXPECT_FALSE(panel->m_randomRadio->IsEnabled());

    // a selection whose fill lists differ: undetermined, radios grey
    record.m_flags &= ~static_cast<unsigned long long>(CFeatureProperties::FLAG_FILL_IMAGES);
    ShowRecord(record, false);
    EXPECT_EQ(panel->m_multiCheck->Get3StateValue(), wxCHK_UNDETERMINED);
    EXPECT_FALSE(panel->m_orderRadio->IsEnabled());
    properties->SetFeatureType(FEATURE_TYPE_SINGLE, true);
}

TEST_F(FeaturePanelTest, ThemeColoursThePagesAndTheToggleImageFollowsTemperatureAndSize)
{
    LoadCatalogue();
    panel->SetAppColorTheme(APP_THEME_LIGHT);
    EXPECT_EQ(panel->m_searchPage->GetBackgroundColour(), wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW));
    EXPECT_EQ(panel->m_featureSearchCtrl->GetBackgroundColour(), wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW));
    EXPECT_EQ(panel->m_fillListPage->GetBackgroundColour(), wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW));
    // The label is compared with plain white, unlike the pages, which follow the desktop's window
    // colour.
    EXPECT_EQ(panel->m_noMatchesLabel->GetBackgroundColour(), *wxWHITE);
    panel->SetAppColorTheme(APP_THEME_DARK);
    for (wxWindow* window : std::initializer_list<wxWindow*>{panel, panel->m_nameText, panel->m_searchPage,
                                                             panel->m_featureSearchCtrl, panel->m_noMatchesLabel})
        EXPECT_EQ(window->GetBackgroundColour(), wxColour(37, 37, 38));
    EXPECT_EQ(panel->m_searchText->GetForegroundColour(), wxColour(241, 241, 241));
    panel->SetAppColorTheme(APP_THEME_LIGHT);

    const struct {
        AppColorTemp temperature;
        UISize size;
        const char* image;
    } images[] = {{APP_COLOR_COOL, UI_SIZE_SMALL, "/Dialog Buttons/Blue/Light"},
                  {APP_COLOR_WARM, UI_SIZE_MEDIUM, "/Dialog Buttons/Orange/LightMD"},
                  {APP_COLOR_COOL, UI_SIZE_LARGE, "/Dialog Buttons/Blue/LightLG"}};
    for (const auto& c : images) {
        SCOPED_TRACE(c.image);
        // The size has to be set before the temperature, because the call that sets the
        // temperature is what loads the image for both.
        panel->m_uiSize = c.size;
        panel->SetAppColorTemp(c.temperature);
        // The folder follows the temperature, Blue for cool and Orange for warm. The ending
        // follows the size: none for small, MD for medium and LG for large.
        const wxImage expected = LoadResourceImage(c.image).ConvertToImage();
        ASSERT_TRUE(expected.IsOk());
        const wxImage shown = panel->m_lightBlockButton->GetBitmapLabel().ConvertToImage();
        // The sizes must match before the bytes are compared, as the length below is worked out
        // from the expected image alone and would run past a smaller one. Three bytes a pixel
        // covers red, green and blue, not transparency.
        ASSERT_EQ(shown.GetSize(), expected.GetSize());
        EXPECT_EQ(0, memcmp(shown.GetData(), expected.GetData(), size_t(expected.GetWidth()) * expected.GetHeight() * 3));
    }
    panel->m_uiSize = UI_SIZE_SMALL;
    panel->SetAppColorTemp(APP_COLOR_COOL);
}

// ---------------------------------------------------------------- the thumbnail list's layout

// A first category of more pictures than the list shows at once, there as the panel is first made.
class FeaturePanelFullCategoryTest : public FeaturePanelTest
{
protected:
    // The constructor runs before SetUp, so SetUp already sees the flag and leaves the panel
    // unmade. The tool then makes it in the test itself.
    FeaturePanelFullCategoryTest() { m_panelAtSetUp = false; }
    void MorePictures() override
    {
        // With "Boulder" and "Pebble" the category has 82 pictures. Starting at 10 keeps each
        // number at two digits, so the order of names is also the order of numbers.
        for (int i = 0; i < 80; ++i)
            WritePng("Nature/A Rocks/Stone " + std::to_string(10 + i) + ".png");
    }
    // The list starts at its left edge and its first thumbnail lies whole inside it.
    static void ExpectFirstRowWhole(wxListCtrl* list)
    {
        // GetRight gives the last pixel that belongs to the rectangle, hence the limit of width
        // minus one. The icon is checked apart from the row, since it could stick out of its cell
        // to the left.
        EXPECT_EQ(list->GetViewStart().x, 0);
        ASSERT_GT(list->GetItemCount(), 0);
        wxRect row;
        ASSERT_TRUE(list->GetItemRect(0, row, wxLIST_RECT_BOUNDS));
        EXPECT_GE(row.x, 0);
        EXPECT_LE(row.GetRight(), list->GetClientSize().x - 1) << "client width " << list->GetClientSize().x;
        wxRect icon;
        ASSERT_TRUE(list->GetItemRect(0, icon, wxLIST_RECT_ICON));
        EXPECT_GE(icon.x, 0);
    }
};

// Choosing the tool first makes the panel, its lists still at their least size, narrower than a
// thumbnail, and selects the first picture then: once laid out, the list is not left scrolled
// sideways.
TEST_F(FeaturePanelFullCategoryTest, TheFirstThumbnailIsWholeAfterTheToolIsChosenAndThePaneResized)
{
    // the frame's library knows the tool's picture, the first of the catalogue
    CMainFrameWx::LoadItemDirectoryInto(*frame->GetFeatureImageList(), GetVLTFolder(VLT_FOLDER_FEATURES), {}, 0);
    frame->ToolSelection(TOOL_FEATURE, TOOL_TYPE_CREATE, true, false);
    PumpFor(100);
    panel = properties->GetFeaturePanel();
    ASSERT_EQ(properties->GetShownPanel(), panel);
    wxListCtrl* list = panel->m_featureListCtrl;
    ASSERT_GT(list->GetItemCount(), 80);
    EXPECT_EQ(Selected(list), 0);
    {
        SCOPED_TRACE("tool chosen");
        ExpectFirstRowWhole(list);
    }
    for (int width : {480, 560}) {
        SCOPED_TRACE(width);
        wxAuiPaneInfo& pane = frame->GetAuiManager().GetPane("Properties");
        // A minimum equal to the wanted width makes the manager give the pane that much room at
        // the update. The minimum is dropped right after it, so that it does not bind the later
        // layout.
        pane.BestSize(width, -1).MinSize(width, -1);
        frame->GetAuiManager().Update();
        pane.MinSize(-1, -1);
        PumpFor(100);
        // Makes sure that the list has really followed the pane: 470 pixels wide at 480, and 550
        // at 560.
        ASSERT_EQ(list->GetSize().x, width - 10);
        ExpectFirstRowWhole(list);
        EXPECT_EQ(Selected(list), 0);
    }
    // a row chosen beyond the shown columns is still scrolled into view
    const int last = list->GetItemCount() - 1;
    ClickRow(list, last);
    wxRect row;
    ASSERT_TRUE(list->GetItemRect(last, row, wxLIST_RECT_BOUNDS));
    EXPECT_GT(list->GetViewStart().x, 0);
    EXPECT_GE(row.x, 0);
    EXPECT_LE(row.GetRight(), list->GetClientSize().x - 1);
}

// The list holds more columns than its width shows and scrolls only sideways: the mouse wheel over
// it turns it sideways (down to the right, up back to the left), so that the column cut at its
// right edge can be brought wholly into view.
TEST_F(FeaturePanelFullCategoryTest, TheWheelTurnsTheThumbnailsSidewaysToTheCutColumn)
{
    CMainFrameWx::LoadItemDirectoryInto(*frame->GetFeatureImageList(), GetVLTFolder(VLT_FOLDER_FEATURES), {}, 0);
    frame->ToolSelection(TOOL_FEATURE, TOOL_TYPE_CREATE, true, false);
    PumpFor(100);
    panel = properties->GetFeaturePanel();
    ASSERT_EQ(properties->GetShownPanel(), panel);
    wxListCtrl* list = panel->m_featureListCtrl;
    ASSERT_GT(list->GetItemCount(), 80);
    ASSERT_EQ(list->GetViewStart().x, 0);
    const int width = list->GetClientSize().x;
    // The rectangles are relative to the visible area, so they move as the list scrolls and have
    // to be asked for again after each turn.
    const auto bounds = [list](int row) {
        wxRect rect;
        list->GetItemRect(row, rect, wxLIST_RECT_BOUNDS);
        return rect;
    };
    // Looks for the first picture that begins inside the list and ends at or beyond its right
    // edge. In a list 200 pixels wide, one from 150 to 229 would be it.
    int cut = -1;
    for (int row = 0; row < list->GetItemCount() && cut < 0; ++row)
        if (bounds(row).x < width && bounds(row).GetRight() >= width)
            cut = row;
    ASSERT_GE(cut, 0) << "no column is cut at the right edge";

    const wxPoint over = list->ClientToScreen(wxPoint(width / 2, list->GetClientSize().y / 2));
    // Wheel turns go to the window under the pointer, so the pointer has to have arrived over the
    // list before the first turn.
    wxUIActionSimulator().MouseMove(over);
    PumpUntil([&] { return wxGetMousePosition() == over; }, 2000);
    const auto whole = [&] { return bounds(cut).x >= 0 && bounds(cut).GetRight() < width; };
    for (int turn = 0; turn < 20 && !whole(); ++turn) {
        const int before = list->GetViewStart().x;
        ASSERT_TRUE(user::WheelClick(true));
        PumpFor(60);
        // Each turn has to move the list further. The limit of 20 turns keeps the loop from
        // running on if the column never comes into view.
        ASSERT_GT(list->GetViewStart().x, before) << "turn " << turn;
    }
    EXPECT_TRUE(whole());
    for (int turn = 0; turn < 40 && list->GetViewStart().x > 0; ++turn) {
        ASSERT_TRUE(user::WheelClick(false));
        PumpFor(60);
    }
    EXPECT_EQ(list->GetViewStart().x, 0);
    ExpectFirstRowWhole(list);
}

// With the desktop's overlay scroll bars (hidden until the pointer comes near), the thumbnail list
// still shows its sideways bar, below the pictures and not over them: the cut last column has a
// visible way to it.
TEST_F(FeaturePanelFullCategoryTest, TheListShowsItsSidewaysBarBelowThePicturesUnderOverlayBars)
{
    // the desktop's default, which this program's tests otherwise turn off
    struct OverlayBars {
        // Has to happen before the tool makes the panel, so that the list is made under the
        // desktop's setting. The destructor turns the bars off again however the test ends, also
        // when an assertion returns early.
        OverlayBars() { unsetenv("GTK_OVERLAY_SCROLLING"); }
        ~OverlayBars() { setenv("GTK_OVERLAY_SCROLLING", "0", 1); }
    } overlay;
    CMainFrameWx::LoadItemDirectoryInto(*frame->GetFeatureImageList(), GetVLTFolder(VLT_FOLDER_FEATURES), {}, 0);
    frame->ToolSelection(TOOL_FEATURE, TOOL_TYPE_CREATE, true, false);
    PumpFor(100);
    panel = properties->GetFeaturePanel();
    ASSERT_EQ(properties->GetShownPanel(), panel);
    wxListCtrl* list = panel->m_featureListCtrl;
    ASSERT_GT(list->GetItemCount(), 80);
    PumpFor(100);
    // What the list's height holds besides its borders and the area for pictures is the bar's own
    // room. A bar laid over the pictures would take none, and the difference would be 0.
    const int bar = list->GetSize().y - list->GetWindowBorderSize().y - list->GetClientSize().y;
    EXPECT_GT(bar, 0) << "the sideways bar takes no room below the pictures";
}

// Selecting a feature selects its picture in the list: a picture shown whole leaves the list where
// it is; one cut at an edge scrolls it by whole columns, so that the column at the left edge is not
// cut (the toolkit's scroll step is coarser than the columns: of the column before it, less than a
// step may show).
TEST_F(FeaturePanelFullCategoryTest, SelectingAPictureScrollsOnlyToShowItWhole)
{
    CMainFrameWx::LoadItemDirectoryInto(*frame->GetFeatureImageList(), GetVLTFolder(VLT_FOLDER_FEATURES), {}, 0);
    frame->ToolSelection(TOOL_FEATURE, TOOL_TYPE_CREATE, true, false);
    PumpFor(100);
    panel = properties->GetFeaturePanel();
    ASSERT_EQ(properties->GetShownPanel(), panel);
    wxListCtrl* list = panel->m_featureListCtrl;
    ASSERT_GT(list->GetItemCount(), 80);
    ASSERT_EQ(list->GetViewStart().x, 0);
    const int width = list->GetClientSize().x;
    const auto bounds = [list](int row) {
        wxRect rect;
        list->GetItemRect(row, rect, wxLIST_RECT_BOUNDS);
        return rect;
    };
    const auto whole = [&](int row) { return bounds(row).x >= 0 && bounds(row).GetRight() < width; };
    const auto select = [&](int row) {
        // Selects as the map does, by showing a record with the picture. The file name is rebuilt
        // from the row's label, which lacks the extension.
        Show(Entry("Nature", "A Rocks", list->GetItemText(row) + ".png"), false);
        ASSERT_EQ(Selected(list), row);
    };
    int unitX = 0, unitY = 0;
    list->GetScrollPixelsPerUnit(&unitX, &unitY);
    ASSERT_GT(unitX, 0);
    const auto noColumnCutAtTheLeft = [&] {
        // A remainder narrower than one scroll step is allowed at the left edge. With a step of
        // 10, a picture from -50 to 9 passes and one from -50 to 10 does not.
        for (int row = 0; row < list->GetItemCount(); ++row)
            if (bounds(row).x < 0 && bounds(row).GetRight() >= unitX)
                return ::testing::AssertionFailure() << "row " << row << " cut at the left: " << bounds(row).x
                                                     << " to " << bounds(row).GetRight();
        return ::testing::AssertionSuccess();
    };
    int cut = -1, lastWhole = -1;
    // Stops at the first cut picture, so lastWhole is the last one before it that is fully visible
    // while the list stands at its left edge.
    for (int row = 0; row < list->GetItemCount() && cut < 0; ++row) {
        if (whole(row))
            lastWhole = row;
        else if (bounds(row).x < width)
            cut = row;
    }
    ASSERT_GE(cut, 0) << "no column is cut at the right edge";
    // With a single column, the last whole picture would be in the same column as the first, and
    // the check that it does not scroll would show nothing.
    ASSERT_GT(bounds(lastWhole).x, bounds(0).x) << "the list shows a single column";

    for (int row : {lastWhole, 0}) {
        SCOPED_TRACE(row);
        select(row);
        EXPECT_EQ(list->GetViewStart().x, 0) << "a picture shown whole scrolled the list";
        EXPECT_TRUE(noColumnCutAtTheLeft());
    }
    select(cut);
    EXPECT_GT(list->GetViewStart().x, 0);
    EXPECT_TRUE(whole(cut));
    EXPECT_TRUE(noColumnCutAtTheLeft());
    // back to a picture of the first column: the list returns to its left edge
    select(1);
    EXPECT_TRUE(whole(1));
    EXPECT_TRUE(noColumnCutAtTheLeft());
    const int last = list->GetItemCount() - 1;
    // The last picture lies at the end of the scroll range, where the list cannot move on to bring
    // any column it likes to the left edge, so both rules are checked there too.
    select(last);
    EXPECT_TRUE(whole(last));
    EXPECT_TRUE(noColumnCutAtTheLeft());
}
