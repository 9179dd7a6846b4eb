// The tile image and its bitmap owner: loading by extension, drawing whole and in sections
// through the blend's colour matrix, sizes and the traced outlines.
#include "items/ItemsTestSupport.h"

#include <algorithm>
#include <random>
#include <string>

#include "archive/AppServices.h"
#include "archive/GlobalFunctions.h"
#include "geometry/Utilities.h"
#include "items/art/GdiPlusBitmap.h"
#include "items/art/SVGImage.h"
#include "items/art/TileImage.h"

using namespace Gdiplus;
using namespace items_test;

namespace {

// Left half half-transparent red, right half opaque blue.
ARGB HalfAndHalf(int x, int) { return x < 2 ? 0x80FF0000u : 0xFF0000FFu; }

RectF Bounds(GraphicsPath* path)
{
    RectF bounds;
    path->GetBounds(&bounds);
    return bounds;
}

// A PNG with an opaque disc of the radius in the middle, on transparent.
void WriteDiscPng(const std::filesystem::path& file, int w, int h, int radius)
{
    std::filesystem::create_directories(file.parent_path());
    Bitmap bitmap(w, h, PixelFormat32bppARGB);
    {
        Graphics graphics(&bitmap);
        graphics.Clear(Color(0, 0, 0, 0));
        SolidBrush brush(Color(255, 10, 20, 30));
        graphics.FillEllipse(&brush, RectF(REAL(w / 2 - radius), REAL(h / 2 - radius), REAL(2 * radius),
                                           REAL(2 * radius)));
    }
    CLSID png;
    ASSERT_GE(GetEncoderClsid(u"image/png", &png), 0);
    ASSERT_EQ(Ok, bitmap.Save(ToGdiplusString(wxString(file.string())).c_str(), &png));
}

} // namespace

TEST(GdiPlusBitmapTest, LoadKeepsAHolderEvenWhenTheFileFails)
{
    TempFolder folder;
    WriteSolidPng(folder.Path() / "a.png", 5, 3, 0xFF112233);
    CGdiPlusBitmap holder;
    EXPECT_EQ(nullptr, holder.GetBitmap());
    ASSERT_TRUE(holder.Load(folder.Wx("a.png")));
    ASSERT_NE(nullptr, holder.GetBitmap());
    EXPECT_EQ(5u, holder.GetBitmap()->GetWidth());
    EXPECT_EQ(3u, holder.GetBitmap()->GetHeight());

    EXPECT_FALSE(holder.Load(folder.Wx("missing.png")));
    ASSERT_NE(nullptr, holder.GetBitmap());
    EXPECT_EQ(0u, holder.GetBitmap()->GetWidth());
    // drawing with the empty holder fails without effect
    Canvas canvas(4, 4);
    canvas.graphics.DrawImage(holder.GetBitmap(), 0, 0);
    EXPECT_EQ(0, Alpha(canvas.At(1, 1)));
}

TEST(TileImageTest, NeverLoadedImageHasNoSizeDrawsNothingAndHasAnEmptyOutline)
{
    CTileImage image;
    EXPECT_EQ(2, image.GetKind());
    EXPECT_FALSE(image.IsLoaded());
    EXPECT_EQ(0.0, image.GetWidth());
    EXPECT_EQ(0.0, image.GetHeight());
    Canvas canvas(4, 4);
    image.Draw(&canvas.graphics, 4, 4, Color(255, 255, 0, 0), 1.0, BLEND_MODE_ALPHA, 0, 0);
    image.DrawSection(&canvas.graphics, 4, 4, 4, 4, Color(255, 255, 0, 0), 1.0, BLEND_MODE_ALPHA);
    EXPECT_EQ(0, Alpha(canvas.At(2, 2)));
    GraphicsPath* outline = image.GetOutlinePath();
    ASSERT_NE(nullptr, outline);
    EXPECT_EQ(0, outline->GetPointCount());
    EXPECT_EQ(outline, image.GetOutlinePath());
}

TEST(TileImageTest, KindFollowsTheExactLowerCaseSvgExtension)
{
    TempFolder folder;
    const char* svg = "<svg xmlns='http://www.w3.org/2000/svg' width='6' height='3'>"
                      "<rect width='6' height='3' fill='#00ff00'/></svg>";
    WriteText(folder.Path() / "art.svg", svg);
    WriteText(folder.Path() / "art.SVG", svg);

    CTileImage vector;
    vector.Load(folder.Wx("art.svg"));
    EXPECT_TRUE(vector.IsLoaded());
    EXPECT_EQ(1, vector.GetKind());
    ASSERT_NE(nullptr, vector.GetVector());
    EXPECT_EQ(6.0, vector.GetWidth());
    EXPECT_EQ(3.0, vector.GetHeight());

    // capitals are read as a raster file, which fails: loaded, kind 0, nothing drawn
    CTileImage capitals;
    capitals.Load(folder.Wx("art.SVG"));
    EXPECT_TRUE(capitals.IsLoaded());
    EXPECT_EQ(0, capitals.GetKind());
    EXPECT_EQ(nullptr, capitals.GetVector());
    EXPECT_EQ(0.0, capitals.GetWidth());
    Canvas canvas(8, 8);
    capitals.Draw(&canvas.graphics, 8, 8, Color(255, 0, 0, 0), 1.0, BLEND_MODE_4, 0, 0);
    EXPECT_EQ(0, Alpha(canvas.At(3, 3)));
    EXPECT_EQ(0, capitals.GetOutlinePath()->GetPointCount());
}

TEST(TileImageTest, RasterDrawAppliesTheBlendOfEachMode)
{
    TempFolder folder;
    WritePng(folder.Path() / "a.png", 4, 2, HalfAndHalf);
    CTileImage image;
    image.Load(folder.Wx("a.png"));
    ASSERT_EQ(4.0, image.GetWidth());
    ASSERT_EQ(2.0, image.GetHeight());
    struct Case {
        BlendMode mode;
        ARGB tint;
        double opacity;
        ARGB left, right; // straight ARGB of the half-transparent red and the opaque blue half
    } cases[] = {
        {BLEND_MODE_MULTIPLY, 0xFF808080, 1.0, 0x80800000, 0xFF000080},
        {BLEND_MODE_ADDITIVE, 0xFF00FF00, 1.0, 0x80FFFF00, 0xFF00FFFF},
        {BLEND_MODE_ALPHA, 0xFF00FF00, 1.0, 0x8000FF00, 0xFF00FF00},
        // mode 3: channels of the tint above one half doubled
        {BLEND_MODE_3, 0xFFFF4000, 1.0, 0x80FF0000, 0xFF000000},
        {BLEND_MODE_4, 0xFF00FF00, 0.5, 0x40FF0000, 0x7F0000FF},
        // the tint's own alpha is not used
        {BLEND_MODE_ALPHA, 0x2000FF00, 1.0, 0x8000FF00, 0xFF00FF00},
    };
    for (const Case& c : cases) {
        Canvas canvas(12, 6);
        // drawn scaled twice into (2, 1, 8, 4)
        image.Draw(&canvas.graphics, 8, 4, Color(c.tint), c.opacity, c.mode, 2, 1);
        SCOPED_TRACE(testing::Message() << "mode " << int(c.mode));
        EXPECT_TRUE(Near(canvas.At(3, 2), c.left, 3));
        EXPECT_TRUE(Near(canvas.At(8, 3), c.right, 3));
        // the corners of a scaled draw are not faded against transparency
        EXPECT_TRUE(Near(canvas.At(2, 1), c.left, 3));
        EXPECT_TRUE(Near(canvas.At(9, 4), c.right, 3));
        EXPECT_EQ(0, Alpha(canvas.At(1, 2)));
        EXPECT_EQ(0, Alpha(canvas.At(10, 2)));
    }
}

// A texture of 4 x 4 blocks of 8 x 8 pixels, each block one colour, drawn with a tint at full
// size and scaled, over an opaque background, is at every pixel (scaled: inside each block, away
// from the filtered block edges) the texture's colour through the blend's matrix composed over the
// background. Opaque textures come as RGB files without alpha, the way shipped textures are.
TEST(TileImageTest, TintedTextureHasTheBlendsColourAtFullSizeAndScaled)
{
    constexpr int kBlock = 8, kBlocks = 4, kSide = kBlock * kBlocks;
    std::mt19937 random(18);
    std::uniform_int_distribution<int> byte(0, 255), solid(128, 255);
    std::vector<Color> blocks;
    for (int i = 0; i < kBlocks * kBlocks; ++i)
        blocks.emplace_back(BYTE(solid(random)), BYTE(byte(random)), BYTE(byte(random)), BYTE(byte(random)));
    const auto blockAt = [&](int x, int y) -> const Color& {
        return blocks[size_t(y / kBlock * kBlocks + x / kBlock)];
    };

    TempFolder folder;
    CLSID png;
    ASSERT_GE(GetEncoderClsid(u"image/png", &png), 0);
    {
        Bitmap rgb(kSide, kSide, PixelFormat24bppRGB);
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                const Color& c = blockAt(x, y);
                rgb.SetPixel(x, y, Color(255, c.GetR(), c.GetG(), c.GetB()));
            }
        ASSERT_EQ(Ok, rgb.Save(ToGdiplusString(folder.Wx("opaque.png")).c_str(), &png));
    }
    WritePng(folder.Path() / "alpha.png", kSide, kSide, [&](int x, int y) { return blockAt(x, y).GetValue(); });

    const Color background(255, 122, 90, 82);
    const Color tint(255, 80, 40, 0);
    struct Case {
        const char* file;
        BlendMode mode;
        double opacity;
    } cases[] = {
        {"opaque.png", BLEND_MODE_MULTIPLY, 0.5}, {"opaque.png", BLEND_MODE_ADDITIVE, 0.5},
        {"opaque.png", BLEND_MODE_ALPHA, 0.5},    {"opaque.png", BLEND_MODE_3, 0.5},
        {"opaque.png", BLEND_MODE_4, 0.5},        {"opaque.png", BLEND_MODE_MULTIPLY, 1.0},
        {"opaque.png", BLEND_MODE_ADDITIVE, 1.0}, {"opaque.png", BLEND_MODE_ALPHA, 1.0},
        {"alpha.png", BLEND_MODE_MULTIPLY, 0.5},  {"alpha.png", BLEND_MODE_ADDITIVE, 0.5},
        {"alpha.png", BLEND_MODE_ALPHA, 1.0},     {"alpha.png", BLEND_MODE_3, 1.0},
        {"alpha.png", BLEND_MODE_4, 0.5},
    };
    for (const Case& c : cases) {
        CTileImage image;
        image.Load(folder.Wx(c.file));
        ASSERT_EQ(double(kSide), image.GetWidth());
        const bool opaque = std::string(c.file) == "opaque.png";
        ColorMatrix matrix{};
        CUtilities::GetColorBlendMatrix(c.mode, tint, CUtilities::GetOpacityPercent(c.opacity), 100, &matrix);
        // the block's colour through the matrix, over the background
        const auto expected = [&](int bx, int by) {
            const Color& p = blocks[size_t(by * kBlocks + bx)];
            const double a = std::clamp((opaque ? 1.0 : p.GetA() / 255.0) * matrix.m[3][3], 0.0, 1.0);
            const double in[3] = {p.GetR() / 255.0, p.GetG() / 255.0, p.GetB() / 255.0};
            int out[3];
            for (int i = 0; i < 3; ++i) {
                const double tinted = std::clamp(in[i] * matrix.m[i][i] + matrix.m[4][i], 0.0, 1.0);
                const double under = (i == 0 ? background.GetR() : i == 1 ? background.GetG() : background.GetB());
                out[i] = int(std::lround(tinted * 255.0 * a + under * (1.0 - a)));
            }
            return Color(255, BYTE(out[0]), BYTE(out[1]), BYTE(out[2])).GetValue();
        };
        for (int scale : {1, 2}) {
            SCOPED_TRACE(testing::Message() << c.file << " mode " << int(c.mode) << " opacity " << c.opacity
                                            << " scale " << scale);
            const int side = kSide * scale;
            Canvas canvas(side, side);
            canvas.graphics.Clear(background);
            image.Draw(&canvas.graphics, side, side, tint, c.opacity, c.mode, 0, 0);
            const int block = kBlock * scale, margin = scale == 1 ? 0 : 3 * scale;
            int wrong = 0;
            for (int y = 0; y < side; ++y)
                for (int x = 0; x < side; ++x) {
                    const int ix = x % block, iy = y % block;
                    if (ix < margin || iy < margin || ix >= block - margin || iy >= block - margin)
                        continue;
                    const auto near = Near(canvas.At(x, y), expected(x / block, y / block), 3);
                    if (!near && wrong++ < 3)
                        ADD_FAILURE() << "at (" << x << ", " << y << "): " << near.message();
                }
            EXPECT_EQ(0, wrong);
        }
    }
}

TEST(TileImageTest, SectionTwiceTheWidthShowsTheImageAndItsMirror)
{
    TempFolder folder;
    WritePng(folder.Path() / "a.png", 4, 2, HalfAndHalf);
    CTileImage image;
    image.Load(folder.Wx("a.png"));
    Canvas canvas(8, 2);
    image.DrawSection(&canvas.graphics, 8, 2, 8, 2, Color(255, 0, 0, 0), 1.0, BLEND_MODE_4);
    const ARGB expected[8] = {0x80FF0000, 0x80FF0000, 0xFF0000FF, 0xFF0000FF,
                              0xFF0000FF, 0xFF0000FF, 0x80FF0000, 0x80FF0000};
    for (int x = 0; x < 8; ++x)
        EXPECT_TRUE(Near(canvas.At(x, 1), expected[x], 3)) << "x " << x;

    // a section of the top-left corner only, scaled up
    Canvas corner(8, 4);
    image.DrawSection(&corner.graphics, 8, 4, 2, 1, Color(255, 0, 0, 0), 1.0, BLEND_MODE_4);
    // the edges are not faded against transparency; the right edge is filtered with the
    // image's own next (blue) pixel
    EXPECT_TRUE(Near(corner.At(0, 0), 0x80FF0000, 3));
    EXPECT_TRUE(Near(corner.At(5, 3), 0x80FF0000, 3));
    EXPECT_GT(Channel(corner.At(7, 3), 0), 0x30);
}

TEST(TileImageTest, VectorSectionDrawsTheWholeImageAtTheSectionSize)
{
    TempFolder folder;
    WriteText(folder.Path() / "a.svg",
              "<svg xmlns='http://www.w3.org/2000/svg' width='4' height='4'>"
              "<rect width='2' height='4' fill='#ff0000'/><rect x='2' width='2' height='4' fill='#0000ff'/></svg>");
    CTileImage image;
    image.Load(folder.Wx("a.svg"));
    Canvas canvas(20, 20);
    image.DrawSection(&canvas.graphics, 16, 16, 2, 2, Color(255, 0, 0, 0), 1.0, BLEND_MODE_4);
    EXPECT_TRUE(Near(canvas.At(3, 8), 0xFFFF0000));
    EXPECT_TRUE(Near(canvas.At(12, 8), 0xFF0000FF));
    EXPECT_EQ(0, Alpha(canvas.At(17, 8)));

    Canvas placed(20, 20);
    image.Draw(&placed.graphics, 8, 8, Color(255, 0, 255, 0), 1.0, BLEND_MODE_ALPHA, 10, 10);
    EXPECT_TRUE(Near(placed.At(11, 17), 0xFF00FF00));
    EXPECT_EQ(0, Alpha(placed.At(9, 12)));
}

TEST(TileImageTest, TightOutlineLeavesOutSoftShadowPixels)
{
    TempFolder folder;
    // an opaque 8 x 8 core inside a ring of alpha 30 reaching 4 pixels further
    WritePng(folder.Path() / "soft.png", 24, 24, [](int x, int y) -> ARGB {
        if (x >= 8 && x < 16 && y >= 8 && y < 16)
            return 0xFF000000;
        if (x >= 4 && x < 20 && y >= 4 && y < 20)
            return 0x1E000000;
        return 0;
    });
    CTileImage image;
    image.Load(folder.Wx("soft.png"));
    const RectF loose = Bounds(image.GetOutlinePath());
    const RectF tight = Bounds(image.GetTightOutlinePath());
    EXPECT_NEAR(loose.X, 4.0, 1.5);
    EXPECT_NEAR(loose.Width, 16.0, 2.5);
    EXPECT_NEAR(tight.X, 8.0, 1.5);
    EXPECT_NEAR(tight.Width, 8.0, 2.5);
    // made once and kept
    EXPECT_EQ(image.GetOutlinePath(), image.GetOutlinePath());
    EXPECT_NE(image.GetOutlinePath(), image.GetTightOutlinePath());
}

TEST(TileImageTest, OutlineIsTracedBelowOneMillionPixelsElseTheRectangle)
{
    TempFolder folder;
    WriteDiscPng(folder.Path() / "999.png", 999, 1000, 100);
    WriteDiscPng(folder.Path() / "1000.png", 1000, 1000, 100);
    CTileImage traced, boxed;
    traced.Load(folder.Wx("999.png"));
    boxed.Load(folder.Wx("1000.png"));

    const RectF disc = Bounds(traced.GetOutlinePath());
    EXPECT_NEAR(disc.Width, 200.0, 4.0);
    EXPECT_NEAR(disc.Height, 200.0, 4.0);
    EXPECT_GT(traced.GetOutlinePath()->GetPointCount(), 8);

    GraphicsPath* rectangle = boxed.GetOutlinePath();
    EXPECT_EQ(4, rectangle->GetPointCount());
    const RectF whole = Bounds(rectangle);
    EXPECT_EQ(0.0f, whole.X);
    EXPECT_EQ(1000.0f, whole.Width);
    EXPECT_EQ(1000.0f, whole.Height);
}

TEST(TileImageTest, VectorOutlineIsTracedAtFourTimesAndScaledBack)
{
    TempFolder folder;
    WriteText(folder.Path() / "disc.svg",
              "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='30'>"
              "<circle cx='20' cy='15' r='10' fill='#ff0000'/></svg>");
    CTileImage image;
    image.Load(folder.Wx("disc.svg"));
    // the tint and blend of drawing play no part: the outline comes from the image's own shape
    const RectF bounds = Bounds(image.GetOutlinePath());
    EXPECT_NEAR(bounds.X, 10.0, 0.75);
    EXPECT_NEAR(bounds.Y, 5.0, 0.75);
    EXPECT_NEAR(bounds.Width, 20.0, 1.0);
    EXPECT_NEAR(bounds.Height, 20.0, 1.0);
    EXPECT_NEAR(Bounds(image.GetTightOutlinePath()).Width, 20.0, 1.0);
}

namespace {

// Keeps the messages the model shows, for the time of a test.
class MessageRecorder : public CAppServices
{
public:
    MessageRecorder() { SetAppServices(this); }
    ~MessageRecorder() override { SetAppServices(nullptr); }
    void ShowMessage(const wxString& message) override { messages.push_back(message); }
    // (no event loop here: what waits for its next turn runs at once)
    void CallOnInterfaceThread(std::function<void()> call) override { call(); }
    std::vector<wxString> messages;
};

} // namespace

// Vector artwork the parser refuses is reported once, when it is loaded, and drawn as missing
// at the stand-in size; good vector files and failing raster files report nothing.
TEST(TileImageTest, RefusedVectorArtworkIsReportedAndDrawnAsMissing)
{
    TempFolder folder;
    const wxString savedPath = GetApplicationPath();
    SetApplicationPath(folder.Wx());
    WritePng(folder.Path() / "Item Hints" / "link-broken-4x.png", 4, 4,
             [](int x, int) { return x < 2 ? 0u : 0xFF00FF00u; });
    WriteText(folder.Path() / "entity.svg",
              "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'><title>Old&nbsp;Mill</title>"
              "<rect width='10' height='10'/></svg>");
    WriteText(folder.Path() / "good.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='6' height='3'/>");
    {
        MessageRecorder recorder;
        CTileImage image;
        image.SetFilePath(folder.Wx("entity.svg"));
        image.EnsureLoaded();
        image.EnsureLoaded();   // loaded once, reported once
        ASSERT_EQ(1u, recorder.messages.size());
        const wxString& message = recorder.messages[0];
        EXPECT_NE(wxNOT_FOUND, message.Find(folder.Wx("entity.svg"))) << message;
        EXPECT_NE(wxNOT_FOUND, message.Find("nbsp")) << message;
        EXPECT_EQ(1, image.GetKind());
        EXPECT_EQ(SVGImage::MissingSide, image.GetWidth());
        EXPECT_EQ(SVGImage::MissingSide, image.GetHeight());

        // drawn where a feature would put it: at its size, the hint fills the rectangle
        Canvas canvas(80, 80);
        image.Draw(&canvas.graphics, image.GetWidth(), image.GetHeight(), Color(255, 0, 0, 255), 1.0,
                   BLEND_MODE_ALPHA, 8, 8);
        EXPECT_TRUE(Near(canvas.At(9, 40), 0xB4FF0000));
        EXPECT_TRUE(Near(canvas.At(70, 40), 0xFF00FF00));
        EXPECT_EQ(0, Alpha(canvas.At(75, 40)));
        Canvas section(20, 20);
        image.DrawSection(&section.graphics, 12, 12, 64, 64, Color(255, 0, 0, 255), 1.0, BLEND_MODE_ALPHA);
        EXPECT_TRUE(Near(section.At(8, 8), 0xB4FF0000));
        EXPECT_EQ(0, Alpha(section.At(14, 8)));

        CTileImage good;
        good.Load(folder.Wx("good.svg"));
        CTileImage raster;
        raster.Load(folder.Wx("missing.png"));
        EXPECT_EQ(1u, recorder.messages.size());
    }
    SetApplicationPath(savedPath);
}

TEST(TileImageTest, VectorOutlineOfArtworkTooLongForFourTimesIsTracedAtTheLargestSizeThatFits)
{
    // 8,200 x 100 at four times would be 32,800 px wide, past the largest bitmap: traced a little
    // smaller instead, both discs (one near each end) found and scaled back to their places.
    TempFolder folder;
    WriteText(folder.Path() / "long.svg",
              "<svg xmlns='http://www.w3.org/2000/svg' width='8200' height='100'>"
              "<circle cx='50' cy='50' r='30' fill='#000000'/>"
              "<circle cx='8150' cy='50' r='30' fill='#000000'/></svg>");
    CTileImage image;
    image.Load(folder.Wx("long.svg"));
    ASSERT_EQ(8200.0, image.GetWidth());
    GraphicsPath* outline = image.GetOutlinePath();
    GraphicsPathIterator figures(outline);
    EXPECT_EQ(2, figures.GetSubpathCount());
    const RectF bounds = Bounds(outline);
    EXPECT_NEAR(bounds.X, 20.0, 1.0);
    EXPECT_NEAR(bounds.Y, 20.0, 1.0);
    EXPECT_NEAR(bounds.GetRight(), 8180.0, 1.0);
    EXPECT_NEAR(bounds.GetBottom(), 80.0, 1.0);
}

TEST(TileImageTest, RasterOutlinePastTheLargestBitmapSideIsTheRectangle)
{
    // 40,000 x 20 is under a million pixels, but the library cannot lock (nor draw on) a bitmap
    // that long
    TempFolder folder;
    WriteDiscPng(folder.Path() / "long.png", 40000, 20, 5);
    CTileImage image;
    image.Load(folder.Wx("long.png"));
    ASSERT_EQ(40000.0, image.GetWidth());
    GraphicsPath* outline = image.GetOutlinePath();
    EXPECT_EQ(4, outline->GetPointCount());
    const RectF bounds = Bounds(outline);
    EXPECT_EQ(40000.0f, bounds.Width);
    EXPECT_EQ(20.0f, bounds.Height);
}
