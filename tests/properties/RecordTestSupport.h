#pragma once
// Round trips of records through the three archive forms, hand-built binary files of older
// versions, and golden XML files.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <wx/string.h>

#include "archive/files/XMLArchive.h"

namespace records_test {

enum class Form { Memory, BinaryFile, XmlFile };
const char* FormName(Form form);
inline const Form kAllForms[] = {Form::Memory, Form::BinaryFile, Form::XmlFile};

// A folder under the system's temporary folder, removed with everything in it.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    wxString File(const std::string& name) const;
    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

using ArchiveStep = std::function<void(CXMLArchive&)>;

// Stores with `store` and loads the result back with `load`, through the given form.
void RoundTrip(Form form, const ArchiveStep& store, const ArchiveStep& load);

// Stores with `store` into an XML file and returns the file's text.
std::string StoreXmlText(const ArchiveStep& store);

// Loads with `load` from an XML file holding `text`.
void LoadXmlText(const std::string& text, const ArchiveStep& load);

// Bytes of a binary map file, built value by value (little-endian).
class BinaryFileBuilder {
public:
    // The 26-byte header: "VLTBIN", the file version, application version 1.0.0.
    BinaryFileBuilder(int major, int minor);
    BinaryFileBuilder& Bool(bool value);
    BinaryFileBuilder& Int(std::int32_t value);
    BinaryFileBuilder& UInt(std::uint32_t value);
    BinaryFileBuilder& Double(double value);
    BinaryFileBuilder& String(const std::string& utf8);
    const std::vector<std::uint8_t>& Bytes() const { return m_bytes; }

private:
    void Raw(const void* data, std::size_t size);
    std::vector<std::uint8_t> m_bytes;
};

// Loads with `load` from a binary file holding the builder's bytes; returns whether the archive
// stayed in order (no read past the end).
bool LoadBinaryFile(const BinaryFileBuilder& file, const ArchiveStep& load);

// The text of a file below tests/data/properties.
std::string ReadDataFile(const std::string& name);

}  // namespace records_test
