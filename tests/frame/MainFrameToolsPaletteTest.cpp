// View > "Tools" brings the tools palette back: shown when it was hidden (docked or floating); a
// floating one is moved below the menus when it lay over them or outside the frame; never hidden
// by a second use, and ticked while it is shown.
#include <wx/aui/aui.h>
#include <wx/menu.h>
#include <wx/tglbtn.h>
#include <wx/uiaction.h>
#include "FrameDriving.h"
#include "UserTyping.h"
#include "view/MapWindow.h"
#include "view/VLTView.h"
#include "windows/ToolWnd.h"

namespace {

constexpr int kToolsEntry = 8150;

void Command(CMainFrameWx* frame, int id)
{
    SendMenuCommand(frame, id);
    PumpFor(150);
}

bool Ticked(CMainFrameWx* frame)
{
    wxUpdateUIEvent update(kToolsEntry);
    update.SetEventObject(frame);
    frame->GetEventHandler()->ProcessEvent(update);
    return update.GetSetChecked() && update.GetChecked();
}

TEST_F(MapFrameFixture, ViewToolsBringsThePaletteBack)
{
    CMainFrameWx* frame = MakeMapFrame();
    ASSERT_NE(NewBlankMap(frame, 900, 600), nullptr);
    frame->SetSize(wxRect(0, 0, 1400, 900));
    PumpFor(200);
    wxMenuItem* entry = frame->GetMenuBar()->FindItem(kToolsEntry);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->GetItemLabelText(), "Tools");
    EXPECT_TRUE(entry->IsCheckable());
    wxAuiManager& aui = frame->GetAuiManager();
    ASSERT_TRUE(aui.GetPane(frame->m_toolWnd).IsOk());

    // hidden: shown again where it was docked, and ticked
    aui.GetPane(frame->m_toolWnd).Hide();
    aui.Update();
    PumpFor(100);
    EXPECT_FALSE(Ticked(frame));
    Command(frame, kToolsEntry);
    wxAuiPaneInfo& pane = aui.GetPane(frame->m_toolWnd);
    EXPECT_TRUE(pane.IsShown());
    EXPECT_TRUE(pane.IsDocked());
    EXPECT_TRUE(PumpUntil([&] { return frame->m_toolWnd->IsShownOnScreen(); }, 2000));
    EXPECT_TRUE(Ticked(frame));

    // floated by the user and hidden: shown again floating
    pane.Float();
    aui.Update();
    PumpFor(100);
    pane.Hide();
    aui.Update();
    PumpFor(100);
    EXPECT_FALSE(Ticked(frame));
    Command(frame, kToolsEntry);
    EXPECT_TRUE(pane.IsShown());
    ASSERT_TRUE(pane.IsFloating());
    ASSERT_NE(pane.frame, nullptr);
    EXPECT_TRUE(PumpUntil([&] { return pane.frame->IsShownOnScreen(); }, 2000));
    EXPECT_TRUE(frame->m_toolWnd->IsShownOnScreen());
    EXPECT_TRUE(Ticked(frame));

    // a second use keeps it shown; one lying wholly outside the frame comes inside it
    pane.frame->Move(frame->GetScreenRect().GetRight() + 400, frame->GetScreenRect().GetBottom() + 400);
    PumpFor(100);
    Command(frame, kToolsEntry);
    EXPECT_TRUE(aui.GetPane(frame->m_toolWnd).IsShown());
    EXPECT_TRUE(PumpUntil([&] { return frame->GetScreenRect().Intersects(pane.frame->GetScreenRect()); }, 2000))
        << "palette at " << pane.frame->GetScreenPosition().x << "," << pane.frame->GetScreenPosition().y;
    EXPECT_TRUE(Ticked(frame));

    // one over the frame's title and menus comes below them
    const wxRect client(frame->ClientToScreen(wxPoint(0, 0)), frame->GetClientSize());
    pane.frame->Move(client.GetLeft() + 300, client.GetTop() - 60);
    PumpFor(100);
    Command(frame, kToolsEntry);
    EXPECT_TRUE(PumpUntil([&] { return pane.frame->GetScreenRect().GetTop() >= client.GetTop(); }, 2000))
        << "palette top " << pane.frame->GetScreenRect().GetTop() << ", menus end " << client.GetTop();
    EXPECT_TRUE(client.Intersects(pane.frame->GetScreenRect()));
    MaybeScreenshot("tools-palette-back");
}

// At a first start (no stored layout) the palette lies beside the map window, at the frame's
// left edge, and covers no part of the map; the map window keeps the room it needs.
TEST_F(MapFrameFixture, TheFirstPaletteDocksBesideTheMapWindow)
{
    CMainFrameWx* frame = MakeMapFrame();
    frame->SetSize(wxRect(0, 0, 1400, 900));
    PumpFor(200);
    ASSERT_NE(NewBlankMap(frame, 900, 600), nullptr);
    Settle();
    wxAuiPaneInfo& pane = frame->GetAuiManager().GetPane(frame->m_toolWnd);
    ASSERT_TRUE(PumpUntil([&] { return frame->m_toolWnd->IsShownOnScreen(); }, 2000));
    PumpFor(200);
    MaybeScreenshot("tools-palette-first");
    EXPECT_TRUE(pane.IsDocked());
    wxWindow* map = frame->GetCurrentView()->GetScrolledWindow();
    const wxRect area(map->GetScreenPosition(), map->GetSize());
    const wxRect palette = frame->m_toolWnd->GetScreenRect();
    EXPECT_FALSE(area.Intersects(palette)) << "palette " << palette.x << "," << palette.y << " " << palette.width
                                           << "x" << palette.height << ", map " << area.x << "," << area.y << " "
                                           << area.width << "x" << area.height;
    EXPECT_LT(palette.GetRight(), area.x);
    const wxRect client(frame->ClientToScreen(wxPoint(0, 0)), frame->GetClientSize());
    EXPECT_LE(palette.x - client.x, 4) << "at the frame's left edge";
    // every button of the palette is on screen inside the frame
    EXPECT_TRUE(client.Contains(palette)) << palette.GetBottom() << " against " << client.GetBottom();
    EXPECT_GE(area.width, 400);
}

// On a small screen (a frame of 800 x 600) the palette is taller than the room the frame gives it
// beside the map: it scrolls, and every tool's button can be brought wholly into view with the
// wheel and chosen with a click.
TEST_F(MapFrameFixture, OnASmallScreenEveryToolOfThePaletteCanBeBroughtIntoViewAndChosen)
{
    CMainFrameWx* frame = MakeMapFrame();
    frame->SetSize(wxRect(0, 0, 800, 600));
    PumpFor(200);
    ASSERT_NE(NewBlankMap(frame, 900, 600), nullptr);
    Settle();
    CToolWnd* palette = frame->m_toolWnd;
    ASSERT_TRUE(PumpUntil([&] { return palette->IsShownOnScreen(); }, 2000));
    PumpFor(200);
    const wxRect client(frame->ClientToScreen(wxPoint(0, 0)), frame->GetClientSize());
    // the part of the palette the user sees
    const auto seen = [&] {
        const wxRect inside(palette->ClientToScreen(wxPoint(0, 0)), palette->GetClientSize());
        return inside.Intersect(client);
    };
    ASSERT_LT(client.height, palette->GetSizer()->GetMinSize().y) << "the palette fits this frame";
    MaybeScreenshot("tools-palette-small");
    wxUIActionSimulator sim;
    // a real turn of the wheel with the pointer over the palette's left margin
    const auto turnWheel = [&](bool down) {
        const wxPoint over = seen().GetPosition() + wxPoint(2, seen().height / 2);
        sim.MouseMove(over);
        PumpUntil([&] { return wxGetMousePosition() == over; }, 2000);
        ASSERT_TRUE(user::WheelClick(down));
        PumpFor(30);
    };
    // the palette at rest (the toolkit may glide to the scrolled place)
    const auto atRest = [&](wxWindow* button) {
        for (int i = 0; i < 40; ++i) {
            const wxRect before = button->GetScreenRect();
            PumpFor(60);
            if (button->GetScreenRect() == before)
                return;
        }
    };
    for (int tool = 0; tool < CToolWnd::kToolCount; ++tool) {
        SCOPED_TRACE(tool);
        wxWindow* button = palette->GetToolButton(tool);
        const auto whole = [&] { return seen().Contains(button->GetScreenRect()); };
        for (int turn = 0; turn < 40 && !whole(); ++turn) {
            turnWheel(button->GetScreenRect().y > seen().y);
            atRest(button);
        }
        const wxRect at = button->GetScreenRect();
        ASSERT_TRUE(whole()) << "button at " << at.x << "," << at.y << " " << at.width << "x" << at.height
                             << ", seen " << seen().x << "," << seen().y << " " << seen().width << "x"
                             << seen().height;
        const wxPoint centre(at.x + at.width / 2, at.y + at.height / 2);
        sim.MouseMove(centre);
        PumpUntil([&] { return wxGetMousePosition() == centre; }, 2000);
        PumpFor(40);
        sim.MouseClick();
        EXPECT_TRUE(PumpUntil([&] { return int(frame->GetAppData()->m_nToolSubType) == tool; }, 2000)) << "current " << int(frame->GetAppData()->m_nToolSubType);
        EXPECT_TRUE(palette->GetToolButton(tool)->GetValue());
    }
    MaybeScreenshot("tools-palette-small-scrolled");

    // a frame made tall enough again shows the whole palette, unscrolled
    frame->SetSize(wxRect(0, 0, 1400, 1000));
    EXPECT_TRUE(PumpUntil([&] { return palette->GetClientSize().y >= palette->GetSizer()->GetMinSize().y; }, 3000))
        << palette->GetClientSize().y << " of " << palette->GetSizer()->GetMinSize().y;
    PumpFor(100);
    EXPECT_EQ(palette->GetViewStart().y, 0);
    const wxRect tall(frame->ClientToScreen(wxPoint(0, 0)), frame->GetClientSize());
    EXPECT_TRUE(tall.Contains(palette->GetScreenRect()));
}

} // namespace
