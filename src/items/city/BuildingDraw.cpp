// Drawing of buildings: fill, roof textures and shading, outline, start sign and roof lines on a
// GDI+ graphics; a plain filled and outlined path into the SVG writer.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "io/SvgGraphics.h"
#include "items/city/BuildingItem.h"
#include "items/city/RoofGeometry.h"
#include "items/core/ItemPathFigures.h"

using namespace Gdiplus;

namespace {

// Black with alpha 100 of 255, so the texture underneath still shows through.
constexpr ARGB kShadeColor = 0x64000000;

// A single coordinate of exactly -1 is enough to make the point count as unset.
bool IsSet(PointF p) { return p.X != -1.0f && p.Y != -1.0f; }

// An empty path gives an empty vector, and the copy is skipped because there is no buffer to fill.
std::vector<PointF> PointsOf(GraphicsPath* path)
{
    std::vector<PointF> pts(static_cast<size_t>(std::max(0, path->GetPointCount())));
    if (!pts.empty())
        path->GetPathPoints(pts.data(), static_cast<INT>(pts.size()));
    return pts;
}

// Fewer than two corners give an empty path. The figure is left open, since GDI+ closes it by
// itself when filling.
std::unique_ptr<GraphicsPath> FacePath(const std::vector<PointF>& corners)
{
    auto face = std::make_unique<GraphicsPath>();
    if (corners.size() >= 2)
        face->AddLines(corners.data(), static_cast<INT>(corners.size()));
    return face;
}

// A copy of the stored record turned by the face's angle.
CPropertyTexture Turned(const CPropertyTexture& stored, double theta)
{
    // Works on a copy because adding to the stored angle would turn the texture further on every
    // draw.
    CPropertyTexture copy(stored);
    copy.SetAngle(stored.GetAngle() + theta);
    return copy;
}

// Whether the outline's first figure (the outer ring) runs anticlockwise on the screen (y
// down). The eave angles read off an anticlockwise outline point inwards, half a turn from the
// way the face looks: so a mirrored building (mirroring turns the order round) is shaded by where
// its faces look, as the same building drawn clockwise.
bool RunsAnticlockwise(GraphicsPath* path, const std::vector<PointF>& p)
{
    std::vector<BYTE> types(p.size());
    if (!types.empty())
        path->GetPathTypes(types.data(), static_cast<INT>(types.size()));
    // Without a close mark or a second start, all points belong to the ring; otherwise n stops at
    // the end of the first figure, so holes and extra figures do not affect the sign.
    size_t n = p.size();
    for (size_t i = 0; i < types.size(); ++i)
        if ((types[i] & PathPointTypeCloseSubpath) != 0 || (i + 1 < types.size() && types[i + 1] == PathPointTypeStart)) {
            n = i + 1;
            break;
        }
    double twiceArea = 0.0;
    // The square (0,0), (10,0), (10,10), (0,10) runs clockwise on the screen and sums to 200; the
    // reverse order gives -200 and answers true. The modulo joins the last point to the first. No
    // points give 0, so false.
    for (size_t i = 0; i < n; ++i) {
        const PointF& a = p[i];
        const PointF& b = p[(i + 1) % n];
        twiceArea += double(a.X) * b.Y - double(b.X) * a.Y;
    }
    return twiceArea < 0.0;
}

// The eave angle of the face's outward side, in [-90, 270).
double Facing(double theta, bool anticlockwise)
{
    if (!anticlockwise)
        return theta;
    // 60 becomes 240; 100 becomes 280, which is past the range and wraps to -80.
    const double turned = theta + 180.0;
    return turned >= 270.0 ? turned - 360.0 : turned;
}

} // namespace

void CBuildingItem::WrappedCircleCentreLine(GraphicsPath* path, GraphicsPath* out)
{
    out->Reset();
    // The offset shrinks only closed figures: the outline goes in as one closed figure.
    GraphicsPath flat;
    flat.AddPath(path, FALSE);
    flat.Flatten(nullptr, 0.25f);
    const std::vector<PointF> pts = PointsOf(&flat);
    // Too few points for a ring: out stays empty and the caller gets no centre line.
    if (pts.size() < 3)
        return;
    out->AddLines(pts.data(), static_cast<INT>(pts.size()));
    out->CloseFigure();
    RectF b;
    out->GetBounds(&b);
    // Half the shorter side. A circle 81 across has radius 40.5, passed on as -40, so the line
    // ends up 20 inside the rim, about midway to the centre.
    const double radius = std::min(b.Width, b.Height) / 2.0;
    // The Clipper offset moves by half the distance it is given.
    OffsetPathClipper(out, -static_cast<int>(std::floor(radius)), ClipperLib::jtRound, ClipperLib::etOpenButt,
                            1.0, 0.25);
    out->Reverse();
}

void CBuildingItem::Draw(Graphics* graphics, bool live, bool ownBitmap, double scale)
{
    if (graphics == nullptr)
        return;
    // Without a bitmap slot the building is still being drawn, which turns on the preview piece
    // and the start sign.
    const bool placing = renderBitmap == nullptr;
    std::unique_ptr<GraphicsPath> copy(outline->Clone());
    RectF bounds = GetBounds(false);
    // In a bitmap of its own the building starts at the origin, so the copy is shifted there. The
    // bounds are read again afterwards because the roof texture takes its origin from them.
    if (ownBitmap) {
        Matrix move;
        move.Translate(-bounds.X, -bounds.Y);
        copy->Transform(&move);
        copy->GetBounds(&bounds);
    }
    if (placing && live && !ownBitmap && IsSet(previewPoint)) {
        // With one point the preview is measured from the starting point, otherwise from the
        // path's last point. A mouse within half a pixel of it adds nothing, which avoids a piece
        // of no length.
        const PointF ref = GetNumberPoints() == 1 ? startingPoint : itemfigures::LastPointOr(copy.get(), PointF());
        if (!itemfigures::WithinHalfPixel(ref, previewPoint))
            AddBuildingToPath(copy.get(), false, ToolRatio());
    }
    // Zooming comes after the preview piece, which is added in map units, and before everything
    // drawn below, which expects scaled points.
    Matrix zoom;
    zoom.Scale(static_cast<REAL>(scale), static_cast<REAL>(scale));
    copy->Transform(&zoom);
    AddExtraBuildingPaths(copy.get(), scale, false);
    if (placing) {
        // Taken from the zoomed copy, so previewBounds is in drawing units. Without a starting
        // point or a fixed size there is nothing to measure, and the box is emptied.
        if (IsSet(startingPoint) || toolSettings.FixedSize)
            copy->GetBounds(&previewBounds);
        else
            previewBounds = RectF(0, 0, 0, 0);
    }
    // During point editing, dragging or a live preview, fill, texture and shading are left out;
    // outline and roof lines are still drawn.
    const bool pointsEdited = appData.m_nToolSubType == TOOL_POINTS_EDIT && selected;
    if (!(placing && live) && !appData.m_bDragging && !pointsEdited) {
        if (properties.m_fill.GetShow()) {
            SolidBrush brush(properties.m_fill.GetColorWithAlpha());
            graphics->FillPath(&brush, copy.get());
        }
        // Shading depends on the image list as well: without one neither texture nor shade is
        // drawn.
        if (textureImageList != nullptr && (properties.m_roof.GetShade() || properties.m_outerTexture.GetShow()))
            DrawRoofTextureAndShading(graphics, copy.get(), bounds, ownBitmap, false, scale);
    }
    // Comes after fill and texture, which would otherwise cover the inner half of the stroke.
    DrawItemOutline(graphics, copy.get(), properties.m_outline, scale, placing && live);
    if (placing && live && !toolSettings.FixedSize)
        DrawStartingPoint(graphics, startingPoint, scale);
    if (properties.m_roof.GetShow())
        DrawRoofLines(graphics, copy.get(), scale);
}

void CBuildingItem::DrawRoofLines(Graphics* graphics, GraphicsPath* path, double scale)
{
    // The lines are computed from the zoomed path and need no further scaling; the pen width alone
    // is multiplied.
    const std::vector<roofgeometry::Line> lines =
        roofgeometry::RoofLines(buildingType, properties.m_roof.GetType(), buildingRotate, PointsOf(path));
    if (lines.empty())
        return;
    Pen pen(properties.m_roof.GetColor(), static_cast<REAL>(properties.m_roof.GetSize() * scale));
    for (const roofgeometry::Line& l : lines)
        graphics->DrawLine(&pen, l.a, l.b);
}

// Both calls in the roof drawing pass the result of Facing; a raw face angle would shade the
// opposite sides of an anticlockwise outline.
bool CBuildingItem::IsSideShaded(double theta)
{
    return roofgeometry::IsShaded(theta, properties.m_roof.GetShadeAngle(),
                                  roofgeometry::UsesGroupS(buildingType, properties.m_roof.GetType()));
}

// Takes one of three routes: ellipses have their own drawing, a hidden roof gets slope texture
// without any shading, and a shown roof is drawn face by face. The path has to be zoomed already,
// while bounds is still in map units.
void CBuildingItem::DrawRoofTextureAndShading(Graphics* g, GraphicsPath* path, RectF bounds, bool ownBitmap, bool,
                                              double zoom)
{
    if (g == nullptr || path == nullptr)
        return;
    const std::vector<PointF> p = PointsOf(path);
    // Brings the bounds to the path's scale: a left edge of 30 at zoom 2 becomes 60.
    const PointF origin(static_cast<REAL>(bounds.X * zoom), static_cast<REAL>(bounds.Y * zoom));
    const RectF area(origin.X, origin.Y, static_cast<REAL>(bounds.Width * zoom),
                     static_cast<REAL>(bounds.Height * zoom));
    const CPropertyRoof& roof = properties.m_roof;
    const CPropertyTexture& slopes = properties.m_outerTexture;
    const CPropertyTexture& tops = properties.m_innerTexture;

    if (buildingType == BUILDING_TYPE_ELLIPSE) {
        // With fewer than four points nothing is drawn. The shade flag needs both the roof and its
        // shading to be on.
        if (p.size() >= 4)
            DrawEllipseRoof(g, path, p, origin, area, ownBitmap, zoom, roof.GetShow() && roof.GetShade());
        return;
    }
    if (!roof.GetShow()) {
        if (!slopes.GetShow())
            return;
        for (const roofgeometry::TextureArea& a : roofgeometry::TextureOnly(buildingType, buildingRotate, p)) {
            // An area without corners stands for the whole outline.
            if (a.corners.empty()) {
                DrawBackgroundImage(true, textureImageList, origin, zoom, Turned(slopes, a.theta), g, path, area,
                                    false);
            } else {
                std::unique_ptr<GraphicsPath> face = FacePath(a.corners);
                DrawBackgroundImage(true, textureImageList, origin, zoom, Turned(slopes, a.theta), g, face.get(),
                                    area, false);
            }
        }
        return;
    }

    const std::vector<roofgeometry::Face> faces = roofgeometry::Faces(buildingType, roof.GetType(), buildingRotate, p);
    // The direction belongs to the outline, so it is worked out once for all faces, and just when
    // shading needs it.
    const bool anticlockwise = roof.GetShade() && RunsAnticlockwise(path, p);
    auto texture = [&](const roofgeometry::Face& f, GraphicsPath* face) {
        // Flat tops use the inner texture and slopes the outer one, and each can be hidden on its
        // own.
        const CPropertyTexture& stored = f.flatTop ? tops : slopes;
        if (!stored.GetShow())
            return;
        // Such a face starts its texture at the corner of its own box, while the others share the
        // building's origin so that their patterns line up.
        if (f.ownOrigin) {
            RectF fb;
            face->GetBounds(&fb);
            DrawBackgroundImage(true, textureImageList, PointF(fb.X, fb.Y), zoom, Turned(stored, f.theta), g, face, area,
                                true);
        } else {
            DrawBackgroundImage(true, textureImageList, origin, zoom, Turned(stored, f.theta), g, face, area, false);
        }
    };
    if (roofgeometry::Interleaved(buildingType)) {
        // Polygons: each face textured, then shaded with a brush of its own, before the next.
        for (const roofgeometry::Face& f : faces) {
            std::unique_ptr<GraphicsPath> face = FacePath(f.corners);
            texture(f, face.get());
            if (roof.GetShade() && !f.flatTop && IsSideShaded(Facing(f.theta, anticlockwise))) {
                SolidBrush shade{Color(kShadeColor)};
                g->FillPath(&shade, face.get());
            }
        }
        return;
    }
    // All textures go down before any shade, so the texture of a later face cannot cover the shade
    // of an earlier one.
    for (const roofgeometry::Face& f : faces) {
        std::unique_ptr<GraphicsPath> face = FacePath(f.corners);
        texture(f, face.get());
    }
    if (!roof.GetShade())
        return;
    SolidBrush shade{Color(kShadeColor)};
    for (const roofgeometry::Face& f : faces) {
        if (f.flatTop || !IsSideShaded(Facing(f.theta, anticlockwise)))
            continue;
        // Built again because the path from the texture loop went out of scope with its face.
        std::unique_ptr<GraphicsPath> face = FacePath(f.corners);
        g->FillPath(&shade, face.get());
    }
}

// The texture is laid unwrapped over the whole outline, wrapped round a circle, or wrapped along
// the two halves of an oval. The shade is separate and is drawn even when the texture is hidden.
void CBuildingItem::DrawEllipseRoof(Graphics* g, GraphicsPath* path, const std::vector<PointF>& p, PointF origin,
                                    RectF area, bool ownBitmap, double zoom, bool shade)
{
    const CPropertyTexture& texture = properties.m_outerTexture;
    // Undoes the zoom for the circle test and the band width, so zoom must not be 0.
    const RectF bounds(area.X / static_cast<REAL>(zoom), area.Y / static_cast<REAL>(zoom),
                       area.Width / static_cast<REAL>(zoom), area.Height / static_cast<REAL>(zoom));
    if (texture.GetShow()) {
        RectF pathBounds;
        path->GetBounds(&pathBounds);
        const RectF band(pathBounds.X, pathBounds.Y, pathBounds.Width * 1.05f, pathBounds.Height * 1.05f);
        // The stored scale is a percentage: 50 at zoom 2 gives 1.0.
        const double textureScale = texture.GetScale() / 100.0 * zoom;
        if (!texture.GetWrap()) {
            DrawBackgroundImage(true, textureImageList, origin, zoom, Turned(texture, rotationAngle), g, path, area,
                                false);
        } else if (roofgeometry::IsCircle(bounds)) {
            const double r = std::min(bounds.Width, bounds.Height) / 2.0;
            GraphicsPath centre;
            // The line runs midway between rim and centre, so a band as wide as the radius r
            // reaches both.
            WrappedCircleCentreLine(path, &centre);
            DrawTextureAlongPath(g, textureImageList, &centre, nullptr, texture, properties.m_fill,
                                 appData.m_previewQuality, r, textureScale, false, 0, band, true, ownBitmap, false);
        } else if (p.size() >= 10) {
            // The oval's axes run between its on-curve nodes p0-p6 and p3-p9.
            const double d06 = std::hypot(double(p[6].X) - p[0].X, double(p[6].Y) - p[0].Y);
            const double d39 = std::hypot(double(p[9].X) - p[3].X, double(p[9].Y) - p[3].Y);
            // a and b are the ends of the longer axis. With d06 = 100 and d39 = 60 the oval is
            // split from p0 to p6, and the band width comes from 60.
            const PointF a = d06 > d39 ? p[0] : p[3], b = d06 > d39 ? p[6] : p[9];
            const double w = roofgeometry::OvalBandWidth(std::min(d06, d39));
            GraphicsPath flat;
            flat.AddPath(path, FALSE);
            flat.Flatten(nullptr, 0.25f);
            GraphicsPath h1, h2;
            // Splits the flattened outline at a and b into two halves, each textured along its own
            // curve.
            GetPathSegmentFromSubPath(&flat, &h1, &h2, a, b, true, 1.0, nullptr);
            GraphicsPath clip1, clip2;
            // Each clip is a half closed by the straight line from a to b, which keeps the texture
            // of one half from running over the axis into the other. h1 and h2 stay open, since
            // they are the lines the texture follows.
            clip1.AddPath(&h1, FALSE);
            clip1.CloseFigure();
            clip1.Reverse();
            clip2.AddPath(&h2, FALSE);
            clip2.CloseFigure();
            clip2.Reverse();
            h1.Reverse();
            // Without saving and restoring, the second clip would be intersected with the first,
            // and the two halves share hardly any area.
            const GraphicsState saved = g->Save();
            g->SetClip(&clip1, CombineModeIntersect);
            DrawTextureAlongPath(g, textureImageList, &h1, nullptr, texture, properties.m_fill, appData.m_previewQuality,
                                 w, textureScale, false, 0, band, true, ownBitmap, false);
            g->Restore(saved);
            const GraphicsState saved2 = g->Save();
            g->SetClip(&clip2, CombineModeIntersect);
            DrawTextureAlongPath(g, textureImageList, &h2, nullptr, texture, properties.m_fill, appData.m_previewQuality,
                                 w, textureScale, false, 0, band, true, ownBitmap, false);
            g->Restore(saved2);
        }
    }
    if (!shade)
        return;
    // Fades from fully clear at the centre point to the shade colour at the rim. One surround
    // colour is enough for the whole edge.
    PathGradientBrush brush(path);
    brush.SetCenterColor(Color(0x00000000U));
    Color surround(kShadeColor);
    INT count = 1;
    brush.SetSurroundColors(&surround, &count);
    const RectF b = GetBounds(path, false);
    // The clear spot is placed from the centroid, the box and the shade angle, so the side the
    // light comes from stays brighter.
    brush.SetCenterPoint(roofgeometry::ShadeCentre(FindCentroid(path), b, properties.m_roof.GetShadeAngle()));
    g->FillPath(&brush, path);
}

void CBuildingItem::Draw(SvgGraphics* graphics, double scale)
{
    if (graphics == nullptr)
        return;
    SolidBrush brush(properties.m_fill.GetColorWithAlpha());
    const CPropertyOutline& o = properties.m_outline;
    // Opacity is folded into the pen colour, and the width follows the scale: an outline of 3 at
    // scale 2 is stroked 6 wide.
    Pen pen(ColorWithOpacity(o.GetColor(), o.GetOpacity()), static_cast<REAL>(o.GetSize() * scale));
    pen.SetStartCap(LineCapRound);
    pen.SetEndCap(LineCapRound);
    pen.SetDashCap(DashCapRound);
    pen.SetLineJoin(LineJoinRound);
    pen.SetDashStyle(static_cast<DashStyle>(o.GetStyle()));
    // Scales a copy, so the stored outline stays in map units and repeated exports give the same
    // size.
    std::unique_ptr<GraphicsPath> path(outline->Clone());
    Matrix m;
    m.Scale(static_cast<REAL>(scale), static_cast<REAL>(scale));
    path->Transform(&m);
    const bool showOutline = o.GetShow(), showFill = properties.m_fill.GetShow();
    if (showOutline && showFill)
        graphics->DrawFilledPath(&brush, &pen, path.get());
    else if (showFill)
        graphics->FillPath(&brush, path.get());
    else
        graphics->DrawPath(&pen, path.get());
}
