// Grids: the list and its storage, the lines, dots and labels of every kind, the pixels of the
// pre-rendered bitmaps, snapping to each kind and paths of cells.
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <regex>
#include "OverlayTestSupport.h"
#include "gdiplus/Gdiplus.h"
#include "gdiplus/text/FontFamilies.h"
#include "view/overlays/GridOverlay.h"

using namespace Gdiplus;
using namespace overlay_test;

namespace {

// Labels measured as 8 pixels a character, lines 10 pixels high.
GridDrawing Build(const CGridOptions& grid, double scale = 1.0)
{
    return CGridOverlay::BuildGridDrawing(
        grid, scale, [](const wxString& text) { return 8.0 * double(text.length()); }, 10.0);
}

CGridOptions Grid(GridType type, int width = 1000, int height = 800)
{
    CGridOptions g;
    g.gridType = type;
    g.width = width;
    g.height = height;
    g.show = true;
    return g;
}

bool HasLabel(const GridDrawing& d, const wxString& text)
{
    return std::any_of(d.labels.begin(), d.labels.end(), [&](const GridLabel& l) { return l.text == text; });
}

float MaxX(const GridDrawing& d)
{
    float m = -1e9f;
    for (const GridLine& l : d.lines)
        m = std::max({m, l.from.X, l.to.X});
    return m;
}

} // namespace

TEST(GridOverlay, ListSettersAndVisibility)
{
    CGridOverlay overlay;
    EXPECT_FALSE(overlay.GetAnyVisible());
    CGridOptions a = Grid(GRID_TYPE_RECTANGLE);
    a.show = false;
    overlay.SetGridOverlayOptions(a, 5);  // beyond the list: appended
    overlay.SetGridOverlayOptions(Grid(GRID_TYPE_HEX), 1);
    ASSERT_EQ(2, overlay.GetNumberofGrids());
    EXPECT_EQ(GRID_TYPE_HEX, overlay.GetGridOverlayOptions(1).gridType);
    EXPECT_TRUE(overlay.GetAnyVisible());
    overlay.SetAllVisible(false);
    EXPECT_FALSE(overlay.GetAnyVisible());
    overlay.SetVisible(true, 0);
    EXPECT_TRUE(overlay.GetVisible(0));
    EXPECT_FALSE(overlay.GetVisible(1));
    overlay.SetGridOverlayOptions(Grid(GRID_TYPE_DOT), 0);
    EXPECT_EQ(GRID_TYPE_DOT, overlay.GetGridOverlayOptions(0).gridType);
    overlay.SetAllGridOverlayOptions({Grid(GRID_TYPE_DIAMOND)});
    EXPECT_EQ(1, overlay.GetNumberofGrids());
}

TEST(GridOverlay, StorageHoldsEveryGridFrom027AndOneBefore)
{
    for (bool xml : {false, true}) {
        CGridOverlay overlay, back;
        CGridOptions hex = Grid(GRID_TYPE_HEX);
        hex.hexType = HEX_TYPE_HORIZONTAL;
        overlay.SetAllGridOverlayOptions({Grid(GRID_TYPE_RECTANGLE), hex});
        const std::string text = RoundTrip(
            xml, [&](CXMLArchive& ar) { overlay.Serialize(ar, 0, 27); },
            [&](CXMLArchive& ar) { back.Serialize(ar, 0, 27); });
        ASSERT_EQ(2, back.GetNumberofGrids());
        EXPECT_TRUE(back.GetGridOverlayOptions(1) == hex);
        EXPECT_TRUE(back.GetVisible(1));
        if (xml) {
            // the grid kind and the hex orientation share the name "Type"
            const std::regex type("<Type>");
            EXPECT_EQ(4, std::distance(std::sregex_iterator(text.begin(), text.end(), type), std::sregex_iterator()));
        }
    }
    // a 0.26 file: one grid, into the first place; an empty list gets a default first
    for (bool empty : {true, false}) {
        CGridOverlay overlay, back;
        CGridOptions dot = Grid(GRID_TYPE_DOT);
        overlay.SetAllGridOverlayOptions({dot});
        if (!empty)
            back.SetAllGridOverlayOptions({Grid(GRID_TYPE_HEX), Grid(GRID_TYPE_DIAMOND)});
        RoundTrip(
            false, [&](CXMLArchive& ar) { overlay.Serialize(ar, 0, 26); },
            [&](CXMLArchive& ar) { back.Serialize(ar, 0, 26); });
        ASSERT_EQ(empty ? 1 : 2, back.GetNumberofGrids());
        EXPECT_TRUE(back.GetGridOverlayOptions(0) == dot);
    }
}

TEST(GridOverlay, DashOffsetsSitThePatternAlikeInEveryCell)
{
    EXPECT_NEAR(1.0, CGridOverlay::DashOffset(OUTLINE_STYLE_DASH_DOT, 100, 4), 1e-12);
    EXPECT_NEAR(1.0, CGridOverlay::DashOffset(OUTLINE_STYLE_DASH, 100, 4), 1e-12);
    EXPECT_DOUBLE_EQ(0.0, CGridOverlay::DashOffset(7, 100, 4));
    EXPECT_DOUBLE_EQ(0.0, CGridOverlay::DashOffset(OUTLINE_STYLE_DOT, 10, 0));
}

TEST(GridOverlay, RectangleLinesCellsAndLabels)
{
    CGridOptions g = Grid(GRID_TYPE_RECTANGLE, 1000, 800);
    g.outlineStyle = OUTLINE_STYLE_SOLID;
    g.labelShow = true;
    GridDrawing d = Build(g);
    EXPECT_EQ(11, d.columns);
    EXPECT_EQ(9, d.rows);
    EXPECT_EQ(20u, d.lines.size());
    EXPECT_EQ(size_t(11 * 9), d.labels.size());
    EXPECT_TRUE(HasLabel(d, "00 00"));
    EXPECT_TRUE(HasLabel(d, "10 08"));
    // solid lines run half a pen width past the ends
    EXPECT_EQ(-2.0f, d.lines[0].from.X);
    EXPECT_EQ(1002.0f, d.lines[0].to.X);
    // a label centred in its cell, below the top by half the font and the line width
    EXPECT_FLOAT_EQ(150 - 8.0f * 5 / 2, d.labels[9 + 1].position.X);
    EXPECT_FLOAT_EQ(100 + 5 + 4, d.labels[9 + 1].position.Y);

    // dashed: one run per cell edge, each with the aligned offset
    g.outlineStyle = OUTLINE_STYLE_DASH;
    d = Build(g);
    EXPECT_EQ(size_t(9 * 10 + 11 * 8), d.lines.size());
    for (const GridLine& line : d.lines)
        EXPECT_FLOAT_EQ(1.0f, line.dashOffset);

    // 120 columns: three digits, separator ","
    CGridOptions wide = Grid(GRID_TYPE_RECTANGLE, 11900, 300);
    wide.labelShow = true;
    wide.labelSeparator = GRID_LABEL_SEP_COMMA;
    wide.xLabelStart = 0;
    wide.yLabelStart = 15;
    d = Build(wide);
    EXPECT_EQ(120, d.columns);
    EXPECT_TRUE(HasLabel(d, "005,017"));
    EXPECT_FALSE(HasLabel(d, "05,17"));
    wide.labelSeparator = GRID_LABEL_SEP_HYPHEN;
    EXPECT_TRUE(HasLabel(Build(wide), "005-017"));
}

TEST(GridOverlay, HexCellsStopAtTheLastWholeCellUnlessUnclipped)
{
    for (HexType type : {HEX_TYPE_VERTICAL, HEX_TYPE_HORIZONTAL}) {
        SCOPED_TRACE(type);
        CGridOptions g = Grid(GRID_TYPE_HEX, 1000, 800);
        g.hexType = type;
        g.labelShow = true;
        GridDrawing clipped = Build(g);
        ASSERT_FALSE(clipped.lines.empty());
        EXPECT_LE(MaxX(clipped), 1000.001f);
        for (const GridLine& l : clipped.lines) {
            EXPECT_GE(std::min(l.from.Y, l.to.Y), -0.001f);
            EXPECT_LE(std::max(l.from.Y, l.to.Y), 800.001f);
            // every edge is one cell edge long
            const double length = std::hypot(double(l.to.X) - l.from.X, double(l.to.Y) - l.from.Y);
            EXPECT_NEAR(type == HEX_TYPE_VERTICAL ? 50.0 : 50.0 / 0.8660254037844387, length, 0.6);
        }
        EXPECT_FALSE(clipped.labels.empty());
        EXPECT_TRUE(HasLabel(clipped, "00 00"));
        g.cellClip = false;
        GridDrawing open = Build(g);
        EXPECT_GT(MaxX(open), 1000.0f);
        EXPECT_GT(open.lines.size(), clipped.lines.size());
    }
    // vertical hexes: the number of labelled columns and rows
    CGridOptions v = Grid(GRID_TYPE_HEX, 1000, 800);
    v.labelShow = true;
    const GridDrawing d = Build(v);
    EXPECT_EQ(int(1000 / (2 * 25 * std::sqrt(3.0))), d.columns);
    EXPECT_EQ(10, d.rows);  // 25 + 75 k <= 800 for k = 1 .. 10
}

TEST(GridOverlay, DiamondAndIsometricLinesAndLabels)
{
    CGridOptions diamond = Grid(GRID_TYPE_DIAMOND, 1000, 800);
    diamond.outlineStyle = OUTLINE_STYLE_SOLID;
    diamond.labelShow = true;
    GridDrawing d = Build(diamond);
    ASSERT_FALSE(d.lines.empty());
    for (const GridLine& l : d.lines) {
        // 45-degree lines, lengthened by half the pen width at both ends
        EXPECT_NEAR(std::fabs(l.to.X - l.from.X), std::fabs(l.to.Y - l.from.Y), 1e-2);
        EXPECT_GE(std::min(l.from.X, l.to.X), -2.0f * 0.7072f - 1e-3f);
        EXPECT_LE(std::max(l.from.X, l.to.X), 1000.0f + 2.0f * 0.7072f + 1e-3f);
    }
    EXPECT_EQ(21, d.columns);  // multiples of 50 from 0 to 1000
    EXPECT_EQ(17, d.rows);
    EXPECT_EQ(size_t(19 * 15), d.labels.size());
    EXPECT_TRUE(HasLabel(d, "00 00"));
    EXPECT_FLOAT_EQ(100.0f, d.labels[0].position.Y);  // column 1 is odd: centred at j c
    EXPECT_FLOAT_EQ(50.0f, d.labels[15].position.Y);  // column 2: half a cell higher

    CGridOptions iso = Grid(GRID_TYPE_ISOMETRIC, 1000, 800);
    iso.outlineStyle = OUTLINE_STYLE_SOLID;
    iso.labelShow = true;
    d = Build(iso);
    ASSERT_FALSE(d.lines.empty());
    for (const GridLine& l : d.lines)
        EXPECT_NEAR(std::fabs(l.to.X - l.from.X) / std::sqrt(3.0), std::fabs(l.to.Y - l.from.Y), 1e-2);
    const int columns = int(std::ceil(1000 / (100 * std::sqrt(3.0) / 2)));
    EXPECT_EQ(columns, d.columns);
    EXPECT_EQ(16, d.rows);
    EXPECT_EQ(size_t((columns - 2) * 14), d.labels.size());
    iso.isoVert = true;
    const GridDrawing vertical = Build(iso);
    EXPECT_EQ(d.lines.size() + size_t(std::ceil(1000 / (100 * std::sqrt(3.0) / 2))), vertical.lines.size());
}

TEST(GridOverlay, DotGridsHaveDotsAndNoLabels)
{
    CGridOptions g = Grid(GRID_TYPE_DOT, 500, 300);
    g.horSpace = 100;
    g.vertSpace = 50;
    g.labelShow = true;
    const GridDrawing d = Build(g);
    EXPECT_TRUE(d.lines.empty());
    EXPECT_TRUE(d.labels.empty());
    // columns 0 to 400, rows 0 to 300 (the last row on the bottom border)
    EXPECT_EQ(size_t(5 * 7), d.dots.size());
    EXPECT_FLOAT_EQ(200.0f, d.dots[7].X);
    EXPECT_FLOAT_EQ(50.0f, d.dots[7].Y);
    EXPECT_FLOAT_EQ(300.0f, d.dots.back().Y);
}

TEST(GridOverlay, ZeroSizedCellsDrawNothingAtAnyScale)
{
    for (GridType type : {GRID_TYPE_RECTANGLE, GRID_TYPE_HEX, GRID_TYPE_DIAMOND, GRID_TYPE_ISOMETRIC, GRID_TYPE_DOT}) {
        CGridOptions g = Grid(type);
        g.horSpace = g.vertSpace = g.unitHeight = 0;
        const GridDrawing d = Build(g);
        EXPECT_TRUE(d.lines.empty() && d.dots.empty()) << type;
        EXPECT_TRUE(Build(Grid(type), 0.001).lines.empty()) << type;
    }
}

TEST(GridOverlay, PreRenderedGridIsCentredInItsColourAndOpacity)
{
    CGridOverlay overlay;
    CGridOptions g = Grid(GRID_TYPE_RECTANGLE, 200, 100);
    g.outlineStyle = OUTLINE_STYLE_SOLID;
    g.lineSize = 2;
    g.opacity = 100;
    g.antiAliasing = false;
    g.color = Color(255, 255, 0, 0);
    CGridOptions hidden = g;
    hidden.show = false;
    overlay.SetAllGridOverlayOptions({g, hidden});
    Bitmap target(400, 300, PixelFormat32bppPARGB);
    {
        Graphics graphics(&target);
        overlay.RenderGrid(&graphics, wxSize(400, 300));
    }
    ASSERT_EQ(2u, overlay.GetBitmaps().size());
    // the first lines at ((400 - 200) / 2, (300 - 100) / 2)
    Color c;
    target.GetPixel(100, 175, &c);
    EXPECT_EQ(255, c.GetA());
    EXPECT_EQ(255, c.GetR());
    EXPECT_EQ(0, c.GetG());
    EXPECT_EQ(255, Alpha(target, 150, 100));
    EXPECT_EQ(0, Alpha(target, 97, 175));
    EXPECT_EQ(0, Alpha(target, 150, 97));
    EXPECT_EQ(0, Alpha(target, 150, 150));  // inside a cell
    // the hidden grid's bitmap exists and is clear
    ASSERT_NE(nullptr, overlay.GetBitmaps()[1]);
    EXPECT_EQ(0, MaxAlpha(*overlay.GetBitmaps()[1], 0, 0, 60, 60));

    // opacity 50 halves the alpha
    g.opacity = 50;
    overlay.SetAllGridOverlayOptions({g});
    overlay.PreRenderGrid(wxSize(400, 300), 1, 1);
    Bitmap half(400, 300, PixelFormat32bppPARGB);
    {
        Graphics graphics(&half);
        overlay.RenderGrid(&graphics, wxSize(400, 300));
    }
    EXPECT_NEAR(127, Alpha(half, 100, 175), 1);
}

TEST(GridOverlay, LabelsAreDrawnAtTheirOpacity)
{
    CGridOverlay overlay;
    CGridOptions g = Grid(GRID_TYPE_RECTANGLE, 300, 200);
    g.labelShow = true;
    g.labelOpacity = 50;
    g.opacity = 0;
    g.font.SetColor(Color(255, 0, 0, 255));
    overlay.SetAllGridOverlayOptions({g});
    Bitmap target(300, 200, PixelFormat32bppPARGB);
    {
        Graphics graphics(&target);
        overlay.RenderGrid(&graphics, wxSize(300, 200));
    }
    const int alpha = MaxAlpha(target, 30, 0, 40, 30);
    EXPECT_NEAR(127, alpha, 2);
}

TEST(GridOverlay, RectangleSnapping)
{
    CGridOverlay overlay;
    CGridOptions g = Grid(GRID_TYPE_RECTANGLE, 1000, 800);
    overlay.SetAllGridOverlayOptions({g});
    const wxSize map(1200, 900);  // area at (100, 50)
    const auto snap = [&](float x, float y) {
        const PointF p = overlay.CalculateSnapCoordinates(PointF(x + 100, y + 50), map, false, 0);
        return PointF(p.X - 100, p.Y - 50);
    };
    EXPECT_EQ(100.0f, snap(103, 250).X);
    EXPECT_EQ(250.0f, snap(103, 250).Y);
    EXPECT_EQ(123.0f, snap(123, 250).X);
    EXPECT_EQ(100.0f, snap(101, 99).X);
    EXPECT_EQ(100.0f, snap(101, 99).Y);
    // bypass and points outside the area come back as they were
    EXPECT_EQ(203.0f, overlay.CalculateSnapCoordinates(PointF(203, 300), map, true, 0).X);
    EXPECT_EQ(50.0f, overlay.CalculateSnapCoordinates(PointF(50, 300), map, false, 0).X);
    // centres: a point on a border belongs to the cell right of or below it
    const PointF centre = overlay.CalculateSnapCenter(PointF(100 + 200, 50 + 130), map, false, 0);
    EXPECT_EQ(350.0f, centre.X);
    EXPECT_EQ(50.0f + 150, centre.Y);
}

TEST(GridOverlay, HexSnappingToEdgesAndCentres)
{
    for (HexType type : {HEX_TYPE_VERTICAL, HEX_TYPE_HORIZONTAL}) {
        SCOPED_TRACE(type);
        CGridOverlay overlay;
        CGridOptions g = Grid(GRID_TYPE_HEX, 1000, 800);
        g.hexType = type;
        overlay.SetAllGridOverlayOptions({g});
        const wxSize map(1000, 800);
        // every cell centre of the drawing's grid maps to itself, and a point near it too
        const double R = type == HEX_TYPE_VERTICAL ? 50.0 : 50.0 / 0.8660254037844387;
        const PointF centre = type == HEX_TYPE_VERTICAL ? PointF(float(R * std::sqrt(3.0) / 2 * 3), float(R))
                                                        : PointF(float(R + 1.5 * R), 100.0f);
        const PointF near(centre.X + 7, centre.Y - 6);
        const PointF c = overlay.CalculateSnapCenter(near, map, false, 0);
        EXPECT_NEAR(centre.X, c.X, 1e-3);
        EXPECT_NEAR(centre.Y, c.Y, 1e-3);
        // a point close to the cell's right (or lower) side moves onto that side
        const PointF off = type == HEX_TYPE_VERTICAL ? PointF(float(centre.X + R * std::sqrt(3.0) / 2 - 3), centre.Y)
                                                     : PointF(centre.X, centre.Y + 50 - 3);
        const PointF e = overlay.CalculateSnapCoordinates(off, map, false, 0);
        if (type == HEX_TYPE_VERTICAL)
            EXPECT_NEAR(centre.X + R * std::sqrt(3.0) / 2, e.X, 1e-2);
        else
            EXPECT_NEAR(centre.Y + 50, e.Y, 1e-2);
        EXPECT_NEAR(e.X, overlay.GetLastEdgeProjection().X, 50);
        // the centre itself lies equally far from... nothing within reach: it stays
        const PointF stay = overlay.CalculateSnapCoordinates(centre, map, false, 0);
        EXPECT_EQ(centre.X, stay.X);
        EXPECT_EQ(centre.Y, stay.Y);
    }
    // a vertical-hex point on the bisector of a corner is as far from both edges there: it stays
    CGridOverlay overlay;
    overlay.SetAllGridOverlayOptions({Grid(GRID_TYPE_HEX, 1000, 800)});
    const double h = 50 * std::sqrt(3.0) / 2;
    const PointF tie(float(4 * h - 4 * h / 50), float(25 + 4 * 25.0 / 50));
    const PointF same = overlay.CalculateSnapCoordinates(tie, wxSize(1000, 800), false, 0);
    EXPECT_EQ(tie.X, same.X);
    EXPECT_EQ(tie.Y, same.Y);
    // a little off the bisector it moves onto the nearer edge
    const PointF offTie(tie.X + 1.0f, tie.Y);
    EXPECT_NEAR(4 * h, overlay.CalculateSnapCoordinates(offTie, wxSize(1000, 800), false, 0).X, 1e-2);
}

TEST(GridOverlay, DiamondIsometricAndDotSnapping)
{
    CGridOverlay overlay;
    overlay.SetAllGridOverlayOptions(
        {Grid(GRID_TYPE_DIAMOND, 1000, 800), Grid(GRID_TYPE_ISOMETRIC, 1000, 800), Grid(GRID_TYPE_DOT, 1000, 800)});
    const wxSize map(1000, 800);
    // diamond: near the crossing of x - y = 0 and x + y = 200, at (100, 100)
    const PointF d = overlay.CalculateSnapCoordinates(PointF(104, 97), map, false, 0);
    EXPECT_NEAR(100.0, d.X, 1e-3);
    EXPECT_NEAR(100.0, d.Y, 1e-3);
    const PointF dc = overlay.CalculateSnapCenter(PointF(110, 60), map, false, 0);
    EXPECT_EQ(100.0f, dc.X);
    EXPECT_EQ(50.0f, dc.Y);
    // isometric: a point near the line y = x / sqrt 3 moves onto it
    const double w = 100 * std::sqrt(3.0);
    // isometric: near the crossing of y = x / sqrt 3 and y = 200 - x / sqrt 3, at (w, 100)
    const PointF i = overlay.CalculateSnapCoordinates(PointF(float(w + 4), 95.0f), map, false, 1);
    // each family moves the point at right angles to its own lines: it ends on the second line,
    // next to the crossing
    EXPECT_NEAR(w, i.X, 0.5);
    EXPECT_NEAR(100.0, i.Y, 0.5);
    EXPECT_NEAR(200.0 - i.X / std::sqrt(3.0), i.Y, 1e-3);
    const PointF ic = overlay.CalculateSnapCenter(PointF(float(w / 2 + 3), 92.0f), map, false, 1);
    EXPECT_NEAR(w / 2, ic.X, 1e-3);
    EXPECT_NEAR(100.0, ic.Y, 1e-3);
    // dots
    const PointF dot = overlay.CalculateSnapCoordinates(PointF(212, 389), map, false, 2);
    EXPECT_EQ(200.0f, dot.X);
    EXPECT_EQ(400.0f, dot.Y);
    EXPECT_EQ(250.0f, overlay.CalculateSnapCoordinates(PointF(250, 389), map, false, 2).X);
}

TEST(GridOverlay, TilePaths)
{
    CGridOverlay overlay;
    overlay.SetAllGridOverlayOptions({Grid(GRID_TYPE_RECTANGLE, 1000, 800), Grid(GRID_TYPE_HEX, 1000, 800),
                                      Grid(GRID_TYPE_DOT, 1000, 800)});
    const wxSize map(1000, 800);
    std::vector<PointF> path;
    EXPECT_TRUE(overlay.GetTilePath(PointF(30, 40), PointF(60, 70), &path, map, 0));
    ASSERT_EQ(1u, path.size());
    EXPECT_EQ(50.0f, path[0].X);
    path.clear();
    EXPECT_TRUE(overlay.GetTilePath(PointF(30, 40), PointF(260, 140), &path, map, 0));
    ASSERT_EQ(4u, path.size());
    EXPECT_EQ(50.0f, path.front().X);
    EXPECT_EQ(50.0f, path.front().Y);
    EXPECT_EQ(250.0f, path.back().X);
    EXPECT_EQ(150.0f, path.back().Y);
    for (size_t k = 1; k < path.size(); ++k)  // neighbouring cells
        EXPECT_EQ(100.0f, std::fabs(path[k].X - path[k - 1].X) + std::fabs(path[k].Y - path[k - 1].Y));
    path.clear();
    EXPECT_FALSE(overlay.GetTilePath(PointF(30, 40), PointF(1200, 70), &path, map, 0));
    EXPECT_TRUE(path.empty());
    // hexes: a straight run of neighbouring cells
    EXPECT_TRUE(overlay.GetTilePath(PointF(45, 50), PointF(400, 50), &path, map, 1));
    EXPECT_GE(path.size(), 4u);
    for (size_t k = 1; k < path.size(); ++k)
        EXPECT_NEAR(50 * std::sqrt(3.0), std::hypot(path[k].X - path[k - 1].X, path[k].Y - path[k - 1].Y), 1e-2);
    path.clear();
    EXPECT_TRUE(overlay.GetTilePath(PointF(45, 50), PointF(400, 50), &path, map, 2));
    EXPECT_TRUE(path.empty());

    Bitmap target(1000, 800, PixelFormat32bppPARGB);
    Graphics graphics(&target);
    std::vector<PointF> none;
    const RectF empty = overlay.DrawTilePath(&graphics, &none, 1.0, map, 0);
    EXPECT_EQ(0.0f, empty.Width);
    std::vector<PointF> cells {PointF(50, 50), PointF(150, 50)};
    const RectF filled = overlay.DrawTilePath(&graphics, &cells, 1.0, map, 0);
    EXPECT_EQ(0.0f, filled.X);
    EXPECT_EQ(200.0f, filled.Width);
    EXPECT_EQ(100.0f, filled.Height);
    Color c;
    target.GetPixel(150, 50, &c);
    EXPECT_NEAR(100, c.GetA(), 1);
    EXPECT_EQ(0, Alpha(target, 250, 50));
}

TEST(GridOverlay, BitmapsTooLargeAreRefusedBeforeAllocation)
{
    CGridOverlay overlay;
    overlay.SetAllGridOverlayOptions({Grid(GRID_TYPE_RECTANGLE, 100, 100), Grid(GRID_TYPE_HEX, 100, 100)});
    overlay.PreRenderGrid(wxSize(40000, 40000), 1, 1);
    ASSERT_EQ(2u, overlay.GetBitmaps().size());  // one place per grid, left empty
    EXPECT_EQ(nullptr, overlay.GetBitmaps()[0]);
    Bitmap target(10, 10, PixelFormat32bppPARGB);
    Graphics graphics(&target);
    overlay.RenderGrid(&graphics, wxSize(40000, 40000));
    // a grid whose own area is beyond a bitmap's reach draws nothing, also when exact
    CGridOptions huge = Grid(GRID_TYPE_DOT, 30000, 30000);
    overlay.SetAllGridOverlayOptions({huge});
    overlay.DrawGridOverlay(&graphics, wxSize(10, 10), PointF(0, 0), 1.0, 2.0, 0, true);
    EXPECT_EQ(0, MaxAlpha(target, 0, 0, 10, 10));
}

// The labels are drawn in the face named, not the sans fallback: a serif face's labels differ
// from the labels of a face that resolves to the fallback.
TEST(GridOverlay, LabelsAreDrawnInTheirFace)
{
    const auto labelsIn = [](const wxString& face) {
        CGridOverlay overlay;
        CGridOptions g = Grid(GRID_TYPE_RECTANGLE, 300, 200);
        g.labelShow = true;
        g.labelOpacity = 100;
        g.opacity = 0;
        g.font.SetFace(face);
        g.font.SetSize(14);
        g.font.SetColor(Color(255, 0, 0, 0));
        overlay.SetAllGridOverlayOptions({g});
        Bitmap target(300, 200, PixelFormat32bppPARGB);
        {
            Graphics graphics(&target);
            overlay.RenderGrid(&graphics, wxSize(300, 200));
        }
        std::vector<int> alphas;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 100; ++x)
                alphas.push_back(Alpha(target, x, y));
        return alphas;
    };
    const auto fallback = labelsIn("Zqxv Unheard Of Face");
    ASSERT_GT(*std::max_element(fallback.begin(), fallback.end()), 200);
    for (const char* serif : {"C059", "Liberation Serif", "DejaVu Serif"}) {
        if (!IsFontFamilyAvailable(wxString(serif).ToStdWstring()))
            continue;
        const auto drawn = labelsIn(serif);
        EXPECT_GT(*std::max_element(drawn.begin(), drawn.end()), 200) << serif;
        EXPECT_TRUE(fallback != drawn) << serif << " drawn as the sans fallback";
    }
}
