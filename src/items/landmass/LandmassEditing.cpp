// CLandmassItem: moving, scaling and re-projecting the landmass or its selected children,
// merging selected children of one kind, and what the end of a drag re-renders and re-parents.
#include <algorithm>

#include "archive/AppServices.h"
#include "items/core/DirtyRect.h"
#include "items/landmass/LandmassItem.h"
#include "items/landmass/ChildBoxes.h"
#include "items/overland/LakeItem.h"
#include "items/overland/RiverItem.h"

using namespace Gdiplus;

namespace {

const RectF kEmpty(0.0f, 0.0f, 0.0f, 0.0f);

// The base landmass's drag steps without re-render, gathered until the step that re-renders.
RectF g_baseDragRect = kEmpty;

bool Overlap(const RectF& a, const RectF& b)
{
    return a.X + a.Width > b.X && a.Y + a.Height > b.Y && b.X + b.Width > a.X && b.Y + b.Height > a.Y;
}

void PostLayers(bool deleteItem, int landmass, ItemType kind, int position)
{
    if (!AppServices().HasMainFrame())
        return;
    auto* entry = new CLayersItem();
    entry->SetLandmassPosition(landmass);
    if (deleteItem) {
        entry->SetItemType(kind);
        entry->SetItemPosition(position);
        AppServices().PostLayersDeleteItem(entry);
    } else {
        entry->SetParentItemType(kind);
        entry->SetParentPosition(position);
        AppServices().PostLayersAddChildren(entry);
    }
}

} // namespace

void CLandmassItem::SetPosition(PointF centre, bool)
{
    const PointF c = FindCentroid(nullptr);
    Matrix move;
    move.Translate(centre.X - c.X, centre.Y - c.Y);
    Transform(&move, true, false, false);
}

void CLandmassItem::LandmassScaleByFactor(double factor)
{
    if (baseLandmass)
        return;
    if (!selected) {
        selected = true;
        UpdatedSelectedTickCount();
    }
    Matrix scale;
    scale.Scale(static_cast<REAL>(factor), static_cast<REAL>(factor));
    Transform(&scale, true, true, true);
    selected = false;
    selectedTickCount = 0;
}

RectF CLandmassItem::Transform(Matrix* matrix, bool withChildren, bool render, bool third)
{
    RectF result = kEmpty;
    if (matrix == nullptr)
        return result;
    if (withChildren) {
        if (selected) {
            TransformChildren(matrix, render, third);
            InvalidateChildBoxes();
        } else {
            for (CItem* child : selectedChildren) {
                if (child->GetLockStatus() && !child->IsChildSelected())
                    continue;
                if (child->GetItemType() == ITEM_RIVER) {
                    RectF before;
                    if (RiverArea(child, before))
                        AddDirtyRect(riverRunArea, before);
                    else
                        riverRunUnsure = true;
                }
                child->SetAppData(appData);
                AddDirtyRect(result, child->Transform(matrix, true, render, third));
                TouchChildBox(child);
            }
        }
    }
    if (selected && !baseLandmass)
        result = CItem::Transform(matrix, render);
    if (baseLandmass) {
        if (render) {
            if (!IsEmptyRect(g_baseDragRect))
                result = JoinRects(result, g_baseDragRect);
            g_baseDragRect = kEmpty;
        } else {
            AddDirtyRect(g_baseDragRect, result);
        }
    }
    if (render || !selected)
        PreRenderCombined(false, wxString(), result, true);
    return result;
}

void CLandmassItem::TransformProjection(CBaseProjection* from, CBaseProjection* to)
{
    InvalidateChildBoxes();
    CItem::TransformProjection(from, to);
    std::vector<CItem*> all;
    GetAllChildrenVector(&all);
    for (CItem* child : all) {
        child->SetAppData(appData);
        child->TransformProjection(from, to);
    }
}

ItemType CLandmassItem::EditMerge(RectF* dirty, BooleanPathOperation operation, int landmass,
                                  wxProgressDialog* progress)
{
    RectF rect = kEmpty;
    if (selectedChildren.empty()) {
        if (dirty != nullptr)
            *dirty = kEmpty;
        return ITEM_NONE;
    }
    CItem* last = selectedChildren.back();
    if (last->IsChildSelected()) {
        const ItemType merged = last->EditMerge(&rect, operation, landmass, progress);
        PreRenderCombined(false, wxString(), rect, false);
        if (dirty != nullptr)
            *dirty = rect;
        return merged;
    }
    const ItemType kind = last->GetItemType();
    std::vector<CItem*>* list = GetItemArrayForItem(kind);
    if (list == nullptr) {
        if (dirty != nullptr)
            *dirty = kEmpty;
        return ITEM_NONE;
    }
    const auto nextSelected = [list](size_t from) {
        size_t i = from;
        while (i < list->size() && !(*list)[i]->IsSelected())
            ++i;
        return i;
    };
    size_t t = nextSelected(0);
    while (t < list->size()) {
        const size_t j = nextSelected(t + 1);
        if (j >= list->size())
            break;
        CItem* target = (*list)[t];
        CItem* other = (*list)[j];
        rect = JoinRects(target->GetBounds(false), other->GetBounds(false));
        if (!target->Merge(other, operation, progress))
            break;
        target->SetGroupNumber(-1);
        if (operation == BooleanPathIntersection) {
            if (auto* parent = dynamic_cast<CParentItem*>(target)) {
                CLayersItem entry;
                entry.SetLandmassPosition(landmass);
                entry.SetParentPosition(static_cast<int>(t));
                entry.SetParentItemType(kind);
                parent->DeleteChildrenOutsideOutline(entry);
            }
        }
        RemoveFromSelection(other);
        delete other;
        list->erase(list->begin() + static_cast<std::ptrdiff_t>(j));
        PostLayers(true, landmass, kind, static_cast<int>(j));
        selectedChildren.clear();
        GraphicsPath* path = target->GetItemPath();
        if (path != nullptr && path->GetPointCount() > 0) {
            selectedChildren.push_back(target);
            if (target->GetChildrenCount() > 0)
                PostLayers(false, landmass, kind, static_cast<int>(t));
            continue;
        }
        // Nothing left of the target: it goes too, and the pass goes on with the next selected
        // item (never with an unselected one that moved up into its place).
        delete target;
        list->erase(list->begin() + static_cast<std::ptrdiff_t>(t));
        PostLayers(true, landmass, kind, static_cast<int>(t));
        t = nextSelected(t);
    }
    PreRenderCombined(false, wxString(), rect, false);
    if (dirty != nullptr)
        *dirty = rect;
    return kind;
}

bool CLandmassItem::RiverArea(CItem* river, RectF& area)
{
    auto* water = dynamic_cast<CRiverItem*>(river);
    if (water == nullptr || water->geometryDirty || water->GetRiverOutline() == nullptr)
        return false;
    area = river->GetRotatedBounds();
    GraphicsPath* outline = water->GetRiverOutline();
    if (outline->GetPointCount() > 0) {
        RectF built;
        outline->GetBounds(&built);
        AddDirtyRect(area, built);
    }
    // the coast's band the mouth cuts and the edge's smoothing
    area.Inflate(4.0f, 4.0f);
    return true;
}

void CLandmassItem::AddChildrenWithin(const RectF& area, std::vector<CItem*>& out)
{
    // edges touching count
    RectF around = area;
    around.Inflate(1.0f, 1.0f);
    std::vector<CItem*> near;
    for (int kind = 0; kind < kKindCount; ++kind) {
        if (lists[kind].empty())
            continue;
        ChildBoxes().Query(static_cast<ItemType>(kind), lists[kind], around, near);
        out.insert(out.end(), near.begin(), near.end());
    }
}

RectF CLandmassItem::FinishDragging(ToolSubType tool, unsigned char* action, std::vector<CItem*>* moved,
                                    std::vector<CItem*>* landmasses, int landmass, bool reparent)
{
    const ToolSubType before = appData.m_nToolSubType;
    WriteAppData().m_nToolSubType = tool;
    WriteAppData().m_bDragging = false;
    RectF dirty = kEmpty;
    // where the moved rivers stood during this run; the next run starts afresh
    RectF riverArea = riverRunArea;
    bool riverUnsure = riverRunUnsure || IsEmptyRect(riverRunArea);
    riverRunArea = kEmpty;
    riverRunUnsure = false;
    const RectF shoreClosed = shoreClosedLakes;
    shoreClosedLakes = kEmpty;
    lastReleaseArea = kEmpty;
    lastReleaseKnown = false;
    const auto clearLightRect = [this] {
        for (int& v : dragRenderRect)
            v = 0;
    };
    if (selectedChildren.empty()) {
        if (action != nullptr) {
            if (*action != 0)
                moving = *action;
            else
                *action = moving;
        }
        const bool edited = (tool == TOOL_TRANSFORM && (moving & (2 | 4 | 8)) != 0) ||
                            ((tool == TOOL_SELECT || tool == TOOL_BOX_SELECT) && (moving & 8) != 0);
        if (edited) {
            ReRenderAll(kEmpty, nullptr, static_cast<UndoRedoAction>(42), static_cast<UndoRedoTarget>(41));
            PreRenderItem(false, wxString(), kEmpty);
            PreRenderCombined(false, wxString(), kEmpty, false);
            ClearPointAndSegmentSelection();
        } else if (before == TOOL_POINTS_EDIT && (IsPointSelected() || selectedSegmentStart != -1)) {
            // The coast's nodes were dragged: its picture was drawn at drag quality, without the
            // river mouths' cut, and composed so; drawn again whole now that it is let go.
            PreRenderItem(false, wxString(), kEmpty);
            PreRenderCombined(false, wxString(), kEmpty, false);
        }
        clearLightRect();
        return dirty;
    }
    if (action != nullptr)
        moving = *action;
    const bool acts = tool == TOOL_TRANSFORM || ((tool == TOOL_SELECT || tool == TOOL_BOX_SELECT) && (moving & 8) != 0);
    if (!acts) {
        if (tool == TOOL_POINTS_EDIT)
            dirty = FinishPointsDrag();
        clearLightRect();
        return dirty;
    }
    bool riverRendered = false, labelsMoved = false, ownRendered = false;
    // whether a moved river was drawn again (not all of them kept their pictures), and a lake
    bool riverRedrawn = false, lakeRedrawn = false;
    // What the pixels of the release change: as dirty, but a part that reports nothing changed
    // (an empty rectangle at the origin) adds nothing; and the same without the moved rivers.
    RectF changed = kEmpty, besideRivers = kEmpty;
    const auto add = [&](const RectF& r, bool river = false) {
        AddDirtyRect(dirty, r);
        changed = UniteDirty(changed, r);
        if (!river)
            besideRivers = UniteDirty(besideRivers, r);
    };
    std::vector<CItem*> children(selectedChildren.begin(), selectedChildren.end());
    // A river released as a whole (not its own children) that is not left out as locked.
    const auto movedRiver = [&](CItem* child) -> CRiverItem* {
        if (child->GetItemType() != ITEM_RIVER || child->IsChildSelected() ||
            (child->GetLockStatus() && before != TOOL_POINTS_EDIT))
            return nullptr;
        return dynamic_cast<CRiverItem*>(child);
    };
    std::vector<CRiverItem*> run;
    std::vector<RectF> runBounds;
    for (size_t i = 0; i < children.size(); ++i) {
        CItem* child = children[i];
        if (movedRiver(child) != nullptr) {
            // A run of such rivers side by side in the selection: each released in turn, then
            // their pictures tested together (each river's test reads the river and its parent
            // alone).
            run.clear();
            runBounds.clear();
            for (; i < children.size(); ++i) {
                CRiverItem* water = movedRiver(children[i]);
                if (water == nullptr)
                    break;
                water->SetAppData(appData);
                TouchChildBox(water);
                water->FinishDragging(tool, action, moved, landmasses, landmass, reparent);
                run.push_back(water);
                runBounds.push_back(water->GetRotatedBounds());
            }
            --i;
            const std::vector<bool> kept = CRiverItem::PreRenderMovedAll(run);
            for (size_t k = 0; k < run.size(); ++k) {
                if (!kept[k])
                    riverRedrawn = true;
                riverRendered = true;
                RectF now;
                if (RiverArea(run[k], now))
                    AddDirtyRect(riverArea, now);
                else
                    riverUnsure = true;
                add(runBounds[k], true);
            }
            continue;
        }
        child->SetAppData(appData);
        TouchChildBox(child);
        if (child->IsChildSelected()) {
            add(child->FinishDragging(tool, action, moved, nullptr, landmass, reparent));
            if (!child->IsChildSelected())
                RemoveFromSelection(child);
            continue;
        }
        if (child->GetLockStatus() && before != TOOL_POINTS_EDIT)
            continue;
        RectF r = child->FinishDragging(tool, action, moved, landmasses, landmass, reparent);
        const bool river = child->GetItemType() == ITEM_RIVER;
        if (river) {
            // (a river of another class: drawn again)
            r = child->GetRotatedBounds();
            child->PreRenderItem(false, wxString(), kEmpty);
            riverRedrawn = true;
            riverRendered = true;
            RectF now;
            if (RiverArea(child, now))
                AddDirtyRect(riverArea, now);
            else
                riverUnsure = true;
        }
        add(r, river);
        if (child->GetItemType() == ITEM_LABEL || child->GetItemType() == ITEM_FEATURE)
            labelsMoved = true;
    }
    if (riverRendered) {
        // Every lake over the dirty rectangle counts in it, but only those the rivers' water
        // reaches where they stood and stand (or the moved children) can look other than their
        // pictures: those alone are drawn again. (The dirty rectangle reaches to the map's corner
        // when a child reported nothing changed.)
        const RectF reach = riverUnsure ? kEmpty : UniteDirty(changed, riverArea);
        for (CItem* lake : lists[ITEM_WATER]) {
            const RectF bounds = lake->GetBounds(false);
            // (a lake the drag drew with its shores closed is drawn open again, wherever the
            // rivers went)
            const bool closed = Overlap(bounds, shoreClosed);
            if (!Overlap(bounds, dirty) && !closed)
                continue;
            if (!closed && !riverUnsure && !Overlap(bounds, reach)) {
                AddDirtyRect(dirty, bounds);
                continue;
            }
            lake->SetAppData(appData);
            lake->PreRenderItem(false, wxString(), kEmpty);
            lakeRedrawn = true;
            releaseChanged.push_back(lake);
            add(bounds);
        }
        if (Overlap(GetBounds(false), dirty)) {
            PreRenderItem(false, wxString(), kEmpty);
            ownRendered = true;
        }
    }
    if (labelsMoved) {
        // The selected labels and features are among the children released: each list is walked
        // by address for them, without reading the objects of the many that were not selected.
        std::vector<CItem*> released;
        for (CItem* child : children)
            if (child->GetItemType() == ITEM_LABEL || child->GetItemType() == ITEM_FEATURE)
                released.push_back(child);
        std::sort(released.begin(), released.end());
        for (ItemType kind : {ITEM_LABEL, ITEM_FEATURE}) {
            std::vector<CItem*>& list = lists[kind];
            for (size_t i = 0; i < list.size();) {
                CItem* item = list[i];
                RectF r = kEmpty;
                if (std::binary_search(released.begin(), released.end(), item) && item->IsSelected() &&
                    AddItemToChangeParentArray(moved, landmasses, item, landmass, &r, reparent)) {
                    add(r);
                    continue;  // the item left the list; the next one moved up
                }
                ++i;
            }
        }
    }
    // (lights take part only where there are some: a run of presses composed while dragging)
    bool lightsAdded = false;
    if (dragRenderRect[2] != 0 && dragRenderRect[3] != 0 && !lists[ITEM_LIGHT_SOURCE].empty()) {
        lightsAdded = true;
        const RectF pending(static_cast<REAL>(dragRenderRect[0]), static_cast<REAL>(dragRenderRect[1]),
                            static_cast<REAL>(dragRenderRect[2]), static_cast<REAL>(dragRenderRect[3]));
        for (CItem* light : lists[ITEM_LIGHT_SOURCE])
            if (light->GetVisibility() && Overlap(light->GetBounds(false), pending))
                AddDirtyRect(dirty, light->GetBounds(false));
        AddLightSourceUpdate(&dirty);
    }
    if (dirty.Width != 0.0f || dirty.Height != 0.0f) {
        if (moved != nullptr && !moved->empty()) {
            cachedBounds = RectF(-1.0f, -1.0f, 0.0f, 0.0f);
            RecomputeBoundingBox();
        }
        // A river drawn again changes its water, its mouths in the coast and the lakes it
        // re-rendered: composed where it stood and stands and over those lakes; the whole
        // landmass when a river's water was not known or lights took part.
        RectF compose = dirty;
        if (riverRendered)
            compose = riverUnsure || lightsAdded ? kEmpty : UniteDirty(changed, riverArea);
        // Rivers that all kept their pictures show what the presses composed where they stood
        // and stand: with no lake drawn again and no coast of a picture of its own cut by their
        // mouths, only what changed beside them is composed (nothing, when nothing did).
        const bool riversAsComposed = riverRendered && !riverRedrawn && !riverUnsure && !lightsAdded &&
                                      !lakeRedrawn && !(ownRendered && renderBitmap != nullptr);
        if (riversAsComposed)
            compose = besideRivers;
        if (!riversAsComposed || compose.Width != 0.0f || compose.Height != 0.0f)
            PreRenderCombined(false, wxString(), compose, ownRendered);
    }
    clearLightRect();
    // what the release changed: the children it moved and those it drew again, and where
    if (!releaseNoted) {
        releaseArea = kEmpty;
        releaseAreaKnown = true;
    }
    lastReleaseArea = riverRendered ? UniteDirty(changed, riverArea) : changed;
    lastReleaseKnown = !lightsAdded && !(riverRendered && riverUnsure);
    releaseArea = UniteDirty(releaseArea, lastReleaseArea);
    releaseAreaKnown = releaseAreaKnown && lastReleaseKnown;
    releaseNoted = true;
    releaseChanged.insert(releaseChanged.end(), children.begin(), children.end());
    if (lightsAdded)
        releaseChanged.insert(releaseChanged.end(), lists[ITEM_LIGHT_SOURCE].begin(), lists[ITEM_LIGHT_SOURCE].end());
    return dirty;
}

RectF CLandmassItem::FinishPointsDrag()
{
    const RectF riverMoved = pointsDragRiverArea;
    pointsDragRiverArea = kEmpty;
    RectF area = kEmpty;
    if (selectedChildren.empty())
        return kEmpty;
    CItem* child = selectedChildren.back();
    if (child->IsChildSelected())
        return kEmpty;
    if (child->GetItemType() == ITEM_RIVER && !IsEmptyRect(riverMoved)) {
        // The lakes there were drawn, if at all, while the river was held (their shores closed
        // across it): drawn again, the button up, with the river where it runs now.
        child->SetAppData(appData);
        for (CItem* lake : lists[ITEM_WATER]) {
            if (!Overlap(lake->GetBounds(false), riverMoved))
                continue;
            lake->SetAppData(appData);
            lake->PreRenderItem(false, wxString(), kEmpty);
            area = UniteDirty(area, lake->GetBounds(false));
        }
        // The coast's picture drawn while the node was dragged does not cut the mouth where the
        // river, let go, meets the coast: drawn again now that the button is up.
        if (auto* water = dynamic_cast<CRiverItem*>(child); water != nullptr) {
            water->GetCurrentRiverOutline();
            RectF now = riverMoved;
            if (RiverArea(child, now))
                now = UniteDirty(now, riverMoved);
            PreRenderItem(false, wxString(), kEmpty);
            area = UniteDirty(area, now);
        }
    } else if (auto* lake = dynamic_cast<CLakeItem*>(child); lake != nullptr && lake->geometryDirty) {
        // Drawn with a point selected, the lake kept the inner shore of its old outline: the
        // rivers would stop there, not at the shore it has now.
        RectF was = kEmpty, now = kEmpty;
        lake->GetLakeShrunkPath()->GetBounds(&was);
        lake->BuildLakeShrunkPath();
        lake->GetLakeShrunkPath()->GetBounds(&now);
        const RectF shore = UniteDirty(was, now);
        for (CItem* river : lists[ITEM_RIVER])
            if (river->GetVisibility() && Overlap(river->GetBounds(false), shore)) {
                area = shore;
                break;
            }
    }
    if (IsEmptyRect(area))
        return kEmpty;
    area.Inflate(1.0f, 1.0f);
    PreRenderCombined(false, wxString(), area, false);
    return area;
}

RectF CLandmassItem::ProcessPointsEditDrag(PointF from, PointF to, CPointEditToolSettings settings, bool dragging)
{
    for (CItem* child : selectedChildren)
        TouchChildBox(child);
    const bool wasDragging = appData.m_bDragging;
    WriteAppData().m_bDragging = dragging;
    if (selected && !locked) {
        const bool pointMove = IsPointSelected();
        const bool segmentMove = !pointMove && selectedSegmentStart != -1;
        if (!pointMove && !segmentMove)
            return kEmpty;
        Bitmap scratch(1, 1, PixelFormat32bppARGB);
        Graphics measure(&scratch);
        Region changed(outline);
        RectF before;
        changed.GetBounds(&before, &measure);
        const RectF moved = pointMove ? MovePoints(from, to, dragging) : MoveSegment(from, to, dragging);
        RectF after;
        outline->GetBounds(&after);
        const bool allPoints = settings.PointDisplay == POINT_EDIT_ALL_POINTS;
        if (wasDragging) {
            Region now(outline);
            changed.Xor(&now);
            const size_t enough = pointMove ? 1 : 2;
            if (allPoints && movedPoints.size() > enough) {
                GraphicsPath trail;
                trail.AddLines(movedPoints.data(), static_cast<INT>(movedPoints.size()));
                RectF t;
                trail.GetBounds(&t);
                changed.Union(RectF(t.X - 2.5f, t.Y - 2.5f, t.Width + 5.0f, t.Height + 5.0f));
            }
            RectF area;
            changed.GetBounds(&area, &measure);
            const RectF result(area.X - 10.0f, area.Y - 10.0f, area.Width + 20.0f, area.Height + 20.0f);
            PreRenderCombined(false, wxString(), result, true);
            return result;
        }
        RectF result;
        if (pointMove)
            result = allPoints ? JoinRects(before, after) : moved;
        else
            result = JoinRects(before, settings.PointDisplay == POINT_EDIT_CONTROL_POINTS ? GetBounds(false) : after);
        PreRenderCombined(false, wxString(), kEmpty, false);
        return result;
    }
    if (selectedChildren.empty())
        return kEmpty;
    CItem* child = selectedChildren.back();
    RectF result = kEmpty;
    if (child->GetPathType() == PATH_KIND_POINT)
        return kEmpty;
    if (child->IsChildSelected())
        result = child->ChildPointsEdit(from, to, dragging);
    else if (!child->GetLockStatus() && child->IsPointSelected())
        result = child->MovePoints(from, to, dragging);
    else if (!child->GetLockStatus() && child->selectedSegmentStart != -1)
        result = child->MoveSegment(from, to, dragging);
    else
        return kEmpty;
    if (child->GetItemType() == ITEM_RIVER)
        pointsDragRiverArea = UniteDirty(pointsDragRiverArea, result);
    if (!wasDragging && child->GetItemType() == ITEM_RIVER) {
        for (CItem* lake : lists[ITEM_WATER]) {
            if (!Overlap(lake->GetBounds(false), result))
                continue;
            CAppData still = appData;
            still.m_bDragging = false;
            lake->SetAppData(still);
            lake->PreRenderItem(false, wxString(), kEmpty);
        }
        if (Overlap(GetBounds(false), result)) {
            const bool keep = appData.m_bDragging;
            WriteAppData().m_bDragging = false;
            PreRenderItem(false, wxString(), result);
            WriteAppData().m_bDragging = keep;
        }
    }
    if (result.Width != 0.0f && result.Height != 0.0f)
        PreRenderCombined(false, wxString(), result, false);
    return result;
}
