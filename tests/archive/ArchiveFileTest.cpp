// Files: sniffing their kind, choosing the form, the life cycle of a stored file and its failures.
#include "ArchiveTestSupport.h"
#include <csignal>
#include <filesystem>
#include <cstdio>
#include <functional>
#include <sstream>
#include <grp.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
using A = XMLAttributeVLT;
using Bytes = std::vector<std::uint8_t>;
}

// Pins the borders between the three answers. A size of exactly four bytes gives the short form,
// the magic counts from nine bytes on, and whatever fits neither rule, a missing file or a folder
// included, comes out as XML.
TEST(ArchiveFile, GetVLTFileTypeCases)
{
    ArchiveTempDir dir;
    struct Case {
        const char* name;
        const Bytes* bytes;   // null: no file
        VLTFileType expected;
    };
    const Bytes empty;
    // Read as a little-endian number these bytes are 0x04030201, far above 256, so the short form
    // expected here must come from the size of four alone.
    const Bytes four = { 1, 2, 3, 4 };
    const Bytes eight = { 'V', 'L', 'T', 'B', 'I', 'N', 0, 0 };
    const Bytes binary = { 'V', 'L', 'T', 'B', 'I', 'N', 0, 0, 0 };
    // The first four bytes are 5 in little-endian order. The file is nine bytes long, as the
    // binary case is, so its content and not its size must tell the two apart.
    const Bytes small = { 0x05, 0x00, 0x00, 0x00, 'a', 'b', 'c', 'd', 'e' };
    // Ten bytes are enough for the binary form, so nothing but the sixth byte can turn this one
    // down.
    const Bytes sixth = { 'V', 'L', 'T', 'B', 'I', 'X', 0, 0, 0, 0 };
    const Bytes xml = { '<', '?', 'x', 'm', 'l', ' ', 'v', '=', '"', '1', '"', '?', '>' };
    const Bytes five = { 'V', 'L', 'T', 'B', 'I' };
    const Case cases[] = {
        { "missing", nullptr, VLT_FILE_XML },
        { "empty", &empty, VLT_FILE_XML },
        { "four bytes", &four, VLT_FILE_SHORT },
        { "five bytes", &five, VLT_FILE_XML },
        { "eight bytes, even with the magic", &eight, VLT_FILE_XML },
        { "nine bytes with the magic", &binary, VLT_FILE_BINARY },
        { "first four bytes below 256", &small, VLT_FILE_SHORT },
        { "sixth byte differs", &sixth, VLT_FILE_XML },
        { "XML", &xml, VLT_FILE_XML },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.Path(std::string(c.name) + ".f");
        // With null bytes nothing is written, so the path asked about below does not exist.
        if (c.bytes)
            ArchiveWriteBytes(path, *c.bytes);
        EXPECT_EQ(c.expected, GetVLTFileType(wxString::FromUTF8(path)));
    }
    EXPECT_EQ(VLT_FILE_XML, GetVLTFileType(wxString::FromUTF8(dir.Dir())));   // a folder
    EXPECT_EQ(VLT_FILE_XML, GetVLTFileType(wxString::FromUTF8(ArchiveDataPath("small.vltx"))));
}

// The comparison is case-sensitive and looks at the last extension alone: "a.b.vlt" is binary,
// while "map.VLT" and "map.vlt.bak" become XML.
TEST(ArchiveFile, FormFollowsTheExactExtensionWhenStoring)
{
    ArchiveTempDir dir;
    struct Case {
        const char* name;
        bool binary;
    } cases[] = {
        { "map.vlt", true }, { "map.VLT", false }, { "map.vltx", false }, { "map.vltt", false },
        { "map.vlt.bak", false }, { "noextension", false }, { "a.b.vlt", true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            // the type argument is ignored when storing
            CXMLArchive ar(dir.File(c.name), VLT_FILE_BINARY, true);
            ar.AddAttribute(A::Level, 3);
            ASSERT_TRUE(ar.Close());
        }
        // Read after the archive's scope has ended, so the bytes are those left by both Close and
        // the destructor.
        const Bytes bytes = ArchiveReadBytes(dir.Path(c.name));
        if (c.binary) {
            ASSERT_EQ(30u, bytes.size());   // 26-byte header and the int
            EXPECT_EQ(VLT_FILE_BINARY, GetVLTFileType(dir.File(c.name)));
        } else {
            EXPECT_EQ("<?xml", std::string(bytes.begin(), bytes.begin() + 5));
            EXPECT_EQ(VLT_FILE_XML, GetVLTFileType(dir.File(c.name)));
        }
    }
}

TEST(ArchiveFile, StoringWritesAHiddenTemporaryFileAndRenamesItAtTheEnd)
{
    ArchiveTempDir dir;
    ArchiveWriteText(dir.Path("map.vlt"), "previous");
    ::chmod(dir.Path("map.vlt").c_str(), 0640);
    {
        CXMLArchive ar(dir.File("map.vlt"), VLT_FILE_XML, true);
        ar.AddAttribute(A::Level, 1);
        // Listed while the archive is still open, the one moment when both files exist. '.' sorts
        // before 'm', so the temporary name is expected first.
        const std::vector<std::string> during = dir.Entries();
        ASSERT_EQ(2u, during.size());
        EXPECT_EQ('.', during[0][0]);   // hidden, beside the target
        // Until Close, whoever opens the map must still get the whole old content.
        EXPECT_EQ("previous", ArchiveReadText(dir.Path("map.vlt")));
        ASSERT_TRUE(ar.Close());
    }
    EXPECT_EQ((std::vector<std::string> { "map.vlt" }), dir.Entries());
    // The old text was 8 bytes long; 30 is the 26-byte header and one 4-byte int, so the size
    // alone shows that the content was exchanged.
    EXPECT_EQ(30u, ArchiveReadBytes(dir.Path("map.vlt")).size());
    struct stat st;
    ASSERT_EQ(0, ::stat(dir.Path("map.vlt").c_str(), &st));
    EXPECT_EQ(0640u, st.st_mode & 07777);   // the replaced file's permissions are kept
}

// The scope ends without a Close, so the destructor has to finish the file and put it in place.
// The XML form does the opposite, as the next test shows, so code that stores in either form must
// call Close.
TEST(ArchiveFile, BinaryArchiveDestroyedWithoutCloseCompletesItsFile)
{
    ArchiveTempDir dir;
    {
        CXMLArchive ar(dir.File("map.vlt"), VLT_FILE_XML, true);
        ar.AddAttribute(A::Level, 77);
    }
    EXPECT_EQ((std::vector<std::string> { "map.vlt" }), dir.Entries());
    CXMLArchive ar(dir.File("map.vlt"), VLT_FILE_BINARY, false);
    // Starts at a value other than the stored one, so a load that left it untouched would be
    // noticed.
    int level = 0;
    ar.LoadAttribute(A::Level, level);
    EXPECT_EQ(77, level);
    EXPECT_TRUE(ar.IsOk());
}

// Without Close the destructor must drop the temporary file and leave the target alone: the 77 is
// lost, the old text stays and the folder holds no second file.
TEST(ArchiveFile, XmlArchiveNeverClosedLeavesTheOldFile)
{
    ArchiveTempDir dir;
    ArchiveWriteText(dir.Path("map.vltx"), "previous");
    {
        CXMLArchive ar(dir.File("map.vltx"), VLT_FILE_XML, true);
        ar.AddAttribute(A::Level, 77);
    }
    EXPECT_EQ((std::vector<std::string> { "map.vltx" }), dir.Entries());
    EXPECT_EQ("previous", ArchiveReadText(dir.Path("map.vltx")));
}

// Renaming the temporary file over the link itself would turn the link into a plain file and leave
// real.vltx with its old text. The checks cover both: the link is still a link, and the new value
// is found in the file it points to.
TEST(ArchiveFile, SymbolicLinkTargetIsReplacedThroughTheLink)
{
    ArchiveTempDir dir;
    ArchiveWriteText(dir.Path("real.vltx"), "previous");
    ASSERT_EQ(0, ::symlink(dir.Path("real.vltx").c_str(), dir.Path("link.vltx").c_str()));
    {
        CXMLArchive ar(dir.File("link.vltx"), VLT_FILE_XML, true);
        ar.AddAttribute(A::Level, 1);
        ASSERT_TRUE(ar.Close());
    }
    struct stat st;
    // lstat describes the link itself; stat would follow it and describe real.vltx.
    ASSERT_EQ(0, ::lstat(dir.Path("link.vltx").c_str(), &st));
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_NE(std::string::npos, ArchiveReadText(dir.Path("real.vltx")).find("<Level>1</Level>"));
}

// A save onto a link to nothing or to a folder fails and says so, in both forms: the link stays as
// it was and nothing is made. (A link to nothing was replaced by a file of its own.)
TEST(ArchiveFile, SaveOntoALinkToNothingOrToAFolderFailsAndKeepsTheLink)
{
    ArchiveTempDir dir;
    ASSERT_EQ(0, ::mkdir(dir.Path("folder").c_str(), 0755));
    struct Case {
        const char* link;
        std::string to;
        const char* told;
    };
    // Both forms meet both kinds of link, four passes in one folder. Each pass removes its link at
    // the end, so that the last check can expect the folder alone.
    for (const char* form : { ".vlt", ".vltx" })
        for (const Case& c : { Case { "gone", dir.Path("nothing"), "which does not exist" },
                               Case { "dir", dir.Path("folder"), "a link to the folder" } }) {
            const std::string link = dir.Path(c.link + std::string(form));
            SCOPED_TRACE(link);
            ASSERT_EQ(0, ::symlink(c.to.c_str(), link.c_str()));
            ArchiveRecordingServices services;
            {
                CXMLArchive ar(wxString::FromUTF8(link), VLT_FILE_XML, true);
                ar.AddAttribute(A::Level, 1);
                EXPECT_FALSE(ar.Close());
            }
            // Counted after the archive is gone, so a second message from its destructor would
            // show. The text has to name what the link points to, not just the link.
            ASSERT_EQ(1u, services.messages.size());
            EXPECT_NE(wxString::npos, services.messages[0].find(wxString::FromUTF8(c.to))) << services.messages[0];
            EXPECT_NE(wxString::npos, services.messages[0].find(c.told)) << services.messages[0];
            struct stat st;
            ASSERT_EQ(0, ::lstat(link.c_str(), &st));
            EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link is kept";
            // Opening the link for writing would have created this file through it.
            EXPECT_FALSE(ArchiveFileExists(dir.Path("nothing")));
            EXPECT_TRUE(std::filesystem::is_empty(dir.Path("folder")));
            ::unlink(link.c_str());
        }
    EXPECT_EQ((std::vector<std::string> { "folder" }), dir.Entries());   // no leftovers
}

// Two ways to fail: the folder for the new file is missing, or a folder already has the target's
// name. Each is tried in both forms.
TEST(ArchiveFile, SaveThatCannotCreateOrReplaceItsFileFailsAndSaysSo)
{
    ArchiveTempDir dir;
    ASSERT_EQ(0, ::mkdir(dir.Path("folder.vltx").c_str(), 0755));
    ASSERT_EQ(0, ::mkdir(dir.Path("folder.vlt").c_str(), 0755));
    for (const char* name : { "missing/map.vlt", "missing/map.vltx", "folder.vltx", "folder.vlt" }) {
        SCOPED_TRACE(name);
        ArchiveRecordingServices services;
        {
            CXMLArchive ar(dir.File(name), VLT_FILE_XML, true);
            ar.AddAttribute(A::Level, 1);
            EXPECT_FALSE(ar.Close());
            EXPECT_FALSE(ar.Close());   // a later Close gives the same answer
        }
        // The two calls of Close and the destructor together may give just one message.
        ASSERT_EQ(1u, services.messages.size());
        EXPECT_NE(wxString::npos, services.messages[0].find(dir.File(name)));
        EXPECT_EQ((std::vector<std::string> { "folder.vlt", "folder.vltx" }), dir.Entries());   // no leftovers
    }
}

// Closes an archive that outgrows the file size limit and expects the old file byte for byte, one
// message and no temporary file left.
TEST(ArchiveFile, SaveThatCannotWriteEverythingLeavesThePreviousFile)
{
    // a file size limit makes the writes fail part way, as a full disc would
    ArchiveTempDir dir;
    const std::string previous(5000, 'p');
    struct rlimit old;
    ASSERT_EQ(0, ::getrlimit(RLIMIT_FSIZE, &old));
    // The default action of SIGXFSZ ends the process. With the signal ignored, a write past the
    // limit returns an error that the archive can handle.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    for (const char* name : { "map.vlt", "map.vltx" }) {
        SCOPED_TRACE(name);
        // Written before the limit is lowered, since its 5000 bytes would not fit under 4096.
        ArchiveWriteText(dir.Path(name), previous);
        ArchiveRecordingServices services;
        struct rlimit limit = old;
        // Just the soft limit goes down, so the process may raise it again afterwards without
        // special rights.
        limit.rlim_cur = 4096;
        ASSERT_EQ(0, ::setrlimit(RLIMIT_FSIZE, &limit));
        bool closed = true;
        {
            CXMLArchive ar(dir.File(name), VLT_FILE_XML, true);
            // In the binary form this is 400000 times 4 bytes, about 1.6 MB, so the data passes
            // the limit by far even if much of it is buffered first.
            for (int i = 0; i < 400000; ++i)
                ar.AddAttribute(A::Level, i);
            // The result is kept and checked after the limit is lifted, because the limit holds
            // for the whole process, including a log file the tests may write to.
            closed = ar.Close();
        }
        ::setrlimit(RLIMIT_FSIZE, &old);
        EXPECT_FALSE(closed);
        EXPECT_EQ(1u, services.messages.size());
        EXPECT_EQ(previous, ArchiveReadText(dir.Path(name)));
        // The second pass still finds the first pass's map.vlt in the folder, so one is taken off:
        // 1 - 0 and then 2 - 1. A temporary file left behind would make it 2.
        EXPECT_EQ(1u, dir.Entries().size() - (std::string(name) == "map.vltx" ? 1u : 0u));
    }
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ((std::vector<std::string> { "map.vlt", "map.vltx" }), dir.Entries());
}

// A failed load must leave the caller's object as it was, so that code which loads without
// checking first does not lose its data. The sample is filled, run through the failed archive and
// compared with a second one filled the same way.
TEST(ArchiveFile, LoadingAFileThatCannotBeReadFailsOnceAndChangesNothing)
{
    ArchiveTempDir dir;
    for (VLTFileType type : { VLT_FILE_BINARY, VLT_FILE_XML }) {
        SCOPED_TRACE(type);
        ArchiveRecordingServices services;
        CXMLArchive ar(dir.File("missing.vlt"), type, false);
        EXPECT_FALSE(ar.IsOk());
        EXPECT_TRUE(ar.IsExhausted());
        int major = -1, minor = -1;
        ar.GetFileSpecVersion(&major, &minor);
        EXPECT_EQ(0, major);   // the current version, so that callers go on to a load that changes nothing
        EXPECT_EQ(27, minor);
        ArchiveSample sample = ArchiveSample::Filled();
        const ArchiveSample before = ArchiveSample::Filled();
        sample.Serialize(ar);
        sample.pathCount = -1;
        EXPECT_EQ(before.number, sample.number);
        EXPECT_EQ(before.text, sample.text);
        EXPECT_TRUE(ArchiveGetPathData(before.path.get()) == ArchiveGetPathData(sample.path.get()));
        EXPECT_FALSE(ar.Close());
        // Opening, the loads and Close all ran on the failed archive, yet the user is told once.
        ASSERT_EQ(1u, services.messages.size());
        EXPECT_NE(wxString::npos, services.messages[0].find(wxS("missing.vlt")));
    }
}

// An int needs four bytes and the buffer has two. The load must fail and leave i at 0; taking the
// two bytes that are there would give 1. The scope then ends without Close, and still no message
// may appear.
TEST(ArchiveFile, MemoryArchiveNeedsNoCloseAndNeverShowsMessages)
{
    ArchiveRecordingServices services;
    std::vector<std::uint8_t> buffer = { 1, 0 };
    {
        CXMLArchive ar(buffer, false);
        int i = 0;
        ar.LoadAttribute(A::Level, i);   // two bytes only
        EXPECT_FALSE(ar.IsOk());
        EXPECT_EQ(0, i);
        int major = -1, minor = -1;
        ar.GetFileSpecVersion(&major, &minor);
        EXPECT_EQ(27, minor);
        EXPECT_TRUE(ar.GetFilePath().empty());
    }
    EXPECT_TRUE(services.messages.empty());
}

namespace {

// Stores one value to the file and closes the archive; the result of Close.
bool SaveLevel(const wxString& file, int level)
{
    // The type given here has no say when storing. The extension in the name picks the form, so
    // the same helper serves both.
    CXMLArchive ar(file, VLT_FILE_XML, true);
    ar.AddAttribute(A::Level, level);
    return ar.Close();
}

// The value SaveLevel stored, or -1.
int LoadLevel(const std::string& path)
{
    const wxString file = wxString::FromUTF8(path);
    // The kind is taken from the content, so this reads whichever form was saved.
    CXMLArchive ar(file, GetVLTFileType(file), false);
    int level = -1;
    ar.LoadAttribute(A::Level, level);
    return ar.IsOk() ? level : -1;
}

// The file's number, or 0 when it cannot be found. The same number before and after a save means
// the file was written in place; a rename puts a different file under the name. Two missing files
// compare equal too, so callers must know that the file exists.
ino_t Inode(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

// Runs body in a forked child, as the user nobody when the tests run as root (root is not held
// back by file modes). The child writes what went wrong into the stream; the result is that text,
// empty when all went well.
std::string RunUnprivileged(const std::function<void(std::ostream& wrong)>& body)
{
    // Used when the system has no user called nobody.
    uid_t uid = 65534;
    gid_t gid = 65534;
    if (const passwd* nobody = ::getpwnam("nobody")) {
        uid = nobody->pw_uid;
        gid = nobody->pw_gid;
    }
    int fds[2];
    if (::pipe(fds) != 0)
        return "no pipe";
    // fork copies unwritten output buffers, and text pending in both processes could be printed
    // twice.
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0)
        return "no fork";
    // The child leaves through _exit, so it neither returns into the test run nor runs the exit
    // handlers copied from the parent.
    if (pid == 0) {
        ::close(fds[0]);
        std::ostringstream wrong;
        // The order matters: once setuid has given up root, the process may no longer change its
        // groups. When the tests do not run as root, nothing has to be dropped.
        if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0))
            wrong << "cannot become nobody";
        else {
            // An exception that got out of here would carry the child into the parent's test code.
            try {
                // The body has to report through the stream. A failed EXPECT would be counted in
                // the child's copy of the test state and be lost with it.
                body(wrong);
            } catch (const std::exception& e) {
                wrong << "the child failed: " << e.what();
            }
        }
        const std::string text = wrong.str();
        std::size_t done = 0;
        while (done < text.size()) {
            // write may take fewer bytes than asked, so the rest is offered again.
            const ssize_t n = ::write(fds[1], text.data() + done, text.size() - done);
            if (n <= 0)
                break;
            done += std::size_t(n);
        }
        ::_exit(0);
    }
    ::close(fds[1]);
    std::string text;
    char buffer[512];
    ssize_t n;
    // The end of the pipe is seen only because the parent has closed its own writing end. Reading
    // comes before waitpid, since a child with more text than the pipe holds would otherwise wait
    // for a reader while the parent waits for it.
    while ((n = ::read(fds[0], buffer, sizeof(buffer))) > 0)
        text.append(buffer, std::size_t(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child that crashed before writing would give an empty text, which means success, so its
    // exit status is checked as well.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        text += " (the child did not finish)";
    return text;
}

} // namespace

TEST(ArchiveFile, LongFileNamesSave)
{
    // The temporary file beside the target has a short name of its own, so a name as long as the
    // system allows still saves.
    std::string cjk;
    // 80 letters make 240 bytes. The system's limit of 255 counts bytes, not letters.
    for (int i = 0; i < 80; ++i)
        cjk += "\xe5\x9c\xb0";   // one letter, three bytes
    const std::string names[] = {
        std::string(238, 'm') + ".vlt",    // 242 bytes
        cjk + ".vlt",                       // 244 bytes
        cjk + std::string(10, 'x') + ".vltx",   // 255 bytes
        std::string(251, 'm') + ".vlt",    // 255 bytes
    };
    for (const std::string& name : names) {
        SCOPED_TRACE(name.size());
        // A new folder for each name, so that the listing must hold this one file.
        ArchiveTempDir dir;
        ArchiveRecordingServices services;
        ASSERT_TRUE(SaveLevel(dir.File(name), 7));
        EXPECT_EQ((std::vector<std::string> { name }), dir.Entries());
        EXPECT_EQ(7, LoadLevel(dir.Path(name)));
        // and saving over it again
        ASSERT_TRUE(SaveLevel(dir.File(name), 8));
        EXPECT_EQ(8, LoadLevel(dir.Path(name)));
        EXPECT_TRUE(services.messages.empty());
    }
}

TEST(ArchiveFile, PermissionsOfTheTargetAndItsFolder)
{
    struct Case {
        const char* what;
        mode_t fileMode;     // 0: no file there
        mode_t folderMode;
        bool saved;          // Close succeeds and the file holds the new value
    };
    // Renaming over a file needs write permission on its folder, not on the file. The system would
    // therefore let the 0444 map be replaced, and the refusal expected in the first case has to
    // come from the saving code.
    const Case cases[] = {
        { "a write-protected map in a writable folder is refused", 0444, 0755, false },
        { "a writable map in a folder closed to new files is written in place", 0644, 0555, true },
        { "no map in a folder closed to new files cannot be created", 0, 0555, false },
        { "a writable map in a writable folder is replaced", 0644, 0755, true },
    };
    for (const Case& c : cases) {
        for (const char* name : { "map.vlt", "map.vltx" }) {
            SCOPED_TRACE(std::string(c.what) + ", " + name);
            const std::string wrong = RunUnprivileged([&c, name](std::ostream& wrong) {
                ArchiveTempDir dir;
                ArchiveRecordingServices services;
                const std::string path = dir.Path(name);
                // The file is made before its folder is closed, because a folder with mode 0555
                // would not take it.
                if (c.fileMode) {
                    ArchiveWriteText(path, "previous");
                    ::chmod(path.c_str(), c.fileMode);
                }
                const ino_t before = Inode(path);
                ::chmod(dir.Dir().c_str(), c.folderMode);
                // The folder is opened again straight after the save, so that the closed mode
                // covers the save alone and the folder can be emptied later.
                const bool closed = SaveLevel(dir.File(name), 5);
                ::chmod(dir.Dir().c_str(), 0755);

                if (closed != c.saved)
                    wrong << "Close gave " << closed << "; ";
                // The folder stays empty in one case: there was no map and none could be made.
                const std::vector<std::string> expected = c.fileMode || c.saved ? std::vector<std::string> { name }
                                                                                : std::vector<std::string> {};
                if (dir.Entries() != expected)
                    wrong << dir.Entries().size() << " files in the folder; ";
                if (c.saved) {
                    if (LoadLevel(path) != 5)
                        wrong << "the new value is not in the file; ";
                    if (!services.messages.empty())
                        wrong << "a message; ";
                    struct stat st;
                    // Both cases that save start with a file, so the mode can be compared with
                    // fileMode. A saved case with fileMode 0 would need another expectation.
                    if (::stat(path.c_str(), &st) != 0 || (st.st_mode & 07777) != c.fileMode)
                        wrong << "the mode changed; ";
                    // Checked for the closed folder alone; in a writable one the map is replaced
                    // and gets another number.
                    if (c.folderMode == 0555 && Inode(path) != before)
                        wrong << "not written in place; ";
                } else {
                    if (c.fileMode && ArchiveReadText(path) != "previous")
                        wrong << "the previous file changed; ";
                    if (services.messages.size() != 1 || services.messages[0].find(dir.File(name)) == wxString::npos)
                        wrong << services.messages.size() << " messages; ";
                }
                ::chmod(path.c_str(), 0644);
            });
            EXPECT_EQ("", wrong);
        }
    }
}

// A rename would separate the two names and leave the old content under the other one. The file's
// number must therefore stay the same, and the new value must be readable through the name that
// was not saved to.
TEST(ArchiveFile, HardLinkedMapKeepsItsFile)
{
    for (const char* name : { "map.vlt", "map.vltx" }) {
        SCOPED_TRACE(name);
        ArchiveTempDir dir;
        // 52 bytes. The binary form of the new content has 30, so writing it without cutting the
        // file would leave 22 old bytes at the end.
        ArchiveWriteText(dir.Path(name), "previous, and longer than the new content of the map");
        ASSERT_EQ(0, ::link(dir.Path(name).c_str(), dir.Path("other name").c_str()));
        const ino_t before = Inode(dir.Path(name));
        ASSERT_TRUE(SaveLevel(dir.File(name), 9));
        EXPECT_EQ(before, Inode(dir.Path(name)));
        EXPECT_EQ(before, Inode(dir.Path("other name")));
        EXPECT_EQ(9, LoadLevel(dir.Path("other name")));
        EXPECT_EQ(2u, dir.Entries().size());
        // the whole new content, no tail of the previous one
        ArchiveTempDir plain;
        // The same value saved where no file was gives the exact bytes to expect.
        ASSERT_TRUE(SaveLevel(plain.File(name), 9));
        EXPECT_EQ(ArchiveReadBytes(plain.Path(name)), ArchiveReadBytes(dir.Path("other name")));
    }
}

TEST(ArchiveFile, FailureWhileWritingSaysWhatItLeft)
{
    // a file size limit makes the writes fail part way, as a full disc would: a hard-linked map
    // gets its new content only once it was written whole beside it, a map in a folder that
    // takes no new file is written in place and given its previous content back
    struct Case {
        const char* what;
        bool hardLinked;   // else the folder takes no new file
        bool leftUnchanged;
    };
    const Case cases[] = {
        { "a hard-linked map", true, true },
        { "a map in a folder closed to new files", false, true },
    };
    for (const Case& c : cases) {
        for (const char* name : { "map.vlt", "map.vltx" }) {
            SCOPED_TRACE(std::string(c.what) + ", " + name);
            const std::string wrong = RunUnprivileged([&c, name](std::ostream& wrong) {
                ArchiveTempDir dir;
                const std::string path = dir.Path(name);
                // Eight bytes, so giving them back in place still fits under the 4096-byte limit
                // set below.
                ArchiveWriteText(path, "previous");
                if (c.hardLinked)
                    ::link(path.c_str(), dir.Path("other name").c_str());
                // Taken after the link is made, so the second name counts as something that must
                // remain.
                const std::vector<std::string> entries = dir.Entries();
                ArchiveRecordingServices services;
                struct rlimit old;
                ::getrlimit(RLIMIT_FSIZE, &old);
                // Signal handling and limits are changed in the child alone and end with it, so
                // the handler is not put back.
                std::signal(SIGXFSZ, SIG_IGN);
                struct rlimit limit = old;
                limit.rlim_cur = 4096;
                ::setrlimit(RLIMIT_FSIZE, &limit);
                if (!c.hardLinked)
                    ::chmod(dir.Dir().c_str(), 0555);
                bool ok = true, closed = true;
                {
                    CXMLArchive ar(dir.File(name), VLT_FILE_XML, true);
                    for (int i = 0; i < 400000; ++i)
                        ar.AddAttribute(A::Level, i);
                    closed = ar.Close();
                    // Asked while the archive still exists; the checks come after its scope, once
                    // the folder and the limit are back to normal.
                    ok = ar.IsOk();
                }
                ::chmod(dir.Dir().c_str(), 0755);
                ::setrlimit(RLIMIT_FSIZE, &old);
                if (closed || ok)
                    wrong << "the save succeeded; ";
                if (dir.Entries() != entries)
                    wrong << "files were left or lost; ";
                if (c.leftUnchanged && ArchiveReadText(path) != "previous")
                    wrong << "the map changed; ";
                // The second test compares two truths. For a map left unchanged, a message that
                // contains "in place" is wrong; for a changed one, a message without it is wrong.
                if (services.messages.size() != 1 || services.messages[0].find(dir.File(name)) == wxString::npos)
                    wrong << services.messages.size() << " messages; ";
                else if ((services.messages[0].find(wxS("in place")) == wxString::npos) == !c.leftUnchanged)
                    wrong << "the message says otherwise: " << services.messages[0].ToUTF8().data() << "; ";
            });
            EXPECT_EQ("", wrong);
        }
    }
}

TEST(ArchiveFile, ReplacedMapKeepsItsOwnerAndGroup)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give the map another owner";
    ArchiveTempDir dir;
    ArchiveWriteText(dir.Path("map.vltx"), "previous");
    // Owner first, then mode: chown may clear the set-group-ID bit, which is the leading 2 in
    // 02640.
    ASSERT_EQ(0, ::chown(dir.Path("map.vltx").c_str(), 65534, 65534));
    ASSERT_EQ(0, ::chmod(dir.Path("map.vltx").c_str(), 02640));
    ASSERT_TRUE(SaveLevel(dir.File("map.vltx"), 4));
    struct stat st;
    ASSERT_EQ(0, ::stat(dir.Path("map.vltx").c_str(), &st));
    // A file newly made by root would belong to root, so the replacement has to be given the old
    // owner and group explicitly.
    EXPECT_EQ(65534u, st.st_uid);
    EXPECT_EQ(65534u, st.st_gid);
    // The mask 07777 keeps the set-group-ID bit in the comparison; 0777 would hide its loss.
    EXPECT_EQ(02640u, st.st_mode & 07777);
    EXPECT_EQ(4, LoadLevel(dir.Path("map.vltx")));
}
