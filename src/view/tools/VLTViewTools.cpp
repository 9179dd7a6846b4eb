// The map view's tool switching: finishing or dropping what the creation tools have started,
// storing the new tool, its cursor and the selection state it expects.
#include <cmath>
#include "app/AppMessages.h"
#include "archive/InterfaceGlobals.h"
#include "gdiplus/Gdiplus.h"
#include "items/annotation/FeatureItem.h"
#include "items/annotation/LabelItem.h"
#include "items/annotation/LineItem.h"
#include "items/annotation/MeasureToolItem.h"
#include "items/annotation/PartitionItem.h"
#include "items/annotation/ShapeItem.h"
#include "items/annotation/WindroseItem.h"
#include "items/city/WallTowerItem.h"
#include "items/core/ItemPathFigures.h"
#include "items/dungeon/fixtures/DoorWinItem.h"
#include "items/dungeon/fixtures/StairsItem.h"
#include "items/dungeon/WallItem.h"
#include "items/landmass/LandmassItem.h"
#include "items/overland/ClosedAreaItem.h"
#include "items/overland/RiverItem.h"
#include "view/MapWindow.h"
#include "view/VLTView.h"
#include "view/ViewHost.h"
#include "view/overlays/GridOverlay.h"

using namespace Gdiplus;

// The returned pointer refers to a member of this object, not to a copy, so a change made through
// it changes the stored settings. Callers must test for null before using it.
CToolSettings* CViewToolRecords::Of(ToolSubType tool)
{
    switch (tool) {
    case TOOL_MEASURE: return &measure;
    case TOOL_PARTITION: return &partition;
    case TOOL_LANDMASS: return &landmass;
    case TOOL_REGION: return &region;
    case TOOL_BOUNDARY: return &boundary;
    case TOOL_LAKE: return &lake;
    case TOOL_RIVER: return &river;
    case TOOL_ROAD: return &road;
    case TOOL_SEA_ROUTE: return &searoute;
    case TOOL_LINE: return &line;
    case TOOL_LABEL: return &label;
    case TOOL_FEATURE: return &feature;
    case TOOL_CORRIDOR: return &corridor;
    case TOOL_ROOM: return &room;
    case TOOL_CAVE: return &cave;
    case TOOL_STRUCTURE: return &structure;
    case TOOL_WALL: return &wall;
    case TOOL_STAIRS: return &stairs;
    case TOOL_POOL: return &pool;
    case TOOL_DOOR_WINDOW: return &doorWin;
    case TOOL_PATH: return &path;
    case TOOL_STREAM: return &stream;
    case TOOL_ZONE: return &zone;
    case TOOL_SHAPE: return &shape;
    case TOOL_RAILROAD: return &railroad;
    case TOOL_PLOT: return &plot;
    case TOOL_BUILDING: return &building;
    case TOOL_CITY_WALL: return &cityWall;
    case TOOL_WALL_TOWER: return &wallTower;
    case TOOL_BRIDGE: return &bridge;
    case TOOL_LIGHT: return &lightSource;
    case TOOL_CONTOUR: return &contourRegion;
    case TOOL_WINDROSE: return &windrose;
    case TOOL_LEGEND: return &legend;
    // Tools that create no item, such as select or pan, have no record and end here.
    default: return nullptr;
    }
}

namespace {

// The drawn path's point count of a temporary item.
int DrawnPoints(CItem* item)
{
    // A null item and an item without a path both count as zero points, so the result of a tool
    // lookup can be passed in untested.
    GraphicsPath* path = item != nullptr ? item->GetItemPath() : nullptr;
    return path != nullptr ? path->GetPointCount() : 0;
}

// SetTool uses this as the test for a drawing worth finishing. It asks 3 points of an area such as
// a region and 2 of a line such as a sea route; a shorter drawing is emptied later by
// ResetToolItems.
bool HasPoints(CItem* item, int n)
{
    return DrawnPoints(item) >= n;
}

// True for an item set down by a single click: its path has exactly one point, or none while a
// starting point is set. An item with two path points is a drawn one and gives false.
bool IsStamped(CItem* item)
{
    const int n = DrawnPoints(item);
    // DrawnPoints also gives 0 for a null item, so the null test has to come before the starting
    // point is asked for.
    return n == 1 || (n == 0 && item != nullptr && item->IsStartingPointValid());
}

// The wall, room, corridor or city wall the door, window or wall tower being placed stands on
// (found by the last mouse move); null for other kinds.
CItem* PlacedParentOf(CItem* item)
{
    // A dynamic_cast of null gives null, so a null item falls through both tests to the final
    // return.
    if (auto* door = dynamic_cast<CDoorWinItem*>(item))
        return door->GetParentItem();
    if (auto* tower = dynamic_cast<CWallTowerItem*>(item))
        return tower->GetParentItem();
    return nullptr;
}

// Looser than HasPoints and IsStamped: it asks whether a drawing has begun, not whether it could
// be finished. A region with one point is started, yet SetTool would not finish it.
bool IsStarted(CItem* item)
{
    return DrawnPoints(item) >= 1 || (item != nullptr && item->IsStartingPointValid());
}

// Empties a temporary item for a new drawing: the kinds with their own reset use it.
void ClearToolItem(CItem* item, bool keepFeatureAngle)
{
    if (item == nullptr)
        return;
    // The casts are tried from top to bottom and the first match returns, so a class derived from
    // one tested earlier would be reset by that earlier branch.
    if (auto* feature = dynamic_cast<CFeatureItem*>(item)) {
        // Only the feature item receives the flag; other kinds are cleared the same way whatever
        // its value.
        feature->Reset(keepFeatureAngle);
        return;
    }
    if (auto* label = dynamic_cast<CLabelItem*>(item))
        return label->Reset();
    if (auto* river = dynamic_cast<CRiverItem*>(item))
        return river->Reset();
    if (auto* landmass = dynamic_cast<CLandmassItem*>(item))
        return landmass->Reset();
    if (auto* area = dynamic_cast<CClosedAreaItem*>(item))
        return area->Reset();
    if (auto* line = dynamic_cast<CLineItem*>(item))
        return line->Reset();
    if (auto* shape = dynamic_cast<CShapeItem*>(item))
        return shape->Reset();
    if (auto* windrose = dynamic_cast<CWindroseItem*>(item))
        return windrose->Reset();
    if (auto* measure = dynamic_cast<CMeasureToolItem*>(item))
        return measure->Reset();
    if (auto* partition = dynamic_cast<CPartitionItem*>(item))
        return partition->Reset();
    if (auto* wall = dynamic_cast<CWallItem*>(item))
        return wall->Reset();
    // The kinds without a reset of their own.
    item->startingPoint = PointF(-1.0f, -1.0f);
    // Either path may be null. An existing one is emptied in place, so the item keeps the same
    // path object for the next drawing.
    if (GraphicsPath* path = item->GetItemPath())
        path->Reset();
    if (GraphicsPath* clicks = item->GetItemClickPath())
        clicks->Reset();
    // The pair (-1, -1) stands for no point, as it does for the starting point above.
    item->previewPoint = PointF(-1.0f, -1.0f);
    item->previewPoints.clear();
    item->SetPreviewSegment(nullptr);
    // The loop variable is a reference, so the item's own points are overwritten and not copies of
    // them.
    for (PointF& point : item->bezierPoints)
        point = PointF(-1.0f, -1.0f);
    item->freehandCount = 0;
    // The item the last drawing branched from may since have been joined into another and
    // destroyed: the next drawing starts with no branch of its own.
    item->branchStart = false;
    item->branchItem = nullptr;
    // A tool item owns no bitmap slot: one it still names belongs to an item of the map, whose
    // bitmap the next drawing's pre-renders would overwrite (and with a slot its kind shows no
    // rubber band).
    item->renderBitmap = nullptr;
    item->secondRenderBitmap = nullptr;
}

} // namespace

// Runs after the finish steps in SetTool, since whatever the temporary items still hold here is
// lost. ClearToolItem does the common part for each kind TempItemOrder lists; three kinds then get
// a further reset.
void CVLTView::ResetToolItems(bool keepFeatureAngle)
{
    for (ItemType kind : TempItemOrder())
        ClearToolItem(GetToolItem(kind), keepFeatureAngle);
    // what the common reset leaves: the spiral stairs' click state, the placed kinds' position
    // and parent
    if (auto* stairs = dynamic_cast<CStairsItem*>(GetToolItem(ITEM_STAIRS)))
        stairs->Reset();
    // Position and parent are dropped together because SetTool finishes a door or window only when
    // it finds both.
    if (auto* door = dynamic_cast<CDoorWinItem*>(GetToolItem(ITEM_DOOR_WINDOW))) {
        door->Reset();
        door->SetPreviewParent(nullptr);
    }
    if (auto* tower = dynamic_cast<CWallTowerItem*>(GetToolItem(ITEM_WALL_TOWER))) {
        tower->Reset();
        tower->SetPreviewParent(nullptr);
    }
}

// The records live in the view host, not in this view. The result is null for a tool without a
// record.
CToolSettings* CVLTView::GetToolSettingsOf(ToolSubType tool)
{
    return GetViewHost().tools.Of(tool);
}

// Finds the temporary item a tool draws into. The feature and label items have members of their
// own; other creation tools are first translated to an item type.
CItem* CVLTView::GetToolItemOf(ToolSubType tool)
{
    if (tool == TOOL_FEATURE)
        return m_featureToolItem;
    if (tool == TOOL_LABEL)
        return m_labelToolItem;
    // This relies on the order of the enum: a value from TOOL_MEASURE to TOOL_LEGEND is taken to
    // have an item type. Tools outside that range give null, except the link tool, which is let
    // through by name wherever it stands.
    if (tool == TOOL_LINK || tool < TOOL_MEASURE || tool > TOOL_LEGEND)
        return tool == TOOL_LINK ? GetToolItem(ITEM_LINK) : nullptr;
    return GetToolItem(GetItemTypeFromToolSubType(tool));
}

// The order of the steps matters: drawings are finished while the previous tool is still the
// current one, then the new tool is stored, and only then are the temporary items emptied and the
// selection adapted. Asking for the current tool and type without force skips to step 10. With
// quiet set no selection event is posted; tilePoints lets some kinds of drawing close along the
// grid.
void CVLTView::SetTool(ToolSubType tool, ToolType type, bool force, bool quiet, bool tilePoints)
{
    CViewHost& host = GetViewHost();
    CAppData* data = GetAppData();
    // Saved now because step 4 overwrites the stored tool, while step 8 still has to know which
    // tool is being left.
    const ToolSubType previous = data->m_nToolSubType;
    const bool reduce = host.appSettings.autoReducePoints;
    const double range = host.advancedSettings.reducePointsRange;

    if (data->m_nToolSubType != tool || data->m_nToolType != type || force) {
        // 3. finish what the creation tools have started, in this order
        CViewToolRecords& tools = host.tools;
        // With this pen an item is placed by one click instead of being drawn point by point.
        auto pen6 = [](const CToolSettings& settings) { return settings.PenType == PEN_SHAPE; };
        // Chooses the test by pen. A road with one path point is complete when the shape pen is
        // set; with another pen the same road needs 2 points.
        auto penOr = [&](const CToolSettings& settings, CItem* item, int points) {
            return pen6(settings) ? IsStamped(item) : HasPoints(item, points);
        };
        using Finish = void (CVLTView::*)(bool, double);
        // The item is looked up again for each row rather than kept across the finish calls.
        auto item = [this](ToolSubType t) { return GetToolItemOf(t); };
        // One row for one tool: nothing happens unless the drawing is complete. The tile argument
        // says whether this kind may take grid points at its end, which also needs tilePoints from
        // the caller.
        const auto finishRow = [&](ToolSubType t, bool finished, bool tile, Finish finish) {
            if (!finished)
                return;
            // The grid points must be in place before the finish method runs, since it works on
            // the drawing as it stands at the call.
            if (tilePoints && tile)
                AddRightClickTilePoints(item(t));
            (this->*finish)(reduce, range);
        };
        // The landmass does not fit penOr: its single-click form is marked by ShapeKind 1 rather
        // than by the pen, and 3 drawn points are enough in either form.
        CItem* drawn = item(TOOL_LANDMASS);
        finishRow(TOOL_LANDMASS, HasPoints(drawn, 3) || (tools.landmass.ShapeKind == 1 && IsStamped(drawn)), true,
                  &CVLTView::FinishLandmass);
        finishRow(TOOL_REGION, HasPoints(item(TOOL_REGION), 3), true, &CVLTView::FinishRegion);
        finishRow(TOOL_CONTOUR, HasPoints(item(TOOL_CONTOUR), 3), true, &CVLTView::FinishContourRegion);
        finishRow(TOOL_BOUNDARY, HasPoints(item(TOOL_BOUNDARY), 3), true, &CVLTView::FinishBoundary);
        finishRow(TOOL_LAKE, HasPoints(item(TOOL_LAKE), 3), true, &CVLTView::FinishLake);
        finishRow(TOOL_RIVER, penOr(tools.river, item(TOOL_RIVER), 2), false, &CVLTView::FinishRiver);
        finishRow(TOOL_ROAD, penOr(tools.road, item(TOOL_ROAD), 2), false, &CVLTView::FinishRoad);
        finishRow(TOOL_SEA_ROUTE, HasPoints(item(TOOL_SEA_ROUTE), 2), false, &CVLTView::FinishSearoute);
        finishRow(TOOL_LINE, HasPoints(item(TOOL_LINE), 2), false, &CVLTView::FinishLine);
        finishRow(TOOL_RAILROAD, penOr(tools.railroad, item(TOOL_RAILROAD), 2), false, &CVLTView::FinishRailroad);
        finishRow(TOOL_WALL, penOr(tools.wall, item(TOOL_WALL), 2), false, &CVLTView::FinishWall);
        // Kind 0 is drawn and needs 2 points, while kinds 1 and 2 are complete after one click. A
        // value outside these three is never finished by this row.
        const int stairsMode = int(tools.stairs.StairKind);
        finishRow(TOOL_STAIRS,
                  stairsMode == 0 ? HasPoints(item(TOOL_STAIRS), 2)
                                  : (stairsMode == 1 || stairsMode == 2) && IsStamped(item(TOOL_STAIRS)),
                  false, &CVLTView::FinishStairs);
        finishRow(TOOL_CORRIDOR, HasPoints(item(TOOL_CORRIDOR), 2), false, &CVLTView::FinishCorridor);
        finishRow(TOOL_CAVE, HasPoints(item(TOOL_CAVE), 3), true, &CVLTView::FinishCave);
        finishRow(TOOL_ROOM, penOr(tools.room, item(TOOL_ROOM), 3), true, &CVLTView::FinishRoom);
        finishRow(TOOL_SHAPE, penOr(tools.shape, item(TOOL_SHAPE), 3), true, &CVLTView::FinishShape);
        // A light source has no outline to count, so one click completes it.
        finishRow(TOOL_LIGHT, IsStamped(item(TOOL_LIGHT)), true, &CVLTView::FinishLightSource);
        finishRow(TOOL_WINDROSE, IsStamped(item(TOOL_WINDROSE)), true, &CVLTView::FinishWindrose);
        finishRow(TOOL_POOL, penOr(tools.pool, item(TOOL_POOL), 3), true, &CVLTView::FinishPool);
        finishRow(TOOL_STRUCTURE, penOr(tools.structure, item(TOOL_STRUCTURE), 3), true, &CVLTView::FinishStructure);
        finishRow(TOOL_ZONE, penOr(tools.zone, item(TOOL_ZONE), 3), true, &CVLTView::FinishZone);
        finishRow(TOOL_PATH, penOr(tools.path, item(TOOL_PATH), 2), false, &CVLTView::FinishPath);
        finishRow(TOOL_STREAM, penOr(tools.stream, item(TOOL_STREAM), 2), false, &CVLTView::FinishStream);
        // Placed items: a position (the click) and a parent (the last mouse move's); a position
        // without a parent is refused when the tool itself is asked for.
        const auto placed = [&](ToolSubType t, const wxString& refusal, Finish finish) {
            CItem* temp = item(t);
            if (temp == nullptr || itemfigures::IsUnsetEither(temp->GetStartingPoint()))
                return;
            // A click away from a wall leaves a position without a parent. The message appears
            // only if the tool asked for is this same one; on a switch to another tool the item is
            // left for step 6 to empty.
            if (PlacedParentOf(temp) == nullptr) {
                if (tool == t)
                    ShowAppMessage(refusal, wxOK);
                return;
            }
            (this->*finish)(reduce, range);
        };
        placed(TOOL_DOOR_WINDOW, _("This item can only be placed on a wall."), &CVLTView::FinishDoorWin);
        placed(TOOL_WALL_TOWER, _("This item can only be placed on a city wall item."), &CVLTView::FinishWallTower);
        // Grid points are added only when Placement is 2.
        finishRow(TOOL_FEATURE, HasPoints(item(TOOL_FEATURE), 2), tools.feature.Placement == 2,
                  &CVLTView::FinishFeature);
        finishRow(TOOL_PLOT, penOr(tools.plot, item(TOOL_PLOT), 3), true, &CVLTView::FinishPlot);
        // A building is finished only with the shape pen. With another pen this row does nothing,
        // and what was drawn is emptied in step 6.
        finishRow(TOOL_BUILDING, pen6(tools.building) && IsStamped(item(TOOL_BUILDING)), true,
                  &CVLTView::FinishBuilding);
        // Two points are enough, as for a wall, but unlike the wall row this one allows grid
        // points that lead back to the start.
        finishRow(TOOL_CITY_WALL, penOr(tools.cityWall, item(TOOL_CITY_WALL), 2), true, &CVLTView::FinishCityWall);
        finishRow(TOOL_BRIDGE, HasPoints(item(TOOL_BRIDGE), 2), true, &CVLTView::FinishBridge);
        finishRow(TOOL_LEGEND, penOr(tools.legend, item(TOOL_LEGEND), 3), true, &CVLTView::FinishLegend);

        // 4. the new tool
        data->m_nToolSubType = tool;
        data->m_nToolType = type;

        // 5. and 6. the label being typed, then every temporary item emptied
        FinishLabel();
        // The label has to be finished first because ClearToolItem resets a label item too, and
        // the typed text would be lost. The setting decides whether the feature tool keeps its
        // angle.
        ResetToolItems(host.advancedSettings.saveFeatureToolRotation);
        DropEndedMeasure();

        // 7. the cursor
        int cursor = 0;
        // A tool type that is neither edit nor create keeps cursor 0.
        if (type == TOOL_TYPE_EDIT)
            cursor = tool == TOOL_PAN ? 12 : tool == TOOL_MEASURE ? 10 : 0;
        else if (type == TOOL_TYPE_CREATE) {
            // The split at 4 for the feature tool goes with IsAddingItems, which looks for a
            // started drawing only in modes 4 and 5.
            if (tool == TOOL_LABEL)
                cursor = tools.label.LabelKind == 0 ? 14 : 10;
            else if (tool == TOOL_FEATURE)
                cursor = int(tools.feature.ToolMode) < 4 ? 0 : 10;
            else if (tool == TOOL_DOOR_WINDOW)
                cursor = 0;
            else
                cursor = 10;
        }
        data->m_nCursorType = CursorType(cursor);

        // 8. the selection in the state the new tool expects
        std::vector<CLandmassItem*> empty;
        // Without a landmass list the reference is bound to the empty local vector, so the loops
        // below need no null test.
        std::vector<CLandmassItem*>& landmasses = Landmasses() != nullptr ? *Landmasses() : empty;
        const double zoom = m_zoomToolSettings.ZoomFactor;
        // Dividing by the zoom keeps the margin about the same size on screen. With a scale factor
        // of 1 and a zoom of 2 it is 28.5, rounded up to 29 map units.
        const float pad = float(std::ceil(data->m_dScaleFactor * 57.0 / zoom));
        // The item and each parent that holds it, drawn again for the tool now current: the points
        // edit tool draws a selected item its own way (a landmass without its fill, its outline
        // shown even when hidden).
        const auto reRenderWithParents = [this, data](CItem* selected) {
            // The walk starts at the item and moves outward, so each parent is rendered after the
            // child it holds.
            for (CItem* item = selected; item != nullptr; item = GetItemParent(item)) {
                const RectF own = item->GetBounds(false);
                // The data already names the new tool, and it must reach the item before
                // rendering, or the item would be drawn for the tool it last knew.
                item->SetAppData(*data);
                item->PreRenderItem(false, wxString(), own);
                item->PreRenderCombined(false, wxString(), own, true);
            }
        };
        // Between these tools the selection is kept and only its box is built anew. The comparison
        // relies on the enum order: previous must stand before TOOL_POINTS_EDIT.
        if (((tool == TOOL_BOX_SELECT || tool == TOOL_SELECT) && previous < TOOL_POINTS_EDIT) ||
            (tool == TOOL_TRANSFORM && previous < TOOL_POINTS_EDIT)) {
            m_dSelectionAngle = 0.0;
            RectF box;
            bool first = true;
            for (size_t i = 0; i < landmasses.size(); ++i) {
                CLandmassItem* landmass = landmasses[i];
                // The first entry of the list does not count for being selected itself, only for
                // selected children or grandchildren.
                const bool takesPart = (i > 0 && landmass->IsSelected()) || landmass->IsChildSelected() ||
                                       landmass->IsGrandchildSelected();
                if (!takesPart)
                    continue;
                const RectF r = landmass->GetSelectionRect(false);
                // The first rectangle is copied, not joined. A union with the default rectangle at
                // the origin would stretch a box at (100, 100) back to (0, 0).
                if (first)
                    box = r;
                else
                    RectF::Union(box, box, r);
                first = false;
            }
            // The box starts upright with scale 1 and its centre as the pivot, which is why the
            // selection angle was set to 0 above.
            m_selectionBox.Set(box, box, 0.0, PointF(box.X + box.Width / 2, box.Y + box.Height / 2), 1.0);
        } else if (previous != TOOL_POINTS_EDIT) {
            if (tool == TOOL_POINTS_EDIT) {
                // The points edit tool takes over a single item. A multi-selection inside one
                // landmass adds 2, which is enough to pass the limit without an exact count; a
                // selected landmass plus a child selected in another gives 1 + 1 and is dropped as
                // well.
                int count = 0;
                for (CLandmassItem* landmass : landmasses) {
                    if (landmass->IsSelected())
                        ++count;
                    else if (landmass->IsChildSelected())
                        count += landmass->IsMultiSelection() ? 2 : 1;
                }
                if (count > 1) {
                    DeselectAllItems(false, true, nullptr);
                } else if (CItem* selected = GetFirstSelectedItem()) {
                    RectF bounds = selected->GetRotatedBounds();
                    bounds.Inflate(pad, pad);
                    AddToDirtyRegion(bounds);
                    reRenderWithParents(selected);
                }
            } else {
                // A select tool chosen after a tool that stands behind TOOL_POINTS_EDIT in the
                // enum also ends here, so it starts without a selection.
                DeselectAllItems(false, true, nullptr);
            }
        } else {
            CItem* selected = GetFirstSelectedItem();
            if (selected != nullptr)
                AddToDirtyRegion(selected->GetRotatedBounds());
            // Leaving points edit for a tool behind it in the enum drops the selection. For a tool
            // before it the selection stays, and a drag still open is closed first.
            if (tool > TOOL_POINTS_EDIT) {
                DeselectAllItems(false, true, nullptr);
            } else if (tool != TOOL_POINTS_EDIT && selected != nullptr) {
                if (CLandmassItem* parent = GetSelectionParent()) {
                    unsigned char action = 0;
                    std::vector<CItem*> moved;
                    int index = 0;
                    // The index stays 0 if the parent is not in the list.
                    for (size_t i = 0; i < landmasses.size(); ++i)
                        if (landmasses[i] == parent)
                            index = int(i);
                    // A vector of landmass pointers cannot be passed as a vector of item pointers,
                    // so the pointers are copied. Changes to this copy do not reach the view's own
                    // list.
                    std::vector<CItem*> all(landmasses.begin(), landmasses.end());
                    parent->FinishDragging(tool, &action, &moved, &all, index, data->m_bShiftDown);
                }
                // The end of the drag re-renders only what a grabbed node moved; a selection that
                // was merely clicked still holds bitmaps drawn for the points edit tool (a selected
                // landmass without its fill).
                reRenderWithParents(GetFirstSelectedItem());
            }
        }
        // Done after the branches above, so only landmasses that still hold a selection are given
        // the new tool.
        for (CLandmassItem* landmass : landmasses)
            if (landmass->IsSelected() || landmass->IsChildSelected())
                landmass->SetAppData(*data);

        // 9. everything redrawn
        m_dirtyRegion.MakeInfinite();
        TriggerScreenUpdate(SCREEN_UPDATE_DIRTY, nullptr, PointF(-1.0f, -1.0f));
    }

    // 10. in every case
    m_pFollowItem = nullptr;
    // Only the event depends on quiet; the hint is cleared and the drawing mark updated in any
    // case.
    if (IsItemSelected() && !quiet)
        PostSelectionChangeEvent(true);
    m_actionHint.ClearHint();
    UpdateDrawingMark();
}

// Looks first for a started drawing in the listed items, whichever tool is current, and only then
// judges the feature and link tools by being current.
bool CVLTView::IsAddingItems()
{
    // The order does not change the answer, only how soon a match is found. ITEM_FEATURE is absent
    // because its tool is judged separately below.
    static const ItemType kOrder[] = {
        ITEM_LANDMASS, ITEM_SHAPE, ITEM_LIGHT_SOURCE, ITEM_WINDROSE, ITEM_LEGEND, ITEM_REGION, ITEM_CONTOUR_REGION,
        ITEM_BOUNDARY, ITEM_WATER, ITEM_RIVER, ITEM_ROAD, ITEM_WALL, ITEM_TRAVEL_ROUTE, ITEM_LINE, ITEM_RAILROAD,
        ITEM_CORRIDOR, ITEM_CAVE, ITEM_CLOSED_AREA, ITEM_POOL, ITEM_STRUCTURE, ITEM_ZONE, ITEM_PATH, ITEM_STREAM,
        ITEM_STAIRS, ITEM_PLOT, ITEM_CITY_WALL, ITEM_BRIDGE, ITEM_LABEL, ITEM_MEASURE_TOOL};
    for (ItemType kind : kOrder) {
        // The label item has a member of its own, as in GetToolItemOf.
        CItem* item = kind == ITEM_LABEL ? m_labelToolItem : GetToolItem(kind);
        if (IsStarted(item))
            return true;
    }
    const ToolSubType tool = GetAppData()->m_nToolSubType;
    if (tool == TOOL_FEATURE) {
        // The value comes from ToolMode, not from the Placement field that SetTool reads for the
        // grid points.
        const int placement = int(GetViewHost().tools.feature.ToolMode);
        // In modes 4 and 5 the feature tool counts as adding only once something is started; in
        // other modes being the current tool is enough.
        if (placement == 4 || placement == 5)
            return IsStarted(m_featureToolItem);
        return true;
    }
    return tool == TOOL_LINK;
}

// Closes a drawing along the tiles of grid 0 by handing the item a path from its last point back
// to its starting point.
void CVLTView::AddRightClickTilePoints(CItem* item)
{
    // This applies only with snap mode 1, a visible first grid and Ctrl not held. The number of
    // grids is tested before grid 0 is asked for, so an empty overlay is never indexed.
    if (item == nullptr || m_nGridSnap != 1 || m_gridOverlay->GetNumberofGrids() == 0 ||
        !m_gridOverlay->GetVisible(0) || GetAppData()->m_bCtrlDown)
        return;
    std::vector<PointF> points;
    m_gridOverlay->GetTilePath(item->GetLastPoint(), item->GetStartingPoint(), &points, GetMapSize(), 0);
    // The vector is local, so the item must not hold on to this pointer after the call.
    item->SetPreviewPoint(&points);
}
