// The landmass tool driven by presses on the map window of a shown frame (under Xvfb) at zoom 1:
// closing on the start point, Fill's islands and their names, and Add and Subtract merges with
// the progress dialog from 3,000 points, each checked on the landmass list, the undo step and
// the layers records posted.
#include "ViewTestSupport.h"
#include <cmath>
#include <cstdlib>
#include <polyclipping/clipper.hpp>
#include <wx/evtloop.h>
#include <wx/progdlg.h>
#include "frame/EventRecord.h"
#include "items/core/LayersItem.h"
#include "items/toolsettings/ToolSettings.h"

using namespace Gdiplus;
using namespace viewtest;

namespace {

// The layers records the view posts, taken (and freed) as the main frame takes them.
class LayersEvents : public EventRecorder
{
public:
    // The base recorder runs first, while the event still carries its record, because the tests
    // also read its types and counts. Each record then has one taker: a single entry, a list of
    // entries, or the final branch that frees any other kind. Returning true marks the event as
    // handled.
    bool ProcessEvent(wxEvent& event) override
    {
        EventRecorder::ProcessEvent(event);
        if (auto one = TakeEventRecord<CLayersItem>(event))
            single.push_back(one->Get());
        else if (auto many = TakeEventRecord<std::vector<CLayersItem>>(event))
            lists.push_back(many->Get());
        else
            FreeEventRecord(event);
        return true;
    }
    std::vector<CLayersItem> single;
    std::vector<std::vector<CLayersItem>> lists;
};

// Sees the progress dialogs that show while it lives: their titles and messages.
class ProgressWatch : public wxEventFilter
{
public:
    // The filter is registered for exactly the object's lifetime. The toolkit keeps a bare pointer
    // to it, so the destructor has to remove it before the object goes out of scope.
    ProgressWatch() { wxEvtHandler::AddFilter(this); }
    ~ProgressWatch() override { wxEvtHandler::RemoveFilter(this); }
    // Sees the application's events before their handlers do. It returns Event_Skip on both paths,
    // so watching never changes how an event is processed.
    int FilterEvent(wxEvent& event) override
    {
        if (event.GetEventType() != wxEVT_SHOW)
            return Event_Skip;
        // The cast gives null for every other window that shows or hides, and IsShown drops the
        // event sent when a dialog hides.
        auto* dialog = dynamic_cast<wxGenericProgressDialog*>(event.GetEventObject());
        if (dialog != nullptr && static_cast<wxShowEvent&>(event).IsShown()) {
            const wxString text = dialog->GetTitle() + "|" + dialog->GetMessage();
            // Only a repeat directly after the same text is dropped, so seen keeps the order of
            // the dialogs.
            if (seen.empty() || seen.back() != text)
                seen.push_back(text);
        }
        return Event_Skip;
    }
    std::vector<wxString> seen;
};

// Measures the area enclosed by a path in square map units. It flattens a clone, because Flatten
// replaces curves in place and the item's own outline must stay as it is. Clipper works on
// integers, so coordinates are scaled by 100 and the area divided by 100 * 100: a 200 by 200
// square becomes 20000 by 20000, or 400,000,000, and returns 40,000.
double Area(GraphicsPath* source)
{
    std::unique_ptr<GraphicsPath> path(source->Clone());
    path->Flatten(nullptr, 0.05f);
    const INT n = path->GetPointCount();
    std::vector<PointF> points(static_cast<size_t>(n));
    std::vector<BYTE> types(static_cast<size_t>(n));
    path->GetPathPoints(points.data(), n);
    path->GetPathTypes(types.data(), n);
    ClipperLib::Paths polygons;
    for (INT i = 0; i < n; ++i) {
        // The mask strips flag bits such as the close marker from the point type. A path's first
        // point is a start point, so a polygon exists before back() is used.
        if ((types[size_t(i)] & PathPointTypePathTypeMask) == PathPointTypeStart)
            polygons.emplace_back();
        polygons.back().emplace_back(ClipperLib::cInt(std::llround(points[size_t(i)].X * 100.0)),
                                     ClipperLib::cInt(std::llround(points[size_t(i)].Y * 100.0)));
    }
    ClipperLib::Paths simple;
    // Resolves self-crossings and orients holes opposite to their outer rings, so that adding the
    // signed areas below subtracts the holes.
    ClipperLib::SimplifyPolygons(polygons, simple, ClipperLib::pftEvenOdd);
    double area = 0.0;
    for (const auto& polygon : simple)
        area += ClipperLib::Area(polygon);
    // The sign depends only on the winding direction, so it is dropped.
    return std::fabs(area) / 10000.0;
}

struct LandmassTool : MapViewFixture {
    void SetUp() override
    {
        mapSize = wxSize(1000, 800);
        Open();
        GetViewHost().frame = &events;
        // Keeps map points equal to window points, so tests can press at the same coordinates they
        // expect in the outline.
        GetViewHost().advancedSettings.centerZoomedOut = false;
        CLandmassToolSettings& settings = GetViewHost().tools.landmass;
        settings.PenType = PEN_LINE;
        // 0 makes a new landmass. Tests switch to 1 for Add, 2 for Subtract and 3 for Fill.
        settings.DrawMode = 0;
        settings.Following = false;
        settings.SnapToEdge = false;
        view->SetTool(TOOL_LANDMASS, TOOL_TYPE_CREATE, true, true, false);
        // This is the tool's temporary landmass, which the view hands out. Tests read it to see
        // whether a drawing is still open and do not delete it.
        drawn = view->LandmassToolItem();
        ASSERT_NE(drawn, nullptr);
    }
    void TearDown() override
    {
        // A test that stops between press and release can leave the mouse captured, and a window
        // must not be destroyed while it holds the capture.
        if (window != nullptr && window->HasCapture())
            window->ReleaseMouse();
        MapViewFixture::TearDown();
    }
    // Makes the current document the state that undo returns to, so call it after adding islands.
    // The pump lets pending events arrive before the recorded types are cleared; the single and
    // lists records are kept.
    void Baseline()
    {
        doc->CreateDocVarsBaseline(50);
        Pump(30);
        events.types.clear();
    }
    // Delivers a mouse event straight to the window's handler, so it is processed before the call
    // returns. Positions are rounded to whole pixels. The left flag is the button state during the
    // event: true for a press or a drag motion, false for a release.
    void Send(wxEventType type, PointF at, bool left)
    {
        wxMouseEvent event(type);
        event.SetEventObject(window);
        event.SetPosition(wxPoint(int(std::lround(at.X)), int(std::lround(at.Y))));
        event.SetLeftDown(left);
        window->GetEventHandler()->ProcessEvent(event);
    }
    void Click(PointF at)
    {
        Send(wxEVT_LEFT_DOWN, at, true);
        Send(wxEVT_LEFT_UP, at, false);
    }
    // The tool re-selected, as a tool bar click does: the drawing is finished.
    void Reselect() { view->SetTool(TOOL_LANDMASS, TOOL_TYPE_CREATE, true, false, false); }
    // An island on a circle (radius 150 about (400, 400)) whose outline holds n points (the
    // landmass keeps its polygon's closing point).
    CLandmassItem* Island(int n)
    {
        // Leaves room for the closing point: Island(3000) places 2,999 vertices, and
        // GetNumberPoints then reports 3,000.
        --n;
        auto* island = new CLandmassItem();
        std::vector<PointF> points;
        for (int i = 0; i < n; ++i) {
            const double a = 2 * M_PI * i / n;
            points.emplace_back(float(400 + 150 * std::cos(a)), float(400 + 150 * std::sin(a)));
        }
        GraphicsPath coast;
        coast.AddPolygon(points.data(), INT(points.size()));
        island->SetBothItemPaths(&coast, &coast);
        island->AssignRenderBitmap(doc->NewBitmapHolder(), doc->NewBitmapHolder());
        island->SetItemID(CItem::GetNewUniqueID());
        Landmasses().push_back(island);
        return island;
    }
    // Gives the live list, not a copy. Index 0 is the base landmass, so islands start at 1 and an
    // otherwise empty map has size 1.
    std::vector<CLandmassItem*>& Landmasses() { return doc->DocVarsGetPointer()->m_landmasses; }

    LayersEvents events;
    CLandmassItem* drawn = nullptr;
};

TEST_F(LandmassTool, LinePressOnTheStartClosesWithoutAPointAndMakesOneLandmass)
{
    Baseline();
    for (PointF p : {PointF(100, 100), PointF(300, 100), PointF(300, 300), PointF(100, 300)})
        Click(p);
    ASSERT_EQ(Landmasses().size(), 1u);
    // About 1.4 pixels away from the start, so it tests closeness and not an exact hit.
    Click(PointF(101, 101));  // on the start point
    Pump();
    ASSERT_EQ(Landmasses().size(), 2u);
    CLandmassItem* made = Landmasses().back();
    std::vector<PointF> points(static_cast<size_t>(made->GetItemPath()->GetPointCount()));
    made->GetItemPath()->GetPathPoints(points.data(), INT(points.size()));
    for (PointF p : points)
        EXPECT_FALSE(p.X == 101.0f && p.Y == 101.0f) << "the closing press adds no point";
    EXPECT_NEAR(Area(made->GetItemPath()), 200.0 * 200.0, 200.0 * 200.0 * 0.01);
    EXPECT_EQ(drawn->GetNumberPoints(), 0) << "the temporary landmass is reset";
    EXPECT_EQ(doc->GetUndoString(), "Undo Add Landmass");
    ASSERT_EQ(events.single.size(), 1u);
    EXPECT_EQ(events.single[0].GetLandmassPosition(), 1);
    EXPECT_EQ(events.single[0].GetItemType(), ITEM_LANDMASS);
    EXPECT_EQ(events.Count(UWM_TOOL_SELECTION), 1);
    doc->DocVarsUndo();
    EXPECT_EQ(Landmasses().size(), 1u);
}

TEST_F(LandmassTool, BezierPressOnTheStartAddsAPoint)
{
    GetViewHost().tools.landmass.PenType = PEN_BEZIER;
    Baseline();
    for (PointF p : {PointF(100, 100), PointF(300, 100), PointF(300, 300)})
        Click(p);
    const PointF before = drawn->bezierPoints[3];
    // Only the press is sent here, so the checks below see the state before the release.
    Send(wxEVT_LEFT_DOWN, PointF(101, 101), true);
    EXPECT_EQ(Landmasses().size(), 1u) << "no finish on the press";
    EXPECT_NE(drawn->bezierPoints[3].X, before.X);
    EXPECT_NEAR(drawn->bezierPoints[3].X, 101.0f, 0.01f);
    // the release that ends the segment on the start point closes the outline
    Send(wxEVT_LEFT_UP, PointF(101, 101), false);
    Pump();
    EXPECT_EQ(Landmasses().size(), 2u);
}

TEST_F(LandmassTool, FillNamesItsIslandsConsecutivelyInOneStep)
{
    CLandmassToolSettings& settings = GetViewHost().tools.landmass;
    settings.DrawMode = 3;
    settings.FillMinSize = 40;
    settings.FillDensity = 50;
    Baseline();
    // A fixed seed makes draws from std::rand repeat from run to run.
    std::srand(7);
    for (PointF p : {PointF(100, 100), PointF(700, 100), PointF(700, 600), PointF(100, 600)})
        Click(p);
    // Read before the tool is re-selected, because finishing the fill raises this count.
    const int counter = view->GetTotalNumberOfItem(ITEM_LANDMASS);
    Reselect();
    Pump();
    const size_t made = Landmasses().size() - 1;
    // With fewer than two islands the checks on consecutive names and differing IDs would prove
    // nothing.
    ASSERT_GE(made, 2u);
    for (size_t i = 0; i < made; ++i) {
        CLandmassItem* island = Landmasses()[1 + i];
        // Numbering starts at the old count: with a count of 1 and three islands, the names run
        // from Landmass 1 to Landmass 3.
        EXPECT_EQ(island->GetProperties()->m_name.GetName(), wxString::Format("Landmass %d", counter + int(i)));
        EXPECT_NE(island->GetItemID(), 0);
        if (i > 0) {
            // Islands start at index 1, so index i is the island before this one.
            EXPECT_NE(island->GetItemID(), Landmasses()[i]->GetItemID());
        }
    }
    EXPECT_EQ(view->GetTotalNumberOfItem(ITEM_LANDMASS), counter + int(made));
    ASSERT_EQ(events.lists.size(), 1u);
    EXPECT_EQ(events.lists[0].size(), made);
    EXPECT_EQ(events.lists[0].back().GetItemName(), wxString::Format("Landmass %d", counter + int(made) - 1));
    EXPECT_EQ(doc->GetUndoString(), "Undo Add Landmass");
    doc->DocVarsUndo();
    EXPECT_EQ(Landmasses().size(), 1u) << "one step for all islands";
    EXPECT_EQ(drawn->GetNumberPoints(), 0);
}

// Fill over a dragged ellipse: a quick drag reaches the view as its press and release with few
// or none of its motions between (the toolkit folds them); the islands are those of the same
// drag with every motion, the ellipse ending where the button came up.
TEST_F(LandmassTool, FillOverAQuickEllipseDragTakesTheReleasePoint)
{
    CLandmassToolSettings& settings = GetViewHost().tools.landmass;
    settings.DrawMode = 3;
    settings.ShapeKind = 1;
    settings.FillMinSize = 40;
    settings.FillDensity = 50;
    const PointF from(150, 150), to(750, 600);
    // Runs one drag from a clean start and returns the bounds of its islands. Removing earlier
    // islands and reseeding with the same value make runs comparable, so a difference can only
    // come from the motions passed in.
    auto islands = [&](std::vector<PointF> motions) {
        while (Landmasses().size() > 1) {
            delete Landmasses().back();
            Landmasses().pop_back();
        }
        Baseline();
        std::srand(11);
        Send(wxEVT_MOTION, from, false);
        Send(wxEVT_LEFT_DOWN, from, true);
        for (PointF at : motions)
            Send(wxEVT_MOTION, at, true);
        Send(wxEVT_LEFT_UP, to, false);
        Pump();
        std::vector<RectF> bounds;
        for (size_t i = 1; i < Landmasses().size(); ++i) {
            RectF b;
            Landmasses()[i]->GetItemPath()->GetBounds(&b);
            bounds.push_back(b);
        }
        return bounds;
    };
    const std::vector<RectF> slow = islands({PointF(300, 260), PointF(500, 420), to});
    ASSERT_GE(slow.size(), 2u);
    // Neither case has a motion near the end point, so the ellipse can only get its right size
    // from the release position.
    for (const std::vector<PointF>& motions : {std::vector<PointF>{}, std::vector<PointF>{PointF(160, 158)}}) {
        SCOPED_TRACE(::testing::Message() << motions.size() << " motions");
        const std::vector<RectF> quick = islands(motions);
        EXPECT_EQ(quick.size(), slow.size());
        // Bounded by both sizes, because the size check above does not stop the test when it
        // fails.
        for (size_t i = 0; i < quick.size() && i < slow.size(); ++i)
            EXPECT_TRUE(quick[i].Equals(slow[i])) << "island " << i;
    }
}

// Add and Subtract: the merge, its undo step, and the dialog from 3,000 points on.
TEST_F(LandmassTool, AddAndSubtractMergeWithTheDialogFromThreeThousandPoints)
{
    struct Case {
        int points;
        int mode;
        bool dialog;
    };
    // 2,999 and 3,000 points sit on either side of the limit for the dialog, and both modes are
    // run with and without it or at the limit.
    for (const Case& c : {Case{2999, 1, false}, Case{3000, 1, true}, Case{3000, 2, true}, Case{60, 2, false}}) {
        SCOPED_TRACE(::testing::Message() << c.points << " points, mode " << c.mode);
        while (Landmasses().size() > 1) {
            delete Landmasses().back();
            Landmasses().pop_back();
        }
        CLandmassItem* island = Island(c.points);
        const double before = Area(island->GetItemPath());
        ASSERT_EQ(island->GetNumberPoints(), c.points);
        GetViewHost().tools.landmass.DrawMode = c.mode;
        GetViewHost().tools.landmass.PenType = PEN_LINE;
        Baseline();
        // a square from inside the island out across its east coast; in Add mode the press back
        // inside the island finishes it
        ProgressWatch watch;
        // The presses go directly to the view. The watch must already exist, since in Add mode the
        // fourth press runs the merge.
        for (PointF p : {PointF(500, 350), PointF(650, 350), PointF(650, 450), PointF(500, 450)})
            view->ProcessLandmassToolLDown(p);
        // In Add mode the outline is already used up and reset; in Subtract mode it stays open
        // until the tool is re-selected.
        EXPECT_EQ(drawn->GetNumberPoints() == 0, c.mode == 1);
        Reselect();
        Pump();
        // The merge changes the island in place and adds no landmass, so the island pointer is
        // still good below.
        EXPECT_EQ(Landmasses().size(), 2u);
        const double after = Area(island->GetItemPath());
        // The square covers 15,000 square units, roughly 4,700 inside the circle and 10,300
        // outside. Either merge therefore moves the area well past the margin of 1,000.
        if (c.mode == 1)
            EXPECT_GT(after, before + 1000.0);
        else
            EXPECT_LT(after, before - 1000.0);
        EXPECT_EQ(doc->GetUndoString(), c.mode == 1 ? "Undo Add To Landmass" : "Undo Subtract From Landmass");
        EXPECT_EQ(doc->DocVarsGetPointer()->GetUndoRedoParams().itemIds, std::vector<int>{island->GetItemID()});
        const bool shown = !watch.seen.empty();
        EXPECT_EQ(shown, c.dialog);
        if (shown) {
            EXPECT_EQ(watch.seen.front(), "Veltrana|Merging Items....");
        }
    }
}

TEST_F(LandmassTool, AddOnTheBaseLandmassAloneChangesNothing)
{
    GetViewHost().tools.landmass.DrawMode = 1;
    Baseline();
    for (PointF p : {PointF(100, 100), PointF(300, 100), PointF(300, 300), PointF(100, 300)})
        Click(p);
    // Finishes any outline still open, so the checks cover the end of the drawing as well as the
    // presses.
    Reselect();
    Pump();
    EXPECT_EQ(Landmasses().size(), 1u);
    EXPECT_FALSE(doc->GetUpdateMgr()->CanUndo());
}

} // namespace
