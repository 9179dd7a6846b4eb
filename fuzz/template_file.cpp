// Arbitrary bytes as a template file (the form its content names, and the binary form forced)
// and as a snapshot; then the same bytes after the first as the preset file of the kind the first
// byte names, read alone and as the only preset of a theme folder. Whatever was loaded must save;
// a copy stores the same and an assignment compares equal; the memory form (and the binary file,
// for what a file gave) restores it exactly; after one XML round a second round gives the same
// file. Every folder lies in the private folder.
#include <cstdio>
#include "RecordFuzzDriver.h"
#include "archive/settings/Preset.h"
#include "archive/settings/Template.h"
#include "properties/ItemProperties.h"

namespace {

constexpr int KindCount = 34;   // 0 .. 33: the kinds with presets and a few without

// Templates, presets and themes as constructed, copied for every fresh one: building the factory
// defaults of every record again each time would take most of the run time.
CTemplate FreshTemplate()
{
    static const CTemplate prototype;
    return prototype;
}
CPreset FreshPreset()
{
    static const CPreset prototype;
    return prototype;
}
CTheme FreshTheme()
{
    static const CTheme prototype;
    return prototype;
}

std::vector<std::uint8_t> StoreMemory(CTemplate& templ)
{
    return RecordFuzzStoreMemory([&](CXMLArchive& ar) { templ.Serialize(ar); });
}

std::vector<std::uint8_t> SaveFile(CTemplate& templ, const std::string& path)
{
    if (!SaveTemplateFile(templ, wxString::FromUTF8(path)))
        std::abort();
    return ArchiveFuzzReadFile(path);
}

void LoadSaved(CTemplate& templ, const std::string& path)
{
    if (!LoadTemplateFile(templ, wxString::FromUTF8(path)))
        std::abort();   // a saved template reads whole
}

void CheckTemplate(CTemplate& loaded, bool binaryRound)
{
    const std::vector<std::uint8_t> bytes = StoreMemory(loaded);
    // a load that changed nothing leaves a fresh template, checked once
    static bool freshChecked = false;
    static const std::vector<std::uint8_t> freshBytes = [] {
        CTemplate fresh = FreshTemplate();
        return StoreMemory(fresh);
    }();
    if (bytes == freshBytes) {
        if (freshChecked)
            return;
        freshChecked = true;
    }

    // A copy is exact. An assignment copies the theme's records by their guarded copy (the Show
    // flag of each name stays): the theme and the grids must compare equal (unless the snapshot
    // brought a "nan").
    CTemplate copy(loaded);
    if (StoreMemory(copy) != bytes)
        std::abort();
    CTemplate assigned = FreshTemplate();
    assigned = loaded;
    if (loaded.m_theme == loaded.m_theme && !(assigned.m_theme == loaded.m_theme))
        std::abort();
    if (assigned.m_gridOptions.size() != loaded.m_gridOptions.size()
        || assigned.m_shorelineOptions.size() != loaded.m_shorelineOptions.size())
        std::abort();
    for (size_t i = 0; i < loaded.m_gridOptions.size(); ++i) {
        if (loaded.m_gridOptions[i] == loaded.m_gridOptions[i] && assigned.m_gridOptions[i] != loaded.m_gridOptions[i])
            std::abort();
    }

    CTemplate again = FreshTemplate();
    {
        std::vector<std::uint8_t> buffer = bytes;
        CXMLArchive ar(buffer, false);
        RecordFuzzLoadStored(ar, [&](CXMLArchive& a) { again.Serialize(a); });
        if (!ar.IsExhausted())
            std::abort();
    }
    if (StoreMemory(again) != bytes)
        std::abort();   // the memory form restores every value exactly

    // A binary file restores it exactly (only for the input read as a binary file, whose values
    // a file can hold: a snapshot may bring a "nan", which a file refuses; and a binary store fills
    // a whole output chunk, which would slow every run).
    if (binaryRound) {
        const std::string binary = RecordFuzzPath("stored.vlt");
        SaveFile(loaded, binary);
        CTemplate fromBinary = FreshTemplate();
        LoadSaved(fromBinary, binary);
        const std::vector<std::uint8_t> binaryBytes = StoreMemory(fromBinary);
        if (binaryBytes != bytes)
            std::abort();
    }

    const std::string a = RecordFuzzPath("a.vltt");
    const std::string b = RecordFuzzPath("b.vltt");
    SaveFile(loaded, a);
    CTemplate second = FreshTemplate();
    LoadSaved(second, a);
    const std::vector<std::uint8_t> textB = SaveFile(second, b);
    CTemplate third = FreshTemplate();
    LoadSaved(third, b);
    if (SaveFile(third, a) != textB || second.m_theme != third.m_theme)
        std::abort();
}

// The record of the preset written as a preset file, as saving a preset does.
std::vector<std::uint8_t> StorePreset(CPreset& preset, const std::string& path)
{
    CItemProperties* record = preset.GetProperties();
    if (!record)
        return {};
    return RecordFuzzStoreFile(path, [&](CXMLArchive& ar) { record->Serialize(ar); });
}

void CheckPreset(CPreset& loaded, ItemType type, const std::string& folder)
{
    const CPreset copy(loaded);
    CPreset assigned = FreshPreset();
    assigned = loaded;
    if (loaded.GetProperties() && (!copy.IsPresetEqual(loaded.GetProperties())
                                   || !assigned.IsPresetEqual(loaded.GetProperties())))
        std::abort();   // a copy describes the same settings (the XML form holds no "nan")

    const std::string a = folder + "/A" + std::string(GetPresetExtensionFromItemType(type, false).utf8_str());
    const std::string b = folder + "/B" + std::string(GetPresetExtensionFromItemType(type, false).utf8_str());
    StorePreset(loaded, a);
    CPreset second = FreshPreset();
    second.LoadPreset(wxString::FromUTF8(a), "Fuzz", "A", "A", type);
    const std::vector<std::uint8_t> textB = StorePreset(second, b);
    CPreset third = FreshPreset();
    third.LoadPreset(wxString::FromUTF8(b), "Fuzz", "B", "B", type);
    if (StorePreset(third, a) != textB)
        std::abort();
    if (second.GetProperties() && !second.IsPresetEqual(third.GetProperties()))
        std::abort();
    std::remove(a.c_str());
    std::remove(b.c_str());
}

void FuzzPreset(const std::uint8_t* data, size_t size)
{
    if (size == 0)
        return;
    const ItemType type = static_cast<ItemType>(data[0] % KindCount);
    const wxString extension = GetPresetExtensionFromItemType(type, false);
    if (extension.empty()) {
        // a kind without presets reads nothing and keeps its names
        const std::string path = RecordFuzzPath("Input");
        ArchiveFuzzWriteFile(path, data + 1, size - 1);
        CPreset preset = FreshPreset();
        preset.LoadPreset(wxString::FromUTF8(path), "Fuzz", "Input", "Input", type);
        if (preset.GetProperties() || preset.GetItemType() != type)
            std::abort();
        return;
    }

    // A theme folder that holds this one preset file and nothing else.
    const std::string themes = ArchiveFuzzFolder() + "/data/Themes";
    const std::string folder = themes + "/Fuzz";
    static bool made = false;
    if (!made) {
        ::mkdir(themes.c_str(), 0700);
        ::mkdir(folder.c_str(), 0700);
        made = true;
    }
    static std::string previous;
    if (!previous.empty())
        std::remove(previous.c_str());
    const std::string fileName = "Input" + std::string(extension.utf8_str());
    const std::string path = folder + "/" + fileName;
    ArchiveFuzzWriteFile(path, data + 1, size - 1);
    previous = path;

    CPreset preset = FreshPreset();
    preset.LoadPreset(wxString::FromUTF8(path), "Fuzz", "Input", wxString::FromUTF8(fileName), type);
    if (preset.GetItemType() != type || preset.GetPresetName() != "Input")
        std::abort();   // the preset keeps its names and kind
    CheckPreset(preset, type, ArchiveFuzzFolder());

    CTheme theme = FreshTheme();
    theme.LoadFromThemeFolder(wxString::FromUTF8(folder), "Fuzz");
    const std::vector<std::uint8_t> bytes = RecordFuzzStoreMemory([&](CXMLArchive& ar) { theme.Serialize(ar, 0, 27); });
    CTheme again = FreshTheme();
    {
        std::vector<std::uint8_t> buffer = bytes;
        CXMLArchive ar(buffer, false);
        RecordFuzzLoadStored(ar, [&](CXMLArchive& x) { again.Serialize(x, 0, 27); });
    }
    if (RecordFuzzStoreMemory([&](CXMLArchive& ar) { again.Serialize(ar, 0, 27); }) != bytes)
        std::abort();
}

void WriteSeeds()
{
    const std::string folder = RecordFuzzSeedFolder();
    if (folder.empty())
        return;
    CTemplate plain;
    CTemplate filled;
    filled.m_gridOptions.resize(2);
    filled.m_gridOptions[1].SetShow(true);
    filled.m_gridOptions[1].SetXLabelStart(3);
    filled.m_shorelineOptions.resize(2);
    filled.m_shorelineOptions[1].m_edge.SetLevel(4);
    filled.m_projectionShown = true;
    filled.m_theme.SetDefaults();
    filled.m_theme.SetName("Seed");
    int n = 0;
    for (CTemplate* templ : {&plain, &filled}) {
        const std::string tag = std::to_string(n++);
        RecordFuzzWriteSeed(folder, "memory" + tag, StoreMemory(*templ));
        RecordFuzzWriteSeed(folder, "xml" + tag, SaveFile(*templ, RecordFuzzPath("seed.vltt")));
        RecordFuzzWriteSeed(folder, "binary" + tag, SaveFile(*templ, RecordFuzzPath("seed.vlt")));
    }
    // one preset of each kind with presets: the kind's byte, then the file
    CTheme defaults;
    defaults.SetDefaults();
    for (int k = 0; k < KindCount; ++k) {
        CItemProperties* record = defaults.GetItemThemeProperty(static_cast<ItemType>(k));
        if (!record)
            continue;
        std::vector<std::uint8_t> bytes = RecordFuzzStoreFile(RecordFuzzPath("seed.xml"),
                                                              [&](CXMLArchive& ar) { record->Serialize(ar); });
        bytes.insert(bytes.begin(), static_cast<std::uint8_t>(k));
        RecordFuzzWriteSeed(folder, "preset" + std::to_string(k), bytes);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    RecordFuzzStart();
    WriteSeeds();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    const std::string path = RecordFuzzPath("input.vltt");
    ArchiveFuzzWriteFile(path, data, size);
    {
        CTemplate templ = FreshTemplate();
        LoadTemplateFile(templ, wxString::FromUTF8(path));
        CheckTemplate(templ, false);
    }
    {
        CTemplate templ = FreshTemplate();
        {
            CXMLArchive ar(wxString::FromUTF8(path), VLT_FILE_BINARY, false);
            templ.Serialize(ar);
        }
        CheckTemplate(templ, true);
    }
    {
        std::vector<std::uint8_t> buffer(data, data + size);
        CTemplate templ = FreshTemplate();
        {
            CXMLArchive ar(buffer, false);
            templ.Serialize(ar);
        }
        CheckTemplate(templ, false);
    }
    FuzzPreset(data, size);
    return 0;
}
