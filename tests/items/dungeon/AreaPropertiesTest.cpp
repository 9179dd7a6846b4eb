// Property records of rooms, corridors and caves: records of their own kind (equal, locked,
// renamed, bounds-relevant), records pasted from other kinds, the corridor's Size and segment
// widths, doors that follow the wall record, tool settings, and the records of selected children
// merged for the panel with feature, label and link edits applied back.
#include <gtest/gtest.h>

#include "AreaStorageTestSupport.h"
#include "items/dungeon/DungeonSelectionRecords.h"
#include "properties/map/CanvasProperties.h"
#include "properties/overland/LandmassProperties.h"
#include "properties/overland/RegionProperties.h"
#include "properties/overland/RiverProperties.h"

using namespace Gdiplus;
using namespace areastore;

namespace {

// The using-declaration republishes CParentItem's selectedChildren, so a test can fill that list
// by hand in an order of its choice, or empty it, without going through UpdateSelectionList. Area
// has to derive from CParentItem for this to compile.
template <class Area>
class CExposed : public Area
{
public:
    using CParentItem::selectedChildren;
};

// The record of an area of any class.
CItemProperties& RecordOf(CItem& area)
{
    // The three area classes each declare a properties member of their own record type, so the
    // class has to be found first. The pointer casts give null on a mismatch and fall through to
    // the next one.
    if (auto* room = dynamic_cast<CRoomItem*>(&area))
        return room->properties;
    if (auto* corridor = dynamic_cast<CCorridorItem*>(&area))
        return corridor->properties;
    // The reference cast throws std::bad_cast for an item that is not an area, so a wrong fixture
    // ends the test here and not through a null pointer.
    return dynamic_cast<CCaveItem&>(area).properties;
}

// The caller owns the clone. Tests edit it and pass it back as a new record, or keep it as the
// state before a call.
std::unique_ptr<CItemProperties> CopyOfRecord(CItem& area)
{
    return std::unique_ptr<CItemProperties>(RecordOf(area).Clone());
}

const Color kRed(255, 200, 0, 0);

} // namespace

// ---------------------------------------------------------------- own kind

TEST(AreaProperties, OwnKindRecordsEqualLockedAndRenamed)
{
    for (ItemType kind : {ITEM_CLOSED_AREA, ITEM_CORRIDOR, ITEM_CAVE}) {
        SCOPED_TRACE(GetLabelFromType(kind).utf8_str().data());
        std::unique_ptr<CItem> area = MakeArea(kind, true);
        std::unique_ptr<CItemProperties> same = CopyOfRecord(*area);
        EXPECT_FALSE(area->SetProperties(same.get())) << "an equal record";

        // A rename takes the name and nothing else: bounds and perimeters stay.
        std::unique_ptr<CItemProperties> renamed = CopyOfRecord(*area);
        renamed->m_name.SetName("Hall fracture");
        // Both values are planted: a clean flag and a rectangle chosen by the test. A rename that
        // rebuilt geometry or bounds would replace one of them, and the checks after the call
        // would see it.
        area->geometryDirty = false;
        area->cachedBounds = RectF(1, 2, 3, 4);
        EXPECT_TRUE(area->SetProperties(renamed.get()));
        EXPECT_EQ(RecordOf(*area).m_name.GetName(), "Hall fracture");
        EXPECT_FALSE(area->geometryDirty);
        EXPECT_TRUE(area->cachedBounds.Equals(RectF(1, 2, 3, 4)));
        EXPECT_EQ(RecordOf(*area).m_flags, CItemProperties::MAIN_FLAGS_RESET);

        // Locked: neither its own kind nor a pasted record of another kind changes it.
        area->propertiesLocked = true;
        // The name has to differ from the stored one. An equal record is refused anyway, so
        // without this change the refusal would not show that the lock works.
        renamed->m_name.SetName("Other");
        EXPECT_FALSE(area->SetProperties(renamed.get()));
        CRegionProperties region;
        region.m_fill.SetColor(kRed);
        EXPECT_FALSE(area->SetProperties(&region));
        EXPECT_EQ(RecordOf(*area).m_name.GetName(), "Hall fracture");
        area->propertiesLocked = false;
        // The same region record that was refused a moment ago is accepted once the lock is off,
        // which ties the refusal to the lock and not to the record's kind.
        EXPECT_TRUE(area->SetProperties(&region));
    }
}

TEST(AreaProperties, OnlyBoundsRelevantValuesRebuildTheBounds)
{
    // The edit is a plain function pointer, which works because the lambdas capture nothing. The
    // bounds field is the value geometryDirty must have after the edited record is taken.
    struct Row {
        const char* name;
        void (*edit)(CRoomProperties&);
        bool bounds;
    };
    const Row rows[] = {
        {"wall size +2", [](CRoomProperties& r) { r.m_walls.m_size += 2; }, true},
        {"wall size +2, outline -2",
         [](CRoomProperties& r) {
             // The two changes cancel out. With the outline set to 4 below, the wall grows by 2
             // while the outline shrinks from 4 to 2, so their sum stays the same and the bounds
             // may be kept.
             r.m_walls.m_size += 2;
             r.m_walls.m_outline.SetSize(r.m_walls.m_outline.GetSize() - 2);
         },
         false},
        {"wall outline shown", [](CRoomProperties& r) { r.m_walls.m_outline.SetShow(!r.m_walls.m_outline.GetShow()); },
         false},
        {"outer stroke size", [](CRoomProperties& r) { r.m_outerStroke.SetSize(r.m_outerStroke.GetSize() + 3); }, true},
        {"outer stroke shown", [](CRoomProperties& r) { r.m_outerStroke.SetShow(!r.m_outerStroke.GetShow()); }, true},
        {"column size", [](CRoomProperties& r) { r.m_walls.m_notchSize += 1; }, true},
        {"columns shown", [](CRoomProperties& r) { r.m_walls.m_showNotches = !r.m_walls.m_showNotches; }, true},
        {"floor colour", [](CRoomProperties& r) { r.m_fill.SetColor(kRed); }, false},
    };
    for (const Row& row : rows) {
        // A new area for each row keeps the edits from adding up, so the flag answers for one
        // change alone.
        std::unique_ptr<CItem> area = MakeArea(ITEM_CLOSED_AREA, true);
        auto& room = dynamic_cast<CRoomItem&>(*area);
        // This has to come before the copy is made. It gives the row that takes 2 off the outline
        // a known start, and it keeps the outline from counting as a difference in the other rows.
        room.properties.m_walls.m_outline.SetSize(4);
        CRoomProperties edited(room.properties);
        row.edit(edited);
        room.geometryDirty = false;
        EXPECT_TRUE(room.SetProperties(&edited)) << row.name;
        EXPECT_EQ(room.geometryDirty, row.bounds) << row.name;
    }
    // The cave's: its outline size and the outer stroke.
    struct CaveRow {
        void (*edit)(CCaveProperties&);
        bool bounds;
    };
    const CaveRow caveRows[] = {{[](CCaveProperties& r) { r.m_outline.SetSize(r.m_outline.GetSize() + 2); }, true},
                                {[](CCaveProperties& r) { r.m_outline.SetShow(!r.m_outline.GetShow()); }, false},
                                {[](CCaveProperties& r) { r.m_outerStroke.SetShow(!r.m_outerStroke.GetShow()); }, true},
                                {[](CCaveProperties& r) { r.m_fill.SetColor(kRed); }, false}};
    for (const CaveRow& row : caveRows) {
        CCaveItem cave;
        SquareOutline(cave.itemPath, cave.clickPath);
        CCaveProperties edited(cave.properties);
        row.edit(edited);
        // For the cave the cached rectangle itself is the witness: if (1, 2, 3, 4) is still there
        // after the call, the bounds were kept, and if it is gone they were dropped or computed
        // anew.
        cave.cachedBounds = RectF(1, 2, 3, 4);
        EXPECT_TRUE(cave.SetProperties(&edited));
        EXPECT_EQ(!cave.cachedBounds.Equals(RectF(1, 2, 3, 4)), row.bounds);
    }
}

// ---------------------------------------------------------------- other kinds

TEST(AreaProperties, RecordsOfOtherKindsAreAdaptedAsTheTableSays)
{
    // The sizes given to these records all differ from one another, so a number found in an area
    // afterwards names the field it came from: 9 is the landmass outline, 11 its shadow, 13 the
    // wall size. The rows below point at these locals, which therefore have to outlive them.
    CCanvasProperties canvas;
    canvas.m_fill.SetColor(kRed);
    CLandmassProperties landmass;
    landmass.m_outline.SetSize(9);
    landmass.m_shadow.SetSize(11);
    CRegionProperties region;
    region.m_outline.SetSize(7);
    CZoneProperties zone;
    zone.m_outline.SetSize(6);
    CStructureProperties structure;
    structure.m_fill.SetColor(kRed);
    CWallProperties wall;
    wall.m_size = 13;
    wall.m_stroke.SetSize(5);
    wall.m_stroke.SetShow(true);
    CRoomProperties room;
    room.m_walls.m_size = 17;
    room.m_outerStroke.SetSize(8);
    CCorridorProperties corridor;
    corridor.m_walls.m_size = 19;
    corridor.m_size = 77;
    CCaveProperties cave;
    cave.m_outline.SetSize(3);
    cave.m_innerStroke.SetSize(12);
    CRiverProperties river;

    // The taken field is the expected return value of SetProperties. The check is a std::function
    // and not a plain pointer because several of the lambdas capture the helpers below; it is
    // empty in the rows where the record is refused.
    struct Row {
        ItemType area;
        CItemProperties* source;
        bool taken;
        std::function<void(CItem&)> check;
    };
    // The return type is spelled out because plain auto would drop the reference and hand back a
    // copy of the wall record.
    const auto walls = [](CItem& a) -> CWallProperties& {
        if (auto* r = dynamic_cast<CRoomItem*>(&a))
            return r->properties.m_walls;
        return dynamic_cast<CCorridorItem&>(a).properties.m_walls;
    };
    const auto caveOf = [](CItem& a) -> CCaveProperties& { return dynamic_cast<CCaveItem&>(a).properties; };
    const std::vector<Row> rows = {
        {ITEM_CLOSED_AREA, &canvas, true,
         [](CItem& a) { EXPECT_EQ(dynamic_cast<CRoomItem&>(a).properties.m_fill.GetColor().GetValue(), kRed.GetValue()); }},
        {ITEM_CAVE, &canvas, true, [&](CItem& a) { EXPECT_EQ(caveOf(a).m_fill.GetColor().GetValue(), kRed.GetValue()); }},
        {ITEM_CORRIDOR, &landmass, true,
         [&](CItem& a) {
             // A corridor has no outline of its own to fill, so the landmass outline of 9 lands in
             // the wall record's outline, and the landmass shadow of 11 becomes the inner stroke.
             EXPECT_EQ(walls(a).m_outline.GetSize(), 9);
             EXPECT_EQ(dynamic_cast<CCorridorItem&>(a).properties.m_innerStroke.GetSize(), 11);
         }},
        {ITEM_CAVE, &landmass, true,
         [&](CItem& a) {
             // The same landmass record takes another route here: a cave's outline sits directly
             // in its own record, without a wall record in between.
             EXPECT_EQ(caveOf(a).m_outline.GetSize(), 9);
             EXPECT_EQ(caveOf(a).m_innerStroke.GetSize(), 11);
         }},
        {ITEM_CLOSED_AREA, &region, true, [&](CItem& a) { EXPECT_EQ(walls(a).m_outline.GetSize(), 7); }},
        {ITEM_CAVE, &zone, true, [&](CItem& a) { EXPECT_EQ(caveOf(a).m_outline.GetSize(), 6); }},
        {ITEM_CORRIDOR, &structure, true,
         [](CItem& a) {
             EXPECT_EQ(dynamic_cast<CCorridorItem&>(a).properties.m_fill.GetColor().GetValue(), kRed.GetValue());
         }},
        {ITEM_CAVE, &structure, false, nullptr},
        {ITEM_CLOSED_AREA, &wall, true,
         [&](CItem& a) {
             auto& r = dynamic_cast<CRoomItem&>(a).properties;
             EXPECT_EQ(r.m_innerStroke.GetSize(), 5) << "the wall's stroke becomes the inner stroke";
             EXPECT_TRUE(r.m_innerStroke.GetShow());
             EXPECT_EQ(r.m_walls.m_size, 13);
             EXPECT_FALSE(r.m_walls.m_stroke.GetShow()) << "the wall record's own shadow is hidden";
         }},
        {ITEM_CAVE, &wall, false, nullptr},
        {ITEM_CORRIDOR, &room, true,
         [&](CItem& a) {
             // Between rooms and corridors the wall record is carried over along with the outer
             // stroke: 17 and 8 are the numbers set on the room record above.
             EXPECT_EQ(walls(a).m_size, 17);
             EXPECT_EQ(dynamic_cast<CCorridorItem&>(a).properties.m_outerStroke.GetSize(), 8);
         }},
        {ITEM_CLOSED_AREA, &corridor, true, [&](CItem& a) { EXPECT_EQ(walls(a).m_size, 19); }},
        {ITEM_CAVE, &room, true, [&](CItem& a) { EXPECT_EQ(caveOf(a).m_outerStroke.GetSize(), 8); }},
        {ITEM_CORRIDOR, &cave, true,
         [&](CItem& a) {
             auto& c = dynamic_cast<CCorridorItem&>(a);
             // This is the reverse of the landmass route into a cave: the cave's own outline of 3
             // goes into the corridor's wall outline, and its inner stroke of 12 stays an inner
             // stroke.
             EXPECT_EQ(walls(a).m_outline.GetSize(), 3);
             EXPECT_EQ(c.properties.m_innerStroke.GetSize(), 12);
             EXPECT_EQ(c.pathStartWidths, (std::vector<int>{30, 40})) << "the width stays";
             EXPECT_NE(c.properties.m_size, 77);
         }},
        {ITEM_CLOSED_AREA, &river, false, nullptr},
        {ITEM_CAVE, &river, false, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(GetLabelFromType(row.area).utf8_str()) + " takes " +
                     std::string(GetLabelFromType(row.source->GetItemType()).utf8_str()));
        std::unique_ptr<CItem> area = MakeArea(row.area, true);
        const bool merge = true;
        if (auto* c = dynamic_cast<CCorridorItem*>(area.get()))
            c->properties.m_mergeWalls = merge;
        // The snapshot follows the MergeWalls change, so a refused row is compared with exactly
        // the state that SetProperties met.
        std::unique_ptr<CItemProperties> before = CopyOfRecord(*area);
        EXPECT_EQ(area->SetProperties(row.source), row.taken);
        if (row.check)
            row.check(*area);
        if (!row.taken) {
            std::unique_ptr<CItemProperties> after = CopyOfRecord(*area);
            // The records are compared in their archived form, which covers whatever Serialize
            // writes without naming the fields one by one. The inner scopes destroy each archive
            // before the comparison, so anything it writes on closing is already in the buffer.
            std::vector<std::uint8_t> a, b;
            {
                CXMLArchive ar(a, true);
                before->Serialize(ar);
            }
            {
                CXMLArchive ar(b, true);
                after->Serialize(ar);
            }
            EXPECT_EQ(a, b) << "nothing changes";
        }
        // No row pastes a corridor record into a corridor, so the value set before the call has to
        // survive in each corridor row, although the other values are taken over.
        if (auto* c = dynamic_cast<CCorridorItem*>(area.get())) {
            EXPECT_EQ(c->properties.m_mergeWalls, merge) << "MergeWalls is taken only from its own kind";
        }
    }
}

// ---------------------------------------------------------------- corridor widths

TEST(AreaProperties, TheCorridorKeepsItsSizeAndSegmentWidthsInStep)
{
    // The corridor's renderBitmap is a pointer to a bitmap pointer. Pointing it at this empty cell
    // marks the corridor as finished, since a null renderBitmap means it is still being drawn. The
    // cell is declared first so that it outlives the corridors that point at it.
    Bitmap* cell = nullptr;
    const auto corridorWith = [&](std::vector<int> widths) {
        auto corridor = std::make_unique<CCorridorItem>();
        for (size_t i = 0; i < widths.size(); ++i) {
            corridor->itemPath->StartFigure();
            corridor->itemPath->AddLine(0.0f, 50.0f * float(i), 200.0f, 50.0f * float(i));
        }
        corridor->pathStartWidths = widths;
        corridor->renderBitmap = &cell;
        return corridor;
    };
    {
        auto corridor = corridorWith({10, 10, 20});
        auto* shown = dynamic_cast<CCorridorProperties*>(corridor->GetProperties());
        EXPECT_FALSE(shown->m_uniformSize);
        // The edits go into a copy. Changing the record behind the returned pointer could change
        // the corridor's own record, and SetProperties would then find nothing new.
        CCorridorProperties colour(*shown);
        colour.m_fill.SetColor(kRed);
        // With the size bit cleared the record says nothing about Size, so the uneven widths
        // survive a colour change. The cast widens the flag before it is inverted; a narrower
        // unsigned mask would also clear the upper bits of m_flags.
        colour.m_flags &= ~static_cast<unsigned long long>(CCorridorProperties::FLAG_SIZE);
        EXPECT_TRUE(corridor->SetProperties(&colour));
        EXPECT_EQ(corridor->pathStartWidths, (std::vector<int>{10, 10, 20})) << "an edit without Size";
        // This copy comes from the stored record, after the edit with the cleared size bit. That
        // the new Size still reaches all three segments shows that the cleared bit was not kept in
        // the corridor.
        CCorridorProperties sized(corridor->properties);
        sized.m_size = 15;
        EXPECT_TRUE(corridor->SetProperties(&sized));
        EXPECT_EQ(corridor->pathStartWidths, (std::vector<int>{15, 15, 15}));
        EXPECT_TRUE(dynamic_cast<CCorridorProperties*>(corridor->GetProperties())->m_uniformSize);
    }
    {
        auto corridor = corridorWith({10, 12, 20});
        // The index counts from 0, so 1 picks the width 12. Size then speaks for that segment
        // alone, which is why it is reported as uniform although the three widths differ.
        corridor->selectedSegment = 1;
        auto* shown = dynamic_cast<CCorridorProperties*>(corridor->GetProperties());
        EXPECT_EQ(shown->m_size, 12);
        EXPECT_TRUE(shown->m_uniformSize);
        CCorridorProperties sized(*shown);
        sized.m_size = 30;
        EXPECT_TRUE(corridor->SetProperties(&sized));
        EXPECT_EQ(corridor->pathStartWidths, (std::vector<int>{10, 30, 20})) << "the selected segment only";
        // There are three widths, so 5 points at none of them. The 30 expected here is the Size
        // left in the record by the edit just before.
        corridor->selectedSegment = 5;
        EXPECT_EQ(dynamic_cast<CCorridorProperties*>(corridor->GetProperties())->m_size, 30)
            << "a selection beyond the widths leaves the record";
    }
    {
        // Being drawn: the segment being drawn takes the new Size.
        auto corridor = corridorWith({10, 12});
        // A null renderBitmap is the sign of a corridor still being drawn. The segment in progress
        // is the last one, so of 10 and 12 the 12 becomes 25 and the finished segment keeps its
        // width.
        corridor->renderBitmap = nullptr;
        CCorridorProperties sized(corridor->properties);
        sized.m_size = 25;
        EXPECT_TRUE(corridor->SetProperties(&sized));
        EXPECT_EQ(corridor->pathStartWidths, (std::vector<int>{10, 25}));
    }
    {
        // One width: GetItemProperties reports it as Size; a new Size becomes it.
        auto corridor = corridorWith({14});
        // The record is put out of step with the width on purpose. GetItemProperties answers 14
        // from the width, and the 3 read afterwards through GetProperties shows that it did not
        // write the 14 back into the record.
        corridor->properties.m_size = 3;
        EXPECT_EQ(corridor->GetItemProperties().m_size, 14);
        EXPECT_EQ(dynamic_cast<CCorridorProperties*>(corridor->GetProperties())->m_size, 3);
        CCorridorProperties sized(corridor->properties);
        sized.m_size = 22;
        EXPECT_TRUE(corridor->SetProperties(&sized));
        EXPECT_EQ(corridor->pathStartWidths, (std::vector<int>{22}));
    }
}

// ---------------------------------------------------------------- doors and tool settings

TEST(AreaProperties, DoorsFollowTheWallRecordExceptOnRenames)
{
    // Caves are left out because they refuse a pasted wall record, as the table test above shows,
    // so the second half of this test could not run for them.
    for (ItemType kind : {ITEM_CLOSED_AREA, ITEM_CORRIDOR}) {
        std::unique_ptr<CItem> area = MakeArea(kind, true);
        CDoorWinItem* door = FixtureDoor();
        ListsOf(*area).doorWins.push_back(door);
        std::unique_ptr<CItemProperties> renamed = CopyOfRecord(*area);
        renamed->m_name.SetName("Renamed");
        const int before = door->GetParentWall().m_size;
        CWallProperties wall;
        // The size is taken relative to the door's present one, so it differs from it whatever
        // wall size the fixture starts with.
        wall.m_size = before + 9;
        ASSERT_TRUE(area->SetProperties(renamed.get()));
        EXPECT_EQ(door->GetParentWall().m_size, before) << "a rename leaves the doors";
        ASSERT_TRUE(area->SetProperties(&wall));
        EXPECT_EQ(door->GetParentWall().m_size, before + 9) << "a pasted wall record reaches the doors";
    }
}

TEST(AreaProperties, ANewPenResetsTheDrawingStateAndFreehandStartsAtTheLastPoint)
{
    for (ItemType kind : {ITEM_CLOSED_AREA, ITEM_CORRIDOR, ITEM_CAVE}) {
        std::unique_ptr<CItem> area = MakeArea(kind, true);
        // This plants a drawing in progress, one Bezier point and a count of three freehand
        // points, so that both keeping and resetting the state can be seen.
        area->bezierPoints[0] = PointF(5, 5);
        area->freehandCount = 3;
        CToolSettings same = *area->GetToolSettings();
        // A setting other than the pen is changed, so the call has something to store while the
        // pen type stays equal. The width must arrive and the drawing state must not be touched.
        same.ProportionWidth = 7;
        area->SetToolSettings(&same);
        EXPECT_EQ(area->freehandCount, 3) << "the same pen keeps the drawing state";
        EXPECT_EQ(area->GetToolSettings()->ProportionWidth, 7);
        CToolSettings freehand = same;
        freehand.PenType = PEN_FREEHAND;
        area->SetToolSettings(&freehand);
        EXPECT_EQ(area->freehandCount, 0);
        // A coordinate of -1 marks a point as not set.
        EXPECT_EQ(area->bezierPoints[0].X, -1.0f);
        PointF last;
        area->GetItemPath()->GetLastPoint(&last);
        // The first freehand point is the end of the path drawn so far, so that the new stroke
        // joins on to it without a gap.
        EXPECT_TRUE(area->freehandPoints[0].Equals(last));
        EXPECT_EQ(area->GetToolSettings()->PenType, PEN_FREEHAND);
    }
}

// ---------------------------------------------------------------- selected children

TEST(AreaChildProperties, TheQueryReturnsOneRecordPerKindAsTheTableSays)
{
    // Two selected children of each kind: the merged record of that kind, both ids listed.
    for (ItemType area : {ITEM_CLOSED_AREA, ITEM_CAVE}) {
        for (ItemType kind : StoredKinds()) {
            SCOPED_TRACE(std::string(GetLabelFromType(area).utf8_str()) + " " +
                         std::string(GetLabelFromType(kind).utf8_str()));
            // A new owner for each kind means that no selected child of an earlier kind can decide
            // which record is returned.
            std::unique_ptr<CItem> owner = MakeArea(area, true);
            std::vector<int> expectedIds;
            if (area == ITEM_CAVE && kind == ITEM_DOOR_WINDOW)
                continue;  // a cave never lists doors among its selected children
            for (int i = 0; i < 2; ++i) {
                CItem* child = RealChild(kind);
                child->selected = true;
                // Both children get the same name, so the cleared name bit checked below cannot
                // come from names that differ: merging clears it even when they agree.
                child->GetProperties()->m_name.Set("same");
                ListsOf(*owner).AnyList(kind)->push_back(child);
                expectedIds.push_back(child->GetItemID());
            }
            auto* parent = dynamic_cast<CParentItem*>(owner.get());
            // The query works from selectedChildren and not from the flags set above. Without this
            // call the list would still be empty, and the owner would answer with its own record
            // as if nothing were selected.
            parent->UpdateSelectionList();
            std::vector<int> ids;
            CItemProperties* shown = owner->GetSelectedItemProperties(&ids);
            EXPECT_EQ(ids, expectedIds);
            ASSERT_NE(shown, nullptr);
            EXPECT_EQ(shown->GetItemType(), kind);
            EXPECT_FALSE(shown->m_name.IsEditingAllowed(CPropertyName::FLAG_NAME)) << "the name bit is cleared";
            const auto* room = dynamic_cast<CRoomItem*>(owner.get());
            const auto* cave = dynamic_cast<CCaveItem*>(owner.get());
            const CDungeonSelectionRecords* records =
                room != nullptr ? room->selectionRecords.get() : cave->selectionRecords.get();
            ASSERT_NE(records, nullptr);
            // The result has to be a member of the owner's selection records, not a child's own
            // record, which an edit would change directly. This is checked by address: the cast to
            // const void* yields the start of the complete object, even if its CItemProperties
            // part lies at an offset within it.
            const auto* base = reinterpret_cast<const char*>(records);
            const auto* at = reinterpret_cast<const char*>(dynamic_cast<const void*>(shown));
            EXPECT_TRUE(at >= base && at < base + sizeof(CDungeonSelectionRecords)) << "the area's selection record";
        }
    }
}

TEST(AreaChildProperties, EdgeCasesOfTheQuery)
{
    CExposed<CRoomItem> room;
    SquareOutline(room.itemPath, room.clickPath);
    std::vector<int> ids;
    EXPECT_EQ(room.GetSelectedItemProperties(&ids), &room.properties) << "nothing selected";
    EXPECT_TRUE(ids.empty());

    // Two pools and a label: the pool first gives the pools' merge; the label first its own.
    CItem* poolA = RealChild(ITEM_POOL);
    CItem* poolB = RealChild(ITEM_POOL);
    CItem* label = RealChild(ITEM_LABEL);
    room.children.pools = {poolA, poolB};
    room.children.labels = {label};
    for (CItem* c : {poolA, poolB, label})
        c->selected = true;
    // The label stands between the two pools to show that the first child sets the kind and the
    // others are then filtered by it. The ids are those of both pools, with the label skipped.
    room.selectedChildren = {poolA, label, poolB};
    CItemProperties* shown = room.GetSelectedItemProperties(&ids);
    EXPECT_EQ(shown, &room.SelectionRecords().m_PoolSelectionProperties);
    EXPECT_EQ(ids, (std::vector<int>{poolA->GetItemID(), poolB->GetItemID()}));
    // Emptying the list before each query keeps the check independent of whether the query appends
    // to it or replaces it.
    ids.clear();
    room.selectedChildren = {label, poolA, poolB};
    EXPECT_EQ(room.GetSelectedItemProperties(&ids), &room.SelectionRecords().m_LabelSelectionProperties);
    EXPECT_EQ(ids, std::vector<int>{label->GetItemID()});

    // One wall whose door is selected: the wall's own answer.
    CItem* wall = RealChild(ITEM_WALL);
    auto* wallParent = dynamic_cast<CParentItem*>(wall);
    CItem* door = wallParent->GetItemArrayForItem(ITEM_DOOR_WINDOW)->at(0);
    door->selected = true;
    // The door's flag alone is not enough, because the wall keeps a selection list of its own that
    // has to be refreshed before it can answer for the door.
    wallParent->UpdateSelectionList();
    room.children.walls = {wall};
    room.selectedChildren = {wall};
    ids.clear();
    std::vector<int> wallIds;
    // The wall is asked directly first, with its own id list. The room must then return the very
    // same pointer and ids, which shows that it passes the question on and builds no merge of its
    // own.
    CItemProperties* wallAnswer = wall->GetSelectedItemProperties(&wallIds);
    EXPECT_EQ(room.GetSelectedItemProperties(&ids), wallAnswer);
    EXPECT_EQ(ids, wallIds);
    room.selectedChildren.clear();

    // A kind an area does not hold (doors, for a cave): no record, the ids still listed.
    CExposed<CCaveItem> cave;
    CItem* doorA = RealChild(ITEM_DOOR_WINDOW);
    CItem* doorB = RealChild(ITEM_DOOR_WINDOW);
    cave.children.doorWins = {doorA, doorB};
    cave.selectedChildren = {doorA, doorB};
    ids.clear();
    // Callers have to check the record even when ids were listed: here two ids come back with a
    // null pointer.
    EXPECT_EQ(cave.GetSelectedItemProperties(&ids), nullptr);
    EXPECT_EQ(ids, (std::vector<int>{doorA->GetItemID(), doorB->GetItemID()}));
    cave.selectedChildren.clear();
}

TEST(AreaChildProperties, WallAndPathWidthsMergeBySegment)
{
    // This builds a selected wall with one figure for each width. A selectedSegment of -1 means
    // that no single segment is chosen.
    const auto wallOf = [](std::vector<int> widths, int selectedSegment) {
        auto* wall = new CWallItem();
        for (size_t i = 0; i < widths.size(); ++i) {
            wall->GetItemPath()->StartFigure();
            wall->GetItemPath()->AddLine(0.0f, 10.0f * float(i), 50.0f, 10.0f * float(i));
        }
        wall->SetPathStartWidths(widths);
        wall->selectedSegment = selectedSegment;
        wall->selected = true;
        wall->SetItemID(CItem::GetNewUniqueID());
        return wall;
    };
    // The size is compared only when sizeBit is true, so the 0 in the first row is a filler.
    struct Row {
        std::vector<int> a, b;
        int selectedA;
        bool sizeBit;
        int size;
    };
    // Widths 4 and 6 disagree, so Size cannot be edited. Twice 4 gives 4. In the last row segment
    // 1 of the wall with widths 3 and 5 is selected, so that wall counts as 5 and agrees with the
    // other one, and its 3 plays no part.
    const Row rows[] = {{{4}, {6}, -1, false, 0}, {{4}, {4}, -1, true, 4}, {{3, 5}, {5}, 1, true, 5}};
    for (const Row& row : rows) {
        CExposed<CCorridorItem> corridor;
        CWallItem* a = wallOf(row.a, row.selectedA);
        CWallItem* b = wallOf(row.b, -1);
        corridor.children.walls = {a, b};
        corridor.selectedChildren = {a, b};
        std::vector<int> ids;
        auto* merged = dynamic_cast<CWallProperties*>(corridor.GetSelectedItemProperties(&ids));
        ASSERT_NE(merged, nullptr);
        EXPECT_EQ(merged->IsEditingAllowed(CWallProperties::FLAG_SIZE), row.sizeBit);
        if (row.sizeBit) {
            EXPECT_EQ(merged->m_size, row.size);
            EXPECT_TRUE(merged->m_uniformSize);
        }
        corridor.selectedChildren.clear();
    }
}

TEST(AreaChildProperties, FeatureLabelAndLinkEditsReachTheListedChildren)
{
    CExposed<CCaveItem> cave;
    SquareOutline(cave.itemPath, cave.clickPath);
    // The rectangle starts with a value that the call must overwrite. An all-zero result then
    // comes from the call itself and not from the starting state.
    RectF dirty(9, 9, 9, 9);
    bool onlyName = false;
    std::vector<int> none;
    EXPECT_FALSE(cave.SetLinkProperties(CLinkProperties(), &dirty, &onlyName, &none));
    EXPECT_TRUE(dirty.Equals(RectF(0, 0, 0, 0))) << "no links";

    CItem* feature = RealChild(ITEM_FEATURE);
    CItem* label = RealChild(ITEM_LABEL);
    CItem* linkA = RealChild(ITEM_LINK);
    CItem* linkB = RealChild(ITEM_LINK);
    cave.children.features = {feature};
    cave.children.labels = {label};
    cave.children.links = {linkA, linkB};
    for (CItem* c : {feature, label, linkA, linkB})
        c->selected = true;

    // A feature edit with an empty id list changes nothing.
    CFeatureProperties featureRecord(*dynamic_cast<CFeatureProperties*>(feature->GetProperties()));
    // The new name makes the record differ from the feature's, so the refusal comes from the empty
    // id list and not from equal values. The same record is accepted at the end of the test, when
    // the feature is listed.
    featureRecord.m_name.SetName("Tree");
    dirty = RectF(9, 9, 9, 9);
    EXPECT_FALSE(cave.SetFeatureProperties(featureRecord, &dirty, &onlyName, &none));
    EXPECT_TRUE(dirty.Equals(RectF(0, 0, 0, 0)));

    // A label edit that changes nothing reports the grown before-bounds.
    cave.WriteAppData().m_zoomToolSettings.ZoomFactor = 2.0;
    std::vector<int> labelIds{label->GetItemID()};
    const RectF rb = label->GetRotatedBounds();
    CLabelProperties labelRecord(*dynamic_cast<CLabelProperties*>(label->GetProperties()));
    EXPECT_FALSE(cave.SetLabelProperties(labelRecord, &dirty, &labelIds));
    // The rectangle grows by 9 on each side at the zoom factor set above: bounds of (100, 50, 40,
    // 20) would be reported as (91, 41, 58, 38). A false return therefore does not mean an empty
    // rectangle, unlike the calls above that had no child to work on.
    EXPECT_TRUE(dirty.Equals(RectF(rb.X - 9, rb.Y - 9, rb.Width + 18, rb.Height + 18)));

    // A rename of one listed link (a link's name is the file it opens) sets the name-only flag.
    std::vector<int> linkIds{linkA->GetItemID()};
    CLinkProperties linkRecord(*dynamic_cast<CLinkProperties*>(linkA->GetProperties()));
    linkRecord.SetFilePath("crypt.vltx");
    onlyName = false;
    EXPECT_TRUE(cave.SetLinkProperties(linkRecord, &dirty, &onlyName, &linkIds));
    EXPECT_TRUE(onlyName);
    EXPECT_EQ(dynamic_cast<CLinkProperties*>(linkA->GetProperties())->GetFilePath(), "crypt.vltx");
    EXPECT_NE(dynamic_cast<CLinkProperties*>(linkB->GetProperties())->GetFilePath(), "crypt.vltx");

    // A rename together with a colour leaves the flag false; only the listed link changes, and the
    // dirty rectangle is its bounds after the change.
    linkRecord.SetFilePath("stairs.vltx");
    linkRecord.SetColor(kRed);
    onlyName = false;
    EXPECT_TRUE(cave.SetLinkProperties(linkRecord, &dirty, &onlyName, &linkIds));
    EXPECT_FALSE(onlyName);
    EXPECT_TRUE(dirty.Equals(linkA->GetBounds(false)));

    // A listed feature that takes the record: its bounds before and after.
    std::vector<int> featureIds{feature->GetItemID()};
    // The bounds have to be read before the call, since the edit may change them. The reported
    // rectangle must reach at least as far to the left and to the right as they did.
    const RectF fb = feature->GetRotatedBounds();
    EXPECT_TRUE(cave.SetFeatureProperties(featureRecord, &dirty, &onlyName, &featureIds));
    EXPECT_LE(dirty.X, fb.X);
    EXPECT_GE(dirty.GetRight(), fb.GetRight());
    cave.selectedChildren.clear();
}
