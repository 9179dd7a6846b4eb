// Plain pointer input never zooms the view nor turns the selection: the toolkit reports the end
// of a zoom and of a rotate gesture (factor 1 at the window's corner, angle 0) on a right click
// too, which zoomed the view to 100 % at the map's corner and added a rotate step nobody made.
#include <algorithm>
#include <cmath>
#include <map>
#include "ScreenStaleSupport.h"

using namespace Gdiplus;

namespace {

class GestureInput : public stale::Fixture
{
protected:
    void SetUp() override
    {
        stale::Fixture::SetUp();
        Open();
        view->ZoomTo(PointF(100, 100), 1.5);
        view->SetScrollPosition(wxPoint(0, 0));
        PumpFor(100);
    }
    void ExpectUnmoved(const wxString& undo)
    {
        EXPECT_DOUBLE_EQ(view->GetZoom(), 1.5);
        EXPECT_EQ(view->GetScrollPosition(), wxPoint(0, 0));
        EXPECT_EQ(doc->GetUndoString(), undo);
    }
    // The gesture events as the toolkit sends them for a right click: ends without a start.
    void SendStrayGestureEnds()
    {
        wxZoomGestureEvent zoom(window->GetId());
        zoom.SetEventObject(window);
        zoom.SetGestureEnd();
        zoom.SetZoomFactor(1.0);
        zoom.SetPosition(wxPoint(0, 0));
        window->GetEventHandler()->ProcessEvent(zoom);
        wxRotateGestureEvent rotate(window->GetId());
        rotate.SetEventObject(window);
        rotate.SetGestureEnd();
        rotate.SetRotationAngle(0.0);
        window->GetEventHandler()->ProcessEvent(rotate);
        Settle();
    }
};

} // namespace

// The recorded sequences: a Fill Path outline ended with a right click, a road finished near
// another road, a Fill Path drawn in a cave (four clicks and the first point again).
TEST_F(GestureInput, DrawingWithThePointerKeepsTheZoomAndAddsOnlyItsOwnStep)
{
    Choose(TOOL_FEATURE, kDefaults);
    GetViewHost().tools.feature.ToolMode = FEATURE_TOOL_FILL_PATH;
    GetViewHost().tools.feature.PenType = PEN_LINE;
    for (const PointF& p : {PointF(60, 60), PointF(160, 60), PointF(160, 140)})
        Click(p);
    Click(PointF(160, 140), wxMOUSE_BTN_RIGHT);
    ExpectUnmoved("Undo Add Feature");
    const size_t features = List(ITEM_FEATURE).size();
    EXPECT_GT(features, 0u);

    // Straight roads with Merge on: the default fractal pen wanders at random (its offsets come
    // from the time-seeded generator) and now and then ran the first road through the second's end.
    Choose(TOOL_ROAD, kDefaults)->PenType = PEN_LINE;
    Draw(TOOL_ROAD, {PointF(220, 60), PointF(220, 260)}, kDefaults);
    ExpectUnmoved("Undo Add Road");
    // ends near the first road, clear of its width and of the hit test's reach
    Choose(TOOL_ROAD, kDefaults)->PenType = PEN_LINE;
    Draw(TOOL_ROAD, {PointF(300, 120), PointF(232, 200)}, kDefaults);
    ExpectUnmoved("Undo Add Road");
    EXPECT_EQ(List(ITEM_ROAD).size(), 2u);

    Draw(TOOL_CAVE, {PointF(40, 300), PointF(300, 300), PointF(300, 480), PointF(40, 480), PointF(40, 300)});
    ASSERT_EQ(List(ITEM_CAVE).size(), 1u);
    ExpectUnmoved("Undo Add Cave");
    Choose(TOOL_FEATURE, kDefaults);
    GetViewHost().tools.feature.ToolMode = FEATURE_TOOL_FILL_PATH;
    GetViewHost().tools.feature.PenType = PEN_LINE;
    for (const PointF& p : {PointF(80, 330), PointF(240, 330), PointF(240, 440), PointF(80, 440), PointF(80, 330)})
        Click(p);
    Click(PointF(80, 330), wxMOUSE_BTN_RIGHT);
    ExpectUnmoved("Undo Add Feature");
    size_t inCave = 0;
    for (CItem* cave : List(ITEM_CAVE))
        inCave += size_t(cave->GetChildrenCount());
    EXPECT_GT(List(ITEM_FEATURE).size() + inCave, features) << "the fill in the cave made features";
}

// The same ends sent as the toolkit sends them, with a selection the rotate would turn.
TEST_F(GestureInput, StrayGestureEndsChangeNothing)
{
    Draw(TOOL_ROAD, {PointF(100, 100), PointF(200, 180)});
    ASSERT_EQ(List(ITEM_ROAD).size(), 1u);
    frame->ToolSelection(TOOL_SELECT, TOOL_TYPE_EDIT, true, false);
    PumpFor(50);
    Click(PointF(150, 140));
    ASSERT_EQ(view->GetVectorSelectedIDs().size(), 1u);
    const std::vector<PointF> before = [&] {
        std::vector<PointF> points(size_t(List(ITEM_ROAD).front()->GetItemPath()->GetPointCount()));
        List(ITEM_ROAD).front()->GetItemPath()->GetPathPoints(points.data(), int(points.size()));
        return points;
    }();
    SendStrayGestureEnds();
    ExpectUnmoved("Undo Add Road");
    std::vector<PointF> after(before.size());
    List(ITEM_ROAD).front()->GetItemPath()->GetPathPoints(after.data(), int(after.size()));
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_FLOAT_EQ(after[i].X, before[i].X);
        EXPECT_FLOAT_EQ(after[i].Y, before[i].Y);
    }
}

// A real gesture still zooms: start, update, end.
TEST_F(GestureInput, AGestureThatBeginsZooms)
{
    const auto send = [&](bool start, bool end, double factor) {
        wxZoomGestureEvent zoom(window->GetId());
        zoom.SetEventObject(window);
        zoom.SetGestureStart(start);
        zoom.SetGestureEnd(end);
        zoom.SetZoomFactor(factor);
        zoom.SetPosition(wxPoint(100, 100));
        window->GetEventHandler()->ProcessEvent(zoom);
        Settle();
    };
    send(true, false, 1.0);
    send(false, false, 2.0);
    EXPECT_DOUBLE_EQ(view->GetZoom(), 3.0);
    send(false, true, 1.0);
    EXPECT_DOUBLE_EQ(view->GetZoom(), 3.0);
    SendStrayGestureEnds();
    EXPECT_DOUBLE_EQ(view->GetZoom(), 3.0);
}

namespace {

// Roads drawn with the default (fractal) pen and Merge on, the events sent as exact sequences.
class RoadJoinInput : public stale::Synthesized
{
protected:
    void SetUp() override
    {
        stale::Synthesized::SetUp();
        Open();
        view->ZoomTo(PointF(100, 100), 1.5);
        view->SetScrollPosition(wxPoint(0, 0));
        PumpFor(100);
    }
    // A click with or without the pointer's moves before it (a loaded machine may deliver none).
    void Place(PointF p, bool hover)
    {
        if (hover)
            for (int i = 0; i < 6; ++i)
                Mouse(wxEVT_MOTION, PointF(p.X - 40 + 8 * i, p.Y + 30 - 5 * i), false);
        Mouse(wxEVT_LEFT_DOWN, p, true);
        Mouse(wxEVT_LEFT_UP, p, false);
        Settle(hover ? 200 : 0);
    }
    // The flattened centre line of an item's path.
    static std::vector<PointF> CentreLine(CItem* item)
    {
        GraphicsPath flat;
        flat.AddPath(item->GetItemPath(), FALSE);
        flat.Flatten(nullptr, 0.05f);
        std::vector<PointF> points(size_t(flat.GetPointCount()));
        flat.GetPathPoints(points.data(), int(points.size()));
        return points;
    }
    static double Distance(const std::vector<PointF>& line, PointF p)
    {
        double best = 1e9;
        for (size_t i = 0; i + 1 < line.size(); ++i) {
            const double dx = line[i + 1].X - line[i].X, dy = line[i + 1].Y - line[i].Y;
            const double t = std::clamp(((p.X - line[i].X) * dx + (p.Y - line[i].Y) * dy) / (dx * dx + dy * dy + 1e-12),
                                        0.0, 1.0);
            best = std::min(best, std::hypot(line[i].X + t * dx - p.X, line[i].Y + t * dy - p.Y));
        }
        return best;
    }
    // Where the centre line first crosses the height y.
    static PointF Crossing(const std::vector<PointF>& line, float y)
    {
        for (size_t i = 0; i + 1 < line.size(); ++i)
            if ((line[i].Y - y) * (line[i + 1].Y - y) <= 0 && line[i].Y != line[i + 1].Y) {
                const float t = (y - line[i].Y) / (line[i + 1].Y - line[i].Y);
                return PointF(line[i].X + t * (line[i + 1].X - line[i].X), y);
            }
        return PointF(-1, -1);
    }
};

} // namespace

// Whether a road finished near another joins it follows from where the first road lies (its
// fractal offsets are random) and the new road's end, never from the pointer's moves before the
// clicks: the same clicks with and without them give the same roads.
TEST_F(RoadJoinInput, ARoadEndingOnAnotherJoinsItWhateverMovesThePointerMade)
{
    std::map<size_t, int> seen;   // cases by the roads expected
    for (unsigned seed : {3u, 4u, 8u}) {
        std::srand(seed);
        Use(TOOL_ROAD, kDefaults);
        Place(PointF(220, 60), true);
        Place(PointF(220, 260), true);
        Finish(PointF(220, 260));
        ASSERT_EQ(List(ITEM_ROAD).size(), 1u);
        const std::vector<PointF> line = CentreLine(List(ITEM_ROAD).front());
        const double half = List(ITEM_ROAD).front()->GetPenWidth() / 2.0;
        const PointF on = Crossing(line, 200.0f);
        ASSERT_GE(on.X, 0.0f);
        for (float offset : {0.0f, 1.0f, 24.0f}) {
            const PointF end(on.X + offset, 200.0f);
            const double d = Distance(line, end);
            if (d > 1.0 && d < half + 5.0 / 1.5 + 2.0)
                continue;   // too near the hit test's edge to tell from the centre line alone
            const size_t want = d <= 1.0 ? 1u : 2u;
            ++seen[want];
            for (bool hover : {true, false}) {
                SCOPED_TRACE(testing::Message() << "seed " << seed << ", end " << end.X << " (" << d
                                                << " from the first road), " << (hover ? "with" : "without")
                                                << " moves");
                Use(TOOL_ROAD, kDefaults);
                Place(PointF(end.X + 80, 120), hover);
                Place(end, hover);
                Finish(end);
                EXPECT_EQ(List(ITEM_ROAD).size(), want);
                Step(8023);   // undo
                ASSERT_EQ(List(ITEM_ROAD).size(), 1u);
            }
        }
        Step(8023);
        ASSERT_TRUE(List(ITEM_ROAD).empty());
    }
    EXPECT_GE(seen[1], 3) << "ends on the first road";
    EXPECT_GE(seen[2], 1) << "ends clear of it";
}
