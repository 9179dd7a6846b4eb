// CItem: the marks drawn over the map on the window while an item is selected, transformed,
// point-edited or drawn: the rotated box with its handles, node and control-point marks, the
// selected segment or branch, the nexus points where branches meet and the starting point.
// Everything is drawn in window space: a map point p lands at p x scale, mark sizes are screen
// pixels times the content scale factor, and pens are made on a graphics without a transform.
#include <algorithm>
#include <memory>
#include <vector>

#include "geometry/XorGdi.h"
#include "items/core/Item.h"
#include "items/core/ItemPathFigures.h"

using namespace Gdiplus;
using namespace itemfigures;

namespace {

constexpr ARGB kMarkRed = 0xFFFF0000;
constexpr ARGB kMarkWhite = 0xFFFFFFFF;
constexpr ARGB kMarkBlack = 0xFF000000;
// The top byte is alpha: 0xC8 is 200 of 255 here and 0x78 is 120 of 255 in kPaleWhite, so the map
// stays visible through both colours.
constexpr ARGB kGuideGreen = 0xC839FF14;
constexpr ARGB kPaleWhite = 0x78FFFFFF;

const RectF kEmptyRect(0.0f, 0.0f, 0.0f, 0.0f);

// The diamond (x, y - h), (x - h, y), (x, y + h), (x + h, y) as one closed figure.
void AddDiamond(GraphicsPath& path, const PointF& p, double h)
{
    // The value h is half the diagonal, not a side: h = 5 gives a mark 10 pixels across.
    const REAL r = static_cast<REAL>(h);
    const PointF corners[4] = {PointF(p.X, p.Y - r), PointF(p.X - r, p.Y), PointF(p.X, p.Y + r),
                               PointF(p.X + r, p.Y)};
    path.StartFigure();
    path.AddPolygon(corners, 4);
}

// A square of the given side centred on the point.
void AddSquare(GraphicsPath& path, const PointF& p, double side)
{
    const REAL half = static_cast<REAL>(side / 2.0);
    path.StartFigure();
    path.AddRectangle(RectF(p.X - half, p.Y - half, static_cast<REAL>(side), static_cast<REAL>(side)));
}

// A circle of the given diameter centred on the point.
RectF CircleRect(const PointF& p, double diameter)
{
    const REAL half = static_cast<REAL>(diameter / 2.0);
    return RectF(p.X - half, p.Y - half, static_cast<REAL>(diameter), static_cast<REAL>(diameter));
}

// Fills a set of marks (winding) and outlines it.
void FillAndStroke(Graphics* graphics, GraphicsPath& path, ARGB fill, Pen& outline)
{
    // A subpath often leaves some of its mark sets empty, so callers pass each set without testing
    // it first.
    if (path.GetPointCount() == 0)
        return;
    SolidBrush brush{Color(fill)};
    graphics->FillPath(&brush, &path);
    graphics->DrawPath(&outline, &path);
}

// The nexus circles: filled guide green, outlined black, anti-aliased for these two calls.
void DrawNexusCircles(Graphics* graphics, const std::vector<PointF>& nexuses, double scale, double diameter,
                      double outlineWidth)
{
    // DrawItemPoints collects nexuses for open paths only, so for closed ones the list arrives
    // empty and nothing is drawn.
    if (nexuses.empty())
        return;
    // With winding fill, circles that overlap stay filled where they cross. The default alternate
    // mode would leave holes there.
    GraphicsPath circles(FillModeWinding);
    for (const PointF& p : nexuses) {
        circles.StartFigure();
        circles.AddEllipse(CircleRect(Scaled(p, scale), diameter));
    }
    // The caller's mode is saved and put back below, so marks drawn later on the same graphics
    // keep their own smoothing.
    const SmoothingMode previous = graphics->GetSmoothingMode();
    graphics->SetSmoothingMode(SmoothingModeAntiAlias);
    SolidBrush fill{Color(kGuideGreen)};
    Pen outline(Color(kMarkBlack), static_cast<REAL>(outlineWidth));
    graphics->FillPath(&fill, &circles);
    graphics->DrawPath(&outline, &circles);
    graphics->SetSmoothingMode(previous);
}

} // namespace

void CItem::DrawStartingPoint(Graphics* graphics, PointF point, double scale)
{
    if (graphics == nullptr)
        return;
    const double c = appData.GetContentScale();
    const PointF p = Scaled(point, scale);
    // The pen is centred on the outline and wider than the circle's radius, so the ring closes
    // into a disc: radius 2 plus half of 5 reaches 4.5 pixels at a content scale of 1.
    Pen red(Color(kMarkRed), static_cast<REAL>(5.0 * c));
    graphics->DrawEllipse(&red, RectF(static_cast<REAL>(p.X - 2.0 * c), static_cast<REAL>(p.Y - 2.0 * c),
                                      static_cast<REAL>(4.0 * c), static_cast<REAL>(4.0 * c)));
    // Radius 5 with a 2 pixel pen covers 4 to 6 pixels. It overlaps the red disc's edge at 4.5, so
    // no map shows between them, and it has to be drawn second to lie on top.
    Pen white(Color(kMarkWhite), static_cast<REAL>(2.0 * c));
    graphics->DrawEllipse(&white, RectF(static_cast<REAL>(p.X - 5.0 * c), static_cast<REAL>(p.Y - 5.0 * c),
                                        static_cast<REAL>(10.0 * c), static_cast<REAL>(10.0 * c)));
}

void CItem::DrawSelectionBox(Graphics* graphics, PointEditPointType type, double scale)
{
    if (graphics == nullptr)
        return;
    // Zero stands for "use the current zoom"; any other scale is taken as given.
    if (scale == 0.0)
        scale = appData.GetZoom();
    const double csf = appData.GetContentScale();
    const ToolSubType tool = appData.GetTool();

    // This part depends on the whole item being selected. The branch marks further down depend
    // only on selectedSegment and the tool, so they can appear without it.
    if (selected) {
        bool drawBox = true;
        bool transform = false;
        // Point editing replaces the box with the item's points. A locked item shows no points,
        // only its info icons.
        if (tool == TOOL_POINTS_EDIT) {
            drawBox = false;
            if (locked)
                boundingBox.DrawInfoIcons(graphics, scale, rotationAngle, true, false, csf);
            else
                DrawItemPoints(graphics, type, scale);
        } else if (tool == TOOL_TRANSFORM && itemType != ITEM_LINK && selectedSegment == -1) {
            // Control points are drawn before the box, so the box and its handles end up above
            // them. With a branch selected this case is skipped and the box is drawn with
            // transform false.
            if (!locked)
                DrawItemPoints(graphics, POINT_EDIT_CONTROL_POINTS, scale);
            // While a selected point is dragged the box stays away.
            drawBox = !(IsPointSelected() && appData.m_bDragging);
            transform = true;
        }
        if (drawBox)
            boundingBox.DrawBoundingRectangle(graphics, FindCentroid(nullptr), scale, rotationAngle,
                                              rotateHandleHover, transform, appData.m_bLeftDown, locked, false, csf);
    }

    // The value -1 means that no branch is selected. From here on only the select and transform
    // tools draw anything.
    if (selectedSegment == -1 || (tool != TOOL_SELECT && tool != TOOL_TRANSFORM))
        return;
    GraphicsPath* itemPath = GetItemPath();
    if (itemPath == nullptr)
        return;
    // SplitSubpaths fills this with paths that this method must delete. The loop at the end does
    // so, and a return added before it would leak them.
    std::vector<GraphicsPath*> figures;
    std::vector<bool> holes;
    SplitSubpaths(itemPath, figures, holes);
    // The value -1 was ruled out above. Any other negative number turns into a huge index, which
    // the size checks below reject.
    const size_t branch = static_cast<size_t>(selectedSegment);
    Matrix toWindow(static_cast<REAL>(scale), 0.0f, 0.0f, static_cast<REAL>(scale), 0.0f, 0.0f);

    // The selected branch of a compound closed path.
    if (pathType == PATH_KIND_CLOSED && figures.size() >= 2 && branch < figures.size()) {
        // The scaling changes a path in place, so it works on a clone. The same figure is used
        // again below and would otherwise be scaled twice.
        std::unique_ptr<GraphicsPath> copy(figures[branch]->Clone());
        copy->Transform(&toWindow);
        Pen pen(Color(kGuideGreen), 2.0f);
        pen.SetStartCap(LineCapRound);
        pen.SetEndCap(LineCapRound);
        pen.SetDashCap(DashCapRound);
        pen.SetLineJoin(LineJoinRound);
        graphics->DrawPath(&pen, copy.get());
    }

    // The selected branch of a path with one width per subpath, drawn at half its width. Lists
    // shorter than the subpaths continue with their last entry.
    const std::vector<int> startWidths = GetPathStartWidths();
    const std::vector<int> endWidths = GetPathEndWidths();
    // This also runs for a closed compound path, whose branch then gets the pale stroke over the
    // green outline.
    if (branch < figures.size()) {
        double w = 0.0;
        // With fewer than two start widths there is no width per subpath, and the item's own pen
        // width applies to all branches.
        if (startWidths.size() < 2) {
            w = GetPenWidth();
        } else {
            // The index is clamped to the last entry: with start widths 10 and 20, branch 3 reads
            // 20.
            const int start = startWidths[std::min(branch, startWidths.size() - 1)];
            // End widths count only when the lists are equally long, which also guarantees that
            // the end list isn't empty when it is indexed. Start 20 and end 30 give 30.
            if (startWidths.size() == endWidths.size())
                w = std::max(start, endWidths[std::min(branch, endWidths.size() - 1)]);
            else
                w = start;
        }
        // The width is in map units and is scaled by hand, because the pen isn't transformed: w =
        // 20 at scale 1.5 gives 15 pixels. Widths of 1 or less aren't halved.
        Pen pen(Color(kPaleWhite), static_cast<REAL>((w > 1.0 ? w / 2.0 : w) * scale));
        switch (itemType) {
        case ITEM_CORRIDOR:
        case ITEM_WALL:
        case ITEM_PATH:
        case ITEM_CITY_WALL:
        case ITEM_BRIDGE:
            // Flat caps end the stroke exactly at the branch's ends. Round caps, used for the
            // other kinds, reach half the pen width further.
            pen.SetStartCap(LineCapFlat);
            pen.SetEndCap(LineCapFlat);
            pen.SetDashCap(DashCapRound);
            break;
        default:
            pen.SetStartCap(LineCapRound);
            pen.SetEndCap(LineCapRound);
            pen.SetDashCap(DashCapRound);
            pen.SetLineJoin(LineJoinRound);
            break;
        }
        std::unique_ptr<GraphicsPath> copy(figures[branch]->Clone());
        copy->Transform(&toWindow);
        graphics->DrawPath(&pen, copy.get());
    }
    for (GraphicsPath* figure : figures)
        delete figure;
}

// Returns the area the points cover in map units, not window pixels, and draws them if it can.
// With a null graphics it only measures. A type other than the three handled here gives an empty
// rectangle.
RectF CItem::DrawItemPoints(Graphics* graphics, PointEditPointType type, double scale)
{
    if (type != POINT_EDIT_ALL_POINTS && type != POINT_EDIT_CONTROL_POINTS && type != POINT_EDIT_BRANCHES)
        return kEmptyRect;
    GraphicsPath* itemPath = GetItemPath();
    GraphicsPath* click = GetItemClickPath();

    RectF area = kEmptyRect;
    if (type == POINT_EDIT_ALL_POINTS) {
        if (itemPath != nullptr)
            itemPath->GetBounds(&area);
    } else {
        area = GetBounds(false);
    }
    // Five units are added on each side: bounds (100, 50, 40, 20) become (95, 45, 50, 30). An
    // empty area grows as well, to (-5, -5, 10, 10).
    area = RectF(area.X - 5.0f, area.Y - 5.0f, area.Width + 10.0f, area.Height + 10.0f);
    if (graphics == nullptr || itemPath == nullptr || click == nullptr)
        return area;

    const double c = appData.GetContentScale();
    const bool link = appData.m_pointEditSettings.LinkControls;
    const bool showAll = appData.m_pointEditSettings.ShowAllPoints;
    const bool pointSelected = IsPointSelected();
    // Either end being -1 means that no segment is selected. Both are point indexes within the
    // subpath selectedPointSubpath.
    const bool segmentSelected = subpathSegmentStart != -1 && subpathSegmentEnd != -1;
    const int segmentSubpath = selectedPointSubpath;
    const bool open = pathType == PATH_KIND_OPEN;

    // The item path supplies the nodes and Bezier handles, the click path the control points. Each
    // list holds one entry per subpath, with points and types in step.
    std::vector<std::vector<PointF>> itemPoints, clickPoints;
    std::vector<std::vector<BYTE>> itemTypes, clickTypes;
    GetPathDataFromMultiPath(itemPath, itemPoints, itemTypes);
    GetPathDataFromMultiPath(click, clickPoints, clickTypes);
    std::vector<PointF> nexuses;
    if (open)
        GetNexuses(&nexuses);

    if (type == POINT_EDIT_BRANCHES) {
        DrawNexusCircles(graphics, nexuses, scale, 10.0 * c, 2.0 * c);
        return area;
    }

    Pen outline(Color(kMarkBlack), static_cast<REAL>(2.0 * c));

    if (type == POINT_EDIT_ALL_POINTS) {
        const size_t subpaths = std::min(itemPoints.size(), clickPoints.size());
        for (size_t k = 0; k < subpaths; ++k) {
            const std::vector<PointF>& P = itemPoints[k];
            const std::vector<BYTE>& T = itemTypes[k];
            const int n = static_cast<int>(P.size());
            // Window positions run parallel to P. Points are compared in map coordinates and only
            // drawn with these, so the scale has no influence on which points count as equal.
            std::vector<PointF> screen(P.size());
            for (size_t i = 0; i < P.size(); ++i)
                screen[i] = Scaled(P[i], scale);
            const bool segmentHere = segmentSubpath == static_cast<int>(k);
            // These three tests accept indexes outside the subpath and answer false, which lets
            // the code below ask about i - 2 or i + 2 without checking.
            auto isBezier = [&](int i) { return i >= 0 && i < n && IsBezier(T[size_t(i)]); };
            auto isStart = [&](int i) { return i >= 0 && i < n && IsStart(T[size_t(i)]); };
            auto isSelected = [&](int i) { return i >= 0 && i < n && Same(P[size_t(i)], selectedPoint); };

            GraphicsPath squares(FillModeWinding), diamonds(FillModeWinding);
            GraphicsPath hotSquares(FillModeWinding), hotDiamonds(FillModeWinding);
            std::vector<RectF> handles;
            // Tells what the next Bezier point is: 2 a first handle, 0 a second handle, 1 the
            // curve's end node. A start point followed by six Bezier points runs node, first,
            // second, node, first, second, node.
            int counter = 0;
            for (int i = 0; i < n; ++i) {
                const PointF& p = P[size_t(i)];
                // A skipped point must still move the counter on, or all later roles shift. If a
                // second handle lies on its end node, the counter is 1 when the node is skipped
                // and becomes 2, so the next Bezier point is read as a first handle.
                if (i > 0 && Same(p, P[size_t(i - 1)])) {
                    // A repeated point gets no mark.
                    const bool nextNotLine = i >= n - 2 || !IsLine(T[size_t(i + 1)]);
                    const bool differsNext = !(i < n - 2) || !Same(p, P[size_t(i + 1)]);
                    const bool differsTwoBack = !(i > 1) || !Same(p, P[size_t(i - 2)]);
                    if (nextNotLine && isBezier(i - 1) && differsNext && differsTwoBack)
                        counter = counter == 1 ? 2 : 0;
                    else
                        counter = 0;
                    continue;
                }
                // A last point lying on the first would cover the start's mark with a second one.
                if (i == n - 1 && n > 1 && Same(p, P[0]))
                    continue;

                enum { LineNode, CurveNode, FirstHandle, SecondHandle } role;
                bool asLineNode = false;
                const BYTE kind = Kind(T[size_t(i)]);
                if (kind != PathPointTypeBezier) {
                    role = LineNode;
                    // A curve that begins at this node has its first handle next, so the counter
                    // is set afresh here whatever came before.
                    if (isBezier(i + 1))
                        counter = 2;
                } else if (counter == 2) {
                    role = FirstHandle;
                    counter = 0;
                } else if (counter == 0) {
                    role = SecondHandle;
                    counter = 1;
                    // A second handle lying on its node is marked as a node.
                    asLineNode = i + 1 < n && Same(p, P[size_t(i + 1)]);
                } else {
                    role = CurveNode;
                    counter = 2;
                }

                bool hot = Same(p, selectedPoint);
                // A second handle comes before its node, so the node is at i + 1 and the opposite
                // handle at i + 2. Selecting the node lights this handle, and with linked controls
                // so does selecting the opposite one.
                if (role == SecondHandle)
                    hot = hot || isSelected(i + 1) || (link && isSelected(i + 2) && isBezier(i + 2));
                // The mirror case: the node is at i - 1 and the opposite handle at i - 2. Both
                // must be Bezier points, since after a line there is no opposite handle.
                if (role == FirstHandle)
                    hot = hot || isSelected(i - 1) || (link && isSelected(i - 2) && isBezier(i - 2) && isBezier(i - 1));
                if ((role == LineNode || role == CurveNode) && link && segmentHere)
                    hot = hot || i == subpathSegmentStart || i == subpathSegmentEnd;

                const PointF& s = screen[size_t(i)];
                if (role == LineNode || asLineNode) {
                    // Ends of the subpath get the larger diamond. The last test catches a second
                    // handle that stands in for the end node it lies on, because the node itself
                    // is skipped as a repeat.
                    const bool big = kind == PathPointTypeStart || i == n - 1 || (i == n - 2 && Same(P[size_t(n - 1)], p));
                    AddDiamond(hot ? hotDiamonds : diamonds, s, (big ? 5.0 : 4.0) * c);
                } else if (role == CurveNode) {
                    if (i == n - 1)
                        AddDiamond(hot ? hotDiamonds : diamonds, s, 5.0 * c);
                    else
                        AddSquare(hot ? hotSquares : squares, s, (isStart(i - 1) || isStart(i + 1) ? 8.0 : 6.0) * c);
                } else {
                    // With linked controls, the handles directly beside the two ends of the
                    // selected segment are shown even when the others are hidden.
                    const bool nearSegment =
                        link && segmentHere &&
                        (i == subpathSegmentStart + 1 || i == subpathSegmentStart - 1 || i == subpathSegmentEnd + 1 ||
                         i == subpathSegmentEnd - 1);
                    if (showAll || hot || nearSegment) {
                        handles.push_back(CircleRect(s, 6.0 * c));
                        // A first handle belongs to the node before it, a second handle to the
                        // node after it.
                        const int node = role == FirstHandle ? i - 1 : i + 1;
                        if (node >= 0 && node < n) {
                            if (role == FirstHandle)
                                CXorGdi::DrawLine(0, 1, graphics, screen[size_t(node)], s);
                            else
                                CXorGdi::DrawLine(0, 1, graphics, s, screen[size_t(node)]);
                        }
                    }
                }
            }
            // The connecting lines were drawn during the loop, so they lie below all marks of this
            // subpath. Handle circles come next, then nodes, with the selected white ones last and
            // on top.
            CXorGdi::DrawCircles(0, 2, graphics, &handles);
            FillAndStroke(graphics, squares, kMarkRed, outline);
            FillAndStroke(graphics, diamonds, kMarkRed, outline);
            FillAndStroke(graphics, hotSquares, kMarkWhite, outline);
            FillAndStroke(graphics, hotDiamonds, kMarkWhite, outline);

            // A selected point takes precedence: the segment is traced only while no single point
            // is selected. The points are already in window space, so the pen width is in pixels.
            if (!pointSelected && segmentSelected && segmentHere) {
                std::vector<BYTE> types(T);
                GraphicsPath run;
                GetPathSegmentFromPoints(&run, screen.data(), types.data(), subpathSegmentStart, subpathSegmentEnd, n);
                if (run.GetPointCount() > 0) {
                    Pen red(Color(kMarkRed), 3.0f);
                    graphics->DrawPath(&red, &run);
                }
            }
        }
        if (open)
            DrawNexusCircles(graphics, nexuses, scale, 10.0, 2.0);
        return area;
    }

    // Control points.
    for (size_t k = 0; k < clickPoints.size(); ++k) {
        const std::vector<PointF>& C = clickPoints[k];
        const std::vector<BYTE>& T = clickTypes[k];
        const int n = static_cast<int>(C.size());
        GraphicsPath plain(FillModeWinding), hot(FillModeWinding);
        GraphicsPath nexus(FillModeWinding), hotNexus(FillModeWinding);
        for (int i = 0; i < n; ++i) {
            const PointF s = Scaled(C[size_t(i)], scale);
            const bool isHot = Same(C[size_t(i)], selectedPoint);
            // The selected control point is joined to its neighbours. On a closed path the ends
            // wrap round: with four points, point 0 is joined to point 3 and point 1. On an open
            // path the missing side gets no line.
            if (isHot) {
                // The line width is a whole number and is cut, not rounded: a content scale of
                // 1.25 gives 2.5 and so 2.
                const int width = static_cast<int>(2.0 * c);
                if (i > 0 && !IsStart(T[size_t(i)]))
                    CXorGdi::DrawLine(0, width, graphics, Scaled(C[size_t(i - 1)], scale), s);
                else if (pathType == PATH_KIND_CLOSED)
                    CXorGdi::DrawLine(0, width, graphics, Scaled(C[size_t(n - 1)], scale), s);
                if (i < n - 1 && !IsStart(T[size_t(i + 1)]))
                    CXorGdi::DrawLine(0, width, graphics, s, Scaled(C[size_t(i + 1)], scale));
                else if (pathType == PATH_KIND_CLOSED)
                    CXorGdi::DrawLine(0, width, graphics, s, Scaled(C[0], scale));
            }
            // Nexuses are matched by position, so every control point lying on one gets the larger
            // mark.
            const bool isNexus = HasPoint(nexuses, C[size_t(i)]);
            GraphicsPath& set = isNexus ? (isHot ? hotNexus : nexus) : (isHot ? hot : plain);
            set.StartFigure();
            set.AddEllipse(CircleRect(s, (isNexus ? 10.0 : 8.0) * c));
        }
        SolidBrush red{Color(kMarkRed)}, white{Color(kMarkWhite)}, green{Color(kGuideGreen)};
        // The order is the paint order, with nexus marks over plain ones, and each entry pairs
        // with the brush at the same index in fills.
        GraphicsPath* sets[4] = {&plain, &hot, &nexus, &hotNexus};
        SolidBrush* fills[4] = {&red, &white, &green, &white};
        for (int j = 0; j < 4; ++j)
            if (sets[j]->GetPointCount() > 0)
                graphics->FillPath(fills[j], sets[j]);
        // Outlines wait until all four sets are filled, so no fill covers another mark's outline.
        // Only the outlines are anti-aliased here.
        const SmoothingMode previous = graphics->GetSmoothingMode();
        graphics->SetSmoothingMode(SmoothingModeAntiAlias);
        for (GraphicsPath* set : sets)
            if (set->GetPointCount() > 0)
                graphics->DrawPath(&outline, set);
        graphics->SetSmoothingMode(previous);

        // The segment's indexes refer to the item path, while k counts subpaths of the click path.
        // The last test guards against the item path having fewer of them.
        if (!pointSelected && segmentSelected && segmentSubpath == static_cast<int>(k) && k < itemPoints.size()) {
            std::vector<PointF> screen(itemPoints[k].size());
            for (size_t i = 0; i < screen.size(); ++i)
                screen[i] = Scaled(itemPoints[k][i], scale);
            std::vector<BYTE> types(itemTypes[k]);
            GraphicsPath run;
            GetPathSegmentFromPoints(&run, screen.data(), types.data(), subpathSegmentStart, subpathSegmentEnd,
                                     static_cast<int>(screen.size()));
            if (run.GetPointCount() > 0) {
                Pen green3(Color(kGuideGreen), static_cast<REAL>(3.0 * c));
                graphics->DrawPath(&green3, &run);
            }
        }
    }
    return area;
}
