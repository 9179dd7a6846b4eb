// Towers on a city wall whose shape the user changes with the points edit tool, on a new map shown
// at 100, 37 and 300 %: the wall shortened by its end point past a tower, a corner point deleted,
// a point added and dragged. Each step undone and done again; the towers stay on the wall, the
// window shows what drawing the whole document again shows, the undo gives back the file the map
// had and the redo the file after the step; the map saved in both forms and opened again shows
// the same.
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include <wx/ffile.h>
#include "ScreenStaleSupport.h"
#include "VltPaths.h"
#include "items/core/parent/ParentItem.h"

using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

constexpr int kUndo = 8023, kRedo = 8024;

class CityWallTowerEdits : public stale::Synthesized, public ::testing::WithParamInterface<double>
{
protected:
    static std::string FileText(const wxString& path)
    {
        wxFFile file(path, "rb");
        std::string bytes(file.IsOpened() ? size_t(file.Length()) : 0, '\0');
        if (!file.IsOpened() || file.Read(bytes.data(), bytes.size()) != bytes.size())
            ADD_FAILURE() << "cannot read " << path.utf8_str();
        return bytes;
    }
    CItem* Wall() { return List(ITEM_CITY_WALL).empty() ? nullptr : List(ITEM_CITY_WALL).front(); }
    std::vector<CItem*> Towers()
    {
        auto* parent = dynamic_cast<CParentItem*>(Wall());
        std::vector<CItem*>* list = parent != nullptr ? parent->GetItemArrayForItem(ITEM_WALL_TOWER) : nullptr;
        return list == nullptr ? std::vector<CItem*>() : *list;
    }
    std::vector<PointF> WallPoints()
    {
        GraphicsPath* path = Wall()->GetItemPath();
        std::vector<PointF> points(size_t(std::max(0, INT(path->GetPointCount()))));
        path->GetPathPoints(points.data(), INT(points.size()));
        return points;
    }
    // How far the tower's middle lies from the wall's centre line.
    double OffTheWall(CItem* tower)
    {
        std::unique_ptr<GraphicsPath> line(Wall()->GetItemPath()->Clone());
        line->Flatten(nullptr, 0.25f);
        std::vector<PointF> q(size_t(std::max(0, INT(line->GetPointCount()))));
        if (q.size() < 2)
            return 1e9;
        line->GetPathPoints(q.data(), INT(q.size()));
        const RectF box = tower->GetBounds(false);
        const PointF c(box.X + box.Width / 2, box.Y + box.Height / 2);
        double best = 1e9;
        for (size_t i = 0; i + 1 < q.size(); ++i) {
            const double dx = q[i + 1].X - q[i].X, dy = q[i + 1].Y - q[i].Y, l2 = dx * dx + dy * dy;
            const double t = l2 > 0 ? std::clamp(((c.X - q[i].X) * dx + (c.Y - q[i].Y) * dy) / l2, 0.0, 1.0) : 0.0;
            best = std::min(best, std::hypot(q[i].X + t * dx - c.X, q[i].Y + t * dy - c.Y));
        }
        return best;
    }
    void ExpectTowersOnTheWall(const std::string& step)
    {
        ASSERT_NE(Wall(), nullptr) << step;
        EXPECT_EQ(Towers().size(), 2u) << step;
        for (CItem* tower : Towers())
            EXPECT_LT(OffTheWall(tower), 1.5) << step << ": tower " << tower->GetItemID() << " off the wall";
    }
    // The wall picked with the points edit tool, the action then set for the step.
    void PickForPoints(PointEditAction action)
    {
        frame->ToolSelection(TOOL_POINTS_EDIT, TOOL_TYPE_EDIT, true, false);
        Settle(200);
        view->ForcedDeselectAllItems(true);
        Settle();
        view->GetAppData()->m_pointEditSettings.NodeAction = POINT_ACTION_SEL_NODE;
        Tap(PointF(300, 200));
        ASSERT_TRUE(Wall()->IsSelected()) << "the wall picked for its points";
        view->GetAppData()->m_pointEditSettings.NodeAction = action;
    }
    void StepUndoRedo(const std::string& name, const std::function<void()>& step)
    {
        SCOPED_TRACE(name);
        const std::string before = Bytes();
        step();
        const std::string made = Bytes();
        ASSERT_TRUE(made != before) << name << " changed nothing";
        ExpectTowersOnTheWall(name);
        Check(name);
        Step(kUndo);
        EXPECT_TRUE(Bytes() == before) << name << ", undone: the map is not as before the step";
        ExpectTowersOnTheWall(name + ", undone");
        Check(name + ", undone");
        Step(kRedo);
        EXPECT_TRUE(Bytes() == made) << name << ", redone: the map is not as the step left it";
        ExpectTowersOnTheWall(name + ", redone");
        Check(name + ", redone");
    }
};

TEST_P(CityWallTowerEdits, TheTowersStayOnAWallShortenedOrGivenOtherPoints)
{
    OpenBlankMap(GetParam());
    if (HasFatalFailure())
        return;
    const MainFrameTarget target(frame);
    Use(TOOL_CITY_WALL, PEN_LINE);
    Tap(PointF(200, 200));
    Mouse(wxEVT_MOTION, PointF(300, 200), false);
    Tap(PointF(400, 200));
    Mouse(wxEVT_MOTION, PointF(500, 250), false);
    Tap(PointF(600, 300));
    Finish(PointF(600, 300));
    ASSERT_NE(Wall(), nullptr);
    ASSERT_EQ(WallPoints().size(), 3u);
    for (PointF at : {PointF(250, 200), PointF(550, 275)}) {
        Use(TOOL_WALL_TOWER, kDefaults);
        Mouse(wxEVT_MOTION, PointF(at.X + 1, at.Y + 1), false);
        Tap(at);
    }
    ExpectTowersOnTheWall("drawn");
    Check("drawn");
    if (HasFatalFailure())
        return;

    PickForPoints(POINT_ACTION_MOVE_NODE);
    if (HasFatalFailure())
        return;
    StepUndoRedo("the wall shortened past a tower",
                 [&] { DragThrough({PointF(600, 300), PointF(550, 270), PointF(480, 240), PointF(450, 225)}); });
    if (HasFatalFailure())
        return;
    PickForPoints(POINT_ACTION_DELETE_NODE);
    if (HasFatalFailure())
        return;
    StepUndoRedo("the wall's corner deleted", [&] {
        const PointF corner = WallPoints()[1];
        Tap(corner);
    });
    if (HasFatalFailure())
        return;
    PickForPoints(POINT_ACTION_ADD_NODE);
    if (HasFatalFailure())
        return;
    // a point added on the straight wall (the line unchanged), then dragged
    {
        const std::vector<PointF> p = WallPoints();
        Tap(PointF(std::round((p.front().X + p.back().X) / 2), std::round((p.front().Y + p.back().Y) / 2)));
    }
    ASSERT_EQ(WallPoints().size(), 3u) << "a point added";
    const PointF added = WallPoints()[1];
    PickForPoints(POINT_ACTION_MOVE_NODE);
    if (HasFatalFailure())
        return;
    StepUndoRedo("the added point dragged",
                 [&] { DragThrough({added, PointF(added.X, added.Y + 20), PointF(added.X, added.Y + 45)}); });
    if (HasFatalFailure())
        return;
    view->ForcedDeselectAllItems(true);
    Settle();
    // each form written, opened again and written again gives the same file and the same picture
    // (the XML form keeps ten digits of a tower's angle: its own file, not the binary one, comes
    // back)
    int width = 0;
    const std::vector<std::uint32_t> picture = stale::Pixels(view->GetViewBitmap(), &width);
    for (const char* form : {"towers.vlt", "towers.vltx"}) {
        SCOPED_TRACE(form);
        const wxString path = m_folder + "/" + form, again = m_folder + "/again-" + form;
        ASSERT_TRUE(doc->DoSaveDocument(path));
        ReopenFrom(path);
        if (HasFatalFailure())
            return;
        view->ZoomTo(PointF(0, 0), GetParam());
        view->SetScrollPosition(wxPoint(0, 0));
        PumpFor(100);
        Settle();
        ExpectTowersOnTheWall("opened again");
        ASSERT_TRUE(doc->DoSaveDocument(again));
        EXPECT_TRUE(FileText(again) == FileText(path)) << "the map opened again writes another file";
        window->Update();
        Settle();
        int w = 0;
        const std::vector<std::uint32_t> shown = stale::Pixels(view->GetViewBitmap(), &w);
        ASSERT_EQ(w, width);
        const stale::Difference d = stale::CompareNear(shown, picture, width);
        EXPECT_EQ(d.pixels, 0) << "opened again against the map saved: " << d.Text();
        Check("opened again");
    }
}

// A city wall's stretch made a curve with the points edit tool, towers put on the curve, and the
// stretch made straight again: the towers go along.
TEST_P(CityWallTowerEdits, TheTowersStayOnACurveMadeStraight)
{
    OpenBlankMap(GetParam());
    if (HasFatalFailure())
        return;
    const MainFrameTarget target(frame);
    Use(TOOL_CITY_WALL, PEN_LINE);
    Tap(PointF(200, 200));
    Mouse(wxEVT_MOTION, PointF(400, 200), false);
    Tap(PointF(600, 200));
    Finish(PointF(600, 200));
    ASSERT_NE(Wall(), nullptr);
    // the stretch made a curve, and its first control point pulled down
    PickForPoints(POINT_ACTION_ADD_CURVE);
    if (HasFatalFailure())
        return;
    Tap(PointF(400, 200));
    std::vector<PointF> p = WallPoints();
    ASSERT_EQ(p.size(), 4u) << "the stretch is a curve";
    view->GetAppData()->m_pointEditSettings.NodeAction = POINT_ACTION_MOVE_NODE;
    DragThrough({p[1], PointF(p[1].X, p[1].Y + 40), PointF(p[1].X, p[1].Y + 120)});
    p = WallPoints();
    ASSERT_GT(p[1].Y, 250.0f) << "the control point pulled";
    std::unique_ptr<GraphicsPath> flat(Wall()->GetItemPath()->Clone());
    flat->Flatten(nullptr, 0.25f);
    std::vector<PointF> q(size_t(flat->GetPointCount()));
    flat->GetPathPoints(q.data(), INT(q.size()));
    ASSERT_GT(q.size(), 8u);
    const PointF curve(std::round(q[q.size() / 2].X), std::round(q[q.size() / 2].Y));
    for (PointF at : {q[q.size() / 4], q[q.size() * 3 / 4]}) {
        at = PointF(std::round(at.X), std::round(at.Y));
        Use(TOOL_WALL_TOWER, kDefaults);
        Mouse(wxEVT_MOTION, PointF(at.X + 1, at.Y + 1), false);
        Tap(at);
    }
    ExpectTowersOnTheWall("drawn");
    Check("drawn");
    if (HasFatalFailure())
        return;
    frame->ToolSelection(TOOL_POINTS_EDIT, TOOL_TYPE_EDIT, true, false);
    Settle(200);
    view->ForcedDeselectAllItems(true);
    view->GetAppData()->m_pointEditSettings.NodeAction = POINT_ACTION_SEL_NODE;
    Tap(curve);
    ASSERT_TRUE(Wall()->IsSelected()) << "the wall picked for its points";
    view->GetAppData()->m_pointEditSettings.NodeAction = POINT_ACTION_REMOVE_CURVE;
    StepUndoRedo("a stretch of the curve made straight", [&] { Tap(curve); });
}

INSTANTIATE_TEST_SUITE_P(Zooms, CityWallTowerEdits, ::testing::Values(1.0, 0.37, 3.0),
                         [](const ::testing::TestParamInfo<double>& info) {
                             return "Percent" + std::to_string(int(std::lround(info.param * 100)));
                         });


// On the shipped City sample, whose inner ring of wall stands at fractions of a pixel with towers
// on its corners: a corner of the ring dragged a little with the points edit tool. The tower on
// the next corner turns with the wall by a fraction of a pixel and keeps its box; the undo and the
// redo give it back its picture for where it stands then.
class CityWallTowerOnTheSample : public stale::Synthesized
{
};

TEST_F(CityWallTowerOnTheSample, TheTowerOnTheNextCornerIsDrawnWhereTheUndoAndRedoPutIt)
{
    frame = MakeMapFrame();
    frame->SetSize(wxRect(0, 0, 1900, 1060));
    BecomeMainFrame(frame);
    PumpFor(100);
    ShowOpened(wxString(VLT_RESOURCES_DIR) + "/Sample Maps/City - Harrowford.vltx");
    if (HasFatalFailure())
        return;
    const auto pointsOf = [](CItem* item) {
        GraphicsPath* path = item->GetItemPath();
        std::vector<PointF> points(size_t(std::max(0, INT(path->GetPointCount()))));
        path->GetPathPoints(points.data(), INT(points.size()));
        return points;
    };
    const auto towersOf = [](CItem* wall) {
        auto* parent = dynamic_cast<CParentItem*>(wall);
        std::vector<CItem*>* list = parent != nullptr ? parent->GetItemArrayForItem(ITEM_WALL_TOWER) : nullptr;
        return list == nullptr ? std::vector<CItem*>() : *list;
    };
    const auto walls = [&] {
        std::vector<CItem*> found;
        for (CItem* item : AllItems())
            if (item->GetItemType() == ITEM_CITY_WALL && pointsOf(item).size() >= 6 && !towersOf(item).empty())
                found.push_back(item);
        return found;
    };
    ASSERT_EQ(walls().size(), 1u) << "the sample's ring of wall with towers";
    CItem* ring = walls().front();
    // the ring copied and pasted: the copy stands at fractions of a pixel
    {
        const std::vector<PointF> p = pointsOf(ring);
        frame->ToolSelection(TOOL_SELECT, TOOL_TYPE_EDIT, true, false);
        Settle(200);
        view->ForcedDeselectAllItems(true);
        Tap(PointF((p[0].X + p[1].X) / 2, (p[0].Y + p[1].Y) / 2));
        ASSERT_TRUE(ring->IsSelected()) << "the ring picked";
        Step(wxID_COPY);
        Step(wxID_PASTE);
    }
    ASSERT_EQ(walls().size(), 2u) << "the ring pasted";
    CItem* wall = walls().front() == ring ? walls().back() : walls().front();
    ASSERT_NE(pointsOf(wall)[0].X, std::round(pointsOf(wall)[0].X)) << "the copy at a fraction of a pixel";
    const std::vector<PointF> p = pointsOf(wall);
    frame->ToolSelection(TOOL_POINTS_EDIT, TOOL_TYPE_EDIT, true, false);
    Settle(200);
    view->ForcedDeselectAllItems(true);
    Settle();
    view->GetAppData()->m_pointEditSettings.NodeAction = POINT_ACTION_SEL_NODE;
    Tap(PointF((p[0].X + p[1].X) / 2, (p[0].Y + p[1].Y) / 2));
    ASSERT_TRUE(wall->IsSelected()) << "the ring picked for its points";
    view->GetAppData()->m_pointEditSettings.NodeAction = POINT_ACTION_MOVE_NODE;
    const auto places = [&] {
        std::vector<PointF> at;
        for (CItem* tower : towersOf(wall)) {
            PointF last;
            tower->GetItemPath()->GetLastPoint(&last);
            at.push_back(last);
        }
        return at;
    };
    const std::vector<PointF> before = places();
    const std::string was = Bytes();
    const PointF corner = p[4];
    DragThrough({corner, PointF(corner.X + 4, corner.Y + 3), PointF(corner.X + 9, corner.Y + 7)});
    const std::string made = Bytes();
    ASSERT_TRUE(made != was) << "the corner dragged";
    // some tower moved by less than a pixel (the one on the next corner)
    const std::vector<PointF> after = places();
    ASSERT_EQ(after.size(), before.size());
    bool nudged = false;
    for (size_t i = 0; i < after.size(); ++i) {
        const double moved = std::hypot(after[i].X - before[i].X, after[i].Y - before[i].Y);
        nudged = nudged || (moved > 0.01 && moved < 1.0);
    }
    EXPECT_TRUE(nudged) << "no tower turned with the wall by a fraction of a pixel";
    Check("the corner dragged");
    Step(kUndo);
    EXPECT_TRUE(Bytes() == was) << "the undo gives back the map";
    Check("the corner dragged, undone");
    Step(kRedo);
    EXPECT_TRUE(Bytes() == made) << "the redo gives back the dragged corner";
    Check("the corner dragged, redone");
}

} // namespace
