// The drawing of bridges: planks, posts and their thinning, corners, the drawing order of
// meeting segments, the railing lines along the deck outline and the posts left off them, the
// square posts' turn, and the pixels of the full look and of the editing look.
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "archive/GlobalFunctions.h"
#include "items/ItemsTestSupport.h"
#include "items/art/TileImageList.h"
#include "items/city/BridgeTestSupport.h"

using namespace Gdiplus;
using namespace bridgetest;
using bridgelayout::Segment;
using items_test::Alpha;
using items_test::Canvas;
using items_test::Near;

namespace {

// The X of each plank line's first end.
std::vector<double> PlankXs(const Segment& s)
{
    std::vector<double> xs;
    for (const auto& line : s.plankLines)
        xs.push_back(line.first.X);
    return xs;
}

// The X of the posts at even places (one side) and whether the odd ones stand across from them.
std::vector<double> PostXs(const Segment& s)
{
    std::vector<double> xs;
    for (size_t i = 0; i + 1 < s.posts.size(); i += 2) {
        EXPECT_FLOAT_EQ(s.posts[i].X, s.posts[i + 1].X);
        EXPECT_FLOAT_EQ(s.posts[i].Y, -25.0f);
        EXPECT_FLOAT_EQ(s.posts[i + 1].Y, 25.0f);
        xs.push_back(s.posts[i].X);
    }
    return xs;
}

std::vector<double> Steps(double from, double to, double step)
{
    std::vector<double> out;
    for (double x = from; x <= to + 1e-9; x += step)
        out.push_back(x);
    return out;
}

void ExpectNear(const std::vector<double>& actual, const std::vector<double>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-3) << "at " << i;
}

double Length(PointF a, PointF b) { return std::hypot(double(a.X) - b.X, double(a.Y) - b.Y); }

bool Has(const std::vector<int>& places, int place)
{
    return std::find(places.begin(), places.end(), place) != places.end();
}

} // namespace

TEST(BridgeLayout, StraightBridgePlanksAndPostsByPlankWidth)
{
    struct Case {
        bool autoWidth;
        int plankWidth;
        double spacing;
        double postStep;
    } cases[] = {{true, 10, 12.5, 50.0}, {false, 10, 10.0, 40.0}};
    for (const Case& c : cases) {
        CBridgeProperties record;
        record.m_planksAutoWidth = c.autoWidth;
        record.m_planksWidth = c.plankWidth;
        auto laid = Layout({{{0, 0}, {200, 0}}}, {50}, record);
        ASSERT_EQ(laid.size(), 1u);
        // the line at the far end (200) is not drawn
        ExpectNear(PlankXs(laid[0]), Steps(c.spacing, 200 - c.spacing, c.spacing));
        ExpectNear(PostXs(laid[0]), Steps(0, 200, c.postStep));
        EXPECT_TRUE(laid[0].setAside.empty());
        // one texture strip per cell, centred in it
        ASSERT_EQ(laid[0].textureGroups.size(), 1u);
        EXPECT_EQ(laid[0].textureGroups[0].size(), size_t(std::lround(200 / c.spacing)));
        EXPECT_NEAR(laid[0].textureGroups[0].front().first.X, c.spacing / 2, 1e-3);
    }
}

TEST(BridgeLayout, NoPlankSpacingGivesNoCellsAndStillEnds)
{
    // a plank width of 0 with the automatic width off, or a deck of width 0
    struct Case {
        bool autoWidth;
        int plankWidth;
        int deck;
    } cases[] = {{false, 0, 50}, {false, -3, 50}, {true, 10, 0}};
    for (const Case& c : cases) {
        CBridgeProperties record;
        record.m_planksAutoWidth = c.autoWidth;
        record.m_planksWidth = c.plankWidth;
        auto laid = Layout({{{0, 0}, {200, 0}, {200, 100}}}, {c.deck}, record);
        ASSERT_EQ(laid.size(), 1u);
        // only the line across the start that stands in for the first leg's planks
        ASSERT_EQ(laid[0].plankLines.size(), 1u);
        EXPECT_FLOAT_EQ(laid[0].plankLines[0].first.X, 0.0f);
        for (const auto& group : laid[0].textureGroups)
            EXPECT_TRUE(group.empty());
    }
}

TEST(BridgeLayout, ALegShorterThanTheSpacingGetsNoPlanks)
{
    CBridgeProperties record;
    // spacing 12.5: the middle leg is 10 long
    auto laid = Layout({{{0, 0}, {100, 0}, {110, 40}, {110, 200}}}, {50}, record);
    ASSERT_EQ(laid.size(), 1u);
    ASSERT_EQ(laid[0].textureGroups.size(), 3u);
    EXPECT_TRUE(laid[0].textureGroups[1].empty());
    for (const auto& line : laid[0].plankLines)
        EXPECT_FALSE(line.first.X > 100.5f && line.first.Y < 39.0f && line.first.Y > -26.0f &&
                     line.second.X < 140.0f && std::fabs(line.second.Y - 40.0f) < 1.0f);
}

TEST(BridgeLayout, ARightAngleTrimsBothLegsAndDrawsTheCornerLine)
{
    CBridgeProperties record;
    for (double s : {1.0, 2.0}) {
        for (float turn : {200.0f, -200.0f}) {  // down or up the screen
            auto laid = Layout({{{0, 0}, {200, 0}, {200, turn}}}, {50}, record, s);
            ASSERT_EQ(laid.size(), 1u);
            const Segment& seg = laid[0];
            const double trim = (50 / 2.0 + 1) * s;
            // the corner polygon: C1, the last plank line of the first leg, C2, the first of the second
            ASSERT_EQ(seg.corners.size(), 6u);
            const PointF c1 = seg.corners[0], c2 = seg.corners[3];
            EXPECT_NEAR(Length(c1, c2) / 2, std::sqrt(2.0) * trim - s, 1e-3) << s << " " << turn;
            EXPECT_NEAR((c1.X + c2.X) / 2, 200 * s, 1e-3);
            EXPECT_NEAR((c1.Y + c2.Y) / 2, 0, 1e-3);
            // C2 on the side of the first ends
            const PointF first = seg.corners[2];
            EXPECT_LT(std::fabs(c2.Y - first.Y), std::fabs(c1.Y - first.Y));
            // the first leg's last plank line ends before 200 - trim, the second's first starts after
            const double spacing = 12.5 * s;
            EXPECT_NEAR(seg.corners[1].X, std::floor((200 * s - trim) / spacing) * spacing, 1e-3);
            EXPECT_NEAR(std::fabs(seg.corners[4].Y), (std::floor(trim / spacing) + 1) * spacing, 1e-3);
            // the corner line's ends are posts too
            EXPECT_NE(std::find_if(seg.posts.begin(), seg.posts.end(),
                                   [&](PointF p) { return p.X == c2.X && p.Y == c2.Y; }),
                      seg.posts.end());
        }
    }
}

TEST(BridgeLayout, PostsCloserThanTwoAndAHalfWidthsAreThinned)
{
    CBridgeProperties record;
    record.m_postsWidth = 30;  // T = 75: neighbours 50 apart are too close
    auto laid = Layout({{{0, 0}, {200, 0}}}, {50}, record);
    ASSERT_EQ(laid.size(), 1u);
    const Segment& seg = laid[0];
    ASSERT_EQ(seg.posts.size(), 10u);
    // the start pair and the end pair stay
    for (int keep : {0, 1, 8, 9})
        EXPECT_FALSE(Has(seg.setAside, keep)) << keep;
    EXPECT_FALSE(seg.setAside.empty());
}

TEST(BridgeLayout, ATDrawsTheNarrowerFirstAndHidesItsInnerPosts)
{
    CBridgeProperties record;
    std::vector<Polyline> railings;
    const PointF wideStart(0, 100), narrowStart(160, 100);
    auto laid = Layout({{wideStart, {400, 100}}, {narrowStart, {160, 300}}}, {80, 40}, record, 1.0, &railings);
    ASSERT_EQ(laid.size(), 2u);
    EXPECT_EQ(laid[0].width, 40);
    EXPECT_EQ(laid[1].width, 80);
    EXPECT_FLOAT_EQ(laid[0].points.front().X, narrowStart.X);
    bridgelayout::SetAsidePostsOffRailings(railings, laid);
    // the narrow deck's start pair lies inside the wide deck
    EXPECT_TRUE(Has(laid[0].setAside, 0));
    EXPECT_TRUE(Has(laid[0].setAside, 1));
    // the wide deck's post at (160, 140) stands where the narrow deck joins it
    const auto& posts = laid[1].posts;
    for (size_t i = 0; i < posts.size(); ++i) {
        const bool joint = std::fabs(posts[i].X - 160) < 0.5 && std::fabs(posts[i].Y - 140) < 0.5;
        const bool outer = std::fabs(posts[i].Y - 60) < 0.5;
        if (joint) {
            EXPECT_TRUE(Has(laid[1].setAside, int(i))) << i;
        }
        if (outer) {
            EXPECT_FALSE(Has(laid[1].setAside, int(i))) << i;
        }
    }
    // the railings run on around the joint: no edge there is an end edge
    for (const Polyline& line : railings)
        for (const PointF& p : line)
            EXPECT_FALSE(p.Y > 100 && p.Y < 139 && p.X > 100 && p.X < 220) << p.X << "," << p.Y;
}

TEST(BridgeLayout, AStraightDeckHasTwoRailingsAlongItsLongSides)
{
    CBridgeProperties record;
    for (const Polyline& centre : {Polyline{{0, 0}, {200, 0}}, Polyline{{200, 0}, {0, 0}}}) {
        std::vector<Polyline> railings;
        Layout({centre}, {50}, record, 1.0, &railings);
        ASSERT_EQ(railings.size(), 2u);
        for (const Polyline& line : railings) {
            ASSERT_GE(line.size(), 2u);
            const float y = line.front().Y;
            EXPECT_NEAR(std::fabs(y), 25.0, 0.05);
            for (const PointF& p : line)
                EXPECT_NEAR(p.Y, y, 0.05);
            EXPECT_NEAR(std::fabs(line.front().X - line.back().X), 200.0, 0.05);
        }
    }
}

TEST(BridgeLayout, SquarePostsTurnAlongTheirSide)
{
    CBridgeProperties record;
    auto diagonal = Layout({{{0, 0}, {200, 200}}}, {50}, record);
    ASSERT_GE(diagonal[0].posts.size(), 6u);
    EXPECT_NEAR(bridgelayout::PostTurn(diagonal[0].posts, 0), 315.0, 1e-6);
    auto upLeft = Layout({{{200, 200}, {0, 0}}}, {50}, record);
    EXPECT_NEAR(bridgelayout::PostTurn(upLeft[0].posts, 2), 315.0, 1e-6);
    auto straight = Layout({{{0, 0}, {200, 0}}}, {50}, record);
    for (size_t i = 0; i < straight[0].posts.size(); ++i) {
        const double turn = bridgelayout::PostTurn(straight[0].posts, i);
        EXPECT_NEAR(std::remainder(turn, 90.0), 0.0, 1e-6) << i;
    }
}

// ---------------------------------------------------------------- pixels

namespace {

constexpr ARGB kDeck = 0xFF513619, kPost = 0xFF855829, kRail = 0xFF204080;

std::unique_ptr<CBridgeItem> PixelBridge()
{
    return NewBridge({{{40, 100}, {240, 100}}}, {50}, [](CBridgeProperties& r) {
        r.m_shadowing = false;
        r.m_texture.SetShow(false);
        r.m_railingColor = Color(kRail);
        r.m_postsShowOutline = false;
    });
}

} // namespace

TEST(BridgeDrawing, DeckPlanksRailingsAndPosts)
{
    auto bridge = PixelBridge();
    Canvas canvas(300, 200);
    bridge->Draw(&canvas.graphics, false, false, 1.0);
    EXPECT_TRUE(Near(canvas.At(46, 100), kDeck));
    EXPECT_TRUE(Near(canvas.At(52, 100), 0xFF000000, 40));   // the plank line at 12.5
    EXPECT_TRUE(Near(canvas.At(120, 76), kRail, 40));        // the railing along the top edge
    EXPECT_TRUE(Near(canvas.At(140, 122), kPost, 40));       // a post at 100 on the bottom edge
    EXPECT_FALSE(Near(canvas.At(120, 122), kPost, 40));
    EXPECT_EQ(Alpha(canvas.At(140, 60)), 0);
}

TEST(BridgeDrawing, TheEditingLookDrawsNoPosts)
{
    auto bridge = PixelBridge();
    bridge->WriteAppData().m_bDragging = true;
    Canvas canvas(300, 200);
    bridge->Draw(&canvas.graphics, false, false, 1.0);
    EXPECT_TRUE(Near(canvas.At(120, 76), kRail, 40));
    EXPECT_FALSE(Near(canvas.At(140, 122), kPost, 40));
    EXPECT_TRUE(Near(canvas.At(140, 122), 0xFF000000, 40));  // the plank line under where the post was
    EXPECT_TRUE(Near(canvas.At(144, 122), kDeck, 40));
}

TEST(BridgeDrawing, ATexturedDeckWithoutPlanksOrRailingsShowsItsOutlineWhileEdited)
{
    auto bridge = NewBridge({{{40, 100}, {240, 100}}}, {50}, [](CBridgeProperties& r) {
        r.m_shadowing = false;
        r.m_texture.SetShow(true);
        r.m_planksShow = false;
        r.m_railingShow = false;
    });
    CTileImageList library;  // empty: the editing look draws no texture
    bridge->textureImageList = &library;
    bridge->WriteAppData().m_bDragging = true;
    Canvas canvas(300, 200);
    bridge->Draw(&canvas.graphics, false, false, 1.0);
    EXPECT_TRUE(Near(canvas.At(140, 75), 0xFF000000, 40));
    EXPECT_EQ(Alpha(canvas.At(140, 100)), 0);  // no fill under a texture
}

TEST(BridgeDrawing, ShadowingDarkensBothEndsOfATwoPointSegment)
{
    auto plain = PixelBridge();
    plain->properties.m_planksShow = false;
    plain->properties.m_railingShow = false;
    plain->properties.m_postsShow = false;
    Canvas flat(300, 200);
    plain->Draw(&flat.graphics, false, false, 1.0);
    plain->properties.m_shadowing = true;
    Canvas shaded(300, 200);
    plain->Draw(&shaded.graphics, false, false, 1.0);
    auto red = [](ARGB c) { return items_test::Channel(c, 16); };
    EXPECT_LT(red(shaded.At(42, 100)), red(flat.At(42, 100)) - 10);
    EXPECT_LT(red(shaded.At(238, 100)), red(flat.At(238, 100)) - 10);
    EXPECT_NEAR(red(shaded.At(140, 100)), red(flat.At(140, 100)), 3);
}

TEST(BridgeDrawing, TheLivePieceFollowsTheTurnRuleAndMeasuresThePreview)
{
    CBridgeItem bridge;
    bridge.AddPoint(PointF(0, 0));
    bridge.AddPoint(PointF(100, 0));
    Canvas canvas(300, 300);
    struct Case {
        PointF preview;
        float height;  // of the measured preview bounds
    } cases[] = {{{10, 5}, 0.0f},       // folds back by more than 120 degrees: left out
                 {{100, 100}, 100.0f},  // a right angle
                 {{30, 200}, 200.0f}};
    for (const Case& c : cases) {
        bridge.SetPreviewPoint(c.preview);
        bridge.Draw(&canvas.graphics, true, false, 1.0);
        EXPECT_FLOAT_EQ(bridge.previewBounds.X, 0.0f);
        EXPECT_FLOAT_EQ(bridge.previewBounds.Height, c.height) << c.preview.X << "," << c.preview.Y;
    }
}

// ---------------------------------------------------------------- the deck texture

namespace {

constexpr ARGB kGreen = 0xFF00C000;

bool IsGreen(ARGB c) { return ((c >> 8) & 0xFF) > 150 && ((c >> 16) & 0xFF) < 80 && (c & 0xFF) < 80; }

// A library of one solid green texture, the deck texture showing it as it is.
class BridgeTexture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        saved_ = GetApplicationPath();
        SetApplicationPath(folder_.Wx());
        items_test::WriteSolidPng(folder_.Path() / "Item Hints" / "link-broken-4x.png", 4, 4, 0xFFFF00FF);
        items_test::WriteSolidPng(folder_.Path() / "Tex" / "Decks" / "green.png", 32, 32, kGreen);
        library.AddTileFolder(folder_.Wx("Tex/Decks"));
    }
    void TearDown() override { SetApplicationPath(saved_); }

    // A bend: along X from (20, 40) to (220, 40), then down to (220, 240); 50 wide.
    std::unique_ptr<CBridgeItem> Bend(bool planks)
    {
        auto bridge = NewBridge({{{20, 40}, {220, 40}, {220, 240}}}, {50}, [&](CBridgeProperties& r) {
            r.m_shadowing = false;
            r.m_planksShow = planks;
            r.m_railingShow = false;
            r.m_postsShow = false;
            r.m_texture.Set(true, 100, 100, "green.png", "", Color(0xFF000000), 0.0, true, BLEND_MODE_4);
        });
        bridge->textureImageList = &library;
        bridge->WriteAppData().m_previewQuality = PREVIEW_QUALITY_3;
        return bridge;
    }

    items_test::TempFolder folder_;
    wxString saved_;
    CTileImageList library;
};

} // namespace

TEST_F(BridgeTexture, PlanksCarryTheTextureAndTheCornerIsFilled)
{
    for (bool planks : {true, false}) {
        auto bridge = Bend(planks);
        Canvas canvas(280, 280);
        bridge->Draw(&canvas.graphics, false, false, 1.0);
        EXPECT_TRUE(IsGreen(canvas.At(51, 40))) << planks;    // a cell of the first leg
        EXPECT_TRUE(IsGreen(canvas.At(220, 146))) << planks;  // a cell of the second leg
        EXPECT_TRUE(IsGreen(canvas.At(225, 35))) << planks;   // the corner
        EXPECT_EQ(Alpha(canvas.At(120, 80)), 0) << planks;    // beyond the deck
        // the editing look draws no texture: the deck is left unfilled
        bridge->WriteAppData().m_bDragging = true;
        Canvas edited(280, 280);
        bridge->Draw(&edited.graphics, false, false, 1.0);
        EXPECT_FALSE(IsGreen(edited.At(51, 40))) << planks;
        bridge->WriteAppData().m_bDragging = false;
    }
}
