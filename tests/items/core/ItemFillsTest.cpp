// Texture fills of paths, rectangles and regions and the background picture: the tile's size at
// the final scale, the section rendered for small unturned areas, offsets, the turn about the
// pivot, the tint flag and the broken-link hint.
#include <gtest/gtest.h>

#include "items/ItemTestSupport.h"
#include "items/ItemsTestSupport.h"
#include "archive/GlobalFunctions.h"
#include "items/art/TileImageList.h"
#include "items/core/OwnBitmapDraw.h"
#include "properties/PropertyTexture.h"

using namespace Gdiplus;
using items_test::Alpha;
using items_test::Canvas;
using items_test::Near;
using items_test::WritePng;
using itemtest::AddRect;
using itemtest::CFakeItem;

namespace {

constexpr ARGB kRed = 0xFFFF0000;
constexpr ARGB kBlue = 0xFF0000FF;
constexpr ARGB kGreen = 0xFF00FF00;
constexpr ARGB kBlack = 0xFF000000;
constexpr ARGB kHintBackground = 0xB4FF0000;

// The application's resources and a texture library in a temporary folder:
//   Item Hints/link-broken-4x.png  4 x 4, left half transparent, right half green;
//   Tex/Stone/halves256.png        256 x 256, red left of x = 128, blue from there;
//   Tex/Stone/halves250.png        250 x 250, red left of x = 125, blue from there;
//   Tex/Stone/edge512.png          512 x 512, red left of x = 20, blue from there;
//   Tex/Stone/white.png            8 x 8 white;
//   picture.png                    20 x 20 green (not in the library).
class FillsFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved_ = GetApplicationPath();
        SetApplicationPath(folder_.Wx());
        const auto root = folder_.Path();
        WritePng(root / "Item Hints" / "link-broken-4x.png", 4, 4, [](int x, int) { return x < 2 ? 0u : kGreen; });
        WritePng(root / "Tex" / "Stone" / "halves256.png", 256, 256, [](int x, int) { return x < 128 ? kRed : kBlue; });
        WritePng(root / "Tex" / "Stone" / "halves250.png", 250, 250, [](int x, int) { return x < 125 ? kRed : kBlue; });
        WritePng(root / "Tex" / "Stone" / "edge512.png", 512, 512, [](int x, int) { return x < 20 ? kRed : kBlue; });
        WritePng(root / "Tex" / "Stone" / "white.png", 8, 8, [](int, int) { return 0xFFFFFFFFu; });
        WritePng(root / "picture.png", 20, 20, [](int, int) { return kGreen; });
        library.AddTileFolder(folder_.Wx("Tex/Stone"));
        item.WriteAppData().m_previewQuality = PREVIEW_QUALITY_3;
    }
    void TearDown() override { SetApplicationPath(saved_); }

    // An image texture drawn as it is (blend mode 4 ignores the colour).
    static CPropertyTexture Texture(const char* name, int scale = 100, double angle = 0.0,
                                    BlendMode mode = BLEND_MODE_4, ARGB colour = kBlack)
    {
        CPropertyTexture texture;
        texture.Set(true, scale, 100, name, "", Color(colour), angle, true, mode);
        return texture;
    }

    // Fills the rectangle (x, y, w, h) as a path, its own extent, turned about its centroid.
    void FillPath(Canvas& canvas, const CPropertyTexture& texture, RectF rect, PointF offset = PointF(0, 0),
                  bool tint = true, bool areaPivot = true, CTileImageList* lib = nullptr)
    {
        GraphicsPath area;
        AddRect(area, rect.X, rect.Y, rect.Width, rect.Height);
        item.DrawBackgroundImage(tint, lib ? lib : &library, offset, 1.0, texture, &canvas.graphics, &area,
                                 RectF(0, 0, rect.Width, rect.Height), areaPivot);
    }

    items_test::TempFolder folder_;
    wxString saved_;
    CTileImageList library;
    CFakeItem item{ITEM_REGION, PATH_KIND_CLOSED};
};

} // namespace

TEST_F(FillsFixture, TheTileIsRenderedAtTheTextureScaleTruncated)
{
    // 256 at 50 %: a 128-pixel tile, red in its first 64 columns.
    Canvas half(300, 40);
    FillPath(half, Texture("halves256.png", 50), RectF(0, 0, 300, 40));
    EXPECT_TRUE(Near(half.At(30, 20), kRed, 8));
    EXPECT_TRUE(Near(half.At(100, 20), kBlue, 8));
    EXPECT_TRUE(Near(half.At(140, 20), kRed, 8));

    // 250 at 33 %: 82.5 gives an 82-pixel tile; the fourth tile starts at 246.
    Canvas third(300, 40);
    FillPath(third, Texture("halves250.png", 33), RectF(0, 0, 300, 40));
    EXPECT_TRUE(Near(third.At(248, 20), kRed, 8));
    EXPECT_TRUE(Near(third.At(242, 20), kBlue, 8));

    // The rectangle form renders the same tile.
    Canvas rect(300, 40);
    item.DrawBackgroundImage(true, &library, PointF(0, 0), 1.0, Texture("halves250.png", 33), &rect.graphics,
                             RectF(0, 0, 300, 40));
    EXPECT_TRUE(Near(rect.At(248, 20), kRed, 8));
    EXPECT_TRUE(Near(rect.At(242, 20), kBlue, 8));
}

TEST_F(FillsFixture, ASmallUnturnedAreaRepeatsOnlyTheNeededSectionOfTheTile)
{
    // Extent 100 x 50 under a 512 texture: a 141-pixel section (red in its first 20 columns)
    // repeats across the area.
    GraphicsPath area;
    AddRect(area, 0, 0, 300, 60);
    Canvas section(300, 60);
    item.DrawBackgroundImage(true, &library, PointF(0, 0), 1.0, Texture("edge512.png"), &section.graphics, &area,
                             RectF(0, 0, 100, 50), true);
    EXPECT_TRUE(Near(section.At(10, 30), kRed, 8));
    EXPECT_TRUE(Near(section.At(146, 30), kRed, 8));
    EXPECT_TRUE(Near(section.At(100, 30), kBlue, 8));

    // Turned by 1 degree the whole tile is used.
    Canvas whole(300, 60);
    item.DrawBackgroundImage(true, &library, PointF(0, 0), 1.0, Texture("edge512.png", 100, 1.0), &whole.graphics,
                             &area, RectF(0, 0, 100, 50), true);
    EXPECT_TRUE(Near(whole.At(146, 30), kBlue, 8));
    EXPECT_TRUE(Near(whole.At(150, 30), kBlue, 8));
}

TEST_F(FillsFixture, PathTexturesMoveByTheOffsetAndRectanglesAndRegionsByMinusIt)
{
    const CPropertyTexture texture = Texture("halves256.png");
    Canvas path(300, 40);
    FillPath(path, texture, RectF(0, 0, 300, 40), PointF(40, 0));
    EXPECT_TRUE(Near(path.At(20, 20), kBlue, 8));   // texture column 236
    EXPECT_TRUE(Near(path.At(150, 20), kRed, 8));   // column 110

    Canvas rect(300, 40);
    item.DrawBackgroundImage(true, &library, PointF(40, 0), 1.0, texture, &rect.graphics, RectF(0, 0, 300, 40));
    EXPECT_TRUE(Near(rect.At(20, 20), kRed, 8));    // column 60
    EXPECT_TRUE(Near(rect.At(100, 20), kBlue, 8));  // column 140

    Canvas region(300, 40);
    Region area(RectF(0, 0, 300, 40));
    item.DrawBackgroundImage(true, &library, PointF(40, 0), 1.0, texture, &region.graphics, &area);
    EXPECT_TRUE(Near(region.At(20, 20), kRed, 8));
    EXPECT_TRUE(Near(region.At(100, 20), kBlue, 8));
}

TEST_F(FillsFixture, TheTextureTurnsAboutTheAreaCentroidOrTheItemCentroid)
{
    // Turned by 90 degrees the halves lie one above the other; the boundary of the red half
    // (texture column 128) goes through the pivot's row plus (128 - pivot x).
    const CPropertyTexture texture = Texture("halves256.png", 100, 90.0);
    Canvas areaPivot(256, 256);
    FillPath(areaPivot, texture, RectF(0, 0, 256, 256));  // pivot (128, 128): boundary at y = 128
    EXPECT_TRUE(Near(areaPivot.At(30, 110), kRed, 8));
    EXPECT_TRUE(Near(areaPivot.At(30, 140), kBlue, 8));

    AddRect(*item.itemPath, 0, 0, 100, 40);  // the item's pivot (50, 20): boundary at y = 98
    Canvas itemPivot(256, 256);
    FillPath(itemPivot, texture, RectF(0, 0, 256, 256), PointF(0, 0), true, false);
    EXPECT_TRUE(Near(itemPivot.At(30, 90), kRed, 8));
    EXPECT_TRUE(Near(itemPivot.At(30, 110), kBlue, 8));
}

TEST_F(FillsFixture, WithoutTintAColourisingBlendSeesBlack)
{
    const CPropertyTexture texture = Texture("white.png", 100, 0.0, BLEND_MODE_ALPHA, kGreen);
    Canvas tinted(40, 40);
    FillPath(tinted, texture, RectF(0, 0, 40, 40));
    EXPECT_TRUE(Near(tinted.At(20, 20), kGreen, 8));
    Canvas plain(40, 40);
    FillPath(plain, texture, RectF(0, 0, 40, 40), PointF(0, 0), false);
    EXPECT_TRUE(Near(plain.At(20, 20), kBlack, 8));
}

TEST_F(FillsFixture, AMissingTextureShowsTheHintButNoLibraryDrawsNothing)
{
    const CPropertyTexture missing = Texture("none.png");
    Canvas hint(40, 40);
    FillPath(hint, missing, RectF(0, 0, 40, 40));
    EXPECT_TRUE(Near(hint.At(5, 20), kHintBackground, 3));
    EXPECT_TRUE(Near(hint.At(2, 20), kGreen, 3));

    Canvas rect(40, 40);
    item.DrawBackgroundImage(true, &library, PointF(0, 0), 1.0, missing, &rect.graphics, RectF(0, 0, 40, 40));
    EXPECT_TRUE(Near(rect.At(5, 20), kHintBackground, 3));

    Canvas none(40, 40);
    GraphicsPath area;
    AddRect(area, 0, 0, 40, 40);
    item.DrawBackgroundImage(true, nullptr, PointF(0, 0), 1.0, missing, &none.graphics, &area, RectF(0, 0, 40, 40),
                             true);
    item.DrawBackgroundImage(true, nullptr, PointF(0, 0), 1.0, missing, &none.graphics, RectF(0, 0, 40, 40));
    Region region(RectF(0, 0, 40, 40));
    item.DrawBackgroundImage(true, nullptr, PointF(0, 0), 1.0, missing, &none.graphics, &region);
    for (int x : {2, 5, 20})
        EXPECT_EQ(Alpha(none.At(x, 20)), 0);
}

TEST_F(FillsFixture, ThePictureIsDrawnOnceAtTheOffsetInsideTheAreaAtItsOpacity)
{
    GraphicsPath area;
    AddRect(area, 10, 10, 40, 40);
    const wxString picture = folder_.Wx("picture.png");
    Canvas canvas(80, 80);
    // 20 x 20 at scale 2 from (20, 20): (20, 20) to (60, 60), clipped to (10, 10)-(50, 50).
    item.DrawBackgroundImage(100, picture, PointF(20, 20), 2.0, &canvas.graphics, &area);
    EXPECT_TRUE(Near(canvas.At(30, 30), kGreen, 3));
    EXPECT_TRUE(Near(canvas.At(48, 48), kGreen, 3));
    EXPECT_EQ(Alpha(canvas.At(55, 30)), 0);  // outside the area
    EXPECT_EQ(Alpha(canvas.At(15, 15)), 0);  // inside the area, before the picture
    // The clip is given back.
    SolidBrush brush{Color(kRed)};
    canvas.graphics.FillRectangle(&brush, RectF(60, 60, 10, 10));
    EXPECT_TRUE(Near(canvas.At(65, 65), kRed));

    Canvas half(80, 80);
    item.DrawBackgroundImage(50, picture, PointF(20, 20), 2.0, &half.graphics, &area);
    EXPECT_NEAR(Alpha(half.At(30, 30)), 127, 3);
    Canvas none(80, 80);
    item.DrawBackgroundImage(0, picture, PointF(20, 20), 2.0, &none.graphics, &area);
    EXPECT_EQ(Alpha(none.At(30, 30)), 0);

    Canvas missing(80, 80);
    item.DrawBackgroundImage(100, folder_.Wx("gone.png"), PointF(20, 20), 2.0, &missing.graphics, &area);
    EXPECT_TRUE(Near(missing.At(12, 30), kHintBackground, 3));
    EXPECT_EQ(Alpha(missing.At(5, 30)), 0);
}

// An item away from the map's corner turns its texture about the same point of the map whether
// it draws into its own bitmap (at scale 1, from its bounds corner) or straight onto a target at
// any scale, with either pivot: every pixel of the direct draw clear of a boundary is the own
// bitmap's pixel at that map point.
TEST_F(FillsFixture, ATurnedTextureLiesAlikeInTheOwnBitmapAndInADirectDrawAtAnyScale)
{
    const CPropertyTexture texture = Texture("halves256.png", 100, 30.0);
    const RectF rect(230, 140, 100, 40);
    AddRect(*item.itemPath, rect.X, rect.Y, rect.Width, rect.Height);
    const RectF corner = item.GetBounds(false);
    const RectF extent(0, 0, rect.Width, rect.Height);
    for (bool areaPivot : {false, true}) {
        Canvas own(int(rect.Width + rect.X - corner.X) + 2, int(rect.Height + rect.Y - corner.Y) + 2);
        {
            GraphicsPath area;
            AddRect(area, rect.X - corner.X, rect.Y - corner.Y, rect.Width, rect.Height);
            const ownbitmapdraw::Scope drawingOwn(&item);
            item.DrawBackgroundImage(true, &library, PointF(rect.X - corner.X, rect.Y - corner.Y), 1.0, texture,
                                     &own.graphics, &area, extent, areaPivot);
        }
        for (int s : {1, 2}) {
            Canvas direct(int((rect.X + rect.Width) * s) + 4, int((rect.Y + rect.Height) * s) + 4);
            GraphicsPath area;
            AddRect(area, rect.X * s, rect.Y * s, rect.Width * s, rect.Height * s);
            item.DrawBackgroundImage(true, &library, PointF(rect.X * s, rect.Y * s), double(s), texture,
                                     &direct.graphics, &area, extent, areaPivot);
            int compared = 0, differing = 0;
            for (int y = 3; y < int(rect.Height) - 3; ++y)
                for (int x = 3; x < int(rect.Width) - 3; ++x) {
                    const int ox = x + int(rect.X - corner.X), oy = y + int(rect.Y - corner.Y);
                    const ARGB colour = own.At(ox, oy);
                    bool uniform = Alpha(colour) == 255;
                    for (int dy = -2; dy <= 2 && uniform; ++dy)
                        for (int dx = -2; dx <= 2 && uniform; ++dx)
                            uniform = Near(own.At(ox + dx, oy + dy), colour, 8);
                    if (!uniform)
                        continue;
                    ++compared;
                    if (!Near(direct.At(int((rect.X + x) * s) + s / 2, int((rect.Y + y) * s) + s / 2), colour, 8))
                        ++differing;
                }
            EXPECT_GT(compared, 1000) << "area pivot " << areaPivot << ", scale " << s;
            EXPECT_EQ(differing, 0) << "area pivot " << areaPivot << ", scale " << s << ", of " << compared;
        }
    }
}
