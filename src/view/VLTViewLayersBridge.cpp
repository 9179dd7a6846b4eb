// What the layers tree asks of the view: entries reordered within their lists. Entries are built
// from the tree as it was; one that no longer matches the map is ignored.
#include <algorithm>
#include "app/VizOdirazaDoc.h"
#include "gdiplus/Gdiplus.h"
#include "items/core/LayersItem.h"
#include "items/landmass/LandmassItem.h"
#include "items/landmass/Shoreline.h"
#include "view/VLTView.h"
#include "view/overlays/GridOverlay.h"

using namespace Gdiplus;

namespace {

const PointF kNoPoint(-1.0f, -1.0f);

// The place the element at `from` takes when dropped onto the element at `position`: just after
// it in list order; -1 when the list does not change or a position lies outside it.
template <class T>
int MoveAfter(std::vector<T>& list, int from, int position)
{
    const int count = int(list.size());
    if (from < 0 || from >= count || position < 0 || position >= count || position == from)
        return -1;
    T moved = std::move(list[size_t(from)]);
    list.erase(list.begin() + from);
    int place = position < from ? position + 1 : position;
    if (place > int(list.size()))
        place = int(list.size());
    list.insert(list.begin() + place, std::move(moved));
    return place;
}

} // namespace

void CVLTView::ChangeLayerItemOrder(CLayersItem entry, int position, bool record)
{
    auto* list = Landmasses();
    if (list == nullptr)
        return;
    RectF area;
    const int landmassAt = entry.GetLandmassPosition();
    if (entry.GetItemType() == ITEM_LANDMASS) {
        // the landmass at the entry's landmass position moves; the base landmass at index 0
        // stays first (a landmass dropped onto it goes just after it)
        const int from = landmassAt;
        if (from <= 0)
            return;
        CLandmassItem* landmass = (*list)[size_t(from)];
        if (MoveAfter(*list, from, position) < 0)
            return;
        area = landmass->GetBoundsWithShoreline(GetShownShorelineReach());
    } else if (entry.GetRootType() == LAYER_ROOT_GRID) {
        if (!m_gridOverlay)
            return;
        std::vector<CGridOptions> grids = m_gridOverlay->GetAllGridOverlayOptions();
        if (MoveAfter(grids, entry.GetItemPosition(), position) < 0)
            return;
        ApplyGridOrder(grids);
    } else if (entry.GetRootType() == LAYER_ROOT_SHORELINES) {
        std::vector<CShorelineOptions> styles = GetAllShorelineOptions();
        if (MoveAfter(styles, entry.GetItemPosition(), position) < 0)
            return;
        ApplyShorelineOrder(styles);
    } else if (entry.GetRootType() == LAYER_ROOT_NONE) {
        if (landmassAt < 0 || landmassAt >= int(list->size()))
            return;
        CLandmassItem* landmass = (*list)[size_t(landmassAt)];
        if (entry.GetParentPosition() >= 0 || entry.GetParentItemType() != ITEM_NONE) {
            CItem* parent = landmass->GetChildAtPosition(entry.GetParentItemType(), entry.GetParentPosition());
            if (parent == nullptr)
                return;
            area = parent->ChangeOrderOfChildren(entry.GetItemPosition(), entry.GetItemType(), position);
            landmass->PreRenderCombined(false, wxString(), area, false);
        } else {
            area = landmass->ChangeOrderOfChildren(entry.GetItemPosition(), entry.GetItemType(), position);
        }
    }
    AddToDirtyRegion(area);
    if (!record)
        return;
    if (m_pDoc != nullptr)
        m_pDoc->DocVarsUpdate(entry.GetItemType(), UNDO_ACTION_LAYER_ORDER, GetDirtyBounds(), GetVectorSelectedIDs());
    TriggerScreenUpdate(SCREEN_UPDATE_DIRTY, nullptr, kNoPoint);
}

void CVLTView::ApplyGridOrder(const std::vector<CGridOptions>& grids)
{
    // TODO: SetAllGridOptions(grids, true) of the overlay setters once they are joined.
    m_gridOverlay->SetAllGridOverlayOptions(grids);
    PreRenderCanvas();
}

void CVLTView::ApplyShorelineOrder(const std::vector<CShorelineOptions>& styles)
{
    // TODO: SetAllShorelineOptions(styles, true, false) of the overlay setters once they are joined.
    if (m_pDocVars != nullptr && m_pDocVars->m_shoreline) {
        m_pDocVars->m_shoreline->SetAllShorelineOptions(styles);
        ReCalculateShoreline(GetOversizedMapBounds());
    }
}
