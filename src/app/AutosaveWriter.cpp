/*
 * Forks a child that stores a batch of maps and sends one binary record per job back through a
 * pipe. In the parent, Start sets m_pid and m_fd, Poll or Wait drains the pipe into m_received,
 * and Reap collects the child, closes the pipe and has the records decoded into m_results. The end
 * of the pipe stands for the end of the child, so nothing is decoded before it. WriteHere stores a
 * single map in the calling process, with neither child nor pipe.
 */
#include "app/AutosaveWriter.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include "app/VizOdirazaDoc.h"
#include "archive/AppServices.h"

namespace {

// The longest a child may take over its copies (s).
constexpr unsigned kChildSeconds = 120;

// The services the child's archive sees: the application's version as it was at the start, and
// failure texts kept for the report instead of a message box (the child has no windows).
class CChildServices : public CAppServices
{
public:
    CChildServices(const CVersionInformation& version, bool mainFrame) : m_version(version), m_mainFrame(mainFrame) {}
    bool HasMainFrame() const override { return m_mainFrame; }
    CVersionInformation GetAppVersion() const override { return m_version; }
    void ShowMessage(const wxString& message) override
    {
        // Several messages of one job are joined by a blank line; ChildMain clears the text
        // between jobs.
        if (!failure.empty())
            failure += "\n\n";
        failure += message;
    }
    // Nobody is there to answer, so a question gets wxNO at once instead of blocking the write.
    int AskQuestion(const wxString&, long) override { return wxNO; }
    wxString failure;

private:
    CVersionInformation m_version;
    bool m_mainFrame;
};

// A pipe may take fewer bytes than offered, so this goes on from where the last write stopped; an
// interrupted call is repeated, and another failure gives false.
bool WriteAll(int fd, const void* data, std::size_t size)
{
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd, p, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// One report: the job's index, whether it was written, how long that took (ms) and the failure
// text (UTF-8).
void Report(int fd, std::uint32_t index, bool written, double ms, const wxString& failure)
{
    const wxScopedCharBuffer text = failure.utf8_str();
    const std::uint32_t length = static_cast<std::uint32_t>(text.length());
    const std::uint8_t ok = written ? 1 : 0;
    std::string record;
    // Fields are appended singly, so no padding gets in: with an 8-byte double the head is 4 + 1 +
    // 8 + 4 = 17 bytes, then the text. ParseReports relies on this order and these sizes.
    record.append(reinterpret_cast<const char*>(&index), sizeof(index));
    record.append(reinterpret_cast<const char*>(&ok), sizeof(ok));
    record.append(reinterpret_cast<const char*>(&ms), sizeof(ms));
    record.append(reinterpret_cast<const char*>(&length), sizeof(length));
    record.append(text.data(), length);
    WriteAll(fd, record.data(), record.size());
}

[[noreturn]] void ChildMain(const std::vector<CAutosaveWriter::Job>& jobs, int fd, const CVersionInformation& version,
                            bool mainFrame)
{
    CChildServices services(version, mainFrame);
    SetAppServices(&services);
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        services.failure.clear();
        const auto start = std::chrono::steady_clock::now();
        bool written = false;
        try {
            written = jobs[i].doc != nullptr && jobs[i].doc->DoSaveAutoSave(jobs[i].file);
        } catch (...) {
            // An exception costs only this job; the loop still reports it and goes on to the next.
            written = false;
        }
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        Report(fd, static_cast<std::uint32_t>(i), written, ms, services.failure);
    }
    // No exit handlers, no flushing of the parent's buffers, no destructors of its objects.
    ::_exit(0);
}

} // namespace

CAutosaveWriter::Result CAutosaveWriter::WriteHere(const Job& job)
{
    CChildServices services(AppServices().GetAppVersion(), AppServices().HasMainFrame());
    CAppServices& previous = AppServices();
    SetAppServices(&services);
    Result result;
    const auto start = std::chrono::steady_clock::now();
    try {
        result.written = job.doc != nullptr && job.doc->DoSaveAutoSave(job.file);
    } catch (...) {
        result.written = false;
    }
    // The local services object is about to go, so the previous one must be back on every path;
    // the catch-all above ensures that an exception does not skip this.
    SetAppServices(&previous);
    result.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    result.reported = true;
    result.failure = services.failure;
    return result;
}

CAutosaveWriter::~CAutosaveWriter()
{
    if (IsRunning())
        Wait();
}

bool CAutosaveWriter::Start(const std::vector<Job>& jobs)
{
    if (IsRunning())
        return false;
    // Every job starts as unreported and stays so unless a complete record for it arrives.
    m_results.assign(jobs.size(), Result());
    m_received.clear();
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0)
        return false;
    // Read before the fork, so that the child works from plain values and need not ask the
    // parent's services.
    const CVersionInformation version = AppServices().GetAppVersion();
    const bool mainFrame = AppServices().HasMainFrame();
    const pid_t parent = ::getpid();
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = ::fork();
    // Times the fork alone; CDataRecovery weighs it against the maps' last write times when
    // choosing between a child and WriteHere.
    m_startMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (pid < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        return false;
    }
    if (pid == 0) {
        ::close(fds[0]);
        // The death signal covers only a parent that dies after this call; comparing the parent's
        // id catches one that died between the fork and here.
        if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || ::getppid() != parent)
            ::_exit(1);
        // A child that cannot finish (a lock some other thread held at the start, say) ends
        // itself; its copies then count as not written.
        ::signal(SIGALRM, SIG_DFL);
        // The signal mask is inherited through fork, and a blocked SIGALRM would stay pending
        // instead of ending the child.
        sigset_t alarmOnly;
        sigemptyset(&alarmOnly);
        sigaddset(&alarmOnly, SIGALRM);
        ::sigprocmask(SIG_UNBLOCK, &alarmOnly, nullptr);
        ::alarm(kChildSeconds);
        ChildMain(jobs, fds[1], version, mainFrame);
    }
    ::close(fds[1]);
    ::fcntl(fds[0], F_SETFL, ::fcntl(fds[0], F_GETFL) | O_NONBLOCK);
    // The parent's write end had to be closed first, or the pipe would never report its end.
    // Non-blocking reads are what let Poll return at once.
    m_pid = pid;
    m_fd = fds[0];
    return true;
}

bool CAutosaveWriter::ReadReports(bool block, int timeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(m_fd, buffer, sizeof(buffer));
        if (n > 0) {
            // Reading on until the pipe is empty also frees a child that is waiting in write on a
            // full pipe.
            m_received.append(buffer, static_cast<std::size_t>(n));
            continue;
        }
        if (n == 0)
            return true;
        if (errno == EINTR)
            continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK)
            return true;   // a broken pipe: whatever came is all there is
        if (!block)
            return false;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        // Sleeps at most a second at a time, then reads again and rechecks the deadline: 2500 ms
        // left gives waits of about 1000, 1000 and 500.
        pollfd wait{m_fd, POLLIN, 0};
        ::poll(&wait, 1, static_cast<int>(std::min<long long>(left.count(), 1000)));
    }
}

void CAutosaveWriter::ParseReports()
{
    std::size_t at = 0;
    const std::size_t head = sizeof(std::uint32_t) + 1 + sizeof(double) + sizeof(std::uint32_t);
    while (m_received.size() - at >= head) {
        std::uint32_t index = 0, length = 0;
        double ms = 0;
        // Copied out because records are not aligned: after a 17-byte head and a 5-byte text the
        // next index starts at offset 22.
        std::memcpy(&index, m_received.data() + at, sizeof(index));
        const bool written = m_received[at + sizeof(index)] != 0;
        std::memcpy(&ms, m_received.data() + at + sizeof(index) + 1, sizeof(ms));
        std::memcpy(&length, m_received.data() + at + sizeof(index) + 1 + sizeof(ms), sizeof(length));
        // A child killed in the middle of a record leaves a cut-off tail; it is dropped and its
        // job stays unreported.
        if (m_received.size() - at - head < length)
            break;
        if (index < m_results.size()) {
            m_results[index].reported = true;
            m_results[index].written = written;
            m_results[index].ms = ms;
            m_results[index].failure = wxString::FromUTF8(m_received.data() + at + head, length);
        }
        at += head + length;
    }
    m_received.clear();
}

void CAutosaveWriter::Reap(bool kill)
{
    if (kill)
        ::kill(m_pid, SIGKILL);
    int status = 0;
    // Waiting for the child is what keeps it from staying behind as a zombie; a signal arriving
    // meanwhile only repeats the call.
    while (::waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
    }
    ::close(m_fd);
    m_fd = -1;
    m_pid = -1;
    // Runs after a kill too, so jobs reported before it keep their results.
    ParseReports();
}

bool CAutosaveWriter::Poll()
{
    if (!IsRunning())
        return true;
    if (!ReadReports(false, 0))
        return false;
    // The pipe has ended, so the child is exiting and the wait in Reap should be short.
    Reap(false);
    return true;
}

void CAutosaveWriter::Wait(int timeoutMs)
{
    if (!IsRunning())
        return;
    // False means that the time ran out, and only then is the child killed. Its own alarm after
    // 120 s normally comes before the default 300,000 ms.
    const bool ended = ReadReports(true, timeoutMs);
    Reap(!ended);
}
