// Storage of rooms, corridors and caves: round trips with children of every kind in the three
// archive forms, the record's order, format 0.21 without lights, corridor widths fitted to the
// segments, doors attached from files and kept from snapshots, snapshots that re-read children in
// place by id, and counts that the data cannot hold.
#include <cstring>
#include <set>

#include <tinyxml2.h>

#include <gtest/gtest.h>

#include "AreaStorageTestSupport.h"
#include "archive/AppServices.h"
#include "gdiplus/BitmapSlots.h"
#include "items/core/ItemPathFigures.h"
#include "items/landmass/LandmassItem.h"

using namespace Gdiplus;
using namespace areastore;

namespace {

const char* FormName(int form)
{
    return form == 0 ? "memory" : form == 1 ? "binary" : "xml";
}

// Stores the area in the form and loads it into a new area of its class.
std::unique_ptr<CItem> RoundTrip(CItem& area, int form)
{
    std::unique_ptr<CItem> back(area.Clone());
    ListsOf(*back).DestroyAll();
    back->SetItemID(0);
    bool ok = false;
    if (form == 0) {
        ok = LoadSnapshot(*back, Snapshot(area));
    } else {
        const std::string path = TempFile(form == 1 ? "round.vlt" : "round.vltx");
        EXPECT_TRUE(StoreFile(area, path));
        ok = LoadFile(*back, path);
        std::filesystem::remove(path);
    }
    EXPECT_TRUE(ok) << FormName(form);
    return back;
}

// The services that record which items the storage lets go.
struct ForgetRecorder : CAppServices {
    std::vector<CItem*> forgotten;
    void ForgetItem(CItem* item) override { forgotten.push_back(item); }
};

struct ServicesScope {
    ForgetRecorder services;
    ServicesScope() { SetAppServices(&services); }
    ~ServicesScope() { SetAppServices(nullptr); }
};

// The room's selection list, which the storage keeps free of destroyed children.
class CListedRoom : public CRoomItem
{
public:
    using CParentItem::selectedChildren;
};

} // namespace

// ---------------------------------------------------------------- round trips

TEST(AreaStorage, EveryClassWithChildrenOfEveryKindRoundTripsInEveryForm)
{
    for (ItemType kind : {ITEM_CLOSED_AREA, ITEM_CORRIDOR, ITEM_CAVE}) {
        std::unique_ptr<CItem> area = MakeArea(kind);
        for (int form = 0; form < 3; ++form) {
            SCOPED_TRACE(std::string(GetLabelFromType(kind).utf8_str()) + " " + FormName(form));
            std::unique_ptr<CItem> back = RoundTrip(*area, form);
            for (ItemType child : StoredKinds()) {
                std::vector<CItem*>& before = *ListsOf(*area).AnyList(child);
                std::vector<CItem*>& after = *ListsOf(*back).AnyList(child);
                ASSERT_EQ(after.size(), before.size()) << GetLabelFromType(child);
                for (size_t i = 0; i < after.size(); ++i) {
                    EXPECT_EQ(typeid(*after[i]), typeid(*before[i])) << GetLabelFromType(child);
                    EXPECT_EQ(after[i]->GetItemType(), child);
                    // A door from a file is fitted to the corridor's wall core, so only its record
                    // is compared there; every other child comes back as stored.
                    if (child == ITEM_DOOR_WINDOW && kind == ITEM_CORRIDOR && form != 0)
                        EXPECT_TRUE(*dynamic_cast<CDoorWinProperties*>(after[i]->GetProperties()) ==
                                    *dynamic_cast<CDoorWinProperties*>(before[i]->GetProperties()));
                    else
                        EXPECT_EQ(Plain(*after[i]), Plain(*before[i])) << GetLabelFromType(child);
                }
            }
            if (kind == ITEM_CORRIDOR && form != 0)
                EXPECT_EQ(Plain(*RoundTrip(*back, form)), Plain(*back)) << "a loaded corridor reloads the same";
            else
                EXPECT_EQ(Plain(*back), Plain(*area));
            if (form == 0) {
                EXPECT_EQ(Snapshot(*back), Snapshot(*area));
            }
            // Loaded children find the area's libraries and features its artwork.
            auto* feature = dynamic_cast<CFeatureItem*>(ListsOf(*back).features.at(0));
            EXPECT_EQ(feature->GetImageList(), back->featureImageList);
        }
    }
}

TEST(AreaStorage, TheXmlRecordStandsInTheOrderOfTheFileFormat)
{
    struct Row {
        ItemType kind;
        std::vector<std::string> after;  // the elements that follow the item part's notes count
    };
    const std::vector<std::string> lists(12, "Children");
    const Row rows[] = {{ITEM_CLOSED_AREA, {"Path", "Path", "ClosedAreaProp"}},
                        {ITEM_CORRIDOR, {"SW", "Path", "Path", "CorridorProp"}},
                        {ITEM_CAVE, {"Path", "Path", "CaveProp"}}};
    for (const Row& row : rows) {
        std::unique_ptr<CItem> area = MakeArea(row.kind, true);
        const std::string path = TempFile("order.vltx");
        ASSERT_TRUE(StoreFile(*area, path));
        tinyxml2::XMLDocument doc;
        ASSERT_EQ(doc.LoadFile(path.c_str()), tinyxml2::XML_SUCCESS);
        std::filesystem::remove(path);
        const tinyxml2::XMLElement* group = doc.RootElement()->FirstChildElement();
        ASSERT_NE(group, nullptr);
        EXPECT_STREQ(group->Name(), row.kind == ITEM_CLOSED_AREA ? "ClosedArea"
                                    : row.kind == ITEM_CORRIDOR  ? "Corridor"
                                                                 : "Cave");
        std::vector<std::string> names;
        for (const tinyxml2::XMLElement* e = group->FirstChildElement(); e; e = e->NextSiblingElement())
            names.push_back(e->Name());
        // Show, ShowAutoLabel, Locked, LockedProperties, GroupId, Angle, the notes count.
        ASSERT_GE(names.size(), 7u);
        std::vector<std::string> expected = row.after;
        expected.insert(expected.end(), lists.begin(), lists.end());
        EXPECT_EQ(std::vector<std::string>(names.begin() + 7, names.end()), expected) << group->Name();
        for (const tinyxml2::XMLElement* e = group->LastChildElement(); e && std::strcmp(e->Name(), "Children") == 0;
             e = e->PreviousSiblingElement())
            EXPECT_STREQ(e->Attribute("Ct"), "0");
    }
}

TEST(AreaStorage, SnapshotsAloneHoldTheRoomAndCorridorPerimeterPlaces)
{
    // An empty area: the snapshot adds the identity (two ids and two cells, 24 bytes) and, for
    // rooms and corridors, three empty perimeter paths (a point count each).
    for (ItemType kind : {ITEM_CLOSED_AREA, ITEM_CORRIDOR, ITEM_CAVE}) {
        std::unique_ptr<CItem> area = MakeArea(kind, true);
        const size_t caches = kind == ITEM_CAVE ? 0u : 3u * 4u;
        EXPECT_EQ(Snapshot(*area).size(), Plain(*area).size() + 24u + caches) << GetLabelFromType(kind);
    }
    // Perimeters built before the snapshot come back rebuilt all the same.
    std::unique_ptr<CItem> room = MakeArea(ITEM_CLOSED_AREA, true);
    GraphicsPath built;
    room->GetPerimeterPath(&built, PERIMETER_OUTER);
    ASSERT_GT(built.GetPointCount(), 0);
    CRoomItem back;
    ASSERT_TRUE(LoadSnapshot(back, Snapshot(*room)));
    GraphicsPath again;
    back.GetPerimeterPath(&again, PERIMETER_OUTER);
    EXPECT_EQ(again.GetPointCount(), built.GetPointCount());
}

// A room's or a corridor's snapshot depends on its shape alone: building its perimeters (as its
// drawing or a click does) leaves the bytes as they were.
TEST(AreaStorage, BuildingPerimetersLeavesTheSnapshotAsItWas)
{
    for (ItemType kind : {ITEM_CLOSED_AREA, ITEM_CORRIDOR}) {
        SCOPED_TRACE(GetLabelFromType(kind).ToStdString());
        std::unique_ptr<CItem> area = MakeArea(kind);
        const std::vector<std::uint8_t> before = Snapshot(*area);
        for (PerimeterPath which : {PERIMETER_INNER, PERIMETER_OUTER, PERIMETER_BOTH}) {
            GraphicsPath built;
            area->GetPerimeterPath(&built, which);
            ASSERT_GT(built.GetPointCount(), 0);
            EXPECT_TRUE(Snapshot(*area) == before) << int(which);
        }
    }
}

TEST(AreaStorage, TheCaveStoresAnEmptyDoorListAndAttachesNoDoor)
{
    // A cave holding one child of every other kind: its door list stands as a count of 0.
    std::unique_ptr<CItem> cave = MakeArea(ITEM_CAVE);
    const std::string path = TempFile("cave.vltx");
    ASSERT_TRUE(StoreFile(*cave, path));
    tinyxml2::XMLDocument doc;
    ASSERT_EQ(doc.LoadFile(path.c_str()), tinyxml2::XML_SUCCESS);
    std::filesystem::remove(path);
    std::vector<std::string> counts;
    const tinyxml2::XMLElement* e = doc.RootElement()->FirstChildElement()->FirstChildElement("CaveProp");
    ASSERT_NE(e, nullptr);
    for (e = e->NextSiblingElement(); e; e = e->NextSiblingElement())
        if (std::strcmp(e->Name(), "Children") == 0)
            counts.push_back(e->Attribute("Ct"));
    // The label opens no group: its values, its notes count ("0") among them, stand in the cave's.
    EXPECT_EQ(counts,
              (std::vector<std::string>{"1", "1", "1", "1", "0", "1", "0", "1", "1", "1", "1", "1", "1"}));
    // A door that a file puts into a cave is read but not attached.
    std::unique_ptr<CItem> holding = MakeArea(ITEM_CAVE, true);
    ListsOf(*holding).doorWins.push_back(FixtureDoor());
    CCaveItem loaded;
    ASSERT_TRUE(LoadPlain(loaded, Plain(*holding)));
    ASSERT_EQ(loaded.children.doorWins.size(), 1u);
    EXPECT_EQ(dynamic_cast<CDoorWinItem*>(loaded.children.doorWins[0])->GetParentItem(), nullptr);
}

// ---------------------------------------------------------------- format 0.21

TEST(AreaStorage, AFormat021RecordEndsBeforeTheLightCount)
{
    // A room of format 0.21 (memory form, file mode) with one structure, 635 bytes: the common
    // record, the square outline and click path, the room record, the eleven lists (the structure
    // in the first), no light count; then 0x2A2A2A2A, the first value of what follows the room.
    const std::string bytes = ReadBytes(DataFile("dungeon", "room-0.21.bin"));
    ASSERT_EQ(bytes.size(), 635u);
    std::vector<std::uint8_t> buffer(bytes.begin(), bytes.end());
    {
        CRoomItem room;
        CXMLArchive ar(buffer, false);
        room.Serialize(ar, 0, 21, false);
        ASSERT_TRUE(ar.IsOk());
        EXPECT_EQ(room.children.structures.size(), 1u);
        EXPECT_TRUE(room.children.lightSources.empty());
        int next = 0;
        ar.PeakID(next);
        EXPECT_EQ(next, 0x2A2A2A2A) << "the value after the room is left to what follows";
        EXPECT_TRUE(ar.IsExhausted());
    }
    {
        // Read as 0.22, the same bytes take that value for a light count the data cannot hold.
        CRoomItem room;
        CXMLArchive ar(buffer, false);
        room.Serialize(ar, 0, 22, false);
        EXPECT_FALSE(ar.IsOk());
        EXPECT_TRUE(room.children.lightSources.empty());
    }
    // The file is what a room of that content stores for format 0.21, and the value after it.
    std::unique_ptr<CItem> room = MakeArea(ITEM_CLOSED_AREA, true);
    room->SetItemID(0);
    CStructureItem* structure = FromFixture<CStructureItem>("dungeon", "structure.vltx");
    structure->SetItemID(0);
    ListsOf(*room).structures.push_back(structure);
    std::vector<std::uint8_t> now = Plain(*room, 21);
    ASSERT_EQ(now.size() + 4, buffer.size());
    EXPECT_TRUE(std::equal(now.begin(), now.end(), buffer.begin()));
}

TEST(AreaStorage, AFormat022RecordReadsItsLights)
{
    std::unique_ptr<CItem> room = MakeArea(ITEM_CLOSED_AREA);
    CRoomItem back;
    ASSERT_TRUE(LoadPlain(back, Plain(*room, 22), 22));
    EXPECT_EQ(back.children.lightSources.size(), 1u);
}

// ---------------------------------------------------------------- corridor widths

TEST(AreaStorage, LoadedCorridorWidthsAreFittedToTheSegments)
{
    struct Row {
        std::vector<int> stored;
        std::vector<int> loaded;  // two segments, record Size 20
    };
    const Row rows[] = {{{30, 40, 50}, {30, 40}}, {{30}, {30, 30}}, {{}, {20, 20}}, {{30, 40}, {30, 40}}};
    for (const Row& row : rows) {
        std::unique_ptr<CItem> area = MakeArea(ITEM_CORRIDOR, true);
        auto& corridor = dynamic_cast<CCorridorItem&>(*area);
        corridor.properties.m_size = 20;
        corridor.pathStartWidths = row.stored;
        for (int form = 0; form < 2; ++form) {
            CCorridorItem back;
            back.pathStartWidths = {99, 99, 99};
            ASSERT_TRUE(form == 0 ? LoadPlain(back, Plain(corridor)) : LoadSnapshot(back, Snapshot(corridor)));
            EXPECT_EQ(back.pathStartWidths, row.loaded) << row.stored.size() << " stored, " << FormName(form);
        }
    }
}

// ---------------------------------------------------------------- doors

TEST(AreaStorage, DoorsFromAFileAreAttachedAndDoorsFromASnapshotKeepTheirRecord)
{
    for (ItemType kind : {ITEM_CLOSED_AREA, ITEM_CORRIDOR}) {
        SCOPED_TRACE(GetLabelFromType(kind).utf8_str().data());
        std::unique_ptr<CItem> area = MakeArea(kind, true);
        CDoorWinItem* door = FixtureDoor();
        ListsOf(*area).doorWins.push_back(door);
        CWallProperties& walls = kind == ITEM_CLOSED_AREA ? dynamic_cast<CRoomItem&>(*area).properties.m_walls
                                                          : dynamic_cast<CCorridorItem&>(*area).properties.m_walls;
        walls.m_size = door->GetParentWall().m_size + 7;
        const std::vector<std::uint8_t> doorBefore = Plain(*door);

        std::unique_ptr<CItem> fromFile = RoundTrip(*area, 2);
        auto* filed = dynamic_cast<CDoorWinItem*>(ListsOf(*fromFile).doorWins.at(0));
        EXPECT_EQ(filed->GetParentItem(), fromFile.get());
        EXPECT_EQ(filed->GetParentWall().m_size, walls.m_size) << "the area's wall record";
        EXPECT_GT(filed->GetItemPath()->GetPointCount(), 0) << "its shape rebuilt on the outline";

        std::unique_ptr<CItem> fromSnapshot = RoundTrip(*area, 0);
        auto* kept = dynamic_cast<CDoorWinItem*>(ListsOf(*fromSnapshot).doorWins.at(0));
        EXPECT_EQ(kept->GetParentItem(), fromSnapshot.get()) << "a door made anew is linked to its area";
        EXPECT_EQ(kept->GetParentWall().m_size, door->GetParentWall().m_size) << "its own stored wall record";
        EXPECT_EQ(Plain(*kept), doorBefore);
    }
}

// ---------------------------------------------------------------- snapshots in place

TEST(AreaStorage, SnapshotsReReadChildrenInPlaceByIdOnePositionAhead)
{
    ServicesScope scope;
    const auto structure = [] { return RealChild(ITEM_STRUCTURE); };
    struct Row {
        const char* name;
        std::vector<int> memory;    // indexes into the pool of children below
        std::vector<int> snapshot;  // what the snapshot holds
        std::vector<int> kept;      // memory positions whose objects stay, at their snapshot positions
    };
    // Pool: A=0, B=1, C=2, X=3, Y=4.
    const Row rows[] = {
        {"[A,B,C] to [A,C]", {0, 1, 2}, {0, 2}, {0, 2}},
        {"[A,C] to [A,B,C]", {0, 2}, {0, 1, 2}, {0, -1, 1}},
        {"count 0", {0, 1, 2}, {}, {}},
        {"[A,X,Y,C] to [A,C]", {0, 3, 4, 2}, {0, 2}, {0, -1}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<std::unique_ptr<CItem>> pool;
        for (int i = 0; i < 5; ++i) {
            pool.emplace_back(structure());
            pool.back()->GetProperties()->m_name.Set(wxString::Format("S%d", i));
        }
        CListedRoom saved;
        SquareOutline(saved.itemPath, saved.clickPath);
        for (int i : row.snapshot)
            saved.children.structures.push_back(pool[i]->Clone());
        const std::vector<std::uint8_t> bytes = Snapshot(saved);

        CListedRoom room;
        for (int i : row.memory) {
            room.children.structures.push_back(pool[i]->Clone());
            room.children.structures.back()->selected = true;
        }
        room.UpdateSelectionList();
        const std::vector<CItem*> before = room.children.structures;
        scope.services.forgotten.clear();
        ASSERT_TRUE(LoadSnapshot(room, bytes));

        const std::vector<CItem*>& after = room.children.structures;
        ASSERT_EQ(after.size(), row.snapshot.size());
        std::set<CItem*> stayed;
        for (size_t j = 0; j < after.size(); ++j) {
            EXPECT_EQ(after[j]->GetItemID(), pool[row.snapshot[j]]->GetItemID());
            EXPECT_EQ(Plain(*after[j]), Plain(*saved.children.structures[j]));
            if (j < row.kept.size() && row.kept[j] >= 0)
                EXPECT_EQ(after[j], before[row.kept[j]]) << "position " << j << " is the same object";
            else
                EXPECT_EQ(std::count(before.begin(), before.end(), after[j]), 0) << "position " << j << " is new";
            stayed.insert(after[j]);
        }
        // Every object no longer held was let go (and freed), and none is left selected.
        size_t gone = 0;
        for (CItem* old : before)
            if (stayed.count(old) == 0) {
                ++gone;
                EXPECT_EQ(std::count(scope.services.forgotten.begin(), scope.services.forgotten.end(), old), 1);
            }
        EXPECT_EQ(scope.services.forgotten.size(), gone);
        for (CItem* listed : room.selectedChildren)
            EXPECT_EQ(stayed.count(listed), 1u) << "the selection list holds only children still held";
    }
}

// A child made anew from a snapshot takes a bitmap slot only if it is one the program handed out
// and has not freed; any other address the snapshot names reads as no slot and is never written
// through (the bitmap behind it stays as it was).
TEST(AreaStorage, ASnapshotNamesOnlyLiveSlotsToTheChildrenItMakes)
{
    ServicesScope scope;
    struct Row {
        const char* name;
        bool registered;  // the program handed the slot out
        bool freed;       // and has freed it since
    };
    const Row rows[] = {
        {"a slot the program never handed out", false, false},
        {"a live slot", true, false},
        {"a slot freed since", true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Bitmap* slot = new Bitmap(2, 2, PixelFormat32bppPARGB);
        Bitmap* const drawn = slot;
        if (row.registered)
            RegisterBitmapSlot(&slot);
        CRoomItem saved;
        SquareOutline(saved.itemPath, saved.clickPath);
        saved.children.structures.push_back(RealChild(ITEM_STRUCTURE));
        saved.children.structures.back()->SetRenderBitmapSlot(&slot);
        const std::vector<std::uint8_t> bytes = Snapshot(saved);
        saved.children.structures.back()->SetRenderBitmapSlot(nullptr);
        if (row.freed)
            ForgetBitmapSlot(&slot);

        CRoomItem room;
        ASSERT_TRUE(LoadSnapshot(room, bytes));
        ASSERT_EQ(room.children.structures.size(), 1u);
        CItem* child = room.children.structures[0];
        if (row.registered && !row.freed) {
            // the slot is taken and what it held, drawn for an object since dropped, let go
            EXPECT_EQ(child->GetRenderBitmapSlot(), &slot);
            EXPECT_EQ(slot, nullptr);
        } else {
            EXPECT_EQ(child->GetRenderBitmapSlot(), nullptr);
            EXPECT_EQ(slot, drawn) << "the snapshot wrote through an address that is not a live slot";
        }
        child->SetRenderBitmapSlot(nullptr);
        if (row.registered && !row.freed)
            ForgetBitmapSlot(&slot);
        delete slot;
    }
}

// ---------------------------------------------------------------- broken counts

TEST(AreaStorage, ACountLargerThanTheDataFailsFastInEveryForm)
{
    for (ItemType kind : {ITEM_CLOSED_AREA, ITEM_CORRIDOR, ITEM_CAVE}) {
        SCOPED_TRACE(GetLabelFromType(kind).utf8_str().data());
        std::unique_ptr<CItem> area = MakeArea(kind, true);
        // The structure count: the eleven counts and the light count end the file-mode record.
        std::vector<std::uint8_t> bytes = Plain(*area);
        const std::int32_t huge = 1000000000;
        std::memcpy(bytes.data() + bytes.size() - 48, &huge, 4);
        std::unique_ptr<CItem> back = MakeArea(kind, true);
        EXPECT_FALSE(LoadPlain(*back, bytes));
        for (ItemType child : StoredKinds())
            EXPECT_TRUE(ListsOf(*back).AnyList(child)->empty());

        const std::string path = TempFile("huge.vltx");
        ASSERT_TRUE(StoreFile(*area, path));
        std::string text = ReadBytes(path);
        const std::string empty = "<Children Ct=\"0\"/>";
        // The first list count after the property record.
        const size_t at = text.find(empty, text.find("Prop>"));
        ASSERT_NE(at, std::string::npos);
        text.replace(at, empty.size(), "<Children Ct=\"1000000000\"/>");
        std::ofstream(path, std::ios::binary) << text;
        std::unique_ptr<CItem> fromXml = MakeArea(kind, true);
        EXPECT_FALSE(LoadFile(*fromXml, path));
        EXPECT_TRUE(ListsOf(*fromXml).structures.empty());
        std::filesystem::remove(path);
    }
}

TEST(AreaStorage, ATruncatedSnapshotKeepsWhatItCouldRead)
{
    std::unique_ptr<CItem> room = MakeArea(ITEM_CLOSED_AREA);
    std::vector<std::uint8_t> bytes = Snapshot(*room);
    for (size_t cut : {bytes.size() / 4, bytes.size() / 2, bytes.size() - 5}) {
        CRoomItem back;
        std::vector<std::uint8_t> part(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut));
        EXPECT_FALSE(LoadSnapshot(back, part)) << cut;
        for (ItemType child : StoredKinds())
            EXPECT_LE(back.children.AnyList(child)->size(), 1u);
    }
}

// ---------------------------------------------------------------- depth of the XML form

namespace {

int Depth(const tinyxml2::XMLElement* e)
{
    int deepest = 0;
    for (const tinyxml2::XMLElement* c = e->FirstChildElement(); c; c = c->NextSiblingElement())
        deepest = std::max(deepest, Depth(c));
    return deepest + 1;
}

// A landmass holding a room, a corridor and a cave, each with n walls (with a door) and n streams,
// stored as ".vltx" and read back into a new landmass; the stored document's depth.
int StoreAndReopen(int n)
{
    std::unique_ptr<CItem> wall(RealChild(ITEM_WALL));
    std::unique_ptr<CItem> stream(RealChild(ITEM_STREAM));
    CLandmassItem map;
    for (ItemType kind : {ITEM_CLOSED_AREA, ITEM_CORRIDOR, ITEM_CAVE}) {
        std::unique_ptr<CItem> area = MakeArea(kind, true);
        for (int i = 0; i < n; ++i) {
            ListsOf(*area).walls.push_back(wall->Clone());
            ListsOf(*area).streams.push_back(stream->Clone());
        }
        map.GetItemArrayForItem(kind)->push_back(area.release());
    }
    const std::string path = TempFile("deep.vltx");
    EXPECT_TRUE(StoreFile(map, path));
    tinyxml2::XMLDocument doc;
    EXPECT_EQ(doc.LoadFile(path.c_str()), tinyxml2::XML_SUCCESS) << n;
    CLandmassItem back;
    EXPECT_TRUE(LoadFile(back, path));
    std::filesystem::remove(path);
    for (ItemType kind : {ITEM_CLOSED_AREA, ITEM_CORRIDOR, ITEM_CAVE}) {
        std::vector<CItem*>* areas = back.GetItemArrayForItem(kind);
        EXPECT_EQ(areas->size(), 1u);
        if (areas->size() == 1) {
            EXPECT_EQ(ListsOf(*areas->at(0)).walls.size(), static_cast<size_t>(n));
            EXPECT_EQ(ListsOf(*areas->at(0)).streams.size(), static_cast<size_t>(n));
        }
    }
    EXPECT_EQ(Plain(back), Plain(map)) << n;
    return doc.RootElement() != nullptr ? Depth(doc.RootElement()) : 0;
}

} // namespace

TEST(AreaStorage, ManyWallsAndStreamsStandAsSiblingsInTheXmlForm)
{
    const int few = StoreAndReopen(10);
    const int many = StoreAndReopen(150);
    EXPECT_GT(few, 3);
    EXPECT_EQ(many, few) << "the children's groups are closed, not nested";
}
