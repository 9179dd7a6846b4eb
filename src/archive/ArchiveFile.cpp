/*
 * Saves a file by writing a temporary beside the target and renaming it over the target on commit,
 * so the old content stays until the new is complete. Open chooses this way or, for a file with
 * several hard links or a folder that refuses new files, truncates the target itself. Write,
 * Commit and Discard then work on the descriptor and temporary name that Open left. The two free
 * functions open regular files for reading.
 */
#include "archive/ArchiveFile.h"
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// For example "maps/a" gives "maps", "/a" gives "/" and "a" gives ".", so the result can be joined
// with a new name.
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

} // namespace

// Reads errno, so it must run before any cleanup call that could change it; returning false lets
// callers fail in one statement.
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
    m_target = target;
    struct stat st;
    if (::lstat(target.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        // Renaming over a symbolic link would replace the link itself, so the file it points to
        // becomes the target.
        if (char* real = ::realpath(target.c_str(), nullptr)) {
            m_target = real;
            std::free(real);
        }
    }
    const std::string folder = Folder(m_target);
    // A path ending in a slash names no file; errno is set by hand because SetError builds its
    // text from it.
    if (BaseName(m_target).empty()) {
        errno = EISDIR;
        return SetError("cannot create the file");
    }

    const bool exists = ::stat(m_target.c_str(), &st) == 0;
    if (exists) {
        // a file the user may not write is not replaced behind its back; opening it for writing
        // without truncating changes nothing
        const int probe = ::open(m_target.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (probe < 0)
            return SetError("cannot open the file for writing");
        ::close(probe);
        // a new file in its place would part it from its other names
        if (S_ISREG(st.st_mode) && st.st_nlink > 1)
            return OpenInPlace();
    }
    if (CreateTemporary(folder, exists ? &st : nullptr))
        return true;
    // the folder takes no new file, but the file itself is writable (a full disc is no reason to
    // truncate the file)
    if (exists && S_ISREG(st.st_mode) && (m_createErrno == EACCES || m_createErrno == EPERM))
        return OpenInPlace();
    return false;
}

bool CArchiveFileWriter::CreateTemporary(const std::string& folder, const struct stat* original)
{
    // a short name of fixed length, so that a target whose name is as long as the system allows
    // can still be saved
    static std::atomic<unsigned> counter { 0 };
    m_createErrno = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        // Process id, time and a counter make clashes unlikely, and the counter changes the name
        // on each retry. The name is 17 characters, 5 + 8 + 4, which fits the buffer with its
        // terminator.
        const unsigned long tag = (static_cast<unsigned long>(::getpid()) << 16)
                                  ^ static_cast<unsigned long>(std::time(nullptr)) ^ (++counter * 2654435761u);
        char name[32];
        std::snprintf(name, sizeof(name), ".vlt-%08lx.tmp", tag & 0xffffffffUL);
        std::string temp = (folder == "/" ? std::string("/") : folder + "/") + name;
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            m_fd = fd;
            m_temp = std::move(temp);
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
    // Truncation happens here, so the old content is gone before the first Write and Discard
    // cannot bring it back.
    const int fd = ::open(m_target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0)
        return SetError("cannot open the file for writing");
    m_fd = fd;
    m_inPlace = true;
    m_error.clear();
    return true;
}

bool CArchiveFileWriter::Write(const void* data, std::size_t size)
{
    if (m_fd < 0) {
        if (m_error.empty())
            m_error = "the file is not open";
        return false;
    }
    const char* p = static_cast<const char*>(data);
    // write may take fewer bytes than asked: of 100 bytes with 60 taken, the next turn sends the
    // last 40. A size of zero succeeds without a call.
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
    // The data must reach the disk before the rename, or a crash could leave the target's name on
    // incomplete content.
    if (::fsync(m_fd) != 0) {
        SetError("cannot flush the file");
        Discard();
        return false;
    }
    const int fd = m_fd;
    // Cleared before close, since the descriptor must not be closed again even when close reports
    // an error.
    m_fd = -1;
    if (::close(fd) != 0) {
        SetError("cannot close the file");
        if (!m_temp.empty())
            ::unlink(m_temp.c_str());
        m_temp.clear();
        return false;
    }
    if (m_inPlace)
        return true;
    // Both names are in one folder, so the rename swaps the content in a single step; a failure
    // leaves the old target untouched.
    if (::rename(m_temp.c_str(), m_target.c_str()) != 0) {
        SetError("cannot replace the file");
        ::unlink(m_temp.c_str());
        m_temp.clear();
        return false;
    }
    m_temp.clear();
    return true;
}

// Does nothing when called twice or after Commit, as the descriptor and temporary name are then
// cleared.
void CArchiveFileWriter::Discard()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_temp.empty()) {
        ::unlink(m_temp.c_str());
        m_temp.clear();
    }
}

bool ArchiveReadFile(const std::string& path, std::vector<std::uint8_t>& out, std::string& error)
{
    out.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = std::string("cannot open the file: ") + std::strerror(errno);
        return false;
    }
    struct stat st;
    // A directory can be opened for reading without error, so the type is checked, on the open
    // descriptor rather than the path, which could meanwhile name another file.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = "not a regular file";
        ::close(fd);
        return false;
    }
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

// On success the caller owns the stream and must close it; on null, error holds the reason.
std::FILE* ArchiveOpenRegularFile(const std::string& path, std::string& error)
{
    std::FILE* file = std::fopen(path.c_str(), "rbe");
    if (!file) {
        error = std::string("cannot open the file: ") + std::strerror(errno);
        return nullptr;
    }
    struct stat st;
    if (::fstat(::fileno(file), &st) != 0 || !S_ISREG(st.st_mode)) {
        error = "not a regular file";
        std::fclose(file);
        return nullptr;
    }
    return file;
}
