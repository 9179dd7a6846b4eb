// Towers standing on the corners of a city wall drawn at 150 % (its points fall between map
// pixels), the wall then moved by whole pixels with the transform tool at 100 %, alone and with a
// second wall in a group: a move turns no tower, and each keeps the direction of the piece that
// comes first in the path at its corner. After the release, its undo and its redo the window
// shows what drawing the whole document again shows, and the map saved and opened again shows
// the same.
#include <cmath>
#include <string>
#include <vector>
#include "ScreenStaleSupport.h"
#include "items/city/CityWallItem.h"
#include "items/city/WallTowerItem.h"
#include "items/core/parent/ParentItem.h"

using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

constexpr int kUndo = 8023, kRedo = 8024, kGroup = 8061;

// The wall's points as screen pixels at 150 %: at three of its four corners a rounding in the
// nearest point of the piece before the corner can hand a tower on it to the next piece, before
// or after the move.
const PointF kScreen[] = {PointF(135, 428), PointF(252, 176), PointF(362, 129),
                          PointF(430, 412), PointF(563, 166), PointF(701, 178)};
constexpr double kZoom = 1.5;

class CityWallCornerTowersMove : public stale::Synthesized
{
protected:
    CCityWallItem* Wall(size_t i)
    {
        std::vector<CItem*>& walls = List(ITEM_CITY_WALL);
        return i < walls.size() ? dynamic_cast<CCityWallItem*>(walls[i]) : nullptr;
    }
    std::vector<CWallTowerItem*> Towers(size_t wall)
    {
        std::vector<CWallTowerItem*> towers;
        if (CCityWallItem* w = Wall(wall))
            for (CItem* t : w->towers)
                towers.push_back(dynamic_cast<CWallTowerItem*>(t));
        return towers;
    }
    std::vector<PointF> Corners()
    {
        GraphicsPath* path = Wall(0)->GetItemPath();
        std::vector<PointF> points(size_t(path->GetPointCount()));
        path->GetPathPoints(points.data(), INT(points.size()));
        return std::vector<PointF>(points.begin() + 1, points.end() - 1);
    }
    // The turn of the piece that ends at each corner, as a tower on it is turned.
    std::vector<double> IncomingAngles()
    {
        GraphicsPath* path = Wall(0)->GetItemPath();
        std::vector<PointF> p(size_t(path->GetPointCount()));
        path->GetPathPoints(p.data(), INT(p.size()));
        std::vector<double> angles;
        for (size_t i = 1; i + 1 < p.size(); ++i)
            angles.push_back(std::atan2(double(p[i - 1].X) - p[i].X, double(p[i - 1].Y) - p[i].Y) * -57.29577951308232 +
                             90.0);
        return angles;
    }
    std::vector<double> Angles()
    {
        std::vector<double> angles;
        for (CWallTowerItem* tower : Towers(0))
            angles.push_back(tower->GetTowerAngle());
        return angles;
    }
    // within the tolerance: the towers' angles as wanted (a move must keep them to the last bit)
    void ExpectAngles(const std::vector<double>& wanted, const std::string& step, double tolerance = 0.0)
    {
        const std::vector<double> now = Angles();
        ASSERT_EQ(now.size(), wanted.size()) << step;
        for (size_t i = 0; i < now.size(); ++i)
            EXPECT_NEAR(now[i], wanted[i], tolerance) << step << ": the tower on corner " << i + 1;
    }
    void Pick(PointF at, bool add)
    {
        Mouse(wxEVT_MOTION, at, false, false, add);
        Mouse(wxEVT_LEFT_DOWN, at, true, false, add);
        Mouse(wxEVT_LEFT_UP, at, false, false, add);
        Settle(300);
    }
    // The wall of the six points, a tower put on each of its corners.
    void DrawWallWithCornerTowers()
    {
        Use(TOOL_CITY_WALL, PEN_LINE);
        std::vector<PointF> map;
        for (PointF s : kScreen)
            map.emplace_back(float(s.X / kZoom), float(s.Y / kZoom));
        for (size_t i = 0; i < map.size(); ++i) {
            if (i != 0)
                Mouse(wxEVT_MOTION, PointF((map[i - 1].X + map[i].X) / 2, (map[i - 1].Y + map[i].Y) / 2), false);
            Tap(map[i]);
        }
        Finish(map.back());
        ASSERT_NE(Wall(0), nullptr);
        ASSERT_EQ(Corners().size(), 4u);
        for (PointF corner : Corners()) {
            Use(TOOL_WALL_TOWER, kDefaults);
            Mouse(wxEVT_MOTION, PointF(corner.X + 1, corner.Y + 1), false);
            Tap(corner);
        }
        ASSERT_EQ(Towers(0).size(), 4u);
    }
    // The selection dragged with the transform tool by (24, 28) map pixels at 100 %, undone and
    // redone: the towers keep the angles, the window shows a full re-render, the undo gives back
    // the map as it was and the redo the map as the move left it.
    void MoveUndoRedo(PointF grip, const std::string& name)
    {
        SCOPED_TRACE(name);
        const std::vector<double> angles = Angles();
        const std::string before = Bytes();
        frame->ToolSelection(TOOL_TRANSFORM, TOOL_TYPE_EDIT, true, false);
        Settle(200);
        DragThrough({grip, PointF(grip.X + 12, grip.Y + 14), PointF(grip.X + 24, grip.Y + 28)});
        const std::string moved = Bytes();
        ASSERT_TRUE(moved != before) << "the move changed nothing";
        ExpectAngles(angles, "moved");
        Check("moved");
        Step(kUndo);
        EXPECT_TRUE(Bytes() == before) << "undone: the map is not as before the move";
        ExpectAngles(angles, "undone");
        Check("undone");
        Step(kRedo);
        EXPECT_TRUE(Bytes() == moved) << "redone: the map is not as the move left it";
        ExpectAngles(angles, "redone");
        Check("redone");
    }
};

TEST_F(CityWallCornerTowersMove, AMoveByWholePixelsTurnsNoCornerTower)
{
    OpenBlankMap(kZoom);
    if (HasFatalFailure())
        return;
    const MainFrameTarget target(frame);
    DrawWallWithCornerTowers();
    if (HasFatalFailure())
        return;
    ExpectAngles(IncomingAngles(), "placed", 1e-4);
    // a second wall with a tower at its end, grouped with the first later
    Use(TOOL_CITY_WALL, PEN_LINE);
    ClickPath(PointF(120, 470), PointF(200, 465), PointF(300, 480));
    ASSERT_NE(Wall(1), nullptr);
    Use(TOOL_WALL_TOWER, kDefaults);
    Mouse(wxEVT_MOTION, PointF(301, 481), false);
    Tap(PointF(300, 480));
    ASSERT_EQ(Towers(1).size(), 1u);
    view->ZoomTo(PointF(0, 0), 1.0);
    view->SetScrollPosition(wxPoint(0, 0));
    PumpFor(100);
    Settle();
    Check("drawn");

    // the middle of the wall's second piece, away from its towers
    const PointF c1 = Corners()[0], c2 = Corners()[1];
    const PointF onWall((c1.X + c2.X) / 2, (c1.Y + c2.Y) / 2);
    frame->ToolSelection(TOOL_SELECT, TOOL_TYPE_EDIT, true, false);
    Settle(200);
    Pick(onWall, false);
    ASSERT_TRUE(Wall(0)->IsSelected()) << "the wall picked";
    MoveUndoRedo(onWall, "the wall moved");
    if (HasFatalFailure())
        return;
    ExpectAngles(IncomingAngles(), "the wall moved", 1e-4);

    frame->ToolSelection(TOOL_SELECT, TOOL_TYPE_EDIT, true, false);
    Settle(200);
    view->ForcedDeselectAllItems(true);
    Settle();
    const PointF onWall2 = PointF((c1.X + c2.X) / 2 + 24, (c1.Y + c2.Y) / 2 + 28);
    Pick(onWall2, false);
    Pick(PointF(200, 465), true);
    ASSERT_EQ(view->GetVectorSelectedIDs().size(), 2u) << "both walls picked";
    Step(kGroup);
    MoveUndoRedo(onWall2, "the group moved");
    if (HasFatalFailure())
        return;

    view->ForcedDeselectAllItems(true);
    Settle();
    // each form written, opened again and written again gives the same file, the same angles and
    // the same picture (the XML form keeps ten digits of an angle: its own file comes back)
    const std::vector<double> angles = Angles();
    int width = 0;
    const std::vector<std::uint32_t> picture = stale::Pixels(view->GetViewBitmap(), &width);
    for (const char* form : {"towers.vlt", "towers.vltx"}) {
        SCOPED_TRACE(form);
        const wxString path = m_folder + "/" + form;
        const std::string saved = Saved(path);
        ReopenFrom(path);
        if (HasFatalFailure())
            return;
        ExpectAngles(angles, "opened again", 1e-6);
        EXPECT_TRUE(Saved(m_folder + "/again-" + form) == saved) << "the map opened again writes another file";
        int w = 0;
        const std::vector<std::uint32_t> shown = stale::Pixels(view->GetViewBitmap(), &w);
        ASSERT_EQ(w, width);
        const stale::Difference d = stale::CompareNear(shown, picture, width);
        EXPECT_EQ(d.pixels, 0) << "opened again against the map saved: " << d.Text();
        Check("opened again");
    }
}

} // namespace
