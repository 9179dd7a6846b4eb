// Floating panes stored by a session on a bigger screen (or a monitor since taken away), started
// again on this one: a pane that lies wholly or partly off every screen comes back onto the work
// area of the frame's screen, moved as little as that takes (not piled up in the screen's middle,
// where the panes lay over one another and over the map).
#include <regex>
#include <wx/aui/aui.h>
#include <wx/config.h>
#include <wx/display.h>
#include "FrameDriving.h"
#include "WindowManager.h"

extern const wxString CFG_AUI_PERSPECTIVE;

namespace {

wxString Describe(const wxRect& r)
{
    return wxString::Format("(%d, %d) %d x %d", r.x, r.y, r.width, r.height);
}

// The stored layout with the named pane floating at the place and size given (no size: the
// pane's own), shown unless it is one the program shows itself (the tools palette, with a map).
wxString FloatedIn(const wxString& layout, const wxString& name, const wxRect& at, bool shown = true)
{
    const std::string text = layout.ToStdString();
    const std::regex pane("name=" + name.ToStdString() + ";[^|]*");
    std::smatch found;
    if (!std::regex_search(text, found, pane))
        return layout;
    std::string entry = found.str();
    const auto set = [&entry](const std::string& key, long value) {
        entry = std::regex_replace(entry, std::regex(";" + key + "=-?[0-9]+"), ";" + key + "=" + std::to_string(value));
    };
    // floating: the state's first bit set; shown: its second (hidden) cleared
    const std::regex state(";state=([0-9]+)");
    std::smatch bits;
    if (std::regex_search(entry, bits, state))
        set("state", shown ? (std::stol(bits[1].str()) | 1L) & ~2L : std::stol(bits[1].str()) | 1L);
    set("floatx", at.x);
    set("floaty", at.y);
    if (!at.IsEmpty()) {
        set("floatw", at.width);
        set("floath", at.height);
    }
    return wxString(text.substr(0, found.position()) + entry + text.substr(found.position() + found.length()));
}

// The frame maximised (no place stored: the first start), or a normal window of 900 x 600.
class FloatingPanesAfterScreenChange : public MapFrameFixture, public ::testing::WithParamInterface<bool>
{
};

TEST_P(FloatingPanesAfterScreenChange, PanesOffTheScreenComeBackOntoItMovedTheLeast)
{
    WindowManager manager;
    ASSERT_TRUE(manager.Running()) << "openbox did not start";
    const bool normalFrame = GetParam();
    if (normalFrame) {
        wxConfigBase* config = wxConfigBase::Get();
        config->SetPath("/Persistent_Options/Window/VLTMainFrame");
        for (const auto& [key, value] : {std::pair<const char*, long> {"x", 40}, {"y", 30}, {"w", 900},
                                         {"h", 600}, {"Maximized", 0}, {"Iconized", 0}})
            config->Write(key, value);
        config->SetPath("/");
    }
    // a first session stores its layout
    {
        CMainFrameWx* first = MakeMapFrame();
        PumpUntil([first] { return first->IsShownOnScreen(); }, 3000);
        Settle();
    }
    DestroyFrames();
    Settle();
    UseConfiguration();
    wxConfigBase* config = wxConfigBase::Get();
    const wxString stored = config->Read(CFG_AUI_PERSPECTIVE);
    ASSERT_FALSE(stored.empty());

    // as a session on a screen 600 pixels wider and taller left it: the properties beyond this
    // screen's right edge, the layers across its bottom right corner
    const wxRect area = wxDisplay(0u).GetClientArea();
    const wxRect screen = wxDisplay(0u).GetGeometry();
    const wxRect properties(screen.GetRight() + 200, area.y + 300, 400, 320);
    const wxRect layers(screen.GetRight() - 100, screen.GetBottom() - 150, 320, 400);
    config->Write(CFG_AUI_PERSPECTIVE, FloatedIn(FloatedIn(stored, "Properties", properties), "Layers", layers));
    config->Flush();

    CMainFrameWx* frame = MakeMapFrame();
    PumpUntil([frame] { return frame->IsShownOnScreen(); }, 3000);
    wxAuiManager& aui = frame->GetAuiManager();
    for (const auto& [name, wanted] : {std::pair<const char*, wxRect> {"Properties", properties},
                                       std::pair<const char*, wxRect> {"Layers", layers}}) {
        wxAuiPaneInfo& pane = aui.GetPane(name);
        ASSERT_TRUE(pane.IsFloating()) << pane.name;
        ASSERT_NE(pane.frame, nullptr) << pane.name;
        PumpUntil([&] { return pane.frame->IsShownOnScreen(); }, 3000);
    }
    Settle(500);
    MaybeScreenshot("panes-after-screen-change");
    for (const auto& [name, wanted] : {std::pair<const char*, wxRect> {"Properties", properties},
                                       std::pair<const char*, wxRect> {"Layers", layers}}) {
        wxAuiPaneInfo& pane = aui.GetPane(name);
        const wxRect shown = pane.frame->GetScreenRect();
        EXPECT_TRUE(area.Contains(shown)) << pane.name << " at " << Describe(shown) << " on the work area "
                                          << Describe(area);
        // the least move, its size kept: onto the work area, and a pane then off a normal frame
        // over the frame's client area, as every pane off the frame is brought at start
        const auto into = [&shown](wxPoint at, const wxRect& rect) {
            return wxPoint(std::max(rect.x, std::min(at.x, rect.GetRight() + 1 - shown.width)),
                           std::max(rect.y, std::min(at.y, rect.GetBottom() + 1 - shown.height)));
        };
        wxPoint place = into(wanted.GetPosition(), area);
        const wxRect client(frame->ClientToScreen(wxPoint(0, 0)), frame->GetClientSize());
        if (!client.Intersects(wxRect(place, shown.GetSize())))
            place = into(place, client);
        const wxRect least(place, shown.GetSize());
        EXPECT_TRUE(shown == least) << pane.name << " stored at " << Describe(wanted) << " came back at "
                                    << Describe(shown) << ", the least move brings it to " << Describe(least);
        // the layout stored next holds the place it came back to
        EXPECT_EQ(pane.floating_pos, shown.GetPosition()) << pane.name;
    }
}

// The tools palette floated beside the right panes by a session on a wider screen (or at the place
// an older layout gave it) lay over the properties and presets panes here, with their fields and
// buttons under it: it comes back over the map window, moved as little as that takes.
TEST_F(FloatingPanesAfterScreenChange, TheToolsPaletteComesBackOverTheMapNotOverTheRightPanes)
{
    WindowManager manager;
    ASSERT_TRUE(manager.Running()) << "openbox did not start";
    {
        CMainFrameWx* first = MakeMapFrame();
        PumpUntil([first] { return first->IsShownOnScreen(); }, 3000);
        Settle();
    }
    DestroyFrames();
    Settle();
    UseConfiguration();
    wxConfigBase* config = wxConfigBase::Get();
    const wxString stored = config->Read(CFG_AUI_PERSPECTIVE);
    ASSERT_FALSE(stored.empty());
    const wxRect area = wxDisplay(0u).GetClientArea();
    const wxPoint asked(area.GetRight() - 250, area.y + 120);
    config->Write(CFG_AUI_PERSPECTIVE, FloatedIn(stored, "Map Tools", wxRect(asked, wxSize()), false));
    config->Flush();

    CMainFrameWx* frame = MakeMapFrame();
    PumpUntil([frame] { return frame->IsShownOnScreen(); }, 3000);
    Settle();
    ASSERT_NE(NewBlankMap(frame, 900, 600), nullptr);
    wxAuiManager& aui = frame->GetAuiManager();
    wxAuiPaneInfo& palette = aui.GetPane("Map Tools");
    ASSERT_TRUE(palette.IsFloating());
    ASSERT_NE(palette.frame, nullptr);
    PumpUntil([&] { return palette.frame->IsShownOnScreen(); }, 3000);
    Settle(500);
    MaybeScreenshot("palette-after-screen-change");
    const wxRect shown = palette.frame->GetScreenRect();
    const wxRect map = aui.GetPane("mdiclient").window->GetScreenRect();
    ASSERT_LE(shown.width, map.width);
    for (const char* name : {"Properties", "Presets"}) {
        const wxAuiPaneInfo& pane = aui.GetPane(name);
        ASSERT_TRUE(pane.IsShown() && pane.IsDocked()) << name;
        const wxRect docked = pane.window->GetScreenRect();
        EXPECT_FALSE(shown.Intersects(docked)) << "the palette at " << Describe(shown) << " over the " << name
                                               << " pane at " << Describe(docked);
    }
    // moved to the map window's right edge, and below its top where it is low enough to fit
    EXPECT_EQ(shown.GetRight(), map.GetRight()) << "the palette at " << Describe(shown) << ", the map window "
                                                << Describe(map);
    if (shown.height <= map.height) {
        EXPECT_EQ(shown.y, std::max(asked.y, map.y)) << "the palette at " << Describe(shown);
    }
    // the frame's layout done again (a pane shown or closed) keeps it there
    aui.Update();
    Settle(300);
    EXPECT_EQ(palette.frame->GetScreenPosition(), shown.GetPosition());
    EXPECT_EQ(palette.floating_pos, shown.GetPosition());
}

INSTANTIATE_TEST_SUITE_P(Frame, FloatingPanesAfterScreenChange, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? std::string("Normal") : std::string("Maximised");
                         });

} // namespace
