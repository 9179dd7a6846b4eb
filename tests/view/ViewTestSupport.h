#pragma once
// A map view on a new map in a shown frame (under Xvfb): a document with its base landmass, the
// view attached to a frame of its own, a host record pointed at an event recorder, and reading
// back the pixels the window shows.
#include <gtest/gtest.h>
#include <memory>
#include <vector>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <functional>
#include <unistd.h>
#include <wx/app.h>
#include <wx/time.h>
#include <wx/utils.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/imagpng.h>
#include "app/VizOdirazaDoc.h"
#include "gdiplus/Gdiplus.h"
#include "items/annotation/LabelItem.h"
#include "items/core/LayersItem.h"
#include "items/landmass/ChildFactory.h"
#include "items/landmass/KindStandInItem.h"
#include "items/landmass/LandmassItem.h"
#include "items/landmass/LandmassTestSupport.h"
#include "view/MapWindow.h"
#include "view/VLTView.h"
#include "view/ViewEvents.h"
#include "view/ViewHost.h"

class CTileImageList;

namespace viewtest {

// A bitmap's premultiplied pixels row by row and its width (nothing, width 0, for no bitmap or
// one that cannot be read).
inline std::vector<std::uint32_t> PixelsOf(Gdiplus::Bitmap* bitmap, int* width)
{
    using namespace Gdiplus;
    std::vector<std::uint32_t> pixels;
    *width = 0;
    if (bitmap == nullptr)
        return pixels;
    const INT w = INT(bitmap->GetWidth()), h = INT(bitmap->GetHeight());
    *width = w;
    BitmapData data;
    Rect all(0, 0, w, h);
    if (bitmap->LockBits(&all, ImageLockModeRead, PixelFormat32bppPARGB, &data) != Ok)
        return pixels;
    pixels.resize(size_t(w) * size_t(h));
    for (INT y = 0; y < h; ++y)
        std::memcpy(&pixels[size_t(y) * size_t(w)], static_cast<const std::uint8_t*>(data.Scan0) + y * data.Stride,
                    size_t(w) * 4);
    bitmap->UnlockBits(&data);
    return pixels;
}

// How many pixels of two window pictures of one size differ, but for the strips along the right
// and bottom edges where the toolkit's scroll bars show over the window (and fade in their own
// time).
inline int DifferingPixelsBesideScrollBars(const wxImage& a, const wxImage& b)
{
    constexpr int kBarStrip = 20;
    int differ = 0;
    for (int y = 0; y + kBarStrip < a.GetHeight(); ++y)
        for (int x = 0; x + kBarStrip < a.GetWidth(); ++x)
            differ += std::memcmp(a.GetData() + (size_t(y) * a.GetWidth() + x) * 3,
                                  b.GetData() + (size_t(y) * a.GetWidth() + x) * 3, 3) != 0;
    return differ;
}

// The pixels of a screen rectangle as the X server holds them, and whether a window of another
// process lies over it (ScreenPixels.cpp).
wxImage ReadScreen(const wxRect& rect);
bool IsCoveredByOthers(const wxRect& rect);
// How many words of two pixel rows differ (the longer one's length where their lengths differ).
size_t DifferingWords(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b);
// Whether the server has mapped the top-level window (its notice has been handled), and a round
// trip on the toolkit's own connection: the server has done what the toolkit asked of it and the
// events that followed are queued.
bool IsMappedByServer(wxWindow* topLevel);
void SyncToolkitDisplay();


// Lets pending events and paints run.
inline void Pump(int milliseconds = 0)
{
    const wxLongLong end = wxGetLocalTimeMillis() + milliseconds;
    do {
        wxTheApp->ProcessPendingEvents();
        while (wxTheApp->Pending())
            wxTheApp->Dispatch();
        wxYield();
        if (milliseconds > 0)
            wxMilliSleep(10);
    } while (wxGetLocalTimeMillis() < end);
}

// Records the command events the view posts to the main frame.
class EventRecorder : public wxEvtHandler
{
public:
    bool ProcessEvent(wxEvent& event) override
    {
        types.push_back(event.GetEventType());
        if (auto* command = dynamic_cast<wxCommandEvent*>(&event)) {
            ints.push_back(command->GetInt());
            if (event.GetEventType() == UWM_LAYERS_ADD_OVERLAY) {
                auto* entry = static_cast<CLayersItem*>(command->GetClientData());
                names.push_back(entry->GetItemName());
                delete entry;
            }
        }
        return true;
    }
    int Count(wxEventType type) const { return int(std::count(types.begin(), types.end(), type)); }
    std::vector<wxEventType> types;
    std::vector<int> ints;
    std::vector<wxString> names;
};

// The colour of a child kind's stand-in drawing.
inline Gdiplus::Color KindColour(ItemType kind)
{
    return Gdiplus::Color(CKindStandInItem::ColourOf(kind));
}

// One frame for every test: a new top-level window per test is not reliably shown on the
// server without a window manager; each test gets a new map window inside it. The display is
// shared with other test processes, so the frame sits at a place of its own (by process id) and
// is raised before the screen is read.
inline wxFrame* SharedFrame()
{
    const int slot = int(::getpid() % 12);
    static wxFrame* frame =
        new wxFrame(nullptr, wxID_ANY, "map", wxPoint(slot % 4 * 480, slot / 4 * 360), wxDefaultSize);
    return frame;
}

struct MapViewFixture : ::testing::Test {
    // Map size and frame client size of the fixture; a test may change them before Open().
    wxSize mapSize{400, 300};
    wxSize clientSize{480, 360};
    // The feature library the view takes, when a test has one.
    CTileImageList* featureImages = nullptr;
    // Run by Open() once the document is made, before the view is: what its first paint shows.
    std::function<void()> beforeView;

    void Open()
    {
        GetViewHost() = CViewHost();
        GetViewHost().frame = &recorder;
        GetViewHost().featureImages = featureImages;
        frame = SharedFrame();
        frame->SetClientSize(clientSize);
        doc = std::make_unique<CVizOdirazaDoc>();
        CDocVars* vars = doc->DocVarsGetPointer();
        vars->m_mapProperties.m_size = mapSize;
        base = new CLandmassItem();
        base->CreateLandmass(nullptr, nullptr, doc->NewBitmapHolder(), mapSize);
        vars->m_landmasses.push_back(base);
        doc->SetFinishedDocSetup();
        if (beforeView)
            beforeView();
        view = std::make_unique<CVLTView>();
        view->Attach(doc.get(), frame);
        window = view->GetScrolledWindow();
        window->SetSize(frame->GetClientSize());
        frame->Show();
        frame->Raise();
        // the frame on the screen and the window at its size, its first paint done
        const wxLongLong end = wxGetLocalTimeMillis() + 3000;
        while (!IsMappedByServer(frame) && wxGetLocalTimeMillis() < end) {
            Pump();
            wxMilliSleep(2);
        }
        SyncToolkitDisplay();
        Pump();
        window->Update();
        Pump();
        view->OnUpdate(nullptr, nullptr);
        Pump();
        // the first paint, which makes the back buffer, may come a while later on a busy server
        const wxLongLong painted = wxGetLocalTimeMillis() + 3000;
        while (view->GetViewBitmap() == nullptr && wxGetLocalTimeMillis() < painted) {
            Pump();
            wxMilliSleep(2);
        }
    }

    void TearDown() override
    {
        view.reset();
        delete window;
        window = nullptr;
        Pump();
        Pump();
        doc.reset();
        GetViewHost() = CViewHost();
    }

    // A child of the base landmass (a stand-in drawn in its kind's colour).
    CItem* AddChild(ItemType kind, Gdiplus::RectF rect)
    {
        // made as the landmass tests make their children: flat, opaque, within the rectangle
        CItem* child = landtest::MakeChild(kind, rect);
        child->AssignRenderBitmap(doc->NewBitmapHolder());
        base->lists[kind].push_back(child);
        return child;
    }

    // The canvas fill hidden: the transparency pattern shows on screen.
    void HideCanvasFill()
    {
        CCanvasProperties canvas = doc->DocVarsGetPointer()->m_canvas.GetProperties();
        canvas.m_fill.SetShow(false);
        canvas.m_texture.SetShow(false);
        canvas.m_image.SetShow(false);
        doc->DocVarsGetPointer()->m_canvas.SetProperties(canvas);
    }

    // What the window shows, read back from the screen.
    // paint: for a one-shot preview, the request that paints it again once the frame is on top
    // (raising it may have repainted it from the back buffer alone).
    wxImage WindowPixels(const std::function<void()>& paint = {})
    {
        const wxSize size = window->GetClientSize();
        const wxPoint at = window->ClientToScreen(wxPoint(0, 0));
        wxImage image;
        // Another process's window may come over this one at any time: read again until the
        // picture was taken with nothing over it, before and after.
        for (int attempt = 0; attempt < 40; ++attempt) {
            frame->Raise();
            Pump(std::getenv("VLT_VIEW_WAIT") ? 1500 : 50);
            if (paint)
                paint();
            Pump(30);
            if (IsCoveredByOthers(wxRect(at, size)))
                continue;
            image = ReadScreen(wxRect(at, size));
            if (!IsCoveredByOthers(wxRect(at, size)))
                break;
        }
        if (const char* folder = std::getenv("VLT_VIEW_SHOTS")) {
            if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
                wxImage::AddHandler(new wxPNGHandler);
            static int shot = 0;
            image.SaveFile(wxString::Format("%s/%s-%d.png", folder,
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name(), ++shot),
                           wxBITMAP_TYPE_PNG);
        }
        return image;
    }

    EventRecorder recorder;
    wxFrame* frame = nullptr;
    std::unique_ptr<CVizOdirazaDoc> doc;
    std::unique_ptr<CVLTView> view;
    CLandmassItem* base = nullptr;
    CMapWindow* window = nullptr;
};

inline bool Near(const wxImage& image, int x, int y, unsigned rgb, int tolerance = 3)
{
    const int r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
    return std::abs(image.GetRed(x, y) - r) <= tolerance && std::abs(image.GetGreen(x, y) - g) <= tolerance &&
           std::abs(image.GetBlue(x, y) - b) <= tolerance;
}

inline std::string Describe(const wxImage& image, int x, int y)
{
    char text[64];
    std::snprintf(text, sizeof text, "(%d, %d) = %02X%02X%02X", x, y, image.GetRed(x, y), image.GetGreen(x, y),
                  image.GetBlue(x, y));
    return text;
}

// The rows of a bitmap's pixels (premultiplied ARGB) one after another; empty for none or a
// bitmap that cannot be read.
inline std::vector<std::uint8_t> BitmapBytes(Gdiplus::Bitmap* bitmap)
{
    std::vector<std::uint8_t> out;
    if (bitmap == nullptr)
        return out;
    const INT w = INT(bitmap->GetWidth()), h = INT(bitmap->GetHeight());
    Gdiplus::BitmapData data;
    const Gdiplus::Rect all(0, 0, w, h);
    if (bitmap->LockBits(&all, Gdiplus::ImageLockModeRead, PixelFormat32bppPARGB, &data) != Gdiplus::Ok)
        return out;
    for (INT y = 0; y < h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(data.Scan0) + std::ptrdiff_t(y) * data.Stride;
        out.insert(out.end(), row, row + std::size_t(w) * 4);
    }
    bitmap->UnlockBits(&data);
    return out;
}

} // namespace viewtest
