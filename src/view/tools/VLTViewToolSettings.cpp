// A tool bar's settings made current: the main frame's record of the tool, the item being drawn
// with it, re-selection of tools whose kind of item changes, and the transform tool bar's typed
// rotation, width and height applied to the selection.
#include <cmath>
#include "app/VizOdirazaDoc.h"
#include "archive/GlobalFunctions.h"
#include "gdiplus/Gdiplus.h"
#include "items/annotation/FeatureItem.h"
#include "items/annotation/LabelItem.h"
#include "items/annotation/MeasureToolItem.h"
#include "items/city/BuildingItem.h"
#include "items/city/WallTowerItem.h"
#include "items/dungeon/fixtures/StairsItem.h"
#include "items/landmass/LandmassItem.h"
#include "view/VLTView.h"
#include "view/ViewHost.h"

using namespace Gdiplus;

namespace {
// Marks "no point". Code that tests for it may look at each coordinate alone, as IsBeingDrawn does
// below.
const PointF kNoPoint(-1.0f, -1.0f);

// The item holds a drawn point or a start point.
bool IsBeingDrawn(CItem* item)
{
    // An item can have no path yet, so a start point alone also counts as being drawn.
    GraphicsPath* path = item->GetItemPath();
    if (path != nullptr && path->GetPointCount() > 0)
        return true;
    return item->startingPoint.X != -1.0f && item->startingPoint.Y != -1.0f;
}

// The creation tool of an item kind; false when none draws it.
bool ToolOfKind(ItemType kind, ToolSubType* tool)
{
    // The first tool that yields the kind wins, and TOOL_LEGEND is the end of the scan. When
    // nothing matches, *tool keeps the caller's value.
    for (int t = 0; t <= int(TOOL_LEGEND); ++t)
        if (GetItemTypeFromToolSubType(ToolSubType(t)) == kind) {
            *tool = ToolSubType(t);
            return true;
        }
    return false;
}

// The creation tools whose temporary item takes a record: also before the first click when the
// record draws a fixed-size primitive; whether the item's fractal is rolled again.
struct TakeRule {
    ItemType kind;
    // Lets a fixed-size shape, which follows the pointer before anything is drawn, take the new
    // record at once.
    bool fixedShapeToo;
    // Kinds without this flag keep their present fractal when the record changes.
    bool reroll;
};
// SetToolSettings looks here before its switch, so a kind listed here never reaches a case there.
const TakeRule kTakeRules[] = {
    {ITEM_LANDMASS, false, true},     {ITEM_REGION, false, true},       {ITEM_BOUNDARY, false, true},
    {ITEM_WATER, false, true},        {ITEM_RIVER, true, true},         {ITEM_ROAD, true, true},
    {ITEM_TRAVEL_ROUTE, false, false}, {ITEM_CORRIDOR, false, false},   {ITEM_CLOSED_AREA, true, false},
    {ITEM_CAVE, false, true},         {ITEM_POOL, true, false},         {ITEM_WALL, true, true},
    {ITEM_STRUCTURE, true, false},    {ITEM_PATH, true, true},          {ITEM_STREAM, true, true},
    {ITEM_ZONE, true, true},          {ITEM_SHAPE, true, false},        {ITEM_RAILROAD, true, false},
    {ITEM_LINE, false, false},        {ITEM_PLOT, true, false},         {ITEM_CITY_WALL, true, false},
    {ITEM_BRIDGE, false, false},      {ITEM_LIGHT_SOURCE, true, false}, {ITEM_CONTOUR_REGION, false, true},
    {ITEM_LEGEND, true, false},
};

// Takes an int because the callers' kind may also be one of the numbers that SetToolSettings
// handles in its switch. Null means that the switch decides.
const TakeRule* RuleOf(int kind)
{
    for (const TakeRule& rule : kTakeRules)
        if (int(rule.kind) == kind)
            return &rule;
    return nullptr;
}

// Without a reach the rectangle still grows by one unit on each side: (10, 10, 20, 20) becomes (9,
// 9, 22, 22). With a reach of 5 it becomes (5, 5, 30, 30).
RectF GrownByReach(RectF r, double reach)
{
    if (reach > 0.0)
        r.Inflate(float(reach), float(reach));
    else
        r = RectF(r.X - 1, r.Y - 1, r.Width + 2, r.Height + 2);
    return r;
}
} // namespace

// The kind decides which record type settings is cast to, so the caller must pass the record that
// belongs to it. A null record changes nothing.
void CVLTView::SetToolSettings(CToolSettings* settings, int kind)
{
    if (settings == nullptr)
        return;
    CViewHost& host = GetViewHost();
    if (const TakeRule* rule = RuleOf(kind)) {
        ToolSubType tool = TOOL_SELECT;
        const bool drawn = ToolOfKind(ItemType(kind), &tool);
        CToolSettings* stored = drawn ? host.tools.Of(tool) : nullptr;
        if (stored != nullptr) {
            // A river record is assigned by its own type, since assigning through CToolSettings
            // would leave out the members that the derived type adds.
            if (kind == ITEM_RIVER)
                host.tools.river = *static_cast<CRiverToolSettings*>(settings);
            else
                *stored = *settings;
        }
        CItem* item = drawn ? GetToolItemOf(tool) : nullptr;
        // Read after the record is stored, so the new pen and size setting decide, not the
        // previous ones.
        const bool fixedShape = stored != nullptr && stored->PenType == PEN_SHAPE && stored->FixedSize;
        // An item that is neither being drawn nor of fixed shape is left alone; the record is then
        // just stored.
        if (item != nullptr && (IsBeingDrawn(item) || (rule->fixedShapeToo && fixedShape))) {
            item->SetToolSettings(settings);
            if (rule->reroll)
                item->ReRollFractalArray(settings->FractalFactor, FRACTAL_ROLL_NEW);
        }
    } else {
        switch (kind) {
        case ITEM_STAIRS: SetStairsToolSettings(*static_cast<CStairsToolSettings*>(settings)); break;
        case ITEM_BUILDING: SetBuildingToolSettings(*static_cast<CBuildingToolSettings*>(settings)); break;
        case ITEM_WALL_TOWER:
            // The cast limits the assignment to the common part of the tower record; members added
            // by the derived type keep their values.
            static_cast<CToolSettings&>(host.tools.wallTower) = *settings;
            if (auto* tower = dynamic_cast<CWallTowerItem*>(GetToolItem(ITEM_WALL_TOWER))) {
                // the tower being placed takes the record's outline (rectangle, ellipse, polygon)
                if (settings->ShapeKind >= TOWER_SHAPE_RECTANGLE && settings->ShapeKind <= TOWER_SHAPE_POLYGON)
                    tower->SetTowerType(static_cast<TowerShapeType>(settings->ShapeKind));
                tower->SetToolSettings(settings);
            }
            break;
        case ITEM_LABEL: SetLabelToolSettings(*static_cast<CLabelToolSettings*>(settings)); break;
        case ITEM_FEATURE: SetFeatureToolSettings(*static_cast<CFeatureToolSettings*>(settings)); break;
        case 36: SetMeasureToolSettings(*static_cast<CMeasureToolSettings*>(settings)); break;
        case 37: SetPartitionToolSettings(*static_cast<CPartitionToolSettings*>(settings)); break;
        case 39: SetZoomToolSettings(*static_cast<CZoomToolSettings*>(settings)); break;
        case 40: SetPointEditToolSettings(*static_cast<CPointEditToolSettings*>(settings)); break;
        // Kind 41 applies the difference to the selection before storing it, whereas 42 and 43
        // store the record and leave the selection as it is.
        case 41:
            ApplyScaleToolSettings(static_cast<CScaleToolSettings*>(settings));
            break;
        case 42:
        case 43:
            StoreScaleToolSettings(*static_cast<CScaleToolSettings*>(settings));
            break;
        default: break;
        }
    }
    if (settings->FocusMap)
        SetFocus();
}

// ---------------------------------------------------------------- tools whose item changes kind

void CVLTView::ReselectTool(bool finishFirst)
{
    CAppData* data = GetAppData();  // with the view's zoom settings
    // With finishFirst the current tool goes through SetTool once more before it is announced.
    // Callers that pass true do so before they store their new record.
    if (finishFirst)
        SetTool(data->m_nToolSubType, data->m_nToolType, true, false, false);
    PostToolReannounce();
}

void CVLTView::SetStairsToolSettings(const CStairsToolSettings& record)
{
    CViewHost& host = GetViewHost();
    // The old record is still stored at this point, so the comparison works and the reselection
    // runs with the old kind. The tool item is fetched afterwards, so a pointer from before
    // SetTool is never used.
    if (record.StairKind != host.tools.stairs.StairKind)
        ReselectTool(true);
    if (auto* stairs = dynamic_cast<CStairsItem*>(GetToolItem(ITEM_STAIRS))) {
        // SetToolSettings gets a pointer to a local copy, because the record itself is const.
        CStairsToolSettings copy = record;
        stairs->SetToolSettings(&copy);
        stairs->SetStairType(record.StairKind);
    }
    host.tools.stairs = record;
}

void CVLTView::SetBuildingToolSettings(const CBuildingToolSettings& record)
{
    CViewHost& host = GetViewHost();
    // Has to be worked out before the next line overwrites the stored type. Unlike the stairs, the
    // record is stored first here and the tool is announced last, without a SetTool call.
    const bool changed = record.m_BuildingType != host.tools.building.m_BuildingType;
    host.tools.building = record;
    if (auto* building = dynamic_cast<CBuildingItem*>(GetToolItem(ITEM_BUILDING))) {
        building->SetBuildingType(host.tools.building.m_BuildingType);
        // The building type is passed on in any case, but the remaining settings wait until
        // something is drawn or the size is fixed.
        if (IsBeingDrawn(building) || host.tools.building.FixedSize) {
            CBuildingToolSettings copy = record;
            building->SetToolSettings(&copy);
        }
    }
    if (changed)
        ReselectTool(false);
}

void CVLTView::SetLabelToolSettings(const CLabelToolSettings& record)
{
    CViewHost& host = GetViewHost();
    // Same order as for the stairs: compare, reselect with the old record in place, update the
    // item, then store.
    if (record.LabelKind != host.tools.label.LabelKind)
        ReselectTool(true);
    CLabelItem* label = m_labelToolItem;
    CLabelToolSettings copy = record;
    label->SetToolSettings(&copy);
    // The settings are handed over in any case; the fractal is rolled again just for a label in
    // progress.
    if (IsBeingDrawn(label))
        label->ReRollFractalArray(record.FractalFactor, FRACTAL_ROLL_NEW);
    host.tools.label = record;
}

void CVLTView::SetFeatureToolSettings(const CFeatureToolSettings& record)
{
    CViewHost& host = GetViewHost();
    // Compared before the store below, after which both sides would be equal.
    const bool changed = record.ToolMode != host.tools.feature.ToolMode;
    host.tools.feature = record;
    CFeatureItem* feature = m_featureToolItem;
    wxSize art;
    FeatureArtworkSize(&art);
    // The tool item's size follows the artwork with each record, also when the mode is unchanged.
    feature->SetSize(PointF(float(art.GetWidth()), float(art.GetHeight())));
    // Modes 0 to 3 all place single features, 4 draws along a path and 5 fills. Any other mode
    // leaves the item's type as it was.
    switch (int(record.ToolMode)) {
    case 0: case 1: case 2: case 3: feature->SetFeatureType(FEATURE_TYPE_SINGLE); break;
    case 4: feature->SetFeatureType(FEATURE_TYPE_PATH); break;
    case 5: feature->SetFeatureType(FEATURE_TYPE_FILL); break;
    default: break;
    }
    if (changed)
        ReselectTool(false);
}

// ---------------------------------------------------------------- measure, partition, zoom, points edit

void CVLTView::SetMeasureToolSettings(const CMeasureToolSettings& record)
{
    CViewHost& host = GetViewHost();
    auto* measure = dynamic_cast<CMeasureToolItem*>(GetToolItem(ITEM_MEASURE_TOOL));
    // A measurement in progress is dropped when the select mode changes. The test must precede the
    // store, which makes the two modes equal.
    if (measure != nullptr && record.SelectMode != host.tools.measure.SelectMode)
        measure->Reset();
    host.tools.measure = record;
    // The item is given the stored record rather than the parameter, which is const and may end
    // with the caller.
    if (measure != nullptr)
        measure->SetToolSettings(&host.tools.measure);
    TriggerScreenUpdate(SCREEN_UPDATE_TEMP_ITEM, nullptr, kNoPoint);
}

void CVLTView::SetPartitionToolSettings(const CPartitionToolSettings& record)
{
    CViewHost& host = GetViewHost();
    host.tools.partition = record;
    CItem* partition = GetToolItem(ITEM_PARTITION);
    // A partition that is not being drawn does not get the record here; it is just stored.
    if (partition != nullptr && IsBeingDrawn(partition)) {
        partition->SetToolSettings(&host.tools.partition);
        partition->ReRollFractalArray(record.FractalFactor, FRACTAL_ROLL_NEW);
    }
}

void CVLTView::SetZoomToolSettings(const CZoomToolSettings& record)
{
    m_zoomToolSettings = record;
    // Comes after the new settings are stored, so that the scrollable size is worked out with
    // them. A zoom change affects the whole view, hence the infinite dirty region.
    SetMapWindowVirtualSize();
    m_dirtyRegion.MakeInfinite();
    TriggerScreenUpdate(SCREEN_UPDATE_DIRTY, nullptr, kNoPoint);
}

void CVLTView::SetPointEditToolSettings(const CPointEditToolSettings& record)
{
    CAppData* data = GetAppData();
    // A change of the point display clears the point and segment picked on the first selected
    // item; -1 stands for none. The comparison needs the old record, so the store follows it.
    if (record.PointDisplay != data->m_pointEditSettings.PointDisplay)
        if (CItem* first = GetFirstSelectedItem()) {
            first->selectedPoint = kNoPoint;
            first->selectedSegmentStart = -1;
            first->selectedSegmentEnd = -1;
            first->selectedSegment = -1;
        }
    data->m_pointEditSettings = record;
    // Without a selection no redraw is requested.
    if (IsItemSelected()) {
        m_dirtyRegion.MakeInfinite();
        TriggerScreenUpdate(SCREEN_UPDATE_DIRTY, nullptr, kNoPoint);
    }
}

// ---------------------------------------------------------------- select and transform

void CVLTView::SetScaleToolSetting(CScaleToolSettings settings)
{
    StoreScaleToolSettings(settings);
}

void CVLTView::StoreScaleToolSettings(const CScaleToolSettings& record)
{
    // the main frame's scale record (the transform bar is filled from it) and the view context's copy
    GetViewHost().tools.transform = record;
    GetAppData()->m_scaleToolSettings = record;
}

void CVLTView::ApplyScaleToolSettings(CScaleToolSettings* record)
{
    // A change is what differs from the record the bar was last filled from: the view context's
    // copy may hold another angle (a rotate gesture's last step).
    const CScaleToolSettings current = GetViewHost().tools.transform;
    // The angle is looked at first; width and height are compared when the angle is unchanged.
    if (Landmasses() != nullptr && record->RotationAngle != current.RotationAngle) {
        if (record->ClearAngle) {
            ClearSelectionAngles();
            // The flag asks for one action. It is cleared in the caller's record as well, and
            // before the store below, so that the stored copies do not carry it on.
            record->ClearAngle = false;
            TriggerScreenUpdate(SCREEN_UPDATE_VIEW, nullptr, kNoPoint);
        } else {
            GetAppData()->m_scaleToolSettings = *record;
            // The selection is turned by the difference: a typed 45 over a stored 30 turns it by
            // 15.
            UpdateSelectionRotate(record->RotationAngle - current.RotationAngle);
        }
    } else if (Landmasses() != nullptr &&
               (record->SelectionWidth != current.SelectionWidth || record->SelectionHeight != current.SelectionHeight)) {
        // Both sizes are passed even if one was typed, since ScaleSelectionTo works out a factor
        // for each axis.
        ScaleSelectionTo(record->SelectionWidth, record->SelectionHeight);
    }
    // Must stay last: stored earlier, the new record would equal the old one and no difference
    // would be found.
    StoreScaleToolSettings(*record);
}

void CVLTView::ClearSelectionAngles()
{
    auto& list = *Landmasses();
    const double reach = GetShownShorelineReach();
    std::vector<std::pair<CLandmassItem*, RectF>> reset;
    // The landmass at index 0 takes part through its selected children alone, never as a whole.
    for (size_t i = list.size(); i-- > 0;) {
        CLandmassItem* landmass = list[i];
        if ((i > 0 && landmass->IsSelected()) || landmass->IsChildSelected())
            reset.emplace_back(landmass, landmass->ResetAngle());
    }
    const bool several = IsMultiSelection();
    // All angles are reset before any area is gathered. A whole landmass is measured by its box at
    // its new angle plus the shoreline reach; for selected children the rectangle that ResetAngle
    // returned is used.
    for (auto& [landmass, rect] : reset) {
        const bool whole = !landmass->IsBaseLandmass() && landmass->IsSelected();
        if (whole && !several)
            AddToDirtyRegion(GrowByUpdateMargin(
                GrownByReach(landmass->boundingBox.GetBounds(landmass->GetRotationAngle()), reach)));
        else if (!whole)
            AddToDirtyRegion(GrowByUpdateMargin(rect));
    }
}

// Labels and single images change their own size when scaled: such a selection is scaled alike
// on both axes.
bool CVLTView::SelectionKeepsShapeWhenScaled()
{
    auto& list = *Landmasses();
    // Indexed by ItemType. The same two arrays are handed to each landmass that has a selected
    // child, and are read once after the loop.
    bool kinds[64] = {};
    bool features[4] = {};
    bool anyChild = false;
    for (CLandmassItem* landmass : list)
        if (landmass->IsChildSelected()) {
            landmass->GetMultiSelectionTypes(kinds);
            landmass->GetMultiSelectionFeatureTypes(features);
            anyChild = true;
        }
    // Starts false when no child is selected, so a selection of whole landmasses does not pass as
    // "only labels".
    bool onlyLabels = anyChild;
    for (size_t i = 0; i < list.size(); ++i)
        if (i > 0 && list[i]->IsSelected())
            onlyLabels = false;
    for (int k = 0; k < 64 && onlyLabels; ++k)
        if (kinds[k] && k != ITEM_LABEL)
            onlyLabels = false;
    // One single or combined feature is enough, whatever else is selected, while labels count just
    // when nothing else is. A label with a wall gives false; a label alone gives true.
    return features[FEATURE_TYPE_SINGLE] || features[FEATURE_TYPE_COMBINED] || onlyLabels;
}

// The angle and the rectangle belong together: a nonzero angle means that the size is measured
// along the item's own axes, and zero means along the map's axes.
RectF CVLTView::GetTypedSizeRect(double* angle)
{
    if (angle != nullptr)
        *angle = 0.0;
    if (Landmasses() == nullptr)
        return RectF();
    // a selection scaled alike on both axes is measured as the map's axes give it
    CItem* item = IsMultiSelection() || SelectionKeepsShapeWhenScaled() ? nullptr : GetFirstSelectedItem();
    const double turned = item != nullptr ? item->GetRotationAngle() : 0.0;
    // A NaN or infinite angle is treated as not turned, so it never reaches the rotation matrices
    // in ScaleSelectionTo.
    if (item == nullptr || turned == 0.0 || !std::isfinite(turned))
        return GetSelectionRect(false);
    if (angle != nullptr)
        *angle = turned;
    return item->GetBounds(true);
}

void CVLTView::ScaleSelectionTo(double width, double height)
{
    if (m_pDoc == nullptr)
        return;
    auto& list = *Landmasses();
    // Decided once, so that each transform below treats the selection alike.
    const bool keepShape = SelectionKeepsShapeWhenScaled();

    const double reach = GetShownShorelineReach();
    // Taken before the first transform: the old rectangle is needed for the redraw and the old
    // centre for moving the selection back.
    const RectF old = GetSelectionRect(false);
    const PointF oldCentre = GetSelectionCentroid();
    // A single turned item is scaled along its own axes: turned back to the map's axes about its
    // centre, scaled there and turned again, so that a rectangle stays one.
    double angle = 0.0;
    const RectF size = GetTypedSizeRect(&angle);
    // a factor without a finite value (a flat selection) counts as 1
    auto factor = [](double wanted, double size) {
        // Amounts to wanted / size: from 50 to 75 gives 1.5. A size of 0 gives infinity or NaN,
        // which the next line turns into 1.
        const double f = 1.0 + (wanted - size) / size;
        return std::isfinite(f) ? f : 1.0;
    };
    if (angle != 0.0) {
        Matrix unturn;
        unturn.RotateAt(float(-angle), oldCentre);
        TransformSelection(&unturn, false, keepShape);
    }
    Matrix scale;
    // Scales about the map's origin, which also shifts the selection: a centre at (100, 100) with
    // factor 2 lands at (200, 200). The translation at the end takes this back.
    scale.Scale(float(factor(width, size.Width)), float(factor(height, size.Height)));
    TransformSelection(&scale, false, keepShape);
    if (angle != 0.0) {
        Matrix turn;
        // The centre is asked for again because the scaling has moved it; turning about the old
        // one would swing the item away.
        turn.RotateAt(float(angle), GetSelectionCentroid());
        TransformSelection(&turn, false, keepShape);
    }
    const PointF newCentre = GetSelectionCentroid();
    Matrix back;
    // In the example above this moves by (-100, -100), so the selection grows or shrinks about its
    // former centre.
    back.Translate(oldCentre.X - newCentre.X, oldCentre.Y - newCentre.Y);
    // Of these calls just this last one passes true, so the steps before it count as intermediate.
    TransformSelection(&back, true, keepShape);
    // Both the old and the new place are added, since the item must vanish from one and appear in
    // the other.
    AddToDirtyRegion(GrowByUpdateMargin(GrownByReach(old, reach)));
    AddToDirtyRegion(GrowByUpdateMargin(GrownByReach(GetSelectionRect(false), reach)));

    // Read after both areas are in the dirty region, so the undo step covers the selection before
    // and after scaling.
    const RectF undo = GetDirtyBounds();
    const std::vector<int> ids = GetVectorSelectedIDs();
    if (!IsMultiSelection()) {
        // Holds for a landmass selected as a whole; a selected child replaces it with its own
        // kind. A multi-selection has no single kind and is recorded under a selection target
        // instead.
        ItemType kind = ITEM_LANDMASS;
        for (size_t i = 0; i < list.size(); ++i)
            if (!(i > 0 && list[i]->IsSelected()) && list[i]->IsChildSelected())
                kind = list[i]->GetSelectedChildType();
        m_pDoc->DocVarsUpdate(kind, UNDO_ACTION_SCALE, undo, ids);
    } else {
        m_pDoc->DocVarsUpdate(UNDO_TARGET_SELECTION_16, UNDO_ACTION_SCALE, undo, ids);
    }
    // The redraw is requested last, once the undo step has taken its bounds from the dirty region.
    TriggerScreenUpdate(SCREEN_UPDATE_DIRTY, nullptr, kNoPoint);
}
