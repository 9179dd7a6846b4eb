// The roof of a wall tower: a pyramid of one face per side for square and polygonal towers
// (each face textured along its eave and darkened when it looks away from the light), and for
// round towers a flat or wrapped texture with a radial shade whose light spot moves towards the
// light. The tower's shape alone decides the form; the record's roof type is not read.
#include <cmath>
#include <memory>

#include "items/city/RoofGeometry.h"
#include "items/city/WallTowerItem.h"
#include "properties/PropertySolidFill.h"

using namespace Gdiplus;

namespace towerroof {

namespace {

// Guards against the NaN that Along returns for two equal points, which would otherwise reach GDI+
// as a coordinate.
bool Finite(const PointF& p) { return std::isfinite(p.X) && std::isfinite(p.Y); }

// The point at length along from a towards b, in double precision.
PointF Along(const PointF& a, const PointF& b, double length)
{
    const double dx = static_cast<double>(b.X) - a.X, dy = static_cast<double>(b.Y) - a.Y;
    const double d = std::sqrt(dx * dx + dy * dy);
    // The direction is divided out before length is applied, so length is in the points' own
    // units: from (0,0) towards (3,4) with 2.5, d is 5 and the result is (1.5, 2). Equal points
    // make d zero and the result NaN; Apex relies on Finite to notice that.
    return PointF(static_cast<REAL>(a.X + dx / d * length), static_cast<REAL>(a.Y + dy / d * length));
}

double Length(const PointF& a, const PointF& b)
{
    return std::hypot(static_cast<double>(b.X) - a.X, static_cast<double>(b.Y) - a.Y);
}

} // namespace

// Finds the point where all the faces meet, from the outline alone. A false return means that
// there is no roof, and apex may then hold an unusable value, so callers must test the result
// first. Ellipses give false.
bool Apex(TowerShapeType shape, const std::vector<PointF>& c, PointF& apex)
{
    const size_t m = c.size();
    if (m < 4)
        return false;
    if (shape == TOWER_SHAPE_RECTANGLE) {
        apex = Along(c[0], c[2], 0.5 * Length(c[0], c[2]));
    } else if (shape == TOWER_SHAPE_POLYGON) {
        // The last point of a polygon outline repeats the first and is not a corner: 7 points give
        // n = 6 and h = 3. With an even n, corner h lies opposite corner 0, so the apex is halfway
        // between them.
        const size_t n = m - 1, h = n / 2;
        if (n % 2 == 0) {
            apex = Along(c[0], c[h], 0.5 * Length(c[0], c[h]));
        } else {
            // With an odd n a side, not a corner, lies opposite corner 0. The apex then lies on
            // the line from corner 0 to that side's middle, one circumradius along. For 5 sides of
            // length 10 the radius is 10 / (2 * sin 36°), about 8.51. This holds only for a
            // regular polygon, since the first side's length stands for all of them.
            const double side = Length(c[0], c[1]);
            const PointF mid = Along(c[h], c[h + 1], 0.5 * side);
            const double radius = side / (2.0 * std::sin(M_PI / static_cast<double>(n)));
            apex = Along(c[0], mid, radius);
        }
    } else {
        return false;
    }
    // An outline without extent gives 0/0: no apex, so no roof.
    return Finite(apex);
}

// Gives one triangle per side, in outline order, with the apex as third corner. FacePath and the
// texture angle depend on this: corners 0 and 1 are the eave, and swapping them would turn theta
// by 180 degrees. A clockwise square starting at its top left yields 180, -90, 0 and 90.
std::vector<Face> Faces(TowerShapeType shape, const std::vector<PointF>& c)
{
    std::vector<Face> faces;
    PointF apex;
    if (!Apex(shape, c, apex))
        return faces;
    // A rectangle has 4 sides whether or not its outline carries a closing point; a polygon leaves
    // its closing point out.
    const size_t n = shape == TOWER_SHAPE_RECTANGLE ? 4 : c.size() - 1;
    for (size_t i = 0; i < n; ++i) {
        const size_t j = i + 1 < n ? i + 1 : 0;
        faces.push_back(Face{{c[i], c[j], apex}, roofgeometry::EdgeAngle(c[i], c[j])});
    }
    return faces;
}

// Ridge lines run through the apex where they can: a square gets its 2 diagonals, and a hexagon
// gets 3 lines joining opposite corners. An odd polygon has no opposite corners, so each corner
// gets its own line to the apex. Ellipses get none.
std::vector<std::pair<PointF, PointF>> Ridges(TowerShapeType shape, const std::vector<PointF>& c)
{
    std::vector<std::pair<PointF, PointF>> lines;
    const size_t m = c.size();
    if (m < 4)
        return lines;
    if (shape == TOWER_SHAPE_RECTANGLE) {
        lines.emplace_back(c[0], c[2]);
        lines.emplace_back(c[1], c[3]);
    } else if (shape == TOWER_SHAPE_POLYGON) {
        const size_t n = m - 1, h = n / 2;
        if (n % 2 == 0) {
            for (size_t i = 0; i < h; ++i)
                lines.emplace_back(c[i], c[i + h]);
        } else {
            PointF apex;
            if (Apex(shape, c, apex))
                for (size_t i = 0; i < n; ++i)
                    lines.emplace_back(c[i], apex);
        }
    }
    return lines;
}

bool IsShaded(double theta, int shadeAngle)
{
    // Towers take the group O bounds for every shape, squares included.
    return roofgeometry::IsShaded(theta, shadeAngle, false);
}

// Works on a copy because the texture belongs to the item's stored record; turning it in place
// would add theta again with each face and each drawing. The face angle is added to the angle the
// user set: 30 and 90 give 120.
CPropertyTexture Turned(const CPropertyTexture& texture, double theta)
{
    CPropertyTexture copy(texture);
    copy.SetAngle(texture.GetAngle() + theta);
    return copy;
}

} // namespace towerroof

namespace {

// Black at alpha 100 of 255, so about 39 percent dark; the texture beneath stays visible.
constexpr ARGB kShadeColor = 0x64000000;

// Reads exactly three corners, so it fits only the triangles built by Faces. The third line
// returns to the start, which closes the triangle without CloseFigure.
std::unique_ptr<GraphicsPath> FacePath(const towerroof::Face& f)
{
    auto path = std::make_unique<GraphicsPath>();
    path->AddLine(f.corners[0], f.corners[1]);
    path->AddLine(f.corners[1], f.corners[2]);
    path->AddLine(f.corners[2], f.corners[0]);
    return path;
}

} // namespace

void CWallTowerItem::DrawRoofTextureAndShading(Graphics* g, GraphicsPath* w, RectF r, bool ownBitmap, bool,
                                               double s)
{
    // Draws only textures and shades; the ridge lines follow in Draw, so they lie on top. Outlines
    // of fewer than 4 points are refused before any corner is read by index.
    if (g == nullptr || w == nullptr)
        return;
    const int m = w->GetPointCount();
    if (m < 4)
        return;
    std::vector<PointF> c(static_cast<size_t>(m));
    w->GetPathPoints(c.data(), m);
    const PointF origin(static_cast<REAL>(r.X * s), static_cast<REAL>(r.Y * s));
    const RectF area(static_cast<REAL>(r.X * s), static_cast<REAL>(r.Y * s), static_cast<REAL>(r.Width * s),
                     static_cast<REAL>(r.Height * s));
    const CPropertyRoof& roof = properties.m_roof;
    const CPropertyTexture& texture = properties.m_texture;
    // The stored scale is a percentage: 50 at a drawing scale of 2 gives 1.0.
    const double textureScale = texture.GetScale() / 100.0 * s;
    const int light = static_cast<int>(roof.GetShadeAngle());

    if (roof.GetShow() && (shapeType == TOWER_SHAPE_RECTANGLE || shapeType == TOWER_SHAPE_POLYGON)) {
        // A roof without extent has no faces and is skipped.
        const std::vector<towerroof::Face> faces = towerroof::Faces(shapeType, c);
        // A square lays all its textures before the first shade, while a polygon finishes face by
        // face. The order matters along shared borders, where a later texture can paint over an
        // earlier shade.
        if (shapeType == TOWER_SHAPE_RECTANGLE) {
            if (texture.GetShow())
                for (const towerroof::Face& f : faces)
                    DrawBackgroundImage(true, textureImageList, origin, s, towerroof::Turned(texture, f.theta), g,
                                        FacePath(f).get(), area, false);
            if (roof.GetShade()) {
                SolidBrush shade{Color(kShadeColor)};
                for (const towerroof::Face& f : faces)
                    if (towerroof::IsShaded(f.theta, light))
                        g->FillPath(&shade, FacePath(f).get());
            }
        } else {
            for (const towerroof::Face& f : faces) {
                const std::unique_ptr<GraphicsPath> face = FacePath(f);
                if (texture.GetShow())
                    DrawBackgroundImage(true, textureImageList, origin, s, towerroof::Turned(texture, f.theta), g,
                                        face.get(), area, false);
                if (roof.GetShade()) {
                    SolidBrush shade{Color(kShadeColor)};
                    if (towerroof::IsShaded(f.theta, light))
                        g->FillPath(&shade, face.get());
                }
            }
        }
        return;
    }
    // A wrapped texture is drawn on a round tower even when its roof is hidden. The flat texture
    // gets here only with the roof shown; otherwise Draw lays it itself.
    if (shapeType != TOWER_SHAPE_ELLIPSE || !(roof.GetShow() || texture.GetWrap()))
        return;

    if (texture.GetShow()) {
        if (!texture.GetWrap()) {
            const CPropertyTexture turned = towerroof::Turned(texture, rotationAngle);
            DrawBackgroundImage(true, textureImageList, origin, s, turned, g, w, area, false);
        } else {
            // Flattening is done on a copy, because w must keep its curve points: the axis lookup
            // below reads them by index, and the shade fills w itself.
            GraphicsPath flat;
            flat.AddPath(w, FALSE);
            flat.Flatten(nullptr, 0.25f);
            RectF wb;
            w->GetBounds(&wb);
            CPropertySolidFill fill;
            fill.SetShow(true);
            fill.SetStyle(static_cast<OutlineStyle>(0));
            fill.SetOpacity(100);
            fill.SetColor(properties.m_color);
            const PreviewQuality quality = appData.m_previewQuality;
            if (roofgeometry::IsCircle(r)) {
                const double k = 0.5 * std::min(r.Width, r.Height);
                // Truncation rounds towards zero, so the offset is never larger than k. A box 41
                // wide gives k = 20.5 and an offset of -20, while the texture band keeps the full
                // 20.5.
                OffsetPathClipper(&flat, static_cast<int>(std::trunc(-k)), ClipperLib::jtRound, ClipperLib::etOpenButt,
                                  1.0, 0.25);
                flat.Reverse();
                DrawTextureAlongPath(g, textureImageList, &flat, nullptr, texture, fill, quality, k, textureScale,
                                     false, 0, RectF(wb.X, wb.Y, wb.Width * 1.5f, wb.Height * 1.5f), true, ownBitmap,
                                     false);
            } else if (m >= 10) {
                // The oval's axes are read at its on-curve points c0, c3, c6 and c9; a shorter
                // outline (a stored one) has none and gets no wrapped texture.
                const auto sq = [&](int a, int b) {
                    const double dx = static_cast<double>(c[b].X) - c[a].X, dy = static_cast<double>(c[b].Y) - c[a].Y;
                    return dx * dx + dy * dy;
                };
                // Squared lengths are enough to compare the axes; the root is taken only for the
                // shorter one. Axes of 100 and 60 give 10000 and 3600, so a and b become the ends
                // of the long axis and the band is 60 + 5 = 65.
                const double d1 = sq(0, 6), d2 = sq(3, 9);
                const PointF a = d1 > d2 ? c[0] : c[3], b = d1 > d2 ? c[6] : c[9];
                const double band = roofgeometry::OvalBandWidth(std::sqrt(std::min(d1, d2)));
                const RectF rect(wb.X, wb.Y, static_cast<REAL>(1.05 * wb.Width), static_cast<REAL>(1.05 * wb.Height));
                GraphicsPath h1, h2;
                // The oval is cut along its long axis and each half is textured on its own. The
                // band is wider than a half, so each needs a clip to keep it from painting over
                // the other.
                GetPathSegmentFromSubPath(&flat, &h1, &h2, a, b, true, 1.0, nullptr);
                GraphicsPath clip1, clip2;
                // CloseFigure adds the straight cut to the clip only. h1 and h2 stay open, so the
                // texture follows the curve and not the cut.
                clip1.AddPath(&h1, FALSE);
                clip1.CloseFigure();
                clip1.Reverse();
                clip2.AddPath(&h2, FALSE);
                clip2.CloseFigure();
                clip2.Reverse();
                h1.Reverse();
                // The graphics clip is shared with whatever is drawn next. Without putting it
                // back, the shade, the ridges and the edge would be cut to the second half.
                Region saved;
                g->GetClip(&saved);
                g->SetClip(&clip1, CombineModeReplace);
                DrawTextureAlongPath(g, textureImageList, &h1, nullptr, texture, fill, quality, band, textureScale,
                                     false, 0, rect, true, ownBitmap, false);
                g->SetClip(&clip2, CombineModeReplace);
                DrawTextureAlongPath(g, textureImageList, &h2, nullptr, texture, fill, quality, band, textureScale,
                                     false, 0, rect, true, ownBitmap, false);
                g->SetClip(&saved, CombineModeReplace);
            }
        }
    }
    // The shade comes after the texture so that it darkens it, and it needs the roof itself: a
    // wrapped texture with the roof hidden is not shaded.
    if (roof.GetShow() && roof.GetShade()) {
        PathGradientBrush brush(w);
        brush.SetCenterColor(Color(0x00000000U));
        // GDI+ reads and writes the count, hence a variable. One colour is enough for the whole
        // rim, so the shade runs from clear at the light spot to kShadeColor at the outline.
        INT count = 1;
        if (brush.GetPointCount() >= 1) {
            Color surround(kShadeColor);
            brush.SetSurroundColors(&surround, &count);
        }
        brush.SetCenterPoint(roofgeometry::ShadeCentre(FindCentroid(w), GetBounds(false), light));
        g->FillPath(&brush, w);
    }
}
