// The main frame's translation between map items and layers-tree addresses: an item's address
// and the tree's selection mirroring the map's. Every position is checked: an item that is not
// where its address says gives no address (-1 positions), and such stale entries are left out.
#include "frame/MainFrameWx.h"

#include <algorithm>
#include "app/VizOdirazaDoc.h"
#include "items/core/LayersItem.h"
#include "items/core/ParentItem.h"
#include "items/landmass/LandmassItem.h"
#include "properties/ItemProperties.h"
#include "view/MapWindow.h"
#include "view/VLTView.h"
#include "windows/LayersWnd.h"

namespace {

// The index of the child in the parent's child list of its kind; -1 when it is not there.
int PositionIn(CItem* parent, CItem* child)
{
    auto* holder = dynamic_cast<CParentItem*>(parent);
    if (holder == nullptr || child == nullptr)
        return -1;
    const std::vector<CItem*>* list = holder->GetItemArrayForItem(child->GetItemType());
    if (list == nullptr)
        return -1;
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
bool AddressUnder(CVLTView* view, CItem* landmass, int index, CItem* item, ItemType kind, CLayersItem& entry)
{
    entry.SetLandmassPosition(index);
    entry.SetItemType(kind);
    CItem* parent = view->GetItemParent(item);
    if (parent == landmass) {
        entry.SetItemPosition(PositionIn(landmass, item));
        return entry.GetItemPosition() >= 0;
    }
    entry.SetItemPosition(PositionIn(parent, item));
    CItem* grand = parent != nullptr ? view->GetItemParent(parent) : nullptr;
    if (grand == landmass) {
        entry.SetParentPosition(PositionIn(landmass, parent));
        entry.SetParentItemType(parent->GetItemType());
        return entry.GetItemPosition() >= 0 && entry.GetParentPosition() >= 0;
    }
    if (grand == nullptr || view->GetItemParent(grand) != landmass)
        return false;
    entry.SetParentPosition(PositionIn(landmass, grand));
    entry.SetParentItemType(grand->GetItemType());
    entry.SetSecondParentPosition(PositionIn(grand, parent));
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
        for (CItem* child = landmass->GetFirstSelectedChild(); child != nullptr;
             child = landmass->GetNextSelectedChild(child)) {
            CItemProperties* record = child->GetProperties();
            const ItemType kind = record != nullptr ? record->GetItemType() : child->GetItemType();
            CLayersItem entry;
            if (AddressUnder(view, landmass, i, child, kind, entry))
                entries.push_back(entry);
        }
    }
    if (!entries.empty() && m_layersWnd != nullptr)
        m_layersWnd->SetSelectedItems(&entries);
    if (view->GetScrolledWindow() != nullptr)
        view->GetScrolledWindow()->SetFocus();
}
