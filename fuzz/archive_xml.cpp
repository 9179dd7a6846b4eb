// Arbitrary bytes as an XML map file. What the driver loaded is stored as XML and loaded again;
// after one such round (which drops what the XML form cannot keep) a second round must give the
// same document.
#include "ArchiveFuzzDriver.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    ArchiveFuzzStartGdiplus();
    return 0;
}

static std::vector<std::uint8_t> StoreXml(ArchiveFuzzItem& item, const std::string& path)
{
    CXMLArchive ar(wxString::FromUTF8(path), VLT_FILE_XML, true);
    item.Serialize(ar, false);
    if (!ar.Close())
        std::abort();
    return ArchiveFuzzReadFile(path);
}

static void LoadXml(ArchiveFuzzItem& item, const std::string& path)
{
    CXMLArchive ar(wxString::FromUTF8(path), VLT_FILE_XML, false);
    item.Serialize(ar, false);
    if (!ar.IsOk())
        std::abort();   // a stored document must load without failure
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    const std::string input = ArchiveFuzzFolder() + "/input.vltx";
    ArchiveFuzzWriteFile(input, data, size);
    ArchiveFuzzItem item;
    {
        CXMLArchive ar(wxString::FromUTF8(input), GetVLTFileType(wxString::FromUTF8(input)), false);
        item.Serialize(ar, false);
        ar.Close();
    }
    const std::string a = ArchiveFuzzFolder() + "/a.vltx";
    const std::string b = ArchiveFuzzFolder() + "/b.vltx";
    StoreXml(item, a);
    ArchiveFuzzItem second;
    LoadXml(second, a);
    const std::vector<std::uint8_t> textB = StoreXml(second, b);
    ArchiveFuzzItem third;
    LoadXml(third, b);
    if (StoreXml(third, a) != textB)
        std::abort();
    return 0;
}
