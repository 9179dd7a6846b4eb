// Plain pointer input never zooms the view nor turns the selection: the toolkit reports the end
// of a zoom and of a rotate gesture (factor 1 at the window's corner, angle 0) on a right click
// too, which zoomed the view to 100 % at the map's corner and added a rotate step nobody made.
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

    Draw(TOOL_ROAD, {PointF(220, 60), PointF(220, 260)}, kDefaults);
    ExpectUnmoved("Undo Add Road");
    // ends near the first road, clear of its width (4 px from it, a loaded run's pointer joined them)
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
