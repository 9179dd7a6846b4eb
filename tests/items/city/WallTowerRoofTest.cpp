// Wall tower roofs: faces and eave angles, shaded faces per light by pixels, the round shade's
// light spot, roofs without extent and stored oval outlines too short for the wrapped texture.
#include <memory>

#include <gtest/gtest.h>

#include "items/art/TileImageList.h"
#include "items/city/CityWallTestSupport.h"

using namespace Gdiplus;
using citywalltest::Place;
using citywalltest::SetSegments;
using items_test::Alpha;
using items_test::Canvas;

namespace {

constexpr ARGB kWhite = 0xFFFFFFFF;
constexpr ARGB kShadedWhite = 0xFF9B9B9B;  // white under black at alpha 100

// A white tower of size 80 on a horizontal wall at (100, 100), with a shaded roof and no texture.
struct RoofedTower {
    CCityWallItem wall;
    CWallTowerItem tower;
    CTileImageList images;
    RoofedTower(TowerShapeType type, bool leftToRight, int light, int size = 80)
    {
        SetSegments(wall, {leftToRight ? std::vector<PointF>{{0, 100}, {300, 100}}
                                       : std::vector<PointF>{{300, 100}, {0, 100}}},
                    {20});
        citywalltest::PlainLook(tower, kWhite);
        tower.properties.m_roof.SetShow(true);
        tower.properties.m_roof.SetShade(true);
        tower.properties.m_roof.SetSize(1);
        tower.properties.m_roof.SetColor(Color(0x00000000));
        tower.properties.m_roof.SetShadeAngle(static_cast<LightSourceAngle>(light));
        tower.SetTextureImageList(&images);
        Place(tower, wall, type, size, PointF(100, 100));
    }
};

} // namespace

TEST(WallTowerRoof, SquareFacesHaveTheirEaveAngles)
{
    RoofedTower t(TOWER_SHAPE_RECTANGLE, false, 0);
    ASSERT_DOUBLE_EQ(t.tower.GetTowerAngle(), 0.0);
    const auto faces = towerroof::Faces(TOWER_SHAPE_RECTANGLE, itemtest::Points(t.tower.GetItemPath()));
    ASSERT_EQ(faces.size(), 4u);
    const double expected[] = {180.0, -90.0, 0.0, 90.0};
    for (size_t k = 0; k < 4; ++k) {
        EXPECT_NEAR(faces[k].theta, expected[k], 1e-9) << k;
        EXPECT_NEAR(faces[k].corners[2].X, 100.0f, 1e-3);  // the apex in the middle
        EXPECT_NEAR(faces[k].corners[2].Y, 100.0f, 1e-3);
    }
    // A hexagon: six faces, the eave angle turning 60 degrees from face to face.
    t.tower.toolSettings.PolygonSides = 6;
    Place(t.tower, t.wall, TOWER_SHAPE_POLYGON, 80, PointF(100, 100));
    const auto hex = towerroof::Faces(TOWER_SHAPE_POLYGON, itemtest::Points(t.tower.GetItemPath()));
    ASSERT_EQ(hex.size(), 6u);
    for (size_t k = 1; k < 6; ++k) {
        double step = hex[k].theta - hex[k - 1].theta;
        if (step < 0)
            step += 360.0;
        EXPECT_NEAR(step, 60.0, 1e-4);
    }
    // An outline without extent has no faces.
    EXPECT_TRUE(towerroof::Faces(TOWER_SHAPE_RECTANGLE, std::vector<PointF>(5, PointF(3, 3))).empty());
    EXPECT_TRUE(towerroof::Faces(TOWER_SHAPE_ELLIPSE, itemtest::Points(t.tower.GetItemPath())).empty());
}

TEST(WallTowerRoof, ShadedFacesPerLight)
{
    struct Case {
        int light;
        bool top, right, bottom, left;
    };
    const Case cases[] = {{0, false, true, true, false}, {1, false, false, true, true}, {2, true, true, false, false},
                          {3, true, false, false, true}, {7, false, false, false, false},
                          {-1, false, false, false, false}};
    for (bool leftToRight : {false, true}) {
        for (const Case& c : cases) {
            {
                // Turned half round, the same screen sides are darkened.
                RoofedTower t(TOWER_SHAPE_RECTANGLE, leftToRight, c.light);
                Canvas canvas(200, 200);
                t.tower.Draw(&canvas.graphics, false, false, 1.0);
                const auto look = [&](int x, int y, bool shaded) {
                    return items_test::Near(canvas.At(x, y), shaded ? kShadedWhite : kWhite, 3);
                };
                EXPECT_TRUE(look(100, 70, c.top)) << c.light << " " << leftToRight;
                EXPECT_TRUE(look(130, 100, c.right)) << c.light << " " << leftToRight;
                EXPECT_TRUE(look(100, 130, c.bottom)) << c.light << " " << leftToRight;
                EXPECT_TRUE(look(70, 100, c.left)) << c.light << " " << leftToRight;
            }
        }
    }
}

TEST(WallTowerRoof, PolygonFacesShadeOneByOne)
{
    // A hexagon lit from the top left: its faces looking right or down are darkened, the ones
    // looking up or left are not.
    RoofedTower t(TOWER_SHAPE_POLYGON, false, 0);
    t.tower.toolSettings.PolygonSides = 6;
    Place(t.tower, t.wall, TOWER_SHAPE_POLYGON, 80, PointF(100, 100));
    Canvas canvas(200, 200);
    t.tower.Draw(&canvas.graphics, false, false, 1.0);
    EXPECT_TRUE(items_test::Near(canvas.At(130, 100), kShadedWhite, 3));  // right face
    EXPECT_TRUE(items_test::Near(canvas.At(70, 100), kWhite, 3));         // left face
}

TEST(WallTowerRoof, RoundShadeMovesItsLightSpotTowardsTheLight)
{
    for (int light : {0, 3, 9}) {
        RoofedTower t(TOWER_SHAPE_ELLIPSE, false, light);
        Canvas canvas(200, 200);
        t.tower.Draw(&canvas.graphics, false, false, 1.0);
        const int topLeft = items_test::Channel(canvas.At(80, 80), 0);
        const int bottomRight = items_test::Channel(canvas.At(120, 120), 0);
        if (light == 0)
            EXPECT_GT(topLeft, bottomRight + 10) << light;
        else
            EXPECT_GT(bottomRight, topLeft + 10) << light;  // a light outside 0-3 counts as bottom right
    }
}

TEST(WallTowerRoof, NoExtentOrAShortStoredOvalDrawsSafely)
{
    // Size 1: no extent; the roof is skipped and the graphics stays usable.
    RoofedTower tiny(TOWER_SHAPE_RECTANGLE, false, 0, 1);
    Canvas canvas(200, 200);
    tiny.tower.Draw(&canvas.graphics, false, false, 1.0);
    SolidBrush red(Color(0xFFFF0000));
    canvas.graphics.FillRectangle(&red, 10, 10, 5, 5);
    EXPECT_EQ(canvas.At(12, 12), 0xFFFF0000u);

    // An ellipse tower whose stored outline has only five points: no wrapped texture (it would
    // read points that are not there), the shade still drawn.
    RoofedTower oval(TOWER_SHAPE_ELLIPSE, false, 0);
    oval.tower.properties.m_texture.SetShow(true);
    oval.tower.properties.m_texture.SetWrap(true);
    GraphicsPath* path = oval.tower.GetItemPath();
    path->Reset();
    const PointF corners[] = {{60, 80}, {140, 80}, {140, 120}, {60, 120}, {60, 80}};
    path->AddLines(corners, 5);
    path->CloseFigure();
    Canvas second(200, 200);
    oval.tower.Draw(&second.graphics, false, false, 1.0);
    EXPECT_LT(items_test::Channel(second.At(62, 100), 0), 200);
    EXPECT_EQ(Alpha(second.At(100, 140)), 0);
}

namespace {

// Towers textured from a library holding one solid magenta tile: textured areas lose the white
// of the body.
class TowerTexture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        items_test::WriteSolidPng(folder_.Path() / "Textures" / "Roofs" / "solid.png", 16, 16, 0xFFFF00FF);
        library_.AddTileFolder(wxString((folder_.Path() / "Textures" / "Roofs").string()));
    }

    void Textured(CWallTowerItem& tower, bool wrap)
    {
        tower.SetTextureImageList(&library_);
        tower.properties.m_texture.Set(true, 100, 100, "solid.png", "Roofs", Color(0xFFFFFFFF), 0.0, wrap,
                                       BLEND_MODE_MULTIPLY);
    }

    items_test::TempFolder folder_;
    CTileImageList library_;
};

bool IsTextured(ARGB pixel) { return pixel != kWhite && Alpha(pixel) == 255; }

} // namespace

TEST_F(TowerTexture, RoundTowerWithoutRoofGetsTheWrappedTextureAndNoShade)
{
    RoofedTower t(TOWER_SHAPE_ELLIPSE, false, 0, 40);
    t.tower.properties.m_roof.SetShow(false);
    Textured(t.tower, true);
    Canvas canvas(200, 200);
    t.tower.Draw(&canvas.graphics, false, false, 1.0);
    EXPECT_TRUE(IsTextured(canvas.At(115, 100)));
    EXPECT_TRUE(IsTextured(canvas.At(85, 100)));
    EXPECT_EQ(Alpha(canvas.At(100, 130)), 0);
    // Without wrap and without a shown roof: the texture lies flat (turned by the tower angle).
    RoofedTower flat(TOWER_SHAPE_ELLIPSE, false, 0, 40);
    flat.tower.properties.m_roof.SetShow(false);
    Textured(flat.tower, false);
    Canvas second(200, 200);
    flat.tower.Draw(&second.graphics, false, false, 1.0);
    EXPECT_TRUE(IsTextured(second.At(115, 100)));
}

TEST_F(TowerTexture, OvalHalvesAndFlatFacesAreTextured)
{
    {
        // A stored oval outline (40 x 60): both halves get the band.
        RoofedTower t(TOWER_SHAPE_ELLIPSE, false, 0, 40);
        t.tower.properties.m_roof.SetShade(false);
        Textured(t.tower, true);
        GraphicsPath* path = t.tower.GetItemPath();
        path->Reset();
        path->AddEllipse(80.0f, 70.0f, 40.0f, 60.0f);
        Canvas canvas(200, 200);
        t.tower.Draw(&canvas.graphics, false, false, 1.0);
        EXPECT_TRUE(IsTextured(canvas.At(100, 76)));
        EXPECT_TRUE(IsTextured(canvas.At(100, 124)));
    }
    {
        // A pyramid roof: every face textured.
        RoofedTower t(TOWER_SHAPE_RECTANGLE, false, 0, 80);
        t.tower.properties.m_roof.SetShade(false);
        Textured(t.tower, false);
        Canvas canvas(200, 200);
        t.tower.Draw(&canvas.graphics, false, false, 1.0);
        for (const PointF p : {PointF(100, 70), PointF(130, 100), PointF(100, 130), PointF(70, 100)})
            EXPECT_TRUE(IsTextured(canvas.At(int(p.X), int(p.Y)))) << p.X << "," << p.Y;
    }
}

TEST_F(TowerTexture, AStoredOvalOutlineUnderTenPointsGetsNoWrappedTexture)
{
    RoofedTower t(TOWER_SHAPE_ELLIPSE, false, 0, 40);
    t.tower.properties.m_roof.SetShade(false);
    Textured(t.tower, true);
    GraphicsPath* path = t.tower.GetItemPath();
    path->Reset();
    const PointF corners[] = {{60, 80}, {140, 80}, {140, 130}, {60, 130}, {60, 80}};
    path->AddLines(corners, 5);
    path->CloseFigure();
    Canvas canvas(200, 200);
    t.tower.Draw(&canvas.graphics, false, false, 1.0);
    EXPECT_EQ(canvas.At(100, 84), kWhite);  // the body only
    EXPECT_EQ(canvas.At(100, 105), kWhite);
}
