// Edits of a whole island of the overland sample (its lake, river and labels with it) shown as a
// full re-render of the map shows them: the paste of a copy undone and redone (the island the
// redo gives back is drawn afresh, not with whatever its picture slots still held), the island
// turned a quarter either way (its lake's inner shore and its river mouths turn once, with it).
#include "LayersRows.h"
#include "DocumentBytes.h"

using namespace Gdiplus;

namespace {

class IslandEdits : public layersrows::Fixture
{
protected:
    // The island's row of the layers tree chosen as a user clicks it.
    void SelectIsland(int index)
    {
        wxTreeItemId landmasses = layersrows::Row(Tree(), {"Canvas", "Landmasses"});
        ASSERT_TRUE(landmasses.IsOk());
        Tree()->Expand(landmasses);
        wxTreeItemIdValue cookie;
        wxTreeItemId row = Tree()->GetFirstChild(landmasses, cookie);
        for (int i = 0; i < index && row.IsOk(); ++i)
            row = Tree()->GetNextSibling(row);
        ASSERT_TRUE(row.IsOk());
        Tree()->UnselectAll();
        Tree()->SelectItem(row);
        Settle();
        ASSERT_TRUE(doc->DocVarsGetPointer()->m_landmasses[size_t(index) + 1]->IsSelected());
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

} // namespace
