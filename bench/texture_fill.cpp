// Texture fill of a 4,000 x 4,000 area (a 256 x 256 texture of the library, scaled 150 %, and
// the same turned by 30 degrees) against a solid fill of the same area, measured in the same
// run; the ratios are printed at the end. The turned fill is also set against the bare fill of a
// turned texture brush over a ready 384 x 384 tile, the graphics library's own share of it.
#include "BenchMain.h"
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>
#include "gdiplus/Gdiplus.h"
#include "geometry/Utilities.h"
#include "items/art/TileImageList.h"
#include "properties/PropertyTexture.h"

using namespace Gdiplus;

namespace {

// Times one large rectangle filled three ways into a shared off-screen bitmap: a plain brush, the
// program's own texture fill, and a texture brush built by hand. Setup in main writes the texture
// to a temporary folder, loads it into the library and creates the bitmap; the benchmark bodies
// then read both through the global pointers, and the report callback prints the ratios and frees
// them.
constexpr INT kSize = 4000;
constexpr INT kTile = 256;

Bitmap* target = nullptr;
CTileImageList* library = nullptr;

bool WriteTexture(const std::filesystem::path& file)
{
    // The folders must exist first, since saving a bitmap does not create them.
    std::filesystem::create_directories(file.parent_path());
    Bitmap tile(kTile, kTile, PixelFormat32bppARGB);
    {
        Graphics graphics(&tile);
        graphics.Clear(Color(255, 120, 90, 60));
        SolidBrush dots(Color(200, 30, 160, 40));
        // Positions stay below 230, so a 24-pixel dot ends before 254 and is never cut by the
        // tile's edge.
        for (int i = 0; i < 16; ++i)
            graphics.FillEllipse(&dots, RectF(REAL((i * 37) % 230), REAL((i * 71) % 230), 24.0f, 24.0f));
    }
    CLSID png;
    if (GetEncoderClsid(u"image/png", &png) < 0)
        return false;
    return tile.Save(ToGdiplusString(wxString(file.string())).c_str(), &png) == Ok;
}

void FillTexture(benchmark::State& state, double angle)
{
    Graphics graphics(target);
    CPropertyTexture texture;
    // The file and folder names match what main writes. At 150 % the 256-pixel tile becomes 384
    // pixels wide, the size TurnedBrushOnly draws ready-made.
    texture.Set(true, 150, 100, "stone.png", "Stone", Color(255, 40, 20, 0), angle, true, BLEND_MODE_ADDITIVE);
    const RectF area(0, 0, REAL(kSize), REAL(kSize));
    for (auto _ : state) {
        CUtilities::FillWithTexture(&graphics, library, area, texture, PREVIEW_QUALITY_3, PointF(13, 7), 1.0,
                                    PointF(2000, 2000), RectF(0, 0, 0, 0), false);
        graphics.Flush();
    }
}

// The turned fill's brush alone: a tile already scaled, the same transform, no lookup or scaling.
void TurnedBrushOnly(benchmark::State& state)
{
    // The numbers here are the written texture's times 1.5, rounded down for positions: 256 gives
    // 384, 24 gives 36, 230 gives 345, 37 gives 55. They are not derived from kTile or the 150 in
    // FillTexture, so a change there must be repeated here.
    Bitmap tile(384, 384, PixelFormat32bppPARGB);
    {
        Graphics graphics(&tile);
        graphics.Clear(Color(255, 120, 90, 60));
        SolidBrush dots(Color(200, 30, 160, 40));
        for (int i = 0; i < 16; ++i)
            graphics.FillEllipse(&dots, RectF(REAL((i * 55) % 345), REAL((i * 106) % 345), 36.0f, 36.0f));
    }
    Graphics graphics(target);
    ImageAttributes attributes;
    attributes.SetWrapMode(WrapModeTile, Color(255, 0, 0, 0), 0);
    TextureBrush brush(&tile, RectF(0, 0, 384, 384), &attributes);
    // Matrix calls prepend by default, so the last one acts first: shift by (13, 7), then turn
    // about the area's centre (2000, 2000). The tile's corner (0, 0) goes to (13, 7) and ends near
    // (1275.7, -719.5).
    Matrix transform;
    transform.Translate(2000, 2000);
    transform.Rotate(30);
    transform.Translate(-2000, -2000);
    transform.Translate(13, 7);
    brush.SetTransform(&transform);
    for (auto _ : state) {
        graphics.FillRectangle(&brush, Rect(0, 0, kSize, kSize));
        graphics.Flush();
    }
}

void SolidFill(benchmark::State& state)
{
    Graphics graphics(target);
    SolidBrush brush(Color(255, 120, 90, 60));
    for (auto _ : state) {
        graphics.FillRectangle(&brush, Rect(0, 0, kSize, kSize));
        graphics.Flush();
    }
}

void TextureFill(benchmark::State& state) { FillTexture(state, 0.0); }
// The angle has to equal the one in TurnedBrushOnly, or their ratio compares different work.
void TextureFillTurned(benchmark::State& state) { FillTexture(state, 30.0); }

BENCHMARK(SolidFill)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(TextureFill)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(TextureFillTurned)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(TurnedBrushOnly)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    // The process id in the name keeps runs going on at the same time out of each other's folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("vlt-bench-texture-" + std::to_string(::getpid()));
    const int rc = RunWithGdiplus(
        argc, argv,
        [&] {
            if (!WriteTexture(folder / "Textures" / "Stone" / "stone.png")) {
                std::fprintf(stderr, "cannot write the texture\n");
                return false;
            }
            library = new CTileImageList();
            library->AddTileFolder(wxString((folder / "Textures" / "Stone").string()));
            target = new Bitmap(kSize, kSize, PixelFormat32bppPARGB);
            return true;
        },
        [](CRatioReporter& reporter) {
            // The names looked up are those of the registered functions, so renaming a benchmark
            // means changing these strings too.
            reporter.PrintRatio("TextureFill / SolidFill", "TextureFill", "SolidFill");
            reporter.PrintRatio("TextureFillTurned / SolidFill", "TextureFillTurned", "SolidFill");
            reporter.PrintRatio("TurnedBrushOnly / SolidFill", "TurnedBrushOnly", "SolidFill");
            reporter.PrintRatio("TextureFillTurned / TurnedBrushOnly", "TextureFillTurned", "TurnedBrushOnly");
            delete target;
            delete library;
        });
    std::error_code ec;
    // With an error code passed, a failed removal does not throw, and rc still reaches the caller.
    std::filesystem::remove_all(folder, ec);
    return rc;
}
