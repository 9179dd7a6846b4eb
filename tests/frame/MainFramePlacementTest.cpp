// Where the frame's dialogs and floating windows open (over the frame, below its menu bar) and
// whether every tool bar shows all of its controls at each interface size.
#include <algorithm>
#include <wx/aui/aui.h>
#include <wx/aui/floatpane.h>
#include <wx/display.h>
#include <wx/menu.h>
#include "FrameDriving.h"
#include "RecoveryDriving.h"
#include "app/DataRecovery.h"
#include "dialogs/common/QuestionDlg.h"
#include "dialogs/app/StartupDlg.h"
#include "frame/MainFrameEvents.h"
#include "frame/WindowPlacement.h"
#include "toolbars/ToolOptionsWndWx.h"
#include "windows/TutorialWnd.h"

namespace {

// The screen rows of the frame's menu bar end here: a dialog that opens over the menus starts above.
int MenuBarBottom(CMainFrameWx* frame)
{
    wxMenuBar* bar = frame->GetMenuBar();
    const int clientTop = frame->ClientToScreen(wxPoint(0, 0)).y;
    if (bar == nullptr || !bar->IsShown())
        return clientTop;
    return std::max(bar->GetScreenRect().GetBottom() + 1, clientTop);
}

// What a user sees of a window opened by the frame: inside the frame and clear of its menus.
void ExpectOverFrameBelowMenus(CMainFrameWx* frame, const wxRect& window, const char* what)
{
    const wxRect outer = frame->GetScreenRect();
    EXPECT_TRUE(outer.Contains(window)) << what << " at " << window.x << "," << window.y << " " << window.width
                                        << "x" << window.height << " outside the frame at " << outer.x << ","
                                        << outer.y << " " << outer.width << "x" << outer.height;
    EXPECT_GE(window.y, MenuBarBottom(frame)) << what << " over the menu bar";
}

// The frame's tool choice, as the tools palette and the tool keys post it.
void ChooseTool(CMainFrameWx* frame, ToolType type, ToolSubType tool)
{
    wxCommandEvent event(UWM_TOOL_SELECTION, 0);
    event.SetInt(tool);
    event.SetExtraLong(type);
    frame->GetEventHandler()->ProcessEvent(event);
    frame->GetAuiManager().Update();
    Settle();
}

// Every shown control of the window, its own children's included, lies inside the visible part of
// the window: the window's rectangle cut to its host's and to the frame's client area.
void ExpectControlsInside(wxWindow* window, const wxRect& visible, const wxString& what)
{
    for (wxWindow* child : window->GetChildren()) {
        if (!child->IsShown() || child->IsTopLevel())
            continue;
        const wxRect rect = child->GetScreenRect();
        EXPECT_TRUE(visible.Contains(rect)) << what << ": " << child->GetClassInfo()->GetClassName() << " \""
                                            << child->GetLabel() << "\" at " << rect.x << "," << rect.y << " "
                                            << rect.width << "x" << rect.height << " outside " << visible.x << ","
                                            << visible.y << " " << visible.width << "x" << visible.height;
        ExpectControlsInside(child, visible, what);
    }
}

wxRect ClientOnScreen(wxWindow* window)
{
    return wxRect(window->ClientToScreen(wxPoint(0, 0)), window->GetClientSize());
}

} // namespace

TEST(WindowPlacement, PlacesInsideTheAreaKeepingAPlaceThatFits)
{
    const wxRect area(100, 60, 800, 500);
    struct Case {
        wxSize size;
        wxPoint wanted;
        wxPoint placed;
    } cases[] = {
        {{200, 100}, wxDefaultPosition, {400, 260}},  // no place asked for: centred
        {{200, 100}, {0, 0}, {400, 260}},             // the screen's origin lies outside
        {{200, 100}, {150, 70}, {150, 70}},           // a place inside stays
        {{200, 100}, {750, 70}, {700, 70}},           // sticking out on the right: brought inside
        {{200, 100}, {150, 40}, {150, 60}},           // reaching over the menu rows above the area
        {{200, 100}, {-300, 900}, {100, 460}},        // off the screen at the bottom left
        {{1000, 700}, {0, 0}, {100, 60}},             // larger than the area: top-left kept inside
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlaceInArea(area, c.size, c.wanted), c.placed) << c.wanted.x << "," << c.wanted.y;
    EXPECT_EQ(PlaceInArea(wxRect(), wxSize(10, 10), wxPoint(-5, 7)), wxPoint(-5, 7));
}

// The recovery question has no parent window: it opens over the frame all the same.
TEST_F(MapFrameFixture, RecoveryQuestionOpensOverTheFrameBelowItsMenuBar)
{
    RecordingFrame* frame = MakeMapFrame();
    ASSERT_NE(NewBlankMap(frame, 800, 600), nullptr);
    // the question is as wide as the notice's longest line, which is never wrapped: a frame
    // that holds it
    frame->SetSize(wxSize(1200, 800));
    PumpFor(100);
    wxRect shown;
    QuestionOnScreen script([&](wxDialog* dialog) {
        shown = dialog->GetScreenRect();
        MaybeScreenshot("recovery-question");
    });
    CDataRecovery recovery(0, 0);
    recovery.QueryRestoreAutosavedDocuments();
    ASSERT_EQ(script.seen.size(), 1u);
    ASSERT_FALSE(shown.IsEmpty());
    ExpectOverFrameBelowMenus(frame, shown, "the recovery question");
}

TEST_F(MapFrameFixture, TutorialWindowOpensOverTheFrameBelowItsMenuBar)
{
    RecordingFrame* frame = MakeMapFrame();
    ASSERT_NE(NewBlankMap(frame, 800, 600), nullptr);
    SendMenuCommand(frame, 8144);
    wxAuiPaneInfo& pane = frame->GetAuiManager().GetPane(frame->m_tutorialWnd);
    ASSERT_TRUE(pane.IsFloating());
    ASSERT_TRUE(PumpUntil([&] { return pane.frame != nullptr && pane.frame->IsShownOnScreen(); }));
    PumpFor(200);
    MaybeScreenshot("tutorial-window");
    ExpectOverFrameBelowMenus(frame, pane.frame->GetScreenRect(), "the tutorial window");

    // closed and opened again it comes back over the frame
    SendMenuCommand(frame, 8144);
    SendMenuCommand(frame, 8144);
    ASSERT_TRUE(PumpUntil([&] { return pane.frame != nullptr && pane.frame->IsShownOnScreen(); }));
    PumpFor(100);
    ExpectOverFrameBelowMenus(frame, pane.frame->GetScreenRect(), "the tutorial window shown again");
}

namespace {

// A dialog centred on the frame's area (below the menus) as it was, within the toolkit's rounding.
void ExpectCentredOn(const wxRect& area, const wxRect& window, const char* what)
{
    EXPECT_TRUE(area.Contains(window)) << what << " outside the frame's area";
    EXPECT_NEAR(window.x + window.width / 2, area.x + area.width / 2, 2) << what << " not centred across the frame";
    EXPECT_NEAR(window.y + window.height / 2, area.y + area.height / 2, 2) << what << " not centred down the frame";
}

} // namespace

// The startup dialog belongs to the frame (so that the window manager keeps it in front of the
// frame), has a title, and opens centred over the frame below the menus. Under a window manager the
// frame shown just before the dialog is maximised and brought forward only after the dialog opened:
// the dialog follows the frame's new place and size and comes back in front of it.
TEST_F(MapFrameFixture, StartupDialogOpensInFrontCentredOverTheFrameAsItSettles)
{
    CAppSettings settings;
    settings.autoUpdate = false;
    settings.showStartup = true;
    RecordingFrame* frame = MakeMapFrame(settings);
    PumpFor(100);
    wxWindow* parent = nullptr;
    wxString title;
    wxRect shown, shownArea, followed, followedArea;
    bool activeAgain = false;
    const wxRect settled(40, 30, 1500, 950);
    DialogScript script([&](wxDialog* dialog) {
        if (dynamic_cast<CStartupDlg*>(dialog) == nullptr)
            return int(wxID_CANCEL);
        parent = dialog->GetParent();
        title = dialog->GetTitle();
        dialog->CallAfter([&, dialog] {
            PumpUntil([dialog] { return dialog->IsShownOnScreen(); });
            PumpFor(100);
            shown = dialog->GetScreenRect();
            shownArea = FramePlacementArea(frame);
            MaybeScreenshot("startup-dialog");
            // what the window manager does to a frame shown maximised
            frame->SetSize(settled);
            PumpUntil([&] { return frame->GetScreenRect() == settled; }, 2000);
            PumpFor(100);
            followed = dialog->GetScreenRect();
            followedArea = FramePlacementArea(frame);
            // the frame brought forward (as the window manager does once it has taken it in)
            frame->Raise();
            activeAgain = PumpUntil([dialog] { return dialog->IsActive(); }, 2000);
            dialog->EndModal(wxID_CANCEL);
        });
        return int(wxID_NONE);
    });
    frame->SetShowStartup(true);
    wxCommandEvent startup(UWM_VIEW_STARTUP, 0);
    frame->GetEventHandler()->ProcessEvent(startup);
    ASSERT_EQ(script.seen.size(), 1u);
    EXPECT_EQ(parent, frame);
    EXPECT_EQ(title, "Startup");
    ASSERT_FALSE(shown.IsEmpty());
    ExpectCentredOn(shownArea, shown, "the startup dialog");
    ASSERT_EQ(frame->GetScreenRect(), settled);
    ASSERT_NE(followedArea, shownArea);
    ExpectCentredOn(followedArea, followed, "the startup dialog after the frame was maximised");
    EXPECT_TRUE(activeAgain) << "the frame brought forward stayed in front of the startup dialog";
}

// A frame near the screen's right edge, narrower than the dialog it opens: the dialog is centred
// on the frame as far as the work area of the screen lets it, all of it on that area; it ran past
// the screen's right edge, its right part (its buttons) out of reach where no window manager
// brought it back. A dialog wider than the work area keeps its left edge on it.
TEST(WindowPlacement, KeepsAWindowWiderThanTheAreaOnTheScreen)
{
    const wxRect screen(0, 0, 1280, 800);
    const wxRect area(700, 100, 500, 400);
    struct Case {
        wxSize size;
        wxPoint wanted;
        wxPoint placed;
    } cases[] = {
        {{900, 300}, wxDefaultPosition, {380, 150}},  // centred across the frame up to the screen's right edge
        {{900, 300}, {720, 120}, {380, 120}},         // a place asked for, moved back onto the screen
        {{300, 760}, wxDefaultPosition, {800, 40}},   // taller than the area: up from the screen's bottom edge
        {{1500, 300}, wxDefaultPosition, {0, 150}},   // wider than the screen: its left edge on it
        {{200, 100}, wxDefaultPosition, {850, 250}},  // one that fits the area: centred as before
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlaceInArea(area, c.size, c.wanted, screen), c.placed)
            << c.size.x << "x" << c.size.y << " at " << c.wanted.x << "," << c.wanted.y;
    // a frame's area running past the screen keeps a window that fits it on the screen
    EXPECT_EQ(PlaceInArea(wxRect(1000, 100, 500, 400), wxSize(300, 200), wxPoint(1150, 150), screen),
              wxPoint(980, 150));
}

TEST_F(MapFrameFixture, ADialogWiderThanItsFrameOpensOnTheScreen)
{
    RecordingFrame* frame = MakeMapFrame();
    const wxRect work = wxDisplay(frame).GetClientArea();
    frame->SetSize(wxRect(work.GetRight() + 1 - 620, work.y + 100, 600, 500));
    PumpUntil([&] { return frame->GetScreenRect().x == work.GetRight() + 1 - 620; }, 2000);
    PumpFor(100);
    wxDialog dialog(frame, wxID_ANY, "Wide", wxDefaultPosition, wxSize(900, 300));
    wxRect shown;
    dialog.CallAfter([&] {
        PumpUntil([&] { return dialog.IsShownOnScreen(); });
        PumpFor(100);
        shown = dialog.GetScreenRect();
        MaybeScreenshot("wide-dialog-over-narrow-frame");
        dialog.EndModal(wxID_CANCEL);
    });
    dialog.ShowModal();
    ASSERT_FALSE(shown.IsEmpty());
    EXPECT_TRUE(work.Contains(shown)) << "the dialog at " << shown.x << "," << shown.y << " " << shown.width << "x"
                                      << shown.height << " off the work area " << work.x << "," << work.y << " "
                                      << work.width << "x" << work.height;
    // as near the frame's middle as the screen allows
    EXPECT_EQ(shown.GetRight(), work.GetRight());
}

// The startup dialog over a frame that runs past the screen's right edge (where the user left it):
// it opens centred on the frame as far as the screen's work area lets it, all of it on that area,
// and once the window manager maximises the frame it is centred on the frame's new area.
TEST_F(MapFrameFixture, StartupDialogOverAFrameAtTheScreensEdgeOpensOnTheScreen)
{
    CAppSettings settings;
    settings.autoUpdate = false;
    settings.showStartup = true;
    RecordingFrame* frame = MakeMapFrame(settings);
    const wxRect work = wxDisplay(frame).GetClientArea();
    const int left = work.GetRight() + 1 - 420;
    frame->SetSize(wxRect(left, work.y + 100, 800, 600));
    PumpUntil([&] { return frame->GetScreenRect().x == left; }, 2000);
    PumpFor(100);
    wxRect shown, followed, followedArea;
    DialogScript script([&](wxDialog* dialog) {
        if (dynamic_cast<CStartupDlg*>(dialog) == nullptr)
            return int(wxID_CANCEL);
        dialog->CallAfter([&, dialog] {
            PumpUntil([dialog] { return dialog->IsShownOnScreen(); });
            PumpFor(100);
            shown = dialog->GetScreenRect();
            MaybeScreenshot("startup-dialog-at-the-screens-edge");
            frame->SetSize(work);
            PumpUntil([&] { return frame->GetScreenRect() == work; }, 2000);
            PumpFor(100);
            followed = dialog->GetScreenRect();
            followedArea = FramePlacementArea(frame);
            MaybeScreenshot("startup-dialog-after-the-frame-was-maximised");
            dialog->EndModal(wxID_CANCEL);
        });
        return int(wxID_NONE);
    });
    frame->SetShowStartup(true);
    wxCommandEvent startup(UWM_VIEW_STARTUP, 0);
    frame->GetEventHandler()->ProcessEvent(startup);
    ASSERT_EQ(script.seen.size(), 1u);
    ASSERT_FALSE(shown.IsEmpty());
    EXPECT_TRUE(work.Contains(shown)) << "the startup dialog at " << shown.x << "," << shown.y << " " << shown.width
                                      << "x" << shown.height << " off the work area " << work.x << "," << work.y
                                      << " " << work.width << "x" << work.height;
    EXPECT_EQ(shown.GetRight(), work.GetRight()) << "as near the frame's middle as the screen allows";
    ASSERT_EQ(frame->GetScreenRect(), work);
    ExpectCentredOn(followedArea, followed, "the startup dialog after the frame was maximised");
}

// Of two modal dialogs opened one over the other, the inner one comes back in front when the frame
// is brought forward.
TEST_F(MapFrameFixture, TheInnermostOfTwoOpenDialogsComesBackInFrontOfTheFrame)
{
    RecordingFrame* frame = MakeMapFrame();
    PumpFor(100);
    wxDialog outer(frame, wxID_ANY, "Outer", wxDefaultPosition, wxSize(500, 400));
    wxDialog inner(frame, wxID_ANY, "Inner", wxDefaultPosition, wxSize(300, 200));
    bool innerActive = false, outerActive = true;
    outer.CallAfter([&] {
        PumpUntil([&] { return outer.IsShownOnScreen(); });
        inner.CallAfter([&] {
            PumpUntil([&] { return inner.IsShownOnScreen(); });
            PumpFor(100);
            frame->Raise();
            innerActive = PumpUntil([&] { return inner.IsActive(); }, 2000);
            PumpFor(200);
            innerActive = innerActive && inner.IsActive();
            outerActive = outer.IsActive();
            inner.EndModal(wxID_CANCEL);
        });
        inner.ShowModal();
        outer.EndModal(wxID_CANCEL);
    });
    outer.ShowModal();
    EXPECT_TRUE(innerActive) << "the inner dialog did not come back in front";
    EXPECT_FALSE(outerActive) << "the outer dialog came over the inner one";
}

// Each settings bar of the tool options row, and each of the five main tool bars, at every
// interface size: started at that size, and switched to it from the small size.
TEST_F(MapFrameFixture, EveryToolBarShowsAllItsControlsAtEachInterfaceSize)
{
    const UISize sizes[] = {UI_SIZE_SMALL, UI_SIZE_MEDIUM, UI_SIZE_LARGE};
    for (bool switched : {false, true}) {
        for (UISize size : sizes) {
            SCOPED_TRACE(::testing::Message() << "size " << int(size) << (switched ? " switched" : " at start"));
            CAppSettings settings;
            settings.menuToolUISize = switched ? UI_SIZE_SMALL : size;
            RecordingFrame* frame = MakeMapFrame(settings);
            // as the frame opens maximised on a 1920 x 1080 screen (no window manager does it here)
            frame->SetSize(wxDisplay(frame).GetClientArea());
            PumpFor(100);
            ASSERT_NE(NewBlankMap(frame, 800, 600), nullptr);
            if (switched) {
                CAppSettings changed = frame->GetAppSettings();
                changed.menuToolUISize = size;
                frame->SetAppSettings(changed);
                frame->SetUISizes();
                PumpFor(100);
            }
            const wxRect client = ClientOnScreen(frame);
            for (wxAuiToolBar* bar : {frame->m_fileToolbar, frame->m_editToolbar, frame->m_viewToolbar,
                                      frame->m_mapToolbar, frame->m_toolToolbar}) {
                ASSERT_NE(bar, nullptr);
                const wxRect visible = ClientOnScreen(bar).Intersect(client);
                for (size_t i = 0; i < bar->GetToolCount(); ++i) {
                    wxAuiToolBarItem* tool = bar->FindToolByIndex(static_cast<int>(i));
                    if (tool->GetKind() == wxITEM_SEPARATOR)
                        continue;
                    wxRect rect = bar->GetToolRect(tool->GetId());
                    rect.SetPosition(bar->ClientToScreen(rect.GetPosition()));
                    EXPECT_TRUE(visible.Contains(rect)) << bar->GetName() << " tool " << tool->GetId();
                }
            }
            CToolOptionsWndWx* host = frame->m_toolOptionsWnd;
            const wxRect hostVisible = ClientOnScreen(host).Intersect(client);
            for (int index = 0; index < CToolOptionsWndWx::kBarCount; ++index) {
                const CToolOptionsWndWx::BarInfo& info = CToolOptionsWndWx::kBars[index];
                ChooseTool(frame, info.toolType, info.tools[0]);
                wxWindow* bar = host->GetBar(index);
                ASSERT_TRUE(bar->IsShown()) << info.windowName;
                const wxRect visible = ClientOnScreen(bar).Intersect(hostVisible);
                ExpectControlsInside(bar, visible, info.windowName);
                if ((index == CToolOptionsWndWx::BAR_TRANSFORM) && size == UI_SIZE_LARGE && switched)
                    MaybeScreenshot("transform-bar-large");
            }
            // closed as at the end of a test, for the next frame
            wxDocManager::GetDocumentManager()->CloseDocuments(true);
            PumpFor(50);
            wxTheApp->SetTopWindow(nullptr);
            DestroyFrames();
        }
    }
}
