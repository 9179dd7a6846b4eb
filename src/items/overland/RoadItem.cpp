/*
 * Keeps a road as an open centre line of one or more figures, each drawn as a band of its own
 * width, and draws it with optional texture, edge lines and a line along the middle. Entry k of
 * widths belongs to figure k of centrePath, so adding, joining or deleting figures has to change
 * both, with clickPath in step. Edits that change the shape raise geometryDirty, which tells
 * GetPerimeterPath that its three stored perimeters are out of date; they are built on demand for
 * hit tests. Draw works on a copy of the centre line: it adds the preview, reduces the copy for
 * the scale, gets the band from BodyOf and then moves both into drawing coordinates. BodyOf keeps
 * the last band with everything it was built from, so PrepareBody can build it ahead of a drawing
 * at the same scale.
 */
#include "items/overland/RoadItem.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <cmath>
#include <memory>

#include "archive/files/XMLArchive.h"
#include "io/SvgGraphics.h"
#include "items/core/DenseOutline.h"
#include "items/core/ItemPathFigures.h"
#include "items/core/ReadBoxes.h"
#include "items/core/ItemPens.h"
#include "items/core/SvgLineFigures.h"
#include "items/core/FactoryRecord.h"
#include "items/core/ItemRecord.h"
#include "items/core/WallSegments.h"
#include "items/core/ItemPenSteps.h"
#include "properties/annotation/LineProperties.h"
#include "properties/overland/SearouteProperties.h"

using namespace Gdiplus;
using itemfigures::Figure;
using itempens::SetRoundPen;
using itempens::WithOpacity;

namespace {

const PointF kUnset(-1.0f, -1.0f);
const RectF kEmpty(0.0f, 0.0f, 0.0f, 0.0f);
// Written to cachedBounds just before RefreshBounds when a width or the shape has changed, so that
// the old box is not taken for the current one.
const RectF kStale(-1.0f, -1.0f, -1.0f, -1.0f);

} // namespace

// When MadeForRead() holds, centrePath starts as null. The methods here use it without a test, so
// a read or an assignment has to put a path there first.
CRoadItem::CRoadItem()
    : properties(FactoryRecord<CRoadProperties>()), centrePath(MadeForRead() ? nullptr : new GraphicsPath())
{
    itemType = ITEM_ROAD;
    pathType = PATH_KIND_OPEN;
    segmentEditable = true;
    startingPoint = kUnset;
    previewPoint = kUnset;
    renderBitmap = nullptr;
    // The list starts with one entry although the path has no figure yet. The entry waits for the
    // first figure, as the one NewPath adds waits for the next.
    widths.push_back(properties.m_size);
    // the perimeters are made on first use: most roads of a map read are never asked for one
    for (GraphicsPath*& c : caches)
        c = nullptr;
}

// The paths are cloned, since each road deletes its own. The source must have a centre line, while
// a perimeter it never built stays null here too. The body kept in bodyMemo is not taken over; the
// copy builds its own at its first drawing.
CRoadItem::CRoadItem(const CRoadItem& source)
    : CItem(source)
    , properties(source.properties)
    , toolSettings(source.toolSettings)
    , widths(source.widths)
    , centrePath(source.centrePath->Clone())
{
    itemType = ITEM_ROAD;
    startingPoint = source.startingPoint;
    selected = source.selected;
    selectedSegment = source.selectedSegment;
    textureImageList = source.textureImageList;
    for (int k = 0; k < 3; ++k)
        caches[k] = source.caches[k] != nullptr ? source.caches[k]->Clone() : nullptr;
}

CRoadItem& CRoadItem::operator=(const CRoadItem& source)
{
    // Without this test, assigning a road to itself would delete centrePath and then clone the
    // freed path.
    if (this == &source)
        return *this;
    CItem::operator=(source);
    itemType = ITEM_ROAD;
    startingPoint = source.startingPoint;
    selected = source.selected;
    toolSettings = source.toolSettings;
    properties = source.properties;
    selectedSegment = source.selectedSegment;
    widths = source.widths;
    textureImageList = source.textureImageList;
    delete centrePath;
    centrePath = source.centrePath->Clone();
    // The perimeters are replaced along with the centre line they were built from. bodyMemo can
    // stay as it is, because BodyOf compares the whole key before it uses the kept body.
    for (int k = 0; k < 3; ++k) {
        delete caches[k];
        caches[k] = source.caches[k] != nullptr ? source.caches[k]->Clone() : nullptr;
    }
    return *this;
}

CRoadItem::~CRoadItem()
{
    delete centrePath;
    for (GraphicsPath* c : caches)
        delete c;
}

CItem* CRoadItem::Clone()
{
    auto* copy = new CRoadItem();
    *copy = *this;
    return copy;
}

// ---------------------------------------------------------------- widths and accessors

int CRoadItem::WidthAt(size_t k) const { return CWallSegments::WidthOf(widths, k, properties.m_size); }

// Brings widths to one entry per figure: {8, 5, 3} becomes {8, 5} for two figures, and {8, 5}
// becomes {8, 5, 5, 5} for four. A path without figures counts as one, so the list never ends up
// empty.
void CRoadItem::FitWidths()
{
    const size_t figures = std::max<size_t>(1, static_cast<size_t>(itemfigures::CountFigures(centrePath)));
    if (widths.size() > figures)
        widths.resize(figures);
    const int pad = widths.empty() ? properties.m_size : widths.back();
    while (widths.size() < figures)
        widths.push_back(pad);
}

// The path objects stay allocated and lose their points; a point count of 0 is what
// GetPerimeterPath reads as "not built".
void CRoadItem::ClearCaches()
{
    for (GraphicsPath* c : caches)
        if (c != nullptr)
            c->Reset();
}

// The edge line is centred on the band's edge, so half of it lies outside on either side and its
// full size is added once: widths {6, 10} with an edge line of 2 give 12.
double CRoadItem::GetPenWidth()
{
    const int m = widths.empty() ? 0 : *std::max_element(widths.begin(), widths.end());
    return static_cast<double>(m) + properties.m_outline.GetSize();
}

void CRoadItem::SetFirstSegmentWidth(int width)
{
    if (widths.empty())
        widths.push_back(width);
    else
        widths.front() = width;
}

// Returns the road's own record, not a copy, and writes to it first: with a segment selected,
// m_size becomes that segment's width. With a single figure m_size is left as it was and may
// differ from widths[0]; GetItemProperties corrects that in the copy it returns.
CItemProperties* CRoadItem::GetProperties()
{
    if (selectedSegment >= 0) {
        if (static_cast<size_t>(selectedSegment) < widths.size()) {
            properties.m_uniformSize = true;
            properties.m_size = widths[static_cast<size_t>(selectedSegment)];
        }
        return &properties;
    }
    if (itemfigures::CountFigures(centrePath) == 1) {
        properties.m_uniformSize = true;
        return &properties;
    }
    // Looks for the first pair of neighbours that differ: {5, 5, 5} has none and is uniform, {5,
    // 5, 8} is not. An empty list counts as uniform.
    properties.m_uniformSize =
        std::adjacent_find(widths.begin(), widths.end(), std::not_equal_to<int>()) == widths.end();
    // Segments of several widths have no one width to show (the tool's record a drawn road took
    // says its width shows): sent back with another edit, it would become every segment's.
    if (!properties.m_uniformSize)
        properties.m_bShowSize = false;
    return &properties;
}

CRoadProperties CRoadItem::GetItemProperties()
{
    GetProperties();
    CRoadProperties copy;
    copy = properties;
    if (selectedSegment < 0 && itemfigures::CountFigures(centrePath) == 1)
        copy.m_size = WidthAt(0);
    return copy;
}

// The centre line's box grows on each side by the widest width plus half the edge line, then goes
// to whole numbers. With a line box at X 10.5 and 100 wide, a width of 6 and an edge line of 2,
// the margin is 7: X becomes 3 and the width 114.
RectF CRoadItem::GetBounds(bool unrotated)
{
    int m = widths.empty() ? properties.m_size : widths.front();
    for (int w : widths)
        m = std::max(m, w);
    const RectF b = FlatPathBounds(centrePath, unrotated);
    const double d = m + properties.m_outline.GetSize() / 2.0;
    return RectF(static_cast<REAL>(std::trunc(b.X - d)), static_cast<REAL>(std::trunc(b.Y - d)),
                 static_cast<REAL>(std::trunc(std::ceil(b.Width + 2 * d))),
                 static_cast<REAL>(std::trunc(std::ceil(b.Height + 2 * d))));
}

// ---------------------------------------------------------------- editing

void CRoadItem::NewPath()
{
    // The entry is added before the new figure has a point. If the drawing ends there, the list is
    // one longer than the figures, and CreateRoad drops the surplus.
    widths.push_back(properties.m_size);
    centrePath->StartFigure();
    clickPath->StartFigure();
}

void CRoadItem::SetSelected(bool select, PointF point, CAppData data)
{
    SetSelectedOpenPath(select, point, data);
}

void CRoadItem::SetPosition(PointF point, bool)
{
    MoveCentroidTo(point);
}

void CRoadItem::SetToolSettings(CToolSettings* settings)
{
    if (settings == nullptr)
        return;
    CItem::SetToolSettings(settings);
    // Assigns the CToolSettings part alone; fields that the type of toolSettings adds to it keep
    // their values.
    static_cast<CToolSettings&>(toolSettings) = *settings;
}

void CRoadItem::Reset()
{
    ResetDrawnPaths(*this, centrePath);
    previewPoint = kUnset;
    widths.assign(1, properties.m_size);
    ClearCaches();
}

void CRoadItem::SetPolyline(const std::vector<PointF>& points)
{
    SetDrawnPolyline(*this, centrePath, points);
    // The path now holds one line, so the list goes back to one entry. This comes before the box
    // is refreshed because the box depends on the widths.
    widths.assign(1, properties.m_size);
    geometryDirty = true;
    cachedBounds = kStale;
    RefreshBounds();
}

void CRoadItem::CreateRoad(CTileImageList* textures, Bitmap** slot, bool, double)
{
    geometryDirty = true;
    if (textures != nullptr)
        textureImageList = textures;
    if (slot != nullptr)
        renderBitmap = slot;
    // Runs before the widths are matched to the figures below, since a shape pen adds its figure
    // to the centre line here.
    if (toolSettings.PenType == PEN_SHAPE)
        AddShapePenFigure(*this, centrePath, toolSettings, ShapePenRatio(toolSettings));
    itemID = GetNewUniqueID();
    previewPoint = kUnset;
    // Drops the entry of a segment that was begun but got no points. When there is no figure at
    // all, this empties a list of one entry, and FitWidths then fills it again from the record's
    // m_size.
    if (widths.size() > static_cast<size_t>(itemfigures::CountFigures(centrePath)))
        widths.pop_back();
    FitWidths();
    RefreshBounds();
    PreRenderItem(false, wxString(), kEmpty);
}

void CRoadItem::DeleteSegmentSelected()
{
    if (selectedSegment < 0 || static_cast<size_t>(selectedSegment) >= widths.size())
        return;
    // The only segment stays: the width list must keep an entry.
    if (!itemfigures::RemoveFigureInStep(centrePath, clickPath, static_cast<size_t>(selectedSegment)))
        return;
    // Reached only once the figure has been removed, so list and paths stay in step. Deleting
    // segment 1 from {4, 9, 6} leaves {4, 6}; without this the last segment would be drawn with
    // width 9.
    widths.erase(widths.begin() + selectedSegment);
    geometryDirty = true;
    RefreshBounds();
    // The old index would now name the segment that moved into the gap, or none at all.
    selectedSegment = -1;
    PreRenderItem(false, wxString(), kEmpty);
}

// The road comes by value, so the join works on a full copy with paths of its own and leaves the
// caller's road as it was.
void CRoadItem::AddRoad(CRoadItem road)
{
    AddOpenPathItem(&road, false, true);
    geometryDirty = true;
    PreRenderItem(false, wxString(), kEmpty);
    properties.m_flags |= CRoadProperties::FLAG_SIZE;
}

RectF CRoadItem::Transform(Matrix* matrix, bool render)
{
    const bool wasClean = !geometryDirty;
    const RectF result = CItem::Transform(matrix, render);
    // Perimeters that matched the shape before are carried along by the same matrix, which spares
    // building them again. If the shape was marked changed before or during the base transform
    // they are left alone, as the next GetPerimeterPath clears them anyway.
    if (wasClean && !geometryDirty && matrix != nullptr)
        for (GraphicsPath* c : caches)
            if (c != nullptr)
                c->Transform(matrix);
    return result;
}

int CRoadItem::GetSelectedPath(PointF point)
{
    auto figures = itemfigures::FigurePaths(centrePath);
    // A road of one figure has no segment to choose, so the answer is -1 even when the point lies
    // on it.
    if (figures.size() < 2)
        return -1;
    for (size_t i = 0; i < figures.size(); ++i)
        // The outline test reaches half its tolerance to either side (a pen of that width).
        if (PathOutlineContainsPointSubPath(figures[i].get(), point, 2.0 * (WidthAt(i) + 5.0), false))
            return static_cast<int>(i);
    return -1;
}

// Appends the perimeter of the given kind to out and keeps what out already holds. The kind, 0 to
// 2, is also the index into caches.
void CRoadItem::GetPerimeterPath(GraphicsPath* out, PerimeterPath kind)
{
    if (out == nullptr || kind < 0 || kind > 2)
        return;
    if (caches[kind] == nullptr)
        caches[kind] = new GraphicsPath();
    GraphicsPath* cache = caches[kind];
    const bool rebuild = geometryDirty || cache->GetPointCount() == 0;
    if (rebuild) {
        // One flag stands for all three perimeters, and it is lowered below after a single one is
        // built. Emptying all of them first keeps the other two from passing as current on their
        // next use.
        if (geometryDirty)
            ClearCaches();
        Pen pen(Color(0xFFFF0000), 1.0f);
        pen.SetStartCap(LineCapFlat);
        pen.SetEndCap(LineCapFlat);
        pen.SetDashCap(DashCapRound);
        pen.SetLineJoin(LineJoinRound);
        pen.SetDashStyle(static_cast<DashStyle>(properties.m_fill.GetStyle()));
        GetPerimeterPathOpenPathMultiWidth(cache, kind, widths, &pen);
        ++perimeterBuilds;
        geometryDirty = false;
    }
    if (cache->GetPointCount() > 0)
        out->AddPath(cache, FALSE);
}

void CRoadItem::AddPoint(PointF point)
{
    // The first point is only remembered; a line needs a second one, which then starts from
    // startingPoint.
    if (itemfigures::IsUnsetEither(startingPoint)) {
        startingPoint = point;
        freehandPoints[0] = point;
        ReRollFractalArray(toolSettings.FractalFactor, FRACTAL_ROLL_NEW);
        return;
    }
    PointF q;
    if (GetNumberPoints() == 1) {
        q = startingPoint;
        // The segment takes the width the record holds when its first line is drawn, so a size
        // changed after the starting click still counts.
        if (!widths.empty())
            widths.back() = properties.m_size;
    } else {
        q = itemfigures::LastPointOr(centrePath, startingPoint);
    }
    // A point that hardly moved, such as a repeated click, adds nothing to either path.
    if (itemfigures::WithinHalfPixel(q, point))
        return;
    if (toolSettings.PenType == PEN_FREEHAND) {
        AddFreehandPoint(centrePath, q, point);
        return;
    }
    // The click path gets the straight span between the two points, while the centre line gets
    // whatever the pen makes of it.
    clickPath->AddLine(q, point);
    AddRoutePenStep(*this, centrePath, toolSettings, q, point);
}

// ---------------------------------------------------------------- records

bool CRoadItem::SetProperties(CItemProperties* record)
{
    // A properties-locked road refuses records of every kind.
    if (record == nullptr || propertiesLocked)
        return false;
    // Without a bitmap slot the road is still being drawn, and a new width then goes to the last
    // entry, the segment in progress.
    const bool drawn = renderBitmap != nullptr;
    if (record->GetItemType() == ITEM_ROAD) {
        auto* own = dynamic_cast<CRoadProperties*>(record);
        if (own == nullptr || *own == properties)
            return false;
        // A new name changes no pixel, so the record is taken without rebuilding the box or
        // drawing again.
        if (properties.IsOnlyNameDif(own)) {
            properties = *own;
            properties.ResetFlags();
            return true;
        }
        bool refresh = false;
        // Compared before the record is overwritten below, as the old sizes are gone afterwards.
        if (own->m_outline.GetSize() != properties.m_outline.GetSize() || own->m_size != properties.m_size) {
            cachedBounds = kStale;
            refresh = true;
        }
        const bool sizeBit = own->IsEditingAllowed(CRoadProperties::FLAG_SIZE);
        const size_t figures = static_cast<size_t>(itemfigures::CountFigures(centrePath));
        // One stretch and none picked: its own width stands unless the edit sets one (the record
        // may still hold the width of a stretch deleted or joined away).
        if (drawn && selectedSegment < 0 && figures <= 1)
            properties.m_size = WidthAt(0);
        properties = *own;
        const int s = properties.m_size;
        // Compares with the segment's own entry, because the record's m_size may already equal the
        // new size while the entry does not. An index past the list has it fitted to the figures
        // first; if it is still out of range, nothing is set.
        auto setEntry = [&](size_t k) {
            if (k >= widths.size())
                FitWidths();
            if (k < widths.size() && widths[k] != s) {
                widths[k] = s;
                cachedBounds = kStale;
                refresh = true;
            }
        };
        // For a finished road with widths {6, 6, 9} and a new m_size of 12, selecting segment 1
        // gives {6, 12, 9}. With nothing selected, the size flag decides between {12, 12, 12} and
        // leaving the list as it is.
        if (!drawn) {
            if (!widths.empty())
                widths.back() = s;
        } else if (selectedSegment >= 0) {
            setEntry(static_cast<size_t>(selectedSegment));
        } else if (figures <= 1) {
            setEntry(0);
        } else if (sizeBit) {
            std::fill(widths.begin(), widths.end(), s);
            refresh = true;
        }
        properties.ResetFlags();
        if (refresh) {
            geometryDirty = true;
            RefreshBounds();
        }
        PreRenderItem(false, wxString(), kEmpty);
        return true;
    }
    // A route or line record supplies size, opacity, colour and line style; texture, edge lines
    // and middle line stay the road's own. The values go into a copy, so a record that is refused
    // below leaves the road unchanged.
    CRoadProperties look;
    look = properties;
    if (record->GetItemType() == ITEM_TRAVEL_ROUTE) {
        auto* route = dynamic_cast<CSearouteProperties*>(record);
        if (route == nullptr)
            return false;
        look.m_size = route->m_size;
        look.m_fill.SetOpacity(route->m_opacity);
        look.m_fill.SetColor(route->m_color);
        look.m_fill.SetStyle(route->m_lineStyle);
    } else if (record->GetItemType() == ITEM_LINE) {
        auto* line = dynamic_cast<CLineProperties*>(record);
        if (line == nullptr)
            return false;
        look.m_size = line->m_size;
        look.m_fill.SetOpacity(line->m_opacity);
        look.m_fill.SetColor(line->m_color);
        look.m_fill.SetStyle(line->m_style);
    } else {
        return false;
    }
    const bool refresh =
        look.m_outline.GetSize() != properties.m_outline.GetSize() || look.m_size != properties.m_size;
    if (refresh)
        cachedBounds = kStale;
    properties = look;
    properties.ResetFlags();
    if (refresh) {
        geometryDirty = true;
        RefreshBounds();
    }
    PreRenderItem(false, wxString(), kEmpty);
    return true;
}

// ---------------------------------------------------------------- storage

void CRoadItem::Serialize(CXMLArchive& ar, int fileVersionMajor, int fileVersionMinor, bool withOutline)
{
    ar.StartObjectGroup(itemType);
    CItem::Serialize(ar, fileVersionMajor, fileVersionMinor, withOutline);
    // Both branches go through the same order: widths, centre line, click path, record and, in the
    // undo form, three perimeter places. A change to one side has to be made on the other, or a
    // read takes values from the wrong place.
    if (ar.IsStoring()) {
        ar.SaveSegmentWidthsToArchive(&widths, true);
        SerializeOwnedPath(ar, &centrePath);
        SerializeOwnedPath(ar, &clickPath);
        properties.Serialize(ar);
        // The undo form keeps the three perimeter places empty: a perimeter is built on first use
        // (by a click, a hover), so that what a road stores depends on its shape alone and not on
        // whether it was looked at since it last changed.
        if (withOutline) {
            for (int k = 0; k < 3; ++k)
                ar.SavePathToArchive(&itemfigures::ThreadsEmptyPath());
        }
    } else {
        widths.clear();
        ar.LoadSegmentWidthsFromArchive(&widths, true);
        SerializeReadPath(ar, &centrePath);
        SerializeReadPath(ar, &clickPath);
        // Has to come before FitWidths, which continues an empty list with the record's m_size.
        properties.Serialize(ar);
        // Whatever perimeters an undo form holds are read past: the shape was read anew, so the
        // next use builds them from it (a form may hold perimeters of another shape).
        if (withOutline) {
            for (GraphicsPath*& c : caches)
                SerializeOwnedPath(ar, &c);
            ClearCaches();
            geometryDirty = true;
        }
        // Extra widths are dropped; missing ones continue with the last (or the size), so that
        // later edits keep the list in step with the figures.
        FitWidths();
        // a map's long list of roads has their boxes set apart while its read goes on
        const auto setBox = [](CItem* item) { static_cast<CRoadItem*>(item)->RefreshBounds(); };
        // Only a plain road read without the undo form from an intact archive may have its box set
        // later. In other cases, or when Later declines, it is set here.
        if (!(itemType == ITEM_ROAD && !withOutline && ar.IsOk() && readboxes::Later(this, setBox)))
            setBox(this);
    }
    ar.EndObjectGroup();
}

// ---------------------------------------------------------------- drawing

void CRoadItem::BuildBody(GraphicsPath* centre, GraphicsPath* body)
{
    // Emptied first, so a missing or empty centre line gives an empty body rather than the
    // previous one.
    body->Reset();
    if (centre == nullptr || centre->GetPointCount() == 0)
        return;
    if (properties.m_fill.GetStyle() != OUTLINE_STYLE_SOLID) {
        // Dashes with round ends and no junction caps.
        Pen pen(Color(0xFFFF0000), 1.0f);
        SetRoundPen(pen);
        pen.SetDashStyle(static_cast<DashStyle>(properties.m_fill.GetStyle()));
        auto figures = itemfigures::FigurePaths(centre);
        for (size_t i = 0; i < figures.size(); ++i) {
            // One pen serves all figures and takes the width of figure i before its dashes are
            // made.
            pen.SetWidth(static_cast<REAL>(WidthAt(i)));
            GraphicsPath dashes;
            CreateDashPath(figures[i].get(), &pen, &dashes);
            if (dashes.GetPointCount() > 0)
                body->AddPath(&dashes, FALSE);
        }
        return;
    }
    // Flat-ended bands, reaching into a partner at least as wide where an end meets one.
    CWallSegments segments;
    segments.endAngleOnLastSpan = true;
    segments.Build(centre, widths, properties.m_size, 1.0);
    if (segments.band.GetPointCount() > 0)
        body->AddPath(&segments.band, FALSE);
}

namespace {

// Atomic, so that it can be switched while other threads are reading it.
std::atomic<bool> g_keepBodies{true};

} // namespace

void CRoadItem::KeepBodies(bool on)
{
    g_keepBodies = on;
}

// Returns a body the caller owns and may alter: Draw transforms it, may flatten it and changes its
// fill mode, so the kept one is handed out as a clone. The scale is not part of the key; it
// matters only through the points, which ReduceForScale may have changed. One body is kept, so
// alternating between scales with different reductions builds it each time.
std::unique_ptr<GraphicsPath> CRoadItem::BodyOf(GraphicsPath* centre)
{
    auto body = std::make_unique<GraphicsPath>(FillModeAlternate);
    if (!g_keepBodies) {
        BuildBody(centre, body.get());
        return body;
    }
    const INT n = centre->GetPointCount();
    std::vector<PointF> points(static_cast<size_t>(n));
    std::vector<BYTE> types(static_cast<size_t>(n));
    if (n > 0) {
        centre->GetPathPoints(points.data(), n);
        centre->GetPathTypes(types.data(), n);
    }
    BodyMemo& memo = bodyMemo;
    // Compares bits, not values: 0 and -0 count as different, which costs a rebuild at worst, and
    // a NaN matches itself.
    const auto samePoints = [&] {
        if (memo.points.size() != points.size())
            return false;
        for (size_t i = 0; i < points.size(); ++i)
            if (std::memcmp(&memo.points[i].X, &points[i].X, sizeof(REAL)) != 0 ||
                std::memcmp(&memo.points[i].Y, &points[i].Y, sizeof(REAL)) != 0)
                return false;
        return true;
    };
    const int style = properties.m_fill.GetStyle();
    // The cheap comparisons come first and the points last. Should the clone fail, the code goes
    // on and builds the body afresh.
    if (memo.body && memo.size == properties.m_size && memo.style == style && memo.widths == widths &&
        memo.types == types && samePoints())
        if (std::unique_ptr<GraphicsPath> copy{memo.body->Clone()})
            return copy;
    BuildBody(centre, body.get());
    // The key first, so that memory running out leaves no body under another key.
    memo.body.reset();
    memo.points = std::move(points);
    memo.types = std::move(types);
    memo.widths = widths;
    memo.size = properties.m_size;
    memo.style = style;
    memo.body.reset(body->Clone());
    return body;
}

void CRoadItem::ReduceForScale(std::unique_ptr<GraphicsPath>& work, double scale) const
{
    // A centre line crowded below a pixel, or zigzagging finer than its band, is drawn through its
    // copy reduced to a sixteenth of the narrowest band: the band's edges cost by their crossings.
    if (scale > 0.0) {
        // Starts from the record's size, so that counts as well as the list: a size of 10 with
        // widths {12, 8} gives 8, and BandCell receives 4. The value 1 / scale is one drawn pixel
        // in the road's units, 2 at scale 0.5, hence the test for a scale above 0.
        double narrowest = properties.m_size;
        for (int w : widths)
            narrowest = std::min(narrowest, double(w));
        if (GraphicsPath* reduced =
                denseoutline::Reduced(work.get(), 1.0 / scale, denseoutline::BandCell(narrowest / 2, 1.0 / scale)))
            work.reset(reduced);
    }
}

void CRoadItem::PrepareBody(double scale)
{
    // Only the finished road's body: one being drawn or edited draws its outline or its preview.
    const bool pointsEdit = appData.m_nToolSubType == TOOL_POINTS_EDIT && selected;
    if (!g_keepBodies || renderBitmap == nullptr || appData.m_bDragging || pointsEdit)
        return;
    // Repeats the steps Draw takes for a finished road, clone and then reduce at the same scale,
    // so that BodyOf finds the same key later. The returned copy is dropped; what counts is the
    // one left in bodyMemo.
    std::unique_ptr<GraphicsPath> work(centrePath->Clone());
    ReduceForScale(work, scale);
    BodyOf(work.get());
}

// Writes the centre line with each figure's width in the fill's colour, opacity and dash style.
// Texture, edge lines and middle line are not passed on.
void CRoadItem::Draw(SvgGraphics* graphics, double scale)
{
    if (graphics == nullptr)
        return;
    svglinefigures::Write(graphics, centrePath, scale,
                          WithOpacity(properties.m_fill.GetColor(), properties.m_fill.GetOpacity()),
                          static_cast<DashStyle>(properties.m_fill.GetStyle()), [this](size_t k) { return WidthAt(k); });
}

// These tests follow the branches of Draw, so a line added there needs its condition here as well.
bool CRoadItem::DrawsLines() const
{
    const bool pointsEdit = appData.m_nToolSubType == TOOL_POINTS_EDIT && selected;
    if (appData.m_bDragging || pointsEdit || properties.m_outline.GetShow() || properties.m_centerLine.GetShow())
        return true;
    // Without its bitmap a road draws its creation preview from the pointer; a texture is drawn
    // through the texture layer's own drawing.
    return (renderBitmap == nullptr && !itemfigures::IsUnsetEither(previewPoint)) || properties.m_texture.GetShow();
}

void CRoadItem::Draw(Graphics* g, bool drawing, bool intoBitmap, double scale)
{
    if (g == nullptr)
        return;
    const RectF b = GetBounds(false);
    Matrix toDrawing;
    // The shift is appended, so it applies after the scaling and is not scaled itself: at scale 1
    // with the box corner at (10, 5), the point (30, 20) lands on (20, 15) in the bitmap.
    toDrawing.Scale(static_cast<REAL>(scale), static_cast<REAL>(scale));
    if (intoBitmap)
        toDrawing.Translate(-b.X, -b.Y, MatrixOrderAppend);
    const bool pointsEdit = appData.m_nToolSubType == TOOL_POINTS_EDIT && selected;
    if (appData.m_bDragging || pointsEdit) {
        std::unique_ptr<GraphicsPath> copy(centrePath->Clone());
        copy->Transform(&toDrawing);
        Pen pen(Color(0xFF000000), 2.0f);
        SetRoundPen(pen);
        g->DrawPath(&pen, copy.get());
        return;
    }
    // The preview, the reduction and the transform below all alter this path, so they work on a
    // copy and leave centrePath as it is.
    std::unique_ptr<GraphicsPath> work(centrePath->Clone());
    if (renderBitmap == nullptr) {
        if (previewSegment != nullptr && previewSegment->GetPointCount() > 0) {
            work->AddPath(previewSegment, TRUE);
        } else if (!itemfigures::IsUnsetEither(previewPoint) && !fractalSets.empty() &&
                   !fractalSets[static_cast<size_t>(
                                    std::clamp(fractalSetIndex, 0, static_cast<int>(fractalSets.size()) - 1))]
                        .empty()) {
            DrawPreviewSegment(g, work.get(), toolSettings, scale, false, kUnset);
        }
        // Taken before the reduction and the transform, so previewBounds is in the road's own
        // units and includes the preview.
        if (!itemfigures::IsUnsetEither(startingPoint) || (toolSettings.PenType == PEN_SHAPE && toolSettings.FixedSize))
            work->GetBounds(&previewBounds);
        else
            previewBounds = kEmpty;
    }
    // Comes after the preview is joined on, so that the body covers the preview too.
    ReduceForScale(work, scale);
    const std::unique_ptr<GraphicsPath> built = BodyOf(work.get());
    GraphicsPath& body = *built;
    body.Transform(&toDrawing);
    work->Transform(&toDrawing);
    const bool dashed = properties.m_fill.GetStyle() != OUTLINE_STYLE_SOLID;
    const bool edges = properties.m_outline.GetShow();
    // Dashes keep their overlaps: the edge lines run round each dash (flattened only).
    if (edges && dashed)
        body.Flatten(nullptr, 0.25f);
    // The body arrives in alternate mode, where a spot covered twice counts as outside. Winding
    // mode fills overlaps of outlines that run the same way round, so crossing bands or dashes
    // leave no holes.
    if (!edges)
        body.SetFillMode(FillModeWinding);
    // Fill, texture, edge lines and middle line are painted in this order, each over the ones
    // before.
    if (properties.m_fill.GetShow() && body.GetPointCount() > 0) {
        SolidBrush brush(WithOpacity(properties.m_fill.GetColor(), properties.m_fill.GetOpacity()));
        g->FillPath(&brush, &body);
    }
    if (properties.m_texture.GetShow() && !drawing && textureImageList != nullptr && body.GetPointCount() > 0) {
        RectF wb;
        work->GetBounds(&wb);
        const RectF extent(static_cast<REAL>(b.X * scale), static_cast<REAL>(b.Y * scale),
                           static_cast<REAL>(b.Width * scale), static_cast<REAL>(b.Height * scale));
        DrawBackgroundImage(true, textureImageList, PointF(wb.X, wb.Y), scale, properties.m_texture, g, &body, extent,
                            false);
    }
    // The pen is centred on the body's edge, so half its width falls outside the band; GetBounds
    // allows for that half.
    if (edges && body.GetPointCount() > 0) {
        Pen pen(WithOpacity(properties.m_outline.GetColor(), properties.m_outline.GetOpacity()),
                static_cast<REAL>(properties.m_outline.GetSize() * scale));
        pen.SetDashStyle(static_cast<DashStyle>(properties.m_outline.GetStyle()));
        SetRoundPen(pen);
        g->DrawPath(&pen, &body);
    }
    if (properties.m_centerLine.GetShow() && work->GetPointCount() > 0) {
        Pen pen(WithOpacity(properties.m_centerLine.GetColor(), properties.m_centerLine.GetOpacity()),
                static_cast<REAL>(properties.m_centerLine.GetSize() * scale));
        pen.SetDashStyle(static_cast<DashStyle>(properties.m_centerLine.GetStyle()));
        pen.SetStartCap(LineCapFlat);
        pen.SetEndCap(LineCapFlat);
        pen.SetDashCap(DashCapFlat);
        pen.SetLineJoin(LineJoinRound);
        g->DrawPath(&pen, work.get());
    }
}
