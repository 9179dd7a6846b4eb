// CCorridorItem: the perimeters of the wall band, bounds, pen width, dangle, hit tests and
// following.
#include <algorithm>
#include <memory>

#include "items/core/DirtyRect.h"
#include "items/core/ItemPathFigures.h"
#include "items/dungeon/CorridorItem.h"
#include "items/dungeon/DungeonAreaParts.h"
#include "properties/dungeon/DoorWinProperties.h"

using namespace Gdiplus;

namespace {

// Returned when there is no path to measure; with no width or height it holds no point in the
// half-open test.
const RectF kEmptyRect(0.0f, 0.0f, 0.0f, 0.0f);

// A pen for widening: mitred joins, flat caps.
struct BandPen : Pen {
    explicit BandPen(double width) : Pen(Color(255, 0, 0, 0), static_cast<REAL>(width))
    {
        SetLineJoin(LineJoinMiter);
        SetStartCap(LineCapFlat);
        SetEndCap(LineCapFlat);
    }
};

// Stands in for the enclosed area when the two edges of one ring are compared: one edge lies
// inside the other, so its box cannot be the larger.
double BoxArea(GraphicsPath* path)
{
    RectF r;
    path->GetBounds(&r);
    return double(r.Width) * double(r.Height);
}

// x <= px < x + width and y <= py < y + height.
bool HalfOpenContains(const RectF& r, const PointF& p)
{
    return p.X >= r.X && p.X < r.X + r.Width && p.Y >= r.Y && p.Y < r.Y + r.Height;
}

} // namespace

// Taken by value so that a later call can compare it with what a cache was built from. The centre
// line enters only through its point count and last point: an edit that moves an inner node leaves
// this record equal and must mark the geometry as changed itself.
CCorridorItem::GeometryInputs CCorridorItem::CurrentInputs() const
{
    GeometryInputs in;
    in.widths = pathStartWidths;
    in.wallSize = properties.m_walls.m_size;
    in.outlineSize = properties.m_walls.m_outline.GetSize();
    const dungeonarea::OutlineMark mark = dungeonarea::MarkOf(itemPath);
    in.points = mark.points;
    in.lastX = mark.lastX;
    in.lastY = mark.lastY;
    return in;
}

// ---------------------------------------------------------------- perimeters

void CCorridorItem::GetPerimeterPath(GraphicsPath* out, PerimeterPath kind)
{
    if (out == nullptr || kind < PERIMETER_INNER || kind > PERIMETER_BOTH)
        return;
    // Widths or a wall record changed in place, or a base edit of the centre line, count as a
    // change of the geometry.
    const GeometryInputs inputs = CurrentInputs();
    if (!(inputs == perimeterInputs))
        geometryDirty = true;
    GraphicsPath* cache = perimeterCache[kind];
    if (cache->GetPointCount() > 0 && !geometryDirty) {
        out->AddPath(cache, FALSE);
        return;
    }
    // All three caches are emptied although one is rebuilt, because the flag is cleared just
    // below: an old outline left in another cache would then pass as current. The emptied ones are
    // built when first asked for.
    if (geometryDirty)
        for (GraphicsPath* each : perimeterCache)
            each->Reset();
    else
        cache->Reset();
    geometryDirty = false;
    perimeterInputs = inputs;
    BuildPerimeter(kind);
    if (cache->GetPointCount() > 0)
        out->AddPath(cache, FALSE);
}

void CCorridorItem::BuildPerimeter(PerimeterPath kind)
{
    GraphicsPath floor;
    GetWallCorePath(itemPath, &floor, nullptr, 1.0, pathStartWidths);
    GraphicsPath* cache = perimeterCache[kind];
    const CWallProperties& wall = properties.m_walls;
    // With a wall of 8 and an outline of 2 the pen is 9 wide, so the ring's edges lie 4.5 to
    // either side of the floor outline.
    BandPen ringPen(double(wall.m_outline.GetSize()) + double(wall.m_size) - 1.0);
    std::vector<GraphicsPath*> contours;
    std::vector<bool> unused;
    SplitSubpaths(&floor, contours, unused);
    for (size_t j = 0; j < contours.size(); ++j) {
        std::unique_ptr<GraphicsPath> ring(contours[j]);
        Widen(ring.get(), &ringPen, false, 0.25);
        UnionAll(ring.get(), 0.25, ClipperLib::pftPositive, false);
        std::vector<GraphicsPath*> edges;
        SplitSubpaths(ring.get(), edges, unused);
        if (edges.size() >= 2) {
            // A floor of 100 by 40 under a pen of 9 gives boxes of 91 by 31 and 109 by 49, that is
            // 2821 against 5341. For the first contour the one of 2821 is the floor side,
            // whichever comes first in the list.
            const double a = BoxArea(edges[0]), b = BoxArea(edges[1]);
            // The first contour is the floor's outside: its floor side is the smaller edge; later
            // contours are holes, whose floor side is the larger one. Equal boxes: the second.
            const bool firstIsFloorSide = j == 0 ? a < b : a > b;
            GraphicsPath* floorSide = firstIsFloorSide ? edges[0] : edges[1];
            GraphicsPath* outer = firstIsFloorSide ? edges[1] : edges[0];
            if (kind == PERIMETER_INNER || kind == PERIMETER_BOTH)
                cache->AddPath(floorSide, FALSE);
            if (kind == PERIMETER_OUTER || kind == PERIMETER_BOTH)
                cache->AddPath(outer, FALSE);
        }
        for (GraphicsPath* edge : edges)
            delete edge;
    }
}

// ---------------------------------------------------------------- bounds

RectF CCorridorItem::GetBounds(bool unrotated)
{
    return GetBounds(itemPath, unrotated);
}

RectF CCorridorItem::GetBounds(GraphicsPath* path, bool unrotated)
{
    if (path == nullptr)
        return kEmptyRect;
    // The rotation is taken out by turning the widened shape back about the centroid before it is
    // measured. Turning the finished box instead would give a larger one.
    const bool turned = unrotated && rotationAngle != 0.0;
    Matrix back;
    if (turned)
        back.RotateAt(static_cast<REAL>(-rotationAngle), FindCentroid(nullptr));
    const CWallProperties& wall = properties.m_walls;
    // The cache describes the corridor's own centre line as it lies. Another path or a turned
    // measurement neither reads nor writes it.
    const bool own = path == itemPath && !turned;
    const GeometryInputs inputs = CurrentInputs();
    RectF r;
    if (own && widenedValid && inputs == boundsInputs && !dungeonarea::IsStaleBounds(cachedBounds)) {
        r = widenedBounds;
    } else {
        // SegmentWidth supplies the record's Size when the list is empty. The widest segment sets
        // the pen for the whole line, so narrower segments get some room to spare.
        int widest = SegmentWidth(pathStartWidths, 0);
        for (int w : pathStartWidths)
            widest = std::max(widest, w);
        std::unique_ptr<GraphicsPath> copy(path->Clone());
        if (copy->GetPointCount() > 0) {
            // The first pass covers the floor and half the wall on each side, the second adds the
            // rest of the wall and its outline. With a widest segment of 50, a wall of 8 and an
            // outline of 2 the pens are 58 and 10, which reach 29 and then 5 more, 34 from the
            // centre line.
            BandPen first(double(widest) + double(wall.m_size));
            Widen(copy.get(), &first, false, 0.25);
            BandPen second(double(wall.m_outline.GetSize()) + double(wall.m_size));
            Widen(copy.get(), &second, false, 0.25);
            copy->Flatten(nullptr, 0.25f);
        }
        if (turned)
            copy->Transform(&back);
        copy->GetBounds(&r);
        r = RectF(r.X - 1.0f, r.Y - 1.0f, r.Width + 2.0f, r.Height + 2.0f);
        if (own) {
            widenedBounds = r;
            boundsInputs = inputs;
            widenedValid = true;
            cachedBounds = r;  // no longer stale: the mark that base edits reset
        }
    }

    // The doors are united at each call: they move and change on their own.
    GraphicsPath doors;
    for (CItem* door : children.doorWins)
        if (door->GetVisibility() && door->GetItemPath() != nullptr && door->GetItemPath()->GetPointCount() > 0)
            doors.AddPath(door->GetItemPath(), FALSE);
    // Without this test an empty box at the origin would be united in and stretch the bounds to 0,
    // 0.
    if (doors.GetPointCount() > 0) {
        if (turned)
            doors.Transform(&back);
        RectF d;
        doors.GetBounds(&d);
        RectF::Union(r, r, d);
    }
    // The growth stays outside the cache, so showing the columns or the outer stroke needs no new
    // widening. A notch size of 5 and a stroke of 3 move each side out by 13 and add 26 to the
    // width.
    double x = r.X, y = r.Y, w = r.Width, h = r.Height;
    auto grow = [&](double by) {
        x -= by;
        y -= by;
        w += 2.0 * by;
        h += 2.0 * by;
    };
    if (wall.m_showNotches)
        grow(2.0 * wall.m_notchSize);
    if (properties.m_outerStroke.GetShow())
        grow(properties.m_outerStroke.GetSize());
    return dungeonarea::WholeBounds(x, y, w, h);
}

double CCorridorItem::GetPenWidth()
{
    int widest = SegmentWidth(pathStartWidths, 0);
    for (int w : pathStartWidths)
        widest = std::max(widest, w);
    const CWallProperties& wall = properties.m_walls;
    const double wallWidth = double(wall.m_outline.GetSize()) + double(wall.m_size);
    return dungeonarea::WithDoorAndStrokeExtras(*this, double(widest) + wallWidth, wallWidth);
}

RectF CCorridorItem::GetDangle()
{
    return dungeonarea::AreaDangle(*this);
}

RectF CCorridorItem::GetBoundsWithDangle()
{
    return dungeonarea::WithDangle(GetBounds(false), GetDangle());
}

// ---------------------------------------------------------------- hit tests

bool CCorridorItem::ContainsPoint(PointF point, CAppData data)
{
    // The corridor's own view context decides; the argument only goes on to the doors.
    const ToolSubType tool = appData.GetTool();
    // A selected corridor under the transform tool is hit anywhere in its turned box, corners
    // beyond the walls included. A miss still goes on to the doors.
    if (tool == TOOL_TRANSFORM && selected) {
        if (boundingBox.Contains(point, rotationAngle))
            return true;
    } else {
        // The outer perimeter takes the walls in. Alternate filling keeps the middle of a loop in
        // the corridor out, since a point there is enclosed by both the outside edge and the edge
        // of the hole.
        GraphicsPath outer(FillModeAlternate);
        GetPerimeterPath(&outer, PERIMETER_OUTER);
        if (outer.IsVisible(point) != FALSE)
            return true;
        if (tool == TOOL_POINTS_EDIT) {
            const PointEditPointType mode = appData.GetPointEditPointType();
            GraphicsPath* nodes = mode == POINT_EDIT_ALL_POINTS       ? itemPath
                                  : mode == POINT_EDIT_CONTROL_POINTS ? clickPath
                                                                      : nullptr;
            if (nodes != nullptr && nodes->GetPointCount() > 0) {
                std::vector<PointF> all(static_cast<size_t>(nodes->GetPointCount()));
                nodes->GetPathPoints(all.data(), static_cast<INT>(all.size()));
                for (const PointF& node : all)
                    if (IsOverPointEdit(point, node, mode))
                        return true;
            }
        }
    }
    for (CItem* door : children.doorWins)
        if (door->ContainsPoint(point, data))
            return true;
    return false;
}

bool CCorridorItem::ContainsPoint(CAppData data)
{
    if (CItem::ContainsPoint(data))
        return true;
    if (!HalfOpenContains(GetBounds(false), data.m_ptDown))
        return false;
    for (CItem* door : children.doorWins)
        if (door->ContainsPoint(data))
            return true;
    return false;
}

bool CCorridorItem::WallContainsPoint(PointF point, CAppData)
{
    // Both edges in one alternate path leave just the ring between them: a point on the floor is
    // enclosed twice and misses.
    GraphicsPath band(FillModeAlternate);
    GetPerimeterPath(&band, PERIMETER_BOTH);
    band.SetFillMode(FillModeAlternate);
    return band.IsVisible(point) != FALSE;
}

int CCorridorItem::GetSelectedPath(PointF point)
{
    const CWallProperties& wall = properties.m_walls;
    const std::vector<itemfigures::Figure> figures = itemfigures::ReadFigures(itemPath);
    for (size_t i = 0; i < figures.size(); ++i) {
        if (figures[i].Empty())
            continue;
        GraphicsPath segment(figures[i].points.data(), figures[i].types.data(), figures[i].Count());
        // With a wall of 8, a segment of 50 and an outline of 2 the tolerance is 58 + 10 + 5, or
        // 73. Skipped figures keep their index, so i still names the right width. Where segments
        // overlap the first one wins.
        const double tolerance = double(wall.m_size + SegmentWidth(pathStartWidths, i))
                                 + double(wall.m_outline.GetSize() + wall.m_size) + 5.0;
        if (PathOutlineContainsPointSubPath(&segment, point, tolerance, false))
            return static_cast<int>(i);
    }
    return -1;
}

// ---------------------------------------------------------------- following

void CCorridorItem::FollowOutline(ItemType type, GraphicsPath* out)
{
    if (type == ITEM_PARTITION) {
        if (itemPath->GetPointCount() > 0)
            out->AddPath(itemPath, FALSE);
        return;
    }
    GetWallCorePath(itemPath, out, nullptr, 1.0, pathStartWidths);
}

CItem* CCorridorItem::PointFollow(PointF point, ItemType type, CItem*)
{
    if (!HalfOpenContains(GetBounds(false), point))
        return nullptr;
    std::vector<CItem*> all;
    GetAllChildrenVector(&all);
    CItem* kept = nullptr;
    // The list is walked backwards, so the last child is asked first and takes the point from
    // earlier ones.
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        if (!(*it)->GetVisibility())
            continue;
        kept = (*it)->PointFollow(point, type, nullptr);
        // An answer that is this corridor ends the walk, and the final return passes it on even if
        // the corridor's own outline is missed.
        if (kept != nullptr) {
            if (kept != this)
                return kept;
            break;
        }
    }
    GraphicsPath outline;
    FollowOutline(type, &outline);
    // The reach shrinks as the zoom grows, 2.5 at zoom 2 and 10 at zoom 0.5, which keeps it even
    // on the screen.
    if (outline.GetPointCount() > 0 && PathOutlineContainsPoint(&outline, point, 5.0 / appData.GetZoom()))
        return this;
    return kept;
}

CItem* CCorridorItem::PointFollowComplex(PointF point, PointF second, ItemType type, FollowType* follow)
{
    if (!HalfOpenContains(GetBounds(false), point))
        return nullptr;
    std::vector<CItem*> all;
    GetAllChildrenVector(&all);
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        if (!(*it)->GetVisibility())
            continue;
        if (CItem* hit = (*it)->PointFollowComplex(point, second, type, follow))
            return hit;
    }
    GraphicsPath outline;
    FollowOutline(type, &outline);
    if (outline.GetPointCount() > 0 && PathOutlineContainsPoint(&outline, point, 5.0 / appData.GetZoom())) {
        if (follow != nullptr)
            *follow = FOLLOW_SAME_OUTLINE;
        return this;
    }
    return nullptr;
}

void CCorridorItem::GetPathSegment(GraphicsPath* out, GraphicsPath*, PointF a, PointF b, GraphicsPath* avoid,
                                   GraphicsPath* rest)
{
    GraphicsPath floor;
    GetWallCorePath(itemPath, &floor, nullptr, 1.0, pathStartWidths);
    CUtilities::GetPathSegment(&floor, out, rest, nullptr, nullptr, a, b, 5.0, appData.GetZoom(), true, avoid);
}

PointF CCorridorItem::GetPerimeterPoint(PointF point)
{
    GraphicsPath floor;
    GetWallCorePath(itemPath, &floor, nullptr, 1.0, pathStartWidths);
    return GetPointAlongPath(&floor, point, true, GetPenWidth());
}

void CCorridorItem::GetOverallDoorGapPath(GraphicsPath* path)
{
    // The door method to gather from is passed as a member pointer, so the three functions differ
    // only in it and in the last flag.
    dungeonarea::OverallDoorPath(*this, path, &CDoorWinItem::GetLightGapPath, true);
}

void CCorridorItem::GetOverallDoorBlockPath(GraphicsPath* path)
{
    dungeonarea::OverallDoorPath(*this, path, &CDoorWinItem::GetLightBlockPath, true);
}

void CCorridorItem::GetOverallDoorClipPath(GraphicsPath* path)
{
    dungeonarea::OverallDoorPath(*this, path, &CDoorWinItem::GetLightClipPath, false);
}
