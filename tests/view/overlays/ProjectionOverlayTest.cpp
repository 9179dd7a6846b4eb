// The graticule: its parallels, meridians and labels for each kind of projection, its pixels,
// its bitmap and its storage.
#include <gtest/gtest.h>
#include <algorithm>
#include "OverlayTestSupport.h"
#include "gdiplus/Gdiplus.h"
#include "view/overlays/ProjectionOverlay.h"

using namespace Gdiplus;
using namespace overlay_test;

namespace {

// Keeps the order of g.labels and any repeats, so comparing two of these lists also compares the
// order of the labels, and counting a text tells how often it is drawn.
std::vector<wxString> Texts(const Graticule& g)
{
    std::vector<wxString> texts;
    for (const GraticuleLabel& label : g.labels)
        texts.push_back(label.text);
    return texts;
}

} // namespace

TEST(ProjectionOverlay, DefaultGraticuleOnA2000By1000Map)
{
    CProjectionOverlay overlay;
    const Graticule g = overlay.BuildGraticule(wxSize(2000, 1000), 1.0);
    // Both counts follow from a step of 15 degrees: 180 / 15 + 1 = 13 parallels and 360 / 15 + 1 =
    // 25 meridians, both ends included. The asserts stop the test before front() or an index could
    // reach into an empty list.
    ASSERT_EQ(13u, g.parallels.size());
    // The area is 1500 by 750, centred on the map: (2000 - 1500) / 2 = 250 at the left and (1000 -
    // 750) / 2 = 125 at the top.
    EXPECT_EQ(125.0f, g.parallels.front()[0].Y);
    EXPECT_EQ(875.0f, g.parallels.back()[0].Y);
    for (size_t i = 0; i < g.parallels.size(); ++i) {
        EXPECT_EQ(250.0f, g.parallels[i][0].X);
        EXPECT_EQ(1750.0f, g.parallels[i][1].X);
        // Twelve gaps share the 750 pixels, 62.5 each, so the parallel at index 1 lies near 187.5.
        // The tolerance of a pixel leaves room for rounding to whole pixels.
        EXPECT_NEAR(125.0 + 62.5 * double(i), g.parallels[i][0].Y, 1.0);
    }
    ASSERT_EQ(25u, g.meridians.size());
    EXPECT_EQ(250.0f, g.meridians.front()[0].X);
    EXPECT_EQ(1750.0f, g.meridians.back()[0].X);
    for (const auto& m : g.meridians) {
        EXPECT_EQ(125.0f, m[0].Y);
        EXPECT_EQ(875.0f, m[1].Y);
    }
    // 11 inner parallels with two labels each, every meridian labelled below and above
    EXPECT_EQ(size_t(11 * 2 + 25 * 2), g.labels.size());
    std::vector<wxString> parallelTexts;
    for (const GraticuleLabel& label : g.labels)
        if (label.vertical == 1)
            parallelTexts.push_back(label.text);
    EXPECT_EQ(22u, parallelTexts.size());
    // One label at each end of the parallel. The southern one reads -75 and is not counted; the
    // poles, at 90, have no label at all.
    EXPECT_EQ(2, std::count(parallelTexts.begin(), parallelTexts.end(), wxString(L"75\u00B0")));
    EXPECT_EQ(0, std::count(parallelTexts.begin(), parallelTexts.end(), wxString(L"90\u00B0")));
    const auto texts = Texts(g);
    EXPECT_EQ(2, std::count(texts.begin(), texts.end(), wxString(L"-180\u00B0")));

    overlay.showLabels = false;
    EXPECT_TRUE(overlay.BuildGraticule(wxSize(2000, 1000), 1.0).labels.empty());
}

TEST(ProjectionOverlay, CylindricalMercatorKeepsItsMeridiansOffThePoles)
{
    CProjectionOverlay overlay;
    overlay.projectionType = PROJECTION_TYPE_SPHERICAL_MERCATOR;
    const Graticule g = overlay.BuildGraticule(wxSize(2000, 1000), 2.0);
    ASSERT_FALSE(g.meridians.empty());
    for (const auto& m : g.meridians) {
        // At scale 2 the map is 2000 pixels high, so the meridians end 100 pixels from its top and
        // bottom. Mercator heights grow without bound towards the poles, so these ends have to
        // come from a limit.
        EXPECT_EQ(100.0f, m[0].Y);
        EXPECT_EQ(1900.0f, m[1].Y);
    }
}

TEST(ProjectionOverlay, TransverseMercatorIgnoresLongitudeBoundsAndLabelsItsMeridians)
{
    CProjectionOverlay a, b;
    a.projectionType = b.projectionType = PROJECTION_TYPE_TRANSVERSE_MERCATOR;
    // Only b gets narrower bounds. Point counts and label texts must still agree with a, which
    // keeps its defaults.
    b.lonLeft = -30;
    b.lonRight = 60;
    const Graticule ga = a.BuildGraticule(wxSize(2000, 1000), 1.0), gb = b.BuildGraticule(wxSize(2000, 1000), 1.0);
    ASSERT_EQ(ga.meridians.size(), gb.meridians.size());
    for (size_t i = 0; i < ga.meridians.size(); ++i)
        ASSERT_EQ(ga.meridians[i].size(), gb.meridians[i].size());
    EXPECT_EQ(Texts(ga), Texts(gb));
    // every meridian but -180 has a label at a finite place inside the map
    int meridianLabels = 0;
    // Labels carry no mark for meridians, so they are picked by their exact angle and text. Of the
    // 25 meridians, -180 has no label and 0 is filtered out here, which leaves 23. The check is
    // for at least that many, as a parallel's label could pass the same filter.
    for (const GraticuleLabel& label : ga.labels)
        if (label.rotated && (label.angle == 0.0 || label.angle == 90.0 || label.angle == 270.0) &&
            label.text != wxString(L"0\u00B0")) {
            ++meridianLabels;
            EXPECT_TRUE(std::isfinite(label.anchor.X) && std::isfinite(label.anchor.Y));
            EXPECT_GE(label.anchor.Y, 0.0f);
            EXPECT_LE(label.anchor.Y, 1000.0f);
        }
    EXPECT_GE(meridianLabels, 23);
    const auto texts = Texts(ga);
    // -180 and 180 are the same meridian, so it is labelled once, under the positive name.
    EXPECT_EQ(1, std::count(texts.begin(), texts.end(), wxString(L"180\u00B0")));
    EXPECT_EQ(0, std::count(texts.begin(), texts.end(), wxString(L"-180\u00B0")));
    // three seam lines from mid-height down and across
    ASSERT_EQ(1u, ga.seams.size());
    EXPECT_EQ(4u, ga.seams[0].size());
    EXPECT_EQ(500.0f, ga.seams[0][0].Y);

    // from the equator up, the meridians start at the equator
    CProjectionOverlay north;
    north.projectionType = PROJECTION_TYPE_TRANSVERSE_MERCATOR;
    north.latBottom = 0;
    north.latTop = 60;
    const Graticule gn = north.BuildGraticule(wxSize(2000, 1000), 1.0);
    // Each meridian is stored as separate paths, the southern ones at even indices, hence the step
    // of 2.
    for (size_t i = 0; i < gn.meridians.size(); i += 2)
        EXPECT_EQ(1u, gn.meridians[i].size());  // the southern path: its equator point alone
}

TEST(ProjectionOverlay, AzimuthalCirclesRadiiAndLabels)
{
    CProjectionOverlay overlay;
    overlay.projectionType = PROJECTION_TYPE_AZIMUTHAL_NORTH;
    overlay.latInterval = 30;
    overlay.lonInterval = 45;
    const Graticule g = overlay.BuildGraticule(wxSize(2000, 1000), 1.0);
    // Circles run from -90 to 60 in steps of 30; latitude 90 is the centre and has no circle. The
    // width shrinks evenly with latitude: 1500 * (90 - 60) / 180 = 250 for the last one.
    ASSERT_EQ(6u, g.circles.size());
    EXPECT_FLOAT_EQ(1500.0f, g.circles[0].Width);
    EXPECT_FLOAT_EQ(250.0f, g.circles[5].Width);
    // 360 / 45 = 8 radii, not 9, because -180 and 180 coincide; the labels therefore start at -135
    // and end at 180.
    EXPECT_EQ(8u, g.meridians.size());
    std::vector<wxString> circleLabels, radiusLabels;
    // Here the rotated flag tells the two kinds apart: set for labels on circles, clear for those
    // at the radii. The outermost circle, -90, has no label.
    for (const GraticuleLabel& label : g.labels)
        (label.rotated ? circleLabels : radiusLabels).push_back(label.text);
    EXPECT_EQ((std::vector<wxString> {L"-60\u00B0", L"-30\u00B0", L"0\u00B0", L"30\u00B0", L"60\u00B0"}), circleLabels);
    ASSERT_EQ(8u, radiusLabels.size());
    EXPECT_EQ(wxString(L"-135\u00B0"), radiusLabels.front());
    EXPECT_EQ(wxString(L"180\u00B0"), radiusLabels.back());
}

TEST(ProjectionOverlay, CurvedGraticulesSampleEveryDegree)
{
    for (ProjectionType type : {PROJECTION_TYPE_ROBINSON, PROJECTION_TYPE_WINKEL_TRIPEL}) {
        CProjectionOverlay overlay;
        overlay.projectionType = type;
        const Graticule g = overlay.BuildGraticule(wxSize(2000, 1000), 1.0);
        ASSERT_EQ(13u, g.parallels.size());
        ASSERT_EQ(25u, g.meridians.size());
        // One point per degree with both ends: 361 from -180 to 180, and 181 from pole to pole.
        // Index 6 is the middle of 13 parallels, the equator.
        EXPECT_EQ(361u, g.parallels[6].size());
        EXPECT_EQ(181u, g.meridians[0].size());
        // the equator spans the projection area (less the line width)
        EXPECT_NEAR(250.0f, g.parallels[6].front().X, 1.0);
        EXPECT_NEAR(1750.0f - 2.0f, g.parallels[6].back().X, 1.0);
    }
}

TEST(ProjectionOverlay, DegenerateSettingsDrawNothing)
{
    CProjectionOverlay overlay;
    overlay.latBottom = 30;
    overlay.latTop = 10;
    overlay.lonLeft = 50;
    overlay.lonRight = -50;
    const Graticule g = overlay.BuildGraticule(wxSize(2000, 1000), 1.0);
    EXPECT_TRUE(g.parallels.empty());
    EXPECT_TRUE(g.meridians.empty());
    CProjectionOverlay still;
    // Adding a step of zero or less would never reach the upper bound, so the call must return at
    // all, and with nothing in it. The azimuthal kind fills circles instead of parallels, hence
    // the three lists.
    still.latInterval = 0;
    still.lonInterval = -5;
    for (ProjectionType type : {PROJECTION_TYPE_EQUIRECTANGULAR, PROJECTION_TYPE_AZIMUTHAL_SOUTH}) {
        still.projectionType = type;
        const Graticule s = still.BuildGraticule(wxSize(400, 200), 1.0);
        EXPECT_TRUE(s.parallels.empty() && s.meridians.empty() && s.circles.empty());
    }
}

TEST(ProjectionOverlay, PreRenderDrawsTheLinesAndLabelsIntoAMapSizedBitmap)
{
    CProjectionOverlay overlay;
    overlay.lineColor = Color(255, 200, 0, 0);
    overlay.labelFont.SetColor(Color(255, 0, 0, 255));
    Bitmap target(2000, 1000, PixelFormat32bppPARGB);
    {
        Graphics graphics(&target);
        // No pre-render comes first: rendering has to create the bitmap itself, as the next check
        // shows.
        overlay.RenderProjectionOverlay(&graphics, wxSize(2000, 1000));
    }
    ASSERT_NE(nullptr, overlay.GetBitmap());
    EXPECT_EQ(2000u, overlay.GetBitmap()->GetWidth());
    // a parallel at y 125, a meridian at x 250, at 80 % opacity; nothing far outside the area
    EXPECT_NEAR(204, MaxAlpha(target, 1010, 124, 1, 3), 3);
    // 80 % of 255 is 204. Column 1010 and row 610 lie between neighbouring grid lines, so each
    // strip crosses one line only, and its three pixels allow for the line falling slightly to
    // either side.
    EXPECT_NEAR(204, MaxAlpha(target, 249, 610, 3, 1), 3);
    EXPECT_EQ(0, Alpha(target, 100, 20));
    Color c;
    target.GetPixel(1010, 125, &c);
    EXPECT_GT(c.GetR(), 150);
    // a label left of the 75-degree parallel, in the font's colour
    EXPECT_GT(MaxAlpha(target, 150, 175, 100, 30), 100);

    overlay.labelOpacity = 0;
    // Draws the bitmap afresh, so that it takes up the changed label opacity.
    overlay.PreRenderProjectionOverlay(wxSize(2000, 1000), 1, 1);
    Bitmap clear(2000, 1000, PixelFormat32bppPARGB);
    {
        Graphics graphics(&clear);
        overlay.RenderProjectionOverlay(&graphics, wxSize(2000, 1000));
    }
    // Ten columns narrower than the window above: it ends before x 240, clear of the lines that
    // begin at 250, so any alpha found would come from a label.
    EXPECT_EQ(0, MaxAlpha(clear, 150, 175, 90, 30));
}

TEST(ProjectionOverlay, DirectDrawingKeepsTheTargetTransform)
{
    CProjectionOverlay overlay;
    overlay.projectionType = PROJECTION_TYPE_TRANSVERSE_MERCATOR;
    Bitmap target(600, 400, PixelFormat32bppPARGB);
    Graphics graphics(&target);
    graphics.TranslateTransform(30, 20);
    overlay.DrawProjectionOverlay(&graphics, wxSize(500, 300), 0.0f, 1.0, true);
    Matrix after;
    graphics.GetTransform(&after);
    REAL m[6];
    after.GetElements(m);
    // Elements 0 and 1 would show a scale or rotation left over from drawing, 4 and 5 a lost or
    // doubled translation.
    EXPECT_FLOAT_EQ(1.0f, m[0]);
    EXPECT_FLOAT_EQ(0.0f, m[1]);
    EXPECT_FLOAT_EQ(30.0f, m[4]);
    EXPECT_FLOAT_EQ(20.0f, m[5]);
    // The test sets no hint itself; this one is left behind by the drawing.
    EXPECT_EQ(TextRenderingHintAntiAliasGridFit, graphics.GetTextRenderingHint());
}

TEST(ProjectionOverlay, StoredOverlayLoadsBackWithItsSettings)
{
    for (bool xml : {false, true}) {
        CProjectionOverlay overlay, back;
        overlay.SetVisible(true);
        // Both values differ from the defaults, so a load that did nothing could not pass.
        overlay.projectionType = PROJECTION_TYPE_ROBINSON;
        overlay.lonInterval = 20;
        const std::string text = RoundTrip(
            xml, [&](CXMLArchive& ar) { overlay.Serialize(ar, 0, 27); },
            [&](CXMLArchive& ar) { back.Serialize(ar, 0, 27); });
        EXPECT_TRUE(back.GetVisible());
        EXPECT_TRUE(back.GetProjectionOverlayOptions() == overlay.GetProjectionOverlayOptions());
        if (xml) {
            EXPECT_NE(std::string::npos, text.find("<Projection>"));
            // Fixes the element's name and value in the file. A round trip alone would still pass
            // if storing and loading changed together.
            EXPECT_NE(std::string::npos, text.find("<LabelShow>80</LabelShow>"));
        }
    }
}

TEST(ProjectionOverlay, OptionsAreTakenFieldByField)
{
    CProjectionOverlay overlay;
    CProjectionOptions options;
    options.projectionType = PROJECTION_TYPE_WINKEL_TRIPEL;
    options.projWidth = 900;
    options.labelFont.SetFace("Liberation Serif");
    overlay.SetVisible(true);
    overlay.SetProjectionOverlayOptions(options);
    EXPECT_TRUE(overlay.GetProjectionOverlayOptions() == options);
    // Visibility was set before the options, and taking them must not reset it.
    EXPECT_TRUE(overlay.GetVisible());
}

TEST(ProjectionOverlay, BitmapsTooLargeAreRefusedBeforeAllocation)
{
    CProjectionOverlay overlay;
    // Only 5 million pixels, so the length of one side is enough for a refusal; the 40000 by 40000
    // below is too large in both directions.
    overlay.PreRenderProjectionOverlay(wxSize(100000, 50), 1, 1);
    EXPECT_EQ(nullptr, overlay.GetBitmap());
    Bitmap target(10, 10, PixelFormat32bppPARGB);
    Graphics graphics(&target);
    overlay.DrawProjectionOverlay(&graphics, wxSize(40000, 40000), 0.0f, 1.0, false);
    EXPECT_EQ(0, MaxAlpha(target, 0, 0, 10, 10));
}
