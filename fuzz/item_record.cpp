// Arbitrary bytes as the common record that opens every item's record: in an undo snapshot (with
// the identity the container reads ahead), in the memory and binary forms without it, and inside
// an item's group of an XML map file. A loaded angle lies in [0, 360); the notes never outnumber
// the bytes; the notes join into one document; whatever was loaded stores again, copies store the
// same, and the memory form (and the binary file, for what a file gave) and the second XML round
// restore it exactly. (Parents have no loading path of their own yet: only the common record.)
#include <cmath>
#include "RecordFuzzDriver.h"
#include "items/core/Item.h"

namespace {

// The smallest concrete item: a closed region that owns its item path.
class CFuzzItem : public CItem
{
public:
    CFuzzItem() : itemPath(new Gdiplus::GraphicsPath())
    {
        itemType = ITEM_REGION;
        pathType = PATH_KIND_CLOSED;
    }
    CFuzzItem(const CFuzzItem& source) : CItem(source), itemPath(source.itemPath->Clone())
    {
        itemType = source.itemType;
    }
    CFuzzItem& operator=(const CFuzzItem& source)
    {
        CItem::operator=(source);
        if (this != &source) {
            delete itemPath;
            itemPath = source.itemPath->Clone();
        }
        return *this;
    }
    ~CFuzzItem() override { delete itemPath; }
    CItem* Clone() override { return new CFuzzItem(*this); }
    Gdiplus::GraphicsPath* GetItemPath() override { return itemPath; }

    Gdiplus::GraphicsPath* itemPath;
};

// The snapshot form: the identity, then the record; the container reads the first id ahead.
void StoreSnapshot(CFuzzItem& item, CXMLArchive& ar) { item.Serialize(ar, 0, 27, true); }
void LoadSnapshot(CFuzzItem& item, CXMLArchive& ar)
{
    int id = 0;
    ar.PeakID(id);
    item.Serialize(ar, 0, 27, true);
}

// A map file: the record inside the item's group.
void SerializeInGroup(CFuzzItem& item, CXMLArchive& ar)
{
    int major = 0;
    int minor = 0;
    ar.GetFileSpecVersion(&major, &minor);
    ar.StartObjectGroup(ITEM_REGION);
    item.Serialize(ar, major, minor, false);
    ar.EndObjectGroup();
}

std::vector<std::uint8_t> StorePlain(CFuzzItem& item)
{
    return RecordFuzzStoreMemory([&](CXMLArchive& ar) { item.Serialize(ar, 0, 27, false); });
}

// What every load must give, and the item operations that read the loaded values: the notes
// joined into one document (each note's text as it came from the file) and the turned box.
void CheckLoaded(CFuzzItem& item, size_t size)
{
    if (!std::isfinite(item.rotationAngle) || item.rotationAngle < 0.0 || item.rotationAngle >= 360.0)
        std::abort();
    if (item.notes.size() > size)
        std::abort();
    const double angle = item.rotationAngle;
    item.CapRotation();
    if (item.rotationAngle != angle)
        std::abort();   // already in the turn
    item.GetRotationCorners();
    const wxString combined = item.GetAllNotesCombined();
    if (item.notes.empty() != combined.empty())
        std::abort();
}

void LoadStoredFile(CFuzzItem& item, const std::string& path)
{
    const wxString name = wxString::FromUTF8(path);
    CXMLArchive ar(name, GetVLTFileType(name), false);
    RecordFuzzLoadStored(ar, [&](CXMLArchive& a) { SerializeInGroup(item, a); });
}

void Check(CFuzzItem& loaded, bool binaryRound)
{
    // the snapshot form restores every value exactly
    const std::vector<std::uint8_t> snapshot =
        RecordFuzzStoreMemory([&](CXMLArchive& ar) { StoreSnapshot(loaded, ar); });
    CFuzzItem again;
    {
        std::vector<std::uint8_t> buffer = snapshot;
        CXMLArchive ar(buffer, false);
        RecordFuzzLoadStored(ar, [&](CXMLArchive& a) { LoadSnapshot(again, a); });
        if (!ar.IsExhausted())
            std::abort();
    }
    if (RecordFuzzStoreMemory([&](CXMLArchive& ar) { StoreSnapshot(again, ar); }) != snapshot)
        std::abort();

    // copies keep the stored record (a copy shows its automatic label again)
    const std::vector<std::uint8_t> plain = StorePlain(loaded);
    CFuzzItem copy(loaded);
    CFuzzItem assigned;
    assigned = loaded;
    copy.showAutoLabel = assigned.showAutoLabel = loaded.showAutoLabel;
    if (StorePlain(copy) != plain || StorePlain(assigned) != plain)
        std::abort();
    std::unique_ptr<CItem> cloned(loaded.Clone());
    if (cloned->GetItemType() != ITEM_REGION)
        std::abort();

    // A binary file restores it exactly (only for the input read as a binary file, whose values
    // a file can hold: a snapshot may bring a "nan", which a file refuses; and a binary store fills
    // a whole output chunk, which would slow every run).
    if (binaryRound) {
        const std::string binary = RecordFuzzPath("stored.vlt");
        RecordFuzzStoreFile(binary, [&](CXMLArchive& ar) { SerializeInGroup(loaded, ar); });
        CFuzzItem fromBinary;
        LoadStoredFile(fromBinary, binary);
        const std::vector<std::uint8_t> binaryBytes = StorePlain(fromBinary);
        if (binaryBytes != plain)
            std::abort();
    }

    const std::string a = RecordFuzzPath("a.vltx");
    const std::string b = RecordFuzzPath("b.vltx");
    RecordFuzzStoreFile(a, [&](CXMLArchive& ar) { SerializeInGroup(loaded, ar); });
    CFuzzItem second;
    LoadStoredFile(second, a);
    const std::vector<std::uint8_t> textB =
        RecordFuzzStoreFile(b, [&](CXMLArchive& ar) { SerializeInGroup(second, ar); });
    CFuzzItem third;
    LoadStoredFile(third, b);
    if (RecordFuzzStoreFile(a, [&](CXMLArchive& ar) { SerializeInGroup(third, ar); }) != textB)
        std::abort();
}

void WriteSeeds()
{
    const std::string folder = RecordFuzzSeedFolder();
    if (folder.empty())
        return;
    CFuzzItem plain;
    CFuzzItem noted;
    noted.itemID = 41;
    noted.visible = false;
    noted.locked = true;
    noted.groupNumber = 7;
    noted.rotationAngle = 33.5;
    for (const char* title : {"First", "Second"}) {
        CNotesProperties note;
        note.m_title = title;
        note.m_text = "{\\rtf1 text}";
        noted.AddNote(note);
    }
    CFuzzItem many;   // room for the fuzzer to grow and shrink the notes list
    for (int i = 0; i < 40; ++i) {
        CNotesProperties note;
        note.m_title = wxString::Format("Note %d", i);
        note.m_text = i % 2 ? wxString("<?xml version=\"1.0\"?>\n<richtext>\n<paragraph>x</paragraph>\n</richtext>\n")
                            : wxString(" ");
        many.AddNote(note);
    }
    int n = 0;
    for (CFuzzItem* item : {&plain, &noted, &many}) {
        const std::string tag = std::to_string(n++);
        RecordFuzzWriteSeed(folder, "snapshot" + tag,
                            RecordFuzzStoreMemory([&](CXMLArchive& ar) { StoreSnapshot(*item, ar); }));
        RecordFuzzWriteSeed(folder, "plain" + tag, StorePlain(*item));
        RecordFuzzWriteSeed(folder, "xml" + tag, RecordFuzzStoreFile(RecordFuzzPath("seed.vltx"), [&](CXMLArchive& ar) {
                                SerializeInGroup(*item, ar);
                            }));
        RecordFuzzWriteSeed(folder, "binary" + tag, RecordFuzzStoreFile(RecordFuzzPath("seed.vlt"), [&](CXMLArchive& ar) {
                                SerializeInGroup(*item, ar);
                            }));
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
        std::vector<std::uint8_t> buffer(data, data + size);
        CFuzzItem item;
        {
            CXMLArchive ar(buffer, false);
            LoadSnapshot(item, ar);
        }
        CheckLoaded(item, size);
        Check(item, false);
    }
    {
        std::vector<std::uint8_t> buffer(data, data + size);
        CFuzzItem item;
        {
            CXMLArchive ar(buffer, false);
            item.Serialize(ar, 0, 27, false);
        }
        CheckLoaded(item, size);
        Check(item, false);
    }
    const std::string path = RecordFuzzPath("input.vltx");
    ArchiveFuzzWriteFile(path, data, size);
    for (VLTFileType type : {VLT_FILE_XML, VLT_FILE_BINARY}) {
        CFuzzItem item;
        {
            CXMLArchive ar(wxString::FromUTF8(path), type, false);
            SerializeInGroup(item, ar);
        }
        CheckLoaded(item, size);
        Check(item, type == VLT_FILE_BINARY);
    }
    return 0;
}
