// Export and printing of big maps in the real program, each against a reference in the same run:
//   - PngExport: Export Map's own path (ExportRaster around the view's RenderMap, the file
//     written) of the 10,000-item 4,096 x 4,096 map and of the three shipped sample maps, against
//     Rsvg: `rsvg-convert` as a child process drawing our own SVG export of the same map to a PNG
//     of the same size; the peak memory each adds (ours: the process's peak resident size over
//     its size before; the child's: its peak resident size) as counters, ours also over the
//     image's own bytes;
//   - Encode: the PNG encoders on the 10,000-item map's bitmap (the graphics library's own,
//     ours at several levels and filters, one thread and all, and libspng's);
//   - PrintPage: one tiled page (A4 at 300 dpi, tiles of 1,500 px) of that map through
//     CVLTView::PrintPage, against FullRepaint, one full repaint of the view (with the processor
//     time a page takes on all threads together as a counter); PrintPageAgain: the
//     same page printed again by one printout (the bitmap it kept handed over again);
//     PrintPageRender: the page's drawing alone;
//   - FirstPngExport / FirstPrintPage: the same right after the map was opened (nothing of the
//     export's scale kept by the items yet), with the items' paths built on the worker threads
//     before the drawing (1) and without (0), the export also against Rsvg;
//   - SvgExport: the SVG export of that map, against WriteBytes, writing the same bytes to a file;
//   - BigPngExport / BigOpen: the PNG export of a 16,000 x 16,000 map against opening it, with
//     the peak memory of both (run them with --benchmark_filter=Big: they take minutes).
#include "BenchProgram.h"
#include "MixedMap.h"
#include "ProcessStatus.h"
#include "RatioReporter.h"
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#if VLT_BENCH_SPNG
#include <spng.h>
#endif
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/docview.h>
#include <wx/ffile.h>
#include <wx/print.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include "archive/files/VersionInformation.h"
#include "gdiplus/GdiplusString.h"
#include "io/ExportSettings.h"
#include "io/MapExport.h"
#include "io/PngWriter.h"
#include "io/PrintSettings.h"
#include "io/SvgGraphics.h"
#include "view/VLTView.h"

using namespace Gdiplus;

namespace {

std::string g_home;
constexpr int kItems = 10000;
constexpr int kSide = 4096;
constexpr int kBigSide = 16000;

// Until the queue has run dry three times in a row.
void Settle()
{
    for (int idle = 0; idle < 3;) {
        const bool pending = wxTheApp->Pending() || wxTheApp->HasPendingEvents();
        wxTheApp->ProcessPendingEvents();
        while (wxTheApp->Pending())
            wxTheApp->Dispatch();
        wxYield();
        idle = pending ? 0 : idle + 1;
    }
}

double Megabytes(double kb)
{
    return kb / 1024.0;
}

// The maps: 0 the 10,000-item map, 1 to 3 the shipped samples, 4 the 16,000 px map.
const char* kSamples[] = {"Overland - The Saltmere Isle.vltx", "City - Harrowford.vltx",
                          "Dungeon - The Drowned Crypt.vltx"};
const char* kMapNames[] = {"10,000 items", "Saltmere Isle", "Harrowford", "Drowned Crypt", "16,000 px"};

wxString MapPath(int map)
{
    if (map == 0)
        return wxString(g_home) + "/mixed-10000.vlt";
    if (map == 4)
        return wxString(g_home) + "/mixed-16000px.vlt";
    return wxString(VLT_RESOURCES_DIR) + "/Sample Maps/" + kSamples[map - 1];
}

struct Open {
    int map = -1;
    CVizOdirazaDoc* doc = nullptr;
    CVLTView* view = nullptr;
    wxString svg;   // our SVG export of it
};
Open g_open;

void CloseMap()
{
    if (g_open.doc == nullptr)
        return;
    g_open.doc->Modify(false);
    wxDocManager::GetDocumentManager()->CloseDocuments(true);
    Pump(100);
    g_open = Open();
}

// Opens the map as the Open command does and waits for its first render; false when it failed.
bool OpenMap(int map)
{
    wxDocManager* manager = wxDocManager::GetDocumentManager();
    g_open.doc = dynamic_cast<CVizOdirazaDoc*>(manager->CreateDocument(MapPath(map), wxDOC_SILENT));
    for (int i = 0; i < 100000 && g_open.doc != nullptr; ++i) {
        g_open.view = dynamic_cast<CVLTView*>(manager->GetCurrentView());
        if (g_open.view != nullptr && g_open.view->IsInitialized())
            break;
        wxTheApp->ProcessPendingEvents();
        while (wxTheApp->Pending())
            wxTheApp->Dispatch();
        wxYield();
    }
    Settle();
    g_open.map = map;
    return g_open.doc != nullptr && g_open.view != nullptr;
}

bool WriteMap(int map)
{
    if (map == 0)
        return mixedmap::WriteMixedMap(MapPath(0), kSide, kItems);
    if (map == 4)
        return mixedmap::WriteMixedMap(MapPath(4), kBigSide, kItems);
    return true;
}

bool Scene(benchmark::State& state, int map)
{
    if (g_open.map == map && g_open.view != nullptr)
        return true;
    CloseMap();
    if (!WriteMap(map) || !OpenMap(map)) {
        state.SkipWithError("the map did not open");
        return false;
    }
    return true;
}

wxSize Size()
{
    return g_open.view->GetMapSize();
}

ExportResult ExportPng(const wxString& path)
{
    const CExportSettings settings;
    RasterExportRequest request;
    request.path = path;
    request.output = Size();
    return ExportRaster(request, [&](Graphics* graphics) {
        return g_open.view->RenderMap(graphics, 1.0, settings.GetSelLayers(), settings.GetExportChildren(), "png",
                                      nullptr, true) ||
               true;
    });
}

ExportResult ExportMapSvg(const wxString& path)
{
    const CExportSettings settings;
    return ExportSvg(path, Size(), [&](SvgGraphics* writer) {
        g_open.view->CreateVectorMap(writer, 1.0, settings.GetSelLayers(), settings.GetExportChildren());
    }, CVersionInformation());
}

void SetPeakCounters(benchmark::State& state, long before, double imageBytes)
{
    const double added = Megabytes(double(StatusKb("VmHWM:") - before));
    state.counters["addedMB"] = added;
    if (imageBytes > 0)
        state.counters["added/image"] = added / (imageBytes / (1024.0 * 1024.0));
}

// The export of the open map to a PNG file, timed, with the peak memory it adds against the
// image's own bytes.
void TimePngExports(benchmark::State& state, const wxString& path, double imageBytes)
{
    long before = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ResetPeak();
        before = StatusKb("VmRSS:");
        state.ResumeTiming();
        if (ExportPng(path) != ExportResult::Written)
            state.SkipWithError("the PNG export failed");
    }
    SetPeakCounters(state, before, imageBytes);
}

void PngExport(benchmark::State& state)
{
    const int map = int(state.range(0));
    if (!Scene(state, map))
        return;
    TimePngExports(state, wxString(g_home) + "/export.png", 4.0 * Size().GetWidth() * Size().GetHeight());
}

// rsvg-convert on our SVG of the map, to a PNG of the map's size: its time and its peak memory
// (its peak resident size).
void Rsvg(benchmark::State& state)
{
    const int map = int(state.range(0));
    if (!Scene(state, map))
        return;
    const std::string svg = g_home + "/map-" + std::to_string(map) + ".svg";
    if (!wxFileExists(svg) && ExportMapSvg(svg) != ExportResult::Written) {
        state.SkipWithError("the SVG export failed");
        return;
    }
    const std::string w = std::to_string(Size().GetWidth()), h = std::to_string(Size().GetHeight());
    const std::string out = g_home + "/rsvg.png", peakFile = g_home + "/rsvg-peak.txt";
    long peakKb = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const pid_t child = fork();
        if (child == 0) {
            // Through time(1): a child forked from this big process would count its pages as its own.
            execl("/usr/bin/time", "time", "-f", "%M", "-o", peakFile.c_str(), "rsvg-convert", "-w", w.c_str(), "-h",
                  h.c_str(), "-o", out.c_str(), svg.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        int status = 0;
        rusage usage{};
        if (child < 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("rsvg-convert failed");
            break;
        }
        std::ifstream peak(peakFile);
        peak >> peakKb;
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["peakMB"] = Megabytes(double(peakKb));
}

// The 10,000-item map drawn once into a bitmap as the export draws it.
std::unique_ptr<Bitmap> g_drawn;

bool Drawn(benchmark::State& state)
{
    if (!Scene(state, 0))
        return false;
    if (g_drawn)
        return true;
    const CExportSettings settings;
    g_drawn = std::make_unique<Bitmap>(kSide, kSide, PixelFormat32bppARGB);
    Graphics graphics(g_drawn.get());
    graphics.Clear(Color(0x00FFFFFFU));
    g_open.view->RenderMap(&graphics, 1.0, settings.GetSelLayers(), settings.GetExportChildren(), "png", nullptr,
                           true);
    return true;
}

// The drawing alone, into a bitmap of the export's size made beforehand: its time, and the peak
// memory it adds beyond the bitmap.
void RenderOnly(benchmark::State& state)
{
    if (!Scene(state, 0))
        return;
    const CExportSettings settings;
    Bitmap bitmap(kSide, kSide, PixelFormat32bppARGB);
    long before = 0;
    for (auto _ : state) {
        state.PauseTiming();
        {
            Graphics clear(&bitmap);
            clear.Clear(Color(0x00FFFFFFU));
        }
        ResetPeak();
        before = StatusKb("VmRSS:");
        state.ResumeTiming();
        Graphics graphics(&bitmap);
        g_open.view->RenderMap(&graphics, 1.0, settings.GetSelLayers(), settings.GetExportChildren(), "png", nullptr,
                               true);
    }
    SetPeakCounters(state, before, 4.0 * kSide * kSide);
}

void EncodeLibrary(benchmark::State& state)
{
    if (!Drawn(state))
        return;
    CLSID png{};
    GetEncoderClsid(ToGdiplusString("image/png").c_str(), &png);
    std::vector<BYTE> bytes;
    long before = 0;
    for (auto _ : state) {
        state.PauseTiming();
        bytes = std::vector<BYTE>();
        ResetPeak();
        before = StatusKb("VmRSS:");
        state.ResumeTiming();
        if (g_drawn->Save(&bytes, &png) != Ok)
            state.SkipWithError("the library's encoder failed");
    }
    state.counters["MB"] = double(bytes.size()) / (1024.0 * 1024.0);
    SetPeakCounters(state, before, 4.0 * kSide * kSide);
}

// Ours: level, filter, threads (0: all).
void EncodeOurs(benchmark::State& state)
{
    if (!Drawn(state))
        return;
    pngwriter::Options options;
    options.level = int(state.range(0));
    options.filter = pngwriter::Filter(state.range(1));
    options.threads = int(state.range(2));
    BitmapData data;
    Rect all(0, 0, kSide, kSide);
    g_drawn->LockBits(&all, ImageLockModeRead, PixelFormat32bppARGB, &data);
    std::vector<std::uint8_t> bytes;
    long before = 0;
    for (auto _ : state) {
        state.PauseTiming();
        bytes = std::vector<std::uint8_t>();
        ResetPeak();
        before = StatusKb("VmRSS:");
        state.ResumeTiming();
        if (!pngwriter::EncodePng(kSide, kSide, static_cast<const BYTE*>(data.Scan0), data.Stride, 0.0, &bytes,
                                  options))
            state.SkipWithError("our encoder failed");
    }
    g_drawn->UnlockBits(&data);
    state.counters["MB"] = double(bytes.size()) / (1024.0 * 1024.0);
    SetPeakCounters(state, before, 4.0 * kSide * kSide);
}

#if VLT_BENCH_SPNG
// libspng at a zlib level, on the same pixels in its own byte order.
void EncodeSpng(benchmark::State& state)
{
    if (!Drawn(state))
        return;
    BitmapData data;
    Rect all(0, 0, kSide, kSide);
    g_drawn->LockBits(&all, ImageLockModeRead, PixelFormat32bppARGB, &data);
    std::vector<std::uint8_t> rgba(std::size_t(kSide) * kSide * 4);
    for (int y = 0; y < kSide; ++y) {
        const BYTE* row = static_cast<const BYTE*>(data.Scan0) + std::ptrdiff_t(y) * data.Stride;
        for (int x = 0; x < kSide; ++x) {
            std::uint8_t* d = &rgba[(std::size_t(y) * kSide + x) * 4];
            d[0] = row[4 * x + 2];
            d[1] = row[4 * x + 1];
            d[2] = row[4 * x];
            d[3] = row[4 * x + 3];
        }
    }
    g_drawn->UnlockBits(&data);
    std::size_t size = 0;
    for (auto _ : state) {
        spng_ctx* ctx = spng_ctx_new(SPNG_CTX_ENCODER);
        spng_set_option(ctx, SPNG_ENCODE_TO_BUFFER, 1);
        spng_set_option(ctx, SPNG_IMG_COMPRESSION_LEVEL, int(state.range(0)));
        spng_ihdr ihdr{};
        ihdr.width = kSide;
        ihdr.height = kSide;
        ihdr.bit_depth = 8;
        ihdr.color_type = SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
        spng_set_ihdr(ctx, &ihdr);
        int error = spng_encode_image(ctx, rgba.data(), rgba.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE);
        void* buffer = spng_get_png_buffer(ctx, &size, &error);
        if (buffer == nullptr)
            state.SkipWithError("libspng failed");
        std::free(buffer);
        spng_ctx_free(ctx);
    }
    state.counters["MB"] = double(size) / (1024.0 * 1024.0);
}
#endif

// An A4 page at 300 pixels an inch, the map printed on 3 x 3 such pages.
const wxSize kPage(2480, 3508), kPpi(300, 300);

void PrintTiled()
{
    CPrintSettings print;
    print.SetShowTiling(true);
    print.SetTilingWidth(1500);
    print.SetTilingHeight(1500);
    g_open.view->SetPrintSettings(print);
}

// The middle page of the 3 x 3 printed on the paper.
void PrintMiddlePage(benchmark::State& state, wxBitmap& paper)
{
    wxMemoryDC dc(paper);
    if (!g_open.view->PrintPage(&dc, 4, kPage, kPpi))
        state.SkipWithError("the page did not print");
    dc.SelectObject(wxNullBitmap);
}

// The processor time of every thread of the process so far, in milliseconds.
double ProcessCpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& t) { return double(t.tv_sec) * 1000.0 + double(t.tv_usec) / 1000.0; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

void PrintPage(benchmark::State& state)
{
    if (!Scene(state, 0))
        return;
    PrintTiled();
    wxBitmap paper(kPage.GetWidth(), kPage.GetHeight(), 24);
    const double cpu = ProcessCpuMs();
    for (auto _ : state)
        PrintMiddlePage(state, paper);
    // the processor time a page takes on all threads together (it wanders less with the
    // machine's load than the time on the clock)
    state.counters["cpu_ms"] = (ProcessCpuMs() - cpu) / double(std::max<benchmark::IterationCount>(state.iterations(), 1));
}

// The same page printed again by one printout, as File > Print prints (another copy of it): the
// printout hands over the bitmap it kept of the page, drawn once before the timing.
void PrintPageAgain(benchmark::State& state)
{
    if (!Scene(state, 0))
        return;
    PrintTiled();
    wxBitmap paper(kPage.GetWidth(), kPage.GetHeight(), 24);
    wxMemoryDC dc(paper);
    std::unique_ptr<wxPrintout> printout(g_open.view->OnCreatePrintout());
    printout->SetDC(&dc);
    printout->SetPageSizePixels(kPage.GetWidth(), kPage.GetHeight());
    printout->SetPPIPrinter(kPpi.GetWidth(), kPpi.GetHeight());
    printout->OnPreparePrinting();
    if (!printout->HasPage(5) || !printout->OnPrintPage(5))
        state.SkipWithError("the page did not print");
    for (auto _ : state)
        printout->OnPrintPage(5);
    printout->SetDC(nullptr);
    dc.SelectObject(wxNullBitmap);
}

// The same page's drawing alone (CVLTView::RenderPrintPage), without the hand-over to the page.
void PrintPageRender(benchmark::State& state)
{
    if (!Scene(state, 0))
        return;
    PrintTiled();
    for (auto _ : state) {
        wxSize destination;
        std::unique_ptr<Bitmap> bitmap(g_open.view->RenderPrintPage(4, kPage, kPpi, &destination));
        if (!bitmap)
            state.SkipWithError("the page did not render");
    }
}

void FullRepaint(benchmark::State& state)
{
    if (!Scene(state, 0))
        return;
    for (auto _ : state) {
        g_open.view->TriggerScreenUpdate(SCREEN_UPDATE_FULL, nullptr, PointF(-1, -1));
        wxTheApp->ProcessPendingEvents();
    }
}

// The map opened afresh before each timed run (not timed), the warm pass on the workers on or
// off as the second argument asks.
template <class Run>
void AfterOpening(benchmark::State& state, int map, const Run& run)
{
    CVLTView::PrepareItemPaths(state.range(1) != 0);
    for (auto _ : state) {
        state.PauseTiming();
        CloseMap();
        if (!WriteMap(map) || !OpenMap(map)) {
            state.SkipWithError("the map did not open");
            break;
        }
        state.ResumeTiming();
        run();
    }
    CVLTView::PrepareItemPaths(true);
}

void FirstPngExport(benchmark::State& state)
{
    const int map = int(state.range(0));
    AfterOpening(state, map, [&] {
        if (ExportPng(wxString(g_home) + "/first.png") != ExportResult::Written)
            state.SkipWithError("the PNG export failed");
    });
}

void FirstPrintPage(benchmark::State& state)
{
    AfterOpening(state, 0, [&] {
        PrintTiled();
        wxBitmap paper(kPage.GetWidth(), kPage.GetHeight(), 24);
        PrintMiddlePage(state, paper);
    });
}

void SvgExport(benchmark::State& state)
{
    if (!Scene(state, 0))
        return;
    const wxString path = wxString(g_home) + "/export.svg";
    for (auto _ : state)
        if (ExportMapSvg(path) != ExportResult::Written)
            state.SkipWithError("the SVG export failed");
    state.counters["MB"] = double(wxFileName::GetSize(path).ToDouble()) / (1024.0 * 1024.0);
}

// The same bytes as the SVG export, written as it writes them (a new file, closed).
void WriteBytes(benchmark::State& state)
{
    if (!Scene(state, 0))
        return;
    const wxString svg = wxString(g_home) + "/bytes.svg";
    if (ExportMapSvg(svg) != ExportResult::Written) {
        state.SkipWithError("the SVG export failed");
        return;
    }
    std::string bytes;
    {
        wxFFile in(svg, "rb");
        bytes.resize(std::size_t(in.Length()));
        in.Read(bytes.data(), bytes.size());
    }
    const std::string path = g_home + "/written.svg";
    for (auto _ : state) {
        std::FILE* out = std::fopen(path.c_str(), "wb");
        if (out == nullptr || std::fwrite(bytes.data(), 1, bytes.size(), out) != bytes.size())
            state.SkipWithError("cannot write");
        if (out != nullptr) {
            std::fflush(out);
            ::fsync(fileno(out));
            std::fclose(out);
        }
    }
}

void BigOpen(benchmark::State& state)
{
    if (!WriteMap(4)) {
        state.SkipWithError("no map");
        return;
    }
    CloseMap();
    long before = 0, peak = 0;
    for (auto _ : state) {
        ResetPeak();
        before = StatusKb("VmRSS:");
        if (!OpenMap(4))
            state.SkipWithError("the map did not open");
        peak = StatusKb("VmHWM:");
        state.PauseTiming();
        CloseMap();
        state.ResumeTiming();
    }
    state.counters["addedMB"] = Megabytes(double(peak - before));
}

void BigPngExport(benchmark::State& state)
{
    if (!Scene(state, 4))
        return;
    TimePngExports(state, wxString(g_home) + "/big.png", 4.0 * kBigSide * kBigSide);
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    g_home = StartProgramForBench(argc, argv, "/tmp/vlt-bench-export-print-XXXXXX");
    if (g_home.empty())
        return 1;
    auto* frame = MakeBenchFrame();
    Pump(500);

    const auto timed = [](benchmark::internal::Benchmark* b) {
        return b->UseRealTime()->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
    };
    for (int map = 0; map < 4; ++map) {
        timed(benchmark::RegisterBenchmark("PngExport", PngExport)->Arg(map)->Iterations(1));
        benchmark::RegisterBenchmark("Rsvg", Rsvg)->Arg(map)->Iterations(1)->UseManualTime()
            ->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
    }
    timed(benchmark::RegisterBenchmark("RenderOnly", RenderOnly)->Iterations(1));
    timed(benchmark::RegisterBenchmark("EncodeLibrary", EncodeLibrary)->Iterations(1));
    for (const auto& args : std::vector<std::vector<int64_t>>{{1, 2, 0}, {2, 2, 0}, {2, 5, 0}, {3, 5, 0}, {6, 5, 0},
                                                               {2, 2, 1}, {6, 5, 1}})
        timed(benchmark::RegisterBenchmark("EncodeOurs", EncodeOurs)->Args(args)->Iterations(1));
#if VLT_BENCH_SPNG
    for (int level : {2, 6})
        timed(benchmark::RegisterBenchmark("EncodeSpng", EncodeSpng)->Arg(level)->Iterations(1));
#endif
    timed(benchmark::RegisterBenchmark("PrintPage", PrintPage));
    timed(benchmark::RegisterBenchmark("PrintPageAgain", PrintPageAgain));
    timed(benchmark::RegisterBenchmark("PrintPageRender", PrintPageRender));
    timed(benchmark::RegisterBenchmark("FullRepaint", FullRepaint));
    for (int map = 0; map < 4; ++map)
        for (int prepared : {0, 1})
            timed(benchmark::RegisterBenchmark("FirstPngExport", FirstPngExport)->Args({map, prepared})->Iterations(1));
    for (int prepared : {0, 1})
        timed(benchmark::RegisterBenchmark("FirstPrintPage", FirstPrintPage)->Args({0, prepared})->Iterations(1));
    timed(benchmark::RegisterBenchmark("SvgExport", SvgExport));
    timed(benchmark::RegisterBenchmark("WriteBytes", WriteBytes));
    for (auto* b : {benchmark::RegisterBenchmark("BigOpen", BigOpen),
                    benchmark::RegisterBenchmark("BigPngExport", BigPngExport)})
        b->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(1);

    CRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (int map = 0; map < 4; ++map) {
        const std::string n = std::to_string(map);
        reporter.PrintRatio(("PNG export / rsvg-convert on our SVG (" + std::string(kMapNames[map]) + ")").c_str(),
                            "PngExport/" + n, "Rsvg/" + n);
    }
    for (int map = 0; map < 4; ++map) {
        const std::string n = std::to_string(map);
        reporter.PrintRatio(("first PNG export after opening / rsvg-convert (" + std::string(kMapNames[map]) + ")").c_str(),
                            "FirstPngExport/" + n + "/1", "Rsvg/" + n);
        reporter.PrintRatio(("first PNG export: paths built on the workers / in the drawing (" +
                             std::string(kMapNames[map]) + ")").c_str(),
                            "FirstPngExport/" + n + "/1", "FirstPngExport/" + n + "/0");
    }
    reporter.PrintRatio("first tiled print page after opening / full repaint", "FirstPrintPage/0/1", "FullRepaint");
    reporter.PrintRatio("first tiled print page: paths built on the workers / in the drawing", "FirstPrintPage/0/1",
                        "FirstPrintPage/0/0");
    reporter.PrintRatio("PNG encode: ours level 2 Up / the library's", "EncodeOurs/2/2/0", "EncodeLibrary");
    reporter.PrintRatio("PNG encode: libspng level 2 / the library's", "EncodeSpng/2", "EncodeLibrary");
    reporter.PrintRatio("tiled print page / full repaint", "PrintPage", "FullRepaint");
    reporter.PrintRatio("the same page printed again by its printout / full repaint", "PrintPageAgain", "FullRepaint");
    reporter.PrintRatio("tiled print page's drawing / full repaint", "PrintPageRender", "FullRepaint");
    reporter.PrintRatio("SVG export / writing the same bytes", "SvgExport", "WriteBytes");
    reporter.PrintRatio("16,000 px map: PNG export / opening it", "BigPngExport", "BigOpen");

    g_drawn.reset();
    CloseMap();
    frame->Destroy();
    Pump(100);
    EndProgramForBench(g_home);
    benchmark::Shutdown();
    return 0;
}
