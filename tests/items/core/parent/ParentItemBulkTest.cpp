// Queries over the items below a parent (ids, selected items, notes, display names) and the
// one-item point commands passed to a selected child.
#include <gtest/gtest.h>

#include "items/MergeTestSupport.h"
#include "archive/files/NoteFragments.h"
#include "items/core/DirtyRect.h"
#include "properties/overland/RegionProperties.h"

using namespace Gdiplus;
using coretest::CLeaf;
using mergetest::CCommandLeaf;
using mergetest::CMergeParent;
using mergetest::R;

namespace {

// Keeps the order given, which the tests compare element by element. The items are dereferenced,
// so none may be null.
std::vector<int> IdsOf(std::initializer_list<CItem*> items)
{
    std::vector<int> ids;
    for (CItem* item : items)
        ids.push_back(item->GetItemID());
    return ids;
}

CNotesProperties Note(const wxString& title, const wxString& body)
{
    CNotesProperties note;
    note.m_title = title;
    // The body goes into the markup as it is, so the tests pass plain words. The only question
    // marks are the two of the XML declaration, which lets a test count declarations by counting
    // them.
    note.m_text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<richtext version=\"1.0.0.0\">\n<paragraph>" + body +
                  "</paragraph>\n</richtext>\n";
    return note;
}

// A landmass holding a room with a wall with a door, an empty cave and a feature.
struct Tree {
    // The land member is built before this body runs, so children can be added to it here. The
    // pointers refer to items handed to their parents and are not deleted by the tests.
    Tree()
    {
        room = land.Add(new CMergeParent(ITEM_CLOSED_AREA, R(0, 0, 200, 200), {ITEM_WALL, ITEM_STRUCTURE}));
        wall = room->Add(new CMergeParent(ITEM_WALL, R(10, 10, 100, 5), {ITEM_DOOR_WINDOW}));
        door = wall->Add(new CLeaf(ITEM_DOOR_WINDOW, R(20, 10, 10, 5), PATH_KIND_POINT));
        cave = land.Add(new CMergeParent(ITEM_CAVE, R(250, 250, 100, 100), {ITEM_WATER}));
        feature = land.Add(new CLeaf(ITEM_FEATURE, R(300, 20, 10, 10), PATH_KIND_POINT));
    }
    // Links and labels are allowed although the tree has none, because the test of display names
    // adds one of each.
    CMergeParent land{ITEM_LANDMASS, R(0, 0, 400, 400), {ITEM_CLOSED_AREA, ITEM_CAVE, ITEM_FEATURE, ITEM_LINK, ITEM_LABEL}};
    CMergeParent* room = nullptr;
    CMergeParent* wall = nullptr;
    CLeaf* door = nullptr;
    CMergeParent* cave = nullptr;
    CLeaf* feature = nullptr;
};

} // namespace

TEST(ParentBulk, AllIdsComeInPreOrderEachParentBeforeItsChildren)
{
    Tree t;
    // The value already in the vector must still be in front afterwards: the call appends and does
    // not clear.
    std::vector<int> ids{-5};
    t.land.GetVectorAllIDs(&ids);
    std::vector<int> expected{-5};
    // The walk goes down the whole room branch, to the wall and its door, before it reaches the
    // cave.
    for (int id : IdsOf({&t.land, t.room, t.wall, t.door, t.cave, t.feature}))
        expected.push_back(id);
    EXPECT_EQ(expected, ids);
}

TEST(ParentBulk, SelectedItemsAreTheParentItselfOrTheSelectionBelowIt)
{
    Tree t;
    CLeaf* a = t.room->Add(new CLeaf(ITEM_STRUCTURE, R(50, 50, 10, 10)));
    CLeaf* b = t.room->Add(new CLeaf(ITEM_STRUCTURE, R(70, 50, 10, 10)));
    // Selected in the reverse of the order they were added, so that the expected b before a shows
    // the selection's order and not the list's.
    t.room->Select(b);
    t.room->Select(a);
    t.land.Select(t.feature);
    t.land.ListHolder(t.room);

    std::vector<CItem*> items;
    std::vector<int> ids;
    t.land.GetVectorAllSelectedItems(&items);
    t.land.GetVectorSelectedIDs(&ids);
    // The landmass's own selected child comes ahead of those in the listed room, and the ids
    // follow the same order as the items.
    EXPECT_EQ((std::vector<CItem*>{t.feature, b, a}), items);
    EXPECT_EQ(IdsOf({t.feature, b, a}), ids);

    // A selected landmass answers for itself alone, whatever is selected inside it.
    t.land.selected = true;
    // Emptied so that nothing from the first pair of calls mixes with the second.
    items.clear();
    ids.clear();
    t.land.GetVectorAllSelectedItems(&items);
    t.land.GetVectorSelectedIDs(&ids);
    EXPECT_EQ(std::vector<CItem*>{&t.land}, items);
    EXPECT_EQ(IdsOf({&t.land}), ids);
}

TEST(ParentBulk, FractalCommandsGoToTheChildSelectedLast)
{
    using Command = bool (CItem::*)(CPointEditToolSettings, RectF*);
    // The three commands share one signature, so one loop covers them. The name is also the text
    // that the child is expected to have recorded.
    const struct {
        Command command;
        const char* name;
    } commands[] = {
        {&CItem::ReFracterize, "ReFracterize"},
        {&CItem::IncreaseFracterzation, "IncreaseFracterzation"},
        {&CItem::RemoveFractalization, "RemoveFractalization"},
    };
    for (const auto& c : commands) {
        CMergeParent land(ITEM_LANDMASS, R(0, 0, 400, 400), {ITEM_REGION});
        auto* first = land.Add(new CCommandLeaf(ITEM_REGION, R(10, 10, 50, 50)));
        auto* last = land.Add(new CCommandLeaf(ITEM_REGION, R(100, 10, 50, 50)));
        // The name means last in the list, not in the selection. This child answers false, so a
        // command sent to it by mistake would also show in the return value.
        last->answer = false;
        land.Select(last);
        land.Select(first);  // selected last, though earlier in the list

        RectF dirty;
        EXPECT_TRUE((land.*c.command)(CPointEditToolSettings(), &dirty)) << c.name;
        EXPECT_EQ(std::vector<std::string>{c.name}, first->commands);
        EXPECT_TRUE(last->commands.empty());
        EXPECT_TRUE(dirty.Equals(first->area));
        // The chosen child's area is both handed to the caller and used for a single redraw of the
        // parent.
        EXPECT_EQ(1, land.preRenderCombined);
        EXPECT_TRUE(land.lastCombinedRect.Equals(first->area));

        // Nothing selected: false and an empty area; a selected parent works on its own outline.
        land.selectedChildren.clear();
        // Filled beforehand, so an empty area afterwards proves that the call wrote it.
        dirty = R(1, 2, 3, 4);
        EXPECT_FALSE((land.*c.command)(CPointEditToolSettings(), &dirty));
        EXPECT_TRUE(IsEmptyRect(dirty));
        land.Select(first);
        // The child stays selected as well, so the count below shows that the parent's own
        // selection takes precedence.
        land.selected = true;
        (land.*c.command)(CPointEditToolSettings(), &dirty);
        EXPECT_EQ(1u, first->commands.size()) << "a selected parent does not pass the command on";
        EXPECT_TRUE(IsEmptyRect(land.lastCombinedRect));
        // One redraw came from the first call, so the two later calls added at least two more,
        // even though one of them returned false.
        EXPECT_GE(land.preRenderCombined, 3);
    }
}

TEST(ParentBulk, SimplificationGoesToTheChildSelectedFirstAndAlwaysWritesTheArea)
{
    // The choice is the reverse of the fractal commands: of two selected children the one selected
    // first gets the call.
    CMergeParent land(ITEM_LANDMASS, R(0, 0, 400, 400), {ITEM_REGION});
    auto* first = land.Add(new CCommandLeaf(ITEM_REGION, R(10, 10, 50, 50)));
    auto* later = land.Add(new CCommandLeaf(ITEM_REGION, R(100, 10, 50, 50)));
    land.Select(first);
    land.Select(later);

    int before = 0, after = 0;
    RectF dirty;
    EXPECT_TRUE(land.SimplifyItemPath(2.0, before, after, &dirty));
    EXPECT_EQ(std::vector<std::string>{"SimplifyItemPath"}, first->commands);
    EXPECT_TRUE(later->commands.empty());
    // Both counts come from the child through the references, and the parent passes them on
    // unchanged.
    EXPECT_EQ(10, before);
    EXPECT_EQ(4, after);
    EXPECT_TRUE(dirty.Equals(first->area));
    EXPECT_TRUE(land.lastCombinedRect.Equals(first->area));

    // A child that changes nothing: false, the area emptied, no re-render.
    first->answer = false;
    EXPECT_FALSE(land.SimplifyItemPath(2.0, before, after, &dirty));
    EXPECT_TRUE(IsEmptyRect(dirty));
    // Still the one redraw of the successful call. A fractal command redraws even when it returns
    // false, simplification does not.
    EXPECT_EQ(1, land.preRenderCombined);

    // Nothing selected, or a selected parent whose outline does not change.
    for (bool selfSelected : {false, true}) {
        land.selectedChildren.clear();
        land.selected = selfSelected;
        // Refilled in each round, so each of the two refusals has to empty it by itself.
        dirty = R(1, 2, 3, 4);
        EXPECT_FALSE(land.SimplifyItemPath(2.0, before, after, &dirty));
        EXPECT_TRUE(IsEmptyRect(dirty));
    }
    // Only the two calls made while the child was selected and the parent was not have reached it.
    EXPECT_EQ(2u, first->commands.size());
}

TEST(ParentBulk, NotesOfTheSubtreeAreMergedIntoOneDocument)
{
    Tree t;
    EXPECT_TRUE(t.land.GetAllChildrenNotes().empty());

    // Notes on one deeply nested child only come back unchanged.
    t.door->notes.push_back(Note("Door", "Locked"));
    const wxString doorNotes = t.door->GetAllNotesCombined();
    ASSERT_FALSE(doorNotes.empty());
    // The door lies three levels below the landmass. With a single noted item its document comes
    // back as it is, without being merged into another.
    EXPECT_EQ(doorNotes, t.land.GetAllChildrenNotes());

    // The landmass's own notes come first, then each child's in child order.
    t.land.notes.push_back(Note("Land", "Coast"));
    t.feature->notes.push_back(Note("Tree", "Old"));
    // The expected text joins from left to right in the order of the walk: land with door first,
    // and that result with the feature.
    const wxString expected = MergeCombinedNotes(MergeCombinedNotes(t.land.GetAllNotesCombined(), doorNotes),
                                                 t.feature->GetAllNotesCombined());
    const wxString all = t.land.GetAllChildrenNotes();
    EXPECT_EQ(expected, all);
    EXPECT_LT(all.find("Coast"), all.find("Locked"));
    EXPECT_LT(all.find("Locked"), all.find("Old"));
    // One declaration holds two question marks and no note has any, so half the count is the
    // number of declarations.
    EXPECT_EQ(1, all.Freq('?') / 2);  // one XML declaration
}

TEST(ParentBulk, NotesOfThousandsOfChildrenJoinInOneDocument)
{
    // Merging rebuilt the whole document for every child with notes, so a map with many noted
    // items hung the joining; each merge now costs only what it adds.
    CMergeParent land{ITEM_LANDMASS, R(0, 0, 400, 400), {ITEM_FEATURE}};
    const int count = 20000;
    for (int i = 0; i < count; ++i) {
        CLeaf* leaf = land.Add(new CLeaf(ITEM_FEATURE, R(float(i % 400), 0, 1, 1), PATH_KIND_POINT));
        // Only the last child has a different body, so the end of the joined text shows that the
        // children's order was kept to the last one.
        leaf->notes.push_back(Note("N", i == count - 1 ? "Last" : "x"));
    }
    const wxString all = land.GetAllChildrenNotes();
    EXPECT_EQ(1, all.Freq('?') / 2);  // one XML declaration
    int pages = 0;
    // Each search starts one character after the previous hit, so a mark is counted once and the
    // loop ends.
    for (size_t at = all.find("pagebreak=\"1\""); at != wxString::npos; at = all.find("pagebreak=\"1\"", at + 1))
        ++pages;
    EXPECT_EQ(count, pages);  // one titled page per child
    // The closing tags directly after the last body show that the document is closed after the
    // last child's text.
    EXPECT_TRUE(all.EndsWith("Last</paragraph>\n</richtext>\n"));
}

TEST(ParentBulk, FullNameOfALayersEntryByKind)
{
    Tree t;
    auto* link = t.land.Add(new CLinkItem());
    // Only the file name is expected as the display name, not the folders in front of it.
    link->properties.SetFilePath("/maps/notes/town.pdf");
    auto* label = t.land.Add(new mergetest::CRecordingLabel(R(5, 5, 10, 10), "Old Harbour"));
    auto record = std::make_shared<CRegionProperties>();
    record->m_name.Set("Whispering Wood");
    t.feature->record = record;

    // The position is the index within the list of the entry's kind, which is why link, label and
    // feature can each be 0. The stored name differs from every real one, so using it as the
    // fallback is visible.
    auto entry = [](ItemType kind, int position, const wxString& stored) {
        CLayersItem e;
        e.SetItemType(kind);
        e.SetItemPosition(position);
        e.SetItemName(stored);
        return e;
    };
    EXPECT_EQ("town.pdf", t.land.GetFullChildName(entry(ITEM_LINK, 0, "stored")));
    // Compared with the label's own text, so the check holds for whatever form the label gives it.
    EXPECT_EQ(label->GetText(), t.land.GetFullChildName(entry(ITEM_LABEL, 0, "stored")));
    EXPECT_EQ("Whispering Wood", t.land.GetFullChildName(entry(ITEM_FEATURE, 0, "stored")));
    EXPECT_EQ("stored", t.land.GetFullChildName(entry(ITEM_FEATURE, 3, "stored")));  // no such child
    t.feature->record.reset();
    // The child exists this time, but without a record the entry's stored name is the answer
    // again.
    EXPECT_EQ("stored", t.land.GetFullChildName(entry(ITEM_FEATURE, 0, "stored")));  // no record to ask
}
