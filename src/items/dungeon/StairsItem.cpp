// CStairsItem: construction, the drawing clicks, records and settings, the angle handles,
// transforms, bounds, perimeter, hit tests, storage and the SVG output.
#include "items/dungeon/StairsItem.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "archive/XMLArchive.h"
#include "io/SvgGraphics.h"
#include "items/core/DirtyRect.h"
#include "items/core/ItemRecord.h"
#include "items/dungeon/StairsDrawing.h"
#include "properties/PropertySolidFill.h"

using namespace Gdiplus;
using namespace stairsdraw;

namespace {

// Keeps stairs as a path plus, for the curved kinds, a centre in startPoint, a corner in endPoint
// and two angles in radians. AddPoint collects clicks, CreateStairs turns them into a finished
// item, and later edits go through MovePoints, Transform and SetProperties, which render the item
// again. For curved stairs stairsPath holds the closed ellipse whatever the sweep, so bounds come
// from it while the perimeter, handles and SVG are built anew from the angles. Segment stairs use
// stairsPath as the line they run along and leave node editing to CItem.
const PointF kUnset(-1.0f, -1.0f);
const RectF kEmpty(0.0f, 0.0f, 0.0f, 0.0f);
// An X or Y of -1 in cachedBounds means that the bounds have to be worked out again. Transform
// checks for it before shifting them.
const RectF kStale(-1.0f, -1.0f, 0.0f, 0.0f);

bool IsUnset(PointF p) { return p.X == -1.0f || p.Y == -1.0f; }

// Brings an angle once into 0 .. 2 pi (one turn added or taken away).
double WrapOnce(double a)
{
    // One turn at most is corrected: 7.0 becomes about 0.72, but 14.0 would still lie above the
    // range. Callers keep their sums within one turn of it. Exactly 2 pi stays, so a full sweep
    // does not collapse to 0.
    if (a > kTwoPi)
        return a - kTwoPi;
    if (a < 0.0)
        return a + kTwoPi;
    return a;
}

// The direction of p seen from c: the screen angle in -3 pi / 2 .. pi / 2.
double DirectionFrom(PointF c, PointF p)
{
    // A point to the right of the centre gives 0, above -pi / 2, to the left -pi and below -3 pi /
    // 2. The angle grows clockwise on screen, as GDI+ arcs do.
    return -(std::atan2(double(c.X) - p.X, double(c.Y) - p.Y) + kPi / 2.0);
}

// x truncated towards zero, the size rounded up.
RectF Snapped(const RectF& r)
{
    return RectF(std::trunc(r.X), std::trunc(r.Y), std::ceil(r.Width), std::ceil(r.Height));
}

RectF Grown(const RectF& r, double dx, double dy)
{
    // Each side moves out by the given amount, so the width grows by twice dx: a width of 10 grown
    // by 5 becomes 20.
    return RectF(REAL(r.X - dx), REAL(r.Y - dy), REAL(r.Width + 2 * dx), REAL(r.Height + 2 * dy));
}

} // namespace

// ---------------------------------------------------------------- construction and copies

CStairsItem::CStairsItem()
    : stairsPath(new GraphicsPath())
{
    itemType = ITEM_STAIRS;
    pathType = PATH_KIND_OPEN;
    // AddPoint recognises the first click of segment stairs by this value.
    startingPoint = kUnset;
    boundingBox.SetCornerHandlesOnly(true);
}

// The item's own path must exist before the assignment in the body, which resets and fills it.
// CItem is copied by its constructor and then once more by that assignment.
CStairsItem::CStairsItem(const CStairsItem& source)
    : CItem(source)
    , stairsPath(new GraphicsPath())
{
    *this = source;
}

CStairsItem& CStairsItem::operator=(const CStairsItem& source)
{
    // Needed for more than speed: the path is emptied before it is filled from the source, so
    // assigning an item to itself would lose its geometry.
    if (this == &source)
        return *this;
    CItem::operator=(source);
    itemType = ITEM_STAIRS;
    startingPoint = source.startingPoint;
    selected = source.selected;
    toolSettings = source.toolSettings;
    selectedSegment = source.selectedSegment;
    endPoint = source.endPoint;
    startPoint = source.startPoint;
    startAngle = source.startAngle;
    sweepAngle = source.sweepAngle;
    stairType = source.stairType;
    properties = source.properties;
    // The copy starts with the record's flags cleared, as SetProperties also leaves them after
    // taking over a record.
    properties.ResetFlags();
    stairsPath->Reset();
    // The points are copied into this item's own path object. Sharing the pointer would make two
    // destructors delete the same path.
    stairsPath->AddPath(source.stairsPath, FALSE);
    // Just the pointer is taken over, so both items use one texture list and the destructor here
    // leaves it alone.
    textureImageList = source.textureImageList;
    boundingBox.SetCornerHandlesOnly(true);
    return *this;
}

CStairsItem::~CStairsItem()
{
    delete stairsPath;
}

CItem* CStairsItem::Clone()
{
    // The caller receives a new object and has to delete it.
    auto* copy = new CStairsItem();
    *copy = *this;
    return copy;
}

// Brings the item back to the state before the first click. The properties and tool settings are
// kept, so the next stairs are drawn with the same choices.
void CStairsItem::Reset()
{
    startingPoint = kUnset;
    endPoint = kUnset;
    startPoint = kUnset;
    stairsPath->Reset();
    clickPath->Reset();
    for (int i = 0; i < 4; ++i)
        bezierPoints[i] = kUnset;
    freehandCount = 0;
    // Forgets the slot without freeing a bitmap. With no slot the arc drawings go back to their
    // live preview.
    renderBitmap = nullptr;
    spiralState = 0;
    startAngle = 0.0;
    // A full turn is the sweep until the last click sets one, so the size and start previews show
    // the whole ellipse.
    sweepAngle = kTwoPi;
}

// Sets the four values and nothing more: stairsPath, the cached bounds and the rendered image stay
// as they are. CreateStairs rebuilds the path from these values.
void CStairsItem::SetSpiralParameters(double start, double sweep, PointF centre, PointF corner)
{
    startAngle = start;
    sweepAngle = sweep;
    startPoint = centre;
    endPoint = corner;
}

double CStairsItem::GetAspect() const
{
    const int w = toolSettings.ProportionWidth, h = toolSettings.ProportionHeight;
    // A proportion of 4 wide by 3 high gives 0.75. A zero or negative side falls back to 1, which
    // also avoids a division by zero.
    return w > 0 && h > 0 ? double(h) / double(w) : 1.0;
}

void CStairsItem::AddStairsArc(GraphicsPath* path, PointF corner, double start, double sweep, double& width,
                               double& height)
{
    // Adds the centre, the proportion flag and the aspect that arcs of one item must share, so
    // that outer, inner and middle arcs match. Callers that need just the width and height pass a
    // null path.
    AddArcToPath(path, corner, startPoint, start, sweep, toolSettings.FixedProportions, true, GetAspect(), width,
                 height);
}

// ---------------------------------------------------------------- clicks

void CStairsItem::AddPoint(PointF p)
{
    // Curved stairs take four clicks: centre, size, start and sweep. spiralState counts them, and
    // later clicks are ignored once it reaches 4.
    if (toolSettings.StairKind != STAIR_TYPE_SEGMENT) {
        const PointF c = startPoint;
        const int size = properties.m_size;
        switch (spiralState) {
        case 0:
            startingPoint = p;
            startPoint = p;
            spiralState = 1;
            break;
        case 1: {
            const double dx = std::fabs(double(p.X) - c.X), dy = std::fabs(double(p.Y) - c.Y);
            // With the centre at (100, 100), a size of 50 and a click at (180, 120), dy is too
            // small. The corner becomes (180, 151): the height is raised to the minimum and the
            // wider reach is kept.
            if (size > dy || size > dx) {
                // Nearer than the band width: the smallest ellipse that holds the band, keeping a
                // wider horizontal reach of the click.
                endPoint.Y = REAL(c.Y + size + 1);
                endPoint.X = REAL(c.X + std::max(dx, double(size) + 1.0));
            } else {
                endPoint = PointF(p.X, REAL(c.Y + dy));
            }
            spiralState = 2;
            break;
        }
        case 2:
            startAngle = DirectionFrom(c, p);
            spiralState = 3;
            break;
        case 3: {
            // Both directions lie in -3 pi / 2 .. pi / 2, so their difference is within one turn
            // and adding 2 pi once is enough.
            const double v = DirectionFrom(c, p) - startAngle;
            sweepAngle = v < 0.0 ? v + kTwoPi : v;
            spiralState = 4;
            break;
        }
        default:
            break;
        }
        return;
    }

    if (IsUnset(startingPoint)) {
        startingPoint = p;
        freehandPoints[0] = p;
        return;
    }
    // After the first click the path is still empty and startingPoint stands for its last point.
    // Later the last two path points give the end of the run and the leg before it.
    const int count = GetNumberPoints();
    PointF last = startingPoint, before = kUnset;
    if (count != 1) {
        last = before = PointF(0.0f, 0.0f);
        const INT n = stairsPath->GetPointCount();
        if (n > 0) {
            std::vector<PointF> pts(static_cast<size_t>(n));
            stairsPath->GetPathPoints(pts.data(), n);
            last = pts.back();
            before = n > 1 ? pts[static_cast<size_t>(n - 2)] : pts.back();
        }
    }
    // A click within half a unit of the last point on both axes is dropped, so a double click adds
    // no leg of zero length.
    if (std::fabs(p.X - last.X) <= 0.5f && std::fabs(p.Y - last.Y) <= 0.5f)
        return;
    if (toolSettings.PenType == PEN_LINE) {
        // Preview points hold a leg already worked out and are added as they are, without the fold
        // test below.
        if (!previewPoints.empty()) {
            stairsPath->AddLines(previewPoints.data(), static_cast<INT>(previewPoints.size()));
        } else {
            // The view keeps the preview point on the pointer; without one the click stands in.
            const PointF r = IsUnset(previewPoint) ? p : previewPoint;
            // The first leg has nothing to fold against. With the run going from (0, 0) to (10,
            // 0), a next point at (2, 1) turns back too sharply and is refused, while (20, 0) goes
            // straight on and is accepted.
            if (count > 1 && !IsFoldAccepted(before, last, r))
                return;
            stairsPath->AddLine(last, p);
        }
    } else if (toolSettings.PenType == PEN_BEZIER) {
        // The curve starts out flat: its first control point is the old end, the other three are
        // the click. stairsPath is not extended in this branch.
        bezierPoints[0] = last;
        bezierPoints[1] = bezierPoints[2] = bezierPoints[3] = p;
    }
    // Reached after the duplicate and fold tests have passed, so refused clicks do not enter
    // clickPath.
    clickPath->AddLine(last, p);
}

void CStairsItem::CreateStairs(CTileImageList* textures, Bitmap** slot)
{
    // A null argument keeps the texture list or slot the item already has.
    if (textures != nullptr)
        textureImageList = textures;
    if (slot != nullptr)
        renderBitmap = slot;
    if (stairType != STAIR_TYPE_SEGMENT) {
        stairsPath->Reset();
        double w = 0.0, h = 0.0;
        // The whole turn is stored even for a partial sweep. GetBounds and the dashed ellipse of
        // the selection use this path, so the bounds stay put while the angle handles are dragged.
        AddStairsArc(stairsPath, endPoint, startAngle, kTwoPi, w, h);
    }
    // With no preview point the preview rules can no longer overwrite the angles and the corner.
    previewPoint = kUnset;
    itemID = GetNewUniqueID();
    geometryDirty = true;
    RefreshBox();
    PreRenderItem(false, wxString(), kEmpty);
}

// ---------------------------------------------------------------- records and settings

void CStairsItem::SetToolSettings(CToolSettings* settings)
{
    // The record has to be a CStairsToolSettings, because the cast below is not checked.
    if (settings == nullptr)
        return;
    CItem::SetToolSettings(settings);
    // The stairs tool's record travels whole, its stair type included.
    toolSettings = *static_cast<CStairsToolSettings*>(settings);
    // The clicks go by StairKind, while drawing, bounds and hit tests go by stairType. Setting
    // both here keeps them in step.
    stairType = toolSettings.StairKind;
}

// Returns true when the item took over something new. A locked item, a record of another kind and
// a record equal to the present one leave it untouched.
bool CStairsItem::SetProperties(CItemProperties* record)
{
    if (record == nullptr || record->GetItemType() != ITEM_STAIRS || propertiesLocked)
        return false;
    auto* given = dynamic_cast<CStairsProperties*>(record);
    if (given == nullptr)
        return false;
    const CStairsProperties copy(*given);
    if (copy == properties)
        return false;
    // A changed name does not alter the picture, so the record is stored without rendering again.
    if (properties.IsOnlyNameDif(&copy)) {
        properties = copy;
        properties.ResetFlags();
        return true;
    }
    CStairsProperties next(properties);
    next = copy;
    const bool geometry = next.m_stepOutline.GetSize() != properties.m_stepOutline.GetSize() ||
                          next.m_size != properties.m_size || next.m_railingShow != properties.m_railingShow ||
                          next.m_railingWidth != properties.m_railingWidth;
    // The cached bounds are dropped now, but the box is refreshed after the new record is in
    // place, because GetBounds reads its sizes from properties.
    if (geometry)
        cachedBounds = kStale;
    properties = copy;
    properties.ResetFlags();
    if (geometry)
        RefreshBox();
    PreRenderItem(false, wxString(), kEmpty);
    return true;
}

// ---------------------------------------------------------------- selection and following

void CStairsItem::SetSelected(bool select, PointF point, CAppData data)
{
    SetSelectedOpenPath(select, point, data);
}

CItem* CStairsItem::PointFollow(PointF, ItemType, CItem*)
{
    // Stairs offer other items no point to follow, whatever the position or item type. The variant
    // with two points also leaves its FollowType argument unwritten.
    return nullptr;
}

CItem* CStairsItem::PointFollowComplex(PointF, PointF, ItemType, FollowType*)
{
    return nullptr;
}

// ---------------------------------------------------------------- angle handles

bool CStairsItem::GetSpiralAngleHandlePoints(PointF* first, PointF* last, double scale)
{
    double w = 0.0, h = 0.0;
    AddStairsArc(nullptr, endPoint, startAngle, sweepAngle, w, h);
    // Written as a negated test so that a width or height that is not a number is turned away as
    // well.
    if (!(w > 0.0) || !(h > 0.0))
        return false;
    const double a = w / 2.0, b = h / 2.0;
    const double size = properties.m_size;
    const double cx = a < size ? a - 1.0 : size;
    const double cy = b < size ? b - 1.0 : size;
    GraphicsPath handle;
    // The handles sit at the two ends of an arc along the middle of the band: a half width of 100
    // and a size of 40 put it 80 from the centre. a and b were taken before this call overwrites w
    // and h.
    AddStairsArc(&handle, PointF(REAL(startPoint.X + a - cx / 2.0), REAL(endPoint.Y + b - cy / 2.0)), startAngle,
                 sweepAngle, w, h);
    Matrix m;
    m.Scale(REAL(scale), REAL(scale));
    handle.Transform(&m);
    const INT n = handle.GetPointCount();
    if (n < 2)
        return false;
    std::vector<PointF> pts(static_cast<size_t>(n));
    handle.GetPathPoints(pts.data(), n);
    // Either output may be null when the caller wants one handle. On a false result neither has
    // been written.
    if (first != nullptr)
        *first = pts.front();
    if (last != nullptr)
        *last = pts.back();
    return true;
}

// Gives 1 for the start handle, 2 for the end handle and 0 for none. The start is tested first and
// wins where both overlap, as on a full turn.
int CStairsItem::HandleUnder(PointF point)
{
    PointF first, last;
    if (!GetSpiralAngleHandlePoints(&first, &last, 1.0))
        return 0;
    if (IsOverPointEdit(point, first, POINT_EDIT_CONTROL_POINTS))
        return 1;
    if (IsOverPointEdit(point, last, POINT_EDIT_CONTROL_POINTS))
        return 2;
    return 0;
}

bool CStairsItem::IsOverNode(PointF point)
{
    if (stairType == STAIR_TYPE_SEGMENT)
        return CItem::IsOverNode(point);
    return HandleUnder(point) != 0;
}

void CStairsItem::SelectNode(PointEditPointType kind, PointF point)
{
    if (stairType == STAIR_TYPE_SEGMENT) {
        CItem::SelectNode(kind, point);
        return;
    }
    // The selection is cleared before the handles are tested, so a click beside both leaves no
    // point selected.
    selectedPoint = kUnset;
    selectedSegmentStart = selectedSegmentEnd = -1;
    subpathSegmentStart = subpathSegmentEnd = -1;
    selectedPointSubpath = -1;
    PointF first, last;
    if (!GetSpiralAngleHandlePoints(&first, &last, 1.0))
        return;
    if (IsOverPointEdit(point, first, POINT_EDIT_CONTROL_POINTS))
        selectedPoint = first;
    else if (IsOverPointEdit(point, last, POINT_EDIT_CONTROL_POINTS))
        selectedPoint = last;
}

RectF CStairsItem::MovePoints(PointF from, PointF to, bool dragging)
{
    if (stairType == STAIR_TYPE_SEGMENT)
        return CItem::MovePoints(from, to, dragging);
    // The drag flag makes the arc drawings fall back to their outline form until a call with
    // dragging false.
    appData.m_bDragging = dragging;
    PointF first, last;
    if (!GetSpiralAngleHandlePoints(&first, &last, 1.0))
        return kEmpty;
    const PointF c = startPoint;
    // phi is the negated direction of the pointer, in -pi / 2 .. 3 pi / 2. Straight below the
    // centre it is 3 pi / 2, which the next step turns into the stored angle pi / 2.
    const double phi = std::atan2(double(c.X) - to.X, double(c.Y) - to.Y) + kPi / 2.0;
    // The angle of the pointer in 0 .. 2 pi as the stored angles keep it.
    const double pointer = phi < -kTwoPi ? -kTwoPi - phi : (phi > 0.0 ? kTwoPi - phi : -phi);
    if (selectedPoint.Equals(first)) {
        // Moving the start must leave the end in place, so the sweep grows by what the start goes
        // back. Start 90 and sweep 90 degrees with the pointer at 45 give d = 45, a sweep of 135
        // and a start of 45; the end stays at 180.
        const double d = WrapOnce(startAngle + phi);
        sweepAngle = WrapOnce(sweepAngle + d);
        startAngle = pointer;
        // The selection is known by its coordinates and compared exactly, so the moved handle is
        // read back. Otherwise the next step of the drag would find no match.
        GetSpiralAngleHandlePoints(&selectedPoint, nullptr, 1.0);
    } else if (selectedPoint.Equals(last)) {
        // The start is brought into 0 .. 2 pi first, so that its difference from the pointer needs
        // a single wrap.
        startAngle = WrapOnce(startAngle);
        sweepAngle = WrapOnce(pointer - startAngle);
        GetSpiralAngleHandlePoints(nullptr, &selectedPoint, 1.0);
    }
    const RectF bounds = GetBounds(false);
    PreRenderItem(false, wxString(), kEmpty);
    return bounds;
}

RectF CStairsItem::DrawItemPoints(Graphics* graphics, PointEditPointType kind, double scale)
{
    if (stairType == STAIR_TYPE_SEGMENT)
        return CItem::DrawItemPoints(graphics, kind, scale);
    PointF handles[2];
    if (graphics != nullptr && GetSpiralAngleHandlePoints(&handles[0], &handles[1], scale)) {
        const SmoothingMode saved = graphics->GetSmoothingMode();
        graphics->SetSmoothingMode(SmoothingModeAntiAlias);
        Pen outline(Color(0xFF000000), 2.0f);
        for (const PointF& h : handles) {
            // selectedPoint is kept in map units, while the handles were fetched at the drawing
            // scale, so they are divided back before comparing. A scale of 0 marks neither.
            const bool chosen = scale != 0.0 && selectedPoint.Equals(PointF(REAL(h.X / scale), REAL(h.Y / scale)));
            SolidBrush fill(Color(chosen ? 0xFFFFFFFF : 0xFFFF0000));
            // The mark is 8 output units across at any zoom, because the scale is already in the
            // handle's position.
            const RectF mark(h.X - 4.0f, h.Y - 4.0f, 8.0f, 8.0f);
            graphics->FillEllipse(&fill, mark);
            graphics->DrawEllipse(&outline, mark);
        }
        graphics->SetSmoothingMode(saved);
    }
    // Five units cover the mark's radius of 4 and the half of the 2 wide outline that lies outside
    // it.
    return Grown(GetBounds(false), 5.0, 5.0);
}

void CStairsItem::DrawSelectionBox(Graphics* graphics, PointEditPointType kind, double scale)
{
    if (graphics == nullptr)
        return;
    CItem::DrawSelectionBox(graphics, kind, scale);
    // A scale of 0 stands for the present zoom. CItem has been given the value as it came in.
    if (scale == 0.0)
        scale = appData.GetZoom();
    Matrix m;
    m.Scale(REAL(scale), REAL(scale));
    if (appData.m_nToolSubType == TOOL_SELECT && selectedSegment >= 0) {
        std::vector<std::unique_ptr<GraphicsPath>> figures = SplitFigures(stairsPath);
        // The figures are split afresh, so a selected index that is past their number draws
        // nothing.
        if (static_cast<size_t>(selectedSegment) < figures.size()) {
            GraphicsPath* figure = figures[static_cast<size_t>(selectedSegment)].get();
            figure->Transform(&m);
            const int size = properties.m_size;
            Pen pen(Color(0x78FFFFFF), REAL((size > 1 ? size * 0.5 : size) * scale));
            pen.SetLineCap(LineCapRound, LineCapRound, DashCapRound);
            pen.SetLineJoin(LineJoinRound);
            graphics->DrawPath(&pen, figure);
        }
    }
    if (stairType != STAIR_TYPE_SEGMENT) {
        std::unique_ptr<GraphicsPath> copy(stairsPath->Clone());
        copy->Transform(&m);
        Pen pen(Color(0x64FFFFFF), 2.0f);
        pen.SetLineJoin(LineJoinRound);
        pen.SetLineCap(LineCapFlat, LineCapFlat, DashCapRound);
        pen.SetDashStyle(DashStyleDash);
        graphics->DrawPath(&pen, copy.get());
    }
}

bool CStairsItem::DeleteNode(PointF point, RectF* dirty)
{
    // The curved kinds have two angle handles and no nodes to delete, so dirty is left unwritten.
    // AddNode refuses them in the same way.
    if (stairType != STAIR_TYPE_SEGMENT)
        return false;
    return CItem::DeleteNode(point, dirty);
}

bool CStairsItem::AddNode(PointF point)
{
    if (stairType != STAIR_TYPE_SEGMENT)
        return false;
    return CItem::AddNode(point);
}

// ---------------------------------------------------------------- transforms

void CStairsItem::SetPosition(PointF point, bool)
{
    MoveCentroidTo(point);
}

RectF CStairsItem::Scale(PointF from, PointF to, bool, bool dragging, bool withChildren)
{
    // The third argument is passed as true whatever the caller asked for.
    return CItem::Scale(from, to, true, dragging, withChildren);
}

RectF CStairsItem::Transform(Matrix* matrix, bool render)
{
    if (stairType == STAIR_TYPE_SEGMENT)
        return CItem::Transform(matrix, render);
    if (matrix == nullptr)
        return kEmpty;
    // Taken before anything moves: the area to repaint has to hold the old box as well as the new
    // one.
    RectF dirty = boundingBox.GetBounds(rotationAngle);
    // Remembered before startPoint moves. Turns and mirrors do not change the ellipse's size, so
    // the corner is put back at this offset; transforming it would alter the half axes.
    const PointF offset(endPoint.X - startPoint.X, endPoint.Y - startPoint.Y);
    REAL e[6] = {1, 0, 0, 1, 0, 0};
    matrix->GetElements(e);
    const REAL m11 = e[0], m12 = e[1], m21 = e[2], m22 = e[3], dx = e[4], dy = e[5];
    matrix->TransformPoints(&startPoint, 1);
    bool keepOffset = true;
    if (m11 == 1.0f && m12 == 0.0f && m21 == 0.0f && m22 == 1.0f) {
        // In a pure move valid bounds are shifted along, while stale ones must keep their -1 mark.
        if (cachedBounds.X != -1.0f && cachedBounds.Y != -1.0f)
            cachedBounds.Offset(dx, dy);
        matrix->TransformPoints(&endPoint, 1);
        stairsPath->Transform(matrix);
        keepOffset = false;
    } else {
        cachedBounds = kStale;
        geometryDirty = true;
        const bool plain = m12 == 0.0f && m21 == 0.0f && dx == 0.0f && dy == 0.0f;
        if (plain && m11 == 1.0f && m22 == -1.0f) {
            // An arc from 30 to 120 degrees mirrored top to bottom covers 240 to 330: 360 - 30 -
            // 90 = 240. The sweep keeps its sign because the old end becomes the new start.
            startAngle = kTwoPi - startAngle - sweepAngle;
            stairsPath->Transform(matrix);
        } else if (plain && m11 == -1.0f && m22 == 1.0f) {
            // Mirrored left to right the same arc covers 60 to 150 degrees: 180 - 30 - 90 = 60.
            startAngle = kPi - startAngle - sweepAngle;
            stairsPath->Transform(matrix);
        } else if (plain) {
            // A scale: the ellipse's corner follows and the path becomes a circle about the centre.
            matrix->TransformPoints(&endPoint, 1);
            keepOffset = false;
            const double r = std::min(std::fabs(double(endPoint.X) - startPoint.X),
                                      std::fabs(double(endPoint.Y) - startPoint.Y));
            stairsPath->Reset();
            // AddArc takes degrees, the item keeps radians.
            stairsPath->AddArc(REAL(startPoint.X - r), REAL(startPoint.Y - r), REAL(2 * r), REAL(2 * r),
                               REAL(startAngle * 180.0 / kPi), 360.0f);
            stairsPath->CloseFigure();
        } else {
            // For a rotation m11 is the cosine and m12 the sine of the angle. A quarter turn has
            // m11 = 0 and m12 = 1, so atan2 gives -pi / 2 and the start grows by pi / 2.
            startAngle = startAngle - std::atan2(-m12, m11);
            stairsPath->Transform(matrix);
        }
    }
    if (keepOffset)
        endPoint = PointF(startPoint.X + offset.X, startPoint.Y + offset.Y);
    clickPath->Transform(matrix);
    boundingBox.Transform(matrix);
    if (render)
        PreRenderItem(false, wxString(), kEmpty);
    AddDirtyRect(dirty, boundingBox.GetBounds(rotationAngle));
    return dirty;
}

// ---------------------------------------------------------------- bounds and perimeter

double CStairsItem::GetPenWidth()
{
    const double size = properties.m_size;
    // The band plus 15 percent on either side: a size of 50 gives about 65.
    return size + double(0.15f) * size + double(0.15f) * size;
}

RectF CStairsItem::GetBounds(bool unrotated)
{
    // Before CreateStairs a curved item has no path and so reports empty bounds.
    if (stairsPath->GetPointCount() == 0)
        return kEmpty;
    std::unique_ptr<GraphicsPath> copy(stairsPath->Clone());
    if (unrotated && rotationAngle != 0.0) {
        Matrix back;
        // With unrotated set, the path is turned back about its centroid, on a clone. Otherwise
        // the bounds are those of the path as it lies on the map.
        back.RotateAt(REAL(-rotationAngle), FindCentroid(nullptr));
        copy->Transform(&back);
    }
    const double outline = properties.m_stepOutline.GetSize();
    RectF b;
    if (stairType == STAIR_TYPE_SEGMENT) {
        // Both edges of the run need room for the railing or the outline, whichever is larger. A
        // size of 50, an outline of 1 and a railing of 6 give a pen of 62.
        const double extra = properties.m_railingShow ? std::max(2.0 * properties.m_railingWidth, 4.0 * outline)
                                                      : 4.0 * outline;
        Pen pen(Color(0xFFFF0000), REAL(properties.m_size + extra));
        pen.SetLineJoin(LineJoinMiter);
        pen.SetLineCap(LineCapFlat, LineCapFlat, DashCapRound);
        Widen(copy.get(), &pen, false, 0.25);
        copy->GetBounds(&b);
        b = Grown(b, outline + 1.0, outline + 1.0);
    } else {
        // Flattened first, so that the bounds follow the curve and not its control points.
        copy->Flatten(nullptr, 0.25f);
        copy->GetBounds(&b);
        const bool platform = stairType != STAIR_TYPE_SPIRAL;
        if (properties.m_railingShow) {
            if (!platform) {
                // The spiral's railing is centred on the rim, so half its width lies outside; its
                // outline adds to that.
                const double g = properties.m_railingWidth * 0.5 + 4.0 * properties.m_railingOutline.GetSize();
                b = Grown(b, g, g);
            } else if (properties.m_shadowing) {
                b = Grown(b, properties.m_treadWidth * 0.5, properties.m_treadWidth * 0.5);
            }
        } else {
            b = Grown(b, outline, 4.0 * outline);
            if (platform && properties.m_shadowing)
                b = Grown(b, properties.m_treadWidth * 0.5, properties.m_treadWidth * 0.5);
        }
    }
    return Snapped(b);
}

void CStairsItem::GetPerimeterPath(GraphicsPath* out, PerimeterPath)
{
    if (out == nullptr)
        return;
    // Shapes the filled area that hit tests use. Widen works on the whole of out, so callers pass
    // an empty path.
    Pen pen(Color(0xFFFF0000), REAL(properties.m_size));
    pen.SetLineCap(LineCapFlat, LineCapFlat, DashCapRound);
    pen.SetLineJoin(LineJoinMiter);
    if (stairType == STAIR_TYPE_SEGMENT) {
        out->AddPath(stairsPath, FALSE);
        Widen(out, &pen, false, 0.25);
        return;
    }
    double w = 0.0, h = 0.0;
    AddStairsArc(nullptr, endPoint, startAngle, sweepAngle, w, h);
    const double a = w / 2.0, b = h / 2.0, size = properties.m_size;
    // With a landing the middle can be clicked too, so the area is the whole outer shape and not a
    // band.
    if (stairType != STAIR_TYPE_SPIRAL && properties.m_landing) {
        GraphicsPath outline;
        AddStairsArc(&outline, endPoint, startAngle, sweepAngle, w, h);
        if (std::fabs(sweepAngle * 180.0 / kPi) < 359.0) {
            GraphicsPath inner;
            AddStairsArc(&inner, PointF(REAL(startPoint.X + a - size), REAL(endPoint.Y + b - size)), startAngle,
                         sweepAngle, w, h);
            inner.Flatten(nullptr, 0.25f);
            const std::vector<PointF> in = PathPoints(&inner);
            const std::vector<PointF> outer = PathPoints(&outline);
            if (!in.empty() && !outer.empty()) {
                // For a partial sweep the outline goes from the end of the outer arc to the inner
                // arc's end, straight across to its start and back. The chord, not the inner arc,
                // is the border, which takes in the platform.
                outline.AddLine(outer.back(), in.back());
                outline.AddLine(in.back(), in.front());
            }
            outline.CloseFigure();
        }
        out->AddPath(&outline, FALSE);
        return;
    }
    // The arc through the middle of the band, widened by the full size, covers half the size to
    // each side of it.
    AddStairsArc(out, PointF(REAL(startPoint.X + a - size / 2.0), REAL(endPoint.Y + b - size / 2.0)), startAngle,
                 sweepAngle, w, h);
    Widen(out, &pen, false, 0.25);
}

int CStairsItem::GetSelectedPath(PointF point)
{
    std::vector<std::unique_ptr<GraphicsPath>> figures = SplitFigures(stairsPath);
    // With a single figure there is nothing to choose between, so -1 stands for the whole item as
    // well as for a miss. Where figures overlap the first one wins.
    if (figures.size() < 2)
        return -1;
    for (size_t i = 0; i < figures.size(); ++i)
        if (PathOutlineContainsPointSubPath(figures[i].get(), point, properties.m_size + 5.0, true))
            return static_cast<int>(i);
    return -1;
}

// ---------------------------------------------------------------- hit tests

bool CStairsItem::ContainsPoint(CAppData data)
{
    const PointF p = data.m_ptMouse;
    if (selected && data.m_nToolSubType == TOOL_TRANSFORM)
        return boundingBox.Contains(p, rotationAngle);
    if (selected && data.m_nToolSubType == TOOL_POINTS_EDIT) {
        const double zoom = GlobalGetZoomLevel();
        // The tolerance is 5 screen pixels: at a zoom of 2 that is 2.5 map units. A zoom of 0 or
        // less counts as 1.
        if (PathOutlineContainsPoint(stairsPath, p, 5.0 / (zoom > 0.0 ? zoom : 1.0)))
            return true;
        if (stairType != STAIR_TYPE_SEGMENT) {
            PointF first, last;
            if (!GetSpiralAngleHandlePoints(&first, &last, 1.0))
                return false;
            if (IsOverPointEdit(p, first, POINT_EDIT_CONTROL_POINTS)) {
                // The test also selects the handle it finds, which MovePoints relies on to know
                // which end is dragged.
                selectedPoint = first;
                return true;
            }
            if (IsOverPointEdit(p, last, POINT_EDIT_CONTROL_POINTS)) {
                selectedPoint = last;
                return true;
            }
            return false;
        }
        const PointEditPointType kind = appData.m_pointEditSettings.PointDisplay;
        // The display kind picks the nodes: each point of the path, or just the clicked ones.
        // Other kinds have no nodes to hit.
        GraphicsPath* source = kind == POINT_EDIT_ALL_POINTS       ? stairsPath
                               : kind == POINT_EDIT_CONTROL_POINTS ? clickPath
                                                                   : nullptr;
        if (source == nullptr)
            return false;
        for (const PointF& node : PathPoints(source))
            if (IsOverPointEdit(p, node, kind))
                return true;
        return false;
    }
    const RectF b = GetBounds(false);
    // A cheap test on the bounds comes first, so that a distant pointer does not cost building and
    // widening a path. The right and bottom edges do not belong to the area.
    if (!(b.X <= p.X && p.X < b.X + b.Width && b.Y <= p.Y && p.Y < b.Y + b.Height))
        return false;
    GraphicsPath perimeter;
    GetPerimeterPath(&perimeter, PERIMETER_BOTH);
    return perimeter.IsVisible(p) != FALSE;
}

bool CStairsItem::ContainsPoint(PointF point, CAppData)
{
    if (selected && appData.m_nToolSubType == TOOL_TRANSFORM)
        return boundingBox.Contains(point, rotationAngle);
    CAppData context;
    context.m_ptMouse = point;
    // The select tool is set so that the point is tested against the filled shape, even while the
    // item is under point editing.
    context.m_nToolSubType = TOOL_SELECT;
    return ContainsPoint(context);
}

// ---------------------------------------------------------------- storage

void CStairsItem::Serialize(CXMLArchive& ar, int fileVersionMajor, int fileVersionMinor, bool undo)
{
    // The order of base data, paths, properties and attributes is the same for writing and
    // reading, and the group opened here is closed on both ways.
    ar.StartObjectGroup(ITEM_STAIRS);
    CItem::Serialize(ar, fileVersionMajor, fileVersionMinor, undo);
    SerializeOwnedPath(ar, &stairsPath);
    SerializeOwnedPath(ar, &clickPath);
    properties.Serialize(ar);
    if (ar.IsStoring()) {
        ar.AddAttribute(XMLAttributeVLT::Type, stairType);
        ar.AddAttribute(XMLAttributeVLT::StartPoint, startPoint);
        ar.AddAttribute(XMLAttributeVLT::EndPoint, endPoint);
        ar.AddAttribute(XMLAttributeVLT::StartAngle, startAngle);
        ar.AddAttribute(XMLAttributeVLT::SweepAngle, sweepAngle);
    } else {
        StairType type = stairType;
        ar.LoadAttribute(XMLAttributeVLT::Type, type);
        // A type this build does not know loads as segment stairs.
        stairType = ValidEnumOr(type, STAIR_TYPE_SEGMENT);
        ar.LoadAttribute(XMLAttributeVLT::StartPoint, startPoint);
        ar.LoadAttribute(XMLAttributeVLT::EndPoint, endPoint);
        ar.LoadAttribute(XMLAttributeVLT::StartAngle, startAngle);
        ar.LoadAttribute(XMLAttributeVLT::SweepAngle, sweepAngle);
        // The loaded path and angles make earlier bounds worthless, so they are marked stale
        // before the box is refreshed.
        geometryDirty = true;
        cachedBounds = kStale;
        RefreshBox();
    }
    ar.EndObjectGroup();
}

// ---------------------------------------------------------------- drawing dispatch

void CStairsItem::Draw(Graphics* graphics, bool live, bool ownBitmap, double scale)
{
    // A type that is neither segment nor spiral is drawn as platform stairs.
    if (stairType == STAIR_TYPE_SEGMENT)
        DrawSegmentStairs(graphics, live, ownBitmap, scale);
    else if (stairType == STAIR_TYPE_SPIRAL)
        DrawSpiralStairs(graphics, live, ownBitmap, scale);
    else
        DrawPlatformStairs(graphics, live, ownBitmap, scale);
}

// ---------------------------------------------------------------- SVG

void CStairsItem::Draw(SvgGraphics* svg, double scale)
{
    if (svg == nullptr)
        return;
    // Opens a group that the last statement closes, so no return may be placed between the two.
    svg->Body() += "<g>\n";
    const CStairsProperties& r = properties;
    Pen treadPen(r.m_stepOutline.GetColor(), REAL(r.m_stepOutline.GetSize() * scale));
    treadPen.SetLineCap(LineCapFlat, LineCapFlat, DashCapRound);
    treadPen.SetLineJoin(LineJoinRound);
    Matrix toOutput;
    toOutput.Scale(REAL(scale), REAL(scale));

    if (stairType == STAIR_TYPE_SEGMENT) {
        std::unique_ptr<GraphicsPath> run(stairsPath->Clone());
        run->Transform(&toOutput);
        // The floor is the run itself, stroked with a pen as wide as the stairs.
        Pen floor(ColorWithOpacity(r.m_stepFill.GetColor(), r.m_stepFill.GetOpacity()), REAL(r.m_size * scale));
        floor.SetDashStyle(static_cast<DashStyle>(r.m_stepFill.GetStyle()));
        floor.SetLineCap(LineCapFlat, LineCapFlat, DashCapRound);
        floor.SetLineJoin(LineJoinMiter);
        svg->DrawPath(&floor, run.get());

        std::unique_ptr<GraphicsPath> outline(run->Clone());
        Pen band(Color(0xFFFF0000), REAL(r.m_size * scale));
        band.SetLineJoin(LineJoinMiter);
        band.SetLineCap(LineCapFlat, LineCapFlat, DashCapFlat);
        // Widening can leave overlapping pieces at the corners. The union merges them so that no
        // inner lines show when the outline is stroked.
        Widen(outline.get(), &band, false, 0.25);
        UnionAll(outline.get(), 0.25, ClipperLib::pftPositive, false);

        const std::vector<PointF> pts = PathPoints(run.get());
        const double t = r.m_treadWidth * scale, h = r.m_size * scale * 0.5;
        // How far the corner at the start of a leg reaches into it. Treads within that distance
        // are left out; the first leg has none.
        double skip = 0.0;
        std::vector<std::pair<PointF, PointF>> treads;
        for (size_t i = 0; i + 1 < pts.size(); ++i) {
            const PointF a = pts[i], b = pts[i + 1];
            const double leg = std::hypot(double(b.X) - a.X, double(b.Y) - a.Y);
            const int n = StepCount(leg, t);
            const PointF u = GetUnitVector(a, b);
            double used = n * t;
            bool corner = false;
            PointF c0, c1;
            double t2 = 0.0;
            if (i + 2 < pts.size()) {
                const PointF c = pts[i + 2];
                const double d = (r.m_stepOutline.GetSize() * 0.5 + r.m_size * 0.5) * scale;
                const double theta = std::atan2(double(b.X) - c.X, double(b.Y) - c.Y) -
                                     std::atan2(double(b.X) - a.X, double(b.Y) - a.Y);
                // phi is half the angle between the legs, the direction of the mitre.
                const double phi = std::atan2(d * std::sin(theta), d * std::cos(theta) + d);
                // How far before the corner the treads must stop. At a right angle with a size of
                // 40, an outline of 2 and a scale of 1, d is 21 and so are t1 and t2.
                const double t1 = std::fabs(d / std::tan(phi));
                t2 = std::fabs(d / std::tan(theta - phi));
                const bool inner = theta < -kPi || (0.0 < theta && theta <= kPi);
                const double rr = d / std::sin(phi) + (inner ? -2.0 : 2.0) * scale;
                used -= t1;
                const double gamma = std::atan2(b.Y - a.Y, b.X - a.X);  // single precision, as drawn
                const double k = theta - phi - gamma;
                c0 = PointF(REAL(b.X + std::cos(k) * rr), REAL(b.Y - std::sin(k) * rr));
                c1 = PointF(REAL(b.X - std::cos(k) * rr), REAL(b.Y + std::sin(k) * rr));
                // A leg that folds straight back has theta 0, which makes rr infinite; no corner
                // line is drawn then.
                corner = std::isfinite(rr) && std::isfinite(k);
            }
            double distance = 0.0;
            for (int k = 1; k <= 2 * n; ++k) {
                if (k % 2 != 0)
                    continue;
                distance += t;
                // For a leg of 100, treads of 10 and that right angle, used is 79, so treads
                // appear at 10 to 70. On the next leg they begin at 30, beyond the skip of 21.
                if (distance < used && distance > skip) {
                    // Treads are spread evenly over the leg, so a remainder is shared out: a leg
                    // of 105 with 10 treads places them 10.5 apart. With n = 0 the loop does not
                    // run and nothing is divided by zero.
                    const PointF q(REAL(a.X + k * (double(b.X) - a.X) / (2.0 * n)),
                                   REAL(a.Y + k * (double(b.Y) - a.Y) / (2.0 * n)));
                    treads.emplace_back(PointF(REAL(q.X + u.Y * h), REAL(q.Y - u.X * h)),
                                        PointF(REAL(q.X - u.Y * h), REAL(q.Y + u.X * h)));
                }
            }
            // With a landing the corner square stays free of the diagonal line.
            if (corner && !r.m_landing)
                treads.emplace_back(c0, c1);
            skip = t2;
        }
        for (const auto& tread : treads)
            svg->DrawLine(&treadPen, tread.first, tread.second);
        svg->DrawPath(&treadPen, outline.get());
    } else {
        double w = 0.0, hgt = 0.0;
        GraphicsPath outer;
        AddStairsArc(&outer, endPoint, startAngle, sweepAngle, w, hgt);
        const double a = w / 2.0, b = hgt / 2.0, size = r.m_size;
        const double cx = a < size ? a - 1.0 : size;
        const double cy = b < size ? b - 1.0 : size;
        GraphicsPath inner;
        AddStairsArc(&inner, PointF(REAL(startPoint.X + a - cx), REAL(endPoint.Y + b - cy)), startAngle, sweepAngle,
                     w, hgt);
        outer.Transform(&toOutput);
        inner.Transform(&toOutput);
        const PointF centre(REAL(startPoint.X * scale), REAL(startPoint.Y * scale));
        std::vector<PointF> pts;
        // Points are taken every half tread as in the on-screen spiral, and the loop below uses
        // each second one as a tread edge.
        GetEquidistantAlongPath(&outer, pts, r.m_treadWidth * scale * 0.5, 0.0, true, nullptr, false);
        GraphicsPath band;
        band.AddPath(&outer, FALSE);
        // Reversed in place, because the inner arc is not needed again after the band is joined.
        inner.Reverse();
        band.AddPath(&inner, TRUE);
        band.CloseFigure();
        SolidBrush fill(ColorWithOpacity(r.m_stepFill.GetColor(), r.m_stepFill.GetOpacity()));
        svg->FillPath(&fill, &band);
        for (size_t i = 0; i < pts.size(); i += 2) {
            const PointF u = GetUnitVector(centre, pts[i]);
            // The points are already in output units, so the band widths are scaled before they
            // are taken off towards the centre.
            svg->DrawLine(&treadPen, pts[i],
                          PointF(REAL(pts[i].X - u.X * cx * scale), REAL(pts[i].Y - u.Y * cy * scale)));
        }
        svg->DrawPath(&treadPen, &band);
    }
    svg->Body() += "</g>\n";
}
