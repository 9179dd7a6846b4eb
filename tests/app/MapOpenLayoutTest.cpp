// Opening a map in the main frame lays its panes out once: the size event the toolkit sends after
// the map's menu bar is installed leaves the frame's client size as it was, and the docking
// manager passes it over instead of laying out and repainting the whole frame again. What the
// screen shows and where every pane lies are the same as when that event is laid out in full.
#include <gtest/gtest.h>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>
#include <wx/app.h>
#include <wx/aui/framemanager.h>
#include <wx/docview.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/time.h>
#include <wx/utils.h>
#include "AppTestSupport.h"
#include "app/VizOdirazaDoc.h"
#include "app/WxMyApp.h"
#include "frame/MainFrameWx.h"
#include "frame/WindowPlacement.h"
#include "gdiplus/Gdiplus.h"
#include "items/landmass/ChildFactory.h"
#include "items/landmass/LandmassItem.h"
#include "view/MapWindow.h"
#include "view/VLTView.h"
#include "view/ViewHost.h"

namespace viewtest {
// tests/view/ScreenPixels.cpp
wxImage ReadScreen(const wxRect& rect);
bool IsCoveredByOthers(const wxRect& rect);
}

namespace {

using namespace Gdiplus;

// Runs the event loop until done() holds or the time is up. A timeout is not reported, so callers
// check the condition again afterwards. A predicate that stays false turns the call into a plain
// wait that still handles events.
void PumpUntil(const std::function<bool()>& done, int milliseconds = 5000)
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

// A 1,024 x 1,024 map of seeded regions on its base landmass, saved once.
wxString WriteMap()
{
    // The first call writes the file and later ones reuse it, so both tests open the same map. A
    // change to the generator below shows only once the old file is gone from the test home.
    const wxString path = TestHome() + "/open-layout.vlt";
    if (wxFileExists(path))
        return path;
    CVizOdirazaDoc doc;
    CDocVars* vars = doc.DocVarsGetPointer();
    vars->m_mapProperties.m_size = wxSize(1024, 1024);
    auto* base = new CLandmassItem();
    base->CreateLandmass(nullptr, nullptr, doc.NewBitmapHolder(), wxSize(1024, 1024));
    vars->m_landmasses.push_back(base);
    // The fixed seed makes the regions repeat from run to run with the same C library.
    std::srand(5);
    for (int i = 0; i < 40; ++i) {
        // The corner is at most 899 and the side at most 99, so the farthest point is 998 and each
        // region stays inside the 1024 map. For x = 100, y = 200, s = 50 the corners are
        // (100,200), (150,210), (135,250) and (100,240).
        const float x = float(std::rand() % 900), y = float(std::rand() % 900), s = float(20 + std::rand() % 80);
        const PointF corners[] = {{x, y}, {x + s, y + s * 0.2f}, {x + s * 0.7f, y + s}, {x, y + s * 0.8f}};
        GraphicsPath outline;
        outline.AddLines(corners, 4);
        outline.CloseFigure();
        CItem* region = CreateChildOfKind(ITEM_REGION);
        region->SetBothItemPaths(&outline, &outline);
        region->SetStartingPoint(corners[0]);
        region->SetItemID(CItem::GetNewUniqueID());
        base->GetItemArrayForItem(ITEM_REGION)->push_back(region);
    }
    // An empty string stands for a failed save; the tests assert on it before opening anything.
    return doc.DoSaveDocument(path) ? path : wxString();
}

// What the frame shows once idle: its client area's pixels, and every pane's state and place.
struct FrameState {
    wxImage pixels;
    std::vector<std::string> panes;
};

// Tries up to 20 times to read the frame while no other window lies over it. If that never
// succeeds, pixels stays invalid, and callers must test IsOk() before comparing.
FrameState Capture(CMainFrameWx* frame)
{
    FrameState state;
    const wxRect area(frame->ClientToScreen(wxPoint(0, 0)), frame->GetClientSize());
    for (int attempt = 0; attempt < 20 && !state.pixels.IsOk(); ++attempt) {
        frame->Raise();
        PumpUntil([] { return false; }, 100);
        if (viewtest::IsCoveredByOthers(area))
            continue;
        wxImage image = viewtest::ReadScreen(area);
        // Checked again after the read, because another window may have come over the area in the
        // meantime; such an image is dropped and the loop tries again.
        if (!viewtest::IsCoveredByOthers(area))
            state.pixels = image;
    }
    wxAuiPaneInfoArray& panes = frame->GetAuiManager().GetAllPanes();
    for (size_t i = 0; i < panes.GetCount(); ++i) {
        const wxAuiPaneInfo& pane = panes[i];
        const wxRect window = pane.window != nullptr ? pane.window->GetRect() : wxRect();
        // Holds both the rectangle the manager worked out and the one the window really has, so a
        // pane that was laid out but not moved also shows up as a difference.
        state.panes.push_back(wxString::Format("%s shown=%d rect=%d,%d %dx%d window=%d,%d %dx%d", pane.name,
                                               pane.IsShown(), pane.rect.x, pane.rect.y, pane.rect.width,
                                               pane.rect.height, window.x, window.y, window.width, window.height)
                                  .ToStdString());
    }
    return state;
}

// Gives each test its own main frame, and replaces the document manager afterwards, since closing
// the frame clears the manager's templates.
class MapOpenLayout : public ::testing::Test
{
protected:
    void SetUp() override
    {
        manager = wxDocManager::GetDocumentManager();
        frame = new CMainFrameWx();
        wxTheApp->SetTopWindow(frame);
        frame->Create(manager, nullptr, wxID_ANY, "Veltrana");
        PumpUntil([&] { return frame->IsShown(); });
        PumpUntil([] { return false; }, 300);
    }

    // The order matters: documents close while their frame still exists, the idle pass then
    // deletes the closed frame, and only after that is the manager replaced.
    void TearDown() override
    {
        CloseAllDocuments();
        PumpUntil([] { return false; }, 100);
        frame->Close(true);
        for (int i = 0; i < 10; ++i)
            wxYield();
        wxTheApp->ProcessIdle();
        wxTheApp->SetTopWindow(nullptr);
        delete manager;
        GetVltApp()->CreateDocManager();
    }

    // The cast is unchecked and relies on the main frame using a CFrameAuiManager.
    CFrameAuiManager& Panes() { return static_cast<CFrameAuiManager&>(frame->GetAuiManager()); }

    // Opens the map as the Open command does and waits until the frame is idle with it.
    CVLTView* Open(const wxString& path)
    {
        manager->CreateDocument(path, wxDOC_SILENT);
        CVLTView* view = nullptr;
        // Seven menus mean the bar with a map is installed. On a timeout the last view seen is
        // returned, or null if there was none.
        PumpUntil([&] {
            view = dynamic_cast<CVLTView*>(manager->GetCurrentView());
            return view != nullptr && view->IsInitialized() && frame->GetMenuBar()->GetMenuCount() == 7u;
        });
        // Leaves time for size events that arrive after the menu bar change, so the counters are
        // settled when the caller reads them.
        PumpUntil([] { return false; }, 500);
        return view;
    }

    void Close()
    {
        CloseAllDocuments();
        // Waits for the four-menu bar without a map, so that the next Open() has to swap the bar
        // again and cause the size event under test.
        PumpUntil([&] { return frame->GetMenuBar()->GetMenuCount() == 4u; });
        PumpUntil([] { return false; }, 300);
    }

    wxDocManager* manager = nullptr;
    CMainFrameWx* frame = nullptr;
};

TEST_F(MapOpenLayout, OpeningLaysThePanesOutOnceAndShowsWhatTheFullLayoutShows)
{
    const wxString path = WriteMap();
    ASSERT_FALSE(path.empty());

    // the plain path first: every size event laid out in full
    Panes().SetSkipUnchangedSize(false);
    // The counters also include layouts from the frame's start-up, so only differences from a
    // value read just before opening are compared.
    const int plainLayoutsBefore = Panes().GetSizeLayouts();
    ASSERT_NE(Open(path), nullptr);
    EXPECT_GT(Panes().GetSizeLayouts(), plainLayoutsBefore)
        << "the menu bar's size event reaches the manager, so the comparison below means something";
    const FrameState plain = Capture(frame);
    Close();

    Panes().SetSkipUnchangedSize(true);
    const int layoutsBefore = Panes().GetSizeLayouts();
    const int passedBefore = Panes().GetSizeEventsPassed();
    const wxSize clientBefore = frame->GetClientSize();
    CVLTView* view = Open(path);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(frame->GetClientSize(), clientBefore);
    EXPECT_EQ(Panes().GetSizeLayouts(), layoutsBefore) << "no size event lays the unchanged frame out again";
    EXPECT_GE(Panes().GetSizeEventsPassed(), passedBefore + 1) << "the menu bar's size event is passed over";
    const FrameState fast = Capture(frame);

    ASSERT_TRUE(plain.pixels.IsOk());
    ASSERT_TRUE(fast.pixels.IsOk());
    EXPECT_EQ(fast.panes, plain.panes);
    ASSERT_EQ(fast.pixels.GetSize(), plain.pixels.GetSize());
    // wxImage keeps three bytes a pixel, red, green and blue. The loop counts differing bytes, so
    // one wrong pixel can add up to 3.
    const size_t bytes = size_t(plain.pixels.GetWidth()) * plain.pixels.GetHeight() * 3;
    long differing = 0;
    for (size_t i = 0; i < bytes; ++i)
        differing += fast.pixels.GetData()[i] != plain.pixels.GetData()[i];
    EXPECT_EQ(differing, 0) << "the frame shows the same pixels either way";
}

TEST_F(MapOpenLayout, AResizedFrameIsStillLaidOut)
{
    // a real change of size is never passed over, and the panes follow it as the plain path lays them
    const wxString path = WriteMap();
    ASSERT_FALSE(path.empty());
    ASSERT_NE(Open(path), nullptr);
    const int layoutsBefore = Panes().GetSizeLayouts();
    const wxSize clientBefore = frame->GetClientSize();
    frame->SetSize(frame->GetSize() - wxSize(120, 80));
    // The window system may apply the new size later, so the test waits for the client size to
    // change before it reads the layout counter.
    PumpUntil([&] { return frame->GetClientSize() != clientBefore; });
    PumpUntil([] { return false; }, 500);
    ASSERT_NE(frame->GetClientSize(), clientBefore);
    const int layouts = Panes().GetSizeLayouts();
    EXPECT_GT(layouts, layoutsBefore) << "the new size is laid out";
    const FrameState fast = Capture(frame);

    // The frame already has its new size, so the event sent next would count as unchanged. With
    // skipping off it is laid out in full, which gives the reference for the panes and pixels
    // captured above.
    Panes().SetSkipUnchangedSize(false);
    frame->SendSizeEvent();
    PumpUntil([] { return false; }, 500);
    EXPECT_GT(Panes().GetSizeLayouts(), layouts);
    const FrameState plain = Capture(frame);
    EXPECT_EQ(fast.panes, plain.panes);
    ASSERT_TRUE(plain.pixels.IsOk() && fast.pixels.IsOk());
    ASSERT_EQ(fast.pixels.GetSize(), plain.pixels.GetSize());
    const size_t bytes = size_t(plain.pixels.GetWidth()) * plain.pixels.GetHeight() * 3;
    long differing = 0;
    for (size_t i = 0; i < bytes; ++i)
        differing += fast.pixels.GetData()[i] != plain.pixels.GetData()[i];
    EXPECT_EQ(differing, 0);
}

} // namespace
