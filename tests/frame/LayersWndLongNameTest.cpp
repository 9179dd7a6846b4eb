// A name too long for the layers window is cut with "..." so that the cut label, its "..."
// included, lies inside the tree: for a landmass row and a road row, names of narrow, wide and
// mixed letters given through Edit > Rename..., at the window's width and after it was widened.
#include <string>
#include <vector>
#include <wx/aui/aui.h>
#include <wx/image.h>
#include <wx/imagpng.h>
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

// A locked item's row shows the lock before its label, which moves the label right by the lock's
// width: the label is cut that much shorter, so that it ends no further right than the same row's
// label without the lock, when the item is locked and after the window was widened; unlocked, the
// row shows the label it had before.
TEST_F(LayersWndLongName, ALockedRowsLabelIsCutToTheRoomBesideTheLock)
{
    // the lock is a PNG picture, read as the program reads it
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
        wxImage::AddHandler(new wxPNGHandler);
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
    ASSERT_NE(Tree()->GetImageList(), nullptr) << "the layers window has no lock picture";
    struct Row {
        std::vector<std::string> branch;
        CItem* item;
    };
    const std::vector<Row> rows{{{"Canvas", "Landmasses"}, landmasses[1]}, {{"Canvas", "Roads"}, List(ITEM_ROAD).front()}};
    wxString name;
    const auto lock = [&](bool locked) {
        for (const Row& row : rows) {
            Pick(RowStarting(row.branch, name));
            ASSERT_TRUE(row.item->IsSelected()) << row.branch.back();
            Menu(8063);   // Edit > Lock In Place
            PumpFor(100);
            Settle();
            ASSERT_EQ(row.item->GetLockStatus(), locked) << row.branch.back();
            EXPECT_EQ(Tree()->GetItemImage(RowStarting(row.branch, name)), locked ? 0 : -1)
                << row.branch.back() << ": the lock";
        }
    };
    // Each row's label and where its text starts.
    struct Shown {
        wxString label;
        int x = 0;
    };
    const auto shown = [&] {
        std::vector<Shown> out;
        for (const Row& row : rows) {
            const wxTreeItemId node = RowStarting(row.branch, name);
            Tree()->EnsureVisible(node);
            Settle();
            wxRect rect;
            Tree()->GetBoundingRect(node, rect, true);
            out.push_back({Tree()->GetItemText(node), rect.x});
        }
        return out;
    };
    // The room a cut leaves is narrower than its label with one more letter of the name: locked,
    // the label and the lock's shift of it fit in less than that room.
    const auto expectFits = [&](const std::vector<Shown>& locked, const std::vector<Shown>& unlocked,
                                const std::string& when) {
        for (size_t r = 0; r < rows.size(); ++r) {
            const std::string what = rows[r].branch.back() + ", " + name.Left(12).ToStdString() + when;
            ExpectInside(RowStarting(rows[r].branch, name), name, what);
            wxString start;
            ASSERT_TRUE(unlocked[r].label.EndsWith("...", &start)) << what << ": not cut, " << unlocked[r].label;
            const wxString longer = name.Left(start.length() + 1) + "...";
            const int shift = locked[r].x - unlocked[r].x;
            EXPECT_GT(shift, 0) << what << ": the lock does not move the label";
            const int width = Tree()->GetTextExtent(locked[r].label).x;
            EXPECT_LT(width + shift, Tree()->GetTextExtent(longer).x)
                << what << ": locked, the label \"" << locked[r].label << "\" (" << width << " pixels) moved "
                << shift << " pixels right by the lock is wider than the room left for \"" << unlocked[r].label
                << "\" without the lock";
        }
    };

    const std::vector<wxString> names{
        "A very long name that goes on and on well past the width of the layers window and further still",
        wxString('W', 90), wxString('i', 200)};
    for (const wxString& next : names) {
        for (const Row& row : rows) {
            name = row.item->GetProperties()->m_name.GetName();
            Pick(RowStarting(row.branch, name));
            ASSERT_TRUE(row.item->IsSelected());
            name = next;
            Rename(name);
            ASSERT_EQ(row.item->GetProperties()->m_name.GetName(), name);
        }
        const std::vector<Shown> unlocked = shown();
        lock(true);
        if (HasFatalFailure())
            return;
        expectFits(shown(), unlocked, ", locked");
        lock(false);
        if (HasFatalFailure())
            return;
        for (size_t r = 0; r < rows.size(); ++r)
            EXPECT_EQ(shown()[r].label, unlocked[r].label) << rows[r].branch.back() << ": unlocked again";
    }

    // locked, the layers pane made wider, as a user drags its edge
    lock(true);
    if (HasFatalFailure())
        return;
    frame->GetAuiManager().GetPane(frame->m_layersWnd).MinSize(frame->m_layersWnd->GetSize().x + 140, -1);
    frame->GetAuiManager().Update();
    Settle();
    PumpFor(100);
    const std::vector<Shown> widened = shown();
    lock(false);
    if (HasFatalFailure())
        return;
    expectFits(widened, shown(), ", widened");
}

} // namespace layerslongname
