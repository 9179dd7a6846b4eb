// The main frame's translation between map items and layers-tree addresses: an item's address
// and the tree's selection mirroring the map's. Every position is checked: an item that is not
// where its address says gives no address (-1 positions), and such stale entries are left out.
#include "frame/MainFrameWx.h"

#include <algorithm>
#include <unordered_map>
#include "app/VizOdirazaDoc.h"
#include "items/core/LayersItem.h"
#include "items/landmass/Shoreline.h"
#include "view/overlays/GridOverlay.h"
#include "items/core/parent/ParentItem.h"
#include "items/landmass/LandmassItem.h"
#include "properties/ItemProperties.h"
#include "view/MapWindow.h"
#include "view/VLTView.h"
#include "windows/LayersWnd.h"

namespace {

// The index of each item in the child lists met during one pass over a selection, each list
// numbered once when first met (the first place of an item listed twice), so that addressing n
// selected children of a long list costs n lookups and not n searches of it.
using ChildPlaces = std::unordered_map<const std::vector<CItem*>*, std::unordered_map<const CItem*, int>>;

// The index of the child in the parent's child list of its kind; -1 when it is not there.
int PositionIn(CItem* parent, CItem* child, ChildPlaces* places = nullptr)
{
    auto* holder = dynamic_cast<CParentItem*>(parent);
    if (holder == nullptr || child == nullptr)
        return -1;
    const std::vector<CItem*>* list = holder->GetItemArrayForItem(child->GetItemType());
    if (list == nullptr)
        return -1;
    if (places != nullptr) {
        auto [numbered, fresh] = places->try_emplace(list);
        if (fresh) {
            numbered->second.reserve(list->size());
            for (size_t i = 0; i < list->size(); ++i)
                numbered->second.emplace((*list)[i], int(i));
        }
        const auto at = numbered->second.find(child);
        return at == numbered->second.end() ? -1 : at->second;
    }
    const auto it = std::find(list->begin(), list->end(), child);
    return it == list->end() ? -1 : int(it - list->begin());
}

// The index of the item in the map's landmass list; -1 when it is none of them.
int LandmassIndex(CVizOdirazaDoc* doc, CItem* item)
{
    const std::vector<CLandmassItem*>& landmasses = doc->DocVarsGetPointer()->m_landmasses;
    for (std::size_t i = 0; i < landmasses.size(); ++i)
        if (landmasses[i] == item)
            return int(i);
    return -1;
}

// The address of C whose landmass is at `index`: its place under the landmass, or under one or
// two nested parents. False when a link of the chain is not where it should be.
bool AddressUnder(CVLTView* view, CItem* landmass, int index, CItem* item, ItemType kind, CLayersItem& entry,
                  ChildPlaces* places = nullptr)
{
    entry.SetLandmassPosition(index);
    entry.SetItemType(kind);
    CItem* parent = view->GetItemParent(item);
    if (parent == landmass) {
        entry.SetItemPosition(PositionIn(landmass, item, places));
        return entry.GetItemPosition() >= 0;
    }
    entry.SetItemPosition(PositionIn(parent, item, places));
    CItem* grand = parent != nullptr ? view->GetItemParent(parent) : nullptr;
    if (grand == landmass) {
        entry.SetParentPosition(PositionIn(landmass, parent, places));
        entry.SetParentItemType(parent->GetItemType());
        return entry.GetItemPosition() >= 0 && entry.GetParentPosition() >= 0;
    }
    if (grand == nullptr || view->GetItemParent(grand) != landmass)
        return false;
    entry.SetParentPosition(PositionIn(landmass, grand, places));
    entry.SetParentItemType(grand->GetItemType());
    entry.SetSecondParentPosition(PositionIn(grand, parent, places));
    entry.SetSecondParentItemType(parent->GetItemType());
    return entry.GetItemPosition() >= 0 && entry.GetParentPosition() >= 0 && entry.GetSecondParentPosition() >= 0;
}

} // namespace

CLayersItem CMainFrameWx::GetChildParentage(CItem* item)
{
    CVLTView* view = GetCurrentView();
    CVizOdirazaDoc* doc = GetCurrentDocument();
    if (view == nullptr || doc == nullptr || item == nullptr)
        return CLayersItem();
    if (item->GetItemType() == ITEM_LANDMASS) {
        CLayersItem entry;
        entry.SetLandmassPosition(LandmassIndex(doc, item));
        if (entry.GetLandmassPosition() < 0)
            return CLayersItem();
        entry.SetItemType(ITEM_LANDMASS);
        return entry;
    }
    // Up to three levels above the item, the first landmass found is its own.
    CItem* landmass = view->GetItemParent(item);
    for (int level = 0; level < 2 && landmass != nullptr && landmass->GetItemType() != ITEM_LANDMASS; ++level)
        landmass = view->GetItemParent(landmass);
    const int index = landmass != nullptr ? LandmassIndex(doc, landmass) : -1;
    CLayersItem entry;
    if (index < 0 || !AddressUnder(view, landmass, index, item, item->GetItemType(), entry))
        return CLayersItem();
    return entry;
}

void CMainFrameWx::SelectLayersItems()
{
    if (m_layersWnd != nullptr) {
        std::vector<CLayersItem> none(1);
        m_layersWnd->SetSelectedItems(&none);
    }
    CVLTView* view = GetCurrentView();
    CVizOdirazaDoc* doc = GetCurrentDocument();
    if (view == nullptr || doc == nullptr)
        return;
    std::vector<CLayersItem> entries;
    ChildPlaces places;
    std::vector<CItem*> walk;
    const std::vector<CLandmassItem*>& landmasses = doc->DocVarsGetPointer()->m_landmasses;
    for (int i = int(landmasses.size()) - 1; i >= 0; --i) {
        CLandmassItem* landmass = landmasses[std::size_t(i)];
        if (landmass->IsSelected()) {
            CLayersItem entry;
            entry.SetLandmassPosition(i);
            entry.SetItemType(ITEM_LANDMASS);
            entries.push_back(entry);
            continue;
        }
        if (!landmass->IsChildSelected())
            continue;
        landmass->GetSelectedChildrenWalk(walk);
        for (CItem* child : walk) {
            CItemProperties* record = child->GetProperties();
            const ItemType kind = record != nullptr ? record->GetItemType() : child->GetItemType();
            CLayersItem entry;
            if (AddressUnder(view, landmass, i, child, kind, entry, &places))
                entries.push_back(entry);
        }
    }
    if (!entries.empty() && m_layersWnd != nullptr)
        m_layersWnd->SetSelectedItems(&entries);
    if (view->GetScrolledWindow() != nullptr)
        view->GetScrolledWindow()->SetFocus();
}

void CMainFrameWx::ResetLayersBranch(const CLayersItem& branch, ItemType kind)
{
    CVizOdirazaDoc* doc = GetCurrentDocument();
    if (doc == nullptr || m_layersWnd == nullptr)
        return;
    CVLTView* view = GetCurrentView();
    std::vector<CLayersItem> entries;
    const int root = int(branch.GetRootType());
    if (root == 1 || root == 3) {
        // the overlay roots: grids or shoreline rings, in order
        if (view == nullptr)
            return;
        // a grid's entry always shows its eye; a ring's follows its shown flag
        std::vector<bool> shown;
        if (root == 1) {
            if (CGridOverlay* grids = view->GetGridOverlay())
                shown.assign(size_t(std::max(0, grids->GetNumberofGrids())), true);
        } else {
            for (const CShorelineOptions& ring : view->GetAllShorelineOptions())
                shown.push_back(ring.m_edge.GetShow());
        }
        for (size_t i = 0; i < shown.size(); ++i) {
            CLayersItem entry;
            entry.SetLandmassPosition(-1);
            entry.SetParentPosition(-1);
            entry.SetSecondParentPosition(-1);
            entry.SetItemPosition(-1);
            entry.SetRootType(LayerRoot(root));
            entry.SetVisible(bool(shown[i]));
            entry.SetItemName(wxString::Format(root == 1 ? "Grid %d" : "Shoreline %d", int(i) + 1));
            entries.push_back(entry);
        }
        if (!entries.empty())
            m_layersWnd->RepopulateSubBranch(entries.data(), int(entries.size()));
        return;
    }
    if (root != 0 && root != 5)
        return;
    std::vector<CLandmassItem*>& landmasses = doc->DocVarsGetPointer()->m_landmasses;
    if (kind == ITEM_LANDMASS) {
        for (size_t i = 1; i < landmasses.size(); ++i) {
            CLayersItem entry;
            entry.SetLandmassPosition(int(i));
            entry.SetItemPosition(int(i));
            entry.SetParentPosition(-1);
            entry.SetSecondParentPosition(-1);
            entry.SetItemType(ITEM_LANDMASS);
            entry.SetRootType(LayerRoot(5));
            entry.SetVisible(landmasses[i]->GetVisibility());
            CItemProperties* record = landmasses[i]->GetProperties();
            entry.SetItemName(record != nullptr ? record->m_name.GetName() : wxString());
            entries.push_back(entry);
        }
        if (entries.empty())
            return;
        m_layersWnd->RepopulateSubBranch(entries.data(), int(entries.size()));
        bool locked = false;
        for (size_t i = 1; i < landmasses.size(); ++i) {
            if (landmasses[i]->GetChildrenCount() > 0)
                m_layersWnd->AddAllChildrenToParent(landmasses[i], entries[i - 1]);
            locked = locked || CLayersWnd::HoldsALock(landmasses[i]);
        }
        // rows listed again show no lock of their own
        if (locked)
            m_layersWnd->ShowLocks(*doc->DocVarsGetPointer());
        SelectLayersItems();
        return;
    }
    // one child list of a parent found from the record; a stale record changes nothing
    const int at = branch.GetLandmassPosition();
    if (kind == ITEM_NONE || at < 0 || at >= int(landmasses.size()))
        return;
    CParentItem* parent = landmasses[size_t(at)];
    const ItemType parentKind = branch.GetParentItemType();
    const ItemType secondKind = branch.GetSecondParentItemType();
    auto childAt = [](CParentItem* holder, ItemType type, int position) -> CParentItem* {
        std::vector<CItem*>* list = holder != nullptr ? holder->GetItemArrayForItem(type) : nullptr;
        if (list == nullptr || position < 0 || position >= int(list->size()))
            return nullptr;
        return dynamic_cast<CParentItem*>((*list)[size_t(position)]);
    };
    if (parentKind != ITEM_NONE) {
        parent = childAt(parent, parentKind, branch.GetParentPosition());
        if (parent != nullptr && secondKind != ITEM_NONE)
            parent = childAt(parent, secondKind, branch.GetSecondParentPosition());
    }
    std::vector<CItem*>* children = parent != nullptr ? parent->GetItemArrayForItem(kind) : nullptr;
    if (children == nullptr || children->empty())
        return;
    for (size_t i = 0; i < children->size(); ++i) {
        CItem* child = (*children)[i];
        CLayersItem entry;
        entry.SetLandmassPosition(at);
        entry.SetParentPosition(parentKind != ITEM_NONE ? branch.GetParentPosition() : -1);
        entry.SetParentItemType(parentKind);
        entry.SetSecondParentPosition(parentKind != ITEM_NONE && secondKind != ITEM_NONE
                                          ? branch.GetSecondParentPosition() : -1);
        entry.SetSecondParentItemType(parentKind != ITEM_NONE ? secondKind : ITEM_NONE);
        entry.SetItemPosition(int(i));
        entry.SetItemType(kind);
        entry.SetRootType(LayerRoot(5));
        entry.SetVisible(child->GetVisibility());
        entry.SetItemName(CLayersWnd::ChildName(child));
        entries.push_back(entry);
    }
    m_layersWnd->RepopulateSubBranch(entries.data(), int(entries.size()));
    if (parentKind == ITEM_NONE || secondKind == ITEM_NONE) {
        // children with children of their own are listed one level further down
        for (size_t i = 0; i < children->size(); ++i) {
            auto* holder = dynamic_cast<CParentItem*>((*children)[i]);
            if (holder == nullptr || holder->GetChildrenCount() <= 0)
                continue;
            CLayersItem entry = entries[i];
            if (parentKind == ITEM_NONE) {
                entry.SetParentItemType(kind);
                entry.SetParentPosition(int(i));
            } else {
                entry.SetSecondParentItemType(kind);
                entry.SetSecondParentPosition(int(i));
            }
            m_layersWnd->AddAllChildrenToParent(holder, entry);
        }
    }
    // rows listed again show no lock of their own
    if (std::any_of(children->begin(), children->end(), [](CItem* child) { return CLayersWnd::HoldsALock(child); }))
        m_layersWnd->ShowLocks(*doc->DocVarsGetPointer());
    SelectLayersItems();
}
