// A corridor, a room, a free-standing wall and a wall inside a room drawn with their tools, a door
// and a window put on them with the opening tool, then the wall under them edited with the points edit tool: a point
// added, a point moved, a point deleted, a segment curved and bent at its handle, then made a
// line again. After each edit, its undo and its redo, the door and the window sit on the wall as
// it is then, and the view shows what drawing the whole document again shows.
#include <cmath>
#include <limits>
#include <string>
#include "ScreenStaleSupport.h"
#include "items/core/AppData.h"
#include "items/core/parent/ParentItem.h"
#include "items/dungeon/CorridorItem.h"
#include "items/dungeon/fixtures/DoorWinItem.h"

using namespace Gdiplus;

namespace {

enum class Holder { Corridor, Room, Wall, WallInRoom };

// The item drawn and where its openings go. The door sits on the segment a-b, the window on
// another segment; a is an inner point of the item (the one a deletion removes), b is dragged to
// moved. The normals point out of the item at the door and the window (a corridor's openings are
// clicked half its width out from its centre line).
struct Shape {
    const char* name;
    Holder holder;
    PointF a, b;
    PointF door, doorOut;
    PointF window, windowOut;
    PointF moved;
};

const Shape kShapes[] = {
    {"Corridor", Holder::Corridor, PointF(500, 500), PointF(500, 150), PointF(500, 300), PointF(1, 0),
     PointF(300, 500), PointF(0, -1), PointF(640, 170)},
    {"Room", Holder::Room, PointF(600, 500), PointF(600, 200), PointF(600, 300), PointF(1, 0), PointF(400, 500),
     PointF(0, 1), PointF(700, 160)},
    {"Wall", Holder::Wall, PointF(500, 500), PointF(500, 150), PointF(500, 300), PointF(1, 0), PointF(300, 500),
     PointF(0, -1), PointF(640, 170)},
    {"WallInRoom", Holder::WallInRoom, PointF(600, 500), PointF(600, 200), PointF(600, 300), PointF(1, 0),
     PointF(400, 500), PointF(0, -1), PointF(700, 220)},
};

enum class Edit { AddPoint, MovePoint, MoveSegment, DeletePoint, CurveThenLine };

struct Case {
    Shape shape;
    Edit edit;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.shape.name << " " << int(c.edit); }

std::string CaseName(const ::testing::TestParamInfo<Case>& info)
{
    static const char* const edits[] = {"AddPoint", "MovePoint", "MoveSegment", "DeletePoint", "CurveThenLine"};
    return std::string(info.param.shape.name) + edits[int(info.param.edit)];
}

PointF Along(PointF a, PointF b, float t) { return PointF(a.X + (b.X - a.X) * t, a.Y + (b.Y - a.Y) * t); }

class DoorPointEdit : public stale::Fixture, public ::testing::WithParamInterface<Case>
{
protected:
    const Shape& shape = GetParam().shape;

    // A message box (a refused edit) is answered and kept; other dialogs (the new map's) are shown.
    DialogScript dialogs{[](wxDialog* dialog) {
        return dynamic_cast<wxMessageDialogBase*>(dialog) != nullptr ? int(wxID_OK) : int(wxID_NONE);
    }};

    // (looked up each time: an undo may read the item back as a new one)
    CParentItem* Holding()
    {
        const ItemType kind = shape.holder == Holder::Corridor ? ITEM_CORRIDOR
                              : shape.holder == Holder::Wall   ? ITEM_WALL
                                                               : ITEM_CLOSED_AREA;
        CParentItem* item = List(kind).empty() ? nullptr : dynamic_cast<CParentItem*>(List(kind)[0]);
        if (item == nullptr || shape.holder != Holder::WallInRoom)
            return item;
        std::vector<CItem*>* walls = item->GetItemArrayForItem(ITEM_WALL);
        return walls == nullptr || walls->empty() ? nullptr : dynamic_cast<CParentItem*>(walls->front());
    }
    std::vector<CItem*>& Openings() { return *Holding()->GetItemArrayForItem(ITEM_DOOR_WINDOW); }
    CDoorWinItem* Opening(size_t i)
    {
        return Openings().size() > i ? dynamic_cast<CDoorWinItem*>(Openings()[i]) : nullptr;
    }

    // The item drawn with its tool, a door and a window clicked on its wall (the window a door
    // given the style "Line" in its properties: it leaves an opening in the wall).
    void Build()
    {
        Open();
        if (HasFatalFailure())
            return;
        switch (shape.holder) {
        case Holder::Corridor:
            Draw(TOOL_CORRIDOR, {PointF(100, 500), PointF(500, 500), PointF(500, 150)});
            break;
        case Holder::Room:
            ASSERT_NE(DrawSquareRoom(RectF(200, 200, 400, 300)), nullptr);
            break;
        case Holder::Wall:
            Draw(TOOL_WALL, {PointF(100, 500), PointF(500, 500), PointF(500, 150)});
            break;
        case Holder::WallInRoom:
            ASSERT_NE(DrawSquareRoom(RectF(150, 120, 750, 500)), nullptr);
            Draw(TOOL_WALL, {PointF(250, 500), PointF(600, 500), PointF(600, 200)});
            break;
        }
        ASSERT_NE(Holding(), nullptr);
        ASSERT_NE(Holding()->GetItemArrayForItem(ITEM_DOOR_WINDOW), nullptr);
        float out = 0;
        if (auto* corridor = dynamic_cast<CCorridorItem*>(Holding()))
            out = float(corridor->GetItemProperties().m_size) / 2;
        Place(shape.door, shape.doorOut, out);
        Place(shape.window, shape.windowOut, out);
        ASSERT_EQ(Openings().size(), 2u) << "the door and the window are on the wall";
        frame->ToolSelection(TOOL_SELECT, TOOL_TYPE_EDIT, true, false);
        PumpFor(50);
        window->SetFocus();
        const PointF at = Opening(1)->GetPosition();
        Click(at);
        ASSERT_TRUE(Opening(1)->IsSelected()) << "the window is picked by a click";
        std::unique_ptr<CItemProperties> record(Opening(1)->GetProperties()->Clone());
        auto& line = static_cast<CDoorWinProperties&>(*record);
        line.m_doorStyle = DOOR_WIN_STYLE_LINE;
        line.m_flags |= CDoorWinProperties::FLAG_DOOR_STYLE;
        SendRecord(*record);
        PumpFor(100);
        Settle();
        ASSERT_EQ(Opening(1)->GetItemProperties().m_doorStyle, DOOR_WIN_STYLE_LINE);
        Expect("built");
        frame->ToolSelection(TOOL_POINTS_EDIT, TOOL_TYPE_EDIT, true, false);
        PumpFor(50);
        window->SetFocus();
        Pick();
        Expect("picked");
    }
    // The item picked with the points edit tool, on the door's segment (an undo or redo leaves
    // nothing selected).
    void Pick() { Pick(Along(shape.a, shape.b, 0.9f)); }
    void Pick(PointF on)
    {
        Action(POINT_ACTION_SEL_NODE);
        Click(on);
        ASSERT_TRUE(Holding()->IsSelected()) << "picked for its points";
    }
    void Place(PointF on, PointF normal, float out)
    {
        const PointF at(on.X + normal.X * out, on.Y + normal.Y * out);
        Choose(TOOL_DOOR_WINDOW, kDefaults);
        MoveTo(PointF(at.X + 1, at.Y + 1));
        Click(at);
        ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messages.front().utf8_str();
    }
    void Action(PointEditAction action) { view->GetAppData()->m_pointEditSettings.NodeAction = action; }

    // The wall line the openings are set on: a corridor's floor outline, a room's outline, a
    // wall's centre line; its pieces after flattening.
    std::vector<std::pair<PointF, PointF>> WallLine()
    {
        GraphicsPath line;
        if (auto* corridor = dynamic_cast<CCorridorItem*>(Holding()))
            corridor->GetWallCorePath(nullptr, &line, nullptr, 1.0);
        else
            line.AddPath(Holding()->GetItemPath(), FALSE);
        line.Flatten(nullptr, 0.25f);
        const INT count = line.GetPointCount();
        std::vector<PointF> points(static_cast<size_t>(std::max(count, 0)));
        std::vector<BYTE> types(points.size());
        if (count > 0) {
            line.GetPathPoints(points.data(), count);
            line.GetPathTypes(types.data(), count);
        }
        std::vector<std::pair<PointF, PointF>> pieces;
        size_t start = 0;
        for (size_t i = 0; i < points.size(); ++i) {
            if ((types[i] & PathPointTypePathTypeMask) == PathPointTypeStart)
                start = i;
            const bool last = i + 1 == points.size() || (types[i + 1] & PathPointTypePathTypeMask) == PathPointTypeStart;
            if (!last)
                pieces.emplace_back(points[i], points[i + 1]);
            else if ((types[i] & PathPointTypeCloseSubpath) != 0 || shape.holder == Holder::Corridor ||
                     shape.holder == Holder::Room)
                pieces.emplace_back(points[i], points[start]);
        }
        return pieces;
    }
    double FromTheWall(PointF p)
    {
        double nearest = std::numeric_limits<double>::max();
        for (const auto& [a, b] : WallLine()) {
            const double dx = b.X - a.X, dy = b.Y - a.Y, length = dx * dx + dy * dy;
            double t = length > 0 ? ((p.X - a.X) * dx + (p.Y - a.Y) * dy) / length : 0.0;
            t = std::max(0.0, std::min(1.0, t));
            nearest = std::min(nearest, std::hypot(a.X + t * dx - p.X, a.Y + t * dy - p.Y));
        }
        return nearest;
    }
    // Both openings on the wall as it is now, and the view as a full re-render draws it.
    void Expect(const std::string& step)
    {
        ASSERT_NE(Holding(), nullptr) << step;
        ASSERT_EQ(Openings().size(), 2u) << step;
        for (size_t i = 0; i < 2; ++i) {
            const PointF p = Opening(i)->GetPosition();
            EXPECT_LT(FromTheWall(p), 0.5) << step << ": the " << (i == 0 ? "door" : "window") << " at (" << p.X
                                           << ", " << p.Y << ") is off the wall";
        }
        const stale::Difference d = AgainstFullRender();
        EXPECT_EQ(d.pixels, 0) << step << ": " << d.Text();
    }
    // The step undone and redone with the menu commands: after the redo the openings are back
    // where the step put them.
    void UndoRedo(const std::string& step)
    {
        const PointF door = Opening(0)->GetPosition(), window = Opening(1)->GetPosition();
        Menu(8023);
        Expect(step + ", undone");
        Menu(8024);
        Expect(step + ", redone");
        ASSERT_EQ(Openings().size(), 2u);
        EXPECT_NEAR(Opening(0)->GetPosition().X, door.X, 0.5) << step << ", redone";
        EXPECT_NEAR(Opening(0)->GetPosition().Y, door.Y, 0.5) << step << ", redone";
        EXPECT_NEAR(Opening(1)->GetPosition().X, window.X, 0.5) << step << ", redone";
        EXPECT_NEAR(Opening(1)->GetPosition().Y, window.Y, 0.5) << step << ", redone";
    }
    // The middle of the item's one curved piece (its first Bezier run).
    PointF MidCurve()
    {
        GraphicsPath* path = Holding()->GetItemPath();
        const INT count = path->GetPointCount();
        std::vector<PointF> p(static_cast<size_t>(count));
        std::vector<BYTE> types(p.size());
        path->GetPathPoints(p.data(), count);
        path->GetPathTypes(types.data(), count);
        for (size_t i = 1; i + 2 < p.size(); ++i)
            if ((types[i] & PathPointTypePathTypeMask) == PathPointTypeBezier)
                return PointF((p[i - 1].X + 3 * p[i].X + 3 * p[i + 1].X + p[i + 2].X) / 8,
                              (p[i - 1].Y + 3 * p[i].Y + 3 * p[i + 1].Y + p[i + 2].Y) / 8);
        ADD_FAILURE() << "no curve";
        return shape.a;
    }
    int Points() { return Holding()->GetItemPath()->GetPointCount(); }
};

TEST_P(DoorPointEdit, TheOpeningsFollowTheWallAndTheViewShowsThem)
{
    Build();
    if (HasFatalFailure())
        return;
    const int before = Points();
    switch (GetParam().edit) {
    case Edit::AddPoint:
        Action(POINT_ACTION_ADD_NODE);
        Click(Along(shape.a, shape.b, 0.7f));
        ASSERT_EQ(Points(), before + 1) << "a point is added";
        Expect("point added");
        UndoRedo("point added");
        break;
    case Edit::MovePoint: {
        Action(POINT_ACTION_MOVE_NODE);
        const PointF door = Opening(0)->GetPosition();
        Drag(shape.b, shape.moved);
        ASSERT_EQ(Points(), before);
        ASSERT_GT(std::hypot(Opening(0)->GetPosition().X - door.X, Opening(0)->GetPosition().Y - door.Y), 2.0)
            << "the door follows its slanted segment";
        Expect("point moved");
        UndoRedo("point moved");
        break;
    }
    case Edit::MoveSegment: {
        // the door's segment dragged by a point between its ends, out of the item (it bends)
        Action(POINT_ACTION_MOVE_NODE);
        const PointF door = Opening(0)->GetPosition();
        const PointF from = Along(shape.a, shape.b, 0.6f);
        Drag(from, PointF(from.X + shape.doorOut.X * 60, from.Y + shape.doorOut.Y * 60));
        ASSERT_GT(std::hypot(Opening(0)->GetPosition().X - door.X, Opening(0)->GetPosition().Y - door.Y), 2.0)
            << "the door follows its segment";
        Expect("segment moved");
        UndoRedo("segment moved");
        break;
    }
    case Edit::DeletePoint:
        Action(POINT_ACTION_DELETE_NODE);
        Click(shape.a);
        ASSERT_EQ(Points(), before - 1) << "the point is deleted";
        Expect("point deleted");
        UndoRedo("point deleted");
        break;
    case Edit::CurveThenLine: {
        Action(POINT_ACTION_ADD_CURVE);
        Click(Along(shape.a, shape.b, 0.8f));
        ASSERT_EQ(Points(), before + 2) << "the segment is a curve";
        Expect("curved");
        UndoRedo("curved");
        // the end a picked, then its handle a third along the segment dragged into the item
        Pick();
        Action(POINT_ACTION_MOVE_NODE);
        const PointF handle = Along(shape.a, shape.b, 1.0f / 3.0f);
        const PointF door = Opening(0)->GetPosition();
        Click(shape.a);
        ASSERT_TRUE(Holding()->IsPointSelected()) << "the segment's end picked: its handles are shown";
        Drag(handle, PointF(handle.X - shape.doorOut.X * 120, handle.Y - shape.doorOut.Y * 120));
        ASSERT_GT(std::hypot(Opening(0)->GetPosition().X - door.X, Opening(0)->GetPosition().Y - door.Y), 2.0)
            << "the door follows the bent segment";
        Expect("bent");
        UndoRedo("bent");
        Pick(MidCurve());
        Action(POINT_ACTION_REMOVE_CURVE);
        Click(MidCurve());
        ASSERT_EQ(Points(), before) << "the segment is a line again";
        Expect("made a line");
        UndoRedo("made a line");
        break;
    }
    }
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.messages.front().utf8_str();
}

std::vector<Case> AllCases()
{
    std::vector<Case> cases;
    for (const Shape& s : kShapes)
        for (Edit e : {Edit::AddPoint, Edit::MovePoint, Edit::MoveSegment, Edit::DeletePoint, Edit::CurveThenLine})
            cases.push_back({s, e});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Holders, DoorPointEdit, ::testing::ValuesIn(AllCases()), CaseName);

} // namespace
