#pragma once
// Safe file writing and whole-file reading for the archive. A file is written to a hidden
// temporary file of a short fixed-length name in the target's folder and renamed over the target
// only when every byte was written and flushed to the disc, so a failed save never truncates or
// damages the file that was there before. The new file takes the old one's permissions, and its
// owner and group where the system allows. A target that cannot be opened for writing is refused.
// The target is written in place (truncated) instead where replacing it would part its hard links,
// or where its folder refuses new files but the file itself is writable; a failure then can leave
// it incomplete.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

struct stat;

class CArchiveFileWriter
{
public:
    CArchiveFileWriter() = default;
    ~CArchiveFileWriter() { Discard(); }
    CArchiveFileWriter(const CArchiveFileWriter&) = delete;
    CArchiveFileWriter& operator=(const CArchiveFileWriter&) = delete;

    // Creates the temporary file beside target (a native file name), or opens the target itself
    // (see above). A symbolic link as target is followed, so that the file it points to is
    // replaced, not the link.
    bool Open(const std::string& target);
    bool Write(const void* data, std::size_t size);
    // Flushes the file to the disc, closes it and renames it over the target.
    bool Commit();
    // Closes and removes the temporary file (nothing when it was committed or never opened). A
    // target written in place is closed as it stands.
    void Discard();
    bool IsOpen() const { return m_fd >= 0; }
    // The target itself was opened (and truncated) for writing, not a temporary file.
    bool IsInPlace() const { return m_inPlace; }
    // What failed, with the system's reason.
    const std::string& GetError() const { return m_error; }
    const std::string& GetTempPath() const { return m_temp; }

private:
    bool SetError(const char* what);
    bool CreateTemporary(const std::string& folder, const struct stat* original);
    bool OpenInPlace();
    int m_fd = -1;
    bool m_inPlace = false;
    int m_createErrno = 0;   // why the temporary file could not be made
    std::string m_target;
    std::string m_temp;
    std::string m_error;
};

// Opens a regular file for reading ("rb"); null, with error telling why, for anything else.
std::FILE* ArchiveOpenRegularFile(const std::string& path, std::string& error);
// Reads a whole regular file. On failure out is empty and error tells why.
bool ArchiveReadFile(const std::string& path, std::vector<std::uint8_t>& out, std::string& error);
