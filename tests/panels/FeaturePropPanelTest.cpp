// The feature panel's catalogue in the frame's properties window: the "All Features" list and its
// "All Categories" view, the user's feature lists, the search, the choice of a picture and what is
// sent, "Manage Lists", and rebuilding the catalogue while every list shows thumbnails. Features
// come from a temporary data folder that the frame's feature library is loaded from too.
#include <filesystem>
#include <fstream>
#include <wx/button.h>
#include <wx/imaglist.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/stattext.h>

#include "PanelDriving.h"
#include "archive/GlobalFunctions.h"
#include "archive/XMLArchive.h"
#include "items/art/TileImageList.h"
#include "panels/annotation/FeaturePropPanel.h"
#include "properties/annotation/FeatureProperties.h"
#include "view/MapWindow.h"

namespace fs = std::filesystem;

namespace {

CFeatureListEntry Entry(const wxString& artSet, const wxString& category, const wxString& fileName)
{
    CFeatureListEntry entry;
    entry.artSet = artSet;
    entry.category = category;
    entry.fileName = fileName;
    return entry;
}

class FeaturePanelTest : public PanelMapFixture
{
protected:
    void SetUp() override
    {
        PanelMapFixture::SetUp();
        if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
            wxInitAllImageHandlers();
        char folderTemplate[] = "/tmp/vlt-features-XXXXXX";
        const char* folder = mkdtemp(folderTemplate);
        ASSERT_NE(folder, nullptr);
        m_root = folder;
        m_savedData = GetDataPath();
        m_savedUser = GetUserDataPath();
        SetDataPath(wxString::FromUTF8(m_root.string()) + "/");
        SetUserDataPath(wxString::FromUTF8(m_root.string()) + "/");
        // "Nature": three categories of 2, 1 and 3 pictures; "Ruins": one
        for (const char* file : {"Nature/A Rocks/Boulder.png", "Nature/A Rocks/Pebble.png", "Nature/B Sand/Dune.png",
                                 "Nature/C Trees/Oak.png", "Nature/C Trees/Pine tree.png", "Nature/C Trees/Willow.png",
                                 "Ruins/Walls/Tower.png"})
            WritePng(file);
        fs::create_directories(m_root / "FeatureLists");
        panel = properties->m_pFeaturePanel;
        ASSERT_NE(panel, nullptr);
    }
    void TearDown() override
    {
        SetDataPath(m_savedData);
        SetUserDataPath(m_savedUser);
        std::error_code ignored;
        fs::remove_all(m_root, ignored);
        PanelMapFixture::TearDown();
    }

    void WritePng(const std::string& relative)
    {
        const fs::path path = m_root / "Features" / relative;
        fs::create_directories(path.parent_path());
        wxImage image(30, 20);
        image.SetRGB(wxRect(0, 0, 30, 20), 0, 128, 0);
        ASSERT_TRUE(image.SaveFile(wxString::FromUTF8(path.string()), wxBITMAP_TYPE_PNG));
    }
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
        CFeatureProperties record;
        record.m_image = picture;
        properties->SetProperties(&record, CTheme(), tool, tool ? nullptr : &m_indices, false);
        PumpFor(50);
        sent.clear();
    }
    void ShowPage(int page)
    {
        panel->m_catalogueNotebook->SetSelection(size_t(page));
        PumpFor(30);
    }
    void Choose(wxChoice* choice, int index)
    {
        choice->SetSelection(index);
        wxCommandEvent event(wxEVT_CHOICE, choice->GetId());
        event.SetEventObject(choice);
        event.SetInt(index);
        choice->GetEventHandler()->ProcessEvent(event);
        PumpFor(30);
    }
    // A real click on a row of a thumbnail list.
    void ClickRow(wxListCtrl* list, int row)
    {
        wxRect rect;
        ASSERT_TRUE(list->GetItemRect(row, rect, wxLIST_RECT_ICON));
        list->EnsureVisible(row);
        PumpFor(30);
        list->GetItemRect(row, rect, wxLIST_RECT_ICON);
        user::ClickAt(list, rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2));
        PumpFor(50);
    }
    void Search(const wxString& text)
    {
        TypeInto(panel->m_searchText, text);
        PumpFor(20);
        ClickOn(dynamic_cast<wxWindow*>(panel->FindWindow(10614)));
        PumpFor(50);
    }
    static int Selected(wxListCtrl* list)
    {
        return int(list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED));
    }
    static std::vector<std::string> Rows(wxListCtrl* list)
    {
        std::vector<std::string> rows;
        for (int i = 0; i < list->GetItemCount(); ++i)
            rows.push_back(list->GetItemText(i).ToStdString());
        return rows;
    }
    const CFeatureProperties& LastFeature() const { return Last<CFeatureProperties>(); }
    std::shared_ptr<CItemProperties> CopyOfKind(CItemProperties* record) override
    {
        if (auto* feature = dynamic_cast<CFeatureProperties*>(record))
            return std::make_shared<CFeatureProperties>(*feature);
        return nullptr;
    }

    CFeaturePropPanel* panel = nullptr;
    fs::path m_root;
    wxString m_savedData, m_savedUser;
    std::vector<int> m_indices{0};
};

} // namespace

TEST_F(FeaturePanelTest, AllCategoriesSelectsThePictureAtTheRowAfterTheEarlierCategories)
{
    LoadCatalogue();
    Show(Entry("Nature", "C Trees", "Oak.png"), false);
    ASSERT_EQ(panel->m_categoryChoice->GetStringSelection(), "C Trees");
    EXPECT_EQ(Selected(panel->m_featureListCtrl), 0);

    Choose(panel->m_categoryChoice, int(panel->m_categoryChoice->GetCount()) - 1);
    EXPECT_EQ(panel->m_featureListCtrl->GetItemCount(), 6);
    EXPECT_EQ(panel->m_featureListCtrl->GetImageList(wxIMAGE_LIST_NORMAL), panel->m_allImageList);
    EXPECT_EQ(panel->m_allImageList->GetImageCount(), 6);
    Show(Entry("Nature", "C Trees", "Pine tree.png"), false);
    EXPECT_EQ(panel->m_categoryChoice->GetStringSelection(), "All Categories");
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
    EXPECT_EQ(sent.back().code & 0xFFFF, 34);
    EXPECT_EQ(LastFeature().m_image, Entry("Nature", "A Rocks", "Pebble.png"));
    EXPECT_TRUE(LastFeature().m_flags & CFeatureProperties::FLAG_IMAGE);
    // the row of the record's picture sends nothing
    sent.clear();
    ClickRow(panel->m_featureListCtrl, 1);
    EXPECT_TRUE(sent.empty());

    // the tool's defaults take the new set's first picture
    Choose(panel->m_setChoice, 1);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(LastFeature().m_image, Entry("Ruins", "Walls", "Tower.png"));

    // selected features: the list changes, nothing is sent
    Show(Entry("Nature", "A Rocks", "Boulder.png"), false);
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
    Choose(panel->m_searchSetChoice, int(panel->m_searchSetChoice->GetCount()) - 1); // "All Sets"
    Search("TREE");
    EXPECT_EQ(Rows(panel->m_featureSearchCtrl), (std::vector<std::string>{"Pine tree"}));
    EXPECT_FALSE(panel->m_noMatchesLabel->IsShown());

    Search("o"); // catalogue order: sets, categories, files
    EXPECT_EQ(Rows(panel->m_featureSearchCtrl),
              (std::vector<std::string>{"Boulder", "Oak", "Willow", "Tower"}));
    ASSERT_EQ(panel->m_searchResults.size(), 4u);
    EXPECT_EQ(panel->m_searchResults[3], Entry("Ruins", "Walls", "Tower.png"));

    Search("");
    EXPECT_EQ(panel->m_featureSearchCtrl->GetItemCount(), 4);

    Search("png");
    EXPECT_EQ(panel->m_featureSearchCtrl->GetItemCount(), 0);
    ASSERT_TRUE(panel->m_noMatchesLabel->IsShown());
    const wxRect list(panel->m_catalogueNotebook->ScreenToClient(panel->m_featureSearchCtrl->GetScreenPosition()),
                      panel->m_featureSearchCtrl->GetSize());
    const wxRect label = panel->m_noMatchesLabel->GetRect();
    EXPECT_NEAR(label.x + label.width / 2, list.x + list.width / 2, 1);
    EXPECT_EQ(label.y, list.y + list.height / 2);

    ShowPage(0);
    EXPECT_FALSE(panel->m_noMatchesLabel->IsShown());
}

TEST_F(FeaturePanelTest, UserListsInNameOrderWithUnknownEntriesChosenAsTheyStand)
{
    WriteList("Ruins.vtfls", {Entry("Ruins", "Walls", "Tower.png")});
    WriteList("Forest.vtfls", {Entry("Nature", "C Trees", "Oak.png"), Entry("Lost", "Gone", "Ghost.png")});
    LoadCatalogue();
    Show(Entry("Nature", "A Rocks", "Boulder.png"), true);
    ASSERT_EQ(panel->m_listsChoice->GetCount(), 2u);
    EXPECT_EQ(panel->m_listsChoice->GetString(0), "Forest");
    EXPECT_EQ(panel->m_listsChoice->GetString(1), "Ruins");
    EXPECT_EQ(panel->m_fillListsChoice->GetString(0), "Forest");

    ShowPage(1);
    sent.clear();
    EXPECT_EQ(Rows(panel->m_featureListUserCtrl), (std::vector<std::string>{"Oak", ""}));
    EXPECT_EQ(panel->m_userImageList->GetImageCount(), 2);
    EXPECT_EQ(panel->m_userImageList->GetBitmap(1).GetSize(), wxSize(44, 44));
    ClickRow(panel->m_featureListUserCtrl, 1);
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(LastFeature().m_image, Entry("Lost", "Gone", "Ghost.png"));
}

TEST_F(FeaturePanelTest, BothManageListsButtonsRunTheManagerThenRereadAndSend)
{
    LoadCatalogue();
    Show(Entry("Nature", "A Rocks", "Boulder.png"), false);
    int runs = 0;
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

    wxCommandEvent click(wxEVT_BUTTON, panel->m_fillListsButton->GetId());
    click.SetEventObject(panel->m_fillListsButton);
    panel->m_fillListsButton->GetEventHandler()->ProcessEvent(click);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(sent.size(), 2u);
}

TEST_F(FeaturePanelTest, RebuildingEmptiesEveryListBeforeFreeingItsThumbnails)
{
    WriteList("Forest.vtfls", {Entry("Nature", "C Trees", "Oak.png")});
    LoadCatalogue();
    Show(Entry("Nature", "A Rocks", "Boulder.png"), false);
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
    EXPECT_EQ(panel->m_featureSearchCtrl->GetImageList(wxIMAGE_LIST_NORMAL), nullptr);
    EXPECT_EQ(panel->m_setChoice->GetCount(), 1u);
    EXPECT_EQ(panel->m_featureListCtrl->GetImageList(wxIMAGE_LIST_NORMAL), panel->m_thumbnails.Get(0, 0));
    EXPECT_EQ(panel->m_featureListUserCtrl->GetImageList(wxIMAGE_LIST_NORMAL), panel->m_userImageList);
    panel->Refresh();
    PumpFor(50);
}

TEST_F(FeaturePanelTest, WithTheFeatureToolTheChosenPictureIsTheNextFeaturePlaced)
{
    LoadCatalogue();
    frame->ToolSelection(TOOL_FEATURE, TOOL_TYPE_CREATE, true, false);
    PumpFor(100);
    ASSERT_EQ(properties->GetShownPanel(), panel);
    ASSERT_TRUE(panel->m_bToolDefaults);
    Choose(panel->m_categoryChoice, 2); // "C Trees"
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
    auto* placed = dynamic_cast<CFeatureProperties*>(Base()->lists[ITEM_FEATURE].back()->GetProperties());
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->m_image, Entry("Nature", "C Trees", "Willow.png"));
}
