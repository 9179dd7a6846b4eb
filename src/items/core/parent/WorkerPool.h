#pragma once
// Long-lived helper threads for the parallel calls of a drawing or a measure: starting a thread
// for every call cost about 25 microseconds a thread on the calling thread, several times over in
// one arrow press on a big map. A helper is handed a task and runs it once it gets to a free
// thread; a caller never waits for a helper that has not started (it does the work itself
// meanwhile), so a call made from a task, or while every thread is busy, still ends.
#include <cstddef>
#include <functional>
#include <memory>

namespace workerpool {

// A call's helpers: each runs work on a thread of the pool, at most count of them. Close (and the
// destructor) stops helpers that have not started yet and waits for those that have to end.
class Helpers {
public:
    Helpers() = default;
    Helpers(const Helpers&) = delete;
    Helpers& operator=(const Helpers&) = delete;
    ~Helpers() { Close(); }

    // Hands work to count helpers. work must not throw; it stays the caller's until Close.
    void Start(size_t count, const std::function<void()>& work);
    void Close();

private:
    struct Gate;
    std::shared_ptr<Gate> gate;
};

// How many threads the pool holds now (for tests).
size_t Threads();

} // namespace workerpool
