/*
 * Copies, restyles and draws a filled closed outline on top of what the shaped fixture base
 * provides. Records arrive by two ways: AssignOwnRecord takes a structure's own record whole,
 * TakeOtherRecord picks the shared looks out of other kinds. Draw works on a scaled copy of the
 * outline and paints fill, then outline, then the start mark while the item is still being drawn.
 */
#include "items/dungeon/StructureItem.h"

#include <memory>

#include "properties/dungeon/CorridorProperties.h"
#include "properties/dungeon/RoomProperties.h"
#include "properties/annotation/ShapeProperties.h"

using namespace Gdiplus;

namespace {

// The structure tool's record as the item holds it: drawn with the Line pen until the tool's
// settings arrive.
CToolSettings ItemToolSettings()
{
    CStructureToolSettings s;
    s.PenType = PEN_LINE;
    return s;
}

} // namespace

CStructureItem::CStructureItem() : CShapedFixtureItem(ITEM_STRUCTURE, ItemToolSettings(), false) {}

// Clone goes through the assignment operator, not this constructor, so a new field has to be
// copied in both.
CStructureItem::CStructureItem(const CStructureItem& source)
    : CShapedFixtureItem(source)
    , properties(source.properties)
{
    selectedSegment = source.selectedSegment;
}

CStructureItem& CStructureItem::operator=(const CStructureItem& source)
{
    if (this != &source) {
        AssignArea(source);
        properties = source.properties;
        selectedSegment = source.selectedSegment;
    }
    return *this;
}

CItem* CStructureItem::Clone()
{
    // The caller owns the returned item.
    auto* copy = new CStructureItem();
    *copy = *this;
    return copy;
}

bool CStructureItem::AssignOwnRecord(CItemProperties* record, bool& nameOnly)
{
    auto* own = dynamic_cast<CStructureProperties*>(record);
    // A record of another kind or one equal to the present record changes nothing and leaves
    // nameOnly untouched.
    if (own == nullptr || !(*own != properties))
        return false;
    // Compared before the assignment; afterwards the two records would no longer differ.
    nameOnly = properties.IsOnlyNameDif(own);
    properties = *own;
    return true;
}

bool CStructureItem::TakeOtherRecord(const CItemProperties* record)
{
    // Corridors and rooms hand over fill and texture and leave the outline alone. True is returned
    // even if the values were the same already.
    if (auto* corridor = dynamic_cast<const CCorridorProperties*>(record)) {
        properties.m_fill = corridor->m_fill;
        properties.m_texture = corridor->m_texture;
        return true;
    }
    if (auto* room = dynamic_cast<const CRoomProperties*>(record)) {
        properties.m_fill = room->m_fill;
        properties.m_texture = room->m_texture;
        return true;
    }
    if (auto* shape = dynamic_cast<const CShapeProperties*>(record)) {
        properties.m_fill = shape->m_fill;
        properties.m_outline = shape->m_outline;
        properties.m_texture = shape->m_texture;
        return true;
    }
    return false;
}

void CStructureItem::Draw(Graphics* graphics, bool live, bool ownBitmap, double scale)
{
    if (graphics == nullptr)
        return;
    std::unique_ptr<GraphicsPath> copy(outlinePath->Clone());
    const RectF bounds = GetBounds(false);
    if (ownBitmap) {
        Matrix shift(1, 0, 0, 1, -bounds.X, -bounds.Y);
        copy->Transform(&shift);
    }
    const bool beingDrawn = live && renderBitmap == nullptr;
    // The preview goes in before the zoom, so it is scaled along with the rest.
    if (beingDrawn && !ownBitmap)
        ExtendWithPreview(copy.get(), graphics, scale);
    Matrix zoom(static_cast<REAL>(scale), 0, 0, static_cast<REAL>(scale), 0, 0);
    copy->Transform(&zoom);
    // Comes after the zoom, so the measured copy is in scaled units.
    UpdatePreviewBounds(copy.get());
    RectF r;
    copy->GetBounds(&r);
    // Filled first, so that the outline drawn next lies on top of the fill's edge.
    if (!beingDrawn && !IsWireframe())
        DrawFillAndTexture(graphics, copy.get(), r, scale, properties.m_fill, properties.m_texture);
    DrawItemOutline(graphics, copy.get(), properties.m_outline, scale, beingDrawn);
    if (beingDrawn)
        DrawStartingPoint(graphics, startingPoint, scale);
}

void CStructureItem::Draw(SvgGraphics* graphics, double scale)
{
    DrawExport(graphics, scale, properties.m_fill, properties.m_outline, true);
}
