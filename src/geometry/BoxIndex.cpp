/*
 * Finds the boxes that overlap a rectangle by testing the ids filed near it. Build measures the
 * boxes, chooses the grid and files each id through Place, either in the buckets its box spans or
 * in the side list. Query gathers candidates from both, tests them with StrictOverlap and sorts
 * the hits. Update takes an id out and files it again, while Add files a new id or, after enough
 * growth, builds afresh. An id is a position shared by boxes, wideSlot and seen, so these grow
 * together. Unplace recomputes an id's buckets, so the grid's geometry must not change while ids
 * are filed in it.
 */
#include "geometry/BoxIndex.h"

#include <algorithm>
#include <cmath>

using Gdiplus::RectF;

namespace {

// A box spanning more buckets than this is tested by every query instead.
constexpr long long kMaxCellsPerBox = 16;
// The grid's side, in buckets, at most.
constexpr int kMaxSide = 512;

} // namespace

// The far edges are tested as well because two finite floats can sum to infinity: X and Width of
// 3e38 each pass alone but not together.
bool CBoxIndex::HasArea(const RectF& box)
{
    return std::isfinite(box.X) && std::isfinite(box.Y) && std::isfinite(box.Width) && std::isfinite(box.Height) &&
           box.Width > 0.0f && box.Height > 0.0f && std::isfinite(box.X + box.Width) &&
           std::isfinite(box.Y + box.Height);
}

void CBoxIndex::Clear()
{
    boxes.clear();
    cells.clear();
    wide.clear();
    wideSlot.clear();
    seen.clear();
    columns = rows = 0;
    laidFor = 0;
}

// The argument must not be this index's own vector, which Clear empties before it is read.
void CBoxIndex::Build(const std::vector<RectF>& from)
{
    Clear();
    boxes = from;
    wideSlot.assign(boxes.size(), -1);
    seen.assign(boxes.size(), 0);
    // Marks start at 0 and Query raises pass before using it, so no id looks already taken.
    pass = 0;
    laidFor = boxes.size();
    // The extent and the mean size of the boxes that have an area.
    double left = 0.0, top = 0.0, right = 0.0, bottom = 0.0, sumW = 0.0, sumH = 0.0;
    size_t counted = 0;
    for (const RectF& b : boxes) {
        if (!HasArea(b))
            continue;
        const double r = static_cast<double>(b.X + b.Width), btm = static_cast<double>(b.Y + b.Height);
        if (counted == 0) {
            left = b.X; top = b.Y; right = r; bottom = btm;
        } else {
            left = std::min(left, static_cast<double>(b.X));
            top = std::min(top, static_cast<double>(b.Y));
            right = std::max(right, r);
            bottom = std::max(bottom, btm);
        }
        sumW += b.Width;
        sumH += b.Height;
        ++counted;
    }
    if (counted > 0) {
        // About one box per bucket, the buckets no smaller than the mean box.
        const int side = std::clamp(static_cast<int>(std::ceil(std::sqrt(static_cast<double>(counted)))), 1, kMaxSide);
        const double spanW = std::max(right - left, 1e-30), spanH = std::max(bottom - top, 1e-30);
        // For 100 boxes of 10 by 10 spread over 1000 by 1000, side is 10 and buckets are 100 wide,
        // giving 10 columns. Were the mean width 300, buckets would be 300 wide and ceil(3.33)
        // would give 4 columns.
        cellW = std::max(spanW / side, sumW / static_cast<double>(counted));
        cellH = std::max(spanH / side, sumH / static_cast<double>(counted));
        columns = std::clamp(static_cast<int>(std::ceil(spanW / cellW)), 1, kMaxSide);
        rows = std::clamp(static_cast<int>(std::ceil(spanH / cellH)), 1, kMaxSide);
        if (!std::isfinite(cellW) || !std::isfinite(cellH) || cellW <= 0.0 || cellH <= 0.0)
            columns = rows = 0;
        originX = left;
        originY = top;
        cells.assign(static_cast<size_t>(columns) * static_cast<size_t>(rows), {});
    }
    for (int id = 0; id < Size(); ++id)
        Place(id);
}

int CBoxIndex::Add(const RectF& box)
{
    boxes.push_back(box);
    wideSlot.push_back(-1);
    seen.push_back(0);
    const int id = Size() - 1;
    // Lay the grid again once the boxes have doubled since it was laid: an index built empty
    // and filled one box at a time would otherwise test them all in its side list.
    if (boxes.size() >= 2 * laidFor + 32) {
        // Build needs a copy, and files the new id too. Filled from empty, the index is laid again
        // at 32, 96 and 224 boxes.
        const std::vector<RectF> all = boxes;
        Build(all);
    } else {
        Place(id);
    }
    return id;
}

void CBoxIndex::Update(int id, const RectF& box)
{
    // Must come before the box is overwritten, since Unplace finds the buckets from the old box.
    Unplace(id);
    boxes[static_cast<size_t>(id)] = box;
    Place(id);
}

int CBoxIndex::CellColumn(double x) const
{
    // Compared as a double before the cast, as a far coordinate may not fit an int. With origin 0,
    // width 100 and 10 columns, -50 gives 0, 250 gives 2 and 1000 gives 9.
    const double t = std::floor((x - originX) / cellW);
    if (!(t > 0.0))
        return 0;
    return t >= columns ? columns - 1 : static_cast<int>(t);
}

int CBoxIndex::CellRow(double y) const
{
    const double t = std::floor((y - originY) / cellH);
    if (!(t > 0.0))
        return 0;
    return t >= rows ? rows - 1 : static_cast<int>(t);
}

CBoxIndex::CellRange CBoxIndex::CellsOf(const RectF& box) const
{
    // The right and bottom edges summed in float, as StrictOverlap sums them: the bucket of an
    // edge never decreases as the edge grows, so two boxes that overlap share a bucket.
    const float right = box.X + box.Width, bottom = box.Y + box.Height;
    CellRange range;
    range.x0 = CellColumn(box.X);
    range.y0 = CellRow(box.Y);
    range.x1 = CellColumn(right);
    range.y1 = CellRow(bottom);
    return range;
}

void CBoxIndex::Place(int id)
{
    const RectF& box = boxes[static_cast<size_t>(id)];
    const CellRange range = columns > 0 && HasArea(box) ? CellsOf(box) : CellRange();
    const long long count = range.Count();
    // A span of 4 by 4 buckets is still filed in the grid; 5 by 4 goes to the side list, as does a
    // box without area or any box when there is no grid.
    if (count == 0 || count > kMaxCellsPerBox) {
        wideSlot[static_cast<size_t>(id)] = static_cast<int>(wide.size());
        wide.push_back(id);
        return;
    }
    for (int y = range.y0; y <= range.y1; ++y)
        for (int x = range.x0; x <= range.x1; ++x)
            cells[static_cast<size_t>(y) * static_cast<size_t>(columns) + static_cast<size_t>(x)].push_back(id);
}

void CBoxIndex::Unplace(int id)
{
    int& slot = wideSlot[static_cast<size_t>(id)];
    if (slot >= 0) {
        // The last id fills the gap, so removal needs no shifting. The slot is reset last because
        // it is a reference that still serves as the position, and id may itself be the last
        // entry.
        const int last = wide.back();
        wide[static_cast<size_t>(slot)] = last;
        wideSlot[static_cast<size_t>(last)] = slot;
        wide.pop_back();
        slot = -1;
        return;
    }
    const CellRange range = CellsOf(boxes[static_cast<size_t>(id)]);
    for (int y = range.y0; y <= range.y1; ++y)
        for (int x = range.x0; x <= range.x1; ++x) {
            std::vector<int>& cell = cells[static_cast<size_t>(y) * static_cast<size_t>(columns) + static_cast<size_t>(x)];
            const auto it = std::find(cell.begin(), cell.end(), id);
            if (it != cell.end()) {
                *it = cell.back();
                cell.pop_back();
            }
        }
}

void CBoxIndex::Query(const RectF& query, std::vector<int>& out) const
{
    out.clear();
    const bool finite = std::isfinite(query.X) && std::isfinite(query.Y) && std::isfinite(query.X + query.Width) &&
                        std::isfinite(query.Y + query.Height);
    const CellRange range = columns > 0 && finite ? CellsOf(query) : CellRange();
    // A query spanning much of the grid (or one the grid cannot place) tests every box.
    if (!finite || (columns > 0 && range.Count() * 4 > static_cast<long long>(cells.size()) * 3) ||
        range.Count() > static_cast<long long>(boxes.size())) {
        // On a 10 by 10 grid, 75 buckets are still walked but 80 lead here. Ids come out
        // ascending, so no sort is needed.
        for (int id = 0; id < Size(); ++id)
            if (StrictOverlap(boxes[static_cast<size_t>(id)], query))
                out.push_back(id);
        return;
    }
    // When the counter wraps to 0, old marks could equal a new pass number, so they are wiped
    // first.
    if (++pass == 0) {
        std::fill(seen.begin(), seen.end(), 0u);
        pass = 1;
    }
    for (int y = range.y0; y <= range.y1; ++y)
        for (int x = range.x0; x <= range.x1; ++x)
            for (int id : cells[static_cast<size_t>(y) * static_cast<size_t>(columns) + static_cast<size_t>(x)]) {
                std::uint32_t& mark = seen[static_cast<size_t>(id)];
                if (mark == pass)
                    continue;
                mark = pass;
                if (StrictOverlap(boxes[static_cast<size_t>(id)], query))
                    out.push_back(id);
            }
    // These ids are in no bucket, so they need no marks.
    for (int id : wide)
        if (StrictOverlap(boxes[static_cast<size_t>(id)], query))
            out.push_back(id);
    std::sort(out.begin(), out.end());
}

void CBoxIndex::Degenerate(std::vector<int>& out) const
{
    out.clear();
    // Place puts boxes without area in the side list, so searching it is enough; the test leaves
    // out those there for their size.
    for (int id : wide)
        if (!HasArea(boxes[static_cast<size_t>(id)]))
            out.push_back(id);
    std::sort(out.begin(), out.end());
}
