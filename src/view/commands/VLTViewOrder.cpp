// Drawing order of the selection: one selected landmass or child moved forward, backward, to the
// front or to the back of its list, and the selected features ordered by their bottom edges.
#include <algorithm>
#include <vector>
#include "app/VizOdirazaDoc.h"
#include "archive/AppServices.h"
#include "frame/MainFrameEvents.h"
#include "gdiplus/Gdiplus.h"
#include "items/core/LayersItem.h"
#include "items/landmass/LandmassItem.h"
#include "view/MapWindow.h"
#include "view/VLTView.h"
#include "view/ViewHost.h"

using namespace Gdiplus;

namespace {

const PointF kNoPoint(-1.0f, -1.0f);

enum OrderMove : int { ORDER_FORWARD = 0, ORDER_BACKWARD = 1, ORDER_FRONT = 2, ORDER_BACK = 3 };

// Every item below the landmass, each parent's children in the order of their lists: a move in
// the drawing order changes this sequence.
std::vector<CItem*> DrawingOrder(CLandmassItem* landmass)
{
    std::vector<CItem*> all;
    landmass->GetAllChildrenVector(&all);
    for (size_t i = 0; i < all.size(); ++i)
        all[i]->GetAllChildrenVector(&all);
    return all;
}

} // namespace

void CVLTView::ChangeSelectionOrder(int move)
{
    auto* list = Landmasses();
    if (list == nullptr)
        return;
    const int n = int(list->size());
    int found = -1;
    for (int i = n; i-- > 0;)
        if ((*list)[size_t(i)]->IsSelected() || (*list)[size_t(i)]->IsChildSelected()) {
            found = i;
            break;
        }
    if (found < 0)
        return;
    CLandmassItem* landmass = (*list)[size_t(found)];
    CLayersItem branch;
    branch.SetLandmassPosition(found);
    ItemType kind = ITEM_NONE;
    // An item already at the end it would move towards stays, and no step is recorded: an undo
    // step that changes nothing would make the next undo seem to do nothing.
    const bool towardsFront = move == ORDER_FORWARD || move == ORDER_FRONT;
    if (landmass->IsSelected()) {
        const int i = found;
        if (towardsFront ? i >= n - 1 : i < 2)
            return;
        AddToDirtyRegion(landmass->GetBoundsWithShoreline(GetShownShorelineReach()));
        bool moved = false;
        if ((move == ORDER_FORWARD || move == ORDER_FRONT) && i < n - 1) {
            if (move == ORDER_FORWARD)
                std::swap((*list)[size_t(i)], (*list)[size_t(i + 1)]);
            else
                std::rotate(list->begin() + i, list->begin() + i + 1, list->end());
            moved = true;
        } else if ((move == ORDER_BACKWARD || move == ORDER_BACK) && i >= 2) {
            // the base landmass always stays first
            if (move == ORDER_BACKWARD)
                std::swap((*list)[size_t(i)], (*list)[size_t(i - 1)]);
            else
                std::rotate(list->begin() + 1, list->begin() + i, list->begin() + i + 1);
            moved = true;
        }
        kind = moved ? ITEM_LANDMASS : ITEM_NONE;
    } else {
        if (towardsFront ? landmass->IsChildInFront() : landmass->IsChildInBack())
            return;
        const std::vector<CItem*> before = DrawingOrder(landmass);
        RectF rect;
        switch (move) {
        case ORDER_FORWARD: rect = landmass->BringChildForward(); break;
        case ORDER_BACKWARD: rect = landmass->SendChildBackward(); break;
        case ORDER_FRONT: rect = landmass->BringChildtoFront(); break;
        default: rect = landmass->SendChildtoBack(); break;
        }
        AddToDirtyRegion(rect);
        // A selection of several kinds has no list in common and nothing moves; the step it
        // would record changes nothing, and the next Undo would take back that in place of the
        // edit before it. (An order that looks the same is checked against the stored map, which
        // holds every list.)
        if (DrawingOrder(landmass) == before
            && (m_pDoc == nullptr || m_pDoc->GetUpdateMgr()->HoldsCurrent(m_pDocVars))) {
            TriggerScreenUpdate(SCREEN_UPDATE_DIRTY, nullptr, kNoPoint);
            return;
        }
        CItem* child = landmass->GetFirstSelectedChild();
        kind = child != nullptr ? child->GetItemType() : ITEM_NONE;
        if (GetViewHost().frame != nullptr) {
            CLayersItem parentage;
            if (child != nullptr && AppServices().GetChildParentage(child, &parentage)) {
                branch.SetParentPosition(parentage.GetParentPosition());
                branch.SetSecondParentPosition(parentage.GetSecondParentPosition());
                branch.SetParentItemType(parentage.GetParentItemType());
                branch.SetSecondParentItemType(parentage.GetSecondParentItemType());
            }
            if (m_pMapWindow != nullptr)
                m_pMapWindow->SetFocus();
        }
    }
    if (m_pDoc != nullptr)
        m_pDoc->DocVarsUpdate(kind, UNDO_ACTION_LAYER_ORDER, GetDirtyBounds(), GetVectorSelectedIDs());
    TriggerScreenUpdate(SCREEN_UPDATE_DIRTY, nullptr, kNoPoint);
    PostLayersEntry(UWM_LAYERS_RESET_BRANCH, int(kind), branch);
}

bool CVLTView::IsOrderEnabled(bool towardsFront)
{
    auto* list = Landmasses();
    if (list == nullptr || !IsItemSelected() || IsMultiSelection())
        return false;
    const int n = int(list->size());
    for (int i = n; i-- > 0;) {
        CLandmassItem* landmass = (*list)[size_t(i)];
        if (landmass->IsSelected())
            return towardsFront ? i < n - 1 : i >= 2;
        if (landmass->IsChildSelected())
            return towardsFront ? !landmass->IsChildInFront() : !landmass->IsChildInBack();
    }
    return false;
}

void CVLTView::OnMenuLayerforwardClick(wxCommandEvent&)
{
    ChangeSelectionOrder(ORDER_FORWARD);
}

void CVLTView::OnMenuLayerforwardUpdate(wxUpdateUIEvent& event)
{
    event.Enable(IsOrderEnabled(true));
}

void CVLTView::OnMenuLayerbackwardClick(wxCommandEvent&)
{
    ChangeSelectionOrder(ORDER_BACKWARD);
}

void CVLTView::OnMenuLayerbackwardUpdate(wxUpdateUIEvent& event)
{
    event.Enable(IsOrderEnabled(false));
}

void CVLTView::OnMenuLayerfrontClick(wxCommandEvent&)
{
    ChangeSelectionOrder(ORDER_FRONT);
}

void CVLTView::OnMenuLayerfrontUpdate(wxUpdateUIEvent& event)
{
    event.Enable(IsOrderEnabled(true));
}

void CVLTView::OnMenuLayerbackClick(wxCommandEvent&)
{
    ChangeSelectionOrder(ORDER_BACK);
}

void CVLTView::OnMenuLayerbackUpdate(wxUpdateUIEvent& event)
{
    event.Enable(IsOrderEnabled(false));
}

// ---------------------------------------------------------------- automatic feature order

void CVLTView::OnMenuAutoorderClick(wxCommandEvent&)
{
    auto* list = Landmasses();
    if (list == nullptr)
        return;
    for (size_t i = 0; i < list->size(); ++i) {
        CLandmassItem* landmass = (*list)[i];
        if (!landmass->IsChildSelected())
            continue;
        CLayersItem branch;
        branch.SetLandmassPosition(int(i));
        std::vector<CParentItem*> parents;
        landmass->GetAllParentsVector(&parents);
        CParentItem* holder = nullptr;
        for (CParentItem* parent : parents)
            if (parent != landmass && parent->IsChildSelected()) {
                holder = parent;
                break;
            }
        RectF rect;
        if (holder != nullptr) {
            rect = holder->AutoSortSelectedFeatures();
            landmass->PreRenderCombined(false, wxString(), rect, false);
            CItem* holderParent = GetItemParent(holder);
            branch.SetParentPosition(holderParent != nullptr ? holderParent->GetIndexFromList(holder) : -1);
            branch.SetParentItemType(holder->GetItemType());
        } else {
            rect = landmass->AutoSortSelectedFeatures();
        }
        PostLayersEntry(UWM_LAYERS_RESET_BRANCH, int(ITEM_FEATURE), branch);
        AddToDirtyRegion(rect);
        if (m_pDoc != nullptr)
            m_pDoc->DocVarsUpdate(UNDO_TARGET_SELECTION_16, UNDO_ACTION_LAYER_ORDER, GetDirtyBounds(),
                                  GetVectorSelectedIDs());
        break;
    }
    TriggerScreenUpdate(SCREEN_UPDATE_DIRTY, nullptr, kNoPoint);
}

bool CVLTView::IsAutoOrderEnabled()
{
    auto* list = Landmasses();
    if (list == nullptr || list->empty() || !IsMultiSelection() || list->front()->IsSelected())
        return false;
    for (CLandmassItem* landmass : *list) {
        if (landmass->IsSelected())
            return false;
        if (!landmass->IsChildSelected())
            continue;
        // the selected entries looked at: those of a selected nested parent, else the landmass's
        CItem* first = landmass->GetFirstSelectedChild();
        CItem* looked = first != nullptr && first->IsChildSelected() ? first : landmass;
        int features = 0;
        for (CItem* entry = looked->GetFirstSelectedChild(); entry != nullptr && features < 2;
             entry = looked->GetNextSelectedChild(entry)) {
            if (entry->GetItemType() != ITEM_FEATURE)
                return false;
            ++features;
        }
    }
    return true;
}

void CVLTView::OnMenuAutoorderUpdate(wxUpdateUIEvent& event)
{
    event.Enable(IsAutoOrderEnabled());
}
