// CLabelItem: bounds, centroid, hit tests, the transform tool's handles, the selection box, and
// the transforms. A point label keeps its text unrotated at position and turns it by the item
// angle; a path label keeps its guide path and glyphs in map coordinates.
#include <algorithm>
#include <cmath>
#include <memory>

#include "archive/InterfaceGlobals.h"
#include "gdiplus/Gdiplus.h"
#include "geometry/Angles.h"
#include "items/annotation/LabelItem.h"
#include "items/annotation/LabelText.h"
#include "items/core/BaseProjection.h"

using namespace Gdiplus;

namespace {

// Stands for "no area": GetDangle returns it when nothing overhangs, and the transforms return it
// when they change nothing. Callers here recognise such a result by a zero width or height, not by
// comparing with this constant.
const RectF kEmptyRect(0.0f, 0.0f, 0.0f, 0.0f);

// Uses the same sense of rotation as Matrix::RotateAt, so hit tests and drawn frames agree: (10,
// 0) turned by 90 degrees about (0, 0) becomes (0, 10). Pass the negated angle to bring a map
// point back into a label's unturned box.
PointF Turned(const PointF& p, const PointF& c, double degrees)
{
    const double t = degrees * M_PI / 180.0;
    const double x = p.X - c.X, y = p.Y - c.Y;
    return PointF(static_cast<REAL>(c.X + x * std::cos(t) - y * std::sin(t)),
                  static_cast<REAL>(c.Y + x * std::sin(t) + y * std::cos(t)));
}

// The axis-aligned bounds of the rectangle turned about the centre.
RectF TurnedBounds(const RectF& r, const PointF& c, double degrees)
{
    // All four corners are needed because any of them can become an extreme once turned. A 100 x
    // 20 box turned by 90 degrees about its centre gives 20 x 100. The pivot need not be the
    // rectangle's own centre; GetDrawnReach relies on that.
    const PointF corners[4] = {Turned(PointF(r.X, r.Y), c, degrees),
                               Turned(PointF(r.X + r.Width, r.Y), c, degrees),
                               Turned(PointF(r.X + r.Width, r.Y + r.Height), c, degrees),
                               Turned(PointF(r.X, r.Y + r.Height), c, degrees)};
    REAL left = corners[0].X, right = left, top = corners[0].Y, bottom = top;
    for (const PointF& p : corners) {
        left = std::min(left, p.X);
        right = std::max(right, p.X);
        top = std::min(top, p.Y);
        bottom = std::max(bottom, p.Y);
    }
    return RectF(left, top, right - left, bottom - top);
}

void Grow(RectF& r, double by)
{
    // Every side moves out by this amount, so width and height gain twice as much: 40 x 14 grown
    // by 3 becomes 46 x 20 around the same centre.
    const REAL g = static_cast<REAL>(by);
    r = RectF(r.X - g, r.Y - g, r.Width + 2 * g, r.Height + 2 * g);
}

// No shear, rotation or translation: only the two axis factors.
bool IsPureAxisScale(const Matrix* m)
{
    // Order is m11, m12, m21, m22, dx, dy. The test against zero is exact, so the slightest shear
    // or offset makes the answer false, while the identity counts as a pure scale with factors of
    // 1.
    REAL e[6] = {1, 0, 0, 1, 0, 0};
    m->GetElements(e);
    return e[1] == 0.0f && e[2] == 0.0f && e[4] == 0.0f && e[5] == 0.0f;
}

PointF Centre(const RectF& r)
{
    return PointF(r.X + r.Width / 2, r.Y + r.Height / 2);
}

} // namespace

RectF CLabelItem::GrownDirty(const RectF& rect)
{
    RectF r = rect;
    // The margin follows the zoom: 5 units on each side at zoom 1, 9 at zoom 2.
    Grow(r, 4.0 * appData.GetZoom() + 1.0);
    return r;
}

// ---------------------------------------------------------------- bounds

RectF CLabelItem::GetBounds(bool unrotate)
{
    // For a point label the box is the unturned one and the unrotate argument has no effect;
    // callers apply rotationAngle themselves. The layers add up from the text outwards: background
    // padding, circle, background outline, then stroke.
    if (labelType == LABEL_TYPE_POINT) {
        const RectF text = GetTextRectangle();
        RectF r = text;
        const AlignH align = properties.GetAlignment();
        if (align != ALIGN_H_LEFT && align != ALIGN_H_CENTER && align != ALIGN_H_RIGHT)
            r.X = 0.0f;
        if (properties.GetBackgroundFill().GetShow()) {
            // Padding is a quarter of the font size, rounded up: size 12 gives 3, so a 40 x 14
            // text gets a 46 x 20 background.
            Grow(r, std::ceil(properties.m_font.GetSize() * 0.25));
            if (properties.GetBackgroundShape() == BACKGROUND_SHAPE_CIRCLE) {
                // A circle needs a square box, so the shorter side is stretched to the longer one,
                // half on each side. The 46 x 20 box becomes 46 x 46 with its top 13 higher; the
                // centre, which is the label's pivot, stays where it was.
                if (r.Width > r.Height) {
                    r.Y -= (r.Width - r.Height) / 2;
                    r.Height = r.Width;
                } else {
                    r.X -= (r.Height - r.Width) / 2;
                    r.Width = r.Height;
                }
            }
            if (properties.GetBackgroundOutline().GetShow())
                Grow(r, properties.GetBackgroundOutline().GetSize());
        }
        if (properties.m_stroke.GetShow())
            Grow(r, properties.m_stroke.GetSize());
        return r;
    }

    // With unrotate set, guide and glyphs are turned back by the item angle about the centroid
    // before they are measured. Otherwise they are measured as they lie on the map and the empty
    // point goes unused.
    const PointF centre = unrotate ? FindCentroid(nullptr) : PointF();
    Matrix back;
    back.RotateAt(static_cast<REAL>(-rotationAngle), centre);
    // Works on a clone, since flattening and turning would otherwise alter the label's own guide.
    // Flattened to line segments, the guide is measured along the curve itself and not by its
    // Bezier control points.
    std::unique_ptr<GraphicsPath> guide(labelPath->Clone());
    guide->Flatten(nullptr, 0.25f);
    if (unrotate)
        guide->Transform(&back);
    RectF r;
    guide->GetBounds(&r);
    if (!text.empty()) {
        // The glyphs must match the current guide before they are measured, so a call that looks
        // like a plain query can rebuild the layout and clear geometryDirty.
        LayOutPendingText();
        GraphicsPath glyphs;
        textOnPath.GetTextPath(&glyphs);
        // A text that yields no outlines has no box to add; joining an all-zero rectangle would
        // stretch the bounds to the map's origin.
        if (glyphs.GetPointCount() > 0) {
            if (unrotate)
                glyphs.Transform(&back);
            RectF g;
            glyphs.GetBounds(&g);
            Grow(g, 2.0);
            r = labeltext::Union(r, g);
        }
    }
    const REAL x = std::trunc(r.X), y = std::trunc(r.Y);
    r = RectF(x, y, std::ceil(r.Width), std::ceil(r.Height));
    if (properties.m_stroke.GetShow())
        Grow(r, properties.m_stroke.GetSize());
    return r;
}

void CLabelItem::LayOutPendingText()
{
    // geometryDirty means the glyphs no longer match the guide. Testing it here lets every
    // measurement call this method while the layout is built once per change.
    if (!geometryDirty)
        return;
    textOnPath.BuildTextOnPath(labelPath, 1.0);
    geometryDirty = false;
}

PointF CLabelItem::FindCentroid(GraphicsPath*)
{
    // The path argument is ignored for both kinds. A point label turns about the centre of its
    // unturned box, so anything that changes the box, such as font size or padding, can move the
    // pivot too.
    if (labelType == LABEL_TYPE_PATH)
        return CItem::FindCentroid(nullptr);
    return Centre(GetBounds(false));
}

RectF CLabelItem::GetRotatedBounds()
{
    // A point label's centroid is the centre of these bounds: measured once, not twice.
    const RectF bounds = GetBounds(false);
    return TurnedBounds(bounds, labelType == LABEL_TYPE_PATH ? CItem::FindCentroid(nullptr) : Centre(bounds),
                        rotationAngle);
}

RectF CLabelItem::GetDrawnReach()
{
    const RectF bounds = GetBounds(false);
    bool grown = false;
    const RectF picture = PictureOver(bounds, &grown);
    if (labelType == LABEL_TYPE_PATH) {
        // the glyphs stand where they are laid out: the picture is drawn unturned
        const RectF turned = TurnedBounds(bounds, CItem::FindCentroid(nullptr), rotationAngle);
        return grown ? labeltext::Union(turned, picture) : turned;
    }
    // The picture may stick out further on one side than the other, so it is turned about the
    // centre of the bounds, the label's pivot, and not about its own centre.
    return TurnedBounds(picture, Centre(bounds), rotationAngle);
}

RectF CLabelItem::GetDangle()
{
    int left = 0, top = 0, right = 0, bottom = 0;
    PictureMargins(GetBounds(false), &left, &top, &right, &bottom);
    // One non-zero margin is enough, and the result is then the whole drawn reach, not just the
    // overhanging strip.
    return left != 0 || top != 0 || right != 0 || bottom != 0 ? GetDrawnReach() : kEmptyRect;
}

RectF CLabelItem::GetBoundsWithDangle()
{
    const RectF bounds = GetBounds(false);
    const RectF dangle = GetDangle();
    return dangle.Width != 0.0f && dangle.Height != 0.0f ? labeltext::Union(bounds, dangle) : bounds;
}

RectF CLabelItem::FinishDragging(ToolSubType tool, unsigned char* dragKind, std::vector<CItem*>* moved,
                                 std::vector<CItem*>* landmasses, int landmass, bool reparent)
{
    // The base class finishes the drag first, so the fraction test below sees the bounds as the
    // drag leaves them.
    const RectF dirty = CItem::FinishDragging(tool, dragKind, moved, landmasses, landmass, reparent);
    // Moved by a part of a pixel while its picture was kept: drawn again for the fraction now,
    // here at the release rather than while a parent's picture is being put together.
    const bool redrawn = PictureForAnotherFraction(GetBounds(false));
    if (redrawn)
        PreRenderItem(false, wxString(), kEmptyRect);
    // An area reported by the base class is widened to all that the label draws. If it reported
    // none but the picture was redrawn, the label's reach still has to be repainted.
    if (dirty.Width != 0.0f && dirty.Height != 0.0f)
        return labeltext::Union(dirty, GetDrawnReach());
    return redrawn ? GetDrawnReach() : dirty;
}

// ---------------------------------------------------------------- hit tests and handles

bool CLabelItem::ContainsPoint(CAppData data)
{
    const PointF p = data.m_ptDown;
    if (labelType == LABEL_TYPE_POINT) {
        // Guards the division below: a zoom of zero or less is treated as 1.
        const double zoom = data.GetZoom() > 0.0 ? data.GetZoom() : 1.0;
        RectF r = GetBounds(false);
        // Handles straddle the edge of the box, so the transform tool accepts presses slightly
        // outside it. Dividing by zoom keeps the margin at 7 on screen: 3.5 map units at zoom 2.
        // ProcessTransformEditLDown uses the same reach.
        if (appData.m_nToolSubType == TOOL_TRANSFORM)
            Grow(r, 7.0 / zoom);
        // Inside the turned rectangle: the point turned back lies inside the rectangle.
        const PointF q = Turned(p, FindCentroid(nullptr), -rotationAngle);
        return q.X >= r.X && q.X <= r.X + r.Width && q.Y >= r.Y && q.Y <= r.Y + r.Height;
    }
    if (selected && (appData.m_nToolSubType == TOOL_TRANSFORM || appData.m_nToolSubType == TOOL_POINTS_EDIT))
        return CItem::ContainsPoint(data);
    // The band along the guide widens with the text: font size 12 gives 17. The glyph outlines are
    // tried only after this misses.
    if (PathOutlineContainsPoint(labelPath, p, properties.m_font.GetSize() + 5.0))
        return true;
    GraphicsPath glyphs;
    textOnPath.GetTextPath(&glyphs);
    return glyphs.GetPointCount() > 0 && glyphs.IsVisible(p) != FALSE;
}

int CLabelItem::ProcessTransformEditMouseOver(PointF point, bool* overRotate)
{
    if (labelType == LABEL_TYPE_PATH)
        return CItem::ProcessTransformEditMouseOver(point, overRotate);
    // Both hover results are cleared before any test, so an early return for a scale handle cannot
    // leave the rotate state of an earlier mouse move.
    if (overRotate != nullptr)
        *overRotate = false;
    rotateHandleHover = false;
    const double zoom = appData.GetZoom();
    const int h = boundingBox.GetScaleType(point, rotationAngle, zoom, appData.GetContentScale());
    if (h >= 0 && h <= 7) {
        // Picks the resize cursor for the handle as it appears after turning. For angles from 0 up
        // to 360, t counts 45-degree steps, rounded to the nearest, from 0 to 8. Handle 0 at 0
        // degrees: t = 8, 6 + 8 = 14, back to 6. At 90 degrees: t = 6, 12, back to 4. One
        // subtraction of 8 is enough, as the largest sum is 17, and results stay within 2 to 9,
        // apart from the 0 and 1 returned below.
        static const int row[8] = {6, 5, 4, 7, 3, 8, 9, 2};
        const int t = static_cast<int>(static_cast<unsigned char>(static_cast<int>((360.0 - rotationAngle + 22.5) / 45.0)));
        int cursor = row[h] + t;
        if (cursor > 9)
            cursor -= 8;
        return cursor;
    }
    if (boundingBox.IsInRotateHandle(FindCentroid(nullptr), rotationAngle, zoom, point, appData.GetContentScale())) {
        if (overRotate != nullptr)
            *overRotate = true;
        rotateHandleHover = true;
        // Zero is also the answer for a point outside the label; overRotate and rotateHandleHover
        // tell the two apart.
        return 0;
    }
    return boundingBox.Contains(point, rotationAngle) ? 1 : 0;
}

bool CLabelItem::ProcessTransformEditLDown(PointF point)
{
    if (labelType == LABEL_TYPE_PATH)
        return CItem::ProcessTransformEditLDown(point);
    const double zoom = appData.GetZoom() > 0.0 ? appData.GetZoom() : 1.0;
    const double k = 7.0 / zoom;
    const RectF b = GetBounds(false);
    const PointF c = FindCentroid(nullptr);
    struct Corner {
        ScaleType type;
        PointF at;
    };
    // The order decides ties: on a label so small that the catch areas overlap, the first match
    // wins, so the bottom right corner beats the top right.
    const Corner corners[4] = {{SCALE_TOP_LEFT, PointF(b.X, b.Y)},
                               {SCALE_BOTTOM_RIGHT, PointF(b.X + b.Width, b.Y + b.Height)},
                               {SCALE_TOP_RIGHT, PointF(b.X + b.Width, b.Y)},
                               {SCALE_BOTTOM_LEFT, PointF(b.X, b.Y + b.Height)}};
    // Reset on each press, because Scale later reads scaleType to learn which corner is held.
    scaleType = SCALE_NONE;
    for (const Corner& corner : corners) {
        const PointF at = Turned(corner.at, c, rotationAngle);
        // The corner is turned with the label but its catch area stays an upright square, reaching
        // k map units each way.
        if (std::fabs(at.X - point.X) <= k && std::fabs(at.Y - point.Y) <= k) {
            scaleType = corner.type;
            break;
        }
    }
    const bool rotate = boundingBox.IsInRotateHandle(c, rotationAngle, zoom, point, appData.GetContentScale());
    rotateHandleHeld = rotate;
    // 4 is scaling, 2 rotating, 1 neither. A corner takes precedence where it overlaps the rotate
    // handle, and the method returns true only if one of the two was grabbed.
    moving = scaleType != SCALE_NONE ? 4 : rotate ? 2 : 1;
    return moving != 1;
}

void CLabelItem::DrawSelectionBox(Graphics* graphics, PointEditPointType kind, double zoom)
{
    if (editing || graphics == nullptr)
        return;
    if (labelType == LABEL_TYPE_PATH) {
        // The guide is in map coordinates, so a copy is scaled to the zoomed surface; it is drawn
        // first and lies beneath the base class's box.
        std::unique_ptr<GraphicsPath> guide(labelPath->Clone());
        Matrix scale;
        scale.Scale(static_cast<REAL>(zoom), static_cast<REAL>(zoom));
        guide->Transform(&scale);
        Pen pen(Color(255, 200, 200, 200), static_cast<REAL>(2.0 * zoom));
        pen.SetLineJoin(LineJoinRound);
        pen.SetDashCap(DashCapRound);
        graphics->DrawPath(&pen, guide.get());
        CItem::DrawSelectionBox(graphics, kind, zoom);
        return;
    }
    if (appData.m_nToolSubType == TOOL_TRANSFORM) {
        CItem::DrawSelectionBox(graphics, kind, zoom);
        return;
    }
    const RectF b = GetBounds(false);
    const PointF c = FindCentroid(nullptr);
    const REAL z = static_cast<REAL>(zoom);
    GraphicsPath frame;
    // Coordinates are multiplied by zoom, not the graphics, so the pens below stay 1 wide at every
    // zoom. The pivot has to be scaled in the same way.
    frame.AddRectangle(RectF(b.X * z, b.Y * z, b.Width * z, b.Height * z));
    Matrix turn;
    turn.RotateAt(static_cast<REAL>(rotationAngle), PointF(c.X * z, c.Y * z));
    frame.Transform(&turn);
    // Solid white goes under the black dashes, so the frame shows on both dark and light maps.
    Pen white(Color(255, 255, 255, 255), 1.0f);
    graphics->DrawPath(&white, &frame);
    Pen black(Color(255, 0, 0, 0), 1.0f);
    const REAL dashes[4] = {4, 4, 4, 4};
    black.SetDashPattern(dashes, 4);
    graphics->DrawPath(&black, &frame);
}

// ---------------------------------------------------------------- transforms

// The glyphs move with the guide path, then are laid out along it again before they are next
// measured or drawn: where a layout places a glyph depends on the path's place (its start is
// taken at whole units), so moved glyphs can stand a unit or two from where a full render, or
// the map opened again, lays them. A layout still pending (a copy's) is made first, from the
// guide path before it moves: made within the move, it would replace the moved glyphs with ones
// along the unmoved guide.
RectF CLabelItem::TransformPathLabel(Matrix* matrix, bool preRender)
{
    if (!text.empty())
        LayOutPendingText();
    // For a pure scale the old glyph outlines are left alone, since stretching them would distort
    // the letters; the new layout requested below replaces them. Other matrices carry the glyphs
    // along until then.
    if (!IsPureAxisScale(matrix))
        textOnPath.TransformTextPath(matrix);
    RectF dirty = CItem::Transform(matrix, false);
    // Set after the guide has moved, so that the next LayOutPendingText works from its new place.
    geometryDirty = true;
    if (preRender)
        PreRenderItem(false, wxString(), kEmptyRect);
    // the glyphs as laid out along the moved guide
    AddAutoLabelRect(&dirty);
    return dirty;
}

void CLabelItem::ReRenderAll(RectF rect, std::vector<int>* ids, UndoRedoAction action, UndoRedoTarget target)
{
    CItem::ReRenderAll(rect, ids, action, target);
    // Only a move is checked: it can leave the label at a different fraction of a pixel from the
    // one its picture was drawn for.
    if (action == UNDO_ACTION_MOVE && PictureForAnotherFraction(GetBounds(false)))
        PreRenderItem(false, wxString(), rect);
}

RectF CLabelItem::Transform(Matrix* matrix, bool preRender)
{
    if (matrix == nullptr)
        return kEmptyRect;
    if (labelType == LABEL_TYPE_PATH)
        return TransformPathLabel(matrix, preRender);
    // Taken before anything changes, because the area the label leaves must be repainted as well
    // as the one it enters.
    const RectF before = GetDrawnReach();
    const RectF b = GetBounds(false);
    const PointF half(b.Width / 2, b.Height / 2);
    // Only this centre point goes through the matrix; text size and angle stay as they are. With a
    // 40 x 20 box at position (100, 50), a shift by (10, 5) takes (120, 60) to (130, 65), and
    // position becomes (110, 55). Rotate changes the angle itself before calling here.
    const PointF c(position.X + half.X, position.Y + half.Y);
    PointF moved = c;
    matrix->TransformPoints(&moved, 1);
    position = PointF(moved.X - half.X, moved.Y - half.Y);
    if (preRender)
        PreRenderItem(false, wxString(), kEmptyRect);
    const RectF after = GetDrawnReach();
    // The selection box receives the plain offset even if the matrix turns or scales, to match
    // what happened to position.
    Matrix shift;
    shift.Translate(moved.X - c.X, moved.Y - c.Y);
    boundingBox.Transform(&shift);
    return GrownDirty(labeltext::Union(before, after));
}

RectF CLabelItem::TransformWithScale(Matrix* matrix, bool refresh)
{
    if (matrix == nullptr)
        return kEmptyRect;
    if (labelType == LABEL_TYPE_PATH)
        return TransformPathLabel(matrix, refresh);
    const RectF before = GetDrawnReach();
    const RectF b = GetBounds(false);
    const PointF c(position.X + b.Width / 2, position.Y + b.Height / 2);
    REAL e[6] = {1, 0, 0, 1, 0, 0};
    matrix->GetElements(e);
    // The horizontal factor alone drives the font size: 2 turns size 12 into 24. A matrix with any
    // shear, rotation or offset leaves the size alone and just moves the label.
    const double f = IsPureAxisScale(matrix) ? e[0] : 1.0;
    // A factor of 0 or less (or not a number) would make a font the library refuses.
    if (std::isfinite(f) && f > 0.0)
        properties.m_font.SetSize(properties.m_font.GetSize() * f);
    // Measured again because the new font size changes the box; the centre c still comes from the
    // old one.
    const RectF b2 = GetBounds(false);
    position = PointF(c.X - b2.Width / 2, c.Y - b2.Height / 2);
    PointF moved = c;
    matrix->TransformPoints(&moved, 1);
    // Centres the resized box on the moved point: with c at (120, 60) and a factor of 2, the
    // centre goes to (240, 120), and an 80 x 40 box puts position at (200, 100).
    position = PointF(moved.X - b2.Width / 2, moved.Y - b2.Height / 2);
    if (refresh) {
        RefreshSelectionBox(1.0);
        PreRenderItem(false, wxString(), kEmptyRect);
    }
    return labeltext::Union(before, GetDrawnReach());
}

RectF CLabelItem::Scale(PointF from, PointF to, bool keepProportions, bool dragging, bool flag)
{
    if (labelType == LABEL_TYPE_PATH)
        return CItem::Scale(from, to, keepProportions, dragging, false);
    (void)flag;
    const RectF before = GetDrawnReach();
    WriteAppData().m_bDragging = dragging;
    const RectF b = GetBounds(false);
    const PointF c = FindCentroid(nullptr);
    const PointF tl(b.X, b.Y), tr(b.X + b.Width, b.Y), bl(b.X, b.Y + b.Height),
        br(b.X + b.Width, b.Y + b.Height);
    PointF reference, fixedCorner;
    bool corner = true;
    // The dragged corner picks two others: reference is the far end of the same horizontal edge,
    // used to measure the new width, and fixedCorner is the diagonal opposite, which must stay put
    // on the map.
    switch (scaleType) {
    case SCALE_TOP_LEFT:
        reference = tr;
        fixedCorner = br;
        break;
    case SCALE_TOP_RIGHT:
        reference = tl;
        fixedCorner = bl;
        break;
    case SCALE_BOTTOM_LEFT:
        reference = br;
        fixedCorner = tr;
        break;
    case SCALE_BOTTOM_RIGHT:
        reference = bl;
        fixedCorner = tl;
        break;
    default:
        corner = false;
        break;
    }
    double f = 1.0;
    if (corner && b.Width > 0.0f) {
        const PointF q = Turned(reference, c, rotationAngle);
        // The new width is the pointer's distance from the reference corner, which holds at any
        // angle: 150 away on a box 100 wide gives 1.5, so size 20 becomes 30. One factor serves
        // both directions, so the text keeps its proportions.
        f = std::hypot(double(to.X) - q.X, double(to.Y) - q.Y) / b.Width;
        if (!std::isfinite(f))
            f = 1.0;
    }
    // The limits apply to the resulting size, not the factor: size 20 with a factor of 0.1 ends at
    // 6, not 2.
    properties.m_font.SetSize(std::clamp(properties.m_font.GetSize() * f, 6.0, 1000.0));
    if (corner) {
        const PointF oldAt = Turned(fixedCorner, c, rotationAngle);
        const RectF b2 = GetBounds(false);
        const PointF c2 = FindCentroid(nullptr);
        // The same corner of the new box, relative to its own top-left.
        const PointF corner2(b2.X + (fixedCorner.X - b.X) * (b2.Width / (b.Width > 0 ? b.Width : 1)),
                             b2.Y + (fixedCorner.Y - b.Y) * (b2.Height / (b.Height > 0 ? b.Height : 1)));
        const PointF newAt = Turned(corner2, c2, rotationAngle);
        // Resizing shifts both the box and its pivot, so the fixed corner lands elsewhere once
        // turned. Position takes up the gap: if that corner came out 25 units too far left,
        // position.X gains 25.
        position.X += oldAt.X - newAt.X;
        position.Y += oldAt.Y - newAt.Y;
    }
    const RectF after = GetDrawnReach();
    RefreshSelectionBox(1.0);
    PreRenderItem(false, wxString(), kEmptyRect);
    return GrownDirty(labeltext::Union(before, after));
}

RectF CLabelItem::Rotate(double degrees, PointF pivot, bool dragging, bool aroundPivot)
{
    if (labelType == LABEL_TYPE_PATH)
        return CItem::Rotate(degrees, pivot, dragging, aroundPivot);
    const RectF before = GetDrawnReach();
    WriteAppData().m_bDragging = dragging;
    // The angle is changed here because Transform only moves the centre and leaves the text's
    // angle alone. It must precede that call, which renders the picture at the new angle.
    rotationAngle = NormalizeAngle(rotationAngle + degrees);
    const RectF after = GetDrawnReach();
    RefreshSelectionBox(1.0);
    const PointF centre = aroundPivot ? pivot : FindCentroid(nullptr);
    Matrix turn;
    turn.RotateAt(static_cast<REAL>(degrees), centre);
    const RectF moved = Transform(&turn, true);
    RefreshSelectionBox(1.0);
    PostSelectionChangeEvent(true);
    // Covers three places: the label as it was, turned on the spot, and carried round the pivot.
    return labeltext::Union(GrownDirty(labeltext::Union(before, after)), moved);
}

RectF CLabelItem::Rotate(PointF from, PointF to, bool dragging)
{
    if (labelType == LABEL_TYPE_PATH)
        return CItem::Rotate(from, to, dragging);
    WriteAppData().m_bDragging = dragging;
    const PointF c = FindCentroid(nullptr);
    // The turn is the difference between the pointer's directions from the centre before and
    // after, converted from radians to degrees.
    double a = (static_cast<double>(std::atan2(to.Y - c.Y, to.X - c.X)) -
                static_cast<double>(std::atan2(from.Y - c.Y, from.X - c.X))) *
               57.29577951308232;
    // Stops a value that is not a number from reaching rotationAngle, where every later
    // measurement would inherit it.
    if (!std::isfinite(a))
        return kEmptyRect;
    if (appData.m_bShiftDown) {
        // With Shift held the turn goes in whole steps of 15, cut toward zero: 37 gives 30 and -37
        // gives -30. A turn of 15 or less changes nothing. The steps add to the current angle, so
        // a label at 10 degrees goes to 40, not to a multiple of 15.
        if (std::fabs(a) <= 15.0)
            return kEmptyRect;
        a = 15.0 * std::trunc(a / 15.0);
    }
    const RectF before = GetDrawnReach();
    rotationAngle = NormalizeAngle(rotationAngle + a);
    const RectF after = GetDrawnReach();
    RefreshSelectionBox(1.0);
    PreRenderItem(false, wxString(), kEmptyRect);
    return GrownDirty(labeltext::Union(before, after));
}

void CLabelItem::TransformProjection(CBaseProjection* from, CBaseProjection* to)
{
    if (labelType == LABEL_TYPE_PATH) {
        CItem::TransformProjection(from, to);
        return;
    }
    if (from == nullptr || to == nullptr)
        return;
    const RectF b = GetBounds(false);
    const PointF half(b.Width / 2, b.Height / 2);
    const PointF c(position.X + half.X, position.Y + half.Y);
    // Deliberately outside the valid range, so if Reverse leaves them untouched the check below
    // stops the move.
    double latitude = 1000.0, longitude = 1000.0;
    from->Reverse(c, latitude, longitude);
    // Written as "not within range" so that a value that is not a number also fails, leaving the
    // label where it was.
    if (!(longitude >= -180.0 && longitude <= 180.0 && latitude >= -90.0 && latitude <= 90.0))
        return;
    const PointF moved = to->Forward(latitude, longitude);
    // Only the centre is reprojected; the text keeps its size and angle, and nothing is rendered
    // here.
    position = PointF(moved.X - half.X, moved.Y - half.Y);
}
