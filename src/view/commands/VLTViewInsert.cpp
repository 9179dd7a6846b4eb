// Item insertion: every drawn or pasted item enters the map through FinishItem, which picks the
// receiving landmass, lets it copy the item into its tree, records the undo step, marks the area
// to redraw and tells the layers window. Beside it: the layers entries and fresh identities of an
// inserted parent's children, the re-fitting of doors and towers, and two questions about the
// creation tools (an item under way, the current pen).
#include <algorithm>
#include <utility>
#include <vector>
#include <wx/event.h>
#include "app/VizOdirazaDoc.h"
#include "geometry/Utilities.h"
#include "gdiplus/Gdiplus.h"
#include "items/annotation/FeatureItem.h"
#include "items/annotation/LabelItem.h"
#include "items/annotation/LinkItem.h"
#include "items/annotation/WindroseItem.h"
#include "items/core/LayersItem.h"
#include "items/core/parent/ParentItem.h"
#include "items/landmass/LandmassItem.h"
#include "view/VLTView.h"
#include "view/ViewEvents.h"
#include "view/ViewHost.h"
#include "view/overlays/BordersOverlay.h"

using namespace Gdiplus;

namespace {

// The parents nested in a landmass that hold fixtures of their own.
bool IsNestedParentKind(ItemType kind)
{
    return kind == ITEM_CORRIDOR || kind == ITEM_CLOSED_AREA || kind == ITEM_CAVE || kind == ITEM_WALL ||
           kind == ITEM_CITY_WALL;
}

// The name a layers entry shows: a link its file, a label its text, the rest its record's name.
wxString LayersNameOf(CItem* item, bool linkFile)
{
    if (linkFile)
        if (auto* link = dynamic_cast<CLinkItem*>(item))
            return link->GetLinkProperties().GetFileName();
    if (auto* label = dynamic_cast<CLabelItem*>(item))
        return label->GetText();
    if (CItemProperties* record = item->GetProperties())
        return record->m_name.GetName();
    return wxString();
}

// Hands the entry to the list, or posts a heap copy to the main frame (freed by the receiver).
void DeliverLayersEntry(const CLayersItem& entry, std::vector<CLayersItem>* layers)
{
    if (layers != nullptr) {
        layers->push_back(entry);
        return;
    }
    wxEvtHandler* frame = GetViewHost().frame;
    if (frame == nullptr)
        return;
    wxCommandEvent event(UWM_LAYERS_ADD_ITEM, 0);
    event.SetClientData(new CLayersItem(entry));
    frame->AddPendingEvent(event);
}

bool IsUnderWay(CItem* item)
{
    GraphicsPath* path = item != nullptr ? item->GetItemPath() : nullptr;
    if (path == nullptr)
        return false;
    return path->GetPointCount() > 0 || item->IsStartingPointValid();
}

// The ends of an open path: its starting point and the last point of its path.
std::pair<PointF, PointF> EndsOf(CItem* item)
{
    const PointF start = item->GetStartingPoint();
    GraphicsPath* path = item->GetItemPath();
    const int n = path != nullptr ? path->GetPointCount() : 0;
    if (n < 2)
        return {start, start};
    std::vector<PointF> points(static_cast<size_t>(n));
    path->GetPathPoints(points.data(), n);
    return {start, points.back()};
}

} // namespace

int CVLTView::LandmassIndexOf(const CItem* landmass) const
{
    if (Landmasses() == nullptr)
        return -1;
    const auto& list = *Landmasses();
    for (size_t i = list.size(); i-- > 0;)
        if (list[i] == landmass)
            return int(i);
    return -1;
}

int CVLTView::GetTotalNumberOfItem(ItemType kind) const
{
    return kind >= 0 && int(kind) < int(sizeof m_itemCounters / sizeof m_itemCounters[0]) ? m_itemCounters[kind] : 0;
}

CItem* CVLTView::FinishItem(CItem* item, CLandmassItem* landmass, bool paste, std::vector<CLayersItem>* layers)
{
    m_pFollowItem = nullptr;
    if (item == nullptr || Landmasses() == nullptr || Landmasses()->empty())
        return nullptr;
    auto& landmasses = *Landmasses();
    CAppData data = *GetAppData();
    const ItemType kind = item->GetItemType();

    // 1. a wind rose carries the border and the map it is drawn on
    if (auto* windrose = dynamic_cast<CWindroseItem*>(item)) {
        if (m_pDocVars != nullptr) {
            windrose->SetBorderOptions(m_pDocVars->m_borderOptions, m_bordersOverlay->GetVisible());
            windrose->SetMapProperties(m_pDocVars->m_mapProperties);
        }
    }

    // 2. the receiving landmass; only the base landmass draws legends, so a legend drawn or
    // pasted over an island goes there too (and what is drawn inside it follows it there)
    if (kind == ITEM_LEGEND)
        landmass = landmasses.front();
    if (landmass == nullptr && item->GetBranchItem() != nullptr) {
        for (CItem* up = GetItemParent(item->GetBranchItem()); up != nullptr; up = GetItemParent(up))
            if (up->GetItemType() == ITEM_LANDMASS) {
                landmass = dynamic_cast<CLandmassItem*>(up);
                break;
            }
    }
    if (landmass == nullptr) {
        const PointF P = item->GetStartingPoint();
        CLandmassItem* base = landmasses.front();
        if (base->ParentContainsPoint(P, data, kind)) {
            landmass = base;
        } else {
            // 5 screen pixels off a coast still count
            const double zoom = GetViewHost().frame != nullptr ? data.GetZoom() : 1.0;
            CUtilities utilities;
            for (size_t i = landmasses.size() - 1; i >= 1 && landmass == nullptr; --i) {
                CLandmassItem* candidate = landmasses[i];
                GraphicsPath* outline = candidate->GetItemPath();
                const bool holds =
                    candidate->ContainsPoint(P, data) ||
                    (!candidate->IsBaseLandmass() && outline != nullptr && outline->GetPointCount() > 0 &&
                     utilities.PathOutlineContainsPoint(outline, P, 5.0 / (zoom > 0.0 ? zoom : 1.0)));
                if (holds && candidate->GetVisibility())
                    landmass = candidate;
            }
            if (landmass == nullptr)
                landmass = base;
        }
    }
    const int index = LandmassIndexOf(landmass);

    // 3. the landmass copies the item (or joins it onto one of its own)
    RectF rect(0.0f, 0.0f, 0.0f, 0.0f);
    std::vector<CItem*>* sameKind = landmass->GetItemArrayForItem(kind);
    const size_t sameBefore = sameKind != nullptr ? sameKind->size() : 0;
    CItem* added = landmass->AddItem(item, data, &rect, index);
    // Joined to one item that a later one then took in: the rectangle covers only the first, but
    // the later item is laid out anew whole (a bridge's railings follow its whole united deck),
    // so its whole box is composed and redrawn, and its step's undo redraws it too.
    if (added == nullptr && sameKind != nullptr && sameKind->size() < sameBefore && rect.Width != 0.0f) {
        const auto [start, end] = EndsOf(item);
        RectF whole = rect;
        for (CItem* child : *sameKind)
            if (child->ContainsPoint(start, data) || child->ContainsPoint(end, data))
                RectF::Union(whole, whole, child->GetBounds(false));
        if (!whole.Equals(rect)) {
            landmass->PreRenderCombined(false, wxString(), whole, false);
            rect = whole;
        }
    }

    // 4. and 5. the entry's name, the undo step
    const wxString name = LayersNameOf(item, false);
    if (!paste && m_pDoc != nullptr) {
        if (added == nullptr) {
            m_pDoc->DocVarsUpdate(kind, UNDO_ACTION_ADD_BRANCH, rect, GetVectorSelectedIDs());
        } else {
            std::vector<int> ids;
            if (kind == ITEM_DOOR_WINDOW || kind == ITEM_WALL_TOWER)
                ids.push_back(added->GetItemID());
            if (rect.Width == 0.0f || rect.Height == 0.0f)
                rect = item->GetBounds(false);
            m_pDoc->DocVarsUpdate(kind, UNDO_ACTION_ADD, rect, ids);
            if (kind >= 0 && int(kind) < int(sizeof m_itemCounters / sizeof m_itemCounters[0]))
                ++m_itemCounters[kind];
        }
    }

    // 6. the area to redraw (the caller triggers the update)
    if (rect.Width != 0.0f) {
        AddToDirtyRegion(GrowByUpdateMargin(rect));
    } else {
        RectF area = item->GetRotatedBounds();
        RectF::Union(area, area, item->GetBounds(false));
        if (kind == ITEM_FEATURE)
            item->AddAutoLabelRect(&area);
        AddToDirtyRegion(GrowByUpdateMargin(area));
    }

    // 7. joined: no entry
    if (added == nullptr)
        return nullptr;

    // 8. the entry's positions: up to two nesting levels below the landmass
    CLayersItem entry;
    entry.SetLandmassPosition(index);
    // An item appended to one of the landmass's lists (found at its end) has the landmass for its
    // parent: a paste of many items does not walk the whole map for each of them.
    CItem* direct = nullptr;
    std::vector<CItem*>* own = m_pasteShortcuts ? landmass->GetItemArrayForItem(kind) : nullptr;
    if (own != nullptr && std::find(own->rbegin(), own->rend(), added) != own->rend())
        direct = landmass;
    else
        direct = GetItemParent(added);
    if (direct != nullptr && direct->GetItemType() != ITEM_LANDMASS) {
        CItem* outer = GetItemParent(direct);
        if (outer == nullptr || outer->GetItemType() == ITEM_LANDMASS) {
            entry.SetParentPosition(landmass->GetIndexFromList(direct));
            entry.SetParentItemType(direct->GetItemType());
        } else {
            entry.SetParentPosition(landmass->GetIndexFromList(outer));
            entry.SetParentItemType(outer->GetItemType());
            entry.SetSecondParentPosition(outer->GetIndexFromList(direct));
            entry.SetSecondParentItemType(direct->GetItemType());
        }
    }
    entry.SetItemPosition(kind == ITEM_FEATURE && direct != nullptr ? direct->GetIndexFromList(added) : -1);
    entry.SetItemType(kind);
    entry.SetRootType(LAYER_ROOT_NONE);
    entry.SetVisible(item->GetVisibility());
    entry.SetItemName(name);

    // 9. and 10. the entry, then those of the children a pasted parent brings
    DeliverLayersEntry(entry, layers);
    if (item->GetChildrenCount() != 0)
        if (auto* parent = dynamic_cast<CParentItem*>(added)) {
            // (a legend's samples are addressed through the full walk)
            if (direct == landmass && m_pasteShortcuts && kind != ITEM_LEGEND)
                AddChildrenToCopyParent(parent, layers, landmass, nullptr, 1);
            else
                AddChildrenToCopyParent(parent, layers);
        }
    return added;
}

void CVLTView::AddChildrenToCopyParent(CParentItem* parent, std::vector<CLayersItem>* records)
{
    AddChildrenToCopyParent(parent, records, nullptr, nullptr, -1);
}

void CVLTView::AddChildrenToCopyParent(CParentItem* parent, std::vector<CLayersItem>* records, CItem* knownUp,
                                       CItem* knownUpsUp, int depth)
{
    if (parent == nullptr || m_pDoc == nullptr)
        return;
    if (depth < 0 && m_pasteShortcuts && parent->GetItemType() == ITEM_LANDMASS) {
        depth = 0;
        knownUp = knownUpsUp = nullptr;
    }
    // The map walk (GetItemParent) finds the parents of items down to three levels below a
    // landmass and of none deeper: a known place answers as it would.
    const auto parentAt = [](CItem* known, int level) { return level >= 1 && level <= 3 ? known : nullptr; };
    CItem* const up = parent->GetItemType() == ITEM_LANDMASS ? nullptr
                      : depth >= 0                           ? parentAt(knownUp, depth)
                                                             : GetItemParent(parent);
    // where the parent stands: in the landmass list, directly in a landmass, or in a nested parent
    CLayersItem where;
    if (parent->GetItemType() == ITEM_LANDMASS) {
        where.SetLandmassPosition(LandmassIndexOf(parent));
    } else if (up != nullptr && up->GetItemType() == ITEM_LANDMASS) {
        where.SetLandmassPosition(LandmassIndexOf(up));
        where.SetParentPosition(up->GetIndexFromList(parent));
        where.SetParentItemType(parent->GetItemType());
    } else if (up != nullptr) {
        CItem* landmass = depth >= 0 ? parentAt(knownUpsUp, depth - 1) : GetItemParent(up);
        where.SetLandmassPosition(LandmassIndexOf(landmass));
        if (landmass != nullptr)
            where.SetParentPosition(landmass->GetIndexFromList(up));
        where.SetParentItemType(up->GetItemType());
        where.SetSecondParentPosition(up->GetIndexFromList(parent));
        where.SetSecondParentItemType(parent->GetItemType());
    }

    std::vector<CItem*> children;
    parent->GetAllChildrenVector(&children);
    for (CItem* child : children) {
        if (child == nullptr)
            continue;
        auto* nested = dynamic_cast<CParentItem*>(child);
        if (nested != nullptr && IsNestedParentKind(child->GetItemType())) {
            Bitmap** second = m_pDoc->NewBitmapHolder();
            Bitmap** first = m_pDoc->NewBitmapHolder();
            nested->AssignRenderBitmap(first, second);
        } else {
            child->AssignRenderBitmap(m_pDoc->NewBitmapHolder());
        }
        child->SetTextureImageList(m_pTextureImages);
        // Every copied descendant is a new item of the map: a kept id would let id lookups
        // (property edits, undo, the label's Escape) find the original instead.
        child->SetItemID(CItem::GetNewUniqueID());

        CLayersItem entry = where;
        entry.SetItemPosition(child->GetItemType() == ITEM_FEATURE ? parent->GetIndexFromList(child) : -1);
        entry.SetItemType(child->GetItemType());
        entry.SetVisible(child->GetVisibility());
        entry.SetRootType(LAYER_ROOT_NONE);
        entry.SetItemName(LayersNameOf(child, true));
        DeliverLayersEntry(entry, records);
        if (nested != nullptr && child->GetChildrenCount() != 0) {
            if (depth >= 0)
                AddChildrenToCopyParent(nested, records, parent, knownUp, depth + 1);
            else
                AddChildrenToCopyParent(nested, records);
        }
    }
}

void CVLTView::UpdateDoorWinTowerChildren(CItem* parent)
{
    if (parent == nullptr)
        return;
    std::vector<CItem*> children;
    parent->GetAllChildrenVector(&children);
    for (CItem* child : children) {
        const ItemType kind = child->GetItemType();
        if (kind == ITEM_DOOR_WINDOW || kind == ITEM_WALL_TOWER) {
            // an identity move re-attaches it to its wall and rebuilds its shape from it
            Matrix identity;
            identity.Translate(0.0f, 0.0f);
            child->Transform(&identity, false);
        } else if ((kind == ITEM_WALL || kind == ITEM_CITY_WALL) && child->GetChildrenCount() != 0) {
            UpdateDoorWinTowerChildren(child);
        }
    }
    if (children.empty())
        return;
    const RectF empty(0.0f, 0.0f, 0.0f, 0.0f);
    parent->PreRenderItem(false, wxString(), empty);
    parent->PreRenderCombined(false, wxString(), empty, false);
    if (CItem* up = GetItemParent(parent)) {
        up->PreRenderCombined(false, wxString(), empty, false);
        if (CItem* top = GetItemParent(up))
            top->PreRenderCombined(false, wxString(), empty, false);
    }
    AddToDirtyRegion(parent->GetBounds(false));
}

bool CVLTView::IsAddingDrawnItems()
{
    static const ItemType kKinds[] = {
        ITEM_LANDMASS, ITEM_SHAPE,   ITEM_LIGHT_SOURCE, ITEM_WINDROSE,  ITEM_LEGEND,       ITEM_REGION,
        ITEM_CONTOUR_REGION, ITEM_BOUNDARY, ITEM_WATER, ITEM_RIVER,     ITEM_ROAD,         ITEM_WALL,
        ITEM_TRAVEL_ROUTE, ITEM_LINE,  ITEM_RAILROAD,   ITEM_CORRIDOR,  ITEM_CAVE,         ITEM_CLOSED_AREA,
        ITEM_POOL,     ITEM_STRUCTURE, ITEM_ZONE,       ITEM_PATH,      ITEM_STREAM,       ITEM_STAIRS,
        ITEM_PLOT,     ITEM_BUILDING, ITEM_CITY_WALL,   ITEM_BRIDGE,    ITEM_MEASURE_TOOL, ITEM_PARTITION};
    for (ItemType kind : kKinds)
        if (IsUnderWay(GetToolItem(kind)))
            return true;
    // one more: the label drawn along a path, else a feature laid along a path or in a region
    const CViewToolRecords& tools = GetViewHost().tools;
    if (tools.label.LabelKind == 1)
        return IsUnderWay(m_labelToolItem);
    const int placement = int(tools.feature.ToolMode);
    if (placement == 4 || placement == 5)
        return IsUnderWay(m_featureToolItem);
    return false;
}

bool CVLTView::HasUnsavedDrawing()
{
    if (m_pDoc == nullptr)
        return false;
    // typed text, in a new label or in a label of the map opened for editing
    CLabelItem* label = m_labelToolItem;
    if (label != nullptr && (label->IsEditing() || label->IsValid()) && !label->GetText().empty())
        return true;
    const CAppData* data = GetAppData();
    if (data->m_nToolType != TOOL_TYPE_CREATE || data->m_nToolSubType == TOOL_LABEL)
        return false;
    if (data->m_nToolSubType == TOOL_FEATURE) {
        const int placement = int(GetViewHost().tools.feature.ToolMode);
        return (placement == 4 || placement == 5) && IsUnderWay(m_featureToolItem);
    }
    return IsAddingDrawnItems();
}

bool CVLTView::FinishDrawingInProgress()
{
    if (!HasUnsavedDrawing())
        return false;
    CAppData* data = GetAppData();
    const int placement = int(GetViewHost().tools.feature.ToolMode);
    if (data->m_nToolSubType == TOOL_FEATURE && (placement == 4 || placement == 5)) {
        ProcessFeatureToolRUp(PointF(-1.0f, -1.0f));
    } else {
        // the right click's finish; it also ends a label being typed
        SetTool(data->m_nToolSubType, data->m_nToolType, true, false, true);
        DeselectAllItems(false, true, nullptr);
        PostToolReannounce();
        TriggerScreenUpdate(SCREEN_UPDATE_DIRTY, nullptr, PointF(-1.0f, -1.0f));
    }
    UpdateDrawingMark();
    return true;
}

void CVLTView::UpdateDrawingMark()
{
    const bool drawing = HasUnsavedDrawing();
    if (drawing == m_drawingMarked)
        return;
    m_drawingMarked = drawing;
    OnChangeFilename();
}

MapPenType CVLTView::GetCurrentPenType()
{
    const CAppData* data = GetAppData();
    if (data->m_nToolType != TOOL_TYPE_CREATE)
        return PEN_NONE;
    switch (data->m_nToolSubType) {
    case TOOL_LABEL:
    case TOOL_LINK:
    case TOOL_FEATURE:
    case TOOL_STAIRS:
    case TOOL_DOOR_WINDOW:
    case TOOL_WINDROSE:
        return PEN_NONE;
    default:
        break;
    }
    if (data->m_nToolSubType < TOOL_LANDMASS || data->m_nToolSubType > TOOL_LEGEND)
        return PEN_NONE;
    const CToolSettings* settings = GetViewHost().tools.Of(data->m_nToolSubType);
    return settings != nullptr ? settings->PenType : PEN_NONE;
}
