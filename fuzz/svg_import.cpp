// Arbitrary bytes as an SVG file for the import. The reader gives an outline, a control path and
// a record for each path element it read, and never an infinite or undefined point (a file with a
// coordinate out of range is refused whole); the drawing's bounds are finite. Seeds: every
// SVG that ships (groups, arcs, transforms) and the reader's test files.
#include <cmath>
#include <filesystem>
#include "ArchiveFuzzDriver.h"
#include "RecordFuzzDriver.h"
#include "gdiplus/Gdiplus.h"
#include "io/SVGPathsParser.h"
#include "VltPaths.h"

namespace {

void WriteSeeds()
{
    const std::string folder = RecordFuzzSeedFolder();
    if (folder.empty())
        return;
    int n = 0;
    for (const std::string& root : {std::string(VLT_RESOURCES_DIR), std::string(VLT_TEST_DATA_DIR) + "/io"}) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            if (entry.is_regular_file() && entry.path().extension() == ".svg")
                RecordFuzzWriteSeed(folder, "seed" + std::to_string(n++) + ".svg",
                                    ArchiveFuzzReadFile(entry.path().string()));
        }
    }
}

void CheckPoints(const Gdiplus::GraphicsPath* path)
{
    const INT count = path->GetPointCount();
    if (count <= 0)
        return;
    std::vector<Gdiplus::PointF> points(static_cast<size_t>(count));
    path->GetPathPoints(points.data(), count);
    for (const Gdiplus::PointF& p : points) {
        if (!std::isfinite(p.X) || !std::isfinite(p.Y))
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    RecordFuzzStart();
    WriteSeeds();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    const std::string path = RecordFuzzPath("input.svg");
    ArchiveFuzzWriteFile(path, data, size);
    CSVGPathsParser reader(path);
    // the file opens; a coordinate out of range refuses it whole
    if (!reader.IsOk() && !reader.IsRefused())
        std::abort();
    const size_t paths = reader.GetPaths()->size();
    if (reader.IsRefused() && (paths != 0 || !reader.GetPathsAttributes().empty()))
        std::abort();
    const Gdiplus::RectF bounds = reader.GetDrawingBounds();
    if (!std::isfinite(bounds.X) || !std::isfinite(bounds.Y) || !std::isfinite(bounds.Width) ||
        !std::isfinite(bounds.Height))
        std::abort();
    if (reader.GetControlPaths()->size() != paths || reader.GetPathsAttributes().size() != paths)
        std::abort();
    for (const Gdiplus::GraphicsPath* outline : *reader.GetPaths())
        CheckPoints(outline);
    for (const Gdiplus::GraphicsPath* control : *reader.GetControlPaths())
        CheckPoints(control);
    return 0;
}
