// CFeatureItem hit testing, perimeter outlines and the automatic label.
#include "items/annotation/FeatureItem.h"

#include <cmath>
#include <memory>

#include "geometry/Utilities.h"
#include "items/art/TileImage.h"
#include "items/art/TileImageList.h"
#include "properties/PropertySolidFill.h"

using namespace Gdiplus;

namespace {

// The rectangle turned by degrees about the centre contains the point.
bool TurnedRectContains(RectF rect, double degrees, PointF centre, PointF p)
{
    GraphicsPath box;
    box.AddRectangle(rect);
    // An unturned box skips the matrix, so the usual case is tested on the exact rectangle without
    // rounding from a rotation.
    if (degrees != 0.0) {
        Matrix turn;
        turn.RotateAt(static_cast<REAL>(degrees), centre);
        box.Transform(&turn);
    }
    return box.IsVisible(p, nullptr) != FALSE;
}

}  // namespace

// Tests a point in item coordinates. A selected item answers with its whole box, so its
// transparent parts can be hit too; an unselected single feature answers with the outline of its
// art.
bool CFeatureItem::ContainsPoint(CAppData data)
{
    const PointF p = data.m_ptDown;
    const double zoom = data.GetZoom() > 0.0 ? data.GetZoom() : 1.0;
    // Dividing by the zoom keeps the margin the same on screen: 7 units at zoom 1, 3.5 at zoom 2.
    // A zoom of zero or less counts as 1, which also keeps the division defined.
    const auto t = static_cast<REAL>(7.0 / zoom);
    const bool transform = data.GetTool() == TOOL_TRANSFORM;
    switch (featureType) {
    case FEATURE_TYPE_COMBINED: {
        RectF box(position.X, position.Y, dimensions.X, dimensions.Y);
        if (transform)
            box.Inflate(t, t);
        // The dimensions go in unscaled, as FindCentroid takes them for this type, so box and
        // pivot agree.
        return TurnedRectContains(box, rotationAngle, FindCentroid(nullptr), p);
    }
    case FEATURE_TYPE_SINGLE: {
        if (selected) {
            // For a single feature GetBounds leaves the rotation out, so the turn is applied in
            // the test.
            RectF box = GetBounds(false);
            if (transform)
                box.Inflate(t, t);
            return TurnedRectContains(box, rotationAngle, FindCentroid(nullptr), p);
        }
        CTileImage* image = LookUp(properties.m_image);
        if (image == nullptr) {
            RectF box = GetBounds(false);
            // A feature with neither art nor a recorded width still gets a 32 by 32 area to hit.
            if (box.Width == 0.0f) {
                box.Width = 32.0f;
                box.Height = 32.0f;
            }
            return TurnedRectContains(box, rotationAngle, FindCentroid(nullptr), p);
        }
        // A cheap rejection before any path is cloned. The right and bottom edges are outside, so
        // neighbouring boxes don't share a border point.
        const RectF r = GetRotatedBounds();
        if (!(r.X <= p.X && p.X < r.X + r.Width && r.Y <= p.Y && p.Y < r.Y + r.Height))
            return false;
        GraphicsPath* outline = image->GetOutlinePath();
        if (outline == nullptr)
            return false;
        // The outline belongs to the image and serves other items that use it, so the flip and the
        // transform work on a clone.
        std::unique_ptr<GraphicsPath> path(outline->Clone());
        const double iw = image->GetWidth(), ih = image->GetHeight();
        // The outline is in unscaled image pixels here, so the mirror axis is the unscaled centre;
        // the flip has to come before the matrix.
        CUtilities::FlipPath(path.get(), PointF(static_cast<REAL>(iw / 2), static_cast<REAL>(ih / 2)),
                             properties.m_flipH, properties.m_flipV);
        const auto scale = static_cast<REAL>(properties.m_scale);
        // Matrix calls prepend by default, so a point is scaled first, then turned, then moved.
        // For a 100 by 50 image at scale 2, turned 90 degrees at (10, 20), the outline point (100,
        // 50) becomes (200, 100), turns about (100, 50) to (50, 150) and lands at (60, 170).
        Matrix m;
        m.Translate(position.X, position.Y);
        m.RotateAt(static_cast<REAL>(rotationAngle),
                   PointF(static_cast<REAL>(iw * scale / 2), static_cast<REAL>(ih * scale / 2)));
        m.Scale(scale, scale);
        path->Transform(&m);
        return path->IsVisible(p, nullptr) != FALSE;
    }
    case FEATURE_TYPE_PATH: {
        if (selected && data.GetTool() == TOOL_POINTS_EDIT)
            return CItem::ContainsPoint(data);
        if (selected && transform) {
            // The path is stored already turned, so its bounds are compared directly, without a
            // rotation here.
            const RectF b = GetBounds(false);
            return b.X - t <= p.X && p.X < b.X + b.Width + t && b.Y - t <= p.Y && p.Y < b.Y + b.Height + t;
        }
        // An unselected path, or one under another tool, is hit only where one of its features
        // stands: a box of the scaled art is centred on each sample point.
        std::vector<PointF> samples;
        GetPathFeaturePoints(featurePath, &samples);
        PointF size = dimensions;
        CTileImage* image = LookUp(properties.m_image);
        if (image != nullptr)
            size = PointF(static_cast<REAL>(image->GetWidth()), static_cast<REAL>(image->GetHeight()));
        const auto w = static_cast<REAL>(size.X * properties.m_scale);
        const auto h = static_cast<REAL>(size.Y * properties.m_scale);
        for (const PointF& s : samples) {
            const RectF box(s.X - w / 2.0f, s.Y - h / 2.0f, w, h);
            if (box.Contains(p))
                return true;
        }
        return false;
    }
    default:
        return CItem::ContainsPoint(data);
    }
}

// Places the tight outline with its unturned top left corner at the given point and appends it.
// Without an image or an outline nothing is added and out stays as it was.
void CFeatureItem::AddImageOutlineToPerimeterPath(GraphicsPath* out, CTileImage* image, PointF corner)
{
    if (out == nullptr || image == nullptr)
        return;
    GraphicsPath* tight = image->GetTightOutlinePath();
    if (tight == nullptr)
        return;
    // Each outline is placed in a path of its own, so that what out holds is never moved.
    std::unique_ptr<GraphicsPath> placed(tight->Clone());
    const double iw = image->GetWidth(), ih = image->GetHeight();
    CUtilities::FlipPath(placed.get(), PointF(static_cast<REAL>(iw / 2), static_cast<REAL>(ih / 2)),
                         properties.m_flipH, properties.m_flipV);
    const auto scale = static_cast<REAL>(properties.m_scale);
    Matrix m;
    m.Translate(corner.X, corner.Y);
    // Only a single feature takes the item's angle here; the copies along a path or in a fill are
    // added upright.
    if (featureType == FEATURE_TYPE_SINGLE)
        m.RotateAt(static_cast<REAL>(rotationAngle),
                   PointF(static_cast<REAL>(iw * scale / 2), static_cast<REAL>(ih * scale / 2)));
    m.Scale(scale, scale);
    placed->Transform(&m);
    placed->CloseAllFigures();
    RectF r;
    placed->GetBounds(&r);
    // An outline wholly left of or above the origin is dropped: a left edge of -50 with width 40
    // ends at -10 and goes, while one ending at 0 stays.
    if (r.X + r.Width < 0.0f || r.Y + r.Height < 0.0f)
        return;
    out->AddPath(placed.get(), FALSE);
}

// Appends to out and never resets it, so the caller can gather several items in one path.
void CFeatureItem::GetPerimeterPath(GraphicsPath* out, PerimeterPath kind)
{
    if (out == nullptr)
        return;
    if (kind != PERIMETER_OUTER) {
        out->AddPath(featurePath, FALSE);
        return;
    }
    const auto scale = static_cast<REAL>(properties.m_scale);
    switch (featureType) {
    case FEATURE_TYPE_SINGLE: {
        CTileImage* image = LookUp(properties.m_image);
        if (image != nullptr)
            AddImageOutlineToPerimeterPath(out, image, position);
        else
            out->AddPath(featurePath, FALSE);
        break;
    }
    case FEATURE_TYPE_PATH: {
        CTileImage* image = LookUp(properties.m_image);
        // Without art a path adds nothing, whereas a single feature falls back to its stored path.
        if (image == nullptr)
            break;
        std::vector<PointF> points;
        GetPathFeaturePoints(featurePath, &points);
        const auto w = static_cast<REAL>(image->GetWidth() * scale), h = static_cast<REAL>(image->GetHeight() * scale);
        // The sample is the centre of the feature, and the helper wants a corner, hence half the
        // scaled size is taken off.
        for (const PointF& p : points)
            AddImageOutlineToPerimeterPath(out, image, PointF(p.X - w / 2.0f, p.Y - h / 2.0f));
        break;
    }
    case FEATURE_TYPE_FILL: {
        const RectF b = GetBounds(false);
        const bool multi = properties.GetMultipleImage();
        for (size_t i = 0; i < placementPoints.size(); ++i) {
            // With several images each placement carries its own in its record. The length check
            // gives an empty entry when the records are fewer than the points.
            const CFeatureListEntry entry = multi ? (i < placementProperties.size() ? placementProperties[i].m_image
                                                                                    : CFeatureListEntry())
                                                  : properties.m_image;
            CTileImage* image = LookUp(entry);
            if (image == nullptr)
                continue;
            const auto w = static_cast<REAL>(image->GetWidth() * scale);
            const auto h = static_cast<REAL>(image->GetHeight() * scale);
            // Placements are relative to the corner of the bounds. With bounds at (100, 200),
            // placement (30, 40) is the centre (130, 240), and 20 by 20 art gets the corner (120,
            // 230).
            const PointF p(placementPoints[i].X + b.X, placementPoints[i].Y + b.Y);
            AddImageOutlineToPerimeterPath(out, image, PointF(p.X - w / 2.0f, p.Y - h / 2.0f));
        }
        break;
    }
    default:
        out->AddPath(featurePath, FALSE);
        break;
    }
}

void CFeatureItem::DrawAutoLabel(Graphics* graphics, wxString face, Color colour, double size, double opacity,
                                 double scale)
{
    if (graphics == nullptr || !visible || !showAutoLabel || properties.m_name.GetName().empty())
        return;
    if (featureType == FEATURE_TYPE_FILL) {
        CItem::DrawAutoLabel(graphics, face, colour, size, opacity, scale);
        return;
    }
    if (featureType != FEATURE_TYPE_SINGLE && featureType != FEATURE_TYPE_COMBINED)
        return;
    const std::u16string faceName = ToGdiplusString(face.ToStdWstring());
    const std::u16string text = ToGdiplusString(properties.m_name.GetName().ToStdWstring());
    // The length counts UTF-16 units, which is what GDI+ expects, not visible characters.
    const auto length = static_cast<INT>(text.size());
    FontFamily family(faceName.c_str());
    Font font(&family, static_cast<REAL>(size * scale), FontStyleRegular, UnitPixel);
    const BYTE alpha = AlphaOfOpacity(opacity);
    SolidBrush brush(Color(alpha, colour.GetR(), colour.GetG(), colour.GetB()));
    StringFormat format;
    format.SetAlignment(StringAlignmentCenter);
    format.SetLineAlignment(StringAlignmentNear);
    const double s = properties.m_scale;
    // The layout is centred under the item and keeps its 200 by 200 size at every drawing scale.
    // An item at (50, 60) sized 100 by 40, drawn at scale 2 with its own scale 1, gives the corner
    // (100, 200).
    const RectF layout(static_cast<REAL>((position.X + dimensions.X * s / 2.0) * scale - 100.0),
                       static_cast<REAL>((position.Y + dimensions.Y * s) * scale), 200.0f, 200.0f);
    graphics->DrawString(text.c_str(), length, &font, layout, &format, &brush);
    RectF measured;
    graphics->MeasureString(text.c_str(), length, &font, layout, &format, &measured);
    // Kept in drawing coordinates, with the scale already applied, not in item coordinates.
    autoLabelBounds = measured;
}
