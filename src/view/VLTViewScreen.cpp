// The map view's screen update: the pending update, the dirty region, composing the back buffer
// inside it and painting the window from it, with the fast previews.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>
#include <wx/dc.h>
#include <wx/dialog.h>
#include <wx/utils.h>
#include "gdiplus/Gdiplus.h"
#include "gdiplus/KeptPixels.h"
#include "gdiplus/WindowGraphics.h"
#include "geometry/Utilities.h"
#include "archive/GlobalFunctions.h"
#include "items/annotation/FeatureItem.h"
#include "items/annotation/LabelItem.h"
#include "items/annotation/MeasureToolItem.h"
#include "items/annotation/PartitionItem.h"
#include "items/dungeon/fixtures/StairsItem.h"
#include "items/art/TileImage.h"
#include "items/core/parent/ConcurrentPreRender.h"
#include "items/art/TileImageList.h"
#include "items/landmass/LandmassItem.h"
#include "items/landmass/Shoreline.h"
#include "items/overland/RegionItem.h"
#include "view/Canvas.h"
#include "view/MapWindow.h"
#include "items/annotation/GuidelineItem.h"
#include "view/VLTView.h"
#include "view/ViewEvents.h"
#include "view/ViewHost.h"
#include "view/overlays/BordersOverlay.h"
#include "view/overlays/GridOverlay.h"
#include "view/overlays/ProjectionOverlay.h"
#include "view/overlays/RulerOverlay.h"

using namespace Gdiplus;

namespace {

const Color kMarginGrey(0xFF808080U);

// The part of the map the window shows (beside the rulers, inside the map), relative to the
// scroll position: the action hint's bubble stays inside it, where a paint of the map reaches.
wxRect HintArea(int sx, int sy, int xo, int yo, float rulers, int w, int h, int mapWidth, int mapHeight)
{
    const int R = int(rulers);
    const wxRect shown(sx - xo, sy - yo, w - R, h - R);
    const wxRect inMap = shown.Intersect(wxRect(0, 0, mapWidth, mapHeight));
    return wxRect(inMap.x - sx, inMap.y - sy, inMap.width, inMap.height);
}

std::atomic<bool> g_plainPaint{false};

// The rectangle the paint covers: the window's update region while painting, else the DC's
// clipping box, else the client area.
wxRect PaintRect(wxDC* dc, wxWindow* window)
{
    wxRect rect = window->GetUpdateRegion().GetBox();
    if (rect.IsEmpty()) {
        wxCoord x = 0, y = 0, w = 0, h = 0;
        dc->GetClippingBox(&x, &y, &w, &h);
        rect = wxRect(x, y, w, h);
    }
    const wxRect client(wxPoint(0, 0), window->GetClientSize());
    if (rect.IsEmpty())
        return client;
    return rect.Intersect(client);
}

// When a tool item shows in the preview paint, and how the grid cells of its next segment are
// shaded: by the pen of its tool (expansion), directly under the kind's own condition (inline),
// or not at all.
struct TempItemRule {
    enum Shown { Started, Clicked, PreviewPoint, FeatureTool, LabelTool } shown;
    enum Tiles { NoTiles, Expansion, Inline } tiles;
};

TempItemRule TempItemRuleOf(ItemType kind)
{
    switch (kind) {
    case ITEM_LANDMASS: case ITEM_REGION: case ITEM_CONTOUR_REGION: case ITEM_BOUNDARY: case ITEM_WATER:
    case ITEM_TRAVEL_ROUTE: case ITEM_LINE: case ITEM_CORRIDOR: case ITEM_CAVE:
        return {TempItemRule::Started, TempItemRule::Expansion};
    case ITEM_STAIRS: case ITEM_BRIDGE:
        return {TempItemRule::Started, TempItemRule::Inline};
    case ITEM_PARTITION: case ITEM_MEASURE_TOOL:
        return {TempItemRule::Started, TempItemRule::NoTiles};
    case ITEM_FEATURE:
        return {TempItemRule::FeatureTool, TempItemRule::Inline};
    case ITEM_LABEL:
        return {TempItemRule::LabelTool, TempItemRule::NoTiles};
    case ITEM_WINDROSE: case ITEM_LINK: case ITEM_DOOR_WINDOW: case ITEM_WALL_TOWER:
        return {TempItemRule::PreviewPoint, TempItemRule::NoTiles};
    case ITEM_BUILDING:
        return {TempItemRule::Clicked, TempItemRule::NoTiles};
    default:
        return {TempItemRule::Clicked, TempItemRule::Expansion};
    }
}

// The creation tool that draws into the tool item of a kind.
ToolSubType ToolOfKind(ItemType kind)
{
    for (int tool = TOOL_MEASURE; tool <= TOOL_LEGEND; ++tool)
        if (GetItemTypeFromToolSubType(ToolSubType(tool)) == kind)
            return ToolSubType(tool);
    return TOOL_BOX_SELECT;
}

bool IsSet(PointF point)
{
    return point.X != -1.0f || point.Y != -1.0f;
}

bool IsStarted(CItem* item)
{
    GraphicsPath* path = item->GetItemPath();
    return (path != nullptr && path->GetPointCount() > 0) || item->IsStartingPointValid();
}

// Each kind's own preview drawing: stairs, features, labels, the partition and measure tools by
// their own preview operations, every other kind by its Draw (live, but for links, doors, windows
// and wall towers).
void DrawToolItem(CItem* item, ItemType kind, double z, Graphics* graphics)
{
    if (auto* stairs = dynamic_cast<CStairsItem*>(item)) {
        if (stairs->GetStairType() == STAIR_TYPE_SEGMENT)
            stairs->DrawSegmentStairs(graphics, true, false, z);
        else if (stairs->GetStairType() == STAIR_TYPE_SPIRAL)
            stairs->DrawSpiralStairs(graphics, true, false, z);
        else
            stairs->DrawPlatformStairs(graphics, true, false, z);
    } else if (auto* feature = dynamic_cast<CFeatureItem*>(item)) {
        if (feature->GetFeatureType() == FEATURE_TYPE_PATH)
            feature->DrawPathFeature(graphics, false, z);
        else
            feature->DrawFillFeature(graphics, false, z);
    } else if (auto* label = dynamic_cast<CLabelItem*>(item)) {
        if (label->GetLabelType() == LABEL_TYPE_POINT)
            label->DrawPointLabel(graphics, false, z);
        else
            label->DrawPathLabel(graphics, false, z);
    } else if (auto* partition = dynamic_cast<CPartitionItem*>(item)) {
        partition->DrawPartitionTool(graphics, z);
    } else if (auto* measure = dynamic_cast<CMeasureToolItem*>(item)) {
        measure->DrawMeasureTool(graphics, z);
    } else {
        const bool live = kind != ITEM_LINK && kind != ITEM_DOOR_WINDOW && kind != ITEM_WALL_TOWER;
        item->Draw(graphics, live, false, z);
    }
}

// A whole-map copy of the base landmass's combined bitmap into the back buffer is drawn in
// bands of rows side by side: each band through bitmaps of its own over the two bitmaps' rows,
// drawn with the back buffer's settings. An unscaled, unturned copy composes each pixel from the
// same two pixels alone, so the bands give the one-thread copy's bytes. Taken only where both
// bitmaps' pixel memory is at hand, both premultiplied, the graphics unclipped and untransformed.
constexpr INT kCopyBandRows = 128;

// Whether a whole-map write into the target in bands (below) gives the bytes a draw through the
// graphics would: a premultiplied target over memory of its own, the graphics unclipped and
// untransformed, more than one worker, at least two bands' rows. The target's pixels, else null.
BYTE* BandedTarget(Bitmap* target, Graphics* graphics, INT rows)
{
    const int workers = concurrentprerender::Workers();
    if (g_plainPaint || workers <= 1 || rows < 2 * kCopyBandRows)
        return nullptr;
    Region clip;
    Matrix transform;
    if (graphics->GetClip(&clip) != Ok || !clip.IsInfinite(graphics) || graphics->GetTransform(&transform) != Ok ||
        !transform.IsIdentity())
        return nullptr;
    if (target->GetPixelFormat() != PixelFormat32bppPARGB)
        return nullptr;
    return KeptPixelsOf(target);
}

// The bands of the rows of part, about two for each worker and none under kCopyBandRows rows:
// job(top, rows) for each, run side by side.
void RunRowBands(const Rect& part, const std::function<void(INT, INT)>& job)
{
    const int workers = concurrentprerender::Workers();
    const INT rows = std::max(kCopyBandRows, (part.Height + 2 * workers - 1) / (2 * workers));
    const INT count = (part.Height + rows - 1) / rows;
    concurrentprerender::RunEach(size_t(count), [&](size_t i) {
        const INT top = part.Y + INT(i) * rows;
        job(top, std::min(rows, part.GetBottom() - top));
    });
}

bool CopyInBands(Bitmap* source, Bitmap* target, Graphics* graphics, const Rect& part)
{
    BYTE* to = BandedTarget(target, graphics, part.Height);
    BYTE* from = to != nullptr ? KeptPixelsOf(source) : nullptr;
    if (from == nullptr || source->GetPixelFormat() != PixelFormat32bppPARGB)
        return false;
    const INT fromW = INT(source->GetWidth()), toW = INT(target->GetWidth());
    const INT fromH = INT(source->GetHeight()), toH = INT(target->GetHeight());
    if (part.X < 0 || part.Y < 0 || part.GetRight() > std::min(fromW, toW) || part.GetBottom() > std::min(fromH, toH))
        return false;
    const SmoothingMode smoothing = graphics->GetSmoothingMode();
    const InterpolationMode interpolation = graphics->GetInterpolationMode();
    const CompositingMode compositing = graphics->GetCompositingMode();
    const CompositingQuality compositingQuality = graphics->GetCompositingQuality();
    const PixelOffsetMode offset = graphics->GetPixelOffsetMode();
    RunRowBands(part, [&](INT top, INT h) {
        Bitmap fromBand(fromW, h, fromW * 4, PixelFormat32bppPARGB, from + size_t(top) * size_t(fromW) * 4);
        Bitmap toBand(toW, h, toW * 4, PixelFormat32bppPARGB, to + size_t(top) * size_t(toW) * 4);
        Graphics band(&toBand);
        band.SetSmoothingMode(smoothing);
        band.SetInterpolationMode(interpolation);
        band.SetCompositingMode(compositing);
        band.SetCompositingQuality(compositingQuality);
        band.SetPixelOffsetMode(offset);
        band.DrawImage(&fromBand, Rect(part.X, 0, part.Width, h), part.X, 0, part.Width, h, UnitPixel);
    });
    return true;
}

// A whole compose's first layer: the canvas's pre-rendered bitmap copied over the back buffer
// (source copy) in bands as above, where it has the back buffer's size; a canvas of one pixel
// value is that value written over every pixel, which is what its copy writes. False, nothing
// drawn, where not taken: the plain copy draws it then.
bool CopyCanvasInBands(CCanvas& canvas, Bitmap* target, Graphics* graphics)
{
    Bitmap* source = canvas.GetBitmap();
    if (source == nullptr)
        return false;
    const INT W = INT(target->GetWidth()), H = INT(target->GetHeight());
    ARGB value = 0;
    wxSize stands;
    if (canvas.GetUniformPixel(&value, &stands)) {
        BYTE* to = stands == wxSize(W, H) ? BandedTarget(target, graphics, H) : nullptr;
        if (to == nullptr)
            return false;
        RunRowBands(Rect(0, 0, W, H), [&](INT top, INT h) {
            auto* row = reinterpret_cast<ARGB*>(to + size_t(top) * size_t(W) * 4);
            std::fill(row, row + size_t(W) * size_t(h), value);
        });
        return true;
    }
    if (INT(source->GetWidth()) != W || INT(source->GetHeight()) != H)
        return false;
    const CompositingMode mode = graphics->GetCompositingMode();
    graphics->SetCompositingMode(CompositingModeSourceCopy);
    const bool copied = CopyInBands(source, target, graphics, Rect(0, 0, W, H));
    graphics->SetCompositingMode(mode);
    return copied;
}

// Every pixel of a window surface (width x height, stride bytes a row) written: the back buffer's
// pixels (bw x bh, rows of bw * 4 bytes) from (x0, y0) on, the surface's top-left corner showing
// that pixel, and transparent where the buffer has none. A nearest-neighbour draw of the buffer
// at zoom 1 over whole pixels onto a cleared surface gives these bytes.
void CopyShownRows(const BYTE* buffer, INT bw, INT bh, INT x0, INT y0, BYTE* surface, INT stride, INT width,
                   INT height)
{
    // the surface's columns [left, right) and rows [top, bottom) that show buffer pixels
    const INT left = std::clamp(-x0, 0, width), right = std::clamp(bw - x0, left, width);
    const INT top = std::clamp(-y0, 0, height), bottom = std::clamp(bh - y0, top, height);
    for (INT y = 0; y < height; ++y) {
        BYTE* row = surface + size_t(y) * size_t(stride);
        if (y < top || y >= bottom || left == right) {
            std::memset(row, 0, size_t(width) * 4);
            continue;
        }
        std::memset(row, 0, size_t(left) * 4);
        std::memcpy(row + size_t(left) * 4, buffer + (size_t(y0 + y) * size_t(bw) + size_t(x0 + left)) * 4,
                    size_t(right - left) * 4);
        std::memset(row + size_t(right) * 4, 0, size_t(width - right) * 4);
    }
}

// Whether the region covers at least half of the W x H map's pixels (its parts added up), where
// the whole compose runs in bands on the workers: composing most of a big map under the region's
// clip on one thread takes many times longer than composing all of it in bands, to the same pixels.
bool CoversMostOfMap(const Region& region, int W, int H)
{
    if (g_plainPaint || concurrentprerender::Workers() <= 1 || W <= 0 || H <= 0)
        return false;
    const INT count = INT(region.GetRegionScansCount(nullptr));
    if (count <= 0)
        return false;
    std::vector<Rect> parts(static_cast<size_t>(count));
    INT written = count;
    if (region.GetRegionScans(nullptr, parts.data(), &written) != Ok)
        return false;
    long long covered = 0;
    for (INT i = 0; i < std::min(written, count); ++i) {
        const Rect& r = parts[size_t(i)];
        const long long left = std::clamp<long long>(r.X, 0, W);
        const long long right = std::clamp<long long>((long long)r.X + r.Width, left, W);
        const long long top = std::clamp<long long>(r.Y, 0, H);
        const long long bottom = std::clamp<long long>((long long)r.Y + r.Height, top, H);
        covered += (right - left) * (bottom - top);
    }
    return 2 * covered >= (long long)W * H;
}

// Whether the canvas's pre-rendered bitmap writes every pixel of a back buffer of the map's size.
bool CanvasCovers(const CCanvas& canvas, int W, int H)
{
    const Bitmap* picture = canvas.GetBitmap();
    ARGB value = 0;
    wxSize stands;
    if (canvas.GetUniformPixel(&value, &stands))
        return stands == wxSize(W, H);
    return picture != nullptr && int(picture->GetWidth()) == W && int(picture->GetHeight()) == H;
}

// The rubber band of an item being drawn, in map coordinates, grown as the item's preview bounds
// are (the pen's reach, with the round joins and caps within it) and by two window pixels (the
// outline drawn through a copy reduced below a pixel may end that near its last point): a segment
// given whole and the point it is joined to, or the line pen's straight segment from the last
// point (the starting point while there is only one) to the pointer. False for any other band.
bool BandArea(CItem* item, double contentScale, double zoom, RectF* area)
{
    GraphicsPath* path = item->GetItemPath();
    PointF last(-1.0f, -1.0f);
    const bool hasLast = path != nullptr && path->GetPointCount() > 0 && path->GetLastPoint(&last) == Ok;
    RectF b;
    GraphicsPath* segment = item->GetPreviewSegment();
    if (segment != nullptr && segment->GetPointCount() > 0) {
        segment->GetBounds(&b);
        if (hasLast)
            RectF::Union(b, b, RectF(last.X, last.Y, 0.0f, 0.0f));
    } else {
        const CToolSettings* settings = item->GetToolSettings();
        const PointF p = item->previewPoint;
        const bool fractal = !item->fractalSets.empty() &&
                             !item->fractalSets[size_t(std::clamp(item->fractalSetIndex, 0,
                                                                   int(item->fractalSets.size()) - 1))]
                                  .empty();
        if (settings == nullptr || settings->PenType != PEN_LINE || !item->previewPoints.empty() || !IsSet(p) ||
            !fractal)
            return false;
        const PointF s = item->GetNumberPoints() == 1 ? item->startingPoint : last;
        if (!IsSet(s))
            return false;
        const float x0 = std::min(s.X, p.X), y0 = std::min(s.Y, p.Y);
        b = RectF(x0, y0, std::max(s.X, p.X) - x0, std::max(s.Y, p.Y) - y0);
    }
    if (!(zoom > 0.0))
        return false;
    const REAL e = REAL(10.0 * contentScale + 2.0 * item->GetPenWidth() + 2.0 / zoom);
    *area = RectF(b.X - e, b.Y - e, b.Width + 2 * e, b.Height + 2 * e);
    return true;
}

} // namespace

// A region being drawn as the last preview paint showed it over the back buffer: while all of it
// stands, a pointer move changes only the band from the last point to the pointer.
struct CVLTView::ShownBand {
    CRegionItem* item = nullptr;
    int points = 0;
    PointF start;
    PointF last;
    CRegionProperties look;
    double contentScale = 1.0;
    bool dragging = false;
    int tool = 0;
    ScreenGeometry g;
    Bitmap* backBuffer = nullptr;
    unsigned long long compositions = 0;
    RectF band;                     // map coordinates
    RectF hint;                     // the hint's rectangle the paint joined into the dirty region
    std::unique_ptr<Region> dirty;  // the dirty region the paint left

    static bool SameGeometry(const ScreenGeometry& a, const ScreenGeometry& b)
    {
        return a.z == b.z && a.sx == b.sx && a.sy == b.sy && a.w == b.w && a.h == b.h && a.ox == b.ox &&
               a.oy == b.oy && a.s == b.s && a.R == b.R && a.Ws == b.Ws && a.Hs == b.Hs && a.xo == b.xo &&
               a.yo == b.yo;
    }

    bool Stands(CRegionItem* now, const CAppData& data, const ScreenGeometry& geometry, Bitmap* buffer,
                unsigned long long composed) const
    {
        GraphicsPath* path = now->GetItemPath();
        PointF end(-1.0f, -1.0f);
        if (path != nullptr && path->GetPointCount() > 0)
            path->GetLastPoint(&end);
        return now == item && now->GetNumberPoints() == points && now->startingPoint.Equals(start) &&
               end.Equals(last) && !(now->properties != look) && data.GetContentScale() == contentScale &&
               data.m_bDragging == dragging && int(data.m_nToolSubType) == tool && SameGeometry(geometry, g) &&
               buffer == backBuffer && composed == compositions;
    }
};

void CVLTView::SetPlainPaint(bool plain)
{
    g_plainPaint = plain;
}

CVLTView::ScreenGeometry CVLTView::GetScreenGeometry()
{
    ScreenGeometry g;
    g.z = GetAppData()->GetZoom();
    if (m_pMapWindow == nullptr)
        return g;
    m_pMapWindow->GetViewStart(&g.sx, &g.sy);
    m_pMapWindow->GetClientSize(&g.w, &g.h);
    const wxPoint origin = m_pMapWindow->GetClientAreaOrigin();
    g.ox = origin.x;
    g.oy = origin.y;
    g.s = m_pMapWindow->GetContentScaleFactor();
    g.R = m_rulerOverlay->GetVisible() ? float(g.s * 20.0) : 0.0f;
    const wxSize size = GetMapSize();
    g.Ws = int(size.GetWidth() * g.z);
    g.Hs = int(size.GetHeight() * g.z);
    // the map is centred together with its ruler strips: centred alone, the strips would push its
    // far edges out of the window, where no scrolling reaches them
    const int strip = int(g.R);
    const PointF centring = GetViewCenteringOffset(wxSize(g.w, g.h), wxSize(g.Ws + strip, g.Hs + strip));
    g.xo = int(centring.X);
    g.yo = int(centring.Y);
    return g;
}

void CVLTView::ShowDeferredPaint()
{
    if (!m_bDeferredPaintWaits)
        return;
    m_bDeferredPaintWaits = false;
    if (m_pMapWindow != nullptr)
        m_pMapWindow->Update();
}

void CVLTView::TriggerScreenUpdate(ScreenUpdateType type, CLandmassItem* landmass, PointF point)
{
    const bool defer = m_bDeferDirtyPaint && type == SCREEN_UPDATE_DIRTY;
    if (!defer)
        ShowDeferredPaint();
    JoinGatheredDirty();
    if (m_pMapWindow == nullptr)
        return;
    // The paint runs before this returns, unless deferred: then the refreshed area waits.
    auto paintNow = [&] {
        if (defer)
            m_bDeferredPaintWaits = true;
        else
            m_pMapWindow->Update();
    };
    const ScreenGeometry g = GetScreenGeometry();

    if (type == SCREEN_UPDATE_FULL || m_screenUpdateType >= SCREEN_UPDATE_VIEW) {
        m_screenUpdateType = type;
        m_pUpdateLandmass = landmass;
        m_updatePoint = point;
    } else if (type == SCREEN_UPDATE_RULER_TOP || type == SCREEN_UPDATE_RULER_LEFT) {
        m_screenUpdateType = type;
    }

    if (type == SCREEN_UPDATE_FULL || type == SCREEN_UPDATE_VIEW || m_pBackBufferGraphics == nullptr) {
        m_dirtyRegion.MakeInfinite();
        m_pMapWindow->Refresh(false);
        paintNow();
        return;
    }

    switch (type) {
    case SCREEN_UPDATE_BOX_SELECT:
        if (!m_dirtyRegion.IsEmpty(m_scratchGraphics.get())) {
            RectF r = GetBoxSelectRect(point);
            r.Inflate(5.0f, 5.0f);
            m_dirtyRegion.Union(r);
        }
        break;
    case SCREEN_UPDATE_FEATURE: {
        wxSize art;
        if (FeatureArtworkSize(&art)) {
            const double k = m_pDoc->m_defaultFeature.m_scale;
            m_featureToolItem->SetPosition(
                PointF(REAL(point.X - art.x * k * 0.5), REAL(point.Y - art.y * k * 0.5)), false);
            RectF r = m_featureToolItem->GetBounds(false);
            r.Inflate(4.0f, 4.0f);
            m_dirtyRegion.Union(r);
        }
        break;
    }
    case SCREEN_UPDATE_DIRTY:
    case SCREEN_UPDATE_TEMP_ITEM:
        if (m_actionHint.IsValid())
            m_dirtyRegion.Union(m_actionHint.GetCurrentBounds(g.z, PointF(REAL(g.sx), REAL(g.sy)),
                                                              HintArea(g.sx, g.sy, g.xo, g.yo, g.R, g.w, g.h, g.Ws, g.Hs), g.s));
        break;
    default:
        break;
    }

    if (IsDirtyInfinite()) {
        m_pMapWindow->Refresh(false);
        paintNow();
        return;
    }
    RectF bounds = GetDirtyBounds();

    if (type == SCREEN_UPDATE_RULER_TOP || type == SCREEN_UPDATE_RULER_LEFT) {
        const int R = int(float(g.s * 20.0));
        const wxRect strip = type == SCREEN_UPDATE_RULER_TOP ? wxRect(g.xo, g.yo, g.Ws, R) : wxRect(g.xo, g.yo, R, g.Hs);
        m_pMapWindow->RefreshRect(strip, false);
        paintNow();
        return;
    }

    bounds.Inflate(4.0f, 4.0f);
    const wxRect rect = MapToViewRectangle(bounds, type);
    const bool beyondFar = rect.x > g.w + g.ox && rect.y > g.h + g.oy;
    const bool beyondNear = rect.x + rect.width < 0 && rect.y + rect.height < 0;
    // A rectangle clear of the window past any one edge (the view zoomed or scrolled away from the
    // change) refreshes nothing, so no paint would compose it: the back buffer, which the mini map
    // shows and later paints copy, is composed at once. The fast kinds compose nothing.
    const bool composes =
        type != SCREEN_UPDATE_TEMP_ITEM && type != SCREEN_UPDATE_FEATURE && type != SCREEN_UPDATE_BOX_SELECT;
    const bool clear = rect.x > g.w + g.ox || rect.y > g.h + g.oy || rect.x + rect.width < 0 ||
                       rect.y + rect.height < 0;
    if (beyondFar || beyondNear || (composes && clear)) {
        DrawScreenMap();
        paintNow();
    } else {
        m_pMapWindow->RefreshRect(rect, false);
        paintNow();
    }
}

void CVLTView::OnDraw(wxDC* dc)
{
    if (!m_bInitialized || dc == nullptr)
        return;
    // Any paint may cover the band shown, but for the cursor ticks kept to the rulers' strips
    // (the previews paint right of and below them); the region's preview paint records it again.
    bool besideMap = false;
    if ((m_screenUpdateType == SCREEN_UPDATE_RULER_TOP || m_screenUpdateType == SCREEN_UPDATE_RULER_LEFT) &&
        m_pMapWindow != nullptr && m_shownBand != nullptr) {
        const ScreenGeometry g = GetScreenGeometry();
        const wxRect painted = PaintRect(dc, m_pMapWindow);
        besideMap = painted.GetRight() < g.xo + int(g.R) || painted.GetBottom() < g.yo + int(g.R);
    }
    if (!besideMap)
        m_shownBand.reset();
    switch (m_screenUpdateType) {
    case SCREEN_UPDATE_TEMP_ITEM:
        if (m_pBackBuffer != nullptr)
            DrawTempItems(dc, m_pUpdateLandmass);
        else
            DrawScreen(dc);
        break;
    case SCREEN_UPDATE_FEATURE:
        if (m_pBackBuffer != nullptr)
            DrawFeaturePreview(dc, m_updatePoint);
        else
            DrawScreen(dc);
        break;
    case SCREEN_UPDATE_BOX_SELECT:
        if (m_pBackBuffer != nullptr)
            DrawBoxSelectPreview(dc, m_updatePoint);
        else
            DrawScreen(dc);
        break;
    case SCREEN_UPDATE_RULER_TOP:
    case SCREEN_UPDATE_RULER_LEFT:
        DrawRulerTicks(dc);
        break;
    default:
        DrawScreen(dc);
        break;
    }
    m_screenUpdateType = SCREEN_UPDATE_VIEW;
}

bool CVLTView::CreateBackBuffer(wxSize size, bool clear)
{
    delete m_pBackBufferGraphics;
    m_pBackBufferGraphics = nullptr;
    m_pBackBuffer = nullptr;
    m_backBufferOwner.reset();
    if (size.GetWidth() <= 0 || size.GetHeight() <= 0 || size.GetWidth() > kMaxBitmapSide ||
        size.GetHeight() > kMaxBitmapSide)
        return false;
    // made again for every map opened: through the kept pixels, it reuses the last map's memory;
    // over memory of its own at any size, so that the paint reads the rows it shows in place
    const size_t bytes = size_t(size.GetWidth()) * size_t(size.GetHeight()) * 4;
    bool cleared = true;
    auto* bitmap = !clear && bytes >= kKeptPixelsMinBytes
                       ? NewBitmapToClear(size.GetWidth(), size.GetHeight(), PixelFormat32bppPARGB, cleared)
                       : NewClearedBitmapWithPixels(size.GetWidth(), size.GetHeight(), PixelFormat32bppPARGB);
    if (bitmap->GetLastStatus() != Ok) {
        delete bitmap;
        return false;
    }
    auto* graphics = new Graphics(bitmap);
    if (graphics->GetLastStatus() != Ok) {
        delete graphics;
        delete bitmap;
        return false;
    }
    m_backBufferOwner.reset(bitmap);
    m_pBackBuffer = bitmap;
    m_pBackBufferGraphics = graphics;
    return true;
}

void CVLTView::DrawScreenMap()
{
    ++m_compositions;
    if (m_pDocVars == nullptr)
        return;
    // the mini map may still be reading the buffer for its first thumbnail
    if (GetViewHost().finishMiniMapReads)
        GetViewHost().finishMiniMapReads();
    const wxSize size = GetMapSize();
    const int W = size.GetWidth(), H = size.GetHeight();
    bool fresh = false;
    if (m_pBackBuffer == nullptr || m_pBackBufferGraphics == nullptr || int(m_pBackBuffer->GetWidth()) != W ||
        int(m_pBackBuffer->GetHeight()) != H) {
        // A compose that starts with the canvas at the buffer's size writes every pixel first: the
        // new buffer is left uncleared then. (The canvas is pre-rendered here where the compose
        // would have done it, with the same values.)
        bool covered = false;
        if (!g_plainPaint && m_screenUpdateType != SCREEN_UPDATE_VIEW) {
            CCanvas& canvas = m_pDocVars->m_canvas;
            if (canvas.GetBitmap() == nullptr)
                canvas.PreRenderCanvas(size, 1.0, 1.0, GetAppData()->m_previewQuality);
            covered = CanvasCovers(canvas, W, H);
        }
        // A map too large for a bitmap shows nothing rather than a broken buffer.
        if (!CreateBackBuffer(size, !covered))
            return;
        fresh = true;
    }
    Graphics* graphics = m_pBackBufferGraphics;
    // A dirty region made infinite (Select All marks it so), or one over most of the map, is
    // composed as a whole update.
    const bool wholeUpdate = fresh || m_screenUpdateType == SCREEN_UPDATE_FULL ||
                             (m_screenUpdateType != SCREEN_UPDATE_VIEW &&
                              (IsDirtyInfinite() || CoversMostOfMap(m_dirtyRegion, W, H)));
    if (wholeUpdate)
        graphics->ResetClip();
    else
        graphics->SetClip(&m_dirtyRegion, CombineModeReplace);
    graphics->SetSmoothingMode(SmoothingModeNone);
    graphics->SetInterpolationMode(InterpolationModeNearestNeighbor);
    const RectF b = GetDirtyBounds();

    if (m_screenUpdateType != SCREEN_UPDATE_VIEW) {
        CUtilities::SetGraphicsQuality(graphics, 0);
        CAppData* data = GetAppData();
        if (!(wholeUpdate && !g_plainPaint && CopyCanvasInBands(m_pDocVars->m_canvas, m_pBackBuffer, graphics)))
            m_pDocVars->m_canvas.RenderCanvas(graphics, size, data->m_previewQuality);

        auto& landmasses = m_pDocVars->m_landmasses;
        if (m_pDocVars->m_shoreline && m_pDocVars->m_shoreline->GetAnyShow()) {
            bool anySelected = false;
            if (data->m_bDragging)
                for (CLandmassItem* landmass : landmasses)
                    anySelected = anySelected || landmass->IsSelected();
            if (!anySelected)
                m_pDocVars->m_shoreline->RenderShorelines(graphics, size);
        }
        for (size_t i = 1; i < landmasses.size(); ++i)
            landmasses[i]->RenderItem(graphics);
        if (!landmasses.empty()) {
            CLandmassItem* base = landmasses.front();
            Bitmap** slot = base->GetCombinedBitmapSlot();
            if (slot != nullptr && *slot == nullptr)
                base->PreRenderCombined(false, wxString(), RectF(), false);
            // A combined bitmap that could not be made leaves the layer out.
            if (slot != nullptr && *slot != nullptr) {
                Rect clip;
                graphics->GetClipBounds(&clip);
                const int bw = int((*slot)->GetWidth()), bh = int((*slot)->GetHeight());
                const int x0 = std::max(clip.X, 0), y0 = std::max(clip.Y, 0);
                const int x1 = int(std::min<long long>(bw, (long long)clip.X + clip.Width));
                const int y1 = int(std::min<long long>(bh, (long long)clip.Y + clip.Height));
                const Rect part(x0, y0, x1 - x0, y1 - y0);
                if (x1 > x0 && y1 > y0 && !(wholeUpdate && CopyInBands(*slot, m_pBackBuffer, graphics, part)))
                    graphics->DrawImage(*slot, part, x0, y0, part.Width, part.Height, UnitPixel);
            }
        }
        if (m_gridOverlay->GetAnyVisible())
            m_gridOverlay->RenderGrid(graphics, size);
        if (m_bordersOverlay->GetVisible()) {
            m_bordersOverlay->SetImageList(m_pBorderImages, m_pTextureImages);
            m_bordersOverlay->RenderBorders(graphics, size);
        }
        if (m_projectionOverlay->GetVisible())
            m_projectionOverlay->RenderProjectionOverlay(graphics, size);

        Rect clip;
        graphics->GetClipBounds(&clip);
        const long long cw = std::max(0LL, std::min<long long>(W, (long long)clip.X + clip.Width) - std::max(clip.X, 0));
        const long long ch =
            std::max(0LL, std::min<long long>(H, (long long)clip.Y + clip.Height) - std::max(clip.Y, 0));
        m_composedPixels += cw * ch;
    }

    const RectF whole(0.0f, 0.0f, REAL(W), REAL(H));
    const bool useB = b.Width > 0 && !IsDirtyInfinite();
    if (m_miniMapClip.Width == 0 || m_miniMapClip.Height == 0)
        m_miniMapClip = useB ? b : whole;
    else if (useB)
        RectF::Union(m_miniMapClip, m_miniMapClip, b);
    else
        m_miniMapClip = whole;

    // A new buffer's first composition (a map's first paint): the mini map starts drawing its
    // thumbnail from it while the frame paints on, and takes it on the update queued here.
    if (fresh && m_screenUpdateType != SCREEN_UPDATE_VIEW && GetViewHost().prepareMiniMap)
        GetViewHost().prepareMiniMap(m_backBufferOwner, m_miniMapClip);
    if (wxEvtHandler* frame = GetViewHost().frame) {
        wxCommandEvent event(UWM_MINIMAP_UPDATE, 0);
        event.SetInt(m_screenUpdateType == SCREEN_UPDATE_VIEW ? 1 : 0);
        if (m_screenUpdateType == SCREEN_UPDATE_VIEW)
            frame->ProcessEvent(event);
        else
            frame->QueueEvent(event.Clone());
    }
}

void CVLTView::FillMargins(Graphics* graphics, const ScreenGeometry& g, const wxRect& clip)
{
    if (!(g.Hs < g.h || g.Ws < g.w))
        return;
    SolidBrush grey(kMarginGrey);
    auto band = [&](int x, int y, int w, int h) {
        if (w > 0 && h > 0)
            graphics->FillRectangle(&grey, Rect(x - clip.x, y - clip.y, w, h));
    };
    if (GetViewHost().advancedSettings.centerZoomedOut) {
        band(0, 0, g.w, g.yo);
        // Below and right: all that is left, so an odd free size leaves no stale line.
        band(0, g.yo + g.Hs, g.w, g.h - g.yo - g.Hs);
        band(0, g.yo, g.xo, g.Hs);
        band(g.xo + int(g.R) + g.Ws, g.yo, g.w - (g.xo + int(g.R) + g.Ws), g.Hs);
    } else {
        band(0, g.Hs, g.w, g.h - g.Hs);
        band(g.Ws, 0, g.w - g.Ws, g.Hs);
    }
}

void CVLTView::DrawBackBuffer(Graphics* graphics, const ScreenGeometry& g, const wxRect& clip)
{
    if (m_pBackBuffer == nullptr)
        return;
    graphics->SetSmoothingMode(SmoothingModeNone);
    graphics->SetInterpolationMode(InterpolationModeNearestNeighbor);
    graphics->SetPixelOffsetMode(PixelOffsetModeHalf);
    const double z = g.z;
    // Source in back-buffer pixels for the destination (0, 0, cw + R, ch + R), kept inside the
    // buffer so that no edge pixel is stretched over the margins.
    const double sx0 = (clip.x + g.sx - g.R - g.xo) / z, sy0 = (clip.y + g.sy - g.R - g.yo) / z;
    const double sx1 = sx0 + (clip.width + g.R) / z, sy1 = sy0 + (clip.height + g.R) / z;
    const double bw = m_pBackBuffer->GetWidth(), bh = m_pBackBuffer->GetHeight();
    // Whole source pixels (the nearest-neighbour draw is exact only for those), the destination
    // placed where they fall.
    const double cx0 = std::max(std::floor(sx0), 0.0), cy0 = std::max(std::floor(sy0), 0.0);
    const double cx1 = std::min(std::ceil(sx1), bw), cy1 = std::min(std::ceil(sy1), bh);
    if (cx1 <= cx0 || cy1 <= cy0)
        return;
    // Scaled, a window pixel's centre may fall exactly on the edge between two source pixels (every
    // pixel at zoom 0.5, every 23rd at 2.3); which one it takes would then hang on rounding that
    // differs with the clip, so that a paint of part of the window could show other pixels than a
    // paint of the whole. The copy is moved by a small fraction of a window pixel, the same in
    // every paint: such a pixel always takes the upper-left one.
    const double tie = z == 1.0 ? 0.0 : 1.0 / 64.0;
    const RectF dest(REAL((cx0 - sx0) * z + tie), REAL((cy0 - sy0) * z + tie), REAL((cx1 - cx0) * z),
                     REAL((cy1 - cy0) * z));
    // The part shown drawn whole from a bitmap over the back buffer's own rows: the same pixels
    // under the same transform as the draw of the part, without first copying them out.
    BYTE* pixels = g_plainPaint ? nullptr : KeptPixelsOf(m_pBackBuffer);
    // Scaled, each window pixel takes the source pixel under its centre, worked out from its
    // place in the window alone: the library's scaled draw rounds its mapping from the paint's
    // own corner, so that a paint of part of the window could pick a neighbouring source pixel
    // where a paint of the whole does not (a seam along a column or row of a dirty paint).
    if (pixels != nullptr && z != 1.0 && m_pBackBuffer->GetPixelFormat() == PixelFormat32bppPARGB &&
        clip.width > 0 && clip.height > 0) {
        const INT iw = INT(bw), ih = INT(bh);
        const double ox = g.sx - g.R - g.xo + 0.5 - tie, oy = g.sy - g.R - g.yo + 0.5 - tie;
        const auto source = [z](int at, double offset, INT limit) {
            const double s = std::floor((at + offset) / z);
            return s >= 0.0 && s < double(limit) ? INT(s) : INT(-1);
        };
        std::vector<INT> columns(size_t(clip.width)), rows(size_t(clip.height));
        for (int i = 0; i < clip.width; ++i)
            columns[size_t(i)] = source(clip.x + i, ox, iw);
        for (int j = 0; j < clip.height; ++j)
            rows[size_t(j)] = source(clip.y + j, oy, ih);
        // the columns [left, right) and rows [top, bottom) that show buffer pixels (they run on)
        const auto shown = [](const std::vector<INT>& at, int* first, int* last) {
            *first = 0;
            while (*first < int(at.size()) && at[size_t(*first)] < 0)
                ++*first;
            *last = *first;
            while (*last < int(at.size()) && at[size_t(*last)] >= 0)
                ++*last;
        };
        int left = 0, right = 0, top = 0, bottom = 0;
        shown(columns, &left, &right);
        shown(rows, &top, &bottom);
        if (right <= left || bottom <= top)
            return;
        const int pw = right - left, ph = bottom - top;
        std::unique_ptr<std::uint32_t[]> picked(new std::uint32_t[size_t(pw) * size_t(ph)]);
        const auto* from = reinterpret_cast<const std::uint32_t*>(pixels);
        // gathered in bands of rows side by side: each output row is written by one band alone
        RunRowBands(Rect(0, 0, pw, ph), [&](INT first, INT count) {
            for (int j = first; j < first + count; ++j) {
                const std::uint32_t* line = from + size_t(rows[size_t(top + j)]) * size_t(iw);
                std::uint32_t* out = picked.get() + size_t(j) * size_t(pw);
                const INT* column = columns.data() + left;
                for (int i = 0; i < pw; ++i)
                    out[i] = line[column[i]];
            }
        });
        Bitmap part(pw, ph, pw * 4, PixelFormat32bppPARGB, reinterpret_cast<BYTE*>(picked.get()));
        if (part.GetLastStatus() == Ok) {
            graphics->DrawImage(&part, RectF(REAL(left), REAL(top), REAL(pw), REAL(ph)), 0.0f, 0.0f, REAL(pw),
                                REAL(ph), UnitPixel);
            return;
        }
    }
    if (pixels != nullptr && m_pBackBuffer->GetPixelFormat() == PixelFormat32bppPARGB) {
        const INT x0 = INT(cx0), y0 = INT(cy0), pw = INT(cx1 - cx0), ph = INT(cy1 - cy0);
        const size_t stride = size_t(m_pBackBuffer->GetWidth()) * 4;
        Bitmap part(pw, ph, INT(stride), PixelFormat32bppPARGB, pixels + size_t(y0) * stride + size_t(x0) * 4);
        if (part.GetLastStatus() == Ok) {
            graphics->DrawImage(&part, dest, 0.0f, 0.0f, REAL(pw), REAL(ph), UnitPixel);
            return;
        }
    }
    graphics->DrawImage(m_pBackBuffer, dest, REAL(cx0), REAL(cy0), REAL(cx1 - cx0), REAL(cy1 - cy0), UnitPixel);
}

void CVLTView::DrawGuidelinesAndRulers(Graphics* graphics, const ScreenGeometry& g, const wxRect& clip,
                                       bool cursorTicks, bool rulers)
{
    // The document's guidelines across the map, in the document's look, at the window's scale.
    if (m_pDoc != nullptr && !m_pDoc->m_guidelines.empty()) {
        const CMapProperties map = GetMapProperties();
        for (const CGuidelineItem& shown : m_pDoc->m_guidelines) {
            CGuidelineItem guideline(shown);
            guideline.SetProperties(&m_pDoc->m_guidelineOptions);
            guideline.SetMapProperties(map);
            guideline.Draw(graphics, true, false, g.z);
        }
    }
    if (!rulers || !m_rulerOverlay->GetVisible())
        return;
    graphics->TranslateTransform(-g.R, -g.R);
    graphics->SetSmoothingMode(SmoothingModeNone);
    graphics->SetInterpolationMode(InterpolationModeNearestNeighbor);
    graphics->SetPixelOffsetMode(PixelOffsetModeHalf);
    const CMapProperties map = GetMapProperties();
    m_rulerOverlay->SetMapResolution(map.m_resolution);
    m_rulerOverlay->SetMapUnits(map.m_mapUnitValue, map.m_worldUnitValue);
    const wxRect window(m_pMapWindow->GetScreenPosition(), m_pMapWindow->GetSize());
    (void)clip;
    m_rulerOverlay->DrawRulerOverlay(graphics, GetMapSize(), wxPoint(g.sx, g.sy), window, PointF(REAL(g.xo), REAL(g.yo)),
                                     g.z, 1.0, false, cursorTicks, g.s);
}

std::unique_ptr<WindowGraphics> CVLTView::BeginPreview(wxDC* dc, const ScreenGeometry& g, wxRect* clip, bool* edge)
{
    *clip = PaintRect(dc, m_pMapWindow);
    m_lastPaintRect = *clip;
    if (clip->IsEmpty())
        return nullptr;
    *edge = clip->x < 2 || clip->y < 2;
    // At zoom 1 away from the margins, the part of the back buffer shown is copied row by row
    // into an uncleared surface (what the draw below gives over a cleared one, without clearing).
    BYTE* pixels = g_plainPaint || *edge ? nullptr : KeptPixelsOf(m_pBackBuffer);
    if (pixels != nullptr && g.z == 1.0 && m_pBackBuffer->GetPixelFormat() == PixelFormat32bppPARGB) {
        const double sx0 = clip->x + g.sx - g.R - g.xo, sy0 = clip->y + g.sy - g.R - g.yo;
        if (sx0 == std::floor(sx0) && sy0 == std::floor(sy0)) {
            auto graphics =
                std::make_unique<WindowGraphics>(*dc, clip->GetPosition(), clip->GetSize(), WindowGraphics::Uncleared{});
            if (graphics->GetLastStatus() != Ok || graphics->Rows() == nullptr)
                return nullptr;
            CopyShownRows(pixels, INT(m_pBackBuffer->GetWidth()), INT(m_pBackBuffer->GetHeight()), INT(sx0), INT(sy0),
                          graphics->Rows(), graphics->Stride(), clip->width, clip->height);
            return graphics;
        }
    }
    auto graphics = std::make_unique<WindowGraphics>(*dc, clip->GetPosition(), clip->GetSize());
    if (graphics->GetLastStatus() != Ok)
        return nullptr;
    if (*edge)
        FillMargins(graphics.get(), g, *clip);
    DrawBackBuffer(graphics.get(), g, *clip);
    return graphics;
}

void CVLTView::EndPreview(WindowGraphics* graphics, const ScreenGeometry& g, const wxRect& clip, bool edge)
{
    graphics->TranslateTransform(g.R + g.xo - clip.x - g.sx, g.R + g.yo - clip.y - g.sy);
    DrawGuidelinesAndRulers(graphics, g, clip, true, edge);
    graphics->FlushClip(clip.x, clip.y, clip.width, clip.height);
}

void CVLTView::DrawScreen(wxDC* dc)
{
    if (m_pDoc == nullptr || !m_pDoc->IsFinishedSetup() || m_pMapWindow == nullptr)
        return;
    const ScreenGeometry g = GetScreenGeometry();
    if (!m_bKeepBackBuffer)
        DrawScreenMap();
    const wxRect clip = PaintRect(dc, m_pMapWindow);
    m_lastPaintRect = clip;
    if (clip.IsEmpty())
        return;
    WindowGraphics graphics(*dc, clip.GetPosition(), clip.GetSize());
    if (graphics.GetLastStatus() != Ok)
        return;
    graphics.SetSmoothingMode(SmoothingModeNone);
    graphics.SetInterpolationMode(InterpolationModeNearestNeighbor);
    graphics.SetPixelOffsetMode(PixelOffsetModeHalf);
    FillMargins(&graphics, g, clip);
    DrawBackBuffer(&graphics, g, clip);
    // What a tool in progress shows is drawn on the window alone, never into the back buffer: a
    // whole paint (an expose, a resize, a scroll, a composition) draws it again as its preview
    // paint last drew it, or it would be gone until the pointer moves.
    const CAppData* data = GetAppData();
    const bool boxDragged = data->m_bLeftDown && (data->m_nToolSubType == TOOL_BOX_SELECT ||
                                                  (data->m_nToolSubType == TOOL_ZOOM && m_zoomToolSettings.IsZoomDragging()));
    if (!boxDragged)
        m_shownBoxPoint = PointF(-1.0f, -1.0f);
    RectF box;
    if (IsSet(m_shownBoxPoint)) {
        box = GetBoxSelectRect(m_shownBoxPoint);
        DrawBoxBand(&graphics, g, clip, box);
    }
    if (IsSet(m_shownFeaturePoint) && !FeatureArtworkFollowsPointer())
        m_shownFeaturePoint = PointF(-1.0f, -1.0f);
    RectF artwork;
    if (IsSet(m_shownFeaturePoint)) {
        const GraphicsState state = graphics.Save();
        CUtilities::SetGraphicsQuality(&graphics, data->m_previewQuality);
        artwork = DrawFeatureArtwork(&graphics, g, clip, m_shownFeaturePoint);
        graphics.Restore(state);
    }
    graphics.TranslateTransform(g.R + g.xo - clip.x - g.sx, g.R + g.yo - clip.y - g.sy);
    graphics.ResetClip();
    graphics.SetClip(Rect(g.sx - g.xo, g.sy - g.yo, g.w, g.h));
    DrawSelectionBoxes(&graphics);
    // the landmass the item being drawn was last shown over (one of the map's still)
    if (m_shownLandmass != nullptr &&
        !(IsAddingItems() && Landmasses() != nullptr &&
          std::find(Landmasses()->begin(), Landmasses()->end(), m_shownLandmass) != Landmasses()->end()))
        m_shownLandmass = nullptr;
    if (m_shownLandmass != nullptr)
        m_shownLandmass->Draw(&graphics, true, false, g.z);
    const ToolItemsDrawn drawn = DrawToolItemsInProgress(&graphics, g);
    graphics.ResetClip();
    if (!IsAddingItems() && m_actionHint.IsValid())
        m_actionHint.DrawActionHint(&graphics, g.z, PointF(REAL(g.sx), REAL(g.sy)),
                                    HintArea(g.sx, g.sy, g.xo, g.yo, g.R, g.w, g.h, g.Ws, g.Hs), g.s);
    DrawGuidelinesAndRulers(&graphics, g, clip, false);
    graphics.FlushClip(clip.x, clip.y, clip.width, clip.height);

    // A repaint from the back buffer alone (an expose: a window over the map gone, the scroll
    // bars shown) composed nothing and may have covered only part of the window: the dirty
    // region still names what the next update must draw again, the rubber band last drawn
    // among it.
    if (!(m_screenUpdateType == SCREEN_UPDATE_VIEW && !IsDirtyInfinite())) {
        m_dirtyRegion.MakeEmpty();
        if (m_actionHint.IsPreviousRectValid()) {
            m_dirtyRegion.Union(m_actionHint.GetPreviousRect());
            m_actionHint.ResetPreviousRect();
        }
    }
    // What the tool in progress drew here is repainted by the next update, as after its preview.
    if (drawn.previewBounds.Width != 0 && drawn.previewBounds.Height != 0)
        m_dirtyRegion.Union(RectF(REAL(drawn.previewBounds.X / g.z), REAL(drawn.previewBounds.Y / g.z),
                                  REAL(drawn.previewBounds.Width / g.z), REAL(drawn.previewBounds.Height / g.z)));
    if (drawn.tileRect.Width > 0 && drawn.tileRect.Height > 0)
        m_dirtyRegion.Union(drawn.tileRect);
    if (IsSet(m_shownBoxPoint)) {
        box.Inflate(5.0f, 5.0f);
        m_dirtyRegion.Union(box);
    }
    if (IsSet(m_shownFeaturePoint))
        m_dirtyRegion.Union(artwork);
}

void CVLTView::DrawRulerTicks(wxDC* dc)
{
    if (!m_rulerOverlay->GetVisible() || m_pMapWindow == nullptr)
        return;
    if (m_screenUpdateType == SCREEN_UPDATE_RULER_TOP)
        m_rulerOverlay->SetCursorPosition(wxGetMousePosition());
    const ScreenGeometry g = GetScreenGeometry();
    WindowGraphics graphics(*dc, wxPoint(0, 0), wxSize(g.w, g.h));
    if (graphics.GetLastStatus() != Ok)
        return;
    const wxRect clip = PaintRect(dc, m_pMapWindow);
    const wxRect window(m_pMapWindow->GetScreenPosition(), m_pMapWindow->GetSize());
    m_rulerOverlay->DrawCursorTicks(&graphics, GetMapSize(), wxPoint(0, 0), window, PointF(REAL(g.xo), REAL(g.yo)),
                                    g.z, true, g.s, m_screenUpdateType == SCREEN_UPDATE_RULER_LEFT);
    graphics.FlushClip(clip.x, clip.y, clip.width, clip.height);
}

CVLTView::ToolItemsDrawn CVLTView::DrawToolItemsInProgress(Graphics* graphics, const ScreenGeometry& g)
{
    const CAppData* data = GetAppData();
    ToolItemsDrawn drawn;
    for (ItemType kind : TempItemOrder()) {
        const ToolSubType tool = ToolOfKind(kind);
        CItem* item = GetToolItem(kind);
        if (item == nullptr)
            continue;
        const TempItemRule rule = TempItemRuleOf(kind);
        // The pen and "Fixed Size" are the main frame's settings of the kind's tool.
        const CToolSettings* settings = GetToolSettingsOf(tool);
        const int pen = settings != nullptr ? int(settings->PenType) : int(PEN_NONE);
        const bool fixed = settings != nullptr && settings->FixedSize;
        const PointF preview = item->GetPreviewPoint();
        const bool started = IsStarted(item);
        bool shown = false;
        switch (rule.shown) {
        case TempItemRule::Started:
            shown = started;
            break;
        case TempItemRule::Clicked:
            shown = item->GetNumberPoints() != 0 || (pen == PEN_SHAPE && fixed && IsSet(preview));
            break;
        case TempItemRule::PreviewPoint:
            shown = IsSet(preview);
            break;
        case TempItemRule::FeatureTool: {
            const FeatureType type = static_cast<CFeatureItem*>(item)->GetFeatureType();
            shown = data->m_nToolSubType == TOOL_FEATURE && (type == FEATURE_TYPE_PATH || type == FEATURE_TYPE_FILL);
            break;
        }
        case TempItemRule::LabelTool: {
            auto* label = static_cast<CLabelItem*>(item);
            if (GetViewHost().tools.label.LabelKind == LABEL_TYPE_PATH)
                shown = started;
            else
                shown = (IsSet(label->GetPosition()) || label->GetNumberPoints() >= 2) &&
                        !(label->GetLabelType() == LABEL_TYPE_PATH && !label->IsLabelPathFinished());
            break;
        }
        }
        if (!shown)
            continue;
        ++drawn.shown;
        drawn.last = item;
        DrawToolItem(item, kind, g.z, graphics);
        drawn.previewBounds = item->GetPreviewBounds(false);
        const int n = item->GetNumberPoints();
        const PointF from = n >= 2 ? item->GetLastPoint() : n == 1 ? item->startingPoint : PointF(-1.0f, -1.0f);
        if (rule.tiles == TempItemRule::Expansion) {
            drawn.tileRect = GetTilePathExpansion(graphics, drawn.tileRect, pen, from, preview);
        } else if (rule.tiles == TempItemRule::Inline) {
            // Segment stairs and bridges always; path and fill features once started with the
            // fractal or line pen. The pen is then no further condition of the cells.
            bool inlineCells = kind == ITEM_BRIDGE;
            if (kind == ITEM_STAIRS)
                inlineCells = static_cast<CStairsItem*>(item)->GetStairType() == STAIR_TYPE_SEGMENT;
            if (kind == ITEM_FEATURE)
                inlineCells = started && (pen == PEN_FRACTAL || pen == PEN_LINE);
            if (inlineCells)
                drawn.tileRect = GetTilePathExpansion(graphics, drawn.tileRect, PEN_FRACTAL, from, preview);
        }
    }
    return drawn;
}

void CVLTView::DrawTempItems(wxDC* dc, CLandmassItem* landmass)
{
    if (m_pMapWindow == nullptr)
        return;
    const ScreenGeometry g = GetScreenGeometry();
    wxRect clip;
    bool edge = false;
    const std::unique_ptr<WindowGraphics> canvas = BeginPreview(dc, g, &clip, &edge);
    if (canvas == nullptr)
        return;
    WindowGraphics& graphics = *canvas;
    // this paint shows no artwork under the pointer (the pointer left the map, or a stroke is
    // drawn): a whole paint that follows draws none again
    m_shownFeaturePoint = PointF(-1.0f, -1.0f);
    graphics.TranslateTransform(g.R + g.xo - clip.x - g.sx, g.R + g.yo - clip.y - g.sy);
    graphics.SetClip(Rect(g.sx - g.xo, g.sy - g.yo, g.w, g.h));
    DrawSelectionBoxes(&graphics);
    m_shownLandmass = landmass;
    if (landmass != nullptr)
        landmass->Draw(&graphics, true, false, g.z);
    const CAppData* data = GetAppData();
    const ToolItemsDrawn drawn = DrawToolItemsInProgress(&graphics, g);
    const RectF previewBounds = drawn.previewBounds, tileRect = drawn.tileRect;
    const int itemsShown = drawn.shown;
    CItem* shownItem = drawn.last;
    if (m_actionHint.IsValid())
        m_actionHint.DrawActionHint(&graphics, g.z, PointF(REAL(g.sx), REAL(g.sy)),
                                    HintArea(g.sx, g.sy, g.xo, g.yo, g.R, g.w, g.h, g.Ws, g.Hs), g.s);
    graphics.ResetClip();
    DrawGuidelinesAndRulers(&graphics, g, clip, true, edge);
    graphics.FlushClip(clip.x, clip.y, clip.width, clip.height);

    m_dirtyRegion.MakeEmpty();
    if (previewBounds.Width != 0 && previewBounds.Height != 0)
        m_dirtyRegion.Union(RectF(REAL(previewBounds.X / g.z), REAL(previewBounds.Y / g.z),
                                  REAL(previewBounds.Width / g.z), REAL(previewBounds.Height / g.z)));
    if (tileRect.Width > 0 && tileRect.Height > 0)
        m_dirtyRegion.Union(tileRect);
    RectF hint;
    if (m_actionHint.IsPreviousRectValid()) {
        hint = m_actionHint.GetPreviousRect();
        m_dirtyRegion.Union(hint);
        m_actionHint.ResetPreviousRect();
    }

    // A region alone over the back buffer (no landmass, no grid cells): what the next move needs
    // to tell whether only its band changes.
    RectF band;
    if (g_plainPaint || landmass != nullptr || itemsShown != 1 || shownItem->GetItemType() != ITEM_REGION ||
        tileRect.Width > 0 || tileRect.Height > 0 || !BandArea(shownItem, data->GetContentScale(), g.z, &band))
        return;
    auto shown = std::make_shared<ShownBand>();
    auto* region = static_cast<CRegionItem*>(shownItem);
    shown->item = region;
    shown->points = region->GetNumberPoints();
    shown->start = region->startingPoint;
    if (GraphicsPath* path = region->GetItemPath(); path != nullptr && path->GetPointCount() > 0)
        path->GetLastPoint(&shown->last);
    else
        shown->last = PointF(-1.0f, -1.0f);
    shown->look = region->properties;
    shown->contentScale = data->GetContentScale();
    shown->dragging = data->m_bDragging;
    shown->tool = int(data->m_nToolSubType);
    shown->g = g;
    shown->backBuffer = m_pBackBuffer;
    shown->compositions = m_compositions;
    shown->band = band;
    shown->hint = hint;
    shown->dirty.reset(m_dirtyRegion.Clone());
    m_shownBand = std::move(shown);
}

bool CVLTView::DirtyBandOnly(CItem* item)
{
    const std::shared_ptr<ShownBand> shown = m_shownBand;
    if (shown == nullptr || g_plainPaint || item == nullptr || item->GetItemType() != ITEM_REGION ||
        m_gatheringDirty || shown->dirty == nullptr)
        return false;
    // grid cells under the next segment would be drawn beside the band
    if (m_nGridSnap == 1 && IsSnapGridShown())
        return false;
    // zoomed out, an outline paint of part of the window did not always match one of all of it
    if (GetAppData()->GetZoom() < 1.0)
        return false;
    if (!shown->Stands(static_cast<CRegionItem*>(item), *GetAppData(), GetScreenGeometry(), m_pBackBuffer,
                       m_compositions))
        return false;
    JoinGatheredDirty();
    if (!m_dirtyRegion.Equals(shown->dirty.get(), m_scratchGraphics.get()))
        return false;
    RectF band;
    if (!BandArea(item, GetAppData()->GetContentScale(), GetAppData()->GetZoom(), &band))
        return false;
    EmptyDirtyRegion();
    m_dirtyRegion.Union(shown->band);
    if (shown->hint.Width != 0 && shown->hint.Height != 0)
        m_dirtyRegion.Union(shown->hint);
    m_dirtyRegion.Union(band);
    return true;
}

void CVLTView::DrawBoxBand(Graphics* graphics, const ScreenGeometry& g, const wxRect& clip, RectF box)
{
    const Rect outline(int((box.X - (clip.x + g.sx - g.xo) / g.z) * g.z + g.R),
                       int((box.Y - (clip.y + g.sy - g.yo) / g.z) * g.z + g.R), int(box.Width * g.z),
                       int(box.Height * g.z));
    Pen white(Color(0xFFFFFFFFU), REAL(g.s));
    graphics->DrawRectangle(&white, outline);
    Pen black(Color(0xFF000000U), REAL(g.s));
    const REAL dashes[4] = {4.0f, 4.0f, 4.0f, 4.0f};
    black.SetDashStyle(DashStyleCustom);
    black.SetDashPattern(dashes, 4);
    graphics->DrawRectangle(&black, outline);
}

void CVLTView::DrawBoxSelectPreview(wxDC* dc, PointF point)
{
    if (m_pMapWindow == nullptr)
        return;
    const ScreenGeometry g = GetScreenGeometry();
    wxRect clip;
    bool edge = false;
    const std::unique_ptr<WindowGraphics> canvas = BeginPreview(dc, g, &clip, &edge);
    if (canvas == nullptr)
        return;
    WindowGraphics& graphics = *canvas;

    const RectF box = GetBoxSelectRect(point);
    DrawBoxBand(&graphics, g, clip, box);
    m_shownBoxPoint = point;

    EndPreview(&graphics, g, clip, edge);

    m_dirtyRegion.MakeEmpty();
    RectF grown = box;
    grown.Inflate(5.0f, 5.0f);
    m_dirtyRegion.Union(grown);
}

bool CVLTView::FeatureArtworkSize(wxSize* size)
{
    *size = wxSize(0, 0);
    if (m_pFeatureImages == nullptr || m_pDoc == nullptr)
        return false;
    const CFeatureListEntry& art = m_pDoc->m_defaultFeature.m_image;
    CTileImage* image = nullptr;
    if (!m_pFeatureImages->LoadTileImage(art.fileName, art.category, art.artSet, &image) || image == nullptr)
        return false;
    *size = wxSize(int(std::ceil(image->GetWidth())), int(std::ceil(image->GetHeight())));
    return true;
}

bool CVLTView::FeatureArtworkFollowsPointer()
{
    const CAppData* data = GetAppData();
    const int placement = int(GetViewHost().tools.feature.ToolMode);
    if (m_pMapWindow == nullptr || m_featureToolItem == nullptr || data->m_nToolSubType != TOOL_FEATURE ||
        placement < 0 || placement > 3 || data->m_bLeftDown || wxGetMouseState().LeftIsDown())
        return false;
    const wxPoint at = m_pMapWindow->ScreenToClient(wxGetMousePosition());
    if (!wxRect(m_pMapWindow->GetClientSize()).Contains(at))
        return false;
    for (wxWindow* top : wxTopLevelWindows) {
        const auto* dialog = dynamic_cast<const wxDialog*>(top);
        if (dialog != nullptr && dialog->IsModal())
            return false;
    }
    return true;
}

RectF CVLTView::DrawFeatureArtwork(Graphics* graphics, const ScreenGeometry& g, const wxRect& clip, PointF point)
{
    m_featureToolItem->SetProperties(&m_pDoc->m_defaultFeature);
    wxSize art;
    FeatureArtworkSize(&art);
    const double k = m_pDoc->m_defaultFeature.m_scale;
    const double X = point.X - art.x * k * 0.5, Y = point.Y - art.y * k * 0.5;
    m_featureToolItem->SetPosition(PointF(REAL(X - (clip.x + g.sx - g.R) / g.z + g.xo / g.z),
                                          REAL(Y - (clip.y + g.sy - g.R) / g.z + g.yo / g.z)),
                                   false);
    switch (m_featureToolItem->GetFeatureType()) {
    case FEATURE_TYPE_SINGLE:
        m_featureToolItem->DrawSingleFeature(graphics, false, g.z);
        break;
    case FEATURE_TYPE_PATH:
        m_featureToolItem->DrawPathFeature(graphics, false, g.z);
        break;
    case FEATURE_TYPE_FILL:
        m_featureToolItem->DrawFillFeature(graphics, false, g.z);
        break;
    case FEATURE_TYPE_COMBINED:
        m_featureToolItem->DrawCombinedFeature(graphics, false, g.z);
        break;
    default:
        break;
    }
    m_featureToolItem->SetPosition(PointF(REAL(X), REAL(Y)), false);
    RectF r = m_featureToolItem->GetRotatedBounds();
    r.Inflate(4.0f, 4.0f);
    return r;
}

void CVLTView::DrawFeaturePreview(wxDC* dc, PointF point)
{
    if (m_pMapWindow == nullptr || m_pDoc == nullptr)
        return;
    const ScreenGeometry g = GetScreenGeometry();
    wxRect clip;
    bool edge = false;
    const std::unique_ptr<WindowGraphics> canvas = BeginPreview(dc, g, &clip, &edge);
    if (canvas == nullptr)
        return;
    WindowGraphics& graphics = *canvas;

    CUtilities::SetGraphicsQuality(&graphics, GetAppData()->m_previewQuality);
    const RectF r = DrawFeatureArtwork(&graphics, g, clip, point);
    m_shownFeaturePoint = point;

    EndPreview(&graphics, g, clip, edge);

    m_dirtyRegion.MakeEmpty();
    m_dirtyRegion.Union(r);
}

RectF CVLTView::GetTilePathExpansion(Graphics* graphics, RectF rect, int pen, PointF from, PointF to)
{
    if (m_pDoc == nullptr || m_nGridSnap != 1 || m_gridOverlay->GetNumberofGrids() == 0 ||
        !m_gridOverlay->GetVisible(0) || GetAppData()->m_bCtrlDown || (pen != 0 && pen != 3))
        return rect;
    CGridOverlay grid;
    grid.SetAllGridOverlayOptions(m_gridOverlay->GetAllGridOverlayOptions());
    std::vector<PointF> cells;
    grid.GetTilePath(from, to, &cells, GetMapSize(), 0);
    return grid.DrawTilePath(graphics, &cells, GetAppData()->GetZoom(), GetMapSize(), 0);
}
