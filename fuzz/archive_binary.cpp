// Arbitrary bytes as a memory archive and as a binary map file. Whatever the driver loaded must
// then store and load again through the memory form without failure and bit for bit.
#include "ArchiveFuzzDriver.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    ArchiveFuzzStartGdiplus();
    return 0;
}

static std::vector<std::uint8_t> StoreMemory(ArchiveFuzzItem& item)
{
    std::vector<std::uint8_t> buffer;
    CXMLArchive ar(buffer, true);
    item.Serialize(ar, true);
    if (!ar.Close())
        std::abort();
    return buffer;
}

static void CheckMemoryRoundTrip(ArchiveFuzzItem& item)
{
    const std::vector<std::uint8_t> first = StoreMemory(item);
    std::vector<std::uint8_t> copy = first;
    ArchiveFuzzItem again;
    {
        CXMLArchive ar(copy, false);
        again.Serialize(ar, true);
        if (!ar.IsOk() || !ar.IsExhausted())
            std::abort();   // a stored object must load completely
    }
    if (StoreMemory(again) != first)
        std::abort();   // the memory form restores every value exactly
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    {
        std::vector<std::uint8_t> buffer(data, data + size);
        ArchiveFuzzItem item;
        {
            CXMLArchive ar(buffer, false);
            item.Serialize(ar, true);
        }
        CheckMemoryRoundTrip(item);
    }
    {
        const std::string path = ArchiveFuzzFolder() + "/input.vlt";
        ArchiveFuzzWriteFile(path, data, size);
        ArchiveFuzzItem item;
        {
            CXMLArchive ar(wxString::FromUTF8(path), VLT_FILE_BINARY, false);
            item.Serialize(ar, true);
            ar.Close();
        }
        CheckMemoryRoundTrip(item);
    }
    return 0;
}
