// The wall tower: placement on the nearest point of its wall (angle, ends, corners), its outline
// kinds and sizes, ridge lines, copies, bounds, hit tests and its record in the map file.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>

#include <unistd.h>

#include <gtest/gtest.h>

#include "archive/files/XMLArchive.h"
#include "items/city/CityWallTestSupport.h"

using namespace Gdiplus;
using citywalltest::Place;
using citywalltest::PlainLook;
using citywalltest::SetSegments;

namespace {

// Y grows downwards on the screen, so the angle runs clockwise: right is 0, down is 90. For a
// point straight up atan2 gives -90, which the shift by 360 turns into 270, so vertices can be
// compared with one growing series.
double AngleOf(const PointF& p, const PointF& c)
{
    double a = std::atan2(double(p.Y) - c.Y, double(p.X) - c.X) * 180.0 / M_PI;
    return a < 0 ? a + 360.0 : a;
}

} // namespace

TEST(WallTowerPlacement, AngleFollowsTheWallsDirection)
{
    struct Case {
        PointF a, b;
        double angle;
    };
    // The order of the two ends decides the angle: swapping them turns the tower by 180 degrees. A
    // wall drawn from right to left is the unturned case, 0.
    for (const Case& c : {Case{{0, 100}, {200, 100}, 180.0}, Case{{200, 100}, {0, 100}, 0.0},
                          Case{{100, 0}, {100, 200}, -90.0}, Case{{100, 200}, {100, 0}, 90.0}}) {
        CCityWallItem wall;
        SetSegments(wall, {{c.a, c.b}}, {20});
        CWallTowerItem tower;
        // The point is 5 off the horizontal walls and 10 off the vertical ones and projects well
        // inside each, so no wall end plays a part.
        Place(tower, wall, TOWER_SHAPE_RECTANGLE, 20, PointF(90, 95));
        EXPECT_NEAR(tower.GetTowerAngle(), c.angle, 1e-9) << c.a.X << "," << c.a.Y;
    }
}

TEST(WallTowerPlacement, NearestPointEndsAndCorners)
{
    CCityWallItem wall;
    // Three points in one figure make two segments, one to the right and one down, meeting at
    // (200, 100).
    SetSegments(wall, {{{0, 100}, {200, 100}, {200, 300}}}, {20});
    CWallTowerItem tower;
    // Beyond the open end: centred on the end, turned like the last segment (downwards).
    Place(tower, wall, TOWER_SHAPE_RECTANGLE, 20, PointF(210, 400));
    EXPECT_FLOAT_EQ(tower.GetPosition().X, 200.0f);
    EXPECT_FLOAT_EQ(tower.GetPosition().Y, 300.0f);
    EXPECT_NEAR(tower.GetTowerAngle(), -90.0, 1e-9);
    // Beyond the start: like the first segment.
    Place(tower, wall, TOWER_SHAPE_RECTANGLE, 20, PointF(-50, 90));
    // The point lies before x = 0, so the nearest point is held at the segment's start instead of
    // on its extension.
    EXPECT_FLOAT_EQ(tower.GetPosition().X, 0.0f);
    EXPECT_NEAR(tower.GetTowerAngle(), 180.0, 1e-9);
    // Exactly at the corner: equal distances keep the first segment.
    Place(tower, wall, TOWER_SHAPE_RECTANGLE, 20, PointF(200, 100));
    EXPECT_NEAR(tower.GetTowerAngle(), 180.0, 1e-9);
    // On the second figure of a two-segment wall, projected onto it.
    CCityWallItem two;
    SetSegments(two, {{{0, 0}, {100, 0}}, {{300, 0}, {300, 200}}}, {20, 20});
    // (320, 50) is 20 away from the second figure and about 226 from the first one's end at (100,
    // 0).
    Place(tower, two, TOWER_SHAPE_RECTANGLE, 20, PointF(320, 50));
    EXPECT_FLOAT_EQ(tower.GetPosition().X, 300.0f);
    EXPECT_FLOAT_EQ(tower.GetPosition().Y, 50.0f);
    // A zero-length piece never wins, and a wall without segments adds nothing.
    CCityWallItem dot;
    SetSegments(dot, {{{50, 50}, {50, 50}}}, {20});
    const PointF before = tower.GetPosition();
    Place(tower, dot, TOWER_SHAPE_RECTANGLE, 20, PointF(50, 50));
    // The tower still had an outline from the wall before, so a count of 0 also shows that the old
    // one does not linger. The position stays at (300, 50).
    EXPECT_EQ(tower.GetItemPath()->GetPointCount(), 0);
    EXPECT_FLOAT_EQ(tower.GetPosition().X, before.X);
}

// Corners whose points fall between map pixels (drawn at 150 %), as they stand and moved by whole
// pixels: a tower put exactly on the corner takes the turn of the piece that ends there, as the
// piece's own direction gives it.
TEST(WallTowerPlacement, ACornerBetweenPixelsKeepsTheFirstPieceWhereverItIsMoved)
{
    // The fixed seed gives the same number sequence on every run, so a failing corner can be
    // reproduced.
    std::mt19937 random(7506);
    // Whole screen pixels divided by 1.5 give values such as 100 / 1.5 = 66.67, which a float can
    // only hold rounded.
    std::uniform_int_distribution<int> screen(100, 600), move(-40, 40);
    int corners = 0;
    for (int n = 0; n < 300; ++n) {
        PointF p[3];
        for (PointF& q : p)
            q = PointF(float(screen(random) / 1.5), float(screen(random) / 1.5));
        // Drawn once per corner, outside the inner loop, so that both passes test the same shape.
        // Adding the shift rounds the coordinates anew.
        const float dx = float(move(random)), dy = float(move(random));
        for (bool moved : {false, true}) {
            PointF at[3];
            for (int k = 0; k < 3; ++k)
                at[k] = moved ? PointF(p[k].X + dx, p[k].Y + dy) : p[k];
            // Two equal neighbours make a piece without length, which has no direction to compare
            // with.
            if ((at[0].X == at[1].X && at[0].Y == at[1].Y) || (at[1].X == at[2].X && at[1].Y == at[2].Y))
                continue;
            CCityWallItem wall;
            SetSegments(wall, {{at[0], at[1], at[2]}}, {20});
            CWallTowerItem tower;
            Place(tower, wall, TOWER_SHAPE_RECTANGLE, 20, at[1]);
            // The vector runs from the corner back to the piece's start, with X as the first
            // argument of atan2. For (0, 100) to (200, 100) that is atan2(-200, 0) = -90 degrees,
            // negated to 90, plus 90 gives 180, as in the direction test above.
            const double first =
                std::atan2(double(at[0].X) - at[1].X, double(at[0].Y) - at[1].Y) * -57.29577951308232 + 90.0;
            // The tolerance is far below what a float can resolve near 180 degrees (about 1.5e-5),
            // so the angle has to be worked out in doubles.
            EXPECT_NEAR(tower.GetTowerAngle(), first, 1e-9)
                << "corner (" << at[0].X << ", " << at[0].Y << ") (" << at[1].X << ", " << at[1].Y << ") ("
                << at[2].X << ", " << at[2].Y << ")" << (moved ? " moved" : "");
            // Compared without tolerance: projecting a corner onto its own wall must not shift it
            // by a rounding step.
            EXPECT_EQ(tower.GetPosition().X, at[1].X);
            EXPECT_EQ(tower.GetPosition().Y, at[1].Y);
            ++corners;
        }
    }
    // At most 300 * 2 = 600 corners are possible. The bound keeps the test from passing because
    // too many were skipped.
    EXPECT_GT(corners, 550);
}

TEST(WallTowerPlacement, OutlineKindsAndSizes)
{
    CCityWallItem wall;
    SetSegments(wall, {{{300, 100}, {0, 100}}}, {20});  // right to left: angle 0, nothing turned
    CWallTowerItem tower;
    Place(tower, wall, TOWER_SHAPE_RECTANGLE, 25, PointF(100, 100));
    auto pts = itemtest::Points(tower.GetItemPath());
    // Five points fit four corners plus the repeated start, like the square in the ridge test, so
    // index 2 is the corner opposite index 0.
    ASSERT_EQ(pts.size(), 5u);
    EXPECT_NEAR(pts[0].X, 88.0f, 1e-3);  // half 12: side 24
    EXPECT_NEAR(pts[0].Y, 88.0f, 1e-3);
    EXPECT_NEAR(pts[2].X, 112.0f, 1e-3);
    EXPECT_NEAR(pts[2].Y, 112.0f, 1e-3);

    Place(tower, wall, TOWER_SHAPE_ELLIPSE, 40, PointF(100, 100));
    // A GDI+ ellipse is a start point and four Bezier curves of three points each: 1 + 4 * 3 = 13.
    EXPECT_EQ(tower.GetItemPath()->GetPointCount(), 13);
    EXPECT_NEAR(itemtest::Bounds(tower.GetItemPath()).Width, 40.0f, 0.01f);

    // Place builds the outline, so the number of sides has to be set before it is called.
    tower.toolSettings.PolygonSides = 6;
    Place(tower, wall, TOWER_SHAPE_POLYGON, 40, PointF(100, 100));
    pts = itemtest::Points(tower.GetItemPath());
    ASSERT_GE(pts.size(), 6u);
    for (size_t k = 0; k < 6; ++k) {
        // The expected angles run from 30 to 330, clear of the jump between 360 and 0 where a tiny
        // rounding error would change the result of AngleOf by a whole turn.
        EXPECT_NEAR(AngleOf(pts[k], PointF(100, 100)), 30.0 + 60.0 * k, 1e-3);
        EXPECT_NEAR(itemfigures::Distance(pts[k], PointF(100, 100)), 20.0, 1e-3);
    }
    tower.toolSettings.PolygonSides = 5;
    Place(tower, wall, TOWER_SHAPE_POLYGON, 40, PointF(100, 100));
    pts = itemtest::Points(tower.GetItemPath());
    EXPECT_NEAR(pts[0].X, 100.0f, 1e-3);  // a vertex straight up
    EXPECT_NEAR(pts[0].Y, 80.0f, 1e-3);

    // Size 1: no extent, and a tower turned with the wall (drawn left to right: 180).
    CCityWallItem right;
    SetSegments(right, {{{0, 100}, {300, 100}}}, {20});
    // Half of 1 is 0 in whole numbers, just as 25 gave 12 above, so the corners fall together.
    Place(tower, right, TOWER_SHAPE_RECTANGLE, 1, PointF(100, 100));
    EXPECT_EQ(itemtest::Bounds(tower.GetItemPath()).Width, 0.0f);
    Place(tower, right, TOWER_SHAPE_RECTANGLE, 20, PointF(100, 100));
    pts = itemtest::Points(tower.GetItemPath());
    EXPECT_NEAR(pts[0].X, 110.0f, 1e-3);  // the top-left corner turned half round
    EXPECT_NEAR(pts[0].Y, 110.0f, 1e-3);
}

TEST(WallTowerPlacement, RidgeLines)
{
    const std::vector<PointF> square = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};
    // The two X values checked below fit the diagonals, from point 0 to point 2 and from point 1
    // to point 3.
    auto lines = towerroof::Ridges(TOWER_SHAPE_RECTANGLE, square);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_FLOAT_EQ(lines[0].second.X, 10.0f);
    EXPECT_FLOAT_EQ(lines[1].first.X, 10.0f);
    EXPECT_TRUE(towerroof::Ridges(TOWER_SHAPE_ELLIPSE, square).empty());

    CCityWallItem wall;
    SetSegments(wall, {{{300, 100}, {0, 100}}}, {20});
    CWallTowerItem tower;
    tower.toolSettings.PolygonSides = 6;
    Place(tower, wall, TOWER_SHAPE_POLYGON, 40, PointF(100, 100));
    lines = towerroof::Ridges(TOWER_SHAPE_POLYGON, itemtest::Points(tower.GetItemPath()));
    ASSERT_EQ(lines.size(), 3u);  // through opposite vertices, all through the centre
    for (const auto& l : lines) {
        // Opposite vertices lie equally far from the centre, so the middle of each ridge must be
        // the centre itself.
        EXPECT_NEAR((l.first.X + l.second.X) / 2, 100.0f, 1e-3);
        EXPECT_NEAR((l.first.Y + l.second.Y) / 2, 100.0f, 1e-3);
    }
    // With an odd number of sides no vertex faces another, so the ridges stop at the centre and
    // their second point is checked instead of their middle.
    tower.toolSettings.PolygonSides = 5;
    Place(tower, wall, TOWER_SHAPE_POLYGON, 40, PointF(100, 100));
    lines = towerroof::Ridges(TOWER_SHAPE_POLYGON, itemtest::Points(tower.GetItemPath()));
    ASSERT_EQ(lines.size(), 5u);  // from each vertex to the apex at the centre
    for (const auto& l : lines) {
        EXPECT_NEAR(l.second.X, 100.0f, 1e-3);
        EXPECT_NEAR(l.second.Y, 100.0f, 1e-3);
    }
}

TEST(WallTower, CopiesKeepEverythingButTheParent)
{
    CCityWallItem wall;
    SetSegments(wall, {{{0, 100}, {300, 100}}}, {20});
    CWallTowerItem tower;
    Place(tower, wall, TOWER_SHAPE_ELLIPSE, 30, PointF(100, 90));
    // Without a parent on the source, the checks for a missing parent on the copies would prove
    // nothing.
    ASSERT_TRUE(tower.IsWithParent());
    CWallTowerItem copied(tower);
    CWallTowerItem assigned;
    assigned = tower;
    // The caller owns the clone. The static_cast below is not checked at run time and relies on
    // Clone giving a CWallTowerItem.
    std::unique_ptr<CItem> cloned(tower.Clone());
    for (CWallTowerItem* c : {&copied, &assigned, static_cast<CWallTowerItem*>(cloned.get())}) {
        EXPECT_FALSE(c->IsWithParent());
        EXPECT_EQ(c->GetTowerType(), TOWER_SHAPE_ELLIPSE);
        EXPECT_DOUBLE_EQ(c->GetTowerAngle(), tower.GetTowerAngle());
        EXPECT_FLOAT_EQ(c->GetPosition().X, 100.0f);
        EXPECT_EQ(itemtest::Points(c->GetItemPath()).size(), itemtest::Points(tower.GetItemPath()).size());
        // Each copy needs a path of its own, or changing one tower's outline would change the
        // other's.
        EXPECT_NE(c->GetItemPath(), tower.GetItemPath());
    }
}

TEST(WallTower, BoundsPerimeterAndHits)
{
    CCityWallItem wall;
    SetSegments(wall, {{{0, 100}, {300, 100}}}, {20});
    CWallTowerItem tower;
    PlainLook(tower);
    Place(tower, wall, TOWER_SHAPE_RECTANGLE, 40, PointF(100, 100));
    RectF b = tower.GetBounds(false);
    EXPECT_EQ(b.X, 80.0f);
    EXPECT_EQ(b.Width, 40.0f);
    tower.properties.m_wallEdge.SetShow(true);
    tower.properties.m_wallEdge.SetSize(5);
    b = tower.GetBounds(false);
    // The bounds grow by the whole edge size on both sides: 80 - 5 = 75 and 40 + 2 * 5 = 50.
    EXPECT_EQ(b.X, 75.0f);
    EXPECT_EQ(b.Width, 50.0f);
    GraphicsPath perimeter;
    tower.GetPerimeterPath(&perimeter, PERIMETER_OUTER);
    const RectF p = itemtest::Bounds(&perimeter);
    // Unlike the bounds, the widened line lies half on each side of the outline: 80 - 7 / 2 =
    // 76.5.
    EXPECT_NEAR(p.X, 76.5f, 0.6f);  // widened by 5 + 2
    CAppData data;
    // The outline spans 80 to 120 in Y, so 115 is inside and 125 is 5 below it.
    data.m_ptDown = PointF(100, 115);
    EXPECT_TRUE(tower.ContainsPoint(data));
    data.m_ptDown = PointF(100, 125);
    EXPECT_FALSE(tower.ContainsPoint(data));
    CWallTowerItem empty;
    EXPECT_FALSE(empty.ContainsPoint(data));
}

TEST(WallTower, XmlRecordInOrder)
{
    CCityWallItem wall;
    SetSegments(wall, {{{0, 100}, {300, 100}}}, {20});
    CWallTowerItem tower;
    Place(tower, wall, TOWER_SHAPE_POLYGON, 30, PointF(100, 100));
    // The process id keeps test processes running at the same time from sharing one file.
    const std::string path =
        (std::filesystem::temp_directory_path() / ("vlt-tower-" + std::to_string(::getpid()) + ".vltx")).string();
    {
        CXMLArchive ar(wxString(path), VLT_FILE_XML, true);
        tower.Serialize(ar, 0, 27, false);
        ASSERT_TRUE(ar.Close());
    }
    std::ifstream in(path);
    const std::string xml((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t at = xml.find("<WallTower>");
    ASSERT_NE(at, std::string::npos);
    for (const char* part : {"<Path", "<Path", "<Type>2</Type>", "<Position", "<Angle>", "<WallTowerProp>",
                             "</WallTower>"}) {
        // Searching from one character past the last match enforces the order and makes the two
        // "<Path" entries match two separate tags. Other elements may stand between them.
        const size_t next = xml.find(part, at + 1);
        ASSERT_NE(next, std::string::npos) << part;
        at = next;
    }
    // It loads back to the same outline, kind, place and angle, without re-placing itself.
    CWallTowerItem loaded;
    {
        CXMLArchive ar(wxString(path), VLT_FILE_XML, false);
        loaded.Serialize(ar, 0, 27, false);
        ASSERT_TRUE(ar.IsOk());
    }
    EXPECT_EQ(loaded.GetTowerType(), TOWER_SHAPE_POLYGON);
    EXPECT_DOUBLE_EQ(loaded.GetTowerAngle(), tower.GetTowerAngle());
    EXPECT_FLOAT_EQ(loaded.GetPosition().X, 100.0f);
    EXPECT_EQ(itemtest::Points(loaded.GetItemPath()).size(), itemtest::Points(tower.GetItemPath()).size());
    std::filesystem::remove(path);
}

TEST(WallTower, ADraggedTowerSlidesAlongItsWall)
{
    CCityWallItem wall;
    SetSegments(wall, {{{0, 100}, {300, 100}}}, {20});
    CWallTowerItem tower;
    citywalltest::Slot slot;
    PlainLook(tower);
    Place(tower, wall, TOWER_SHAPE_RECTANGLE, 20, PointF(100, 100));
    tower.renderBitmap = &slot.bitmap;
    Matrix move;
    // The centre would move to (140, 160). Projected back onto the wall it becomes (140, 100), so
    // only the part of the move along the wall remains.
    move.Translate(40, 60);
    const RectF dirty = tower.Transform(&move, true);
    EXPECT_FLOAT_EQ(tower.GetPosition().X, 140.0f);
    EXPECT_FLOAT_EQ(tower.GetPosition().Y, 100.0f);
    EXPECT_NEAR(itemtest::Bounds(tower.GetItemPath()).X, 130.0f, 1e-3);
    // The old outline starts at 90 and the new one ends at 150. Inequalities leave room for a
    // margin around both.
    EXPECT_LE(dirty.X, 90.0f);  // before and after
    EXPECT_GE(dirty.X + dirty.Width, 150.0f);
}

TEST(WallTower, TheToolsTowerIsPlacedOnEveryDrawAndFinishedByCreate)
{
    CCityWallItem wall;
    SetSegments(wall, {{{0, 100}, {300, 100}}}, {20});
    CWallTowerItem tower;
    PlainLook(tower, 0xFF00FF00);
    tower.properties.m_size = 40;
    tower.Reset();
    items_test::Canvas nothing(300, 200);
    // The nearest wall point is (150, 100), so a tower of size 40 covers 80 to 120 in Y and not
    // the preview point itself.
    tower.SetPreviewPoint(PointF(150, 130));
    tower.Draw(&nothing.graphics, true, false, 1.0);  // over no wall: nothing
    EXPECT_EQ(items_test::Alpha(nothing.At(150, 100)), 0);
    tower.SetPreviewParent(&wall);
    items_test::Canvas canvas(300, 200);
    tower.Draw(&canvas.graphics, true, false, 1.0);
    EXPECT_EQ(canvas.At(150, 100), 0xFF00FF00u);
    EXPECT_EQ(tower.GetItemPath()->GetPointCount(), 0);  // the item path is left alone
    citywalltest::Slot slot;
    // Create is given neither point nor wall here, so the outline has to come from the preview
    // point and parent set before.
    tower.Create(nullptr, &slot.bitmap);
    EXPECT_GT(tower.GetItemID(), 0);
    EXPECT_EQ(itemtest::Points(tower.GetItemPath()).size(), 5u);
    EXPECT_FALSE(tower.IsPreview(CToolSettings()));
    EXPECT_NE(slot.bitmap, nullptr);
}
