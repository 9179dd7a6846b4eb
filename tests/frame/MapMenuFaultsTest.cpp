// Map menu overlays as the user leaves them: Map > Grid Options... > OK shows every grid, and the
// map keeps them shown through a later Map > Setup... that narrows the map and through a save and
// reopen; Edit > Undo of Map > Projection Options... gives back the projection overlay hidden or
// shown as it was before, the window showing what it showed then, and Edit > Redo shows it again.
#include <wx/filename.h>
#include "LayersRows.h"
#include "ScreenStaleSupport.h"
#include "dialogs/newmap/NewMapDlg.h"
#include "dialogs/overlays/BorderOptionsDlg.h"
#include "dialogs/overlays/GridOptionsDlg.h"
#include "dialogs/overlays/ProjectionDlg.h"
#include "view/overlays/BordersOverlay.h"
#include "view/overlays/GridOverlay.h"
#include "view/overlays/ProjectionOverlay.h"

using namespace Gdiplus;

namespace {

constexpr int kMenuUndo = 8023;
constexpr int kMenuRedo = 8024;
constexpr int kMenuSetup = 8070;
constexpr int kMenuShowGrid = 8072;
constexpr int kMenuGridOptions = 8073;
constexpr int kMenuShowProjection = 8079;
constexpr int kMenuShowBorders = 8081;
constexpr int kMenuBorderOptions = 8082;

class MapMenuFaults : public stale::Fixture
{
protected:
    // The tick of a Map menu check item, as the menu shows it when it opens.
    bool Ticked(int id)
    {
        wxUpdateUIEvent update(id);
        update.SetEventObject(frame);
        frame->GetEventHandler()->ProcessEvent(update);
        return update.GetChecked();
    }
    // The eye of an overlay's row in the layers window: 1 open, 0 shut.
    int Eye(const std::string& row)
    {
        PumpFor(100);
        Settle();
        CCustomTreeCtrl* tree = frame->m_layersWnd->GetTreeCtrl();
        const wxTreeItemId found = layersrows::Row(tree, {row});
        EXPECT_TRUE(found.IsOk()) << "the layers window has no row " << row;
        return found.IsOk() ? tree->GetCheck(found) : -1;
    }
    bool AnyGridShown() { return view->GetGridOverlay()->GetAnyVisible(); }
    bool EveryGridShown()
    {
        CGridOverlay* grids = view->GetGridOverlay();
        for (int i = 0; i < int(grids->GetAllGridOverlayOptions().size()); ++i)
            if (!grids->GetVisible(i))
                return false;
        return !grids->GetAllGridOverlayOptions().empty();
    }
    // The map window's picture once the pending paint ran.
    std::vector<std::uint32_t> Shown(int* width)
    {
        window->Refresh();
        window->Update();
        Settle();
        SettleShoreline();
        return stale::Pixels(view->GetViewBitmap(), width);
    }
    void Reproject(ProjectionType type) { SwitchProjection(type); }
};

// A new map's grid is hidden; Grid Options > OK shows it. A narrower map (its grid is narrowed
// with it) still shows the grid, and so does the map saved and opened again.
TEST_F(MapMenuFaults, GridOptionsOkKeepsTheGridShownThroughASetupAndAReopen)
{
    Open(1000, 800);
    if (HasFatalFailure())
        return;
    ASSERT_FALSE(AnyGridShown()) << "a new map starts with its grid hidden";
    ASSERT_EQ(0, Eye("Grid"));
    {
        DialogScript ok([](wxDialog* dialog) {
            return int(dynamic_cast<CGridOptionsDlg*>(dialog) != nullptr ? wxID_OK : wxID_CANCEL);
        });
        Menu(kMenuGridOptions);
        ASSERT_EQ(1u, ok.seen.size());
    }
    ASSERT_TRUE(EveryGridShown()) << "OK shows every grid";
    EXPECT_TRUE(Ticked(kMenuShowGrid));
    EXPECT_EQ(1, Eye("Grid")) << "the layers window shows the grids hidden";

    CMapProperties narrower = doc->DocVarsGetPointer()->m_mapProperties;
    narrower.m_size.x = 900;
    {
        DialogScript setup([&](wxDialog* dialog) {
            if (auto* map = dynamic_cast<CNewMapDlg*>(dialog))
                map->SetMapProperties(narrower);
            return int(wxID_OK);
        });
        SendMenuCommand(frame, kMenuSetup);
        Settle();
    }
    ASSERT_EQ(900, view->GetMapSize().GetWidth());
    EXPECT_EQ(900, view->GetGridOverlay()->GetGridOverlayOptions(0).width) << "the grid narrows with the map";
    EXPECT_TRUE(EveryGridShown()) << "Map > Setup... hid the grid the user had just shown";
    EXPECT_TRUE(Ticked(kMenuShowGrid));

    const wxString path = wxFileName::CreateTempFileName("vlt-grid") + ".vltx";
    ASSERT_TRUE(doc->OnSaveDocument(path));
    ShowOpened(path);
    if (HasFatalFailure())
        return;
    EXPECT_EQ(path, doc->GetFilename());
    EXPECT_TRUE(EveryGridShown()) << "the reopened map hides the grid it was saved with";
    EXPECT_TRUE(Ticked(kMenuShowGrid));
    wxRemoveFile(path);
}

// Undo of a reprojection: the overlay as it was before (hidden on a new map, shown once the user
// showed it), and the window as it was; Redo shows the overlay again, as OK did.
TEST_F(MapMenuFaults, UndoOfAReprojectionGivesBackTheOverlayAsItWasShown)
{
    Open(1500, 750);
    if (HasFatalFailure())
        return;
    Choose(TOOL_WINDROSE, kDefaults);
    Click(PointF(500, 250));
    frame->ToolSelection(TOOL_SELECT, TOOL_TYPE_EDIT, true, false);
    Settle();

    struct Case {
        const char* what;
        bool shownBefore;
        ProjectionType to;
    };
    for (const Case& c : {Case{"hidden", false, PROJECTION_TYPE_ROBINSON},
                          Case{"shown", true, PROJECTION_TYPE_WINKEL_TRIPEL}}) {
        SCOPED_TRACE(c.what);
        if (view->GetProjectionOverlay()->GetVisible() != c.shownBefore)
            Menu(kMenuShowProjection);
        ASSERT_EQ(c.shownBefore, Ticked(kMenuShowProjection));
        int width = 0;
        const std::vector<std::uint32_t> before = Shown(&width);

        Reproject(c.to);
        if (HasFatalFailure())
            return;
        EXPECT_TRUE(view->GetProjectionOverlay()->GetVisible()) << "OK shows the projection";

        Menu(kMenuUndo);
        EXPECT_EQ(c.shownBefore, view->GetProjectionOverlay()->GetVisible())
            << "Undo leaves the projection overlay " << (c.shownBefore ? "hidden" : "shown");
        EXPECT_EQ(c.shownBefore, Ticked(kMenuShowProjection));
        EXPECT_EQ(int(c.shownBefore), Eye("Projection"));
        const std::vector<std::uint32_t> after = Shown(&width);
        const stale::Difference d = stale::CompareNear(after, before, width, 8);
        EXPECT_EQ(0, d.pixels) << "after Undo the window shows another map: " << d.Text();

        Menu(kMenuRedo);
        EXPECT_EQ(c.to, doc->DocVarsGetPointer()->m_projectionOptions.projectionType);
        EXPECT_TRUE(view->GetProjectionOverlay()->GetVisible()) << "Redo shows the projection again";
        EXPECT_EQ(1, Eye("Projection"));
        Menu(kMenuUndo);
        EXPECT_EQ(c.shownBefore, view->GetProjectionOverlay()->GetVisible()) << "the second Undo";
    }
}

// The same of Map > Border Options...: OK shows the border, Undo gives it back as it was.
TEST_F(MapMenuFaults, UndoOfBorderOptionsGivesBackTheBorderAsItWasShown)
{
    Open(1000, 800);
    if (HasFatalFailure())
        return;
    for (bool shownBefore : {false, true}) {
        SCOPED_TRACE(shownBefore ? "shown" : "hidden");
        if (view->GetBordersOverlay()->GetVisible() != shownBefore)
            Menu(kMenuShowBorders);
        ASSERT_EQ(shownBefore, Ticked(kMenuShowBorders));
        int width = 0;
        const std::vector<std::uint32_t> before = Shown(&width);
        const int size = doc->DocVarsGetPointer()->m_borderOptions.GetBorderLineSize();
        {
            DialogScript ok([&](wxDialog* dialog) {
                if (auto* border = dynamic_cast<CBorderOptionsDlg*>(dialog)) {
                    CBorderOptions edited = border->GetBorderOptions();
                    edited.SetBorderLineSize(size + 10);
                    border->SetBorderOptions(edited);
                    return int(wxID_OK);
                }
                return int(wxID_CANCEL);
            });
            Menu(kMenuBorderOptions);
        }
        ASSERT_EQ(size + 10, doc->DocVarsGetPointer()->m_borderOptions.GetBorderLineSize());
        EXPECT_TRUE(view->GetBordersOverlay()->GetVisible()) << "OK shows the border";

        Menu(kMenuUndo);
        EXPECT_EQ(size, doc->DocVarsGetPointer()->m_borderOptions.GetBorderLineSize());
        EXPECT_EQ(shownBefore, view->GetBordersOverlay()->GetVisible())
            << "Undo leaves the border " << (shownBefore ? "hidden" : "shown");
        EXPECT_EQ(int(shownBefore), Eye("Border"));
        const std::vector<std::uint32_t> after = Shown(&width);
        const stale::Difference d = stale::CompareNear(after, before, width, 8);
        EXPECT_EQ(0, d.pixels) << "after Undo the window shows another map: " << d.Text();

        Menu(kMenuRedo);
        EXPECT_TRUE(view->GetBordersOverlay()->GetVisible()) << "Redo shows the border again";
        EXPECT_EQ(1, Eye("Border"));
        Menu(kMenuUndo);
    }
}

} // namespace
