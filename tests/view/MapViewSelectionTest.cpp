// The map view's selection operations, selection boxes, box-select rubber band, and the small
// view operations around them.
#include "ViewTestSupport.h"
#include "items/landmass/Shoreline.h"

using namespace Gdiplus;
using namespace viewtest;

namespace {

// Tests select children through Select or a wider rectangle, then compare the view's answers with
// the state of the base landmass and its items.
struct MapViewSelection : MapViewFixture {
    // Selects the child as the select tool's click does: through the parent's rectangle pick.
    void Select(CItem* child)
    {
        // The pick is by rectangle, so other children inside these bounds would be selected too.
        // Tests that need a single selection keep their items apart.
        const RectF b = child->GetBounds(false);
        base->SelectChildren(b, PointF(-1, -1), true);
    }
};

TEST_F(MapViewSelection, BaseLandmassAloneIsNoSelection)
{
    Open();
    base->SetSelected(true, PointF(0, 0), *view->GetAppData());
    EXPECT_EQ(nullptr, view->GetFirstSelectedItem());
    // The base landmass is marked selected, yet the view reports an empty rectangle instead of the
    // whole map.
    const RectF none = view->GetSelectionRect(false);
    EXPECT_EQ(0.0f, none.Width);
    EXPECT_EQ(0.0f, none.Height);
}

TEST_F(MapViewSelection, SelectedChildIsFirstAndBoundsTheSelection)
{
    Open();
    CItem* child = AddChild(ITEM_REGION, RectF(40, 50, 30, 20));
    AddChild(ITEM_REGION, RectF(200, 150, 30, 20));
    Select(child);
    ASSERT_TRUE(base->IsChildSelected());
    EXPECT_EQ(child, view->GetFirstSelectedItem());
    const RectF r = view->GetSelectionRect(false);
    // The rectangle may be a little larger than the child's 40 to 70, so only limits are checked.
    // Staying below 150 shows that the unselected item at 200 is left out.
    EXPECT_LE(r.X, 40.0f);
    EXPECT_GE(r.X + r.Width, 70.0f);
    EXPECT_LT(r.X + r.Width, 150.0f);

    view->DeselectAllItems(true, true, nullptr);
    EXPECT_FALSE(base->IsChildSelected());
    EXPECT_EQ(nullptr, view->GetFirstSelectedItem());
    Pump();
    EXPECT_GE(recorder.Count(UWM_MINIMAP_UPDATE), 1);
}

TEST_F(MapViewSelection, ForcedDeselectClearsEverySelection)
{
    Open();
    CItem* child = AddChild(ITEM_REGION, RectF(40, 50, 30, 20));
    Select(child);
    ASSERT_TRUE(child->IsSelected());
    // The child's own flag and the parent's record of a selected child must both be cleared.
    view->ForcedDeselectAllItems(true);
    EXPECT_FALSE(child->IsSelected());
    EXPECT_FALSE(base->IsChildSelected());
    EXPECT_EQ(nullptr, view->GetFirstSelectedItem());
}

TEST_F(MapViewSelection, SelectAllSkipsHiddenLandmasses)
{
    Open();
    auto* hidden = new CLandmassItem();
    GraphicsPath coast;
    coast.AddRectangle(RectF(10, 10, 50, 50));
    hidden->SetBothItemPaths(&coast, &coast);
    hidden->AssignRenderBitmap(doc->NewBitmapHolder(), doc->NewBitmapHolder());
    hidden->SetVisibility(false);
    // The document's list holds the raw pointer from here on; the test doesn't delete it.
    doc->DocVarsGetPointer()->m_landmasses.push_back(hidden);
    CItem* child = AddChild(ITEM_REGION, RectF(100, 100, 20, 20));
    view->SelectAllItems(false, false);
    EXPECT_FALSE(hidden->IsSelected());
    EXPECT_TRUE(child->IsSelected());
    view->DeselectAllItems(false, false, nullptr);
    EXPECT_FALSE(child->IsSelected());
    EXPECT_FALSE(base->IsChildSelected());
}

TEST_F(MapViewSelection, TransformToolBoxTakesItsHandlesFromTheSelection)
{
    Open();
    CItem* region = AddChild(ITEM_REGION, RectF(40, 50, 30, 20));
    CItem* label = AddChild(ITEM_LABEL, RectF(100, 50, 30, 20));
    // The rectangle spans x 30 to 140 and y 40 to 80, enough to take in both the region and the
    // label.
    base->SelectChildren(RectF(30, 40, 110, 40), PointF(-1, -1), true);
    ASSERT_TRUE(region->IsSelected());
    ASSERT_TRUE(label->IsSelected());
    ASSERT_TRUE(base->IsMultiSelection());
    GetViewHost().appData.m_nToolType = ToolType(0);
    // The tool is set directly in the application data, without SetTool, so the view update below
    // is what gives the box its handles.
    GetViewHost().appData.m_nToolSubType = ToolSubType(2);
    view->GetSelectionBox().SetShowScaleHandles(true);
    view->TriggerScreenUpdate(SCREEN_UPDATE_VIEW, nullptr, PointF(-1, -1));
    // The common box shows on the window over the map's colour.
    const wxImage shown = WindowPixels();
    int marked = 0;
    const wxSize client = window->GetClientSize();
    const int xo = (client.x - 400) / 2, yo = (client.y - 300) / 2;
    // The searched area is the selection's surroundings, map x 20 to 159 and y 30 to 89. Counting
    // dark pixels avoids depending on the exact place of the box's lines.
    for (int x = xo + 20; x < xo + 160; ++x)
        for (int y = yo + 30; y < yo + 90; ++y)
            marked += Near(shown, x, y, 0x000000, 40) ? 1 : 0;
    EXPECT_GT(marked, 20);
    // A point label in the selection keeps the scale handles to the corners.
    EXPECT_TRUE(view->GetSelectionBox().GetShowScaleHandles());
    EXPECT_TRUE(view->GetSelectionBox().IsCornerHandlesOnly());

    // With the select tool the box keeps what it had.
    GetViewHost().appData.m_nToolSubType = ToolSubType(1);
    // Set to the opposite of what the update above produced, so an update that still adjusted the
    // box would show.
    view->GetSelectionBox().SetCornerHandlesOnly(false);
    view->TriggerScreenUpdate(SCREEN_UPDATE_VIEW, nullptr, PointF(-1, -1));
    EXPECT_FALSE(view->GetSelectionBox().IsCornerHandlesOnly());
}

TEST_F(MapViewSelection, BoxSelectPreviewDrawsTheBandAndLeavesItsArea)
{
    GetViewHost().advancedSettings.centerZoomedOut = false;
    Open();
    GetViewHost().advancedSettings.centerZoomedOut = false;
    view->TriggerScreenUpdate(SCREEN_UPDATE_FULL, nullptr, PointF(-1, -1));
    // The drag's start is read from the application data; the update call passes only the current
    // point.
    view->GetAppData()->m_ptDown = PointF(150, 120);
    // Dragged up and to the left of its start.
    view->TriggerScreenUpdate(SCREEN_UPDATE_BOX_SELECT, nullptr, PointF(50, 60));
    // The first step had an empty region to grow: the next one repaints the band.
    view->TriggerScreenUpdate(SCREEN_UPDATE_BOX_SELECT, nullptr, PointF(50, 60));
    // The band runs from (50, 60) to (150, 120). Grown by 5 on each side, that gives 45, 55, 110
    // and 70.
    const RectF dirty = view->GetDirtyBounds();
    EXPECT_FLOAT_EQ(45.0f, dirty.X);
    EXPECT_FLOAT_EQ(55.0f, dirty.Y);
    EXPECT_FLOAT_EQ(110.0f, dirty.Width);
    EXPECT_FLOAT_EQ(70.0f, dirty.Height);
    // The callback repeats the drag step while the picture is taken, so that the band is part of
    // it.
    const wxImage shown =
        WindowPixels([&] { view->TriggerScreenUpdate(SCREEN_UPDATE_BOX_SELECT, nullptr, PointF(50, 60)); });
    // The band's corner and edges: white or black dashes, on the canvas's colour elsewhere.
    auto band = [&](int x, int y) { return Near(shown, x, y, 0xFFFFFF) || Near(shown, x, y, 0x000000); };
    EXPECT_TRUE(band(50, 90)) << Describe(shown, 50, 90);
    EXPECT_TRUE(band(100, 60)) << Describe(shown, 100, 60);
    // The middle of the band must be neither black nor white, which shows that it is an outline
    // and not a filled box.
    EXPECT_FALSE(band(100, 90)) << Describe(shown, 100, 90);
}

TEST_F(MapViewSelection, ChangeWhollyOffScreenComposesWithoutPainting)
{
    mapSize = wxSize(3000, 3000);
    GetViewHost().advancedSettings.centerZoomedOut = false;
    Open();
    GetViewHost().advancedSettings.centerZoomedOut = false;
    view->TriggerScreenUpdate(SCREEN_UPDATE_FULL, nullptr, PointF(-1, -1));
    const wxRect before = view->GetLastPaintRect();
    view->ResetComposedPixels();
    view->AddToDirtyRegion(RectF(2800, 2800, 10, 10));
    view->TriggerScreenUpdate(SCREEN_UPDATE_DIRTY, nullptr, PointF(-1, -1));
    // The 10 x 10 change is still composed, so the bitmap is current when that part scrolls into
    // view; only the paint is skipped.
    EXPECT_EQ(100, view->GetComposedPixels());
    EXPECT_EQ(before, view->GetLastPaintRect());
}

TEST_F(MapViewSelection, DetachedWindowPaintsNothing)
{
    Open();
    view->TriggerScreenUpdate(SCREEN_UPDATE_FULL, nullptr, PointF(-1, -1));
    view->ResetComposedPixels();
    window->SetClosing();
    // Refresh marks the whole window for painting and Update asks for that paint at once, so a
    // closing window gets every chance to draw.
    window->Refresh(false);
    window->Update();
    Pump();
    EXPECT_EQ(0, view->GetComposedPixels());
}

TEST_F(MapViewSelection, RulerUnitsOutOfRangeKeepTheUnitsAndRedraw)
{
    Open();
    wxCommandEvent units;
    units.SetInt(3);
    view->SetRulerUnits(units);
    EXPECT_EQ(3, view->GetRulerUnits());
    units.SetInt(7);
    // Reset between the two calls, so the 120,000 pixels expected come from the refused value 7
    // alone.
    view->ResetComposedPixels();
    view->SetRulerUnits(units);
    EXPECT_EQ(3, view->GetRulerUnits());
    EXPECT_EQ(400 * 300, view->GetComposedPixels());
}

TEST_F(MapViewSelection, RedrawRequestRecomposesEverything)
{
    Open();
    view->TriggerScreenUpdate(SCREEN_UPDATE_FULL, nullptr, PointF(-1, -1));
    Pump();
    // Emptied so that front() below is the first event caused by the redraw request.
    recorder.types.clear();
    recorder.ints.clear();
    view->ResetComposedPixels();
    // As the shoreline worker posts it to the window.
    wxCommandEvent redraw(UWM_REDRAW_VIEW, 0);
    // ProcessEvent runs the handler before returning, so the composed pixels can be checked at
    // once, while the posted status event needs the Pump.
    window->GetEventHandler()->ProcessEvent(redraw);
    EXPECT_EQ(400 * 300, view->GetComposedPixels());
    Pump();
    ASSERT_GE(recorder.Count(UWM_UPDATE_STATUS), 1);
    EXPECT_EQ(UWM_UPDATE_STATUS, recorder.types.front());
    EXPECT_EQ(0, recorder.ints.front());
}

TEST_F(MapViewSelection, PreviewQualityReachesTheItemsAndRecomposes)
{
    Open();
    view->ResetComposedPixels();
    view->SetPreviewQuality(PreviewQuality(0));
    EXPECT_EQ(PreviewQuality(0), GetViewHost().appData.m_previewQuality);
    EXPECT_EQ(400 * 300, view->GetComposedPixels());
}

TEST_F(MapViewSelection, RecenterFromTheMiniMapCorner)
{
    mapSize = wxSize(3000, 3000);
    Open();
    // Scrolled away first; otherwise a start of (0, 0) would prove nothing about Recenter.
    window->Scroll(500, 700);
    view->Recenter(wxRect(0, 0, 150, 150));
    int x = -1, y = -1;
    window->GetViewStart(&x, &y);
    EXPECT_EQ(0, x);
    EXPECT_EQ(0, y);
    view->Recenter(wxRect(75, 75, 76, 76));
    window->GetViewStart(&x, &y);
    const wxSize client = window->GetClientSize();
    // Map x 1500 must end up in the middle of the window: a client 1,000 wide would start at 1000.
    // Comparing scroll units with pixels works only at one pixel per unit.
    EXPECT_EQ(1500 - client.x / 2, x);
}

TEST_F(MapViewSelection, MapTooLargeForABitmapShowsNoBuffer)
{
    mapSize = wxSize(40000, 100);
    Open();
    view->TriggerScreenUpdate(SCREEN_UPDATE_FULL, nullptr, PointF(-1, -1));
    EXPECT_EQ(nullptr, view->GetViewBitmap());
    // The update is used up even though there is no bitmap to show, so it doesn't stay pending.
    EXPECT_EQ(SCREEN_UPDATE_VIEW, view->GetPendingUpdateType());
}

TEST_F(MapViewSelection, CaretBlinksOnlyWithTheLabelTool)
{
    Open();
    GetViewHost().appData.m_nToolSubType = ToolSubType(16);
    view->ShowLabelCaret(false);
    EXPECT_TRUE(view->IsCaretTimerRunning());
    EXPECT_TRUE(view->IsCaretVisible());
    wxTimer source;
    // The event needs a timer to refer to, but that timer is never started. Ticks are delivered by
    // calling the handler, so the test doesn't wait for real blinks.
    wxTimerEvent tick(source);
    view->OnCaretTimer(tick);
    EXPECT_FALSE(view->IsCaretVisible());
    view->OnCaretTimer(tick);
    EXPECT_TRUE(view->IsCaretVisible());
    // Shown again without restarting: the caret stays as it is.
    view->OnCaretTimer(tick);
    view->ShowLabelCaret(false);
    EXPECT_FALSE(view->IsCaretVisible());
    // With true the caret is shown again even if the last tick had hidden it.
    view->ShowLabelCaret(true);
    EXPECT_TRUE(view->IsCaretVisible());
    // Another tool: the next tick stops the timer.
    GetViewHost().appData.m_nToolSubType = ToolSubType(1);
    view->OnCaretTimer(tick);
    EXPECT_FALSE(view->IsCaretTimerRunning());
    // The tick that stops the timer leaves the caret in its visible state, not toggled off.
    EXPECT_TRUE(view->IsCaretVisible());
}

} // namespace
