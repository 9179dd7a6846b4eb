// What a tool in progress shows on the map window while the window is painted again whole (another
// window passing over the map, the frame resized, the window exposed): the line being measured,
// the rubber bands of the creation tools and of a box selection stay drawn until the pointer moves,
// and nothing of a stroke stays drawn once it has ended or been given up.
#include "ScreenStaleSupport.h"
#include "items/art/TileImageList.h"
#include <cstdint>
#include <string>
#include <vector>

namespace viewtest {
// tests/view/ScreenPixels.cpp
void FocusTopLevel(wxWindow* topLevel);
} // namespace viewtest

using namespace Gdiplus;

namespace {

class ToolInProgressRepaint : public stale::Fixture
{
protected:
    void SetUp() override
    {
        stale::Fixture::SetUp();
        Open(1600, 1200);
        viewtest::FocusTopLevel(frame);
        window->SetFocus();
        Settle();
    }
    // The part of the map window every repaint below keeps in the window, whatever the frame's size.
    wxImage Kept(const wxImage& image) const { return image.GetSubImage(wxRect(0, 0, 520, 420)); }
    wxImage Now()
    {
        const wxImage image = MapOnScreen();
        return image.IsOk() ? Kept(image) : image;
    }
    // The two pictures alike but for the edges of a line drawn a fraction of a pixel apart (a
    // paint of part of the window may rasterise a dash's end or an edge's coverage one pixel
    // otherwise): a pixel counts only when no pixel of the other picture beside it matches.
    static void ExpectAlike(const wxImage& a, const wxImage& b, const std::string& what)
    {
        ASSERT_TRUE(a.IsOk() && b.IsOk() && a.GetSize() == b.GetSize()) << what;
        const stale::Difference d = stale::CompareNear(stale::Pixels(a), stale::Pixels(b), a.GetWidth());
        EXPECT_EQ(d.pixels, 0) << what << ": " << d.Text();
    }
    void PressAt(PointF map)
    {
        MoveTo(map);
        wxUIActionSimulator().MouseDown();
        PumpFor(60);
        Settle();
    }
    void Release()
    {
        wxUIActionSimulator().MouseUp();
        PumpFor(100);
        Settle();
    }
    // The pointer moved to the map point in steps, the left button held.
    void DragTo(PointF from, PointF to, int steps = 6)
    {
        wxUIActionSimulator sim;
        for (int i = 1; i <= steps; ++i) {
            const float t = float(i) / float(steps);
            const wxPoint screen =
                OnScreen(PointF(from.X + (to.X - from.X) * t, from.Y + (to.Y - from.Y) * t));
            sim.MouseMove(screen);
            PumpUntil([&] { return wxGetMousePosition() == screen; }, 2000);
            PumpFor(30);
        }
        Settle();
    }
    // The map window against the same window after the whole map is composed and painted again:
    // nothing of a tool's drawing is left on it.
    void ExpectAsAWholeRepaint(const char* what)
    {
        // the whole window but for the strips where the overlay scroll bars show as the pointer
        // moves
        const auto inside = [this] {
            const wxImage image = MapOnScreen();
            return image.IsOk() ? image.GetSubImage(wxRect(0, 0, image.GetWidth() - 24, image.GetHeight() - 24))
                                : image;
        };
        const wxImage shown = inside();
        view->TriggerScreenUpdate(SCREEN_UPDATE_FULL, nullptr, PointF(-1, -1));
        ExpectAlike(shown, inside(), what);
    }
    void Key(int key)
    {
        wxUIActionSimulator().Char(key);
        PumpFor(100);
        Settle();
    }

    // The ways the toolkit paints the map window again whole, the pointer left where it is; each
    // checks that the window then shows what it showed before.
    void ExpectKeptThroughWholeRepaints(const wxImage& shown)
    {
        {
            SCOPED_TRACE("the map window refreshed and updated");
            window->Refresh();
            window->Update();
            ExpectAlike(shown, Now(), "after");
        }
        {
            SCOPED_TRACE("a window dragged over the map and away");
            // along the top of the map, clear of the pointer (leaving the map window takes the
            // creation tools' previews away)
            const wxPoint corner = window->ClientToScreen(wxPoint(0, 0));
            auto* over = new wxFrame(nullptr, wxID_ANY, "over", corner + wxPoint(0, 30), wxSize(200, 150),
                                     wxFRAME_NO_TASKBAR | wxSTAY_ON_TOP | wxBORDER_NONE);
            over->SetBackgroundColour(*wxRED);
            over->Show();
            PumpFor(150);
            for (int i = 1; i <= 4; ++i) {
                over->Move(corner + wxPoint(70 * i, 30));
                PumpFor(80);
            }
            over->Destroy();
            PumpFor(200);
            Settle();
            ExpectAlike(shown, Now(), "after");
        }
        {
            SCOPED_TRACE("the frame made narrower and wide again");
            const wxRect was = frame->GetRect();
            frame->SetSize(wxRect(was.x, was.y, was.width - 160, was.height - 80));
            PumpFor(200);
            Settle();
            ExpectAlike(shown, Now(), "narrower");
            frame->SetSize(was);
            PumpFor(200);
            Settle();
            ExpectAlike(shown, Now(), "wide again");
        }
    }
};

// The line of the measure tool, from its click to the pointer.
TEST_F(ToolInProgressRepaint, TheMeasuredLineStaysShownThroughWholeRepaints)
{
    const wxImage before = Now();
    frame->ToolSelection(TOOL_MEASURE, TOOL_TYPE_EDIT, true, false);
    PumpFor(50);
    window->SetFocus();
    Click(PointF(120, 110));
    MoveTo(PointF(380, 300));
    Settle();
    const wxImage shown = Now();
    ASSERT_GT(viewtest::DifferingPixels(before, shown), 0) << "no line drawn to the pointer";
    ExpectKeptThroughWholeRepaints(shown);
    Key(WXK_ESCAPE);
    EXPECT_EQ(viewtest::DifferingPixels(before, Now()), 0) << "the line given up stays drawn";
}

// The rubber band of a box selection, dragged and held.
TEST_F(ToolInProgressRepaint, TheBoxSelectBandStaysShownThroughWholeRepaints)
{
    const wxImage before = Now();
    frame->ToolSelection(TOOL_BOX_SELECT, TOOL_TYPE_EDIT, true, false);
    PumpFor(50);
    window->SetFocus();
    PressAt(PointF(100, 90));
    DragTo(PointF(100, 90), PointF(360, 280));
    const wxImage shown = Now();
    ASSERT_GT(viewtest::DifferingPixels(before, shown), 0) << "no band drawn to the pointer";
    ExpectKeptThroughWholeRepaints(shown);
    Release();
    EXPECT_EQ(viewtest::DifferingPixels(before, Now()), 0) << "the band stays drawn after the release";
}

// The rubber band of the creation tools after two clicks, and nothing left of it once given up.
TEST_F(ToolInProgressRepaint, TheCreationToolsBandsStayShownThroughWholeRepaints)
{
    for (ToolSubType tool : {TOOL_ROAD, TOOL_RIVER, TOOL_LANDMASS, TOOL_REGION, TOOL_WALL}) {
        SCOPED_TRACE(int(tool));
        const wxImage before = Now();
        Choose(tool);
        Click(PointF(110, 100));
        Click(PointF(260, 130));
        MoveTo(PointF(330, 290));
        Settle();
        const wxImage shown = Now();
        ASSERT_GT(viewtest::DifferingPixels(before, shown), 0) << "nothing drawn";
        ExpectKeptThroughWholeRepaints(shown);
        // Escape leaves the tool, which finishes the item
        Key(WXK_ESCAPE);
        ExpectAsAWholeRepaint("something of the band left after Escape");
    }
}

// The feature tool's artwork that follows the pointer before a click; it is gone, and a whole
// repaint brings none back, once the pointer has left the map, the tool has changed or the
// artwork has been placed.
TEST_F(ToolInProgressRepaint, TheFeatureArtworkStaysShownThroughWholeRepaints)
{
    const wxImage before = Now();
    // the library holds the folder of the artwork a new map's feature record names
    CTileImageList* library = frame->GetFeatureImageList();
    if (library->GetCount() == 0)
        library->AddTileFolder(wxString(VLT_RESOURCES_DIR) + "/Features/Zovud Uzudazo Dediz/Other Symbols");
    Choose(TOOL_FEATURE, kDefaults);
    GetViewHost().tools.feature.ToolMode = FEATURE_TOOL_SINGLE;
    const auto showArtwork = [&] {
        MoveTo(PointF(300, 270));
        MoveTo(PointF(330, 290));
        Settle();
        const wxImage shown = Now();
        EXPECT_GT(viewtest::DifferingPixels(before, shown), 0) << "no artwork at the pointer";
        return shown;
    };
    const auto expectNoneAfterWholeRepaints = [&](const char* what) {
        window->Refresh();
        window->Update();
        PumpFor(50);
        EXPECT_EQ(viewtest::DifferingPixels(before, Now()), 0) << what;
    };
    ExpectKeptThroughWholeRepaints(showArtwork());
    {
        SCOPED_TRACE("the pointer off the map");
        // just above the map window, on the frame
        MovePointerAndSettle(window->GetScreenPosition() + wxPoint(100, -8));
        PumpFor(100);
        Settle();
        EXPECT_EQ(viewtest::DifferingPixels(before, Now()), 0) << "the artwork stays after the pointer left";
        expectNoneAfterWholeRepaints("the artwork drawn again off the pointer");
    }
    {
        SCOPED_TRACE("another tool chosen");
        showArtwork();
        frame->ToolSelection(TOOL_BOX_SELECT, TOOL_TYPE_EDIT, true, false);
        PumpFor(100);
        Settle();
        expectNoneAfterWholeRepaints("the artwork drawn again for another tool");
    }
    {
        SCOPED_TRACE("the artwork placed");
        Choose(TOOL_FEATURE, kDefaults);
        GetViewHost().tools.feature.ToolMode = FEATURE_TOOL_SINGLE;
        showArtwork();
        Click(PointF(330, 290));
        Settle();
        ASSERT_EQ(List(ITEM_FEATURE).size(), 1u);
        ExpectAsAWholeRepaint("the artwork left over the placed feature");
    }
}

// A river with a delta begun on an island: its preview paints draw the island (the landmass
// handed to them) live under the river being drawn, and so does a whole repaint.
TEST_F(ToolInProgressRepaint, TheRiversIslandStaysShownThroughWholeRepaints)
{
    Choose(TOOL_LANDMASS);
    const PointF corners[] = {PointF(60, 60), PointF(470, 70), PointF(460, 380), PointF(70, 370)};
    for (const PointF& p : corners)
        Click(p);
    Click(corners[0]);
    PumpFor(200);
    Settle();
    ASSERT_EQ(doc->DocVarsGetPointer()->m_landmasses.size(), 2u) << "no island drawn";
    const wxImage before = Now();
    Choose(TOOL_RIVER, PEN_FRACTAL);
    GetViewHost().tools.river.m_Delta = true;
    Click(PointF(180, 160));
    MoveTo(PointF(300, 250));
    MoveTo(PointF(330, 270));
    Settle();
    const wxImage shown = Now();
    ASSERT_GT(viewtest::DifferingPixels(before, shown), 0) << "nothing drawn";
    ExpectKeptThroughWholeRepaints(shown);
    Key(WXK_ESCAPE);
    ExpectAsAWholeRepaint("something of the river left after Escape");
}

} // namespace

// A freehand stroke of the creation tools, drawn by dragging, at zoom 1, zoomed out and zoomed
// in: while it is dragged, once the button is up and once the tool is left with Escape, the
// window shows what a whole repaint of it shows (no pixels of the stroke left past its last point
// or after it has ended).
TEST_F(ToolInProgressRepaint, AFreehandStrokeLeavesNoTail)
{
    // the strokes of each view in a part of the map of their own
    struct Shown {
        double zoom;
        wxPoint scroll;
        PointF first;  // where the first stroke starts; each next one starts 90 window pixels lower
        std::vector<ToolSubType> tools;
    };
    const Shown views[] = {{1.0, {0, 0}, {120, 60}, {TOOL_REGION, TOOL_ROAD, TOOL_LANDMASS, TOOL_RIVER}},
                           {0.5, {0, 0}, {700, 300}, {TOOL_REGION, TOOL_LANDMASS}},
                           {2.0, {1300, 1700}, {700, 900}, {TOOL_REGION, TOOL_RIVER}}};
    for (const Shown& shown : views) {
        SCOPED_TRACE(shown.zoom);
        view->ZoomTo(PointF(0, 0), shown.zoom);
        view->SetScrollPosition(shown.scroll);
        PumpFor(100);
        Settle();
        const float z = float(shown.zoom);
        PointF start = shown.first;
        for (ToolSubType tool : shown.tools) {
            SCOPED_TRACE(int(tool));
            // window pixels from the stroke's start, in the map's
            const auto map = [&](float dx, float dy) { return PointF(start.X + dx / z, start.Y + dy / z); };
            Choose(tool, PEN_FREEHAND);
            PressAt(map(0, 0));
            PointF at = map(0, 0);
            for (int i = 1; i <= 8; ++i) {
                const PointF next = map(30.0f * i, 30.0f * std::sin(i * 0.9f));
                DragTo(at, next, 3);
                at = next;
            }
            ExpectAsAWholeRepaint("while dragged");
            DragTo(at, PointF(at.X - 40 / z, at.Y + 30 / z), 3);
            Release();
            ExpectAsAWholeRepaint("after the release");
            MoveTo(map(340, 60));
            Settle();
            ExpectAsAWholeRepaint("the pointer moved on");
            Key(WXK_ESCAPE);
            ExpectAsAWholeRepaint("after Escape");
            start.Y += 90 / z;
        }
    }
}
