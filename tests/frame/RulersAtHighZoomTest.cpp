// The rulers of a map zoomed far in: every paint of the map window (a scroll step, a wheel notch, a
// pan step) draws both strips again, and what it draws is the part of the rulers in the window,
// however long the whole rulers are at that zoom.
#include "ScreenStaleSupport.h"
#include "view/overlays/RulerOverlay.h"
#include "view/overlays/RulerSettings.h"

using namespace Gdiplus;

namespace {

class RulersAtHighZoom : public stale::Fixture
{
protected:
    // The screen's ruler strip pixels against the same rulers drawn whole (every tick and label
    // of the map's length at this zoom) and cut at the scroll position: the pixels that differ.
    long StripsAgainstWholeRulers(std::string* first)
    {
        const wxImage shot = MapOnScreen();
        if (!shot.IsOk())
            return -1;
        const wxSize map = view->GetMapSize();
        const double z = view->GetZoom();
        const double s = window->GetContentScaleFactor();
        const int RW = int(20 * s);
        const wxPoint scroll = view->GetScrollPosition();
        const int across = int(map.x * z) + RW, down = int(map.y * z) + RW;
        CRulerOverlay whole;
        whole.SetVisible(true);
        CRulerSettings settings;
        settings.units = view->GetRulerUnits();
        whole.Set(settings);
        whole.SetMapResolution(view->GetMapProperties().m_resolution);
        whole.SetMapUnits(view->GetMapProperties().m_mapUnitValue, view->GetMapProperties().m_worldUnitValue);
        // each strip drawn into a target of its own length: a window as large as the scaled map
        Bitmap top(across, RW, PixelFormat32bppPARGB), left(RW, down, PixelFormat32bppPARGB);
        for (Bitmap* target : {&top, &left}) {
            Graphics graphics(target);
            graphics.SetSmoothingMode(SmoothingModeNone);
            graphics.SetInterpolationMode(InterpolationModeNearestNeighbor);
            graphics.SetPixelOffsetMode(PixelOffsetModeHalf);
            whole.DrawRulerOverlay(&graphics, map, wxPoint(0, 0), wxRect(0, 0, across + 10, down + 10), PointF(0, 0),
                                   z, 1.0, false, false, s);
        }
        // (the strips' far ends and the corner square lie where the window's rulers start and end,
        // and the scroll bars may be drawn over the window's far edges)
        long wrong = 0;
        const auto compare = [&](Bitmap& oracle, int u, int v, int ou, int ov) {
            Color c;
            oracle.GetPixel(ou, ov, &c);
            const bool same = std::abs(int(c.GetR()) - shot.GetRed(u, v)) <= 2 &&
                              std::abs(int(c.GetG()) - shot.GetGreen(u, v)) <= 2 &&
                              std::abs(int(c.GetB()) - shot.GetBlue(u, v)) <= 2;
            if (!same && wrong++ == 0)
                *first = "window (" + std::to_string(u) + ", " + std::to_string(v) + ")";
        };
        for (int v = 1; v < RW - 1; ++v)
            for (int u = RW + 1; u < shot.GetWidth() - 16; ++u)
                compare(top, u, v, scroll.x + u, v);
        for (int v = RW + 1; v < shot.GetHeight() - 16; ++v)
            for (int u = 1; u < RW - 1; ++u)
                compare(left, u, v, u, scroll.y + v);
        return wrong;
    }
};

// A map of 1,600 x 1,200 at 2,000 %: rulers of 32,000 and 24,000 pixels, of which the window shows
// a thousand or so. A paint draws the labels along the part in view, not the 1,400 of the whole
// rulers, and shows what the whole rulers show there: at the map's corner, in the middle, at its
// far corner, at 300 % and after a scroll step.
TEST_F(RulersAtHighZoom, APaintDrawsTheLabelsInTheWindowAndShowsTheWholeRulersThere)
{
    Open(1600, 1200);
    Menu(8086);  // View > Show Rulers
    ASSERT_TRUE(view->GetRulerOverlay()->GetVisible());
    const struct {
        double zoom;
        PointF at;
    } cases[] = {{20.0, PointF(0, 0)}, {20.0, PointF(800, 600)}, {20.0, PointF(1600, 1200)}, {3.0, PointF(777, 555)}};
    for (const auto& c : cases) {
        SCOPED_TRACE("zoom " + std::to_string(c.zoom) + " at " + std::to_string(c.at.X) + ", " +
                     std::to_string(c.at.Y));
        view->ZoomTo(c.at, c.zoom);
        Settle();
        window->Refresh(false);
        window->Update();
        // the labels a strip shows: one a major spacing along the window's length and the
        // ruler's width, and those that begin up to a label's length (80 pixels at most) before
        // the window and reach into it
        const RulerScale scale = view->GetRulerOverlay()->GetRulerScale(view->GetMapSize().x, c.zoom);
        const wxSize client = window->GetClientSize();
        const double strip = view->GetRulerOffset().X + 80;
        const int inView = int((client.x + strip) / scale.major) + int((client.y + strip) / scale.major) + 2 * 2;
        EXPECT_LE(view->GetRulerOverlay()->GetLabelsDrawn(), inView) << "major spacing " << scale.major;
        std::string first;
        EXPECT_EQ(StripsAgainstWholeRulers(&first), 0) << "first at " << first;
    }
    // a scroll step by the scroll bar paints the rulers again, at the new place
    wxScrollWinEvent line(wxEVT_SCROLLWIN_LINEDOWN, 0, wxHORIZONTAL);
    line.SetEventObject(window);
    window->GetEventHandler()->ProcessEvent(line);
    Settle();
    std::string first;
    EXPECT_EQ(StripsAgainstWholeRulers(&first), 0) << "after a scroll step, first at " << first;
}

} // namespace
