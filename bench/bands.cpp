// Bands along paths into a 1,920 x 1,080 destination, measured in the same run; the ratios are
// printed at the end. The border image along the edge of a 1,700 x 200 map at zoom 20 (the view
// scrolled to its bottom-right corner) against the same map at zoom 1: only what the view shows
// is rendered, the long sides are cut where they come near it and the renderer passes over the
// pieces off it, so the cost follows the destination rather than the zoom. A texture band 200 pixels wide (laid in
// slices) against one 84 wide (laid whole) along the same path: full resolution at both widths,
// the cost growing with the band's area.
#include "BenchMain.h"
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>
#include "gdiplus/Gdiplus.h"
#include "geometry/Utilities.h"
#include "items/art/TileImageList.h"
#include "properties/PropertySolidFill.h"
#include "properties/PropertyTexture.h"

using namespace Gdiplus;

namespace {

constexpr INT kWidth = 1920, kHeight = 1080;

Bitmap* target = nullptr;
CTileImageList* library = nullptr;

bool WriteImage(const std::filesystem::path& file, INT w, INT h)
{
    std::filesystem::create_directories(file.parent_path());
    Bitmap image(w, h, PixelFormat32bppARGB);
    {
        Graphics graphics(&image);
        graphics.Clear(Color(255, 120, 90, 60));
        SolidBrush dots(Color(200, 30, 160, 40));
        for (int i = 0; i < 12; ++i)
            graphics.FillEllipse(&dots, RectF(REAL((i * 37) % (w - 8)), REAL((i * 23) % (h - 8)), 8.0f, 8.0f));
    }
    CLSID png;
    if (GetEncoderClsid(u"image/png", &png) < 0)
        return false;
    return image.Save(ToGdiplusString(wxString(file.string())).c_str(), &png) == Ok;
}

// The border of a 1,700 x 200 map at the zoom, the view's bottom-right corner on the map's.
void Border(benchmark::State& state, double zoom)
{
    Graphics graphics(target);
    const double w = 1700.0 * zoom, h = 200.0 * zoom;
    const double x = zoom > 1.0 ? kWidth - 100.0 - w : 10.0, y = zoom > 1.0 ? kHeight - 100.0 - h : 10.0;
    GraphicsPath border;
    border.AddRectangle(RectF(REAL(x + 16.0), REAL(y + 16.0), REAL(w - 32.0), REAL(h - 32.0)));
    for (auto _ : state) {
        CUtilities::DrawImageAlongPath(&graphics, library, &border, "frame.png", PREVIEW_QUALITY_3, 2.0, 0.0,
                                       RectF(REAL(x), REAL(y), REAL(w), REAL(h)), true, false);
        graphics.Flush();
    }
}

// A texture band of the width along a path across the destination.
void Band(benchmark::State& state, double width)
{
    Graphics graphics(target);
    const PointF points[] = {{100, 300}, {700, 800}, {1100, 250}, {1800, 700}};
    GraphicsPath path;
    path.AddLines(points, 4);
    CPropertyTexture texture;
    texture.Set(true, 100, 100, "stone.png", "Stone", Color(255, 40, 20, 0), 0.0, false, BLEND_MODE_ADDITIVE);
    CPropertySolidFill fill;
    for (auto _ : state) {
        CUtilities::DrawTextureAlongPath(&graphics, library, &path, nullptr, texture, fill, PREVIEW_QUALITY_3, width,
                                         1.0, false, 0, RectF(0, 0, kWidth, kHeight), false, true, false);
        graphics.Flush();
    }
}

void BorderZoom1(benchmark::State& state) { Border(state, 1.0); }
void BorderZoom20(benchmark::State& state) { Border(state, 20.0); }
void Band84(benchmark::State& state) { Band(state, 84.0); }
void Band200(benchmark::State& state) { Band(state, 200.0); }

BENCHMARK(BorderZoom1)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BorderZoom20)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(Band84)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(Band200)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("vlt-bench-bands-" + std::to_string(::getpid()));
    const int rc = RunWithGdiplus(
        argc, argv,
        [&] {
            if (!WriteImage(folder / "Art" / "Stone" / "stone.png", 64, 64) ||
                !WriteImage(folder / "Art" / "Stone" / "frame.png", 48, 16)) {
                std::fprintf(stderr, "cannot write the images\n");
                return false;
            }
            library = new CTileImageList();
            library->AddTileFolder(wxString((folder / "Art" / "Stone").string()));
            target = new Bitmap(kWidth, kHeight, PixelFormat32bppPARGB);
            return true;
        },
        [](CRatioReporter& reporter) {
            reporter.PrintRatio("BorderZoom20 / BorderZoom1", "BorderZoom20", "BorderZoom1");
            reporter.PrintRatio("Band200 / Band84", "Band200", "Band84");
            delete target;
            delete library;
        });
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    return rc;
}
