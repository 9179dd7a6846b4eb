// The sample map of the new-map preview: the overland, dungeon and city sets, each sample a real
// item of its kind with its fixed outline, built once by SetImageLists.
#include <algorithm>
#include <cmath>
#include "dialogs/newmap/MapPreviewStatic.h"
#include "gdiplus/Gdiplus.h"
#include "items/dungeon/fixtures/DoorWinItem.h"
#include "items/dungeon/WallItem.h"

using namespace Gdiplus;

namespace {

// A smooth irregular Bezier chain: segments end points spread over the legs between the way
// points (every way point is a segment end point), the points between shifted across the leg by
// a fixed wave so that the chain looks drawn by hand; every point is kept inside the bounds.
// Always the same points for the same input.
std::vector<PointF> IrregularChain(const std::vector<PointF>& way, int segments, const RectF& bounds,
                                   double amplitude, double waves)
{
    // Needs at least two way points, since an empty list would wrap this unsigned subtraction, and
    // at least as many segments as legs, because each leg starts with one segment below.
    const size_t legs = way.size() - 1;
    std::vector<double> lengths(legs);
    double total = 0.0;
    for (size_t i = 0; i < legs; ++i) {
        lengths[i] = std::hypot(way[i + 1].X - way[i].X, way[i + 1].Y - way[i].Y);
        total += lengths[i];
    }
    // segments per leg: at least one, the rest by length, the remainder to the longest legs
    std::vector<int> counts(legs, 1);
    // What is left after one segment per leg is shared out by length. The river's main course has
    // 10 segments on 5 legs, so 5 are left; the shares are about 1.22, 1.26, 0.55, 0.68 and 1.29,
    // and the whole parts give counts of 2, 2, 1, 1 and 2.
    int left = segments - static_cast<int>(legs);
    std::vector<double> share(legs);
    for (size_t i = 0; i < legs; ++i) {
        share[i] = total > 0.0 ? left * lengths[i] / total : 0.0;
        const int whole = static_cast<int>(share[i]);
        counts[i] += whole;
        // Keeps just the fraction, which ranks the legs for the segments lost by rounding down.
        share[i] -= whole;
    }
    int given = 0;
    for (int c : counts)
        given += c;
    // Hands out the segments still missing by largest fraction, not by length alone. In the river
    // example 8 of 10 are given, so the fourth leg (0.68) and then the third (0.55) get one more,
    // and all five legs end with 2.
    while (given < segments) {
        const size_t most = static_cast<size_t>(std::max_element(share.begin(), share.end()) - share.begin());
        ++counts[most];
        // Takes the leg out of the ranking. The fractions add up to less than the number of legs,
        // so one extra segment per leg is enough.
        share[most] = -1.0;
        ++given;
    }

    // Limits a shifted point to the bounds on each axis by itself; std::clamp needs bounds whose
    // width and height are not negative.
    auto clamp = [&](double x, double y) {
        return PointF(static_cast<REAL>(std::clamp(x, static_cast<double>(bounds.X), static_cast<double>(bounds.GetRight()))),
                      static_cast<REAL>(std::clamp(y, static_cast<double>(bounds.Y), static_cast<double>(bounds.GetBottom()))));
    };
    std::vector<PointF> points{way[0]};
    // Runs on across the legs, so the wave does not start afresh at each way point.
    int step = 0;
    for (size_t i = 0; i < legs; ++i) {
        const PointF a = way[i], b = way[i + 1];
        const double dx = b.X - a.X, dy = b.Y - a.Y;
        // Two equal way points give a leg of length 0; the lower limit avoids a division by zero,
        // and the normal becomes 0, so the points of that leg coincide.
        const double len = std::max(lengths[i], 1e-9);
        // Unit vector across the leg: the leg's direction turned by a quarter. A leg running
        // right, (1, 0), gives (0, 1), which is down on screen.
        const double nx = -dy / len, ny = dx / len;
        // Each cubic segment adds two control points and one end point, so the result has 1 + 3 *
        // segments points, for instance 160 for the 53 segments of the coast.
        const int n = counts[i] * 3;
        for (int k = 1; k <= n; ++k, ++step) {
            // The way point is added exactly, without wave or clamping, so that the next leg or
            // the next part of a figure can start at the same coordinates. As n is a multiple of
            // 3, it falls on a segment's end point, never on a control point.
            if (k == n) {
                points.push_back(b);
                continue;
            }
            const double t = double(k) / n;
            // the wave fades out at the way points, so each leg meets its ends smoothly
            const double fade = std::sin(3.14159265358979 * t);
            // Two sines of different pace keep the shift from looking regular. It stays within 1.4
            // times the amplitude, so at most 12.6 for the coast with its 9.0. With two segments
            // in a leg, n is 6 and the fade runs 0.5, 0.87, 1, 0.87, 0.5.
            const double off = amplitude * fade * (std::sin(step * waves) + 0.4 * std::sin(step * waves * 2.7 + 1.3));
            points.push_back(clamp(a.X + dx * t + nx * off, a.Y + dy * t + ny * off));
        }
    }
    return points;
}

// One figure written point by point with its point types, appended to a path as it stands (so
// no point is doubled where a chain meets a line).
class Figure
{
public:
    // The start point goes in first, so the figure is never empty and has exactly one start type.
    explicit Figure(PointF start) { Add(start, PathPointTypeStart); }
    Figure& Line(PointF p) { return Add(p, PathPointTypeLine); }
    Figure& Lines(std::initializer_list<PointF> points)
    {
        for (PointF p : points)
            Line(p);
        return *this;
    }
    // Cubic segments (control, control, end)...; the chain's first point is the current one.
    Figure& Beziers(const std::vector<PointF>& chain)
    {
        // Skips the chain's first point without comparing it: a chain that begins elsewhere would
        // simply be drawn from the current point. The points added must be a multiple of three, as
        // GDI+ reads Bezier points in triples.
        for (size_t i = 1; i < chain.size(); ++i)
            Add(chain[i], PathPointTypeBezier);
        return *this;
    }
    Figure& Beziers(std::initializer_list<PointF> chain) { return Beziers(std::vector<PointF>(chain)); }
    void AppendTo(GraphicsPath& path, bool closed)
    {
        // The flag on the last point makes GDI+ join it to the start with a proper corner in place
        // of two line ends, even where both points coincide.
        if (closed)
            m_types.back() = static_cast<BYTE>(m_types.back() | PathPointTypeCloseSubpath);
        GraphicsPath figure(m_points.data(), m_types.data(), static_cast<INT>(m_points.size()));
        // FALSE keeps the figure apart from what the path already holds; TRUE would draw a
        // connecting line from an open last figure. The river and the city path rely on this for
        // their separate branches.
        path.AddPath(&figure, FALSE);
    }

private:
    Figure& Add(PointF p, PathPointType type)
    {
        // Both vectors grow together, because the GraphicsPath constructor reads one type for each
        // point.
        m_points.push_back(p);
        m_types.push_back(static_cast<BYTE>(type));
        return *this;
    }
    std::vector<PointF> m_points;
    std::vector<BYTE> m_types;
};

// A Bezier chain given in full (start point first) as one figure.
void AddChain(GraphicsPath& path, const std::vector<PointF>& chain, bool closed = false)
{
    // The chain must not be empty, and its size must be 1 plus a multiple of 3.
    Figure(chain.front()).Beziers(chain).AppendTo(path, closed);
}

// Four cubic quarter arcs, control points at 0.5523 of the radius, starting east and turning
// clockwise on screen (south, west, north).
void AddCircle(GraphicsPath& path, PointF c, REAL r)
{
    // For the pool, with radius 22 around (208.47, 36.49), k is about 12.15: the first arc starts
    // at (230.47, 36.49), has its controls at (230.47, 48.64) and (220.62, 58.49), and ends at
    // (208.47, 58.49).
    const REAL k = 0.5523f * r;
    const PointF p[13] = {
        {c.X + r, c.Y},     {c.X + r, c.Y + k}, {c.X + k, c.Y + r}, {c.X, c.Y + r},
        {c.X - k, c.Y + r}, {c.X - r, c.Y + k}, {c.X - r, c.Y},     {c.X - r, c.Y - k},
        {c.X - k, c.Y - r}, {c.X, c.Y - r},     {c.X + k, c.Y - r}, {c.X + r, c.Y - k},
        {c.X + r, c.Y},
    };
    AddChain(path, std::vector<PointF>(p, p + 13), true);
}

void AddLines(GraphicsPath& path, std::initializer_list<PointF> points, bool closed = false)
{
    const std::vector<PointF> p(points);
    Figure figure(p.front());
    for (size_t i = 1; i < p.size(); ++i)
        figure.Line(p[i]);
    figure.AppendTo(path, closed);
}

void AddBeziers(GraphicsPath& path, std::initializer_list<PointF> points)
{
    // Nothing checks the number of points: 4 give one segment, 16, as for the road, give five.
    AddChain(path, std::vector<PointF>(points));
}

// Entry i belongs to m_doors[i]. The positions lie near the closed area's outline, not exactly on
// it: entry 4 is 8 below the bottom edge at y = 257, entry 6 about 1.6 left of the right edge.
// They have to move with that outline.
const PointF kDoorPositions[8] = {{26, 101}, {95, 38}, {59, 174}, {59, 235},
                                  {103, 265}, {163, 265}, {187, 168}, {145, 66}};

} // namespace

void CMapPreviewStatic::SetImageLists(CTileImageList* textures, CTileImageList* artwork)
{
    // Stored before building, because the builders hand m_textures to the items.
    m_textures = textures;
    m_artwork = artwork;
    // The builders append to the items' paths and to the closed area's lists, so a second run
    // would double outlines, walls and doors.
    if (m_built)
        return;
    m_built = true;
    BuildOverlandSamples();
    BuildDungeonSamples();
    BuildCitySamples();
}

void CMapPreviewStatic::BuildOverlandSamples()
{
    // landmass: the coast eastwards, then land everything below it
    {
        GraphicsPath outline;
        const std::vector<PointF> coast =
            IrregularChain({{-87.33f, 49.00f}, {76.41f, 58.58f}, {165.39f, 30.32f}, {263.36f, 18.93f},
                            {352.19f, 35.96f}, {441.84f, 75.66f}},
                           53, RectF(-87.33f, 14.39f, 529.17f, 61.27f), 9.0, 1.7);
        // Past the coast the outline runs outside 450 x 270, the size given to the preview
        // controls, on the right and at the bottom, and left of x = 0. The last line returns to
        // the coast's first point before the figure is closed.
        Figure(coast.front())
            .Beziers(coast)
            .Lines({{450.55f, 80.98f}, {454.33f, 333.00f}, {454.33f, 333.00f}, {-87.00f, 334.00f}, {-87.33f, 49.00f}})
            .AppendTo(outline, true);
        m_landmass.SetBothItemPaths(&outline, &outline);
        m_landmass.SetImageLists(nullptr, m_textures);
    }
    // region: along the coast westwards, down the west side, back north along its east edge
    {
        const RectF bounds(-14.01f, 12.82f, 299.77f, 315.26f);
        // Used as the first and the last point, so that the outline meets itself exactly. Each
        // part below likewise begins with the point at which the one before it ended.
        const PointF start(163.36f, 24.98f);
        Figure(start)
            .Beziers(IrregularChain({start, {122.23f, 21.77f}, {86.57f, 38.82f}, {55.20f, 51.91f}, {17.08f, 34.40f},
                                     {-13.91f, 37.47f}},
                                    24, bounds, 6.0, 1.3))
            .Beziers({{-13.91f, 37.47f}, {-14.01f, 134.0f}, {-12.5f, 231.0f}, {-11.51f, 328.08f}})
            .Line({238.30f, 325.58f})
            .Beziers(IrregularChain({{238.30f, 325.58f}, {235.47f, 236.39f}, {268.66f, 159.92f}, {285.76f, 81.61f},
                                     {239.24f, 19.16f}, start},
                                    60, bounds, 8.0, 1.1))
            .AppendTo(*m_region.GetItemPath(), true);
        m_region.SetTextureImageList(m_textures);
    }
    // boundary: a degenerate first segment, the coast westwards, then south to the bottom
    {
        // The same point that the landmass outline reaches right after its coast.
        const PointF start(450.55f, 80.98f);
        Figure(start)
            .Beziers({start, start, start, start})
            .Beziers(IrregularChain({start, {263.18f, 18.92f}, {261.60f, 35.98f}, {265.79f, 56.64f},
                                     {271.55f, 155.63f}, {227.31f, 201.06f}, {243.45f, 272.69f}, {236.58f, 304.99f}},
                                    114, RectF(227.19f, 15.46f, 227.81f, 290.66f), 7.0, 1.5))
            .Lines({{236.49f, 306.12f}, {455.00f, 305.00f}, {455.00f, 305.00f}})
            .AppendTo(*m_boundary.GetItemPath(), false);
        m_boundary.SetTextureImageList(m_textures);
    }
    // water: a closed lake, then its shrunk outline
    {
        const PointF p0(134.67f, 117.50f);
        AddChain(*m_water.GetItemPath(),
                 IrregularChain({p0, {65.97f, 143.14f}, {81.97f, 199.55f}, {157.78f, 193.84f}, {206.32f, 147.17f}, p0},
                                103, RectF(49.47f, 106.12f, 162.58f, 109.38f), 2.5, 0.9),
                 true);
        m_water.SetTextureImageList(m_textures);
        // Has to follow the filling of the outline, from which the shrunk one is made.
        m_water.BuildLakeShrunkPath();
    }
    // river: the main course from inside the lake to the coast, and one branch
    {
        GraphicsPath& outline = *m_river.GetItemPath();
        AddChain(outline, IrregularChain({{134.67f, 147.00f}, {148.73f, 117.46f}, {168.82f, 90.53f}, {177.73f, 78.96f},
                                          {180.67f, 61.00f}, {186.67f, 27.00f}},
                                         10, RectF(120.0f, 20.0f, 80.0f, 135.0f), 3.0, 2.1));
        // The branch starts at (180.67, 61.00), a way point of the main course. Way points are
        // kept exactly, so the two stay joined whatever the wave does.
        AddChain(outline, IrregularChain({{180.67f, 61.00f}, {199.40f, 67.69f}, {210.91f, 53.93f}, {221.50f, 39.20f},
                                          {223.63f, 25.81f}, {230.67f, 14.00f}},
                                         16, RectF(175.0f, 10.0f, 65.0f, 65.0f), 3.0, 2.3));
        m_river.SetTextureImageList(m_textures);
        // One width per figure, in the order in which the chains were added: the main course
        // narrows from 13 to 4, the branch stays at 4.
        m_river.SetPathStartWidths({13, 4});
        m_river.SetPathEndWidths({4, 4});
        // Comes last, when both the outline and the widths are in place.
        m_river.BuildRiverPath();
    }
    AddBeziers(*m_road.GetItemPath(),
               {{13.67f, 55.00f}, {12.67f, 65.50f}, {44.01f, 111.81f}, {78.67f, 95.00f}, {113.07f, 65.30f},
                {138.17f, 79.00f}, {159.17f, 86.50f}, {177.74f, 99.87f}, {178.00f, 94.33f}, {200.23f, 99.76f},
                {200.67f, 97.50f}, {230.67f, 117.00f}, {279.67f, 100.00f}, {328.67f, 83.00f}, {391.17f, 82.00f},
                {391.17f, 82.00f}});
    m_road.SetTextureImageList(m_textures);
    AddBeziers(*m_railroad.GetItemPath(),
               {{4.17f, 253.50f}, {4.17f, 253.50f}, {147.77f, 277.26f}, {195.17f, 218.50f}, {243.17f, 159.00f},
                {254.17f, 143.50f}, {308.67f, 143.00f}, {355.36f, 142.57f}, {363.17f, 135.50f}, {380.17f, 122.50f},
                {397.17f, 109.50f}, {398.67f, 83.50f}, {398.67f, 83.50f}});
    m_railroad.SetTextureImageList(m_textures);
    // A control point equal to the start or the end leaves the curve without a handle on that
    // side; several of the outlines here use this.
    AddBeziers(*m_route1.GetItemPath(), {{25.67f, 31.00f}, {25.67f, 31.00f}, {107.67f, 32.00f}, {130.67f, -28.00f}});
    AddBeziers(*m_route2.GetItemPath(),
               {{406.67f, 54.00f}, {406.67f, 54.00f}, {408.06f, 47.98f}, {408.76f, 38.89f}, {410.38f, 18.10f},
                {408.43f, -18.76f}, {378.17f, -36.50f}, {334.67f, -62.00f}, {293.17f, -88.00f}, {293.17f, -88.00f}});
    AddBeziers(*m_route3.GetItemPath(), {{502.00f, 62.00f}, {502.00f, 62.00f}, {490.00f, 3.00f}, {413.00f, 52.00f}});
}

void CMapPreviewStatic::BuildDungeonSamples()
{
    // Begins left of x = 0 and ends at x = 115, well past the room's left side at x = 57.31, so
    // the corridor overlaps the room and leaves no seam.
    m_corridor.GetItemPath()->AddLine(PointF(-20.0f, 185.0f), PointF(115.0f, 185.0f));
    m_corridor.SetTextureImageList(m_textures);

    // closed area: a rectangle-like room whose north-west end is three quarters of a circle
    {
        GraphicsPath& outline = *m_closedArea.GetItemPath();
        // The arcs run around (57.31, 57) with radius 46.67, from east over north and west to
        // south. They end at (57.31, 103.67), 0.02 above the start, and closing the figure bridges
        // that gap.
        Figure(PointF(57.31f, 103.69f))
            .Lines({{57.31f, 257.00f}, {188.50f, 257.00f}, {188.65f, 82.00f}, {157.31f, 57.00f}, {104.00f, 57.00f},
                    {103.98f, 57.00f}})
            .Beziers({{103.98f, 57.00f}, {103.98f, 31.23f}, {83.09f, 10.33f}, {57.31f, 10.33f}, {31.54f, 10.33f},
                      {10.65f, 31.23f}, {10.65f, 57.00f}, {10.65f, 82.77f}, {31.54f, 103.67f}, {57.31f, 103.67f}})
            .AppendTo(outline, true);
        m_closedArea.SetTextureImageList(m_textures);
    }
    // cave: two jagged edges joined by straight lines
    {
        GraphicsPath& outline = *m_cave.GetItemPath();
        // The top limit equals the start's y of 61, so the first jagged edge cannot rise above its
        // start.
        const RectF bounds(-40.00f, 61.00f, 119.86f, 281.33f);
        Figure(PointF(6.67f, 61.00f))
            .Beziers(IrregularChain({{6.67f, 61.00f}, {-4.22f, 67.64f}, {-15.23f, 71.81f}, {-26.63f, 66.94f},
                                     {-38.00f, 63.00f}},
                                    32, bounds, 2.5, 2.9))
            .Lines({{-40.00f, 342.33f}, {58.00f, 342.33f}})
            .Beziers(IrregularChain({{58.00f, 342.33f}, {60.47f, 322.83f}, {72.29f, 305.81f}, {78.48f, 287.29f},
                                     {78.00f, 267.00f}},
                                    32, bounds, 2.5, 2.9))
            .Lines({{55.33f, 267.00f}, {54.00f, 107.67f}, {6.67f, 61.00f}})
            .AppendTo(outline, true);
        m_cave.SetTextureImageList(m_textures);
    }
    AddCircle(*m_pool.GetItemPath(), PointF(208.47f, 36.49f), 22.0f);
    m_pool.SetTextureImageList(m_textures);

    // the closed area's two walls, which it owns
    auto* wall1 = new CWallItem();
    // A full circle, where the room's outline has just three quarters of one, so the wall also
    // separates the round end from the rest of the room. Centre and radius differ slightly from
    // those of the outline.
    AddCircle(*wall1->GetItemPath(), PointF(57.31f, 58.00f), 48.0f);
    wall1->SetTextureImageList(m_textures);
    auto* wall2 = new CWallItem();
    {
        // Three figures that meet at shared points: the first starts on the third at (133.00,
        // 202.60), the second ends on it at (132.81, 144.60). Moving one of these points means
        // changing both figures.
        GraphicsPath& lines = *wall2->GetItemPath();
        AddLines(lines, {{133.00f, 202.60f}, {58.00f, 202.20f}});
        AddLines(lines, {{190.00f, 118.20f}, {132.00f, 118.50f}, {132.81f, 144.60f}});
        AddLines(lines, {{58.00f, 140.60f}, {132.80f, 140.20f}, {132.81f, 144.60f}, {133.00f, 202.60f},
                         {133.20f, 266.20f}});
    }
    // One start width for each of the three figures above.
    wall2->SetPathStartWidths({8, 8, 8});
    wall2->SetTextureImageList(m_textures);
    // Borrowed pointers for direct access; the walls belong to the closed area through its list,
    // so they must not be deleted through m_walls.
    m_walls[0] = wall1;
    m_walls[1] = wall2;
    std::vector<CItem*>* wallList = m_closedArea.GetItemArrayForItem(ITEM_WALL);
    wallList->push_back(wall1);
    wallList->push_back(wall2);

    m_stairs.SetStairType(STAIR_TYPE_SPIRAL);
    // The first point lies within half a unit of (57.31, 57), the centre of the room's round end,
    // so the two belong together when the room is moved.
    m_stairs.SetSpiralParameters(1.0623076597477428, 5.215591815707102, PointF(57.54f, 56.74f),
                                 PointF(96.29f, 98.11f));
    m_stairs.SetTextureImageList(m_textures);

    std::vector<CItem*>* doorList = m_closedArea.GetItemArrayForItem(ITEM_DOOR_WINDOW);
    for (int i = 0; i < 8; ++i) {
        // FitDoor reads m_doors[i] and the closed area's outline, so both must exist before it is
        // called.
        m_doors[i] = new CDoorWinItem();
        CDoorWinProperties record;
        // The record is new in each pass, so apart from the size every door keeps the default
        // properties. Door 6, on the right side, is three times as wide as the others.
        record.m_size = i == 6 ? 60 : 20;
        FitDoor(i, record);
        doorList->push_back(m_doors[i]);
    }

    AddBeziers(*m_dungeonPath.GetItemPath(),
               {{277.09f, -18.19f}, {277.09f, -18.19f}, {293.59f, 171.81f}, {189.09f, 166.81f}});
    m_dungeonPath.SetTextureImageList(m_textures);
    AddBeziers(*m_dungeonStream.GetItemPath(),
               {{434.33f, -47.33f}, {434.33f, -47.33f}, {346.15f, -1.96f}, {368.33f, 98.00f}, {382.50f, 161.83f},
                {434.33f, 148.00f}, {437.00f, 272.00f}, {439.67f, 396.00f}, {401.00f, 394.00f}, {401.00f, 394.00f}});
    m_dungeonStream.SetTextureImageList(m_textures);
}

// Gives door i the properties of the record and cuts its shape anew from the closed area's
// outline. The index must be 0 to 7, as it also selects the position in kDoorPositions.
void CMapPreviewStatic::FitDoor(int i, const CDoorWinProperties& record)
{
    CDoorWinItem* door = m_doors[i];
    // SetProperties takes a pointer to a record it may change, while the one passed in is const,
    // hence the local one.
    CDoorWinProperties own;
    own = record;
    door->SetProperties(&own);
    // Stands for the wall around the door. Its size of 15 is the same number that AddDoorWinShape
    // gets below, and the two should change together.
    CWallProperties wall;
    wall.m_size = 15;
    wall.m_outline.SetSize(2);
    // default shadows: every flag set, shown, 5 wide, opaque white
    door->SetParentProperties(wall, CPropertyShadow(), CPropertyShadow());
    door->SetTextureImageList(m_textures);
    GraphicsPath shape;
    door->AddDoorWinShape(&shape, m_closedArea.GetItemPath(), kDoorPositions[i], 15.0);
    GraphicsPath* outline = door->GetItemPath();
    // Clears an earlier shape, so fitting the same door again replaces its outline and does not
    // add a second one.
    outline->Reset();
    outline->AddPath(&shape, FALSE);
}

void CMapPreviewStatic::BuildCitySamples()
{
    // An open line around the city that leaves a gap on the east side, from y = 65 to y = 133 at x
    // = 252.5. The towers below are placed at these two end points.
    AddLines(*m_cityWall.GetItemPath(), {{252.50f, 65.00f}, {252.50f, 20.50f}, {32.00f, 20.50f}, {32.00f, 28.30f},
                                         {32.50f, 245.00f}, {193.00f, 245.00f}, {252.50f, 187.00f}, {252.50f, 133.00f}});
    m_cityWall.SetTextureImageList(m_textures);
    AddBeziers(*m_cityStream.GetItemPath(), {{345.00f, -10.50f}, {345.00f, -10.50f}, {365.00f, 61.00f},
                                             {332.00f, 152.50f}, {299.00f, 244.00f}, {231.50f, 271.00f},
                                             {234.00f, 333.00f}});
    m_cityStream.SetTextureImageList(m_textures);
    // Starts at x = 302.5, while the city path reaches to 308.5 on the same height, so the two
    // overlap by 6.
    m_bridge.GetItemPath()->AddLine(PointF(302.50f, 97.50f), PointF(391.00f, 97.50f));
    m_bridge.SetTextureImageList(m_textures);
    {
        GraphicsPath& path = *m_cityPath.GetItemPath();
        // This first figure leads through the gap in the wall, at y = 97.5.
        AddLines(path, {{308.50f, 97.50f}, {181.00f, 97.50f}});
        AddLines(path, {{102.00f, 134.00f}, {32.50f, 135.50f}});
        AddLines(path, {{102.00f, 63.00f}, {102.00f, 134.00f}, {102.00f, 162.60f}, {102.00f, 216.00f}});
        // Begins at (102.00, 162.60), a point of the figure before it, so the curved street
        // branches off without a gap.
        AddBeziers(path, {{102.00f, 162.60f}, {102.37f, 162.54f}, {156.09f, 138.57f}, {174.80f, 143.80f},
                          {193.98f, 152.15f}, {226.40f, 104.60f}, {226.40f, 104.60f}});
        // In the order of the four figures: the street through the gap is 40 wide, the others 20.
        m_cityPath.SetPathStartWidths({40, 20, 20, 20});
        m_cityPath.SetTextureImageList(m_textures);
    }
    AddLines(*m_plot1.GetItemPath(), {{48, 37}, {92, 37}, {90, 125}, {48, 125}}, true);
    AddLines(*m_plot2.GetItemPath(), {{48, 144}, {92, 144}, {92, 230}, {48, 230}}, true);
    m_plot1.SetTextureImageList(m_textures);
    m_plot2.SetTextureImageList(m_textures);

    AddLines(*m_buildings[0].GetItemPath(), {{53.5f, 47}, {83.5f, 47}, {83.5f, 75}, {53.5f, 75}}, true);
    AddLines(*m_buildings[1].GetItemPath(), {{50.5f, 88}, {90.5f, 88}, {90.5f, 121}, {50.5f, 121}}, true);
    AddLines(*m_buildings[2].GetItemPath(),
             {{121.80f, 177.80f}, {139.80f, 177.80f}, {139.80f, 212.80f}, {121.80f, 212.80f}}, true);
    AddLines(*m_buildings[3].GetItemPath(),
             {{147.04f, 162.50f}, {217.13f, 162.50f}, {217.13f, 193.16f}, {147.04f, 193.16f}}, true);
    AddLines(*m_buildings[4].GetItemPath(),
             {{180.07f, 99.75f}, {145, 120}, {109.93f, 99.75f}, {109.93f, 59.25f}, {145, 39}, {180.07f, 59.25f}}, true);
    // This building and the next form an L: their slanting ends run parallel, less than one unit
    // apart, like a mitred corner.
    AddLines(*m_buildings[5].GetItemPath(),
             {{50.16f, 149.30f}, {85.35f, 149.55f}, {85.27f, 161.55f}, {62.07f, 161.39f}}, true);
    AddLines(*m_buildings[6].GetItemPath(),
             {{62.11f, 162.28f}, {61.94f, 185.48f}, {49.94f, 185.39f}, {50.19f, 150.20f}}, true);
    // AddEllipse takes the upper left corner and the size, so this is a circle of radius 16.6
    // around (70, 210).
    m_buildings[7].GetItemPath()->AddEllipse(53.40f, 193.40f, 33.20f, 33.20f);
    // Entry i is the type of m_buildings[i] and has to fit the outline given to it above.
    const BuildingType types[8] = {BUILDING_TYPE_RECTANGLE, BUILDING_TYPE_RECTANGLE, BUILDING_TYPE_RECTANGLE,
                                   BUILDING_TYPE_RECTANGLE, BUILDING_TYPE_POLYGON,   BUILDING_TYPE_MITER_INTERSECT,
                                   BUILDING_TYPE_MITER_INTERSECT, BUILDING_TYPE_ELLIPSE};
    for (int i = 0; i < 8; ++i) {
        m_buildings[i].SetBuildingType(types[i]);
        m_buildings[i].SetTextureImageList(m_textures);
    }

    // the towers at the wall's two open ends
    CWallTowerProperties tower;
    tower.m_size = 30;
    // Must equal the first and the last point of the city wall.
    const PointF ends[2] = {{252.50f, 65.00f}, {252.50f, 133.00f}};
    for (int i = 0; i < 2; ++i) {
        CWallTowerProperties own;
        own = tower;
        m_towers[i].SetProperties(&own);
        m_towers[i].SetTextureImageList(m_textures);
        GraphicsPath shape;
        // Reads the wall's outline, so the wall has to be built before the towers.
        m_towers[i].AddTowerToPath(&shape, m_cityWall.GetItemPath(), ends[i]);
        // Appends without a Reset, unlike FitDoor, which works because this code runs just once
        // for each tower.
        m_towers[i].GetItemPath()->AddPath(&shape, FALSE);
    }
}
