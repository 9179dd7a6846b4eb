// The points-edit tool bar's fractal actions on the selected outline: an island straightened and
// redrawn with its shoreline, a region given a new fractal, the kinds left unchanged with the
// step still recorded, only the first landmass with a selection handled, and the buttons ignored
// without a selection or from another tool bar.
#include "ViewTestSupport.h"
#include "items/core/Item.h"
#include "items/landmass/Shoreline.h"
#include "toolbars/PointsEditToolbar.h"

using namespace Gdiplus;
using namespace viewtest;

namespace {

// ToolbarAction receives the sending bar as an ItemType. This value reaches the segment actions,
// while 39 in the last test is ignored.
constexpr ItemType kPointsEditBar = ItemType(40);

// Returns a copy of the outline, so a snapshot taken before an action stays valid when the item's
// path changes.
std::vector<PointF> PointsOf(CItem* item)
{
    GraphicsPath* path = item->GetItemPath();
    std::vector<PointF> points(size_t(path->GetPointCount()));
    // An empty vector has no buffer to fill, so GetPathPoints is called only when there are
    // points.
    if (!points.empty())
        path->GetPathPoints(points.data(), int(points.size()));
    return points;
}

// Compares point by point, in order and without tolerance, so the smallest movement of an outline
// counts as a change. The size check comes first because the loop indexes both lists by the length
// of a.
bool SamePoints(const std::vector<PointF>& a, const std::vector<PointF>& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].X != b[i].X || a[i].Y != b[i].Y)
            return false;
    return true;
}

// Tests call OpenMap first, add items, select them and only then run an action. Results are read
// from the outlines, the undo text and the recorder, whose types and ints lists run in parallel.
struct SegmentActions : MapViewFixture {
    void OpenMap()
    {
        mapSize = wxSize(800, 600);
        Open();
        view->SetTool(TOOL_POINTS_EDIT, TOOL_TYPE_EDIT, false, false, false);
        Pump();
        // Opening the map and choosing the tool post events of their own; clearing both lists
        // together keeps their indexes matched and leaves only what the test causes.
        recorder.types.clear();
        recorder.ints.clear();
    }
    CLandmassItem* AddIsland(float x, float y, float side)
    {
        auto* island = new CLandmassItem();
        landtest::SetFractalCoast(*island, x, y, side);
        island->AssignRenderBitmap(doc->NewBitmapHolder());
        island->SetItemID(CItem::GetNewUniqueID());
        // The document's list takes the raw pointer, and nothing here deletes it. The island goes
        // in at the back, where the undo check looks for it.
        doc->DocVarsGetPointer()->m_landmasses.push_back(island);
        // the history starts with the island on the map
        doc->GetUpdateMgr()->DocVarsReset(doc->DocVarsGetPointer(), 50);
        return island;
    }
    void ShowShoreline()
    {
        auto shores = view->GetAllShorelineOptions();
        // A failed ASSERT returns from this helper only, not from the test that called it.
        ASSERT_FALSE(shores.empty());
        shores[0].m_edge.SetShow(true);
        // The options were edited in a local copy, so they have to be written back to take effect.
        doc->DocVarsGetPointer()->m_shoreline->SetAllShorelineOptions(shores);
    }
    void Select(CParentItem* landmass, CItem* child)
    {
        landmass->AddItemToSelection(child, PointF(-1, -1), *view->GetAppData(), true);
    }
    // Counts the status events carrying 1. The same event type is also posted with 0, so the type
    // alone isn't enough.
    int ShorelineRecomputations() const
    {
        int count = 0;
        for (size_t i = 0; i < recorder.types.size(); ++i)
            count += recorder.types[i] == UWM_UPDATE_STATUS && recorder.ints[i] == 1;
        return count;
    }
    bool Undoable() { return doc->GetUpdateMgr()->CanUndo(); }
};

TEST_F(SegmentActions, RemoveFractalStraightensAnIslandAndRedrawsItWithItsShoreline)
{
    OpenMap();
    // The shoreline must be shown before its reach is read, since the test needs a reach above 0.
    ShowShoreline();
    CLandmassItem* island = AddIsland(300, 200, 200);
    island->SetSelected(true, PointF(400, 300), *view->GetAppData());
    ASSERT_TRUE(island->IsSelected());
    const size_t fractalPoints = PointsOf(island).size();
    // Proves the coast is detailed to begin with; otherwise the limit of 6 points below could pass
    // without any straightening.
    ASSERT_GT(fractalPoints, 20u);
    const double reach = doc->DocVarsGetPointer()->m_shoreline->GetShorelineReach();
    ASSERT_GT(reach, 0.0);
    // Measured before the action, because the old coast can't be recovered from the island
    // afterwards.
    const RectF before = island->GetBoundsWithShoreline(reach);

    view->ToolbarAction(kPointsEditBar, ACTION_REMOVE_FRACTAL);
    Pump();
    EXPECT_LE(PointsOf(island).size(), 6u) << "the square of its control points";
    EXPECT_EQ("Undo Regenerate Segment Landmass", doc->GetUndoString());
    EXPECT_EQ(1, ShorelineRecomputations());
    // on screen, the recomputed rings run beside the straight left coast (x = 300 on the window)
    bool rings = false;
    // The rings may not be there in the first picture, so up to 20 are taken, stopping at the
    // first that shows one.
    for (int attempt = 0; attempt < 20 && !rings; ++attempt) {
        const wxImage shown = WindowPixels();
        // Open sea at x = 100 gives the reference. A pixel between 240 and 297, just left of the
        // coast at 300, counts as a ring when its red is more than 40 above it.
        const int sea = shown.GetRed(100, 300);
        for (int x = 240; x < 298 && !rings; ++x)
            rings = shown.GetRed(x, 300) > sea + 40;
    }
    EXPECT_TRUE(rings) << "the shoreline rings of the new coast are drawn";
    // the step's area: the old and the new coast with their shoreline rings
    const RectF after = island->GetBoundsWithShoreline(reach);
    const RectF area = doc->DocVarsUndo();
    EXPECT_TRUE(area.Contains(before)) << area.X << "," << area.Y << " " << area.Width << "x" << area.Height;
    EXPECT_TRUE(area.Contains(after));
    // Read through the document's list instead of the island pointer, which is not used again once
    // the undo has run.
    EXPECT_EQ(fractalPoints, PointsOf(doc->DocVarsGetPointer()->m_landmasses.back()).size())
        << "undo gives back the fractal coast";
}

TEST_F(SegmentActions, NewRandomFractalReshapesASelectedRegionOnly)
{
    OpenMap();
    CItem* region = AddChild(ITEM_REGION, RectF(60, 60, 200, 160));
    CLandmassItem* island = AddIsland(400, 200, 250);
    CItem* lake = landtest::MakeChild(ITEM_WATER, RectF(450, 250, 80, 60));
    lake->AssignRenderBitmap(doc->NewBitmapHolder());
    // AddChild puts items in the base landmass, so the lake is filed in the island's list by hand.
    island->lists[ITEM_WATER].push_back(lake);
    Select(base, region);
    // Both landmasses now have a selected child. The base landmass's region is the one handled,
    // and the lake and the island's coast serve as controls.
    Select(island, lake);
    const std::vector<PointF> regionBefore = PointsOf(region), lakeBefore = PointsOf(lake);
    const std::vector<PointF> coastBefore = PointsOf(island);

    view->ProcessSegmentToolAction(ACTION_NESTED_FRACTAL);
    EXPECT_FALSE(SamePoints(regionBefore, PointsOf(region))) << "the region took one more fractal level";
    EXPECT_TRUE(SamePoints(lakeBefore, PointsOf(lake))) << "only the first landmass with a selection";
    EXPECT_TRUE(SamePoints(coastBefore, PointsOf(island)));
    EXPECT_EQ("Undo Regenerate Segment Region", doc->GetUndoString());
    EXPECT_EQ(0, ShorelineRecomputations());

    // A fresh snapshot, so the second action is compared with the nested outline and not with the
    // original one.
    const std::vector<PointF> nested = PointsOf(region);
    view->ProcessSegmentToolAction(ACTION_RANDOM_FRACTAL);
    EXPECT_FALSE(SamePoints(nested, PointsOf(region))) << "a new random fractal";
}

TEST_F(SegmentActions, RoutesWallsPathsAndStreamsStayButTheStepIsRecorded)
{
    OpenMap();
    const std::pair<ItemType, const char*> kinds[] = {
        {ITEM_TRAVEL_ROUTE, "Travel Route"}, {ITEM_WALL, "Wall"}, {ITEM_PATH, "Path"}, {ITEM_STREAM, "Stream"}};
    for (const auto& [kind, name] : kinds) {
        CItem* item = AddChild(kind, RectF(100, 100, 200, 120));
        // Items of earlier rounds stay on the map in the same rectangle; clearing the selection
        // leaves the new one as the only selected child.
        base->DeselectAllChildren(nullptr);
        Select(base, item);
        const std::vector<PointF> before = PointsOf(item);
        for (ActionTool action : {ACTION_RANDOM_FRACTAL, ACTION_NESTED_FRACTAL, ACTION_REMOVE_FRACTAL}) {
            SCOPED_TRACE(int(kind) * 10 + int(action));
            // The history is emptied before each action, so an available undo can only come from
            // the action just run.
            doc->GetUpdateMgr()->DocVarsReset(doc->DocVarsGetPointer(), 50);
            view->ProcessSegmentToolAction(action);
            EXPECT_TRUE(SamePoints(before, PointsOf(item)));
            EXPECT_TRUE(Undoable());
            EXPECT_EQ(wxString("Undo Regenerate Segment ") + name, doc->GetUndoString());
        }
    }
}

TEST_F(SegmentActions, NothingHappensWithoutASelectionOrFromAnotherToolBar)
{
    OpenMap();
    CLandmassItem* island = AddIsland(300, 200, 200);
    const std::vector<PointF> coast = PointsOf(island);

    // the base landmass selected itself, none of its children: the buttons do nothing
    base->CItem::SetSelected(true, PointF(20, 20), *view->GetAppData());
    ASSERT_TRUE(base->IsSelected());
    // The base landmass's outline is the map's edge, which the action must not reshape even though
    // the landmass itself is selected.
    const std::vector<PointF> mapEdge = PointsOf(base);
    view->ProcessSegmentToolAction(ACTION_REMOVE_FRACTAL);
    EXPECT_FALSE(Undoable());
    EXPECT_TRUE(SamePoints(mapEdge, PointsOf(base)));
    // The qualified call runs CItem's own version, bypassing any override in the landmass class.
    // Clearing the flag here leaves the island as the only selection for the next part.
    base->CItem::SetSelected(false, PointF(20, 20), *view->GetAppData());

    // a selection, but another tool bar's kind
    island->SetSelected(true, PointF(400, 300), *view->GetAppData());
    view->ToolbarAction(ItemType(39), ACTION_REMOVE_FRACTAL);
    // AddIsland reset the history, so it is still empty unless the ignored button recorded a step.
    EXPECT_FALSE(Undoable());
    EXPECT_TRUE(SamePoints(coast, PointsOf(island)));

    // an unknown action applies nothing, yet the step is recorded
    view->ToolbarAction(kPointsEditBar, ActionTool(7));
    EXPECT_TRUE(SamePoints(coast, PointsOf(island)));
    EXPECT_EQ("Undo Regenerate Segment Landmass", doc->GetUndoString());
}

} // namespace
