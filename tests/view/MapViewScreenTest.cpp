// The map window on screen: a new map shows the canvas pattern, the base landmass's children and
// grey margins, centred when zoomed out; a change recomposes and repaints only its rectangle.
#include "ViewTestSupport.h"

using namespace Gdiplus;
using namespace viewtest;

namespace {

// The tests share one pattern: set mapSize and clientSize before Open, drive the view with
// TriggerScreenUpdate, then read either the window's pixels or the view's own counters. Map sizes
// left unset come out as 400 x 300, which the probes at 398 and 402 rely on.
struct MapViewScreen : MapViewFixture {};

TEST_F(MapViewScreen, NewMapShowsPatternLandmassAndCentredMargins)
{
    mapSize = wxSize(400, 300);
    clientSize = wxSize(480, 360);
    GetViewHost().advancedSettings.centerZoomedOut = true;
    Open();
    HideCanvasFill();
    AddChild(ITEM_REGION, RectF(200, 150, 100, 60));
    // The canvas and the landmass's children are rendered ahead of the full update, so that update
    // has both to compose when the pixels are read back.
    view->PreRenderCanvas();
    base->PreRenderCombined(false, wxString(), RectF(), false);
    view->TriggerScreenUpdate(SCREEN_UPDATE_FULL, nullptr, PointF(-1, -1));
    const wxImage shown = WindowPixels();
    const wxSize client = window->GetClientSize();
    // The origin is worked out from the client size actually obtained, not the one requested. At
    // exactly 480 x 360 it is (40, 30), so the map covers x 40 to 439 and y 30 to 329.
    const int xo = (client.x - 400) / 2, yo = (client.y - 300) / 2;
    // The pattern: white at the origin, grey in the next square, both ways.
    EXPECT_TRUE(Near(shown, xo + 2, yo + 2, 0xFFFFFF)) << Describe(shown, xo + 2, yo + 2);
    // Offsets 2 and 18 lie in neighbouring squares of the pattern. The diagonal probe must be
    // white again, which tells a checkerboard from stripes.
    EXPECT_TRUE(Near(shown, xo + 18, yo + 2, 0xD3D3D3)) << Describe(shown, xo + 18, yo + 2);
    EXPECT_TRUE(Near(shown, xo + 2, yo + 18, 0xD3D3D3)) << Describe(shown, xo + 2, yo + 18);
    EXPECT_TRUE(Near(shown, xo + 18, yo + 18, 0xFFFFFF)) << Describe(shown, xo + 18, yo + 18);
    // The base landmass's child.
    const unsigned region = KindColour(ITEM_REGION).GetValue() & 0xFFFFFF;
    // Map point (250, 180) is the middle of the 100 x 60 region at (200, 150), so its outline
    // can't affect the probe.
    EXPECT_TRUE(Near(shown, xo + 250, yo + 180, region, 8)) << Describe(shown, xo + 250, yo + 180);
    // Grey margins on every side.
    for (const wxPoint p : {wxPoint(xo - 3, yo + 100), wxPoint(xo + 403, yo + 100), wxPoint(xo + 100, yo - 3),
                            wxPoint(xo + 100, yo + 303), wxPoint(1, 1), wxPoint(client.x - 1, client.y - 1)})
        EXPECT_TRUE(Near(shown, p.x, p.y, 0x808080)) << Describe(shown, p.x, p.y);
    // SCREEN_UPDATE_VIEW is the resting value: reading it here shows that the paint has used up
    // the full update.
    EXPECT_EQ(SCREEN_UPDATE_VIEW, view->GetPendingUpdateType());
}

TEST_F(MapViewScreen, MapSitsTopLeftWithoutCentring)
{
    GetViewHost().advancedSettings.centerZoomedOut = false;
    Open();
    // Set on both sides of Open, so centring is off while the view opens and also afterwards,
    // whatever Open does to the settings.
    GetViewHost().advancedSettings.centerZoomedOut = false;
    HideCanvasFill();
    view->PreRenderCanvas();
    view->TriggerScreenUpdate(SCREEN_UPDATE_FULL, nullptr, PointF(-1, -1));
    const wxImage shown = WindowPixels();
    EXPECT_TRUE(Near(shown, 2, 2, 0xFFFFFF)) << Describe(shown, 2, 2);
    // Just inside the right edge either pattern colour will do; what matters is that x = 398 is
    // still map and x = 402 is already margin.
    EXPECT_TRUE(Near(shown, 398, 150, 0xFFFFFF) || Near(shown, 398, 150, 0xD3D3D3)) << Describe(shown, 398, 150);
    EXPECT_TRUE(Near(shown, 402, 150, 0x808080)) << Describe(shown, 402, 150);
    EXPECT_TRUE(Near(shown, 100, 302, 0x808080)) << Describe(shown, 100, 302);
}

TEST_F(MapViewScreen, ZoomAboveOneIsBlocky)
{
    GetViewHost().advancedSettings.centerZoomedOut = false;
    Open();
    GetViewHost().advancedSettings.centerZoomedOut = false;
    AddChild(ITEM_REGION, RectF(10, 10, 20, 20));
    base->PreRenderCombined(false, wxString(), RectF(), false);
    view->TriggerScreenUpdate(SCREEN_UPDATE_FULL, nullptr, PointF(-1, -1));
    // With the origin held at (0, 0) and centring off, map pixel (mx, my) covers window pixels 4mx
    // to 4mx + 3 across and 4my to 4my + 3 down.
    view->ZoomTo(PointF(0, 0), 4.0);
    const wxImage shown = WindowPixels();
    // The mask drops the alpha byte, because Near compares 0xRRGGBB values.
    const unsigned region = KindColour(ITEM_REGION).GetValue() & 0xFFFFFF;
    // Window pixel 62 belongs to map pixel 15, well inside the region's 10 to 30.
    EXPECT_TRUE(Near(shown, 62, 62, region, 8)) << Describe(shown, 62, 62);
    // Every map pixel around the region's edge is one uniform 4 x 4 block on screen.
    for (int my = 8; my < 14; ++my)
        for (int mx = 8; mx < 14; ++mx) {
            const unsigned first = (unsigned(shown.GetRed(mx * 4, my * 4)) << 16) |
                                   (unsigned(shown.GetGreen(mx * 4, my * 4)) << 8) | shown.GetBlue(mx * 4, my * 4);
            // d walks the block row by row: d = 6 is column 2, row 1. The tolerance is 0, so
            // smoothing across the region's edge at map pixel 10 would fail here.
            for (int d = 0; d < 16; ++d)
                ASSERT_TRUE(Near(shown, mx * 4 + d % 4, my * 4 + d / 4, first, 0))
                    << "map pixel " << mx << "," << my << " " << Describe(shown, mx * 4 + d % 4, my * 4 + d / 4);
        }
}

TEST_F(MapViewScreen, ChangeRepaintsOnlyItsRectangleBeforeReturning)
{
    mapSize = wxSize(1000, 800);
    GetViewHost().advancedSettings.centerZoomedOut = false;
    Open();
    GetViewHost().advancedSettings.centerZoomedOut = false;
    view->TriggerScreenUpdate(SCREEN_UPDATE_FULL, nullptr, PointF(-1, -1));
    // Pending paints are drained before the counter is reset, so the 600 pixels expected below
    // belong to the dirty update alone.
    Pump();
    view->ResetComposedPixels();
    const RectF changed(100, 120, 30, 20);
    view->AddToDirtyRegion(changed);
    view->TriggerScreenUpdate(SCREEN_UPDATE_DIRTY, nullptr, PointF(-1, -1));
    // Composed inside the dirty rectangle only, and painted before the call returned.
    EXPECT_EQ(30 * 20, view->GetComposedPixels());
    // No Pump comes between the trigger and this check, so a paint left for the event loop would
    // be caught as a pending dirty update.
    EXPECT_EQ(SCREEN_UPDATE_VIEW, view->GetPendingUpdateType());
    const wxRect painted = view->GetLastPaintRect();
    EXPECT_TRUE(painted.Contains(wxRect(100, 120, 30, 20))) << painted.x << "," << painted.y;
    // The paint may be somewhat larger than the change: 50 x 40 leaves room for 10 pixels on each
    // side of 30 x 20.
    EXPECT_LE(painted.width * painted.height, 50 * 40);
    // The paint emptied the dirty region.
    EXPECT_FALSE(view->IsDirtyInfinite());
    EXPECT_EQ(0.0f, view->GetDirtyBounds().Width);
}

TEST_F(MapViewScreen, ItemChangeShowsAfterDirtyUpdate)
{
    GetViewHost().advancedSettings.centerZoomedOut = false;
    Open();
    GetViewHost().advancedSettings.centerZoomedOut = false;
    view->TriggerScreenUpdate(SCREEN_UPDATE_FULL, nullptr, PointF(-1, -1));
    // Added after the full update, so that composition can't have contained it. The landmass is
    // then re-rendered in the child's rectangle before the dirty update composes the same area.
    CItem* child = AddChild(ITEM_REGION, RectF(50, 60, 40, 30));
    base->PreRenderCombined(false, wxString(), RectF(50, 60, 40, 30), false);
    view->AddToDirtyRegion(child->GetBounds(false));
    view->TriggerScreenUpdate(SCREEN_UPDATE_DIRTY, nullptr, PointF(-1, -1));
    const wxImage shown = WindowPixels();
    const unsigned region = KindColour(ITEM_REGION).GetValue() & 0xFFFFFF;
    EXPECT_TRUE(Near(shown, 70, 75, region, 8)) << Describe(shown, 70, 75);
}

TEST_F(MapViewScreen, PendingUpdateMerging)
{
    Open();
    view->TriggerScreenUpdate(SCREEN_UPDATE_FULL, nullptr, PointF(-1, -1));
    // Hold paints back: the window is hidden, so requests stay pending.
    frame->Hide();
    Pump();
    view->AddToDirtyRegion(RectF(1, 1, 2, 2));
    view->TriggerScreenUpdate(SCREEN_UPDATE_DIRTY, nullptr, PointF(-1, -1));
    EXPECT_EQ(SCREEN_UPDATE_DIRTY, view->GetPendingUpdateType());
    // Each request merges with the one still pending, so the order of these steps matters. A
    // temporary-item update doesn't displace the dirty one, while the ruler and full updates each
    // take over.
    view->TriggerScreenUpdate(SCREEN_UPDATE_TEMP_ITEM, nullptr, PointF(-1, -1));
    EXPECT_EQ(SCREEN_UPDATE_DIRTY, view->GetPendingUpdateType());
    view->TriggerScreenUpdate(SCREEN_UPDATE_RULER_TOP, nullptr, PointF(-1, -1));
    EXPECT_EQ(SCREEN_UPDATE_RULER_TOP, view->GetPendingUpdateType());
    view->TriggerScreenUpdate(SCREEN_UPDATE_FULL, nullptr, PointF(-1, -1));
    EXPECT_EQ(SCREEN_UPDATE_FULL, view->GetPendingUpdateType());
    // A full update also widens the small 2 x 2 dirty region to everything.
    EXPECT_TRUE(view->IsDirtyInfinite());
}

TEST_F(MapViewScreen, FirstUpdatePostsInitOnce)
{
    Open();
    Pump();
    EXPECT_EQ(1, recorder.Count(UWM_VIEW_INIT));
    EXPECT_EQ(1, recorder.Count(UWM_UPDATE_LAYERS));
    // The default (hidden) shoreline style, no grids, then the projection and the border.
    ASSERT_EQ(3, recorder.Count(UWM_LAYERS_ADD_OVERLAY));
    // The extra parentheses keep the macro from splitting the braced list at its commas.
    EXPECT_EQ((std::vector<wxString>{"Shoreline 1", "", ""}), recorder.names);
    // A second update by hand must not announce the view again, so the count of UWM_VIEW_INIT
    // stays at 1.
    view->OnUpdate(nullptr, nullptr);
    Pump();
    EXPECT_EQ(1, recorder.Count(UWM_VIEW_INIT));
    EXPECT_GE(recorder.Count(UWM_MINIMAP_UPDATE), 1);
}

} // namespace
