#include "items/overland/ContourRegionItem.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "geometry/LayerPieces.h"
#include "io/SvgGraphics.h"

using namespace Gdiplus;

namespace {

// The share m(k) / h of ring k among n levels for the spacing.
double SpacingFraction(RegionContourSpacing spacing, int k, int n)
{
    switch (spacing) {
    case REGION_CONTOUR_SPACING_EQUAL:
        return static_cast<double>(k) / n;
    case REGION_CONTOUR_SPACING_INNER:
        return (std::pow(1.4, k) - 1.0) / (std::pow(1.4, n) - 1.0);
    default: {
        const double ln14 = std::log(1.4);
        return (std::log(k + 1.0) / ln14) / (std::log(n + 1.0) / ln14);
    }
    }
}

bool Shows(EdgeType type, bool lines)
{
    return lines ? (type == EDGE_TYPE_OUTLINE || type == EDGE_TYPE_SHADELINE)
                 : (type == EDGE_TYPE_SHADE || type == EDGE_TYPE_SHADELINE);
}

} // namespace

CContourRegionItem::CContourRegionItem()
    : CClosedAreaItem(ITEM_CONTOUR_REGION, CContourRegionToolSettings())
    , ringsStale(true)
    , ringBuilds(0)
{
}

CContourRegionItem::CContourRegionItem(const CContourRegionItem& source)
    : CClosedAreaItem(source)
    , properties(source.properties)
    , ringsStale(false)
    , ringBuilds(0)
{
    CopyRings(source);
}

CContourRegionItem& CContourRegionItem::operator=(const CContourRegionItem& source)
{
    if (this != &source) {
        AssignArea(source);
        properties = source.properties;
        CopyRings(source);
    }
    return *this;
}

CContourRegionItem::~CContourRegionItem()
{
    FreeRings();
}

void CContourRegionItem::FreeRings()
{
    for (GraphicsPath* ring : rings)
        delete ring;
    rings.clear();
    offsets.clear();
}

void CContourRegionItem::CopyRings(const CContourRegionItem& source)
{
    FreeRings();
    for (GraphicsPath* ring : source.rings)
        rings.push_back(ring->Clone());
    offsets = source.offsets;
    ringOrigin = source.ringOrigin;
    ringAnchor = source.ringAnchor;
    // The copy's rings are valid: it draws without rebuilding them (the base copy marks the
    // shape changed for the kinds whose derived paths are not copied).
    ringsStale = false;
    geometryDirty = source.geometryDirty;
}

CItem* CContourRegionItem::Clone()
{
    auto* copy = new CContourRegionItem();
    *copy = *this;
    return copy;
}

void CContourRegionItem::CreateContourRegion(CTileImageList* textures, Bitmap** slot, bool simplify,
                                             double tolerance, bool follow)
{
    ringsStale = true;
    FinishArea(textures, slot, simplify, tolerance, follow);
}

void CContourRegionItem::Reset()
{
    CClosedAreaItem::Reset();
    ringsStale = true;
}

void CContourRegionItem::DrawSelectionBox(Graphics* graphics, PointEditPointType kind, double scale)
{
    DrawOutlineSelectionBox(graphics, kind, scale);
}

int CContourRegionItem::GetLevels() const
{
    return std::min(properties.m_shoreEdge.GetLevel(), kMaxLevels);
}

double CContourRegionItem::BoundsMargin()
{
    const double outline = properties.m_outline.GetShow() ? properties.m_outline.GetSize() : 1.0;
    const CPropertyOutline line = properties.m_shoreEdge.GetOutline();
    const double lines =
        line.GetShow() && Shows(properties.m_shoreEdge.GetType(), true) ? line.GetSize() + 1.0 : 1.0;
    const CPropertySoftEdge soft = properties.GetContourSoftEdge();
    const double spread = soft.GetShow() ? soft.GetSpread() * 0.25 : 1.0;
    return std::max({outline, lines, spread});
}

bool CContourRegionItem::SetProperties(CItemProperties* record)
{
    if (record == nullptr || record->GetItemType() != ITEM_CONTOUR_REGION || propertiesLocked)
        return false;
    auto* own = dynamic_cast<CContourRegionProperties*>(record);
    if (own == nullptr || *own == properties)
        return false;
    if (properties.IsOnlyNameDif(own)) {
        properties = *own;
        properties.ResetFlags();
        return true;
    }
    const CPropertyOutline lineNow = properties.m_shoreEdge.GetOutline(), lineNew = own->m_shoreEdge.GetOutline();
    const CPropertySoftEdge softNow = properties.GetContourSoftEdge(), softNew = own->GetContourSoftEdge();
    const bool reach = own->m_outline.GetSize() != properties.m_outline.GetSize() ||
                       own->m_outline.GetShow() != properties.m_outline.GetShow() ||
                       lineNew.GetSize() != lineNow.GetSize() ||
                       own->m_shoreEdge.GetType() != properties.m_shoreEdge.GetType() ||
                       softNew.GetShow() != softNow.GetShow() || softNew.GetSpread() != softNow.GetSpread();
    if (reach || own->m_shoreEdge.GetLevel() != properties.m_shoreEdge.GetLevel() ||
        own->GetContourSpacing() != properties.GetContourSpacing())
        ringsStale = true;
    properties = *own;
    properties.ResetFlags();
    if (reach)
        RefreshBounds();
    PreRenderItem(false, wxString(), RectF());
    return true;
}

void CContourRegionItem::BuildCountours(GraphicsPath* outline, double factor, bool)
{
    if (outline == nullptr || !(geometryDirty || ringsStale))
        return;
    geometryDirty = false;
    ringsStale = false;
    ++ringBuilds;
    FreeRings();
    rings.push_back(outline->Clone());
    offsets.push_back(0);
    const double length = GetPathLength(outline), area = GetPathArea(outline);
    const double depth = 4.0 * area / length;
    const int n = GetLevels();
    // An empty or degenerate outline (a path from a file) has no inner rings.
    if (n < 2 || !(length > 0.0) || !(area > 0.0) || !std::isfinite(depth))
        return;
    for (int k = 1; k < n; ++k) {
        const double t = SpacingFraction(properties.GetContourSpacing(), k, n) * depth * factor;
        const int offset = std::isfinite(t) ? static_cast<int>(std::clamp(t, -1.0e8, 1.0e8)) : 0;
        GraphicsPath* ring = outline->Clone();
        OffsetPathClipper(ring, -offset, ClipperLib::jtRound, ClipperLib::etClosedPolygon, 0.25, 0.25);
        UnionAll(ring, 0.25, ClipperLib::pftPositive, true);
        rings.push_back(ring);
        offsets.push_back(offset);
    }
}

PointF CContourRegionItem::UpdateRings(const RectF& bounds)
{
    RectF exact;
    outlinePath->GetBounds(&exact);
    if (geometryDirty || ringsStale) {
        std::unique_ptr<GraphicsPath> local(outlinePath->Clone());
        Matrix move;
        move.Translate(-bounds.X, -bounds.Y);
        local->Transform(&move);
        BuildCountours(local.get(), 1.0, false);
        ringOrigin = PointF(bounds.X, bounds.Y);
        ringAnchor = PointF(exact.X, exact.Y);
    }
    // A move since the build (it keeps the rings) shifts them by exactly as much as the outline,
    // whatever the whole-pixel bounds did.
    return PointF(ringOrigin.X + (exact.X - ringAnchor.X), ringOrigin.Y + (exact.Y - ringAnchor.Y));
}

GraphicsPath* CContourRegionItem::MappedRing(size_t k, const Matrix& map) const
{
    GraphicsPath* ring = rings[k]->Clone();
    ring->Transform(&map);
    return ring;
}

Bitmap* CContourRegionItem::DrawBands(const Matrix& toLocal, const Matrix& toTarget, const Rect& window,
                                      const RectF& area, double zoom, bool wholeFirst)
{
    const INT width = window.Width, height = window.Height;
    auto bands = std::make_unique<Bitmap>(width, height, PixelFormat32bppPARGB);
    Bitmap ring(width, height, PixelFormat32bppPARGB);
    if (bands->GetLastStatus() != Ok || ring.GetLastStatus() != Ok)
        return nullptr;
    const bool softBands = properties.m_softEdge.GetShow();
    std::unique_ptr<Bitmap> mask;
    if (softBands) {
        mask = std::make_unique<Bitmap>(width, height, PixelFormat32bppPARGB);
        if (mask->GetLastStatus() != Ok)
            return nullptr;
    }
    // The bitmaps hold the window of the layer: layer pixels are moved by its corner.
    const REAL shiftX = static_cast<REAL>(-window.X), shiftY = static_cast<REAL>(-window.Y);
    Graphics onBands(bands.get());
    for (size_t k = 0; k < rings.size(); ++k) {
        Graphics g(&ring);
        SetGraphicsQuality(&g, appData.m_previewQuality);
        g.TranslateTransform(shiftX, shiftY);
        g.Clear(Color(0x00000000));
        const Color colour = properties.GetSelectedShadeColor(static_cast<int>(k));
        if (k == 0 && wholeFirst) {
            g.Clear(colour);
        } else if (k >= 1 && softBands) {
            g.Clear(colour);
            Graphics maskGraphics(mask.get());
            maskGraphics.Clear(Color(0x00000000));
            maskGraphics.TranslateTransform(shiftX, shiftY);
            std::unique_ptr<GraphicsPath> target(MappedRing(k, toTarget));
            GetSoftEdgeMask(&maskGraphics, mask.get(), target.get(), area, false,
                            (offsets[k] - offsets[k - 1]) * 0.5 * zoom);
            ApplyAlphaMask(&ring, mask.get());
        } else {
            std::unique_ptr<GraphicsPath> local(MappedRing(k, toLocal));
            SolidBrush brush(colour);
            g.FillPath(&brush, local.get());
        }
        onBands.DrawImage(&ring, 0, 0, width, height);
    }
    const int opacity = properties.GetContourOpacity();
    if (opacity != 100) {
        const int alpha = static_cast<int>(std::clamp(opacity / 100.0 * 255.0, 0.0, 255.0));
        ApplyAlphaMask(bands.get(), static_cast<BYTE>(alpha), Rect());
    }
    return bands.release();
}

double CContourRegionItem::BandsReach(double zoom) const
{
    double reach = 0.0;
    if (properties.m_softEdge.GetShow())
        for (size_t k = 1; k < rings.size() && k < offsets.size(); ++k)
            reach = std::max(reach, SoftEdgeReach((offsets[k] - offsets[k - 1]) * 0.5 * zoom));
    return reach;
}

void CContourRegionItem::DrawLines(Graphics* graphics, const Matrix& map, size_t first, double zoom)
{
    const CPropertyOutline line = properties.m_shoreEdge.GetOutline();
    const bool shade = properties.GetLineIsShadeColor();
    for (size_t k = first; k < rings.size(); ++k) {
        const int index = static_cast<int>(k);
        const Color colour = shade ? properties.GetSelectedShadeColor(index) : properties.GetSelectedLineColor(index);
        Pen pen(ColorWithOpacity(colour, properties.GetContourOpacity()), static_cast<REAL>(line.GetSize() * zoom));
        pen.SetDashStyle(static_cast<DashStyle>(line.GetStyle()));
        pen.SetStartCap(LineCapRound);
        pen.SetEndCap(LineCapRound);
        pen.SetDashCap(DashCapRound);
        pen.SetLineJoin(LineJoinRound);
        std::unique_ptr<GraphicsPath> ring(MappedRing(k, map));
        graphics->DrawPath(&pen, ring.get());
    }
}

void CContourRegionItem::Draw(Graphics* graphics, bool drawing, bool intoBitmap, double zoom)
{
    if (graphics == nullptr)
        return;
    const RectF b = GetBounds(false);
    std::unique_ptr<GraphicsPath> p(DrawingPath(zoom, intoBitmap, b));
    RectF w;
    p->GetBounds(&w);
    const bool beingDrawn = renderBitmap == nullptr && drawing;
    if (beingDrawn) {
        DrawDrawingAids(graphics, p.get(), zoom);
    } else if (!IsWireframe()) {
        const PointF origin = UpdateRings(b);
        double width = 0.0, height = 0.0;
        PointF o;
        const bool layers = LayerSpan(b, zoom, intoBitmap, width, height, o);
        const RectF area(o.X, o.Y, static_cast<REAL>(width), static_cast<REAL>(height));
        // Stored rings (own frame) to the drawing's frame, and on to the frame of its bitmaps.
        Matrix toTarget;
        toTarget.Translate(origin.X, origin.Y, MatrixOrderAppend);
        toTarget.Scale(static_cast<REAL>(zoom), static_cast<REAL>(zoom), MatrixOrderAppend);
        if (intoBitmap)
            toTarget.Translate(-b.X, -b.Y, MatrixOrderAppend);
        Matrix toLocal;
        toLocal.Multiply(&toTarget, MatrixOrderAppend);
        toLocal.Translate(-o.X, -o.Y, MatrixOrderAppend);
        const EdgeType type = properties.m_shoreEdge.GetType();
        const CPropertySoftEdge soft = properties.GetContourSoftEdge();
        // The layers are made only where the target shows them, piece by piece, each grown by
        // the reach of the blurs applied to it.
        const double ox = std::trunc(o.X), oy = std::trunc(o.Y);
        if (!soft.GetShow()) {
            if (properties.m_fill.GetShow()) {
                SolidBrush brush(properties.m_fill.GetColorWithAlpha());
                graphics->FillPath(&brush, p.get());
            }
            if (Shows(type, false) && layers)
                DrawLayerPieces(graphics, ox, oy, width, height, BandsReach(zoom),
                                [&](const LayerPiece& piece, Bitmap*, Graphics* layer) {
                                    std::unique_ptr<Bitmap> bands(
                                        DrawBands(toLocal, toTarget, piece.window, area, zoom, false));
                                    if (bands)
                                        layer->DrawImage(bands.get(), piece.window.X, piece.window.Y,
                                                         piece.window.Width, piece.window.Height);
                                });
            if (Shows(type, true))
                DrawLines(graphics, toTarget, 0, zoom);
            if (properties.m_texture.GetShow() && textureImageList != nullptr) {
                const RectF extent(static_cast<REAL>(w.X * zoom), static_cast<REAL>(w.Y * zoom),
                                   static_cast<REAL>(w.Width * zoom), static_cast<REAL>(w.Height * zoom));
                DrawBackgroundImage(true, textureImageList, PointF(w.X, w.Y), zoom, properties.m_texture, graphics,
                                    p.get(), extent, false);
            }
        } else if (layers) {
            const double spread = soft.GetSpread() * zoom;
            const PointF centroid = FindCentroid(nullptr);
            const RectF turned = GetBounds(true);
            DrawLayerPieces(
                graphics, ox, oy, width, height, std::max(SoftEdgeReach(spread), BandsReach(zoom)),
                [&](const LayerPiece& piece, Bitmap* layer, Graphics* fillGraphics) {
                    SetGraphicsQuality(fillGraphics, appData.m_previewQuality);
                    if (properties.m_fill.GetShow())
                        fillGraphics->Clear(properties.m_fill.GetColorWithAlpha());
                    if (Shows(type, false)) {
                        std::unique_ptr<Bitmap> bands(DrawBands(toLocal, toTarget, piece.window, area, zoom, true));
                        if (bands)
                            fillGraphics->DrawImage(bands.get(), piece.window.X, piece.window.Y, piece.window.Width,
                                                    piece.window.Height);
                    }
                    if (Shows(type, true))
                        DrawLines(fillGraphics, toLocal, 1, zoom);
                    if (properties.m_texture.GetShow())
                        FillWithTexture(fillGraphics, textureImageList, area, properties.m_texture,
                                        appData.m_previewQuality, PointF(w.X, w.Y), zoom, centroid, turned,
                                        intoBitmap);
                    SoftenLayerPiece(piece, layer, p.get(), area, intoBitmap, spread);
                });
        }
    }
    DrawItemOutline(graphics, p.get(), properties.m_outline, zoom, beingDrawn);
}

void CContourRegionItem::Draw(SvgGraphics* graphics, double scale)
{
    if (graphics == nullptr)
        return;
    SolidBrush brush(properties.m_fill.GetColorWithAlpha());
    Pen pen(Color(0xFF000000), 1.0f);
    SetExportPen(pen, properties.m_outline);
    std::unique_ptr<GraphicsPath> p(ExportPath(scale));
    graphics->Body() += "<g>\n";
    const bool outline = properties.m_outline.GetShow(), fill = properties.m_fill.GetShow();
    if (outline && fill)
        graphics->DrawFilledPath(&brush, &pen, p.get());
    else if (outline)
        graphics->DrawPath(&pen, p.get());
    else if (fill)
        graphics->FillPath(&brush, p.get());
    // The rings in the item's own frame, brought up to date, moved back onto the map and scaled.
    const RectF b = GetBounds(false);
    const PointF origin = UpdateRings(b);
    Matrix toMap;
    toMap.Translate(origin.X, origin.Y, MatrixOrderAppend);
    toMap.Scale(static_cast<REAL>(scale), static_cast<REAL>(scale), MatrixOrderAppend);
    const CPropertyOutline line = properties.m_shoreEdge.GetOutline();
    const EdgeType type = properties.m_shoreEdge.GetType();
    for (size_t k = 0; k < rings.size(); ++k) {
        const Color colour =
            ColorWithOpacity(properties.GetSelectedShadeColor(static_cast<int>(k)), properties.GetContourOpacity());
        Pen ringPen(colour, static_cast<REAL>(line.GetSize() * scale));
        ringPen.SetDashStyle(static_cast<DashStyle>(line.GetStyle()));
        ringPen.SetStartCap(LineCapRound);
        ringPen.SetEndCap(LineCapRound);
        ringPen.SetDashCap(DashCapRound);
        ringPen.SetLineJoin(LineJoinRound);
        SolidBrush ringBrush(colour);
        std::unique_ptr<GraphicsPath> ring(MappedRing(k, toMap));
        if (type == EDGE_TYPE_SHADELINE)
            graphics->DrawFilledPath(&ringBrush, &ringPen, ring.get());
        else if (type == EDGE_TYPE_SHADE)
            graphics->FillPath(&ringBrush, ring.get());
        else if (type == EDGE_TYPE_OUTLINE)
            graphics->DrawPath(&ringPen, ring.get());
    }
    graphics->Body() += "</g>\n";
}
