// View > "Tools" brings the tools palette back: shown when it was hidden (docked or floating); a
// floating one is moved below the menus when it lay over them or outside the frame; never hidden
// by a second use, and ticked while it is shown.
#include <wx/aui/aui.h>
#include <wx/menu.h>
#include "FrameDriving.h"
#include "view/MapWindow.h"
#include "view/VLTView.h"
#include "windows/ToolWnd.h"

namespace {

constexpr int kToolsEntry = 8150;

void Command(CMainFrameWx* frame, int id)
{
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(frame);
    frame->GetEventHandler()->ProcessEvent(event);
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

} // namespace
