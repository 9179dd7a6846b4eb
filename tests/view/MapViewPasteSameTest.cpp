// A paste with its shortcuts (the copies of a group drawn once after the whole paste, on the
// worker threads where their kind allows; an inserted item's parent found without walking the
// map) leaves everything as the plain paste does: each case is built twice from the same seed,
// with the same item ids, pasted once each way, and the map's bytes (the undo snapshot the paste
// wrote, bitmap slots named by their order), the undo step, the selection, the landmass's
// combined bitmap and the view's back buffer are compared.
#include "ViewTestSupport.h"

#include <cstring>
#include <random>

#include "archive/files/XMLArchive.h"
#include "frame/MainFrameEvents.h"
#include "items/landmass/AllKindsMap.h"

using namespace Gdiplus;
using namespace viewtest;

namespace {

// The layers entries posted to the main frame, as text, taken (and freed) as the frame takes them.
class EntryRecorder : public wxEvtHandler
{
public:
    // Returning true for whatever arrives marks it as handled, so nothing travels on to another
    // handler. Messages other than the layers one are dropped without a record.
    bool ProcessEvent(wxEvent& event) override
    {
        // The cast is tested along with the event type because the payload can be taken only from
        // a command event.
        auto* command = dynamic_cast<wxCommandEvent*>(&event);
        if (command != nullptr && event.GetEventType() == UWM_LAYERS_ADD_MULTIPLEITEMS)
            for (const CLayersItem& e : TakeLayersItems(*command))
                entries.push_back(wxString::Format("%d %d %d %d %d %d %d %d %d ", e.GetLandmassPosition(),
                                                   e.GetParentPosition(), e.GetSecondParentPosition(),
                                                   e.GetItemPosition(), int(e.GetParentItemType()),
                                                   int(e.GetSecondParentItemType()), int(e.GetItemType()),
                                                   int(e.GetRootType()), int(e.GetVisible())) +
                                  e.GetItemName());
        return true;
    }
    std::vector<wxString> entries;
};

// What a paste left.
struct Outcome {
    std::vector<wxString> entries;       // the layers entries it posted
    std::vector<std::uint8_t> bytes;     // the map as the undo store writes it, slots by number
    // Compared on the raw bytes, before Canonical() renames the slots. Both sides come from the
    // same run there, so the slot addresses in them agree.
    bool snapshotMatches = false;        // the store's newest snapshot holds those bytes
    // Run() sets 0 when nothing can be undone, 1 for a single step, and 2 when something can still
    // be undone after one undo.
    int steps = 0;                       // undo steps the paste left
    UndoRedoParams step;
    std::vector<int> selected, ids;
    std::vector<std::uint32_t> combined, screen;
    // The pixels are flat lists, so the widths are kept beside them: 200 x 100 and 100 x 200 give
    // lists of equal length.
    int combinedWidth = 0, screenWidth = 0;
    size_t pasted = 0;
};

// The seeded maps: one builder per case, each given the fixture's helpers.
enum class Case { EveryKind, EveryLeafKind, Landmass, IntoRoom, Identical, SharedEnds, Huge, Random, Empty };

struct PasteSame : MapViewFixture {
    void SetUp() override
    {
        mapSize = wxSize(800, 600);
        // Run() sets the id counter back to this value before it builds, which gives the plain and
        // the fast run the same ids. TearDown() then moves the counter past the range, so later
        // items in this process do not take ids used here.
        firstId = g_lastItemID + 100000;
    }
    void TearDown() override
    {
        Close();
        g_lastItemID = std::max(g_lastItemID, firstId + 100000);
    }
    // Called at the start of each Run() and again from TearDown(). The fixture's own teardown runs
    // only while a view exists, and the reset makes a second call in a row do nothing.
    void Close()
    {
        for (CItem* item : clipboard)
            delete item;
        clipboard.clear();
        if (view) {
            MapViewFixture::TearDown();
            view.reset();
        }
    }
    // The host gets pointers to this fixture's members, so they must outlive the view. The
    // recorder is emptied last, which leaves out entries that opening the map may have posted.
    void Open2()
    {
        Open();
        GetViewHost().clipboardItems = &clipboard;
        GetViewHost().transferItems = &transfer;
        GetViewHost().clipboardFromCut = &fromCut;
        GetViewHost().advancedSettings.centerZoomedOut = false;
        GetViewHost().frame = &entries;
        entries.entries.clear();
    }
    // Slots as the document gives them: parents of two, the rest one, their children too.
    void GiveSlots(CItem* item)
    {
        // Walks the item and its descendants, parent first. Ids are handed out in walking order,
        // so two maps built alike get the same id on the same item as long as the counter starts
        // at firstId.
        auto* parent = dynamic_cast<CParentItem*>(item);
        const ItemType kind = item->GetItemType();
        // Being a CParentItem is not enough for two slots: the kind must also be one of these six.
        // Other parents get one slot, but their children are still visited below.
        if (parent != nullptr && (kind == ITEM_CLOSED_AREA || kind == ITEM_CORRIDOR || kind == ITEM_CAVE ||
                                  kind == ITEM_WALL || kind == ITEM_CITY_WALL || kind == ITEM_LEGEND))
            parent->AssignRenderBitmap(doc->NewBitmapHolder(), doc->NewBitmapHolder());
        else
            item->AssignRenderBitmap(doc->NewBitmapHolder());
        item->SetItemID(CItem::GetNewUniqueID());
        if (parent == nullptr)
            return;
        // The list pointer is null for a kind the parent has no array for, so all kinds can be
        // tried without knowing the parent's type.
        for (int k = 0; k < CLandmassItem::kKindCount; ++k)
            if (std::vector<CItem*>* list = parent->GetItemArrayForItem(static_cast<ItemType>(k)))
                for (CItem* child : *list)
                    if (child != nullptr)
                        GiveSlots(child);
    }
    // The item goes straight into the base's list with neither slots nor an id; the loop at the
    // end of Build() gives it both. No undo step is made.
    CItem* Put(ItemType kind, RectF rect, const wxString& name = wxString())
    {
        CItem* child = landtest::MakeChild(kind, rect);
        if (!name.empty())
            child->SetName(name);
        base->lists[kind].push_back(child);
        return child;
    }
    static bool IsParentKind(ItemType kind)
    {
        // The same six kinds as in GiveSlots(). A change to one list has to be made in the other.
        return kind == ITEM_CLOSED_AREA || kind == ITEM_CORRIDOR || kind == ITEM_CAVE || kind == ITEM_WALL ||
               kind == ITEM_CITY_WALL || kind == ITEM_LEGEND;
    }
    void Build(Case which)
    {
        // The generator is local and has a fixed seed, so both runs draw the same numbers and
        // build the same map.
        std::mt19937 random(29);
        // Gives a whole number from 0 to span - 1: at(700) + at(100) / 100 lies between 0 and
        // 699.99.
        const auto at = [&random](float span) { return float(random() % unsigned(span)); };
        switch (which) {
        case Case::EveryKind:
            allkinds::FillChildren(*base);
            break;
        // The island goes into the document's landmass list and not into the base's lists, so the
        // closing loop does not reach it. It gets its slots and ids here, the island before its
        // contents.
        case Case::Landmass: {
            // an island holding every kind (nested parents too), and an item beside it
            auto* island = new CLandmassItem();
            allkinds::Fill(*island);
            island->AssignRenderBitmap(doc->NewBitmapHolder(), doc->NewBitmapHolder());
            island->SetItemID(CItem::GetNewUniqueID());
            island->SetName("Isle");
            for (int k = 0; k < CLandmassItem::kKindCount; ++k)
                if (CLandmassItem::HoldsKind(static_cast<ItemType>(k)))
                    for (CItem* item : island->lists[k])
                        GiveSlots(item);
            doc->DocVarsGetPointer()->m_landmasses.push_back(island);
            Put(ITEM_REGION, RectF(720, 500, 40, 40), "Beside");
            break;
        }
        case Case::EveryLeafKind: {
            // Twelve items to a row. For n = 13 the column is 1 and the row is 1, so the item
            // stands at x = 20 + 62 + 0.37 = 82.37 and y = 30 + 55 + 0.61 = 85.61, off the whole
            // pixels.
            int n = 0;
            for (ItemType kind : landtest::HeldKinds())
                if (!IsParentKind(kind))
                    for (int copy = 0; copy < 2; ++copy, ++n)
                        Put(kind, RectF(20.0f + float(n % 12) * 62.0f + 0.37f, 30.0f + float(n / 12) * 55.0f + 0.61f,
                                        45.0f, 35.0f),
                            wxString::Format("Item %d", n));
            break;
        }
        case Case::IntoRoom: {
            // a room, and items of the kinds it takes in and of others; pasted with the room
            // selected, the copies go to its centre, into it where it takes their kind
            Put(ITEM_CLOSED_AREA, RectF(400, 300, 300, 200), "Hall");
            const ItemType kinds[] = {ITEM_POOL,   ITEM_STAIRS, ITEM_STRUCTURE, ITEM_PATH,   ITEM_STREAM,
                                      ITEM_REGION, ITEM_ZONE,   ITEM_WALL,      ITEM_BRIDGE, ITEM_PLOT};
            int n = 0;
            for (ItemType kind : kinds)
                for (int copy = 0; copy < 2; ++copy, ++n)
                    Put(kind, RectF(20.0f + float(n % 6) * 60.0f, 30.0f + float(n / 6) * 60.0f, 40.0f, 30.0f),
                        wxString::Format("In %d", n));
            break;
        }
        case Case::Identical:
            // Twelve regions and twelve roads with one rectangle and one name: within a kind, the
            // id and the place in the list are what tell the items apart.
            for (int i = 0; i < 24; ++i)
                Put(i % 2 == 0 ? ITEM_REGION : ITEM_ROAD, RectF(100.5f, 80.25f, 60, 40), "Same");
            break;
        case Case::SharedEnds:
            // lines and roads meeting end to end, and areas sharing corners
            for (int i = 0; i < 16; ++i) {
                // The step equals the width, so one rectangle ends where the next begins: i = 1
                // covers 70 to 100 and i = 2 starts at 100. Road and line heights run 0, 30, 60
                // and repeat, which brings in flat ones too.
                const float x = 40.0f + 30.0f * float(i);
                Put(i % 2 == 0 ? ITEM_ROAD : ITEM_LINE, RectF(x, 200.0f, 30.0f, 30.0f * float(i % 3)), "End");
                Put(ITEM_ZONE, RectF(x, 300.0f, 30.0f, 30.0f), "Corner");
            }
            break;
        case Case::Huge:
            // One item lies on the 800 x 600 map, two lie far off it to the right and to the left,
            // and the last starts on it and runs 100,000 wide.
            Put(ITEM_REGION, RectF(30, 30, 40, 40), "Near");
            Put(ITEM_ZONE, RectF(1.0e6f, 2.5e5f, 40, 40), "Far");
            Put(ITEM_ROAD, RectF(-3.0e5f, 120, 50, 50), "West");
            Put(ITEM_PLOT, RectF(200, 200, 1.0e5f, 30), "Long");
            break;
        case Case::Random: {
            const ItemType kinds[] = {ITEM_REGION, ITEM_ZONE, ITEM_BOUNDARY, ITEM_PLOT, ITEM_ROAD, ITEM_STRUCTURE,
                                      ITEM_SHAPE, ITEM_LINE, ITEM_WATER, ITEM_RIVER, ITEM_POOL, ITEM_BUILDING};
            for (int i = 0; i < 150; ++i)
                Put(kinds[random() % std::size(kinds)],
                    RectF(at(700) + at(100) / 100.0f, at(500) + at(100) / 100.0f, 10.0f + at(60), 10.0f + at(60)),
                    wxString::Format("R%d", i));
            break;
        }
        case Case::Empty:
            // The map holds an item, but Run() copies nothing in this case, so the clipboard is
            // empty at the paste.
            Put(ITEM_REGION, RectF(30, 30, 40, 40), "Alone");
            break;
        }
        // Runs for all cases, after the items are in their lists. Ids therefore follow the order
        // of kinds, not the order of the Put() calls.
        for (int k = 0; k < CLandmassItem::kKindCount; ++k)
            if (CLandmassItem::HoldsKind(static_cast<ItemType>(k)))
                for (CItem* item : base->lists[k])
                    GiveSlots(item);
    }
    // The map's bytes as the undo store writes them, each bitmap slot's address replaced by its
    // place among the document's slots (the two runs allocate them at different addresses).
    std::vector<std::uint8_t> MapBytes()
    {
        std::vector<std::uint8_t> bytes;
        {
            // The inner block ends the archive's life before the bytes are returned, so nothing
            // still refers to the vector.
            CXMLArchive ar(bytes, true);
            // These arguments have to give the same bytes as the undo store writes; otherwise
            // snapshotMatches is false for both runs.
            doc->DocVarsGetPointer()->Serialize(ar, 0, 27, nullptr, nullptr, true);
            ar.Close();
        }
        return bytes;
    }
    // Takes a copy and searches it at every offset, since an address may start at any byte. The
    // slot at index 4 is written as 5; counting from 1 keeps a slot apart from a null pointer.
    std::vector<std::uint8_t> Canonical(std::vector<std::uint8_t> bytes)
    {
        for (size_t i = 0; i < doc->GetBitmapHolderCount(); ++i) {
            const std::uint64_t address = reinterpret_cast<std::uintptr_t>(doc->GetBitmapHolder(i));
            const std::uint64_t number = i + 1;
            // Written as a sum because bytes.size() - 8 would wrap round to a huge number for
            // fewer than eight bytes.
            for (size_t at = 0; at + 8 <= bytes.size(); ++at)
                if (std::memcmp(&bytes[at], &address, 8) == 0)
                    std::memcpy(&bytes[at], &number, 8);
        }
        return bytes;
    }

    Outcome Run(Case which, PasteOrigin origin, bool shortcuts)
    {
        // The order matters: the old view goes first, then the counter is set back, then the new
        // map is opened and built, so ids taken while opening are alike in both runs too.
        Close();
        g_lastItemID = firstId;
        Open2();
        Build(which);
        view->ReRenderAll(view->GetOversizedMapBounds(), true, false, nullptr, UNDO_ACTION_NONE, UNDO_TARGET_NONE);
        // The undo history starts from the built and rendered map, so a step found after the paste
        // is not one from building.
        doc->CreateDocVarsBaseline(50);
        view->TriggerScreenUpdate(SCREEN_UPDATE_FULL, nullptr, PointF(-1, -1));
        Pump(30);
        if (which == Case::Landmass) {
            CLandmassItem* island = doc->DocVarsGetPointer()->m_landmasses.back();
            island->SetSelected(true, PointF(0, 0), *view->GetAppData());
            view->ProcessCopyCut(false, true);
        } else if (which != Case::Empty) {
            if (which == Case::IntoRoom) {
                // The room is left out of the copy, because it is the target of the paste and is
                // selected alone further down.
                for (int k = 0; k < CLandmassItem::kKindCount; ++k)
                    if (k != ITEM_CLOSED_AREA)
                        for (CItem* item : base->lists[k])
                            base->AddItemToSelection(item, PointF(-1, -1), *view->GetAppData(), true);
            } else {
                base->SelectAllChildren(true);
            }
            view->ProcessCopyCut(false, true);
        }
        // The copied items are still selected at this point. Without this the paste would start
        // from that selection, and the room would not be the only selected item.
        view->DeselectAllItems(false, false, nullptr);
        if (which == Case::IntoRoom)
            base->AddItemToSelection(base->lists[ITEM_CLOSED_AREA].front(), PointF(-1, -1), *view->GetAppData(),
                                     true);
        // Emptied just before the paste, so that areas left over from building and selecting do
        // not enter the dirty rectangle compared later.
        view->EmptyDirtyRegion();
        // Set for all origins, between whole pixels.
        view->GetAppData()->m_ptMouse = PointF(333.5f, 222.25f);
        const size_t before = view->GetVectorAllIDs().size();

        view->SetPasteShortcuts(shortcuts);
        view->ProcessPaste(origin, true, 1.0, true);
        // Switched back on straight after the paste, so the pumping and the undo that follow run
        // under the same setting both times.
        view->SetPasteShortcuts(true);
        Pump(30);

        Outcome out;
        out.entries = entries.entries;
        if (which == Case::IntoRoom) {
            EXPECT_GT(base->lists[ITEM_CLOSED_AREA].front()->GetChildrenCount(), 0) << "nothing went into the room";
        }
        const std::vector<std::uint8_t> bytes = MapBytes();
        const CUpdateMgr* undo = doc->GetUpdateMgr();
        // The step count also picks the slot: 1 is the snapshot after the paste, 0 the baseline.
        // For the empty buffer the map must therefore still equal its baseline.
        out.steps = undo->CanUndo() ? 1 : 0;
        const ArchiveBytes slot = undo->GetSlotBytes(out.steps);
        out.snapshotMatches = std::equal(bytes.begin(), bytes.end(), slot.begin(), slot.end());
        out.bytes = Canonical(bytes);
        out.step = doc->DocVarsGetPointer()->GetUndoRedoParams();
        out.selected = view->GetVectorSelectedIDs();
        out.ids = view->GetVectorAllIDs();
        out.pasted = out.ids.size() - before;
        out.combined = PixelsOf(*base->GetCombinedBitmapSlot(), &out.combinedWidth);
        out.screen = PixelsOf(view->GetViewBitmap(), &out.screenWidth);
        // the one step: undo takes the paste off whole
        if (out.steps == 1) {
            // Undo changes the map, so it comes after everything else has been read. A paste that
            // left two steps would give 2 here and fail the check for one step.
            doc->DocVarsUndo();
            out.steps += doc->GetUpdateMgr()->CanUndo() ? 1 : 0;
        }
        return out;
    }

    // Run() closes the previous map, so an Outcome holds copies and no pointers into a view. That
    // allows the plain result to be compared after the fast run has replaced its map.
    void ExpectSame(Case which, PasteOrigin origin, const char* label)
    {
        SCOPED_TRACE(label);
        const Outcome plain = Run(which, origin, false);
        const Outcome fast = Run(which, origin, true);
        EXPECT_EQ(fast.pasted, plain.pasted);
        EXPECT_EQ(fast.entries, plain.entries);
        EXPECT_TRUE(plain.snapshotMatches);
        EXPECT_TRUE(fast.snapshotMatches);
        EXPECT_EQ(fast.steps, plain.steps);
        // Compared inside EXPECT_TRUE, so a failure prints the two sizes and not the contents of
        // long vectors.
        EXPECT_TRUE(fast.bytes == plain.bytes) << "the map's bytes differ (" << fast.bytes.size() << " against "
                                               << plain.bytes.size() << ")";
        EXPECT_EQ(fast.step.undoTarget, plain.step.undoTarget);
        EXPECT_EQ(fast.step.undoAction, plain.step.undoAction);
        EXPECT_EQ(fast.step.itemIds, plain.step.itemIds);
        // Exact equality, without a tolerance: both ways must arrive at the very same floats.
        EXPECT_EQ(fast.step.dirty.X, plain.step.dirty.X);
        EXPECT_EQ(fast.step.dirty.Y, plain.step.dirty.Y);
        EXPECT_EQ(fast.step.dirty.Width, plain.step.dirty.Width);
        EXPECT_EQ(fast.step.dirty.Height, plain.step.dirty.Height);
        EXPECT_EQ(fast.selected, plain.selected);
        EXPECT_EQ(fast.ids, plain.ids);
        EXPECT_EQ(fast.combinedWidth, plain.combinedWidth);
        EXPECT_TRUE(fast.combined == plain.combined) << "the combined bitmap differs";
        EXPECT_EQ(fast.screenWidth, plain.screenWidth);
        EXPECT_TRUE(fast.screen == plain.screen) << "the view's back buffer differs";
        // Two runs that both did nothing would agree on all the checks above, so the plain run
        // must also show that it pasted, posted entries and left a step.
        if (which != Case::Empty) {
            EXPECT_GT(plain.pasted, 0u);
            EXPECT_FALSE(plain.entries.empty());
            EXPECT_EQ(plain.steps, 1) << "a paste is one undo step";
        } else {
            EXPECT_EQ(plain.pasted, 0u);
        }
    }

    int firstId = 0;
    EntryRecorder entries;
    // Close() deletes what the clipboard holds, so a test must not keep pointers to those items
    // past a Run().
    std::vector<CItem*> clipboard, transfer;
    bool fromCut = false;
};

TEST_F(PasteSame, EveryKindAndEveryLeafKindPastedByMenuAndAtThePoint)
{
    // Seven comparisons in this test, each building its map twice, make fourteen builds.
    for (PasteOrigin origin : {PASTE_MENU, PASTE_AT_POINT}) {
        ExpectSame(Case::EveryKind, origin, origin == PASTE_MENU ? "every kind, menu" : "every kind, at the point");
        ExpectSame(Case::EveryLeafKind, origin,
                   origin == PASTE_MENU ? "every leaf kind, menu" : "every leaf kind, at the point");
    }
    ExpectSame(Case::EveryLeafKind, PASTE_LAYERS, "every leaf kind, from the layers window");
    ExpectSame(Case::Landmass, PASTE_MENU, "a landmass of every kind");
    ExpectSame(Case::IntoRoom, PASTE_MENU, "into a selected room");
}

TEST_F(PasteSame, IdenticalCopiesSharedEndsHugeCoordinatesRandomAndEmptyBuffers)
{
    const std::pair<Case, const char*> cases[] = {{Case::Identical, "identical copies"},
                                                  {Case::SharedEnds, "shared endpoints"},
                                                  {Case::Huge, "huge coordinates"},
                                                  {Case::Random, "seeded mixture"},
                                                  {Case::Empty, "empty buffer"}};
    // The label reaches SCOPED_TRACE, so a failure inside ExpectSame() names its case.
    for (const auto& [which, label] : cases)
        ExpectSame(which, PASTE_MENU, label);
    ExpectSame(Case::Random, PASTE_AT_POINT, "seeded mixture at the point");
}

} // namespace
