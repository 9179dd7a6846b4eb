// Item insertion, the item clipboard, paste with its placement, and imported items, on a view in
// a shown frame: the map's items (where they went, ids, names, groups), the undo steps and the
// layers entries the view posts.
#include "ViewTestSupport.h"
#include <set>
#include "frame/EventRecord.h"
#include "frame/MainFrameEvents.h"
#include "items/annotation/LinkItem.h"
#include "items/landmass/Shoreline.h"
#include "items/dungeon/fixtures/DoorWinItem.h"
#include "items/dungeon/fixtures/StairsItem.h"
#include "properties/map/ImportProperties.h"
#include "view/overlays/GridOverlay.h"
#include "view/commands/VLTViewPasteKinds.h"
#include "windows/LayersTreeEvents.h"

using namespace Gdiplus;
using namespace viewtest;

namespace {

// The layers entries the view posts, taken (and freed) as the main frame takes them.
class LayersEvents : public EventRecorder
{
public:
    bool ProcessEvent(wxEvent& event) override
    {
        // The base recorder notes the event first, so Count works for the layers events as well as
        // for the others.
        EventRecorder::ProcessEvent(event);
        auto* command = dynamic_cast<wxCommandEvent*>(&event);
        if (command == nullptr)
            return true;
        const wxEventType type = event.GetEventType();
        if (type == UWM_LAYERS_ADD_ITEM || type == UWM_LAYERS_DELETE_ITEM) {
            // The event carries a heap object that its receiver must take. The unique_ptr frees it
            // after the entry has been copied into the list, and an event without an entry is
            // skipped.
            std::unique_ptr<CLayersItem> entry = TakeLayersItem(*command);
            if (entry)
                (type == UWM_LAYERS_ADD_ITEM ? added : deleted).push_back(*entry);
        } else if (type == UWM_LAYERS_ADD_MULTIPLEITEMS || type == UWM_LAYERS_DELETE_MULTIPLEITEMS) {
            (type == UWM_LAYERS_ADD_MULTIPLEITEMS ? addedLists : deletedLists).push_back(TakeLayersItems(*command));
        }
        return true;
    }
    void Clear()
    {
        types.clear();
        ints.clear();
        added.clear();
        deleted.clear();
        addedLists.clear();
        deletedLists.clear();
    }
    // Single entries and whole lists are kept apart, so a test can tell one inserted item from a
    // paste or cut that reports all its items in one event.
    std::vector<CLayersItem> added, deleted;
    std::vector<std::vector<CLayersItem>> addedLists, deletedLists;
};

wxString NameOf(CItem* item)
{
    return item->GetProperties()->m_name.GetName();
}

// A room that hands a new door to its first wall, as the dungeon areas do once doors are built.
class WallDoorRoom : public CRoomItem
{
public:
    CItem* Clone() override
    {
        // The clone must be a WallDoorRoom too. A plain CRoomItem would lose the AddDoorWin below
        // as soon as the room was copied. The assignment through the base type copies the room's
        // data.
        auto* copy = new WallDoorRoom();
        *static_cast<CRoomItem*>(copy) = *this;
        return copy;
    }
    // Stores a clone in the first wall and returns that clone, while the caller keeps the item it
    // passed. The dirty rectangle receives the clone's bounds. Null means that the room has no
    // wall to take the door, and then nothing has been changed.
    CItem* AddDoorWin(CItem* item, CAppData, RectF* dirty) override
    {
        std::vector<CItem*>* walls = GetItemArrayForItem(ITEM_WALL);
        if (walls == nullptr || walls->empty())
            return nullptr;
        auto* wall = static_cast<CParentItem*>(walls->front());
        CItem* copy = item->Clone();
        wall->GetItemArrayForItem(ITEM_DOOR_WINDOW)->push_back(copy);
        *dirty = copy->GetBounds(false);
        return copy;
    }
};

struct MapClipboard : MapViewFixture {
    void SetUp() override
    {
        mapSize = wxSize(800, 600);
        Open();
        GetViewHost().frame = &events;
        // The view reaches these buffers through the host's pointers, so they have to outlive its
        // use of them. Copy and cut fill the clipboard, and the transfer buffer carries items to a
        // new map.
        GetViewHost().clipboardItems = &clipboard;
        GetViewHost().transferItems = &transfer;
        GetViewHost().clipboardFromCut = &fromCut;
        GetViewHost().advancedSettings.centerZoomedOut = false;
    }
    void TearDown() override
    {
        // The buffers own their items, but a vector of bare pointers deletes nothing by itself.
        // They are freed and emptied before the fixture takes the map down.
        for (std::vector<CItem*>* buffer : {&clipboard, &transfer}) {
            for (CItem* item : *buffer)
                delete item;
            buffer->clear();
        }
        MapViewFixture::TearDown();
    }
    // The map drawn once and its undo history started, events forgotten.
    void Baseline()
    {
        // The helpers put items into the lists without drawing them, so the map is drawn once
        // before its state becomes the first entry of the history. Events are pumped and dropped
        // last, so that later counts start at zero. A test calls this after adding its items and
        // before the action it checks.
        view->ReRenderAll(view->GetOversizedMapBounds(), true, false, nullptr, UNDO_ACTION_NONE, UNDO_TARGET_NONE);
        doc->CreateDocVarsBaseline(50);
        view->TriggerScreenUpdate(SCREEN_UPDATE_FULL, nullptr, PointF(-1, -1));
        Pump(30);
        events.Clear();
    }
    std::vector<CLandmassItem*>& Lands() { return doc->DocVarsGetPointer()->m_landmasses; }
    CLandmassItem* AddLandmass(RectF rect, const wxString& name = "Isle")
    {
        auto* land = new CLandmassItem();
        landtest::SetRectCoast(*land, rect);
        // A landmass gets two bitmap holders, whereas AddTo gives a child one.
        land->AssignRenderBitmap(doc->NewBitmapHolder(), doc->NewBitmapHolder());
        land->SetItemID(CItem::GetNewUniqueID());
        land->SetName(name);
        Lands().push_back(land);
        return land;
    }
    CItem* AddTo(CParentItem* parent, ItemType kind, RectF rect, const wxString& name = wxString())
    {
        CItem* child = landtest::MakeChild(kind, rect);
        child->AssignRenderBitmap(doc->NewBitmapHolder());
        if (!name.empty())
            child->SetName(name);
        // Puts the item straight into its parent's list, with no undo step, no count and no layers
        // event. The parent must have a list for the kind, since the result is used without a
        // check.
        parent->GetItemArrayForItem(kind)->push_back(child);
        return child;
    }
    void Select(CParentItem* parent, CItem* child)
    {
        parent->AddItemToSelection(child, PointF(-1, -1), *view->GetAppData(), true);
    }
    // A region to insert, its start point at p.
    std::unique_ptr<CItem> RegionAt(PointF p)
    {
        std::unique_ptr<CItem> item(landtest::MakeChild(ITEM_REGION, RectF(p.X, p.Y, 20, 20)));
        item->SetStartingPoint(p);
        return item;
    }
    // The second argument picks the clipboard and not the transfer buffer, and 1.0 is the scale.
    void Paste(PasteOrigin origin = PASTE_MENU) { view->ProcessPaste(origin, true, 1.0, true); }

    LayersEvents events;
    std::vector<CItem*> clipboard, transfer;
    bool fromCut = false;
};

// ---------------------------------------------------------------- insertion

TEST_F(MapClipboard, FinishItemChoosesTheLandmassUnderTheStartPoint)
{
    // West covers x from 100 to 400 and East from 300 to 600. They overlap between 300 and 400,
    // and East's right coast lies at x = 600, which the points at 602.4 and 606 miss by 2.4 and 6.
    CLandmassItem* west = AddLandmass(RectF(100, 100, 300, 200), "West");
    CLandmassItem* east = AddLandmass(RectF(300, 150, 300, 200), "East");
    struct Case {
        const char* what;
        PointF start;
        double zoom;
        bool eastHidden;
        CLandmassItem* expected;
    } cases[] = {
        {"overlap: the later landmass", PointF(350, 200), 1.0, false, east},
        {"overlap, the later hidden: the earlier", PointF(350, 200), 1.0, true, west},
        {"only the earlier", PointF(150, 150), 1.0, false, west},
        {"on no landmass: the base", PointF(700, 50), 1.0, false, base},
        {"2.4 map px off the coast at zoom 2", PointF(602.4f, 250), 2.0, false, east},
        {"the same point at zoom 1 is 2.4 screen px off", PointF(602.4f, 250), 1.0, false, east},
        {"6 screen px off at zoom 1: the base", PointF(606, 250), 1.0, false, base},
        {"6 map px off at zoom 2 (12 screen px): the base", PointF(606, 250), 2.0, false, base},
    };
    for (const Case& c : cases) {
        // All cases share one map, so visibility and zoom are set again for each, and the region
        // count is taken before each insertion because earlier regions stay.
        east->SetVisibility(!c.eastHidden);
        view->ZoomTo(PointF(0, 0), c.zoom);
        const size_t before = c.expected->lists[ITEM_REGION].size();
        std::unique_ptr<CItem> region = RegionAt(c.start);
        // Passing no landmass leaves the choice to the view, which looks for one under the item's
        // start point.
        CItem* added = view->FinishItem(region.get(), nullptr, false, nullptr);
        ASSERT_NE(added, nullptr) << c.what;
        EXPECT_EQ(c.expected->lists[ITEM_REGION].size(), before + 1) << c.what;
        EXPECT_EQ(view->GetItemParent(added), c.expected) << c.what;
    }
}

TEST_F(MapClipboard, StairsStartedInARoomOfTheBaseGoThereUnderAnotherLandmass)
{
    CItem* room = AddTo(base, ITEM_CLOSED_AREA, RectF(100, 100, 200, 150));
    // The isle is later in the order and also covers (160, 160), so a search by landmass alone
    // would choose it. The room of the base has to win for stairs.
    CLandmassItem* isle = AddLandmass(RectF(50, 50, 400, 300));
    std::unique_ptr<CItem> stairs(landtest::MakeChild(ITEM_STAIRS, RectF(150, 150, 30, 30)));
    stairs->SetStartingPoint(PointF(160, 160));
    CItem* added = view->FinishItem(stairs.get(), nullptr, false, nullptr);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(view->GetItemParent(added), room);
    EXPECT_TRUE(isle->lists[ITEM_STAIRS].empty());
}

TEST_F(MapClipboard, FinishedItemRecordsAddWithTheCountAndPostsItsEntry)
{
    CLandmassItem* isle = AddLandmass(RectF(100, 100, 300, 200));
    Baseline();
    const int count = view->GetTotalNumberOfItem(ITEM_REGION);
    std::unique_ptr<CItem> region = RegionAt(PointF(150, 150));
    region->SetName("Heath");
    CItem* added = view->FinishItem(region.get(), nullptr, false, nullptr);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(doc->GetUndoString(), "Undo Add Region");
    // A plain insertion records no item ids in its step, unlike the door and the branch in the
    // tests below.
    EXPECT_TRUE(doc->DocVarsGetPointer()->GetUndoRedoParams().itemIds.empty());
    EXPECT_EQ(view->GetTotalNumberOfItem(ITEM_REGION), count + 1);
    Pump();
    ASSERT_EQ(events.added.size(), 1u);
    const CLayersItem& entry = events.added[0];
    // The base is landmass 0 and the isle 1. The parent position is -1 because the region lies
    // directly on the landmass and not in a room.
    EXPECT_EQ(entry.GetLandmassPosition(), 1);
    EXPECT_EQ(entry.GetParentPosition(), -1);
    EXPECT_EQ(entry.GetItemPosition(), -1);
    EXPECT_EQ(entry.GetItemType(), ITEM_REGION);
    EXPECT_EQ(entry.GetRootType(), LAYER_ROOT_NONE);
    EXPECT_EQ(entry.GetItemName(), "Heath");
    EXPECT_EQ(isle->lists[ITEM_REGION].size(), 1u);

    // with the paste flag: no step, no count, the entry goes to the list
    std::vector<CLayersItem> list;
    std::unique_ptr<CItem> second = RegionAt(PointF(160, 160));
    const wxString undo = doc->GetUndoString();
    // The third argument marks the item as part of a paste, which records one step for all its
    // items later. The insertion then leaves the count alone and hands its entry to the list
    // instead of posting it.
    ASSERT_NE(view->FinishItem(second.get(), isle, true, &list), nullptr);
    EXPECT_TRUE(doc->GetUpdateMgr()->CanUndo());
    EXPECT_EQ(view->GetTotalNumberOfItem(ITEM_REGION), count + 1);
    EXPECT_EQ(list.size(), 1u);
    Pump();
    EXPECT_EQ(events.added.size(), 1u) << "nothing posted";
}

TEST_F(MapClipboard, DoorInAWallOfARoomGetsBothParentsAndItsIdInTheStep)
{
    AddTo(base, ITEM_REGION, RectF(600, 400, 40, 40));
    // Built by hand because AddTo makes the ordinary room, which lacks the door handling this test
    // relies on.
    auto* room = new WallDoorRoom();
    GraphicsPath outline;
    outline.AddRectangle(RectF(100, 100, 200, 150));
    room->SetBothItemPaths(&outline, &outline);
    room->AssignRenderBitmap(doc->NewBitmapHolder(), doc->NewBitmapHolder());
    // A first room takes index 0, so the expected parent position of 1 has to come from a real
    // search and cannot be a default.
    base->lists[ITEM_CLOSED_AREA].push_back(landtest::MakeChild(ITEM_CLOSED_AREA, RectF(500, 50, 50, 50)));
    base->lists[ITEM_CLOSED_AREA].push_back(room);
    AddTo(room, ITEM_WALL, RectF(100, 100, 200, 0));
    Baseline();
    std::unique_ptr<CItem> door(landtest::MakeChild(ITEM_DOOR_WINDOW, RectF(150, 100, 10, 10)));
    // The door starts at (150, 105), 5 px inside the room, while the wall runs along y = 100.
    door->SetStartingPoint(PointF(150, 105));
    CItem* added = view->FinishItem(door.get(), nullptr, false, nullptr);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(doc->GetUndoString(), "Undo Add Opening");
    // The step names the door as stored in the wall, so the id must be that of the returned item
    // and not of the one passed in.
    EXPECT_EQ(doc->DocVarsGetPointer()->GetUndoRedoParams().itemIds, std::vector<int>{added->GetItemID()});
    Pump();
    ASSERT_EQ(events.added.size(), 1u);
    const CLayersItem& entry = events.added[0];
    EXPECT_EQ(entry.GetLandmassPosition(), 0);
    EXPECT_EQ(entry.GetParentItemType(), ITEM_CLOSED_AREA);
    EXPECT_EQ(entry.GetParentPosition(), 1);
    EXPECT_EQ(entry.GetSecondParentItemType(), ITEM_WALL);
    EXPECT_EQ(entry.GetSecondParentPosition(), 0);
    EXPECT_EQ(entry.GetItemPosition(), -1);
}

TEST_F(MapClipboard, JoinedBranchReturnsNullWithAddBranchAndNoEntry)
{
    CItem* river = AddTo(base, ITEM_RIVER, RectF(100, 100, 100, 100));
    // The branch joins the selected river, so the selection must exist before the insertion.
    Select(base, river);
    Baseline();
    const int count = view->GetTotalNumberOfItem(ITEM_RIVER);
    std::unique_ptr<CItem> branch(landtest::MakeChild(ITEM_RIVER, RectF(200, 200, 100, 50)));
    branch->SetStartingPoint(PointF(200, 200));
    branch->GetToolSettings()->Merge = true;
    CItem* added = view->FinishItem(branch.get(), base, false, nullptr);
    // Null is the success result here: the branch became part of the river and no item of its own
    // exists. The list and the count therefore stay the same, and the step carries the river's id.
    EXPECT_EQ(added, nullptr);
    EXPECT_EQ(base->lists[ITEM_RIVER].size(), 1u);
    EXPECT_EQ(doc->GetUndoString(), "Undo Add Branch River");
    EXPECT_EQ(doc->DocVarsGetPointer()->GetUndoRedoParams().itemIds, std::vector<int>{river->GetItemID()});
    EXPECT_EQ(view->GetTotalNumberOfItem(ITEM_RIVER), count);
    Pump();
    EXPECT_TRUE(events.added.empty());
}

TEST_F(MapClipboard, AddingDrawnItemsAndThePenFollowTheCreationTools)
{
    EXPECT_FALSE(view->IsAddingDrawnItems());
    CItem* temp = view->GetToolItem(ITEM_REGION);
    // A creation tool counts as drawing once its item has a start point. A negative coordinate
    // marks the point as unset, so the map's own corner (0, 0) must count as set.
    temp->SetStartingPoint(PointF(-1, 40));
    EXPECT_FALSE(view->IsAddingDrawnItems()) << "(-1, 40) is unset";
    temp->SetStartingPoint(PointF(0, 0));
    EXPECT_TRUE(view->IsAddingDrawnItems()) << "(0, 0) is set";
    // Without this reset the region's start point would keep the answer true and hide what the
    // label does.
    view->ResetToolItems(false);
    // a path label counts, a point label does not
    CLabelItem* label = view->GetLabelToolItem();
    label->SetStartingPoint(PointF(10, 10));
    GetViewHost().tools.label.LabelKind = LABEL_TYPE_POINT;
    EXPECT_FALSE(view->IsAddingDrawnItems());
    GetViewHost().tools.label.LabelKind = LabelType(1);
    EXPECT_TRUE(view->IsAddingDrawnItems());
    view->ResetToolItems(false);

    // The pen type comes from the current tool's own settings. The label and select tools have no
    // pen, so switching to them must not leave the region's freehand pen in force.
    GetViewHost().tools.region.PenType = PEN_FREEHAND;
    view->SetTool(TOOL_REGION, TOOL_TYPE_CREATE, true, true, false);
    EXPECT_EQ(view->GetCurrentPenType(), PEN_FREEHAND);
    view->SetTool(TOOL_LABEL, TOOL_TYPE_CREATE, true, true, false);
    EXPECT_EQ(view->GetCurrentPenType(), PEN_NONE);
    view->SetTool(TOOL_SELECT, TOOL_TYPE_EDIT, true, true, false);
    EXPECT_EQ(view->GetCurrentPenType(), PEN_NONE);
}

// ---------------------------------------------------------------- copy, cut, delete

TEST_F(MapClipboard, CopyFillsTheBufferInLandmassAndKindOrder)
{
    CItem* region = AddTo(base, ITEM_REGION, RectF(20, 20, 40, 40), "Heath");
    CItem* boundary = AddTo(base, ITEM_BOUNDARY, RectF(80, 20, 40, 40), "Line");
    AddTo(base, ITEM_WATER, RectF(140, 20, 40, 40), "Unselected");
    CLandmassItem* isle = AddLandmass(RectF(300, 300, 200, 150), "Isle");
    AddTo(isle, ITEM_REGION, RectF(320, 320, 40, 40), "Inner");
    // The region is selected before the boundary, yet the boundary comes first in the buffer. The
    // order follows the landmasses and then their kinds, not the order of selection.
    Select(base, region);
    Select(base, boundary);
    isle->SetSelected(true, PointF(0, 0), *view->GetAppData());
    // An item from an earlier copy. The new copy has to replace it, so three items are expected
    // and not four.
    clipboard.push_back(landtest::MakeChild(ITEM_REGION, RectF(0, 0, 5, 5)));  // the last copy

    wxCommandEvent copy(wxEVT_MENU, wxID_COPY);
    view->OnMenuCopyClick(copy);
    ASSERT_EQ(clipboard.size(), 3u);
    EXPECT_EQ(NameOf(clipboard[0]), "Line");
    EXPECT_EQ(NameOf(clipboard[1]), "Heath");
    EXPECT_EQ(clipboard[2]->GetItemType(), ITEM_LANDMASS);
    // The landmass takes its children along, although the region inside it was not selected
    // itself.
    EXPECT_EQ(static_cast<CLandmassItem*>(clipboard[2])->lists[ITEM_REGION].size(), 1u);
    EXPECT_FALSE(fromCut);
    for (CItem* item : clipboard)
        EXPECT_TRUE(item->IsSelected());
    EXPECT_EQ(Lands().size(), 2u) << "a copy leaves the map alone";

    // copying with nothing selected leaves the buffer empty and Paste disabled
    view->DeselectAllItems(false, false, nullptr);
    view->OnMenuCopyClick(copy);
    EXPECT_TRUE(clipboard.empty());
    wxUpdateUIEvent update(wxID_PASTE);
    view->OnMenuPasteUpdate(update);
    EXPECT_FALSE(update.GetEnabled());
}

TEST_F(MapClipboard, CopiedGroupsTakeFreshNumbersInOrderOfAppearance)
{
    CItem* a = AddTo(base, ITEM_REGION, RectF(20, 20, 40, 40));
    CItem* b = AddTo(base, ITEM_REGION, RectF(80, 20, 40, 40));
    CItem* c = AddTo(base, ITEM_REGION, RectF(140, 20, 40, 40));
    CItem* d = AddTo(base, ITEM_REGION, RectF(200, 20, 40, 40));
    // With the counter at 10, group 7 becomes 10 and group 3 becomes 11, in the order the groups
    // are met. The ungrouped item keeps -1, and the counter ends at 12.
    a->SetGroupNumber(7);
    b->SetGroupNumber(7);
    c->SetGroupNumber(3);
    for (CItem* item : {a, b, c, d})
        Select(base, item);
    doc->SetGroupIdCounter(10);
    view->ProcessCopyCut(false, true);
    ASSERT_EQ(clipboard.size(), 4u);
    EXPECT_EQ(clipboard[0]->GetGroupNumber(), 10);
    EXPECT_EQ(clipboard[1]->GetGroupNumber(), 10);
    EXPECT_EQ(clipboard[2]->GetGroupNumber(), 11);
    EXPECT_EQ(clipboard[3]->GetGroupNumber(), -1);
    EXPECT_EQ(doc->GetGroupIDCounter(), 12);
    EXPECT_EQ(a->GetGroupNumber(), 7) << "the map keeps its groups";
}

TEST_F(MapClipboard, CutLandmassPostsItsDeletionAndRecomputesTheShoreline)
{
    CLandmassItem* isle = AddLandmass(RectF(300, 300, 200, 150));
    const int id = isle->GetItemID();
    auto shores = view->GetAllShorelineOptions();
    ASSERT_FALSE(shores.empty());
    // A shown ring gives the cut something to recompute. It is set before the baseline so that its
    // own events are dropped with the rest.
    shores[0].m_edge.SetShow(true);
    doc->DocVarsGetPointer()->m_shoreline->SetAllShorelineOptions(shores);
    Baseline();
    isle->SetSelected(true, PointF(0, 0), *view->GetAppData());
    wxCommandEvent cut(wxEVT_MENU, wxID_CUT);
    view->OnMenuCutClick(cut);
    EXPECT_TRUE(fromCut);
    // The base landmass is what remains. The cut item keeps its id in the buffer, and its entry
    // names position 1, the place it had before it was removed.
    ASSERT_EQ(Lands().size(), 1u);
    ASSERT_EQ(clipboard.size(), 1u);
    EXPECT_EQ(clipboard[0]->GetItemID(), id);
    EXPECT_EQ(doc->GetUndoString(), "Undo Cut Landmass");
    Pump();
    ASSERT_EQ(events.deleted.size(), 1u);
    EXPECT_EQ(events.deleted[0].GetLandmassPosition(), 1);
    EXPECT_EQ(events.deleted[0].GetItemType(), ITEM_LANDMASS);
    // a shoreline worker of an earlier test may report here too
    EXPECT_GE(events.Count(UWM_UPDATE_STATUS), 1) << "the shoreline is recomputed";
    EXPECT_EQ(events.Count(UWM_LAYERS_UPDATEPASTE), 1);
}

TEST_F(MapClipboard, CutOfTwoItemsIsOneSelectionStep)
{
    // The two items lie on different landmasses, so the cut has to gather both removals into one
    // step and one event with a list.
    CLandmassItem* isle = AddLandmass(RectF(300, 300, 200, 150));
    CItem* a = AddTo(base, ITEM_REGION, RectF(20, 20, 40, 40));
    CItem* b = AddTo(isle, ITEM_BOUNDARY, RectF(320, 320, 40, 40));
    Baseline();
    Select(base, a);
    Select(isle, b);
    view->ProcessCopyCut(true, true);
    EXPECT_TRUE(base->lists[ITEM_REGION].empty());
    EXPECT_TRUE(isle->lists[ITEM_BOUNDARY].empty());
    EXPECT_EQ(doc->GetUndoString(), "Undo Cut Selection");
    doc->DocVarsUndo();
    EXPECT_FALSE(doc->GetUpdateMgr()->CanUndo()) << "one step";
    // Read through the document again, since the earlier pointers belong to the state before the
    // undo.
    EXPECT_EQ(Lands()[0]->lists[ITEM_REGION].size(), 1u);
    EXPECT_EQ(Lands()[1]->lists[ITEM_BOUNDARY].size(), 1u);
    Pump();
    ASSERT_EQ(events.deletedLists.size(), 1u);
    EXPECT_EQ(events.deletedLists[0].size(), 2u);
}

TEST_F(MapClipboard, CommandStatesFollowTheSelection)
{
    CItem* road = AddTo(base, ITEM_ROAD, RectF(20, 20, 200, 100));
    wxUpdateUIEvent cut(wxID_CUT), copy(wxID_COPY), remove(8030);
    view->OnMenuCutUpdate(cut);
    view->OnMenuCopyUpdate(copy);
    view->OnMenuDeleteUpdate(remove);
    EXPECT_FALSE(cut.GetEnabled());
    EXPECT_FALSE(copy.GetEnabled());
    EXPECT_FALSE(remove.GetEnabled());

    Select(base, road);
    // A selected road segment turns the delete command into deleting that segment. The changed
    // menu text shows that the command has noticed it.
    road->selectedSegment = 0;
    wxUpdateUIEvent cut2(wxID_CUT), remove2(8030);
    view->OnMenuCutUpdate(cut2);
    view->OnMenuDeleteUpdate(remove2);
    EXPECT_TRUE(cut2.GetEnabled());
    EXPECT_TRUE(remove2.GetEnabled());
    EXPECT_EQ(remove2.GetText(), "Delete Segment\tDelete");
}

// ---------------------------------------------------------------- paste

TEST_F(MapClipboard, CopyNamesRunExactAndCaseSensitive)
{
    const struct {
        // A name ending in "Copy" gets 2, and one character after "Copy" is replaced by the next
        // number, so 9 gives 10. A letter there counts as 0, so "CopyX" gives "Copy1". With two
        // digits, as in "Copy10", the name no longer matches and " Copy" is added. Lower case does
        // not match either, and an empty name stays empty.
        const char* from;
        const char* to;
    } cases[] = {
        {"", ""},
        {"Forest", "Forest Copy"},
        {"Forest Copy", "Forest Copy2"},
        {"Forest Copy2", "Forest Copy3"},
        {"Forest Copy9", "Forest Copy10"},
        {"Forest Copy10", "Forest Copy10 Copy"},
        {"Forest CopyX", "Forest Copy1"},
        {"Forest copy", "Forest copy Copy"},
        {"Copy", "Copy2"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CVLTView::RenameCopy(c.from), c.to) << c.from;
}

TEST_F(MapClipboard, PastedThriceNamesEachCopyAndAfterACutKeepsTheFirstName)
{
    CItem* forest = AddTo(base, ITEM_REGION, RectF(20, 20, 40, 40), "Forest");
    Select(base, forest);
    view->ProcessCopyCut(false, true);
    for (int i = 0; i < 3; ++i)
        Paste();
    ASSERT_EQ(base->lists[ITEM_REGION].size(), 4u);
    EXPECT_EQ(NameOf(base->lists[ITEM_REGION][1]), "Forest Copy");
    EXPECT_EQ(NameOf(base->lists[ITEM_REGION][2]), "Forest Copy2");
    EXPECT_EQ(NameOf(base->lists[ITEM_REGION][3]), "Forest Copy3");
    // Each paste also renames the buffered item, and that is how the next paste knows which number
    // follows.
    EXPECT_EQ(NameOf(clipboard[0]), "Forest Copy3");

    // cut and paste twice: the cut item's name, then a copy's
    Select(base, base->lists[ITEM_REGION][0]);
    wxCommandEvent cut(wxEVT_MENU, wxID_CUT);
    view->OnMenuCutClick(cut);
    ASSERT_EQ(base->lists[ITEM_REGION].size(), 3u);
    // After a cut the original is gone, so the first paste takes its name unchanged and the second
    // begins the copies. The map already has a "Forest Copy" at index 0 and gets another: names
    // follow from the buffer, not from what the map holds.
    Paste();
    Paste();
    ASSERT_EQ(base->lists[ITEM_REGION].size(), 5u);
    EXPECT_EQ(NameOf(base->lists[ITEM_REGION][3]), "Forest");
    EXPECT_EQ(NameOf(base->lists[ITEM_REGION][4]), "Forest Copy");
}

TEST_F(MapClipboard, EveryIdStaysDistinctAfterPastingARoomWithFixturesTwice)
{
    auto* room = static_cast<CParentItem*>(AddTo(base, ITEM_CLOSED_AREA, RectF(100, 100, 200, 150), "Hall"));
    AddTo(room, ITEM_STAIRS, RectF(120, 120, 30, 30));
    AddTo(room, ITEM_FEATURE, RectF(200, 150, 20, 20));
    AddTo(room, ITEM_FEATURE, RectF(240, 150, 20, 20));
    auto* wall = static_cast<CParentItem*>(AddTo(room, ITEM_WALL, RectF(100, 100, 200, 0)));
    AddTo(wall, ITEM_DOOR_WINDOW, RectF(150, 100, 10, 10));
    // Every descendant gets an id of its own before the copy, so that a duplicate found afterwards
    // has to come from the paste.
    for (CItem* child : {static_cast<CItem*>(room)}) {
        std::vector<CItem*> all;
        child->GetAllChildrenVector(&all);
        for (CItem* c : all)
            c->SetItemID(CItem::GetNewUniqueID());
    }
    Select(base, room);
    view->ProcessCopyCut(false, true);
    Paste();
    Paste();
    const std::vector<int> ids = view->GetVectorAllIDs();
    // A set drops duplicates, so equal sizes mean that no id occurs twice on the whole map.
    EXPECT_EQ(std::set<int>(ids.begin(), ids.end()).size(), ids.size()) << "no id twice";
    EXPECT_EQ(base->lists[ITEM_CLOSED_AREA].size(), 3u);
    Pump();
    // the room through insertion, then one entry per child; only features carry a position
    ASSERT_EQ(events.addedLists.size(), 2u);
    const std::vector<CLayersItem>& entries = events.addedLists[0];
    // The entries are the room, the stairs, two features, the wall and the door: six in all, with
    // the room first.
    ASSERT_EQ(entries.size(), 6u);
    EXPECT_EQ(entries[0].GetItemType(), ITEM_CLOSED_AREA);
    int features = 0;
    for (size_t i = 1; i < entries.size(); ++i) {
        if (entries[i].GetItemType() == ITEM_DOOR_WINDOW) {
            EXPECT_EQ(entries[i].GetParentItemType(), ITEM_CLOSED_AREA);
            // The original room has index 0, so the first pasted one is at 1. The door names both
            // its room and the wall that holds it.
            EXPECT_EQ(entries[i].GetParentPosition(), 1);
            EXPECT_EQ(entries[i].GetSecondParentItemType(), ITEM_WALL);
            continue;
        }
        EXPECT_EQ(entries[i].GetParentItemType(), ITEM_CLOSED_AREA);
        EXPECT_EQ(entries[i].GetParentPosition(), 1);
        // The counter runs in step with the features in the list, so they must appear with
        // positions 0 and 1 in that order.
        if (entries[i].GetItemType() == ITEM_FEATURE)
            EXPECT_EQ(entries[i].GetItemPosition(), features++);
        else
            EXPECT_EQ(entries[i].GetItemPosition(), -1);
    }
    EXPECT_EQ(features, 2);
}

TEST_F(MapClipboard, EachPasteFormsGroupsOfItsOwn)
{
    CItem* a = AddTo(base, ITEM_REGION, RectF(20, 20, 40, 40));
    CItem* b = AddTo(base, ITEM_REGION, RectF(80, 20, 40, 40));
    CItem* c = AddTo(base, ITEM_REGION, RectF(140, 20, 40, 40));
    for (CItem* item : {a, b, c}) {
        item->SetGroupNumber(4);
        Select(base, item);
    }
    doc->SetGroupIdCounter(5);
    view->ProcessCopyCut(false, true);
    // a group of the target map with the number the buffer carries (as a buffer from another map)
    CItem* other = AddTo(base, ITEM_BOUNDARY, RectF(300, 300, 40, 40));
    // A buffer number may already be in use on the target map. The paste must not reuse it, or the
    // pasted items would join this unrelated group.
    other->SetGroupNumber(clipboard[0]->GetGroupNumber());
    Paste();
    Paste();
    const auto& regions = base->lists[ITEM_REGION];
    ASSERT_EQ(regions.size(), 9u);
    // Indices 0 to 2 are the originals, 3 to 5 the first paste and 6 to 8 the second. Within a
    // paste the number is shared, and between the two it must differ.
    const int first = regions[3]->GetGroupNumber(), second = regions[6]->GetGroupNumber();
    for (int i = 3; i < 6; ++i)
        EXPECT_EQ(regions[size_t(i)]->GetGroupNumber(), first);
    for (int i = 6; i < 9; ++i)
        EXPECT_EQ(regions[size_t(i)]->GetGroupNumber(), second);
    EXPECT_NE(first, second);
    for (int group : {first, second}) {
        EXPECT_NE(group, 4);
        EXPECT_NE(group, other->GetGroupNumber());
    }
}

TEST_F(MapClipboard, PasteIsOneUndoStepThatUndoRemovesWholeAndNothingStaysSelected)
{
    CItem* a = AddTo(base, ITEM_REGION, RectF(20, 20, 40, 40), "Heath");
    CItem* b = AddTo(base, ITEM_BOUNDARY, RectF(80, 20, 40, 40), "Line");
    Baseline();
    Select(base, a);
    view->ProcessCopyCut(false, true);
    Paste();
    EXPECT_EQ(doc->GetUndoString(), "Undo Paste Region");
    // The paste before left its copies unselected, so these two calls make up the whole selection
    // and the step gets the name for several items.
    Select(base, b);
    Select(base, a);
    view->ProcessCopyCut(false, true);
    Paste();
    EXPECT_EQ(doc->GetUndoString(), "Undo Paste Selection");
    EXPECT_FALSE(view->IsItemSelected());
    // One original and two copies of the region, and one original and one copy of the boundary.
    // The undo below takes a copy of each kind away in a single step, and the redo returns both.
    EXPECT_EQ(base->lists[ITEM_REGION].size(), 3u);
    EXPECT_EQ(base->lists[ITEM_BOUNDARY].size(), 2u);

    doc->DocVarsUndo();
    EXPECT_EQ(Lands()[0]->lists[ITEM_REGION].size(), 2u);
    EXPECT_EQ(Lands()[0]->lists[ITEM_BOUNDARY].size(), 1u);
    doc->DocVarsRedo();
    EXPECT_EQ(Lands()[0]->lists[ITEM_REGION].size(), 3u);
    EXPECT_EQ(Lands()[0]->lists[ITEM_BOUNDARY].size(), 2u);
}

TEST_F(MapClipboard, APasteOfManyLeavesTheMapAsComposedWholeAndEveryCopyToRepaint)
{
    // The items of a paste are composed into the landmass once and their rectangles joined into
    // the dirty region at once: the result is the same as composing the whole landmass afresh,
    // and every copy's area is to be repainted.
    std::vector<CItem*> originals;
    // Twelve items in two rows of six, 50 px apart from x = 40, at y = 300 and 370. The three
    // kinds take turns, four of each, so the copies are drawn in several passes.
    for (int i = 0; i < 12; ++i)
        originals.push_back(AddTo(base, i % 3 == 0 ? ITEM_ROAD : (i % 3 == 1 ? ITEM_REGION : ITEM_ZONE),
                                  RectF(float(40 + 50 * (i % 6)), float(300 + 70 * (i / 6)), 45, 35)));
    Baseline();
    for (CItem* item : originals)
        Select(base, item);
    view->ProcessCopyCut(false, true);
    view->DeselectAllItems(false, false, nullptr);
    // Emptied after the deselection, which may mark areas itself, so what the region holds
    // afterwards comes from the paste.
    view->EmptyDirtyRegion();
    view->ProcessPaste(PASTE_MENU, true, 1.0, false);

    std::vector<CItem*> copies;
    // Whatever lies in the three lists and is not an original must be a copy.
    for (ItemType kind : {ITEM_ROAD, ITEM_REGION, ITEM_ZONE})
        for (CItem* item : base->lists[kind])
            if (std::find(originals.begin(), originals.end(), item) == originals.end())
                copies.push_back(item);
    ASSERT_EQ(copies.size(), originals.size());
    const Region& dirty = view->GetDirtyRegion();
    for (CItem* copy : copies) {
        const RectF b = copy->GetBounds(false);
        // The centre and the corner of each copy are tested, because a rectangle left out of the
        // joined region would go without a repaint.
        EXPECT_TRUE(dirty.IsVisible(PointF(b.X + b.Width / 2, b.Y + b.Height / 2)));
        EXPECT_TRUE(dirty.IsVisible(PointF(b.X, b.Y)));
    }

    Bitmap* combined = *base->GetCombinedBitmapSlot();
    ASSERT_NE(combined, nullptr);
    // The combined bitmap begins at the landmass's bounds with dangle and not at the map's origin.
    // A map point becomes a pixel by subtracting the truncated origin of those bounds.
    const RectF d = base->GetBoundsWithDangle();
    for (CItem* copy : copies) {  // at the map's corner, where nothing else lies
        const RectF b = copy->GetBounds(false);
        Color c;
        combined->GetPixel(INT(b.X + b.Width / 2 - std::trunc(d.X)), INT(b.Y + b.Height / 2 - std::trunc(d.Y)), &c);
        EXPECT_NE(c.GetA(), 0);
    }
    const Rect all(0, 0, INT(combined->GetWidth()), INT(combined->GetHeight()));
    // The pixels are kept in a clone before the landmass is composed afresh. The slot is read
    // again afterwards, as it may then hold a different bitmap.
    std::unique_ptr<Bitmap> pasted(combined->Clone(all, PixelFormat32bppPARGB));
    base->PreRenderCombined(false, wxString(), RectF(0, 0, 0, 0), false);
    combined = *base->GetCombinedBitmapSlot();
    int differ = 0, painted = 0;
    // Every second pixel in both directions is compared, a quarter of the bitmap, which keeps the
    // slow GetPixel calls within reason.
    for (INT y = 0; y < all.Height; y += 2)
        for (INT x = 0; x < all.Width; x += 2) {
            Color p, w;
            pasted->GetPixel(x, y, &p);
            combined->GetPixel(x, y, &w);
            differ += p.GetValue() != w.GetValue();
            painted += p.GetA() != 0;
        }
    EXPECT_EQ(differ, 0);
    // Two blank bitmaps would be equal as well, so enough painted pixels are required to give the
    // comparison meaning.
    EXPECT_GT(painted, 1000);
}

TEST_F(MapClipboard, LandmassAndRegionPastedWithAnotherLandmassSelected)
{
    CLandmassItem* isle = AddLandmass(RectF(300, 300, 200, 150), "Isle");
    CLandmassItem* other = AddLandmass(RectF(50, 50, 150, 100), "Other");
    CItem* region = AddTo(base, ITEM_REGION, RectF(600, 20, 40, 40), "Heath");
    auto* link = static_cast<CLinkItem*>(AddTo(base, ITEM_LINK, RectF(650, 100, 17, 17), "Door sign"));
    link->properties.SetFilePath("/maps/cellar");
    link->properties.SetExtension("vlt");
    isle->SetSelected(true, PointF(0, 0), *view->GetAppData());
    Select(base, region);
    Select(base, link);
    view->ProcessCopyCut(false, true);
    view->DeselectAllItems(false, false, nullptr);
    // With a landmass in the buffer, the selected landmass does not receive the other pasted
    // items. They go to the landmass they were copied from, here the base. Contrast the placement
    // test below, where a region copied alone goes into the selected landmass.
    other->SetSelected(true, PointF(0, 0), *view->GetAppData());
    Paste();
    // The base, Isle and Other hold indices 0 to 2, so the pasted landmass is at 3.
    ASSERT_EQ(Lands().size(), 4u);
    EXPECT_EQ(NameOf(Lands()[3]), "Isle Copy");
    EXPECT_NE(Lands()[3]->GetItemID(), isle->GetItemID());
    EXPECT_EQ(base->lists[ITEM_REGION].size(), 2u) << "the region goes to the base landmass";
    EXPECT_TRUE(other->lists[ITEM_REGION].empty());
    ASSERT_EQ(base->lists[ITEM_LINK].size(), 2u);
    EXPECT_EQ(NameOf(base->lists[ITEM_LINK][1]), "Door sign") << "a link keeps its name";
    Pump();
    ASSERT_EQ(events.addedLists.size(), 1u);
    bool linkSeen = false;
    for (const CLayersItem& entry : events.addedLists[0])
        if (entry.GetItemType() == ITEM_LINK) {
            linkSeen = true;
            EXPECT_EQ(entry.GetLandmassPosition(), 0);
            // The layers entry of a link shows its file name, while the item on the map keeps the
            // name "Door sign".
            EXPECT_EQ(entry.GetItemName(), link->GetLinkProperties().GetFileName());
        }
    EXPECT_TRUE(linkSeen);
}

TEST_F(MapClipboard, WhileALabelIsEditedCutAndCopyLeaveTheBuffersAndSetTheFlag)
{
    CItem* region = AddTo(base, ITEM_REGION, RectF(20, 20, 40, 40));
    Select(base, region);
    view->ProcessCopyCut(false, true);
    ASSERT_EQ(clipboard.size(), 1u);
    CItem* kept = clipboard[0];
    // While text is being edited, cut and copy belong to the label. The handlers must leave the
    // map's selection and the buffer alone, yet still set or clear the cut flag.
    view->GetLabelToolItem()->SetEditing(true);
    wxCommandEvent cut(wxEVT_MENU, wxID_CUT), copy(wxEVT_MENU, wxID_COPY);
    view->OnMenuCutClick(cut);
    EXPECT_TRUE(fromCut);
    view->OnMenuCopyClick(copy);
    EXPECT_FALSE(fromCut);
    ASSERT_EQ(clipboard.size(), 1u);
    // Comparing the pointer shows that the item was not replaced by an equal copy either.
    EXPECT_EQ(clipboard[0], kept);
    EXPECT_EQ(base->lists[ITEM_REGION].size(), 1u) << "nothing was cut from the map";
    wxUpdateUIEvent paste(wxID_PASTE);
    view->OnMenuPasteUpdate(paste);
    EXPECT_TRUE(paste.GetEnabled());
    view->GetLabelToolItem()->SetEditing(false);
}

// ---------------------------------------------------------------- placement

TEST_F(MapClipboard, PasteAtThePointPlacesAloneOrAsAGroup)
{
    CItem* a = AddTo(base, ITEM_REGION, RectF(20, 20, 40, 40));
    Select(base, a);
    view->ProcessCopyCut(false, true);
    // This paste takes its target from the mouse position in the application data, so it has to be
    // set before the call.
    view->GetAppData()->m_ptMouse = PointF(400, 300);
    Paste(PASTE_AT_POINT);
    CItem* pasted = base->lists[ITEM_REGION].back();
    const RectF one = pasted->GetBounds(false);
    EXPECT_NEAR(one.X + one.Width / 2, 400.0, 1.0);
    EXPECT_NEAR(one.Y + one.Height / 2, 300.0, 1.0);

    // three items: the union's centre on the point, their offsets kept
    CItem* b = AddTo(base, ITEM_REGION, RectF(100, 60, 40, 40));
    CItem* c = AddTo(base, ITEM_REGION, RectF(60, 140, 40, 40));
    // The union of the three is (20, 20, 120, 160) with its centre at (80, 100). Moved onto (500,
    // 400) it shifts by (420, 300), so the first two land at x = 440 and 520, still 80 apart.
    for (CItem* item : {a, b, c})
        Select(base, item);
    view->ProcessCopyCut(false, true);
    view->GetAppData()->m_ptMouse = PointF(500, 400);
    Paste(PASTE_AT_POINT);
    const auto& regions = base->lists[ITEM_REGION];
    ASSERT_EQ(regions.size(), 7u);
    // Indices 0 to 3 are the original, the first paste and the two added regions, so the new
    // copies start at 4.
    RectF group = regions[4]->GetBounds(false);
    for (size_t i = 5; i < 7; ++i)
        RectF::Union(group, group, regions[i]->GetBounds(false));
    EXPECT_NEAR(group.X + group.Width / 2, 500.0, 1.0);
    EXPECT_NEAR(group.Y + group.Height / 2, 400.0, 1.0);
    EXPECT_NEAR(regions[5]->GetBounds(false).X - regions[4]->GetBounds(false).X, 80.0, 0.5);
}

TEST_F(MapClipboard, MenuPasteGoesToTheMapCornerOrIntoTheSelectedRoom)
{
    CItem* heath = AddTo(base, ITEM_REGION, RectF(300, 200, 40, 60));
    Select(base, heath);
    view->ProcessCopyCut(false, true);
    // Nothing may be selected here, as a selected room or landmass would become the target instead
    // of the map's corner.
    view->DeselectAllItems(false, false, nullptr);
    Paste(PASTE_MENU);
    const RectF corner = base->lists[ITEM_REGION].back()->GetBounds(false);
    EXPECT_NEAR(corner.X, 0.0, 1.0);
    EXPECT_NEAR(corner.Y, 0.0, 1.0);

    CItem* room = AddTo(base, ITEM_CLOSED_AREA, RectF(400, 300, 200, 100));
    Select(base, room);
    CItem* stairs = AddTo(base, ITEM_STAIRS, RectF(50, 400, 30, 30));
    view->DeselectAllItems(false, false, nullptr);
    Select(base, stairs);
    view->ProcessCopyCut(false, true);
    view->DeselectAllItems(false, false, nullptr);
    // The room alone is selected at the paste, so it becomes the parent, and the stairs start at
    // the x of its centroid.
    Select(base, room);
    Paste(PASTE_MENU);
    auto* area = dynamic_cast<CParentItem*>(room);
    ASSERT_NE(area, nullptr);
    ASSERT_EQ(area->GetItemArrayForItem(ITEM_STAIRS)->size(), 1u) << "the stairs went into the room";
    const PointF centre = room->FindCentroid(room->GetItemPath());
    EXPECT_EQ(area->GetItemArrayForItem(ITEM_STAIRS)->front()->GetStartingPoint().X, centre.X);
}

TEST_F(MapClipboard, PlacementOnASelectedLandmassAndSnapping)
{
    CLandmassItem* isle = AddLandmass(RectF(400, 200, 300, 200));
    // For this rectangle the centroid is its middle, (550, 300).
    const PointF centroid = isle->FindCentroid(isle->GetItemPath());
    CItem* a = AddTo(base, ITEM_REGION, RectF(40, 40, 40, 40));
    CItem* b = AddTo(base, ITEM_REGION, RectF(100, 60, 40, 40));
    // Fills the buffer with the given items and then leaves the isle as the one selected item,
    // which every paste below depends on.
    auto copyOf = [&](std::vector<CItem*> items) {
        view->DeselectAllItems(false, false, nullptr);
        for (CItem* item : items)
            Select(base, item);
        view->ProcessCopyCut(false, true);
        view->DeselectAllItems(false, false, nullptr);
        isle->SetSelected(true, PointF(0, 0), *view->GetAppData());
    };

    // the menu's paste of one item onto a selected landmass: at its centroid, and into it
    copyOf({a});
    Paste(PASTE_MENU);
    ASSERT_EQ(isle->lists[ITEM_REGION].size(), 1u);
    EXPECT_EQ(isle->lists[ITEM_REGION][0]->GetStartingPoint().X, centroid.X);
    const RectF one = isle->lists[ITEM_REGION][0]->GetBounds(false);
    EXPECT_NEAR(one.X + one.Width / 2, centroid.X, 1.0);
    EXPECT_NEAR(one.Y + one.Height / 2, centroid.Y, 1.0);

    // the layers window's paste of a group: the group's top-left corner on the centroid
    copyOf({a, b});
    // The group covers (40, 40, 100, 80). With its corner on the centroid the two regions land at
    // (550, 300) and (610, 320). A single item, by contrast, was placed by its centre.
    Paste(PASTE_LAYERS);
    ASSERT_EQ(isle->lists[ITEM_REGION].size(), 3u);
    RectF group = isle->lists[ITEM_REGION][1]->GetBounds(false);
    RectF::Union(group, group, isle->lists[ITEM_REGION][2]->GetBounds(false));
    EXPECT_NEAR(group.X, centroid.X, 1.0);
    EXPECT_NEAR(group.Y, centroid.Y, 1.0);

    // snapping to cell centres with the first grid shown: the pointer goes to its cell's centre
    CGridOptions grid;
    grid.width = 800;
    grid.height = 600;
    grid.horSpace = grid.vertSpace = grid.unitHeight = 100;
    grid.show = true;
    view->GetGridOverlay()->SetGridOverlayOptions(grid, 0);
    view->GetGridOverlay()->SetVisible(true, 0);
    // A separate overlay with the same options computes the expected centre, so the test does not
    // repeat the grid's geometry in numbers of its own.
    CGridOverlay oracle;
    oracle.SetGridOverlayOptions(grid, 0);
    const PointF pointer(523, 271);
    const PointF cell = oracle.CalculateSnapCenter(pointer, wxSize(800, 600), false, 0);
    // If the pointer were already on a cell centre, both snap settings would give the same place
    // and the loop would tell nothing.
    ASSERT_TRUE(cell.X != pointer.X || cell.Y != pointer.Y);
    for (int snap : {1, 2}) {
        view->SetGridSnap(snap);
        copyOf({a});
        // Control is set to a known state because it may influence snapping.
        view->GetAppData()->m_bCtrlDown = false;
        view->GetAppData()->m_ptMouse = pointer;
        Paste(PASTE_AT_POINT);
        // Each round adds another region to the isle, so the newest is read from the end of the
        // list.
        const RectF r = isle->lists[ITEM_REGION].back()->GetBounds(false);
        const PointF expected = snap == 1 ? cell : pointer;
        EXPECT_NEAR(r.X + r.Width / 2, expected.X, 1.0) << snap;
        EXPECT_NEAR(r.Y + r.Height / 2, expected.Y, 1.0) << snap;
    }
}

TEST_F(MapClipboard, NewMapFromAreaOnlyScales)
{
    CItem* a = AddTo(base, ITEM_REGION, RectF(100, 100, 200, 100));
    Select(base, a);
    // The second argument sends the copy to the transfer buffer, and the paste below has to name
    // the same buffer.
    view->ProcessCopyCut(false, false);
    view->ProcessPaste(PASTE_NEW_MAP_AREA, false, 0.5, false);
    // Scaling by 0.5 about the map's origin turns (100, 100, 200, 100) into (50, 50, 100, 50), and
    // no centring follows.
    const RectF r = base->lists[ITEM_REGION].back()->GetBounds(false);
    EXPECT_NEAR(r.X, 50.0, 1.0);
    EXPECT_NEAR(r.Y, 50.0, 1.0);
    EXPECT_NEAR(r.Width, 100.0, 1.0);
}

TEST_F(MapClipboard, NewMapFromSelectionScalesByHalfAndCentresInIntegerHalves)
{
    mapSize = wxSize(801, 601);
    // The map is already open, so its size is changed in the document. The odd size matters for
    // the centre: 801 / 2 and 601 / 2 in integers give 400 and 300.
    doc->DocVarsGetPointer()->m_mapProperties.m_size = mapSize;
    CItem* a = AddTo(base, ITEM_REGION, RectF(100, 100, 200, 100));
    CItem* b = AddTo(base, ITEM_REGION, RectF(400, 300, 100, 100));
    for (CItem* item : {a, b})
        Select(base, item);
    Baseline();
    view->ProcessCopyCut(false, false);
    ASSERT_EQ(transfer.size(), 2u);
    EXPECT_TRUE(clipboard.empty());
    view->ProcessPaste(PASTE_NEW_MAP_SELECTION, false, 0.5, false);
    const auto& regions = base->lists[ITEM_REGION];
    ASSERT_EQ(regions.size(), 4u);
    const RectF first = regions[2]->GetBounds(false), second = regions[3]->GetBounds(false);
    EXPECT_NEAR(first.Width, 100.0, 1.0);
    EXPECT_NEAR(second.Width, 50.0, 1.0);
    // The halved items are (50, 50, 100, 50) and (200, 150, 50, 50). Their union has its centre at
    // (150, 125), so both move by (250, 175) and keep their distance.
    RectF group = first;
    RectF::Union(group, group, second);
    // the scaled union (50, 50, 200, 150) centred on (400, 300)
    EXPECT_NEAR(group.X + group.Width / 2, 400.0, 1.0);
    EXPECT_NEAR(group.Y + group.Height / 2, 300.0, 1.0);
    EXPECT_FALSE(doc->GetUpdateMgr()->CanUndo()) << "no undo step for a new map";
    Pump();
    // A new map asks for its layers to be refreshed once as a whole.
    EXPECT_EQ(events.Count(UWM_UPDATE_LAYERS), 1);
}

// A room copied with a region into a new map, from the selection (scaled and centred) or from an
// area (scaled only): the room's outline is scaled about the map's origin and moved as the region's.
TEST_F(MapClipboard, ARoomGoesIntoANewMapScaledAndMovedWithTheRest)
{
    for (PasteOrigin origin : {PASTE_NEW_MAP_SELECTION, PASTE_NEW_MAP_AREA}) {
        SCOPED_TRACE(origin == PASTE_NEW_MAP_SELECTION ? "from the selection" : "from an area");
        view->DeselectAllItems(false, false, nullptr);
        CItem* region = AddTo(base, ITEM_REGION, RectF(100, 100, 200, 100));
        CItem* room = AddTo(base, ITEM_CLOSED_AREA, RectF(400, 300, 120, 80));
        for (CItem* item : {region, room})
            Select(base, item);
        view->ProcessCopyCut(false, false);
        // The buffer is filled again in each round and must hold the two new items alone, without
        // those of the round before.
        ASSERT_EQ(transfer.size(), 2u);
        view->ProcessPaste(origin, false, 0.5, false);
        // Measures the item's path and not its drawn bounds, so line widths and effects do not
        // enter the numbers.
        const auto outline = [](CItem* item) {
            RectF r;
            item->GetItemPath()->GetBounds(&r);
            return r;
        };
        CItem* regionCopy = base->lists[ITEM_REGION].back();
        CItem* roomCopy = base->lists[ITEM_CLOSED_AREA].back();
        ASSERT_NE(roomCopy, room);
        const RectF r = outline(regionCopy), a = outline(roomCopy);
        EXPECT_NEAR(a.Width, 60.0, 0.5);
        EXPECT_NEAR(a.Height, 40.0, 0.5);
        // both moved by the same offset from their halved places
        EXPECT_NEAR(a.X - 200.0f, r.X - 50.0f, 0.5);
        EXPECT_NEAR(a.Y - 150.0f, r.Y - 50.0f, 0.5);
    }
}

// ---------------------------------------------------------------- imported items

TEST_F(MapClipboard, ImportMakesThemedNamedItemsWithOnePasteStep)
{
    Baseline();
    // Each entry pairs with the path of the same index. There are seven entries but six paths, so
    // the last has no outline to read and must be passed over.
    std::vector<CImportProperties> entries(7);
    const struct {
        const char* name;
        ItemType kind;
        bool import;
    } given[] = {{"Marsh", ITEM_REGION, true},           {"Atoll", ITEM_LANDMASS, true},
                 {"Creek", ITEM_RIVER, true},            {"Skipped", ITEM_REGION, false},
                 {"No such kind", ITEM_LIGHT_SOURCE, true}, {"Empty path", ITEM_REGION, true},
                 {"Past the lists", ITEM_REGION, true}};
    for (size_t i = 0; i < entries.size(); ++i) {
        entries[i].m_name = given[i].name;
        entries[i].m_itemType = given[i].kind;
        entries[i].m_import = given[i].import;
    }
    // Owns the paths for the length of the test, since the two lists passed to the view hold bare
    // pointers.
    std::vector<std::unique_ptr<GraphicsPath>> owned;
    std::vector<GraphicsPath*> paths, controls;
    const RectF rects[] = {RectF(100, 100, 80, 60), RectF(300, 200, 200, 150), RectF(50, 400, 300, 100),
                           RectF(10, 10, 20, 20), RectF(600, 50, 30, 30)};
    for (int i = 0; i < 6; ++i) {
        for (auto* list : {&paths, &controls}) {
            owned.push_back(std::make_unique<GraphicsPath>());
            // The river gets an open line and the others rectangles. Index 5 gets a path without
            // points, the empty case.
            if (i == 2)
                owned.back()->AddLine(rects[i].X, rects[i].Y, rects[i].X + rects[i].Width, rects[i].Y + rects[i].Height);
            else if (i < 5)
                owned.back()->AddRectangle(rects[i]);
            list->push_back(owned.back().get());
        }
    }
    const std::size_t slots = doc->GetBitmapHolderCount();
    view->AddImportedItems(entries, &paths, &controls, true);
    ASSERT_EQ(Lands().size(), 2u);
    EXPECT_EQ(NameOf(Lands()[1]), "Atoll");
    ASSERT_EQ(base->lists[ITEM_REGION].size(), 1u) << "unchecked, unknown kind, empty path and past the lists make nothing";
    ASSERT_EQ(base->lists[ITEM_RIVER].size(), 1u);
    EXPECT_EQ(NameOf(base->lists[ITEM_REGION][0]), "Marsh");
    EXPECT_EQ(NameOf(base->lists[ITEM_RIVER][0]), "Creek");
    // two slots for the landmass, one each for the region and the river
    EXPECT_EQ(doc->GetBitmapHolderCount(), slots + 4);
    // the theme's look
    CTheme theme = doc->DocVarsGetPointer()->m_theme;
    auto themed = std::unique_ptr<CItemProperties>(theme.GetItemThemeProperty(ITEM_REGION)->Clone());
    // The theme's record gets a different name on purpose, so the comparison passes when the name
    // is the one difference left.
    themed->m_name.SetName("Another name");
    auto own = std::unique_ptr<CItemProperties>(base->lists[ITEM_REGION][0]->GetProperties()->Clone());
    EXPECT_TRUE(own->IsOnlyNameDif(themed.get())) << "the theme's record but for the name";
    EXPECT_EQ(doc->GetUndoString(), "Undo Paste Selection");
    // One undo removes the landmass and the items placed on the base together, which shows that
    // the import was a single step.
    doc->DocVarsUndo();
    EXPECT_EQ(doc->DocVarsGetPointer()->m_landmasses.size(), 1u);
    EXPECT_TRUE(doc->DocVarsGetPointer()->m_landmasses[0]->lists[ITEM_REGION].empty());
}

} // namespace

TEST_F(MapClipboard, APasteLeavesTheOriginalsBitmapsAlone)
{
    // The buffer's copies share their originals' render slots. Naming the buffered item for the
    // next paste must not draw it into its original's slot: a road reshaped after the copy keeps
    // the bitmap of its new shape, not one of its shape at the copy (and a copy from a map that
    // was closed since has no slot left to draw into).
    CItem* road = AddTo(base, ITEM_ROAD, RectF(40, 40, 60, 30), "Lane");
    CItem* path = AddTo(base, ITEM_PATH, RectF(200, 40, 60, 30), "Track");
    Baseline();
    Select(base, road);
    Select(base, path);
    view->ProcessCopyCut(false, true);
    view->DeselectAllItems(false, false, nullptr);
    for (CItem* original : {road, path}) {
        Matrix stretch;
        // The stretch changes the size of the bitmaps, so a drawing at the old shape would already
        // show in the number of pixels.
        stretch.Scale(2.0f, 1.5f);
        original->Transform(&stretch, true);
    }
    const auto pixelsOf = [](CItem* item) {
        std::vector<Color> out;
        Bitmap* bitmap = *item->GetRenderBitmapSlot();
        // An empty slot gives an empty list instead of a null access.
        if (bitmap == nullptr)
            return out;
        for (UINT y = 0; y < bitmap->GetHeight(); ++y)
            for (UINT x = 0; x < bitmap->GetWidth(); ++x) {
                Color c;
                bitmap->GetPixel(INT(x), INT(y), &c);
                out.push_back(c);
            }
        return out;
    };
    std::vector<std::vector<Color>> before;
    // Taken after the stretch and before the paste, so any difference later is the paste's doing.
    for (CItem* original : {road, path})
        before.push_back(pixelsOf(original));
    Paste();
    EXPECT_EQ(base->lists[ITEM_ROAD].size(), 2u);
    int i = 0;
    for (CItem* original : {road, path}) {
        const std::vector<Color> after = pixelsOf(original);
        // Equal counts are asserted first because the loop below indexes both lists with the same
        // position.
        ASSERT_EQ(after.size(), before[i].size()) << "the original's bitmap was drawn again at its old shape";
        bool same = true;
        for (size_t p = 0; p < after.size(); ++p)
            same = same && after[p].GetValue() == before[i][p].GetValue();
        EXPECT_TRUE(same);
        ++i;
    }
}
