// CParentItem: a property edit, a theme or a rename passed on to the selected children, and the
// type queries that set up the feature, stairs and building panels.
#include "items/core/parent/ParentItem.h"

#include <algorithm>

#include "archive/settings/Theme.h"
#include "items/core/DirtyRect.h"
#include "items/core/parent/OpeningsArea.h"
#include "items/city/BuildingItem.h"
#include "items/annotation/FeatureItem.h"
#include "items/dungeon/fixtures/StairsItem.h"
#include "properties/PropertyEnums.h"
#include "properties/ItemProperties.h"

using namespace Gdiplus;

namespace {

const RectF kNoArea(0, 0, 0, 0);

// The type of a feature, stairs or building child; the first type of the kind for a child that is
// not an item of that class.
int KindVariantOf(CItem* child, ItemType kind)
{
    switch (kind) {
    case ITEM_FEATURE: {
        const auto* feature = dynamic_cast<CFeatureItem*>(child);
        return feature != nullptr ? feature->GetFeatureType() : FEATURE_TYPE_SINGLE;
    }
    case ITEM_STAIRS: {
        const auto* stairs = dynamic_cast<CStairsItem*>(child);
        return stairs != nullptr ? stairs->GetStairType() : STAIR_TYPE_SEGMENT;
    }
    default: {
        const auto* building = dynamic_cast<CBuildingItem*>(child);
        return building != nullptr ? building->GetBuildingType() : BUILDING_TYPE_RECTANGLE;
    }
    }
}

// Two different building types: the preferred one among them, else "differ".
int MixedBuildingType(int a, int b)
{
    for (int preferred : {BUILDING_TYPE_DOUBLE_INTERSECT, BUILDING_TYPE_DOUBLE_MITER, BUILDING_TYPE_INTERSECT,
                          BUILDING_TYPE_MITER_INTERSECT})
        if (a == preferred || b == preferred)
            return preferred;
    return 9;
}

int MixedType(ItemType kind, int a, int b)
{
    switch (kind) {
    case ITEM_FEATURE:
        return 4;
    case ITEM_STAIRS:
        return 3;
    default:
        return MixedBuildingType(a, b);
    }
}

// The shared walk of the three type queries.
int SelectedVariantType(CParentItem* parent, ItemType kind)
{
    int value = 0;
    bool firstEntry = true;
    for (CItem* child : parent->selectedChildren) {
        if (child->itemType == kind) {
            const int type = KindVariantOf(child, kind);
            if (firstEntry)
                value = type;
            else if (type != value)
                value = MixedType(kind, value, type);
        } else if (child->IsChildSelected()) {
            if (auto* nested = dynamic_cast<CParentItem*>(child)) {
                switch (kind) {
                case ITEM_FEATURE:
                    value = nested->GetSelectedFeatureType();
                    break;
                case ITEM_STAIRS:
                    value = nested->GetSelectedStairsType();
                    break;
                default:
                    value = nested->GetSelectedBuildingType();
                    break;
                }
            }
        }
        firstEntry = false;
    }
    return value;
}

} // namespace

// ---------------------------------------------------------------- property records

bool CParentItem::SetChildProperties(CItemProperties* properties, ItemType type, RectF* dirty, bool* nameOnly,
                                     std::vector<int>* ids)
{
    RectF local = kNoArea;
    bool changed = false;
    bool doorChanged = false;
    if (properties == nullptr) {
        if (dirty != nullptr)
            *dirty = local;
        return false;
    }

    // The ids the edited record was built from, sorted once: a large selection is not searched
    // child by child.
    std::vector<int> wanted;
    if (ids != nullptr) {
        wanted = *ids;
        std::sort(wanted.begin(), wanted.end());
    }

    if (std::vector<CItem*>* list = GetItemArrayForItem(type)) {
        for (CItem* child : *list) {
            if (!child->IsSelected() || !std::binary_search(wanted.begin(), wanted.end(), child->itemID))
                continue;

            if (nameOnly != nullptr && !*nameOnly && properties->GetItemType() == type) {
                const CItemProperties* own = child->GetProperties();
                if (own != nullptr)
                    *nameOnly = own->IsOnlyNameDif(properties);
            }

            // Doors, windows and towers are drawn by this parent: its whole bounds change.
            const bool drawnByParent = child->itemType == ITEM_DOOR_WINDOW || child->itemType == ITEM_WALL_TOWER;
            // (with what the child draws past its bounds: a label's letters)
            RectF second = child->GetRotatedBounds();
            child->AddAutoLabelRect(&second);
            const RectF first = drawnByParent ? GetBounds(false) : second;
            const RectF openings = OpeningsBounds(child);

            if (!child->SetProperties(properties))
                continue;

            RectF third = child->GetRotatedBounds();
            child->AddAutoLabelRect(&third);
            AddDirtyRect(local, UniteDirty(UniteDirty(JoinRects(JoinRects(first, second), third), openings),
                                           OpeningsBounds(child)));
            changed = true;
            if (child->itemType == ITEM_DOOR_WINDOW)
                doorChanged = true;
            if (child->lightBlockingCapable && child->visible)
                AddLightSourceUpdate(&local);
        }
    }

    if (!changed) {
        std::vector<CParentItem*> parents;
        GetAllParentsVector(&parents);
        for (CParentItem* nested : parents) {
            if (!nested->IsChildSelected())
                continue;
            RectF nestedArea = kNoArea;
            if (!nested->SetChildProperties(properties, type, &nestedArea, nameOnly, ids))
                continue;
            AddDirtyRect(local, nestedArea);
            changed = true;
            if (type == ITEM_DOOR_WINDOW) {
                doorChanged = true;
                AddLightSourceUpdate(&local);
            }
        }
    }

    if (doorChanged)
        PreRenderItem(false, wxString(), local);
    if (changed)
        PreRenderCombined(false, wxString(), local, false);
    if (dirty != nullptr)
        *dirty = local;
    return changed;
}

// ---------------------------------------------------------------- themes and names

void CParentItem::ApplyTheme(CTheme* theme)
{
    if (theme == nullptr)
        return;
    // The base landmass spans the canvas; its look comes from the canvas, not the theme.
    if (!IsBaseLandmass())
        CItem::ApplyTheme(theme);
    // Features and links have no record in a theme.
    for (int kind = ITEM_REGION; kind <= ITEM_LABEL; ++kind) {
        std::vector<CItem*>* list = GetItemArrayForItem(static_cast<ItemType>(kind));
        if (list == nullptr)
            continue;
        for (CItem* child : *list)
            child->ApplyTheme(theme);
    }
    PreRenderCombined(false, wxString(), kNoArea, false);
}

bool CParentItem::ChangeChildName(CItemProperties properties)
{
    bool renamed = false;
    for (CItem* child : selectedChildren) {
        if (child->itemType != ITEM_FEATURE)
            continue;
        CItemProperties* own = child->GetProperties();
        if (own == nullptr)
            continue;
        // The feature's own record is renamed in place; applying it to the feature then finds
        // nothing else to change.
        own->m_name.SetName(properties.m_name.GetName());
        child->SetProperties(own);
        renamed = true;
    }
    if (renamed)
        return true;

    std::vector<CParentItem*> parents;
    GetAllParentsVector(&parents);
    for (CParentItem* nested : parents)
        if (nested->IsChildSelected() && nested->ChangeChildName(properties))
            return true;
    return false;
}

// ---------------------------------------------------------------- type queries

int CParentItem::GetSelectedFeatureType()
{
    return SelectedVariantType(this, ITEM_FEATURE);
}

int CParentItem::GetSelectedStairsType()
{
    return SelectedVariantType(this, ITEM_STAIRS);
}

int CParentItem::GetSelectedBuildingType()
{
    return SelectedVariantType(this, ITEM_BUILDING);
}
