/*
 * Draws, hit-tests, places, resizes and stores a rose of lines that radiate from a centre, with an
 * inner and an outer circle. The placed geometry is one full circle, rosePath, whose middle is the
 * centre and whose radius is GetMaxSpread; lines and arcs are worked out afresh from the
 * properties at each draw or hit test. Code that changes the spread therefore takes the centre
 * from the old circle, rebuilds the circle about it and then refreshes the bounding box. A second
 * pair of paths, readPath and builtPath, lets a save write the circle as it was read when only the
 * fitting has changed it.
 */
#include "items/annotation/WindroseItem.h"

#include <algorithm>
#include <cmath>

#include "archive/files/XMLArchive.h"
#include "gdiplus/Region.h"
#include "geometry/Angles.h"
#include "items/core/BaseProjection.h"
#include "items/core/ItemRecord.h"
#include "items/core/ItemPathFigures.h"

using namespace Gdiplus;
using itemfigures::IsUnsetEither;

namespace {

constexpr double kPi = 3.14159265358979323846;
// In radians, about 0.06 degrees: enough to keep a line lying exactly on a sector's edge from
// being lost to rounding.
constexpr double kAngleTolerance = 0.001;
// The smallest spread that Scale lets a drag leave.
constexpr double kMinReach = 100.0;
// Marks a point that is not set; a set previewPoint is what switches Draw to the rose being
// placed.
const PointF kUnset(-1.0f, -1.0f);

// One level of lines: evenly spaced over a full turn, the first at the offset in radians.
struct Family {
    int lines;
    double offset;
};
// Each level fills the gaps left by those before it: 0, 90, 180 and 270 degrees, then 45 and on by
// 90, then 22.5 and on by 45, then 11.25 and on by 22.5. No direction occurs twice, so all four
// levels give 32 lines.
constexpr Family kFamilies[CWindroseProperties::LEVEL_COUNT] = {
    {4, 0.0}, {4, kPi / 4.0}, {8, kPi / 8.0}, {16, kPi / 16.0}};

// Brings an angle into -pi to pi with both ends kept, so -pi and pi stay different values. For
// example 3.5 pi becomes 1.5 pi in the loop and -0.5 pi in the last step.
double IntoHalfTurn(double a)
{
    while (a > 2.0 * kPi)
        a -= 2.0 * kPi;
    while (a < -2.0 * kPi)
        a += 2.0 * kPi;
    if (a < -kPi)
        a += 2.0 * kPi;
    if (a > kPi)
        a -= 2.0 * kPi;
    return a;
}

// Crossing of segment p->q with segment a->b, both parameters in [0, 1].
bool Crossing(PointF p, PointF q, PointF a, PointF b, PointF& out)
{
    const double rx = q.X - p.X, ry = q.Y - p.Y;
    const double sx = b.X - a.X, sy = b.Y - a.Y;
    const double d = rx * sy - ry * sx;
    // Parallel segments, and a segment of no length, have no single crossing point; this also
    // keeps the divisions below from dividing by zero.
    if (d == 0.0)
        return false;
    // t is the share of the way from p to q, u the share from a to b; the crossing is on both
    // segments only when both lie in 0 to 1.
    const double t = ((a.X - p.X) * sy - (a.Y - p.Y) * sx) / d;
    const double u = ((a.X - p.X) * ry - (a.Y - p.Y) * rx) / d;
    if (t < 0.0 || t > 1.0 || u < 0.0 || u > 1.0)
        return false;
    out = PointF(static_cast<REAL>(p.X + t * rx), static_cast<REAL>(p.Y + t * ry));
    return true;
}

// The far end moved to the first crossing with the left, right, top and bottom edges.
bool CutAtRect(PointF start, PointF& end, const RectF& r)
{
    const PointF tl(r.X, r.Y), tr(r.X + r.Width, r.Y), bl(r.X, r.Y + r.Height),
        br(r.X + r.Width, r.Y + r.Height);
    // The order counts only for a start outside the rectangle, where the first edge hit in this
    // list wins, not the nearest. From strictly inside, a segment leaves through one edge, or
    // through two at the same corner.
    const PointF edges[4][2] = {{tl, bl}, {tr, br}, {tl, tr}, {bl, br}};
    for (const auto& edge : edges) {
        PointF hit;
        if (Crossing(start, end, edge[0], edge[1], hit)) {
            end = hit;
            return true;
        }
    }
    // The end is left untouched when no edge is crossed, as when both ends are inside.
    return false;
}

// The caller owns the pen and must delete it. The width is multiplied by the scale here, so a path
// drawn with it has to be scaled separately.
Pen* OutlinePen(const CPropertyOutline& outline, double scale)
{
    auto* pen = new Pen(outline.GetColorWithAlpha(), static_cast<REAL>(outline.GetSize() * scale));
    pen->SetDashStyle(static_cast<DashStyle>(outline.GetStyle()));
    return pen;
}

RectF Union(const RectF& a, const RectF& b)
{
    RectF out;
    RectF::Union(out, a, b);
    return out;
}

}  // namespace

CWindroseItem::CWindroseItem() : rosePath(new GraphicsPath())
{
    InitKind();
    segmentEditable = false;
    startingPoint = kUnset;
}

// Run by the constructor and again after the base class assignment, so these values hold whatever
// the base copied.
void CWindroseItem::InitKind()
{
    itemType = ITEM_WINDROSE;
    pathType = PATH_KIND_POINT;
    boundingBox.SetCornerHandlesOnly(true);
}

// The assignment deletes the path it replaces, so the new object starts with an empty one of its
// own.
CWindroseItem::CWindroseItem(const CWindroseItem& source) : CItem(source), rosePath(new GraphicsPath())
{
    *this = source;
}

CWindroseItem& CWindroseItem::operator=(const CWindroseItem& source)
{
    // Without this, the path would be deleted below and then cloned from itself.
    if (this == &source)
        return *this;
    CItem::operator=(source);
    InitKind();
    startingPoint = source.startingPoint;
    selected = source.selected;
    borderShown = source.borderShown;
    borderOptions = source.borderOptions;
    mapProperties = source.mapProperties;
    properties = source.properties;
    delete rosePath;
    rosePath = source.rosePath->Clone();
    ForgetReadPath();
    // The two paths mean something only together, so they are copied as a pair or not at all.
    if (source.readPath != nullptr && source.builtPath != nullptr) {
        readPath = source.readPath->Clone();
        builtPath = source.builtPath->Clone();
    }
    return *this;
}

CWindroseItem::~CWindroseItem()
{
    delete rosePath;
    ForgetReadPath();
}

// Sets both pointers to null after deleting, so it may be called again, as the destructor does
// after an assignment or a read.
void CWindroseItem::ForgetReadPath()
{
    delete readPath;
    delete builtPath;
    readPath = nullptr;
    builtPath = nullptr;
}

// Chooses the circle a save writes: the one read, while the current circle is still the one
// FitToSpread built, otherwise the current one. The item keeps ownership of the result, and
// FitToSpread compares the returned pointer with rosePath to tell the two cases apart.
GraphicsPath* CWindroseItem::StoredPath() const
{
    // any move, turn or scale since has changed the circle the spread built
    if (readPath != nullptr && builtPath != nullptr && itemfigures::SamePath(rosePath, builtPath))
        return readPath;
    return rosePath;
}

CItem* CWindroseItem::Clone()
{
    auto* copy = new CWindroseItem();
    *copy = *this;
    return copy;
}

CItemProperties* CWindroseItem::GetProperties()
{
    return &properties;
}

void CWindroseItem::AddPoint(PointF point)
{
    startingPoint = point;
}

bool CWindroseItem::IsPreview(CToolSettings)
{
    return !IsUnsetEither(previewPoint);
}

// ---------------------------------------------------------------- geometry

double CWindroseItem::GetLineLength() const
{
    switch (properties.GetLineReach()) {
    case WINDROSE_LINE_REACH_MAP_EDGE:
    case WINDROSE_LINE_REACH_BORDER: {
        // The map's diagonal reaches past every edge from any centre on the map: 3000 by 4000
        // gives 5000. For the border reach, GetRoseLines then cuts the lines to the border.
        const double w = mapProperties.m_size.GetWidth();
        const double h = mapProperties.m_size.GetHeight();
        return std::sqrt(w * w + h * h);
    }
    case WINDROSE_LINE_REACH_CUSTOM:
        return properties.GetCustomLineLength();
    default:
        return 0.0;
    }
}

// The radius rosePath must have. The outer circle counts only while shown: a custom length of 300
// with an outer radius of 500 gives 500, or 300 once that circle is hidden. The inner circle is
// not considered.
double CWindroseItem::GetMaxSpread() const
{
    double reach = GetLineLength();
    if (properties.GetOuterCircleLineProperties().GetShow())
        reach = std::max(reach, properties.GetOuterRadius());
    return reach;
}

bool CWindroseItem::IsAngleInRange(double a, double lo, double hi)
{
    a = IntoHalfTurn(a);
    lo = IntoHalfTurn(lo);
    hi = IntoHalfTurn(hi);
    // A full turn collapses to equal ends once normalised: a sweep of 360 degrees turned by 30
    // gives -210 and 150, and -210 becomes 150. Equal ends therefore accept every angle.
    if (std::fabs(hi - lo) < kAngleTolerance)
        return true;
    if (hi >= lo)
        return lo - kAngleTolerance <= a && a <= hi + kAngleTolerance;
    // Here the range runs across the half turn: 170 to 190 degrees becomes 170 to -170, so an
    // angle passes if it is beyond either end. 175 passes and 0 does not.
    return a >= lo - kAngleTolerance || a <= hi + kAngleTolerance;
}

// The rectangle that lines with the border reach end at, in map units. Without a visible margin it
// is the whole map.
RectF CWindroseItem::GetBorderRect() const
{
    const float w = static_cast<float>(mapProperties.m_size.GetWidth());
    const float h = static_cast<float>(mapProperties.m_size.GetHeight());
    if (!(borderOptions.GetShowMargin() && borderShown))
        return RectF(0, 0, w, h);
    RectF r(static_cast<REAL>(borderOptions.GetXMargin()), static_cast<REAL>(borderOptions.GetYMargin()),
            w - 2.0f * borderOptions.GetXMargin(), h - 2.0f * borderOptions.GetYMargin());
    // The inset puts the lines' ends at the inner side of the border line. A 1000 by 800 map with
    // margins of 50 and a line of 4 gives a corner at 54, 54 and a size of 892 by 692.
    const float inset = borderOptions.GetShowBorderLine() ? static_cast<float>(borderOptions.GetBorderLineSize()) : 2.0f;
    r.X += inset;
    r.Y += inset;
    r.Width -= 2.0f * inset;
    r.Height -= 2.0f * inset;
    return r;
}

// Works out the visible lines about the centre c, in map units and in order of level. Draw and
// ContainsPoint both use it, so a line outside the sweep can be neither seen nor hit. With forHit
// the lines start at the inner radius itself and are cut to the border only while borderShown is
// set.
std::vector<CWindroseItem::RoseLine> CWindroseItem::GetRoseLines(PointF c, bool forHit) const
{
    std::vector<RoseLine> lines;
    const double length = GetLineLength();
    const double theta = GetRotationAngle() * kPi / 180.0;
    const double sweep = properties.GetSweepAngle() * kPi / 180.0;
    const CPropertyOutline inner = properties.GetInnerCircleLineProperties();
    double r0 = 0.0;
    // Drawn lines start at the outer side of the inner circle's outline, so they do not run over
    // it: a radius of 40 with an outline of 6 starts them at 43.
    if (inner.GetShow())
        r0 = properties.GetInnerRadius() + (forHit ? 0.0 : inner.GetSize() / 2.0);
    const bool border = properties.GetLineReach() == WINDROSE_LINE_REACH_BORDER;
    const RectF box = GetBorderRect();
    // The level count is capped so that it cannot index past the end of kFamilies.
    const int last = std::min(properties.GetCardinalLevels(), CWindroseProperties::LEVEL_COUNT - 1);
    for (int k = 0; k <= last; ++k) {
        const Family& family = kFamilies[k];
        for (int j = 0; j < family.lines; ++j) {
            // With sine for X and cosine for Y, angle 0 points down the page and 90 degrees points
            // right. Subtracting theta turns the rose clockwise on the page for a positive
            // rotation.
            const double a = family.offset - theta + j * 2.0 * kPi / family.lines;
            // The quarter turn taken off makes the sector open to the right before rotation. With
            // a sweep of 90 degrees and no rotation, the line at 90 passes, those at 45 and 135
            // pass on the sector's edges, and the one at 0 is left out.
            if (!IsAngleInRange(a - kPi / 2.0, -sweep / 2.0 - theta, sweep / 2.0 - theta))
                continue;
            const PointF start(static_cast<REAL>(c.X + r0 * std::sin(a)), static_cast<REAL>(c.Y + r0 * std::cos(a)));
            PointF end(static_cast<REAL>(c.X + length * std::sin(a)), static_cast<REAL>(c.Y + length * std::cos(a)));
            if (border && !forHit) {
                // A line must start inside the box to be drawn. A start on the left or top edge
                // counts as inside, one on the right or bottom edge does not.
                const bool inside = start.X >= box.X && start.X < box.X + box.Width && start.Y >= box.Y &&
                                    start.Y < box.Y + box.Height;
                if (!inside || !CutAtRect(start, end, box))
                    continue;
            } else if (border && borderShown) {
                if (!CutAtRect(start, end, box))
                    continue;  // an empty segment never hits
            }
            lines.push_back(RoseLine{start, end, k});
        }
    }
    return lines;
}

void CWindroseItem::AddSectorArc(GraphicsPath* path, PointF c, double radius)
{
    // Half the sweep is cut to whole degrees: a sweep of 91 starts 45 degrees before the rotation
    // angle, and the arc still spans the full 91.
    const double startDegrees = GetRotationAngle() - std::trunc(properties.GetSweepAngle() / 2.0);
    const REAL r = static_cast<REAL>(radius);
    double w = 0.0, h = 0.0;
    AddArcToPath(path, PointF(c.X - r, c.Y - r), PointF(c.X + r, c.Y + r), startDegrees * kPi / 180.0,
                 properties.GetSweepAngle() * kPi / 180.0, false, false, 1.0, w, h);
}

// Builds a full circle even for a partial sweep, because the middle of its bounds has to be the
// rose's centre. The centre must be measured before the call, as the reset wipes the path it is
// measured from. The bounding box is left stale, so each caller follows with RefreshBox.
void CWindroseItem::RebuildRosePath(PointF centre)
{
    rosePath->Reset();
    const REAL r = static_cast<REAL>(GetMaxSpread());
    rosePath->AddEllipse(centre.X - r, centre.Y - r, 2 * r, 2 * r);
}

void CWindroseItem::SetMapProperties(const CMapProperties& map)
{
    // Taken before the assignment because GetMaxSpread reads the map size. With a custom reach the
    // spread does not depend on the map, and the circle is left alone.
    const double before = GetMaxSpread();
    mapProperties = map;
    // A rose read from a file was built before it knew the map: its box held the circles only,
    // and a partial compose outside them left its lines out.
    if (GetMaxSpread() != before)
        FitToSpread();
}

// Brings the circle to the radius the properties and the map now ask for, about the same centre.
// An empty path, as on a rose not yet placed, is left empty.
void CWindroseItem::FitToSpread()
{
    if (rosePath != nullptr && rosePath->GetPointCount() > 0) {
        // A circle stored for this very spread stays as it was stored: built again about its
        // measured centre, it would move by a rounding at each open and save.
        // The ends of its arcs are measured, not its box: a turned rose's box takes in the arcs'
        // control points and is wider than the circle.
        RectF circle;
        rosePath->GetBounds(&circle);
        const REAL r = static_cast<REAL>(GetMaxSpread());
        // The tolerance grows with the coordinates, as float rounding does: a circle at 2000 with
        // a width of 6000 is allowed 0.08.
        const REAL rounding = 1e-5f * std::max({1.0f, std::fabs(circle.X) + circle.Width, std::fabs(circle.Y) + circle.Height});
        bool same = std::fabs(circle.Width - 2 * r) <= rounding && std::fabs(circle.Height - 2 * r) <= rounding;
        if (!same && rosePath->GetPointCount() == 13) {
            // a circle is four arcs: their ends, every third point, lie the spread from its middle
            PointF points[13];
            rosePath->GetPathPoints(points, 13);
            // Points 0 and 6 are half a turn apart on the circle, so their midpoint is the centre
            // however the path is turned.
            const PointF middle((points[0].X + points[6].X) / 2, (points[0].Y + points[6].Y) / 2);
            same = true;
            for (int i = 0; i <= 12; i += 3)
                same = same && std::fabs(std::hypot(points[i].X - middle.X, points[i].Y - middle.Y) - r) <= rounding;
        }
        if (!same) {
            // the circle to store stays the one read, or the one the rose had when last changed
            if (StoredPath() == rosePath) {
                // Reached only when no read circle is still valid. Otherwise readPath is kept, so
                // several fittings in a row still save the first circle and not one of those built
                // between.
                ForgetReadPath();
                readPath = rosePath->Clone();
            }
            RebuildRosePath(FindCentroid(nullptr));
            delete builtPath;
            // Must be copied after the rebuild, since StoredPath later compares rosePath with it
            // to see whether the rose was changed.
            builtPath = rosePath->Clone();
        }
        RefreshBox();
    }
}

void CWindroseItem::RefreshBox()
{
    // The cached bounds are cleared before the box is recomputed, since they belong to the path as
    // it was.
    cachedBounds = RectF(-1, -1, 0, 0);
    RecomputeBoundingBox();
}

// Returns the middle of the path's bounds, or of rosePath when given null; an empty path gives the
// unset point. GetBounds takes in the control points of curves, so a flattened copy is measured
// and the path itself keeps its curves.
PointF CWindroseItem::FindCentroid(GraphicsPath* path)
{
    GraphicsPath* source = path != nullptr ? path : rosePath;
    if (source == nullptr || source->GetPointCount() == 0)
        return kUnset;
    GraphicsPath* copy = source->Clone();
    copy->Flatten(nullptr, 0.25f);
    RectF bounds;
    copy->GetBounds(&bounds);
    delete copy;
    return PointF(bounds.X + bounds.Width / 2.0f, bounds.Y + bounds.Height / 2.0f);
}

// The widest outline among both circles, shown or hidden, and the levels in use. GetBounds widens
// the path by it.
double CWindroseItem::GetPenWidth()
{
    double width = std::max(properties.GetInnerCircleLineProperties().GetSize(),
                            properties.GetOuterCircleLineProperties().GetSize());
    const int last = std::min(properties.GetCardinalLevels(), CWindroseProperties::LEVEL_COUNT - 1);
    for (int k = 0; k <= last; ++k)
        width = std::max(width, static_cast<double>(properties.GetCardinalLineProperties(k).GetSize()));
    return width;
}

RectF CWindroseItem::GetBounds(bool rotated)
{
    return GetBounds(rosePath, rotated);
}

RectF CWindroseItem::GetBounds(GraphicsPath* path, bool rotated)
{
    if (path == nullptr || path->GetPointCount() == 0)
        return RectF(0, 0, 0, 0);
    GraphicsPath* copy = path->Clone();
    Pen pen(Color(255, 0, 0, 0), static_cast<REAL>(GetPenWidth()));
    pen.SetLineJoin(LineJoinMiter);
    pen.SetStartCap(LineCapFlat);
    pen.SetEndCap(LineCapFlat);
    Widen(copy, &pen, false, 0.25);
    copy->Flatten(nullptr, 0.25f);
    // Turning the widened copy back by the rotation angle gives the box in the rose's own unturned
    // axes.
    if (rotated) {
        const PointF c = FindCentroid(path);
        Matrix turn;
        turn.RotateAt(static_cast<REAL>(-rotationAngle), c);
        copy->Transform(&turn);
    }
    RectF b;
    copy->GetBounds(&b);
    delete copy;
    // The margins outweigh the rounding, so the result covers the measured bounds on every side. A
    // left edge of 10.6 and a width of 20.2 give 9 and 24, which ends at 33, past the 30.8 needed.
    const double x = std::trunc(b.X - 1.0);
    const double y = std::trunc(b.Y - 1.0);
    const double w = std::trunc(std::ceil(b.Width + 3.0));
    const double h = std::trunc(std::ceil(b.Height + 3.0));
    return RectF(static_cast<REAL>(x), static_cast<REAL>(y), static_cast<REAL>(w), static_cast<REAL>(h));
}

// ---------------------------------------------------------------- drawing and hits

void CWindroseItem::Draw(Graphics* graphics, bool, bool, double scale)
{
    if (graphics == nullptr)
        return;
    PointF c;
    // A rose being placed follows the preview point, and its bounds come from a temporary circle
    // at the drawing scale. A placed rose takes its centre from rosePath.
    if (!IsUnsetEither(previewPoint)) {
        c = previewPoint;
        GraphicsPath circle;
        const REAL r = static_cast<REAL>(GetMaxSpread());
        circle.AddEllipse(c.X - r, c.Y - r, 2 * r, 2 * r);
        Matrix zoom;
        zoom.Scale(static_cast<REAL>(scale), static_cast<REAL>(scale));
        circle.Transform(&zoom);
        previewBounds = GetBounds(&circle, false);
    } else {
        c = FindCentroid(nullptr);
    }
    // Scaling comes last because GetRoseLines compares the lines with a border box in map units.
    const auto s = [scale](PointF p) {
        return PointF(static_cast<REAL>(p.X * scale), static_cast<REAL>(p.Y * scale));
    };

    const std::vector<RoseLine> lines = GetRoseLines(c, false);
    const int last = std::min(properties.GetCardinalLevels(), CWindroseProperties::LEVEL_COUNT - 1);
    // Levels are drawn in order, so where lines overlap the finer ones lie on top; the circles
    // follow and cover both.
    for (int k = 0; k <= last; ++k) {
        Pen* pen = OutlinePen(properties.GetCardinalLineProperties(k), scale);
        pen->SetStartCap(LineCapFlat);
        pen->SetEndCap(LineCapFlat);
        pen->SetDashCap(DashCapRound);
        pen->SetLineJoin(LineJoinRound);
        for (const RoseLine& line : lines)
            if (line.family == k)
                graphics->DrawLine(pen, s(line.start), s(line.end));
        delete pen;
    }

    const bool border = properties.GetLineReach() == WINDROSE_LINE_REACH_BORDER;
    const RectF box = GetBorderRect();
    const RectF scaledBox(static_cast<REAL>(box.X * scale), static_cast<REAL>(box.Y * scale),
                          static_cast<REAL>(box.Width * scale), static_cast<REAL>(box.Height * scale));
    const std::pair<CPropertyOutline, double> circles[2] = {
        {properties.GetOuterCircleLineProperties(), properties.GetOuterRadius()},
        {properties.GetInnerCircleLineProperties(), properties.GetInnerRadius()}};
    for (const auto& circle : circles) {
        if (!circle.first.GetShow())
            continue;
        // The clip is saved and put back around each circle so that the border box does not limit
        // what is drawn next. The lines need no clip, as GetRoseLines has already cut them.
        Region saved;
        graphics->GetClip(&saved);
        GraphicsPath arc;
        AddSectorArc(&arc, c, circle.second);
        Matrix zoom;
        zoom.Scale(static_cast<REAL>(scale), static_cast<REAL>(scale));
        arc.Transform(&zoom);
        if (border)
            graphics->IntersectClip(scaledBox);
        Pen* pen = OutlinePen(circle.first, scale);
        graphics->DrawPath(pen, &arc);
        delete pen;
        graphics->SetClip(&saved);
    }
}

// Only outlines count, so a click in the empty space between two lines misses the rose. The point
// is compared with unscaled geometry and must be in map units.
bool CWindroseItem::ContainsPoint(CAppData data)
{
    const PointF p = data.m_ptDown;
    const PointF c = FindCentroid(nullptr);
    const std::pair<CPropertyOutline, double> circles[2] = {
        {properties.GetInnerCircleLineProperties(), properties.GetInnerRadius()},
        {properties.GetOuterCircleLineProperties(), properties.GetOuterRadius()}};
    for (const auto& circle : circles) {
        if (!circle.first.GetShow())
            continue;
        GraphicsPath arc;
        AddSectorArc(&arc, c, circle.second);
        // The 5 added to the outline makes thin ones easier to hit: a size of 1 is tested at 6.
        if (PathOutlineContainsPointSubPath(&arc, p, circle.first.GetSize() + 5.0, false))
            return true;
    }
    for (const RoseLine& line : GetRoseLines(c, true)) {
        GraphicsPath segment;
        segment.AddLine(line.start, line.end);
        const double width = properties.GetCardinalLineProperties(line.family).GetSize() + 5.0;
        if (PathOutlineContainsPointSubPath(&segment, p, width, false))
            return true;
    }
    return false;
}

bool CWindroseItem::ContainsPoint(PointF point, CAppData)
{
    CAppData data;
    data.m_ptDown = point;
    return ContainsPoint(data);
}

// ---------------------------------------------------------------- placing and changing

void CWindroseItem::Create()
{
    // The circle is built before the preview point is cleared, since that point is its centre.
    // From then on Draw finds the centre through rosePath.
    RebuildRosePath(previewPoint);
    previewPoint = kUnset;
    itemID = GetNewUniqueID();
    RefreshBox();
    PreRenderItem(false, wxString(), RectF(0, 0, 0, 0));
}

// Empties the geometry and the placing points but keeps the properties and the map.
void CWindroseItem::Reset()
{
    startingPoint = kUnset;
    previewPoint = kUnset;
    rosePath->Reset();
    clickPath->Reset();
    for (int i = 0; i < 4; ++i)
        bezierPoints[i] = kUnset;
    freehandCount = 0;
    renderBitmap = nullptr;
}

void CWindroseItem::SetPosition(PointF point, bool)
{
    MoveCentroidTo(point);
}

// Resizes the rose about its fixed centre from a drag of a corner handle, and returns the area
// covered by the old and new boxes and the label.
RectF CWindroseItem::Scale(PointF from, PointF to, bool, bool, bool)
{
    const RectF old = boundingBox.GetBounds(rotationAngle);
    const PointF c = FindCentroid(nullptr);
    const double spread = GetMaxSpread();
    // A reach of 0 or less (a custom length of 0 loaded as it stood) gives nothing to scale by.
    if (!(spread > 0.0) || !std::isfinite(spread))
        return old;
    // The drag is turned back by the rotation, so that dx and dy below run along the sides of the
    // unturned box. Both are positive when the handle moves outwards.
    Matrix back;
    back.RotateAt(static_cast<REAL>(-rotationAngle), c);
    back.TransformPoints(&from, 1);
    back.TransformPoints(&to, 1);
    double dx = 0.0, dy = 0.0;
    bool corner = true;
    switch (scaleType) {
    case SCALE_TOP_LEFT:
        dx = from.X - to.X;
        dy = from.Y - to.Y;
        break;
    case SCALE_TOP_RIGHT:
        dx = to.X - from.X;
        dy = from.Y - to.Y;
        break;
    case SCALE_BOTTOM_LEFT:
        dx = from.X - to.X;
        dy = to.Y - from.Y;
        break;
    case SCALE_BOTTOM_RIGHT:
        dx = to.X - from.X;
        dy = to.Y - from.Y;
        break;
    default:
        corner = false;
        break;
    }
    double f = 1.0;
    if (corner && old.Width > 0 && old.Height > 0) {
        // The centre stays put, so both sides move and a drag counts double. On a 400 by 400 box,
        // dx 20 and dy 50 give 0.1 and 0.25; the larger in size wins and the factor is 1.25.
        const double kx = 2.0 * dx / old.Width;
        const double ky = 2.0 * dy / old.Height;
        f = 1.0 + (std::fabs(kx) < std::fabs(ky) ? ky : kx);
    }
    // Holds the spread at the minimum: 300 with a factor of 0.2 would give 60, so the factor
    // becomes a third.
    if (spread * f < kMinReach)
        f = kMinReach / spread;
    GraphicsPath* flat = rosePath->Clone();
    flat->Flatten(nullptr, 0.25f);
    RectF b;
    flat->GetBounds(&b);
    delete flat;
    // Has to be set before the rebuild, which takes its radius from GetMaxSpread. A circle of
    // radius 200 with a factor of 1.25 gives 250.
    properties.SetCustomLineLength(b.Height / 2.0 * f);
    RebuildRosePath(c);
    RefreshBox();
    RectF dirty = Union(old, boundingBox.GetBounds(rotationAngle));
    AddAutoLabelRect(&dirty);
    return dirty;
}

RectF CWindroseItem::Transform(Matrix* matrix, bool)
{
    if (matrix == nullptr)
        return RectF(0, 0, 0, 0);
    REAL m[6];
    matrix->GetElements(m);
    // A pure move keeps the angle and the length, so it goes straight to the base class.
    const bool linearIdentity = m[0] == 1 && m[1] == 0 && m[2] == 0 && m[3] == 1;
    bool isScale = false;
    if (!linearIdentity) {
        cachedBounds = RectF(-1, -1, 0, 0);
        if (m[1] == 0 && m[2] == 0 && m[4] == 0 && m[5] == 0) {
            // A mirror changes the direction the sector faces, not its size: flipped top to
            // bottom, 30 degrees becomes 330; flipped left to right, it becomes 150.
            if (m[0] == 1 && m[3] == -1)
                rotationAngle = NormalizeAngle(360.0 - rotationAngle);
            else if (m[0] == -1 && m[3] == 1)
                rotationAngle = NormalizeAngle(180.0 - rotationAngle);
            else
                isScale = true;
        }
    }
    // Taken before the base class transforms the path, so a scale changes the size and leaves the
    // centre where it was.
    const PointF c = FindCentroid(nullptr);
    const RectF result = CItem::Transform(matrix, false);
    if (isScale) {
        const RectF tight = GetTightBounds(true);
        properties.SetCustomLineLength(tight.Height / 2.0);
        RebuildRosePath(c);
        RefreshBox();
    }
    return result;
}

void CWindroseItem::TransformProjection(CBaseProjection* from, CBaseProjection* to)
{
    if (rosePath == nullptr || rosePath->GetPointCount() == 0)
        return;
    Matrix move;
    if (!ReprojectionMove(from, to, FindCentroid(nullptr), &move))
        return;
    Transform(&move, false);
    RefreshBox();
}

// Takes over a new record and returns true only if something changed. The type is checked before
// the cast, and a locked rose refuses even a new name.
bool CWindroseItem::SetProperties(CItemProperties* record)
{
    if (record == nullptr || record->GetItemType() != ITEM_WINDROSE)
        return false;
    const CWindroseProperties copy = *static_cast<CWindroseProperties*>(record);
    if (copy == properties || propertiesLocked)
        return false;
    if (properties.IsOnlyNameDif(&copy)) {
        properties = copy;
        properties.ResetFlags();
        return true;
    }
    const CPropertyOutline oldOuter = properties.GetOuterCircleLineProperties();
    // These are the four properties GetMaxSpread depends on; a property newly used there must be
    // added here, or the circle would keep its old radius.
    const bool reachChanged = copy.GetOuterRadius() != properties.GetOuterRadius() ||
                              copy.GetOuterCircleLineProperties().GetShow() != oldOuter.GetShow() ||
                              copy.GetLineReach() != properties.GetLineReach() ||
                              copy.GetCustomLineLength() != properties.GetCustomLineLength();
    // Measured while rosePath still has the old circle, as the rebuild needs the same centre.
    const PointF c = FindCentroid(nullptr);
    properties = copy;
    properties.ResetFlags();
    // The temporary rose has no circle yet: it is built where the rose is placed.
    if (reachChanged && rosePath->GetPointCount() > 0) {
        RebuildRosePath(c);
        RefreshBox();
    }
    PreRenderItem(false, wxString(), RectF(0, 0, 0, 0));
    return true;
}

void CWindroseItem::Serialize(CXMLArchive& ar, int fileVersionMajor, int fileVersionMinor, bool identity)
{
    ar.StartObjectGroup(ITEM_WINDROSE);
    CItem::Serialize(ar, fileVersionMajor, fileVersionMinor, identity);
    // a rose read again in place (an undo) already knows its map: its circle is fitted once read
    const bool placed = !ar.IsStoring() && rosePath != nullptr && rosePath->GetPointCount() > 0;
    if (ar.IsStoring()) {
        // Writing goes through a local pointer, because the path to store may be readPath and
        // rosePath must stay as it is.
        GraphicsPath* stored = StoredPath();
        SerializeOwnedPath(ar, &stored);
    } else {
        // The pair belongs to the circle being replaced, so it is dropped before the new one is
        // read.
        ForgetReadPath();
        SerializeOwnedPath(ar, &rosePath);
    }
    SerializeOwnedPath(ar, &clickPath);
    properties.Serialize(ar);
    ar.EndObjectGroup();
    // Comes after the properties are read, since the spread is worked out from them.
    if (placed)
        FitToSpread();
}
