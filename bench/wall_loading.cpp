// Loading a map file (XML) whose landmass holds 2,000 walls of two segments, each with a door,
// against one of 200 such walls: about ten times the work. The ratio is printed at the end.
#include "ItemBenchSupport.h"

#include <filesystem>
#include <string>

#include <unistd.h>

#include "archive/files/XMLArchive.h"
#include "items/dungeon/fixtures/DoorWinItem.h"
#include "items/dungeon/WallItem.h"
#include "items/landmass/LandmassItem.h"

using namespace Gdiplus;
using namespace benchitems;

namespace {

std::string FileOf(int walls)
{
    return (std::filesystem::temp_directory_path() /
            ("vlt-bench-walls-" + std::to_string(::getpid()) + "-" + std::to_string(walls) + ".vltx"))
        .string();
}

// Writes a landmass of the given number of walls; false when the file could not be written.
bool WriteMap(int walls)
{
    CLandmassItem land;
    GraphicsPath coast, click;
    coast.AddRectangle(RectF(0, 0, 4000, 4000));
    click.AddRectangle(RectF(0, 0, 4000, 4000));
    land.SetBothItemPaths(&coast, &click);
    land.SetShorelineVisibility(false);
    for (int i = 0; i < walls; ++i) {
        auto* wall = new CWallItem();
        const float x = 20.0f + 90.0f * float(i % 40), y = 20.0f + 70.0f * float(i / 40);
        wall->SetPolyline({{x, y}, {x + 40, y}});
        wall->NewPath();
        wall->AddPoint(PointF(x + 40, y + 30));
        wall->CreateWall(nullptr, nullptr, nullptr);
        // A door 20 wide set into the first segment as the door tool sets it.
        CDoorWinItem door;
        CDoorWinProperties record;
        record.m_size = 20;
        door.SetProperties(&record);
        door.SetPreviewParent(wall);
        door.SetPreviewPoint(PointF(x + 18, y));
        door.Create(nullptr, nullptr);
        wall->AddDoorWin(&door, CAppData(), nullptr);
        land.lists[ITEM_WALL].push_back(wall);
    }
    CXMLArchive ar(wxString(FileOf(walls)), VLT_FILE_XML, true);
    land.Serialize(ar, 0, 27, false);
    return ar.Close();
}

void Load(benchmark::State& state)
{
    const std::string path = FileOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        CLandmassItem land;
        CXMLArchive ar(wxString(path), VLT_FILE_XML, false);
        land.Serialize(ar, 0, 27, false);
        if (!ar.IsOk() || land.lists[ITEM_WALL].size() != static_cast<size_t>(state.range(0)))
            state.SkipWithError("the map did not load");
        benchmark::ClobberMemory();
    }
}

BENCHMARK(Load)->Name("BM_LoadWalls")->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond)->Repetitions(3)
    ->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    return RunWithGdiplus(
        argc, argv, [] { return WriteMap(200) && WriteMap(2000); },
        [](CRatioReporter& reporter) {
            reporter.PrintRatio("loading 2,000 walls / 200 walls", "BM_LoadWalls/2000", "BM_LoadWalls/200");
            std::filesystem::remove(FileOf(200));
            std::filesystem::remove(FileOf(2000));
        });
}
