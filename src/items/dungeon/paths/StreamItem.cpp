/*
 * Implements a tapering stream made of one or more figures in one path, with one start width and
 * one end width per figure held in two parallel lists. Create finishes a drawn stream, and the
 * property setters and Serialize then keep the lists, the bounding box and the cached bitmap in
 * step with the record. Outlines for hit tests are built lazily: a shape change sets
 * geometryDirty, and GetPerimeterPath rebuilds the cache it is asked for and clears the flag.
 * Drawing passes the record, the widths and two further caches to the shared band drawing.
 */
#include "items/dungeon/paths/StreamItem.h"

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
#include "properties/dungeon/PoolProperties.h"

using namespace Gdiplus;

namespace {

const PointF kUnset(-1.0f, -1.0f);
const RectF kEmpty(0.0f, 0.0f, 0.0f, 0.0f);
// Written to cachedBounds when a width or the outline size changes, so that the remembered box no
// longer stands for the new shape.
const RectF kStale(-1.0f, -1.0f, 0.0f, 0.0f);

int Widest(const std::vector<int>& a, const std::vector<int>& b)
{
    // Starting from 0 makes two empty lists give 0 and keeps a negative entry from coming out.
    int w = 0;
    for (int v : a)
        w = std::max(w, v);
    for (int v : b)
        w = std::max(w, v);
    return w;
}

} // namespace

// Both width lists start with one entry, ready for the first segment. The five owned paths are
// allocated here and from then on emptied or replaced, because the other methods use them without
// a null test. A null renderBitmap marks a stream that Create has not finished yet; SetProperties
// depends on that.
CStreamItem::CStreamItem()
    : CSegmentedPathItem<CItem>(ITEM_STREAM, 0, 0), bandCache(new GraphicsPath()), grownCache(new GraphicsPath())
{
    segmentWidths.assign(1, properties.m_size);
    segmentEndWidths.assign(1, properties.m_endSize);
    renderBitmap = nullptr;
    for (GraphicsPath*& c : caches)
        c = new GraphicsPath();
}

// The five paths are cloned because each item deletes its own, while the texture list pointer is
// shared with the source. The hulls are not copied: outerHulls starts null and is made on the
// first far test.
CStreamItem::CStreamItem(const CStreamItem& source)
    : CSegmentedPathItem<CItem>(source)
    , properties(source.properties)
    , toolSettings(source.toolSettings)
    , bandCache(source.bandCache->Clone())
    , grownCache(source.grownCache->Clone())
{
    itemType = ITEM_STREAM;
    textureImageList = source.textureImageList;
    for (int k = 0; k < 3; ++k)
        caches[k] = source.caches[k]->Clone();
}

CStreamItem& CStreamItem::operator=(const CStreamItem& source)
{
    if (this == &source)
        return *this;
    CSegmentedPathItem<CItem>::operator=(source);
    itemType = ITEM_STREAM;
    toolSettings = source.toolSettings;
    properties = source.properties;
    textureImageList = source.textureImageList;
    // Both clones are made before the old paths are deleted, so the members never point at freed
    // paths while copying.
    GraphicsPath* band = source.bandCache->Clone();
    GraphicsPath* grown = source.grownCache->Clone();
    delete bandCache;
    delete grownCache;
    bandCache = band;
    grownCache = grown;
    for (int k = 0; k < 3; ++k) {
        GraphicsPath* copy = source.caches[k]->Clone();
        delete caches[k];
        caches[k] = copy;
    }
    // The hulls were measured from the cache just deleted; the next far test makes them again from
    // the new one.
    outerHulls.reset();
    return *this;
}

CStreamItem::~CStreamItem()
{
    for (GraphicsPath* c : caches)
        delete c;
    delete bandCache;
    delete grownCache;
}

CItem* CStreamItem::Clone()
{
    auto* copy = new CStreamItem();
    *copy = *this;
    return copy;
}

// The paths are emptied but stay allocated, so the item can be drawn into again at once.
void CStreamItem::Reset()
{
    ResetSegments();
    ClearCaches();
    bandCache->Reset();
    grownCache->Reset();
}

void CStreamItem::Create(CTileImageList* textures, Bitmap** slot)
{
    geometryDirty = true;
    if (textures != nullptr)
        textureImageList = textures;
    if (slot != nullptr)
        renderBitmap = slot;
    // The shape pen's figure has to be in the path before the box is computed and the figures are
    // counted below, or its width would be taken for a surplus one.
    if (toolSettings.PenType == PEN_SHAPE)
        AddShapePenFigure(*this, itemPath, toolSettings, ShapePenRatio(toolSettings));
    itemID = GetNewUniqueID();
    previewPoint = kUnset;
    RecomputeBoundingBox();
    // A segment that was opened but got no point.
    const size_t figures = static_cast<size_t>(itemfigures::CountFigures(itemPath));
    // At most one entry goes from each list: 3 widths for 2 figures become 2.
    if (segmentWidths.size() > figures)
        segmentWidths.pop_back();
    if (segmentEndWidths.size() > figures)
        segmentEndWidths.pop_back();
    PreRenderItem(false, wxString(), kEmpty);
}

// The stream comes by value, so joining works on a copy and the caller's stream stays as it was.
bool CStreamItem::AddStream(CStreamItem stream)
{
    return AddSegmentedItem(stream, false);
}

// ---------------------------------------------------------------- records

CItemProperties* CStreamItem::GetProperties()
{
    // The answer is written into the item's own record and a pointer to it is returned, so a later
    // call or edit changes what the caller sees.
    const size_t figures = static_cast<size_t>(itemfigures::CountFigures(itemPath));
    if (selectedSegment >= 0) {
        properties.m_uniformSize = true;
        const size_t k = static_cast<size_t>(selectedSegment);
        if (k < segmentWidths.size()) {
            properties.m_size = segmentWidths[k];
            if (k < segmentEndWidths.size())
                properties.m_endSize = segmentEndWidths[k];
        }
    } else if (figures == 1) {
        properties.m_uniformSize = true;
    } else {
        // Looks for the first neighbouring pair that differs: 5, 5, 7 stops at 5, 7 and is not
        // uniform. An empty list or a single entry has no pair and counts as uniform.
        auto allEqual = [](const std::vector<int>& v) {
            return std::adjacent_find(v.begin(), v.end(), std::not_equal_to<int>()) == v.end();
        };
        properties.m_uniformSize = allEqual(segmentWidths) && allEqual(segmentEndWidths);
    }
    DropShownSize(properties);
    return &properties;
}

CStreamProperties CStreamItem::GetItemProperties()
{
    // Called for its effect on the record, which is copied next. The single segment's widths then
    // go into the copy and leave the record alone.
    GetProperties();
    CStreamProperties copy(properties);
    if (selectedSegment < 0 && itemfigures::CountFigures(itemPath) == 1) {
        copy.m_size = SegmentWidthAt(0);
        if (!segmentEndWidths.empty())
            copy.m_endSize = segmentEndWidths.front();
    }
    return copy;
}

bool CStreamItem::SetProperties(CItemProperties* record)
{
    if (record == nullptr)
        return false;
    if (record->GetItemType() == ITEM_POOL) {
        auto* pool = dynamic_cast<CPoolProperties*>(record);
        return pool != nullptr && TakePoolLook(*pool);
    }
    auto* stream = dynamic_cast<CStreamProperties*>(record);
    if (stream == nullptr || record->GetItemType() != ITEM_STREAM)
        return false;
    CStreamProperties copy(*stream);
    if (properties == copy || propertiesLocked)
        return false;
    // A change of name alone takes the record and returns early, without touching widths, box or
    // bitmap.
    if (properties.IsOnlyNameDif(&copy)) {
        properties = copy;
        properties.ResetFlags();
        return true;
    }
    bool geometry = copy.m_outline.GetSize() != properties.m_outline.GetSize();
    if (geometry)
        cachedBounds = kStale;
    const bool sizeBit = copy.IsEditingAllowed(CStreamProperties::FLAG_SIZE);
    const bool endBit = copy.IsEditingAllowed(CStreamProperties::FLAG_END_SIZE);
    // The stream's own widths must be read before the record is overwritten; the single-figure
    // case below falls back on them.
    TakeSingleSegmentWidths(properties);
    const int ownSize = properties.m_size, ownEndSize = properties.m_endSize;
    properties = copy;
    const int size = copy.m_size, endSize = copy.m_endSize;
    // Sets both widths of one segment, or neither when either list lacks the index. Geometry is
    // marked as changed only if a width really differs, which spares a perimeter rebuild for a
    // pure colour edit.
    auto setPair = [&](size_t k, int start, int end) {
        if (k >= segmentWidths.size() || k >= segmentEndWidths.size())
            return;
        if (segmentWidths[k] != start || segmentEndWidths[k] != end) {
            cachedBounds = kStale;
            geometry = true;
        }
        segmentWidths.Set(k, start);
        segmentEndWidths.Set(k, end);
    };
    if (renderBitmap != nullptr) {
        const int figures = itemfigures::CountFigures(itemPath);
        if (selectedSegment >= 0) {
            // A selected segment takes both widths whatever the flags say; the other segments keep
            // theirs.
            setPair(static_cast<size_t>(selectedSegment), size, endSize);
        } else if (figures == 1) {
            // As for several segments: the Size bit sends both widths, the EndSize bit the end
            // width; a width the edit leaves out stays the stream's own.
            setPair(0, sizeBit ? size : ownSize, sizeBit || endBit ? endSize : ownEndSize);
        } else {
            if (sizeBit) {
                segmentWidths.Fill(size);
                segmentEndWidths.Fill(endSize);
                geometry = true;
            }
            if (endBit) {
                segmentEndWidths.Fill(endSize);
                geometry = true;
            }
        }
    } else {
        // Still being drawn: the sizes go to the last segment, and those before it keep the widths
        // they have.
        if (!segmentWidths.empty())
            segmentWidths.SetBack(size);
        if (!segmentEndWidths.empty())
            segmentEndWidths.SetBack(endSize);
    }
    properties.ResetFlags();
    if (geometry) {
        geometryDirty = true;
        RecomputeBoundingBox();
    }
    PreRenderItem(false, wxString(), kEmpty);
    return true;
}

bool CStreamItem::TakePoolLook(const CPoolProperties& pool)
{
    if (propertiesLocked)
        return false;
    // Starting from the stream's own record keeps whatever a pool has no say in, such as the
    // segment widths.
    CStreamProperties copy(properties);
    const CPropertySolidFill& water = pool.m_fill;
    copy.m_fill.m_flags = water.m_flags;
    if (water.IsEditingAllowed(CPropertySolidFill::FLAG_SHOW))
        copy.m_fill.SetShow(water.GetShow());
    if (water.IsEditingAllowed(CPropertySolidFill::FLAG_OPACITY))
        copy.m_fill.SetOpacity(water.GetOpacity());
    if (water.IsEditingAllowed(CPropertySolidFill::FLAG_COLOR))
        copy.m_fill.SetColor(water.GetColor());
    if (water.IsEditingAllowed(CPropertySolidFill::FLAG_STYLE))
        copy.m_fill.SetStyle(water.GetStyle());
    copy.m_texture = pool.m_texture;
    copy.m_softEdge.m_flags = pool.m_softEdge.m_flags;
    if (pool.m_softEdge.IsEditingAllowed(CPropertySoftEdge::FLAG_SHOW))
        copy.m_softEdge.SetShow(pool.m_softEdge.GetShow());
    if (pool.m_softEdge.IsEditingAllowed(CPropertySoftEdge::FLAG_SPREAD))
        copy.m_softEdge.SetSpread(pool.m_softEdge.GetSpread());
    // The pool's walls become the stream's outline. Unlike the fill and soft edge values, these
    // are taken without asking for edit flags.
    copy.m_outline.SetSize(pool.m_walls.m_size);
    copy.m_outline.SetColor(pool.m_walls.m_fill.GetColor());
    copy.m_outline.SetOpacity(pool.m_walls.m_fill.GetOpacity());
    copy.m_outline.SetTexture(pool.m_walls.m_texture);
    const bool geometry = copy.m_outline.GetSize() != properties.m_outline.GetSize();
    if (geometry)
        cachedBounds = kStale;
    properties = copy;
    properties.ResetFlags();
    if (geometry) {
        geometryDirty = true;
        RecomputeBoundingBox();
    }
    PreRenderItem(false, wxString(), kEmpty);
    return true;
}

// ---------------------------------------------------------------- geometry

void CStreamItem::ClearCaches()
{
    // An emptied cache counts as missing, so GetPerimeterPath refills it on demand even when
    // geometryDirty is not set.
    for (GraphicsPath* c : caches)
        c->Reset();
}

RectF CStreamItem::GetBounds(GraphicsPath* path, bool unrotated)
{
    return GrownPathBounds(path, unrotated, BoundsGrowth());
}

// With a widest start of 10, a widest end of 30, a shown soft edge of spread 8 and a shown outline
// of size 2, the growth is 15 + 4 + 2 = 21.
double CStreamItem::BoundsGrowth() const
{
    // Widest of both lists as they keep it (0 for none, and no less than 0), without reading
    // their entries.
    double grow = std::max({0, segmentWidths.Widest(), segmentEndWidths.Widest()}) / 2.0;
    if (properties.m_softEdge.GetShow())
        grow += properties.m_softEdge.GetSpread() / 2.0;
    if (properties.m_outline.GetShow())
        grow += properties.m_outline.GetSize();
    return grow;
}

double CStreamItem::GetPenWidth()
{
    return Widest(segmentWidths, segmentEndWidths) + properties.m_outline.GetSize();
}

void CStreamItem::GetPerimeterPath(GraphicsPath* out, PerimeterPath kind)
{
    // The kind is used as an index into caches, so values outside the three kinds are turned away
    // first.
    if (out == nullptr || kind < PERIMETER_INNER || kind > PERIMETER_BOTH)
        return;
    GraphicsPath* cache = caches[kind];
    if (cache->GetPointCount() == 0 || geometryDirty) {
        // One flag covers all three caches and is cleared after filling just one. The other two
        // must therefore be emptied here, or their old points would pass for current on the next
        // call.
        if (geometryDirty)
            ClearCaches();
        else
            cache->Reset();
        Pen pen(Color(0xFFFF0000), 1.0f);
        pen.SetLineJoin(LineJoinMiter);
        pen.SetStartCap(LineCapFlat);
        pen.SetEndCap(LineCapFlat);
        GetPerimeterPathOpenPathMultiWidth(cache, kind, segmentWidths, segmentEndWidths, &pen);
        geometryDirty = false;
    }
    // The cached figures are added to what the path already holds; FALSE keeps the first of them
    // from being joined to its last figure.
    if (cache->GetPointCount() > 0)
        out->AddPath(cache, FALSE);
}

bool CStreamItem::PerimeterFarFrom(PointF point, double tolerance)
{
    // GetPerimeterPath rebuilds a dirty or empty cache before the hit test reads it.
    if (geometryDirty || pathType == PATH_KIND_CLOSED)
        return false;
    // An empty cache gives hulls that cannot tell, so the answer is false and the full hit test
    // goes ahead.
    return CPerimeterHulls::CacheFarFrom(outerHulls, *caches[PERIMETER_OUTER], point, tolerance);
}

RectF CStreamItem::Transform(Matrix* matrix, bool render)
{
    const bool wasClean = !geometryDirty;
    // The base is told not to render, so the bitmap is made once, after the caches have moved.
    const RectF dirty = CItem::Transform(matrix, false);
    // The caches are moved along only if they were current before and the base did not mark the
    // shape as changed. Otherwise they are left for GetPerimeterPath to rebuild.
    if (wasClean && !geometryDirty && matrix != nullptr)
        for (GraphicsPath* c : caches)
            if (c->GetPointCount() > 0)
                c->Transform(matrix);
    if (render)
        PreRenderItem(false, wxString(), kEmpty);
    return dirty;
}

// ---------------------------------------------------------------- drawing and storage

void CStreamItem::Draw(Graphics* graphics, bool live, bool ownBitmap, double scale)
{
    // The drawing gets pointers to this item's record and band caches rather than copies, so what
    // it leaves in the caches stays with the item.
    BandItemDrawing d;
    d.stream = true;
    d.itemPath = itemPath;
    d.startWidths = segmentWidths;
    d.endWidths = segmentEndWidths;
    d.size = properties.m_size;
    d.endSize = properties.m_endSize;
    d.tool = &toolSettings;
    d.fill = &properties.m_fill;
    d.outline = &properties.m_outline;
    d.texture = &properties.m_texture;
    d.softEdge = &properties.m_softEdge;
    d.bounds = GetBounds(false);
    d.bandCache = bandCache;
    d.grownCache = grownCache;
    DrawBandItem(*this, d, graphics, live, ownBitmap, scale);
}

void CStreamItem::Draw(SvgGraphics* graphics, double scale)
{
    if (graphics == nullptr)
        return;
    const Color colour = itempens::WithOpacity(properties.m_fill.GetColor(), properties.m_fill.GetOpacity());
    Matrix scaling;
    scaling.Scale(static_cast<REAL>(scale), static_cast<REAL>(scale));
    auto figures = itemfigures::FigurePaths(itemPath);
    for (size_t k = 0; k < figures.size(); ++k) {
        // The scaling matrix acts on the points alone, so the width is scaled by hand: 20 at scale
        // 1.5 gives a pen of 30. A pen has one width, so the taper does not show.
        Pen pen(colour, static_cast<REAL>(SegmentWidthAt(k) * scale));
        pen.SetDashStyle(static_cast<DashStyle>(properties.m_fill.GetStyle()));
        itempens::SetRoundPen(pen);
        figures[k]->Transform(&scaling);
        graphics->DrawPath(&pen, figures[k].get());
    }
}

// Start widths are filled up first because missing end widths are copied from them; surplus
// entries are cut last. For 3 figures, a start list of 10 and an empty end list both become 10,
// 10, 10. For 2 figures, starts 10, 20, 30 with end 5 become 10, 20 and 5, 20.
void CStreamItem::FitStreamWidths()
{
    const size_t figures = static_cast<size_t>(itemfigures::CountFigures(itemPath));
    while (segmentWidths.size() < figures)
        segmentWidths.push_back(segmentWidths.empty() ? properties.m_size : segmentWidths.back());
    // A file without end widths: each segment ends as wide as it starts.
    for (size_t k = segmentEndWidths.size(); k < segmentWidths.size(); ++k)
        segmentEndWidths.push_back(segmentWidths[k]);
    if (segmentWidths.size() > figures)
        segmentWidths.resize(figures);
    if (segmentEndWidths.size() > figures)
        segmentEndWidths.resize(figures);
}

// The same calls store and load, so their order is the file layout. The undo argument must match
// between the two, since the perimeter caches are present only in undo snapshots.
void CStreamItem::Serialize(CXMLArchive& ar, int major, int minor, bool undo)
{
    ar.StartObjectGroup(ITEM_STREAM);
    CItem::Serialize(ar, major, minor, undo);
    SerializeSegments(ar);
    properties.Serialize(ar);
    if (undo)
        for (GraphicsPath*& cache : caches)
            SerializeOwnedPath(ar, &cache);
    if (!ar.IsStoring()) {
        // An ordinary file brings no perimeter caches, so they are marked for rebuilding; an undo
        // snapshot has just restored them.
        if (!undo)
            geometryDirty = true;
        // The lists are fitted before the box is computed, because the bounds grow by half the
        // widest entry.
        FitStreamWidths();
        RecomputeBoundingBox();
    }
    // Files of earlier writers leave the group open; ours close it.
    ar.EndOpenFormGroup();
}
