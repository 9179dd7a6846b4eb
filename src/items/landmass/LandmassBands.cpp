// CLandmassItem: the island's own bitmap drawn whole in bands of rows, side by side. A long
// coastline costs the library most in its outline: the fill strokes it too, and both walk every
// point whatever the clip. Drawn clipped to a band of whole rows and some rows more, each stroke
// and fill gives the band's rows the pixels they get when drawn at once; each band is given only
// the outline near it: the bands, each drawn on a thread of its own and copied into the one
// bitmap's memory, together take a fraction of the time.
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <cmath>
#include <memory>
#include <vector>

#include <sys/mman.h>

#include "archive/ParallelRanges.h"
#include "gdiplus/KeptPixels.h"
#include "items/core/CachedBitmapSize.h"
#include "items/core/DirtyRect.h"
#include "items/core/parent/ConcurrentPreRender.h"
#include "items/landmass/BandScratch.h"
#include "items/landmass/LandmassItem.h"

using namespace Gdiplus;

namespace {

// Islands smaller than this many pixels with fewer outline points than this are drawn at once.
constexpr double kFewestPixels = 512.0 * 512.0;
constexpr INT kFewestPoints = 4000;
constexpr int kBandsPerThread = 2;
// The rows each band is drawn past its own on either side.
constexpr INT kOverlapRows = 32;
// The most rows a line of an outline drawn in parts may rise or fall. Along a long line through
// a band's clip edge the clip's effect on the library's coverage reaches further into the band
// than the rows drawn past it (lines rising 88 rows did, by a level in a pixel; 49 did not in
// any test): an outline with such a line is drawn the plain way.
constexpr double kLongestRise = 2.0 * kOverlapRows;

// Memory the bands are drawn into: two spans as big as the whole bitmap, one for the even bands
// and one for the odd. A band draws at its rows' own places (nothing moves) and touches only its
// rows and kOverlapRows about them; with every band at least twice that tall, two bands of a
// span never touch the same row, however many are drawn at once. The system gives pages only
// where they are written, and takes the spans back once the bitmap is drawn.
std::atomic<size_t> g_mappedScratch{0};

class CBandScratch
{
public:
    explicit CBandScratch(size_t bytes) : bytes(bytes) {}
    ~CBandScratch()
    {
        for (BYTE* span : spans) {
            if (span == nullptr)
                continue;
            munmap(span, bytes);
            g_mappedScratch -= bytes;
        }
    }
    CBandScratch(const CBandScratch&) = delete;
    CBandScratch& operator=(const CBandScratch&) = delete;
    // The span of band k; null when there is no memory for it.
    BYTE* Span(size_t k) { return spans[k % 2]; }
    // Maps the spans; false when there is no memory for them.
    bool Ready()
    {
        for (BYTE*& span : spans) {
            if (span != nullptr)
                continue;
            void* made = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
            if (made == MAP_FAILED)
                return false;
            span = static_cast<BYTE*>(made);
            g_mappedScratch += bytes;
        }
        return true;
    }

private:
    size_t bytes;
    BYTE* spans[2] = {nullptr, nullptr};
};

} // namespace

size_t bandscratch::MappedBytes()
{
    return g_mappedScratch;
}

namespace {

// The band tops with no band under `fewest` rows (a band too thin takes in the one below it; too
// few rows left at the bottom join the band above them), the bitmap's height last.
std::vector<INT> AtLeastRowsEach(const std::vector<INT>& tops, INT fewest)
{
    const INT height = tops.back();
    std::vector<INT> kept{0};
    for (size_t i = 1; i + 1 < tops.size(); ++i)
        if (tops[i] - kept.back() >= fewest && height - tops[i] >= fewest)
            kept.push_back(tops[i]);
    kept.push_back(height);
    return kept;
}

// The outline's closed figures of straight lines, or false (nothing read) when it holds curves,
// markers or open figures.
bool ReadClosedLineFigures(GraphicsPath* path, std::vector<std::vector<PointF>>& figures)
{
    const INT count = path->GetPointCount();
    if (count <= 0)
        return false;
    std::vector<PointF> points(static_cast<size_t>(count));
    std::vector<BYTE> types(static_cast<size_t>(count));
    if (path->GetPathPoints(points.data(), count) != Ok || path->GetPathTypes(types.data(), count) != Ok)
        return false;
    for (INT i = 0; i < count; ++i) {
        const BYTE type = types[size_t(i)];
        const BYTE kind = type & ~BYTE(PathPointTypeCloseSubpath);
        if (kind == PathPointTypeStart)
            figures.emplace_back();
        else if (kind != PathPointTypeLine || figures.empty())
            return false;
        figures.back().push_back(points[size_t(i)]);
        const bool last = i + 1 == count || (types[size_t(i) + 1] & ~BYTE(PathPointTypeCloseSubpath)) == PathPointTypeStart;
        if (last != ((type & PathPointTypeCloseSubpath) != 0))
            return false;
    }
    return true;
}

// Whether no line of the figures rises or falls by more than kLongestRise rows (false for a
// coordinate that is not finite).
bool LinesAreShort(const std::vector<std::vector<PointF>>& figures)
{
    for (const std::vector<PointF>& figure : figures) {
        const size_t n = figure.size();
        for (size_t i = 0; i < n; ++i) {
            const double rise = std::fabs(double(figure[(i + 1) % n].Y) - double(figure[i].Y));
            if (!(rise <= kLongestRise))
                return false;
        }
    }
    return true;
}

// The figures as one band sees them: a pixel row takes its coverage only from the edges that
// cross it, and a stroke reaches only so far from its line. So a run of segments that all stay
// more than `reach` above the band (or all below it) is drawn as the one straight line between
// its ends, which stays on that side too: the pixels in the band come out as from the whole
// outline, for far fewer points. The joins the line makes lie as far off. Figures of fewer than
// three points are kept whole.
void AddBandFigures(const std::vector<std::vector<PointF>>& figures, double top, double bottom, double reach,
                    GraphicsPath& band)
{
    std::vector<char> near;
    std::vector<PointF> kept;
    for (const std::vector<PointF>& figure : figures) {
        const size_t n = figure.size();
        if (n < 3) {
            band.StartFigure();
            band.AddLines(figure.data(), INT(n));
            band.CloseFigure();
            continue;
        }
        near.assign(n, 0);
        bool any = false;
        for (size_t i = 0; i < n; ++i) {
            const double a = figure[i].Y, b = figure[(i + 1) % n].Y;
            // NaN compares false: such a segment is kept
            near[i] = !(std::max(a, b) < top - reach) && !(std::min(a, b) > bottom + reach);
            any = any || near[i];
        }
        if (!any)
            continue;  // all of it above or below the band
        kept.clear();
        for (size_t i = 0; i < n; ++i)
            if (near[i] || near[(i + n - 1) % n])
                kept.push_back(figure[i]);
        band.StartFigure();
        band.AddLines(kept.data(), INT(kept.size()));
        band.CloseFigure();
    }
}

// The first rows of the bands, and the bitmap's height last: each band about an equal share of
// the work, which is mostly the outline's points in it (a band through the top or bottom of a
// round coast holds far more of it than one through its sides), part the rows it fills.
std::vector<INT> BandTops(GraphicsPath* path, INT height, int bands)
{
    std::vector<double> weight(size_t(height), 0.0);
    const INT count = path->GetPointCount();
    std::vector<PointF> points(size_t(std::max(count, 0)));
    if (count > 0 && path->GetPathPoints(points.data(), count) == Ok) {
        for (const PointF& point : points) {
            const double y = std::floor(double(point.Y));
            if (!std::isfinite(y))
                continue;
            weight[size_t(std::clamp(y, 0.0, double(height - 1)))] += 3.0;
        }
    }
    double total = 0.0;
    const double perRow = std::max(1.0, double(count)) / double(height);
    for (double& w : weight) {
        w += perRow;
        total += w;
    }
    std::vector<INT> tops{0};
    double sum = 0.0;
    int next = 1;
    for (INT row = 0; row < height && next < bands; ++row) {
        sum += weight[size_t(row)];
        if (sum >= total * next / bands) {
            if (row + 1 > tops.back() && row + 1 < height)
                tops.push_back(row + 1);
            ++next;
        }
    }
    tops.push_back(height);
    return tops;
}

// The bands in the order they are best taken: the costliest first (mostly the points of the
// outline each is given, `margin` rows past its own on either side), so that the last bands
// taken are short ones and the threads finish together.
std::vector<size_t> BandOrder(GraphicsPath* path, const std::vector<INT>& tops, double margin)
{
    const size_t bands = tops.size() - 1;
    const INT height = tops.back();
    // points[r]: the outline's points above row r
    std::vector<double> points(size_t(height) + 1, 0.0);
    const INT count = path->GetPointCount();
    std::vector<PointF> read(size_t(std::max(count, 0)));
    if (count > 0 && path->GetPathPoints(read.data(), count) == Ok) {
        for (const PointF& point : read) {
            const double y = std::floor(double(point.Y));
            if (std::isfinite(y))
                points[size_t(std::clamp(y, 0.0, double(height - 1))) + 1] += 1.0;
        }
    }
    for (size_t r = 1; r < points.size(); ++r)
        points[r] += points[r - 1];
    const double perRow = std::max(1.0, double(count)) / double(height) / 3.0;
    std::vector<double> cost(bands);
    for (size_t k = 0; k < bands; ++k) {
        const auto row = [&](double y) { return size_t(std::clamp(y, 0.0, double(height))); };
        cost[k] = points[row(tops[k + 1] + margin)] - points[row(tops[k] - margin)] + perRow * (tops[k + 1] - tops[k]);
    }
    std::vector<size_t> order(bands);
    for (size_t k = 0; k < bands; ++k)
        order[k] = k;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return cost[a] > cost[b]; });
    return order;
}

} // namespace

void CLandmassItem::PreRenderItem(bool live, wxString name, RectF rect)
{
    // The coast drawn again under a rectangle's clip (and the river mouths' cut) steps its edge's
    // coverage otherwise than the whole drawing does: the picture is drawn whole, so that an undo
    // or an edit shows the pixels a full render gives. (A drag's pictures are drawn whole on release.)
    if (!IsEmptyRect(rect) && !appData.m_bDragging)
        rect = RectF(0.0f, 0.0f, 0.0f, 0.0f);
    // (a landmass without rivers cuts no mouths)
    if (lists[ITEM_RIVER].empty())
        mouthRivers.clear();
    if (!PreRenderInBands(live, rect))
        CItem::PreRenderItem(live, name, rect);
}

bool CLandmassItem::DrawsOwnBitmapInBands(bool live)
{
    if (live || baseLandmass || outline == nullptr || appData.m_bDragging)
        return false;
    if (appData.m_nToolSubType == TOOL_POINTS_EDIT && selected)
        return false;
    // River mouths cut the coast's clip (and may build the rivers' outlines as they do).
    if (!lists[ITEM_RIVER].empty())
        return false;
    const CPropertyImage& image = properties.m_image;
    if (image.GetShow() && !image.GetFileName().IsEmpty())
        return false;
    if (properties.m_texture.GetShow() && textureImageList != nullptr)
        return false;
    return !properties.m_shadow.GetShow();
}

bool CLandmassItem::PreRenderInBands(bool live, const RectF& rect)
{
    if (renderBitmap == nullptr || !DrawsOwnBitmapInBands(live))
        return false;
    const int workers = concurrentprerender::Workers();
    if (workers <= 1)
        return false;
    INT width = 0, height = 0;
    if (!CachedBitmapSize(GetBounds(false), width, height))
        return false;
    // Little to draw is not worth the threads.
    if (double(width) * double(height) < kFewestPixels && outline->GetPointCount() < kFewestPoints)
        return false;
    Bitmap*& bitmap = *renderBitmap;
    // A bitmap kept at its size is redrawn in part, as any item's is.
    if (bitmap != nullptr && !IsEmptyRect(rect) && static_cast<INT>(bitmap->GetWidth()) == width &&
        static_cast<INT>(bitmap->GetHeight()) == height)
        return false;
    // Each band draws the part of the outline near it where the outline is straight lines only;
    // an outline of straight lines with a long one is drawn the plain way.
    std::unique_ptr<GraphicsPath> path(OutlineAt(true, 1.0));
    std::vector<std::vector<PointF>> figures;
    const bool cut = ReadClosedLineFigures(path.get(), figures);
    if (cut && !LinesAreShort(figures))
        return false;
    // Every row of the bitmap is written by a band (or the bitmap is dropped): a big one is
    // taken over kept memory without clearing it first.
    bool cleared = true;
    Bitmap* made = double(width) * double(height) * 4.0 >= double(kKeptPixelsMinBytes)
                       ? NewBitmapToClear(width, height, PixelFormat32bppPARGB, cleared)
                       : NewClearedBitmapWithPixels(width, height, PixelFormat32bppPARGB);
    BYTE* pixels = made != nullptr && made->GetLastStatus() == Ok ? KeptPixelsOf(made) : nullptr;
    if (pixels == nullptr) {
        delete made;
        return false;
    }
    delete bitmap;
    bitmap = made;

    const int quality = appData.m_previewQuality;
    // Twice the bands of the threads: a thread that gets to run late (on a busy machine) holds up
    // only a band, the others take the rest; more bands would cost more, each drawing the
    // outline's points about its rows over again.
    // (two bands of one parity, drawn at once into one span, stay rows apart)
    const std::vector<INT> tops =
        AtLeastRowsEach(BandTops(path.get(), height, workers * kBandsPerThread), 2 * kOverlapRows);
    const size_t bands = tops.size() - 1;
    // The reach of the part of the outline each band draws: past the outline's half width, its
    // joins, and the fill's own thin stroke.
    const double reach = 16.0 + std::max(0.0, static_cast<double>(properties.m_outline.GetSize()));
    const FillMode fillMode = path->GetFillMode();
    const size_t stride = size_t(width) * 4;
    // Each band is drawn into scratch memory, kOverlapRows past its rows on either side (a
    // clip's edge changes how the library steps its coverage in the rows just inside it); the
    // band's rows are then copied into the bitmap.
    CBandScratch scratch(stride * size_t(height));
    if (!scratch.Ready()) {
        // no memory to draw the bands in: the plain render draws the whole bitmap afresh
        delete bitmap;
        bitmap = nullptr;
        return false;
    }
    const std::vector<size_t> order = BandOrder(path.get(), tops, kOverlapRows + reach);
    RunRangesInParallel(bands, 1, size_t(workers), [&](size_t begin, size_t end) {
        for (size_t taken = begin; taken < end; ++taken) {
            const size_t k = order[taken];
            const INT top = tops[k], bottom = tops[k + 1];
            const INT first = std::max(0, top - kOverlapRows), last = std::min(height, bottom + kOverlapRows);
            BYTE* span = scratch.Span(k);
            // (fresh pages are written before they are read: a page read first is copied on the
            // write, at a cost to every thread at work)
            std::memset(span + size_t(first) * stride, 0, size_t(last - first) * stride);
            {
                Bitmap band(width, height, width * 4, PixelFormat32bppPARGB, span);
                Graphics graphics(&band);
                SetGraphicsQuality(&graphics, quality);
                graphics.SetClip(RectF(0.0f, static_cast<REAL>(first), static_cast<REAL>(width),
                                       static_cast<REAL>(last - first)),
                                 CombineModeReplace);
                // each thread draws a path of its own
                std::unique_ptr<GraphicsPath> own;
                if (cut) {
                    own = std::make_unique<GraphicsPath>(fillMode);
                    AddBandFigures(figures, first, last, reach, *own);
                } else {
                    own.reset(path->Clone());
                }
                FillOwnArea(&graphics, own.get());
                DrawOwnOutline(&graphics, own.get(), 1.0);
            }
            std::memcpy(pixels + size_t(top) * stride, span + size_t(top) * stride, size_t(bottom - top) * stride);
        }
    });
    return true;
}
