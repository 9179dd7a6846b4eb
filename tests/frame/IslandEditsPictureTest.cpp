// Edits of a whole island of the overland sample (its lake, river and labels with it) shown as a
// full re-render of the map shows them: the paste of a copy undone and redone (the island the
// redo gives back is drawn afresh, not with whatever its picture slots still held), the island
// turned a quarter either way (its lake's inner shore and its river mouths turn once, with it),
// flipped, turned, pasted and scaled by a handle, each undone and redone, in the back buffer and
// on the screen (its path labels laid along the moved river and coast).
#include "IslandPictures.h"
#include "DocumentBytes.h"

using namespace Gdiplus;

namespace {

class IslandEdits : public islandpictures::Fixture
{
protected:
    void SelectIsland(int index)
    {
        islandpictures::Fixture::SelectIsland(index);
        if (!HasFatalFailure()) {
            ASSERT_EQ(chosen, doc->DocVarsGetPointer()->m_landmasses[size_t(index) + 1]);
        }
    }
};

TEST_F(IslandEdits, TheRedonePasteOfAnIslandShowsWhatAFullRenderShows)
{
    OpenSample("Overland - The Saltmere Isle.vltx");
    if (HasFatalFailure())
        return;
    // (the layers tree lists the second landmass first: the topmost is its first row)
    const size_t before = doc->DocVarsGetPointer()->m_landmasses.size();
    SelectIsland(0);
    if (HasFatalFailure())
        return;
    Menu(wxID_COPY);
    Menu(wxID_PASTE);
    ASSERT_EQ(doc->DocVarsGetPointer()->m_landmasses.size(), before + 1);
    const std::vector<std::uint8_t> pasted = DocumentBytes(doc->DocVarsGetPointer());
    Menu(8023);
    ASSERT_EQ(doc->DocVarsGetPointer()->m_landmasses.size(), before);
    Menu(8024);
    ASSERT_EQ(doc->DocVarsGetPointer()->m_landmasses.size(), before + 1);
    EXPECT_TRUE(DocumentBytes(doc->DocVarsGetPointer()) == pasted) << "the redo gives back another map";
    const stale::Difference d = AgainstFullRender(true);
    EXPECT_EQ(d.pixels, 0) << "after the redo: " << d.Text();
}

TEST_F(IslandEdits, AnIslandTurnedAQuarterShowsItsLakeAndRiverAsAFullRenderDoes)
{
    OpenSample("Overland - The Saltmere Isle.vltx");
    if (HasFatalFailure())
        return;
    CLandmassItem* island = doc->DocVarsGetPointer()->m_landmasses[1];
    ASSERT_FALSE(island->lists[ITEM_WATER].empty());
    ASSERT_FALSE(island->lists[ITEM_RIVER].empty());
    const struct {
        int command;
        const char* name;
    } turns[] = {{8038, "counter-clockwise"}, {8037, "clockwise"}, {8038, "counter-clockwise again"}};
    for (const auto& turn : turns) {
        SelectIsland(0);
        if (HasFatalFailure())
            return;
        Menu(turn.command);
        Menu(8029);
        const stale::Difference d = AgainstFullRender(true);
        EXPECT_EQ(d.pixels, 0) << "turned " << turn.name << ": " << d.Text();
    }
}

// Every step a user takes on the island from the Edit menu, and its undo and redo, leaves the map
// window as a full re-render of the same document shows it (the island's path labels, laid along
// its river and coast, among them).
TEST_F(IslandEdits, EachMenuStepOnTheIslandUndoneAndRedoneShowsWhatAFullRenderShows)
{
    OpenSample("Overland - The Saltmere Isle.vltx");
    if (HasFatalFailure())
        return;
    const struct {
        std::vector<int> commands;
        const char* name;
    } steps[] = {{{8035}, "flipped horizontally"},
                 {{8036}, "flipped vertically"},
                 {{8037}, "turned clockwise"},
                 {{8038}, "turned counter-clockwise"},
                 {{wxID_COPY, wxID_PASTE}, "pasted"}};
    for (const auto& step : steps) {
        SelectIsland(0);
        if (HasFatalFailure())
            return;
        for (int command : step.commands)
            Menu(command);
        const Pictures done = AgainstFullRenderOnScreen();
        EXPECT_EQ(done.buffer.pixels, 0) << step.name << ": " << done.buffer.Text();
        EXPECT_EQ(done.screen.pixels, 0) << step.name << ", on the screen: " << done.screen.Text();
        Menu(8023);
        const Pictures undone = AgainstFullRenderOnScreen();
        EXPECT_EQ(undone.buffer.pixels, 0) << step.name << ", undone: " << undone.buffer.Text();
        EXPECT_EQ(undone.screen.pixels, 0) << step.name << ", undone, on the screen: " << undone.screen.Text();
        Menu(8024);
        const Pictures redone = AgainstFullRenderOnScreen();
        EXPECT_EQ(redone.buffer.pixels, 0) << step.name << ", redone: " << redone.buffer.Text();
        EXPECT_EQ(redone.screen.pixels, 0) << step.name << ", redone, on the screen: " << redone.screen.Text();
    }
}

// The island scaled by the top-left handle of its box with the transform tool (the other corners
// lie past the window), the pointer dragging it as a user does, shrinking it and then growing it;
// each drag undone and redone.
TEST_F(IslandEdits, AnIslandScaledByItsHandleShowsWhatAFullRenderShows)
{
    OpenSample("Overland - The Saltmere Isle.vltx");
    if (HasFatalFailure())
        return;
    frame->ToolSelection(TOOL_TRANSFORM, TOOL_TYPE_EDIT, true, false);
    Settle();
    CLandmassItem* island = doc->DocVarsGetPointer()->m_landmasses[1];
    ASSERT_FALSE(island->lists[ITEM_LABEL].empty());
    const struct {
        float dx, dy;
        const char* name;
    } drags[] = {{83.0f, 61.0f, "shrunk"}, {-57.0f, -38.0f, "grown"}};
    for (const auto& drag : drags) {
        SelectIsland(0);
        if (HasFatalFailure())
            return;
        const RectF box = island->GetRotatedBounds();
        const PointF corner(box.X, box.Y);
        const std::vector<std::uint8_t> before = DocumentBytes(doc->DocVarsGetPointer());
        Drag(corner, PointF(corner.X + drag.dx, corner.Y + drag.dy));
        const RectF after = island->GetRotatedBounds();
        ASSERT_LT(std::fabs(after.X - box.X - drag.dx), 3.0f) << drag.name;
        ASSERT_TRUE(DocumentBytes(doc->DocVarsGetPointer()) != before) << drag.name;
        const Pictures done = AgainstFullRenderOnScreen();
        EXPECT_EQ(done.buffer.pixels, 0) << drag.name << ": " << done.buffer.Text();
        EXPECT_EQ(done.screen.pixels, 0) << drag.name << ", on the screen: " << done.screen.Text();
        Menu(8023);
        const Pictures undone = AgainstFullRenderOnScreen();
        EXPECT_EQ(undone.buffer.pixels, 0) << drag.name << ", undone: " << undone.buffer.Text();
        EXPECT_EQ(undone.screen.pixels, 0) << drag.name << ", undone, on the screen: " << undone.screen.Text();
        Menu(8024);
        const Pictures redone = AgainstFullRenderOnScreen();
        EXPECT_EQ(redone.buffer.pixels, 0) << drag.name << ", redone: " << redone.buffer.Text();
        EXPECT_EQ(redone.screen.pixels, 0) << drag.name << ", redone, on the screen: " << redone.screen.Text();
    }
}

} // namespace
