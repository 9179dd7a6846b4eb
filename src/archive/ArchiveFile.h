#pragma once
// Safe file writing and whole-file reading for the archive. A file is written to a hidden
// temporary file in the target's folder (its name starts with ".") and renamed over the target
// only when every byte was written and flushed to the disc, so a failed save never truncates or
// damages the file that was there before.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

class CArchiveFileWriter
{
public:
    CArchiveFileWriter() = default;
    ~CArchiveFileWriter() { Discard(); }
    CArchiveFileWriter(const CArchiveFileWriter&) = delete;
    CArchiveFileWriter& operator=(const CArchiveFileWriter&) = delete;

    // Creates the temporary file beside target (a native file name). A symbolic link as target
    // is followed, so that the file it points to is replaced, not the link.
    bool Open(const std::string& target);
    bool Write(const void* data, std::size_t size);
    // Flushes the file to the disc, closes it and renames it over the target.
    bool Commit();
    // Closes and removes the temporary file (nothing when it was committed or never opened).
    void Discard();
    bool IsOpen() const { return m_fd >= 0; }
    // What failed, with the system's reason.
    const std::string& GetError() const { return m_error; }
    const std::string& GetTempPath() const { return m_temp; }

private:
    bool SetError(const char* what);
    int m_fd = -1;
    std::string m_target;
    std::string m_temp;
    std::string m_error;
};

// Opens a regular file for reading ("rb"); null, with error telling why, for anything else.
std::FILE* ArchiveOpenRegularFile(const std::string& path, std::string& error);
// Reads a whole regular file. On failure out is empty and error tells why.
bool ArchiveReadFile(const std::string& path, std::vector<std::uint8_t>& out, std::string& error);
