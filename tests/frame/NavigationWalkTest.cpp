// Moving about a map as a user does (the rulers and the guidelines dragged out of them): what the
// map window shows stays what the user expects to see.
#include "ScreenStaleSupport.h"

namespace viewtest {
// tests/view/ScreenPixels.cpp
void FocusTopLevel(wxWindow* topLevel);
} // namespace viewtest

using namespace Gdiplus;

namespace {

class NavigationWalk : public stale::Fixture
{
protected:
    // A blank map larger than its window, its rulers shown, the map window holding the focus.
    void OpenWithRulers()
    {
        Open(2400, 1600);
        Menu(8086);
        Settle();
        ASSERT_TRUE(view->GetRulerOverlay()->GetVisible());
        viewtest::FocusTopLevel(frame);
        window->SetFocus();
        Settle();
    }
    // A press on the top ruler above the map point's column, dragged down to the point: a
    // horizontal guideline there.
    void GuidelineFromTopRuler(PointF to)
    {
        const wxPoint onRuler = OnScreen(PointF(to.X, 0)) - wxPoint(0, RulerWidth() / 2);
        MovePointerUntilReceived(onRuler);
        wxUIActionSimulator sim;
        sim.MouseDown();
        PumpFor(60);
        for (int i = 1; i <= 5; ++i) {
            const wxPoint at(onRuler.x, onRuler.y + (OnScreen(to).y - onRuler.y) * i / 5);
            sim.MouseMove(at);
            PumpUntil([&] { return wxGetMousePosition() == at; }, 2000);
            PumpFor(30);
        }
        sim.MouseUp();
        PumpFor(100);
        Settle();
    }
    int RulerWidth() const { return int(window->GetContentScaleFactor() * 20.0); }
};

// A guideline stays drawn where the rubber band of a creation tool is painted across it: the band's
// paint covers a rectangle of the map with the map's picture, which holds no guidelines.
TEST_F(NavigationWalk, GuidelineStaysShownUnderARubberBand)
{
    OpenWithRulers();
    GuidelineFromTopRuler(PointF(300, 200));
    ASSERT_EQ(doc->m_guidelines.size(), 1u);
    // a stretch of the guideline and the rows beside it, left of where the band will cross it
    const wxPoint from = window->ScreenToClient(OnScreen(PointF(120, 190)));
    const wxRect stretch(from, wxSize(60, 21));
    const wxImage before = MapOnScreen().GetSubImage(stretch);
    Choose(TOOL_LINE);
    Click(PointF(100, 100));
    MoveTo(PointF(300, 300));
    PumpFor(100);
    Settle();
    ASSERT_TRUE(view->IsAddingItems());
    EXPECT_EQ(viewtest::DifferingPixels(before, MapOnScreen().GetSubImage(stretch)), 0);
}

// At a whole zoom factor the map window shows the picture of zoom 1 with each pixel made a block
// of that many pixels: the shipped sample from its corner, the rulers shown and hidden.
TEST_F(NavigationWalk, ZoomedViewIsTheZoomOnePictureScaled)
{
    OpenSample("Overland - The Saltmere Isle.vltx");
    for (bool rulers : {true, false}) {
        SCOPED_TRACE(rulers ? "rulers shown" : "rulers hidden");
        if (view->GetRulerOverlay()->GetVisible() != rulers)
            Menu(8086);
        // the map's corner at the window's, one pixel past the ruler strip's outline
        const int r = rulers ? RulerWidth() : 0;
        const int edge = rulers ? 1 : 0;
        view->ZoomTo(PointF(0, 0), 1.0);
        view->SetScrollPosition(wxPoint(0, 0));
        const wxImage one = MapOnScreen();
        ASSERT_TRUE(one.IsOk());
        for (int z : {2, 3, 5}) {
            SCOPED_TRACE(z);
            view->ZoomTo(PointF(0, 0), z);
            view->SetScrollPosition(wxPoint(0, 0));
            const wxImage zoomed = MapOnScreen();
            ASSERT_TRUE(zoomed.IsOk());
            long wrong = 0;
            wxPoint first(-1, -1);
            for (int y = r + edge * z; y < zoomed.GetHeight(); ++y)
                for (int x = r + edge * z; x < zoomed.GetWidth(); ++x) {
                    const int sx = r + (x - r) / z, sy = r + (y - r) / z;
                    if (sx >= one.GetWidth() || sy >= one.GetHeight())
                        continue;
                    const bool same = zoomed.GetRed(x, y) == one.GetRed(sx, sy) &&
                                      zoomed.GetGreen(x, y) == one.GetGreen(sx, sy) &&
                                      zoomed.GetBlue(x, y) == one.GetBlue(sx, sy);
                    if (!same && wrong++ == 0)
                        first = wxPoint(x, y);
                }
            EXPECT_EQ(wrong, 0) << "first at window (" << first.x << ", " << first.y << ")";
        }
    }
}

// The red ticks that show the pointer's place on the rulers go with the pointer when it leaves the
// map window: the strips are then as a whole paint draws them, without ticks.
TEST_F(NavigationWalk, RulerTicksGoWhenThePointerLeavesTheMap)
{
    OpenWithRulers();
    const wxRect strips[] = {wxRect(0, 0, window->GetClientSize().x, RulerWidth()),
                             wxRect(0, 0, RulerWidth(), window->GetClientSize().y)};
    const wxImage fresh = MapOnScreen();
    MoveTo(PointF(300, 200));
    Settle();
    const wxImage over = MapOnScreen();
    ASSERT_GT(viewtest::DifferingPixels(over.GetSubImage(strips[0]), fresh.GetSubImage(strips[0])), 0)
        << "no tick on the top ruler while the pointer is over the map";
    const wxSize screen = wxGetDisplaySize();
    MovePointerUntilReceived(wxPoint(screen.x - 1, screen.y - 1));
    Settle();
    const wxImage left = MapOnScreen();
    for (const wxRect& strip : strips)
        EXPECT_EQ(viewtest::DifferingPixels(left.GetSubImage(strip), fresh.GetSubImage(strip)), 0)
            << "strip at (" << strip.width << " x " << strip.height << ")";
}

} // namespace
