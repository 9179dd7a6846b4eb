// SVG artwork: document sizes, drawing at odd sizes and aspect ratios (the drawing keeps its
// aspect ratio and starts at the top left), the colour blend, and files shown as missing.
#include "items/ItemsTestSupport.h"

#include <cmath>
#include <limits>
#include "archive/GlobalFunctions.h"
#include "geometry/Utilities.h"
#include "items/art/SVGImage.h"
#include "items/art/TileImageList.h"
#include "properties/PropertyTexture.h"

using namespace Gdiplus;
using namespace items_test;

namespace {

const char* const kGreen2by1 =
    "<svg xmlns='http://www.w3.org/2000/svg' width='20' height='10'>"
    "<rect width='20' height='10' fill='#00ff00'/></svg>";

// Four quadrants of a 10 x 10 document: red, green / blue, white.
const char* const kQuadrants =
    "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'>"
    "<rect x='0' y='0' width='5' height='5' fill='#ff0000'/>"
    "<rect x='5' y='0' width='5' height='5' fill='#00ff00'/>"
    "<rect x='0' y='5' width='5' height='5' fill='#0000ff'/>"
    "<rect x='5' y='5' width='5' height='5' fill='#ffffff'/></svg>";

struct SvgFixture : ::testing::Test {
    TempFolder folder;
};

} // namespace

// Writes the fixture and loads it into a new image named var.
#define LOAD_SVG(var, name, text)                        \
    WriteText(folder.Path() / (name), (text));           \
    SVGImage var;                                        \
    var.Load(folder.Wx(name))

TEST_F(SvgFixture, DocumentSizeFromWidthAndHeightViewBoxOrDrawing)
{
    struct Case {
        const char* svg;
        double width, height;
    } cases[] = {
        {"<svg xmlns='http://www.w3.org/2000/svg' width='20' height='10'/>", 20, 10},
        // physical units at 96 dots per inch
        {"<svg xmlns='http://www.w3.org/2000/svg' width='1in' height='25.4mm'/>", 96, 96},
        // only a view box: its size
        {"<svg xmlns='http://www.w3.org/2000/svg' viewBox='3 4 30 45'/>", 30, 45},
        // width and height win over the view box
        {"<svg xmlns='http://www.w3.org/2000/svg' width='12' height='6' viewBox='0 0 30 15'/>", 12, 6},
        // neither: the extent of the drawing
        {"<svg xmlns='http://www.w3.org/2000/svg'><rect x='5' y='6' width='7' height='9'/></svg>", 7, 9},
    };
    int i = 0;
    for (const Case& c : cases) {
        const std::string name = "size" + std::to_string(i++) + ".svg";
        LOAD_SVG(image, name, c.svg);
        EXPECT_TRUE(image.HasShapes()) << c.svg;
        EXPECT_NEAR(image.GetWidth(), c.width, 1e-3) << c.svg;
        EXPECT_NEAR(image.GetHeight(), c.height, 1e-3) << c.svg;
    }
}

// Files that cannot be read or that the parser refuses are missing: a stand-in square that
// shows the missing-artwork hint, with the parser's reason kept for the report.
TEST_F(SvgFixture, UnreadableOrRefusedFileIsShownAsMissing)
{
    // the hint, tiled from the graphics' origin: 4 x 4, left half transparent, right half green
    const wxString savedPath = GetApplicationPath();
    SetApplicationPath(folder.Wx());
    WritePng(folder.Path() / "Item Hints" / "link-broken-4x.png", 4, 4,
             [](int x, int) { return x < 2 ? 0u : 0xFF00FF00u; });
    struct Case {
        const char* name;
        const char* text;   // null: no file
        bool refused;       // the parser gives a reason
    } cases[] = {
        {"entity.svg",
         "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'><title>Old&nbsp;Mill</title>"
         "<rect width='10' height='10'/></svg>",
         true},
        {"opengroup.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'><g><rect width='10' height='10'/></svg>",
         true},
        {"broken.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'><rect", true},
        {"notsvg.svg", "this is not an svg file", true},
        {"empty.svg", "", false},
        {"missing.svg", nullptr, false},
    };
    for (const Case& c : cases) {
        if (c.text)
            WriteText(folder.Path() / c.name, c.text);
        SVGImage image;
        image.Load(folder.Wx(c.name));
        EXPECT_FALSE(image.HasShapes()) << c.name;
        EXPECT_TRUE(image.IsMissing()) << c.name;
        EXPECT_EQ(!c.refused, image.GetFailure().empty()) << c.name << ": " << image.GetFailure();
        EXPECT_EQ(SVGImage::MissingSide, image.GetWidth()) << c.name;
        EXPECT_EQ(SVGImage::MissingSide, image.GetHeight()) << c.name;
        Canvas canvas(12, 12);
        image.RenderSVG(&canvas.graphics, 2, 2, 8, 8, Color(255, 0, 0, 255), 1.0, BLEND_MODE_ALPHA);
        EXPECT_TRUE(Near(canvas.At(4, 5), 0xB4FF0000)) << c.name;
        EXPECT_TRUE(Near(canvas.At(6, 5), 0xFF00FF00)) << c.name;
        EXPECT_EQ(0, Alpha(canvas.At(1, 5))) << c.name;
        EXPECT_EQ(0, Alpha(canvas.At(10, 5))) << c.name;
    }
    SetApplicationPath(savedPath);

    // a well-formed document of no size is not missing: it draws nothing
    LOAD_SVG(empty, "nosize.svg", "<svg xmlns='http://www.w3.org/2000/svg'/>");
    EXPECT_FALSE(empty.IsMissing());
    EXPECT_EQ(0.0, empty.GetWidth());
    Canvas canvas(8, 8);
    empty.RenderSVG(&canvas.graphics, 0, 0, 8, 8, Color(255, 255, 0, 0), 1.0, BLEND_MODE_ALPHA);
    EXPECT_EQ(0, Alpha(canvas.At(4, 4)));

    // loading a good file over a refused one leaves nothing of the failure
    SVGImage reloaded;
    reloaded.Load(folder.Wx("entity.svg"));
    WriteText(folder.Path() / "good.svg", kGreen2by1);
    reloaded.Load(folder.Wx("good.svg"));
    EXPECT_FALSE(reloaded.IsMissing());
    EXPECT_TRUE(reloaded.GetFailure().empty());
    EXPECT_EQ(20.0, reloaded.GetWidth());
}

TEST_F(SvgFixture, WideDocumentInSquareFitsWidthAndLeavesLowerPartEmpty)
{
    LOAD_SVG(image, "wide.svg", kGreen2by1);
    Canvas canvas(40, 40);
    image.RenderSVG(&canvas.graphics, 0, 0, 40, 40, Color(255, 0, 0, 0), 1.0, BLEND_MODE_4);
    EXPECT_TRUE(Near(canvas.At(0, 0), 0xFF00FF00));
    EXPECT_TRUE(Near(canvas.At(39, 19), 0xFF00FF00));
    EXPECT_EQ(0, Alpha(canvas.At(20, 21)));
    EXPECT_EQ(0, Alpha(canvas.At(39, 39)));
}

TEST_F(SvgFixture, TallAndViewBoxDocumentsStartAtTheLeftNotCentred)
{
    LOAD_SVG(tall, "tall.svg",
             "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='20'>"
             "<rect width='10' height='20' fill='#0000ff'/></svg>");
    Canvas canvas(40, 40);
    tall.RenderSVG(&canvas.graphics, 0, 0, 40, 40, Color(255, 0, 0, 0), 1.0, BLEND_MODE_4);
    EXPECT_TRUE(Near(canvas.At(0, 20), 0xFF0000FF));
    EXPECT_TRUE(Near(canvas.At(19, 39), 0xFF0000FF));
    EXPECT_EQ(0, Alpha(canvas.At(21, 20)));

    // only a view box, 1:3, not at the origin: its top left lands at the raster's top left
    LOAD_SVG(boxed, "boxed.svg",
             "<svg xmlns='http://www.w3.org/2000/svg' viewBox='50 60 10 30'>"
             "<rect x='50' y='60' width='10' height='30' fill='#ff0000'/></svg>");
    Canvas second(30, 30);
    boxed.RenderSVG(&second.graphics, 0, 0, 30, 30, Color(255, 0, 0, 0), 1.0, BLEND_MODE_4);
    EXPECT_TRUE(Near(second.At(0, 0), 0xFFFF0000));
    EXPECT_TRUE(Near(second.At(9, 29), 0xFFFF0000));
    EXPECT_EQ(0, Alpha(second.At(11, 15)));
}

TEST_F(SvgFixture, OddSizesKeepAspectAndPosition)
{
    LOAD_SVG(image, "quadrants.svg", kQuadrants);
    struct Case {
        double x, y, width, height;
    } cases[] = {{0, 0, 33, 17}, {3, 2, 17, 33}, {1.5, 0.5, 21.7, 21.7}, {0, 0, 100.4, 50.6}};
    for (const Case& c : cases) {
        Canvas canvas(110, 60);
        image.RenderSVG(&canvas.graphics, c.x, c.y, c.width, c.height, Color(255, 0, 0, 0), 1.0, BLEND_MODE_4);
        // the square drawing is the smaller side long, from the rectangle's top left
        const double side = std::floor(std::min(c.width, c.height));
        const auto at = [&](double fx, double fy) {
            return canvas.At(int(c.x + fx * side), int(c.y + fy * side));
        };
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        EXPECT_TRUE(Near(at(0.25, 0.25), 0xFFFF0000, 4));
        EXPECT_TRUE(Near(at(0.75, 0.25), 0xFF00FF00, 4));
        EXPECT_TRUE(Near(at(0.25, 0.75), 0xFF0000FF, 4));
        EXPECT_TRUE(Near(at(0.75, 0.75), 0xFFFFFFFF, 4));
        // beyond the square the rectangle stays empty
        if (c.width > side + 3) {
            EXPECT_EQ(0, Alpha(canvas.At(int(c.x + side + 2), int(c.y + side / 2))));
        }
        if (c.height > side + 3) {
            EXPECT_EQ(0, Alpha(canvas.At(int(c.x + side / 2), int(c.y + side + 2))));
        }
    }
}

TEST_F(SvgFixture, FractionalSizeRastersTheWholePixelsOnly)
{
    // 100.4 x 50.6: a 101 x 51 bitmap of which 100 x 50 pixels are rastered, offset by
    // (0.2, 0.3); the last bitmap column and row stay empty.
    LOAD_SVG(image, "wide.svg", kGreen2by1);
    Canvas canvas(110, 60);
    image.RenderSVG(&canvas.graphics, 0, 0, 100.4, 50.6, Color(255, 0, 0, 0), 1.0, BLEND_MODE_4);
    EXPECT_GT(Alpha(canvas.At(98, 25)), 240);
    EXPECT_GT(Alpha(canvas.At(50, 48)), 240);
    EXPECT_LT(Alpha(canvas.At(101, 25)), 16);
    EXPECT_LT(Alpha(canvas.At(50, 51)), 16);
}

TEST_F(SvgFixture, SizeBelowOnePixelOrNotFiniteDrawsNothing)
{
    LOAD_SVG(image, "wide.svg", kGreen2by1);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double sizes[][2] = {{0, 0}, {0.5, 0.5}, {10, 0}, {-5, 10}, {nan, 10}, {10, INFINITY}};
    for (const auto& size : sizes) {
        Canvas canvas(12, 12);
        image.RenderSVG(&canvas.graphics, 0, 0, size[0], size[1], Color(255, 0, 0, 0), 1.0, BLEND_MODE_4);
        EXPECT_EQ(0, Alpha(canvas.At(0, 0))) << size[0] << " x " << size[1];
    }
}

TEST_F(SvgFixture, ColourBlendActsOnPlainColours)
{
    // half-transparent red; cairo hands it over premultiplied, drawn made plain without reordering
    LOAD_SVG(image, "half.svg",
             "<svg xmlns='http://www.w3.org/2000/svg' width='4' height='4'>"
             "<rect width='4' height='4' fill='#ff0000' fill-opacity='0.5'/></svg>");
    struct Case {
        BlendMode mode;
        ARGB tint;
        double opacity;
        ARGB expected;
    } cases[] = {
        {BLEND_MODE_4, 0xFF0000FF, 1.0, 0x80FF0000},   // own colours
        {BLEND_MODE_4, 0xFF0000FF, 0.5, 0x40FF0000},   // opacity scales alpha
        {BLEND_MODE_ADDITIVE, 0xFF0000FF, 1.0, 0x80FF00FF}, // blue added
        {BLEND_MODE_ALPHA, 0xFF00FF00, 1.0, 0x8000FF00},    // the colour in the image's shape
        {BLEND_MODE_ALPHA, 0xFF00FF00, 0.5, 0x4000FF00},
        {BLEND_MODE_MULTIPLY, 0xFF808080, 1.0, 0x80800000},
    };
    for (const Case& c : cases) {
        Canvas canvas(8, 8);
        image.RenderSVG(&canvas.graphics, 0, 0, 8, 8, Color(c.tint), c.opacity, c.mode);
        EXPECT_TRUE(Near(canvas.At(4, 4), c.expected, 4)) << "mode " << int(c.mode) << " opacity " << c.opacity;
    }
    // Over an opaque background the added colour must be weighed by the pixel's alpha as on a
    // plain bitmap: a dark tint stays dark on translucent pixels (added to premultiplied values
    // it would come out at full strength, here green 0xFF).
    const struct {
        BlendMode mode;
        ARGB tint;
        ARGB expected;
    } overWhite[] = {
        {BLEND_MODE_ALPHA, 0xFF008000, 0xFF7FBF7F},    // half of (0, 128, 0) over white
        {BLEND_MODE_ADDITIVE, 0xFF004000, 0xFFFF9F7F}, // half of (255, 64, 0) over white
        {BLEND_MODE_4, 0xFF008000, 0xFFFF7F7F},        // half red over white
    };
    for (const auto& c : overWhite) {
        Canvas canvas(8, 8);
        canvas.graphics.Clear(Color(255, 255, 255, 255));
        image.RenderSVG(&canvas.graphics, 0, 0, 8, 8, Color(c.tint), 1.0, c.mode);
        EXPECT_TRUE(Near(canvas.At(4, 4), c.expected, 4)) << "over white, mode " << int(c.mode);
    }
}

// Only the part of the raster the target can show is made: drawn through a clip (and a world
// transform), every pixel the clip lets through is the one the whole raster gives.
TEST_F(SvgFixture, ClippedDrawingMatchesTheWholeRaster)
{
    LOAD_SVG(image, "mixed.svg",
             "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='30'>"
             "<circle cx='14' cy='13' r='11' fill='#c03060'/>"
             "<path d='M2 28 C 10 2, 30 2, 38 28' stroke='#2040f0' stroke-width='1.5' fill='none'/>"
             "<rect x='22' y='4' width='15' height='9' fill='#30c040' fill-opacity='0.6' "
             "transform='rotate(12 30 8)'/></svg>");
    struct Case {
        const char* name;
        double x, y, width, height;
        double scale, angle, dx, dy;   // world transform: translated, rotated, scaled
        Rect clip;                     // device pixels
        BlendMode mode;
        // Exact where the drawn image's sampling is axis-aligned and magnified; shrunk or rotated,
        // the image library rounds its fixed-point sampling positions relative to the bitmap's
        // size, which moves a sample by a fraction of 1/65,536 pixel: a few levels on steep edges.
        int tolerance;
    } cases[] = {
        {"plain", 3, 2, 180.6, 140.3, 1.0, 0.0, 0.0, 0.0, Rect(50, 40, 60, 30), BLEND_MODE_4, 0},
        {"corner", 0, 0, 190, 140, 1.0, 0.0, 0.0, 0.0, Rect(150, 100, 40, 40), BLEND_MODE_ADDITIVE, 0},
        {"scaled", 2, 1, 110.4, 80.7, 1.7, 0.0, 4.5, 3.25, Rect(70, 30, 45, 60), BLEND_MODE_ALPHA, 0},
        {"shrunk", 0, 0, 380.3, 290, 0.5, 0.0, 1.0, 1.0, Rect(20, 80, 150, 20), BLEND_MODE_MULTIPLY, 2},
        {"far out", 0, 0, 950, 700, 0.2, 0.0, 3.0, 2.0, Rect(60, 40, 50, 35), BLEND_MODE_4, 4},
        {"rotated", 0, 0, 100, 80, 1.0, 15.0, 40.0, 0.0, Rect(40, 30, 50, 40), BLEND_MODE_4, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto draw = [&](Canvas& canvas) {
            canvas.graphics.TranslateTransform(REAL(c.dx), REAL(c.dy));
            canvas.graphics.RotateTransform(REAL(c.angle));
            canvas.graphics.ScaleTransform(REAL(c.scale), REAL(c.scale));
            image.RenderSVG(&canvas.graphics, c.x, c.y, c.width, c.height, Color(255, 40, 90, 200), 0.8, c.mode);
        };
        Canvas whole(200, 150), clipped(200, 150);
        draw(whole);
        clipped.graphics.SetClip(c.clip);
        draw(clipped);
        int differing = 0, painted = 0;
        for (int y = c.clip.Y; y < c.clip.GetBottom(); ++y)
            for (int x = c.clip.X; x < c.clip.GetRight(); ++x) {
                differing += !Near(clipped.At(x, y), whole.At(x, y), c.tolerance);
                painted += Alpha(whole.At(x, y)) > 0;
            }
        EXPECT_EQ(0, differing);
        EXPECT_GT(painted, 0);
        // nothing outside the clip
        EXPECT_EQ(0, Alpha(clipped.At(c.clip.X - 1, c.clip.Y + 5)));
    }
}

// Zoomed in far past the largest bitmap the library can make: the pixels the target shows are
// drawn with the document's colours where the document has them.
TEST_F(SvgFixture, DestinationPastTheBitmapLimitDrawsWhatTheTargetShows)
{
    LOAD_SVG(image, "quadrants.svg", kQuadrants);
    // each destination puts the quadrants' meeting point on the canvas pixel (32, 32)
    const double sizes[] = {40000.0, 2000000.0};
    for (double size : sizes) {
        SCOPED_TRACE(size);
        const double corner = 32.0 - size / 2;
        Canvas canvas(64, 64);
        image.RenderSVG(&canvas.graphics, corner, corner, size, size, Color(255, 0, 0, 0), 1.0, BLEND_MODE_4);
        EXPECT_TRUE(Near(canvas.At(16, 16), 0xFFFF0000));
        EXPECT_TRUE(Near(canvas.At(48, 16), 0xFF00FF00));
        EXPECT_TRUE(Near(canvas.At(16, 48), 0xFF0000FF));
        EXPECT_TRUE(Near(canvas.At(48, 48), 0xFFFFFFFF));
        EXPECT_TRUE(Near(canvas.At(31, 31), 0xFFFF0000));
        EXPECT_TRUE(Near(canvas.At(32, 32), 0xFFFFFFFF));
        // through a tinted draw, as a texture cell at a high zoom is drawn: translated and clipped
        Canvas tinted(64, 64);
        tinted.graphics.SetClip(Rect(8, 8, 48, 48));
        tinted.graphics.TranslateTransform(REAL(corner), REAL(corner));
        image.RenderSVG(&tinted.graphics, 0, 0, size, size, Color(255, 0, 0, 255), 0.5, BLEND_MODE_ALPHA);
        EXPECT_TRUE(Near(tinted.At(16, 48), 0x7F0000FF));
        EXPECT_TRUE(Near(tinted.At(48, 16), 0x7F0000FF));
        EXPECT_EQ(0, Alpha(tinted.At(4, 4)));
    }
}

// A target that shows more of the raster than one bitmap can hold (here through a world
// transform that shrinks it) gets it in tiles, with no seam between them.
TEST_F(SvgFixture, VisiblePartBeyondTheLimitIsDrawnInTilesWithoutSeams)
{
    // seven stripes, 15 wide each: red, green, blue, red, ...
    std::string svg = "<svg xmlns='http://www.w3.org/2000/svg' width='105' height='2'>";
    const char* colours[] = {"#ff0000", "#00ff00", "#0000ff"};
    for (int i = 0; i < 7; ++i)
        svg += "<rect x='" + std::to_string(15 * i) + "' width='15' height='2' fill='" + colours[i % 3] + "'/>";
    svg += "</svg>";
    LOAD_SVG(image, "stripes.svg", svg);
    // 33,600 x 640 units at 1/16: 2,100 x 40 pixels, each stripe 300 pixels wide
    Canvas canvas(2100, 40);
    canvas.graphics.ScaleTransform(1.0f / 16, 1.0f / 16);
    image.RenderSVG(&canvas.graphics, 0, 0, 33600, 640, Color(255, 0, 0, 0), 1.0, BLEND_MODE_4);
    const ARGB expected[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF};
    int wrong = 0;
    for (int y : {1, 20, 38})
        for (int x = 0; x < 2100; ++x) {
            if (x % 300 < 2 || x % 300 >= 298)
                continue;   // the stripes' own edges
            wrong += !Near(canvas.At(x, y), expected[(x / 300) % 3], 2);
        }
    EXPECT_EQ(0, wrong);
}

// An SVG texture filled at a zoom that scales its tile past the largest bitmap: the fill shows
// the tile's own colours where the tile has them, as it does at a zoom that fits.
TEST_F(SvgFixture, TextureFillPastTheBitmapLimitShowsTheArtwork)
{
    WriteText(folder.Path() / "Tex" / "quadrants.svg", kQuadrants);
    CTileImageList library;
    library.AddTileFolder(folder.Wx("Tex"));
    struct Case {
        double zoom;   // the 10-unit tile at this zoom
    } cases[] = {{100.0}, {4000.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zoom);
        const double side = 10.0 * c.zoom;
        CPropertyTexture texture;
        // a slight angle: the whole tile is repeated by the brush
        texture.Set(true, 100, 100, "quadrants.svg", "", Color(0xFF000000u), 0.5, true, BLEND_MODE_ADDITIVE);
        // the tile's middle, where its quadrants meet, shifted onto the canvas pixel (32, 32)
        const REAL shift = REAL(32.0 - side / 2);
        Canvas canvas(64, 64);
        CUtilities::FillWithTexture(&canvas.graphics, &library, RectF(0, 0, 64, 64), texture, PREVIEW_QUALITY_3,
                                    PointF(shift, shift), c.zoom, PointF(32, 32), RectF(0, 0, 0, 0), true);
        EXPECT_TRUE(Near(canvas.At(16, 16), 0xFFFF0000, 4));
        EXPECT_TRUE(Near(canvas.At(48, 16), 0xFF00FF00, 4));
        EXPECT_TRUE(Near(canvas.At(16, 48), 0xFF0000FF, 4));
        EXPECT_TRUE(Near(canvas.At(48, 48), 0xFFFFFFFF, 4));
    }
}
