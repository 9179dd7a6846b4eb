/*
 * Turns a drawn figure into a closed, filled area and keeps its record, while path, box and bitmap
 * handling come from the base class. Create finishes the outline first and measures and renders it
 * last, so the bitmap shows the final shape. Both Draw overloads read the fill and outline from
 * the same record, and the bitmap one adds texture and soft edge. New records arrive through
 * AssignOwnRecord for the zone's own kind and TakeOtherRecord for other kinds; these two change
 * the record and report it, but neither measures nor redraws.
 */
#include "items/dungeon/ZoneItem.h"

#include <cmath>
#include <memory>

#include "io/SvgGraphics.h"
#include "properties/map/CanvasProperties.h"
#include "properties/dungeon/CaveProperties.h"
#include "properties/dungeon/CorridorProperties.h"
#include "properties/overland/LandmassProperties.h"
#include "properties/overland/RegionProperties.h"
#include "properties/dungeon/RoomProperties.h"

using namespace Gdiplus;

namespace {
const PointF kUnset(-1.0f, -1.0f);
} // namespace

CZoneItem::CZoneItem() : CShapedFixtureItem(ITEM_ZONE, CZoneToolSettings(), true) {}

CZoneItem::CZoneItem(const CZoneItem& source)
    : CShapedFixtureItem(source)
    , properties(source.properties)
{
}

CZoneItem& CZoneItem::operator=(const CZoneItem& source)
{
    if (this != &source) {
        AssignArea(source);
        properties = source.properties;
    }
    return *this;
}

// Goes through the default constructor and operator=, so whatever the assignment carries over is
// what a clone has. The caller owns the new object.
CItem* CZoneItem::Clone()
{
    auto* copy = new CZoneItem();
    *copy = *this;
    return copy;
}

void CZoneItem::Create(CTileImageList* textures, Bitmap** slot, bool simplify, double tolerance, bool follow)
{
    // A null argument keeps the texture list or bitmap slot the item already has.
    if (textures != nullptr)
        textureImageList = textures;
    if (slot != nullptr)
        renderBitmap = slot;
    if (toolSettings.PenType == PEN_SHAPE)
        FinalizeShapePath();
    // The closing is added to the still open outline; CloseFigure then joins whatever gap remains
    // with a straight line.
    AddDrawnClosing(outlinePath, toolSettings, follow);
    outlinePath->CloseFigure();
    previewPoint = kUnset;
    itemID = GetNewUniqueID();
    // Simplifying comes before RefreshBounds so that the box fits the reduced outline. The two
    // point counts are not used here.
    if (simplify) {
        int before = 0, after = 0;
        SimplifyPath(outlinePath, clickPath, tolerance, before, after);
    }
    RefreshBounds();
    PreRenderItem(false, wxString(), RectF());
}

// With both shown, an outline of 4 and a spread of 20 give 10, while a spread of 3 gives 4. Hidden
// parts add nothing, whatever size they store.
double CZoneItem::BoundsMargin()
{
    const bool outline = properties.m_outline.GetShow(), soft = properties.m_softEdge.GetShow();
    const double size = properties.m_outline.GetSize(), spread = properties.m_softEdge.GetSpread();
    if (outline && soft)
        return spread > size ? spread * 0.5 : size;
    if (outline)
        return size;
    if (soft)
        return spread * 0.5;
    return 0.0;
}

void CZoneItem::Draw(Graphics* graphics, bool live, bool ownBitmap, double scale)
{
    if (graphics == nullptr)
        return;
    const RectF b = GetBounds(false);
    std::unique_ptr<GraphicsPath> p(DrawingPath(scale, ownBitmap, b));
    RectF w;
    p->GetBounds(&w);
    // No bitmap slot yet and a live call mean the figure is still under the pen: drawing aids then
    // replace the fill.
    const bool beingDrawn = renderBitmap == nullptr && live;
    if (beingDrawn) {
        DrawDrawingAids(graphics, p.get(), scale);
    } else if (!IsWireframe()) {
        // The soft area takes the place of the plain fill, so the two are not painted over each
        // other. A wireframe skips both but still gets the outline below.
        if (properties.m_softEdge.GetShow()) {
            DrawSoftArea(graphics, p.get(), w, b, scale, ownBitmap, properties.m_fill, properties.m_texture,
                         properties.m_softEdge);
        } else {
            DrawFillAndTexture(graphics, p.get(), w, scale, properties.m_fill, properties.m_texture);
        }
    }
    DrawItemOutline(graphics, p.get(), properties.m_outline, scale, beingDrawn);
}

void CZoneItem::Draw(SvgGraphics* graphics, double scale)
{
    DrawExport(graphics, scale, properties.m_fill, properties.m_outline, false);
}

void CZoneItem::DrawSelectionBox(Graphics* graphics, PointEditPointType kind, double scale)
{
    DrawOutlineSelectionBox(graphics, kind, scale);
}

// False for another kind of record, for null and for an equal record; nameOnly is then left as the
// caller set it.
bool CZoneItem::AssignOwnRecord(CItemProperties* record, bool& nameOnly)
{
    auto* own = dynamic_cast<CZoneProperties*>(record);
    if (own == nullptr || !(*own != properties))
        return false;
    // Compared before the assignment, since afterwards the two records would no longer differ.
    nameOnly = properties.IsOnlyNameDif(own);
    properties = *own;
    return true;
}

// Copies the look that both kinds share and leaves the remaining fields alone. The kind picks the
// case and the cast confirms it; a mismatch falls out to false. True means the values were taken,
// even if they equal the old ones. The record must not be null.
bool CZoneItem::TakeOtherRecord(const CItemProperties* record)
{
    switch (record->GetItemType()) {
    case ITEM_CANVAS:
        if (auto* r = dynamic_cast<const CCanvasProperties*>(record)) {
            properties.m_fill = r->m_fill;
            properties.m_texture = r->m_texture;
            return true;
        }
        break;
    case ITEM_LANDMASS:
        if (auto* r = dynamic_cast<const CLandmassProperties*>(record)) {
            properties.m_fill = r->m_fill;
            properties.m_outline = r->m_outline;
            properties.m_texture = r->m_texture;
            return true;
        }
        break;
    case ITEM_REGION:
        if (auto* r = dynamic_cast<const CRegionProperties*>(record)) {
            properties.m_fill = r->m_fill;
            properties.m_outline = r->m_outline;
            // Of the kinds handled here, the region alone passes on a soft edge; after the others
            // the zone keeps its own.
            properties.m_softEdge = r->m_softEdge;
            properties.m_texture = r->m_texture;
            return true;
        }
        break;
    case ITEM_CORRIDOR:
        if (auto* r = dynamic_cast<const CCorridorProperties*>(record)) {
            properties.m_fill = r->m_fill;
            // Corridors, like rooms below, hold their outline in the wall part of the record.
            properties.m_outline = r->m_walls.m_outline;
            properties.m_texture = r->m_texture;
            return true;
        }
        break;
    case ITEM_CLOSED_AREA:
        if (auto* r = dynamic_cast<const CRoomProperties*>(record)) {
            properties.m_fill = r->m_fill;
            properties.m_outline = r->m_walls.m_outline;
            properties.m_texture = r->m_texture;
            return true;
        }
        break;
    case ITEM_CAVE:
        if (auto* r = dynamic_cast<const CCaveProperties*>(record)) {
            properties.m_fill = r->m_fill;
            properties.m_outline = r->m_outline;
            properties.m_texture = r->m_texture;
            return true;
        }
        break;
    default:
        break;
    }
    return false;
}
