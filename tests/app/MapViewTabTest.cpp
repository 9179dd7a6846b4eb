// File New as the user chooses it: the new map opens in the map view inside a tab of the main
// frame, the window shows the rendered map, the menu bar follows the view, and closing the tab
// closes the document.
#include <gtest/gtest.h>
#include <cstdlib>
#include <memory>
#include <wx/app.h>
#include <wx/docview.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/time.h>
#include <wx/utils.h>
#include "AppTestSupport.h"
#include "app/VizOdirazaDoc.h"
#include "app/WxMyApp.h"
#include "frame/MainFrameWx.h"
#include "gdiplus/Gdiplus.h"
#include "view/MapWindow.h"
#include "view/VLTView.h"
#include "view/ViewHost.h"

namespace viewtest {
// tests/view/ScreenPixels.cpp
wxImage ReadScreen(const wxRect& rect);
bool IsCoveredByOthers(const wxRect& rect);
}

namespace {
void PumpUntil(const std::function<bool()>& done, int milliseconds = 3000)
{
    const wxLongLong end = wxGetLocalTimeMillis() + milliseconds;
    while (!done() && wxGetLocalTimeMillis() < end) {
        wxTheApp->ProcessPendingEvents();
        while (wxTheApp->Pending())
            wxTheApp->Dispatch();
        wxYield();
        wxMilliSleep(10);
    }
}

int ChannelDistance(const wxImage& image, int x, int y, Gdiplus::Color c)
{
    return std::max({std::abs(int(image.GetRed(x, y)) - c.GetR()), std::abs(int(image.GetGreen(x, y)) - c.GetG()),
                     std::abs(int(image.GetBlue(x, y)) - c.GetB())});
}
}

TEST(MapViewTab, FileNewShowsTheRenderedMapInATabAndClosingTheTabClosesTheMap)
{
    wxDocManager* manager = wxDocManager::GetDocumentManager();
    auto* frame = new CMainFrameWx();
    wxTheApp->SetTopWindow(frame);
    frame->Create(manager, nullptr, wxID_ANY, "Veltrana");
    // (at the toolkit's default 800 x 600 the docked panes leave the map's tab about 40 px)
    frame->SetSize(wxSize(1024, 768));
    PumpUntil([&] { return frame->IsShown(); });
    ASSERT_TRUE(frame->IsShown());
    EXPECT_EQ(frame->GetMenuBar()->GetMenuCount(), 4u);
    EXPECT_EQ(GetViewHost().frame, frame) << "the views post to the main frame";

    CNewMapAccepter accept;
    wxCommandEvent menu(wxEVT_MENU, wxID_NEW);
    manager->ProcessEvent(menu);
    PumpUntil([&] { return !manager->GetDocumentsVector().empty(); });
    ASSERT_EQ(manager->GetDocumentsVector().size(), 1u);
    auto* doc = dynamic_cast<CVizOdirazaDoc*>(manager->GetDocumentsVector()[0]);
    ASSERT_NE(doc, nullptr);
    auto* view = dynamic_cast<CVLTView*>(doc->GetFirstView());
    ASSERT_NE(view, nullptr) << "the templates make the map view";
    CMapWindow* window = view->GetScrolledWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetParent(), view->GetFrame()) << "the map window lives in the map's tab";
    PumpUntil([&] { return view->IsInitialized() && frame->GetMenuBar()->GetMenuCount() == 7u; });
    EXPECT_TRUE(view->IsInitialized()) << "a new map gets its first update";
    EXPECT_EQ(frame->GetMenuBar()->GetMenuCount(), 7u) << "the view's start brings the bar with a map";
    EXPECT_TRUE(window->IsShownOnScreen());
    const wxSize client = window->GetClientSize();
    ASSERT_GT(client.x, 40);
    ASSERT_GT(client.y, 40);

    // what the whole-map renderer makes of the map's top-left corner
    const wxSize map = view->GetMapSize();
    ASSERT_GT(map.x, client.x) << "the new map is larger than its window";
    auto expected = std::make_unique<Gdiplus::Bitmap>(client.x, client.y, PixelFormat32bppARGB);
    {
        Gdiplus::Graphics graphics(expected.get());
        ASSERT_TRUE(view->RenderArea(&graphics, Gdiplus::RectF(0, 0, float(client.x), float(client.y)), 1.0, "png",
                                     nullptr, false));
    }

    // the window's pixels, read back from the X server with nothing over them
    const wxRect onScreen(window->ClientToScreen(wxPoint(0, 0)), client);
    wxImage shown;
    for (int attempt = 0; attempt < 20; ++attempt) {
        frame->Raise();
        window->Refresh(false);
        PumpUntil([] { return false; }, 100);
        if (viewtest::IsCoveredByOthers(onScreen))
            continue;
        shown = viewtest::ReadScreen(onScreen);
        if (!viewtest::IsCoveredByOthers(onScreen))
            break;
    }
    ASSERT_TRUE(shown.IsOk());
    int compared = 0, matching = 0, white = 0;
    for (int y = 2; y < client.y - 2; y += 7)
        for (int x = 2; x < client.x - 2; x += 7) {
            const Gdiplus::PointF at = view->ViewToMapCoordinates(Gdiplus::PointF(float(x), float(y)));
            const int mx = int(at.X), my = int(at.Y);
            if (mx < 0 || my < 0 || mx >= client.x || my >= client.y)
                continue;
            Gdiplus::Color c;
            expected->GetPixel(mx, my, &c);
            ++compared;
            matching += ChannelDistance(shown, x, y, c) <= 8 ? 1 : 0;
            white += shown.GetRed(x, y) == 255 && shown.GetGreen(x, y) == 255 && shown.GetBlue(x, y) == 255;
        }
    ASSERT_GT(compared, 20) << "the window shows the map's corner";
    EXPECT_EQ(matching, compared) << "the window shows the rendered canvas and base landmass";
    EXPECT_LT(white, compared) << "not a blank page";

    // closing the tab closes the map and brings back the bar without a map
    view->GetFrame()->Close(true);
    PumpUntil([&] { return manager->GetDocumentsVector().empty() && frame->GetMenuBar()->GetMenuCount() == 4u; });
    EXPECT_TRUE(manager->GetDocumentsVector().empty());
    EXPECT_EQ(frame->GetMenuBar()->GetMenuCount(), 4u);

    frame->Close(true);
    for (int i = 0; i < 10; ++i)
        wxYield();
    wxTheApp->ProcessIdle();
    EXPECT_EQ(GetViewHost().frame, nullptr) << "the views post nothing to a deleted frame";
    wxTheApp->SetTopWindow(nullptr);
    // closing the frame cleared the manager's templates as at exit: a fresh manager for the rest
    delete manager;
    GetVltApp()->CreateDocManager();
}
