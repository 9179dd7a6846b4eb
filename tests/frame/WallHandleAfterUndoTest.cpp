// A sample wall nudged with an arrow key under the transform tool, the nudge undone (Ctrl+Z or
// Edit > Undo), the wall picked again with the select tool (on the map or by its row in the
// layers window) and the transform tool chosen: a drag of a corner of its box scales it, at 100 %
// and at 200 %.
#include <cmath>
#include <string>
#include <vector>
#include <wx/uiaction.h>
#include "LayersRows.h"
#include "geometry/BoundingMagic.h"

using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

constexpr int kUndo = 8023;

class WallHandleAfterUndo : public layersrows::TreeClicks<stale::SampleNodes>
{
protected:
    CItem* Wall() { return List(ITEM_WALL).front(); }
    // A point of the wall's line away from its door: near the start of its first stretch.
    PointF OnWall()
    {
        Gdiplus::GraphicsPath* path = Wall()->GetItemPath();
        std::vector<PointF> points(size_t(path->GetPointCount()));
        path->GetPathPoints(points.data(), INT(points.size()));
        return PointF(std::round(points[0].X * 0.85f + points[1].X * 0.15f),
                      std::round(points[0].Y * 0.85f + points[1].Y * 0.15f));
    }
    // The wall's row, the first under "Walls", clicked.
    void ClickWallRow()
    {
        CCustomTreeCtrl* tree = Tree();
        const wxTreeItemId walls = layersrows::Row(tree, {"Canvas", "Walls"});
        ASSERT_TRUE(walls.IsOk());
        tree->Expand(walls);
        Settle();
        wxTreeItemIdValue cookie;
        const wxTreeItemId row = tree->GetFirstChild(walls, cookie);
        ASSERT_TRUE(row.IsOk());
        tree->EnsureVisible(row);
        Settle();
        wxRect rect;
        ASSERT_TRUE(tree->GetBoundingRect(row, rect, true));
        ClickTreeAt(tree->ClientToScreen(wxPoint(rect.x + 4, rect.y + rect.height / 2)), false);
    }
};

TEST_F(WallHandleAfterUndo, ACornerDragScalesTheWallPickedAgain)
{
    OpenSampleAsMain("Dungeon - The Drowned Crypt.vltx");
    ASSERT_FALSE(HasFatalFailure());
    const wxString sample = doc->GetFilename();
    const struct {
        int key;
        bool undoByMenu, pickByRow;
        double zoom;
        int corner;
    } runs[] = {
        {WXK_RIGHT, false, false, 1.0, CBoundingMagic::HANDLE_BOTTOM_RIGHT},
        {WXK_LEFT, true, true, 1.0, CBoundingMagic::HANDLE_TOP_LEFT},
        {WXK_UP, false, true, 2.0, CBoundingMagic::HANDLE_TOP_RIGHT},
        {WXK_DOWN, true, false, 2.0, CBoundingMagic::HANDLE_BOTTOM_LEFT},
    };
    for (const auto& run : runs) {
        SCOPED_TRACE("key " + std::to_string(run.key) + ", corner " + std::to_string(run.corner) + ", zoom " +
                     std::to_string(run.zoom));
        ReopenFrom(sample, [&] {
            view->ZoomTo(PointF(0, 0), run.zoom);
            view->SetScrollPosition(wxPoint(int(300 * run.zoom), 0));
        });
        ASSERT_FALSE(HasFatalFailure());
        const PointF at = OnWall();
        const std::string opened = Bytes();
        Tool(TOOL_TRANSFORM);
        Tap(at);
        ASSERT_TRUE(Wall()->IsSelected());
        window->SetFocus();
        PumpFor(50);
        wxUIActionSimulator sim;
        sim.Char(run.key);
        Settle(300);
        ASSERT_EQ(doc->GetUndoString(), "Undo Move Wall");
        if (run.undoByMenu) {
            Step(kUndo);
        } else {
            sim.Char('z', wxMOD_CONTROL);
            Settle(300);
        }
        ASSERT_EQ(Bytes(), opened) << "the nudge is not undone";
        Tool(TOOL_SELECT);
        if (run.pickByRow)
            ClickWallRow();
        else
            Tap(at);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(Wall()->IsSelected());
        Tool(TOOL_TRANSFORM);
        const RectF before = Wall()->GetBounds(false);
        const PointF corner = Wall()->boundingBox.GetHandlePosition(run.corner, Wall()->GetRotationAngle());
        const PointF c = Wall()->FindCentroid(nullptr);
        Drag(corner, PointF(corner.X + (corner.X > c.X ? 20 : -20), corner.Y + (corner.Y > c.Y ? 20 : -20)));
        EXPECT_FALSE(Wall()->GetBounds(false).Equals(before)) << "the corner drag left the wall as it was";
        EXPECT_EQ(doc->GetUndoString(), "Undo Scale Wall");
    }
}

} // namespace
