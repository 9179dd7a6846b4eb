// The mini map's black frame around the part of the map in view, read off the screen: with the
// rulers shown or not, at several zooms and scroll positions, it covers exactly the map that the
// map window shows (the rulers' strips show none of it) and never reaches past the thumbnail.
#include <cmath>
#include <wx/image.h>
#include <wx/uiaction.h>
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


// The part of the map that the map window shows, in map pixels: its client area but the rulers'
// strips, cut to the map; and the same on the mini map's thumbnail, centred in the pane.
wxRect ExpectedFrame(CVLTView* view, CMiniMapWnd* mini)
{
    const wxSize map = view->GetMapSize(), client = view->GetScrolledWindow()->GetClientSize();
    const float strip = view->GetRulerOffset().X;
    const Gdiplus::PointF first = view->ViewToMapCoordinates(Gdiplus::PointF(strip, strip));
    const Gdiplus::PointF end = view->ViewToMapCoordinates(Gdiplus::PointF(float(client.x), float(client.y)));
    const double left = std::max(0.0, double(first.X)), top = std::max(0.0, double(first.Y));
    const double right = std::min(double(map.x), double(end.X)), bottom = std::min(double(map.y), double(end.Y));
    const int tw = int(mini->GetThumbnail()->GetWidth()), th = int(mini->GetThumbnail()->GetHeight());
    const wxSize pane = mini->GetClientSize();
    const int x0 = (pane.x - tw) / 2, y0 = (pane.y - th) / 2;
    const double sx = double(tw) / map.x, sy = double(th) / map.y;
    return wxRect(wxPoint(x0 + int(std::lround(left * sx)), y0 + int(std::lround(top * sy))),
                  wxPoint(x0 + int(std::lround(right * sx)), y0 + int(std::lround(bottom * sy))));
}

std::string Text(const wxRect& r)
{
    return std::to_string(r.x) + "," + std::to_string(r.y) + " to " + std::to_string(r.GetRight()) + "," +
           std::to_string(r.GetBottom());
}

// The black frame read off the pane, once the toolkit drew it, covers the part of the map in view
// within a pixel and stays on the thumbnail; the frame read is returned.
wxRect ExpectFrameOverTheMapInView(CVLTView* view, CMiniMapWnd* mini, const std::string& what)
{
    EXPECT_NE(mini->GetThumbnail(), nullptr) << what;
    if (mini->GetThumbnail() == nullptr)
        return wxRect();
    const wxRect expected = ExpectedFrame(view, mini);
    const int tw = int(mini->GetThumbnail()->GetWidth()), th = int(mini->GetThumbnail()->GetHeight());
    const wxSize pane = mini->GetClientSize();
    const int x0 = (pane.x - tw) / 2, y0 = (pane.y - th) / 2;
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
    const std::string full = what + ": frame " + Text(shown) + ", in view " + Text(expected) + ", thumbnail " +
                             std::to_string(x0) + "," + std::to_string(y0) + " " + std::to_string(tw) + "x" +
                             std::to_string(th);
    EXPECT_FALSE(shown.IsEmpty()) << full;
    EXPECT_NEAR(shown.x, expected.x, 1) << full;
    EXPECT_NEAR(shown.y, expected.y, 1) << full;
    EXPECT_NEAR(shown.GetRight(), expected.GetRight(), 1) << full;
    EXPECT_NEAR(shown.GetBottom(), expected.GetBottom(), 1) << full;
    EXPECT_LE(shown.GetRight(), x0 + tw) << full << ": past the thumbnail";
    EXPECT_LE(shown.GetBottom(), y0 + th) << full << ": past the thumbnail";
    return shown;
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

        const std::string what = std::string(c.rulers ? "rulers" : "no rulers") + ", zoom " +
                                 std::to_string(c.zoom) + ", scrolled to " + std::to_string(c.fx) + "," +
                                 std::to_string(c.fy);
        ExpectFrameOverTheMapInView(view, mini, what);
    }
}

// Maps wider than tall and taller than wide (the rulers shown) at odd zooms, after Fit To Screen and after the frame
// is resized: the frame covers what the map window shows, and a press on the thumbnail brings
// that point of the map to the middle of the map window, where the frame then centres; so does a
// drag over the thumbnail, where it ends.
TEST_F(MapFrameFixture, MiniMapFrameAtOddZoomsAndAPressScrollsThere)
{
    RecordingFrame* frame = MakeMapFrame();
    frame->SetSize(wxSize(1200, 800));
    PumpFor(100);
    int centred = 0;
    for (const wxSize size : {wxSize(3000, 700), wxSize(700, 2600)}) {
        CVizOdirazaDoc* doc = NewBlankMap(frame, size.x, size.y);
        ASSERT_NE(doc, nullptr);
        auto* view = dynamic_cast<CVLTView*>(doc->GetFirstView());
        ASSERT_NE(view, nullptr);
        CMiniMapWnd* mini = frame->m_miniMapWnd;
        CMapWindow* window = view->GetScrolledWindow();
        // the taller map with the rulers shown
        if (size.y > size.x)
            SendMenuCommand(frame, 8086);  // View > Show Rulers
        ASSERT_EQ(view->GetRulerOffset().X > 0.0f, size.y > size.x);
        const std::string map = std::to_string(size.x) + " x " + std::to_string(size.y) +
                                (size.y > size.x ? ", rulers" : "");
        struct Step {
            const char* what;
            double zoom;  // 0: Fit To Screen; negative: the frame resized, then Fit To Screen
        } steps[] = {{"1 %", 0.01}, {"33 %", 0.33}, {"150 %", 1.5}, {"800 %", 8.0}, {"fit", 0}, {"resized", -1}};
        for (const Step& step : steps) {
            const std::string what = map + ", " + step.what;
            if (step.zoom > 0) {
                view->ZoomTo(Gdiplus::PointF(0, 0), step.zoom);
            } else {
                if (step.zoom < 0) {
                    frame->SetSize(wxSize(900, 640));
                    PumpFor(200);
                }
                SendMenuCommand(frame, 8101);  // View > Fit To Screen
            }
            Settle();
            // the map scrolled to its middle
            const wxSize virt = window->GetVirtualSize(), client = window->GetClientSize();
            view->SetScrollPosition(wxPoint(std::max(0, virt.x - client.x) / 2, std::max(0, virt.y - client.y) / 2));
            view->TriggerScreenUpdate(SCREEN_UPDATE_VIEW, nullptr, Gdiplus::PointF(-1, -1));
            Settle();
            ExpectFrameOverTheMapInView(view, mini, what);
            if (::testing::Test::HasFailure())
                return;
            if (mini->GetThumbnail() == nullptr || (virt.x <= client.x && virt.y <= client.y))
                continue;  // nothing to scroll

            // presses on the thumbnail, away from its edges
            const int tw = int(mini->GetThumbnail()->GetWidth()), th = int(mini->GetThumbnail()->GetHeight());
            const wxSize pane = mini->GetClientSize();
            const int x0 = (pane.x - tw) / 2, y0 = (pane.y - th) / 2;
            for (const auto& [fx, fy] : {std::pair{0.5, 0.5}, std::pair{0.3, 0.6}, std::pair{0.7, 0.4}}) {
                const wxPoint press(x0 + int(tw * fx), y0 + int(th * fy));
                wxUIActionSimulator sim;
                if (fx == 0.7) {
                    // the last one dragged to from the one before, the button held
                    sim.MouseDown();
                    PumpFor(50);
                    const wxPoint from = wxGetMousePosition(), to = mini->ClientToScreen(press);
                    for (int i = 1; i <= 5; ++i) {
                        sim.MouseMove(from + (to - from) * i / 5);
                        PumpFor(40);
                    }
                    MovePointerAndSettle(to);
                    sim.MouseUp();
                } else {
                    MovePointerAndSettle(mini->ClientToScreen(press));
                    sim.MouseClick();
                }
                Settle();
                const std::string at = what + ", pressed at " + std::to_string(press.x) + "," + std::to_string(press.y);
                const wxRect shown = ExpectFrameOverTheMapInView(view, mini, at);
                // the map point under the press is in the middle of the map window, unless the
                // map reaches no further
                const float strip = view->GetRulerOffset().X;
                const wxSize c = window->GetClientSize();
                const Gdiplus::PointF middle =
                    view->ViewToMapCoordinates(Gdiplus::PointF((strip + c.x) / 2.0f, (strip + c.y) / 2.0f));
                const double wantX = double(press.x - x0) * size.x / tw, wantY = double(press.y - y0) * size.y / th;
                const double spanX = (c.x - strip) / view->GetZoom(), spanY = (c.y - strip) / view->GetZoom();
                const double pixel = double(size.x) / tw + 1.0;  // a thumbnail pixel in map pixels
                if (spanX < size.x && wantX > spanX / 2 + pixel && wantX < size.x - spanX / 2 - pixel) {
                    EXPECT_NEAR(middle.X, wantX, 2 * pixel) << at << ": the middle of the window shows x " << middle.X;
                    ++centred;
                }
                if (spanY < size.y && wantY > spanY / 2 + pixel && wantY < size.y - spanY / 2 - pixel) {
                    EXPECT_NEAR(middle.Y, wantY, 2 * pixel) << at << ": the middle of the window shows y " << middle.Y;
                    ++centred;
                }
                // and the frame is centred on the press
                if (spanX < size.x && spanY < size.y && centred > 0) {
                    EXPECT_NEAR(shown.x + shown.width / 2.0, press.x, 2) << at << ": frame " << Text(shown);
                }
            }
        }
        frame->SetSize(wxSize(1200, 800));
        PumpFor(200);
    }
    EXPECT_GT(centred, 10) << "presses whose place the window could centre";
}
