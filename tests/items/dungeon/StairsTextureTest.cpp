// Textured stairs: the step texture along the strips of segment stairs, in the tread sectors of
// spiral stairs and over the band (and landing) of platform stairs, always within the stairs.
#include <gtest/gtest.h>

#include "archive/GlobalFunctions.h"
#include "items/art/TileImageList.h"
#include "items/dungeon/StairsTestSupport.h"

using namespace Gdiplus;
using namespace stairstest;
using items_test::Alpha;
using items_test::Canvas;

namespace {

constexpr ARGB kGreen = 0xFF00C000;

bool IsGreen(ARGB c) { return ((c >> 8) & 0xFF) > 150 && ((c >> 16) & 0xFF) < 80 && (c & 0xFF) < 80; }

// A library of one solid green texture, the stairs' step texture showing it as it is.
class StairsTexture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        saved_ = GetApplicationPath();
        SetApplicationPath(folder_.Wx());
        items_test::WriteSolidPng(folder_.Path() / "Item Hints" / "link-broken-4x.png", 4, 4, 0xFFFF00FF);
        items_test::WriteSolidPng(folder_.Path() / "Tex" / "Steps" / "green.png", 32, 32, kGreen);
        library.AddTileFolder(folder_.Wx("Tex/Steps"));
    }
    void TearDown() override { SetApplicationPath(saved_); }

    void Dress(CStairsItem& stairs)
    {
        stairs.properties.m_shadowing = false;
        stairs.properties.m_stepTexture.Set(true, 100, 100, "green.png", "", Color(0xFF000000), 0.0, true,
                                            BLEND_MODE_4);
        stairs.SetTextureImageList(&library);
        stairs.appData.m_previewQuality = PREVIEW_QUALITY_3;
    }

    items_test::TempFolder folder_;
    wxString saved_;
    CTileImageList library;
};

} // namespace

TEST_F(StairsTexture, SegmentStepsAreTexturedWithinTheRun)
{
    auto stairs = Stairs({{20, 40}, {120, 40}, {120, 140}});
    Dress(*stairs);
    Canvas canvas(160, 170);
    stairs->Draw(&canvas.graphics, false, false, 1.0);
    EXPECT_TRUE(IsGreen(canvas.At(45, 40)));   // a step of the first leg
    EXPECT_TRUE(IsGreen(canvas.At(120, 105)));   // a step of the second leg
    EXPECT_EQ(Alpha(canvas.At(45, 64)), 0);    // beyond the width
    EXPECT_EQ(Alpha(canvas.At(80, 100)), 0);   // inside the bend, off the stairs
    // the landing at the bend is textured as well
    stairs->properties.m_landing = true;
    Canvas landing(160, 170);
    stairs->Draw(&landing.graphics, false, false, 1.0);
    EXPECT_TRUE(IsGreen(landing.At(125, 35)));
}

TEST_F(StairsTexture, SpiralAndPlatformTexturesStayInTheBand)
{
    for (StairType type : {STAIR_TYPE_SPIRAL, STAIR_TYPE_PLATFORM}) {
        auto stairs = std::make_unique<CStairsItem>();
        CStairsToolSettings s = Settings(type);
        stairs->SetToolSettings(&s);
        stairs->SetSpiralParameters(0.0, kPi, PointF(100, 100), PointF(180, 180));
        stairs->CreateStairs(nullptr, nullptr);
        Dress(*stairs);
        stairs->properties.m_landing = true;
        Canvas canvas(200, 200);
        stairs->Draw(&canvas.graphics, false, false, 1.0);
        int green = 0, outside = 0;
        for (int y = 0; y < 200; y += 2)
            for (int x = 0; x < 200; x += 2) {
                const double r = std::hypot(x - 100.0, y - 100.0);
                const bool isGreen = IsGreen(canvas.At(x, y));
                green += isGreen;
                outside += isGreen && (r > 83 || y < 97);
            }
        EXPECT_GT(green, 300) << type;
        EXPECT_EQ(outside, 0) << type;
        if (type == STAIR_TYPE_PLATFORM) {
            EXPECT_TRUE(IsGreen(canvas.At(100, 115)));   // the landing
        }
    }
}
