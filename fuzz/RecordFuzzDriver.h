#pragma once
// Shared pieces of the targets that load whole records (themes, templates, presets, items) from
// arbitrary bytes: the archive drivers' private folder and GDI+ start, data folders kept inside
// that private folder, seed inputs, and stores that must succeed.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <vector>
#include <wx/config.h>
#include "ArchiveFuzzDriver.h"
#include "archive/GlobalFunctions.h"

// GDI+ started, the data folders inside the private folder and no configuration store created on
// demand, so that nothing a target runs can reach the user's own folders or settings.
inline void RecordFuzzStart()
{
    ArchiveFuzzStartGdiplus();
    wxConfigBase::DontCreateOnDemand();
    const std::string& folder = ArchiveFuzzFolder();
    ::mkdir((folder + "/data").c_str(), 0700);
    ::mkdir((folder + "/user").c_str(), 0700);
    SetDataPath(wxString::FromUTF8(folder + "/data"));
    SetUserDataPath(wxString::FromUTF8(folder + "/user"));
}

// A file in the private folder.
inline std::string RecordFuzzPath(const char* name)
{
    return ArchiveFuzzFolder() + "/" + name;
}

// The folder named by VLT_FUZZ_SEEDS (created), or empty: a target writes its seed inputs there
// at start-up, and `make fuzz` passes that folder as a second corpus.
inline std::string RecordFuzzSeedFolder()
{
    const char* folder = std::getenv("VLT_FUZZ_SEEDS");
    if (!folder || !*folder)
        return std::string();
    std::system(("mkdir -p '" + std::string(folder) + "'").c_str());
    return folder;
}

inline void RecordFuzzWriteSeed(const std::string& folder, const std::string& name,
                                const std::vector<std::uint8_t>& bytes)
{
    if (!folder.empty())
        ArchiveFuzzWriteFile(folder + "/" + name, bytes.data(), bytes.size());
}

// What `serialize` stores into a memory archive; a store that fails is a finding.
template <class F> std::vector<std::uint8_t> RecordFuzzStoreMemory(F&& serialize)
{
    std::vector<std::uint8_t> buffer;
    CXMLArchive ar(buffer, true);
    serialize(ar);
    if (!ar.Close())
        std::abort();
    return buffer;
}

// What `serialize` stores into the file (XML, or binary for ".vlt"), as the file's bytes.
template <class F> std::vector<std::uint8_t> RecordFuzzStoreFile(const std::string& path, F&& serialize)
{
    {
        CXMLArchive ar(wxString::FromUTF8(path), VLT_FILE_XML, true);
        serialize(ar);
        if (!ar.Close())
            std::abort();
    }
    return ArchiveFuzzReadFile(path);
}

// Loads what the program itself stored: the archive must not fail and must be read to its end.
template <class F> void RecordFuzzLoadStored(CXMLArchive& ar, F&& serialize)
{
    serialize(ar);
    if (!ar.IsOk())
        std::abort();
}
