// Copy Properties, Paste Properties and Set Tool Properties: the look of one selected item (or
// of the canvas) moves through the properties clipboard to the selected items, or becomes the
// default of the creation tool of its kind.
#include "archive/InterfaceGlobals.h"
#include "archive/files/KindRecord.h"
#include "items/annotation/FeatureItem.h"
#include "items/dungeon/paths/StreamItem.h"
#include "items/landmass/LandmassItem.h"
#include "items/overland/RiverItem.h"
#include "properties/city/BridgeProperties.h"
#include "properties/city/CityWallProperties.h"
#include "properties/dungeon/CorridorProperties.h"
#include "properties/annotation/FeatureProperties.h"
#include "properties/annotation/LinkProperties.h"
#include "properties/dungeon/PathProperties.h"
#include "properties/overland/RoadProperties.h"
#include "properties/dungeon/WallProperties.h"
#include "view/VLTView.h"
#include "view/ViewHost.h"

using namespace Gdiplus;

namespace {

// The segment-width rule of the kinds that keep one width per segment: the selected segment's
// width, or the only width, stands for all (uniform); else uniform when all widths are equal.
template <class Record>
void ApplyWidthRule(Record* record, CItem* item)
{
    // Widths 10, 12, 10 with segment 1 selected give size 12, uniform. With no segment selected
    // they give a non-uniform record that keeps the size it was cloned with. An empty list counts
    // as uniform: the loop below does not run, so front() is not reached.
    const std::vector<int> widths = item->GetPathStartWidths();
    const int segment = item->GetSelectedSegment();
    // The range test covers both a negative index, when no segment is selected, and an index past
    // the end of the list.
    if (segment >= 0 && segment < int(widths.size())) {
        record->m_size = widths[size_t(segment)];
        record->m_uniformSize = true;
    } else if (widths.size() == 1) {
        record->m_size = widths.front();
        record->m_uniformSize = true;
    } else {
        bool equal = true;
        for (int width : widths)
            equal = equal && width == widths.front();
        record->m_uniformSize = equal;
    }
}

// A copy of the child's record as the properties commands take it; null for a kind that has none.
std::unique_ptr<CItemProperties> TakeRecord(CItem* child, ItemType kind)
{
    // The two comparisons rely on the order of ItemType: everything up to ITEM_LANDMASS and
    // everything from ITEM_MEASURE_TOOL on is refused. A new kind placed outside that range gets
    // no record here.
    if (child == nullptr || kind == ITEM_GUIDELINE || kind >= ITEM_MEASURE_TOOL || kind <= ITEM_LANDMASS)
        return nullptr;
    // Rivers and streams are cloned from their own typed getters and return at once, so the width
    // rule does not touch them.
    if (kind == ITEM_RIVER) {
        if (auto* river = dynamic_cast<CRiverItem*>(child))
            return std::unique_ptr<CItemProperties>(river->GetRiverProperties().Clone());
    }
    if (kind == ITEM_STREAM) {
        if (auto* stream = dynamic_cast<CStreamItem*>(child))
            return std::unique_ptr<CItemProperties>(stream->GetItemProperties().Clone());
    }
    CItemProperties* own = child->GetProperties();
    if (own == nullptr)
        return nullptr;
    // The width rule below writes into the record, so it must work on a clone; the item on the map
    // keeps its widths.
    std::unique_ptr<CItemProperties> record(own->Clone());
    if (!record)
        return nullptr;
    // Only kinds with widths per segment are adjusted. The cast picks the class that has the size
    // fields, and a record of another class is passed on as cloned.
    switch (kind) {
    case ITEM_ROAD:
        if (auto* r = dynamic_cast<CRoadProperties*>(record.get()))
            ApplyWidthRule(r, child);
        break;
    case ITEM_CORRIDOR:
        if (auto* r = dynamic_cast<CCorridorProperties*>(record.get()))
            ApplyWidthRule(r, child);
        break;
    case ITEM_WALL:
        if (auto* r = dynamic_cast<CWallProperties*>(record.get()))
            ApplyWidthRule(r, child);
        break;
    case ITEM_PATH:
        if (auto* r = dynamic_cast<CPathProperties*>(record.get()))
            ApplyWidthRule(r, child);
        break;
    case ITEM_CITY_WALL:
        if (auto* r = dynamic_cast<CCityWallProperties*>(record.get()))
            ApplyWidthRule(r, child);
        break;
    case ITEM_BRIDGE:
        if (auto* r = dynamic_cast<CBridgeProperties*>(record.get()))
            ApplyWidthRule(r, child);
        break;
    default: break;
    }
    return record;
}

// A null item gives false, so the update handlers, which negate the result, do not disable their
// command for it.
bool IsCombinedFeature(CItem* item)
{
    auto* feature = dynamic_cast<CFeatureItem*>(item);
    return feature != nullptr && feature->GetFeatureType() == FEATURE_TYPE_COMBINED;
}

} // namespace

// Searches from the last landmass to the first and keeps the first record found. At each one a
// selected landmass comes before its selected children. The copy is stripped of what a paste must
// not carry before the clipboard takes it over.
void CVLTView::OnMenuCopypropClick(wxCommandEvent&)
{
    if (Landmasses() == nullptr || m_pDocVars == nullptr)
        return;
    CPropertiesClipboard& clipboard = GetViewHost().propertiesClipboard;
    auto& landmasses = *Landmasses();
    ItemType kind = ITEM_NONE;
    std::unique_ptr<CItemProperties> record;
    // The index is lowered inside the test, so the body sees size - 1 down to 0 and the unsigned
    // value is not used after it wraps.
    for (size_t i = landmasses.size(); i-- > 0 && !record;) {
        CLandmassItem* landmass = landmasses[i];
        if (landmass->IsSelected()) {
            kind = ITEM_LANDMASS;
            record.reset(landmass->GetProperties()->Clone());
        } else if (landmass->IsChildSelected()) {
            // Of several selected children the last one supplies the look.
            CItem* child = landmass->GetLastSelectedChild();
            if (child == nullptr)
                continue;
            kind = landmass->GetSelectedChildType();
            record = TakeRecord(child, kind);
            // a kind without a clipboard record ends the command
            if (!record)
                return;
        } else if (i == 0) {
            // The canvas is reached only at index 0, after every landmass above it was found
            // without a selection. An empty list copies nothing.
            kind = ITEM_CANVAS;
            record = std::make_unique<CCanvasProperties>(m_pDocVars->m_canvas.GetProperties());
        }
    }
    if (!record)
        return;
    // a paste never renames, nor changes a feature's artwork or a link's file
    record->m_name.ClearFlag(CPropertyName::FLAG_NAME);
    if (auto* feature = dynamic_cast<CFeatureProperties*>(record.get()))
        feature->ClearImage();
    if (auto* link = dynamic_cast<CLinkProperties*>(record.get()))
        link->m_flags &= ~static_cast<unsigned long long>(CLinkProperties::FLAG_FILE);
    // The clipboard owns the record from here on; the kind is kept beside it.
    clipboard.Keep(kind, std::move(record));
}

void CVLTView::OnMenuCopypropUpdate(wxUpdateUIEvent& event)
{
    // With nothing selected the command stays enabled, because it then copies the canvas. A
    // combined feature cannot be copied from.
    bool enable = !IsMultiSelection();
    if (enable && IsItemSelected())
        enable = !IsCombinedFeature(GetFirstSelectedItem());
    event.Enable(enable);
}

// Applies the copied look to every selected landmass from the last one down, until a landmass with
// selected children is met; those take it and end the search. If no selection is found the canvas
// takes it. The changed area is gathered on the way, for the repaint and the single undo step.
void CVLTView::OnMenuPastepropClick(wxCommandEvent&)
{
    if (Landmasses() == nullptr || m_pDoc == nullptr)
        return;
    const CPropertiesClipboard& clipboard = GetViewHost().propertiesClipboard;
    CItemProperties* copied = clipboard.IsCopied() ? clipboard.GetLast() : nullptr;
    ItemType kind = ITEM_LANDMASS;
    RectF changed;
    bool any = false, found = false;
    // The flag keeps the empty start rectangle out of the union, which would otherwise reach to
    // the map's origin.
    auto unite = [&](const RectF& rect) {
        if (!any)
            changed = rect;
        else
            RectF::Union(changed, changed, rect);
        any = true;
    };
    // A shoreline is drawn outside its landmass, so the bounds have to be widened by its reach for
    // the repaint to cover it.
    const double reach = GetShownShorelineReach();
    auto& landmasses = *Landmasses();
    for (size_t i = landmasses.size(); i-- > 0;) {
        CLandmassItem* landmass = landmasses[i];
        if (landmass->IsSelected() && copied != nullptr) {
            // United before and after the change: the old look may cover more than the new one,
            // and its remains have to be repainted too.
            unite(landmass->GetBoundsWithShoreline(reach));
            landmass->SetProperties(copied);
            unite(landmass->GetBoundsWithShoreline(reach));
            found = true;
        } else if (landmass->IsChildSelected()) {
            // The kind is that of the selected children, not of the copied record. It also names
            // the undo step; with landmasses alone the step keeps ITEM_LANDMASS.
            kind = landmass->GetSelectedChildType();
            std::vector<int> ids;
            landmass->GetVectorSelectedIDs(&ids);
            if (copied != nullptr) {
                RectF rect;
                bool onlyName = false;
                landmass->SetChildProperties(copied, kind, &rect, &onlyName, &ids);
                unite(rect);
            }
            found = true;
            break;
        }
    }
    if (!found) {
        // The canvas path leaves through SetCanvasProperties and skips the repaint and undo step
        // below.
        if (!landmasses.empty() && !landmasses.front()->IsChildSelected() && copied != nullptr)
            SetCanvasProperties(copied, true);
        return;
    }
    AddToDirtyRegion(changed);
    PostSelectionChangeEvent(false);
    // A look the selection does not take (another kind's fields it has none of, or its own look
    // again) leaves the map as it was: such a step would make the next Undo seem to do nothing.
    if (!m_pDoc->GetUpdateMgr()->HoldsCurrent(m_pDocVars))
        m_pDoc->DocVarsUpdate(kind, UNDO_ACTION_CHANGE, changed, GetVectorSelectedIDs());
    TriggerScreenUpdate(SCREEN_UPDATE_DIRTY, nullptr, PointF(-1.0f, -1.0f));
}

void CVLTView::OnMenuPastepropUpdate(wxUpdateUIEvent& event)
{
    bool enable = false;
    // The test for an empty list must come first, as front() is called further down. Children of
    // mixed kinds on a landmass do not enable the command by themselves.
    if (GetViewHost().propertiesClipboard.IsCopied() && Landmasses() != nullptr && !Landmasses()->empty()) {
        for (CLandmassItem* landmass : *Landmasses())
            if (landmass->IsSelected() || (landmass->IsChildSelected() && !landmass->IsMultitypeSelection()))
                enable = true;
        // Without selected children on the first landmass the canvas can be a target, so the
        // command is enabled.
        enable = enable || !Landmasses()->front()->IsChildSelected();
    }
    event.Enable(enable);
}

// Turns the look of the selection into the default for new items, in the tool item and in the
// document's record alike, so that both agree. Unlike Copy Properties it does not go through the
// clipboard and strips nothing: a feature's artwork and a link's file go along.
void CVLTView::OnMenuSetpropClick(wxCommandEvent&)
{
    if (Landmasses() == nullptr || m_pDoc == nullptr)
        return;
    auto& landmasses = *Landmasses();
    for (size_t i = landmasses.size(); i-- > 0;) {
        CLandmassItem* landmass = landmasses[i];
        if (landmass->IsSelected()) {
            std::unique_ptr<CItemProperties> record(landmass->GetProperties()->Clone());
            if (CItem* tool = GetToolItem(ITEM_LANDMASS))
                tool->SetProperties(record.get());
            m_pDoc->m_defaultRecords.m_landmass.SetProperties(record.get());
            // A landmass does not end the search, while the first selected child handled below
            // does.
            continue;
        }
        CItem* child = landmass->IsChildSelected() ? landmass->GetLastSelectedChild() : nullptr;
        if (child == nullptr)
            continue;
        const ItemType kind = landmass->GetSelectedChildType();
        // The width rule applies here too: with a segment of a road selected, that segment's width
        // becomes the tool's uniform width.
        std::unique_ptr<CItemProperties> record = TakeRecord(child, kind);
        CItem* tool = kind == ITEM_FEATURE ? GetFeatureToolItem() : GetToolItem(kind);
        // Both are checked before anything is written, so a kind without a record or a tool leaves
        // the defaults untouched.
        if (!record || tool == nullptr)
            return;
        // the whole record, name included
        tool->SetProperties(record.get());
        // Features and links have default records of their own in the document; the other kinds
        // are found by VisitKindRecord.
        if (kind == ITEM_FEATURE)
            m_pDoc->m_defaultFeature.SetProperties(record.get());
        else if (kind == ITEM_LINK)
            m_pDoc->m_defaultLink.SetProperties(record.get());
        else
            VisitKindRecord(m_pDoc->m_defaultRecords, kind,
                            [&record](auto& target) { target.SetProperties(record.get()); });
        return;
    }
}

void CVLTView::OnMenuSetpropUpdate(wxUpdateUIEvent& event)
{
    // Unlike copying, this needs a selected item: the canvas has no creation tool to set.
    bool enable = IsItemSelected() && !IsMultiSelection();
    if (enable)
        enable = !IsCombinedFeature(GetFirstSelectedItem());
    event.Enable(enable);
}
