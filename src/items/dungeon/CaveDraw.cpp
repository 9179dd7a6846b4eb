// CCaveItem: drawing the cave alone to a graphics (fill, texture, the inner and outer strokes as
// soft shadows along the outline, the outline, the edge under the pointer while it is drawn) and
// to the SVG writer as one path chosen by the fill's and the outline's show flags.
#include <memory>

#include "io/SvgGraphics.h"
#include "items/core/ItemPathFigures.h"
#include "items/dungeon/CaveItem.h"
#include "items/dungeon/DungeonAreaParts.h"

using namespace Gdiplus;

using dungeonarea::PathBounds;

// Works on a scaled clone, so itemPath keeps its item units. With relative set, the clone is also
// moved by the corner of the bounds and the preview is left out. A cave still being drawn, being
// dragged or being point-edited gets its outline but no fill, texture or strokes.
void CCaveItem::Draw(Graphics* graphics, bool temporary, bool relative, double scale)
{
    if (graphics == nullptr)
        return;
    RectF B = GetBounds(false);
    std::unique_ptr<GraphicsPath> P(itemPath->Clone());
    Matrix M;
    M.Scale(static_cast<REAL>(scale), static_cast<REAL>(scale));
    P->Transform(&M);
    if (relative) {
        Matrix T;
        T.Translate(-B.X, -B.Y);
        P->Transform(&T);
        // The shape has been moved by this corner, so the bounds passed on to the shadows must
        // start at zero as well.
        B.X = B.Y = 0.0f;
    }
    const RectF W = PathBounds(P.get());

    // Create sets renderBitmap and Reset clears it, so a temporary drawing without one means the
    // outline is not finished.
    const bool creating = temporary && renderBitmap == nullptr;
    if (creating && !relative) {
        GraphicsPath* preview = GetPreviewSegment();
        // The index is tested from both sides before it is used, and an empty set counts as not
        // ready; then no preview edge is drawn.
        const bool fractalReady = fractalSetIndex >= 0 && static_cast<size_t>(fractalSetIndex) < fractalSets.size() &&
                                  !fractalSets[static_cast<size_t>(fractalSetIndex)].empty();
        if (preview != nullptr && preview->GetPointCount() > 0) {
            // The clone is scaled, not the item's own segment; otherwise each redraw would scale
            // it again, and two redraws at scale 2 would leave it four times as large.
            std::unique_ptr<GraphicsPath> copy(preview->Clone());
            copy->Transform(&M);
            P->AddPath(copy.get(), TRUE);
        } else if (!itemfigures::IsUnsetEither(previewPoint) && fractalReady) {
            DrawPreviewSegment(graphics, P.get(), toolSettings, scale, true, PointF(-1.0f, -1.0f));
        }
        // P is already scaled, so previewBounds are in the coordinates of this drawing. Without a
        // valid starting point they are empty.
        previewBounds = IsStartingPointValid() ? PathBounds(P.get()) : RectF(0.0f, 0.0f, 0.0f, 0.0f);
    }

    const bool editing = appData.m_bDragging || (appData.GetTool() == TOOL_POINTS_EDIT && selected);
    if (!creating && !editing) {
        // The order decides what covers what: fill, texture, inner stroke, outer stroke, and the
        // outline last on top of them.
        if (properties.m_fill.GetShow()) {
            SolidBrush fill(ColorWithOpacity(properties.m_fill.GetColor(), properties.m_fill.GetOpacity()));
            graphics->FillPath(&fill, P.get());
        }
        if (properties.m_texture.GetShow() && textureImageList != nullptr)
            DrawBackgroundImage(true, textureImageList, PointF(W.X, W.Y), scale, properties.m_texture, graphics,
                                P.get(),
                                RectF(static_cast<REAL>(W.X * scale), static_cast<REAL>(W.Y * scale),
                                      static_cast<REAL>(W.Width * scale), static_cast<REAL>(W.Height * scale)),
                                false);
        if (properties.m_innerStroke.GetShow())
            DrawShadow(graphics, P.get(), P.get(), CPropertyShadow(properties.m_innerStroke), SHADOW_TYPE_INNER, B,
                       scale, relative, PointF(0.0f, 0.0f), false, true, false);
        // The outer stroke passes its size as a negative offset, so size 6 gives (-6, -6); the
        // inner stroke passes zero.
        if (properties.m_outerStroke.GetShow()) {
            const REAL s = static_cast<REAL>(properties.m_outerStroke.GetSize());
            DrawShadow(graphics, P.get(), P.get(), CPropertyShadow(properties.m_outerStroke), SHADOW_TYPE_OUTER, B,
                       scale, relative, PointF(-s, -s), false, true, false);
        }
    }
    DrawItemOutline(graphics, P.get(), properties.m_outline, scale, creating);
    if (creating)
        DrawStartingPoint(graphics, startingPoint, scale);
}

// Writes a scaled clone of the outline and leaves itemPath unchanged. A null writer is ignored.
void CCaveItem::Draw(SvgGraphics* svg, double scale)
{
    if (svg == nullptr)
        return;
    const CPropertySolidFill& fill = properties.m_fill;
    const CPropertyOutline& outline = properties.m_outline;
    SolidBrush brush(ColorWithOpacity(fill.GetColor(), fill.GetOpacity()));
    // The path is written with scaled coordinates, so the pen width is scaled too: size 3 at scale
    // 2 gives 6.
    Pen pen(ColorWithOpacity(outline.GetColor(), outline.GetOpacity()), static_cast<REAL>(outline.GetSize() * scale));
    pen.SetLineCap(LineCapRound, LineCapRound, DashCapRound);
    pen.SetLineJoin(LineJoinRound);
    pen.SetDashStyle(static_cast<DashStyle>(outline.GetStyle()));
    std::unique_ptr<GraphicsPath> path(itemPath->Clone());
    Matrix M;
    M.Scale(static_cast<REAL>(scale), static_cast<REAL>(scale));
    path->Transform(&M);
    if (outline.GetShow() && fill.GetShow())
        svg->DrawFilledPath(&brush, &pen, path.get());
    else if (!outline.GetShow() && fill.GetShow())
        svg->FillPath(&brush, path.get());
    else
        // The outline alone, and also when neither is shown: the element still marks the cave.
        svg->DrawPath(&pen, path.get());
}
