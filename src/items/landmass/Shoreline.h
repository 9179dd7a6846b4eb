#pragma once
// CShoreline: the ring styles drawn in the sea around a map's landmasses, and the worker that
// renders them into a cached ring bitmap off the user-interface thread. One per document (one
// more in the preview of the shoreline options dialog).
//
// The user-interface thread hands over copies of the landmass outlines (with zoom, quality,
// bitmap size and the changed rectangle) under the hand-over lock; the worker, polling every
// 50 ms, copies them to its working state and renders under the bitmap lock, then queues
// UWM_REDRAW_VIEW to the parent window. Where both locks are held the bitmap lock comes first;
// screen drawing only tries both and leaves the rings out of a frame when either is busy.
//
// Sources: Shoreline.cpp (style list and storage), ShorelineRings.cpp (drawing the styles),
// ShorelineWorker.cpp (hand-over, worker and composition).
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include <wx/event.h>
#include <wx/gdicmn.h>

#include "gdiplus/GdiplusTypes.h"
#include "items/landmass/ShorelineOptions.h"
#include "properties/PropertyEnums.h"

class CLandmassItem;
class CTileImageList;
class CXMLArchive;
namespace Gdiplus { class Bitmap; class Graphics; class GraphicsPath; }

// Queued to the parent window when a render finished (command event, id 0).
wxDECLARE_EVENT(UWM_REDRAW_VIEW, wxCommandEvent);

class CShoreline
{
public:
    // What the shoreline options dialog allows; loaded styles are held within these.
    static constexpr int kMaxLevel = 12;
    static constexpr int kMaxReach = 1000;
    static constexpr int kMaxOffset = 500;
    static constexpr size_t kMaxStyles = 5;
    static constexpr int kPollMilliseconds = 50;

    // One default (hidden) style; the worker started.
    CShoreline();
    // Stops and joins the worker (a render in progress finishes first).
    ~CShoreline();
    CShoreline(const CShoreline&) = delete;
    CShoreline& operator=(const CShoreline&) = delete;

    // ---- styles (Shoreline.cpp)
    void SetImageList(CTileImageList* list) { imageList = list; }
    // A copy of the style at index; the first for an index outside the list; defaults when empty.
    CShorelineOptions GetShorelineOptions(int index) const;
    // Flag-guarded assignment of the style at index; nothing outside the list.
    void SetShorelineOptions(CShorelineOptions options, int index);
    std::vector<CShorelineOptions> GetAllShorelineOptions() const { return styles; }
    void SetAllShorelineOptions(const std::vector<CShorelineOptions>& options);
    bool GetAnyShow() const;
    int GetNumberOfShorelines() const { return static_cast<int>(styles.size()); }
    // The largest reach plus offset of the shown styles; 0 when none is shown.
    double GetShorelineReach() const;
    // The style list: a count and the styles from 0.27 on, exactly one style before.
    void Serialize(CXMLArchive& ar, int fileVersionMajor, int fileVersionMinor);
    // Level, reach and offset brought within what the options dialog allows (negatives to 0).
    static void ClampRingValues(CShorelineOptions& options);

    // ---- drawing (ShorelineRings.cpp)
    // Every shown style around the working outlines, scaled by the zoom. The caller holds the
    // lock that guards the working outlines.
    void Draw(Gdiplus::Graphics* graphics, double zoom);

    // ---- hand-over and worker (ShorelineWorker.cpp)
    // The handler of the redraw event (the view's map window); null stops the events. Taken
    // under the parent lock, so a window that is closing is never posted to afterwards.
    void SetParent(wxEvtHandler* parent);
    // Hands the outlines of the landmasses (the first, the base one, excepted) to the worker
    // (deferred) or renders them at once on the calling thread. Nothing when no style is shown.
    void PreRenderShoreline(wxSize size, const std::vector<CLandmassItem*>& landmasses, double zoom,
                            PreviewQuality quality, Gdiplus::RectF dirty, bool deferred);
    // Draws the ring bitmap at (0, 0) when both locks are free and no hand-over waits.
    void RenderShorelines(Gdiplus::Graphics* graphics, wxSize size);
    // Draws the rings of the landmasses straight into the graphics (export, printing).
    void DrawShoreline(Gdiplus::Graphics* graphics, wxSize size, const std::vector<CLandmassItem*>& landmasses,
                       double zoom, PreviewQuality quality);
    // Whether a drawing of ring styles takes the rings kept from a drawing of the same outlines at
    // the same zoom, clip and ring values instead of growing the outlines again (on by default;
    // off builds them every time, the way the tests compare with). The pixels are the same.
    static void KeepRings(bool on);
    // Whether the worker thread runs (it may fail to start).
    bool HasWorker() const { return worker.joinable(); }
    // Whether a hand-over waits for the worker.
    bool IsPending() const { return pending.load(); }
    // Whether a hand-over waits or the worker draws one (its drawing is not in the bitmap yet).
    bool IsBusy() const { return pending.load() || drawing.load(); }
    // The number of renders so far (tests wait for one).
    int GetRenderCount() const { return renderCount.load(); }
    // A copy of the ring bitmap, taken under the bitmap lock; null when there is none.
    Gdiplus::Bitmap* CopyRingBitmap();
    // The working dirty rectangle of the last render.
    Gdiplus::RectF GetWorkingDirty();

private:
    void ShorelineWorkerThread();
    void DoShorelineWork();
    // A worker's render that ran out of memory: the ring bitmap and the working outlines given
    // back, the user told, the view asked to draw again without the rings.
    void RanOutOfMemory();
    // Copies of the outlines of the shown, shoreline-visible landmasses after the first.
    static void SelectOutlines(const std::vector<CLandmassItem*>& landmasses, std::vector<Gdiplus::GraphicsPath*>& out);
    static void FreePaths(std::vector<Gdiplus::GraphicsPath*>& paths);
    void DrawRings(Gdiplus::Graphics* graphics, const CShorelineOptions& style, double zoom);
    // The rings of the style around the working outlines at the zoom, one for each level.
    void BuildRings(const CPropertyEdge& edge, double zoom, std::vector<std::unique_ptr<Gdiplus::GraphicsPath>>& rings);
    void DrawSketch(Gdiplus::Graphics* graphics, const CShorelineOptions& style, double zoom, int blur);
    void DrawStroke(Gdiplus::Graphics* graphics, const CShorelineOptions& style, double zoom);

    // The rings of one ring style and what they were built from.
    struct KeptRings {
        std::vector<std::vector<Gdiplus::PointF>> points;   // of each working outline
        std::vector<std::vector<BYTE>> types;
        std::vector<int> fillModes;
        double zoom = 0.0;
        Gdiplus::RectF clip;
        int level = 0, reach = 0, offset = 0;
        std::vector<std::shared_ptr<Gdiplus::GraphicsPath>> rings;
    };
    // Whether two kept rings were built from the same.
    static bool SameKey(const KeptRings& a, const KeptRings& b);
    // The working outlines as a key of kept rings (the rings left empty).
    KeptRings RingsKey(const CPropertyEdge& edge, double zoom) const;
    // Copies of the rings kept under the key; false when there are none.
    bool TakeKeptRings(const KeptRings& key, std::vector<std::unique_ptr<Gdiplus::GraphicsPath>>& rings);
    void KeepRingsOf(KeptRings key, const std::vector<std::unique_ptr<Gdiplus::GraphicsPath>>& rings);

    std::thread worker;
    std::vector<CShorelineOptions> styles;
    CTileImageList* imageList = nullptr;  // not owned
    wxEvtHandler* parent = nullptr;        // not owned; guarded by the parent lock
    std::vector<Gdiplus::GraphicsPath*> pendingOutlines;
    std::vector<Gdiplus::GraphicsPath*> workingOutlines;
    double pendingZoom = 1.0;
    double workingZoom = 1.0;
    PreviewQuality pendingQuality = static_cast<PreviewQuality>(0);
    PreviewQuality workingQuality = static_cast<PreviewQuality>(0);
    wxSize pendingSize = wxSize(0, 0);
    wxSize workingSize = wxSize(0, 0);
    Gdiplus::RectF pendingDirty;
    Gdiplus::RectF workingDirty;
    Gdiplus::Bitmap* ringBitmap = nullptr;  // owned
    std::recursive_mutex bitmapLock;
    std::recursive_mutex handOverLock;
    // Held while the redraw event is posted, apart from the hand-over lock: the screen drawing
    // that handles the event would find the hand-over lock busy and leave the new rings out.
    std::mutex parentLock;
    std::atomic<bool> stop{false};
    // The worker's sleep between polls, which the destructor's stop cuts short.
    std::mutex sleepLock;
    std::condition_variable sleepEnds;
    std::atomic<bool> pending{false};
    std::atomic<bool> drawing{false};   // set with the hand-over taken, cleared once it is drawn
    std::atomic<int> renderCount{0};
    std::mutex keptLock;
    std::vector<KeptRings> kept;   // under keptLock, the latest last
};
