// The property records of rooms, corridors and caves: taking a record of their own kind or one
// pasted from another kind, what they refresh afterwards (bounds, doors, bitmaps), the corridor's
// record Size kept in step with its segment widths, and the records of their selected children
// merged for the property panel with the edits of features, labels and links applied back.
#include <algorithm>
#include <functional>
#include <list>
#include <type_traits>

#include "items/core/DirtyRect.h"
#include "items/dungeon/CaveItem.h"
#include "items/dungeon/CorridorItem.h"
#include "items/dungeon/fixtures/DoorWinItem.h"
#include "items/dungeon/DungeonAreaParts.h"
#include "items/dungeon/DungeonSelectionRecords.h"
#include "items/dungeon/RoomItem.h"
#include "items/dungeon/paths/StreamItem.h"
#include "properties/map/CanvasProperties.h"
#include "properties/overland/LandmassProperties.h"
#include "properties/overland/RegionProperties.h"

using namespace Gdiplus;

namespace {

const RectF kWhole(0.0f, 0.0f, 0.0f, 0.0f);

// The values of a record that the area's bounds depend on.
struct BoundsKey {
    double wall = 0.0;  // wall size plus wall outline size (the cave: its outline size)
    int outerSize = 0;
    bool outerShown = false;
    int notchSize = 0;
    bool notches = false;
    int size = 0;  // the corridor's width, for records of its own kind
    bool operator==(const BoundsKey&) const = default;
};

template <class Record>
BoundsKey KeyOf(const Record& record, bool withSize)
{
    BoundsKey key;
    key.outerSize = record.m_outerStroke.GetSize();
    key.outerShown = record.m_outerStroke.GetShow();
    if constexpr (std::is_same_v<Record, CCaveProperties>) {
        key.wall = record.m_outline.GetSize();
    } else {
        key.wall = double(record.m_walls.m_size) + double(record.m_walls.m_outline.GetSize());
        key.notchSize = record.m_walls.m_notchSize;
        key.notches = record.m_walls.m_showNotches;
    }
    if constexpr (std::is_same_v<Record, CCorridorProperties>) {
        if (withSize)
            key.size = record.m_size;
    }
    return key;
}

// Moves the fields of a record of another kind into a copy of a room's or corridor's record, as
// the paste of properties adapts them; false for a kind the area does not take.
template <class Record>
bool AdaptWalled(Record& copy, const CItemProperties* source)
{
    switch (source->GetItemType()) {
    case ITEM_CANVAS:
        if (auto* r = dynamic_cast<const CCanvasProperties*>(source)) {
            copy.m_fill = r->m_fill;
            copy.m_texture = r->m_texture;
            return true;
        }
        break;
    case ITEM_LANDMASS:
        if (auto* r = dynamic_cast<const CLandmassProperties*>(source)) {
            copy.m_fill = r->m_fill;
            copy.m_walls.m_outline = r->m_outline;
            copy.m_texture = r->m_texture;
            copy.m_innerStroke = r->m_shadow;
            return true;
        }
        break;
    case ITEM_REGION:
        if (auto* r = dynamic_cast<const CRegionProperties*>(source)) {
            copy.m_fill = r->m_fill;
            copy.m_walls.m_outline = r->m_outline;
            copy.m_texture = r->m_texture;
            return true;
        }
        break;
    case ITEM_ZONE:
        if (auto* r = dynamic_cast<const CZoneProperties*>(source)) {
            copy.m_fill = r->m_fill;
            copy.m_walls.m_outline = r->m_outline;
            copy.m_texture = r->m_texture;
            return true;
        }
        break;
    case ITEM_STRUCTURE:
        if (auto* r = dynamic_cast<const CStructureProperties*>(source)) {
            copy.m_fill = r->m_fill;
            copy.m_texture = r->m_texture;
            return true;
        }
        break;
    case ITEM_WALL:
        if (auto* r = dynamic_cast<const CWallProperties*>(source)) {
            copy.m_innerStroke = r->m_stroke;
            // The wall's own stroke becomes the inner stroke; the wall record's shadow is hidden.
            CWallProperties walls(*r);
            walls.m_stroke.SetShow(false);
            copy.m_walls = walls;
            return true;
        }
        break;
    case ITEM_CLOSED_AREA:
    case ITEM_CORRIDOR: {
        const auto take = [&copy](const auto* r) {
            copy.m_fill = r->m_fill;
            copy.m_texture = r->m_texture;
            copy.m_innerStroke = r->m_innerStroke;
            copy.m_outerStroke = r->m_outerStroke;
            copy.m_walls = r->m_walls;
        };
        if (source->GetItemType() == copy.GetItemType())
            break;
        if (auto* r = dynamic_cast<const CRoomProperties*>(source)) {
            take(r);
            return true;
        }
        if (auto* r = dynamic_cast<const CCorridorProperties*>(source)) {
            take(r);
            return true;
        }
        break;
    }
    case ITEM_CAVE:
        if (auto* r = dynamic_cast<const CCaveProperties*>(source)) {
            copy.m_fill = r->m_fill;
            copy.m_texture = r->m_texture;
            copy.m_innerStroke = r->m_innerStroke;
            copy.m_outerStroke = r->m_outerStroke;
            copy.m_walls.m_outline = r->m_outline;
            return true;
        }
        break;
    default:
        break;
    }
    return false;
}

// The same for a cave's record.
bool AdaptCave(CCaveProperties& copy, const CItemProperties* source)
{
    switch (source->GetItemType()) {
    case ITEM_CANVAS:
        if (auto* r = dynamic_cast<const CCanvasProperties*>(source)) {
            copy.m_fill = r->m_fill;
            copy.m_texture = r->m_texture;
            return true;
        }
        break;
    case ITEM_LANDMASS:
        if (auto* r = dynamic_cast<const CLandmassProperties*>(source)) {
            copy.m_fill = r->m_fill;
            copy.m_outline = r->m_outline;
            copy.m_texture = r->m_texture;
            copy.m_innerStroke = r->m_shadow;
            return true;
        }
        break;
    case ITEM_REGION:
        if (auto* r = dynamic_cast<const CRegionProperties*>(source)) {
            copy.m_fill = r->m_fill;
            copy.m_outline = r->m_outline;
            copy.m_texture = r->m_texture;
            return true;
        }
        break;
    case ITEM_ZONE:
        if (auto* r = dynamic_cast<const CZoneProperties*>(source)) {
            copy.m_fill = r->m_fill;
            copy.m_outline = r->m_outline;
            copy.m_texture = r->m_texture;
            return true;
        }
        break;
    case ITEM_CLOSED_AREA:
    case ITEM_CORRIDOR: {
        const auto take = [&copy](const auto* r) {
            copy.m_fill = r->m_fill;
            copy.m_texture = r->m_texture;
            copy.m_innerStroke = r->m_innerStroke;
            copy.m_outerStroke = r->m_outerStroke;
            copy.m_outline = r->m_walls.m_outline;
        };
        if (auto* r = dynamic_cast<const CRoomProperties*>(source)) {
            take(r);
            return true;
        }
        if (auto* r = dynamic_cast<const CCorridorProperties*>(source)) {
            take(r);
            return true;
        }
        break;
    }
    default:
        break;
    }
    return false;
}

bool Adapt(CRoomProperties& copy, const CItemProperties* source) { return AdaptWalled(copy, source); }
bool Adapt(CCorridorProperties& copy, const CItemProperties* source) { return AdaptWalled(copy, source); }
bool Adapt(CCaveProperties& copy, const CItemProperties* source) { return AdaptCave(copy, source); }

// The steps of taking a record that the three classes share; the class supplies what differs.
struct AreaRecordSteps {
    std::function<void(const CItemProperties& applied, bool& boundsChanged)> widths;  // corridor only
    std::function<void()> doors;                                                     // rooms and corridors
    std::function<void()> boundingBox;
    bool perimeters = false;  // rooms and corridors rebuild their wall perimeters with the bounds
};

template <class Area, class Record>
bool TakeRecord(Area& area, Record& own, CItemProperties* record, const AreaRecordSteps& steps)
{
    // A locked area ignores records of every kind, pasted ones included.
    if (record == nullptr || area.GetLockPropertiesStatus())
        return false;
    const bool ownKind = record->GetItemType() == own.GetItemType();
    const auto* given = ownKind ? dynamic_cast<const Record*>(record) : nullptr;
    if (ownKind && given == nullptr)
        return false;
    Record copy(ownKind ? *given : own);
    if (ownKind) {
        if (copy == own)
            return false;
        if (own.IsOnlyNameDif(&copy)) {
            own = copy;
            own.ResetFlags();
            area.PreRenderCombined(false, wxString(), kWhole, false);
            return true;
        }
    } else if (!Adapt(copy, record)) {
        return false;
    }
    bool boundsChanged = false;
    if (!(KeyOf(own, ownKind) == KeyOf(copy, ownKind))) {
        dungeonarea::MarkBoundsStale(area);
        boundsChanged = true;
    }
    own = copy;
    if (ownKind && steps.widths)
        steps.widths(copy, boundsChanged);
    own.ResetFlags();
    if (steps.doors)
        steps.doors();
    if (boundsChanged) {
        if (steps.perimeters)
            area.geometryDirty = true;
        steps.boundingBox();
    }
    area.PreRenderItem(false, wxString(), kWhole);
    area.PreRenderCombined(false, wxString(), kWhole, false);
    return true;
}

// The width of a segmented child (or the corridor's) as the panel shows it: the selected segment's,
// the only one's (withOnlyWidth), else the stored Size; uniform when it stands for every segment.
// A selected segment beyond the widths leaves the corridor's record as it is (keepBeyond); a child's
// then reports whether its widths agree.
void TakeSegmentWidth(const std::vector<int>& widths, int selected, bool withOnlyWidth, bool keepBeyond, int& size,
                      bool& uniform)
{
    if (selected >= 0 && selected < static_cast<int>(widths.size())) {
        size = widths[static_cast<size_t>(selected)];
        uniform = true;
        return;
    }
    if (selected >= 0 && keepBeyond)
        return;
    if (withOnlyWidth && selected < 0 && widths.size() == 1) {
        size = widths[0];
        uniform = true;
        return;
    }
    uniform = std::adjacent_find(widths.begin(), widths.end(), std::not_equal_to<int>()) == widths.end();
}

bool Listed(const std::vector<int>* ids, CItem* child)
{
    return ids != nullptr && std::find(ids->begin(), ids->end(), child->GetItemID()) != ids->end();
}

// The merge of the records of the selected children of the first one's kind into the area's
// selection record of that kind; every child of that kind is listed in ids.
template <class Record, class Build>
CItemProperties* MergeSelected(const std::list<CItem*>& selected, ItemType kind, Record& merged,
                               std::vector<int>* ids, Build build)
{
    merged = build(selected.front());
    for (CItem* child : selected) {
        if (child->GetItemType() != kind)
            continue;
        if (ids != nullptr)
            ids->push_back(child->GetItemID());
        merged + build(child);
    }
    // A merge of several children never renames them, even when their names agree.
    merged.m_name.ClearFlag(CPropertyName::FLAG_NAME);
    return &merged;
}

template <class Record>
Record CopyOf(CItem* child)
{
    if (auto* own = dynamic_cast<Record*>(child->GetProperties()))
        return Record(*own);
    return Record();
}

// The selected children's record of an area (the same for the three classes; a cave holds no
// doors and windows, so their kind yields no record there).
CItemProperties* SelectedChildrenRecord(const std::list<CItem*>& selected, CItemProperties* own,
                                        CDungeonSelectionRecords& records, bool holdsDoors, std::vector<int>* ids)
{
    if (selected.empty())
        return own;
    CItem* first = selected.front();
    if (selected.size() == 1) {
        if (first->IsChildSelected())
            return first->GetSelectedItemProperties(ids);
        if (ids != nullptr)
            ids->push_back(first->GetItemID());
        return first->GetProperties();
    }
    const ItemType kind = first->GetItemType();
    const auto plain = [&](auto& merged) {
        using Record = std::decay_t<decltype(merged)>;
        return MergeSelected(selected, kind, merged, ids, [](CItem* child) { return CopyOf<Record>(child); });
    };
    const auto withWidths = [&](auto& merged) {
        using Record = std::decay_t<decltype(merged)>;
        return MergeSelected(selected, kind, merged, ids, [](CItem* child) {
            Record record = CopyOf<Record>(child);
            TakeSegmentWidth(child->GetPathStartWidths(), child->GetSelectedSegment(), true, false, record.m_size,
                             record.m_uniformSize);
            return record;
        });
    };
    switch (kind) {
    case ITEM_POOL:
        return plain(records.m_PoolSelectionProperties);
    case ITEM_WALL:
        return withWidths(records.m_WallSelectionProperties);
    case ITEM_STRUCTURE:
        return plain(records.m_StructureSelectionProperties);
    case ITEM_STAIRS:
        return plain(records.m_StairsSelectionProperties);
    case ITEM_DOOR_WINDOW:
        if (holdsDoors)
            return plain(records.m_DoorWinSelectionProperties);
        break;
    case ITEM_PATH:
        return withWidths(records.m_PathSelectionProperties);
    case ITEM_STREAM:
        return MergeSelected(selected, kind, records.m_StreamSelectionProperties, ids, [](CItem* child) {
            auto* stream = dynamic_cast<CStreamItem*>(child);
            return stream != nullptr ? stream->GetItemProperties() : CopyOf<CStreamProperties>(child);
        });
    case ITEM_ZONE:
        return plain(records.m_ZoneSelectionProperties);
    case ITEM_LIGHT_SOURCE:
        return plain(records.m_LightSourceSelectionProperties);
    case ITEM_LABEL:
        return plain(records.m_LabelSelectionProperties);
    case ITEM_FEATURE:
        return plain(records.m_FeatureSelectionProperties);
    case ITEM_LINK:
        return plain(records.m_LinkSelectionProperties);
    default:
        break;
    }
    // A kind the area does not hold: no record, its children still listed.
    if (ids != nullptr)
        for (CItem* child : selected)
            if (child->GetItemType() == kind)
                ids->push_back(child->GetItemID());
    return nullptr;
}

enum class PointKind { Feature, Label, Link };

// Applies an edited feature, label or link record to the selected children of the list whose ids
// are listed, and re-renders the area's combined bitmap over what changed.
bool ApplyToListed(CItem& area, std::vector<CItem*>& list, PointKind kind, CItemProperties* record, RectF* dirty,
                   bool* onlyName, std::vector<int>* ids)
{
    RectF gathered(0.0f, 0.0f, 0.0f, 0.0f);
    bool changed = false;
    const float m = static_cast<float>(4.0 * area.appData.GetZoom() + 1.0);
    const auto bounds = [kind, m](CItem* child) {
        if (kind == PointKind::Link)
            return child->GetBounds(false);
        RectF r = child->GetRotatedBounds();
        if (kind == PointKind::Label)
            r = RectF(r.X - m, r.Y - m, r.Width + 2.0f * m, r.Height + 2.0f * m);
        return r;
    };
    for (CItem* child : list) {
        if (!child->IsSelected() || !Listed(ids, child))
            continue;
        if (kind != PointKind::Link)
            AddDirtyRect(gathered, bounds(child));
        if (kind != PointKind::Label && onlyName != nullptr && !*onlyName)
            if (CItemProperties* own = child->GetProperties())
                *onlyName = own->IsOnlyNameDif(record);
        if (child->SetProperties(record)) {
            changed = true;
            AddDirtyRect(gathered, bounds(child));
        }
    }
    if (changed)
        area.PreRenderCombined(false, wxString(), gathered, false);
    if (dirty != nullptr)
        *dirty = gathered;
    return changed;
}

} // namespace

// ---------------------------------------------------------------- CRoomItem

bool CRoomItem::SetProperties(CItemProperties* record)
{
    AreaRecordSteps steps;
    steps.doors = [this] { UpdateDoors(); };
    steps.boundingBox = [this] { RecomputeBoundingBox(); };
    steps.perimeters = true;
    return TakeRecord(*this, properties, record, steps);
}

CRoomProperties CRoomItem::GetItemProperties()
{
    return properties;
}

CItemProperties* CRoomItem::GetSelectedItemProperties(std::vector<int>* ids)
{
    return SelectedChildrenRecord(selectedChildren, &properties, SelectionRecords(), true, ids);
}

bool CRoomItem::SetFeatureProperties(CFeatureProperties record, RectF* dirty, bool* onlyName, std::vector<int>* ids)
{
    return ApplyToListed(*this, children.features, PointKind::Feature, &record, dirty, onlyName, ids);
}

bool CRoomItem::SetLabelProperties(CLabelProperties record, RectF* dirty, std::vector<int>* ids)
{
    return ApplyToListed(*this, children.labels, PointKind::Label, &record, dirty, nullptr, ids);
}

bool CRoomItem::SetLinkProperties(CLinkProperties record, RectF* dirty, bool* onlyName, std::vector<int>* ids)
{
    return ApplyToListed(*this, children.links, PointKind::Link, &record, dirty, onlyName, ids);
}

// ---------------------------------------------------------------- CCorridorItem

bool CCorridorItem::SetProperties(CItemProperties* record)
{
    // One segment and none picked: the record takes its own width first (a segment deleted or
    // joined away may have left its width there), so that an edit leaving the width alone keeps it.
    if (!propertiesLocked)
        TakeSingleSegmentWidth();
    AreaRecordSteps steps;
    // The record's Size written into the segment widths.
    steps.widths = [this](const CItemProperties& applied, bool& boundsChanged) {
        const int size = properties.m_size;
        const auto set = [&](int& width) {
            if (width != size) {
                dungeonarea::MarkBoundsStale(*this);
                boundsChanged = true;
            }
            width = size;
        };
        std::vector<int>& widths = pathStartWidths;
        if (renderBitmap == nullptr) {
            // Being drawn, or a template: the segment being drawn takes it.
            if (!widths.empty())
                widths.back() = size;
        } else if (selectedSegment >= 0) {
            if (selectedSegment < static_cast<int>(widths.size()))
                set(widths[static_cast<size_t>(selectedSegment)]);
        } else if (widths.size() == 1) {
            set(widths[0]);
        } else if (!widths.empty() && (applied.m_flags & CCorridorProperties::FLAG_SIZE) != 0) {
            for (int& width : widths)
                width = size;
        }
    };
    steps.doors = [this] { UpdateDoors(); };
    steps.boundingBox = [this] { RecomputeBoundingBox(); };
    steps.perimeters = true;
    return TakeRecord(*this, properties, record, steps);
}

void CCorridorItem::TakeSingleSegmentWidth()
{
    if (renderBitmap != nullptr && selectedSegment < 0 && pathStartWidths.size() == 1)
        properties.m_size = pathStartWidths[0];
}

CItemProperties* CCorridorItem::GetProperties()
{
    TakeSegmentWidth(pathStartWidths, selectedSegment, false, true, properties.m_size, properties.m_uniformSize);
    // Branches of several widths have no one width to show (the tool's record a drawn corridor
    // took says its widths show): sent back with another edit, it would become every branch's.
    if (!properties.m_uniformSize)
        properties.m_bShowSize = false;
    return &properties;
}

CCorridorProperties CCorridorItem::GetItemProperties()
{
    CCorridorProperties copy(properties);
    TakeSegmentWidth(pathStartWidths, selectedSegment, true, true, copy.m_size, copy.m_uniformSize);
    if (!copy.m_uniformSize)
        copy.m_bShowSize = false;
    return copy;
}

CItemProperties* CCorridorItem::GetSelectedItemProperties(std::vector<int>* ids)
{
    return SelectedChildrenRecord(selectedChildren, &properties, SelectionRecords(), true, ids);
}

bool CCorridorItem::SetFeatureProperties(CFeatureProperties record, RectF* dirty, bool* onlyName,
                                         std::vector<int>* ids)
{
    return ApplyToListed(*this, children.features, PointKind::Feature, &record, dirty, onlyName, ids);
}

bool CCorridorItem::SetLabelProperties(CLabelProperties record, RectF* dirty, std::vector<int>* ids)
{
    return ApplyToListed(*this, children.labels, PointKind::Label, &record, dirty, nullptr, ids);
}

bool CCorridorItem::SetLinkProperties(CLinkProperties record, RectF* dirty, bool* onlyName, std::vector<int>* ids)
{
    return ApplyToListed(*this, children.links, PointKind::Link, &record, dirty, onlyName, ids);
}

// ---------------------------------------------------------------- CCaveItem

bool CCaveItem::SetProperties(CItemProperties* record)
{
    AreaRecordSteps steps;
    steps.boundingBox = [this] { RecomputeBoundingBox(); };
    return TakeRecord(*this, properties, record, steps);
}

CCaveProperties CCaveItem::GetItemProperties()
{
    return properties;
}

CItemProperties* CCaveItem::GetSelectedItemProperties(std::vector<int>* ids)
{
    return SelectedChildrenRecord(selectedChildren, &properties, SelectionRecords(), false, ids);
}

bool CCaveItem::SetFeatureProperties(CFeatureProperties record, RectF* dirty, bool* onlyName, std::vector<int>* ids)
{
    return ApplyToListed(*this, children.features, PointKind::Feature, &record, dirty, onlyName, ids);
}

bool CCaveItem::SetLabelProperties(CLabelProperties record, RectF* dirty, std::vector<int>* ids)
{
    return ApplyToListed(*this, children.labels, PointKind::Label, &record, dirty, nullptr, ids);
}

bool CCaveItem::SetLinkProperties(CLinkProperties record, RectF* dirty, bool* onlyName, std::vector<int>* ids)
{
    return ApplyToListed(*this, children.links, PointKind::Link, &record, dirty, onlyName, ids);
}
