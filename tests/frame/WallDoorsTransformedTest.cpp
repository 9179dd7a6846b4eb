// A sample wall that holds a door, scaled by its handles, turned by its rotate handle, flipped,
// and scaled with a room by the selection's corner, with the transform tool: after each step, and
// once the map is saved and opened again in either form, every door's centre lies on its wall's
// line (on the nearest stretch of the flattened line, where a door is placed) at the place along
// it the wall's change took it to, and the door the file holds is the door the map showed.
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "ScreenStaleSupport.h"
#include "geometry/BoundingMagic.h"
#include "items/core/ItemPathFigures.h"
#include "items/dungeon/WallItem.h"
#include "items/dungeon/fixtures/DoorWinItem.h"

using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

// The point against the line's flattened stretches: how far it lies from the nearest one, and
// where along the line it stands (that stretch's index plus how far along it, 0 at its start and
// 1 at its end; a scale, turn or flip of the wall keeps this for a door that follows its wall).
struct OnLine {
    double distance = INFINITY;
    double along = -1;
};
OnLine NearestOnLine(Gdiplus::GraphicsPath* line, PointF p)
{
    std::unique_ptr<Gdiplus::GraphicsPath> flat(line->Clone());
    flat->Flatten(nullptr, 0.25f);
    OnLine best;
    int index = 0;
    for (const itemfigures::Figure& f : itemfigures::ReadFigures(flat.get()))
        for (size_t i = 0; i + 1 < f.points.size(); ++i, ++index) {
            const double ax = f.points[i].X, ay = f.points[i].Y;
            const double bx = f.points[i + 1].X - ax, by = f.points[i + 1].Y - ay;
            const double length = bx * bx + by * by;
            const double t =
                length > 0 ? std::clamp(((p.X - ax) * bx + (p.Y - ay) * by) / length, 0.0, 1.0) : 0.0;
            const double d = std::hypot(p.X - (ax + t * bx), p.Y - (ay + t * by));
            if (d < best.distance)
                best = {d, index + t};
        }
    return best;
}

class WallDoorsTransformed : public stale::SampleNodes, public ::testing::WithParamInterface<bool>
{
protected:
    CItem* Wall() { return List(ITEM_WALL).front(); }
    std::vector<CItem*> Doors()
    {
        std::vector<CItem*>* doors = static_cast<CWallItem*>(Wall())->GetItemArrayForItem(ITEM_DOOR_WINDOW);
        return doors != nullptr ? *doors : std::vector<CItem*>();
    }
    // A point of the wall's line away from its doors: a seventh along its first stretch.
    PointF OnWall()
    {
        Gdiplus::GraphicsPath* path = Wall()->GetItemPath();
        std::vector<PointF> points(size_t(path->GetPointCount()));
        path->GetPathPoints(points.data(), INT(points.size()));
        return PointF(std::round(points[0].X + (points[1].X - points[0].X) / 7),
                      std::round(points[0].Y + (points[1].Y - points[0].Y) / 7));
    }
    // Where each door stands along the wall line.
    std::vector<double> DoorsAlong()
    {
        std::vector<double> along;
        for (CItem* door : Doors())
            along.push_back(NearestOnLine(Wall()->GetItemPath(), static_cast<CDoorWinItem*>(door)->GetPosition()).along);
        return along;
    }
    // Every door's centre on the wall line; their centres, for a comparison.
    std::vector<PointF> ExpectDoorsOnTheWall(const std::string& step)
    {
        std::vector<PointF> centres;
        const std::vector<CItem*> doors = Doors();
        EXPECT_FALSE(doors.empty()) << step << ": the wall holds no door";
        for (CItem* item : doors) {
            auto* door = static_cast<CDoorWinItem*>(item);
            const PointF at = door->GetPosition();
            EXPECT_LT(NearestOnLine(Wall()->GetItemPath(), at).distance, 0.01)
                << step << ": the door at (" << at.X << ", " << at.Y << ") is off its wall";
            centres.push_back(at);
        }
        return centres;
    }
    void Pick()
    {
        Tool(TOOL_TRANSFORM);
        // the transform bar's "Children" box, as its record reaches the view
        CScaleToolSettings children = GetViewHost().tools.transform;
        children.ApplyToChildren = GetParam();
        view->SetScaleToolSetting(children);
        view->ForcedDeselectAllItems(true);
        Settle();
        Tap(OnWall());
        ASSERT_TRUE(Wall()->IsSelected()) << "the wall is not picked";
    }
    void Walk(bool withRoom);
    void DragHandle(int handle, float dx, float dy)
    {
        const PointF at = Wall()->boundingBox.GetHandlePosition(handle, Wall()->GetRotationAngle());
        DragThrough({at, PointF(at.X + dx / 3, at.Y + dy / 3), PointF(at.X + dx, at.Y + dy)});
    }
};

// The wall picked and changed by each step in turn, then the map saved and opened again in
// either form: the doors stay on the wall line all along and come back where they were.
void WallDoorsTransformed::Walk(bool withRoom)
{
    ExpectDoorsOnTheWall("at first");
    struct Step {
        const char* name;
        std::function<void()> step;
    };
    std::vector<Step> steps = {
        {"scaled by its bottom right corner", [&] { DragHandle(CBoundingMagic::HANDLE_BOTTOM_RIGHT, 17, 23); }},
        {"scaled by its top edge", [&] { DragHandle(CBoundingMagic::HANDLE_TOP, 0, -31); }},
        {"turned by its rotate handle", [&] { TurnByHandle(Wall(), 33); }},
        {"scaled by its turned top left corner", [&] { DragHandle(CBoundingMagic::HANDLE_TOP_LEFT, -13, -29); }},
        {"scaled by its turned right edge", [&] { DragHandle(CBoundingMagic::HANDLE_RIGHT, 19, 7); }},
        {"flipped across", [&] { Menu(8035); }},
        {"flipped up and down", [&] { Menu(8036); }},
    };
    if (withRoom)
        steps.push_back({"scaled with a room by the selection's corner", [&] {
            const RectF room = List(ITEM_CLOSED_AREA).front()->GetBounds(false);
            Tap(PointF(std::round(room.X + 40), std::round(room.GetBottom() - 30)), true);
            ASSERT_TRUE(view->IsMultiSelection()) << "the room is not added to the selection";
            const PointF at =
                view->GetSelectionBox().GetHandlePosition(CBoundingMagic::HANDLE_BOTTOM_RIGHT, view->GetSelectionAngle());
            DragThrough({at, PointF(at.X + 9, at.Y + 5), PointF(at.X + 27, at.Y + 14)});
        }});
    for (const Step& s : steps) {
        Pick();
        ASSERT_FALSE(::testing::Test::HasFatalFailure()) << s.name;
        const std::string before = Bytes();
        const std::vector<double> along = DoorsAlong();
        s.step();
        EXPECT_NE(Bytes(), before) << s.name << " changed nothing";
        ExpectDoorsOnTheWall(s.name);
        const std::vector<double> now = DoorsAlong();
        ASSERT_EQ(now.size(), along.size()) << s.name;
        for (size_t i = 0; i < now.size(); ++i)
            EXPECT_NEAR(now[i], along[i], 1e-3) << s.name << ": door " << i << " did not follow its wall";
    }
    const std::vector<PointF> shown = ExpectDoorsOnTheWall("before saving");
    for (const char* form : {"doors.vlt", "doors.vltx"}) {
        SCOPED_TRACE(form);
        const wxString path = m_folder + "/" + form;
        const std::string saved = Saved(path);
        ReopenFrom(path);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        const std::vector<PointF> reopened = ExpectDoorsOnTheWall("opened again");
        ASSERT_EQ(reopened.size(), shown.size());
        for (size_t i = 0; i < shown.size(); ++i)
            EXPECT_LT(std::hypot(reopened[i].X - shown[i].X, reopened[i].Y - shown[i].Y), 0.01)
                << "door " << i << " moved from (" << shown[i].X << ", " << shown[i].Y << ") to (" << reopened[i].X
                << ", " << reopened[i].Y << ")";
        EXPECT_TRUE(Saved(m_folder + "/again-" + form) == saved) << "the map opened again writes another file";
    }
}

// With the scale tool's "Children" option on and off (the doors follow their wall either way).
TEST_P(WallDoorsTransformed, TheSampleWallsDoorStaysOnIt)
{
    OpenSampleAsMain("Dungeon - The Drowned Crypt.vltx");
    ASSERT_FALSE(HasFatalFailure());
    Walk(true);
}

// A bent wall drawn on a new map, an opening placed on each of its stretches with the tool (one
// near the bend).
TEST_P(WallDoorsTransformed, OpeningsOnABentWallStayOnIt)
{
    OpenBlankMap();
    ASSERT_FALSE(HasFatalFailure());
    Draw(TOOL_WALL, {PointF(200, 300), PointF(400, 360), PointF(600, 300)});
    ASSERT_EQ(List(ITEM_WALL).size(), 1u);
    for (const PointF at : {PointF(290, 327), PointF(425, 353)}) {
        Choose(TOOL_DOOR_WINDOW, kDefaults);
        MoveTo(PointF(at.X + 1, at.Y + 1));
        Click(at);
    }
    ASSERT_EQ(Doors().size(), 2u) << "the openings are not placed on the wall";
    Walk(false);
}

INSTANTIATE_TEST_SUITE_P(Children, WallDoorsTransformed, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "On" : "Off"; });

} // namespace
