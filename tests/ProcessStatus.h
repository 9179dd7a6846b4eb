#pragma once
// The process's own memory figures as the kernel reports them, for tests and benchmarks that
// measure what a step adds: a field of /proc/self/status in kB, and the peak resident size set
// back to the present one.
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

// The value of a field of /proc/self/status ("VmRSS:", "VmHWM:"), in kB; 0 when it is missing.
inline long StatusKb(const char* key)
{
    std::ifstream in("/proc/self/status");
    std::string line;
    const std::size_t n = std::strlen(key);
    while (std::getline(in, line))
        if (line.compare(0, n, key) == 0)
            return std::atol(line.c_str() + n + 1);
    return 0;
}

// The process's peak resident size set back to its present size; false where that cannot be done.
inline bool ResetPeak()
{
    std::ofstream out("/proc/self/clear_refs");
    out << "5";
    out.flush();
    return bool(out);
}
