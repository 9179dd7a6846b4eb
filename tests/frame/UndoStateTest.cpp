// Undo and redo of the map's grids and shoreline sets as the user leaves them: a grid step undone
// shows every grid, and the map keeps them so: a later Map > Setup... that narrows the map does
// not hide them again, and the map saved then opens with the grids the user saw. A grid or a
// shoreline set dragged to another place in the layers window is one undo step.
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/tglbtn.h>
#include "LayersRows.h"
#include "archive/GlobalFunctions.h"
#include "dialogs/newmap/NewMapDlg.h"
#include "DocumentBytes.h"
#include "dialogs/overlays/BorderOptionsDlg.h"
#include "dialogs/overlays/GridOptionsDlg.h"
#include "dialogs/overlays/ProjectionDlg.h"
#include "dialogs/overlays/ShorelineOptionsDlg.h"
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
constexpr int kMenuShorelineOptions = 8084;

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
    // A second grid, spaced 60 to the first's 100, added in Map > Grid Options...
    void AddSecondGrid()
    {
        GridOptionsOk([](std::vector<CGridOptions>& grids) {
            CGridOptions second = grids.front();
            second.horSpace = second.vertSpace = 60;
            grids.push_back(second);
        });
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
        const stale::Difference d = AgainstFullRender();
        EXPECT_EQ(0, d.pixels) << "the window shows another map than the map drawn afresh: " << d.Text();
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

// Two grids hidden with Map > Show Grid, the first shown again by its row's eye (a hidden row is
// not dragged) and dragged below the second in the layers window: both are drawn, and Undo gives
// the order back with both still drawn.
TEST_F(UndoState, GridsReorderedInTheLayersWindowAndUndoneKeepShownThroughASetupAndAReopen)
{
    OpenMap();
    if (HasFatalFailure())
        return;
    AddSecondGrid();
    if (HasFatalFailure())
        return;
    Menu(kMenuShowGrid);
    ASSERT_EQ((std::vector<bool>{false, false}), Drawn()) << "Map > Show Grid did not hide the grids";
    const wxTreeItemId first = layersrows::Row(Tree(), {"Grid", "Grid 1"});
    ASSERT_TRUE(first.IsOk()) << "the layers window lists no grid";
    ClickTreeAt(OnPartOfRow(first, wxTREE_HITTEST_ONITEMSTATEICON), false);
    ASSERT_EQ((std::vector<bool>{true, false}), Drawn()) << "the eye did not show the first grid";

    const wxTreeItemId second = layersrows::Row(Tree(), {"Grid", "Grid 2"});
    ASSERT_TRUE(second.IsOk()) << "the layers window lists no second grid";
    DragBetween(OnPartOfRow(first, wxTREE_HITTEST_ONITEMLABEL), OnPartOfRow(second, wxTREE_HITTEST_ONITEMLABEL));
    ASSERT_EQ(60, view->GetGridOverlay()->GetGridOverlayOptions(0).horSpace) << "the drag moved no grid";
    ExpectEveryGridShown("after the drag");

    Menu(kMenuUndo);
    ASSERT_EQ(100, view->GetGridOverlay()->GetGridOverlayOptions(0).horSpace)
        << "Undo kept the new order; Edit shows " << doc->GetUndoString() << " and " << doc->GetRedoString();
    ExpectTheUndoneGridsKeptShown();
}

// Of two grids, the first hidden by its row's eye: the map keeps it hidden through a narrower
// Map > Setup... and a save and reopen, and asks to be saved.
TEST_F(UndoState, AGridHiddenByItsEyeStaysHiddenThroughASetupAndAReopen)
{
    OpenMap();
    if (HasFatalFailure())
        return;
    AddSecondGrid();
    if (HasFatalFailure())
        return;
    doc->Modify(false);
    const wxTreeItemId first = layersrows::Row(Tree(), {"Grid", "Grid 1"});
    ASSERT_TRUE(first.IsOk()) << "the layers window lists no grid";
    ClickTreeAt(OnPartOfRow(first, wxTREE_HITTEST_ONITEMSTATEICON), false);
    const std::vector<bool> hidden = {false, true};
    ASSERT_EQ(hidden, Drawn()) << "the eye did not hide the first grid";
    EXPECT_EQ(hidden, Kept()) << "the map keeps other grids shown than the window draws";
    EXPECT_TRUE(doc->IsModified()) << "the map does not ask to be saved";
    Narrower();
    if (HasFatalFailure())
        return;
    EXPECT_EQ(hidden, Drawn()) << "after Map > Setup... narrowed the map";
    const wxString path = wxFileName::CreateTempFileName("vlt-grid-eye") + ".vltx";
    ASSERT_TRUE(doc->OnSaveDocument(path));
    ShowOpened(path);
    if (HasFatalFailure())
        return;
    EXPECT_EQ(hidden, Drawn()) << "the map saved then and opened again";
    wxRemoveFile(path);
}

// Two grid steps, the second undone, a grid hidden by its row's eye (no step) and Map > Grid
// Options... confirmed as it opened (the hidden grid kept shown in the current step): Redo still
// gives the undone step back, whose change the confirmation must not have written over.
TEST_F(UndoState, GridOptionsConfirmedAfterAnUndoLeaveTheRedoAsItWas)
{
    OpenMap();
    if (HasFatalFailure())
        return;
    AddSecondGrid();
    GridOptionsOk([](std::vector<CGridOptions>& grids) {
        ASSERT_EQ(2u, grids.size());
        grids.back().horSpace = grids.back().vertSpace = 80;
    });
    if (HasFatalFailure())
        return;
    ASSERT_EQ(80, view->GetGridOverlay()->GetGridOverlayOptions(1).horSpace) << "the second step changed nothing";
    Menu(kMenuUndo);
    ASSERT_EQ(60, view->GetGridOverlay()->GetGridOverlayOptions(1).horSpace) << "Undo kept the second step";
    const wxTreeItemId first = layersrows::Row(Tree(), {"Grid", "Grid 1"});
    ASSERT_TRUE(first.IsOk()) << "the layers window lists no grid";
    ClickTreeAt(OnPartOfRow(first, wxTREE_HITTEST_ONITEMSTATEICON), false);
    ASSERT_EQ((std::vector<bool>{false, true}), Drawn()) << "the eye did not hide the first grid";
    GridOptionsOk([](std::vector<CGridOptions>&) {});
    if (HasFatalFailure())
        return;
    ExpectEveryGridShown("after Grid Options confirmed as it opened");
    Menu(kMenuRedo);
    EXPECT_EQ(80, view->GetGridOverlay()->GetGridOverlayOptions(1).horSpace)
        << "Redo lost the undone step; Edit shows " << doc->GetUndoString() << " and " << doc->GetRedoString();
    Menu(kMenuUndo);
    EXPECT_EQ(60, view->GetGridOverlay()->GetGridOverlayOptions(1).horSpace) << "Undo after the Redo";
}

// The same of two shoreline sets (the second added in Map > Shoreline Options...): one drag is
// one step, which one Undo takes back whole.
TEST_F(UndoState, ShorelinesReorderedInTheLayersWindowComeBackInOrderWithOneUndo)
{
    OpenMap();
    if (HasFatalFailure())
        return;
    {
        // Map > Shoreline Options... with a second set, wider than the first
        DialogScript ok([](wxDialog* dialog) {
            auto* shorelines = dynamic_cast<CShorelineOptionsDlg*>(dialog);
            if (shorelines == nullptr)
                return int(wxID_CANCEL);
            std::vector<CShorelineOptions> sets = shorelines->GetShorelineOptions();
            CShorelineOptions wider = sets.front();
            wider.m_edge.SetReach(sets.front().m_edge.GetReach() + 20);
            sets.push_back(wider);
            shorelines->SetShorelineOptions(sets);
            return int(wxID_OK);
        });
        Menu(kMenuShorelineOptions);
        ASSERT_EQ(1u, ok.seen.size());
    }
    const std::vector<CShorelineOptions> before = view->GetAllShorelineOptions();
    ASSERT_GE(before.size(), 2u) << "a new map has fewer than two shoreline sets";
    ASSERT_TRUE(before[0] != before[1]);
    const wxTreeItemId first = layersrows::Row(Tree(), {"Shorelines", "Shoreline 1"});
    const wxTreeItemId second = layersrows::Row(Tree(), {"Shorelines", "Shoreline 2"});
    ASSERT_TRUE(first.IsOk() && second.IsOk()) << "the layers window lists no two shoreline sets";
    DragBetween(OnPartOfRow(first, wxTREE_HITTEST_ONITEMLABEL), OnPartOfRow(second, wxTREE_HITTEST_ONITEMLABEL));
    ASSERT_TRUE(view->GetAllShorelineOptions()[0] == before[1]) << "the drag moved no shoreline set";
    EXPECT_EQ("Undo Layer Order ", doc->GetUndoString());

    Menu(kMenuUndo);
    const std::vector<CShorelineOptions> after = view->GetAllShorelineOptions();
    ASSERT_EQ(before.size(), after.size());
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_TRUE(after[i] == before[i]) << "set " << i + 1 << " is not back in its place after Undo ("
                                           << doc->GetUndoString() << " is left to undo)";
    SettleShoreline();
    const stale::Difference d = AgainstFullRender();
    EXPECT_EQ(0, d.pixels) << "the window shows another map than the map drawn afresh: " << d.Text();
}

// Map > Show Grid hides the grids the user showed; Undo shows them again and Redo hides them.
TEST_F(UndoState, ShowGridUndoneAndRedoneShowsTheGridsAsTheyWere)
{
    OpenMap();
    if (HasFatalFailure())
        return;
    GridOptionsOk([](std::vector<CGridOptions>& grids) { grids.push_back(grids.front()); });
    if (HasFatalFailure())
        return;
    ExpectEveryGridShown("after Grid Options > OK");
    Menu(kMenuShowGrid);
    ASSERT_EQ((std::vector<bool>{false, false}), Drawn()) << "Map > Show Grid did not hide the grids";

    const auto eye = [this] {
        PumpFor(100);
        Settle();
        const wxTreeItemId row = layersrows::Row(Tree(), {"Grid"});
        return row.IsOk() ? Tree()->GetCheck(row) : -1;
    };
    ASSERT_EQ(0, eye());

    Menu(kMenuUndo);
    ExpectEveryGridShown("after Undo of Show Grid");
    EXPECT_EQ(1, eye()) << "the grids' row shows them hidden";
    Menu(kMenuRedo);
    EXPECT_EQ(0, eye()) << "the grids' row shows them drawn";
    EXPECT_EQ((std::vector<bool>{false, false}), Drawn()) << "Redo of Show Grid leaves the grids drawn";
    EXPECT_EQ(Drawn(), Kept()) << "the map keeps other grids shown than the window draws";
    EXPECT_FALSE(Ticked(kMenuShowGrid));
    const stale::Difference d = AgainstFullRender();
    EXPECT_EQ(0, d.pixels) << "the window shows another map than the map drawn afresh: " << d.Text();
}

// A new map (its grid hidden) seen whole at 50 %, made 400 pixels narrower by Map > Setup...: Undo
// gives the width back and Redo takes it again, and neither shows the grid nobody showed, nor
// leaves the wider map's picture beside the narrower one.
TEST_F(UndoState, ASetupUndoneAndRedoneKeepsTheHiddenGridHiddenAndTheWindowAsDrawnAfresh)
{
    OpenMap();
    if (HasFatalFailure())
        return;
    view->ZoomTo(PointF(0, 0), 0.5);
    Settle();
    ASSERT_EQ(std::vector<bool>{false}, Drawn()) << "a new map starts with its grid hidden";
    const auto eye = [this] {
        PumpFor(100);
        Settle();
        const wxTreeItemId row = layersrows::Row(Tree(), {"Grid"});
        return row.IsOk() ? Tree()->GetCheck(row) : -1;
    };
    const auto expectHidden = [&](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(std::vector<bool>{false}, Drawn()) << "the window draws the grid";
        EXPECT_EQ(std::vector<bool>{false}, Kept()) << "the map keeps the grid shown";
        EXPECT_FALSE(Ticked(kMenuShowGrid)) << "Map > Show Grid is ticked";
        EXPECT_EQ(0, eye()) << "the grid's row in the layers window shows it drawn";
        // the screen as the step left it, against the window painted whole again
        const wxImage shown = MapOnScreen();
        window->Refresh();
        window->Update();
        const wxImage whole = MapOnScreen();
        ASSERT_TRUE(shown.IsOk() && whole.IsOk()) << "the screen could not be read";
        EXPECT_EQ(0, viewtest::DifferingPixels(shown, whole)) << "pixels the step left behind on the screen";
        const stale::Difference d = AgainstFullRender();
        EXPECT_EQ(0, d.pixels) << "the window shows another map than the map drawn afresh: " << d.Text();
    };
    // shown and hidden again: the step before the set-up names the whole wider map
    Menu(kMenuShowGrid);
    Menu(kMenuShowGrid);
    ASSERT_EQ(std::vector<bool>{false}, Drawn()) << "Map > Show Grid twice left the grid drawn";
    {
        // 400 pixels narrower, the top-left corner kept
        CMapProperties narrower = doc->DocVarsGetPointer()->m_mapProperties;
        narrower.m_size.x = 600;
        DialogScript setup([&](wxDialog* dialog) {
            auto* map = dynamic_cast<CNewMapDlg*>(dialog);
            if (map == nullptr)
                return int(wxID_YES);
            map->SetMapProperties(narrower);
            if (auto* corner = dynamic_cast<wxToggleButton*>(map->FindWindow(9010))) {
                corner->SetValue(true);
                wxCommandEvent pressed(wxEVT_TOGGLEBUTTON, 9010);
                pressed.SetEventObject(corner);
                pressed.SetInt(1);
                corner->GetEventHandler()->ProcessEvent(pressed);
            }
            return int(wxID_OK);
        });
        SendMenuCommand(frame, kMenuSetup);
        Settle();
        ASSERT_EQ(600, view->GetMapSize().GetWidth());
    }
    expectHidden("after Map > Setup...");
    Menu(kMenuUndo);
    ASSERT_EQ(1000, view->GetMapSize().GetWidth()) << "Undo kept the narrower map";
    expectHidden("after Undo");
    Menu(kMenuRedo);
    ASSERT_EQ(600, view->GetMapSize().GetWidth()) << "Redo kept the wider map";
    expectHidden("after Redo");
}

// ---------------------------------------------------------------- the Map menu, undone and redone

// What the user has of the map: its items and settings as the file holds them, its grids (with
// whether each is drawn), border and projection as the map keeps them and as the window draws
// them.
struct MapState {
    std::vector<std::uint8_t> file;
    std::vector<CGridOptions> grids;
    std::vector<bool> gridsShown;
    CBorderOptions border;
    CProjectionOptions projection;
    bool borderShown = false;
    bool projectionShown = false;
};

struct MapCommand {
    const char* name;
    int menu;
    // edits the command's dialog and answers it (message boxes are answered Yes); none for a
    // command without a dialog
    std::function<int(wxDialog*)> answer;
    // what the data folder needs before the map opens, if anything
    std::function<void()> prepare = nullptr;
};

// The shipped Overland theme in the data folder, for the set-up to offer.
void InstallOverlandTheme()
{
    const wxString from = wxString(VLT_RESOURCES_DIR) + "/Themes/Overland";
    const wxString to = GetVLTFolder(VLT_FOLDER_THEMES) + "Overland";
    ASSERT_TRUE(wxFileName::Mkdir(to, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    wxArrayString files;
    wxDir::GetAllFiles(from, &files, wxEmptyString, wxDIR_FILES);
    ASSERT_FALSE(files.empty());
    for (const wxString& file : files)
        ASSERT_TRUE(wxCopyFile(file, to + "/" + wxFileName(file).GetFullName()));
}

// Map > Setup... with another theme chosen, pressed OK and applied to the items already there.
int AnswerWithOverlandTheme(wxDialog* dialog)
{
    auto* setup = dynamic_cast<CNewMapDlg*>(dialog);
    if (setup == nullptr)
        return int(wxID_YES);
    setup->CallAfter([setup] {
        auto* themes = dynamic_cast<wxChoice*>(setup->FindWindow(9023));
        const int overland = themes != nullptr ? themes->FindString("Overland") : wxNOT_FOUND;
        EXPECT_NE(overland, wxNOT_FOUND) << "the set-up offers no Overland theme";
        if (overland != wxNOT_FOUND) {
            themes->SetSelection(overland);
            wxCommandEvent chosen(wxEVT_CHOICE, themes->GetId());
            chosen.SetEventObject(themes);
            chosen.SetInt(overland);
            themes->GetEventHandler()->ProcessEvent(chosen);
        }
        wxCommandEvent ok(wxEVT_BUTTON, 9031);
        ok.SetEventObject(setup);
        setup->GetEventHandler()->ProcessEvent(ok);
        if (setup->IsModal())
            setup->EndModal(wxID_CANCEL);
    });
    return int(wxID_NONE);
}

int Answer(wxDialog* dialog)
{
    if (auto* map = dynamic_cast<CNewMapDlg*>(dialog)) {
        CMapProperties narrower = map->GetMapProperties();
        narrower.m_size.x -= 100;
        map->SetMapProperties(narrower);
    } else if (auto* grids = dynamic_cast<CGridOptionsDlg*>(dialog)) {
        std::vector<CGridOptions> edited = grids->GetGridOptions();
        edited.front().horSpace = 70;
        grids->SetGridOptions(edited);
    } else if (auto* border = dynamic_cast<CBorderOptionsDlg*>(dialog)) {
        CBorderOptions edited = border->GetBorderOptions();
        edited.SetBorderLineSize(edited.GetBorderLineSize() + 10);
        border->SetBorderOptions(edited);
    } else if (auto* projection = dynamic_cast<CProjectionDlg*>(dialog)) {
        CProjectionOptions edited = projection->GetProjectionOptions();
        edited.projectionType = PROJECTION_TYPE_ROBINSON;
        projection->SetProjectionOptions(edited);
    } else if (auto* shorelines = dynamic_cast<CShorelineOptionsDlg*>(dialog)) {
        std::vector<CShorelineOptions> sets = shorelines->GetShorelineOptions();
        sets.front().m_edge.SetReach(sets.front().m_edge.GetReach() + 20);
        shorelines->SetShorelineOptions(sets);
    } else {
        return int(wxID_YES);
    }
    return int(wxID_OK);
}

class MapMenuUndone : public UndoState, public ::testing::WithParamInterface<int>
{
protected:
    MapState State()
    {
        MapState state;
        CDocVars* vars = doc->DocVarsGetPointer();
        state.file = FileFormBytes(vars);
        state.grids = vars->m_gridOptions;
        for (const CGridOptions& grid : vars->m_gridOptions)
            state.gridsShown.push_back(grid.GetShow());
        state.border = vars->m_borderOptions;
        state.projection = vars->m_projectionOptions;
        state.borderShown = view->GetBordersOverlay()->GetVisible();
        state.projectionShown = view->GetProjectionOverlay()->GetVisible();
        return state;
    }
    // The window draws what the map keeps, and what drawing the map afresh draws.
    void ExpectShownAsKept(const char* when)
    {
        SCOPED_TRACE(when);
        CDocVars* vars = doc->DocVarsGetPointer();
        EXPECT_EQ(Drawn(), Kept()) << "the map keeps other grids shown than the window draws";
        EXPECT_TRUE(view->GetGridOverlay()->GetAllGridOverlayOptions() == vars->m_gridOptions)
            << "the window draws other grids than the map keeps";
        EXPECT_TRUE(view->GetBordersOverlay()->GetBorderOverlayOptions() == vars->m_borderOptions)
            << "the window draws another border than the map keeps";
        EXPECT_TRUE(view->GetProjectionOverlay()->GetProjectionOverlayOptions() == vars->m_projectionOptions)
            << "the window draws another projection than the map keeps";
        const stale::Difference d = AgainstFullRender(true);
        EXPECT_EQ(0, d.pixels) << "the window shows another map than the map drawn afresh: " << d.Text();
    }
    // The map as it was, the grids' drawn flags aside (an undone grid step draws every grid).
    void ExpectSame(const MapState& was, const MapState& is, const char* when)
    {
        SCOPED_TRACE(when);
        EXPECT_TRUE(was.file == is.file) << "the items or settings differ";
        EXPECT_TRUE(was.grids == is.grids) << "the grids differ";
        EXPECT_TRUE(was.border == is.border) << "the border differs";
        EXPECT_TRUE(was.projection == is.projection) << "the projection differs";
    }
};

const MapCommand kMapCommands[] = {
    {"Setup", 8070, Answer},
    {"SetupWithAnotherThemeForTheItems", 8070, AnswerWithOverlandTheme, InstallOverlandTheme},
    {"GridOptions", 8073, Answer},
    {"BorderOptions", 8082, Answer},
    {"ProjectionOptions", 8080, Answer},
    {"ShorelineOptions", 8084, Answer},
    {"ShowGrid", kMenuShowGrid, nullptr},
    {"ShowShorelines", 8083, nullptr},
};

// A Map menu command on an island, undone and redone: after each step the window shows the map
// as the map keeps it, Undo gives the map before the command back and Redo the map after it, and
// the map saved then opens as it was shown.
TEST_P(MapMenuUndone, UndoAndRedoAgreeOnScreenInTheMapAndInTheFile)
{
    const MapCommand& command = kMapCommands[GetParam()];
    SCOPED_TRACE(command.name);
    if (command.prepare) {
        command.prepare();
        if (HasFatalFailure())
            return;
    }
    OpenMap();
    if (HasFatalFailure())
        return;
    Draw(TOOL_LANDMASS, {PointF(150, 150), PointF(600, 140), PointF(620, 500), PointF(170, 520), PointF(150, 150)});
    frame->ToolSelection(TOOL_SELECT, TOOL_TYPE_EDIT, true, false);
    Settle();
    ASSERT_EQ(2u, doc->DocVarsGetPointer()->m_landmasses.size()) << "no island drawn";
    const MapState before = State();
    if (command.answer) {
        DialogScript script(command.answer);
        SendMenuCommand(frame, command.menu);
        Settle();
        ASSERT_FALSE(script.seen.empty()) << "no dialog opened";
    } else {
        Menu(command.menu);
    }
    ExpectShownAsKept("after the command");
    const MapState after = State();
    ASSERT_FALSE(before.file == after.file && before.grids == after.grids && before.border == after.border &&
                 before.projection == after.projection && before.gridsShown == after.gridsShown)
        << "the command changed nothing";

    Menu(kMenuUndo);
    ExpectShownAsKept("after Undo");
    ExpectSame(before, State(), "after Undo");
    Menu(kMenuRedo);
    ExpectShownAsKept("after Redo");
    ExpectSame(after, State(), "after Redo");

    const MapState shown = State();
    const wxString path = wxFileName::CreateTempFileName("vlt-undo-map") + ".vltx";
    ASSERT_TRUE(doc->OnSaveDocument(path));
    ShowOpened(path);
    if (HasFatalFailure())
        return;
    const MapState reopened = State();
    ExpectSame(shown, reopened, "the map saved and opened again");
    EXPECT_EQ(shown.gridsShown, reopened.gridsShown) << "the reopened map draws other grids";
    EXPECT_EQ(shown.borderShown, reopened.borderShown) << "the reopened map shows the border otherwise";
    EXPECT_EQ(shown.projectionShown, reopened.projectionShown) << "the reopened map shows the projection otherwise";
    wxRemoveFile(path);
}

INSTANTIATE_TEST_SUITE_P(MapMenu, MapMenuUndone, ::testing::Range(0, int(std::size(kMapCommands))),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(kMapCommands[info.param].name);
                         });

} // namespace
