/*
 * Drives the tree control inside a shown frame, with simulated clicks and keys as well as direct
 * calls, and checks two things side by side: the items the toolkit reports as selected and the
 * ordered list the control keeps itself. The fixture builds a small map tree, installs counting
 * services and binds handlers on the panel and the frame, so a test can check which notices went
 * out as well as the final state. The later tests run seeded random sequences and compare the
 * control's answers with the toolkit's own, with a fresh walk, or with a second tree built alike.
 * Item ids die with their items, so tests that delete must drop those ids from their own lists
 * before using the lists again.
 */
#include <gtest/gtest.h>
#include <algorithm>
#include <random>
#include <vector>

#include "ShownFrameFixture.h"
#include "archive/AppServices.h"
#include "controls/CustomTreeCtrl.h"
#include "frame/DeselectAllEvent.h"
#include "windows/LayersTreeEvents.h"

namespace {

// Counts the selection notices the tree sends through the model's services.
class CountingServices : public CAppServices
{
public:
    bool HasMainFrame() const override { return true; }
    // Stores the flag rather than a bare count, so a test can check both how many notices came and
    // what each one carried, in order.
    void PostItemSelection(bool layersUpdated) override { notices.push_back(layersUpdated); }
    std::vector<bool> notices;
};

// Layers of a map: a hidden root, landmasses (depth 1), kind groups (depth 2) and items.
class CustomTreeCtrlTest : public ShownFrameFixture
{
protected:
    void SetUp() override
    {
        // The base set-up has to run first, because the tree is made as a child of m_panel. The
        // services are installed before the tree exists, so they are in place for anything it does
        // from construction on.
        ShownFrameFixture::SetUp();
        SetAppServices(&m_services);
        m_tree = new CCustomTreeCtrl(m_panel, 11600, wxPoint(0, 0), wxSize(300, 320), 0x829);
        m_root = m_tree->AddRoot("root");
        m_land = m_tree->AppendItem(m_root, "Landmass");
        m_regions = m_tree->AppendItem(m_land, "Regions");
        m_a = m_tree->AppendItem(m_regions, "A");
        m_b = m_tree->AppendItem(m_regions, "B");
        m_c = m_tree->AppendItem(m_regions, "C");
        m_roads = m_tree->AppendItem(m_land, "Roads");
        m_d = m_tree->AppendItem(m_roads, "D");
        m_e = m_tree->AppendItem(m_roads, "E");
        m_land2 = m_tree->AppendItem(m_root, "Landmass 2");
        m_regions2 = m_tree->AppendItem(m_land2, "Regions");
        m_f = m_tree->AppendItem(m_regions2, "F");
        // Items under a collapsed branch have no rectangle on screen, so everything is opened
        // before a test asks LabelPoint where to click.
        m_tree->ExpandAll();
        // The handlers sit on the panel and the frame, not on the tree, so they count what reaches
        // its parents.
        m_panel->Bind(UWM_TREE_UPDATE_SELECTION, [this](wxCommandEvent&) { ++m_updates; });
        m_frame->Bind(UWM_DESELECT_ALL, [this](wxCommandEvent& e) { m_deselects.push_back(e.GetInt()); });
        Pump();
    }
    void TearDown() override
    {
        // m_services is a member of this fixture and dies with it, so the shared pointer is
        // cleared before anything is torn down.
        SetAppServices(nullptr);
        ShownFrameFixture::TearDown();
    }

    // Gives the middle of the item's text in the tree's client coordinates, ready for Click. The
    // item must be visible: the result of GetBoundingRect is not checked, and a hidden item would
    // leave the rectangle empty and the point at (0, 0).
    wxPoint LabelPoint(const wxTreeItemId& item)
    {
        wxRect r;
        m_tree->GetBoundingRect(item, r, true);
        return wxPoint(r.x + r.width / 2, r.y + r.height / 2);
    }
    // Returns the toolkit's selection sorted from top to bottom of the tree, so tests can compare
    // it with a literal list whatever order GetSelections used. This is separate from
    // GetSelectionList, whose own order is part of what is tested.
    std::vector<wxTreeItemId> Selected()
    {
        wxArrayTreeItemIds ids;
        m_tree->GetSelections(ids);
        std::vector<wxTreeItemId> result(ids.begin(), ids.end());
        std::sort(result.begin(), result.end(), [this](const wxTreeItemId& x, const wxTreeItemId& y) {
            return Order(x) < Order(y);
        });
        return result;
    }
    // Counts GetNext steps from the root, parents before their children: in the fresh tree the
    // root is 0, Landmass 1, Regions 2 and A 3. An item the walk doesn't reach gives -1. Each call
    // walks the tree again, which is fine for sorting a handful of items.
    int Order(const wxTreeItemId& item)
    {
        int n = 0;
        for (wxTreeItemId i = m_root; i.IsOk(); i = m_tree->GetNext(i), ++n)
            if (i == item)
                return n;
        return -1;
    }
    using Ids = std::vector<wxTreeItemId>;

    CountingServices m_services;
    CCustomTreeCtrl* m_tree = nullptr;
    wxTreeItemId m_root, m_land, m_regions, m_a, m_b, m_c, m_roads, m_d, m_e, m_land2, m_regions2, m_f;
    // Number of update-selection events that reached the panel. Tests reset it when earlier clicks
    // would blur the count.
    int m_updates = 0;
    // The integer carried by each deselect-all event that reached the frame, in order of arrival.
    std::vector<int> m_deselects;
};

// The selection call with a third flag: a range from the current item when selecting, a choice
// of notice when unselecting; listed items change state without notices.
TEST_F(CustomTreeCtrlTest, ThirdFlagSelectionAndQuietListStates)
{
    int notices = 0;
    m_panel->Bind(wxEVT_TREE_SEL_CHANGED, [&](wxTreeEvent& event) {
        ++notices;
        // Skipping lets the event go on to other handlers, so counting it here doesn't swallow it.
        event.Skip();
    });
    m_tree->SelectItem(m_a, true, false);
    m_tree->SelectItem(m_c, true, false);
    EXPECT_EQ(Selected(), Ids({m_a, m_c})) << "adding keeps what is selected";
    EXPECT_EQ(m_tree->GetFocusedItem(), m_c);

    m_tree->UnselectAll();
    m_tree->SelectItem(m_a, true, false);
    m_tree->SelectItem(m_c, true, true);
    EXPECT_EQ(Selected(), Ids({m_a, m_b, m_c})) << "the range from the current item";
    EXPECT_EQ(m_tree->GetFocusedItem(), m_a) << "the current item stays";

    // The selections above raised notices of their own, so the count restarts before the two ways
    // of unselecting are compared.
    notices = 0;
    m_tree->SelectItem(m_b, false, false);
    EXPECT_EQ(notices, 0);
    EXPECT_FALSE(m_tree->IsSelected(m_b));
    m_tree->SelectItem(m_c, false, true);
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(Selected(), Ids({m_a}));

    notices = 0;
    // D and E are listed while A is still selected from before. The two state calls below must
    // change the listed items both ways without raising a selection notice.
    m_tree->AddToSelectionList(m_d);
    m_tree->AddToSelectionList(m_e);
    m_tree->SetCurSelectListItemStates(true);
    EXPECT_TRUE(m_tree->IsSelected(m_d) && m_tree->IsSelected(m_e));
    m_tree->SetCurSelectListItemStates(false);
    EXPECT_FALSE(m_tree->IsSelected(m_d) || m_tree->IsSelected(m_e));
    EXPECT_EQ(notices, 0);
}

} // namespace

TEST_F(CustomTreeCtrlTest, AddingKeepsSiblingOrderAndDropsTheListedParent)
{
    // A group and one of its children can't be listed together: adding A removes Regions, which
    // was listed first.
    m_tree->AddToSelectionList(m_regions);
    m_tree->AddToSelectionList(m_a);
    EXPECT_EQ(Ids({m_a}), m_tree->GetSelectionList());  // the parent left the list
    // Adding an item that is already listed changes nothing, so the list stays free of duplicates.
    m_tree->AddToSelectionList(m_a);
    EXPECT_EQ(Ids({m_a}), m_tree->GetSelectionList());

    m_tree->SelectItem(m_a);
    m_tree->SelectItem(m_c);
    m_tree->AddToSelectionList(m_c);
    // B is added after A and C yet lands between them, because the list follows sibling order and
    // not the order of the calls.
    m_tree->AddToSelectionList(m_b);
    EXPECT_EQ(Ids({m_a, m_b, m_c}), m_tree->GetSelectionList());

    // A first sibling goes first; an item after an unlisted selected sibling goes last.
    m_tree->ClearList(true);
    // D is selected but never listed. The list then grows as [B], [B, E] and [A, B, E]: E goes to
    // the end because its sibling D precedes it, and A goes to the front because it is the first
    // child of its group.
    m_tree->SelectItem(m_d);
    m_tree->AddToSelectionList(m_b);
    m_tree->AddToSelectionList(m_e);
    m_tree->AddToSelectionList(m_a);
    EXPECT_EQ(Ids({m_a, m_b, m_e}), m_tree->GetSelectionList());
}

TEST_F(CustomTreeCtrlTest, RangeSelectionIsSymmetricAndPassesOverGroups)
{
    // Items before the range are deselected on the way; F, after it, keeps its state.
    m_tree->SelectItem(m_land);
    m_tree->SelectItem(m_f);
    // Landmass lies before A in the walk and loses its selection. F lies after C, so it stays
    // selected but does not enter the list.
    m_tree->SelectItems(m_a, m_c);
    const Ids forward = m_tree->GetSelectionList();
    EXPECT_EQ(Ids({m_a, m_b, m_c}), forward);
    EXPECT_EQ(Ids({m_a, m_b, m_c, m_f}), Selected());
    // Landmass is selected again so that the reversed call has the same work to do, and its result
    // can be compared with the first one.
    m_tree->SelectItem(m_land);
    m_tree->SelectItems(m_c, m_a);
    EXPECT_EQ(forward, m_tree->GetSelectionList());
    EXPECT_EQ(Ids({m_a, m_b, m_c, m_f}), Selected());
    // Selecting a range by call sets no anchor; in the tests below the anchor comes from clicks.
    EXPECT_FALSE(m_tree->GetAnchor().IsOk());

    m_tree->ClearSelection();
    // Top to bottom this range is Regions, A, B, C, Roads, given here from its lower end. Roads
    // alone remains, both in the list and in the selection.
    m_tree->SelectItems(m_roads, m_regions);
    EXPECT_EQ(Ids({m_roads}), m_tree->GetSelectionList());
    EXPECT_EQ(Ids({m_roads}), Selected());
}

TEST_F(CustomTreeCtrlTest, ControlClicksToggleAndAnotherGrandparentEmptiesTheList)
{
    Click(m_tree, LabelPoint(m_a), wxMOD_CONTROL);
    Click(m_tree, LabelPoint(m_c), wxMOD_CONTROL);
    EXPECT_EQ(Ids({m_a, m_c}), m_tree->GetSelectionList());
    EXPECT_EQ(Ids({m_a, m_c}), Selected());
    Click(m_tree, LabelPoint(m_a), wxMOD_CONTROL);
    EXPECT_EQ(Ids({m_c}), m_tree->GetSelectionList());
    EXPECT_EQ(Ids({m_c}), Selected());
    // One update event for each of the three clicks, whether the click added an item or removed
    // one.
    EXPECT_EQ(3, m_updates);

    // F lies under Landmass 2 while C lies under Landmass. A Control-click across that border
    // clears the list, the selection and the anchor, and F itself is not selected either.
    Click(m_tree, LabelPoint(m_f), wxMOD_CONTROL);
    EXPECT_TRUE(m_tree->GetSelectionList().empty());
    EXPECT_TRUE(Selected().empty());
    EXPECT_FALSE(m_tree->GetAnchor().IsOk());
}

TEST_F(CustomTreeCtrlTest, ShiftClicksSelectRunsOfSiblings)
{
    Click(m_tree, LabelPoint(m_a));
    EXPECT_EQ(m_a, m_tree->GetAnchor());
    // The plain click is left out of the count, so the Shift-click alone must account for exactly
    // one update however many items it selects.
    m_updates = 0;
    Click(m_tree, LabelPoint(m_c), wxMOD_SHIFT);
    EXPECT_EQ(Ids({m_a, m_b, m_c}), m_tree->GetSelectionList());
    EXPECT_EQ(Ids({m_a, m_b, m_c}), Selected());
    // The anchor must survive the Shift-click; otherwise the next one could not measure its run
    // from A again.
    EXPECT_EQ(m_a, m_tree->GetAnchor());
    EXPECT_EQ(1, m_updates);
    Click(m_tree, LabelPoint(m_b), wxMOD_SHIFT);  // shrinks from the same anchor
    EXPECT_EQ(Ids({m_a, m_b}), Selected());

    // An anchor under another parent: only the clicked item stays selected.
    Click(m_tree, LabelPoint(m_e), wxMOD_SHIFT);
    EXPECT_EQ(Ids({m_e}), Selected());
    // The clicked item is selected but not listed, and the anchor is gone, so the state differs
    // from that after a run within one group.
    EXPECT_TRUE(m_tree->GetSelectionList().empty());
    EXPECT_FALSE(m_tree->GetAnchor().IsOk());
}

TEST_F(CustomTreeCtrlTest, AltClickRemovesOneItem)
{
    m_tree->SelectItems(m_a, m_c);
    // Alt takes B out of the middle of the run. A and C keep their places in the list and their
    // selection, and one update is sent.
    Click(m_tree, LabelPoint(m_b), wxMOD_ALT);
    EXPECT_EQ(Ids({m_a, m_c}), m_tree->GetSelectionList());
    EXPECT_EQ(Ids({m_a, m_c}), Selected());
    EXPECT_EQ(1, m_updates);
}

TEST_F(CustomTreeCtrlTest, AClickOffTheLabelsDeselectsTheMap)
{
    m_tree->SelectItems(m_a, m_b);
    // The indentation of an item's row, then the empty space below the items.
    wxRect row;
    m_tree->GetBoundingRect(m_b, row, true);
    int flags = 0;
    // These two checks make sure that x = 3 really falls in the indentation of B's row. With
    // another layout the click could hit something else, and the test would then prove nothing
    // about clicks off the labels.
    ASSERT_EQ(m_b, m_tree->HitTest(wxPoint(3, row.y + row.height / 2), flags));
    ASSERT_TRUE(flags & wxTREE_HITTEST_ONITEMINDENT);
    Click(m_tree, wxPoint(3, row.y + row.height / 2));
    EXPECT_EQ(std::vector<int>({1}), m_deselects);
    // The services get one notice, carrying false, next to the event the frame receives.
    EXPECT_EQ(std::vector<bool>({false}), m_services.notices);
    EXPECT_TRUE(m_tree->GetSelectionList().empty());
    EXPECT_TRUE(Selected().empty());

    // Eleven rows are showing, since the root is hidden, and they must end above y = 300 in this
    // 320 pixel high control for the click to land in empty space.
    Click(m_tree, wxPoint(150, 300));
    EXPECT_EQ(std::vector<int>({1, 1}), m_deselects);
    EXPECT_EQ(2u, m_services.notices.size());
    // Deselecting the map goes through the frame event and the services, not through the tree's
    // update event.
    EXPECT_EQ(0, m_updates);
}

TEST_F(CustomTreeCtrlTest, ShiftUpGrowsThenShrinksTheRun)
{
    Click(m_tree, LabelPoint(m_b));
    m_tree->AddToSelectionList(m_b);  // as the layers window does on the toolkit's notice
    // Simulated keys go to whichever window has the focus, so the tree must have it, and the
    // events must be pumped, before the first key.
    m_tree->SetFocus();
    Pump();
    wxUIActionSimulator& sim = TestInput();
    sim.Char(WXK_UP, wxMOD_SHIFT);
    Pump(10);
    EXPECT_EQ(Ids({m_a, m_b}), m_tree->GetSelectionList());
    EXPECT_EQ(Ids({m_a, m_b}), Selected());
    // The run had grown from B up to A. A second Shift+Up finds no sibling above A and takes B off
    // instead, leaving A alone.
    sim.Char(WXK_UP, wxMOD_SHIFT);
    Pump(10);
    EXPECT_EQ(Ids({m_a}), m_tree->GetSelectionList());
    EXPECT_EQ(Ids({m_a}), Selected());
    // A plain arrow key does not move the toolkit's selection.
    sim.Char(WXK_DOWN);
    Pump(10);
    EXPECT_EQ(Ids({m_a}), Selected());
}

TEST_F(CustomTreeCtrlTest, RightClicksFollowTheSameRules)
{
    m_tree->SelectItems(m_a, m_b);
    // D is not selected, so the right click replaces the old selection and empties the list, as a
    // context menu for D would need.
    Click(m_tree, LabelPoint(m_d), wxMOD_NONE, wxMOUSE_BTN_RIGHT);
    EXPECT_EQ(Ids({m_d}), Selected());
    EXPECT_TRUE(m_tree->GetSelectionList().empty());
    Click(m_tree, LabelPoint(m_d), wxMOD_NONE, wxMOUSE_BTN_RIGHT);  // a selected item: kept
    EXPECT_EQ(Ids({m_d}), Selected());
    // No right click on a label asks the frame to deselect the map.
    EXPECT_TRUE(m_deselects.empty());
}

TEST_F(CustomTreeCtrlTest, DraggingKeepsACopyUntilItEnds)
{
    m_tree->SelectItems(m_a, m_b);
    // Starting a drag copies the selection list into the dragging list. Ending it clears both
    // lists and the toolkit's selection too, so code that needs the dragged items must read them
    // before the flag is reset.
    m_tree->SetItemDragging(true);
    EXPECT_TRUE(m_tree->IsItemDragging());
    EXPECT_EQ(Ids({m_a, m_b}), m_tree->GetDraggingList());
    m_tree->SetItemDragging(false);
    EXPECT_FALSE(m_tree->IsItemDragging());
    EXPECT_TRUE(m_tree->GetDraggingList().empty());
    EXPECT_TRUE(m_tree->GetSelectionList().empty());
    EXPECT_TRUE(Selected().empty());
}

TEST_F(CustomTreeCtrlTest, ExpandedStateCoversTheFirstBranchOnly)
{
    // With Roads closed the expected flags differ between two groups on the same level. The flags
    // run parent before children through the first landmass; leaves give false, and Landmass 2
    // with its items is not in the vector at all.
    m_tree->Collapse(m_roads);
    const std::vector<bool> state = m_tree->GetExpandedState();
    //                   Landmass Regions A  B      C      Roads  D      E
    EXPECT_EQ(std::vector<bool>({true, true, false, false, false, false, false, false}), state);

    m_tree->CollapseAll();
    // Flags are applied from the front: the first two open Landmass and Regions, and nodes beyond
    // the end of the vector are left as they are.
    m_tree->SetExpandedState({true, true});  // shorter: Roads stays collapsed
    EXPECT_TRUE(m_tree->IsExpanded(m_land));
    EXPECT_TRUE(m_tree->IsExpanded(m_regions));
    EXPECT_FALSE(m_tree->IsExpanded(m_roads));
    m_tree->SetExpandedState(state);
    EXPECT_EQ(state, m_tree->GetExpandedState());
    // By the same rule an empty vector changes nothing, rather than collapsing the branch.
    m_tree->SetExpandedState({});
    EXPECT_EQ(state, m_tree->GetExpandedState());
}

TEST_F(CustomTreeCtrlTest, AChildlessFirstBranchGivesOneFalse)
{
    // This invalidates all the ids held by the fixture, so the rest of the test uses the ones it
    // makes itself.
    m_tree->DeleteAllItems();
    const wxTreeItemId root = m_tree->AddRoot("root");
    const wxTreeItemId only = m_tree->AppendItem(root, "Landmass");
    const wxTreeItemId second = m_tree->AppendItem(root, "Landmass 2");
    m_tree->AppendItem(second, "Regions");
    m_tree->Expand(second);
    EXPECT_EQ(std::vector<bool>({false}), m_tree->GetExpandedState());
    // The single flag belongs to the first landmass, so the open second one must not be touched.
    m_tree->SetExpandedState({false});
    EXPECT_TRUE(m_tree->IsExpanded(second));
    EXPECT_FALSE(m_tree->ItemHasChildren(only));
}

TEST_F(CustomTreeCtrlTest, WalkingHelpers)
{
    // The search climbs until some ancestor has a next sibling. From C that is Roads, directly
    // after Regions; from E, Roads has no next sibling, so it goes one level up and finds Landmass
    // 2; from F it runs out and returns an invalid id.
    EXPECT_EQ(m_roads, m_tree->GetParentsNextSibling(m_c));
    EXPECT_EQ(m_land2, m_tree->GetParentsNextSibling(m_e));
    EXPECT_FALSE(m_tree->GetParentsNextSibling(m_f).IsOk());
    // The last child is followed all the way down: Landmass leads to Roads and Roads to E. An item
    // without children gives an invalid id.
    EXPECT_EQ(m_e, m_tree->GetLastChildOfItem(m_land));
    EXPECT_FALSE(m_tree->GetLastChildOfItem(m_a).IsOk());
    // GetNext goes down into children first, then to the next sibling, then up to the parent's
    // next sibling, and ends after the last item.
    EXPECT_EQ(m_regions, m_tree->GetNext(m_land));
    EXPECT_EQ(m_roads, m_tree->GetNext(m_c));
    EXPECT_FALSE(m_tree->GetNext(m_f).IsOk());
}

TEST_F(CustomTreeCtrlTest, DeletedItemsLeaveTheListsAndTheAnchor)
{
    Click(m_tree, LabelPoint(m_a));
    ASSERT_EQ(m_a, m_tree->GetAnchor());
    m_tree->AddToSelectionList(m_a);
    m_tree->AddToSelectionList(m_d);
    // Starting a drag now puts A in the dragging list as well, so its deletion has to be noticed
    // in three places: the anchor and both lists.
    m_tree->SetItemDragging(true);
    // The layers window rebuilds the Regions branch.
    m_tree->DeleteChildren(m_regions);
    // From here on the ids of A, B and C must not be used. A new item's id could even equal that
    // of a deleted one, which is why the control must not hold on to old ids.
    const wxTreeItemId g = m_tree->AppendItem(m_regions, "G");
    const wxTreeItemId h = m_tree->AppendItem(m_regions, "H");
    Pump();
    EXPECT_FALSE(m_tree->GetAnchor().IsOk());
    EXPECT_EQ(Ids({m_d}), m_tree->GetSelectionList());
    EXPECT_EQ(Ids({m_d}), m_tree->GetDraggingList());
    // The drag is ended before the click, so that the click is not handled as part of it.
    m_tree->SetItemDragging(false);

    // The next Shift-click starts from the focused item, not from the deleted anchor.
    m_tree->SetFocusedItem(g);
    Click(m_tree, LabelPoint(h), wxMOD_SHIFT);
    EXPECT_EQ(Ids({g, h}), Selected());
    // The focused item G became the new anchor, so further Shift-clicks would extend from there.
    EXPECT_EQ(g, m_tree->GetAnchor());
}

TEST_F(CustomTreeCtrlTest, AutoScrollRunsOnlyWhileADragHoldsTheEdge)
{
    for (int i = 0; i < 40; ++i)
        m_tree->AppendItem(m_roads, wxString::Format("item %d", i));
    m_tree->ExpandAll();
    // Forty extra rows in a height of 120 pixels force a vertical scrollbar; without one there
    // would be nothing to scroll.
    m_tree->SetSize(wxSize(300, 120));
    Pump();
    ASSERT_TRUE(m_tree->HasScrollbar(wxVERTICAL));
    // Hands the tree a motion event directly at x = 50 and the given height. The real pointer
    // isn't moved, so the result doesn't depend on where it happens to be.
    auto move = [this](int y) {
        wxMouseEvent event(wxEVT_MOTION);
        event.SetPosition(wxPoint(50, y));
        event.SetEventObject(m_tree);
        m_tree->ProcessWindowEvent(event);
    };
    move(m_tree->GetClientSize().y - 2);
    EXPECT_EQ(nullptr, m_tree->GetAutoScrollTimer());  // not dragging
    m_tree->SetItemDragging(true);
    // Two pixels above the bottom edge starts a timer with direction 1. Two pixels below the top
    // gives -1, and y = 60, about the middle, removes the timer.
    move(m_tree->GetClientSize().y - 2);
    ASSERT_NE(nullptr, m_tree->GetAutoScrollTimer());
    EXPECT_EQ(1, m_tree->GetAutoScrollTimer()->GetDirection());
    move(2);
    ASSERT_NE(nullptr, m_tree->GetAutoScrollTimer());
    EXPECT_EQ(-1, m_tree->GetAutoScrollTimer()->GetDirection());
    move(60);
    EXPECT_EQ(nullptr, m_tree->GetAutoScrollTimer());

    // With the mouse captured the tree scrolls down tick by tick.
    m_tree->CaptureMouse();
    move(m_tree->GetClientSize().y - 2);
    const int before = m_tree->GetViewStart().y;
    // Waits for up to 30 rounds of pumping and stops as soon as the view has moved, so a slow
    // timer doesn't fail the test and a quick one doesn't delay it.
    for (int i = 0; i < 30 && m_tree->GetViewStart().y == before; ++i)
        Pump(4);
    EXPECT_GT(m_tree->GetViewStart().y, before);
    // The capture must be given back before the window is destroyed at the end of the test.
    m_tree->ReleaseMouse();
    wxMouseEvent leave(wxEVT_LEAVE_WINDOW);
    m_tree->ProcessWindowEvent(leave);
    EXPECT_EQ(nullptr, m_tree->GetAutoScrollTimer());
    m_tree->SetItemDragging(false);
}

// Siblings reached by their numbered index answer as the toolkit's own search does, through
// seeded insertions (first, after an item, last), deletions of items and of whole groups, and
// sorting, with the numbering asked for between the changes so that a stale one would show.
TEST_F(CustomTreeCtrlTest, SiblingsByIndexAnswerAsTheToolkitDoes)
{
    // The fixed seed makes the run repeatable, so the step number in a failure message leads back
    // to the same change.
    std::mt19937 random(17);
    std::vector<wxTreeItemId> groups{m_regions, m_roads, m_regions2};
    std::vector<wxTreeItemId> items{m_a, m_b, m_c, m_d, m_e, m_f};
    int compared = 0;
    const auto check = [&](const std::string& where) {
        std::vector<wxTreeItemId> all = items;
        all.insert(all.end(), groups.begin(), groups.end());
        all.push_back(m_land);
        all.push_back(m_land2);
        all.push_back(m_root);
        for (const wxTreeItemId& item : all) {
            // The qualified call goes past the control's own version to the toolkit's search,
            // which serves as the reference.
            EXPECT_EQ(m_tree->GetNextSibling(item), m_tree->wxTreeCtrl::GetNextSibling(item)) << where;
            EXPECT_EQ(m_tree->GetPrevSibling(item), m_tree->wxTreeCtrl::GetPrevSibling(item)) << where;
            size_t index = 0;
            // The index must equal the number of siblings in front, counted here one by one with
            // the toolkit's calls. An item may have no index only when it has no parent, which is
            // the case for the root.
            if (m_tree->IndexAmongSiblings(item, index)) {
                size_t walked = 0;
                for (wxTreeItemId s = m_tree->wxTreeCtrl::GetPrevSibling(item); s.IsOk();
                     s = m_tree->wxTreeCtrl::GetPrevSibling(s))
                    ++walked;
                EXPECT_EQ(index, walked) << where;
            } else {
                EXPECT_FALSE(m_tree->GetItemParent(item).IsOk()) << where;
            }
            ++compared;
        }
    };
    check("start");
    for (int step = 0; step < 120; ++step) {
        const std::string where = "step " + std::to_string(step);
        const int what = int(random() % 10);
        const wxTreeItemId group = groups[random() % groups.size()];
        // Of ten values, five insert, three delete one item, one sorts and one empties a group.
        // With fewer than four items left the step inserts whatever was drawn, so the deletions
        // can't run out of items.
        if (what < 5 || items.size() < 4) {
            const wxString label = wxString::Format("item %d", step);
            const size_t children = m_tree->GetChildrenCount(group, false);
            wxTreeItemId made;
            // An empty group takes the first branch whatever was drawn, which also keeps random()
            // % children below from dividing by zero.
            if (what == 0 || children == 0)
                made = m_tree->PrependItem(group, label);
            else if (what == 1)
                made = m_tree->AppendItem(group, label);
            else
                made = m_tree->InsertItem(group, random() % children, label);
            items.push_back(made);
        } else if (what < 8) {
            const size_t at = random() % items.size();
            m_tree->Delete(items[at]);
            items.erase(items.begin() + std::ptrdiff_t(at));
        } else if (what == 8) {
            m_tree->SortChildren(group);
        } else {
            // a whole group emptied
            for (size_t i = items.size(); i-- > 0;)
                if (m_tree->GetItemParent(items[i]) == group)
                    items.erase(items.begin() + std::ptrdiff_t(i));
            // The ids were taken out of the list first, because an item's parent can be asked for
            // only while the item exists.
            m_tree->DeleteChildren(group);
        }
        check(where);
    }
    // Guards against a run that passes because it compared almost nothing; the starting check
    // alone covers 12 nodes.
    EXPECT_GT(compared, 1000);
}

// Many items selected and listed in a row inside an adding scope give the list and the states
// that adding them one by one gives: two trees alike, seeded selections made beforehand, items
// taken in random, rising and falling order (some twice, some unselected on the way, whole
// groups among them).
TEST_F(CustomTreeCtrlTest, AddingInARowListsAsAddingOneByOne)
{
    struct Built {
        CCustomTreeCtrl* tree;
        // Each tree has 2 x 3 groups of 60 items, which makes 366 nodes. Both trees are filled in
        // the same order, so one index names the same node in both.
        std::vector<wxTreeItemId> nodes;  // groups and items, in the order made
    };
    const auto build = [this](int y) {
        Built b{new CCustomTreeCtrl(m_panel, wxID_ANY, wxPoint(320, y), wxSize(200, 150), 0x829), {}};
        const wxTreeItemId root = b.tree->AddRoot("root");
        for (int l = 0; l < 2; ++l) {
            const wxTreeItemId land = b.tree->AppendItem(root, wxString::Format("L%d", l));
            for (int g = 0; g < 3; ++g) {
                const wxTreeItemId group = b.tree->AppendItem(land, wxString::Format("L%dG%d", l, g));
                b.nodes.push_back(group);
                for (int i = 0; i < 60; ++i)
                    b.nodes.push_back(b.tree->AppendItem(group, wxString::Format("L%dG%dI%d", l, g, i)));
            }
        }
        b.tree->ExpandAll();
        return b;
    };
    // Ids can't be compared between two trees, so the lists are compared by text. Each label, such
    // as L1G2I59, occurs once in a tree.
    const auto labels = [](const Built& b) {
        std::vector<wxString> out;
        for (const wxTreeItemId& item : b.tree->GetSelectionList())
            out.push_back(b.tree->GetItemText(item));
        return out;
    };
    const auto states = [](const Built& b) {
        std::vector<bool> out;
        for (const wxTreeItemId& node : b.nodes)
            out.push_back(b.tree->IsSelected(node));
        return out;
    };
    Built plain = build(0), scoped = build(160);
    ASSERT_EQ(plain.nodes.size(), scoped.nodes.size());
    for (unsigned seed = 1; seed <= 12; ++seed) {
        // Both trees start each seed from nothing selected and nothing listed, so a difference
        // can't be carried over from the seed before.
        for (Built* b : {&plain, &scoped}) {
            b->tree->UnselectAll();
            b->tree->ClearList(false);
        }
        std::mt19937 random(seed);
        std::vector<size_t> order;
        for (size_t n = 0; n < plain.nodes.size(); ++n) {
            if (random() % 5 == 0)  // selected beforehand, not listed
                for (Built* b : {&plain, &scoped})
                    b->tree->SelectItem(b->nodes[n], true, false);
            if (random() % 3 == 0)
                order.push_back(n);
        }
        // Remainder 1 shuffles, 2 gives falling order and 0 leaves it rising, so the twelve seeds
        // try each order four times.
        if (seed % 3 == 1)
            std::shuffle(order.begin(), order.end(), random);
        else if (seed % 3 == 2)
            std::reverse(order.begin(), order.end());
        // Repeats an entry three places later: a, b, c, d becomes a, b, c, a, d. Near the end,
        // where fewer entries follow, the copy goes right beside the first. Writing k + 1 < size
        // keeps an empty order out of the loop without an unsigned subtraction.
        for (size_t k = 0; k + 1 < order.size(); k += 7)  // some twice
            order.insert(order.begin() + std::ptrdiff_t(k + 3 < order.size() ? k + 3 : k), order[k]);
        // For each step, the index of a node to unselect afterwards, or -1 for none, which is the
        // case about ten times in eleven. The values are drawn before either run, so both trees
        // replay exactly the same steps.
        std::vector<int> drop(order.size());
        for (int& d : drop)
            d = random() % 11 == 0 ? int(random() % plain.nodes.size()) : -1;
        const auto run = [&](Built& b) {
            for (size_t k = 0; k < order.size(); ++k) {
                b.tree->SelectItem(b.nodes[order[k]], true, false);
                b.tree->AddToSelectionList(b.nodes[order[k]]);
                if (drop[k] >= 0)
                    b.tree->SelectItem(b.nodes[size_t(drop[k])], false, false);
            }
        };
        run(plain);
        {
            // The inner braces end the scope before the trees are compared, so any work it leaves
            // until its end is done by then.
            CCustomTreeCtrl::AddingScope adding(scoped.tree);
            run(scoped);
        }
        EXPECT_EQ(labels(scoped), labels(plain)) << "seed " << seed;
        EXPECT_EQ(states(scoped), states(plain)) << "seed " << seed;
        // Two empty lists would also be equal, so the list must have a fair length for the
        // comparison to mean something.
        EXPECT_GT(plain.tree->GetSelectionList().size(), 20u) << "seed " << seed;
    }
}

// The expanded flags kept between walks are those a fresh walk gives after every change of the
// tree: seeded runs of items added, deleted and sorted, groups emptied and given new branches,
// branches expanded, collapsed and toggled by calls and by the keyboard, all at once or from a
// kept state; the flags are asked after each step, so each change follows a kept answer.
TEST_F(CustomTreeCtrlTest, KeptExpandedStateIsTheOneAWalkGives)
{
    std::mt19937 random(23);
    // Nothing below deletes these five branches: single deletions pick from items, and the
    // landmasses are never emptied. So parents can't become empty, and taking a remainder by its
    // size stays valid.
    std::vector<wxTreeItemId> parents{m_land, m_regions, m_roads, m_land2, m_regions2};
    std::vector<wxTreeItemId> items{m_a, m_b, m_c, m_d, m_e, m_f};
    int checked = 0, differentStates = 0;
    // Asked once before the first change, so that even step 0 follows an answer the control may
    // have kept.
    std::vector<bool> last = m_tree->GetExpandedState();
    for (int step = 0; step < 160; ++step) {
        const std::string where = "step " + std::to_string(step);
        const int what = int(random() % 14);
        const wxTreeItemId parent = parents[random() % parents.size()];
        if (what < 3) {
            const wxString label = wxString::Format("item %d", step);
            const size_t children = m_tree->GetChildrenCount(parent, false);
            wxTreeItemId made;
            if (what == 0 || children == 0)
                made = m_tree->PrependItem(parent, label);
            else if (what == 1)
                made = m_tree->AppendItem(parent, label);
            else
                made = m_tree->InsertItem(parent, m_tree->GetLastChild(parent), label);
            items.push_back(made);
            if (random() % 3 == 0)
                parents.push_back(made);  // a branch of its own once it has children
        } else if (what < 5 && !items.empty()) {
            const size_t at = random() % items.size();
            // A copy, not a reference: remove_if moves the elements of items while below is still
            // comparing against this id.
            const wxTreeItemId gone = items[at];
            // the item and what lies below it leave both lists
            const auto below = [&](const wxTreeItemId& i) {
                for (wxTreeItemId p = i; p.IsOk(); p = m_tree->GetItemParent(p))
                    if (p == gone)
                        return true;
                return false;
            };
            // Both lists are cleaned while the branch still exists, because below climbs through
            // GetItemParent and needs live items. Deleting first would leave it asking about dead
            // ids.
            items.erase(std::remove_if(items.begin(), items.end(), below), items.end());
            parents.erase(std::remove_if(parents.begin(), parents.end(), below), parents.end());
            m_tree->Delete(gone);
        } else if (what == 5) {
            m_tree->SortChildren(parent);
        } else if (what == 6 && parent != m_land && parent != m_land2) {
            // Like the test above, but the emptied branch itself stays in the lists and only what
            // lies under it is dropped.
            const auto below = [&](const wxTreeItemId& i) {
                return i != parent && [&] {
                    for (wxTreeItemId p = i; p.IsOk(); p = m_tree->GetItemParent(p))
                        if (p == parent)
                            return true;
                    return false;
                }();
            };
            items.erase(std::remove_if(items.begin(), items.end(), below), items.end());
            parents.erase(std::remove_if(parents.begin(), parents.end(), below), parents.end());
            m_tree->DeleteChildren(parent);
        } else if (what == 7) {
            m_tree->Expand(parent);
        } else if (what == 8) {
            m_tree->Collapse(parent);
        } else if (what == 9 && m_tree->GetChildrenCount(parent, false) > 0) {
            m_tree->Toggle(parent);
        } else if (what == 10) {
            if (random() % 2 == 0)
                m_tree->ExpandAll();
            else
                m_tree->CollapseAllChildren(m_land);
        } else if (what == 11) {
            // The fresh walk is used for its length; its values are then replaced by random ones,
            // so the state set below has one flag for each node in the branch.
            std::vector<bool> state = m_tree->WalkExpandedState();
            for (size_t i = 0; i < state.size(); ++i)
                state[i] = random() % 2 == 0;
            m_tree->SetExpandedState(state);
        } else if (what >= 12 && m_tree->IsVisible(parent)) {
            // the keyboard on the focused item: Left collapses, Right expands
            m_tree->SetFocus();
            // The key acts on the focused item, so the branch is focused first, and the step is
            // taken only when that branch is visible.
            m_tree->SetFocusedItem(parent);
            wxUIActionSimulator sim;
            sim.Char(what == 12 ? WXK_LEFT : WXK_RIGHT);
            Pump();
        }
        // The control's answer is taken before the fresh walk, so the walk can't have refreshed
        // it.
        const std::vector<bool> kept = m_tree->GetExpandedState();
        EXPECT_EQ(kept, m_tree->WalkExpandedState()) << where;
        // Counts how often the flags differ from the step before. Without enough real changes, a
        // kept answer that was never renewed could still look right.
        differentStates += kept != last ? 1 : 0;
        last = kept;
        ++checked;
    }
    EXPECT_EQ(checked, 160);
    EXPECT_GT(differentStates, 40);
}

// Seeded runs of selections made every way (the calls with and without the third flag, toggles,
// a parent's children, listed states, clicks with modifiers, Shift+arrow keys, items deleted
// and added, branches collapsed): each UnselectAll leaves nothing selected, as the toolkit's walk
// of the whole tree does, and sends no selection notice.
TEST_F(CustomTreeCtrlTest, UnselectAllLeavesNothingSelectedWhateverSelectedIt)
{
    int notices = 0;
    m_panel->Bind(wxEVT_TREE_SEL_CHANGED, [&](wxTreeEvent& event) {
        ++notices;
        event.Skip();
    });
    std::vector<wxTreeItemId> groups{m_regions, m_roads, m_regions2};
    for (const wxTreeItemId& group : groups)
        for (int i = 0; i < 6; ++i)
            m_tree->AppendItem(group, wxString::Format("x%d", i));
    m_tree->ExpandAll();
    Pump();
    // Starts after the hidden root, so no operation below picks the root.
    const auto everyItem = [this] {
        std::vector<wxTreeItemId> all;
        for (wxTreeItemId i = m_tree->GetNext(m_root); i.IsOk(); i = m_tree->GetNext(i))
            all.push_back(i);
        return all;
    };
    // Returns the child at zero-based place n, or an invalid id when the group has fewer children.
    const auto leafOf = [this](const wxTreeItemId& group, size_t n) {
        wxTreeItemIdValue cookie;
        wxTreeItemId child = m_tree->GetFirstChild(group, cookie);
        for (size_t k = 0; k < n && child.IsOk(); ++k)
            child = m_tree->GetNextChild(group, cookie);
        return child;
    };
    wxUIActionSimulator& sim = TestInput();
    for (unsigned seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(seed);
        for (int round = 0; round < 6; ++round) {
            const int ops = 1 + int(random() % 4);
            for (int op = 0; op < ops; ++op) {
                // Collected anew for every operation, because an earlier one may have deleted a
                // leaf and added another.
                const std::vector<wxTreeItemId> all = everyItem();
                const wxTreeItemId item = all[random() % all.size()];
                const wxTreeItemId group = groups[random() % groups.size()];
                switch (random() % 11) {
                case 0: m_tree->SelectItem(item); break;
                case 1: m_tree->SelectItem(item, true, false); break;
                case 2: m_tree->SelectItem(item, true, true); break;
                case 3: m_tree->ToggleItemSelection(item); break;
                case 4: m_tree->SelectChildren(group); break;
                case 5:
                    // No validity check is needed: each group starts with at least seven leaves,
                    // and case 8 adds one for each it deletes, so places 0 to 2 are always filled.
                    m_tree->AddToSelectionList(leafOf(group, random() % 3));
                    m_tree->SetCurSelectListItemStates(true);
                    break;
                case 6: {
                    const int mods[] = {wxMOD_NONE, wxMOD_SHIFT, wxMOD_CONTROL};
                    const wxTreeItemId leaf = leafOf(group, random() % 6);
                    // A leaf scrolled out of view has no usable label point, so the click is left
                    // out for it.
                    if (leaf.IsOk() && m_tree->IsVisible(leaf))
                        Click(m_tree, LabelPoint(leaf), mods[random() % 3]);
                    break;
                }
                case 7:
                    m_tree->SetFocus();
                    Pump();
                    sim.Char(random() % 2 ? WXK_UP : WXK_DOWN, wxMOD_SHIFT);
                    Pump(10);
                    break;
                case 8: {
                    // a leaf selected, then deleted, and one added in its place
                    const wxTreeItemId leaf = leafOf(group, random() % 6);
                    if (leaf.IsOk()) {
                        // The leaf is deleted while still selected, so any record the control
                        // keeps of selected items must cope with one that no longer exists.
                        m_tree->SelectItem(leaf, true, false);
                        m_tree->ClearList(false);
                        m_tree->Delete(leaf);
                        m_tree->AppendItem(group, "added");
                    }
                    break;
                }
                case 9:
                    m_tree->Collapse(group);
                    m_tree->Expand(group);
                    break;
                default: m_tree->SelectItem(item, false, random() % 2 != 0); break;
                }
            }
            m_tree->ClearList(false);
            // Reset directly before the call, so the notices raised by the random operations are
            // not blamed on UnselectAll.
            notices = 0;
            m_tree->UnselectAll();
            EXPECT_TRUE(Selected().empty()) << "round " << round;
            EXPECT_EQ(notices, 0);
        }
    }
}

// An unnamed row is given blank text ten characters wide in the tree's font; after the font grows,
// the next unnamed row's blank text is measured in the new font (the blank is kept per font).
TEST_F(CustomTreeCtrlTest, UnnamedRowsTakeTheBlankOfTheTreesFontNow)
{
    const wxTreeItemId first = m_tree->AppendItem(m_regions, "");
    wxRect small;
    ASSERT_TRUE(m_tree->GetBoundingRect(first, small, true));
    // The blank is for display only: asking for the text still gives the empty string that was
    // passed in.
    EXPECT_EQ(m_tree->GetItemText(first), "");
    // The first row was measured in the old font. Doubling the size means that a blank kept from
    // it would be too narrow for the rows added next.
    m_tree->SetFont(m_tree->GetFont().Scaled(2.0f));
    const wxTreeItemId second = m_tree->AppendItem(m_regions, "");
    const wxTreeItemId third = m_tree->AppendItem(m_regions, "  ");
    Pump();
    wxRect big, spaces;
    ASSERT_TRUE(m_tree->GetBoundingRect(second, big, true));
    ASSERT_TRUE(m_tree->GetBoundingRect(third, spaces, true));
    EXPECT_GE(big.width, 10 * m_tree->GetCharWidth()) << "the blank of the smaller font";
    // A name made of spaces counts as unnamed too and gets the same width, yet its own two spaces
    // come back from GetItemText below.
    EXPECT_EQ(spaces.width, big.width);
    EXPECT_EQ(m_tree->GetItemText(second), "");
    EXPECT_EQ(m_tree->GetItemText(third), "  ");
}
