// The free wall: its records and widths, doors, bounds and pen width, hit tests, transforms with
// their perimeter caches, its drawing into the cached bitmaps and its SVG strokes.
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "io/SvgGraphics.h"
#include "items/SelectTestSupport.h"
#include "items/core/ItemPathFigures.h"
#include "items/dungeon/fixtures/DoorWinItem.h"
#include "items/dungeon/WallItem.h"
#include "items/landmass/LandmassItem.h"
#include "properties/dungeon/RoomProperties.h"

using namespace Gdiplus;

namespace {

const RectF kNone(0, 0, 0, 0);

// A finished wall of the given segments (polylines) and widths, its fill opaque blue.
struct PlacedWall {
    PlacedWall(const std::vector<std::vector<PointF>>& segments, const std::vector<int>& widths, int size = 10)
    {
        wall.properties.m_size = size;
        wall.properties.m_fill.SetColor(Color(255, 0, 0, 255));
        wall.properties.m_fill.SetOpacity(100);
        wall.properties.m_outline.SetShow(false);
        wall.properties.m_stroke.SetShow(false);
        wall.properties.m_showNotches = false;
        wall.properties.m_texture.SetShow(false);
        for (const std::vector<PointF>& segment : segments) {
            wall.GetItemPath()->StartFigure();
            wall.GetItemPath()->AddLines(segment.data(), static_cast<INT>(segment.size()));
            wall.clickPath->StartFigure();
            wall.clickPath->AddLines(segment.data(), static_cast<INT>(segment.size()));
        }
        wall.SetPathStartWidths(widths);
        wall.SetStartingPoint(segments.front().front());
        wall.CreateWall(nullptr, &slot, &combined);
    }
    ~PlacedWall()
    {
        delete slot;
        delete combined;
    }
    // The pixel of a cached bitmap at a map point (its origin is the corner of the bounds).
    Color At(Bitmap* bitmap, PointF p)
    {
        const RectF b = wall.GetBounds(false);
        Color c;
        bitmap->GetPixel(static_cast<INT>(p.X - b.X), static_cast<INT>(p.Y - b.Y), &c);
        return c;
    }
    CWallItem wall;
    Bitmap* slot = nullptr;
    Bitmap* combined = nullptr;
};

CDoorWinProperties DoorRecord(DoorWinDepth depth = DOOR_WIN_DEPTH_SAME_AS_WALL, bool open = false,
                              DoorWinStyle style = DOOR_WIN_STYLE_PLAIN)
{
    CDoorWinProperties r;
    r.m_size = 20;
    r.m_doorDepth = depth;
    r.m_doorOpen = open;
    r.m_doorStyle = style;
    return r;
}

// Doors set into a wall as the door tool sets them: placed on the wall at the point, then handed
// to it; the services answer the wall as every door's parent.
struct WallDoors {
    explicit WallDoors(CWallItem& w) : wall(w) { services.holder = &wall; }
    ~WallDoors()
    {
        for (Bitmap** slot : slots) {
            delete *slot;
            delete slot;
        }
    }
    CDoorWinItem* Add(PointF at, CDoorWinProperties record = DoorRecord(), RectF* dirty = nullptr)
    {
        CDoorWinItem door;
        door.SetProperties(&record);
        door.SetPreviewParent(&wall);
        door.SetPreviewPoint(at);
        slots.push_back(new Bitmap*(nullptr));
        door.Create(nullptr, slots.back());
        return static_cast<CDoorWinItem*>(wall.AddDoorWin(&door, CAppData(), dirty));
    }
    CWallItem& wall;
    seltest::CRecordingServices services;
    std::vector<Bitmap**> slots;
};

bool Near(PointF a, PointF b, float tol = 0.05f)
{
    return std::fabs(a.X - b.X) <= tol && std::fabs(a.Y - b.Y) <= tol;
}

CAppData ClickAt(PointF p, double zoom = 1.0)
{
    CAppData data;
    data.m_ptDown = p;
    data.m_zoomToolSettings.ZoomFactor = zoom;
    return data;
}

size_t Count(const std::string& text, const std::string& part)
{
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

} // namespace

TEST(WallItem, DrawsEachSegmentAtItsOwnWidthIntoItsCachedBitmap)
{
    PlacedWall placed({{PointF(0, 0), PointF(200, 0)}, {PointF(200, 0), PointF(200, 200)}}, {10, 40});
    ASSERT_NE(placed.slot, nullptr);
    ASSERT_NE(placed.combined, nullptr);
    // The thin segment is 10 wide, the thick one 40.
    EXPECT_EQ(placed.At(placed.slot, PointF(100, 0)).GetBlue(), 255);
    EXPECT_EQ(placed.At(placed.slot, PointF(100, 8)).GetAlpha(), 0);
    EXPECT_EQ(placed.At(placed.slot, PointF(215, 100)).GetBlue(), 255);
    EXPECT_EQ(placed.At(placed.slot, PointF(222, 100)).GetAlpha(), 0);
    // The combined bitmap holds the wall too.
    EXPECT_EQ(placed.At(placed.combined, PointF(215, 100)).GetBlue(), 255);
    // Bounds: the outer perimeter (x 0 to 220, y -5 to 200) grown by the outline, made whole,
    // and 2 more on every side.
    const RectF b = placed.wall.GetBounds(false);
    const float o = static_cast<float>(placed.wall.properties.m_outline.GetSize());
    EXPECT_FLOAT_EQ(b.X, 0.0f - o - 2.0f);
    EXPECT_FLOAT_EQ(b.Y, -5.0f - o - 2.0f);
    EXPECT_FLOAT_EQ(b.X + b.Width, 220.0f + o + 2.0f);
    EXPECT_FLOAT_EQ(b.Y + b.Height, 200.0f + o + 2.0f);
}

TEST(WallItem, ANameOnlyChangeRecomposesOnlyTheCombinedBitmap)
{
    PlacedWall placed({{PointF(0, 0), PointF(200, 0)}}, {10});
    const PointF clear(100, -7.5f);  // inside the bounds, beside the wall
    // Marks: one in the wall's own bitmap, one in the combined bitmap.
    auto markBoth = [&]() {
        const RectF b = placed.wall.GetBounds(false);
        placed.slot->SetPixel(static_cast<INT>(clear.X - b.X), static_cast<INT>(clear.Y - b.Y), Color(255, 255, 0, 0));
        placed.combined->SetPixel(1, 1, Color(255, 0, 255, 0));
    };
    markBoth();
    placed.wall.GetPerimeterPath(nullptr, PERIMETER_OUTER);
    const int builds = placed.wall.perimeterBuilds;

    CWallProperties renamed(placed.wall.properties);
    renamed.m_name.SetName("North wall");
    EXPECT_TRUE(placed.wall.SetProperties(&renamed));
    EXPECT_EQ(placed.wall.properties.m_name.GetName(), "North wall");
    EXPECT_EQ(placed.At(placed.slot, clear).GetRed(), 255) << "the wall's own bitmap is not drawn again";
    EXPECT_EQ(placed.At(placed.combined, clear).GetRed(), 255) << "the combined bitmap is composed again";
    Color corner;
    placed.combined->GetPixel(1, 1, &corner);
    EXPECT_EQ(corner.GetGreen(), 0);
    EXPECT_FALSE(placed.wall.geometryDirty);
    GraphicsPath perimeter;
    placed.wall.GetPerimeterPath(&perimeter, PERIMETER_OUTER);
    EXPECT_EQ(placed.wall.perimeterBuilds, builds);

    // A change of look draws the wall again; the same record changes nothing.
    markBoth();
    CWallProperties red(placed.wall.properties);
    red.m_fill.SetColor(Color(255, 200, 0, 0));
    EXPECT_TRUE(placed.wall.SetProperties(&red));
    EXPECT_EQ(placed.At(placed.slot, clear).GetAlpha(), 0);
    EXPECT_EQ(placed.At(placed.slot, PointF(100, 0)).GetRed(), 200);
    EXPECT_FALSE(placed.wall.SetProperties(&red));
    // A properties-locked wall refuses records.
    placed.wall.propertiesLocked = true;
    red.m_fill.SetColor(Color(255, 0, 200, 0));
    EXPECT_FALSE(placed.wall.SetProperties(&red));
}

TEST(WallItem, SizeReachesEverySegmentOnlyWithItsBit)
{
    struct Case {
        int selected;
        bool sizeBit;
        std::vector<int> widths;
    };
    const Case cases[] = {
        {-1, false, {10, 30}},  // several segments, none selected, Size not edited: kept
        {-1, true, {18, 18}},   // ... Size edited: every segment
        {1, true, {10, 18}},    // a selected segment alone takes it
    };
    for (const Case& c : cases) {
        PlacedWall placed({{PointF(0, 0), PointF(200, 0)}, {PointF(200, 0), PointF(200, 200)}}, {10, 30});
        placed.wall.selectedSegment = c.selected;
        const float before = placed.wall.GetBounds(false).Width;
        CWallProperties record(placed.wall.properties);
        record.m_size = 18;
        record.m_fill.SetColor(Color(255, 1, 2, 3));
        record.m_flags = c.sizeBit ? ~0u : ~CWallProperties::FLAG_SIZE;
        EXPECT_TRUE(placed.wall.SetProperties(&record));
        EXPECT_EQ(placed.wall.GetPathStartWidths(), c.widths) << c.selected << c.sizeBit;
        EXPECT_EQ(placed.wall.properties.m_flags, ~0u) << "the item's record keeps every flag";
        if (c.sizeBit) {
            EXPECT_LT(placed.wall.GetBounds(false).Width, before) << "the bounds follow the narrower wall";
        }
    }
    // A single segment always takes it; a room's record brings its walls and first stroke.
    PlacedWall single({{PointF(0, 0), PointF(200, 0)}}, {10});
    CRoomProperties room;
    room.m_walls = single.wall.properties;
    room.m_walls.m_size = 26;
    room.m_innerStroke.SetShow(true);
    room.m_innerStroke.SetSize(7);
    EXPECT_TRUE(single.wall.SetProperties(&room));
    EXPECT_EQ(single.wall.GetPathStartWidths(), std::vector<int>{26});
    EXPECT_TRUE(single.wall.properties.m_stroke.GetShow());
    EXPECT_EQ(single.wall.properties.m_stroke.GetSize(), 7);
}

TEST(WallItem, DoorsWidenThePenAndLeaveWithTheirSegment)
{
    PlacedWall placed({{PointF(0, 0), PointF(200, 0)}, {PointF(200, 0), PointF(200, 200)}}, {10, 30}, 20);
    placed.wall.properties.m_outline.SetSize(4);
    WallDoors doors(placed.wall);
    RectF dirty = kNone;
    ASSERT_NE(doors.Add(PointF(100, 0), DoorRecord(), &dirty), nullptr);
    EXPECT_GT(dirty.Width, 0.0f);
    EXPECT_DOUBLE_EQ(placed.wall.GetPenWidth(), 30 + 4);
    doors.Add(PointF(200, 150), DoorRecord(DOOR_WIN_DEPTH_WIDE));
    EXPECT_DOUBLE_EQ(placed.wall.GetPenWidth(), 30 + static_cast<double>(0.3f) * (20 + 4) + 4);
    ASSERT_EQ(placed.wall.GetItemArrayForItem(ITEM_DOOR_WINDOW)->size(), 2u);
    EXPECT_EQ(placed.wall.GetItemArrayForItem(ITEM_STAIRS), nullptr);

    // Deleting the second segment takes the door whose centre it held.
    placed.wall.selectedSegment = 1;
    placed.wall.DeleteSegmentSelected();
    EXPECT_EQ(placed.wall.GetPathStartWidths(), std::vector<int>{10});
    ASSERT_EQ(placed.wall.children.size(), 1u);
    auto* door = static_cast<CDoorWinItem*>(placed.wall.children[0]);
    EXPECT_TRUE(Near(door->GetPosition(), PointF(100, 0)));
    EXPECT_DOUBLE_EQ(placed.wall.GetPenWidth(), 10 + 4);

    // A record change hands every door the wall's record again.
    ASSERT_NE(door->GetParentWall().m_fill.GetColor().GetRed(), 9);
    CWallProperties record(placed.wall.properties);
    record.m_fill.SetColor(Color(255, 9, 9, 9));
    placed.wall.SetProperties(&record);
    EXPECT_EQ(door->GetParentWall().m_fill.GetColor().GetRed(), 9);
    EXPECT_TRUE(Near(door->GetPosition(), PointF(100, 0))) << "and the door stays fitted";
}

TEST(WallItem, HitsUseTheRecordSizeAndThenTheDoors)
{
    // The record's Size (30), not the thinner segment's width (6), decides a click off the wall.
    PlacedWall placed({{PointF(0, 0), PointF(200, 0)}}, {6}, 30);
    placed.wall.properties.m_size = 30;
    EXPECT_TRUE(placed.wall.ContainsPoint(ClickAt(PointF(100, 0))));
    EXPECT_TRUE(placed.wall.ContainsPoint(ClickAt(PointF(100, 2.5f))));  // outside the 6-wide body
    EXPECT_FALSE(placed.wall.ContainsPoint(ClickAt(PointF(100, 60))));
    EXPECT_FALSE(placed.wall.ContainsPoint(ClickAt(PointF(-50, 0))));  // outside the bounds
}

TEST(WallItem, APureMoveCarriesThePerimeterCachesAndSetPositionTheDoors)
{
    PlacedWall placed({{PointF(0, 0), PointF(200, 0)}, {PointF(200, 0), PointF(200, 200)}}, {10, 30});
    WallDoors doors(placed.wall);
    doors.Add(PointF(100, 0));
    GraphicsPath before[3];
    for (int k = 0; k < 3; ++k)
        placed.wall.GetPerimeterPath(&before[k], static_cast<PerimeterPath>(k));
    const int builds = placed.wall.perimeterBuilds;

    Matrix move;
    move.Translate(30, -20);
    placed.wall.Transform(&move, false);
    placed.wall.TransformChildren(&move, false, false);  // as the parent's transform moves them
    for (int k = 0; k < 3; ++k) {
        GraphicsPath after;
        placed.wall.GetPerimeterPath(&after, static_cast<PerimeterPath>(k));
        RectF a, b;
        after.GetBounds(&a);
        before[k].GetBounds(&b);
        EXPECT_NEAR(a.X, b.X + 30, 1e-3) << k;
        EXPECT_NEAR(a.Y, b.Y - 20, 1e-3) << k;
    }
    EXPECT_EQ(placed.wall.perimeterBuilds, builds) << "a translation builds no cache again";

    // SetPosition moves the wall's centroid to the point and its doors along.
    auto* door = static_cast<CDoorWinItem*>(placed.wall.children[0]);
    const PointF c = placed.wall.FindCentroid(nullptr);
    const PointF d = door->GetPosition();
    const PointF dc = door->FindCentroid(nullptr);
    placed.wall.SetPosition(PointF(c.X + 100, c.Y + 50), false);
    const PointF c2 = placed.wall.FindCentroid(nullptr);
    EXPECT_NEAR(c2.X, c.X + 100, 1e-3);
    EXPECT_TRUE(Near(door->GetPosition(), PointF(d.X + 100, d.Y + 50), 1e-3f));
    EXPECT_TRUE(Near(door->FindCentroid(nullptr), PointF(dc.X + 100, dc.Y + 50), 0.01f));

    // A turn rebuilds them.
    const int moved = placed.wall.perimeterBuilds;
    Matrix turn;
    turn.RotateAt(90, PointF(0, 0));
    placed.wall.Transform(&turn, false);
    GraphicsPath turned;
    placed.wall.GetPerimeterPath(&turned, PERIMETER_OUTER);
    EXPECT_EQ(placed.wall.perimeterBuilds, moved + 1);
}

// The remembered bounds follow every change they are made of: after each edit below (each
// changing the bounds unless marked) GetBounds answers the box measured afresh, turned back or not.
TEST(WallItem, RememberedBoundsFollowEveryEdit)
{
    PlacedWall placed({{PointF(0, 0), PointF(200, 0)}, {PointF(200, 0), PointF(200, 200)}}, {10, 30});
    CWallItem& wall = placed.wall;
    WallDoors doors(wall);
    Matrix move;
    move.Translate(30, -20);
    Matrix turn;
    turn.RotateAt(30, PointF(100, 100));
    const struct {
        const char* name;
        std::function<void()> edit;
        bool changes;
    } steps[] = {
        {"outline size", [&] { wall.properties.m_outline.SetSize(6); }, true},
        {"stroke shown", [&] { wall.properties.m_stroke.SetShow(true); }, true},
        {"stroke size", [&] { wall.properties.m_stroke.SetSize(9); }, true},
        {"door added", [&] { doors.Add(PointF(100, 0)); }, false},
        {"door's path reaching out", [&] { wall.children[0]->GetItemPath()->AddRectangle(RectF(-90, -70, 10, 10)); },
         true},
        {"door hidden", [&] { wall.children[0]->SetVisibility(false); }, true},
        {"door shown", [&] { wall.children[0]->SetVisibility(true); }, true},
        {"door removed", [&] {
             delete wall.children.back();
             wall.children.pop_back();
         }, true},
        {"redrawn", [&] { wall.SetPolyline({PointF(0, 0), PointF(300, 40)}); }, true},
        {"moved", [&] { wall.Transform(&move, false); }, true},
        {"turned", [&] {
             wall.Transform(&turn, false);
             wall.rotationAngle = 30.0;
         }, true},
    };
    RectF previous = wall.GetBounds(false);
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        wall.GetBounds(false);  // remembered before the edit
        step.edit();
        const RectF measured = wall.MeasuredBounds(false);
        EXPECT_TRUE(wall.GetBounds(false).Equals(measured));
        EXPECT_TRUE(wall.GetBounds(true).Equals(wall.MeasuredBounds(true)));
        EXPECT_EQ(!measured.Equals(previous), step.changes);
        previous = measured;
    }
}

// The same over seeded runs of edits, several at a time between two questions, with huge
// coordinates and a turned wall among them.
TEST(WallItem, RememberedBoundsFollowSeededEdits)
{
    std::mt19937 rng(1376);
    std::uniform_real_distribution<float> at(-50.0f, 400.0f);
    std::uniform_int_distribution<int> die(0, 14);  // 11 to 14: a question
    for (int run = 0; run < 12; ++run) {
        PlacedWall placed({{PointF(0, 0), PointF(200, 0)}, {PointF(200, 0), PointF(200, 200)}}, {10, 30});
        CWallItem& wall = placed.wall;
        WallDoors doors(wall);
        for (int step = 0; step < 40; ++step) {
            SCOPED_TRACE("run " + std::to_string(run) + " step " + std::to_string(step));
            CItem* door = wall.children.empty() ? nullptr : wall.children[static_cast<size_t>(die(rng)) % wall.children.size()];
            switch (die(rng)) {
            case 0: wall.properties.m_outline.SetSize(die(rng)); break;
            case 1: wall.properties.m_stroke.SetShow(!wall.properties.m_stroke.GetShow()); break;
            case 2: wall.properties.m_stroke.SetSize(die(rng)); break;
            case 3: doors.Add(wall.GetStartingPoint()); break;
            case 4:
                if (door != nullptr)
                    door->GetItemPath()->AddRectangle(RectF(at(rng), at(rng), 8, 8));
                break;
            case 5:
                if (door != nullptr)
                    door->SetVisibility(!door->GetVisibility());
                break;
            case 6:
                if (door != nullptr) {
                    wall.children.erase(std::find(wall.children.begin(), wall.children.end(), door));
                    delete door;
                }
                break;
            case 7: {
                const float far = die(rng) == 0 ? 4.0e6f : 1.0f;
                wall.SetPolyline({PointF(at(rng), at(rng)), PointF(at(rng) * far, at(rng)), PointF(at(rng), at(rng))});
                break;
            }
            case 8: {
                Matrix move;
                move.Translate(at(rng) / 10, at(rng) / 10);
                wall.Transform(&move, false);
                break;
            }
            case 9: wall.rotationAngle = die(rng) < 4 ? 0.0 : 15.0 * die(rng); break;
            case 10: wall.SetPathStartWidths({2 + die(rng), 2 + 3 * die(rng)}); break;
            default: {  // a question
                EXPECT_TRUE(wall.GetBounds(false).Equals(wall.MeasuredBounds(false)));
                EXPECT_TRUE(wall.GetBounds(true).Equals(wall.MeasuredBounds(true)));
                break;
            }
            }
        }
        EXPECT_TRUE(wall.GetBounds(false).Equals(wall.MeasuredBounds(false)));
    }
}

TEST(WallItem, SvgHasOneStrokePerSegmentAndNothingOfItsDoors)
{
    PlacedWall placed({{PointF(0, 0), PointF(200, 0)}, {PointF(200, 0), PointF(200, 200)}}, {10, 40});
    placed.wall.properties.m_outline.SetShow(true);
    WallDoors doors(placed.wall);
    doors.Add(PointF(100, 0));
    SvgGraphics svg(300, 300);
    placed.wall.Draw(&svg, 1.0);
    const std::string& body = svg.Body();
    EXPECT_EQ(Count(body, "<path "), 2u) << body;
    EXPECT_EQ(Count(body, "stroke-width=\"10\""), 1u) << body;
    EXPECT_EQ(Count(body, "stroke-width=\"40\""), 1u) << body;
    SvgGraphics twice(600, 600);
    placed.wall.Draw(&twice, 2.0);
    EXPECT_EQ(Count(twice.Body(), "stroke-width=\"80\""), 1u) << twice.Body();
    // Children only through DrawChildren and only with the openings layer.
    SvgGraphics none(300, 300);
    EXPECT_FALSE(placed.wall.DrawChildren(&none, 1.0, ~0x20000ull, false, false));
}

TEST(WallItem, DrawingLiveShowsThePendingSegmentAndCreateWallFinishesIt)
{
    CWallItem wall;
    wall.properties.m_size = 12;
    wall.AddPoint(PointF(10, 10));
    wall.SetPreviewPoint(PointF(110, 10));
    Bitmap canvas(200, 100, PixelFormat32bppARGB);
    {
        Graphics g(&canvas);
        g.Clear(Color(0, 0, 0, 0));
        wall.Draw(&g, true, false, 1.0);
    }
    // The rubber band to the pointer shows in the editing look: the wall's outline only.
    Color edge, middle;
    canvas.GetPixel(60, 4, &edge);
    canvas.GetPixel(60, 10, &middle);
    EXPECT_GT(edge.GetAlpha(), 0);
    EXPECT_EQ(middle.GetAlpha(), 0);
    EXPECT_GT(wall.previewBounds.Width, 90.0f);

    // The shape pen: the rectangle lands in both paths when the wall is made.
    CWallItem boxed;
    CWallToolSettings settings;
    settings.PenType = PEN_SHAPE;
    settings.ShapeKind = 0;
    boxed.SetToolSettings(&settings);
    boxed.AddPoint(PointF(0, 0));
    boxed.SetPreviewPoint(PointF(100, 50));
    Bitmap* slot = nullptr;
    Bitmap* combined = nullptr;
    boxed.CreateWall(nullptr, &slot, &combined);
    EXPECT_GE(boxed.GetItemPath()->GetPointCount(), 4);
    EXPECT_GE(boxed.GetItemClickPath()->GetPointCount(), 4);
    EXPECT_EQ(boxed.GetPathStartWidths().size(), 1u);
    EXPECT_GT(boxed.GetItemID(), 0);
    delete slot;
    delete combined;
}

TEST(WallItem, PointMovesRefitTheDoorsAndSelectedDoorsShowOneMergedRecord)
{
    PlacedWall placed({{PointF(0, 0), PointF(200, 0)}}, {10});
    WallDoors doors(placed.wall);
    CDoorWinItem* first = doors.Add(PointF(50, 0), DoorRecord(DOOR_WIN_DEPTH_SAME_AS_WALL, true));
    CDoorWinItem* second = doors.Add(PointF(150, 0));

    // A moved wall point hands every door the wall again: each slides onto the nearest point of
    // the moved line, and its gap goes with it.
    CAppData data;
    data.m_nToolSubType = TOOL_POINTS_EDIT;
    placed.wall.SetAppData(data);
    placed.wall.SelectNode(POINT_EDIT_ALL_POINTS, PointF(200, 0));
    placed.wall.MovePoints(PointF(200, 0), PointF(200, 40), false);
    PointF last;
    placed.wall.GetItemPath()->GetLastPoint(&last);
    EXPECT_TRUE(itemfigures::Same(last, PointF(200, 40)));
    // (0, 0) to (200, 40): the nearest points of (50, 0) and (150, 0) lie at t = x / 208.
    for (CDoorWinItem* door : {first, second}) {
        const PointF was = door == first ? PointF(50, 0) : PointF(150, 0);
        const float t = was.X * 200.0f / (200.0f * 200.0f + 40.0f * 40.0f);
        EXPECT_TRUE(Near(door->GetPosition(), PointF(200.0f * t, 40.0f * t)))
            << door->GetPosition().X << ", " << door->GetPosition().Y;
        RectF gap;
        door->GetGapPath()->GetBounds(&gap);
        EXPECT_TRUE(Near(PointF(gap.X + gap.Width / 2, gap.Y + gap.Height / 2), door->GetPosition(), 0.5f));
    }

    // No door selected: the wall's record; one: its record and id; two: their merge, where the
    // open flag disagrees.
    std::vector<int> ids;
    EXPECT_EQ(placed.wall.GetSelectedItemProperties(&ids), &placed.wall.properties);
    first->selected = true;
    placed.wall.UpdateSelectionList();
    EXPECT_EQ(placed.wall.GetSelectedItemProperties(&ids), first->GetProperties());
    EXPECT_EQ(ids, std::vector<int>{first->GetItemID()});
    second->selected = true;
    placed.wall.UpdateSelectionList();
    ids.clear();
    auto* merged = dynamic_cast<CDoorWinProperties*>(placed.wall.GetSelectedItemProperties(&ids));
    ASSERT_NE(merged, nullptr);
    EXPECT_EQ(ids.size(), 2u);
    EXPECT_EQ(merged->m_flags & CDoorWinProperties::FLAG_DOOR_OPEN, 0u);
    EXPECT_NE(merged->m_flags & CDoorWinProperties::FLAG_DOOR_STYLE, 0u);
    // Copies of the selected doors leave any group.
    second->SetGroupNumber(4);
    std::vector<CItem*> copies;
    placed.wall.CopyChildren(&copies);
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(copies[1]->GetGroupNumber(), -1);
    for (CItem* copy : copies)
        delete copy;
}

TEST(WallItem, ANewWallDrawnWithMergeJoinsTheWallItTouches)
{
    CLandmassItem land;
    GraphicsPath coast;
    coast.AddRectangle(RectF(0, 0, 500, 500));
    land.SetBothItemPaths(&coast, &coast);
    land.SetShorelineVisibility(false);
    PlacedWall first({{PointF(100, 100), PointF(300, 100)}}, {10});
    ASSERT_NE(land.AddItem(&first.wall, CAppData(), nullptr, 0), nullptr);
    // The wall tool merges by default; the new wall starts on the first one's end.
    PlacedWall second({{PointF(300, 100), PointF(300, 300)}}, {24});
    ASSERT_TRUE(second.wall.GetToolSettings()->Merge);
    land.AddItem(&second.wall, CAppData(), nullptr, 0);
    ASSERT_EQ(land.lists[ITEM_WALL].size(), 1u);
    auto* joined = dynamic_cast<CWallItem*>(land.lists[ITEM_WALL][0]);
    ASSERT_NE(joined, nullptr);
    EXPECT_EQ(itemfigures::CountFigures(joined->GetItemPath()), 2);
    EXPECT_EQ(joined->GetPathStartWidths(), (std::vector<int>{10, 24}));
    // A wall elsewhere stays a wall of its own.
    PlacedWall apart({{PointF(100, 400), PointF(300, 400)}}, {10});
    land.AddItem(&apart.wall, CAppData(), nullptr, 0);
    EXPECT_EQ(land.lists[ITEM_WALL].size(), 2u);
}

TEST(WallItem, WhichDoorsLeaveAnOpeningInTheWall)
{
    struct Case {
        bool open;
        DoorWinStyle style;
        DoorWinDepth depth;
        bool fill;
        bool texture;
        bool opening;
    };
    const Case cases[] = {
        {false, DOOR_WIN_STYLE_PLAIN, DOOR_WIN_DEPTH_SAME_AS_WALL, true, false, false},
        {true, DOOR_WIN_STYLE_PLAIN, DOOR_WIN_DEPTH_SAME_AS_WALL, true, false, true},   // drawn open
        {false, DOOR_WIN_STYLE_LINE, DOOR_WIN_DEPTH_WIDE, true, false, true},
        {false, DOOR_WIN_STYLE_GAP, DOOR_WIN_DEPTH_SAME_AS_WALL, true, true, true},
        {false, DOOR_WIN_STYLE_VERTICAL_SPLIT, DOOR_WIN_DEPTH_NARROW_GAP, true, false, true},
        {false, DOOR_WIN_STYLE_BAR, DOOR_WIN_DEPTH_SAME_AS_WALL, false, false, true},   // a bare bar
        {false, DOOR_WIN_STYLE_BAR, DOOR_WIN_DEPTH_NARROW, false, false, false},        // ... unless narrow
        {false, DOOR_WIN_STYLE_BAR, DOOR_WIN_DEPTH_SAME_AS_WALL, true, false, false},   // a filled bar
        {false, DOOR_WIN_STYLE_BAR, DOOR_WIN_DEPTH_WIDE, false, true, false},           // a textured bar
    };
    for (const Case& c : cases) {
        CDoorWinProperties door;
        door.m_doorOpen = c.open;
        door.m_doorStyle = c.style;
        door.m_doorDepth = c.depth;
        door.m_fill.SetShow(c.fill);
        door.m_texture.SetShow(c.texture);
        EXPECT_EQ(CDoorWinItem::LeavesOpening(door), c.opening) << c.style << " " << c.depth;
    }
}

TEST(WallItem, DoorsThatLeaveAnOpeningCutTheirGapOutOfTheWall)
{
    PlacedWall placed({{PointF(0, 0), PointF(200, 0)}}, {10});
    WallDoors doors(placed.wall);
    doors.Add(PointF(50, 0));  // closed and plain: the wall runs on under it
    CDoorWinItem* gap = doors.Add(PointF(150, 0), DoorRecord(DOOR_WIN_DEPTH_SAME_AS_WALL, false, DOOR_WIN_STYLE_GAP));
    ASSERT_GT(gap->GetGapPath()->GetPointCount(), 0);
    EXPECT_EQ(placed.At(placed.slot, PointF(50, 0)).GetBlue(), 255);
    EXPECT_EQ(placed.At(placed.slot, PointF(100, 0)).GetBlue(), 255);
    EXPECT_EQ(placed.At(placed.slot, PointF(150, 0)).GetAlpha(), 0) << "the Gap door's opening";
    EXPECT_EQ(placed.At(placed.slot, PointF(150, 3)).GetAlpha(), 0);
    EXPECT_EQ(placed.At(placed.slot, PointF(135, 0)).GetBlue(), 255) << "the opening is the door's width";
    // A hidden door leaves no opening.
    gap->SetVisibility(false);
    placed.wall.PreRenderItem(false, wxString(), kNone);
    EXPECT_EQ(placed.At(placed.slot, PointF(150, 0)).GetBlue(), 255);
}

TEST(WallItem, TheWallGathersItsDoorsLightPaths)
{
    PlacedWall placed({{PointF(0, 0), PointF(200, 0)}}, {10});
    WallDoors doors(placed.wall);
    doors.Add(PointF(50, 0), DoorRecord(DOOR_WIN_DEPTH_SAME_AS_WALL, true));  // open
    CDoorWinProperties passing = DoorRecord();
    passing.SetLightBlocking(false);  // closed, but lets light through
    doors.Add(PointF(150, 0), passing);

    GraphicsPath gaps, blocks, clips;
    placed.wall.GetOverallDoorGapPath(&gaps);
    placed.wall.GetOverallDoorBlockPath(&blocks);
    placed.wall.GetOverallDoorClipPath(&clips);
    RectF b;
    EXPECT_EQ(itemfigures::CountFigures(&gaps), 2);  // both let light through
    gaps.GetBounds(&b);
    EXPECT_NEAR(b.X, 40.0f, 0.01f);
    EXPECT_NEAR(b.Width, 120.0f, 0.01f);
    ASSERT_GT(blocks.GetPointCount(), 0);  // only the open leaf blocks
    blocks.GetBounds(&b);
    EXPECT_LT(b.GetRight(), 100.0f);
    clips.GetBounds(&b);
    EXPECT_NEAR(b.X, 140.0f, 0.01f);  // only the closed door that passes light stays dark
    // What the path held already is united with the doors' gaps.
    GraphicsPath more;
    more.AddRectangle(RectF(55, -5, 90, 10));
    placed.wall.GetOverallDoorGapPath(&more);
    EXPECT_EQ(itemfigures::CountFigures(&more), 1);
}
