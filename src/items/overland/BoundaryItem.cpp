/*
 * Draws, hit-tests and edits a closed area whose line is stroked whatever its show flag. The
 * outline path and texture list live in CClosedAreaItem, which reaches the look record kept here
 * through Record, OutlineRecord and BoundsMargin. While the area is being drawn, Draw also strokes
 * the preview piece; CreateBoundary then closes the path, sets the box and starts the render, and
 * SetProperties repeats the last two steps as far as a new record needs them.
 */
#include "items/overland/BoundaryItem.h"

#include <memory>

#include "io/SvgGraphics.h"

using namespace Gdiplus;

CBoundaryItem::CBoundaryItem() : CClosedAreaItem(ITEM_BOUNDARY, CBoundaryToolSettings()) {}

CBoundaryItem::CBoundaryItem(const CBoundaryItem& source) : CClosedAreaItem(source), properties(source.properties)
{
}

CBoundaryItem& CBoundaryItem::operator=(const CBoundaryItem& source)
{
    if (this != &source) {
        AssignArea(source);
        properties = source.properties;
    }
    return *this;
}

// Goes through the assignment operator, so the copy has its own cloned outline; the caller owns
// the returned item.
CItem* CBoundaryItem::Clone()
{
    auto* copy = new CBoundaryItem();
    *copy = *this;
    return copy;
}

void CBoundaryItem::CreateBoundary(CTileImageList* textures, Bitmap** slot, bool simplify, double tolerance,
                                   bool follow)
{
    FinishArea(textures, slot, simplify, tolerance, follow);
}

bool CBoundaryItem::SetProperties(CItemProperties* record)
{
    if (record == nullptr || record->GetItemType() != ITEM_BOUNDARY || propertiesLocked)
        return false;
    // A record equal to the current one is refused too, so false can also mean that nothing
    // changed and no render was started.
    auto* own = dynamic_cast<CBoundaryProperties*>(record);
    if (own == nullptr || !(*own != properties))
        return false;
    // A difference in name alone is taken over without touching the box or the render.
    if (properties.IsOnlyNameDif(own)) {
        properties = *own;
        properties.ResetFlags();
        return true;
    }
    // Compared before the record is overwritten. The outline size is the margin GetBounds adds, so
    // a new size needs a new box, set before the render below.
    const bool reach = own->m_outline.GetSize() != properties.m_outline.GetSize();
    properties = *own;
    properties.ResetFlags();
    if (reach)
        RefreshBounds();
    PreRenderItem(false, wxString(), RectF());
    return true;
}

bool CBoundaryItem::ContainsPoint(CAppData data)
{
    const ToolSubType own = appData.m_nToolSubType;
    // The tool comes from the caller's data, the sub-type from appData. With an outline size of 4
    // the pen is 2 * (4 + 5) = 18 wide and reaches 9 to each side of the line.
    const bool lineTest = data.GetTool() != TOOL_BOUNDARY &&
                          ((selected && own == TOOL_SELECT) || (!selected && own != TOOL_PARTITION));
    // Within the outline size + 5 of the line: a pen twice that wide along it covers the point.
    if (lineTest)
        return PathHitTest(outlinePath, data.m_ptDown, static_cast<float>(2.0 * (GetPenWidth() + 5.0)));
    return CItem::ContainsPoint(data);
}

void CBoundaryItem::Draw(Graphics* graphics, bool drawing, bool intoBitmap, double zoom)
{
    if (graphics == nullptr)
        return;
    const CPropertyOutline& line = properties.m_outline;
    Pen pen(ColorWithOpacity(line.GetColor(), line.GetOpacity()), static_cast<REAL>(line.GetSize() * zoom));
    pen.SetDashStyle(static_cast<DashStyle>(line.GetStyle()));
    pen.SetStartCap(LineCapRound);
    pen.SetEndCap(LineCapRound);
    pen.SetDashCap(DashCapRound);
    pen.SetLineJoin(LineJoinRound);
    RectF b = GetBounds(false);
    // A fresh path: the pieces appended further down change this copy and not the stored outline.
    std::unique_ptr<GraphicsPath> s(DrawingPath(zoom, intoBitmap, b));
    if (intoBitmap)
        b = RectF(0.0f, 0.0f, b.Width, b.Height);
    RectF w;
    s->GetBounds(&w);
    if (!drawing) {
        if (IsWireframe()) {
            pen.SetWidth(static_cast<REAL>(2.0 * zoom));
            pen.SetColor(line.GetShow() ? line.GetColor() : Color(0xFF000000));
        } else {
            // Fill and inner band come before the stroke, so that the line lies over them.
            DrawFillAndTexture(graphics, s.get(), w, zoom, properties.m_fill, properties.m_texture);
            if (properties.m_shadow.GetShow())
                DrawShadow(graphics, s.get(), s.get(), properties.m_shadow, SHADOW_TYPE_INNER, b, zoom, intoBitmap,
                           PointF(0.0f, 0.0f), false, true, false);
        }
    }
    graphics->DrawPath(&pen, s.get());
    if (!intoBitmap && renderBitmap == nullptr) {
        // Being drawn: the piece under the mouse joins the line, and the start point is marked.
        if (previewSegment != nullptr && previewSegment->GetPointCount() > 0) {
            // The piece is kept unscaled. A copy is scaled, because scaling the piece itself would
            // compound with each redraw.
            std::unique_ptr<GraphicsPath> preview(previewSegment->Clone());
            Matrix m;
            m.Scale(static_cast<REAL>(zoom), static_cast<REAL>(zoom));
            preview->Transform(&m);
            s->AddPath(preview.get(), TRUE);
        } else if (previewPoint.X != -1.0f && previewPoint.Y != -1.0f && !fractalSets.empty()) {
            DrawPreviewSegment(graphics, s.get(), toolSettings, zoom, true, PointF(-1.0f, -1.0f));
        }
        graphics->DrawPath(&pen, s.get());
        // The path holds the preview piece by now, so these bounds cover it as well.
        if (startingPoint.X != -1.0f && startingPoint.Y != -1.0f)
            s->GetBounds(&previewBounds);
        else
            previewBounds = RectF(0.0f, 0.0f, 0.0f, 0.0f);
        if (previewPoint.X != -1.0f && previewPoint.Y != -1.0f)
            DrawStartingPoint(graphics, startingPoint, zoom);
    }
}

void CBoundaryItem::Draw(SvgGraphics* graphics, double scale)
{
    if (graphics == nullptr)
        return;
    SolidBrush brush(properties.m_fill.GetColorWithAlpha());
    Pen pen(Color(0xFF000000), 1.0f);
    SetExportPen(pen, properties.m_outline);
    std::unique_ptr<GraphicsPath> p(ExportPath(scale));
    // The line is written whatever the outline's show flag.
    if (properties.m_fill.GetShow())
        graphics->DrawFilledPath(&brush, &pen, p.get());
    else
        graphics->DrawPath(&pen, p.get());
}
