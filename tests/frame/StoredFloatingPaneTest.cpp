// A pane floated by the user comes back floating at the next start, in front of the frame it
// belongs to (the window manager keeps it there from then on); under the frame it could not be
// seen or reached, though the Windows menu shows it as open.
#include <functional>
#include <wx/aui/aui.h>
#include <wx/config.h>
#include "FrameDriving.h"
#include "WindowManager.h"
#include "windows/MiniMapWnd.h"
#include "windows/PresetPaletteWnd.h"

extern const wxString CFG_AUI_PERSPECTIVE;

namespace viewtest {
// tests/view/ScreenPixels.cpp: the top-level window's place in the server's stacking order,
// bottom first (-1 when not found)
int StackingPlace(wxWindow* topLevel);
}

namespace {

using viewtest::StackingPlace;

class StoredFloatingPane : public MapFrameFixture
{
protected:
    // The user floats the pane of `window` at the place and size given and quits (the frame
    // destroyed stores the layout); the program starts again. The pane of the new frame, once
    // its floating frame is on screen.
    wxAuiPaneInfo& FloatThenStartAgain(const std::function<wxWindow*(CMainFrameWx*)>& window, wxPoint at,
                                       wxSize size)
    {
        wxString name;
        {
            CMainFrameWx* first = MakeMapFrame();
            PumpUntil([first] { return first->IsShownOnScreen(); }, 3000);
            Settle();
            wxAuiManager& aui = first->GetAuiManager();
            wxAuiPaneInfo& pane = aui.GetPane(window(first));
            EXPECT_TRUE(pane.IsOk());
            pane.Float().FloatingPosition(at).FloatingSize(size);
            aui.Update();
            Settle();
            EXPECT_NE(pane.frame, nullptr);
            name = pane.name;
        }
        DestroyFrames();
        Settle();
        EXPECT_TRUE(wxConfigBase::Get()->Read(CFG_AUI_PERSPECTIVE).Contains("name=" + name + ";"));
        next = MakeMapFrame();
        PumpUntil([this] { return next->IsShownOnScreen(); }, 3000);
        Settle();
        wxAuiPaneInfo& pane = next->GetAuiManager().GetPane(window(next));
        EXPECT_TRUE(pane.IsFloating()) << "the stored layout floats " << name;
        if (pane.frame != nullptr)
            PumpUntil([&] { return pane.frame->IsShownOnScreen(); }, 3000);
        PumpFor(500);
        Settle();
        return pane;
    }
    CMainFrameWx* next = nullptr;
};

TEST_F(StoredFloatingPane, ComesBackInFrontOfTheFrame)
{
    WindowManager manager;
    ASSERT_TRUE(manager.Running()) << "openbox did not start";
    wxAuiPaneInfo& pane = FloatThenStartAgain([](CMainFrameWx* f) { return f->m_miniMapWnd; }, wxPoint(300, 200),
                                              wxSize(400, 480));
    ASSERT_NE(pane.frame, nullptr);
    const int frame = StackingPlace(next);
    const int floating = StackingPlace(pane.frame);
    ASSERT_GE(frame, 0);
    ASSERT_GE(floating, 0);
    EXPECT_GT(floating, frame) << "the floating mini map lies under the frame";
}

// The pane that comes back floating fills its floating frame: its panel was laid out at the
// docked width and left a bare strip down the frame's right side until the user resized it.
TEST_F(StoredFloatingPane, FillsItsFrame)
{
    WindowManager manager;
    ASSERT_TRUE(manager.Running()) << "openbox did not start";
    wxAuiPaneInfo& pane = FloatThenStartAgain([](CMainFrameWx* f) { return f->m_presetPaletteWnd; },
                                              wxPoint(500, 300), wxSize(440, 360));
    ASSERT_NE(pane.frame, nullptr);
    const wxSize room = pane.frame->GetClientSize();
    const wxSize panel = next->m_presetPaletteWnd->GetSize();
    EXPECT_EQ(panel.x, room.x) << "the palette's width in its floating frame";
    EXPECT_EQ(panel.y, room.y) << "the palette's height in its floating frame";
}

// While the program starts, a pane stored floating stays off the screen until the frame shows:
// it stood alone beside the splash screen, in front of nothing, while the artwork loaded.
TEST_F(StoredFloatingPane, WaitsForTheFrameToShow)
{
    WindowManager manager;
    ASSERT_TRUE(manager.Running()) << "openbox did not start";
    {
        CMainFrameWx* first = MakeMapFrame();
        PumpUntil([first] { return first->IsShownOnScreen(); }, 3000);
        Settle();
        wxAuiManager& aui = first->GetAuiManager();
        aui.GetPane(first->m_layersWnd).Float().FloatingPosition(wxPoint(600, 400)).FloatingSize(wxSize(400, 250));
        aui.Update();
        Settle();
    }
    DestroyFrames();
    Settle();

    // started as the program starts it: created, then shown by the event it posts to itself
    auto* frame = new RecordingFrame();
    wxTheApp->SetTopWindow(frame);
    frame->Create(wxDocManager::GetDocumentManager(), nullptr, wxID_ANY, "Veltrana");
    m_frames.push_back(frame);
    next = frame;
    wxAuiPaneInfo& pane = frame->GetAuiManager().GetPane(frame->m_layersWnd);
    ASSERT_FALSE(frame->IsShown());
    EXPECT_TRUE(pane.frame == nullptr || !pane.frame->IsShown()) << "the floating layers pane is shown before the frame";

    ASSERT_TRUE(PumpUntil([frame] { return frame->IsShownOnScreen(); }, 3000));
    ASSERT_TRUE(PumpUntil([&] { return pane.frame != nullptr && pane.frame->IsShownOnScreen(); }, 3000))
        << "the floating layers pane does not come with the frame";
    EXPECT_TRUE(pane.IsFloating());
    EXPECT_TRUE(pane.IsShown());
    Settle();
    EXPECT_GT(StackingPlace(pane.frame), StackingPlace(frame)) << "the floating layers pane lies under the frame";
}

} // namespace
