#pragma once
// CTaskThread: a task's job run on a thread of its own. A failure of the job there (memory running
// out while it builds its points) would end the program; it is kept instead, and Wait throws it on
// the waiting thread, as the job run in place would have thrown it, so that the render that started
// the task catches it where it catches its own.
#include <exception>
#include <system_error>
#include <thread>
#include <utility>

class CTaskThread
{
public:
    CTaskThread() = default;
    CTaskThread(const CTaskThread&) = delete;
    CTaskThread& operator=(const CTaskThread&) = delete;
    // Joins a thread still running; a failure nobody waited for is dropped.
    ~CTaskThread() { Join(); }

    // Runs job on a new thread, or on the calling thread (throwing as it throws) when no thread can
    // be started. Only on a task that holds no unjoined thread.
    template <class Job>
    void Start(Job job)
    {
        Join();
        m_failure = nullptr;
        try {
            m_thread = std::thread([this, job] {
                try {
                    job();
                } catch (...) {
                    m_failure = std::current_exception();
                }
            });
        } catch (const std::system_error&) {
            job();
        }
    }
    // Joins the thread, if there is one; throws the job's failure there.
    void Wait()
    {
        Join();
        if (m_failure)
            std::rethrow_exception(std::exchange(m_failure, nullptr));
    }

private:
    void Join()
    {
        if (m_thread.joinable())
            m_thread.join();
    }

    std::thread m_thread;
    std::exception_ptr m_failure;
};
