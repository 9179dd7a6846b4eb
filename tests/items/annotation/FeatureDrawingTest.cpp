// Feature drawing by pixels: the cached single image (missing art, opacity, ink, flips, rotation
// only when composited), images along a path at its vertices and curve points, and fills.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "items/ItemsTestSupport.h"
#include "items/annotation/FeatureItem.h"
#include "items/art/TileImageList.h"

using namespace Gdiplus;
using items_test::TempFolder;

namespace {

// The set and category match the Set/Icons folder that SetUp fills, so only the file name decides
// whether the art can be found: quad.png and dot.png exist there, gone.png is never written.
CFeatureListEntry Art(const char* file)
{
    CFeatureListEntry entry;
    entry.artSet = "Set";
    entry.category = "Icons";
    entry.fileName = file;
    return entry;
}

// Reads are compared as straight, not premultiplied, colour: the missing-art box is expected as
// 0xB4FF0000, where red stays FF although alpha is only B4.
ARGB Pixel(Bitmap* bitmap, int x, int y)
{
    Color c;
    bitmap->GetPixel(x, y, &c);
    return c.GetValue();
}

// ARGB is unsigned, so the shift brings in zeros and the result lies in 0 to 255; 0xB4FF0000 gives
// 0xB4, which is 180.
int AlphaOf(ARGB c) { return static_cast<int>(c >> 24); }

// 40 x 20 art: quadrants red, green (top), blue, white (bottom), transparent 4 x 4 corners.
class FeaturePixels : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The files are written before the folder is added to the library. A test that writes
        // another image later has to add the folder again.
        const auto folder = art.Path() / "Set" / "Icons";
        items_test::WritePng(folder / "quad.png", 40, 20, [](int x, int y) -> ARGB {
            if ((x < 4 || x >= 36) && (y < 4 || y >= 16))
                return 0x00000000;
            // The tests read well inside the quadrants, away from blended edges: (10, 5) is red,
            // (30, 5) green, (10, 15) blue and (30, 15) white.
            if (y < 10)
                return x < 20 ? 0xFFFF0000 : 0xFF00FF00;
            return x < 20 ? 0xFF0000FF : 0xFFFFFFFF;
        });
        // Six pixels square, so an image centred on a point covers about three pixels to each
        // side. The path and fill tests choose the pixels they read from that.
        items_test::WriteSolidPng(folder / "dot.png", 6, 6, 0xFF000000);
        library.AddTileFolder(art.Wx("Set/Icons"));
    }

    // A finished single feature at (100, 100) with its cached bitmap made.
    void Single(CFeatureItem& item, CFeatureProperties record)
    {
        // The order matters: the library has to be known before the record names its art, and the
        // slot has to be set before the pre-render that fills it. With quad.png the item then
        // covers (100, 100) to (140, 120), so cache pixel (x, y) appears at canvas (100 + x, 100 +
        // y).
        item.SetImageList(&library);
        // The item is given the address of the fixture's pointer, so the bitmap it makes can be
        // read through slot and outlives the item.
        item.renderBitmap = &slot;
        item.SetProperties(&record);
        item.SetPosition(PointF(100, 100), false);
        item.PreRenderItem(false, wxString(), RectF(0, 0, 0, 0));
    }

    CFeatureProperties Record(const char* file)
    {
        CFeatureProperties record;
        record.m_image = Art(file);
        record.ResetFlags();
        return record;
    }

    // The fixture frees the cached bitmap after the test body has ended and its local items are
    // gone. Tests that never fill the slot leave it null, which delete accepts.
    void TearDown() override { delete slot; }

    TempFolder art;
    CTileImageList library;
    Bitmap* slot = nullptr;
};

}  // namespace

TEST_F(FeaturePixels, TheCachedImageIsTheArtworkUnrotatedWithTransparentCorners)
{
    CFeatureItem item;
    Single(item, Record("quad.png"));
    ASSERT_NE(nullptr, slot);
    EXPECT_EQ(40u, slot->GetWidth());
    EXPECT_EQ(20u, slot->GetHeight());
    EXPECT_TRUE(items_test::Near(Pixel(slot, 10, 5), 0xFFFF0000));
    EXPECT_TRUE(items_test::Near(Pixel(slot, 30, 15), 0xFFFFFFFF));
    EXPECT_EQ(0, AlphaOf(Pixel(slot, 1, 1)));

    // Turning the item does not touch the cache; compositing turns it about the bounds' centre.
    item.rotationAngle = 180.0;
    // The pointer is kept to show that compositing does not replace the bitmap; the pixel read
    // after it shows that the content was not redrawn in place either.
    Bitmap* cached = slot;
    items_test::Canvas canvas(300, 300);
    item.RenderItem(&canvas.graphics);
    EXPECT_EQ(cached, slot);
    EXPECT_TRUE(items_test::Near(Pixel(slot, 10, 5), 0xFFFF0000));
    // Red (top-left) lands bottom-right after a half turn.
    EXPECT_TRUE(items_test::Near(canvas.At(130, 115), 0xFFFF0000, 8));
    // The centre is (120, 110), so a half turn takes (x, y) to (240 - x, 220 - y): white from
    // (130, 115) lands at (110, 105), and red goes the other way. The tolerance is wider here
    // because rotated drawing resamples the art.
    EXPECT_TRUE(items_test::Near(canvas.At(110, 105), 0xFFFFFFFF, 8));
}

TEST_F(FeaturePixels, MissingArtIsCachedAsTheRedBoxAndNotDrawnDirectly)
{
    CFeatureItem item;
    item.renderBitmap = &slot;
    // This item has no image list and gets its record by plain assignment, so the 40 x 20 size set
    // here is what gives the red box its extent.
    item.SetSize(PointF(40, 20));
    CFeatureProperties record = Record("gone.png");
    item.properties = record;
    item.SetPosition(PointF(100, 100), false);
    item.PreRenderItem(false, wxString(), RectF(0, 0, 0, 0));
    ASSERT_NE(nullptr, slot);
    // Far from the centred broken-link icon the box is the translucent red.
    EXPECT_TRUE(items_test::Near(Pixel(slot, 1, 1), 0xB4FF0000, 2)) << std::hex << Pixel(slot, 1, 1);
    EXPECT_TRUE(items_test::Near(Pixel(slot, 38, 18), 0xB4FF0000, 2));

    CFeatureItem direct;
    direct.SetSize(PointF(40, 20));
    direct.properties = record;
    direct.SetPosition(PointF(10, 10), false);
    items_test::Canvas canvas(100, 100);
    // No render slot is set on this item, and missing art has to leave the canvas untouched.
    // Reading every third pixel still samples the 40 x 20 box at 13 columns and 6 rows.
    direct.DrawSingleFeature(&canvas.graphics, false, 1.0);
    for (int y = 0; y < 100; y += 3)
        for (int x = 0; x < 100; x += 3)
            ASSERT_EQ(0, AlphaOf(canvas.At(x, y))) << x << "," << y;
}

TEST_F(FeaturePixels, OpacityHalvesAlphaAndAlphaInkGivesTheInkColour)
{
    {
        CFeatureItem item;
        CFeatureProperties record = Record("quad.png");
        record.m_opacity = 50;
        Single(item, record);
        // The pixel lies in the green quadrant. Half of 255 is 127.5, hence 127 with a tolerance
        // of 2, while red at 0 and a strong green show that the hue is kept.
        const ARGB c = Pixel(slot, 30, 5);
        EXPECT_NEAR(127, AlphaOf(c), 2);
        Color colour(c);
        EXPECT_EQ(0, colour.GetR());
        EXPECT_GT(colour.GetG(), 100);
    }
    // The second block caches through the same slot. Freeing and clearing it first makes sure that
    // the bitmap read below comes from the second item.
    delete slot;
    slot = nullptr;
    {
        CFeatureItem item;
        CFeatureProperties record = Record("quad.png");
        record.m_colorize = true;
        record.m_color = Color(0xFFFF0000);
        record.SetInkBlendMode(BLEND_MODE_ALPHA);
        record.SetInkOpacity(100);
        Single(item, record);
        // One pixel from each quadrant: red, green, blue and white art all have to end up as the
        // ink colour. The corner read afterwards shows that the ink follows the art's alpha and
        // does not fill the box.
        for (auto [x, y] : {std::pair{10, 5}, {30, 5}, {10, 15}, {30, 15}})
            EXPECT_TRUE(items_test::Near(Pixel(slot, x, y), 0xFFFF0000, 3)) << x << "," << y;
        EXPECT_EQ(0, AlphaOf(Pixel(slot, 1, 1)));
    }
}

TEST_F(FeaturePixels, BothFlipsAreAHalfTurn)
{
    CFeatureItem item;
    CFeatureProperties record = Record("quad.png");
    record.m_flipH = true;
    record.m_flipV = true;
    // Unlike rotation, flips are part of the cached bitmap. Together they take (x, y) to (39 - x,
    // 19 - y), so pixel (30, 15) shows art pixel (9, 4), which is red.
    Single(item, record);
    EXPECT_TRUE(items_test::Near(Pixel(slot, 30, 15), 0xFFFF0000));
    EXPECT_TRUE(items_test::Near(Pixel(slot, 10, 15), 0xFF00FF00));
    EXPECT_TRUE(items_test::Near(Pixel(slot, 30, 5), 0xFF0000FF));
    EXPECT_TRUE(items_test::Near(Pixel(slot, 10, 5), 0xFFFFFFFF));
}

TEST(FeaturePathPoints, VerticesCurvePointsAndTruncatedRuns)
{
    struct Case {
        const char* what;
        std::vector<PointF> points;
        std::vector<BYTE> types;
        std::vector<PointF> expected;
    };
    const BYTE S = PathPointTypeStart, L = PathPointTypeLine, B = PathPointTypeBezier;
    // A curve yields its start, its points at t = 1/4 and 3/4, and its end, not its control
    // points. The size 64 makes these whole numbers: at t = 1/4 the weights are 27, 27, 9 and 1
    // over 64, so x = 9 + 1 = 10 and y = 27 + 9 = 36. An end shared with the next segment is given
    // once, and a run with fewer than three curve points is taken as plain vertices.
    const std::vector<Case> cases = {
        {"three line points", {{0, 0}, {10, 0}, {10, 10}}, {S, L, L}, {{0, 0}, {10, 0}, {10, 10}}},
        {"equal consecutive points once", {{0, 0}, {0, 0}, {10, 0}}, {S, L, L}, {{0, 0}, {10, 0}}},
        {"one cubic segment",
         {{0, 0}, {0, 64}, {64, 64}, {64, 0}},
         {S, B, B, B},
         {{0, 0}, {10, 36}, {54, 36}, {64, 0}}},
        {"a truncated curve run", {{0, 0}, {5, 5}, {9, 9}}, {S, B, B}, {{0, 0}, {5, 5}, {9, 9}}},
        {"two curves in a row",
         {{0, 0}, {0, 64}, {64, 64}, {64, 0}, {64, -64}, {128, -64}, {128, 0}},
         {S, B, B, B, B, B, B},
         {{0, 0}, {10, 36}, {54, 36}, {64, 0}, {74, -36}, {118, -36}, {128, 0}}},
        {"a curve end followed by a line", {{0, 0}, {0, 64}, {64, 64}, {64, 0}, {90, 0}}, {S, B, B, B, L},
         {{0, 0}, {10, 36}, {54, 36}, {64, 0}, {90, 0}}},
    };
    for (const Case& c : cases) {
        std::vector<PointF> out;
        CFeatureItem::GetPathFeaturePoints(c.points, c.types, &out);
        // A fatal check, since the loop below indexes the expected points by the size of the
        // output.
        ASSERT_EQ(c.expected.size(), out.size()) << c.what;
        for (size_t i = 0; i < out.size(); ++i) {
            EXPECT_NEAR(c.expected[i].X, out[i].X, 0.01) << c.what << " " << i;
            EXPECT_NEAR(c.expected[i].Y, out[i].Y, 0.01) << c.what << " " << i;
        }
    }
}

TEST_F(FeaturePixels, APathFeatureDrawsItsImagesAtTheCurvePoints)
{
    CFeatureItem item;
    item.SetImageList(&library);
    item.SetFeatureType(FEATURE_TYPE_PATH);
    // This is the 64-unit curve of the table above moved by (20, 20), so the images centre on (30,
    // 56) and (74, 56). The pixels read below are one off from these and still inside the 6 x 6
    // dots.
    item.featurePath->AddBezier(PointF(20, 20), PointF(20, 84), PointF(84, 84), PointF(84, 20));
    item.featurePath->AddLine(PointF(84, 20), PointF(150, 20));
    CFeatureProperties record = Record("dot.png");
    item.SetProperties(&record);
    item.renderBitmap = &slot;  // finished: no guides
    items_test::Canvas canvas(200, 120);
    item.DrawPathFeature(&canvas.graphics, false, 1.0);
    // Start (20, 20), t = 1/4 (29, 57), t = 3/4 (75, 57), the curve's end (84, 20), the line's end.
    for (auto [x, y] : {std::pair{20, 20}, {29, 57}, {75, 57}, {84, 20}, {150, 20}})
        EXPECT_EQ(255, AlphaOf(canvas.At(x, y))) << x << "," << y;
    // The middle of the curve is at x = 52 and y = 20 + 48 = 68, on the outline itself, so a drawn
    // guide line would fail this check as well as an extra image would.
    EXPECT_EQ(0, AlphaOf(canvas.At(52, 68))) << "no image at t = 1/2";
}

TEST_F(FeaturePixels, AFillDrawsItsArtAtEveryPlacement)
{
    CFeatureItem item;
    item.SetImageList(&library);
    item.SetFeatureType(FEATURE_TYPE_FILL);
    item.featurePath->AddRectangle(RectF(0, 0, 60, 30));
    CFeatureProperties record = Record("dot.png");
    record.m_fillType = FEATURE_FILL_TYPE_TILE;
    // Spacing acts as a percentage of the image size: 200 with the 6-pixel dot gives a step of 12.
    // The dots around x = 30 and x = 42 end near 33 and begin near 39, which leaves 36 clear.
    record.m_fillSpacing = 200;
    item.SetProperties(&record);
    item.renderBitmap = &slot;
    items_test::Canvas canvas(100, 60);
    item.DrawFillFeature(&canvas.graphics, false, 1.0);
    // No placements were made beforehand; drawing the fill generates them. Without this check an
    // empty list would let the loop below pass without testing anything.
    ASSERT_FALSE(item.placementPoints.empty());
    // Placement points are relative to the corner of the item's bounds, so the corner is added to
    // get canvas positions.
    const RectF b = item.GetBounds(false);
    for (const PointF& p : item.placementPoints)
        EXPECT_EQ(255, AlphaOf(canvas.At(static_cast<int>(p.X + b.X), static_cast<int>(p.Y + b.Y))));
    // The centroid (30, 15) and the next tile 12 to the right; nothing half-way between.
    EXPECT_EQ(255, AlphaOf(canvas.At(42, 15)));
    EXPECT_EQ(0, AlphaOf(canvas.At(36, 15)));
}

// ---------------------------------------------------------------- hit testing and perimeter

namespace {

// Hit tests take the mouse position and the tool from the application data. A zoom of 1 makes a
// screen pixel equal to a drawing unit, so tolerances given in screen pixels can be read straight
// off the coordinates.
CAppData At(float x, float y, ToolSubType tool = TOOL_SELECT)
{
    CAppData data;
    data.m_ptDown = PointF(x, y);
    data.m_nToolSubType = tool;
    data.m_zoomToolSettings.ZoomFactor = 1.0;
    return data;
}

}  // namespace

TEST_F(FeaturePixels, ATransparentCornerMissesUntilTheFeatureIsSelected)
{
    CFeatureItem item;
    Single(item, Record("quad.png"));
    // With the item at (100, 100) this is art pixel (1, 1), which is fully transparent. While
    // unselected the feature is hit by its opaque pixels, not by its box.
    EXPECT_FALSE(item.ContainsPoint(At(101, 101))) << "transparent corner";
    EXPECT_TRUE(item.ContainsPoint(At(110, 105)));
    EXPECT_FALSE(item.ContainsPoint(At(150, 105)));
    // Once selected, the whole box counts, so the same corner hits. The point (96, 105) lies 4
    // units left of the box: outside for the select tool, but within the 7 allowed by the
    // transform tool.
    item.selected = true;
    EXPECT_TRUE(item.ContainsPoint(At(101, 101)));
    EXPECT_FALSE(item.ContainsPoint(At(96, 105)));
    EXPECT_TRUE(item.ContainsPoint(At(96, 105, TOOL_TRANSFORM))) << "seven screen pixels with the transform tool";
}

TEST_F(FeaturePixels, MissingArtHitsItsBoxOr32Square)
{
    CFeatureItem item;
    item.properties = Record("gone.png");
    item.SetPosition(PointF(10, 10), false);
    // No size was set, so the 32 square applies and reaches from 10 to 42 on both axes: 40 is
    // inside and 43 outside.
    EXPECT_TRUE(item.ContainsPoint(At(40, 40)));
    EXPECT_FALSE(item.ContainsPoint(At(43, 43)));
}

TEST_F(FeaturePixels, APathFeatureHitsTheImageBoxesAtItsPoints)
{
    CFeatureItem item;
    item.SetImageList(&library);
    item.SetFeatureType(FEATURE_TYPE_PATH);
    item.featurePath->AddLine(PointF(0, 0), PointF(100, 0));
    CFeatureProperties record = Record("dot.png");
    item.SetProperties(&record);
    // Each end has the dot's 6 x 6 box centred on it, reaching 3 units to each side, so (2, 2) and
    // (98, -2) both hit although neither lies on the line.
    EXPECT_TRUE(item.ContainsPoint(At(2, 2)));
    EXPECT_TRUE(item.ContainsPoint(At(98, -2)));
    EXPECT_FALSE(item.ContainsPoint(At(50, 0))) << "only the two ends are tested";
}

TEST_F(FeaturePixels, OutlinesGatheredIntoAFilledPathKeepWhatItHeld)
{
    CFeatureItem item;
    Single(item, Record("quad.png"));
    GraphicsPath out;
    // A figure placed far away stands for outlines gathered earlier from other items. If the
    // feature moved the whole path into position instead of just its own part, this figure would
    // move too.
    out.AddRectangle(RectF(-500, -500, 10, 10));
    const int before = out.GetPointCount();
    item.GetPerimeterPath(&out, PERIMETER_OUTER);
    ASSERT_GT(out.GetPointCount(), before);
    std::vector<PointF> points(static_cast<size_t>(out.GetPointCount()));
    out.GetPathPoints(points.data(), out.GetPointCount());
    EXPECT_EQ(PointF(-500, -500), points[0]) << "the earlier outline is not moved";
    RectF added;
    GraphicsPath tail;
    // The points added by the feature are copied into a path of their own just to measure them.
    // Their original point types are not needed for the bounds.
    tail.AddLines(points.data() + before, static_cast<INT>(points.size()) - before);
    tail.GetBounds(&added);
    EXPECT_NEAR(100.0f, added.X, 1.0f);
    EXPECT_NEAR(140.0f, added.X + added.Width, 1.0f);

    // An outline wholly at negative x is left out.
    CFeatureItem left;
    Single(left, Record("quad.png"));
    // The 40-wide feature now spans x from -100 to -60, so no part of its outline reaches zero.
    left.SetPosition(PointF(-100, 10), false);
    GraphicsPath none;
    left.GetPerimeterPath(&none, PERIMETER_OUTER);
    EXPECT_EQ(0, none.GetPointCount());
}

TEST_F(FeaturePixels, AFlippedFeatureHitsWhereItsFlippedArtIsOpaque)
{
    // A 40 x 20 image opaque only in its left half.
    items_test::WritePng(art.Path() / "Set" / "Icons" / "half.png", 40, 20,
                         [](int x, int) -> ARGB { return x < 20 ? 0xFF000000 : 0x00000000; });
    // The folder was added in SetUp, before half.png existed, so it is added again for the library
    // to find the new file.
    library.AddTileFolder(art.Wx("Set/Icons"));
    CFeatureItem item;
    CFeatureProperties record = Record("half.png");
    record.m_flipH = true;
    Single(item, record);
    // The hit test has to look up the art through the flip: x = 105 is column 5, which shows art
    // column 39 - 5 = 34, transparent. For x = 135 it is art column 4, opaque.
    EXPECT_FALSE(item.ContainsPoint(At(105, 110)));
    EXPECT_TRUE(item.ContainsPoint(At(135, 110)));
}

// ---------------------------------------------------------------- combined members and labels

TEST_F(FeaturePixels, CombinedMembersTurnAboutTheirOwnCentreAndMissingOnesShowOnlyWhenCached)
{
    CFeatureItem item;
    item.SetImageList(&library);
    item.SetFeatureType(FEATURE_TYPE_COMBINED);
    CFeatureProperties quad = Record("quad.png");
    CFeatureProperties gone = Record("gone.png");
    item.AddToCombined(PointF(20, 20), 90.0, &quad);  // box (20, 20)-(60, 40), centre (40, 30)
    item.AddToCombined(PointF(100, 20), 0.0, &gone);
    item.SetSize(PointF(120, 60));
    // The members' points are canvas positions here, as the drawing below shows, while the item's
    // own corner at (10, 10) becomes the origin of the cached bitmap.
    item.SetPosition(PointF(10, 10), false);

    items_test::Canvas direct(200, 100);
    item.DrawCombinedFeature(&direct.graphics, false, 1.0);
    // A quarter turn about (40, 30): the red top-left quadrant goes to the top-right.
    EXPECT_TRUE(items_test::Near(direct.At(43, 15), 0xFFFF0000, 8)) << std::hex << direct.At(43, 15);
    // The quarter turn changes the 40 x 20 box into (30, 10) to (50, 50). The point (25, 30) was
    // inside the unturned box, so it would be filled if the angle were ignored.
    EXPECT_EQ(0, AlphaOf(direct.At(25, 30))) << "outside the turned box";
    EXPECT_EQ(0, AlphaOf(direct.At(110, 30))) << "missing art is not drawn directly";

    // Setting the slot and pre-rendering sends the same members through the cache, where missing
    // art does show as its red square.
    item.renderBitmap = &slot;
    item.PreRenderItem(false, wxString(), RectF(0, 0, 0, 0));
    ASSERT_NE(nullptr, slot);
    // In the cache (corner (10, 10)) the missing member is the 32 x 32 red square at (90, 10).
    EXPECT_TRUE(items_test::Near(Pixel(slot, 91, 11), 0xB4FF0000, 2)) << std::hex << Pixel(slot, 91, 11);
}

TEST_F(FeaturePixels, TheAutomaticLabelHangsBelowTheArtAndNeedsAName)
{
    CFeatureItem item;
    Single(item, Record("quad.png"));
    items_test::Canvas canvas(300, 300);
    item.DrawAutoLabel(&canvas.graphics, "DejaVu Sans", Color(0xFF000000), 12.0, 100.0, 1.0);
    EXPECT_EQ(0.0f, item.autoLabelBounds.Width) << "no name, no label";
    // This is a copy, so the new name takes effect only once the record is handed back through
    // SetProperties.
    CFeatureProperties named = item.GetFeatureProperties();
    named.m_name.SetName("Oak");
    named.ResetFlags();
    item.SetProperties(&named);
    item.DrawAutoLabel(&canvas.graphics, "DejaVu Sans", Color(0xFF000000), 12.0, 100.0, 1.0);
    const RectF label = item.autoLabelBounds;
    EXPECT_GT(label.Width, 0.0f);
    // The art covers (100, 100) to (140, 120): its middle is x = 120 and its lower edge y = 120,
    // where the label begins. The checks depend on the position and not on the text's measured
    // size.
    EXPECT_NEAR(120.0f, label.X + label.Width / 2.0f, 1.0f) << "centred below the art";
    EXPECT_NEAR(120.0f, label.Y, 0.5f);
    RectF bounds = item.GetBounds(false);
    const float height = bounds.Height;
    // The label starts right at the lower edge of the art, so including it makes the bounds taller
    // by exactly the label's height.
    item.AddAutoLabelRect(&bounds);
    EXPECT_FLOAT_EQ(height + label.Height, bounds.Height);
}

TEST_F(FeaturePixels, FinishingAFillClosesItsOutlineBackToTheStart)
{
    CFeatureItem item;
    item.SetImageList(&library);
    item.SetFeatureType(FEATURE_TYPE_FILL);
    CFeatureProperties record = Record("dot.png");
    item.SetProperties(&record);
    // The last two points differ by (0.2, 0.3), a distance of about 0.36, which counts as a repeat
    // of the third point.
    for (PointF p : {PointF(10, 10), PointF(80, 10), PointF(80, 60), PointF(80.2f, 60.3f)})
        item.AddPoint(p);
    EXPECT_EQ(3, item.featurePath->GetPointCount()) << "the repeat within half a pixel is dropped";
    item.CreateFeature(&slot);
    std::vector<PointF> points(static_cast<size_t>(item.featurePath->GetPointCount()));
    item.featurePath->GetPathPoints(points.data(), static_cast<INT>(points.size()));
    // The start is stored again as a real last point. A figure closed only by its closing flag
    // would return (80, 60) here.
    EXPECT_EQ(PointF(10, 10), points.back());
    EXPECT_GT(item.GetItemID(), 0);
    ASSERT_NE(nullptr, slot) << "the finished fill is cached";
}

TEST_F(FeaturePixels, ARotateHandleDragReRendersNothing)
{
    CFeatureItem item;
    Single(item, Record("quad.png"));
    Bitmap* cached = slot;
    const PointF c = item.FindCentroid(nullptr);
    // The drag goes from right of the centre to below it. With y growing downwards that is a
    // clockwise turn, a positive 90 degrees.
    item.Rotate(PointF(c.X + 50, c.Y), PointF(c.X, c.Y + 50), true);
    EXPECT_NEAR(90.0, item.GetRotationAngle(), 1e-4);
    EXPECT_EQ(cached, slot);
    EXPECT_TRUE(items_test::Near(Pixel(slot, 10, 5), 0xFFFF0000)) << "still unrotated";
}

TEST_F(FeaturePixels, WithArtScalingOnAMoveScalesTheArt)
{
    CFeatureItem item;
    Single(item, Record("quad.png"));
    // The application data is changed in a copy, so it has to be set back before the transform can
    // see the option.
    CAppData data = item.GetAppData();
    data.m_scaleToolSettings.ApplyToFeatures = true;
    item.SetAppData(data);
    Matrix twice(2, 0, 0, 2, 0, 0);
    item.Transform(&twice, true);
    EXPECT_DOUBLE_EQ(2.0, item.GetFeatureProperties().m_scale);
    ASSERT_NE(nullptr, slot);
    // The matrix doubles both axes, and the art's scale takes this factor. Unlike a rotation, a
    // change of scale has to remake the cache: 40 x 2 = 80 pixels wide.
    EXPECT_EQ(80u, slot->GetWidth());
}

TEST_F(FeaturePixels, AFillsOuterPerimeterIsItsArtAtEveryPlacement)
{
    CFeatureItem item;
    item.SetImageList(&library);
    item.SetFeatureType(FEATURE_TYPE_FILL);
    item.featurePath->AddRectangle(RectF(100, 100, 60, 30));
    CFeatureProperties record = Record("dot.png");
    record.m_fillType = FEATURE_FILL_TYPE_TILE;
    record.m_fillSpacing = 200;
    item.SetProperties(&record);
    // Generates the placements without drawing, so the perimeter and the loop below work from the
    // same list.
    item.EnsurePlacements();
    GraphicsPath out;
    item.GetPerimeterPath(&out, PERIMETER_OUTER);
    const RectF b = item.GetBounds(false);
    for (const PointF& p : item.placementPoints)
        EXPECT_TRUE(out.IsVisible(PointF(p.X + b.X, p.Y + b.Y), nullptr)) << p.X << "," << p.Y;
    // The centroid is (130, 115) and the step is 12, so neighbouring images centre on x = 118 and
    // x = 106. Halfway, 112, is inside the fill's rectangle but outside both images, so the
    // perimeter cannot be the rectangle itself.
    EXPECT_FALSE(out.IsVisible(PointF(112.0f, 115.0f), nullptr)) << "between the images";
}

TEST_F(FeaturePixels, WhileAPathIsDrawnAnImageFollowsTheMouseOnAWhiteRubberBand)
{
    CFeatureItem item;
    item.SetImageList(&library);
    item.SetFeatureType(FEATURE_TYPE_PATH);
    CFeatureProperties record = Record("dot.png");
    item.SetProperties(&record);
    item.AddPoint(PointF(20, 20));
    item.AddPoint(PointF(60, 20));
    // No render slot is set, so the path counts as unfinished and is drawn with its guides. The
    // band runs from the last point added, (60, 20), down to this point.
    item.previewPoint = PointF(60, 80);
    items_test::Canvas canvas(120, 120);
    // The band is white, so the canvas is made black for it to stand out.
    canvas.graphics.Clear(Color(0xFF000000));
    item.DrawPathFeature(&canvas.graphics, false, 1.0);
    EXPECT_TRUE(items_test::Near(canvas.At(60, 50), 0xFFFFFFFF, 8)) << "the rubber band";
    // A band 5 wide centred on x = 60 reaches 2.5 to each side, so x = 62 is still covered.
    EXPECT_TRUE(items_test::Near(canvas.At(62, 50), 0xFFFFFFFF, 8)) << "5 pixels wide";
    EXPECT_TRUE(items_test::Near(canvas.At(60, 80), 0xFF000000, 8)) << "the image at the mouse";
    EXPECT_TRUE(items_test::Near(canvas.At(58, 82), 0xFF000000, 8));
    EXPECT_FALSE(items_test::Near(canvas.At(63, 80), 0xFFFFFFFF, 8)) << "the dot covers the band's end";
    EXPECT_GT(item.previewBounds.Height, 50.0f);
}

TEST_F(FeaturePixels, AFillShowsOnlyItsOutlineWhilePointsAreEditedAndNothingWhileDragged)
{
    CFeatureItem item;
    item.SetImageList(&library);
    item.SetFeatureType(FEATURE_TYPE_FILL);
    item.featurePath->AddRectangle(RectF(10, 10, 60, 30));
    CFeatureProperties record = Record("dot.png");
    record.m_fillType = FEATURE_FILL_TYPE_TILE;
    item.SetProperties(&record);
    item.renderBitmap = &slot;
    CAppData data = item.GetAppData();
    // The tool alone selects the outline view: the slot is set, as for a finished fill, and no
    // drag is under way.
    data.m_nToolSubType = TOOL_POINTS_EDIT;
    item.SetAppData(data);
    items_test::Canvas edited(100, 60);
    edited.graphics.Clear(Color(0xFF000000));
    item.DrawFillFeature(&edited.graphics, false, 1.0);
    EXPECT_TRUE(items_test::Near(edited.At(40, 10), 0xFFFFFFFF, 8)) << "the outline";
    EXPECT_TRUE(items_test::Near(edited.At(40, 25), 0xFF000000, 8)) << "no image at the centroid";
    EXPECT_TRUE(item.placementPoints.empty()) << "nothing generated";

    data.m_nToolSubType = TOOL_TRANSFORM;
    data.m_bDragging = true;
    item.SetAppData(data);
    // A fresh canvas left transparent: anything drawn during the drag, outline or image, would
    // show as alpha at the two points read.
    items_test::Canvas dragged(100, 60);
    item.DrawFillFeature(&dragged.graphics, false, 1.0);
    EXPECT_EQ(0, AlphaOf(dragged.At(40, 10)));
    EXPECT_EQ(0, AlphaOf(dragged.At(40, 25)));
}

TEST_F(FeaturePixels, AFillDrawnWithTheCurvePenClosesBackToTheStart)
{
    CFeatureItem item;
    item.SetFeatureType(FEATURE_TYPE_FILL);
    CFeatureToolSettings settings;
    settings.PenType = PEN_BEZIER;
    // The pen type is handed over before the first point is added, so that the points build curves
    // instead of lines.
    item.SetToolSettings(&settings);
    item.AddPoint(PointF(10, 10));
    item.AddPoint(PointF(80, 10));
    item.FinishBezier(PointF(80, 10));
    item.AddPoint(PointF(80, 60));
    item.FinishBezier(PointF(80, 60));
    // No slot is passed, since this test looks at the geometry alone. The closing segment has to
    // come back to the first point for curves as it does for lines.
    item.CreateFeature(nullptr);
    std::vector<PointF> points(static_cast<size_t>(item.featurePath->GetPointCount()));
    // The exact number of points depends on how the curves are stored, so just a lower bound is
    // checked before the first and last are read.
    ASSERT_GE(points.size(), 3u);
    item.featurePath->GetPathPoints(points.data(), static_cast<INT>(points.size()));
    EXPECT_EQ(PointF(10, 10), points.front());
    EXPECT_EQ(PointF(10, 10), points.back());
}

TEST_F(FeaturePixels, ImagesOfNoSizeAreSkipped)
{
    CFeatureItem item;  // art never found and no size: every image is a bitmap of size 0
    item.SetFeatureType(FEATURE_TYPE_PATH);
    item.featurePath->AddLine(PointF(10, 10), PointF(50, 10));
    // With the slot set no guide lines are drawn, so any alpha at the path's start could come only
    // from an image.
    item.renderBitmap = &slot;
    items_test::Canvas canvas(60, 30);
    item.DrawPathFeature(&canvas.graphics, false, 1.0);
    EXPECT_EQ(0, AlphaOf(canvas.At(10, 10)));
    CFeatureItem single;
    single.DrawSingleFeature(&canvas.graphics, true, 1.0);
    EXPECT_EQ(0, AlphaOf(canvas.At(0, 0)));
}
