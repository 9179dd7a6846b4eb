// Flushing a 1,920 x 1,080 window graphics into a shown window, against a plain cairo paint of
// the same pixels into the same window (the reference), measured in the same run. Every
// iteration ends with a one-pixel read-back from the window, so that the X server's share of
// the work is inside the measured time of both.
#include <benchmark/benchmark.h>
#include "RatioReporter.h"
#include <cairo.h>

#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/frame.h>
#include <wx/graphics.h>
#include <wx/init.h>
#include <wx/utils.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "gdiplus/GdiplusAdditions.h"

namespace {

constexpr int kWidth = 1920, kHeight = 1080;

cairo_t* CairoOf(wxDC& dc)
{
    wxGraphicsContext* gc = dc.GetGraphicsContext();
    return gc ? static_cast<cairo_t*>(gc->GetNativeContext()) : nullptr;
}

// A picture with colour everywhere: four opaque bands and a translucent ellipse.
void DrawPicture(GpGraphics* graphics)
{
    const ARGB colours[] = {0xFF2060A0, 0xFFE0C080, 0xFF40A040, 0xFFA02020};
    for (int i = 0; i < 4; ++i) {
        GpSolidFill* brush = nullptr;
        GdipCreateSolidFill(colours[i], &brush);
        GdipFillRectangleI(graphics, reinterpret_cast<GpBrush*>(brush), 0, i * kHeight / 4, kWidth, kHeight / 4);
        GdipDeleteBrush(reinterpret_cast<GpBrush*>(brush));
    }
    GpSolidFill* brush = nullptr;
    GdipCreateSolidFill(0x80FFFFFF, &brush);
    GdipFillEllipse(graphics, reinterpret_cast<GpBrush*>(brush), 200, 100, 1500, 880);
    GdipDeleteBrush(reinterpret_cast<GpBrush*>(brush));
}

// Waits for the X server to have done everything asked of it so far (a read-back round trip).
void WaitForServer(cairo_t* window)
{
    static cairo_surface_t* one = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1);
    cairo_t* read = cairo_create(one);
    cairo_set_source_surface(read, cairo_get_target(window), 0, 0);
    cairo_paint(read);
    cairo_destroy(read);
}

struct Window {
    wxFrame* frame = nullptr;
    wxClientDC* dc = nullptr;
    cairo_t* cr = nullptr;
};
Window window;

void FlushWindowGraphics(benchmark::State& state)
{
    GpGraphics* graphics = nullptr;
    if (GdipCreateWindowGraphics(window.cr, 0, 0, kWidth, kHeight, &graphics) != Ok) {
        state.SkipWithError("no window graphics");
        return;
    }
    DrawPicture(graphics);
    for (auto _ : state) {
        GdipFlushWindow(graphics, FlushIntentionFlush);
        WaitForServer(window.cr);
    }
    GdipDeleteWindowGraphics(graphics);
}

void PlainCairoPaint(benchmark::State& state)
{
    // The same pixels, drawn by GDI+ into a bitmap over an image surface's bytes.
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
    GpBitmap* bitmap = nullptr;
    GdipCreateBitmapFromScan0(kWidth, kHeight, cairo_image_surface_get_stride(image), PixelFormat32bppPARGB,
                              cairo_image_surface_get_data(image), &bitmap);
    GpGraphics* graphics = nullptr;
    GdipGetImageGraphicsContext(reinterpret_cast<GpImage*>(bitmap), &graphics);
    DrawPicture(graphics);
    GdipDeleteGraphics(graphics);
    for (auto _ : state) {
        cairo_surface_mark_dirty(image); // new pixels each paint, as on screen: no cached copy
        cairo_set_source_surface(window.cr, image, 0, 0);
        cairo_paint(window.cr);
        WaitForServer(window.cr);
    }
    GdipDisposeImage(reinterpret_cast<GpImage*>(bitmap));
    cairo_surface_destroy(image);
}

// What a paint pays when it makes its window graphics: create, draw a little, flush, delete.
void WindowGraphicsPerPaint(benchmark::State& state)
{
    for (auto _ : state) {
        GpGraphics* graphics = nullptr;
        GdipCreateWindowGraphics(window.cr, 0, 0, kWidth, kHeight, &graphics);
        GpSolidFill* brush = nullptr;
        GdipCreateSolidFill(0xFF2060A0, &brush);
        GdipFillRectangleI(graphics, reinterpret_cast<GpBrush*>(brush), 0, 0, kWidth, kHeight);
        GdipDeleteBrush(reinterpret_cast<GpBrush*>(brush));
        GdipFlushWindow(graphics, FlushIntentionFlush);
        GdipDeleteWindowGraphics(graphics);
        WaitForServer(window.cr);
    }
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    wxApp::SetInstance(new wxApp());
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(stderr, "cannot start the toolkit (no display?)\n");
        return 1;
    }
    wxTheApp->CallOnInit();
    ULONG_PTR token = 0;
    GdiplusStartupInput input;
    GdiplusStartup(&token, &input, nullptr);

    window.frame = new wxFrame(nullptr, wxID_ANY, "flush", wxPoint(0, 0), wxDefaultSize);
    window.frame->SetClientSize(kWidth, kHeight);
    window.frame->Show();
    for (int i = 0; i < 100; ++i) {
        wxYield();
        wxMilliSleep(5);
    }
    window.dc = new wxClientDC(window.frame);
    window.cr = CairoOf(*window.dc);
    if (!window.cr) {
        std::fprintf(stderr, "the window has no cairo context\n");
        return 1;
    }

    for (auto* bench : {benchmark::RegisterBenchmark("FlushWindowGraphics", FlushWindowGraphics),
                        benchmark::RegisterBenchmark("PlainCairoPaint", PlainCairoPaint),
                        benchmark::RegisterBenchmark("WindowGraphicsPerPaint", WindowGraphicsPerPaint)})
        bench->UseRealTime()->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
    CRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    reporter.PrintRatio("flush / plain cairo paint (target at most 1.5)", "FlushWindowGraphics", "PlainCairoPaint");
    reporter.PrintRatio("window graphics made, filled, flushed, deleted / plain cairo paint",
                        "WindowGraphicsPerPaint", "PlainCairoPaint");

    delete window.dc;
    window.frame->Destroy();
    wxTheApp->ProcessPendingEvents();
    // No GdiplusShutdown: its FcFini aborts once the toolkit holds the fonts configuration.
    (void)token;
    wxEntryCleanup();
    benchmark::Shutdown();
    return 0;
}
