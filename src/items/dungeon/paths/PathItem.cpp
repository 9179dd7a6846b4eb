/*
 * Keeps an open path whose segments each have a width, together with cached inner, outer and
 * combined perimeters. A change of shape or width sets geometryDirty, and GetPerimeterPath
 * rebuilds what it needs on the next request and clears the flag. Transform avoids that rebuild by
 * moving clean caches along with the path. SetProperties decides which segments take a new size,
 * then measures and renders again. Drawing starts from the item path and the segment widths, and
 * undo snapshots store the caches as well.
 */
#include "items/dungeon/paths/PathItem.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "archive/files/XMLArchive.h"
#include "io/SvgGraphics.h"
#include "items/core/ItemPathFigures.h"
#include "items/core/ItemPenSteps.h"
#include "items/core/ItemPens.h"
#include "items/core/ItemRecord.h"
#include "items/dungeon/BandDrawing.h"
#include "items/dungeon/paths/PerimeterHulls.h"

using namespace Gdiplus;

namespace {

const PointF kUnset(-1.0f, -1.0f);
const RectF kEmpty(0.0f, 0.0f, 0.0f, 0.0f);
// Put into cachedBounds when a width or the outline size changes, so that the old box no longer
// counts.
const RectF kStale(-1.0f, -1.0f, 0.0f, 0.0f);

} // namespace

CPathItem::CPathItem() : CSegmentedPathItem<CItem>(ITEM_PATH, 0, 0)
{
    // One width stands ready for the first segment. The three caches are allocated here and in the
    // copy constructor, and the other methods use them without a null check.
    segmentWidths.assign(1, properties.m_size);
    renderBitmap = nullptr;
    for (GraphicsPath*& c : caches)
        c = new GraphicsPath();
}

CPathItem::CPathItem(const CPathItem& source)
    : CSegmentedPathItem<CItem>(source)
    , properties(source.properties)
    , toolSettings(source.toolSettings)
{
    itemType = ITEM_PATH;
    textureImageList = source.textureImageList;
    // Each item deletes its own caches, so a copy needs clones; shared pointers would be freed
    // twice.
    for (int k = 0; k < 3; ++k)
        caches[k] = source.caches[k]->Clone();
}

CPathItem& CPathItem::operator=(const CPathItem& source)
{
    if (this == &source)
        return *this;
    CSegmentedPathItem<CItem>::operator=(source);
    itemType = ITEM_PATH;
    toolSettings = source.toolSettings;
    properties = source.properties;
    textureImageList = source.textureImageList;
    for (int k = 0; k < 3; ++k) {
        GraphicsPath* copy = source.caches[k]->Clone();
        delete caches[k];
        caches[k] = copy;
    }
    // The hulls were derived from the outer perimeter just replaced and would answer for the old
    // shape.
    outerHulls.reset();
    return *this;
}

CPathItem::~CPathItem()
{
    for (GraphicsPath* c : caches)
        delete c;
}

CItem* CPathItem::Clone()
{
    auto* copy = new CPathItem();
    *copy = *this;
    return copy;
}

void CPathItem::Reset()
{
    ResetSegments();
    ClearCaches();
}

void CPathItem::Create(CTileImageList* textures, Bitmap** slot)
{
    geometryDirty = true;
    if (textures != nullptr)
        textureImageList = textures;
    if (slot != nullptr)
        renderBitmap = slot;
    // The shape pen's figure has to be in the path before the box is measured and the figures are
    // counted.
    if (toolSettings.PenType == PEN_SHAPE)
        AddShapePenFigure(*this, itemPath, toolSettings, ShapePenRatio(toolSettings));
    itemID = GetNewUniqueID();
    previewPoint = kUnset;
    RecomputeBoundingBox();
    // A segment that was opened but got no point.
    if (segmentWidths.size() > static_cast<size_t>(itemfigures::CountFigures(itemPath)))
        segmentWidths.pop_back();
    PreRenderItem(false, wxString(), kEmpty);
}

// Works on a copy, so the caller's path stays as it was.
bool CPathItem::AddPath(CPathItem path)
{
    return AddSegmentedItem(path, false);
}

// ---------------------------------------------------------------- records

CItemProperties* CPathItem::GetProperties()
{
    return SizedRecord(properties);
}

CPathProperties CPathItem::GetItemProperties()
{
    return SizedRecordCopy(properties);
}

// Returns false for another kind of record, an equal one or a locked item. A change of name alone
// is stored without measuring or rendering; any other change renders again.
bool CPathItem::SetProperties(CItemProperties* record)
{
    auto* path = dynamic_cast<CPathProperties*>(record);
    if (path == nullptr || record->GetItemType() != ITEM_PATH)
        return false;
    CPathProperties copy(*path);
    if (!(properties != copy) || propertiesLocked)
        return false;
    if (properties.IsOnlyNameDif(&copy)) {
        properties = copy;
        properties.ResetFlags();
        return true;
    }
    TakeSingleSegmentWidths(properties);
    // Compared while properties still holds the old values; the assignment below overwrites them.
    bool geometry = copy.m_outline.GetSize() != properties.m_outline.GetSize() || copy.m_size != properties.m_size;
    if (geometry)
        cachedBounds = kStale;
    const bool sizeBit = copy.IsEditingAllowed(CPathProperties::FLAG_SIZE);
    properties = copy;
    // The Size as taken: a record whose Size bit is clear leaves the path's own.
    const int size = properties.m_size;
    // Sets one width and notes a geometry change only if the value differs. An index past the end
    // of the list is ignored.
    auto setWidth = [&](size_t k) {
        if (k < segmentWidths.size() && segmentWidths[k] != size) {
            cachedBounds = kStale;
            geometry = true;
        }
        if (k < segmentWidths.size())
            segmentWidths.Set(k, size);
    };
    // With widths 10, 20, 30 and a new size of 15, selecting segment 1 gives 10, 15, 30. With
    // nothing selected, the Size bit gives 15, 15, 15 and a clear bit leaves the widths alone. A
    // single figure takes the size without asking for the bit. Without a bitmap slot the last
    // width, that of the newest segment, is set.
    if (renderBitmap != nullptr) {
        const int figures = itemfigures::CountFigures(itemPath);
        if (selectedSegment >= 0)
            setWidth(static_cast<size_t>(selectedSegment));
        else if (figures == 1)
            setWidth(0);
        else if (sizeBit)
            segmentWidths.Fill(size);
    } else if (!segmentWidths.empty()) {
        segmentWidths.SetBack(size);
    }
    properties.ResetFlags();
    if (geometry) {
        geometryDirty = true;
        RecomputeBoundingBox();
    }
    PreRenderItem(false, wxString(), kEmpty);
    return true;
}

// ---------------------------------------------------------------- geometry

void CPathItem::ClearCaches()
{
    for (GraphicsPath* c : caches)
        c->Reset();
}

// The widest segment plus the outline size: widths 10 and 30 with an outline of 2 give 32. An
// empty list or negative widths count as 0.
double CPathItem::GetPenWidth()
{
    const double widest =
        segmentWidths.empty() ? 0.0 : std::max(0, *std::max_element(segmentWidths.begin(), segmentWidths.end()));
    return widest + properties.m_outline.GetSize();
}

// Appends the perimeter to out and keeps what out already holds. The kind is used directly as the
// cache index, hence the range check.
void CPathItem::GetPerimeterPath(GraphicsPath* out, PerimeterPath kind)
{
    if (out == nullptr || kind < PERIMETER_INNER || kind > PERIMETER_BOTH)
        return;
    GraphicsPath* cache = caches[kind];
    if (cache->GetPointCount() == 0 || geometryDirty) {
        // A dirty shape empties all three caches, because the flag is cleared below after just one
        // is rebuilt; the other two are then rebuilt when asked for, being empty. If only this
        // cache is empty, the others are still good.
        if (geometryDirty)
            ClearCaches();
        else
            cache->Reset();
        Pen pen(Color(0xFFFF0000), 1.0f);
        pen.SetLineJoin(LineJoinMiter);
        pen.SetStartCap(LineCapFlat);
        pen.SetEndCap(LineCapFlat);
        GetPerimeterPathOpenPathMultiWidth(cache, kind, segmentWidths, &pen);
        geometryDirty = false;
    }
    if (cache->GetPointCount() > 0)
        out->AddPath(cache, FALSE);
}

// A cheap early rejection for hit tests. False does not mean the point is near: a dirty or closed
// path also gives false and leaves the decision to the full test.
bool CPathItem::PerimeterFarFrom(PointF point, double tolerance)
{
    // GetPerimeterPath rebuilds a dirty or empty cache before the hit test reads it.
    if (geometryDirty || pathType == PATH_KIND_CLOSED)
        return false;
    return CPerimeterHulls::CacheFarFrom(outerHulls, *caches[PERIMETER_OUTER], point, tolerance);
}

RectF CPathItem::Transform(Matrix* matrix, bool render)
{
    // Read before the base call, which may set the flag itself. Caches are moved only if the shape
    // was clean before and after; otherwise they are left for the rebuild. Empty ones are skipped
    // and built on request.
    const bool wasClean = !geometryDirty;
    const RectF dirty = CItem::Transform(matrix, false);
    if (wasClean && !geometryDirty && matrix != nullptr)
        for (GraphicsPath* c : caches)
            if (c->GetPointCount() > 0)
                c->Transform(matrix);
    // The base was told not to render, so the bitmap is drawn once, after the caches have moved.
    if (render)
        PreRenderItem(false, wxString(), kEmpty);
    return dirty;
}

// ---------------------------------------------------------------- drawing and storage

void CPathItem::Draw(Graphics* graphics, bool live, bool ownBitmap, double scale)
{
    // The description points into this item's record and tool settings, so it must not outlive the
    // call.
    BandItemDrawing d;
    d.itemPath = itemPath;
    d.startWidths = segmentWidths;
    d.size = properties.m_size;
    d.tool = &toolSettings;
    d.fill = &properties.m_fill;
    d.outline = &properties.m_outline;
    d.texture = &properties.m_texture;
    d.softEdge = &properties.m_softEdge;
    d.bounds = GetBounds(false);
    DrawBandItem(*this, d, graphics, live, ownBitmap, scale);
}

void CPathItem::Draw(SvgGraphics* graphics, double scale)
{
    if (graphics == nullptr)
        return;
    const Color colour = itempens::WithOpacity(properties.m_fill.GetColor(), properties.m_fill.GetOpacity());
    Matrix scaling;
    scaling.Scale(static_cast<REAL>(scale), static_cast<REAL>(scale));
    auto figures = itemfigures::FigurePaths(itemPath);
    for (size_t k = 0; k < figures.size(); ++k) {
        // The pen width is scaled here because the transform below changes the figure's points
        // alone: width 20 at scale 0.5 is drawn 10 wide.
        Pen pen(colour, static_cast<REAL>(SegmentWidthAt(k) * scale));
        pen.SetDashStyle(static_cast<DashStyle>(properties.m_fill.GetStyle()));
        itempens::SetRoundPen(pen);
        figures[k]->Transform(&scaling);
        graphics->DrawPath(&pen, figures[k].get());
    }
}

void CPathItem::Serialize(CXMLArchive& ar, int major, int minor, bool undo)
{
    ar.StartObjectGroup(ITEM_PATH);
    CItem::Serialize(ar, major, minor, undo);
    SerializeSegments(ar);
    properties.Serialize(ar);
    // The same sequence serves storing and loading, so the order of these calls is the stored
    // format. The caches are present in undo snapshots only, and both directions must be called
    // with the same undo value.
    if (undo)
        for (GraphicsPath*& cache : caches)
            SerializeOwnedPath(ar, &cache);
    if (!ar.IsStoring()) {
        if (!undo)
            geometryDirty = true;
        // Surplus widths go; a figure without a width takes the last one, or the record's Size.
        FitSegmentWidths();
        // Measured last, once the path, record and fitted widths are in place.
        RecomputeBoundingBox();
    }
    ar.EndObjectGroup();
}
