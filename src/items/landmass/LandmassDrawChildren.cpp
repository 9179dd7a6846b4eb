// CLandmassItem: drawing the items it holds in the map's fixed layer order, filtered by the
// item-kind layer mask: to a graphics with the coast, river and light clips, or to the SVG
// writer without clips.
#include <algorithm>
#include <atomic>
#include <bit>
#include <condition_variable>
#include <cmath>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <queue>
#include <type_traits>
#include <thread>
#include <typeinfo>

#include "archive/GlobalFunctions.h"
#include "geometry/RegionUnion.h"
#include "io/SvgGraphics.h"
#include "items/core/ChildDrawing.h"
#include "items/dungeon/AreaOutputLayer.h"
#include "items/landmass/LandmassItem.h"
#include "items/landmass/MergedAreaGroup.h"
#include "archive/ParallelRanges.h"
#include "items/core/parent/ConcurrentPreRender.h"
#include "items/annotation/FeatureItem.h"
#include "items/art/TileImage.h"
#include "items/art/TileImageList.h"
#include "items/annotation/LabelItem.h"
#include "items/overland/LakeItem.h"
#include "items/overland/RiverItem.h"
#include "items/overland/RoadItem.h"
#include "items/overland/RegionItem.h"

using namespace Gdiplus;

namespace {

enum class Way { Plain, Parent };

std::atomic<bool> g_leaveOutUnmet{true};
std::atomic<bool> g_writeSvgSideBySide{true};
std::atomic<size_t> g_drawingsSideBySide{0};

// Children drawn side by side are each drawn by one thread at a time: their drawing
// keeps what it builds in the child.
std::mutex& ChildLock(const CItem* child)
{
    static std::mutex locks[1024];
    return locks[(reinterpret_cast<std::uintptr_t>(child) >> 4) % 1024];
}

bool CullsByBounds(ItemType kind);

// The kinds whose shown children a drawing side by side may hold: plain kinds drawn within their
// bounds, and rivers.
bool DrawnSideBySide(ItemType kind)
{
    return kind == ITEM_RIVER || CullsByBounds(kind);
}

struct DrawStep {
    ItemType kind;
    Way way;
    bool nestedPass;
    bool vector = true;  // also written to the SVG writer
};

constexpr DrawStep kDrawSteps[] = {
    {ITEM_REGION, Way::Plain, false},     {ITEM_CONTOUR_REGION, Way::Plain, false}, {ITEM_PLOT, Way::Plain, false},
    {ITEM_WATER, Way::Plain, false},      {ITEM_RIVER, Way::Plain, false},          {ITEM_ZONE, Way::Plain, true},
    {ITEM_STREAM, Way::Plain, true},      {ITEM_PATH, Way::Plain, true},            {ITEM_CAVE, Way::Parent, false},
    {ITEM_CORRIDOR, Way::Parent, false},  {ITEM_CLOSED_AREA, Way::Parent, false},   {ITEM_POOL, Way::Plain, true},
    {ITEM_STRUCTURE, Way::Plain, true},   {ITEM_STAIRS, Way::Plain, true},          {ITEM_WALL, Way::Parent, true},
    {ITEM_ROAD, Way::Plain, false},       {ITEM_RAILROAD, Way::Plain, false},       {ITEM_TRAVEL_ROUTE, Way::Plain, false},
    {ITEM_BUILDING, Way::Plain, false},   {ITEM_CITY_WALL, Way::Parent, true},      {ITEM_BRIDGE, Way::Plain, false},
    {ITEM_BOUNDARY, Way::Plain, false},   {ITEM_SHAPE, Way::Plain, false},          {ITEM_LINE, Way::Plain, false},
    {ITEM_FEATURE, Way::Plain, true},     {ITEM_LIGHT_SOURCE, Way::Plain, true},    {ITEM_LABEL, Way::Plain, true},
    {ITEM_WINDROSE, Way::Plain, false, false}, {ITEM_LEGEND, Way::Parent, false, false}};

// The step's kind has its bit in the mask.
bool HasBit(unsigned long long mask, ItemType kind)
{
    return IsItemTypeSelectable(true, mask, kind);
}

// The bits of the mask that name a layer (kinds Landmass to Legend); the layer dialogs leave the
// others set.
constexpr unsigned long long kLayerBits = (1ULL << 37) - 1;

// The mask selects no layer but the kind's.
bool IsOnlyBit(unsigned long long mask, ItemType kind)
{
    return std::popcount(mask & kLayerBits) == 1 && HasBit(mask, kind);
}

// Whether a plain child of those bounds may touch the part of the graphics that can still be
// drawn on (scaled map pixels): a print page's tile is a small part of the map, and the children
// wholly outside it need not be drawn. Bounds that are not finite always draw.
bool MeetsVisible(const RectF& b, const RectF& visible, REAL s)
{
    if (!std::isfinite(b.X) || !std::isfinite(b.Y) || !std::isfinite(b.Width) || !std::isfinite(b.Height))
        return true;
    // A margin past the bounds, as the partial composes keep one.
    const REAL margin = 16.0f * s + 2.0f;
    const RectF scaled(b.X * s - margin, b.Y * s - margin, b.Width * s + 2 * margin, b.Height * s + 2 * margin);
    return scaled.X <= visible.X + visible.Width && visible.X <= scaled.X + scaled.Width &&
           scaled.Y <= visible.Y + visible.Height && visible.Y <= scaled.Y + scaled.Height;
}

// The kinds whose drawing stays within their bounds and depends on no other child, and that maps
// hold by the thousand. The others always draw: lights reach past their bounds, a lake's cut
// shapes the rivers beside it, rivers join their tributaries, and boundaries, buildings and
// bridges draw past their bounds.
bool CullsByBounds(ItemType kind)
{
    switch (kind) {
    case ITEM_REGION:
    case ITEM_CONTOUR_REGION:
    case ITEM_ROAD:
    case ITEM_RAILROAD:
    case ITEM_TRAVEL_ROUTE:
    case ITEM_SHAPE:
    case ITEM_LINE:
    case ITEM_FEATURE:
    case ITEM_LABEL:
        return true;
    default:
        return false;
    }
}

// A run of children drawn with the graphics' clip emptied, the clip it had put back at the run's
// end.
class UnseenRun
{
public:
    explicit UnseenRun(Graphics* target) : graphics(target) {}
    ~UnseenRun() { End(); }
    UnseenRun(const UnseenRun&) = delete;
    UnseenRun& operator=(const UnseenRun&) = delete;

    void Begin()
    {
        if (on)
            return;
        graphics->GetClip(&kept);
        graphics->SetClip(RectF(0.0f, 0.0f, 0.0f, 0.0f), CombineModeReplace);
        on = true;
    }
    void End()
    {
        if (!on)
            return;
        graphics->SetClip(&kept, CombineModeReplace);
        on = false;
    }

private:
    Graphics* graphics;
    Region kept;
    bool on = false;
};

// Whether the child's drawing may stroke a line with a pen. Regions, roads and point labels say
// so from their looks; every other kind is taken to.
bool DrawsLines(CItem* child, ItemType kind)
{
    if (kind == ITEM_REGION)
        if (const auto* region = dynamic_cast<const CRegionItem*>(child))
            return region->DrawsLines();
    if (kind == ITEM_ROAD)
        if (const auto* road = dynamic_cast<const CRoadItem*>(child))
            return road->DrawsLines();
    if (kind == ITEM_LABEL)
        if (const auto* label = dynamic_cast<const CLabelItem*>(child))
            return label->DrawsLines();
    // A single picture draws images only, but for its shadow.
    if (kind == ITEM_FEATURE && typeid(*child) == typeid(CFeatureItem)) {
        const auto* feature = static_cast<const CFeatureItem*>(child);
        return feature->GetFeatureType() != FEATURE_TYPE_SINGLE || feature->properties.m_stroke.GetShow();
    }
    return true;
}

// Whether the river's drawing on a map surely strokes its banks or its shorelines (solid water,
// not being drawn or edited).
bool StrokesSurely(CItem* child, const CRiverItem& river)
{
    const CAppData data = child->GetAppData();
    if (data.m_bDragging || (data.m_nToolSubType == TOOL_POINTS_EDIT && child->IsSelected()) ||
        river.properties.m_fill.GetStyle() != OUTLINE_STYLE_SOLID)
        return false;
    return river.properties.m_outline.GetShow() || river.properties.m_showShorelines;
}

// The pixels a single feature's drawing may reach (map units), from its bounds: it draws its art
// at the art's own size, whatever size the feature records (a map written without its art library
// records none), turned about the art's centre, and its shadow about the feature's place: the
// bounds with the circles the art and its shadow turn within. False when it has no finite reach.
bool SingleFeatureReach(CFeatureItem* feature, RectF& reach)
{
    CTileImageList* library = feature->GetImageList();
    const CFeatureListEntry& entry = feature->properties.m_image;
    CTileImage* image = nullptr;
    if (library == nullptr || !library->LoadTileImage(entry.fileName, entry.category, entry.artSet, &image) ||
        image == nullptr)
        return true;
    const double scale = feature->properties.m_scale;
    const double w = image->GetWidth() * scale, h = image->GetHeight() * scale;
    const double shadow =
        feature->properties.m_stroke.GetShow() ? std::max(double(feature->properties.m_stroke.GetSize()), 0.0) : 0.0;
    const double radius = std::hypot(w, h) / 2.0 + 2.0 * shadow + 2.0;
    const RectF box = feature->GetBounds(false);
    const PointF place = feature->GetPosition();
    if (!std::isfinite(radius) || !std::isfinite(box.X) || !std::isfinite(box.Y) || !std::isfinite(place.X) ||
        !std::isfinite(place.Y))
        return false;
    for (const PointF centre : {PointF(REAL(box.X + shadow + w / 2.0), REAL(box.Y + shadow + h / 2.0)),
                                PointF(REAL(place.X + w / 2.0), REAL(place.Y + h / 2.0))}) {
        const RectF turned(REAL(centre.X - radius), REAL(centre.Y - radius), REAL(2.0 * radius), REAL(2.0 * radius));
        RectF::Union(reach, reach, turned);
    }
    return true;
}

// The pixels a child's drawing may reach (map units) where it is culled by its bounds: a label's
// text outline is stroked with mitred joins, whose points reach up to half the pen's miter limit
// (10) times the outline's width past the letters, which the label's bounds leave out; a single
// feature draws its art at the art's own size. Reach comes in as the child's bounds for its step.
// False when the child has no finite reach.
bool DrawnReach(CItem* child, ItemType kind, RectF& reach)
{
    if (kind == ITEM_LABEL) {
        const auto* label = dynamic_cast<const CLabelItem*>(child);
        if (label != nullptr && label->properties.m_textOutline.GetShow()) {
            const REAL mitres = REAL(5.0 * std::max(label->properties.m_textOutline.GetSize(), 0) + 1.0);
            reach.Inflate(mitres, mitres);
        }
    } else if (kind == ITEM_FEATURE && typeid(*child) == typeid(CFeatureItem)) {
        auto* feature = static_cast<CFeatureItem*>(child);
        if (feature->GetFeatureType() == FEATURE_TYPE_SINGLE)
            return SingleFeatureReach(feature, reach);
    }
    return true;
}

using childdraw::DrawItem;
using childdraw::DrawParentStep;

// Areas that merge their walls are painted as a group at full opacity, on screen as here.
bool Faded(CItem* area)
{
    return dungeonarea::DrawsFaded(area) && !mergedareas::MergesWalls(area);
}

// The areas of the list as DrawParentStep draws them, a room, corridor or cave below full opacity
// faded whole, its children with it, as its combined bitmap shows it on screen: through a layer
// on a graphics (straight when none can be made), in a group with its opacity in the SVG writer.
template <class Target>
bool DrawAreaStep(const std::vector<CItem*>& list, Target* target, double scale, unsigned long long mask, bool kindOn,
                  bool exportChildren, bool selectedOnly)
{
    if (std::none_of(list.begin(), list.end(), Faded))
        return DrawParentStep(list, target, scale, mask, kindOn, exportChildren, selectedOnly);
    bool drawn = false;
    for (CItem* area : list) {
        const std::vector<CItem*> one{area};
        const auto drawOn = [&](Target* on) {
            drawn |= DrawParentStep(one, on, scale, mask, kindOn, exportChildren, selectedOnly);
        };
        if (!Faded(area)) {
            drawOn(target);
            continue;
        }
        if constexpr (std::is_same_v<Target, SvgGraphics>) {
            dungeonarea::WriteFaded(target, area, drawOn);
        } else {
            if (!dungeonarea::DrawFaded(target, area, scale, drawOn))
                drawOn(target);
        }
    }
    return drawn;
}

// The part of the graphics a legend's samples are drawn in, as its own drawing of them cuts them
// (where its combined bitmap ends): its bounds with their dangle from the corner's whole units,
// the size rounded up, scaled.
RectF LegendSampleArea(CItem* legend, double scale)
{
    const RectF g = legend->GetBoundsWithDangle();
    const auto s = static_cast<REAL>(scale);
    return RectF(static_cast<REAL>(static_cast<int>(g.X)) * s, static_cast<REAL>(static_cast<int>(g.Y)) * s,
                 static_cast<REAL>(std::ceil(static_cast<double>(g.Width))) * s,
                 static_cast<REAL>(std::ceil(static_cast<double>(g.Height))) * s);
}

// Every shown item of the kind that the nested parents hold, whatever the parents' own flags,
// but for the parents whose children their own step has drawn already (drawnByStep); a legend's
// samples cut where its own drawing cuts them.
template <class Target, class DrawnByStep>
bool DrawChildrenOfParents(const std::vector<CParentItem*>& parents, ItemType kind, Target* target, double scale,
                           const DrawnByStep& drawnByStep)
{
    bool drawn = false;
    const auto drawShown = [&](const std::vector<CItem*>& list) {
        for (CItem* child : list) {
            if (!child->GetVisibility())
                continue;
            DrawItem(child, target, scale);
            drawn = true;
        }
    };
    for (CParentItem* parent : parents) {
        std::vector<CItem*>* list = parent->GetItemArrayForItem(kind);
        if (list == nullptr || drawnByStep(parent))
            continue;
        if constexpr (std::is_same_v<Target, Graphics>) {
            if (parent->GetItemType() == ITEM_LEGEND) {
                Region kept;
                target->GetClip(&kept);
                Region inside(LegendSampleArea(parent, scale));
                inside.Intersect(&kept);
                target->SetClip(&inside, CombineModeReplace);
                drawShown(*list);
                target->SetClip(&kept, CombineModeReplace);
                continue;
            }
        }
        drawShown(*list);
    }
    return drawn;
}

// Whether the walk's step of the parent's kind has drawn the parent's children that pass the mask
// (Way::Parent): a shown parent that holds any, its kind in the mask or the children of unselected
// parents asked for. Legends have a step on a graphics only.
bool ChildrenDrawnByStep(CItem* parent, unsigned long long mask, bool exportChildren, bool selectedOnly,
                         bool legendStep)
{
    if (selectedOnly || !parent->GetVisibility() || parent->GetChildrenCount() <= 0)
        return false;
    if (parent->GetItemType() == ITEM_LEGEND && !legendStep)
        return false;
    return exportChildren || HasBit(mask, parent->GetItemType());
}

// The soft edges' layer pieces of the regions from first on that are drawn, made on the worker
// threads ahead of their drawing on this one, as many as a bounded amount of memory holds (at
// least one region's); each region's Draw takes its own. Returns the index past the last region
// prepared.
template <class Skipped>
size_t PrepareRegionsAhead(const std::vector<CItem*>& list, size_t first, Graphics* graphics, double scale,
                           const Skipped& skipped)
{
    constexpr size_t kBudget = size_t(8) << 20;
    std::vector<std::function<void()>> jobs;
    size_t bytes = 0, end = first;
    try {
        for (; end < list.size() && (bytes < kBudget || end == first); ++end) {
            auto* region = dynamic_cast<CRegionItem*>(list[end]);
            if (region == nullptr || skipped(region))
                continue;
            region->PrepareSoftLayers(graphics, scale, &jobs, &bytes);
        }
        RunRangesInParallel(jobs.size(), 1, size_t(std::max(concurrentprerender::RenderWorkers(), 1)),
                            [&](size_t begin, size_t stop) {
                                for (size_t i = begin; i < stop; ++i)
                                    jobs[i]();
                            });
    } catch (const std::exception&) {
        // A piece not made is made by its drawing.
    }
    return std::max(end, first + 1);
}

// Labels and features have no SVG form: the writer gets nothing from them (their own classes
// exactly, not ones made from them).
bool HasNoSvgForm(const CItem* child)
{
    const std::type_info& type = typeid(*child);
    return type == typeid(CLabelItem) || type == typeid(CFeatureItem);
}

// Children ahead of the one written whose lines the loop reads first (the class's table and the
// visibility) are asked of the memory meanwhile: each child is a miss of the cache.
constexpr size_t kSvgFetchAhead = 8;

void FetchAhead(const std::vector<CItem*>& list, size_t i, size_t end)
{
    if (i + kSvgFetchAhead < end) {
        const CItem* ahead = list[i + kSvgFetchAhead];
        __builtin_prefetch(ahead);
        __builtin_prefetch(&ahead->visible);
    }
}

// The kinds whose SVG elements each child makes from its own shape and properties alone,
// changing nothing: written side by side on the workers.
bool WritesSvgSideBySide(ItemType kind)
{
    return kind == ITEM_REGION || kind == ITEM_ROAD || kind == ITEM_RIVER;
}

// Children a worker writes at a time, into a piece of its own.
constexpr size_t kSvgChildrenPerPiece = 64;

bool ShownForSvg(CItem* child, bool selectedOnly)
{
    return child->GetVisibility() && (!selectedOnly || child->IsSelected());
}

// Threads that write a list's pieces, this one among them: waking more costs this thread more
// than they save.
constexpr size_t kSvgThreads = 4;

// The shown children of the list written to svg in order, true when one was shown. Runs of them
// are written into pieces by up to kSvgThreads threads, no further ahead of the join than the
// pieces held; this thread joins each piece in order as soon as it is complete and meanwhile
// writes the next runs itself. A run that throws (memory running out) stops the rest, and its
// failure is thrown here once the runs under way have ended.
bool WriteShownSideBySide(const std::vector<CItem*>& list, SvgGraphics* svg, double scale, bool selectedOnly)
{
    const size_t runs = (list.size() + kSvgChildrenPerPiece - 1) / kSvgChildrenPerPiece;
    const size_t threads =
        std::min({size_t(std::max(concurrentprerender::RenderWorkers(), 1)), kSvgThreads, std::max<size_t>(runs, 1)});
    const size_t held = 4 * threads;
    std::vector<SvgGraphics> pieces;
    pieces.reserve(held);
    for (size_t k = 0; k < held; ++k)
        pieces.push_back(svg->Piece());
    const std::unique_ptr<std::atomic<bool>[]> complete(new std::atomic<bool>[runs]);
    for (size_t r = 0; r < runs; ++r)
        complete[r].store(false, std::memory_order_relaxed);
    std::vector<unsigned char> shown(runs);
    std::atomic<size_t> next{0}, joined{0};
    std::atomic<bool> failed{false};
    std::mutex mutex;
    std::exception_ptr failure;  // under the mutex
    const auto write = [&](size_t r) {
        try {
            // Its piece is free once the run held pieces before it is joined.
            while (r >= joined.load(std::memory_order_acquire) + held) {
                if (failed.load())
                    return;
                std::this_thread::yield();
            }
            SvgGraphics& piece = pieces[r % held];
            piece.ClearPiece();
            bool any = false;
            const size_t end = std::min(list.size(), (r + 1) * kSvgChildrenPerPiece);
            for (size_t i = r * kSvgChildrenPerPiece; i < end; ++i) {
                FetchAhead(list, i, end);
                CItem* child = list[i];
                if (!ShownForSvg(child, selectedOnly))
                    continue;
                child->Draw(&piece, scale);
                any = true;
            }
            shown[r] = any;
            complete[r].store(true, std::memory_order_release);
        } catch (...) {
            const std::lock_guard<std::mutex> lock(mutex);
            if (!failure)
                failure = std::current_exception();
            failed = true;
        }
    };
    const std::function<void()> help = [&] {
        while (!failed.load()) {
            const size_t r = next.fetch_add(1);
            if (r >= runs)
                return;
            write(r);
        }
    };
    bool drawn = false;
    {
        workerpool::Helpers helpers;
        if (threads > 1) {
            try {
                helpers.Start(threads - 1, help);
            } catch (const std::exception&) {
                // no helpers to be had: this thread writes every run
            }
        }
        try {
            for (size_t j = 0; j < runs && !failed.load();) {
                if (complete[j].load(std::memory_order_acquire)) {
                    svg->Append(pieces[j % held]);
                    drawn |= shown[j] != 0;
                    joined.store(++j, std::memory_order_release);
                    continue;
                }
                // The next run not yet taken, while its piece is free; else the one awaited is
                // under way.
                size_t r = next.load();
                if (r < runs && r < j + held && next.compare_exchange_weak(r, r + 1))
                    write(r);
                else
                    std::this_thread::yield();
            }
        } catch (...) {
            // A join that throws (memory running out) stops the helpers waiting for it.
            failed = true;
            helpers.Close();
            throw;
        }
        helpers.Close();
    }
    if (failure)
        std::rethrow_exception(failure);
    return drawn;
}

} // namespace

void CLandmassItem::LeaveOutUnmetChildren(bool on)
{
    g_leaveOutUnmet = on;
}

void CLandmassItem::WriteSvgSideBySide(bool on)
{
    g_writeSvgSideBySide = on;
}

size_t CLandmassItem::DrawingsSideBySide()
{
    return g_drawingsSideBySide.load();
}

std::unique_ptr<CLandmassItem::SideBySideChildren> CLandmassItem::MeasureForSideBySide(double scale,
                                                                                      unsigned long long mask)
{
    if (!baseLandmass || !g_leaveOutUnmet || !(scale > 0.0))
        return nullptr;
    // One layer alone reaches into the nested parents, hidden ones too, which this drawing leaves to
    // the drawing on one thread.
    if (std::popcount(mask & kLayerBits) == 1) {
        std::vector<CParentItem*> parents;
        GetAllParentsVector(&parents);
        if (!parents.empty())
            return nullptr;
    }
    for (const DrawStep& step : kDrawSteps)
        if (!DrawnSideBySide(step.kind))
            for (const CItem* child : lists[step.kind])
                if (child->GetVisibility())
                    return nullptr;
    auto measured = std::make_unique<SideBySideChildren>();
    measured->reach.resize(kKindCount);
    measured->marks.resize(kKindCount);
    // Runs of children of one kind, measured side by side: each measure reads its child alone
    // (and its parent) and writes only the child's own slots and memos.
    struct Run {
        ItemType kind;
        size_t begin, end;
    };
    constexpr size_t kPerRun = 256;
    std::vector<Run> runs;
    for (const DrawStep& step : kDrawSteps) {
        if (!DrawnSideBySide(step.kind) || !HasBit(mask, step.kind))
            continue;
        const size_t count = lists[step.kind].size();
        measured->reach[step.kind].resize(count);
        measured->marks[step.kind].resize(count, 0);
        for (size_t begin = 0; begin < count; begin += kPerRun)
            runs.push_back(Run{step.kind, begin, std::min(count, begin + kPerRun)});
    }
    const REAL s = static_cast<REAL>(scale);
    const auto measureRun = [&](const Run& run) {
        const std::vector<CItem*>& list = lists[run.kind];
        std::vector<RectF>& reach = measured->reach[run.kind];
        std::vector<unsigned char>& marks = measured->marks[run.kind];
        for (size_t i = run.begin; i < run.end; ++i) {
            CItem* child = list[i];
            if (!child->GetVisibility())
                continue;
            unsigned char mark = SideBySideChildren::kShown;
            if (DrawsLines(child, run.kind))
                mark |= SideBySideChildren::kStrokesLines;
            if (run.kind == ITEM_RIVER) {
                // Its water, and the pens about it.
                RectF area;
                const auto* river = dynamic_cast<const CRiverItem*>(child);
                if (river != nullptr && StrokesSurely(child, *river))
                    mark |= SideBySideChildren::kSetsLines;
                if (river != nullptr && RiverArea(child, area)) {
                    const REAL pens = REAL(std::max({river->properties.m_outline.GetSize() * scale,
                                                     double(river->properties.m_shorelineSize), 1.0}));
                    area.Inflate(pens / s, pens / s);
                    reach[i] = area;
                } else {
                    mark |= SideBySideChildren::kMeetsEvery;
                }
            } else {
                FetchForStep(child, run.kind);
                reach[i] = BoundsForStep(child, run.kind);
                if (!DrawnReach(child, run.kind, reach[i]))
                    mark |= SideBySideChildren::kMeetsEvery;
            }
            marks[i] = mark;
        }
    };
    RunRangesInParallel(runs.size(), 1, size_t(std::max(concurrentprerender::RenderWorkers(), 1)),
                    [&](size_t begin, size_t end) {
                        for (size_t r = begin; r < end; ++r)
                            measureRun(runs[r]);
                    });
    return measured;
}

void CLandmassItem::DrawChildrenSideBySide(const std::vector<Bitmap*>& bitmaps,
                                           const std::function<void(Graphics*)>& setUp, const RectF& visible,
                                           const SideBySideChildren& measured, double scale, unsigned long long mask,
                                           bool* drawn)
{
    ++g_drawingsSideBySide;
    // The children in the drawing's order, each with its marks; those that may reach the part
    // drawn with their place in that order and the pixels they may reach.
    struct Drawn {
        CItem* child;
        ItemType kind;
        int at;   // in the order
        INT left, top, right, bottom;   // cells
    };
    constexpr INT kCell = 32;
    const REAL s = static_cast<REAL>(scale);
    const REAL margin = 16.0f * s + 2.0f;
    const INT cellsX = std::max<INT>(1, INT(std::ceil(visible.Width / kCell)));
    const INT cellsY = std::max<INT>(1, INT(std::ceil(visible.Height / kCell)));
    const auto cellOf = [&](REAL v, REAL from, INT cells) {
        return std::clamp<INT>(INT(std::floor((v - from) / kCell)), 0, cells - 1);
    };
    std::vector<CItem*> order;
    std::vector<unsigned char> lineMarks;
    std::vector<Drawn> shown;
    for (const DrawStep& step : kDrawSteps) {
        if (!DrawnSideBySide(step.kind) || !HasBit(mask, step.kind))
            continue;
        const std::vector<CItem*>& list = lists[step.kind];
        const std::vector<RectF>& reach = measured.reach[step.kind];
        const std::vector<unsigned char>& marks = measured.marks[step.kind];
        for (size_t i = 0; i < list.size() && i < marks.size(); ++i) {
            if ((marks[i] & SideBySideChildren::kShown) == 0)
                continue;
            CItem* child = list[i];
            const int at = int(order.size());
            order.push_back(child);
            lineMarks.push_back(marks[i]);
            if ((marks[i] & SideBySideChildren::kMeetsEvery) != 0) {
                shown.push_back(Drawn{child, step.kind, at, 0, 0, cellsX - 1, cellsY - 1});
                continue;
            }
            if (!MeetsVisible(reach[i], visible, s))
                continue;
            const RectF& r = reach[i];
            shown.push_back(Drawn{child, step.kind, at, cellOf(r.X * s - margin, visible.X, cellsX),
                                  cellOf(r.Y * s - margin, visible.Y, cellsY),
                                  cellOf((r.X + r.Width) * s + margin, visible.X, cellsX),
                                  cellOf((r.Y + r.Height) * s + margin, visible.Y, cellsY)});
        }
    }
    *drawn = !shown.empty();
    if (shown.empty())
        return;
    // Those stroking lines, and the last one that sets the line state at or before each place.
    std::vector<int> lines, lastSetter(order.size(), -1), lastLine(order.size(), -1);
    for (size_t at = 0; at < order.size(); ++at) {
        lastSetter[at] = at > 0 ? lastSetter[at - 1] : -1;
        lastLine[at] = at > 0 ? lastLine[at - 1] : -1;
        if ((lineMarks[at] & SideBySideChildren::kStrokesLines) != 0) {
            lines.push_back(int(at));
            lastLine[at] = int(at);
            if ((lineMarks[at] & SideBySideChildren::kSetsLines) != 0)
                lastSetter[at] = int(at);
        }
    }
    // Each child waits for the last drawn before it in every cell it reaches.
    std::vector<std::vector<int>> after(shown.size());
    {
        std::vector<int> last(size_t(cellsX) * size_t(cellsY), -1);
        for (size_t k = 0; k < shown.size(); ++k) {
            const Drawn& d = shown[k];
            std::vector<int>& wait = after[k];
            for (INT y = d.top; y <= d.bottom; ++y)
                for (INT x = d.left; x <= d.right; ++x) {
                    int& cell = last[size_t(y) * size_t(cellsX) + size_t(x)];
                    if (cell >= 0 && (wait.empty() || wait.back() != cell))
                        wait.push_back(cell);
                    cell = int(k);
                }
            std::sort(wait.begin(), wait.end());
            wait.erase(std::unique(wait.begin(), wait.end()), wait.end());
        }
    }
    const RectF b = GetBounds(false);
    const RectF riverArea(b.X * s, b.Y * s, b.Width * s, b.Height * s);
    const size_t n = shown.size();
    // Each child is drawn once every child before it that reaches its pixels is: the children
    // ready so far wait in a set, the first in the drawing's order taken first, and a child drawn
    // hands on those waiting for it whose last child before them it was.
    std::vector<std::vector<int>> waiting(n);
    std::vector<size_t> unmet(n);
    for (size_t k = 0; k < n; ++k) {
        unmet[k] = after[k].size();
        for (int before : after[k])
            waiting[size_t(before)].push_back(int(k));
    }
    std::mutex readyLock;
    std::condition_variable readyChanged;
    // (room for every child made first: handing children on allocates nothing)
    std::vector<size_t> room;
    room.reserve(n);
    std::priority_queue<size_t, std::vector<size_t>, std::greater<size_t>> ready(std::greater<size_t>(),
                                                                                 std::move(room));   // under the lock
    size_t taken = 0;   // under the lock
    for (size_t k = 0; k < n; ++k)
        if (unmet[k] == 0)
            ready.push(k);
    // A child to draw; n once all are taken.
    const auto take = [&]() -> size_t {
        std::unique_lock<std::mutex> lock(readyLock);
        readyChanged.wait(lock, [&] { return !ready.empty() || taken == n; });
        if (ready.empty())
            return n;
        const size_t k = ready.top();
        ready.pop();
        if (++taken == n)
            readyChanged.notify_all();
        return k;
    };
    // Child k drawn (or its drawing failed): those it held back that wait for nothing more are
    // ready, a thread woken for each but the one the caller takes next when it goes on.
    const auto finish = [&](size_t k, bool goingOn) {
        size_t more = 0;
        {
            const std::lock_guard<std::mutex> lock(readyLock);
            for (int next : waiting[k])
                if (--unmet[size_t(next)] == 0) {
                    ready.push(size_t(next));
                    ++more;
                }
        }
        for (size_t i = goingOn ? 1 : 0; i < more; ++i)
            readyChanged.notify_one();
    };
    std::vector<std::unique_ptr<Graphics>> held(bitmaps.size());
    RunRangesInParallel(bitmaps.size(), 1, bitmaps.size(), [&](size_t begin, size_t end) {
        for (size_t w = begin; w < end; ++w) {
            // A graphics in the line state the drawing starts with (the page's own as it was).
            Region entry;
            const auto fresh = [&] {
                if (held[w])
                    held[w]->Flush();
                held[w] = std::make_unique<Graphics>(bitmaps[w]);
                setUp(held[w].get());
                held[w]->GetClip(&entry);
            };
            fresh();
            // The rivers' step draws under the landmass's rectangle, as the drawing on one thread.
            const Region rivers(riverArea);
            bool inRivers = false;
            int state = -1;   // the line state is the one the drawing leaves after this place
            for (size_t k; (k = take()) < n;) {
                const Drawn& d = shown[k];
                struct Done {
                    const decltype(finish)& finished;
                    size_t k;
                    ~Done() { finished(k, std::uncaught_exceptions() == 0); }
                } mark{finish, k};
                // The line state the children before it leave (the one after the last of them that
                // strokes lines): those that stroke lines since the place this graphics stands for,
                // or from the last that sets it, drawn again; a graphics past the place with none
                // that sets it before starts afresh.
                const int lastBefore = d.at > 0 ? lastLine[size_t(d.at - 1)] : -1;
                const int standing = state >= 0 ? lastLine[size_t(state)] : -1;
                if (standing != lastBefore) {
                    const int setter = lastBefore >= 0 ? lastSetter[size_t(lastBefore)] : -1;
                    int from = 0;
                    if (standing < lastBefore)
                        from = std::max(state + 1, setter);
                    else if (setter >= 0)
                        from = setter;
                    if (standing > lastBefore && setter < 0) {
                        fresh();
                        inRivers = false;
                    }
                    Graphics* g = held[w].get();
                    UnseenRun unseen(g);
                    unseen.Begin();
                    for (auto it = std::lower_bound(lines.begin(), lines.end(), from);
                         it != lines.end() && *it <= lastBefore; ++it) {
                        CItem* left = order[size_t(*it)];
                        const std::lock_guard<std::mutex> hold(ChildLock(left));
                        left->Draw(g, false, false, scale);
                    }
                }
                Graphics* g = held[w].get();
                state = d.at;
                if ((d.kind == ITEM_RIVER) != inRivers) {
                    inRivers = d.kind == ITEM_RIVER;
                    g->SetClip(inRivers ? &rivers : &entry, CombineModeReplace);
                }
                const std::lock_guard<std::mutex> hold(ChildLock(d.child));
                d.child->Draw(g, false, false, scale);
                if (d.kind == ITEM_REGION)
                    static_cast<CRegionItem*>(d.child)->DropPreparedSoftArea();
            }
            held[w]->Flush();
            held[w].reset();
        }
    });
}

void CLandmassItem::EndDrawingSideBySide(Graphics* graphics, const SideBySideChildren& measured, double scale,
                                      unsigned long long mask)
{
    std::vector<CItem*> lines;
    for (const DrawStep& step : kDrawSteps) {
        if (!DrawnSideBySide(step.kind) || !HasBit(mask, step.kind))
            continue;
        const std::vector<CItem*>& list = lists[step.kind];
        const std::vector<unsigned char>& marks = measured.marks[step.kind];
        for (size_t i = 0; i < list.size() && i < marks.size(); ++i) {
            if ((marks[i] & SideBySideChildren::kShown) == 0)
                continue;
            if ((marks[i] & SideBySideChildren::kSetsLines) != 0)
                lines.clear();
            if ((marks[i] & SideBySideChildren::kStrokesLines) != 0)
                lines.push_back(list[i]);
        }
    }
    UnseenRun unseen(graphics);
    unseen.Begin();
    for (CItem* child : lines)
        child->Draw(graphics, false, false, scale);
}

bool CLandmassItem::DrawLandmassChildrenOfChildren(ItemType kind, Graphics* graphics, double scale)
{
    std::vector<CParentItem*> parents;
    GetAllParentsVector(&parents);
    return DrawChildrenOfParents(parents, kind, graphics, scale, [](CItem*) { return false; });
}

bool CLandmassItem::DrawLandmassChildrenOfChildren(ItemType kind, SvgGraphics* svg, double scale)
{
    std::vector<CParentItem*> parents;
    GetAllParentsVector(&parents);
    return DrawChildrenOfParents(parents, kind, svg, scale, [](CItem*) { return false; });
}

bool CLandmassItem::DrawLandmassChildren(Graphics* graphics, double scale, unsigned long long mask,
                                         bool exportChildren, bool selectedOnly)
{
    if (graphics == nullptr)
        return false;
    bool drawn = false;
    Region entryClip;
    graphics->GetClip(&entryClip);
    // The drawable part, before any clip of this landmass's own: only a bounded one culls.
    RectF visible;
    const bool cull = g_leaveOutUnmet && !entryClip.IsInfinite(graphics) && graphics->GetClipBounds(&visible) == Ok;
    Matrix m;
    m.Scale(static_cast<REAL>(scale), static_cast<REAL>(scale));
    GraphicsPath* scaledOutline = outline->Clone();
    scaledOutline->Transform(&m);
    Region landRegion(scaledOutline);
    if (!baseLandmass)
        graphics->SetClip(&landRegion, CombineModeReplace);
    const RectF b = GetBounds(false);
    const REAL s = static_cast<REAL>(scale);
    Region riverClip(RectF(b.X * s, b.Y * s, b.Width * s, b.Height * s));
    // The lakes' shapes the rivers stop at, left out of their clip at once when their turn comes.
    std::vector<std::unique_ptr<GraphicsPath>> lakeCuts;
    CPathExclusions lakeShores;
    std::vector<CItem*> merged;  // painted as a group with the corridors

    for (const DrawStep& step : kDrawSteps) {
        std::vector<CItem*>& list = lists[step.kind];
        const bool kindOn = HasBit(mask, step.kind);
        Region kept;
        if (step.kind == ITEM_RIVER) {
            graphics->GetClip(&kept);
            lakeShores.ExcludeFrom(riverClip);
            lakeCuts.clear();
            if (!baseLandmass)
                riverClip.Intersect(&landRegion);
            graphics->SetClip(&riverClip, CombineModeReplace);
        }
        if (step.kind == ITEM_CORRIDOR) {
            // The corridors and closed areas that merge their walls and are drawn themselves, as one
            // group under the rest of both rows.
            merged.clear();
            for (CItem* area : mergedareas::ShownMerged(lists[ITEM_CORRIDOR], lists[ITEM_CLOSED_AREA]))
                if (HasBit(mask, area->GetItemType()) && (!selectedOnly || area->IsSelected()))
                    merged.push_back(area);
            mergedareas::Paint(graphics, merged, merged, scale, [&](CItem* area) {
                if (area->GetChildrenCount() > 0)
                    area->DrawChildren(graphics, scale, mask, exportChildren, false);
            });
            drawn |= !merged.empty();
        }
        if (step.kind == ITEM_CORRIDOR || step.kind == ITEM_CLOSED_AREA) {
            std::vector<CItem*> rest;
            for (CItem* area : list)
                if (std::find(merged.begin(), merged.end(), area) == merged.end())
                    rest.push_back(area);
            drawn |= DrawAreaStep(rest, graphics, scale, mask, kindOn, exportChildren, selectedOnly);
        } else if (step.kind == ITEM_CAVE) {
            drawn |= DrawAreaStep(list, graphics, scale, mask, kindOn, exportChildren, selectedOnly);
        } else if (step.way == Way::Parent) {
            drawn |= DrawParentStep(list, graphics, scale, mask, kindOn, exportChildren, selectedOnly);
        } else if (kindOn) {
            Region stepClip;
            if (step.kind == ITEM_LIGHT_SOURCE)
                graphics->GetClip(&stepClip);
            const auto hidden = [&](CItem* child) {
                return !child->GetVisibility() || (selectedOnly && !child->IsSelected());
            };
            const auto outside = [&](CItem* child) {
                if (!cull || !CullsByBounds(step.kind))
                    return false;
                FetchForStep(child, step.kind);
                RectF reach = BoundsForStep(child, step.kind);
                return DrawnReach(child, step.kind, reach) && !MeetsVisible(reach, visible, s);
            };
            const auto skipped = [&](CItem* child) { return hidden(child) || outside(child); };
            // A child outside the drawable part that strokes lines is drawn with nothing left to
            // draw on: the library fills each shape with a one-pixel stroke in the line state
            // (joins, caps, dashes) the last line drawn left behind, and the children after it must
            // find the state the whole map leaves them. With no clip area, neither the strokes nor
            // the fills rasterise. A child that only fills leaves that state as it was.
            UnseenRun unseen(graphics);
            size_t preparedTo = 0;
            for (size_t index = 0; index < list.size(); ++index) {
                CItem* child = list[index];
                if (step.kind == ITEM_REGION && index >= preparedTo)
                    preparedTo = PrepareRegionsAhead(list, index, graphics, scale, skipped);
                if (hidden(child))
                    continue;
                if (outside(child)) {
                    if (!DrawsLines(child, step.kind))
                        continue;
                    unseen.Begin();
                    child->Draw(graphics, false, false, scale);
                    continue;
                }
                unseen.End();
                if (step.kind == ITEM_LIGHT_SOURCE) {
                    // Each light through its own shadow clip, the step clip back after it.
                    Region lightClip;
                    BuildLightClip(child, scale, false, baseLandmass ? &stepClip : &landRegion, lightClip);
                    graphics->SetClip(&lightClip, CombineModeReplace);
                    child->Draw(graphics, false, false, scale);
                    graphics->SetClip(&stepClip, CombineModeReplace);
                    drawn = true;
                    continue;
                }
                child->Draw(graphics, false, false, scale);
                drawn = true;
                if (step.kind == ITEM_REGION)
                    static_cast<CRegionItem*>(child)->DropPreparedSoftArea();
                if (step.kind == ITEM_WATER && child->GetItemPath() != nullptr) {
                    // Rivers stop short of every lake drawn: its outline grown by 0.75 pixels.
                    std::unique_ptr<GraphicsPath> lake(child->GetItemPath()->Clone());
                    lake->Transform(&m);
                    auto cut = std::make_unique<GraphicsPath>();
                    GetPerimeterPathFromPath(lake.get(), cut.get(), PERIMETER_OUTER, 1.5);
                    lakeShores.Add(cut.get());
                    lakeShores.Add(lake.get());
                    lakeCuts.push_back(std::move(cut));
                    lakeCuts.push_back(std::move(lake));
                }
            }
            unseen.End();
        }
        if (step.kind == ITEM_RIVER)
            graphics->SetClip(&kept, CombineModeReplace);
        if (step.kind == ITEM_STAIRS)
            graphics->SetClip(&entryClip, CombineModeReplace);
        if (step.nestedPass && IsOnlyBit(mask, step.kind)) {
            // (the parents whose step drew their children already are passed over)
            std::vector<CParentItem*> parents;
            GetAllParentsVector(&parents);
            drawn |= DrawChildrenOfParents(parents, step.kind, graphics, scale, [&](CItem* parent) {
                return ChildrenDrawnByStep(parent, mask, exportChildren, selectedOnly, true);
            });
        }
    }
    graphics->SetClip(&entryClip, CombineModeReplace);
    delete scaledOutline;
    return drawn;
}

bool CLandmassItem::DrawLandmassChildren(SvgGraphics* svg, double scale, unsigned long long mask, bool exportChildren,
                                         bool selectedOnly)
{
    if (svg == nullptr)
        return false;
    bool drawn = false;
    for (const DrawStep& step : kDrawSteps) {
        // Wind roses and legends never reach the SVG file this way.
        if (!step.vector)
            continue;
        std::vector<CItem*>& list = lists[step.kind];
        const bool kindOn = HasBit(mask, step.kind);
        if (step.kind == ITEM_CAVE || step.kind == ITEM_CORRIDOR || step.kind == ITEM_CLOSED_AREA) {
            drawn |= DrawAreaStep(list, svg, scale, mask, kindOn, exportChildren, selectedOnly);
        } else if (step.way == Way::Parent) {
            drawn |= DrawParentStep(list, svg, scale, mask, kindOn, exportChildren, selectedOnly);
        } else if (kindOn && g_writeSvgSideBySide && WritesSvgSideBySide(step.kind) &&
                   list.size() >= 2 * kSvgChildrenPerPiece) {
            drawn |= WriteShownSideBySide(list, svg, scale, selectedOnly);
        } else if (kindOn) {
            const bool plain = !g_writeSvgSideBySide;
            for (size_t i = 0; i < list.size(); ++i) {
                if (!plain)
                    FetchAhead(list, i, list.size());
                CItem* child = list[i];
                // Once anything is drawn, a child with no SVG form has nothing to give: its
                // visibility stays unread.
                if (!plain && drawn && HasNoSvgForm(child))
                    continue;
                if (!ShownForSvg(child, selectedOnly))
                    continue;
                child->Draw(svg, scale);
                drawn = true;
            }
        }
        if (step.nestedPass && IsOnlyBit(mask, step.kind)) {
            // (the parents whose step drew their children already are passed over)
            std::vector<CParentItem*> parents;
            GetAllParentsVector(&parents);
            drawn |= DrawChildrenOfParents(parents, step.kind, svg, scale, [&](CItem* parent) {
                return ChildrenDrawnByStep(parent, mask, exportChildren, selectedOnly, false);
            });
        }
    }
    return drawn;
}
