// Align: the selected items moved so that an edge or centre line meets that of the item
// selected first. Center: the selection moved onto the map's centre lines by its centroid or by
// the centre of its bounds.
#include "app/VizOdirazaDoc.h"
#include "gdiplus/Gdiplus.h"
#include "items/annotation/LegendItem.h"
#include "items/landmass/LandmassItem.h"
#include "view/VLTView.h"

using namespace Gdiplus;

namespace {
const PointF kNoPoint(-1.0f, -1.0f);

// The menu handlers pass these values as a plain int to AlignSelection, which casts them back
// without a range check.
enum AlignEdge { ALIGN_LEFT, ALIGN_RIGHT, ALIGN_TOP, ALIGN_BOTTOM, ALIGN_VCENTER, ALIGN_HCENTER };

// The move along the edge's axis that brings the item's coordinate onto the reference's.
PointF AlignMove(AlignEdge edge, const RectF& r, const RectF& b)
{
    // One component of the move is zero in each case, so an item keeps its place on the other
    // axis. With a reference at X 100, width 50, and an item at X 20, width 30, ALIGN_RIGHT gives
    // 150 - 50 = 100, and the item then spans 120 to 150. The two centre cases compare midpoints:
    // ALIGN_HCENTER gives 125 - 35 = 90.
    switch (edge) {
    case ALIGN_LEFT: return PointF(r.X - b.X, 0);
    case ALIGN_RIGHT: return PointF(r.X + r.Width - (b.X + b.Width), 0);
    case ALIGN_TOP: return PointF(0, r.Y - b.Y);
    case ALIGN_BOTTOM: return PointF(0, r.Y + r.Height - (b.Y + b.Height));
    case ALIGN_VCENTER: return PointF(0, r.Y + r.Height / 2 - (b.Y + b.Height / 2));
    case ALIGN_HCENTER: return PointF(r.X + r.Width / 2 - (b.X + b.Width / 2), 0);
    }
    return PointF();
}

// Children are moved by the landmass itself, which is handed the reference rectangle instead of a
// ready move. The rectangle it returns is what AlignSelection marks for redrawing.
RectF AlignChildren(CLandmassItem* landmass, AlignEdge edge, RectF r)
{
    switch (edge) {
    case ALIGN_LEFT: return landmass->AlignChildrenLeft(r);
    case ALIGN_RIGHT: return landmass->AlignChildrenRight(r);
    case ALIGN_TOP: return landmass->AlignChildrenTop(r);
    case ALIGN_BOTTOM: return landmass->AlignChildrenBottom(r);
    case ALIGN_VCENTER: return landmass->AlignChildrenVCenter(r);
    case ALIGN_HCENTER: return landmass->AlignChildrenHCenter(r);
    }
    return RectF();
}

// What centring the children selected in the landmass touches besides their bounds: the texts
// beside the selected samples of its legends, where they are drawn now.
RectF SampleTexts(CLandmassItem* landmass)
{
    RectF texts;
    std::vector<CItem*>* legends = landmass->GetItemArrayForItem(ITEM_LEGEND);
    if (legends == nullptr)
        return texts;
    // Legends that are selected themselves are passed over. If nothing is added the rectangle
    // stays empty, which is why CenterSelection tests its width and height before using it.
    for (CItem* item : *legends)
        if (auto* legend = dynamic_cast<CLegendItem*>(item); legend != nullptr && !legend->IsSelected())
            legend->AddAllSelectedItemLabelBounds(&texts);
    return texts;
}
} // namespace

// ---------------------------------------------------------------- alignment

// The moved items and what they carry drawn again, as the redo of the step draws them: a move by
// a fraction of a pixel leaves each cached picture that fraction away from its item.
void CVLTView::RedrawMoved(RectF area, int action)
{
    // The ids are read from the current selection, so this has to run while the moved items are
    // still selected.
    std::vector<int> ids = GetVectorSelectedIDs();
    ReRenderAll(area, false, false, &ids, UndoRedoAction(action), UNDO_TARGET_SELECTION_16);
}

void CVLTView::AlignSelection(int which)
{
    if (m_pDoc == nullptr || Landmasses() == nullptr || !IsMultiSelection())
        return;
    const auto edge = AlignEdge(which);
    auto& list = *Landmasses();
    const double reach = GetShownShorelineReach();
    // Read once, before the loop moves anything, so that each item is measured against the same
    // rectangle.
    const RectF reference = GetFirstLandmassBounds();
    CLandmassItem* base = list.front();
    bool moved = false;
    // Index 0 is the base landmass and is left out here: the loop ends at index 1, so a list of
    // three visits 2 and then 1. The base's selected children are dealt with after the loop, and
    // the base itself is not moved.
    for (size_t i = list.size(); i-- > 1;) {
        CLandmassItem* landmass = list[i];
        landmass->SetAppData(*GetAppData());
        if (landmass->IsSelected()) {
            // The area is marked twice, here for the place the landmass leaves and again after the
            // move for the place it reaches. Without this first call the old picture and its
            // shoreline could stay on screen. The shoreline reach widens only the redrawn area;
            // the alignment itself uses GetBounds(false).
            AddToDirtyRegion(GrowByUpdateMargin(landmass->GetBoundsWithShoreline(reach)));
            const PointF move = AlignMove(edge, reference, landmass->GetBounds(false));
            Matrix shift;
            shift.Translate(move.X, move.Y);
            landmass->Transform(&shift, true, false, false);
            landmass->PreRenderCombined(false, wxString(), RectF(), false);
            AddToDirtyRegion(GrowByUpdateMargin(landmass->GetBoundsWithShoreline(reach)));
            moved = true;
        } else if (landmass->IsChildSelected()) {
            // Children selected inside another island meet the same reference, so that every
            // selected item lines up with the one selected first.
            AddToDirtyRegion(GrowByUpdateMargin(AlignChildren(landmass, edge, reference)));
            moved = true;
        }
    }
    const bool baseChildren = base->IsChildSelected();
    if (baseChildren) {
        base->SetAppData(*GetAppData());
        AddToDirtyRegion(GrowByUpdateMargin(AlignChildren(base, edge, reference)));
    }
    if (moved || baseChildren) {
        // Kept in a variable because the redraw and the undo step must be given the same
        // rectangle.
        const RectF undo = GetDirtyBounds();
        RedrawMoved(undo, UNDO_ACTION_ALIGN);
        RectF box;
        // The first rectangle is copied, not united with the empty box: a union with an empty
        // rectangle at 0,0 would stretch the box to the map's origin. An item at 200,100 of size
        // 50 by 50 would otherwise give a box from 0,0 to 250,150.
        bool first = true;
        for (size_t i = 0; i < list.size(); ++i) {
            // The base landmass counts only through its selected children or grandchildren, in
            // keeping with the loop above, which never moves it as a whole.
            if (!((i > 0 && list[i]->IsSelected()) || list[i]->IsChildSelected() || list[i]->IsGrandchildSelected()))
                continue;
            const RectF r = list[i]->GetSelectionRect(false);
            if (first)
                box = r;
            else
                RectF::Union(box, box, r);
            first = false;
        }
        m_selectionBox.Set(box, box, 0.0, PointF(1.0f, 1.0f), 0.0);
        // Recorded after the items have moved and been drawn again, and skipped when nothing
        // moved, so that no empty step enters the undo history.
        m_pDoc->DocVarsUpdate(UNDO_TARGET_SELECTION_16, UNDO_ACTION_ALIGN, undo, GetVectorSelectedIDs());
    }
    ReCalculateShoreline(RectF());
    TriggerScreenUpdate(SCREEN_UPDATE_DIRTY, nullptr, kNoPoint);
}

bool CVLTView::IsFirstSelectedMovable()
{
    // True with nothing selected, so callers pair it with a selection test of their own. Only the
    // first selected item is examined; a door, window or wall tower further on in the selection
    // does not change the answer.
    CItem* first = GetFirstSelectedItem();
    return first == nullptr || (first->GetItemType() != ITEM_DOOR_WINDOW && first->GetItemType() != ITEM_WALL_TOWER);
}

void CVLTView::OnMenuAlignleftClick(wxCommandEvent&) { AlignSelection(ALIGN_LEFT); }
void CVLTView::OnMenuAlignrightClick(wxCommandEvent&) { AlignSelection(ALIGN_RIGHT); }
void CVLTView::OnMenuAligntopClick(wxCommandEvent&) { AlignSelection(ALIGN_TOP); }
void CVLTView::OnMenuAlignbottomClick(wxCommandEvent&) { AlignSelection(ALIGN_BOTTOM); }
void CVLTView::OnMenuAlignvertClick(wxCommandEvent&) { AlignSelection(ALIGN_VCENTER); }
void CVLTView::OnMenuAlignhorzClick(wxCommandEvent&) { AlignSelection(ALIGN_HCENTER); }

void CVLTView::OnMenuAlignleftUpdate(wxUpdateUIEvent& event) { event.Enable(IsMultiSelection() && IsFirstSelectedMovable()); }
void CVLTView::OnMenuAlignrightUpdate(wxUpdateUIEvent& event) { event.Enable(IsMultiSelection() && IsFirstSelectedMovable()); }
void CVLTView::OnMenuAligntopUpdate(wxUpdateUIEvent& event) { event.Enable(IsMultiSelection() && IsFirstSelectedMovable()); }
void CVLTView::OnMenuAlignbottomUpdate(wxUpdateUIEvent& event) { event.Enable(IsMultiSelection() && IsFirstSelectedMovable()); }
void CVLTView::OnMenuAlignvertUpdate(wxUpdateUIEvent& event) { event.Enable(IsMultiSelection() && IsFirstSelectedMovable()); }
void CVLTView::OnMenuAlignhorzUpdate(wxUpdateUIEvent& event) { event.Enable(IsMultiSelection() && IsFirstSelectedMovable()); }

// ---------------------------------------------------------------- centring

void CVLTView::CenterSelection(bool horizontal, bool byBounds)
{
    // The list must hold at least the base landmass, since its bounds give the map's size just
    // below.
    if (m_pDoc == nullptr || Landmasses() == nullptr || Landmasses()->empty())
        return;
    auto& list = *Landmasses();
    const RectF map = list.front()->GetBounds(false);
    // Half the width and height, without X and Y: this relies on the base landmass's bounds
    // starting at 0,0.
    const PointF centre(map.Width / 2, map.Height / 2);
    // The move is limited to one axis. On a map of 1000 by 800 the centre is 500,400; from the
    // point 320,250 the move is 180,0 when horizontal and 0,150 otherwise.
    auto along = [&](PointF from) {
        return horizontal ? PointF(centre.X - from.X, 0) : PointF(0, centre.Y - from.Y);
    };
    auto boundsCentre = [](const RectF& r) { return PointF(r.X + r.Width / 2, r.Y + r.Height / 2); };
    const bool single = !IsMultiSelection();
    PointF reference;
    // Several items share one reference, taken before any of them moves. Each gets the same move
    // from it, so their positions relative to one another are kept; computed inside the loop it
    // would shift with each item already moved.
    if (!single)
        reference = byBounds ? boundsCentre(GetSelectionRect(false)) : GetSelectionCentroid();

    bool moved = false;
    for (size_t i = 0; i < list.size(); ++i) {
        CLandmassItem* landmass = list[i];
        // The base landmass at index 0 is never moved as a whole, but its selected children are
        // centred like those of other landmasses.
        const bool whole = i > 0 && landmass->IsSelected();
        if (!whole && !landmass->IsChildSelected())
            continue;
        landmass->SetAppData(*GetAppData());
        // Marked before and after the move, so that both the place left and the place reached are
        // drawn again.
        AddToDirtyRegion(GrowByUpdateMargin(GetTouchedRect(landmass)));
        if (const RectF texts = whole ? RectF() : SampleTexts(landmass); texts.Width > 0 && texts.Height > 0)
            AddToDirtyRegion(GrowByUpdateMargin(texts));
        if (whole) {
            // A single landmass is measured by its own bounds or centroid, while one of several
            // uses the shared reference.
            const PointF own = !single ? reference
                               : byBounds ? boundsCentre(landmass->GetBounds(false))
                                          : landmass->FindCentroid(nullptr);
            const PointF move = along(own);
            Matrix shift;
            shift.Translate(move.X, move.Y);
            landmass->Transform(&shift, true, false, false);
            landmass->PreRenderCombined(false, wxString(), RectF(), false);
        } else {
            // No reference is computed for a single selection, so 0,0 is passed in its place.
            const PointF point = single ? PointF(0, 0) : reference;
            if (byBounds)
                landmass->CenterChildrenByBounds(point, horizontal);
            else
                landmass->CenterChildren(point, horizontal);
        }
        AddToDirtyRegion(GrowByUpdateMargin(GetTouchedRect(landmass)));
        if (const RectF texts = whole ? RectF() : SampleTexts(landmass); texts.Width > 0 && texts.Height > 0)
            AddToDirtyRegion(GrowByUpdateMargin(texts));
        moved = true;
    }
    // Redraw, selection box and undo step depend on something having moved; the shoreline and
    // screen updates after this block run either way.
    if (moved) {
        RedrawMoved(GetDirtyBounds(), UNDO_ACTION_CENTER);
        SetSelectionBoxToSelection();
        m_pDoc->DocVarsUpdate(UNDO_TARGET_SELECTION_16, UNDO_ACTION_CENTER, GetDirtyBounds(), GetVectorSelectedIDs());
    }
    ReCalculateShoreline(RectF());
    TriggerScreenUpdate(SCREEN_UPDATE_DIRTY, nullptr, kNoPoint);
}

void CVLTView::CenterItems(bool horizontal)
{
    CenterSelection(horizontal, false);
}

void CVLTView::CenterItemsByBounds(bool horizontal)
{
    CenterSelection(horizontal, true);
}

bool CVLTView::IsCenteringAllowed()
{
    // The order of the tests matters: the list is read only once an item is known to be selected.
    // A selected base landmass rules centring out, as it defines the centre.
    return IsItemSelected() && !Landmasses()->front()->IsSelected() && IsFirstSelectedMovable();
}

// The horizontal commands pass true and change X only; the vertical ones pass false and change Y
// only.
void CVLTView::OnMenuCenterhorzClick(wxCommandEvent&) { CenterItems(true); }
void CVLTView::OnMenucentervertClick(wxCommandEvent&) { CenterItems(false); }
void CVLTView::OnMenuCenterboundshorzClick(wxCommandEvent&) { CenterItemsByBounds(true); }
void CVLTView::OnMenucenterboundsvertClick(wxCommandEvent&) { CenterItemsByBounds(false); }

void CVLTView::OnMenuCenterhorzUpdate(wxUpdateUIEvent& event) { event.Enable(IsCenteringAllowed()); }
void CVLTView::OnMenucentervertUpdate(wxUpdateUIEvent& event) { event.Enable(IsCenteringAllowed()); }
void CVLTView::OnMenuCenterboundshorzUpdate(wxUpdateUIEvent& event) { event.Enable(IsCenteringAllowed()); }
void CVLTView::OnMenucenterboundsvertUpdate(wxUpdateUIEvent& event) { event.Enable(IsCenteringAllowed()); }
