// Texture and image fills, checked by pixels: the colour blend matrix of each mode, textures of
// a library over areas (section and whole-tile cases, origin, pivot, scale, blend), the
// missing-artwork fills and the resource image draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <unistd.h>
#include "items/art/TileImage.h"
#include "archive/GlobalFunctions.h"
#include "gdiplus/Gdiplus.h"
#include "geometry/Utilities.h"
#include "items/art/TileImageList.h"
#include "properties/PropertyTexture.h"

using namespace Gdiplus;

namespace {

constexpr ARGB kMissingRed = 0xB4FF0000;

int Channel(ARGB c, int shift) { return int((c >> shift) & 0xFF); }
int Alpha(ARGB c) { return Channel(c, 24); }

::testing::AssertionResult Near(ARGB actual, ARGB expected, int tolerance = 3)
{
    for (int shift = 0; shift < 32; shift += 8)
        if (std::abs(Channel(actual, shift) - Channel(expected, shift)) > tolerance) {
            char text[64];
            std::snprintf(text, sizeof text, "0x%08X is not within %d of 0x%08X", unsigned(actual), tolerance,
                          unsigned(expected));
            return ::testing::AssertionFailure() << text;
        }
    return ::testing::AssertionSuccess();
}

struct Canvas {
    Canvas(int w, int h) : bitmap(w, h, PixelFormat32bppPARGB), graphics(&bitmap)
    {
        graphics.Clear(Color(0, 0, 0, 0));
    }
    ARGB At(int x, int y)
    {
        Color c;
        bitmap.GetPixel(x, y, &c);
        return c.GetValue();
    }
    bool Empty()
    {
        for (UINT y = 0; y < bitmap.GetHeight(); ++y)
            for (UINT x = 0; x < bitmap.GetWidth(); ++x)
                if (Alpha(At(int(x), int(y))) != 0)
                    return false;
        return true;
    }
    Bitmap bitmap;
    Graphics graphics;
};

void WritePng(const std::filesystem::path& file, int w, int h, const std::function<ARGB(int, int)>& colour)
{
    std::filesystem::create_directories(file.parent_path());
    Bitmap bitmap(w, h, PixelFormat32bppARGB);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            bitmap.SetPixel(x, y, Color(colour(x, y)));
    CLSID png;
    ASSERT_GE(GetEncoderClsid(u"image/png", &png), 0);
    ASSERT_EQ(Ok, bitmap.Save(ToGdiplusString(wxString(file.string())).c_str(), &png));
}

// The colour of the 8 x 8 block holding the pixel of the 64 x 64 "blocks.png" texture.
ARGB BlockColour(int x, int y)
{
    return 0xFF000000u | (ARGB((x / 8) * 32 + 16) << 16) | (ARGB((y / 8) * 32 + 16) << 8) | 0x40u;
}

// A temporary folder holding the application's resources and a texture library:
//   Item Hints/link-broken-4x.png  4 x 4, left half transparent, right half opaque green;
//   Tex/Stone/blocks.png           64 x 64 of 8 x 8 blocks (BlockColour);
//   Tex/Stone/stripes.png          8 x 8, columns 0-3 red, 4-7 blue;
//   Tex/Stone/white.png            4 x 4 opaque white;
//   Tex/Stone/same.png, Tex/Wood/same.png  2 x 2, green in Stone and blue in Wood.
class FillFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        static std::atomic<int> counter{0};
        root_ = std::filesystem::temp_directory_path() /
                ("vlt-fills-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        saved_ = GetApplicationPath();
        SetApplicationPath(wxString(root_.string()));
        WritePng(root_ / "Item Hints" / "link-broken-4x.png", 4, 4,
                 [](int x, int) { return x < 2 ? 0x00000000u : 0xFF00FF00u; });
        WritePng(root_ / "Tex" / "Stone" / "blocks.png", 64, 64, BlockColour);
        WritePng(root_ / "Tex" / "Stone" / "stripes.png", 8, 8,
                 [](int x, int) { return x < 4 ? 0xFFFF0000u : 0xFF0000FFu; });
        WritePng(root_ / "Tex" / "Stone" / "white.png", 4, 4, [](int, int) { return 0xFFFFFFFFu; });
        WritePng(root_ / "Tex" / "Stone" / "same.png", 2, 2, [](int, int) { return 0xFF00FF00u; });
        WritePng(root_ / "Tex" / "Wood" / "same.png", 2, 2, [](int, int) { return 0xFF0000FFu; });
        library.AddTileFolder(wxString((root_ / "Tex" / "Stone").string()));
        library.AddTileFolder(wxString((root_ / "Tex" / "Wood").string()));
    }
    void TearDown() override
    {
        SetApplicationPath(saved_);
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }

    static CPropertyTexture Texture(const char* name, int scale = 100, double angle = 0.0, const char* category = "")
    {
        CPropertyTexture texture;
        texture.Set(true, scale, 100, name, category, Color(0xFF000000u), angle, true, BLEND_MODE_ADDITIVE);
        return texture;
    }

    // Fills (0, 0, w, h) of a new canvas; the target sits at (100, 50) in map space.
    void Fill(Canvas& canvas, const CPropertyTexture& texture, PointF origin, PointF pivot = PointF(100, 50),
              bool localOrigin = false, double zoom = 1.0, REAL w = 0, REAL h = 0)
    {
        const RectF target(100, 50, w ? w : REAL(canvas.bitmap.GetWidth()), h ? h : REAL(canvas.bitmap.GetHeight()));
        CUtilities::FillWithTexture(&canvas.graphics, &library, target, texture, PREVIEW_QUALITY_3, origin, zoom,
                                    pivot, RectF(100, 50, 0, 0), localOrigin);
    }

    CTileImageList library;
    std::filesystem::path root_;
    wxString saved_;
};

ColorMatrix Filled(float value)
{
    ColorMatrix m;
    for (auto& row : m.m)
        for (float& v : row)
            v = value;
    return m;
}

void ExpectDiagonal(const ColorMatrix& m, float r, float g, float b, float a, float tr, float tg, float tb)
{
    const float expected[5][5] = {{r, 0, 0, 0, 0}, {0, g, 0, 0, 0}, {0, 0, b, 0, 0}, {0, 0, 0, a, 0},
                                  {tr, tg, tb, 0, 1}};
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 5; ++j)
            EXPECT_NEAR(m.m[i][j], expected[i][j], 1e-6) << "[" << i << "][" << j << "]";
}

} // namespace

TEST(ColorBlendMatrix, EachModeWritesItsWholeMatrix)
{
    const Color colour(255, 51, 153, 255); // 0.2, 0.6, 1.0
    ColorMatrix m = Filled(9);
    CUtilities::GetColorBlendMatrix(BLEND_MODE_MULTIPLY, colour, 80, 50, &m);
    ExpectDiagonal(m, 0.6f, 0.8f, 1.0f, 0.8f, 0, 0, 0);

    m = Filled(9);
    CUtilities::GetColorBlendMatrix(BLEND_MODE_ADDITIVE, colour, 100, 50, &m);
    ExpectDiagonal(m, 1, 1, 1, 1, 0.1f, 0.3f, 0.5f);

    m = Filled(9);
    CUtilities::GetColorBlendMatrix(BLEND_MODE_ALPHA, colour, 30, 25, &m);
    ExpectDiagonal(m, 0.75f, 0.75f, 0.75f, 0.3f, 0.05f, 0.15f, 0.25f);

    m = Filled(9);
    CUtilities::GetColorBlendMatrix(BLEND_MODE_3, colour, 100, 100, &m);
    ExpectDiagonal(m, 0.2f, 1.2f, 2.0f, 1, 0, 0, 0);

    m = Filled(9);
    CUtilities::GetColorBlendMatrix(BLEND_MODE_4, colour, 40, 100, &m);
    ExpectDiagonal(m, 1, 1, 1, 0.4f, 0, 0, 0);
}

TEST(ColorBlendMatrix, CasesThatDecideTheLook)
{
    // additive black at full opacity and strength is the identity
    ColorMatrix m = Filled(9);
    CUtilities::GetColorBlendMatrix(BLEND_MODE_ADDITIVE, Color(255, 0, 0, 0), 100, 100, &m);
    ExpectDiagonal(m, 1, 1, 1, 1, 0, 0, 0);
    // alpha mode, pure red, opacity 50: the colour replaces the image's, alpha halved
    CUtilities::GetColorBlendMatrix(BLEND_MODE_ALPHA, Color(255, 255, 0, 0), 50, 100, &m);
    ExpectDiagonal(m, 0, 0, 0, 0.5f, 1, 0, 0);
    // mode 3 ignores the strength
    ColorMatrix strong = Filled(9), weak = Filled(7);
    CUtilities::GetColorBlendMatrix(BLEND_MODE_3, Color(255, 200, 100, 20), 70, 100, &strong);
    CUtilities::GetColorBlendMatrix(BLEND_MODE_3, Color(255, 200, 100, 20), 70, 0, &weak);
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 5; ++j)
            EXPECT_EQ(strong.m[i][j], weak.m[i][j]);
    // a mode outside 0 to 4 leaves the caller's matrix exactly as it was
    for (int mode : {-1, 5, 7}) {
        ColorMatrix untouched = Filled(3.5f);
        CUtilities::GetColorBlendMatrix(BlendMode(mode), Color(255, 1, 2, 3), 50, 50, &untouched);
        for (auto& row : untouched.m)
            for (float v : row)
                EXPECT_EQ(3.5f, v) << mode;
    }
    CUtilities::GetColorBlendMatrix(BLEND_MODE_4, Color(255, 1, 2, 3), 50, 50, nullptr); // no matrix: no effect
}

TEST(ColorBlendMatrix, TableOfEveryCellAtTheBoundaries)
{
    // Each row: mode, colour (its alpha is never read), opacity %, strength %, then the red,
    // green and blue factors, the alpha factor and the red, green and blue added; every other
    // cell 0 and [4][4] 1. Bytes 127 and 128 sit either side of one half; 128 / 255 = 0.501961.
    const struct {
        BlendMode mode;
        Color colour;
        int opacity, strength;
        float r, g, b, a, tr, tg, tb;
    } rows[] = {
        // multiply: c + (1 - c)(1 - k), capped at 1 only from above
        {BLEND_MODE_MULTIPLY, Color(0, 0, 128, 255), 100, 100, 0.0f, 0.501961f, 1.0f, 1.0f, 0, 0, 0},
        {BLEND_MODE_MULTIPLY, Color(255, 0, 128, 255), 100, 0, 1.0f, 1.0f, 1.0f, 1.0f, 0, 0, 0},
        {BLEND_MODE_MULTIPLY, Color(255, 0, 128, 255), 100, 150, -0.5f, 0.252941f, 1.0f, 1.0f, 0, 0, 0},
        {BLEND_MODE_MULTIPLY, Color(255, 0, 128, 255), 0, -100, 1.0f, 1.0f, 1.0f, 0.0f, 0, 0, 0},
        // additive: the colour times k added
        {BLEND_MODE_ADDITIVE, Color(255, 255, 51, 0), 150, 100, 1, 1, 1, 1.5f, 1.0f, 0.2f, 0.0f},
        {BLEND_MODE_ADDITIVE, Color(255, 255, 51, 0), 100, 0, 1, 1, 1, 1.0f, 0, 0, 0},
        {BLEND_MODE_ADDITIVE, Color(255, 255, 51, 0), 100, -50, 1, 1, 1, 1.0f, -0.5f, -0.1f, 0.0f},
        // alpha: min(1, 1 - k) for every channel, the colour times k added
        {BLEND_MODE_ALPHA, Color(255, 255, 51, 0), 0, -50, 1, 1, 1, 0.0f, -0.5f, -0.1f, 0.0f},
        {BLEND_MODE_ALPHA, Color(255, 255, 51, 0), 100, 150, -0.5f, -0.5f, -0.5f, 1.0f, 1.5f, 0.3f, 0.0f},
        {BLEND_MODE_ALPHA, Color(255, 255, 51, 0), 100, 0, 1, 1, 1, 1.0f, 0, 0, 0},
        // mode 3: 2c above one half, else c; no strength, nothing added
        {BLEND_MODE_3, Color(255, 127, 128, 0), 150, 100, 0.498039f, 1.003922f, 0.0f, 1.5f, 0, 0, 0},
        {BLEND_MODE_3, Color(255, 127, 128, 255), 100, -300, 0.498039f, 1.003922f, 2.0f, 1.0f, 0, 0, 0},
        // mode 4: the image's own colours, opacity only
        {BLEND_MODE_4, Color(255, 10, 200, 30), 25, 40, 1, 1, 1, 0.25f, 0, 0, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << "mode " << int(row.mode) << ", opacity " << row.opacity << ", strength "
                                        << row.strength);
        ColorMatrix m = Filled(9);
        CUtilities::GetColorBlendMatrix(row.mode, row.colour, row.opacity, row.strength, &m);
        ExpectDiagonal(m, row.r, row.g, row.b, row.a, row.tr, row.tg, row.tb);
    }
}

TEST(ColorBlendMatrix, OpacityPercentIsTruncatedAndBounded)
{
    EXPECT_EQ(50, CUtilities::GetOpacityPercent(0.5));
    EXPECT_EQ(99, CUtilities::GetOpacityPercent(0.999));
    EXPECT_EQ(150, CUtilities::GetOpacityPercent(1.5));
    EXPECT_EQ(0, CUtilities::GetOpacityPercent(std::nan("")));
    EXPECT_EQ(0, CUtilities::GetOpacityPercent(INFINITY));
    EXPECT_EQ(2147483647, CUtilities::GetOpacityPercent(1e300));
}

TEST_F(FillFixture, NoLibraryDrawsNothingAndAMissingTextureShowsTheBrokenLink)
{
    Canvas none(12, 8);
    CUtilities::FillWithTexture(&none.graphics, nullptr, RectF(0, 0, 12, 8), Texture("blocks.png"),
                                PREVIEW_QUALITY_3, PointF(0, 0), 1.0, PointF(0, 0), RectF(), false);
    EXPECT_TRUE(none.Empty());

    Canvas missing(12, 8);
    Fill(missing, Texture("nothere.png"), PointF(0, 0));
    // red where the hint is transparent, the hint where it is opaque, tiled from the origin
    EXPECT_TRUE(Near(missing.At(0, 0), kMissingRed));
    EXPECT_TRUE(Near(missing.At(2, 0), 0xFF00FF00));
    EXPECT_TRUE(Near(missing.At(5, 7), kMissingRed));
    EXPECT_TRUE(Near(missing.At(11, 7), 0xFF00FF00));

    Canvas wrongCategory(4, 4);
    Fill(wrongCategory, Texture("blocks.png", 100, 0.0, "Wood"), PointF(0, 0));
    EXPECT_TRUE(Near(wrongCategory.At(0, 0), kMissingRed));
}

TEST_F(FillFixture, LargeTextureWithoutAngleShowsItsTopLeftAtTheGraphicsOrigin)
{
    // diagonal of 20 x 20 is under the texture's 64: a section, whatever the origin
    for (PointF origin : {PointF(0, 0), PointF(107, 59), PointF(-33, 12)}) {
        Canvas canvas(20, 20);
        Fill(canvas, Texture("blocks.png"), origin);
        for (int y : {0, 4, 12, 19})
            for (int x : {0, 4, 12, 19})
                EXPECT_TRUE(Near(canvas.At(x, y), BlockColour(x, y))) << x << ", " << y;
    }
}

TEST_F(FillFixture, AngledTextureIsShiftedByTheOriginTurnedAboutThePivotAndRepeats)
{
    // half a degree about a pivot at the shifted texture origin (3, 2): nearby texture pixels
    // stay within a fifth of a pixel of their unturned place
    Canvas canvas(80, 30);
    Fill(canvas, Texture("blocks.png", 100, 0.5), PointF(103, 52), PointF(103, 52));
    EXPECT_TRUE(Near(canvas.At(3 + 4, 2 + 4), BlockColour(4, 4)));
    EXPECT_TRUE(Near(canvas.At(3 + 20, 2 + 12), BlockColour(20, 12)));
    // the next tile to the right
    EXPECT_TRUE(Near(canvas.At(3 + 64 + 4, 2 + 4), BlockColour(4, 4), 6));
    // with the local-origin flag the origin is taken as it is
    Canvas local(40, 30);
    Fill(local, Texture("blocks.png", 100, 0.5), PointF(5, 7), PointF(105, 57), true);
    EXPECT_TRUE(Near(local.At(5 + 4, 7 + 4), BlockColour(4, 4)));
    EXPECT_TRUE(Near(local.At(5 + 12, 7 + 12), BlockColour(12, 12)));
}

TEST_F(FillFixture, QuarterTurnAboutThePivotLessThePivotFrame)
{
    // stripes turned 90 degrees clockwise about (2, 0): the texture column 2 + y shows on row y,
    // so rows 0-1 are red and rows 2-5 blue
    Canvas canvas(16, 16);
    Fill(canvas, Texture("stripes.png", 100, 90.0), PointF(100, 50), PointF(102, 50));
    for (int x : {1, 6, 13}) {
        EXPECT_TRUE(Near(canvas.At(x, 0), 0xFFFF0000)) << x;
        EXPECT_TRUE(Near(canvas.At(x, 1), 0xFFFF0000)) << x;
        EXPECT_TRUE(Near(canvas.At(x, 3), 0xFF0000FF)) << x;
        EXPECT_TRUE(Near(canvas.At(x, 5), 0xFF0000FF)) << x;
        EXPECT_TRUE(Near(canvas.At(x, 7), 0xFFFF0000)) << x;
    }
}

TEST_F(FillFixture, ScaleAndZoomSizeTheTilesWithoutSeams)
{
    // 200 % at zoom 1: stripes 8 pixels wide, repeating every 16
    Canvas doubled(40, 6);
    Fill(doubled, Texture("stripes.png", 200), PointF(100, 50));
    for (int x : {1, 6, 17, 22, 33})
        EXPECT_TRUE(Near(doubled.At(x, 3), 0xFFFF0000)) << x;
    for (int x : {9, 14, 25, 30})
        EXPECT_TRUE(Near(doubled.At(x, 3), 0xFF0000FF)) << x;
    // 200 % at zoom 0.5 is the texture's own size
    Canvas same(16, 4);
    Fill(same, Texture("stripes.png", 200), PointF(100, 50), PointF(100, 50), false, 0.5);
    EXPECT_TRUE(Near(same.At(2, 1), 0xFFFF0000));
    EXPECT_TRUE(Near(same.At(5, 1), 0xFF0000FF));
    EXPECT_TRUE(Near(same.At(9, 1), 0xFFFF0000));
    // an opaque texture at a scale that is not whole leaves no lighter lines where tiles meet
    for (int scale : {150, 75, 333}) {
        Canvas canvas(50, 50);
        Fill(canvas, Texture("white.png", scale), PointF(100, 50));
        int faint = 0;
        for (int y = 0; y < 50; ++y)
            for (int x = 0; x < 50; ++x)
                faint += Alpha(canvas.At(x, y)) < 250 ? 1 : 0;
        EXPECT_EQ(0, faint) << "scale " << scale;
    }
}

TEST_F(FillFixture, TextureColourAndOpacityComeThroughTheBlend)
{
    CPropertyTexture texture = Texture("white.png");
    texture.SetColor(Color(255, 255, 0, 0));
    texture.SetBlendMode(BLEND_MODE_MULTIPLY);
    Canvas red(8, 8);
    Fill(red, texture, PointF(100, 50));
    EXPECT_TRUE(Near(red.At(3, 3), 0xFFFF0000));
    texture.SetOpacity(50);
    Canvas half(8, 8);
    Fill(half, texture, PointF(100, 50));
    EXPECT_TRUE(Near(half.At(3, 3), 0x7FFF0000, 2));
}

TEST_F(FillFixture, CategoryPicksAmongImagesOfTheSameName)
{
    Canvas any(4, 4), wood(4, 4);
    Fill(any, Texture("same.png"), PointF(100, 50));
    Fill(wood, Texture("same.png", 100, 0.0, "Wood"), PointF(100, 50));
    EXPECT_TRUE(Near(any.At(1, 1), 0xFF00FF00));
    EXPECT_TRUE(Near(wood.At(1, 1), 0xFF0000FF));
}

TEST_F(FillFixture, FillCoversTheTruncatedTargetOnly)
{
    Canvas canvas(16, 16);
    Fill(canvas, Texture("white.png"), PointF(100, 50), PointF(100, 50), false, 1.0, 10.7f, 5.9f);
    EXPECT_EQ(255, Alpha(canvas.At(9, 4)));
    EXPECT_EQ(0, Alpha(canvas.At(10, 2)));
    EXPECT_EQ(0, Alpha(canvas.At(2, 5)));
    // no size, or a scale that makes the tile smaller than a pixel: nothing
    Canvas empty(8, 8);
    Fill(empty, Texture("white.png"), PointF(100, 50), PointF(100, 50), false, 1.0, 0.5f, 0.5f);
    Fill(empty, Texture("white.png", 10), PointF(100, 50));
    Fill(empty, Texture("white.png"), PointF(100, 50), PointF(100, 50), false, std::nan(""));
    EXPECT_TRUE(empty.Empty());
}

TEST_F(FillFixture, FillPngFillsRectanglePathAndRegionOverTheRedBackground)
{
    Canvas rect(12, 12);
    CUtilities::FillPng(&rect.graphics, "/Item Hints/link-broken-4x.png", RectF(2, 2, 8, 8));
    // tiles start at the graphics' origin, not at the rectangle; where the tile's columns 0-1
    // are transparent the red shows
    EXPECT_TRUE(Near(rect.At(2, 5), 0xFF00FF00));
    EXPECT_TRUE(Near(rect.At(3, 5), 0xFF00FF00));
    EXPECT_TRUE(Near(rect.At(4, 5), kMissingRed));
    EXPECT_TRUE(Near(rect.At(9, 5), kMissingRed));
    EXPECT_EQ(0, Alpha(rect.At(1, 5)));
    EXPECT_EQ(0, Alpha(rect.At(10, 5)));

    Canvas path(12, 12);
    GraphicsPath triangle;
    triangle.AddPolygon(std::vector<PointF>{PointF(0, 0), PointF(12, 0), PointF(0, 12)}.data(), 3);
    CUtilities::FillPng(&path.graphics, "/Item Hints/link-broken-4x.png", &triangle);
    EXPECT_TRUE(Near(path.At(1, 1), kMissingRed));
    EXPECT_TRUE(Near(path.At(2, 1), 0xFF00FF00));
    EXPECT_EQ(0, Alpha(path.At(10, 10)));

    Canvas region(12, 12);
    Region area(RectF(0, 0, 6, 12));
    area.Union(RectF(6, 6, 6, 6));
    CUtilities::FillPng(&region.graphics, "/Item Hints/link-broken-4x.png", &area);
    EXPECT_TRUE(Near(region.At(0, 0), kMissingRed));
    EXPECT_TRUE(Near(region.At(10, 10), 0xFF00FF00));
    EXPECT_TRUE(Near(region.At(9, 10), kMissingRed));
    EXPECT_EQ(0, Alpha(region.At(10, 2)));

    Canvas none(8, 8);
    CUtilities::FillPng(&none.graphics, "/Item Hints/none.png", RectF(0, 0, 8, 8));
    CUtilities::FillPng(&none.graphics, "/Item Hints/none.png", &triangle);
    CUtilities::FillPng(&none.graphics, "/Item Hints/none.png", &area);
    EXPECT_TRUE(none.Empty());
}

TEST_F(FillFixture, DrawPngPlacesTheImageScaledAndCentred)
{
    WritePng(root_ / "Item Hints" / "ten.png", 10, 10, [](int, int) { return 0xFF0000FFu; });
    Canvas centred(60, 60);
    CUtilities::DrawPng(&centred.graphics, "/Item Hints/ten.png", PointF(30, 30), true, 2.0);
    EXPECT_TRUE(Near(centred.At(21, 21), 0xFF0000FF));
    EXPECT_TRUE(Near(centred.At(38, 38), 0xFF0000FF));
    EXPECT_EQ(0, Alpha(centred.At(18, 30)));
    EXPECT_EQ(0, Alpha(centred.At(41, 30)));

    Canvas corner(30, 30);
    CUtilities::DrawPng(&corner.graphics, "/Item Hints/ten.png", PointF(5, 5), false, 1.0);
    EXPECT_TRUE(Near(corner.At(5, 5), 0xFF0000FF));
    EXPECT_TRUE(Near(corner.At(14, 14), 0xFF0000FF));
    EXPECT_EQ(0, Alpha(corner.At(4, 8)));
    EXPECT_EQ(0, Alpha(corner.At(15, 8)));

    Canvas none(10, 10);
    CUtilities::DrawPng(&none.graphics, "/Item Hints/none.png", PointF(5, 5), true, 1.0);
    EXPECT_TRUE(none.Empty());
}

TEST_F(FillFixture, DrawImageTransformedDrawsTheSourceWhereTheMatrixPutsIt)
{
    Bitmap image(4, 4, PixelFormat32bppARGB);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            image.SetPixel(x, y, Color(x < 2 ? 0xFFFF0000u : 0xFF0000FFu));

    Canvas moved(20, 20);
    Matrix shift(1, 0, 0, 1, 10, 5);
    const RectF whole(0, 0, 4, 4);
    CUtilities::DrawImageTransformed(&moved.graphics, &image, &whole, &shift, nullptr);
    EXPECT_TRUE(Near(moved.At(10, 5), 0xFFFF0000));
    EXPECT_TRUE(Near(moved.At(13, 8), 0xFF0000FF));
    EXPECT_EQ(0, Alpha(moved.At(9, 6)));
    EXPECT_EQ(0, Alpha(moved.At(1, 1)));

    // the right half only, in place, through a colour matrix
    Canvas part(8, 8);
    const RectF right(2, 0, 2, 4);
    ImageAttributes green;
    ColorMatrix m;
    CUtilities::GetColorBlendMatrix(BLEND_MODE_ALPHA, Color(255, 0, 255, 0), 100, 100, &m);
    green.SetColorMatrix(&m);
    CUtilities::DrawImageTransformed(&part.graphics, &image, &right, nullptr, &green);
    EXPECT_EQ(0, Alpha(part.At(1, 1)));
    EXPECT_TRUE(Near(part.At(2, 1), 0xFF00FF00));
    EXPECT_TRUE(Near(part.At(3, 3), 0xFF00FF00));
    EXPECT_EQ(0, Alpha(part.At(4, 1)));

    // doubled; the graphics' own transform is back afterwards
    Canvas scaled(12, 12);
    Matrix twice(2, 0, 0, 2, 0, 0);
    CUtilities::DrawImageTransformed(&scaled.graphics, &image, nullptr, &twice, nullptr);
    EXPECT_TRUE(Near(scaled.At(1, 6), 0xFFFF0000));
    EXPECT_TRUE(Near(scaled.At(6, 6), 0xFF0000FF));
    EXPECT_EQ(0, Alpha(scaled.At(9, 6)));
    Matrix after;
    scaled.graphics.GetTransform(&after);
    EXPECT_TRUE(after.IsIdentity());
}

// ---------------------------------------------------------------- large textures at high zoom
// A texture scaled past what one bitmap can hold is made only where the fill shows it. The
// oracle is the fill as it was made before: one bitmap of the whole scaled tile (or section)
// repeated by the brush, possible while that bitmap stays within the library's limits.

namespace {

// 8 x 8 blocks, each of its own colour, opaque.
ARGB BigBlock(int x, int y)
{
    const ARGB bx = ARGB(x / 8), by = ARGB(y / 8);
    return 0xFF000000u | (((bx * 37u) & 0xFFu) << 16) | (((by * 53u + bx * 11u) & 0xFFu) << 8) | 0x55u;
}

void WriteBigPng(const std::filesystem::path& file, int side)
{
    std::filesystem::create_directories(file.parent_path());
    Bitmap bitmap(side, side, PixelFormat32bppARGB);
    Rect all(0, 0, side, side);
    BitmapData data;
    ASSERT_EQ(Ok, bitmap.LockBits(&all, ImageLockModeWrite, PixelFormat32bppARGB, &data));
    for (int y = 0; y < side; ++y) {
        auto* row = reinterpret_cast<ARGB*>(static_cast<BYTE*>(data.Scan0) + std::ptrdiff_t(y) * data.Stride);
        for (int x = 0; x < side; ++x)
            row[x] = BigBlock(x, y);
    }
    bitmap.UnlockBits(&data);
    CLSID png;
    ASSERT_GE(GetEncoderClsid(u"image/png", &png), 0);
    ASSERT_EQ(Ok, bitmap.Save(ToGdiplusString(wxString(file.string())).c_str(), &png));
}

class LargeTextureFill : public FillFixture {
protected:
    void SetUp() override
    {
        FillFixture::SetUp();
        for (int side : {256, 512, 600, 1024, 2048})
            WriteBigPng(root_ / "Tex" / "Big" / ("big" + std::to_string(side) + ".png"), side);
        library.AddTileFolder(wxString((root_ / "Tex" / "Big").string()));
    }

    // The fill made whole, as before.
    void FillWhole(Canvas& canvas, const CPropertyTexture& texture, PointF origin, PointF pivot, bool localOrigin,
                   double zoom)
    {
        CTileImage* tile = nullptr;
        ASSERT_TRUE(library.LoadTileImage(texture.GetTextureName(), wxString(), wxString(), &tile));
        const RectF target(100, 50, REAL(canvas.bitmap.GetWidth()), REAL(canvas.bitmap.GetHeight()));
        const double s = texture.GetScale() / 100.0 * zoom, angle = texture.GetAngle();
        const REAL dW = target.Width * 1.4142135623730951f, dH = target.Height * 1.4142135623730951f;
        const bool section = angle == 0.0 && dW <= tile->GetWidth() * s && dH <= tile->GetHeight() * s;
        const REAL D = std::max(dW, dH);
        const int bw = section ? int(D) : int(tile->GetWidth() * s);
        const int bh = section ? int(D) : int(tile->GetHeight() * s);
        Bitmap cell(bw, bh, PixelFormat32bppPARGB);
        {
            Graphics g(&cell);
            ASSERT_EQ(Ok, g.GetLastStatus());
            CUtilities::SetGraphicsQuality(&g, PREVIEW_QUALITY_3);
            g.SetClip(RectF(0.0f, 0.0f, REAL(bw), REAL(bh)));
            if (section)
                tile->DrawSection(&g, D, D, D / s, D / s, texture.GetColor(), 1.0, texture.GetBlendMode());
            else
                tile->Draw(&g, bw, bh, texture.GetColor(), 1.0, texture.GetBlendMode(), 0.0, 0.0);
        }
        ImageAttributes attributes;
        attributes.SetWrapMode(WrapModeTile, Color(255, 0, 0, 0), 0);
        TextureBrush brush(&cell, RectF(0.0f, 0.0f, REAL(bw), REAL(bh)), &attributes);
        const REAL px = pivot.X - 100, py = pivot.Y - 50;
        Matrix transform;
        transform.Translate(px, py);
        transform.Rotate(REAL(angle));
        transform.Translate(-px, -py);
        if (!section)
            transform.Translate(localOrigin ? origin.X : origin.X - target.X,
                                localOrigin ? origin.Y : origin.Y - target.Y);
        brush.SetTransform(&transform);
        canvas.graphics.FillRectangle(&brush, Rect(0, 0, int(target.Width), int(target.Height)));
    }
};

// The largest channel difference between two canvases, and how many pixels differ at all.
std::pair<int, int> Differences(Canvas& a, Canvas& b)
{
    int most = 0, pixels = 0;
    for (UINT y = 0; y < a.bitmap.GetHeight(); ++y)
        for (UINT x = 0; x < a.bitmap.GetWidth(); ++x) {
            const ARGB p = a.At(int(x), int(y)), q = b.At(int(x), int(y));
            pixels += p != q ? 1 : 0;
            for (int shift = 0; shift < 32; shift += 8)
                most = std::max(most, std::abs(Channel(p, shift) - Channel(q, shift)));
        }
    return {most, pixels};
}

} // namespace

TEST_F(LargeTextureFill, HighZoomPaintsTheTextureWhereItFalls)
{
    // Textures whose scaled tile passes the largest bitmap: every pixel of the fill is painted,
    // and where a pixel lies well inside a block of the texture it has that block's colour. The
    // origin puts a tile's edge (where the texture repeats) inside the fill. The last case shows
    // a 4,800-unit fill shrunk 16 times, more than one bitmap of the visible grid may hold.
    struct Case {
        int side;
        double zoom;
        int canvas;
        double shrink;
    };
    const double angle = 0.5;
    for (const Case& c : {Case{600, 20.0, 200, 1}, Case{1024, 12.0, 200, 1}, Case{2048, 6.0, 200, 1},
                          Case{2048, 6.0, 300, 16}}) {
        SCOPED_TRACE(::testing::Message() << c.side << " px at zoom " << c.zoom << " shrunk " << c.shrink);
        const double cell = c.side * c.zoom;
        const double fill = c.canvas * c.shrink;
        const PointF origin(REAL(100 - cell + fill * 0.45), REAL(50 - cell + fill * 0.3));
        Canvas canvas(c.canvas, c.canvas);
        canvas.graphics.ScaleTransform(REAL(1.0 / c.shrink), REAL(1.0 / c.shrink));
        Fill(canvas, Texture(("big" + std::to_string(c.side) + ".png").c_str(), 100, angle), origin, PointF(100, 50),
             false, c.zoom, REAL(fill), REAL(fill));
        const double r = angle * M_PI / 180.0;
        int opaque = 0, checked = 0, wrong = 0;
        for (int y = 0; y < c.canvas; ++y)
            for (int x = 0; x < c.canvas; ++x) {
                const ARGB pixel = canvas.At(x, y);
                opaque += Alpha(pixel) == 255 ? 1 : 0;
                // the texture point at this pixel's centre: turned back about the pivot (0, 0),
                // less the origin's shift, in texture pixels
                const double px = (x + 0.5) * c.shrink, py = (y + 0.5) * c.shrink;
                const double bx = std::cos(r) * px + std::sin(r) * py - (origin.X - 100);
                const double by = -std::sin(r) * px + std::cos(r) * py - (origin.Y - 50);
                const double u = std::fmod(bx, cell) / c.zoom, v = std::fmod(by, cell) / c.zoom;
                const double inX = std::fmod(u, 8.0), inY = std::fmod(v, 8.0);
                if (inX < 2.5 || inX > 5.5 || inY < 2.5 || inY > 5.5)
                    continue;
                ++checked;
                wrong += Near(pixel, BigBlock(int(u), int(v)), 2) ? 0 : 1;
            }
        EXPECT_EQ(c.canvas * c.canvas, opaque);
        EXPECT_GT(checked, c.canvas * c.canvas / 20);
        EXPECT_EQ(0, wrong);
    }
}

TEST_F(LargeTextureFill, PartsOfTheGridGiveTheWholeTilesPixels)
{
    // Fills where the part of the grid the fill shows is smaller than a whole cell: the pixels of
    // the whole cell repeated (512 px at zoom 20 needed a 10,240-px cell), also for a
    // turned texture across a tile's edge, a section, and a target whose clip shows part of it.
    struct Case {
        const char* name;
        double zoom, angle;
        PointF origin;
        bool localOrigin;
        RectF clip;
    };
    const RectF none(0, 0, 0, 0);
    const Case cases[] = {
        {"big512.png", 20.0, 0.5, PointF(100, 50), false, none},
        {"big256.png", 4.0, 30.0, PointF(-970, -1000), true, none},
        {"big256.png", 4.0, 30.0, PointF(-970, -1000), true, RectF(30, 40, 50, 70)},
        {"big2048.png", 1.0, 0.0, PointF(7, 9), false, none},
        {"big2048.png", 1.0, 0.0, PointF(7, 9), false, RectF(120, 10, 70, 60)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.name << " at zoom " << c.zoom << " angle " << c.angle);
        Canvas drawn(200, 200), oracle(200, 200);
        if (c.clip.Width > 0) {
            drawn.graphics.SetClip(c.clip);
            oracle.graphics.SetClip(c.clip);
        }
        const CPropertyTexture texture = Texture(c.name, 100, c.angle);
        Fill(drawn, texture, c.origin, PointF(130, 90), c.localOrigin, c.zoom);
        FillWhole(oracle, texture, c.origin, PointF(130, 90), c.localOrigin, c.zoom);
        EXPECT_FALSE(oracle.Empty());
        // the library rounds an image's transform to fixed point, which at another offset can
        // round a filtered pixel the other way: a level or two, on a fraction of the pixels
        const auto [most, pixels] = Differences(drawn, oracle);
        EXPECT_LE(most, 2);
        EXPECT_LE(pixels, 40000 / 5);
    }
}
