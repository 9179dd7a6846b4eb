// Textures and artwork images along paths, checked by pixels on small bitmaps: the side of the
// path each part of the picture lies on, the narrow line, the four strip cases with mirroring and
// rotation, start factors, closed and open subpaths, the alpha fix-up, the cut-out, the broken-link
// hint, target placement, target areas far from the origin or larger than a bitmap can be (only
// what the destination shows is rendered, in tiles), strips longer than a bitmap can be, bands
// wider than the renderer reaches at full resolution, targets that cannot be made, and threads
// sharing one library.
#include "VltPaths.h"
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <random>
#include <thread>
#include <vector>
#include "archive/GlobalFunctions.h"
#include "gdiplus/Gdiplus.h"
#include "geometry/PatternStrip.h"
#include "geometry/Utilities.h"
#include "items/ItemsTestSupport.h"
#include "items/art/TileImageList.h"
#include "properties/PropertySolidFill.h"
#include "properties/PropertyTexture.h"

using namespace Gdiplus;
using items_test::Alpha;
using items_test::Canvas;
using items_test::Near;
using items_test::TempFolder;
using items_test::WritePng;

namespace {

constexpr ARGB kRed = 0xFFFF0000;
constexpr ARGB kBlue = 0xFF0000FF;
constexpr ARGB kGreen = 0xFF00FF00;
constexpr ARGB kBlack = 0xFF000000;

// Textures written into <temp>/Art/Tex and a library over that folder (category "Tex").
class BandFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedPath_ = GetApplicationPath();
        SetApplicationPath(VLT_RESOURCES_DIR);
        const auto dir = folder_.Path() / "Art" / "Tex";
        // 16 x 16: rows 0-7 red, rows 8-15 blue, columns 0-3 green (the start of each repeat)
        WritePng(dir / "marked.png", 16, 16, [](int x, int y) { return x < 4 ? kGreen : (y < 8 ? kRed : kBlue); });
        // 16 x 8: rows 0-3 red, rows 4-7 blue
        WritePng(dir / "short.png", 16, 8, [](int, int y) { return y < 4 ? kRed : kBlue; });
        // 16 x 16 vertical stripes: columns 0-7 red, 8-15 blue
        WritePng(dir / "stripes.png", 16, 16, [](int x, int) { return x < 8 ? kRed : kBlue; });
        // 4 x 16 grey ramp down the rows, the same in every column
        WritePng(dir / "ramp.png", 4, 16, [](int, int y) {
            const ARGB v = ARGB(y * 16);
            return 0xFF000000 | (v << 16) | (v << 8) | v;
        });
        // 1 x 16: rows 0-1 red, the rest blue
        WritePng(dir / "thin.png", 1, 16, [](int, int y) { return y < 2 ? kRed : kBlue; });
        // 2,048 x 4 in blocks of 48 columns, red and blue in turn: 32,768 pixels long at scale 16
        WritePng(dir / "long.png", 2048, 4, [](int x, int) { return (x / 48) % 2 ? kBlue : kRed; });
        // 16 x 16 light grey
        WritePng(dir / "grey.png", 16, 16, [](int, int) { return 0xFFC0C0C0; });
        // 64 x 200 in checks of 4 pixels, black and white
        WritePng(dir / "checker.png", 64, 200, [](int x, int y) { return (x / 4 + y / 4) % 2 ? 0xFFFFFFFF : kBlack; });
        library_.AddTileFolder(folder_.Wx("Art/Tex"));
    }
    void TearDown() override { SetApplicationPath(savedPath_); }

    static CPropertyTexture Texture(const wxString& name, int opacity = 100, double angle = 0.0,
                                    Color colour = Color(255, 0, 0, 0), BlendMode mode = BLEND_MODE_ADDITIVE)
    {
        CPropertyTexture texture;
        texture.Set(true, 100, opacity, name, "Tex", colour, angle, false, mode);
        return texture;
    }
    static CPropertySolidFill Fill(bool show, Color colour = Color(255, 255, 0, 0), int opacity = 100)
    {
        CPropertySolidFill fill;
        fill.Set(show, opacity, colour, OUTLINE_STYLE_SOLID);
        return fill;
    }

    // The band of the texture along the path, the paths in the canvas' own coordinates.
    void Draw(Canvas& canvas, GraphicsPath& path, const CPropertyTexture& texture, double width,
              GraphicsPath* cutOut = nullptr, bool mirror = false, bool varyStart = false, int startIndex = 0,
              const CPropertySolidFill& fill = Fill(false))
    {
        const RectF rect(0.0f, 0.0f, REAL(canvas.bitmap.GetWidth()), REAL(canvas.bitmap.GetHeight()));
        CUtilities::DrawTextureAlongPath(&canvas.graphics, &library_, &path, cutOut, texture, fill, PREVIEW_QUALITY_0,
                                         width, 1.0, varyStart, startIndex, rect, false, true, mirror);
    }

    static bool IsClear(Canvas& canvas)
    {
        for (INT y = 0; y < INT(canvas.bitmap.GetHeight()); ++y)
            for (INT x = 0; x < INT(canvas.bitmap.GetWidth()); ++x)
                if (canvas.At(x, y) != 0)
                    return false;
        return true;
    }

    TempFolder folder_;
    CTileImageList library_;
    wxString savedPath_;
};

// A path of one straight line.
struct Line : GraphicsPath {
    Line(REAL x1, REAL y1, REAL x2, REAL y2) { AddLine(x1, y1, x2, y2); }
};

std::vector<PointF> PointsOf(GraphicsPath& path)
{
    std::vector<PointF> points(size_t(path.GetPointCount()));
    path.GetPathPoints(points.data(), INT(points.size()));
    return points;
}

} // namespace

TEST_F(BandFixture, BandLiesAcrossThePathWithTheTopOfThePictureOnTheLeft)
{
    // going right, the top of the picture lies above the path (y grows downwards), the band
    // centred on it: rows 22-29 red, 30-37 blue; nothing beyond the ends (no caps)
    Canvas canvas(100, 60);
    Line right(10, 30, 90, 30);
    Draw(canvas, right, Texture("marked.png"), 16.0);
    EXPECT_TRUE(Near(canvas.At(20, 23), kRed, 8));
    EXPECT_TRUE(Near(canvas.At(20, 28), kRed, 8));
    EXPECT_TRUE(Near(canvas.At(20, 31), kBlue, 8));
    EXPECT_TRUE(Near(canvas.At(20, 36), kBlue, 8));
    EXPECT_EQ(Alpha(canvas.At(20, 20)), 0);
    EXPECT_EQ(Alpha(canvas.At(20, 39)), 0);
    EXPECT_EQ(Alpha(canvas.At(7, 30)), 0);
    EXPECT_EQ(Alpha(canvas.At(93, 30)), 0);
    // the picture repeats every 16 pixels from the first point: the green columns
    EXPECT_TRUE(Near(canvas.At(11, 25), kGreen, 40));
    EXPECT_TRUE(Near(canvas.At(27, 25), kGreen, 40));
    EXPECT_TRUE(Near(canvas.At(43, 34), kGreen, 40));

    // going left, the picture turns over
    Canvas back(100, 60);
    Line left(90, 30, 10, 30);
    Draw(back, left, Texture("marked.png"), 16.0);
    EXPECT_TRUE(Near(back.At(65, 25), kBlue, 8));
    EXPECT_TRUE(Near(back.At(65, 34), kRed, 8));
}

TEST_F(BandFixture, NarrowBandIsAPlainLineOfTheFillColour)
{
    // 1.5 pixels wide: a line in the fill's colour as stored (its opacity not applied), no texture
    Canvas canvas(60, 40);
    Line path(5, 20, 55, 20);
    Draw(canvas, path, Texture("marked.png"), 1.5, nullptr, false, false, 0, Fill(false, Color(255, 0, 128, 0), 10));
    const ARGB on = canvas.At(30, 19);
    const ARGB below = canvas.At(30, 20);
    EXPECT_TRUE(Alpha(on) > 100 || Alpha(below) > 100);
    const ARGB strong = Alpha(on) > Alpha(below) ? on : below;
    EXPECT_NEAR(int((strong >> 8) & 0xFF), 128, 2);
    EXPECT_EQ(strong & 0xFF00FF, 0u);
    EXPECT_EQ(Alpha(canvas.At(30, 16)), 0);
    EXPECT_EQ(Alpha(canvas.At(30, 23)), 0);
}

TEST_F(BandFixture, TileTallerThanTheBandIsCutOffBelowTheBand)
{
    // band 8 wide, tile 16 high: only the strip's first 8 rows (red) are used
    Canvas canvas(60, 40);
    Line path(5, 20, 55, 20);
    Draw(canvas, path, Texture("marked.png"), 8.0);
    EXPECT_TRUE(Near(canvas.At(30, 17), kRed, 8));
    EXPECT_TRUE(Near(canvas.At(30, 22), kRed, 8));
    EXPECT_EQ(Alpha(canvas.At(30, 25)), 0);
}

TEST_F(BandFixture, RepeatShorterThanTwoPixelsScalesTheTextureUp)
{
    // a texture 1 pixel wide at scale 0.5 is scaled by 2 instead: its two red rows become the
    // strip's first four, the rest blue (at 0.5 the strip would be no pixel long)
    Canvas canvas(60, 40);
    Line path(5, 20, 55, 20);
    CUtilities::DrawTextureAlongPath(&canvas.graphics, &library_, &path, nullptr, Texture("thin.png"), Fill(false),
                                     PREVIEW_QUALITY_0, 8.0, 0.5, false, 0, RectF(0, 0, 60, 40), false, true, false);
    EXPECT_TRUE(Near(canvas.At(30, 17), kRed, 8));
    EXPECT_TRUE(Near(canvas.At(30, 21), kBlue, 8));
    EXPECT_TRUE(Near(canvas.At(30, 23), kBlue, 8));
}

TEST_F(BandFixture, BandWiderThanTheTileRepeatsThePictureAcrossIt)
{
    // tile 8 high, band 24: the red and blue rows come three times across the band
    Canvas canvas(60, 50);
    Line path(5, 24, 55, 24);
    Draw(canvas, path, Texture("short.png"), 24.0);
    for (int repeat = 0; repeat < 3; ++repeat) {
        EXPECT_TRUE(Near(canvas.At(30, 12 + 8 * repeat + 1), kRed, 8)) << repeat;
        EXPECT_TRUE(Near(canvas.At(30, 12 + 8 * repeat + 6), kBlue, 8)) << repeat;
    }
    EXPECT_EQ(Alpha(canvas.At(30, 9)), 0);
    EXPECT_EQ(Alpha(canvas.At(30, 38)), 0);
}

TEST_F(BandFixture, PositiveAngleTurnsThePictureAboutTheStripCentre)
{
    // vertical stripes: unturned, the colour changes along the path; turned by 90 degrees it
    // changes across it instead
    Line path(0, 20, 64, 20);
    Canvas plain(64, 40);
    Draw(plain, path, Texture("stripes.png"), 16.0);
    EXPECT_TRUE(Near(plain.At(3, 15), kRed, 8));
    EXPECT_TRUE(Near(plain.At(3, 25), kRed, 8));
    EXPECT_TRUE(Near(plain.At(12, 15), kBlue, 8));

    Canvas turned(64, 40);
    Draw(turned, path, Texture("stripes.png", 100, 90.0), 16.0);
    const ARGB top = turned.At(20, 14), bottom = turned.At(20, 25);
    EXPECT_TRUE((Near(top, kRed, 8) && Near(bottom, kBlue, 8)) || (Near(top, kBlue, 8) && Near(bottom, kRed, 8)));
    EXPECT_TRUE(Near(turned.At(3, 14), top, 8));
    EXPECT_TRUE(Near(turned.At(12, 14), top, 8));

    // a negative angle draws the picture unturned
    Canvas negative(64, 40);
    Draw(negative, path, Texture("stripes.png", 100, -90.0), 16.0);
    EXPECT_TRUE(Near(negative.At(3, 15), kRed, 8));
    EXPECT_TRUE(Near(negative.At(12, 25), kBlue, 8));
}

TEST_F(BandFixture, MirroredBandIsSymmetricAboutThePath)
{
    // the grey ramp darkest at its first row: mirrored, both halves start dark at the path and
    // brighten outwards, one the mirror image of the other
    Canvas canvas(64, 60);
    Line path(0, 30, 64, 30);
    Draw(canvas, path, Texture("ramp.png"), 32.0, nullptr, true);
    for (int k = 0; k < 15; ++k) {
        const ARGB above = canvas.At(20, 29 - k), below = canvas.At(20, 30 + k);
        EXPECT_TRUE(Near(above, below, 6)) << "row pair " << k;
        EXPECT_EQ(Alpha(above), 255) << k;
    }
    EXPECT_LT(canvas.At(20, 30) & 0xFF, canvas.At(20, 40) & 0xFF);
    EXPECT_LT(canvas.At(20, 29) & 0xFF, canvas.At(20, 19) & 0xFF);

    // the same without mirroring runs the ramp across the whole band instead
    Canvas plain(64, 60);
    Draw(plain, path, Texture("ramp.png"), 32.0);
    EXPECT_FALSE(Near(plain.At(20, 25), plain.At(20, 34), 6));
}

TEST_F(BandFixture, MirrorWithWhiteColourAndMultiplyDrawsBlack)
{
    Canvas canvas(64, 40);
    Line path(0, 20, 64, 20);
    Draw(canvas, path, Texture("grey.png", 100, 0.0, Color(255, 255, 255, 255), BLEND_MODE_MULTIPLY), 16.0, nullptr,
         true);
    EXPECT_TRUE(Near(canvas.At(30, 15), kBlack, 4));
    EXPECT_TRUE(Near(canvas.At(30, 24), kBlack, 4));
}

TEST_F(BandFixture, SolidFillIsTheBackgroundUnderThePicture)
{
    // an invisible texture shows the fill alone; at 50 % the grey lies half over the blue
    Canvas canvas(64, 40);
    Line path(0, 20, 64, 20);
    Draw(canvas, path, Texture("grey.png", 0), 16.0, nullptr, false, false, 0, Fill(true, Color(255, 0, 0, 255), 100));
    EXPECT_TRUE(Near(canvas.At(30, 18), kBlue, 6));

    Canvas half(64, 40);
    Draw(half, path, Texture("grey.png", 50), 16.0, nullptr, false, false, 0, Fill(true, Color(255, 0, 0, 255), 100));
    EXPECT_TRUE(Near(half.At(30, 18), 0xFF6060DF, 6));

    // the fill's opacity sets the background's alpha
    Canvas faint(64, 40);
    Draw(faint, path, Texture("grey.png", 0), 16.0, nullptr, false, false, 0, Fill(true, Color(255, 0, 0, 255), 40));
    EXPECT_NEAR(Alpha(faint.At(30, 18)), 102, 3);
}

TEST_F(BandFixture, TranslucentTextureKeepsItsColourThroughTheAlphaFixUp)
{
    // at 50 % opacity the band is the texture's own colour at half alpha, not darkened by the
    // renderer's premultiplied blend
    Canvas canvas(64, 40);
    Line path(0, 20, 64, 20);
    Draw(canvas, path, Texture("grey.png", 50), 16.0);
    const ARGB p = canvas.At(30, 18);
    EXPECT_NEAR(Alpha(p), 127, 3);
    EXPECT_NEAR(int(p & 0xFF), 0xC0, 4);
    EXPECT_NEAR(int((p >> 8) & 0xFF), 0xC0, 4);
}

TEST_F(BandFixture, ClosedSubpathsDrawTheirClosingSideOpenOnesDoNot)
{
    GraphicsPath path;
    path.StartFigure();
    path.AddLine(10.0f, 10.0f, 50.0f, 10.0f);
    path.AddLine(50.0f, 10.0f, 50.0f, 50.0f);
    path.AddLine(50.0f, 50.0f, 10.0f, 50.0f);
    path.CloseFigure();
    path.StartFigure();
    path.AddLine(70.0f, 10.0f, 110.0f, 10.0f);
    path.AddLine(110.0f, 10.0f, 110.0f, 50.0f);
    path.AddLine(110.0f, 50.0f, 70.0f, 50.0f);
    Canvas canvas(120, 60);
    Draw(canvas, path, Texture("grey.png"), 8.0);
    // the closed square's left side is drawn, the open one's is not
    EXPECT_EQ(Alpha(canvas.At(10, 30)), 255);
    EXPECT_EQ(Alpha(canvas.At(70, 30)), 0);
    // both have their other sides, with the corner joined
    EXPECT_EQ(Alpha(canvas.At(90, 10)), 255);
    EXPECT_EQ(Alpha(canvas.At(110, 30)), 255);
    EXPECT_EQ(Alpha(canvas.At(47, 13)), 255);
    EXPECT_EQ(Alpha(canvas.At(10, 10)), 255);
}

TEST_F(BandFixture, ZeroLengthAndEmptyPathsDrawNothing)
{
    Canvas canvas(40, 40);
    Line dot(20, 20, 20, 20);
    Draw(canvas, dot, Texture("marked.png"), 16.0);
    GraphicsPath empty;
    Draw(canvas, empty, Texture("marked.png"), 16.0);
    Draw(canvas, empty, Texture("missing.png"), 16.0);
    CUtilities::DrawImageAlongPath(&canvas.graphics, &library_, &dot, "marked.png", PREVIEW_QUALITY_0, 1.0, 0.0,
                                   RectF(0, 0, 40, 40), true, true);
    EXPECT_TRUE(IsClear(canvas));
}

TEST_F(BandFixture, VaryStartTakesTheStartFactorsInTurn)
{
    // start index 10: subpath 0 starts its picture at 16 x -0.3 = -4.8, subpath 1 at 16 x 0.0
    GraphicsPath path;
    path.StartFigure();
    path.AddLine(0.0f, 12.0f, 64.0f, 12.0f);
    path.StartFigure();
    path.AddLine(0.0f, 40.0f, 64.0f, 40.0f);
    Canvas varied(64, 52);
    Draw(varied, path, Texture("marked.png"), 16.0, nullptr, false, true, 10);
    // green (the picture's first four columns) where the position along the path plus the start
    // falls in 0..4 of a repeat
    EXPECT_TRUE(Near(varied.At(6, 8), kGreen, 40));
    EXPECT_FALSE(Near(varied.At(1, 8), kGreen, 60));
    EXPECT_TRUE(Near(varied.At(1, 36), kGreen, 40));
    EXPECT_FALSE(Near(varied.At(6, 36), kGreen, 60));

    // without the flag every subpath starts the picture afresh at its first point
    Canvas plain(64, 52);
    Draw(plain, path, Texture("marked.png"), 16.0);
    EXPECT_TRUE(Near(plain.At(1, 8), kGreen, 40));
    EXPECT_TRUE(Near(plain.At(1, 36), kGreen, 40));

    // the factors themselves
    const double expected[11] = {0.0, 0.15, -0.3, 0.1, 0.4, -0.2, 0.1, -0.7, 0.75, 0.33, -0.3};
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(CUtilities::factorsArray[i], expected[i]) << i;
}

TEST_F(BandFixture, CutOutErasesTheBandWhereItCovers)
{
    // the cut-out covers the upper half of the band up to x = 40.5
    Canvas canvas(80, 40);
    Line path(0, 20, 80, 20);
    GraphicsPath cut;
    cut.AddRectangle(RectF(-5.0f, 0.0f, 45.5f, 20.0f));
    Draw(canvas, path, Texture("grey.png"), 16.0, &cut);
    EXPECT_EQ(Alpha(canvas.At(20, 14)), 0);
    EXPECT_EQ(Alpha(canvas.At(20, 19)), 0);
    EXPECT_EQ(Alpha(canvas.At(20, 24)), 255);
    EXPECT_EQ(Alpha(canvas.At(60, 14)), 255);
    // on its anti-aliased edge the band fades
    EXPECT_NEAR(Alpha(canvas.At(40, 14)), 127, 10);
    // the caller's cut-out path is left as it was
    RectF bounds;
    cut.GetBounds(&bounds);
    EXPECT_FLOAT_EQ(bounds.Width, 45.5f);
}

TEST_F(BandFixture, MissingTextureRepeatsTheBrokenLinkHint)
{
    Bitmap hint(Gdiplus::ToGdiplusString(wxString(VLT_RESOURCES_DIR) + "/Item Hints/link-broken-4x.png").c_str());
    ASSERT_EQ(hint.GetLastStatus(), Ok);
    ASSERT_EQ(hint.GetWidth(), 32u);
    double hintAlpha = 0.0;
    for (INT y = 0; y < 32; ++y)
        for (INT x = 0; x < 32; ++x) {
            Color c;
            hint.GetPixel(x, y, &c);
            hintAlpha += c.GetA();
        }

    // band 32 wide along y = 32: the strip is the 32 x 32 hint, repeated every 32 pixels
    Canvas canvas(128, 64);
    Line path(0, 32, 128, 32);
    Draw(canvas, path, Texture("missing.png"), 32.0);
    double cellAlpha = 0.0;
    for (INT y = 16; y < 48; ++y)
        for (INT x = 32; x < 64; ++x) {
            cellAlpha += Alpha(canvas.At(x, y));
            EXPECT_TRUE(Near(canvas.At(x, y), canvas.At(x + 32, y), 2)) << x << "," << y;
        }
    EXPECT_GT(hintAlpha, 0.0);
    EXPECT_NEAR(cellAlpha, hintAlpha, hintAlpha * 0.05);

    // no library at all shows the hint the same way
    Canvas none(128, 64);
    CUtilities::DrawTextureAlongPath(&none.graphics, nullptr, &path, nullptr, Texture("marked.png"), Fill(false),
                                     PREVIEW_QUALITY_0, 32.0, 1.0, false, 0, RectF(0, 0, 128, 64), false, true, false);
    EXPECT_TRUE(Near(none.At(40, 30), canvas.At(40, 30), 2));
}

TEST_F(BandFixture, TargetRectangleAwayFromTheOriginKeepsTheBandOnThePath)
{
    // local flag clear: the target is 110 x 70 from (-10, 20) and the band lands where the path
    // is; the caller's path comes back unchanged
    Canvas canvas(120, 100);
    Line path(10.3f, 60.7f, 80.1f, 60.7f);
    const std::vector<PointF> before = PointsOf(path);
    CUtilities::DrawTextureAlongPath(&canvas.graphics, &library_, &path, nullptr, Texture("marked.png"), Fill(false),
                                     PREVIEW_QUALITY_0, 16.0, 1.0, false, 0, RectF(-10.0f, 20.0f, 100.0f, 50.0f), false,
                                     false, false);
    EXPECT_TRUE(Near(canvas.At(40, 56), kRed, 30));
    EXPECT_TRUE(Near(canvas.At(40, 65), kBlue, 30));
    EXPECT_EQ(Alpha(canvas.At(40, 50)), 0);
    const std::vector<PointF> after = PointsOf(path);
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i].X, before[i].X);
        EXPECT_EQ(after[i].Y, before[i].Y);
    }
}

TEST_F(BandFixture, TargetsFarFromTheOriginDrawWhatTheDestinationShows)
{
    // the target area grows with its distance from the origin (|X| + W), past what the graphics
    // library can make into one bitmap; only the part the destination shows is rendered, each
    // pixel where the whole area's bitmap puts it: the same as the band drawn near the origin
    auto pixels = [](Canvas& canvas) {
        std::vector<ARGB> all;
        for (INT y = 0; y < INT(canvas.bitmap.GetHeight()); ++y)
            for (INT x = 0; x < INT(canvas.bitmap.GetWidth()); ++x)
                all.push_back(canvas.At(x, y));
        return all;
    };
    auto draw = [&](Canvas& canvas, double x, double y, const RectF& rect, bool local) {
        GraphicsPath path, cut;
        path.AddLine(REAL(x + 10.25), REAL(y + 24.5), REAL(x + 80.0), REAL(y + 30.0));
        path.AddLine(REAL(x + 80.0), REAL(y + 30.0), REAL(x + 150.5), REAL(y + 24.5));
        cut.AddRectangle(RectF(REAL(x + 100.0), REAL(y + 20.0), 20.5f, 20.0f));
        CUtilities::DrawTextureAlongPath(&canvas.graphics, &library_, &path, &cut, Texture("marked.png"),
                                         Fill(false), PREVIEW_QUALITY_0, 16.0, 1.0, false, 0, rect, false, local,
                                         false);
        GraphicsPath second;
        second.AddLine(REAL(x + 5.0), REAL(y + 8.0), REAL(x + 155.0), REAL(y + 9.5));
        CUtilities::DrawImageAlongPath(&canvas.graphics, &library_, &second, "stripes.png", PREVIEW_QUALITY_0, 0.75,
                                       0.3, rect, false, local);
    };
    Canvas reference(160, 48);
    draw(reference, 0.0, 0.0, RectF(0.0f, 0.0f, 200.0f, 48.0f), true);
    const std::vector<ARGB> expected = pixels(reference);
    int painted = 0;
    for (ARGB p : expected)
        painted += Alpha(p) > 0;
    ASSERT_GT(painted, 1000);

    struct Case
    {
        double x, y;
        RectF rect;
        bool local;
    };
    const Case cases[] = {
        {32000.0, 0.0, RectF(32000.0f, 0.0f, 200.0f, 48.0f), false},  // a target 32,200 wide
        {33000.0, 0.0, RectF(33000.0f, 0.0f, 200.0f, 48.0f), false},  // 33,200: past the library's limit
        {-33000.0, 0.0, RectF(-33000.0f, 0.0f, 200.0f, 48.0f), false},
        {0.0, 70000.0, RectF(0.0f, 70000.0f, 200.0f, 48.0f), false},
        {100000.0, -50000.0, RectF(100000.0f, -50000.0f, 200.0f, 48.0f), false},
        {0.0, 0.0, RectF(0.0f, 0.0f, 3.0e9f, 48.0f), true},           // a local target 3 billion wide
        {0.0, 0.0, RectF(-30000.0f, -30000.0f, 30200.0f, 30048.0f), false},
    };
    for (const Case& c : cases) {
        Canvas canvas(160, 48);
        canvas.graphics.TranslateTransform(REAL(-c.x), REAL(-c.y));
        draw(canvas, c.x, c.y, c.rect, c.local);
        EXPECT_TRUE(pixels(canvas) == expected) << c.x << ", " << c.y;
    }
}

TEST_F(BandFixture, MapBorderAtZoom20IsDrawn)
{
    // the border image along the edge of a map of 1,500 or 1,700 x 200 at zoom 20 (30,000 or
    // 34,000 x 4,000 pixels), its top-left corner in view or the view scrolled to its bottom-right
    // corner (at 300, 200 of the view): the band is there along both edges in view
    for (const double mapWidth : {1500.0, 1700.0})
        for (const bool scrolled : {false, true}) {
            const double w = mapWidth * 20.0, h = 200.0 * 20.0;
            const double x = scrolled ? 300.0 - w : 0.0, y = scrolled ? 200.0 - h : 0.0;
            GraphicsPath border;
            border.AddRectangle(RectF(REAL(x + 8.0), REAL(y + 8.0), REAL(w - 16.0), REAL(h - 16.0)));
            Canvas canvas(400, 300);
            CUtilities::DrawImageAlongPath(&canvas.graphics, &library_, &border, "grey.png", PREVIEW_QUALITY_0, 1.0,
                                           0.0, RectF(REAL(x), REAL(y), REAL(w), REAL(h)), true, false);
            const INT edgeX = scrolled ? 292 : 8, edgeY = scrolled ? 192 : 8;
            const INT alongX = scrolled ? 100 : 200, alongY = scrolled ? 80 : 150;
            EXPECT_TRUE(Near(canvas.At(edgeX, alongY), 0xFFC0C0C0, 3)) << mapWidth << " " << scrolled;
            EXPECT_TRUE(Near(canvas.At(alongX, edgeY), 0xFFC0C0C0, 3)) << mapWidth << " " << scrolled;
            // inside the map, and beyond it
            EXPECT_EQ(Alpha(canvas.At(150, 100)), 0) << mapWidth << " " << scrolled;
            if (scrolled) {
                EXPECT_EQ(Alpha(canvas.At(350, 250)), 0) << mapWidth;
            }
        }
}

TEST_F(BandFixture, StripLongerThanTheBitmapLimitIsDrawnInPieces)
{
    // a 2,048-pixel texture at scale 16 repeats every 32,768 pixels: one more than a bitmap side
    // can hold. The strip is drawn in two pieces of 16,384; the picture runs on across the place
    // where they meet (in block 21 of 768 pixels, 16,128 to 16,896) to the change of colour from
    // blue to red at 16,896. The texture band is 24 rows wide, the image 64 (its height x 16).
    const double origin = 16200.0;
    auto check = [&](Canvas& canvas, std::initializer_list<INT> rows, double change, ARGB before, ARGB after,
                     double blur, const char* what) {
        for (INT x = 0; x < INT(canvas.bitmap.GetWidth()); ++x) {
            const double at = origin + x + 0.5;
            if (std::fabs(at - change) < blur)
                continue;
            for (INT y : rows)
                ASSERT_TRUE(Near(canvas.At(x, y), at < change ? before : after, 4)) << what << " at " << at << "," << y;
        }
    };
    Line path(0.0f, 20.5f, 17100.0f, 20.5f);
    const RectF rect(0.0f, 0.0f, 17100.0f, 40.0f);
    auto canvas = [&]() {
        auto made = std::make_unique<Canvas>(860, 40);
        made->graphics.TranslateTransform(REAL(-origin), 0.0f);
        return made;
    };

    auto texture = canvas();
    CUtilities::DrawTextureAlongPath(&texture->graphics, &library_, &path, nullptr, Texture("long.png"), Fill(false),
                                     PREVIEW_QUALITY_0, 24.0, 16.0, false, 0, rect, false, true, false);
    check(*texture, {10, 20, 30}, 16896.0, kBlue, kRed, 16.0, "texture");
    EXPECT_EQ(Alpha(texture->At(100, 6)), 0);

    auto image = canvas();
    CUtilities::DrawImageAlongPath(&image->graphics, &library_, &path, "long.png", PREVIEW_QUALITY_0, 16.0, 0.0, rect,
                                   false, true);
    check(*image, {1, 20, 39}, 16896.0, kBlue, kRed, 16.0, "image");

    // mirrored, the tile is drawn into a bitmap of its own for a brush: at half size (it does not
    // fit whole) and scaled back up by the brush. The lower half runs on one pixel along, the
    // upper half is turned over: its column x is the tile's column 32,768 - x
    auto mirrored = canvas();
    CUtilities::DrawTextureAlongPath(&mirrored->graphics, &library_, &path, nullptr, Texture("long.png"), Fill(false),
                                     PREVIEW_QUALITY_0, 24.0, 16.0, false, 0, rect, false, true, true);
    check(*mirrored, {24, 30}, 16897.0, kBlue, kRed, 32.0, "mirrored, lower half");
    check(*mirrored, {10, 16}, 32768.0 - 16128.0, kBlue, kRed, 32.0, "mirrored, upper half");
}

TEST_F(BandFixture, VisibleAreaWiderThanTheBitmapLimitIsDrawnInTiles)
{
    // squeezed a thousand times across, the 64-pixel canvas shows 64,000 pixels of the target:
    // rendered in two tiles, the whole band is there
    Canvas canvas(64, 40);
    canvas.graphics.ScaleTransform(0.001f, 1.0f);
    Line path(0.0f, 20.0f, 64000.0f, 20.0f);
    CUtilities::DrawTextureAlongPath(&canvas.graphics, &library_, &path, nullptr, Texture("grey.png"), Fill(false),
                                     PREVIEW_QUALITY_0, 16.0, 1.0, false, 0, RectF(0.0f, 0.0f, 64000.0f, 40.0f), false,
                                     true, false);
    for (INT x = 1; x < 63; ++x) {
        EXPECT_TRUE(Near(canvas.At(x, 20), 0xFFC0C0C0, 4)) << x;
        EXPECT_EQ(Alpha(canvas.At(x, 6)), 0) << x;
    }
}

TEST_F(BandFixture, BandKeepsAllThatTheRendererLaysAtSharpCorners)
{
    // only the part of the target near the path is rendered: at sharp corners the joins reach far
    // beyond the band's half width; every pixel the renderer lays on the whole target is there
    // (the strip of the light grey texture is one opaque colour, so the band's alpha is the
    // renderer's own)
    const std::vector<PointF> zigzag = {{20.0f, 150.0f}, {60.0f, 40.0f}, {95.0f, 160.0f}, {120.0f, 30.0f},
                                        {180.0f, 170.0f}, {70.0f, 100.0f}};
    GraphicsPath path;
    path.AddLines(zigzag.data(), INT(zigzag.size()));
    Canvas canvas(200, 200);
    Draw(canvas, path, Texture("grey.png"), 40.0);

    std::vector<std::uint8_t> strip(16 * 40 * 4, 0xFF), target(200 * 200 * 4);
    CPatternStrip::Pixels stripPixels{strip.data(), 16, 40, 16 * 4}, targetPixels{target.data(), 200, 200, 200 * 4};
    std::vector<CPatternStrip::Point> points;
    for (const PointF& p : zigzag)
        points.push_back({p.X, p.Y});
    CPatternStrip band;
    band.AddPolyline(points.data(), points.size(), false);
    ASSERT_TRUE(band.Render(stripPixels, targetPixels, {0.0}));
    int laid = 0;
    for (INT y = 0; y < 200; ++y)
        for (INT x = 0; x < 200; ++x) {
            const int alpha = target[(size_t(y) * 200 + size_t(x)) * 4 + 3];
            laid += alpha > 0;
            ASSERT_EQ(int(Alpha(canvas.At(x, y))), alpha) << x << "," << y;
        }
    EXPECT_GT(laid, 10000);
}

TEST_F(BandFixture, TargetThatCannotBeMadeDrawsNothing)
{
    // a target area that is not a number or too large to address; a band width or scale that is
    // not a finite number: the canvas is left as it was and the paths unchanged
    Canvas canvas(40, 40);
    Line path(5, 20, 35, 20);
    GraphicsPath cut;
    cut.AddRectangle(RectF(0, 0, 10, 10));
    struct Case
    {
        RectF rect;
        bool local;
    };
    const Case cases[] = {
        {RectF(0.0f, 0.0f, NAN, 10.0f), true},
        {RectF(NAN, 0.0f, 100.0f, 10.0f), false},
        {RectF(0.0f, 0.0f, 100.0f, INFINITY), true},
        {RectF(-4.0e12f, 0.0f, 100.0f, 20.0f), false},
        {RectF(0.0f, 0.0f, 0.5f, 20.0f), true},
    };
    for (const Case& c : cases) {
        CUtilities::DrawTextureAlongPath(&canvas.graphics, &library_, &path, &cut, Texture("marked.png"), Fill(false),
                                         PREVIEW_QUALITY_0, 16.0, 1.0, false, 0, c.rect, false, c.local, false);
        CUtilities::DrawImageAlongPath(&canvas.graphics, &library_, &path, "marked.png", PREVIEW_QUALITY_0, 1.0, 0.0,
                                       c.rect, false, c.local);
    }
    CUtilities::DrawTextureAlongPath(&canvas.graphics, &library_, &path, nullptr, Texture("marked.png"), Fill(true),
                                     PREVIEW_QUALITY_0, NAN, 1.0, false, 0, RectF(0, 0, 40, 40), false, true, false);
    CUtilities::DrawTextureAlongPath(&canvas.graphics, &library_, &path, nullptr, Texture("marked.png"), Fill(true),
                                     PREVIEW_QUALITY_0, 16.0, INFINITY, false, 0, RectF(0, 0, 40, 40), false, true, false);
    EXPECT_TRUE(IsClear(canvas));
    EXPECT_EQ(PointsOf(path)[0].X, 5.0f);

    // so far away that the path moved into the target loses its place in single precision: drawn
    // where the whole target would have put it, and the caller's path comes back unchanged
    CUtilities::DrawTextureAlongPath(&canvas.graphics, &library_, &path, &cut, Texture("marked.png"), Fill(false),
                                     PREVIEW_QUALITY_0, 16.0, 1.0, false, 0, RectF(-6.0e8f, 0.0f, 100.0f, 20.0f), false,
                                     false, false);
    EXPECT_EQ(PointsOf(path)[0].X, 5.0f);
    EXPECT_EQ(PointsOf(path)[1].X, 35.0f);
}

TEST_F(BandFixture, ImageAlongPathContinuesAcrossSubpathsFromItsPhase)
{
    // two subpaths 40 long: the second continues the picture where the first ended (40 mod 16)
    GraphicsPath path;
    path.StartFigure();
    path.AddLine(0.0f, 12.0f, 40.0f, 12.0f);
    path.StartFigure();
    path.AddLine(0.0f, 40.0f, 64.0f, 40.0f);
    Canvas canvas(64, 52);
    CUtilities::DrawImageAlongPath(&canvas.graphics, &library_, &path, "marked.png", PREVIEW_QUALITY_0, 1.0, 0.0,
                                   RectF(0, 0, 64, 52), false, true);
    EXPECT_TRUE(Near(canvas.At(1, 8), kGreen, 40));
    EXPECT_TRUE(Near(canvas.At(18, 8), kGreen, 40));
    // second subpath: green where (40 + x) mod 16 < 4, at x = 8..11
    EXPECT_TRUE(Near(canvas.At(9, 36), kGreen, 40));
    EXPECT_FALSE(Near(canvas.At(1, 36), kGreen, 60));
    EXPECT_TRUE(Near(canvas.At(30, 36), kRed, 30));
    EXPECT_TRUE(Near(canvas.At(30, 44), kBlue, 30));

    // phase 0.5 starts the picture half a strip in
    Canvas phased(64, 52);
    CUtilities::DrawImageAlongPath(&phased.graphics, &library_, &path, "marked.png", PREVIEW_QUALITY_0, 1.0, 0.5,
                                   RectF(0, 0, 64, 52), false, true);
    EXPECT_TRUE(Near(phased.At(9, 8), kGreen, 40));
    EXPECT_FALSE(Near(phased.At(1, 8), kGreen, 60));
}

TEST_F(BandFixture, ImageAlongPathClosedFlagAloneClosesOrOpensEverySubpath)
{
    GraphicsPath path;
    path.AddLine(10.0f, 10.0f, 50.0f, 10.0f);
    path.AddLine(50.0f, 10.0f, 50.0f, 50.0f);
    path.AddLine(50.0f, 50.0f, 10.0f, 50.0f);
    Canvas open(60, 60), closed(60, 60);
    CUtilities::DrawImageAlongPath(&open.graphics, &library_, &path, "grey.png", PREVIEW_QUALITY_0, 0.5, 0.0,
                                   RectF(0, 0, 60, 60), false, true);
    CUtilities::DrawImageAlongPath(&closed.graphics, &library_, &path, "grey.png", PREVIEW_QUALITY_0, 0.5, 0.0,
                                   RectF(0, 0, 60, 60), true, true);
    EXPECT_EQ(Alpha(open.At(10, 30)), 0);
    EXPECT_EQ(Alpha(closed.At(10, 30)), 255);
    // the image is scaled to 8 x 8: the band is 8 wide
    EXPECT_EQ(Alpha(closed.At(30, 13)), 255);
    EXPECT_EQ(Alpha(closed.At(30, 15)), 0);

    // the flag decides alone: a subpath closed in the path is drawn open with the flag clear
    path.CloseFigure();
    Canvas ownClose(60, 60);
    CUtilities::DrawImageAlongPath(&ownClose.graphics, &library_, &path, "grey.png", PREVIEW_QUALITY_0, 0.5, 0.0,
                                   RectF(0, 0, 60, 60), false, true);
    EXPECT_EQ(Alpha(ownClose.At(10, 30)), 0);
    EXPECT_EQ(Alpha(ownClose.At(50, 30)), 255);
}

TEST_F(BandFixture, MissingImageRepeatsTheUnscaledHintEveryScaledRepeat)
{
    // scale 2: the strip is 64 x 64 with the 32 x 32 hint in its top-left corner
    Canvas canvas(192, 80);
    Line path(0, 40, 192, 40);
    CUtilities::DrawImageAlongPath(&canvas.graphics, &library_, &path, "missing.png", PREVIEW_QUALITY_0, 2.0, 0.0,
                                   RectF(0, 0, 192, 80), false, true);
    double first = 0.0, second = 0.0, lower = 0.0;
    for (INT y = 8; y < 40; ++y)
        for (INT x = 0; x < 64; ++x) {
            EXPECT_TRUE(Near(canvas.At(x, y), canvas.At(x + 64, y), 2)) << x << "," << y;
            if (x < 32)
                first += Alpha(canvas.At(x, y));
            else if (x >= 33 && x < 63)
                second += Alpha(canvas.At(x, y));
        }
    for (INT y = 41; y < 72; ++y)
        for (INT x = 0; x < 64; ++x)
            lower += Alpha(canvas.At(x, y));
    EXPECT_GT(first, 1000.0);
    EXPECT_EQ(second, 0.0);
    EXPECT_EQ(lower, 0.0);
}

TEST_F(BandFixture, WideBandKeepsItsFullWidthOnADiagonal)
{
    // 150 wide along a diagonal: both edges 75 from the path (the renderer alone reaches ~45)
    Canvas canvas(300, 300);
    Line path(0, 0, 300, 300);
    Draw(canvas, path, Texture("grey.png"), 150.0);
    const INT in = INT(70.0 / std::sqrt(2.0)), out = INT(80.0 / std::sqrt(2.0));
    EXPECT_TRUE(Near(canvas.At(150 + in, 150 - in), 0xFFC0C0C0, 6));
    EXPECT_TRUE(Near(canvas.At(150 - in, 150 + in), 0xFFC0C0C0, 6));
    EXPECT_EQ(Alpha(canvas.At(150 + out, 150 - out)), 0);
    EXPECT_EQ(Alpha(canvas.At(150 - out, 150 + out)), 0);
}

TEST_F(BandFixture, BorderImageTallerThanTheRendererReachesKeepsFullResolution)
{
    // a 200-pixel-high frame image of 4-pixel checks along a line across and one down the canvas,
    // at whole pixels: inside the band every pixel is black or white (no check blurred into
    // grey), both occur, and the rows beside the band stay clear
    for (bool down : {false, true}) {
        Canvas canvas(400, 400);
        Line path = down ? Line(200.0f, 0.5f, 200.0f, 399.5f) : Line(0.5f, 200.0f, 399.5f, 200.0f);
        CUtilities::DrawImageAlongPath(&canvas.graphics, &library_, &path, "checker.png", PREVIEW_QUALITY_0, 1.0, 0.0,
                                       RectF(0.0f, 0.0f, 400.0f, 400.0f), false, true);
        int black = 0, white = 0, grey = 0;
        for (INT along = 10; along < 390; ++along) {
            for (INT across = 100; across < 300; ++across) {
                const ARGB pixel = down ? canvas.At(across, along) : canvas.At(along, across);
                black += Near(pixel, kBlack, 2);
                white += Near(pixel, 0xFFFFFFFF, 2);
                grey += !Near(pixel, kBlack, 2) && !Near(pixel, 0xFFFFFFFF, 2);
            }
            for (INT across : {99, 300})
                EXPECT_EQ(Alpha(down ? canvas.At(across, along) : canvas.At(along, across)), 0) << down;
        }
        EXPECT_EQ(grey, 0) << down;
        EXPECT_GT(black, 30000) << down;
        EXPECT_GT(white, 30000) << down;
    }
}

namespace {

std::vector<ARGB> PixelsOf(Canvas& canvas)
{
    std::vector<ARGB> out;
    for (INT y = 0; y < INT(canvas.bitmap.GetHeight()); ++y)
        for (INT x = 0; x < INT(canvas.bitmap.GetWidth()); ++x)
            out.push_back(canvas.At(x, y));
    return out;
}

} // namespace

TEST_F(BandFixture, ThreadsDrawBandsFromOneLibraryWhileItIsEmptiedAndFilled)
{
    // the reference pictures: the texture, and the hint once the library no longer has it
    auto draw = [this](Canvas& canvas) {
        Line path(0, 20, 64, 20);
        Draw(canvas, path, Texture("marked.png"), 16.0);
    };
    Canvas found(64, 40), missing(64, 40);
    draw(found);
    CTileImageList empty;
    Line path(0, 20, 64, 20);
    CUtilities::DrawTextureAlongPath(&missing.graphics, &empty, &path, nullptr, Texture("marked.png"), Fill(false),
                                     PREVIEW_QUALITY_0, 16.0, 1.0, false, 0, RectF(0, 0, 64, 40), false, true, false);
    const std::vector<ARGB> withTexture = PixelsOf(found), withHint = PixelsOf(missing);
    ASSERT_NE(withTexture, withHint);

    std::atomic<bool> stop{false};
    std::atomic<int> wrong{0};
    auto worker = [&]() {
        for (int i = 0; i < 30; ++i) {
            Canvas canvas(64, 40);
            draw(canvas);
            const std::vector<ARGB> pixels = PixelsOf(canvas);
            if (pixels != withTexture && pixels != withHint)
                ++wrong;
        }
    };
    std::thread first(worker), second(worker);
    std::thread remover([&]() {
        while (!stop) {
            library_.RemoveAll();
            library_.AddTileFolder(folder_.Wx("Art/Tex"));
        }
    });
    first.join();
    second.join();
    stop = true;
    remover.join();
    EXPECT_EQ(wrong.load(), 0);
}

// The bands' tiles drawn without the tiling wrap mode have exactly the pixels of the tiles drawn
// under it: over seeded paths (open and closed, several subpaths, sharp turns), widths, textures,
// angles, mirrors, fills, cut-outs and start factors, at every quality, under the transforms the
// screen, the print pages and the exports draw through.
TEST_F(BandFixture, TilesDrawnWithoutTheWrapModeAreTheTilesDrawnUnderIt)
{
    struct Under {
        const char* name;
        float dx, dy, scale, angle;
    };
    const Under transforms[] = {{"none", 0, 0, 1, 0},
                                {"whole pixels", -37, 12, 1, 0},
                                {"part pixels, zoomed", 3.3f, -1.7f, 1.37f, 0},
                                {"shrunk and turned", 20, 5, 0.61f, 17}};
    const char* textures[] = {"marked.png", "stripes.png", "ramp.png", "short.png"};
    std::mt19937 random(1936);
    auto uniform = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(random); };
    int drawn = 0;
    for (int round = 0; round < 24; ++round) {
        GraphicsPath path, cut;
        const int subpaths = 1 + int(random() % 3);
        for (int k = 0; k < subpaths; ++k) {
            path.StartFigure();
            std::vector<PointF> points;
            const int n = 2 + int(random() % 6);
            for (int i = 0; i < n; ++i)
                points.emplace_back(REAL(uniform(-10, 170)), REAL(uniform(-10, 130)));
            path.AddLines(points.data(), INT(points.size()));
            if (random() % 2)
                path.CloseFigure();
        }
        cut.AddEllipse(REAL(uniform(0, 120)), REAL(uniform(0, 80)), 30.0f, 24.0f);
        const CPropertyTexture texture = Texture(textures[random() % 4], 40 + int(random() % 61),
                                                 random() % 3 ? 0.0 : uniform(1, 90),
                                                 Color(255, BYTE(random()), BYTE(random()), BYTE(random())),
                                                 BlendMode(random() % 5));
        const CPropertySolidFill fill = Fill(random() % 2, Color(BYTE(128 + random() % 128), 30, 160, 90));
        const double width = uniform(2, 40);
        const bool mirror = random() % 4 == 0, varyStart = random() % 2, withCut = random() % 3 == 0;
        const PreviewQuality quality = PreviewQuality(random() % 4);
        for (const Under& under : transforms) {
            SCOPED_TRACE(testing::Message() << "round " << round << ", " << under.name);
            std::vector<ARGB> pixels[2];
            for (int wrapped = 0; wrapped < 2; ++wrapped) {
                CUtilities::WrapTextureBandTiles(wrapped == 1);
                Canvas canvas(160, 120);
                CUtilities::SetGraphicsQuality(&canvas.graphics, quality);
                canvas.graphics.TranslateTransform(under.dx, under.dy);
                canvas.graphics.ScaleTransform(under.scale, under.scale);
                canvas.graphics.RotateTransform(under.angle);
                CUtilities::DrawTextureAlongPath(&canvas.graphics, &library_, &path, withCut ? &cut : nullptr, texture,
                                                 fill, quality, width, 1.0, varyStart, round,
                                                 RectF(0.0f, 0.0f, 200.0f, 160.0f), false, true, mirror);
                pixels[wrapped] = PixelsOf(canvas);
            }
            CUtilities::WrapTextureBandTiles(false);
            EXPECT_EQ(pixels[0], pixels[1]);
            drawn += pixels[0] != std::vector<ARGB>(pixels[0].size(), 0);
        }
    }
    EXPECT_GT(drawn, 80);
}
