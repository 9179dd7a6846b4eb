// The map view's selection boxes on the window and the hover highlight of labels and features.
#include "gdiplus/Gdiplus.h"
#include "items/landmass/LandmassItem.h"
#include "view/MapWindow.h"
#include "view/VLTView.h"
#include "view/ViewEvents.h"
#include "view/ViewHost.h"

using namespace Gdiplus;

// Draws the frames around selected items, repaints the window when only those frames have changed,
// and works out which area to repaint when the hover highlight moves. Several selected items can
// share the one box kept in m_selectionBox; otherwise the selected items draw their own. The quick
// repaint reuses the composed back buffer and refuses with false when the map image is out of
// date, so a caller must check the result. The hover lookup goes from the landmass under the point
// down to its labels and features.
void CVLTView::DrawSelectionBoxes(Graphics* graphics)
{
    if (m_pDocVars == nullptr)
        return;
    CAppData* data = GetAppData();
    auto& landmasses = m_pDocVars->m_landmasses;
    bool whole = IsGroupSelected();
    bool types[38] = {};
    if (!whole) {
        // Only "one" or "more than one" matters, so a landmass with several selected children adds
        // 2 and the loop stops once the count passes 1. A selected landmass plus a single selected
        // child in another landmass also gives 2.
        int count = 0;
        for (CLandmassItem* landmass : landmasses) {
            if (landmass->IsSelected())
                ++count;
            else if (landmass->IsChildSelected())
                count += landmass->IsMultiSelection() ? 2 : 1;
            if (count > 1)
                break;
        }
        for (CLandmassItem* landmass : landmasses)
            if (landmass->IsChildSelected())
                landmass->GetMultiSelectionTypes(types);
        // A door, window or wall tower among the selected children rules out the shared box, and
        // the items then draw separate boxes below. A selected group skips this test.
        whole = count >= 2 && data->m_nToolType == ToolType(0) && data->m_nToolSubType == ToolSubType(2) &&
                !types[ITEM_DOOR_WINDOW] && !types[ITEM_WALL_TOWER];
    } else {
        for (CLandmassItem* landmass : landmasses)
            if (landmass->IsChildSelected())
                landmass->GetMultiSelectionTypes(types);
    }

    if (whole) {
        const PointF centre = GetSelectionCentroid();
        if (!m_selectionBox.IsValid()) {
            // A selection the tools have not boxed (made through the layers tree or a command)
            // takes its box from the selection's bounds.
            const RectF bounds = GetSelectionRect(false);
            m_selectionBox.Set(bounds, GetSelectionRect(true), m_dSelectionAngle, centre, 1.0);
        }
        bool locked = false;
        // One locked landmass or child is enough to mark the whole shared box as locked.
        for (auto it = landmasses.rbegin(); it != landmasses.rend() && !locked; ++it) {
            CLandmassItem* landmass = *it;
            if (landmass->IsSelected() && landmass->locked)
                locked = true;
            else if (landmass->IsChildSelected() && landmass->GetChildLockStatus())
                locked = true;
        }
        // A plain multi-selection has already passed this same test, but a selected group gets
        // here under any tool. Without the transform tool the handle settings stay as they were.
        const bool transform = data->m_nToolSubType == ToolSubType(2);
        if (transform) {
            m_selectionBox.SetShowScaleHandles(!types[ITEM_STAIRS] && !types[ITEM_DOOR_WINDOW] &&
                                               !types[ITEM_WALL_TOWER]);
            bool corners = false;
            if (types[ITEM_LABEL]) {
                for (auto it = landmasses.rbegin(); it != landmasses.rend(); ++it)
                    if ((*it)->IsChildSelected() && !(*it)->IsMultiSelectionLabelType(LABEL_TYPE_PATH)) {
                        corners = true;
                        break;
                    }
            }
            if (!corners && types[ITEM_FEATURE]) {
                bool features[4] = {};
                for (CLandmassItem* landmass : landmasses)
                    if (landmass->IsChildSelected())
                        landmass->GetMultiSelectionFeatureTypes(features);
                corners = features[FEATURE_TYPE_SINGLE] || features[FEATURE_TYPE_COMBINED];
            }
            m_selectionBox.SetCornerHandlesOnly(corners);
        }
        m_selectionBox.DrawBoundingRectangle(graphics, centre, data->GetZoom(), m_dSelectionAngle, m_bRotateHandleHot,
                                             transform, data->m_bLeftDown, locked, IsGroupSelected(),
                                             m_pMapWindow != nullptr ? m_pMapWindow->GetContentScaleFactor() : 1.0);
        return;
    }

    std::vector<CItem*> walk;
    for (CLandmassItem* landmass : landmasses) {
        if (!landmass->IsSelected() && !landmass->IsChildSelected())
            continue;
        landmass->SetAppData(*data);
        // The base landmass gets no frame of its own, though its selected children do. The CItem::
        // prefix calls the base class version directly, past any override.
        if (!landmass->IsBaseLandmass())
            landmass->CItem::DrawSelectionBox(graphics, data->GetPointEditPointType(), 0.0);
        landmass->GetSelectedChildrenWalk(walk);
        for (CItem* child : walk)
            child->DrawSelectionBox(graphics, data->GetPointEditPointType(), data->GetZoom());
    }
}

bool CVLTView::ShowSelectionFromBackBuffer()
{
    if (m_bDeferDirtyPaint || m_pMapWindow == nullptr)
        return false;
    // Pending work must land first: JoinGatheredDirty moves the gathered rectangles into
    // m_dirtyRegion, and the emptiness test below would miss them otherwise.
    ShowDeferredPaint();
    JoinGatheredDirty();
    // a recompose asked for and not painted yet, or an area changed since the last compose, wants
    // the compose; so does a back buffer to be made anew
    const wxSize size = GetMapSize();
    if (m_pBackBuffer == nullptr || m_pBackBufferGraphics == nullptr || int(m_pBackBuffer->GetWidth()) != size.x ||
        int(m_pBackBuffer->GetHeight()) != size.y || m_screenUpdateType < SCREEN_UPDATE_VIEW ||
        !m_dirtyRegion.IsEmpty(m_scratchGraphics.get()))
        return false;
    // The boxes of the selection before anywhere on the window go with the rest.
    m_screenUpdateType = SCREEN_UPDATE_DIRTY;
    // The flag has to be up while the paint runs. Update() paints at once; with Refresh() alone
    // the paint would come later, after the flag is cleared.
    m_bKeepBackBuffer = true;
    m_pMapWindow->Refresh(false);
    m_pMapWindow->Update();
    m_bKeepBackBuffer = false;
    // The mini map shows the back buffer: it takes an area changed before and not yet taken, or
    // else only the view's rectangle.
    if (wxEvtHandler* frame = GetViewHost().frame) {
        const bool waiting = m_miniMapClip.Width != 0 && m_miniMapClip.Height != 0;
        wxCommandEvent event(UWM_MINIMAP_UPDATE, 0);
        event.SetInt(waiting ? 0 : 1);
        // The event lives on the stack, so the queue receives a heap clone that it then owns,
        // while ProcessEvent finishes with the original before returning.
        if (waiting)
            frame->QueueEvent(event.Clone());
        else
            frame->ProcessEvent(event);
    }
    return true;
}

RectF CVLTView::HighlightItemBoundingBox(PointF point)
{
    const RectF prev = m_actionHint.GetPreviousRect();
    if (m_pDocVars == nullptr || m_pDocVars->m_landmasses.empty())
        return prev;
    auto& landmasses = m_pDocVars->m_landmasses;
    CAppData* data = GetAppData();
    // The search runs from the back of the list, so the last visible landmass holding the point
    // wins. The first landmass is the fallback when none does.
    CLandmassItem* under = landmasses.front();
    for (auto it = landmasses.rbegin(); it != landmasses.rend(); ++it)
        if ((*it)->ContainsPoint(point, *data) && (*it)->GetVisibility()) {
            under = *it;
            break;
        }
    std::vector<PointF> box = under->GetChildBoundingBoxContainingPoint(ITEM_LABEL, point);
    if (box.empty()) {
        box = under->GetChildBoundingBoxContainingPoint(ITEM_FEATURE, point);
        if (box.empty()) {
            std::vector<CParentItem*> parents;
            under->GetAllParentsVector(&parents);
            // Only the last visible parent containing the point is searched. The loop stops there
            // even if that parent has no label or feature under the point.
            for (auto it = parents.rbegin(); it != parents.rend(); ++it) {
                if (!(*it)->ContainsPoint(point, *data) || !(*it)->GetVisibility())
                    continue;
                box = (*it)->GetChildBoundingBoxContainingPoint(ITEM_LABEL, point);
                if (box.empty())
                    box = (*it)->GetChildBoundingBoxContainingPoint(ITEM_FEATURE, point);
                break;
            }
        }
        m_actionHint.SetHighlightBounds(box);
    }
    if (box.empty())
        return prev;
    GraphicsPath path;
    path.AddLines(box.data(), INT(box.size()));
    RectF b;
    path.GetBounds(&b);
    // An empty previous rectangle must stay out of the union, since its corner at the origin would
    // stretch the result: (0,0,0,0) joined with (100,50,20,10) gives (0,0,120,60).
    if (prev.Width != 0 && prev.Height != 0) {
        RectF both;
        RectF::Union(both, prev, b);
        return both;
    }
    return b;
}
