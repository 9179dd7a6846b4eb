// CShoreline: handing landmass outlines to the worker, the worker's loop and its renders into
// the ring bitmap, and composing that bitmap on the screen without ever waiting for a lock.
#include <chrono>
#include <new>

#include "gdiplus/Gdiplus.h"
#include "geometry/Utilities.h"
#include "items/landmass/LandmassItem.h"
#include "items/landmass/Shoreline.h"

using namespace Gdiplus;

namespace {

// The largest ring bitmap: the raster surfaces' side limit and 2^28 pixels (1 GiB).
constexpr double kMaxBitmapPixels = double(1 << 28);

} // namespace

void CShoreline::SetParent(wxEvtHandler* handler)
{
    std::lock_guard<std::mutex> guard(parentLock);
    parent = handler;
}

void CShoreline::SelectOutlines(const std::vector<CLandmassItem*>& landmasses, std::vector<GraphicsPath*>& out)
{
    // The base landmass (the first) spans the canvas and never gets a shoreline.
    for (size_t i = 1; i < landmasses.size(); ++i) {
        CLandmassItem* landmass = landmasses[i];
        if (landmass != nullptr && landmass->GetVisibility() && landmass->GetShorelineVisibility())
            out.push_back(landmass->GetItemPath()->Clone());
    }
}

void CShoreline::PreRenderShoreline(wxSize size, const std::vector<CLandmassItem*>& landmasses, double zoom,
                                    PreviewQuality quality, RectF dirty, bool deferred)
{
    if (!GetAnyShow())
        return;
    if (!deferred) {
        workingZoom = zoom;
        workingQuality = quality;
        workingSize = size;
        FreePaths(workingOutlines);
        SelectOutlines(landmasses, workingOutlines);
        workingDirty = dirty;
        DoShorelineWork();
        return;
    }
    std::lock_guard<std::recursive_mutex> guard(handOverLock);
    pendingZoom = zoom;
    pendingQuality = quality;
    pendingSize = size;
    FreePaths(pendingOutlines);
    SelectOutlines(landmasses, pendingOutlines);
    if (!pending) {
        pendingDirty = dirty;
    } else if (pendingDirty.Width == 0.0f) {
        // the whole bitmap is due already
    } else if (dirty.Width == 0.0f) {
        pendingDirty = dirty;
    } else {
        const REAL left = std::min(pendingDirty.X, dirty.X);
        const REAL top = std::min(pendingDirty.Y, dirty.Y);
        const REAL right = std::max(pendingDirty.X + pendingDirty.Width, dirty.X + dirty.Width);
        const REAL bottom = std::max(pendingDirty.Y + pendingDirty.Height, dirty.Y + dirty.Height);
        pendingDirty = RectF(left, top, right - left, bottom - top);
    }
    pending = true;
}

void CShoreline::ShorelineWorkerThread()
{
    while (!stop) {
        if (pending) {
            try {
                {
                    std::lock_guard<std::recursive_mutex> guard(handOverLock);
                    drawing = true;
                    pending = false;
                    workingZoom = pendingZoom;
                    workingQuality = pendingQuality;
                    workingSize = pendingSize;
                    FreePaths(workingOutlines);
                    workingOutlines.reserve(pendingOutlines.size());
                    for (GraphicsPath* path : pendingOutlines)
                        workingOutlines.push_back(path->Clone());
                    workingDirty = pendingDirty;
                }
                DoShorelineWork();
            } catch (const std::bad_alloc&) {
                RanOutOfMemory();
            }
            drawing = false;
        }
        // The poll's sleep; a stop ends it at once, so that closing a map does not wait for it.
        std::unique_lock<std::mutex> sleeping(sleepLock);
        sleepEnds.wait_for(sleeping, std::chrono::milliseconds(kPollMilliseconds), [this] { return stop.load(); });
    }
}

void CShoreline::RanOutOfMemory()
{
    // the rings' memory is given back: no rings until the next hand-over draws them
    {
        std::lock_guard<std::recursive_mutex> guard(bitmapLock);
        delete ringBitmap;
        ringBitmap = nullptr;
        FreePaths(workingOutlines);
    }
    CItem::TellRanOutOfMemory();
    std::lock_guard<std::mutex> guard(parentLock);
    if (parent != nullptr)
        wxQueueEvent(parent, new wxCommandEvent(UWM_REDRAW_VIEW, 0));
}

void CShoreline::DoShorelineWork()
{
    {
        std::lock_guard<std::recursive_mutex> guard(bitmapLock);
        bool clip = false;
        if (workingDirty.Width == 0.0f || ringBitmap == nullptr) {
            delete ringBitmap;
            ringBitmap = nullptr;
            const double w = workingSize.GetWidth(), h = workingSize.GetHeight();
            if (BitmapSizeFits(w, h, kMaxBitmapPixels)) {
                ringBitmap = new Bitmap(workingSize.GetWidth(), workingSize.GetHeight(), PixelFormat32bppPARGB);
                if (ringBitmap->GetLastStatus() != Ok) {
                    // A map-size bitmap can fail on very large maps: no rings rather than a
                    // drawing through a broken bitmap.
                    delete ringBitmap;
                    ringBitmap = nullptr;
                }
            }
        } else {
            clip = true;
        }
        if (ringBitmap != nullptr) {
            Graphics graphics(ringBitmap);
            if (clip) {
                graphics.SetClip(workingDirty, CombineModeReplace);
                graphics.Clear(Color(0x00FFFFFF));
            }
            CUtilities::SetGraphicsQuality(&graphics, workingQuality);
            Draw(&graphics, workingZoom);
        }
    }
    CItem::RenderSucceeded();
    ++renderCount;
    // The window is read and posted to under the parent lock, which SetParent(nullptr) takes
    // when the view closes: a destroyed window is never posted to. Not the hand-over lock: the
    // event may be handled before the post returns, and the screen would find that lock busy.
    std::lock_guard<std::mutex> guard(parentLock);
    if (parent != nullptr && !pending)
        wxQueueEvent(parent, new wxCommandEvent(UWM_REDRAW_VIEW, 0));
}

void CShoreline::RenderShorelines(Graphics* graphics, wxSize)
{
    if (graphics == nullptr)
        return;
    std::unique_lock<std::recursive_mutex> bitmapGuard(bitmapLock, std::try_to_lock);
    if (!bitmapGuard.owns_lock())
        return;
    std::unique_lock<std::recursive_mutex> handOverGuard(handOverLock, std::try_to_lock);
    if (!handOverGuard.owns_lock())
        return;
    if (!pending && ringBitmap != nullptr && GetAnyShow()) {
        const REAL w = static_cast<REAL>(ringBitmap->GetWidth());
        const REAL h = static_cast<REAL>(ringBitmap->GetHeight());
        graphics->DrawImage(ringBitmap, RectF(0.0f, 0.0f, w, h), 0.0f, 0.0f, w, h, UnitPixel);
    }
}

void CShoreline::DrawShoreline(Graphics* graphics, wxSize size, const std::vector<CLandmassItem*>& landmasses,
                               double zoom, PreviewQuality quality)
{
    std::lock_guard<std::recursive_mutex> bitmapGuard(bitmapLock);
    std::lock_guard<std::recursive_mutex> handOverGuard(handOverLock);
    workingDirty = RectF(0.0f, 0.0f, 0.0f, 0.0f);
    workingZoom = zoom;
    workingQuality = quality;
    workingSize = size;
    FreePaths(workingOutlines);
    SelectOutlines(landmasses, workingOutlines);
    Draw(graphics, zoom);
}

Bitmap* CShoreline::CopyRingBitmap()
{
    std::lock_guard<std::recursive_mutex> guard(bitmapLock);
    if (ringBitmap == nullptr)
        return nullptr;
    return ringBitmap->Clone(Rect(0, 0, static_cast<INT>(ringBitmap->GetWidth()),
                                  static_cast<INT>(ringBitmap->GetHeight())),
                             PixelFormat32bppPARGB);
}

RectF CShoreline::GetWorkingDirty()
{
    std::lock_guard<std::recursive_mutex> guard(bitmapLock);
    return workingDirty;
}
