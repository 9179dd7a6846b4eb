// The new-map sample map: what SetImageLists builds, how a theme reaches the samples, and the
// pictures DrawStatic paints (on a memory DC and, once per set, on the screen).
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/imagpng.h>
#include <wx/frame.h>
#include "dialogs/DialogTestSupport.h"
#include "archive/settings/Theme.h"
#include "dialogs/newmap/MapPreviewStatic.h"
#include "gdiplus/Gdiplus.h"
#include "items/dungeon/fixtures/DoorWinItem.h"
#include "items/dungeon/WallItem.h"

using namespace Gdiplus;

// Reads the screen through Xlib (tests/controls/ScreenGrab.cpp).
wxImage GrabScreenArea(int x, int y, int width, int height);

namespace {

// Fixture for the preview tests: a fresh frame and preview for each test. Picture reads
// DrawStatic's output off screen, PaintsAfter counts the paint events that reach the window, and
// the two don't mix, because Picture calls DrawStatic directly and raises no counted event of its
// own.
class MapPreviewTest : public DialogTest
{
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        m_frame = new wxFrame(nullptr, wxID_ANY, "map preview", wxPoint(30, 30), wxSize(1000, 700));
        // The frame owns the preview as its parent. Without a border the client area is the full
        // 450 by 270, so client coordinates and picture coordinates agree.
        m_preview = new CMapPreviewStatic(m_frame, 9026, wxPoint(0, 0), wxSize(450, 270), wxBORDER_NONE);
        // A handler added with Bind runs ahead of the control's own. Skip passes the event on;
        // without it the counter would swallow the paint.
        m_preview->Bind(wxEVT_PAINT, [this](wxPaintEvent& e) {
            ++m_paints;
            e.Skip();
        });
        m_frame->Show();
        Pump(60);
    }
    void TearDown() override
    {
        // Destroying the frame takes the preview with it, and this comes before the base fixture
        // takes down what the windows stand on.
        m_frame->Destroy();
        DialogTest::TearDown();
    }
    // The preview's picture at a client size, drawn by DrawStatic on a memory DC.
    wxImage Picture(wxSize size)
    {
        // The new size outlives the call: later paints and pictures use it until another size is
        // set.
        m_preview->SetClientSize(size);
        wxBitmap bitmap(size, 24);
        {
            // The inner block ends the DC before the bitmap is converted, since a bitmap still
            // selected into a memory DC is not ready to be read.
            wxMemoryDC dc(bitmap);
            // The white ground gives a known colour to pixels that DrawStatic leaves alone, so two
            // pictures can be compared.
            dc.SetBackground(*wxWHITE_BRUSH);
            dc.Clear();
            m_preview->DrawStatic(dc);
        }
        return bitmap.ConvertToImage();
    }
    // Returns the number of paint events a change causes. Several invalidations may be merged into
    // one paint, so callers test for 0 or for at least 1, not for an exact number above that.
    int PaintsAfter(const std::function<void()>& change)
    {
        // Paints still pending from earlier steps are let through first; otherwise they would be
        // counted as the change's own.
        Pump(40);
        const int before = m_paints;
        change();
        Pump(80);
        return m_paints - before;
    }

    wxFrame* m_frame = nullptr;
    CMapPreviewStatic* m_preview = nullptr;
    int m_paints = 0;
};

// The limits accept slightly blended magenta but not an even mix with white: (255, 0, 255) passes,
// (255, 128, 255) fails on green.
bool Magenta(const wxImage& image, int x, int y)
{
    return image.GetRed(x, y) > 200 && image.GetGreen(x, y) < 70 && image.GetBlue(x, y) > 200;
}

// Share of the pixels of the rectangle that are equal (each channel within 12) in both images,
// the second read at factor times the first's coordinates.
double SameShare(const wxImage& a, const wxImage& b, wxRect area, int factor = 1)
{
    // Every second pixel in both directions is enough for a share. GetRight and GetBottom name the
    // last column and row inside the rectangle, and the loops stop before them, so reads at factor
    // 2 stay inside an image of twice the size.
    int same = 0, all = 0;
    for (int y = area.y; y < area.GetBottom(); y += 2)
        for (int x = area.x; x < area.GetRight(); x += 2) {
            // Reads near the middle of the enlarged pixel: at factor 2, x 4 is compared with x 9;
            // at factor 1 the offset is 0 and the coordinates are equal.
            const int bx = x * factor + factor / 2, by = y * factor + factor / 2;
            ++all;
            same += std::abs(a.GetRed(x, y) - b.GetRed(bx, by)) <= 12 &&
                            std::abs(a.GetGreen(x, y) - b.GetGreen(bx, by)) <= 12 &&
                            std::abs(a.GetBlue(x, y) - b.GetBlue(bx, by)) <= 12
                        ? 1
                        : 0;
        }
    // An empty area gives 0, not a division by zero, so a test asking for a high share fails on
    // it.
    return all > 0 ? double(same) / all : 0.0;
}

// Whether a pixel and its neighbours two pixels away all lie outside (or all inside) the path.
bool ClearlyOutside(const GraphicsPath& path, int x, int y)
{
    // Nine points around the pixel's centre are tried. A pixel within about two of the edge, where
    // smoothing mixes colours, therefore counts as neither outside nor inside.
    for (int dx : {-2, 0, 2})
        for (int dy : {-2, 0, 2})
            if (path.IsVisible(PointF(x + 0.5f + dx, y + 0.5f + dy)))
                return false;
    return true;
}

// Not the negation of ClearlyOutside: a pixel on the edge makes both return false, which keeps
// blurred edges out of either count.
bool ClearlyInside(const GraphicsPath& path, int x, int y)
{
    for (int dx : {-2, 0, 2})
        for (int dy : {-2, 0, 2})
            if (!path.IsVisible(PointF(x + 0.5f + dx, y + 0.5f + dy)))
                return false;
    return true;
}

CPropertySolidFill MagentaFill()
{
    CPropertySolidFill fill;
    // The colour is in ARGB order: alpha 255, red 255, green 0, blue 255, the value Magenta looks
    // for.
    fill.Set(true, 100, Color(0xFFFF00FFU), OUTLINE_STYLE_SOLID);
    return fill;
}

} // namespace

TEST_F(MapPreviewTest, NewPreviewThenTheSampleMapAsTheTablesGiveIt)
{
    EXPECT_EQ(m_preview->GetItemToolSet(), MAP_TOOL_SET_OVERLAND);
    EXPECT_FALSE(m_preview->IsBuilt());
    EXPECT_TRUE(m_preview->GetRiverRecord() == CRiverProperties());
    EXPECT_TRUE(m_preview->GetCityPathRecord() == CPathProperties());
    EXPECT_EQ(m_preview->GetName(), "panel");
    // The wall array exists before the build and is merely empty, so the call can be dereferenced
    // on a new preview.
    EXPECT_EQ(m_preview->GetClosedAreaSample().GetItemArrayForItem(ITEM_WALL)->size(), 0u);

    // Both image lists may be null: the samples are built all the same.
    m_preview->SetImageLists(nullptr, nullptr);
    ASSERT_TRUE(m_preview->IsBuilt());
    CRoomItem& room = m_preview->GetClosedAreaSample();
    // These are references to the room's own arrays, not copies, so the size check after the
    // second SetImageLists sees anything that call would add.
    const std::vector<CItem*>& walls = *room.GetItemArrayForItem(ITEM_WALL);
    const std::vector<CItem*>& doors = *room.GetItemArrayForItem(ITEM_DOOR_WINDOW);
    // ASSERT stops the test here, because the next lines index the array.
    ASSERT_EQ(walls.size(), 2u);
    EXPECT_EQ(walls[0], m_preview->GetWall(0));
    EXPECT_EQ(walls[1], m_preview->GetWall(1));
    EXPECT_EQ(m_preview->GetWall(1)->GetPathStartWidths(), (std::vector<int>{8, 8, 8}));
    ASSERT_EQ(doors.size(), 8u);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(doors[i], m_preview->GetDoor(i));
        // Index 6 is the one wide door. Messages number doors from 1, so it is reported as door 7.
        EXPECT_EQ(m_preview->GetDoor(i)->GetItemProperties().m_size, i == 6 ? 60 : 20) << "door " << i + 1;
        EXPECT_GT(m_preview->GetDoor(i)->GetItemPath()->GetPointCount(), 0) << "door " << i + 1;
    }
    EXPECT_EQ(m_preview->GetRiverSample().GetPathStartWidths(), (std::vector<int>{13, 4}));
    EXPECT_EQ(m_preview->GetRiverSample().GetPathEndWidths(), (std::vector<int>{4, 4}));
    CStairsItem& stairs = m_preview->GetStairsSample();
    EXPECT_EQ(stairs.GetStairType(), STAIR_TYPE_SPIRAL);
    EXPECT_DOUBLE_EQ(stairs.GetStartAngle(), 1.0623076597477428);
    EXPECT_DOUBLE_EQ(stairs.GetSweepAngle(), 5.215591815707102);
    EXPECT_FLOAT_EQ(stairs.GetStairsStartPoint().X, 57.54f);
    EXPECT_FLOAT_EQ(stairs.GetStairsEndPoint().Y, 98.11f);
    const BuildingType types[8] = {BUILDING_TYPE_RECTANGLE, BUILDING_TYPE_RECTANGLE, BUILDING_TYPE_RECTANGLE,
                                   BUILDING_TYPE_RECTANGLE, BUILDING_TYPE_POLYGON, BUILDING_TYPE_MITER_INTERSECT,
                                   BUILDING_TYPE_MITER_INTERSECT, BUILDING_TYPE_ELLIPSE};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(m_preview->GetBuilding(i).GetBuildingType(), types[i]) << "building " << i + 1;
    // each tower sits on its end of the city wall
    for (int i = 0; i < 2; ++i) {
        RectF box;
        // The centre is worked out from the path's bounds. Both towers share x 252.5 and differ in
        // y, 65 and 133, with a tolerance of one unit.
        m_preview->GetTower(i).GetItemPath()->GetBounds(&box);
        EXPECT_GT(box.Width, 0.0f);
        EXPECT_NEAR(box.X + box.Width / 2, 252.5, 1.0) << "tower " << i + 1;
        EXPECT_NEAR(box.Y + box.Height / 2, i == 0 ? 65.0 : 133.0, 1.0) << "tower " << i + 1;
    }

    // the long chains: point count, first and last point, bounds of all points
    struct Chain {
        const char* name;
        CItem* item;
        int points;
        PointF first, last;
        // Width and Height hold the right and bottom edges here, not extents. For the landmass
        // 454.33 is the right edge, while its extent from -87.33 would be 541.66.
        RectF bounds;  // x, y, right, bottom
    };
    // Chains whose first and last points are equal return to their start; the boundary and the
    // river do not. Sums such as 31 + 49 count the points of all parts of one path together.
    const Chain chains[] = {
        {"landmass", &m_preview->GetLandmassSample(), 165, {-87.33f, 49.00f}, {-87.33f, 49.00f},
         {-87.33f, 14.39f, 454.33f, 334.00f}},
        {"region", &m_preview->GetRegionSample(), 257, {163.36f, 24.98f}, {163.36f, 24.98f},
         {-14.01f, 12.82f, 285.76f, 328.08f}},
        {"boundary", &m_preview->GetBoundarySample(), 346 + 3, {450.55f, 80.98f}, {455.00f, 305.00f},
         {227.19f, 15.46f, 455.00f, 306.12f}},
        {"water", &m_preview->GetWaterSample(), 310, {134.67f, 117.50f}, {134.67f, 117.50f},
         {49.47f, 106.12f, 212.05f, 215.50f}},
        {"river", &m_preview->GetRiverSample(), 31 + 49, {134.67f, 147.00f}, {230.67f, 14.00f},
         {120.0f, 10.0f, 240.0f, 155.0f}},
        {"cave", &m_preview->GetCaveSample(), 198, {6.67f, 61.00f}, {6.67f, 61.00f},
         {-40.00f, 61.00f, 79.86f, 342.33f}},
    };
    for (const Chain& chain : chains) {
        GraphicsPath* path = chain.item->GetItemPath();
        const int n = path->GetPointCount();
        EXPECT_EQ(n, chain.points) << chain.name;
        // Sized by the path's own count, not the table's, so a wrong count is reported without the
        // read running past the buffer.
        std::vector<PointF> points(static_cast<size_t>(n));
        path->GetPathPoints(points.data(), n);
        EXPECT_NEAR(points.front().X, chain.first.X, 0.01) << chain.name;
        EXPECT_NEAR(points.front().Y, chain.first.Y, 0.01) << chain.name;
        EXPECT_NEAR(points.back().X, chain.last.X, 0.01) << chain.name;
        EXPECT_NEAR(points.back().Y, chain.last.Y, 0.01) << chain.name;
        for (const PointF& p : points) {
            // Width and Height are compared directly as right and bottom. The margin of 0.01
            // absorbs rounding in the float coordinates.
            EXPECT_TRUE(p.X >= chain.bounds.X - 0.01f && p.X <= chain.bounds.Width + 0.01f &&
                        p.Y >= chain.bounds.Y - 0.01f && p.Y <= chain.bounds.Height + 0.01f)
                << chain.name << " (" << p.X << ", " << p.Y << ")";
        }
    }
    // the coast passes its way points as segment ends
    std::vector<PointF> coast(165);
    m_preview->GetLandmassSample().GetItemPath()->GetPathPoints(coast.data(), 165);
    // Each cubic segment adds three points, so segment ends stand at indexes 0, 3, 6 and so on up
    // to 159. A way point that is merely a control point is not counted, and the total of 3 means
    // one match for each of the three.
    int waypoints = 0;
    for (PointF w : {PointF(76.41f, 58.58f), PointF(165.39f, 30.32f), PointF(352.19f, 35.96f)})
        for (int i = 0; i < 160; i += 3)
            waypoints += std::hypot(coast[i].X - w.X, coast[i].Y - w.Y) < 0.01 ? 1 : 0;
    EXPECT_EQ(waypoints, 3);

    // a second call keeps the samples: the dialogs never make one, and the lists stay as built
    m_preview->SetImageLists(nullptr, nullptr);
    // A rebuild that appended to the lists would show 16 doors here.
    EXPECT_EQ(doors.size(), 8u);
    EXPECT_EQ(m_preview->GetCaveSample().GetItemPath()->GetPointCount(), 198);
}

TEST_F(MapPreviewTest, ToolSetRepaintsOnlyOnAChange)
{
    m_preview->SetImageLists(nullptr, nullptr);
    // Overland is already the set of a new preview, so choosing it again must cause no paint.
    EXPECT_EQ(PaintsAfter([&] { m_preview->SetItemToolSet(MAP_TOOL_SET_OVERLAND); }), 0);
    EXPECT_GE(PaintsAfter([&] { m_preview->SetItemToolSet(MAP_TOOL_SET_CITY); }), 1);
    EXPECT_EQ(m_preview->GetItemToolSet(), MAP_TOOL_SET_CITY);
    EXPECT_EQ(PaintsAfter([&] { m_preview->SetItemToolSet(MAP_TOOL_SET_CITY); }), 0);
    EXPECT_GE(PaintsAfter([&] { m_preview->SetMapPreviewTheme(CTheme()); }), 1);
    // a paint has happened in this process: no later paint clears its window
    EXPECT_TRUE(CMapPreviewStatic::HasDrawn());
}

TEST_F(MapPreviewTest, WidthScalesTheWholeSampleHeightShowsMore)
{
    m_preview->SetImageLists(nullptr, nullptr);
    m_preview->SetMapPreviewTheme(CTheme());
    for (MapToolSet set : {MAP_TOOL_SET_OVERLAND, MAP_TOOL_SET_DUNGEON, MAP_TOOL_SET_CITY}) {
        m_preview->SetItemToolSet(set);
        const wxImage designed = Picture(wxSize(450, 270));
        // Both sides are doubled, so the factor of 2 maps the whole designed picture onto this
        // one.
        const wxImage wide = Picture(wxSize(900, 540));
        const wxImage tall = Picture(wxSize(450, 400));
        // twice as wide: every sample at twice the size, the same picture (and not the designed
        // picture drawn unscaled in the wider window's corner)
        const double scaled = SameShare(designed, wide, wxRect(4, 4, 440, 260), 2);
        // Well below 1 because edges and fine detail don't land on the same pixels at twice the
        // size.
        EXPECT_GT(scaled, 0.8) << set;
        EXPECT_GT(scaled, SameShare(designed, wide, wxRect(4, 4, 440, 260)) + 0.05) << set;
        // taller: the same scale above y 270, more sample below
        EXPECT_GT(SameShare(designed, tall, wxRect(4, 4, 440, 260)), 0.97) << set;
        // A value outside the three sets draws canvas and frame alone, which gives the ground to
        // compare the lower strip with.
        m_preview->SetItemToolSet(static_cast<MapToolSet>(3));
        const wxImage canvasOnly = Picture(wxSize(450, 400));
        if (set != MAP_TOOL_SET_DUNGEON) {  // the dungeon's samples end near y 270 but for the stream
            // More than 1 percent of the strip below the designed height must differ from the bare
            // canvas, so samples really continue there.
            EXPECT_LT(SameShare(canvasOnly, tall, wxRect(4, 280, 440, 110)), 0.99) << set;
        }
        m_preview->SetItemToolSet(set);
    }
}

TEST_F(MapPreviewTest, CanvasAndFrameOnlyBeforeTheSamplesAndForAnUnknownSet)
{
    // A theme may be set before the samples are built.
    m_preview->SetMapPreviewTheme(CTheme());
    const wxImage unbuilt = Picture(wxSize(450, 270));
    // the frame: opaque black along the edges
    EXPECT_LT(unbuilt.GetRed(0, 100) + unbuilt.GetGreen(0, 100) + unbuilt.GetBlue(0, 100), 60);
    // The three channels add up to less than 60 out of 765, which leaves room for slight
    // smoothing.
    EXPECT_LT(unbuilt.GetRed(200, 0) + unbuilt.GetGreen(200, 0) + unbuilt.GetBlue(200, 0), 60);
    m_preview->SetImageLists(nullptr, nullptr);
    m_preview->SetItemToolSet(static_cast<MapToolSet>(3));
    // The area takes in the edges too, so the frame has to match as well as the canvas.
    EXPECT_GT(SameShare(unbuilt, Picture(wxSize(450, 270)), wxRect(0, 0, 450, 270)), 0.999);
    m_preview->SetItemToolSet(MAP_TOOL_SET_OVERLAND);
    EXPECT_LT(SameShare(unbuilt, Picture(wxSize(450, 270)), wxRect(4, 4, 440, 260)), 0.5);
    // a window without width draws nothing
    m_preview->SetClientSize(wxSize(0, 270));
    // The scale follows the client width, so 0 leaves nothing to draw with. The check is that
    // DrawStatic returns normally.
    wxBitmap empty(10, 10, 24);
    wxMemoryDC dc(empty);
    m_preview->DrawStatic(dc);
}

TEST_F(MapPreviewTest, BeforeAnyThemeTheRecordsDefaultsDraw)
{
    m_preview->SetImageLists(nullptr, nullptr);
    for (MapToolSet set : {MAP_TOOL_SET_OVERLAND, MAP_TOOL_SET_DUNGEON, MAP_TOOL_SET_CITY}) {
        // The bare canvas is drawn anew for each set as the picture to differ from.
        m_preview->SetItemToolSet(static_cast<MapToolSet>(3));
        const wxImage canvas = Picture(wxSize(450, 270));
        m_preview->SetItemToolSet(set);
        EXPECT_LT(SameShare(canvas, Picture(wxSize(450, 270)), wxRect(4, 4, 440, 260)), 0.99) << set;
    }
}

TEST_F(MapPreviewTest, CityPathSpreadIsCappedAndKeptUntilTheNextTheme)
{
    m_preview->SetImageLists(nullptr, nullptr);
    CTheme theme;
    theme.m_path.m_softEdge.Set(true, 30);
    m_preview->SetMapPreviewTheme(theme);
    m_preview->SetItemToolSet(MAP_TOOL_SET_CITY);
    // The returned image is not needed: the call is made for what painting the city does to the
    // stored records.
    Picture(wxSize(450, 270));
    // The theme asks for 30 and the city paint lowers its own record to 20, while the dungeon's
    // record, filled from the same theme path, keeps 30.
    EXPECT_EQ(m_preview->GetCityPathRecord().m_softEdge.GetSpread(), 20);
    EXPECT_EQ(m_preview->GetDungeonPathRecord().m_softEdge.GetSpread(), 30);
    const RoofType roofs[8] = {ROOF_TYPE_SIMPLE_HIP, ROOF_TYPE_GABLE, ROOF_TYPE_GABLE, ROOF_TYPE_MANSARD,
                               ROOF_TYPE_SIMPLE_HIP, ROOF_TYPE_SIMPLE_HIP, ROOF_TYPE_SIMPLE_HIP, ROOF_TYPE_SIMPLE_HIP};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(m_preview->GetBuildingRecord(i).m_roof.GetType(), roofs[i]) << "building " << i + 1;
    // the temporary copies leave the stored records alone
    m_preview->SetItemToolSet(MAP_TOOL_SET_DUNGEON);
    Picture(wxSize(450, 270));
    EXPECT_EQ(m_preview->GetDungeonPathRecord().m_size, theme.m_path.m_size);
    EXPECT_EQ(m_preview->GetWallRecord().m_size, theme.m_wall.m_size);
    EXPECT_EQ(m_preview->GetStairsRecord().m_size, theme.m_stairs.m_size);
    m_preview->SetItemToolSet(MAP_TOOL_SET_OVERLAND);
    Picture(wxSize(450, 270));
    // Painting the overland writes the river's end size into the stored record, unlike the sizes
    // of the dungeon just checked.
    EXPECT_EQ(m_preview->GetRiverRecord().m_endSize, 4);

    // the next theme assigns them again
    theme.m_path.m_softEdge.Set(true, 12);
    m_preview->SetMapPreviewTheme(theme);
    // No events are pumped between setting the theme and these checks, so no paint can alter the
    // records first. 12 is below the cap of 20 in any case.
    EXPECT_EQ(m_preview->GetCityPathRecord().m_softEdge.GetSpread(), 12);
    EXPECT_EQ(m_preview->GetRiverRecord().m_endSize, theme.m_river.m_endSize);
}

TEST_F(MapPreviewTest, DungeonPaintsRepeatExactlyWithOneShapePerDoor)
{
    m_preview->SetImageLists(nullptr, nullptr);
    m_preview->SetMapPreviewTheme(CTheme());
    m_preview->SetItemToolSet(MAP_TOOL_SET_DUNGEON);
    const wxImage first = Picture(wxSize(450, 270));
    // Counts are taken after the first paint. A paint that appended to a door's path instead of
    // replacing it would raise them in the rounds below.
    std::vector<int> counts;
    for (int i = 0; i < 8; ++i)
        counts.push_back(m_preview->GetDoor(i)->GetItemPath()->GetPointCount());
    for (int round = 0; round < 3; ++round) {
        const wxImage again = Picture(wxSize(450, 270));
        // wxImage stores three bytes per pixel without padding, so 450 * 270 * 3 bytes cover the
        // whole picture; not one may differ.
        EXPECT_EQ(std::memcmp(first.GetData(), again.GetData(), 450 * 270 * 3), 0) << round;
    }
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(m_preview->GetDoor(i)->GetItemPath()->GetPointCount(), counts[i]) << "door " << i + 1;
    // door 7 is the wide one
    RectF wide, narrow;
    m_preview->GetDoor(6)->GetItemPath()->GetBounds(&wide);
    m_preview->GetDoor(0)->GetItemPath()->GetBounds(&narrow);
    // The longer side is compared because a door may lie along either axis. Sizes 60 and 20 give a
    // ratio near 3, so 2 leaves a margin.
    EXPECT_GT(std::max(wide.Width, wide.Height), 2 * std::max(narrow.Width, narrow.Height));
}

TEST_F(MapPreviewTest, RegionOnlyOnLandRiverOnlyOnLandOutsideTheLake)
{
    m_preview->SetImageLists(nullptr, nullptr);
    GraphicsPath land, lake;
    // The outlines are copied into paths of the test's own. At a width of 450 the sample is drawn
    // at scale 1, so path coordinates can be tested against pixels directly.
    land.AddPath(m_preview->GetLandmassSample().GetItemPath(), FALSE);
    lake.AddPath(m_preview->GetWaterSample().GetLakeShrunkPath(), FALSE);

    // a magenta region: inside the land only
    CTheme theme;
    theme.m_region.m_fill = MagentaFill();
    // Texture and soft edge would mix other colours into the fill and hide pixels from Magenta.
    theme.m_region.m_texture.SetShow(false);
    theme.m_region.m_softEdge.SetShow(false);
    m_preview->SetMapPreviewTheme(theme);
    wxImage image = Picture(wxSize(450, 270));
    int onLand = 0, atSea = 0;
    // Starts and ends two pixels in, clear of the black frame.
    for (int y = 2; y < 268; ++y)
        for (int x = 2; x < 448; ++x) {
            if (!Magenta(image, x, y))
                continue;
            onLand += ClearlyInside(land, x, y) ? 1 : 0;
            atSea += ClearlyOutside(land, x, y) ? 1 : 0;
        }
    // Shows that the region was painted at all; without it the zero at sea would also hold for an
    // empty picture.
    EXPECT_GT(onLand, 1000);
    EXPECT_EQ(atSea, 0);

    // a magenta river, wide: on land, never at sea nor within the lake's shrunk outline
    theme = CTheme();
    theme.m_river.m_fill = MagentaFill();
    theme.m_river.m_texture.SetShow(false);
    theme.m_river.m_outline.SetShow(false);
    m_preview->SetMapPreviewTheme(theme);
    image = Picture(wxSize(450, 270));
    int river = 0, inLake = 0;
    atSea = 0;
    for (int y = 2; y < 268; ++y)
        for (int x = 2; x < 448; ++x) {
            if (!Magenta(image, x, y))
                continue;
            ++river;
            atSea += ClearlyOutside(land, x, y) ? 1 : 0;
            inLake += ClearlyInside(lake, x, y) ? 1 : 0;
        }
    // The same guard for the river: the two zeros below mean something only if the river is
    // visible.
    EXPECT_GT(river, 50);
    EXPECT_EQ(atSea, 0);
    EXPECT_EQ(inLake, 0);

    // the boundary and the travel routes are clipped by the window only: they show at sea
    auto magentaAtSea = [&](const CTheme& look) {
        // Counts magenta pixels clearly off the land, reusing the land path from above; a pixel
        // near the coast is left out.
        m_preview->SetMapPreviewTheme(look);
        const wxImage picture = Picture(wxSize(450, 270));
        int count = 0;
        for (int y = 2; y < 268; ++y)
            for (int x = 2; x < 448; ++x)
                count += Magenta(picture, x, y) && ClearlyOutside(land, x, y) ? 1 : 0;
        return count;
    };
    theme = CTheme();
    theme.m_boundary.m_outline.Set(true, 6, OUTLINE_STYLE_SOLID, Color(0xFFFF00FFU), 100, wxString(), wxString());
    EXPECT_GT(magentaAtSea(theme), 0);
    theme = CTheme();
    theme.m_searoute.m_color = Color(0xFFFF00FFU);
    theme.m_searoute.m_opacity = 100;
    theme.m_searoute.m_size = 5;
    theme.m_searoute.m_lineStyle = OUTLINE_STYLE_SOLID;
    EXPECT_GT(magentaAtSea(theme), 50);
}

// One real paint per set, read back from the screen; the pictures go to $VLT_SHOT_DIR when set.
TEST_F(MapPreviewTest, RealPaintOfEverySet)
{
    m_preview->SetImageLists(nullptr, nullptr);
    m_preview->SetMapPreviewTheme(CTheme());
    const char* names[3] = {"map-preview-overland", "map-preview-dungeon", "map-preview-city"};
    for (int set = 0; set < 3; ++set) {
        // The loop index is cast to the set, so the order of the names must follow the order of
        // the enum.
        m_preview->SetItemToolSet(static_cast<MapToolSet>(set));
        const wxImage expected = Picture(wxSize(450, 270));
        m_preview->Refresh();
        // Refresh marks the window as dirty and Update paints it at once; pumping then gives the
        // result time to reach the screen before it is read.
        m_preview->Update();
        Pump(60);
        const wxPoint at = m_preview->ClientToScreen(wxPoint(0, 0));
        const wxImage shown = GrabScreenArea(at.x, at.y, 450, 270);
        EXPECT_GT(SameShare(expected, shown, wxRect(0, 0, 450, 270)), 0.98) << set;
        if (const char* dir = std::getenv("VLT_SHOT_DIR")) {
            // The handler is added only if none is registered. wxImage takes ownership, so it is
            // not deleted here.
            if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
                wxImage::AddHandler(new wxPNGHandler);
            shown.SaveFile(wxString(dir) + "/" + names[set] + ".png", wxBITMAP_TYPE_PNG);
        }
    }
}
