// CLandmassItem: the combined bitmap of a landmass and everything it holds, composed from the
// children's cached bitmaps in the map's layer order, whole or inside a changed rectangle.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <span>
#include <typeinfo>
#include <utility>
#include <vector>

#include "archive/GlobalFunctions.h"
#include "gdiplus/KeptPixels.h"
#include "geometry/RegionUnion.h"
#include "geometry/Utilities.h"
#include "items/annotation/FeatureItem.h"
#include "items/core/DirtyRect.h"
#include "items/core/StepIds.h"
#include "items/core/parent/ConcurrentPreRender.h"
#include "items/landmass/ChildBoxes.h"
#include "items/landmass/LandmassItem.h"
#include "items/landmass/MergedAreaGroup.h"
#include "items/overland/LakeItem.h"
#include "items/overland/RiverItem.h"

using namespace Gdiplus;

namespace {

// The clip a layer of children is composed under.
enum class Layer { Land, River, Step };

struct ComposeStep {
    ItemType kind;
    Layer clip;
};

// Steps before the light sources; the later steps are written out below.
constexpr ComposeStep kUnderSteps[] = {
    {ITEM_REGION, Layer::Land},   {ITEM_CONTOUR_REGION, Layer::Land}, {ITEM_PLOT, Layer::Land},
    {ITEM_WATER, Layer::Land},    {ITEM_RIVER, Layer::River},         {ITEM_ZONE, Layer::Land},
    {ITEM_STREAM, Layer::Land},   {ITEM_PATH, Layer::Land},           {ITEM_CAVE, Layer::Land},
    {ITEM_CORRIDOR, Layer::Land}, {ITEM_CLOSED_AREA, Layer::Land},    {ITEM_POOL, Layer::Land},
    {ITEM_STRUCTURE, Layer::Land}, {ITEM_STAIRS, Layer::Land},        {ITEM_WALL, Layer::Step},
    {ITEM_ROAD, Layer::Step},     {ITEM_RAILROAD, Layer::Step},       {ITEM_TRAVEL_ROUTE, Layer::Step},
    {ITEM_BUILDING, Layer::Step}, {ITEM_CITY_WALL, Layer::Step},       {ITEM_BRIDGE, Layer::Step},
    {ITEM_BOUNDARY, Layer::Step}, {ITEM_SHAPE, Layer::Step},          {ITEM_LINE, Layer::Step},
    {ITEM_FEATURE, Layer::Step}};

// The largest combined bitmap: the raster surfaces' side limit and 2^28 pixels.
constexpr double kMaxPixels = double(1 << 28);

bool StrictOverlap(const RectF& b, const RectF& d)
{
    return CBoxIndex::StrictOverlap(b, d);
}

// A whole compose of the base landmass into a big bitmap is drawn in bands of rows side by side,
// each band through a bitmap of its own over the same pixels, clipped to its rows: each pixel is
// drawn by one band, with the same children in the same order under the same transform as the
// one-thread compose. It is taken where every clip is a rectangle (no lakes cut from the rivers'
// clip, no merged walls). A turned label or feature is drawn alone on the calling thread between
// the bands (the library draws a turned bitmap under a clip a little otherwise than without
// one), as is what comes between the children and the labels (lights) and after them (links,
// legends, automatic labels).
struct BandDraw {
    CItem* child;
    bool river;       // under the rivers' clip, else under the band's alone
    int top, bottom;  // the rows of the bitmap it may touch
};

// Children drawn in bands, then (where one is set) a turned child drawn on the calling thread,
// under the rivers' clip or the step's.
struct BandRun {
    std::vector<BandDraw> draws;
    CItem* alone = nullptr;
    bool aloneRiver = false;
};

struct BandPlan {
    std::vector<BandRun> under, labels;
    BYTE* pixels = nullptr;
    INT width = 0, height = 0;
    REAL tDx = 0.0f, tDy = 0.0f;
    RectF riverBounds;
    int quality = 0;
    bool clear = false;
};

// The fewest rows of a band, and the rows kept round each child's bounds besides its bitmap.
constexpr INT kBandRows = 128;
constexpr double kBandMargin = 4.0;

// A child met by two bands is drawn by one at a time: its bitmap's library image is not made to
// be read from two threads at once. Each such child has a lock of its own (shared locks made
// bands wait on children they have no part in); a child in one band alone takes none.
struct SharedChildLocks {
    // The lock of draws[i] (SIZE_MAX: none), and the locks.
    std::vector<size_t> of;
    std::unique_ptr<std::mutex[]> locks;

    SharedChildLocks(const std::vector<BandDraw>& draws, INT rows, INT count) : of(draws.size(), SIZE_MAX)
    {
        // The first and last band a draw may meet (a band holds rows [i * rows, i * rows + rows)).
        const auto band = [&](int row) { return std::min(std::max(row, 0) / rows, count - 1); };
        std::vector<std::pair<const CItem*, size_t>> shared;
        for (size_t i = 0; i < draws.size(); ++i)
            if (band(draws[i].top) != band(draws[i].bottom - 1))
                shared.emplace_back(draws[i].child, i);
        // One lock for every draw of the same child.
        std::sort(shared.begin(), shared.end());
        size_t n = 0;
        for (size_t k = 0; k < shared.size(); ++k) {
            if (k > 0 && shared[k].first != shared[k - 1].first)
                ++n;
            of[shared[k].second] = n;
        }
        locks = std::make_unique<std::mutex[]>(shared.empty() ? 0 : n + 1);
    }
};

// Past this many children drawn alone the bands wait too often: the compose stays on one thread.
constexpr size_t kMostAlone = 32;

// The cached bitmap drawing the child draws: none when it is hidden or has none (yet). A parent
// shows its combined bitmap.
Bitmap* DrawnBitmap(CItem* child, bool parent)
{
    if (!child->GetVisibility())
        return nullptr;
    Bitmap** slot = parent ? child->GetCombinedBitmapSlot() : child->GetRenderBitmapSlot();
    return slot != nullptr ? *slot : nullptr;
}

// Whether the child is drawn turned (alone: see above).
bool DrawnTurned(CItem* child)
{
    const ItemType kind = child->GetItemType();
    return (kind == ITEM_LABEL || kind == ITEM_FEATURE) && child->GetRotationAngle() != 0.0;
}

// The rows of the bitmap the child may touch, with a margin: its bitmap's rows where it is drawn
// unturned (a parent's at its bounds with dangle cut to whole pixels, a label's over its bounds
// with what its letters draw past them, any other at its bounds), and those bounds' rows; every
// row when they are not finite.
void BandRows(CItem* child, Bitmap* bitmap, REAL tDy, INT height, BandDraw& draw)
{
    draw.top = 0;
    draw.bottom = height;
    const RectF box = child->GetBoundsWithDangle();
    const double y = box.Y, h = box.Height;
    if (!std::isfinite(y) || !std::isfinite(h))
        return;
    const double top = std::min(y, std::trunc(y));
    const double bottom = std::max(y + h, std::max(y, std::trunc(y)) + static_cast<double>(bitmap->GetHeight()));
    const double first = std::floor(top - static_cast<double>(tDy) - kBandMargin);
    const double last = std::ceil(bottom - static_cast<double>(tDy) + kBandMargin);
    draw.top = static_cast<int>(std::clamp(first, -1.0, static_cast<double>(height) + 1.0));
    draw.bottom = static_cast<int>(std::clamp(last, -1.0, static_cast<double>(height) + 1.0));
}

bool PlanBands(CLandmassItem& land, Bitmap* bitmap, REAL tDx, REAL tDy, const RectF& b, bool zeroed, bool dragging,
               int quality, BandPlan& plan)
{
    if (!land.baseLandmass || concurrentprerender::Workers() <= 1)
        return false;
    plan.pixels = KeptPixelsOf(bitmap);
    plan.width = static_cast<INT>(bitmap->GetWidth());
    plan.height = static_cast<INT>(bitmap->GetHeight());
    if (plan.pixels == nullptr || plan.height < 2 * kBandRows)
        return false;
    // A band's rows in map pixels must be exact in single precision.
    constexpr double kExact = double(1 << 23);
    if (!(std::fabs(static_cast<double>(tDx)) + plan.width < kExact &&
          std::fabs(static_cast<double>(tDy)) + plan.height < kExact))
        return false;
    if (!mergedareas::ShownMerged(land.lists[ITEM_CORRIDOR], land.lists[ITEM_CLOSED_AREA]).empty())
        return false;
    // What keeps the compose on one thread is looked for first, before any child is drawn.
    size_t turned = 0;
    for (const ComposeStep& step : kUnderSteps) {
        for (CItem* child : land.lists[step.kind]) {
            turned += child->GetVisibility() && DrawnTurned(child) ? 1 : 0;
            if (step.kind == ITEM_WATER && child->GetVisibility() && !(child->IsSelected() && dragging)) {
                auto* lake = dynamic_cast<CLakeItem*>(child);
                if (lake != nullptr && lake->GetLakeShrunkPath() != nullptr)
                    return false;  // the rivers' clip is cut by the lake's shore
            }
        }
    }
    for (CItem* label : land.lists[ITEM_LABEL])
        turned += label->GetVisibility() && DrawnTurned(label) ? 1 : 0;
    if (turned > kMostAlone)
        return false;
    // First the runs in order, each shown child unturned noted for the run it goes to.
    struct Pending {
        BandDraw draw;
        std::vector<BandRun>* to;
        size_t run;
        bool parent = false, found = false;  // found: its bitmap and rows found already
        bool off = false;                    // its picture stands off in its box: drawn again
    };
    std::vector<Pending> pending;
    const auto add = [&](std::vector<BandRun>& to, CItem* child, bool river) {
        if (to.empty())
            to.emplace_back();
        if (!child->GetVisibility())
            return;
        if (DrawnTurned(child)) {
            to.back().alone = child;
            to.back().aloneRiver = river;
            to.emplace_back();
            return;
        }
        pending.push_back(Pending{BandDraw{child, river, 0, 0}, &to, to.size() - 1});
    };
    for (const ComposeStep& step : kUnderSteps) {
        for (CItem* child : land.lists[step.kind]) {
            if ((step.kind == ITEM_CORRIDOR || step.kind == ITEM_CLOSED_AREA) && mergedareas::MergesWalls(child))
                continue;
            add(plan.under, child, step.clip == Layer::River);
        }
    }
    for (CItem* label : land.lists[ITEM_LABEL])
        add(plan.labels, label, false);
    // The rows of the children that have their bitmaps, found on the workers: each child's bounds
    // and bitmap lie apart in memory, slow to reach one after another. Each child is read by one
    // worker, as the bands read them when they draw.
    constexpr size_t kEach = 256;
    concurrentprerender::RunEach((pending.size() + kEach - 1) / kEach, [&](size_t i) {
        const size_t last = std::min(pending.size(), (i + 1) * kEach);
        for (size_t k = i * kEach; k < last; ++k) {
            Pending& p = pending[k];
            p.parent = dynamic_cast<CParentItem*>(p.draw.child) != nullptr;
            if (Bitmap* drawn = DrawnBitmap(p.draw.child, p.parent)) {
                BandRows(p.draw.child, drawn, tDy, plan.height, p.draw);
                p.found = true;
                p.off = !dragging && p.draw.child->PictureOffInItsBox();
            }
        }
    });
    // A shown child without its bitmap makes it as it is first drawn, and one whose picture a move
    // across the map's left or top edge left off in its box draws it again (textures are looked up
    // in the shared library, not on the workers): drawn here, in order, into a pixel of its own,
    // it has its bitmap for the bands, or draws nothing (no area) and is left out.
    Bitmap scratch(1, 1, PixelFormat32bppPARGB);
    Graphics probe(&scratch);
    for (Pending& p : pending) {
        if (!p.found || p.off) {
            p.draw.child->RenderItem(&probe);
            Bitmap* drawn = DrawnBitmap(p.draw.child, p.parent);
            if (drawn == nullptr)
                continue;
            BandRows(p.draw.child, drawn, tDy, plan.height, p.draw);
        }
        if (p.draw.bottom > p.draw.top)
            (*p.to)[p.run].draws.push_back(p.draw);
    }
    plan.tDx = tDx;
    plan.tDy = tDy;
    plan.riverBounds = b;
    plan.quality = quality;
    plan.clear = !zeroed;
    return true;
}

// Fresh zeroed memory reads as the system's shared zero page until it is written: a child's
// composite reads the pixels under it first, and its write then copies the page and makes every
// worker's processor drop its address cache, each page on its own. Writing each page of the band
// rows a child may touch first (adding nothing to a byte, so every pixel stays as it is) maps it
// at once. Rows already mapped are marked in `mapped` (the band's rows, from `top`).
void MapRowsFirst(const BandPlan& plan, const BandDraw& draw, INT top, INT h, std::vector<bool>& mapped)
{
    const size_t rowBytes = static_cast<size_t>(plan.width) * 4;
    constexpr size_t kPage = 4096;
    const INT first = std::max(draw.top, top), last = std::min(draw.bottom, top + h);
    for (INT row = first; row < last; ++row) {
        if (mapped[static_cast<size_t>(row - top)])
            continue;
        mapped[static_cast<size_t>(row - top)] = true;
        BYTE* begin = plan.pixels + static_cast<size_t>(row) * rowBytes;
        BYTE* end = begin + rowBytes;
        // the first byte of the row, then the first of each page that starts within it
        __atomic_fetch_add(begin, BYTE(0), __ATOMIC_RELAXED);
        for (auto at = (reinterpret_cast<uintptr_t>(begin) / kPage + 1) * kPage; at < reinterpret_cast<uintptr_t>(end);
             at += kPage)
            __atomic_fetch_add(reinterpret_cast<BYTE*>(at), BYTE(0), __ATOMIC_RELAXED);
    }
}

// Draws the children in the bands; with clear set, the bands' rows are cleared first.
void DrawInBands(const BandPlan& plan, const std::vector<BandDraw>& draws, bool clear)
{
    const INT workers = std::max(concurrentprerender::Workers(), 1);
    // Twice the bands of the workers, so that a band crowded with children does not hold up the rest.
    const INT rows = std::max(kBandRows, (plan.height + 2 * workers - 1) / (2 * workers));
    const INT count = (plan.height + rows - 1) / rows;
    const size_t rowBytes = static_cast<size_t>(plan.width) * 4;
    SharedChildLocks shared(draws, rows, count);
    concurrentprerender::RunEach(static_cast<size_t>(count), [&](size_t i) {
        const INT top = static_cast<INT>(i) * rows;
        const INT h = std::min(rows, plan.height - top);
        if (clear)
            std::memset(plan.pixels + static_cast<size_t>(top) * rowBytes, 0, static_cast<size_t>(h) * rowBytes);
        // A bitmap of its own over the same pixels, clipped to the band's rows: each pixel is
        // drawn by one band, under the whole compose's transform.
        Bitmap band(plan.width, plan.height, plan.width * 4, PixelFormat32bppPARGB, plan.pixels);
        Graphics graphics(&band);
        CUtilities::SetGraphicsQuality(&graphics, plan.quality);
        graphics.TranslateTransform(-plan.tDx, -plan.tDy);
        // The band's rows in map pixels, and the rivers' clip within them.
        const RectF rowsBox(plan.tDx, plan.tDy + static_cast<REAL>(top), static_cast<REAL>(plan.width),
                            static_cast<REAL>(h));
        RectF riverBox;
        if (!RectF::Intersect(riverBox, plan.riverBounds, rowsBox))
            riverBox = RectF(0.0f, 0.0f, 0.0f, 0.0f);
        const Region bandClip(rowsBox);
        const Region riverClip(riverBox);
        int clip = -1;  // none set yet; 0 the band's, 1 the rivers'
        // cleared rows are written already; fresh zeroed memory is mapped as the children come
        std::vector<bool> mapped(static_cast<size_t>(h), clear || plan.clear);
        for (size_t d = 0; d < draws.size(); ++d) {
            const BandDraw& draw = draws[d];
            if (draw.bottom <= top || draw.top >= top + h)
                continue;
            MapRowsFirst(plan, draw, top, h, mapped);
            if (clip != int(draw.river)) {
                clip = int(draw.river);
                graphics.SetClip(draw.river ? &riverClip : &bandClip, CombineModeReplace);
            }
            if (shared.of[d] == SIZE_MAX) {
                draw.child->RenderItem(&graphics);
            } else {
                const std::lock_guard<std::mutex> hold(shared.locks[shared.of[d]]);
                draw.child->RenderItem(&graphics);
            }
        }
    });
}

// Draws a pass of the plan: its runs in bands, each child drawn alone into the whole bitmap
// through graphics under its clip (the rivers' clip or the step's), in order. The first pass
// clears the bitmap where the one-thread compose does.
void DrawPass(const BandPlan& plan, const std::vector<BandRun>& runs, bool first, Graphics& graphics,
              Region& riverClip, Region& stepClip)
{
    bool clear = first && plan.clear;
    for (const BandRun& run : runs) {
        if (!run.draws.empty() || clear)
            DrawInBands(plan, run.draws, clear);
        clear = false;
        if (run.alone != nullptr) {
            graphics.SetClip(run.aloneRiver ? &riverClip : &stepClip, CombineModeReplace);
            run.alone->RenderItem(&graphics);
        }
    }
    if (clear)
        DrawInBands(plan, {}, true);
}


// Copies `from` (32-bit premultiplied) into the kept pixel memory `to` of a W x H bitmap, its
// pixel (0, 0) at (x, y): the same bytes as drawing it there over transparent pixels, without
// compositing. With clearRest the pixels it leaves are cleared too (the memory holds anything);
// else they are transparent already. The rows are shared out between the workers. False
// (nothing written) when `from` cannot be read.
bool CopyOverNothing(Bitmap* from, BYTE* to, INT W, INT H, INT x, INT y, bool clearRest)
{
    const INT fw = static_cast<INT>(from->GetWidth()), fh = static_cast<INT>(from->GetHeight());
    // The part of `from` inside the bitmap, in its own pixels (possibly empty).
    const INT left = std::max(0, -x), top = std::max(0, -y);
    const INT right = std::min(fw, W - x), bottom = std::min(fh, H - y);
    const bool meets = right > left && bottom > top;
    if (!meets && !clearRest)
        return true;
    BitmapData data{};
    const Rect rows(left, top, right - left, bottom - top);
    if (meets && from->LockBits(&rows, ImageLockModeRead, PixelFormat32bppPARGB, &data) != Ok)
        return false;
    const size_t rowBytes = static_cast<size_t>(W) * 4;
    // The rows and columns of the bitmap the copy covers.
    const INT r0 = meets ? y + top : 0, r1 = meets ? y + bottom : 0;
    const size_t c0 = meets ? static_cast<size_t>(x + left) * 4 : 0, c1 = meets ? static_cast<size_t>(x + right) * 4 : 0;
    constexpr INT kRowsEach = 64;
    concurrentprerender::RunEach(static_cast<size_t>((H + kRowsEach - 1) / kRowsEach), [&](size_t i) {
        const INT first = static_cast<INT>(i) * kRowsEach, last = std::min(H, first + kRowsEach);
        for (INT r = first; r < last; ++r) {
            BYTE* row = to + static_cast<size_t>(r) * rowBytes;
            if (r < r0 || r >= r1) {
                if (clearRest)
                    std::memset(row, 0, rowBytes);
                continue;
            }
            if (clearRest) {
                std::memset(row, 0, c0);
                std::memset(row + c1, 0, rowBytes - c1);
            }
            std::memcpy(row + c0, static_cast<const BYTE*>(data.Scan0) + static_cast<std::ptrdiff_t>(r - r0) * data.Stride,
                        c1 - c0);
        }
    });
    if (meets)
        from->UnlockBits(&data);
    return true;
}

// The shown wind roses of a compose into the bitmap (its pixel (0, 0) at map (tDx, tDy)), a
// partial one inside the bitmap's pixels (x, y, w, h). Under a clip whose left or right side
// crosses a line, the library gives the line's pixels beside that side values a few levels off
// those it draws without a clip; a clip of whole rows of the bitmap changes none. A rose's lines
// cross the whole map: a partial compose draws them under the whole rows of its rectangle and
// then puts the pixels beside the rectangle back as they were.
void DrawWindroses(Graphics& graphics, Bitmap* bitmap, const std::vector<CItem*>& roses, bool whole, INT x, INT y,
                   INT w, INT h, REAL tDx, REAL tDy)
{
    std::vector<CItem*> shown;
    for (CItem* rose : roses)
        if (rose->GetVisibility())
            shown.push_back(rose);
    if (shown.empty())
        return;
    const INT W = static_cast<INT>(bitmap->GetWidth()), H = static_cast<INT>(bitmap->GetHeight());
    const INT left = std::clamp(x, 0, W), right = std::clamp(x + w, left, W);
    const INT top = std::clamp(y, 0, H), bottom = std::clamp(y + h, top, H);
    const auto drawAll = [&] {
        for (CItem* rose : shown)
            rose->Draw(&graphics, false, false, 1.0);
    };
    if (whole || (left == 0 && right == W)) {
        drawAll();
        return;
    }
    if (left == right || top == bottom)
        return;
    const INT rows = bottom - top;
    // The bitmap's pixels beside the rectangle in its rows, [0, left) and [right, W), row by row:
    // copied out, the roses drawn, copied back.
    std::vector<std::uint32_t> beside(static_cast<size_t>(W - (right - left)) * static_cast<size_t>(rows));
    const auto copyBeside = [&](bool back) {
        BYTE* kept = KeptPixelsOf(bitmap);
        const Rect area(0, top, W, rows);
        BitmapData data;
        if (kept == nullptr &&
            bitmap->LockBits(&area, back ? ImageLockModeRead | ImageLockModeWrite : ImageLockModeRead,
                             PixelFormat32bppPARGB, &data) != Ok)
            return false;
        BYTE* first = kept != nullptr ? kept + static_cast<size_t>(top) * static_cast<size_t>(W) * 4
                                      : static_cast<BYTE*>(data.Scan0);
        const std::ptrdiff_t stride = kept != nullptr ? std::ptrdiff_t(W) * 4 : std::ptrdiff_t(data.Stride);
        std::uint32_t* saved = beside.data();
        for (INT r = 0; r < rows; ++r) {
            auto* row = reinterpret_cast<std::uint32_t*>(first + std::ptrdiff_t(r) * stride);
            for (const auto& [from, to] : {std::pair<INT, INT>(0, left), std::pair<INT, INT>(right, W)}) {
                const size_t n = static_cast<size_t>(to - from);
                if (back)
                    std::memcpy(row + from, saved, n * 4);
                else
                    std::memcpy(saved, row + from, n * 4);
                saved += n;
            }
        }
        if (kept == nullptr)
            bitmap->UnlockBits(&data);
        return true;
    };
    graphics.Flush();
    // (pixels that cannot be read: drawn under the rectangle's clip, as near as that comes)
    if (!copyBeside(false)) {
        drawAll();
        return;
    }
    const Region band(RectF(tDx, tDy + static_cast<REAL>(top), static_cast<REAL>(W), static_cast<REAL>(rows)));
    graphics.SetClip(&band, CombineModeReplace);
    drawAll();
    graphics.Flush();
    copyBeside(true);
}

// Whether the rectangle (x, y, w, h) covers at least half of a W x H bitmap's pixels.
bool MostOf(long long x, long long y, long long w, long long h, long long W, long long H)
{
    const long long left = std::clamp(x, 0LL, W), right = std::clamp(x + w, left, W);
    const long long top = std::clamp(y, 0LL, H), bottom = std::clamp(y + h, top, H);
    return W > 0 && H > 0 && 2 * (right - left) * (bottom - top) >= W * H;
}

} // namespace

RectF CLandmassItem::BoundsForStep(CItem* child, ItemType kind)
{
    if (kind == ITEM_CORRIDOR || kind == ITEM_CLOSED_AREA)
        return child->GetBoundsWithDangle();
    if (kind == ITEM_FEATURE || kind == ITEM_LABEL) {
        // with what the child draws past them (a label's letters)
        const RectF turned = child->GetRotatedBounds();
        const RectF dangle = child->GetDangle();
        return dangle.Width != 0.0f && dangle.Height != 0.0f ? JoinRects(turned, dangle) : turned;
    }
    return child->GetBounds(false);
}

void CLandmassItem::FetchForStep(const CItem* child, ItemType kind)
{
    // Features without art have no area: every partial compose measures them all.
    if (kind == ITEM_FEATURE && typeid(*child) == typeid(CFeatureItem))
        static_cast<const CFeatureItem*>(child)->FetchBounds();
}

bool CLandmassItem::MeasuresAlone(const CItem* child, ItemType kind)
{
    // A feature's bounds are its own fields' (a path or fill feature's path copied and flattened).
    return kind == ITEM_FEATURE && typeid(*child) == typeid(CFeatureItem);
}

CChildBoxes& CLandmassItem::ChildBoxes()
{
    if (childBoxes == nullptr)
        childBoxes = std::make_unique<CChildBoxes>(&CLandmassItem::BoundsForStep, &CLandmassItem::FetchForStep,
                                                   &CLandmassItem::MeasuresAlone);
    return *childBoxes;
}

void CLandmassItem::InvalidateChildBoxes()
{
    for (CChildBoxes* boxes : {childBoxes.get(), dangleBoxes.get()})
        if (boxes != nullptr)
            boxes->Invalidate();
}

void CLandmassItem::TouchChildBox(CItem* child)
{
    if (child == nullptr)
        return;
    for (CChildBoxes* boxes : {childBoxes.get(), dangleBoxes.get()})
        if (boxes != nullptr)
            boxes->Touch(child, child->GetItemType());
}

void CLandmassItem::GatherCombinedUpdates(bool on)
{
    if (on) {
        gathered = Gathered();
        gathered.on = true;
        return;
    }
    const Gathered g = gathered;
    gathered = Gathered();
    if (g.any)
        PreRenderCombined(false, wxString(), g.whole ? RectF(0.0f, 0.0f, 0.0f, 0.0f) : g.bounds, false);
}

void CLandmassItem::RenderItem(Graphics* graphics)
{
    if (!visible || graphics == nullptr)
        return;
    DrawCombinedAt(graphics, GetCombinedPictureBounds());
}

void CLandmassItem::PreRenderCombined(bool, wxString, RectF dirty, bool)
{
    if (secondRenderBitmap == nullptr)
        return;
    if (gathered.on) {
        if (dirty.Width == 0.0f || dirty.Height == 0.0f)
            gathered.whole = true;
        else if (!gathered.any)
            gathered.bounds = dirty;
        else
            RectF::Union(gathered.bounds, gathered.bounds, dirty);
        gathered.any = true;
        return;
    }
    // Whole pixels that hold the changed rectangle (left and top down, right and bottom up), so
    // that no pixel it touches is left out of the recomposed area.
    const bool emptyDirty = dirty.Width == 0.0f || dirty.Height == 0.0f;
    const int x0 = static_cast<int>(std::floor(dirty.X));
    const int y0 = static_cast<int>(std::floor(dirty.Y));
    int w = emptyDirty ? 0 : static_cast<int>(std::ceil(static_cast<double>(dirty.X) + dirty.Width)) - x0;
    int h = emptyDirty ? 0 : static_cast<int>(std::ceil(static_cast<double>(dirty.Y) + dirty.Height)) - y0;
    const RectF b = GetBounds(false);
    const RectF d = emptyDirty || !childIndexUsed ? GetCombinedPictureBounds() : GetCombinedPictureBoundsAround(dirty);
    const double wd = std::ceil(static_cast<double>(d.Width));
    const double hd = std::ceil(static_cast<double>(d.Height));

    if (GlobalIsDragging()) {
        int* acc = dragRenderRect;
        if (acc[2] == 0 || acc[3] == 0) {
            acc[0] = x0; acc[1] = y0; acc[2] = w; acc[3] = h;
        } else {
            const int left = std::min(acc[0], x0), top = std::min(acc[1], y0);
            const int right = std::max(acc[0] + acc[2], x0 + w), bottom = std::max(acc[1] + acc[3], y0 + h);
            acc[0] = left; acc[1] = top; acc[2] = right - left; acc[3] = bottom - top;
        }
    }

    Bitmap*& bitmap = *secondRenderBitmap;
    // A bitmap that cannot exist (no area, not finite, too large for the raster surfaces) is not
    // made: the landmass is left out of the screen rather than drawn through a null bitmap.
    if (!BitmapSizeFits(wd, hd, kMaxPixels)) {
        delete bitmap;
        bitmap = nullptr;
        return;
    }
    const INT W = static_cast<INT>(wd);
    const INT H = static_cast<INT>(hd);
    bool fresh = false;
    // A whole compose into a bitmap of the right size clears and reuses it: a new bitmap of a
    // big map costs far more in fresh memory than the clear does.
    if (bitmap == nullptr) {
        fresh = true;
    } else if (static_cast<INT>(bitmap->GetWidth()) != W || static_cast<INT>(bitmap->GetHeight()) != H) {
        delete bitmap;
        bitmap = nullptr;
        fresh = true;
        w = h = 0;
    }
    // A big base landmass composed in bands clears kept memory in its bands, on the workers.
    // So does an island's, which its own bitmap is copied into (clearing what it leaves).
    bool cleared = true;
    if (fresh) {
        if ((baseLandmass || renderBitmap != nullptr) && concurrentprerender::Workers() > 1)
            bitmap = NewBitmapToClear(W, H, PixelFormat32bppPARGB, cleared);
        else
            bitmap = NewClearedBitmap(W, H, PixelFormat32bppPARGB);
        if (bitmap->GetLastStatus() != Ok || bitmap->GetWidth() != static_cast<UINT>(W)) {
            delete bitmap;
            bitmap = nullptr;
            return;
        }
    }

    const REAL tBx = std::trunc(b.X), tBy = std::trunc(b.Y);
    const REAL tDx = std::trunc(d.X), tDy = std::trunc(d.Y);
    bool whole = w == 0 || h == 0 || fresh || composeWholeNext;
    composeWholeNext = false;
    if ((tDx < tBx && tDx + W > tBx + std::trunc(std::ceil(b.Width))) ||
        (tDy < tBy && tDy + H > tBy + std::trunc(std::ceil(b.Height))))
        whole = true;
    // A changed rectangle over most of the bitmap (a whole selection moved) is composed whole
    // where that is done in bands on the workers: one thread composing most of a big map under a
    // clip takes many times longer, and the pixels are the same.
    BandPlan bands;
    bool banded = false;
    if (!whole && MostOf(x0 - static_cast<int>(tDx), y0 - static_cast<int>(tDy), w, h, W, H)) {
        banded = PlanBands(*this, bitmap, tDx, tDy, b, fresh && cleared, appData.m_bDragging, appData.m_previewQuality,
                           bands);
        whole = banded;
    }
    if (whole) {
        w = h = 0;
        // Every child is composed; their boxes are measured again by the next partial compose.
        InvalidateChildBoxes();
    }
    const RectF pixelDirty(static_cast<REAL>(x0), static_cast<REAL>(y0), static_cast<REAL>(w), static_cast<REAL>(h));

    Graphics graphics(bitmap);
    SetGraphicsQuality(&graphics, appData.m_previewQuality);
    // Map pixels from here on; the bitmap's pixel (0, 0) is (trunc D.x, trunc D.y).
    graphics.TranslateTransform(-tDx, -tDy);
    Region stepClip;  // infinite for a whole update
    if (!whole) {
        stepClip.Intersect(pixelDirty);
        graphics.SetClip(&stepClip, CombineModeReplace);
    }

    if (whole && !banded)
        banded = PlanBands(*this, bitmap, tDx, tDy, b, fresh && cleared, appData.m_bDragging, appData.m_previewQuality,
                           bands);
    // Kept memory not cleared yet (the island's is cleared below with the copy of its own bitmap).
    const auto clearAll = [&] {
        if (cleared)
            return;
        cleared = true;
        if (BYTE* pixels = KeptPixelsOf(bitmap))
            std::memset(pixels, 0, static_cast<size_t>(W) * static_cast<size_t>(H) * 4);
    };
    if (!banded && baseLandmass)
        clearAll();
    if (banded) {
        Region riverBounds(b);
        DrawPass(bands, bands.under, true, graphics, riverBounds, stepClip);
        cleared = true;  // by the bands, where it was not
    }

    // Base layer: the landmass's own bitmap (none for the base landmass). A new bitmap comes
    // cleared (or was cleared just above): only a reused one is cleared here, under a clip of
    // its own pixels at least. Cleared whole without a clip, the library takes the bitmap for an
    // empty one and composes the next drawing onto it by another rule, whose rounding puts a
    // translucent fill's edge a level off from the same fill drawn over cleared pixels (a new
    // bitmap, the bands, a partial compose).
    if (!banded && !fresh) {
        if (whole)
            graphics.SetClip(RectF(tDx, tDy, static_cast<REAL>(W), static_cast<REAL>(H)), CombineModeReplace);
        graphics.Clear(Color(0x00FFFFFF));
        if (whole)
            graphics.SetClip(&stepClip, CombineModeReplace);
    }
    if (!baseLandmass && renderBitmap != nullptr) {
        if (*renderBitmap == nullptr)
            PreRenderItem(false, wxString(), RectF(0.0f, 0.0f, 0.0f, 0.0f));
        if (Bitmap* own = *renderBitmap) {
            // Into a new bitmap (all transparent) over kept memory, drawing it is a copy.
            BYTE* pixels = fresh && !banded ? KeptPixelsOf(bitmap) : nullptr;
            if (pixels != nullptr && own->GetPixelFormat() == PixelFormat32bppPARGB &&
                CopyOverNothing(own, pixels, W, H, static_cast<INT>(tBx - tDx), static_cast<INT>(tBy - tDy), !cleared)) {
                cleared = true;
            } else {
                clearAll();
                const REAL ow = static_cast<REAL>(own->GetWidth()), oh = static_cast<REAL>(own->GetHeight());
                graphics.DrawImage(own, RectF(tBx, tBy, ow, oh), 0.0f, 0.0f, ow, oh, UnitPixel);
            }
        }
    }
    clearAll();

    // The landmass region: its outline within the step clip (the base landmass is not cut to it).
    // Cutting a long coast costs far more than composing a few children: the region is made
    // when a step first needs it, and not at all when nothing is drawn inside the coast.
    std::optional<Region> landRegion;
    const auto land = [&]() -> Region* {
        if (!landRegion) {
            landRegion.emplace(outline);
            landRegion->Intersect(&stepClip);
        }
        return &*landRegion;
    };
    // Rivers are composed inside the landmass's bounds, minus the lakes composed before them
    // (left out all at once when the rivers' turn comes, before the first river is drawn).
    Region riverClip(b);
    CPathExclusions lakeShores;
    const auto makeRiverClip = [&] {
        lakeShores.ExcludeFrom(riverClip);
        if (!baseLandmass)
            riverClip.Intersect(land());
        else if (!whole)
            riverClip.Intersect(pixelDirty);
    };

    const auto takesPart = [&](CItem* child, ItemType kind) {
        return whole || StrictOverlap(BoundsForStep(child, kind), dirty);
    };
    // The children of a kind that take part, in list order: all of them for a whole compose,
    // else those that meet the changed rectangle.
    std::vector<CItem*> meeting;
    const auto partOf = [&](ItemType kind) -> const std::vector<CItem*>& {
        const std::vector<CItem*>& list = lists[kind];
        if (whole)
            return list;
        if (childIndexUsed) {
            ChildBoxes().Query(kind, list, dirty, meeting, true);
        } else {
            meeting.clear();
            for (CItem* child : list)
                if (takesPart(child, kind))
                    meeting.push_back(child);
        }
        return meeting;
    };
    // (drawn in bands above when banded)
    const std::span<const ComposeStep> steps = banded ? std::span<const ComposeStep>() : std::span(kUnderSteps);
    for (const ComposeStep& step : steps) {
        // The step's clip is made and set before its first drawing only: a step that draws
        // nothing (most of them in a small update) does not pay for making the clip.
        bool clipSet = false;
        const auto setClip = [&] {
            if (clipSet)
                return;
            clipSet = true;
            if (step.clip == Layer::River) {
                makeRiverClip();
                graphics.SetClip(&riverClip, CombineModeReplace);
            } else if (step.clip == Layer::Land) {
                graphics.SetClip(baseLandmass ? &stepClip : land(), CombineModeReplace);
            } else {
                graphics.SetClip(&stepClip, CombineModeReplace);
            }
        };
        if (step.kind == ITEM_CORRIDOR) {
            // The corridors and closed areas that merge their walls, as one group under the rest of
            // both rows. Their children are drawn afresh: each one's combined bitmap holds the
            // area's own picture too, which the merged walls replace.
            const std::vector<CItem*> group = mergedareas::ShownMerged(lists[ITEM_CORRIDOR], lists[ITEM_CLOSED_AREA]);
            std::vector<CItem*> painted;
            for (CItem* area : group)
                if (takesPart(area, area->GetItemType()))
                    painted.push_back(area);
            if (!painted.empty())
                setClip();
            mergedareas::Paint(&graphics, group, painted, 1.0, [&graphics](CItem* area) {
                if (area->GetChildrenCount() > 0)
                    area->DrawChildren(&graphics, 1.0, ~0ULL, false, false);
            });
        }
        for (CItem* child : partOf(step.kind)) {
            if ((step.kind == ITEM_CORRIDOR || step.kind == ITEM_CLOSED_AREA) && mergedareas::MergesWalls(child))
                continue;
            setClip();
            child->RenderItem(&graphics);
            if (step.kind == ITEM_WATER && child->GetVisibility() && !(child->IsSelected() && appData.m_bDragging)) {
                auto* lake = dynamic_cast<CLakeItem*>(child);
                if (GraphicsPath* shrunk = lake != nullptr ? lake->GetLakeShrunkPath() : nullptr)
                    lakeShores.Add(shrunk);
            }
        }
    }
    graphics.SetClip(&stepClip, CombineModeReplace);
    for (CItem* light : partOf(ITEM_LIGHT_SOURCE)) {
        if (whole && !light->GetVisibility())
            continue;
        if (!appData.m_bDragging) {
            // Its shadow clip in map pixels, within the coast (the base landmass: the step clip).
            Region lightClip;
            BuildLightClip(light, 1.0, true, baseLandmass ? &stepClip : land(), lightClip);
            graphics.SetClip(&lightClip, CombineModeReplace);
        }
        light->RenderItem(&graphics);
    }
    graphics.SetClip(&stepClip, CombineModeReplace);
    if (banded)
        DrawPass(bands, bands.labels, false, graphics, stepClip, stepClip);
    else
        for (CItem* label : partOf(ITEM_LABEL))
            label->RenderItem(&graphics);
    for (CItem* link : partOf(ITEM_LINK))
        if (link->GetVisibility())
            link->Draw(&graphics, false, false, 1.0);
    DrawWindroses(graphics, bitmap, partOf(ITEM_WINDROSE), whole, x0 - static_cast<INT>(tDx), y0 - static_cast<INT>(tDy),
                  w, h, tDx, tDy);
    graphics.SetClip(&stepClip, CombineModeReplace);
    if (baseLandmass)
        for (CItem* legend : partOf(ITEM_LEGEND))
            legend->RenderItem(&graphics);
    DrawAutoLabels(&graphics, 1.0, ~0ULL, false, true);

    graphics.ResetClip();
    if (properties.m_opacity != 100) {
        const BYTE alpha = static_cast<BYTE>(std::clamp(properties.m_opacity / 100.0 * 255.0, 0.0, 255.0));
        const Rect area = whole ? Rect(0, 0, 0, 0)
                                : Rect(x0 - static_cast<INT>(tDx), y0 - static_cast<INT>(tDy), w, h);
        ApplyAlphaMask(bitmap, alpha, area);
    }
}

void CLandmassItem::ReRenderAll(RectF rect, std::vector<int>* ids, UndoRedoAction action, UndoRedoTarget target)
{
    // (the parent's re-render draws the own picture for a whole re-render, a step that names
    // this landmass, and a river's or a map's step)
    const auto named = [ids](const CItem* item) { return stepids::Listed(ids, item->GetItemID()); };
    bool riverNamed = false;
    // the rivers' ids, sorted, listed once when first asked for
    std::vector<int> rivers;
    bool riversListed = false;
    const auto riverIds = [&]() -> const std::vector<int>& {
        if (!riversListed) {
            rivers.reserve(lists[ITEM_RIVER].size());
            for (CItem* river : lists[ITEM_RIVER])
                if (river != nullptr)
                    rivers.push_back(river->GetItemID());
            std::sort(rivers.begin(), rivers.end());
            riversListed = true;
        }
        return rivers;
    };
    if (ids != nullptr && !lists[ITEM_RIVER].empty() && !named(this) && target != UNDO_TARGET_RIVER &&
        target != UNDO_TARGET_NONE) {
        // one pass over the step's ids against the rivers' (a step of a whole map lists them all)
        riverIds();
        riverNamed = std::any_of(ids->begin(), ids->end(),
                                 [&](int id) { return std::binary_search(rivers.begin(), rivers.end(), id); });
    }
    // A river whose mouth the own picture cut and that the step took off the landmass (a cut's
    // or a delete's redo, a paste's undo: such steps name no removed item) leaves its notch in
    // the coast until the picture is drawn again.
    if (!riverNamed && !mouthRivers.empty()) {
        const std::vector<int>& now = riverIds();
        riverNamed = !std::includes(now.begin(), now.end(), mouthRivers.begin(), mouthRivers.end());
    }
    // a step on the landmass that gave its outline another width: the rivers ending by the coast
    // run on into it as far as it is wide now
    if (ids != nullptr && named(this))
        for (CItem* item : lists[ITEM_RIVER])
            if (auto* river = dynamic_cast<CRiverItem*>(item); river != nullptr && river->BuiltForAnotherWidth(this))
                stepids::Add(ids, river->GetItemID());
    // a landmass shown or hidden, alone or with the whole map (the Canvas eye), takes its rivers
    // with it: the coast they cut is drawn again
    if (action == UNDO_ACTION_VISIBILITY_CHANGE && (target == UNDO_TARGET_LANDMASS || target == UNDO_TARGET_MAP) &&
        !lists[ITEM_RIVER].empty())
        riverNamed = true;
    CParentItem::ReRenderAll(rect, ids, action, target);
    if (!riverNamed)
        return;
    try {
        PreRenderItem(false, wxString(), rect);
        PreRenderCombined(false, wxString(), rect, true);
    } catch (const std::bad_alloc&) {
        RenderRanOutOfMemory();
    }
}
