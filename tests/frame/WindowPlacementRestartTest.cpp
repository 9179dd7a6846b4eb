// The main window's size over a restart under a window manager: a window quit while maximised
// comes back maximised, and un-maximised it takes the size it had before it was maximised.
#include "FrameDriving.h"
#include "ScreenEdgePanel.h"
#include "WindowManager.h"
#include <glib.h>
#include <wx/display.h>

namespace {

int StoredGeometry(const char* key)
{
    wxConfigBase* config = wxConfigBase::Get();
    return int(config->ReadLong(wxString("/Persistent_Options/Window/VLTMainFrame/") + key, -1));
}

} // namespace

class WindowPlacementRestart : public MapFrameFixture
{
protected:
    // Quits as the frame's close button does and reads the store again, as the next start does.
    void Quit(CMainFrameWx* frame)
    {
        wxWeakRef<wxWindow> alive(frame);
        frame->Close();
        ASSERT_TRUE(PumpUntil([&] { return !alive; }, 5000));
        std::erase(m_frames, frame);
        wxConfigBase::Get()->Flush();
        UseConfiguration();
    }
};

TEST_F(WindowPlacementRestart, UnMaximisingAfterAMaximisedQuitGivesBackTheSizeBeforeMaximising)
{
    WindowManager manager;
    ASSERT_TRUE(manager.Running());
    // a normal window of 900 x 600 stored by an earlier run
    wxConfigBase* config = wxConfigBase::Get();
    config->SetPath("/Persistent_Options/Window/VLTMainFrame");
    for (const auto& [key, value] : {std::pair<const char*, long> {"x", 40}, {"y", 30}, {"w", 900}, {"h", 600},
                                     {"Maximized", 0}, {"Iconized", 0}})
        config->Write(key, value);
    config->SetPath("/");

    const wxSize screen = wxGetDisplaySize();
    RecordingFrame* frame = MakeMapFrame();
    ASSERT_TRUE(PumpUntil([frame] { return frame->IsShownOnScreen(); }, 5000));
    PumpFor(300);
    const wxSize normal = frame->GetSize();
    ASSERT_LT(normal.x, screen.x - 100);
    ASSERT_LT(normal.y, screen.y - 100);

    // maximised by the user, then quit
    frame->Maximize();
    ASSERT_TRUE(PumpUntil([&] { return frame->IsMaximized() && frame->GetSize().x > normal.x + 100; }, 5000));
    PumpFor(300);
    Quit(frame);
    EXPECT_EQ(StoredGeometry("Maximized"), 1);
    EXPECT_EQ(StoredGeometry("w"), normal.x) << "the size before maximising is the one stored";
    EXPECT_EQ(StoredGeometry("h"), normal.y);

    // started again: maximised; un-maximised: the size before
    RecordingFrame* second = MakeMapFrame();
    ASSERT_TRUE(PumpUntil([second] { return second->IsShownOnScreen() && second->IsMaximized(); }, 5000));
    PumpFor(300);
    second->Maximize(false);
    ASSERT_TRUE(PumpUntil([second] { return !second->IsMaximized(); }, 5000));
    PumpUntil([&] { return second->GetSize() == normal; }, 2000);
    EXPECT_EQ(second->GetSize(), normal) << "un-maximised after the restart (the screen is " << screen.x << "x"
                                         << screen.y << ")";

    // quit while un-maximised: a normal window is stored (to the pixel it is the toolkit's
    // rectangle, which leaves out decorations the window manager reports late)
    Quit(second);
    EXPECT_EQ(StoredGeometry("Maximized"), 0);
    EXPECT_GT(StoredGeometry("w"), 0);
    EXPECT_LT(StoredGeometry("w"), screen.x - 100);
    EXPECT_LT(StoredGeometry("h"), screen.y - 100);
}

// The first start (no geometry stored) is maximised: quit so, the size the frame was made with is
// stored, not the screen's.
TEST_F(WindowPlacementRestart, AFirstStartQuitMaximisedStoresTheSizeTheFrameWasMadeWith)
{
    WindowManager manager;
    ASSERT_TRUE(manager.Running());
    const wxSize screen = wxGetDisplaySize();
    RecordingFrame* frame = MakeMapFrame();
    ASSERT_TRUE(frame->askedToMaximize);
    ASSERT_TRUE(PumpUntil([frame] { return frame->IsShownOnScreen() && frame->IsMaximized(); }, 5000));
    PumpFor(300);
    Quit(frame);
    EXPECT_EQ(StoredGeometry("Maximized"), 1);
    EXPECT_GT(StoredGeometry("w"), 0);
    EXPECT_LT(StoredGeometry("w"), screen.x - 100) << "the screen's width stored as the normal one";
    EXPECT_LT(StoredGeometry("h"), screen.y - 100);
}

// On a small screen (here a work area of about 500 pixels high, less than the
// height the frame's layout asks for) a frame restored to its normal size fits the
// work area: its status bar and bottom edge stay within reach, though the frame is laid out for more.
TEST_F(WindowPlacementRestart, OnASmallScreenTheRestoredFrameFitsTheWorkArea)
{
    WindowManager manager;
    ASSERT_TRUE(manager.Running());
    const wxSize screen = wxGetDisplaySize();
    BottomPanel panel(screen.y - 500);
    // (a window manager may leave a little more than asked for: less than the frame's least height)
    ASSERT_TRUE(PumpUntil([] { return wxDisplay(0u).GetClientArea().height < 600; }, 5000));
    wxConfigBase* config = wxConfigBase::Get();
    config->SetPath("/Persistent_Options/Window/VLTMainFrame");
    for (const auto& [key, value] : {std::pair<const char*, long> {"x", 10}, {"y", 10}, {"w", 1000}, {"h", 700},
                                     {"Maximized", 0}, {"Iconized", 0}})
        config->Write(key, value);
    config->SetPath("/");

    RecordingFrame* frame = MakeMapFrame();
    ASSERT_TRUE(PumpUntil([frame] { return frame->IsShownOnScreen(); }, 5000));
    PumpFor(300);
    const wxRect area = wxDisplay(0u).GetClientArea();
    const wxRect shown = frame->GetScreenRect();
    EXPECT_TRUE(area.Contains(shown)) << "the frame at " << shown.x << "," << shown.y << " " << shown.width << "x"
                                      << shown.height << " on the work area " << area.x << "," << area.y << " "
                                      << area.width << "x" << area.height;
}

// A geometry edited by hand to sizes no window can have (a width past the int range reads as the
// largest int) starts the frame at its own size: the toolkit's window system refuses such windows
// with a critical warning on every redraw. The store holds a size the screen can show afterwards.
TEST_F(WindowPlacementRestart, AStoredSizeNoWindowCanHaveIsPassedOver)
{
    WindowManager manager;
    ASSERT_TRUE(manager.Running());
    const wxSize screen = wxGetDisplaySize();
    const std::pair<const char*, const char*> edits[] = {{"w", "-2147483649"}, {"h", "2147483647"}, {"w", "99999999"}};
    for (const auto& [key, text] : edits) {
        for (const int maximised : {0, 1}) {
            SCOPED_TRACE(std::string(key) + "=" + text + (maximised ? " maximised" : " normal"));
            wxConfigBase* config = wxConfigBase::Get();
            config->SetPath("/Persistent_Options/Window/VLTMainFrame");
            for (const auto& [field, value] : {std::pair<const char*, long> {"x", 20}, {"y", 20}, {"w", 900},
                                               {"h", 600}, {"Maximized", maximised}, {"Iconized", 0}})
                config->Write(field, value);
            config->Write(key, wxString(text));
            config->SetPath("/");

            int warnings = 0;
            const auto count = [](const gchar*, GLogLevelFlags, const gchar*, gpointer counter) {
                ++*static_cast<int*>(counter);
            };
            const GLogLevelFlags levels = GLogLevelFlags(G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING);
            const guint gtk = g_log_set_handler("Gtk", levels, count, &warnings);
            const guint gdk = g_log_set_handler("Gdk", levels, count, &warnings);
            RecordingFrame* frame = MakeMapFrame();
            PumpUntil([frame] { return frame->IsShownOnScreen(); }, 5000);
            PumpFor(300);
            const wxSize shown = frame->GetSize();
            Quit(frame);
            g_log_remove_handler("Gtk", gtk);
            g_log_remove_handler("Gdk", gdk);

            EXPECT_EQ(warnings, 0) << "critical warnings of the window system";
            EXPECT_LE(shown.x, screen.x);
            EXPECT_LE(shown.y, screen.y);
            EXPECT_GT(StoredGeometry("w"), 0);
            EXPECT_LE(StoredGeometry("w"), screen.x) << "the next start would meet the size again";
            EXPECT_LE(StoredGeometry("h"), screen.y);
        }
    }
}
