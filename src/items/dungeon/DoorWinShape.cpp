// CDoorWinItem: where a door sits on its parent's wall line, the outline of its leaf or leaves,
// the openings it cuts into the wall, and the paths through which it takes part in lighting.
#include <algorithm>
#include <cmath>
#include <memory>

#include "items/core/ItemPathFigures.h"
#include "items/core/WallSegments.h"
#include "items/dungeon/DoorWinItem.h"

using namespace Gdiplus;

namespace {

// One tolerance serves the flattening of the wall line and the offsets and unions below, so the
// curves of leaves, gaps and light paths are approximated equally finely.
constexpr REAL kFlatness = 0.25f;
// The factors of the door's thickness, in single precision as the drawing uses them.
constexpr double kWide = 1.3f;
constexpr double kNarrow = 0.5;
constexpr double kOutlineShare = 0.15f;
// A leaf keeps 92.5 percent of its thickness. The float value of 0.15 lies just above 0.15, which
// matters where the result is cut to an integer: a thickness of 40 gives a leaf 36 wide, not 37.
constexpr double kLeafShrink = 0.15f * 0.5;

// Exact comparison without a tolerance: a figure whose ends nearly meet still counts as open.
bool SamePoint(PointF a, PointF b)
{
    return a.X == b.X && a.Y == b.Y;
}

// One figure as an open polyline of its own.
std::unique_ptr<GraphicsPath> OpenPolyline(const std::vector<PointF>& points)
{
    // Fewer than two points give an empty path, not null, so callers can band and append the
    // result without a check.
    auto path = std::make_unique<GraphicsPath>();
    if (points.size() >= 2)
        path->AddLines(points.data(), static_cast<INT>(points.size()));
    return path;
}

// The band of the given integer width (half of it to each side) around the path's figures, united.
void Band(CUtilities& tools, GraphicsPath* path, int width)
{
    // Works in place: the path's lines are replaced by their bands. The offset has to come first,
    // since the union is meant for the overlapping bands and not for the bare lines.
    tools.OffsetPathClipper(path, width, ClipperLib::jtMiter, ClipperLib::etOpenButt, 0.0, kFlatness);
    tools.UnionAll(path, kFlatness, ClipperLib::pftPositive, false);
}

// The points of a figure of a path, as an open polyline (a closed outline offset as a line).
std::unique_ptr<GraphicsPath> FigureAsOpen(GraphicsPath* path, size_t index)
{
    const std::vector<itemfigures::Figure> figures = itemfigures::ReadFigures(path);
    if (index >= figures.size())
        return std::make_unique<GraphicsPath>();
    return OpenPolyline(figures[index].points);
}

// Unlike FigureAsOpen this hands back the figure itself, not a polyline through its points. A
// missing index yields an empty path, never null.
std::unique_ptr<GraphicsPath> FigureOf(GraphicsPath* path, size_t index)
{
    auto figures = itemfigures::FigurePaths(path);
    if (index >= figures.size())
        return std::make_unique<GraphicsPath>();
    return std::move(figures[index]);
}

// Walks from the point along the figure's points, starting at index next and stepping by step,
// until length has been covered; appends the points passed (those more than 1.0 beyond the point
// walked before them) and the end point.
void Walk(const std::vector<PointF>& figure, bool closed, PointF from, int next, int step, double length,
          std::vector<PointF>& out)
{
    // Signed, because a backward walk takes next to -1, which the range test below has to
    // recognise.
    const int n = static_cast<int>(figure.size());
    if (n == 0)
        return;
    PointF current = from;
    double walked = 0.0;
    // A closed figure shorter than the length is walked round once at most.
    for (int visited = 0; visited <= n; ++visited) {
        // Past the end an open figure stops here without an end point, so the door's line is cut
        // short at the end of the wall. A closed one wraps: with 4 points, index -1 becomes 3 and
        // index 4 becomes 0.
        if (next < 0 || next >= n) {
            if (!closed)
                return;
            next = next < 0 ? n - 1 : 0;
        }
        const PointF target = figure[static_cast<size_t>(next)];
        const double dx = double(target.X) - current.X;
        const double dy = double(target.Y) - current.Y;
        const double span = std::hypot(dx, dy);
        // The end point falls within this span. With length 50, 30 already walked and a span of
        // 40, t is 0.5 and the walk ends halfway to target. The test for a positive span also
        // keeps the division from meeting zero when a point is repeated.
        if (span > 0.0 && walked + span >= length) {
            const double t = (length - walked) / span;
            out.emplace_back(static_cast<REAL>(current.X + dx * t), static_cast<REAL>(current.Y + dy * t));
            return;
        }
        // Short spans count toward the length even though their points are left out below, so the
        // door's width stays measured along the figure itself.
        walked += span;
        if (span > 1.0)
            out.push_back(target);
        current = target;
        next += step;
    }
}

// Turns the path about the pivot by the angle in degrees.
void TurnAbout(GraphicsPath* path, PointF pivot, double degrees)
{
    Matrix turn;
    turn.RotateAt(static_cast<REAL>(degrees), pivot);
    path->Transform(&turn);
}

} // namespace

// The wall's record as its panel sees it: one Size for the selected segment or a single one;
// with several segments the size is common only when all widths agree.
CWallProperties CDoorWinItem::WallRecordOf(CItem* wall)
{
    const auto* own = dynamic_cast<const CWallProperties*>(wall->GetProperties());
    if (own == nullptr)
        return CWallProperties();
    CWallProperties record(*own);
    const std::vector<int> widths = wall->GetPathStartWidths();
    const int selected = wall->GetSelectedSegment();
    // A selection outside the list of widths is treated like no selection and falls through to the
    // cases below.
    if (selected >= 0 && static_cast<size_t>(selected) < widths.size()) {
        record.m_uniformSize = true;
        record.m_size = widths[static_cast<size_t>(selected)];
    } else if (widths.size() == 1) {
        record.m_uniformSize = true;
        record.m_size = widths.front();
    } else {
        // When the widths differ, only the flag is cleared and m_size stays as copied from the
        // wall's own record. An empty list leaves the flag true, and front() is then never
        // reached.
        bool same = true;
        for (int w : widths)
            same = same && w == widths.front();
        record.m_uniformSize = same;
    }
    return record;
}

// c and d are the points before and after the door on its segment. The forward half is walked
// first and reversed, so the line runs from the d side through at to the c side. On a wall from
// (0,0) to (100,0), with the door at (50,0) and width 20, it is (60,0), (50,0), (40,0). The hinge
// and swing choices in GetDoorWinShape depend on this direction.
std::vector<PointF> DoorCentreLine(const std::vector<PointF>& figure, bool closed, PointF at, int c, int d,
                                   double width)
{
    const double half = width / 2.0;
    std::vector<PointF> line{at};
    Walk(figure, closed, at, d, 1, half, line);
    std::reverse(line.begin(), line.end());
    Walk(figure, closed, at, c, -1, half, line);
    return line;
}

// Snaps the door to the nearest wall segment, then rebuilds its outline and its three gap paths
// from the same segment and thickness. The outline is appended to out, while the gap paths are
// replaced. When no figure has a segment, the position and the old gap paths stay as they were.
void CDoorWinItem::AddDoorWinShape(GraphicsPath* out, GraphicsPath* wallLine, PointF p, double thickness)
{
    if (out == nullptr || wallLine == nullptr)
        return;
    // A clone is flattened because wallLine is needed unchanged later, for the test of which side
    // the door opens to.
    std::unique_ptr<GraphicsPath> flat(wallLine->Clone());
    flat->Flatten(nullptr, kFlatness);
    std::vector<std::vector<PointF>> polylines;
    std::vector<int> counts;
    for (itemfigures::Figure& f : itemfigures::ReadFigures(flat.get())) {
        // Counted before the next line moves the points out of f.
        counts.push_back(f.Count());
        polylines.push_back(std::move(f.points));
    }

    // The nearest segment; the first of equally near ones stays. A corridor's figures are rings.
    const bool rings = parentItem != nullptr && parentItem->GetItemType() == ITEM_CORRIDOR;
    bool found = false;
    double best = 0.0;
    int figure = -1, c = -1, d = -1;
    PointF nearest;
    // Projects p onto the segment from i to j and keeps the point within its ends. For a (0,0), b
    // (10,0) and p (4,3), t is 0.4, the nearest point is (4,0) and the squared distance is 9. A
    // segment of zero length takes t as 0 and so yields its first point.
    const auto consider = [&](int k, int i, int j) {
        const PointF a = polylines[size_t(k)][size_t(i)];
        const PointF b = polylines[size_t(k)][size_t(j)];
        const double abx = double(b.X) - a.X, aby = double(b.Y) - a.Y;
        const double lengthSq = abx * abx + aby * aby;
        const double t = lengthSq > 0.0 ? ((double(p.X) - a.X) * abx + (double(p.Y) - a.Y) * aby) / lengthSq : 0.0;
        PointF q = a;
        if (t > 1.0)
            q = b;
        else if (t >= 0.0)
            q = PointF(static_cast<REAL>(a.X + t * abx), static_cast<REAL>(a.Y + t * aby));
        const double dx = double(p.X) - q.X, dy = double(p.Y) - q.Y;
        const double distance = dx * dx + dy * dy;
        if (!found || distance < best) {
            found = true;
            best = distance;
            figure = k;
            c = i;
            d = j;
            nearest = q;
        }
    };
    for (size_t k = 0; k < polylines.size(); ++k) {
        const int n = counts[k];
        if (n < 2)
            continue;
        for (int i = 0; i + 1 < n; ++i)
            consider(int(k), i, i + 1);
        // A ring that doesn't repeat its first point lacks its closing segment, so a door there
        // could not be found without this extra one.
        if (rings && !SamePoint(polylines[k].front(), polylines[k].back()))
            consider(int(k), n - 1, 0);
    }
    if (!found)
        return;
    // Set before the wall's segment is looked up, because GetSelectedPath is asked about the
    // snapped point and not about p.
    position = nearest;

    if (parentItem != nullptr && parentItem->GetItemType() == ITEM_WALL &&
        dynamic_cast<const CWallProperties*>(parentItem->GetProperties()) != nullptr) {
        // The wall's record, and the thickness of the wall segment under the door.
        parentWall = WallRecordOf(parentItem);
        const int segment = parentItem->GetSelectedPath(position);
        if (segment >= 0) {
            const int width =
                CWallSegments::WidthOf(parentItem->GetPathStartWidths(), size_t(segment), parentWall.m_size);
            // The record takes on the width of this one segment, and GetLightClipPath later reads
            // its total size. The thickness passed in is overridden only here; with another kind
            // of parent, or no segment found, it stands.
            parentWall.m_size = width;
            thickness = double(width) + parentWall.m_outline.GetSize();
        }
    }

    const double width = properties.m_size;
    GetDoorWinShape(out, wallLine, polylines, counts, position, figure, c, d, thickness, width, false);
    // The gaps share the door's centre and thickness. The two shadow gaps differ from gapPath only
    // in being longer along the wall, by the sizes of shadowA and shadowB.
    gapPath->Reset();
    GetDoorWinShape(gapPath, wallLine, polylines, counts, position, figure, c, d, thickness, width, true);
    shadowGapInner->Reset();
    GetDoorWinShape(shadowGapInner, wallLine, polylines, counts, position, figure, c, d, thickness,
                    width + shadowA.GetSize(), true);
    shadowGapOuter->Reset();
    GetDoorWinShape(shadowGapOuter, wallLine, polylines, counts, position, figure, c, d, thickness,
                    width + shadowB.GetSize(), true);
}

// Appends either the opening (gapOnly) or the leaves. Each leaf adds its band first and its centre
// line after it, so a single door normally has figures 0 and 1, and a split door has bands at 0
// and 2 and centre lines at 1 and 3. The light paths pick figures by these indices, so the order
// must not change.
void CDoorWinItem::GetDoorWinShape(GraphicsPath* out, GraphicsPath* wallLine,
                                   const std::vector<std::vector<PointF>>& polylines, const std::vector<int>&,
                                   PointF at, int figure, int c, int d, double thickness, double width,
                                   bool gapOnly)
{
    if (out == nullptr || figure < 0 || size_t(figure) >= polylines.size())
        return;
    const std::vector<PointF>& points = polylines[size_t(figure)];
    const bool rings = parentItem != nullptr && parentItem->GetItemType() == ITEM_CORRIDOR;
    // On a closed figure the door's line can run across the point where the figure starts and
    // ends, instead of stopping there.
    const bool closed = rings || (!points.empty() && SamePoint(points.front(), points.back()));
    const std::vector<PointF> line = DoorCentreLine(points, closed, at, c, d, width);

    if (gapOnly) {
        std::unique_ptr<GraphicsPath> gap = OpenPolyline(line);
        // The opening has the wide factor whatever the door's depth, so it is broader than the
        // widest leaf. The cast cuts off the fraction, and the float 1.3 lies just below 1.3:
        // thickness 20 gives 25.
        Band(*this, gap.get(), static_cast<int>(kWide * thickness));
        out->AddPath(gap.get(), FALSE);
        return;
    }

    const DoorWinStyle style = properties.m_doorStyle;
    const DoorWinDepth depth = properties.m_doorDepth;
    const bool narrow = depth == DOOR_WIN_DEPTH_NARROW || depth == DOOR_WIN_DEPTH_NARROW_GAP;
    double factor = 1.0;
    if (style == DOOR_WIN_STYLE_VERTICAL_SPLIT)
        factor = narrow ? kNarrow : depth == DOOR_WIN_DEPTH_WIDE ? kWide : 1.0;
    else
        factor = (depth == DOOR_WIN_DEPTH_WIDE || style == DOOR_WIN_STYLE_GAP) ? kWide : narrow ? kNarrow : 1.0;
    const double t = thickness * factor;
    const int leafWidth = static_cast<int>(t - kLeafShrink * t);

    // A leaf: its line banded and united, then the line again as a figure of its own.
    const auto leaf = [&](const std::vector<PointF>& points) {
        auto shape = OpenPolyline(points);
        Band(*this, shape.get(), leafWidth);
        auto centre = OpenPolyline(points);
        shape->AddPath(centre.get(), FALSE);
        return shape;
    };

    // Only the leaf swings. The gap paths have already returned above and stay in line with the
    // wall.
    const bool open = properties.m_doorOpen && style != DOOR_WIN_STYLE_LINE && style != DOOR_WIN_STYLE_GAP;
    bool inside = false;
    PointF first, last;
    if (!line.empty()) {
        first = line.front();
        last = line.back();
    }
    if (open) {
        const double dx = double(last.X) - first.X, dy = double(last.Y) - first.Y;
        const double length = std::hypot(dx, dy);
        // Tests a point half the thickness to one side of the middle of the door, to learn on
        // which side the wall's shape lies. For ends (60,0) and (40,0) and t of 10 the point is
        // (50,5). IsVisible treats the path as filled, so this tells inside from outside for a
        // wall that encloses an area.
        PointF q((first.X + last.X) / 2.0f, (first.Y + last.Y) / 2.0f);
        if (length > 0.0) {
            q.X = static_cast<REAL>(q.X + dy / length * t / 2.0);
            q.Y = static_cast<REAL>(q.Y - dx / length * t / 2.0);
        }
        inside = wallLine->IsVisible(q) != FALSE;
    }

    if (style == DOOR_WIN_STYLE_VERTICAL_SPLIT) {
        // Both halves include the point at index n / 2, so the closed leaves meet without a break:
        // 3 points give 0 to 1 and 1 to 2. The min calls keep the iterators in range for an empty
        // line.
        const size_t n = line.size();
        const size_t m = n / 2;
        const std::vector<PointF> a(line.begin(), line.begin() + std::ptrdiff_t(std::min(m + 1, n)));
        const std::vector<PointF> b(line.begin() + std::ptrdiff_t(std::min(m, n)), line.end());
        auto leafA = leaf(a);
        auto leafB = leaf(b);
        if (open) {
            // The leaves hinge at opposite ends, so they need opposite angles to swing to the same
            // side. Unless flipped, that is the side of the tested point when it is inside the
            // wall's shape, and the other side when it is not.
            double angle = inside ? -45.0 : 45.0;
            if (properties.m_doorFlipOpen)
                angle = -angle;
            TurnAbout(leafA.get(), first, angle);
            TurnAbout(leafB.get(), last, -angle);
        }
        out->AddPath(leafA.get(), FALSE);
        out->AddPath(leafB.get(), FALSE);
        return;
    }

    auto shape = leaf(line);
    if (open) {
        double angle = 0.0;
        PointF pivot;
        // Moving the hinge to the other end also reverses the sign, so the leaf still opens to the
        // same side. With ends (60,0) and (40,0) and inside true, -45 about the first and 45 about
        // the last both swing toward positive y. Only m_doorFlipOpen changes the side.
        if (!properties.m_doorFlipHinge) {
            pivot = first;
            angle = inside ? -45.0 : 45.0;
        } else {
            pivot = last;
            angle = inside ? 45.0 : -45.0;
        }
        if (properties.m_doorFlipOpen)
            angle = -angle;
        TurnAbout(shape.get(), pivot, angle);
    }
    out->AddPath(shape.get(), FALSE);
}

// Decides whether the wall is cut at this door. Light blocking plays no part here, so
// GetLightGapPath can let light through a door for which this returns false.
bool CDoorWinItem::LeavesOpening(const CDoorWinProperties& door)
{
    if (door.m_doorOpen || door.m_doorStyle == DOOR_WIN_STYLE_LINE || door.m_doorStyle == DOOR_WIN_STYLE_GAP ||
        door.m_doorDepth == DOOR_WIN_DEPTH_NARROW_GAP)
        return true;
    // What remains is closed. Of these only a bar showing neither fill nor texture opens the wall,
    // and not when it is narrow.
    return door.m_doorStyle == DOOR_WIN_STYLE_BAR && !door.m_fill.GetShow() && !door.m_texture.GetShow() &&
           door.m_doorDepth != DOOR_WIN_DEPTH_NARROW;
}

bool CDoorWinItem::AppendOpeningGaps(const std::vector<CItem*>& children, GraphicsPath* gap, GraphicsPath* innerGap,
                                     GraphicsPath* outerGap)
{
    // A null target is skipped, so a caller can ask for some of the gaps only. Just the first
    // figure of each gap is taken.
    const auto appendFirst = [](GraphicsPath* from, GraphicsPath* to) {
        if (to == nullptr)
            return;
        const auto figures = itemfigures::FigurePaths(from);
        if (!figures.empty())
            to->AddPath(figures.front().get(), FALSE);
    };
    bool any = false;
    for (CItem* child : children) {
        auto* door = dynamic_cast<CDoorWinItem*>(child);
        if (door == nullptr || !door->GetVisibility() || !LeavesOpening(door->properties))
            continue;
        // Reports that a door qualifies, even if its gap paths are still empty and nothing is
        // appended.
        any = true;
        appendFirst(door->gapPath, gap);
        appendFirst(door->shadowGapInner, innerGap);
        appendFirst(door->shadowGapOuter, outerGap);
    }
    return any;
}

// ---------------------------------------------------------------- light paths

void CDoorWinItem::GetLightGapPath(GraphicsPath* path)
{
    if (path == nullptr || !visible)
        return;
    const DoorWinStyle style = properties.m_doorStyle;
    const DoorWinDepth depth = properties.m_doorDepth;
    // The cases of LeavesOpening, joined by doors that don't block light. A door failing all of
    // them adds no gap, so the wall goes on blocking light there.
    const bool passes = properties.m_doorOpen || style == DOOR_WIN_STYLE_LINE || style == DOOR_WIN_STYLE_GAP ||
                        depth == DOOR_WIN_DEPTH_NARROW_GAP || !lightBlockingCapable || !properties.IsLightBlocking() ||
                        (IsBareBar() && depth != DOOR_WIN_DEPTH_NARROW);
    if (!passes)
        return;
    auto first = FigureOf(gapPath, 0);
    if (first->GetPointCount() > 0)
        path->AddPath(first.get(), FALSE);
}

// Adds what an open or narrow-gap door itself blocks, within the gap that GetLightGapPath cuts for
// it. Other closed doors that block light get no such gap and so need nothing here. Line and gap
// styles never block.
void CDoorWinItem::GetLightBlockPath(GraphicsPath* path)
{
    if (path == nullptr || !visible || !lightBlockingCapable || !properties.IsLightBlocking() || IsBareBar())
        return;
    const DoorWinStyle style = properties.m_doorStyle;
    const DoorWinDepth depth = properties.m_doorDepth;
    const bool lineOrGap = style == DOOR_WIN_STYLE_LINE || style == DOOR_WIN_STYLE_GAP;
    if (!properties.m_doorOpen && !(depth == DOOR_WIN_DEPTH_NARROW_GAP && !lineOrGap))
        return;
    const int figures = itemfigures::CountFigures(itemPath);
    // Four figures mean each leaf came out as one band and one centre line, so 0 and 2 are the
    // bands. With another count the code below uses figure 0 alone.
    if (figures == 4 && style == DOOR_WIN_STYLE_VERTICAL_SPLIT) {
        path->AddPath(FigureOf(itemPath, 0).get(), FALSE);
        path->AddPath(FigureOf(itemPath, 2).get(), FALSE);
        return;
    }
    if (figures == 0 || lineOrGap)
        return;
    double k = 1.0;
    if (depth == DOOR_WIN_DEPTH_NARROW_GAP && !properties.m_doorOpen)
        k = kNarrow;
    else if (depth == DOOR_WIN_DEPTH_WIDE)
        k = kWide;
    auto outline = FigureAsOpen(itemPath, 0);
    // Only a thin band along the leaf's outline blocks, not its whole area. For a parent thickness
    // of 40 it is 6 wide, 3 for a closed narrow gap and 7 for a wide door.
    Band(*this, outline.get(), static_cast<int>(kOutlineShare * ParentThickness() * k));
    path->AddPath(outline.get(), FALSE);
}

void CDoorWinItem::GetLightClipPath(GraphicsPath* path)
{
    if (path == nullptr || !visible || properties.m_doorOpen || IsBareBar())
        return;
    const DoorWinStyle style = properties.m_doorStyle;
    const DoorWinDepth depth = properties.m_doorDepth;
    if (style == DOOR_WIN_STYLE_LINE || style == DOOR_WIN_STYLE_GAP)
        return;
    const bool blocking = lightBlockingCapable && properties.IsLightBlocking();
    // A closed door that blocks light adds a clip only when it is wide; one that lets light
    // through does so at every depth.
    if (blocking && depth != DOOR_WIN_DEPTH_WIDE)
        return;
    const int d1 = static_cast<int>(parentWall.GetTotalSizeAutoWall());
    const double k = depth == DOOR_WIN_DEPTH_WIDE ? kWide : kNarrow;
    // Used only when lineBand is false. A parent thickness of 40 gives 7 for a wide door and 3 for
    // a narrow gap.
    const int d2 = static_cast<int>(kOutlineShare * ParentThickness() * k);
    const bool lineBand = depth == DOOR_WIN_DEPTH_SAME_AS_WALL || depth == DOOR_WIN_DEPTH_NARROW;
    const int figures = itemfigures::CountFigures(itemPath);
    if (figures == 4 && style == DOOR_WIN_STYLE_VERTICAL_SPLIT) {
        // At wall depth or narrow, the centre lines are widened to the wall's total size;
        // otherwise thin bands follow the outlines of the leaves.
        if (lineBand) {
            for (size_t i : {size_t(1), size_t(3)}) {
                auto centre = FigureAsOpen(itemPath, i);
                Band(*this, centre.get(), d1);
                path->AddPath(centre.get(), FALSE);
            }
        } else {
            auto leaves = FigureAsOpen(itemPath, 0);
            auto second = FigureAsOpen(itemPath, 2);
            // Keeps the second outline a figure of its own. Both are banded in one path so that
            // overlapping bands are united.
            leaves->StartFigure();
            leaves->AddPath(second.get(), FALSE);
            Band(*this, leaves.get(), d2);
            path->AddPath(leaves.get(), FALSE);
        }
        return;
    }
    if (figures == 0)
        return;
    // The same choice for a single leaf: figure 1 is its centre line, figure 0 its outline.
    auto shape = lineBand ? FigureAsOpen(itemPath, 1) : FigureAsOpen(itemPath, 0);
    Band(*this, shape.get(), lineBand ? d1 : d2);
    path->AddPath(shape.get(), FALSE);
}

void AppendDoorLightPaths(const std::vector<CItem*>& doors, GraphicsPath* gaps, GraphicsPath* blocks,
                          GraphicsPath* clips)
{
    // Gaps and blocks are gathered apart, so the union covers only what these doors add and leaves
    // alone what the caller's paths already hold. Clips go straight into the caller's path and are
    // not united with each other. Each of the three targets may be null.
    GraphicsPath gap, block;
    for (CItem* item : doors) {
        auto* door = dynamic_cast<CDoorWinItem*>(item);
        if (door == nullptr)
            continue;
        door->GetLightGapPath(&gap);
        door->GetLightBlockPath(&block);
        if (clips != nullptr)
            door->GetLightClipPath(clips);
    }
    CUtilities tools;
    if (gaps != nullptr && gap.GetPointCount() > 0) {
        tools.UnionAll(&gap, kFlatness, ClipperLib::pftPositive, false);
        gaps->AddPath(&gap, FALSE);
    }
    if (blocks != nullptr && block.GetPointCount() > 0) {
        tools.UnionAll(&block, kFlatness, ClipperLib::pftPositive, false);
        blocks->AddPath(&block, FALSE);
    }
}
