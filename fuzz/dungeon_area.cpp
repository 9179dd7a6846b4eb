// Arbitrary bytes as the record of a room, a corridor and a cave: an undo snapshot read into a new
// area and into one that already holds children (the in-place reading by id), the memory form of
// a file of formats 0.27 and 0.21, and the XML and binary files. Every list holds children of its
// own kind only, a corridor holds one width per segment, whatever was loaded stores again, and its
// snapshot, once read into a new area, reads back to the same bytes.
#include <memory>
#include "RecordFuzzDriver.h"
#include "items/core/ItemPathFigures.h"
#include "items/dungeon/CaveItem.h"
#include "items/dungeon/CorridorItem.h"
#include "items/dungeon/RoomItem.h"
#include "items/landmass/ChildFactory.h"

namespace {

const ItemType kAreaKinds[] = {ITEM_CLOSED_AREA, ITEM_CORRIDOR, ITEM_CAVE};
const ItemType kChildKinds[] = {ITEM_STRUCTURE, ITEM_WALL,  ITEM_STAIRS, ITEM_POOL, ITEM_DOOR_WINDOW,
                                ITEM_LABEL,     ITEM_FEATURE, ITEM_LINK, ITEM_ZONE, ITEM_PATH,
                                ITEM_STREAM,    ITEM_LIGHT_SOURCE};

CDungeonChildLists& ListsOf(CItem& area)
{
    if (auto* room = dynamic_cast<CRoomItem*>(&area))
        return room->children;
    if (auto* corridor = dynamic_cast<CCorridorItem*>(&area))
        return corridor->children;
    return dynamic_cast<CCaveItem&>(area).children;
}

std::unique_ptr<CItem> NewArea(ItemType kind)
{
    return std::unique_ptr<CItem>(CreateChildOfKind(kind));
}

// An area with two children of every kind, ids 1000 and up (a snapshot naming them reads them in
// place).
std::unique_ptr<CItem> FilledArea(ItemType kind)
{
    std::unique_ptr<CItem> area = NewArea(kind);
    area->SetItemID(999);
    int id = 1000;
    for (ItemType child : kChildKinds)
        for (int i = 0; i < 2; ++i) {
            CItem* item = CreateChildOfKind(child);
            item->SetItemID(id++);
            ListsOf(*area).AnyList(child)->push_back(item);
        }
    return area;
}

void StoreSnapshot(CItem& area, CXMLArchive& ar) { area.Serialize(ar, 0, 27, true); }

void LoadSnapshot(CItem& area, CXMLArchive& ar)
{
    int id = 0;
    ar.PeakID(id);
    area.Serialize(ar, 0, 27, true);
}

void Check(CItem& area)
{
    for (ItemType kind : kChildKinds)
        for (CItem* child : *ListsOf(area).AnyList(kind))
            if (child == nullptr || child->GetItemType() != kind)
                std::abort();
    if (auto* corridor = dynamic_cast<CCorridorItem*>(&area))
        if (corridor->pathStartWidths.size() != static_cast<size_t>(itemfigures::CountFigures(corridor->itemPath)))
            std::abort();
    // It stores again, and its snapshot reads into a new area; what that area stores reads back to
    // the same bytes (the first reading may normalise what the children hold).
    RecordFuzzStoreMemory([&](CXMLArchive& ar) { area.Serialize(ar, 0, 27, false); });
    const auto reread = [](const std::vector<std::uint8_t>& snapshot, ItemType kind) {
        std::unique_ptr<CItem> again = NewArea(kind);
        std::vector<std::uint8_t> buffer = snapshot;
        CXMLArchive ar(buffer, false);
        RecordFuzzLoadStored(ar, [&](CXMLArchive& a) { LoadSnapshot(*again, a); });
        if (!ar.IsExhausted())
            std::abort();
        return RecordFuzzStoreMemory([&](CXMLArchive& a) { StoreSnapshot(*again, a); });
    };
    const std::vector<std::uint8_t> first =
        reread(RecordFuzzStoreMemory([&](CXMLArchive& ar) { StoreSnapshot(area, ar); }), area.GetItemType());
    if (reread(first, area.GetItemType()) != first)
        std::abort();
}

void WriteSeeds()
{
    const std::string folder = RecordFuzzSeedFolder();
    if (folder.empty())
        return;
    for (ItemType kind : kAreaKinds) {
        std::unique_ptr<CItem> area = FilledArea(kind);
        const std::string tag = std::to_string(static_cast<int>(kind));
        RecordFuzzWriteSeed(folder, "snapshot" + tag,
                            RecordFuzzStoreMemory([&](CXMLArchive& ar) { StoreSnapshot(*area, ar); }));
        RecordFuzzWriteSeed(folder, "plain" + tag,
                            RecordFuzzStoreMemory([&](CXMLArchive& ar) { area->Serialize(ar, 0, 27, false); }));
        RecordFuzzWriteSeed(folder, "xml" + tag, RecordFuzzStoreFile(RecordFuzzPath("seed.vltx"), [&](CXMLArchive& ar) {
                                area->Serialize(ar, 0, 27, false);
                            }));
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
    const std::string path = RecordFuzzPath("input.vltx");
    ArchiveFuzzWriteFile(path, data, size);
    for (ItemType kind : kAreaKinds) {
        for (bool filled : {false, true}) {
            std::unique_ptr<CItem> area = filled ? FilledArea(kind) : NewArea(kind);
            std::vector<std::uint8_t> buffer(data, data + size);
            {
                CXMLArchive ar(buffer, false);
                LoadSnapshot(*area, ar);
            }
            Check(*area);
        }
        for (int minor : {27, 21}) {
            std::unique_ptr<CItem> area = NewArea(kind);
            std::vector<std::uint8_t> buffer(data, data + size);
            {
                CXMLArchive ar(buffer, false);
                area->Serialize(ar, 0, minor, false);
            }
            Check(*area);
        }
        for (VLTFileType type : {VLT_FILE_XML, VLT_FILE_BINARY}) {
            std::unique_ptr<CItem> area = NewArea(kind);
            {
                CXMLArchive ar(wxString::FromUTF8(path), type, false);
                int major = 0;
                int minor = 0;
                ar.GetFileSpecVersion(&major, &minor);
                area->Serialize(ar, major, minor, false);
            }
            Check(*area);
        }
    }
    return 0;
}
