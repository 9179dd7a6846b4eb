// Arbitrary bytes as a map of every kind: a landmass file in the form its content names (binary or
// XML), read as the base landmass and as an island, given bitmap slots as a document gives them,
// and drawn once as a document's first render draws a map (every landmass rendered, the shoreline
// rings, the landmasses composed onto a screen bitmap). Nothing it reads may crash, hang or abort
// the graphics library. Seeds: the test map of every kind in both forms, and that map with the
// first point of a wall moved far away.
#include <cstring>
#include "RecordFuzzDriver.h"
#include "items/landmass/AllKindsMap.h"

namespace {

const wxSize kMapSize(800, 600);

void WriteSeeds()
{
    const std::string folder = RecordFuzzSeedFolder();
    if (folder.empty())
        return;
    CLandmassItem island;
    allkinds::Fill(island);
    for (const char* name : {"all-kinds.vlt", "all-kinds.vltx"}) {
        const std::string path = RecordFuzzPath(name);
        {
            CXMLArchive ar(wxString::FromUTF8(path), VLT_FILE_XML, true);
            island.Serialize(ar, 0, 27, false);
            if (!ar.Close())
                std::abort();
        }
        std::vector<std::uint8_t> bytes = ArchiveFuzzReadFile(path);
        RecordFuzzWriteSeed(folder, name, bytes);
        if (std::strcmp(name, "all-kinds.vlt") == 0) {
            // the wall's first x from 20 to 1,310,720
            const float start[2] = {allkinds::kWallStart.X, allkinds::kWallStart.Y};
            for (size_t i = 0; i + sizeof(start) <= bytes.size(); ++i)
                if (std::memcmp(bytes.data() + i, start, sizeof(start)) == 0) {
                    bytes[i + 3] = 0x49;
                    RecordFuzzWriteSeed(folder, "far-wall.vlt", bytes);
                    break;
                }
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    RecordFuzzStart();
    WriteSeeds();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    const std::string path = RecordFuzzPath("input.map");
    ArchiveFuzzWriteFile(path, data, size);
    landtest::Slots slots;
    std::unique_ptr<CLandmassItem> base = allkinds::Open(path, true, slots, kMapSize);
    std::unique_ptr<CLandmassItem> island = allkinds::Open(path, false, slots, kMapSize);
    allkinds::DrawFirstRender({base.get(), island.get()}, kMapSize);
    return 0;
}
