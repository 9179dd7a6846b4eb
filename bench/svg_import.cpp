// Reading an SVG file for the import whose one attribute is long: a path's "d" of one line after
// another, an "id" of the same length beside a short "d", and the same "d" as one command per
// line. Each size is twice the one before; the ratio of each size's time to the one before it,
// printed after the run, stays near 2 when reading is linear in the attribute's length.
#include <benchmark/benchmark.h>
#include "BenchMain.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include "io/SVGPathsParser.h"

namespace {

constexpr int kSmallest = 256 * 1024;
constexpr int kDoublings = 6;   // up to 8 MB

std::string g_folder;

std::string FileFor(const char* kind, long size)
{
    return g_folder + "/" + kind + "-" + std::to_string(size) + ".svg";
}

// "d" text of about size bytes: lines of 10 and of 14 bytes ("L 123 4567 "), with no command
// letter after the first when repeated is true.
std::string PathData(long size, bool repeated)
{
    std::string d = "M 0 0";
    char line[32];
    for (long i = 0; long(d.size()) < size; ++i) {
        std::snprintf(line, sizeof line, repeated ? " %ld %ld" : " L %ld %ld", i % 997, (i * 7) % 991);
        d += line;
    }
    return d;
}

bool Prepare()
{
    char folderTemplate[] = "/tmp/vlt-bench-svg-XXXXXX";
    const char* folder = mkdtemp(folderTemplate);
    if (folder == nullptr)
        return false;
    g_folder = folder;
    for (int k = 0; k < kDoublings; ++k) {
        const long size = long(kSmallest) << k;
        const std::pair<const char*, std::string> files[] = {
            {"d", "<svg><path d=\"" + PathData(size, false) + "\"/></svg>"},
            {"id", "<svg><path id=\"" + std::string(size_t(size), 'n') + "\" d=\"M 0 0 L 1 1\"/></svg>"},
            {"pairs", "<svg><path d=\"" + PathData(size, true) + "\"/></svg>"},
        };
        for (const auto& [kind, text] : files) {
            std::FILE* out = std::fopen(FileFor(kind, size).c_str(), "wb");
            if (out == nullptr)
                return false;
            std::fwrite(text.data(), 1, text.size(), out);
            std::fclose(out);
        }
    }
    return true;
}

void Read(benchmark::State& state, const char* kind)
{
    const std::string file = FileFor(kind, long(state.range(0)));
    for (auto _ : state) {
        CSVGPathsParser reader(file);
        benchmark::DoNotOptimize(reader.GetPaths()->size());
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void ReadPathData(benchmark::State& state) { Read(state, "d"); }
void ReadId(benchmark::State& state) { Read(state, "id"); }
void ReadPairs(benchmark::State& state) { Read(state, "pairs"); }

void Sizes(benchmark::internal::Benchmark* b)
{
    for (int k = 0; k < kDoublings; ++k)
        b->Arg(kSmallest << k);
    b->Unit(benchmark::kMillisecond);
}

BENCHMARK(ReadPathData)->Apply(Sizes);
BENCHMARK(ReadId)->Apply(Sizes);
BENCHMARK(ReadPairs)->Apply(Sizes);

} // namespace

int main(int argc, char** argv)
{
    return RunWithGdiplus(argc, argv, Prepare, [](const CRatioReporter& reporter) {
        std::printf("\nTime of each size over the size half as large (linear reading: near 2)\n");
        for (const char* name : {"ReadPathData", "ReadId", "ReadPairs"})
            for (int k = 1; k < kDoublings; ++k) {
                const std::string label = std::string(name) + " " + std::to_string((kSmallest << k) / 1024) + " KB";
                reporter.PrintRatio(label.c_str(), std::string(name) + "/" + std::to_string(kSmallest << k),
                                    std::string(name) + "/" + std::to_string(kSmallest << (k - 1)));
            }
        std::filesystem::remove_all(g_folder);
    });
}
