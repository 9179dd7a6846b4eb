// The editing tools driven as a user drives them in a shown frame under Xvfb: select and box
// select, the transform tool's move, scale and rotation, the points edit tool and delete, on a
// 1,000 x 800 map in a 1,000 x 800 window (base landmass with children, two islands), with a
// toolkit assert that fails the test.
#include "ViewTestSupport.h"
#include <cmath>
#include <functional>
#include <sstream>
#include <wx/event.h>
#include <wx/uiaction.h>
#include "archive/AppServices.h"
#include "items/annotation/GuidelineItem.h"

using namespace Gdiplus;
using namespace viewtest;

namespace {

// A main frame as the model's services see it: counts selection changes, keeps layers lists.
class EditServices : public CAppServices
{
public:
    bool HasMainFrame() const override { return true; }
    // The argument is ignored: a call counts whether or not the selection ended up different, so
    // tests check for growth of the counter and not for an exact number.
    void PostItemSelection(bool) override { ++selectionChanges; }
    // Takes ownership of the list. Its size is noted before the delete, and a null list is noted
    // as size 0, so deletedLists holds one number per call: a single delete of three items shows
    // as one entry of 3, not as three entries.
    void PostLayersDeleteMultipleItems(std::vector<CLayersItem>* entries) override
    {
        deletedLists.push_back(entries != nullptr ? entries->size() : 0);
        delete entries;
    }
    // Nothing sets this back to zero, and opening a map or picking a tool may raise it as well, so
    // a test takes the value before its step and compares with that.
    int selectionChanges = 0;
    std::vector<size_t> deletedLists;
};

// ADD_FAILURE records the failure without leaving the function, so the code that asserted carries
// on and the test still reaches its own checks and TearDown.
void FailOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond, const wxString& msg)
{
    ADD_FAILURE() << "toolkit assert at " << file << ":" << line << " in " << func << ": " << cond << " " << msg;
}

// Map and window are the same size, so the tests use one set of numbers for both: wxPoint(100,
// 100) in the window is the map point inside an item at RectF(60, 60, 120, 80). Events go straight
// to the window's handler and are dealt with before the call returns. Only the one test that uses
// the action simulator needs the real pointer.
struct EditTools : MapViewFixture {
    // Opens no map: each test calls OpenMap itself, after the assert handler and the services are
    // in place, so that an assert or a post during opening is caught too.
    void SetUp() override
    {
        previousAssert = wxSetAssertHandler(&FailOnAssert);
        SetAppServices(&services);
    }
    // Tests that need several fresh maps call this by hand and then SetUp again, so it must leave
    // nothing behind that a second SetUp would trip over.
    void TearDown() override
    {
        // A test that stops at a failed ASSERT between press and release leaves the mouse
        // captured, and the capture has to go before the window is destroyed.
        if (window != nullptr && window->HasCapture())
            window->ReleaseMouse();
        // The services are taken away before the view and document go, so nothing is posted to
        // them during teardown. The assert handler is put back last, so that an assert raised
        // while closing still fails the test.
        SetAppServices(nullptr);
        MapViewFixture::TearDown();
        wxSetAssertHandler(previousAssert);
    }

    // Gives the layout that the tests' coordinates rely on: the island covers x 600 to 800 and y
    // 420 to 570, the west island x 250 to 400 and y 420 to 540, and the region, a child of the
    // base landmass, x 60 to 180 and y 60 to 140. The rest is open canvas. Moving one of these
    // means checking the points used in the tests below.
    void OpenMap(wxSize client = wxSize(1000, 800))
    {
        // Both sizes are set before Open, which makes the map and the window.
        mapSize = wxSize(1000, 800);
        clientSize = client;
        Open();
        GetViewHost().advancedSettings.centerZoomedOut = false;
        island = AddIsland(RectF(600, 420, 200, 150));
        west = AddIsland(RectF(250, 420, 150, 120));
        region = AddChild(ITEM_REGION, RectF(60, 60, 120, 80));
        Pump(30);
    }
    // The document's list holds the new landmass and the returned pointer is only borrowed. It is
    // added at the end, so the base landmass stays at the front of the list, where two tests look
    // it up again after undo and redo.
    CLandmassItem* AddIsland(RectF rect)
    {
        auto* landmass = new CLandmassItem();
        landtest::SetRectCoast(*landmass, rect);
        landmass->AssignRenderBitmap(doc->NewBitmapHolder());
        doc->DocVarsGetPointer()->m_landmasses.push_back(landmass);
        return landmass;
    }

    // The left argument is the button's state during the event: true for a press and for a motion
    // within a drag, false for a release and for a hover. The keys are wxMOD bits tested one by
    // one, so they can be combined.
    wxMouseEvent MouseAt(wxEventType type, wxPoint at, bool left, int keys)
    {
        wxMouseEvent event(type);
        event.SetEventObject(window);
        event.SetPosition(at);
        event.SetLeftDown(left);
        event.SetControlDown((keys & wxMOD_CONTROL) != 0);
        event.SetShiftDown((keys & wxMOD_SHIFT) != 0);
        event.SetAltDown((keys & wxMOD_ALT) != 0);
        return event;
    }
    // ProcessEvent runs the handlers before it returns, so a test can check the state between a
    // press and its release without pumping the event loop.
    void Send(wxMouseEvent event) { window->GetEventHandler()->ProcessEvent(event); }
    void Press(wxPoint at, int keys = 0) { Send(MouseAt(wxEVT_LEFT_DOWN, at, true, keys)); }
    void Move(wxPoint at, int keys = 0, bool left = true) { Send(MouseAt(wxEVT_MOTION, at, left, keys)); }
    void Release(wxPoint at, int keys = 0) { Send(MouseAt(wxEVT_LEFT_UP, at, false, keys)); }
    // The list must hold at least one point. The pointer first arrives with the button up, as a
    // real one does, so that hover handling has run at the press point. With a single point no
    // motion is sent between press and release, which makes a click; with more, the last motion
    // and the release share the same place.
    void Drag(const std::vector<wxPoint>& points, int keys = 0)
    {
        Move(points.front(), keys, false);
        Press(points.front(), keys);
        for (size_t i = 1; i < points.size(); ++i)
            Move(points[i], keys);
        Release(points.back(), keys);
    }
    void Click(wxPoint at, int keys = 0) { Drag({at}, keys); }
    // Selects the items first; the tool then sets its box around them.
    void TransformWith(const std::vector<CItem*>& children)
    {
        // Each child is selected by its own bounds and added to those before it, so two children
        // give a multiple selection.
        for (CItem* child : children)
            base->SelectChildren(child->GetBounds(false), PointF(-1, -1), true);
        view->SetTool(TOOL_TRANSFORM, TOOL_TYPE_EDIT, false, false, false);
        Pump(30);
    }
    // Rounds to the nearest pixel where a plain cast would cut towards zero: 99.7 becomes 100, not
    // 99. The result can still be half a pixel off, which is one reason the checks allow a
    // tolerance.
    static wxPoint At(PointF p) { return wxPoint(int(std::lround(p.X)), int(std::lround(p.Y))); }
    // The text names the latest step, for example "Undo Move Selection", so it tells which kind of
    // step was recorded but not how many.
    wxString Undo() const { return doc->GetUndoString(); }

    // A member of the fixture, so it outlives the rounds of TearDown and SetUp within one test and
    // its counts run on through them.
    EditServices services;
    // This and the two pointers below are borrowed from the document and set by OpenMap. They are
    // stale after TearDown, and undo or redo may put other objects in their place, so tests that
    // undo look their item up again in the document.
    CLandmassItem* island = nullptr;
    CLandmassItem* west = nullptr;
    CItem* region = nullptr;
    wxAssertHandler_t previousAssert = nullptr;
};

// Compares place and size separately, so a failure shows whether the item moved or was stretched.
// The default of one unit allows for mouse points being whole pixels.
void ExpectRect(RectF expected, RectF actual, const std::string& what, double tolerance = 1.0)
{
    EXPECT_NEAR(expected.X, actual.X, tolerance) << what;
    EXPECT_NEAR(expected.Y, actual.Y, tolerance) << what;
    EXPECT_NEAR(expected.Width, actual.Width, tolerance) << what;
    EXPECT_NEAR(expected.Height, actual.Height, tolerance) << what;
}

// A count below zero is taken as zero before the cast, since as a size_t it would ask for a huge
// vector. An empty path gives an empty vector and the library is not asked to fill it.
std::vector<PointF> PathPoints(GraphicsPath* path)
{
    std::vector<PointF> points(size_t(std::max(0, int(path->GetPointCount()))));
    if (!points.empty())
        path->GetPathPoints(points.data(), INT(points.size()));
    return points;
}

// The bytes are kept whole, flags included, so comparing two results also shows a close flag that
// was lost or moved while the points stayed the same.
std::vector<BYTE> PathTypes(GraphicsPath* path)
{
    std::vector<BYTE> types(size_t(std::max(0, int(path->GetPointCount()))));
    if (!types.empty())
        path->GetPathTypes(types.data(), INT(types.size()));
    return types;
}

// Works on its own copy, because RectF's Offset changes the rectangle in place: (600, 420, 200,
// 150) by 30 and 20 gives (630, 440, 200, 150) and leaves the caller's as it was.
RectF Offset(RectF r, float dx, float dy)
{
    r.Offset(dx, dy);
    return r;
}

} // namespace

// ---------------------------------------------------------------- select

TEST_F(EditTools, SelectClicksPickFeaturesOverIslandsButNeverTheBaseLandmass)
{
    OpenMap();
    // Lies wholly within the island's area but is filed under the base landmass, so the click at
    // its middle has two candidates with different parents.
    CItem* over = AddChild(ITEM_REGION, RectF(650, 450, 40, 40));
    view->SetTool(TOOL_SELECT, TOOL_TYPE_EDIT, false, false, false);
    // empty canvas: nothing, the base landmass is never picked
    Click(wxPoint(900, 150));
    EXPECT_FALSE(view->IsItemSelected());
    EXPECT_FALSE(base->IsSelected());
    // a child of the base landmass over the island is picked, not the island
    Click(wxPoint(670, 470));
    EXPECT_EQ(over, view->GetFirstSelectedItem());
    EXPECT_FALSE(island->IsSelected());
    // the island itself beside it
    Click(wxPoint(760, 540));
    EXPECT_TRUE(island->IsSelected());
    EXPECT_FALSE(base->IsChildSelected());
    // a light source of the base landmass over the island gives the island
    CItem* light = AddChild(ITEM_LIGHT_SOURCE, RectF(720, 440, 40, 40));
    // Makes sure the point really hits the light source. Without this, the island could be picked
    // simply because the click missed the light.
    ASSERT_TRUE(base->ChildContainsPoint(PointF(740, 460), *view->GetAppData(), nullptr, false));
    // The island is still selected from the click before. Clicking the empty canvas first clears
    // it, so the check below shows that this click selected it.
    Click(wxPoint(900, 150));
    Click(wxPoint(740, 460));
    EXPECT_TRUE(island->IsSelected());
    EXPECT_FALSE(light->IsSelected());
    // the west island: the first one is let go
    Click(wxPoint(320, 480));
    EXPECT_TRUE(west->IsSelected());
    EXPECT_FALSE(island->IsSelected());
}

// The selection goes through these states: the region alone, both, the region alone again, then
// nothing. Press and release are sent separately where the moment between them matters.
TEST_F(EditTools, CtrlClicksSettleOnReleaseAndAPlainClickReducesToTheClickedItem)
{
    OpenMap();
    CItem* second = AddChild(ITEM_REGION, RectF(60, 200, 120, 80));
    view->SetTool(TOOL_SELECT, TOOL_TYPE_EDIT, false, false, false);
    Click(wxPoint(100, 100));
    ASSERT_EQ(region, view->GetFirstSelectedItem());
    // Ctrl press on the second: nothing yet; the release adds it
    Move(wxPoint(100, 240), wxMOD_CONTROL, false);
    Press(wxPoint(100, 240), wxMOD_CONTROL);
    // Checked while the button is still down: at this point the press could still turn into a
    // drag.
    EXPECT_FALSE(second->IsSelected());
    EXPECT_TRUE(region->IsSelected());
    Release(wxPoint(100, 240), wxMOD_CONTROL);
    EXPECT_TRUE(second->IsSelected());
    EXPECT_TRUE(region->IsSelected());
    // a press on one of the selected keeps both; the release without a drag keeps only it
    Move(wxPoint(100, 100), 0, false);
    Press(wxPoint(100, 100));
    // Dropping the other item at the press would make it impossible to drag both by pressing on
    // one of them.
    EXPECT_TRUE(second->IsSelected());
    Release(wxPoint(100, 100));
    EXPECT_TRUE(region->IsSelected());
    EXPECT_FALSE(second->IsSelected());
    // Ctrl-click on the selected one takes it out
    Click(wxPoint(100, 100), wxMOD_CONTROL);
    EXPECT_FALSE(region->IsSelected());
}

TEST_F(EditTools, ClickOnAGroupedItemSelectsTheGroup)
{
    OpenMap();
    CItem* second = AddChild(ITEM_REGION, RectF(60, 200, 120, 80));
    // The click at (100, 100) lies in the region only, and the second item is 60 units below it,
    // so the shared group number is the only thing that can bring it in.
    region->SetGroupNumber(3);
    second->SetGroupNumber(3);
    view->SetTool(TOOL_SELECT, TOOL_TYPE_EDIT, false, false, false);
    Click(wxPoint(100, 100));
    EXPECT_TRUE(region->IsSelected());
    EXPECT_TRUE(second->IsSelected());
}

TEST_F(EditTools, BoxSelectTouchingIslandsSelectsThemWhole)
{
    OpenMap();
    AddChild(ITEM_REGION, RectF(380, 300, 40, 40));
    view->SetTool(TOOL_BOX_SELECT, TOOL_TYPE_EDIT, false, false, false);
    // a band started inside the west island, touching none of its children, crossing the other
    Drag({wxPoint(300, 500), wxPoint(500, 520), wxPoint(620, 530)});
    // The band covers x 300 to 620 and y 500 to 530. It overlaps the west island up to x 400 and
    // reaches only 20 units into the other, so touching is enough and neither has to be enclosed.
    // The extra region ends at y 340, well above the band.
    EXPECT_TRUE(west->IsSelected());
    EXPECT_TRUE(island->IsSelected());
    // from open sea, touching the region's corner only
    Drag({wxPoint(20, 20), wxPoint(70, 70)});
    // The band ends at (70, 70) and the region starts at (60, 60), an overlap of 10 by 10. No key
    // is held, so the islands from the first band are let go.
    EXPECT_TRUE(region->IsSelected());
    EXPECT_FALSE(west->IsSelected());
}

// ---------------------------------------------------------------- transform

TEST_F(EditTools, TransformDragMovesTwoIslandsWithOneSelectionStepAndAClickOutsideDeselects)
{
    OpenMap();
    // The simulator works in screen coordinates and moves the real pointer, so the frame is put at
    // the screen's corner to have the whole drag on the screen.
    frame->Move(0, 0);
    Pump(100);
    island->SetSelected(true, PointF(0, 0), *view->GetAppData());
    west->SetSelected(true, PointF(0, 0), *view->GetAppData());
    view->SetTool(TOOL_TRANSFORM, TOOL_TYPE_EDIT, false, false, false);
    Pump(30);
    // Taken after the tool is set and before the drag, so that the check measures the drag alone.
    const RectF a = island->GetBounds(false), b = west->GetBounds(false);
    // a real drag with the pointer inside the box
    wxUIActionSimulator sim;
    // These events pass through the display server and arrive later, unlike those of Send. Each
    // step is therefore followed by a pump, or the view could get the release before it has
    // handled the motions.
    sim.MouseMove(window->ClientToScreen(wxPoint(700, 500)));
    Pump(60);
    sim.MouseDown();
    Pump(60);
    // The drag takes two steps, to 15, 10 and then to 30, 20 from the press. If each motion added
    // its whole distance from the press, the islands would end 45, 30 away and the check below
    // would fail.
    sim.MouseMove(window->ClientToScreen(wxPoint(715, 510)));
    Pump(60);
    sim.MouseMove(window->ClientToScreen(wxPoint(730, 520)));
    Pump(60);
    sim.MouseUp();
    Pump(60);
    ExpectRect(Offset(a, 30, 20), island->GetBounds(false), "east");
    ExpectRect(Offset(b, 30, 20), west->GetBounds(false), "west");
    EXPECT_TRUE(island->IsSelected() && west->IsSelected());
    // Two islands moved, yet the step is named for the selection as a whole.
    EXPECT_EQ("Undo Move Selection", Undo());
    // outside the box and its handles
    Click(wxPoint(950, 100));
    EXPECT_FALSE(view->IsItemSelected());
}

TEST_F(EditTools, TopLeftHandleScalesAboutTheBottomRightCorner)
{
    struct Case {
        int keys;
        bool lock;
        double sx, sy;
    };
    // The handle is pulled out by a tenth of the width and a twentieth of the height. Free scaling
    // follows each axis, 1.1 by 1.05. With Shift, or with the proportions locked in the settings,
    // the larger factor is used for both.
    for (const Case& c : {Case{0, false, 1.1, 1.05}, Case{wxMOD_SHIFT, false, 1.1, 1.1}, Case{0, true, 1.1, 1.1}}) {
        OpenMap();
        CItem* one = AddChild(ITEM_REGION, RectF(100, 300, 100, 50));
        CItem* two = AddChild(ITEM_REGION, RectF(300, 450, 100, 50));
        view->GetAppData()->m_scaleToolSettings.LockProportions = c.lock;
        TransformWith({one, two});
        ASSERT_TRUE(view->IsMultiSelection());
        std::vector<PointF> k;
        // The corners run clockwise from the top left, so k[1] - k[0] is the width, k[3] - k[0]
        // the height and k[2] the corner that has to stay put.
        view->GetSelectionBox().GetCorners(&k, 0.0);
        // The two items span 300 by 200, so a box drawn tightly around them would have its handle
        // pulled by 30 and 10: about 330 by 210 when free and 330 by 220 with proportions kept.
        const float w = k[1].X - k[0].X, h = k[3].Y - k[0].Y;
        const RectF before = view->GetSelectionRect(true);
        Drag({At(k[0]), At(PointF(k[0].X - 0.05f * w, k[0].Y - 0.025f * h)),
              At(PointF(k[0].X - 0.1f * w, k[0].Y - 0.05f * h))},
             c.keys);
        const RectF after = view->GetSelectionRect(true);
        // The handle's start and end are each rounded to whole pixels, which can add up to a
        // little over one unit; hence 1.5 here, while the edges that must not move get 1.0.
        EXPECT_NEAR(before.Width * c.sx, after.Width, 1.5) << c.keys << c.lock;
        EXPECT_NEAR(before.Height * c.sy, after.Height, 1.5) << c.keys << c.lock;
        EXPECT_NEAR(before.GetRight(), after.GetRight(), 1.0) << c.keys << c.lock;
        EXPECT_NEAR(before.GetBottom(), after.GetBottom(), 1.0) << c.keys << c.lock;
        EXPECT_TRUE(Undo().StartsWith("Undo Scale")) << Undo();
        // Turned off again so that the locked case leaves no setting behind for what runs next.
        view->GetAppData()->m_scaleToolSettings.LockProportions = false;
        // Each case needs an unscaled map. SetUp follows TearDown so that the test framework's own
        // TearDown after the last case finds the fixture set up.
        TearDown();
        SetUp();
    }
}

TEST_F(EditTools, AFlatSelectionScalesToFiniteGeometry)
{
    OpenMap();
    CItem* one = AddChild(ITEM_REGION, RectF(100, 300, 100, 50));
    CItem* two = AddChild(ITEM_REGION, RectF(300, 300, 100, 50));
    TransformWith({one, two});
    // the box flat on the vertical axis
    const RectF flat(100, 300, 300, 0);
    // The box is set by hand because real items have some height. With a height of 0, a vertical
    // scale worked out as new height over old divides by zero: pulling by 20 would give infinity,
    // and a pull of 0 would give not-a-number, which then spreads into every point it multiplies.
    view->GetSelectionBox().Set(flat, flat, 0.0, PointF(250, 300), 1.0);
    Drag({wxPoint(250, 300), wxPoint(250, 310), wxPoint(250, 320)});
    for (CItem* item : {one, two}) {
        const RectF r = item->GetBounds(false);
        // One bad coordinate is enough to ruin an item, so all four numbers are tested. The width
        // check after it also shows that a vertical pull leaves the horizontal size alone.
        EXPECT_TRUE(std::isfinite(r.X) && std::isfinite(r.Y) && std::isfinite(r.Width) && std::isfinite(r.Height));
        EXPECT_NEAR(100.0, r.Width, 1.0);
    }
}

TEST_F(EditTools, ShiftRotationWaitsForFifteenDegreesThenTurnsInSteps)
{
    OpenMap();
    CItem* one = AddChild(ITEM_REGION, RectF(100, 300, 100, 50));
    CItem* two = AddChild(ITEM_REGION, RectF(300, 450, 100, 50));
    TransformWith({one, two});
    const double csf = window->GetContentScaleFactor();
    // The content scale factor over the zoom turns the handle's distance on the screen into map
    // units, so the press lands where the handle really is on a display of any scale.
    const PointF handle = view->GetSelectionBox().GetRotateHandleCenter(1.0, csf / view->GetZoom());
    const PointF c = view->GetSelectionCentroid();
    // The handle's distance and angle from the centroid. The pointer is then led along this
    // circle, so that its angle about the centroid is the only thing that changes.
    const double radius = std::hypot(handle.X - c.X, handle.Y - c.Y);
    const double start = std::atan2(handle.Y - c.Y, handle.X - c.X);
    // Gives the pointer's place after a turn by this many degrees from the handle. The division
    // turns degrees into radians, and as y grows downwards, positive degrees go clockwise on the
    // screen.
    auto around = [&](double degrees) {
        const double a = start + degrees / 57.29577951308232;
        return At(PointF(float(c.X + radius * std::cos(a)), float(c.Y + radius * std::sin(a))));
    };
    Move(At(handle), wxMOD_SHIFT, false);
    Press(At(handle), wxMOD_SHIFT);
    // Stops here if the press did not take hold of the rotate handle, since the motions would then
    // move or scale the box and the angles below would mean nothing.
    ASSERT_EQ(2, view->GetTransformAction());
    Move(around(10), wxMOD_SHIFT);
    // 10 degrees is short of the first step, so nothing turns yet.
    EXPECT_DOUBLE_EQ(0.0, view->GetSelectionAngle());
    Move(around(20), wxMOD_SHIFT);
    // 20 degrees gives one full step of 15. The angle is set to the step itself and not summed
    // from small turns, so it can be compared exactly.
    EXPECT_DOUBLE_EQ(15.0, view->GetSelectionAngle());
    Release(around(20), wxMOD_SHIFT);
    EXPECT_TRUE(Undo().StartsWith("Undo Rotate ")) << Undo();
}

TEST_F(EditTools, RotationStepsRecordTheirDirectionAndTurnTheHandleCursors)
{
    OpenMap();
    CItem* one = AddChild(ITEM_REGION, RectF(100, 300, 100, 50));
    CItem* two = AddChild(ITEM_REGION, RectF(300, 450, 100, 50));
    TransformWith({one, two});
    // Turned by a direct call instead of by the mouse, so the angle is exactly 90 with no pixel
    // rounding, and the sign alone picks the direction named in the undo text.
    view->UpdateSelectionRotate(90.0);
    EXPECT_EQ("Undo Rotate Clock-Wise Selection", Undo());
    EXPECT_DOUBLE_EQ(90.0, view->GetSelectionAngle());
    // the top handle of a box turned by 90 degrees shows resize cursor 3
    const PointF top = view->GetSelectionBox().GetHandlePosition(CBoundingMagic::HANDLE_TOP, 90.0);
    // A hover with the button up: it updates the cursor and starts no drag. The point asked for is
    // the top handle's place after the turn, which is now at the side of the box.
    Move(At(top), 0, false);
    EXPECT_EQ(CursorType(3), view->GetAppData()->m_nCursorType);
    view->UpdateSelectionRotate(-90.0);
    EXPECT_EQ("Undo Rotate Counter Clock-Wise Selection", Undo());
}

TEST_F(EditTools, RotateGestureTurnsByTheChangeOfItsAngle)
{
    OpenMap();
    CItem* one = AddChild(ITEM_REGION, RectF(100, 300, 100, 50));
    CItem* two = AddChild(ITEM_REGION, RectF(300, 450, 100, 50));
    TransformWith({one, two});
    // Gesture events give the angle since the gesture began, in radians. The view has to remember
    // the last angle and turn by the difference.
    wxRotateGestureEvent first(window->GetId());
    first.SetEventObject(window);
    first.SetGestureStart(true);
    first.SetRotationAngle(0.5);
    window->GetEventHandler()->ProcessEvent(first);
    // The first event only sets the starting angle. Were its 0.5 applied, the selection would jump
    // by about 28.6 degrees as soon as the fingers touch.
    EXPECT_NEAR(0.0, view->GetSelectionAngle(), 1e-9);
    wxRotateGestureEvent next(window->GetId());
    next.SetEventObject(window);
    next.SetRotationAngle(0.6);
    window->GetEventHandler()->ProcessEvent(next);
    // From 0.5 to 0.6 is 0.1 radians, and 0.1 x 57.29578 is 5.7296 degrees.
    EXPECT_NEAR(5.7296, view->GetSelectionAngle(), 1e-3);
}

// ---------------------------------------------------------------- points edit

TEST_F(EditTools, PointsEditAddsAndDeletesPointsByActionAndKeys)
{
    OpenMap();
    view->SetTool(TOOL_POINTS_EDIT, TOOL_TYPE_EDIT, false, false, false);
    CAppData* data = view->GetAppData();
    Click(wxPoint(100, 100));
    ASSERT_EQ(region, view->GetFirstSelectedItem());
    EXPECT_TRUE(view->IsPointEditableItemSelected());
    // The number of points is read from the item and not written down here, so the test only
    // depends on one being added and then taken away.
    const int points = region->GetNumberPoints();
    data->m_pointEditSettings.NodeAction = POINT_ACTION_ADD_NODE;
    // The middle of the region's top edge, which runs from (60, 60) to (180, 60), so the click
    // falls on the outline between two corners.
    Click(wxPoint(120, 60));
    EXPECT_EQ(points + 1, region->GetNumberPoints());
    EXPECT_TRUE(Undo().StartsWith("Undo Add Points")) << Undo();
    // Alt turns the same release into a delete
    Click(wxPoint(120, 60), wxMOD_ALT);
    // Deleting at the same place removes the point just added, so the count is back where it
    // began. The action in the settings is still to add; Alt overrides it for this click.
    EXPECT_EQ(points, region->GetNumberPoints());
    EXPECT_TRUE(Undo().StartsWith("Undo Delete Points")) << Undo();
    // cursors: Join Branch alone 17, with Control 16
    data->m_pointEditSettings.NodeAction = POINT_ACTION_JOIN_BRANCH;
    Move(wxPoint(300, 300), 0, false);
    EXPECT_EQ(CursorType(17), data->m_nCursorType);
    // One pixel further than the hover before, so that it is a real motion and not a repeat of the
    // same place, with the key as the other difference.
    Move(wxPoint(301, 300), wxMOD_CONTROL, false);
    EXPECT_EQ(CursorType(16), data->m_nCursorType);
}

TEST_F(EditTools, PointsEditShiftPressPicksNothingButPostsTheChange)
{
    OpenMap();
    view->SetTool(TOOL_POINTS_EDIT, TOOL_TYPE_EDIT, false, false, false);
    // Opening the map and setting the tool may have posted already, so only what comes after this
    // counts.
    const int before = services.selectionChanges;
    Move(wxPoint(700, 500), wxMOD_SHIFT, false);
    Press(wxPoint(700, 500), wxMOD_SHIFT);
    // The point lies inside the island, as the plain click below shows, so it is Shift and not a
    // miss that keeps the selection empty.
    EXPECT_FALSE(view->IsItemSelected());
    EXPECT_GT(services.selectionChanges, before);
    // Ends the press before the next click, which would otherwise begin with the button's earlier
    // press still open.
    Release(wxPoint(700, 500), wxMOD_SHIFT);
    // without Shift the island is picked
    Click(wxPoint(700, 500));
    EXPECT_TRUE(island->IsSelected());
}

// ---------------------------------------------------------------- delete

TEST_F(EditTools, DeletingAnIslandAndTwoFeaturesIsOneSelectionStep)
{
    OpenMap();
    CItem* second = AddChild(ITEM_REGION, RectF(60, 200, 120, 80));
    // The selection has two kinds of member with different owners: an island, held in the
    // document's list, and two regions, held in the base landmass's list.
    island->SetSelected(true, PointF(0, 0), *view->GetAppData());
    base->SelectChildren(RectF(50, 50, 140, 240), PointF(-1, -1), true);
    // Had the rectangle missed one of them, the counts below would fail for a reason that has
    // nothing to do with deleting.
    ASSERT_TRUE(region->IsSelected() && second->IsSelected());
    const size_t landmasses = doc->DocVarsGetPointer()->m_landmasses.size();
    view->OnDelete();
    // Only the island leaves this list. The regions leave their parent's list, and the pointers to
    // all three are not used after the delete.
    EXPECT_EQ(landmasses - 1, doc->DocVarsGetPointer()->m_landmasses.size());
    EXPECT_TRUE(base->lists[ITEM_REGION].empty());
    EXPECT_EQ("Undo Delete Selection", Undo());
    ASSERT_EQ(1u, services.deletedLists.size());
    // One list for the whole deletion, with the island and both regions in it: 1 + 2 = 3.
    EXPECT_EQ(3u, services.deletedLists[0]);
    EXPECT_FALSE(view->IsItemSelected());
}

TEST_F(EditTools, DeleteWithNothingSelectedRemovesOnlyTheGuidelineUnderTheLastPress)
{
    OpenMap();
    CGuidelineItem guideline;
    // Puts the guideline at x = 500, as the two press points show: both have y = 100, and only the
    // one with x = 500 removes it.
    guideline.SetPositioningData(true, 500.0);
    // The list keeps a copy, so the local object plays no part in what follows.
    doc->m_guidelines.push_back(guideline);
    // The press point is written directly, so no click takes place that could select something or
    // take hold of the guideline. Here it is 300 units away and the guideline has to stay.
    view->GetAppData()->m_ptDown = PointF(800, 100);
    view->OnDelete();
    EXPECT_EQ(1u, doc->m_guidelines.size());
    view->GetAppData()->m_ptDown = PointF(500, 100);
    view->OnDelete();
    EXPECT_TRUE(doc->m_guidelines.empty());
    // the layers window is told in the item cases only
    EXPECT_TRUE(services.deletedLists.empty());
}

TEST_F(EditTools, ALockedSelectionIsNeitherMovedNorRecorded)
{
    OpenMap();
    island->SetSelected(true, PointF(0, 0), *view->GetAppData());
    west->SetSelected(true, PointF(0, 0), *view->GetAppData());
    // Only one of the two is locked. The other could move alone, but that would pull the selection
    // apart, so the lock holds for both.
    island->SetLockStatus(true);
    view->SetTool(TOOL_TRANSFORM, TOOL_TYPE_EDIT, false, false, false);
    Pump(30);
    const RectF a = island->GetBounds(false), b = west->GetBounds(false);
    // The text from before the drag is compared with the text after it: an added move step would
    // change it to name the move.
    const wxString undo = Undo();
    // The same path as in the drag test above, where it moves both islands by 30 and 20, so the
    // lock is what makes the difference here.
    Drag({wxPoint(700, 500), wxPoint(715, 510), wxPoint(730, 520)});
    ExpectRect(a, island->GetBounds(false), "locked");
    ExpectRect(b, west->GetBounds(false), "with it");
    EXPECT_EQ(undo, Undo());
}

TEST_F(EditTools, AFeatureCarriedOntoAnIslandChangesParentWithShift)
{
    OpenMap();
    CItem* feature = AddChild(ITEM_FEATURE, RectF(480, 280, 40, 40));
    TransformWith({feature});
    ASSERT_EQ(feature, view->GetFirstSelectedItem());
    const RectF r = feature->GetBounds(false);
    // The feature is pressed at its middle, about (500, 300), so the pointer and the feature's
    // centre travel together and the points below tell where the feature is.
    const wxPoint from = At(PointF(r.X + r.Width / 2, r.Y + r.Height / 2));
    Move(from, wxMOD_SHIFT, false);
    Press(from, wxMOD_SHIFT);
    Move(wxPoint(from.x + 100, from.y + 100), wxMOD_SHIFT);
    // 100 further each way is about (600, 400), still above the island's top edge at y 420, so no
    // new parent is offered yet. The next motion reaches about (700, 500), well inside it.
    EXPECT_NE(ActionHintType(25), view->GetActionHint().GetHintType());
    Move(wxPoint(from.x + 200, from.y + 200), wxMOD_SHIFT);
    // over the island: the hint offers it as the new parent
    EXPECT_EQ(ActionHintType(25), view->GetActionHint().GetHintType());
    Release(wxPoint(from.x + 200, from.y + 200), wxMOD_SHIFT);
    // filed under the island, out of the base landmass
    EXPECT_EQ(1u, island->lists[ITEM_FEATURE].size());
    // The item must be in one list only: left in the old parent's list as well, it would be held
    // by two parents at once.
    EXPECT_TRUE(base->lists[ITEM_FEATURE].empty());
    EXPECT_TRUE(Undo().StartsWith("Undo Change Parent of")) << Undo();
}

TEST_F(EditTools, CtrlBoxSelectAddsTouchedChildrenOfTheBaseLandmass)
{
    OpenMap();
    CItem* second = AddChild(ITEM_REGION, RectF(60, 200, 120, 80));
    view->SetTool(TOOL_SELECT, TOOL_TYPE_EDIT, false, false, false);
    Click(wxPoint(100, 100));
    ASSERT_TRUE(region->IsSelected());
    view->SetTool(TOOL_BOX_SELECT, TOOL_TYPE_EDIT, false, false, false);
    // started over open sea, only touching the second region's corner
    Drag({wxPoint(20, 270), wxPoint(40, 300), wxPoint(65, 320)}, wxMOD_CONTROL);
    // The band covers x 20 to 65 and y 270 to 320. It meets the second region in a strip of 5 by
    // 10 and stays far below the first, which therefore remains selected only because of Ctrl.
    EXPECT_TRUE(region->IsSelected());
    EXPECT_TRUE(second->IsSelected());
    // without Ctrl the band replaces the selection
    Drag({wxPoint(20, 270), wxPoint(65, 320)});
    // The same band again without the key, so the difference in result comes from Ctrl alone.
    EXPECT_FALSE(region->IsSelected());
    EXPECT_TRUE(second->IsSelected());
}

TEST_F(EditTools, PointsEditShiftDragMovesAPointWithOneMovePointsStep)
{
    OpenMap();
    view->SetTool(TOOL_POINTS_EDIT, TOOL_TYPE_EDIT, false, false, false);
    Click(wxPoint(100, 100));
    ASSERT_EQ(region, view->GetFirstSelectedItem());
    const RectF before = region->GetBounds(false);
    // the top-left corner pulled up and left
    Drag({wxPoint(60, 60), wxPoint(50, 50), wxPoint(40, 40)}, wxMOD_SHIFT);
    const RectF after = region->GetBounds(false);
    // The corner went from (60, 60) to (40, 40), so the left and top edges move by 20. The right
    // edge must hold, which shows that one point moved and not the whole item.
    EXPECT_NEAR(before.X - 20, after.X, 1.5);
    EXPECT_NEAR(before.Y - 20, after.Y, 1.5);
    EXPECT_NEAR(before.GetRight(), after.GetRight(), 1.0);
    EXPECT_TRUE(Undo().StartsWith("Undo Move Points")) << Undo();
    // "Make Line" with Shift held finishes a drag instead
    view->GetAppData()->m_pointEditSettings.NodeAction = POINT_ACTION_REMOVE_CURVE;
    Drag({wxPoint(40, 40), wxPoint(45, 45), wxPoint(50, 50)}, wxMOD_SHIFT);
    // The step before had this same name, so the text alone does not prove a new move; the bounds
    // below do.
    EXPECT_TRUE(Undo().StartsWith("Undo Move Points")) << Undo();
    // The corner is dragged back from 40 to 50, which is 10 left of where it began at 60.
    EXPECT_NEAR(before.X - 10, region->GetBounds(false).X, 1.5);
}

TEST_F(EditTools, ASelectionHoldingAPointLabelScalesUniformly)
{
    OpenMap();
    CItem* label = AddChild(ITEM_LABEL, RectF(100, 300, 80, 30));
    CItem* other = AddChild(ITEM_REGION, RectF(300, 400, 100, 100));
    TransformWith({label, other});
    // With only one item selected the box would be that item's own and the rule for a mixed
    // selection would go untested.
    ASSERT_TRUE(view->IsMultiSelection());
    std::vector<PointF> k;
    view->GetSelectionBox().GetCorners(&k, 0.0);
    const float w = k[1].X - k[0].X;
    // such a box shows its corner handles only
    const PointF right = k[2];
    const RectF before = other->GetBounds(false);
    // the bottom-right handle pulled right by a tenth of the width, no key held
    Drag({At(right), At(PointF(right.X + 0.05f * w, right.Y)), At(PointF(right.X + 0.1f * w, right.Y))});
    const RectF after = other->GetBounds(false);
    // Only the width was pulled, by a tenth, yet both sides grow: the region of 100 by 100 becomes
    // 110 by 110. Scaled freely, its height would have stayed at 100.
    EXPECT_NEAR(before.Width * 1.1, after.Width, 1.5);
    EXPECT_NEAR(before.Height * 1.1, after.Height, 1.5);
}

TEST_F(EditTools, DeletingASelectedSegmentKeepsTheSelection)
{
    OpenMap();
    view->SetTool(TOOL_POINTS_EDIT, TOOL_TYPE_EDIT, false, false, false);
    Click(wxPoint(700, 500));
    ASSERT_TRUE(island->IsSelected());
    // with "Edit Point or Segment" a press on the outline between two corners selects it
    view->GetAppData()->m_pointEditSettings.NodeAction = POINT_ACTION_MOVE_NODE;
    // The island's top edge runs from (600, 420) to (800, 420), so this is its middle, away from
    // both corners.
    Click(wxPoint(700, 420));
    // Needed before the delete: with no segment selected, the same call would remove the whole
    // island.
    ASSERT_TRUE(island->IsSegmentSelected());
    const size_t landmasses = doc->DocVarsGetPointer()->m_landmasses.size();
    view->OnDelete();
    // The count shows that the island is still there, and it has to be read before the island
    // pointer is used again.
    EXPECT_EQ(landmasses, doc->DocVarsGetPointer()->m_landmasses.size());
    EXPECT_TRUE(island->IsSelected());
    EXPECT_TRUE(Undo().StartsWith("Undo Delete Segment")) << Undo();
}

// A point dragged with the points edit tool on outlines whose point types the graphics library
// reads figure by figure (a close flag ends a figure early, a close flag inside a curve): the
// edit is either refused, the outline as it was, or written in the form its stored copy gives
// back, so that undo and redo restore exactly the outline the edit made.
TEST_F(EditTools, PointsEditWritesOnlyOutlinesThatUndoAndRedoGiveBack)
{
    // A type byte is a kind with flags added to it. Joining two of them with | gives an int, which
    // is why the tables below cast back to BYTE.
    const BYTE S = PathPointTypeStart, L = PathPointTypeLine, B = PathPointTypeBezier,
               C = PathPointTypeCloseSubpath;
    // The corners of the region made by OpenMap, so the planted outlines lie where the clicks
    // below expect them.
    const PointF a(60, 60), b(180, 60), c(180, 140), d(60, 140);
    const struct
    {
        const char* name;
        std::vector<PointF> points;
        std::vector<BYTE> types;
        // True when the edit has to be written and survive undo and redo, false when it has to be
        // refused. In the third case the close flag is on c, so d and a follow as line points with
        // no start of their own.
        bool taken;
    } cases[] = {
        {"closed square", {a, b, c, d, a}, {S, L, L, L, BYTE(L | C)}, true},
        {"close flag inside a curve", {a, PointF(100, 40), PointF(140, 40), b, c, d, a},
         {S, BYTE(B | C), B, B, L, L, BYTE(L | C)}, true},
        {"close flag ending a triangle, two more points", {a, b, c, d, a}, {S, L, BYTE(L | C), L, BYTE(L | C)}, false},
    };
    OpenMap();
    view->SetTool(TOOL_POINTS_EDIT, TOOL_TYPE_EDIT, false, false, false);
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        // All cases share one map, so the item selected in the case before is let go first.
        view->DeselectAllItems(false, false, nullptr);
        // Looked up again in each round, since the undo and redo of the case before may have
        // replaced the objects. The region made by OpenMap is in the first landmass, the base.
        CLandmassItem* land = doc->DocVarsGetPointer()->m_landmasses.front();
        ASSERT_FALSE(land->lists[ITEM_REGION].empty());
        CItem* item = land->lists[ITEM_REGION].front();
        GraphicsPath outline(k.points.data(), k.types.data(), INT(k.points.size()));
        const PointF corners[] = {a, b, c, d};
        // The control points are the four plain corners in each case, so the cases differ only in
        // how the outline itself is written.
        GraphicsPath controls;
        controls.AddLines(corners, 4);
        controls.CloseFigure();
        item->SetBothItemPaths(&outline, &controls);
        const std::vector<BYTE> planted = PathTypes(item->GetItemPath());
        // Shows that the item kept the unusual types as given. If setting them had tidied them up,
        // the rest would test an ordinary outline.
        ASSERT_EQ(k.types, planted) << "the outline as planted";
        const std::vector<PointF> before = PathPoints(item->GetItemPath());
        Pump(10);

        Click(wxPoint(120, 100));
        ASSERT_EQ(item, view->GetFirstSelectedItem());
        // the top-left corner pulled up and left
        Drag({wxPoint(60, 60), wxPoint(50, 50), wxPoint(40, 40)}, wxMOD_SHIFT);
        const std::vector<PointF> moved = PathPoints(item->GetItemPath());
        const std::vector<BYTE> movedTypes = PathTypes(item->GetItemPath());
        // A refusal must leave points and types exactly as they were. No step was added, so there
        // is nothing to undo and the case ends here.
        if (!k.taken) {
            EXPECT_EQ(before, moved) << "refused: the outline as it was";
            EXPECT_EQ(planted, movedTypes);
            continue;
        }
        ASSERT_NE(before, moved) << "the corner moved";
        // Compared exactly: the release was at 40, so the first point must be there and not just
        // near it.
        EXPECT_EQ(PointF(40, 40).X, moved.front().X);
        ASSERT_TRUE(Undo().StartsWith("Undo Move Points")) << Undo();
        // Undo followed by redo brings the edited outline back from its stored copy, so any form
        // the copy cannot hold shows up as a difference below.
        doc->DocVarsUndo();
        doc->DocVarsRedo();
        CLandmassItem* again = doc->DocVarsGetPointer()->m_landmasses.front();
        ASSERT_FALSE(again->lists[ITEM_REGION].empty());
        CItem* restored = again->lists[ITEM_REGION].front();
        // No tolerance: a point that shifted slightly on each undo and redo would drift further
        // the more often they are used.
        EXPECT_EQ(moved, PathPoints(restored->GetItemPath())) << "redo gives back the points the edit made";
        EXPECT_EQ(movedTypes, PathTypes(restored->GetItemPath())) << "and their types";
    }
}

// Deleting the node that holds an island's last control point but its start, with the points edit
// tool: a figure of one point beside others is what the stored copy cannot give back (the library
// reads such a path as empty), so the deletion is refused and both paths stay; what is written
// comes back whole through undo and redo.
TEST_F(EditTools, PointsEditNeverLeavesAFigureOfOnePointBesideOthers)
{
    OpenMap();
    const std::vector<PointF> square = {PointF(60, 60), PointF(180, 60), PointF(180, 140), PointF(60, 140)};
    // Within this test the name means this list of points and hides the fixture's landmass. First
    // and last point are the same, so the figure comes back to its start.
    const std::vector<PointF> island = {PointF(300, 100), PointF(340, 80),  PointF(380, 160),
                                        PointF(340, 190), PointF(310, 170), PointF(300, 100)};
    GraphicsPath outline, controls;
    outline.AddPolygon(square.data(), INT(square.size()));
    outline.AddLines(island.data(), INT(island.size()));
    outline.CloseFigure();
    controls.AddPolygon(square.data(), INT(square.size()));
    // The second figure has just two control points, its start (300, 100) and (380, 160). Deleting
    // the latter would leave the start alone, which is the case under test.
    const PointF islandControls[] = {island[0], island[2]};
    controls.AddLines(islandControls, 2);
    controls.CloseFigure();
    region->SetBothItemPaths(&outline, &controls);
    Pump(10);
    view->SetTool(TOOL_POINTS_EDIT, TOOL_TYPE_EDIT, false, false, false);
    CAppData* data = view->GetAppData();
    data->m_pointEditSettings.PointDisplay = POINT_EDIT_ALL_POINTS;
    Click(wxPoint(120, 100));
    ASSERT_EQ(region, view->GetFirstSelectedItem());
    data->m_pointEditSettings.NodeAction = POINT_ACTION_ADD_NODE;
    // Both paths are noted, because the deletion works on the outline and on the control points
    // together and a refusal must not change just one of them.
    const std::vector<PointF> outlineBefore = PathPoints(region->GetItemPath());
    const std::vector<PointF> controlsBefore = PathPoints(region->GetItemClickPath());
    const wxString undoBefore = Undo();

    Click(wxPoint(380, 160), wxMOD_ALT);   // Alt turns the click into a delete
    const std::vector<PointF> outlineAfter = PathPoints(region->GetItemPath());
    const std::vector<PointF> controlsAfter = PathPoints(region->GetItemClickPath());
    // Both outcomes are accepted. An unchanged outline counts as a refusal and then the control
    // points must be unchanged as well; otherwise a step must have been recorded and must come
    // back whole.
    if (outlineAfter == outlineBefore) {
        EXPECT_EQ(controlsBefore, controlsAfter) << "refused: both paths as they were";
        return;
    }
    // written: undo and redo give back what the deletion made
    ASSERT_NE(undoBefore, Undo());
    doc->DocVarsUndo();
    doc->DocVarsRedo();
    CLandmassItem* land = doc->DocVarsGetPointer()->m_landmasses.front();
    ASSERT_FALSE(land->lists[ITEM_REGION].empty());
    // Found through the document again, since the region pointer may no longer be the item that is
    // in the map.
    CItem* restored = land->lists[ITEM_REGION].front();
    EXPECT_EQ(outlineAfter, PathPoints(restored->GetItemPath()));
    EXPECT_EQ(controlsAfter, PathPoints(restored->GetItemClickPath())) << "the control points";
}

// ---------------------------------------------------------------- quick drags

// A quick drag reaches the view as its press and its release with few or none of its motions
// between (the toolkit folds them into the release): every editing drag ends as the same drag
// with all its motions delivered does, the items, selection, guidelines and scroll alike.
TEST_F(EditTools, AQuickDragEndsWhereTheButtonComesUpWhateverMotionsArrived)
{
    // One kind of drag with all it needs. The cases are run by the same code below, so a new tool
    // only needs a new entry.
    struct Case {
        const char* what;
        wxSize client;
        // opens the map and readies the tool; gives the press point and the items to compare
        std::function<wxPoint(std::vector<CItem*>&)> ready;
        std::vector<wxPoint> motions;  // the slow drag's, the last one at the release point
        int keys;
        // a turn made in steps rounds the outline at each step: a pixel apart from one turn
        double tolerance = 0.0;
    };
    // Shared by the scale and rotate cases: two regions apart from each other, selected with the
    // transform tool around them.
    auto two = [&](std::vector<CItem*>& items) {
        items = {AddChild(ITEM_REGION, RectF(100, 300, 100, 50)), AddChild(ITEM_REGION, RectF(300, 450, 100, 50))};
        TransformWith(items);
    };
    // The ready functions read the fixture's members when they are called, not here. They must run
    // after OpenMap, as island, west and region are not set before it.
    const Case cases[] = {
        {"transform move", wxSize(1000, 800),
         [&](std::vector<CItem*>& items) {
             island->SetSelected(true, PointF(0, 0), *view->GetAppData());
             west->SetSelected(true, PointF(0, 0), *view->GetAppData());
             view->SetTool(TOOL_TRANSFORM, TOOL_TYPE_EDIT, false, false, false);
             items = {island, west};
             return wxPoint(700, 500);
         },
         {wxPoint(730, 520), wxPoint(790, 560)}, 0},
        {"transform scale handle", wxSize(1000, 800),
         [&](std::vector<CItem*>& items) {
             two(items);
             std::vector<PointF> k;
             view->GetSelectionBox().GetCorners(&k, 0.0);
             return At(k[0]);
         },
         {wxPoint(90, 280), wxPoint(60, 250)}, wxMOD_SHIFT},
        {"transform rotate handle", wxSize(1000, 800),
         [&](std::vector<CItem*>& items) {
             two(items);
             const double csf = window->GetContentScaleFactor();
             return At(view->GetSelectionBox().GetRotateHandleCenter(1.0, csf / view->GetZoom()));
         },
         {wxPoint(420, 300), wxPoint(480, 380)}, 0, 1.5},
        {"points edit node", wxSize(1000, 800),
         [&](std::vector<CItem*>& items) {
             view->SetTool(TOOL_POINTS_EDIT, TOOL_TYPE_EDIT, false, false, false);
             Click(wxPoint(100, 100));
             items = {region};
             // The region's top-left corner, where one of its points is. The click above selected
             // the region, without which there would be no point to take hold of.
             return wxPoint(60, 60);
         },
         {wxPoint(50, 50), wxPoint(20, 30)}, wxMOD_SHIFT},
        {"box select", wxSize(1000, 800),
         [&](std::vector<CItem*>& items) {
             view->SetTool(TOOL_BOX_SELECT, TOOL_TYPE_EDIT, false, false, false);
             // All three are compared, though the band reaches only the two islands, so that a
             // wrong selection of the region shows too.
             items = {island, west, region};
             return wxPoint(300, 500);
         },
         {wxPoint(450, 510), wxPoint(620, 530)}, 0},
        {"guideline move", wxSize(1000, 800),
         [&](std::vector<CItem*>& items) {
             CGuidelineItem guideline;
             guideline.SetPositioningData(true, 500.0);
             doc->m_guidelines.push_back(guideline);
             view->SetTool(TOOL_SELECT, TOOL_TYPE_EDIT, false, false, false);
             items = {island, west};
             // On the guideline at x = 500, which the drag takes to 560. The islands are listed to
             // show that they stay where they are.
             return wxPoint(500, 300);
         },
         {wxPoint(520, 300), wxPoint(560, 310)}, 0},
        {"zoom box", wxSize(1000, 800),
         [&](std::vector<CItem*>&) {
             view->SetTool(TOOL_ZOOM, TOOL_TYPE_EDIT, false, false, false);
             // No items to compare: the zoom and the scroll position, which are part of each
             // state, tell the result.
             return wxPoint(200, 200);
         },
         {wxPoint(300, 260), wxPoint(450, 380)}, 0},
        {"pan", wxSize(480, 360),
         [&](std::vector<CItem*>&) {
             view->SetTool(TOOL_PAN, TOOL_TYPE_EDIT, false, false, false);
             // The map is larger than this window, by 520 across and 440 down when not zoomed, so
             // from 300, 300 there is room to scroll either way and the drag is not cut short at
             // an edge.
             view->SetScrollPosition(wxPoint(300, 300));
             return wxPoint(300, 250);
         },
         {wxPoint(280, 240), wxPoint(200, 180)}, 0},
    };
    // the numbers (bounds, guideline places, scroll, selection angle, zoom) and the rest as text
    struct State {
        std::vector<double> numbers;
        std::string text;
        // Exact on purpose: it only answers whether a drag changed anything at all. Comparing two
        // drags goes through expectSame, which allows a tolerance.
        bool operator!=(const State& o) const { return numbers != o.numbers || text != o.text; }
    };
    // The order is fixed: four numbers for each item, one for each guideline, then scroll x,
    // scroll y, angle and zoom. With two items and no guideline, number 8 in a failure message is
    // therefore scroll x.
    auto state = [&](const std::vector<CItem*>& items) {
        State out;
        for (CItem* item : items) {
            const RectF r = item->GetBounds(false);
            out.numbers.insert(out.numbers.end(), {r.X, r.Y, r.Width, r.Height});
            out.text += item->IsSelected() ? "on " : "off ";
        }
        for (const CGuidelineItem& g : doc->m_guidelines)
            out.numbers.push_back(g.GetPosition());
        out.numbers.insert(out.numbers.end(), {double(view->GetScrollPosition().x),
                                               double(view->GetScrollPosition().y), view->GetSelectionAngle(),
                                               view->GetZoom()});
        // With the undo text included, a quick drag that moves the items correctly but records
        // another kind of step fails as well.
        out.text += Undo().ToStdString();
        return out;
    };
    auto expectSame = [](const State& slow, const State& quick, double tolerance, const char* what) {
        EXPECT_EQ(slow.text, quick.text) << what;
        // Leaves the function when the sizes differ, before the loop could read past the end of
        // the shorter list.
        ASSERT_EQ(slow.numbers.size(), quick.numbers.size()) << what;
        for (size_t i = 0; i < slow.numbers.size(); ++i)
            EXPECT_NEAR(slow.numbers[i], quick.numbers[i], tolerance) << what << ", number " << i;
    };
    // the state before the drag and after it; variant 0 sends every motion, 1 none, 2 one early
    auto run = [&](const Case& c, int variant) {
        // A fresh map for each run, so that each variant starts from the same state and the ends
        // can be compared directly.
        OpenMap(c.client);
        std::vector<CItem*> items;
        // Runs before the first state is read, since it fills the list of items and may add or
        // select some.
        const wxPoint from = c.ready(items);
        Pump(30);
        const State before = state(items);
        Move(from, c.keys, false);
        Press(from, c.keys);
        // Variant 1 sends nothing here, so the release alone has to carry the drag to its end.
        // Variant 2 sends one motion 2 right and 1 down of the press, which leaves nearly the
        // whole way to the release.
        if (variant == 0)
            for (wxPoint at : c.motions)
                Move(at, c.keys);
        else if (variant == 2)
            Move(from + wxPoint(2, 1), c.keys);
        Release(c.motions.back(), c.keys);
        Pump(30);
        // Read before TearDown, which ends the life of the items; the state holds plain numbers
        // and text and so can be returned.
        const State after = state(items);
        TearDown();
        SetUp();
        return std::make_pair(before, after);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto slow = run(c, 0);
        // Guards against an empty comparison: if the press missed its handle, all three runs would
        // change nothing and agree with each other.
        EXPECT_NE(slow.first, slow.second) << "the slow drag changes something";
        // The slow drag is the measure for both quick ones. Only the states after the drag are
        // compared.
        expectSame(slow.second, run(c, 1).second, c.tolerance, "no motion");
        expectSame(slow.second, run(c, 2).second, c.tolerance, "one early motion");
    }
}
