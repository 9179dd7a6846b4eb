// CLegendItem: editing samples. Every operation keeps the samples' texts inside the rectangle it
// re-renders (a text moves, shows and hides with its sample), re-renders the water samples a
// moved or deleted river touches, and merges the records of selected samples per kind.
#include <algorithm>
#include <type_traits>

#include "items/annotation/LegendItem.h"
#include "items/annotation/LegendSelectionRecords.h"
#include "items/core/DirtyRect.h"
#include "items/core/LayersItem.h"
#include "items/overland/RiverItem.h"
#include "items/overland/RoadItem.h"

using namespace Gdiplus;

namespace {

// Starting value for the areas gathered below, and the answer of AlignSamples when nothing is
// selected.
const RectF kEmpty(0.0f, 0.0f, 0.0f, 0.0f);

// A null list matches no ID, so SetChildProperties called without ids changes no sample.
bool Listed(const std::vector<int>* ids, int id)
{
    return ids != nullptr && std::find(ids->begin(), ids->end(), id) != ids->end();
}

// The record a sample shows in the property panel when it is merged with others.
template <class Record>
Record RecordOf(CItem* sample)
{
    // Roads and rivers are asked through their own typed getters. If the sample is not of that
    // class, control falls through to the generic cast below.
    if constexpr (std::is_same_v<Record, CRoadProperties>) {
        if (auto* road = dynamic_cast<CRoadItem*>(sample))
            return road->GetItemProperties();
    } else if constexpr (std::is_same_v<Record, CRiverProperties>) {
        if (auto* river = dynamic_cast<CRiverItem*>(sample))
            return river->GetRiverProperties();
    }
    // The cast gives null both for a missing record and for one of another type. In either case
    // the caller gets a default-constructed record instead of a null to check.
    if (auto* own = dynamic_cast<Record*>(sample->GetProperties()))
        return *own;
    return Record();
}

} // namespace

void CLegendItem::RedrawWaterNear(const RectF& river)
{
    // Overlap is tested on the water's unrotated bounds. Water outside the rectangle is skipped
    // and keeps its present rendering.
    for (CItem* water : waterSamples) {
        if (!RectsIntersect(water->GetBounds(false), river))
            continue;
        water->SetAppData(appData);
        water->PreRenderItem(false, wxString(), kEmpty);
    }
}

bool CLegendItem::RiverContainsPoint(PointF point, CAppData data, CItemProperties*)
{
    return std::any_of(riverSamples.begin(), riverSamples.end(),
                       [&](CItem* river) { return river->ContainsPoint(point, data); });
}

// ---------------------------------------------------------------- deleting

RectF CLegendItem::DeleteSelectedChildren(CLayersItem entry, std::vector<CLayersItem>* records)
{
    // A single child that has a segment picked, or is not marked selected, stays in the selection
    // list, because deleting a segment leaves the sample itself alive. In the other cases the list
    // is emptied before any sample is freed, so it holds no pointer to a deleted one.
    const bool keepList = selectedChildren.size() == 1 &&
                          (!selectedChildren.front()->IsSelected() ||
                           selectedChildren.front()->GetSelectedSegment() != -1);
    if (!keepList)
        selectedChildren.clear();
    // The margin follows the zoom: at zoom 2 it is 8 on every side, so a sample 100 wide gives a
    // rectangle 116 wide.
    const auto m = static_cast<REAL>(4.0 * appData.GetZoom());
    RectF area = kEmpty;
    for (ItemType kind : kDeleteOrder) {
        std::vector<CItem*>& samples = *GetItemArrayForItem(kind);
        // Going from the back keeps the indexes still to be visited valid after an erase. It also
        // makes each recorded position the one the sample had before the deletion: removing
        // samples 1 and 3 of five records 3, then 1.
        for (size_t i = samples.size(); i-- > 0;) {
            CItem* sample = samples[i];
            if (!sample->IsSelected())
                continue;
            // The bounds, and the text bounds below, must be read before DestroySample frees the
            // sample. The local copy r is still needed for the water afterwards.
            RectF r = sample->GetRotatedBounds();
            sample->AddAutoLabelRect(&r);
            r = RectF(r.X - m, r.Y - m, r.Width + 2 * m, r.Height + 2 * m);
            AddDirtyRect(area, r);
            if (kind != ITEM_LABEL)
                area = JoinRects(area, GetItemLabelBounds(sample));
            if (sample->GetSelectedSegment() == -1) {
                // The vector entry goes first, so the vector never holds a pointer to a freed
                // sample.
                samples.erase(samples.begin() + static_cast<std::ptrdiff_t>(i));
                DestroySample(sample);
                if (records != nullptr) {
                    // The row takes its landmass and parent places from the caller's entry. Only
                    // the item's own index and kind come from this loop.
                    CLayersItem row;
                    row.SetLandmassPosition(entry.GetLandmassPosition());
                    row.SetParentPosition(entry.GetParentPosition());
                    row.SetSecondParentPosition(entry.GetSecondParentPosition());
                    row.SetParentItemType(entry.GetParentItemType());
                    row.SetSecondParentItemType(entry.GetSecondParentItemType());
                    row.SetItemPosition(static_cast<int>(i));
                    row.SetItemType(kind);
                    row.SetRootType(LAYER_ROOT_NONE);
                    row.SetVisible(false);
                    records->push_back(row);
                }
            } else {
                // With a segment picked, the sample survives and stays in its vector, so no row is
                // recorded for it.
                sample->DeleteSegmentSelected();
            }
            // This runs after the removal, so the water is rendered again with the river, or its
            // segment, already gone.
            if (kind == ITEM_RIVER)
                RedrawWaterNear(r);
        }
    }
    PreRenderCombined(false, wxString(), area, false);
    return area;
}

// ---------------------------------------------------------------- records

CItemProperties* CLegendItem::GetSelectedItemProperties(std::vector<int>* ids)
{
    // The answer depends on the selection: the legend's own record for none, the sample's own
    // record for one, a merged record for several. The caller owns none of them, and the merged
    // one is overwritten by the next merge of that kind.
    if (selectedChildren.empty())
        return &properties;
    CItem* first = selectedChildren.front();
    if (selectedChildren.size() == 1) {
        if (ids != nullptr)
            ids->push_back(first->GetItemID());
        return first->GetProperties();
    }
    // The first child decides the kind. For a selection of road, river, road, the river is left
    // out of both the merged record and ids.
    const ItemType kind = first->GetItemType();
    CItemProperties* result = nullptr;
    VisitLegendRecord(*selectionRecords, kind, [&](auto& merged) {
        using Record = std::decay_t<decltype(merged)>;
        merged.ResetFlags();
        merged = RecordOf<Record>(first);
        // The loop starts at the first child again although its record already seeds the result,
        // because its ID is added here too.
        for (CItem* child : selectedChildren) {
            if (child->GetItemType() != kind)
                continue;
            if (ids != nullptr)
                ids->push_back(child->GetItemID());
            const Record record = RecordOf<Record>(child);
            merged = merged + record;
        }
        result = &merged;
    });
    return result;
}

bool CLegendItem::SetChildProperties(CItemProperties* record, ItemType type, RectF* dirty, bool* onlyName,
                                     std::vector<int>* ids)
{
    // A sample must be both selected and listed in ids to be changed. The result is true when at
    // least one sample accepted the record, and an unknown kind or a null record gives false.
    std::vector<CItem*>* samples = GetItemArrayForItem(type);
    RectF area = dirty != nullptr ? *dirty : kEmpty;
    bool changed = false;
    if (samples != nullptr && record != nullptr) {
        for (CItem* sample : *samples) {
            if (!sample->IsSelected() || !Listed(ids, sample->GetItemID()))
                continue;
            // The comparison has to come before SetProperties, which may overwrite the sample's
            // own record. Once the flag is true, later samples no longer change it.
            if (onlyName != nullptr && !*onlyName && record->GetItemType() == type) {
                CItemProperties* own = sample->GetProperties();
                *onlyName = own != nullptr && own->IsOnlyNameDif(record);
            }
            // The old bounds are kept so that the re-rendered area covers the place the sample
            // leaves as well as the one it takes.
            const RectF before = sample->GetRotatedBounds();
            if (!sample->SetProperties(record))
                continue;
            AddDirtyRect(area, JoinRects(before, sample->GetRotatedBounds()));
            changed = true;
            if (properties.GetLabelShow())
                AddDirtyRect(area, LabelBox(sample->GetBounds(false)));
        }
    }
    // The area starts from the caller's rectangle and is written back even when no sample changed.
    if (dirty != nullptr)
        *dirty = area;
    if (changed)
        PreRenderCombined(false, wxString(), area, false);
    return changed;
}

RectF CLegendItem::SetChildVisibility(CLayersItem entry, int* group)
{
    // The base class does the switching. The text's rectangle is added afterwards, since the text
    // appears and vanishes with its sample.
    RectF r = CParentItem::SetChildVisibility(entry, group);
    CItem* sample = GetChildAtPosition(entry.GetItemType(), entry.GetItemPosition());
    if (sample != nullptr && sample->GetItemType() != ITEM_LABEL)
        AddDirtyRect(r, GetItemLabelBounds(sample));
    PreRenderCombined(false, wxString(), r, false);
    return r;
}

// ---------------------------------------------------------------- centring and aligning

template <class Offset>
RectF CLegendItem::MoveSelected(Offset offset, bool waterBySwept)
{
    RectF area = kEmpty;
    // The loop runs over a copy of the list, so a change to the selection during a move cannot
    // invalidate the iteration.
    for (CItem* sample : std::vector<CItem*>(selectedChildren.begin(), selectedChildren.end())) {
        // The text's old place is measured before the sample moves, as the text goes with it.
        if (sample->GetItemType() != ITEM_LABEL)
            AddDirtyRect(area, GetItemLabelBounds(sample));
        // The offset is asked for just before the move, so it is worked out from the sample's
        // present bounds.
        const PointF d = offset(sample);
        Matrix shift;
        shift.Translate(d.X, d.Y);
        const RectF moved = sample->Transform(&shift, true, false, false);
        // Centring measures a moved river by its new bounds, aligning by the area it swept.
        if (sample->GetItemType() == ITEM_RIVER)
            RedrawWaterNear(waterBySwept ? moved : sample->GetBounds(false));
        AddDirtyRect(area, moved);
    }
    PreRenderCombined(false, wxString(), area, false);
    return area;
}

void CLegendItem::CenterSamples(PointF point, bool horizontal, bool byBounds)
{
    if (selectedChildren.empty())
        return;
    // The legend's centroid is the target. The point passed in counts only for a multiple
    // selection; a single sample is measured afresh, by the middle of its bounds or by its
    // centroid.
    const PointF c = FindCentroid(nullptr);
    PointF reference = point;
    if (!IsMultiSelection()) {
        CItem* only = selectedChildren.front();
        if (byBounds) {
            const RectF b = only->GetBounds(false);
            reference = PointF(b.X + b.Width / 2.0f, b.Y + b.Height / 2.0f);
        } else {
            reference = only->FindCentroid(nullptr);
        }
    }
    // Just one axis moves. With the legend's centroid at X 300 and the reference at X 260, every
    // selected sample shifts by 40, so their spacing stays the same.
    const PointF d = horizontal ? PointF(c.X - reference.X, 0.0f) : PointF(0.0f, c.Y - reference.Y);
    MoveSelected([d](CItem*) { return d; }, false);
}

void CLegendItem::CenterChildren(PointF point, bool horizontal)
{
    CenterSamples(point, horizontal, false);
}

void CLegendItem::CenterChildrenByBounds(PointF point, bool horizontal)
{
    CenterSamples(point, horizontal, true);
}

RectF CLegendItem::AlignSamples(RectF g, int which)
{
    if (selectedChildren.empty())
        return kEmpty;
    // A rectangle without width or height cannot serve as a target, so the first selected sample's
    // rotated bounds take its place.
    if (g.Width == 0.0f || g.Height == 0.0f)
        g = selectedChildren.front()->GetRotatedBounds();
    // Each sample gets its own offset. For a target at X 100 with width 200 and a sample at X 40
    // with width 50, left gives 60, centre 200 - 65 = 135 and right 300 - 90 = 210.
    return MoveSelected([g, which](CItem* sample) {
        const RectF m = which == 0 ? sample->GetRotatedBounds() : sample->GetBounds(false);
        switch (which) {
        case 0: return PointF(g.X - m.X, 0.0f);
        case 1: return PointF((g.X + g.Width * 0.5f) - (m.X + m.Width * 0.5f), 0.0f);
        case 2: return PointF((g.X + g.Width) - (m.X + m.Width), 0.0f);
        case 3: return PointF(0.0f, g.Y - m.Y);
        case 4: return PointF(0.0f, (g.Y + g.Height * 0.5f) - (m.Y + m.Height * 0.5f));
        default: return PointF(0.0f, (g.Y + g.Height) - (m.Y + m.Height));
        }
    }, true);
}

// These six entries differ only in the index that AlignSamples switches on: 0 to 2 move along X, 3
// to 5 along Y.
RectF CLegendItem::AlignChildrenLeft(RectF rect) { return AlignSamples(rect, 0); }
RectF CLegendItem::AlignChildrenHCenter(RectF rect) { return AlignSamples(rect, 1); }
RectF CLegendItem::AlignChildrenRight(RectF rect) { return AlignSamples(rect, 2); }
RectF CLegendItem::AlignChildrenTop(RectF rect) { return AlignSamples(rect, 3); }
RectF CLegendItem::AlignChildrenVCenter(RectF rect) { return AlignSamples(rect, 4); }
RectF CLegendItem::AlignChildrenBottom(RectF rect) { return AlignSamples(rect, 5); }
