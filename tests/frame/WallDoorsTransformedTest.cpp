// A sample wall that holds a door, scaled by its handles, turned by its rotate handle and flipped
// with the transform tool: after each step, and once the map is saved and opened again in either
// form, every door's centre lies on its wall's line (on the nearest stretch of the flattened
// line, where a door is placed), and the door the file holds is the door the map showed.
#include <algorithm>
#include <cmath>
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

// How far the point lies from the line's flattened stretches.
double DistanceToLine(Gdiplus::GraphicsPath* line, PointF p)
{
    std::unique_ptr<Gdiplus::GraphicsPath> flat(line->Clone());
    flat->Flatten(nullptr, 0.25f);
    double best = INFINITY;
    for (const itemfigures::Figure& f : itemfigures::ReadFigures(flat.get()))
        for (size_t i = 0; i + 1 < f.points.size(); ++i) {
            const double ax = f.points[i].X, ay = f.points[i].Y;
            const double bx = f.points[i + 1].X - ax, by = f.points[i + 1].Y - ay;
            const double length = bx * bx + by * by;
            const double t =
                length > 0 ? std::clamp(((p.X - ax) * bx + (p.Y - ay) * by) / length, 0.0, 1.0) : 0.0;
            best = std::min(best, std::hypot(p.X - (ax + t * bx), p.Y - (ay + t * by)));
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
    // Every door's centre on the wall line; their centres, for a comparison.
    std::vector<PointF> ExpectDoorsOnTheWall(const std::string& step)
    {
        std::vector<PointF> centres;
        const std::vector<CItem*> doors = Doors();
        EXPECT_FALSE(doors.empty()) << step << ": the wall holds no door";
        for (CItem* item : doors) {
            auto* door = static_cast<CDoorWinItem*>(item);
            const PointF at = door->GetPosition();
            EXPECT_LT(DistanceToLine(Wall()->GetItemPath(), at), 0.01)
                << step << ": the door at (" << at.X << ", " << at.Y << ") is off its wall";
            centres.push_back(at);
        }
        return centres;
    }
    void Pick()
    {
        Tool(TOOL_TRANSFORM);
        view->GetAppData()->m_scaleToolSettings.ApplyToChildren = GetParam();
        view->ForcedDeselectAllItems(true);
        Settle();
        Tap(OnWall());
        ASSERT_TRUE(Wall()->IsSelected()) << "the wall is not picked";
    }
    void DragHandle(int handle, float dx, float dy)
    {
        const PointF at = Wall()->boundingBox.GetHandlePosition(handle, Wall()->GetRotationAngle());
        DragThrough({at, PointF(at.X + dx / 3, at.Y + dy / 3), PointF(at.X + dx, at.Y + dy)});
    }
};

// With the scale tool's "Children" option on and off (the doors follow their wall either way).
TEST_P(WallDoorsTransformed, DoorsStayOnTheirWallThroughScaleTurnFlipAndAReopen)
{
    OpenSampleAsMain("Dungeon - The Drowned Crypt.vltx");
    ASSERT_FALSE(HasFatalFailure());
    ExpectDoorsOnTheWall("opened");
    const struct {
        const char* name;
        std::function<void()> step;
    } steps[] = {
        {"scaled by its bottom right corner", [&] { DragHandle(CBoundingMagic::HANDLE_BOTTOM_RIGHT, 17, 23); }},
        {"scaled by its top edge", [&] { DragHandle(CBoundingMagic::HANDLE_TOP, 0, -31); }},
        {"turned by its rotate handle", [&] { TurnByHandle(Wall(), 33); }},
        {"scaled by its turned top left corner", [&] { DragHandle(CBoundingMagic::HANDLE_TOP_LEFT, -13, -29); }},
        {"scaled by its turned right edge", [&] { DragHandle(CBoundingMagic::HANDLE_RIGHT, 19, 7); }},
        {"flipped across", [&] { Menu(8035); }},
        {"flipped up and down", [&] { Menu(8036); }},
    };
    for (const auto& s : steps) {
        Pick();
        ASSERT_FALSE(HasFatalFailure()) << s.name;
        const std::string before = Bytes();
        s.step();
        EXPECT_NE(Bytes(), before) << s.name << " changed nothing";
        ExpectDoorsOnTheWall(s.name);
    }
    const std::vector<PointF> shown = ExpectDoorsOnTheWall("before saving");
    for (const char* form : {"doors.vlt", "doors.vltx"}) {
        SCOPED_TRACE(form);
        const wxString path = m_folder + "/" + form;
        const std::string saved = Saved(path);
        ReopenFrom(path);
        ASSERT_FALSE(HasFatalFailure());
        const std::vector<PointF> reopened = ExpectDoorsOnTheWall("opened again");
        ASSERT_EQ(reopened.size(), shown.size());
        for (size_t i = 0; i < shown.size(); ++i)
            EXPECT_LT(std::hypot(reopened[i].X - shown[i].X, reopened[i].Y - shown[i].Y), 0.01)
                << "door " << i << " moved from (" << shown[i].X << ", " << shown[i].Y << ") to (" << reopened[i].X
                << ", " << reopened[i].Y << ")";
        EXPECT_TRUE(Saved(m_folder + "/again-" + form) == saved) << "the map opened again writes another file";
    }
}

INSTANTIATE_TEST_SUITE_P(Children, WallDoorsTransformed, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "On" : "Off"; });

} // namespace
