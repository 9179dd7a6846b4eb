// Drawing of buildings by pixels: shaded roof faces, mansard tops, the placing and points-edit
// looks, roof lines with the zoom, ellipse shading, the wrapped circle's band line, vector export.
#include <memory>

#include <gtest/gtest.h>

#include "io/SvgGraphics.h"
#include "items/art/TileImageList.h"
#include "items/city/BuildingTestSupport.h"

using namespace Gdiplus;
using citytest::SetOutline;
using items_test::Alpha;
using items_test::Canvas;

namespace {

constexpr ARGB kShade = 0x64000000;

struct Slot {
    Bitmap* bitmap = nullptr;
    ~Slot() { delete bitmap; }
};

// A placed building with nothing shown but what each test turns on.
struct Placed {
    CBuildingItem b;
    CTileImageList images;
    Slot slot;

    Placed(BuildingType type, std::vector<PointF> corners)
    {
        SetOutline(b, type, corners);
        b.properties.m_fill.SetShow(false);
        b.properties.m_outline.SetShow(false);
        b.properties.m_outerTexture.SetShow(false);
        b.properties.m_innerTexture.SetShow(false);
        b.properties.m_roof.SetShow(true);
        b.properties.m_roof.SetShade(false);
        b.properties.m_roof.SetColor(Color(0x00000000U));
        b.properties.m_roof.SetSize(2);
        b.SetTextureImageList(&images);
        b.renderBitmap = &slot.bitmap;
    }
    void Shade(RoofType roof, int light)
    {
        b.properties.m_roof.SetType(roof);
        b.properties.m_roof.SetShade(true);
        b.properties.m_roof.SetShadeAngle(static_cast<LightSourceAngle>(light));
    }
    void Lines(RoofType roof)
    {
        b.properties.m_roof.SetType(roof);
        b.properties.m_roof.SetColor(Color(0xFF0000FFU));
    }
};

const std::vector<PointF> kHip{{10, 10}, {310, 10}, {310, 110}, {10, 110}};

} // namespace

TEST(BuildingDraw, HipRoofLitFromTheTopLeftDarkensRightAndBottom)
{
    struct Case {
        int light;
        bool top, right, bottom, left;
    };
    for (const Case& c : {Case{0, false, true, true, false}, Case{1, false, false, true, true},
                          Case{4, false, false, false, false}}) {
        Placed p(BUILDING_TYPE_RECTANGLE, kHip);
        p.Shade(ROOF_TYPE_HIP, c.light);
        Canvas canvas(400, 200);
        p.b.Draw(&canvas.graphics, false, false, 1.0);
        auto shaded = [&](int x, int y) { return canvas.At(x, y) == kShade; };
        auto clear = [&](int x, int y) { return Alpha(canvas.At(x, y)) == 0; };
        EXPECT_TRUE(c.top ? shaded(160, 20) : clear(160, 20)) << c.light;
        EXPECT_TRUE(c.right ? shaded(300, 60) : clear(300, 60)) << c.light;
        EXPECT_TRUE(c.bottom ? shaded(160, 100) : clear(160, 100)) << c.light;
        EXPECT_TRUE(c.left ? shaded(20, 60) : clear(20, 60)) << c.light;
    }
}

TEST(BuildingDraw, ShadowGroupsOfTheItem)
{
    Placed gable(BUILDING_TYPE_RECTANGLE, kHip);
    gable.Shade(ROOF_TYPE_GABLE, 0);
    EXPECT_TRUE(gable.b.IsSideShaded(12));
    Placed hip(BUILDING_TYPE_RECTANGLE, kHip);
    hip.Shade(ROOF_TYPE_HIP, 0);
    EXPECT_FALSE(hip.b.IsSideShaded(40));
    EXPECT_TRUE(hip.b.IsSideShaded(39.9));
    Placed joined(BUILDING_TYPE_INTERSECT, kHip);
    joined.Shade(ROOF_TYPE_HIP, 0);
    EXPECT_TRUE(joined.b.IsSideShaded(12));  // group S whatever the roof
}

TEST(BuildingDraw, MansardTopIsNeverShaded)
{
    Placed p(BUILDING_TYPE_RECTANGLE, kHip);
    // Light from the bottom right shades faces of angle 55 to 220, the top slope (180) among them.
    p.Shade(ROOF_TYPE_MANSARD, 3);
    Canvas canvas(400, 200);
    p.b.Draw(&canvas.graphics, false, false, 1.0);
    EXPECT_EQ(canvas.At(160, 15), kShade);
    EXPECT_EQ(canvas.At(20, 60), kShade);
    EXPECT_EQ(Alpha(canvas.At(160, 60)), 0);
    EXPECT_EQ(Alpha(canvas.At(300, 60)), 0);
}

TEST(BuildingDraw, CourtyardMansardBandCoversOnlyTheRingBetweenItsBreakLines)
{
    items_test::TempFolder folder;
    items_test::WriteSolidPng(folder.Path() / "Roofs" / "slate.png", 16, 16, 0xFF808080u);
    Placed p(BUILDING_TYPE_COURTYARD, {{10, 10}, {310, 10}, {310, 210}, {10, 210}});
    p.images.AddTileFolder(folder.Wx("Roofs"));
    p.b.properties.m_size = 40;
    // Shading on (a light that shades nothing) so that the roof faces are drawn at all; only the
    // flat band's texture is shown.
    p.Shade(ROOF_TYPE_MANSARD, 4);
    p.b.properties.m_innerTexture.Set(true, 100, 100, "slate.png", "Roofs", Color(0xFF000000U), 0.0, false,
                                      BLEND_MODE_ADDITIVE);
    Canvas canvas(400, 300);
    p.b.Draw(&canvas.graphics, false, false, 1.0);
    // Break lines at 10 and 30 inside the outline: the band lies between them.
    EXPECT_EQ(Alpha(canvas.At(160, 25)), 255);
    EXPECT_EQ(Alpha(canvas.At(25, 110)), 255);
    EXPECT_EQ(Alpha(canvas.At(160, 15)), 0);   // outer slope, untextured
    EXPECT_EQ(Alpha(canvas.At(160, 45)), 0);   // inner slope
    EXPECT_EQ(Alpha(canvas.At(160, 110)), 0);  // the courtyard
}

TEST(BuildingDraw, ShadingLiesOverTheTexturedFaces)
{
    items_test::TempFolder folder;
    items_test::WriteSolidPng(folder.Path() / "Roofs" / "slate.png", 16, 16, 0xFF808080u);
    Placed p(BUILDING_TYPE_RECTANGLE, kHip);
    p.images.AddTileFolder(folder.Wx("Roofs"));
    p.Shade(ROOF_TYPE_HIP, 0);
    p.b.properties.m_outerTexture.Set(true, 100, 100, "slate.png", "Roofs", Color(0xFF000000U), 0.0, false,
                                      BLEND_MODE_ADDITIVE);
    Canvas canvas(400, 200);
    p.b.Draw(&canvas.graphics, false, false, 1.0);
    const ARGB lit = canvas.At(160, 20), dark = canvas.At(160, 100);
    EXPECT_EQ(Alpha(lit), 255);
    EXPECT_EQ(Alpha(dark), 255);
    // The shade (black at alpha 100) darkens the textured bottom face.
    EXPECT_LT(items_test::Channel(dark, 16), items_test::Channel(lit, 16) - 20);
    EXPECT_EQ(canvas.At(20, 60), lit);  // the lit left face: the same texture unshaded
}

TEST(BuildingDraw, EllipseWithAShortStoredOutlineIsOnlyShaded)
{
    // A wrapped oval reads its axes at p0 to p9; with fewer points it gets no texture band.
    Placed p(BUILDING_TYPE_ELLIPSE, {{10, 10}, {210, 10}, {210, 110}, {10, 110}});
    p.Shade(ROOF_TYPE_GABLE, 0);
    p.b.properties.m_outerTexture.Set(true, 100, 100, "none.png", "None", Color(0xFF000000U), 0.0, true,
                                      BLEND_MODE_ADDITIVE);
    Canvas canvas(300, 200);
    p.b.Draw(&canvas.graphics, false, false, 1.0);
    EXPECT_LT(Alpha(canvas.At(60, 35)), 20);   // near the moved centre
    EXPECT_GT(Alpha(canvas.At(200, 100)), 40);  // the far corner
    EXPECT_LE(Alpha(canvas.At(200, 100)), 0x64 + 2);
}

TEST(BuildingDraw, RoofShowOffShadesNothing)
{
    Placed p(BUILDING_TYPE_RECTANGLE, kHip);
    p.Shade(ROOF_TYPE_HIP, 0);
    p.b.properties.m_roof.SetShow(false);
    Canvas canvas(400, 200);
    p.b.Draw(&canvas.graphics, false, false, 1.0);
    for (int x = 0; x < 400; x += 7)
        for (int y = 0; y < 200; y += 7)
            ASSERT_EQ(Alpha(canvas.At(x, y)), 0) << x << "," << y;
}

TEST(BuildingDraw, PlacingAndPointsEditLooksShowNoFill)
{
    // Being placed: the tool's temporary building (no render slot), drawn live.
    CBuildingItem placing;
    placing.Reset();
    placing.properties.m_fill.Set(true, 100, Color(0xFFFF0000U), OUTLINE_STYLE_SOLID);
    placing.properties.m_roof.SetShow(true);
    placing.properties.m_roof.SetType(ROOF_TYPE_GABLE);
    placing.properties.m_roof.SetColor(Color(0xFF0000FFU));
    placing.properties.m_roof.SetSize(2);
    placing.AddPoint(PointF(100, 100));
    placing.SetPreviewPoint(PointF(300, 160));
    Canvas canvas(400, 200);
    placing.Draw(&canvas.graphics, true, false, 1.0);
    EXPECT_EQ(Alpha(canvas.At(150, 115)), 0);              // no fill
    EXPECT_EQ(canvas.At(200, 130), 0xFF0000FFu);           // the ridge
    EXPECT_NE(Alpha(canvas.At(200, 100)), 0);              // the outline
    // The drawn-area rectangle is the outline being built.
    EXPECT_FLOAT_EQ(placing.previewBounds.Width, 200);

    // Placed: filled; point-edited while selected: not.
    Placed p(BUILDING_TYPE_RECTANGLE, {{100, 100}, {300, 100}, {300, 160}, {100, 160}});
    p.b.properties.m_fill.Set(true, 100, Color(0xFFFF0000U), OUTLINE_STYLE_SOLID);
    Canvas filled(400, 200);
    p.b.Draw(&filled.graphics, false, false, 1.0);
    EXPECT_EQ(filled.At(150, 115), 0xFFFF0000u);
    p.b.WriteAppData().m_nToolSubType = TOOL_POINTS_EDIT;
    p.b.selected = true;
    Canvas edited(400, 200);
    p.b.Draw(&edited.graphics, false, false, 1.0);
    EXPECT_EQ(Alpha(edited.At(150, 115)), 0);
}

TEST(BuildingDraw, RoofLinesFollowTheOutlineAndTheZoom)
{
    const std::vector<PointF> r{{100, 100}, {300, 100}, {300, 160}, {100, 160}};
    {
        Placed p(BUILDING_TYPE_RECTANGLE, r);
        p.Lines(ROOF_TYPE_GABLE);
        Matrix turn;
        turn.RotateAt(30, PointF(200, 130));
        p.b.Transform(&turn, false);
        Canvas canvas(400, 300);
        p.b.Draw(&canvas.graphics, false, false, 1.0);
        // The ridge turned with the building.
        EXPECT_EQ(canvas.At(269, 170), 0xFF0000FFu);
        EXPECT_EQ(Alpha(canvas.At(280, 130)), 0);
    }
    {
        Placed p(BUILDING_TYPE_RECTANGLE, r);
        p.Lines(ROOF_TYPE_MANSARD);
        Canvas canvas(400, 300);
        p.b.Draw(&canvas.graphics, false, false, 1.0);
        EXPECT_EQ(canvas.At(200, 115), 0xFF0000FFu);  // inset by a quarter of 60
        EXPECT_EQ(Alpha(canvas.At(200, 130)), 0);
    }
    for (double scale : {1.0, 2.0}) {
        Placed p(BUILDING_TYPE_COURTYARD, r);
        p.b.properties.m_size = 10;
        p.Lines(ROOF_TYPE_GABLE);
        Canvas canvas(700, 400);
        p.b.Draw(&canvas.graphics, false, false, scale);
        // The middle ring lies 5 inside the outline (10 drawing units at scale 2).
        const int y = static_cast<int>(105 * scale);
        EXPECT_EQ(canvas.At(static_cast<int>(200 * scale), y), 0xFF0000FFu) << scale;
        EXPECT_EQ(Alpha(canvas.At(static_cast<int>(200 * scale), y + static_cast<int>(4 * scale))), 0) << scale;
    }
}

TEST(BuildingDraw, ShortStoredOutlinesDrawNoRoof)
{
    // A courtyard loaded with two corners only: no ring, no faces, no lines.
    Placed p(BUILDING_TYPE_COURTYARD, {{100, 100}, {300, 100}});
    p.Lines(ROOF_TYPE_GABLE);
    p.Shade(ROOF_TYPE_GABLE, 0);
    p.b.properties.m_outerTexture.SetShow(true);
    Canvas canvas(400, 200);
    p.b.Draw(&canvas.graphics, false, false, 1.0);
    for (int x = 0; x < 400; x += 5)
        for (int y = 0; y < 200; y += 5)
            ASSERT_EQ(Alpha(canvas.At(x, y)), 0) << x << "," << y;
}

TEST(BuildingDraw, EllipseShadingCentreMovesTowardsTheLight)
{
    CBuildingItem shape;
    shape.SetBuildingType(BUILDING_TYPE_ELLIPSE);
    shape.startingPoint = PointF(20, 20);
    shape.previewPoint = PointF(220, 220);
    shape.FinalizeShapePath();
    Placed p(BUILDING_TYPE_ELLIPSE, {{0, 0}});
    p.b.GetItemPath()->Reset();
    p.b.GetItemPath()->AddPath(shape.GetItemPath(), FALSE);
    ASSERT_EQ(p.b.GetItemPath()->GetPointCount(), 13);
    p.Shade(ROOF_TYPE_GABLE, 0);
    Canvas canvas(300, 300);
    p.b.Draw(&canvas.graphics, false, false, 1.0);
    const int nearLight = Alpha(canvas.At(70, 70)), farSide = Alpha(canvas.At(190, 190));
    EXPECT_LT(nearLight, 15);
    EXPECT_GT(farSide, 60);
    EXPECT_LE(farSide, 0x64 + 2);
    EXPECT_EQ(Alpha(canvas.At(10, 10)), 0);  // outside the ellipse
}

TEST(BuildingDraw, WrappedCircleBandLineStaysInsideAtEveryZoom)
{
    CBuildingItem b;
    for (double zoom : {0.5, 1.0, 2.0}) {
        GraphicsPath circle;
        circle.AddEllipse(RectF(0, 0, 100, 100));
        Matrix m;
        m.Scale(static_cast<REAL>(zoom), static_cast<REAL>(zoom));
        circle.Transform(&m);
        GraphicsPath line;
        b.WrappedCircleCentreLine(&circle, &line);
        ASSERT_GT(line.GetPointCount(), 8) << zoom;
        RectF inner, outer;
        line.GetBounds(&inner);
        circle.GetBounds(&outer);
        EXPECT_GT(inner.X, outer.X) << zoom;
        EXPECT_GT(inner.Y, outer.Y) << zoom;
        EXPECT_LT(inner.X + inner.Width, outer.X + outer.Width) << zoom;
        EXPECT_LT(inner.Y + inner.Height, outer.Y + outer.Height) << zoom;
        EXPECT_GT(inner.Width, 0.0f) << zoom;
    }
}

TEST(BuildingDraw, VectorExportIsOnePlainPath)
{
    struct Case {
        bool outline, fill;
        bool stroked, filled;
    };
    for (const Case& c : {Case{true, true, true, true}, Case{true, false, true, false},
                          Case{false, true, false, true}, Case{false, false, true, false}}) {
        Placed p(BUILDING_TYPE_COURTYARD, {{10, 10}, {60, 10}, {60, 60}, {10, 60}});
        p.b.properties.m_outline.SetShow(c.outline);
        p.b.properties.m_outline.SetSize(3);
        p.b.properties.m_fill.SetShow(c.fill);
        SvgGraphics svg(200, 200);
        p.b.Draw(&svg, 2.0);
        const std::string& body = svg.Body();
        EXPECT_EQ(svg.GetPathCount(), 1);
        EXPECT_EQ(body.find("stroke=\"none\"") == std::string::npos, c.stroked) << c.outline << c.fill;
        EXPECT_EQ(body.find("fill=\"none\"") == std::string::npos, c.filled) << c.outline << c.fill;
        if (c.stroked) {
            EXPECT_NE(body.find(SvgGraphics::attribute("stroke-width", 6.0f)), std::string::npos);
        }
        EXPECT_NE(body.find("120"), std::string::npos);  // scaled by 2
    }
}

// A flipped building, lit as before, shades each face by where it faces now: its picture is the
// picture of the building as it was, lit from the mirrored side, mirrored by pixels. Every
// template whose roof uses the shadow test, flipped across and up and down, under every light.
// (The double miter is left out: its point face takes the angle of the zero-length edge at its
// doubled corner, the same whichever way the point looks, so no mirror carries its shading.)
TEST(BuildingDraw, AFlippedRoofIsShadedAsTheMirroredBuildingUnderTheMirroredLight)
{
    struct Case {
        BuildingType type;
        RoofType roof;
        bool rotate;
    };
    const Case cases[] = {
        {BUILDING_TYPE_INTERSECT, ROOF_TYPE_HIP, false},       {BUILDING_TYPE_INTERSECT, ROOF_TYPE_GABLE, true},
        {BUILDING_TYPE_DOUBLE_INTERSECT, ROOF_TYPE_HIP, false}, {BUILDING_TYPE_MITER_INTERSECT, ROOF_TYPE_HIP, false},
        {BUILDING_TYPE_RECTANGLE, ROOF_TYPE_GABLE, false},
        {BUILDING_TYPE_RECTANGLE, ROOF_TYPE_HIP, false},       {BUILDING_TYPE_RECTANGLE, ROOF_TYPE_MANSARD, false},
        {BUILDING_TYPE_COURTYARD, ROOF_TYPE_HIP, false},       {BUILDING_TYPE_POLYGON, ROOF_TYPE_HIP, false},
    };
    constexpr int kW = 400, kH = 300;
    // The roof drawn with the building's centroid at the canvas's centre.
    const auto draw = [&](CBuildingItem& b, Canvas& canvas) {
        const PointF c = b.FindCentroid(nullptr);
        canvas.graphics.TranslateTransform(kW / 2 - c.X, kH / 2 - c.Y);
        b.Draw(&canvas.graphics, false, false, 1.0);
    };
    for (const Case& c : cases) {
        CBuildingItem drag;
        drag.buildingRotate = c.rotate;
        citytest::Drag(drag, c.type, PointF(80, 90), PointF(320, 210));
        std::vector<PointF> corners = citytest::Outline(drag);
        ASSERT_GT(corners.size(), 3u);
        corners.pop_back();
        for (bool across : {true, false})
            for (int light = 0; light < 4; ++light) {
                const int mirroredLight = light ^ (across ? 1 : 2);
                Placed before(c.type, corners);
                before.b.buildingRotate = c.rotate;
                before.Shade(c.roof, mirroredLight);
                Canvas expected(kW, kH);
                draw(before.b, expected);

                Placed flipped(c.type, corners);
                flipped.b.buildingRotate = c.rotate;
                flipped.Shade(c.roof, light);
                flipped.b.Flip(across, !across);
                Canvas shown(kW, kH);
                draw(flipped.b, shown);

                const auto mirrored = [&](int x, int y) {
                    return expected.At(across ? kW - 1 - x : x, across ? y : kH - 1 - y);
                };
                int compared = 0, differing = 0;  // pixels where one is shaded and the other not
                for (int y = 2; y < kH - 2; ++y)
                    for (int x = 2; x < kW - 2; ++x) {
                        // clear of the faces' edges (which a mirror may move by a pixel)
                        const ARGB m = mirrored(x, y);
                        bool inside = true;
                        for (int dy = -2; dy <= 2 && inside; ++dy)
                            for (int dx = -2; dx <= 2 && inside; ++dx)
                                inside = mirrored(x + dx, y + dy) == m;
                        if (!inside)
                            continue;
                        ++compared;
                        differing += (shown.At(x, y) == kShade) != (m == kShade) ? 1 : 0;
                    }
                const std::string what = "type " + std::to_string(int(c.type)) + ", roof " +
                                         std::to_string(int(c.roof)) + (across ? ", across" : ", up and down") +
                                         ", light " + std::to_string(light);
                EXPECT_GT(compared, 10000) << what;
                EXPECT_EQ(differing, 0) << what << ": of " << compared << " pixels inside faces or outside";
            }
    }
}
