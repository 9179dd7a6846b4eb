// A tool switch that clears the map's selection clears the layers tree's too: after an item is
// selected by a click on the map, a creation tool or a navigation tool picked from the tools
// palette leaves no row of the tree selected and the tree's Copy and Delete disabled, and the
// tree's Delete then removes nothing (with nothing selected the view's delete takes the guideline
// under the last press, which the tree must never reach).
#include <string>
#include <vector>
#include <wx/tglbtn.h>
#include "ScreenStaleSupport.h"
#include "controls/CustomTreeCtrl.h"
#include "items/annotation/GuidelineItem.h"
#include "windows/LayersWnd.h"
#include "windows/ToolWnd.h"

using namespace Gdiplus;

namespace layersswitch {

class LayersFollowToolSwitch : public stale::Fixture
{
protected:
    CLayersWnd* Layers() { return frame->m_layersWnd; }
    // The rows the tree shows selected, by label.
    std::vector<std::string> SelectedRows()
    {
        wxArrayTreeItemIds ids;
        CCustomTreeCtrl* tree = Layers()->GetTreeCtrl();
        tree->GetSelections(ids);
        std::vector<std::string> out;
        for (size_t i = 0; i < ids.size(); ++i)
            out.push_back(tree->GetItemText(ids[i]).ToStdString());
        for (const wxTreeItemId& id : tree->GetSelectionList())
            out.push_back("listed: " + tree->GetItemText(id).ToStdString());
        return out;
    }
    // The palette's button of the tool, clicked with the pointer.
    void ClickPalette(ToolSubType tool)
    {
        wxBitmapToggleButton* button = frame->m_toolWnd->GetToolButton(tool);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(PumpUntil([&] { return button->IsShownOnScreen(); }, 2000)) << "palette button " << tool;
        const wxRect box = button->GetScreenRect();
        MovePointerUntilReceived(wxPoint(box.x + box.width / 2, box.y + box.height / 2));
        LeftClickAndSettle();
        PumpFor(100);
        Settle();
    }
};

TEST_F(LayersFollowToolSwitch, APaletteToolThatDeselectsClearsTheTreesSelection)
{
    Open();
    if (HasFatalFailure())
        return;
    BecomeMainFrame(frame);  // the frame the view's selection notices go to
    Draw(TOOL_WALL, {PointF(100, 120), PointF(400, 120)});
    Draw(TOOL_WALL, {PointF(100, 320), PointF(400, 320)});
    ASSERT_EQ(List(ITEM_WALL).size(), 2u);
    CItem* wall = List(ITEM_WALL)[0];

    struct Case {
        const char* what;
        ToolSubType tool;
        ToolType type;
    };
    const Case cases[] = {
        {"the line tool", TOOL_LINE, TOOL_TYPE_CREATE},
        {"the shape tool", TOOL_SHAPE, TOOL_TYPE_CREATE},
        {"the pan tool", TOOL_PAN, TOOL_TYPE_EDIT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        frame->ToolSelection(TOOL_SELECT, TOOL_TYPE_EDIT, false, false);
        Settle();
        window->SetFocus();
        const PointF press(250, 120);
        Click(press);
        Settle();
        ASSERT_EQ(view->GetVectorSelectedIDs(), std::vector<int> {wall->GetItemID()}) << "the map click selects";
        ASSERT_FALSE(SelectedRows().empty()) << "the tree follows the map click";
        ASSERT_TRUE(Layers()->GetDeleteButton()->IsEnabled());

        ClickPalette(c.tool);
        ASSERT_EQ(int(GetViewHost().appData.m_nToolSubType), int(c.tool));
        ASSERT_EQ(int(GetViewHost().appData.m_nToolType), int(c.type));
        EXPECT_FALSE(view->IsItemSelected()) << "the switch deselects";
        EXPECT_EQ(SelectedRows(), std::vector<std::string> {});
        EXPECT_FALSE(Layers()->GetCopyButton()->IsEnabled());
        EXPECT_FALSE(Layers()->GetDeleteButton()->IsEnabled());

        // a guideline through the last press, and the tree's Delete pressed as the button would
        CGuidelineItem guideline;
        guideline.SetPositioningData(false, double(press.Y));
        doc->m_guidelines.push_back(guideline);
        wxCommandEvent pressed(wxEVT_BUTTON, Layers()->GetDeleteButton()->GetId());
        pressed.SetEventObject(Layers()->GetDeleteButton());
        Layers()->GetDeleteButton()->GetEventHandler()->ProcessEvent(pressed);
        PumpFor(100);
        Settle();
        EXPECT_EQ(List(ITEM_WALL).size(), 2u) << "no wall deleted";
        EXPECT_EQ(doc->m_guidelines.size(), 1u) << "the guideline stays";
        doc->m_guidelines.clear();
        ASSERT_EQ(List(ITEM_WALL).size(), 2u);
    }
}

// The tree's Delete clears its selection and keeps its current entry; when the map deleted
// nothing (a quiet tool switch, as full screen makes to the pan tool, had emptied the map's
// selection without a notice), the button stays enabled with no row selected. Pressed then, it
// deletes nothing: not the guideline under the last press that the map's delete takes with
// nothing selected.
TEST_F(LayersFollowToolSwitch, TreeDeleteWithNoRowSelectedDeletesNothing)
{
    Open();
    if (HasFatalFailure())
        return;
    BecomeMainFrame(frame);
    Draw(TOOL_WALL, {PointF(100, 120), PointF(400, 120)});
    Draw(TOOL_WALL, {PointF(100, 320), PointF(400, 320)});
    ASSERT_EQ(List(ITEM_WALL).size(), 2u);
    frame->ToolSelection(TOOL_SELECT, TOOL_TYPE_EDIT, false, false);
    Settle();
    window->SetFocus();
    const PointF press(250, 120);
    Click(press);
    Settle();
    ASSERT_EQ(view->GetVectorSelectedIDs().size(), 1u);
    ASSERT_FALSE(SelectedRows().empty()) << "the tree follows the map click";
    frame->ToolSelection(TOOL_PAN, TOOL_TYPE_EDIT, true, false);
    Settle();
    ASSERT_FALSE(view->IsItemSelected()) << "the quiet switch deselects";

    auto pressDelete = [&] {
        wxCommandEvent pressed(wxEVT_BUTTON, Layers()->GetDeleteButton()->GetId());
        pressed.SetEventObject(Layers()->GetDeleteButton());
        Layers()->GetDeleteButton()->GetEventHandler()->ProcessEvent(pressed);
        PumpFor(100);
        Settle();
    };
    pressDelete();
    ASSERT_EQ(List(ITEM_WALL).size(), 2u) << "the map had nothing selected to delete";
    ASSERT_EQ(SelectedRows(), std::vector<std::string> {});
    ASSERT_TRUE(Layers()->GetDeleteButton()->IsEnabled());
    MaybeScreenshot("layers-no-row-selected");

    CGuidelineItem guideline;
    guideline.SetPositioningData(false, double(press.Y));
    doc->m_guidelines.push_back(guideline);
    pressDelete();
    EXPECT_EQ(doc->m_guidelines.size(), 1u) << "the guideline stays";
    EXPECT_EQ(List(ITEM_WALL).size(), 2u) << "no wall deleted";
}

// "Map Only" switches to the pan tool quietly, which empties the map's selection: the tree lets
// go of its row too, and after the way back its Copy and Delete act on nothing.
TEST_F(LayersFollowToolSwitch, MapOnlyLeavesNoRowSelected)
{
    Open();
    if (HasFatalFailure())
        return;
    BecomeMainFrame(frame);
    Draw(TOOL_WALL, {PointF(100, 120), PointF(400, 120)});
    ASSERT_EQ(List(ITEM_WALL).size(), 1u);
    frame->ToolSelection(TOOL_SELECT, TOOL_TYPE_EDIT, false, false);
    Settle();
    window->SetFocus();
    Click(PointF(250, 120));
    Settle();
    ASSERT_EQ(view->GetVectorSelectedIDs().size(), 1u);
    ASSERT_FALSE(SelectedRows().empty()) << "the tree follows the map click";
    wxCommandEvent mapOnly(wxEVT_MENU, 8102);   // View > Map Only
    frame->GetEventHandler()->ProcessEvent(mapOnly);
    Settle();
    EXPECT_FALSE(view->IsItemSelected()) << "the switch to the pan tool deselects";
    frame->ExitFullscreen();
    Settle();
    EXPECT_EQ(SelectedRows(), std::vector<std::string> {});
    EXPECT_FALSE(Layers()->GetCopyButton()->IsEnabled());
    EXPECT_FALSE(Layers()->GetDeleteButton()->IsEnabled());
}

} // namespace layersswitch
