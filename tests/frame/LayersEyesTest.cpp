// The eyes of the layers tree against what the map shows and what it saves, and the row the tree
// shows selected while the map is edited.
#include <functional>
#include <string>
#include <vector>
#include <wx/filename.h>
#include <wx/uiaction.h>
#include "LayersAgainstMap.h"
#include "controls/CustomTreeCtrl.h"
#include "frame/MainFrameEvents.h"
#include "items/annotation/LabelItem.h"
#include "items/core/Item.h"
#include "items/landmass/LandmassItem.h"
#include "windows/LayersWnd.h"

namespace {

using Gdiplus::PointF;

class LayersEyes : public layersrows::AgainstMap
{
protected:
    // A row whose eye stands above others (rowAbove finds it), hidden and shown again by that
    // eye after a row below it (inside's) was hidden by its own: each eye then shows what the map
    // draws, after undo and redo, and in the map saved and opened again. above is an item the
    // eye shows and hides.
    void HideAndShowAbove(const std::function<wxTreeItemId()>& rowAbove, CItem* above, CItem* inside)
    {
        ASSERT_NE(above, nullptr);
        ASSERT_NE(inside, nullptr);
        Tree()->ExpandAll();
        Settle();
        ASSERT_EQ(Mismatches(), "") << Dump();

        ClickEye(RowOf(inside));
        ASSERT_FALSE(inside->GetVisibility()) << "the eye hid nothing";
        EXPECT_EQ(Mismatches(), "") << "one row below hidden\n" << Dump();
        ClickEye(rowAbove());
        EXPECT_FALSE(above->GetVisibility());
        EXPECT_EQ(Mismatches(), "") << "the row above hidden\n" << Dump();
        ClickEye(rowAbove());
        EXPECT_TRUE(above->GetVisibility());
        EXPECT_EQ(Mismatches(), "") << "the row above shown again\n" << Dump();
        EXPECT_EQ(AgainstFullRender().Text(), "no pixel differs") << "the row above shown again";
        Key('z', wxMOD_CONTROL);
        EXPECT_EQ(Mismatches(), "") << "the showing undone\n" << Dump();
        Key('z', wxMOD_CONTROL | wxMOD_SHIFT);
        EXPECT_EQ(Mismatches(), "") << "the showing redone\n" << Dump();
        SaveAndReopen();
        if (HasFatalFailure())
            return;
        EXPECT_EQ(Mismatches(), "") << "saved and opened again\n" << Dump();
    }
    void HideAndShowAbove(CItem* above, CItem* inside)
    {
        HideAndShowAbove([this, above] { return RowOf(above); }, above, inside);
    }
};

// (The eyes below were all set, the items below kept their own state: a row's eye showed an
// item the map did not draw, or the other way round.)
TEST_F(LayersEyes, AnIslandsEyeShowsAndHidesWhatItsRowsListOnTheMap)
{
    OpenMap("Overland - The Saltmere Isle.vltx");
    if (HasFatalFailure())
        return;
    CLandmassItem* island = Landmasses()[1];
    HideAndShowAbove(island, island->lists[ITEM_FEATURE][3]);
}

TEST_F(LayersEyes, TheCanvasEyeShowsAndHidesWhatItsRowsListOnTheMap)
{
    OpenMap("Overland - The Saltmere Isle.vltx");
    if (HasFatalFailure())
        return;
    CLandmassItem* island = Landmasses()[1];
    HideAndShowAbove([this] { return layersrows::Row(Tree(), {"Canvas"}); }, island,
                     island->lists[ITEM_FEATURE][3]);
}

TEST_F(LayersEyes, ARoomsEyeShowsAndHidesWhatItsRowsListOnTheMap)
{
    OpenMap("Dungeon - The Drowned Crypt.vltx");
    if (HasFatalFailure())
        return;
    for (CItem* room : Landmasses()[0]->lists[ITEM_CLOSED_AREA]) {
        std::vector<CItem*> in;
        room->GetAllChildrenVector(&in);
        if (!in.empty()) {
            HideAndShowAbove(room, in.back());
            return;
        }
    }
    FAIL() << "no room holds an item";
}

// The islands grouped: the small island's eye hides and shows the other, whose rows follow it.
TEST_F(LayersEyes, AGroupedIslandsEyeShowsAndHidesTheOtherIslandsRows)
{
    OpenMap("Overland - The Saltmere Isle.vltx");
    if (HasFatalFailure())
        return;
    ASSERT_GE(Landmasses().size(), 3u);
    CLandmassItem* first = Landmasses()[1];
    CLandmassItem* second = Landmasses()[2];
    ClickRow(RowOf(first));
    ClickRow(RowOf(second), true);
    SendMenuCommand(frame, 8061);   // Edit > Group
    Settle();
    ASSERT_NE(first->GetGroupNumber(), -1);
    ASSERT_EQ(first->GetGroupNumber(), second->GetGroupNumber());
    HideAndShowAbove([this, second] { return RowOf(second); }, first, first->lists[ITEM_FEATURE][3]);
}

// A row's eye clicked far down the tree, then the click undone and redone: the tree, listed again
// from the map, still shows the rows the user was looking at. (It showed its first rows.)
TEST_F(LayersEyes, UndoAndRedoKeepTheRowsInView)
{
    OpenMap("Overland - The Saltmere Isle.vltx");
    if (HasFatalFailure())
        return;
    Tree()->ExpandAll();
    Settle();
    CItem* label = Landmasses()[1]->lists[ITEM_LABEL].back();
    Tree()->ScrollTo(RowOf(label));   // the wheel turned until the row shows
    Settle();
    const wxPoint start = Tree()->GetViewStart();
    ASSERT_GT(start.y, 0) << "the tree has no rows out of view";
    ClickEye(RowOf(label));
    ASSERT_FALSE(label->GetVisibility());
    for (const char* step : {"undone", "redone"}) {
        Key('z', std::string(step) == "undone" ? wxMOD_CONTROL : wxMOD_CONTROL | wxMOD_SHIFT);
        EXPECT_EQ(Tree()->GetViewStart().y, start.y) << step << ": the first row in view";
        EXPECT_TRUE(Tree()->IsVisible(RowOf(label))) << step;
    }
}

// A new label typed with the label tool after another label of the map was opened or picked:
// the tree shows no row selected while the new label, which has no row yet, takes the text.
// (The row of the label opened or picked before stayed highlighted.)
class LayersWhileTyping : public layersrows::Fixture
{
protected:
    void SetUp() override
    {
        layersrows::Fixture::SetUp();
        Open(800, 600);
        ASSERT_FALSE(HasFatalFailure());
        BecomeMainFrame(frame);
    }
    // The tool chosen as the tools palette chooses it.
    void PickTool(ToolType type, ToolSubType tool)
    {
        wxCommandEvent event(UWM_TOOL_SELECTION, 0);
        event.SetInt(tool);
        event.SetExtraLong(type);
        frame->GetEventHandler()->ProcessEvent(event);
        Settle();
        window->SetFocus();
    }
    void Type(const char* text)
    {
        wxUIActionSimulator().Text(text);
        PumpFor(150);
        Settle();
    }
    std::string SelectedRows()
    {
        wxArrayTreeItemIds rows;
        Tree()->GetSelections(rows);
        std::string out;
        for (size_t i = 0; i < rows.size(); ++i)
            out += "\"" + Tree()->GetItemText(rows[i]).utf8_string() + "\" ";
        return out;
    }
    void ExpectNoRowWhileTyping(const std::string& what)
    {
        ASSERT_NE(view->GetLabelToolItem(), nullptr);
        EXPECT_FALSE(view->GetLabelToolItem()->GetText().empty()) << what << ": nothing typed";
        EXPECT_EQ(SelectedRows(), "") << what;
        EXPECT_TRUE(Tree()->GetSelectionList().empty()) << what << ": the tree's selection list";
        EXPECT_TRUE(view->GetVectorSelectedIDs().empty()) << what << ": the map's selection";
    }
};

TEST_F(LayersWhileTyping, ALabelOpenedBeforeIsNotShownSelected)
{
    Choose(TOOL_LABEL);
    Click(PointF(200, 200));
    Type("First");
    Click(PointF(500, 450));   // ends the label
    ASSERT_EQ(List(ITEM_LABEL).size(), 1u);
    Click(PointF(210, 200));   // opens it again
    Type("x");
    Click(PointF(500, 450));   // ends it
    Click(PointF(300, 400));   // starts a new one
    Type("Second");
    ExpectNoRowWhileTyping("a label opened before");
}

TEST_F(LayersWhileTyping, ALabelPickedBeforeIsNotShownSelected)
{
    Choose(TOOL_LABEL);
    Click(PointF(200, 200));
    Type("First");
    Click(PointF(500, 450));
    ASSERT_EQ(List(ITEM_LABEL).size(), 1u);
    PickTool(TOOL_TYPE_EDIT, TOOL_TRANSFORM);
    const wxTreeItemId row = layersrows::Row(Tree(), {"Canvas", "Labels", "First"});
    ASSERT_TRUE(row.IsOk());
    ClickTreeAt(OnPartOfRow(row, wxTREE_HITTEST_ONITEMLABEL), false);
    ASSERT_EQ(view->GetVectorSelectedIDs().size(), 1u);
    ASSERT_EQ(SelectedRows(), "\"First\" ");
    PickTool(TOOL_TYPE_CREATE, TOOL_LABEL);
    Click(PointF(300, 400));
    Type("Second");
    ExpectNoRowWhileTyping("a label picked before");
}

TEST_F(LayersWhileTyping, ALabelOpenedAndLeftAsItWasIsNotShownSelected)
{
    Choose(TOOL_LABEL);
    Click(PointF(200, 200));
    Type("First");
    Click(PointF(500, 450));
    ASSERT_EQ(List(ITEM_LABEL).size(), 1u);
    Click(PointF(210, 200));   // opened, nothing typed
    ASSERT_EQ(SelectedRows(), "\"First\" ");
    Click(PointF(500, 450));
    Click(PointF(300, 400));
    Type("Second");
    ExpectNoRowWhileTyping("a label opened and left as it was");
}

} // namespace
