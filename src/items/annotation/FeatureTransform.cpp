// CFeatureItem transforms: single and combined features as box items, path and fill features
// through the base (a fill's placements go with any change that is not a pure translation).
#include "items/annotation/FeatureItem.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "archive/GlobalFunctions.h"
#include "archive/InterfaceGlobals.h"
#include "items/art/TileImage.h"
#include "items/art/TileImageList.h"
#include "items/core/BaseProjection.h"
#include "items/core/DirtyRect.h"

using namespace Gdiplus;

namespace {

// Range that Clamp holds an art scale to: 0.05 halved stays 0.05, and 6 doubled becomes 8.
constexpr double kMinScale = 0.05;
constexpr double kMaxScale = 8.0;

// Looks at the linear part alone and compares exactly, so the offsets e[4] and e[5] may be
// anything and the identity passes too. A turn whose cosine comes out a rounding step from 1 does
// not pass.
bool IsPureTranslation(const Matrix* m)
{
    REAL e[6];
    m->GetElements(e);
    return e[0] == 1.0f && e[1] == 0.0f && e[2] == 0.0f && e[3] == 1.0f;
}

PointF Apply(const Matrix* m, PointF p)
{
    m->TransformPoints(&p, 1);
    return p;
}

// fmod keeps the sign of its argument, hence the added turn for negatives: -30 becomes 330, and
// 725 becomes 5.
double Normalize(double degrees)
{
    double a = std::fmod(degrees, 360.0);
    if (a < 0.0)
        a += 360.0;
    return a;
}

double Clamp(double scale)
{
    return std::min(kMaxScale, std::max(kMinScale, scale));
}

// A usable factor for the art's scale: positive and finite.
bool UsableFactor(double f)
{
    return std::isfinite(f) && f > 0.0;
}

// Works on a copy and adds the margin on each side, so the width and height grow by twice the
// margin.
RectF Grown(RectF r, float margin)
{
    r.Inflate(margin, margin);
    return r;
}

}  // namespace

bool CFeatureItem::AreBoundsOverlapping(RectF rect)
{
    return RectsIntersect(rect, GetBounds(false));
}

// Widens the rectangle about its centre when the label is wider, with one unit spare at each side,
// and adds the label's height at the bottom. A box at X 0 of width 50 with a label of width 80
// becomes X -16, width 82. A label width of 0 counts as no label.
void CFeatureItem::AddAutoLabelRect(RectF* rect)
{
    if (rect == nullptr)
        return;
    if (autoLabelBounds.Width != 0.0f) {
        const float a = autoLabelBounds.Width;
        if (a > rect->Width) {
            const float centre = rect->X + rect->Width / 2.0f;
            rect->X = centre - (a + 2.0f) / 2.0f;
            rect->Width = a + 2.0f;
        }
        rect->Height += autoLabelBounds.Height;
    }
    // and the art drawn past the box, as every item's dangle
    const RectF dangle = GetDangle();
    if (dangle.Width != 0.0f && dangle.Height != 0.0f)
        AddDirtyRect(*rect, dangle);
}

// For single and combined features only centres go through the matrix: the art is moved, but
// neither its scale nor its angle changes here. The result is the area to repaint, covering the
// place before and after the move; a null matrix gives an empty rectangle.
RectF CFeatureItem::Transform(Matrix* matrix, bool render)
{
    if (matrix == nullptr)
        return RectF(0, 0, 0, 0);
    // This setting decides whether the art's scale follows the matrix. Rotate and the Flip around
    // a pivot switch it off around their own calls, so that they reach the code below.
    if (appData.m_scaleToolSettings.ApplyToFeatures)
        return TransformWithScale(matrix, render);
    if (featureType == FEATURE_TYPE_PATH || featureType == FEATURE_TYPE_FILL) {
        if (featureType == FEATURE_TYPE_FILL && !IsPureTranslation(matrix))
            placementPoints.clear();
        return CItem::Transform(matrix, render);
    }
    // The old area has to be read before position changes, or the place the art leaves would be
    // missing from the result.
    RectF dirty = GetRotatedBounds();
    AddAutoLabelRect(&dirty);
    const PointF c = FindCentroid(nullptr);
    const PointF moved = Apply(matrix, c);
    // The corner moves by the centre's displacement, taken first: added to the corner before the
    // centre is taken off, a corner at 348 moved by whole pixels would end at 347.99997 (the sum
    // rounded at its larger size), a pixel off in its rounded box.
    position = PointF(position.X + (moved.X - c.X), position.Y + (moved.Y - c.Y));
    if (featureType == FEATURE_TYPE_COMBINED) {
        // Points and properties are parallel lists; the loop stops at the shorter one because each
        // step reads both.
        for (size_t i = 0; i < placementPoints.size() && i < placementProperties.size(); ++i) {
            PointF size(0, 0);
            LookUpSize(placementProperties[i].m_image, &size);
            const auto s = static_cast<REAL>(placementProperties[i].m_scale);
            // A placement point is the corner of the scaled art, so half the scaled size leads to
            // its centre: a point at 100 with size 40 and scale 0.5 has its centre at 110. The
            // corner then moves by the centre's displacement.
            const PointF centre(placementPoints[i].X + size.X * s / 2.0f, placementPoints[i].Y + size.Y * s / 2.0f);
            const PointF to = Apply(matrix, centre);
            placementPoints[i] = PointF(placementPoints[i].X + (to.X - centre.X), placementPoints[i].Y + (to.Y - centre.Y));
        }
    }
    Matrix shift;
    shift.Translate(moved.X - c.X, moved.Y - c.Y);
    boundingBox.Transform(&shift);
    // A caller passing false renders later itself, as Rotate does for a combined feature once the
    // member angles are up to date.
    if (render)
        PreRenderItem(false, wxString(), RectF(0, 0, 0, 0));
    RectF after = GetRotatedBounds();
    AddDirtyRect(dirty, after);
    AddAutoLabelRect(&dirty);
    return Grown(dirty, 2.0f);
}

// The counterpart of Transform for when scaling applies to features: centres follow the matrix and
// the art's scale is multiplied by the matrix's factor. Path and fill features take the same route
// through the base as there.
RectF CFeatureItem::TransformWithScale(Matrix* matrix, bool render)
{
    if (matrix == nullptr)
        return RectF(0, 0, 0, 0);
    if (featureType == FEATURE_TYPE_PATH || featureType == FEATURE_TYPE_FILL) {
        if (featureType == FEATURE_TYPE_FILL && !IsPureTranslation(matrix))
            placementPoints.clear();
        return CItem::Transform(matrix, render);
    }
    REAL e[6];
    matrix->GetElements(e);
    // The factor is read from a matrix with no skew and no offset. Scaling by 2 about the origin
    // gives 2; the same scaling about another point carries an offset and gives 1, so the centres
    // move and the scales stay.
    double f = e[1] == 0.0f && e[2] == 0.0f && e[4] == 0.0f && e[5] == 0.0f ? e[0] : 1.0;
    // A factor that is 0, negative (a mirror) or not finite leaves the scales; positions follow.
    if (!UsableFactor(f))
        f = 1.0;
    RectF dirty = GetRotatedBounds();
    AddAutoLabelRect(&dirty);
    if (featureType == FEATURE_TYPE_SINGLE) {
        const PointF c = FindCentroid(nullptr);
        const auto olds = static_cast<REAL>(properties.m_scale);
        properties.m_scale *= f;
        const auto s = static_cast<REAL>(properties.m_scale);
        // Example in X: corner 100, dimension 40, scale 1 and factor 2. The centre goes from 120
        // to 240, a displacement of 120, and the half size grows by 20, so the corner lands at 200
        // and the doubled box is centred on 240.
        const PointF to = Apply(matrix, c);
        // (by the displacement and the change of the half size, as in Transform: not back from
        // the moved centre, whose fraction the sum rounds off)
        position = PointF(position.X + (to.X - c.X) + dimensions.X * (olds - s) / 2.0f,
                          position.Y + (to.Y - c.Y) + dimensions.Y * (olds - s) / 2.0f);
    } else {
        const PointF c = FindCentroid(nullptr);
        const PointF to = Apply(matrix, c);
        position = PointF(position.X + (to.X - c.X), position.Y + (to.Y - c.Y));
        dimensions = PointF(static_cast<REAL>(dimensions.X * f), static_cast<REAL>(dimensions.Y * f));
        for (size_t i = 0; i < placementPoints.size() && i < placementProperties.size(); ++i) {
            CFeatureProperties& member = placementProperties[i];
            // The old scale is kept because the corner needs both half sizes. The new one is taken
            // after clamping, so a member held at a limit is still centred on its moved centre.
            const double oldScale = member.m_scale;
            member.m_scale = Clamp(member.m_scale * f);
            PointF size(0, 0);
            LookUpSize(member.m_image, &size);
            const auto olds = static_cast<REAL>(oldScale), news = static_cast<REAL>(member.m_scale);
            // The member's centre before, scaled by the matrix, is where its new centre goes.
            const PointF centre(placementPoints[i].X + size.X * olds / 2.0f, placementPoints[i].Y + size.Y * olds / 2.0f);
            const PointF moved = Apply(matrix, centre);
            // (as the single image's corner: by the displacement, not back from the centre)
            placementPoints[i] = PointF(placementPoints[i].X + (moved.X - centre.X) + size.X * (olds - news) / 2.0f,
                                        placementPoints[i].Y + (moved.Y - centre.Y) + size.Y * (olds - news) / 2.0f);
        }
    }
    if (render) {
        RefreshBox(1.0);
        PreRenderItem(false, wxString(), RectF(0, 0, 0, 0));
    } else {
        RefreshBox(1.0);
    }
    AddDirtyRect(dirty, GetRotatedBounds());
    AddAutoLabelRect(&dirty);
    return Grown(dirty, 2.0f);
}

// Turns by the angle the drag from a to b spans as seen from the feature's centre. A single
// feature changes only its angle, since it turns about its own centre; a combined one hands the
// angle to the other Rotate, which also moves its members.
RectF CFeatureItem::Rotate(PointF a, PointF b, bool dragging)
{
    if (featureType == FEATURE_TYPE_PATH || featureType == FEATURE_TYPE_FILL) {
        if (featureType == FEATURE_TYPE_FILL)
            placementPoints.clear();
        return CItem::Rotate(a, b, dragging);
    }
    const PointF c = FindCentroid(nullptr);
    // The factor converts radians to degrees. A drag across the left side, from 170 to -170
    // degrees, yields -340 instead of 20; Normalize brings both to the same angle.
    double d = (std::atan2(b.Y - c.Y, b.X - c.X) - std::atan2(a.Y - c.Y, a.X - c.X)) * 57.29577951308232;
    if (appData.m_bShiftDown) {
        // With Shift held the turn goes in steps of 15 degrees, cut towards zero: 44 gives 30 and
        // -44 gives -30. Up to and including 15 nothing changes and the returned area is empty.
        if (std::fabs(d) <= 15.0)
            return RectF(0, 0, 0, 0);
        d = std::trunc(d / 15.0) * 15.0;
    }
    if (featureType == FEATURE_TYPE_COMBINED)
        return Rotate(d, c, dragging, true);
    RectF dirty = GetRotatedBounds();
    AddAutoLabelRect(&dirty);
    WriteAppData().m_bDragging = dragging;
    rotationAngle = Normalize(rotationAngle + d);
    RefreshBox(1.0);
    AddDirtyRect(dirty, GetRotatedBounds());
    AddAutoLabelRect(&dirty);
    return Grown(dirty, 1.0f);
}

// Turns by a given angle. A single feature uses the pivot only when aroundPivot is set and
// otherwise turns in place; a combined one uses the pivot in either case. The move itself is left
// to Transform, which shifts centres, while the angles are updated here.
RectF CFeatureItem::Rotate(double degrees, PointF pivot, bool dragging, bool aroundPivot)
{
    if (featureType == FEATURE_TYPE_PATH || featureType == FEATURE_TYPE_FILL) {
        if (featureType == FEATURE_TYPE_FILL)
            placementPoints.clear();
        return CItem::Rotate(degrees, pivot, dragging, aroundPivot);
    }
    RectF dirty = GetRotatedBounds();
    AddAutoLabelRect(&dirty);
    WriteAppData().m_bDragging = dragging;
    // The art turns in place: Transform moves it without scaling whatever the options say.
    const bool scaling = appData.m_scaleToolSettings.ApplyToFeatures;
    // The saved value is put back after both branches. A return added in between would leave the
    // setting off.
    WriteAppData().m_scaleToolSettings.ApplyToFeatures = false;
    Matrix m;
    if (featureType == FEATURE_TYPE_SINGLE) {
        // Set before Transform, which renders in this branch and so has to find the new angle.
        rotationAngle = Normalize(rotationAngle + degrees);
        m.RotateAt(static_cast<REAL>(degrees), aroundPivot ? pivot : FindCentroid(nullptr));
        Transform(&m, true);
    } else {
        rotationAngle += degrees;
        m.RotateAt(static_cast<REAL>(degrees), pivot);
        Transform(&m, false);
        rotationAngle = Normalize(rotationAngle);
        // Transform has already carried the members' centres around the pivot; adding the same
        // angle to each member makes the group turn as one piece. Rendering waits until after this
        // loop.
        for (double& angle : placementAngles)
            angle = Normalize(angle + degrees);
    }
    WriteAppData().m_scaleToolSettings.ApplyToFeatures = scaling;
    RefreshBox(1.0);
    if (featureType == FEATURE_TYPE_COMBINED)
        PreRenderItem(false, wxString(), RectF(0, 0, 0, 0));
    AddDirtyRect(dirty, GetRotatedBounds());
    AddAutoLabelRect(&dirty);
    return dirty;
}

// Resizes by dragging the corner held in scaleType, which ProcessTransformEditLDown sets for a
// single feature. Box features use one factor for both directions, so keepProportions matters only
// to the base. The corner opposite the dragged one is kept in place by comparing the corners
// before and after the resize.
RectF CFeatureItem::Scale(PointF a, PointF b, bool keepProportions, bool dragging, bool)
{
    if (featureType == FEATURE_TYPE_PATH || featureType == FEATURE_TYPE_FILL) {
        if (featureType == FEATURE_TYPE_FILL)
            placementPoints.clear();
        return CItem::Scale(a, b, keepProportions, dragging, false);
    }
    RectF dirty = GetRotatedBounds();
    AddAutoLabelRect(&dirty);
    std::vector<PointF> before;
    boundingBox.GetCorners(&before, rotationAngle);
    WriteAppData().m_bDragging = dragging;
    const RectF box = GetBounds(false);
    const PointF c = FindCentroid(nullptr);
    Matrix back;
    // Undoing the rotation makes the drag run along the box's own axes. For a box turned by 90
    // degrees, a drag of 10 straight down becomes 10 to the right, along its width.
    back.RotateAt(static_cast<REAL>(-rotationAngle), c);
    a = Apply(&back, a);
    b = Apply(&back, b);
    const double w = box.Width, h = box.Height;
    double dx = 0.0, dy = 0.0;
    int fixed = -1;  // index of the corner that stays: 0 TL, 1 TR, 2 BR, 3 BL
    // The signs make an outward drag positive: pulling the top left corner of a box of width 100
    // by 20 to the left gives dx 0.2. fixed names the opposite corner.
    switch (scaleType) {
    case SCALE_TOP_LEFT:
        dx = (a.X - b.X) / w;
        dy = (a.Y - b.Y) / h;
        fixed = 2;
        break;
    case SCALE_TOP_RIGHT:
        dx = (b.X - a.X) / w;
        dy = (a.Y - b.Y) / h;
        fixed = 3;
        break;
    case SCALE_BOTTOM_LEFT:
        dx = (a.X - b.X) / w;
        dy = (b.Y - a.Y) / h;
        fixed = 1;
        break;
    case SCALE_BOTTOM_RIGHT:
        dx = (b.X - a.X) / w;
        dy = (b.Y - a.Y) / h;
        fixed = 0;
        break;
    default:
        return RectF(0, 0, 0, 0);
    }
    // The direction with the larger relative change decides, and dx wins a tie: dx 0.2 with dy
    // -0.5 gives the factor 0.5.
    const double d = std::fabs(dy) > std::fabs(dx) ? dy : dx;
    const double factor = d + 1.0;
    // A box of no size (art never found) or a drag past the opposite corner gives no usable
    // factor: the scales stay as they are.
    const bool usable = UsableFactor(factor);
    if (usable) {
        if (featureType == FEATURE_TYPE_SINGLE) {
            properties.m_scale = Clamp(factor * properties.m_scale);
        } else {
            for (CFeatureProperties& member : placementProperties)
                member.m_scale = Clamp(member.m_scale * factor);
            dimensions = PointF(static_cast<REAL>(dimensions.X * factor), static_cast<REAL>(dimensions.Y * factor));
        }
    }
    // This first refresh applies the new size at the old position, so that the corners show how
    // far the fixed one has drifted. The second refresh, further down, follows the corrected
    // position.
    RefreshBox(1.0);
    std::vector<PointF> after;
    boundingBox.GetCorners(&after, rotationAngle);
    PointF shift(0, 0);
    // If a box from 0 to 100 grows by 1.2 and its right side must stay, that side is found at 120,
    // the shift is -20, and the box ends up from -20 to 100.
    if (fixed >= 0 && before.size() >= 4 && after.size() >= 4)
        shift = PointF(before[static_cast<size_t>(fixed)].X - after[static_cast<size_t>(fixed)].X,
                       before[static_cast<size_t>(fixed)].Y - after[static_cast<size_t>(fixed)].Y);
    // Member points are scaled about the old position and then shifted, so this has to run before
    // position itself takes the shift.
    if (featureType == FEATURE_TYPE_COMBINED && usable) {
        for (PointF& p : placementPoints)
            p = PointF(static_cast<REAL>(position.X + (p.X - position.X) * factor + shift.X),
                       static_cast<REAL>(position.Y + (p.Y - position.Y) * factor + shift.Y));
    }
    position = PointF(position.X + shift.X, position.Y + shift.Y);
    RefreshBox(1.0);
    PreRenderItem(false, wxString(), RectF(0, 0, 0, 0));
    AddDirtyRect(dirty, GetRotatedBounds());
    AddAutoLabelRect(&dirty);
    return Grown(dirty, 1.0f);
}

// Mirrors box features by toggling flags, so a second call with the same arguments restores them.
// The returned area is the one read at the start, because position and dimensions are not altered
// here.
RectF CFeatureItem::Flip(bool horizontal, bool vertical)
{
    if (featureType == FEATURE_TYPE_PATH || featureType == FEATURE_TYPE_FILL)
        return CItem::Flip(horizontal, vertical);
    RectF dirty = GetRotatedBounds();
    AddAutoLabelRect(&dirty);
    if (featureType == FEATURE_TYPE_COMBINED) {
        for (CFeatureProperties& member : placementProperties) {
            if (horizontal)
                member.m_flipH = !member.m_flipH;
            if (vertical)
                member.m_flipV = !member.m_flipV;
        }
    }
    if (horizontal)
        properties.m_flipH = !properties.m_flipH;
    if (vertical)
        properties.m_flipV = !properties.m_flipV;
    RefreshBox(1.0);
    PostSelectionChangeEvent(true);
    PreRenderItem(false, wxString(), RectF(0, 0, 0, 0));
    return Grown(dirty, 1.0f);
}

// Mirrors across a pivot in two steps: the feature is moved so that its centre lands on its mirror
// image, then flipped in place.
RectF CFeatureItem::Flip(bool horizontal, bool vertical, PointF pivot)
{
    RectF dirty = GetBounds(false);
    const PointF c = FindCentroid(nullptr);
    Matrix move;
    // A centre at X 30 with the pivot at 50 moves by 2 * 20 = 40, to 70. An axis that is not
    // flipped gets no movement.
    move.Translate(horizontal ? 2.0f * (pivot.X - c.X) : 0.0f, vertical ? 2.0f * (pivot.Y - c.Y) : 0.0f);
    const bool scaling = appData.m_scaleToolSettings.ApplyToFeatures;
    WriteAppData().m_scaleToolSettings.ApplyToFeatures = false;
    Transform(&move, false);
    WriteAppData().m_scaleToolSettings.ApplyToFeatures = scaling;
    // The in-place Flip returns the area at the new position, which is joined here to the old
    // bounds taken at the start.
    AddDirtyRect(dirty, Flip(horizontal, vertical));
    return dirty;
}

// A fill's placement points are dropped before the base moves points of the item. The path and
// node edits below follow the same rule.
RectF CFeatureItem::MovePoints(PointF from, PointF to, bool dragging)
{
    if (featureType == FEATURE_TYPE_FILL)
        placementPoints.clear();
    return CItem::MovePoints(from, to, dragging);
}

void CFeatureItem::SetBothItemPaths(GraphicsPath* itemPath, GraphicsPath* clickPath)
{
    if (featureType == FEATURE_TYPE_FILL)
        placementPoints.clear();
    CItem::SetBothItemPaths(itemPath, clickPath);
}

// The placements are cleared before the result is known, so a call that returns false has dropped
// them as well.
bool CFeatureItem::DeleteNode(PointF point, RectF* dirty)
{
    if (featureType == FEATURE_TYPE_FILL)
        placementPoints.clear();
    return CItem::DeleteNode(point, dirty);
}

bool CFeatureItem::AddNode(PointF point)
{
    if (featureType == FEATURE_TYPE_FILL)
        placementPoints.clear();
    return CItem::AddNode(point);
}

// For a single feature the result is 0 for no hit, 1 for inside the box, and 2 to 9 for a cursor
// at a corner handle. The rotate handle also returns 0 and is told apart by overRotate and
// rotateHandleHover, both reset on entry.
int CFeatureItem::ProcessTransformEditMouseOver(PointF q, bool* overRotate)
{
    if (featureType != FEATURE_TYPE_SINGLE)
        return CItem::ProcessTransformEditMouseOver(q, overRotate);
    if (overRotate != nullptr)
        *overRotate = false;
    rotateHandleHover = false;
    const double zoom = appData.GetZoom() > 0.0 ? appData.GetZoom() : 1.0;
    const ScaleType h = boundingBox.GetScaleType(q, rotationAngle, zoom, appData.GetContentScale());
    if (h >= SCALE_TOP_LEFT && h <= SCALE_BOTTOM_RIGHT) {
        static const int kCursor[8] = {6, 5, 4, 7, 3, 8, 9, 2};
        // Each 45 degrees of rotation steps the cursor down by one within 2 to 9. A table value of
        // 6 gives 6 + 8 = 14, wrapped to 6, at angle 0, and 6 + 7 = 13, wrapped to 5, at 45. One
        // subtraction is enough while the angle lies from 0 up to 360.
        int t = kCursor[h] + static_cast<int>((360.0 - rotationAngle + 22.5) / 45.0);
        if (t > 9)
            t -= 8;
        return t;
    }
    if (boundingBox.IsInRotateHandle(FindCentroid(nullptr), rotationAngle, zoom, q, appData.GetContentScale())) {
        if (overRotate != nullptr)
            *overRotate = true;
        rotateHandleHover = true;
        return 0;
    }
    return boundingBox.Contains(q, rotationAngle) ? 1 : 0;
}

// Decides what a press starts on a single feature and records it in scaleType, rotateHandleHeld
// and moving. It returns true for a corner or the rotate handle; otherwise moving is still set to
// 1.
bool CFeatureItem::ProcessTransformEditLDown(PointF q)
{
    if (featureType != FEATURE_TYPE_SINGLE)
        return CItem::ProcessTransformEditLDown(q);
    const double zoom = appData.GetZoom() > 0.0 ? appData.GetZoom() : 1.0;
    // Dividing by the zoom keeps the handles' reach constant on screen: 7 units at zoom 1, 3.5 at
    // zoom 2.
    const double e = 7.0 / zoom;
    const RectF b = GetBounds(false);
    PointF corners[4] = {PointF(b.X, b.Y), PointF(b.X + b.Width, b.Y + b.Height), PointF(b.X + b.Width, b.Y),
                         PointF(b.X, b.Y + b.Height)};
    Matrix turn;
    turn.RotateAt(static_cast<REAL>(rotationAngle), FindCentroid(nullptr));
    turn.TransformPoints(corners, 4);
    // The order must match that of corners. The first hit wins, so where the reaches overlap in a
    // tiny box, top left goes before bottom right.
    static const ScaleType kHandles[4] = {SCALE_TOP_LEFT, SCALE_BOTTOM_RIGHT, SCALE_TOP_RIGHT, SCALE_BOTTOM_LEFT};
    scaleType = SCALE_NONE;
    for (int i = 0; i < 4; ++i) {
        if (std::fabs(q.X - corners[i].X) <= e && std::fabs(q.Y - corners[i].Y) <= e) {
            scaleType = kHandles[i];
            break;
        }
    }
    rotateHandleHeld = boundingBox.IsInRotateHandle(FindCentroid(nullptr), rotationAngle, zoom, q,
                                                    appData.GetContentScale());
    // A corner takes precedence over the rotate handle when the point hits both.
    if (scaleType != SCALE_NONE)
        moving = 4;
    else if (rotateHandleHeld)
        moving = 2;
    else
        moving = 1;
    return scaleType != SCALE_NONE || rotateHandleHeld;
}

void CFeatureItem::SetSelected(bool select, PointF point, CAppData data)
{
    if (featureType != FEATURE_TYPE_SINGLE) {
        CItem::SetSelected(select, point, data);
        return;
    }
    // Stored first because the handle test below reads the zoom from the item's own data.
    WriteAppData() = data;
    if (IsItemTypeSelectable(data.IsSelectByType(), data.GetSelectionMask(), ITEM_FEATURE) && visible) {
        moving = 0;
        if (data.GetTool() == TOOL_TRANSFORM)
            ProcessTransformEditLDown(point);
        selected = select;
    } else {
        selected = false;
    }
    // (no previous-selection flag: this deselect sets none)
    NoteDeselect(select, point, false, false);
    // Recorded last, as the state this call leaves behind; RepeatedDeselectPassOfSingle compares
    // against it.
    deselectInputs = ReadDeselectInputs();
}

// Uses the remembered deselect only while its inputs still equal those recorded by SetSelected. A
// 0 means that the shortcut does not apply.
int CFeatureItem::RepeatedDeselectPassOfSingle(std::uint64_t context)
{
    // the others' deselect is the common one, with this class's bounds
    if (featureType != FEATURE_TYPE_SINGLE || !(ReadDeselectInputs() == deselectInputs))
        return 0;
    return RepeatedDeselectPassOfMemo(context);
}

// A single feature is moved so that its centre keeps its place on the globe; its scale and angle
// stay. The other types go through the base, a fill after losing its placements.
void CFeatureItem::TransformProjection(CBaseProjection* from, CBaseProjection* to)
{
    if (featureType == FEATURE_TYPE_FILL)
        placementPoints.clear();
    if (featureType != FEATURE_TYPE_SINGLE) {
        CItem::TransformProjection(from, to);
        return;
    }
    if (from == nullptr || to == nullptr)
        return;
    const PointF c = FindCentroid(nullptr);
    // 1000 lies outside both ranges, so values that Reverse leaves untouched fail the test below.
    // That test is written as a negated range check so that NaN is refused too, and the feature
    // then stays where it is.
    double latitude = 1000.0, longitude = 1000.0;
    from->Reverse(c, latitude, longitude);
    if (!(longitude >= -180.0 && longitude <= 180.0 && latitude >= -90.0 && latitude <= 90.0))
        return;
    const PointF moved = to->Forward(latitude, longitude);
    position = PointF(position.X + moved.X - c.X, position.Y + moved.Y - c.Y);
    RefreshBox(1.0);
}

void CFeatureItem::DrawSelectionBox(Graphics* graphics, PointEditPointType kind, double scale)
{
    CItem::DrawSelectionBox(graphics, kind, scale);
    if (graphics == nullptr || (featureType != FEATURE_TYPE_PATH && featureType != FEATURE_TYPE_FILL) ||
        appData.GetTool() == TOOL_POINTS_EDIT)
        return;
    // The clone belongs to this function and takes the scaling, which leaves featurePath unscaled.
    // The pen width is scaled separately because it is not part of the path.
    std::unique_ptr<GraphicsPath> outline(featurePath->Clone());
    Matrix scaling;
    scaling.Scale(static_cast<REAL>(scale), static_cast<REAL>(scale));
    outline->Transform(&scaling);
    // White with alpha 100 of 255, so the drawing shows through the outline.
    Pen pen(Color(0x64FFFFFF), static_cast<REAL>(5.0 * scale));
    pen.SetLineJoin(LineJoinRound);
    pen.SetStartCap(LineCapFlat);
    pen.SetEndCap(LineCapFlat);
    pen.SetDashCap(DashCapRound);
    graphics->DrawPath(&pen, outline.get());
}

void CFeatureItem::SetAppData(const CAppData& data)
{
    if (SameAppData(data, appData))
        return;
    // The comparison needs the old data, so it comes before the write. A tool change drops the
    // selected segment of all but single features and refreshes the box after the new data is in
    // place; other changes are just stored.
    if (data.GetTool() != appData.GetTool()) {
        selectedSegment = featureType == FEATURE_TYPE_SINGLE ? selectedSegment : -1;
        WriteAppData() = data;
        RefreshBox(featureType == FEATURE_TYPE_SINGLE ? 1.0 : GetPenWidth());
        return;
    }
    WriteAppData() = data;
}
