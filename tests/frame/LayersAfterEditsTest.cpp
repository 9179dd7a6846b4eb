// The layers tree after the edits a user makes on a shipped map: copy and paste, cut, delete,
// undo and redo, hiding and locking, Select All, rows dragged to a new place or into another
// landmass, a rename. After each step every row names the item at its place in the map's lists
// (its eye and lock as the item's), every item of the map has its row, and a click on a row
// selects the item it names.
#include <algorithm>
#include <sstream>
#include <string>
#include <vector>
#include "LayersAgainstMap.h"
#include "ScreenStaleSupport.h"
#include "controls/CustomTreeCtrl.h"
#include "dialogs/common/RenameDlg.h"
#include "items/core/Item.h"
#include "items/core/parent/ParentItem.h"
#include "items/landmass/LandmassItem.h"
#include "properties/ItemProperties.h"
#include "windows/LayersWnd.h"
#include "windows/LayersTreeEvents.h"
#include "frame/DeselectAllEvent.h"

namespace viewtest {
int SetDoubleClickTime(int milliseconds);   // tests/view/ScreenPixels.cpp
} // namespace viewtest

namespace {

using Gdiplus::PointF;

class LayersAfterEdits : public layersrows::AgainstMap
{
protected:
    // The fourth feature of the Overland sample's island locked from its row with Ctrl+2; null
    // (with a failure) when the sample does not open or the lock does not take.
    CItem* LockedFeatureOfTheOverlandSample()
    {
        OpenMap("Overland - The Saltmere Isle.vltx");
        if (HasFatalFailure())
            return nullptr;
        std::vector<CItem*>& features = Landmasses()[1]->lists[ITEM_FEATURE];
        if (features.size() < 7u) {
            ADD_FAILURE() << "the island holds " << features.size() << " features";
            return nullptr;
        }
        CItem* locked = features[3];
        ClickRow(RowOf(locked));
        Key('2', wxMOD_CONTROL);
        EXPECT_TRUE(locked->GetLockStatus());
        return locked->GetLockStatus() ? locked : nullptr;
    }
};

// The island and its features on the shipped overland map, edited from the tree and the keys;
// after every step and its undo and redo the tree shows the map, and clicks on the rows touched
// select their items.
TEST_F(LayersAfterEdits, EveryRowShowsItsItemAfterEditsOnTheOverlandMap)
{
    OpenMap("Overland - The Saltmere Isle.vltx");
    if (HasFatalFailure())
        return;
    ASSERT_GE(Landmasses().size(), 3u);
    CLandmassItem* island = Landmasses()[1];
    std::vector<CItem*>& features = island->lists[ITEM_FEATURE];
    ASSERT_GE(features.size(), 6u);
    auto check = [&](const std::string& what, const std::string& clicks = std::string()) {
        EXPECT_EQ(Mismatches(), "") << what << "\n" << Dump();
        if (!clicks.empty()) {
            EXPECT_EQ(ClickRows(clicks), "") << what;
        }
    };
    auto stepAndBack = [&](const std::string& what, const std::string& clicks = std::string()) {
        check(what, clicks);
        Key('z', wxMOD_CONTROL);
        check(what + ", undone", clicks);
        Key('z', wxMOD_CONTROL | wxMOD_SHIFT);
        check(what + ", redone", clicks);
    };
    check("opened");

    ClickRow(RowOf(features[2]));
    Key('c', wxMOD_CONTROL);
    SendMenuCommand(frame, wxID_PASTE);
    Settle();
    stepAndBack("a feature copied and pasted", "Landmasses[0]/Features");

    ClickRow(RowOf(island->lists[ITEM_LABEL].front()));
    Button(frame->m_layersWnd->GetDeleteButton());
    stepAndBack("a label deleted with the window's button", "Landmasses[0]/Labels");

    ClickRow(RowOf(features[0]));
    Key('x', wxMOD_CONTROL);
    check("a feature cut");
    Button(frame->m_layersWnd->GetPasteButton());
    stepAndBack("the cut feature pasted with the window's button");

    ClickScreen(OnEye(RowOf(features[3])));
    stepAndBack("a feature hidden with its eye");

    DragBetween(OnLabel(RowOf(features[0])), OnLabel(RowOf(features[3])));
    stepAndBack("a feature dragged to another place", "Landmasses[0]/Features");

    DragBetween(OnLabel(RowOf(features[1])), OnLabel(RowOf(Landmasses()[2])));
    stepAndBack("a feature dragged onto the other island", "Landmasses[1]");

    {
        ClickRow(RowOf(features[2]));
        DialogScript script([](wxDialog* dialog) {
            if (auto* rename = dynamic_cast<CRenameDlg*>(dialog))
                rename->SetName("Gull Point");
            return int(wxID_OK);
        });
        SendMenuCommand(frame, 8067);
        Settle();
        EXPECT_EQ(Tree()->GetItemText(RowOf(features[2])), "Gull Point");
    }
    stepAndBack("a feature renamed");

    ClickRow(RowOf(island));
    Button(frame->m_layersWnd->GetCopyButton());
    Button(frame->m_layersWnd->GetPasteButton());
    ASSERT_EQ(Landmasses().size(), 4u);
    stepAndBack("the island copied and pasted with the window's buttons", "Landmasses[");

    ClickRow(RowOf(features[4]));
    Key('2', wxMOD_CONTROL);
    EXPECT_TRUE(features[4]->GetLockStatus());
    stepAndBack("a feature locked in place");

    window->SetFocus();
    Key('a', wxMOD_CONTROL);
    wxArrayTreeItemIds rows;
    Tree()->GetSelections(rows);
    EXPECT_EQ(rows.size(), Selected().size()) << "Select All: the rows shown selected";
    check("all selected");
}

// While it lives, two clicks on one spot up to ten seconds apart make a double click (the
// toolkit's setting, given back after).
class LongDoubleClickTime
{
public:
    LongDoubleClickTime() : m_was(viewtest::SetDoubleClickTime(10000)) {}
    ~LongDoubleClickTime() { viewtest::SetDoubleClickTime(m_was); }
    LongDoubleClickTime(const LongDoubleClickTime&) = delete;
    LongDoubleClickTime& operator=(const LongDoubleClickTime&) = delete;

private:
    int m_was;
};

// The second press of a double click is a press on the row under the pointer: when the tree
// scrolled between the two presses (the wheel turned), that row is another one, and it is picked
// alone, in the tree and on the map, as a single press picks it. (The tree's own list kept the
// first row, so the map selected both rows' items while the tree showed the second alone.)
TEST_F(LayersAfterEdits, ADoubleClickOverAScrolledTreePicksTheRowUnderThePointerAlone)
{
    OpenMap("Overland - The Saltmere Isle.vltx");
    if (HasFatalFailure())
        return;
    Tree()->ExpandAll();
    Settle();
    ASSERT_EQ(Mismatches(), "");
    CItem* first = Landmasses()[1]->lists[ITEM_LABEL].front();
    const wxPoint at = OnLabel(RowOf(first));
    const wxPoint client = Tree()->ScreenToClient(at);
    PastTheDoubleClickTime();
    MovePointerUntilReceived(at);
    // the scroll between the two clicks takes its time on a loaded machine: the two stay one
    // double click however long it takes
    LongDoubleClickTime longer;
    SeenEvents doubles(wxEVT_LEFT_DCLICK);
    SeenEvents releases(wxEVT_LEFT_UP);
    wxUIActionSimulator sim;
    sim.MouseClick();
    ASSERT_TRUE(PumpUntil([&] { return releases.count == 1; }, 2000));
    // the wheel turned: the tree scrolled up under the pointer
    Tree()->ScrollLines(-5);
    Tree()->Update();
    int flags = 0;
    const wxTreeItemId second = Tree()->HitTest(client, flags);
    sim.MouseClick();
    ASSERT_TRUE(PumpUntil([&] { return releases.count == 2; }, 2000));
    PumpFor(100);
    Settle();
    ASSERT_EQ(doubles.count, 1) << "the two clicks made no double click";
    ASSERT_TRUE(second.IsOk() && second != RowOf(first));
    CItem* picked = nullptr;
    for (const Shown& s : shown)
        if (s.row == second)
            picked = s.item;
    ASSERT_NE(picked, nullptr) << Text(Tree()->GetItemText(second)) << " names no item";

    wxArrayTreeItemIds rows;
    Tree()->GetSelections(rows);
    EXPECT_EQ(std::vector<wxTreeItemId>(rows.begin(), rows.end()), std::vector<wxTreeItemId> {second})
        << "the rows shown selected";
    EXPECT_EQ(Tree()->GetSelectionList(), std::vector<wxTreeItemId> {second}) << "the tree's selection list";
    EXPECT_EQ(Selected(), std::vector<int> {picked->GetItemID()}) << "the map's selection";
    EXPECT_FALSE(first->IsSelected());
}

// The rooms of the shipped dungeon, with what lies in them, edited from the tree and the keys.
TEST_F(LayersAfterEdits, EveryRowShowsItsItemAfterEditsOnTheDungeonMap)
{
    OpenMap("Dungeon - The Drowned Crypt.vltx");
    if (HasFatalFailure())
        return;
    std::vector<CItem*>& rooms = Landmasses()[0]->lists[ITEM_CLOSED_AREA];
    ASSERT_GE(rooms.size(), 3u);
    auto check = [&](const std::string& what, bool clicks = false) {
        EXPECT_EQ(Mismatches(), "") << what << "\n" << Dump();
        if (clicks) {
            EXPECT_EQ(ClickRows("Closed Areas"), "") << what;
        }
    };
    auto stepAndBack = [&](const std::string& what, bool clicks = false) {
        check(what, clicks);
        Key('z', wxMOD_CONTROL);
        check(what + ", undone", clicks);
        Key('z', wxMOD_CONTROL | wxMOD_SHIFT);
        check(what + ", redone", clicks);
    };
    check("opened");

    ClickRow(RowOf(rooms[0]));
    Button(frame->m_layersWnd->GetCopyButton());
    Button(frame->m_layersWnd->GetPasteButton());
    stepAndBack("a room with its contents copied and pasted", true);

    ClickRow(RowOf(rooms[1]));
    Key('x', wxMOD_CONTROL);
    check("a room cut");
    Button(frame->m_layersWnd->GetPasteButton());
    stepAndBack("the cut room pasted");

    DragBetween(OnLabel(RowOf(rooms[0])), OnLabel(RowOf(rooms[2])));
    stepAndBack("a room dragged to another place", true);

    ClickRow(RowOf(rooms[2]));
    Key('2', wxMOD_CONTROL);
    stepAndBack("a room locked in place");
}

// A locked row dragged to a new place in its branch keeps the lock its item shows: the moved row
// was made anew from the old one's label and eye only.
TEST_F(LayersAfterEdits, ALockedRowDraggedToANewPlaceKeepsItsLock)
{
    CItem* locked = LockedFeatureOfTheOverlandSample();
    if (locked == nullptr)
        return;
    std::vector<CItem*>& features = Landmasses()[1]->lists[ITEM_FEATURE];
    ASSERT_EQ(Tree()->GetItemImage(RowOf(locked)), 0) << "the locked row shows the lock";
    DragBetween(OnLabel(RowOf(locked)), OnLabel(RowOf(features[6])));
    ASSERT_EQ(features[6], locked) << "the feature was not moved";
    EXPECT_EQ(Tree()->GetItemImage(RowOf(locked)), 0) << "the moved row shows no lock";
    EXPECT_EQ(Mismatches(), "") << Dump();
}

// Landmass rows dragged onto one another on the overland map with a third island pasted: the
// dragged island goes just after the one it was dropped on, on the map as in the tree, in one
// undo step. The second row dropped onto the first lies there already: nothing moves and no
// step is made (Undo then takes back the paste).
TEST_F(LayersAfterEdits, ALandmassRowDroppedOnAnotherGoesJustAfterIt)
{
    OpenMap("Overland - The Saltmere Isle.vltx");
    if (HasFatalFailure())
        return;
    ASSERT_EQ(Landmasses().size(), 3u);
    ClickRow(RowOf(Landmasses()[1]));
    Button(frame->m_layersWnd->GetCopyButton());
    Button(frame->m_layersWnd->GetPasteButton());
    ASSERT_EQ(Landmasses().size(), 4u);
    // the landmasses by id (undo and redo make them anew)
    const auto ids = [this] {
        std::vector<int> out;
        for (CLandmassItem* landmass : Landmasses())
            out.push_back(landmass->GetItemID());
        return out;
    };
    const std::vector<int> pasted = ids();
    ASSERT_EQ(Mismatches(), "") << Dump();
    struct Case {
        const char* what;
        size_t dragged, onto;        // landmasses by index
        std::vector<size_t> order;   // the landmasses after the drop, by their index before it
    };
    const Case cases[] = {
        {"the third onto the first", 3, 1, {0, 1, 3, 2}},
        {"the first onto the third", 1, 3, {0, 2, 3, 1}},
        {"the first onto the second", 1, 2, {0, 2, 1, 3}},
        {"the third onto the second", 3, 2, {0, 1, 2, 3}},
        {"the second onto the first", 2, 1, {0, 1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(ids(), pasted);
        std::vector<int> expected;
        for (size_t at : c.order)
            expected.push_back(pasted[at]);
        DragBetween(OnLabel(RowOf(Landmasses()[c.dragged])), OnLabel(RowOf(Landmasses()[c.onto])));
        EXPECT_EQ(ids(), expected) << "the map's landmasses";
        EXPECT_EQ(Mismatches(), "") << Dump();
        Key('z', wxMOD_CONTROL);
        if (expected == pasted) {
            EXPECT_EQ(Landmasses().size(), 3u) << "Undo took back a step of the drop, not the paste";
            Key('z', wxMOD_CONTROL | wxMOD_SHIFT);
        }
        EXPECT_EQ(ids(), pasted) << "the landmasses after Undo";
        EXPECT_EQ(Mismatches(), "") << "undone\n" << Dump();
    }
}

} // namespace

// A locked feature copied and pasted, and a neighbour of a locked feature sent to the front of
// their branch: each locked item's row shows the lock, as a tree listed afresh shows it.
TEST_F(LayersAfterEdits, RowsAddedOrListedAgainShowTheLocksOfTheirItems)
{
    CItem* locked = LockedFeatureOfTheOverlandSample();
    if (locked == nullptr)
        return;
    std::vector<CItem*>& features = Landmasses()[1]->lists[ITEM_FEATURE];

    Key('c', wxMOD_CONTROL);
    SendMenuCommand(frame, wxID_PASTE);
    Settle();
    ASSERT_TRUE(features.back()->GetLockStatus()) << "the pasted copy is locked";
    EXPECT_EQ(Mismatches(), "") << "a locked feature pasted\n" << Dump();

    ClickRow(RowOf(features[5]));
    SendMenuCommand(frame, 8058);   // Edit > Layer Order > Send to Front
    Settle();
    EXPECT_EQ(Mismatches(), "") << "a feature sent to the front\n" << Dump();
}
