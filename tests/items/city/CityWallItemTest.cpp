// The city wall item: its tool records, records applied from panels and towers (with the lock on
// both roads), bounds with towers, following, tower bookkeeping and undo snapshots.
#include <memory>

#include <gtest/gtest.h>

#include "archive/files/XMLArchive.h"
#include "items/city/CityWallTestSupport.h"
#include "items/landmass/ChildFactory.h"

using namespace Gdiplus;
using citywalltest::Place;
using citywalltest::PlainLook;
using citywalltest::SetSegments;

namespace {

// The three corners make an L: kA to kB runs 200 to the right along y = 100, kB to kC runs 200
// down along x = 300. The coordinates expected in the tests below follow from these, so moving a
// corner means working them out again.
const PointF kA(100, 100), kB(300, 100), kC(300, 300);

// A placed wall of two segments (20 and 30 wide) with a slot, so that it counts as finished.
struct Finished {
    // The wall is built here without any clicks, so the path, the widths and the bitmap slots are
    // set by hand in the constructor.
    CCityWallItem wall;
    citywalltest::Slot own, combined;
    Finished()
    {
        PlainLook(wall);
        SetSegments(wall, {{kA, kB}, {kB, kC}}, {20, 30});
        // The wall gets the address of the slot's pointer, not a bitmap. A non-null renderBitmap
        // is what sets this wall apart from one still being drawn, and the size rules depend on
        // that.
        wall.renderBitmap = &own.bitmap;
        wall.secondRenderBitmap = &combined.bitmap;
        // Comes last, after the look has been set up. Tests for which the edited fields matter set
        // m_flags on their own record.
        wall.properties.ResetFlags();
    }
};

} // namespace

TEST(CityWallToolRecords, FactoryValues)
{
    const CCityWallToolSettings wall;
    EXPECT_EQ(wall.PenType, PEN_LINE);
    EXPECT_TRUE(wall.Merge);
    EXPECT_EQ(wall.ShapeKind, 3);
    EXPECT_EQ(wall.PolygonSides, 5);
    EXPECT_FALSE(wall.KeepProportions);
    EXPECT_FALSE(wall.FromCenter);
    EXPECT_EQ(wall.ProportionWidth, 1);
    EXPECT_EQ(wall.ProportionHeight, 1);
    EXPECT_FALSE(wall.FixedSize);
    EXPECT_EQ(wall.FixedWidth, 100);

    const CWallTowerToolSettings tower;
    EXPECT_EQ(tower.ShapeKind, 0);
    EXPECT_EQ(tower.PolygonSides, 5);
    EXPECT_EQ(tower.PenType, PEN_LINE);
    EXPECT_FALSE(tower.FixedSize);
    EXPECT_FALSE(tower.Merge);
}

TEST(CityWallItem, FactoryBuildsTheRealKinds)
{
    // The factory hands back a plain CItem pointer that the caller owns, hence the unique_ptr.
    std::unique_ptr<CItem> wall(CreateChildOfKind(ITEM_CITY_WALL));
    std::unique_ptr<CItem> tower(CreateChildOfKind(ITEM_WALL_TOWER));
    // The casts check the real class, not just the item type. They are assertions because the
    // static_cast further down would be invalid on another class.
    ASSERT_NE(dynamic_cast<CCityWallItem*>(wall.get()), nullptr);
    ASSERT_NE(dynamic_cast<CWallTowerItem*>(tower.get()), nullptr);
    EXPECT_TRUE(wall->IsLightBlockingCapable());
    EXPECT_EQ(wall->GetPathType(), PATH_KIND_OPEN);
    EXPECT_EQ(tower->GetPathType(), PATH_KIND_POINT);
    // Nothing drawn yet: one width, no figure.
    auto* w = static_cast<CCityWallItem*>(wall.get());
    // The list of widths is not empty even though the path is: a wall with no figures already
    // holds the width for the first segment. Code that pairs widths with figures by index must
    // allow for this.
    EXPECT_EQ(w->GetPathStartWidths().size(), 1u);
    EXPECT_EQ(w->GetItemPath()->GetPointCount(), 0);
}

TEST(CityWallItem, SizeRulesOfAWallRecord)
{
    {
        // One segment: its width follows Size, and the bounds with it.
        CCityWallItem wall;
        citywalltest::Slot own;
        PlainLook(wall);
        SetSegments(wall, {{kA, kB}}, {20});
        // With the slot set the wall counts as finished. The last but one block leaves the slot
        // out to get the other rule.
        wall.renderBitmap = &own.bitmap;
        const float before = wall.GetBounds(false).Height;
        CCityWallProperties record(wall.properties);
        record.m_size = 40;
        EXPECT_TRUE(wall.SetProperties(&record));
        EXPECT_EQ(wall.GetPathStartWidths(), std::vector<int>{40});
        // Going from 20 to 40 adds 10 on either side of the horizontal line, so the height grows
        // by 20. The tolerance of 1 leaves room for bounds being rounded to whole units.
        EXPECT_NEAR(wall.GetBounds(false).Height - before, 20.0f, 1.0f);
    }
    // Both rounds carry the same new size, 50, which differs from both widths. Any difference in
    // the result therefore comes from FLAG_SIZE and not from comparing values.
    for (bool sizeEdited : {false, true}) {
        // Several unequal segments, none selected: all take Size only when Size was edited.
        Finished f;
        CCityWallProperties record(f.wall.properties);
        record.m_size = 50;
        record.m_color = Color(0xFF112233);
        record.m_flags = sizeEdited ? CCityWallProperties::FLAG_SIZE | CCityWallProperties::FLAG_COLOR
                                    : CCityWallProperties::FLAG_COLOR;
        EXPECT_TRUE(f.wall.SetProperties(&record));
        // Without the size flag a change of colour must leave 20 and 30 alone; otherwise
        // recolouring a wall would flatten its segments to one width.
        EXPECT_EQ(f.wall.GetPathStartWidths(), sizeEdited ? std::vector<int>({50, 50}) : std::vector<int>({20, 30}));
        EXPECT_EQ(f.wall.properties.m_color.GetValue(), 0xFF112233u);
    }
    {
        // A selected segment alone takes it.
        Finished f;
        // The index counts from zero, so 1 is the 30-wide segment from kB to kC. The test sets no
        // size flag on the record here, and the selected segment takes the 12 all the same.
        f.wall.selectedSegment = 1;
        CCityWallProperties record(f.wall.properties);
        record.m_size = 12;
        EXPECT_TRUE(f.wall.SetProperties(&record));
        EXPECT_EQ(f.wall.GetPathStartWidths(), std::vector<int>({20, 12}));
    }
    {
        // Still being drawn: the last width.
        CCityWallItem wall;
        // No renderBitmap is set, so this wall is still being drawn: 30, the last entry, becomes 7
        // and the finished segment keeps its 20.
        SetSegments(wall, {{kA, kB}, {kB, kC}}, {20, 30});
        CCityWallProperties record(wall.properties);
        record.m_size = 7;
        EXPECT_TRUE(wall.SetProperties(&record));
        EXPECT_EQ(wall.GetPathStartWidths(), std::vector<int>({20, 7}));
    }
    {
        // An equal record changes nothing.
        Finished f;
        CCityWallProperties same(f.wall.properties);
        // The return value tells the caller whether anything changed, so an identical record has
        // to give false.
        EXPECT_FALSE(f.wall.SetProperties(&same));
    }
}

TEST(CityWallItem, ATowerRecordGivesItsLookButNotItsSize)
{
    Finished f;
    CWallTowerProperties tower;
    tower.m_color = Color(0xFF445566);
    // A size unlike any in the wall, so that it would show at once if it leaked into m_size or the
    // segment widths.
    tower.m_size = 99;
    tower.m_roof.SetShow(true);
    tower.m_roof.SetSize(5);
    tower.m_wallEdge.SetShow(true);
    tower.m_wallEdge.SetSize(9);
    tower.m_wallEdge.SetShape(WALL_EDGE_STYLE_BATTLEMENT_NARROW);
    tower.m_texture.SetShow(true);
    tower.ResetFlags();
    const int size = f.wall.properties.m_size;
    EXPECT_TRUE(f.wall.SetProperties(&tower));
    const CCityWallProperties& r = f.wall.properties;
    EXPECT_EQ(r.m_color.GetValue(), 0xFF445566u);
    EXPECT_TRUE(r.m_roof.GetShow());
    EXPECT_EQ(r.m_roof.GetSize(), 5);
    EXPECT_TRUE(r.m_texture.GetShow());
    // A tower has one edge and a wall has two, so the tower's m_wallEdge is written to both the
    // inner and the outer one.
    for (const CPropertyWallEdge* edge : {&r.m_innerEdge, &r.m_outerEdge}) {
        EXPECT_TRUE(edge->GetShow());
        EXPECT_EQ(edge->GetSize(), 9);
        EXPECT_EQ(edge->GetShape(), WALL_EDGE_STYLE_BATTLEMENT_NARROW);
    }
    EXPECT_EQ(r.m_size, size);
    EXPECT_EQ(f.wall.GetPathStartWidths(), std::vector<int>({20, 30}));
}

TEST(CityWallItem, TheLockHoldsOnBothRoads)
{
    Finished f;
    f.wall.propertiesLocked = true;
    const ARGB colour = f.wall.properties.m_color.GetValue();
    // Both records get a colour of their own. Without that, a false result could mean an unchanged
    // record instead of the lock.
    CCityWallProperties wallRecord(f.wall.properties);
    wallRecord.m_color = Color(0xFF010203);
    CWallTowerProperties towerRecord;
    towerRecord.m_color = Color(0xFF040506);
    EXPECT_FALSE(f.wall.SetProperties(&wallRecord));
    EXPECT_FALSE(f.wall.SetProperties(&towerRecord));
    EXPECT_EQ(f.wall.properties.m_color.GetValue(), colour);

    CWallTowerItem tower;
    // Set directly on the properties, since SetProperties would be refused once the lock is on.
    tower.properties.m_color = Color(0xFF999999);
    tower.propertiesLocked = true;
    EXPECT_FALSE(tower.SetProperties(&towerRecord));
    EXPECT_FALSE(tower.SetProperties(&wallRecord));
    EXPECT_EQ(tower.properties.m_color.GetValue(), 0xFF999999u);

    // Unlocked, the tower takes the wall's colour and outer edge.
    tower.propertiesLocked = false;
    // Changed in the outer edge alone, so the 13 found in the tower's m_wallEdge shows which of
    // the wall's two edges it takes.
    wallRecord.m_outerEdge.SetSize(13);
    EXPECT_TRUE(tower.SetProperties(&wallRecord));
    EXPECT_EQ(tower.properties.m_color.GetValue(), 0xFF010203u);
    EXPECT_EQ(tower.properties.m_wallEdge.GetSize(), 13);
}

TEST(CityWallItem, BoundsCoverTheTowersInWholeUnits)
{
    Finished f;
    f.wall.properties.m_outerEdge.SetShow(false);
    // Taken before any tower is added, as the base for the later comparisons. The top is 100 - 10
    // - 1 = 89, the left 100 - 1 = 99 and the right 300 + 15 + 1 = 316.
    const RectF bare = f.wall.GetBounds(false);
    // Band 20 wide along y = 100 from x = 100 (flat end), 30 wide along x = 300; grown by 1.
    EXPECT_NEAR(bare.Y, 89.0f, 1.0f);
    EXPECT_NEAR(bare.X, 99.0f, 1.0f);
    EXPECT_NEAR(bare.X + bare.Width, 316.0f, 1.0f);
    // The left side and the width must be whole numbers, which the two comparisons with a rounded
    // value check.
    EXPECT_EQ(bare.X, std::trunc(bare.X));
    EXPECT_EQ(bare.Width, std::ceil(bare.Width));

    CWallTowerItem tower;
    PlainLook(tower);
    // A square of 80 centred on the line at y = 100 spans 60 to 140, well past the band's 90 to
    // 110, so the bounds have to grow upwards to hold it.
    Place(tower, f.wall, TOWER_SHAPE_RECTANGLE, 80, PointF(200, 100));
    f.wall.AddWallTower(&tower, CAppData(), nullptr);
    const RectF with = f.wall.GetBounds(false);
    EXPECT_LE(with.Y, 60.0f);
    EXPECT_GE(with.Y + with.Height, 140.0f);

    f.wall.properties.m_outerEdge.SetShow(true);
    f.wall.properties.m_outerEdge.SetSize(6);
    // The edge was changed directly on the properties, so the wall is told by hand that its
    // geometry is out of date. Otherwise the bounds could still be the earlier ones.
    f.wall.geometryDirty = true;
    const RectF edged = f.wall.GetBounds(false);
    // The left side is compared because the tower, spanning x = 160 to 240, has no influence
    // there: the shift of 6 comes from the edge alone.
    EXPECT_NEAR(edged.X, with.X - 6.0f, 1.0f);
}

TEST(CityWallItem, FollowingLooksAtTowersFirstAndNothingOutsideTheBounds)
{
    Finished f;
    CWallTowerItem tower;
    PlainLook(tower);
    Place(tower, f.wall, TOWER_SHAPE_RECTANGLE, 40, PointF(200, 100));
    // The wall keeps a tower of its own and returns that one. Later comparisons must use this
    // pointer, not the address of the local tower.
    CItem* held = f.wall.AddWallTower(&tower, CAppData(), nullptr);
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(f.wall.PointFollow(PointF(1000, 1000), ITEM_PATH, nullptr), nullptr);
    // The tower's top side lies at y = 80, outside the wall's band.
    EXPECT_EQ(f.wall.PointFollow(PointF(200, 80), ITEM_PATH, nullptr), held);
    // The wall's own outline, away from the tower.
    EXPECT_EQ(f.wall.PointFollow(PointF(150, 90), ITEM_PATH, nullptr), &f.wall);
    // Inside the band, off every outline.
    EXPECT_EQ(f.wall.PointFollow(PointF(150, 100), ITEM_PATH, nullptr), nullptr);
    // The partition tool follows the centre line itself.
    EXPECT_EQ(f.wall.PointFollow(PointF(150, 100), ITEM_PARTITION, nullptr), &f.wall);
}

TEST(CityWallItem, ContainsABandOfSizePlusFiveAroundTheCentreLine)
{
    Finished f;
    f.wall.properties.m_size = 20;
    // The second segment is 30 wide, yet the record's Size decides: 12.5 from the line hits, 14 misses.
    CAppData data;
    // The band's half width is (20 + 5) / 2 = 12.5. The point at 312 is 12 from the line and hits,
    // the one at 314 is 14 away and misses. Had the segment's own 30 been used, the half width
    // would be 17.5 and both would hit.
    data.m_ptDown = PointF(312, 200);
    EXPECT_TRUE(f.wall.ContainsPoint(data));
    data.m_ptDown = PointF(314, 200);
    EXPECT_FALSE(f.wall.ContainsPoint(data));
}

TEST(CityWallItem, MovingAPointCarriesTheTowers)
{
    Finished f;
    CWallTowerItem tower;
    PlainLook(tower);
    Place(tower, f.wall, TOWER_SHAPE_RECTANGLE, 20, PointF(300, 200));
    auto* held = static_cast<CWallTowerItem*>(f.wall.AddWallTower(&tower, CAppData(), nullptr));
    ASSERT_NE(held, nullptr);
    EXPECT_FLOAT_EQ(held->GetPosition().X, 300.0f);
    // The whole second segment moves 50 to the right: the tower follows onto it.
    f.wall.GetItemPath()->Reset();
    SetSegments(f.wall, {{kA, kB}, {PointF(350, 100), PointF(350, 300)}}, {20, 30});
    // Replacing the path does not move the towers by itself; FitTowers places them again on the
    // changed centre line. The tower was on the second segment at x = 300 and must now be at x =
    // 350.
    f.wall.FitTowers();
    EXPECT_FLOAT_EQ(held->GetPosition().X, 350.0f);
    // The outline must move along with the position: a tower 20 wide centred on 350 begins at 340.
    EXPECT_NEAR(itemtest::Bounds(held->GetItemPath()).X, 340.0f, 0.01f);
}

TEST(CityWallItem, CopiesCarryTowersWithoutSharingThem)
{
    Finished f;
    CWallTowerItem tower;
    Place(tower, f.wall, TOWER_SHAPE_ELLIPSE, 20, PointF(200, 100));
    f.wall.AddWallTower(&tower, CAppData(), nullptr);
    // Clone returns a new object that the caller owns.
    std::unique_ptr<CItem> copy(f.wall.Clone());
    auto* c = static_cast<CCityWallItem*>(copy.get());
    ASSERT_EQ(c->towers.size(), 1u);
    // Different pointers show that the tower itself was copied. If both walls held one tower,
    // changing or deleting it through one would affect the other.
    EXPECT_NE(c->towers[0], f.wall.towers[0]);
    EXPECT_EQ(c->GetPathStartWidths(), f.wall.GetPathStartWidths());
    std::vector<CItem*> all;
    c->GetAllChildrenVector(&all);
    EXPECT_EQ(all.size(), 1u);
    // The address of the wall's own list is returned, not a copy, so callers can change the
    // children through it. A kind the wall does not hold gives null.
    EXPECT_EQ(c->GetItemArrayForItem(ITEM_WALL_TOWER), &c->towers);
    EXPECT_EQ(c->GetItemArrayForItem(ITEM_DOOR_WINDOW), nullptr);
}

TEST(CityWallItem, ASnapshotThatLostATowerDropsExactlyThatOne)
{
    Finished f;
    for (float x : {120.0f, 200.0f, 280.0f}) {
        CWallTowerItem tower;
        Place(tower, f.wall, TOWER_SHAPE_RECTANGLE, 20, PointF(x, 100));
        // Given before the tower is added, so the wall's copies carry different IDs and can be
        // told apart when the snapshot is read back.
        tower.SetItemID(CItem::GetNewUniqueID());
        f.wall.AddWallTower(&tower, CAppData(), nullptr);
    }
    // The addresses are kept because the test is about identity: restoring must keep the tower
    // objects that survive, not replace them with equal ones.
    CItem* first = f.wall.towers[0];
    CItem* third = f.wall.towers[2];
    // The snapshot of a wall that no longer has its middle tower.
    CCityWallItem older(f.wall);
    // Deleted and then erased, so that the list holds no dangling pointer when the copy is stored
    // and destroyed.
    delete older.towers[1];
    older.towers.erase(older.towers.begin() + 1);
    std::vector<std::uint8_t> snapshot;
    {
        CXMLArchive ar(snapshot, true);
        older.Serialize(ar, 0, 27, true);
        ar.Close();
    }
    {
        CXMLArchive ar(snapshot, false);
        int id = -1;
        // The ID is read from the snapshot before Serialize, which then carries on from there.
        ar.PeakID(id);
        // Read into the live wall, which still holds three towers. The restore must therefore
        // remove one as well as read the other two.
        f.wall.Serialize(ar, 0, 27, true);
        ASSERT_TRUE(ar.IsOk());
    }
    ASSERT_EQ(f.wall.towers.size(), 2u);
    EXPECT_EQ(f.wall.towers[0], first);
    EXPECT_EQ(f.wall.towers[1], third);
}

TEST(CityWallItem, ATruncatedFileKeepsTheTowersItRead)
{
    Finished f;
    for (float x : {120.0f, 200.0f}) {
        CWallTowerItem tower;
        Place(tower, f.wall, TOWER_SHAPE_RECTANGLE, 20, PointF(x, 100));
        f.wall.AddWallTower(&tower, CAppData(), nullptr);
    }
    std::vector<std::uint8_t> bytes;
    {
        CXMLArchive ar(bytes, true);
        // The last argument false selects the file form; true, as in the snapshot test, selects
        // the undo form.
        f.wall.Serialize(ar, 0, 27, false);
        ar.Close();
    }
    // Cut inside the second tower: the loop stops instead of reading past the data.
    bytes.resize(bytes.size() - 40);
    CCityWallItem loaded;
    CXMLArchive ar(bytes, false);
    loaded.Serialize(ar, 0, 27, false);
    // The range leaves open whether the half-read second tower is kept. The first one, complete in
    // the data, must be there.
    EXPECT_LE(loaded.towers.size(), 2u);
    EXPECT_GE(loaded.towers.size(), 1u);
}

TEST(CityWallItem, MergingKeepsSegmentsAndTowersDrawOnTheirLayer)
{
    Finished f;
    CCityWallItem other;
    // Starts at kC, where the other wall ends, yet it stays a figure of its own after merging.
    SetSegments(other, {{PointF(300, 300), PointF(100, 300)}}, {16});
    f.wall.AddCityWall(other);
    EXPECT_EQ(itemfigures::CountFigures(f.wall.GetItemPath()), 3);
    // Widths are appended in the same order as the figures. The two lists are matched by index, so
    // they must grow together.
    EXPECT_EQ(f.wall.GetPathStartWidths(), std::vector<int>({20, 30, 16}));

    CWallTowerItem tower;
    PlainLook(tower, 0xFF00FF00);
    Place(tower, f.wall, TOWER_SHAPE_RECTANGLE, 40, PointF(200, 100));
    f.wall.AddWallTower(&tower, CAppData(), nullptr);
    items_test::Canvas off(400, 400), on(400, 400);
    // The mask has every bit but the towers' layer bit, so nothing may be drawn and the result is
    // false. The point (200, 85) lies inside the tower, which spans y = 80 to 120.
    EXPECT_FALSE(f.wall.DrawChildren(&off.graphics, 1.0, ~0x80000000ULL, false, false));
    EXPECT_EQ(items_test::Alpha(off.At(200, 85)), 0);
    EXPECT_TRUE(f.wall.DrawChildren(&on.graphics, 1.0, 0x80000000ULL, false, false));
    EXPECT_EQ(on.At(200, 85), 0xFF00FF00u);
}

TEST(CityWallItem, DrawnPointByPointThenCreated)
{
    CCityWallItem wall;
    PlainLook(wall, 0xFF0000FF);
    wall.properties.m_size = 20;
    // Clears the wall for a new drawing before the first click; the preview point then stands in
    // for the pointer.
    wall.Reset();
    wall.AddPoint(PointF(50, 100));
    wall.SetPreviewPoint(PointF(250, 100));
    // The rubber band while drawing: the outline of the band to the pointer, no body.
    items_test::Canvas live(300, 200);
    // Drawn as a preview. The band is 20 wide around y = 100, so its outline passes through y = 90
    // while the centre stays empty.
    wall.Draw(&live.graphics, true, false, 1.0);
    EXPECT_EQ(items_test::Alpha(live.At(150, 100)), 0);
    EXPECT_GT(items_test::Alpha(live.At(150, 90)), 128);
    EXPECT_GT(wall.previewBounds.Width, 190.0f);
    wall.AddPoint(PointF(250, 100));
    citywalltest::Slot own, combined;
    // Finishes the drawing: the wall gets an ID and both slots are filled with new bitmaps, which
    // the slots delete.
    wall.CreateCityWall(nullptr, &own.bitmap, &combined.bitmap);
    EXPECT_GT(wall.GetItemID(), 0);
    EXPECT_EQ(wall.GetPathStartWidths(), std::vector<int>{20});
    ASSERT_NE(own.bitmap, nullptr);
    ASSERT_NE(combined.bitmap, nullptr);
    const RectF b = wall.GetBounds(false);
    Color c;
    // The bitmap begins at the top left of the bounds, so that corner is subtracted to turn wall
    // coordinates into pixels.
    own.bitmap->GetPixel(static_cast<INT>(150 - b.X), static_cast<INT>(100 - b.Y), &c);
    EXPECT_EQ(c.GetValue(), 0xFF0000FFu);
}

TEST(CityWallItem, DeletingASegmentDropsTheTowersStandingOnIt)
{
    Finished f;
    // One tower on either segment, added in the order of the segments, so towers[0] stands on the
    // one that remains.
    for (PointF p : {PointF(200, 100), PointF(300, 250)}) {
        CWallTowerItem tower;
        Place(tower, f.wall, TOWER_SHAPE_RECTANGLE, 20, p);
        f.wall.AddWallTower(&tower, CAppData(), nullptr);
    }
    CItem* kept = f.wall.towers[0];
    f.wall.selectedSegment = 1;
    // The figure goes together with the tower standing on it. The other tower must be the same
    // object as before, not a new copy.
    f.wall.DeleteSegmentSelected();
    EXPECT_EQ(itemfigures::CountFigures(f.wall.GetItemPath()), 1);
    ASSERT_EQ(f.wall.towers.size(), 1u);
    EXPECT_EQ(f.wall.towers[0], kept);
}

TEST(CityWallItem, PerimeterGrowsByTheRoofLineOrTheOuterEdge)
{
    struct Case {
        bool roof;
        int roofSize;
        bool edge;
        int edgeSize;
        float height;  // of the outer perimeter of a 20-wide straight wall
    };
    // The larger of the two shown sizes is added, not their sum: roof 4 gives 24, roof 4 with edge
    // 6 gives 26, roof 8 with edge 6 gives 28. The first case sets both sizes but shows neither,
    // so the height stays 20.
    for (const Case& c : {Case{false, 4, false, 6, 20}, Case{true, 4, false, 6, 24}, Case{true, 4, true, 6, 26},
                          Case{true, 8, true, 6, 28}}) {
        CCityWallItem wall;
        PlainLook(wall);
        SetSegments(wall, {{kA, kB}}, {20});
        wall.properties.m_roof.SetShow(c.roof);
        wall.properties.m_roof.SetSize(c.roofSize);
        wall.properties.m_outerEdge.SetShow(c.edge);
        wall.properties.m_outerEdge.SetSize(c.edgeSize);
        GraphicsPath outer;
        wall.GetPerimeterPath(&outer, PERIMETER_OUTER);
        EXPECT_NEAR(itemtest::Bounds(&outer).Height, c.height, 0.6f) << c.roof << c.edge << c.roofSize;
        // A second request is served from the cache.
        const int builds = wall.perimeterBuilds;
        GraphicsPath again;
        wall.GetPerimeterPath(&again, PERIMETER_OUTER);
        EXPECT_EQ(wall.perimeterBuilds, builds);
    }
}

TEST(CityWallItem, ATowerRecordReplacesTheTowerAndItsBounds)
{
    Finished f;
    CWallTowerItem tower;
    PlainLook(tower);
    Place(tower, f.wall, TOWER_SHAPE_RECTANGLE, 20, PointF(200, 100));
    auto* held = static_cast<CWallTowerItem*>(f.wall.AddWallTower(&tower, CAppData(), nullptr));
    citywalltest::Slot slot;
    held->renderBitmap = &slot.bitmap;
    // Copied from the tower the wall holds, so the record differs from it in nothing but the size
    // and edge set below.
    CWallTowerProperties record(held->properties);
    record.m_size = 60;
    record.m_wallEdge.SetShow(true);
    record.m_wallEdge.SetSize(4);
    EXPECT_TRUE(held->SetProperties(&record));
    EXPECT_EQ(held->GetBounds(false).Width, 68.0f);  // placed again at the new size, grown by the edge
    EXPECT_FALSE(held->SetProperties(&record));      // the same record again changes nothing
    EXPECT_GE(f.wall.GetBounds(false).Height, 68.0f);
}
