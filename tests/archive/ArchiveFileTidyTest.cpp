// What interrupted saves leave beside a map, and how a later save or the start-up tidies it: only
// the files of this program's saves whose process is gone are touched, never a live process's
// file nor any other; the complete new content of a hard-linked map whose copy was cut off goes
// into the map (or is kept under a visible name) and the user hears of it.
#include "ArchiveTestSupport.h"
#include <algorithm>
#include <csignal>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
using Bytes = std::vector<std::uint8_t>;

constexpr std::time_t LongAgo = 631152000;   // 1990, before any start of this system

// ".vlt-<host>-<boot>-", the start of this system's temporary names, as a save makes them.
std::string SystemPrefix()
{
    ArchiveTempDir dir;
    CArchiveFileWriter writer;
    if (!writer.Open(dir.Path("probe")))
        return std::string();
    const std::string name = writer.GetTempPath().substr(dir.Dir().size() + 1);
    return name.substr(0, 23);
}

// The id of a process that has ended.
pid_t GonePid()
{
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0)
        ::_exit(0);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return pid;
}

void EndChild(pid_t pid)
{
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
}

void SetModified(const std::string& path, std::time_t when)
{
    const struct timeval times[2] = { { when, 0 }, { when, 0 } };
    ::lutimes(path.c_str(), times);
}

struct InterruptedCopy
{
    pid_t pid = -1;
    std::string kept;   // the complete content, beside the map
};

// A child that saves content to a hard-linked map, its copy into the map stopped half way by a
// file size limit, so that the complete content stays beside the map; the child then ends, or
// sleeps until it is killed.
InterruptedCopy InterruptCopy(const std::string& map, const Bytes& content, bool stayAlive)
{
    InterruptedCopy copy;
    int fds[2];
    if (::pipe(fds) != 0)
        return copy;
    std::fflush(nullptr);
    copy.pid = ::fork();
    if (copy.pid == 0) {
        ::close(fds[0]);
        std::signal(SIGXFSZ, SIG_IGN);
        CArchiveFileWriter writer;
        std::string kept;
        if (writer.Open(map) && writer.Write(content.data(), content.size())) {
            struct rlimit limit;
            ::getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = content.size() / 2;
            ::setrlimit(RLIMIT_FSIZE, &limit);
            if (!writer.Commit() && writer.IsInPlace())
                kept = writer.GetTempPath();
        }
        if (::write(fds[1], kept.data(), kept.size()) < 0)
            ::_exit(1);
        ::close(fds[1]);
        if (stayAlive)
            for (;;)
                ::pause();
        ::_exit(0);
    }
    ::close(fds[1]);
    char buffer[512];
    ssize_t n;
    while ((n = ::read(fds[0], buffer, sizeof(buffer))) > 0)
        copy.kept.append(buffer, std::size_t(n));
    ::close(fds[0]);
    if (!stayAlive) {
        int status = 0;
        ::waitpid(copy.pid, &status, 0);
    }
    return copy;
}

// Writes the bytes into the file as they are, keeping its inode.
void Overwrite(const std::string& path, const Bytes& bytes)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(ssize_t(bytes.size()), ::write(fd, bytes.data(), bytes.size()));
    ::close(fd);
}

std::string Name(const std::string& path)
{
    return path.substr(path.rfind('/') + 1);
}

Bytes Content(char fill, std::size_t size)
{
    Bytes bytes(size, std::uint8_t(fill));
    std::memcpy(bytes.data(), "VLTBIN", 6);
    return bytes;
}

bool Contains(const std::vector<std::string>& names, const std::string& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

} // namespace

TEST(ArchiveFileTidy, OnlyTheFilesOfSavesWhoseProcessIsGoneAreRemoved)
{
    const std::string mine = SystemPrefix();
    ASSERT_EQ(23u, mine.size());
    const std::string host = mine.substr(5, 8);
    const std::string boot = mine.substr(14, 8);
    const std::string otherHost = host == "00000000" ? "00000001" : "00000000";
    const std::string otherBoot = boot == "00000000" ? "00000001" : "00000000";
    const std::string gone = std::to_string(GonePid());
    struct Case {
        std::string name;
        std::time_t modified;   // 0: now
        bool removed;
    };
    const Case cases[] = {
        { mine + gone + "-0000abcd.tmp", 0, true },                                          // a gone process's
        { mine + gone + "-0000abce.tmp", LongAgo, true },
        { ".vlt-" + otherHost + "-" + boot + "-" + gone + "-0000abcd.tmp", LongAgo, false },   // another host's
        { ".vlt-" + host + "-" + otherBoot + "-" + gone + "-0000abcd.tmp", 0, false },   // since this start
        { ".vlt-" + host + "-" + otherBoot + "-" + gone + "-0000abce.tmp", LongAgo, true },   // before it
        { ".vlt-1234abcd.tmp", 0, false },   // an earlier version's, written since this start
        { ".vlt-1234abce.tmp", LongAgo, true },   // and before it
        { mine + std::to_string(::getpid()) + "-0000abcd.tmp", LongAgo, false },   // this process's
        { mine + "0" + gone + "-0000abcd.tmp", LongAgo, false },   // not a name a save makes
        { mine + "0-0000abcd.tmp", LongAgo, false },
        { mine + gone + "-0000ABCD.tmp", LongAgo, false },
        { mine + gone + "-0000abc.tmp", LongAgo, false },
        { mine + gone + "-0000abcd.tmp.bak", LongAgo, false },
        { mine + gone + "-0000abcd-.new", LongAgo, false },
        { mine + gone + "-0000abcd-12ab.new", LongAgo, false },
        { mine + gone + "-0000abcd-12ab-1234abc.new", LongAgo, false },
        { mine + gone + "-0000abcd-12ab-1234abcd-0.new", LongAgo, false },
        { ".vlt-zzzzzzzz.tmp", LongAgo, false },
        { ".vlt-1234abcd.tmp.tmp", LongAgo, false },
        { "map.vlt.tmp", LongAgo, false },
    };
    ArchiveTempDir dir;
    for (const Case& c : cases) {
        ArchiveWriteText(dir.Path(c.name), "part of a map");
        if (c.modified)
            SetModified(dir.Path(c.name), c.modified);
    }
    // names of the right form that are no regular file, or whose lock a process holds
    const std::string link = mine + gone + "-0000abc1.tmp";
    const std::string folder = mine + gone + "-0000abc2.tmp";
    const std::string locked = mine + gone + "-0000abc3.tmp";
    ArchiveWriteText(dir.Path("linked.txt"), "a file of the user");
    ASSERT_EQ(0, ::symlink(dir.Path("linked.txt").c_str(), dir.Path(link).c_str()));
    ASSERT_EQ(0, ::mkdir(dir.Path(folder).c_str(), 0755));
    ArchiveWriteText(dir.Path(locked), "being written");
    const int lock = ::open(dir.Path(locked).c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_EQ(0, ::flock(lock, LOCK_EX));

    // a save in the folder tidies it
    {
        CXMLArchive ar(dir.File("map.vltx"), VLT_FILE_XML, true);
        ar.AddAttribute(XMLAttributeVLT::Level, 1);
        ASSERT_TRUE(ar.Close());
    }
    std::vector<std::string> entries = dir.Entries();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(!c.removed, Contains(entries, c.name));
    }
    for (const std::string& name : { link, folder, locked, std::string("linked.txt"), std::string("map.vltx") })
        EXPECT_TRUE(Contains(entries, name)) << name;
    EXPECT_EQ("a file of the user", ArchiveReadText(dir.Path("linked.txt")));

    // the start-up's tidying takes the same files, and the unlocked one
    ::close(lock);
    EXPECT_TRUE(ArchiveTidyFolder(dir.Dir(), true).empty());
    const std::vector<std::string> before = entries;
    entries = dir.Entries();
    EXPECT_FALSE(Contains(entries, locked));
    EXPECT_EQ(before.size() - 1, entries.size());
}

TEST(ArchiveFileTidy, FilesOfALiveSaveAreKeptUntilItsProcessIsGone)
{
    ArchiveTempDir dir;
    const std::string map = dir.Path("map.vlt");
    ArchiveWriteBytes(map, Content('o', 1000));
    ASSERT_EQ(0, ::link(map.c_str(), dir.Path("other name").c_str()));

    // this process, in the middle of a save
    {
        CArchiveFileWriter writer;
        ASSERT_TRUE(writer.Open(map));
        const Bytes content = Content('n', 800);
        ASSERT_TRUE(writer.Write(content.data(), content.size()));
        const std::string temp = writer.GetTempPath();
        EXPECT_TRUE(ArchiveTidyFolder(dir.Dir(), true).empty());
        CArchiveFileWriter another;   // a save beside it tidies too
        ASSERT_TRUE(another.Open(dir.Path("another.vlt")));
        another.Discard();
        EXPECT_TRUE(ArchiveFileExists(temp));
        ASSERT_TRUE(writer.Commit());
        EXPECT_EQ(content, ArchiveReadBytes(dir.Path("other name")));
    }

    // a live child: one save being written, and the complete content of another left beside
    // the map after a failed copy
    const std::string prefix = SystemPrefix();
    const InterruptedCopy child = InterruptCopy(map, Content('c', 9000), true);
    ASSERT_GT(child.pid, 0);
    ASSERT_FALSE(child.kept.empty());
    const std::string writing = prefix + std::to_string(child.pid) + "-00000001.tmp";
    ArchiveWriteBytes(dir.Path(writing), Content('p', 500));
    const Bytes mixed = ArchiveReadBytes(map);
    ArchiveRecordingServices services;
    ArchiveTidyAfterInterruptedSaves(wxString::FromUTF8(map));
    EXPECT_TRUE(ArchiveTidyFolder(dir.Dir(), true).empty());
    CArchiveFileWriter another;
    ASSERT_TRUE(another.Open(dir.Path("another.vlt")));
    another.Discard();
    EXPECT_TRUE(services.messages.empty());
    EXPECT_EQ((std::vector<std::string> { writing, Name(child.kept), "map.vlt", "other name" }), dir.Entries());
    EXPECT_EQ(mixed, ArchiveReadBytes(map));

    // once it is gone, the start-up removes the one and copies the other into the map
    EndChild(child.pid);
    ArchiveTidyAfterInterruptedSaves(wxString::FromUTF8(map));
    EXPECT_EQ((std::vector<std::string> { "map.vlt", "other name" }), dir.Entries());
    EXPECT_EQ(Content('c', 9000), ArchiveReadBytes(dir.Path("other name")));
    ASSERT_EQ(1u, services.messages.size());
    EXPECT_NE(wxString::npos, services.messages[0].find(wxString::FromUTF8(map)));
}

TEST(ArchiveFileTidy, CompleteContentOfAnInterruptedCopyGoesIntoItsMapOrIsKeptVisibly)
{
    const Bytes old = Content('o', 3000), whole = Content('n', 8000);
    enum class Map { Whole, Cut, Old, Renamed, Missing };
    struct Case {
        const char* what;
        Map map;
    };
    const Case cases[] = {
        { "the copy had ended", Map::Whole },
        { "the copy was cut off", Map::Cut },
        { "the copy had not begun", Map::Old },
        { "the map was renamed", Map::Renamed },
        { "the map is gone", Map::Missing },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ArchiveTempDir dir;
        ASSERT_EQ(0, ::mkdir(dir.Path("elsewhere").c_str(), 0755));
        const std::string map = dir.Path("map.vlt"), other = dir.Path("elsewhere/map.vlt");
        ArchiveWriteBytes(map, old);
        ASSERT_EQ(0, ::link(map.c_str(), other.c_str()));
        const std::string kept = InterruptCopy(map, whole, false).kept;
        ASSERT_FALSE(kept.empty());
        EXPECT_EQ(whole, ArchiveReadBytes(kept));
        EXPECT_NE(whole, ArchiveReadBytes(map));
        if (c.map == Map::Whole) {
            Overwrite(map, whole);
        } else if (c.map == Map::Old) {
            Overwrite(map, old);
        } else if (c.map == Map::Renamed) {
            ASSERT_EQ(0, ::rename(map.c_str(), dir.Path("renamed.vlt").c_str()));
        } else if (c.map == Map::Missing) {
            ASSERT_EQ(0, ::unlink(map.c_str()));
        }
        const Bytes before = ArchiveReadBytes(other);

        // a save beside it removes it only when the copy had ended; the start-up finishes the rest
        ArchiveRecordingServices services;
        {
            CXMLArchive ar(dir.File("another.vltx"), VLT_FILE_XML, true);
            ar.AddAttribute(XMLAttributeVLT::Level, 1);
            ASSERT_TRUE(ar.Close());
        }
        EXPECT_EQ(c.map != Map::Whole, ArchiveFileExists(kept));
        ArchiveTidyAfterInterruptedSaves(wxString::FromUTF8(map));
        std::vector<std::string> expected = { "another.vltx", "elsewhere" };
        if (c.map == Map::Renamed || c.map == Map::Missing) {
            // no map of that name and file: kept under a visible name, and the user is told where
            expected.insert(expected.begin(), "Recovered map.vlt");
            EXPECT_EQ(whole, ArchiveReadBytes(dir.Path("Recovered map.vlt")));
            EXPECT_EQ(before, ArchiveReadBytes(other));
            ASSERT_EQ(1u, services.messages.size());
            EXPECT_NE(wxString::npos, services.messages[0].find(dir.File("Recovered map.vlt")));
        } else {
            EXPECT_EQ(whole, ArchiveReadBytes(other));
            EXPECT_EQ(c.map == Map::Whole ? 0u : 1u, services.messages.size());
        }
        if (c.map != Map::Missing)
            expected.push_back(c.map == Map::Renamed ? "renamed.vlt" : "map.vlt");
        EXPECT_EQ(expected, dir.Entries());
    }
}

TEST(ArchiveFileTidy, KeptContentTakesAFreeVisibleNameAndItsForm)
{
    ArchiveTempDir dir;
    ArchiveWriteText(dir.Path("Recovered map.vltx"), "the user's own file");
    std::string xml = "<?xml version=\"1.0\"?>\n<VLT version=\"0.27\">\n";
    xml.append(4000, ' ');
    xml += "</VLT>\n";
    for (const char* name : { "a.vltx", "b.vltx" }) {
        ArchiveWriteText(dir.Path(name), "old");
        ASSERT_EQ(0, ::link(dir.Path(name).c_str(), dir.Path(std::string(name) + ".link").c_str()));
        ASSERT_FALSE(InterruptCopy(dir.Path(name), Bytes(xml.begin(), xml.end()), false).kept.empty());
        ASSERT_EQ(0, ::unlink(dir.Path(name).c_str()));
    }
    const std::vector<ArchiveInterruptedSave> found = ArchiveTidyFolder(dir.Dir(), true);
    ASSERT_EQ(2u, found.size());
    EXPECT_EQ((std::vector<std::string> { "Recovered map 2.vltx", "Recovered map 3.vltx", "Recovered map.vltx",
                                          "a.vltx.link", "b.vltx.link" }),
              dir.Entries());
    EXPECT_EQ("the user's own file", ArchiveReadText(dir.Path("Recovered map.vltx")));
    for (const ArchiveInterruptedSave& save : found) {
        EXPECT_TRUE(save.map.empty());
        EXPECT_EQ(xml, ArchiveReadText(save.kept));
    }
}

TEST(ArchiveFileTidy, FailedCopyIntoAHardLinkedMapKeepsItsWholeContent)
{
    // a file size limit lets the temporary file be written whole, then stops the copy half way
    ArchiveTempDir dir;
    const std::string map = dir.Path("map.vlt");
    ArchiveWriteBytes(map, Content('o', 1000));
    ASSERT_EQ(0, ::link(map.c_str(), dir.Path("other name").c_str()));
    const Bytes content = Content('n', 20000);
    struct rlimit old;
    ASSERT_EQ(0, ::getrlimit(RLIMIT_FSIZE, &old));
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    std::string kept;
    {
        CArchiveFileWriter writer;
        ASSERT_TRUE(writer.Open(map));
        ASSERT_TRUE(writer.Write(content.data(), content.size()));
        EXPECT_FALSE(writer.IsInPlace());
        struct rlimit limit = old;
        limit.rlim_cur = 8192;
        ASSERT_EQ(0, ::setrlimit(RLIMIT_FSIZE, &limit));
        const bool committed = writer.Commit();
        ::setrlimit(RLIMIT_FSIZE, &old);
        EXPECT_FALSE(committed);
        EXPECT_TRUE(writer.IsInPlace());   // the map was changed
        kept = writer.GetTempPath();
        EXPECT_NE(std::string::npos, writer.GetError().find(kept));
    }
    std::signal(SIGXFSZ, oldHandler);
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(content, ArchiveReadBytes(kept));
    EXPECT_NE(content, ArchiveReadBytes(map));
    // kept while this process lives, also through a save beside it and the start-up's tidying
    ArchiveRecordingServices services;
    ArchiveTidyAfterInterruptedSaves(wxString::FromUTF8(map));
    CArchiveFileWriter another;
    ASSERT_TRUE(another.Open(dir.Path("another.vlt")));
    another.Discard();
    EXPECT_TRUE(ArchiveFileExists(kept));
    EXPECT_TRUE(services.messages.empty());
    // a later whole save of the map makes it needless
    {
        CArchiveFileWriter writer;
        ASSERT_TRUE(writer.Open(map));
        const Bytes newer = Content('m', 5000);
        ASSERT_TRUE(writer.Write(newer.data(), newer.size()));
        ASSERT_TRUE(writer.Commit());
        EXPECT_EQ(newer, ArchiveReadBytes(dir.Path("other name")));
    }
    EXPECT_EQ((std::vector<std::string> { "map.vlt", "other name" }), dir.Entries());
}

TEST(ArchiveFileTidy, CopyThatCannotBeginLeavesTheMapAsItWas)
{
    // the hard-linked map's name taken by a folder between the start of the save and its end
    ArchiveTempDir dir;
    const std::string map = dir.Path("map.vlt");
    ArchiveWriteBytes(map, Content('o', 1000));
    ASSERT_EQ(0, ::link(map.c_str(), dir.Path("other name").c_str()));
    CArchiveFileWriter writer;
    ASSERT_TRUE(writer.Open(map));
    const Bytes content = Content('n', 2000);
    ASSERT_TRUE(writer.Write(content.data(), content.size()));
    ASSERT_EQ(0, ::unlink(map.c_str()));
    ASSERT_EQ(0, ::mkdir(map.c_str(), 0755));
    EXPECT_FALSE(writer.Commit());
    EXPECT_FALSE(writer.IsInPlace());
    EXPECT_FALSE(writer.GetError().empty());
    EXPECT_EQ((std::vector<std::string> { "map.vlt", "other name" }), dir.Entries());
    EXPECT_EQ(Content('o', 1000), ArchiveReadBytes(dir.Path("other name")));
}
