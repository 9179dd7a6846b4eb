// CItem: the landmass tool's Fill mode. The drawn outline is cut into a grid of cells of the
// tool's Min Size; each cell is land by the Density's chance; connected land cells are labelled
// as islands, and each island's cells become a jittered, smoothed (and with the fractal pen,
// fractal) coastline with its click path. Islands whose outlines overlap are dropped.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

#include "items/core/Item.h"

using namespace Gdiplus;

namespace {

// Squares of neighbouring cells overlap by this much on each side, so that cells touching only
// at a corner still unite.
constexpr float kCellOverlap = 2.0f;
constexpr double kUnionFlatness = 0.25;
// Tension of the smooth coastline through the jittered points.
constexpr REAL kCoastTension = 0.6f;
// The resampled coastline has points every eighth of its length, at most this far apart.
constexpr double kMaxResampleSpacing = 200.0;

// A random value in [0, 1] from the C library generator.
double Random()
{
    return std::rand() / 2147483647.0;
}

// One new path per figure of the path, in order.
std::vector<std::unique_ptr<GraphicsPath>> Figures(CUtilities& tools, GraphicsPath* path)
{
    std::vector<std::vector<PointF>> points;
    std::vector<std::vector<BYTE>> types;
    tools.GetPathDataFromMultiPath(path, points, types);
    std::vector<std::unique_ptr<GraphicsPath>> figures;
    for (size_t k = 0; k < points.size(); ++k)
        figures.push_back(std::make_unique<GraphicsPath>(points[k].data(), types[k].data(),
                                                         static_cast<INT>(points[k].size()), FillModeAlternate));
    return figures;
}

// An open polyline figure through the points (nothing for fewer than two).
void AddPolyline(GraphicsPath* path, const std::vector<PointF>& points)
{
    if (points.size() < 2)
        return;
    path->StartFigure();
    path->AddLines(points.data(), static_cast<INT>(points.size()));
}

// Cell count along one side: trunc(size / cell); 0 for a size that gives none or no number.
int CellCount(double size, int cell)
{
    const double count = std::trunc(size / cell);
    if (!std::isfinite(count) || count < 1.0)
        return 0;
    return count > 1e8 ? 100000000 : static_cast<int>(count);
}

} // namespace

void CItem::FinishFill(std::vector<GraphicsPath*>* outlines, std::vector<GraphicsPath*>* clickPaths,
                       CToolSettings settings)
{
    GraphicsPath* area = GetItemPath();
    if (area == nullptr || outlines == nullptr || clickPaths == nullptr)
        return;

    // The drawn area: an ellipse shape is added first; the figure is closed either way.
    if (settings.ShapeKind == 1) {
        const double ratio = settings.ProportionWidth != 0
                                 ? static_cast<double>(settings.ProportionHeight) / settings.ProportionWidth
                                 : 0.0;
        AddShapeToPath(area, previewPoint, startingPoint, false, settings, ratio);
    }
    area->CloseFigure();

    RectF bounds;
    area->GetBounds(&bounds);
    const int c = settings.FillMinSize;
    // A cell without size makes no grid (and divides nothing).
    if (c < 1)
        return;
    const int columns = CellCount(bounds.Width, c);
    const int rows = CellCount(bounds.Height, c);
    if (columns == 0 || rows == 0)
        return;
    const int half = c / 2;
    const double x = bounds.X, y = bounds.Y;

    // The grid, column by column: one roll per cell, the inside test only when the roll passes.
    std::vector<std::vector<FillCellEntry>> grid(static_cast<size_t>(columns),
                                                 std::vector<FillCellEntry>(static_cast<size_t>(rows)));
    for (int i = 0; i < columns; ++i) {
        for (int j = 0; j < rows; ++j) {
            const int roll = static_cast<int>(std::trunc(Random() * 100.0));
            FillCellEntry& cell = grid[static_cast<size_t>(i)][static_cast<size_t>(j)];
            cell.land = 0;
            cell.label = -1;
            if (roll < settings.FillDensity) {
                const PointF centre(static_cast<REAL>(x + static_cast<double>(i) * c + half),
                                    static_cast<REAL>(y + static_cast<double>(j) * c + half));
                cell.land = area->IsVisible(centre) ? 1 : 0;
            }
        }
    }

    // Islands: a seed takes in its whole 3 x 3 block (diagonals included); the spreading from
    // there is four-way.
    int labels = 0;
    for (int i = 0; i < columns; ++i) {
        for (int j = 0; j < rows; ++j) {
            FillCellEntry& cell = grid[static_cast<size_t>(i)][static_cast<size_t>(j)];
            if (!cell.land || cell.label != -1)
                continue;
            cell.label = labels;
            for (int di = -1; di <= 1; ++di)
                for (int dj = -1; dj <= 1; ++dj)
                    CheckAndAddFillNeighbor(&grid, i + di, j + dj, labels);
            ++labels;
        }
    }
    if (labels == 0)
        return;

    std::vector<std::vector<std::pair<int, int>>> cells(static_cast<size_t>(labels));
    for (int i = 0; i < columns; ++i)
        for (int j = 0; j < rows; ++j) {
            const int label = grid[static_cast<size_t>(i)][static_cast<size_t>(j)].label;
            if (label >= 0)
                cells[static_cast<size_t>(label)].emplace_back(i, j);
        }

    std::vector<std::unique_ptr<GraphicsPath>> islands, islandClicks;
    const double spacing = c * 0.5;
    const double q = c * 0.25;
    for (const std::vector<std::pair<int, int>>& island : cells) {
        GraphicsPath squares;
        for (const auto& [i, j] : island)
            squares.AddRectangle(RectF(static_cast<REAL>(x + static_cast<double>(i) * c) - kCellOverlap,
                                       static_cast<REAL>(y + static_cast<double>(j) * c) - kCellOverlap,
                                       static_cast<REAL>(c) + 2.0f * kCellOverlap,
                                       static_cast<REAL>(c) + 2.0f * kCellOverlap));
        UnionAll(&squares, kUnionFlatness, ClipperLib::pftPositive, false);

        auto outline = std::make_unique<GraphicsPath>();
        auto click = std::make_unique<GraphicsPath>();
        for (const auto& figure : Figures(*this, &squares)) {
            // Every other point along the outline, jittered, closes the loop of the coast.
            std::vector<PointF> along;
            GetEquidistantAlongPath(figure.get(), along, spacing, 0.0, true, nullptr, false, false);
            previewPoints.clear();
            for (size_t k = 1; k < along.size(); k += 2) {
                const double jx = std::trunc(Random() * 2.0 * q - q);
                const double jy = std::trunc(Random() * 2.0 * q - q);
                previewPoints.emplace_back(static_cast<REAL>(along[k].X + jx), static_cast<REAL>(along[k].Y + jy));
            }
            if (previewPoints.size() < 2)
                continue;
            previewPoints.push_back(previewPoints.front());

            GraphicsPath spline;
            spline.AddCurve(previewPoints.data(), static_cast<INT>(previewPoints.size()), kCoastTension);

            const double resample = std::min(std::trunc(GetPathLength(&spline) * 0.125), kMaxResampleSpacing);
            previewPoints.clear();
            GetEquidistantAlongPath(&spline, previewPoints, resample, 0.0, true, nullptr, false, false);
            // A coast too short to resample (a spacing of 0) gives no piece.
            if (previewPoints.size() < 2)
                continue;

            if (settings.PenType == PEN_FRACTAL) {
                GraphicsPath piece;
                AddPolyline(&piece, previewPoints);
                // A fresh set: one array per gap of the closed loop of resampled points.
                if (fractalSetIndex < 0 || static_cast<size_t>(fractalSetIndex) >= fractalSets.size()) {
                    fractalSets.assign(1, {});
                    fractalSetIndex = 0;
                    newestFractalSet = 0;
                }
                std::vector<std::vector<double>>& set = fractalSets[static_cast<size_t>(fractalSetIndex)];
                set.clear();
                previewPoints.push_back(previewPoints.front());
                while (set.size() + 1 < previewPoints.size()) {
                    set.emplace_back();
                    RollFractalArray(&set.back(), settings.FractalFactor);
                }
                GraphicsPath coast;
                for (size_t k = 0; k + 1 < previewPoints.size(); ++k)
                    AddFractalSegment(&coast, previewPoints[k], previewPoints[k + 1], settings, static_cast<int>(k),
                                      1.0);
                coast.CloseFigure();
                outline->AddPath(&coast, FALSE);
                click->AddPath(&piece, FALSE);
            } else {
                // The smooth spline itself; its knots (every third point) are the click points.
                spline.CloseFigure();
                outline->AddPath(&spline, FALSE);
                const INT count = spline.GetPointCount();
                std::vector<PointF> points(static_cast<size_t>(count));
                spline.GetPathPoints(points.data(), count);
                std::vector<PointF> knots;
                for (INT k = 0; k < count - 1; k += 3)
                    knots.push_back(points[static_cast<size_t>(k)]);
                GraphicsPath piece;
                AddPolyline(&piece, knots);
                click->AddPath(&piece, FALSE);
            }
        }
        islands.push_back(std::move(outline));
        islandClicks.push_back(std::move(click));
    }

    // Overlapping islands are both dropped; an island left without an outline too. Islands
    // whose bounds lie apart cannot overlap: only the others are compared as regions.
    Bitmap probe(1, 1, PixelFormat32bppARGB);
    Graphics graphics(&probe);
    std::vector<std::unique_ptr<Region>> regions;
    std::vector<RectF> extents;
    for (const auto& island : islands) {
        regions.push_back(std::make_unique<Region>(island.get()));
        RectF extent;
        island->GetBounds(&extent);
        extents.push_back(extent);
    }
    std::vector<bool> keep(islands.size(), true);
    for (size_t a = 0; a < islands.size(); ++a) {
        if (islands[a]->GetPointCount() == 0)
            keep[a] = false;
        for (size_t b = a + 1; b < islands.size(); ++b) {
            const RectF& ea = extents[a];
            const RectF& eb = extents[b];
            if (ea.X > eb.GetRight() || eb.X > ea.GetRight() || ea.Y > eb.GetBottom() || eb.Y > ea.GetBottom())
                continue;
            std::unique_ptr<Region> common(regions[a]->Clone());
            common->Intersect(regions[b].get());
            if (!common->IsEmpty(&graphics)) {
                keep[a] = false;
                keep[b] = false;
            }
        }
    }
    for (size_t a = 0; a < islands.size(); ++a) {
        if (!keep[a])
            continue;
        outlines->push_back(islands[a].release());
        clickPaths->push_back(islandClicks[a].release());
    }
}

void CItem::CheckAndAddFillNeighbor(std::vector<std::vector<FillCellEntry>>* grid, int i, int j, int label)
{
    if (grid == nullptr)
        return;
    // An explicit stack: an island may hold more cells than a call stack has frames.
    std::vector<std::pair<int, int>> pending{{i, j}};
    while (!pending.empty()) {
        const auto [ci, cj] = pending.back();
        pending.pop_back();
        if (ci < 0 || cj < 0 || static_cast<size_t>(ci) >= grid->size())
            continue;
        std::vector<FillCellEntry>& column = (*grid)[static_cast<size_t>(ci)];
        if (static_cast<size_t>(cj) >= column.size())
            continue;
        FillCellEntry& cell = column[static_cast<size_t>(cj)];
        if (!cell.land || cell.label != -1)
            continue;
        cell.label = label;
        pending.emplace_back(ci, cj + 1);
        pending.emplace_back(ci, cj - 1);
        pending.emplace_back(ci + 1, cj);
        pending.emplace_back(ci - 1, cj);
    }
}
