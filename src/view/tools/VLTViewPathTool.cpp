// The path and area tools: presses, releases and moves that grow the document's temporary item of
// the current kind. A press adds a point (or, following an outline, the stretch of that outline
// since the last point), may start the item as a branch of an item it starts on, and ends the
// item on its start point or when an Add outline comes back into the item it started in; a move
// shows the rubber band (along the grid tiles when centre snapping is on) and the action hints; a
// drag draws Bezier handles, freehand strokes and shapes. Items end only by re-selecting the tool,
// which finishes them and inserts them into the map.
#include <memory>
#include <vector>
#include "app/VizOdirazaDoc.h"
#include "items/core/ItemPathFigures.h"
#include "items/core/parent/ParentItem.h"
#include "items/toolsettings/ToolSettings.h"
#include "items/dungeon/fixtures/StairsItem.h"
#include "items/toolsettings/StairsToolSettings.h"
#include "items/landmass/LandmassItem.h"
#include "properties/ItemProperties.h"
#include "view/MapWindow.h"
#include "view/VLTView.h"
#include "view/ViewHost.h"
#include "view/overlays/GridOverlay.h"

using namespace Gdiplus;

namespace {

const PointF kUnset(-1.0f, -1.0f);


bool IsBezierPen(MapPenType pen)
{
    return pen == PEN_BEZIER || pen == PEN_BEZIER_FRACTAL;
}

wxString NameOf(CItem* item)
{
    CItemProperties* record = item != nullptr ? item->GetProperties() : nullptr;
    return record != nullptr ? record->m_name.GetName() : wxString();
}

// A view context whose pressed and mouse points are the point (the boundary's own hit test reads
// the context rather than a point).
CAppData AtPoint(const CAppData& data, PointF p)
{
    CAppData copy = data;
    copy.m_ptDown = p;
    copy.m_ptMouse = p;
    return copy;
}

// The first item of the list that contains the point, in list order or from the end.
CItem* FirstContaining(const std::vector<CItem*>* list, PointF p, const CAppData& data, bool fromEnd)
{
    if (list == nullptr)
        return nullptr;
    for (size_t k = 0; k < list->size(); ++k) {
        CItem* item = (*list)[fromEnd ? list->size() - 1 - k : k];
        if (item->ContainsPoint(p, data))
            return item;
    }
    return nullptr;
}

// An item of the kind under the point in one landmass: its own list first, then its visible
// nested parents from the last (those that hold such a list, contain the point and, when asked,
// the start point too), each list from its last entry.
CItem* MergeTargetIn(CLandmassItem* landmass, ItemType kind, PointF p, PointF start, bool withStart,
                     const CAppData& data)
{
    if (CItem* own = FirstContaining(landmass->GetItemArrayForItem(kind), p, data, false))
        return own;
    std::vector<CParentItem*> parents;
    landmass->GetAllParentsVector(&parents);
    for (size_t k = parents.size(); k-- > 0;) {
        CParentItem* parent = parents[k];
        std::vector<CItem*>* list = parent->GetItemArrayForItem(kind);
        if (!parent->GetVisibility() || list == nullptr || !parent->ContainsPoint(p, data))
            continue;
        if (withStart && !parent->ContainsPoint(start, data))
            continue;
        if (CItem* found = FirstContaining(list, p, data, true))
            return found;
    }
    return nullptr;
}

// The item takes the other item's look, keeping its own sizes.
void TakeLook(CItem* item, CItem* from)
{
    CItemProperties* record = from->GetProperties();
    if (record == nullptr)
        return;
    std::unique_ptr<CItemProperties> look(record->Clone());
    if (!look)
        return;
    look->ClearSizeFlags();
    item->SetProperties(look.get());
}

// Whether the item (a landmass or a nested parent) holds the other item, two levels down.
bool Holds(CItem* parent, CItem* target, int depth = 3)
{
    if (depth == 0)
        return false;
    std::vector<CItem*> children;
    parent->GetAllChildrenVector(&children);
    for (CItem* child : children)
        if (child == target || Holds(child, target, depth - 1))
            return true;
    return false;
}

// The automatic finish of an Add outline: the click lies back inside the item of the kind (in
// the landmass under the start point) that holds the start point.
bool AddOutlineReturns(std::vector<CLandmassItem*>& landmasses, CItem* item, PointF click, const CAppData& data)
{
    if (landmasses.empty())
        return false;
    const PointF start = item->GetStartingPoint();
    const ItemType kind = item->GetItemType();
    CLandmassItem* base = landmasses.front();
    CLandmassItem* landmass = nullptr;
    if (base->ChildContainsPoint(start, data, nullptr, false)) {
        landmass = base;
    } else if (landmasses.size() > 1) {
        for (size_t i = landmasses.size() - 1; i >= 1 && landmass == nullptr; --i)
            if (i == 1 || (landmasses[i]->GetVisibility() && landmasses[i]->ContainsPoint(start, data)))
                landmass = landmasses[i];
    }
    if (landmass == nullptr)
        return false;
    std::vector<CItem*> children;
    landmass->GetAllChildrenVector(&children);
    for (size_t n = children.size(); n-- > 0;) {
        CItem* child = children[n];
        if (!child->GetVisibility() || !child->ContainsPoint(start, data))
            continue;
        if (child->GetItemType() == kind)
            return child->ContainsPoint(click, data);
        std::vector<CItem*> inner;
        child->GetAllChildrenVector(&inner);
        for (size_t m = inner.size(); m-- > 0;) {
            CItem* sub = inner[m];
            if (sub->GetItemType() == kind && sub->GetVisibility() && sub->ContainsPoint(start, data))
                return sub->ContainsPoint(click, data);
        }
        return false;
    }
    return false;
}

} // namespace

void CVLTView::ProcessPathToolLDown(PointF point, CItem* item, CToolSettings* settings)
{
    if (item == nullptr || settings == nullptr || Landmasses() == nullptr || Landmasses()->empty())
        return;
    item->SetToolSettings(settings);
    item->SetAppData(*GetAppData());
    const CAppData data = *GetAppData();
    auto& landmasses = *Landmasses();
    const MapPenType pen = settings->PenType;
    const ItemType kind = item->GetItemType();
    auto capture = [this] {
        if (m_pMapWindow != nullptr && !m_pMapWindow->HasCapture())
            m_pMapWindow->CaptureMouse();
    };

    // the first point
    if (item->GetNumberPoints() == 0) {
        if (settings->Following) {
            CItem* outline = PointFollow(point, kind);
            if (outline != nullptr && outline->GetItemPath() != nullptr)
                point = outline->GetPerimeterPoint(point);
        }
        item->AddPoint(point);
        if (settings->Merge) {
            // a branch of the item it starts on: that item's look, its own sizes
            const PointF start = item->GetStartingPoint();
            for (size_t i = landmasses.size(); i-- > 0;) {
                CLandmassItem* landmass = landmasses[i];
                if (!landmass->GetVisibility() || !landmass->ContainsPoint(point, data))
                    continue;
                if (CItem* from = MergeTargetIn(landmass, kind, point, start, true, data)) {
                    TakeLook(item, from);
                    item->SetBranchStart(from);
                    break;
                }
            }
        }
        if (pen == PEN_SHAPE)
            capture();
        else if (settings->Following)
            m_pFollowItem = PointFollow(point, kind);
        return;
    }

    // a later point
    if (pen == PEN_SHAPE)
        return;
    bool done = false;
    if (settings->Following) {
        const PointF last = item->GetLastPoint();
        CItem* atLast = itemfigures::IsUnsetEither(last) ? nullptr : PointFollow(last, kind);
        CItem* atPoint = PointFollow(point, kind);
        GraphicsPath* preview = item->GetPreviewSegment();
        if (atLast != nullptr && atLast == atPoint && preview != nullptr && preview->GetPointCount() > 0) {
            // the followed outline's stretch between the last point and the click
            m_pFollowItem = atLast;
            const bool closes = item->IsOverStartPoint(point);
            const PointF end = closes ? item->GetStartingPoint() : atLast->GetPerimeterPoint(point);
            GraphicsPath segment, clicks;
            atLast->GetPathSegment(&segment, &clicks, last, end, item->GetItemClickPath(), nullptr);
            item->AddSegment(&segment, &clicks, closes || pen == PEN_FREEHAND, false);
            if (data.m_bShiftDown && item->GetPathType() == PATH_KIND_OPEN)
                item->NewPath();
            if (closes)
                FinishToolFromRelease(true);
            done = true;
        } else if (atLast == nullptr || atLast != atPoint) {
            m_pFollowItem = atPoint;
        }
    }

    if (!done && item->GetPathType() == PATH_KIND_OPEN) {
        // an open path stays on the landmass it started on (a branch on its item's landmass)
        const PointF start = item->GetStartingPoint();
        CItem* branch = item->IsBranchStart() ? item->GetBranchItem() : nullptr;
        CLandmassItem* home = nullptr;
        for (size_t i = landmasses.size(); i-- > 0 && home == nullptr;) {
            if (branch != nullptr && !Holds(landmasses[i], branch))
                continue;
            if (landmasses[i]->ContainsPoint(start, data))
                home = landmasses[i];
        }
        if (home != nullptr && home->ContainsPoint(point, data)) {
            item->AddPoint(point);
            if (data.m_bShiftDown && !IsBezierPen(pen))
                item->NewPath();
        }
    } else if (!done) {
        if (item->IsOverStartPoint(point) && !IsBezierPen(pen)) {
            FinishToolFromRelease(true);
        } else {
            item->AddPoint(point);
            if (settings->DrawMode == 1 && item->GetNumberPoints() >= 3 && !IsBezierPen(pen) &&
                AddOutlineReturns(landmasses, item, point, data))
                FinishToolFromRelease(true);
        }
    }
    if (IsBezierPen(pen) || pen == PEN_FREEHAND)
        capture();
}

void CVLTView::ProcessPathToolMouseMove(PointF point, CItem* item, CToolSettings* settings, CItemProperties* properties)
{
    if (item == nullptr || settings == nullptr || Landmasses() == nullptr || Landmasses()->empty())
        return;
    CAppData* data = GetAppData();
    auto& landmasses = *Landmasses();
    CLandmassItem* base = landmasses.front();
    const MapPenType pen = settings->PenType;
    const ItemType kind = item->GetItemType();
    const PointF start = item->GetStartingPoint();
    const bool begun = item->GetNumberPoints() > 0;
    const bool centreGrid = m_nGridSnap == 1 && IsSnapGridShown();
    auto hint = [&](int type, const wxString& name = wxString()) {
        m_actionHint.SetHighlightPoint(point, ActionHintType(type), name);
    };

    // 1. the rubber band, 2. along the grid tiles with centre snapping (alt: straight)
    m_actionHint.ClearHint();
    item->SetPreviewPoint(point);
    if (centreGrid && !data->m_bAltDown && (pen == PEN_LINE || pen == PEN_FRACTAL) && begun &&
        m_gridOverlay != nullptr) {
        std::vector<PointF> tiles;
        if (m_gridOverlay->GetTilePath(item->GetLastPoint(), point, &tiles, GetMapSize(), 0))
            item->SetPreviewPoint(&tiles);
    }

    // 3. shift starts a branch of an open path
    if (data->m_bShiftDown && item->GetPathType() == PATH_KIND_OPEN && begun)
        hint(23);

    // 4. following
    if (settings->Following && pen != PEN_SHAPE) {
        // nothing to follow under the pointer: the last point's outline does not matter
        const PointF last = item->GetLastPoint();
        CItem* atPoint = PointFollow(point, kind);
        CItem* atLast = itemfigures::IsUnsetEither(last) || atPoint == nullptr ? nullptr : PointFollow(last, kind);
        if (atLast != nullptr && atLast == atPoint) {
            hint(1, NameOf(atLast));
            GraphicsPath stretch;
            atLast->GetPathSegment(&stretch, nullptr, last, point, item->GetItemClickPath(), nullptr);
            if (stretch.GetPointCount() > 0)
                item->SetPreviewSegment(&stretch);
        } else if (atPoint != nullptr) {
            hint(0, NameOf(atPoint));
        }
    }

    // 5. merging into an item of the kind
    if (settings->Merge) {
        if (!begun) {
            CLandmassItem* landmass = nullptr;
            if (base->ChildContainsPoint(point, *data, nullptr, false))
                landmass = base;
            else
                for (size_t i = landmasses.size(); i-- > 1 && landmass == nullptr;)
                    if (landmasses[i]->GetVisibility() && landmasses[i]->ContainsPoint(point, *data))
                        landmass = landmasses[i];
            if (landmass != nullptr && landmass->GetItemArrayForItem(kind) != nullptr &&
                MergeTargetIn(landmass, kind, point, start, false, *data) != nullptr)
                hint(9);
        } else {
            CLandmassItem* landmass = nullptr;
            if (base->ChildContainsPoint(start, *data, nullptr, false))
                landmass = base;
            else
                for (size_t i = landmasses.size(); i-- > 1 && landmass == nullptr;)
                    if (landmasses[i]->GetVisibility() && landmasses[i]->ContainsPoint(start, *data))
                        landmass = landmasses[i];
            if (landmass == nullptr)
                landmass = base;
            CItem* into = nullptr;
            if (landmass->GetVisibility() && landmass->ContainsPoint(point, *data) &&
                landmass->GetItemArrayForItem(kind) != nullptr)
                into = MergeTargetIn(landmass, kind, point, start, true, *data);
            if (into != nullptr) {
                hint(10);
                // the preview shows the look it will merge into
                if (!item->IsBranchStart())
                    TakeLook(item, into);
            } else if (!item->IsBranchStart() && properties != nullptr) {
                item->SetProperties(properties);
            }
        }
    }

    if (item->GetPathType() == PATH_KIND_CLOSED) {
        // 6. over the start point of an outline that can close
        if (item->GetNumberPoints() > 2 && item->IsOverStartPoint(point)) {
            if (!centreGrid) {
                point = start;
                GraphicsPath* preview = item->GetPreviewSegment();
                if (preview == nullptr || preview->GetPointCount() == 0)
                    item->SetPreviewPoint(start);
            }
            hint(11);
        }
        // 7. Add and Subtract: the item the outline goes into
        const int mode = settings->DrawMode;
        if (mode == 1 || mode == 2) {
            CLandmassItem* landmass = nullptr;
            if (!begun) {
                if (base->ChildContainsPoint(point, *data, nullptr, false))
                    landmass = base;
                else
                    for (size_t i = landmasses.size(); i-- > 0 && landmass == nullptr;)
                        if (landmasses[i]->GetVisibility() && landmasses[i]->ContainsPoint(point, *data))
                            landmass = landmasses[i];
            } else if (base->ChildContainsPoint(start, *data, nullptr, false)) {
                if (base->ChildContainsPoint(point, *data, nullptr, false))
                    landmass = base;
            } else {
                for (size_t i = landmasses.size(); i-- > 1;) {
                    if (!landmasses[i]->GetVisibility() || !landmasses[i]->ContainsPoint(start, *data))
                        continue;
                    if (landmasses[i]->ContainsPoint(point, *data))
                        landmass = landmasses[i];
                    break;
                }
            }
            if (landmass != nullptr && kind == ITEM_LANDMASS) {
                if (landmass == base) {
                    if (!begun)
                        hint(26);
                } else if (!begun) {
                    hint(mode == 1 ? 13 : 16, NameOf(landmass));
                } else if (mode == 1) {
                    hint(14, NameOf(landmass));
                }
            } else if (landmass != nullptr) {
                const CAppData here = AtPoint(*data, point);
                bool hinted = false, ended = false;
                // one child of the kind: true when the search ends with it
                auto test = [&](CItem* child, bool boundaryForm) {
                    if (!begun) {
                        const bool under = boundaryForm && kind == ITEM_BOUNDARY ? child->ContainsPoint(here)
                                                                                 : child->ContainsPoint(point, here);
                        if (under) {
                            hint(mode == 1 ? 13 : 16, NameOf(child));
                            hinted = true;
                        }
                        return hinted;
                    }
                    if (!child->ContainsPoint(start, *data))
                        return false;
                    if (mode == 1 && child->ContainsPoint(point, *data)) {
                        hint(14, NameOf(child));
                        hinted = true;
                    }
                    ended = true;
                    return true;
                };
                std::vector<CItem*> children;
                landmass->GetAllChildrenVector(&children);
                for (size_t n = children.size(); n-- > 0 && !hinted && !ended;) {
                    CItem* child = children[n];
                    if (!child->GetVisibility())
                        continue;
                    if (child->GetItemType() == kind) {
                        test(child, true);
                        continue;
                    }
                    std::vector<CItem*> inner;
                    child->GetAllChildrenVector(&inner);
                    for (size_t m = inner.size(); m-- > 0;)
                        if (inner[m]->GetItemType() == kind && test(inner[m], false))
                            break;
                }
                if (!hinted && !begun)
                    hint(26);
            }
        }
    }

    // 8. the spiral and platform stairs' angle stages
    if (auto* stairs = dynamic_cast<CStairsItem*>(item)) {
        const int stairKind = int(GetViewHost().tools.stairs.StairKind);
        if (stairKind == 2 || (stairKind == 1 && data->m_nToolSubType == TOOL_STAIRS)) {
            if (stairs->GetSpiralState() == 2)
                hint(19);
            else if (stairs->GetSpiralState() == 3)
                hint(20);
        }
    }

    // 9. a bridge starts and ends over a road or a path
    if (data->m_nToolSubType == TOOL_BRIDGE) {
        CLandmassItem* landmass = nullptr;
        for (size_t i = landmasses.size(); i-- > 0 && landmass == nullptr;)
            if (landmasses[i]->GetVisibility() && landmasses[i]->ContainsPoint(point, *data))
                landmass = landmasses[i];
        if (landmass != nullptr && (FirstContaining(landmass->GetItemArrayForItem(ITEM_ROAD), point, *data, false) ||
                                    FirstContaining(landmass->GetItemArrayForItem(ITEM_PATH), point, *data, false)))
            hint(begun ? 22 : 21);
    }

    // 10. only the rubber band's area is drawn again (the band alone while the rest of the
    // outline is shown as it stands; the paint measures the preview again)
    if (!DirtyBandOnly(item))
        AddToDirtyRegion(item->GetPreviewBounds(true));
    TriggerScreenUpdate(SCREEN_UPDATE_TEMP_ITEM, nullptr, kUnset);
    data->m_nCursorType = CursorType(m_actionHint.GetHintType() == ACTION_HINT_REFUSED ? 19 : 10);
}

void CVLTView::ProcessPathToolMouseMoveDragging(PointF point, CItem* item, CToolSettings* settings, bool control)
{
    if (item == nullptr || settings == nullptr || Landmasses() == nullptr || Landmasses()->empty())
        return;
    CAppData* data = GetAppData();
    auto& landmasses = *Landmasses();
    const MapPenType pen = settings->PenType;
    const bool dragsShape = pen == PEN_SHAPE || (settings->DrawMode == 3 && settings->ShapeKind != 3);

    if (!dragsShape) {
        if (IsBezierPen(pen)) {
            if (item->GetItemType() != ITEM_LANDMASS) {
                // the handle is dragged only inside the landmass of the start point
                const PointF start = item->GetStartingPoint();
                CLandmassItem* home = nullptr;
                for (size_t i = landmasses.size(); i-- > 0 && home == nullptr;)
                    if (landmasses[i]->ContainsPoint(start, *data))
                        home = landmasses[i];
                if (home == nullptr || !home->ContainsPoint(data->m_ptMouse, *data))
                    return;
            }
            item->MoveBezier(point);
        } else if (pen == PEN_FREEHAND) {
            const bool overStart = item->IsOverStartPoint(point);
            if (!overStart && !itemfigures::IsUnsetEither(item->GetStartingPoint())) {
                item->AddPoint(point);
            } else if (overStart && item->GetNumberPoints() > 5) {
                FinishToolFromRelease(true);
                return;
            }
            if (settings->Following)
                if (CItem* outline = PointFollow(point, ITEM_PARTITION))
                    m_actionHint.SetHighlightPoint(point, ActionHintType(1), NameOf(outline));
        }
    } else {
        // the shape being dragged, its corner snapped to the grid or the guidelines
        PointF snapped = point;
        if (m_nGridSnap == 0 && IsSnapGridShown())
            snapped = m_gridOverlay->CalculateSnapCoordinates(point, GetMapSize(), control, 0);
        else if (m_nGridSnap == 1 && IsSnapGridShown())
            snapped = m_gridOverlay->CalculateSnapCenter(point, GetMapSize(), control, 0);
        else if (m_pDoc != nullptr && !m_pDoc->m_guidelines.empty())
            snapped = CalculateGuidelineSnap(point);
        item->SetPreviewPoint(snapped);
    }
    AddToDirtyRegion(item->GetPreviewBounds(true));
    TriggerScreenUpdate(SCREEN_UPDATE_TEMP_ITEM, nullptr, kUnset);
}

void CVLTView::ProcessPathToolLUp(PointF point, CItem* item, CToolSettings* settings)
{
    if (item == nullptr || settings == nullptr || Landmasses() == nullptr || Landmasses()->empty())
        return;
    const CAppData data = *GetAppData();
    auto& landmasses = *Landmasses();
    const MapPenType pen = settings->PenType;

    // the release of a refused press does nothing
    if (m_actionHint.GetHintType() == ACTION_HINT_REFUSED)
        return;
    // 1. the dragged shape is complete (a stamped one was finished by its press)
    if (pen == PEN_SHAPE) {
        if (item->GetNumberPoints() > 0) {
            // a quick drag's motions may be folded into its release: the shape ends where the
            // button came up (the point is snapped as the drag snaps its corner)
            item->SetPreviewPoint(point);
            FinishToolFromRelease(true);
        }
        return;
    }
    // 2. the end of the segment drawn
    PointF end = point;
    if (IsBezierPen(pen)) {
        end = pen == PEN_BEZIER_FRACTAL ? item->FinishBezierFractal(point, *settings) : item->FinishBezier(point);
        if (data.m_bShiftDown && item->GetPathType() == PATH_KIND_OPEN)
            item->NewPath();
    }
    // 3. an outline drawn by dragging closes on its start point or comes back into its item
    if (item->GetPathType() == PATH_KIND_CLOSED && (IsBezierPen(pen) || pen == PEN_FREEHAND)) {
        if (item->IsOverStartPoint(end))
            FinishToolFromRelease(false);
        else if (item->GetNumberPoints() > 2 && settings->DrawMode == 1 &&
                 AddOutlineReturns(landmasses, item, end, data)) {
            FinishToolFromRelease(true);
            return;
        }
    }
    // 4. released on an item of the kind: the landmass joins the new path onto it
    if (!settings->Merge || item->GetNumberPoints() < 2)
        return;
    const PointF start = item->GetStartingPoint();
    CLandmassItem* landmass = landmasses.front();
    for (size_t i = landmasses.size(); i-- > 1;)
        if (landmasses[i]->ContainsPoint(start, data)) {
            landmass = landmasses[i];
            break;
        }
    if (!landmass->ContainsPoint(end, data))
        return;
    const ItemType kind = item->GetItemType();
    bool joins = FirstContaining(landmass->GetItemArrayForItem(kind), end, data, true) != nullptr;
    if (!joins) {
        std::vector<CParentItem*> parents;
        landmass->GetAllParentsVector(&parents);
        for (size_t k = parents.size(); k-- > 0 && !joins;) {
            CParentItem* parent = parents[k];
            if (parent->ContainsPoint(point, data) && parent->ContainsPoint(start, data))
                joins = FirstContaining(parent->GetItemArrayForItem(kind), end, data, true) != nullptr;
        }
    }
    if (joins)
        FinishToolFromRelease(true);
}
