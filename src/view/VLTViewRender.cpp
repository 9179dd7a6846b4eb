// The map view's renderers: the whole map, a selection or an area at any scale into any GDI+
// graphics (print and raster export), and printing pages through bitmaps.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <system_error>
#include <thread>
#include <vector>
#include <wx/bitmap.h>
#include <wx/dc.h>
#include <wx/dcprint.h>
#include <wx/image.h>
#include <wx/intl.h>
#include <wx/progdlg.h>
#ifdef __WXGTK3__
#include <cairo.h>
#endif
#include "archive/GlobalFunctions.h"
#include "gdiplus/Gdiplus.h"
#include "gdiplus/KeptPixels.h"
#include "geometry/Utilities.h"
#include "items/annotation/LabelItem.h"
#include "items/core/parent/ConcurrentPreRender.h"
#include "archive/ParallelRanges.h"
#include "items/core/parent/WorkerPool.h"
#include "items/overland/RiverItem.h"
#include "items/overland/RoadItem.h"
#include "items/landmass/LandmassItem.h"
#include "items/landmass/Shoreline.h"
#include "view/Canvas.h"
#include "io/MapExport.h"
#include "io/SvgGraphics.h"
#include "view/VLTView.h"
#include "view/overlays/BordersOverlay.h"
#include "view/overlays/GridOverlay.h"
#include "view/overlays/ProjectionOverlay.h"
#include "properties/PropertySolidFill.h"

using namespace Gdiplus;

namespace {

bool KeepsTransparency(const wxString& format)
{
    return format == "png" || format == "tiff";
}

void Message(wxProgressDialog* progress, bool messages, const char* text)
{
    if (progress != nullptr && messages)
        progress->Update(progress->GetValue(), wxGetTranslation(text));
}

// Sets the value; false when the user cancelled.
bool Progress(wxProgressDialog* progress, int value)
{
    if (progress == nullptr)
        return true;
    progress->Update(value, wxEmptyString);
    return !progress->WasCancelled();
}

bool Cancelled(wxProgressDialog* progress)
{
    return progress != nullptr && progress->WasCancelled();
}

void WriteVectorCanvas(SvgGraphics* writer, const CCanvas& canvas, wxSize size, double s)
{
    // The canvas's colour as the document's background: without it light items vanish on the
    // white page of a viewer. Its image and texture have no vector form.
    const CPropertySolidFill& fill = canvas.GetProperties().m_fill;
    if (!fill.GetShow())
        return;
    const Color c = fill.GetColor();
    const int alpha = AlphaOfOpacity(fill.GetOpacity());
    writer->FillCanvas(Color(BYTE(alpha), c.GetR(), c.GetG(), c.GetB()), 0.0, 0.0, size.GetWidth() * s,
                       size.GetHeight() * s);
}

// Rows in runs side by side: each run reads and writes rows of its own.
constexpr size_t kPageRowsEach = 64;

size_t PageThreads()
{
    return size_t(std::max(concurrentprerender::RenderWorkers(), 1));
}

// Whether every pixel of w x h pixels of 32 bits (rows stride bytes apart) is opaque.
bool AllOpaque(const BYTE* pixels, int w, int h, std::ptrdiff_t stride)
{
    std::atomic<bool> opaque{true};
    RunRangesInParallel(size_t(h), kPageRowsEach, PageThreads(), [&](size_t begin, size_t end) {
        for (size_t y = begin; y < end && opaque.load(std::memory_order_relaxed); ++y) {
            const BYTE* row = pixels + std::ptrdiff_t(y) * stride;
            BYTE all = 0xFF;
            for (int x = 0; x < w; ++x)
                all &= row[4 * x + 3];
            if (all != 0xFF)
                opaque = false;
        }
    });
    return opaque;
}

// A rendered page (its top left w x h) as the image a page DC takes. An opaque page (the map
// drawn on its canvas or on white, as pages are but under a translucent canvas) goes as its
// colours alone, read as the bitmap holds them (an opaque pixel's premultiplied colour is its
// colour); a page with any translucent pixel keeps its alpha plane, its colours read back
// unpremultiplied. False when the pixels cannot be read.
bool PageImage(Bitmap* bitmap, int w, int h, wxImage* image)
{
    if (w <= 0 || h <= 0)
        return false;
    Rect rect(0, 0, w, h);
    BitmapData data;
    if (bitmap->LockBits(&rect, ImageLockModeRead, PixelFormat32bppPARGB, &data) != Ok)
        return false;
    const auto rowOf = [&](int y) {
        return static_cast<const unsigned char*>(data.Scan0) + std::ptrdiff_t(y) * data.Stride;
    };
    const size_t threads = PageThreads();
    if (AllOpaque(static_cast<const BYTE*>(data.Scan0), w, h, data.Stride)) {
        if (!image->Create(w, h, false)) {
            bitmap->UnlockBits(&data);
            return false;
        }
        unsigned char* rgb = image->GetData();
        RunRangesInParallel(size_t(h), kPageRowsEach, threads, [&](size_t begin, size_t end) {
            for (size_t y = begin; y < end; ++y) {
                const unsigned char* row = rowOf(int(y));
                unsigned char* c = rgb + std::ptrdiff_t(y) * w * 3;
                for (int x = 0; x < w; ++x, row += 4, c += 3) {
                    c[0] = row[2];
                    c[1] = row[1];
                    c[2] = row[0];
                }
            }
        });
        bitmap->UnlockBits(&data);
        return true;
    }
    bitmap->UnlockBits(&data);
    if (bitmap->LockBits(&rect, ImageLockModeRead, PixelFormat32bppARGB, &data) != Ok)
        return false;
    if (!image->Create(w, h, false)) {
        bitmap->UnlockBits(&data);
        return false;
    }
    image->InitAlpha();
    // Row by row into the image's own colour and alpha planes.
    unsigned char* rgb = image->GetData();
    unsigned char* alpha = image->GetAlpha();
    RunRangesInParallel(size_t(h), kPageRowsEach, threads, [&](size_t begin, size_t end) {
        for (size_t y = begin; y < end; ++y) {
            const unsigned char* row = rowOf(int(y));
            unsigned char* c = rgb + std::ptrdiff_t(y) * w * 3;
            unsigned char* a = alpha + std::ptrdiff_t(y) * w;
            for (int x = 0; x < w; ++x, row += 4, c += 3) {
                c[0] = row[2];
                c[1] = row[1];
                c[2] = row[0];
                a[x] = row[3];
            }
        }
    });
    bitmap->UnlockBits(&data);
    return true;
}

std::atomic<bool> g_prepareItemPaths{true};

// The print page being drawn on this thread (CVLTView::RenderPrintPage): its pixels, rows of
// width * 4 bytes, and the scaled map's pixel at its top left.
struct PrintPageTarget {
    BYTE* pixels = nullptr;
    int width = 0, height = 0;
    wxPoint origin;
    wxRect window;   // the rows drawn on (the graphics' surface rows); empty: all of them
};
thread_local const PrintPageTarget* t_printPage = nullptr;

// The page drawn on this thread while one lives.
class PrintPageOnThisThread
{
public:
    explicit PrintPageOnThisThread(const PrintPageTarget& page) : outer(t_printPage) { t_printPage = &page; }
    ~PrintPageOnThisThread() { t_printPage = outer; }
    PrintPageOnThisThread(const PrintPageOnThisThread&) = delete;
    PrintPageOnThisThread& operator=(const PrintPageOnThisThread&) = delete;

private:
    const PrintPageTarget* outer;
};

// Draws the base landmass's children onto the print page drawn on this thread on several
// threads at once (CLandmassItem::DrawChildrenSideBySide), when the children allow it and the
// page's graphics has only filled what is drawn so far (no line state left behind): each thread
// draws through a graphics of its own over the page's memory with the page's clip, place and
// settings. False when they were not drawn so (nothing drawn: the caller draws them); drawn says
// whether a child was drawn.
// A PNG export's bitmap is drawn on so too, its graphics unclipped as the export's (and on the
// export's surface rows, when it draws a band of the bitmap alone).
bool DrawChildrenSideBySide(Graphics* target, CLandmassItem* base, double s, unsigned long long mask, bool* drawn)
{
    PrintPageTarget exported;
    const PrintPageTarget* page = t_printPage;
    bool clipped = true;
    if (page == nullptr) {
        const ExportPixels* pixels = ExportPixelsOnThisThread();
        if (pixels == nullptr || pixels->graphics != target)
            return false;
        exported = PrintPageTarget{pixels->pixels, pixels->width, pixels->height, pixels->origin, pixels->window};
        page = &exported;
        clipped = false;
    }
    const int threads = std::max(concurrentprerender::RenderWorkers(), 1);
    if (page->pixels == nullptr || threads < 2)
        return false;
    const std::unique_ptr<CLandmassItem::SideBySideChildren> measured = base->MeasureForSideBySide(s, mask);
    if (!measured)
        return false;
    std::vector<std::unique_ptr<Bitmap>> bitmaps;
    std::vector<Bitmap*> each;
    for (int k = 0; k < threads; ++k) {
        bitmaps.push_back(std::make_unique<Bitmap>(page->width, page->height, page->width * 4, PixelFormat32bppPARGB,
                                                   page->pixels));
        if (bitmaps.back()->GetLastStatus() != Ok)
            return false;
        each.push_back(bitmaps.back().get());
    }
    target->Flush();
    const wxRect drawnOn = page->window.IsEmpty() ? wxRect(0, 0, page->width, page->height) : page->window;
    const RectF visible(REAL(page->origin.x + drawnOn.x), REAL(page->origin.y + drawnOn.y), REAL(drawnOn.width),
                        REAL(drawnOn.height));
    base->DrawChildrenSideBySide(
        each,
        [&](Graphics* g) {
            if (clipped)
                g->SetClip(Rect(0, 0, page->width, page->height));
            if (!page->window.IsEmpty())
                g->SetSurfaceRows(page->window.y, page->window.height);   // as the export's graphics
            g->TranslateTransform(REAL(-page->origin.x), REAL(-page->origin.y));
            CUtilities::SetGraphicsQuality(g, 3);
            CUtilities::TakeGraphicsSettings(target, g);
        },
        visible, *measured, s, mask, drawn);
    bitmaps.clear();
    base->EndDrawingSideBySide(target, *measured, s, mask);
    return true;
}

// Draws a canvas of a fill alone (no picture, no texture) onto the print page drawn on this thread
// in bands of rows on several threads at once, each through a graphics of its own over the page's
// memory with the page's place and settings and its band of the page's clip: every pixel gets what
// the one graphics gives it (the fill reads nothing but its record). False when it was not drawn so
// (nothing drawn: the caller draws it); complete says whether the canvas was drawn whole.
bool DrawCanvasInBands(Graphics* target, CCanvas& canvas, wxSize size, double s, bool* complete)
{
    const PrintPageTarget* page = t_printPage;
    const int threads = std::max(concurrentprerender::RenderWorkers(), 1);
    constexpr int kRowsEach = 128;
    if (page == nullptr || page->pixels == nullptr || threads < 2 || page->height < 2 * kRowsEach ||
        canvas.GetProperties().m_image.GetShow() || canvas.GetProperties().m_texture.GetShow())
        return false;
    const size_t bands = size_t((page->height + kRowsEach - 1) / kRowsEach);
    std::vector<std::unique_ptr<Bitmap>> bitmaps(bands);
    for (auto& bitmap : bitmaps) {
        bitmap = std::make_unique<Bitmap>(page->width, page->height, page->width * 4, PixelFormat32bppPARGB,
                                          page->pixels);
        if (bitmap->GetLastStatus() != Ok)
            return false;
    }
    target->Flush();
    std::atomic<bool> whole{true};
    RunRangesInParallel(bands, 1, size_t(threads), [&](size_t begin, size_t end) {
        for (size_t band = begin; band < end; ++band) {
            Graphics g(bitmaps[band].get());
            if (g.GetLastStatus() != Ok) {
                whole = false;
                continue;
            }
            const int top = int(band) * kRowsEach;
            g.SetClip(Rect(0, top, page->width, std::min(kRowsEach, page->height - top)));
            g.TranslateTransform(REAL(-page->origin.x), REAL(-page->origin.y));
            CUtilities::SetGraphicsQuality(&g, 3);
            CUtilities::TakeGraphicsSettings(target, &g);
            if (!canvas.DrawCanvas(&g, size, 1.0, s, PreviewQuality(3), true))
                whole = false;
            g.Flush();
        }
    });
    *complete = whole;
    return true;
}

// Whether a child of those bounds (map units) may reach the drawable part (scaled map pixels),
// with the margin the children's drawing culls by.
bool MayReach(const RectF& b, const RectF& visible, REAL s)
{
    if (!std::isfinite(b.X) || !std::isfinite(b.Y) || !std::isfinite(b.Width) || !std::isfinite(b.Height))
        return true;
    const REAL margin = 16.0f * s + 2.0f;
    return b.X * s - margin <= visible.X + visible.Width && visible.X <= (b.X + b.Width) * s + margin &&
           b.Y * s - margin <= visible.Y + visible.Height && visible.Y <= (b.Y + b.Height) * s + margin;
}

// Builds, on the worker threads, the paths the drawing at scale s will take from the items'
// memos: every shown river (each is built however little of it shows), and the roads and point
// labels that may reach the drawable part of the target. Each item is built on one thread and
// touches only itself (and reads its parent). Started, the build runs beside this thread's drawing
// of the canvas, which reads none of those items and lets no event run; Wait returns once it is
// done, before anything else is drawn. A failure (memory running out) leaves the rest to the
// drawing.
class PreparedItemPaths
{
public:
    PreparedItemPaths(Graphics* target, const std::vector<CLandmassItem*>& landmasses, double s,
                      unsigned long long mask)
        : scale(s)
    {
        if (!g_prepareItemPaths || !(s > 0.0) || !std::isfinite(s))
            return;
        RectF visible;
        const bool bounded = target->GetVisibleClipBounds(&visible) == Ok;
        const REAL rs = REAL(s);
        // Which to build, asked of the items in runs on the worker threads (each reads only its
        // item and the item's memo of its bounds), then taken in order.
        struct Run {
            const std::vector<CItem*>* list;
            ItemType kind;
            size_t begin, end;
        };
        constexpr size_t kPerRun = 256;
        std::vector<Run> runs;
        size_t count = 0;
        for (CLandmassItem* landmass : landmasses) {
            if (landmass == nullptr || (landmass != landmasses.front() && !landmass->GetVisibility()))
                continue;
            for (ItemType kind : {ITEM_RIVER, ITEM_ROAD, ITEM_LABEL}) {
                if (!IsItemTypeSelectable(true, mask, kind))
                    continue;
                const std::vector<CItem*>& list = landmass->lists[kind];
                for (size_t begin = 0; begin < list.size(); begin += kPerRun) {
                    runs.push_back(Run{&list, kind, begin, std::min(list.size(), begin + kPerRun)});
                    count += runs.back().end - begin;
                }
            }
        }
        std::vector<size_t> firstOf(runs.size());
        for (size_t r = 0, at = 0; r < runs.size(); at += runs[r].end - runs[r].begin, ++r)
            firstOf[r] = at;
        std::vector<unsigned char> taken(count, 0);
        RunRangesInParallel(runs.size(), 1, size_t(std::max(concurrentprerender::RenderWorkers(), 1)),
                        [&](size_t begin, size_t end) {
                            for (size_t r = begin; r < end; ++r) {
                                const Run& run = runs[r];
                                for (size_t i = run.begin; i < run.end; ++i) {
                                    CItem* item = (*run.list)[i];
                                    taken[firstOf[r] + i - run.begin] =
                                        item->GetVisibility() &&
                                        (run.kind == ITEM_RIVER || !bounded ||
                                         MayReach(item->GetBounds(false), visible, rs));
                                }
                            }
                        });
        for (size_t r = 0; r < runs.size(); ++r)
            for (size_t i = runs[r].begin; i < runs[r].end; ++i)
                if (taken[firstOf[r] + i - runs[r].begin])
                    (runs[r].kind == ITEM_LABEL ? labels : others).push_back((*runs[r].list)[i]);
    }
    ~PreparedItemPaths() { helper.Close(); }
    PreparedItemPaths(const PreparedItemPaths&) = delete;
    PreparedItemPaths& operator=(const PreparedItemPaths&) = delete;

    // Hands the build to a helper of the worker pool.
    void Start()
    {
        if (started || (labels.empty() && others.empty()))
            return;
        started = true;
        try {
            helper.Start(1, buildOnce);
        } catch (const std::exception&) {
            // no helper to be had: Wait builds here
        }
    }
    // Returns once every item is built: by the helper (waited for once it has begun), or here
    // when it had not begun by now.
    void Wait()
    {
        helper.Close();
        if (!(labels.empty() && others.empty()) && !claimed.exchange(true))
            Build();
        started = true;
    }

private:
    // The labels lay their text out under the font libraries' lock, one at a time whichever
    // thread asks: they go as one run on one thread, beside the rivers and roads in short runs
    // on the others.
    void Build()
    {
        constexpr size_t kPerRun = 4;
        const size_t runs = 1 + (others.size() + kPerRun - 1) / kPerRun;
        const auto build = [&](size_t begin, size_t end) {
            for (size_t run = begin; run < end; ++run) {
                if (run == 0) {
                    for (CItem* item : labels)
                        if (auto* label = dynamic_cast<CLabelItem*>(item))
                            label->PrepareMapForm(scale);
                    continue;
                }
                for (size_t i = (run - 1) * kPerRun; i < std::min(others.size(), run * kPerRun); ++i) {
                    if (auto* river = dynamic_cast<CRiverItem*>(others[i]))
                        river->PrepareDrawing(scale);
                    else if (auto* road = dynamic_cast<CRoadItem*>(others[i]))
                        road->PrepareBody(scale);
                }
            }
        };
        try {
            RunRangesInParallel(runs, 1, size_t(std::max(concurrentprerender::RenderWorkers(), 1)), build);
        } catch (const std::exception&) {
            // What was not built is built by the drawing.
        }
    }

    double scale;
    std::vector<CItem*> labels, others;
    bool started = false;
    // The build, run once by whichever takes it first (the helper or Wait).
    std::atomic<bool> claimed{false};
    const std::function<void()> buildOnce = [this] {
        if (!claimed.exchange(true))
            Build();
    };
    workerpool::Helpers helper;
};

// The line bitmaps of the shown grids and the border's frame band, drawn on the worker threads
// beside the drawing of the canvas and the items, and taken by the grid and border layers in their
// turn. They read only copies of the overlays' records taken here (and the border library, under
// its locks) and draw no text; what could not be made (or whose record changed meanwhile) is drawn
// whole by its layer.
constexpr double kPreparedOverlayBudget = 512.0 * 1024.0 * 1024.0;

class PreparedOverlays
{
public:
    PreparedOverlays(const CGridOverlay* overlay, bool gridDrawn, const CBordersOverlay* borders,
                     CTileImageList* borderImages, bool borderDrawn, wxSize size, double s)
        : scale(s), mapSize(size)
    {
        if (!g_prepareItemPaths || !(s > 0.0) || !std::isfinite(s))
            return;
        if (gridDrawn && overlay != nullptr)
            for (int k = 0; k < overlay->GetNumberofGrids(); ++k)
                if (overlay->GetVisible(k)) {
                    indices.push_back(k);
                    grids.push_back(overlay->GetGridOverlayOptions(k));
                }
        if (borderDrawn && borders != nullptr && borderImages != nullptr &&
            borders->GetBorderOverlayOptions().GetShowFrameImage()) {
            frameOptions = borders->GetBorderOverlayOptions();
            frameLibrary = borderImages;
        }
        // Each is a bitmap of the drawing's size held while the items are drawn (one more while
        // one is made): past a budget they are drawn in their turn, so that a big export's peak
        // memory stays what it was.
        const double layerBytes = double(size.GetWidth()) * s * double(size.GetHeight()) * s * 4.0;
        const size_t layers = grids.size() + (frameLibrary != nullptr ? 1 : 0);
        if (layers > 0 && layerBytes * double(layers + 1) > kPreparedOverlayBudget) {
            indices.clear();
            grids.clear();
            frameLibrary = nullptr;
        }
        prepared.resize(grids.size());
    }
    ~PreparedOverlays() { Join(); }
    PreparedOverlays(const PreparedOverlays&) = delete;
    PreparedOverlays& operator=(const PreparedOverlays&) = delete;

    void Start()
    {
        if ((grids.empty() && frameLibrary == nullptr) || builder.joinable())
            return;
        try {
            builder = std::thread([this] { Build(); });
        } catch (const std::system_error&) {
            // no thread to spare: the layers draw them
        }
    }
    // The lines of grid k once they are made; null when they were not.
    const PreparedGridLines* Lines(int k)
    {
        Join();
        for (size_t i = 0; i < indices.size(); ++i)
            if (indices[i] == k)
                return prepared[i].get();
        return nullptr;
    }
    // The border's frame once it is made; null when it was not.
    const PreparedBorderFrame* Frame()
    {
        Join();
        return frame.get();
    }

private:
    void Join()
    {
        if (builder.joinable())
            builder.join();
    }
    void Build()
    {
        // The frame first (the larger), then each grid, one after another: each holds bitmaps of
        // the map's size while it is made, and the drawing beside them makes its own.
        try {
            if (frameLibrary != nullptr)
                frame = CBordersOverlay::PrepareFrame(frameOptions, frameLibrary, mapSize, scale);
            for (size_t i = 0; i < grids.size(); ++i)
                prepared[i] = CGridOverlay::PrepareGridLines(grids[i], scale);
        } catch (const std::exception&) {
            // What was not made is drawn by its layer.
        }
    }

    double scale;
    wxSize mapSize;
    std::vector<int> indices;
    std::vector<CGridOptions> grids;
    std::vector<std::unique_ptr<PreparedGridLines>> prepared;
    CBorderOptions frameOptions;
    CTileImageList* frameLibrary = nullptr;
    std::unique_ptr<PreparedBorderFrame> frame;
    std::thread builder;
};

} // namespace

void CVLTView::PrepareItemPaths(bool on)
{
    g_prepareItemPaths = on;
}

// Draws one landmass (not the base one) with its children and automatic labels, straight or
// through a translucent bitmap; false when that bitmap cannot be made (the render fails).
bool CVLTView::DrawLandmassLayer(Graphics* target, CLandmassItem* landmass, double s, unsigned long long mask,
                                 bool children, bool honourMask, bool* drawn)
{
    const bool landBit = !honourMask || (mask & kLayerLandmass) != 0;
    auto drawInto = [&](Graphics* graphics) {
        if (landBit && landmass->GetVisibility()) {
            *drawn = true;
            landmass->Draw(graphics, false, false, s);
        }
        if ((landBit || children) && landmass->GetVisibility()) {
            const bool any = landmass->DrawLandmassChildren(graphics, s, mask, children, false);
            landmass->DrawAutoLabels(graphics, s, mask, false, false);
            if (any && honourMask)
                *drawn = true;
        }
    };
    const int opacity = landmass->GetLandmassProperties().m_opacity;
    if (opacity > 99) {
        drawInto(target);
        return true;
    }
    const RectF b = landmass->GetBoundsWithDangle();
    const int bw = int(std::ceil(float(b.Width * s))), bh = int(std::ceil(float(b.Height * s)));
    if (bw <= 0 || bh <= 0)
        return true;
    if (bw > kMaxBitmapSide || bh > kMaxBitmapSide)
        return false;
    Bitmap bitmap(bw, bh, PixelFormat32bppPARGB);
    if (bitmap.GetLastStatus() != Ok)
        return false;
    {
        Graphics graphics(&bitmap);
        if (graphics.GetLastStatus() != Ok)
            return false;
        CUtilities::SetGraphicsQuality(&graphics, 3);
        graphics.TranslateTransform(REAL(-b.X * s), REAL(-b.Y * s));
        drawInto(&graphics);
    }
    CUtilities::ApplyAlphaMask(&bitmap, AlphaOfOpacity(opacity),
                               Rect(0, 0, int(b.Width * s), int(b.Height * s)));
    target->DrawImage(&bitmap, RectF(REAL(b.X * s), REAL(b.Y * s), REAL(b.Width * s), REAL(b.Height * s)), 0.0f,
                      0.0f, REAL(bw), REAL(bh), UnitPixel);
    return true;
}

bool CVLTView::RenderLayers(Graphics* target, double s, unsigned long long mask, bool children,
                            const wxString& format, wxProgressDialog* progress, bool messages, bool everyLayer,
                            RectF* area)
{
    if (target == nullptr || m_pDocVars == nullptr)
        return false;
    const wxSize size = GetMapSize();
    const double W = size.GetWidth(), H = size.GetHeight();
    bool drawn = false;
    CUtilities::SetGraphicsQuality(target, 3);
    if (Cancelled(progress))
        return false;
    if (area != nullptr)
        target->TranslateTransform(REAL(-area->X * s), REAL(-area->Y * s));
    const auto bit = [&](unsigned long long b) { return everyLayer || (mask & b) != 0; };
    PreparedItemPaths prepared(target, m_pDocVars->m_landmasses, s, everyLayer ? ~0ULL : mask);
    PreparedOverlays overlays(m_gridOverlay, bit(kLayerGrid) && m_gridOverlay->GetAnyVisible(), m_bordersOverlay,
                              m_pBorderImages, bit(kLayerBorder) && m_bordersOverlay->GetVisible(), size, s);
    overlays.Start();

    // An area draws every layer, the canvas too whatever the format: it must look like the same
    // part of the whole map.
    const bool canvas = everyLayer || (mask & kLayerCanvas) != 0;
    if (canvas) {
        Message(progress, messages, "Rendering canvas...");
        prepared.Start();
        // A canvas layer that could not be drawn whole fails the render.
        bool complete = false;
        if (!DrawCanvasInBands(target, m_pDocVars->m_canvas, size, s, &complete))
            complete = m_pDocVars->m_canvas.DrawCanvas(target, size, 1.0, s, PreviewQuality(3), true);
        if (!complete)
            return false;
        drawn = true;
    } else if (!KeepsTransparency(format)) {
        SolidBrush white(Color(0xFFFFFFFFU));
        target->FillRectangle(&white, Rect(0, 0, int(W * s), int(H * s)));
    }
    // Before the progress lets events run, and before any item is drawn.
    prepared.Wait();
    if (!Progress(progress, 25))
        return false;

    bool shoreline = false;
    if (bit(kLayerShoreline) && m_pDocVars->m_shoreline && m_pDocVars->m_shoreline->GetAnyShow()) {
        shoreline = true;
        Message(progress, messages, "Rendering shoreline...");
        m_pDocVars->m_shoreline->DrawShoreline(target, size, m_pDocVars->m_landmasses, s, PreviewQuality(3));
        drawn = true;
    }
    if (!Progress(progress, 45))
        return false;

    auto& landmasses = m_pDocVars->m_landmasses;
    const size_t n = landmasses.size();
    if (n > 0)
        Message(progress, messages, "Rendering landmasses...");
    const unsigned long long childMask = everyLayer ? ~0ULL : mask;
    const bool childFlag = everyLayer ? true : children;
    for (size_t i = 1; i < n; ++i) {
        if (!Progress(progress, int(45.0 + 45.0 * double(i) / double(n))))
            return false;
        landmasses[i]->SetAppData(*GetAppData());
        // A translucent landmass whose bitmap cannot be made would vanish: the render fails.
        if (!DrawLandmassLayer(target, landmasses[i], s, childMask, childFlag, !everyLayer, &drawn))
            return false;
    }
    if (n > 0) {
        CLandmassItem* base = landmasses.front();
        base->SetAppData(*GetAppData());
        // (side by side only over the canvas alone: the shoreline and the islands stroke lines)
        bool any = false;
        if (!(n == 1 && !shoreline && area == nullptr &&
              DrawChildrenSideBySide(target, base, s, childMask, &any)))
            any = base->DrawLandmassChildren(target, s, childMask, childFlag, false);
        if (any)
            drawn = true;
        base->DrawAutoLabels(target, s, childMask, false, false);
    }

    const double zoom = m_zoomToolSettings.ZoomFactor;
    if (bit(kLayerGrid) && m_gridOverlay->GetAnyVisible()) {
        Message(progress, messages, "Rendering grid...");
        drawn = true;
        for (int k = 0; k < m_gridOverlay->GetNumberofGrids(); ++k) {
            if (!m_gridOverlay->GetVisible(k))
                continue;
            const CGridOptions grid = m_gridOverlay->GetGridOverlayOptions(k);
            // Every kind, dots as well, is drawn half its line width inside its working bitmap, so
            // the offset takes that half back as the screen's copy of the grid does: otherwise the
            // dots of an export or a print sat that far right of and below the window's.
            const double ox = int((W - grid.width) * 0.5) - std::ceil(grid.lineSize * 0.5);
            const double oy = int((H - grid.height) * 0.5) - std::ceil(grid.lineSize * 0.5);
            m_gridOverlay->DrawGridOverlay(target, size, PointF(REAL(ox), REAL(oy)), zoom, s, k, true,
                                           overlays.Lines(k));
        }
    }
    if (bit(kLayerProjection) && m_projectionOverlay->GetVisible()) {
        Message(progress, messages, "Rendering projection...");
        drawn = true;
        m_projectionOverlay->DrawProjectionOverlay(target, size, float(zoom), s, true);
    }
    if (bit(kLayerBorder) && m_bordersOverlay->GetVisible()) {
        Message(progress, messages, "Rendering border...");
        drawn = true;
        m_bordersOverlay->SetImageList(m_pBorderImages, m_pTextureImages);
        m_bordersOverlay->DrawBordersOverlay(target, size, zoom, s, true, overlays.Frame());
    }
    if (area != nullptr)
        target->TranslateTransform(REAL(area->X * s), REAL(area->Y * s));
    if (drawn)
        Message(progress, messages, "Writing output...");
    return drawn;
}

bool CVLTView::RenderMap(Graphics* target, double scale, unsigned long long mask, bool children,
                         const wxString& format, wxProgressDialog* progress, bool messages)
{
    return RenderLayers(target, scale, mask, children, format, progress, messages, false, nullptr);
}

bool CVLTView::RenderArea(Graphics* target, RectF area, double scale, const wxString& format,
                          wxProgressDialog* progress, bool messages)
{
    return RenderLayers(target, scale, ~0ULL, true, format, progress, messages, true, &area);
}

bool CVLTView::RenderSelection(Graphics* target, double s, const wxString& format, wxProgressDialog* progress,
                               bool messages)
{
    if (target == nullptr || m_pDocVars == nullptr)
        return false;
    CUtilities::SetGraphicsQuality(target, 3);
    if (Cancelled(progress))
        return false;
    auto& landmasses = m_pDocVars->m_landmasses;
    RectF S;
    bool first = true;
    for (size_t i = 0; i < landmasses.size(); ++i) {
        CLandmassItem* landmass = landmasses[i];
        const bool part = (i > 0 && landmass->IsSelected()) || landmass->IsChildSelected() ||
                          landmass->IsGrandchildSelected();
        if (!part)
            continue;
        const RectF r = landmass->GetSelectionRect(false);
        if (first)
            S = r;
        else
            RectF::Union(S, S, r);
        first = false;
    }
    if (KeepsTransparency(format)) {
        target->Clear(Color(0x00FFFFFFU));
    } else {
        SolidBrush white(Color(0xFFFFFFFFU));
        target->FillRectangle(&white, Rect(0, 0, int(S.Width * s), int(S.Height * s)));
    }
    target->TranslateTransform(REAL(-S.X * s), REAL(-S.Y * s));
    bool drawn = false;
    for (CLandmassItem* landmass : landmasses) {
        landmass->SetAppData(*GetAppData());
        if (landmass->IsSelected()) {
            landmass->Draw(target, false, false, s);
            landmass->DrawLandmassChildren(target, s, ~0ULL, true, false);
            drawn = true;
            landmass->DrawAutoLabels(target, s, ~0ULL, false, false);
        } else if (landmass->IsChildSelected()) {
            if (landmass->DrawLandmassChildren(target, s, ~0ULL, true, true))
                drawn = true;
            landmass->DrawAutoLabels(target, s, ~0ULL, true, false);
        }
    }
    target->TranslateTransform(REAL(S.X * s), REAL(S.Y * s));
    if (drawn)
        Message(progress, messages, "Writing output...");
    return drawn;
}

int CVLTView::GetPrintPageCount(wxSize pageSize, wxSize ppi) const
{
    const wxSize size = GetMapSize();
    const double s = m_printSettings.GetPrintScale();
    // The printout counts whole scaled pixels.
    return CountPrintPages(m_printSettings, int(size.GetWidth() * s), int(size.GetHeight() * s),
                           GetMapProperties().m_resolution, ppi, pageSize)
        .Count();
}

wxRect CVLTView::GetPrintPageArea(int page, wxSize pageSize, wxSize ppi) const
{
    return PrintPagePieceOf(page, pageSize, ppi).source;
}

PrintPagePiece CVLTView::PrintPagePieceOf(int page, wxSize pageSize, wxSize ppi) const
{
    const wxSize size = GetMapSize();
    const double s = m_printSettings.GetPrintScale();
    if (!(s > 0.0))
        return PrintPagePiece();
    // The printout counts whole scaled pixels.
    return PrintPageOf(m_printSettings, int(size.GetWidth() * s), int(size.GetHeight() * s),
                       GetMapProperties().m_resolution, ppi, pageSize, page);
}

namespace {

// Draws print page `area` (scaled map pixels) of the view's print settings onto a bitmap of the
// area's size over cleared pixel memory of its own (rows of area.width * 4 bytes), so that the
// base landmass's children may be drawn into that memory side by side. False when the render
// failed; nothing drawn still makes the (white) page.
bool DrawPrintPage(CVLTView& view, Bitmap* bitmap, BYTE* pixels, const wxRect& area)
{
    Graphics graphics(bitmap);
    if (graphics.GetLastStatus() != Ok)
        return false;
    graphics.SetClip(Rect(0, 0, area.width, area.height));
    graphics.TranslateTransform(REAL(-area.x), REAL(-area.y));
    const PrintPageTarget target{pixels, area.width, area.height, area.GetPosition(), wxRect()};
    const PrintPageOnThisThread drawing(target);
    const CPrintSettings& print = view.GetPrintSettings();
    const bool ok = view.RenderMap(&graphics, print.GetPrintScale(), print.GetPrintLayers(),
                                   print.GetExportChildren(), ".png", nullptr, false);
    // Nothing drawn still prints the white page; a failed layer does not.
    return ok || graphics.GetLastStatus() == Ok;
}

bool PrintableArea(const wxRect& area)
{
    return area.width > 0 && area.height > 0 && area.width <= kMaxBitmapSide && area.height <= kMaxBitmapSide;
}

} // namespace

Bitmap* CVLTView::RenderMapBitmap(unsigned long long mask, bool children)
{
    const wxSize size = GetMapSize();
    if (!PrintableArea(wxRect(size)))
        return nullptr;
    Bitmap* bitmap = NewClearedBitmapWithPixels(size.GetWidth(), size.GetHeight(), PixelFormat32bppPARGB);
    if (bitmap == nullptr || bitmap->GetLastStatus() != Ok) {
        delete bitmap;
        return nullptr;
    }
    bool ok = false;
    {
        Graphics graphics(bitmap);
        // Nothing drawn still makes the (clear) picture; a failed layer does not.
        ok = graphics.GetLastStatus() == Ok &&
             (RenderMap(&graphics, 1.0, mask, children, ".png", nullptr, false) || graphics.GetLastStatus() == Ok);
    }
    if (!ok) {
        delete bitmap;
        return nullptr;
    }
    return bitmap;
}

Bitmap* CVLTView::RenderPrintPage(int page, wxSize pageSize, wxSize ppi, wxSize* destination)
{
    const wxRect area = GetPrintPageArea(page, pageSize, ppi);
    if (!PrintableArea(area))
        return nullptr;
    // Only the page's part of the map: a bitmap of the whole scaled map for every page would
    // fail on large maps and print blank.
    // (over memory of its own: the children may be drawn side by side straight into it)
    Bitmap* bitmap = NewClearedBitmapWithPixels(area.width, area.height, PixelFormat32bppPARGB);
    if (bitmap == nullptr || bitmap->GetLastStatus() != Ok || !DrawPrintPage(*this, bitmap, KeptPixelsOf(bitmap), area)) {
        delete bitmap;
        return nullptr;
    }
    if (destination != nullptr)
        *destination = area.GetSize();
    return bitmap;
}

bool CVLTView::PrintPage(wxDC* dc, int page)
{
    if (dc == nullptr)
        return false;
    return PrintPage(dc, page, dc->GetSize(), dc->GetPPI());
}

bool CVLTView::PrintPage(wxDC* dc, int page, wxSize pageSize, wxSize ppi)
{
    if (dc == nullptr)
        return false;
    wxBitmap bitmap;
    if (!PrintPageBitmap(page, pageSize, ppi, &bitmap))
        return false;
    DrawPrintPageBitmap(dc, bitmap, page, pageSize, ppi);
    return true;
}

bool CVLTView::PrintPageBitmap(int page, wxSize pageSize, wxSize ppi, wxBitmap* out)
{
    if (out == nullptr)
        return false;
#ifdef __WXGTK3__
    // The page drawn straight into the memory of the toolkit bitmap's own image surface: an
    // opaque page's premultiplied pixels are the colours the surface holds (its fourth byte
    // unread), as the bitmap would make them from an image of the page, and the bitmap is drawn
    // on the page DC as it is, with nothing copied or converted.
    const wxRect area = GetPrintPageArea(page, pageSize, ppi);
    if (!PrintableArea(area))
        return false;
    wxBitmap surfaceBitmap(area.width, area.height, 24);
    cairo_t* cr = surfaceBitmap.IsOk() ? surfaceBitmap.CairoCreate() : nullptr;
    cairo_surface_t* surface = cr != nullptr ? cairo_get_target(cr) : nullptr;
    // A new image surface comes cleared (its pixel library clears the memory it allocates).
    if (surface != nullptr && cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS &&
        cairo_surface_get_type(surface) == CAIRO_SURFACE_TYPE_IMAGE &&
        cairo_image_surface_get_format(surface) == CAIRO_FORMAT_RGB24 &&
        cairo_image_surface_get_width(surface) == area.width &&
        cairo_image_surface_get_height(surface) == area.height &&
        cairo_image_surface_get_stride(surface) == area.width * 4 && cairo_image_surface_get_data(surface) != nullptr) {
        cairo_surface_flush(surface);
        BYTE* pixels = cairo_image_surface_get_data(surface);
        bool drawn = false, handed = false;
        {
            Bitmap bitmap(area.width, area.height, area.width * 4, PixelFormat32bppPARGB, pixels);
            drawn = bitmap.GetLastStatus() == Ok && DrawPrintPage(*this, &bitmap, pixels, area);
            if (drawn && !AllOpaque(pixels, area.width, area.height, std::ptrdiff_t(area.width) * 4)) {
                // A translucent page keeps its alpha: it goes over as an image.
                wxImage image;
                drawn = PageImage(&bitmap, area.width, area.height, &image);
                if (drawn)
                    *out = wxBitmap(image);
                handed = true;
            }
        }
        cairo_surface_mark_dirty(surface);
        cairo_destroy(cr);
        if (!drawn)
            return false;
        if (!handed)
            *out = surfaceBitmap;
        return out->IsOk();
    }
    if (cr != nullptr)
        cairo_destroy(cr);
#endif
    wxSize destination;
    std::unique_ptr<Bitmap> bitmap(RenderPrintPage(page, pageSize, ppi, &destination));
    if (!bitmap)
        return false;
    // The graphics library cannot draw on a printer context: the page goes over as an image.
    wxImage image;
    if (!PageImage(bitmap.get(), destination.GetWidth(), destination.GetHeight(), &image))
        return false;
    bitmap.reset();
    *out = wxBitmap(image);
    return out->IsOk();
}

namespace {

#ifdef __WXGTK3__
// Rounding an image's extents to the nearest whole point keeps its part that ends at partLow and
// partHigh (points along one side of the sheet) when the image ends at imageLow and imageHigh.
// A half point may round either way, and the writer keeps points in 256ths.
bool RoundedExtentsKeep(double imageLow, double imageHigh, double partLow, double partHigh)
{
    constexpr double kSlack = 1.0 / 256.0;
    return std::floor(imageLow + 0.5 + kSlack) <= partLow + kSlack &&
           std::ceil(imageHigh - 0.5 - kSlack) >= partHigh - kSlack;
}

// Pixels of margin before and after a bitmap along one of its sides.
struct Margins {
    int before = 0, after = 0;
};

// The fewest pixels of margin, before and after a bitmap `length` pixels long drawn from logical
// `at` along one side (across when `across`), that keep the whole bitmap within its extents
// rounded to whole points. `place` gives a device pixel's place in points along the sheet.
Margins MarginsKeepingEdges(wxDC* dc, bool across, int at, int length, const std::function<double(double)>& place)
{
    const auto keeps = [&](int before, int after) {
        const int all = length + before + after;
        const double start = across ? dc->LogicalToDeviceX(at - before) : dc->LogicalToDeviceY(at - before);
        const double size = across ? dc->LogicalToDeviceXRel(all) : dc->LogicalToDeviceYRel(all);
        const double perPixel = size / all;
        const double a = place(start), b = place(start + size);
        const double c = place(start + before * perPixel), d = place(start + (before + length) * perPixel);
        return RoundedExtentsKeep(std::min(a, b), std::max(a, b), std::min(c, d), std::max(c, d));
    };
    if (length <= 0 || keeps(0, 0))
        return Margins();
    // Half a point of margin keeps an edge whatever the rounding: a few pixels more are tried.
    const double size = across ? dc->LogicalToDeviceXRel(length) : dc->LogicalToDeviceYRel(length);
    const double pointsPerPixel = std::fabs(place(size) - place(0.0)) / length;
    const int most = pointsPerPixel > 0.0 ? std::min(64, int(std::ceil(0.5 / pointsPerPixel)) + 2) : 0;
    for (int total = 1; total <= 2 * most; ++total)
        for (int before = std::max(0, total - most); before <= std::min(total, most); ++before)
            if (keeps(before, total - before))
                return Margins{before, total - before};
    return Margins();
}

// The PostScript writer draws an image only within the image's extents rounded to the nearest
// whole points of the sheet: an edge more than half a point past a whole point loses a strip of
// the page's part of the map. That is so on an upright sheet (a tile or an offset that begins or
// ends a fraction of a point past a whole point) and on a PostScript sheet that stays upright
// under a page turned a quarter onto it. The bitmap to draw in its place, from where: the part
// with the fewest blank margins that bring its edges within the rounded extents (the bitmap itself
// where they are already; on other contexts and on PDF sheets the bitmap is drawn as it is).
wxBitmap KeepEdgesOnPostScriptSheet(wxDC* dc, const wxBitmap& bitmap, wxPoint* at)
{
    auto* cr = dynamic_cast<wxPrinterDC*>(dc) != nullptr ? static_cast<cairo_t*>(dc->GetHandle()) : nullptr;
    if (cr == nullptr || cairo_status(cr) != CAIRO_STATUS_SUCCESS)
        return bitmap;
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    // Turned a quarter: the page's x runs along the sheet's y, its y along the sheet's x.
    const bool turned = m.xx == 0.0 && m.yy == 0.0 && m.xy != 0.0 && m.yx != 0.0;
    const bool upright = m.xy == 0.0 && m.yx == 0.0 && m.xx != 0.0 && m.yy != 0.0;
    if (!turned && !(upright && cairo_surface_get_type(cairo_get_target(cr)) == CAIRO_SURFACE_TYPE_PS))
        return bitmap;
    // Where a device pixel along the page's x (or y) lies on the sheet, in points along the side
    // of the sheet that it runs along.
    const auto alongX = [cr, turned](double x) {
        double u = x, v = 0.0;
        cairo_user_to_device(cr, &u, &v);
        return turned ? v : u;
    };
    const auto alongY = [cr, turned](double y) {
        double u = 0.0, v = y;
        cairo_user_to_device(cr, &u, &v);
        return turned ? u : v;
    };
    const Margins across = MarginsKeepingEdges(dc, true, at->x, bitmap.GetWidth(), alongX);
    const Margins down = MarginsKeepingEdges(dc, false, at->y, bitmap.GetHeight(), alongY);
    if (across.before + across.after + down.before + down.after == 0)
        return bitmap;
    // White margins on an opaque page, clear ones on a translucent page.
    const wxImage part = bitmap.ConvertToImage();
    if (!part.IsOk())
        return bitmap;
    const int w = part.GetWidth(), h = part.GetHeight();
    const int pw = w + across.before + across.after, ph = h + down.before + down.after;
    wxImage padded(pw, ph, false);
    if (!padded.IsOk())
        return bitmap;
    std::memset(padded.GetData(), 0xFF, std::size_t(pw) * ph * 3);
    if (part.HasAlpha()) {
        padded.InitAlpha();
        std::memset(padded.GetAlpha(), 0, std::size_t(pw) * ph);
    }
    for (int y = 0; y < h; ++y) {
        const std::size_t to = std::size_t(y + down.before) * pw + across.before, from = std::size_t(y) * w;
        std::memcpy(padded.GetData() + to * 3, part.GetData() + from * 3, std::size_t(w) * 3);
        if (part.HasAlpha())
            std::memcpy(padded.GetAlpha() + to, part.GetAlpha() + from, std::size_t(w));
    }
    wxBitmap out(padded);
    if (!out.IsOk())
        return bitmap;
    at->x -= across.before;
    at->y -= down.before;
    return out;
}
#else
wxBitmap KeepEdgesOnPostScriptSheet(wxDC*, const wxBitmap& bitmap, wxPoint*) { return bitmap; }
#endif

} // namespace

void CVLTView::DrawPrintPageBitmap(wxDC* dc, const wxBitmap& bitmap, int page, wxSize pageSize, wxSize ppi) const
{
    if (dc == nullptr || !bitmap.IsOk())
        return;
    const double R = GetMapProperties().m_resolution > 0.0 ? GetMapProperties().m_resolution : 72.0;
    dc->SetUserScale(ppi.GetWidth() / R, ppi.GetHeight() / R);
    // The offset only where the page's part begins the map's first row or column of pages.
    wxPoint at = PrintPagePieceOf(page, pageSize, ppi).position;
    const wxBitmap drawn = KeepEdgesOnPostScriptSheet(dc, bitmap, &at);
    dc->DrawBitmap(drawn, at.x, at.y, false);
    dc->SetUserScale(1.0, 1.0);
}

// The vector renderers write each landmass's children through its own layer-ordered SVG form
// (DrawLandmassChildren on the writer).
bool CVLTView::CreateVectorMap(SvgGraphics* writer, double s, unsigned long long mask, bool children)
{
    if (writer == nullptr || m_pDocVars == nullptr)
        return false;
    if ((mask & kLayerCanvas) != 0)
        WriteVectorCanvas(writer, m_pDocVars->m_canvas, GetMapSize(), s);
    if (m_pDocVars->m_landmasses.empty())
        return false;
    auto& landmasses = m_pDocVars->m_landmasses;
    writer->StartGroup();
    bool c = landmasses.front()->DrawLandmassChildren(writer, s, mask, children, false);
    writer->EndGroup();
    if (landmasses.size() == 1)
        return c;
    if ((mask & kLayerLandmass) != 0) {
        for (size_t i = 1; i < landmasses.size(); ++i) {
            writer->StartGroup();
            static_cast<CItem*>(landmasses[i])->Draw(writer, s);
            landmasses[i]->DrawLandmassChildren(writer, s, mask, children, false);
            writer->EndGroup();
        }
        return true;
    }
    for (size_t i = 1; i < landmasses.size(); ++i) {
        writer->StartGroup();
        if (children && landmasses[i]->DrawLandmassChildren(writer, s, mask, true, false))
            c = true;
        writer->EndGroup();
    }
    return c;
}

void CVLTView::CreateVectorSelection(SvgGraphics* writer, double s)
{
    if (writer == nullptr || m_pDocVars == nullptr)
        return;
    auto& landmasses = m_pDocVars->m_landmasses;
    float x0 = 0.0f, y0 = 0.0f;
    bool first = true;
    for (size_t i = 0; i < landmasses.size(); ++i) {
        CLandmassItem* landmass = landmasses[i];
        if (!((i > 0 && landmass->IsSelected()) || landmass->IsChildSelected() || landmass->IsGrandchildSelected()))
            continue;
        const RectF r = landmass->GetSelectionRect(false);
        x0 = first ? r.X : std::min(x0, r.X);
        y0 = first ? r.Y : std::min(y0, r.Y);
        first = false;
    }
    writer->TranslateTransform(-x0 * s, -y0 * s);
    for (CLandmassItem* landmass : landmasses) {
        landmass->SetAppData(*GetAppData());
        if (landmass->IsSelected()) {
            writer->StartGroup();
            static_cast<CItem*>(landmass)->Draw(writer, s);
            landmass->DrawLandmassChildren(writer, s, ~0ULL, true, false);
            writer->EndGroup();
        } else if (landmass->IsChildSelected()) {
            for (CItem* child = landmass->GetFirstSelectedChild(); child != nullptr;
                 child = landmass->GetNextSelectedChild(child)) {
                writer->StartGroup();
                child->Draw(writer, s);
                child->DrawChildren(writer, s, ~0ULL, true, false);
                writer->EndGroup();
            }
        }
    }
}

void CVLTView::CreateVectorArea(SvgGraphics* writer, RectF area, double s)
{
    if (writer == nullptr || m_pDocVars == nullptr)
        return;
    writer->TranslateTransform(-area.X * s, -area.Y * s);
    WriteVectorCanvas(writer, m_pDocVars->m_canvas, GetMapSize(), s);
    auto& landmasses = m_pDocVars->m_landmasses;
    if (landmasses.empty())
        return;
    writer->StartGroup();
    landmasses.front()->DrawLandmassChildren(writer, s, ~0ULL, true, false);
    writer->EndGroup();
    for (size_t i = 1; i < landmasses.size(); ++i) {
        writer->StartGroup();
        static_cast<CItem*>(landmasses[i])->Draw(writer, s);
        landmasses[i]->DrawLandmassChildren(writer, s, ~0ULL, true, false);
        writer->EndGroup();
    }
}
