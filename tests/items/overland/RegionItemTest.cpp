// The region: records of its own and other kinds, bounds, and its drawing.
#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>
#include <gtest/gtest.h>

#include "geometry/LayerPieces.h"
#include "geometry/Utilities.h"

#include "items/ItemTestSupport.h"
#include "items/overland/ClosedAreaTestSupport.h"
#include "properties/map/CanvasProperties.h"
#include "properties/dungeon/ZoneProperties.h"

using namespace Gdiplus;
using areatest::Alpha;
using areatest::Canvas;
using areatest::Near;
using areatest::PixelOf;
using areatest::Slot;

namespace {

// A red region covering (20, 20) to (220, 220), its outline coloured green but left hidden, with a
// slot for its bitmap. The slot is declared before the region because members are destroyed in
// reverse order: the region, which holds the address of the slot's pointer, goes first.
struct Square {
    Square()
    {
        areatest::PlainRegion(region.properties, 0xFFFF0000);
        region.properties.m_outline.SetColor(Color(0xFF00FF00));
        region.SetRect(RectF(20, 20, 200, 200));
        region.AssignRenderBitmap(&slot.bitmap);
    }
    Slot slot;
    CRegionItem region;
};

} // namespace

// The slot tells what a record caused. Neither SetRect nor handing over the slot draws anything,
// so the bitmap stays null until an accepted change of look renders one. An identical record
// returns false, a new name alone returns true without a picture, and a new fill colour returns
// true with one.
TEST(RegionProperties, OwnRecordsNameOnlyIdenticalAndLocked)
{
    Square s;
    CRegionProperties same = s.region.properties;
    EXPECT_FALSE(s.region.SetProperties(&same));

    CRegionProperties named = same;
    named.m_name.SetName("Forest");
    EXPECT_TRUE(s.region.SetProperties(&named));
    EXPECT_EQ(s.slot.bitmap, nullptr);  // taken without a re-render
    EXPECT_EQ(s.region.properties.m_name.GetName(), "Forest");

    CRegionProperties blue = s.region.properties;
    blue.m_fill.SetColor(Color(0xFF0000FF));
    // The same blue record is offered twice, locked and then unlocked, so the lock alone accounts
    // for the refusal.
    s.region.propertiesLocked = true;
    EXPECT_FALSE(s.region.SetProperties(&blue));
    s.region.propertiesLocked = false;
    EXPECT_TRUE(s.region.SetProperties(&blue));
    ASSERT_NE(s.slot.bitmap, nullptr);
    EXPECT_TRUE(Near(PixelOf(s.slot.bitmap, 100, 100), 0xFF0000FF));
}

// Each record goes to the same region in turn, so later checks build on what earlier records left:
// the blue fill gives way to 0x123456, and the soft edge taken from the zone is the one that must
// survive the lock.
TEST(RegionProperties, OtherKindsPassTheirSubRecordsByTheTable)
{
    Square s;
    // A canvas record: fill and texture, never the outline.
    CCanvasProperties canvas;
    canvas.m_fill.SetColor(Color(0xFF0000FF));
    canvas.m_texture.SetShow(true);
    EXPECT_TRUE(s.region.SetProperties(&canvas));
    EXPECT_EQ(s.region.properties.m_fill.GetColor().GetValue(), 0xFF0000FFu);
    EXPECT_TRUE(s.region.properties.m_texture.GetShow());
    EXPECT_EQ(s.region.properties.m_outline.GetColor().GetValue(), 0xFF00FF00u);
    EXPECT_FALSE(s.region.properties.m_outline.GetShow());

    // Only values whose edit bit is set pass.
    CCanvasProperties colourOnly;
    // The flags are assigned again after SetColor, so the record goes in with the colour bit alone
    // whatever the setter does to them.
    colourOnly.m_fill.m_flags = CPropertySolidFill::FLAG_COLOR;
    colourOnly.m_fill.SetColor(Color(0xFF123456));
    colourOnly.m_fill.m_flags = CPropertySolidFill::FLAG_COLOR;
    // This opacity is written straight into the region. The record's fill has an opacity of its
    // own but no edit bit for it, so 40 has to survive while the colour changes.
    s.region.properties.m_fill.SetOpacity(40);
    EXPECT_TRUE(s.region.SetProperties(&colourOnly));
    EXPECT_EQ(s.region.properties.m_fill.GetColor().GetValue(), 0xFF123456u);
    EXPECT_EQ(s.region.properties.m_fill.GetOpacity(), 40);

    // A zone record also carries the soft edge...
    CZoneProperties zone;
    zone.m_softEdge.SetShow(true);
    zone.m_softEdge.SetSpread(33);
    EXPECT_TRUE(s.region.SetProperties(&zone));
    EXPECT_TRUE(s.region.properties.m_softEdge.GetShow());
    EXPECT_EQ(s.region.properties.m_softEdge.GetSpread(), 33);

    // ...but a properties-locked region refuses every record.
    s.region.propertiesLocked = true;
    // The refused record differs from the region (50 against 33), so a false result cannot merely
    // mean that there was nothing to change.
    zone.m_softEdge.SetSpread(50);
    EXPECT_FALSE(s.region.SetProperties(&zone));
    EXPECT_FALSE(s.region.SetProperties(&canvas));
    EXPECT_EQ(s.region.properties.m_softEdge.GetSpread(), 33);
    s.region.propertiesLocked = false;

    // Kinds outside the table change nothing.
    CBoundaryProperties boundary;
    CContourRegionProperties contour;
    EXPECT_FALSE(s.region.SetProperties(&boundary));
    EXPECT_FALSE(s.region.SetProperties(&contour));
}

// The margin is the larger of half the outline size and a quarter of the spread when both show,
// but the full outline size when the spread is no larger than it or the soft edge is off. Without
// an outline it is a quarter of the spread, or nothing. For size 3 and spread 10 that is max(1.5,
// 2.5) = 2.5.
TEST(RegionBounds, MarginsOfOutlineAndSoftEdge)
{
    struct Case {
        bool outline;
        int size;
        bool soft;
        int spread;
        float margin;
    };
    const Case cases[] = {
        {true, 3, true, 10, 2.5f},   // a quarter of the spread
        {true, 10, true, 15, 5.0f},  // the stroke's half width: more than a quarter of the spread
        {true, 10, true, 8, 10.0f},  // the spread within the outline size
        {true, 4, false, 40, 4.0f},
        {false, 4, true, 40, 10.0f},
        {false, 4, false, 40, 0.0f},
    };
    for (const Case& c : cases) {
        CRegionItem region;
        region.properties.m_outline.SetShow(c.outline);
        region.properties.m_outline.SetSize(c.size);
        region.properties.m_softEdge.SetShow(c.soft);
        region.properties.m_softEdge.SetSpread(c.spread);
        region.SetRect(RectF(100, 100, 50, 50));
        const RectF b = region.GetBounds(false);
        // The left edge is truncated and the width rounded up: a margin of 2.5 gives X =
        // trunc(97.5) = 97 and a width of ceil(55) = 55.
        EXPECT_EQ(b.X, std::trunc(100 - c.margin)) << c.size << " " << c.spread;
        EXPECT_EQ(b.Width, std::ceil(50 + 2 * c.margin)) << c.size << " " << c.spread;
        // The pen width is the stored outline size even in the two cases where the outline is
        // hidden.
        EXPECT_EQ(region.GetPenWidth(), c.size);
    }
}

// A made-up box stands in the cache, so it can be seen whether a change drops it. A fill colour
// cannot move the bounds and must leave X at 1; showing the soft edge can, and must set X to -1,
// the mark of a box to be worked out anew.
TEST(RegionBounds, ChangesOfOutlineOrSoftEdgeReachRefreshTheBox)
{
    Square s;
    s.region.cachedBounds = RectF(1, 2, 3, 4);
    CRegionProperties colour = s.region.properties;
    colour.m_fill.SetColor(Color(0xFF00FFFF));
    EXPECT_TRUE(s.region.SetProperties(&colour));
    EXPECT_EQ(s.region.cachedBounds.X, 1.0f);
    CRegionProperties wider = s.region.properties;
    wider.m_softEdge.SetShow(true);
    EXPECT_TRUE(s.region.SetProperties(&wider));
    EXPECT_EQ(s.region.cachedBounds.X, -1.0f);
}

// A square's centroid is the middle of its bounds, so the bounds are enough to check the move from
// (120, 120) to (500, 400).
TEST(RegionPosition, TheCentroidLandsOnThePoint)
{
    Square s;
    s.region.SetPosition(PointF(500, 400), false);
    const RectF b = itemtest::Bounds(s.region.GetItemPath());
    EXPECT_NEAR(b.X + b.Width / 2, 500, 0.01);
    EXPECT_NEAR(b.Y + b.Height / 2, 400, 0.01);
}

// The outline is hidden, so the alpha at (70, 70) comes from the fill alone: half of 255 is 127.5,
// hence 127 give or take 1. While the region is being drawn, dragged, or selected under the points
// edit tool, nothing at all may be painted there.
TEST(RegionDrawing, FillOpacityAndTheStatesWithoutFill)
{
    struct Case {
        const char* name;
        bool drawing, dragging, pointsEditSelected;
        int alpha;
    };
    const Case cases[] = {
        {"opacity 50", false, false, false, 127},
        {"being drawn", true, false, false, 0},
        {"live drag", false, true, false, 0},
        {"points edit", false, false, true, 0},
    };
    for (const Case& c : cases) {
        CRegionItem region;
        areatest::PlainRegion(region.properties, 0xFFFF0000);
        region.properties.m_fill.SetOpacity(50);
        region.SetRect(RectF(20, 20, 100, 100));
        region.WriteAppData().m_bDragging = c.dragging;
        if (c.pointsEditSelected) {
            region.WriteAppData().m_nToolSubType = TOOL_POINTS_EDIT;
            region.selected = true;
        }
        Canvas canvas(200, 200);
        region.Draw(&canvas.graphics, c.drawing, false, 1.0);
        EXPECT_NEAR(Alpha(canvas.At(70, 70)), c.alpha, 1) << c.name;
    }
}

// The samples lie on the middle row, 100, 20 and 2 px inside the left side at x = 20, far from the
// other sides, so only that side's fade of spread 40 acts on the last two.
TEST(RegionDrawing, SoftEdgeFadesTowardTheOutline)
{
    Square s;
    s.region.properties.m_softEdge.SetShow(true);
    s.region.properties.m_softEdge.SetSpread(40);
    Canvas canvas(300, 300);
    s.region.Draw(&canvas.graphics, false, false, 1.0);
    const int centre = Alpha(canvas.At(120, 120)), inner = Alpha(canvas.At(40, 120)), edge = Alpha(canvas.At(22, 120));
    EXPECT_GT(centre, 250);
    EXPECT_LT(inner, centre);
    EXPECT_LT(edge, inner);
    EXPECT_EQ(Alpha(canvas.At(10, 120)), 0);
    // Zoomed, the fade is drawn at the zoomed place.
    Canvas zoomed(600, 600);
    s.region.Draw(&zoomed.graphics, false, false, 2.0);
    EXPECT_GT(Alpha(zoomed.At(240, 240)), 250);
    // At scale 2 the left side falls on x = 40, so columns 46 and 80 show the places 3 and 20 px
    // inside the region.
    EXPECT_LT(Alpha(zoomed.At(46, 240)), Alpha(zoomed.At(80, 240)));
}

TEST(RegionDrawing, TheCachedBitmapKeepsTheWholeOutline)
{
    // Size 10 and spread 15: the outline reaches 5 beyond the area, more than a quarter spread.
    Square s;
    s.region.properties.m_outline.SetShow(true);
    s.region.properties.m_outline.SetSize(10);
    s.region.properties.m_softEdge.SetShow(true);
    s.region.properties.m_softEdge.SetSpread(15);
    s.region.PreRenderItem(false, wxString(), RectF());
    ASSERT_NE(s.slot.bitmap, nullptr);
    // The area's 200 px plus 5 on each side. A margin of a quarter of the spread, 3.75, would give
    // ceil(207.5) = 208 and cut the stroke.
    EXPECT_EQ(s.slot.bitmap->GetWidth(), 210u);
    EXPECT_EQ(s.region.GetBounds(false).X, 15.0f);  // the stroke's outer edge
    // The outermost columns hold the stroke's anti-aliased edge, the next ones its full colour.
    EXPECT_GE(Alpha(PixelOf(s.slot.bitmap, 0, 105)), 120);
    EXPECT_TRUE(Near(PixelOf(s.slot.bitmap, 1, 105), 0xFF00FF00, 8));
    EXPECT_TRUE(Near(PixelOf(s.slot.bitmap, 208, 105), 0xFF00FF00, 8));
    EXPECT_GE(Alpha(PixelOf(s.slot.bitmap, 209, 105)), 120);
}

TEST(RegionDrawing, SelectedUnderTheTransformToolAHiddenOutlineShowsFaintly)
{
    struct Case {
        ToolSubType tool;
        bool outlineShown;
        bool faint;
    };
    for (const Case& c : {Case{TOOL_TRANSFORM, false, true}, Case{TOOL_TRANSFORM, true, false},
                          Case{TOOL_SELECT, false, false}}) {
        CRegionItem region;
        areatest::PlainRegion(region.properties, 0xFFFF0000);
        region.properties.m_outline.SetShow(c.outlineShown);
        region.properties.m_outline.SetColor(Color(0xFF0000FF));
        region.SetPolygon(areatest::Circle(100, 100, 80, 8));
        region.selected = true;
        region.WriteAppData().m_nToolSubType = c.tool;
        Canvas canvas(200, 200);
        region.DrawSelectionBox(&canvas.graphics, POINT_EDIT_ALL_POINTS, 1.0);
        // Half way along a side of the octagon, away from the box and the point marks.
        const ARGB pixel = canvas.At(168, 128);
        EXPECT_EQ(Alpha(pixel) > 0 && Alpha(pixel) <= 0x64 && (pixel & 0x00FFFFFF) == 0, c.faint) << c.tool;
    }
}

// Both paths must still exist, with no points in them, and a starting point of -1 stands for none.
// The region also lets go of the bitmap slot, so a new drawing needs a slot assigned again.
TEST(RegionDrawing, ResetEmptiesTheItemForANewDrawing)
{
    Square s;
    s.region.Reset();
    EXPECT_EQ(s.region.GetItemPath()->GetPointCount(), 0);
    EXPECT_EQ(s.region.GetItemClickPath()->GetPointCount(), 0);
    EXPECT_EQ(s.region.GetStartingPoint().X, -1.0f);
    EXPECT_EQ(s.region.GetRenderBitmapSlot(), nullptr);
}

TEST(RegionDrawing, ASoftEdgeLayerTooLargeForABitmapIsDrawnWhereTheTargetShowsIt)
{
    // The layer is made only over the part of the target it covers, however long the region.
    for (float width : {40000.0f, 1.0e12f}) {
        CRegionItem region;
        areatest::PlainRegion(region.properties, 0xFFFF0000);
        region.properties.m_softEdge.SetShow(true);
        region.properties.m_outline.SetShow(true);
        region.properties.m_outline.SetSize(4);
        region.properties.m_outline.SetColor(Color(0xFF0000FF));
        region.SetRect(RectF(20, 20, width, 100));
        Canvas canvas(200, 200);
        region.Draw(&canvas.graphics, false, false, 1.0);
        EXPECT_TRUE(Near(canvas.At(100, 70), 0xFFFF0000, 8)) << width;
        EXPECT_EQ(Alpha(canvas.At(100, 170)), 0) << width;
        // Row 20 is the region's top side, where a stroke 4 wide covers y from 18 to 22. Only the
        // 40,000 px region is held to this.
        if (width < 1.0e6f) {
            EXPECT_TRUE(Near(canvas.At(100, 20), 0xFF0000FF, 8));
        }
    }
}

TEST(RegionDrawing, ASoftEdgeLayerDrawnInPiecesHasNoSeams)
{
    // A soft-edged region wider than one piece of its layer (4,096 px), drawn twice with the view
    // moved by 1,500 px, so that the pieces meet at other places of the region: the pictures agree
    // where both views see it, and the fade runs across the seams.
    CRegionItem region;
    areatest::PlainRegion(region.properties, 0xFF2060C0);
    region.properties.m_softEdge.Set(true, 60);
    region.SetPolygon({PointF(20, 40), PointF(3000, 10), PointF(6900, 90), PointF(5000, 250), PointF(40, 200)});
    Canvas first(6000, 260), second(6000, 260);
    region.Draw(&first.graphics, false, false, 1.0);
    // A region point at x lands at x - 1500 on this canvas, which is why the comparison reads the
    // second picture 1,500 columns further left.
    second.graphics.TranslateTransform(-1500.0f, 0.0f);
    region.Draw(&second.graphics, false, false, 1.0);
    int worst = 0, faded = 0;
    for (int y = 0; y < 260; y += 3)
        for (int x = 1500; x < 6000; x += 3) {
            const ARGB a = first.At(x, y), b = second.At(x - 1500, y);
            for (int shift = 0; shift < 32; shift += 8)
                worst = std::max(worst, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
            const int alpha = int(a >> 24);
            faded += alpha > 10 && alpha < 245;
        }
    // Two levels of rounding per channel are allowed. The count of half-transparent samples below
    // keeps two blank or solid pictures from passing as equal.
    EXPECT_LE(worst, 2);
    EXPECT_GT(faded, 100) << "the fade shows in the compared part";
}

namespace {

// The bytes of a bitmap, with its size in front.
std::vector<std::uint32_t> BitmapWords(Bitmap* bitmap)
{
    if (bitmap == nullptr)
        return {};
    const INT w = INT(bitmap->GetWidth()), h = INT(bitmap->GetHeight());
    std::vector<std::uint32_t> out{std::uint32_t(w), std::uint32_t(h)};
    const Rect all(0, 0, w, h);
    BitmapData data;
    if (bitmap->LockBits(&all, ImageLockModeRead, PixelFormat32bppPARGB, &data) != Ok)
        return out;
    for (INT y = 0; y < h; ++y) {
        // Rows are found by the stride in bytes, since a locked row may be longer than its pixels;
        // only the w pixels are copied, so padding never enters a comparison.
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(data.Scan0) +
                                                                 std::ptrdiff_t(y) * data.Stride);
        out.insert(out.end(), row, row + w);
    }
    bitmap->UnlockBits(&data);
    return out;
}

// The shortcuts switch is shared by the whole program, and the test's last pass leaves it off.
// Restoring it in a destructor also covers an early exit, so later tests run with it on.
struct ShortcutsOn {
    ~ShortcutsOn() { CUtilities::SetShortcuts(true); }
};

} // namespace

// Regions pre-rendered with the shortcuts (the blur only where the mask has alpha) give the bytes
// of the plain render: seeded five-cornered regions, tiny to wider than the blur's bands, soft
// edges off and of narrow to wide spreads, near the origin and near +-1e7.
TEST(RegionItem, SoftEdgedPicturesWithShortcutsAreThePlainOnes)
{
    const ShortcutsOn restore;
    std::mt19937 random(23);
    // Steps of a ten-thousandth of the range, with hi itself never reached: a remainder of 5000
    // between 10 and 160 gives 85. The fixed seed repeats the same number sequence on every run.
    const auto uniform = [&](float lo, float hi) {
        return lo + (hi - lo) * float(random() % 10000) / 10000.0f;
    };
    int drawn = 0;
    for (int i = 0; i < 40; ++i) {
        // Of every ten regions the first is tiny and the last wide. The choices below repeat with
        // other periods (3, 4, 6, 7), so sizes, places, spreads and outlines meet in changing
        // combinations.
        const float w = i % 10 == 0 ? uniform(1, 4) : i % 10 == 9 ? uniform(400, 700) : uniform(10, 160);
        const float h = i % 10 == 0 ? uniform(1, 4) : i % 10 == 9 ? uniform(200, 400) : uniform(10, 160);
        // Regions 3, 11, 19 and so on lie near x = 1e7 and y = -1e7, regions 7, 15, 23 and so on
        // the other way round. Floats of that size are 1 apart, so the corners there fall on whole
        // pixels.
        const float far = i % 4 == 3 ? (i % 8 == 3 ? 1.0e7f : -1.0e7f) : 0.0f;
        const RectF r(far + uniform(0, 500), -far + uniform(0, 500), w, h);
        const std::vector<PointF> corners{{r.X, r.Y},
                                          {r.X + r.Width * 0.6f, r.Y - r.Height * 0.1f},
                                          {r.X + r.Width, r.Y + r.Height * 0.4f},
                                          {r.X + r.Width * 0.8f, r.Y + r.Height},
                                          {r.X + r.Width * 0.1f, r.Y + r.Height * 0.9f}};
        const int spreads[] = {0, 3, 12, 40, 60, 130};
        std::vector<std::uint32_t> pictures[2];
        for (int pass = 0; pass < 2; ++pass) {
            CUtilities::SetShortcuts(pass == 0);
            // A new region for each pass, so that nothing the first one holds can serve the
            // second.
            CRegionItem region;
            region.properties.m_softEdge.Set(i % 7 != 6, spreads[i % 6]);
            region.properties.m_outline.SetShow(i % 3 == 0);
            Bitmap* slot = nullptr;
            region.SetPolygon(corners);
            region.AssignRenderBitmap(&slot);
            region.PreRenderItem(false, wxString(), RectF());
            pictures[pass] = BitmapWords(slot);
            delete slot;
        }
        EXPECT_TRUE(pictures[0] == pictures[1]) << "region " << i << " " << w << " x " << h << " at " << r.X;
        // Two empty results would also compare equal, so pictures that hold pixels are counted,
        // and more than 30 of the 40 must.
        drawn += pictures[0].size() > 2 ? 1 : 0;
    }
    EXPECT_GT(drawn, 30);
}

// A region drawn again keeps no stale soft edge: each drawing in turn (again at one scale, at
// another, moved on the target, into its own bitmap, its outline reshaped in place with its
// bounds' corner kept, that outline back, its layer moved by a wider outline) has the bytes of a
// drawing that makes its mask afresh.
TEST(RegionDrawing, SoftEdgesDrawnAgainAreTheOnesMadeAfresh)
{
    // The last pass of each step leaves keeping off, so it is turned on again on leaving the test,
    // also when an assertion ends it early.
    struct KeepOn {
        ~KeepOn() { SoftEdgeAreaMemo::Keep(true); }
    } restore;
    CRegionItem region;
    areatest::PlainRegion(region.properties, 0xFF2060C0);
    region.properties.m_softEdge.Set(true, 40);
    const std::vector<PointF> outline{{30, 40}, {150, 30}, {200, 110}, {160, 190}, {45, 170}};
    std::vector<PointF> shrunk;
    // Shrinks about (30, 30), the top left corner of the outline's bounds: (200, 110) becomes
    // (166, 86) and (150, 30) becomes (126, 30). The corner stays, so a mask recognised by its
    // corner alone would be taken for the old shape's.
    for (const PointF& p : outline)
        shrunk.emplace_back(30 + (p.X - 30) * 0.8f, 30 + (p.Y - 30) * 0.7f);
    region.SetPolygon(outline);
    struct Step {
        const std::vector<PointF>* outline;
        double scale;
        bool intoBitmap;
        PointF moved;
        int outlineSize;   // 0: no outline
    };
    const Step steps[] = {{&outline, 1.0, false, {}, 0},       {&outline, 1.0, false, {}, 0},
                          {&outline, 0.75, false, {}, 0},      {&outline, 1.0, false, {}, 0},
                          {&outline, 1.0, false, {37, 11}, 0}, {&outline, 1.0, true, {}, 0},
                          {&shrunk, 1.0, false, {}, 0},        {&shrunk, 1.0, false, {}, 0},
                          {&outline, 1.0, false, {}, 0},       {&outline, 1.0, false, {}, 30}};
    const std::vector<PointF>* shape = &outline;
    for (size_t i = 0; i < std::size(steps); ++i) {
        const Step& step = steps[i];
        // Compares addresses, not points: steps that repeat a shape leave the path untouched, as a
        // plain redraw does.
        if (step.outline != shape)
            region.SetPolygon(*step.outline);
        shape = step.outline;
        // Size times visibility is 0 for a hidden outline, so this matches the step's 0 for none.
        // Only the last step, with 30, differs and sets new properties.
        if (step.outlineSize != region.properties.m_outline.GetSize() * region.properties.m_outline.GetShow()) {
            CRegionProperties look = region.properties;
            look.m_outline.SetShow(step.outlineSize > 0);
            look.m_outline.SetSize(std::max(step.outlineSize, 1));
            ASSERT_TRUE(region.SetProperties(&look));
        }
        std::vector<std::uint32_t> words[2];
        for (int pass = 0; pass < 2; ++pass) {
            // The drawing that may use a kept mask comes first, while the one before it is still
            // the previous step's; the second makes its mask afresh and is the reference.
            SoftEdgeAreaMemo::Keep(pass == 0);
            Canvas canvas(300, 260);
            canvas.graphics.TranslateTransform(step.moved.X, step.moved.Y);
            region.Draw(&canvas.graphics, false, step.intoBitmap, step.scale);
            words[pass] = BitmapWords(&canvas.bitmap);
        }
        int faded = 0;
        // Starts at 2 to skip the width and height. Enough half-transparent pixels must be found,
        // or the two drawings could agree without showing any soft edge.
        for (size_t k = 2; k < words[1].size(); ++k)
            faded += (words[1][k] >> 24) > 10 && (words[1][k] >> 24) < 245;
        EXPECT_GT(faded, 100) << "step " << i;
        EXPECT_TRUE(words[0] == words[1]) << "step " << i;
    }
}
