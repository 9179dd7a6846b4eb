/*
 * Keeps one locked mark file per running save, holding the target's path. CSaveUnderWay makes the
 * mark and removes it; TidyAfterSavesUnderWay tries the lock of each mark it finds. The system
 * releases a flock lock when the process holding it ends, so a lock that can be taken means the
 * save is gone.
 */
#include "app/SavesUnderWay.h"

#include <cerrno>
#include <string>
#include <vector>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <wx/filename.h>
#include "archive/GlobalFunctions.h"
#include "archive/files/ArchiveFile.h"

namespace {

constexpr const char* kMarkPrefix = "save-";

// The folder of the marks (made when missing); empty without a user data folder.
std::string MarksFolder(bool make)
{
    const wxString data = GetUserDataPath();
    if (data.empty())
        return std::string();
    const wxCharBuffer native = wxFileName::DirName(data).GetPath().fn_str();
    if (!native.data() || native.length() == 0)
        return std::string();
    const std::string folder = std::string(native.data(), native.length()) + "/Saves under way";
    // An existing folder counts as success. Only this last folder is made: its parent must be
    // there already.
    if (make && ::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return std::string();
    return folder;
}

bool WriteAll(int fd, const char* data, std::size_t size)
{
    // A write may take fewer bytes than asked: if 60 of 100 go out, the loop comes round with the
    // other 40. An interrupted call is repeated.
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= std::size_t(n);
    }
    return true;
}

} // namespace

CSaveUnderWay::CSaveUnderWay(const wxString& target)
{
    const std::string folder = MarksFolder(true);
    const wxCharBuffer native = target.fn_str();
    if (folder.empty() || !native.data() || native.length() == 0)
        return;
    std::string pattern = folder + "/" + kMarkPrefix + "XXXXXX";
    // mkostemp replaces the X's in place, so pattern then holds the real path. O_CLOEXEC keeps a
    // program started meanwhile from inheriting the descriptor, and with it the lock.
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0)
        return;
    // locked before it names anything: a start that finds it unlocked finds a gone save
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || !WriteAll(fd, native.data(), native.length()) || ::fsync(fd) != 0) {
        ::unlink(pattern.c_str());
        ::close(fd);
        return;
    }
    // Set only when every step succeeded; the destructor takes a negative m_fd to mean there is no
    // mark.
    m_mark = pattern;
    m_fd = fd;
}

CSaveUnderWay::~CSaveUnderWay()
{
    if (m_fd < 0)
        return;
    ::unlink(m_mark.c_str());
    ::close(m_fd);
}

void TidyAfterSavesUnderWay()
{
    const std::string folder = MarksFolder(false);
    if (folder.empty())
        return;
    // The names are gathered first, so that no mark is removed while the folder is being read.
    std::vector<std::string> marks;
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (const dirent* entry = ::readdir(dir)) {
            const std::string name = entry->d_name;
            if (name.rfind(kMarkPrefix, 0) == 0)
                marks.push_back(folder + "/" + name);
        }
        ::closedir(dir);
    }
    for (const std::string& mark : marks) {
        // O_NOFOLLOW refuses a symbolic link in a mark's place.
        const int fd = ::open(mark.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0)
            continue;
        struct stat st;
        // a save under way holds the lock
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd);
            continue;
        }
        std::string target;
        char buffer[4096];
        for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0 && target.size() < 65536;)
            target.append(buffer, std::size_t(n));
        // An empty mark names no folder and is just removed. The others go only after the tidying,
        // so a start cut short here finds the mark again.
        if (!target.empty())
            ArchiveTidyAfterInterruptedSaves(wxString(target.c_str(), *wxConvFileName));
        ::unlink(mark.c_str());
        ::close(fd);
    }
}
