// Finishing what the creation tools drew, on a view in a shown frame (under Xvfb): each kind's
// temporary item is prepared as its tool leaves it (points clicked, a shape dragged, a door
// placed on its wall) and the tool is re-selected, as the tools end an item. Checked: the item of
// its own class where it belongs, the render slots it renders into (the one appended last first),
// its layers entry and its one undo step; drags too small to keep; the slots given back when the
// drawing is joined onto an item already there; a region on an island through undo, redo and
// paste.
#include "ViewTestSupport.h"
#include <set>
#include <typeinfo>
#include "frame/MainFrameEvents.h"
#include "items/annotation/FeatureItem.h"
#include "items/annotation/LegendItem.h"
#include "items/annotation/LineItem.h"
#include "items/annotation/ShapeItem.h"
#include "items/annotation/WindroseItem.h"
#include "items/city/BridgeItem.h"
#include "items/city/BuildingItem.h"
#include "items/city/CityWallItem.h"
#include "items/city/PlotItem.h"
#include "items/city/WallTowerItem.h"
#include "items/toolsettings/ToolSettings.h"
#include "items/dungeon/CaveItem.h"
#include "items/dungeon/CorridorItem.h"
#include "items/dungeon/fixtures/DoorWinItem.h"
#include "items/dungeon/fixtures/LightSourceItem.h"
#include "items/dungeon/paths/PathItem.h"
#include "items/dungeon/PoolItem.h"
#include "items/dungeon/RoomItem.h"
#include "items/dungeon/fixtures/StairsItem.h"
#include "items/dungeon/paths/StreamItem.h"
#include "items/dungeon/StructureItem.h"
#include "items/dungeon/WallItem.h"
#include "items/dungeon/ZoneItem.h"
#include "items/overland/BoundaryItem.h"
#include "items/overland/ContourRegionItem.h"
#include "items/overland/LakeItem.h"
#include "items/overland/RailroadItem.h"
#include "items/overland/RegionItem.h"
#include "items/overland/RiverItem.h"
#include "items/overland/RoadItem.h"
#include "items/overland/SearouteItem.h"
#include "view/commands/VLTViewPasteKinds.h"
#include "ViewCommandSupport.h"

using namespace Gdiplus;
using namespace viewtest;

namespace {

// The layers entries the view posts, taken (and freed) as the main frame takes them.
class LayersEvents : public EventRecorder
{
public:
    // The base class records the event first, then the entry is taken out of a layers event and
    // copied into added. The taken entry is freed as the if ends. A null entry adds nothing, and
    // the true result marks the event as handled.
    bool ProcessEvent(wxEvent& event) override
    {
        EventRecorder::ProcessEvent(event);
        auto* command = dynamic_cast<wxCommandEvent*>(&event);
        if (command != nullptr && event.GetEventType() == UWM_LAYERS_ADD_ITEM)
            if (std::unique_ptr<CLayersItem> entry = TakeLayersItem(*command))
                added.push_back(*entry);
        return true;
    }
    // Empties the recorder's own lists together with the entries, so that a count checked after
    // Baseline covers only what came later.
    void Clear()
    {
        types.clear();
        ints.clear();
        added.clear();
    }
    // Kept by value, because the entry each one was copied from is freed inside ProcessEvent.
    std::vector<CLayersItem> added;
};

// Compares the exact dynamic type: an item of a class derived from T fails here, where a
// dynamic_cast would let it pass. The null check comes first because typeid of a dereferenced null
// pointer throws. Each instantiation is a plain function, so its address can stand in the case
// table.
template <class T>
bool Is(CItem* item)
{
    return item != nullptr && typeid(*item) == typeid(T);
}

// How the tool leaves its temporary item when it ends.
enum class Drawn {
    OpenPath,    // clicked points along a path
    Outline,     // clicked points around an area (not closed: the finish closes it)
    Drag,        // a rectangle dragged with the shape pen
    FillFeature, // an outline clicked in the feature tool's region placement
    Windrose,    // a click
    OnWall,      // a door placed on a wall
    OnCityWall,  // a tower placed on a city wall
};

// One row of the table. The kind picks the item lists that are searched before and after the
// finish, and drawn picks the branch that prepares the temporary item.
struct FinishCase {
    // Becomes the suffix of the test's name, so it has to be unique and made of letters, digits or
    // underscores.
    const char* name;
    ToolSubType tool;
    ItemType kind;
    Drawn drawn;
    // How many bitmap holders the finish appends to the document, from 0 to 2. With 1 the item
    // renders into the new one, with 2 the earlier of the pair is its combined slot.
    int slots;
    bool (*isOwnClass)(CItem*);
};

// A new kind is covered by adding a row. The kind need not be named like its tool: the lake tool
// makes ITEM_WATER and the room tool ITEM_CLOSED_AREA, and a wrong kind makes the search look in
// the wrong list and find no new item.
const FinishCase kCases[] = {
    {"Region", TOOL_REGION, ITEM_REGION, Drawn::Outline, 1, Is<CRegionItem>},
    {"ContourRegion", TOOL_CONTOUR, ITEM_CONTOUR_REGION, Drawn::Outline, 1, Is<CContourRegionItem>},
    {"Boundary", TOOL_BOUNDARY, ITEM_BOUNDARY, Drawn::Outline, 1, Is<CBoundaryItem>},
    {"Lake", TOOL_LAKE, ITEM_WATER, Drawn::Outline, 1, Is<CLakeItem>},
    {"Cave", TOOL_CAVE, ITEM_CAVE, Drawn::Outline, 2, Is<CCaveItem>},
    {"Zone", TOOL_ZONE, ITEM_ZONE, Drawn::Drag, 1, Is<CZoneItem>},
    {"Shape", TOOL_SHAPE, ITEM_SHAPE, Drawn::Drag, 1, Is<CShapeItem>},
    {"Pool", TOOL_POOL, ITEM_POOL, Drawn::Drag, 1, Is<CPoolItem>},
    {"Structure", TOOL_STRUCTURE, ITEM_STRUCTURE, Drawn::Drag, 1, Is<CStructureItem>},
    {"Plot", TOOL_PLOT, ITEM_PLOT, Drawn::Drag, 1, Is<CPlotItem>},
    {"Room", TOOL_ROOM, ITEM_CLOSED_AREA, Drawn::Drag, 2, Is<CRoomItem>},
    {"Legend", TOOL_LEGEND, ITEM_LEGEND, Drawn::Drag, 2, Is<CLegendItem>},
    {"Building", TOOL_BUILDING, ITEM_BUILDING, Drawn::Drag, 1, Is<CBuildingItem>},
    {"Feature", TOOL_FEATURE, ITEM_FEATURE, Drawn::FillFeature, 1, Is<CFeatureItem>},
    {"LightSource", TOOL_LIGHT, ITEM_LIGHT_SOURCE, Drawn::Drag, 1, Is<CLightSourceItem>},
    {"Windrose", TOOL_WINDROSE, ITEM_WINDROSE, Drawn::Windrose, 0, Is<CWindroseItem>},
    {"River", TOOL_RIVER, ITEM_RIVER, Drawn::OpenPath, 1, Is<CRiverItem>},
    {"Road", TOOL_ROAD, ITEM_ROAD, Drawn::OpenPath, 1, Is<CRoadItem>},
    {"Railroad", TOOL_RAILROAD, ITEM_RAILROAD, Drawn::OpenPath, 1, Is<CRailroadItem>},
    {"Path", TOOL_PATH, ITEM_PATH, Drawn::OpenPath, 1, Is<CPathItem>},
    {"Stream", TOOL_STREAM, ITEM_STREAM, Drawn::OpenPath, 1, Is<CStreamItem>},
    {"Wall", TOOL_WALL, ITEM_WALL, Drawn::OpenPath, 2, Is<CWallItem>},
    {"CityWall", TOOL_CITY_WALL, ITEM_CITY_WALL, Drawn::OpenPath, 2, Is<CCityWallItem>},
    {"Corridor", TOOL_CORRIDOR, ITEM_CORRIDOR, Drawn::OpenPath, 2, Is<CCorridorItem>},
    {"Searoute", TOOL_SEA_ROUTE, ITEM_TRAVEL_ROUTE, Drawn::OpenPath, 1, Is<CSearouteItem>},
    {"Line", TOOL_LINE, ITEM_LINE, Drawn::OpenPath, 1, Is<CLineItem>},
    {"Stairs", TOOL_STAIRS, ITEM_STAIRS, Drawn::OpenPath, 1, Is<CStairsItem>},
    {"DoorWin", TOOL_DOOR_WINDOW, ITEM_DOOR_WINDOW, Drawn::OnWall, 1, Is<CDoorWinItem>},
    {"WallTower", TOOL_WALL_TOWER, ITEM_WALL_TOWER, Drawn::OnCityWall, 1, Is<CWallTowerItem>},
    {"Bridge", TOOL_BRIDGE, ITEM_BRIDGE, Drawn::OpenPath, 1, Is<CBridgeItem>},
};

struct MapFinish : MapViewFixture {
    void SetUp() override
    {
        mapSize = wxSize(800, 600);
        Open();
        // The host is given the addresses of this fixture's own members, so what the view posts or
        // copies lands where the tests can read it.
        GetViewHost().frame = &events;
        GetViewHost().clipboardItems = &clipboard;
        GetViewHost().transferItems = &transfer;
        GetViewHost().clipboardFromCut = &fromCut;
        GetViewHost().advancedSettings.centerZoomedOut = false;
        auto* island = new CLandmassItem();
        // The coast runs from (50, 50) to (750, 550) on a map of 800 x 600, so the points drawn by
        // the tests below lie on the island and not only on the base landmass.
        landtest::SetRectCoast(*island, RectF(50, 50, 700, 500));
        island->AssignRenderBitmap(doc->NewBitmapHolder(), doc->NewBitmapHolder());
        island->SetItemID(CItem::GetNewUniqueID());
        island->SetName("Isle");
        // Appended behind the base landmass, which makes it index 1. Island() and the landmass
        // positions checked in the layers entries depend on that.
        doc->DocVarsGetPointer()->m_landmasses.push_back(island);
    }
    // The two buffers hold raw pointers that nobody else frees here. They are cleared as well as
    // deleted, because the host still has their addresses while the base class tears down.
    void TearDown() override
    {
        for (std::vector<CItem*>* buffer : {&clipboard, &transfer}) {
            for (CItem* item : *buffer)
                delete item;
            buffer->clear();
        }
        MapViewFixture::TearDown();
    }
    // The undo history starts here; events so far are forgotten.
    void Baseline()
    {
        doc->CreateDocVarsBaseline(50);
        // Events still queued from the setup are delivered first and then forgotten. Cleared
        // before the pump, they would arrive later and be counted as the finish's own.
        Pump(30);
        events.Clear();
    }
    // Looked up each time: undo and redo replace the landmasses.
    CLandmassItem* Island() { return doc->DocVarsGetPointer()->m_landmasses.at(1); }
    // A reference to the host's settings, not a copy: a value set here stays for the tool's next
    // item, which is why the looping tests set or reset what they depend on.
    CToolSettings& Settings(ToolSubType tool) { return *GetViewHost().tools.Of(tool); }
    // Selects the tool and returns its temporary item, the one Start, Clicks and Drag then fill.
    // Nothing is finished until Reselect.
    CItem* Use(ToolSubType tool)
    {
        view->SetTool(tool, TOOL_TYPE_CREATE, true, true, false);
        return view->GetToolItemOf(tool);
    }
    // The tool re-selected as a tool ends its item: the item is finished.
    void Reselect(ToolSubType tool)
    {
        // Differs from the call in Use only in the fourth argument, false here. The pump
        // afterwards delivers the layers events that the finish posts, so a test can check them as
        // soon as this returns.
        view->SetTool(tool, TOOL_TYPE_CREATE, true, false, false);
        Pump();
    }
    // The tool's first step on its temporary item: its settings and the view context.
    CItem* Start(ToolSubType tool)
    {
        // The item gets the address of the tool's settings, and the callers put the pen and mode
        // in place before they come here.
        CItem* item = view->GetToolItemOf(tool);
        item->SetToolSettings(&Settings(tool));
        item->SetAppData(*view->GetAppData());
        return item;
    }
    // Only adds the points to the temporary item. An outline is left open, and the caller has to
    // call Reselect to finish it.
    void Clicks(ToolSubType tool, std::initializer_list<PointF> points)
    {
        CItem* item = Start(tool);
        for (PointF p : points)
            item->AddPoint(p);
    }
    // A rectangle dragged with the shape pen from one point to another.
    void Drag(ToolSubType tool, PointF from, PointF to)
    {
        // Leaves the tool on the shape pen, so a test that needs the line pen afterwards has to
        // set it again.
        CToolSettings& settings = Settings(tool);
        settings.PenType = PEN_SHAPE;
        settings.ShapeKind = 0;
        CItem* item = Start(tool);
        item->AddPoint(from);
        // Only the first corner is a real point. The opposite one stays a preview point, as during
        // a drag, and the finish has to take the size from it.
        item->SetPreviewPoint(to);
    }
    // Every item of a kind in the map: the landmasses' lists and those of their nested parents.
    std::vector<CItem*> AllOf(ItemType kind)
    {
        // The landmass itself starts the list of parents, then its nested ones are added. A parent
        // without a list for the kind returns null and is skipped.
        std::vector<CItem*> found;
        for (CLandmassItem* landmass : doc->DocVarsGetPointer()->m_landmasses) {
            std::vector<CParentItem*> parents{landmass};
            landmass->GetAllParentsVector(&parents);
            std::set<CParentItem*> seen;
            // Each parent is counted once even if it is listed twice. Otherwise its items would
            // appear twice and the size comparisons would be wrong.
            for (CParentItem* parent : parents)
                if (seen.insert(parent).second)
                    if (std::vector<CItem*>* list = parent->GetItemArrayForItem(kind))
                        found.insert(found.end(), list->begin(), list->end());
        }
        return found;
    }
    // The landmass or nested parent whose list holds the item.
    CItem* HolderOf(CItem* item)
    {
        // Walks the same parents as AllOf but needs no set, since the first list that holds the
        // item ends the search. For a door on a wall the result is the wall and not the landmass.
        // It is null when no list holds the item.
        for (CLandmassItem* landmass : doc->DocVarsGetPointer()->m_landmasses) {
            std::vector<CParentItem*> parents{landmass};
            landmass->GetAllParentsVector(&parents);
            for (CParentItem* parent : parents)
                if (std::vector<CItem*>* list = parent->GetItemArrayForItem(item->GetItemType()))
                    if (std::find(list->begin(), list->end(), item) != list->end())
                        return parent;
        }
        return nullptr;
    }
    // An item added to the island as a map file brings it.
    CItem* AddToIsland(ItemType kind, RectF rect)
    {
        // Goes straight into the island's list, with no tool, no undo step and no layers entry.
        // Call it before Baseline, so that its slot and its item belong to the starting state.
        CItem* item = landtest::MakeChild(kind, rect);
        item->AssignRenderBitmap(doc->NewBitmapHolder());
        item->SetAppData(*view->GetAppData());
        Island()->lists[kind].push_back(item);
        return item;
    }
    void Paste() { view->ProcessPaste(PASTE_MENU, true, 1.0, true); }

    LayersEvents events;
    std::vector<CItem*> clipboard, transfer;
    bool fromCut = false;
};

// ---------------------------------------------------------------- one table over every kind

struct FinishEveryKind : MapFinish, ::testing::WithParamInterface<FinishCase> {
};

// The holder is added and the tool selected before Baseline, and the counts are taken after the
// drawing. That leaves Reselect as the only step between the counts before and after, so every
// difference is the finish's doing.
TEST_P(FinishEveryKind, MakesItsOwnClassWithItsSlotsEntryAndOneUndoStep)
{
    const FinishCase& c = GetParam();
    CItem* holder = nullptr;  // the wall or city wall that takes a placed door or tower
    // A rectangle without height gives a straight wall along y = 420, from x = 150 to x = 550. The
    // click at (300, 420) below lies on it.
    if (c.drawn == Drawn::OnWall)
        holder = AddToIsland(ITEM_WALL, RectF(150, 420, 400, 0));
    if (c.drawn == Drawn::OnCityWall)
        holder = AddToIsland(ITEM_CITY_WALL, RectF(150, 420, 400, 0));
    CItem* temp = Use(c.tool);
    ASSERT_NE(temp, nullptr);
    // These settings ask for a new item of its own: DrawMode 1 would merge an outline into an
    // existing item, and Merge would join a river onto another. Drag replaces the line pen with
    // the shape pen for the kinds that are dragged.
    Settings(c.tool).PenType = PEN_LINE;
    Settings(c.tool).DrawMode = 0;
    Settings(c.tool).Merge = false;
    Baseline();

    switch (c.drawn) {
    case Drawn::OpenPath: Clicks(c.tool, {PointF(150, 150), PointF(300, 180), PointF(450, 260)}); break;
    case Drawn::Outline: Clicks(c.tool, {PointF(150, 150), PointF(350, 150), PointF(350, 300), PointF(150, 300)}); break;
    case Drawn::Drag: Drag(c.tool, PointF(200, 200), PointF(320, 290)); break;
    case Drawn::FillFeature: {
        // The tool's mode and the temporary item's feature type are both set to fill before the
        // clicks. Three points are enough for an outline, here a triangle.
        GetViewHost().tools.feature.ToolMode = FEATURE_TOOL_FILL_PATH;
        static_cast<CFeatureItem*>(temp)->SetFeatureType(FEATURE_TYPE_FILL);
        Clicks(c.tool, {PointF(150, 150), PointF(350, 150), PointF(350, 300)});
        break;
    }
    case Drawn::Windrose:
        Start(c.tool);
        // A click has no extent, so the start and the preview point are the same and no point is
        // added to a path.
        temp->startingPoint = PointF(300, 250);
        temp->SetPreviewPoint(PointF(300, 250));
        break;
    case Drawn::OnWall:
    case Drawn::OnCityWall: {
        Start(c.tool);
        const PointF click(300, 420);
        // A placed item has a position instead of a path: the start, the position and the preview
        // point are all the clicked point. The wall is then handed over separately, since no mouse
        // move takes place in this test.
        temp->startingPoint = click;
        temp->SetPosition(click, false);
        temp->SetPreviewPoint(click);
        // the parent as the last mouse move over the wall left it in the item
        if (auto* door = dynamic_cast<CDoorWinItem*>(temp))
            door->SetPreviewParent(holder);
        else if (auto* tower = dynamic_cast<CWallTowerItem*>(temp))
            tower->SetPreviewParent(holder);
        break;
    }
    }

    // The temporary item is already drawn at this point. A finish that adds nothing therefore
    // shows as an unchanged count.
    const std::vector<CItem*> before = AllOf(c.kind);
    const size_t slotsBefore = doc->GetBitmapHolderCount();
    Reselect(c.tool);

    const std::vector<CItem*> after = AllOf(c.kind);
    ASSERT_EQ(after.size(), before.size() + 1);
    CItem* made = nullptr;
    // Found by comparing pointers and not by taking the last one, because the new item can sit in
    // the list of any landmass or nested parent.
    for (CItem* item : after)
        if (std::find(before.begin(), before.end(), item) == before.end())
            made = item;
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(c.isOwnClass(made)) << typeid(*made).name();
    // drawn over the island; a legend, which only the base landmass draws, goes to the base
    CItem* const landmass = c.kind == ITEM_LEGEND ? static_cast<CItem*>(base) : static_cast<CItem*>(Island());
    // A door or tower has to be in the list of the wall it was placed on. Being anywhere on the
    // island is not enough.
    EXPECT_EQ(HolderOf(made), holder != nullptr ? holder : landmass);

    const size_t slots = doc->GetBitmapHolderCount();
    // Has to hold before the slots are read by index below. For a room with n slots before there
    // are n + 2 now: its combined slot is at n and its render slot at n + 1.
    ASSERT_EQ(slots, slotsBefore + size_t(c.slots));
    if (c.slots >= 1) {
        EXPECT_EQ(made->GetRenderBitmapSlot(), doc->GetBitmapHolder(slots - 1)) << "the slot appended last first";
    }
    if (c.slots == 2) {
        EXPECT_EQ(made->GetCombinedBitmapSlot(), doc->GetBitmapHolder(slots - 2));
    }

    // An assertion and not an expectation, since the entry is read by index next. A second entry
    // would mean that the layers list shows the item twice.
    ASSERT_EQ(events.added.size(), 1u);
    const CLayersItem& entry = events.added[0];
    EXPECT_EQ(entry.GetItemType(), c.kind);
    // The position is the landmass's index in the document: 1 for the island, 0 for the base.
    EXPECT_EQ(entry.GetLandmassPosition(), c.kind == ITEM_LEGEND ? 0 : 1);
    if (holder != nullptr) {
        EXPECT_EQ(entry.GetParentItemType(), holder->GetItemType());
    }

    // Undo replaces the landmasses, so made, holder and the items in before must not be
    // dereferenced from here on. The next check compares only sizes for that reason.
    EXPECT_EQ(UndoAll(doc.get()), 1) << "one undo step";
    EXPECT_EQ(AllOf(c.kind).size(), before.size()) << "undo removes it";
}

// Names each test after its row, so a failure shows the kind and one kind can be run alone with a
// filter.
INSTANTIATE_TEST_SUITE_P(Kinds, FinishEveryKind, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<FinishCase>& info) { return info.param.name; });

// ---------------------------------------------------------------- drags too small

TEST_F(MapFinish, DragsOfFiveMapPixelsOrLessAreDroppedUnlessMadeAtTheSetSize)
{
    // One side of 5 or less is enough to drop a drag: 5 x 40 goes, 5.5 x 40 stays. The side is
    // measured without its sign, as the drag up and left shows.
    struct Case {
        const char* what;
        ToolSubType tool;
        ItemType kind;
        MapPenType pen;  // PEN_SHAPE: dragged; otherwise clicked along the points
        PointF from, to;
        bool fixedSize;
        bool made;
    } cases[] = {
        {"shape 5 x 40", TOOL_SHAPE, ITEM_SHAPE, PEN_SHAPE, PointF(200, 200), PointF(205, 240), false, false},
        {"shape 5.5 x 40", TOOL_SHAPE, ITEM_SHAPE, PEN_SHAPE, PointF(200, 200), PointF(205.5f, 240), false, true},
        {"shape 40 x 5, dragged up and left", TOOL_SHAPE, ITEM_SHAPE, PEN_SHAPE, PointF(240, 205), PointF(200, 200),
         false, false},
        {"shape 1 x 1 with Fixed Size", TOOL_SHAPE, ITEM_SHAPE, PEN_SHAPE, PointF(200, 200), PointF(201, 201), true,
         true},
        {"building 3 x 3", TOOL_BUILDING, ITEM_BUILDING, PEN_SHAPE, PointF(200, 200), PointF(203, 203), false, false},
        {"light 4 x 20 (whatever the pen)", TOOL_LIGHT, ITEM_LIGHT_SOURCE, PEN_LINE, PointF(200, 200),
         PointF(204, 220), false, false},
        {"light 6 x 20", TOOL_LIGHT, ITEM_LIGHT_SOURCE, PEN_LINE, PointF(200, 200), PointF(206, 220), false, true},
        {"shape 60 x 3 clicked with the line pen: no size check", TOOL_SHAPE, ITEM_SHAPE, PEN_LINE, PointF(200, 200),
         PointF(260, 203), false, true},
    };
    // The rows share one map and the items made stay in it, so each row takes its own counts and
    // compares against those.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Use(c.tool);
        CToolSettings& settings = Settings(c.tool);
        settings.DrawMode = 0;
        settings.FixedSize = c.fixedSize;
        settings.FixedWidth = 120;
        settings.FixedHeight = 80;
        // There are three ways to prepare the item. The light keeps the line pen but is still
        // given a start and a preview point, because its size is checked with any pen.
        if (c.pen == PEN_SHAPE) {
            Drag(c.tool, c.from, c.to);
        } else if (c.tool == TOOL_LIGHT) {
            settings.PenType = c.pen;
            CItem* light = Start(c.tool);
            light->AddPoint(c.from);
            light->SetPreviewPoint(c.to);
        } else {
            settings.PenType = c.pen;
            // For the last row this clicks (200, 200), (260, 200) and (260, 203). The outline is
            // only 3 high and is kept all the same, since it was clicked and not dragged.
            Clicks(c.tool, {c.from, PointF(c.to.X, c.from.Y), c.to});
        }
        Baseline();
        const size_t count = AllOf(c.kind).size();
        const size_t slots = doc->GetBitmapHolderCount();
        Reselect(c.tool);
        EXPECT_EQ(AllOf(c.kind).size(), count + (c.made ? 1 : 0));
        // A dropped drag must not leave a slot behind in the document, and a kept one takes
        // exactly one.
        EXPECT_EQ(doc->GetBitmapHolderCount(), slots + (c.made ? 1 : 0));
        // Baseline restarted the history for this row, so a step can only come from this finish.
        EXPECT_EQ(doc->GetUpdateMgr()->CanUndo(), c.made);
        if (c.made && c.fixedSize) {
            RectF made;
            AllOf(c.kind).back()->GetItemPath()->GetBounds(&made);
            EXPECT_NEAR(made.Width, 120.0f, 0.5f) << "the set size, not the drag";
            EXPECT_NEAR(made.Height, 80.0f, 0.5f);
        }
        // The settings belong to the host and would carry over into the next row.
        settings.FixedSize = false;
        settings.PenType = PEN_LINE;
    }
}

// A quick drag reaches the view as its press and its release, with few or none of its motions
// between (the toolkit folds them): the shape ends where the button came up, as a slow drag does.
TEST_F(MapFinish, AShapeDragEndsWhereTheButtonComesUpWhateverMotionsArrived)
{
    struct Case {
        const char* what;
        ToolSubType tool;
        ItemType kind;
        std::vector<wxPoint> motions;  // between the press at (200, 200) and the release at (320, 290)
    };
    const Case cases[] = {
        {"building, no motion", TOOL_BUILDING, ITEM_BUILDING, {}},
        {"building, one early motion", TOOL_BUILDING, ITEM_BUILDING, {wxPoint(203, 202)}},
        {"building, every motion", TOOL_BUILDING, ITEM_BUILDING, {wxPoint(260, 240), wxPoint(320, 290)}},
        {"shape, one early motion", TOOL_SHAPE, ITEM_SHAPE, {wxPoint(230, 220)}},
        {"room, no motion", TOOL_ROOM, ITEM_CLOSED_AREA, {}},
        {"river, no motion", TOOL_RIVER, ITEM_RIVER, {}},
        {"river, one early motion", TOOL_RIVER, ITEM_RIVER, {wxPoint(203, 202)}},
        {"river, every motion", TOOL_RIVER, ITEM_RIVER, {wxPoint(260, 240), wxPoint(320, 290)}},
    };
    // Each event is handled before the call returns, so the view sees them in the order written
    // here. The left flag tells a motion of the drag from one with the button up.
    auto send = [&](wxEventType type, wxPoint at, bool left) {
        wxMouseEvent event(type);
        event.SetEventObject(window);
        event.SetPosition(at);
        event.SetLeftDown(left);
        window->GetEventHandler()->ProcessEvent(event);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Use(c.tool);
        CToolSettings& settings = Settings(c.tool);
        settings.PenType = PEN_SHAPE;
        settings.ShapeKind = 0;
        settings.DrawMode = 0;
        settings.FixedSize = false;
        settings.Merge = false;  // a river pressed on the last one would branch from it
        Baseline();
        const size_t count = AllOf(c.kind).size();
        // Brings the pointer to the press point with the button still up, as a real pointer gets
        // there before it is pressed.
        send(wxEVT_MOTION, wxPoint(200, 200), false);
        send(wxEVT_LEFT_DOWN, wxPoint(200, 200), true);
        for (wxPoint at : c.motions)
            send(wxEVT_MOTION, at, true);
        // With no motion in the row this is the only event that carries the end point, so the size
        // has to come from the release itself.
        send(wxEVT_LEFT_UP, wxPoint(320, 290), false);
        Pump();
        const std::vector<CItem*> all = AllOf(c.kind);
        EXPECT_EQ(all.size(), count + 1) << "the drag makes its item";
        // Moves on to the next row instead of ending the test, and keeps back() from being read as
        // the new item when none was made.
        if (all.size() != count + 1)
            continue;
        // The mouse events are in view coordinates and the item's bounds in map coordinates, so
        // the expected corners are converted by the view.
        const PointF from = view->ViewToMapCoordinates(PointF(200, 200));
        const PointF to = view->ViewToMapCoordinates(PointF(320, 290));
        RectF made;
        all.back()->GetItemPath()->GetBounds(&made);
        EXPECT_NEAR(made.X, from.X, 1.0f);
        EXPECT_NEAR(made.Y, from.Y, 1.0f);
        EXPECT_NEAR(made.GetRight(), to.X, 1.0f) << "to the release point";
        EXPECT_NEAR(made.GetBottom(), to.Y, 1.0f);
    }
}

TEST_F(MapFinish, AZoneTooSmallInAddModeIsDroppedBeforeAnyMerge)
{
    AddToIsland(ITEM_ZONE, RectF(150, 150, 200, 200));
    Use(TOOL_ZONE);
    Settings(TOOL_ZONE).DrawMode = 1;
    // Only 2 wide, and wholly inside the zone that runs from 150 to 350 both ways.
    Drag(TOOL_ZONE, PointF(200, 200), PointF(202, 260));
    Baseline();
    RectF before;
    Island()->lists[ITEM_ZONE][0]->GetItemPath()->GetBounds(&before);
    Reselect(TOOL_ZONE);
    // The check that tells a drop from a merge: the drag lies inside the zone, so merging it would
    // leave the bounds compared below as they were.
    EXPECT_FALSE(doc->GetUpdateMgr()->CanUndo()) << "no merge was recorded";
    ASSERT_EQ(Island()->lists[ITEM_ZONE].size(), 1u);
    RectF after;
    Island()->lists[ITEM_ZONE][0]->GetItemPath()->GetBounds(&after);
    EXPECT_TRUE(after.Equals(before));
    Settings(TOOL_ZONE).DrawMode = 0;
}

// ---------------------------------------------------------------- merged and joined drawings

TEST_F(MapFinish, ARegionDrawnInAddModeIsMergedWithoutASlotOrANewRegion)
{
    // The region ends at x = 350 and the outline clicked below runs from 300 to 450. The two
    // overlap, and the merged region has to reach 450.
    CItem* region = AddToIsland(ITEM_REGION, RectF(150, 150, 200, 200));
    Use(TOOL_REGION);
    Settings(TOOL_REGION).DrawMode = 1;
    Settings(TOOL_REGION).PenType = PEN_LINE;
    RectF before;
    region->GetItemPath()->GetBounds(&before);
    Clicks(TOOL_REGION, {PointF(300, 200), PointF(450, 200), PointF(450, 300), PointF(300, 300)});
    Baseline();
    const size_t slots = doc->GetBitmapHolderCount();
    Reselect(TOOL_REGION);
    EXPECT_EQ(doc->GetBitmapHolderCount(), slots);
    // The region is looked up in the list again instead of being read through the old pointer,
    // which need not be the item that the merge leaves there.
    ASSERT_EQ(Island()->lists[ITEM_REGION].size(), 1u);
    RectF after;
    Island()->lists[ITEM_REGION][0]->GetItemPath()->GetBounds(&after);
    EXPECT_NEAR(after.GetRight(), 450.0f, 1.0f) << "the outline was added to the region";
    EXPECT_TRUE(events.added.empty());
    EXPECT_EQ(UndoAll(doc.get()), 1);
    Settings(TOOL_REGION).DrawMode = 0;
}

TEST_F(MapFinish, ARiverJoinedOntoItsRiverGivesItsSlotBack)
{
    // A straight river along y = 300, from x = 100 to x = 500. The new one starts on it at (250,
    // 300).
    CItem* existing = AddToIsland(ITEM_RIVER, RectF(100, 300, 400, 0));
    Use(TOOL_RIVER);
    CToolSettings& settings = Settings(TOOL_RIVER);
    settings.PenType = PEN_LINE;
    settings.Merge = true;
    Clicks(TOOL_RIVER, {PointF(250, 300), PointF(280, 400), PointF(320, 480)});
    // Names the river that the drawing branches from. Together with Merge this makes the finish
    // join the two, where the table's river row gets an item of its own.
    view->GetToolItemOf(TOOL_RIVER)->SetBranchStart(existing);
    Baseline();
    const size_t slots = doc->GetBitmapHolderCount();
    Reselect(TOOL_RIVER);
    EXPECT_EQ(doc->GetBitmapHolderCount(), slots) << "the slot left the list again";
    EXPECT_EQ(Island()->lists[ITEM_RIVER].size(), 1u);
    EXPECT_TRUE(events.added.empty());
    EXPECT_EQ(doc->GetUndoString(), "Undo Add Branch River");
    // The temporary item is used again for the next river, so it must not go on pointing at a slot
    // that has left the document's list.
    EXPECT_EQ(view->GetToolItemOf(TOOL_RIVER)->GetRenderBitmapSlot(), nullptr);
    settings.Merge = false;
}

// ---------------------------------------------------------------- a region on an island

TEST_F(MapFinish, ARegionFinishedOnAnIslandUndoesRedoesAndPastesWithFreshIds)
{
    CItem* temp = Use(TOOL_REGION);
    Settings(TOOL_REGION).PenType = PEN_LINE;
    Settings(TOOL_REGION).DrawMode = 0;
    // A reference to the document's own default record, changed in place and then given to the
    // temporary item. The unusual colour shows below that the finished region took its properties
    // from there.
    CRegionProperties& record = doc->m_defaultRecords.m_region;
    record.m_fill.SetColor(Color(255, 40, 160, 90));
    temp->SetProperties(&record);
    Baseline();
    // Uses up one id as a marker, so that an id given out later is greater than this one.
    const int lastId = CItem::GetNewUniqueID();
    const std::vector<PointF> clicks{PointF(200, 200), PointF(400, 200), PointF(400, 350), PointF(200, 350)};
    Clicks(TOOL_REGION, {clicks[0], clicks[1], clicks[2], clicks[3]});
    Reselect(TOOL_REGION);

    ASSERT_EQ(Island()->lists[ITEM_REGION].size(), 1u);
    EXPECT_TRUE(base->lists[ITEM_REGION].empty());
    auto* region = dynamic_cast<CRegionItem*>(Island()->lists[ITEM_REGION][0]);
    ASSERT_NE(region, nullptr);
    GraphicsPath* outline = region->GetItemPath();
    std::vector<PointF> points(static_cast<size_t>(outline->GetPointCount()));
    outline->GetPathPoints(points.data(), INT(points.size()));
    // Each clicked point is searched for among the outline's points. Comparing the lists one to
    // one would fail if closing the outline added a point.
    for (PointF p : clicks)
        EXPECT_NE(std::find_if(points.begin(), points.end(), [&](PointF q) { return q.Equals(p); }), points.end())
            << p.X << ", " << p.Y;
    EXPECT_EQ(region->GetRegionProperties().m_fill.GetColor().GetValue(), Color(255, 40, 160, 90).GetValue());
    // Kept as a number because the region pointer is of no use once undo has replaced the
    // landmasses. Redo has to bring back the same id.
    const int id = region->GetItemID();
    EXPECT_GT(id, lastId) << "a fresh id";
    EXPECT_EQ(doc->GetUndoString(), "Undo Add Region");
    ASSERT_EQ(events.added.size(), 1u);

    doc->DocVarsUndo();
    EXPECT_TRUE(Island()->lists[ITEM_REGION].empty());
    EXPECT_FALSE(doc->GetUpdateMgr()->CanUndo()) << "one step";
    doc->DocVarsRedo();
    ASSERT_EQ(Island()->lists[ITEM_REGION].size(), 1u);
    EXPECT_EQ(Island()->lists[ITEM_REGION][0]->GetItemID(), id);

    view->SetTool(TOOL_SELECT, TOOL_TYPE_EDIT, false, false, false);
    Island()->AddItemToSelection(Island()->lists[ITEM_REGION][0], PointF(-1, -1), *view->GetAppData(), true);
    // A copy and not a cut: the original stays, so two pastes bring the total to three.
    view->ProcessCopyCut(false, true);
    Paste();
    Paste();
    // (where each copy lands is the paste placement's business)
    std::set<int> ids;
    // Searches every landmass and not just the island, so the result does not depend on where the
    // copies land. Three items with three different ids leave no room for a shared one.
    for (CItem* item : AllOf(ITEM_REGION))
        ids.insert(item->GetItemID());
    EXPECT_EQ(AllOf(ITEM_REGION).size(), 3u);
    EXPECT_EQ(ids.size(), 3u) << "each paste gives fresh ids";
    EXPECT_TRUE(ids.count(id));
}

// Only the base landmass draws legends: a legend pasted while an island's item is selected goes
// there, as one dragged over the island does.
TEST_F(MapFinish, ALegendPastedWhileAnIslandItemIsSelectedGoesToTheBaseLandmass)
{
    Use(TOOL_LEGEND);
    Drag(TOOL_LEGEND, PointF(100, 80), PointF(300, 220));
    Reselect(TOOL_LEGEND);
    // The drag from (100, 80) to (300, 220) lies over the island, yet the legend has to be in the
    // base's list.
    ASSERT_EQ(base->lists[ITEM_LEGEND].size(), 1u);
    EXPECT_TRUE(Island()->lists[ITEM_LEGEND].empty());
    // Serves only as the selected item when the paste runs, which would otherwise point to the
    // island as the target.
    CItem* held = AddToIsland(ITEM_REGION, RectF(400, 300, 100, 100));
    Baseline();

    view->SetTool(TOOL_SELECT, TOOL_TYPE_EDIT, false, false, false);
    base->AddItemToSelection(base->lists[ITEM_LEGEND][0], PointF(-1, -1), *view->GetAppData(), true);
    view->ProcessCopyCut(false, true);
    // The legend has to leave the selection before the paste. Still selected, it would offer the
    // base landmass as a target and the check would prove little.
    view->DeselectAllItems(false, false, nullptr);
    Island()->AddItemToSelection(held, PointF(-1, -1), *view->GetAppData(), true);
    Paste();
    ASSERT_EQ(base->lists[ITEM_LEGEND].size(), 2u);
    EXPECT_TRUE(Island()->lists[ITEM_LEGEND].empty());
    EXPECT_NE(base->lists[ITEM_LEGEND][1]->GetRenderBitmapSlot(), nullptr) << "the pasted legend draws";
}

} // namespace
