// Arbitrary bytes as a theme in an XML map file, a binary map file and an undo snapshot. Whatever
// was loaded must store in every form; a copy stores the same bytes and an assignment compares
// equal; each record clones, merges and copies; the memory form (and the binary file, for what a
// file gave) restores it exactly; after one XML round (which drops what the XML form cannot keep)
// a second round gives the same document and an equal theme.
#include "RecordFuzzDriver.h"
#include <type_traits>
#include "archive/files/KindRecord.h"
#include "archive/settings/Theme.h"
#include "properties/ItemProperties.h"

namespace {

// A theme as constructed, copied for every fresh theme: building the factory defaults of every
// record again each time would take most of the run time.
CTheme Fresh()
{
    static const CTheme prototype;
    return prototype;
}

void Serialize(CTheme& theme, CXMLArchive& ar)
{
    int major = 0;
    int minor = 0;
    ar.GetFileSpecVersion(&major, &minor);
    theme.Serialize(ar, major, minor);
}

std::vector<std::uint8_t> StoreMemory(CTheme& theme)
{
    return RecordFuzzStoreMemory([&](CXMLArchive& ar) { Serialize(theme, ar); });
}

std::vector<std::uint8_t> StoreFile(CTheme& theme, const std::string& path)
{
    return RecordFuzzStoreFile(path, [&](CXMLArchive& ar) { Serialize(theme, ar); });
}

void LoadStoredFile(CTheme& theme, const std::string& path)
{
    const wxString name = wxString::FromUTF8(path);
    CXMLArchive ar(name, GetVLTFileType(name), false);
    RecordFuzzLoadStored(ar, [&](CXMLArchive& a) { Serialize(theme, a); });
}

// Each record: a clone describes the same settings, and so does a fresh record given it by the
// guarded copy (neither compared when a snapshot brought a "nan"); it merges with itself.
void CheckRecords(CTheme& loaded)
{
    CTheme target = Fresh();
    for (int k = ITEM_CANVAS; k <= ITEM_LABEL; ++k) {
        const ItemType type = static_cast<ItemType>(k);
        VisitKindRecord(loaded, type, [&](auto& record) {
            using Record = std::decay_t<decltype(record)>;
            const bool selfEqual = record == record;
            std::unique_ptr<CItemProperties> clone(record.Clone());
            if (!clone || clone->GetItemType() != record.GetItemType() || clone->IsOnlyNameDif(&record))
                std::abort();
            if (selfEqual && !(*static_cast<Record*>(clone.get()) == record))
                std::abort();
            if constexpr (requires(Record& r) { r + r; }) {
                // the merge clears the name's bit, so it is only run, not compared
                Record merged(record);
                merged + record;
            }
            CItemProperties* other = target.GetItemThemeProperty(type);
            other->SetProperties(&record);
            if (selfEqual && !(*static_cast<Record*>(other) == record))
                std::abort();
        });
    }
}

void Check(CTheme& loaded, bool binaryRound)
{
    const std::vector<std::uint8_t> bytes = StoreMemory(loaded);
    // a load that changed nothing leaves a fresh theme, checked once
    static bool freshChecked = false;
    static const std::vector<std::uint8_t> freshBytes = [] {
        CTheme fresh = Fresh();
        return StoreMemory(fresh);
    }();
    if (bytes == freshBytes) {
        if (freshChecked)
            return;
        freshChecked = true;
    }

    // A copy is exact. An assignment is the records' guarded copy, which leaves the Show flag of
    // each name as it was: it must compare equal (unless the snapshot brought a "nan").
    CTheme copy(loaded);
    if (StoreMemory(copy) != bytes)
        std::abort();
    CTheme assigned = Fresh();
    assigned = loaded;
    if (loaded == loaded && !(assigned == loaded))
        std::abort();
    CheckRecords(loaded);

    CTheme again = Fresh();
    {
        std::vector<std::uint8_t> buffer = bytes;
        CXMLArchive ar(buffer, false);
        RecordFuzzLoadStored(ar, [&](CXMLArchive& a) { Serialize(again, a); });
        if (!ar.IsExhausted())
            std::abort();   // a stored theme loads completely
    }
    if (StoreMemory(again) != bytes)
        std::abort();   // the memory form restores every value exactly

    // A binary file restores it exactly (only for the input read as a binary file, whose values
    // a file can hold: a snapshot may bring a "nan", which a file refuses; and a binary store fills
    // a whole output chunk, which would slow every run).
    if (binaryRound) {
        const std::string binary = RecordFuzzPath("stored.vlt");
        StoreFile(loaded, binary);
        CTheme fromBinary = Fresh();
        LoadStoredFile(fromBinary, binary);
        const std::vector<std::uint8_t> binaryBytes = StoreMemory(fromBinary);
        if (binaryBytes != bytes)
            std::abort();
    }

    const std::string a = RecordFuzzPath("a.vltx");
    const std::string b = RecordFuzzPath("b.vltx");
    StoreFile(loaded, a);
    CTheme second = Fresh();
    LoadStoredFile(second, a);
    const std::vector<std::uint8_t> textB = StoreFile(second, b);
    CTheme third = Fresh();
    LoadStoredFile(third, b);
    if (StoreFile(third, a) != textB)
        std::abort();
    if (!(second == third) || second != CTheme(third))
        std::abort();
}

void WriteSeeds()
{
    const std::string folder = RecordFuzzSeedFolder();
    if (folder.empty())
        return;
    CTheme plain;
    CTheme changed;
    changed.SetDefaults();
    changed.SetName("Islands");
    changed.m_mapProperties.m_size = wxSize(1200, 900);
    changed.m_canvas.m_fill.SetColor(Gdiplus::Color(0xFF203040U));
    changed.m_shorelineOptions.m_edge.SetLevel(6);
    changed.m_landmass.m_name.SetName("Coast");
    changed.m_river.m_size = 11;
    int n = 0;
    for (CTheme* theme : {&plain, &changed}) {
        const std::string tag = std::to_string(n++);
        RecordFuzzWriteSeed(folder, "memory" + tag, StoreMemory(*theme));
        RecordFuzzWriteSeed(folder, "xml" + tag, StoreFile(*theme, RecordFuzzPath("seed.vltx")));
        RecordFuzzWriteSeed(folder, "binary" + tag, StoreFile(*theme, RecordFuzzPath("seed.vlt")));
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
    {
        const std::string path = RecordFuzzPath("input.vltx");
        ArchiveFuzzWriteFile(path, data, size);
        CTheme theme = Fresh();
        {
            CXMLArchive ar(wxString::FromUTF8(path), VLT_FILE_XML, false);
            Serialize(theme, ar);
        }
        Check(theme, false);
    }
    {
        const std::string path = RecordFuzzPath("input.vlt");
        ArchiveFuzzWriteFile(path, data, size);
        CTheme theme = Fresh();
        {
            CXMLArchive ar(wxString::FromUTF8(path), VLT_FILE_BINARY, false);
            Serialize(theme, ar);
        }
        Check(theme, true);
    }
    {
        std::vector<std::uint8_t> buffer(data, data + size);
        CTheme theme = Fresh();
        {
            CXMLArchive ar(buffer, false);
            Serialize(theme, ar);
        }
        Check(theme, false);
    }
    return 0;
}
