/*
 * Runs caller-supplied store and load steps against CXMLArchive, on a memory buffer or on files in
 * a temporary folder that lives as long as the helper call. A storing archive is finished before a
 * second one reads the result, so data passes between the steps through the stored form alone.
 * BinaryFileBuilder makes bytes by hand, and LoadBinaryFile writes them out and loads them like
 * any other file. Archive failures surface as gtest failures, except in LoadBinaryFile, which
 * returns the outcome for the caller to check.
 */
#include "VltPaths.h"
#include "RecordTestSupport.h"

#include <fstream>
#include <random>
#include <sstream>

#include <gtest/gtest.h>

namespace records_test {

const char* FormName(Form form)
{
    switch (form) {
    case Form::Memory: return "memory";
    case Form::BinaryFile: return "binary file";
    case Form::XmlFile: return "XML file";
    }
    return "?";
}

TempDir::TempDir()
{
    std::random_device rd;
    const auto base = std::filesystem::temp_directory_path();
    do {
        m_path = base / ("vlt-records-test-" + std::to_string(rd()) + std::to_string(rd()));
    } while (std::filesystem::exists(m_path));
    std::filesystem::create_directories(m_path);
}

TempDir::~TempDir()
{
    // The error_code overload reports a failed removal through ec instead of throwing, which
    // matters in a destructor; the folder may then stay behind.
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
}

wxString TempDir::File(const std::string& name) const
{
    return wxString::FromUTF8((m_path / name).string());
}

void RoundTrip(Form form, const ArchiveStep& store, const ArchiveStep& load)
{
    if (form == Form::Memory) {
        std::vector<std::uint8_t> buffer;
        {
            // The inner scope destroys the storing archive before the buffer is read.
            CXMLArchive ar(buffer, true);
            store(ar);
            // ASSERT leaves the function at once, so a failed store is not followed by a load.
            ASSERT_TRUE(ar.IsOk());
        }
        CXMLArchive ar(buffer, false);
        load(ar);
        EXPECT_TRUE(ar.IsOk());
        return;
    }
    TempDir dir;
    const bool binary = form == Form::BinaryFile;
    const wxString path = dir.File(binary ? "record.vlt" : "record.vltx");
    {
        // VLT_FILE_XML is passed for both file forms; just the extension differs, and the type
        // check below expects .vlt to have produced a binary file.
        CXMLArchive ar(path, VLT_FILE_XML, true);
        store(ar);
        ASSERT_TRUE(ar.Close());
    }
    ASSERT_EQ(GetVLTFileType(path), binary ? VLT_FILE_BINARY : VLT_FILE_XML);
    CXMLArchive ar(path, binary ? VLT_FILE_BINARY : VLT_FILE_XML, false);
    load(ar);
    EXPECT_TRUE(ar.IsOk());
}

static std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string StoreXmlText(const ArchiveStep& store)
{
    TempDir dir;
    const wxString path = dir.File("record.vltx");
    {
        CXMLArchive ar(path, VLT_FILE_XML, true);
        store(ar);
        // EXPECT rather than ASSERT, because ASSERT needs a function that returns void.
        EXPECT_TRUE(ar.Close());
    }
    return ReadFile(dir.Path() / "record.vltx");
}

void LoadXmlText(const std::string& text, const ArchiveStep& load)
{
    TempDir dir;
    {
        std::ofstream out(dir.Path() / "old.vltx", std::ios::binary);
        out << text;
    }
    CXMLArchive ar(dir.File("old.vltx"), VLT_FILE_XML, false);
    load(ar);
    EXPECT_TRUE(ar.IsOk());
}

BinaryFileBuilder::BinaryFileBuilder(int major, int minor)
{
    // 6 raw bytes and five 4-byte integers make up the 26 bytes.
    Raw("VLTBIN", 6);
    Int(major);
    Int(minor);
    Int(1);
    Int(0);
    Int(0);
}

void BinaryFileBuilder::Raw(const void* data, std::size_t size)
{
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    m_bytes.insert(m_bytes.end(), bytes, bytes + size);
}

BinaryFileBuilder& BinaryFileBuilder::Bool(bool value)
{
    m_bytes.push_back(value ? 1 : 0);
    return *this;
}

BinaryFileBuilder& BinaryFileBuilder::Int(std::int32_t value)
{
    return UInt(static_cast<std::uint32_t>(value));
}

BinaryFileBuilder& BinaryFileBuilder::UInt(std::uint32_t value)
{
    // Shifting gives the low byte first on any host: 0xFF3366CC becomes CC 66 33 FF.
    for (int i = 0; i < 4; ++i)
        m_bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    return *this;
}

BinaryFileBuilder& BinaryFileBuilder::Double(double value)
{
    std::uint64_t bits;
    static_assert(sizeof bits == sizeof value);
    // Copies the bit pattern without converting the value: 10.5 is 0x4025000000000000, stored as
    // six 00 bytes, then 25 and 40.
    std::memcpy(&bits, &value, sizeof bits);
    for (int i = 0; i < 8; ++i)
        m_bytes.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
    return *this;
}

BinaryFileBuilder& BinaryFileBuilder::String(const std::string& utf8)
{
    // The prefix counts bytes, not characters, and no terminator follows; an empty string is four
    // zero bytes.
    Int(static_cast<std::int32_t>(utf8.size()));
    Raw(utf8.data(), utf8.size());
    return *this;
}

bool LoadBinaryFile(const BinaryFileBuilder& file, const ArchiveStep& load)
{
    TempDir dir;
    {
        std::ofstream out(dir.Path() / "old.vlt", std::ios::binary);
        out.write(reinterpret_cast<const char*>(file.Bytes().data()), static_cast<std::streamsize>(file.Bytes().size()));
    }
    CXMLArchive ar(dir.File("old.vlt"), VLT_FILE_BINARY, false);
    load(ar);
    return ar.IsOk() && ar.IsExhausted();
}

std::string ReadDataFile(const std::string& name)
{
    return ReadFile(std::filesystem::path(VLT_TEST_DATA_DIR) / "properties" / name);
}

}  // namespace records_test
