#pragma once
// The main every GDI+ benchmark shares: GDI+ and the benchmark library started, the workload
// prepared, the benchmarks the command line selects run through a ratio reporter, the ratios
// printed, both shut down.
#include <benchmark/benchmark.h>
#include "RatioReporter.h"

#include "gdiplus/Gdiplus.h"

// Starts GDI+ and the library; when prepare (which builds the workload before timing) answers
// true, runs the selected benchmarks through a ratio reporter and hands the reporter to ratios
// (which prints the ratios and frees what must go before the shut-down); then shuts both down.
// 1 when prepare failed, else 0.
template <class Prepare, class Ratios>
int RunWithGdiplus(int argc, char** argv, Prepare prepare, Ratios ratios)
{
    ULONG_PTR token = 0;
    Gdiplus::GdiplusStartupInput input;
    GdiplusStartup(&token, &input, nullptr);
    benchmark::Initialize(&argc, argv);
    int rc = 1;
    if (prepare()) {
        CRatioReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
        ratios(reporter);
        rc = 0;
    }
    benchmark::Shutdown();
    GdiplusShutdown(token);
    return rc;
}

// The same with nothing to prepare.
template <class Ratios>
int RunWithGdiplus(int argc, char** argv, Ratios ratios)
{
    return RunWithGdiplus(argc, argv, [] { return true; }, ratios);
}
