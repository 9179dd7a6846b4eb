/*
 * Models a light as a circle around a centre and draws it as a radial gradient, or as a cone cut
 * out by a blurred mask when its angle is narrower. The outline, the centre and the spread in the
 * property record describe the same circle and must be changed together; the item's rotation angle
 * mirrors the one in the record. While the bitmap slot is null the light is still being placed and
 * drawing follows the preview point; creation fixes the centre and sets the slot. Edits rebuild
 * the circle, then the selection box, then the rendered image.
 */
#include "items/dungeon/LightSourceItem.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "archive/XMLArchive.h"
#include "geometry/Utilities.h"
#include "items/core/ItemRecord.h"

using namespace Gdiplus;

namespace {

constexpr double kPi = 3.14159265358979323846;
// The largest distance, in path units, by which a flattened curve may stray from the true one.
constexpr REAL kFlatness = 0.25f;
const RectF kNoRect(0.0f, 0.0f, 0.0f, 0.0f);
const RectF kStale(-1.0f, -1.0f, 0.0f, 0.0f);
const PointF kUnset(-1.0f, -1.0f);
// The pen the light's tool settings carry.
constexpr MapPenType kLightPen = static_cast<MapPenType>(5);

bool IsSet(PointF p)
{
    return p.X != -1.0f && p.Y != -1.0f;
}

// Flattens a clone first, because the bounds GDI+ reports for curves can include their control
// points. The caller's path keeps its curves.
RectF ExactFlatBounds(const GraphicsPath* path)
{
    std::unique_ptr<GraphicsPath> flat(path->Clone());
    flat->Flatten(nullptr, kFlatness);
    RectF b;
    flat->GetBounds(&b);
    return b;
}

BYTE ClampAlpha(double value)
{
    // clamped before the conversion: a damaged file's value may lie beyond int or be no number
    if (!(value > 0.0))
        return 0;
    // The conversion drops the fraction, so 127.5 becomes 127.
    return static_cast<BYTE>(std::min(value, 255.0));
}

Color WithAlpha(Color c, BYTE alpha)
{
    return Color(alpha, c.GetR(), c.GetG(), c.GetB());
}

// Brings an angle into the range from 0 up to but not including 360: -90 gives 270, 360 gives 0
// and 725 gives 5.
double NormalizeDegrees(double a)
{
    while (a < 0.0)
        a += 360.0;
    while (a >= 360.0)
        a -= 360.0;
    return a;
}

}  // namespace

// Turns a percentage into an alpha value: 50 gives 127.5 and so 127, 150 is held at 255, and a
// negative intensity gives 0.
int LightCentreAlpha(int intensity)
{
    return ClampAlpha(std::trunc(intensity * 255.0 / 100.0));
}

// The number of rays over which each side of the cone fades. 200 rays with a beam width of 50 give
// 200 * 50 / 205 = 48.78, so 48; a width of 100 or more gives 0, a hard edge. The cap at half the
// rays keeps the two fades from overlapping.
int LightRampLength(int rays, int beamWidth)
{
    if (rays <= 0)
        return 0;
    const int k = static_cast<int>(std::trunc(rays * ((100 - beamWidth) / 205.0)));
    return std::clamp(k, 0, rays / 2);
}

CLightSourceItem::CLightSourceItem() : lightOutline(new GraphicsPath()), position(0.0f, 0.0f)
{
    pathType = PATH_KIND_POINT;
    itemType = ITEM_LIGHT_SOURCE;
    segmentEditable = false;
    startingPoint = kUnset;
    renderBitmap = nullptr;
    toolSettings.PenType = kLightPen;
    // Scale acts on the four corner handles only, since a circle grows equally in both directions.
    boundingBox.SetCornerHandlesOnly(true);
}

// Delegates to the default constructor so that lightOutline is a valid path by the time the
// assignment deletes it.
CLightSourceItem::CLightSourceItem(const CLightSourceItem& source) : CLightSourceItem()
{
    *this = source;
}

CLightSourceItem& CLightSourceItem::operator=(const CLightSourceItem& source)
{
    if (this == &source)
        return *this;
    CItem::operator=(source);
    itemType = ITEM_LIGHT_SOURCE;
    startingPoint = source.startingPoint;
    position = source.position;
    selected = source.selected;
    toolSettings = source.toolSettings;
    selectedSegment = source.selectedSegment;
    properties = source.properties;
    // Each light owns its outline, so the old one is freed and the source's is cloned. The
    // self-assignment test above is essential here: without it the path to clone would already be
    // gone.
    delete lightOutline;
    lightOutline = source.lightOutline->Clone();
    boundingBox.SetCornerHandlesOnly(true);
    return *this;
}

CLightSourceItem::~CLightSourceItem()
{
    delete lightOutline;
}

CItem* CLightSourceItem::Clone()
{
    auto* copy = new CLightSourceItem();
    *copy = *this;
    return copy;
}

// The path stays owned by the light; callers may read or change it but not delete it.
GraphicsPath* CLightSourceItem::GetItemPath()
{
    return lightOutline;
}

CItemProperties* CLightSourceItem::GetProperties()
{
    return &properties;
}

CToolSettings* CLightSourceItem::GetToolSettings()
{
    return &toolSettings;
}

void CLightSourceItem::SetToolSettings(CToolSettings* settings)
{
    if (settings == nullptr)
        return;
    CItem::SetToolSettings(settings);
    // The light's record adds no fields to the base record.
    static_cast<CToolSettings&>(toolSettings) = *settings;
}

// Records only where the placing began. The centre comes from the preview point when Create runs.
void CLightSourceItem::AddPoint(PointF point)
{
    startingPoint = point;
}

// AddEllipse wants the corner and full size of the enclosing box: centre (100, 80) with spread 30
// gives corner (70, 50) and size 60 by 60. The box and the rendered image are not touched, so
// callers renew them afterwards.
void CLightSourceItem::RebuildCircle()
{
    const double s = properties.GetSpread();
    lightOutline->Reset();
    lightOutline->AddEllipse(static_cast<REAL>(position.X - s), static_cast<REAL>(position.Y - s),
                             static_cast<REAL>(2.0 * s), static_cast<REAL>(2.0 * s));
}

// Reads the outline and rotationAngle, so both must be up to date before the call.
void CLightSourceItem::UpdateBox()
{
    boundingBox.Set(GetBounds(true), GetTightBounds(true), rotationAngle, FindCentroid(nullptr), GetPenWidth());
}

void CLightSourceItem::ReRender()
{
    PreRenderItem(false, wxString(), kNoRect);
}

// Returns the light to its unplaced state. The bitmap slot is only forgotten here, not freed.
void CLightSourceItem::Reset()
{
    lightOutline->Reset();
    startingPoint = kUnset;
    previewPoint = kUnset;
    for (PointF& p : bezierPoints)
        p = kUnset;
    freehandCount = 0;
    renderBitmap = nullptr;
}

// Ends the placing. The centre is taken from previewPoint before that point is cleared, and the
// circle must exist before the box is measured and the image rendered. From here on the non-null
// slot tells Draw and SetProperties that the light is placed.
void CLightSourceItem::Create(Bitmap** slot)
{
    renderBitmap = slot;
    position = previewPoint;
    RebuildCircle();
    lightOutline->CloseFigure();
    previewPoint = kUnset;
    itemID = GetNewUniqueID();
    UpdateBox();
    ReRender();
}

// Returns true only when the record changed something. A null record, one of another kind, one
// equal to the current values and a locked light all give false and leave everything as it was.
bool CLightSourceItem::SetProperties(CItemProperties* record)
{
    if (record == nullptr || record->GetItemType() != ITEM_LIGHT_SOURCE)
        return false;
    auto* given = dynamic_cast<CLightSourceProperties*>(record);
    if (given == nullptr)
        return false;
    const CLightSourceProperties copy(*given);
    if (!(copy != properties) || propertiesLocked)
        return false;
    // Has to be asked before the assignment, after which the two records no longer show their
    // difference. A change of name alone skips the rebuilding and rendering below.
    const bool nameOnly = properties.IsOnlyNameDif(&copy);
    properties = copy;  // the guarded copy: name by its flag, each value by its bit
    properties.ResetFlags();
    if (nameOnly)
        return true;
    rotationAngle = properties.GetRotation();
    // A light that is still being placed has no fixed circle yet; Draw makes one around the
    // pointer.
    if (renderBitmap != nullptr)
        RebuildCircle();
    UpdateBox();
    ReRender();
    return true;
}

RectF CLightSourceItem::GetBounds(bool rotated)
{
    return GetBounds(lightOutline, rotated);
}

// Measures the path as stroked with a pen 2 wide, then adds a margin. A widened box spanning 49 to
// 151 gives X = 48 and a width of 102 + 3 = 105. An empty or null path gives an empty rectangle.
RectF CLightSourceItem::GetBounds(GraphicsPath* path, bool rotated)
{
    if (path == nullptr || path->GetPointCount() == 0)
        return kNoRect;
    std::unique_ptr<GraphicsPath> copy(path->Clone());
    Pen pen(Color(255, 0, 0, 0), 2.0f);
    pen.SetLineJoin(LineJoinMiter);
    pen.SetStartCap(LineCapFlat);
    pen.SetEndCap(LineCapFlat);
    CUtilities utilities;
    utilities.Widen(copy.get(), &pen, true, 0.25);
    copy->Flatten(nullptr, kFlatness);
    // Turning back by the item's angle gives the bounds in the unrotated frame. The pivot is the
    // centre of the light's own outline, even when another path is measured.
    if (rotated && rotationAngle != 0.0) {
        Matrix turn;
        turn.RotateAt(static_cast<REAL>(-rotationAngle), FindCentroid(lightOutline));
        copy->Transform(&turn);
    }
    RectF b;
    copy->GetBounds(&b);
    return RectF(static_cast<REAL>(std::trunc(b.X - 1.0)), static_cast<REAL>(std::trunc(b.Y - 1.0)),
                 static_cast<REAL>(std::trunc(std::ceil(b.Width + 3.0))),
                 static_cast<REAL>(std::trunc(std::ceil(b.Height + 3.0))));
}

void CLightSourceItem::Draw(Graphics* graphics, bool live, bool ownBitmap, double scale)
{
    if (graphics == nullptr)
        return;
    std::unique_ptr<GraphicsPath> copy(lightOutline->Clone());
    const RectF b = GetBounds(false);
    // In a bitmap of its own the light is drawn relative to the corner of its bounds, not to the
    // map's origin.
    if (ownBitmap) {
        Matrix shift;
        shift.Translate(-b.X, -b.Y);
        copy->Transform(&shift);
    }
    // Only a light being placed on the live view follows the pointer; otherwise the stored outline
    // is drawn.
    if (renderBitmap == nullptr && live && !ownBitmap) {
        if (previewSegment != nullptr && previewSegment->GetPointCount() > 0) {
            copy->AddPath(previewSegment, TRUE);
        } else if (IsSet(previewPoint)) {
            PointF reference = startingPoint;
            if (GetNumberPoints() != 1 && copy->GetPointCount() > 0)
                copy->GetLastPoint(&reference);
            const double px = previewPoint.X * scale;
            const double py = previewPoint.Y * scale;
            if (std::fabs(px - reference.X) > 0.5 || std::fabs(py - reference.Y) > 0.5) {
                // The centre moves with the pointer, but the circle is built in the local copy
                // only. lightOutline stays as it is until Create.
                position = previewPoint;
                const double s = properties.GetSpread();
                copy->Reset();
                copy->AddEllipse(static_cast<REAL>(position.X - s), static_cast<REAL>(position.Y - s),
                                 static_cast<REAL>(2.0 * s), static_cast<REAL>(2.0 * s));
            }
        }
    }
    Matrix zoom;
    zoom.Scale(static_cast<REAL>(scale), static_cast<REAL>(scale));
    copy->Transform(&zoom);
    // Measured after the zoom, so the preview bounds are in scaled units.
    if (renderBitmap == nullptr)
        previewBounds = copy->GetPointCount() > 0 ? GetBounds(copy.get(), false) : kNoRect;
    if (copy->GetPointCount() == 0)
        return;

    // While dragging, or when a selected light is in point editing, a dashed outline replaces the
    // gradient and the method ends early.
    const bool outlineOnly = appData.m_bDragging || (appData.GetTool() == TOOL_POINTS_EDIT && selected);
    if (outlineOnly) {
        Pen pen(Color(255, 0, 0, 0), static_cast<REAL>(2.0 * scale));
        pen.SetDashStyle(DashStyleDash);
        pen.SetStartCap(LineCapRound);
        pen.SetEndCap(LineCapRound);
        pen.SetDashCap(DashCapRound);
        pen.SetLineJoin(LineJoinRound);
        graphics->DrawPath(&pen, copy.get());
        return;
    }
    PointF centre(static_cast<REAL>(position.X * scale), static_cast<REAL>(position.Y * scale));
    if (ownBitmap) {
        centre.X -= b.X;
        centre.Y -= b.Y;
    }
    // Anything above 359 degrees counts as a full circle, so 359.5 is drawn without the cone mask.
    if (properties.GetAngle() > 359.0) {
        PathGradientBrush brush(copy.get());
        brush.SetCenterPoint(centre);
        brush.SetCenterColor(WithAlpha(properties.GetColor(), ClampAlpha(LightCentreAlpha(properties.GetIntensity()))));
        if (brush.GetPointCount() >= 1) {
            // One surround colour serves the whole rim. It is the light's colour at alpha 0, so
            // the light fades out towards the edge without a shift of hue.
            const Color rim = WithAlpha(properties.GetColor(), 0);
            INT one = 1;
            brush.SetSurroundColors(&rim, &one);
        }
        graphics->FillPath(&brush, copy.get());
        return;
    }
    DrawCone(graphics, copy.get(), centre, scale);
}

// Fills a pie with the gradient in one bitmap, draws the side fades as rays in a second, blurs
// that one and applies it as a mask before the result goes to the graphics. The circle passed in
// is flattened and moved, so the caller must not rely on it afterwards.
void CLightSourceItem::DrawCone(Graphics* graphics, GraphicsPath* circle, PointF centre, double scale)
{
    const double radius = properties.GetSpread() * scale;
    circle->Flatten(nullptr, kFlatness);
    RectF bounds;
    circle->GetBounds(&bounds);
    // The cone is centred on the rotation: rotation 90 with angle 60 starts at 60 and sweeps 60
    // degrees, ending at 120.
    const double a0 = properties.GetRotation() - properties.GetAngle() / 2.0;
    const REAL sweep = static_cast<REAL>(properties.GetAngle());
    Matrix toLocal;
    toLocal.Translate(-bounds.X, -bounds.Y);
    // The circle and its centre move by the same offset into the bitmap's frame, whose origin is
    // the corner of the bounds.
    circle->Transform(&toLocal);
    const PointF localCentre(centre.X - bounds.X, centre.Y - bounds.Y);

    GraphicsPath pie;
    pie.AddPie(0.0f, 0.0f, bounds.Width, bounds.Height, static_cast<REAL>(a0), sweep);

    const BYTE full = ClampAlpha(LightCentreAlpha(properties.GetIntensity()));
    const Color colour = properties.GetColor();
    PathGradientBrush brush(circle);
    brush.SetCenterPoint(localCentre);
    // Positions in a path gradient run from the edge (0) to the centre (1). The outermost
    // hundredth is fully transparent, the alpha then climbs, and it is full from 0.95 inwards.
    const Color stops[4] = {WithAlpha(colour, 0), WithAlpha(colour, 0), WithAlpha(colour, full),
                            WithAlpha(colour, full)};
    const REAL positions[4] = {0.0f, 0.01f, 0.95f, 1.0f};
    brush.SetInterpolationColors(stops, positions, 4);

    const INT width = static_cast<INT>(bounds.Width);
    const INT height = static_cast<INT>(bounds.Height);
    // Sizes were cut to whole pixels, so a light less than one pixel wide or high draws nothing.
    if (width <= 0 || height <= 0)
        return;
    // Large spreads at high zoom may not fit in memory: the cone is then left out.
    std::unique_ptr<Bitmap> light(new Bitmap(width, height, PixelFormat32bppPARGB));
    std::unique_ptr<Bitmap> mask(new Bitmap(width, height, PixelFormat32bppPARGB));
    if (light->GetLastStatus() != Ok || mask->GetLastStatus() != Ok)
        return;
    {
        // The inner scope ends the Graphics object before the bitmap is used by the mask step; the
        // mask's own scope does the same.
        Graphics lightGraphics(light.get());
        CUtilities::SetGraphicsQuality(&lightGraphics, appData.m_previewQuality);
        lightGraphics.FillPath(&brush, &pie);
    }
    {
        Graphics maskGraphics(mask.get());
        maskGraphics.SetSmoothingMode(SmoothingModeNone);
        maskGraphics.SetInterpolationMode(InterpolationModeHighQualityBicubic);
        // Neighbouring rays overlap. Copying makes a later ray replace the alpha beneath it;
        // blending would add them up and spoil the fade.
        maskGraphics.SetCompositingMode(CompositingModeSourceCopy);
        GraphicsPath arc;
        // The arc runs at half the radius, and each ray reaches half a radius to both sides along
        // the normal. With unit normals and a radius of 100 a ray thus covers 0 to 100, from the
        // centre to the rim.
        arc.AddArc(0.25f * bounds.Width, 0.25f * bounds.Height, 0.5f * bounds.Width, 0.5f * bounds.Height,
                   static_cast<REAL>(a0), sweep);
        std::vector<PointF> points;
        std::vector<PointF> normals;
        CUtilities::GetEquidistantAlongPath(&arc, points, 1.0, 0.0, true, &normals, false, false);
        // The smaller count keeps the index valid in both arrays.
        const int n = static_cast<int>(std::min(points.size(), normals.size()));
        const int k = LightRampLength(n, properties.GetBeamWidth());
        lastRayCount = n;
        lastRampLength = k;
        const double step = 1.0 / (k - 1);
        const REAL half = static_cast<REAL>(radius / 2.0);
        double tStart = 0.0;
        double tEnd = 0.0;
        // The first k rays fade in and the last k fade out; those between stay opaque. With k = 5
        // the step is 0.25, giving alphas 0, 63, 127, 191, 255 at the start and the reverse at the
        // end.
        for (int i = 0; i < n; ++i) {
            BYTE alpha = 255;
            if (i < k) {
                alpha = ClampAlpha(std::trunc(tStart * 255.0));
                tStart += step;
            } else if (i >= n - k) {
                alpha = ClampAlpha(std::trunc((1.0 - tEnd) * 255.0));
                tEnd += step;
            }
            Pen pen(Color(alpha, 0, 0, 0), 2.0f);
            const PointF from(points[i].X - normals[i].X * half, points[i].Y - normals[i].Y * half);
            const PointF to(points[i].X + normals[i].X * half, points[i].Y + normals[i].Y * half);
            maskGraphics.DrawLine(&pen, from, to);
        }
        maskGraphics.SetCompositingMode(CompositingModeSourceOver);
    }
    CUtilities::ApplyBlur(mask.get(), 10, 255, 255, 255, false);
    CUtilities::ApplyAlphaMask(light.get(), mask.get());
    // The corner of the bounds puts the locally drawn cone back in its place.
    graphics->DrawImage(light.get(), static_cast<INT>(bounds.X), static_cast<INT>(bounds.Y), width, height);
}

// Tests a circle or pie of the given radius around the centre, so that callers can ask about a
// smaller core with the same direction and angle. A light without an outline contains no point.
bool CLightSourceItem::ShapeContainsPoint(double radius, PointF point)
{
    if (lightOutline->GetPointCount() == 0)
        return false;
    GraphicsPath shape;
    const RectF circle(static_cast<REAL>(position.X - radius), static_cast<REAL>(position.Y - radius),
                       static_cast<REAL>(2.0 * radius), static_cast<REAL>(2.0 * radius));
    GraphicsPath round;
    round.AddEllipse(circle);
    if (properties.GetAngle() < 360.0) {
        const RectF exact = ExactFlatBounds(&round);
        shape.AddPie(exact, static_cast<REAL>(properties.GetRotation() - properties.GetAngle() / 2.0),
                     static_cast<REAL>(properties.GetAngle()));
    } else {
        shape.AddPath(&round, FALSE);
    }
    if (shape.GetPointCount() == 0)
        return false;
    // The bounds rule out distant points before the exact test. The left and top edges belong to
    // the box, the right and bottom ones do not.
    const RectF b = GetBounds(&shape, false);
    if (!(b.X <= point.X && point.X < b.X + b.Width && b.Y <= point.Y && point.Y < b.Y + b.Height))
        return false;
    return shape.IsVisible(point) != FALSE;
}

bool CLightSourceItem::ContainsPoint(CAppData data)
{
    // With the transform tool the whole box of a selected light can be grabbed, not just the lit
    // shape.
    if (selected && data.GetTool() == TOOL_TRANSFORM)
        return boundingBox.Contains(data.m_ptDown, rotationAngle);
    return ShapeContainsPoint(properties.GetSpread(), data.m_ptDown);
}

bool CLightSourceItem::ContainsPoint(PointF point, CAppData data)
{
    if (selected && data.GetTool() == TOOL_TRANSFORM)
        return boundingBox.Contains(point, rotationAngle);
    // The transform case is settled above, so the shape test needs nothing but the point.
    CAppData fresh;
    fresh.m_ptDown = point;
    return ContainsPoint(fresh);
}

bool CLightSourceItem::CoreContainsPoint(CAppData data)
{
    // The core is the inner fifth: a spread of 50 gives a radius of 10.
    return ShapeContainsPoint(0.2 * properties.GetSpread(), data.m_ptDown);
}

// Moves the outline by the distance between its centre and the point. No rendering is requested,
// so the caller sees to that if it is needed.
void CLightSourceItem::SetPosition(PointF point, bool)
{
    const PointF centre = FindCentroid(lightOutline);
    Matrix move;
    move.Translate(point.X - centre.X, point.Y - centre.Y);
    Transform(&move, false);
}

RectF CLightSourceItem::Rotate(PointF from, PointF to, bool dragging)
{
    const RectF dirty = CItem::Rotate(from, to, dragging);
    // The record's rotation has the last word over any angle the base class left in the item.
    rotationAngle = properties.GetRotation();
    return dirty;
}

RectF CLightSourceItem::Rotate(double degrees, PointF pivot, bool dragging, bool aroundPivot)
{
    const RectF dirty = CItem::Rotate(degrees, pivot, dragging, aroundPivot);
    rotationAngle = properties.GetRotation();
    return dirty;
}

// Works out from the matrix whether the light is moved, mirrored, scaled or turned, updates the
// record's rotation, lets the base class transform the outline and then reads centre and spread
// back from it. A null matrix changes nothing.
RectF CLightSourceItem::Transform(Matrix* matrix, bool render)
{
    if (matrix == nullptr)
        return kNoRect;
    REAL e[6] = {1, 0, 0, 1, 0, 0};
    matrix->GetElements(e);
    const REAL m11 = e[0], m12 = e[1], m21 = e[2], m22 = e[3], dx = e[4], dy = e[5];
    const bool move = m11 == 1.0f && m12 == 0.0f && m21 == 0.0f && m22 == 1.0f;
    bool scale = false;
    bool turned = false;
    double angle = properties.GetRotation();
    if (!move) {
        cachedBounds = kStale;
        if (m12 == 0.0f && m21 == 0.0f && dx == 0.0f && dy == 0.0f) {
            // A vertical flip takes 30 degrees to 330. The horizontal flip below takes 30 to 150,
            // and 200 to -20, which is then normalized to 340.
            if (m11 == 1.0f && m22 == -1.0f) {
                angle = 360.0 - angle;
                turned = true;
            } else if (m11 == -1.0f && m22 == 1.0f) {
                angle = 180.0 - angle;
                turned = true;
            } else {
                scale = true;
            }
        } else {
            // The turn is read from the first matrix row: m11 = 0 with m12 = 1 adds 90 degrees.
            angle += std::atan2(m12, m11) * 180.0 / kPi;
            turned = true;
        }
    }
    if (turned) {
        angle = NormalizeDegrees(angle);
        properties.SetRotation(angle);
    }
    // Rendering is held back here, because the centre, the spread and perhaps the circle are still
    // to be updated.
    const RectF dirty = CItem::Transform(matrix, false);
    if (turned)
        rotationAngle = angle;
    const RectF exact = ExactFlatBounds(lightOutline);
    position = PointF(exact.X + exact.Width / 2.0f, exact.Y + exact.Height / 2.0f);
    // Spread follows the height alone. Scaling a spread of 10 by 2 across and 3 down gives 30, and
    // the rebuild below turns the resulting ellipse into a circle of that radius.
    properties.SetSpread(exact.Height / 2.0);
    if (scale) {
        RebuildCircle();
        UpdateBox();
    }
    if (render)
        ReRender();
    return dirty;
}

RectF CLightSourceItem::Scale(PointF from, PointF to, bool, bool dragging, bool)
{
    // Taken before any change, so that the returned area also covers the place the light used to
    // fill.
    const RectF before = boundingBox.GetBounds(rotationAngle);
    appData.m_bDragging = dragging;
    const PointF centroid = FindCentroid(lightOutline);
    Matrix unturn;
    // The drag is turned back into the unrotated frame, where it can be compared with the box's
    // width and height.
    unturn.RotateAt(static_cast<REAL>(-rotationAngle), centroid);
    PointF pts[2] = {from, to};
    unturn.TransformPoints(pts, 2);
    from = pts[0];
    to = pts[1];
    const RectF box = boundingBox.GetBounds(0.0);
    double dx = 0.0, dy = 0.0;
    bool corner = true;
    // The differences are signed so that dragging a corner outwards is positive. Other handles
    // leave the drag factor at 1.
    switch (scaleType) {
    case SCALE_TOP_LEFT: dx = from.X - to.X; dy = from.Y - to.Y; break;
    case SCALE_TOP_RIGHT: dx = to.X - from.X; dy = from.Y - to.Y; break;
    case SCALE_BOTTOM_LEFT: dx = from.X - to.X; dy = to.Y - from.Y; break;
    case SCALE_BOTTOM_RIGHT: dx = to.X - from.X; dy = to.Y - from.Y; break;
    default: corner = false; break;
    }
    double k = 0.0;
    if (corner && box.Width > 0.0f && box.Height > 0.0f) {
        // Doubled because the light grows about its centre: 10 outwards on a box 100 wide gives
        // 0.2, a factor of 1.2. The axis with the larger change decides for both.
        dx = 2.0 * dx / box.Width;
        dy = 2.0 * dy / box.Height;
        k = std::fabs(dx) >= std::fabs(dy) ? dx : dy;
    }
    // A spread of 20 with a factor of 0.3 would shrink to 6, so the factor is raised to 0.5 and
    // the spread ends at 10.
    double factor = 1.0 + k;
    const double spread = properties.GetSpread();
    // Only a positive spread can be brought back to 10; a spread of 0 or less keeps the factor.
    if (spread > 0.0 && factor * spread < 10.0)
        factor = 10.0 / spread;
    std::unique_ptr<GraphicsPath> flat(lightOutline->Clone());
    flat->Flatten(nullptr, kFlatness);
    Matrix grow;
    // Scaling about the origin shifts this copy, but only its height is used; the circle is
    // rebuilt around the unchanged centre.
    grow.Scale(static_cast<REAL>(factor), static_cast<REAL>(factor));
    flat->Transform(&grow);
    RectF exact;
    flat->GetBounds(&exact);
    properties.SetSpread(exact.Height / 2.0);
    RebuildCircle();
    UpdateBox();
    RectF dirty;
    RectF::Union(dirty, before, boundingBox.GetBounds(rotationAngle));
    AddAutoLabelRect(&dirty);
    ReRender();
    return dirty;
}

void CLightSourceItem::DrawSelectionBox(Graphics* graphics, PointEditPointType kind, double scale)
{
    if (graphics == nullptr)
        return;
    CItem::DrawSelectionBox(graphics, kind, scale);
    // A scale of 0 stands for the current zoom.
    if (scale == 0.0)
        scale = appData.GetZoom();
    Matrix zoom;
    zoom.Scale(static_cast<REAL>(scale), static_cast<REAL>(scale));
    std::unique_ptr<GraphicsPath> scaled(lightOutline->Clone());
    scaled->Transform(&zoom);
    if (appData.GetTool() == TOOL_SELECT && selectedSegment >= 0) {
        GraphicsPathIterator figures(scaled.get());
        GraphicsPath figure;
        BOOL closed = FALSE;
        // Figures are counted in path order to find the selected one; a count of 0 from
        // NextSubpath ends the search.
        for (int i = 0; figures.NextSubpath(&figure, &closed) > 0; ++i) {
            if (i != selectedSegment)
                continue;
            Pen pen(Color(120, 255, 255, 255), 1.0f);
            pen.SetStartCap(LineCapRound);
            pen.SetEndCap(LineCapRound);
            pen.SetLineJoin(LineJoinRound);
            graphics->DrawPath(&pen, &figure);
            break;
        }
    }
    Pen dashed(Color(100, 255, 255, 255), 2.0f);
    dashed.SetDashStyle(DashStyleDash);
    dashed.SetLineJoin(LineJoinRound);
    dashed.SetStartCap(LineCapFlat);
    dashed.SetEndCap(LineCapFlat);
    dashed.SetDashCap(DashCapRound);
    graphics->DrawPath(&dashed, scaled.get());
}

// A light has no editable points, so nothing is drawn and the area is empty.
RectF CLightSourceItem::DrawItemPoints(Graphics*, PointEditPointType, double)
{
    return kNoRect;
}

// Saving and loading must go through the same elements in the same order: the common record, the
// outline, its second copy, the centre and the properties.
void CLightSourceItem::Serialize(CXMLArchive& ar, int fileVersionMajor, int fileVersionMinor, bool undo)
{
    ar.StartObjectGroup(ITEM_LIGHT_SOURCE);
    CItem::Serialize(ar, fileVersionMajor, fileVersionMinor, undo);
    SerializeOwnedPath(ar, &lightOutline);
    // The item path is the same circle, stored a second time.
    if (ar.IsStoring()) {
        ar.SavePathToArchive(lightOutline);
        ar.AddAttribute(XMLAttributeVLT::Position, position);
    } else {
        // The second copy is read only to move past it in the archive, then thrown away.
        GraphicsPath* second = nullptr;
        ar.LoadPathFromArchive(&second);
        delete second;
        ar.LoadAttribute(XMLAttributeVLT::Position, position);
    }
    properties.Serialize(ar);
    if (!ar.IsStoring()) {
        // The box is computed from the rotation angle, so the angle is taken from the loaded
        // record first.
        rotationAngle = properties.GetRotation();
        UpdateBox();
    }
    ar.EndObjectGroup();
}
