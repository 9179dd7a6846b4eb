// The mini map's black frame around the part of the map in view, read off the screen: with the
// rulers shown or not, at several zooms and scroll positions, it covers exactly the map that the
// map window shows (the rulers' strips show none of it) and never reaches past the thumbnail.
#include <cmath>
#include <wx/image.h>
#include "FrameDriving.h"
#include "windows/MiniMapWnd.h"

namespace viewtest {
// tests/view/ScreenPixels.cpp
wxImage ReadScreen(const wxRect& rect);
}

namespace {

// The bounds of the black pixels of the image (the frame is the only black drawn), in its pixels.
wxRect BlackBounds(const wxImage& image)
{
    int left = image.GetWidth(), top = image.GetHeight(), right = -1, bottom = -1;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            if (image.GetRed(x, y) < 24 && image.GetGreen(x, y) < 24 && image.GetBlue(x, y) < 24) {
                left = std::min(left, x);
                top = std::min(top, y);
                right = std::max(right, x);
                bottom = std::max(bottom, y);
            }
    return right < 0 ? wxRect() : wxRect(wxPoint(left, top), wxPoint(right, bottom));
}

} // namespace

TEST_F(MapFrameFixture, MiniMapFrameShowsExactlyThePartOfTheMapInView)
{
    RecordingFrame* frame = MakeMapFrame();
    frame->SetSize(wxSize(1200, 800));
    PumpFor(100);
    CVizOdirazaDoc* doc = NewBlankMap(frame, 1600, 1200);
    ASSERT_NE(doc, nullptr);
    auto* view = dynamic_cast<CVLTView*>(doc->GetFirstView());
    ASSERT_NE(view, nullptr);
    CMiniMapWnd* mini = frame->m_miniMapWnd;
    ASSERT_NE(mini, nullptr);
    CMapWindow* window = view->GetScrolledWindow();
    const wxSize map = view->GetMapSize();

    struct Case {
        bool rulers;
        double zoom;
        double fx, fy;  // the scroll position as a fraction of its range
    } cases[] = {
        {false, 1.0, 0.0, 0.0}, {false, 1.0, 1.0, 1.0}, {false, 2.0, 0.5, 0.3}, {true, 1.0, 0.0, 0.0},
        {true, 1.0, 1.0, 1.0},  {true, 1.0, 0.4, 0.7},  {true, 2.0, 1.0, 1.0},  {true, 0.6, 1.0, 1.0},
        {true, 0.25, 0.0, 0.0},
    };
    bool rulers = view->GetRulerOffset().X > 0.0f;
    for (const Case& c : cases) {
        if (rulers != c.rulers) {
            SendMenuCommand(frame, 8086);  // View > Show Rulers
            rulers = c.rulers;
        }
        ASSERT_EQ(view->GetRulerOffset().X > 0.0f, c.rulers);
        view->ZoomTo(Gdiplus::PointF(0, 0), c.zoom);
        Settle();
        const wxSize virt = window->GetVirtualSize(), client = window->GetClientSize();
        view->SetScrollPosition(wxPoint(int(std::max(0, virt.x - client.x) * c.fx),
                                        int(std::max(0, virt.y - client.y) * c.fy)));
        view->TriggerScreenUpdate(SCREEN_UPDATE_VIEW, nullptr, Gdiplus::PointF(-1, -1));
        Settle();
        ASSERT_NE(mini->GetThumbnail(), nullptr);

        // what the map window shows of the map, in map pixels: its client area but the rulers'
        // strips, cut to the map
        const float strip = view->GetRulerOffset().X;
        const Gdiplus::PointF first = view->ViewToMapCoordinates(Gdiplus::PointF(strip, strip));
        const Gdiplus::PointF end = view->ViewToMapCoordinates(Gdiplus::PointF(float(client.x), float(client.y)));
        const double left = std::max(0.0, double(first.X)), top = std::max(0.0, double(first.Y));
        const double right = std::min(double(map.x), double(end.X)), bottom = std::min(double(map.y), double(end.Y));

        // the same on the thumbnail, centred in the pane
        const int tw = int(mini->GetThumbnail()->GetWidth()), th = int(mini->GetThumbnail()->GetHeight());
        const wxSize pane = mini->GetClientSize();
        const int x0 = (pane.x - tw) / 2, y0 = (pane.y - th) / 2;
        const double sx = double(tw) / map.x, sy = double(th) / map.y;
        const wxRect expected(wxPoint(x0 + int(std::lround(left * sx)), y0 + int(std::lround(top * sy))),
                              wxPoint(x0 + int(std::lround(right * sx)), y0 + int(std::lround(bottom * sy))));

        // the pane is painted when the toolkit next draws the frame
        const auto near = [](const wxRect& a, const wxRect& b) {
            return std::abs(a.x - b.x) <= 1 && std::abs(a.y - b.y) <= 1 && std::abs(a.GetRight() - b.GetRight()) <= 1 &&
                   std::abs(a.GetBottom() - b.GetBottom()) <= 1;
        };
        wxRect shown;
        PumpUntil(
            [&] {
                shown = BlackBounds(viewtest::ReadScreen(wxRect(mini->ClientToScreen(wxPoint(0, 0)), pane)));
                return near(shown, expected);
            },
            1500);
        const std::string what = std::string(c.rulers ? "rulers" : "no rulers") + ", zoom " +
                                 std::to_string(c.zoom) + ", scrolled to " + std::to_string(c.fx) + "," +
                                 std::to_string(c.fy) + ": frame " + std::to_string(shown.x) + "," +
                                 std::to_string(shown.y) + " to " + std::to_string(shown.GetRight()) + "," +
                                 std::to_string(shown.GetBottom()) + ", in view " + std::to_string(expected.x) +
                                 "," + std::to_string(expected.y) + " to " + std::to_string(expected.GetRight()) +
                                 "," + std::to_string(expected.GetBottom()) + ", thumbnail " + std::to_string(x0) +
                                 "," + std::to_string(y0) + " " + std::to_string(tw) + "x" + std::to_string(th);
        ASSERT_FALSE(shown.IsEmpty()) << what;
        EXPECT_NEAR(shown.x, expected.x, 1) << what;
        EXPECT_NEAR(shown.y, expected.y, 1) << what;
        EXPECT_NEAR(shown.GetRight(), expected.GetRight(), 1) << what;
        EXPECT_NEAR(shown.GetBottom(), expected.GetBottom(), 1) << what;
        EXPECT_LE(shown.GetRight(), x0 + tw) << what << ": past the thumbnail";
        EXPECT_LE(shown.GetBottom(), y0 + th) << what << ": past the thumbnail";
    }
}
