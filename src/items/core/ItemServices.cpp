// CItem: the base bodies of the operations that the concrete kinds and parents override, and
// the centroid, point counts and drag ends the item's own operations build on.
#include <algorithm>
#include <cmath>

#include "geometry/AreaCentroid.h"
#include "items/core/CentroidMemo.h"
#include "items/core/Item.h"
#include "items/core/DirtyRect.h"
#include "properties/dungeon/WallProperties.h"

using namespace Gdiplus;

namespace {

// Marks "no point": the centroid methods return it when there is nothing to measure.
const PointF kUnsetPoint(-1.0f, -1.0f);
const RectF kEmptyRect(0.0f, 0.0f, 0.0f, 0.0f);

} // namespace

// ---------------------------------------------------------------- path queries

int CItem::GetNumberPoints()
{
    GraphicsPath* path = GetItemPath();
    if (path == nullptr)
        return 0;
    const int count = path->GetPointCount();
    if (count > 0)
        return count;
    // An item whose path is still empty counts as one point once its starting point has been
    // placed, and as none while that holds the unset marker.
    return startingPoint.X != -1.0f && startingPoint.Y != -1.0f ? 1 : 0;
}

// Looks in three places, cheapest first: the item's own two memos, the store shared by path
// content, and finally MeasureCentroid. DrawSelectionBox asks for the centroid each time it draws
// the box, so repeated calls should end at the first.
PointF CItem::FindCentroid(GraphicsPath* path)
{
    GraphicsPath* source = path != nullptr ? path : GetItemPath();
    if (source == nullptr)
        return kUnsetPoint;
    const std::uint64_t stamp = source->GetStamp();
    // The path kind is part of both keys because MeasureCentroid widens open paths: the same
    // points can have another centroid when closed.
    const int kind = static_cast<int>(pathType);
    for (const CentroidMemo& memo : centroidMemo)
        if (memo.stamp == stamp && memo.pathKind == kind)
            return memo.centre;
    // A path with the same content measured before (by this item or one read back from a
    // snapshot) gives the same centroid.
    const centroidmemo::Key key = centroidmemo::KeyOf(*source, kind);
    PointF centre;
    if (!centroidmemo::Find(key, centre)) {
        centre = MeasureCentroid(source);
        centroidmemo::Keep(key, centre);
    }
    // The newest result goes first and the older one moves back, in this order, or the older one
    // would be overwritten. Two paths asked for in turn both stay remembered; a third drops the
    // one stored earliest.
    centroidMemo[1] = centroidMemo[0];
    centroidMemo[0] = CentroidMemo{stamp, kind, centre};
    return centre;
}

// Does the actual work without reading or writing any memo. Changes to the result here don't reach
// centroids that are already stored.
PointF CItem::MeasureCentroid(GraphicsPath* path)
{
    GraphicsPath* source = path != nullptr ? path : GetItemPath();
    if (source == nullptr)
        return kUnsetPoint;
    GraphicsPath* area = source;
    // Declared outside the block because area may point to it until the centroid has been taken.
    GraphicsPath widened;
    if (pathType == PATH_KIND_OPEN) {
        // Open items: each short subpath widened by a 20-unit pen so it has an area.
        std::vector<GraphicsPath*> figures;
        std::vector<bool> holes;
        SplitSubpaths(source, figures, holes);
        Pen pen(Color(255, 0, 0, 0), 20.0f);
        for (GraphicsPath* figure : figures) {
            // Subpaths of more than 24 points are added as they are and count with the area they
            // enclose themselves.
            if (figure->GetPointCount() <= 24)
                Widen(figure, &pen, false, 0.25);
            // FALSE keeps each subpath a separate figure; TRUE would join it to the previous one.
            // The points are copied, so the figure can be deleted straight away.
            widened.AddPath(figure, FALSE);
            delete figure;
        }
        area = &widened;
    }
    PointF centre;
    if (FilledAreaCentroid(area, 0.125, centre))
        return centre;
    // A figure without area (a line, a point): the midpoint of its first and last points.
    const INT points = source->GetPointCount();
    // Without this test an empty path would reach front() and back() on an empty vector, which is
    // undefined.
    if (points <= 0)
        return kUnsetPoint;
    std::vector<PointF> all(static_cast<size_t>(points));
    source->GetPathPoints(all.data(), points);
    // First point (10, 20) and last point (30, 60) give (20, 40). Points between them have no
    // influence.
    return PointF((all.front().X + all.back().X) / 2.0f, (all.front().Y + all.back().Y) / 2.0f);
}

// ---------------------------------------------------------------- neutral base answers

void CItem::NewPath() {}

void CItem::ClearSelectionList() {}
// The list passed in is left as it is, neither filled nor cleared.
void CItem::GetAllChildrenVector(std::vector<CItem*>*) {}
void CItem::FinalizeShapePath() {}

CItemProperties* CItem::GetSelectedItemProperties(std::vector<int>*)
{
    return nullptr;
}

// Callers have to expect null: SetName and ApplyTheme then leave the item unchanged.
CItemProperties* CItem::GetProperties()
{
    return nullptr;
}

void CItem::AddPoint(PointF) {}
void CItem::Draw(Graphics*, bool, bool, double) {}
void CItem::Draw(SvgGraphics*, double) {}

int CItem::GetChildrenCount() { return 0; }
bool CItem::AreAllChildrenVisible() { return false; }
bool CItem::IsChildSelected() { return false; }
bool CItem::IsGrandchildSelected() { return false; }
// Null from this and GetNextSelectedChild means there is no further selected child, so a loop over
// them ends at once.
CItem* CItem::GetFirstSelectedChild() { return nullptr; }
CItem* CItem::GetNextSelectedChild(CItem*) { return nullptr; }
CItem* CItem::GetLastSelectedChild() { return nullptr; }
ItemType CItem::GetSelectedChildType() { return ITEM_NONE; }
RectF CItem::GetSelectionRect(bool) { return kEmptyRect; }
bool CItem::IsMultiSelection() { return false; }
bool CItem::IsMultitypeSelection() { return false; }
bool CItem::SelectChildren(RectF, PointF, bool) { return false; }
void CItem::DeselectAllChildren(CItem*) {}
bool CItem::DrawChildren(SvgGraphics*, double, unsigned long long, bool, bool) { return false; }
bool CItem::DrawChildren(Graphics*, double, unsigned long long, bool, bool) { return false; }
int CItem::GetIndexFromList(CItem*) { return 0; }
void CItem::GroupChildren(int) {}
void CItem::UngroupChildren(int) {}
void CItem::SelectGroupedChildren(int) {}
bool CItem::IsChildGroupSelected() { return false; }
bool CItem::IsChildGroupLocked() { return false; }
RectF CItem::ChildPointsEdit(PointF, PointF, bool) { return kEmptyRect; }
ItemType CItem::EditMerge(RectF*, BooleanPathOperation, int, wxProgressDialog*) { return ITEM_NONE; }
// The alignment bodies move nothing and report an empty rectangle, whatever rectangle they are
// given.
RectF CItem::AlignChildrenLeft(RectF) { return kEmptyRect; }
RectF CItem::AlignChildrenHCenter(RectF) { return kEmptyRect; }
RectF CItem::AlignChildrenRight(RectF) { return kEmptyRect; }
RectF CItem::AlignChildrenTop(RectF) { return kEmptyRect; }
RectF CItem::AlignChildrenVCenter(RectF) { return kEmptyRect; }
RectF CItem::AlignChildrenBottom(RectF) { return kEmptyRect; }
void CItem::CenterChildren(PointF, bool) {}
void CItem::CenterChildrenByBounds(PointF, bool) {}
bool CItem::IsChildInFront() { return false; }
RectF CItem::BringChildtoFront() { return kEmptyRect; }
RectF CItem::BringChildForward() { return kEmptyRect; }
RectF CItem::SendChildBackward() { return kEmptyRect; }
bool CItem::IsChildInBack() { return false; }
RectF CItem::SendChildtoBack() { return kEmptyRect; }
RectF CItem::SetChildVisibility(CLayersItem, int*) { return kEmptyRect; }
RectF CItem::ChangeChildGroupVisibility(int, bool, CLayersItem, std::vector<CLayersItem>*) { return kEmptyRect; }
bool CItem::SetSelectedFromLayers(CLayersItem) { return false; }
void CItem::SetSelectedTypeFromLayers(CLayersItem) {}
CItem* CItem::FindChildFromLayer(CLayersItem) { return nullptr; }
RectF CItem::ChangeOrderOfChildren(int, ItemType, int) { return kEmptyRect; }
// Answers -1, while GetIndexFromList above answers 0, so the two can't be tested for "not found"
// in the same way.
int CItem::GetSelectedChildArrayPosition(CItem*) { return -1; }

wxString CItem::GetAllChildrenNotes() { return wxString(); }

// Nothing is stored here, so the item passed in doesn't become a child.
CItem* CItem::AddItem(CItem*, CAppData, RectF*, int) { return nullptr; }
bool CItem::AddItemActual(CItem*) { return false; }
void CItem::CopyChildren(std::vector<CItem*>*) {}
RectF CItem::DeleteSelectedChildren(CLayersItem, std::vector<CLayersItem>*) { return kEmptyRect; }

// With null here, SetToolSettings returns before it resets any Bezier or freehand points.
CToolSettings* CItem::GetToolSettings()
{
    return nullptr;
}

// False means that nothing was taken over. ApplyTheme doesn't look at the result and sets the name
// again either way.
bool CItem::SetProperties(CItemProperties*)
{
    return false;
}

