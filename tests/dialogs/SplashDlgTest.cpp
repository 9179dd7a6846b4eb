// The splash screen as the main frame shows it while loading: where the task and the version are
// written for each content scale, the task line replaced by each call as the screen shows it, an
// invalid picture, and clicks and keys that leave the splash open.
#include <wx/dcmemory.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>
#include "DialogTestSupport.h"
#include "dialogs/app/SplashDlg.h"

// Reads the screen through Xlib (tests/controls/ScreenGrab.cpp).
wxImage GrabScreenArea(int x, int y, int width, int height);

namespace {

const wxColour kGround(20, 40, 80);
constexpr int kWidth = 480;
constexpr int kHeight = 270;

wxBitmap Ground()
{
    wxBitmap bitmap(kWidth, kHeight, 24);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(wxBrush(kGround));
    dc.Clear();
    return bitmap;
}

// The number of light (text) pixels in the rectangle of the image.
int LightPixels(const wxImage& image, const wxRect& area)
{
    int count = 0;
    for (int y = area.y; y < area.GetBottom() + 1; ++y)
        for (int x = area.x; x < area.GetRight() + 1; ++x)
            if (image.GetRed(x, y) > 150 && image.GetGreen(x, y) > 150 && image.GetBlue(x, y) > 150)
                ++count;
    return count;
}

class SplashDlgTest : public DialogTest
{
protected:
    void TearDown() override
    {
        if (m_splash)
            m_splash->Destroy();
        Pump(50);
        DialogTest::TearDown();
    }

    // Made as the main frame makes it.
    CSplashDlg* MakeSplash(const wxBitmap& bitmap)
    {
        m_splash = new CSplashDlg(bitmap, wxSPLASH_CENTRE_ON_SCREEN | wxSPLASH_NO_TIMEOUT, -1, nullptr, wxID_ANY,
                                  wxDefaultPosition, wxDefaultSize, wxSIMPLE_BORDER | wxFRAME_NO_TASKBAR | wxSTAY_ON_TOP);
        PumpUntil([this] { return m_splash && m_splash->IsShownOnScreen(); });
        Pump(150);
        return m_splash.get();
    }

    wxImage Screen()
    {
        Pump(100);
        const wxPoint origin = m_splash->GetSplashWindow()->GetScreenPosition();
        return GrabScreenArea(origin.x, origin.y, kWidth, kHeight);
    }

    wxWeakRef<CSplashDlg> m_splash;
};

TEST(SplashTextPositions, OffsetsFollowTheTruncatedContentScale)
{
    struct Case {
        double scale;
        wxPoint task;
        wxPoint version;
    };
    const wxSize picture(kWidth, kHeight);
    for (const Case& c : {Case {1.0, {10, kHeight - 25}, {kWidth - 75, 5}},
                          Case {1.5, {10, kHeight - 25}, {kWidth - 75, 5}},
                          Case {2.0, {20, kHeight - 50}, {kWidth - 150, 10}}}) {
        wxPoint task;
        wxPoint version;
        SplashTextPositions(c.scale, picture, &task, &version);
        EXPECT_EQ(task, c.task) << c.scale;
        EXPECT_EQ(version, c.version) << c.scale;
    }
}

TEST_F(SplashDlgTest, EachTaskReplacesThePreviousOneOnTheScreen)
{
    const wxBitmap ground = Ground();
    CSplashDlg* splash = MakeSplash(ground);
    ASSERT_EQ(splash->GetContentScaleFactor(), 1.0) << "the positions below are those of scale 1";
    const wxRect taskLine(10, kHeight - 25, 300, 20);
    const wxRect aboveTask(0, kHeight - 60, 300, 35);
    const wxRect versionCorner(kWidth - 75, 5, 75, 20);
    const wxRect rest(0, 30, kWidth, kHeight - 90);

    splash->SetCurrentTask("Loading features and a long tail of words...", "1.2.3");
    const wxImage first = Screen();
    EXPECT_GT(LightPixels(first, wxRect(150, kHeight - 25, 150, 20)), 0) << "the long task reaches this far";
    EXPECT_GT(LightPixels(first, versionCorner), 0);
    EXPECT_EQ(LightPixels(first, wxRect(0, 0, 10, kHeight)), 0) << "nothing left of the task's start";
    EXPECT_EQ(LightPixels(first, aboveTask), 0);
    EXPECT_EQ(LightPixels(first, rest), 0);

    splash->SetCurrentTask("Done", "1.2.3");
    const wxImage second = Screen();
    EXPECT_GT(LightPixels(second, wxRect(10, kHeight - 25, 40, 20)), 0);
    EXPECT_EQ(LightPixels(second, wxRect(80, kHeight - 25, 220, 20)), 0) << "the first task is gone";
    EXPECT_GT(LightPixels(second, versionCorner), 0);
    EXPECT_LT(LightPixels(second, taskLine), LightPixels(first, taskLine));

    // the picture handed in was never drawn on
    const wxImage stored = ground.ConvertToImage();
    EXPECT_EQ(LightPixels(stored, wxRect(0, 0, kWidth, kHeight)), 0);
}

TEST_F(SplashDlgTest, ClicksAndKeysLeaveTheSplashOpen)
{
    CSplashDlg* splash = MakeSplash(Ground());
    splash->SetCurrentTask("Initializing UI...", "1.2.3");
    wxUIActionSimulator& sim = TestInput();
    const wxPoint middle = splash->GetScreenRect().GetPosition() + wxPoint(kWidth / 2, kHeight / 2);
    sim.MouseMove(middle);
    PumpUntil([&] { return wxGetMousePosition() == middle; });
    sim.MouseClick();
    Pump(150);
    sim.Char('a');
    sim.Char(WXK_ESCAPE);
    Pump(150);
    ASSERT_TRUE(m_splash) << "the splash was closed";
    EXPECT_TRUE(m_splash->IsShown());

    m_splash->SetCurrentTask("Loading textures...", "1.2.3");
    EXPECT_GT(LightPixels(Screen(), wxRect(10, kHeight - 25, 100, 20)), 0) << "the next task is still drawn";
}

TEST_F(SplashDlgTest, AnInvalidPictureDrawsNothing)
{
    // the toolkit's splash screen complains of the empty picture while it is built; the task
    // itself must draw and report nothing
    wxAssertHandler_t failing = wxSetAssertHandler(nullptr);
    CSplashDlg* splash = MakeSplash(wxNullBitmap);
    wxSetAssertHandler(failing);
    ASSERT_NE(splash, nullptr);
    MessageBoxes boxes;
    splash->SetCurrentTask("Loading features...", "1.2.3");
    EXPECT_FALSE(splash->GetSplashWindow()->GetBitmap().IsOk());
    EXPECT_TRUE(boxes.texts.empty());
}

} // namespace
