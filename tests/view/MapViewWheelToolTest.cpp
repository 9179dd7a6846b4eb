// The wheel's adjustments of what the current creation tool is about to place: the fixed size of
// the shape tools, the light's radius and angle handed to its tool item, and a new or the
// previous fractal of the item being drawn.
#include "ViewTestSupport.h"
#include "items/annotation/ShapeItem.h"
#include "items/dungeon/fixtures/LightSourceItem.h"

using namespace Gdiplus;
using namespace viewtest;

namespace {

struct MapViewWheelTool : MapViewFixture {
    // Posts of UWM_TOOL_SELECTION since the last call: (tool, extra value, text).
    struct Selection {
        int tool;
        long extra;
        wxString text;
    };
    struct Catcher : wxEvtHandler {
        bool ProcessEvent(wxEvent& event) override
        {
            if (event.GetEventType() == UWM_TOOL_SELECTION) {
                auto& command = static_cast<wxCommandEvent&>(event);
                seen.push_back({command.GetInt(), command.GetExtraLong(), command.GetString()});
            }
            return true;
        }
        std::vector<Selection> seen;
    };
    std::vector<Selection> Posted()
    {
        Pump();
        std::vector<Selection> seen;
        seen.swap(catcher.seen);
        return seen;
    }
    void Use(ToolSubType tool)
    {
        GetViewHost().appData.m_nToolSubType = tool;
        GetViewHost().frame = &catcher;
    }
    Catcher catcher;
};

TEST_F(MapViewWheelTool, FixedSizeGrowsByTenAndTheStampFollows)
{
    Open();
    view->TriggerScreenUpdate(SCREEN_UPDATE_FULL, nullptr, PointF(-1, -1));
    Use(TOOL_SHAPE);
    CShapeToolSettings& tool = GetViewHost().tools.shape;
    tool.PenType = PEN_SHAPE;
    tool.FixedSize = true;
    tool.ShapeKind = 0;
    tool.FixedWidth = 100;
    tool.FixedHeight = 60;
    auto* shape = dynamic_cast<CShapeItem*>(view->GetToolItemOf(TOOL_SHAPE));
    ASSERT_NE(nullptr, shape);
    // The item still holds a Bezier step of another pen, which the new settings drop.
    CToolSettings bezier;
    bezier.PenType = PEN_BEZIER;
    shape->SetToolSettings(&bezier);
    shape->bezierPoints[0] = PointF(5, 5);
    shape->previewPoint = PointF(150, 120);

    view->AdjustToolSize(120, wxPoint(150, 120));
    EXPECT_EQ(110, tool.FixedWidth);
    EXPECT_EQ(70, tool.FixedHeight);
    EXPECT_EQ(110, shape->GetToolSettings()->FixedWidth);
    EXPECT_EQ(PEN_SHAPE, shape->GetToolSettings()->PenType);
    EXPECT_EQ(-1.0f, shape->bezierPoints[0].X);
    auto posted = Posted();
    ASSERT_EQ(1u, posted.size());
    EXPECT_EQ(int(TOOL_SHAPE), posted[0].tool);
    EXPECT_EQ(1, posted[0].extra);
    EXPECT_EQ("1", posted[0].text);
    // The repaint showed the new stamp: its area is what the paint left.
    const RectF grown = view->GetDirtyBounds();
    view->AdjustToolSize(-120, wxPoint(150, 120));
    view->AdjustToolSize(-120, wxPoint(150, 120));
    EXPECT_EQ(90, tool.FixedWidth);
    EXPECT_EQ(50, tool.FixedHeight);
    const RectF shrunk = view->GetDirtyBounds();
    EXPECT_NEAR(20.0f, grown.Width - shrunk.Width, 1.0f);
    EXPECT_NEAR(20.0f, grown.Height - shrunk.Height, 1.0f);
    EXPECT_EQ(2u, Posted().size());
    // No lower bound.
    tool.FixedWidth = 5;
    view->AdjustToolSize(-120, wxPoint(150, 120));
    EXPECT_EQ(-5, tool.FixedWidth);
    EXPECT_EQ(1u, Posted().size());

    // "Fixed Size" off: the sizes stay and nothing is posted.
    tool.FixedSize = false;
    view->AdjustToolSize(120, wxPoint(150, 120));
    EXPECT_EQ(-5, tool.FixedWidth);
    EXPECT_TRUE(Posted().empty());
}

TEST_F(MapViewWheelTool, LightToolItemTakesTheRadiusAndAngle)
{
    Open();
    view->TriggerScreenUpdate(SCREEN_UPDATE_FULL, nullptr, PointF(-1, -1));
    Use(TOOL_LIGHT);
    auto* light = dynamic_cast<CLightSourceItem*>(view->GetToolItemOf(TOOL_LIGHT));
    ASSERT_NE(nullptr, light);
    CLightSourceProperties& record = doc->m_defaultRecords.m_lightSource;
    record.SetSpread(100.0);
    record.SetAngle(0.0);
    view->AdjustToolSize(120, wxPoint(100, 100));
    EXPECT_DOUBLE_EQ(105.0, record.GetSpread());
    EXPECT_DOUBLE_EQ(105.0, static_cast<CLightSourceProperties*>(light->GetProperties())->GetSpread());
    view->AdjustToolAngle(-120, wxPoint(100, 100));
    EXPECT_DOUBLE_EQ(355.0, static_cast<CLightSourceProperties*>(light->GetProperties())->GetAngle());
    EXPECT_EQ(2u, Posted().size());
    // At its bound nothing changes and nothing is posted.
    record.SetSpread(4000.0);
    view->AdjustToolSize(120, wxPoint(100, 100));
    EXPECT_TRUE(Posted().empty());
}

TEST_F(MapViewWheelTool, OtherToolsRollTheFractalOfTheItemBeingDrawn)
{
    Open();
    view->TriggerScreenUpdate(SCREEN_UPDATE_FULL, nullptr, PointF(-1, -1));
    Use(TOOL_LANDMASS);
    CItem* landmass = view->GetToolItemOf(TOOL_LANDMASS);
    landmass->startingPoint = PointF(100, 100);
    landmass->ReRollFractalArray(5, FRACTAL_ROLL_NEW);
    const auto first = landmass->fractalSets[size_t(landmass->fractalSetIndex)];
    view->AdjustToolSize(120, wxPoint(100, 100));
    EXPECT_NE(first, landmass->fractalSets[size_t(landmass->fractalSetIndex)]);
    view->AdjustToolSize(-120, wxPoint(100, 100));
    EXPECT_EQ(first, landmass->fractalSets[size_t(landmass->fractalSetIndex)]);
    EXPECT_TRUE(Posted().empty());
}

} // namespace
