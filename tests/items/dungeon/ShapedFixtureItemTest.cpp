// Structures, pools and zones: their tool settings records, the shared building protocol (point
// filtering, freehand pieces, closing rules, automatic fractal steps), the pool's water, depth
// rings and perimeter caches, the zone's margins and selection mark, the records each accepts and
// the properties lock on every road, and their stored form.
#include "VltPaths.h"
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "archive/files/XMLArchive.h"
#include "items/toolsettings/ShapedFixtureToolSettings.h"
#include "items/dungeon/PoolItem.h"
#include "items/dungeon/StructureItem.h"
#include "items/dungeon/ZoneItem.h"
#include "properties/map/CanvasProperties.h"
#include "properties/dungeon/CorridorProperties.h"
#include "properties/overland/LakeProperties.h"
#include "properties/overland/RegionProperties.h"
#include "properties/dungeon/RoomProperties.h"
#include "properties/annotation/ShapeProperties.h"
#include "properties/dungeon/StreamProperties.h"
#include "FileBytes.h"

using namespace Gdiplus;

namespace {

// A finished square outline, as Create leaves it, with the item's box computed.
template <class T> void MakeSquare(T& item, float x, float y, float side)
{
    // The corners run clockwise on screen from the top left, and the start is not repeated as a
    // fifth point.
    item.SetPolygon({PointF(x, y), PointF(x + side, y), PointF(x + side, y + side), PointF(x, y + side)});
}

// A kind other than structure or pool gives a zone, so a wrong kind does not fail here but in the
// checks that follow. The caller owns the item.
std::unique_ptr<CShapedFixtureItem> MakeKind(ItemType kind)
{
    switch (kind) {
    case ITEM_STRUCTURE: return std::make_unique<CStructureItem>();
    case ITEM_POOL: return std::make_unique<CPoolItem>();
    default: return std::make_unique<CZoneItem>();
    }
}

// Whether two records of the kind hold the same values.
bool SameRecord(ItemType kind, CItemProperties* a, CItemProperties* b)
{
    // The casts are unchecked: both records must belong to the kind passed in, and a kind not
    // named here is read as a zone's.
    switch (kind) {
    case ITEM_STRUCTURE: return *static_cast<CStructureProperties*>(a) == *static_cast<CStructureProperties*>(b);
    case ITEM_POOL: return *static_cast<CPoolProperties*>(a) == *static_cast<CPoolProperties*>(b);
    default: return *static_cast<CZoneProperties*>(a) == *static_cast<CZoneProperties*>(b);
    }
}

// The status of GetPixel is dropped, so the coordinates must lie inside the bitmap for the colour
// to mean anything.
Color PixelAt(Bitmap& bitmap, int x, int y)
{
    Color c;
    bitmap.GetPixel(x, y, &c);
    return c;
}

// The process id keeps test runs going on at the same time apart. Within one process the same name
// gives the same path, so a caller removes its file when done.
std::string TempFile(const std::string& name)
{
    return (std::filesystem::temp_directory_path() / ("vlt-shaped-" + std::to_string(::getpid()) + "-" + name))
        .string();
}

} // namespace

TEST(ShapedFixtureToolSettings, RecordsStartWithTheirToolsValues)
{
    const CStructureToolSettings structure;
    const CPoolToolSettings pool;
    // The casts give both pointers one type, which a braced list needs before a range loop can
    // walk it.
    for (const CToolSettings* s : {static_cast<const CToolSettings*>(&structure), static_cast<const CToolSettings*>(&pool)}) {
        EXPECT_EQ(s->PenType, PEN_SHAPE);
        EXPECT_EQ(s->ShapeKind, 0);
        EXPECT_EQ(s->PolygonSides, 5);
        EXPECT_EQ(s->DrawMode, 0);
        EXPECT_FALSE(s->KeepProportions);
        EXPECT_FALSE(s->FromCenter);
    }
    const CZoneToolSettings zone;
    EXPECT_EQ(zone.PenType, PEN_BEZIER);
    EXPECT_EQ(zone.ShapeKind, 3);
    EXPECT_TRUE(zone.Following);
    EXPECT_FALSE(zone.Merge);
    // The value is the float 0.1 widened to double, about 0.10000000149. An exact comparison with
    // the double literal 0.1 would fail.
    EXPECT_EQ(zone.FractalTension, double(0.1f));
    EXPECT_TRUE(zone.AutoAmplitude);
    EXPECT_FALSE(zone.AutoSegment);

    // Structures and pools start drawing with the Line pen; a zone keeps its record's pen.
    EXPECT_EQ(CStructureItem().GetToolSettings()->PenType, PEN_LINE);
    EXPECT_EQ(CPoolItem().GetToolSettings()->PenType, PEN_LINE);
    EXPECT_EQ(CZoneItem().GetToolSettings()->PenType, PEN_BEZIER);
    EXPECT_TRUE(CZoneItem().IsSegmentEditable());
    EXPECT_FALSE(CStructureItem().IsSegmentEditable());
    EXPECT_FALSE(CPoolItem().IsSegmentEditable());
}

TEST(ShapedFixtureBuilding, FirstPointSetsTheStartAndPointsWithinHalfAPixelAreIgnored)
{
    for (ItemType kind : {ITEM_STRUCTURE, ITEM_POOL, ITEM_ZONE}) {
        SCOPED_TRACE(kind);
        auto item = MakeKind(kind);
        // Only the pen is changed in a copy of the item's own settings. A zone would otherwise
        // start with its Bezier pen, and the point counts below hold for lines.
        CToolSettings line = *item->GetToolSettings();
        line.PenType = PEN_LINE;
        item->SetToolSettings(&line);
        item->AddPoint(PointF(10, 10));
        // The first point is held as the start and counted by GetNumberPoints, but the path stays
        // empty until there is a piece to add.
        EXPECT_EQ(item->GetItemPath()->GetPointCount(), 0);
        EXPECT_EQ(item->GetNumberPoints(), 1);
        // Each axis is off by 0.4, though the straight distance is about 0.57. That the point is
        // still ignored shows that the half pixel is measured per axis.
        item->AddPoint(PointF(10.4f, 10.4f));
        EXPECT_EQ(item->GetItemPath()->GetPointCount(), 0);
        // A step of 0.6 on X alone is enough, with Y unchanged. The line brings its start and its
        // end into the path, hence two points.
        item->AddPoint(PointF(10.6f, 10.0f));
        EXPECT_EQ(item->GetItemPath()->GetPointCount(), 2);
    }
}

TEST(ShapedFixtureBuilding, FreehandPiecesEndMidwayBetweenTheSecondAndFourthCollectedPoints)
{
    CStructureItem item;
    CToolSettings freehand = *item.GetToolSettings();
    freehand.PenType = PEN_FREEHAND;
    item.SetToolSettings(&freehand);
    // This is the start and does not count among the collected points: after it, (10,0) is the
    // first, (20,0) the second and (30,0) the third.
    item.AddPoint(PointF(0, 0));
    for (int i = 1; i <= 3; ++i)
        item.AddPoint(PointF(10.0f * i, 0));
    EXPECT_EQ(item.GetItemPath()->GetPointCount(), 0);
    item.AddPoint(PointF(40, 20));  // the fourth: one piece to the midpoint of (20,0) and (40,20)
    // A cubic piece holds its start and three more points. The next piece shares the end of the
    // first, so the count goes from 4 to 7. The assertion comes first because GetLastPoint needs a
    // path with points.
    ASSERT_EQ(item.GetItemPath()->GetPointCount(), 4);
    PointF last;
    item.GetItemPath()->GetLastPoint(&last);
    EXPECT_FLOAT_EQ(last.X, 30.0f);
    EXPECT_FLOAT_EQ(last.Y, 10.0f);
    item.AddPoint(PointF(50, 20));
    item.AddPoint(PointF(60, 20));
    EXPECT_EQ(item.GetItemPath()->GetPointCount(), 4);
    item.AddPoint(PointF(70, 40));  // three more make the next piece
    EXPECT_EQ(item.GetItemPath()->GetPointCount(), 7);
}

TEST(ShapedFixtureBuilding, LineCloseAddsNoClosingLineWithinHalfAPixelOfTheStart)
{
    for (ItemType kind : {ITEM_STRUCTURE, ITEM_POOL}) {
        SCOPED_TRACE(kind);
        // The outline ends either 0.3 by 0.2 pixels from the start, which counts as closed
        // already, or 10 pixels away, which needs a closing line.
        for (float end : {100.3f, 110.0f}) {
            // No settings are given, because structures and pools begin with the Line pen.
            auto item = MakeKind(kind);
            item->AddPoint(PointF(100, 100));
            item->AddPoint(PointF(200, 100));
            item->AddPoint(PointF(200, 200));
            item->AddPoint(PointF(end, 100.2f));
            const int before = item->GetItemPath()->GetPointCount();
            item->Create(nullptr, nullptr, false, 0.0);
            // The test on 101 tells the two ends apart: 100.3 leaves the count alone, while 110
            // adds one point, the end of the closing line.
            EXPECT_EQ(item->GetItemPath()->GetPointCount(), end < 101 ? before : before + 1);
            PathData data;
            item->GetItemPath()->GetPathData(&data);
            // The figure must be closed in both cases. The flag sits on the last point's type,
            // next to other bits, so it is masked out rather than compared.
            EXPECT_TRUE(data.Types[data.Count - 1] & PathPointTypeCloseSubpath);
        }
    }
}

TEST(ShapedFixtureBuilding, ZoneAutoSegmentCutsPiecesIntoHundredPixelSteps)
{
    CZoneItem zone;
    CToolSettings fractal = *zone.GetToolSettings();
    fractal.PenType = PEN_FRACTAL;
    fractal.AutoSegment = true;
    zone.SetToolSettings(&fractal);
    zone.AddPoint(PointF(0, 0));
    // 250 pixels are two and a half steps of a hundred, rounded up to three.
    zone.AddPoint(PointF(250, 0));
    EXPECT_EQ(zone.previewPoints.size(), 4u);  // the last point and three steps
    // The last step lands on the added point itself, not on the next full hundred at 300.
    EXPECT_FLOAT_EQ(zone.previewPoints.back().X, 250.0f);

    CZoneItem closing;
    closing.SetToolSettings(&fractal);
    closing.AddPoint(PointF(0, 0));
    closing.AddPoint(PointF(0, 350));
    // The steps of the drawn piece are dropped, so that what is counted next comes from Create
    // alone. The way back is 350 pixels, which rounds up to four steps.
    closing.previewPoints.clear();
    closing.Create(nullptr, nullptr, false, 0.0, false);
    ASSERT_EQ(closing.previewPoints.size(), 5u);  // the last point and four steps back to the start
    EXPECT_FLOAT_EQ(closing.previewPoints.back().Y, 0.0f);
}

TEST(ShapedFixtureBounds, StructureAndPoolWidenByThePenWidthAndOnePixel)
{
    CStructureItem structure;  // outline size 5
    MakeSquare(structure, 100, 100, 100);
    const RectF s = structure.GetBounds(false);
    // widened to 97.6 - 202.4 and grown by a pixel: the corner cut to 96, the far edge 203.4
    // rounded up to 204
    EXPECT_FLOAT_EQ(s.X, 96.0f);
    EXPECT_FLOAT_EQ(s.Width, 108.0f);

    CPoolItem pool;  // rim 10 with its outline: 11.5
    EXPECT_DOUBLE_EQ(pool.GetPenWidth(), 11.5);
    MakeSquare(pool, 100, 100, 100);
    const RectF p = pool.GetBounds(false);
    // Half of 11.5 is 5.75, and the extra pixel makes it 6.75: 100 - 6.75 = 93.25, cut to 93.
    EXPECT_FLOAT_EQ(p.X, 93.0f);
    // The far edge, 200 + 6.75 = 206.75, gives a width of 113.75 unless it is rounded up to 207,
    // which gives 114. The tolerance takes both.
    EXPECT_NEAR(p.Width, 113.5f, 0.5f);
}

TEST(ShapedFixtureBounds, RememberedBoxesFollowEveryEditOfStructuresAndPools)
{
    // The widened box is remembered for an unchanged outline and pen; after every edit (moves,
    // new outlines, pen sizes, turns, another path measured between) it must equal the box of a
    // fresh copy, which measures it anew.
    CStructureItem structure;
    CPoolItem pool;
    // A fixed seed gives the same run of edits each time, so a failing step can be met again.
    std::uint32_t seed = 777;
    const auto next = [&seed](float range) {
        // Unsigned arithmetic wraps at 32 bits by definition, which the generator relies on.
        seed = seed * 1664525u + 1013904223u;
        // The shift leaves 24 bits, which a float holds exactly. Divided by 2 to the 24th they
        // give a fraction from 0 up to but not including 1, then scaled to the range.
        return (static_cast<float>(seed >> 8) / 16777216.0f) * range;
    };
    GraphicsPath other;
    other.AddEllipse(10.0f, 10.0f, 30.0f, 20.0f);
    const auto check = [](CShapedFixtureItem& item, int step) {
        std::unique_ptr<CItem> fresh(item.Clone());
        for (bool unrotated : {false, true}) {
            // The boxes are compared exactly, without a tolerance: a remembered box has to be the
            // very one that measuring anew would give.
            const RectF a = item.GetBounds(unrotated), b = fresh->GetBounds(unrotated);
            EXPECT_TRUE(a.X == b.X && a.Y == b.Y && a.Width == b.Width && a.Height == b.Height)
                << "step " << step << (unrotated ? " unturned" : "");
            // Asking again without an edit in between must repeat the answer, whichever of the two
            // calls did the measuring.
            const RectF again = item.GetBounds(unrotated);
            EXPECT_TRUE(again.Equals(a)) << "step " << step;
        }
    };
    MakeSquare(structure, 100, 100, 50);
    MakeSquare(pool, 300, 100, 50);
    // Five kinds of edit take turns, so 120 steps give each of them 24 times to both items, on top
    // of whatever the earlier edits left behind.
    for (int step = 0; step < 120; ++step) {
        for (CShapedFixtureItem* item : {static_cast<CShapedFixtureItem*>(&structure),
                                         static_cast<CShapedFixtureItem*>(&pool)}) {
            switch (step % 5) {
            case 0: {
                Matrix move;
                // The range of 20 less 10 moves the item by up to 10 pixels either way on both
                // axes.
                move.Translate(next(20.0f) - 10.0f, next(20.0f) - 10.0f);
                item->Transform(&move, false);
                break;
            }
            case 1:
                // Four random corners may well give an outline that crosses itself.
                item->SetPolygon({PointF(next(400), next(400)), PointF(next(400), next(400)),
                                  PointF(next(400), next(400)), PointF(next(400), next(400))});
                break;
            case 2:  // the pen width, without telling the item
                // The two kinds take their width from different fields: a structure from its
                // outline, a pool from its rim. The cast gives whole sizes from 0 to 19, so a
                // width of zero can come up too.
                if (item == &structure)
                    structure.properties.m_outline.SetSize(static_cast<int>(next(20.0f)));
                else
                    pool.properties.m_walls.m_size = static_cast<int>(next(20.0f));
                break;
            case 3:
                // This case comes at steps 3, 8, 13, 18 and so on. Steps 3 and 18 divide by three
                // and turn the item, while 8 and 13 set it back to 0, so both ways are checked.
                item->rotationAngle = step % 3 == 0 ? next(360.0f) : 0.0;
                break;
            // Measuring an unrelated ellipse must not leave its box behind as the item's own.
            default:
                (void)item->GetBounds(&other, false);
                break;
            }
            check(*item, step);
        }
    }
}

TEST(ShapedFixtureBounds, ZoneGrowsByHalfTheSpreadOrTheOutlineSize)
{
    // The margin is the larger of half the spread, if the soft edge shows, and the whole outline
    // size, if the outline shows. With spread 20, an outline of 4 gives 10 and one of 30 gives 30.
    // With neither shown it is 0.
    struct Row {
        bool soft;
        int spread;
        bool outline;
        int size;
        float margin;
    } rows[] = {{true, 20, false, 4, 10}, {true, 20, true, 4, 10}, {true, 20, true, 30, 30},
                {false, 20, true, 7, 7},  {false, 20, false, 7, 0}};
    for (const Row& row : rows) {
        CZoneItem zone;
        zone.properties.m_softEdge.SetShow(row.soft);
        zone.properties.m_softEdge.SetSpread(row.spread);
        zone.properties.m_outline.SetShow(row.outline);
        zone.properties.m_outline.SetSize(row.size);
        MakeSquare(zone, 100, 100, 100);
        const RectF b = zone.GetBounds(false);
        EXPECT_FLOAT_EQ(b.X, 100 - row.margin) << row.spread << " " << row.size;
        // The margin counts on both sides, so 30 makes the width 160. Unlike structures and pools,
        // a zone gets no extra pixel.
        EXPECT_FLOAT_EQ(b.Width, 100 + 2 * row.margin) << row.spread << " " << row.size;
    }
}

TEST(PoolDrawing, WaterReachesTheRimsInnerEdgeOrTheOuterEdgeWithTheRimHidden)
{
    for (bool rim : {true, false}) {
        CPoolItem pool;
        pool.properties.m_walls.m_size = 20;
        // The rim's outline would add to its thickness, as it does in the pen width of 11.5 for a
        // rim of 10. Without it, the band is exactly 20 wide.
        pool.properties.m_walls.m_outline.SetShow(false);  // wall thickness 20
        pool.properties.m_walls.SetShow(rim);
        // The rim still counts as shown and so still limits the water, but it covers no pixel that
        // is read below.
        pool.properties.m_walls.m_fill.SetOpacity(0);      // an invisible rim leaves the water seen
        pool.properties.m_fill.SetColor(Color(0xFF0000FF));
        MakeSquare(pool, 100, 100, 200);
        Bitmap canvas(400, 400, PixelFormat32bppPARGB);
        Graphics g(&canvas);
        g.Clear(Color(0xFFFFFFFF));
        pool.Draw(&g, false, false, 1.0);
        // The band reaches 10 each side of the outline.
        EXPECT_EQ(PixelAt(canvas, 200, 95).GetValue(), rim ? 0xFFFFFFFFu : 0xFF0000FFu);
        EXPECT_EQ(PixelAt(canvas, 200, 105).GetValue(), rim ? 0xFFFFFFFFu : 0xFF0000FFu);
        // At 115 the point is past the inner edge and has water either way, while 85 lies outside
        // the band and stays white either way.
        EXPECT_EQ(PixelAt(canvas, 200, 115).GetValue(), 0xFF0000FFu);
        EXPECT_EQ(PixelAt(canvas, 200, 85).GetValue(), 0xFFFFFFFFu);
    }
}

TEST(PoolDrawing, DepthRingsShrinkByStackedFractionsOfTheSize)
{
    const std::vector<double> three = CPoolItem::DepthRingInsets(3, 1);
    ASSERT_EQ(three.size(), 3u);
    // The steps grow by 1.4: 0.4, then 0.56, then 0.784, which add up to 0.4, 0.96 and 1.744.
    // Division by 1.96, the square of 1.4, brings the last step back to 0.4 of the size. The
    // insets are about 0.204, 0.490 and 0.890.
    EXPECT_NEAR(three[0], 0.4 / 1.96, 1e-12);
    EXPECT_NEAR(three[1], 0.96 / 1.96, 1e-12);
    EXPECT_NEAR(three[2], 1.744 / 1.96, 1e-12);
    // No rings, or a negative number of them, give an empty list.
    EXPECT_TRUE(CPoolItem::DepthRingInsets(0, 20).empty());
    EXPECT_TRUE(CPoolItem::DepthRingInsets(-4, 20).empty());
    // A corrupt Level from a file draws at most twelve rings.
    EXPECT_EQ(CPoolItem::DepthRingInsets(5000, 20).size(), 12u);

    // One ring of Size 20 darkens the water from 8 inside the outline.
    CPoolItem pool;
    pool.properties.m_walls.SetShow(false);
    pool.properties.m_fill.SetColor(Color(0xFF0000FF));
    pool.properties.m_shoreEdge.SetShow(true);
    pool.properties.m_shoreEdge.SetLevel(1);
    // With one ring there is nothing to divide by, so the inset is 0.4 times 20, which is 8.
    pool.properties.m_shoreEdge.SetReach(20);
    MakeSquare(pool, 100, 100, 200);
    Bitmap canvas(400, 400, PixelFormat32bppPARGB);
    Graphics g(&canvas);
    g.Clear(Color(0xFFFFFFFF));
    pool.Draw(&g, false, false, 1.0);
    // This point is 4 inside the outline, short of the ring at 8. The next one is 12 inside and
    // past it.
    EXPECT_EQ(PixelAt(canvas, 200, 104).GetValue(), 0xFF0000FFu);
    const Color shaded = PixelAt(canvas, 200, 112);
    EXPECT_LT(shaded.GetBlue(), 255);
    // A single ring fills its whole inside with one tone, so the middle of the pool matches the
    // point just within the ring.
    EXPECT_EQ(PixelAt(canvas, 200, 200).GetValue(), shaded.GetValue());
}

TEST(PoolPerimeters, RimSizeRebuildsTheCachesRimColourAndMovesKeepThem)
{
    CPoolItem pool;
    MakeSquare(pool, 100, 100, 100);
    GraphicsPath inner;
    pool.GetPerimeterPath(&inner, PERIMETER_INNER);
    // The same perimeter is asked for twice, and the second request must be met from the cache.
    pool.GetPerimeterPath(&inner, PERIMETER_INNER);
    EXPECT_EQ(pool.perimeterBuilds, 1);

    CPoolProperties colour = pool.properties;
    colour.m_walls.m_fill.SetColor(Color(0xFF123456));
    EXPECT_TRUE(pool.SetProperties(&colour));
    // A null path is allowed: the pool brings its cache up to date and hands nothing out.
    pool.GetPerimeterPath(nullptr, PERIMETER_INNER);
    EXPECT_EQ(pool.perimeterBuilds, 1);

    // The last two elements are the shift, 30 across and 40 down. The build count stays at 1 while
    // the bounds move, so the cached path itself has to be moved along with the pool.
    Matrix move(1, 0, 0, 1, 30, 40);
    pool.Transform(&move, false);
    GraphicsPath moved;
    pool.GetPerimeterPath(&moved, PERIMETER_INNER);
    EXPECT_EQ(pool.perimeterBuilds, 1);
    RectF a, b;
    inner.GetBounds(&a);
    moved.GetBounds(&b);
    EXPECT_FLOAT_EQ(b.X, a.X + 30);
    EXPECT_FLOAT_EQ(b.Y, a.Y + 40);

    CPoolProperties size = pool.properties;
    size.m_walls.m_size = 30;
    EXPECT_TRUE(pool.SetProperties(&size));
    GraphicsPath rebuilt;
    pool.GetPerimeterPath(&rebuilt, PERIMETER_INNER);
    EXPECT_EQ(pool.perimeterBuilds, 2);
    RectF c;
    rebuilt.GetBounds(&c);
    EXPECT_GT(c.X, b.X);  // a wider rim leaves less water

    CPoolProperties outline = pool.properties;
    // Showing or hiding the rim's outline changes the wall's thickness, and with it the inner
    // edge, so this counts as a change of shape, unlike the colour above.
    outline.m_walls.m_outline.SetShow(!outline.m_walls.m_outline.GetShow());
    EXPECT_TRUE(pool.SetProperties(&outline));
    pool.GetPerimeterPath(nullptr, PERIMETER_INNER);
    EXPECT_EQ(pool.perimeterBuilds, 3);
}

TEST(ShapedFixtureProperties, OtherKindsGiveTheirAcceptedValues)
{
    CPoolItem pool;
    CStreamProperties stream;
    // A stream has no rim, so its outline stands in for one: the size goes to the pool's walls,
    // the colour and opacity to their fill.
    stream.m_outline.SetSize(6);
    stream.m_outline.SetColor(Color(0xFF112233));
    stream.m_outline.SetOpacity(40);
    EXPECT_TRUE(pool.SetProperties(&stream));
    EXPECT_EQ(pool.properties.m_walls.m_size, 6);
    EXPECT_EQ(pool.properties.m_walls.m_fill.GetColor().GetValue(), 0xFF112233u);
    EXPECT_EQ(pool.properties.m_walls.m_fill.GetOpacity(), 40);

    CStructureItem structure;
    MakeSquare(structure, 0, 0, 50);
    CCorridorProperties corridor;
    corridor.m_fill.SetColor(Color(0xFF445566));
    // The size is noted beforehand because a corridor gives a structure its fill but must leave
    // the outline size alone.
    const int outlineSize = structure.properties.m_outline.GetSize();
    EXPECT_TRUE(structure.SetProperties(&corridor));
    EXPECT_EQ(structure.properties.m_fill.GetColor().GetValue(), 0xFF445566u);
    EXPECT_EQ(structure.properties.m_outline.GetSize(), outlineSize);
    CShapeProperties shape;
    shape.m_outline.SetSize(12);
    EXPECT_TRUE(structure.SetProperties(&shape));
    EXPECT_DOUBLE_EQ(structure.GetPenWidth(), 12.0);
    // Half of the width of 12 is 6, and the extra pixel makes 7, counted from the square's left
    // side at 0.
    EXPECT_FLOAT_EQ(structure.GetBounds(false).X, -7.0f);
    // A refused record is one of a kind the item does not take. Lakes are taken by pools, but not
    // by structures.
    CLakeProperties lake;
    EXPECT_FALSE(structure.SetProperties(&lake));

    CZoneItem zone;
    CRegionProperties region;
    region.m_softEdge.SetSpread(77);
    EXPECT_TRUE(zone.SetProperties(&region));
    EXPECT_EQ(zone.properties.m_softEdge.GetSpread(), 77);
    CStreamProperties notForZones;
    EXPECT_FALSE(zone.SetProperties(&notForZones));
}

TEST(ShapedFixtureProperties, NameOnlyChangesAreTakenAndEqualRecordsRefused)
{
    CStructureItem structure;
    CStructureProperties same = structure.properties;
    // False also means that nothing would change, so it does not by itself tell that an item is
    // locked.
    EXPECT_FALSE(structure.SetProperties(&same));
    CStructureProperties named = structure.properties;
    named.m_name.SetName("Altar");
    EXPECT_TRUE(structure.SetProperties(&named));
    EXPECT_EQ(structure.properties.m_name.GetName(), "Altar");
}

TEST(ShapedFixtureProperties, ALockedItemRefusesEveryRoad)
{
    // The records of the items' own kinds need a changed name, since one equal to the defaults
    // would be refused even without the lock.
    CStructureProperties structureRecord;
    structureRecord.m_name.SetName("changed");
    CRoomProperties room;
    CShapeProperties shape;
    CPoolProperties poolRecord;
    poolRecord.m_name.SetName("changed");
    CLakeProperties lake;
    CStreamProperties stream;
    stream.m_outline.SetSize(3);
    CZoneProperties zoneRecord;
    zoneRecord.m_name.SetName("changed");
    CCanvasProperties canvas;
    CRegionProperties region;

    struct Row {
        ItemType kind;
        CItemProperties* record;
    } rows[] = {{ITEM_STRUCTURE, &structureRecord}, {ITEM_STRUCTURE, &room}, {ITEM_STRUCTURE, &shape},
                {ITEM_POOL, &poolRecord},           {ITEM_POOL, &lake},      {ITEM_POOL, &stream},
                {ITEM_ZONE, &zoneRecord},           {ITEM_ZONE, &canvas},    {ITEM_ZONE, &region}};
    for (const Row& row : rows) {
        // The unlocked twin shows that the record is one this kind takes and that it changes
        // something. Only then does the refusal below prove the lock.
        auto unlocked = MakeKind(row.kind);
        EXPECT_TRUE(unlocked->SetProperties(row.record)) << row.kind;
        auto item = MakeKind(row.kind);
        item->propertiesLocked = true;
        // GetProperties gives the live record, so a copy is needed to compare with afterwards.
        std::unique_ptr<CItemProperties> before(item->GetProperties()->Clone());
        EXPECT_FALSE(item->SetProperties(row.record)) << row.kind << " " << row.record->GetItemType();
        // Returning false is not enough: a locked item must not have taken over part of the record
        // either.
        EXPECT_TRUE(SameRecord(row.kind, item->GetProperties(), before.get())) << row.kind;
    }
}

TEST(ZoneDrawing, ItsMarkShowsUnderTheTransformToolOnlyWithTheOutlineHidden)
{
    struct Row {
        // The mark needs a hidden outline and, besides that, either the transform tool or the
        // control points kind. The third row has neither of the two, and the last row shows the
        // outline.
        ToolSubType tool;
        PointEditPointType kind;
        bool outline;
        bool marked;
    } rows[] = {{TOOL_TRANSFORM, POINT_EDIT_ALL_POINTS, false, true},
                {TOOL_POINTS_EDIT, POINT_EDIT_CONTROL_POINTS, false, true},
                {TOOL_POINTS_EDIT, POINT_EDIT_ALL_POINTS, false, false},
                {TOOL_TRANSFORM, POINT_EDIT_ALL_POINTS, true, false}};
    for (const Row& row : rows) {
        CZoneItem zone;
        zone.properties.m_outline.SetShow(row.outline);
        MakeSquare(zone, 100, 100, 200);
        zone.selected = true;
        // The tool is read from the application data when the box is drawn, so it has to be set
        // before that call.
        zone.WriteAppData().m_nToolSubType = row.tool;
        Bitmap canvas(400, 400, PixelFormat32bppPARGB);
        Graphics g(&canvas);
        g.Clear(Color(0xFFFFFFFF));
        zone.DrawSelectionBox(&g, row.kind, 1.0);
        const Color c = PixelAt(canvas, 100, 250);  // on the left edge, away from the handles
        // The ground is white, with red at 255, so a lower red means that the mark was painted
        // over this pixel.
        EXPECT_EQ(c.GetRed() < 255, row.marked) << row.tool << " " << row.kind << " " << row.outline;
    }
}

TEST(ShapedFixtureStorage, EachKindRoundTripsThroughItsFixture)
{
    for (ItemType kind : {ITEM_STRUCTURE, ITEM_POOL, ITEM_ZONE}) {
        SCOPED_TRACE(kind);
        const std::string name = kind == ITEM_STRUCTURE ? "structure.vltx" : kind == ITEM_POOL ? "pool.vltx" : "zone.vltx";
        const std::string fixture = std::string(VLT_TEST_DATA_DIR) + "/dungeon/" + name;
        auto made = MakeKind(kind);
        made->SetPolygon({PointF(10, 20), PointF(110, 20), PointF(60, 120)});
        made->SetName("Fixture");
        const std::string stored = TempFile(name);
        {
            // The archive lives in its own block and is closed there, so the file is complete
            // before its bytes are read.
            CXMLArchive ar(wxString(stored), VLT_FILE_XML, true);
            made->Serialize(ar, 0, 27, false);
            ASSERT_TRUE(ar.Close());
        }
        // With this variable set, the fixture is overwritten by the new file, and the comparison
        // after it then sets a file against its own copy and cannot fail. Run again without it for
        // a real check.
        if (std::getenv("VLT_WRITE_FIXTURES") != nullptr)
            std::filesystem::copy_file(stored, fixture, std::filesystem::copy_options::overwrite_existing);
        // The comparison is byte for byte, so a change in the order or the form of what is written
        // shows up even if it would still load.
        EXPECT_EQ(ReadBytes(stored), ReadBytes(fixture));

        auto loaded = MakeKind(kind);
        {
            // Loading uses the fixture and not the file just written, so files stored earlier must
            // stay readable.
            CXMLArchive ar(wxString(fixture), GetVLTFileType(wxString(fixture)), false);
            loaded->Serialize(ar, 0, 27, false);
            ASSERT_TRUE(ar.IsOk());
        }
        EXPECT_EQ(loaded->GetItemPath()->GetPointCount(), made->GetItemPath()->GetPointCount());
        EXPECT_EQ(loaded->GetProperties()->m_name.GetName(), "Fixture");
        EXPECT_EQ(loaded->GetBounds(false).X, made->GetBounds(false).X);
        std::filesystem::remove(stored);
    }
}

TEST(ShapedFixtureStorage, PoolCachesTravelOnlyInUndoSnapshots)
{
    CPoolItem pool;
    MakeSquare(pool, 0, 0, 100);
    // The three caches are filled before storing, so that the snapshot has perimeters to carry.
    for (PerimeterPath kind : {PERIMETER_INNER, PERIMETER_OUTER, PERIMETER_BOTH})
        pool.GetPerimeterPath(nullptr, kind);
    for (bool undo : {true, false}) {
        std::vector<std::uint8_t> snapshot;
        {
            CXMLArchive ar(snapshot, true);
            pool.Serialize(ar, 0, 27, undo);
            ar.Close();
        }
        CPoolItem loaded;
        {
            CXMLArchive ar(snapshot, false);
            // An undo snapshot has its id looked at before the item reads itself. The plain form
            // is read without that step.
            if (undo) {
                int id = -1;
                ar.PeakID(id);
            }
            loaded.Serialize(ar, 0, 27, undo);
            ASSERT_TRUE(ar.IsOk());
        }
        for (PerimeterPath kind : {PERIMETER_INNER, PERIMETER_OUTER, PERIMETER_BOTH})
            loaded.GetPerimeterPath(nullptr, kind);
        // Asking for the three kinds costs three builds when the caches were not stored, and none
        // when they came with the snapshot.
        EXPECT_EQ(loaded.perimeterBuilds, undo ? 0 : 3) << undo;
        GraphicsPath a, b;
        pool.GetPerimeterPath(&a, PERIMETER_BOTH);
        loaded.GetPerimeterPath(&b, PERIMETER_BOTH);
        EXPECT_EQ(a.GetPointCount(), b.GetPointCount());
    }
}

namespace {

std::vector<std::uint8_t> PoolUndoForm(CPoolItem& pool)
{
    std::vector<std::uint8_t> bytes;
    CXMLArchive ar(bytes, true);
    pool.Serialize(ar, 0, 27, true);
    ar.Close();
    // The buffer can be longer than what was stored. Cutting it to the stored size, after closing,
    // lets two forms be compared as whole vectors.
    bytes.resize(ar.GetStoredSize());
    return bytes;
}

// The points and types of a perimeter kind of the pool.
std::pair<std::vector<PointF>, std::vector<BYTE>> PerimeterOf(CPoolItem& pool, PerimeterPath kind)
{
    GraphicsPath path;
    pool.GetPerimeterPath(&path, kind);
    const INT n = path.GetPointCount();
    // The count is held at zero or more, since a negative one would turn into a huge size. An
    // empty path then gives two empty lists.
    std::vector<PointF> points(static_cast<size_t>(std::max(n, 0)));
    std::vector<BYTE> types(points.size());
    if (n > 0) {
        path.GetPathPoints(points.data(), n);
        path.GetPathTypes(types.data(), n);
    }
    return {points, types};
}

// Points are compared one by one and exactly, X with X and Y with Y, as a perimeter read back must
// not differ even by rounding.
bool SamePoints(const std::vector<PointF>& a, const std::vector<PointF>& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].X != b[i].X || a[i].Y != b[i].Y)
            return false;
    return true;
}

} // namespace

// A pool's undo form holds the perimeters of the shape it has as it is stored: building one
// later (a click, a drawing) leaves the bytes as they were, and perimeters built before its rim
// changed are not read back as those of the new rim.
TEST(ShapedFixtureStorage, PoolUndoFormsHoldThePerimetersOfThePresentShape)
{
    CPoolItem pool;
    MakeSquare(pool, 0, 0, 100);
    // This form is taken before any perimeter was asked for, so it shows what storing does on its
    // own.
    const std::vector<std::uint8_t> first = PoolUndoForm(pool);
    pool.GetPerimeterPath(nullptr, PERIMETER_OUTER);
    EXPECT_TRUE(PoolUndoForm(pool) == first) << "an outer perimeter built after the store";

    // All three perimeters are built for the old rim, so that out-of-date ones exist when the rim
    // changes.
    for (PerimeterPath kind : {PERIMETER_INNER, PERIMETER_OUTER, PERIMETER_BOTH})
        pool.GetPerimeterPath(nullptr, kind);
    CPoolProperties wider = pool.properties;
    wider.m_walls.m_size = pool.properties.m_walls.m_size + 14;
    ASSERT_TRUE(pool.SetProperties(&wider));
    std::vector<std::uint8_t> form = PoolUndoForm(pool);
    CPoolItem back;
    {
        CXMLArchive ar(form, false);
        int id = -1;
        ar.PeakID(id);
        back.Serialize(ar, 0, 27, true);
        ASSERT_TRUE(ar.IsOk());
    }
    CPoolItem fresh;
    // The record is put in directly, before the pool has an outline or a perimeter, so what it
    // builds can only belong to the wider rim.
    fresh.properties = wider;
    MakeSquare(fresh, 0, 0, 100);
    for (PerimeterPath kind : {PERIMETER_INNER, PERIMETER_OUTER, PERIMETER_BOTH}) {
        SCOPED_TRACE(int(kind));
        const auto read = PerimeterOf(back, kind);
        const auto built = PerimeterOf(fresh, kind);
        // Without this, two empty perimeters would pass as equal.
        ASSERT_FALSE(built.first.empty());
        EXPECT_TRUE(SamePoints(read.first, built.first));
        EXPECT_EQ(read.second, built.second);
    }
    EXPECT_TRUE(PoolUndoForm(back) == form) << "stored again after the read";
}
