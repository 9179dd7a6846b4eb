/*
 * Keeps a river as a centre line of one or more stretches with a start and an end width for each,
 * and turns it into water bands, shorelines and a clickable area. The centre line, the click path
 * and both width lists are indexed alike by stretch, so edits must change them together. Drawing
 * runs through BuildDrawnPaths, which widens the stretches and shapes their ends by the parent's
 * outline; BuildRiverPath then makes the area used for picking, reusing those ends where it can.
 * Geometry changes set geometryDirty, and the area is built again on a later draw or click. Built
 * paths, the perimeter and the finished picture are kept with a key of what they came from. The
 * move test at the end uses such a key to decide whether a moved river may keep its picture.
 */
#include "items/overland/RiverItem.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <memory>

#include "archive/AppServices.h"
#include "archive/files/XMLArchive.h"
#include "io/SvgGraphics.h"
#include "items/core/CachedBitmapSize.h"
#include "items/core/DeferredPreRender.h"
#include "items/core/DenseOutline.h"
#include "items/core/ItemPathFigures.h"
#include "items/core/ItemPens.h"
#include "items/core/SvgLineFigures.h"
#include "items/core/FactoryRecord.h"
#include "items/core/ItemRecord.h"
#include "items/core/StepIds.h"
#include "items/core/WallSegments.h"
#include "items/core/ItemPenSteps.h"
#include "items/core/TrimmedPicture.h"
#include "items/core/parent/ConcurrentPreRender.h"
#include "properties/overland/LakeProperties.h"

using namespace Gdiplus;
using itemfigures::Figure;
using itempens::SetRoundPen;
using itempens::WithOpacity;

namespace {

const PointF kUnset(-1.0f, -1.0f);
const RectF kEmpty(0.0f, 0.0f, 0.0f, 0.0f);

// One coordinate of exactly -1 is enough: (-1, 40) counts as unset just as (-1, -1) does.
bool IsUnset(PointF p) { return p.X == -1.0f || p.Y == -1.0f; }

// A centre line whose points crowd below a pixel (pixel in map units) replaced by its copy
// reduced to the scale of the narrowest band along it: the bands cost by their crossings.
void ReduceDenseFigure(std::unique_ptr<GraphicsPath>& figure, double pixel, double width)
{
    // A null result means there is no reduced copy and the figure stays as it is; otherwise the
    // unique_ptr takes over the new path and frees the old one.
    if (GraphicsPath* reduced = denseoutline::Reduced(figure.get(), pixel, denseoutline::BandCell(width, pixel)))
        figure.reset(reduced);
}

PointF Mid(PointF a, PointF b) { return PointF((a.X + b.X) / 2.0f, (a.Y + b.Y) / 2.0f); }

double Dist(PointF a, PointF b) { return std::hypot(double(a.X) - b.X, double(a.Y) - b.Y); }

PointF FirstOf(GraphicsPath* figure)
{
    // An empty figure gives the unset point, which EndCap answers with a round cap, so callers
    // need no test of their own.
    const INT n = figure->GetPointCount();
    if (n <= 0)
        return kUnset;
    std::vector<PointF> p(static_cast<size_t>(n));
    figure->GetPathPoints(p.data(), n);
    return p.front();
}

PointF LastOf(GraphicsPath* figure)
{
    PointF last = kUnset;
    if (figure->GetPointCount() > 0)
        figure->GetLastPoint(&last);
    return last;
}

} // namespace

int CRiverItem::WidthAt(const std::vector<int>& widths, size_t k, int fallback)
{
    return CWallSegments::WidthOf(widths, k, fallback);
}

// A river made for reading starts without a centre line, so nothing that uses centrePath may run
// before the read has supplied one. Both width lists start with one entry, for the first stretch.
CRiverItem::CRiverItem()
    : properties(FactoryRecord<CRiverProperties>())
    , centrePath(MadeForRead() ? nullptr : new GraphicsPath())
    , builtOutline(new GraphicsPath())
{
    itemType = ITEM_RIVER;
    pathType = PATH_KIND_OPEN;
    segmentEditable = true;
    startingPoint = kUnset;
    previewPoint = kUnset;
    renderBitmap = nullptr;
    startWidths.push_back(properties.m_size);
    endWidths.push_back(properties.m_endSize);
}

// The paths are cloned, because each river deletes its own. Kept drawings and the picture's key
// are not taken over: the copy starts without them and makes its own when it is drawn.
CRiverItem::CRiverItem(const CRiverItem& source)
    : CItem(source)
    , startWidths(source.startWidths)
    , endWidths(source.endWidths)
    , properties(source.properties)
    , toolSettings(source.toolSettings)
    , centrePath(source.centrePath->Clone())
    , builtOutline(source.builtOutline->Clone())
    , landmassSnapped(source.landmassSnapped)
{
    itemType = ITEM_RIVER;
    startingPoint = source.startingPoint;
    selected = source.selected;
    selectedSegment = source.selectedSegment;
    textureImageList = source.textureImageList;
    for (GraphicsPath* p : source.segmentOutlines)
        segmentOutlines.push_back(p->Clone());
}

CRiverItem& CRiverItem::operator=(const CRiverItem& source)
{
    // Needed for more than speed: the centre line is deleted below before the source's is cloned,
    // so assigning a river to itself would clone a deleted path.
    if (this == &source)
        return *this;
    CItem::operator=(source);
    itemType = ITEM_RIVER;
    startingPoint = source.startingPoint;
    selected = source.selected;
    toolSettings = source.toolSettings;
    properties = source.properties;
    selectedSegment = source.selectedSegment;
    landmassSnapped = source.landmassSnapped;
    startWidths = source.startWidths;
    endWidths = source.endWidths;
    delete centrePath;
    centrePath = source.centrePath->Clone();
    textureImageList = source.textureImageList;
    delete builtOutline;
    builtOutline = source.builtOutline->Clone();
    FreeSegmentOutlines();
    for (GraphicsPath* p : source.segmentOutlines)
        segmentOutlines.push_back(p->Clone());
    // The key describes the picture of the content just replaced, so a later move must not be
    // judged by it.
    pictureKey.reset();
    return *this;
}

CRiverItem::~CRiverItem()
{
    delete centrePath;
    delete builtOutline;
    FreeSegmentOutlines();
}

void CRiverItem::FreeSegmentOutlines()
{
    for (GraphicsPath* p : segmentOutlines)
        delete p;
    // Emptying the list along with the deletes makes a second call harmless, for instance a
    // rebuild followed by the destructor.
    segmentOutlines.clear();
}

CItem* CRiverItem::Clone()
{
    auto* copy = new CRiverItem();
    *copy = *this;
    return copy;
}

void CRiverItem::RefreshBounds()
{
    RecomputeBoundingBox();
}

// ---------------------------------------------------------------- accessors and widths

double CRiverItem::GetPenWidth()
{
    // The widest entry of both lists plus the whole outline size: starts {10, 20}, ends {12} and
    // an outline of 4 give 24. For a river that is itself a parent, this value sets how near
    // another river's end must come to join it (see EndsOf).
    int m = 0;
    bool any = false;
    for (int w : startWidths)
        m = any ? std::max(m, w) : w, any = true;
    for (int w : endWidths)
        m = any ? std::max(m, w) : w, any = true;
    return static_cast<double>(m) + properties.m_outline.GetSize();
}

void CRiverItem::SetFirstRiverSegmentWidth(int start, int end)
{
    // Changes the first stretch alone; the entries of later stretches stay. An empty list gets its
    // first entry here.
    if (startWidths.empty())
        startWidths.push_back(start);
    else
        startWidths.front() = start;
    if (endWidths.empty())
        endWidths.push_back(end);
    else
        endWidths.front() = end;
}

void CRiverItem::GetRiverRegion(Region* region)
{
    if (region == nullptr)
        return;
    // Whatever the region held is discarded. The area is taken as last built and nothing is built
    // here, so BuildRiverPath must have run since the last change of shape for the two to agree.
    region->MakeEmpty();
    Region water(builtOutline);
    region->Union(&water);
}

CItemProperties* CRiverItem::GetProperties()
{
    // Not a plain getter: it writes into the record before handing it out. With stretch 1 picked
    // and widths {10, 20} the record's size becomes 20, so the caller sees the picked stretch's
    // widths and not those last set.
    const int figures = itemfigures::CountFigures(centrePath);
    if (selectedSegment >= 0) {
        if (static_cast<size_t>(selectedSegment) < startWidths.size()) {
            properties.m_uniformSize = true;
            properties.m_size = startWidths[static_cast<size_t>(selectedSegment)];
            properties.m_endSize = WidthAt(endWidths, static_cast<size_t>(selectedSegment), properties.m_endSize);
        }
        return &properties;
    }
    if (figures == 1) {
        properties.m_uniformSize = true;
        return &properties;
    }
    // Looks for two neighbours that differ; finding none means that all entries are equal. {10,
    // 10, 20} stops at the second 10 and is not uniform, while an empty or one-entry list counts
    // as uniform.
    const bool sameStart = std::adjacent_find(startWidths.begin(), startWidths.end(), std::not_equal_to<int>()) ==
                           startWidths.end();
    const bool sameEnd =
        std::adjacent_find(endWidths.begin(), endWidths.end(), std::not_equal_to<int>()) == endWidths.end();
    properties.m_uniformSize = sameStart && sameEnd;
    // Stretches of several widths have no one width to show (the tool's record a drawn river
    // took says its widths show): sent back with another edit, it would become every stretch's.
    if (!properties.m_uniformSize)
        properties.m_bShowSize = false;
    return &properties;
}

CRiverProperties CRiverItem::GetRiverProperties()
{
    // Called for what it writes into the record, not for its result. With a single stretch and
    // none picked, the copy's widths come from the lists below, since the record may still hold
    // others.
    GetProperties();
    CRiverProperties copy;
    copy = properties;
    if (selectedSegment < 0 && itemfigures::CountFigures(centrePath) == 1) {
        copy.m_size = WidthAt(startWidths, 0, properties.m_size);
        copy.m_endSize = WidthAt(endWidths, 0, properties.m_endSize);
    }
    return copy;
}

RectF CRiverItem::GetBounds(bool unrotated)
{
    // The margin is the widest entry in full, not half of it, plus half the outline. A level line
    // from (100.7, 50), 40 long, with width 10 and outline 4 has a margin of 12: the box starts at
    // (88, 38) and is 64 by 24. The corner is cut toward zero, so -9.5 becomes -9 and not -10;
    // PictureHoldsAfterMove has to allow for that.
    int m = startWidths.empty() ? properties.m_size : startWidths.front();
    for (int w : startWidths)
        m = std::max(m, w);
    for (int w : endWidths)
        m = std::max(m, w);
    const RectF b = FlatPathBounds(centrePath, unrotated);
    const double d = m + properties.m_outline.GetSize() / 2.0;
    const double x = b.X - d, y = b.Y - d;
    const double w = std::ceil(b.Width + 2 * d), h = std::ceil(b.Height + 2 * d);
    return RectF(static_cast<REAL>(std::trunc(x)), static_cast<REAL>(std::trunc(y)), static_cast<REAL>(std::trunc(w)),
                 static_cast<REAL>(std::trunc(h)));
}

void CRiverItem::FitWidthLists()
{
    // Counts at least one stretch, so neither list is ever left empty. With three figures {10, 20}
    // becomes {10, 20, 20}, an empty list gets the record's width three times, and with one figure
    // {10, 20} is cut to {10}.
    const size_t figures = std::max<size_t>(1, static_cast<size_t>(itemfigures::CountFigures(centrePath)));
    auto fit = [figures](std::vector<int>& list, int fallback) {
        if (list.size() > figures)
            list.resize(figures);
        const int pad = list.empty() ? fallback : list.back();
        while (list.size() < figures)
            list.push_back(pad);
    };
    fit(startWidths, properties.m_size);
    fit(endWidths, properties.m_endSize);
}

// ---------------------------------------------------------------- editing

void CRiverItem::NewPath()
{
    // Lists and paths advance together: the next stretch has its widths before its first line is
    // drawn, and AddPoint refreshes those entries while the stretch still has a single point.
    startWidths.push_back(properties.m_size);
    endWidths.push_back(properties.m_endSize);
    centrePath->StartFigure();
    clickPath->StartFigure();
}

void CRiverItem::SetSelected(bool select, PointF point, CAppData data)
{
    SetSelectedOpenPath(select, point, data);
}

void CRiverItem::SetPosition(PointF point, bool)
{
    MoveCentroidTo(point);
}

void CRiverItem::MoveBezier(PointF point)
{
    // Without a set first point there is no handle to move. Otherwise the opposite handle is the
    // moved one mirrored through the anchor: with the anchor at (10, 10), a point of (14, 12) puts
    // it at (6, 8), which keeps the curve smooth there.
    if (bezierPoints[0].X == -1.0f || bezierPoints[0].Y == -1.0f)
        return;
    bezierPoints[1] = point;
    bezierPoints[2] = PointF(bezierPoints[3].X + (bezierPoints[3].X - point.X),
                             bezierPoints[3].Y + (bezierPoints[3].Y - point.Y));
}

void CRiverItem::SetToolSettings(CToolSettings* settings)
{
    if (settings == nullptr)
        return;
    // The base takes its part first, then the whole record is copied. The cast is unchecked, so
    // callers must pass the river tool's own settings.
    CItem::SetToolSettings(settings);
    // The river tool's record travels whole, its delta fields included.
    toolSettings = *static_cast<CRiverToolSettings*>(settings);
}

void CRiverItem::Reset()
{
    landmassSnapped = false;
    // With no delta parent TryDelta declines at once, so the next river draws plain lines until a
    // parent is set again.
    deltaParent = nullptr;
    ResetDrawnPaths(*this, centrePath);
    previewPoint = kUnset;
    startWidths.assign(1, properties.m_size);
    endWidths.assign(1, properties.m_endSize);
}

void CRiverItem::SetPolyline(const std::vector<PointF>& points)
{
    SetDrawnPolyline(*this, centrePath, points);
    startWidths.assign(1, properties.m_size);
    endWidths.assign(1, properties.m_endSize);
    // The outline still belongs to the former line; the flag makes the next use build it anew.
    geometryDirty = true;
    cachedBounds = RectF(-1.0f, -1.0f, -1.0f, -1.0f);
    RefreshBounds();
}

void CRiverItem::CreateRiver(CTileImageList* textures, Bitmap** slot, bool, double)
{
    if (textures != nullptr)
        textureImageList = textures;
    if (slot != nullptr)
        renderBitmap = slot;
    // The shape pen adds its figure here, before the figures are counted below; counted earlier,
    // that figure would be missing when the width lists are trimmed.
    if (toolSettings.PenType == PEN_SHAPE)
        AddShapePenFigure(*this, centrePath, toolSettings, ShapePenRatio(toolSettings));
    itemID = GetNewUniqueID();
    previewPoint = kUnset;
    RefreshBounds();
    const size_t figures = static_cast<size_t>(itemfigures::CountFigures(centrePath));
    // NewPath adds widths as soon as a stretch is begun. If the drawing ends before that stretch
    // gets a line, the lists hold one entry more than there are figures, and this drops it.
    if (startWidths.size() > figures)
        startWidths.pop_back();
    if (endWidths.size() > figures)
        endWidths.pop_back();
    // Keep at least the record's widths (the lists are read by their first and last entry).
    FitWidthLists();
    PreRenderItem(false, wxString(), kEmpty);
}

void CRiverItem::DeleteSegmentSelected()
{
    if (selectedSegment < 0 || static_cast<size_t>(selectedSegment) >= startWidths.size())
        return;
    // The only segment stays: the lists must keep an entry.
    if (!itemfigures::RemoveFigureInStep(centrePath, clickPath, static_cast<size_t>(selectedSegment)))
        return;
    // The same index is removed from the width lists as from the two paths; otherwise the
    // stretches behind it would take over their neighbour's widths. The end list is tested
    // separately because it may be shorter.
    const size_t k = static_cast<size_t>(selectedSegment);
    startWidths.erase(startWidths.begin() + static_cast<std::ptrdiff_t>(k));
    if (k < endWidths.size())
        endWidths.erase(endWidths.begin() + static_cast<std::ptrdiff_t>(k));
    geometryDirty = true;
    RefreshBounds();
    // After the erase the old index would name the following stretch, or none, and GetProperties
    // would show that stretch's widths as the picked ones.
    selectedSegment = -1;
    PreRenderItem(false, wxString(), kEmpty);
}

void CRiverItem::AddRiver(CRiverItem river)
{
    AddOpenPathItem(&river, false, true);
    PreRenderItem(false, wxString(), kEmpty);
    properties.m_flags |= CRiverProperties::FLAG_SIZE | CRiverProperties::FLAG_END_SIZE;
}

RectF CRiverItem::Transform(Matrix* matrix, bool render)
{
    // An outline that fitted the line before still fits when the same matrix is applied to both,
    // which saves a rebuild at each step of a drag. It is left alone if it was stale before, if
    // the base marked it stale, or if a render was asked for.
    const bool wasClean = !geometryDirty;
    const RectF result = CItem::Transform(matrix, render);
    if (wasClean && !geometryDirty && !render && matrix != nullptr) {
        builtOutline->Transform(matrix);
        for (GraphicsPath* p : segmentOutlines)
            p->Transform(matrix);
    }
    return result;
}

std::vector<int> CRiverItem::CapsOf(const std::vector<SegmentEnds>& ends)
{
    // Flattened to start, end, start, end: two stretches give four numbers, so the caps of two
    // drawings compare as plain lists.
    std::vector<int> caps;
    for (const SegmentEnds& e : ends) {
        caps.push_back(e.startCap);
        caps.push_back(e.endCap);
    }
    return caps;
}

std::vector<int> CRiverItem::CapsNow()
{
    // as the drawing finds them: dashes have no caps
    if (properties.m_fill.GetStyle() != OUTLINE_STYLE_SOLID)
        return {};
    // Looks the ends up against the parent as it stands now. A move can bring an end to the
    // parent's outline or take it away, which changes its cap although the line keeps its shape.
    auto centre = itemfigures::FigurePaths(centrePath);
    auto clicks = itemfigures::FigurePaths(clickPath);
    return CapsOf(EndsOf(AppServices().GetItemParent(this), clicks, std::min(centre.size(), clicks.size())));
}

bool CRiverItem::PictureHoldsAfterMove()
{
    if (!pictureDrawn)
        return false;
    // The picture is composed relative to the box, whose corner is cut toward zero. With a margin
    // of 12, a leftmost first point at x 32.5 has its box at 20 and lies 12.5 inside; moved 30 to
    // the left, it is at 2.5 with the box at -9, so 11.5 inside. The old picture would sit a pixel
    // off.
    const PointF now = FirstInBox();
    return now.X == pictureFirst.X && now.Y == pictureFirst.Y && CapsNow() == pictureCaps;
}

PointF CRiverItem::FirstInBox()
{
    // A river without points gives (0, 0) before and after a move, so it compares as unmoved.
    if (centrePath->GetPointCount() == 0)
        return PointF();
    const PointF first = FirstOf(centrePath);
    const RectF b = GetBounds(false);
    return PointF(first.X - b.X, first.Y - b.Y);
}

void CRiverItem::ReRenderAll(RectF rect, std::vector<int>* ids, UndoRedoAction action, UndoRedoTarget target)
{
    const bool listed = stepids::Listed(ids, itemID);
    // Only for a move that lists this river and finds a picture in its slot. If the picture no
    // longer fits, the river renders itself and the base step is skipped; otherwise the base
    // handles the step like any other.
    if (listed && action == UNDO_ACTION_MOVE && renderBitmap != nullptr && *renderBitmap != nullptr) {
        if (!PictureHoldsAfterMove()) {
            geometryDirty = true;
            PreRenderItem(false, wxString(), kEmpty);
            return;
        }
    }
    CItem::ReRenderAll(rect, ids, action, target);
}

int CRiverItem::GetSelectedPath(PointF point)
{
    // The stretch outlines are built lazily, so a click may be the first thing to need them.
    if (geometryDirty)
        BuildRiverPath();
    const double zoom = appData.GetZoom() > 0 ? appData.GetZoom() : 1.0;
    // The index found is also the stretch's index in the width lists, since BuildRiverPath stores
    // one outline per stretch in order. Where stretches overlap the lower index wins. The
    // tolerance shrinks with the zoom: at zoom 2 it is 2.5 map units, which is still 5 on the
    // screen.
    for (size_t i = 0; i < segmentOutlines.size(); ++i) {
        GraphicsPath* p = segmentOutlines[i];
        if (p->IsVisible(point) || PathOutlineContainsPoint(p, point, 5.0 / zoom))
            return static_cast<int>(i);
    }
    return -1;
}

bool CRiverItem::ContainsPoint(CAppData data)
{
    const ToolSubType tool = data.GetTool();
    // A selected river under the point or transform tool has its handles to test as well, so the
    // base decides there.
    const bool plain = !(selected && (tool == TOOL_POINTS_EDIT || tool == TOOL_TRANSFORM));
    if (!plain)
        return CItem::ContainsPoint(data);
    if (!ShortcutsAllowed()) {
        // every test builds the perimeter again (what the kept one is compared with)
        PointF last;
        if (centrePath->GetPointCount() > 0 && centrePath->GetLastPoint(&last) == Ok && last.Equals(data.m_ptDown)) {
            const RectF b = GetBounds(false);
            const PointF p = data.m_ptDown;
            if (b.X <= p.X && p.X < b.X + b.Width && b.Y <= p.Y && p.Y < b.Y + b.Height)
                return true;
        }
        return CItem::ContainsPoint(data);
    }
    // The tests run from cheap to costly: box, last point, perimeter bounds, then the perimeter
    // itself. Most clicks on a big map end at the box, and no perimeter is built for them.
    const PointF p = data.m_ptDown;
    const RectF b = GetBounds(false);
    if (!(b.X <= p.X && p.X < b.X + b.Width && b.Y <= p.Y && p.Y < b.Y + b.Height))
        return false;
    PointF last;
    // The line's very last point counts as a hit without looking at the perimeter.
    if (centrePath->GetPointCount() > 0 && centrePath->GetLastPoint(&last) == Ok && last.Equals(p))
        return true;
    // Inside the perimeter or on its outline (within the tolerance): never farther from its
    // bounds than the tolerance.
    const double tolerance = 5.0 / itemfigures::Usable(data.GetZoom());
    RectF around;
    const std::shared_ptr<const GraphicsPath> perimeter = Perimeter(around);
    // One unit more than the tolerance, so that rounding in the bounds cannot turn away a point
    // which the exact test would accept.
    const double reach = tolerance + 1.0;
    if (perimeter == nullptr || perimeter->GetPointCount() == 0 || p.X < around.X - reach ||
        p.Y < around.Y - reach || p.X > around.X + around.Width + reach || p.Y > around.Y + around.Height + reach)
        return false;
    // the outline test reads the path only
    GraphicsPath* outline = const_cast<GraphicsPath*>(perimeter.get());
    return perimeter->IsVisible(p) || PathOutlineContainsPoint(outline, p, tolerance);
}

std::shared_ptr<const GraphicsPath> CRiverItem::Perimeter(RectF& bounds)
{
    const int dash = properties.m_fill.GetStyle();
    // Held while the kept perimeter is compared and, if need be, built, so two threads never fill
    // it at once. The result leaves as a shared pointer: a caller may go on reading its path after
    // the lock is gone, even when another thread has since stored a newer one.
    std::lock_guard<std::mutex> hold(perimeterMemo.lock);
    PerimeterMemo& m = perimeterMemo;
    if (m.path == nullptr || m.stamp != centrePath->GetStamp() || m.widths != startWidths || m.dash != dash) {
        auto built = std::make_shared<GraphicsPath>();
        Pen pen(Color(0xFFFF0000), 1.0f);
        SetRoundPen(pen);
        pen.SetDashStyle(static_cast<DashStyle>(dash));
        GetPerimeterPathOpenPathMultiWidth(built.get(), PERIMETER_OUTER, startWidths, endWidths, &pen);
        // GetBounds is asked only of a path with points; an empty perimeter keeps a zero
        // rectangle.
        m.bounds = RectF();
        if (built->GetPointCount() > 0)
            built->GetBounds(&m.bounds);
        m.stamp = centrePath->GetStamp();
        m.widths = startWidths;
        m.dash = dash;
        m.path = std::move(built);
    }
    bounds = m.bounds;
    return m.path;
}

void CRiverItem::GetPerimeterPath(GraphicsPath* out, PerimeterPath kind)
{
    if (out == nullptr)
        return;
    // An empty path is given the kept perimeter; one holding figures already is united with them.
    if (out->GetPointCount() == 0 && ShortcutsAllowed()) {
        RectF bounds;
        const std::shared_ptr<const GraphicsPath> perimeter = Perimeter(bounds);
        if (perimeter != nullptr && perimeter->GetPointCount() > 0) {
            // AddPath brings the figures but not their fill mode, and overlapping figures could
            // otherwise be filled by another rule than in the kept path.
            out->SetFillMode(perimeter->GetFillMode());
            out->AddPath(perimeter.get(), FALSE);
        }
        return;
    }
    Pen pen(Color(0xFFFF0000), 1.0f);
    SetRoundPen(pen);
    pen.SetDashStyle(static_cast<DashStyle>(properties.m_fill.GetStyle()));
    GetPerimeterPathOpenPathMultiWidth(out, kind, startWidths, endWidths, &pen);
}

// ---------------------------------------------------------------- records

bool CRiverItem::SetProperties(CItemProperties* record)
{
    // A properties-locked river refuses records of every kind.
    if (record == nullptr || propertiesLocked)
        return false;
    if (record->GetItemType() == ITEM_RIVER) {
        auto* own = dynamic_cast<CRiverProperties*>(record);
        // An equal record reports false, so no render follows for an edit that changes nothing.
        if (own == nullptr || *own == properties)
            return false;
        if (properties.IsOnlyNameDif(own)) {
            properties = *own;
            properties.ResetFlags();
            return true;
        }
        bool refresh = false;
        if (own->m_outline.GetSize() != properties.m_outline.GetSize()) {
            cachedBounds = RectF(-1.0f, -1.0f, -1.0f, -1.0f);
            refresh = true;
        }
        const size_t figures = static_cast<size_t>(itemfigures::CountFigures(centrePath));
        // One stretch and none picked: the widths the pane showed are the stretch's own, which
        // the record need not hold (a stretch deleted or joined away left its widths there); a
        // width the edit does not set stays the stretch's.
        if (renderBitmap != nullptr && selectedSegment < 0 && figures <= 1) {
            properties.m_size = WidthAt(startWidths, 0, properties.m_size);
            properties.m_endSize = WidthAt(endWidths, 0, properties.m_endSize);
        }
        properties = *own;
        const int s = properties.m_size, e = properties.m_endSize;
        // Writes a stretch's two widths and asks for new bounds only if one of them really
        // changes. Lists that are too short are fitted to the figures first; an index still out of
        // range changes nothing.
        auto setEntry = [&](size_t k) {
            if (k >= startWidths.size() || k >= endWidths.size())
                FitWidthLists();
            if (k < startWidths.size() && k < endWidths.size() && (startWidths[k] != s || endWidths[k] != e)) {
                startWidths[k] = s;
                endWidths[k] = e;
                cachedBounds = RectF(-1.0f, -1.0f, -1.0f, -1.0f);
                refresh = true;
            }
        };
        // No bitmap slot means the river is still being drawn, and the last entries belong to the
        // stretch under the pen. Finished stretches keep their widths.
        if (renderBitmap == nullptr) {
            if (!startWidths.empty())
                startWidths.back() = s;
            if (!endWidths.empty())
                endWidths.back() = e;
        } else if (selectedSegment >= 0) {
            setEntry(static_cast<size_t>(selectedSegment));
        } else if (figures <= 1) {
            setEntry(0);
        } else {
            // Several stretches with none picked: a width spreads to all of them only if the edit
            // sets it. Starts {10, 20} with an edit of the size to 15 become {15, 15}, while the
            // end widths stay as they were.
            if (own->IsEditingAllowed(CRiverProperties::FLAG_SIZE)) {
                std::fill(startWidths.begin(), startWidths.end(), s);
                refresh = true;
            }
            if (own->IsEditingAllowed(CRiverProperties::FLAG_END_SIZE)) {
                std::fill(endWidths.begin(), endWidths.end(), e);
                refresh = true;
            }
        }
        properties.ResetFlags();
        if (refresh)
            RefreshBounds();
        PreRenderItem(false, wxString(), kEmpty);
        return true;
    }
    if (record->GetItemType() == ITEM_WATER) {
        auto* water = dynamic_cast<CLakeProperties*>(record);
        if (water == nullptr)
            return false;
        // A lake has no widths, so only fill, outline and texture are taken over and the river's
        // own widths remain. Of these three, just the outline size enters GetBounds, hence the
        // single comparison below.
        CRiverProperties look;
        look = properties;
        look.m_fill = water->m_fill;
        look.m_outline = water->m_outline;
        look.m_texture = water->m_texture;
        const bool refresh = look.m_outline.GetSize() != properties.m_outline.GetSize();
        if (refresh)
            cachedBounds = RectF(-1.0f, -1.0f, -1.0f, -1.0f);
        properties = look;
        properties.ResetFlags();
        if (refresh)
            RefreshBounds();
        PreRenderItem(false, wxString(), kEmpty);
        return true;
    }
    return false;
}

// ---------------------------------------------------------------- adding points

bool CRiverItem::TryDelta(GraphicsPath* centre, GraphicsPath* clicks, std::vector<int>* starts,
                          std::vector<int>* ends, PointF q, PointF preview, bool startSegment)
{
    if (deltaParent == nullptr)
        return false;
    // A fan can hang on the parent at either side. If the stretch's first point lies on the
    // parent's outline, the fan spreads there and runs together toward the preview point; if the
    // preview point lies on it, the fan spreads toward the parent from the current point.
    const bool onePoint = GetNumberPoints() == 1;
    if (onePoint && PathOutlineContainsPoint(deltaParent, q, 5.0)) {
        // The stretch just begun has already put its widths on the lists, but no line of it
        // exists. The branches add their own entries, so this one has to go or all later widths
        // would be shifted by one.
        if (!starts->empty())
            starts->pop_back();
        if (!ends->empty())
            ends->pop_back();
        AddDeltaToPath(deltaParent, centre, clicks, starts, ends, preview, q, true);
        // The fan is complete in itself; what is drawn next starts a new stretch with widths of
        // its own.
        if (startSegment)
            NewPath();
        return true;
    }
    if (IsUnset(preview) || !PathOutlineContainsPoint(deltaParent, preview, 5.0))
        return false;
    // Past the first point the stretch has a line, and its width entry must stay.
    if (onePoint) {
        if (!starts->empty())
            starts->pop_back();
        if (!ends->empty())
            ends->pop_back();
    }
    AddDeltaToPath(deltaParent, centre, clicks, starts, ends, q, preview, false);
    return true;
}

void CRiverItem::AddPoint(PointF point)
{
    // The first point is only remembered; the paths get nothing until a second one gives a line.
    // The fractal values are rolled here, once, so that preview and placed line can share them.
    if (IsUnset(startingPoint)) {
        startingPoint = point;
        freehandPoints[0] = point;
        ReRollFractalArray(toolSettings.FractalFactor, FRACTAL_ROLL_NEW);
        return;
    }
    PointF q;
    // While a stretch has a single point its widths follow the record, so a size changed between
    // two clicks still takes effect.
    if (GetNumberPoints() == 1) {
        q = startingPoint;
        if (!startWidths.empty())
            startWidths.back() = properties.m_size;
        if (!endWidths.empty())
            endWidths.back() = properties.m_endSize;
    } else {
        q = LastOf(centrePath);
    }
    const bool delta = toolSettings.m_Delta &&
                       (toolSettings.PenType == PEN_FRACTAL || toolSettings.PenType == PEN_BEZIER_FRACTAL);
    // A second click on nearly the same spot is ignored, except right after the first point was
    // snapped to a landmass.
    if (itemfigures::WithinHalfPixel(q, point) && !(landmassSnapped && GetNumberPoints() == 1))
        return;
    if (toolSettings.PenType == PEN_FREEHAND) {
        // Points collect until slot 4 is filled. Slot 3 is then replaced by the midpoint of 2 and
        // 4 and ends the curve, while 4 becomes the first control point of the next. Control,
        // joint and control lie on one line, so the curves meet without a corner. The count
        // restarts at 1: three more points make the next curve.
        ++freehandCount;
        freehandPoints[std::min(freehandCount, 4)] = point;
        if (freehandCount >= 4) {
            freehandPoints[3] = Mid(freehandPoints[2], freehandPoints[4]);
            centrePath->AddBezier(freehandPoints[0], freehandPoints[1], freehandPoints[2], freehandPoints[3]);
            clickPath->AddLine(q, freehandPoints[3]);
            freehandPoints[0] = freehandPoints[3];
            freehandPoints[1] = freehandPoints[4];
            freehandCount = 1;
        }
        return;
    }
    if (delta && TryDelta(centrePath, clickPath, &startWidths, &endWidths, q, previewPoint, true))
        return;
    if (!itemfigures::Same(q, point))
        clickPath->AddLine(q, point);
    AddRoutePenStep(*this, centrePath, toolSettings, q, point);
}

// ---------------------------------------------------------------- outline

int CRiverItem::EndCap(CItem* parent, PointF end, double m)
{
    // Without a parent outline, or for an empty figure, the end is round. An end within m of the
    // parent's outline is extended, so that the water runs into the parent instead of stopping in
    // a half circle at its edge.
    if (parent == nullptr || parent->GetItemPath() == nullptr || IsUnset(end))
        return CUtilities::OffsetPathCapRound;
    CUtilities u;
    return u.PathOutlineContainsPoint(parent->GetItemPath(), end, m) ? CUtilities::OffsetPathCapExtended
                                                                     : CUtilities::OffsetPathCapRound;
}

bool CRiverItem::EndNearOutline(CItem* holder, double reach)
{
    // Dashed rivers are left out because they have no end caps that a parent could change.
    if (holder == nullptr || holder->GetItemPath() == nullptr || clickPath == nullptr ||
        properties.m_fill.GetStyle() != OUTLINE_STYLE_SOLID)
        return false;
    for (const auto& figure : itemfigures::FigurePaths(clickPath))
        if (EndCap(holder, FirstOf(figure.get()), reach) == CUtilities::OffsetPathCapExtended ||
            EndCap(holder, LastOf(figure.get()), reach) == CUtilities::OffsetPathCapExtended)
            return true;
    return false;
}

void CRiverItem::RedrawAtWidthChange(const std::vector<CItem*>& rivers, CItem* holder, double before, double after)
{
    if (before == after)
        return;
    // The 2 matches the allowance in EndsOf. The larger width is used so that ends which leave the
    // reach are found as well as those which enter it: for 10 and 20 the ends are tested at 22,
    // though they were capped at 12 before.
    const double reach = std::max(before, after) + 2.0;
    for (CItem* item : rivers)
        if (auto* river = dynamic_cast<CRiverItem*>(item); river != nullptr && river->EndNearOutline(holder, reach)) {
            river->geometryDirty = true;
            river->PreRenderItem(false, wxString(), RectF(0, 0, 0, 0));
        }
}

bool CRiverItem::BuiltForAnotherWidth(CItem* holder)
{
    // The remembered parent is only compared as a pointer here; what is read comes from the holder
    // passed in.
    if (holder == nullptr || builtFrom.parent != holder)
        return false;
    const double now = holder->GetPenWidth();
    return builtFrom.parentPen != now && EndNearOutline(holder, std::max(builtFrom.parentPen, now) + 2.0);
}

std::vector<CRiverItem::SegmentEnds> CRiverItem::EndsOf(CItem* parent,
                                                        const std::vector<std::unique_ptr<GraphicsPath>>& clicks,
                                                        size_t count)
{
    // One entry per stretch, left at its defaults when there is no parent. The distance m is
    // stored with the caps because the offsetting needs it again.
    std::vector<SegmentEnds> ends(count);
    if (parent == nullptr)
        return ends;
    const double m = parent->GetPenWidth() + 2.0;
    for (size_t i = 0; i < count && i < clicks.size(); ++i) {
        ends[i].m = m;
        ends[i].startCap = EndCap(parent, FirstOf(clicks[i].get()), m);
        ends[i].endCap = EndCap(parent, LastOf(clicks[i].get()), m);
    }
    return ends;
}

void CRiverItem::BuildRiverPath()
{
    BuildRiverPath(AppServices().GetItemParent(this), nullptr);
}

void CRiverItem::BuildRiverPath(CItem* parent, const std::vector<SegmentEnds>* known)
{
    FreeSegmentOutlines();
    builtOutline->Reset();
    Pen pen(Color(0xFFFF0000), 1.0f);
    SetRoundPen(pen);
    pen.SetDashStyle(static_cast<DashStyle>(properties.m_fill.GetStyle()));
    // The picking area ends inside the drawn edge: width 20 with a shown outline of 4 gives 20 - 2
    // - 1 = 17. The lower limit of 1 keeps thin stretches clickable: width 2 would come to -1 and
    // is taken as 1.
    const double h = properties.m_outline.GetShow() ? properties.m_outline.GetSize() / 2.0 : 0.0;
    const bool dashed = properties.m_fill.GetStyle() != OUTLINE_STYLE_SOLID;
    auto centre = itemfigures::FigurePaths(centrePath);
    auto clicks = itemfigures::FigurePaths(clickPath);
    const size_t n = std::min(centre.size(), clicks.size());
    // Dashes have no end caps: their ends are not looked for on the parent.
    std::vector<SegmentEnds> found;
    // Ends passed in are used only if they cover all stretches. The replacement list is declared
    // outside this block because known points to it throughout the loop.
    if (known == nullptr || known->size() < n) {
        found = dashed ? std::vector<SegmentEnds>(n) : EndsOf(parent, clicks, n);
        known = &found;
    }
    for (size_t i = 0; i < n; ++i) {
        const SegmentEnds& ends = (*known)[i];
        std::unique_ptr<GraphicsPath> copy(centre[i]->Clone());
        const double ws = std::max(1.0, WidthAt(startWidths, i, properties.m_size) - h - 1.0);
        const double we = std::max(1.0, WidthAt(endWidths, i, properties.m_endSize) - h - 1.0);
        if (!ends.sampled)
            ReduceDenseFigure(centre[i], 1.0, std::min(ws, we));
        // Dashes are widened with one pen, at the start width. A stretch whose centre line the
        // drawing has already sampled is offset along those samples and not sampled again.
        if (dashed) {
            pen.SetWidth(static_cast<REAL>(ws));
            Widen(copy.get(), &pen, false, 0.25);
        } else if (!ends.sampled) {
            OffsetPath(copy.get(), ws, we, static_cast<OffsetPathCap>(ends.startCap),
                       static_cast<OffsetPathCap>(ends.endCap), ends.m, &offsetLines);
        } else if (ends.usable) {
            OffsetPathAlong(copy.get(), ends.points, ends.normals, ws, we, static_cast<OffsetPathCap>(ends.startCap),
                            static_cast<OffsetPathCap>(ends.endCap), ends.m, &offsetLines);
        }
        builtOutline->AddPath(copy.get(), FALSE);
        // Stored for each stretch, whatever branch it took above, so that the index in
        // GetSelectedPath and in the width lists stays the same.
        segmentOutlines.push_back(copy->Clone());
    }
    UnionAll(builtOutline, 0.5, ClipperLib::pftPositive, false);
    geometryDirty = false;
    // Taken last: it records the outline's own stamp, which would no longer match if it were read
    // before the union above.
    builtFrom = BuiltFromNow(parent);
}

CRiverItem::BuiltFrom CRiverItem::BuiltFromNow(CItem* parent) const
{
    BuiltFrom from;
    // Stamps stand in for the paths, so comparing two of these costs little. The parent's path and
    // pen width belong to it because they decide the caps, and a change in either makes the area
    // stale though the river itself is untouched.
    from.centre = centrePath->GetStamp();
    from.clicks = clickPath != nullptr ? clickPath->GetStamp() : 0;
    from.outline = builtOutline->GetStamp();
    from.starts = startWidths;
    from.ends = endWidths;
    from.outlineShown = properties.m_outline.GetShow();
    from.outlineSize = properties.m_outline.GetSize();
    from.fillStyle = static_cast<int>(properties.m_fill.GetStyle());
    from.parent = parent;
    if (parent != nullptr) {
        from.parentPath = parent->GetItemPath() != nullptr ? parent->GetItemPath()->GetStamp() : 0;
        from.parentPen = parent->GetPenWidth();
    }
    return from;
}

// ---------------------------------------------------------------- delta fans

void CRiverItem::AddDeltaToPath(GraphicsPath* parent, GraphicsPath* centre, GraphicsPath* clicks,
                                std::vector<int>* starts, std::vector<int>* ends, PointF apex, PointF anchor,
                                bool fromParent)
{
    if (parent == nullptr)
        return;
    // The first figure of the parent whose outline passes within 5 of the anchor carries the fan;
    // later ones are not tried, so an anchor near two figures gives one fan.
    for (auto& figure : itemfigures::FigurePaths(parent)) {
        if (PathOutlineContainsPointSubPath(figure.get(), anchor, 5.0, true)) {
            AddDeltaToPathSubPath(figure.get(), centre, clicks, starts, ends, apex, anchor, toolSettings.m_Branches, 0,
                                  properties.m_endSize, fromParent);
            return;
        }
    }
}

void CRiverItem::AddDeltaToPathSubPath(GraphicsPath* figure, GraphicsPath* centre, GraphicsPath* clicks,
                                       std::vector<int>* starts, std::vector<int>* ends, PointF apex, PointF anchor,
                                       int branches, int j, int width, bool fromParent)
{
    // Draws two trunks from the apex to both sides of the anchor on the parent's outline. More
    // branches come from stopping a trunk halfway and calling this method again from there, with
    // the outline point as the new anchor. A count below 3 adds no sub-fan, which ends the
    // recursion.
    const INT count = figure->GetPointCount();
    if (count < 2 || centre == nullptr || starts == nullptr || ends == nullptr)
        return;
    std::vector<PointF> p(static_cast<size_t>(count));
    std::vector<BYTE> types(static_cast<size_t>(count));
    figure->GetPathPoints(p.data(), count);
    figure->GetPathTypes(types.data(), count);
    int l = -1, r = -1;
    FindSelectedSegment(anchor, p.data(), types.data(), count, pathType == PATH_KIND_CLOSED, GetPenWidth(), l, r);
    if (l < 0 || r < 0 || l >= count || r >= count) {
        // No segment within the pen width: the nearest one.
        double best = -1.0;
        for (int i = 0; i + 1 < count; ++i) {
            const PointF c = GetClosestPointOnLineFromPoint(p[static_cast<size_t>(i)], p[static_cast<size_t>(i) + 1],
                                                            anchor);
            const double d = Dist(c, anchor);
            if (best < 0 || d < best) {
                best = d;
                l = i;
                r = i + 1;
            }
        }
    }
    const auto at = [&](int k) { return p[static_cast<size_t>(k)]; };
    // The fan's base grows with its length: 100 between apex and anchor asks for a gap of about
    // 53.6 on the outline.
    const double s = 2.0 * 0.2679491924311227 * Dist(apex, anchor);
    if (s > Dist(at(l), at(r))) {
        int wraps = 0;
        // Moves both ends apart, three points at a time, until the gap is wide enough. An end that
        // runs off the figure continues from the other side: with 10 points, l at 1 goes to -2 and
        // then to 9. The second such wrap stops the loop, so a small parent cannot keep it running
        // forever.
        for (;;) {
            const double d = Dist(at(l), at(r));
            l -= 3;
            if (l < 0) {
                l = count - 1;
                ++wraps;
            }
            r += 3;
            if (r >= count) {
                r = 0;
                ++wraps;
            }
            if (d >= s || wraps > 1)
                break;
        }
    }
    if (fractalSets.empty())
        ReRollFractalArray(toolSettings.FractalFactor, FRACTAL_ROLL_NEW);
    if (fractalSets.empty())
        return;
    fractalSetIndex = std::clamp(fractalSetIndex, 0, static_cast<int>(fractalSets.size()) - 1);
    auto& arrays = fractalSets[static_cast<size_t>(fractalSetIndex)];
    // This level uses the value arrays j and j + 1 for its two trunks. Missing ones are rolled
    // once and kept, so the fan does not change its shape between preview and placing unless the
    // set is rolled anew.
    while (arrays.size() < static_cast<size_t>(j) + 2) {
        arrays.emplace_back();
        RollFractalArray(&arrays.back(), toolSettings.FractalFactor);
    }
    const auto splitValue = [&]() {
        const auto& a = arrays[static_cast<size_t>(j)];
        return a.size() > 1 ? static_cast<int>(std::trunc(a[1] * 10000)) : 0;
    };
    // Each level is two thirds as wide as the one before: 9, then 6, then 4, and never below 1.
    const int w2 = std::max(1, static_cast<int>(std::trunc(width * 2.0 / 3.0)));
    const PointF pl = at(l), pr = at(r);
    PointF leftEnd = pl, rightEnd = pr;
    std::vector<std::pair<PointF, int>> subFans;  // apex-to-anchor sub-fans: (anchor, count) with its apex
    std::vector<PointF> subApexes;
    // Three branches: one side is split and the other trunk runs straight to the outline. A stored
    // value decides the side, so it stays put between redraws: 0.1235 gives 1235, which is odd,
    // and the left side splits.
    if (branches == 3) {
        if (splitValue() % 2 != 0) {
            leftEnd = Mid(apex, pl);
            subApexes.push_back(leftEnd);
            subFans.emplace_back(pl, 1);
        } else {
            rightEnd = Mid(apex, pr);
            subApexes.push_back(rightEnd);
            subFans.emplace_back(pr, 2);
        }
    } else if (branches >= 4) {
        leftEnd = Mid(apex, pl);
        rightEnd = Mid(apex, pr);
        // With 5 branches a is 2; a value of 0.1234 gives 1234 / 5 = 246, which is even, so the
        // left side gets 3 and the right 2. Both shares are at least 2 and smaller than the whole,
        // so the recursion ends.
        const int a = branches / 2;
        const int q = splitValue() / branches;
        const int left = q % 2 == 0 ? branches - a : a;
        subApexes.push_back(leftEnd);
        subFans.emplace_back(pl, left);
        subApexes.push_back(rightEnd);
        subFans.emplace_back(pr, branches - left);
    }
    auto buildSubFans = [&]() {
        for (size_t k = 0; k < subFans.size(); ++k)
            AddDeltaToPathSubPath(figure, centre, clicks, starts, ends, subApexes[k], subFans[k].first,
                                  subFans[k].second, j + 2, w2, fromParent);
    };
    auto addTrunk = [&](PointF to, int index) {
        GraphicsPath branch;
        AddFractalSegment(&branch, apex, to, toolSettings, index, 1.0);
        // A fan that starts at the parent runs from the outline to the apex, so the finished
        // segment is turned round. The click line below is laid in the same direction.
        if (fromParent)
            branch.Reverse();
        // Added as a figure of its own, not joined to the one before. Each trunk is thus a stretch
        // and needs the one entry in both width lists pushed below.
        centre->AddPath(&branch, FALSE);
        if (clicks != nullptr) {
            GraphicsPath line;
            if (fromParent)
                line.AddLine(to, apex);
            else
                line.AddLine(apex, to);
            clicks->AddPath(&line, FALSE);
        }
        starts->push_back(w2);
        ends->push_back(w2);
    };
    // Order follows the direction of the line. Coming from the parent, the outer branches go first
    // and the trunks last, so the centre line's last point is the apex, from which the drawing
    // continues. Going to the parent, the trunks come before their branches.
    if (fromParent)
        buildSubFans();
    addTrunk(leftEnd, j);
    addTrunk(rightEnd, j + 1);
    if (!fromParent)
        buildSubFans();
}

// ---------------------------------------------------------------- storage

void CRiverItem::Serialize(CXMLArchive& ar, int fileVersionMajor, int fileVersionMinor, bool withOutline)
{
    // Reading must take the parts in the order they are written: both width lists, centre line,
    // click path, record and then, if asked for, the outline places.
    ar.StartObjectGroup(itemType);
    CItem::Serialize(ar, fileVersionMajor, fileVersionMinor, withOutline);
    if (ar.IsStoring()) {
        ar.SaveSegmentWidthsToArchive(&startWidths, true);
        ar.SaveSegmentWidthsToArchive(&endWidths, false);
        SerializeOwnedPath(ar, &centrePath);
        SerializeOwnedPath(ar, &clickPath);
        properties.Serialize(ar);
        // The undo form keeps the outline places empty (no segment outlines): the outline is
        // built lazily, by a drawing or a click, in ways that differ in the last bits, so what a
        // river stores depends on its shape alone and not on what looked at it since it changed.
        // A read marks the shape changed, so the next use builds the outline anew.
        if (withOutline) {
            // An empty path and a count of zero fill the outline's places, so a reader that
            // expects them stays in step.
            ar.SavePathToArchive(&itemfigures::ThreadsEmptyPath());
            ar.AddChildrenCount(0);
        }
    } else {
        // The river may be read in place over an earlier state, whose widths must not remain in
        // front of those read.
        startWidths.clear();
        endWidths.clear();
        ar.LoadSegmentWidthsFromArchive(&startWidths, true);
        ar.LoadSegmentWidthsFromArchive(&endWidths, false);
        SerializeReadPath(ar, &centrePath);
        SerializeReadPath(ar, &clickPath);
        properties.Serialize(ar);
        // A form may hold an outline (of this shape or of another): it is read past and built
        // again on first use.
        if (withOutline) {
            SerializeOwnedPath(ar, &builtOutline);
            int count = 0;
            ar.LoadChildrenCount(count);
            FreeSegmentOutlines();
            for (int i = 0; i < count; ++i) {
                // The empty path joins the list before it is read into, so the river already owns
                // it and FreeSegmentOutlines deletes it below.
                segmentOutlines.push_back(new GraphicsPath());
                SerializeOwnedPath(ar, &segmentOutlines.back());
            }
            builtOutline->Reset();
            FreeSegmentOutlines();
        }
        // Missing widths continue with the last one (or the record's), extra ones are dropped:
        // every later edit then keeps the lists in step with the figures.
        FitWidthLists();
        geometryDirty = true;
        RefreshBounds();
        // An undo's read-back keeps the picture of an item read in place, composed at the new
        // box; the box's corner is cut toward zero, so a line read back across the map's left or
        // top edge stands a pixel elsewhere within it: the picture is given back and drawn anew.
        if (renderBitmap != nullptr && *renderBitmap != nullptr) {
            // The bounds were refreshed just above, so this compares the river at its new place
            // with the picture's old one.
            if (!PictureHoldsAfterMove()) {
                // The bitmap goes but the slot stays, now empty. The notes about the picture are
                // cleared with it, so that no later move test relies on them.
                delete *renderBitmap;
                *renderBitmap = nullptr;
                pictureDrawn = false;
                pictureKey.reset();
            }
        }
    }
    ar.EndObjectGroup();
}

// ---------------------------------------------------------------- drawing

void CRiverItem::Draw(SvgGraphics* graphics, double scale)
{
    if (graphics == nullptr)
        return;
    // Each stretch is exported as a stroked line with its start width, since a stroke has one
    // width along its length.
    svglinefigures::Write(graphics, centrePath, scale,
                          WithOpacity(properties.m_fill.GetColor(), properties.m_fill.GetOpacity()),
                          static_cast<DashStyle>(properties.m_fill.GetStyle()),
                          [this](size_t k) { return WidthAt(startWidths, k, properties.m_size); });
}

namespace {

std::atomic<bool> g_keepDrawings{true};

} // namespace

void CRiverItem::KeepDrawings(bool on)
{
    g_keepDrawings = on;
}

bool CRiverItem::DrawMemo::SameKey(const DrawMemo& o) const
{
    // Both sides must be valid, so an empty memo, or a key made while keeping is switched off,
    // matches nothing. Plain values are compared first and the lists last.
    return valid && o.valid && scale == o.scale && share == o.share && reduce == o.reduce && dashed == o.dashed &&
           shorelines == o.shorelines && outline == o.outline && size == o.size && endSize == o.endSize &&
           clicks == o.clicks && stamp == o.stamp && starts == o.starts && ends == o.ends && caps == o.caps;
}

CRiverItem::DrawMemo CRiverItem::DrawKey(double scale, bool share, bool dashed, const std::vector<int>& starts,
                                         const std::vector<int>& ends, size_t clicks,
                                         const std::vector<SegmentEnds>& caps) const
{
    // Gathers what the built paths depend on apart from the place they are drawn at. The caps are
    // part of it because they come from the parent, which can change while the river's own stamp
    // stays the same.
    DrawMemo key;
    key.scale = scale;
    key.share = share;
    key.reduce = denseoutline::Allowed();
    key.dashed = dashed;
    key.shorelines = properties.m_showShorelines;
    key.outline = properties.m_outline.GetShow();
    key.size = properties.m_size;
    key.endSize = properties.m_endSize;
    key.clicks = clicks;
    key.stamp = centrePath->GetStamp();
    key.starts = starts;
    key.ends = ends;
    for (const SegmentEnds& c : caps) {
        key.caps.push_back(c.m);
        key.caps.push_back(c.startCap);
        key.caps.push_back(c.endCap);
    }
    key.valid = g_keepDrawings;
    return key;
}

void CRiverItem::BuildDrawnPaths(GraphicsPath* work, double scale, bool share, bool dashed, CItem* parent,
                                 const std::vector<int>& starts, const std::vector<int>& ends,
                                 const Matrix& toDrawing, bool memoise, std::vector<SegmentEnds>& segmentEnds,
                                 std::unique_ptr<GraphicsPath>& waterPath, std::unique_ptr<GraphicsPath>& shorePath,
                                 std::unique_ptr<GraphicsPath>& wideCentrePath, PictureKey* drawnFrom, bool unite)
{
    Pen dashPen(Color(0xFFFF0000), 1.0f);
    SetRoundPen(dashPen);
    dashPen.SetDashStyle(static_cast<DashStyle>(properties.m_fill.GetStyle()));
    auto centre = itemfigures::FigurePaths(work);
    std::vector<std::unique_ptr<GraphicsPath>> clicks;
    if (renderBitmap != nullptr)
        clicks = itemfigures::FigurePaths(clickPath);
    // A finished river needs a click figure for each stretch. While it is drawn, the preview may
    // add figures to the working line that have no clicks yet, so the centre line alone counts.
    const size_t n = renderBitmap != nullptr ? std::min(centre.size(), clicks.size()) : centre.size();
    // The ends are looked for on the parent and each centre line sampled once: the bands of
    // the drawing and the water area built after it have the same segments and parent (with
    // the shortcuts off, each band and the area look and sample afresh).
    if (!dashed)
        segmentEnds = EndsOf(parent, clicks, n);
    // Outside the item's own bitmap the paths depend on the scale alone, not on where they
    // land: a page or an export drawn again takes copies of those built before.
    DrawMemo key;
    if (renderBitmap != nullptr && memoise)
        key = DrawKey(scale, share, dashed, starts, ends, clicks.size(), segmentEnds);
    // A key that was not filled in above is invalid and never matches, so drawing into the own
    // bitmap builds its paths afresh.
    bool kept = key.SameKey(drawMemo) && drawMemo.water && drawMemo.shore && drawMemo.wideCentre;
    if (kept) {
        // Copies are handed out because the caller goes on to change them: Draw sets the water's
        // fill mode. The memo has to stay as it was built.
        std::unique_ptr<GraphicsPath> w(drawMemo.water->Clone()), sh(drawMemo.shore->Clone()),
            wc(drawMemo.wideCentre->Clone());
        if (w && sh && wc) {
            waterPath = std::move(w);
            shorePath = std::move(sh);
            wideCentrePath = std::move(wc);
            // The samples come back along with the paths, since BuildRiverPath may be given these
            // ends afterwards and would otherwise have to sample the line itself.
            segmentEnds = drawMemo.sampled;
            offsetLines = drawMemo.offsetLines;
        } else {
            kept = false;
        }
    }
    GraphicsPath& water = *waterPath;
    GraphicsPath& shore = *shorePath;
    GraphicsPath& wideCentre = *wideCentrePath;
    for (size_t i = 0; i < n && !kept; ++i) {
        const double s = WidthAt(starts, i, properties.m_size), e = WidthAt(ends, i, properties.m_endSize);
        // One drawn pixel in map units: 4 at a scale of 0.25. Detail finer than that can go before
        // the costly offsetting.
        const double pixel = scale > 0.0 ? 1.0 / scale : 0.0;
        dashPen.SetWidth(static_cast<REAL>(s));
        std::unique_ptr<GraphicsPath> copy(centre[i]->Clone());
        // the water band is what shows: its line kept to a sixteenth of its width
        ReduceDenseFigure(copy, pixel, std::min(s, e) / 2);
        if (!dashed) {
            // The centre line sampled once for all its bands (the water area built after too).
            SegmentEnds& caps = segmentEnds[i];
            // When sharing, the line is sampled once and both the shore band below and the picking
            // area follow the same samples. A line that gives no usable samples is noted as such,
            // so they are not used there either.
            if (share) {
                caps.usable = OffsetPathSamples(copy.get(), caps.points, caps.normals);
                caps.sampled = true;
                if (caps.usable)
                    OffsetPathAlong(copy.get(), caps.points, caps.normals, s, e,
                                    static_cast<OffsetPathCap>(caps.startCap),
                                    static_cast<OffsetPathCap>(caps.endCap), caps.m, &offsetLines);
            } else {
                OffsetPath(copy.get(), s, e, static_cast<OffsetPathCap>(caps.startCap),
                           static_cast<OffsetPathCap>(caps.endCap), caps.m, &offsetLines);
            }
        } else {
            GraphicsPath dashes;
            CreateDashPath(copy.get(), &dashPen, &dashes);
            copy.reset(dashes.Clone());
        }
        water.AddPath(copy.get(), FALSE);
        if (properties.m_showShorelines && !dashed) {
            // The shore band is half the water's width less 3: a width of 20 gives 10 - 3 = 7. Its
            // ends are round whatever the parent is, because the band lies within the water.
            std::unique_ptr<GraphicsPath> band(centre[i]->Clone());
            ReduceDenseFigure(band, pixel, std::min(s, e) * 6 / 12 - 3);
            if (!share)
                OffsetPath(band.get(), s * 6 / 12 - 3, e * 6 / 12 - 3, OffsetPathCapRound, OffsetPathCapRound,
                           1.0, nullptr);
            else if (segmentEnds[i].usable)
                OffsetPathAlong(band.get(), segmentEnds[i].points, segmentEnds[i].normals, s * 6 / 12 - 3,
                                e * 6 / 12 - 3, OffsetPathCapRound, OffsetPathCapRound, 1.0, nullptr);
            shore.AddPath(band.get(), FALSE);
            // From a start width of 15 on, the centre line is collected as well and drawn as a
            // thin extra line; narrower stretches go without it.
            if (s >= 15) {
                ReduceDenseFigure(centre[i], pixel, 0.0);
                wideCentre.AddPath(centre[i].get(), FALSE);
            }
        }
    }
    if (!kept) {
        // The bands are built in map units and moved to the drawing afterwards, so widths and
        // tolerances above need no scaling.
        shore.Transform(&toDrawing);
        water.Transform(&toDrawing);
        wideCentre.Transform(&toDrawing);
        // Noted before the union. The move test builds its paths without one and compares them
        // with these, so copies taken later would not match.
        if (drawnFrom != nullptr) {
            drawnFrom->water = std::make_unique<PathCopy>(water);
            drawnFrom->shore = std::make_unique<PathCopy>(shore);
            drawnFrom->wideCentre = std::make_unique<PathCopy>(wideCentre);
        }
        // A path that goes into the memo is united even if this call did not ask for it, since a
        // later drawing takes it as finished. The union serves the strokes, which would otherwise
        // show where bands overlap; without an outline the water is left as it is.
        if (unite || key.valid) {
            if (properties.m_outline.GetShow())
                UnionAll(&water, 0.5, ClipperLib::pftPositive, false);
            if (properties.m_showShorelines)
                UnionAll(&shore, 0.5, ClipperLib::pftPositive, false);
        }
        if (key.valid) {
            key.water.reset(water.Clone());
            key.shore.reset(shore.Clone());
            key.wideCentre.reset(wideCentre.Clone());
            key.sampled = segmentEnds;
            key.offsetLines = offsetLines;
            // One drawing is kept, so a page at another scale replaces it.
            drawMemo = std::move(key);
        }
    }
}

void CRiverItem::PrepareDrawing(double scale)
{
    // Only what Draw keeps: a finished river drawn outside its own bitmap, not being edited.
    const bool pointsEdit = appData.m_nToolSubType == TOOL_POINTS_EDIT && selected;
    if (!g_keepDrawings || renderBitmap == nullptr || appData.m_bDragging || pointsEdit)
        return;
    offsetLines.clear();
    CItem* parent = AppServices().GetItemParent(this);
    std::unique_ptr<GraphicsPath> work(centrePath->Clone());
    auto water = std::make_unique<GraphicsPath>(), shore = std::make_unique<GraphicsPath>(),
         wideCentre = std::make_unique<GraphicsPath>();
    Matrix toDrawing;
    toDrawing.Scale(static_cast<REAL>(scale), static_cast<REAL>(scale));
    std::vector<SegmentEnds> segmentEnds;
    // The result is the memo left behind; the local paths are dropped. Scale, sharing, dashes and
    // widths have to be what Draw passes, or its key will not match and the work is done twice.
    BuildDrawnPaths(work.get(), scale, ShortcutsAllowed(), properties.m_fill.GetStyle() != OUTLINE_STYLE_SOLID, parent,
                    startWidths, endWidths, toDrawing, true, segmentEnds, water, shore, wideCentre);
}

void CRiverItem::Draw(Graphics* g, bool drawing, bool intoBitmap, double scale)
{
    if (g == nullptr)
        return;
    // Belongs to the drawing before; the offsetting below is given this list again.
    offsetLines.clear();
    const bool pointsEdit = appData.m_nToolSubType == TOOL_POINTS_EDIT && selected;
    // The parent and the segments' ends, when the water was drawn, for the water area built after.
    CItem* parent = nullptr;
    bool parentFound = false;
    const bool share = ShortcutsAllowed();
    std::vector<SegmentEnds> segmentEnds;
    Matrix toDrawing;
    toDrawing.Scale(static_cast<REAL>(scale), static_cast<REAL>(scale));
    if (intoBitmap) {
        const RectF b = GetBounds(false);
        toDrawing.Translate(-b.X, -b.Y, MatrixOrderAppend);
        // The move test compares this counter to see that exactly one drawing took place, and that
        // none has happened since a picture was noted.
        ++ownDraws;
        pictureDrawn = true;
        pictureFirst = FirstInBox();
        pictureCaps.clear();
    }
    // While dragging or editing points only a thin centre line is drawn, with no bands to build.
    // The path is transformed and not the pen, so the line is 2 wide at any scale.
    if (appData.m_bDragging || pointsEdit) {
        Pen pen(Color(0xFF000000), 2.0f);
        SetRoundPen(pen);
        for (auto& f : itemfigures::FigurePaths(centrePath)) {
            f->Transform(&toDrawing);
            g->DrawPath(&pen, f.get());
        }
    } else {
        // A river still being drawn has no parent to look for, so its ends stay round in the
        // preview.
        parent = renderBitmap != nullptr ? AppServices().GetItemParent(this) : nullptr;
        parentFound = true;
        // The preview is added to copies, so moving the mouse changes neither the river's line nor
        // its widths.
        std::vector<int> starts = startWidths, ends = endWidths;
        std::unique_ptr<GraphicsPath> work(centrePath->Clone());
        auto waterPath = std::make_unique<GraphicsPath>(), shorePath = std::make_unique<GraphicsPath>(),
             wideCentrePath = std::make_unique<GraphicsPath>();
        if (renderBitmap == nullptr) {
            const bool delta = toolSettings.m_Delta &&
                               (toolSettings.PenType == PEN_FRACTAL || toolSettings.PenType == PEN_BEZIER_FRACTAL);
            if (delta && !ends.empty())
                ends.back() = properties.m_endSize;
            // A ready preview segment is joined to the last figure. Otherwise one is made from the
            // rolled fractal values, first as a delta fan and, if that does not apply, as a plain
            // segment from the last point.
            if (previewSegment != nullptr && previewSegment->GetPointCount() > 0) {
                work->AddPath(previewSegment, TRUE);
            } else if ((!IsUnset(previewPoint) || !previewPoints.empty()) && !fractalSets.empty() &&
                       !fractalSets[static_cast<size_t>(
                                        std::clamp(fractalSetIndex, 0, static_cast<int>(fractalSets.size()) - 1))]
                            .empty()) {
                PointF q;
                if (GetNumberPoints() == 1) {
                    if (!starts.empty())
                        starts.back() = properties.m_size;
                    q = startingPoint;
                } else {
                    q = LastOf(work.get());
                }
                // The fan gets no click path and starts no new stretch, because nothing is placed
                // yet.
                if (!(delta && TryDelta(work.get(), nullptr, &starts, &ends, q, previewPoint, false)))
                    DrawPreviewSegment(g, work.get(), toolSettings, scale, false, q);
            }
            if (!IsUnset(startingPoint) || (toolSettings.PenType == PEN_SHAPE && toolSettings.FixedSize))
                work->GetBounds(&previewBounds);
            else
                previewBounds = kEmpty;
        }
        const bool dashed = properties.m_fill.GetStyle() != OUTLINE_STYLE_SOLID;
        BuildDrawnPaths(work.get(), scale, share, dashed, parent, starts, ends, toDrawing, !intoBitmap, segmentEnds,
                        waterPath, shorePath, wideCentrePath, intoBitmap ? noteDrawing : nullptr);
        if (intoBitmap)
            pictureCaps = CapsOf(segmentEnds);
        GraphicsPath& water = *waterPath;
        GraphicsPath& shore = *shorePath;
        GraphicsPath& wideCentre = *wideCentrePath;
        const RectF b = GetBounds(false);
        work->Transform(&toDrawing);
        if (properties.m_fill.GetShow()) {
            // Without an outline the bands were not united. The default rule would leave holes
            // where two of them overlap; winding fills them.
            if (!properties.m_outline.GetShow())
                water.SetFillMode(FillModeWinding);
            SolidBrush brush(WithOpacity(properties.m_fill.GetColor(), properties.m_fill.GetOpacity()));
            g->FillPath(&brush, &water);
        }
        if (properties.m_texture.GetShow() && !drawing && textureImageList != nullptr) {
            if (!properties.m_outline.GetShow())
                water.SetFillMode(FillModeWinding);
            RectF wb;
            work->GetBounds(&wb);
            const RectF extent(static_cast<REAL>(b.X * scale), static_cast<REAL>(b.Y * scale),
                               static_cast<REAL>(b.Width * scale), static_cast<REAL>(b.Height * scale));
            DrawBackgroundImage(true, textureImageList, PointF(wb.X, wb.Y), scale, properties.m_texture, g, &water,
                                extent, false);
        }
        // The second case is a river being drawn with a texture and no fill: the texture is left
        // out while drawing, so without this stroke nothing of the water would show.
        if ((properties.m_outline.GetShow() && !dashed) ||
            (drawing && properties.m_texture.GetShow() && !properties.m_fill.GetShow())) {
            Pen pen(WithOpacity(properties.m_outline.GetColor(), properties.m_outline.GetOpacity()),
                    static_cast<REAL>(properties.m_outline.GetSize() * scale));
            pen.SetDashStyle(static_cast<DashStyle>(properties.m_outline.GetStyle()));
            SetRoundPen(pen);
            g->DrawPath(&pen, &water);
        }
        if (properties.m_showShorelines && !dashed) {
            const Color c = WithOpacity(properties.m_shorelineColor, properties.m_shorelineOpacity);
            // Shoreline widths are not multiplied by the scale, unlike the outline's above.
            Pen pen(c, static_cast<REAL>(properties.m_shorelineSize));
            g->DrawPath(&pen, &shore);
            if (wideCentre.GetPointCount() > 0) {
                Pen thin(c, 1.0f);
                g->DrawPath(&thin, &wideCentre);
            }
        }
    }
    if (renderBitmap != nullptr && !drawing && !appData.m_bDragging && !(pointsEdit && IsPointSelected())) {
        // A page or an export keeps the area the item's own bitmap built while nothing it was
        // built from has changed: each page would otherwise build it again.
        if (!intoBitmap && parentFound && !geometryDirty && builtFrom == BuiltFromNow(parent))
            return;
        // Ends and samples found while drawing are passed on. After the thin editing line there
        // are none, and the area is built from a fresh look at the parent.
        if (parentFound && share)
            BuildRiverPath(parent, &segmentEnds);
        else
            BuildRiverPath();
    }
}

// ---------------------------------------------------------------- the own picture after a move

namespace {

std::atomic<bool> g_keepPictures{true};
std::atomic<std::uint64_t> g_keptPictures{0};

// FNV-1a over the picture's size, its place in the whole picture and its pixels; 0 when they
// cannot be read.
std::uint64_t PixelDigest(Bitmap* picture)
{
    if (picture == nullptr)
        return 0;
    const INT W = INT(picture->GetWidth()), H = INT(picture->GetHeight());
    const Rect all(0, 0, W, H);
    BitmapData data;
    if (W <= 0 || H <= 0 || picture->LockBits(&all, ImageLockModeRead, PixelFormat32bppPARGB, &data) != Ok ||
        data.Scan0 == nullptr)
        return 0;
    std::uint64_t h = 1469598103934665603ull;
    const auto mix = [&h](const void* bytes, size_t n) {
        const auto* b = static_cast<const unsigned char*>(bytes);
        for (size_t i = 0; i < n; ++i)
            h = (h ^ b[i]) * 1099511628211ull;
    };
    // A trimmed picture's place is mixed in with its size, so equal pixels at another offset give
    // another digest.
    const Point at = trimmedpicture::OffsetOf(picture);
    const INT head[4] = {W, H, at.X, at.Y};
    mix(head, sizeof head);
    // Row by row, because a row in memory may be longer than its pixels and the padding must not
    // count.
    for (INT y = 0; y < H; ++y)
        mix(static_cast<const BYTE*>(data.Scan0) + std::ptrdiff_t(y) * data.Stride, size_t(W) * 4);
    picture->UnlockBits(&data);
    // Zero stays reserved for a picture that could not be read.
    return h == 0 ? 1 : h;
}

} // namespace

CRiverItem::PathCopy::PathCopy(const GraphicsPath& path)
{
    // Holds the numbers themselves and not a stamp: after a move the line has changed, yet its
    // path within the box may be exactly the same.
    const INT n = path.GetPointCount();
    points.resize(size_t(std::max(n, 0)));
    types.resize(points.size());
    if (n > 0) {
        path.GetPathPoints(points.data(), n);
        path.GetPathTypes(types.data(), n);
    }
    fillMode = int(path.GetFillMode());
}

bool CRiverItem::PathCopy::operator==(const PathCopy& other) const
{
    // Compared bit for bit, so the smallest rounding difference counts as another drawing. That
    // errs toward drawing again. The test for empty lists avoids passing null pointers to memcmp.
    return fillMode == other.fillMode && types == other.types && points.size() == other.points.size() &&
           (points.empty() || std::memcmp(points.data(), other.points.data(), points.size() * sizeof(PointF)) == 0);
}

bool CRiverItem::PictureKey::SameDrawing(const PictureKey& other) const
{
    // Two missing parts do not count as equal, so a key that was never filled in completely
    // matches nothing.
    const auto same = [](const auto& a, const auto& b) { return a && b && *a == *b; };
    return same(water, other.water) && same(shore, other.shore) && same(wideCentre, other.wideCentre) &&
           same(look, other.look) && width == other.width && height == other.height && quality == other.quality &&
           trimmed == other.trimmed;
}

void CRiverItem::NoteDrawing(PictureKey& key, INT width, INT height) const
{
    // The record is copied because the river's own may be edited later. Size, quality and trimming
    // are noted since the same paths can give other pixels under other settings.
    key.look = std::make_unique<CRiverProperties>(properties);
    key.width = width;
    key.height = height;
    key.quality = int(appData.m_previewQuality);
    key.trimmed = trimmedpicture::Enabled();
}

void CRiverItem::KeepPicturesOnMove(bool on)
{
    g_keepPictures = on;
}

std::uint64_t CRiverItem::TakeKeptPictures()
{
    // Reads and clears in one step, so a picture counted by another thread in between is not lost.
    return g_keptPictures.exchange(0);
}

bool CRiverItem::PreRenderMoved()
{
    // The three steps must run in this order with the same test record; PreRenderMovedAll runs
    // them for many rivers at once.
    MoveTest test;
    BeginMoveTest(test);
    RunMoveTest(test);
    return EndMoveTest(test);
}

std::vector<bool> CRiverItem::PreRenderMovedAll(const std::vector<CRiverItem*>& rivers)
{
    std::vector<MoveTest> tests(rivers.size());
    std::vector<size_t> tested;
    for (size_t i = 0; i < rivers.size(); ++i) {
        // This step runs for one river after another; only the middle step, which writes to its
        // own river and test record, is spread over threads.
        rivers[i]->BeginMoveTest(tests[i]);
        if (tests[i].test)
            tested.push_back(i);
    }
    concurrentprerender::RunEach(tested.size(), [&](size_t k) { rivers[tested[k]]->RunMoveTest(tests[tested[k]]); });
    // The rivers drawn again that draw alone (each into its own bitmap, reading its parent's
    // outline) are drawn side by side, as a full re-render draws them; the others here in order.
    std::vector<size_t> alone, here;
    const bool deferred = CDeferredPreRenders::Active() != nullptr;
    for (size_t i = 0; i < rivers.size(); ++i)
        (!deferred && !tests[i].same && concurrentprerender::PreRendersAlone(rivers[i]) ? alone : here).push_back(i);
    // Bytes and not a vector of bool: there, neighbouring entries share a byte, and threads
    // writing different rivers' results would overwrite each other.
    std::vector<char> kept(rivers.size(), 0);
    concurrentprerender::RunEach(alone.size(), [&](size_t k) {
        kept[alone[k]] = rivers[alone[k]]->EndMoveTest(tests[alone[k]]);
    });
    for (size_t i : here)
        kept[i] = rivers[i]->EndMoveTest(tests[i]);
    return std::vector<bool>(kept.begin(), kept.end());
}

void CRiverItem::BeginMoveTest(MoveTest& test)
{
    // Taken out of the river, so the key is gone unless EndMoveTest puts it back or stores a new
    // one. A failed or skipped test leaves no stale key behind.
    test.kept = std::move(pictureKey);
    const RectF b = GetBounds(false);
    const bool pointsEdit = appData.m_nToolSubType == TOOL_POINTS_EDIT && selected;
    // Only a whole drawing into the own bitmap, now, without a texture (tiled from the map's
    // corner) is one a moved river can keep.
    test.keeps = g_keepPictures && renderBitmap != nullptr && CDeferredPreRenders::Active() == nullptr &&
                 !appData.m_bDragging && !pointsEdit && !properties.m_texture.GetShow() &&
                 CachedBitmapSize(b, test.width, test.height);
    // The noted picture must still be the one in the slot, with no drawing since. The counter is
    // needed as well, because a new bitmap can get the address of a freed one.
    test.test = test.keeps && test.kept != nullptr && *renderBitmap != nullptr && *renderBitmap == test.kept->picture &&
                ownDraws == test.kept->draws;
    if (test.test) {
        test.parent = AppServices().GetItemParent(this);
        test.share = ShortcutsAllowed();
    }
}

void CRiverItem::RunMoveTest(MoveTest& test)
{
    if (!test.test)
        return;
    const RectF b = GetBounds(false);
    // The paths the drawing would fill and stroke, built as Draw builds them.
    PictureKey now;
    NoteDrawing(now, test.width, test.height);
    offsetLines.clear();
    Matrix toDrawing;
    toDrawing.Scale(1.0f, 1.0f);
    // The same placing that Draw uses for the own bitmap; any difference here would make the paths
    // unequal and the test useless.
    toDrawing.Translate(-b.X, -b.Y, MatrixOrderAppend);
    std::unique_ptr<GraphicsPath> work(centrePath->Clone());
    auto water = std::make_unique<GraphicsPath>(), shore = std::make_unique<GraphicsPath>(),
         wideCentre = std::make_unique<GraphicsPath>();
    std::vector<SegmentEnds> segmentEnds;
    // Built without a memo and without the union: the copies in the key are taken before uniting,
    // so that work would be wasted.
    BuildDrawnPaths(work.get(), 1.0, test.share, properties.m_fill.GetStyle() != OUTLINE_STYLE_SOLID, test.parent,
                    startWidths, endWidths, toDrawing, false, segmentEnds, water, shore, wideCentre, &now, false);
    // The pixels are read only if the paths agree. The digest then shows whether something else
    // has changed the bitmap since it was noted.
    test.same = now.SameDrawing(*test.kept) && PixelDigest(*renderBitmap) == test.kept->digest;
    if (!test.same)
        return;
    // The same pixels: what the drawing does besides them (the water area built again).
    BuildRiverPath(test.parent, test.share ? &segmentEnds : nullptr);
}

bool CRiverItem::EndMoveTest(MoveTest& test)
{
    // A picture that could not be kept anyway is rendered without noting anything.
    if (!test.keeps) {
        PreRenderItem(false, wxString(), kEmpty);
        return false;
    }
    // The river is marked as rendered though nothing was drawn, and the old key returns, still
    // true for the next move.
    if (test.same) {
        RenderSucceeded();
        pictureKey = std::move(test.kept);
        ++g_keptPictures;
        return true;
    }
    auto drawn = std::make_unique<PictureKey>();
    NoteDrawing(*drawn, test.width, test.height);
    const unsigned before = ownDraws;
    // Draw passes this pointer to BuildDrawnPaths, which stores the path copies in it. It is
    // cleared right after the render, because the key may be freed at the end of this method.
    noteDrawing = drawn.get();
    PreRenderItem(false, wxString(), kEmpty);
    noteDrawing = nullptr;
    // one whole drawing that built its paths (not a batch's note, nor one out of memory)
    if (ownDraws == before + 1 && *renderBitmap != nullptr && drawn->water) {
        // Bitmap, counter and digest are taken after the render, when they describe the finished
        // picture. If the test above fails, the river stays without a key and its next move draws
        // it again.
        drawn->picture = *renderBitmap;
        drawn->draws = ownDraws;
        drawn->digest = PixelDigest(*renderBitmap);
        pictureKey = std::move(drawn);
    }
    return false;
}
