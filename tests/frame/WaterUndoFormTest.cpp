// Rivers, water and contour regions drawn with their tools, looked at (the pointer over them, a
// click that selects them, the map drawn again) and edited (a nudge with an arrow key, a corner
// pulled, undo): what the map stores for them depends on their shape alone, so that the undo ring
// still holds the map after a look, and an undo gives back the bytes of the step it returns to.
#include <cmath>
#include <memory>
#include <vector>
#include <wx/uiaction.h>
#include "BarsOnAMap.h"
#include "app/UpdateMgr.h"
#include "archive/files/XMLArchive.h"
#include "items/overland/RiverItem.h"

using namespace barsonamap;
using Gdiplus::PointF;

class WaterUndoForm : public BarsOnAMap
{
protected:
    // An item of straight segments through the points, drawn with the tool's clicks and ended
    // with a right click.
    void DrawWith(ToolSubType tool, CToolSettings& settings, const std::vector<PointF>& points,
                  MapPenType pen = PEN_LINE)
    {
        settings.PenType = pen;
        Tool(tool, TOOL_TYPE_CREATE);
        for (PointF p : points)
            ClickMap(p);
        ClickScreen(OnScreen(points.back()), wxMOUSE_BTN_RIGHT);
        PumpFor(300);
        Settle();
        ClearSelection();
    }
    CItem* Only(ItemType kind) { return Items(kind).size() == 1 ? Items(kind).front() : nullptr; }
    CRiverItem* River() { return dynamic_cast<CRiverItem*>(Only(ITEM_RIVER)); }
    // The point of the river's centre line nearest to a point (a fractal course wanders).
    PointF OnCourse(PointF near)
    {
        std::unique_ptr<Gdiplus::GraphicsPath> line(River()->GetItemPath()->Clone());
        line->Flatten(nullptr, 0.25f);
        std::vector<PointF> points(static_cast<size_t>(line->GetPointCount()));
        line->GetPathPoints(points.data(), static_cast<INT>(points.size()));
        PointF best = near;
        double d = 1e300;
        for (PointF p : points)
            if (std::hypot(p.X - near.X, p.Y - near.Y) < d)
                d = std::hypot(p.X - near.X, p.Y - near.Y), best = p;
        return best;
    }
    bool Picks(ItemType kind, PointF at)
    {
        ClearSelection();
        ClickMap(at);
        CItem* item = Only(kind);
        const bool picked = item != nullptr && item->IsSelected();
        ClearSelection();
        return picked;
    }
    // The pointer over the item, a click that selects it, the map drawn again whole.
    void LookAt(ItemType kind, PointF at)
    {
        Tool(TOOL_SELECT, TOOL_TYPE_EDIT);
        MoveTo(OnScreen(at));
        PumpFor(200);
        Settle();
        ClickMap(at);
        ASSERT_NE(Only(kind), nullptr);
        ASSERT_TRUE(Only(kind)->IsSelected());
        ClearSelection();
        view->ReRenderAll(view->GetOversizedMapBounds(), true, true, nullptr, UNDO_ACTION_NONE, UNDO_TARGET_NONE);
        view->TriggerScreenUpdate(SCREEN_UPDATE_FULL, nullptr, PointF(-1, -1));
        Settle();
    }
    void ExpectStoredAsBefore(const std::vector<std::uint8_t>& before, const char* what)
    {
        SCOPED_TRACE(what);
        const std::vector<std::uint8_t> now = DocumentBytes(doc->DocVarsGetPointer());
        EXPECT_EQ(now.size(), before.size());
        EXPECT_TRUE(now == before) << "the stored map changed";
        EXPECT_TRUE(doc->GetUpdateMgr()->HoldsCurrent(doc->DocVarsGetPointer()))
            << "the undo ring no longer holds the map";
    }
};

TEST_F(WaterUndoForm, LookingAtAnItemLeavesTheStoredMapAsItWas)
{
    Open();
    if (HasFatalFailure())
        return;
    struct Case {
        ToolSubType tool;
        ItemType kind;
        CToolSettings* settings;
        std::vector<PointF> points;
        PointF on;
    };
    const Case cases[] = {
        {TOOL_RIVER, ITEM_RIVER, &frame->m_riverToolSettings,
         {PointF(100, 300), PointF(400, 340), PointF(700, 300)}, PointF(250, 320)},
        {TOOL_LAKE, ITEM_WATER, &frame->m_lakeToolSettings,
         {PointF(150, 500), PointF(350, 480), PointF(330, 680), PointF(170, 690)}, PointF(250, 590)},
        {TOOL_CONTOUR, ITEM_CONTOUR_REGION, &frame->m_contourRegionToolSettings,
         {PointF(550, 480), PointF(800, 500), PointF(780, 700), PointF(560, 690)}, PointF(670, 590)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        DrawWith(c.tool, *c.settings, c.points);
        ASSERT_NE(Only(c.kind), nullptr) << "not drawn";
        const std::vector<std::uint8_t> drawn = DocumentBytes(doc->DocVarsGetPointer());
        EXPECT_TRUE(doc->GetUpdateMgr()->HoldsCurrent(doc->DocVarsGetPointer())) << "as drawn";
        LookAt(c.kind, c.on);
        if (HasFatalFailure())
            return;
        ExpectStoredAsBefore(drawn, "looked at");
    }
}

class WaterUndoFormPens : public WaterUndoForm, public ::testing::WithParamInterface<int>
{
};

TEST_P(WaterUndoFormPens, ARiverStoresTheSameAfterANudgeAndAfterAnUndo)
{
    Open();
    if (HasFatalFailure())
        return;
    const std::vector<PointF> drawn {PointF(100, 300), PointF(400, 300), PointF(700, 300)};
    DrawWith(TOOL_RIVER, frame->m_riverToolSettings, drawn, static_cast<MapPenType>(GetParam()));
    EXPECT_TRUE(doc->GetUpdateMgr()->HoldsCurrent(doc->DocVarsGetPointer())) << "as drawn";
    ASSERT_NE(River(), nullptr);
    const std::vector<std::uint8_t> first = DocumentBytes(doc->DocVarsGetPointer());
    // a press of the right arrow with the transform tool
    Tool(TOOL_TRANSFORM, TOOL_TYPE_EDIT);
    ClickMap(OnCourse(PointF(250, 300)));
    ASSERT_TRUE(River()->IsSelected());
    const Gdiplus::RectF before = River()->GetBounds(false);
    window->SetFocus();
    wxUIActionSimulator().Char(WXK_RIGHT);
    PumpFor(80);
    Settle();
    ASSERT_GT(River()->GetBounds(false).X, before.X) << "the arrow did not move the river";
    ClearSelection();
    const std::vector<std::uint8_t> nudged = DocumentBytes(doc->DocVarsGetPointer());
    EXPECT_TRUE(doc->GetUpdateMgr()->HoldsCurrent(doc->DocVarsGetPointer())) << "after the nudge";
    LookAt(ITEM_RIVER, OnCourse(PointF(252, 300)));
    if (HasFatalFailure())
        return;
    ExpectStoredAsBefore(nudged, "nudged, looked at");
    // a corner pulled with the points edit tool, then undone
    Tool(TOOL_POINTS_EDIT, TOOL_TYPE_EDIT);
    ClickMap(OnCourse(PointF(252, 300)));
    ASSERT_TRUE(River()->IsSelected());
    ShiftDragMap(PointF(402, 300), PointF(402, 560));
    ClearSelection();
    EXPECT_TRUE(doc->GetUpdateMgr()->HoldsCurrent(doc->DocVarsGetPointer())) << "after the pull";
    const std::vector<std::uint8_t> pulled = DocumentBytes(doc->DocVarsGetPointer());
    EXPECT_TRUE(Picks(ITEM_RIVER, OnCourse(PointF(252, 430)))) << "pulled";
    // (a fractal course keeps its other nodes where they were: only a straight one left there)
    if (GetParam() == PEN_LINE) {
        EXPECT_FALSE(Picks(ITEM_RIVER, PointF(252, 300))) << "pulled";
    }
    ExpectStoredAsBefore(pulled, "pulled, looked at");
    Menu(8023);
    ASSERT_NE(River(), nullptr);
    ExpectStoredAsBefore(nudged, "pull undone");
    EXPECT_TRUE(Picks(ITEM_RIVER, OnCourse(PointF(252, 300)))) << "pull undone";
    EXPECT_FALSE(Picks(ITEM_RIVER, PointF(252, 430))) << "pull undone";
    ExpectStoredAsBefore(nudged, "pull undone, looked at");
    Menu(8023);
    ASSERT_NE(River(), nullptr);
    ExpectStoredAsBefore(first, "nudge undone");
    LookAt(ITEM_RIVER, OnCourse(PointF(250, 300)));
    if (HasFatalFailure())
        return;
    ExpectStoredAsBefore(first, "nudge undone, looked at");
}

INSTANTIATE_TEST_SUITE_P(Pens, WaterUndoFormPens, ::testing::Values(int(PEN_LINE), int(PEN_FRACTAL)));
