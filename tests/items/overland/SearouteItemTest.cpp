// The travel route and the shared behaviour of single-path routes: adding points, segment
// selection and deletion, records of other kinds, hit tests, and the stroke with its caps.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "archive/AppServices.h"
#include "io/SvgGraphics.h"
#include "items/ItemsTestSupport.h"
#include "items/core/ItemPathFigures.h"
#include "items/overland/RailroadItem.h"
#include "items/overland/SearouteItem.h"
#include "properties/annotation/LineProperties.h"
#include "properties/overland/RoadProperties.h"

using namespace Gdiplus;
using items_test::Alpha;
using items_test::Canvas;

namespace {

// Registers itself as the process-wide services on construction and resets them to null on
// destruction, whatever was set before. Only one such object can therefore be in force at a time,
// and it has to be declared ahead of the items that ask for the zoom, so that it is destroyed
// after them.
struct ZoomServices : CAppServices {
    explicit ZoomServices(double z) : zoom(z) { SetAppServices(this); }
    ~ZoomServices() override { SetAppServices(nullptr); }
    bool HasMainFrame() const override { return true; }
    double GetZoomLevel() const override { return zoom; }
    double zoom;
};

// Figures of straight lines in both paths.
void Figures(CSingleRouteItem& r, const std::vector<std::vector<PointF>>& figures)
{
    // StartFigure comes before each AddLines, because GDI+ would otherwise join the new points to
    // the end of the previous figure. Both paths get the same figures in the same order, so one
    // index names the same segment in each.
    for (const auto& f : figures) {
        r.GetItemPath()->StartFigure();
        r.GetItemPath()->AddLines(f.data(), static_cast<INT>(f.size()));
        r.GetItemClickPath()->StartFigure();
        r.GetItemClickPath()->AddLines(f.data(), static_cast<INT>(f.size()));
    }
}

// Gives a pen of 4 and a cap factor of 3, from which the tests below derive 12 px per cap unit.
// The cap is a plain int so that numbers without a named kind, such as 9, can be passed.
void Look(CSearouteProperties& p, int cap, int opacity = 100)
{
    p.m_size = 4;
    p.m_capSize = 3;
    p.m_opacity = opacity;
    p.m_lineStyle = OUTLINE_STYLE_SOLID;
    p.m_color = Color(0xFF0000FF);
    p.m_endCap = static_cast<LineToolCap>(cap);
}

// The box of every pixel drawn (alpha above the threshold); empty when none.
RectF DrawnBox(Canvas& c, int w, int h, int threshold = 0)
{
    // The box starts inside out, with its minimum at the canvas size and its maximum at -1, so the
    // first drawn pixel sets all four sides and x1 stays negative when nothing is drawn.
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (Alpha(c.At(x, y)) > threshold) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
    // Both end columns and rows belong to the box, hence the + 1: ink in columns 10 to 12 gives a
    // width of 3.
    return x1 < 0 ? RectF() : RectF(REAL(x0), REAL(y0), REAL(x1 - x0 + 1), REAL(y1 - y0 + 1));
}

} // namespace

TEST(RoutePoints, ClicksWithinHalfAPixelAreIgnoredInEveryPen)
{
    struct Case {
        float dx, dy;
        bool taken;
    };
    for (MapPenType pen : {PEN_LINE, PEN_BEZIER, PEN_FREEHAND}) {
        // The limit applies to each axis on its own and 0.5 itself still counts as no move. The
        // offset (0.3, -0.5) is about 0.58 long and yet is ignored, while 0.6 along one axis is
        // enough.
        for (const Case& c : {Case{0.5f, 0.5f, false}, Case{0.3f, -0.5f, false}, Case{0.6f, 0.0f, true},
                              Case{0.0f, -0.6f, true}}) {
            CSearouteItem r;
            r.toolSettings.PenType = pen;
            r.AddPoint(PointF(10, 10));
            r.AddPoint(PointF(10 + c.dx, 10 + c.dy));
            // Each pen keeps its points in a different place, so a change in any of the three
            // counts as taken. The first click alone must leave all three untouched, or the
            // ignored cases would read as taken. An X of -1 marks an empty Bezier slot.
            const bool taken = r.GetItemClickPath()->GetPointCount() > 0 || r.bezierPoints[0].X != -1.0f ||
                               r.freehandCount > 0;
            EXPECT_EQ(taken, c.taken) << pen << " " << c.dx << "," << c.dy;
        }
    }
}

TEST(RoutePoints, LinesGoToBothPathsAndFreehandCurvesStartAtTheFifthPoint)
{
    CRailroadItem line;
    line.toolSettings.PenType = PEN_LINE;
    for (float x : {0.0f, 20.0f, 40.0f})
        line.AddPoint(PointF(x, 0));
    // The first click only sets the start, the second adds a line of two points, and the third
    // adds one more because the joint is shared: 2 + 1 = 3.
    EXPECT_EQ(line.GetItemPath()->GetPointCount(), 3);
    EXPECT_EQ(line.GetItemClickPath()->GetPointCount(), 3);

    CSearouteItem r;
    r.toolSettings.PenType = PEN_FREEHAND;
    std::vector<int> counts;
    for (int i = 0; i < 8; ++i) {
        r.AddPoint(PointF(10.0f * i, (i % 2) * 5.0f));
        counts.push_back(r.GetItemPath()->GetPointCount());
    }
    // A cubic curve needs four points, and a following one adds only three because it begins where
    // the last one ended. The fifth click thus gives 4 and the eighth 4 + 3 = 7, with nothing
    // added in between.
    EXPECT_EQ(counts, (std::vector<int>{0, 0, 0, 0, 4, 4, 4, 7}));
    EXPECT_EQ(itemfigures::CountFigures(r.GetItemClickPath()), 1);

    // A change of pen drops the pending Bezier; freehand then starts from the last point.
    CSearouteItem b;
    b.toolSettings.PenType = PEN_BEZIER;
    b.AddPoint(PointF(0, 0));
    b.AddPoint(PointF(30, 0));
    // Confirms that a Bezier really is pending; otherwise the later check for -1 would also hold
    // for an item that had stored nothing. Zero is an ordinary coordinate here, not the empty
    // mark.
    ASSERT_EQ(b.bezierPoints[0].X, 0.0f);
    CSearouteToolSettings freehand;
    freehand.PenType = PEN_FREEHAND;
    b.SetToolSettings(&freehand);
    EXPECT_EQ(b.toolSettings.PenType, PEN_FREEHAND);
    EXPECT_EQ(b.bezierPoints[0].X, -1.0f);
    EXPECT_EQ(b.freehandPoints[0].X, 0.0f);   // only the start is placed
}

TEST(RouteSegments, SelectionNeedsTwoFiguresAndDeletionKeepsThePathsInStep)
{
    CSearouteItem one;
    Look(one.properties, 0);
    Figures(one, {{PointF(0, 0), PointF(100, 0)}});
    // The point lies exactly on the route, so the -1 comes from the figure count and not from a
    // miss.
    EXPECT_EQ(one.GetSelectedPath(PointF(50, 0)), -1);

    CSearouteItem r;
    Look(r.properties, 0);
    Figures(r, {{PointF(0, 0), PointF(100, 0)}, {PointF(0, 50), PointF(100, 50)}, {PointF(0, 100), PointF(100, 100)}});
    EXPECT_EQ(r.GetSelectedPath(PointF(50, 52)), 1);
    // y 58 is 8 px from the figure at y 50, within the reach of 4 + 5 = 9. The next check, at y
    // 75, is 25 px from both neighbours and hits neither.
    EXPECT_EQ(r.GetSelectedPath(PointF(50, 58)), 1);   // within Size + 5
    EXPECT_EQ(r.GetSelectedPath(PointF(50, 75)), -1);
    // A point on the second and the last figure: the second.
    CSearouteItem crossing;
    Look(crossing.properties, 0);
    Figures(crossing, {{PointF(0, 0), PointF(100, 0)}, {PointF(50, -50), PointF(50, 50)}, {PointF(0, 30), PointF(100, 30)}});
    // The point lies exactly on figures 1 and 2, so distance cannot decide; the lower index wins.
    EXPECT_EQ(crossing.GetSelectedPath(PointF(50, 30)), 1);
    r.selectedSegment = 1;
    r.DeleteSegmentSelected();
    EXPECT_EQ(itemfigures::CountFigures(r.GetItemPath()), 2);
    EXPECT_EQ(itemfigures::CountFigures(r.GetItemClickPath()), 2);
    // The selection has to be cleared with the deletion, since index 1 now names a different
    // figure: the one at y 100, which was index 2 before.
    EXPECT_EQ(r.GetSelectedSegment(), -1);
    EXPECT_EQ(r.GetSelectedPath(PointF(50, 100)), 1);
}

TEST(RouteHits, ZoomTwoAndSizeFourReachSixAndAHalfPixels)
{
    // Declared before the items so that the zoom of 2 is in force for each hit test and the
    // services outlive the items.
    ZoomServices services(2.0);
    CSearouteItem r;
    Look(r.properties, 0);
    Figures(r, {{PointF(0, 0), PointF(100, 0)}});
    CAppData data;
    data.m_ptDown = PointF(50, 6.4f);
    // 6.4 hits and 6.6 misses, which brackets the reach of 6.5 px. The railroad below is probed at
    // -6.4, on the other side of its line, to show that the reach does not depend on the side.
    EXPECT_TRUE(r.ContainsPoint(data));
    data.m_ptDown = PointF(50, 6.6f);
    EXPECT_FALSE(r.ContainsPoint(data));
    CRailroadItem rail;
    rail.properties.m_size = 4;
    Figures(rail, {{PointF(0, 0), PointF(100, 0)}});
    data.m_ptDown = PointF(50, -6.4f);
    EXPECT_TRUE(rail.ContainsPoint(data));
}

TEST(RouteRecords, RoadAndLineRecordsLocksAndTheRailroadsOwnKindOnly)
{
    CSearouteItem r;
    Look(r.properties, LINE_TOOL_CAP_CIRCLE);
    CRoadProperties road;
    road.m_size = 9;
    road.m_fill.Set(true, 40, Color(0xFF00FF00), OUTLINE_STYLE_DASH);
    EXPECT_TRUE(r.SetProperties(&road));
    EXPECT_EQ(r.properties.m_size, 9);
    EXPECT_EQ(r.properties.m_opacity, 40);
    EXPECT_EQ(r.properties.m_lineStyle, OUTLINE_STYLE_DASH);
    EXPECT_EQ(r.properties.m_color.GetValue() & 0xFFFFFFu, 0x00FF00u);
    // A road record carries no caps, so the cap size and kind given by Look must survive it, while
    // size, opacity, style and colour are replaced.
    EXPECT_EQ(r.properties.m_capSize, 3);
    EXPECT_EQ(r.properties.m_endCap, LINE_TOOL_CAP_CIRCLE);
    CLineProperties line;
    line.m_size = 5;
    line.m_capSize = 2;
    line.m_endCap = LINE_TOOL_CAP_SQUARE;
    line.m_startCap = LINE_TOOL_CAP_OPEN_ARROW;
    EXPECT_TRUE(r.SetProperties(&line));
    EXPECT_EQ(r.properties.m_size, 5);
    EXPECT_EQ(r.properties.m_capSize, 2);
    // The two caps in the line record differ on purpose: the square shows that the end cap is the
    // one taken over, not the open arrow of the start.
    EXPECT_EQ(r.properties.m_endCap, LINE_TOOL_CAP_SQUARE);
    // The same record again changes nothing; a name alone is taken.
    CSearouteProperties same = r.properties;
    // The return value tells whether anything changed, so an equal record yields false even though
    // its kind is accepted.
    EXPECT_FALSE(r.SetProperties(&same));
    same.m_name.SetName("Trade Route");
    EXPECT_TRUE(r.SetProperties(&same));
    EXPECT_EQ(r.properties.m_name.GetName(), "Trade Route");
    // Locked: every record is refused.
    r.propertiesLocked = true;
    CSearouteProperties own = r.properties;
    // The three records now ask for size 30 against the current 5. They would count as changes, so
    // the refusals below can only come from the lock.
    own.m_size = 30;
    road.m_size = 30;
    line.m_size = 30;
    EXPECT_FALSE(r.SetProperties(&own));
    EXPECT_FALSE(r.SetProperties(&road));
    EXPECT_FALSE(r.SetProperties(&line));
    EXPECT_EQ(r.properties.m_size, 5);

    CRailroadItem rail;
    // Read from the item rather than written as a number, so the checks hold for whatever size a
    // new railroad starts with.
    const int size = rail.properties.m_size;
    EXPECT_FALSE(rail.SetProperties(&road));
    EXPECT_FALSE(rail.SetProperties(&line));
    EXPECT_EQ(rail.properties.m_size, size);
    CRailroadProperties tracks = rail.properties;
    tracks.m_size = size + 3;
    EXPECT_TRUE(rail.SetProperties(&tracks));
    EXPECT_EQ(rail.properties.m_size, size + 3);
    rail.propertiesLocked = true;
    // Differs from the size + 3 stored just above, so false means the lock refused it and not that
    // the record was equal.
    tracks.m_size = size + 6;
    EXPECT_FALSE(rail.SetProperties(&tracks));
}

TEST(RouteDrawing, TheLayerTakesTheOpacityOnceAndCapsOnlyTheOuterEnds)
{
    // Two figures joined at (100, 50), opacity 50: alpha 127 along the line, also where the
    // caps overlap the line.
    CSearouteItem r;
    Look(r.properties, LINE_TOOL_CAP_CIRCLE, 50);
    Figures(r, {{PointF(30, 50), PointF(100, 50)}, {PointF(100, 50), PointF(170, 50)}});
    Canvas c(200, 100);
    r.Draw(&c.graphics, false, false, 1.0);
    // Half of 255 is 127.5, so a tolerance of 1 accepts either rounding.
    EXPECT_NEAR(Alpha(c.At(60, 50)), 127, 1);
    // Dots 24 px across (2 units of 4 x 3) behind the two outer ends, none at the joint.
    EXPECT_NEAR(Alpha(c.At(42, 41)), 127, 1);
    // The dot's radius is 12 and its centre lies 12 px in from the end, at x 158. This pixel is 9
    // px off the centre line: inside the dot, but outside the stroke, which reaches only 2 px.
    EXPECT_NEAR(Alpha(c.At(158, 59)), 127, 1);
    // y 42 is 8 px above the line. A dot of radius 12 centred on the joint, or 12 px to either
    // side of it, would cover one of these pixels.
    for (int x : {88, 100, 112})
        EXPECT_EQ(Alpha(c.At(x, 42)), 0) << x;

    // A click figure of one point: both ends capped.
    CSearouteItem single;
    Look(single.properties, LINE_TOOL_CAP_SQUARE);
    single.GetItemPath()->AddLine(PointF(40, 50), PointF(160, 50));
    // The click path holds only the start, so the far end at x 160 is known from the item path
    // alone. The temporary vector lives until the end of the statement, long enough for the call
    // to read its data.
    single.GetItemClickPath()->AddLines(std::vector<PointF>{PointF(40, 50)}.data(), 1);
    Canvas s(200, 100);
    single.Draw(&s.graphics, false, false, 1.0);
    EXPECT_GT(Alpha(s.At(45, 42)), 200);
    EXPECT_GT(Alpha(s.At(155, 42)), 200);
    EXPECT_EQ(Alpha(s.At(100, 45)), 0);

    // Crossing figures at opacity 50: one layer keeps 127 where they cross. Without a cap the
    // stroke is drawn directly with flat ends.
    for (int cap : {int(LINE_TOOL_CAP_ARROW), int(LINE_TOOL_CAP_NONE), 9}) {
        CSearouteItem x;
        Look(x.properties, cap, 50);
        Figures(x, {{PointF(30, 50), PointF(170, 50)}, {PointF(100, 10), PointF(100, 90)}});
        Canvas k(200, 100);
        x.Draw(&k.graphics, false, false, 1.0);
        EXPECT_NEAR(Alpha(k.At(60, 50)), 127, 1) << cap;
        // Blending two strokes of half opacity one over the other would give about 191 here, since
        // 1 - 0.5 x 0.5 = 0.75 of 255.
        EXPECT_NEAR(Alpha(k.At(100, 50)), 127, 1) << cap;
        if (cap != LINE_TOOL_CAP_ARROW) {
            // Both strokes stop at x 170: column 168 is still painted and column 171 is empty. The
            // number 9 must behave like no cap at all. The arrow is left out because its own shape
            // decides what is painted at the end.
            EXPECT_NEAR(Alpha(k.At(168, 50)), 127, 1) << cap;
            EXPECT_EQ(Alpha(k.At(171, 50)), 0) << cap;
        }
    }
}

TEST(RouteDrawing, EveryCapKindStaysInsideTheBoundsAtEveryScale)
{
    for (int cap = 0; cap <= 5; ++cap) {
        CSearouteItem r;
        Look(r.properties, cap);
        Figures(r, {{PointF(60, 80), PointF(140, 120)}});
        const RectF b = r.GetBounds(false);
        Canvas c(300, 300);
        r.Draw(&c.graphics, false, false, 1.0);
        const RectF drawn = DrawnBox(c, 300, 300);
        // Stops the test when nothing was drawn, since the empty box would say nothing about the
        // cap.
        ASSERT_GT(drawn.Width, 0) << cap;
        EXPECT_TRUE(b.Contains(drawn)) << cap << " drawn " << drawn.X << "," << drawn.Y << " " << drawn.Width
                                       << "x" << drawn.Height << " bounds " << b.X << "," << b.Y << " " << b.Width
                                       << "x" << b.Height;
        // Drawn at scales 2 and 3 through the layer, the caps are as large as drawn directly.
        for (double scale : {2.0, 3.0}) {
            // CapShape is only required to give a shape for kinds 0 to 4; kind 5 takes part in the
            // bounds check above and stops there.
            if (cap > 4)
                break;
            // At scale 3 the route runs from (180, 240) to (420, 360) and a cap measures 3 x 12 =
            // 36 px, so 900 px leaves room on every side.
            Canvas layered(900, 900), direct(900, 900);
            r.Draw(&layered.graphics, false, false, scale);
            GraphicsPath shape;
            bool stroke = false;
            float inset = 0, measure = 0;
            ASSERT_TRUE(CSearouteItem::CapShape(cap, shape, stroke, inset, measure));
            // The shape serves either as the filled or as the stroked outline of the cap, as
            // CapShape reports through its flag; the other argument must be null.
            CustomLineCap customCap(stroke ? nullptr : &shape, stroke ? &shape : nullptr, LineCapFlat, inset);
            // Has to equal the cap size set in Look, just as the 4 in the pen below has to equal
            // its line size. GDI+ multiplies the two, which gives caps of 24 px at scale 2.
            customCap.SetWidthScale(3.0f);
            Pen pen(Color(0xFF0000FF), static_cast<REAL>(4 * scale));
            pen.SetCustomStartCap(&customCap);
            pen.SetCustomEndCap(&customCap);
            pen.SetLineJoin(LineJoinRound);
            GraphicsPath line;
            line.AddLine(PointF(REAL(60 * scale), REAL(80 * scale)), PointF(REAL(140 * scale), REAL(120 * scale)));
            CUtilities().DrawCustomCapPath(&direct.graphics, &pen, &line, &shape, &shape, cap, cap);
            // The direct drawing counts only pixels above half alpha and the layered one counts
            // any ink, so soft edges cannot upset the comparison. A cap that came out smaller
            // through the layer still fails it.
            const RectF want = DrawnBox(direct, 900, 900, 128);
            const RectF got = DrawnBox(layered, 900, 900, 0);
            EXPECT_TRUE(got.Contains(want)) << cap << " at " << scale;
        }
    }
}

TEST(RouteDrawing, ThePreRenderedBitmapHoldsTheWholeRouteWithItsCaps)
{
    for (int cap : {int(LINE_TOOL_CAP_ARROW), int(LINE_TOOL_CAP_OPEN_ARROW), int(LINE_TOOL_CAP_CIRCLE)}) {
        CSearouteItem r;
        Look(r.properties, cap);
        Figures(r, {{PointF(60, 80), PointF(140, 120), PointF(200, 60)}});
        Bitmap* bitmap = nullptr;
        // The item gets the address of the local pointer, and PreRenderItem stores the new bitmap
        // through it. The test then owns that bitmap and deletes it at the end of each round.
        r.AssignRenderBitmap(&bitmap);
        r.PreRenderItem(false, wxString(), RectF());
        ASSERT_NE(bitmap, nullptr) << cap;
        const int w = static_cast<int>(bitmap->GetWidth()), h = static_cast<int>(bitmap->GetHeight());
        const RectF b = r.GetBounds(false);
        EXPECT_EQ(w, static_cast<int>(b.Width)) << cap;
        // Nothing reaches the bitmap's edges: nothing was cut off.
        int inked = 0, edge = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                Color c;
                bitmap->GetPixel(x, y, &c);
                if (c.GetA() == 0)
                    continue;
                ++inked;
                edge += (x == 0 || y == 0 || x == w - 1 || y == h - 1) ? 1 : 0;
            }
        // The two legs are about 89 and 85 px long and 4 px wide, close to 700 px of ink. More
        // than 300 proves the route is there, as an empty bitmap would also have clean edges.
        EXPECT_GT(inked, 300) << cap;
        EXPECT_EQ(edge, 0) << cap;
        delete bitmap;
    }
}

TEST(RouteDrawing, BoundsAddTheCapMarginAndSvgShowsNoCaps)
{
    CSearouteItem r;
    Look(r.properties, LINE_TOOL_CAP_ARROW);
    Figures(r, {{PointF(100, 100), PointF(200, 100)}});
    const RectF capped = r.GetBounds(false);
    r.properties.m_endCap = LINE_TOOL_CAP_NONE;
    const RectF plain = r.GetBounds(false);
    // The margin is size times cap size, 4 x 3 = 12, measured against the bounds of the same route
    // without a cap.
    EXPECT_LE(capped.X, plain.X - 12);
    EXPECT_LE(capped.Y, plain.Y - 12);
    EXPECT_EQ(plain.Y, 98);   // half the pen only

    r.properties.m_lineStyle = OUTLINE_STYLE_DASH;
    r.properties.m_endCap = LINE_TOOL_CAP_ARROW;
    SvgGraphics svg(300, 300);
    r.Draw(&svg, 1.0);
    // One path for the whole stroke: a cap drawn as a shape of its own would raise the count.
    EXPECT_EQ(svg.GetPathCount(), 1);
    EXPECT_NE(svg.Body().find("stroke-dasharray"), std::string::npos);
    EXPECT_EQ(svg.Body().find("marker"), std::string::npos);
}

// A size and cap size whose product leaves the int range (a damaged file's values): the margin is
// their product as a real number, so the bounds still hold the route and grow by it.
TEST(RouteDrawing, BoundsMarginOfSizesBeyondTheIntRange)
{
    CSearouteItem r;
    Look(r.properties, LINE_TOOL_CAP_SQUARE);
    r.properties.m_size = 2;
    // INT_MAX / 2 + 1 is 2^30 and still fits an int; only the product with the size of 2 leaves
    // the range, by one.
    r.properties.m_capSize = INT_MAX / 2 + 1;   // 2 x 2^30 = 2^31
    Figures(r, {{PointF(100, 100), PointF(200, 100)}});
    const RectF b = r.GetBounds(false);
    // The factor 2.0 makes the product a double, so the expected margin is exactly 2^31.
    const double margin = 2.0 * (INT_MAX / 2 + 1);
    EXPECT_TRUE(std::isfinite(b.X) && std::isfinite(b.Width));
    // An int product that wrapped to a negative number would pull the edges inward instead, so
    // each side is checked against the route's own end: 100 at the left and top, 200 at the right.
    EXPECT_LE(b.X, 100.0 - margin);
    EXPECT_LE(b.Y, 100.0 - margin);
    EXPECT_GE(b.GetRight(), 200.0 + margin);
    EXPECT_GE(b.Height, 2 * margin);
}
