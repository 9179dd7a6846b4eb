#pragma once
// The mini map: a dockable pane showing a thumbnail of the active view's whole map, centred,
// with a black rectangle around the part the map window shows. A press or a left-button drag on
// the thumbnail asks the main frame to recentre the view there (UWM_MINIMAP_RECENTER, client data
// a heap wxRect the frame deletes). Rebuilds are throttled: at once when more than 200 ms passed
// since the last immediate one, else by a 250 ms timer that later updates restart; view-only
// updates never rebuild and leave a deferred rebuild waiting.
//
// The source image belongs to the view. The shared overload keeps the image alive until the next
// update replaces it; with the borrowing overload the caller must WithdrawSource before it frees
// or replaces the image, so that a deferred rebuild never reads a released image.
#include <functional>
#include <cstdint>
#include <memory>
#include <vector>
#include <wx/event.h>
#include <wx/panel.h>
#include <wx/thread.h>
#include <wx/timer.h>

#include "gdiplus/GdiplusTypes.h"

class CAppData;
namespace Gdiplus {
class Bitmap;
}

// Posted by the mini map to the top window: client data a heap wxRect (x, y, width, height) whose
// x / (x + width - 1) and y / (y + height - 1) are the pressed point's fractions of the thumbnail.
wxDECLARE_EVENT(UWM_MINIMAP_RECENTER, wxCommandEvent);

class CMiniMapWnd : public wxPanel
{
public:
    // The arguments are not used: any id, default position and size, no border, name "panel".
    explicit CMiniMapWnd(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                         const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL | wxNO_BORDER,
                         const wxString& name = "panel");
    ~CMiniMapWnd() override;

    // A new map image (none: blank the pane), the visible area in map-window pixels, the view
    // context (its zoom factor), whether only the visible area changed, and the changed part of
    // the image in image pixels.
    void SetMiniMap(std::shared_ptr<Gdiplus::Bitmap> image, Gdiplus::Rect visible, CAppData appData, bool viewOnly,
                    Gdiplus::RectF changed);
    // The same with a borrowed image (see WithdrawSource).
    void SetMiniMap(Gdiplus::Bitmap* image, Gdiplus::Rect visible, CAppData appData, bool viewOnly,
                    Gdiplus::RectF changed);
    // Forgets the source when it is this image and drops a deferred rebuild; the thumbnail stays.
    void WithdrawSource(const Gdiplus::Bitmap* image);

    // Rebuilds the thumbnail from the pending part of the source.
    void CreateMiniMapThumb();
    // Starts drawing, on a thread beside the caller's, the thumbnail that the next update of this
    // image with this changed part would rebuild (a map's first thumbnail, drawn while the frame
    // paints). The rebuild that follows takes it when all it was drawn from still stands (the
    // image, the part, the pane's size, the thumbnail it was drawn over), and draws its own else.
    void PrepareRebuild(std::shared_ptr<Gdiplus::Bitmap> image, Gdiplus::RectF changed);
    // Waits until a drawing PrepareRebuild started has read its image: the image may change then.
    void FinishPreparedReads();
    // A press at a client point: on the thumbnail, posts the recentre request.
    void CenterPreview(wxPoint point);

    // The clock in milliseconds that the throttle reads (the local clock unless replaced), and a
    // reset of the program-wide throttle state (the first update starts it again).
    static void SetClock(std::function<long long()> clock);
    static void ResetThrottle();
    // How many bands of rows a rebuild draws side by side: 0 (the default) chooses by the
    // source's size, 1 draws on the calling thread alone.
    static void SetThumbnailBands(int bands);

    // ---- state
    Gdiplus::Bitmap* GetThumbnail() const { return m_thumbnail; }
    Gdiplus::Bitmap* GetSource() const { return m_source.get(); }
    Gdiplus::Rect GetVisibleArea() const { return m_visible; }
    wxSize GetTargetSize() const { return m_targetSize; }
    Gdiplus::RectF GetPendingRect() const { return m_pending; }
    wxSize GetLastPaintedSize() const { return m_lastPaintedSize; }
    bool LastPaintFilledAll() const { return m_lastPaintFilledAll; }
    int GetRebuildCount() const { return m_rebuilds; }
    // The bands the last rebuild drew (1: one band, or one plain draw; for a rebuild of the
    // changed rows alone, their runs, 0 when none changed).
    int GetLastBandCount() const { return m_lastBands; }
    // How many rebuilds took a thumbnail PrepareRebuild drew.
    int GetPreparedRebuildsTaken() const { return m_preparedTaken; }
    // The thumbnail rows the last rebuild drew (all of its rows, or only the bands over source
    // rows that changed since the rebuild before).
    int GetLastRowsDrawn() const { return m_lastRowsDrawn; }
    wxTimer& GetRefreshTimer() { return m_refreshTimer; }

private:
    // What the pane's picture is drawn from, besides the pane's size: the thumbnail (and how
    // many rebuilds drew into it), the view rectangle and the zoom it is divided by.
    struct Picture {
        const Gdiplus::Bitmap* thumbnail;
        int rebuilds;
        int x, y, width, height;  // the view's frame (ViewFrame)
        bool operator==(const Picture&) const = default;
    };
    Picture CurrentPicture() const;
    // The frame around the part of the map in view, on the thumbnail (from its top-left corner):
    // the visible area at the fit scale taken back from the zoom, rounded once, and kept on the
    // thumbnail. Empty without a thumbnail.
    Gdiplus::Rect ViewFrame() const;
    // Whether a paint now would show other pixels than the pane shows after the last paint, whose
    // picture was drawn from before.
    bool RepaintChanges(const Picture& before) const;
    void ApplyUpdate(std::shared_ptr<Gdiplus::Bitmap> image, Gdiplus::Rect visible, const CAppData& appData,
                bool viewOnly, Gdiplus::RectF changed);
    // The thumbnail a rebuild of this part over what the pane shows now draws, begun on a thread
    // of its own, and what it is drawn from.
    struct Prepared;
    void DropPrepared();
    void OnPaint(wxPaintEvent& event);
    void OnEraseBackground(wxEraseEvent& event);
    void OnRefreshTimer(wxTimerEvent& event);
    void OnLButtonDown(wxMouseEvent& event);
    void OnMouseMove(wxMouseEvent& event);
    void OnSize(wxSizeEvent& event);

    wxSize m_lastPaintedSize{0, 0};
    Gdiplus::Bitmap* m_thumbnail = nullptr;
    Gdiplus::Rect m_visible{0, 0, 0, 0};
    // the same before it was cut to whole pixels: divided by the zoom, each pixel cut would
    // otherwise move the frame by up to one over the zoom (four pixels at 25 %)
    Gdiplus::RectF m_visibleExact{0, 0, 0, 0};
    wxSize m_targetSize{0, 0};
    std::shared_ptr<Gdiplus::Bitmap> m_source;
    Gdiplus::RectF m_pending{0, 0, 0, 0};
    std::unique_ptr<CAppData> m_appData;   // the view context, copied
    wxMutex m_mutex{wxMUTEX_RECURSIVE};
    wxTimer m_refreshTimer;
    bool m_lastPaintFilledAll = false;
    int m_rebuilds = 0;
    int m_lastBands = 1;
    std::unique_ptr<Prepared> m_prepared;
    int m_preparedTaken = 0;
    // What the last rebuild drew, when the thumbnail holds exactly what drawing its pending part
    // of the source in bands as the source stood then gives: the part, the sizes and bands, the
    // thumbnail, and the values of each strip of the source's rows then. A rebuild of the same
    // part into the same thumbnail draws again only the bands over strips that changed since: the
    // others would come out as they are.
    struct Drawn {
        bool valid = false;
        Gdiplus::RectF pending{0, 0, 0, 0};
        int bw = 0, bh = 0, tw = 0, th = 0, bands = 0;
        const Gdiplus::Bitmap* thumbnail = nullptr;
        std::vector<std::uint64_t> strips;   // kStripLanes values a strip
    };
    Drawn m_drawn;
    int m_lastRowsDrawn = 0;

    wxDECLARE_EVENT_TABLE();
};
