#include "windows/MiniMapWnd.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <exception>
#include <thread>
#include <utility>
#include <vector>
#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/settings.h>
#include <wx/time.h>
#include "archive/ParallelRanges.h"
#include "archive/art/Thumbnails.h"
#include "gdiplus/KeptPixels.h"
#include "items/core/parent/ConcurrentPreRender.h"
#include "view/ViewEvents.h"
#include "gdiplus/Gdiplus.h"
#include "items/core/AppData.h"

using namespace Gdiplus;

wxDEFINE_EVENT(UWM_MINIMAP_RECENTER, wxCommandEvent);

namespace {

constexpr int kRefreshTimerId = 1;

// Program-wide throttle state (the program has one mini map).
bool g_started = false;
long long g_lastRebuild = 0;
RectF g_previousRebuild(0, 0, 0, 0);
std::function<long long()> g_clock;

long long Now()
{
    return g_clock ? g_clock() : wxGetLocalTimeMillis().GetValue();
}

// Left, top of the minima; right, bottom of the maxima; empty rectangles take part.
RectF Unite(const RectF& a, const RectF& b)
{
    const REAL left = std::min(a.X, b.X), top = std::min(a.Y, b.Y);
    const REAL right = std::max(a.X + a.Width, b.X + b.Width), bottom = std::max(a.Y + a.Height, b.Y + b.Height);
    return RectF(left, top, right - left, bottom - top);
}

// The part of a rectangle on an image of bw x bh pixels. The pending part only grows and
// outlives the map it grew on: the next map opened, or this one shrunk, may be smaller, and
// drawn from past its edges the thumbnail's last rows and columns would blend with nothing.
RectF OnTheImage(const RectF& part, int bw, int bh)
{
    const REAL left = std::max(part.X, REAL(0)), top = std::max(part.Y, REAL(0));
    const REAL right = std::min(part.X + part.Width, REAL(bw)), bottom = std::min(part.Y + part.Height, REAL(bh));
    return RectF(left, top, std::max(right - left, REAL(0)), std::max(bottom - top, REAL(0)));
}

void NoDelete(Bitmap*) {}

int g_bands = 0;   // 0: chosen by the source's size

// Sources below this many pixels are scaled on the calling thread alone (in one band).
constexpr double kFewestBandedPixels = 1024.0 * 1024.0;
// Only a draw that shrinks the source this much or more along both sides is drawn in bands (of
// strips): the library samples such a draw afresh for every row, where its enlarging and mildly
// shrinking draws step from row to row.
constexpr double kLeastBandedShrink = 1.5;

// The zoom the view rectangle is divided by.
double PaintedZoom(const CAppData& data)
{
    const double z = data.GetZoom();
    return z > 0.0 ? z : 1.0;
}

void SetThumbQuality(Graphics& graphics)
{
    graphics.SetSmoothingMode(SmoothingModeNone);
    graphics.SetCompositingMode(CompositingModeSourceCopy);
    graphics.SetCompositingQuality(CompositingQualityHighSpeed);
}

// The scaled draw of a big source takes most of a rebuild. Each destination pixel is sampled from
// the source on its own, so bands of the thumbnail's rows are drawn on threads side by side, each
// through bitmaps of its own over the source's and the thumbnail's memory. The library does not
// draw an image under a clip exactly as it draws it unclipped: it fits its fixed-point transform
// to the centre of the part it draws, so that a clip moves that part's pixels in their last bit.
// Every draw in bands therefore draws the same strips of rows, each under a clip of its own rows,
// whatever the number of bands (one included): a band is a run of whole strips.
constexpr int kMostThumbStrips = 64;

// The rows of a strip of a thumbnail th rows high.
int ThumbStripRows(int th)
{
    return std::max(1, (th + kMostThumbStrips - 1) / kMostThumbStrips);
}

int ThumbStrips(int th)
{
    const int rows = ThumbStripRows(th);
    return (th + rows - 1) / rows;
}

// The bands it would draw the source's pending part in; 0 when it is drawn in one plain draw.
int ThumbBands(Bitmap* source, Bitmap* thumbnail)
{
    const int bw = int(source->GetWidth()), bh = int(source->GetHeight());
    const int tw = int(thumbnail->GetWidth()), th = int(thumbnail->GetHeight());
    if (th <= 0 || source->GetPixelFormat() != PixelFormat32bppPARGB)
        return 0;
    // (the library steps from row to row in enlarging and mildly shrinking draws, whose strips'
    // first rows would differ from the rows of one plain draw: those stay plain)
    if (double(bw) < kLeastBandedShrink * tw || double(bh) < kLeastBandedShrink * th)
        return 0;
    if (KeptPixelsOf(source) == nullptr || KeptPixelsOf(thumbnail) == nullptr)
        return 0;
    int bands = g_bands;
    if (bands == 0)
        bands = double(bw) * double(bh) >= kFewestBandedPixels ? concurrentprerender::Workers() : 1;
    return std::clamp(bands, 1, ThumbStrips(th));
}

// The pending part drawn into the thumbnail's rows of each range (first row, end row: runs of
// whole strips), the ranges side by side, each strip under a clip of its rows, through bitmaps of
// its own over the source's and the thumbnail's memory; false after a failure (the rows drawn by
// then may differ).
bool DrawThumbRows(Bitmap* sourceBitmap, Bitmap* thumbnail, const RectF& pending, const RectF& destination,
                   const std::vector<std::pair<INT, INT>>& rows)
{
    const int bw = int(sourceBitmap->GetWidth()), bh = int(sourceBitmap->GetHeight());
    const int tw = int(thumbnail->GetWidth()), th = int(thumbnail->GetHeight());
    BYTE* source = KeptPixelsOf(sourceBitmap);
    BYTE* target = KeptPixelsOf(thumbnail);
    if (source == nullptr || target == nullptr)
        return false;
    const INT strip = ThumbStripRows(th);
    std::atomic<bool> failed{false};
    RunRangesInParallel(rows.size(), 1, rows.size(), [&](size_t begin, size_t end) {
        for (size_t k = begin; k < end; ++k) {
            Bitmap from(bw, bh, bw * 4, PixelFormat32bppPARGB, source);
            Bitmap into(tw, th, tw * 4, PixelFormat32bppPARGB, target);
            Graphics graphics(&into);
            SetThumbQuality(graphics);
            for (INT top = rows[k].first; top < rows[k].second; top += strip) {
                graphics.SetClip(Rect(0, top, tw, std::min(strip, rows[k].second - top)), CombineModeReplace);
                if (graphics.DrawImage(&from, destination, pending.X, pending.Y, pending.Width, pending.Height,
                                       UnitPixel) != Ok)
                    failed = true;
            }
        }
    });
    return !failed;
}

// The rows of band k of a thumbnail th rows high drawn in bands: its run of whole strips.
std::pair<INT, INT> BandRows(int k, int bands, int th)
{
    const size_t strips = size_t(ThumbStrips(th)), rows = size_t(ThumbStripRows(th));
    const size_t first = strips * size_t(k) / size_t(bands), end = strips * size_t(k + 1) / size_t(bands);
    return {INT(std::min(size_t(th), first * rows)), INT(std::min(size_t(th), end * rows))};
}

// The pending part drawn in bands; the bands drawn, 0 when not drawn so (a plain draw draws it).
int DrawThumbInBands(Bitmap* sourceBitmap, Bitmap* thumbnail, const RectF& pending, const RectF& destination)
{
    const int bands = ThumbBands(sourceBitmap, thumbnail);
    if (bands < 1)
        return 0;
    const int th = int(thumbnail->GetHeight());
    std::vector<std::pair<INT, INT>> rows;
    for (int k = 0; k < bands; ++k)
        rows.push_back(BandRows(k, bands, th));
    // (after a failure the plain draw redraws every row)
    return DrawThumbRows(sourceBitmap, thumbnail, pending, destination, rows) ? bands : 0;
}

// The source's rows are told apart in strips of kStripRows rows: each strip by kStripLanes
// running values, its 64-bit words dealt to the lanes in turn, each word mixed into its lane by
// a multiply-rotate round. A change of any word changes its lane's value; unrelated changes that
// leave every lane as it was are as likely as guessing a 64-bit number.
constexpr size_t kStripRows = 8;
constexpr size_t kStripLanes = 4;

std::uint64_t MixWord(std::uint64_t lane, std::uint64_t word)
{
    constexpr std::uint64_t kPrime1 = 0x9E3779B185EBCA87ull, kPrime2 = 0xC2B2AE3D27D4EB4Full;
    lane += word * kPrime2;
    lane = (lane << 31) | (lane >> 33);
    return lane * kPrime1;
}

// The values of every strip of a w x h source of 4-byte pixels (rows of w * 4 bytes), strip
// after strip; the strips are read side by side (the walk is bound by memory).
std::vector<std::uint64_t> StripValues(const BYTE* pixels, int w, int h)
{
    const size_t rowBytes = size_t(w) * 4, strips = (size_t(h) + kStripRows - 1) / kStripRows;
    std::vector<std::uint64_t> values(strips * kStripLanes);
    constexpr size_t kStripsPerChunk = 16, kThreads = 8;
    RunRangesInParallel(strips, kStripsPerChunk, kThreads, [&](size_t begin, size_t end) {
        for (size_t strip = begin; strip < end; ++strip) {
            const size_t rows = std::min(kStripRows, size_t(h) - strip * kStripRows);
            const BYTE* at = pixels + strip * kStripRows * rowBytes;
            const size_t bytes = rows * rowBytes;
            std::uint64_t lanes[kStripLanes] = {1, 2, 3, 4};
            size_t i = 0;
            for (; i + 8 * kStripLanes <= bytes; i += 8 * kStripLanes)
                for (size_t k = 0; k < kStripLanes; ++k) {
                    std::uint64_t word;
                    std::memcpy(&word, at + i + 8 * k, 8);
                    lanes[k] = MixWord(lanes[k], word);
                }
            // the last bytes (a multiple of four), a word each, the last one short
            for (size_t k = 0; i < bytes; i += 8, ++k) {
                std::uint64_t word = 0;
                std::memcpy(&word, at + i, std::min<size_t>(8, bytes - i));
                lanes[k] = MixWord(lanes[k], word);
            }
            std::memcpy(values.data() + strip * kStripLanes, lanes, sizeof lanes);
        }
    });
    return values;
}

// The bands (of those a draw in bands draws) whose rows a draw of the source (bh rows into th)
// may write differently when the strips whose values differ changed, as their rows. A thumbnail
// row is sampled from the source rows under it and, to be sure, from two rows' worth more on each
// side and a few rows besides. (A band is drawn again strip by strip, each under its very clip, as
// every draw in bands draws it.)
std::vector<std::pair<INT, INT>> BandsOverChangedStrips(const std::vector<std::uint64_t>& before,
                                                        const std::vector<std::uint64_t>& now, int bh, int th, int bands)
{
    std::vector<bool> changed(size_t(bands), false);
    const double sy = double(bh) / double(th);
    const double margin = 2.0 * sy + 4.0;
    const size_t strips = now.size() / kStripLanes;
    for (size_t strip = 0; strip < strips; ++strip) {
        if (std::memcmp(before.data() + strip * kStripLanes, now.data() + strip * kStripLanes,
                        kStripLanes * sizeof(std::uint64_t)) == 0)
            continue;
        const double top = double(strip * kStripRows), bottom = std::min(double(bh), top + double(kStripRows));
        const INT first = INT(std::max(0.0, std::floor((top - margin) / sy) - 1.0));
        const INT end = INT(std::min(double(th), std::ceil((bottom + margin) / sy) + 1.0));
        for (int k = 0; k < bands; ++k) {
            const std::pair<INT, INT> rows = BandRows(k, bands, th);
            if (rows.first < end && first < rows.second)
                changed[size_t(k)] = true;
        }
    }
    std::vector<std::pair<INT, INT>> rows;
    for (int k = 0; k < bands; ++k)
        if (changed[size_t(k)])
            rows.push_back(BandRows(k, bands, th));
    return rows;
}

} // namespace

// The thumbnail PrepareRebuild draws, and what it is drawn from: the image, the pending part
// (with the change it was given) and the last rebuild's part, the thumbnail's size, and the
// thumbnail it is drawn over (its pixels copied) with the rebuilds that had drawn into it.
struct CMiniMapWnd::Prepared {
    std::shared_ptr<Bitmap> source;
    RectF pending, previous;
    int tw = 0, th = 0;
    const Bitmap* over = nullptr;
    int rebuilds = 0;
    Bitmap* result = nullptr;
    int bands = 0;
    std::thread thread;
    ~Prepared()
    {
        if (thread.joinable())
            thread.join();
        delete result;
    }
};

wxBEGIN_EVENT_TABLE(CMiniMapWnd, wxPanel)
    EVT_PAINT(CMiniMapWnd::OnPaint)
    EVT_ERASE_BACKGROUND(CMiniMapWnd::OnEraseBackground)
    EVT_TIMER(kRefreshTimerId, CMiniMapWnd::OnRefreshTimer)
    EVT_LEFT_DOWN(CMiniMapWnd::OnLButtonDown)
    EVT_MOTION(CMiniMapWnd::OnMouseMove)
    EVT_SIZE(CMiniMapWnd::OnSize)
wxEND_EVENT_TABLE()

CMiniMapWnd::CMiniMapWnd(wxWindow* parent, wxWindowID, const wxPoint&, const wxSize&, long, const wxString&)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER, "panel"),
      m_appData(std::make_unique<CAppData>()), m_refreshTimer(this, kRefreshTimerId)
{
}

CMiniMapWnd::~CMiniMapWnd()
{
    m_refreshTimer.Stop();
    DropPrepared();
    delete m_thumbnail;
}

void CMiniMapWnd::SetClock(std::function<long long()> clock)
{
    g_clock = std::move(clock);
}

void CMiniMapWnd::ResetThrottle()
{
    g_started = false;
    g_lastRebuild = 0;
    g_previousRebuild = RectF(0, 0, 0, 0);
}

void CMiniMapWnd::SetMiniMap(std::shared_ptr<Bitmap> image, Rect visible, CAppData appData, bool viewOnly,
                             RectF changed)
{
    ApplyUpdate(std::move(image), visible, appData, viewOnly, changed);
}

void CMiniMapWnd::SetMiniMap(Bitmap* image, Rect visible, CAppData appData, bool viewOnly, RectF changed)
{
    std::shared_ptr<Bitmap> borrowed;
    if (image != nullptr)
        borrowed = image == m_source.get() ? m_source : std::shared_ptr<Bitmap>(image, NoDelete);
    ApplyUpdate(std::move(borrowed), visible, appData, viewOnly, changed);
}

void CMiniMapWnd::WithdrawSource(const Bitmap* image)
{
    wxMutexLocker lock(m_mutex);
    if (m_prepared != nullptr && m_prepared->source.get() == image)
        DropPrepared();
    if (image == nullptr || image != m_source.get())
        return;
    m_refreshTimer.Stop();
    m_source.reset();
}

void CMiniMapWnd::ApplyUpdate(std::shared_ptr<Bitmap> image, Rect visible, const CAppData& appData, bool viewOnly,
                         RectF changed)
{
    if (!g_started) {
        g_started = true;
        g_lastRebuild = Now();
    }
    // A deferred rebuild waits for the timer unless this update replaces it (a new image
    // rebuilds or restarts the timer below) or takes the image away. A view-only update keeps
    // it: dropped, the thumbnail would show the map as it was before the edit (or nothing, after
    // an open) until the next edit.
    if (image == nullptr || !viewOnly)
        m_refreshTimer.Stop();
    wxMutexLocker lock(m_mutex);
    const Picture before = CurrentPicture();
    *m_appData = appData;
    if (image != nullptr) {
        const wxSize client = GetClientSize();
        const int bw = int(image->GetWidth()), bh = int(image->GetHeight());
        double s = 0.0;
        if (bw > 0 && bh > 0)
            s = std::min(double(client.x) / bw, double(client.y) / bh);
        m_visible = Rect(int(std::trunc(visible.X * s)), int(std::trunc(visible.Y * s)),
                         int(std::trunc(visible.Width * s)), int(std::trunc(visible.Height * s)));
        m_visibleExact = RectF(REAL(visible.X * s), REAL(visible.Y * s), REAL(visible.Width * s),
                               REAL(visible.Height * s));
        if (!viewOnly) {
            m_targetSize = wxSize(int(std::trunc(bw * s)), int(std::trunc(bh * s)));
            m_source = std::move(image);
            m_pending = Unite(m_pending, changed);
            const long long now = Now();
            if (now - g_lastRebuild < 201) {
                m_refreshTimer.Start(250);
            } else {
                CreateMiniMapThumb();
                g_lastRebuild = now;
            }
        }
    } else {
        DropPrepared();
        delete m_thumbnail;
        m_thumbnail = nullptr;
        // no map shown: the last one's image (a closed view's back buffer) is let go with it
        m_source.reset();
    }
    // An edit sends an update of the image each time, most often leaving the thumbnail (whose
    // rebuild waits) and the view rectangle as they were: the pane is painted again only when that
    // would change what it shows.
    if (RepaintChanges(before))
        Refresh(false);
}

CMiniMapWnd::Picture CMiniMapWnd::CurrentPicture() const
{
    const Rect frame = ViewFrame();
    return Picture{m_thumbnail, m_rebuilds, frame.X, frame.Y, frame.Width, frame.Height};
}

Rect CMiniMapWnd::ViewFrame() const
{
    if (m_thumbnail == nullptr)
        return Rect();
    const int tw = int(m_thumbnail->GetWidth()), th = int(m_thumbnail->GetHeight());
    const double z = PaintedZoom(*m_appData);
    const auto edge = [z](double at, int most) { return std::clamp(int(std::lround(at / z)), 0, most); };
    const int left = edge(m_visibleExact.X, tw), top = edge(m_visibleExact.Y, th);
    const int right = std::max(left, edge(double(m_visibleExact.X) + m_visibleExact.Width, tw));
    const int bottom = std::max(top, edge(double(m_visibleExact.Y) + m_visibleExact.Height, th));
    return Rect(left, top, right - left, bottom - top);
}

bool CMiniMapWnd::RepaintChanges(const Picture& before) const
{
    // The first paint of a thumbnail's size draws it over the face colour, the later ones over
    // the cleared off-screen bitmap, which shows otherwise where the thumbnail is translucent (the
    // edges of an enlarged map, all of a shrunk one): after such a paint the next one changes the
    // pane even when nothing else did.
    return !(CurrentPicture() == before) || (m_thumbnail != nullptr && m_lastPaintFilledAll);
}

void CMiniMapWnd::CreateMiniMapThumb()
{
    wxMutexLocker lock(m_mutex);
    if (m_source == nullptr)
        return;
    const int bw = int(m_source->GetWidth()), bh = int(m_source->GetHeight());
    if (m_pending.Width == 0 || m_pending.Height == 0) {
        m_pending.Width = REAL(bw);
        m_pending.Height = REAL(bh);
    }
    const RectF remembered = m_pending;
    const RectF previous = g_previousRebuild;
    m_pending = Unite(m_pending, g_previousRebuild);
    g_previousRebuild = remembered;

    // A pane without client area, or an empty image, has nothing to draw into.
    const int tw = m_targetSize.x, th = m_targetSize.y;
    if (tw <= 0 || th <= 0 || bw <= 0 || bh <= 0)
        return;
    // what the last rebuild drew holds only while nothing else draws into the thumbnail
    const bool drawnBefore = m_drawn.valid;
    m_drawn.valid = false;
    if (m_prepared != nullptr) {
        const std::unique_ptr<Prepared> prepared = std::move(m_prepared);
        if (prepared->thread.joinable())
            prepared->thread.join();
        const auto same = [](const RectF& a, const RectF& b) {
            return a.X == b.X && a.Y == b.Y && a.Width == b.Width && a.Height == b.Height;
        };
        if (prepared->result != nullptr && prepared->bands > 1 && prepared->source == m_source &&
            ThumbBands(m_source.get(), prepared->result) == prepared->bands &&
            same(prepared->pending, remembered) && same(prepared->previous, previous) && prepared->tw == tw &&
            prepared->th == th && prepared->over == m_thumbnail && prepared->rebuilds == m_rebuilds) {
            delete m_thumbnail;
            m_thumbnail = prepared->result;
            prepared->result = nullptr;
            m_lastBands = prepared->bands;
            ++m_preparedTaken;
            ++m_rebuilds;
            return;
        }
    }
    bool fresh = false;
    if (m_thumbnail == nullptr || int(m_thumbnail->GetWidth()) != tw || int(m_thumbnail->GetHeight()) != th) {
        fresh = true;
        delete m_thumbnail;
        // over memory of its own, so that bands of it may be drawn side by side
        m_thumbnail = NewClearedBitmapWithPixels(tw, th, PixelFormat32bppPARGB);
        if (m_thumbnail->GetLastStatus() != Ok || int(m_thumbnail->GetWidth()) != tw) {
            delete m_thumbnail;
            m_thumbnail = nullptr;
            return;
        }
    }
    const double sx = double(bw) / tw, sy = double(bh) / th;
    const RectF part = OnTheImage(m_pending, bw, bh);
    const RectF destination(REAL(part.X / sx), REAL(part.Y / sy), REAL(part.Width / sx), REAL(part.Height / sy));
    // When the last rebuild drew this very part into this thumbnail in the same bands, the bands
    // over source strips that stayed as they were would come out as they are: only the others
    // are drawn, each under its own clip as the whole draw draws it. (The pending part only
    // grows, so after the first rebuild of a map's whole image every rebuild draws the same part.)
    const int bands = ThumbBands(m_source.get(), m_thumbnail);
    const BYTE* pixels = bands >= 1 ? KeptPixelsOf(m_source.get()) : nullptr;
    std::vector<std::uint64_t> strips;
    if (pixels != nullptr)
        strips = StripValues(pixels, bw, bh);
    const auto same = [](const RectF& a, const RectF& b) {
        return a.X == b.X && a.Y == b.Y && a.Width == b.Width && a.Height == b.Height;
    };
    bool drawn = false;
    if (pixels != nullptr && drawnBefore && !fresh && same(m_drawn.pending, part) && m_drawn.bw == bw && m_drawn.bh == bh &&
        m_drawn.tw == tw && m_drawn.th == th && m_drawn.bands == bands && m_drawn.thumbnail == m_thumbnail &&
        m_drawn.strips.size() == strips.size()) {
        const std::vector<std::pair<INT, INT>> rows = BandsOverChangedStrips(m_drawn.strips, strips, bh, th, bands);
        INT count = 0;
        for (const auto& range : rows)
            count += range.second - range.first;
        // most of the rows changed: drawn whole
        if (2 * count < th) {
            drawn = rows.empty() || DrawThumbRows(m_source.get(), m_thumbnail, part, destination, rows);
            if (drawn) {
                m_lastBands = int(rows.size());
                m_lastRowsDrawn = count;
            }
        }
    }
    if (!drawn) {
        m_lastBands = DrawThumbInBands(m_source.get(), m_thumbnail, part, destination);
        if (m_lastBands == 0) {
            m_lastBands = 1;
            Graphics graphics(m_thumbnail);
            SetThumbQuality(graphics);
            graphics.DrawImage(m_source.get(), destination, part.X, part.Y, part.Width, part.Height, UnitPixel);
        }
        m_lastRowsDrawn = th;
    }
    if (pixels != nullptr) {
        m_drawn.valid = true;
        m_drawn.pending = part;
        m_drawn.bw = bw;
        m_drawn.bh = bh;
        m_drawn.tw = tw;
        m_drawn.th = th;
        m_drawn.bands = bands;
        m_drawn.thumbnail = m_thumbnail;
        m_drawn.strips = std::move(strips);
    }
    ++m_rebuilds;
}

void CMiniMapWnd::PrepareRebuild(std::shared_ptr<Bitmap> image, RectF changed)
{
    DropPrepared();
    wxMutexLocker lock(m_mutex);
    if (image == nullptr)
        return;
    // what the update's rebuild draws from: the thumbnail's size, the pending part with the change
    // (the whole image for an empty one) and the last rebuild's part
    const wxSize client = GetClientSize();
    const int bw = int(image->GetWidth()), bh = int(image->GetHeight());
    if (bw <= 0 || bh <= 0)
        return;
    const double s = std::min(double(client.x) / bw, double(client.y) / bh);
    const int tw = int(std::trunc(bw * s)), th = int(std::trunc(bh * s));
    if (tw <= 0 || th <= 0)
        return;
    RectF pending = Unite(m_pending, changed);
    if (pending.Width == 0 || pending.Height == 0) {
        pending.Width = REAL(bw);
        pending.Height = REAL(bh);
    }
    const RectF drawn = OnTheImage(Unite(pending, g_previousRebuild), bw, bh);
    // over a copy of the thumbnail it would be drawn over, or a cleared one of its new size
    auto prepared = std::make_unique<Prepared>();
    prepared->result = NewClearedBitmapWithPixels(tw, th, PixelFormat32bppPARGB);
    if (prepared->result->GetLastStatus() != Ok || int(prepared->result->GetWidth()) != tw)
        return;
    // Only a draw in bands is prepared: it reads the image through bitmaps of its own, where a
    // plain draw would share the image's with the paints meanwhile.
    if (ThumbBands(image.get(), prepared->result) <= 1)
        return;
    if (m_thumbnail != nullptr && int(m_thumbnail->GetWidth()) == tw && int(m_thumbnail->GetHeight()) == th) {
        const BYTE* from = KeptPixelsOf(m_thumbnail);
        BYTE* into = KeptPixelsOf(prepared->result);
        if (from == nullptr || into == nullptr)
            return;
        std::memcpy(into, from, size_t(tw) * size_t(th) * 4);
    }
    prepared->source = std::move(image);
    prepared->pending = pending;
    prepared->previous = g_previousRebuild;
    prepared->tw = tw;
    prepared->th = th;
    prepared->over = m_thumbnail;
    prepared->rebuilds = m_rebuilds;
    const double sx = double(bw) / tw, sy = double(bh) / th;
    const RectF destination(REAL(drawn.X / sx), REAL(drawn.Y / sy), REAL(drawn.Width / sx), REAL(drawn.Height / sy));
    Prepared* target = prepared.get();
    try {
        prepared->thread = std::thread([target, drawn, destination] {
            target->bands = DrawThumbInBands(target->source.get(), target->result, drawn, destination);
        });
    } catch (const std::exception&) {
        return;   // no thread: the rebuild draws its own
    }
    m_prepared = std::move(prepared);
}

void CMiniMapWnd::FinishPreparedReads()
{
    if (m_prepared != nullptr && m_prepared->thread.joinable())
        m_prepared->thread.join();
}

void CMiniMapWnd::DropPrepared()
{
    m_prepared.reset();
}

void CMiniMapWnd::SetThumbnailBands(int bands)
{
    g_bands = std::max(0, bands);
}

void CMiniMapWnd::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    wxMutexLocker lock(m_mutex);
    const wxSize client = GetClientSize();
    const int cw = client.x, ch = client.y;
    if (cw <= 0 || ch <= 0)
        return;
    Bitmap offscreen(cw, ch, PixelFormat32bppPARGB);
    if (offscreen.GetLastStatus() != Ok)
        return;
    Graphics graphics(&offscreen);
    graphics.SetClip(Rect(0, 0, cw, ch));
    const wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
    SolidBrush faceBrush(Color(255, face.Red(), face.Green(), face.Blue()));
    if (m_thumbnail == nullptr) {
        graphics.FillRectangle(&faceBrush, 0, 0, cw, ch);
        m_lastPaintFilledAll = true;
        CopyBitmapToWxDC(&offscreen, dc, 0, 0);
        return;
    }
    const int tw = int(m_thumbnail->GetWidth()), th = int(m_thumbnail->GetHeight());
    const int x0 = (cw - tw) / 2, y0 = (ch - th) / 2;
    if (tw == m_lastPaintedSize.x && th == m_lastPaintedSize.y) {
        const Rect bands[4] = {Rect(0, 0, cw, y0), Rect(0, y0 + th, cw, ch - y0 - th), Rect(0, y0, x0, th),
                               Rect(x0 + tw, y0, cw - x0 - tw, th)};
        for (const Rect& band : bands)
            if (band.Width > 0 && band.Height > 0)
                graphics.FillRectangle(&faceBrush, band);
        m_lastPaintFilledAll = false;
    } else {
        graphics.FillRectangle(&faceBrush, 0, 0, cw, ch);
        m_lastPaintFilledAll = true;
    }
    m_lastPaintedSize = wxSize(tw, th);
    graphics.DrawImage(m_thumbnail, x0, y0, tw, th);

    Pen pen(Color(255, 0, 0, 0), 1.0f);
    const Rect frame = ViewFrame();
    graphics.DrawRectangle(&pen, x0 + frame.X, y0 + frame.Y, frame.Width, frame.Height);
    CopyBitmapToWxDC(&offscreen, dc, 0, 0);
}

void CMiniMapWnd::OnEraseBackground(wxEraseEvent&) {}

void CMiniMapWnd::OnRefreshTimer(wxTimerEvent&)
{
    m_refreshTimer.Stop();
    wxMutexLocker lock(m_mutex);
    const Picture before = CurrentPicture();
    CreateMiniMapThumb();
    if (RepaintChanges(before))
        Refresh(false);
}

void CMiniMapWnd::OnLButtonDown(wxMouseEvent& event)
{
    if (m_thumbnail != nullptr)
        CenterPreview(event.GetPosition());
}

void CMiniMapWnd::OnMouseMove(wxMouseEvent& event)
{
    if (event.LeftIsDown())
        CenterPreview(event.GetPosition());
    else
        event.Skip();
}

void CMiniMapWnd::CenterPreview(wxPoint point)
{
    wxMutexLocker lock(m_mutex);
    if (m_thumbnail == nullptr)
        return;
    const wxSize client = GetClientSize();
    const int tw = int(m_thumbnail->GetWidth()), th = int(m_thumbnail->GetHeight());
    const int x0 = (client.x - tw) / 2, y0 = (client.y - th) / 2;
    if (point.x < x0 || point.x >= x0 + tw || point.y < y0 || point.y >= y0 + th)
        return;
    wxWindow* top = wxTheApp != nullptr ? wxTheApp->GetTopWindow() : nullptr;
    if (top == nullptr)
        return;
    const int x = point.x - x0, y = point.y - y0;
    auto* event = new wxCommandEvent(UWM_MINIMAP_RECENTER, 0);
    event->SetClientData(new wxRect(x, y, tw - x + 1, th - y + 1));
    wxQueueEvent(top, event);
}

void CMiniMapWnd::OnSize(wxSizeEvent& event)
{
    if (wxWindow* top = wxTheApp != nullptr ? wxTheApp->GetTopWindow() : nullptr)
        wxQueueEvent(top, new wxCommandEvent(UWM_MINIMAP_UPDATE, 0));
    event.Skip();
}
