// Path building while an item is drawn: the preview of each pen with its guides, shapes, runs
// cut from point lists, appending segments, finishing Beziers, closing, undo, joins of open
// paths, arcs and the drawing tools' small queries.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "items/ItemPathTestSupport.h"

using namespace itempath;

namespace {

// The arc tests give their sweeps in degrees and multiply by kPi / 180, because AddArcToPath is
// called with angles in radians.
constexpr double kPi = 3.14159265358979323846;

// A transparent bitmap the guides are drawn into.
struct Canvas {
    // The clear to alpha 0 gives both queries their baseline: Empty looks for any alpha at all,
    // and Near passes over pixels that are still mostly transparent.
    Canvas() : bitmap(240, 240, PixelFormat32bppPARGB), graphics(&bitmap) { graphics.Clear(Color(0, 0, 0, 0)); }

    // Whether a pixel within radius of (x, y) is mostly of the colour (opaque enough).
    bool Near(double x, double y, int radius, BYTE red, BYTE green, BYTE blue)
    {
        // The search covers a square, not a disc: radius 1 around (43, 80) reads the nine pixels
        // from (42, 79) to (44, 81). One matching pixel is enough, which leaves room for
        // antialiasing and rounding in the drawing.
        for (int dy = -radius; dy <= radius; ++dy)
            for (int dx = -radius; dx <= radius; ++dx) {
                const int px = int(std::lround(x)) + dx, py = int(std::lround(y)) + dy;
                // Places outside the bitmap are skipped before GetPixel is asked. A default GDI+
                // Color is opaque black, so a failed read that left it untouched would count as a
                // hit when black is searched for.
                if (px < 0 || py < 0 || px >= 240 || py >= 240)
                    continue;
                Color c;
                bitmap.GetPixel(px, py, &c);
                // A pixel counts when its alpha is above 60 and each channel differs by less than
                // 80. For red (255, 0, 0) that accepts (180, 70, 70) but not (170, 0, 0), whose
                // red is 85 away.
                if (c.GetA() > 60 && std::abs(int(c.GetR()) - red) < 80 && std::abs(int(c.GetG()) - green) < 80 &&
                    std::abs(int(c.GetB()) - blue) < 80)
                    return true;
            }
        return false;
    }
    // Stricter than Near: a single pixel with alpha 1 makes the canvas not empty, so even a faint
    // antialiased trace fails a test that expects no drawing.
    bool Empty()
    {
        for (int y = 0; y < 240; y += 1)
            for (int x = 0; x < 240; x += 1) {
                Color c;
                bitmap.GetPixel(x, y, &c);
                if (c.GetA() != 0)
                    return false;
            }
        return true;
    }

    // The bitmap must stay declared before the graphics. Members are constructed in declaration
    // order, and the graphics takes the bitmap's address and draws into it from the constructor
    // on; they are also destroyed in reverse, so the graphics goes first.
    Bitmap bitmap;
    Graphics graphics;
};

// Builds on the fractal pen and changes just its type, so the fractal settings are present
// whichever branch of the preview is tested. The 5 goes with the 33 points (2^5 + 1) that the
// tests below count for one fractal segment.
CToolSettings PenOf(MapPenType type)
{
    CToolSettings s = FractalPen(5, 0.0);
    s.PenType = type;
    return s;
}

// The pair (-1, -1) is the mark for "no point" throughout these tests: unset starts, cleared
// anchors and results such as GetLastPoint on an item without points use it too.
const PointF kNoStart(-1, -1);

// The kinds used below are 0 for a rectangle, 1 for an ellipse, 2 for a regular polygon and 3 for
// a shape that AddShapeToPath adds nothing for.
CToolSettings ShapePen(int kind)
{
    CToolSettings s;
    s.PenType = PEN_SHAPE;
    s.ShapeKind = kind;
    return s;
}

} // namespace

// ---------------------------------------------------------------- the preview dispatcher

TEST(PreviewSegment, APointerWithinHalfAPixelOfTheStartPreviewsNothingWhateverThePen)
{
    // The pointer is 0.4 off in x and 0.4 off in y. The straight distance is about 0.57, above a
    // half, so the limit has to hold for each axis separately for this case to preview nothing.
    for (MapPenType pen : {PEN_FRACTAL, PEN_BEZIER, PEN_BEZIER_FRACTAL, PEN_LINE, PEN_SHAPE}) {
        CFakePathItem item;
        item.startingPoint = PointF(10, 10);
        item.previewPoint = PointF(10.4f, 9.6f);
        // A full set of Bezier points is given, so the Bezier pens have a curve they could draw
        // and the empty result must come from the pointer being too close to the start.
        item.bezierPoints[0] = PointF(10, 10);
        item.bezierPoints[1] = PointF(30, 60);
        item.bezierPoints[2] = PointF(60, 60);
        item.bezierPoints[3] = PointF(90, 10);
        Canvas canvas;
        GraphicsPath segment;
        item.DrawPreviewSegment(&canvas.graphics, &segment, PenOf(pen), 1.0, true, kNoStart);
        EXPECT_EQ(segment.GetPointCount(), 0) << "pen " << pen;
        EXPECT_TRUE(canvas.Empty()) << "pen " << pen;
    }
}

TEST(PreviewSegment, FreehandAndUnknownPensPreviewNothing)
{
    for (int pen : {int(PEN_FREEHAND), 5, int(PEN_NONE), 12}) {
        CFakePathItem item;
        item.startingPoint = PointF(10, 10);
        item.previewPoint = PointF(120, 90);
        // The item has a start, a distant pointer and a preview list, so there is plenty to draw;
        // the pen type alone must decide that nothing is.
        item.previewPoints = {PointF(10, 10), PointF(50, 50)};
        CToolSettings settings = PenOf(PEN_LINE);
        // The cast lets bare numbers such as 5 and 12 reach the dispatcher, which has to treat
        // them like the freehand pen and add no points.
        settings.PenType = MapPenType(pen);
        GraphicsPath segment;
        item.DrawPreviewSegment(nullptr, &segment, settings, 1.0, true, kNoStart);
        EXPECT_EQ(segment.GetPointCount(), 0) << "pen " << pen;
    }
}

TEST(PreviewSegment, TheLinePenDrawsAStraightLineOrThePreviewPolylineScaled)
{
    CFakePathItem item;
    item.startingPoint = PointF(10, 10);
    item.previewPoint = PointF(60, 30);
    GraphicsPath line;
    // At scale 2 with the use-scale flag set, both ends are doubled: (10, 10) becomes (20, 20) and
    // (60, 30) becomes (120, 60).
    item.DrawPreviewSegment(nullptr, &line, PenOf(PEN_LINE), 2.0, true, kNoStart);
    const PathSnapshot d = Read(&line);
    ASSERT_EQ(d.size(), 2u);
    EXPECT_TRUE(Same(d.points[0], PointF(20, 20)));
    EXPECT_TRUE(Same(d.points[1], PointF(120, 60)));

    // Without the use-scale flag the points stay in map pixels.
    GraphicsPath unscaled;
    item.DrawPreviewSegment(nullptr, &unscaled, PenOf(PEN_LINE), 2.0, false, kNoStart);
    EXPECT_TRUE(Same(Read(&unscaled).points[1], PointF(60, 30)));

    // Once the preview list holds points, it replaces the line from the start to the pointer. The
    // last point is therefore (30, 40) doubled to (60, 80), not the pointer's (120, 60).
    item.previewPoints = {PointF(10, 10), PointF(20, 15), PointF(30, 40)};
    GraphicsPath polyline;
    item.DrawPreviewSegment(nullptr, &polyline, PenOf(PEN_LINE), 2.0, true, kNoStart);
    const PathSnapshot p = Read(&polyline);
    ASSERT_EQ(p.size(), 3u);
    EXPECT_TRUE(Same(p.points[2], PointF(60, 80)));
}

TEST(PreviewSegment, TheFractalPenRollsARingAndCutsLongSegmentsWithAutoSegment)
{
    CFakePathItem item;
    item.startingPoint = PointF(0, 0);
    item.previewPoint = PointF(250, 0);
    GraphicsPath single;
    item.DrawPreviewSegment(nullptr, &single, PenOf(PEN_FRACTAL), 1.0, true, kNoStart);
    const PathSnapshot d = Read(&single);
    // One segment at detail 5 has 32 pieces and so 33 points, and the item keeps one fractal set
    // for it.
    ASSERT_EQ(d.size(), 33u);
    EXPECT_TRUE(Same(d.points.front(), PointF(0, 0)));
    EXPECT_TRUE(Same(d.points.back(), PointF(250, 0)));
    EXPECT_EQ(item.fractalSets.size(), 1u);

    CToolSettings pen = PenOf(PEN_FRACTAL);
    // With AutoSegment the 250 units are cut into three segments. Neighbours share their joint, so
    // the path has 3 * 32 + 1 = 97 points instead of 99.
    pen.AutoSegment = true;
    GraphicsPath cut;
    item.DrawPreviewSegment(nullptr, &cut, pen, 2.0, true, kNoStart);
    ASSERT_EQ(item.previewPoints.size(), 4u) << "the start and three cut points, kept on the item";
    // The cut points stay on the item in map pixels, ending at (250, 0), while the path built from
    // them is scaled by 2 and ends at (500, 0).
    EXPECT_TRUE(Same(item.previewPoints.back(), PointF(250, 0)));
    const PathSnapshot c = Read(&cut);
    ASSERT_EQ(c.size(), 97u);
    EXPECT_TRUE(Same(c.points.back(), PointF(500, 0)));

    // Moving the pointer must drop the cut points, since they describe a segment to the old
    // position and a filled list takes precedence over the pointer, as the line pen shows.
    item.SetPreviewPoint(PointF(100, 100));
    EXPECT_TRUE(item.previewPoints.empty());
}

TEST(PreviewSegment, TheBezierPenIsAStraightLineUntilTheAnchorIsSet)
{
    CFakePathItem item;
    item.startingPoint = PointF(10, 10);
    item.previewPoint = PointF(80, 40);
    // No Bezier point has been set on the item yet, so the pen has just the start and the pointer
    // to work with and gives a two-point line.
    GraphicsPath line;
    item.DrawPreviewSegment(nullptr, &line, PenOf(PEN_BEZIER), 1.0, true, kNoStart);
    const PathSnapshot d = Read(&line);
    ASSERT_EQ(d.size(), 2u);
    EXPECT_TRUE(Same(d.points[1], PointF(80, 40)));

    item.bezierPoints[0] = PointF(10, 10);
    item.bezierPoints[1] = PointF(20, 40);
    item.bezierPoints[2] = PointF(50, 60);
    item.bezierPoints[3] = PointF(90, 10);
    GraphicsPath curve;
    // The start is handed over already scaled, (10, 10) as (20, 20), while the item's own points
    // are scaled inside the call: (50, 60) becomes (100, 120) and (90, 10) becomes (180, 20).
    item.AddBezierSegment(&curve, PointF(20, 20), 2.0);
    const PathSnapshot c = Read(&curve);
    ASSERT_EQ(c.size(), 4u);
    // The first control point repeats the start. The stored handle (20, 40) is not used for it,
    // and with an empty path there is no earlier curve whose control could be mirrored.
    EXPECT_EQ(c.points, (std::vector<PointF>{PointF(20, 20), PointF(20, 20), PointF(100, 120), PointF(180, 20)}));
}

TEST(PreviewSegment, ABezierAfterABezierStartsWithThePreviousControlMirroredThroughTheJoint)
{
    CFakePathItem item;
    const PointF curve[4] = {PointF(0, 0), PointF(10, 20), PointF(40, 20), PointF(50, 0)};
    item.path.AddBeziers(curve, 4);
    item.bezierPoints[0] = PointF(50, 0);
    item.bezierPoints[2] = PointF(80, 30);
    item.bezierPoints[3] = PointF(100, 0);
    item.previewPoint = PointF(100, 0);

    GraphicsPath path;
    // The earlier curve is put in the output path as well as in the item's path, so the new
    // segment continues a real curve: 4 points and 3 more make 7, and index 4 is the new first
    // control.
    path.AddBeziers(curve, 4);
    item.AddBezierSegment(&path, PointF(50, 0), 1.0);
    const PathSnapshot d = Read(&path);
    ASSERT_EQ(d.size(), 7u);
    // The joint is (50, 0) and the control before it (40, 20), so the mirrored one is (2 * 50 -
    // 40, 2 * 0 - 20) = (60, -20). This keeps the tangent unbroken across the joint.
    EXPECT_TRUE(Same(d.points[4], PointF(60, -20)));   // 2 L - Q
    EXPECT_TRUE(Same(d.points[6], PointF(100, 0)));

    // Without an anchor the curve bends towards the pointer.
    item.bezierPoints[0] = PointF(-1, -1);
    item.previewPoint = PointF(90, 40);
    GraphicsPath towards;
    towards.AddBeziers(curve, 4);
    item.AddBezierSegment(&towards, PointF(50, 0), 1.0);
    const PathSnapshot t = Read(&towards);
    // The second control and the end both land on the pointer, so the curve leaves along the
    // mirrored direction and runs into (90, 40).
    EXPECT_TRUE(Same(t.points[5], PointF(90, 40)));
    EXPECT_TRUE(Same(t.points[6], PointF(90, 40)));
}

TEST(PreviewSegment, TheBezierGuideIsDrawnOnceTheAnchorIsSet)
{
    CFakePathItem item;
    item.startingPoint = PointF(10, 10);
    item.bezierPoints[1] = PointF(20, 40);
    item.bezierPoints[2] = PointF(100, 40);
    Canvas none;
    // Both handles are set but the anchor in bezierPoints[0] is not, and that alone must keep the
    // guide from being drawn.
    item.DrawBezierGuides(PointF(), &none.graphics, 1.0);
    EXPECT_TRUE(none.Empty());

    item.bezierPoints[0] = PointF(10, 10);
    Canvas guide;
    // At scale 2 the handles (20, 40) and (100, 40) are drawn at (40, 80) and (200, 80). The first
    // probe is the middle of the line between them and the second lies 3 pixels right of the first
    // handle.
    item.DrawBezierGuides(PointF(), &guide.graphics, 2.0);
    EXPECT_TRUE(guide.Near(120, 80, 1, 0, 0, 0)) << "the handle line at twice the coordinates";
    EXPECT_TRUE(guide.Near(43, 80, 1, 0, 0, 0)) << "the circle round the first handle";
    // This is the middle of the handle line at its unscaled coordinates, so a mark here would mean
    // that the scale had been left out.
    EXPECT_FALSE(guide.Near(60, 40, 3, 0, 0, 0));
}

TEST(PreviewSegment, TheBezierFractalPenDrawsNoGuideBeforeTheAnchorAndTheGuideFromTheSecondPointOn)
{
    CFakePathItem item;
    item.startingPoint = PointF(10, 10);
    item.previewPoint = PointF(150, 60);
    Canvas first;
    GraphicsPath segment;
    item.DrawPreviewSegment(&first.graphics, &segment, PenOf(PEN_BEZIER_FRACTAL), 1.0, true, kNoStart);
    const PathSnapshot d = Read(&segment);
    // With no points in the item's path the pen gives a plain fractal segment of 33 points from
    // the start to the pointer, and the canvas stays blank.
    ASSERT_EQ(d.size(), 33u);
    EXPECT_TRUE(Same(d.points.front(), PointF(10, 10)));
    EXPECT_TRUE(Same(d.points.back(), PointF(150, 60)));
    EXPECT_TRUE(first.Empty());

    // From the second point on, the handle guide follows every segment.
    item.path.AddLine(PointF(10, 10), PointF(40, 10));
    item.bezierPoints[1] = PointF(60, 100);
    item.bezierPoints[2] = PointF(160, 100);
    Canvas second;
    GraphicsPath more;
    // The output path starts with the two points the item already has, which is why the count must
    // exceed 2 to show that a segment was added.
    more.AddLine(PointF(10, 10), PointF(40, 10));
    item.DrawPreviewSegment(&second.graphics, &more, PenOf(PEN_BEZIER_FRACTAL), 1.0, true, kNoStart);
    EXPECT_GT(more.GetPointCount(), 2);
    // The handles are (60, 100) and (160, 100), so the guide's middle is (110, 100) at scale 1.
    EXPECT_TRUE(second.Near(110, 100, 1, 0, 0, 0));
}

TEST(PreviewSegment, ARiverBuildsInMapPixelsWhileItsGuidesAreDrawnAtTheScale)
{
    for (ItemType kind : {ITEM_RIVER, ITEM_REGION}) {
        CFakePathItem item(PATH_KIND_OPEN, kind);
        item.startingPoint = PointF(10, 10);
        item.previewPoint = PointF(100, 10);
        const CBezierCurve curve(PointF(10, 10), PointF(30, 50), PointF(70, 50), PointF(100, 10));
        Canvas canvas;
        GraphicsPath path;
        item.AddBezierFractalSegment(&path, curve, PointF(10, 10), &canvas.graphics, FractalPen(5, 0.0), 2.0);
        const PathSnapshot d = Read(&path);
        // The curve segment has three times the pieces of a straight one, 3 * 32 + 1 = 97 points,
        // for both item types.
        ASSERT_EQ(d.size(), 97u);
        // The same scale of 2 is passed for both items, yet the river's path ends at (100, 10) and
        // the region's at (200, 20). The guides below are expected at the same doubled place for
        // both.
        const double k = kind == ITEM_RIVER ? 1.0 : 2.0;
        EXPECT_NEAR(d.points.back().X, 100.0 * k, 1e-3) << kind;
        EXPECT_NEAR(d.points.back().Y, 10.0 * k, 1e-3) << kind;
        // The red curve passes through the curve's middle at twice the map coordinates, the
        // handle guide between the two handles too.
        const CBezierCurve plain(PointF(10, 10), PointF(10, 10), PointF(70, 50), PointF(100, 10));
        // The comparison curve has its first control on the start, (10, 10), instead of the given
        // (30, 50), as no curve precedes it. Its middle is ((10 + 30 + 210 + 100) / 8, (10 + 30 +
        // 150 + 10) / 8) = (43.75, 25), so red is looked for at (87.5, 50).
        const PointF middle = plain.BezierPointFromT(0.5);
        EXPECT_TRUE(canvas.Near(2 * middle.X, 2 * middle.Y, 1, 255, 0, 0)) << kind;
        // The guide does use the given handles: the middle of (30, 50) and (70, 50) is (50, 50),
        // doubled to (100, 100).
        EXPECT_TRUE(canvas.Near(100, 100, 1, 0, 0, 0)) << kind;
    }
}

// ---------------------------------------------------------------- shapes

TEST(Shapes, RectanglesByDragFixedSizeRatioAndCentre)
{
    struct Case {
        const char* name;
        bool fixedSize, fromCenter, fixedRatio;
        PointF p1, p2;
        RectF box;
    };
    // In each case p1 is the pointer and p2 the start of the drag. "From centre" mirrors the
    // offsets 30 and 40 about (100, 10), which gives a 60 by 80 box at (70, -30). With the ratio
    // held, the height of 40 is kept, the width becomes 40 / 2 = 20, and the side at x = 100 stays
    // in place.
    const Case cases[] = {
        {"drag", false, false, false, PointF(30, 50), PointF(100, 10), RectF(30, 10, 70, 40)},
        {"drag other way", false, false, false, PointF(130, 50), PointF(100, 10), RectF(100, 10, 30, 40)},
        {"ratio 2", false, false, true, PointF(30, 50), PointF(100, 10), RectF(80, 10, 20, 40)},
        {"from centre", false, true, false, PointF(130, 50), PointF(100, 10), RectF(70, -30, 60, 80)},
        {"fixed, centred on the pointer", true, true, false, PointF(100, 100), PointF(10, 10), RectF(80, 80, 40, 40)},
        {"fixed, corner at the pointer", true, false, false, PointF(100, 100), PointF(10, 10), RectF(100, 100, 40, 40)},
        {"fixed, no pointer", true, false, false, PointF(-1, -1), PointF(10, 10), RectF(10, 10, 40, 40)},
    };
    for (const Case& c : cases) {
        CFakePathItem item;
        CToolSettings s = ShapePen(0);
        s.FixedSize = c.fixedSize;
        s.FixedWidth = s.FixedHeight = 40;
        s.FromCenter = c.fromCenter;
        s.KeepProportions = c.fixedRatio;
        GraphicsPath path;
        // The last argument is the width-to-height setting for kept proportions and not a scale:
        // height 40 goes with width 20, and the plain drags are not enlarged by it.
        item.AddShapeToPath(&path, c.p1, c.p2, false, s, 2.0);
        const PathSnapshot d = Read(&path);
        ASSERT_EQ(d.size(), 5u) << c.name;
        const RectF& b = c.box;
        EXPECT_EQ(d.points, (std::vector<PointF>{PointF(b.X, b.Y), PointF(b.X + b.Width, b.Y),
                                                 PointF(b.X + b.Width, b.Y + b.Height), PointF(b.X, b.Y + b.Height),
                                                 PointF(b.X, b.Y)}))
            << c.name;
        // A closed rectangle repeats its first corner as a fifth point and also carries the close
        // flag; code that counts corners has to allow for the repeat.
        EXPECT_NE(d.types.back() & C, 0) << c.name;
    }
}

TEST(Shapes, OpenShapesHaveThreeSidesOrFivePointsThatReturnToTheStart)
{
    CFakePathItem item;
    GraphicsPath rectangle;
    item.AddShapeToPath(&rectangle, PointF(0, 0), PointF(50, 30), true, ShapePen(0), 1.0);
    const PathSnapshot r = Read(&rectangle);
    // An open rectangle has four corners joined by three sides, without the repeated corner or the
    // close flag.
    ASSERT_EQ(r.size(), 4u);
    EXPECT_EQ(r.types.back() & C, 0);

    GraphicsPath ellipse;
    item.AddShapeToPath(&ellipse, PointF(0, 0), PointF(50, 30), true, ShapePen(1), 1.0);
    const PathSnapshot e = Read(&ellipse);
    ASSERT_EQ(e.size(), 5u);
    EXPECT_TRUE(Same(e.points.front(), e.points.back()));
    // The open ellipse is reduced to its axis points, starting at the right and going through the
    // bottom, left and top. It returns to its start by a fifth point, not by the close flag.
    EXPECT_EQ(e.points, (std::vector<PointF>{PointF(50, 15), PointF(25, 30), PointF(0, 15), PointF(25, 0),
                                             PointF(50, 15)}));
    EXPECT_EQ(e.types.back() & C, 0);

    GraphicsPath closedEllipse;
    item.AddShapeToPath(&closedEllipse, PointF(0, 0), PointF(50, 30), false, ShapePen(1), 1.0);
    RectF bounds;
    closedEllipse.GetBounds(&bounds);
    EXPECT_NEAR(bounds.Width, 50.0, 1e-3);
    EXPECT_NEAR(bounds.Height, 30.0, 1e-3);
    EXPECT_NE(Read(&closedEllipse).types.back() & C, 0);

    GraphicsPath freeshape;
    item.AddShapeToPath(&freeshape, PointF(0, 0), PointF(50, 30), false, ShapePen(3), 1.0);
    EXPECT_EQ(freeshape.GetPointCount(), 0);
}

TEST(Shapes, RegularPolygonsStartAtTheTopForOddSidesAndAreSquareForFour)
{
    CFakePathItem item;
    CToolSettings s = ShapePen(2);
    s.FromCenter = true;
    s.FixedSize = true;
    // The fixed height of 100 is the diameter, so the radius is 50 about the pointer (100, 100)
    // and the top vertex is at (100, 50). Five vertices and the repeated first one make 6 points.
    s.FixedHeight = 100;
    s.PolygonSides = 5;
    GraphicsPath pentagon;
    item.AddShapeToPath(&pentagon, PointF(100, 100), PointF(0, 0), false, s, 1.0);
    const PathSnapshot p = Read(&pentagon);
    ASSERT_EQ(p.size(), 6u);
    EXPECT_NEAR(p.points[0].X, 100.0, 1e-4);
    EXPECT_NEAR(p.points[0].Y, 50.0, 1e-4) << "the top vertex, y pointing down";
    EXPECT_TRUE(Same(p.points.back(), p.points.front()));
    EXPECT_NE(p.types.back() & C, 0);

    s.PolygonSides = 4;
    GraphicsPath square;
    // Passing true for the open flag leaves out the repeated vertex, so four sides give exactly 4
    // points, the first about 35.36 right of and below the centre.
    item.AddShapeToPath(&square, PointF(100, 100), PointF(0, 0), true, s, 1.0);
    const PathSnapshot q = Read(&square);
    ASSERT_EQ(q.size(), 4u);
    const double half = 50.0 / std::sqrt(2.0);
    EXPECT_NEAR(q.points[0].X, 100 + half, 1e-4);
    EXPECT_NEAR(q.points[0].Y, 100 + half, 1e-4);
    EXPECT_NEAR(q.points[1].X, 100 - half, 1e-4);
    EXPECT_NEAR(q.points[1].Y, q.points[0].Y, 1e-4) << "a horizontal side";
    EXPECT_NEAR(q.points[2].X, q.points[1].X, 1e-4) << "a vertical side";

    // Diameters: |dx| + |dy| from the centre, else the smaller of the two; corner-anchored
    // without "From Center".
    struct Case {
        bool fromCenter;
        PointF p1;
        double radius;
        PointF centre;
    };
    // From the centre the offsets 30 and 40 add up to a diameter of 70, radius 35. From a corner
    // the smaller one counts: 30 gives radius 15 about (115, 115). For (40, 60) the offsets are
    // -60 and -40, so the radius is 20 and the centre moves up and left to (80, 80).
    for (const Case c : {Case{true, PointF(130, 140), 35.0, PointF(100, 100)},
                         Case{false, PointF(130, 140), 15.0, PointF(115, 115)},
                         Case{false, PointF(40, 60), 20.0, PointF(80, 80)}}) {
        CToolSettings t = ShapePen(2);
        t.PolygonSides = 6;
        t.FromCenter = c.fromCenter;
        GraphicsPath hexagon;
        item.AddShapeToPath(&hexagon, c.p1, PointF(100, 100), false, t, 1.0);
        for (const PointF& v : Read(&hexagon).points)
            EXPECT_NEAR(Distance(v, c.centre), c.radius, 1e-3);
    }

    // Zero sides must end in an empty path, even though the size and the centre are still valid
    // from the cases above.
    s.PolygonSides = 0;
    GraphicsPath none;
    item.AddShapeToPath(&none, PointF(100, 100), PointF(0, 0), false, s, 1.0);
    EXPECT_EQ(none.GetPointCount(), 0);
}

// ---------------------------------------------------------------- runs of points

TEST(PathSegmentFromPoints, CutsAnOpenRunAndLeavesTheCallersTypes)
{
    CFakePathItem item;
    PointF points[5] = {PointF(0, 0), PointF(10, 0), PointF(20, 10), PointF(30, 10), PointF(40, 0)};
    BYTE types[5] = {S, L, B, B, BYTE(B | C)};
    GraphicsPath out;
    // Both indices are inclusive, so 1 to 4 copies four points. The first is retyped as a start
    // and the close flag is taken off the last, which turns the piece into a valid open figure of
    // its own.
    item.GetPathSegmentFromPoints(&out, points, types, 1, 4, 5);
    const PathSnapshot d = Read(&out);
    EXPECT_EQ(d.points, (std::vector<PointF>{PointF(10, 0), PointF(20, 10), PointF(30, 10), PointF(40, 0)}));
    EXPECT_EQ(d.types, (std::vector<BYTE>{S, B, B, B}));
    // The retyping must happen on a copy: the caller's arrays keep their line type at 1 and the
    // close flag at 4, so other runs can be cut from the same lists.
    EXPECT_EQ(types[1], L);
    EXPECT_EQ(types[4], BYTE(B | C));

    // The ranges are one past the end, reversed and negative. The output path still holds four
    // points from the call above, so a count of 0 shows that a refused range also empties it.
    for (auto [first, last] : {std::pair{1, 5}, std::pair{3, 2}, std::pair{-1, 2}}) {
        item.GetPathSegmentFromPoints(&out, points, types, first, last, 5);
        EXPECT_EQ(out.GetPointCount(), 0) << first << ".." << last;
    }
}

// ---------------------------------------------------------------- segments, Beziers, closing, undo

TEST(DrawnSegments, EachSegmentJoinsTheFigureAndAddsOneClickNode)
{
    CFakePathItem item;
    item.startingPoint = PointF(0, 0);
    GraphicsPath first;
    first.AddLine(PointF(0, 0), PointF(50, 0));
    item.AddSegment(&first, nullptr, false, false);
    GraphicsPath second;
    second.AddLine(PointF(50, 0), PointF(50, 50));
    // Leftover preview points are planted here so the later check can see that AddSegment clears
    // them; otherwise the old preview would stay next to the finished segment.
    item.previewSegment->AddLine(PointF(1, 1), PointF(2, 2));
    item.AddSegment(&second, nullptr, false, false);

    const PathSnapshot d = Read(&item.path);
    // The end of the first segment and the start of the second are the same point and are stored
    // once, so two lines give three points in one figure.
    EXPECT_EQ(d.points, (std::vector<PointF>{PointF(0, 0), PointF(50, 0), PointF(50, 50)}));
    EXPECT_EQ(d.types, (std::vector<BYTE>{S, L, L}));
    EXPECT_EQ(Read(item.clickPath).points, d.points);
    EXPECT_EQ(item.previewSegment->GetPointCount(), 0);

    // Nodes given: the click segment carries them and no further node is added.
    GraphicsPath freehand, nodes;
    const PointF run[3] = {PointF(50, 50), PointF(60, 55), PointF(70, 50)};
    freehand.AddLines(run, 3);
    nodes.AddLine(PointF(50, 50), PointF(70, 50));
    // The run adds two new points to the item path, 3 + 2 = 5, but its node path adds one to the
    // click path, 3 + 1 = 4, as the shared start is merged in both.
    item.AddSegment(&freehand, &nodes, true, false);
    EXPECT_EQ(item.path.GetPointCount(), 5);
    EXPECT_EQ(Read(item.clickPath).points.back(), PointF(70, 50));
    EXPECT_EQ(item.clickPath->GetPointCount(), 4);
}

TEST(DrawnSegments, FinishBezierJoinsSmoothlyOrFallsBackToALine)
{
    CFakePathItem none;
    // With no anchor there is no curve to finish: the result is the "no point" mark and the path
    // stays empty.
    EXPECT_TRUE(Same(none.FinishBezier(PointF()), PointF(-1, -1)));
    EXPECT_EQ(none.path.GetPointCount(), 0);

    CFakePathItem item;
    item.bezierPoints[0] = PointF(0, 0);
    item.bezierPoints[2] = PointF(30, 40);
    item.bezierPoints[3] = PointF(50, 0);
    // The return value is the curve's end, where the next segment starts. The first control falls
    // on the start because no curve comes before it.
    EXPECT_TRUE(Same(item.FinishBezier(PointF()), PointF(50, 0)));
    EXPECT_EQ(Read(&item.path).points,
              (std::vector<PointF>{PointF(0, 0), PointF(0, 0), PointF(30, 40), PointF(50, 0)}));
    // The anchor is cleared after each finish, so the test has to set it again before every
    // further curve.
    EXPECT_TRUE(Same(item.bezierPoints[0], PointF(-1, -1)));

    // After a curve: the first control mirrors the previous second control about the joint.
    item.bezierPoints[0] = PointF(50, 0);
    item.bezierPoints[2] = PointF(80, 30);
    item.bezierPoints[3] = PointF(100, 0);
    item.FinishBezier(PointF());
    // The previous second control is (30, 40) and the joint (50, 0), so the mirrored control is
    // (70, -40).
    EXPECT_TRUE(Same(Read(&item.path).points[4], PointF(70, -40)));

    // A second control level with the end: towards the pointer after a curve...
    item.bezierPoints[0] = PointF(100, 0);
    item.bezierPoints[2] = PointF(130, 0);
    item.bezierPoints[3] = PointF(150, 0);
    // The second control (130, 0) and the end (150, 0) have the same y. In that case the curve
    // ends at the pointer (140, 20), and the stored end is passed over.
    item.previewPoint = PointF(140, 20);
    item.FinishBezier(PointF());
    EXPECT_TRUE(Same(Read(&item.path).points.back(), PointF(140, 20)));

    // ...and a straight line after a line.
    CFakePathItem line;
    line.path.AddLine(PointF(0, 0), PointF(20, 0));
    line.bezierPoints[0] = PointF(20, 0);
    line.bezierPoints[2] = PointF(20, 30);
    line.bezierPoints[3] = PointF(40, 30);
    line.FinishBezier(PointF());
    const PathSnapshot l = Read(&line.path);
    EXPECT_EQ(l.types.back(), L);
    EXPECT_TRUE(Same(l.points.back(), PointF(40, 30)));
}

TEST(DrawnSegments, ClosingAddsASegmentOnlyWhenTheLastPointIsMoreThanHalfAUnitAway)
{
    struct Case {
        PointF last;
        int added;
    };
    // (0.4, 0.4) is about 0.57 from the start in a straight line but adds nothing, so each axis is
    // compared on its own. (0.6, 0) is past the half in x and gets a closing fractal of 32 more
    // points.
    for (const Case c : {Case{PointF(0.4f, 0.4f), 0}, Case{PointF(0.6f, 0.0f), 32}}) {
        CFakePathItem item(PATH_KIND_CLOSED);
        item.startingPoint = PointF(0, 0);
        const PointF nodes[4] = {PointF(0, 0), PointF(100, 0), PointF(100, 100), c.last};
        item.path.AddLines(nodes, 4);
        // The pointer and a rolled fractal set are put in place first, so the checks can show that
        // closing throws away both and prepares the item for drawing once.
        item.previewPoint = PointF(3, 3);
        item.ReRollFractalArray(5, FRACTAL_ROLL_NEW);
        CToolSettings pen = FractalPen(5, 0.0);
        item.ClosePathItem(&item.path, &pen, false, false);
        const PathSnapshot d = Read(&item.path);
        EXPECT_EQ(int(d.size()), 4 + c.added);
        EXPECT_NE(d.types.back() & C, 0);
        EXPECT_TRUE(Same(item.previewPoint, PointF(-1, -1)));
        EXPECT_TRUE(item.fractalSets.empty());
        EXPECT_EQ(item.preRenders, 1);
    }
}

TEST(DrawnSegments, ClosingWithTheBezierPenEndsExactlyOnTheStartWithASmoothJoint)
{
    CFakePathItem item(PATH_KIND_CLOSED);
    item.startingPoint = PointF(0, 0);
    item.path.AddLine(PointF(0, 0), PointF(100, 0));
    item.path.AddBezier(PointF(100, 0), PointF(150, 50), PointF(150, 100), PointF(100, 100));
    item.clickPath->AddLine(PointF(0, 0), PointF(100, 0));
    item.clickPath->AddLine(PointF(100, 0), PointF(100, 100));
    CToolSettings pen = PenOf(PEN_BEZIER);
    item.ClosePathItem(&item.path, &pen, false, false);
    const PathSnapshot d = Read(&item.path);
    ASSERT_EQ(d.size(), 8u);
    // The last curve arrives at (100, 100) from the control (150, 100), so the mirrored control is
    // (50, 100). The path had 5 points and the closing curve adds 3.
    EXPECT_TRUE(Same(d.points[5], PointF(50, 100)));
    EXPECT_TRUE(Same(d.points.back(), PointF(0, 0)));
    EXPECT_EQ(d.types.back(), BYTE(B | C));
}

TEST(DrawnSegments, ClosingListsLinesAndLeavesShapesOpen)
{
    for (MapPenType pen : {PEN_LINE, PEN_FREEHAND}) {
        CFakePathItem lines(PATH_KIND_CLOSED);
        lines.startingPoint = PointF(0, 0);
        lines.path.AddLine(PointF(0, 0), PointF(100, 0));
        // The first preview point equals the path's end and is merged, (60, 80) is added, and
        // closing then brings in the start (0, 0).
        lines.previewPoints = {PointF(100, 0), PointF(60, 80)};
        CToolSettings line = PenOf(pen);
        lines.ClosePathItem(&lines.path, &line, false, false);
        EXPECT_EQ(Read(&lines.path).points,
                  (std::vector<PointF>{PointF(0, 0), PointF(100, 0), PointF(60, 80), PointF(0, 0)}))
            << "pen " << pen;
    }

    CFakePathItem shape(PATH_KIND_CLOSED);
    shape.path.AddLine(PointF(10, 10), PointF(100, 0));
    // A filled cache is planted so that its reset to -1 is visible. The shape pen drops the cached
    // bounds but adds no close flag and does no pre-render.
    shape.cachedBounds = RectF(1, 1, 5, 5);
    CToolSettings shapes = PenOf(PEN_SHAPE);
    shape.ClosePathItem(&shape.path, &shapes, false, false);
    EXPECT_EQ(Read(&shape.path).types.back() & C, 0);
    EXPECT_EQ(shape.cachedBounds.X, -1.0f);
    EXPECT_EQ(shape.preRenders, 0);
}

TEST(DrawnSegments, UndoRemovesTheLastSegmentAndItsClickNode)
{
    CFakePathItem item;
    item.startingPoint = PointF(0, 0);
    const PointF nodes[4] = {PointF(0, 0), PointF(50, 0), PointF(50, 50), PointF(0, 80)};
    for (int i = 0; i + 1 < 4; ++i) {
        GraphicsPath segment;
        segment.AddLine(nodes[i], nodes[i + 1]);
        item.AddSegment(&segment, nullptr, false, false);
    }
    // A half-set curve must not survive an undo, because its anchor would refer to a point that
    // may have been removed.
    item.bezierPoints[0] = PointF(5, 5);
    const RectF dirty = item.UndoSegment();
    EXPECT_EQ(Read(&item.path).points, (std::vector<PointF>{PointF(0, 0), PointF(50, 0), PointF(50, 50)}));
    EXPECT_EQ(item.clickPath->GetPointCount(), 3);
    EXPECT_TRUE(Same(item.bezierPoints[0], PointF(-1, -1)));
    // The removed line spans just 30 in height, from y = 50 to 80, and the remaining path 50. A
    // height of 80 means the rectangle covers the whole path as it was before the undo.
    EXPECT_FLOAT_EQ(dirty.Height, 80.0f);

    CFakePathItem empty;
    const RectF nothing = empty.UndoSegment();
    EXPECT_EQ(nothing.Width, 0.0f);
    EXPECT_EQ(empty.path.GetPointCount(), 0);
}

// ---------------------------------------------------------------- queries

TEST(DrawingQueries, TheStartPointCircleIsEightScreenPixelsAcross)
{
    CFakePathItem item;
    item.startingPoint = PointF(50, 50);
    // The radius is 4 screen pixels: at zoom 1 an offset of 3 is inside and 5 is outside. Zoom 2
    // halves the reach to 2 map units, so 3 is outside.
    EXPECT_TRUE(item.IsOverStartPoint(PointF(53, 50)));
    EXPECT_FALSE(item.IsOverStartPoint(PointF(55, 50)));
    item.WriteAppData().m_zoomToolSettings.ZoomFactor = 2.0;
    EXPECT_FALSE(item.IsOverStartPoint(PointF(53, 50)));
    // The zoom goes back to 1 so that the scale factor acts alone. At 2 it doubles the reach to 8
    // units, and an offset of 7 is inside.
    item.WriteAppData().m_zoomToolSettings.ZoomFactor = 1.0;
    item.WriteAppData().m_dScaleFactor = 2.0;
    EXPECT_TRUE(item.IsOverStartPoint(PointF(57, 50)));
}

TEST(DrawingQueries, PointCountAndLastPointCountTheStartWhileThePathIsEmpty)
{
    CFakePathItem item;
    item.startingPoint = PointF(5, 6);
    EXPECT_EQ(item.GetNumberPoints(), 1);
    EXPECT_TRUE(Same(item.GetLastPoint(), PointF(5, 6)));
    // A negative x alone makes the start count as unset, although y still holds 6.
    item.startingPoint = PointF(-1, 6);
    EXPECT_EQ(item.GetNumberPoints(), 0);
    EXPECT_TRUE(Same(item.GetLastPoint(), PointF(-1, -1)));
    item.path.AddLine(PointF(1, 2), PointF(3, 4));
    EXPECT_EQ(item.GetNumberPoints(), 2);
    EXPECT_TRUE(Same(item.GetLastPoint(), PointF(3, 4)));
}

TEST(DrawingQueries, ShapeSizeAndPreview)
{
    CFakePathItem item;
    EXPECT_TRUE(item.ValidateShapeSize()) << "no tool settings";
    item.hasSettings = true;
    item.startingPoint = PointF(0, 0);
    struct Case {
        PointF preview;
        bool valid;
    };
    // Both offsets must exceed 5, whatever their sign: exactly 5 fails, (5.01, 3) fails on y, and
    // (-6, -6) passes.
    for (const Case c : {Case{PointF(5, 5), false}, Case{PointF(5.01f, 5.01f), true}, Case{PointF(5.01f, 3), false},
                         Case{PointF(-6, -6), true}})
    {
        item.previewPoint = c.preview;
        EXPECT_EQ(item.ValidateShapeSize(), c.valid) << c.preview.X << ", " << c.preview.Y;
    }
    // A fixed-size shape takes nothing from the length of the drag, so even an offset of 1 is
    // valid.
    item.settings.FixedSize = true;
    item.previewPoint = PointF(1, 1);
    EXPECT_TRUE(item.ValidateShapeSize());

    CFakePathItem blank;
    blank.startingPoint = PointF(-1, -1);
    CToolSettings shape = ShapePen(0);
    shape.FixedSize = true;
    EXPECT_FALSE(blank.IsPreview(shape)) << "no preview point";
    blank.previewPoint = PointF(20, 20);
    // A fixed-size shape can be previewed at the pointer before any start is set. Without the
    // fixed size the same item has nothing to measure from, until its path holds points.
    EXPECT_TRUE(blank.IsPreview(shape));
    shape.FixedSize = false;
    EXPECT_FALSE(blank.IsPreview(shape));
    blank.path.AddLine(PointF(0, 0), PointF(1, 1));
    EXPECT_TRUE(blank.IsPreview(PenOf(PEN_LINE)));
}


TEST(DrawingQueries, CentroidOfAnAreaOfAShortOpenLineAndOfAFigureWithoutArea)
{
    CFakePathItem square(PATH_KIND_CLOSED);
    square.path.AddRectangle(RectF(10, 20, 40, 40));
    PointF c = square.FindCentroid(nullptr);
    EXPECT_NEAR(c.X, 30.0, 0.5);
    EXPECT_NEAR(c.Y, 40.0, 0.5);

    // A two-point open line has the widened band's middle.
    CFakePathItem line(PATH_KIND_OPEN);
    line.path.AddLine(PointF(0, 100), PointF(60, 100));
    c = line.FindCentroid(nullptr);
    EXPECT_NEAR(c.X, 30.0, 1.0);
    EXPECT_NEAR(c.Y, 100.0, 1.0);

    // A closed figure that folds back on itself has no area: the midpoint of its first and last
    // points, not the middle of its bounds.
    CFakePathItem fold(PATH_KIND_CLOSED);
    const PointF there[3] = {PointF(0, 0), PointF(80, 0), PointF(20, 0)};
    fold.path.AddLines(there, 3);
    c = fold.FindCentroid(nullptr);
    // The first point is (0, 0) and the last (20, 0), which gives (10, 0); the middle of the
    // bounds would be (40, 0).
    EXPECT_TRUE(Same(c, PointF(10, 0))) << c.X << ", " << c.Y;

    CFakePathItem empty(PATH_KIND_CLOSED);
    EXPECT_TRUE(Same(empty.FindCentroid(nullptr), PointF(-1, -1)));
}
TEST(Arcs, AFullSweepClosesTheEllipseAndASmallerOneStaysOpen)
{
    struct Case {
        double degrees;
        bool closed;
    };
    // The size of the sweep decides, not its direction: -400 degrees closes like 359.5, while 358
    // stays open. The limit lies between 358 and 359.5.
    for (const Case c : {Case{359.5, true}, Case{358.0, false}, Case{-400.0, true}}) {
        CFakePathItem item;
        GraphicsPath path;
        double width = 0, height = 0;
        item.AddArcToPath(&path, PointF(100, 60), PointF(0, 0), 0.0, c.degrees * kPi / 180.0, false, false, 0.5,
                          width, height);
        EXPECT_EQ(width, 100.0);
        // The ratio 0.5 sets the height from the width, 100 * 0.5 = 50, and not from the drag's
        // 60.
        EXPECT_EQ(height, 50.0);
        const PathSnapshot d = Read(&path);
        ASSERT_FALSE(d.points.empty());
        EXPECT_EQ((d.types.back() & C) != 0, c.closed) << c.degrees;
        RectF bounds;
        path.GetBounds(&bounds);
        EXPECT_NEAR(bounds.Width, 100.0, 0.5);
        EXPECT_NEAR(bounds.Height, 50.0, 0.5);
    }

    CFakePathItem centred;
    GraphicsPath path;
    double width = 0, height = 0;
    centred.AddArcToPath(&path, PointF(130, 120), PointF(100, 100), 0.0, 2 * kPi, false, true, 1.0, width, height);
    // Doubled from the centre, the offsets 30 and 20 would give 60 by 40. With the ratio 1 the box
    // is 40 by 40, so it begins at 100 - 20 = 80 in both axes.
    EXPECT_EQ(width, 40.0);
    EXPECT_EQ(height, 40.0);
    RectF bounds;
    path.GetBounds(&bounds);
    EXPECT_NEAR(bounds.X, 80.0, 0.5);
    EXPECT_NEAR(bounds.Y, 80.0, 0.5);
}

// ---------------------------------------------------------------- joining open paths

TEST(OpenPathJoin, ANewPathTouchingTwoSubpathsJoinsOnlyAtItsStart)
{
    CFakePathItem item(PATH_KIND_OPEN, ITEM_RIVER);
    item.path.AddLine(PointF(0, 0), PointF(100, 0));
    item.path.StartFigure();
    item.path.AddLine(PointF(0, 50), PointF(100, 50));
    item.clickPath->AddLine(PointF(0, 0), PointF(100, 0));
    item.clickPath->StartFigure();
    item.clickPath->AddLine(PointF(0, 50), PointF(100, 50));
    item.startWidths = {3, 4};
    item.endWidths = {5, 6};

    CFakePathItem other(PATH_KIND_OPEN, ITEM_RIVER);
    other.startingPoint = PointF(100, 0);
    // The new path starts on the end of the first subpath and ends on the end of the second, so
    // both of its ends could join.
    const PointF run[3] = {PointF(100, 0), PointF(150, 25), PointF(100, 50)};
    other.path.AddLines(run, 3);
    other.clickPath->AddLines(run, 3);
    other.startWidths = {7};
    other.endWidths = {8};

    item.AddOpenPathItem(&other, false, false);
    EXPECT_EQ(item.joins, 1);
    EXPECT_EQ(CountFigures(&item.path), 3) << "the untouched subpath, then the joined one with the new path";
    EXPECT_TRUE(Same(Read(&item.path).points.front(), PointF(0, 50)));
    // Widths are kept in step with the subpaths. The first subpath moves behind the second when it
    // is joined, so {3, 4} becomes {4, 3}, and the new path's 7 follows.
    EXPECT_EQ(item.startWidths, (std::vector<int>{4, 3, 7}));
    EXPECT_EQ(item.endWidths, (std::vector<int>{6, 5, 8}));
    EXPECT_EQ(CountFigures(item.clickPath), 3);

    // A refused join keeps the touching subpath; each end is tried against one subpath.
    CFakePathItem refusing(PATH_KIND_OPEN, ITEM_RIVER);
    refusing.path.AddLine(PointF(0, 0), PointF(100, 0));
    refusing.path.StartFigure();
    refusing.path.AddLine(PointF(0, 50), PointF(100, 50));
    refusing.clickPath->AddPath(&refusing.path, FALSE);
    refusing.acceptJoins = false;
    CFakePathItem again(PATH_KIND_OPEN, ITEM_RIVER);
    again.startingPoint = PointF(100, 0);
    again.path.AddLines(run, 3);
    again.clickPath->AddLines(run, 3);
    refusing.AddOpenPathItem(&again, false, false);
    // After the refusal at the start the end is tried as well, which makes two attempts. All
    // points survive both: 2 + 2 + 3 = 7.
    EXPECT_EQ(refusing.joins, 2);
    EXPECT_EQ(CountFigures(&refusing.path), 3);
    EXPECT_EQ(refusing.path.GetPointCount(), 7);
}

// ---------------------------------------------------------------- reducing and replacing paths

TEST(PathReplacement, SimplifyReportsCountsAndSetBothPathsRefreshesTheItem)
{
    CFakePathItem item;
    const PointF nodes[5] = {PointF(0, 0), PointF(0.2f, 0), PointF(50, 0), PointF(50.1f, 0), PointF(100, 0)};
    item.path.AddLines(nodes, 5);
    item.clickPath->AddLine(PointF(0, 0), PointF(100, 0));
    int before = 0, after = 0;
    RectF dirty;
    EXPECT_TRUE(item.SimplifyItemPath(1.0, before, after, &dirty));
    EXPECT_EQ(before, 5);
    EXPECT_LT(after, 5);
    EXPECT_EQ(item.preRenders, 1);
    EXPECT_FLOAT_EQ(dirty.Width, 100.0f);
    // The first pass already removed what the tolerance of 1.0 allows, such as the points 0.2 and
    // 0.1 from a neighbour. The second finds nothing, returns false and must not prepare the item
    // again.
    EXPECT_FALSE(item.SimplifyItemPath(1.0, before, after, &dirty));
    EXPECT_EQ(item.preRenders, 1);

    GraphicsPath newPath, newClick;
    newPath.AddLine(PointF(5, 5), PointF(6, 9));
    newClick.AddLine(PointF(5, 5), PointF(6, 9));
    // The flag is cleared by hand so that the check after SetBothItemPaths shows that this call
    // set it.
    item.geometryDirty = false;
    item.SetBothItemPaths(&newPath, &newClick);
    EXPECT_EQ(Read(&item.path).points, Read(&newPath).points);
    EXPECT_EQ(Read(item.clickPath).points, Read(&newClick).points);
    EXPECT_TRUE(item.geometryDirty);
    EXPECT_EQ(item.preRenders, 2);
    EXPECT_EQ(item.combinedPreRenders, 1);
    EXPECT_EQ(item.cachedBounds.X, -1.0f);
}

// An outline of forty thousand random points crossing themselves all over, as an import can bring:
// setting it measures the item's centre, which comes, in the middle of the square the points fill.
TEST(DrawingQueries, CentroidOfAHugeSelfCrossingOutlineSetWithItsPaths)
{
    // The fixed seed gives the same generator sequence on each run, so a failure can be repeated.
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> u(0.0f, 1000.0f);
    std::vector<PointF> points(40000);
    for (PointF& p : points)
        p = PointF(u(rng), u(rng));
    GraphicsPath outline;
    outline.AddLines(points.data(), INT(points.size()));
    outline.CloseFigure();
    CFakePathItem item(PATH_KIND_CLOSED);
    item.SetBothItemPaths(&outline, &outline);
    const PointF c = item.FindCentroid(nullptr);
    // Uniform points in a square of side 1000 spread evenly around (500, 500); the tolerance of 20
    // leaves room for the chance in where the lines fall.
    EXPECT_NEAR(c.X, 500.0, 20.0);
    EXPECT_NEAR(c.Y, 500.0, 20.0);
}
