// Property records of 10,000 selected items of one kind (paths): the multi-selection merge
// (operator +) and a store and load through the memory form (the undo path), in records per
// second, each against the reference of copying the same 10,000 records memberwise in the same
// run. The ratios are printed at the end.
#include <benchmark/benchmark.h>
#include "RatioReporter.h"

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "archive/files/XMLArchive.h"
#include "properties/dungeon/PathProperties.h"

namespace {

constexpr int kRecords = 10000;

// Records that mostly agree, as a real selection does: a few sizes and fill opacities.
const std::vector<CPathProperties>& Records()
{
    static const std::vector<CPathProperties> records = [] {
        std::vector<CPathProperties> all(kRecords);
        for (int i = 0; i < kRecords; ++i) {
            all[i].m_size = 40 + i % 3;
            all[i].m_fill.SetOpacity(80 + i % 2);
            all[i].m_name.SetName(wxString::Format("Path %d", i));
        }
        return all;
    }();
    return records;
}

void BM_CopyReference(benchmark::State& state)
{
    const std::vector<CPathProperties>& records = Records();
    for (auto _ : state) {
        std::vector<CPathProperties> copies(records);
        benchmark::DoNotOptimize(copies.data());
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}

void BM_MergeSelection(benchmark::State& state)
{
    const std::vector<CPathProperties>& records = Records();
    unsigned long long flags = 0;
    for (auto _ : state) {
        CPathProperties selection(records[0]);
        for (int i = 1; i < kRecords; ++i)
            selection + records[i];
        flags = selection.m_flags;
        benchmark::DoNotOptimize(flags);
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
    state.counters["merged main flags"] = double(flags);
}

void BM_MemoryStoreAndLoad(benchmark::State& state)
{
    std::vector<CPathProperties> records = Records();
    std::vector<CPathProperties> loaded(kRecords);
    std::vector<std::uint8_t> buffer;
    for (auto _ : state) {
        {
            CXMLArchive ar(buffer, true);
            for (CPathProperties& record : records)
                record.Serialize(ar);
        }
        CXMLArchive ar(buffer, false);
        for (CPathProperties& record : loaded)
            record.Serialize(ar);
        benchmark::DoNotOptimize(loaded.data());
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
    state.counters["bytes per record"] = double(buffer.size()) / kRecords;
}

BENCHMARK(BM_CopyReference)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_MergeSelection)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_MemoryStoreAndLoad)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    CRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("merge of a selection / memberwise copy", "BM_MergeSelection", "BM_CopyReference");
    reporter.PrintRatio("memory store and load / memberwise copy", "BM_MemoryStoreAndLoad", "BM_CopyReference");
    benchmark::Shutdown();
    return 0;
}
