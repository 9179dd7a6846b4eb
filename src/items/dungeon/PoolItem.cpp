/*
 * Draws and stores a closed water shape with a rim, darkening depth rings and an optional soft
 * edge. Clicks extend the outline inherited from the base class, and the perimeters are derived
 * from that outline and the rim width. They are built on demand and held in three cached paths,
 * which are valid only while geometryDirty is false. Drawing works on a copy of the outline that
 * is shifted and scaled, and puts down water, rings and rim in that order, either straight onto
 * the target or through masked layer pieces. Copying, moving and undo snapshots carry the caches
 * along to spare a rebuild.
 */
#include "items/dungeon/PoolItem.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "archive/files/XMLArchive.h"
#include "geometry/LayerPieces.h"
#include "io/SvgGraphics.h"
#include "items/core/ItemPathFigures.h"
#include "items/core/ItemRecord.h"
#include "properties/overland/LakeProperties.h"
#include "properties/PropertyShadow.h"
#include "properties/dungeon/StreamProperties.h"

using namespace Gdiplus;
using namespace itemfigures;

namespace {

CToolSettings ItemToolSettings()
{
    CPoolToolSettings s;
    s.PenType = PEN_LINE;
    return s;
}

// Compares exactly, without tolerance, and ignores the two offset elements. A matrix with even a
// slight rotation or scale does not count as a move.
bool IsPureMove(Matrix* m)
{
    REAL e[6] = {1, 0, 0, 1, 0, 0};
    m->GetElements(e);
    return e[0] == 1.0f && e[1] == 0.0f && e[2] == 0.0f && e[3] == 1.0f;
}

void Shift(GraphicsPath* path, REAL dx, REAL dy)
{
    Matrix m(1, 0, 0, 1, dx, dy);
    path->Transform(&m);
}

void Zoom(GraphicsPath* path, double scale)
{
    Matrix m(static_cast<REAL>(scale), 0, 0, static_cast<REAL>(scale), 0, 0);
    path->Transform(&m);
}

} // namespace

CPoolItem::CPoolItem() : CShapedFixtureItem(ITEM_POOL, ItemToolSettings(), false)
{
    // The item owns these paths from construction to destruction. They may be empty but not null,
    // since the code that clones, resets and transforms them does not check.
    for (auto*& c : caches)
        c = new GraphicsPath();
}

CPoolItem::CPoolItem(const CPoolItem& source)
    : CShapedFixtureItem(source)
    , properties(source.properties)
{
    for (int i = 0; i < 3; ++i)
        caches[i] = source.caches[i]->Clone();
}

CPoolItem& CPoolItem::operator=(const CPoolItem& source)
{
    // Without this test a self-assignment would delete each cache and then clone from the deleted
    // path.
    if (this != &source) {
        AssignArea(source);
        properties = source.properties;
        for (int i = 0; i < 3; ++i) {
            delete caches[i];
            caches[i] = source.caches[i]->Clone();
        }
        // The copy's caches stay valid as long as the source's were.
        geometryDirty = source.geometryDirty;
    }
    return *this;
}

CPoolItem::~CPoolItem()
{
    for (auto* c : caches)
        delete c;
}

CItem* CPoolItem::Clone()
{
    auto* copy = new CPoolItem();
    *copy = *this;
    return copy;
}

void CPoolItem::ClearCaches()
{
    for (auto* c : caches)
        c->Reset();
}

// The perimeters belong to the old outline, so they are emptied along with it.
void CPoolItem::Reset()
{
    CShapedFixtureItem::Reset();
    ClearCaches();
}

// The first click only records the start; an outline segment needs a second one. With the line
// pen, pending preview points are appended in place of a straight segment. With the Bezier pen the
// outline is left alone here and only the control points are set.
void CPoolItem::AddPoint(PointF point)
{
    if (IsUnsetEither(startingPoint)) {
        startingPoint = point;
        return;
    }
    // After the first click the outline has no segment yet, so the previous point has to come from
    // startingPoint.
    const PointF last = GetNumberPoints() == 1 ? startingPoint : LastPointOr(outlinePath, startingPoint);
    if (WithinHalfPixel(last, point))
        return;
    // A click that lands back on the start is kept out of clickPath, although the outline below
    // still receives its segment.
    if (!IsOverStartPoint(point))
        clickPath->AddLine(last, point);
    if (toolSettings.PenType == PEN_LINE) {
        if (previewPoints.empty())
            outlinePath->AddLine(last, point);
        else
            outlinePath->AddLines(previewPoints.data(), static_cast<INT>(previewPoints.size()));
    } else if (toolSettings.PenType == PEN_BEZIER) {
        // The curve starts out degenerate: it leaves from the last point, and its other three
        // points coincide at the click.
        bezierPoints[0] = last;
        bezierPoints[1] = bezierPoints[2] = bezierPoints[3] = point;
    }
}

// The cached perimeters are built with this width, but the cache test looks only at emptiness and
// geometryDirty. A change of rim size therefore has to mark the geometry dirty, or the old
// perimeters stay in use.
double CPoolItem::GetPenWidth()
{
    return properties.m_walls.GetTotalSizeAutoWall();
}

// Appends the requested perimeter to out as a separate figure, keeping what out already holds. A
// null out just makes sure the cache is built.
void CPoolItem::GetPerimeterPath(GraphicsPath* out, PerimeterPath kind)
{
    const int k = std::clamp(static_cast<int>(kind), 0, 2);
    GraphicsPath* cache = caches[k];
    if (cache->GetPointCount() == 0 || geometryDirty) {
        // One flag covers all three caches, so a dirty shape must empty them all before the flag
        // is cleared. The other two are then rebuilt when asked for, because they have no points;
        // clearing only this one would leave them stale but apparently valid.
        if (geometryDirty)
            ClearCaches();
        else
            cache->Reset();
        geometryDirty = false;
        GetPerimeterPathFromPath(outlinePath, cache, static_cast<PerimeterPath>(k), GetPenWidth());
        ++perimeterBuilds;
    }
    if (out != nullptr && cache->GetPointCount() > 0)
        out->AddPath(cache, FALSE);
}

RectF CPoolItem::Transform(Matrix* matrix, bool render)
{
    // A move keeps the caches valid: they move first, so that a re-render during the base
    // transform already finds them in place.
    if (matrix != nullptr && !geometryDirty && IsPureMove(matrix))
        for (auto* c : caches)
            c->Transform(matrix);
    return CShapedFixtureItem::Transform(matrix, render);
}

// Returns growing distances from the shore, each gap 1.4 times the one before. Level 3 with size
// 10 divides by 1.4 squared, 1.96, and gives about 2.04, 4.90 and 8.90. A level of zero or less
// gives no rings.
std::vector<double> CPoolItem::DepthRingInsets(int level, int size)
{
    std::vector<double> insets;
    const int n = std::min(level, kMaxDepthLevel);
    if (n <= 0)
        return insets;
    const double f = std::pow(1.4, n - 1);
    for (int i = 1; i <= n; ++i)
        insets.push_back(size * (std::pow(1.4, i) - 1.0) / f);
    return insets;
}

void CPoolItem::DrawDepthRings(Graphics* graphics, GraphicsPath* copy, double scale)
{
    const CPropertyEdge& edge = properties.m_shoreEdge;
    if (!edge.GetShow())
        return;
    // Each ring is the shape minus a band along its edge, filled with the same faint black. The
    // rings nest, so the shades add up towards the middle: with three insets the centre is
    // darkened three times and the strip at the shore not at all.
    SolidBrush shade(Color(0x1E000000));
    for (double inset : DepthRingInsets(edge.GetLevel(), edge.GetReach())) {
        std::unique_ptr<GraphicsPath> band(copy->Clone());
        Region ring(copy);
        // Half of a stroke falls on each side of the line, so the pen is twice the inset to reach
        // that far inwards.
        Pen pen(Color(0xFFFF0000), static_cast<REAL>(2.0 * inset * scale));
        pen.SetLineCap(LineCapRound, LineCapRound, DashCapRound);
        pen.SetLineJoin(LineJoinRound);
        Widen(band.get(), &pen, true, 0.25);
        Region cut(band.get());
        ring.Exclude(&cut);
        graphics->FillRegion(&shade, &ring);
    }
}

void CPoolItem::DrawRim(Graphics* graphics, GraphicsPath* copy, const RectF& b, double scale, bool outlineOnly,
                        bool shifted)
{
    std::unique_ptr<GraphicsPath> core(copy->Clone());
    core->Flatten(nullptr, 0.25f);
    // Works on a copy, so forcing the fill's opacity onto texture and outline leaves the stored
    // properties unchanged.
    CWallProperties rim = properties.m_walls;
    rim.m_texture.SetOpacity(rim.m_fill.GetOpacity());
    rim.m_outline.SetOpacity(rim.m_fill.GetOpacity());
    CPropertyShadow shadow;
    shadow.Set(false, 5, 100, Color(0xFFFFFFFF));
    shadow.ResetFlags();
    const RectF area(static_cast<REAL>(b.X * scale), static_cast<REAL>(b.Y * scale),
                     static_cast<REAL>(b.Width * scale), static_cast<REAL>(b.Height * scale));
    DrawWallPath(graphics, core.get(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, rim, shadow, shadow,
                 scale, area, true, outlineOnly, shifted);
}

void CPoolItem::Draw(Graphics* graphics, bool live, bool ownBitmap, double scale)
{
    if (graphics == nullptr)
        return;
    std::unique_ptr<GraphicsPath> copy(outlinePath->Clone());
    RectF b = GetBounds(false);
    // A live item without a rendered bitmap is still being placed; it gets only its outline and
    // preview, with no water, rings or soft edge.
    const bool beingDrawn = live && renderBitmap == nullptr;
    if (beingDrawn && !ownBitmap) {
        ExtendWithPreview(copy.get(), graphics, scale);
        // The preview may reach beyond the finished outline, so the bounds are taken again from
        // the extended copy.
        b = CShapedFixtureItem::GetBounds(copy.get(), false);
    }

    // The soft edge draws everything into a layer that is masked afterwards, made only where the
    // target shows it, piece by piece, each grown by the blur's reach.
    double width = 0.0, height = 0.0;
    PointF place;
    // LayerSpan comes last because it also fills width, height and place, which are read only when
    // soft is true.
    const bool soft = properties.m_softEdge.GetShow() && !beingDrawn && !appData.m_bDragging &&
                      LayerSpan(b, scale, ownBitmap, width, height, place);
    const bool shifted = soft || ownBitmap;
    // The shift must come before the zoom, because the bounds are in unscaled units.
    if (shifted)
        Shift(copy.get(), -b.X, -b.Y);
    Zoom(copy.get(), scale);
    UpdatePreviewBounds(copy.get());
    RectF r;
    copy->GetBounds(&r);

    auto body = [&](Graphics* g) {
        if (!beingDrawn && !IsWireframe()) {
            GraphicsPath water;
            // With a rim the water stops at its inner perimeter; without one it fills out to the
            // outer perimeter. The cached path is unscaled and unshifted, so it needs the same
            // shift and zoom as the outline copy.
            GetPerimeterPath(&water, properties.m_walls.GetShow() ? PERIMETER_INNER : PERIMETER_OUTER);
            if (shifted)
                Shift(&water, -b.X, -b.Y);
            Zoom(&water, scale);
            if (properties.m_fill.GetShow()) {
                SolidBrush brush(properties.m_fill.GetColorWithAlpha());
                g->FillPath(&brush, &water);
            }
            if (properties.m_texture.GetShow() && textureImageList != nullptr) {
                const RectF extent(static_cast<REAL>(r.X * scale), static_cast<REAL>(r.Y * scale),
                                   static_cast<REAL>(r.Width * scale), static_cast<REAL>(r.Height * scale));
                DrawBackgroundImage(true, textureImageList, PointF(r.X, r.Y), scale, properties.m_texture, g, &water,
                                    extent, false);
            }
            DrawDepthRings(g, copy.get(), scale);
        }
        const bool outlineOnly = beingDrawn || IsWireframe();
        if (properties.m_walls.GetShow())
            DrawRim(g, copy.get(), b, scale, outlineOnly, shifted);
        if (IsWireframe() || live) {
            Pen black(Color(0xFF000000), static_cast<REAL>(2.0 * scale));
            black.SetLineCap(LineCapRound, LineCapRound, DashCapRound);
            black.SetLineJoin(LineJoinRound);
            g->DrawPath(&black, copy.get());
        }
        if (beingDrawn && !PlacingFixedShape())
            DrawStartingPoint(g, startingPoint, scale);
    };
    if (!soft) {
        body(graphics);
        return;
    }
    // Pieces sit at whole pixels; the layer's fraction of a pixel moves what is drawn into them.
    const double left = std::floor(double(place.X)), top = std::floor(double(place.Y));
    const REAL dx = REAL(double(place.X) - left), dy = REAL(double(place.Y) - top);
    std::unique_ptr<GraphicsPath> edge(copy->Clone());
    Matrix nudge;
    nudge.Translate(dx, dy);
    // The mask outline takes the same fractional offset as the layer's drawing, or the softened
    // edge would sit beside the shape.
    edge->Transform(&nudge);
    const double spread = properties.m_softEdge.GetSpread() * scale;
    DrawLayerPieces(graphics, left, top, width, height, SoftLayerReach(spread),
                    [&](const LayerPiece& piece, Bitmap* layer, Graphics* layerGraphics) {
                        SetGraphicsQuality(layerGraphics, appData.m_previewQuality);
                        layerGraphics->TranslateTransform(dx, dy);
                        body(layerGraphics);
                        // Masking comes after the body, since it works on the pixels already drawn
                        // into the layer.
                        SoftenLayerPiece(piece, layer, edge.get(), RectF(0, 0, REAL(width), REAL(height)), true,
                                         spread);
                    });
}

void CPoolItem::Draw(SvgGraphics* graphics, double scale)
{
    if (graphics == nullptr)
        return;
    SolidBrush brush(properties.m_fill.GetColorWithAlpha());
    const CPropertySolidFill& rimFill = properties.m_walls.m_fill;
    // The rim is exported as one stroke of the full wall width along the outline, not as a filled
    // band.
    Pen pen(ColorWithOpacity(rimFill.GetColor(), rimFill.GetOpacity()), static_cast<REAL>(GetPenWidth() * scale));
    pen.SetLineCap(LineCapSquare, LineCapSquare, DashCapFlat);
    pen.SetLineJoin(LineJoinMiter);
    pen.SetDashStyle(static_cast<DashStyle>(properties.m_walls.m_outline.GetStyle()));
    std::unique_ptr<GraphicsPath> p(ExportPath(scale));
    graphics->DrawFilledPath(&brush, &pen, p.get());
}

bool CPoolItem::AssignOwnRecord(CItemProperties* record, bool& nameOnly)
{
    auto* own = dynamic_cast<CPoolProperties*>(record);
    if (own == nullptr || !(*own != properties))
        return false;
    // This comparison must precede the assignment, after which both records would be equal. When
    // the function returns false, nameOnly is left untouched.
    nameOnly = properties.IsOnlyNameDif(own);
    properties = *own;
    return true;
}

// Takes over the matching parts of a lake or stream record. A lake leaves the rim's size and fill
// and the soft edge as they were; a stream leaves the rim's outline. Any other record, or null,
// changes nothing and returns false.
bool CPoolItem::TakeOtherRecord(const CItemProperties* record)
{
    if (auto* lake = dynamic_cast<const CLakeProperties*>(record)) {
        properties.m_fill = lake->m_fill;
        properties.m_texture = lake->m_texture;
        properties.m_walls.m_outline = lake->m_outline;
        return true;
    }
    if (auto* stream = dynamic_cast<const CStreamProperties*>(record)) {
        properties.m_fill = stream->m_fill;
        properties.m_texture = stream->m_texture;
        properties.m_softEdge = stream->m_softEdge;
        // The stream's edge becomes the rim: its size, colour and opacity always.
        properties.m_walls.m_size = stream->m_outline.GetSize();
        properties.m_walls.m_fill.SetColor(stream->m_outline.GetColor());
        properties.m_walls.m_fill.SetOpacity(stream->m_outline.GetOpacity());
        properties.m_walls.m_texture = stream->m_outline.GetTexture();
        return true;
    }
    return false;
}

void CPoolItem::Serialize(CXMLArchive& ar, int fileVersionMajor, int fileVersionMinor, bool identity)
{
    ar.StartObjectGroup(itemType);
    CItem::Serialize(ar, fileVersionMajor, fileVersionMinor, identity);
    SerializeOwnedPath(ar, &outlinePath);
    SerializeOwnedPath(ar, &clickPath);
    properties.Serialize(ar);
    // Undo snapshots carry the perimeters so that an undo does not rebuild them. All three are
    // stored built for the shape as it stands: a stale cache would be read back as valid, and one
    // left for a later click or drawing to build would make the bytes depend on that.
    if (identity && ar.IsStoring())
        for (int k = 0; k < 3; ++k)
            GetPerimeterPath(nullptr, static_cast<PerimeterPath>(k));
    if (identity)
        for (auto*& c : caches)
            SerializeOwnedPath(ar, &c);
    if (!ar.IsStoring()) {
        // Only an identity load has just read perimeters that match the outline; after any other
        // load they must be rebuilt on next use.
        geometryDirty = !identity;
        RefreshBounds();
    }
    ar.EndObjectGroup();
}
