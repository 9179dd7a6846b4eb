/*
 * Shows, exports and restyles one filled area whose shape, cached bitmap and finishing step live
 * in the base class. A new look enters through SetProperties and, unless just the name differs,
 * goes on to ApplyRecord, which stores it, refreshes the bounds when the margin changes and
 * renders again. The screen drawing takes a fresh path from DrawingPath, lays fill and texture on
 * it, directly or through the soft edge, and strokes the outline last. BoundsMargin and
 * ApplyRecord read the same four values, so a new value that widens the margin has to be added to
 * both.
 */
#include "items/overland/RegionItem.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "io/SvgGraphics.h"
#include "items/core/FactoryRecord.h"

using namespace Gdiplus;

CRegionItem::CRegionItem()
    : CClosedAreaItem(ITEM_REGION, CRegionToolSettings()), properties(FactoryRecord<CRegionProperties>())
{
}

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
    // The copy is built empty and then assigned; the caller owns it.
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
    // With an outline of 10 and a spread of 30 the margin is max(7.5, 5) = 7.5; a spread of 12
    // gives max(3, 5) = 5. A spread of 8 does not exceed the outline, so the whole 10 is used.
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
    // Compared before the assignment below, which overwrites the old values. These are the inputs
    // of BoundsMargin: a new fill colour, for example, needs a new picture but no new bounds.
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
    // The look is gathered in a copy, so a record that TakeAreaLook refuses leaves the region's
    // own record untouched.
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
    // Both conditions count: once the region has a bitmap slot it gets its fill even when the
    // caller passes drawing as true.
    const bool beingDrawn = renderBitmap == nullptr && drawing;
    if (beingDrawn) {
        DrawDrawingAids(graphics, p.get(), zoom);
    } else if (!IsWireframe()) {
        if (properties.m_softEdge.GetShow()) {
            DrawSoftArea(graphics, p.get(), w, b, zoom, intoBitmap, properties.m_fill, properties.m_texture,
                         properties.m_softEdge);
        } else {
            DrawFillAndTexture(graphics, p.get(), w, zoom, properties.m_fill, properties.m_texture);
        }
    }
    DrawItemOutline(graphics, p.get(), properties.m_outline, zoom, beingDrawn);
}

bool CRegionItem::DrawsLines() const
{
    const bool pointEditing = appData.m_nToolSubType == TOOL_POINTS_EDIT && selected;
    return properties.m_outline.GetShow() || appData.m_bDragging || pointEditing || properties.m_texture.GetShow() ||
           IsWireframe();
}

void CRegionItem::PrepareSoftLayers(Graphics* target, double zoom, std::vector<std::function<void()>>* jobs,
                                    size_t* bytes)
{
    // The same tests that keep Draw away from its soft-edge branch; without that branch there are
    // no layers to prepare.
    if (target == nullptr || IsWireframe() || !properties.m_softEdge.GetShow())
        return;
    const RectF b = GetBounds(false);
    std::unique_ptr<GraphicsPath> p(DrawingPath(zoom, false, b));
    if (p)
        PrepareSoftArea(target, p.get(), b, zoom, properties.m_fill, properties.m_texture, properties.m_softEdge, jobs,
                        bytes);
}

void CRegionItem::Draw(SvgGraphics* graphics, double scale)
{
    if (graphics == nullptr)
        return;
    SolidBrush brush(properties.m_fill.GetColorWithAlpha());
    // A scale of one leaves the outline as it is: it is written without a scaled copy.
    std::unique_ptr<GraphicsPath> scaled(scale == 1.0 ? nullptr : ExportPath(scale));
    // A borrowed pointer: the scaled copy belongs to the unique_ptr above, the other path to the
    // item, so neither is deleted through it.
    const GraphicsPath* p = scaled ? scaled.get() : outlinePath;
    const bool outline = properties.m_outline.GetShow(), fill = properties.m_fill.GetShow();
    if (fill && !outline) {
        // A fill alone needs no pen (most regions of a big map).
        graphics->FillPath(&brush, p);
        return;
    }
    Pen pen(Color(0xFF000000), 1.0f);
    SetExportPen(pen, properties.m_outline);
    if (outline && fill)
        graphics->DrawFilledPath(&brush, &pen, p);
    else
        graphics->DrawPath(&pen, p);
}
