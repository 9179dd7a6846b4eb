#pragma once
// Sampling of the timed steps alone: with VLT_PERF_CONTROL naming the control fifo of a perf
// record started disabled (perf record --control=fifo:PATH,ACK -D -1 ...; VLT_PERF_ACK names its
// acknowledgement fifo), a benchmark sends "enable" before its timed step and "disable" after it.
#include <fcntl.h>
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>

struct PerfControl {
    int fd = -1, ack = -1;
    PerfControl()
    {
        if (const char* path = std::getenv("VLT_PERF_CONTROL"))
            fd = ::open(path, O_WRONLY);
        if (const char* path = std::getenv("VLT_PERF_ACK"); path != nullptr && fd >= 0)
            ack = ::open(path, O_RDONLY);
    }
    ~PerfControl()
    {
        if (ack >= 0)
            ::close(ack);
        if (fd >= 0)
            ::close(fd);
    }
    void Send(const char* command) const
    {
        if (fd < 0)
            return;
        char reply[8];
        if (::write(fd, command, std::strlen(command)) < 0 || (ack >= 0 && ::read(ack, reply, sizeof reply) <= 0))
            std::fprintf(stderr, "perf control: not sent\n");
    }
};

// One control for the run: the fifos are opened once.
inline const PerfControl& Perf()
{
    static const PerfControl perf;
    return perf;
}
