// The Canvas row's eye and the eyes below a hidden row, read against what the map draws after
// every step, undo, redo and the map saved and opened again.
#include <functional>
#include <string>
#include <vector>
#include <wx/filename.h>
#include <wx/uiaction.h>
#include "DocumentBytes.h"
#include "LayersAgainstMap.h"
#include "items/core/Item.h"
#include "items/core/parent/ParentItem.h"
#include "frame/MainFrameWx.h"
#include "items/landmass/LandmassItem.h"
#include "view/MapWindow.h"

namespace {

class LayersCanvasEye : public layersrows::AgainstMap
{
protected:
    wxTreeItemId Canvas() { return layersrows::Row(Tree(), {"Canvas"}); }
    // Whether the map draws the row's item: it is shown and so is the landmass holding it (a
    // hidden item holding others leaves them drawn; the base landmass draws nothing of its own
    // and holds its items whatever its flag).
    bool Drawn(const Shown& s)
    {
        if (!s.item->GetVisibility())
            return false;
        for (wxTreeItemId at = s.row; at.IsOk(); at = Tree()->GetItemParent(at))
            for (const Shown& other : shown)
                if (other.row == at && other.item->GetItemType() == ITEM_LANDMASS && !other.item->GetVisibility())
                    return false;
        return true;
    }
    // Every row whose eye differs from what the map draws of its item, the Canvas row's eye
    // against whether the map draws anything of what it lists, then the rows against the items.
    std::string Differences()
    {
        std::string out;
        Mismatches();
        bool any = false;
        for (const Shown& s : shown) {
            const bool drawn = Drawn(s);
            any = any || drawn;
            if ((Tree()->GetItemState(s.row) == 1) != drawn)
                out += s.path + ": the eye shows " + std::to_string(Tree()->GetItemState(s.row)) + ", the map draws it " +
                       std::to_string(drawn) + "\n";
        }
        if ((Tree()->GetItemState(Canvas()) == 1) != any)
            out += "Canvas: the eye shows " + std::to_string(Tree()->GetItemState(Canvas())) +
                   ", the map draws a row's item " + std::to_string(any) + "\n";
        return out + Mismatches();
    }
    // The tree against the map now, after undo, after redo and in the map saved and opened again.
    void ExpectAgreeingThroughUndoRedoAndReopen(const std::string& step)
    {
        EXPECT_EQ(Differences(), "") << step << "\n" << Dump();
        Key('z', wxMOD_CONTROL);
        EXPECT_EQ(Differences(), "") << step << ", undone\n" << Dump();
        Key('z', wxMOD_CONTROL | wxMOD_SHIFT);
        EXPECT_EQ(Differences(), "") << step << ", redone\n" << Dump();
        SaveAndReopen();
        if (HasFatalFailure())
            return;
        Tree()->ExpandAll();
        Settle();
        EXPECT_EQ(Differences(), "") << step << ", saved and opened again\n" << Dump();
    }
};

// (The Canvas eye came back open after undo, redo or a reopen while every row below it stayed
// closed and the map drew nothing.)
TEST_F(LayersCanvasEye, TheCanvasEyeHidesEverythingAndStaysClosedThroughUndoRedoAndReopen)
{
    OpenMap("Overland - The Saltmere Isle.vltx");
    if (HasFatalFailure())
        return;
    Tree()->ExpandAll();
    Settle();
    ASSERT_EQ(Differences(), "") << Dump();
    ClickEye(Canvas());
    ASSERT_EQ(Tree()->GetItemState(Canvas()), 0);
    Mismatches();
    for (const Shown& s : shown)
        EXPECT_FALSE(Drawn(s)) << s.path << " still drawn";
    ExpectAgreeingThroughUndoRedoAndReopen("the Canvas eye closed");
    if (HasFatalFailure())
        return;
    ClickEye(Canvas());
    EXPECT_EQ(Tree()->GetItemState(Canvas()), 1);
    ExpectAgreeingThroughUndoRedoAndReopen("the Canvas eye opened again");
}

// One click on the Canvas eye is one step of Edit > Undo: undone, the map draws all it drew.
TEST_F(LayersCanvasEye, OneUndoGivesBackWhatTheCanvasEyeHid)
{
    OpenMap("Overland - The Saltmere Isle.vltx");
    if (HasFatalFailure())
        return;
    Tree()->ExpandAll();
    Settle();
    Mismatches();
    std::vector<int> before;
    for (const Shown& s : shown)
        before.push_back(Drawn(s));
    ASSERT_FALSE(before.empty());
    ClickEye(Canvas());
    Key('z', wxMOD_CONTROL);
    Mismatches();
    std::vector<int> after;
    for (const Shown& s : shown)
        after.push_back(Drawn(s));
    EXPECT_EQ(after, before) << "what the map draws after one undo\n" << Dump();
    EXPECT_EQ(Tree()->GetItemState(Canvas()), 1);
}

// A click on the Canvas eye is one undo step named for the map, on a map with landmasses below
// the Canvas and on maps without: Edit > Undo names it so, and one undo gives back what the map
// drew and the step before. (On a map without a Landmasses branch the step was named after the
// last branch's kind: "Undo Visibility Change Label".)
TEST_F(LayersCanvasEye, TheCanvasEyeIsOneStepNamedForTheMapOnEverySample)
{
    for (const char* map : {"Overland - The Saltmere Isle.vltx", "Dungeon - The Drowned Crypt.vltx",
                            "City - Harrowford.vltx"}) {
        SCOPED_TRACE(map);
        OpenMap(map);
        if (HasFatalFailure())
            return;
        Tree()->ExpandAll();
        Settle();
        Mismatches();
        std::vector<int> before;
        for (const Shown& s : shown)
            before.push_back(Drawn(s));
        ASSERT_FALSE(before.empty());
        const wxString stepBefore = doc->GetUndoString();
        ClickEye(Canvas());
        EXPECT_EQ(doc->GetUndoString().utf8_string(), "Undo Visibility Change Map");
        EXPECT_EQ(Differences(), "") << Dump();
        Key('z', wxMOD_CONTROL);
        Mismatches();
        std::vector<int> after;
        for (const Shown& s : shown)
            after.push_back(Drawn(s));
        EXPECT_EQ(after, before) << "what the map draws after one undo\n" << Dump();
        EXPECT_EQ(doc->GetUndoString(), stepBefore);
        Key('z', wxMOD_CONTROL | wxMOD_SHIFT);
        EXPECT_EQ(doc->GetUndoString().utf8_string(), "Undo Visibility Change Map");
        EXPECT_EQ(Differences(), "") << "redone\n" << Dump();
        wxDocManager::GetDocumentManager()->CloseDocuments(true);
        Settle();
    }
}

// A row's eye opened below a closed island row: the closed eye above still hides it, on the map
// and in the tree. (The row's eye opened while the map drew nothing of it.) Below a closed room
// row, whose items the map draws, and below the closed Canvas eye the row's item shows, and so
// does the Canvas eye.
TEST_F(LayersCanvasEye, ARowOpenedBelowAClosedRowShowsWhatTheMapDraws)
{
    struct Case {
        const char* map;
        std::function<CItem*(std::vector<CLandmassItem*>&)> holder;   // null: the Canvas
        std::function<CItem*(CItem*, std::vector<CLandmassItem*>&)> inside;
    };
    const auto firstHeld = [](CItem* holder, std::vector<CLandmassItem*>&) -> CItem* {
        std::vector<CItem*> in;
        holder->GetAllChildrenVector(&in);
        return in.empty() ? nullptr : in.back();
    };
    const std::vector<Case> cases = {
        {"Overland - The Saltmere Isle.vltx", [](std::vector<CLandmassItem*>& l) -> CItem* { return l[1]; }, firstHeld},
        {"Dungeon - The Drowned Crypt.vltx",
         [](std::vector<CLandmassItem*>& l) -> CItem* {
             for (CItem* room : l[0]->lists[ITEM_CLOSED_AREA]) {
                 std::vector<CItem*> in;
                 room->GetAllChildrenVector(&in);
                 if (!in.empty())
                     return room;
             }
             return nullptr;
         },
         firstHeld},
        {"Overland - The Saltmere Isle.vltx", nullptr,
         [](CItem*, std::vector<CLandmassItem*>& l) -> CItem* { return l[0]->lists[ITEM_LABEL].front(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.map) + (c.holder ? "" : ", below the Canvas"));
        OpenMap(c.map);
        if (HasFatalFailure())
            return;
        Tree()->ExpandAll();
        Settle();
        CItem* holder = c.holder ? c.holder(Landmasses()) : nullptr;
        ASSERT_TRUE(!c.holder || holder != nullptr);
        CItem* inside = c.inside(holder, Landmasses());
        ASSERT_NE(inside, nullptr);
        ClickEye(holder != nullptr ? RowOf(holder) : Canvas());
        ASSERT_FALSE(inside->GetVisibility());
        ClickEye(RowOf(inside));
        EXPECT_EQ(inside->GetVisibility(), holder == nullptr || holder->GetItemType() != ITEM_LANDMASS);
        ExpectAgreeingThroughUndoRedoAndReopen("a row opened below a closed row");
        if (HasFatalFailure())
            return;
        wxDocManager::GetDocumentManager()->CloseDocuments(true);
        Settle();
    }
}

} // namespace

namespace {

// The Edit menu's keys pressed while the layers window has the focus and the pointer, after a row
// was clicked: each is the Edit menu's command on the map's selection, or nothing; no item is
// lost and no text field opens.
class LayersWindowKeys : public layersrows::AgainstMap
{
protected:
    size_t Count()
    {
        size_t n = 0;
        std::function<void(CItem*)> walk = [&](CItem* item) {
            std::vector<CItem*> in;
            item->GetAllChildrenVector(&in);
            n += in.size();
            for (CItem* c : in)
                walk(c);
        };
        for (CLandmassItem* l : Landmasses())
            walk(l);
        return n + Landmasses().size();
    }
    void Press(int key, int modifiers)
    {
        wxUIActionSimulator sim;
        if (modifiers & wxMOD_CONTROL) {
            sim.KeyDown(WXK_CONTROL);
            PumpFor(30);
        }
        sim.Char(key);
        PumpFor(100);
        if (modifiers & wxMOD_CONTROL) {
            sim.KeyUp(WXK_CONTROL);
            PumpFor(30);
        }
        Settle();
        PumpFor(100);
        Settle();
    }
};

// (With the map scrolled, Ctrl+V over the layers window pasted the copy at a place of the map
// left of what the map window shows: the user saw nothing pasted.)
TEST_F(LayersWindowKeys, TheEditKeysOverTheLayersWindowActOnTheMapsSelectionOrDoNothing)
{
    OpenMap("Overland - The Saltmere Isle.vltx");
    if (HasFatalFailure())
        return;
    // the map scrolled to its right edge, so that points left of the map window lie on the map
    CMapWindow* map = view->GetScrolledWindow();
    map->Scroll(map->GetVirtualSize().x, 0);
    Settle();
    ASSERT_GT(map->GetViewStart().x, 0) << "the map window shows the whole map's width";
    Tree()->ExpandAll();
    Settle();
    CItem* label = Landmasses()[1]->lists[ITEM_LABEL].front();
    ClickRow(RowOf(label));
    ASSERT_EQ(Selected(), std::vector<int> {label->GetItemID()});
    wxPoint at;
    ASSERT_EQ(wxFindWindowAtPointer(at), Tree()) << "the pointer rests on the layers window";
    for (bool treeFocused : {false, true}) {
        SCOPED_TRACE(treeFocused ? "the tree focused" : "the map focused");
        if (treeFocused)
            Tree()->SetFocus();
        PumpFor(50);
        const size_t items = Count();
        const wxString undo = doc->GetUndoString();
        Press('c', wxMOD_CONTROL);
        EXPECT_EQ(frame->m_clipboardItems.size(), 1u) << "Ctrl+C copied the map's selection";
        Press('v', wxMOD_CONTROL);
        EXPECT_EQ(Count(), items) << "Ctrl+V pasted where the pointer is not over the map";
        EXPECT_EQ(doc->GetUndoString(), undo);
        EXPECT_EQ(Mismatches(), "") << Dump();
        EXPECT_EQ(Tree()->GetEditControl(), nullptr) << "a text field opened in the tree";
    }
    // Ctrl+X takes the selection to the clipboard, Ctrl+V over the map brings it back
    const size_t items = Count();
    Press('x', wxMOD_CONTROL);
    EXPECT_EQ(Count(), items - 1);
    const wxPoint inside = window->ClientToScreen(wxPoint(window->GetClientSize().x / 2, window->GetClientSize().y / 2));
    wxUIActionSimulator().MouseMove(inside);
    PumpUntil([&] { return wxGetMousePosition() == inside; }, 2000);
    window->SetFocus();
    Press('v', wxMOD_CONTROL);
    EXPECT_EQ(Count(), items);
    EXPECT_EQ(Mismatches(), "") << Dump();
}

} // namespace

// The whole map hidden by the Canvas eye, then Edit > Undo and Edit > Redo: after each step the
// view shows what drawing the whole map again shows, the undo gives back the picture and the
// bytes of the map as opened, the redo those of the hidden map, and so does the hidden map saved
// and opened again.
TEST_F(LayersCanvasEye, TheWholeMapHiddenThenUndoneAndRedoneShowsAndHoldsWhatEachStepMade)
{
    for (const char* map :
         {"Overland - The Saltmere Isle.vltx", "Dungeon - The Drowned Crypt.vltx", "City - Harrowford.vltx"}) {
        SCOPED_TRACE(map);
        OpenMap(map);
        if (HasFatalFailure())
            return;
        Tree()->ExpandAll();
        Settle();
        int width = 0;
        // what the view shows once the paints pending have run, nothing drawn again
        const auto shownNow = [&] { return ShownNow(&width); };
        const auto expectSame = [&](const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b,
                                    const char* what) {
            const stale::Difference d = stale::Compare(a, b, width, 0);
            EXPECT_EQ(d.pixels, 0) << what << ": " << d.Text();
        };
        const auto expectAsReRendered = [&](const char* step) {
            const stale::Difference d = AgainstFullRender();
            EXPECT_EQ(d.pixels, 0) << step << ", against a full re-render: " << d.Text();
        };
        const std::vector<std::uint32_t> opened = shownNow();
        const std::vector<std::uint8_t> openedBytes = FileFormBytes(doc->DocVarsGetPointer());

        ClickEye(Canvas());
        ASSERT_EQ(Tree()->GetItemState(Canvas()), 0);
        const std::vector<std::uint32_t> hidden = shownNow();
        const std::vector<std::uint8_t> hiddenBytes = FileFormBytes(doc->DocVarsGetPointer());
        EXPECT_NE(hiddenBytes, openedBytes) << "the eye changed nothing the map holds";
        expectAsReRendered("the Canvas eye closed");

        Menu(8023);
        expectSame(shownNow(), opened, "the undo against the map as opened");
        EXPECT_TRUE(FileFormBytes(doc->DocVarsGetPointer()) == openedBytes) << "the undo's bytes";
        expectAsReRendered("undone");
        EXPECT_EQ(Differences(), "") << "undone\n" << Dump();

        Menu(8024);
        expectSame(shownNow(), hidden, "the redo against the hidden map");
        EXPECT_TRUE(FileFormBytes(doc->DocVarsGetPointer()) == hiddenBytes) << "the redo's bytes";
        expectAsReRendered("redone");
        EXPECT_EQ(Differences(), "") << "redone\n" << Dump();

        SaveAndReopen();
        if (HasFatalFailure())
            return;
        expectSame(shownNow(), hidden, "the hidden map saved and opened again");
        EXPECT_TRUE(FileFormBytes(doc->DocVarsGetPointer()) == hiddenBytes) << "the reopened map's bytes";
        wxDocManager::GetDocumentManager()->CloseDocuments(true);
        Settle();
    }
}
