// A road drawn with its tool, clicked, reshaped with the points edit tool, nudged with an arrow key
// and stepped back and forth with undo and redo: a click picks it where it runs in each state,
// never where it ran in another. And looking at a road (the pointer over it, a click that selects
// it) leaves what the map stores, and what the undo ring holds for it, as they were.
#include <cmath>
#include <vector>
#include <wx/uiaction.h>
#include "BarsOnAMap.h"
#include "app/UpdateMgr.h"
#include "archive/files/XMLArchive.h"
#include "items/overland/RoadItem.h"

using namespace barsonamap;
using Gdiplus::PointF;

class RoadPickAfterUndo : public BarsOnAMap
{
protected:
    CRoadItem* Road()
    {
        return Items(ITEM_ROAD).size() == 1 ? dynamic_cast<CRoadItem*>(Items(ITEM_ROAD).front()) : nullptr;
    }
    // Whether a click of the select tool at the point, from nothing selected, picks the road.
    bool PicksRoad(PointF at)
    {
        ClearSelection();
        ClickMap(at);
        CRoadItem* road = Road();
        const bool picked = road != nullptr && road->IsSelected();
        ClearSelection();
        return picked;
    }
    // The road's course through the three points: a click on it at both of its halves picks it,
    // clicks where each other course ran do not.
    void ExpectCourse(const std::vector<PointF>& course, const std::vector<std::vector<PointF>>& others,
                      const char* what)
    {
        SCOPED_TRACE(what);
        for (size_t i = 0; i + 1 < course.size(); ++i) {
            const PointF mid((course[i].X + course[i + 1].X) / 2, (course[i].Y + course[i + 1].Y) / 2);
            EXPECT_TRUE(PicksRoad(mid)) << "on the road at " << mid.X << "," << mid.Y;
        }
        for (const auto& other : others)
            for (size_t i = 0; i + 1 < other.size(); ++i) {
                const PointF mid((other[i].X + other[i + 1].X) / 2, (other[i].Y + other[i + 1].Y) / 2);
                EXPECT_FALSE(PicksRoad(mid)) << "where it ran at " << mid.X << "," << mid.Y;
            }
    }
    // A road of straight segments (the Line pen) through the points, finished by the switch to
    // the select tool.
    // The road picked with the points edit tool by a click at pick, its corner at from pulled to to.
    void MoveCorner(PointF pick, PointF from, PointF to)
    {
        Tool(TOOL_POINTS_EDIT, TOOL_TYPE_EDIT);
        ClickMap(pick);
        ASSERT_TRUE(Road()->IsSelected());
        ShiftDragMap(from, to);
        ClearSelection();
        ASSERT_NE(Road(), nullptr);
        std::vector<PointF> points(static_cast<size_t>(Road()->GetItemPath()->GetPointCount()));
        Road()->GetItemPath()->GetPathPoints(points.data(), static_cast<INT>(points.size()));
        bool moved = false;
        for (PointF p : points)
            moved = moved || (std::fabs(p.X - to.X) < 2 && std::fabs(p.Y - to.Y) < 2);
        ASSERT_TRUE(moved) << "the corner did not follow the drag";
    }
    void DrawRoad(const std::vector<PointF>& points)
    {
        frame->m_roadToolSettings.PenType = PEN_LINE;
        Tool(TOOL_ROAD, TOOL_TYPE_CREATE);
        for (PointF p : points)
            ClickMap(p);
        ClearSelection();
    }
};

// The road's corner pulled with the points edit tool after a click had worked out its outline, then
// the road nudged with an arrow key: undoing the nudge gives back the pulled road, and a click
// finds it there.
TEST_F(RoadPickAfterUndo, AClickPicksTheRoadWhereItRunsAfterEachUndoAndRedo)
{
    Open();
    if (HasFatalFailure())
        return;
    const std::vector<PointF> drawn {PointF(100, 300), PointF(400, 300), PointF(700, 300)};
    const std::vector<PointF> pulled {PointF(100, 300), PointF(400, 560), PointF(700, 300)};
    DrawRoad(drawn);
    ASSERT_NE(Road(), nullptr);
    ExpectCourse(drawn, {}, "drawn");
    MoveCorner(PointF(250, 300), PointF(400, 300), PointF(400, 560));
    if (HasFatalFailure())
        return;
    ExpectCourse(pulled, {drawn}, "pulled");
    // a press of the right arrow with the transform tool
    Tool(TOOL_TRANSFORM, TOOL_TYPE_EDIT);
    ClickMap(PointF(250, 430));
    ASSERT_TRUE(Road()->IsSelected());
    const Gdiplus::RectF before = Road()->GetBounds(false);
    window->SetFocus();
    wxUIActionSimulator().Char(WXK_RIGHT);
    PumpFor(80);
    Settle();
    ASSERT_GT(Road()->GetBounds(false).X, before.X) << "the arrow did not move the road";
    ClearSelection();
    Menu(8023);
    EXPECT_EQ(Road()->GetBounds(false).X, before.X);
    ExpectCourse(pulled, {drawn}, "nudge undone");
    Menu(8023);
    ExpectCourse(drawn, {pulled}, "pull undone");
    Menu(8024);
    ExpectCourse(pulled, {drawn}, "pull redone");
}

TEST_F(RoadPickAfterUndo, LookingAtARoadLeavesTheStoredMapAsItWas)
{
    Open();
    if (HasFatalFailure())
        return;
    DrawRoad({PointF(100, 300), PointF(400, 340), PointF(700, 300)});
    ASSERT_NE(Road(), nullptr);
    CUpdateMgr* undo = doc->GetUpdateMgr();
    const std::vector<std::uint8_t> drawn = DocumentBytes(doc->DocVarsGetPointer());
    EXPECT_TRUE(undo->HoldsCurrent(doc->DocVarsGetPointer())) << "as drawn";
    // the pointer over the road with the select tool, then a click that picks it
    MoveTo(OnScreen(PointF(250, 320)));
    PumpFor(200);
    Settle();
    ClickMap(PointF(250, 320));
    ASSERT_TRUE(Road()->IsSelected());
    ClearSelection();
    EXPECT_TRUE(DocumentBytes(doc->DocVarsGetPointer()) == drawn) << "the stored map changed";
    EXPECT_TRUE(undo->HoldsCurrent(doc->DocVarsGetPointer())) << "the undo ring no longer holds the map";
    // the same after a reshape and its undo
    MoveCorner(PointF(250, 320), PointF(400, 340), PointF(400, 500));
    if (HasFatalFailure())
        return;
    Menu(8023);
    ASSERT_NE(Road(), nullptr);
    const std::vector<std::uint8_t> undone = DocumentBytes(doc->DocVarsGetPointer());
    EXPECT_TRUE(undone == drawn) << "the undo did not give back the drawn map";
    ClickMap(PointF(250, 320));
    ASSERT_TRUE(Road()->IsSelected());
    ClearSelection();
    EXPECT_TRUE(DocumentBytes(doc->DocVarsGetPointer()) == undone) << "the stored map changed after the undo";
    EXPECT_TRUE(undo->HoldsCurrent(doc->DocVarsGetPointer())) << "the undo ring no longer holds the map";
}
