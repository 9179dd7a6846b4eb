// Open paths drawn with the pointer (the view's creation tools in a shown frame, the simulator's
// clicks, a right click to finish) onto one of their kind with Merge on: the existing item takes
// the new one by its kind's own join, in one undo step; and a corridor drawn into a room opening
// into it.
#include <cmath>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include "FrameDriving.h"
#include "items/city/BridgeItem.h"
#include "items/dungeon/CorridorItem.h"
#include "items/dungeon/paths/PathItem.h"
#include "items/dungeon/RoomItem.h"
#include "items/dungeon/paths/StreamItem.h"
#include "items/landmass/LandmassItem.h"
#include "view/ViewHost.h"

using namespace Gdiplus;

namespace {

using Figure = std::vector<PointF>;

// The figures of a path, each as its points.
std::vector<Figure> FiguresOf(GraphicsPath* path)
{
    std::vector<Figure> figures;
    const int n = path != nullptr ? path->GetPointCount() : 0;
    if (n == 0)
        return figures;
    std::vector<PointF> points(static_cast<size_t>(n));
    std::vector<BYTE> types(static_cast<size_t>(n));
    path->GetPathPoints(points.data(), n);
    path->GetPathTypes(types.data(), n);
    for (int i = 0; i < n; ++i) {
        if ((types[size_t(i)] & PathPointTypePathTypeMask) == PathPointTypeStart || figures.empty())
            figures.emplace_back();
        figures.back().push_back(points[size_t(i)]);
    }
    return figures;
}

// The figure's points with repeats in a row dropped (a connected join may repeat the joint).
Figure Distinct(const Figure& figure)
{
    Figure out;
    for (const PointF& p : figure)
        if (out.empty() || std::fabs(out.back().X - p.X) > 0.01f || std::fabs(out.back().Y - p.Y) > 0.01f)
            out.push_back(p);
    return out;
}

::testing::AssertionResult SamePoints(const Figure& got, const Figure& want)
{
    bool same = got.size() == want.size();
    for (size_t i = 0; same && i < got.size(); ++i)
        same = std::fabs(got[i].X - want[i].X) <= 0.01f && std::fabs(got[i].Y - want[i].Y) <= 0.01f;
    if (same)
        return ::testing::AssertionSuccess();
    auto text = [](const Figure& f) {
        std::string s;
        for (const PointF& p : f)
            s += "(" + std::to_string(p.X) + ", " + std::to_string(p.Y) + ") ";
        return s;
    };
    return ::testing::AssertionFailure() << "points " << text(got) << "instead of " << text(want);
}

class DrawnJoins : public MapFrameFixture
{
protected:
    void Open()
    {
        frame = MakeMapFrame();
        // room for the map beside the docked windows
        frame->SetSize(wxRect(0, 0, 1900, 1060));
        PumpFor(100);
        doc = NewBlankMap(frame, 1000, 800);
        ASSERT_NE(doc, nullptr);
        view = dynamic_cast<CVLTView*>(wxDocManager::GetDocumentManager()->GetCurrentView());
        ASSERT_NE(view, nullptr);
        window = view->GetScrolledWindow();
        // one map pixel to a screen pixel, the map's corner in the window's
        view->ZoomTo(PointF(0, 0), 1.0);
        view->SetScrollPosition(wxPoint(0, 0));
        PumpFor(100);
    }
    CLandmassItem* Base() { return doc->DocVarsGetPointer()->m_landmasses.front(); }
    std::vector<CItem*>& List(ItemType kind) { return Base()->lists[kind]; }

    wxPoint OnScreen(PointF map)
    {
        const PointF origin = view->ViewToMapCoordinates(PointF(0, 0));
        const double z = view->GetZoom();
        return window->ClientToScreen(
            wxPoint(int(std::lround((map.X - origin.X) * z)), int(std::lround((map.Y - origin.Y) * z))));
    }
    // The map point that the window pixel nearest to the given one shows: where a click lands.
    PointF Landing(PointF map)
    {
        const wxPoint client = window->ScreenToClient(OnScreen(map));
        return view->ViewToMapCoordinates(PointF(float(client.x), float(client.y)));
    }
    void Click(PointF map, wxMouseButton button = wxMOUSE_BTN_LEFT)
    {
        const wxPoint screen = OnScreen(map);
        wxUIActionSimulator sim;
        sim.MouseMove(screen);
        PumpUntil([&] { return wxGetMousePosition() == screen; }, 2000);
        PumpFor(40);
        // a context menu, should one open, is closed again
        wxTimer escape;
        escape.Bind(wxEVT_TIMER, [](wxTimerEvent&) { wxUIActionSimulator().Char(WXK_ESCAPE); });
        if (button == wxMOUSE_BTN_RIGHT)
            escape.StartOnce(400);
        if (button == wxMOUSE_BTN_RIGHT) {
            sim.MouseClick(button);
            PumpFor(500);
        } else {
            LeftClickAndSettle();
        }
        escape.Stop();
    }
    // Clicks the points with the tool and finishes with a right click on the last one.
    void Draw(ToolSubType tool, const std::vector<PointF>& points)
    {
        frame->ToolSelection(tool, TOOL_TYPE_CREATE, true, false);
        PumpFor(50);
        CToolSettings* settings = GetViewHost().tools.Of(tool);
        ASSERT_NE(settings, nullptr);
        settings->PenType = PEN_LINE;
        settings->Merge = true;
        settings->DrawMode = 0;
        settings->Following = false;
        settings->SnapToEdge = false;
        window->SetFocus();
        for (const PointF& p : points)
            Click(p);
        Click(points.back(), wxMOUSE_BTN_RIGHT);
        EXPECT_EQ(view->GetToolItemOf(tool)->GetNumberPoints(), 0) << "the drawing was finished";
    }
    void Undo()
    {
        wxCommandEvent event(wxEVT_MENU, 8023);
        event.SetEventObject(frame);
        frame->GetEventHandler()->ProcessEvent(event);
        PumpFor(100);
    }

    RecordingFrame* frame = nullptr;
    CVizOdirazaDoc* doc = nullptr;
    CVLTView* view = nullptr;
    wxWindow* window = nullptr;
};

} // namespace

// Per kind: a first item from A to B, then one drawn from a point on it just short of B (within
// the joining distance of B's node) to C. Paths and bridges continue the touched figure as one figure;
// streams and corridors keep the new stretch as a figure of its own, with its own width, that
// starts exactly at B.
TEST_F(DrawnJoins, AnOpenPathDrawnOntoOneOfItsKindIsJoinedByTheKindsOwnJoin)
{
    Open();
    const PointF a(100, 100), b(260, 100), beside(256, 101), c(330, 170);
    struct Row {
        ToolSubType tool;
        ItemType kind;
        const char* name;
        bool oneFigure;
    };
    const Row rows[] = {{TOOL_PATH, ITEM_PATH, "Path", true},
                        {TOOL_STREAM, ITEM_STREAM, "Stream", false},
                        {TOOL_BRIDGE, ITEM_BRIDGE, "Bridge", true},
                        {TOOL_CORRIDOR, ITEM_CORRIDOR, "Corridor", false}};
    float shift = 0.0f;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // each kind on a strip of its own
        const PointF a1 = Landing(PointF(a.X, a.Y + shift)), b1 = Landing(PointF(b.X, b.Y + shift)),
                     beside1 = Landing(PointF(beside.X, beside.Y + shift)), c1 = Landing(PointF(c.X, c.Y + shift));
        shift += 90.0f;
        Draw(row.tool, {a1, b1});
        ASSERT_EQ(List(row.kind).size(), 1u);
        const wxString added = doc->GetUndoString();
        EXPECT_EQ(added, wxString("Undo Add ") + row.name);

        Draw(row.tool, {beside1, c1});
        ASSERT_EQ(List(row.kind).size(), 1u) << "joined into the existing item";
        CItem* joined = List(row.kind).front();
        const std::vector<Figure> figures = FiguresOf(joined->GetItemPath());
        if (row.oneFigure) {
            ASSERT_EQ(figures.size(), 1u);
            EXPECT_TRUE(SamePoints(Distinct(figures[0]), {a1, b1, c1}));
        } else {
            ASSERT_EQ(figures.size(), 2u);
            EXPECT_TRUE(SamePoints(Distinct(figures[0]), {a1, b1}));
            EXPECT_TRUE(SamePoints(Distinct(figures[1]), {b1, c1}));
            EXPECT_EQ(joined->GetPathStartWidths().size(), 2u) << "a width per figure";
        }
        EXPECT_EQ(doc->GetUndoString(), wxString("Undo Add Branch ") + row.name);
        MaybeScreenshot(wxString("join-") + row.name);

        // one step takes the join back whole
        Undo();
        ASSERT_EQ(List(row.kind).size(), 1u);
        const std::vector<Figure> before = FiguresOf(List(row.kind).front()->GetItemPath());
        ASSERT_EQ(before.size(), 1u);
        EXPECT_TRUE(SamePoints(Distinct(before[0]), {a1, b1}));
        EXPECT_EQ(doc->GetUndoString(), added);
    }
}

namespace viewtest {
wxImage ReadScreen(const wxRect& rect);
bool IsCoveredByOthers(const wxRect& rect);
} // namespace viewtest

namespace {

// The look of the test's dungeon areas: plain floor and wall colours, no strokes, outlines or
// textures, walls merged with the areas they meet.
template <class Record>
void PlainMergedLook(Record& record, Color floor, Color wall)
{
    record.m_mergeWalls = true;
    record.m_fill.SetShow(true);
    record.m_fill.SetOpacity(100);
    record.m_fill.SetColor(floor);
    record.m_texture.SetShow(false);
    record.m_innerStroke.SetShow(false);
    record.m_outerStroke.SetShow(false);
    record.m_walls.m_fill.SetShow(true);
    record.m_walls.m_fill.SetOpacity(100);
    record.m_walls.m_fill.SetColor(wall);
    record.m_walls.m_texture.SetShow(false);
    record.m_walls.m_outline.SetShow(false);
    record.m_walls.m_stroke.SetShow(false);
    record.m_walls.m_showNotches = false;
}

bool Near(const wxImage& image, int x, int y, Color colour)
{
    return std::abs(int(image.GetRed(x, y)) - int(colour.GetR())) <= 24 &&
           std::abs(int(image.GetGreen(x, y)) - int(colour.GetG())) <= 24 &&
           std::abs(int(image.GetBlue(x, y)) - int(colour.GetB())) <= 24;
}

} // namespace

// A corridor drawn from outside into a room (in two strokes joined into one corridor), both with
// merged walls, the way rooms and corridors open into each other without a door: across the
// joint the window shows floor, not the room's wall, while the room's wall stands beside the
// corridor. (With merged walls off the room is drawn over the corridor, walls and all.)
TEST_F(DrawnJoins, ACorridorDrawnIntoARoomOpensIntoItWhenTheirWallsMerge)
{
    Open();
    const Color floor(255, 40, 170, 60), wall(255, 170, 30, 40);
    // as the properties window gives the records of new rooms and corridors, nothing selected
    CRoomProperties roomLook = doc->m_defaultRecords.m_room;
    PlainMergedLook(roomLook, floor, wall);
    view->SetItemProperties(&roomLook, nullptr);
    CCorridorProperties corridorLook = doc->m_defaultRecords.m_corridor;
    PlainMergedLook(corridorLook, floor, wall);
    view->SetItemProperties(&corridorLook, nullptr);
    ASSERT_TRUE(doc->m_defaultRecords.m_room.m_mergeWalls);

    // the room: a square of straight sides, closed on its start point
    frame->ToolSelection(TOOL_ROOM, TOOL_TYPE_CREATE, true, false);
    PumpFor(50);
    CToolSettings& room = GetViewHost().tools.room;
    room.PenType = PEN_LINE;
    room.ShapeKind = 3;
    room.DrawMode = 0;
    room.Following = false;
    room.SnapToEdge = false;
    window->SetFocus();
    for (const PointF& p : {PointF(100, 440), PointF(300, 440), PointF(300, 640), PointF(100, 640),
                            PointF(100, 440)})
        Click(Landing(p));
    PumpFor(200);
    ASSERT_EQ(List(ITEM_CLOSED_AREA).size(), 1u);

    // the corridor: from the right, then on from its end into the room, joined into one
    Draw(TOOL_CORRIDOR, {Landing(PointF(600, 540)), Landing(PointF(520, 540))});
    Draw(TOOL_CORRIDOR, {Landing(PointF(524, 541)), Landing(PointF(200, 540))});
    ASSERT_EQ(List(ITEM_CORRIDOR).size(), 1u);
    EXPECT_EQ(FiguresOf(List(ITEM_CORRIDOR).front()->GetItemPath()).size(), 2u);
    view->GetScrolledWindow()->Refresh();
    PumpFor(400);
    MaybeScreenshot("corridor-into-room");

    const wxPoint corner = OnScreen(Landing(PointF(0, 0)));
    const wxRect area(corner, wxSize(700, 700));
    if (viewtest::IsCoveredByOthers(area))
        GTEST_SKIP() << "a window of another process covers the map";
    const wxImage shot = viewtest::ReadScreen(area);
    ASSERT_TRUE(shot.IsOk());
    auto at = [&](float x, float y) {
        const wxPoint p = OnScreen(Landing(PointF(x, y))) - corner;
        return p;
    };
    // across the joint on the corridor's centre line and to either side of it: floor
    for (float y : {525.0f, 540.0f, 555.0f})
        for (float x = 280.0f; x <= 320.0f; x += 4.0f) {
            const wxPoint p = at(x, y);
            EXPECT_TRUE(Near(shot, p.x, p.y, floor)) << "at (" << x << ", " << y << ")";
        }
    // the room's wall where no corridor meets it, and the corridor's own wall outside the room
    const wxPoint roomWall = at(300, 470), corridorWall = at(560, 540 - 47);
    EXPECT_TRUE(Near(shot, roomWall.x, roomWall.y, wall));
    EXPECT_TRUE(Near(shot, corridorWall.x, corridorWall.y, wall));
}
