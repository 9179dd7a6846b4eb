// Zoom and scroll of the map view: the zoom factor rounded to three decimals, the zoom table
// steps, the scroll range, and the wheel scrolling by the scroll rate.
#include "ViewTestSupport.h"
#include "items/annotation/FeatureItem.h"

using namespace Gdiplus;
using namespace viewtest;

namespace {

// Checks zoom, scroll and wheel handling on a real map window made by the fixture's Open(). Each
// test sets mapSize first if it needs another map, calls Open(), then acts either directly on the
// view and window or through Wheel(), which sends a made-up wheel event through the window's
// handler chain. Zoom, position and tool values are read back straight after the call. Notices to
// the main frame are posted, so a test has to call Pump() before it counts them in the recorder.
struct MapViewZoom : MapViewFixture {
    // The result is taken as pixels of the zoomed map: the tests compare it with distances such as
    // 2000 less the client width.
    wxPoint Position()
    {
        int x = 0, y = 0;
        window->GetViewStart(&x, &y);
        return wxPoint(x, y);
    }
    // One notch is 120, the delta set here, so 240 is two notches up and -360 three down. The
    // handler runs before this returns, so the new position can be read without Pump().
    void Wheel(int rotation, bool control = false, bool shift = false, bool alt = false)
    {
        wxMouseEvent event(wxEVT_MOUSEWHEEL);
        event.m_wheelRotation = rotation;
        event.m_wheelDelta = 120;
        event.m_linesPerAction = 3;
        event.m_wheelAxis = wxMOUSE_WHEEL_VERTICAL;
        event.SetControlDown(control);
        event.SetShiftDown(shift);
        event.SetAltDown(alt);
        event.SetPosition(wxPoint(100, 100));
        event.SetEventObject(window);
        window->GetEventHandler()->ProcessEvent(event);
    }
};

TEST_F(MapViewZoom, ZoomToRoundsToThreeDecimals)
{
    Open();
    // 1.2345 lies halfway and goes up to 1.235. 0.0004 ends as 0.0, so ZoomTo() does not hold the
    // factor to the lowest table step.
    const struct {
        double asked, stored;
    } cases[] = {{1.23456, 1.235}, {1.2345, 1.235}, {0.0004, 0.0}, {2.0, 2.0}, {0.3333, 0.333}};
    for (const auto& c : cases) {
        view->ZoomTo(PointF(0, 0), c.asked);
        EXPECT_DOUBLE_EQ(c.stored, view->GetZoom()) << c.asked;
    }
}

TEST_F(MapViewZoom, ZoomSetsVirtualSizeAndPostsZoom)
{
    mapSize = wxSize(400, 300);
    Open();
    view->ZoomTo(PointF(0, 0), 2.5);
    // 400 x 2.5 = 1000 and 300 x 2.5 = 750; the size is already set when ZoomTo() returns.
    EXPECT_EQ(wxSize(1000, 750), window->GetVirtualSize());
    Pump();
    EXPECT_GE(recorder.Count(UWM_UPDATE_ZOOM), 1);
}

TEST_F(MapViewZoom, ZoomStepsFollowTheTable)
{
    Open();
    view->ProcessZoom(PointF(0, 0), true);
    EXPECT_DOUBLE_EQ(1.1, view->GetZoom());
    view->ProcessZoom(PointF(0, 0), true);
    EXPECT_DOUBLE_EQ(1.25, view->GetZoom());
    // Three steps down from 1.25 pass 1.1 and 1.0 and end at 0.9.
    view->ProcessZoom(PointF(0, 0), false);
    view->ProcessZoom(PointF(0, 0), false);
    view->ProcessZoom(PointF(0, 0), false);
    EXPECT_DOUBLE_EQ(0.9, view->GetZoom());
    // 20.0 is the top of the table and 0.05, tried below, the bottom: a step beyond either end
    // leaves the zoom as it is.
    view->ZoomTo(PointF(0, 0), 20.0);
    view->ProcessZoom(PointF(0, 0), true);
    EXPECT_DOUBLE_EQ(20.0, view->GetZoom());
    view->ZoomTo(PointF(0, 0), 2.0);
    view->ProcessZoom(PointF(0, 0), true);
    EXPECT_DOUBLE_EQ(2.5, view->GetZoom());
    view->ZoomTo(PointF(0, 0), 0.05);
    view->ProcessZoom(PointF(0, 0), false);
    EXPECT_DOUBLE_EQ(0.05, view->GetZoom());
}

TEST_F(MapViewZoom, ZoomCentresThePointUnlessTheMapFits)
{
    mapSize = wxSize(2000, 1500);
    Open();
    const wxSize client = window->GetClientSize();
    view->ZoomTo(PointF(1000, 700), 1.0);
    // The point lands in the middle of the window: with a client area of 480 by 360 the position
    // would be (760, 520).
    EXPECT_EQ(wxPoint(1000 - client.x / 2, 700 - client.y / 2), Position());
    // A negative x scrolls to the left edge.
    view->ZoomTo(PointF(-5, 700), 1.0);
    EXPECT_EQ(0, Position().x);
    // The zoomed map narrower than the window: horizontal position 0 whatever the point.
    view->ZoomTo(PointF(1000, 700), 0.1);
    // At 0.1 the map is 200 by 150, smaller than the window both ways, so the vertical position is
    // 0 too.
    EXPECT_EQ(wxPoint(0, 0), Position());
}

TEST_F(MapViewZoom, ScrollStopsAtTheRange)
{
    mapSize = wxSize(2000, 1500);
    Open();
    const wxSize client = window->GetClientSize();
    window->Scroll(100000, 100000);
    EXPECT_EQ(wxPoint(2000 - client.x, 1500 - client.y), Position());
    window->Scroll(-7, -3);
    EXPECT_EQ(wxPoint(0, 0), Position());
    // In a Scroll() call -1 means "leave this axis alone", while other negative values stop at 0.
    // Starting from (40, 30) tells the two apart.
    window->Scroll(40, 30);
    window->Scroll(-1, -1);
    EXPECT_EQ(wxPoint(40, 30), Position());
}

TEST_F(MapViewZoom, WheelScrollsByTheScrollRate)
{
    mapSize = wxSize(2000, 1500);
    Open();
    // As the main frame does when the setting changes.
    window->SetScrollSpeed(25);
    window->Scroll(0, 500);
    // A notch moves by the scroll rate alone, whatever m_linesPerAction says: 500 + 25 = 525, then
    // two notches back give 475.
    Wheel(-120);
    EXPECT_EQ(wxPoint(0, 525), Position());
    Wheel(240);
    EXPECT_EQ(wxPoint(0, 475), Position());
    // Shift alone scrolls vertically as well.
    Wheel(-120, false, true);
    EXPECT_EQ(wxPoint(0, 500), Position());
    // Command and shift scroll horizontally.
    Wheel(-360, true, true);
    EXPECT_EQ(wxPoint(75, 500), Position());
    // Read with no Pump() since the last wheel turn, so the update it asked for is still pending.
    EXPECT_EQ(SCREEN_UPDATE_VIEW, view->GetPendingUpdateType());
}

TEST_F(MapViewZoom, LineScrollMovesByTheScrollRate)
{
    mapSize = wxSize(2000, 1500);
    Open();
    EXPECT_EQ(10u, window->GetScrollSpeed());
    window->Scroll(0, 100);
    wxScrollWinEvent down(wxEVT_SCROLLWIN_LINEDOWN, 0, wxVERTICAL);
    down.SetEventObject(window);
    window->GetEventHandler()->ProcessEvent(down);
    EXPECT_EQ(wxPoint(0, 110), Position());
    // A line to the left from x = 0 stays at 0, and the vertical position keeps its 110.
    wxScrollWinEvent left(wxEVT_SCROLLWIN_LINEUP, 0, wxHORIZONTAL);
    window->GetEventHandler()->ProcessEvent(left);
    EXPECT_EQ(wxPoint(0, 110), Position());
    // A rate of 0 is raised to 1, so that a line scroll still moves.
    window->SetScrollSpeed(0);
    EXPECT_EQ(1u, window->GetScrollSpeed());
}

TEST_F(MapViewZoom, CommandWheelZoomsAroundThePointer)
{
    Open();
    Wheel(120, true);
    EXPECT_DOUBLE_EQ(1.1, view->GetZoom());
    Wheel(-120, true);
    EXPECT_DOUBLE_EQ(1.0, view->GetZoom());
    // The notices of the two zooms above must arrive before the list is cleared, or they would be
    // counted with the one expected below.
    Pump();
    recorder.types.clear();
    // No rotation: no zoom change, still a zoom notice.
    Wheel(0, true);
    Pump();
    EXPECT_DOUBLE_EQ(1.0, view->GetZoom());
    EXPECT_EQ(1, recorder.Count(UWM_UPDATE_ZOOM));
}

TEST_F(MapViewZoom, ViewAndMapCoordinatesAgree)
{
    mapSize = wxSize(2000, 1500);
    GetViewHost().advancedSettings.centerZoomedOut = false;
    Open();
    // Open() replaces the host record with a fresh one, so the setting has to be made after it to
    // hold for the conversions below.
    GetViewHost().advancedSettings.centerZoomedOut = false;
    view->ZoomTo(PointF(0, 0), 2.0);
    window->Scroll(30, 50);
    // The scroll position is added before dividing by the zoom: (70 + 30) / 2 = 50 and (90 + 50) /
    // 2 = 70. The rectangle below goes the other way, 50 x 2 - 30 = 70, and its size doubles to 20
    // by 10.
    const PointF map = view->ViewToMapCoordinates(PointF(70, 90));
    EXPECT_FLOAT_EQ(50.0f, map.X);
    EXPECT_FLOAT_EQ(70.0f, map.Y);
    const wxRect shown = view->MapToViewRectangle(RectF(50, 70, 10, 5), SCREEN_UPDATE_DIRTY);
    EXPECT_EQ(wxRect(70, 90, 20, 10), shown);
}

TEST_F(MapViewZoom, WheelSizesTheFeatureAndTheLightWithinTheirBounds)
{
    Open();
    GetViewHost().appData.m_nToolSubType = ToolSubType(18);
    // The scale stays within 0.05 and 8.0. A notice is expected just where the value changes: at
    // 8.0 a notch up changes nothing and posts nothing, while 0.0526 is cut off at 0.05 and does
    // post.
    const struct {
        double from;
        int rotation;
        double to;
        bool posted;
    } scales[] = {{8.0, 120, 8.0, false}, {0.0526, -120, 0.05, true}, {1.0, 120, 1.05, true}};
    for (const auto& c : scales) {
        Pump();
        recorder.types.clear();
        doc->m_defaultFeature.m_scale = c.from;
        view->AdjustToolSize(c.rotation, wxPoint(10, 10));
        Pump();
        EXPECT_DOUBLE_EQ(c.to, doc->m_defaultFeature.m_scale) << c.from;
        EXPECT_EQ(c.posted ? 1 : 0, recorder.Count(UWM_TOOL_SELECTION)) << c.from;
    }
    GetViewHost().appData.m_nToolSubType = ToolSubType(37);
    // With this tool the same call changes the light's spread instead, held between 10 and 4000: a
    // notch down from 10.4 stops at 10.
    const struct {
        double from;
        int rotation;
        double to;
    } radii[] = {{4000.0, 120, 4000.0}, {10.4, -120, 10.0}, {100.0, -120, 95.0}};
    for (const auto& c : radii) {
        doc->m_defaultRecords.m_lightSource.SetSpread(c.from);
        view->AdjustToolSize(c.rotation, wxPoint(10, 10));
        EXPECT_DOUBLE_EQ(c.to, doc->m_defaultRecords.m_lightSource.GetSpread()) << c.from;
    }
}

TEST_F(MapViewZoom, AltWheelTurnsTheFeatureByFiveDegrees)
{
    mapSize = wxSize(2000, 1500);
    Open();
    GetViewHost().appData.m_nToolSubType = ToolSubType(18);
    // The angle wraps within a full turn: 357 + 5 = 362 becomes 2, and below 0 - 5 becomes 355.
    view->GetFeatureToolItem()->SetRotationAngle(357.0);
    Wheel(120, false, false, true);
    EXPECT_DOUBLE_EQ(2.0, view->GetFeatureToolItem()->GetRotationAngle());
    view->GetFeatureToolItem()->SetRotationAngle(0.0);
    Wheel(-120, false, false, true);
    EXPECT_DOUBLE_EQ(355.0, view->GetFeatureToolItem()->GetRotationAngle());
    // Any other tool: nothing turns and nothing scrolls.
    GetViewHost().appData.m_nToolSubType = ToolSubType(12);
    // Away from the top edge a scroll either way would show; a plain notch down would move on to
    // 310 at the default rate of 10.
    window->Scroll(0, 300);
    Wheel(-120, false, false, true);
    EXPECT_EQ(wxPoint(0, 300), Position());
    // Command with alt does nothing either.
    Wheel(-120, true, false, true);
    EXPECT_EQ(wxPoint(0, 300), Position());
    // Command alone would have stepped the zoom down to 0.9.
    EXPECT_DOUBLE_EQ(1.0, view->GetZoom());
}

} // namespace
