// The room bar end to end on a new map: Ellipse clicked on the bar reaches the frame's room
// record, and a drag then makes a room whose outline is the ellipse in the dragged box.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>
#include <wx/aui/aui.h>
#include <wx/uiaction.h>
#include "BarsOnAMap.h"
#include "frame/SettingsChangeEvent.h"
#include "items/landmass/LandmassItem.h"
#include "toolbars/ToolOptionsWndWx.h"
#include "toolbars/dungeon/RoomToolbar.h"
#include "toolbars/dungeon/ZoneToolbar.h"
#include "windows/ToolWnd.h"

namespace {

using Gdiplus::PointF;
using Gdiplus::RectF;

}  // namespace

using namespace barsonamap;

class RoomBar : public BarsOnAMap
{
protected:
    std::vector<CItem*>& Rooms() { return Items(ITEM_CLOSED_AREA); }
};

TEST_F(RoomBar, EllipseOnTheRoomBarMakesTheDraggedRoomAnEllipse)
{
    Open();
    frame->ToolSelection(TOOL_ROOM, TOOL_TYPE_CREATE, true, false);
    PumpFor(200);
    auto* bar = frame->m_toolOptionsWnd->GetBarAs<CRoomToolbar>(CToolOptionsWndWx::BAR_ROOM);
    ASSERT_TRUE(bar->IsShownOnScreen());
    ASSERT_EQ(frame->m_roomToolSettings.ShapeKind, 0) << "rooms start as rectangles";

    ClickWindow(bar->GetControl(CShapeAreaToolbar::ELLIPSE));
    ASSERT_TRUE(PumpUntil([&] { return frame->m_roomToolSettings.ShapeKind == 1; }, 3000));
    EXPECT_EQ(frame->m_roomToolSettings.PenType, PEN_SHAPE);
    EXPECT_EQ(frame->m_roomToolSettings.DrawMode, 0);
    ASSERT_TRUE(Rooms().empty());

    // a drag from corner to corner of the box
    window->SetFocus();
    const PointF from(200, 150), to(700, 450);
    wxUIActionSimulator sim;
    MoveTo(OnScreen(from));
    sim.MouseDown();
    PumpFor(60);
    for (int step = 1; step <= 10; ++step) {
        const PointF at(from.X + (to.X - from.X) * step / 10, from.Y + (to.Y - from.Y) * step / 10);
        sim.MouseMove(OnScreen(at));
        PumpFor(30);
    }
    PumpFor(60);
    sim.MouseUp();
    ASSERT_TRUE(PumpUntil([&] { return Rooms().size() == 1; }, 5000)) << "no room was drawn";
    MaybeScreenshot("room-ellipse");

    // the outline fills the box and every point of it lies on the ellipse the box holds
    Gdiplus::GraphicsPath* outline = Rooms().front()->GetItemPath();
    ASSERT_NE(outline, nullptr);
    RectF bounds;
    outline->GetBounds(&bounds);
    EXPECT_NEAR(bounds.X, from.X, 3.0f);
    EXPECT_NEAR(bounds.Y, from.Y, 3.0f);
    EXPECT_NEAR(bounds.GetRight(), to.X, 3.0f);
    EXPECT_NEAR(bounds.GetBottom(), to.Y, 3.0f);
    const std::unique_ptr<Gdiplus::GraphicsPath> flat(outline->Clone());
    flat->Flatten(nullptr, 0.25f);
    const int count = flat->GetPointCount();
    ASSERT_GE(count, 16);
    std::vector<PointF> points(count);
    flat->GetPathPoints(points.data(), count);
    const double cx = (from.X + to.X) / 2, cy = (from.Y + to.Y) / 2;
    const double a = (to.X - from.X) / 2, b = (to.Y - from.Y) / 2;
    double worst = 0.0;
    bool offDiagonal = false;
    for (const PointF& p : points) {
        const double dx = (p.X - cx) / a, dy = (p.Y - cy) / b;
        worst = std::max(worst, std::abs(std::sqrt(dx * dx + dy * dy) - 1.0));
        // a rectangle's corners would stand at the box's corners, far outside the ellipse
        offDiagonal = offDiagonal || (std::abs(dx) > 0.3 && std::abs(dy) > 0.3);
    }
    EXPECT_LT(worst, 0.02) << "a point off the ellipse";
    EXPECT_TRUE(offDiagonal) << "points between the axes' ends";

    wxString shots;
    if (wxGetEnv("VLT_SHOT_DIR", &shots) && !shots.empty()) {
        // the room, structure, pool and zone bars at two interface sizes, for looking at
        for (UISize size : {UI_SIZE_SMALL, UI_SIZE_LARGE}) {
            frame->m_toolOptionsWnd->SetUISize(size);
            for (ToolSubType tool : {TOOL_ROOM, TOOL_STRUCTURE, TOOL_POOL, TOOL_ZONE}) {
                frame->ToolSelection(tool, TOOL_TYPE_CREATE, true, false);
                PumpFor(200);
                MaybeScreenshot(wxString::Format("shape-area-bar-%d-%d", int(tool), int(size)));
            }
        }
        // the other state of each: the room drawn with the pen, the zone as a rectangle
        frame->ToolSelection(TOOL_ROOM, TOOL_TYPE_CREATE, true, false);
        PumpFor(200);
        ClickWindow(bar->GetControl(CShapeAreaToolbar::FREESHAPE));
        MaybeScreenshot("shape-area-bar-room-freeshape");
        frame->ToolSelection(TOOL_ZONE, TOOL_TYPE_CREATE, true, false);
        PumpFor(200);
        auto* zone = frame->m_toolOptionsWnd->GetBarAs<CZoneToolbar>(CToolOptionsWndWx::BAR_ZONE);
        ClickWindow(zone->GetControl(CZoneToolbar::RECTANGLE));
        MaybeScreenshot("shape-area-bar-zone-rectangle");
    }
}
