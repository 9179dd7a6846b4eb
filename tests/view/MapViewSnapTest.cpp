// Snapping and point follow, guidelines, the measure and zoom tools and the creation tools'
// left releases, driven through the map window's own mouse events in a shown frame under Xvfb:
// one 1,000 x 800 map in a 1,000 x 800 window (base landmass with a region and a river, an
// island), a 100-pixel rectangle grid, and a toolkit assert that fails the test.
#include "ViewTestSupport.h"
#include <wx/event.h>
#include <wx/uiaction.h>
#include "app/AppMessages.h"
#include "archive/AppServices.h"
#include "items/annotation/GuidelineItem.h"
#include "items/annotation/MeasureToolItem.h"
#include "items/dungeon/fixtures/StairsItem.h"
#include "items/overland/RiverItem.h"
#include "view/ViewItemEvents.h"
#include "view/overlays/GridOverlay.h"
#include "view/overlays/RulerOverlay.h"

using namespace Gdiplus;
using namespace viewtest;

namespace {

// Records the frame's events with their extra longs and objects; frees what the frame would.
class FrameEvents : public EventRecorder
{
public:
    ~FrameEvents() override
    {
        for (wxObject* object : owned)
            delete object;
        for (CLayersItem* entry : entries)
            delete entry;
    }
    bool ProcessEvent(wxEvent& event) override
    {
        EventRecorder::ProcessEvent(event);
        auto* command = dynamic_cast<wxCommandEvent*>(&event);
        extras.push_back(command != nullptr ? command->GetExtraLong() : 0);
        objects.push_back(event.GetEventObject());
        if (event.GetEventType() == UWM_PROPERTIES_CHANGE)
            owned.push_back(event.GetEventObject());
        if (event.GetEventType() == UWM_LAYERS_ADD_ITEM)
            entries.push_back(static_cast<CLayersItem*>(command->GetClientData()));
        return true;
    }
    void Clear()
    {
        types.clear();
        ints.clear();
        extras.clear();
        objects.clear();
    }
    size_t IndexOf(wxEventType type) const
    {
        return size_t(std::find(types.begin(), types.end(), type) - types.begin());
    }
    std::vector<long> extras;
    std::vector<wxObject*> objects, owned;
    std::vector<CLayersItem*> entries;
};

// A main frame as the model's services see it: counts the selection changes.
class FrameServices : public CAppServices
{
public:
    bool HasMainFrame() const override { return true; }
    void PostItemSelection(bool) override { ++selectionChanges; }
    int selectionChanges = 0;
};

void FailOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond, const wxString& msg)
{
    ADD_FAILURE() << "toolkit assert at " << file << ":" << line << " in " << func << ": " << cond << " " << msg;
}

struct MapSnapping : MapViewFixture {
    void SetUp() override { previousAssert = wxSetAssertHandler(&FailOnAssert); }
    void TearDown() override
    {
        if (window != nullptr && window->HasCapture())
            window->ReleaseMouse();
        SetAppServices(nullptr);
        MapViewFixture::TearDown();
        wxSetAssertHandler(previousAssert);
    }

    void OpenMap()
    {
        mapSize = wxSize(1000, 800);
        clientSize = wxSize(1000, 800);
        Open();
        GetViewHost().frame = &events;
        GetViewHost().advancedSettings.centerZoomedOut = false;
        island = new CLandmassItem();
        landtest::SetRectCoast(*island, RectF(600, 420, 200, 150));
        island->AssignRenderBitmap(doc->NewBitmapHolder());
        doc->DocVarsGetPointer()->m_landmasses.push_back(island);
        region = AddChild(ITEM_REGION, RectF(60, 60, 120, 80));
        river = AddChild(ITEM_RIVER, RectF(330, 60, 140, 100));
        Pump(30);
        events.Clear();
    }

    // The first grid: rectangles of 100 over the whole map, lines 4 wide.
    void ShowGrid(bool shown, GridType type = GRID_TYPE_RECTANGLE)
    {
        CGridOptions grid;
        grid.width = 1000;
        grid.height = 800;
        grid.horSpace = grid.vertSpace = grid.unitHeight = 100;
        grid.lineSize = 4;
        grid.gridType = type;
        grid.show = shown;
        view->GetGridOverlay()->SetGridOverlayOptions(grid, 0);
        view->GetGridOverlay()->SetVisible(shown, 0);
    }

    void AddGuideline(bool vertical, double at)
    {
        CGuidelineItem guideline;
        guideline.SetPositioningData(vertical, at);
        doc->m_guidelines.push_back(guideline);
    }

    wxMouseEvent MouseAt(wxEventType type, wxPoint at, bool left = false)
    {
        wxMouseEvent event(type);
        event.SetEventObject(window);
        event.SetPosition(at);
        event.SetLeftDown(left);
        return event;
    }
    void Send(wxMouseEvent event) { window->GetEventHandler()->ProcessEvent(event); }
    void Hover(wxPoint at, bool control = false)
    {
        wxMouseEvent move = MouseAt(wxEVT_MOTION, at);
        move.SetControlDown(control);
        Send(move);
    }
    // A press, moves with the button held and a release, along the window points.
    void Drag(const std::vector<wxPoint>& points, bool control = false)
    {
        wxMouseEvent down = MouseAt(wxEVT_LEFT_DOWN, points.front(), true);
        down.SetControlDown(control);
        Send(down);
        for (size_t i = 1; i < points.size(); ++i) {
            wxMouseEvent move = MouseAt(wxEVT_MOTION, points[i], true);
            move.SetControlDown(control);
            Send(move);
        }
        wxMouseEvent up = MouseAt(wxEVT_LEFT_UP, points.back());
        up.SetControlDown(control);
        Send(up);
    }
    void Click(wxPoint at, bool control = false) { Drag({at}, control); }

    // The preview point of the tool's item after a hover at the window point.
    PointF HoverPreview(ToolSubType tool, wxPoint at, bool control = false)
    {
        view->SetTool(tool, TOOL_TYPE_CREATE, false, false, false);
        Hover(at, control);
        return view->GetToolItemOf(tool)->GetPreviewPoint();
    }

    CMeasureToolItem* MeasureItem()
    {
        if (auto* item = dynamic_cast<CMeasureToolItem*>(view->GetToolItem(ITEM_MEASURE_TOOL)))
            return item;
        return dynamic_cast<CMeasureToolItem*>(doc->GetToolItem(ITEM_MEASURE_TOOL));
    }

    // The temporary river drawn along the points.
    CRiverItem* DrawTempRiver(const std::vector<PointF>& points)
    {
        auto* temp = dynamic_cast<CRiverItem*>(view->GetToolItemOf(TOOL_RIVER));
        std::unique_ptr<CItem> model(landtest::MakeChild(ITEM_RIVER, RectF(0, 0, 10, 10)));
        *temp = *static_cast<CRiverItem*>(model.get());
        temp->Reset();
        temp->SetPolyline(points);
        return temp;
    }

    FrameEvents events;
    CLandmassItem* island = nullptr;
    CItem* region = nullptr;
    CItem* river = nullptr;
    wxAssertHandler_t previousAssert = nullptr;
};

void ExpectPoint(PointF expected, PointF actual, const std::string& what, double tolerance = 1e-3)
{
    EXPECT_NEAR(expected.X, actual.X, tolerance) << what;
    EXPECT_NEAR(expected.Y, actual.Y, tolerance) << what;
}

} // namespace

// ---------------------------------------------------------------- angle and map edge

TEST_F(MapSnapping, AngleSnapTakesTheNearestStepAndKeepsTheDistance)
{
    OpenMap();
    struct Row {
        PointF p, expected;
    };
    for (const Row& row : {Row{PointF(10, 4), PointF(10.770f, 0.0f)}, Row{PointF(10, 5), PointF(7.906f, 7.906f)},
                           Row{PointF(-10, -5), PointF(-7.906f, -7.906f)}, Row{PointF(0, -7), PointF(0, -7)}})
        ExpectPoint(row.expected, view->SnapToAngle(row.p, PointF(0, 0)), "angle");
    // an empty anchor leaves the point
    ExpectPoint(PointF(10, 4), view->SnapToAngle(PointF(10, 4), PointF(-1, -1)), "empty anchor");
    ExpectPoint(PointF(10, 4), view->SnapToAngle(PointF(10, 4), PointF(5, -1)), "half-empty anchor");
}

TEST_F(MapSnapping, MapEdgeSwitchesToTheLinePenForOneMoveOnly)
{
    OpenMap();
    view->ZoomTo(PointF(0, 0), 2.0);
    view->SetTool(TOOL_REGION, TOOL_TYPE_CREATE, false, false, false);
    CToolSettings& settings = GetViewHost().tools.region;
    settings.SnapToEdge = true;
    settings.PenType = PEN_BEZIER;
    CItem* temp = view->GetToolItemOf(TOOL_REGION);
    temp->startingPoint = PointF(3, 200);
    temp->GetToolSettings()->PenType = PEN_LINE;
    temp->bezierPoints[0] = PointF(3, 200);

    CVLTView::MapEdgePen pen;
    const PointF q = view->SnapToolToMapEdge(PointF(4.9f, 300), temp, &settings, &pen);
    ExpectPoint(PointF(-100, 300), q, "pushed off the left edge");
    EXPECT_EQ(PEN_LINE, settings.PenType);
    view->RestoreMapEdgePen(pen);
    EXPECT_EQ(PEN_BEZIER, settings.PenType);
    // the item's own copy refreshed; its Bezier step started over because its pen differed
    EXPECT_EQ(PEN_BEZIER, temp->GetToolSettings()->PenType);
    EXPECT_FLOAT_EQ(-1.0f, temp->bezierPoints[0].X);

    // 5.1 is beyond the 10-window-pixel margin at zoom 2; an anchor inside the map keeps the pen
    EXPECT_FLOAT_EQ(5.1f, view->SnapToolToMapEdge(PointF(5.1f, 300), temp, &settings, &pen).X);
    EXPECT_FALSE(pen.switched);
    temp->startingPoint = PointF(300, 300);
    EXPECT_FLOAT_EQ(-100.0f, view->SnapToolToMapEdge(PointF(4.9f, 300), temp, &settings, &pen).X);
    EXPECT_FALSE(pen.switched);
    EXPECT_EQ(PEN_BEZIER, settings.PenType);
    // the freehand pen is never switched; the empty anchor counts as at the edge
    temp->startingPoint = PointF(-1, -1);
    settings.PenType = PEN_FREEHAND;
    view->SnapToolToMapEdge(PointF(300, 996), temp, &settings, &pen);
    EXPECT_FALSE(pen.switched);
    settings.PenType = PEN_FRACTAL;
    EXPECT_FLOAT_EQ(900.0f, view->SnapToolToMapEdge(PointF(300, 796), temp, &settings, &pen).Y);
    EXPECT_TRUE(pen.switched);
    view->RestoreMapEdgePen(pen);

    // a real hover beside the edge leaves the tool's pen and the item's copy as they were
    settings.PenType = PEN_BEZIER;
    temp->startingPoint = PointF(3, 200);
    Hover(wxPoint(9, 600));
    EXPECT_EQ(PEN_BEZIER, settings.PenType);
    EXPECT_EQ(PEN_BEZIER, temp->GetToolSettings()->PenType);
}

// ---------------------------------------------------------------- grid and guideline snaps

TEST_F(MapSnapping, HoverSnapsToTheGridOrTheGuidelinesNeverBoth)
{
    OpenMap();
    AddGuideline(true, 215.0);
    AddGuideline(false, 326.0);
    ShowGrid(true);
    view->SetGridSnap(0);
    // edge mode with the grid shown: grid lines only, although both guidelines are in reach
    ExpectPoint(PointF(200, 300), HoverPreview(TOOL_WINDROSE, wxPoint(212, 318)), "edge, grid shown");
    // the grid hidden: the guidelines
    ShowGrid(false);
    ExpectPoint(PointF(215, 326), HoverPreview(TOOL_WINDROSE, wxPoint(212, 318)), "edge, grid hidden");
    // "No Snap" keeps the guidelines
    ShowGrid(true);
    view->SetGridSnap(2);
    ExpectPoint(PointF(215, 326), HoverPreview(TOOL_WINDROSE, wxPoint(212, 318)), "no snap");
    // centre mode: the cell centre; with Ctrl the raw point, with no fallback to the guidelines
    view->SetGridSnap(1);
    ExpectPoint(PointF(250, 350), HoverPreview(TOOL_WINDROSE, wxPoint(212, 318)), "centre");
    ExpectPoint(PointF(212, 318), HoverPreview(TOOL_WINDROSE, wxPoint(212, 318), true), "centre, Ctrl");
    // the link's end goes to a cell centre in edge mode
    view->SetGridSnap(0);
    ExpectPoint(PointF(250, 350), HoverPreview(TOOL_LINK, wxPoint(212, 318)), "link, edge mode");
    // the feature tool: fill path on grid lines, the stamping placements on cell centres
    view->SetTool(TOOL_FEATURE, TOOL_TYPE_CREATE, false, false, false);
    GetViewHost().tools.feature.ToolMode = FeatureToolMode(5);
    ExpectPoint(PointF(200, 300), view->HoverSnap(PointF(212, 318)), "feature fill path");
    GetViewHost().tools.feature.ToolMode = FeatureToolMode(0);
    ExpectPoint(PointF(250, 350), view->HoverSnap(PointF(212, 318)), "feature single");
    // editing tools hover raw in edge mode
    view->SetTool(TOOL_SELECT, TOOL_TYPE_EDIT, false, false, false);
    ExpectPoint(PointF(212, 318), view->HoverSnap(PointF(212, 318)), "select tool");
    // the drag chain: Ctrl in centre mode leaves the point, outside the grid too
    view->SetGridSnap(1);
    view->GetAppData()->m_bCtrlDown = true;
    ExpectPoint(PointF(212, 318), view->DragSnap(PointF(212, 318)), "drag, centre, Ctrl");
    view->GetAppData()->m_bCtrlDown = false;
    ExpectPoint(PointF(250, 350), view->DragSnap(PointF(212, 318)), "drag, centre");
}

TEST_F(MapSnapping, GuidelineSnapReachesFiveLineWidthsAtAnyZoomTheLastWinning)
{
    OpenMap();
    CPropertyOutline line = doc->m_guidelineOptions.GetLineProperties();
    line.SetSize(2);
    doc->m_guidelineOptions.SetLineProperties(line);
    AddGuideline(true, 100.0);
    for (double zoom : {0.5, 4.0}) {
        view->ZoomTo(PointF(0, 0), zoom);
        EXPECT_FLOAT_EQ(100.0f, view->CalculateGuidelineSnap(PointF(110.0f, 7)).X) << zoom;
        EXPECT_FLOAT_EQ(100.0f, view->CalculateGuidelineSnap(PointF(90.0f, 7)).X) << zoom;
        EXPECT_FLOAT_EQ(110.5f, view->CalculateGuidelineSnap(PointF(110.5f, 7)).X) << zoom;
        EXPECT_FLOAT_EQ(7.0f, view->CalculateGuidelineSnap(PointF(110.0f, 7)).Y) << zoom;
    }
    // two in reach: the later one in the list, not the nearer; the axes apart
    AddGuideline(true, 104.0);
    AddGuideline(false, 50.0);
    EXPECT_FLOAT_EQ(104.0f, view->CalculateGuidelineSnap(PointF(101.0f, 7)).X);
    ExpectPoint(PointF(104, 50), view->CalculateGuidelineSnap(PointF(101.0f, 58)), "crossing");
}

// ---------------------------------------------------------------- transform drag snap

TEST_F(MapSnapping, TransformDragPutsTheSelectionsEdgeOnTheGrid)
{
    OpenMap();
    ShowGrid(true);
    view->SetGridSnap(0);
    AddChild(ITEM_REGION, RectF(330, 630, 60, 50));
    AddChild(ITEM_REGION, RectF(420, 640, 80, 60));
    // selected first, then the transform tool sets its box around the selection
    base->SelectChildren(RectF(320, 620, 200, 100), PointF(-1, -1), true);
    view->SetTool(TOOL_TRANSFORM, TOOL_TYPE_EDIT, false, false, false);
    Pump(60);
    ASSERT_TRUE(view->IsMultiSelection());
    RectF U = view->GetSelectionRect(true);
    // the press lies inside the selection's box (a press outside it deselects)
    wxPoint from;

    // The processed point after a drag of dx from inside the selection; the selection moves.
    auto dragTo = [&](int dx) {
        U = view->GetSelectionRect(true);
        from = wxPoint(int(U.X + U.Width / 2), int(U.Y + U.Height / 2));
        Hover(from);
        Send(MouseAt(wxEVT_LEFT_DOWN, from, true));
        Send(MouseAt(wxEVT_MOTION, wxPoint(from.x + dx, from.y), true));
        const PointF at = view->GetAppData()->m_ptMouse;
        Send(MouseAt(wxEVT_LEFT_UP, wxPoint(from.x + dx, from.y)));
        return at;
    };
    // right: the union's right edge within reach of the next grid line lands on it
    float rightLine = std::ceil(U.GetRight() / 100.0f) * 100.0f + 100.0f;
    int right = int(rightLine - 8.0f - U.GetRight());
    PointF q = dragTo(right);
    EXPECT_NEAR(from.x + (rightLine - U.GetRight()), q.X, 1e-3);
    EXPECT_NEAR(from.y, q.Y, 1e-3);
    // the selection went with the drag: its right edge is on the line
    EXPECT_NEAR(rightLine, view->GetSelectionRect(true).GetRight(), 0.5);
    // left: its left edge does
    U = view->GetSelectionRect(true);
    const float leftLine = std::floor(U.X / 100.0f) * 100.0f - 100.0f;
    const int left = int(leftLine + 8.0f - U.X);
    q = dragTo(left);
    EXPECT_NEAR(from.x + (leftLine - U.X), q.X, 1e-3);
    // a hex grid leaves the drag
    ShowGrid(true, GRID_TYPE_HEX);
    q = dragTo(right);
    EXPECT_NEAR(from.x + right, q.X, 1e-3);
}

TEST_F(MapSnapping, TransformDragPutsASingleWindrosesCentreOnACellCentre)
{
    OpenMap();
    ShowGrid(true);
    view->SetGridSnap(0);
    CItem* windrose = AddChild(ITEM_WINDROSE, RectF(400, 500, 40, 40));
    base->SelectChildren(windrose->GetBounds(false), PointF(-1, -1), true);
    view->SetTool(TOOL_TRANSFORM, TOOL_TYPE_EDIT, false, false, false);
    Pump(60);
    ASSERT_EQ(windrose, view->GetFirstSelectedItem());
    const RectF b = windrose->GetBounds(false);
    const PointF c(b.X + b.Width / 2, b.Y + b.Height / 2);
    // pressed on its top edge, which it is hit on (a press beside its lines selects nothing)
    const wxPoint from(int(std::lround(c.X)), int(std::lround(c.Y - 20)));
    ASSERT_TRUE(windrose->ContainsPoint(PointF(float(from.x), float(from.y)), *view->GetAppData()));
    Hover(from);
    Send(MouseAt(wxEVT_LEFT_DOWN, from, true));
    ASSERT_EQ(windrose, view->GetFirstSelectedItem());
    Send(MouseAt(wxEVT_MOTION, wxPoint(from.x + 32, from.y + 41), true));
    const PointF q = view->GetAppData()->m_ptMouse;
    Send(MouseAt(wxEVT_LEFT_UP, wxPoint(from.x + 32, from.y + 41)));
    // the centre moved by the drag lies in the cell whose centre is the target
    const PointF moved(c.X + 32, c.Y + 41);
    const PointF target(std::floor(moved.X / 100) * 100 + 50, std::floor(moved.Y / 100) * 100 + 50);
    ExpectPoint(PointF(from.x + (target.X - c.X), from.y + (target.Y - c.Y)), q, "windrose");
    // and the wind rose went with the drag: its centre on the cell's centre
    const RectF after = windrose->GetBounds(false);
    ExpectPoint(target, PointF(after.X + after.Width / 2, after.Y + after.Height / 2), "moved", 1.0);
}

// ---------------------------------------------------------------- point follow

TEST_F(MapSnapping, PointFollowFindsOutlinesButARiverNeverTheCoast)
{
    OpenMap();
    view->ZoomTo(PointF(0, 0), 1.0);
    // on the island's coast: a region follows it, a river does not
    EXPECT_EQ(island, view->PointFollow(PointF(602, 480), ITEM_REGION));
    EXPECT_EQ(nullptr, view->PointFollow(PointF(602, 480), ITEM_RIVER));
    // away from every outline
    EXPECT_EQ(nullptr, view->PointFollow(PointF(700, 500), ITEM_REGION));
    // the base landmass's child under the point answers for itself
    EXPECT_EQ(region, view->PointFollow(PointF(61, 100), ITEM_REGION));
    // the followed item is asked first
    view->SetFollowItem(island);
    EXPECT_EQ(island, view->PointFollow(PointF(798, 500), ITEM_REGION));
    // a reload of the map forgets it
    view->OnDocVarsReloaded();
    EXPECT_EQ(nullptr, view->GetFollowItem());
}

// ---------------------------------------------------------------- guidelines

TEST_F(MapSnapping, GuidelinePulledFromTheRulerStaysInTheMapAndGoesBackOnTheRuler)
{
    OpenMap();
    view->GetRulerOverlay()->SetVisible(true);
    view->SetTool(TOOL_SELECT, TOOL_TYPE_EDIT, false, false, false);
    const size_t undos = size_t(doc->WeHaveUndosLeft());
    // dropped back on the left ruler: gone
    Drag({wxPoint(10, 300), wxPoint(14, 310), wxPoint(8, 320)});
    EXPECT_TRUE(doc->m_guidelines.empty());
    // dragged into the map: kept, vertical, at the drop
    Drag({wxPoint(10, 300), wxPoint(150, 310), wxPoint(320, 320)});
    ASSERT_EQ(1u, doc->m_guidelines.size());
    EXPECT_TRUE(doc->m_guidelines[0].IsLineVertical());
    EXPECT_DOUBLE_EQ(300.0, doc->m_guidelines[0].GetPosition());
    EXPECT_EQ(-1, view->GetSelectedGuideline());
    // from the top ruler: horizontal; the corner gives a vertical one
    Drag({wxPoint(400, 10), wxPoint(400, 220)});
    ASSERT_EQ(2u, doc->m_guidelines.size());
    EXPECT_FALSE(doc->m_guidelines[1].IsLineVertical());
    EXPECT_DOUBLE_EQ(200.0, doc->m_guidelines[1].GetPosition());
    Drag({wxPoint(8, 8), wxPoint(520, 220)});
    ASSERT_EQ(3u, doc->m_guidelines.size());
    EXPECT_TRUE(doc->m_guidelines[2].IsLineVertical());
    // an existing one picked and dragged onto the top ruler: deleted, the others untouched
    Drag({wxPoint(420, 220), wxPoint(420, 120), wxPoint(420, 12)});
    ASSERT_EQ(2u, doc->m_guidelines.size());
    EXPECT_TRUE(doc->m_guidelines[0].IsLineVertical());
    EXPECT_TRUE(doc->m_guidelines[1].IsLineVertical());
    EXPECT_EQ(undos, size_t(doc->WeHaveUndosLeft()));
}

TEST_F(MapSnapping, GuidelinePressInsideTheSelectionPicksTheSelection)
{
    OpenMap();
    FrameServices services;
    SetAppServices(&services);
    view->SetTool(TOOL_SELECT, TOOL_TYPE_EDIT, false, false, false);
    AddGuideline(true, 200.0);
    // two items selected; the guideline crosses their box
    base->SelectChildren(RectF(50, 50, 440, 120), PointF(-1, -1), true);
    ASSERT_TRUE(view->IsMultiSelection());
    const RectF box = view->GetSelectionRect(false);
    view->GetSelectionBox().Set(box, box, 0.0, PointF(box.X + box.Width / 2, box.Y + box.Height / 2), 1.0);
    EXPECT_FALSE(view->ProcessGuidelineSelect(PointF(200, 100)));
    EXPECT_EQ(-1, view->GetSelectedGuideline());
    EXPECT_TRUE(view->IsItemSelected());
    EXPECT_EQ(0, services.selectionChanges);
    // outside the box: the guideline is picked, the selection dropped with one change posted
    EXPECT_TRUE(view->ProcessGuidelineSelect(PointF(201, 400)));
    EXPECT_EQ(0, view->GetSelectedGuideline());
    EXPECT_FALSE(view->IsItemSelected());
    EXPECT_EQ(1, services.selectionChanges);
    // off every guideline: nothing picked
    EXPECT_FALSE(view->ProcessGuidelineSelect(PointF(300, 400)));
    EXPECT_EQ(-1, view->GetSelectedGuideline());
    // a real drag moves the picked guideline and keeps it
    Drag({wxPoint(201, 400), wxPoint(260, 420), wxPoint(280, 430)});
    ASSERT_EQ(1u, doc->m_guidelines.size());
    EXPECT_DOUBLE_EQ(280.0, doc->m_guidelines[0].GetPosition());
}

// ---------------------------------------------------------------- zoom

TEST_F(MapSnapping, ZoomToolClicksStepThroughTheTable)
{
    OpenMap();
    view->SetTool(TOOL_ZOOM, TOOL_TYPE_EDIT, false, false, false);
    struct Row {
        double from;
        bool out;
        double expected;
    };
    for (const Row& row : {Row{1.05, false, 1.1}, Row{1.0, false, 1.1}, Row{20.0, false, 20.0},
                           Row{1.0, true, 0.9}, Row{0.06, true, 0.05}, Row{0.05, true, 0.05}, Row{25.0, true, 25.0},
                           Row{25.0, false, 25.0}}) {
        view->ZoomTo(PointF(0, 0), row.from);
        Click(wxPoint(50, 50), row.out);
        EXPECT_DOUBLE_EQ(row.expected, view->GetZoom()) << row.from << (row.out ? " out" : " in");
        EXPECT_FALSE(view->IsZooming());
    }
    ASSERT_EQ(54u, CVLTView::ZoomLevels().size());
    EXPECT_DOUBLE_EQ(2.5, CVLTView::ZoomLevels()[18]);
}

TEST_F(MapSnapping, ZoomToolBoxesFitTheWindow)
{
    OpenMap();
    ASSERT_EQ(1000, window->GetClientSize().x);
    view->SetTool(TOOL_ZOOM, TOOL_TYPE_EDIT, false, false, false);
    // 400 x 100 in a window 1,000 wide: 2.5, the box centred
    view->ZoomTo(PointF(0, 0), 1.0);
    Drag({wxPoint(100, 200), wxPoint(300, 250), wxPoint(500, 300)});
    EXPECT_DOUBLE_EQ(2.5, view->GetZoom());
    const wxSize client = window->GetClientSize();
    const PointF centre = view->ViewToMapCoordinates(PointF(client.x / 2, client.y / 2));
    EXPECT_NEAR(300.0, centre.X, 1.0);
    EXPECT_NEAR(250.0, centre.Y, 1.0);
    // 30 x 30: 800 / 30 capped at 20
    view->ZoomTo(PointF(0, 0), 1.0);
    Drag({wxPoint(100, 100), wxPoint(120, 120), wxPoint(130, 130)});
    EXPECT_DOUBLE_EQ(20.0, view->GetZoom());
    // 15 x 15 map pixels: up to the next step's multiple
    struct Row {
        double from, expected;
    };
    for (const Row& row : {Row{0.6, 0.75}, Row{1.0, 1.5}, Row{1.2, 1.5}}) {
        view->ZoomTo(PointF(0, 0), row.from);
        view->SetScrollPosition(wxPoint(0, 0));
        const int side = int(std::lround(15 * row.from));
        Drag({wxPoint(60, 60), wxPoint(60 + side / 2, 60 + side / 2), wxPoint(60 + side, 60 + side)});
        EXPECT_DOUBLE_EQ(row.expected, view->GetZoom()) << row.from;
        EXPECT_FALSE(view->GetAppData()->m_zoomToolSettings.IsZoomDragging());
    }
}

TEST_F(MapSnapping, PinchClampsTheZoomToTheTablesEnds)
{
    OpenMap();
    for (double factor : {0.001, 100.0}) {
        view->ZoomTo(PointF(0, 0), 1.0);
        wxZoomGestureEvent pinch(window->GetId());
        pinch.SetEventObject(window);
        pinch.SetPosition(wxPoint(200, 200));
        pinch.SetGestureStart(true);
        pinch.SetZoomFactor(factor);
        window->GetEventHandler()->ProcessEvent(pinch);
        EXPECT_DOUBLE_EQ(factor < 1 ? 0.05 : 20.0, view->GetZoom());
    }
    Pump(20);
    EXPECT_GE(events.Count(UWM_UPDATE_ZOOM), 2);
}

// ---------------------------------------------------------------- measure

TEST_F(MapSnapping, MeasureFollowsTheCoastBetweenClicksAndGoesStraightOffItems)
{
    OpenMap();
    CMeasureToolItem* measure = MeasureItem();
    ASSERT_NE(nullptr, measure);
    view->SetTool(TOOL_MEASURE, TOOL_TYPE_EDIT, false, false, false);
    GetViewHost().tools.measure.Following = true;
    GetViewHost().tools.measure.SelectMode = false;
    Click(wxPoint(700, 421));
    EXPECT_EQ(island, view->GetFollowItem());
    // the next click on the east coast: the stretch round the corner (800, 420)
    Click(wxPoint(799, 500));
    GraphicsPath* path = measure->GetItemPath();
    ASSERT_GE(path->GetPointCount(), 3);
    std::vector<PointF> points(size_t(path->GetPointCount()));
    path->GetPathPoints(points.data(), int(points.size()));
    const bool corner = std::any_of(points.begin(), points.end(),
                                    [](PointF p) { return std::fabs(p.X - 800) < 1 && std::fabs(p.Y - 420) < 1; });
    EXPECT_TRUE(corner);
    EXPECT_NEAR(800.0, points.back().X, 1.0);
    EXPECT_NEAR(500.0, points.back().Y, 1.0);
    // off every item: a straight segment to the click, following ended
    const int before = path->GetPointCount();
    Click(wxPoint(300, 300));
    std::vector<PointF> after(size_t(path->GetPointCount()));
    path->GetPathPoints(after.data(), int(after.size()));
    EXPECT_EQ(before + 1, int(after.size()));
    ExpectPoint(PointF(300, 300), after.back(), "straight segment");
    EXPECT_EQ(nullptr, view->GetFollowItem());

    // select mode on empty map: nothing measured, the window redrawn
    GetViewHost().tools.measure.SelectMode = true;
    Click(wxPoint(250, 600));
    EXPECT_EQ(0, measure->GetItemPath()->GetPointCount());
    // on the region: its outline
    Click(wxPoint(100, 100));
    EXPECT_GT(measure->GetItemPath()->GetPointCount(), 2);
    EXPECT_EQ(ITEM_REGION, measure->measuredType);
}

// ---------------------------------------------------------------- creation tools' releases

TEST_F(MapSnapping, FreehandLandmassInAddModeFinishesBackInsideTheIslandItStartedIn)
{
    OpenMap();
    CToolSettings& settings = GetViewHost().tools.landmass;
    settings.PenType = PEN_FREEHAND;
    settings.DrawMode = 1;
    auto& landmasses = doc->DocVarsGetPointer()->m_landmasses;
    struct Row {
        PointF start;
        wxPoint release;
        bool finishes;
    };
    for (const Row& row : {Row{PointF(650, 450), wxPoint(720, 480), true}, Row{PointF(650, 450), wxPoint(900, 480), false},
                           Row{PointF(100, 400), wxPoint(120, 420), false}}) {
        view->SetTool(TOOL_LANDMASS, TOOL_TYPE_CREATE, false, false, false);
        CItem* temp = view->GetToolItemOf(TOOL_LANDMASS);
        temp->startingPoint = row.start;
        GraphicsPath* path = temp->GetItemPath();
        path->Reset();
        const PointF a = row.start, b(row.start.X + 30, row.start.Y), c(row.start.X + 30, row.start.Y + 20);
        path->AddLine(a, b);
        path->AddLine(b, c);
        const size_t count = landmasses.size();
        events.Clear();
        Send(MouseAt(wxEVT_LEFT_DOWN, row.release, true));
        Send(MouseAt(wxEVT_LEFT_UP, row.release));
        Pump(20);
        // Add mode merges into the island in place: nothing is appended, the drawing is used up
        EXPECT_EQ(count, landmasses.size()) << row.release.x;
        EXPECT_EQ(row.finishes, temp->GetNumberPoints() == 0) << row.release.x;
        EXPECT_EQ(row.finishes ? 1 : 0, events.Count(UWM_TOOL_SELECTION)) << row.release.x;
        view->SetTool(TOOL_SELECT, TOOL_TYPE_EDIT, false, false, false);
        while (landmasses.size() > 2) {
            delete landmasses.back();
            landmasses.pop_back();
        }
    }
}

TEST_F(MapSnapping, BezierSegmentEndingOnTheStartFinishesWithoutReannouncing)
{
    OpenMap();
    CToolSettings& settings = GetViewHost().tools.landmass;
    settings.PenType = PEN_BEZIER;
    settings.DrawMode = 0;
    view->SetTool(TOOL_LANDMASS, TOOL_TYPE_CREATE, false, false, false);
    CItem* temp = view->GetToolItemOf(TOOL_LANDMASS);
    temp->startingPoint = PointF(200, 300);
    temp->GetItemPath()->AddLine(PointF(200, 300), PointF(300, 300));
    temp->GetItemPath()->AddLine(PointF(300, 300), PointF(300, 400));
    temp->bezierPoints[0] = PointF(300, 400);
    temp->bezierPoints[2] = PointF(250, 420);
    temp->bezierPoints[3] = PointF(201, 301);
    auto& landmasses = doc->DocVarsGetPointer()->m_landmasses;
    const size_t count = landmasses.size();
    events.Clear();
    Send(MouseAt(wxEVT_LEFT_UP, wxPoint(201, 301)));
    Pump(20);
    EXPECT_EQ(count + 1, landmasses.size());
    EXPECT_EQ(0, events.Count(UWM_TOOL_SELECTION));
}

TEST_F(MapSnapping, BezierRiverEndingAtACoastFinishesAtAnyZoomUnlessAlt)
{
    OpenMap();
    CRiverToolSettings& settings = GetViewHost().tools.river;
    settings.PenType = PEN_BEZIER;
    settings.Merge = false;
    struct Row {
        double zoom;
        float offset;  // window pixels left of the island's west coast
        bool alt;
        bool finishes;
    };
    // (the outline test holds within half the tolerance across a side)
    for (const Row& row : {Row{0.5, 2.0f, false, true}, Row{3.0, 2.0f, false, true}, Row{0.5, 7.0f, false, false},
                           Row{3.0, 7.0f, false, false}, Row{3.0, 2.0f, true, false}}) {
        view->ZoomTo(PointF(0, 0), row.zoom);
        view->SetTool(TOOL_RIVER, TOOL_TYPE_CREATE, false, false, false);
        CRiverItem* temp = DrawTempRiver({PointF(500, 480), PointF(550, 490)});
        const PointF end(600.0f - row.offset / float(row.zoom), 495.0f);
        temp->bezierPoints[0] = PointF(550, 490);
        temp->bezierPoints[2] = PointF(570, 470);
        temp->bezierPoints[3] = end;
        events.Clear();
        wxMouseEvent up = MouseAt(wxEVT_LEFT_UP, wxPoint(5, 5));
        up.SetAltDown(row.alt);
        Send(up);
        Pump(20);
        const std::string what = std::to_string(row.zoom) + " " + std::to_string(row.offset) + (row.alt ? " alt" : "");
        // finishing empties the river being drawn
        EXPECT_EQ(row.finishes, temp->GetItemPath()->GetPointCount() == 0) << what;
        if (row.alt) {
            // a new sub-path; the record's end size becomes its start size, posted as an owned copy
            CRiverProperties& record = doc->m_defaultRecords.m_river;
            EXPECT_EQ(record.m_endSize, record.m_size);
            const size_t at = events.IndexOf(UWM_PROPERTIES_CHANGE);
            ASSERT_LT(at, events.types.size());
            EXPECT_EQ(int(ITEM_RIVER), events.ints[at]);
            auto* copy = dynamic_cast<TEventRecord<CRiverProperties>*>(events.objects[at]);
            ASSERT_NE(nullptr, copy);
            EXPECT_EQ(record.m_endSize, copy->Get().m_size);
            const size_t tool = events.IndexOf(UWM_TOOL_SELECTION);
            ASSERT_LT(tool, events.types.size());
            EXPECT_EQ(int(TOOL_RIVER), events.ints[tool]);
            EXPECT_EQ(1, events.extras[tool]);
        } else {
            EXPECT_EQ(row.finishes ? 1 : 0, events.Count(UWM_TOOL_SELECTION)) << what;
        }
        view->SetTool(TOOL_SELECT, TOOL_TYPE_EDIT, false, false, false);
    }
}

TEST_F(MapSnapping, RehomingFilesTheItemUnderItsCentroidAndReportsIt)
{
    OpenMap();
    // outside every landmass: nothing changes, nothing is posted
    std::unique_ptr<CItem> outside(landtest::MakeChild(ITEM_REGION, RectF(-400, -400, 50, 50)));
    view->AddItemActual(outside.get());
    Pump(20);
    EXPECT_EQ(0, events.Count(UWM_LAYERS_ADD_ITEM));
    EXPECT_TRUE(island->lists[ITEM_REGION].empty());
    // inside the island: filed there and reported with its address
    CItem* inside = landtest::MakeChild(ITEM_REGION, RectF(650, 450, 40, 40));
    view->AddItemActual(inside);
    Pump(20);
    ASSERT_EQ(1u, island->lists[ITEM_REGION].size());
    EXPECT_EQ(inside, island->lists[ITEM_REGION][0]);
    ASSERT_EQ(1, events.Count(UWM_LAYERS_ADD_ITEM));
    CLayersItem* entry = events.entries.back();
    EXPECT_EQ(1, entry->GetLandmassPosition());
    EXPECT_EQ(-1, entry->GetParentPosition());
    EXPECT_EQ(ITEM_REGION, entry->GetItemType());
    EXPECT_EQ(LAYER_ROOT_NONE, entry->GetRootType());
}

TEST_F(MapSnapping, AddModeUnitesTheDrawnOutlineWithTheItemUnderItsStartWithAnUndoStep)
{
    OpenMap();
    CItem* child = landtest::MakeChild(ITEM_REGION, RectF(620, 440, 60, 60));
    child->AssignRenderBitmap(doc->NewBitmapHolder());
    island->lists[ITEM_REGION].push_back(child);
    std::unique_ptr<CItem> drawn(landtest::MakeChild(ITEM_REGION, RectF(650, 470, 80, 40)));
    drawn->startingPoint = PointF(655, 475);
    CToolSettings settings;
    settings.PenType = PEN_LINE;
    // a new outline (mode 0) changes nothing
    settings.DrawMode = 0;
    const wxString undo = doc->GetUndoString();
    view->FinishAddSubItem(drawn.get(), &settings, true);
    EXPECT_EQ(undo, doc->GetUndoString());
    EXPECT_NEAR(680.0, child->GetBounds(false).GetRight(), 2.0);
    // add mode: the child grows to take the outline, one undo step
    settings.DrawMode = 1;
    view->FinishAddSubItem(drawn.get(), &settings, true);
    EXPECT_NEAR(730.0, child->GetBounds(false).GetRight(), 2.0);
    EXPECT_NE(undo, doc->GetUndoString());
    EXPECT_TRUE(doc->GetUndoString().Contains("Add To")) << doc->GetUndoString();
    ASSERT_EQ(1u, island->lists[ITEM_REGION].size());
}

TEST_F(MapSnapping, AFreedItemIsNoLongerFollowed)
{
    OpenMap();
    InstallAppServices();
    CVLTView::m_pActiveView = view.get();
    view->SetFollowItem(region);
    AppServices().ForgetItem(river);
    EXPECT_EQ(region, view->GetFollowItem());
    AppServices().ForgetItem(region);
    EXPECT_EQ(nullptr, view->GetFollowItem());
    CVLTView::m_pActiveView = nullptr;
}

TEST_F(MapSnapping, SpiralStairsReleaseSetsTheRadiusAndFinishesWhenDone)
{
    OpenMap();
    CStairsToolSettings& settings = GetViewHost().tools.stairs;
    settings.StairKind = STAIR_TYPE_SPIRAL;
    view->SetTool(TOOL_STAIRS, TOOL_TYPE_CREATE, false, false, false);
    auto* stairs = dynamic_cast<CStairsItem*>(view->GetToolItemOf(TOOL_STAIRS));
    ASSERT_NE(nullptr, stairs);
    stairs->SetToolSettings(&settings);
    stairs->AddPoint(PointF(300, 300));
    ASSERT_EQ(1, stairs->GetSpiralState());
    events.Clear();
    // the radius click is added on release; the start-angle state waits for its press
    Send(MouseAt(wxEVT_LEFT_UP, wxPoint(380, 340)));
    EXPECT_EQ(2, stairs->GetSpiralState());
    Send(MouseAt(wxEVT_LEFT_UP, wxPoint(300, 380)));
    EXPECT_EQ(2, stairs->GetSpiralState());
    stairs->AddPoint(PointF(300, 380));
    stairs->AddPoint(PointF(220, 300));
    ASSERT_EQ(4, stairs->GetSpiralState());
    Pump(20);
    EXPECT_EQ(0, events.Count(UWM_TOOL_SELECTION));
    // done: finished and the tool re-announced
    Send(MouseAt(wxEVT_LEFT_UP, wxPoint(220, 300)));
    Pump(20);
    EXPECT_EQ(1, events.Count(UWM_TOOL_SELECTION));
}

TEST_F(MapSnapping, RiverWithMergeJoinsAnotherRiverOfItsLandmass)
{
    OpenMap();
    CItem* second = landtest::MakeChild(ITEM_RIVER, RectF(650, 440, 100, 100));
    second->AssignRenderBitmap(doc->NewBitmapHolder());
    island->lists[ITEM_RIVER].push_back(second);
    CRiverToolSettings& settings = GetViewHost().tools.river;
    settings.PenType = PEN_FRACTAL;
    ASSERT_TRUE(island->RiverContainsPoint(PointF(700, 490), *view->GetAppData(), nullptr));
    for (bool merge : {false, true}) {
        settings.Merge = merge;
        view->SetTool(TOOL_RIVER, TOOL_TYPE_CREATE, false, false, false);
        CRiverItem* temp = DrawTempRiver({PointF(620, 450), PointF(660, 470)});
        events.Clear();
        Send(MouseAt(wxEVT_LEFT_UP, wxPoint(700, 490)));
        Pump(20);
        EXPECT_EQ(merge, temp->GetItemPath()->GetPointCount() == 0) << merge;
        EXPECT_EQ(merge ? 1 : 0, events.Count(UWM_TOOL_SELECTION)) << merge;
        view->SetTool(TOOL_SELECT, TOOL_TYPE_EDIT, false, false, false);
    }
}

TEST_F(MapSnapping, GuidelineDraggedWithThePointerFromTheRuler)
{
    OpenMap();
    frame->Move(0, 0);
    Pump(100);
    view->GetRulerOverlay()->SetVisible(true);
    view->SetTool(TOOL_TRANSFORM, TOOL_TYPE_EDIT, false, false, false);
    wxUIActionSimulator sim;
    auto pointerDrag = [&](wxPoint from, wxPoint to) {
        sim.MouseMove(window->ClientToScreen(from));
        Pump(60);
        sim.MouseDown();
        Pump(60);
        sim.MouseMove(window->ClientToScreen(wxPoint((from.x + to.x) / 2, (from.y + to.y) / 2)));
        Pump(60);
        sim.MouseMove(window->ClientToScreen(to));
        Pump(60);
        sim.MouseUp();
        Pump(60);
    };
    // dropped back on the left ruler: deleted
    pointerDrag(wxPoint(10, 300), wxPoint(6, 330));
    EXPECT_TRUE(doc->m_guidelines.empty());
    // carried into the map: kept where it was dropped (a press apart from the last one: no
    // double click)
    Pump(600);
    pointerDrag(wxPoint(12, 500), wxPoint(420, 330));
    ASSERT_EQ(1u, doc->m_guidelines.size());
    EXPECT_TRUE(doc->m_guidelines[0].IsLineVertical());
    EXPECT_NEAR(400.0, doc->m_guidelines[0].GetPosition(), 0.5);
    EXPECT_EQ(-1, view->GetSelectedGuideline());
    // the user sees it across the map: its column differs from the one beside it
    const wxImage shown = WindowPixels();
    const int x = 20 + int(std::lround(doc->m_guidelines[0].GetPosition()));
    int differing = 0;
    for (int y = 100; y < 700; y += 50)
        if (!Near(shown, x, y, (unsigned(shown.GetRed(x + 12, y)) << 16) | (unsigned(shown.GetGreen(x + 12, y)) << 8) |
                                   shown.GetBlue(x + 12, y), 10))
            ++differing;
    EXPECT_GE(differing, 10) << Describe(shown, x, 300) << " " << Describe(shown, x + 12, 300);
}

TEST_F(MapSnapping, ReleaseInsideTheLabelBeingTypedMovesTheCaret)
{
    OpenMap();
    view->SetTool(TOOL_LABEL, TOOL_TYPE_CREATE, false, false, false);
    CLabelItem* label = view->GetLabelToolItem();
    label->SetPosition(PointF(300, 300), true);
    label->SetText(wxT("Harbour of the Western Sea"));
    label->AssignRenderBitmap(doc->NewBitmapHolder());
    label->SelectAll();
    const RectF bounds = label->GetBounds(false);
    ASSERT_GT(bounds.Width, 20.0f);
    const int end = label->GetSelectionPosition();
    // a release near the text's start puts the caret there; Shift extends the selection
    const wxPoint near(int(bounds.X + 3), int(bounds.Y + bounds.Height / 2));
    Send(MouseAt(wxEVT_LEFT_UP, near));
    EXPECT_LT(label->GetSelectionPosition(), end);
    EXPECT_EQ(label->GetSelectionPosition(), label->GetSelectionAnchor());
    wxMouseEvent extend = MouseAt(wxEVT_LEFT_UP, wxPoint(int(bounds.GetRight() - 2), near.y));
    extend.SetShiftDown(true);
    Send(extend);
    EXPECT_NE(label->GetSelectionPosition(), label->GetSelectionAnchor());
    // outside the label the caret stays
    const int caret = label->GetSelectionPosition();
    Send(MouseAt(wxEVT_LEFT_UP, wxPoint(int(bounds.X) - 60, near.y + 80)));
    EXPECT_EQ(caret, label->GetSelectionPosition());
}
