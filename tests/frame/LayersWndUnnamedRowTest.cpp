// A layers row whose item has no name: a wall stored without one in a map file, the landmasses
// of the shipped Overland sample, which are stored so, and a wall renamed to a space. Such a row keeps
// the height of a named row, a label as wide as a named row's, a click on it where a named
// row's label lies picks its item alone, and its highlight on the screen is as wide; the name
// stays empty.
#include <functional>
#include <string>
#include <vector>
#include <wx/textctrl.h>
#include <wx/image.h>
#include "LayersRows.h"
#include "ScreenStaleSupport.h"
#include "controls/CustomTreeCtrl.h"
#include "dialogs/common/RenameDlg.h"
#include "windows/LayersWnd.h"

namespace viewtest {
// tests/view/ScreenPixels.cpp
wxImage ReadScreen(const wxRect& rect);
}

namespace layersunnamed {

class LayersWndUnnamedRow : public layersrows::Walls
{
protected:
    wxRect LabelRect(const wxTreeItemId& row)
    {
        Tree()->EnsureVisible(row);
        Settle();
        wxRect rect;
        EXPECT_TRUE(Tree()->GetBoundingRect(row, rect, true));
        return rect;
    }
    // The row's band on the screen, from the left of its label to the tree's right edge.
    wxImage Band(const wxTreeItemId& row)
    {
        CCustomTreeCtrl* tree = Tree();
        tree->Refresh();
        tree->Update();
        PumpFor(150);
        const wxRect label = LabelRect(row);
        const wxRect band(tree->ClientToScreen(label.GetTopLeft()),
                          wxSize(tree->GetClientSize().x - label.x, label.height));
        return viewtest::ReadScreen(band);
    }
    // The columns of two pictures of one size that differ somewhere.
    static int ChangedColumns(const wxImage& a, const wxImage& b)
    {
        int columns = 0;
        for (int x = 0; x < a.GetWidth(); ++x)
            for (int y = 0; y < a.GetHeight(); ++y)
                if (a.GetRed(x, y) != b.GetRed(x, y) || a.GetGreen(x, y) != b.GetGreen(x, y) ||
                    a.GetBlue(x, y) != b.GetBlue(x, y)) {
                    ++columns;
                    break;
                }
        return columns;
    }
    // The unnamed row against a named row of the same depth: as high, a label at least as wide,
    // picked by a click where the named row's label is (picked tells what the map then holds
    // selected), and a highlight across its label.
    void ExpectFullRow(const wxTreeItemId& unnamed, const wxTreeItemId& named, const std::function<bool()>& picked)
    {
        ASSERT_TRUE(unnamed.IsOk());
        ASSERT_TRUE(named.IsOk());
        const wxRect namedLabel = LabelRect(named);
        const wxRect unnamedLabel = LabelRect(unnamed);
        EXPECT_EQ(unnamedLabel.height, namedLabel.height) << "the unnamed row's height";
        EXPECT_GE(unnamedLabel.width, namedLabel.width) << "the unnamed row's label width";

        PastTheDoubleClickTime();
        ClickTreeAt(Tree()->ClientToScreen(wxPoint(namedLabel.x + 2, namedLabel.y + namedLabel.height / 2)), false);
        const wxImage before = Band(unnamed);
        PastTheDoubleClickTime();
        ClickTreeAt(Tree()->ClientToScreen(wxPoint(namedLabel.GetRight() - 2, unnamedLabel.y + unnamedLabel.height / 2)),
                    false);
        EXPECT_TRUE(Tree()->IsSelected(unnamed)) << "a click on the unnamed row selects it";
        EXPECT_FALSE(Tree()->IsSelected(named));
        EXPECT_TRUE(picked()) << "a click on the unnamed row picks its item on the map";
        const wxImage after = Band(unnamed);
        EXPECT_GE(ChangedColumns(before, after), namedLabel.width - 4) << "the highlight's width";
    }
};

TEST_F(LayersWndUnnamedRow, AWallStoredWithoutANameShowsAFullRowAfterOpening)
{
    DrawWalls();
    if (HasFatalFailure())
        return;
    // the name as a file may hold it (the program's own fields refuse an empty name)
    walls[1]->GetProperties()->m_name.SetName(wxString());
    const std::vector<wxString> paths{m_folder + "/unnamed.vlt", m_folder + "/unnamed.vltx"};
    for (const wxString& path : paths)
        ASSERT_TRUE(doc->DoSaveDocument(path)) << path;
    for (const wxString& path : paths) {
        SCOPED_TRACE(path.ToStdString());
        ReopenFrom(path);
        if (HasFatalFailure())
            return;
        walls = List(ITEM_WALL);
        ASSERT_EQ(walls.size(), 3u);
        ASSERT_EQ(Name(walls[1]), "") << "the stored name";
        CItem* unnamed = walls[1];
        ExpectFullRow(layersrows::Row(Tree(), {"Canvas", "Walls", ""}), RowOf(walls[0]),
                      [&] { return OnMap() == Ids({unnamed}); });
        EXPECT_EQ(Name(unnamed), "") << "the name after the row was picked";
    }
}

TEST_F(LayersWndUnnamedRow, AWallRenamedToSpacesShowsAFullRowAndKeepsTheName)
{
    DrawWalls();
    if (HasFatalFailure())
        return;
    CItem* blank = walls[1];
    ClickRow(blank);
    ASSERT_EQ(OnMap(), Ids({blank}));
    {
        DialogScript script([](wxDialog* dialog) {
            if (auto* rename = dynamic_cast<CRenameDlg*>(dialog))
                rename->GetTextField()->SetValue(" ");
            return int(wxID_OK);
        });
        Menu(8067);
        ASSERT_EQ(script.seen, std::vector<wxString>{"CRenameDlg"});
    }
    PumpFor(100);
    Settle();
    ASSERT_EQ(Name(blank), " ");
    const wxTreeItemId row = layersrows::Row(Tree(), {"Canvas", "Walls", " "});
    ExpectFullRow(row, RowOf(walls[0]), [&] { return OnMap() == Ids({blank}); });
    EXPECT_EQ(Tree()->GetItemText(row), " ") << "the label as the tree reports it";
    EXPECT_EQ(Name(blank), " ");
}

TEST_F(LayersWndUnnamedRow, TheSampleLandmassesStoredWithoutNamesShowFullRows)
{
    OpenSample("Overland - The Saltmere Isle.vltx");
    if (HasFatalFailure())
        return;
    BecomeMainFrame(frame);
    const auto& landmasses = doc->DocVarsGetPointer()->m_landmasses;
    ASSERT_GE(landmasses.size(), 2u);
    ASSERT_EQ(landmasses[1]->GetProperties()->m_name.GetName(), "");
    const wxTreeItemId branch = layersrows::Row(Tree(), {"Canvas", "Landmasses"});
    ASSERT_TRUE(branch.IsOk());
    Tree()->Expand(branch);
    Settle();
    wxTreeItemIdValue cookie;
    const wxTreeItemId first = Tree()->GetFirstChild(branch, cookie);
    ASSERT_EQ(Tree()->GetItemText(first), "");
    // a named row one level up, whose label starts further left: the widths compare all the same
    ExpectFullRow(first, layersrows::Row(Tree(), {"Canvas", "Features"}), [&] { return landmasses[1]->IsSelected(); });
    EXPECT_EQ(landmasses[1]->GetProperties()->m_name.GetName(), "");
}

} // namespace layersunnamed
