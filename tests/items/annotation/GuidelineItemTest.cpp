// Guidelines: the hit band in device pixels, the line across the map, records and storage.
#include <gtest/gtest.h>

#include "AnnotationTestSupport.h"
#include "items/annotation/GuidelineItem.h"
#include "properties/annotation/LinkProperties.h"

using namespace Gdiplus;
using annotation_test::Canvas;

namespace {

CAppData Zoom(double zoom)
{
    // ContainsPoint is handed its zoom through this app data, so one line can be tested at several
    // zooms without being changed.
    CAppData data;
    data.m_zoomToolSettings.ZoomFactor = zoom;
    return data;
}

CGuidelineProperties LineOfSize(int size)
{
    CGuidelineProperties record;
    // The outline is edited as a local copy, so the new size reaches the record only when
    // SetLineProperties writes it back.
    CPropertyOutline line = record.GetLineProperties();
    line.SetSize(size);
    record.SetLineProperties(line);
    return record;
}

}  // namespace

TEST(GuidelineItem, HitBandIsThePenWidthInDevicePixels)
{
    // The half width is the larger of 4 and the line's size, halved and divided by the zoom. Size
    // 2 at zoom 0.5 gives 4 / 2 / 0.5 = 4 map units, size 10 at zoom 1 gives 5, and size 1 is
    // still raised to 2.
    struct Case {
        int size;
        double zoom;
        double half;
    } cases[] = {{2, 1.0, 2.0}, {2, 2.0, 1.0}, {2, 0.5, 4.0}, {10, 1.0, 5.0}, {1, 1.0, 2.0}};
    for (const Case& c : cases) {
        CGuidelineItem line;
        CGuidelineProperties record = LineOfSize(c.size);
        line.SetProperties(&record);
        line.SetPositioningData(false, 100.0);
        EXPECT_TRUE(line.ContainsPoint(PointF(5, static_cast<float>(100 + c.half)), Zoom(c.zoom))) << c.size << " " << c.zoom;
        EXPECT_TRUE(line.ContainsPoint(PointF(5, static_cast<float>(100 - c.half)), Zoom(c.zoom))) << c.size << " " << c.zoom;
        // The edge of the band belongs to it: a point exactly half a width away hits, and one 0.1
        // further out misses.
        EXPECT_FALSE(line.ContainsPoint(PointF(5, static_cast<float>(100 + c.half + 0.1)), Zoom(c.zoom)))
            << c.size << " " << c.zoom;
        EXPECT_TRUE(line.ContainsPoint(PointF(1e6f, 100), Zoom(c.zoom))) << "the whole line, map or not";
    }
    CGuidelineItem vertical;
    vertical.SetPositioningData(true, 50.0);
    EXPECT_TRUE(vertical.ContainsPoint(PointF(51.5f, 900), Zoom(1)));
    // The y of this point equals the line's position, so a test along the wrong axis would report
    // a hit. On x it is 3 away, beyond the half width of 2.
    EXPECT_FALSE(vertical.ContainsPoint(PointF(53, 50), Zoom(1)));
    // This is the width of the band that is hit, at least 4, and not the drawn width, which
    // follows the line's own size.
    EXPECT_DOUBLE_EQ(vertical.GetPenWidth(), 4.0);
}

TEST(GuidelineItem, DrawnAcrossTheMapWithItsOwnWidthAtAnyScale)
{
    CGuidelineItem line;
    CMapProperties map;
    map.m_size = wxSize(800, 600);
    line.SetMapProperties(map);
    // At scale 2 the vertical line lies at x = 200 and runs down to 600 x 2 = 1200. The canvas is
    // 1300 high so that the end of the line can be seen on it.
    line.SetPositioningData(true, 100.0);
    CGuidelineProperties record;
    CPropertyOutline outline = record.GetLineProperties();
    outline.SetShow(false);  // drawn whatever the show flag
    outline.SetSize(2);
    record.SetLineProperties(outline);
    line.SetProperties(&record);
    Canvas canvas(400, 1300);
    line.Draw(&canvas.graphics, false, false, 2.0);
    EXPECT_GT(canvas.AlphaAt(200, 2), 200);
    EXPECT_GT(canvas.AlphaAt(200, 1197), 200);
    EXPECT_EQ(canvas.AlphaAt(200, 1203), 0) << "ends at the map height x scale";
    EXPECT_EQ(canvas.AlphaAt(203, 600), 0) << "2 device pixels wide, not 4";
    EXPECT_EQ(canvas.AlphaAt(196, 600), 0);

    // The same item turned horizontal lies at y = 200 and now ends at the map's width, 800 x 2 =
    // 1600, again with canvas left over beyond it.
    Canvas horizontal(1700, 300);
    line.SetPositioningData(false, 100.0);
    line.Draw(&horizontal.graphics, false, false, 2.0);
    EXPECT_GT(horizontal.AlphaAt(1597, 200), 200);
    EXPECT_EQ(horizontal.AlphaAt(1603, 200), 0);
}

TEST(GuidelineItem, RecordsRefusedWhenOnlyAlphaDiffersForeignOrLocked)
{
    CGuidelineItem line;
    CGuidelineProperties alpha;
    CPropertyOutline outline = alpha.GetLineProperties();
    // Red, green and blue stay as a new line has them, so the alpha of 10 is the only difference
    // offered.
    outline.SetColor(Color(10, 0, 0, 0));
    alpha.SetLineProperties(outline);
    EXPECT_FALSE(line.SetProperties(&alpha)) << "alpha alone is no change";

    // Starts from the refused record, so it is the change of red, green and blue that gets this
    // one accepted. Of what it carries, the outline is taken and the name is left behind.
    CGuidelineProperties red = alpha;
    outline.SetColor(Color(255, 255, 0, 0));
    red.SetLineProperties(outline);
    red.m_name.Set(wxT("not taken"));
    EXPECT_TRUE(line.SetProperties(&red));
    EXPECT_EQ(line.properties.GetLineProperties().GetColor().GetR(), 255);
    EXPECT_TRUE(line.properties.m_name.GetName().IsEmpty()) << "the name is not taken";
    EXPECT_EQ(line.properties.GetLineProperties().m_flags, PROPERTY_FLAGS_RESET);

    // A record of another kind can be passed to the same call and has to be turned down by its
    // type.
    CLinkProperties foreign;
    EXPECT_FALSE(line.SetProperties(&foreign));

    line.propertiesLocked = true;
    // A size of 9 would count as a change on an unlocked line, so only the lock can be the reason
    // for the refusal, and the size stays at the default 2.
    CGuidelineProperties wide = LineOfSize(9);
    EXPECT_FALSE(line.SetProperties(&wide));
    EXPECT_EQ(line.properties.GetLineProperties().GetSize(), 2);
}

TEST(GuidelineItem, SetPositionLeavesTheLineWhereItIs)
{
    CGuidelineItem line;
    line.SetPositioningData(true, 120.0);
    // Neither coordinate of the point is taken up: the line's place is a single number along one
    // axis, set through SetPositioningData.
    line.SetPosition(PointF(400, 300), false);
    EXPECT_EQ(line.GetPosition(), 120.0);
    CGuidelineItem copy(line);
    EXPECT_TRUE(copy.IsLineVertical());
    EXPECT_EQ(copy.GetPosition(), 120.0);
    EXPECT_EQ(copy.GetItemType(), ITEM_GUIDELINE);
}

namespace {

void ExpectSameGuideline(CGuidelineItem& loaded, const char* form)
{
    // Exact comparison works because 345.5 has an exact binary form, and its half would expose a
    // form that stores whole numbers. The size of 6 differs from the default 2, so a value that
    // was not read back shows up.
    EXPECT_EQ(loaded.GetPosition(), 345.5) << form;
    EXPECT_TRUE(loaded.IsLineVertical()) << form;
    EXPECT_EQ(loaded.properties.GetLineProperties().GetSize(), 6) << form;
    EXPECT_EQ(loaded.properties.GetLineProperties().GetStyle(), OUTLINE_STYLE_DASH) << form;
}

}  // namespace

TEST(GuidelineItem, RoundTripsInEveryFormAndTheFixedFile)
{
    CGuidelineItem line;
    line.SetPositioningData(true, 345.5);
    CGuidelineProperties record = LineOfSize(6);
    CPropertyOutline outline = record.GetLineProperties();
    outline.SetStyle(OUTLINE_STYLE_DASH);
    record.SetLineProperties(outline);
    // If the record were refused, the line would keep its defaults and the checks after loading
    // would fail for a reason unrelated to storage, so the test stops here.
    ASSERT_TRUE(line.SetProperties(&record));
    annotation_test::ExpectItemRoundTrips<CGuidelineItem>(line, ExpectSameGuideline);
    // The fixed-file check passes only the loaded item to its callback, so the lambda supplies the
    // name of the form for the failure messages.
    annotation_test::ExpectFixedXml<CGuidelineItem>(line, "GuidelineItem.xml", [](CGuidelineItem& loaded) {
        ExpectSameGuideline(loaded, "fixed");
    });
}
