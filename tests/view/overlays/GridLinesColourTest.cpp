// Grid lines in their colour: the lines drawn ahead for an export and the lines a draw composes
// come out pixel for pixel as black lines taken through the grid's colour matrix, and neither
// holds a second bitmap of their size.
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include "gdiplus/Gdiplus.h"
#include "view/overlays/GridOverlay.h"
#include "ProcessStatus.h"

using namespace Gdiplus;

namespace {

// The working bitmap's size at a scale, as the grid's drawing sizes it.
wxSize WorkingSize(const CGridOptions& grid, double scale, bool exact)
{
    const double w = (grid.lineSize + grid.width + 1.0) * scale, h = (grid.lineSize + grid.height + 1.0) * scale;
    return exact ? wxSize(int(std::ceil(w)), int(std::ceil(h))) : wxSize(int(w), int(h));
}

// The grid's lines in opaque black on clear pixels, at its origin: the grid drawn in black at
// full opacity without labels.
std::unique_ptr<Bitmap> BlackLines(CGridOptions grid, double scale, bool exact)
{
    const wxSize size = WorkingSize(grid, scale, exact);
    if (size.GetWidth() < 1 || size.GetHeight() < 1)
        return nullptr;
    grid.color = Color(255, 0, 0, 0);
    grid.opacity = 100;
    grid.labelShow = false;
    auto bitmap = std::make_unique<Bitmap>(size.GetWidth(), size.GetHeight(), PixelFormat32bppPARGB);
    CGridOverlay overlay;
    overlay.SetAllGridOverlayOptions({grid});
    Graphics graphics(bitmap.get());
    overlay.DrawGridOverlay(&graphics, wxSize(), PointF(0, 0), 1.0, scale, 0, exact);
    return bitmap;
}

// The colour matrix of the grid's composition: black comes out in its colour at its opacity.
void LineColour(ImageAttributes& attributes, const CGridOptions& grid)
{
    ColorMatrix matrix = {{{1, 0, 0, 0, 0},
                           {0, 1, 0, 0, 0},
                           {0, 0, 1, 0, 0},
                           {0, 0, 0, REAL(grid.opacity / 100.0), 0},
                           {REAL(grid.color.GetR() / 255.0), REAL(grid.color.GetG() / 255.0),
                            REAL(grid.color.GetB() / 255.0), 0, 1}}};
    attributes.SetColorMatrix(&matrix);
}

// The black lines drawn through the colour matrix into the target at (x, y).
void ComposeThroughMatrix(Graphics& target, Bitmap& black, const CGridOptions& grid, int x, int y)
{
    ImageAttributes attributes;
    LineColour(attributes, grid);
    const INT w = INT(black.GetWidth()), h = INT(black.GetHeight());
    target.DrawImage(&black, Rect(x, y, w, h), 0, 0, w, h, UnitPixel, &attributes);
}

std::vector<std::uint32_t> Pixels(Bitmap& bitmap)
{
    const INT w = INT(bitmap.GetWidth()), h = INT(bitmap.GetHeight());
    std::vector<std::uint32_t> pixels(std::size_t(w) * std::size_t(h));
    const Rect all(0, 0, w, h);
    BitmapData data;
    if (bitmap.LockBits(&all, ImageLockModeRead, PixelFormat32bppPARGB, &data) != Ok)
        return {};
    for (INT y = 0; y < h; ++y)
        std::memcpy(&pixels[std::size_t(y) * std::size_t(w)],
                    static_cast<const std::uint8_t*>(data.Scan0) + std::ptrdiff_t(y) * data.Stride, std::size_t(w) * 4);
    bitmap.UnlockBits(&data);
    return pixels;
}

// Where the pixels first differ, or "" when they are the same.
std::string FirstDifference(Bitmap& a, Bitmap& b)
{
    if (a.GetWidth() != b.GetWidth() || a.GetHeight() != b.GetHeight())
        return "sizes differ";
    const std::vector<std::uint32_t> pa = Pixels(a), pb = Pixels(b);
    int count = 0;
    std::size_t first = 0;
    for (std::size_t i = 0; i < pa.size(); ++i)
        if (pa[i] != pb[i] && count++ == 0)
            first = i;
    if (count == 0)
        return "";
    char text[160];
    std::snprintf(text, sizeof text, "%d pixels differ, first at (%u, %u): %08x against %08x", count,
                  unsigned(first % a.GetWidth()), unsigned(first / a.GetWidth()), pa[first], pb[first]);
    return text;
}

void Fill(Bitmap& bitmap, Color colour)
{
    Graphics graphics(&bitmap);
    graphics.Clear(colour);
}

struct Case {
    CGridOptions grid;
    double scale;
    int x, y; // the draw's offset in map pixels
    Color background;
    int target; // how the target is set up (SetUpTarget)
};

// 0: as made; 1: the export's drawing quality; 2: a whole-pixel translation (a print tile's);
// 3: a translation by parts of a pixel; 4: a scale; 5: pixels offset by half.
void SetUpTarget(Graphics& graphics, int kind)
{
    if (kind == 1 || kind == 2) {
        graphics.SetSmoothingMode(SmoothingModeAntiAlias);
        graphics.SetInterpolationMode(InterpolationModeHighQualityBicubic);
    }
    if (kind == 2)
        graphics.TranslateTransform(-7.0f, 5.0f);
    if (kind == 3)
        graphics.TranslateTransform(-3.5f, 2.25f);
    if (kind == 4)
        graphics.ScaleTransform(1.25f, 0.8f);
    if (kind == 5)
        graphics.SetPixelOffsetMode(PixelOffsetModeHalf);
}

// Seeded grids of every kind and style, in colours with any alpha byte, any opacity, widths and
// sizes from the degenerate to the map sizes users make, at the zoom levels of exports and
// prints.
std::vector<Case> Cases()
{
    std::mt19937 random(20270101u);
    const auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    const double scales[] = {0.05, 0.25, 0.5, 0.75, 1.0, 1.0, 1.5, 2.0, 3.3};
    const int sides[] = {0, 1, 7, 150, 333, 640, 1024, 2048};
    std::vector<Case> cases;
    for (int i = 0; i < 70; ++i) {
        Case c;
        CGridOptions& g = c.grid;
        g.gridType = GridType(i % 5);
        g.outlineStyle = OutlineStyle(pick(0, 4));
        g.hexType = HexType(pick(0, 1));
        g.isoVert = pick(0, 1) == 1;
        g.cellClip = pick(0, 1) == 1;
        g.antiAliasing = pick(0, 3) != 0;
        g.lineSize = pick(0, 5) == 0 ? pick(0, 1) : pick(1, 9);
        g.dotSize = pick(1, 12);
        g.horSpace = pick(3, 160);
        g.vertSpace = pick(3, 160);
        g.unitHeight = pick(3, 160);
        const int opacities[] = {0, 1, 37, 50, 80, 99, 100};
        g.opacity = pick(0, 2) == 0 ? opacities[pick(0, 6)] : pick(0, 100);
        g.color = Color(BYTE(pick(0, 255)), BYTE(pick(0, 255)), BYTE(pick(0, 255)), BYTE(pick(0, 255)));
        g.show = true;
        // mostly small grids; a few of a real map's size at a small scale
        const bool big = i % 9 == 4;
        g.width = big ? sides[pick(5, 7)] : pick(0, 5) == 0 ? sides[pick(0, 2)] : pick(20, 500);
        g.height = big ? sides[pick(5, 7)] : pick(0, 5) == 0 ? sides[pick(0, 2)] : pick(20, 500);
        c.scale = big ? scales[pick(0, 4)] : scales[pick(0, 8)];
        c.x = pick(-20, 40);
        c.y = pick(-20, 40);
        c.background = pick(0, 2) == 0 ? Color(0, 0, 0, 0)
                                        : Color(BYTE(pick(0, 255)), BYTE(pick(0, 255)), BYTE(pick(0, 255)),
                                                BYTE(pick(0, 255)));
        c.target = pick(0, 3) != 0 ? pick(0, 2) : pick(3, 5);
        cases.push_back(c);
    }
    // grids drawn in several bands of rows, into every kind of target
    for (int target = 0; target < 6; ++target) {
        Case c = cases[std::size_t(target)];
        c.grid.width = 1200 + 37 * target;
        c.grid.height = 700;
        c.grid.lineSize = 2 + target;
        c.scale = target % 2 == 0 ? 1.0 : 1.5;
        c.target = target;
        cases.push_back(c);
    }
    return cases;
}

std::string Describe(const Case& c)
{
    const CGridOptions& g = c.grid;
    char text[240];
    std::snprintf(text, sizeof text,
                  "kind %d style %d hex %d iso %d clip %d aa %d line %d dot %d spaces %d %d %d opacity %d colour "
                  "%08x size %d x %d scale %g offset %d %d target %d",
                  int(g.gridType), int(g.outlineStyle), int(g.hexType), int(g.isoVert), int(g.cellClip),
                  int(g.antiAliasing), g.lineSize, g.dotSize, g.horSpace, g.vertSpace, g.unitHeight, g.opacity,
                  unsigned(g.color.GetValue()), g.width, g.height, c.scale, c.x, c.y, c.target);
    return text;
}

} // namespace

// The lines drawn ahead (exact, as an export draws) keep the black lines' alphas; a draw, with or
// without them, composes onto what the target holds exactly what the black lines drawn through the
// colour matrix compose, clipped or exact, into targets set up as the export, the print tiles and
// the screen set theirs up.
TEST(GridLinesColour, ComeOutAsTheBlackLinesThroughTheColourMatrix)
{
    for (const Case& c : Cases()) {
        SCOPED_TRACE(Describe(c));
        const CGridOptions& grid = c.grid;
        const std::unique_ptr<PreparedGridLines> prepared = CGridOverlay::PrepareGridLines(grid, c.scale);
        for (bool exact : {true, false}) {
            SCOPED_TRACE(exact ? "exact" : "clipped");
            const std::unique_ptr<Bitmap> black = BlackLines(grid, c.scale, exact);
            if (!black) {
                if (exact) {
                    EXPECT_EQ(nullptr, prepared);
                }
                continue;
            }
            for (const std::uint32_t pixel : Pixels(*black))
                ASSERT_EQ(0u, pixel & 0x00FFFFFFu) << "a line pixel that is not black";
            if (exact) {
                // what is kept of the lines drawn ahead: their alphas
                ASSERT_NE(nullptr, prepared);
                ASSERT_EQ(int(black->GetWidth()), prepared->width);
                ASSERT_EQ(int(black->GetHeight()), prepared->height);
                const std::vector<std::uint32_t> pixels = Pixels(*black);
                ASSERT_EQ(pixels.size(), prepared->alpha.size());
                std::size_t differ = 0;
                for (std::size_t i = 0; i < pixels.size(); ++i)
                    differ += prepared->alpha[i] != (pixels[i] >> 24) ? 1 : 0;
                EXPECT_EQ(0u, differ) << "alphas of the lines drawn ahead differ";
            }
            const INT side = INT(std::max(black->GetWidth(), black->GetHeight())) + 80;
            const int x = int(c.x * c.scale), y = int(c.y * c.scale);
            Bitmap expected(side, side, PixelFormat32bppPARGB);
            Fill(expected, c.background);
            {
                Graphics graphics(&expected);
                SetUpTarget(graphics, c.target);
                ComposeThroughMatrix(graphics, *black, grid, x, y);
            }
            CGridOverlay overlay;
            overlay.SetAllGridOverlayOptions({grid});
            const PreparedGridLines* ways[] = {nullptr, prepared.get()};
            for (const PreparedGridLines* ahead : ways) {
                if (ahead && !exact)
                    continue;
                SCOPED_TRACE(ahead ? "with the lines drawn ahead" : "lines drawn in the draw");
                Bitmap drawn(side, side, PixelFormat32bppPARGB);
                Fill(drawn, c.background);
                {
                    Graphics graphics(&drawn);
                    SetUpTarget(graphics, c.target);
                    overlay.DrawGridOverlay(&graphics, wxSize(), PointF(float(c.x), float(c.y)), 1.0, c.scale, 0,
                                            exact, ahead);
                }
                EXPECT_EQ("", FirstDifference(expected, drawn));
            }
        }
    }
}

// A 4,096 px grid, as an export of a 4,096 px map draws it ahead and composes it, and drawn in
// its turn: drawn ahead it is kept in a quarter of its bitmap's bytes and composed without a
// bitmap of its size; drawn in its turn, colouring it adds nothing to its lines' bitmap.
TEST(GridLinesColour, ColouringHoldsNoSecondBitmapOfTheLinesSize)
{
    CGridOptions grid;
    grid.gridType = GRID_TYPE_RECTANGLE;
    grid.outlineStyle = OUTLINE_STYLE_DASH;
    grid.lineSize = 3;
    grid.opacity = 60;
    grid.color = Color(255, 200, 40, 10);
    grid.width = 4096;
    grid.height = 4096;
    grid.show = true;
    const wxSize size = WorkingSize(grid, 1.0, true);
    const double bytes = 4.0 * size.GetWidth() * size.GetHeight();
    if (!ResetPeak())
        GTEST_SKIP() << "the peak resident size cannot be reset here";

    // drawn ahead: kept as a byte a pixel, drawn in bands
    long before = StatusKb("VmRSS:");
    std::unique_ptr<PreparedGridLines> prepared = CGridOverlay::PrepareGridLines(grid, 1.0);
    ASSERT_NE(nullptr, prepared);
    const double aheadAdded = double(StatusKb("VmHWM:") - before) * 1024.0;
    EXPECT_LE(aheadAdded, 0.5 * bytes) << "drawing the lines ahead added " << aheadAdded / bytes
                                       << " x the bytes of their bitmap";

    // composed from what was drawn ahead, and drawn in the draw: the lines' bitmap at most
    Bitmap target(size.GetWidth(), size.GetHeight(), PixelFormat32bppPARGB);
    CGridOverlay overlay;
    overlay.SetAllGridOverlayOptions({grid});
    const PreparedGridLines* ways[] = {prepared.get(), nullptr};
    for (const PreparedGridLines* ahead : ways) {
        SCOPED_TRACE(ahead ? "composed from the lines drawn ahead" : "drawn in the draw");
        Fill(target, Color(255, 255, 255, 255));
        ASSERT_TRUE(ResetPeak());
        before = StatusKb("VmRSS:");
        {
            Graphics graphics(&target);
            overlay.DrawGridOverlay(&graphics, wxSize(), PointF(0, 0), 1.0, 1.0, 0, true, ahead);
        }
        const double drawAdded = double(StatusKb("VmHWM:") - before) * 1024.0;
        EXPECT_LE(drawAdded, (ahead ? 0.5 : 1.5) * bytes)
            << "drawing the grid added " << drawAdded / bytes << " x the bytes of its lines' bitmap";
        // the first horizontal line lies on row 2 (half its width below the bitmap's top)
        int tinted = 0;
        for (int x = 0; x < 200; ++x) {
            Color c;
            target.GetPixel(x, 2, &c);
            tinted += c.GetValue() != Color(255, 255, 255, 255).GetValue() ? 1 : 0;
        }
        EXPECT_GT(tinted, 50) << "no line was drawn";
    }
}
