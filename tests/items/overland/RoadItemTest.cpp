// The road item: segment selection, records of its own and other kinds, the perimeter caches,
// width lists shorter than the figures, and the drawn body with its junction caps, short and long.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "geometry/Utilities.h"
#include "io/SvgGraphics.h"
#include "items/ItemsTestSupport.h"
#include "items/core/ItemPathFigures.h"
#include "items/overland/ClosedAreaTestSupport.h"
#include "items/overland/RoadItem.h"
#include "properties/annotation/LineProperties.h"
#include "properties/overland/SearouteProperties.h"

using namespace Gdiplus;
using areatest::Slot;
using items_test::Alpha;
using items_test::Canvas;

namespace {

using Line = std::pair<PointF, PointF>;

// A road of straight segments with the widths given.
void Segments(CRoadItem& r, const std::vector<Line>& lines, std::vector<int> widths)
{
    for (const Line& l : lines) {
        r.GetItemPath()->StartFigure();
        r.GetItemPath()->AddLine(l.first, l.second);
        r.GetItemClickPath()->StartFigure();
        r.GetItemClickPath()->AddLine(l.first, l.second);
    }
    r.widths = std::move(widths);
}

// An opaque blue body, no edge lines, centre line or texture.
void PlainLook(CRoadProperties& p)
{
    p.m_fill.Set(true, 100, Color(0xFF0000FF), OUTLINE_STYLE_SOLID);
    p.m_outline.SetShow(false);
    p.m_outline.SetSize(0);
    p.m_centerLine.SetShow(false);
    p.m_texture.SetShow(false);
}

std::unique_ptr<Canvas> Drawn(CRoadItem& r, int w = 200, int h = 200)
{
    auto c = std::make_unique<Canvas>(w, h);
    r.Draw(&c->graphics, false, false, 1.0);
    return c;
}

} // namespace

TEST(RoadSelection, ASegmentWithinItsWidthAndFiveIsSelectedASingleOneNever)
{
    struct Case {
        float y;
        int expected;
    };
    for (const Case& c : {Case{57, 0}, Case{59, -1}, Case{43, 0}, Case{93, 1}}) {
        CRoadItem r;
        Segments(r, {{PointF(0, 50), PointF(100, 50)}, {PointF(0, 100), PointF(100, 100)}}, {3, 3});
        EXPECT_EQ(r.GetSelectedPath(PointF(50, c.y)), c.expected) << c.y;
    }
    CRoadItem one;
    Segments(one, {{PointF(0, 50), PointF(100, 50)}}, {3});
    EXPECT_EQ(one.GetSelectedPath(PointF(50, 50)), -1);
}

TEST(RoadWidths, ShortAndEmptyListsReadTheirLastWidthOrTheSize)
{
    // Three segments, one width of 6: the third is selectable within 6 + 5.
    CRoadItem r;
    Segments(r, {{PointF(0, 0), PointF(100, 0)}, {PointF(0, 100), PointF(100, 100)}, {PointF(0, 200), PointF(100, 200)}},
             {6});
    EXPECT_EQ(r.GetSelectedPath(PointF(50, 210)), 2);
    EXPECT_EQ(r.GetSelectedPath(PointF(50, 212)), -1);
    // No widths: the record's size.
    r.widths.clear();
    r.properties.m_size = 2;
    EXPECT_EQ(r.GetSelectedPath(PointF(50, 207)), 2);
    EXPECT_EQ(r.GetSelectedPath(PointF(50, 208)), -1);
    // Drawing reads the same widths: each of the three bodies is 6 wide.
    CRoadItem d;
    PlainLook(d.properties);
    Segments(d, {{PointF(20, 20), PointF(120, 20)}, {PointF(20, 60), PointF(120, 60)}, {PointF(20, 100), PointF(120, 100)}},
             {6});
    auto c = Drawn(d);
    EXPECT_GT(Alpha(c->At(60, 102)), 200);
    EXPECT_EQ(Alpha(c->At(60, 104)), 0);
    d.widths.clear();
    d.properties.m_size = 10;
    c = Drawn(d);
    EXPECT_GT(Alpha(c->At(60, 104)), 200);
    EXPECT_EQ(Alpha(c->At(60, 106)), 0);
    // A width of 0 or less (from a file) draws no body and gives no junction cap; a segment
    // meeting it stays flat.
    CRoadItem z;
    PlainLook(z.properties);
    Segments(z, {{PointF(20, 50), PointF(70, 50)}, {PointF(70, 50), PointF(70, 120)}}, {0, 6});
    c = Drawn(z);
    EXPECT_EQ(Alpha(c->At(40, 50)), 0);
    EXPECT_EQ(Alpha(c->At(72, 48)), 0);
    EXPECT_GT(Alpha(c->At(72, 60)), 200);
    z.widths = {10, -4};
    c = Drawn(z);
    EXPECT_GT(Alpha(c->At(40, 50)), 200);
    EXPECT_EQ(Alpha(c->At(70, 80)), 0);
}

TEST(RoadRecords, TravelRouteAndLineRecordsChangeSizeAndFillNotTheWidths)
{
    CRoadItem r;
    Segments(r, {{PointF(0, 0), PointF(50, 0)}, {PointF(0, 20), PointF(50, 20)}}, {4, 7});
    CSearouteProperties route;
    route.m_size = 12;
    route.m_color = Color(0xFFFF0000);
    route.m_opacity = 60;
    route.m_lineStyle = OUTLINE_STYLE_DOT;
    EXPECT_TRUE(r.SetProperties(&route));
    EXPECT_EQ(r.properties.m_size, 12);
    EXPECT_EQ(r.properties.m_fill.GetColor().GetValue() & 0xFFFFFFu, 0xFF0000u);
    EXPECT_EQ(r.properties.m_fill.GetOpacity(), 60);
    EXPECT_EQ(r.properties.m_fill.GetStyle(), OUTLINE_STYLE_DOT);
    EXPECT_EQ(r.widths, (std::vector<int>{4, 7}));
    CLineProperties line;
    line.m_size = 3;
    line.m_color = Color(0xFF00FF00);
    EXPECT_TRUE(r.SetProperties(&line));
    EXPECT_EQ(r.properties.m_size, 3);
    EXPECT_EQ(r.properties.m_fill.GetColor().GetValue() & 0xFFFFFFu, 0x00FF00u);
    EXPECT_EQ(r.widths, (std::vector<int>{4, 7}));

    // A properties-locked road refuses every record.
    r.propertiesLocked = true;
    CRoadProperties own = r.properties;
    own.m_size = 30;
    route.m_size = 30;
    line.m_size = 30;
    EXPECT_FALSE(r.SetProperties(&own));
    EXPECT_FALSE(r.SetProperties(&route));
    EXPECT_FALSE(r.SetProperties(&line));
    EXPECT_EQ(r.properties.m_size, 3);
}

TEST(RoadRecords, TheSizeBitSetsEveryWidthAndRefreshesTheBox)
{
    CRoadItem r;
    Slot slot;
    r.AssignRenderBitmap(&slot.bitmap);
    PlainLook(r.properties);
    Segments(r, {{PointF(0, 0), PointF(50, 0)}, {PointF(0, 20), PointF(50, 20)}, {PointF(0, 40), PointF(50, 40)}},
             {4, 5, 6});
    CRoadProperties p = r.properties;
    p.m_size = 20;
    p.m_flags |= CRoadProperties::FLAG_SIZE;
    EXPECT_TRUE(r.SetProperties(&p));
    EXPECT_EQ(r.widths, (std::vector<int>{20, 20, 20}));
    EXPECT_FLOAT_EQ(r.boundingBox.GetBounds(0.0).Width, 50 + 2 * 20);
    // Without the bit the widths stay; a selected segment takes the size alone.
    CRoadProperties q = r.properties;
    q.m_size = 8;
    q.m_flags &= ~static_cast<unsigned long long>(CRoadProperties::FLAG_SIZE);
    EXPECT_TRUE(r.SetProperties(&q));
    EXPECT_EQ(r.widths, (std::vector<int>{20, 20, 20}));
    r.selectedSegment = 1;
    CRoadProperties s = r.properties;
    s.m_size = 9;
    EXPECT_TRUE(r.SetProperties(&s));
    EXPECT_EQ(r.widths, (std::vector<int>{20, 9, 20}));
}

TEST(RoadPerimeter, ACacheIsBuiltOnceAndAgainAfterAPointEdit)
{
    CRoadItem r;
    Segments(r, {{PointF(0, 0), PointF(100, 0)}, {PointF(0, 40), PointF(100, 40)}}, {10, 10});
    GraphicsPath first, second;
    r.GetPerimeterPath(&first, PERIMETER_OUTER);
    r.GetPerimeterPath(&second, PERIMETER_OUTER);
    EXPECT_EQ(r.perimeterBuilds, 1);
    EXPECT_GT(first.GetPointCount(), 0);
    EXPECT_EQ(first.GetPointCount(), second.GetPointCount());
    // A second kind builds its own cache.
    GraphicsPath both;
    r.GetPerimeterPath(&both, PERIMETER_BOTH);
    EXPECT_EQ(r.perimeterBuilds, 2);
    // A point edit marks the shape changed: the kind asked for is built again.
    r.WriteAppData().m_pointEditSettings.PointDisplay = POINT_EDIT_ALL_POINTS;
    ASSERT_TRUE(r.AddNode(PointF(50, 0)));
    GraphicsPath third;
    r.GetPerimeterPath(&third, PERIMETER_OUTER);
    r.GetPerimeterPath(&third, PERIMETER_OUTER);
    EXPECT_EQ(r.perimeterBuilds, 3);
}

namespace {

// The points and types of a perimeter kind of the road, for comparing two paths exactly.
std::pair<std::vector<PointF>, std::vector<BYTE>> PerimeterOf(CRoadItem& r, PerimeterPath kind)
{
    GraphicsPath out;
    r.GetPerimeterPath(&out, kind);
    std::pair<std::vector<PointF>, std::vector<BYTE>> read;
    itemfigures::ReadAll(&out, read.first, read.second);
    return read;
}

void TwoSegments(CRoadItem& r)
{
    Segments(r, {{PointF(0, 0), PointF(100, 0)}, {PointF(0, 40), PointF(100, 60)}}, {10, 14});
}

} // namespace

// A road's perimeters, built on first use, come out the same for a copy, an assigned road and a
// moved road whichever of the source's kinds were built before: a kind never built is built
// from the road's shape, as a road made afresh builds it.
TEST(RoadPerimeter, CopiesAssignedAndMovedRoadsGiveThePerimetersBuiltAfresh)
{
    CRoadItem fresh;
    TwoSegments(fresh);
    const auto outer = PerimeterOf(fresh, PERIMETER_OUTER), both = PerimeterOf(fresh, PERIMETER_BOTH);
    ASSERT_GT(outer.first.size(), 0u);
    ASSERT_GT(both.first.size(), 0u);
    struct Case {
        const char* name;
        bool builtBefore;   // the source's outer perimeter asked for before the copy
        bool assigned;      // the copy made by assignment onto a road of another shape
    } cases[] = {
        {"copied, nothing built", false, false},
        {"copied, outer built", true, false},
        {"assigned, nothing built", false, true},
        {"assigned, outer built", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CRoadItem source;
        TwoSegments(source);
        if (c.builtBefore) {
            EXPECT_EQ(PerimeterOf(source, PERIMETER_OUTER), outer);
        }
        std::unique_ptr<CRoadItem> copy;
        if (c.assigned) {
            copy = std::make_unique<CRoadItem>();
            Segments(*copy, {{PointF(5, 5), PointF(50, 90)}}, {6});
            (void)PerimeterOf(*copy, PERIMETER_BOTH);
            *copy = source;
        } else {
            copy = std::make_unique<CRoadItem>(source);
        }
        EXPECT_EQ(PerimeterOf(*copy, PERIMETER_OUTER), outer);
        EXPECT_EQ(PerimeterOf(*copy, PERIMETER_BOTH), both);
        EXPECT_EQ(PerimeterOf(source, PERIMETER_BOTH), both);
    }
    // Moved with its outer perimeter built and the other kind not: the kind not built comes from
    // the moved shape, as on a road made at the moved place.
    CRoadItem moved;
    TwoSegments(moved);
    (void)PerimeterOf(moved, PERIMETER_OUTER);
    Matrix shift;
    shift.Translate(30.0f, 20.0f);
    moved.Transform(&shift, false);
    CRoadItem there;
    Segments(there, {{PointF(30, 20), PointF(130, 20)}, {PointF(30, 60), PointF(130, 80)}}, {10, 14});
    EXPECT_EQ(PerimeterOf(moved, PERIMETER_BOTH), PerimeterOf(there, PERIMETER_BOTH));
    EXPECT_EQ(PerimeterOf(moved, PERIMETER_OUTER).first.size(), PerimeterOf(there, PERIMETER_OUTER).first.size());
}

TEST(RoadDrawing, ASegmentEndingOnAWiderOneReachesIntoIt)
{
    // Segment 0 runs right to (70, 50); segment 1 starts there and runs down. Column 72 lies
    // inside segment 1 and beyond segment 0's end.
    struct Case {
        const char* what;
        int crossing;      // width of segment 0
        float startX;      // where segment 1 starts
        bool reaches;      // 5 px past its start
    };
    for (const Case& c : {Case{"wider crossing", 10, 70.0f, true}, Case{"narrower crossing", 4, 70.0f, false},
                          Case{"end 0.01 px off", 10, 70.01f, false}}) {
        CRoadItem r;
        PlainLook(r.properties);
        Segments(r, {{PointF(20, 50), PointF(70, 50)}, {PointF(c.startX, 50), PointF(c.startX, 120)}},
                 {c.crossing, 6});
        auto canvas = Drawn(r);
        EXPECT_EQ(Alpha(canvas->At(72, 46)) > 200, c.reaches) << c.what;  // 4 px past the start
        EXPECT_EQ(Alpha(canvas->At(72, 44)), 0) << c.what;                 // 6 px past
        EXPECT_GT(Alpha(canvas->At(72, 52)), 200) << c.what;               // inside segment 1
        // Segment 0 ends flat on the narrower segment 1.
        EXPECT_EQ(Alpha(canvas->At(75, 52 - (c.crossing / 2 - 1))), 0) << c.what;
    }
    // Collinear segments of equal width: no extension at the joint, flat outer ends.
    CRoadItem r;
    PlainLook(r.properties);
    Segments(r, {{PointF(20, 50), PointF(70, 50)}, {PointF(70, 50), PointF(120, 50)}}, {6, 6});
    GraphicsPath body;
    r.BuildBody(r.GetItemPath(), &body);
    RectF b;
    body.GetBounds(&b);
    EXPECT_NEAR(b.X, 20, 0.05);
    EXPECT_NEAR(b.Y, 47, 0.05);
    EXPECT_NEAR(b.Width, 100, 0.05);
    EXPECT_NEAR(b.Height, 6, 0.05);
}

TEST(RoadDrawing, HiddenEdgesFillOverlapsOnceAndTheCentreLineFollowsThePreview)
{
    CRoadItem r;
    PlainLook(r.properties);
    r.properties.m_fill.SetOpacity(50);
    Segments(r, {{PointF(20, 50), PointF(120, 50)}, {PointF(70, 10), PointF(70, 100)}}, {10, 10});
    auto c = Drawn(r);
    EXPECT_NEAR(Alpha(c->At(70, 50)), Alpha(c->At(40, 50)), 2);  // the crossing shows no seam
    EXPECT_NEAR(Alpha(c->At(40, 50)), 127, 2);

    // A road being drawn: its centre line runs along the segment under the pointer too.
    CRoadItem drawing;
    PlainLook(drawing.properties);
    drawing.properties.m_fill.SetShow(false);
    drawing.properties.m_centerLine.Set(true, 2, OUTLINE_STYLE_SOLID, Color(0xFFFF0000), 100, wxString(), wxString());
    drawing.toolSettings.PenType = PEN_LINE;
    drawing.AddPoint(PointF(20, 20));
    drawing.AddPoint(PointF(100, 20));
    drawing.SetPreviewPoint(PointF(100, 150));
    auto p = Drawn(drawing);
    EXPECT_TRUE(items_test::Near(p->At(60, 20), 0xFFFF0000, 40));
    EXPECT_TRUE(items_test::Near(p->At(100, 100), 0xFFFF0000, 40));
    EXPECT_EQ(Alpha(p->At(104, 100)), 0);
}

TEST(RoadDrawing, DashedRoadsGetRoundDashesAndSvgOneStrokePerSegment)
{
    CRoadItem r;
    PlainLook(r.properties);
    r.properties.m_fill.SetStyle(OUTLINE_STYLE_DASH);
    r.properties.m_outline.Set(true, 1, OUTLINE_STYLE_SOLID, Color(0xFF000000), 100, wxString(), wxString());
    Segments(r, {{PointF(20, 50), PointF(180, 50)}}, {8});
    auto c = Drawn(r);
    int painted = 0, empty = 0;
    for (int x = 20; x < 180; ++x)
        (Alpha(c->At(x, 50)) > 0 ? painted : empty)++;
    EXPECT_GT(painted, 40);
    EXPECT_GT(empty, 20);

    SvgGraphics svg(200, 200);
    Segments(r, {{PointF(0, 100), PointF(50, 100)}}, {8, 5});
    r.Draw(&svg, 2.0);
    EXPECT_EQ(svg.GetPathCount(), 2);
    EXPECT_NE(svg.Body().find(SvgGraphics::attribute("stroke-width", 16.0f)), std::string::npos);
    EXPECT_NE(svg.Body().find(SvgGraphics::attribute("stroke-width", 10.0f)), std::string::npos);
}

TEST(RoadEditing, DeletingTheOnlySegmentDoesNothing)
{
    CRoadItem r;
    Slot slot;
    r.AssignRenderBitmap(&slot.bitmap);
    Segments(r, {{PointF(0, 0), PointF(50, 0)}, {PointF(0, 20), PointF(50, 20)}}, {4, 7});
    r.selectedSegment = 0;
    r.DeleteSegmentSelected();
    EXPECT_EQ(r.widths, (std::vector<int>{7}));
    EXPECT_EQ(itemfigures::CountFigures(r.GetItemPath()), 1);
    EXPECT_EQ(itemfigures::CountFigures(r.GetItemClickPath()), 1);
    r.selectedSegment = 0;
    r.DeleteSegmentSelected();
    EXPECT_EQ(r.widths, (std::vector<int>{7}));
    EXPECT_EQ(itemfigures::CountFigures(r.GetItemPath()), 1);
}

namespace {

// The view's pixels, row by row.
std::vector<ARGB> Pixels(Bitmap& bitmap)
{
    const Rect all(0, 0, INT(bitmap.GetWidth()), INT(bitmap.GetHeight()));
    BitmapData data;
    std::vector<ARGB> out;
    if (bitmap.LockBits(&all, ImageLockModeRead, PixelFormat32bppPARGB, &data) != Ok)
        return out;
    for (INT y = 0; y < all.Height; ++y) {
        const auto* row = reinterpret_cast<const ARGB*>(static_cast<const BYTE*>(data.Scan0) + y * data.Stride);
        out.insert(out.end(), row, row + all.Width);
    }
    bitmap.UnlockBits(&data);
    return out;
}

// The road drawn at the zoom into a 600 x 400 view centred on (cx, cy) map px.
std::vector<ARGB> DrawnAt(CRoadItem& r, double zoom, double cx, double cy)
{
    Canvas c(600, 400);
    c.graphics.SetSmoothingMode(SmoothingModeAntiAlias);
    c.graphics.TranslateTransform(REAL(-(cx - 300 / zoom) * zoom), REAL(-(cy - 200 / zoom) * zoom));
    r.Draw(&c.graphics, false, false, zoom);
    return Pixels(c.bitmap);
}

} // namespace

// Long roads are widened and united with sweeps along the axis that crosses fewer edges; drawn
// with the plain sweeps they give the same pixels. Seeded outlines long enough to take the turned
// sweeps (each runs across the map, west to east): dense (points a tenth of a pixel apart), coarse
// and jagged, looping over itself, with repeated points, and far from the origin. Where the road
// crosses itself, Clipper rounds the crossings of the widened runs in the turned frame (a fifth
// of a pixel either way): a few pixels along the loops may then differ, the edge line's wholly
// where a speck of a hole comes or goes.
TEST(RoadDrawing, LongRoadsDrawTheSameWithEitherSweep)
{
    std::mt19937 random(68);
    std::uniform_real_distribution<double> jitter(-3.0, 3.0), step(1.0, 3.0);
    struct Case {
        const char* what;
        std::vector<PointF> points;
        int width;
        bool crossing;
    };
    std::vector<Case> cases;
    Case dense{ "dense wave", {}, 4, false };
    for (int i = 0; i < 12000; ++i)
        dense.points.emplace_back(REAL(0.1 * i), REAL(300 + 100 * std::sin(0.1 * i / 100)));
    cases.push_back(dense);
    Case coarse{ "coarse jagged", {}, 6, false };
    double x = 0;
    for (int i = 0; i < 5000; ++i) {
        x += step(random);
        coarse.points.emplace_back(REAL(x), REAL(300 + 100 * std::sin(x / 700) + jitter(random)));
    }
    cases.push_back(coarse);
    Case loops{ "self-crossing loops", {}, 5, true };
    for (int i = 0; i < 6000; ++i) {
        const double t = 0.05 * i;
        loops.points.emplace_back(REAL(3 * t + 40 * std::cos(t)), REAL(300 + 40 * std::sin(t) + 80 * std::sin(t / 60)));
    }
    cases.push_back(loops);
    Case repeated{ "repeated points", {}, 8, false };
    for (int i = 0; i < 3000; ++i)
        for (int k = 0; k < (i % 50 == 0 ? 20 : 2); ++k)
            repeated.points.emplace_back(REAL(0.5 * i), REAL(300 + 150 * std::sin(0.5 * i / 400)));
    cases.push_back(repeated);
    Case far{ "far from the origin", {}, 4, false };
    for (const PointF& p : dense.points)
        far.points.emplace_back(REAL(p.X + 1.0e6), REAL(p.Y + 1.0e6));
    cases.push_back(far);

    for (const Case& c : cases)
        for (bool edges : { false, true }) {
            CRoadItem r;
            PlainLook(r.properties);
            if (edges)
                r.properties.m_outline.Set(true, 1, OUTLINE_STYLE_SOLID, Color(0xFF000000), 100, wxString(), wxString());
            r.properties.m_size = c.width;
            r.SetPolyline(c.points);
            const PointF view = c.points[c.points.size() / 2];
            for (double zoom : { 1.0, 20.0 }) {
                SCOPED_TRACE(testing::Message() << c.what << (edges ? " with edges" : "") << " at zoom " << zoom);
                CUtilities::SetShortcuts(false);
                const std::vector<ARGB> plain = DrawnAt(r, zoom, view.X, view.Y);
                CUtilities::SetShortcuts(true);
                const std::vector<ARGB> turned = DrawnAt(r, zoom, view.X, view.Y);
                ASSERT_EQ(plain.size(), turned.size());
                size_t painted = 0, differing = 0;
                int most = 0;
                for (size_t i = 0; i < plain.size(); ++i) {
                    painted += (plain[i] >> 24) != 0;
                    if (plain[i] == turned[i])
                        continue;
                    ++differing;
                    for (int shift = 0; shift < 32; shift += 8)
                        most = std::max(most, std::abs(items_test::Channel(plain[i], shift) - items_test::Channel(turned[i], shift)));
                }
                EXPECT_GT(painted, 1000u);   // the view is on the road
                if (!c.crossing) {
                    EXPECT_EQ(differing, 0u);
                } else {
                    EXPECT_LE(differing, painted / 500);
                    EXPECT_LE(most, edges ? 255 : 32);
                }
            }
        }
    // An empty road draws nothing either way.
    CRoadItem empty;
    PlainLook(empty.properties);
    EXPECT_EQ(DrawnAt(empty, 20, 0, 0), std::vector<ARGB>(600 * 400, 0));
}

// Junction caps are placed knowing only which segments of a stem have a length (not how long
// they are); the roads drawn with every segment measured (the shortcuts off) give the same
// pixels, pre-rendered and drawn at a zoom. Seeded T-junctions and crossings of straight and
// curved stems, and the stems users make: starting with a repeated point (the cap turns by the
// next segment), of two identical points, a float step long, and far from the origin.
TEST(RoadDrawing, JunctionCapsDrawTheSameMeasuredOrNot)
{
    std::mt19937 random(79);
    std::uniform_real_distribution<float> turn(-40.0f, 40.0f);
    struct Case {
        std::string what;
        std::vector<std::vector<PointF>> stems;   // the first is the bar
        std::vector<int> widths;
        bool curved = false;                      // stems after the bar as curves
    };
    std::vector<Case> cases;
    for (int s = 0; s < 5; ++s) {
        Case c{"seeded " + std::to_string(s), {{PointF(40, 100), PointF(160, 100)}}, {12}};
        for (int k = 0; k < 2 + s % 3; ++k) {
            const PointF from = k % 2 == 0 ? PointF(160, 100) : PointF(40, 100);
            c.stems.push_back({from, PointF(from.X + turn(random), from.Y + 20 + std::fabs(turn(random))),
                               PointF(from.X + turn(random), from.Y + 60 + std::fabs(turn(random)))});
            c.widths.push_back(4 + 2 * k);
        }
        c.curved = s % 2 == 1;
        cases.push_back(c);
    }
    const PointF end(160, 100);
    cases.push_back({"stem starting with a repeated point",
                     {{PointF(40, 100), end}, {end, end, end, PointF(170, 140), PointF(150, 180)}}, {12, 6}});
    cases.push_back({"stem of two identical points", {{PointF(40, 100), end}, {end, end}}, {12, 6}});
    cases.push_back({"stem a float step long",
                     {{PointF(40, 100), end}, {end, PointF(std::nextafter(end.X, 1e9f), end.Y)}}, {12, 6}});
    cases.push_back({"crossing of equal widths",
                     {{PointF(40, 100), end}, {end, PointF(160, 180)}, {PointF(160, 20), end}}, {8, 8, 8}});
    Case far{"far from the origin", {}, {12, 6, 6}};
    for (const auto& stem : cases.front().stems) {
        far.stems.emplace_back();
        for (const PointF& p : stem)
            far.stems.back().emplace_back(p.X + 1.0e6f, p.Y - 1.0e6f);
    }
    cases.push_back(far);

    size_t painted = 0;
    for (const Case& c : cases)
        for (bool edges : {false, true}) {
            CRoadItem r;
            PlainLook(r.properties);
            if (edges) {
                r.properties.m_outline.Set(true, 2, OUTLINE_STYLE_SOLID, Color(0xFF000000), 100, wxString(), wxString());
                r.properties.m_centerLine.Set(true, 1, OUTLINE_STYLE_DASH, Color(0xFFFF0000), 100, wxString(), wxString());
            }
            for (size_t k = 0; k < c.stems.size(); ++k) {
                const std::vector<PointF>& p = c.stems[k];
                r.GetItemPath()->StartFigure();
                if (c.curved && k > 0)
                    r.GetItemPath()->AddCurve(p.data(), INT(p.size()));
                else
                    r.GetItemPath()->AddLines(p.data(), INT(p.size()));
                r.GetItemClickPath()->StartFigure();
                r.GetItemClickPath()->AddLine(p.front(), p.back());
            }
            r.widths = c.widths;
            Slot slot;
            r.AssignRenderBitmap(&slot.bitmap);
            const PointF view = c.stems.front().back();
            std::vector<ARGB> rendered[2], zoomed[2];
            for (bool shortcuts : {false, true}) {
                CUtilities::SetShortcuts(shortcuts);
                r.geometryDirty = true;
                r.PreRenderItem(false, wxString(), RectF());
                ASSERT_NE(slot.bitmap, nullptr) << c.what;
                rendered[shortcuts] = Pixels(*slot.bitmap);
                zoomed[shortcuts] = DrawnAt(r, 3.0, view.X, view.Y);
                CUtilities::SetShortcuts(true);
            }
            SCOPED_TRACE(testing::Message() << c.what << (edges ? " with edges" : ""));
            EXPECT_EQ(rendered[0], rendered[1]);
            EXPECT_EQ(zoomed[0], zoomed[1]);
            for (ARGB p : rendered[0])
                painted += (p >> 24) != 0;
        }
    EXPECT_GT(painted, 50000u);   // the roads drew
}

// A road keeps the body it built for the next drawing while its centre line, widths, size and
// style stay the same (a print page or an export takes the one the view's drawing built). Seeded
// roads of several segments, drawn at several scales after each edit that changes the body (a
// width, the size with the widths following it, the style, a point moved, the same points cut
// into other segments), give exactly the pixels of a body built afresh.
TEST(RoadDrawing, AKeptBodyDrawsAsOneBuiltAfresh)
{
    std::mt19937 random(136);
    std::uniform_real_distribution<double> coord(20.0, 380.0);
    std::uniform_int_distribution<int> width(3, 14);
    const auto drawn = [](CRoadItem& r, double zoom, bool keep) {
        CRoadItem::KeepBodies(keep);
        std::vector<ARGB> pixels = DrawnAt(r, zoom, 200, 200);
        CRoadItem::KeepBodies(true);
        return pixels;
    };
    for (int trial = 0; trial < 6; ++trial) {
        CRoadItem r;
        PlainLook(r.properties);
        if (trial % 2 == 1)
            r.properties.m_outline.Set(true, 1, OUTLINE_STYLE_SOLID, Color(0xFF000000), 100, wxString(), wxString());
        std::vector<Line> lines;
        std::vector<int> widths;
        PointF at(REAL(coord(random)), REAL(coord(random)));
        for (int k = 0; k < 3 + trial % 3; ++k) {
            const PointF next(REAL(coord(random)), REAL(coord(random)));
            lines.emplace_back(at, next);
            widths.push_back(width(random));
            at = next;
        }
        Segments(r, lines, widths);
        const std::vector<std::pair<const char*, std::function<void()>>> edits = {
            {"as built", [] {}},
            {"a width", [&] { r.widths[1] += 5; }},
            {"the size", [&] {
                 r.properties.m_size += 3;
                 r.widths.clear();
             }},
            {"dashed", [&] { r.properties.m_fill.SetStyle(OUTLINE_STYLE_DASH); }},
            {"a point moved", [&] {
                 std::vector<Line> moved = lines;
                 moved.back().second.X += 7.5f;
                 r.GetItemPath()->Reset();
                 r.GetItemClickPath()->Reset();
                 Segments(r, moved, r.widths);
             }},
            {"solid again, the same points in one segment", [&] {
                 r.properties.m_fill.SetStyle(OUTLINE_STYLE_SOLID);
                 r.GetItemPath()->Reset();
                 r.GetItemClickPath()->Reset();
                 r.GetItemPath()->StartFigure();
                 for (const Line& l : lines)
                     r.GetItemPath()->AddLine(l.first, l.second);
                 r.widths = {r.properties.m_size + 2};
             }},
        };
        for (const auto& [what, edit] : edits) {
            edit();
            for (double zoom : {1.0, 2.5, 0.5}) {
                SCOPED_TRACE(testing::Message() << "trial " << trial << ", " << what << ", zoom " << zoom);
                const std::vector<ARGB> kept = drawn(r, zoom, true);
                const std::vector<ARGB> fresh = drawn(r, zoom, false);
                ASSERT_EQ(kept.size(), fresh.size());
                size_t differing = 0, painted = 0;
                for (size_t i = 0; i < kept.size(); ++i) {
                    differing += kept[i] != fresh[i];
                    painted += (fresh[i] >> 24) != 0;
                }
                EXPECT_GT(painted, 200u);
                EXPECT_EQ(differing, 0u);
            }
        }
    }
}
