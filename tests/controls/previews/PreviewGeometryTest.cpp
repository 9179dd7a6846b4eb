// The arithmetic of the export, print and map-area previews: fitting, tile lines, page placement
// and the steps of dragging the map-area frame.
#include <gtest/gtest.h>
#include "controls/previews/PreviewGeometry.h"

using Gdiplus::PointF;

// Checks plain layout functions without opening a window: each test fills in sizes or page
// settings, calls the function and compares the numbers it returns with values worked out by hand.
// A fit from FitMapInClient is handed on to ExportTileLines, so the tile tests also depend on the
// fitted size and position. The page tests start from one sample printer and change single fields,
// while the drag test runs a table of mouse movements through DragMapArea. Sizes that cannot be
// used, such as 0, must give an empty or invalid result.
TEST(PreviewFit, FittedCentredAndExact)
{
    struct Case {
        wxSize client, map;
        bool valid;
        double zoom;
        int width, height;
        double x, y;
    };
    const Case cases[] = {
        {{200, 200}, {1000, 500}, true, 20.0, 200, 100, 0.0, 50.0},
        {{200, 200}, {500, 1000}, true, 20.0, 100, 200, 50.0, 0.0},
        {{300, 200}, {300, 200}, true, 100.0, 300, 200, 0.0, 0.0},   // exact fit, unscaled
        {{201, 200}, {100, 100}, true, 200.0, 200, 200, 0.5, 0.0},   // half a pixel kept
        {{0, 200}, {100, 100}, false, 0, 0, 0, 0, 0},
        {{200, 200}, {0, 100}, false, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const PreviewFit fit = FitMapInClient(c.client, c.map);
        SCOPED_TRACE(testing::Message() << c.client.x << "x" << c.client.y << " " << c.map.x << "x" << c.map.y);
        ASSERT_EQ(fit.valid, c.valid);
        // For an invalid fit only the flag is compared; the zeros in those rows are fillers.
        if (!c.valid)
            continue;
        EXPECT_DOUBLE_EQ(fit.zoom, c.zoom);
        EXPECT_EQ(fit.width, c.width);
        EXPECT_EQ(fit.height, c.height);
        EXPECT_DOUBLE_EQ(fit.x, c.x);
        EXPECT_DOUBLE_EQ(fit.y, c.y);
    }
}

TEST(PreviewFit, TileLinesUseTheWidthFactorAndStopWithoutAStep)
{
    // The map is drawn 200 x 100 at y 50, so one map pixel is 200 / 1000 = 0.2 preview pixels.
    // Tiles of 500 are then 100 apart, and both outer edges get a line: y 50 and 150, x 0, 100 and
    // 200.
    const PreviewFit fit = FitMapInClient({200, 200}, {1000, 500});
    TileLines lines = ExportTileLines(fit, 500, 500, 1000);
    EXPECT_EQ(lines.ys, (std::vector<double>{50.0, 150.0}));
    EXPECT_EQ(lines.xs, (std::vector<double>{0.0, 100.0, 200.0}));

    // tall tiles on a wide map: the height uses the width's factor too
    lines = ExportTileLines(fit, 1000, 250, 2000);
    // The factor comes from the width argument, not from the fit's zoom: 200 / 2000 = 0.1, so a
    // tile height of 250 gives steps of 25 and a tile width of 1000 gives steps of 100.
    EXPECT_EQ(lines.ys, (std::vector<double>{50.0, 75.0, 100.0, 125.0, 150.0}));
    EXPECT_EQ(lines.xs, (std::vector<double>{0.0, 100.0, 200.0}));

    // a direction without a positive step draws no lines, the other still does
    lines = ExportTileLines(fit, 0, 500, 1000);
    EXPECT_TRUE(lines.xs.empty());
    EXPECT_EQ(lines.ys.size(), 2u);
    lines = ExportTileLines(fit, 500, -3, 1000);
    EXPECT_TRUE(lines.ys.empty());
    EXPECT_EQ(lines.xs.size(), 3u);
    EXPECT_TRUE(ExportTileLines(fit, 500, 500, 0).xs.empty());

    // a very narrow map in a small preview is drawn 0 pixels wide: no step, and no endless loop
    const PreviewFit narrow = FitMapInClient({10, 10}, {1, 5000});
    // The fit is valid although its width is 0: the zoom is 10 / 5000, and 1 x 0.002 is cut to 0.
    // The width's factor is then 0 in both directions, which is why ys is empty too.
    ASSERT_TRUE(narrow.valid);
    EXPECT_EQ(narrow.width, 0);
    lines = ExportTileLines(narrow, 500, 500, 1);
    EXPECT_TRUE(lines.xs.empty());
    EXPECT_TRUE(lines.ys.empty());
}

namespace {

// A 600-dpi printer with a 4800 x 6000-dot printable page, a 300-dpi map 3000 pixels wide, shown
// in a 240 x 300 preview: PW 2400 x PH 3000 page map pixels, S = 0.1.
PrintPageInput Printer()
{
    // The page in map pixels is dots / dpi x map resolution: 4800 / 600 x 300 = 2400 across and
    // 6000 / 600 x 300 = 3000 down.
    PrintPageInput in;
    in.client = wxSize(240, 300);
    in.ppx = in.ppy = 600;
    in.pw = 4800;
    in.ph = 6000;
    in.mapWidth = 3000;
    in.resolution = 300.0;
    return in;
}

void ExpectRect(const Gdiplus::RectF& r, float x, float y, float w, float h)
{
    EXPECT_NEAR(r.X, x, 1e-3);
    EXPECT_NEAR(r.Y, y, 1e-3);
    EXPECT_NEAR(r.Width, w, 1e-3);
    EXPECT_NEAR(r.Height, h, 1e-3);
}

} // namespace

// The input is changed step by step, so each expectation includes the settings made before it
// until Printer() starts afresh. Pages across are rounded up: 3000 / 2400 gives 2, exactly 2400
// gives 1, and 2400 plus an offset of 1 gives 2 again.
TEST(PrintPage, PagesAcrossAndTheOffsetOnTheFirstPage)
{
    PrintPageInput in = Printer();
    EXPECT_EQ(PrintPagesAcross(in), 2);
    in.mapWidth = 2400;
    EXPECT_EQ(PrintPagesAcross(in), 1);
    in.ox = 1;
    EXPECT_EQ(PrintPagesAcross(in), 2);   // the offset pushes the map onto a second page
    in.scale = 0.5;
    EXPECT_EQ(PrintPagesAcross(in), 1);

    in = Printer();
    PrintPageLayout page = LayoutPrintPage(in);
    ASSERT_TRUE(page.paper && page.map);
    EXPECT_DOUBLE_EQ(page.S, 0.1);
    EXPECT_EQ(page.paperRect.X, 0);
    EXPECT_EQ(page.paperRect.Width, 240);
    EXPECT_EQ(page.paperRect.Height, 300);
    ExpectRect(page.source, 0, 0, 2400, 3000);   // the map's corner at the printable corner
    ExpectRect(page.dest, 0, 0, 240, 300);

    in.ox = 100;
    page = LayoutPrintPage(in);
    // The offset takes its 100 pixels from the first page, leaving 2400 - 100 = 2300 map pixels
    // there.
    ExpectRect(page.source, 0, 0, 2300, 3000);
    ExpectRect(page.dest, 10, 0, 230, 300);      // 100 x S in
    in.page = 1;
    page = LayoutPrintPage(in);
    EXPECT_EQ(page.column, 1);
    EXPECT_EQ(page.row, 0);
    // The offset applies to the first column only, so this page is filled from its left edge. The
    // source rectangle is not cut at the map's width: 2300 + 2400 reaches past 3000.
    ExpectRect(page.source, 2300, 0, 2400, 3000);  // continues from PW - 100
    ExpectRect(page.dest, 0, 0, 240, 300);

    // margins (300 dots = 150 page map pixels each side) and a scale of 2
    in = Printer();
    in.mx = in.my = 300;
    in.scale = 2.0;
    // At scale 2 the map covers 6000 page pixels, and 6000 / 2400 = 2.5 makes 3 pages across. Page
    // 3, counted from 0, is therefore the first of the second row.
    in.page = 3;   // 3 pages across at scale 2: column 0, row 1
    page = LayoutPrintPage(in);
    EXPECT_EQ(page.across, 3);
    EXPECT_EQ(page.row, 1);
    // The paper is the printable area plus both margins, 2400 + 300 by 3000 + 300, and the tighter
    // direction sets S: 240 / 2700 is less than 300 / 3300.
    const double S = std::min(240.0 / 2700.0, 300.0 / 3300.0);
    EXPECT_DOUBLE_EQ(page.S, S);
    const double Nx = (240 - int(2700 * S)) * 0.5, Ny = (300 - int(3300 * S)) * 0.5;
    // At scale 2 a page holds half as many map pixels each way, 1200 x 1500, so row 1 starts at y
    // 1500.
    ExpectRect(page.source, 0, 1500, 1200, 1500);
    ExpectRect(page.dest, float(Nx + 150 * S), float(Ny + 150 * S), float(int(2400 * S)), float(int(3000 * S)));
}

TEST(PrintPage, TiledPagesShowTheirTileAtOnePlace)
{
    PrintPageInput in = Printer();
    in.tiling = true;
    in.tileWidth = in.tileHeight = 1000;
    in.ox = 50;
    in.oy = 20;
    // With tiling the count is map width over tile width, 3000 / 1000, and the offset adds no
    // page; counting it would give 4.
    EXPECT_EQ(PrintPagesAcross(in), 3);
    for (int p : {0, 4}) {
        in.page = p;
        const PrintPageLayout page = LayoutPrintPage(in);
        ASSERT_TRUE(page.map);
        ExpectRect(page.dest, 5, 2, 100, 100);
        // Pages run row by row: page 4 of 3 across is column 1, row 1, so its tile starts at 1000,
        // 1000. The offset moves only the destination, by 50 x 0.1 and 20 x 0.1.
        ExpectRect(page.source, float(1000 * (p % 3)), float(1000 * (p / 3)), 1000, 1000);
    }
}

TEST(PrintPage, WhatCannotBeMeasuredDrawsNoMapAndNeverDivides)
{
    struct Case {
        const char* what;
        void (*change)(PrintPageInput&);
        // Whether the sheet is still drawn when the map is not. It needs a measurable paper size:
        // a printable width of 0 with margins of 300 dots still leaves a sheet 600 dots wide, but
        // 0 x 0 without margins leaves none.
        bool paper;
    };
    const Case cases[] = {
        {"no map width", [](PrintPageInput& in) { in.mapWidth = 0; }, true},
        {"scale 0", [](PrintPageInput& in) { in.scale = 0.0; }, true},
        {"negative scale", [](PrintPageInput& in) { in.scale = -1.0; }, true},
        {"printable width 0 inside margins", [](PrintPageInput& in) { in.pw = 0; in.mx = 300; }, true},
        {"tile width 0", [](PrintPageInput& in) { in.tiling = true; in.tileWidth = 0; in.tileHeight = 100; }, true},
        {"tile height 0", [](PrintPageInput& in) { in.tiling = true; in.tileWidth = 100; in.tileHeight = 0; }, true},
        {"negative page", [](PrintPageInput& in) { in.page = -1; }, true},
        {"printer resolution 0", [](PrintPageInput& in) { in.ppx = 0; }, false},
        {"printer resolution down 0", [](PrintPageInput& in) { in.ppy = 0; }, false},
        {"map resolution 0", [](PrintPageInput& in) { in.resolution = 0.0; }, false},
        {"empty page", [](PrintPageInput& in) { in.pw = in.ph = 0; }, false},
        {"empty client", [](PrintPageInput& in) { in.client = wxSize(0, 300); }, false},
    };
    for (const Case& c : cases) {
        PrintPageInput in = Printer();
        c.change(in);
        const PrintPageLayout page = LayoutPrintPage(in);
        EXPECT_EQ(page.paper, c.paper) << c.what;
        EXPECT_FALSE(page.map) << c.what;
    }
}

namespace {

// One mouse step from last to p, in preview pixels. F is preview pixels per map pixel, so the
// distance is divided by it: 10 px at 0.5 widens the frame by 20. Handle 8 is no edge or corner,
// and the frame then moves only if moving is set.
struct DragCase {
    const char* what;
    MapArea area;
    int handle;
    bool moving;
    double F;
    PointF last, p;
    wxSize source;
    MapArea expected;
    int handleAfter;
};

} // namespace

// Shrinking stops at 500 with the opposite edge held: pulling the left edge of {100, 600} by 300
// leaves x 200, width 500, right edge still 700. Growing from below 500 does not jump to that
// size, as 200 becomes 220. When an edge is dragged past its opposite, the handle changes to the
// mirrored one, 3 to 4 or 0 to 7.
TEST(MapAreaDrag, ResizeMoveMirrorAndClampByTable)
{
    const wxSize big(2000, 2000);
    const DragCase cases[] = {
        {"right handle +10 px at F 0.5", {0, 0, 200, 200}, 4, false, 0.5, {100, 50}, {110, 50}, big, {0, 0, 220, 200}, 4},
        {"600 shrunk 50 % from the left", {100, 0, 600, 600}, 3, false, 1.0, {100, 50}, {400, 50}, big,
         {200, 0, 500, 600}, 3},
        {"left handle past the right edge", {100, 0, 600, 600}, 3, false, 1.0, {100, 50}, {800, 50}, big,
         {100, 0, 500, 600}, 4},
        {"top-left corner turned over both ways", {500, 500, 600, 600}, 0, false, 1.0, {500, 500}, {1200, 1200}, big,
         {500, 500, 500, 500}, 7},
        {"bottom handle grows", {0, 0, 600, 600}, 6, false, 1.0, {0, 600}, {0, 660}, big, {0, 0, 600, 660}, 6},
        {"top handle shrinks to 500", {0, 100, 600, 600}, 1, false, 1.0, {0, 100}, {0, 300}, big, {0, 200, 600, 500}, 1},
        {"right handle stops at the map's edge", {1500, 0, 400, 400}, 4, false, 1.0, {0, 0}, {200, 0}, big,
         {1500, 0, 500, 400}, 4},
        {"left handle stops at the map's edge", {100, 0, 600, 600}, 3, false, 1.0, {400, 0}, {100, 0}, big,
         {0, 0, 700, 600}, 3},
        {"move past the right edge", {1000, 0, 500, 500}, 8, true, 1.0, {0, 0}, {800, 0}, big, {1500, 0, 500, 500}, 8},
        {"move at F 0.25", {100, 100, 500, 500}, 8, true, 0.25, {0, 0}, {10, -5}, big, {140, 80, 500, 500}, 8},
        {"press beside the frame changes nothing", {100, 100, 500, 500}, 8, false, 1.0, {0, 0}, {90, 90}, big,
         {100, 100, 500, 500}, 8},
        // a map smaller than 500 pixels: offsets stay at 0 or more, the least size is the map's
        {"frame wider than a small map", {50, 40, 500, 500}, 8, true, 1.0, {0, 0}, {5, 5}, {300, 200},
         {0, 0, 500, 500}, 8},
        {"shrinking on a small map stops at its size", {0, 0, 300, 200}, 4, false, 1.0, {300, 0}, {200, 0}, {300, 200},
         {0, 0, 300, 200}, 4},
        // a side of 0 (half of a 1-pixel map) is not resized by a ratio
        {"frame of size 0", {0, 0, 0, 0}, 7, false, 1.0, {0, 0}, {30, 30}, {1, 1}, {0, 0, 0, 0}, 7},
    };
    for (const DragCase& c : cases) {
        // DragMapArea may replace the handle when the frame turns over, so it gets a copy that is
        // compared afterwards.
        int handle = c.handle;
        const MapArea got = DragMapArea(c.area, handle, c.moving, c.F, c.last, c.p, c.source);
        EXPECT_EQ(got.x, c.expected.x) << c.what;
        EXPECT_EQ(got.y, c.expected.y) << c.what;
        EXPECT_EQ(got.width, c.expected.width) << c.what;
        EXPECT_EQ(got.height, c.expected.height) << c.what;
        EXPECT_EQ(handle, c.handleAfter) << c.what;
        EXPECT_GE(got.x, 0) << c.what;
        EXPECT_GE(got.y, 0) << c.what;
    }
}
