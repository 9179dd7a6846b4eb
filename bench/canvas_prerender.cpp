// The canvas's pre-render of a 4,096 x 4,096 map, measured in the same run; the ratios are printed
// at the end. Its transparency pattern and solid fill drawn in bands of rows on the pre-render
// threads, over memory it need not clear first, against the same pre-render on one thread (the
// plain one), for an opaque fill (the default canvas), for a translucent fill over the pattern
// and for a 64 x 64 texture tile over the fill. Besides, a canvas with a 2,048 x 2,048 background
// picture drawn at a quarter of its size (as a preview or a band of an export draws it): drawn
// again by the same canvas, which keeps the picture read, against a new canvas for each draw,
// which reads the picture's file every time.
#include "BenchMain.h"
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>
#include "geometry/Utilities.h"
#include "items/art/TileImageList.h"
#include "items/core/parent/ConcurrentPreRender.h"
#include "view/Canvas.h"

using namespace Gdiplus;

namespace {

const wxSize kMap(4096, 4096);
CTileImageList* library = nullptr;

bool WriteTile(const std::filesystem::path& file)
{
    std::filesystem::create_directories(file.parent_path());
    Bitmap image(64, 64, PixelFormat32bppARGB);
    {
        Graphics graphics(&image);
        graphics.Clear(Color(180, 120, 90, 60));
        SolidBrush dots(Color(200, 30, 160, 40));
        for (int i = 0; i < 12; ++i)
            graphics.FillEllipse(&dots, RectF(REAL((i * 37) % 56), REAL((i * 23) % 56), 8.0f, 8.0f));
    }
    CLSID png;
    if (GetEncoderClsid(u"image/png", &png) < 0)
        return false;
    return image.Save(ToGdiplusString(wxString(file.string())).c_str(), &png) == Ok;
}

void PreRender(benchmark::State& state, int opacity, int workers, bool texture = false)
{
    CCanvasProperties record;
    record.m_fill.SetShow(true);
    record.m_fill.SetOpacity(opacity);
    record.m_fill.SetColor(Color(0xFF3060A0));
    record.m_texture.SetShow(false);
    record.m_image.SetShow(false);
    if (texture)
        record.m_texture.Set(true, 100, 80, "stone.png", "Stone", Color(255, 40, 20, 0), 0.0, false,
                             BLEND_MODE_ADDITIVE);
    CCanvas canvas;
    canvas.SetImageLists(library);
    canvas.SetProperties(&record);
    concurrentprerender::SetWorkers(workers);
    for (auto _ : state) {
        if (!canvas.PreRenderCanvas(kMap, 1.0, 1.0, PREVIEW_QUALITY_2))
            state.SkipWithError("no canvas bitmap");
    }
    concurrentprerender::SetWorkers(0);
}

const wxSize kPictureMap(2048, 2048);
std::string picturePath;

bool WritePicture(const std::filesystem::path& file)
{
    Bitmap image(kPictureMap.GetWidth(), kPictureMap.GetHeight(), PixelFormat24bppRGB);
    {
        Graphics graphics(&image);
        graphics.Clear(Color(255, 90, 130, 70));
        for (int i = 0; i < 400; ++i) {
            SolidBrush dots(Color(255, BYTE(i * 7), BYTE(i * 13), BYTE(i * 29)));
            graphics.FillEllipse(&dots, RectF(REAL((i * 397) % 1990), REAL((i * 211) % 1990), 58.0f, 40.0f));
        }
    }
    CLSID jpeg;
    if (GetEncoderClsid(u"image/jpeg", &jpeg) < 0)
        return false;
    picturePath = file.string();
    return image.Save(ToGdiplusString(wxString(picturePath)).c_str(), &jpeg) == Ok;
}

void DrawPicture(benchmark::State& state, bool kept)
{
    CCanvasProperties record;
    record.m_fill.SetShow(true);
    record.m_fill.SetOpacity(100);
    record.m_texture.SetShow(false);
    record.m_image.SetShow(true);
    record.m_image.SetFileName(wxString(picturePath));
    record.m_image.SetAutoFit(true);
    record.m_image.SetOpacity(100);
    const double scale = 0.25;
    Bitmap target(int(kPictureMap.GetWidth() * scale), int(kPictureMap.GetHeight() * scale), PixelFormat32bppPARGB);
    Graphics graphics(&target);
    CCanvas canvas;
    canvas.SetProperties(&record);
    for (auto _ : state) {
        if (kept) {
            canvas.DrawCanvas(&graphics, kPictureMap, 1.0, scale, PREVIEW_QUALITY_2, true);
        } else {
            CCanvas fresh;
            fresh.SetProperties(&record);
            fresh.DrawCanvas(&graphics, kPictureMap, 1.0, scale, PREVIEW_QUALITY_2, true);
        }
    }
}

void PictureKept(benchmark::State& state) { DrawPicture(state, true); }
void PictureRead(benchmark::State& state) { DrawPicture(state, false); }

void OpaqueBands(benchmark::State& state) { PreRender(state, 100, 0); }
void OpaquePlain(benchmark::State& state) { PreRender(state, 100, 1); }
void PatternBands(benchmark::State& state) { PreRender(state, 50, 0); }
void PatternPlain(benchmark::State& state) { PreRender(state, 50, 1); }
void TextureBands(benchmark::State& state) { PreRender(state, 100, 0, true); }
void TexturePlain(benchmark::State& state) { PreRender(state, 100, 1, true); }

BENCHMARK(OpaqueBands)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(OpaquePlain)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(PatternBands)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(PatternPlain)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(TextureBands)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(TexturePlain)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(PictureKept)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(PictureRead)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("vlt-bench-canvas-" + std::to_string(::getpid()));
    const int rc = RunWithGdiplus(
        argc, argv,
        [&] {
            if (!WriteTile(folder / "Art" / "Stone" / "stone.png")) {
                std::fprintf(stderr, "cannot write the tile\n");
                return false;
            }
            library = new CTileImageList();
            library->AddTileFolder(wxString((folder / "Art" / "Stone").string()));
            if (!WritePicture(folder / "picture.jpg")) {
                std::fprintf(stderr, "cannot write the picture\n");
                return false;
            }
            return true;
        },
        [](CRatioReporter& reporter) {
            reporter.PrintRatio("opaque fill: in bands / on one thread", "OpaqueBands", "OpaquePlain");
            reporter.PrintRatio("fill over pattern: in bands / on one thread", "PatternBands", "PatternPlain");
            reporter.PrintRatio("texture over fill: in bands / on one thread", "TextureBands", "TexturePlain");
            reporter.PrintRatio("background picture: kept / read for each draw", "PictureKept", "PictureRead");
            delete library;
        });
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    return rc;
}
