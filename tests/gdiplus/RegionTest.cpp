// Region: construction, every combine mode with every kind of operand, transforms, queries and
// scans; FillRegion checked by pixels, at map size where the library's own regions fail.
#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include "WrapperTestSupport.h"

using namespace Gdiplus;
using namespace wrapper_test;

namespace {

// Sums width times height over the region's scans. The sum equals the area only because scans do
// not overlap; with a matrix it measures the transformed region.
double ScansArea(const Region& r, const Matrix* m = nullptr)
{
    // The count is asked for with the same matrix as the scans, since a transform can change how
    // many rectangles there are and the vector is sized from it.
    INT count = INT(r.GetRegionScansCount(m));
    std::vector<RectF> rects(count);
    EXPECT_EQ(Ok, r.GetRegionScans(m, rects.data(), &count));
    double a = 0;
    for (const RectF& s : rects)
        a += double(s.Width) * s.Height;
    return a;
}

// A disc as a path of Bezier curves.
struct Disc : GraphicsPath {
    // Turns centre and radius into the bounding box AddEllipse wants: centre 4000 and radius 3990
    // give a box from 10 to 7990.
    Disc(REAL cx, REAL cy, REAL r) { AddEllipse(cx - r, cy - r, 2 * r, 2 * r); }
};

} // namespace

TEST(Region, ConstructionAndStatus)
{
    Region infinite;
    EXPECT_TRUE(infinite.IsInfinite(nullptr));
    EXPECT_FALSE(infinite.IsEmpty(nullptr));
    RectF b;
    EXPECT_EQ(Ok, infinite.GetBounds(&b, nullptr));
    // The infinite region reports finite bounds: -4194304 is -2^22 and the size is 2^23, so the
    // far edges are at +2^22, all exact in a float.
    EXPECT_TRUE(b.Equals(RectF(-4194304.f, -4194304.f, 8388608.f, 8388608.f)));

    Region fromRectF(RectF(1.5f, 2.5f, 10, 20));
    EXPECT_EQ(Ok, fromRectF.GetBounds(&b, nullptr));
    EXPECT_TRUE(b.Equals(RectF(1.5f, 2.5f, 10, 20)));
    Rect bi;
    EXPECT_EQ(Ok, fromRectF.GetBounds(&bi, nullptr));
    // Left and top round down (1.5 to 1, 2.5 to 2), right and bottom round up (11.5 to 12, 22.5 to
    // 23), so the size is 11 by 21 and not 10 by 20.
    EXPECT_TRUE(bi.Equals(Rect(1, 2, 11, 21)));   // the enclosing integer rectangle

    Region fromRect(Rect(1, 2, 10, 20));
    EXPECT_TRUE(fromRect.IsVisible(1, 2));
    // The right edge is exclusive: 1 + 10 = 11 is the first column outside.
    EXPECT_FALSE(fromRect.IsVisible(11, 2));

    // The path's fill mode decides its holes.
    GraphicsPath squares(FillModeWinding);
    squares.AddRectangle(RectF(0, 0, 100, 100));
    squares.AddRectangle(RectF(25, 25, 50, 50));
    // Both squares are wound the same way, so (50, 50) has a winding count of 2, which is not zero
    // and therefore inside.
    Region winding(&squares);
    EXPECT_TRUE(winding.IsVisible(50.f, 50.f));
    squares.SetFillMode(FillModeAlternate);
    // The same figures under the alternate rule: a ray from (50, 50) crosses two edges, an even
    // number, so the point is in a hole. From (10, 50), in the outer square alone, the number is
    // odd.
    Region alternate(&squares);
    EXPECT_FALSE(alternate.IsVisible(50.f, 50.f));
    EXPECT_TRUE(alternate.IsVisible(PointF(10, 50)));

    // The cast selects the path constructor; a bare nullptr would not say which pointer overload
    // is meant. The Union call below needs its cast for the same reason.
    Region none(static_cast<const GraphicsPath*>(nullptr));
    EXPECT_EQ(InvalidParameter, none.GetLastStatus());
    EXPECT_EQ(Ok, none.GetLastStatus());   // reading the status clears it
    EXPECT_EQ(InvalidParameter, alternate.Union(static_cast<const Region*>(nullptr)));
    // A refused call both returns its status and leaves it in the object until the next read.
    EXPECT_EQ(InvalidParameter, alternate.GetLastStatus());
    EXPECT_FALSE(alternate.IsVisible(50.f, 50.f));   // unchanged by the refused call

    // Clone returns a heap object that the caller owns. The checks below change the source and the
    // copy in turn to show that they share no state.
    std::unique_ptr<Region> clone(alternate.Clone());
    alternate.MakeEmpty();
    EXPECT_TRUE(alternate.IsEmpty(nullptr));
    EXPECT_FALSE(clone->IsEmpty(nullptr));
    EXPECT_TRUE(clone->IsVisible(10.f, 50.f));
    clone->MakeInfinite();
    EXPECT_TRUE(clone->IsInfinite(nullptr));
}

// Every combine method with every kind of operand: a rectangle A combined with a rectangle B
// given as RectF, Rect, path and region.
TEST(Region, EveryCombineWithEveryOperand)
{
    using Op = std::function<Status(Region&, int)>;
    // operand kinds: 0 RectF, 1 Rect, 2 path, 3 region
    auto make = [](auto rectF, auto rect, auto path, auto region) -> Op {
        // Captures the four member pointers by value, because the parameters of make are gone by
        // the time the closure is called.
        return [=](Region& r, int kind) -> Status {
            // Operand B covers 10 to 30 on both axes. All four forms are rebuilt on each call, so
            // no combine can see an operand touched by an earlier one.
            RectF bf(10, 10, 20, 20);
            Rect bi(10, 10, 20, 20);
            GraphicsPath bp;
            bp.AddRectangle(bf);
            Region br(bf);
            switch (kind) {
            case 0: return (r.*rectF)(bf);
            case 1: return (r.*rect)(bi);
            case 2: return (r.*path)(&bp);
            default: return (r.*region)(&br);
            }
        };
    };
    // One combine method with its expected result. The static_casts in the table are needed
    // because a name such as &Region::Union stands for a whole overload set, from which make
    // cannot deduce a type.
    struct Case {
        const char* name;
        Op op;
        // A and B are 20 by 20 (400 each) and overlap in 10 by 10 (100). Union is 400 + 400 - 100
        // = 700, Xor 700 - 100 = 600, Exclude 400 - 100 = 300; Complement is B without A, also
        // 300.
        double area;
        // Whether a point in A alone, in the overlap, or in B alone belongs to the result. This
        // tells Exclude from Complement, whose areas are equal.
        bool aOnly, both, bOnly;
    } cases[] = {
        { "Intersect",
          make(static_cast<Status (Region::*)(const RectF&)>(&Region::Intersect),
               static_cast<Status (Region::*)(const Rect&)>(&Region::Intersect),
               static_cast<Status (Region::*)(const GraphicsPath*)>(&Region::Intersect),
               static_cast<Status (Region::*)(const Region*)>(&Region::Intersect)),
          100, false, true, false },
        { "Union",
          make(static_cast<Status (Region::*)(const RectF&)>(&Region::Union),
               static_cast<Status (Region::*)(const Rect&)>(&Region::Union),
               static_cast<Status (Region::*)(const GraphicsPath*)>(&Region::Union),
               static_cast<Status (Region::*)(const Region*)>(&Region::Union)),
          700, true, true, true },
        { "Xor",
          make(static_cast<Status (Region::*)(const RectF&)>(&Region::Xor),
               static_cast<Status (Region::*)(const Rect&)>(&Region::Xor),
               static_cast<Status (Region::*)(const GraphicsPath*)>(&Region::Xor),
               static_cast<Status (Region::*)(const Region*)>(&Region::Xor)),
          600, true, false, true },
        { "Exclude",
          make(static_cast<Status (Region::*)(const RectF&)>(&Region::Exclude),
               static_cast<Status (Region::*)(const Rect&)>(&Region::Exclude),
               static_cast<Status (Region::*)(const GraphicsPath*)>(&Region::Exclude),
               static_cast<Status (Region::*)(const Region*)>(&Region::Exclude)),
          300, true, false, false },
        { "Complement",
          make(static_cast<Status (Region::*)(const RectF&)>(&Region::Complement),
               static_cast<Status (Region::*)(const Rect&)>(&Region::Complement),
               static_cast<Status (Region::*)(const GraphicsPath*)>(&Region::Complement),
               static_cast<Status (Region::*)(const Region*)>(&Region::Complement)),
          300, false, false, true },
    };
    for (const Case& c : cases)
        for (int kind = 0; kind < 4; ++kind) {
            SCOPED_TRACE(std::string(c.name) + " operand " + std::to_string(kind));
            // A is built anew for each case because the combine methods change the region in
            // place.
            Region r(RectF(0, 0, 20, 20));
            EXPECT_EQ(Ok, c.op(r, kind));
            EXPECT_DOUBLE_EQ(c.area, ScansArea(r));
            // The probes lie in A alone (5, 5), in the overlap (15, 15) and in B alone (25, 25).
            // The bool conversion compares truth values, not the integer a BOOL happens to hold.
            EXPECT_EQ(c.aOnly, bool(r.IsVisible(5, 5)));
            EXPECT_EQ(c.both, bool(r.IsVisible(15, 15)));
            EXPECT_EQ(c.bOnly, bool(r.IsVisible(25, 25)));
        }
}

TEST(Region, TransformsEqualityAndVisibility)
{
    Region r(RectF(10, 20, 30, 40));
    Region same(Rect(10, 20, 30, 40));
    EXPECT_TRUE(r.Equals(&same, nullptr));
    EXPECT_EQ(Ok, same.Translate(1, 0));
    EXPECT_FALSE(r.Equals(&same, nullptr));
    // Undoes the integer move of 1 in two float steps. Halves are exact in binary, so the regions
    // can be compared for strict equality.
    EXPECT_EQ(Ok, same.Translate(-0.5f, 0.f));
    EXPECT_EQ(Ok, same.Translate(-0.5f, 0.f));
    EXPECT_TRUE(r.Equals(&same, nullptr));

    Matrix m;
    m.Translate(100, 0);
    m.Rotate(90);   // prepended: rotate first, then move
    EXPECT_EQ(Ok, r.Transform(&m));
    RectF b;
    r.GetBounds(&b, nullptr);
    // The rectangle spans x 10 to 40 and y 20 to 60. A 90 degree turn maps (x, y) to (-y, x),
    // giving x -60 to -20 and y 10 to 40; the move by 100 makes x 40 to 80. Width and height trade
    // places. The tolerance absorbs float error in the rotation.
    EXPECT_NEAR(40, b.X, 1e-3);
    EXPECT_NEAR(10, b.Y, 1e-3);
    EXPECT_NEAR(40, b.Width, 1e-3);
    EXPECT_NEAR(30, b.Height, 1e-3);
    EXPECT_EQ(InvalidParameter, r.Transform(nullptr));

    // Point and rectangle forms.
    Region q(RectF(0, 0, 10, 10));
    EXPECT_TRUE(q.IsVisible(Point(0, 0)));
    // Left and top edges belong to the region, right and bottom edges do not, so x = 10 is outside
    // while 9.9 is still inside.
    EXPECT_FALSE(q.IsVisible(Point(10, 5)));
    EXPECT_TRUE(q.IsVisible(PointF(9.9f, 9.9f)));
    // A rectangle is visible if any part of it overlaps: this one shares only the corner from 9 to
    // 10, the next only the corner from 0 to 1.
    EXPECT_TRUE(q.IsVisible(RectF(9, 9, 5, 5)));
    EXPECT_TRUE(q.IsVisible(Rect(-5, -5, 6, 6)));
    // Starts exactly on the right edge, so it touches the region without sharing any area.
    EXPECT_FALSE(q.IsVisible(10, 0, 5, 5));
    EXPECT_FALSE(q.IsVisible(12.f, 0.f, 5.f, 5.f));
}

TEST(Region, ScansWithMatrixAndBothRectangleForms)
{
    Region r(RectF(0, 0, 10, 10));
    r.Union(RectF(0, 10, 20, 10));   // an L: two bands
    INT count = 0;
    // A null array asks for the count alone; the cast chooses between the Rect and RectF
    // overloads.
    EXPECT_EQ(Ok, r.GetRegionScans(nullptr, static_cast<Rect*>(nullptr), &count));
    EXPECT_EQ(2, count);
    EXPECT_EQ(2u, r.GetRegionScansCount(nullptr));
    Rect rects[2];
    EXPECT_EQ(Ok, r.GetRegionScans(nullptr, rects, &count));
    EXPECT_TRUE(rects[0].Equals(Rect(0, 0, 10, 10)));
    EXPECT_TRUE(rects[1].Equals(Rect(0, 10, 20, 10)));

    // Maps x to 2x + 5 and y to 3y, so areas grow by 2 * 3 = 6: the L of 100 + 200 = 300 becomes
    // 1800.
    Matrix scale(2, 0, 0, 3, 5, 0);
    EXPECT_DOUBLE_EQ(300.0 * 6, ScansArea(r, &scale));
    EXPECT_DOUBLE_EQ(300.0, ScansArea(r));   // the region itself is unchanged
    RectF f[2];
    EXPECT_EQ(Ok, r.GetRegionScans(&scale, f, &count));
    // The upper band, 10 by 10 at the origin, lands at x = 0 * 2 + 5 = 5 with size 20 by 30.
    EXPECT_TRUE(f[0].Equals(RectF(5, 0, 20, 30)));

    // A rectangle of zero width covers nothing and yields no scans, whatever its height.
    EXPECT_EQ(0u, Region(RectF(0, 0, 0, 5)).GetRegionScansCount(nullptr));
    EXPECT_EQ(InvalidParameter, r.GetRegionScans(nullptr, f, nullptr));
}

// A path's area is read from its region's scans: at map size it matches the geometry to a small
// fraction, where the library's own scans give nothing.
TEST(Region, LargeDiscScansMeasureItsArea)
{
    const REAL radius = 3990;
    Disc disc(4000, 4000, radius);
    Region r;
    // A default region is infinite, and a union with it would stay infinite, so it has to be
    // emptied before the disc is added.
    r.MakeEmpty();
    EXPECT_EQ(Ok, r.Union(&disc));
    double expected = std::numbers::pi * radius * radius;
    // The expected area is about 50.0 million, so the tolerance of 5e-4 allows roughly 25,000 for
    // the stepped edge and the curve approximation.
    EXPECT_NEAR(expected, ScansArea(r), expected * 5e-4);
}

TEST(Region, GetPathGivesTheRegionAsFigures)
{
    Region ring(RectF(0, 0, 30, 30));
    ring.Exclude(RectF(10, 10, 10, 10));
    GraphicsPath path;
    path.AddLine(0, 0, 5, 5);   // replaced
    EXPECT_EQ(Ok, ring.GetPath(&path));
    // With the alternate rule the inner square is a hole whichever way its points run.
    EXPECT_EQ(FillModeAlternate, path.GetFillMode());
    // Two rectangles of four points each, the outer edge and the hole; the line added beforehand
    // would have raised the count.
    EXPECT_EQ(8, path.GetPointCount());
    // Round trip: a region built from the path must equal the ring, which fails if the hole is
    // lost.
    Region again(&path);
    EXPECT_TRUE(again.Equals(&ring, nullptr));

    Region empty;
    empty.MakeEmpty();
    // The path still holds the ring's eight points, so a count of 0 shows that an empty region
    // clears it too.
    EXPECT_EQ(Ok, empty.GetPath(&path));
    EXPECT_EQ(0, path.GetPointCount());
}

// FillRegion at 8,000 px: every combine mode of two overlapping discs, by pixels; a ring keeps
// its hole.
TEST(Region, FillRegionAtMapSize)
{
    Canvas c(8000, 8000);
    SolidBrush red(Color{Red});
    // The discs span x 500 to 5500 and 2500 to 7500, and both span y 1500 to 6500.
    Disc a(3000, 4000, 2500), b(5000, 4000, 2500);
    // One probe for each part: (1000, 4000) is 2000 from a's centre but 4000 from b's, (4000,
    // 4000) is 1000 from both, (7000, 4000) mirrors the first, and y = 300 lies above both discs.
    const Point aOnly(1000, 4000), both(4000, 4000), bOnly(7000, 4000), neither(4000, 300);
    struct Case {
        CombineMode mode;
        // Whether the probe point of the same name should be painted red.
        bool aOnly, both, bOnly;
    } cases[] = {
        { CombineModeReplace, false, true, true },  { CombineModeIntersect, false, true, false },
        { CombineModeUnion, true, true, true },     { CombineModeXor, true, false, true },
        { CombineModeExclude, true, false, false }, { CombineModeComplement, false, false, true },
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.mode);
        Region r(&a);
        Region other(&b);
        switch (k.mode) {
        // Region has a method for each of the other modes; replacing is done by emptying the
        // region and adding the operand.
        case CombineModeReplace: r.MakeEmpty(); r.Union(&other); break;
        case CombineModeIntersect: r.Intersect(&other); break;
        case CombineModeUnion: r.Union(&other); break;
        case CombineModeXor: r.Xor(&other); break;
        case CombineModeExclude: r.Exclude(&other); break;
        case CombineModeComplement: r.Complement(&other); break;
        }
        // The canvas is shared by all modes, so red left from the previous one would spoil the
        // white checks.
        c.graphics.Clear(Color{White});
        EXPECT_EQ(Ok, c.graphics.FillRegion(&red, &r));
        EXPECT_COLOR(k.aOnly ? Red : White, c.At(aOnly.X, aOnly.Y));
        EXPECT_COLOR(k.both ? Red : White, c.At(both.X, both.Y));
        EXPECT_COLOR(k.bOnly ? Red : White, c.At(bOnly.X, bOnly.Y));
        EXPECT_COLOR(White, c.At(neither.X, neither.Y));
    }

    // A ring: a path excluded from a path.
    Disc outer(4000, 4000, 3900), inner(4000, 4000, 1500);
    Region ring(&outer);
    ring.Exclude(&inner);
    c.graphics.Clear(Color{White});
    EXPECT_EQ(Ok, c.graphics.FillRegion(&red, &ring));
    EXPECT_COLOR(White, c.At(4000, 4000));
    // The hole has radius 1500 and the outer edge 3900. The probes sit 20 pixels to either side of
    // each: 1480 and 1520, then 3880 and 3920.
    EXPECT_COLOR(White, c.At(4000 + 1480, 4000));
    EXPECT_COLOR(Red, c.At(4000 + 1520, 4000));
    EXPECT_COLOR(Red, c.At(4000, 4000 - 3880));
    EXPECT_COLOR(White, c.At(4000, 4000 - 3920));
    EXPECT_COLOR(White, c.At(50, 50));
    EXPECT_FALSE(ring.IsVisible(4000, 4000));
    // 3000 from the centre, between the two radii.
    EXPECT_TRUE(ring.IsVisible(4000, 1000));

    // Everything but a disc: the infinite region is cut to what the surface can take.
    Region outside;
    outside.Exclude(&inner);
    c.graphics.Clear(Color{White});
    EXPECT_EQ(Ok, c.graphics.FillRegion(&red, &outside));
    EXPECT_COLOR(White, c.At(4000, 4000));
    EXPECT_COLOR(Red, c.At(10, 10));
    EXPECT_COLOR(Red, c.At(7990, 7990));
}

// Regions fill under the world transform; an empty region draws nothing.
TEST(Region, FillRegionFollowsTheWorldTransform)
{
    Canvas c(60, 60);
    SolidBrush red(Color{Red});
    Region r(RectF(0, 0, 10, 10));
    c.graphics.TranslateTransform(20, 30);
    // Prepended, so points are scaled first and then moved: 0 to 10 becomes 20 to 40 in x and 30
    // to 50 in y. The probes at x = 19 and x = 41 lie just outside.
    c.graphics.ScaleTransform(2, 2);
    EXPECT_EQ(Ok, c.graphics.FillRegion(&red, &r));
    EXPECT_EQ(0, c.CountNot(Rect(20, 30, 20, 20), Red));
    EXPECT_COLOR(White, c.At(19, 35));
    EXPECT_COLOR(White, c.At(41, 35));
    Region empty;
    empty.MakeEmpty();
    // Removes the red square, so the count over the whole canvas shows only what the empty region
    // paints.
    c.graphics.Clear(Color{White});
    EXPECT_EQ(Ok, c.graphics.FillRegion(&red, &empty));
    EXPECT_EQ(0, c.CountNot(Rect(0, 0, 60, 60), White));
    EXPECT_EQ(InvalidParameter, c.graphics.FillRegion(&red, nullptr));
}

// A region filled with a texture or a gradient under a world transform shows the pattern where a
// plain fill of the same rectangle shows it (the region is painted in device space; the brush
// keeps its world placement), also inside a container begun under a translation.
TEST(Region, FillRegionKeepsTheBrushPlacement)
{
    // A shift of one texel in x or y swaps red and blue, so a misplaced pattern shows up as
    // differing pixels.
    Bitmap checker(2, 2, PixelFormat32bppARGB);
    checker.SetPixel(0, 0, Color{Red});
    checker.SetPixel(1, 1, Color{Red});
    checker.SetPixel(1, 0, Color{Blue});
    checker.SetPixel(0, 1, Color{Blue});
    TextureBrush texture(&checker);
    LinearGradientBrush gradient(PointF(0, 0), PointF(7, 3), Color{Red}, Color{Blue});
    const Brush* brushes[] = { &texture, &gradient };
    for (const Brush* brush : brushes) {
        for (bool container : { false, true }) {
            SCOPED_TRACE(brush == &texture ? "texture" : "gradient");
            SCOPED_TRACE(container ? "in a container" : "");
            Canvas byRegion(80, 80), byRect(80, 80);
            for (Canvas* c : { &byRegion, &byRect }) {
                c->graphics.SetInterpolationMode(InterpolationModeNearestNeighbor);
                c->graphics.TranslateTransform(3, 7);
                // The container starts between the translation and the scale, so the brush has to
                // follow both the transform outside it and the one inside. The 0 is a placeholder
                // that is not used without a container.
                GraphicsContainer box = container ? c->graphics.BeginContainer() : 0;
                c->graphics.ScaleTransform(10, 10);
                // Maps to x 0.5 * 10 + 3 = 8 to 68 and y 0.5 * 10 + 7 = 12 to 62. Edges on whole
                // pixels let both fills cover the same pixels, so any difference comes from the
                // brush.
                const RectF area(0.5f, 0.5f, 6, 5);
                if (c == &byRegion) {
                    Region region(area);
                    EXPECT_EQ(Ok, c->graphics.FillRegion(brush, &region));
                } else {
                    c->graphics.FillRectangle(brush, area);
                }
                if (container)
                    c->graphics.EndContainer(box);
            }
            int differ = 0;
            // Compares the whole canvas, so paint outside the area counts as well.
            for (INT y = 0; y < 80; ++y)
                for (INT x = 0; x < 80; ++x)
                    differ += !ColorNear("", "", "", byRegion.At(x, y), byRect.At(x, y), 24);
            EXPECT_EQ(0, differ);
        }
    }
}

// Region fills and clips are not antialiased: the pixels painted are exactly the region's scans
// (pixels whose centres are inside), whatever the smoothing mode.
TEST(Region, FillAndClipPaintTheScans)
{
    Canvas c(120, 120);
    c.graphics.SetSmoothingMode(SmoothingModeAntiAlias);
    SolidBrush red(Color{Red});
    // Fractional centre and radius put the edge between pixel centres, where antialiasing would
    // leave blended colours.
    Disc disc(60.3f, 58.7f, 41.2f);
    Region r(&disc);
    // The slot runs from y 10.6 to 100.7, past the disc's 17.5 to 99.9, and so cuts it into two
    // separate pieces.
    r.Exclude(RectF(50.25f, 10.6f, 20.5f, 90.1f));
    INT count = INT(r.GetRegionScansCount(nullptr));
    std::vector<Rect> scans(count);
    r.GetRegionScans(nullptr, scans.data(), &count);
    // Contains leaves out the right and bottom edges, so adjoining scans do not claim each other's
    // pixels.
    auto inScans = [&](INT x, INT y) {
        for (const Rect& s : scans)
            if (s.Contains(x, y))
                return true;
        return false;
    };
    // Counts pixels whose redness disagrees with the scans, plus pixels that are neither pure red
    // nor pure white. A blended pixel inside a scan counts twice, which is harmless because only
    // zero passes.
    auto mismatches = [&] {
        int n = 0, partial = 0;
        for (INT y = 0; y < 120; ++y)
            for (INT x = 0; x < 120; ++x) {
                ARGB p = c.At(x, y);
                n += (p == Red) != inScans(x, y);
                partial += p != Red && p != White;
            }
        return n + partial;
    };
    EXPECT_EQ(Ok, c.graphics.FillRegion(&red, &r));
    EXPECT_EQ(0, mismatches());

    c.graphics.Clear(Color{White});
    EXPECT_EQ(Ok, c.graphics.SetClip(&r));
    // The rectangle covers the whole canvas, so the clip alone decides which pixels turn red.
    c.graphics.FillRectangle(&red, 0, 0, 120, 120);
    EXPECT_EQ(0, mismatches());
    // Painting without antialiasing must not alter the smoothing mode the caller set.
    EXPECT_EQ(SmoothingModeAntiAlias, c.graphics.GetSmoothingMode());

    // The library clips again after a change of the world transform and after a restored state:
    // still without antialiasing.
    c.graphics.ResetClip();
    c.graphics.Clear(Color{White});
    c.graphics.SetClip(&r);
    // The rotation is undone by Restore, so it must leave no trace in the clip.
    GraphicsState state = c.graphics.Save();
    c.graphics.RotateTransform(10);
    c.graphics.Restore(state);
    // A clip already set stays where it is on the device when the world transform changes, so the
    // same scans still apply.
    c.graphics.TranslateTransform(-20, -20);
    // Moved by -20 the rectangle covers -20 to 140, still the whole 120 pixel canvas.
    c.graphics.FillRectangle(&red, 0, 0, 160, 160);
    EXPECT_EQ(0, mismatches());
}
