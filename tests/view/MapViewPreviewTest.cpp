// The fast paints over the back buffer (an item being drawn), the rulers' strips, and the
// mini map's share of each composition.
#include <wx/uiaction.h>
#include "ViewTestSupport.h"
#include "items/city/BridgeItem.h"
#include "view/overlays/GridOverlay.h"
#include "view/overlays/RulerOverlay.h"

using namespace Gdiplus;
using namespace viewtest;

namespace {

struct MapViewPreview : MapViewFixture {};

TEST_F(MapViewPreview, LandmassBeingDrawnIsPaintedWithoutComposing)
{
    GetViewHost().advancedSettings.centerZoomedOut = false;
    Open();
    GetViewHost().advancedSettings.centerZoomedOut = false;
    view->TriggerScreenUpdate(SCREEN_UPDATE_FULL, nullptr, PointF(-1, -1));
    CLandmassItem drawing;
    GraphicsPath coast;
    coast.AddRectangle(RectF(60, 40, 80, 50));
    drawing.SetBothItemPaths(&coast, &coast);
    drawing.properties.m_outline.SetShow(false);
    drawing.properties.m_shadow.SetShow(false);
    drawing.properties.m_texture.SetShow(false);
    drawing.properties.m_fill.SetShow(true);
    drawing.properties.m_fill.SetColor(Color(0xFFC04020));
    drawing.properties.m_fill.SetOpacity(100);
    view->ResetComposedPixels();
    view->AddToDirtyRegion(RectF(50, 30, 100, 70));
    // A pending change is composed first; the preview follows.
    view->TriggerScreenUpdate(SCREEN_UPDATE_TEMP_ITEM, &drawing, PointF(-1, -1));
    view->ResetComposedPixels();
    view->AddToDirtyRegion(RectF(50, 30, 100, 70));
    view->TriggerScreenUpdate(SCREEN_UPDATE_TEMP_ITEM, &drawing, PointF(-1, -1));
    EXPECT_EQ(0, view->GetComposedPixels());
    // The coast being drawn shows as its line over the map.
    const wxImage shown = WindowPixels([&] {
        view->AddToDirtyRegion(RectF(50, 30, 100, 70));
        view->TriggerScreenUpdate(SCREEN_UPDATE_TEMP_ITEM, &drawing, PointF(-1, -1));
    });
    int line = 0;
    for (int x = 57; x <= 63; ++x)
        line += Near(shown, x, 65, 0x000000, 30) ? 1 : 0;
    EXPECT_GT(line, 0) << Describe(shown, 60, 65);
    // Nothing of it went into the back buffer.
    Color c;
    view->GetViewBitmap()->GetPixel(60, 65, &c);
    EXPECT_FALSE(Near(shown, 60, 65, c.GetValue() & 0xFFFFFF, 30));
    // The paint left the dirty region empty (no hint was shown).
    EXPECT_EQ(0.0f, view->GetDirtyBounds().Width);
}

TEST_F(MapViewPreview, StartedToolItemIsDrawnAndLeavesItsPreviewArea)
{
    GetViewHost().advancedSettings.centerZoomedOut = false;
    Open();
    GetViewHost().advancedSettings.centerZoomedOut = false;
    view->TriggerScreenUpdate(SCREEN_UPDATE_FULL, nullptr, PointF(-1, -1));
    // the bridge tool's item as a plain deck of the kind's colour along the rectangle's diagonal
    auto* region = dynamic_cast<CBridgeItem*>(view->GetToolItem(ITEM_BRIDGE));
    ASSERT_NE(nullptr, region);
    CBridgeProperties& deck = region->properties;
    deck.m_size = 4;
    deck.m_color = KindColour(ITEM_BRIDGE);
    deck.m_planksShow = deck.m_railingShow = deck.m_postsShow = deck.m_shadowing = false;
    deck.m_texture.SetShow(false);
    ASSERT_NE(nullptr, view->GetToolItem(ITEM_LANDMASS));
    // Nothing started: the paint shows the map and leaves an empty region.
    view->TriggerScreenUpdate(SCREEN_UPDATE_TEMP_ITEM, nullptr, PointF(-1, -1));
    EXPECT_EQ(0.0f, view->GetDirtyBounds().Width);
    region->SetPolyline({PointF(60, 40), PointF(140, 90)});
    view->ZoomTo(PointF(0, 0), 2.0);
    // The tool adds what its item covers before it asks for the preview.
    view->AddToDirtyRegion(RectF(60, 40, 80, 50));
    view->TriggerScreenUpdate(SCREEN_UPDATE_TEMP_ITEM, nullptr, PointF(-1, -1));
    const wxImage shown = WindowPixels([&] {
        view->AddToDirtyRegion(RectF(60, 40, 80, 50));
        view->TriggerScreenUpdate(SCREEN_UPDATE_TEMP_ITEM, nullptr, PointF(-1, -1));
    });
    const unsigned colour = KindColour(ITEM_BRIDGE).GetValue() & 0xFFFFFF;
    EXPECT_TRUE(Near(shown, 200, 130, colour, 10)) << Describe(shown, 200, 130);
    // The bridge measures the centre line it drew (with a margin) as its preview area, and the
    // paint leaves that area in the dirty region so that the next paint clears the piece.
    const RectF measured = region->GetPreviewBounds(false);
    EXPECT_LT(measured.X, 60.0f);
    EXPECT_GT(measured.X + measured.Width, 140.0f);
    EXPECT_LT(measured.Y, 40.0f);
    EXPECT_GT(measured.Y + measured.Height, 90.0f);
    EXPECT_GT(view->GetDirtyBounds().Width, 0.0f);
    region->Reset();
}

TEST_F(MapViewPreview, RulersShiftTheMapByTheirWidth)
{
    GetViewHost().advancedSettings.centerZoomedOut = false;
    Open();
    GetViewHost().advancedSettings.centerZoomedOut = false;
    view->GetRulerOverlay()->SetVisible(true);
    AddChild(ITEM_REGION, RectF(0, 0, 30, 30));
    base->PreRenderCombined(false, wxString(), RectF(), false);
    view->OnUpdate(nullptr, nullptr);
    view->TriggerScreenUpdate(SCREEN_UPDATE_FULL, nullptr, PointF(-1, -1));
    const wxImage shown = WindowPixels();
    const unsigned region = KindColour(ITEM_REGION).GetValue() & 0xFFFFFF;
    EXPECT_TRUE(Near(shown, 25, 25, region, 8)) << Describe(shown, 25, 25);
    // The strips are the rulers', not the map's.
    EXPECT_FALSE(Near(shown, 25, 10, region, 40)) << Describe(shown, 25, 10);
    EXPECT_FALSE(Near(shown, 10, 25, region, 40)) << Describe(shown, 10, 25);
    EXPECT_FLOAT_EQ(20.0f, view->GetRulerOffset().X);
    const PointF map = view->ViewToMapCoordinates(PointF(30, 40));
    EXPECT_FLOAT_EQ(10.0f, map.X);
    EXPECT_FLOAT_EQ(20.0f, map.Y);
}

TEST_F(MapViewPreview, MiniMapClipGrowsWithCompositionsAndEmptiesWhenTaken)
{
    Open();
    view->TriggerScreenUpdate(SCREEN_UPDATE_FULL, nullptr, PointF(-1, -1));
    RectF clip = view->GetMiniMapClip();
    EXPECT_EQ(400.0f, clip.Width);
    EXPECT_EQ(300.0f, clip.Height);
    EXPECT_EQ(0.0f, view->GetMiniMapClip().Width);
    view->AddToDirtyRegion(RectF(10, 20, 30, 40));
    view->TriggerScreenUpdate(SCREEN_UPDATE_DIRTY, nullptr, PointF(-1, -1));
    view->AddToDirtyRegion(RectF(100, 20, 10, 10));
    view->TriggerScreenUpdate(SCREEN_UPDATE_DIRTY, nullptr, PointF(-1, -1));
    clip = view->GetMiniMapClip();
    EXPECT_EQ(10.0f, clip.X);
    EXPECT_EQ(100.0f, clip.Width);
    EXPECT_EQ(40.0f, clip.Height);
}

TEST_F(MapViewPreview, HintShownOverTheMapIsRepaintedAwayNextTime)
{
    GetViewHost().advancedSettings.centerZoomedOut = false;
    Open();
    GetViewHost().advancedSettings.centerZoomedOut = false;
    view->TriggerScreenUpdate(SCREEN_UPDATE_FULL, nullptr, PointF(-1, -1));
    view->GetActionHint().SetHighlightPoint(PointF(100, 100), ActionHintType(7), "");
    view->TriggerScreenUpdate(SCREEN_UPDATE_TEMP_ITEM, nullptr, PointF(-1, -1));
    const wxImage shown = WindowPixels([&] {
        view->GetActionHint().SetHighlightPoint(PointF(100, 100), ActionHintType(7), "");
        view->TriggerScreenUpdate(SCREEN_UPDATE_TEMP_ITEM, nullptr, PointF(-1, -1));
    });
    EXPECT_TRUE(Near(shown, 100, 100, 0xB5E61D, 6)) << Describe(shown, 100, 100);
    // Drawing cleared the point and left its area for the next paint.
    EXPECT_FALSE(view->GetActionHint().IsValid());
    const RectF dirty = view->GetDirtyBounds();
    EXPECT_LT(dirty.X, 100.0f);
    EXPECT_GT(dirty.X + dirty.Width, 140.0f);
    view->TriggerScreenUpdate(SCREEN_UPDATE_DIRTY, nullptr, PointF(-1, -1));
    const wxImage after = WindowPixels();
    EXPECT_FALSE(Near(after, 100, 100, 0xB5E61D, 6)) << Describe(after, 100, 100);
}

TEST_F(MapViewPreview, CellPathWhileSnappingToCentres)
{
    mapSize = wxSize(1000, 800);
    Open();
    CGridOptions grid;
    grid.gridType = GRID_TYPE_RECTANGLE;
    grid.width = 1000;
    grid.height = 800;
    grid.SetShow(true);
    view->GetGridOverlay()->SetAllGridOverlayOptions({grid});
    Bitmap target(1000, 800, PixelFormat32bppPARGB);
    Graphics graphics(&target);
    const RectF given(1, 2, 3, 4);
    // Not snapping to centres: the rectangle as given.
    view->SetGridSnap(0);
    EXPECT_EQ(1.0f, view->GetTilePathExpansion(&graphics, given, 0, PointF(30, 40), PointF(260, 140)).X);
    view->SetGridSnap(1);
    // A pen other than fractal or line, or the command key held: as given.
    EXPECT_EQ(1.0f, view->GetTilePathExpansion(&graphics, given, 1, PointF(30, 40), PointF(260, 140)).X);
    GetViewHost().appData.m_bCtrlDown = true;
    EXPECT_EQ(1.0f, view->GetTilePathExpansion(&graphics, given, 3, PointF(30, 40), PointF(260, 140)).X);
    GetViewHost().appData.m_bCtrlDown = false;
    // The cells from (30, 40) to (260, 140): four cells from x 0 to 300.
    const RectF cells = view->GetTilePathExpansion(&graphics, given, 3, PointF(30, 40), PointF(260, 140));
    EXPECT_LE(cells.X, 1.0f);
    EXPECT_GE(cells.X + cells.Width, 299.0f);
    EXPECT_GE(cells.Y + cells.Height, 199.0f);
}

TEST_F(MapViewPreview, RulerTicksFollowTheMouse)
{
    GetViewHost().advancedSettings.centerZoomedOut = false;
    Open();
    GetViewHost().advancedSettings.centerZoomedOut = false;
    view->GetRulerOverlay()->SetVisible(true);
    view->OnUpdate(nullptr, nullptr);
    view->TriggerScreenUpdate(SCREEN_UPDATE_FULL, nullptr, PointF(-1, -1));
    wxUIActionSimulator mouse;
    mouse.MouseMove(window->ClientToScreen(wxPoint(150, 120)));
    Pump(50);
    const wxImage shown = WindowPixels([&] {
        view->TriggerScreenUpdate(SCREEN_UPDATE_RULER_TOP, nullptr, PointF(-1, -1));
        view->TriggerScreenUpdate(SCREEN_UPDATE_RULER_LEFT, nullptr, PointF(-1, -1));
    });
    auto red = [&](int x, int y) { return shown.GetRed(x, y) > 180 && shown.GetGreen(x, y) < 90; };
    int top = 0, left = 0;
    for (int x = 145; x <= 155; ++x)
        for (int y = 0; y < 20; ++y)
            top += red(x, y) ? 1 : 0;
    for (int y = 115; y <= 125; ++y)
        for (int x = 0; x < 20; ++x)
            left += red(x, y) ? 1 : 0;
    EXPECT_GT(top, 0);
    EXPECT_GT(left, 0);
    // Away from the pointer the strips carry no tick.
    int elsewhere = 0;
    for (int x = 250; x <= 300; ++x)
        for (int y = 0; y < 20; ++y)
            elsewhere += red(x, y) ? 1 : 0;
    EXPECT_EQ(0, elsewhere);
}

} // namespace
