// Cached rendering of 1,000 buildings of every template (PreRenderItem), each with a textured
// roof cut into faces and shaded from the top left, against the same buildings with the roof
// structure and the roof texture off (fill and outline only), measured in the same run; the
// ratio is printed at the end.
#include "BenchMain.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "items/art/TileImageList.h"
#include "items/city/BuildingItem.h"

using namespace Gdiplus;

namespace {

constexpr int kItems = 1000;
constexpr int kTile = 128;

CTileImageList* library = nullptr;

// Held through unique_ptr in the lists, so a growing vector moves only the pointers and the bitmap
// member keeps the address that Create was given.
struct Built {
    std::unique_ptr<CBuildingItem> item;
    Bitmap* bitmap = nullptr;
    ~Built() { delete bitmap; }
};

std::vector<std::unique_ptr<Built>> roofed, plain;

bool WriteTexture(const std::filesystem::path& file)
{
    std::filesystem::create_directories(file.parent_path());
    Bitmap tile(kTile, kTile, PixelFormat32bppARGB);
    {
        Graphics graphics(&tile);
        graphics.Clear(Color(255, 150, 70, 50));
        Pen rows(Color(255, 90, 40, 30), 3.0f);
        for (int y = 0; y < kTile; y += 16)
            graphics.DrawLine(&rows, PointF(0, REAL(y)), PointF(REAL(kTile), REAL(y)));
    }
    CLSID png;
    if (GetEncoderClsid(u"image/png", &png) < 0)
        return false;
    return tile.Save(ToGdiplusString(wxString(file.string())).c_str(), &png) == Ok;
}

// Building i of the mix: the template and roof cycle, the size varies a little.
void Make(std::vector<std::unique_ptr<Built>>& list, bool roof)
{
    struct Kind {
        BuildingType type;
        RoofType roof;
    };
    // Building i takes entry i % 10, so each entry gets 100 of the 1,000 and the rectangle, with
    // three entries, gets 300. The 10 below has to follow the length of this table.
    const Kind kinds[] = {{BUILDING_TYPE_RECTANGLE, ROOF_TYPE_GABLE},       {BUILDING_TYPE_RECTANGLE, ROOF_TYPE_HIP},
                          {BUILDING_TYPE_RECTANGLE, ROOF_TYPE_MANSARD},     {BUILDING_TYPE_POLYGON, ROOF_TYPE_MANSARD},
                          {BUILDING_TYPE_ELLIPSE, ROOF_TYPE_GABLE},         {BUILDING_TYPE_INTERSECT, ROOF_TYPE_HIP},
                          {BUILDING_TYPE_DOUBLE_INTERSECT, ROOF_TYPE_GABLE}, {BUILDING_TYPE_MITER_INTERSECT, ROOF_TYPE_MANSARD},
                          {BUILDING_TYPE_DOUBLE_MITER, ROOF_TYPE_GABLE},    {BUILDING_TYPE_COURTYARD, ROOF_TYPE_GABLE}};
    for (int i = 0; i < kItems; ++i) {
        auto built = std::make_unique<Built>();
        built->item = std::make_unique<CBuildingItem>();
        CBuildingItem& b = *built->item;
        const Kind& k = kinds[i % 10];
        b.properties.m_size = 12;
        // The flag switches three things together: the roof structure, its shading and, in the
        // loop below, both textures. The roof type is set either way, so the two lists differ in
        // nothing else.
        b.properties.m_roof.SetShow(roof);
        b.properties.m_roof.SetShade(roof);
        b.properties.m_roof.SetType(k.roof);
        b.properties.m_roof.SetShadeAngle(LIGHT_SOURCE_ANGLE_TOP_LEFT);
        for (CPropertyTexture* t : {&b.properties.m_outerTexture, &b.properties.m_innerTexture}) {
            t->Set(roof, 50, 100, "tiles.png", "Roofs", Color(255, 60, 30, 20), 0.0, false, BLEND_MODE_ADDITIVE);
        }
        b.SetBuildingType(k.type);
        b.Reset();
        // Forty columns by 25 rows at a pitch of 80: i = 85 is column 5, row 2, so x = 410 and y =
        // 170.
        const float x = float(i % 40) * 80 + 10, y = float(i / 40) * 80 + 10;
        b.AddPoint(PointF(x, y));
        // The box between the two points is 50 to 68 wide and 30 to 54 high, which fits the pitch
        // of 80. Width cycles over seven values and height over five; as 5 divides 10, an entry of
        // kinds keeps one height (entry 3 has 30 + 18 = 48) while its width varies.
        b.SetPreviewPoint(PointF(x + 50 + float(i % 7) * 3, y + 30 + float(i % 5) * 6));
        b.Create(library, &built->bitmap);
        list.push_back(std::move(built));
    }
}

void Render(benchmark::State& state, std::vector<std::unique_ptr<Built>>& list)
{
    // One iteration renders the whole list, so the reported time is for 1,000 buildings, not for
    // one.
    for (auto _ : state) {
        for (auto& built : list)
            built->item->PreRenderItem(false, wxString(), RectF(0, 0, 0, 0));
        benchmark::ClobberMemory();
    }
    // Items per second counts buildings: 20 iterations give 20,000. It relies on the list holding
    // kItems entries, as Make leaves it.
    state.SetItemsProcessed(state.iterations() * kItems);
}

void BM_RoofsTexturedAndShaded(benchmark::State& state) { Render(state, roofed); }
void BM_FillAndOutlineOnly(benchmark::State& state) { Render(state, plain); }

BENCHMARK(BM_FillAndOutlineOnly)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_RoofsTexturedAndShaded)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(3)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("vlt-bench-building-" + std::to_string(::getpid()));
    const int rc = RunWithGdiplus(
        argc, argv,
        [&] {
            if (!WriteTexture(folder / "Textures" / "Roofs" / "tiles.png")) {
                std::fprintf(stderr, "cannot write the texture\n");
                return false;
            }
            // The image has to be on disk before its folder is added, and the library has to exist
            // before Make passes it to Create.
            library = new CTileImageList();
            library->AddTileFolder(wxString((folder / "Textures" / "Roofs").string()));
            Make(roofed, true);
            Make(plain, false);
            return true;
        },
        [](CRatioReporter& reporter) {
            reporter.PrintRatio("1,000 buildings: textured, shaded roofs / roof and roof texture off",
                                "BM_RoofsTexturedAndShaded", "BM_FillAndOutlineOnly");
            roofed.clear();
            plain.clear();
            delete library;
        });
    // The error_code overload of remove_all reports failure without throwing, so a failed clean-up
    // leaves rc as the run returned it.
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    return rc;
}
