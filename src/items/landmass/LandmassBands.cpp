// CLandmassItem: the island's own bitmap drawn whole in bands of rows, side by side. A long
// coastline costs the library most in its outline: the fill strokes it too, and both walk every
// point whatever the clip. Clipped to a band of whole rows, each stroke and fill gives the same
// pixels there as drawn at once and leaves the rest alone, and the library skips most of the
// outline outside the band: the bands, each drawn on a thread of its own into the one bitmap's
// memory, together take a fraction of the time.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <cmath>
#include <memory>
#include <vector>

#include "archive/ParallelRanges.h"
#include "gdiplus/KeptPixels.h"
#include "items/core/CachedBitmapSize.h"
#include "items/core/DirtyRect.h"
#include "items/core/parent/ConcurrentPreRender.h"
#include "items/landmass/LandmassItem.h"

using namespace Gdiplus;

namespace {

// Islands smaller than this many pixels with fewer outline points than this are drawn at once.
constexpr double kFewestPixels = 512.0 * 512.0;
constexpr INT kFewestPoints = 4000;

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

} // namespace

void CLandmassItem::PreRenderItem(bool live, wxString name, RectF rect)
{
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
    Bitmap* made = NewClearedBitmapWithPixels(width, height, PixelFormat32bppPARGB);
    BYTE* pixels = made != nullptr && made->GetLastStatus() == Ok ? ClearedBitmapPixels(made) : nullptr;
    if (pixels == nullptr) {
        delete made;
        return false;
    }
    delete bitmap;
    bitmap = made;

    std::unique_ptr<GraphicsPath> path(OutlineAt(true, 1.0));
    const int quality = appData.m_previewQuality;
    const std::vector<INT> tops = BandTops(path.get(), height, workers);
    const size_t bands = tops.size() - 1;
    RunRangesInParallel(bands, 1, bands, [&](size_t begin, size_t end) {
        for (size_t k = begin; k < end; ++k) {
            const INT top = tops[k], bottom = tops[k + 1];
            // Fresh memory read before it is written maps the shared zero page first and copies
            // it on the write, which with threads at work costs every processor a flush of its
            // address cache: the band's rows are written first (they are zero already).
            const size_t stride = size_t(width) * 4;
            std::memset(pixels + size_t(top) * stride, 0, size_t(bottom - top) * stride);
            Bitmap band(width, height, width * 4, PixelFormat32bppPARGB, pixels);
            Graphics graphics(&band);
            SetGraphicsQuality(&graphics, quality);
            graphics.SetClip(RectF(0.0f, static_cast<REAL>(top), static_cast<REAL>(width),
                                   static_cast<REAL>(bottom - top)),
                             CombineModeReplace);
            // each thread draws a path of its own
            std::unique_ptr<GraphicsPath> own(path->Clone());
            FillOwnArea(&graphics, own.get());
            DrawOwnOutline(&graphics, own.get(), 1.0);
        }
    });
    return true;
}
