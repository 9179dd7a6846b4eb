// A name too long for the layers window is cut with "..." so that the cut label, its "..."
// included, lies inside the tree: for a landmass row and a road row, names of narrow, wide and
// mixed letters given through Edit > Rename..., at the window's width and after it was widened.
#include <string>
#include <vector>
#include <wx/aui/aui.h>
#include <wx/textctrl.h>
#include "LayersRows.h"
#include "ScreenStaleSupport.h"
#include "controls/CustomTreeCtrl.h"
#include "dialogs/common/RenameDlg.h"
#include "windows/LayersWnd.h"

using Gdiplus::PointF;

namespace layerslongname {

class LayersWndLongName : public layersrows::Fixture
{
protected:
    void Rename(const wxString& name)
    {
        DialogScript script([name](wxDialog* dialog) {
            if (auto* rename = dynamic_cast<CRenameDlg*>(dialog))
                rename->GetTextField()->SetValue(name);
            return int(wxID_OK);
        });
        Menu(8067);
        EXPECT_EQ(script.seen, std::vector<wxString>{"CRenameDlg"});
        PumpFor(100);
        Settle();
    }
    // The row under the branch reached by the labels whose label starts with the name's first
    // characters.
    wxTreeItemId RowStarting(const std::vector<std::string>& branch, const wxString& name)
    {
        const wxTreeItemId parent = layersrows::Row(Tree(), branch);
        if (!parent.IsOk())
            return parent;
        wxTreeItemIdValue cookie;
        for (wxTreeItemId c = Tree()->GetFirstChild(parent, cookie); c.IsOk(); c = Tree()->GetNextSibling(c))
            if (name.StartsWith(Tree()->GetItemText(c).Left(4)))
                return c;
        return wxTreeItemId();
    }
    // A click on the start of the row's label, as a user picks the row.
    void Pick(const wxTreeItemId& row)
    {
        ASSERT_TRUE(row.IsOk());
        CCustomTreeCtrl* tree = Tree();
        tree->EnsureVisible(row);
        Settle();
        wxRect label;
        ASSERT_TRUE(tree->GetBoundingRect(row, label, true));
        const int doubleClick = wxSystemSettings::GetMetric(wxSYS_DCLICK_MSEC);
        PumpFor((doubleClick > 0 ? doubleClick : 500) + 100);
        ClickTreeAt(tree->ClientToScreen(wxPoint(label.x + 6, label.y + label.height / 2)), false);
    }
    // The row's label is the whole name or its start followed by "...", and ends inside the
    // tree's client area.
    void ExpectInside(const wxTreeItemId& row, const wxString& name, const std::string& what)
    {
        ASSERT_TRUE(row.IsOk()) << what << ": no row";
        CCustomTreeCtrl* tree = Tree();
        tree->EnsureVisible(row);
        Settle();
        wxRect label;
        ASSERT_TRUE(tree->GetBoundingRect(row, label, true)) << what;
        // the label's x is where the tree is scrolled to: its right edge against the client width
        int x0 = 0, y0 = 0;
        tree->CalcUnscrolledPosition(0, 0, &x0, &y0);
        const wxString shown = tree->GetItemText(row);
        wxString start;
        EXPECT_TRUE(shown == name || (shown.EndsWith("...", &start) && name.StartsWith(start)))
            << what << ": " << shown;
        EXPECT_LE(label.GetRight() + x0, tree->GetClientSize().x) << what << ": the label's right edge, "
                                                                  << tree->GetItemText(row);
    }
};

TEST_F(LayersWndLongName, ACutLabelEndsInsideTheTree)
{
    Open();
    if (HasFatalFailure())
        return;
    BecomeMainFrame(frame);
    Draw(TOOL_LANDMASS, {PointF(100, 100), PointF(600, 90), PointF(650, 450), PointF(120, 480), PointF(100, 100)});
    Draw(TOOL_ROAD, {PointF(700, 100), PointF(750, 500)});
    frame->ToolSelection(TOOL_SELECT, TOOL_TYPE_EDIT, true, false);
    PumpFor(50);
    Settle();
    const auto& landmasses = doc->DocVarsGetPointer()->m_landmasses;
    ASSERT_EQ(landmasses.size(), 2u);
    ASSERT_EQ(List(ITEM_ROAD).size(), 1u);
    CItem* road = List(ITEM_ROAD).front();

    const std::vector<wxString> names{
        "A very long landmass name that goes on and on well past the width of the layers window and further still",
        wxString('W', 90), wxString('i', 200), "Mmmm iiii " + wxString('l', 60) + " WWWW mmmm WWWW mmmm WWWW mmmm WWWW"};
    for (int widen : {0, 140}) {
        if (widen) {
            // the layers pane made wider, as a user drags its edge
            frame->GetAuiManager().GetPane(frame->m_layersWnd).MinSize(frame->m_layersWnd->GetSize().x + widen, -1);
            frame->GetAuiManager().Update();
            Settle();
            PumpFor(100);
        }
        for (const wxString& name : names) {
            const std::string what = name.Left(12).ToStdString() + (widen ? ", widened" : "");
            Pick(RowStarting({"Canvas", "Landmasses"}, landmasses[1]->GetProperties()->m_name.GetName()));
            ASSERT_TRUE(landmasses[1]->IsSelected()) << what;
            Rename(name);
            ASSERT_EQ(landmasses[1]->GetProperties()->m_name.GetName(), name);
            ExpectInside(RowStarting({"Canvas", "Landmasses"}, name), name, "landmass " + what);

            Pick(RowStarting({"Canvas", "Roads"}, road->GetProperties()->m_name.GetName()));
            ASSERT_TRUE(road->IsSelected()) << what;
            Rename(name);
            ASSERT_EQ(road->GetProperties()->m_name.GetName(), name);
            ExpectInside(RowStarting({"Canvas", "Roads"}, name), name, "road " + what);
        }
    }
}

} // namespace layerslongname
