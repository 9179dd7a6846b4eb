// View > Fit To Screen in a shown frame: afterwards the whole map shows in the map window, with
// nothing left to scroll, with and without the rulers, and the map centred beside its rulers.
#include <algorithm>
#include <gtest/gtest.h>
#include "FrameDriving.h"
#include "gdiplus/Gdiplus.h"
#include "view/MapWindow.h"
#include "view/VLTView.h"

using Gdiplus::PointF;

namespace {

class FitToScreen : public MapFrameFixture
{
};

TEST_F(FitToScreen, TheWholeMapShowsWithAndWithoutTheRulers)
{
    RecordingFrame* frame = MakeMapFrame();
    ASSERT_NE(NewBlankMap(frame, 3000, 2000), nullptr);
    auto* view = dynamic_cast<CVLTView*>(wxDocManager::GetDocumentManager()->GetCurrentView());
    ASSERT_NE(view, nullptr);
    CMapWindow* window = view->GetScrolledWindow();
    ASSERT_NE(window, nullptr);
    // a frame as large as the screen, so that the map window has room beside the panes
    frame->SetSize(wxGetClientDisplayRect());
    PumpUntil([&] { return window->GetClientSize().x > 300 && window->GetClientSize().y > 200; }, 2000);
    ASSERT_GT(window->GetClientSize().x, 300);

    for (bool rulers : {false, true}) {
        SCOPED_TRACE(rulers ? "rulers shown" : "no rulers");
        if (rulers)
            SendMenuCommand(frame, 8086);
        // at actual pixels the map is larger than the window: both scroll bars show
        SendMenuCommand(frame, 8100);
        Settle();
        ASSERT_TRUE(window->HasScrollbar(wxHORIZONTAL) && window->HasScrollbar(wxVERTICAL));

        SendMenuCommand(frame, 8101);
        Settle();
        const wxSize client = window->GetClientSize();
        const int ruler = rulers ? int(20 * window->GetContentScaleFactor()) : 0;
        const double z = view->GetZoom();
        // the zoomed map and the ruler strip lie inside the window: its right and bottom edges show
        EXPECT_LE(int(3000 * z) + ruler, client.x) << "zoom " << z << ", client " << client.x << " x " << client.y;
        EXPECT_LE(int(2000 * z) + ruler, client.y) << "zoom " << z << ", client " << client.x << " x " << client.y;
        const wxSize shown = window->GetVirtualSize();
        EXPECT_LE(shown.x, client.x);
        EXPECT_LE(shown.y, client.y);
        // and it fills the window in one direction, less the 2 pixels the fit keeps
        EXPECT_GE(std::max(int(3000 * z) + ruler + 3 - client.x, int(2000 * z) + ruler + 3 - client.y), 0);
        // and the map lies inside it, the rulers beside it: the window's far corner shows the
        // map's far corner or what lies beyond (the centring leaves no part of the map out of reach)
        const PointF corner = view->ViewToMapCoordinates(PointF(float(client.x), float(client.y)));
        EXPECT_GE(corner.X, float(int(3000 * z) / z) - 0.01f);
        EXPECT_GE(corner.Y, float(int(2000 * z) / z) - 0.01f);
        const PointF origin = view->ViewToMapCoordinates(PointF(float(ruler), float(ruler)));
        EXPECT_LE(origin.X, 0.01f);
        EXPECT_LE(origin.Y, 0.01f);
        // a second fit, now without scroll bars, keeps that zoom
        SendMenuCommand(frame, 8101);
        Settle();
        EXPECT_EQ(z, view->GetZoom());
    }
}

} // namespace
