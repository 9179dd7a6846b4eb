// Saves killed at random moments (SIGKILL to a child that saves in a loop): the map is always a
// whole earlier or later version, a hard-linked map cut short always has its whole new content
// beside it, and nothing the killed saves left survives the next save or the start-up's tidying.
#include "ArchiveTestSupport.h"
#include <chrono>
#include <csignal>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <thread>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
using A = XMLAttributeVLT;
using Bytes = std::vector<std::uint8_t>;
using Clock = std::chrono::steady_clock;

// Version v of the test map: v, then values made from it, so that a cut or a mix of two versions
// shows in the bytes.
bool SaveVersion(const std::string& path, int v, int values)
{
    CXMLArchive ar(wxString::FromUTF8(path), VLT_FILE_XML, true);
    ar.AddAttribute(A::Level, v);
    for (int i = 0; i < values; ++i)
        ar.AddAttribute(A::Level, v * 7 + i);
    return ar.Close();
}

// A fresh folder, in memory where the system has such a folder: a kill leaves the same files
// there as on a disc, and the many saves need no disc.
class MemoryFolder
{
public:
    MemoryFolder()
    {
        std::error_code error;
        std::string pattern = (std::filesystem::is_directory("/dev/shm", error)
                                   ? std::filesystem::path("/dev/shm")
                                   : std::filesystem::temp_directory_path()) / "vlt-kills-XXXXXX";
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("cannot create a temporary folder");
        m_dir = pattern;
    }
    ~MemoryFolder()
    {
        std::error_code error;
        std::filesystem::remove_all(m_dir, error);
    }
    std::string Path(const std::string& name) const { return m_dir + "/" + name; }
    std::vector<std::string> Entries() const
    {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(m_dir))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    std::string m_dir;
};

// The bytes of each version, saved once in a folder of their own.
class Versions
{
public:
    Versions(std::string name, int values) : m_name(std::move(name)), m_values(values) {}
    const Bytes& Of(int v)
    {
        auto it = m_bytes.find(v);
        if (it == m_bytes.end()) {
            EXPECT_TRUE(SaveVersion(m_dir.Path(m_name), v, m_values));
            it = m_bytes.emplace(v, ArchiveReadBytes(m_dir.Path(m_name))).first;
        }
        return it->second;
    }
    // The candidate whose bytes these are, or 0.
    int Which(const Bytes& bytes, const std::vector<int>& candidates)
    {
        for (int v : candidates)
            if (v > 0 && Of(v) == bytes)
                return v;
        return 0;
    }

private:
    MemoryFolder m_dir;
    std::string m_name;
    int m_values;
    std::map<int, Bytes> m_bytes;
};

struct Saver
{
    pid_t pid = -1;
    int reports = -1;   // the pipe the child writes each saved version into
};

// A child that saves first, first + 1, ... to path until it is killed, writing each version whose
// Close succeeded to the pipe (a failed one negated, and it ends).
Saver StartSaving(const std::string& path, int first, int values)
{
    Saver saver;
    int fds[2];
    if (::pipe(fds) != 0)
        return saver;
    std::fflush(nullptr);
    saver.pid = ::fork();
    if (saver.pid == 0) {
        ::close(fds[0]);
        for (int v = first;; ++v) {
            const int report = SaveVersion(path, v, values) ? v : -v;
            if (::write(fds[1], &report, sizeof(report)) != sizeof(report) || report < 0)
                ::_exit(1);
        }
    }
    ::close(fds[1]);
    saver.reports = fds[0];
    return saver;
}

bool ReadReport(int fd, int& version)
{
    char* p = reinterpret_cast<char*>(&version);
    std::size_t got = 0;
    while (got < sizeof(version)) {
        const ssize_t n = ::read(fd, p + got, sizeof(version) - got);
        if (n <= 0)
            return false;
        got += std::size_t(n);
    }
    return true;
}

// Kills savers over many rounds. After each kill the map (and its other name) must be a whole
// version: the last one reported, the one being saved, or, when the child reported none, the
// version before the round or its first. A hard-linked map may instead be cut short while its
// whole new content lies beside it; half of its kills come just after the copy into it began.
// Then either the start-up's tidying or a new save runs, and the folder holds the map alone, with
// the content it should.
void KillSavesRepeatedly(const std::string& name, bool hardLinked, int values, unsigned seed, int rounds)
{
    ArchiveRecordingServices services;
    MemoryFolder dir;
    Versions versions(name, values);
    const std::string map = dir.Path(name);
    ASSERT_EQ(0, ::mkdir(dir.Path("elsewhere").c_str(), 0755));
    const std::string other = dir.Path("elsewhere/" + name);
    const std::vector<std::string> clean = { "elsewhere", name };

    // the first version, timed, gives the length of one save
    Clock::time_point start = Clock::now();
    ASSERT_TRUE(SaveVersion(map, 1, values));
    Clock::duration cycle = Clock::now() - start;
    int copying = -1;   // tells of writes into the hard-linked map
    if (hardLinked) {
        ASSERT_EQ(0, ::link(map.c_str(), other.c_str()));
        copying = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
        ASSERT_GE(copying, 0);
        ASSERT_GE(::inotify_add_watch(copying, other.c_str(), IN_MODIFY), 0);
    }
    std::mt19937 rng(seed);
    int current = 1;
    int leftovers = 0, cutShort = 0, restored = 0;
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const int first = (round + 1) * 1000;
        Saver saver = StartSaving(map, first, values);
        ASSERT_GT(saver.pid, 0);
        // none or one whole save, then a kill at a random moment of the next
        const int whole = int(rng() % 2);
        int last = 0;
        bool failed = false;
        start = Clock::now();
        for (int i = 0; i < whole; ++i) {
            int v = 0;
            if (!ReadReport(saver.reports, v) || v < 0) {
                failed = true;
                break;
            }
            last = v;
        }
        if (whole > 0 && last > 0)
            cycle = (Clock::now() - start) / whole;
        if (hardLinked && round % 4 >= 2) {
            // the next write into the map, a moment after its copy began
            char events[4096];
            while (::read(copying, events, sizeof(events)) > 0) {
            }
            pollfd ready = { copying, POLLIN, 0 };
            ::poll(&ready, 1, 10000);
            std::this_thread::sleep_for(std::chrono::microseconds(rng() % 100));
        } else {
            std::this_thread::sleep_for(std::chrono::duration_cast<Clock::duration>(
                cycle * std::uniform_real_distribution<double>(0.0, 1.3)(rng)));
        }
        ::kill(saver.pid, SIGKILL);
        int status = 0;
        ::waitpid(saver.pid, &status, 0);
        int v = 0;
        while (ReadReport(saver.reports, v)) {
            if (v < 0)
                failed = true;
            else
                last = v;
        }
        ::close(saver.reports);
        ASSERT_FALSE(failed) << "a save of the child failed";
        const std::vector<int> candidates = last > 0 ? std::vector<int> { last, last + 1 }
                                                     : std::vector<int> { current, first };

        // what the kill left
        const Bytes now = ArchiveReadBytes(hardLinked ? other : map);
        const int found = versions.Which(now, candidates);
        int beside = 0;   // the version of a complete new content kept beside the map
        const std::vector<std::string> entries = dir.Entries();
        for (const std::string& entry : entries) {
            if (entry.size() > 4 && entry.compare(entry.size() - 4, 4, ".new") == 0) {
                beside = versions.Which(ArchiveReadBytes(dir.Path(entry)), candidates);
                EXPECT_NE(0, beside) << entry << " is not a whole version";
            }
        }
        leftovers += entries != clean;
        if (hardLinked) {
            EXPECT_TRUE(found != 0 || beside != 0) << "the map is cut short without its content beside it";
            EXPECT_EQ(ArchiveReadBytes(map), now);   // one file
            cutShort += found == 0;
        } else {
            EXPECT_NE(0, found) << "the map is not a whole version";
            EXPECT_EQ(0, beside);
        }
        if (found == 0 && beside == 0)
            break;

        // the start-up or the next save
        int expected = 0;
        services.messages.clear();
        if (round % 2 == 0) {
            ArchiveTidyAfterInterruptedSaves(wxString::FromUTF8(map));
            expected = beside != 0 ? beside : found;
            const bool copiedIn = beside != 0 && beside != found;
            restored += copiedIn;
            ASSERT_EQ(copiedIn ? 1u : 0u, services.messages.size());
            if (copiedIn) {
                EXPECT_NE(wxString::npos, services.messages[0].find(wxString::FromUTF8(map)));
            }
        } else {
            expected = first + 999;
            ASSERT_TRUE(SaveVersion(map, expected, values));
            EXPECT_TRUE(services.messages.empty());
        }
        EXPECT_EQ(clean, dir.Entries());
        EXPECT_TRUE(ArchiveReadBytes(map) == versions.Of(expected));
        if (hardLinked) {
            EXPECT_TRUE(ArchiveReadBytes(other) == versions.Of(expected));
        }
        current = expected;
    }
    if (copying >= 0)
        ::close(copying);
    std::printf("[   info   ] %s%s: %d rounds, %d left files beside the map, %d cut a hard-linked map short, "
                "%d completed at start-up\n",
                name.c_str(), hardLinked ? " (hard-linked)" : "", rounds, leftovers, cutShort, restored);
}

} // namespace

TEST(ArchiveFileKill, KilledSavesLeaveAWholeMapAndNothingThatOutlivesTheNextSaveOrStartUp)
{
    // a hard-linked map large enough that its copy takes several writes
    struct Case {
        const char* name;
        bool hardLinked;
        int values;
        unsigned seed;
    };
    const Case cases[] = {
        { "map.vlt", false, 5000, 11 },
        { "map.vltx", false, 3000, 12 },
        { "map.vlt", true, 80000, 13 },
        { "map.vltx", true, 12000, 14 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.hardLinked ? ", hard-linked" : ""));
        KillSavesRepeatedly(c.name, c.hardLinked, c.values, c.seed, 30);
    }
}
