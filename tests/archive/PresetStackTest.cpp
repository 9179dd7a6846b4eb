// Preset stacks in memory: one list per kind, duplicates by file, depth eviction, and a kind
// keeping one list after another list was emptied.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "archive/settings/PresetStack.h"

namespace {

// The file name doubles as the preset name, so a test can compare short names such as "a1" while
// the stack tells duplicates apart by the full path. No file is created; the path is plain text
// here.
CPreset MakePreset(ItemType type, const std::string& file)
{
    CPreset p;
    p.m_itemType = type;
    p.m_filePath = wxString::FromUTF8("/themes/My Theme/" + file);
    p.m_presetName = wxString::FromUTF8(file);
    return p;
}

// A null list comes back as an empty vector, so a missing list and an empty one look the same
// through this helper. Tests that care about the difference compare the pointer with nullptr
// instead.
std::vector<std::string> Names(const CPresetList* list)
{
    std::vector<std::string> names;
    if (list)
        for (const CPreset& p : *list)
            names.push_back(p.GetPresetName().ToStdString());
    return names;
}

}  // namespace

TEST(PresetStack, EmptyStack)
{
    CPresetStack stack;
    EXPECT_EQ(stack.GetStackDepth(), 6);
    EXPECT_EQ(stack.GetLastPreset(ITEM_LANDMASS), nullptr);
    EXPECT_EQ(stack.GetPresetList(ITEM_LANDMASS), nullptr);
    // A null preset is accepted and adds nothing; the lookup below shows that it did not start a
    // list for ITEM_NONE either.
    stack.AddPreset(nullptr);
    EXPECT_EQ(stack.GetPresetList(ITEM_NONE), nullptr);
}

TEST(PresetStack, KeepsOneListPerKindAndOneEntryPerFile)
{
    CPresetStack stack;
    const CPreset a1 = MakePreset(ITEM_LANDMASS, "a1");
    const CPreset r1 = MakePreset(ITEM_REGION, "r1");
    const CPreset a2 = MakePreset(ITEM_LANDMASS, "a2");
    stack.AddPreset(&a1);
    stack.AddPreset(&r1);
    stack.AddPreset(&a2);
    stack.AddPreset(&a1);   // same file again: no change, it keeps its place
    EXPECT_EQ(Names(stack.GetPresetList(ITEM_LANDMASS)), (std::vector<std::string>{"a1", "a2"}));
    EXPECT_EQ(Names(stack.GetPresetList(ITEM_REGION)), (std::vector<std::string>{"r1"}));
    ASSERT_NE(stack.GetLastPreset(ITEM_LANDMASS), nullptr);
    // This depends on the repeated a1 staying in place: had the stack moved it to the end, the
    // last preset would be a1 and not a2.
    EXPECT_EQ(stack.GetLastPreset(ITEM_LANDMASS)->GetPresetName(), "a2");
    EXPECT_EQ(stack.GetPresetList(ITEM_ROAD), nullptr);

    // the stack holds copies
    CPreset changing = MakePreset(ITEM_ROAD, "road");
    stack.AddPreset(&changing);
    changing.m_presetName = "changed";
    EXPECT_EQ(stack.GetLastPreset(ITEM_ROAD)->GetPresetName(), "road");
}

TEST(PresetStack, DropsTheOldestAtItsDepth)
{
    struct DepthCase
    {
        int depth;
        int added;
    };
    // The pairs cover one addition past the default depth, an exact fit, a raised depth and the
    // smallest depth with several evictions.
    for (const DepthCase c : {DepthCase{6, 7}, DepthCase{6, 6}, DepthCase{20, 21}, DepthCase{1, 3}}) {
        SCOPED_TRACE(c.depth);
        CPresetStack stack;
        // Depth 6 is left unset on purpose, so those cases run on the default of a new stack and
        // not on a value passed to the setter.
        if (c.depth != 6)
            stack.SetStackDepth(c.depth);
        for (int i = 0; i < c.added; ++i) {
            const CPreset p = MakePreset(ITEM_LABEL, "p" + std::to_string(i));
            stack.AddPreset(&p);
        }
        const CPresetList* list = stack.GetPresetList(ITEM_LABEL);
        // The checks below dereference the list, so a missing one has to end the test here.
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(static_cast<int>(list->size()), std::min(c.depth, c.added));
        // Entries are numbered in the order added, so the front tells how many were dropped. With
        // depth 6 and 7 additions p0 is gone and the list runs from p1 to p6; with depth 1 and 3
        // additions p2 is both front and back.
        EXPECT_EQ(list->front().GetPresetName(), "p" + std::to_string(std::max(0, c.added - c.depth)));
        EXPECT_EQ(list->back().GetPresetName(), "p" + std::to_string(c.added - 1));
    }
}

TEST(PresetStack, LoweredDepthDropsOneEntryPerAddition)
{
    CPresetStack stack;
    for (int i = 0; i < 6; ++i) {
        const CPreset p = MakePreset(ITEM_LINE, "p" + std::to_string(i));
        stack.AddPreset(&p);
    }
    stack.SetStackDepth(3);
    EXPECT_EQ(stack.GetPresetList(ITEM_LINE)->size(), 6u) << "lowering the depth removes nothing by itself";
    const CPreset p6 = MakePreset(ITEM_LINE, "p6");
    // The list holds p0 to p5, twice the new depth. Adding p6 evicts p0 alone, so six entries
    // remain and the list does not shrink to three.
    stack.AddPreset(&p6);
    EXPECT_EQ(Names(stack.GetPresetList(ITEM_LINE)),
              (std::vector<std::string>{"p1", "p2", "p3", "p4", "p5", "p6"}));

    stack.SetStackDepth(0);
    EXPECT_EQ(stack.GetStackDepth(), 1) << "a depth below 1 counts as 1";
}

TEST(PresetStack, EmptiedListDoesNotCaptureAKindThatHasItsOwn)
{
    CPresetStack stack;
    const CPreset a1 = MakePreset(ITEM_LANDMASS, "a1");
    const CPreset r1 = MakePreset(ITEM_REGION, "r1");
    const CPreset r2 = MakePreset(ITEM_REGION, "r2");
    stack.AddPreset(&a1);
    stack.AddPreset(&r1);
    stack.AddPreset(&r2);
    // the presets palette removes the landmass bookmark: the first list is now empty
    stack.GetPresetList(ITEM_LANDMASS)->clear();
    // A list that was emptied from outside reads as no list: the lookup gives null, the same
    // answer as for a kind that was never added.
    EXPECT_EQ(stack.GetPresetList(ITEM_LANDMASS), nullptr);

    // a region already listed, then a new region: both go to the region list
    stack.AddPreset(&r1);
    const CPreset r3 = MakePreset(ITEM_REGION, "r3");
    stack.AddPreset(&r3);
    EXPECT_EQ(Names(stack.GetPresetList(ITEM_REGION)), (std::vector<std::string>{"r1", "r2", "r3"}));

    // a kind without a list of its own takes the emptied one
    const CPreset s1 = MakePreset(ITEM_SHAPE, "s1");
    stack.AddPreset(&s1);
    EXPECT_EQ(Names(stack.GetPresetList(ITEM_SHAPE)), (std::vector<std::string>{"s1"}));
    // The region list is checked again because reusing the emptied list for shapes must not
    // disturb a list that belongs to another kind.
    EXPECT_EQ(Names(stack.GetPresetList(ITEM_REGION)), (std::vector<std::string>{"r1", "r2", "r3"}));
}

TEST(PresetStack, CopyIsIndependent)
{
    CPresetStack stack;
    // Depth 20 differs from the default of 6, so the check on the copy can tell a copied depth
    // from a fresh one.
    stack.SetStackDepth(20);
    const CPreset a1 = MakePreset(ITEM_LANDMASS, "a1");
    stack.AddPreset(&a1);
    // The copy is taken between the two additions. It has to hold a1 without a2, which would fail
    // if both stacks shared their lists.
    CPresetStack copy(stack);
    const CPreset a2 = MakePreset(ITEM_LANDMASS, "a2");
    stack.AddPreset(&a2);
    EXPECT_EQ(copy.GetStackDepth(), 20);
    EXPECT_EQ(Names(copy.GetPresetList(ITEM_LANDMASS)), (std::vector<std::string>{"a1"}));
}
