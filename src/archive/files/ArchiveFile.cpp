#include "archive/files/ArchiveFile.h"
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <wx/intl.h>
#include <wx/string.h>
#include "archive/AppServices.h"

namespace {

std::string Folder(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

std::string BaseName(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string Join(const std::string& folder, const std::string& name)
{
    return (folder == "/" ? std::string("/") : folder + "/") + name;
}

// ---------------------------------------------------------------------------- temporary names

constexpr char TempPrefix[] = ".vlt-";
constexpr std::size_t TempPrefixLength = sizeof(TempPrefix) - 1;

std::string Hex8(std::uint32_t value)
{
    char text[9];
    std::snprintf(text, sizeof(text), "%08x", static_cast<unsigned>(value));
    return text;
}

std::uint32_t Hash(const std::string& text)   // FNV-1a
{
    std::uint32_t h = 2166136261u;
    for (unsigned char c : text)
        h = (h ^ c) * 16777619u;
    return h;
}

// What the temporary names of this process carry besides its id: the host, and the boot with
// the process-id namespace (a process id means something only within both).
struct ProcessMark
{
    std::string host;
    std::string boot;
};

const ProcessMark& ThisSystem()
{
    static const ProcessMark mark = [] {
        ProcessMark m;
        char host[256] = {};
        if (::gethostname(host, sizeof(host) - 1) != 0)
            host[0] = 0;
        m.host = Hex8(Hash(host));
        std::string boot;
        if (std::FILE* f = std::fopen("/proc/sys/kernel/random/boot_id", "re")) {
            char line[64] = {};
            if (std::fgets(line, sizeof(line), f))
                boot = line;
            std::fclose(f);
        }
        char ns[64];
        const ssize_t n = ::readlink("/proc/self/ns/pid", ns, sizeof(ns));
        if (n > 0)
            boot.append(ns, static_cast<std::size_t>(n));
        m.boot = Hex8(Hash(boot));
        return m;
    }();
    return mark;
}

struct TempName
{
    bool legacy = false;     // ".vlt-<8 hex digits>.tmp" of earlier versions
    bool complete = false;   // ".new": the whole content of a hard-linked target
    std::string host, boot;
    long pid = 0;
    unsigned long long inode = 0;   // complete: the target's inode and a hash of its file name
    std::string target;
};

bool IsHex(const std::string& text, std::size_t from, std::size_t count)
{
    if (from + count > text.size())
        return false;
    for (std::size_t i = from; i < from + count; ++i) {
        const char c = text[i];
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    }
    return true;
}

bool EndsWith(const std::string& text, const char* end)
{
    const std::size_t n = std::strlen(end);
    return text.size() >= n && text.compare(text.size() - n, n, end) == 0;
}

// Whether the name is one of the forms a save gives its temporary files (nothing else counts).
bool ParseTempName(const std::string& name, TempName& out)
{
    if (name.compare(0, TempPrefixLength, TempPrefix) != 0)
        return false;
    const std::string rest = name.substr(TempPrefixLength);
    TempName t;
    if (rest.size() == 12 && IsHex(rest, 0, 8) && EndsWith(rest, ".tmp")) {
        t.legacy = true;
        out = t;
        return true;
    }
    if (EndsWith(rest, ".new"))
        t.complete = true;
    else if (!EndsWith(rest, ".tmp"))
        return false;
    const std::string body = rest.substr(0, rest.size() - 4);
    std::vector<std::string> fields;
    std::size_t from = 0;
    for (;;) {
        const std::size_t dash = body.find('-', from);
        fields.push_back(body.substr(from, dash == std::string::npos ? std::string::npos : dash - from));
        if (dash == std::string::npos)
            break;
        from = dash + 1;
    }
    if (fields.size() != (t.complete ? 6u : 4u))
        return false;
    if (fields[0].size() != 8 || !IsHex(fields[0], 0, 8) || fields[1].size() != 8 || !IsHex(fields[1], 0, 8) ||
        fields[3].size() != 8 || !IsHex(fields[3], 0, 8))
        return false;
    const std::string& pid = fields[2];
    if (pid.empty() || pid.size() > 10 || pid[0] == '0' || pid.find_first_not_of("0123456789") != std::string::npos)
        return false;
    const unsigned long long id = std::strtoull(pid.c_str(), nullptr, 10);
    if (id == 0 || id > static_cast<unsigned long long>(INT_MAX))
        return false;
    if (t.complete) {
        const std::string& inode = fields[4];
        if (inode.empty() || inode.size() > 16 || !IsHex(inode, 0, inode.size()) || fields[5].size() != 8 ||
            !IsHex(fields[5], 0, 8))
            return false;
        t.inode = std::strtoull(inode.c_str(), nullptr, 16);
        t.target = fields[5];
    }
    t.host = fields[0];
    t.boot = fields[1];
    t.pid = static_cast<long>(id);
    out = t;
    return true;
}

// The file was last written before this system was started (a minute's margin for the clock).
bool MadeBeforeBoot(const struct stat& st)
{
    struct timespec now, up;
    if (::clock_gettime(CLOCK_REALTIME, &now) != 0 || ::clock_gettime(CLOCK_BOOTTIME, &up) != 0)
        return false;
    return st.st_mtim.tv_sec < now.tv_sec - up.tv_sec - 60;
}

// Whether the process that made the file is certainly gone. Anything that cannot be known (a file
// of another host) counts as alive.
bool OwnerIsGone(const TempName& t, const struct stat& st)
{
    if (t.legacy)
        return MadeBeforeBoot(st);
    const ProcessMark& me = ThisSystem();
    if (t.host != me.host)
        return false;
    if (t.boot != me.boot)
        return MadeBeforeBoot(st);
    if (t.pid == static_cast<long>(::getpid()))
        return false;
    return ::kill(static_cast<pid_t>(t.pid), 0) != 0 && errno == ESRCH;
}

bool OwnedByThisProcess(const TempName& t)
{
    const ProcessMark& me = ThisSystem();
    return !t.legacy && t.host == me.host && t.boot == me.boot && t.pid == static_cast<long>(::getpid());
}

// Opens a temporary file found in a folder for reading and takes its lock; -1 when a process
// holds the lock (it is still writing) or the file is no longer the one examined. Where the
// system keeps no locks, the lock says nothing and the file is opened.
int OpenUnlocked(const std::string& path, const struct stat& seen)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat st;
    if (::fstat(fd, &st) != 0 || st.st_ino != seen.st_ino || st.st_dev != seen.st_dev ||
        (::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

std::vector<std::string> FolderNames(const std::string& folder)
{
    std::vector<std::string> names;
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (const dirent* e = ::readdir(dir)) {
            if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0)
                names.emplace_back(e->d_name);
        }
        ::closedir(dir);
    }
    return names;
}

void SyncFolder(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        (void)::fsync(fd);
        ::close(fd);
    }
}

// ---------------------------------------------------------------------------- copying content

bool ReadAt(int fd, char* data, std::size_t size, off_t at)
{
    while (size > 0) {
        const ssize_t n = ::pread(fd, data, size, at);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = EIO;   // shorter than it was a moment ago
            return false;
        }
        data += n;
        at += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Copies the whole content of from into the file to from its start, cuts it to that length and
// flushes it to the disc. The target is overwritten, not truncated first, so that its blocks are
// reused. On failure why tells what failed.
bool CopyContent(int from, int to, std::string& why)
{
    struct stat st;
    if (::fstat(from, &st) != 0) {
        why = std::string("cannot read the new content: ") + std::strerror(errno);
        return false;
    }
    std::vector<char> buffer(1 << 18);
    off_t at = 0;
    while (at < st.st_size) {
        const std::size_t n = static_cast<std::size_t>(std::min<off_t>(st.st_size - at, off_t(buffer.size())));
        if (!ReadAt(from, buffer.data(), n, at)) {
            why = std::string("cannot read the new content: ") + std::strerror(errno);
            return false;
        }
        std::size_t done = 0;
        while (done < n) {
            const ssize_t w = ::pwrite(to, buffer.data() + done, n - done, at + off_t(done));
            if (w < 0 && errno == EINTR)
                continue;
            if (w <= 0) {
                why = std::string("cannot write the file: ") + std::strerror(w < 0 ? errno : EIO);
                return false;
            }
            done += static_cast<std::size_t>(w);
        }
        at += off_t(n);
    }
    if (::ftruncate(to, st.st_size) != 0) {
        why = std::string("cannot write the file: ") + std::strerror(errno);
        return false;
    }
    if (::fsync(to) != 0) {
        why = std::string("cannot flush the file: ") + std::strerror(errno);
        return false;
    }
    return true;
}

bool SameContent(int a, int b)
{
    struct stat sa, sb;
    if (::fstat(a, &sa) != 0 || ::fstat(b, &sb) != 0 || sa.st_size != sb.st_size)
        return false;
    std::vector<char> x(1 << 18), y(1 << 18);
    for (off_t at = 0; at < sa.st_size;) {
        const std::size_t n = static_cast<std::size_t>(std::min<off_t>(sa.st_size - at, off_t(x.size())));
        if (!ReadAt(a, x.data(), n, at) || !ReadAt(b, y.data(), n, at) || std::memcmp(x.data(), y.data(), n) != 0)
            return false;
        at += off_t(n);
    }
    return true;
}

// Gives a kept complete map a visible name in its folder; the path it has then (the old one when
// no name could be given).
std::string KeepVisible(const std::string& folder, const std::string& path, int fd)
{
    char magic[6] = {};
    const char* extension = ReadAt(fd, magic, sizeof(magic), 0) && std::memcmp(magic, "VLTBIN", 6) == 0 ? ".vlt"
                                                                                                       : ".vltx";
    for (int n = 1; n < 1000; ++n) {
        const std::string visible =
            Join(folder, "Recovered map" + (n > 1 ? " " + std::to_string(n) : std::string()) + extension);
        // a new name that never replaces a file already there
        if (::link(path.c_str(), visible.c_str()) == 0) {
            ::unlink(path.c_str());
            return visible;
        }
        if (errno == EEXIST)
            continue;
        struct stat st;
        if ((errno == EPERM || errno == ENOTSUP) && ::lstat(visible.c_str(), &st) != 0 && errno == ENOENT &&
            ::rename(path.c_str(), visible.c_str()) == 0)
            return visible;   // a file system without hard links
        break;
    }
    return path;
}

// A complete file of a gone process whose copy into its map may have been interrupted.
void TidyComplete(const std::string& folder, const std::vector<std::string>& names, const std::string& path, int fd,
                  const struct stat& seen, const TempName& t, bool restore, std::vector<ArchiveInterruptedSave>& found)
{
    // its map: the file of that inode and name in the folder (not a file that took the inode
    // after the map was removed)
    std::string map;
    for (const std::string& name : names) {
        TempName other;
        if (ParseTempName(name, other) || Hex8(Hash(name)) != t.target)
            continue;
        const std::string candidate = Join(folder, name);
        struct stat st;
        if (::lstat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_dev == seen.st_dev &&
            static_cast<unsigned long long>(st.st_ino) == t.inode) {
            map = candidate;
            break;
        }
    }
    if (!map.empty()) {
        const int mapFd = ::open(map.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        const bool same = mapFd >= 0 && SameContent(fd, mapFd);
        if (mapFd >= 0)
            ::close(mapFd);
        if (same) {   // the copy had ended
            ::unlink(path.c_str());
            return;
        }
    }
    if (!restore)
        return;   // left for the start-up, which tells the user
    ArchiveInterruptedSave save;
    save.map = map;
    if (!map.empty()) {
        const int mapFd = ::open(map.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        std::string why;
        bool copied = mapFd >= 0 && CopyContent(fd, mapFd, why);
        if (mapFd >= 0 && ::close(mapFd) != 0)
            copied = false;
        if (copied) {
            ::unlink(path.c_str());
            found.push_back(save);
            return;
        }
    }
    save.kept = KeepVisible(folder, path, fd);
    found.push_back(save);
}

} // namespace

std::vector<ArchiveInterruptedSave> ArchiveTidyFolder(const std::string& folder, bool restore)
{
    std::vector<ArchiveInterruptedSave> found;
    const std::vector<std::string> names = FolderNames(folder);
    for (const std::string& name : names) {
        TempName t;
        if (!ParseTempName(name, t))
            continue;
        const std::string path = Join(folder, name);
        struct stat st;
        if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || !OwnerIsGone(t, st))
            continue;
        const int fd = OpenUnlocked(path, st);
        if (fd < 0)
            continue;
        if (t.complete)
            TidyComplete(folder, names, path, fd, st, t, restore, found);
        else
            ::unlink(path.c_str());
        ::close(fd);
    }
    return found;
}

void ArchiveTidyAfterInterruptedSaves(const wxString& file)
{
    const wxCharBuffer native = file.fn_str();
    if (!native.data() || native.length() == 0)
        return;
    std::string path(native.data(), native.length());
    if (char* real = ::realpath(path.c_str(), nullptr)) {   // a link: the saves went beside its file
        path = real;
        std::free(real);
    }
    for (const ArchiveInterruptedSave& save : ArchiveTidyFolder(Folder(path), true)) {
        const wxString map(save.map.c_str(), *wxConvFileName);
        const wxString kept(save.kept.c_str(), *wxConvFileName);
        wxString message;
        if (save.kept.empty())
            message = wxString::Format(_("A save of the map \"%s\" was interrupted while the file was being written. "
                                         "The map has been completed from the whole copy kept beside it."),
                                       map);
        else if (save.map.empty())
            message = wxString::Format(_("A save that was interrupted left a complete map whose file is no longer "
                                         "there. It has been kept as \"%s\"."),
                                       kept);
        else
            message = wxString::Format(_("A save of the map \"%s\" was interrupted while the file was being written, "
                                         "and the map could not be completed. The complete map has been kept as "
                                         "\"%s\"."),
                                       map, kept);
        AppServices().ShowMessage(message);
    }
}

// ---------------------------------------------------------------------------- the writer

bool CArchiveFileWriter::SetError(const char* what)
{
    m_error = std::string(what) + ": " + std::strerror(errno);
    return false;
}

bool CArchiveFileWriter::Open(const std::string& target)
{
    Discard();
    m_error.clear();
    m_inPlace = false;
    m_hardLinked = false;
    m_targetDev = 0;
    m_targetIno = 0;
    m_kept.clear();
    m_target = target;
    struct stat st;
    if (::lstat(target.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        // a link: the file it leads to is written and the link kept; a link to nothing is not
        // replaced by a file of its own
        char* real = ::realpath(target.c_str(), nullptr);
        if (real == nullptr) {
            if (errno != ENOENT)
                return SetError("cannot follow the link");
            char named[4096];
            const ssize_t n = ::readlink(target.c_str(), named, sizeof named - 1);
            m_error = "the file is a link to \"" + std::string(named, n > 0 ? std::size_t(n) : 0) +
                      "\", which does not exist";
            return false;
        }
        m_target = real;
        std::free(real);
        if (::stat(m_target.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
            m_error = "the file is a link to the folder \"" + m_target + "\"";
            return false;
        }
    }
    m_folder = Folder(m_target);
    if (BaseName(m_target).empty()) {
        errno = EISDIR;
        return SetError("cannot create the file");
    }

    const bool exists = ::stat(m_target.c_str(), &st) == 0;
    if (exists && S_ISDIR(st.st_mode)) {
        m_error = "\"" + m_target + "\" is a folder";
        return false;
    }
    struct stat folder;
    if (!exists && ::stat(m_folder.c_str(), &folder) != 0 && errno == ENOENT) {
        // moved or removed since the map was opened or saved there
        m_error = "the folder \"" + m_folder + "\" does not exist";
        return false;
    }
    if (exists) {
        // a file the user may not write is not replaced behind its back; opening it for writing
        // without truncating changes nothing
        const int probe = ::open(m_target.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (probe < 0)
            return SetError("cannot open the file for writing");
        ::close(probe);
        if (S_ISREG(st.st_mode)) {
            m_targetDev = st.st_dev;
            m_targetIno = st.st_ino;
            // a new file in its place would part it from its other names
            m_hardLinked = st.st_nlink > 1;
        }
    }
    ArchiveTidyFolder(m_folder, false);
    if (CreateTemporary(m_folder, exists ? &st : nullptr))
        return true;
    m_hardLinked = false;
    // the folder takes no new file, but the file itself is writable (a full disc is no reason to
    // truncate the file)
    if (exists && S_ISREG(st.st_mode) && (m_createErrno == EACCES || m_createErrno == EPERM))
        return OpenInPlace();
    return false;
}

bool CArchiveFileWriter::CreateTemporary(const std::string& folder, const struct stat* original)
{
    // a short name of its own, so that a target whose name is as long as the system allows can
    // still be saved; the process id and its system let a later save tell an abandoned file
    static std::atomic<unsigned> counter { 0 };
    const ProcessMark& system = ThisSystem();
    m_createErrno = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::uint32_t serial = static_cast<std::uint32_t>(std::time(nullptr)) ^ (++counter * 2654435761u);
        const std::string name = std::string(TempPrefix) + system.host + "-" + system.boot + "-" +
                                 std::to_string(::getpid()) + "-" + Hex8(serial) + ".tmp";
        std::string temp = Join(folder, name);
        const int fd = ::open(temp.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666);
        if (fd >= 0) {
            m_fd = fd;
            m_temp = std::move(temp);
            // held until the file is renamed or removed: a process that holds it is still saving
            (void)::flock(m_fd, LOCK_EX | LOCK_NB);
            if (original && S_ISREG(original->st_mode)) {
                // the new file takes the owner, group and permissions of the one it replaces, as
                // far as the system allows (changing the owner clears the set-id bits, so the
                // permissions come last)
                if (::fchown(m_fd, original->st_uid, original->st_gid) != 0)
                    (void)::fchown(m_fd, static_cast<uid_t>(-1), original->st_gid);
                (void)::fchmod(m_fd, original->st_mode & 07777);
            }
            return true;
        }
        m_createErrno = errno;
        if (errno != EEXIST)
            return SetError("cannot create the file");
    }
    return SetError("cannot create the file");
}

bool CArchiveFileWriter::OpenInPlace()
{
    // the content it holds, given back should the write fail (a file that cannot be read is
    // written without)
    std::string unread;
    m_original.clear();
    m_hasOriginal = ArchiveReadFile(m_target, m_original, unread);
    const int fd = ::open(m_target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0) {
        m_hasOriginal = false;
        ArchiveBytes().swap(m_original);
        return SetError("cannot open the file for writing");
    }
    m_fd = fd;
    m_inPlace = true;
    m_error.clear();
    return true;
}

bool CArchiveFileWriter::RestoreOriginal()
{
    // the truncation freed the space the previous content took, so it fits again
    std::size_t done = 0;
    while (done < m_original.size()) {
        const ssize_t n = ::pwrite(m_fd, m_original.data() + done, m_original.size() - done, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return ::ftruncate(m_fd, static_cast<off_t>(m_original.size())) == 0 && ::fsync(m_fd) == 0;
}

bool CArchiveFileWriter::Write(const void* data, std::size_t size)
{
    if (m_fd < 0) {
        if (m_error.empty())
            m_error = "the file is not open";
        return false;
    }
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(m_fd, p, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return SetError("cannot write the file");
        }
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool CArchiveFileWriter::Commit()
{
    if (m_fd < 0) {
        if (m_error.empty())
            m_error = "the file is not open";
        return false;
    }
    if (::fsync(m_fd) != 0) {
        SetError("cannot flush the file");
        Discard();
        return false;
    }
    if (m_hardLinked) {
        if (!CopyIntoTarget())
            return false;
        RemoveSuperseded();
        return true;
    }
    const int fd = m_fd;
    m_fd = -1;
    m_hasOriginal = false;
    ArchiveBytes().swap(m_original);
    if (::close(fd) != 0) {
        SetError("cannot close the file");
        if (!m_temp.empty())
            ::unlink(m_temp.c_str());
        m_temp.clear();
        return false;
    }
    if (!m_inPlace) {
        if (::rename(m_temp.c_str(), m_target.c_str()) != 0) {
            SetError("cannot replace the file");
            ::unlink(m_temp.c_str());
            m_temp.clear();
            return false;
        }
        m_temp.clear();
    }
    RemoveSuperseded();
    return true;
}

bool CArchiveFileWriter::CopyIntoTarget()
{
    const int target = ::open(m_target.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    struct stat st;
    if (target < 0 || ::fstat(target, &st) != 0 || !S_ISREG(st.st_mode)) {
        if (target >= 0) {
            ::close(target);
            errno = EINVAL;
        }
        SetError("cannot open the file for writing");
        Discard();
        return false;
    }
    // the new name marks the content complete and names the file it goes into: from here on a
    // kill leaves it for the start-up to copy in
    char suffix[48];
    std::snprintf(suffix, sizeof(suffix), "-%llx-%s.new", static_cast<unsigned long long>(st.st_ino),
                  Hex8(Hash(BaseName(m_target))).c_str());
    const std::string complete = m_temp.substr(0, m_temp.size() - 4) + suffix;
    if (::rename(m_temp.c_str(), complete.c_str()) != 0) {
        SetError("cannot complete the file");
        ::close(target);
        Discard();
        return false;
    }
    m_temp = complete;
    SyncFolder(m_folder);
    m_inPlace = true;
    std::string why;
    bool copied = CopyContent(m_fd, target, why);
    if (::close(target) != 0 && copied) {
        why = std::string("cannot close the file: ") + std::strerror(errno);
        copied = false;
    }
    ::close(m_fd);
    m_fd = -1;
    if (!copied) {
        // the only complete copy of the new content: kept, and the start-up finishes the copy
        m_kept = m_temp;
        m_temp.clear();
        m_error = why + "\n\nThe file may be incomplete. Its whole new content is kept in \"" + m_kept + "\".";
        return false;
    }
    ::unlink(m_temp.c_str());
    m_temp.clear();
    return true;
}

void CArchiveFileWriter::RemoveSuperseded() const
{
    // complete files that earlier interrupted saves left for the file just written: it now holds
    // newer content
    if (m_targetIno == 0)
        return;
    for (const std::string& name : FolderNames(m_folder)) {
        TempName t;
        if (!ParseTempName(name, t) || !t.complete || t.inode != static_cast<unsigned long long>(m_targetIno) ||
            t.target != Hex8(Hash(BaseName(m_target))))
            continue;
        const std::string path = Join(m_folder, name);
        struct stat st;
        if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_dev != m_targetDev ||
            !(OwnedByThisProcess(t) || OwnerIsGone(t, st)))
            continue;
        const int fd = OpenUnlocked(path, st);
        if (fd >= 0) {
            ::unlink(path.c_str());
            ::close(fd);
        }
    }
}

void CArchiveFileWriter::Discard()
{
    if (m_fd >= 0) {
        // a failed write in place: the file gets its previous content back, and is then no
        // longer incomplete
        if (m_inPlace && !m_hardLinked && m_hasOriginal && RestoreOriginal())
            m_inPlace = false;
        ::close(m_fd);
        m_fd = -1;
    }
    m_hasOriginal = false;
    ArchiveBytes().swap(m_original);
    if (!m_temp.empty()) {
        ::unlink(m_temp.c_str());
        m_temp.clear();
    }
}

namespace {
// Why a file could not be opened for reading, in the user's words where the reason is a common one.
std::string OpenFailure(int code)
{
    switch (code) {
    case ELOOP:
        return _("Its name leads through links that point to each other in a circle, never to a file. Choose the "
                 "map file itself.").utf8_string();
    case ENOENT:
        return _("There is no file of that name: it was moved, renamed or deleted.").utf8_string();
    case EACCES:
    case EPERM:
        return _("You are not allowed to read it. Ask for the right to read it, or open a copy of it.").utf8_string();
    default:
        return std::string("cannot open the file: ") + std::strerror(code);
    }
}
} // namespace

int ArchiveOpenRegularFd(const std::string& path, std::string& error, struct stat* info)
{
    // Opened without waiting: the open of a named pipe for reading would wait for a writer, that
    // of a device for the device. Only a regular file is kept, and is read as usual.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        error = OpenFailure(errno);
        return -1;
    }
    struct stat st;
    const bool known = ::fstat(fd, &st) == 0;
    if (!known || !S_ISREG(st.st_mode)) {
        if (known && S_ISDIR(st.st_mode))
            error = _("It is a folder, not a file. Choose a map file inside it.").utf8_string();
        else
            error = _("It is not a file that holds data (a named pipe, a socket or a device). Choose a map file.")
                        .utf8_string();
        ::close(fd);
        return -1;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags != -1)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    if (info != nullptr)
        *info = st;
    return fd;
}

bool ArchiveReadFile(const std::string& path, ArchiveBytes& out, std::string& error)
{
    out.clear();
    struct stat st;
    const int fd = ArchiveOpenRegularFd(path, error, &st);
    if (fd < 0)
        return false;
    try {
        out.resize(static_cast<std::size_t>(st.st_size));
    } catch (...) {
        error = "the file is too large";
        ::close(fd);
        out.clear();
        return false;
    }
    std::size_t got = 0;
    while (got < out.size()) {
        const ssize_t n = ::read(fd, out.data() + got, out.size() - got);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            error = std::string("cannot read the file: ") + std::strerror(errno);
            ::close(fd);
            out.clear();
            return false;
        }
        if (n == 0)
            break;   // the file shrank while reading: keep what is there
        got += static_cast<std::size_t>(n);
    }
    out.resize(got);
    ::close(fd);
    return true;
}

std::FILE* ArchiveOpenRegularFile(const std::string& path, std::string& error)
{
    const int fd = ArchiveOpenRegularFd(path, error, nullptr);
    if (fd < 0)
        return nullptr;
    std::FILE* file = ::fdopen(fd, "rb");
    if (!file) {
        error = std::string("cannot open the file: ") + std::strerror(errno);
        ::close(fd);
        return nullptr;
    }
    return file;
}
