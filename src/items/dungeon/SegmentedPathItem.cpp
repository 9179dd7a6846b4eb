/*
 * Implements open path items made of one or more figures, each with its own width, as a template
 * over the base item class. A rules table picked by item type switches the differences between the
 * kinds. AddPoint feeds clicks into the item path and the click path, and NewPath starts the next
 * figure together with its width entry. Entry k of a width list belongs to figure k, so an edit
 * that adds or removes figures has to change the lists as well. Shape edits mark the geometry
 * dirty before bounds and pictures are made again.
 */
#include "items/dungeon/SegmentedPathItem.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <type_traits>

#include "archive/files/XMLArchive.h"
#include "items/core/ItemPathFigures.h"
#include "items/core/ItemRecord.h"
#include "items/core/ItemPenSteps.h"
#include "items/core/WallSegments.h"

using namespace Gdiplus;

namespace {

const PointF kUnset(-1.0f, -1.0f);
const RectF kEmpty(0.0f, 0.0f, 0.0f, 0.0f);
// Put into cachedBounds before a new measurement, so that the box of the former line is not kept.
const RectF kStale(-1.0f, -1.0f, 0.0f, 0.0f);

// The table of differences between the segmented kinds.
constexpr SegmentedPathRules kPathRules{.connectOnMerge = true, .firstSegmentWidth = true};
// Streams are the one kind with end widths: their segmentEndWidths runs parallel to segmentWidths,
// while for the other kinds it gets no entries here.
constexpr SegmentedPathRules kStreamRules{.endWidths = true};
constexpr SegmentedPathRules kBridgeRules{
    .freehand = false, .turnBackCheck = true, .selectNeedsTwo = true, .connectOnMerge = true};
constexpr SegmentedPathRules kWallRules{.firstSegmentWidth = true};  // walls and city walls

// The angle at v between the lines to a and to b, in degrees (180 for a degenerate line).
double AngleAt(PointF v, PointF a, PointF b)
{
    const double ax = double(a.X) - v.X, ay = double(a.Y) - v.Y;
    const double bx = double(b.X) - v.X, by = double(b.Y) - v.Y;
    const double la = std::hypot(ax, ay), lb = std::hypot(bx, by);
    // A side of length zero would divide by zero. The 180 returned instead can never count as a
    // turn back in AddPoint, which looks for angles below 60.
    if (la == 0.0 || lb == 0.0)
        return 180.0;
    // Rounding can push the cosine slightly past 1, where acos gives NaN, hence the clamp. For v
    // (0,0), a (10,0) and b (0,5) the dot product is 0 and the angle 90.
    const double c = std::clamp((ax * bx + ay * by) / (la * lb), -1.0, 1.0);
    return std::acos(c) * 180.0 / M_PI;
}

} // namespace

const SegmentedPathRules& SegmentedPathRulesOf(ItemType type)
{
    switch (type) {
    case ITEM_PATH: return kPathRules;
    case ITEM_STREAM: return kStreamRules;
    case ITEM_BRIDGE: return kBridgeRules;
    default: return kWallRules;
    }
}

template <class Base>
CSegmentedPathItem<Base>::CSegmentedPathItem(ItemType type, int size, int endSize) : itemPath(new GraphicsPath())
{
    this->itemType = type;
    this->pathType = PATH_KIND_OPEN;
    this->startingPoint = kUnset;
    this->previewPoint = kUnset;
    // The list has one entry before the path has a figure. AddPoint overwrites it with the tool's
    // size once the first segment is drawn.
    segmentWidths.push_back(size);
    if (Rules().endWidths)
        segmentEndWidths.push_back(endSize);
}

// The path is cloned because each item deletes its own in the destructor; a shared pointer would
// be deleted twice.
template <class Base>
CSegmentedPathItem<Base>::CSegmentedPathItem(const CSegmentedPathItem& source)
    : Base(source)
    , segmentWidths(source.segmentWidths)
    , itemPath(source.itemPath->Clone())
    , segmentEndWidths(source.segmentEndWidths)
{
    this->itemType = source.itemType;
    this->startingPoint = source.startingPoint;
    this->selected = source.selected;
    this->selectedSegment = source.selectedSegment;
}

template <class Base>
CSegmentedPathItem<Base>& CSegmentedPathItem<Base>::operator=(const CSegmentedPathItem& source)
{
    if (this == &source)
        return *this;
    Base::operator=(source);
    this->itemType = source.itemType;
    this->startingPoint = source.startingPoint;
    this->selected = source.selected;
    this->selectedSegment = source.selectedSegment;
    segmentWidths = source.segmentWidths;
    segmentEndWidths = source.segmentEndWidths;
    // Cloned before the old path is deleted, so itemPath does not point to a deleted path while
    // the copy is made.
    GraphicsPath* copy = source.itemPath->Clone();
    delete itemPath;
    itemPath = copy;
    return *this;
}

template <class Base>
CSegmentedPathItem<Base>::~CSegmentedPathItem()
{
    delete itemPath;
}

// ---------------------------------------------------------------- drawing point by point

template <class Base>
void CSegmentedPathItem<Base>::AddPoint(PointF p)
{
    if (itemfigures::IsUnsetEither(this->startingPoint)) {
        this->startingPoint = p;
        this->freehandPoints[0] = p;
        return;
    }
    const SegmentedPathRules& rules = Rules();
    PointF v;
    PointF before = kUnset;  // the point before v (read by the turn-back check)
    if (this->GetNumberPoints() == 1) {
        v = this->startingPoint;
        // The segment takes the size set now, not the one that was set when its entry was made.
        // The last entry belongs to the figure being drawn.
        if (!segmentWidths.empty())
            segmentWidths.SetBack(SegmentSize());
        if (rules.endWidths && !segmentEndWidths.empty())
            segmentEndWidths.SetBack(SegmentEndSize());
    } else {
        v = itemfigures::LastPointOr(itemPath, this->startingPoint);
        const int n = itemPath->GetPointCount();
        if (n >= 2) {
            std::vector<PointF> points(static_cast<size_t>(n));
            itemPath->GetPathPoints(points.data(), n);
            // With the points (0,0), (10,0), (10,10), v is (10,10) and the point before it is
            // index 1, (10,0).
            before = points[static_cast<size_t>(n - 2)];
        }
    }
    // A repeated click on the same spot adds no zero-length piece.
    if (itemfigures::WithinHalfPixel(v, p))
        return;
    CToolSettings* settings = this->GetToolSettings();
    const MapPenType pen = settings != nullptr ? settings->PenType : PEN_LINE;
    // Freehand leaves before the click path gets its straight line. For a kind without freehand,
    // this pen falls through to the step at the end.
    if (pen == PEN_FREEHAND && rules.freehand) {
        this->AddFreehandPoint(itemPath, v, p);
        return;
    }
    this->clickPath->AddLine(v, p);
    // The angle is taken towards the preview point, not towards p. With before (0,0) and v (10,0),
    // a preview at (0,2) gives about 11 degrees and the item path gets no piece; a preview at
    // (10,10) gives 90 and the step goes ahead.
    if (rules.turnBackCheck && pen == PEN_LINE && this->previewPoints.empty() &&
        !itemfigures::IsUnsetEither(before) && !itemfigures::IsUnsetEither(this->previewPoint) &&
        AngleAt(v, before, this->previewPoint) < 60.0)
        return;
    AddLineOrBezierPenStep(*this, itemPath, pen, v, p);
}

template <class Base>
void CSegmentedPathItem<Base>::NewPath()
{
    // The width entry and the new figure are added together, which keeps list and figures in step.
    segmentWidths.push_back(SegmentSize());
    if (Rules().endWidths)
        segmentEndWidths.push_back(SegmentEndSize());
    itemPath->StartFigure();
    this->clickPath->StartFigure();
}

// ---------------------------------------------------------------- segments

template <class Base>
int CSegmentedPathItem<Base>::SegmentWidthAt(size_t k)
{
    return CWallSegments::WidthOf(segmentWidths, k, SegmentSize());
}

template <class Base>
int CSegmentedPathItem<Base>::GetSelectedPath(PointF point)
{
    auto figures = itemfigures::FigurePaths(itemPath);
    if (Rules().selectNeedsTwo && figures.size() < 2)
        return -1;
    // The first hit in figure order wins where segments overlap. The hit width is the segment's
    // own plus 5, so 20 is tested as 25. A result of -1 means no segment.
    for (size_t i = 0; i < figures.size(); ++i)
        if (this->PathOutlineContainsPointSubPath(figures[i].get(), point, SegmentWidthAt(i) + 5.0, false))
            return static_cast<int>(i);
    return -1;
}

template <class Base>
void CSegmentedPathItem<Base>::SetSelected(bool select, PointF point, CAppData data)
{
    if constexpr (std::is_base_of_v<CParentItem, Base>)
        CParentItem::SetSelectedOpenPath(select, point, data);
    else
        CItem::SetSelectedOpenPath(select, point, data);
}

template <class Base>
void CSegmentedPathItem<Base>::DeleteSegmentSelected()
{
    const int selectedSegment = this->selectedSegment;
    if (selectedSegment < 0 || static_cast<size_t>(selectedSegment) >= segmentWidths.size())
        return;
    // Figure and width entries go together: with widths 10, 20, 30 and segment 1 selected, 10 and
    // 30 remain and the former figure 2 becomes figure 1.
    this->RemoveSubpathPair(itemPath, selectedSegment);
    segmentWidths.EraseAt(static_cast<size_t>(selectedSegment));
    if (static_cast<size_t>(selectedSegment) < segmentEndWidths.size())
        segmentEndWidths.EraseAt(static_cast<size_t>(selectedSegment));
    // Must be set before the perimeter is asked for below, or the children could be tested against
    // an outline that still has the removed segment.
    this->geometryDirty = true;
    this->RecomputeBoundingBox();
    this->selectedSegment = -1;
    if constexpr (std::is_base_of_v<CParentItem, Base>) {
        GraphicsPath perimeter;
        this->GetPerimeterPath(&perimeter, PERIMETER_OUTER);
        // A separate list of the children, so DeleteChild can shrink the item's own list while the
        // loop runs.
        std::vector<CItem*> children;
        this->GetAllChildrenVector(&children);
        for (CItem* child : children)
            if (!perimeter.IsVisible(child->FindCentroid(nullptr)))
                this->DeleteChild(child);
    }
    this->PreRenderItem(false, wxString(), kEmpty);
    if constexpr (std::is_base_of_v<CParentItem, Base>)
        this->PreRenderCombined(false, wxString(), kEmpty, false);
}

template <class Base>
std::vector<int> CSegmentedPathItem<Base>::GetPathEndWidths()
{
    return Rules().endWidths ? segmentEndWidths.Values() : std::vector<int>();
}

template <class Base>
void CSegmentedPathItem<Base>::SetPathEndWidths(std::vector<int> widths)
{
    if (Rules().endWidths)
        segmentEndWidths = std::move(widths);
}

template <class Base>
void CSegmentedPathItem<Base>::SetFirstSegmentWidth(int width)
{
    // Kinds without this rule, streams and bridges, ignore the call.
    if (Rules().firstSegmentWidth && !segmentWidths.empty())
        segmentWidths.SetFront(width);
}

template <class Base>
bool CSegmentedPathItem<Base>::IsSizeCommon(int* width)
{
    const int selectedSegment = this->selectedSegment;
    // A selected segment counts as a common size by itself. If its index lies past the list, the
    // result is still true but width is not written.
    if (selectedSegment >= 0) {
        if (width != nullptr && static_cast<size_t>(selectedSegment) < segmentWidths.size())
            *width = segmentWidths[static_cast<size_t>(selectedSegment)];
        return true;
    }
    if (itemfigures::CountFigures(itemPath) == 1) {
        if (width != nullptr)
            *width = SegmentWidthAt(0);
        return true;
    }
    // Looks for the first neighbours that differ: 20, 20, 30 gives false. Width is not written on
    // this way out, even when the result is true.
    return std::adjacent_find(segmentWidths.begin(), segmentWidths.end(), std::not_equal_to<int>()) ==
           segmentWidths.end();
}

template <class Base>
void CSegmentedPathItem<Base>::FitSegmentWidths()
{
    const size_t figures = static_cast<size_t>(itemfigures::CountFigures(itemPath));
    auto fit = [figures](CSegmentWidths& list, int size) {
        if (list.size() > figures)
            list.resize(figures);
        // Read after the cut, so padding repeats the last width that is kept. Three figures with
        // widths 10, 20 get 10, 20, 20; one figure with the same list keeps 10.
        const int pad = list.empty() ? size : list.back();
        list.resize(figures, pad);
    };
    // An item still without a figure keeps the width its first segment will take.
    if (figures == 0)
        return;
    fit(segmentWidths, SegmentSize());
    if (Rules().endWidths)
        fit(segmentEndWidths, SegmentEndSize());
}

// ---------------------------------------------------------------- the whole item

template <class Base>
void CSegmentedPathItem<Base>::SetPosition(PointF point, bool)
{
    const PointF c = this->FindCentroid(nullptr);
    Matrix m;
    m.Translate(point.X - c.X, point.Y - c.Y);
    if constexpr (std::is_base_of_v<CParentItem, Base>) {
        this->Transform(&m, false);
        this->TransformChildren(&m, false, false);
    } else {
        this->Transform(&m, false);
    }
}

template <class Base>
bool CSegmentedPathItem<Base>::AddSegmentedItem(CSegmentedPathItem& other, bool keepUnjoined)
{
    // With keepUnjoined a failed join does not stop here: the item is still redrawn and the result
    // is true.
    if (!this->AddOpenPathItem(&other, Rules().connectOnMerge, false, keepUnjoined) && !keepUnjoined)
        return false;
    this->geometryDirty = true;
    this->PreRenderItem(false, wxString(), kEmpty);
    if constexpr (std::is_base_of_v<CParentItem, Base>)
        this->PreRenderCombined(false, wxString(), kEmpty, false);
    MarkSegmentSizesEdited();
    return true;
}

template <class Base>
void CSegmentedPathItem<Base>::SetPolyline(const std::vector<PointF>& points)
{
    SetDrawnPolyline(*this, itemPath, points);
    // The polyline replaces whatever was drawn and counts as one figure, so the lists shrink to
    // one entry.
    segmentWidths.assign(1, SegmentSize());
    if (Rules().endWidths)
        segmentEndWidths.assign(1, SegmentEndSize());
    this->geometryDirty = true;
    this->cachedBounds = kStale;
    this->RecomputeBoundingBox();
}

template <class Base>
void CSegmentedPathItem<Base>::ResetSegments()
{
    ResetDrawnPaths(*this, itemPath);
    this->previewPoint = kUnset;
    segmentWidths.assign(1, SegmentSize());
    if (Rules().endWidths)
        segmentEndWidths.assign(1, SegmentEndSize());
}

template <class Base>
void CSegmentedPathItem<Base>::SetToolSettings(CToolSettings* settings)
{
    if (settings == nullptr)
        return;
    this->CItem::SetToolSettings(settings);
    *this->GetToolSettings() = *settings;
}

template <class Base>
int CSegmentedPathItem<Base>::FigureCount()
{
    return itemfigures::CountFigures(itemPath);
}

template <class Base>
bool CSegmentedPathItem<Base>::ApplySizeToWidths(int size, bool sizeBit)
{
    bool changed = false;
    auto setWidth = [&](size_t k) {
        if (k < segmentWidths.size() && segmentWidths[k] != size) {
            segmentWidths.Set(k, size);
            changed = true;
        }
    };
    // Without a bitmap cell only the last width, that of the segment being drawn, takes the size,
    // and the result is false.
    if (this->renderBitmap == nullptr) {
        if (!segmentWidths.empty())
            segmentWidths.SetBack(size);
        return false;
    }
    const size_t figures = static_cast<size_t>(FigureCount());
    // A selected segment comes first, then a lone figure. With several figures and none selected,
    // sizeBit decides between setting all widths and none. Entries that already have the size do
    // not count as a change.
    if (this->selectedSegment >= 0)
        setWidth(static_cast<size_t>(this->selectedSegment));
    else if (figures == 1)
        setWidth(0);
    else if (sizeBit)
        for (size_t k = 0; k < segmentWidths.size(); ++k)
            setWidth(k);
    return changed;
}

template <class Base>
void CSegmentedPathItem<Base>::SerializeSegments(CXMLArchive& ar)
{
    const bool ends = Rules().endWidths;
    if (ar.IsStoring()) {
        ar.SaveSegmentWidthsToArchive(&segmentWidths.Values(), true);
        if (ends)
            ar.SaveSegmentWidthsToArchive(&segmentEndWidths.Values(), false);
    } else {
        segmentWidths.clear();
        if (ends)
            segmentEndWidths.clear();
        // Loading has to follow the order of storing: widths, end widths for streams, item path,
        // click path. Edit measures the widest entry again after the loader has filled the list.
        segmentWidths.Edit([&](std::vector<int>& list) { ar.LoadSegmentWidthsFromArchive(&list, true); });
        if (ends)
            segmentEndWidths.Edit([&](std::vector<int>& list) { ar.LoadSegmentWidthsFromArchive(&list, false); });
    }
    SerializeOwnedPath(ar, &itemPath);
    SerializeOwnedPath(ar, &this->clickPath);
}

template <class Base>
RectF CSegmentedPathItem<Base>::MeasureGrownPathBounds(GraphicsPath* path, bool unrotated, double grow)
{
    if (path == nullptr)
        return kEmpty;
    // The memo records stamp, grow and box but not the rotation, so a box measured unrotated on a
    // turned item must not be stored.
    const bool memoable = !(unrotated && this->rotationAngle != 0.0);
    const std::uint64_t stamp = path->GetStamp();
    const RectF b = this->FlatPathBounds(path, unrotated);
    // A path box at (10.4, 5.2) sized 20.3 by 8, grown by 2.5, has its corner at (7.9, 2.7), cut
    // to (7, 2), and its size of 25.3 by 13 raised to 26 by 13.
    const double x = b.X - grow, y = b.Y - grow;
    const RectF box(REAL(std::trunc(x)), REAL(std::trunc(y)), REAL(std::ceil(b.Width + 2 * grow)),
                    REAL(std::ceil(b.Height + 2 * grow)));
    if (memoable)
        grownMemo = GrownMemo{stamp, grow, box};
    return box;
}

// The member bodies are in this source file, so a further base class needs its own line here or
// its users will not link.
template class CSegmentedPathItem<CItem>;
template class CSegmentedPathItem<CParentItem>;
