// Undo and redo of the map's grids as the user leaves them: a grid step undone shows every grid,
// and the map keeps them so: a later Map > Setup... that narrows the map does not hide them
// again, and the map saved then opens with the grids the user saw.
#include <wx/filename.h>
#include "LayersRows.h"
#include "dialogs/newmap/NewMapDlg.h"
#include "dialogs/overlays/GridOptionsDlg.h"
#include "view/overlays/GridOverlay.h"

using namespace Gdiplus;

namespace {

constexpr int kMenuUndo = 8023;
constexpr int kMenuSetup = 8070;
constexpr int kMenuShowGrid = 8072;
constexpr int kMenuGridOptions = 8073;

class UndoState : public layersrows::Fixture
{
protected:
    void OpenMap()
    {
        Open(1000, 800);
        if (HasFatalFailure())
            return;
        BecomeMainFrame(frame);
        frame->ToolSelection(TOOL_SELECT, TOOL_TYPE_EDIT, true, false);
        Settle();
    }
    // The tick of a Map menu check item, as the menu shows it when it opens.
    bool Ticked(int id)
    {
        wxUpdateUIEvent update(id);
        update.SetEventObject(frame);
        frame->GetEventHandler()->ProcessEvent(update);
        return update.GetChecked();
    }
    // Map > Grid Options... confirmed with the grids the edit leaves in the dialog.
    void GridOptionsOk(const std::function<void(std::vector<CGridOptions>&)>& edit)
    {
        DialogScript ok([&](wxDialog* dialog) {
            auto* grids = dynamic_cast<CGridOptionsDlg*>(dialog);
            if (grids == nullptr)
                return int(wxID_CANCEL);
            std::vector<CGridOptions> edited = grids->GetGridOptions();
            edit(edited);
            grids->SetGridOptions(edited);
            return int(wxID_OK);
        });
        Menu(kMenuGridOptions);
        ASSERT_EQ(1u, ok.seen.size());
    }
    // Which grids the window draws, and which the map keeps shown (what a save writes and what
    // a new map made from it takes).
    std::vector<bool> Drawn()
    {
        std::vector<bool> shown;
        for (int i = 0; i < view->GetGridOverlay()->GetNumberofGrids(); ++i)
            shown.push_back(view->GetGridOverlay()->GetVisible(i));
        return shown;
    }
    std::vector<bool> Kept()
    {
        std::vector<bool> shown;
        for (const CGridOptions& grid : doc->DocVarsGetPointer()->m_gridOptions)
            shown.push_back(grid.GetShow());
        return shown;
    }
    // Every grid is drawn, the map keeps them shown and Map > Show Grid is ticked.
    void ExpectEveryGridShown(const char* when)
    {
        SCOPED_TRACE(when);
        const std::vector<bool> drawn = Drawn();
        ASSERT_FALSE(drawn.empty());
        for (size_t i = 0; i < drawn.size(); ++i)
            EXPECT_TRUE(drawn[i]) << "grid " << i + 1 << " is not drawn";
        EXPECT_EQ(drawn, Kept()) << "the map keeps other grids shown than the window draws";
        EXPECT_TRUE(Ticked(kMenuShowGrid));
    }
    // Map > Setup... with the map made 100 pixels narrower: the grids narrow with it.
    void Narrower()
    {
        CMapProperties narrower = doc->DocVarsGetPointer()->m_mapProperties;
        narrower.m_size.x -= 100;
        DialogScript setup([&](wxDialog* dialog) {
            if (auto* map = dynamic_cast<CNewMapDlg*>(dialog))
                map->SetMapProperties(narrower);
            return int(wxID_OK);
        });
        SendMenuCommand(frame, kMenuSetup);
        Settle();
        ASSERT_EQ(narrower.m_size.x, view->GetMapSize().GetWidth());
    }
    // After the undo: the grids shown, through a narrower map and through a save and reopen.
    void ExpectTheUndoneGridsKeptShown()
    {
        ExpectEveryGridShown("after Undo");
        Narrower();
        if (HasFatalFailure())
            return;
        ExpectEveryGridShown("after Map > Setup... narrowed the map");
        const wxString path = wxFileName::CreateTempFileName("vlt-undo-grid") + ".vltx";
        ASSERT_TRUE(doc->OnSaveDocument(path));
        ShowOpened(path);
        if (HasFatalFailure())
            return;
        ExpectEveryGridShown("the map saved then and opened again");
        wxRemoveFile(path);
    }
};

// A new map's grid is hidden; Grid Options with a finer spacing and OK shows it, and Undo gives
// the spacing back with the grid still drawn.
TEST_F(UndoState, GridOptionsUndoneKeepTheGridShownThroughASetupAndAReopen)
{
    OpenMap();
    if (HasFatalFailure())
        return;
    ASSERT_EQ(std::vector<bool>{false}, Drawn()) << "a new map starts with its grid hidden";
    const int spacing = doc->DocVarsGetPointer()->m_gridOptions.front().horSpace;
    GridOptionsOk([&](std::vector<CGridOptions>& grids) { grids.front().horSpace = spacing / 2; });
    if (HasFatalFailure())
        return;
    ExpectEveryGridShown("after Grid Options > OK");

    Menu(kMenuUndo);
    ASSERT_EQ(spacing, view->GetGridOverlay()->GetGridOverlayOptions(0).horSpace) << "Undo kept the new spacing";
    ExpectTheUndoneGridsKeptShown();
}

} // namespace
