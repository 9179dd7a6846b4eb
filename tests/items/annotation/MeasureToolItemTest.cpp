// The measure tool item: legs and totals in each unit, strokes and areas of measured items,
// holes and islands, and the units a map without a usable divisor falls back from.
#include <gtest/gtest.h>

#include "AnnotationTestSupport.h"
#include "items/annotation/MeasureToolItem.h"

using namespace Gdiplus;
using annotation_test::Canvas;

namespace {

// Returns an owning raw pointer that each caller wraps in a unique_ptr. The unit and mode go in
// through the tool settings and the resolution through the map record, and both are set before any
// point or path is given.
CMeasureToolItem* Measure(MeasureUnit unit, bool selectMode, double resolution = 100.0)
{
    auto* item = new CMeasureToolItem();
    CMeasureToolSettings settings;
    settings.Unit = unit;
    settings.SelectMode = selectMode;
    settings.Following = false;
    item->SetToolSettings(&settings);
    CMapProperties map;
    map.m_resolution = resolution;
    item->SetMapProperties(map);
    return item;
}

// Labels are a by-product of drawing, so the item must be drawn before they are read. The canvas
// is thrown away here; tests that look at pixels call Draw themselves.
std::vector<wxString> DrawLabels(CMeasureToolItem& item, double scale = 1.0)
{
    Canvas canvas(1200, 800);
    item.Draw(&canvas.graphics, true, false, scale);
    return item.GetLastLabels();
}

// The area is the number on a label's second line, as in "400.00 px" followed by "10000.00 px²".
// It is parsed with a decimal point whatever the locale. A label with no second line gives 0,
// which fails the nearness checks below.
double AreaIn(const wxString& label)
{
    double area = 0.0;
    label.AfterFirst('\n').BeforeFirst(' ').ToCDouble(&area);
    return area;
}

}  // namespace

TEST(MeasureToolItem, DefaultsFromTheMeasureRecord)
{
    CMeasureToolSettings settings;
    EXPECT_FALSE(settings.SelectMode);
    EXPECT_TRUE(settings.Following);
    EXPECT_EQ(settings.Unit, MEASURE_UNIT_INCHES);
    CMeasureToolItem item;
    EXPECT_EQ(item.GetItemType(), ITEM_MEASURE_TOOL);
    EXPECT_EQ(item.lineWidth, 5);
    EXPECT_EQ(item.lineColor, 0xFFFFFFFFu);
}

TEST(MeasureToolItem, DrawModeLabelsLegsAndTotals)
{
    // At 254 px to the inch a centimetre is exactly 100 px, so the 200 px from (10, 10) to (10,
    // 210) read 2.00.
    std::unique_ptr<CMeasureToolItem> item(Measure(MEASURE_UNIT_CENTIMETERS, false, 254.0));
    item->AddPoint(PointF(10, 10));
    item->SetPreviewPoint(PointF(10, 210));
    // Only the start is placed: the label at the mouse shows the same leg and total.
    EXPECT_EQ(DrawLabels(*item), std::vector<wxString>{wxT("2.00 / 2.00 cm")});

    item->AddPoint(PointF(1010, 10));
    // The tolerance holds for each axis and includes the limit: this point is off by 0.4 and 0.5,
    // a straight distance of about 0.64.
    item->AddPoint(PointF(1010.4f, 10.5f));  // within half a pixel: nothing added
    EXPECT_EQ(item->clickPath->GetPointCount(), 2);
    // (-1, -1) means that no mouse position is known, so only the placed leg of 1000 px is
    // labelled.
    item->SetPreviewPoint(PointF(-1, -1));
    EXPECT_EQ(DrawLabels(*item), std::vector<wxString>{wxT("10.00 / 10.00 cm")});

    // One more placed leg and one leg to the mouse, 254 px or 2.54 cm each. The totals run on:
    // 10.00, 12.54, 15.08.
    item->AddPoint(PointF(1010, 264));
    item->SetPreviewPoint(PointF(1010, 518));
    const std::vector<wxString> labels = DrawLabels(*item, 2.0);
    EXPECT_EQ(labels, (std::vector<wxString>{wxT("10.00 / 10.00 cm"), wxT("2.54 / 12.54 cm"),
                                             wxT("2.54 / 15.08 cm")}))
        << "the zoom does not change what is measured";
    EXPECT_GT(item->previewBounds.Width, 0);

    item->Reset();
    // Reset removes the clicked points, yet a zero label still appears while a mouse position is
    // set. Only clearing that position empties the list.
    EXPECT_EQ(DrawLabels(*item), std::vector<wxString>{wxT("0.00 / 0.00 cm")}) << "before a click, at the mouse";
    item->SetPreviewPoint(PointF(-1, -1));
    EXPECT_TRUE(DrawLabels(*item).empty());
    // The bounds were positive after an earlier draw, so a draw that shows nothing has to set them
    // back to zero.
    EXPECT_EQ(item->previewBounds.Width, 0);
}

TEST(MeasureToolItem, WorldUnitsAndPixelsOfAnOpenStroke)
{
    // World length is pixels times the world value divided by the map value: 50 * 10 / 100 = 5.00,
    // followed by the map's own unit name.
    std::unique_ptr<CMeasureToolItem> item(Measure(MEASURE_UNIT_WORLD, true));
    item->mapProperties.m_worldUnitValue = 10;
    item->mapProperties.m_mapUnitValue = 100;
    item->mapProperties.m_worldUnit = wxT("leagues");
    GraphicsPath road;
    road.AddLine(0.0f, 0.0f, 50.0f, 0.0f);
    item->SetPath(&road, PATH_KIND_OPEN, ITEM_ROAD, PointF(20, 5));
    EXPECT_EQ(DrawLabels(*item), std::vector<wxString>{wxT("5.00 leagues")});

    // The unit is read at each draw, so the same path is labelled anew without another SetPath.
    item->toolSettings.Unit = MEASURE_UNIT_PIXELS;
    EXPECT_EQ(DrawLabels(*item), std::vector<wxString>{wxT("50.00 px")});
}

TEST(MeasureToolItem, UnusableDivisorsShowPixels)
{
    // Each case spoils one divisor and leaves the other usable. Zero, negative, infinite and NaN
    // values must all be caught; dividing by infinity, for instance, would show a believable 0.00.
    struct Case {
        MeasureUnit unit;
        double resolution, mapUnit;
    } cases[] = {{MEASURE_UNIT_INCHES, 0.0, 100},
                 {MEASURE_UNIT_CENTIMETERS, -3.0, 100},
                 {MEASURE_UNIT_MILLIMETERS, std::numeric_limits<double>::infinity(), 100},
                 {MEASURE_UNIT_WORLD, 100.0, 0.0},
                 {MEASURE_UNIT_WORLD, 100.0, std::nan("")}};
    for (const Case& c : cases) {
        std::unique_ptr<CMeasureToolItem> item(Measure(c.unit, true, c.resolution));
        item->mapProperties.m_mapUnitValue = c.mapUnit;
        GraphicsPath road;
        road.AddLine(0.0f, 0.0f, 50.0f, 0.0f);
        item->SetPath(&road, PATH_KIND_OPEN, ITEM_ROAD, PointF(0, 0));
        EXPECT_EQ(DrawLabels(*item), std::vector<wxString>{wxT("50.00 px")}) << c.unit;
    }
}

TEST(MeasureToolItem, ClosedFiguresCountTheirClosingSide)
{
    std::unique_ptr<CMeasureToolItem> item(Measure(MEASURE_UNIT_PIXELS, true));
    GraphicsPath square;
    // A GDI+ rectangle stores four points and a close flag. Adding up only the legs between stored
    // points would give 300, so 400 proves that the closing side is counted.
    square.AddRectangle(RectF(100, 100, 100, 100));
    item->SetPath(&square, PATH_KIND_CLOSED, ITEM_REGION, PointF(90, 90));
    const std::vector<wxString> labels = DrawLabels(*item);
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_TRUE(labels[0].StartsWith(wxT("400.00 px\n"))) << labels[0];
    // The perimeter must match to two decimals, while the area is allowed to be 2.5 percent off.
    EXPECT_NEAR(AreaIn(labels[0]), 10000.0, 250.0);
    EXPECT_TRUE(labels[0].EndsWith(wxString::FromUTF8("px\u00B2")));
}

TEST(MeasureToolItem, HolesAreSubtractedAndIslandsMeasuredAgain)
{
    std::unique_ptr<CMeasureToolItem> item(Measure(MEASURE_UNIT_PIXELS, true));
    GraphicsPath land;
    // Three nested figures in one path; the labels come back in the order in which the figures
    // were added.
    land.AddRectangle(RectF(0, 0, 400, 400));
    land.AddRectangle(RectF(100, 100, 200, 200));  // hole
    land.AddRectangle(RectF(150, 150, 100, 100));  // island in the hole
    item->SetPath(&land, PATH_KIND_CLOSED, ITEM_LANDMASS, PointF(0, 0));
    const std::vector<wxString> labels = DrawLabels(*item);
    ASSERT_EQ(labels.size(), 3u);
    EXPECT_TRUE(labels[0].StartsWith(wxT("1600.00 px\n")));
    // The island's 10,000 is not added back to the land around the hole. If it were, the area
    // would be 130,000, far outside the tolerance.
    EXPECT_NEAR(AreaIn(labels[0]), 160000.0 - 40000.0, 1500.0) << "the direct hole only";
    // Comparing the whole text also proves that there is no second line with an area.
    EXPECT_EQ(labels[1], wxT("800.00 px")) << "a hole shows its length only";
    EXPECT_NEAR(AreaIn(labels[2]), 10000.0, 500.0) << "the island has its own area";
}

TEST(MeasureToolItem, BuildingsAreClosedAndPointItemsUnmeasured)
{
    std::unique_ptr<CMeasureToolItem> item(Measure(MEASURE_UNIT_PIXELS, true));
    GraphicsPath box;
    box.AddRectangle(RectF(10, 10, 20, 30));
    // The kind says point, but the building type decides: the box is measured as closed, 2 * (20 +
    // 30) = 100.
    item->SetPath(&box, PATH_KIND_POINT, ITEM_BUILDING, PointF(0, 0));
    std::vector<wxString> labels = DrawLabels(*item);
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_TRUE(labels[0].StartsWith(wxT("100.00 px\n")));

    // Same path and same kind as before; only the type differs, and that alone stops the
    // measuring.
    item->SetPath(&box, PATH_KIND_POINT, ITEM_FEATURE, PointF(0, 0));
    Canvas canvas(100, 100);
    item->Draw(&canvas.graphics, true, false, 1.0);
    EXPECT_TRUE(item->GetLastLabels().empty());
    // (10, 20) lies on the left edge of the box, where a highlight would have been drawn.
    EXPECT_EQ(canvas.AlphaAt(10, 20), 0) << "no highlight";

    // A click on nothing empties the path but keeps the kind and type.
    item->SetPath(nullptr, PATH_KIND_OPEN, ITEM_ROAD, PointF(0, 0));
    EXPECT_EQ(item->measuredType, ITEM_FEATURE);
    EXPECT_EQ(item->measurePath->GetPointCount(), 0);
}

TEST(MeasureToolItem, DrawsTheHighlightAndRestoresTheTextSettings)
{
    std::unique_ptr<CMeasureToolItem> item(Measure(MEASURE_UNIT_PIXELS, true));
    GraphicsPath road;
    road.AddLine(50.0f, 300.0f, 500.0f, 300.0f);
    item->SetPath(&road, PATH_KIND_OPEN, ITEM_ROAD, PointF(60, 300));
    Canvas canvas(600, 400);
    // Both settings get known values first, so the checks after the draw do not depend on what a
    // new canvas starts with.
    canvas.graphics.SetSmoothingMode(SmoothingModeNone);
    canvas.graphics.SetTextRenderingHint(TextRenderingHintSingleBitPerPixel);
    item->Draw(&canvas.graphics, true, false, 1.0);
    EXPECT_EQ(canvas.graphics.GetSmoothingMode(), SmoothingModeNone);
    EXPECT_EQ(canvas.graphics.GetTextRenderingHint(), TextRenderingHintSingleBitPerPixel);
    // At x = 300 the stroke is far from its ends and from the click at 60. The 5 px line reaches
    // about 2.5 px to either side of y = 300, so the sample at 303 meets only the wider stroke
    // below it.
    const Color line = canvas.At(300, 300);
    EXPECT_EQ(line.GetR(), 255) << "the white line";
    const Color under = canvas.At(300, 303);
    EXPECT_LT(under.GetR(), 40) << "over the inverted under-stroke";
    EXPECT_GT(under.GetA(), 200);
}
