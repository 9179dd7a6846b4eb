// The drawing of paths and streams by their pixels: the band and its round ends, the outline-only
// mode, the soft edge's shrink and blur, the cached bitmap's origin, the stream's outline under a
// dashed fill, and the broken-link hint for a missing texture.
#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "archive/GlobalFunctions.h"
#include "items/ItemsTestSupport.h"
#include "items/art/TileImageList.h"
#include "items/dungeon/PathStreamTestSupport.h"

using namespace Gdiplus;
using namespace pathtest;
using items_test::Alpha;
using items_test::Canvas;
using items_test::Near;

namespace {

constexpr ARGB kFill = 0xFF2040C0;

// Only the fill: outline, texture and soft edge hidden.
template <class Item>
void FillOnly(Item& item)
{
    item.properties.m_fill.SetShow(true);
    item.properties.m_fill.SetColor(Color(kFill));
    item.properties.m_fill.SetOpacity(100);
    item.properties.m_outline.SetShow(false);
    item.properties.m_texture.SetShow(false);
    item.properties.m_softEdge.SetShow(false);
}

bool IsBlack(ARGB c) { return Alpha(c) > 0 && (c & 0xFFFFFF) == 0; }

} // namespace

TEST(PathDrawing, Width40AtScale2IsABand80WideWithRoundEnds)
{
    std::unique_ptr<CPathItem> path(NewPath({{{20, 50}, {120, 50}}}, {40}));
    FillOnly(*path);
    Canvas canvas(320, 200);
    path->Draw(&canvas.graphics, false, false, 2.0);
    // the centre line runs from (40, 100) to (240, 100); the band reaches 40 either side
    EXPECT_TRUE(Near(canvas.At(140, 100), kFill));
    EXPECT_TRUE(Near(canvas.At(140, 62), kFill));
    EXPECT_EQ(Alpha(canvas.At(140, 57)), 0);
    EXPECT_TRUE(Near(canvas.At(140, 138), kFill));
    EXPECT_EQ(Alpha(canvas.At(140, 143)), 0);
    // round ends: 38 beyond the end on the line is inside, the square end's corner is not
    EXPECT_TRUE(Near(canvas.At(277, 100), kFill));
    EXPECT_EQ(Alpha(canvas.At(283, 100)), 0);
    EXPECT_EQ(Alpha(canvas.At(272, 68)), 0);
    EXPECT_TRUE(Near(canvas.At(3, 100), kFill));
}

TEST(PathDrawing, TheOutlineFlagDrawsTwoUnitBlackLinesOnly)
{
    std::unique_ptr<CPathItem> path(NewPath({{{20, 50}, {120, 50}}}, {40}));
    path->properties.m_outline.SetShow(true);
    path->properties.m_outline.SetColor(Color(0xFFFF0000));
    path->properties.m_softEdge.SetShow(true);
    // finished (a stream being drawn tapers its last segment to the record's EndSize)
    Bitmap* slot = nullptr;
    std::unique_ptr<CStreamItem> stream(NewStream({{{20, 50}, {120, 50}}}, {40}, {40}, &slot));
    for (CItem* item : {static_cast<CItem*>(path.get()), static_cast<CItem*>(stream.get())}) {
        CAppData data;
        data.m_bDragging = true;
        item->SetAppData(data);
        Canvas canvas(160, 100);
        item->Draw(&canvas.graphics, false, false, 1.0);
        EXPECT_TRUE(IsBlack(canvas.At(70, 50)));   // the centre line
        EXPECT_TRUE(IsBlack(canvas.At(70, 30)));   // the band's outline
        EXPECT_TRUE(IsBlack(canvas.At(70, 70)));
        EXPECT_EQ(Alpha(canvas.At(70, 40)), 0);    // nothing between
        EXPECT_EQ(Alpha(canvas.At(70, 33)), 0);
        int drawn = 0, notBlack = 0;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 160; ++x) {
                const ARGB c = canvas.At(x, y);
                if (Alpha(c) > 0) {
                    ++drawn;
                    if ((c & 0xFFFFFF) != 0)
                        ++notBlack;
                }
            }
        EXPECT_GT(drawn, 0);
        EXPECT_EQ(notBlack, 0);
    }
    delete slot;
}

// The soft edge: the band shrunk by a quarter of the spread and blurred with half of it. At the
// shrunk edge the mask is half opaque, a blur radius further in it is opaque, and at the band's
// own edge (a quarter of the spread outside) only little of it remains.
TEST(PathDrawing, Spread20ShrinksTheMaskBy5AndBlurs10TwiceThatAtScale2)
{
    std::unique_ptr<CPathItem> path(NewPath({{{100, 100}, {300, 100}}}, {80}));
    FillOnly(*path);
    path->properties.m_softEdge.SetShow(true);
    path->properties.m_softEdge.SetSpread(20);
    for (double scale : {1.0, 2.0}) {
        Canvas canvas(int(420 * scale), int(220 * scale));
        path->Draw(&canvas.graphics, false, false, scale);
        const int x = int(200 * scale), y = int(100 * scale);
        const int edge = int(40 * scale), shrink = int(5 * scale), blur = int(10 * scale);
        EXPECT_GE(Alpha(canvas.At(x, y)), 250) << scale;
        EXPECT_GE(Alpha(canvas.At(x, y - (edge - shrink - blur) + 1)), 245) << scale;
        EXPECT_NEAR(Alpha(canvas.At(x, y - (edge - shrink))), 128, 30) << scale;
        EXPECT_NEAR(Alpha(canvas.At(x, y + (edge - shrink))), 128, 30) << scale;
        EXPECT_LT(Alpha(canvas.At(x, y - edge)), 60) << scale;
        EXPECT_GT(Alpha(canvas.At(x, y - edge)), 0) << scale;
        // the colour itself is kept where the mask lets it through
        EXPECT_TRUE(Near(canvas.At(x, y), kFill));
    }
}

TEST(PathDrawing, TheCachedBitmapHasTheBoundsCornerAtItsOrigin)
{
    Bitmap* slot = nullptr;
    std::unique_ptr<CPathItem> path(NewPath({{{100, 100}, {300, 100}}}, {40}, &slot));
    FillOnly(*path);
    path->properties.m_softEdge.SetShow(true);
    path->properties.m_softEdge.SetSpread(20);
    path->PreRenderItem(false, wxString(), RectF(0, 0, 0, 0));
    ASSERT_NE(slot, nullptr);
    const RectF b = path->GetBounds(false);
    EXPECT_FLOAT_EQ(b.X, 100 - 30);
    EXPECT_EQ(int(slot->GetWidth()), int(b.Width));
    EXPECT_EQ(int(slot->GetHeight()), int(b.Height));
    Color c;
    slot->GetPixel(int(200 - b.X), int(100 - b.Y), &c);
    EXPECT_TRUE(Near(c.GetValue(), kFill));
    slot->GetPixel(int(200 - b.X), int(100 - b.Y) - 29, &c);
    EXPECT_EQ(Alpha(c.GetValue()), 0);
    delete slot;
}

TEST(StreamDrawing, ADashedFillDrawsNoOutline)
{
    std::unique_ptr<CStreamItem> stream(NewStream({{{20, 50}, {140, 50}}}, {40}, {40}));
    FillOnly(*stream);
    stream->properties.m_outline.SetShow(true);
    stream->properties.m_outline.SetSize(6);
    stream->properties.m_outline.SetColor(Color(0xFFFF0000));
    auto redPixels = [&]() {
        Canvas canvas(180, 100);
        stream->Draw(&canvas.graphics, false, false, 1.0);
        int red = 0;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 180; ++x)
                if (Near(canvas.At(x, y), 0xFFFF0000, 40))
                    ++red;
        return red;
    };
    EXPECT_GT(redPixels(), 100);
    stream->properties.m_fill.SetStyle(OUTLINE_STYLE_DASH);
    EXPECT_EQ(redPixels(), 0);
}

TEST(StreamDrawing, TheBandTapersFromTheStartWidthToTheEndWidthAndFillsTheCache)
{
    std::unique_ptr<CStreamItem> stream(NewStream({{{20, 60}, {220, 60}}}, {80}, {20}));
    FillOnly(*stream);
    Canvas canvas(260, 120);
    stream->Draw(&canvas.graphics, false, false, 1.0);
    EXPECT_TRUE(Near(canvas.At(30, 60 - 37), kFill));   // near the start, about 40 either side
    EXPECT_EQ(Alpha(canvas.At(210, 60 - 20)), 0);       // near the end, about 10
    EXPECT_TRUE(Near(canvas.At(210, 60 - 8), kFill));
    EXPECT_GT(stream->bandCache->GetPointCount(), 0);
}

class PathTexture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        saved_ = GetApplicationPath();
        SetApplicationPath(folder_.Wx());
        items_test::WriteSolidPng(folder_.Path() / "Item Hints" / "link-broken-4x.png", 4, 4, 0xFFFF00FF);
    }
    void TearDown() override { SetApplicationPath(saved_); }

    items_test::TempFolder folder_;
    wxString saved_;
    CTileImageList library;
};

TEST_F(PathTexture, AMissingTextureTilesTheHintImageOverTheSoftEdgedBand)
{
    std::unique_ptr<CPathItem> path(NewPath({{{100, 100}, {300, 100}}}, {80}));
    FillOnly(*path);
    path->properties.m_softEdge.SetShow(true);
    path->properties.m_texture.SetShow(true);
    path->properties.m_texture.SetTextureName("Nowhere.png");
    path->SetTextureImageList(&library);
    Canvas canvas(420, 220);
    path->Draw(&canvas.graphics, false, false, 1.0);
    EXPECT_TRUE(Near(canvas.At(200, 100), 0xFFFF00FF));
    EXPECT_TRUE(Near(canvas.At(120, 90), 0xFFFF00FF));
    EXPECT_EQ(Alpha(canvas.At(200, 30)), 0);
}

// A map-wide soft-edged path whose texture tile at zoom 20 (a 256 px image at 1,000 %) would be
// 51,200 px square: drawn into a 1,920 x 1,080 view on the map's middle, it shows the texture
// as the zoom-1 view of the same place does, stripe for stripe.
TEST_F(PathTexture, AHugeTileAtZoomTwentyShowsAsAtZoomOne)
{
    constexpr ARGB kRed = 0xFFFF0000, kGreen = 0xFF00FF00;
    items_test::WritePng(folder_.Path() / "Tex" / "Paths" / "stripes.png", 256, 256,
                         [](int x, int) { return x < 128 ? kRed : kGreen; });
    library.AddTileFolder(folder_.Wx("Tex/Paths"));
    std::unique_ptr<CPathItem> path(NewPath({{{10, 8000}, {15990, 8000}}}, {200}));
    FillOnly(*path);
    path->properties.m_fill.SetShow(false);
    path->properties.m_softEdge.Set(true, 10);
    path->properties.m_texture.Set(true, 1000, 100, "stripes.png", "", Color(0xFF000000), 0.0, true,
                                   BLEND_MODE_4);
    path->SetTextureImageList(&library);
    path->WriteAppData().m_previewQuality = PREVIEW_QUALITY_3;

    // the view's corner in map px: 96 x 54 map px across, over stripes 1,280 map px wide
    const double left = 7950, top = 7973;
    Canvas near(96, 54), far(1920, 1080);
    near.graphics.TranslateTransform(REAL(-left), REAL(-top));
    path->Draw(&near.graphics, false, false, 1.0);
    far.graphics.TranslateTransform(REAL(-left * 20), REAL(-top * 20));
    path->Draw(&far.graphics, false, false, 20.0);

    int compared = 0;
    for (int y = 2; y < 54; y += 8)
        for (int x = 1; x < 96; x += 3) {
            const ARGB n = near.At(x, y);
            if (!Near(n, kRed, 8) && !Near(n, kGreen, 8))
                continue;  // a stripe's edge
            ++compared;
            EXPECT_TRUE(Near(far.At(x * 20 + 10, y * 20 + 10), n, 8)) << x << ", " << y;
        }
    EXPECT_GT(compared, 150);
}
