// The points-edit tool bar's one-shot actions on the fractal detail of the selected outline (a new
// random fractal, one more nested level, none), and the advanced settings the view reads.
#include "app/VizOdirazaDoc.h"
#include "gdiplus/Gdiplus.h"
#include "items/landmass/LandmassItem.h"
#include "toolbars/PointsEditToolbar.h"
#include "view/VLTView.h"
#include "view/ViewHost.h"

using namespace Gdiplus;

namespace {

// The points-edit tool bar's kind, as its events carry it.
constexpr int kPointsEditToolbar = 40;

// Applies the action through the item (a landmass passes it to its first selected child when it
// is not selected itself); false when nothing changed or the action is unknown.
bool ApplyAction(CItem* item, ActionTool action, const CPointEditToolSettings& settings, RectF* changed)
{
    switch (action) {
    case ACTION_RANDOM_FRACTAL: return item->ReFracterize(settings, changed);
    case ACTION_NESTED_FRACTAL: return item->IncreaseFracterzation(settings, changed);
    case ACTION_REMOVE_FRACTAL: return item->RemoveFractalization(settings, changed);
    }
    return false;
}

// Kinds whose outlines carry no fractal to change: the step is still recorded.
bool KeepsItsOutline(ItemType kind)
{
    return kind == ITEM_TRAVEL_ROUTE || kind == ITEM_WALL || kind == ITEM_PATH || kind == ITEM_STREAM;
}

} // namespace

void CVLTView::ToolbarAction(ItemType kind, ActionTool action)
{
    if (int(kind) == kPointsEditToolbar)
        ProcessSegmentToolAction(action);
}

void CVLTView::ProcessSegmentToolAction(ActionTool action)
{
    if (Landmasses() == nullptr || Landmasses()->empty() || m_pDoc == nullptr)
        return;
    auto& landmasses = *Landmasses();
    // the base landmass is the map itself: only its selected children count
    auto ownSelection = [](CLandmassItem* landmass) { return landmass->IsSelected() && !landmass->IsBaseLandmass(); };
    bool any = false;
    for (size_t i = landmasses.size(); i-- > 1 && !any;)
        any = ownSelection(landmasses[i]) || landmasses[i]->IsChildSelected();
    if (!any)
        any = landmasses[0]->IsChildSelected();
    if (!any)
        return;

    const CPointEditToolSettings settings = GetAppData()->m_pointEditSettings;
    const double reach = GetShownShorelineReach();
    ItemType undoKind = ITEM_LANDMASS;
    bool outlineChanged = false;
    for (CLandmassItem* landmass : landmasses) {
        if (ownSelection(landmass)) {
            AddToDirtyRegion(landmass->GetBoundsWithShoreline(reach));
            RectF changed;
            if (ApplyAction(landmass, action, settings, &changed)) {
                AddToDirtyRegion(landmass->GetBoundsWithShoreline(reach));
                outlineChanged = true;
            }
            break;
        }
        if (landmass->IsChildSelected()) {
            CItem* first = landmass->GetFirstSelectedChild();
            undoKind = first != nullptr ? first->GetItemType() : ITEM_NONE;
            RectF changed;
            if (!KeepsItsOutline(undoKind) && ApplyAction(landmass, action, settings, &changed))
                AddToDirtyRegion(changed);
            break;
        }
    }

    const RectF area = GetDirtyBounds();
    m_pDoc->DocVarsUpdate(undoKind, UNDO_ACTION_REGENERATE_SEGMENT, area, GetVectorSelectedIDs());
    // the rings of the old and the new coast
    if (outlineChanged)
        ReCalculateShoreline(area);
    TriggerScreenUpdate(SCREEN_UPDATE_DIRTY, nullptr, PointF(-1.0f, -1.0f));
}

CAdvancedSettings CVLTView::GetAdvAppSettings()
{
    if (GetViewHost().frame == nullptr)
        return CAdvancedSettings();
    return GetViewHost().advancedSettings;
}
