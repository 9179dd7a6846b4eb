// The rulers: units, graduation, ticks and labels, the strips, cursor ticks and hit tests.
#include <gtest/gtest.h>
#include <memory>
#include "OverlayTestSupport.h"
#include "gdiplus/Gdiplus.h"
#include "view/overlays/RulerOverlay.h"

using namespace Gdiplus;
using namespace overlay_test;

namespace {

// Draws the rulers into bitmaps in memory and compares pixels, tick positions and hit tests with
// known values. At scale 1 a strip is 20 pixels thick, so map position m appears at m + 20, a
// shift that runs through the numbers below. DrawRulerOverlay has to run before DrawCursorTicks,
// which paints over old cursor ticks from the strips made there.
std::unique_ptr<CRulerOverlay> Ruler(int units, double resolution = 300.0)
{
    auto ruler = std::make_unique<CRulerOverlay>();
    CRulerSettings settings;
    settings.units = units;
    ruler->Set(settings);
    ruler->SetMapResolution(resolution);
    return ruler;
}

int Red(Bitmap& bitmap, int x, int y)
{
    // Yields 1 or 0, so results can be added up as well as compared.
    Color c;
    bitmap.GetPixel(x, y, &c);
    return c.GetA() > 128 && c.GetR() > 200 && c.GetG() < 60 ? 1 : 0;
}

int Dark(Bitmap& bitmap, int x, int y)
{
    // The alpha test matters here: an untouched transparent pixel has a red value of 0 and would
    // otherwise pass for dark.
    Color c;
    bitmap.GetPixel(x, y, &c);
    return c.GetA() > 128 && c.GetR() < 128 ? 1 : 0;
}

} // namespace

TEST(RulerOverlay, UnitsAndTheirAbbreviations)
{
    const struct {
        int units;
        const char* abbreviation;
        // At 300 dots per inch a centimetre is 300 / 2.54 = 118.11 pixels and a millimetre a tenth
        // of that. The map unit is 250 / 100 = 2.5. 9 is no known unit and falls back to pixels.
        double pixels;
    } cases[] = {{0, "px", 1.0}, {1, "in", 300.0}, {2, "cm", 118.11023622047244}, {3, "mm", 11.811023622047244},
                 {4, "wu", 2.5}, {9, "px", 1.0}};
    for (const auto& c : cases) {
        auto ruler = Ruler(c.units);
        ruler->SetMapUnits(250.0, 100.0);
        EXPECT_EQ(c.abbreviation, ruler->GetRulerUnitsAbb());
        EXPECT_DOUBLE_EQ(c.pixels, ruler->GetPixelsPerRulerUnits());
    }
    // a map unit without a scale counts as a pixel
    auto unscaled = Ruler(4);
    unscaled->SetMapUnits(100.0, 0.0);
    EXPECT_DOUBLE_EQ(1.0, unscaled->GetPixelsPerRulerUnits());
    // The strip's thickness of 20 times the scale of 2, the same on both axes.
    EXPECT_EQ(40.0f, Ruler(0)->GetRulerOffset(2.0).X);
    EXPECT_EQ(40.0f, Ruler(0)->GetRulerOffset(2.0).Y);
}

TEST(RulerOverlay, GraduationFollowsTheUnitAndZoom)
{
    const struct {
        int units, width;
        // step is in ruler units and major in screen pixels: step * pixels per unit * zoom, for
        // inches 1 * 300 * 0.25 = 75. minors is the number of parts a major step is divided into.
        double zoom, step, major;
        int minors;
    } cases[] = {
        {0, 1000, 1.0, 50, 50, 5},
        {1, 3000, 0.25, 1, 75, 8},
        {2, 3000, 1.0, 1, 118.11023622047244, 10},
        {0, 20, 1.0, 20, 20, 5},  // narrower than 30 pixels: one stretch
    };
    for (const auto& c : cases) {
        const RulerScale s = Ruler(c.units)->GetRulerScale(c.width, c.zoom);
        EXPECT_DOUBLE_EQ(c.step, s.step) << c.units;
        EXPECT_NEAR(c.major, s.major, 1e-9) << c.units;
        EXPECT_EQ(c.minors, s.minors) << c.units;
    }
}

TEST(RulerOverlay, PixelRulerLabelsEvery50WithMinorTicksEvery10)
{
    // Major ticks lie at 20 + 50k for k from 1 to 20. There is none at 0, and the last, at 1020,
    // marks the map's end.
    const RulerTicks ticks = Ruler(0)->GetRulerTicks(1000, 1000, 1.0, 0.0, 20.0);
    ASSERT_EQ(20u, ticks.majors.size());
    EXPECT_EQ(70.0, ticks.majors.front());
    EXPECT_EQ(1020.0, ticks.majors.back());
    EXPECT_EQ(wxString("50"), ticks.labels.front());
    EXPECT_EQ(wxString("1000"), ticks.labels.back());
    // The minor list includes the major positions too: its fifth entry is 30 + 40 = 70. That is
    // why it holds a full 1000 / 10 = 100 entries.
    ASSERT_EQ(100u, ticks.minors.size());
    for (size_t i = 0; i < ticks.minors.size(); ++i)
        EXPECT_DOUBLE_EQ(30.0 + 10.0 * double(i), ticks.minors[i]);
}

TEST(RulerOverlay, StripsCarryTicksAndReachTheMapsEdge)
{
    auto owned = Ruler(0);
    CRulerOverlay& ruler = *owned;
    Bitmap target(1200, 900, PixelFormat32bppPARGB);
    Graphics graphics(&target);
    // The map is 1,000 wide in a window of 1,600, and 600 high in one of 500. Each strip takes the
    // smaller extent plus 20, hence 1020 and 520 below.
    ruler.DrawRulerOverlay(&graphics, wxSize(1000, 600), wxPoint(0, 0), wxRect(0, 0, 1600, 500), PointF(0, 0), 1.0,
                           1.0, false, false, 1.0);
    ASSERT_NE(nullptr, ruler.GetHorizontalStrip());
    // a map narrower than the window: the top strip ends at the map's edge; the left one at the
    // window's
    EXPECT_EQ(1020u, ruler.GetHorizontalStrip()->GetWidth());
    EXPECT_EQ(20u, ruler.GetHorizontalStrip()->GetHeight());
    EXPECT_EQ(520u, ruler.GetVerticalStrip()->GetHeight());
    // a major tick 10 deep at x 70, a minor one 5 deep at x 30, white between
    EXPECT_EQ(1, Dark(target, 70, 12));
    // Ticks grow outwards from the strip's inner edge at 20, so row 17 meets both kinds while row
    // 12 meets only the major ones.
    EXPECT_EQ(1, Dark(target, 30, 17));
    EXPECT_EQ(0, Dark(target, 30, 12));
    EXPECT_EQ(0, Dark(target, 35, 17));
    EXPECT_EQ(1, Dark(target, 12, 70));
    EXPECT_EQ(255, Alpha(target, 1015, 10));
    EXPECT_EQ(0, Alpha(target, 1025, 10));
    // a label beside the major tick
    int dark = 0;
    // This area starts right of the tick line at x 70, so dark pixels in it come from the label. A
    // small count suffices, since the exact glyph shapes depend on the font.
    for (int x = 71; x < 90; ++x)
        for (int y = 1; y < 10; ++y)
            dark += Dark(target, x, y);
    EXPECT_GT(dark, 3);
}

TEST(RulerOverlay, CursorTicksFollowTheMouse)
{
    auto owned = Ruler(0);
    CRulerOverlay& ruler = *owned;
    Bitmap target(800, 600, PixelFormat32bppPARGB);
    Graphics graphics(&target);
    ruler.DrawRulerOverlay(&graphics, wxSize(500, 400), wxPoint(0, 0), wxRect(100, 50, 700, 500), PointF(0, 0), 1.0,
                           1.0, false, false, 1.0);
    // the window at (100, 50) on the screen: the mouse at (300, 250) is at map (180, 180)
    ruler.SetCursorPosition(wxPoint(300, 250));
    ruler.DrawCursorTicks(&graphics, wxSize(500, 400), wxPoint(0, 0), wxRect(100, 50, 700, 500), PointF(0, 0), 1.0,
                          true, 1.0, true);
    // Entries 0 to 3 describe the top tick, running from y 0 to y 19, and entry 5 is the height of
    // the left one. The mouse minus the window's corner gives 300 - 100 = 200 and 250 - 50 = 200.
    const float* ticks = ruler.GetLastCursorTicks();
    EXPECT_EQ(200.0f, ticks[0]);
    EXPECT_EQ(0.0f, ticks[1]);
    EXPECT_EQ(19.0f, ticks[3]);
    EXPECT_EQ(200.0f, ticks[5]);
    EXPECT_EQ(1, Red(target, 200, 10));
    EXPECT_EQ(1, Red(target, 10, 200));
    // moving on: the old ticks are painted over from the strips
    ruler.SetCursorPosition(wxPoint(320, 250));
    ruler.DrawCursorTicks(&graphics, wxSize(500, 400), wxPoint(0, 0), wxRect(100, 50, 700, 500), PointF(0, 0), 1.0,
                          true, 1.0, true);
    EXPECT_EQ(0, Red(target, 200, 10));
    EXPECT_EQ(1, Red(target, 220, 10));
    // outside the map no tick is drawn and the last ones stay as they were
    ruler.SetCursorPosition(wxPoint(2000, 250));
    ruler.DrawCursorTicks(&graphics, wxSize(500, 400), wxPoint(0, 0), wxRect(100, 50, 700, 500), PointF(0, 0), 1.0,
                          true, 1.0, true);
    // The stored position stays at 220 although the tick itself has been painted over, so these
    // values do not tell whether a tick is visible.
    EXPECT_EQ(220.0f, ruler.GetLastCursorTicks()[0]);
    EXPECT_EQ(0, Red(target, 220, 10));
}

TEST(RulerOverlay, HitTestOfBothRulers)
{
    auto owned = Ruler(0);
    const CRulerOverlay& ruler = *owned;
    // A strip covers the 1,000 map pixels plus its own 20, counted from 0: 1019 is the last
    // position on it, 1020 and -1 are off. (500, 500) lies on the map, beyond both strips.
    const struct {
        float x, y;
        bool on;
    } cases[] = {{500, 10, true}, {10, 500, true}, {1019, 5, true}, {500, 500, false}, {1020, 5, false},
                 {-1, 5, false}, {5, 1019, true}, {5, 1020, false}};
    for (const auto& c : cases)
        EXPECT_EQ(c.on, ruler.RulerContainsPoint(wxSize(1000, 1000), PointF(0, 0), 1.0, 1.0, PointF(c.x, c.y)))
            << c.x << ", " << c.y;
}
