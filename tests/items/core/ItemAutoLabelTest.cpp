// The automatic label of an item: the name centred on a closed item, wrapped into its box when
// it does not fit, written along each subpath of an open item with the area it covers kept; and
// that area added to redraw rectangles.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "items/ItemStoreTestSupport.h"

using namespace Gdiplus;
using itemstore::CRecordItem;
using itemstore::Pixel;
using itemstore::RegionItem;

namespace {

const wxString kFace = wxS("Liberation Sans");

// Pixels with alpha above 100 inside the rectangle (inclusive of x0/y0, exclusive of x1/y1).
int Ink(Bitmap* bitmap, int x0, int y0, int x1, int y1)
{
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (Pixel(bitmap, x, y).GetA() > 100)
                ++n;
    return n;
}

struct Canvas {
    Canvas(int w, int h) : bitmap(w, h, PixelFormat32bppARGB), graphics(&bitmap)
    {
        graphics.SetTextRenderingHint(TextRenderingHintAntiAlias);
    }
    Bitmap bitmap;
    Graphics graphics;
};

} // namespace

TEST(ItemAutoLabel, NoNameNoSwitchOrAHiddenItemDrawNothingAndKeepTheArea)
{
    const RectF kept(5, 5, 5, 5);
    for (int variant = 0; variant < 4; ++variant) {
        auto item = RegionItem(variant == 0 ? wxString() : wxString(wxS("Name")));
        item->pathType = variant == 3 ? PATH_KIND_OPEN : PATH_KIND_CLOSED;
        itemtest::AddRect(*item->itemPath, 10, 10, 180, 80);
        item->showAutoLabel = variant != 1;
        item->visible = variant != 2 && variant != 3;
        item->autoLabelBounds = kept;
        Canvas canvas(200, 100);
        item->DrawAutoLabel(&canvas.graphics, kFace, Color(255, 0, 0, 0), 20, 100, 1.0);
        EXPECT_EQ(Ink(&canvas.bitmap, 0, 0, 200, 100), 0) << variant;
        EXPECT_TRUE(item->autoLabelBounds.Equals(kept)) << variant;
    }
    CRecordItem bare(ITEM_REGION, PATH_KIND_CLOSED);  // no record
    itemtest::AddRect(*bare.itemPath, 10, 10, 180, 80);
    Canvas canvas(200, 100);
    bare.DrawAutoLabel(&canvas.graphics, kFace, Color(255, 0, 0, 0), 20, 100, 1.0);
    EXPECT_EQ(Ink(&canvas.bitmap, 0, 0, 200, 100), 0);
}

TEST(ItemAutoLabel, AClosedItemShowsAFittingNameCentredOnItsCentroidAtTheScale)
{
    auto item = RegionItem(wxS("Moor"));
    itemtest::AddRect(*item->itemPath, 0, 0, 200, 200);
    item->autoLabelBounds = RectF(1, 2, 3, 4);
    Canvas canvas(400, 400);
    item->DrawAutoLabel(&canvas.graphics, kFace, Color(255, 0, 0, 255), 20, 100, 2.0);
    // Text of 40 pixels around (200, 200), nothing near the corners of the scaled item.
    EXPECT_GT(Ink(&canvas.bitmap, 150, 180, 250, 220), 100);
    EXPECT_EQ(Ink(&canvas.bitmap, 0, 0, 400, 150), 0);
    EXPECT_EQ(Ink(&canvas.bitmap, 0, 250, 400, 400), 0);
    Color c = Pixel(&canvas.bitmap, 0, 0);
    for (int y = 180; y < 220; ++y)
        for (int x = 150; x < 250; ++x)
            if (Pixel(&canvas.bitmap, x, y).GetA() == 255)
                c = Pixel(&canvas.bitmap, x, y);
    EXPECT_EQ(c.GetB(), 255);
    EXPECT_TRUE(item->autoLabelBounds.Equals(RectF(1, 2, 3, 4)));  // closed items keep it

    // Opacity 50 gives alpha 127.
    Canvas faint(400, 400);
    item->DrawAutoLabel(&faint.graphics, kFace, Color(255, 0, 0, 255), 20, 50, 2.0);
    int maxAlpha = 0;
    for (int y = 180; y < 220; ++y)
        for (int x = 150; x < 250; ++x)
            maxAlpha = std::max<int>(maxAlpha, Pixel(&faint.bitmap, x, y).GetA());
    EXPECT_NEAR(maxAlpha, 127, 1);
}

TEST(ItemAutoLabel, ALongNameInAThinItemIsWrappedIntoItsBox)
{
    auto item = RegionItem(wxS("The Long Winding Marshes of the Southern Reach"));
    itemtest::AddRect(*item->itemPath, 100, 20, 200, 60);
    Canvas canvas(500, 200);
    item->DrawAutoLabel(&canvas.graphics, kFace, Color(255, 0, 0, 0), 20, 100, 1.0);
    // Centred at (200, 50) on one line the text would run far beyond the item's sides.
    EXPECT_GT(Ink(&canvas.bitmap, 100, 20, 300, 80), 50);
    EXPECT_EQ(Ink(&canvas.bitmap, 0, 0, 98, 200), 0);
    EXPECT_EQ(Ink(&canvas.bitmap, 302, 0, 500, 200), 0);
    EXPECT_EQ(Ink(&canvas.bitmap, 0, 82, 500, 200), 0);
}

TEST(ItemAutoLabel, AnOpenItemWritesItsNameAlongEachSubpathAndKeepsTheArea)
{
    auto item = RegionItem(wxS("Silver River"));
    item->pathType = PATH_KIND_OPEN;
    itemtest::AddLine(*item->itemPath, {PointF(20, 60), PointF(380, 60)});
    itemtest::AddLine(*item->itemPath, {PointF(20, 240), PointF(380, 240)});
    item->autoLabelBounds = RectF(1000, 1000, 5, 5);  // replaced, not joined
    Canvas canvas(400, 300);
    item->DrawAutoLabel(&canvas.graphics, kFace, Color(255, 0, 0, 0), 20, 100, 1.0);
    EXPECT_GT(Ink(&canvas.bitmap, 0, 30, 400, 90), 50);
    EXPECT_GT(Ink(&canvas.bitmap, 0, 210, 400, 270), 50);
    const RectF area = item->autoLabelBounds;
    EXPECT_LT(area.Y, 60);
    EXPECT_GT(area.Y + area.Height, 240);
    EXPECT_LT(area.Y + area.Height, 290);
    EXPECT_GT(area.X, 0);
    EXPECT_LT(area.X + area.Width, 400);

    // Without a target nothing is laid out.
    item->autoLabelBounds = RectF(1, 1, 1, 1);
    item->DrawAutoLabel(nullptr, kFace, Color(255, 0, 0, 0), 20, 100, 1.0);
    EXPECT_TRUE(item->autoLabelBounds.Equals(RectF(1, 1, 1, 1)));
}

TEST(ItemAutoLabel, TheLabelAreaGrowsRedrawRectanglesByOnePixelAndTheDangleJoinsThem)
{
    struct Case {
        RectF label, dangle, rect, expected;
    } cases[] = {
        // no label, no dangle: unchanged
        {RectF(0, 0, 0, 0), RectF(0, 0, 0, 0), RectF(10, 10, 20, 20), RectF(10, 10, 20, 20)},
        {RectF(0, 0, 30, 0), RectF(0, 0, 0, 0), RectF(10, 10, 20, 20), RectF(10, 10, 20, 20)},
        // the union grown by one on every side
        {RectF(12, 12, 5, 5), RectF(0, 0, 0, 0), RectF(10, 10, 20, 20), RectF(9, 9, 22, 22)},
        {RectF(40, 10, 10, 5), RectF(0, 0, 0, 0), RectF(10, 10, 20, 20), RectF(9, 9, 42, 22)},
        // an empty rectangle is replaced by the label's area
        {RectF(40, 50, 10, 5), RectF(0, 0, 0, 0), RectF(0, 0, 0, 0), RectF(39, 49, 12, 7)},
        // the dangle joins without growing
        {RectF(0, 0, 0, 0), RectF(50, 50, 10, 10), RectF(10, 10, 20, 20), RectF(10, 10, 50, 50)},
        {RectF(12, 12, 5, 5), RectF(50, 50, 10, 10), RectF(10, 10, 20, 20), RectF(9, 9, 51, 51)},
    };
    for (const Case& c : cases) {
        auto item = RegionItem();
        item->autoLabelBounds = c.label;
        item->dangle = c.dangle;
        RectF rect = c.rect;
        item->AddAutoLabelRect(&rect);
        EXPECT_TRUE(rect.Equals(c.expected)) << rect.X << "," << rect.Y << " " << rect.Width << "x" << rect.Height;
    }
}
