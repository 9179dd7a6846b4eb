// What a property edit tells the layers tree, and the label being typed taking an edit alone.
#include "ViewTestSupport.h"
#include "frame/MainFrameEvents.h"
#include "items/annotation/LinkItem.h"
#include "properties/map/GuidelineProperties.h"

using namespace Gdiplus;
using namespace viewtest;

namespace {

// The layers rename records the view posts, kept.
struct RenameRecorder : wxEvtHandler {
    // Overriding ProcessEvent itself means no handler has to be bound: whatever event is handed to
    // the recorder passes through here.
    bool ProcessEvent(wxEvent& event) override
    {
        if (event.GetEventType() == UWM_LAYERS_NAMECHANGE) {
            auto& command = static_cast<wxCommandEvent&>(event);
            // The event carries a heap-allocated CLayersItem as a bare pointer, and the receiver
            // has to free it. It is copied into records before the delete, so the tests never
            // touch the freed entry.
            if (auto* entry = static_cast<CLayersItem*>(command.GetClientData())) {
                records.push_back(*entry);
                ints.push_back(command.GetInt());
                delete entry;
            }
        }
        // Returns true for other event types too, so anything else the view sends to its frame
        // counts as handled and is dropped.
        return true;
    }
    std::vector<CLayersItem> records;
    // Filled in step with records, so equal indexes belong to the same event. A test that clears
    // records alone breaks that pairing, because the older values stay here.
    std::vector<int> ints;
};

// Each test begins with an open view whose frame is the recorder, and has to call Pump before
// looking at renames, since the records are posted rather than delivered during the edit.
struct MapViewProps : MapViewFixture {
    void SetUp() override
    {
        Open();
        GetViewHost().frame = &renames;
    }
    RenameRecorder renames;
};

TEST_F(MapViewProps, ANameOnlyEditRenamesTheLayersEntryOfTheFirstSelectedChild)
{
    // An unselected child of another kind, there so that a record built from any child instead of
    // the selected one would show the wrong type.
    AddChild(ITEM_REGION, RectF(10, 10, 30, 30));
    auto* river = static_cast<CRiverItem*>(AddChild(ITEM_RIVER, RectF(100, 100, 100, 50)));
    // The point is the centre of the river's rectangle: 100 + 100 / 2 = 150 and 100 + 50 / 2 =
    // 125.
    base->AddItemToSelection(river, PointF(150, 125), *view->GetAppData(), true);
    ASSERT_TRUE(river->IsSelected());
    std::vector<int> ids = {river->GetItemID()};
    // Starting from a copy of the river's own properties leaves the name as the one difference,
    // which makes this a name-only edit.
    CRiverProperties record = river->properties;
    record.m_name.SetName("Ford");
    view->SetItemProperties(&record, &ids);
    Pump();
    ASSERT_EQ(renames.records.size(), 1u);
    EXPECT_EQ(renames.ints[0], 1);
    EXPECT_EQ(renames.records[0].GetItemName(), "Ford");
    EXPECT_EQ(renames.records[0].GetItemType(), ITEM_RIVER);
    EXPECT_EQ(renames.records[0].GetLandmassPosition(), 0);
    EXPECT_EQ(renames.records[0].GetItemPosition(), base->GetIndexFromList(river));

    // an item selected but not listed is left alone
    renames.records.clear();
    // The river is still selected, but the list holds an id meant to match no child. Selection
    // alone must not let the edit through, so no record arrives and the name stays "Ford".
    std::vector<int> others = {river->GetItemID() + 1000};
    record.m_name.SetName("Weir");
    view->SetItemProperties(&record, &others);
    Pump();
    EXPECT_TRUE(renames.records.empty());
    EXPECT_EQ(river->properties.m_name.GetName(), "Ford");
}

TEST_F(MapViewProps, ARenamedLinkShowsItsFileNameInTheTree)
{
    auto* link = AddChild(ITEM_LINK, RectF(100, 100, 40, 40));
    base->AddItemToSelection(link, PointF(120, 120), *view->GetAppData(), true);
    ASSERT_TRUE(link->IsSelected());
    std::vector<int> ids = {link->GetItemID()};
    CLinkProperties record = *static_cast<CLinkProperties*>(link->GetProperties());
    record.SetFilePath("/maps/notes/harbour.txt");
    record.m_name.SetName("Harbour notes");
    view->SetLinkProperties(record, &ids);
    Pump();
    // Path and name both change here, so the number of records is left open and the first one is
    // checked.
    ASSERT_FALSE(renames.records.empty());
    EXPECT_EQ(renames.records[0].GetItemName(), record.GetFileName());
    // Guards the line above: if GetFileName gave back the item's name, that comparison would pass
    // with the wrong text in the tree.
    EXPECT_NE(renames.records[0].GetItemName(), "Harbour notes");
}

TEST_F(MapViewProps, TheLabelBeingTypedTakesTheEditAloneAndTheDefaultsStay)
{
    auto* placed = static_cast<CLabelItem*>(AddChild(ITEM_LABEL, RectF(300, 200, 60, 30)));
    // The placed label is selected and is also the one listed in ids below, so it would be the
    // target of the edit if no label were being typed.
    base->AddItemToSelection(placed, PointF(330, 215), *view->GetAppData(), true);
    const int placedOpacity = static_cast<CLabelProperties*>(placed->GetProperties())->GetOpacity();
    CLabelItem* typed = view->GetLabelToolItem();
    typed->SetPosition(PointF(100, 100), false);
    typed->SetEditing(true, PointF(100, 100));
    ASSERT_TRUE(typed->IsEditing());
    const int defaultOpacity = doc->m_defaultRecords.m_label.GetOpacity();

    CLabelProperties record = *static_cast<CLabelProperties*>(typed->GetProperties());
    // The new opacity has to differ from the default, or a write to the defaults would go
    // unnoticed: a default of 40 gives 41, anything else gives 40.
    record.SetOpacity(defaultOpacity == 40 ? 41 : 40);
    std::vector<int> ids = {placed->GetItemID()};
    view->SetLabelProperties(record, &ids);
    EXPECT_EQ(static_cast<CLabelProperties*>(typed->GetProperties())->GetOpacity(), record.GetOpacity());
    EXPECT_EQ(static_cast<CLabelProperties*>(placed->GetProperties())->GetOpacity(), placedOpacity);
    EXPECT_EQ(doc->m_defaultRecords.m_label.GetOpacity(), defaultOpacity);
}

TEST_F(MapViewProps, EditKindsWithoutDefaultsChangeNothingWithNothingSelected)
{
    CGuidelineProperties guideline;
    // Nothing is asserted for the guideline; this call only has to return with a null id list and
    // an empty selection.
    view->SetItemProperties(&guideline, nullptr);
    CLinkProperties link;
    link.SetFilePath("/maps/x.txt");
    view->SetItemProperties(&link, nullptr);
    EXPECT_NE(doc->m_defaultLink.GetFileName(), link.GetFileName());
}

} // namespace

namespace {

TEST_F(MapViewProps, ADoorInAWallInARoomReportsTheRoomAndTheWall)
{
    // Puts a child straight into the list its parent keeps for that kind. The parent must be a
    // CParentItem that holds the kind, because neither the cast nor the returned list is checked.
    auto put = [&](CItem* parent, ItemType kind, RectF rect) {
        CItem* child = landtest::MakeChild(kind, rect);
        child->AssignRenderBitmap(doc->NewBitmapHolder());
        static_cast<CParentItem*>(parent)->GetItemArrayForItem(kind)->push_back(child);
        return child;
    };
    CItem* room = put(base, ITEM_CLOSED_AREA, RectF(50, 50, 200, 150));
    CItem* wall = put(room, ITEM_WALL, RectF(60, 60, 180, 10));
    CItem* door = put(wall, ITEM_DOOR_WINDOW, RectF(100, 60, 10, 10));
    // selected as the layers tree selects it
    CLayersItem entry;
    entry.SetLandmassPosition(0);
    // The parent fields run from the outside in: the first parent is the room on the landmass, the
    // second is the wall inside that room. Each position is an index into the holder's list for
    // that kind, and all are 0 because each item is the first of its kind there.
    entry.SetParentItemType(ITEM_CLOSED_AREA);
    entry.SetParentPosition(0);
    entry.SetSecondParentItemType(ITEM_WALL);
    entry.SetSecondParentPosition(0);
    entry.SetItemType(ITEM_DOOR_WINDOW);
    entry.SetItemPosition(0);
    base->SetSelectedFromLayers(entry);
    ASSERT_TRUE(door->IsSelected());
    ASSERT_EQ(base->GetFirstSelectedChild(), door);

    std::vector<int> ids = {door->GetItemID()};
    CDoorWinProperties record = *static_cast<CDoorWinProperties*>(door->GetProperties());
    record.m_name.SetName("Gate");
    view->SetDoorWinProperties(record, &ids);
    Pump();
    ASSERT_EQ(renames.records.size(), 1u);
    const CLayersItem& r = renames.records[0];
    EXPECT_EQ(r.GetItemName(), "Gate");
    EXPECT_EQ(r.GetParentItemType(), ITEM_CLOSED_AREA);
    EXPECT_EQ(r.GetParentPosition(), 0);
    EXPECT_EQ(r.GetSecondParentItemType(), ITEM_WALL);
    EXPECT_EQ(r.GetSecondParentPosition(), 0);
    EXPECT_EQ(r.GetItemPosition(), 0);
    EXPECT_EQ(doc->GetUndoString(), "Undo Change Name Opening");

    // a wall on the landmass itself: the wall is the parent, no second parent
    view->DeselectAllItems(false, false, nullptr);
    renames.records.clear();
    CItem* outer = put(base, ITEM_WALL, RectF(300, 250, 80, 10));
    CItem* gate = put(outer, ITEM_DOOR_WINDOW, RectF(320, 250, 10, 10));
    CLayersItem direct;
    direct.SetLandmassPosition(0);
    direct.SetParentItemType(ITEM_WALL);
    // Looked up in the landmass's own list. The earlier wall is held by the room, so it does not
    // shift this index.
    direct.SetParentPosition(base->GetIndexFromList(outer));
    direct.SetItemType(ITEM_DOOR_WINDOW);
    direct.SetItemPosition(0);
    base->SetSelectedFromLayers(direct);
    ASSERT_TRUE(gate->IsSelected());
    ids = {gate->GetItemID()};
    record.m_name.SetName("Postern");
    view->SetDoorWinProperties(record, &ids);
    Pump();
    ASSERT_EQ(renames.records.size(), 1u);
    EXPECT_EQ(renames.records[0].GetParentItemType(), ITEM_WALL);
    EXPECT_EQ(renames.records[0].GetParentPosition(), base->GetIndexFromList(outer));
    // With a single parent the second position is -1, since 0 would be a valid index.
    EXPECT_EQ(renames.records[0].GetSecondParentPosition(), -1);
}

} // namespace
