// CDoorWinItem: drawing the leaf or leaves across the wall in the door's style.
#include <algorithm>
#include <cmath>
#include <memory>

#include "items/core/ItemPathFigures.h"
#include "items/dungeon/DoorWinItem.h"
#include "properties/PropertySolidFill.h"

using namespace Gdiplus;

namespace {

// Both constants are float literals widened to double, so 0.15f is slightly above 0.15: a
// thickness of 20 gives just over 3, which floors to 3.
constexpr double kShare = 0.15f;
constexpr double kWide = 1.3f;

BYTE Alpha(int opacity)
{
    return AlphaOfOpacity(opacity);
}

Color WithAlpha(Color c, int opacity)
{
    return Color(Alpha(opacity), c.GetR(), c.GetG(), c.GetB());
}

// Whole-number rectangle of the path's bounds grown by g: x and y cut, width and height rounded up.
RectF GrownBounds(GraphicsPath* path, REAL g)
{
    RectF b;
    path->GetBounds(&b);
    return RectF(std::trunc(b.X - g), std::trunc(b.Y - g), std::ceil(b.Width + 2.0f * g),
                 std::ceil(b.Height + 2.0f * g));
}

} // namespace

// Draws from a scaled clone, so the stored path stays in map units. Figures come in pairs, a leaf
// outline followed by its centre line: two figures for a single leaf, four for a split door.
void CDoorWinItem::Draw(Graphics* graphics, bool, bool ownBitmap, double scale)
{
    if (graphics == nullptr)
        return;
    std::unique_ptr<GraphicsPath> copy(itemPath->Clone());
    Matrix zoom;
    zoom.Scale(static_cast<REAL>(scale), static_cast<REAL>(scale));
    copy->Transform(&zoom);
    const RectF bounds = GetBounds(false);
    if (ownBitmap) {
        Matrix shift;
        shift.Translate(-bounds.X, -bounds.Y);
        copy->Transform(&shift);
    }
    const bool placed = renderBitmap != nullptr;
    if (!placed) {
        // SetFromParent appends the shape in map units after the zoom above has run, so the copy
        // is scaled here. Points already in the copy would be scaled twice, so a previewed door
        // needs an empty item path.
        if (IsPreview(toolSettings) && parentItem != nullptr) {
            SetFromParent(copy.get(), previewPoint);
            copy->Transform(&zoom);
        }
        if (copy->GetPointCount() > 0)
            previewBounds = GrownBounds(copy.get(), OutlineReach());
        else
            previewBounds = RectF(0.0f, 0.0f, 0.0f, 0.0f);
    }
    // The gap style below reads the first figure without checking the count, so an empty path has
    // to leave here.
    if (copy->GetPointCount() == 0)
        return;

    const auto figures = itemfigures::FigurePaths(copy.get());
    const double thickness = ParentThickness();
    const CPropertyOutline& outline = properties.m_outline;
    const Color outlineColour = WithAlpha(outline.GetColor(), outline.GetOpacity());
    const DoorWinStyle style = properties.m_doorStyle;

    if (style == DOOR_WIN_STYLE_LINE) {
        if (figures.size() >= 2) {
            // Only the centre line is drawn, whether or not the outline is set to show. Thin walls
            // floor to a width of 0, which GDI+ still draws one pixel wide.
            Pen pen(outlineColour, static_cast<REAL>(std::floor(thickness * scale * kShare)));
            graphics->DrawPath(&pen, figures[1].get());
        }
        return;
    }
    if (style == DOOR_WIN_STYLE_GAP) {
        if (!placed) {
            Pen dashed(Color(0xFFFAEBD7), 1.0f);
            dashed.SetDashStyle(DashStyleDash);
            graphics->DrawPath(&dashed, figures[0].get());
        }
        return;
    }

    SolidBrush brush(WithAlpha(properties.m_fill.GetColor(), properties.m_fill.GetOpacity()));
    // The outline width comes from wall plus outline size, the fill width from the wall alone.
    // Wall 20 and outline 4 at scale 1 give 3.6 and 20; narrow halves them to 1.8 and 10, wide
    // makes them about 4.68 and 26. The pen then takes 3, 1 or 4.
    double wo = thickness * scale * kShare;
    double wi = parentWall.m_size * scale;
    const DoorWinDepth depth = properties.m_doorDepth;
    if (depth == DOOR_WIN_DEPTH_NARROW || depth == DOOR_WIN_DEPTH_NARROW_GAP) {
        wo *= 0.5;
        wi = std::max(wi * 0.5, 1.0);
    } else if (depth == DOOR_WIN_DEPTH_WIDE) {
        wo *= kWide;
        wi *= kWide;
    }
    Pen pen(outlineColour, static_cast<REAL>(std::floor(wo)));
    const bool textured = properties.m_texture.GetShow() && textureImageList != nullptr;
    RectF area = bounds;
    if (placed) {
        area.X = static_cast<REAL>(area.X * scale);
        area.Y = static_cast<REAL>(area.Y * scale);
        area.Width = static_cast<REAL>(area.Width * scale);
        area.Height = static_cast<REAL>(area.Height * scale);
    }
    const auto fillLeaf = [&](GraphicsPath* leafOutline, GraphicsPath* centre) {
        // A shown texture replaces the fill and follows the centre line; without an image list the
        // door falls back to the plain fill.
        if (textured)
            DrawTextureAlongPath(graphics, textureImageList, centre, nullptr, properties.m_texture, properties.m_fill,
                                 appData.m_previewQuality, wi, properties.m_texture.GetScale() / 100.0 * scale,
                                 false, 0, area, false, ownBitmap, false);
        else if (properties.m_fill.GetShow())
            graphics->FillPath(&brush, leafOutline);
    };

    if (figures.size() == 4) {
        fillLeaf(figures[0].get(), figures[1].get());
        fillLeaf(figures[2].get(), figures[3].get());
        if (outline.GetShow()) {
            graphics->DrawPath(&pen, figures[0].get());
            graphics->DrawPath(&pen, figures[2].get());
        }
        return;
    }
    if (figures.size() != 2)
        return;
    fillLeaf(figures[0].get(), figures[1].get());
    if (style == DOOR_WIN_STYLE_BAR) {
        const double dot = wi / 3.0;
        std::vector<PointF> centres;
        // With a fill width of 20 the dots are 6.67 wide and spaced 2.3 times that, about 15.3. A
        // zero width would mean zero spacing, so no points are asked for.
        if (dot > 0.0)
            GetEquidistantAlongPath(figures[1].get(), centres, kWide * dot + dot, 0.5, true, nullptr, false, false);
        SolidBrush dots(outlineColour);
        for (const PointF& c : centres)
            graphics->FillEllipse(&dots, static_cast<REAL>(c.X - dot / 2.0), static_cast<REAL>(c.Y - dot / 2.0),
                                  static_cast<REAL>(dot), static_cast<REAL>(dot));
    }
    if (outline.GetShow()) {
        graphics->DrawPath(&pen, figures[0].get());
        if (style == DOOR_WIN_STYLE_HORIZONTAL_SPLIT)
            graphics->DrawPath(&pen, figures[1].get());
    }
}
