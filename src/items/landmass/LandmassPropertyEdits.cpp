// CLandmassItem: applying a property record to the landmass (its own record, or the look of an
// area record) or to its selected children of one kind, and the record the property panel shows
// for the selection.
#include <algorithm>
#include <type_traits>

#include "items/core/DirtyRect.h"
#include "items/core/parent/OpeningsArea.h"
#include "items/dungeon/paths/StreamItem.h"
#include "items/landmass/LandmassItem.h"
#include "items/landmass/SelectedRecords.h"
#include "items/overland/RiverItem.h"
#include "properties/map/CanvasProperties.h"
#include "properties/dungeon/CaveProperties.h"
#include "properties/dungeon/CorridorProperties.h"
#include "properties/annotation/FeatureProperties.h"
#include "properties/annotation/LabelProperties.h"
#include "properties/annotation/LinkProperties.h"
#include "properties/overland/RegionProperties.h"
#include "properties/dungeon/RoomProperties.h"
#include "properties/dungeon/ZoneProperties.h"

using namespace Gdiplus;

namespace {

const RectF kEmpty(0.0f, 0.0f, 0.0f, 0.0f);

bool Overlap(const RectF& a, const RectF& b)
{
    return a.X + a.Width > b.X && a.Y + a.Height > b.Y && b.X + b.Width > a.X && b.Y + b.Height > a.Y;
}

bool Listed(const std::vector<int>* ids, CItem* item)
{
    return ids != nullptr && std::find(ids->begin(), ids->end(), item->GetItemID()) != ids->end();
}

RectF Grow(RectF r, float by)
{
    return RectF(r.X - by, r.Y - by, r.Width + 2 * by, r.Height + 2 * by);
}

// The path-like kinds whose record's size is one width of several sub-paths.
bool HasSubpathWidths(ItemType kind)
{
    return kind == ITEM_ROAD || kind == ITEM_CORRIDOR || kind == ITEM_WALL || kind == ITEM_PATH ||
           kind == ITEM_CITY_WALL || kind == ITEM_BRIDGE;
}

// The size the panel shows for a path-like item: the selected sub-path's width, else the only
// width (both uniform); with several widths and none selected, uniform only when they are all
// equal, and then that width: a Size a merge finds common must be what every sub-path has, or
// sending it back with another edit would change widths nobody touched.
void TakeSubpathWidth(CItem* item, bool& uniform, int& size)
{
    const std::vector<int> widths = item->GetPathStartWidths();
    const int chosen = item->GetSelectedSegment();
    if (chosen >= 0 && chosen < static_cast<int>(widths.size())) {
        size = widths[static_cast<size_t>(chosen)];
        uniform = true;
    } else if (widths.size() == 1) {
        size = widths.front();
        uniform = true;
    } else if (widths.size() > 1) {
        uniform = std::all_of(widths.begin(), widths.end(), [&](int w) { return w == widths.front(); });
        if (uniform)
            size = widths.front();
    }
}

// The record an item brings to a merge: a river or stream builds its own from its segment
// widths (into built), every other item gives its stored record; null for another kind.
template <class Record>
const Record* MergeRecordOf(CItem* item, Record& built)
{
    if constexpr (std::is_same_v<Record, CRiverProperties>) {
        if (auto* river = dynamic_cast<CRiverItem*>(item)) {
            built = river->GetRiverProperties();
            return &built;
        }
    } else if constexpr (std::is_same_v<Record, CStreamProperties>) {
        if (auto* stream = dynamic_cast<CStreamItem*>(item)) {
            built = stream->GetItemProperties();
            return &built;
        }
    }
    return dynamic_cast<Record*>(item->GetProperties());
}

} // namespace

bool CLandmassItem::ApplyLandmassRecord(const CLandmassProperties& record)
{
    const bool outlineChanged = record.m_outline.GetSize() != properties.m_outline.GetSize() ||
                                record.m_outline.GetShow() != properties.m_outline.GetShow();
    const double penBefore = GetPenWidth();
    properties = record;
    properties.ResetFlags();
    if (outlineChanged) {
        cachedBounds = RectF(-1.0f, -1.0f, 0.0f, 0.0f);
        RecomputeBoundingBox();
    }
    // a river ending by the coast runs on into it as far as the outline is wide (before the
    // landmass's own picture, which cuts the coast open where the rivers' water meets it)
    CRiverItem::RedrawAtWidthChange(lists[ITEM_RIVER], this, penBefore, GetPenWidth());
    PreRenderItem(false, wxString(), kEmpty);
    PreRenderCombined(false, wxString(), kEmpty, false);
    return true;
}

bool CLandmassItem::SetProperties(CItemProperties* record)
{
    if (record == nullptr)
        return false;
    if (auto* own = dynamic_cast<CLandmassProperties*>(record)) {
        const CLandmassProperties copy = *own;
        if (copy == properties || propertiesLocked)
            return false;
        if (properties.IsOnlyNameDif(copy)) {
            properties = copy;
            properties.ResetFlags();
            PreRenderCombined(false, wxString(), kEmpty, false);
            return true;
        }
        return ApplyLandmassRecord(copy);
    }
    // Another kind's look, each value only where the given record's flag bit is set.
    CLandmassProperties look = properties;
    if (auto* canvas = dynamic_cast<CCanvasProperties*>(record)) {
        look.m_fill = canvas->m_fill;
        look.m_texture = canvas->m_texture;
        look.m_image = canvas->m_image;
    } else if (auto* area = dynamic_cast<CRegionZoneProperties*>(record)) {
        look.m_fill = area->m_fill;
        look.m_outline = area->m_outline;
        look.m_texture = area->m_texture;
    } else if (auto* cave = dynamic_cast<CCaveProperties*>(record)) {
        look.m_fill = cave->m_fill;
        look.m_outline = cave->m_outline;
        look.m_texture = cave->m_texture;
    } else if (auto* room = dynamic_cast<CRoomProperties*>(record)) {
        look.m_fill = room->m_fill;
        look.m_outline = room->m_walls.m_outline;
        look.m_texture = room->m_texture;
    } else if (auto* corridor = dynamic_cast<CCorridorProperties*>(record)) {
        look.m_fill = corridor->m_fill;
        look.m_outline = corridor->m_walls.m_outline;
        look.m_texture = corridor->m_texture;
    } else {
        return false;
    }
    return ApplyLandmassRecord(look);
}

bool CLandmassItem::SetChildProperties(CItemProperties* record, ItemType kind, RectF* dirty, bool* onlyName,
                                       std::vector<int>* ids)
{
    RectF rect = kEmpty;
    bool changed = false;
    bool ownRendered = false;
    if (std::vector<CItem*>* list = GetItemArrayForItem(kind)) {
        for (CItem* child : *list) {
            if (!child->IsSelected() || !Listed(ids, child))
                continue;
            TouchChildBox(child);
            if (onlyName != nullptr && !*onlyName && record != nullptr && record->GetItemType() == kind)
                if (CItemProperties* own = child->GetProperties())
                    *onlyName = own->IsOnlyNameDif(record);
            RectF r = child->GetRotatedBounds();
            // An item's name stands off its box (along an open item, below a feature's artwork):
            // the redraw covers the name drawn before the change and the one drawn after it. A
            // feature's art may reach past its box too.
            const bool labelled = CAutoLabelOptions::MemberOf(kind) >= 0;
            if (kind == ITEM_FEATURE)
                r = Grow(JoinRects(r, child->GetBoundsWithDangle()), 1.0f);
            if (labelled)
                child->AddAutoLabelRect(&r);
            const RectF openings = OpeningsBounds(child);
            if (!child->SetProperties(record))
                continue;
            RectF after = UniteDirty(UniteDirty(child->GetRotatedBounds(), openings), OpeningsBounds(child));
            if (kind == ITEM_FEATURE)
                after = Grow(JoinRects(after, child->GetBoundsWithDangle()), 1.0f);
            if (labelled)
                AddNewChildAutoLabel(child, after);
            r = JoinRects(r, after);
            if (child->IsLightBlockingCapable() && child->GetVisibility())
                AddLightSourceUpdate(&r);
            AddDirtyRect(rect, r);
            changed = true;
            if (kind == ITEM_RIVER) {
                for (CItem* lake : lists[ITEM_WATER]) {
                    if (!Overlap(lake->GetBounds(false), r))
                        continue;
                    CAppData still = appData;
                    still.m_bDragging = false;
                    lake->SetAppData(still);
                    lake->PreRenderItem(false, wxString(), kEmpty);
                    AddDirtyRect(rect, lake->GetBounds(false));
                }
                if (Overlap(GetBounds(false), r)) {
                    PreRenderItem(false, wxString(), kEmpty);
                    ownRendered = true;
                }
            }
        }
    }
    if (!changed) {
        std::vector<CParentItem*> parents;
        GetAllParentsVector(&parents);
        for (CParentItem* parent : parents) {
            if (!parent->IsChildSelected())
                continue;
            RectF r = kEmpty;
            TouchChildBox(parent);
            if (parent->SetChildProperties(record, kind, &r, onlyName, ids)) {
                changed = true;
                if (kind == ITEM_DOOR_WINDOW)
                    AddLightSourceUpdate(&r);
            }
            AddDirtyRect(rect, r);
        }
    }
    if (changed) {
        if (kind == ITEM_WATER)
            for (CItem* lake : lists[ITEM_WATER])
                if (!lake->IsSelected() && Overlap(lake->GetBounds(false), rect))
                    lake->PreRenderItem(false, wxString(), kEmpty);
        PreRenderCombined(false, wxString(), rect, ownRendered);
    }
    if (dirty != nullptr)
        *dirty = rect;
    return changed;
}

bool CLandmassItem::SetFeatureProperties(CFeatureProperties record, RectF* dirty, bool* onlyName, std::vector<int>* ids)
{
    return SetPointKindProperties(ITEM_FEATURE, &record, dirty, onlyName, ids);
}

bool CLandmassItem::SetLabelProperties(CLabelProperties record, RectF* dirty, std::vector<int>* ids)
{
    return SetPointKindProperties(ITEM_LABEL, &record, dirty, nullptr, ids);
}

bool CLandmassItem::SetLinkProperties(CLinkProperties record, RectF* dirty, bool* onlyName, std::vector<int>* ids)
{
    return SetPointKindProperties(ITEM_LINK, &record, dirty, onlyName, ids);
}

bool CLandmassItem::SetPointKindProperties(ItemType kind, CItemProperties* record, RectF* dirty, bool* onlyName,
                                           std::vector<int>* ids)
{
    RectF rect = kEmpty;
    bool changed = false;
    const float labelGrow = static_cast<float>(4.0 * appData.GetZoom() + 1.0);
    for (CItem* child : lists[kind]) {
        if (!child->IsSelected() || !Listed(ids, child))
            continue;
        TouchChildBox(child);
        if (onlyName != nullptr && !*onlyName)
            if (CItemProperties* own = child->GetProperties())
                *onlyName = own->IsOnlyNameDif(record);
        RectF before = child->GetRotatedBounds();
        if (kind == ITEM_LABEL)
            child->AddAutoLabelRect(&before);
        const bool did = child->SetProperties(record);
        switch (kind) {
        case ITEM_FEATURE:
            AddDirtyRect(rect, before);
            if (did)
                AddDirtyRect(rect, child->GetRotatedBounds());
            break;
        case ITEM_LABEL: {
            // (with what its letters draw past its bounds)
            RectF after = child->GetRotatedBounds();
            child->AddAutoLabelRect(&after);
            AddDirtyRect(rect, Grow(before, labelGrow));
            AddDirtyRect(rect, Grow(after, labelGrow));
            break;
        }
        default:
            if (did)
                AddDirtyRect(rect, child->GetBounds(false));
            break;
        }
        changed |= did;
    }
    if (!changed) {
        std::vector<CParentItem*> parents;
        GetAllParentsVector(&parents);
        for (CParentItem* parent : parents) {
            RectF r = kEmpty;
            bool did = false;
            if (kind == ITEM_FEATURE)
                did = parent->SetFeatureProperties(*static_cast<CFeatureProperties*>(record), &r, onlyName, ids);
            else if (kind == ITEM_LABEL)
                did = parent->SetLabelProperties(*static_cast<CLabelProperties*>(record), &r, ids);
            else
                did = parent->SetLinkProperties(*static_cast<CLinkProperties*>(record), &r, onlyName, ids);
            AddDirtyRect(rect, r);
            if (did) {
                TouchChildBox(parent);
                changed = true;
                break;
            }
        }
    }
    if (changed)
        PreRenderCombined(false, wxString(), rect, false);
    if (dirty != nullptr)
        *dirty = rect;
    return changed;
}

CItemProperties* CLandmassItem::GetSelectedItemProperties(std::vector<int>* ids)
{
    if (selectedChildren.empty())
        return &properties;
    CItem* first = selectedChildren.front();
    if (selectedChildren.size() == 1) {
        if (first->IsChildSelected())
            return first->GetSelectedItemProperties(ids);
        if (ids != nullptr)
            ids->push_back(first->GetItemID());
        return first->GetProperties();
    }
    const ItemType kind = first->GetItemType();
    if (first->GetProperties() == nullptr)
        return nullptr;
    CItemProperties* result = nullptr;
    VisitSelectedRecord(*mergedRecords, kind, [&](auto& merged) {
        using Record = std::decay_t<decltype(merged)>;
        Record built;
        const Record* source = MergeRecordOf(first, built);
        if (source == nullptr)
            return;
        // The path-like kinds bring their records with the width each item's sub-paths have.
        constexpr bool sized = requires(Record& r) {
            r.m_uniformSize = true;
            r.m_size = 0;
        };
        const auto withWidth = [&](CItem* item, Record& record) {
            if constexpr (sized)
                if (HasSubpathWidths(kind))
                    TakeSubpathWidth(item, record.m_uniformSize, record.m_size);
        };
        merged.ResetFlags();
        merged = *source;
        withWidth(first, merged);
        for (CItem* child : selectedChildren) {
            if (child->GetItemType() != kind)
                continue;
            if (ids != nullptr)
                ids->push_back(child->GetItemID());
            if constexpr (requires(Record& a, Record& b) { a + b; }) {
                if (const Record* record = MergeRecordOf(child, built)) {
                    if (sized && HasSubpathWidths(kind)) {
                        Record own = *record;
                        withWidth(child, own);
                        merged = merged + own;
                    } else {
                        merged = merged + *record;
                    }
                }
            }
        }
        // A width is common only when every item has one width and it is the same for all: else
        // neither shown nor sent, so that an edit of another field leaves every width alone.
        if constexpr (sized)
            if (HasSubpathWidths(kind) && !merged.m_uniformSize)
                merged.ClearSizeFlags();
        result = &merged;
    });
    return result;
}
