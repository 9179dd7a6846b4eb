// Arbitrary bytes as a colour palette file: reading never fails hard, never reads more colours
// than the file has elements, and what was read is written and read back unchanged.
#include "RecordFuzzDriver.h"
#include <filesystem>
#include "archive/files/ColorPaletteFiles.h"

namespace {

std::vector<Gdiplus::ARGB> Values(const PaletteColors& colors)
{
    std::vector<Gdiplus::ARGB> values;
    for (const Gdiplus::Color& c : colors)
        values.push_back(c.GetValue());
    return values;
}

void WriteSeeds()
{
    const std::string folder = RecordFuzzSeedFolder();
    if (folder.empty())
        return;
    int n = 0;
    for (const PaletteColors& colors : {PaletteColors {}, PaletteColors {Gdiplus::Color(0xFFFF0000), Gdiplus::Color(0x80FFFFFF)}}) {
        const wxString name = wxString::Format("seed%d", n++);
        if (!SaveColorPaletteFile(name, colors))
            std::abort();
        RecordFuzzWriteSeed(folder, name.utf8_string(), ArchiveFuzzReadFile(ColorPaletteFilePath(name).utf8_string()));
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    RecordFuzzStart();
    std::filesystem::create_directories(GetVLTFolder(VLT_FOLDER_COLOR_PALETTES).utf8_string());
    WriteSeeds();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    const std::string path = RecordFuzzPath("input.vtcps");
    ArchiveFuzzWriteFile(path, data, size);
    const PaletteColors read = ReadColorPaletteFile(wxString::FromUTF8(path));
    // every colour comes from an element of its own: at least "<a/>" each
    if (read.size() > size / 4)
        std::abort();
    if (!SaveColorPaletteFile("Round", read))
        std::abort();
    if (Values(ReadColorPaletteFile(ColorPaletteFilePath("Round"))) != Values(read))
        std::abort();
    return 0;
}
