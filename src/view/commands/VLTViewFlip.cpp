// Flip and Rotate: the selection mirrored or turned in place, or about its common centre with
// the transform tool; the area-weighted centre of the selection and one matrix applied to it.
#include <cstdint>
#include <cstring>
#include <vector>
#include "app/VizOdirazaDoc.h"
#include "archive/InterfaceGlobals.h"
#include "gdiplus/Gdiplus.h"
#include "geometry/ScansCentroid.h"
#include "items/core/CentroidMemo.h"
#include "items/landmass/LandmassItem.h"
#include "view/VLTView.h"

using namespace Gdiplus;

namespace {
const PointF kNoPoint(-1.0f, -1.0f);

RectF Union(const RectF& a, const RectF& b, bool* first)
{
    if (*first) {
        *first = false;
        return b;
    }
    RectF r;
    RectF::Union(r, a, b);
    return r;
}

// A box's bounds grown by the shoreline reach, or by 1 without one.
RectF GrownByReach(RectF r, double reach)
{
    if (reach > 0.0)
        r.Inflate(float(reach), float(reach));
    else
        r = RectF(r.X - 1, r.Y - 1, r.Width + 2, r.Height + 2);
    return r;
}
// The selection's outlines as a kind of path in the centroid memo, apart from every item's.
constexpr int kSelectionOutlines = -0x5E1EC7;

// What the selection's outlines are made from, item by item in the order they are gathered: a
// point item's box, another item's path kind and its path's stamp (a path showing a stamp seen
// before has the points it had then). Equal words give equal outlines, so that every paint of
// an unchanged selection does not gather all its outlines again (a road's short figures are
// widened for it) to find its centre.
void AppendOutlineWords(CItem* item, std::vector<std::uint64_t>& words)
{
    words.push_back(std::uint64_t(0x5E1EC7) << 8 | std::uint64_t(item->GetPathType()));
    if (item->GetPathType() == PATH_KIND_POINT) {
        const RectF box = item->GetBounds(false);
        std::uint32_t bits[4];
        std::memcpy(bits, &box, sizeof bits);
        words.push_back(std::uint64_t(bits[0]) << 32 | bits[1]);
        words.push_back(std::uint64_t(bits[2]) << 32 | bits[3]);
        return;
    }
    const GraphicsPath* path = item->GetItemPath();
    words.push_back(path != nullptr ? path->GetStamp() : 0);
}

// The selection centre last measured, with what its outlines were made from.
struct KeptCentre {
    std::vector<std::uint64_t> words;
    PointF centre;
};
} // namespace

// ---------------------------------------------------------------- centroid and transform

PointF CVLTView::GetSelectionCentroid()
{
    if (Landmasses() == nullptr)
        return kNoPoint;
    auto& list = *Landmasses();
    std::vector<std::uint64_t> words;
    std::vector<CItem*> items;
    for (size_t i = 0; i < list.size(); ++i) {
        if (!((i > 0 && list[i]->IsSelected()) || list[i]->IsChildSelected()))
            continue;
        words.push_back(std::uint64_t(i) << 1 | 1);
        if (list[i]->IsSelected()) {
            AppendOutlineWords(list[i], words);
            continue;
        }
        items.clear();
        list[i]->GetVectorAllSelectedItems(&items);
        for (CItem* item : items)
            if (item != nullptr)
                AppendOutlineWords(item, words);
    }
    static KeptCentre kept;
    if (!words.empty() && words == kept.words)
        return kept.centre;
    GraphicsPath path(FillModeAlternate);
    for (size_t i = 0; i < list.size(); ++i)
        if ((i > 0 && list[i]->IsSelected()) || list[i]->IsChildSelected())
            list[i]->GetSelectionPath(&path);
    // Every paint of a selection asks for its centre: measured once for the outlines it has.
    const centroidmemo::Key key = centroidmemo::KeyOf(path, kSelectionOutlines);
    PointF centre;
    if (!centroidmemo::Find(key, centre)) {
        centre = scans::Centroid(path);
        centroidmemo::Keep(key, centre);
    }
    kept.words = std::move(words);
    kept.centre = centre;
    return centre;
}

void CVLTView::TransformSelection(Matrix* matrix, bool first, bool second)
{
    if (Landmasses() == nullptr)
        return;
    auto& list = *Landmasses();
    for (size_t i = list.size(); i-- > 0;) {
        CLandmassItem* landmass = list[i];
        const bool whole = landmass->IsSelected() && !landmass->GetLockStatus();
        if (!whole && !landmass->IsChildSelected())
            continue;
        landmass->SetAppData(*GetAppData());
        landmass->Transform(matrix, true, first, second);
    }
    m_selectionBox.Transform(matrix);
}

// ---------------------------------------------------------------- flips

void CVLTView::FlipSelection(bool horizontal)
{
    if (m_pDoc == nullptr || Landmasses() == nullptr)
        return;
    auto& list = *Landmasses();
    const double reach = GetShownShorelineReach();
    const bool transformTool = GetAppData()->m_nToolSubType == TOOL_TRANSFORM;
    bool pivotMode = false;
    PointF pivot;
    if (IsMultiSelection() && transformTool) {
        pivot = GetSelectionCentroid();
        AddToDirtyRegion(GrowByUpdateMargin(GrownByReach(m_selectionBox.GetBounds(m_dSelectionAngle), reach)));
        pivotMode = true;
    }
    auto before = [&](CLandmassItem* landmass) {
        return transformTool ? GrownByReach(landmass->boundingBox.GetBounds(landmass->GetRotationAngle()), reach)
                             : landmass->GetBoundsWithShoreline(reach);
    };

    int n = 0;
    ItemType kind = ITEM_NONE;
    bool wholeMoved = false;
    for (size_t i = list.size(); i-- > 0;) {
        CLandmassItem* landmass = list[i];
        landmass->SetAppData(*GetAppData());
        if (i > 0 && landmass->IsSelected()) {
            if (pivotMode) {
                landmass->Flip(horizontal, !horizontal, pivot);
            } else {
                AddToDirtyRegion(GrowByUpdateMargin(before(landmass)));
                landmass->Flip(horizontal, !horizontal);
                landmass->SetAppData(*GetAppData());
                AddToDirtyRegion(GrowByUpdateMargin(before(landmass)));
            }
            kind = ITEM_LANDMASS;
            wholeMoved = true;
            ++n;
        } else if (landmass->IsChildSelected()) {
            kind = landmass->GetSelectedChildType();
            const RectF changed =
                pivotMode ? landmass->Flip(horizontal, !horizontal, pivot) : landmass->Flip(horizontal, !horizontal);
            AddToDirtyRegion(GrowByUpdateMargin(changed));
            ++n;
        }
    }
    if (pivotMode) {
        RectF now;
        bool first = true;
        for (size_t i = 0; i < list.size(); ++i) {
            if (i > 0 && list[i]->IsSelected())
                now = Union(now, list[i]->GetBoundsWithShoreline(reach), &first);
            else if (list[i]->IsChildSelected())
                now = Union(now, list[i]->GetSelectionRect(false), &first);
        }
        if (!first)
            AddToDirtyRegion(GrowByUpdateMargin(now));
    }
    const RectF undo = GetDirtyBounds();
    const std::vector<int> ids = GetVectorSelectedIDs();
    const UndoRedoAction action = horizontal ? UNDO_ACTION_HORIZONTAL_FLIP : UNDO_ACTION_VERTICAL_FLIP;
    // A flip that leaves the map as it was (a lone label keeps its place and its text) records
    // no step: an undo step that changes nothing would make the next undo seem to do nothing.
    if (m_pDoc->GetUpdateMgr()->HoldsCurrent(m_pDocVars)) {
    } else if (n == 1) {
        m_pDoc->DocVarsUpdate(kind, action, undo, ids);
    } else {
        m_pDoc->DocVarsUpdate(UNDO_TARGET_SELECTION_16, action, undo, ids);
    }

    RectF box;
    bool first = true;
    for (size_t i = 0; i < list.size(); ++i)
        if ((i > 0 && list[i]->IsSelected()) || list[i]->IsChildSelected() || list[i]->IsGrandchildSelected())
            box = Union(box, list[i]->GetSelectionRect(false), &first);
    m_selectionBox.Set(box, box, 0.0, PointF(1.0f, 1.0f), 0.0);
    m_dSelectionAngle = 0.0;
    if (wholeMoved)
        ReCalculateShoreline(undo);
    TriggerScreenUpdate(SCREEN_UPDATE_DIRTY, nullptr, kNoPoint);
}

bool CVLTView::IsFlipRotateAllowed()
{
    if (!IsItemSelected())
        return false;
    bool kinds[64] = {};
    for (CLandmassItem* landmass : *Landmasses())
        if (landmass->IsChildSelected())
            landmass->GetMultiSelectionTypes(kinds);
    if (kinds[ITEM_DOOR_WINDOW] || kinds[ITEM_WALL_TOWER])
        return false;
    CItem* first = GetFirstSelectedItem();
    return first == nullptr || (first->GetItemType() != ITEM_DOOR_WINDOW && first->GetItemType() != ITEM_WALL_TOWER);
}

void CVLTView::OnMenuFliphorzClick(wxCommandEvent&)
{
    FlipSelection(true);
}

void CVLTView::OnMenuFlipvertClick(wxCommandEvent&)
{
    FlipSelection(false);
}

// ---------------------------------------------------------------- rotations

void CVLTView::RotateSelection90(double degrees)
{
    UpdateSelectionRotate(degrees);
    if (GetAppData()->m_nToolSubType == TOOL_TRANSFORM)
        PostSelectionChangeEvent(true);
}

void CVLTView::OnMenuRotatecwClick(wxCommandEvent&)
{
    RotateSelection90(90.0);
}

void CVLTView::OnMenuRotateccwClick(wxCommandEvent&)
{
    RotateSelection90(-90.0);
}

void CVLTView::OnMenuFliphorzUpdate(wxUpdateUIEvent& event)
{
    event.Enable(IsFlipRotateAllowed());
}

void CVLTView::OnMenuFlipvertUpdate(wxUpdateUIEvent& event)
{
    event.Enable(IsFlipRotateAllowed());
}

void CVLTView::OnMenuRotatecwUpdate(wxUpdateUIEvent& event)
{
    event.Enable(IsFlipRotateAllowed());
}

void CVLTView::OnMenuRotateccwUpdate(wxUpdateUIEvent& event)
{
    event.Enable(IsFlipRotateAllowed());
}
