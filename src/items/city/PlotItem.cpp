/*
 * Turns clicks, or one dragged tool shape, into a closed outline, then measures, draws and
 * restyles it. AddPoint grows two paths from startingPoint: outlinePath, which is filled and
 * measured, and clickPath, which takes straight lines between the clicks. Create closes the
 * outline, optionally simplifies it, and then has bounds and rendering made. A null renderBitmap
 * is Draw's sign that the plot is still being placed, and Create sets it. SetProperties swaps the
 * style record later and renders again unless just the name differs.
 */
#include "items/city/PlotItem.h"

#include <cmath>
#include <memory>

#include "io/SvgGraphics.h"
#include "items/toolsettings/BuildingToolSettings.h"
#include "items/core/ItemPathFigures.h"
#include "items/core/ItemPenSteps.h"

using namespace Gdiplus;

namespace {

const PointF kUnset(-1.0f, -1.0f);

// Both coordinates must differ from -1, so (-1, 40) counts as unset just like kUnset itself.
bool IsSet(PointF p) { return p.X != -1.0f && p.Y != -1.0f; }

} // namespace

CPlotItem::CPlotItem() : CClosedAreaItem(ITEM_PLOT, CPlotToolSettings())
{
    segmentEditable = false;
}

CPlotItem::CPlotItem(const CPlotItem& source) : CClosedAreaItem(source), properties(source.properties)
{
    selectedSegment = source.selectedSegment;
}

CPlotItem& CPlotItem::operator=(const CPlotItem& source)
{
    if (this != &source) {
        AssignArea(source);
        selectedSegment = source.selectedSegment;
        properties = source.properties;
    }
    return *this;
}

CItem* CPlotItem::Clone()
{
    auto* copy = new CPlotItem();
    *copy = *this;
    return copy;
}

double CPlotItem::ToolRatio() const
{
    return static_cast<double>(toolSettings.ProportionHeight) / static_cast<double>(toolSettings.ProportionWidth);
}

void CPlotItem::Reset()
{
    CClosedAreaItem::Reset();
    previewPoint = kUnset;
}

// The first click only stores startingPoint. Later ones continue from the outline's last point, or
// from startingPoint while there is a single point. A click within half a pixel of that reference
// is dropped, so no near-zero piece enters either path.
void CPlotItem::AddPoint(PointF point)
{
    if (!IsSet(startingPoint)) {
        startingPoint = point;
        return;
    }
    const PointF ref = GetNumberPoints() == 1 ? startingPoint : itemfigures::LastPointOr(outlinePath, startingPoint);
    if (itemfigures::WithinHalfPixel(ref, point))
        return;
    // A click on the start point adds nothing to clickPath, yet the pen step below still runs for
    // the outline.
    if (!IsOverStartPoint(point))
        clickPath->AddLine(ref, point);
    AddLineOrBezierPenStep(*this, outlinePath, toolSettings.PenType, ref, point);
}

void CPlotItem::FinalizeShapePath()
{
    const double ratio = ToolRatio();
    AddShapeToPath(outlinePath, previewPoint, startingPoint, false, toolSettings, ratio);
    AddShapeToPath(clickPath, previewPoint, startingPoint, true, toolSettings, ratio);
}

void CPlotItem::Create(CTileImageList* images, Bitmap** holder, bool simplify, double tolerance)
{
    textureImageList = images;
    renderBitmap = holder;
    const PointF last = itemfigures::LastPointOr(outlinePath, startingPoint);
    if (toolSettings.PenType == PEN_SHAPE) {
        // Reads previewPoint as one end of the shape, so the point may be cleared only after this
        // step.
        FinalizeShapePath();
    } else if (!itemfigures::WithinHalfPixel(startingPoint, last) &&
               (toolSettings.PenType == PEN_BEZIER || toolSettings.PenType == PEN_LINE)) {
        AddPlainClosing(outlinePath, toolSettings.PenType, last);
    }
    outlinePath->CloseFigure();
    previewPoint = kUnset;
    itemID = GetNewUniqueID();
    if (simplify) {
        int before = 0, after = 0;
        // Must come before RefreshBounds and PreRenderItem, which would otherwise work from the
        // outline as it was before simplification.
        SimplifyPath(outlinePath, clickPath, tolerance, before, after);
    }
    RefreshBounds();
    PreRenderItem(false, wxString(), RectF());
}

RectF CPlotItem::GetBounds(bool rotated)
{
    if (outlinePath->GetPointCount() == 0)
        return RectF(0, 0, 0, 0);
    std::unique_ptr<GraphicsPath> clone(outlinePath->Clone());
    Pen pen(Color(0xFF000000U), static_cast<REAL>(properties.m_outline.GetSize()));
    pen.SetLineJoin(LineJoinMiter);
    Widen(clone.get(), &pen, true, 0.25);
    // If widening leaves a path without points, the plain outline is measured instead.
    GraphicsPath* measured = clone->GetPointCount() > 0 ? clone.get() : outlinePath;
    const RectF b = FlatPathBounds(measured, rotated);
    // Two units of room on each side, with the size rounded up to make up for cutting the corner:
    // a box at X 10.6 and 20.3 wide becomes X 8 and width 25, reaching 33 where the shape ends at
    // 30.9.
    const double w = std::ceil(double(b.Width) + 4.0), h = std::ceil(double(b.Height) + 4.0);
    return RectF(static_cast<REAL>(std::trunc(double(b.X) - 2.0)), static_cast<REAL>(std::trunc(double(b.Y) - 2.0)),
                 static_cast<REAL>(std::trunc(w)), static_cast<REAL>(std::trunc(h)));
}

bool CPlotItem::SetProperties(CItemProperties* record)
{
    if (record == nullptr || record->GetItemType() != ITEM_PLOT)
        return false;
    auto* own = dynamic_cast<CPlotProperties*>(record);
    if (own == nullptr)
        return false;
    const CPlotProperties copy(*own);
    if (!(copy != properties) || propertiesLocked)
        return false;
    if (properties.IsOnlyNameDif(&copy)) {
        properties = copy;
        properties.ResetFlags();
        return true;
    }
    const bool outlineChanged = copy.m_outline.GetSize() != properties.m_outline.GetSize() ||
                                copy.m_outline.GetShow() != properties.m_outline.GetShow();
    if (outlineChanged)
        cachedBounds = RectF(-1.0f, -1.0f, -1.0f, -1.0f);
    // The record goes in before RecomputeBoundingBox because GetBounds widens the outline by the
    // size found in properties.
    properties = copy;
    properties.ResetFlags();
    if (outlineChanged)
        RecomputeBoundingBox();
    PreRenderItem(false, wxString(), RectF());
    return true;
}

void CPlotItem::Draw(Graphics* graphics, bool live, bool ownBitmap, double scale)
{
    if (graphics == nullptr)
        return;
    const bool placing = renderBitmap == nullptr;
    std::unique_ptr<GraphicsPath> copy(outlinePath->Clone());
    const RectF b = GetBounds(false);
    if (ownBitmap) {
        Matrix move;
        move.Translate(-b.X, -b.Y);
        copy->Transform(&move);
    }
    // The preview goes into the copy, so outlinePath keeps just what the clicks have fixed. A
    // non-empty previewSegment takes precedence over previewPoint.
    if (placing && live && !ownBitmap) {
        if (previewSegment != nullptr && previewSegment->GetPointCount() > 0) {
            copy->AddPath(previewSegment, TRUE);
        } else if (IsSet(previewPoint)) {
            const PointF ref =
                GetNumberPoints() == 1 ? startingPoint : itemfigures::LastPointOr(copy.get(), startingPoint);
            if (!itemfigures::WithinHalfPixel(ref, previewPoint)) {
                if (toolSettings.ShapeKind != 3) {
                    AddShapeToPath(copy.get(), previewPoint, startingPoint, false, toolSettings, ToolRatio());
                } else if (toolSettings.PenType == PEN_BEZIER) {
                    AddBezierSegment(copy.get(), ref, 1.0);
                    DrawBezierGuides(ref, graphics, scale);
                } else if (toolSettings.PenType == PEN_LINE) {
                    if (previewPoints.empty())
                        copy->AddLine(ref, previewPoint);
                    else
                        copy->AddLines(previewPoints.data(), static_cast<INT>(previewPoints.size()));
                }
            }
        }
    }
    Matrix zoom;
    zoom.Scale(static_cast<REAL>(scale), static_cast<REAL>(scale));
    copy->Transform(&zoom);
    if (placing) {
        // Measured after scaling, so previewBounds is in scaled units. A fixed-size shape has a
        // preview before the first click; otherwise the box stays empty until startingPoint is
        // set.
        if (IsSet(startingPoint) || (toolSettings.PenType == PEN_SHAPE && toolSettings.FixedSize))
            copy->GetBounds(&previewBounds);
        else
            previewBounds = RectF(0, 0, 0, 0);
    }
    RectF w;
    copy->GetBounds(&w);
    if (!(placing && live) && !IsWireframe())
        DrawFillAndTexture(graphics, copy.get(), w, scale, properties.m_fill, properties.m_texture);
    DrawItemOutline(graphics, copy.get(), properties.m_outline, scale, placing && live);
    if (placing && live)
        DrawStartingPoint(graphics, startingPoint, scale);
}

void CPlotItem::Draw(SvgGraphics* graphics, double scale)
{
    if (graphics == nullptr)
        return;
    SolidBrush brush(properties.m_fill.GetColorWithAlpha());
    Pen pen(Color(0xFF000000), 1.0f);
    SetExportPen(pen, properties.m_outline);
    // Set after SetExportPen so that this width stands: an outline of 2 at scale 3 is stroked 6
    // wide.
    pen.SetWidth(static_cast<REAL>(properties.m_outline.GetSize() * scale));
    std::unique_ptr<GraphicsPath> p(ExportPath(scale));
    const bool outline = properties.m_outline.GetShow(), fill = properties.m_fill.GetShow();
    if (outline && fill)
        graphics->DrawFilledPath(&brush, &pen, p.get());
    else if (fill)
        graphics->FillPath(&brush, p.get());
    else
        graphics->DrawPath(&pen, p.get());
}
