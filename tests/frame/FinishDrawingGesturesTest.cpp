// Ending an item being drawn with a multi-click tool, as a user does in the shown frame: a click
// on the current tool's button in the tools palette, or the tool's own key where it has one, makes
// the item that a right click makes of the same clicks (the same nodes), as one undo step, and
// leaves nothing half drawn. A double click on the last point adds that point once and goes on
// drawing (the right click then ends the item).
#include <algorithm>
#include <cmath>
#include <sstream>
#include <wx/tglbtn.h>
#include <wx/uiaction.h>
#include "ScreenStaleSupport.h"
#include "items/annotation/LabelItem.h"
#include "items/city/BuildingItem.h"
#include "toolbars/ToolOptionsWndWx.h"
#include "toolbars/city/BuildingToolbar.h"
#include "windows/ToolWnd.h"

using namespace Gdiplus;

namespace {

constexpr int kUndo = 8023;

// The nodes of a path as a user sees them: figure starts, straight ends and Bezier end points
// (the control points left out).
std::vector<PointF> Nodes(GraphicsPath* path)
{
    std::vector<PointF> nodes;
    const INT n = path != nullptr ? path->GetPointCount() : 0;
    if (n <= 0)
        return nodes;
    std::vector<PointF> points(static_cast<size_t>(n));
    std::vector<BYTE> types(static_cast<size_t>(n));
    path->GetPathPoints(points.data(), n);
    path->GetPathTypes(types.data(), n);
    INT run = 0;   // the last start or straight point
    for (INT i = 0; i < n; ++i) {
        if ((types[size_t(i)] & 7) != 3) {
            run = i;
            nodes.push_back(points[size_t(i)]);
        } else if ((i - run) % 3 == 0) {
            nodes.push_back(points[size_t(i)]);
        }
    }
    return nodes;
}

std::string Text(const std::vector<PointF>& points)
{
    std::ostringstream out;
    for (const PointF& p : points)
        out << " (" << p.X << ", " << p.Y << ")";
    return out.str();
}

bool Near(PointF a, PointF b, float reach = 1.5f)
{
    return std::fabs(a.X - b.X) <= reach && std::fabs(a.Y - b.Y) <= reach;
}

enum class Gesture { RightClick, DoubleClick, ToolButton, ToolKey };

class FinishDrawing : public stale::Fixture
{
protected:
    // The list the tool's items go to: the landmasses for the landmass tool.
    size_t Count(ToolSubType tool, ItemType kind)
    {
        return tool == TOOL_LANDMASS ? doc->DocVarsGetPointer()->m_landmasses.size() : List(kind).size();
    }
    CItem* Last(ToolSubType tool, ItemType kind)
    {
        if (tool == TOOL_LANDMASS)
            return doc->DocVarsGetPointer()->m_landmasses.back();
        return List(kind).empty() ? nullptr : List(kind).back();
    }
    void DoubleClick(PointF map)
    {
        MoveTo(map);
        SeenEvents releases(wxEVT_LEFT_UP);
        wxUIActionSimulator().MouseDblClick();
        PumpUntil([&] { return releases.count >= 2; }, 2000);
        PumpFor(100);
        Settle();
    }
    // A click on the tool's button in the tools palette.
    void ClickToolButton(ToolSubType tool)
    {
        wxBitmapToggleButton* button = frame->m_toolWnd->GetToolButton(int(tool));
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->IsShownOnScreen());
        const wxRect shown = button->GetScreenRect().Intersect(frame->m_toolWnd->GetScreenRect());
        ASSERT_GT(shown.GetWidth() * shown.GetHeight(), 0) << "the button is in the palette's view";
        MovePointerAndSettle(wxPoint(shown.x + shown.width / 2, shown.y + shown.height / 2));
        LeftClickAndSettle();
        PumpFor(100);
        Settle();
        window->SetFocus();
    }
    bool drawingAfterDoubleClick = false;
    // The points clicked with the tool, the last one ended by the gesture; the nodes of the item
    // made (empty when none was made).
    std::vector<PointF> DrawWith(ToolSubType tool, ItemType kind, int pen, const std::vector<PointF>& points,
                                 Gesture gesture, char key = 0)
    {
        Choose(tool, pen);
        const size_t before = Count(tool, kind);
        for (size_t i = 0; i + 1 < points.size(); ++i)
            Click(points[i]);
        switch (gesture) {
        case Gesture::RightClick:
            Click(points.back());
            Click(points.back(), wxMOUSE_BTN_RIGHT);
            break;
        case Gesture::DoubleClick:
            DoubleClick(points.back());
            drawingAfterDoubleClick = view->IsAddingItems();
            Click(points.back(), wxMOUSE_BTN_RIGHT);
            break;
        case Gesture::ToolButton:
            Click(points.back());
            MoveTo(PointF(points.back().X + 40, points.back().Y + 30));
            ClickToolButton(tool);
            break;
        case Gesture::ToolKey:
            Click(points.back());
            wxUIActionSimulator().Char(key);
            PumpFor(100);
            break;
        }
        PumpFor(100);
        Settle();
        if (Count(tool, kind) != before + 1)
            return {};
        return Nodes(Last(tool, kind)->GetItemPath());
    }
};

struct Row {
    ToolSubType tool;
    ItemType kind;
    int pen;
    const char* name;
    char key = 0;   // the tool's key, where it has one
};

const Row kRows[] = {
    {TOOL_LINE, ITEM_LINE, PEN_LINE, "line", 'n'},
    {TOOL_LINE, ITEM_LINE, PEN_BEZIER, "line, Bezier pen", 'n'},
    {TOOL_RIVER, ITEM_RIVER, PEN_LINE, "river"},
    {TOOL_RIVER, ITEM_RIVER, PEN_BEZIER, "river, Bezier pen"},
    {TOOL_ROAD, ITEM_ROAD, PEN_LINE, "road"},
    {TOOL_ROAD, ITEM_ROAD, PEN_BEZIER, "road, Bezier pen"},
    {TOOL_RAILROAD, ITEM_RAILROAD, PEN_BEZIER, "railroad, Bezier pen"},
    {TOOL_WALL, ITEM_WALL, PEN_LINE, "wall"},
    {TOOL_CORRIDOR, ITEM_CORRIDOR, PEN_LINE, "corridor"},
    {TOOL_LANDMASS, ITEM_LANDMASS, PEN_LINE, "landmass"},
    {TOOL_LANDMASS, ITEM_LANDMASS, PEN_BEZIER, "landmass, Bezier pen"},
};

} // namespace

TEST_F(FinishDrawing, TheToolsButtonOrKeyEndsTheItemAndADoubleClickAddsItsPointOnce)
{
    Open();
    ASSERT_NE(frame->m_toolWnd, nullptr);
    const std::vector<PointF> points = {PointF(120, 160), PointF(420, 200), PointF(360, 460)};
    for (const Row& row : kRows) {
        // what the right click makes of the clicks
        const std::vector<PointF> made = DrawWith(row.tool, row.kind, row.pen, points, Gesture::RightClick);
        ASSERT_FALSE(made.empty()) << row.name << ": the right click makes the item";
        if (row.kind != ITEM_LANDMASS) {
            ASSERT_EQ(made.size(), points.size()) << row.name << ":" << Text(made);
            for (size_t i = 0; i < points.size(); ++i)
                EXPECT_TRUE(Near(made[i], points[i])) << row.name << ": node " << i << Text(made);
        }
        for (Gesture gesture : {Gesture::DoubleClick, Gesture::ToolButton, Gesture::ToolKey}) {
            if (gesture == Gesture::ToolKey && row.key == 0)
                continue;
            const char* how = gesture == Gesture::DoubleClick ? "double click, then a right click"
                              : gesture == Gesture::ToolButton ? "tool's button"
                                                               : "tool's key";
            SCOPED_TRACE(std::string(row.name) + ", " + how);
            const size_t before = Count(row.tool, row.kind);
            const std::vector<PointF> nodes = DrawWith(row.tool, row.kind, row.pen, points, gesture, row.key);
            MaybeScreenshot(wxString("finish-") + row.name + "-" + how);
            if (gesture == Gesture::DoubleClick) {
                EXPECT_TRUE(drawingAfterDoubleClick) << "the double click neither ends nor drops the item";
            }
            const bool half = view->IsAddingItems();
            if (half) {
                // ended here for the next row (the switch finishes it)
                view->SetTool(TOOL_SELECT, TOOL_TYPE_EDIT, true, false, false);
                PumpFor(50);
                Menu(kUndo);
            }
            if (nodes.empty()) {
                ADD_FAILURE() << (half ? "the item is left half drawn" : "no item is made");
                continue;
            }
            EXPECT_FALSE(half) << "a second item is left half drawn";
            EXPECT_EQ(nodes.size(), made.size()) << "made:" << Text(nodes) << "; by a right click:" << Text(made);
            for (size_t i = 0; i < std::min(made.size(), nodes.size()); ++i)
                EXPECT_TRUE(Near(nodes[i], made[i])) << "node " << i << ":" << Text(nodes) << "; by a right click:"
                                                     << Text(made);
            Menu(kUndo);
            EXPECT_EQ(Count(row.tool, row.kind), before) << "one undo step takes the item away";
        }
    }
}

// A label being typed is ended by a click on the label tool's button, as by choosing another tool:
// the label is made with the text typed, and the next click starts a new one.
TEST_F(FinishDrawing, TheLabelToolsButtonEndsTheLabelBeingTyped)
{
    Open();
    ASSERT_NE(frame->m_toolWnd, nullptr);
    Choose(TOOL_LABEL, kDefaults);
    const size_t before = List(ITEM_LABEL).size();
    Click(PointF(200, 200));
    wxUIActionSimulator().Text("Keep");
    PumpFor(100);
    Settle();
    ClickToolButton(TOOL_LABEL);
    ASSERT_EQ(List(ITEM_LABEL).size(), before + 1) << "the label is made";
    EXPECT_EQ(static_cast<CLabelItem*>(List(ITEM_LABEL).back())->GetText(), "Keep");
    EXPECT_FALSE(view->HasUnsavedDrawing()) << "nothing is left being typed";
    Menu(kUndo);
    EXPECT_EQ(List(ITEM_LABEL).size(), before) << "one undo step takes the label away";
}

// The building tool's Polygon template, chosen in its tool bar, stamps a regular polygon from a
// dragged box: the drag makes one building of the template, taken away by one undo step. Clicks
// alone make no building however the drawing is ended (a right click, another tool, the tool's own
// button), and leave nothing half drawn behind.
TEST_F(FinishDrawing, APolygonBuildingIsDraggedAndClicksAloneLeaveNothingHalfDrawn)
{
    Open();
    ASSERT_NE(frame->m_toolWnd, nullptr);
    // the tool bar posts its record to the program's main frame: this one
    const MainFrameTarget target(frame);
    Choose(TOOL_BUILDING, kDefaults);
    auto* bar = frame->m_toolOptionsWnd->GetBarAs<CBuildingToolbar>(CToolOptionsWndWx::BAR_BUILDING);
    ASSERT_NE(bar, nullptr);
    wxWindow* polygon = bar->GetControl(CBuildingToolbar::POLYGON);
    ASSERT_TRUE(polygon->IsShownOnScreen());
    const wxSize size = polygon->GetClientSize();
    MovePointerAndSettle(polygon->ClientToScreen(wxPoint(size.x / 2, size.y / 2)));
    LeftClickAndSettle();
    PumpUntil([&] { return frame->m_buildingToolSettings.m_BuildingType == BUILDING_TYPE_POLYGON; }, 3000);
    ASSERT_EQ(frame->m_buildingToolSettings.m_BuildingType, BUILDING_TYPE_POLYGON);
    ASSERT_EQ(GetViewHost().tools.building.PenType, PEN_SHAPE) << "the tool bar offers no other pen";
    window->SetFocus();

    const std::vector<PointF> corners = {PointF(200, 200), PointF(420, 220), PointF(380, 420)};
    const auto nothingHalfDrawn = [&](const char* how) {
        CItem* temp = view->GetToolItemOf(TOOL_BUILDING);
        ASSERT_NE(temp, nullptr);
        EXPECT_EQ(temp->GetNumberPoints(), 0) << how;
        EXPECT_FALSE(view->IsAddingItems()) << how;
    };
    for (int how = 0; how < 3; ++how) {
        const char* name = how == 0 ? "right click" : how == 1 ? "another tool's button" : "the tool's own button";
        SCOPED_TRACE(name);
        const size_t before = List(ITEM_BUILDING).size();
        for (const PointF& p : corners)
            Click(p);
        if (how == 0)
            Click(corners.back(), wxMOUSE_BTN_RIGHT);
        else
            ClickToolButton(how == 1 ? TOOL_SELECT : TOOL_BUILDING);
        PumpFor(100);
        Settle();
        EXPECT_EQ(List(ITEM_BUILDING).size(), before) << "a click is no box: no building";
        nothingHalfDrawn(name);
        if (how == 1)
            Choose(TOOL_BUILDING, kDefaults);
        ASSERT_EQ(frame->m_buildingToolSettings.m_BuildingType, BUILDING_TYPE_POLYGON);
    }

    const size_t before = List(ITEM_BUILDING).size();
    Drag(PointF(200, 200), PointF(420, 400));
    ASSERT_EQ(List(ITEM_BUILDING).size(), before + 1) << "the drag makes the building";
    auto* building = dynamic_cast<CBuildingItem*>(List(ITEM_BUILDING).back());
    ASSERT_NE(building, nullptr);
    EXPECT_EQ(building->GetBuildingType(), BUILDING_TYPE_POLYGON);
    ASSERT_NE(building->GetItemPath(), nullptr);
    EXPECT_GE(building->GetItemPath()->GetPointCount(), frame->m_buildingToolSettings.PolygonSides);
    const RectF box = building->GetBounds(false);
    EXPECT_TRUE(box.Width > 150 && box.Height > 150) << box.X << ", " << box.Y << ", " << box.Width << " x " << box.Height;
    nothingHalfDrawn("after the drag");
    MaybeScreenshot("polygon-building");
    Menu(kUndo);
    EXPECT_EQ(List(ITEM_BUILDING).size(), before) << "one undo step takes the building away";
}
