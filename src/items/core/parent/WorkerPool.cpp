#include "items/core/parent/WorkerPool.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <pthread.h>
#include <system_error>
#include <thread>

namespace workerpool {

namespace {

// More threads than this are not made: helpers beyond wait for a free one (their callers go on
// without them meanwhile).
constexpr size_t kMostThreads = 64;

class Pool {
public:
    // Queues count runs of task. The pool grows to as many threads as the calls at the same time
    // ask for (a thread that ends its task takes the next one queued).
    void Post(size_t count, const std::function<void()>& task)
    {
        {
            const std::lock_guard<std::mutex> hold(mutex);
            for (size_t i = 0; i < count; ++i)
                tasks.push_back(task);
            // As many threads waiting as the call posts tasks, others' calls busy meanwhile: a
            // thread is started for each one short (a caller that got no helper does the work
            // alone, where a thread of its own would have shared it).
            size_t started = 0;
            while (idle + started < count && threads < kMostThreads) {
                try {
                    std::thread([this] { Run(); }).detach();
                } catch (const std::system_error&) {
                    break;  // the threads there are take the tasks in turn
                }
                ++threads;
                ++started;
            }
        }
        // One waiting thread woken for each task: the pool keeps every thread it started (a whole
        // render asks for every processor), and waking them all for a call of a few tasks cost
        // the caller a wake of each and sent the rest back to wait.
        for (size_t i = 0; i < count; ++i)
            wake.notify_one();
    }
    size_t Threads()
    {
        const std::lock_guard<std::mutex> hold(mutex);
        return threads;
    }

private:
    void Run()
    {
        std::unique_lock<std::mutex> hold(mutex);
        for (;;) {
            ++idle;
            wake.wait(hold, [this] { return !tasks.empty(); });
            --idle;
            std::function<void()> task = std::move(tasks.front());
            tasks.pop_front();
            hold.unlock();
            task();
            task = nullptr;
            hold.lock();
        }
    }

    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::function<void()>> tasks;
    size_t threads = 0;
    size_t idle = 0;  // threads waiting for a task
};

// Never destroyed: its threads wait on it until the process ends. A forked child has none of
// them: it gets a pool of its own (a wake of the parent's waiting threads would never return).
Pool* g_pool = nullptr;

Pool& ThePool()
{
    static const bool made = [] {
        g_pool = new Pool;
        ::pthread_atfork(nullptr, nullptr, [] { g_pool = new Pool; });
        return true;
    }();
    (void)made;
    return *g_pool;
}

} // namespace

struct Helpers::Gate {
    std::mutex mutex;
    std::condition_variable left;
    size_t active = 0;
    bool closed = false;
    const std::function<void()>* work = nullptr;
};

void Helpers::Start(size_t count, const std::function<void()>& work)
{
    Close();
    if (count == 0)
        return;
    gate = std::make_shared<Gate>();
    gate->work = &work;
    ThePool().Post(count, [shared = gate] {
        {
            const std::lock_guard<std::mutex> hold(shared->mutex);
            if (shared->closed)
                return;
            ++shared->active;
        }
        (*shared->work)();
        const std::lock_guard<std::mutex> hold(shared->mutex);
        if (--shared->active == 0)
            shared->left.notify_all();
    });
}

void Helpers::Close()
{
    if (gate == nullptr)
        return;
    std::unique_lock<std::mutex> hold(gate->mutex);
    gate->closed = true;
    gate->left.wait(hold, [this] { return gate->active == 0; });
    hold.unlock();
    gate.reset();
}

size_t Threads()
{
    return ThePool().Threads();
}

} // namespace workerpool
