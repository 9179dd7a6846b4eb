// New maps, the document manager's File New and recent files, and the fix-up of a loaded map:
// holders and fresh ids in walking order, group numbers, the map's theme.
#include <set>
#include <gtest/gtest.h>
#include <climits>
#include <iterator>
#include <set>
#include <wx/app.h>
#include <wx/docview.h>
#include <wx/file.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include "AppTestSupport.h"
#include "app/VizOdirazaDoc.h"
#include "app/VizOdirazaDocManager.h"
#include "app/WxMyApp.h"
#include "frame/MainFrameWx.h"
#include "items/annotation/LegendItem.h"
#include "items/landmass/ChildFactory.h"
#include "items/landmass/LandmassItem.h"

namespace {
// The cast gives null when the global manager is of another class. The tests use the result
// without checking it, so a CVizOdirazaDocManager has to be installed before they run.
CVizOdirazaDocManager* Manager()
{
    return dynamic_cast<CVizOdirazaDocManager*>(wxDocManager::GetDocumentManager());
}

// Appends a new child of the kind to the parent's list of that kind.
CItem* AddChild(CItem* parent, ItemType kind)
{
    // A parent that is not a CParentItem leaves holder null, and a holder may have no list for the
    // kind. Both cases end in a null return before a child is created, so nothing is left over.
    auto* holder = dynamic_cast<CParentItem*>(parent);
    std::vector<CItem*>* list = holder ? holder->GetItemArrayForItem(kind) : nullptr;
    if (list == nullptr)
        return nullptr;
    CItem* child = CreateChildOfKind(kind);
    // The child goes straight into the list, with no other call on the parent or the document.
    // Tests that check ids and holders therefore save the map and load it again, and look at the
    // loaded items.
    list->push_back(child);
    return child;
}
}

TEST(NewMap, HasOneBaseLandmassWithItsHolder)
{
    CVizOdirazaDoc* doc = MakeNewMap();
    ASSERT_NE(doc, nullptr);
    ASSERT_EQ(doc->DocVarsGetPointer()->m_landmasses.size(), 1u);
    EXPECT_TRUE(doc->DocVarsGetPointer()->m_landmasses.front()->IsBaseLandmass());
    EXPECT_EQ(doc->GetBitmapHolderCount(), 1u);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(doc->GetCommandProcessor(), nullptr) << "undo is the document's own";
    // A modified document is one that closing could ask about. Marking it here gives the count
    // below its meaning: the list of documents is empty although there were unsaved changes.
    doc->Modify(true);
    CloseAllDocuments();
    EXPECT_EQ(wxDocManager::GetDocumentManager()->GetDocumentsVector().size(), 0u) << "closing does not ask";
}

TEST(NewMap, HoldsOneToolItemOfEveryKindTheToolsBuild)
{
    CVizOdirazaDoc* doc = MakeNewMap();
    ASSERT_NE(doc, nullptr);
    int kinds = 0;
    // The loop steps through the enum by number, so it depends on the kinds from ITEM_CANVAS to
    // ITEM_PARTITION having no gaps. A kind added between them fails here until it has a tool item
    // or joins the exceptions below.
    for (int kind = ITEM_CANVAS; kind <= ITEM_PARTITION; ++kind) {
        CItem* tool = doc->GetToolItem(ItemType(kind));
        // These two kinds lie inside the range but have no tool item. The range holds 37 values,
        // and leaving these out gives the 35 counted below.
        if (kind == ITEM_CANVAS || kind == ITEM_GUIDELINE) {
            EXPECT_EQ(tool, nullptr) << kind;
            continue;
        }
        ASSERT_NE(tool, nullptr) << kind;
        EXPECT_EQ(tool->GetItemType(), kind);
        ++kinds;
    }
    EXPECT_EQ(kinds, 35);
    // A value that stands for a tool and not for a kind of item also gives null.
    EXPECT_EQ(doc->GetToolItem(ITEM_TOOL_SELECT), nullptr);
    // never part of the map
    EXPECT_EQ(doc->DocVarsGetPointer()->m_landmasses.size(), 1u);
    CloseAllDocuments();
}

TEST(DocManager, FileNewAsksTheMainFrameAndCounts)
{
    wxFrame frame(nullptr, wxID_ANY, "main");
    wxTheApp->SetTopWindow(&frame);
    int posted = 0;
    long number = -1;
    // The handler writes to local variables by reference, so the event has to be delivered while
    // this test is still running.
    frame.Bind(UWM_NEW_MAP, [&](wxCommandEvent& e) {
        ++posted;
        number = e.GetExtraLong();
    });
    // The counter belongs to the manager and outlives a single test, so the checks compare with
    // its value at this point and not with a fixed number.
    const int before = Manager()->GetUntitledNumber();
    wxCommandEvent menu(wxEVT_MENU, wxID_NEW);
    Manager()->ProcessEvent(menu);
    EXPECT_EQ(Manager()->GetDocumentsVector().size(), 0u) << "File New creates no map itself";
    // The request reaches the frame as an event, so the loop needs a few turns before the
    // handler's count can be checked.
    for (int i = 0; i < 5; ++i)
        wxYield();
    EXPECT_EQ(posted, 1);
    // File New takes one number and CreateNewMap takes the next. If the counter stood at 3, the
    // event carries 4 and the counter is at 5 after the map is made.
    EXPECT_EQ(number, before + 1);
    ASSERT_NE(Manager()->CreateNewMap(), nullptr);
    EXPECT_EQ(Manager()->GetUntitledNumber(), before + 2);
    // The frame is a local variable, so the application must not keep it as its top window once
    // the test ends.
    wxTheApp->SetTopWindow(nullptr);
    CloseAllDocuments();
}

// With the main frame: a new map draws from its libraries, and File New asks it rather than
// whatever window is on top.
TEST(DocManager, MainFrameGivesLibrariesAndTakesFileNew)
{
    // This frame is made with new because it is ended by Destroy() below, which deletes it later
    // from the event loop. A frame on the stack could not be ended that way.
    auto* frame = new CMainFrameWx();
    frame->Create(Manager(), nullptr, wxID_ANY, "Veltrana");
    CWxMyApp* app = GetVltApp();
    ASSERT_NE(app, nullptr);
    app->SetMainFrameForTesting(frame);
    wxFrame other(nullptr, wxID_ANY, "other");
    // The top window is deliberately not the main frame. With both being the same window, the two
    // counters could not tell which of them File New had asked.
    wxTheApp->SetTopWindow(&other);
    int toFrame = 0, toOther = 0;
    frame->Bind(UWM_NEW_MAP, [&](wxCommandEvent&) { ++toFrame; });
    other.Bind(UWM_NEW_MAP, [&](wxCommandEvent&) { ++toOther; });

    CVizOdirazaDoc* doc = MakeNewMap();
    ASSERT_NE(doc, nullptr);
    CLandmassItem* base = doc->DocVarsGetPointer()->m_landmasses.front();
    // The pointers themselves are compared: the base landmass has to use the frame's own image
    // lists, not lists with equal content.
    EXPECT_EQ(base->featureImageList, frame->GetFeatureImageList());
    EXPECT_EQ(base->textureImageList, frame->GetTextureImageList());
    EXPECT_EQ(GetAppDocManager(), frame->GetDocumentManager());

    wxCommandEvent menu(wxEVT_MENU, wxID_NEW);
    Manager()->ProcessEvent(menu);
    for (int i = 0; i < 5; ++i)
        wxYield();
    EXPECT_EQ(toFrame, 1);
    EXPECT_EQ(toOther, 0);

    // The application lets go of the frame before it is destroyed, so that nothing reaches it
    // through the application afterwards.
    app->SetMainFrameForTesting(nullptr);
    wxTheApp->SetTopWindow(nullptr);
    CloseAllDocuments();
    // Destroy() only queues the frame for deletion, and the yield that follows gives the event
    // loop a turn to carry it out.
    frame->Destroy();
    wxYield();
}

TEST(DocManager, RecentFilesThatAreGoneAreDropped)
{
    wxFileHistory* history = Manager()->GetFileHistory();
    // The history may hold entries from before this test. Emptying it makes the indexes below
    // certain: 0 is the last file added and 1 the one before it.
    while (history->GetCount() > 0)
        history->RemoveFileFromHistory(0);
    const wxString kept = TestHome() + "/recent.vlt";
    CVizOdirazaDoc* doc = MakeNewMap();
    ASSERT_TRUE(doc->OnSaveDocument(kept));
    CloseAllDocuments();
    history->AddFileToHistory(kept);
    history->AddFileToHistory(TestHome() + "/gone.vlt");
    // the newest entry comes first
    CDialogAnswerer answers;
    // Index 0 is gone.vlt, which was never written. Opening it gives null, shows one message and
    // removes the entry, so recent.vlt moves up from index 1 to index 0.
    EXPECT_EQ(Manager()->OpenMapFromMRU(0), nullptr);
    EXPECT_EQ(answers.messages.size(), 1u);
    ASSERT_EQ(history->GetCount(), 1u);
    // An index past the end gives null without a message, which is why the message count is still
    // 1 at the end.
    EXPECT_EQ(Manager()->OpenMapFromMRU(5), nullptr);
    wxDocument* opened = Manager()->OpenMapFromMRU(0);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->GetFilename(), kept);
    EXPECT_EQ(answers.messages.size(), 1u);
    CloseAllDocuments();
}

TEST(LoadedMap, ItemsGetHoldersAndFreshIdsInWalkingOrder)
{
    CVizOdirazaDoc* doc = MakeNewMap();
    CLandmassItem* base = doc->DocVarsGetPointer()->m_landmasses.front();
    CItem* region = AddChild(base, ITEM_REGION);
    CItem* room = AddChild(base, ITEM_CLOSED_AREA);
    ASSERT_NE(region, nullptr);
    ASSERT_NE(room, nullptr);
    CItem* wall = AddChild(room, ITEM_WALL);
    ASSERT_NE(wall, nullptr);
    CItem* door = AddChild(wall, ITEM_DOOR_WINDOW);
    ASSERT_NE(door, nullptr);
    CItem* legend = AddChild(base, ITEM_LEGEND);
    ASSERT_NE(legend, nullptr);
    // The road sample is added before the region sample, and the legend itself after the region
    // and the room. The ids expected after loading follow the order of the walk, so they differ
    // from the order of adding.
    ASSERT_NE(AddChild(legend, ITEM_ROAD), nullptr);
    ASSERT_NE(AddChild(legend, ITEM_REGION), nullptr);
    // The highest group number in the map is 5, so the counter has to stand at 6 after loading.
    // Group 0 on the room does not raise it.
    region->SetGroupNumber(5);
    room->SetGroupNumber(0);
    const wxString path = TestHome() + "/walk.vltx";
    ASSERT_TRUE(doc->OnSaveDocument(path));
    CloseAllDocuments();

    // Read after the first map is closed and just before loading, so that ids handed out while
    // building that map are already counted.
    const int counterBefore = g_lastItemID;
    auto* loaded = dynamic_cast<CVizOdirazaDoc*>(wxDocManager::GetDocumentManager()->CreateDocument(path, wxDOC_SILENT));
    ASSERT_NE(loaded, nullptr);
    // base landmass 1, legend 2 and its region and road samples 1 each, region 1, room 2,
    // wall 2, door 1
    EXPECT_EQ(loaded->GetBitmapHolderCount(), 11u);
    EXPECT_EQ(loaded->GetGroupIDCounter(), 6);
    CLandmassItem* landmass = loaded->DocVarsGetPointer()->m_landmasses.front();
    // With a counter of 40 before loading, the base landmass gets 41, the legend 42, its region
    // sample 43, its road sample 44, the region 45 and the room 46.
    EXPECT_EQ(landmass->GetItemID(), counterBefore + 1);
    // the legend and its samples come first: region sample before road sample
    ASSERT_EQ(landmass->GetItemArrayForItem(ITEM_LEGEND)->size(), 1u);
    auto* loadedLegend = dynamic_cast<CParentItem*>(landmass->GetItemArrayForItem(ITEM_LEGEND)->front());
    ASSERT_NE(loadedLegend, nullptr);
    EXPECT_EQ(loadedLegend->GetItemID(), counterBefore + 2);
    ASSERT_EQ(loadedLegend->GetItemArrayForItem(ITEM_REGION)->size(), 1u);
    ASSERT_EQ(loadedLegend->GetItemArrayForItem(ITEM_ROAD)->size(), 1u);
    EXPECT_EQ(loadedLegend->GetItemArrayForItem(ITEM_REGION)->front()->GetItemID(), counterBefore + 3);
    EXPECT_EQ(loadedLegend->GetItemArrayForItem(ITEM_ROAD)->front()->GetItemID(), counterBefore + 4);
    EXPECT_NE(loadedLegend->GetItemArrayForItem(ITEM_ROAD)->front()->GetRenderBitmapSlot(), nullptr);
    ASSERT_EQ(landmass->GetItemArrayForItem(ITEM_REGION)->size(), 1u);
    EXPECT_EQ(landmass->GetItemArrayForItem(ITEM_REGION)->front()->GetItemID(), counterBefore + 5);
    ASSERT_EQ(landmass->GetItemArrayForItem(ITEM_CLOSED_AREA)->size(), 1u);
    CItem* loadedRoom = landmass->GetItemArrayForItem(ITEM_CLOSED_AREA)->front();
    EXPECT_EQ(loadedRoom->GetItemID(), counterBefore + 6);
    EXPECT_NE(loadedRoom->GetRenderBitmapSlot(), nullptr);
    EXPECT_NE(loadedRoom->GetCombinedBitmapSlot(), nullptr);
    // A room counts for two holders, one for each of its pictures. Sharing one slot would make one
    // picture overwrite the other.
    EXPECT_NE(loadedRoom->GetRenderBitmapSlot(), loadedRoom->GetCombinedBitmapSlot());
    CloseAllDocuments();
}

// A map whose island holds a legend (the base landmass alone draws legends): read, the legend
// stands in the base landmass with its sample, takes its slots and shows in the base's picture.
TEST(LoadedMap, ALegendHeldByAnIslandComesToTheBaseLandmassAndShows)
{
    CVizOdirazaDoc* doc = MakeNewMap();
    CDocVars* vars = doc->DocVarsGetPointer();
    vars->m_mapProperties.m_size = wxSize(600, 450);
    auto* island = new CLandmassItem();
    {
        Gdiplus::GraphicsPath coast;
        coast.AddRectangle(Gdiplus::RectF(100, 100, 400, 300));
        island->SetBothItemPaths(&coast, &coast);
    }
    vars->m_landmasses.push_back(island);
    auto* legend = dynamic_cast<CLegendItem*>(AddChild(island, ITEM_LEGEND));
    ASSERT_NE(legend, nullptr);
    {
        Gdiplus::GraphicsPath box;
        box.AddRectangle(Gdiplus::RectF(150, 150, 120, 90));
        legend->SetBothItemPaths(&box, &box);
        // AddRectangle appends to a path, so the path is emptied first to leave this rectangle as
        // its only figure.
        legend->boxPath->Reset();
        legend->boxPath->AddRectangle(Gdiplus::RectF(150, 150, 120, 90));
    }
    // The record and its parts are worked on as local copies. The fill goes back into the record
    // and the record into the legend; without those two steps the changes would stay in the
    // copies.
    CLegendProperties record = legend->GetItemProperties();
    CPropertySolidFill fill = record.GetFillProperties();
    fill.SetShow(true);
    // Full opacity together with an alpha of 255 lets the colour reach the picture unmixed, which
    // the exact pixel comparison at the end needs.
    fill.SetOpacity(100);
    fill.SetColor(Gdiplus::Color(255, 200, 40, 40));
    record.SetFillProperties(fill);
    CPropertyTexture texture = record.GetTextureProperties();
    // A texture drawn over the fill would change the colour of the pixel that is checked.
    texture.SetShow(false);
    record.SetTextureProperties(texture);
    legend->SetProperties(&record);
    ASSERT_NE(AddChild(legend, ITEM_REGION), nullptr);
    const wxString path = TestHome() + "/island-legend.vltx";
    ASSERT_TRUE(doc->OnSaveDocument(path));
    CloseAllDocuments();

    auto* loaded = dynamic_cast<CVizOdirazaDoc*>(wxDocManager::GetDocumentManager()->CreateDocument(path, wxDOC_SILENT));
    ASSERT_NE(loaded, nullptr);
    const std::vector<CLandmassItem*>& landmasses = loaded->DocVarsGetPointer()->m_landmasses;
    ASSERT_EQ(landmasses.size(), 2u);
    CLandmassItem* base = landmasses.front();
    // The legend has to be moved, not copied: the island's list is empty and the base landmass
    // holds the only one.
    EXPECT_TRUE(landmasses.back()->GetItemArrayForItem(ITEM_LEGEND)->empty());
    ASSERT_EQ(base->GetItemArrayForItem(ITEM_LEGEND)->size(), 1u);
    auto* moved = dynamic_cast<CLegendItem*>(base->GetItemArrayForItem(ITEM_LEGEND)->front());
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->GetItemArrayForItem(ITEM_REGION)->size(), 1u);
    EXPECT_NE(moved->GetRenderBitmapSlot(), nullptr);
    EXPECT_NE(moved->GetItemArrayForItem(ITEM_REGION)->front()->GetRenderBitmapSlot(), nullptr);

    // The rectangle runs from -1,000,000 to 1,000,000 on both axes, so the whole 600 by 450 map
    // lies within the area to draw.
    const Gdiplus::RectF everything(-1e6f, -1e6f, 2e6f, 2e6f);
    for (CLandmassItem* landmass : landmasses)
        landmass->ReRenderAll(everything, nullptr, UNDO_ACTION_NONE, UNDO_TARGET_NONE);
    Gdiplus::Bitmap** picture = base->GetCombinedBitmapSlot();
    // The slot is a pointer to a bitmap pointer. The first check covers the slot, the second the
    // bitmap that drawing has to have put in it.
    ASSERT_TRUE(picture != nullptr && *picture != nullptr);
    // The legend's box spans 150 to 270 across and 150 to 240 down, so the point 200, 220 is well
    // inside. The fill 200, 40, 40 is C8, 28, 28 in hex, with FF for alpha in front.
    Gdiplus::Color inside;
    (*picture)->GetPixel(200, 220, &inside);
    EXPECT_EQ(inside.GetValue(), 0xFFC82828u) << std::hex << inside.GetValue();
    CloseAllDocuments();
}

// Lists longer than a few items: each item of a list takes the next id and a slot of its own, in
// the list's order.
TEST(LoadedMap, LongListsTakeIdsAndSlotsItemByItem)
{
    CVizOdirazaDoc* doc = MakeNewMap();
    CLandmassItem* base = doc->DocVarsGetPointer()->m_landmasses.front();
    for (int i = 0; i < 9; ++i) {
        CItem* region = AddChild(base, ITEM_REGION);
        ASSERT_NE(region, nullptr);
        // Items 0, 3 and 6 get their own index as group number and the rest get -1. The highest is
        // 6, hence the counter of 7 after loading.
        region->SetGroupNumber(i % 3 == 0 ? i : -1);
    }
    for (int i = 0; i < 6; ++i)
        ASSERT_NE(AddChild(base, ITEM_ROAD), nullptr);
    const wxString path = TestHome() + "/long-lists.vlt";
    ASSERT_TRUE(doc->OnSaveDocument(path));
    CloseAllDocuments();

    auto* loaded = dynamic_cast<CVizOdirazaDoc*>(wxDocManager::GetDocumentManager()->CreateDocument(path, wxDOC_SILENT));
    ASSERT_NE(loaded, nullptr);
    CLandmassItem* landmass = loaded->DocVarsGetPointer()->m_landmasses.front();
    // One holder for the base landmass, nine for the regions and six for the roads.
    EXPECT_EQ(loaded->GetBitmapHolderCount(), 16u);
    EXPECT_EQ(loaded->GetGroupIDCounter(), 7);
    // A set keeps equal addresses once, so two items sharing a slot would bring its size below 15.
    std::set<Gdiplus::Bitmap**> slots;
    for (ItemType kind : {ITEM_REGION, ITEM_ROAD}) {
        const std::vector<CItem*>& list = *landmass->GetItemArrayForItem(kind);
        ASSERT_EQ(list.size(), kind == ITEM_REGION ? 9u : 6u);
        for (std::size_t i = 0; i < list.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "kind " << int(kind) << ", item " << i);
            if (i > 0) {
                // Comparing with the neighbour checks the step of one without knowing where the
                // ids of the list begin.
                EXPECT_EQ(list[i]->GetItemID(), list[i - 1]->GetItemID() + 1);
            }
            EXPECT_NE(list[i]->GetRenderBitmapSlot(), nullptr);
            slots.insert(list[i]->GetRenderBitmapSlot());
            if (kind == ITEM_REGION) {
                EXPECT_EQ(list[i]->GetGroupNumber(), i % 3 == 0 ? int(i) : -1);
            }
        }
    }
    EXPECT_EQ(slots.size(), 15u);
    CloseAllDocuments();
}

// Group numbers that no grouping hands out are refused on loading: the item leaves its group and
// the next group number stays where grouping and pasting can go on counting.
TEST(LoadedMap, GroupNumbersOutOfRangeAreRefused)
{
    // The largest number accepted is INT_MAX / 2, so adding one for the next group cannot
    // overflow. Had INT_MAX been kept, the next number would not fit in an int. Negative numbers
    // come back as -1, which stands for no group.
    const int numbers[] = {INT_MAX, INT_MAX / 2 + 1, INT_MAX / 2, -2, INT_MIN, 4, -1};
    const int loadedAs[] = {-1, -1, INT_MAX / 2, -1, -1, 4, -1};
    // The map is saved and loaded under both extensions, as the limits have to hold for either.
    for (const char* name : {"groups.vltx", "groups.vlt"}) {
        SCOPED_TRACE(name);
        CVizOdirazaDoc* doc = MakeNewMap();
        CLandmassItem* base = doc->DocVarsGetPointer()->m_landmasses.front();
        for (int number : numbers) {
            CItem* region = AddChild(base, ITEM_REGION);
            ASSERT_NE(region, nullptr);
            region->SetGroupNumber(number);
        }
        const wxString path = TestHome() + "/" + name;
        ASSERT_TRUE(doc->OnSaveDocument(path));
        CloseAllDocuments();

        auto* loaded =
            dynamic_cast<CVizOdirazaDoc*>(wxDocManager::GetDocumentManager()->CreateDocument(path, wxDOC_SILENT));
        ASSERT_NE(loaded, nullptr);
        const std::vector<CItem*>* regions =
            loaded->DocVarsGetPointer()->m_landmasses.front()->GetItemArrayForItem(ITEM_REGION);
        // Both arrays are indexed by the region's position below, so the sizes must agree before
        // the loop runs.
        ASSERT_EQ(regions->size(), std::size(numbers));
        for (size_t i = 0; i < regions->size(); ++i)
            EXPECT_EQ((*regions)[i]->GetGroupNumber(), loadedAs[i]) << numbers[i];
        // The counter follows the highest number that was kept, INT_MAX / 2. The refused ones
        // above it have no influence.
        EXPECT_EQ(loaded->GetGroupIDCounter(), INT_MAX / 2 + 1);
        CloseAllDocuments();
    }
}

TEST(LoadedMap, ThemeGoesToTheDefaultRecordsAndMapPropertiesOnlyOnRequest)
{
    CVizOdirazaDoc* doc = MakeNewMap();
    CTheme theme;
    theme.m_mapProperties.m_worldUnit = "theme unit";
    theme.m_river.m_size = 37;
    // This is a copy and not a reference, so it keeps the old values for the comparisons while the
    // document changes.
    const CMapProperties before = doc->DocVarsGetPointer()->m_mapProperties;
    doc->SetMapTheme(theme, false);
    EXPECT_TRUE(doc->DocVarsGetPointer()->m_mapProperties == before);
    EXPECT_EQ(doc->m_defaultRecords.m_river.m_size, 37);
    // the tool items take the default records, the feature and link items the document's own
    theme.m_line.m_size = 13;
    // The theme is applied again after this change, so that the tool items are checked against the
    // new values. The 44 comes from the document's own record and not from the theme.
    doc->m_defaultFeature.m_opacity = 44;
    doc->SetMapTheme(theme, false);
    // The casts are unchecked: each one relies on the tool item returning the record of its own
    // kind.
    EXPECT_EQ(static_cast<CRiverProperties*>(doc->GetToolItem(ITEM_RIVER)->GetProperties())->m_size, 37);
    EXPECT_EQ(static_cast<CLineProperties*>(doc->GetToolItem(ITEM_LINE)->GetProperties())->m_size, 13);
    EXPECT_EQ(static_cast<CFeatureProperties*>(doc->GetToolItem(ITEM_FEATURE)->GetProperties())->m_opacity, 44);
    doc->SetMapTheme(theme, true);
    EXPECT_EQ(doc->DocVarsGetPointer()->m_mapProperties.m_worldUnit, "theme unit");

    CMapProperties other;
    other.m_worldUnit = "other";
    // Picks an orientation that surely differs from the map's present one. With equal values the
    // last check would pass even if the orientation were taken over.
    other.m_orientation = before.m_orientation == MapOrientation(0) ? MapOrientation(1) : MapOrientation(0);
    // The world unit is taken over while the orientation stays as it was.
    doc->SetNonDefaultMapProperties(other);
    EXPECT_EQ(doc->DocVarsGetPointer()->m_mapProperties.m_worldUnit, "other");
    EXPECT_EQ(doc->DocVarsGetPointer()->m_mapProperties.m_orientation, before.m_orientation);
    CloseAllDocuments();
}

TEST(LoadedMap, MissingBackgroundsAreLookedForBesideTheMap)
{
    CVizOdirazaDoc* doc = MakeNewMap();
    const wxString maps = TestHome() + "/new/maps";
    // The full flag also creates the missing folders above art.
    wxFileName::Mkdir(maps + "/art", 0700, wxPATH_MKDIR_FULL);
    // The canvas properties are fetched as a copy, changed and set back, since changing the copy
    // alone would not reach the document.
    const auto setCanvasImage = [doc](const wxString& path) {
        CCanvasProperties canvas = doc->DocVarsGetPointer()->m_canvas.GetProperties();
        canvas.m_image.SetShow(true);
        canvas.m_image.SetFileName(path);
        doc->DocVarsGetPointer()->m_canvas.SetProperties(canvas);
    };
    const auto canvasImage = [doc] { return doc->DocVarsGetPointer()->m_canvas.GetProperties().m_image.GetFileName(); };
    // Creates an empty file, replacing one that is there. The temporary wxFile closes it at the
    // end of the statement.
    const auto touch = [](const wxString& path) { wxFile().Create(path, true); };

    touch(maps + "/art/sand.png");
    setCanvasImage("/old/place/maps/art/sand.png");
    // The map file coast.vlt is not created here; its path tells where to look. The stored image
    // path ends in art/sand.png, and that file is found below the map's folder.
    doc->VerifyBackgroundLoad(maps + "/coast.vlt");
    EXPECT_EQ(canvasImage(), maps + "/art/sand.png");

    touch(maps + "/sand.png");
    // The call before has replaced the stored name, so the old one is set again. Now sand.png
    // exists both beside the map and in art, and the one directly beside the map wins.
    setCanvasImage("/old/place/maps/art/sand.png");
    doc->VerifyBackgroundLoad(maps + "/coast.vlt");
    EXPECT_EQ(canvasImage(), maps + "/sand.png");

    // found nowhere: the user is asked, and saying no keeps the name
    setCanvasImage("/old/place/maps/art/rock.png");
    {
        // The answerer says no to the question and records it, so the test can count exactly one
        // message.
        CDialogAnswerer answers(wxID_NO);
        doc->VerifyBackgroundLoad(maps + "/coast.vlt");
        EXPECT_EQ(answers.messages.size(), 1u);
    }
    EXPECT_EQ(canvasImage(), "/old/place/maps/art/rock.png");
    CloseAllDocuments();
}
