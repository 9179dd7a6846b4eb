// The creation tools' left releases (ending a Bezier segment, auto-finishing an outline that
// comes back into the item it started in, a river reaching a coast or another river, the label
// caret, the spiral staircase's clicks), re-homing an item into the landmass under it, and the
// add and subtract modes' finish.
#include <memory>
#include <wx/window.h>
#include "geometry/Utilities.h"
#include "items/annotation/LabelItem.h"
#include "items/core/DirtyRect.h"
#include "items/core/ItemPathFigures.h"
#include "items/core/LayersItem.h"
#include "items/dungeon/DoorHolders.h"
#include "items/dungeon/fixtures/StairsItem.h"
#include "items/landmass/LandmassItem.h"
#include "items/overland/RiverItem.h"
#include "properties/overland/RiverProperties.h"
#include "view/MapWindow.h"
#include "view/VLTView.h"
#include "view/ViewEvents.h"
#include "view/ViewHost.h"
#include "view/ViewItemEvents.h"
#include "view/overlays/GridOverlay.h"

using namespace Gdiplus;


namespace {

// The landmass's area holds the point (the base landmass's is the map).
bool LandmassHolds(CLandmassItem* landmass, PointF p)
{
    if (landmass->IsBaseLandmass())
        return landmass->GetBounds(false).Contains(p) != FALSE;
    GraphicsPath* outline = landmass->GetItemPath();
    return outline != nullptr && outline->GetPointCount() > 0 && outline->IsVisible(p) != FALSE;
}

bool OnCoast(CLandmassItem* landmass, PointF p, double tolerance)
{
    GraphicsPath* outline = landmass->GetItemPath();
    return outline != nullptr && outline->GetPointCount() > 0 &&
           landmass->PathOutlineContainsPoint(outline, p, tolerance);
}

int PathPoints(CItem* item)
{
    GraphicsPath* path = item->GetItemPath();
    return path != nullptr ? path->GetPointCount() : 0;
}

} // namespace

void CVLTView::FinishToolFromRelease(bool repost)
{
    CAppData* data = GetAppData();
    SetTool(data->m_nToolSubType, data->m_nToolType, true, false, false);
    DeselectAllItems(true, false, nullptr);
    if (repost)
        PostToolReannounce();
}

// ---------------------------------------------------------------- the tools' releases

void CVLTView::ProcessLandmassToolLUp(PointF point)
{
    CToolSettings& settings = GetViewHost().tools.landmass;
    CItem* landmass = GetToolItemOf(TOOL_LANDMASS);
    if (landmass == nullptr || Landmasses() == nullptr)
        return;
    if (settings.PenType == PEN_SHAPE || (settings.DrawMode == 3 && settings.ShapeKind != 3)) {
        // a quick drag's motions may be folded into its release: the shape ends where the button
        // came up (the point is snapped as the drag snaps its corner)
        if (!itemfigures::IsUnsetEither(landmass->GetStartingPoint()))
            landmass->SetPreviewPoint(point);
        FinishToolFromRelease(true);
        return;
    }
    // add mode: an outline that comes back into the landmass it started in finishes
    auto finishInStartLandmass = [&](PointF end) {
        const PointF S = landmass->GetStartingPoint();
        auto& landmasses = *Landmasses();
        for (size_t i = landmasses.size(); i-- > 1;) {
            if (!LandmassHolds(landmasses[i], S))
                continue;
            if (LandmassHolds(landmasses[i], end))
                FinishToolFromRelease(true);
            return;
        }
    };
    if (settings.PenType == PEN_FREEHAND) {
        if (settings.DrawMode == 1 && PathPoints(landmass) >= 3)
            finishInStartLandmass(point);
        return;
    }
    PointF E;
    if (settings.PenType == PEN_BEZIER_FRACTAL)
        E = landmass->FinishBezierFractal(point, settings);
    else if (settings.PenType == PEN_BEZIER)
        E = landmass->FinishBezier(point);
    else
        return;
    if (landmass->IsOverStartPoint(E))
        FinishToolFromRelease(false);
    else if (PathPoints(landmass) > 2 && settings.DrawMode == 1)
        finishInStartLandmass(E);
}

void CVLTView::ProcessRiverToolLUp(PointF point)
{
    CRiverToolSettings& settings = GetViewHost().tools.river;
    auto* river = dynamic_cast<CRiverItem*>(GetToolItemOf(TOOL_RIVER));
    if (river == nullptr || Landmasses() == nullptr || Landmasses()->empty())
        return;
    if (settings.PenType == PEN_SHAPE) {
        // a quick drag's motions may be folded into its release: the shape ends where the button
        // came up (the point is snapped as the drag snaps its corner)
        if (!itemfigures::IsUnsetEither(river->GetStartingPoint()))
            river->SetPreviewPoint(point);
        FinishToolFromRelease(true);
        return;
    }
    auto& landmasses = *Landmasses();
    const double zoom = GetViewHost().frame != nullptr ? GetAppData()->GetZoom() : 1.0;
    const double tolerance = 5.0 / zoom;
    PointF E = point;
    if (settings.PenType == PEN_BEZIER || settings.PenType == PEN_BEZIER_FRACTAL) {
        E = settings.PenType == PEN_BEZIER ? river->FinishBezier(point) : river->FinishBezierFractal(point, settings);
        bool coast = false;
        if (settings.PenType == PEN_BEZIER || !settings.m_Delta)
            for (size_t i = landmasses.size(); i-- > 0 && !coast;)
                coast = !landmasses[i]->IsBaseLandmass() && PathPoints(river) > 1 && OnCoast(landmasses[i], E, tolerance);
        if (GetAppData()->m_bAltDown) {
            river->NewPath();
            if (settings.PenType == PEN_BEZIER && m_pDoc != nullptr) {
                CRiverProperties& record = m_pDoc->m_defaultRecords.m_river;
                record.m_size = record.m_endSize;
                // an owned copy: the document's record may be gone when the frame handles it
                if (wxEvtHandler* frame = GetViewHost().frame) {
                    PostToFrame(UWM_PROPERTIES_CHANGE, int(ITEM_RIVER), new TEventRecord<CRiverProperties>(record));
                    auto* select = new wxCommandEvent(UWM_TOOL_SELECTION, 0);
                    select->SetInt(int(TOOL_RIVER));
                    select->SetExtraLong(long(TOOL_TYPE_CREATE));
                    frame->QueueEvent(select);
                }
            }
        } else if (coast) {
            FinishToolFromRelease(true);
            return;
        }
    }
    // merge: a river that ends on another river of the landmass it started in joins it
    if (!settings.Merge || PathPoints(river) <= 1)
        return;
    const PointF S = river->GetStartingPoint();
    CLandmassItem* chosen = nullptr;
    for (size_t i = landmasses.size(); i-- > 0 && chosen == nullptr;) {
        CLandmassItem* landmass = landmasses[i];
        if (landmass->IsBaseLandmass())
            continue;
        if (LandmassHolds(landmass, S) || OnCoast(landmass, S, tolerance))
            chosen = landmass;
    }
    if (chosen == nullptr)
        chosen = landmasses.front();
    if (settings.m_Delta && (settings.PenType == PEN_FRACTAL || settings.PenType == PEN_BEZIER_FRACTAL))
        river->SetRiverDeltaParentPath(chosen->GetItemPath());
    if (LandmassHolds(chosen, E) && chosen->RiverContainsPoint(E, *GetAppData(), nullptr))
        FinishToolFromRelease(true);
}

void CVLTView::ProcessLabelToolLUp(PointF point, bool shift)
{
    CLabelItem* label = m_labelToolItem;
    CLabelToolSettings& settings = GetViewHost().tools.label;
    if (label->IsValidRenderBitmap()) {
        // a click inside the label being typed moves the caret
        if (static_cast<CItem*>(label)->ContainsPoint(point, *GetAppData()))
            label->SetEditPoint(point, true, MOUSE_ACTION_UP, shift);
        return;
    }
    if (int(settings.LabelKind) != 1)
        return;
    if (settings.PenType == PEN_BEZIER_FRACTAL)
        label->FinishBezierFractal(point, settings);
    else if (settings.PenType == PEN_BEZIER)
        label->FinishBezier(point);
}

void CVLTView::ProcessStairsToolLUp(PointF point)
{
    CStairsToolSettings& settings = GetViewHost().tools.stairs;
    auto* stairs = dynamic_cast<CStairsItem*>(GetToolItemOf(TOOL_STAIRS));
    if (stairs == nullptr)
        return;
    if (int(settings.StairKind) == 0) {
        ProcessPathToolLUp(point, stairs, &settings);
        return;
    }
    if (stairs->GetSpiralState() == 4)
        FinishToolFromRelease(true);
    else if (stairs->GetSpiralState() == 1)
        stairs->AddPoint(point);
}

// ---------------------------------------------------------------- re-homing and add / subtract

void CVLTView::AddItemActual(CItem* item)
{
    if (item == nullptr || Landmasses() == nullptr || Landmasses()->empty())
        return;
    auto& landmasses = *Landmasses();
    const PointF C = item->FindCentroid(nullptr);
    int index = -1;
    if (landmasses.front()->ChildContainsPoint(C, *GetAppData(), nullptr, false)) {
        index = 0;
    } else {
        for (size_t i = landmasses.size(); i-- > 0 && index < 0;)
            if (landmasses[i]->GetVisibility() && LandmassHolds(landmasses[i], C))
                index = int(i);
    }
    if (index < 0)
        return;
    CLandmassItem* landmass = landmasses[size_t(index)];
    // a landmass that takes no item of the kind leaves it with the caller: nothing to report
    if (!landmass->AddItemActual(item))
        return;

    auto* entry = new CLayersItem();
    entry->SetLandmassPosition(index);
    CItem* parent = GetItemParent(item);
    if (parent == nullptr || parent == landmass) {
        entry->SetParentPosition(-1);
        entry->SetParentItemType(ITEM_NONE);
        entry->SetItemPosition(landmass->GetIndexFromList(item));
    } else {
        entry->SetParentPosition(landmass->GetIndexFromList(parent));
        entry->SetParentItemType(parent->GetItemType());
        entry->SetItemPosition(parent->GetIndexFromList(item));
    }
    entry->SetSecondParentPosition(-1);
    entry->SetItemType(item->GetItemType());
    entry->SetRootType(LAYER_ROOT_NONE);
    entry->SetVisible(item->GetVisibility());
    if (auto* label = dynamic_cast<CLabelItem*>(item))
        entry->SetItemName(label->GetText());
    else if (CItemProperties* record = item->GetProperties())
        entry->SetItemName(record->m_name.GetName());
    AddToDirtyRegion(item->GetRotatedBounds());

    wxEvtHandler* frame = GetViewHost().frame;
    if (frame == nullptr) {
        delete entry;
        return;
    }
    auto* event = new wxCommandEvent(UWM_LAYERS_ADD_ITEM, 0);
    // the frame frees the entry
    event->SetClientData(entry);
    frame->QueueEvent(event);
}

void CVLTView::FinishAddSubItem(CItem* item, CToolSettings* settings, bool close)
{
    if (m_pMapWindow != nullptr)
        m_pMapWindow->SetCursor(wxCursor(wxCURSOR_WAIT));
    if (item == nullptr || settings == nullptr)
        return;
    RectF R;
    CLandmassItem* receiver = nullptr;
    if (Landmasses() != nullptr && !Landmasses()->empty()) {
        auto& landmasses = *Landmasses();
        const PointF S = item->GetStartingPoint();
        const double zoom = GetViewHost().frame != nullptr ? GetAppData()->GetZoom() : 1.0;
        if (landmasses.front()->ChildContainsPoint(S, *GetAppData(), nullptr, false)) {
            receiver = landmasses.front();
        } else {
            for (size_t i = landmasses.size(); i-- > 0 && receiver == nullptr;) {
                CLandmassItem* landmass = landmasses[i];
                const bool qualifies =
                    LandmassHolds(landmass, S) || (!landmass->IsBaseLandmass() && OnCoast(landmass, S, 5.0 / zoom));
                if ((qualifies && landmass->GetVisibility()) || i == 0)
                    receiver = landmass;
            }
        }
    }
    if (settings->PenType == PEN_SHAPE)
        item->FinalizeShapePath();
    if (receiver != nullptr && (settings->DrawMode == 1 || settings->DrawMode == 2)) {
        const bool gridTile = m_nGridSnap == 1 && IsSnapGridShown();
        item->ClosePathItem(item->GetItemPath(), settings, close, gridTile);
        int target = -1;
        const bool subtract = settings->DrawMode == 2;
        R = subtract ? receiver->SubtractFromChild(item, target) : receiver->AddToChild(item, target);
        // the doors and windows of the grown or cut room stand on its new outline, not where a
        // wall that is now floor (or gone) used to run; the undo step records them so
        if (target != -1) {
            const RectF doors = FitDoorsOfItem(GetItemFromID(target));
            if (!IsEmptyRect(doors)) {
                receiver->PreRenderCombined(false, wxString(), doors, false);
                R = UniteDirty(R, doors);
            }
        }
        if (m_pDoc != nullptr)
            m_pDoc->DocVarsUpdate(item->GetItemType(), subtract ? UNDO_ACTION_SUBTRACT_FROM : UNDO_ACTION_ADD_TO, R,
                                  std::vector<int>{target});
    }
    AddToDirtyRegion(R);
}
