#pragma once
// Console reporter shared by the benchmarks: prints the runs as usual and keeps, for every
// benchmark (function name, with "/args" when it has arguments), its real and processor time per
// iteration, so that main can print ratios against a reference measured in the same run. With
// repetitions the median is kept; without, the mean of the runs.
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

class CRatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            Times& t = m_times[Key(run)];
            if (run.run_type == Run::RT_Aggregate) {
                if (run.aggregate_name == "median") {
                    t.medianReal = run.GetAdjustedRealTime();
                    t.medianCpu = run.GetAdjustedCPUTime();
                    t.hasMedian = true;
                }
            } else {
                t.sumReal += run.GetAdjustedRealTime();
                t.sumCpu += run.GetAdjustedCPUTime();
                ++t.count;
            }
        }
    }

    bool Has(const std::string& name) const
    {
        const auto it = m_times.find(name);
        return it != m_times.end() && (it->second.hasMedian || it->second.count > 0);
    }
    // Real time per iteration in the benchmark's unit; 0 when the benchmark did not run.
    double RealTime(const std::string& name) const
    {
        const auto it = m_times.find(name);
        if (it == m_times.end())
            return 0.0;
        const Times& t = it->second;
        return t.hasMedian ? t.medianReal : (t.count ? t.sumReal / t.count : 0.0);
    }
    double CpuTime(const std::string& name) const
    {
        const auto it = m_times.find(name);
        if (it == m_times.end())
            return 0.0;
        const Times& t = it->second;
        return t.hasMedian ? t.medianCpu : (t.count ? t.sumCpu / t.count : 0.0);
    }
    // a / b of the real times; -1 when either is missing.
    double Ratio(const std::string& a, const std::string& b) const
    {
        const double ta = RealTime(a), tb = RealTime(b);
        return ta > 0 && tb > 0 ? ta / tb : -1.0;
    }
    // Prints "label  ratio" when both ran (the benchmarks share one time unit per pair).
    void PrintRatio(const char* label, const std::string& a, const std::string& b) const
    {
        const double r = Ratio(a, b);
        if (r > 0)
            std::printf("%-56s %8.2f\n", label, r);
    }
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const auto& [name, t] : m_times)
            names.push_back(name);
        return names;
    }

private:
    struct Times {
        double sumReal = 0, sumCpu = 0;
        int count = 0;
        double medianReal = 0, medianCpu = 0;
        bool hasMedian = false;
    };
    static std::string Key(const Run& run)
    {
        const std::string& args = run.run_name.args;
        return args.empty() ? run.run_name.function_name : run.run_name.function_name + "/" + args;
    }
    std::map<std::string, Times> m_times;
};
