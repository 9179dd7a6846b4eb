/*
 * Draws an item that is a centre line with thickness: the figures of the line become bands, the
 * bands are scaled and merged, and the result is filled, textured and outlined. DrawBandItem runs
 * the whole sequence and, when there is something to draw, ends in a thin sketch, in plain drawing
 * onto the target, or in a soft-edged layer made in pieces. Bands are built in item units and
 * scaled afterwards, so their widths need no scaling of their own, while the outline pen is
 * created at its scaled width. While the item has no render bitmap, the segment under the pointer
 * is added first and the item's previewBounds are updated.
 */
#include "items/dungeon/BandDrawing.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "geometry/LayerPieces.h"
#include "geometry/Utilities.h"
#include "items/core/Item.h"
#include "items/core/ItemPathFigures.h"
#include "items/core/ItemPenSteps.h"
#include "items/core/ItemPens.h"
#include "items/toolsettings/ToolSettings.h"
#include "items/dungeon/FixtureSoftEdge.h"
#include "properties/PropertyOutline.h"
#include "properties/PropertySoftEdge.h"
#include "properties/PropertySolidFill.h"
#include "properties/PropertyTexture.h"

using namespace Gdiplus;

namespace {

const RectF kEmpty(0.0f, 0.0f, 0.0f, 0.0f);

// Entry k of the list, its last entry past its end, else the fallback.
int WidthAt(const std::vector<int>& widths, size_t k, int fallback)
{
    // With widths {10, 20}, k = 1 gives 20 and k = 5 also gives 20; an empty list gives the
    // fallback. A list shorter than the number of figures is therefore valid input.
    if (k < widths.size())
        return widths[k];
    return widths.empty() ? fallback : widths.back();
}

// The stream's band of one segment: from its start width to its end width, round caps.
void StreamBand(GraphicsPath* figure, double start, double end)
{
    // The figure is rewritten in place and becomes the band, so callers that still need the centre
    // line pass a clone.
    CUtilities::OffsetPath(figure, start, end, CUtilities::OffsetPathCapRound, CUtilities::OffsetPathCapRound, 1.0);
}

void Move(GraphicsPath* path, const Matrix& m)
{
    if (path->GetPointCount() > 0)
        path->Transform(&m);
}

// Reverses the path and lays the outline's own texture along it as a band of the outline width.
void DrawOutlineTexture(CItem& item, Graphics* graphics, GraphicsPath* path, const CPropertyOutline& outline,
                        double scale, const RectF& rect, bool cache)
{
    // Reverse works in place, so it is done on a clone: the caller's band keeps its direction for
    // whatever is drawn with it next.
    std::unique_ptr<GraphicsPath> reversed(path->Clone());
    reversed->Reverse();
    CPropertyTexture texture = outline.GetTexture();
    texture.SetOpacity(outline.GetOpacity());
    CPropertySolidFill fill;
    fill.SetShow(true);
    fill.SetStyle(OUTLINE_STYLE_SOLID);
    fill.SetOpacity(outline.GetOpacity());
    fill.SetColor(outline.GetColor());
    fill.m_flags = 0xFFFF;
    // The band width and the texture scale both follow the drawing scale. A texture scale of 50
    // percent at drawing scale 2 becomes 50 / 100 * 2 = 1.0.
    CUtilities::DrawTextureAlongPath(graphics, item.textureImageList, reversed.get(), nullptr, texture, fill,
                                     item.appData.m_previewQuality, outline.GetSize() * scale,
                                     texture.GetScale() / 100.0 * scale, false, 0, rect, true, cache, false);
}

} // namespace

// The caller must set outline, fill, texture and softEdge, which are dereferenced without a test;
// tool is read only while the item has no render bitmap. With live set, both textures are left
// out. With cache set, the shapes are also moved by the bounds' corner, for a target that is the
// item's own bitmap.
void DrawBandItem(CItem& item, BandItemDrawing& d, Graphics* graphics, bool live, bool cache, double scale)
{
    if (graphics == nullptr || d.itemPath == nullptr)
        return;
    const CPropertyOutline& outline = *d.outline;
    const CPropertySolidFill& fill = *d.fill;
    const CPropertyTexture& texture = *d.texture;
    const CPropertySoftEdge& soft = *d.softEdge;

    // 1. The working copy, the outline pen and (streams) the local width lists.
    std::unique_ptr<GraphicsPath> work(d.itemPath->Clone());
    // The paths are scaled by a matrix and not through the graphics, so the pen has to carry the
    // scale in its width.
    Pen outlinePen(itempens::WithOpacity(outline.GetColor(), outline.GetOpacity()), REAL(outline.GetSize() * scale));
    outlinePen.SetDashStyle(static_cast<DashStyle>(outline.GetStyle()));
    itempens::SetRoundPen(outlinePen);
    // Copies, because the live piece overwrites entries below and the caller's lists must keep
    // their values.
    std::vector<int> localStarts = d.startWidths, localEnds = d.endWidths;

    // 2. The live piece of an item still being drawn, and its preview bounds.
    const bool beingDrawn = item.renderBitmap == nullptr;
    if (beingDrawn) {
        // The last segment follows the current end size while it is being drawn, whatever width
        // was recorded for it.
        if (d.stream && !localEnds.empty())
            localEnds.back() = d.endSize;
        GraphicsPath* preview = item.GetPreviewSegment();
        if (preview != nullptr && preview->GetPointCount() > 0) {
            // TRUE asks GDI+ to connect the preview to the last open figure, so it continues the
            // line instead of beginning a separate figure.
            work->AddPath(preview, TRUE);
        } else if (!itemfigures::IsUnsetEither(item.previewPoint) || (d.stream && !item.previewPoints.empty())) {
            PointF v;
            // With a single point there is no finished segment to continue from, so the live piece
            // begins at the starting point and, for a stream, with the current size.
            if (item.GetNumberPoints() == 1) {
                v = item.startingPoint;
                if (d.stream && !localStarts.empty())
                    localStarts.back() = d.size;
            } else {
                v = d.stream ? item.GetLastPoint() : itemfigures::LastPointOr(work.get(), item.startingPoint);
            }
            // A pointer that has hardly left the last point adds nothing, which keeps segments of
            // almost no length out of the band building.
            if (!itemfigures::WithinHalfPixel(v, item.previewPoint)) {
                switch (d.tool->PenType) {
                case PEN_BEZIER:
                    item.AddBezierSegment(work.get(), v, 1.0);
                    item.DrawBezierGuides(v, graphics, scale);
                    break;
                case PEN_SHAPE:
                    item.AddShapeToPath(work.get(), item.previewPoint, item.startingPoint, false, *d.tool,
                                        ShapePenRatio(*d.tool));
                    break;
                case PEN_LINE:
                    if (!item.previewPoints.empty())
                        item.AddLineSegments(work.get(), &item.previewPoints, 1.0);
                    else
                        work->AddLine(v, item.previewPoint);
                    break;
                default:
                    break;
                }
            }
        }
        // These bounds enclose the centre line only, in unscaled item units; the band width is not
        // part of them. They are set before the empty-path return, so an item without points still
        // gets its previewBounds refreshed.
        if (!itemfigures::IsUnsetEither(item.startingPoint) || (d.tool->PenType == PEN_SHAPE && d.tool->FixedSize))
            work->GetBounds(&item.previewBounds);
        else
            item.previewBounds = kEmpty;
    }

    // 3. Nothing to draw.
    if (work->GetPointCount() == 0)
        return;

    // 4. Outline-only while dragging, or while the item is point-edited.
    const bool outlineOnly = item.appData.m_bDragging || (item.appData.GetTool() == TOOL_POINTS_EDIT && item.selected);

    // 5. The bands.
    const bool grow = outline.GetShow() && soft.GetShow();
    // The grown band is needed only as the mask of a soft edge that has an outline around it;
    // otherwise it stays empty.
    GraphicsPath band, grown;
    auto figures = itemfigures::FigurePaths(work.get());
    if (!d.stream) {
        for (size_t i = 0; i < figures.size(); ++i) {
            GraphicsPath* f = figures[i].get();
            if (f->GetPointCount() == 0)
                continue;
            Pen pen(Color(0xFF000000), REAL(WidthAt(d.startWidths, i, d.size)));
            pen.SetLineJoin(LineJoinRound);
            // Widen turns the figure itself into the band. That is fine for paths, because the
            // figures are not read again afterwards: the sketch in step 6 takes the finished band.
            item.Widen(f, &pen, false, 0.25);
            band.AddPath(f, FALSE);
            if (grow) {
                std::unique_ptr<GraphicsPath> g(f->Clone());
                // Half the outline lies outside the band, so the band grows by that half, cut to a
                // whole number: an outline of 5 gives int(2.5) = 2.
                item.OffsetPathClipper(g.get(), int(outline.GetSize() * 0.5), ClipperLib::jtMiter,
                                       ClipperLib::etOpenButt, 2.0, 0.25);
                grown.AddPath(g.get(), FALSE);
            }
        }
    } else if (!outlineOnly) {
        // The caches are emptied only when new bands are about to be built. During a drag or point
        // edit they keep the shapes of the last full drawing.
        if (d.bandCache != nullptr)
            d.bandCache->Reset();
        if (d.grownCache != nullptr)
            d.grownCache->Reset();
        for (size_t i = 0; i < figures.size(); ++i) {
            // Without end widths the end falls back to the start width, which gives a band of
            // constant width. For starts {8, 12} and no ends, figure 0 runs 8 to 8 and figure 1
            // runs 12 to 12.
            const double s = WidthAt(d.startWidths, i, d.size), e = WidthAt(d.endWidths, i, int(s));
            std::unique_ptr<GraphicsPath> f(figures[i]->Clone());
            StreamBand(f.get(), s, e);
            band.AddPath(f.get(), FALSE);
            if (grow) {
                std::unique_ptr<GraphicsPath> g(figures[i]->Clone());
                StreamBand(g.get(), s + 0.5 * outline.GetSize(), e + 0.5 * outline.GetSize());
                grown.AddPath(g.get(), FALSE);
            }
        }
    }
    const RectF bounds = d.bounds;
    // Scaled, then (cache) moved so that the bounds' corner is the bitmap's origin.
    Matrix scaling;
    scaling.Scale(REAL(scale), REAL(scale));
    if (cache)
        scaling.Translate(-bounds.X, -bounds.Y, MatrixOrderAppend);
    // All three shapes get the same matrix, so the centre line and the bands stay aligned.
    Move(&band, scaling);
    Move(&grown, scaling);
    Move(work.get(), scaling);
    // Neighbouring bands overlap at their joints. Merging them leaves one contour, so the outline
    // does not run across the joints.
    if (band.GetPointCount() > 0)
        item.UnionAll(&band, 0.25, ClipperLib::pftPositive, false);
    // A path's grown band is merged later, on the clone made for the soft edge.
    if (d.stream && outline.GetShow() && grown.GetPointCount() > 0)
        item.UnionAll(&grown, 0.25, ClipperLib::pftPositive, false);
    if (d.stream) {
        // The caches receive the merged shapes after scaling and moving, so they are in the
        // coordinates of the target and not in item units.
        if (d.bandCache != nullptr && !outlineOnly)
            d.bandCache->AddPath(&band, FALSE);
        if (d.grownCache != nullptr && !outlineOnly)
            d.grownCache->AddPath(&grown, FALSE);
    }
    RectF workBounds;
    work->GetBounds(&workBounds);
    // The texture is anchored at the corner of the scaled centre line, not of the band.
    const PointF anchor(workBounds.X, workBounds.Y);

    // 6. Outline-only: a thin black centre line and band outline.
    if (outlineOnly) {
        Pen thin(Color(0xFF000000), 2.0f);
        itempens::SetRoundPen(thin);
        graphics->DrawPath(&thin, work.get());
        GraphicsPath ring;
        if (!d.stream) {
            ring.AddPath(&band, FALSE);
        } else {
            for (size_t i = 0; i < figures.size(); ++i) {
                // The stream bands were skipped in step 5, so they are built here from the local
                // lists, which hold the live widths. The figures are still unscaled, hence the
                // move after the loop; a path's band has already been scaled.
                const double s = WidthAt(localStarts, i, d.size), e = WidthAt(localEnds, i, int(s));
                std::unique_ptr<GraphicsPath> f(figures[i]->Clone());
                StreamBand(f.get(), s, e);
                ring.AddPath(f.get(), FALSE);
            }
            Move(&ring, scaling);
        }
        if (ring.GetPointCount() > 0)
            item.UnionAll(&ring, 0.25, ClipperLib::pftPositive, false);
        graphics->DrawPath(&thin, &ring);
        return;
    }

    const Color fillColour = itempens::WithOpacity(fill.GetColor(), fill.GetOpacity());
    const bool textured = texture.GetShow() && !live && item.textureImageList != nullptr;
    const bool outlineTextured = outline.GetTexture().GetShow() && !live && item.textureImageList != nullptr;
    const RectF scaledBounds(REAL(bounds.X * scale), REAL(bounds.Y * scale), REAL(bounds.Width * scale),
                             REAL(bounds.Height * scale));

    // 7. Plain drawing: no soft edge, or live while still being drawn.
    if (!soft.GetShow() || (live && beingDrawn)) {
        // Under winding fill, areas covered twice in the same direction stay filled, where
        // alternate fill would leave them open.
        if (!d.stream && !outline.GetShow())
            band.SetFillMode(FillModeWinding);
        if (fill.GetShow()) {
            SolidBrush brush(fillColour);
            graphics->FillPath(&brush, &band);
        }
        if (textured)
            item.DrawBackgroundImage(true, item.textureImageList, anchor, scale, texture, graphics, &band,
                                     scaledBounds, false);
        // An item being drawn live shows its outline even when the outline is switched off, so
        // that its shape can be seen.
        const bool liveShape = live && beingDrawn;
        if (!d.stream) {
            // For a path the pen stroke comes first and the texture goes on top of it; for a
            // stream the texture takes the place of the stroke.
            if (outline.GetShow() || liveShape) {
                graphics->DrawPath(&outlinePen, &band);
                if (outlineTextured)
                    DrawOutlineTexture(item, graphics, &band, outline, scale, scaledBounds, cache);
            }
        } else if ((outline.GetShow() && fill.GetStyle() == OUTLINE_STYLE_SOLID) || liveShape) {
            if (outlineTextured)
                DrawOutlineTexture(item, graphics, &band, outline, scale, scaledBounds, cache);
            else
                graphics->DrawPath(&outlinePen, &band);
        }
        return;
    }

    // 8. Soft edge: a layer of the scaled bounds, feathered by the band (or the grown band).
    std::unique_ptr<GraphicsPath> c(band.Clone());
    std::unique_ptr<GraphicsPath> g;
    if (outline.GetShow()) {
        g.reset(grown.Clone());
        if (!d.stream && g->GetPointCount() > 0)
            item.UnionAll(g.get(), 0.25, ClipperLib::pftPositive, false);
    }
    // The layer's corner on the target: the bitmap's origin when drawing into it, else the scaled
    // bounds' corner in whole pixels, the bands moved to match.
    const PointF origin(REAL(bounds.X * scale), REAL(bounds.Y * scale));
    // Truncation goes toward zero: 12.7 becomes 12 and -12.7 becomes -12. Subtracting this corner
    // from the bands puts them into the layer's own coordinates; when drawing into the cache they
    // have already been moved.
    const double left = cache ? 0.0 : std::trunc(double(origin.X));
    const double top = cache ? 0.0 : std::trunc(double(origin.Y));
    const double W = std::trunc(double(REAL(bounds.Width * scale)));
    const double H = std::trunc(double(REAL(bounds.Height * scale)));
    if (!cache) {
        Matrix back;
        back.Translate(REAL(-left), REAL(-top));
        Move(c.get(), back);
        if (g)
            Move(g.get(), back);
    }
    // Made only where the target shows it, piece by piece, each grown by the blur's reach.
    const double spread = soft.GetSpread() * scale;
    PointF pivot(0.0f, 0.0f);
    if (textured) {
        // The pivot is the centroid measured from the corner of these bounds. Only the texture
        // fill reads it, so it stays at zero for an untextured item.
        const RectF turned = item.GetBounds(true);
        const PointF centroid = item.FindCentroid(nullptr);
        pivot = PointF(centroid.X - turned.X, centroid.Y - turned.Y);
    }
    // The texture's layer size (the tile's stretch depends on it), kept within the integer range.
    const int textureW = int(std::min(W, 1.0e9)), textureH = int(std::min(H, 1.0e9));
    // The callback captures locals by reference, so it may run only while this call is active.
    DrawLayerPieces(graphics, left, top, W, H, SoftLayerReach(spread),
                    [&](const LayerPiece& piece, Bitmap* body, Graphics* bg) {
                        CUtilities::SetGraphicsQuality(bg, item.appData.m_previewQuality);
                        // The whole piece is flooded with colour, not just the band; the softening
                        // at the end gives it the band's shape.
                        if (fill.GetShow())
                            bg->Clear(fillColour);
                        if (textured)
                            FillLayerWithTexture(bg, item.textureImageList, texture, scale, textureW, textureH,
                                                 anchor, pivot, item.appData.m_previewQuality);
                        if (outline.GetShow()) {
                            const RectF layerRect(origin.X, origin.Y, REAL(W), REAL(H));
                            if (!d.stream) {
                                bg->DrawPath(&outlinePen, c.get());
                                if (outlineTextured)
                                    DrawOutlineTexture(item, bg, c.get(), outline, scale, layerRect, true);
                            } else if (outlineTextured) {
                                DrawOutlineTexture(item, bg, c.get(), outline, scale, layerRect, true);
                            } else {
                                bg->DrawPath(&outlinePen, c.get());
                            }
                        }
                        // This must come last, since it works on the finished body. With an
                        // outline the grown band is the mask, because the plain band would cut off
                        // the outline's outer half.
                        SoftenLayerPiece(piece, body, g ? g.get() : c.get(), RectF(), true, spread);
                    });
}
