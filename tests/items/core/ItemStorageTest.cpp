// The common attributes of an item (locks, selection time, name, themes, view context, tool
// settings, the end of a drag) and the common record in map files and undo snapshots.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include <tinyxml2.h>

#include "items/ItemStoreTestSupport.h"
#include "archive/settings/Theme.h"
#include "items/core/DirtyRect.h"
#include "archive/files/XMLArchive.h"
#include "gdiplus/BitmapSlots.h"
#include "items/annotation/FeatureItem.h"
#include "items/annotation/LabelItem.h"
#include "items/overland/RegionItem.h"
#include "items/overland/RiverItem.h"
#include "items/overland/RoadItem.h"

using namespace Gdiplus;
using itemstore::CRecordItem;
using itemstore::RegionItem;

namespace {

// Only title and text are set; the note's other fields keep what its constructor gives them.
CNotesProperties Note(const wxString& title, const wxString& text)
{
    CNotesProperties note;
    note.m_title = title;
    note.m_text = text;
    return note;
}

// An item with every stored attribute away from its default.
std::unique_ptr<CRecordItem> StoredItem()
{
    auto item = RegionItem(wxS("Sea"));
    item->visible = false;
    item->showAutoLabel = false;
    item->locked = true;
    item->propertiesLocked = true;
    item->groupNumber = 7;
    // 33.5 already lies inside one turn, so bringing the angle into range on load leaves it alone
    // and it can be compared after the round trip.
    item->rotationAngle = 33.5;
    // ExpectStoredAttributes leaves the id out, because a map file drops it and a snapshot keeps
    // it; the tests check it themselves.
    item->itemID = 41;
    item->AddNote(Note(wxS("First"), wxS("one")));
    item->AddNote(Note(wxS("Second"), wxS("two")));
    return item;
}

// Counterpart of StoredItem: the values here repeat the ones set there, so a change to one
// function needs the same change in the other.
void ExpectStoredAttributes(CItem& loaded)
{
    EXPECT_FALSE(loaded.visible);
    EXPECT_FALSE(loaded.showAutoLabel);
    EXPECT_TRUE(loaded.locked);
    EXPECT_TRUE(loaded.propertiesLocked);
    EXPECT_EQ(loaded.groupNumber, 7);
    EXPECT_DOUBLE_EQ(loaded.rotationAngle, 33.5);
    // A failed ASSERT leaves only this helper, not the calling test. It is needed before the
    // indexing below, which would run past a shorter list.
    ASSERT_EQ(loaded.notes.size(), 2u);
    EXPECT_EQ(loaded.notes[0].m_title, wxS("First"));
    EXPECT_EQ(loaded.notes[0].m_text, wxS("one"));
    EXPECT_EQ(loaded.notes[1].m_title, wxS("Second"));
    EXPECT_EQ(loaded.notes[1].m_text, wxS("two"));
}

// The element names of the first group under the XML root.
std::vector<std::string> GroupElementNames(const wxString& path)
{
    tinyxml2::XMLDocument doc;
    // ASSERT macros need a function returning void, so this one can only EXPECT. After a failed
    // load there is no root, and the null checks below then give an empty list instead of a crash.
    EXPECT_EQ(doc.LoadFile(path.utf8_str()), tinyxml2::XML_SUCCESS);
    std::vector<std::string> names;
    const tinyxml2::XMLElement* root = doc.RootElement();
    const tinyxml2::XMLElement* group = root ? root->FirstChildElement() : nullptr;
    for (const tinyxml2::XMLElement* e = group ? group->FirstChildElement() : nullptr; e; e = e->NextSiblingElement())
        names.push_back(e->Name());
    return names;
}

// A loaded item that must be overwritten: a note and values that the record replaces.
std::unique_ptr<CRecordItem> LoadTarget()
{
    auto item = RegionItem();
    // The notes of the record must replace this one. If they were appended, the list would hold
    // three notes and the size check for 2 would fail.
    item->AddNote(Note(wxS("Stale"), wxS("x")));
    // Clean geometry, filled bounds and a valid box are the opposite of what a load has to leave
    // behind, so the checks after loading can't pass by luck.
    item->geometryDirty = false;
    item->cachedBounds = RectF(1, 2, 3, 4);
    item->boundingBox.Set(RectF(0, 0, 10, 10), RectF(0, 0, 10, 10), 0, PointF(5, 5), 1);
    // Differs from the 41 of StoredItem, so the id shows whether a load wrote it.
    item->itemID = 99;
    return item;
}

} // namespace

// ---------------------------------------------------------------- attributes

TEST(ItemAttributes, LocksOfTheSelectionAndTheSelectedTime)
{
    auto item = RegionItem();
    // The item is not selected yet, so Lock and LockProperties leave both flags alone.
    // SetLockStatus further down writes the flag without asking for a selection.
    item->Lock(true);
    item->LockProperties(true);
    EXPECT_FALSE(item->GetLockStatus());
    EXPECT_FALSE(item->GetLockPropertiesStatus());
    item->SetLockStatus(true);
    EXPECT_TRUE(item->GetLockStatus());

    item->selected = true;
    // Now that the item is selected, Lock(false) takes back the lock set directly above, and
    // LockProperties takes effect too.
    item->Lock(false);
    item->LockProperties(true);
    EXPECT_FALSE(item->GetLockStatus());
    EXPECT_TRUE(item->GetLockPropertiesStatus());

    // The value is not fixed, so the test asks only that it is positive and that the getter
    // returns the same one.
    const std::int64_t ticks = item->UpdatedSelectedTickCount();
    EXPECT_GT(ticks, 0);
    EXPECT_EQ(item->GetSelectedTickCount(), ticks);
    item->selected = false;
    // Updating an unselected item also clears the stored time, as the getter shows on the next
    // line.
    EXPECT_EQ(item->UpdatedSelectedTickCount(), 0);
    EXPECT_EQ(item->GetSelectedTickCount(), 0);

    EXPECT_FALSE(item->IsPartOfGroup());
    item->SetGroupNumber(3);
    EXPECT_TRUE(item->IsPartOfGroup());
}

TEST(ItemAttributes, NotesAreCopiesAndAnIndexOutsideTheListChangesNothing)
{
    auto item = RegionItem();
    item->AddNote(Note(wxS("A"), wxS(" ")));
    item->SetNote(Note(wxS("B"), wxS(" ")), 0);
    // With one note in the list, 1 is the first index past the end. It must not append a note, nor
    // may -1 reach one, so the size stays 1 and the title stays "B".
    item->SetNote(Note(wxS("C"), wxS(" ")), 1);
    item->SetNote(Note(wxS("D"), wxS(" ")), -1);
    std::vector<CNotesProperties> copy = item->GetNotesArray();
    ASSERT_EQ(copy.size(), 1u);
    EXPECT_EQ(copy[0].m_title, wxS("B"));
    copy[0].m_title = wxS("changed");
    EXPECT_EQ(item->notes[0].m_title, wxS("B"));
    item->ClearNotesArray();
    EXPECT_TRUE(item->notes.empty());
}

TEST(ItemAttributes, SetNameSetsTheRecordsNameAndItsFlag)
{
    auto item = RegionItem(wxS("old"));
    // Cleared first, so that finding the flag set afterwards is the work of SetName.
    item->record->m_name.m_flags = 0;
    item->SetName(wxS("Kingdom"));
    EXPECT_EQ(item->record->m_name.GetName(), wxS("Kingdom"));
    EXPECT_TRUE(item->record->m_name.m_flags & CPropertyName::FLAG_NAME);

    CRecordItem bare(ITEM_REGION, PATH_KIND_CLOSED);  // no record: nothing to do
    // No expectation follows: getting past this call without a crash is the check.
    bare.SetName(wxS("x"));
}

TEST(ItemAttributes, LeafAnswersOfTheChildOperations)
{
    auto item = RegionItem();
    EXPECT_EQ(item->GetChildrenCount(), 0);
    EXPECT_EQ(item->GetSelectedChildArrayPosition(nullptr), -1);
    // The two position queries differ for a leaf: this one answers 0, the one above -1.
    EXPECT_EQ(item->GetIndexFromList(nullptr), 0);
    EXPECT_EQ(item->GetSelectedChildType(), ITEM_NONE);
    EXPECT_EQ(item->GetFirstSelectedChild(), nullptr);
    EXPECT_EQ(item->FindChildFromLayer(CLayersItem()), nullptr);
    EXPECT_TRUE(IsEmptyRect(item->GetSelectionRect(false)));
    EXPECT_TRUE(IsEmptyRect(item->GetDangle()));
    EXPECT_EQ(item->GetAllChildrenNotes(), wxString());
    item->locked = true;
    // With no children, the answer follows the item's own lock set just above. The properties lock
    // was left unset, so its query stays false.
    EXPECT_TRUE(item->GetChildLockStatus());
    EXPECT_FALSE(item->GetChildLockPropertiesStatus());
}

// ---------------------------------------------------------------- themes

TEST(ItemTheme, ARegionTakesTheThemesRecordButKeepsItsName)
{
    CTheme theme;
    // The cast relies on the theme keeping a CRegionProperties record for ITEM_REGION; another
    // kind needs its own record type here.
    auto* themed = static_cast<CRegionProperties*>(theme.GetItemThemeProperty(ITEM_REGION));
    ASSERT_NE(themed, nullptr);
    themed->m_fill.SetColor(Color(255, 1, 2, 3));
    // The theme's record gets a name of its own, so that a name copied from the theme can be told
    // from the item's kept one.
    themed->m_name.SetName(wxS("Theme name"));

    auto item = RegionItem(wxS("Northmark"));
    // Without this the flag check at the end could pass on a flag the item had before the theme
    // was applied.
    item->record->m_name.m_flags = 0;
    item->ApplyTheme(&theme);
    // Reads 1 when a theme's record reached the item and 0 when, as in the next test, the theme
    // was passed over.
    EXPECT_EQ(item->setProperties, 1);
    auto* own = static_cast<CRegionProperties*>(item->record.get());
    EXPECT_EQ(own->m_fill.GetColor().GetValue(), Color(255, 1, 2, 3).GetValue());
    EXPECT_EQ(own->m_name.GetName(), wxS("Northmark"));
    EXPECT_TRUE(own->m_name.m_flags & CPropertyName::FLAG_NAME);
}

TEST(ItemTheme, FeaturesLinksAndItemsWithoutARecordKeepTheirProperties)
{
    CTheme theme;
    for (ItemType kind : {ITEM_GUIDELINE, ITEM_FEATURE, ITEM_LINK, ITEM_MEASURE_TOOL, ITEM_PARTITION}) {
        CRecordItem item(kind, PATH_KIND_POINT);
        // The five kinds get the same type of record, so what they share here is their kind and
        // not a missing record.
        auto record = std::make_shared<CFeatureProperties>();
        record->m_name.Set(wxS("kept"));
        record->m_name.m_flags = 0;
        item.record = record;
        item.ApplyTheme(&theme);
        EXPECT_EQ(item.setProperties, 0) << kind;
        // The local pointer shares the record with the item and would see a change made in place.
        // For the region above, the name flag ended up set; here it stays 0.
        EXPECT_EQ(record->m_name.m_flags, 0u) << kind;
    }
    // A region does take themes, so here it is the missing record alone that makes ApplyTheme do
    // nothing.
    CRecordItem bare(ITEM_REGION, PATH_KIND_CLOSED);
    bare.ApplyTheme(&theme);
    EXPECT_EQ(bare.setProperties, 0);
}

// ---------------------------------------------------------------- view context and pens

TEST(ItemAttributes, ANewToolResetsTheBoxAndTheBranchThenTheContextIsCopied)
{
    auto item = RegionItem();
    itemtest::AddRect(*item->itemPath, 10, 20, 30, 40);
    item->selectedSegment = 2;
    // A copy of the item's own context with only Shift changed. The tool is the same, so the
    // selected segment stays and no box is made, yet the Shift flag is still taken over.
    CAppData same = item->appData;
    same.m_bShiftDown = true;
    item->SetAppData(same);
    EXPECT_EQ(item->selectedSegment, 2);
    EXPECT_FALSE(item->boundingBox.IsValid());
    EXPECT_TRUE(item->appData.m_bShiftDown);

    // A different tool drops the selected segment to -1 and builds the box from the path, so its
    // left edge 10 and width 30 come from the rectangle added above. The new context has Shift up,
    // which replaces the flag set before.
    item->SetAppData(itemtest::Context(TOOL_TRANSFORM));
    EXPECT_EQ(item->selectedSegment, -1);
    EXPECT_TRUE(item->boundingBox.IsValid());
    const RectF box = item->boundingBox.GetBounds(0);
    EXPECT_NEAR(box.X, 10, 1e-3);
    EXPECT_NEAR(box.Width, 30, 1e-3);
    EXPECT_EQ(item->appData.m_nToolSubType, TOOL_TRANSFORM);
    EXPECT_FALSE(item->appData.m_bShiftDown);
}

TEST(ItemAttributes, AChangeOfPenDropsThePendingBezierAndStartsFreehandAtTheLastPoint)
{
    auto item = RegionItem();
    itemtest::AddLine(*item->itemPath, {PointF(1, 1), PointF(8, 9)});
    // A value other than the (-1, -1) marker, so the loops at the end can tell the points that
    // were reset (0 to 3) from the ones left alone (4 to 7).
    for (PointF& p : item->bezierPoints)
        p = PointF(5, 5);
    item->freehandCount = 3;

    item->settings.PenType = PEN_LINE;
    CToolSettings line;
    line.PenType = PEN_LINE;
    item->SetToolSettings(&line);  // no settings of its own: nothing changes
    EXPECT_EQ(item->freehandCount, 3);
    // From here on the item has settings of its own, and it takes a different PenType to trigger
    // the reset.
    item->hasSettings = true;
    item->SetToolSettings(&line);  // same pen
    EXPECT_EQ(item->freehandCount, 3);

    CToolSettings freehand;
    freehand.PenType = PEN_FREEHAND;
    item->SetToolSettings(&freehand);
    // The count is 0 although the first freehand slot is already filled: the start point checked
    // at the end is not counted.
    EXPECT_EQ(item->freehandCount, 0);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(item->bezierPoints[i], PointF(-1, -1)) << i;
    for (int i = 4; i < 8; ++i)
        EXPECT_EQ(item->bezierPoints[i], PointF(5, 5)) << i;  // the finished curve stays
    // (8, 9) is the end of the line added to the path above, so a freehand stroke goes on from
    // where the path stopped.
    EXPECT_EQ(item->freehandPoints[0], PointF(8, 9));
}

TEST(ItemAttributes, TheEndOfADragRendersOnlyForTheGrabsOfTheItemsTool)
{
    struct Case {
        ToolSubType tool;
        // Read as a set of bits: with TOOL_BOX_SELECT, 4 renders nothing but 9 (8 + 1) does, so
        // bit 8 counts even beside another. TOOL_ZOOM with 15 has the four low bits set and still
        // renders nothing, so there the tool decides.
        unsigned char moving;
        bool renders;
    } cases[] = {
        {TOOL_TRANSFORM, 1, false}, {TOOL_TRANSFORM, 2, true},   {TOOL_TRANSFORM, 4, true},
        {TOOL_TRANSFORM, 8, true},  {TOOL_SELECT, 1, false},     {TOOL_SELECT, 8, true},
        {TOOL_BOX_SELECT, 4, false}, {TOOL_BOX_SELECT, 9, true}, {TOOL_POINTS_EDIT, 8, false},
        {TOOL_ZOOM, 15, false},
    };
    for (const Case& c : cases) {
        auto item = RegionItem();
        itemtest::AddRect(*item->itemPath, 0, 0, 20, 10);
        item->boundingBox.Set(RectF(0, 0, 20, 10), RectF(0, 0, 20, 10), 0, PointF(10, 5), 0);
        // Written directly, because SetAppData answers a new tool by resetting the selected
        // segment and rebuilding the box, which would disturb the state prepared for the case.
        item->WriteAppData() = itemtest::Context(c.tool);
        item->moving = c.moving;
        item->selectedPoint = PointF(3, 3);
        item->selectedSegmentStart = 4;
        // 0 means that no grab is passed in: the item's own one is used and written back through
        // the pointer.
        unsigned char kind = 0;
        // The tool argument is TOOL_TRANSFORM in each case, even the zoom one; what varies the
        // result is the tool in the item's own context.
        const RectF r = item->FinishDragging(TOOL_TRANSFORM, &kind, nullptr, nullptr, 0, false);
        EXPECT_EQ(kind, c.moving);  // reported back
        EXPECT_EQ(item->preRenders, c.renders ? 1 : 0) << c.tool << "/" << int(c.moving);
        EXPECT_EQ(!IsEmptyRect(r), c.renders) << c.tool << "/" << int(c.moving);
        // Comparing with c.renders checks both directions: the markers come back to -1 after a
        // render, and (3, 3) and 4 are kept without one.
        EXPECT_EQ(item->selectedPoint == PointF(-1, -1), c.renders);
        EXPECT_EQ(item->selectedSegmentStart == -1, c.renders);
    }
    // A grab passed in replaces the item's own.
    auto item = RegionItem();
    item->WriteAppData() = itemtest::Context(TOOL_TRANSFORM);
    item->moving = 1;
    // The item's own 1 would render nothing with this tool, so the single render below comes from
    // the 4 passed in.
    unsigned char kind = 4;
    item->FinishDragging(TOOL_TRANSFORM, &kind, nullptr, nullptr, 0, false);
    EXPECT_EQ(item->moving, 4);
    EXPECT_EQ(item->preRenders, 1);
}

// ---------------------------------------------------------------- the stored record

TEST(ItemRecord, MapFilesHoldNoIdentityAndStartWithShow)
{
    itemstore::TempDir dir;
    for (const char* name : {"map.vltx", "map.vlt"}) {
        const wxString path = dir.File(name);
        auto item = StoredItem();
        {
            CXMLArchive ar(path, VLT_FILE_XML, true);
            ar.StartObjectGroup(ITEM_REGION);
            // The last argument selects the form: false leaves out the id, as a map file needs,
            // and true in the next test stores the snapshot form.
            item->Serialize(ar, 0, 27, false);
            ar.EndObjectGroup();
            // Close reports whether writing worked, and the scope ends the writing archive before
            // the same path is opened for reading.
            ASSERT_TRUE(ar.Close());
        }
        // Only the .vltx file is parsed as XML; the .vlt one is checked by loading it back.
        if (wxString(name).EndsWith(wxS("x"))) {
            const std::vector<std::string> expected = {"Show", "ShowAutoLabel", "Locked", "LockedProperties",
                                                       "GroupId", "Angle", "Children"};
            std::vector<std::string> names = GroupElementNames(path);
            // More elements may follow the common seven, so the list is cut before comparing.
            // Without this size check, resize could pad a short list with empty names.
            ASSERT_GE(names.size(), expected.size());
            names.resize(expected.size());
            EXPECT_EQ(names, expected);
        }
        auto loaded = LoadTarget();
        CXMLArchive ar(path, GetVLTFileType(path), false);
        // Reading has to enter the same group as writing did before the item's record can be
        // found.
        ar.StartObjectGroup(ITEM_REGION);
        loaded->Serialize(ar, 0, 27, false);
        ar.EndObjectGroup();
        EXPECT_TRUE(ar.IsOk()) << name;
        ExpectStoredAttributes(*loaded);
        EXPECT_EQ(loaded->itemID, 99) << name;  // not part of a map file
        // Loading must drop whatever was derived from the old state: the geometry is dirty again,
        // the cached bounds return to their unset form (-1, -1, 0) and the box is invalid.
        EXPECT_TRUE(loaded->geometryDirty);
        EXPECT_EQ(loaded->cachedBounds.X, -1.0f);
        EXPECT_EQ(loaded->cachedBounds.Y, -1.0f);
        EXPECT_EQ(loaded->cachedBounds.Width, 0.0f);
        EXPECT_FALSE(loaded->boundingBox.IsValid());
    }
}

TEST(ItemRecord, SnapshotsCarryTheIdTwiceAndTheBitmapSlots)
{
    Bitmap* renderSlot = nullptr;
    Bitmap* combinedSlot = nullptr;
    auto item = StoredItem();
    // The item holds the address of a slot, not a bitmap. The snapshot has to bring back these
    // same addresses, so two different slots are used to catch a swap.
    item->renderBitmap = &renderSlot;
    item->secondRenderBitmap = &combinedSlot;
    // slots the program handed out (a snapshot names no other)
    RegisterBitmapSlot(&renderSlot);
    RegisterBitmapSlot(&combinedSlot);
    std::vector<std::uint8_t> buffer;
    {
        CXMLArchive ar(buffer, true);
        item->Serialize(ar, 0, 27, true);
        ar.AddAttribute(XMLAttributeVLT::Size, 12345);  // what the container stores next
    }

    auto loaded = LoadTarget();
    CXMLArchive ar(buffer, false);
    // The id is stored twice: PeakID uses up the first copy and Serialize reads the second. One
    // read too many or too few would shift what follows, and 12345 would not come back.
    int peeked = -1;
    ar.PeakID(peeked);  // the container finds the item it reloads
    EXPECT_EQ(peeked, 41);
    loaded->Serialize(ar, 0, 27, true);
    EXPECT_EQ(loaded->itemID, 41);
    EXPECT_EQ(loaded->renderBitmap, &renderSlot);
    EXPECT_EQ(loaded->secondRenderBitmap, &combinedSlot);
    ExpectStoredAttributes(*loaded);
    int next = 0;
    ar.LoadAttribute(XMLAttributeVLT::Size, next);
    EXPECT_EQ(next, 12345);  // exactly one id was left for the item
    EXPECT_TRUE(ar.IsOk());
    EXPECT_TRUE(ar.IsExhausted());
    // The registered addresses are those of local variables, so they must be forgotten before this
    // test returns.
    ForgetBitmapSlot(&renderSlot);
    ForgetBitmapSlot(&combinedSlot);
}

TEST(ItemRecord, LoadedAnglesAreBroughtIntoTheTurn)
{
    // A snapshot restores every value bit for bit: an infinite angle arrives and becomes 0.
    const double inf = std::numeric_limits<double>::infinity();
    // -30 + 360 gives 330, and 720 is two whole turns. 1e300 needs a remainder: taking 360 off a
    // double of that size does not change it.
    const struct {
        double stored;
        double loaded;
    } cases[] = {{720.0, 0.0}, {-30.0, 330.0}, {1e300, std::fmod(1e300, 360.0)}, {inf, 0.0}, {-inf, 0.0}};
    for (const auto& c : cases) {
        std::vector<std::uint8_t> buffer;
        {
            auto item = RegionItem();
            item->rotationAngle = c.stored;
            CXMLArchive ar(buffer, true);
            item->Serialize(ar, 0, 27, false);
        }
        auto loaded = RegionItem();
        // Differs from each expected result, so a load that left the angle alone would fail.
        loaded->rotationAngle = 12.0;
        CXMLArchive ar(buffer, false);
        loaded->Serialize(ar, 0, 27, false);
        EXPECT_NEAR(loaded->rotationAngle, c.loaded, 1e-9) << c.stored;
    }
}

TEST(ItemRecord, ANotesCountBeyondTheDataLoadsNoMoreNotesThanThereAre)
{
    // The record of an item with one note, its count then raised past the data.
    std::vector<std::uint8_t> buffer;
    {
        auto item = RegionItem();
        item->AddNote(Note(wxS("Only"), wxS("note")));
        CXMLArchive ar(buffer, true);
        item->Serialize(ar, 0, 27, false);
    }
    // Show, ShowAutoLabel, Locked, LockedProperties (a byte each), GroupId (4), Angle (8).
    const size_t countAt = 4 + 4 + 8;
    // The notes count sits at byte 16, after four flags of one byte, the group number and the
    // angle. Any change to the order or size of these fields has to be carried over to countAt, or
    // the loop overwrites something else.
    ASSERT_GT(buffer.size(), countAt + 4);
    // 2 is just one more than the record holds; 0x7FFFFFFF is the largest 32-bit signed count.
    for (std::int32_t count : {2, 1000, 0x7FFFFFFF}) {
        std::vector<std::uint8_t> corrupt = buffer;
        std::memcpy(corrupt.data() + countAt, &count, sizeof count);
        auto loaded = RegionItem();
        CXMLArchive ar(corrupt, false);
        loaded->Serialize(ar, 0, 27, false);
        // Keeping the one real note or dropping it are both accepted; inventing more is not.
        EXPECT_LE(loaded->notes.size(), 1u) << count;
        // The capacity shows whether memory was set aside for the claimed count before the notes
        // themselves were read.
        EXPECT_LE(loaded->notes.capacity(), 4u) << count;
    }

    // The same in an XML file: a count no element follows fails the load, and no note is made.
    itemstore::TempDir dir;
    const wxString path = dir.File("notes.vltx");
    {
        auto item = RegionItem();
        item->AddNote(Note(wxS("Only"), wxS("note")));
        CXMLArchive ar(path, VLT_FILE_XML, true);
        ar.StartObjectGroup(ITEM_REGION);
        item->Serialize(ar, 0, 27, false);
        ar.EndObjectGroup();
        ASSERT_TRUE(ar.Close());
    }
    tinyxml2::XMLDocument doc;
    ASSERT_EQ(doc.LoadFile(path.utf8_str()), tinyxml2::XML_SUCCESS);
    tinyxml2::XMLElement* children = doc.RootElement()->FirstChildElement()->FirstChildElement("Children");
    ASSERT_NE(children, nullptr);
    // "Ct" carries the count of the notes. Only the number is changed and the one note element
    // stays, so the count no longer fits the content.
    children->SetAttribute("Ct", "500000000");
    ASSERT_EQ(doc.SaveFile(path.utf8_str()), tinyxml2::XML_SUCCESS);
    auto loaded = RegionItem();
    CXMLArchive ar(path, VLT_FILE_XML, false);
    ar.StartObjectGroup(ITEM_REGION);
    loaded->Serialize(ar, 0, 27, false);
    // Stricter than the snapshot case: the archive must report the failure, and not even the one
    // real note may be kept.
    EXPECT_FALSE(ar.IsOk());
    EXPECT_TRUE(loaded->notes.empty());
}

namespace {

// The bytes a record stores.
std::vector<std::uint8_t> StoredRecord(CItemProperties& record)
{
    std::vector<std::uint8_t> bytes;
    CXMLArchive ar(bytes, true);
    record.Serialize(ar);
    // Checked here, so that a failed write is reported as such and not as a difference between two
    // records.
    EXPECT_TRUE(ar.Close());
    return bytes;
}

// An item of the kind made now, beside a record its kind's constructor fills afresh.
template <class Item, class Record>
void ExpectMadeWithTheFreshRecord(const char* kind)
{
    // The calls at the end share these lines, so the trace adds the kind to a failure message.
    SCOPED_TRACE(kind);
    Record fresh;
    const std::vector<std::uint8_t> expected = StoredRecord(fresh);
    {
        Item first;
        EXPECT_EQ(StoredRecord(first.properties), expected);
        EXPECT_TRUE(first.properties == fresh);
        // a change to one item's record reaches no item made after it
        first.properties.m_name.Set(wxS("changed"));
        first.properties.ResetFlags();
    }
    // Made after the changed item is gone, so a default record altered through that item would
    // still show here.
    Item second;
    EXPECT_EQ(StoredRecord(second.properties), expected);
    EXPECT_TRUE(second.properties == fresh);
}

} // namespace

// An item made (by a read, a tool, a copy's target) starts with the record its kind's own
// constructor fills from the defaults, stored byte for byte, whatever items made before it had
// done to theirs.
TEST(ItemRecord, NewItemsStartWithTheRecordTheirKindFillsFromTheDefaults)
{
    // Each line pairs an item class with its own record class. A kind added here needs a public
    // properties member that can be compared with the record and has m_name and ResetFlags.
    ExpectMadeWithTheFreshRecord<CRegionItem, CRegionProperties>("region");
    ExpectMadeWithTheFreshRecord<CRoadItem, CRoadProperties>("road");
    ExpectMadeWithTheFreshRecord<CRiverItem, CRiverProperties>("river");
    ExpectMadeWithTheFreshRecord<CLabelItem, CLabelProperties>("label");
    ExpectMadeWithTheFreshRecord<CFeatureItem, CFeatureProperties>("feature");
}
