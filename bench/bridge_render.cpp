// Cached rendering (PreRenderItem) of one bridge of 50 segments, each a bent deck with a
// textured, planked surface, railings and posts, against the same bridge with planks, railings
// and posts hidden (the deck texture then runs along the centre line), measured in the same run;
// the ratio is printed at the end.
#include "BenchMain.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "items/art/TileImageList.h"
#include "items/city/BridgeItem.h"

using namespace Gdiplus;

namespace {

constexpr int kSegments = 50;
constexpr int kTile = 64;

CTileImageList* library = nullptr;

// Owns one bridge together with the bitmap pointer whose address CreateBridge receives. The
// destructor body runs before the members are destroyed, so the bitmap is deleted ahead of the
// item.
struct Built {
    std::unique_ptr<CBridgeItem> item;
    Bitmap* bitmap = nullptr;
    ~Built() { delete bitmap; }
};

// Filled by the setup callback and emptied by the closing one, so that no bridge is left for
// static destruction after main returns.
std::unique_ptr<Built> full, bare;

bool WriteTexture(const std::filesystem::path& file)
{
    std::filesystem::create_directories(file.parent_path());
    Bitmap tile(kTile, kTile, PixelFormat32bppARGB);
    {
        Graphics graphics(&tile);
        graphics.Clear(Color(255, 120, 80, 40));
        Pen grain(Color(255, 80, 50, 20), 2.0f);
        for (int y = 0; y < kTile; y += 8)
            graphics.DrawLine(&grain, PointF(0, REAL(y)), PointF(REAL(kTile), REAL(y + 3)));
    }
    CLSID png;
    if (GetEncoderClsid(u"image/png", &png) < 0)
        return false;
    return tile.Save(ToGdiplusString(wxString(file.string())).c_str(), &png) == Ok;
}

// Fifty bent segments on a grid, widths 36 to 60; planks, railings and posts shown or hidden.
std::unique_ptr<Built> Make(bool furnished)
{
    auto built = std::make_unique<Built>();
    built->item = std::make_unique<CBridgeItem>();
    CBridgeItem& b = *built->item;
    CBridgeProperties& r = b.properties;
    // Set for both variants: the bare bridge still pays for a textured deck, so the ratio covers
    // the furnishings and the different way the texture is laid.
    r.m_texture.Set(true, 40, 100, "planks.png", "Bridges", Color(255, 60, 40, 20), 0.0, false, BLEND_MODE_ADDITIVE);
    r.m_planksShow = furnished;
    r.m_railingShow = furnished;
    r.m_postsShow = furnished;
    std::vector<int> widths;
    for (int i = 0; i < kSegments; ++i) {
        // Ten columns by five rows at a pitch of 260: i = 23 is column 3, row 2, so x = 820 and y
        // = 560. i / 10 has to stay an integer division, or the segments of a row would step
        // downwards.
        const float x = float(i % 10) * 260 + 40, y = float(i / 10) * 260 + 40;
        const PointF points[] = {{x, y}, {x + 180, y + 20}, {x + 200, y + 200}};
        // Without a new figure, AddLines would join this segment to the end of the previous one
        // and the fifty would become one long path.
        b.GetItemPath()->StartFigure();
        b.GetItemPath()->AddLines(points, 3);
        b.clickPath->StartFigure();
        b.clickPath->AddLines(points, 3);
        // One width per figure, in the order the figures are added; i = 7 gives 36 + 2 * 6 = 48.
        widths.push_back(36 + (i % 5) * 6);
    }
    b.SetStartingPoint(PointF(40, 40));
    b.SetPathStartWidths(widths);
    b.CreateBridge(library, &built->bitmap);
    return built;
}

void Render(benchmark::State& state, Built& built)
{
    for (auto _ : state) {
        built.item->PreRenderItem(false, wxString(), RectF(0, 0, 0, 0));
        benchmark::ClobberMemory();
    }
}

void BM_PlanksRailingsPosts(benchmark::State& state) { Render(state, *full); }
void BM_DeckOnly(benchmark::State& state) { Render(state, *bare); }

BENCHMARK(BM_DeckOnly)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_PlanksRailingsPosts)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(3)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("vlt-bench-bridge-" + std::to_string(::getpid()));
    const int rc = RunWithGdiplus(
        argc, argv,
        [&] {
            if (!WriteTexture(folder / "Textures" / "Bridges" / "planks.png")) {
                std::fprintf(stderr, "cannot write the texture\n");
                return false;
            }
            library = new CTileImageList();
            library->AddTileFolder(wxString((folder / "Textures" / "Bridges").string()));
            full = Make(true);
            bare = Make(false);
            return true;
        },
        [](CRatioReporter& reporter) {
            reporter.PrintRatio("50-segment bridge: planks, railings and posts / deck only", "BM_PlanksRailingsPosts",
                                "BM_DeckOnly");
            // The bridges were created with the library pointer, so they are released before it is
            // deleted.
            full.reset();
            bare.reset();
            delete library;
        });
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    return rc;
}
