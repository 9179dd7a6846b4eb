// A selection of many items made in the map reaches the layers window as a list of entries: the
// tree lists the nodes, each right after its nearest selected previous sibling. Compared with the
// plain rule worked out here step by step over seeded selections of a map of some 1,600 items.
#include <algorithm>
#include <random>
#include <unordered_set>
#include "LayersTestSupport.h"

namespace {

// Checks the window against a slow but plain model of the rule. BuildBig makes the map and the
// candidates, and IndexSiblings then caches the tree's shape; both run once, in that order. Each
// case calls Reset and then ExpectSelection, which works out the expected list with ExpectedAdd
// before it sends the entries. The tree must keep its shape throughout, since nodes and places are
// cached.
class LayersSelectionOrder : public LayersFixture
{
protected:
    // The address the view would send, paired with the tree node it must lead to.
    struct Candidate {
        CLayersItem entry;
        wxTreeItemId node;
    };

    // Base: 1,000 roads, 200 labels, a closed area whose two walls hold 20 doors each. A second
    // landmass "Isle" with 300 roads.
    void BuildBig()
    {
        // The first landmass made is number 0 and shows as the canvas; "Isle" below becomes number
        // 1.
        CLandmassItem* base = Landmass("Base");
        for (int i = 0; i < 1000; ++i)
            Add(base, Child(ITEM_ROAD, wxString::Format("Road %d", i)));
        for (int i = 0; i < 200; ++i)
            Add(base, Child(ITEM_LABEL, wxString::Format("Label %d", i)));
        CItem* hall = Add(base, Child(ITEM_CLOSED_AREA, "Hall"));
        for (int w = 0; w < 2; ++w) {
            CItem* wall = Add(hall, Child(ITEM_WALL, wxString::Format("W%d", w)));
            for (int d = 0; d < 20; ++d)
                Add(wall, Child(ITEM_DOOR_WINDOW, wxString::Format("D%d.%d", w, d)));
        }
        CLandmassItem* isle = Landmass("Isle");
        for (int i = 0; i < 300; ++i)
            Add(isle, Child(ITEM_ROAD, wxString::Format("Isle road %d", i)));
        Rebuild();
        m_tree->ExpandAll();
        Pump(5);

        // The order of these calls fixes the candidates' indices, on which the test relies: base
        // roads 0 to 999, labels 1000 to 1199, doors 1200 to 1239, isle roads 1240 to 1539, the
        // isle 1540, the canvas 1541.
        AddChildren(Node({"Canvas", "Roads"}), [](int i) { return ItemEntry(0, ITEM_ROAD, i); });
        AddChildren(Node({"Canvas", "Labels"}), [](int i) { return ItemEntry(0, ITEM_LABEL, i); });
        for (int w = 0; w < 2; ++w) {
            const char* wall = w == 0 ? "W0" : "W1";
            // A door's address needs both containers, closed area 0 and wall w; the index i starts
            // again at 0 for each wall.
            AddChildren(Node({"Canvas", "Closed Areas", "Hall", "Walls", wall, "Openings"}), [w](int i) {
                return ItemEntry(0, ITEM_DOOR_WINDOW, i, ITEM_CLOSED_AREA, 0, ITEM_WALL, w);
            });
        }
        AddChildren(Node({"Canvas", "Landmasses", "Isle", "Roads"}), [](int i) { return ItemEntry(1, ITEM_ROAD, i); });
        m_candidates.push_back({ItemEntry(1, ITEM_LANDMASS, -1), Node({"Canvas", "Landmasses", "Isle"})});
        // the canvas: selected, never listed
        m_candidates.push_back({ItemEntry(0, ITEM_LANDMASS, -1), Node({"Canvas"})});
        for (const Candidate& c : m_candidates)
            ASSERT_TRUE(c.node.IsOk());
    }

    // Takes child i of the branch to be item i of its kind, so the branch must show its items in
    // map order and without gaps.
    template <class MakeEntry>
    void AddChildren(const wxTreeItemId& branch, MakeEntry make)
    {
        ASSERT_TRUE(branch.IsOk());
        wxTreeItemIdValue cookie;
        int i = 0;
        for (wxTreeItemId c = m_tree->GetFirstChild(branch, cookie); c.IsOk(); c = m_tree->GetNextChild(branch, cookie))
            m_candidates.push_back({make(i++), c});
    }

    // Every node's previous siblings, nearest last, read once from the tree.
    void IndexSiblings()
    {
        for (wxTreeItemId item = m_tree->GetRootItem(); item.IsOk(); item = m_tree->GetNext(item)) {
            wxTreeItemIdValue cookie;
            std::vector<wxTreeItemId> children;
            for (wxTreeItemId c = m_tree->GetFirstChild(item, cookie); c.IsOk(); c = m_tree->GetNextChild(item, cookie)) {
                // Taken before the push, the size is the child's own index: 0 for the first one.
                // The root is nobody's child and gets no place.
                m_place[c.GetID()] = children.size();
                children.push_back(c);
            }
            m_children[item.GetID()] = children;
        }
    }

    // Asks every node of the tree instead of reading the selection list, and so also finds nodes
    // that are selected but not listed.
    std::unordered_set<void*> SelectedNow() const
    {
        std::unordered_set<void*> selected;
        for (wxTreeItemId item = m_tree->GetRootItem(); item.IsOk(); item = m_tree->GetNext(item))
            if (m_tree->IsSelected(item))
                selected.insert(item.GetID());
        return selected;
    }

    // The rule step by step: each node is selected, then listed once right after its nearest
    // selected previous sibling (first when it has none, last when that sibling is not listed),
    // and its parent unlisted.
    void ExpectedAdd(std::vector<wxTreeItemId>& list, const std::unordered_set<void*>& selected,
                     const wxTreeItemId& item) const
    {
        // A node already listed keeps its position, so a repeated pick does not move it.
        if (std::find(list.begin(), list.end(), item) == list.end()) {
            const wxTreeItemId parent = m_tree->GetItemParent(item);
            wxTreeItemId before;
            if (parent.IsOk()) {
                const std::vector<wxTreeItemId>& siblings = m_children.at(parent.GetID());
                // Walks back from the place just before the item and stops at the first selected
                // sibling. For place 5 with places 1 and 3 selected it looks at 4, then 3, and
                // takes 3. At place 0 the loop does not run.
                for (size_t i = m_place.at(item.GetID()); i-- > 0;) {
                    // Asks the selection, not the list: the nearest selected sibling counts even
                    // when it is not listed, and the item then goes to the end.
                    if (selected.count(siblings[i].GetID()) != 0) {
                        before = siblings[i];
                        break;
                    }
                }
            }
            if (list.empty()) {
                list.push_back(item);
            } else if (!before.IsOk()) {
                // The front of the whole list, not of its own branch: with Road 5 listed, adding
                // Label 2 gives Label 2, Road 5.
                list.insert(list.begin(), item);
            } else {
                const auto at = std::find(list.begin(), list.end(), before);
                if (at != list.end())
                    list.insert(at + 1, item);
                else
                    list.push_back(item);
            }
        }
        const wxTreeItemId parent = m_tree->GetItemParent(item);
        if (parent.IsOk())
            list.erase(std::remove(list.begin(), list.end(), parent), list.end());
    }

    // Sends the entries as the view does and compares the listed nodes and the selected ones.
    void ExpectSelection(const std::vector<size_t>& picks, const std::string& name)
    {
        std::vector<CLayersItem> entries;
        for (size_t p : picks)
            entries.push_back(m_candidates[p].entry);
        // Starts from what is already listed, since a selection sent over an earlier one adds to
        // it.
        std::vector<wxTreeItemId> expected = m_tree->GetSelectionList();
        // Must be read before the entries are sent, or the expectation would contain the result it
        // is compared with.
        std::unordered_set<void*> selected = SelectedNow();
        const wxTreeItemId canvas = Node({"Canvas"});
        for (size_t p : picks) {
            const wxTreeItemId node = m_candidates[p].node;
            // The set grows pick by pick, so a node is placed by the picks before it and not by
            // later ones. That is why the same nodes in another order can give another list.
            selected.insert(node.GetID());
            if (node != canvas)
                ExpectedAdd(expected, selected, node);
        }
        // An empty selection clears the list. The selected nodes are compared for non-empty picks
        // alone.
        if (picks.empty())
            expected.clear();
        m_wnd->SetSelectedItems(&entries);
        const std::vector<wxTreeItemId> listed = m_tree->GetSelectionList();
        // Has to stop here on a mismatch, because the loop below indexes both lists by the same
        // number.
        ASSERT_EQ(listed.size(), expected.size()) << name;
        // Counting gives one failure for the case instead of one for each of up to 1,500 nodes.
        size_t differing = 0;
        for (size_t i = 0; i < listed.size(); ++i)
            differing += listed[i] != expected[i] ? 1 : 0;
        EXPECT_EQ(differing, 0u) << name << ": listed nodes out of order";
        if (!picks.empty()) {
            EXPECT_TRUE(SelectedNow() == selected) << name << ": the tree's selected nodes";
        }
    }

    // Selection and list are separate state, and both have to be emptied between cases.
    void Reset()
    {
        m_tree->UnselectAll();
        m_tree->ClearList(false);
        Pump(2);
    }

    std::vector<Candidate> m_candidates;
    std::unordered_map<void*, std::vector<wxTreeItemId>> m_children;
    // Index of each node among its parent's children, matching the vectors in m_children.
    std::unordered_map<void*, size_t> m_place;
};

TEST_F(LayersSelectionOrder, ManyEntriesFromTheViewAreListedInTreeOrderAsTheRuleGives)
{
    BuildBig();
    IndexSiblings();
    const size_t n = m_candidates.size();
    // There are 1,542 candidates when the build succeeds. A failed assertion in BuildBig leaves
    // only that function, so the count is checked again here.
    ASSERT_GT(n, 1500u);
    std::vector<size_t> all(n);
    for (size_t i = 0; i < n; ++i)
        all[i] = i;
    std::vector<size_t> reversed(all.rbegin(), all.rend());
    // a band of 1,000 neighbours: the roads of the base
    std::vector<size_t> band(all.begin(), all.begin() + 1000);
    std::vector<size_t> bandReversed(band.rbegin(), band.rend());

    struct Case {
        std::string name;
        std::vector<size_t> first;   // sent before, left selected
        std::vector<size_t> picks;
    };
    // The last case first sends candidates 500 to 1299, which are 500 base roads, the labels, the
    // doors and 60 isle roads. The band then repeats those 500 roads and adds the 500 in front of
    // them.
    std::vector<Case> cases = {
        {"empty", {}, {}},
        {"one", {}, {37}},
        {"all", {}, all},
        {"all reversed", {}, reversed},
        {"band", {}, band},
        {"band reversed", {}, bandReversed},
        {"band over a band", {std::vector<size_t>(all.begin() + 500, all.begin() + 1300)}, band},
    };
    for (unsigned seed = 1; seed <= 6; ++seed) {
        std::mt19937 random(seed);
        std::uniform_int_distribution<size_t> any(0, n - 1);
        std::vector<size_t> withRepeats, shuffled = all, earlier;
        // From i = 7 on, every seventh pick repeats an earlier one, 142 of the 1,000; the other
        // draws may repeat by chance.
        for (int i = 0; i < 1000; ++i)
            withRepeats.push_back(i % 7 == 0 && !withRepeats.empty() ? withRepeats[any(random) % withRepeats.size()]
                                                                      : any(random));
        // Shuffling all indices and cutting to 1,000 gives picks without repeats, unlike the draws
        // above.
        std::shuffle(shuffled.begin(), shuffled.end(), random);
        shuffled.resize(1000);
        for (int i = 0; i < 60; ++i)
            earlier.push_back(any(random));
        cases.push_back({"seed " + std::to_string(seed) + " with repeats", {}, withRepeats});
        cases.push_back({"seed " + std::to_string(seed) + " shuffled over earlier", earlier, shuffled});
    }
    for (const Case& c : cases) {
        Reset();
        // a node selected in the tree alone, not listed
        m_tree->SelectItem(m_candidates[500].node, true, false);
        m_tree->ClearList(false);
        // Sending an empty first selection would be a case of its own, as it clears the list, so
        // it is left out.
        if (!c.first.empty())
            ExpectSelection(c.first, c.name + " (first)");
        ExpectSelection(c.picks, c.name);
    }
}

} // namespace
