// CLandmassItem: questions about the items it holds (selection through the layers tree, selected
// grandchildren and path labels, the parent of a new door, window or wall tower) and the
// automatic-label options.
#include "items/annotation/LabelItem.h"
#include "items/core/DirtyRect.h"
#include "items/dungeon/CorridorItem.h"
#include "items/dungeon/RoomItem.h"
#include "properties/annotation/FeatureListEntry.h"
#include "items/landmass/LandmassItem.h"

using namespace Gdiplus;

namespace {

// Visible, the point inside its bounds (left and top inclusive) and on the item.
bool IsUnderPoint(CItem* item, PointF point, const CAppData& data)
{
    if (!item->GetVisibility())
        return false;
    const RectF b = item->GetBounds(false);
    // The right and bottom edges lie outside: with X 10 and Width 5, 14.9 is in and 15 is not. A
    // box of zero width or height holds no point.
    if (point.X < b.X || point.X >= b.X + b.Width || point.Y < b.Y || point.Y >= b.Y + b.Height)
        return false;
    return item->ContainsPoint(point, data);
}

// Walks from the end of the list, so where walls overlap the later one wins. A null or empty list
// gives null.
CItem* LastWallUnder(std::vector<CItem*>* walls, PointF point, const CAppData& data)
{
    if (walls == nullptr)
        return nullptr;
    for (size_t n = walls->size(); n-- > 0;)
        if (IsUnderPoint((*walls)[n], point, data))
            return (*walls)[n];
    return nullptr;
}

} // namespace

// An entry names the landmass itself, a direct child (no parent type, left to the base class) or
// an item inside a nested parent. The landmass branch returns false even when it has just been
// selected, so false does not mean that nothing changed.
bool CLandmassItem::SetSelectedFromLayers(CLayersItem entry)
{
    WriteAppData().m_ptMouse = PointF(-1.0f, -1.0f);
    if (entry.GetItemType() == ITEM_LANDMASS) {
        if (!baseLandmass) {
            selected = true;
            UpdatedSelectedTickCount();
        }
        return false;
    }
    if (entry.GetParentItemType() == ITEM_NONE)
        return CParentItem::SetSelectedFromLayers(entry);
    std::vector<CItem*>* list = GetItemArrayForItem(entry.GetParentItemType());
    const int at = entry.GetParentPosition();
    // The position indexes the list as it stands now; an entry that does not fit is refused before
    // anything is selected, though the mouse point is already reset.
    if (list == nullptr || at < 0 || at >= static_cast<int>(list->size()))
        return false;
    CItem* parent = (*list)[static_cast<size_t>(at)];
    WriteAppData().m_bAltDown = true;
    // Listed without a click: the last map click may lie on one of its children.
    AddItemToSelection(parent, PointF(0.0f, 0.0f), WithoutClickPoint(appData), true);
    selected = false;
    selectedTickCount = 0;
    return parent->SetSelectedFromLayers(entry);
}

bool CLandmassItem::IsGrandchildSelected()
{
    std::vector<CParentItem*> parents;
    GetAllParentsVector(&parents);
    for (size_t n = parents.size(); n-- > 0;)
        if (parents[n]->IsChildSelected())
            return true;
    return false;
}

// One selected path label is enough: with a path label and a plain one both selected the answer is
// true. Labels held by nested parents count as well as the landmass's own.
bool CLandmassItem::IsSelectedLabelPathLabel()
{
    const auto anyPathLabel = [](std::vector<CItem*>* labels) {
        if (labels != nullptr)
            for (CItem* child : *labels)
                if (child->IsSelected() && static_cast<CLabelItem*>(child)->GetLabelType() == LABEL_TYPE_PATH)
                    return true;
        return false;
    };
    if (anyPathLabel(&lists[ITEM_LABEL]))
        return true;
    std::vector<CParentItem*> parents;
    GetAllParentsVector(&parents);
    for (CParentItem* parent : parents)
        if (anyPathLabel(parent->GetItemArrayForItem(ITEM_LABEL)))
            return true;
    return false;
}

// Candidates are tried in a fixed order, each list from its end: own walls, closed areas,
// corridors, caves. Closed areas go before corridors, as the compose draws them on top. A cave
// only passes on a wall it holds and is never returned itself.
CItem* CLandmassItem::GetDoorWinParent(PointF point)
{
    if (CItem* wall = LastWallUnder(&lists[ITEM_WALL], point, appData))
        return wall;
    for (ItemType kind : {ITEM_CLOSED_AREA, ITEM_CORRIDOR}) {
        std::vector<CItem*>& areas = lists[kind];
        for (size_t n = areas.size(); n-- > 0;) {
            auto* area = static_cast<CParentItem*>(areas[n]);
            if (!IsUnderPoint(area, point, appData))
                continue;
            if (CItem* wall = LastWallUnder(area->GetItemArrayForItem(ITEM_WALL), point, appData))
                return wall;
            // The area itself only where the point lies on its own wall outline.
            if (auto* room = dynamic_cast<CRoomItem*>(area)) {
                // A point inside the room but off its wall falls through to the areas further
                // down.
                if (room->WallContainsPoint(point, appData))
                    return room;
            } else if (auto* corridor = dynamic_cast<CCorridorItem*>(area)) {
                if (corridor->WallContainsPoint(point, appData))
                    return corridor;
            }
        }
    }
    std::vector<CItem*>& caves = lists[ITEM_CAVE];
    for (size_t n = caves.size(); n-- > 0;) {
        auto* cave = static_cast<CParentItem*>(caves[n]);
        if (!IsUnderPoint(cave, point, appData))
            continue;
        if (CItem* wall = LastWallUnder(cave->GetItemArrayForItem(ITEM_WALL), point, appData))
            return wall;
    }
    return nullptr;
}

CItem* CLandmassItem::GetWallTowerParent(PointF point)
{
    return LastWallUnder(&lists[ITEM_CITY_WALL], point, appData);
}

void CLandmassItem::SetAutoLabelOptions(CAutoLabelOptions options, bool rerender)
{
    autoLabelOptions = options;
    // The empty rectangle asks for a whole compose. With rerender off, the combined bitmap keeps
    // the old labels until it is composed again.
    if (rerender)
        PreRenderCombined(false, wxString(), RectF(0.0f, 0.0f, 0.0f, 0.0f), false);
}

RectF CLandmassItem::RelinkFeatures(CFeatureListEntry oldEntry, CFeatureListEntry newEntry, std::vector<int>* ids)
{
    RectF dirty(0.0f, 0.0f, 0.0f, 0.0f);
    // Relinked features may have other bounds; with the old boxes kept, a partial compose could
    // pass over a feature that now reaches into its rectangle.
    InvalidateChildBoxes();
    if (!lists[ITEM_FEATURE].empty())
        dirty = CParentItem::RelinkFeatures(oldEntry, newEntry, ids);
    std::vector<CParentItem*> parents;
    GetAllParentsVector(&parents);
    for (CParentItem* parent : parents) {
        std::vector<CItem*>* features = parent->GetItemArrayForItem(ITEM_FEATURE);
        if (features != nullptr && !features->empty())
            AddDirtyRect(dirty, parent->RelinkFeatures(oldEntry, newEntry, ids));
    }
    // If dirty is still empty here, PreRenderCombined takes it as a whole compose, not as nothing
    // to do.
    PreRenderCombined(false, wxString(), dirty, false);
    return dirty;
}
