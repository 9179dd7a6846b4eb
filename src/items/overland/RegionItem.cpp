#include "items/overland/RegionItem.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "geometry/LayerPieces.h"
#include "io/SvgGraphics.h"

using namespace Gdiplus;

CRegionItem::CRegionItem() : CClosedAreaItem(ITEM_REGION, CRegionToolSettings()) {}

CRegionItem::CRegionItem(const CRegionItem& source) : CClosedAreaItem(source), properties(source.properties) {}

CRegionItem& CRegionItem::operator=(const CRegionItem& source)
{
    if (this != &source) {
        AssignArea(source);
        properties = source.properties;
    }
    return *this;
}

CItem* CRegionItem::Clone()
{
    auto* copy = new CRegionItem();
    *copy = *this;
    return copy;
}

void CRegionItem::CreateRegion(CTileImageList* textures, Bitmap** slot, bool simplify, double tolerance, bool follow)
{
    FinishArea(textures, slot, simplify, tolerance, follow);
}

double CRegionItem::BoundsMargin()
{
    const bool outline = properties.m_outline.GetShow(), soft = properties.m_softEdge.GetShow();
    const double size = properties.m_outline.GetSize(), spread = properties.m_softEdge.GetSpread() * 0.25;
    // With both shown and the spread beyond the outline size, a quarter of the spread may stay
    // under the stroke's half width: the larger of the two, so that the outline is not cut.
    if (outline && soft)
        return properties.m_softEdge.GetSpread() > properties.m_outline.GetSize() ? std::max(spread, size / 2.0)
                                                                                   : size;
    if (outline)
        return size;
    if (soft)
        return spread;
    return 0.0;
}

void CRegionItem::DrawSelectionBox(Graphics* graphics, PointEditPointType kind, double scale)
{
    DrawOutlineSelectionBox(graphics, kind, scale);
}

void CRegionItem::ApplyRecord(const CRegionProperties& record)
{
    const bool reach = record.m_outline.GetSize() != properties.m_outline.GetSize() ||
                       record.m_outline.GetShow() != properties.m_outline.GetShow() ||
                       record.m_softEdge.GetShow() != properties.m_softEdge.GetShow() ||
                       record.m_softEdge.GetSpread() != properties.m_softEdge.GetSpread();
    properties = record;
    properties.ResetFlags();
    if (reach)
        RefreshBounds();
    PreRenderItem(false, wxString(), RectF());
}

bool CRegionItem::SetProperties(CItemProperties* record)
{
    if (record == nullptr || propertiesLocked)
        return false;
    if (record->GetItemType() == ITEM_REGION) {
        auto* own = dynamic_cast<CRegionProperties*>(record);
        if (own == nullptr || !(*own != properties))
            return false;
        if (properties.IsOnlyNameDif(own)) {
            properties = *own;
            properties.ResetFlags();
            return true;
        }
        ApplyRecord(*own);
        return true;
    }
    CRegionProperties look = properties;
    if (!TakeAreaLook(record, look.m_fill, look.m_outline, &look.m_softEdge, look.m_texture))
        return false;
    ApplyRecord(look);
    return true;
}

void CRegionItem::Draw(Graphics* graphics, bool drawing, bool intoBitmap, double zoom)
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
        if (properties.m_softEdge.GetShow()) {
            double width = 0.0, height = 0.0;
            PointF o;
            if (LayerSpan(b, zoom, intoBitmap, width, height, o)) {
                // Made only where the target shows it, piece by piece, each grown by the blur's reach.
                const RectF area(o.X, o.Y, static_cast<REAL>(width), static_cast<REAL>(height));
                const double spread = properties.m_softEdge.GetSpread() * zoom;
                const PointF centroid = FindCentroid(nullptr);
                const RectF turned = GetBounds(true);
                DrawLayerPieces(graphics, std::trunc(o.X), std::trunc(o.Y), width, height, SoftEdgeReach(spread),
                                [&](const LayerPiece& piece, Bitmap* layer, Graphics* fillGraphics) {
                                    SetGraphicsQuality(fillGraphics, appData.m_previewQuality);
                                    if (properties.m_fill.GetShow())
                                        fillGraphics->Clear(properties.m_fill.GetColorWithAlpha());
                                    if (properties.m_texture.GetShow())
                                        FillWithTexture(fillGraphics, textureImageList, area, properties.m_texture,
                                                        appData.m_previewQuality, PointF(w.X, w.Y), zoom, centroid,
                                                        turned, intoBitmap);
                                    SoftenLayerPiece(piece, layer, p.get(), area, intoBitmap, spread);
                                });
            }
        } else {
            DrawFillAndTexture(graphics, p.get(), w, zoom, properties.m_fill, properties.m_texture);
        }
    }
    DrawItemOutline(graphics, p.get(), properties.m_outline, zoom, beingDrawn);
}

void CRegionItem::Draw(SvgGraphics* graphics, double scale)
{
    if (graphics == nullptr)
        return;
    SolidBrush brush(properties.m_fill.GetColorWithAlpha());
    Pen pen(Color(0xFF000000), 1.0f);
    SetExportPen(pen, properties.m_outline);
    std::unique_ptr<GraphicsPath> p(ExportPath(scale));
    const bool outline = properties.m_outline.GetShow(), fill = properties.m_fill.GetShow();
    if (outline && fill)
        graphics->DrawFilledPath(&brush, &pen, p.get());
    else if (fill)
        graphics->FillPath(&brush, p.get());
    else
        graphics->DrawPath(&pen, p.get());
}
