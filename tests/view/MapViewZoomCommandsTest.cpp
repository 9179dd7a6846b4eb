// The View menu's zoom commands: zoom in and out along the table, zoom to a chosen percentage
// kept in single precision, actual pixels and fit to screen, with and without rulers.
#include "ViewCommandSupport.h"
#include "controls/ComboSlider.h"
#include "dialogs/edit/ZoomToDlg.h"
#include "view/overlays/RulerOverlay.h"

using namespace Gdiplus;
using namespace viewtest;

namespace {

struct MapViewZoomCommands : MapViewFixture {
    wxPoint Scroll() const
    {
        int x = 0, y = 0;
        window->GetViewStart(&x, &y);
        return wxPoint(x, y);
    }
    // The map point in the middle of the window.
    PointF Middle()
    {
        const wxSize c = window->GetClientSize();
        return view->ViewToMapCoordinates(PointF(REAL(c.x / 2), REAL(c.y / 2)));
    }
};

TEST_F(MapViewZoomCommands, ZoomInAndOutStopAtTheEndsOfTheTable)
{
    Open();
    view->ZoomTo(PointF(0, 0), 20.0);
    Command(view.get(), 8097);
    EXPECT_DOUBLE_EQ(20.0, view->GetZoom());
    view->ZoomTo(PointF(0, 0), 0.05);
    Command(view.get(), 8098);
    EXPECT_DOUBLE_EQ(0.05, view->GetZoom());
    view->ZoomTo(PointF(0, 0), 1.0);
    Command(view.get(), 8097);
    EXPECT_DOUBLE_EQ(1.1, view->GetZoom());
    Command(view.get(), 8098);
    Command(view.get(), 8098);
    EXPECT_DOUBLE_EQ(0.9, view->GetZoom());
    Pump();
    recorder.types.clear();
    Command(view.get(), 8098);
    Pump();
    // ZoomTo's and the command's own
    EXPECT_EQ(2, recorder.Count(UWM_UPDATE_ZOOM));
    for (int id : {8097, 8098, 8099, 8100, 8101})
        EXPECT_FALSE(Update(view.get(), id).handled) << id;
}

TEST_F(MapViewZoomCommands, ZoomToKeepsTheSinglePrecisionQuotientAndTheCentre)
{
    mapSize = wxSize(2000, 1500);
    Open();
    window->Scroll(600, 500);
    Pump();
    const PointF before = Middle();
    wxString status;
    DialogAnswer answer([&](wxDialog* dialog) {
        auto* zoom = dynamic_cast<CZoomToDlg*>(dialog);
        if (zoom == nullptr)
            return int(wxID_CANCEL);
        status = zoom->GetCombo()->GetValue();
        EXPECT_EQ(8999, zoom->GetId());
        EXPECT_EQ("Zoom To", zoom->GetTitle());
        zoom->GetCombo()->SetValue("33");
        return int(wxID_OK);
    });
    Pump();
    recorder.types.clear();
    Command(view.get(), 8099);
    EXPECT_EQ("100.00%", status);
    EXPECT_EQ(0.33000001311302185, view->GetZoom());
    EXPECT_EQ(wxSize(int(2000 * view->GetZoom()), int(1500 * view->GetZoom())), window->GetVirtualSize());
    Pump();
    EXPECT_EQ(1, recorder.Count(UWM_UPDATE_ZOOM));
    // the zoomed map (660 x 495) is wider than the client: the old centre is in the middle again
    const PointF after = Middle();
    EXPECT_NEAR(before.X, after.X, 4.0);
    EXPECT_NEAR(before.Y, after.Y, 4.0);
}

TEST_F(MapViewZoomCommands, CancelledZoomToChangesNothing)
{
    Open();
    view->ZoomTo(PointF(0, 0), 1.5);
    const wxSize virtualSize = window->GetVirtualSize();
    Pump();
    recorder.types.clear();
    DialogAnswer answer([](wxDialog* dialog) {
        if (auto* zoom = dynamic_cast<CZoomToDlg*>(dialog))
            zoom->GetCombo()->SetValue("400");
        return int(wxID_CANCEL);
    });
    Command(view.get(), 8099);
    EXPECT_DOUBLE_EQ(1.5, view->GetZoom());
    EXPECT_EQ(virtualSize, window->GetVirtualSize());
    Pump();
    EXPECT_EQ(0, recorder.Count(UWM_UPDATE_ZOOM));
}

TEST_F(MapViewZoomCommands, ActualPixelsKeepsTheCentreAndScrollsNotOnASmallMap)
{
    mapSize = wxSize(2000, 1500);
    Open();
    view->ZoomTo(PointF(1000, 750), 0.5);
    Pump();
    const PointF before = Middle();
    Command(view.get(), 8100);
    EXPECT_DOUBLE_EQ(1.0, view->GetZoom());
    EXPECT_FALSE(view->IsZooming());
    EXPECT_EQ(wxSize(2000, 1500), window->GetVirtualSize());
    const PointF after = Middle();
    EXPECT_NEAR(before.X, after.X, 3.0);
    EXPECT_NEAR(before.Y, after.Y, 3.0);

    // a map smaller than the window: no scrolling in either direction
    TearDown();
    mapSize = wxSize(300, 200);
    Open();
    view->ZoomTo(PointF(0, 0), 0.5);
    Command(view.get(), 8100);
    EXPECT_DOUBLE_EQ(1.0, view->GetZoom());
    EXPECT_EQ(wxPoint(0, 0), Scroll());
}

TEST_F(MapViewZoomCommands, FitToScreenFitsTheClientLessTwoPixels)
{
    mapSize = wxSize(2000, 1000);
    clientSize = wxSize(1002, 802);
    Open();
    // a zoom at which the whole map shows: no scroll bars
    view->ZoomTo(PointF(0, 0), 0.25);
    Pump(50);
    ASSERT_EQ(wxSize(1002, 802), window->GetClientSize());
    ASSERT_FALSE(window->HasScrollbar(wxHORIZONTAL) || window->HasScrollbar(wxVERTICAL));
    recorder.types.clear();
    Command(view.get(), 8101);
    EXPECT_DOUBLE_EQ(0.5, view->GetZoom());
    EXPECT_FALSE(view->IsZooming());
    Pump();
    EXPECT_EQ(1, recorder.Count(UWM_UPDATE_ZOOM));

    // with the rulers shown every scrollable size is larger by the ruler width (sizes above the
    // client's, which the window reports at least)
    Command(view.get(), 8086);
    const int ruler = int(20 * window->GetContentScaleFactor());
    Command(view.get(), 8100);
    EXPECT_EQ(wxSize(2000 + ruler, 1000 + ruler), window->GetVirtualSize());
    DialogAnswer answer([](wxDialog* dialog) {
        if (auto* zoom = dynamic_cast<CZoomToDlg*>(dialog))
            zoom->GetCombo()->SetValue("90");
        return int(wxID_OK);
    });
    Command(view.get(), 8099);
    EXPECT_EQ(wxSize(int(2000 * view->GetZoom()) + ruler, int(1000 * view->GetZoom()) + ruler),
              window->GetVirtualSize());

    // with the scroll bars shown the room they take from the client area comes back (none for
    // scroll bars drawn over the window)
    Command(view.get(), 8086);
    Pump(50);
    const wxSize c = window->GetClientSize();
    const bool h = window->HasScrollbar(wxHORIZONTAL), v = window->HasScrollbar(wxVERTICAL);
    ASSERT_TRUE(h && v);
    const wxSize room = window->GetSize() - window->GetWindowBorderSize() - c;
    const float aw = float(c.x - 2 + room.x);
    const float ah = float(c.y - 2 + room.y);
    Command(view.get(), 8101);
    EXPECT_EQ(double(std::min(aw / 2000.0f, ah / 1000.0f)), view->GetZoom());
}

TEST_F(MapViewZoomCommands, FitToScreenInATinyClientKeepsTheZoom)
{
    Open();
    view->ZoomTo(PointF(0, 0), 1.25);
    window->SetSize(2, 2);
    Pump();
    ASSERT_LE(std::min(window->GetClientSize().x, window->GetClientSize().y), 2);
    Command(view.get(), 8101);
    EXPECT_DOUBLE_EQ(1.25, view->GetZoom());
    EXPECT_FALSE(view->IsZooming());
}

} // namespace
