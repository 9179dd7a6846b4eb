// What the layers tree asks of the view: entries reordered within their lists, shown or hidden
// (with their groups), selected, renamed, named and centred. Entries are built from the tree as
// it was; one that no longer matches the map is ignored.
#include <algorithm>
#include <cmath>
#include <memory>
#include "app/VizOdirazaDoc.h"
#include "gdiplus/Gdiplus.h"
#include "archive/InterfaceGlobals.h"
#include "frame/EventRecord.h"
#include "frame/MainFrameEvents.h"
#include "items/annotation/FeatureItem.h"
#include "items/core/LayersItem.h"
#include "properties/ItemProperties.h"
#include "items/landmass/LandmassItem.h"
#include "items/landmass/Shoreline.h"
#include "view/VLTView.h"
#include "view/MapWindow.h"
#include "view/overlays/BordersOverlay.h"
#include "view/overlays/GridOverlay.h"
#include "view/overlays/ProjectionOverlay.h"

using namespace Gdiplus;

namespace {

// Passed where a call wants a point and there is none to give.
const PointF kNoPoint(-1.0f, -1.0f);

// The place the element at `from` takes when dropped onto the element at `position`: just after
// it in list order; -1 when the list does not change or a position lies outside it.
template <class T>
int MoveAfter(std::vector<T>& list, int from, int position)
{
    // In A B C D E, moving D (3) onto A (0) gives place 1 and A D B C E. Moving B (1) onto D (3)
    // gives place 3 and A C D B E.
    const int count = int(list.size());
    if (from < 0 || from >= count || position < 0 || position >= count || position == from)
        return -1;
    // (dropped onto the element just before it, it stays where it is)
    const int place = std::min(position < from ? position + 1 : position, count - 1);
    if (place == from)
        return -1;
    // The element is taken out first, which shifts those behind it down by one. That is why a move
    // towards the end uses `position` itself and a move towards the front uses position + 1.
    T moved = std::move(list[size_t(from)]);
    list.erase(list.begin() + from);
    list.insert(list.begin() + place, std::move(moved));
    return place;
}

// The place a landmass dropped in the layers tree takes: taken out of the list, it goes in again
// at `position`, which the tree counts so that it lands just after the landmass it was dropped on
// (the tree adds one for a landmass that lay above the moved one), at the end of a shorter list,
// and never before the base landmass at index 0. -1 when that is where it lies already.
int MoveLandmassTo(std::vector<CLandmassItem*>& list, int from, int position)
{
    const int count = int(list.size());
    // Turning away index 0 keeps the base landmass from moving. It also proves that the list holds
    // at least two entries, so the range 1 to count - 1 given to std::clamp below is valid.
    if (from <= 0 || from >= count)
        return -1;
    // count - 1 is the length of the list once the landmass is out, so the largest place still is
    // a valid insertion point. In a list of four, moving index 1 to position 9 gives place 3, the
    // new end.
    const int place = std::clamp(position, 1, count - 1);
    if (place == from)
        return -1;
    CLandmassItem* moved = list[size_t(from)];
    list.erase(list.begin() + from);
    list.insert(list.begin() + place, moved);
    return place;
}

// Every item below the item, at every depth, takes the visibility: the layers tree sets the eyes
// of every row below a row whose eye turns, so the map draws and the file keeps what the rows
// show. An item holding others that are shown again composes them anew (the caller composes the
// item itself). Whether any of them changed.
bool SetVisibleBelow(CItem* item, bool visible)
{
    // The cast of a null pointer gives null, so a null item returns false. Callers rely on this:
    // they touch the item only after a true answer.
    auto* parent = dynamic_cast<CParentItem*>(item);
    if (parent == nullptr)
        return false;
    bool changed = false;
    // The kinds are walked by number from ITEM_CANVAS to ITEM_PARTITION. A new kind that holds
    // items has to lie within that range of the enum, or its items keep their old visibility.
    for (int kind = ITEM_CANVAS; kind <= ITEM_PARTITION; ++kind) {
        std::vector<CItem*>* list = parent->GetItemArrayForItem(ItemType(kind));
        if (list == nullptr)
            continue;
        for (CItem* child : *list) {
            if (child == nullptr)
                continue;
            if (child->GetVisibility() != visible) {
                child->SetVisibility(visible);
                changed = true;
            }
            // The recursion runs even when the child already has the wanted visibility, because
            // something below it may not. The deeper levels are composed before the child, which
            // is drawn from them.
            if (SetVisibleBelow(child, visible)) {
                changed = true;
                if (visible)
                    child->PreRenderCombined(false, wxString(), RectF(), false);
            }
        }
    }
    return changed;
}

} // namespace

// The entry's item type and root type choose the list that is reordered: landmasses, grids,
// shoreline styles or the children of one holder. A call with `record` false only changes the
// order and gathers the dirty area; a later call with it true turns all of that into a single undo
// step and a redraw.
void CVLTView::ChangeLayerItemOrder(CLayersItem entry, int position, bool record)
{
    auto* list = Landmasses();
    if (list == nullptr)
        return;
    RectF area;
    // whether an order changed: a row dropped onto the row just above it, or onto itself, leaves
    // its list as it was, and a step for it would take back nothing
    bool moved = true;
    const int landmassAt = entry.GetLandmassPosition();
    if (entry.GetItemType() == ITEM_LANDMASS) {
        // the landmass at the entry's landmass position moves; the base landmass at index 0
        // stays first (a landmass dropped onto it goes just after it)
        const int from = landmassAt;
        if (from <= 0 || from >= int(list->size()))
            return;
        // The pointer is taken before the move, since afterwards index `from` belongs to another
        // landmass and the wrong area would be redrawn.
        CLandmassItem* landmass = (*list)[size_t(from)];
        if (MoveLandmassTo(*list, from, position) < 0)
            moved = false;
        else
            area = landmass->GetBoundsWithShoreline(GetShownShorelineReach());
    } else if (entry.GetRootType() == LAYER_ROOT_GRID) {
        if (!m_gridOverlay)
            return;
        // The move is tried on a copy of the options, so a drop that changes nothing leaves the
        // overlay untouched and applies nothing.
        std::vector<CGridOptions> grids = m_gridOverlay->GetAllGridOverlayOptions();
        if (MoveAfter(grids, entry.GetItemPosition(), position) < 0) {
            moved = false;
        } else {
            // one undo step for the move, the one below: Undo gives the order back at once
            ApplyAllGridOptions(grids, true);
            area = GetMapSizeRect();
        }
    } else if (entry.GetRootType() == LAYER_ROOT_SHORELINES) {
        std::vector<CShorelineOptions> styles = GetAllShorelineOptions();
        if (MoveAfter(styles, entry.GetItemPosition(), position) < 0) {
            moved = false;
        } else {
            ApplyAllShorelineOptions(styles, true, false);
            area = GetMapSizeRect();
        }
    } else if (entry.GetRootType() == LAYER_ROOT_NONE) {
        if (landmassAt < 0 || landmassAt >= int(list->size()))
            return;
        CLandmassItem* landmass = (*list)[size_t(landmassAt)];
        CItem* holder = landmass;
        // A parent position or a parent type marks an item nested in another one; without either,
        // the landmass itself is the holder.
        if (entry.GetParentPosition() >= 0 || entry.GetParentItemType() != ITEM_NONE) {
            holder = landmass->GetChildAtPosition(entry.GetParentItemType(), entry.GetParentPosition());
            if (holder == nullptr)
                return;
        }
        auto* asParent = dynamic_cast<CParentItem*>(holder);
        const std::vector<CItem*>* kids = asParent != nullptr ? asParent->GetItemArrayForItem(entry.GetItemType()) : nullptr;
        // ChangeOrderOfChildren returns only an area, so the order before is kept and compared
        // with the list afterwards. `kids` points at the holder's own list and therefore shows the
        // new order. A holder without such a list counts as changed.
        const std::vector<CItem*> before = kids != nullptr ? *kids : std::vector<CItem*>();
        area = holder->ChangeOrderOfChildren(entry.GetItemPosition(), entry.GetItemType(), position);
        // A nested holder is drawn as part of its landmass, so the landmass has to be composed
        // again over the same area.
        if (holder != landmass)
            landmass->PreRenderCombined(false, wxString(), area, false);
        moved = kids == nullptr || *kids != before;
    }
    AddToDirtyRegion(area);
    // Earlier calls without `record` may have moved something even if this one did not, so the
    // flag is added to and not overwritten.
    m_layerOrderMoved = m_layerOrderMoved || moved;
    if (!record)
        return;
    // The flag is read and cleared together, so the next drag starts without the moves of this
    // one.
    const bool step = m_layerOrderMoved;
    m_layerOrderMoved = false;
    if (step && m_pDoc != nullptr)
        m_pDoc->DocVarsUpdate(entry.GetItemType(), UNDO_ACTION_LAYER_ORDER, GetDirtyBounds(), GetVectorSelectedIDs());
    TriggerScreenUpdate(SCREEN_UPDATE_DIRTY, nullptr, kNoPoint);
}

// ---------------------------------------------------------------- visibility

void CVLTView::SetLandmassVisible(CLayersItem entry, bool record)
{
    auto* list = Landmasses();
    if (list == nullptr)
        return;
    // The selection box is taken before anything is hidden. Hiding a landmass deselects it, and
    // the box drawn on the map until now could no longer be worked out when its area has to be
    // redrawn at the end.
    const bool multi = IsMultiSelection();
    const RectF box = multi ? m_selectionBox.GetBounds(m_dSelectionAngle) : RectF();
    if (m_pDoc != nullptr)
        m_pDoc->SetCummulativeUpdateItemType(ITEM_NONE);
    const bool visible = entry.GetVisible() != 0;
    const int index = entry.GetItemPosition();
    switch (int(entry.GetRootType())) {
    case LAYER_ROOT_GRID:
        if (!m_gridOverlay)
            return;
        // A negative position stands for the heading row and turns all grids; any other has to
        // match an existing grid.
        if (index < 0)
            m_gridOverlay->SetAllVisible(visible);
        else if (index < int(m_gridOverlay->GetAllGridOverlayOptions().size()))
            m_gridOverlay->SetVisible(visible, index);
        else
            return;
        // The map keeps its grids as they are drawn: a save writes them so, and the next change
        // that takes the map's list (a narrower map) would show a grid hidden here again.
        if (m_pDocVars != nullptr) {
            // The loop stops at the shorter of the two lists, so a difference in length between
            // the map's options and the overlay's grids does not read past either.
            std::vector<CGridOptions>& kept = m_pDocVars->m_gridOptions;
            for (size_t i = 0; i < kept.size() && int(i) < m_gridOverlay->GetNumberofGrids(); ++i)
                kept[i].SetShow(m_gridOverlay->GetVisible(int(i)));
            // The grid case returns before the undo code at the end of the method, so the document
            // is marked as modified here instead.
            if (m_pDoc != nullptr)
                m_pDoc->Modify(true);
        }
        // The grid is rendered again before the redraw is requested, so that the redraw finds the
        // new state.
        m_gridOverlay->PreRenderGrid(GetMapSize(), GetZoom(), GetZoom());
        TriggerScreenUpdate(SCREEN_UPDATE_FULL, nullptr, kNoPoint);
        return;
    case LAYER_ROOT_PROJECTION:
        if (m_projectionOverlay)
            m_projectionOverlay->SetVisible(visible);
        TriggerScreenUpdate(SCREEN_UPDATE_FULL, nullptr, kNoPoint);
        return;
    case LAYER_ROOT_BORDER:
        if (m_bordersOverlay)
            m_bordersOverlay->SetVisible(visible);
        TriggerScreenUpdate(SCREEN_UPDATE_FULL, nullptr, kNoPoint);
        return;
    case LAYER_ROOT_SHORELINES: {
        // the setters re-render the rings and redraw
        std::vector<CShorelineOptions> styles = GetAllShorelineOptions();
        // Checked before the sign of the index matters: with no styles at all even index 0 is
        // turned away, while -1 goes on to change the whole list.
        if (index >= int(styles.size()))
            return;
        if (index < 0) {
            for (CShorelineOptions& style : styles)
                style.m_edge.SetShow(visible);
            SetAllShorelineOptions(styles, true, false);
        } else {
            CShorelineOptions style = styles[size_t(index)];
            style.m_edge.SetShow(visible);
            SetShorelineOptions(style, index, true);
        }
        return;
    }
    // A root type of 0 is treated like LAYER_ROOT_NONE, and the switch works on an int so that the
    // bare 0 can be a label. Both go on to the landmasses and their items; an unknown root ends
    // the call.
    case LAYER_ROOT_NONE:
    case 0:
        break;
    default:
        return;
    }

    const double reach = GetShownShorelineReach();
    const bool landmassLabels = m_pDocVars->m_autoLabelOptions.m_labels[CAutoLabelOptions::MEMBER_LANDMASS].show;
    int group = -1;
    // Used for a single landmass and for each one under the heading row. It notes a group number
    // in `group`, which starts the pass over the group's other members further down.
    auto setLandmass = [&](CLandmassItem* landmass) {
        landmass->SetVisibility(visible);
        const bool below = SetVisibleBelow(landmass, visible);
        // Composing again is needed only when something is shown, either items below that were
        // hidden or the landmass labels. A hidden landmass is not drawn, so the work is saved.
        if (visible && (landmassLabels || below))
            landmass->PreRenderCombined(false, wxString(), RectF(), false);
        if (!visible)
            landmass->SetSelected(false, kNoPoint, *GetAppData());
        if (landmass->GetGroupNumber() != -1)
            group = landmass->GetGroupNumber();
        AccumulateDirty(GrowByUpdateMargin(landmass->GetBoundsWithShoreline(reach)));
    };
    const int at = entry.GetLandmassPosition();
    // Item position -1 is the heading row for the landmasses. Index 0 is left out, so the base
    // landmass keeps its visibility.
    if (entry.GetItemType() == ITEM_LANDMASS && index == -1) {
        for (size_t i = 1; i < list->size(); ++i)
            setLandmass((*list)[i]);
    } else {
        // a stale entry is ignored
        if (at < 0 || at >= int(list->size()))
            return;
        if (entry.GetItemType() == ITEM_LANDMASS) {
            setLandmass((*list)[size_t(at)]);
        } else {
            // the items below first, so that the item is drawn again with them
            CItem* item = index >= 0 ? ResolveLayersRecord(entry, *m_pDocVars) : nullptr;
            // `item` can be null here. SetVisibleBelow then returns false and the && keeps the
            // next line from using it.
            if (SetVisibleBelow(item, visible) && visible)
                item->PreRenderCombined(false, wxString(), RectF(), false);
            // The call gives back the area to redraw and, through `group`, the group number of the
            // changed item if it has one.
            AccumulateDirty(GrowByUpdateMargin((*list)[size_t(at)]->SetChildVisibility(entry, &group)));
        }
    }

    // Members of a group are shown and hidden together, so turning one row reaches the others
    // wherever they lie: whole landmasses, and children inside landmasses that are not in the
    // group themselves. Each change is collected in `changed` for the layers tree.
    if (group != -1) {
        auto changed = std::make_unique<std::vector<CLayersItem>>();
        RectF rect;
        // Empty rectangles are kept out because a GDI+ union takes in their position too: joining
        // (100, 100, 50, 50) with an empty one at (0, 0) would give (0, 0, 150, 150) and redraw
        // far too much.
        auto unite = [&rect](const RectF& more) {
            if (more.Width <= 0.0f || more.Height <= 0.0f)
                return;
            if (rect.Width <= 0.0f || rect.Height <= 0.0f)
                rect = more;
            else
                RectF::Union(rect, rect, more);
        };
        // Stops at index 1. The base landmass is handled after the loop, where only its children
        // can belong to the group and it is not hidden itself.
        for (size_t i = list->size(); i-- > 1;) {
            CLandmassItem* landmass = (*list)[i];
            if (landmass->GetGroupNumber() == group) {
                landmass->SetVisibility(visible);
                if (SetVisibleBelow(landmass, visible) && visible)
                    landmass->PreRenderCombined(false, wxString(), RectF(), false);
                if (!visible)
                    landmass->SetSelected(false, kNoPoint, *GetAppData());
                CLayersItem item;
                item.SetLandmassPosition(int(i));
                item.SetItemType(ITEM_LANDMASS);
                item.SetRootType(LAYER_ROOT_NONE);
                item.SetVisible(visible);
                changed->push_back(item);
                unite(landmass->GetBounds(false));
            } else if (landmass->GetChildrenCount() > 0) {
                // The pattern carries the landmass index for the entries collected from it. It has
                // to be right, because the list is indexed by that position further down.
                CLayersItem pattern;
                pattern.SetLandmassPosition(int(i));
                unite(landmass->ChangeChildGroupVisibility(group, visible, pattern, changed.get()));
            }
        }
        CLayersItem pattern;
        pattern.SetLandmassPosition(0);
        unite((*list)[0]->ChangeChildGroupVisibility(group, visible, pattern, changed.get()));
        // the tree sets the eyes below each changed row too
        for (const CLayersItem& member : *changed) {
            // Landmass entries had the items below them set in the loop above, and an entry
            // without an item position names no single item.
            if (member.GetItemType() == ITEM_LANDMASS || member.GetItemPosition() < 0)
                continue;
            CItem* item = ResolveLayersRecord(member, *m_pDocVars);
            // The item is composed before its landmass, which is drawn from it. The landmass is
            // composed only over the item's rotated bounds.
            if (SetVisibleBelow(item, visible) && visible) {
                item->PreRenderCombined(false, wxString(), RectF(), false);
                (*list)[size_t(member.GetLandmassPosition())]->PreRenderCombined(false, wxString(),
                                                                                 item->GetRotatedBounds(), false);
            }
        }
        if (rect.Width > 0.0f && rect.Height > 0.0f) {
            // The list is moved into the event record, so whatever reads `changed` has to come
            // before this line.
            PostToFrame(UWM_UPDATE_LAYERS_VISIBLE, 0, new TEventRecord<std::vector<CLayersItem>>(std::move(*changed)));
            AccumulateDirty(GrowByUpdateMargin(rect));
        }
    }
    // Without `record` the visibility is already changed but the area stays pending. A run of such
    // calls is closed by one with `record` true, which covers them all in a single undo step.
    if (!record)
        return;
    // The area is copied out because the shoreline and the undo step both need it; it is reset
    // only after both have used it.
    const RectF pending = GetPendingChangeRect();
    ReCalculateShoreline(pending);
    if (m_pDoc != nullptr) {
        // Position 0 together with item position -1 means a heading row at the level of the base
        // landmass, and the step is filed under the map instead of one item type.
        if (at == 0 && index == -1)
            m_pDoc->DocVarsUpdate(UNDO_TARGET_MAP, UNDO_ACTION_VISIBILITY_CHANGE, pending, GetVectorSelectedIDs());
        else
            m_pDoc->DocVarsUpdate(entry.GetItemType(), UNDO_ACTION_VISIBILITY_CHANGE, pending, GetVectorSelectedIDs());
    }
    ResetPendingChangeRect();
    RefreshMultiSelectionBox();
    // The area of the old selection box is redrawn as well, since the refreshed box may be smaller
    // or gone.
    if (multi)
        AddToDirtyRegion(box);
    TriggerScreenUpdate(SCREEN_UPDATE_DIRTY, nullptr, kNoPoint);
    PostSelectionChangeEvent(false);
}

// ---------------------------------------------------------------- selection from the tree

void CVLTView::SetSelectedLayerItem(CLayersItem entry)
{
    if (m_pDoc != nullptr)
        m_pDoc->SetCummulativeUpdateItemType(ITEM_NONE);
    auto* list = Landmasses();
    const int at = entry.GetLandmassPosition();
    if (list == nullptr || at < 0 || at >= int(list->size()))
        return;
    CLandmassItem* landmass = (*list)[size_t(at)];
    // The answer tells whether the selection changed. Clicking a row that changes nothing then
    // causes no event and no redraw, unless the group selection below sets the flag.
    bool changed = landmass->SetSelectedFromLayers(entry);
    if (entry.GetParentPosition() < 0) {
        // Selecting a grouped landmass brings in its whole group. This is left out when one of its
        // children is selected, as the selection then lies inside the landmass.
        if (!landmass->IsChildSelected() && landmass->GetGroupNumber() != -1) {
            SelectGroupedLandmasses(landmass->GetGroupNumber(), true);
            changed = true;
        }
    } else if (landmass->IsBaseLandmass()) {
        // For an item nested in the base landmass the group number is read from the last selected
        // child, not from the entry.
        CItem* last = landmass->GetLastSelectedChild();
        if (last != nullptr && last->GetGroupNumber() != -1)
            SelectGroupedLandmasses(last->GetGroupNumber(), true);
    }
    RefreshMultiSelectionBox();
    if (changed) {
        PostSelectionChangeEvent(false);
        TriggerScreenUpdate(SCREEN_UPDATE_VIEW, nullptr, kNoPoint);
    }
}

// Replaces the selection instead of adding to it: everything is deselected first, and then either
// the landmasses from index 1 on or the items of the entry's type in one landmass are selected.
void CVLTView::SetMultiSelectedLayerItem(CLayersItem entry)
{
    auto* list = Landmasses();
    if (list == nullptr)
        return;
    DeselectAllItems(false, false, nullptr);
    if (entry.GetItemType() == ITEM_LANDMASS) {
        for (size_t i = 1; i < list->size(); ++i)
            (*list)[i]->SetSelectedFromLayers(entry);
    } else {
        const int at = entry.GetLandmassPosition();
        if (at < 0 || at >= int(list->size()))
            return;
        CLandmassItem* landmass = (*list)[size_t(at)];
        landmass->SetSelectedTypeFromLayers(entry);
        if (landmass->IsBaseLandmass()) {
            // The group numbers are gathered before any group is selected, because selecting one
            // changes the set of selected children that the walk reads.
            std::vector<int> groups;
            std::vector<CItem*> walk;
            landmass->GetSelectedChildrenWalk(walk);
            for (CItem* child : walk)
                if (child->GetGroupNumber() != -1)
                    groups.push_back(child->GetGroupNumber());
            for (int group : groups)
                SelectGroupedLandmasses(group, true);
        }
    }
    RefreshMultiSelectionBox();
    PostSelectionChangeEvent(true);
    TriggerScreenUpdate(SCREEN_UPDATE_VIEW, nullptr, kNoPoint);
}

// ---------------------------------------------------------------- names and navigation

wxString CVLTView::GetFullItemName(CLayersItem entry)
{
    auto* list = Landmasses();
    const int at = entry.GetLandmassPosition();
    // An entry that no longer matches a landmass still gets an answer, the name it was built with,
    // so the caller has something to show.
    if (list == nullptr || at < 0 || at >= int(list->size()))
        return entry.GetItemName();
    CLandmassItem* landmass = (*list)[size_t(at)];
    if (entry.GetItemType() == ITEM_LANDMASS) {
        CItemProperties* properties = landmass->GetProperties();
        return properties != nullptr ? properties->m_name.GetName() : entry.GetItemName();
    }
    return landmass->GetFullChildName(entry);
}

// Gives null for a position outside the list, so RenameLayerItem and CenterLayerItem need no range
// check of their own.
CItem* CVLTView::FindLayerItem(const CLayersItem& entry)
{
    auto* list = Landmasses();
    const int at = entry.GetLandmassPosition();
    if (list == nullptr || at < 0 || at >= int(list->size()))
        return nullptr;
    CLandmassItem* landmass = (*list)[size_t(at)];
    if (entry.GetItemType() == ITEM_LANDMASS)
        return landmass;
    return landmass->FindChildFromLayer(entry);
}

// The new name is read from the entry itself, so the caller has to store it there first. A missing
// item or one without properties ends the call before an undo step is made.
void CVLTView::RenameLayerItem(CLayersItem* entry)
{
    CItem* item = entry != nullptr ? FindLayerItem(*entry) : nullptr;
    CItemProperties* properties = item != nullptr ? item->GetProperties() : nullptr;
    if (properties == nullptr)
        return;
    properties->m_name.SetName(entry->GetItemName());
    // The item is composed with its new name before its bounds are measured, so the area redrawn
    // and recorded is that of the renamed item.
    item->PreRenderCombined(false, wxString(), RectF(), false);
    const RectF rect = GrowByUpdateMargin(item->GetBounds(false));
    AddToDirtyRegion(rect);
    if (m_pDoc != nullptr)
        m_pDoc->DocVarsUpdate(item->GetItemType(), UNDO_ACTION_CHANGE_NAME, rect, GetVectorSelectedIDs());
    TriggerScreenUpdate(SCREEN_UPDATE_DIRTY, nullptr, kNoPoint);
}

void CVLTView::CenterLayerItem(CLayersItem* entry)
{
    if (entry == nullptr || m_pMapWindow == nullptr)
        return;
    CItem* item = FindLayerItem(*entry);
    // An item that is not found centres the view on the map's origin.
    const PointF p = item != nullptr ? item->FindCentroid(nullptr) : PointF(0.0f, 0.0f);
    const wxSize client = m_pMapWindow->GetClientSize();
    const wxPoint scroll = GetScrollPosition();
    const double z = GetZoom();
    // The result is a distance to scroll by, not a position. With p.X = 500, a zoom of 2, a client
    // width of 800 and a scroll of 100 it is (500 - 200 - 50) * 2 = 500. Fractions are cut towards
    // zero, so -3.7 becomes -3.
    const double dx = std::trunc((p.X - client.x * 0.5 / z - scroll.x / z) * z);
    const double dy = std::trunc((p.Y - client.y * 0.5 / z - scroll.y / z) * z);
    ScrollMapBy(wxSize(int(dx), int(dy)));
}

// ---------------------------------------------------------------- a new parent

void CVLTView::ChangeLayerParent(CLayersItem from, CLayersItem to, bool record)
{
    auto* list = Landmasses();
    if (list == nullptr)
        return;
    const int sourceAt = from.GetLandmassPosition(), destinationAt = to.GetLandmassPosition();
    if (sourceAt < 0 || sourceAt >= int(list->size()) || destinationAt < 0 || destinationAt >= int(list->size()))
        return;
    CLandmassItem* sourceLand = (*list)[size_t(sourceAt)];
    CLandmassItem* destinationLand = (*list)[size_t(destinationAt)];
    const ItemType kind = from.GetItemType();
    // An entry with no parent type lies directly in its landmass. A nested parent that is not
    // found leaves null here, which the casts below pass on as a missing list.
    CItem* oldParent = sourceLand;
    if (from.GetParentItemType() != ITEM_NONE)
        oldParent = sourceLand->GetChildAtPosition(from.GetParentItemType(), from.GetParentPosition());
    CItem* newParent = destinationLand;
    if (to.GetParentItemType() != ITEM_NONE)
        newParent = destinationLand->GetChildAtPosition(to.GetParentItemType(), to.GetParentPosition());
    auto* oldHolder = dynamic_cast<CParentItem*>(oldParent);
    auto* newHolder = dynamic_cast<CParentItem*>(newParent);
    // both lists are found before anything moves: a destination without a list of the kind, or
    // an entry that no longer matches the map, leaves everything as it is
    std::vector<CItem*>* source = oldHolder != nullptr ? oldHolder->GetItemArrayForItem(kind) : nullptr;
    std::vector<CItem*>* destination = newHolder != nullptr ? newHolder->GetItemArrayForItem(kind) : nullptr;
    const int at = from.GetItemPosition();
    if (source == nullptr || destination == nullptr || at < 0 || at >= int(source->size()))
        return;
    CItem* item = (*source)[size_t(at)];
    // An item cannot become its own parent, and a drop within the same list changes no parent;
    // ChangeLayerItemOrder is the method for that.
    if (item == newParent || source == destination)
        return;
    // Deselected while the item is still in its old list, since after the erase a walk over the
    // map would not reach it.
    if (item->IsSelected())
        DeselectAllItems(false, false, nullptr);
    // From here until the insert below the item is in neither list and only the local pointer
    // holds it, so an early return in between would lose it.
    source->erase(source->begin() + at);

    const bool featureLabels = m_pDocVars->m_autoLabelOptions.m_labels[CAutoLabelOptions::MEMBER_FEATURE].show;
    // Worked out anew at each call, once before and once after the move. The label's area is added
    // where a label is drawn with the item, so that it is neither left behind nor cut off.
    auto boundsOf = [&] {
        RectF rect = item->GetRotatedBounds();
        auto* feature = dynamic_cast<CFeatureItem*>(item);
        if ((feature != nullptr && feature->GetFeatureType() == FEATURE_TYPE_SINGLE && featureLabels) ||
            item->GetItemType() == ITEM_LABEL)
            item->AddAutoLabelRect(&rect);
        return rect;
    };
    const RectF oldRect = boundsOf();
    // The item's centroid is brought to the centroid of its new parent. On the base landmass it
    // goes to the top left of the map instead: bounds of 200 x 100 give the target (100, 50).
    PointF target;
    if (to.GetParentItemType() != ITEM_NONE)
        target = newParent->FindCentroid(nullptr);
    else if (destinationLand->IsBaseLandmass())
        target = PointF(oldRect.Width / 2, oldRect.Height / 2);
    else
        target = destinationLand->FindCentroid(nullptr);
    // The item goes just after the row it was dropped on. A drop on the parent with item position
    // -1 gives place 0, the front of the list, and a place beyond the end appends.
    const int place = to.GetItemPosition() + 1;
    if (place >= 0 && place <= int(destination->size()))
        destination->insert(destination->begin() + place, item);
    else
        destination->push_back(item);

    const PointF centroid = item->FindCentroid(nullptr);
    Matrix matrix;
    // With the centroid at (300, 200) and the target at (100, 50) the shift is (-200, -150).
    matrix.Translate(target.X - centroid.X, target.Y - centroid.Y);
    item->Transform(&matrix, true);
    // The children are moved by the same matrix in a call of their own, which keeps their places
    // relative to the item.
    if (item->GetChildrenCount() > 0)
        item->TransformChildren(&matrix, true, false);
    const RectF newRect = boundsOf();

    // Nested parents are composed before the landmasses that contain them. The old side is redone
    // over the old bounds and the new side over the new ones; when both lie in the same landmass,
    // it is composed once for each area.
    if (from.GetParentItemType() != ITEM_NONE)
        oldParent->PreRenderCombined(false, wxString(), oldRect, false);
    if (to.GetParentItemType() != ITEM_NONE)
        newParent->PreRenderCombined(false, wxString(), newRect, false);
    sourceLand->PreRenderCombined(false, wxString(), oldRect, false);
    destinationLand->PreRenderCombined(false, wxString(), newRect, false);
    RectF both;
    RectF::Union(both, oldRect, newRect);
    AddToDirtyRegion(both);
    // Without `record` the dirty area is kept for a later call, and no redraw is requested here.
    if (!record)
        return;
    // The undo step reads the dirty bounds and the selected ids, so it comes before the redraw
    // request and the final deselection.
    if (m_pDoc != nullptr)
        m_pDoc->DocVarsUpdate(kind, UNDO_ACTION_CHANGE_PARENT, GetDirtyBounds(), GetVectorSelectedIDs());
    TriggerScreenUpdate(SCREEN_UPDATE_DIRTY, nullptr, kNoPoint);
    DeselectAllItems(true, false, nullptr);
}

// ---------------------------------------------------------------- overlay dialogs and accessors

void CVLTView::OpenLayersOverlayPropDlg(CLayersItem* entry)
{
    if (entry == nullptr)
        return;
    // Built by hand so that the menu handlers can be called directly. The id is 0, so a handler
    // has to take what it needs from the integer, the position of the row.
    wxCommandEvent event(wxEVT_MENU, 0);
    event.SetInt(entry->GetItemPosition());
    switch (entry->GetRootType()) {
    case LAYER_ROOT_GRID: OnMenuGridoptionsClick(event); break;
    case LAYER_ROOT_PROJECTION: OnMenuProjoptionsClick(event); break;
    case LAYER_ROOT_SHORELINES: OnMenuShoreoptionsClick(event); break;
    case LAYER_ROOT_BORDER: OnMenuBorderoptionsClick(event); break;
    default: break;
    }
}

// The count includes the base landmass at index 0, and is 0 without a document.
int CVLTView::GetNumberLandmasses() const
{
    return m_pDocVars != nullptr ? int(m_pDocVars->m_landmasses.size()) : 0;
}

// Neither the index nor the document is checked: the caller has to stay within 0 and
// GetNumberLandmasses() - 1, which also rules out a call without a document.
CLandmassItem* CVLTView::GetLandmass(int index) const
{
    return m_pDocVars->m_landmasses[size_t(index)];
}

// A copy, so changes to it do not reach the document.
CAutoLabelOptions CVLTView::GetAutoLabelOptions() const
{
    return m_pDocVars != nullptr ? m_pDocVars->m_autoLabelOptions : CAutoLabelOptions();
}

// Starts a walk over the selected children of one landmass; GetNextSelectedChild continues it from
// the item returned last. Both need an index that is valid for GetLandmass.
CItem* CVLTView::GetFirstSelectedChild(int landmass)
{
    return GetLandmass(landmass)->GetFirstSelectedChild();
}

CItem* CVLTView::GetNextSelectedChild(int landmass, CItem* after)
{
    return GetLandmass(landmass)->GetNextSelectedChild(after);
}
