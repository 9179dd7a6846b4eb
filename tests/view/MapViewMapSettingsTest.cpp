// The map-wide setters: canvas and map properties continuing one undo step, the wind roses'
// copies, the current theme, and the overlay setters keeping the document variables and the
// drawing objects equal with their undo rules.
#include "ViewCommandSupport.h"
#include "items/landmass/Shoreline.h"
#include "view/Canvas.h"
#include "view/overlays/BordersOverlay.h"
#include "view/overlays/GridOverlay.h"
#include "view/overlays/ProjectionOverlay.h"

using namespace Gdiplus;
using namespace viewtest;

namespace {

// Holds builders for the settings the tests pass to the view. They start from the document's
// current values or from defaults, so a test differs from the stored state only in what it sets.
struct MapViewMapSettings : MapViewFixture {
    // Works on a copy: the document keeps its old colour until a test hands the result to a
    // setter.
    CCanvasProperties CanvasWithColour(ARGB colour)
    {
        CCanvasProperties canvas = doc->DocVarsGetPointer()->m_canvas.GetProperties();
        canvas.m_fill.SetColor(Color(colour));
        return canvas;
    }
    // Only the cell size and the show flag vary, so two grids built with the same arguments
    // compare equal.
    CGridOptions Grid(int width, bool show)
    {
        CGridOptions grid;
        grid.SetVariableGridOptions(wxSize(width, width));
        grid.SetShow(show);
        return grid;
    }
    // Looks the shoreline up afresh on each call, so a check after a setter or an undo reads the
    // document's present state. The pointer is dereferenced unchecked.
    CShoreline& Shore() { return *doc->DocVarsGetPointer()->m_shoreline; }
};

TEST_F(MapViewMapSettings, ConsecutiveCanvasEditsMakeOneStep)
{
    Open();
    // The undo counts below are of steps recorded after this baseline.
    doc->CreateDocVarsBaseline(10);
    CCanvasProperties first = CanvasWithColour(0xFF102030);
    view->SetCanvasProperties(&first, true);
    // The colour must differ from the first one, because an edit that changes nothing records
    // nothing and would not test the merging.
    CCanvasProperties second = CanvasWithColour(0xFF405060);
    view->SetCanvasProperties(&second, true);
    // The view's canvas and the document's are separate copies, so each is read for the second
    // colour.
    EXPECT_EQ(Color(0xFF405060).GetValue(), view->GetCanvas()->GetCanvasProperties().m_fill.GetColor().GetValue());
    EXPECT_EQ(Color(0xFF405060).GetValue(),
              doc->DocVarsGetPointer()->m_canvas.GetProperties().m_fill.GetColor().GetValue());
    EXPECT_EQ("Undo Change Map", doc->GetUndoString());
    // the step's rectangle covers the map
    const RectF dirty = doc->DocVarsGetPointer()->GetUndoRedoParams().dirty;
    // Bounds rather than exact values: the rectangle may reach past the map's left and right edges
    // but may not fall short of them.
    EXPECT_LE(dirty.X, 0.0f);
    EXPECT_GE(dirty.X + dirty.Width, float(mapSize.x));
    // a map-properties edit continues it too
    CMapProperties map = doc->DocVarsGetPointer()->m_mapProperties;
    map.m_resolution += 10;
    view->SetMapProperties(map, false);
    // Canvas, canvas and map properties are three edits but a single step to undo.
    EXPECT_EQ(1, UndoAll(doc.get()));
}

TEST_F(MapViewMapSettings, AnotherEditBetweenStartsANewStep)
{
    Open();
    doc->CreateDocVarsBaseline(10);
    CCanvasProperties first = CanvasWithColour(0xFF102030);
    view->SetCanvasProperties(&first, false);
    // A landmass step in between ends the run of canvas edits, giving canvas, landmass, canvas:
    // three steps, where two adjacent canvas edits would share one.
    doc->DocVarsUpdate(ITEM_LANDMASS, UNDO_ACTION_CHANGE, RectF(0, 0, 10, 10), {});
    CCanvasProperties second = CanvasWithColour(0xFF405060);
    view->SetCanvasProperties(&second, false);
    EXPECT_EQ(3, UndoAll(doc.get()));
}

TEST_F(MapViewMapSettings, UnchangedCanvasOrMapPropertiesRecordNothing)
{
    Open();
    CItem* rose = AddChild(ITEM_WINDROSE, RectF(50, 50, 40, 40));
    ASSERT_NE(nullptr, rose);
    doc->CreateDocVarsBaseline(10);
    CCanvasProperties same = doc->DocVarsGetPointer()->m_canvas.GetProperties();
    view->SetCanvasProperties(&same, true);
    view->SetMapProperties(doc->DocVarsGetPointer()->m_mapProperties, true);
    EXPECT_EQ(0, UndoAll(doc.get()));
}

TEST_F(MapViewMapSettings, TheThemeTakesTheMapAndTheCurrentRecords)
{
    Open();
    // Written straight into the document without a setter, so the theme has to pick the value up
    // from there when it is asked for.
    doc->DocVarsGetPointer()->m_mapProperties.m_resolution = 222.0;
    CCanvasProperties canvas = CanvasWithColour(0xFF0A0B0C);
    doc->DocVarsGetPointer()->m_canvas.SetProperties(canvas);
    const CTheme theme = view->GetCurrentTheme();
    EXPECT_EQ(222.0, theme.m_mapProperties.m_resolution);
    EXPECT_EQ(Color(0xFF0A0B0C).GetValue(), theme.m_canvas.m_fill.GetColor().GetValue());
    // The region part comes from the document's default records, not from a region on the map.
    EXPECT_EQ(doc->m_defaultRecords.m_region.m_fill.GetColor().GetValue(), theme.m_region.m_fill.GetColor().GetValue());
}

TEST_F(MapViewMapSettings, GridSettersKeepBothCopiesAndAlwaysRecord)
{
    Open();
    doc->CreateDocVarsBaseline(10);
    // The second grid starts hidden so that the show flag used further down has something to turn
    // on.
    const std::vector<CGridOptions> grids = {Grid(50, true), Grid(80, false)};
    view->SetAllGridOptions(grids, false, false);
    // The same list again: unlike canvas edits, it is neither dropped as unchanged nor joined to
    // the step before.
    view->SetAllGridOptions(grids, false, false);
    EXPECT_EQ(2, UndoAll(doc.get())) << "an equal list records too";
    doc->CreateDocVarsBaseline(10);
    view->SetAllGridOptions(grids, true, false);
    EXPECT_TRUE(view->GetGridOverlay()->GetVisible(0));
    EXPECT_TRUE(view->GetGridOverlay()->GetVisible(1)) << "show makes every grid shown";
    EXPECT_TRUE(doc->m_gridOverlay.GetVisible(1));
    EXPECT_TRUE(view->GetAllGridOptions()[1].GetShow()) << "the stored list keeps the grids as they are drawn";
    EXPECT_EQ("Undo Change Grid", doc->GetUndoString());
    view->SetGridOptions(Grid(30, true), 1, false, false);
    EXPECT_EQ(30, view->GetAllGridOptions()[1].width);
    EXPECT_EQ(30, view->GetGridOverlay()->GetGridOverlayOptions(1).width);
    EXPECT_EQ(30, doc->m_gridOverlay.GetGridOverlayOptions(1).width);
    // The one step is the earlier whole-list call; setting grid 1 alone added none.
    EXPECT_EQ(1, UndoAll(doc.get())) << "one grid set records nothing";

    EXPECT_FALSE(view->IsGridOptionsChanged({}, {}));
    EXPECT_TRUE(view->IsGridOptionsChanged(grids, {grids[0]}));
    // Same length, but a width of 81 against 80 in the second grid is enough to count as changed.
    EXPECT_TRUE(view->IsGridOptionsChanged(grids, {grids[0], Grid(81, false)}));
    EXPECT_FALSE(view->IsGridOptionsChanged(grids, grids));
}

TEST_F(MapViewMapSettings, ShorelineSettersCompareCommonPositionsOnly)
{
    Open();
    // Later lines take the last style and index the first, which needs a list that is not empty.
    ASSERT_GE(Shore().GetNumberOfShorelines(), 1);
    doc->CreateDocVarsBaseline(10);
    std::vector<CShorelineOptions> styles = Shore().GetAllShorelineOptions();
    std::vector<CShorelineOptions> longer = styles;
    // With n styles, positions 0 to n-1 stay equal and only position n is new, so the comparison
    // finds no difference although the list grows.
    longer.push_back(styles.back());
    view->SetAllShorelineOptions(longer, true, false);
    EXPECT_EQ(int(longer.size()), Shore().GetNumberOfShorelines());
    EXPECT_EQ(0, UndoAll(doc.get())) << "appending records nothing";

    doc->CreateDocVarsBaseline(10);
    // Position 0 is in both lists, so this change is seen and recorded.
    longer[0].m_edge.SetReach(longer[0].m_edge.GetReach() + 7);
    view->SetAllShorelineOptions(longer, true, false);
    EXPECT_EQ(longer[0].m_edge.GetReach(), Shore().GetShorelineOptions(0).m_edge.GetReach());
    EXPECT_EQ("Undo Change Map", doc->GetUndoString());
    EXPECT_EQ(1, UndoAll(doc.get()));

    // one style: equal records nothing, an index outside the list changes and records nothing
    doc->CreateDocVarsBaseline(10);
    // Valid indexes run from 0 to count - 1, so count and -1 are the nearest ones outside on
    // either side.
    const int count = Shore().GetNumberOfShorelines();
    view->SetShorelineOptions(Shore().GetShorelineOptions(0), 0, true);
    CShorelineOptions other = Shore().GetShorelineOptions(0);
    other.m_edge.SetReach(other.m_edge.GetReach() + 3);
    view->SetShorelineOptions(other, count, true);
    view->SetShorelineOptions(other, -1, false);
    EXPECT_EQ(0, UndoAll(doc.get()));
    EXPECT_NE(other.m_edge.GetReach(), Shore().GetShorelineOptions(0).m_edge.GetReach());
    // The same style at a valid index is stored and recorded, so it was the index that made the
    // two calls above do nothing.
    view->SetShorelineOptions(other, 0, false);
    EXPECT_EQ(other.m_edge.GetReach(), Shore().GetShorelineOptions(0).m_edge.GetReach());
    EXPECT_EQ(1, UndoAll(doc.get()));
}

TEST_F(MapViewMapSettings, ProjectionAndBorderSetters)
{
    Open();
    doc->CreateDocVarsBaseline(10);
    CProjectionOptions projection;
    projection.projWidth = 900;
    projection.latTop = 60;
    // One call has to reach three places: the document's options, the view's overlay and the
    // document's overlay.
    view->SetProjectionOverlayOptions(projection, true);
    EXPECT_EQ(900, doc->DocVarsGetPointer()->m_projectionOptions.projWidth);
    EXPECT_EQ(60, view->GetProjectionOverlay()->GetProjectionOverlayOptions().latTop);
    EXPECT_EQ(60, doc->m_projectionOverlay.GetProjectionOverlayOptions().latTop);
    EXPECT_TRUE(view->GetProjectionOverlay()->GetVisible());
    EXPECT_EQ(900, view->GetProjectionOptions().projWidth);
    EXPECT_EQ(0, UndoAll(doc.get())) << "the caller records the projection";

    doc->CreateDocVarsBaseline(10);
    CBorderOptions border = doc->DocVarsGetPointer()->m_borderOptions;
    border.SetXMargin(33);
    view->SetBorderOptions(border, true, true);
    EXPECT_TRUE(view->GetBordersOverlay()->GetVisible());
    EXPECT_EQ(33, doc->DocVarsGetPointer()->m_borderOptions.GetXMargin());
    EXPECT_EQ(33, view->GetBordersOverlay()->GetBorderOverlayOptions().GetXMargin());
    EXPECT_EQ("Undo Change Border", doc->GetUndoString());
    border.SetXMargin(44);
    view->SetBorderOptions(border, false, false);
    EXPECT_TRUE(doc->m_bordersOverlay.GetVisible()) << "show false leaves a shown border shown";
    EXPECT_EQ(44, doc->m_bordersOverlay.GetBorderOverlayOptions().GetXMargin());
    // Two border calls but one step: the second, with both flags false, changes the margin to 44
    // without adding its own.
    EXPECT_EQ(1, UndoAll(doc.get()));
}

TEST_F(MapViewMapSettings, SnapChoiceTexts)
{
    Open();
    EXPECT_EQ(2, view->GetGridSnap());
    const struct {
        const char* text;
        int mode;
    } cases[] = {{"Snap Edge", 0}, {"Snap Center", 1}, {"Unknown", 1}, {"No Snap", 2}};
    // All cases run on one view, each starting from the mode the last one left: 2, then 0, 1, 1
    // and back to 2.
    for (const auto& c : cases) {
        wxCommandEvent choice(wxEVT_CHOICE);
        // Only the text is filled in on the event, so the mode has to follow from the text.
        choice.SetString(c.text);
        view->SetGridSnap(choice);
        EXPECT_EQ(c.mode, view->GetGridSnap()) << c.text;
    }
}

} // namespace
