#pragma once
// Safe file writing and whole-file reading for the archive. A file is written to a hidden
// temporary file in the target's folder and renamed over the target only when every byte was
// written and flushed to the disc, so a failed or killed save never truncates or damages the file
// that was there before. The new file takes the old one's permissions, and its owner and group
// where the system allows. A target that cannot be opened for writing is refused.
//
// A target with several hard links keeps its file (a new file in its place would part it from
// its other names): the whole new content is first written to the temporary file and flushed,
// the temporary file is then renamed to mark it complete (its name carries the target's inode),
// and only then is the content copied into the target; the temporary file is removed once the
// copy is on the disc. A save killed during the copy thus leaves the complete new content beside
// the target, and a failed copy keeps it and says where. A target whose folder refuses new files
// but which is itself writable is written in place (truncated); a failure then gives it back the
// content it held, read before (a kill during the write can leave it incomplete).
//
// Temporary files are named ".vlt-<host>-<boot>-<pid>-<serial>.tmp" while written and
// ".vlt-<host>-<boot>-<pid>-<serial>-<inode>-<name>.new" once complete and being copied into a
// hard-linked target (host, boot and name: eight hex digits each, hashes of the host name, of the
// system's boot id with the process-id namespace, and of the target's file name; inode in hex).
// The writing process holds a lock on the file. A later save in the folder, and the start-up, find the files of processes that are
// gone and tidy them (ArchiveTidyFolder).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>
#include <sys/types.h>
#include "archive/files/ArchiveBytes.h"

class wxString;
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
    // replaced, not the link. Tidies what interrupted saves of gone processes left in the folder
    // first (without restoring anything, see ArchiveTidyFolder).
    bool Open(const std::string& target);
    bool Write(const void* data, std::size_t size);
    // Flushes the file to the disc, closes it and renames it over the target (or copies it into a
    // hard-linked target).
    bool Commit();
    // Closes and removes the temporary file (nothing when it was committed or never opened, or
    // when it is kept as the only complete copy). A target written in place gets its previous content back.
    void Discard();
    bool IsOpen() const { return m_fd >= 0; }
    // The target itself has been changed in place, so a failure may have left it incomplete: from
    // Open when the folder takes no new file, from the start of the copy for a hard-linked target.
    bool IsInPlace() const { return m_inPlace; }
    // What failed, with the system's reason.
    const std::string& GetError() const { return m_error; }
    // The temporary file while it exists; after a failed copy into a hard-linked target, the
    // complete new content kept there.
    const std::string& GetTempPath() const { return m_temp.empty() ? m_kept : m_temp; }

private:
    bool SetError(const char* what);
    bool CreateTemporary(const std::string& folder, const struct stat* original);
    bool OpenInPlace();
    // Writes the content the target held before a write in place back into it.
    bool RestoreOriginal();
    bool CopyIntoTarget();
    void RemoveSuperseded() const;
    int m_fd = -1;
    bool m_inPlace = false;
    bool m_hardLinked = false;  // the target keeps its file: the content is copied into it
    int m_createErrno = 0;      // why the temporary file could not be made
    dev_t m_targetDev = 0;      // the target's file when opened (0 and 0: none)
    ino_t m_targetIno = 0;
    std::string m_target;
    std::string m_folder;
    std::string m_temp;
    std::string m_kept;
    std::string m_error;
    ArchiveBytes m_original;      // written in place: the target's previous content
    bool m_hasOriginal = false;
};

// What an interrupted save of a hard-linked map left that the user has to hear about.
struct ArchiveInterruptedSave
{
    std::string map;    // the map (native path), or empty when no file of it is left in the folder
    std::string kept;   // where the complete new content is kept, or empty when it went into the map
};

// Tidies what saves of processes that are gone left in a folder (a native path). Only names of
// the forms above count, and only regular files: files being written (".tmp") are removed;
// a complete file (".new") is removed when the map it belongs to (the file of its inode and name
// in the folder) holds the same content. Otherwise the copy into the map was interrupted: with restore,
// the complete content is copied into the map and then removed, or, where there is no map or the
// copy fails, kept under a visible name ("Recovered map.vlt", "Recovered map 2.vltx", ...), and
// each case is returned; without restore (a save) the file stays for the start-up.
// A file's process is gone when the file was made on this host during this boot and no process
// of its id runs, or on this host before the system was started. Files of other hosts, and the
// files of ".vlt-<8 hex digits>.tmp" that earlier versions made, unless they date from before
// the system was started, are left alone, as is a file whose lock a process holds.
std::vector<ArchiveInterruptedSave> ArchiveTidyFolder(const std::string& folder, bool restore);
// The start-up's tidying of the folder of a recent map (ArchiveTidyFolder with restore): tells
// the user of every map that was completed from the content kept beside it and of every file
// kept under a new name.
void ArchiveTidyAfterInterruptedSaves(const wxString& file);

// Opens a regular file for reading, without waiting at a named pipe or a device; -1, with error
// telling why in the user's words, for anything but a regular file. Its status goes to info.
int ArchiveOpenRegularFd(const std::string& path, std::string& error, struct stat* info);
// Opens a regular file for reading ("rb"); null, with error telling why, for anything else.
std::FILE* ArchiveOpenRegularFile(const std::string& path, std::string& error);
// Reads a whole regular file (into bytes not cleared first: the read writes them all, and a
// file that shrank while read is cut to what was read). On failure out is empty and error
// tells why.
bool ArchiveReadFile(const std::string& path, ArchiveBytes& out, std::string& error);
