// The Map menu's overlay and metadata commands: show grid, grid options, the snap radio items,
// projection, border and shoreline toggles and options, the reprojection of the items (points
// outside the projection leave their item unchanged and are reported) and the metadata.
#include <cmath>
#include "ViewCommandSupport.h"
#include "dialogs/edit/MetadataDlg.h"
#include "dialogs/overlays/BorderOptionsDlg.h"
#include "dialogs/overlays/GridOptionsDlg.h"
#include "dialogs/overlays/ProjectionDlg.h"
#include "dialogs/overlays/ShorelineOptionsDlg.h"
#include "controls/TreeCheckCtrl.h"
#include "frame/EventRecord.h"
#include "frame/MainFrameEvents.h"
#include "items/landmass/Shoreline.h"
#include "view/overlays/BordersOverlay.h"
#include "view/overlays/GridOverlay.h"
#include "view/overlays/ProjectionOverlay.h"

using namespace Gdiplus;
using namespace viewtest;

namespace {

// The overlay rows and branch resets the view posts to the frame (their records taken and freed).
class RowRecorder : public wxEvtHandler
{
public:
    // Overriding ProcessEvent itself means no event table is consulted: whatever reaches this
    // handler ends here, and the true return tells wxWidgets that it was handled.
    bool ProcessEvent(wxEvent& event) override
    {
        if (event.GetEventType() == UWM_UPDATE_LAYERS_VISIBLE)
            if (auto record = TakeEventRecord<std::vector<CLayersItem>>(event))
                for (const CLayersItem& row : record->Get())
                    rows.push_back(row);
        if (event.GetEventType() == UWM_LAYERS_RESET_BRANCH)
            if (auto record = TakeEventRecord<CLayersItem>(event))
                resets.push_back(int(record->Get().GetRootType()));
        // Reached for every event, not just the two types collected above, so a record attached to
        // any other message is released as well.
        FreeEventRecord(event);
        return true;
    }
    // Rows in the order they arrive. One event may carry several, and they are flattened into this
    // list, so its size counts rows and not events.
    std::vector<CLayersItem> rows;
    // The root type of each branch reset, kept as an int so that a test can compare the whole
    // sequence with a list of numbers.
    std::vector<int> resets;
};

struct MapViewOverlayCommands : MapViewFixture {
    // The recorder becomes the frame only after Open has returned, so the row counts in the tests
    // start from the commands they send.
    void OpenWithRows()
    {
        Open();
        GetViewHost().frame = &rows;
    }
    CGridOptions Grid(int width, bool show)
    {
        CGridOptions grid;
        grid.SetVariableGridOptions(wxSize(width, width));
        grid.SetShow(show);
        return grid;
    }
    // The coast is set before the landmass joins the document's list, so a command that walks the
    // list finds a complete shape. The list keeps the same raw pointer that is returned, and the
    // tests never delete it.
    CLandmassItem* AddIsland(RectF rect)
    {
        auto* landmass = new CLandmassItem();
        landtest::SetRectCoast(*landmass, rect);
        landmass->AssignRenderBitmap(doc->NewBitmapHolder());
        doc->DocVarsGetPointer()->m_landmasses.push_back(landmass);
        return landmass;
    }
    // Returns a copy of the path's points, not a view of them, so a result taken before a command
    // can be compared with one taken after the item was moved.
    static std::vector<PointF> Points(CItem* item)
    {
        GraphicsPath* path = item->GetItemPath();
        std::vector<PointF> points(static_cast<size_t>(path->GetPointCount()));
        path->GetPathPoints(points.data(), path->GetPointCount());
        return points;
    }
    RowRecorder rows;
};

TEST_F(MapViewOverlayCommands, ShowGridHidesAllWhenAnyIsShownAndRecordsEachClick)
{
    OpenWithRows();
    // One grid shown and one hidden: the menu item must count as ticked when at least one is
    // shown, not only when all are.
    view->SetAllGridOptions({Grid(50, true), Grid(80, false)}, false, false);
    // Taken after the grids are set up, so the setup is no undo step and UndoAll at the end counts
    // only the two clicks.
    doc->CreateDocVarsBaseline(10);
    EXPECT_TRUE(Update(view.get(), 8072).checked);
    Command(view.get(), 8072);
    EXPECT_FALSE(view->GetGridOverlay()->GetVisible(0));
    EXPECT_FALSE(view->GetGridOverlay()->GetVisible(1));
    // The view shows the document's grids, which the map file stores.
    EXPECT_EQ(&doc->m_gridOverlay, view->GetGridOverlay());
    EXPECT_FALSE(doc->m_gridOverlay.GetVisible(0));
    EXPECT_FALSE(Update(view.get(), 8072).checked);
    EXPECT_EQ("Undo Change Grid", doc->GetUndoString());
    // With nothing shown, the click shows every grid. The second one was hidden at the start, so
    // this is not a return to the earlier mixture.
    Command(view.get(), 8072);
    EXPECT_TRUE(view->GetGridOverlay()->GetVisible(0));
    EXPECT_TRUE(view->GetGridOverlay()->GetVisible(1));
    EXPECT_TRUE(doc->DocVarsGetPointer()->m_gridOptions[1].GetShow());
    // The rows are posted, not sent directly, so the queue has to be emptied before they can be
    // counted.
    Pump();
    // One row per click for the whole branch: two clicks on two grids give 2 rows, not 4. The
    // first carries state 0 for hiding, the second state 1 for showing.
    ASSERT_EQ(2u, rows.rows.size());
    EXPECT_EQ(LayerRoot(1), rows.rows[0].GetRootType());
    EXPECT_EQ(TreeState(0), rows.rows[0].GetVisible());
    EXPECT_EQ(TreeState(1), rows.rows[1].GetVisible());
    EXPECT_EQ(2, UndoAll(doc.get()));
}

TEST_F(MapViewOverlayCommands, ShowGridWithoutGridsStillRecords)
{
    OpenWithRows();
    doc->CreateDocVarsBaseline(10);
    Command(view.get(), 8072);
    // No grids means none is shown, so the click takes the showing side and its row carries state
    // 1, yet the tick stays off because there is still nothing visible.
    EXPECT_FALSE(Update(view.get(), 8072).checked);
    Pump();
    ASSERT_EQ(1u, rows.rows.size());
    EXPECT_EQ(TreeState(1), rows.rows[0].GetVisible());
    EXPECT_EQ(1, UndoAll(doc.get()));
}

TEST_F(MapViewOverlayCommands, GridOptionsShowEveryGridAndStartOnTheChosenOne)
{
    OpenWithRows();
    view->SetAllGridOptions({Grid(50, true), Grid(80, true)}, false, false);
    // A value that neither run expects, so the check fails if the dialog never opens.
    int selection = -5;
    wxSize given;
    DialogAnswer answer([&](wxDialog* dialog) {
        auto* grid = dynamic_cast<CGridOptionsDlg*>(dialog);
        if (grid == nullptr)
            return int(wxID_CANCEL);
        selection = grid->GetGridSelection();
        given = grid->GetMapSize();
        std::vector<CGridOptions> edited = grid->GetGridOptions();
        // Hidden here on purpose: the check after OK expects this grid to be visible all the same,
        // while the new width of 60 is kept.
        edited[1].SetShow(false);
        edited[1].width = 60;
        grid->SetGridOptions(edited);
        return int(wxID_OK);
    });
    Command(view.get(), 8073, -1);
    EXPECT_EQ(0, selection) << "a menu command starts on the first grid";
    EXPECT_EQ(mapSize, given);
    EXPECT_TRUE(view->GetGridOverlay()->GetVisible(1)) << "every grid is shown after OK";
    EXPECT_EQ(60, view->GetGridOverlay()->GetGridOverlayOptions(1).width);
    EXPECT_EQ(60, doc->DocVarsGetPointer()->m_gridOptions[1].width);
    // The extra argument is the index of the grid to start on, where -1 above stood for no choice.
    // The same callback answers again, so this run also ends with OK.
    Command(view.get(), 8073, 1);
    EXPECT_EQ(1, selection) << "the layers window's grid";
    Pump();
    // Each OK posts one reset of the branch with root type 1, so two runs give two entries.
    EXPECT_EQ((std::vector<int>{1, 1}), rows.resets);
}

TEST_F(MapViewOverlayCommands, SnapItemsActAsRadioItems)
{
    OpenWithRows();
    // Asks the view again on each call, so every comparison sees the state after the latest
    // command and also proves that exactly one item is ticked.
    auto ticks = [&] {
        return std::vector<bool>{Update(view.get(), 8076).checked, Update(view.get(), 8077).checked,
                                 Update(view.get(), 8078).checked};
    };
    EXPECT_EQ((std::vector<bool>{false, false, true}), ticks()) << "a new view snaps off";
    Command(view.get(), 8076);
    EXPECT_EQ(0, view->GetGridSnap());
    EXPECT_EQ((std::vector<bool>{true, false, false}), ticks());
    Command(view.get(), 8077);
    EXPECT_EQ((std::vector<bool>{false, true, false}), ticks());
    Command(view.get(), 8078);
    EXPECT_EQ((std::vector<bool>{false, false, true}), ticks());
}

TEST_F(MapViewOverlayCommands, ProjectionAndBorderTogglesRecordNothingShorelinesDo)
{
    OpenWithRows();
    doc->CreateDocVarsBaseline(10);
    // The starting state is read, not assumed, so the test checks that the command flips it
    // whichever way the default is.
    const bool projection = view->GetProjectionOverlay()->GetVisible();
    Command(view.get(), 8079);
    EXPECT_NE(projection, view->GetProjectionOverlay()->GetVisible());
    EXPECT_EQ(!projection, Update(view.get(), 8079).checked);
    const bool border = view->GetBordersOverlay()->GetVisible();
    Command(view.get(), 8081);
    EXPECT_NE(border, view->GetBordersOverlay()->GetVisible());
    EXPECT_EQ(!border, doc->m_bordersOverlay.GetVisible());
    // Must stay ahead of the shoreline part: it shows that the two toggles left no step, before a
    // command that does record one.
    EXPECT_EQ(0, UndoAll(doc.get()));
    Pump();
    ASSERT_EQ(2u, rows.rows.size());
    EXPECT_EQ("Projection", rows.rows[0].GetItemName());
    EXPECT_EQ("Border", rows.rows[1].GetItemName());

    CShoreline& shore = *doc->DocVarsGetPointer()->m_shoreline;
    // With no shoreline styles there would be nothing for the command to flip, so the test stops
    // here.
    ASSERT_GE(shore.GetNumberOfShorelines(), 1);
    doc->CreateDocVarsBaseline(10);
    const bool shown = shore.GetAnyShow();
    Command(view.get(), 8083);
    EXPECT_NE(shown, shore.GetAnyShow());
    EXPECT_EQ(!shown, Update(view.get(), 8083).checked);
    EXPECT_EQ("Undo Change Map", doc->GetUndoString());
    EXPECT_EQ(1, UndoAll(doc.get()));
}

TEST_F(MapViewOverlayCommands, OptionDialogsLeaveTheirOverlayShown)
{
    OpenWithRows();
    doc->CreateDocVarsBaseline(10);
    // One answer serves both commands: the casts pick the edits that fit the dialog that opened,
    // and each run ends with OK.
    DialogAnswer answer([](wxDialog* dialog) {
        if (auto* border = dynamic_cast<CBorderOptionsDlg*>(dialog)) {
            CBorderOptions options = border->GetBorderOptions();
            // The largest margin the dialog allows, so the result tests the limit itself. For a
            // map 1000 wide and a border line of 4 it would be 1000 / 2 - 4 = 496.
            options.SetXMargin(border->GetXMarginMax());
            border->SetBorderOptions(options);
        }
        if (auto* shore = dynamic_cast<CShorelineOptionsDlg*>(dialog)) {
            std::vector<CShorelineOptions> styles = shore->GetShorelineOptions();
            for (CShorelineOptions& style : styles)
                style.m_edge.SetShow(false);
            shore->SetShorelineOptions(styles);
        }
        return int(wxID_OK);
    });
    Command(view.get(), 8082);
    EXPECT_TRUE(view->GetBordersOverlay()->GetVisible());
    // half the map less the shown line
    EXPECT_EQ(mapSize.x / 2 - doc->DocVarsGetPointer()->m_borderOptions.GetBorderLineSize(),
              doc->DocVarsGetPointer()->m_borderOptions.GetXMargin());
    EXPECT_EQ("Undo Change Border", doc->GetUndoString());
    Command(view.get(), 8084);
    // The callback switched every edge off, so a shown shoreline here comes from the command after
    // OK and not from the dialog's values.
    EXPECT_TRUE(doc->DocVarsGetPointer()->m_shoreline->GetAnyShow());
    Pump();
    // The two dialogs together post a single branch reset.
    EXPECT_EQ((std::vector<int>{3}), rows.resets);
    EXPECT_FALSE(Update(view.get(), 8080).handled);
    EXPECT_FALSE(Update(view.get(), 8084).handled);
}

TEST_F(MapViewOverlayCommands, ShorelineSwitchesOfLandmassesChangeOnlyAfterOk)
{
    OpenWithRows();
    CLandmassItem* island = AddIsland(RectF(100, 100, 200, 100));
    island->SetShorelineVisibility(true);
    doc->CreateDocVarsBaseline(10);
    // Captured by reference, so the same answer cancels the first run and accepts the second once
    // this is changed.
    int result = wxID_CANCEL;
    DialogAnswer answer([&result](wxDialog* dialog) {
        auto* shore = dynamic_cast<CShorelineOptionsDlg*>(dialog);
        if (shore == nullptr)
            return int(wxID_CANCEL);
        // the dialog runs: the island's tick is clicked off, then the dialog ends
        shore->CallAfter([shore, &result] {
            wxTreeCheckCtrl* tree = shore->GetControls().tree;
            wxTreeItemIdValue cookie;
            const wxTreeItemId first = tree->GetFirstChild(tree->GetRootItem(), cookie);
            // Goes through the tree's own event handler, as a real click would, so the dialog's
            // handling of the tick is what gets tested.
            wxTreeEvent click(wxEVT_TREE_STATE_IMAGE_CLICK, tree, first);
            tree->GetEventHandler()->ProcessEvent(click);
            shore->EndModal(result);
        });
        // No answer yet: the dialog enters its modal loop, where the queued call above runs and
        // ends it with the current result.
        return int(wxID_NONE);
    });
    Command(view.get(), 8084);
    // The tick was clicked off in this run too, so the dialog must hold the change back until OK.
    EXPECT_TRUE(island->GetShorelineVisibility());
    EXPECT_EQ(0, UndoAll(doc.get()));
    result = wxID_OK;
    Command(view.get(), 8084);
    EXPECT_FALSE(island->GetShorelineVisibility());
    EXPECT_EQ("Undo Change Map", doc->GetUndoString());
}

TEST_F(MapViewOverlayCommands, ProjectionTypeChangeAsksAndYesMovesTheItems)
{
    // Set before the view opens, as the map takes its size from it.
    mapSize = wxSize(1500, 750);
    OpenWithRows();
    CLandmassItem* island = AddIsland(RectF(600, 300, 200, 100));
    CItem* region = AddChild(ITEM_REGION, RectF(650, 320, 40, 30));
    const std::vector<PointF> before = Points(island);
    const std::vector<PointF> regionBefore = Points(region);
    doc->CreateDocVarsBaseline(10);
    int answerYes = wxID_NO;
    DialogAnswer answer([&](wxDialog* dialog) {
        if (auto* projection = dynamic_cast<CProjectionDlg*>(dialog)) {
            CProjectionOptions edited = projection->GetProjectionOptions();
            edited.projectionType = PROJECTION_TYPE_ROBINSON;
            projection->SetProjectionOptions(edited);
            return int(wxID_OK);
        }
        // Any other dialog is the question about moving the items, and it gets the current answer.
        return answerYes;
    });
    Command(view.get(), 8080);
    ASSERT_EQ(1u, answer.messages.size());
    EXPECT_TRUE(answer.messages[0].StartsWith("You chose a different projection."));
    EXPECT_EQ("Veltrana", answer.captions[0]);
    EXPECT_EQ(before, Points(island)) << "No moves nothing";
    // Answering No keeps the items where they are but does not cancel the new projection type,
    // which is stored and recorded.
    EXPECT_EQ(PROJECTION_TYPE_ROBINSON, doc->DocVarsGetPointer()->m_projectionOptions.projectionType);
    EXPECT_TRUE(view->GetProjectionOverlay()->GetVisible());
    EXPECT_EQ("Undo Change Projection", doc->GetUndoString());

    // the same type again asks nothing
    answer.messages.clear();
    Command(view.get(), 8080);
    EXPECT_TRUE(answer.messages.empty());

    // Robinson to Winkel Tripel, Yes: every landmass and child moves, all finite
    answerYes = wxID_YES;
    answer.messages.clear();
    // While it is in scope this newer answer receives the dialogs, so it has its own message list
    // and supplies Yes itself.
    DialogAnswer winkel([&](wxDialog* dialog) {
        if (auto* projection = dynamic_cast<CProjectionDlg*>(dialog)) {
            CProjectionOptions edited = projection->GetProjectionOptions();
            edited.projectionType = PROJECTION_TYPE_WINKEL_TRIPEL;
            projection->SetProjectionOptions(edited);
            return int(wxID_OK);
        }
        return int(wxID_YES);
    });
    Command(view.get(), 8080);
    EXPECT_NE(before, Points(island));
    EXPECT_NE(regionBefore, Points(region));
    for (const PointF& p : Points(island))
        EXPECT_TRUE(std::isfinite(p.X) && std::isfinite(p.Y));
    EXPECT_EQ(1u, winkel.messages.size()) << "the question only: nothing was left out";
    // the step lists every item
    EXPECT_EQ(3u, doc->DocVarsGetPointer()->GetUndoRedoParams().itemIds.size());
}

TEST_F(MapViewOverlayCommands, ItemsOutsideTheProjectionKeepTheirGeometryAndAreReported)
{
    mapSize = wxSize(1500, 750);
    OpenWithRows();
    // the top edge of an equirectangular map is latitude 90, which Mercator cannot show
    CLandmassItem* polar = AddIsland(RectF(600, 0, 200, 100));
    // With 750 rows for 180 degrees, y 300 to 400 is latitude 18 down to -6, well inside Mercator.
    // The polar island's y 0 to 100 is 90 to 66: only its top edge is out of range, yet the whole
    // item must stay.
    CLandmassItem* middle = AddIsland(RectF(600, 300, 200, 100));
    CItem* polarRegion = AddChild(ITEM_REGION, RectF(100, 0, 40, 30));
    CItem* region = AddChild(ITEM_REGION, RectF(100, 300, 40, 30));
    const std::vector<PointF> polarBefore = Points(polar);
    const std::vector<PointF> middleBefore = Points(middle);
    const std::vector<PointF> polarRegionBefore = Points(polarRegion);
    const std::vector<PointF> regionBefore = Points(region);
    const std::vector<PointF> baseBefore = Points(base);
    DialogAnswer answer([&](wxDialog* dialog) {
        if (auto* projection = dynamic_cast<CProjectionDlg*>(dialog)) {
            CProjectionOptions edited = projection->GetProjectionOptions();
            edited.projectionType = PROJECTION_TYPE_SPHERICAL_MERCATOR;
            projection->SetProjectionOptions(edited);
            return int(wxID_OK);
        }
        return int(wxID_YES);
    });
    Command(view.get(), 8080);
    EXPECT_EQ(polarBefore, Points(polar));
    EXPECT_EQ(baseBefore, Points(base));
    EXPECT_NE(middleBefore, Points(middle));
    EXPECT_EQ(polarRegionBefore, Points(polarRegion));
    EXPECT_NE(regionBefore, Points(region));
    for (const PointF& p : Points(region))
        EXPECT_TRUE(std::isfinite(p.X) && std::isfinite(p.Y));
    // Covers the landmasses that were left alone too: a conversion that failed midway must not
    // leave infinite points behind.
    for (CLandmassItem* landmass : doc->DocVarsGetPointer()->m_landmasses)
        for (const PointF& p : Points(landmass))
            EXPECT_TRUE(std::isfinite(p.X) && std::isfinite(p.Y));
    ASSERT_EQ(2u, answer.messages.size());
    // The count is 2 although three items are checked as unmoved: polar, polarRegion and base.
    EXPECT_EQ("2 items lie outside the projection and were left unchanged.", answer.messages[1]);
    EXPECT_EQ("Veltrana", answer.captions[1]);
}

TEST_F(MapViewOverlayCommands, MetadataMarksTheMapModifiedOnlyWhenAStringChanged)
{
    OpenWithRows();
    doc->DocVarsGetPointer()->m_metadata.SetTitle("Isles");
    // Clears the modified mark after the title is set, so a later mark can only come from the
    // commands.
    doc->Modify(false);
    doc->CreateDocVarsBaseline(10);
    // Empty for the first run, which presses OK without an edit. The callback reads it by
    // reference, so filling it makes the second run type an author.
    wxString author;
    int id = 0;
    DialogAnswer answer([&](wxDialog* dialog) {
        auto* metadata = dynamic_cast<CMetadataDlg*>(dialog);
        if (metadata == nullptr)
            return int(wxID_CANCEL);
        id = metadata->GetId();
        EXPECT_EQ("Isles", metadata->GetMetadataInfo().GetTitle());
        // what OK takes from the fields
        if (!author.empty()) {
            // Starts from the dialog's present values and changes the author alone, which is why
            // the title must survive the second OK.
            CMetadataInfo typed = metadata->GetMetadataInfo();
            typed.SetAuthor(author);
            metadata->SetMetadataInfo(typed);
        }
        return int(wxID_OK);
    });
    Command(view.get(), 8085);
    EXPECT_EQ(17299, id);
    EXPECT_FALSE(doc->IsModified());
    author = "Ada";
    Command(view.get(), 8085);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ("Ada", doc->DocVarsGetPointer()->m_metadata.GetAuthor());
    EXPECT_EQ("Isles", doc->DocVarsGetPointer()->m_metadata.GetTitle());
    // Metadata edits mark the map modified but add no undo step.
    EXPECT_EQ(0, UndoAll(doc.get()));
    EXPECT_FALSE(Update(view.get(), 8085).handled);
}

} // namespace
