// The partition tool driven as a user drives it: presses, drags and releases on the map window
// of a shown frame (under Xvfb) at zoom 1, then the map checked: the pieces' areas against the
// whole (Clipper's area as the oracle, also over seeded random cuts), names, ids, undo, the
// layers records posted, and the children each piece keeps.
#include "ViewTestSupport.h"
#include <cmath>
#include <random>
#include <polyclipping/clipper.hpp>
#include <wx/uiaction.h>
#include "geometry/Utilities.h"
#include "items/annotation/MeasureToolItem.h"
#include "items/annotation/PartitionItem.h"
#include "items/toolsettings/ToolSettings.h"
#include "items/landmass/NestedParentStandIn.h"
#include "items/overland/RiverItem.h"

using namespace Gdiplus;
using namespace viewtest;

namespace {

// The layers records the view posts, taken (and freed) as the main frame would.
class LayersEvents : public EventRecorder
{
public:
    // Takes over what the main frame owns in the real program: each posted record is
    // heap-allocated and handed over by raw pointer, so it is copied into a member and then
    // deleted here, once. Returning true marks every event as handled.
    bool ProcessEvent(wxEvent& event) override
    {
        // The base recorder sees the event first, so its list of types also holds the layers
        // events picked out below.
        EventRecorder::ProcessEvent(event);
        auto* command = dynamic_cast<wxCommandEvent*>(&event);
        // The client data is an untyped pointer, so the event type alone decides the cast: one
        // record for this type, a vector of records for the other.
        if (command != nullptr && event.GetEventType() == UWM_LAYERS_ADD_ITEM) {
            auto* record = static_cast<CLayersItem*>(command->GetClientData());
            single.push_back(*record);
            delete record;
        } else if (command != nullptr && event.GetEventType() == UWM_LAYERS_ADD_MULTIPLEITEMS) {
            auto* records = static_cast<std::vector<CLayersItem>*>(command->GetClientData());
            // Each post becomes one entry of lists, so lists.size() counts the posts and
            // lists[0].size() the records in the first of them.
            lists.push_back(*records);
            delete records;
        }
        return true;
    }
    std::vector<CLayersItem> single;
    std::vector<std::vector<CLayersItem>> lists;
};

// A parent that refuses every new child.
class RefusingArea : public CNestedParentStandIn
{
public:
    RefusingArea() : CNestedParentStandIn(ITEM_CLOSED_AREA) {}
    // Null is the refusal. Nothing is stored or deleted, so the caller still holds the piece it
    // offered and has to put the cut item back.
    CItem* AddItem(CItem*, CAppData, RectF*, int) override { return nullptr; }
};

// A wall whose perimeter is its stroke widened to 10 pixels, as the wall kind's own class draws
// it (the landed stand-in's perimeter is its bare line).
class WideWall : public CNestedParentStandIn
{
public:
    WideWall() : CNestedParentStandIn(ITEM_WALL) {}
    // Keeps a clone a WideWall. Without it a copied wall would answer with the bare line as its
    // perimeter, and a test of which doors lie within that piece would come out differently.
    CItem* Clone() override { return new WideWall(*this); }
    void GetPerimeterPath(GraphicsPath* out, PerimeterPath) override
    {
        // Widening changes the path in place, so it is done on a clone and the wall's own line
        // stays as it is.
        std::unique_ptr<GraphicsPath> stroke(GetItemPath()->Clone());
        // Ten pixels means 5 on either side of the line: a wall along y 400 reaches from 395 to
        // 405, just the height of the doors placed on it in the test below.
        Pen pen(Color(255, 0, 0, 0), 10.0f);
        CUtilities().Widen(stroke.get(), &pen, false, 0.25);
        // FALSE starts a new figure, so the stroke is not joined by a line to whatever the output
        // path already holds.
        out->AddPath(stroke.get(), FALSE);
    }
};

// The area enclosed by the item's outline (figures flattened; non-zero, or even-odd for outlines
// whose holes run either way).
double AreaOf(CItem* item, ClipperLib::PolyFillType fill = ClipperLib::pftNonZero)
{
    // Flatten rewrites the path it is called on, so a clone is measured and the item's curves
    // survive.
    std::unique_ptr<GraphicsPath> path(item->GetItemPath()->Clone());
    // After flattening, the points all lie on the outline. Before it, the points of a curve
    // include Bezier control points, which would distort the polygon. The count below must
    // therefore be taken after this step.
    path->Flatten(nullptr, 0.05f);
    const INT n = path->GetPointCount();
    std::vector<PointF> points(static_cast<size_t>(n));
    std::vector<BYTE> types(static_cast<size_t>(n));
    path->GetPathPoints(points.data(), n);
    path->GetPathTypes(types.data(), n);
    ClipperLib::Paths polygons;
    for (INT i = 0; i < n; ++i) {
        // The mask strips the flags for closing and markers from the type byte. A start point
        // opens a new polygon, and since a path begins with one, polygons.back() below has
        // something to refer to.
        if ((types[size_t(i)] & PathPointTypePathTypeMask) == PathPointTypeStart)
            polygons.emplace_back();
        // Clipper works on integers, so coordinates are kept in hundredths of a pixel: 150.25
        // becomes 15025. Areas grow by 100 x 100, which the division by 10000 at the end takes
        // back.
        polygons.back().emplace_back(ClipperLib::cInt(std::llround(points[size_t(i)].X * 100.0)),
                                     ClipperLib::cInt(std::llround(points[size_t(i)].Y * 100.0)));
    }
    ClipperLib::Paths simple;
    // Resolves overlaps and self-crossings under the given fill rule. Outer polygons and holes
    // come back with opposite orientation, so adding up the signed areas subtracts the holes.
    ClipperLib::SimplifyPolygons(polygons, simple, fill);
    double area = 0.0;
    for (const auto& polygon : simple)
        area += ClipperLib::Area(polygon);
    // The sign depends only on the direction of the outline, so it is dropped. A 200 x 120
    // rectangle gives 20000 x 12000 = 240,000,000 in Clipper units, and 24000 here.
    return std::fabs(area) / 10000.0;
}

bool IsUnsetPoint(PointF p)
{
    // (-1, -1) stands for "no point". An exact comparison works because -1 has an exact float
    // value and the marker is assigned, not computed.
    return p.X == -1.0f && p.Y == -1.0f;
}

wxString NameOf(CItem* item)
{
    return item->GetProperties()->m_name.GetName();
}

// The tests share one order: add the items, call Baseline, choose the pen, then press. The random
// tests leave out Baseline, as they check areas and not undo.
struct MapPartition : MapViewFixture {
    void SetUp() override
    {
        mapSize = wxSize(1000, 800);
        Open();
        // Posts meant for the main frame now reach the recorder, which also frees their records.
        GetViewHost().frame = &events;
        GetViewHost().advancedSettings.centerZoomedOut = false;
        // The tool is selected before its item is fetched from the view on the next line.
        view->SetTool(TOOL_PARTITION, TOOL_TYPE_EDIT, true, true, false);
        partition = dynamic_cast<CPartitionItem*>(view->GetToolItem(ITEM_PARTITION));
        // A fatal failure in SetUp keeps the test body from running, so the tests use the pointer
        // without checking it.
        ASSERT_NE(partition, nullptr);
    }
    void TearDown() override
    {
        // A failed ASSERT can leave a test in the middle of a drag. wxWidgets wants the capture
        // given back before the window is destroyed, and ReleaseMouse may only be called while the
        // window has it.
        if (window != nullptr && window->HasCapture())
            window->ReleaseMouse();
        MapViewFixture::TearDown();
    }

    // Makes the present map the state that undo goes back to. Call it after the items are in place
    // and before the first press; otherwise undo would not lead back to the map the test set up.
    void Baseline()
    {
        // Redraws with no undo action, so that drawing the added items asks for no undo step of
        // its own.
        view->ReRenderAll(view->GetOversizedMapBounds(), true, false, nullptr, UNDO_ACTION_NONE, UNDO_TARGET_NONE);
        doc->CreateDocVarsBaseline(50);
        view->TriggerScreenUpdate(SCREEN_UPDATE_FULL, nullptr, PointF(-1, -1));
        Pump(30);
        // Only the event types are dropped. The records in single and lists are kept, so their
        // counts in the tests run from the opening of the view.
        events.types.clear();
    }
    // Inside the fixture this name hides the GDI+ class Pen. Leaving out the second argument
    // switches following off again.
    void Pen(MapPenType pen, bool following = false)
    {
        GetViewHost().tools.partition.PenType = pen;
        GetViewHost().tools.partition.Following = following;
    }

    // Builds an event in window coordinates, which match map coordinates at zoom 1. The position
    // is rounded to whole pixels. The left flag tells a drag (motion with the button down) from
    // plain hovering.
    wxMouseEvent MouseAt(wxEventType type, PointF at, bool left)
    {
        wxMouseEvent event(type);
        event.SetEventObject(window);
        event.SetPosition(wxPoint(int(std::lround(at.X)), int(std::lround(at.Y))));
        event.SetLeftDown(left);
        return event;
    }
    // The handler runs before this returns, so a test can check the result of a press or drag at
    // once. The event is taken by value because ProcessEvent needs an object it may modify.
    void Send(wxMouseEvent event) { window->GetEventHandler()->ProcessEvent(event); }
    void Press(PointF at) { Send(MouseAt(wxEVT_LEFT_DOWN, at, true)); }
    // The button no longer counts as down in a button-up event, hence false.
    void Release(PointF at) { Send(MouseAt(wxEVT_LEFT_UP, at, false)); }
    // Pumps after the release so that repaints and other queued events are done before the next
    // click.
    void Click(PointF at)
    {
        Press(at);
        Release(at);
        Pump();
    }
    // Expects a Press before it: the event claims that the button is down but does not press it.
    void Drag(PointF to) { Send(MouseAt(wxEVT_MOTION, to, true)); }

    std::vector<CLandmassItem*>& Landmasses() { return doc->DocVarsGetPointer()->m_landmasses; }
    // The first landmass holds the items lying directly on the map; a landmass added by a test
    // comes after it. Fetch the list again after an undo instead of keeping item pointers: the
    // tests then identify items by id.
    std::vector<CItem*>& BaseList(ItemType kind) { return Landmasses().front()->lists[kind]; }

    LayersEvents events;
    // Belongs to the view; the fixture only borrows it.
    CPartitionItem* partition = nullptr;
};

// ---------------------------------------------------------------- closed items

TEST_F(MapPartition, LinePenCutsARegionInTwoWithOneUndoStep)
{
    // The region spans x 100 to 300 and y 100 to 220, so its area is 24000.
    CItem* region = AddChild(ITEM_REGION, RectF(100, 100, 200, 120));
    region->SetName("Azure");
    const int id = region->GetItemID();
    const double whole = AreaOf(region);
    Baseline();
    Pen(PEN_LINE);

    Click(PointF(150, 100));   // on the outline: the start
    Click(PointF(170, 160));   // inside
    // A press inside only adds a point to the cut. The target was settled by the first press.
    ASSERT_EQ(BaseList(ITEM_REGION).size(), 1u);
    EXPECT_EQ(partition->GetTargetItem(), region);
    // The bottom edge is at y 220, so this press is 2 pixels off and still counts as on the
    // outline.
    Click(PointF(150, 218));   // back on the outline (within 5 px): the cut
    Pump();

    ASSERT_EQ(BaseList(ITEM_REGION).size(), 2u);
    CItem* kept = BaseList(ITEM_REGION)[0];
    CItem* piece = BaseList(ITEM_REGION)[1];
    // The cut item stays the same object in the same place with its id and name; the other part is
    // a new item appended after it with an id of its own.
    EXPECT_EQ(kept, region);
    EXPECT_EQ(kept->GetItemID(), id);
    EXPECT_EQ(NameOf(kept), "Azure");
    EXPECT_EQ(NameOf(piece), "Azure fracture");
    EXPECT_NE(piece->GetItemID(), id);
    // Which side stays with the old item is not fixed, so the checks use the sum and the smaller
    // area. Here the two are about 7200 and 16800.
    const double one = AreaOf(kept), two = AreaOf(piece);
    EXPECT_GT(one, 1000.0);
    EXPECT_GT(two, 1000.0);
    EXPECT_NEAR(one + two, whole, whole * 0.01);
    // through (170, 160): the left piece is a 50 x 120 rectangle and a triangle of 20 x 120 / 2
    EXPECT_NEAR(std::min(one, two), 50.0 * 120.0 + 20.0 * 120.0 / 2.0, 120.0);
    // After a finished cut the tool is idle: no start point and no target, so the next press
    // begins a new cut.
    EXPECT_TRUE(IsUnsetPoint(partition->GetStartingPoint()));
    EXPECT_EQ(partition->GetTargetItem(), nullptr);

    // A region without children is posted as one record; the list event is used for items that
    // bring children along.
    ASSERT_EQ(events.single.size(), 1u);
    EXPECT_EQ(events.single[0].GetItemType(), ITEM_REGION);
    EXPECT_EQ(events.single[0].GetLandmassPosition(), 0);
    EXPECT_EQ(events.single[0].GetItemName(), "Azure fracture");
    EXPECT_TRUE(doc->GetUpdateMgr()->CanUndo());
    EXPECT_EQ(doc->GetUndoString(), "Undo Partition Region");
    // The undo step names the item that was cut and not the piece that was added.
    EXPECT_EQ(doc->DocVarsGetPointer()->GetUndoRedoParams().itemIds, std::vector<int>{id});

    // From here on the pointers region, kept and piece are not used; the undone map is read
    // through the list.
    doc->DocVarsUndo();
    EXPECT_FALSE(doc->GetUpdateMgr()->CanUndo()) << "one step only";
    EXPECT_EQ(BaseList(ITEM_REGION).size(), 1u);
    EXPECT_NEAR(AreaOf(BaseList(ITEM_REGION)[0]), whole, 1.0);
}

TEST_F(MapPartition, SecondPressOnTheOutlineCutsAlongTheChordByRealClicks)
{
    CItem* region = AddChild(ITEM_REGION, RectF(100, 100, 200, 120));
    const double whole = AreaOf(region);
    Baseline();
    Pen(PEN_LINE);
    // These clicks pass through the window system in screen coordinates, unlike the events sent
    // straight to the window elsewhere. That is why each move and click is followed by a pump:
    // they arrive only when the event loop runs.
    wxUIActionSimulator sim;
    for (wxPoint at : {wxPoint(180, 100), wxPoint(240, 218)}) {
        sim.MouseMove(window->ClientToScreen(at));
        Pump(30);
        sim.MouseClick();
        Pump(60);
    }
    ASSERT_EQ(BaseList(ITEM_REGION).size(), 2u);
    // Right of the chord the region is 120 wide at the top (300 - 180) and 60 at the bottom (300 -
    // 240), 90 on average, which makes 10800. The left piece has about 13200, so the smaller one
    // is the right.
    const double one = AreaOf(BaseList(ITEM_REGION)[0]), two = AreaOf(BaseList(ITEM_REGION)[1]);
    EXPECT_NEAR(one + two, whole, whole * 0.01);
    // the chord from (180, 100) to (240, 218): the right piece is about 90 wide on average
    EXPECT_NEAR(std::min(one, two), 90.0 * 120.0, 300.0);

    // the map shows the region's colour on both sides of the cut
    const Color colour = KindColour(ITEM_REGION);
    // Packs the colour as 0xRRGGBB for the comparison with the pixels.
    const unsigned rgb = (unsigned(colour.GetR()) << 16) | (unsigned(colour.GetG()) << 8) | colour.GetB();
    const wxImage image = WindowPixels();
    ASSERT_TRUE(image.IsOk());
    // At y 160 the chord is near x 210, so x 130 and x 280 lie clearly on different sides of it.
    EXPECT_TRUE(Near(image, 130, 160, rgb, 6)) << Describe(image, 130, 160);
    EXPECT_TRUE(Near(image, 280, 160, rgb, 6)) << Describe(image, 280, 160);
}

TEST_F(MapPartition, RandomCutsOfConvexRegionsKeepTheWholeArea)
{
    // A fixed seed makes a failing round repeatable; the trace below gives its shape and points.
    std::mt19937 random(2612);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    Pen(PEN_LINE);
    int cuts = 0;
    // The shape depends on round % 3 and the kind of cut on round % 5, so 60 rounds meet each of
    // the 15 pairings four times.
    for (int round = 0; round < 60; ++round) {
        for (CItem* item : BaseList(ITEM_REGION))
            delete item;
        // The items were deleted just above, so the list must be emptied before anything walks it
        // again.
        BaseList(ITEM_REGION).clear();
        // Drops whatever the last round left in the tool, so that the first press below counts as
        // a start.
        partition->Reset();
        // a rectangle or a convex polygon around a centre
        std::vector<PointF> corners;
        // With the centre in 300 to 500 by 250 to 400 and a radius below 180, each shape stays
        // within the 1000 x 800 map.
        const PointF centre(300 + 200 * unit(random), 250 + 150 * unit(random));
        // Every third round has four corners; the others have three to eight.
        const int sides = round % 3 == 0 ? 4 : 3 + int(unit(random) * 6);
        const float radius = 60 + 120 * unit(random);
        for (int i = 0; i < sides; ++i) {
            // The offset of 0.5 puts the four corners at 45, 135, 225 and 315 degrees, an upright
            // square. Otherwise each corner shifts by less than 0.3 of a step, so the angles keep
            // rising, and points in order on a circle form a convex polygon.
            const double angle = (i + (round % 3 == 0 ? 0.5 : 0.3 * unit(random))) * 2 * M_PI / sides;
            corners.emplace_back(centre.X + radius * float(std::cos(angle)),
                                 centre.Y + radius * float(std::sin(angle)));
        }
        // The rectangle is only a placeholder; the item gets its real outline from
        // SetBothItemPaths.
        CItem* region = AddChild(ITEM_REGION, RectF(0, 0, 10, 10));
        GraphicsPath outline;
        outline.AddPolygon(corners.data(), INT(corners.size()));
        region->SetBothItemPaths(&outline, &outline);
        const double whole = AreaOf(region);

        // start and end on edges (a corner, the same edge or a shared one among them), one or
        // no point inside (on the chord now and then)
        auto onEdge = [&](int edge, float t) {
            // Edge numbers wrap round, so callers may pass e1 + 1 and beyond without a check of
            // their own.
            const PointF a = corners[size_t(edge % sides)], b = corners[size_t((edge + 1) % sides)];
            return PointF(a.X + (b.X - a.X) * t, a.Y + (b.Y - a.Y) * t);
        };
        const int e1 = int(unit(random) * sides);
        const int kind = round % 5;
        // Kind 1 ends on the starting edge and kind 2 on the next one, round their shared corner.
        // The others end on any edge but the first: with 4 sides the added number is 1, 2 or 3.
        const int e2 = kind == 1 ? e1 : kind == 2 ? e1 + 1 : e1 + 1 + int(unit(random) * (sides - 1));
        // Kind 3 starts exactly on a corner. The other kinds start between 0.1 and 0.45 of the way
        // along the edge.
        const PointF start = onEdge(e1, kind == 3 ? 0.0f : 0.1f + 0.35f * unit(random));
        // For kind 1 the end lies at 0.6 to 0.9 of the same edge, so it cannot meet the start,
        // which is at most at 0.45.
        const PointF end = onEdge(e2, kind == 1 ? 0.6f + 0.3f * unit(random) : 0.1f + 0.8f * unit(random));
        std::vector<PointF> inner;
        if (kind == 4) {
            // Kind 4 puts the inner point on the chord itself, so the cut has a point that does
            // not bend it.
            inner.emplace_back((start.X + end.X) / 2, (start.Y + end.Y) / 2);
        } else if (kind != 2 || unit(random) < 0.5f) {
            // Kind 1 has to get an inner point, as a straight cut along its own edge would enclose
            // nothing. The point is the middle of the chord moved 0.2 to 0.7 of the way to the
            // centre, separately in x and y.
            const float s = 0.2f + 0.5f * unit(random), u = 0.2f + 0.5f * unit(random);
            const PointF mid((start.X + end.X) / 2, (start.Y + end.Y) / 2);
            inner.emplace_back(mid.X + (centre.X - mid.X) * s, mid.Y + (centre.Y - mid.Y) * u);
        }

        // presses land within the 5-pixel tolerance, just inside (bounds leave out their right
        // and bottom edges)
        auto inside = [&](PointF p) {
            // Moves the point 1.5 pixels along the unit vector towards the centre.
            const float dx = centre.X - p.X, dy = centre.Y - p.Y, d = std::hypot(dx, dy);
            return PointF(p.X + 1.5f * dx / d, p.Y + 1.5f * dy / d);
        };
        // Calls the tool's press handler directly, so the fractions of the coordinates are kept; a
        // mouse event would round them to whole pixels.
        view->ProcessPartitionToolLDown(inside(start));
        for (const PointF& p : inner)
            view->ProcessPartitionToolLDown(p);
        view->ProcessPartitionToolLDown(inside(end));
        ::testing::Message trace;
        // Streamed after the presses, so it also shows how many points the tool still holds. It is
        // printed only if a check below fails.
        trace << "round " << round << " kind " << kind << " start " << start.X << "," << start.Y << " end " << end.X
              << "," << end.Y << " corners";
        for (const PointF& c : corners)
            trace << " " << c.X << "," << c.Y;
        trace << " cut points " << partition->GetNumberPoints() << " inner " << inner.size();
        for (const PointF& p : inner)
            trace << " " << p.X << "," << p.Y;
        SCOPED_TRACE(trace);
        ASSERT_EQ(BaseList(ITEM_REGION).size(), 2u);
        const double one = AreaOf(BaseList(ITEM_REGION)[0]), two = AreaOf(BaseList(ITEM_REGION)[1]);
        EXPECT_GT(one, 0.0);
        EXPECT_GT(two, 0.0);
        // One percent allows for the presses lying slightly off the edges and for flattening and
        // rounding.
        EXPECT_NEAR(one + two, whole, whole * 0.01);
        ++cuts;
    }
    EXPECT_EQ(cuts, 60);
}

TEST_F(MapPartition, AHolePressAddsAPointAndTheCutGoesOn)
{
    CItem* region = AddChild(ITEM_REGION, RectF(100, 100, 300, 200));
    GraphicsPath outline;
    outline.AddRectangle(RectF(100, 100, 300, 200));
    outline.AddRectangle(RectF(200, 150, 60, 60));
    // The second rectangle makes a hole at x 200 to 260 and y 150 to 210, with an outline of its
    // own.
    region->SetBothItemPaths(&outline, &outline);
    Baseline();
    Pen(PEN_LINE);

    Click(PointF(230, 100));
    // This is an outline of the target too, yet it must not end the cut: the list stays at one
    // item and the path grows to two points, the start and this one.
    Click(PointF(230, 150));   // on the hole's outline
    EXPECT_EQ(BaseList(ITEM_REGION).size(), 1u);
    EXPECT_EQ(partition->GetItemClickPath()->GetPointCount(), 2);
    // Near the outer bottom edge at y 300, which does end the cut.
    Click(PointF(330, 298));
    EXPECT_EQ(BaseList(ITEM_REGION).size(), 2u);
}

TEST_F(MapPartition, BezierPenEndsOnTheReleaseThatLandsOnTheOutline)
{
    CItem* region = AddChild(ITEM_REGION, RectF(100, 100, 200, 120));
    const double whole = AreaOf(region);
    Baseline();
    Pen(PEN_BEZIER);

    Click(PointF(150, 100));
    // With this pen a press sets an anchor, the drag shapes it and the release completes it.
    Press(PointF(180, 150));
    Drag(PointF(200, 140));
    Release(PointF(200, 140));
    EXPECT_EQ(BaseList(ITEM_REGION).size(), 1u);
    Press(PointF(160, 218));
    EXPECT_EQ(BaseList(ITEM_REGION).size(), 1u) << "a Bezier pen does not cut on the press";
    Drag(PointF(170, 210));
    // The pointer is now 10 pixels above the bottom edge at y 220, while the press was 2 pixels
    // from it. The cut still comes with this release.
    Release(PointF(170, 210));
    Pump();
    ASSERT_EQ(BaseList(ITEM_REGION).size(), 2u);
    EXPECT_NEAR(AreaOf(BaseList(ITEM_REGION)[0]) + AreaOf(BaseList(ITEM_REGION)[1]), whole, whole * 0.01);
    // A finished cut must give the mouse back, or the window would go on taking all mouse input.
    EXPECT_FALSE(window->HasCapture());
}

TEST_F(MapPartition, FreehandStrokeEndsInTheDragWhenItComesBackToTheOutline)
{
    CItem* region = AddChild(ITEM_REGION, RectF(100, 100, 200, 120));
    const double whole = AreaOf(region);
    Baseline();
    Pen(PEN_FREEHAND);

    Press(PointF(150, 100));
    EXPECT_TRUE(window->HasCapture());
    // Thirteen steps from (152, 108) to (176, 204). The last is still 16 pixels above the bottom
    // edge, beyond the 5-pixel tolerance, so none of them ends the stroke.
    for (int y = 108; y <= 204; y += 8)
        Drag(PointF(150.0f + float(y - 100) / 4.0f, float(y)));
    EXPECT_EQ(BaseList(ITEM_REGION).size(), 1u);
    // One pixel from the edge at y 220. The next check stands before the release because the cut
    // has to come from the motion itself.
    Drag(PointF(176, 219));  // back on the outline
    ASSERT_EQ(BaseList(ITEM_REGION).size(), 2u);
    Release(PointF(176, 219));
    Pump();
    EXPECT_NEAR(AreaOf(BaseList(ITEM_REGION)[0]) + AreaOf(BaseList(ITEM_REGION)[1]), whole, whole * 0.01);
    EXPECT_FALSE(window->HasCapture());
}

TEST_F(MapPartition, FollowingTakesTheStretchOfAThirdItemsOutline)
{
    CItem* target = AddChild(ITEM_REGION, RectF(100, 100, 300, 200));
    // Lies wholly inside the target, at x 150 to 250 and y 150 to 230. It only lends its outline
    // and must not be cut.
    CItem* third = AddChild(ITEM_REGION, RectF(150, 150, 100, 80));
    const double whole = AreaOf(target);
    Baseline();
    Pen(PEN_LINE, true);

    Click(PointF(200, 100));
    ASSERT_EQ(partition->GetTargetItem(), target);
    Click(PointF(200, 150));  // on the third item's top side
    // Going round the corner at (250, 150) takes about 50 + 40 = 90 pixels; the other way round
    // takes about 270 of the 360 in all.
    Click(PointF(249, 190));  // on its right side: the way between runs round its corner
    std::vector<PointF> cut(static_cast<size_t>(partition->GetItemPath()->GetPointCount()));
    partition->GetItemPath()->GetPathPoints(cut.data(), INT(cut.size()));
    EXPECT_TRUE(std::any_of(cut.begin(), cut.end(), [](PointF p) {
        return std::fabs(p.X - 250) < 0.5f && std::fabs(p.Y - 150) < 0.5f;
    })) << "the cut follows the corner at (250, 150)";

    Click(PointF(250, 298));
    // The target, the third item in its old place, and the new piece at the end.
    ASSERT_EQ(BaseList(ITEM_REGION).size(), 3u);
    EXPECT_EQ(BaseList(ITEM_REGION)[1], third);
    EXPECT_NEAR(AreaOf(target) + AreaOf(BaseList(ITEM_REGION)[2]), whole, whole * 0.01);
}

TEST_F(MapPartition, ClosedAreaCutWithTheFractalPenHasStraightSidesAndPrunesItsFixtures)
{
    CItem* area = AddChild(ITEM_CLOSED_AREA, RectF(100, 100, 200, 120));
    auto* holder = dynamic_cast<CParentItem*>(area);
    // The arrays of nested children are reached through the parent interface, not through CItem.
    ASSERT_NE(holder, nullptr);
    auto addTo = [&](ItemType kind, RectF rect) {
        CItem* child = landtest::MakeChild(kind, rect);
        child->AssignRenderBitmap(doc->NewBitmapHolder());
        // The child goes straight into the parent's array for its kind, so adding it posts no
        // record through the tool.
        holder->GetItemArrayForItem(kind)->push_back(child);
        return child;
    };
    // The cut will run from (150, 100) over (200, 160) to the bottom near (250, 220). This pool
    // lies left of it and the next one right of it; the path along y 195 meets it near x 230.
    CItem* westPool = addTo(ITEM_POOL, RectF(105, 150, 30, 30));
    CItem* eastPool = addTo(ITEM_POOL, RectF(265, 110, 30, 30));
    CItem* crossing = addTo(ITEM_PATH, RectF(110, 195, 180, 0));
    Baseline();
    Pen(PEN_FRACTAL);
    Click(PointF(150, 100));
    Click(PointF(200, 160));
    EXPECT_EQ(BaseList(ITEM_CLOSED_AREA).size(), 1u);
    Click(PointF(250, 218));
    ASSERT_EQ(BaseList(ITEM_CLOSED_AREA).size(), 2u);
    // every point lies on the rectangle or on the two straight cut segments
    auto onCut = [](PointF p) {
        auto onSegment = [&](PointF a, PointF b) {
            // The cross product divided by the length is the distance of the point from the line
            // through a and b. It does not test whether the point lies between them.
            const float cross = (b.X - a.X) * (p.Y - a.Y) - (b.Y - a.Y) * (p.X - a.X);
            return std::fabs(cross) / std::hypot(b.X - a.X, b.Y - a.Y) < 0.5f;
        };
        const bool onRect = std::fabs(p.X - 100) < 0.5f || std::fabs(p.X - 300) < 0.5f || std::fabs(p.Y - 100) < 0.5f ||
                            std::fabs(p.Y - 220) < 0.5f;
        return onRect || onSegment(PointF(150, 100), PointF(200, 160)) || onSegment(PointF(200, 160), PointF(250, 218));
    };
    for (CItem* piece : BaseList(ITEM_CLOSED_AREA)) {
        const INT n = piece->GetItemPath()->GetPointCount();
        std::vector<PointF> points(static_cast<size_t>(n));
        piece->GetItemPath()->GetPathPoints(points.data(), n);
        // Each piece has five corners, for example (100, 100), (150, 100), (200, 160), (250, 220)
        // and (100, 220). The limit leaves room for closing points but not for a fractal line.
        EXPECT_LE(n, 8);
        for (const PointF& p : points)
            EXPECT_TRUE(onCut(p)) << p.X << ", " << p.Y;
    }
    EXPECT_EQ(BaseList(ITEM_CLOSED_AREA)[0], area);

    // the new piece went to the layers tree with its copied children; each piece kept the
    // fixtures on its side and both the path across the cut
    ASSERT_EQ(events.lists.size(), 1u);
    // The area, both pools and the path. The piece itself ends up with just one pool, so the
    // records list its children as they were copied, before those on the far side were dropped.
    EXPECT_EQ(events.lists[0].size(), 4u);
    EXPECT_EQ(events.lists[0][0].GetItemType(), ITEM_CLOSED_AREA);
    auto* piece = dynamic_cast<CParentItem*>(BaseList(ITEM_CLOSED_AREA)[1]);
    ASSERT_NE(piece, nullptr);
    const std::vector<CItem*>& keptPools = *holder->GetItemArrayForItem(ITEM_POOL);
    const std::vector<CItem*>& newPools = *piece->GetItemArrayForItem(ITEM_POOL);
    ASSERT_EQ(keptPools.size(), 1u);
    ASSERT_EQ(newPools.size(), 1u);
    EXPECT_TRUE(keptPools[0] == westPool || keptPools[0] == eastPool);
    // Each comparison tells whether a pool is left of x 200; the two must differ, so the pools
    // went to different pieces whichever side was kept.
    EXPECT_NE(newPools[0]->GetBounds(false).X < 200, keptPools[0]->GetBounds(false).X < 200);
    EXPECT_EQ(holder->GetItemArrayForItem(ITEM_PATH)->size(), 1u);
    // The original path stays with the cut area, so the one in the new piece is a copy.
    EXPECT_EQ((*holder->GetItemArrayForItem(ITEM_PATH))[0], crossing);
    EXPECT_EQ(piece->GetItemArrayForItem(ITEM_PATH)->size(), 1u);
    EXPECT_NE(piece->GetItemID(), area->GetItemID());
    EXPECT_EQ(doc->GetUndoString(), "Undo Partition Closed Area");
}

TEST_F(MapPartition, LandmassCutAppendsTheNewPieceAndEachPieceDropsTheChildrenOutsideIt)
{
    auto* island = new CLandmassItem();
    landtest::SetRectCoast(*island, RectF(500, 400, 300, 200));
    island->AssignRenderBitmap(doc->NewBitmapHolder(), doc->NewBitmapHolder());
    island->SetName("Isle");
    // Index 1, after the landmass that was there from the start; the new piece will be index 2.
    Landmasses().push_back(island);
    auto addTo = [&](RectF rect) {
        CItem* child = landtest::MakeChild(ITEM_REGION, rect);
        child->AssignRenderBitmap(doc->NewBitmapHolder());
        island->lists[ITEM_REGION].push_back(child);
        return child;
    };
    // The cut runs along x 650: this child ends at 580, the next starts at 720, and the third
    // spans 620 to 680 and is crossed.
    CItem* west = addTo(RectF(520, 450, 60, 60));
    CItem* east = addTo(RectF(720, 450, 60, 60));
    CItem* across = addTo(RectF(620, 500, 60, 40));
    const int islandId = island->GetItemID();
    const double whole = AreaOf(island);
    Baseline();
    Pen(PEN_LINE);

    Click(PointF(650, 400));
    Click(PointF(650, 600));
    Pump();

    ASSERT_EQ(Landmasses().size(), 3u);
    CLandmassItem* piece = Landmasses().back();
    EXPECT_EQ(Landmasses()[1], island);
    EXPECT_EQ(island->GetItemID(), islandId);
    EXPECT_NE(piece->GetItemID(), islandId);
    EXPECT_EQ(NameOf(piece), "Isle fracture");
    EXPECT_NEAR(AreaOf(island) + AreaOf(piece), whole, whole * 0.01);

    ASSERT_EQ(events.lists.size(), 1u);
    const std::vector<CLayersItem>& records = events.lists[0];
    ASSERT_EQ(records.size(), 4u);  // the landmass and its three copied children
    EXPECT_EQ(records[0].GetItemType(), ITEM_LANDMASS);
    // The position is the index in the landmass list, and the children's records carry it too, as
    // it tells which landmass they belong to.
    EXPECT_EQ(records[0].GetLandmassPosition(), 2);
    EXPECT_EQ(records[0].GetItemName(), "Isle fracture");
    for (size_t i = 1; i < records.size(); ++i) {
        EXPECT_EQ(records[i].GetItemType(), ITEM_REGION);
        EXPECT_EQ(records[i].GetLandmassPosition(), 2);
    }

    // the across child stays in both; the others only on their side
    const std::vector<CItem*>& kept = island->lists[ITEM_REGION];
    const std::vector<CItem*>& other = piece->lists[ITEM_REGION];
    // The child across the cut plus the one on this piece's own side.
    ASSERT_EQ(kept.size(), 2u);
    ASSERT_EQ(other.size(), 2u);
    EXPECT_TRUE(std::find(kept.begin(), kept.end(), across) != kept.end());
    const bool westKept = std::find(kept.begin(), kept.end(), west) != kept.end();
    const bool eastKept = std::find(kept.begin(), kept.end(), east) != kept.end();
    // Exactly one of the two side children stays, whichever half the old landmass kept.
    EXPECT_NE(westKept, eastKept);
    // the copies in the new piece have holders of their own
    for (CItem* child : other)
        for (CItem* original : {west, east, across})
            EXPECT_NE(child, original);
    EXPECT_EQ(doc->GetUndoString(), "Undo Partition Landmass");
    EXPECT_TRUE(doc->GetUpdateMgr()->CanUndo());
}

// ---------------------------------------------------------------- holes, hints and the pens

double EvenOdd(CItem* item)
{
    // GDI+ adds rectangles all in the same direction, so under the non-zero rule a hole drawn that
    // way would count as filled. Even-odd leaves it out.
    return AreaOf(item, ClipperLib::pftEvenOdd);
}

TEST_F(MapPartition, AHoleOnOneSideStaysInThatPieceAndOneAcrossIsCutFromBoth)
{
    CItem* region = AddChild(ITEM_REGION, RectF(100, 100, 300, 200));
    GraphicsPath outline;
    outline.AddRectangle(RectF(100, 100, 300, 200));
    outline.AddRectangle(RectF(120, 150, 40, 40));  // wholly left of the cut
    outline.AddRectangle(RectF(230, 160, 40, 40));  // across it
    region->SetBothItemPaths(&outline, &outline);
    const int id = region->GetItemID();
    Baseline();
    Pen(PEN_LINE);

    Click(PointF(250, 100));
    Click(PointF(250, 298));
    Pump();
    ASSERT_EQ(BaseList(ITEM_REGION).size(), 2u);
    CItem* left = BaseList(ITEM_REGION)[0];
    CItem* right = BaseList(ITEM_REGION)[1];
    // The order in the list does not tell the side, so the pieces are sorted by their left bounds,
    // 100 and 250.
    if (left->GetBounds(false).X > right->GetBounds(false).X)
        std::swap(left, right);
    // left: 150 x 200 less the whole first hole and the left half of the second
    EXPECT_NEAR(EvenOdd(left), 150.0 * 200 - 40 * 40 - 20 * 40, 30.0);
    // That is 30000 - 800 = 29200 for the right piece; the left one comes to 30000 - 1600 - 800 =
    // 27600.
    EXPECT_NEAR(EvenOdd(right), 150.0 * 200 - 20 * 40, 30.0);
    // the first hole is a hole of the left piece only
    GraphicsPath* leftPath = left->GetItemPath();
    // IsVisible goes by the path's fill mode, and only the alternate mode leaves the hole out
    // whatever its direction. The path is the item's own, so the mode stays set on it.
    leftPath->SetFillMode(FillModeAlternate);
    EXPECT_FALSE(leftPath->IsVisible(PointF(140, 170)));
    EXPECT_TRUE(leftPath->IsVisible(PointF(110, 170)));
    EXPECT_FALSE(right->GetBounds(false).Contains(PointF(140, 170)));
    // on screen: the region's colour beside the first hole and in both pieces, none inside the
    // holes
    const Color colour = KindColour(ITEM_REGION);
    const unsigned rgb = (unsigned(colour.GetR()) << 16) | (unsigned(colour.GetG()) << 8) | colour.GetB();
    const wxImage image = WindowPixels();
    ASSERT_TRUE(image.IsOk());
    EXPECT_TRUE(Near(image, 110, 170, rgb, 6)) << Describe(image, 110, 170);
    EXPECT_TRUE(Near(image, 330, 250, rgb, 6)) << Describe(image, 330, 250);
    EXPECT_FALSE(Near(image, 140, 170, rgb, 6)) << Describe(image, 140, 170);
    // This point and the next lie in the second hole on either side of the cut at x 250, so both
    // halves of the hole have to show.
    EXPECT_FALSE(Near(image, 245, 180, rgb, 6)) << Describe(image, 245, 180);
    EXPECT_FALSE(Near(image, 255, 180, rgb, 6)) << Describe(image, 255, 180);

    // The pieces and leftPath are not used after this; the restored region is found through the
    // list and known by its id.
    doc->DocVarsUndo();
    ASSERT_EQ(BaseList(ITEM_REGION).size(), 1u);
    EXPECT_EQ(BaseList(ITEM_REGION)[0]->GetItemID(), id);
    EXPECT_NEAR(EvenOdd(BaseList(ITEM_REGION)[0]), 300.0 * 200 - 2 * 40 * 40, 30.0);
}

TEST_F(MapPartition, RandomCutsOfRegionsWithAHoleKeepTheWholeArea)
{
    std::mt19937 random(5119);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    Pen(PEN_LINE);
    for (int round = 0; round < 40; ++round) {
        for (CItem* item : BaseList(ITEM_REGION))
            delete item;
        BaseList(ITEM_REGION).clear();
        partition->Reset();
        // At most 400 x 300 from (200, 150), so it fits the map; at least 200 x 150, so the hole
        // placed below fits inside.
        const RectF outer(100 + 100 * unit(random), 100 + 50 * unit(random), 200 + 200 * unit(random),
                          150 + 150 * unit(random));
        // The hole is at most 50 wide and high. It keeps at least 20 pixels from the left and
        // right edges, 30 from the top and 10 from the bottom, so it does not touch the outer
        // outline.
        const RectF hole(outer.X + 20 + (outer.Width - 90) * unit(random), outer.Y + 30 + (outer.Height - 90) * unit(random),
                         30 + 20 * unit(random), 30 + 20 * unit(random));
        // the cut: a vertical through the hole, beside it, or along its left edge
        float x = outer.X + 10 + (outer.Width - 20) * unit(random);
        // Of every four rounds one goes through the middle of the hole and one along its left
        // edge, where cut and hole share a line. The other two keep the random x, which may hit
        // the hole or miss it.
        if (round % 4 == 0)
            x = hole.X + hole.Width / 2;
        else if (round % 4 == 1)
            x = hole.X;
        CItem* region = AddChild(ITEM_REGION, outer);
        GraphicsPath outline;
        outline.AddRectangle(outer);
        outline.AddRectangle(hole);
        region->SetBothItemPaths(&outline, &outline);
        const double whole = EvenOdd(region);
        // The start is 1 pixel below the top edge and the end 1.5 above the bottom one, both
        // within the tolerance. The handler is called directly, so x keeps its fraction.
        view->ProcessPartitionToolLDown(PointF(x, outer.Y + 1));
        view->ProcessPartitionToolLDown(PointF(x, outer.GetBottom() - 1.5f));
        SCOPED_TRACE(::testing::Message() << "round " << round << " x " << x << " hole " << hole.X << "," << hole.Y
                                          << " " << hole.Width << "x" << hole.Height);
        ASSERT_EQ(BaseList(ITEM_REGION).size(), 2u);
        const double one = EvenOdd(BaseList(ITEM_REGION)[0]), two = EvenOdd(BaseList(ITEM_REGION)[1]);
        EXPECT_GT(one, 0.0);
        EXPECT_GT(two, 0.0);
        EXPECT_NEAR(one + two, whole, whole * 0.01);
    }
}

TEST_F(MapPartition, HintsNameTheRegionAndTellStartContinueAndFinish)
{
    CItem* region = AddChild(ITEM_REGION, RectF(100, 100, 200, 120));
    region->SetName("Azure");
    Baseline();
    Pen(PEN_LINE);
    const CActionHintOverlay& hint = view->GetActionHint();
    // Moves with the button up, so the tool takes it as hovering and adds no point. Returns the
    // hint shown afterwards.
    auto move = [&](PointF at) {
        Send(MouseAt(wxEVT_MOTION, at, false));
        return int(hint.GetHintType());
    };
    // before the cut only the outline, where a cut may start, is offered
    EXPECT_EQ(move(PointF(150, 150)), int(ACTION_HINT_NONE));
    // The preview point follows the pointer even where no hint is offered.
    EXPECT_EQ(partition->previewPoint.X, 150.0f);
    // Type 2 appears over the outline before the cut has begun. After the start, 4 appears inside
    // the region and 3 over the outline, where a press would finish.
    EXPECT_EQ(move(PointF(150, 102)), 2);
    EXPECT_EQ(hint.GetName(), " Azure");
    Click(PointF(150, 100));
    EXPECT_EQ(move(PointF(170, 160)), 4);
    EXPECT_EQ(move(PointF(200, 219)), 3);
    EXPECT_EQ(view->GetAppData()->m_nCursorType, CursorType(0));
}

TEST_F(MapPartition, FreehandGoesOnBackOnTheOutlineBeforeSixPointsAndEndsAfter)
{
    CItem* region = AddChild(ITEM_REGION, RectF(100, 100, 200, 120));
    Baseline();
    Pen(PEN_FREEHAND);
    Press(PointF(150, 100));
    for (int y : {110, 120, 130, 140})
        Drag(PointF(150, float(y)));
    // Guards what the test rests on: if the drags added more points than expected, the early
    // return to the outline would prove nothing.
    ASSERT_LT(partition->GetNumberPoints(), 6);
    // The same kind of move that ends a longer stroke; with fewer than six points it must leave
    // the region whole.
    Drag(PointF(150, 219));  // on the outline too early
    EXPECT_EQ(BaseList(ITEM_REGION).size(), 1u);
    for (int x : {160, 170, 180})
        Drag(PointF(float(x), 200));
    ASSERT_GE(partition->GetNumberPoints(), 6);
    Drag(PointF(190, 219));
    EXPECT_EQ(BaseList(ITEM_REGION).size(), 2u);
    Release(PointF(190, 219));
    Pump();
    EXPECT_NE(BaseList(ITEM_REGION)[0], BaseList(ITEM_REGION)[1]);
    EXPECT_EQ(BaseList(ITEM_REGION)[0], region);
}

TEST_F(MapPartition, ABezierHandleDragPutsItsTwinOppositeTheAnchor)
{
    AddChild(ITEM_REGION, RectF(50, 50, 200, 200));
    Baseline();
    Pen(PEN_BEZIER);
    Click(PointF(150, 50));
    Press(PointF(100, 100));
    // The pointer moves 10 to the right of the anchor at (100, 100). Point 1 follows it to x 110
    // and point 2 is mirrored to 2 x 100 - 110 = 90; y stays at 100 for both.
    Drag(PointF(110, 100));
    EXPECT_EQ(partition->bezierPoints[1].X, 110.0f);
    EXPECT_EQ(partition->bezierPoints[1].Y, 100.0f);
    EXPECT_EQ(partition->bezierPoints[2].X, 90.0f);
    EXPECT_EQ(partition->bezierPoints[2].Y, 100.0f);
    Release(PointF(110, 100));
}

TEST_F(MapPartition, MeasureSelectModeChangesNothingWhileDrawModeFollowsThePointer)
{
    // Replaces the partition tool chosen in SetUp, since this test is about the measure tool.
    view->SetTool(TOOL_MEASURE, TOOL_TYPE_EDIT, true, true, false);
    auto* measure = dynamic_cast<CMeasureToolItem*>(view->GetToolItem(ITEM_MEASURE_TOOL));
    ASSERT_NE(measure, nullptr);
    CMeasureToolSettings& settings = GetViewHost().tools.measure;
    settings.SelectMode = false;
    settings.Following = false;
    view->ProcessMeasureToolLDown(PointF(100, 100));
    view->ProcessMeasureToolLDown(PointF(200, 100));
    // Taken before any move, so that the check in select mode can show that hovering adds no
    // point.
    const int points = measure->GetNumberPoints();
    PointF at(250, 140);
    EXPECT_EQ(view->ProcessMeasureToolMouseMove(at), 10);
    EXPECT_EQ(measure->previewPoint.X, 250.0f);

    settings.SelectMode = true;
    Pump(30);
    at = PointF(300, 300);
    // In select mode the pointer at (300, 300) is ignored: the result is 0 and the preview stays
    // at (250, 140), where draw mode left it.
    EXPECT_EQ(view->ProcessMeasureToolMouseMove(at), 0);
    EXPECT_EQ(view->GetAppData()->m_nCursorType, CursorType(0));
    EXPECT_EQ(measure->GetNumberPoints(), points);
    EXPECT_EQ(measure->previewPoint.X, 250.0f);
    EXPECT_EQ(measure->previewPoint.Y, 140.0f);
    // Sets the host's option back, so select mode does not outlast the test.
    settings.SelectMode = false;
}

// ---------------------------------------------------------------- open items

TEST_F(MapPartition, RiverPressCutsItInTwoWithTheWidthsDivided)
{
    auto* river = dynamic_cast<CRiverItem*>(AddChild(ITEM_RIVER, RectF(300, 100, 400, 200)));
    ASSERT_NE(river, nullptr);
    river->SetName("Ora");
    river->SetPathStartWidths({14});
    river->SetPathEndWidths({30});
    const int id = river->GetItemID();
    Baseline();
    Pen(PEN_LINE);

    // An open item needs only this one press: it is split at that point, with no start and end to
    // choose.
    Click(PointF(500, 200));

    ASSERT_EQ(BaseList(ITEM_RIVER).size(), 2u);
    CItem* kept = BaseList(ITEM_RIVER)[0];
    CItem* piece = BaseList(ITEM_RIVER)[1];
    EXPECT_EQ(kept, river);
    EXPECT_EQ(kept->GetItemID(), id);
    EXPECT_NE(piece->GetItemID(), id);
    EXPECT_EQ(NameOf(piece), "Ora fracture");
    // the kept part ends at the press, the new one starts there
    EXPECT_NEAR(kept->GetLastPoint().X, 500, 1.0);
    EXPECT_NEAR(kept->GetLastPoint().Y, 200, 1.0);
    std::vector<PointF> points(size_t(piece->GetItemPath()->GetPointCount()));
    ASSERT_GE(points.size(), 2u);
    piece->GetItemPath()->GetPathPoints(points.data(), INT(points.size()));
    EXPECT_NEAR(points.front().X, 500, 1.0);
    EXPECT_NEAR(points.back().X, 700, 1.0);
    EXPECT_EQ(kept->GetPathStartWidths(), std::vector<int>{14});
    // The river has a single start and a single end width, so the new part carries both, 14 and
    // 30, and the kept part still starts with 14.
    EXPECT_EQ(piece->GetPathStartWidths(), std::vector<int>{14});
    EXPECT_EQ(piece->GetPathEndWidths(), std::vector<int>{30});
    ASSERT_EQ(events.single.size(), 1u);
    EXPECT_EQ(events.single[0].GetItemType(), ITEM_RIVER);
    EXPECT_EQ(doc->GetUndoString(), "Undo Partition River");
    EXPECT_EQ(doc->DocVarsGetPointer()->GetUndoRedoParams().itemIds, std::vector<int>{id});
    EXPECT_TRUE(IsUnsetPoint(partition->GetStartingPoint()));
    doc->DocVarsUndo();
    EXPECT_EQ(BaseList(ITEM_RIVER).size(), 1u);
}

TEST_F(MapPartition, RoadCopyHasMergeOffWhileTheCutRoadKeepsIt)
{
    CItem* road = AddChild(ITEM_ROAD, RectF(100, 300, 400, 0));
    road->GetToolSettings()->Merge = true;
    road->GetToolSettings()->SpareFlag = true;
    Baseline();
    // One press is enough here as well, so the test does not choose a pen.
    Click(PointF(300, 300));
    ASSERT_EQ(BaseList(ITEM_ROAD).size(), 2u);
    EXPECT_TRUE(BaseList(ITEM_ROAD)[0]->GetToolSettings()->Merge);
    // The two flags behave alike: the road that was cut keeps both, and the new part has both off.
    EXPECT_TRUE(BaseList(ITEM_ROAD)[0]->GetToolSettings()->SpareFlag);
    EXPECT_FALSE(BaseList(ITEM_ROAD)[1]->GetToolSettings()->Merge);
    EXPECT_FALSE(BaseList(ITEM_ROAD)[1]->GetToolSettings()->SpareFlag);
}

TEST_F(MapPartition, WallDoorsStayWithThePieceThatHoldsThem)
{
    auto* holder = new WideWall();
    // The cut at x 300 will leave the door at 150 on the first half and the one at 420 on the
    // second.
    holder->SetPolyline({{100, 400}, {500, 400}});
    holder->SetItemID(CItem::GetNewUniqueID());
    holder->AssignRenderBitmap(doc->NewBitmapHolder(), doc->NewBitmapHolder());
    BaseList(ITEM_WALL).push_back(holder);
    CItem* left = landtest::MakeChild(ITEM_DOOR_WINDOW, RectF(150, 395, 10, 10));
    CItem* right = landtest::MakeChild(ITEM_DOOR_WINDOW, RectF(420, 395, 10, 10));
    holder->GetItemArrayForItem(ITEM_DOOR_WINDOW)->push_back(left);
    holder->GetItemArrayForItem(ITEM_DOOR_WINDOW)->push_back(right);
    Baseline();
    Click(PointF(300, 400));

    ASSERT_EQ(BaseList(ITEM_WALL).size(), 2u);
    auto* kept = dynamic_cast<CParentItem*>(BaseList(ITEM_WALL)[0]);
    auto* piece = dynamic_cast<CParentItem*>(BaseList(ITEM_WALL)[1]);
    ASSERT_EQ(kept, holder);
    ASSERT_NE(piece, nullptr);
    const std::vector<CItem*>* keptDoors = kept->GetItemArrayForItem(ITEM_DOOR_WINDOW);
    const std::vector<CItem*>* pieceDoors = piece->GetItemArrayForItem(ITEM_DOOR_WINDOW);
    ASSERT_EQ(keptDoors->size(), 1u);
    ASSERT_EQ(pieceDoors->size(), 1u);
    EXPECT_EQ((*keptDoors)[0], left);
    // The kept half ends at x 300 and its stroke adds about 5 at most, so a bound under 310 shows
    // that the wall was really shortened from 500.
    EXPECT_LT(kept->GetBounds(false).GetRight(), 310.0f);
    EXPECT_GT((*pieceDoors)[0]->GetBounds(false).X, 400.0f);
    ASSERT_EQ(events.lists.size(), 1u);
    // Both doors are listed although the piece ends up with one, as the records name the children
    // copied with it.
    EXPECT_EQ(events.lists[0].size(), 3u);  // the wall and both doors of the copy
    EXPECT_EQ(events.lists[0][0].GetItemType(), ITEM_WALL);
}

// ---------------------------------------------------------------- nothing to cut

TEST_F(MapPartition, PressOnEmptyMapChangesNothing)
{
    AddChild(ITEM_REGION, RectF(100, 100, 200, 120));
    Baseline();
    // Well outside the region, which ends at (300, 220). Such a press must leave no start point,
    // no undo step and no record.
    Click(PointF(700, 600));
    EXPECT_EQ(partition->GetTargetItem(), nullptr);
    EXPECT_TRUE(IsUnsetPoint(partition->GetStartingPoint()));
    EXPECT_EQ(BaseList(ITEM_REGION).size(), 1u);
    EXPECT_FALSE(doc->GetUpdateMgr()->CanUndo());
    EXPECT_TRUE(events.single.empty());
    EXPECT_TRUE(events.lists.empty());
}

TEST_F(MapPartition, AParentThatRefusesTheNewPieceLeavesTheTargetWhole)
{
    // The parent sits in the base list like any closed area; its refusal only matters for the
    // pieces of its own children.
    auto* area = new RefusingArea();
    area->SetRect(RectF(100, 100, 500, 400));
    area->AssignRenderBitmap(doc->NewBitmapHolder(), doc->NewBitmapHolder());
    area->SetItemID(CItem::GetNewUniqueID());
    BaseList(ITEM_CLOSED_AREA).push_back(area);
    CItem* pool = landtest::MakeChild(ITEM_POOL, RectF(150, 150, 200, 100));
    pool->AssignRenderBitmap(doc->NewBitmapHolder());
    area->GetItemArrayForItem(ITEM_POOL)->push_back(pool);
    CItem* path = landtest::MakeChild(ITEM_PATH, RectF(150, 400, 300, 0));
    path->AssignRenderBitmap(doc->NewBitmapHolder());
    area->GetItemArrayForItem(ITEM_PATH)->push_back(path);
    const double poolArea = AreaOf(pool);
    const int pathPoints = path->GetItemPath()->GetPointCount();
    PointF pathEnd = path->GetLastPoint();
    Baseline();
    Pen(PEN_LINE);

    // a closed child: the cut is refused and the partition item keeps its path
    Click(PointF(200, 150));
    // The press lies inside the area as well, but the child whose outline it hits is the target,
    // so the new piece is offered to the refusing parent.
    ASSERT_EQ(partition->GetTargetItem(), pool);
    Click(PointF(200, 250));
    EXPECT_EQ(area->GetItemArrayForItem(ITEM_POOL)->size(), 1u);
    EXPECT_NEAR(AreaOf(pool), poolArea, 1.0);
    EXPECT_EQ(partition->GetTargetItem(), pool);
    // The refused cut is still held by the tool, so without this the next press would go on with
    // the pool and not start on the path.
    partition->Reset();

    // an open child: restored too, and the partition item is idle again
    Click(PointF(300, 400));
    EXPECT_EQ(area->GetItemArrayForItem(ITEM_PATH)->size(), 1u);
    // By the time the parent refuses, the path may already be shortened, so both its number of
    // points and its end are compared with the values taken before.
    EXPECT_EQ(path->GetItemPath()->GetPointCount(), pathPoints);
    EXPECT_EQ(path->GetLastPoint().X, pathEnd.X);
    EXPECT_EQ(partition->GetTargetItem(), nullptr);

    // Neither refusal may leave an undo step or a layers record behind.
    EXPECT_FALSE(doc->GetUpdateMgr()->CanUndo());
    EXPECT_TRUE(events.single.empty());
    EXPECT_TRUE(events.lists.empty());
}

} // namespace
