// Arbitrary bytes as a shapefile for the import: the input holds the main file, its index and its
// table, the first two with their lengths in front (32-bit little-endian, cut to what is left),
// the table the rest. The reader either refuses the file (no paths, no names) or gives outlines
// and control paths that line up, every point finite and within the import's coordinate limit
// (shifted by the longitude and latitude offsets), and no more names than its shapes can take.
// Seeds: the reader's test files.
#include <algorithm>
#include <cmath>
#include <cstring>
#include "ArchiveFuzzDriver.h"
#include "RecordFuzzDriver.h"
#include "gdiplus/Gdiplus.h"
#include "io/ImportLimits.h"
#include "io/SHPPathsParser.h"
#include "VltPaths.h"

namespace {

void PutLength(std::vector<std::uint8_t>& out, std::size_t n)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(std::uint8_t(n >> (8 * i)));
}

void WriteSeeds()
{
    const std::string folder = RecordFuzzSeedFolder();
    if (folder.empty())
        return;
    const std::string data = std::string(VLT_TEST_DATA_DIR) + "/io/";
    for (const char* base : {"nc", "storms_xyz", "NanVertex", "UpperName"}) {
        const std::vector<std::uint8_t> shp = ArchiveFuzzReadFile(data + base + ".shp");
        const std::vector<std::uint8_t> shx = ArchiveFuzzReadFile(data + base + ".shx");
        const std::vector<std::uint8_t> dbf = ArchiveFuzzReadFile(data + base + ".dbf");
        std::vector<std::uint8_t> seed;
        PutLength(seed, shp.size());
        seed.insert(seed.end(), shp.begin(), shp.end());
        PutLength(seed, shx.size());
        seed.insert(seed.end(), shx.begin(), shx.end());
        seed.insert(seed.end(), dbf.begin(), dbf.end());
        RecordFuzzWriteSeed(folder, std::string(base) + ".seed", seed);
    }
}

// The next part of the input: its length first, cut to what is left.
std::pair<const std::uint8_t*, std::size_t> TakePart(const std::uint8_t*& at, std::size_t& left)
{
    std::size_t n = 0;
    for (int i = 0; i < 4 && left > 0; ++i, ++at, --left)
        n |= std::size_t(*at) << (8 * i);
    n = std::min(n, left);
    const std::uint8_t* part = at;
    at += n;
    left -= n;
    return {part, n};
}

void CheckPoints(const Gdiplus::GraphicsPath* path)
{
    const INT count = path->GetPointCount();
    if (count <= 0)
        return;
    std::vector<Gdiplus::PointF> points(static_cast<std::size_t>(count));
    path->GetPathPoints(points.data(), count);
    for (const Gdiplus::PointF& p : points) {
        if (!std::isfinite(p.X) || !std::isfinite(p.Y) || std::fabs(p.X) > kImportCoordinateLimit + 181 ||
            std::fabs(p.Y) > kImportCoordinateLimit + 91)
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
    const std::uint8_t* at = data;
    std::size_t left = size;
    const auto shp = TakePart(at, left);
    const auto shx = TakePart(at, left);
    const std::string base = RecordFuzzPath("input");
    ArchiveFuzzWriteFile(base + ".shp", shp.first, shp.second);
    ArchiveFuzzWriteFile(base + ".shx", shx.first, shx.second);
    ArchiveFuzzWriteFile(base + ".dbf", at, left);
    CSHPPathsParser reader(base + ".shp");
    const std::size_t paths = reader.GetPaths()->size();
    if (reader.GetControlPaths()->size() != paths)
        std::abort();
    if (reader.IsRefused() && (paths != 0 || !reader.GetPathNames()->empty() || reader.IsOk()))
        std::abort();
    const Gdiplus::RectF bounds = reader.GetLayerBounds();
    if (!std::isfinite(bounds.X) || !std::isfinite(bounds.Y) || !std::isfinite(bounds.Width) ||
        !std::isfinite(bounds.Height))
        std::abort();
    // polylines and polygons: at most one name per path
    if (paths > 0 && reader.GetPathNames()->size() > paths)
        std::abort();
    for (const Gdiplus::GraphicsPath* outline : *reader.GetPaths())
        CheckPoints(outline);
    for (const Gdiplus::GraphicsPath* control : *reader.GetControlPaths())
        CheckPoints(control);
    return 0;
}
