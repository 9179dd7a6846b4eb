// The tools palette floated by the user: its floating frame holds the gripper and the buttons and
// nothing else. The palette's pane has no caption, yet its frame kept the room of an (empty) title
// bar: a blank strip across the top, above the gripper.
#include <wx/aui/aui.h>
#include <wx/image.h>
#include "FrameDriving.h"
#include "windows/ToolWnd.h"

namespace viewtest {
// tests/view/ScreenPixels.cpp
wxImage ReadScreen(const wxRect& rect);
}

namespace {

// How many rows from the top of the image are one colour from edge to edge.
int BlankRowsAtTop(const wxImage& image)
{
    const unsigned char* pixels = image.GetData();
    const int width = image.GetWidth();
    for (int y = 0; y < image.GetHeight(); ++y) {
        const unsigned char* row = pixels + std::size_t(y) * std::size_t(width) * 3;
        for (int x = 1; x < width; ++x)
            if (row[x * 3] != row[0] || row[x * 3 + 1] != row[1] || row[x * 3 + 2] != row[2])
                return y;
    }
    return image.GetHeight();
}

TEST_F(MapFrameFixture, TheFloatingToolsPaletteShowsNoBlankStripAboveItsGripper)
{
    CMainFrameWx* frame = MakeMapFrame();
    ASSERT_NE(NewBlankMap(frame, 900, 600), nullptr);
    PumpUntil([frame] { return frame->m_toolWnd->IsShownOnScreen(); }, 3000);
    Settle();
    wxAuiManager& aui = frame->GetAuiManager();
    wxAuiPaneInfo& pane = aui.GetPane(frame->m_toolWnd);
    ASSERT_TRUE(pane.IsOk());
    pane.Float().FloatingPosition(wxPoint(400, 40));
    aui.Update();
    ASSERT_NE(pane.frame, nullptr);
    PumpUntil([&] { return pane.frame->IsShownOnScreen(); }, 3000);
    PumpFor(300);
    Settle();
    MaybeScreenshot("tools-palette-floating");

    const wxRect floating = pane.frame->GetScreenRect();
    const wxRect palette = frame->m_toolWnd->GetScreenRect();
    // the gripper the docking manager draws above the buttons, with its own margin
    const int gripper = aui.GetArtProvider()->GetMetric(wxAUI_DOCKART_GRIPPER_SIZE);
    EXPECT_LE(palette.y - floating.y, gripper + 4)
        << "the palette starts " << palette.y - floating.y << " px below its frame's top";
    const wxImage shot = viewtest::ReadScreen(wxRect(floating.GetPosition(), wxSize(floating.width, palette.y - floating.y)));
    EXPECT_LE(BlankRowsAtTop(shot), 4) << "a blank strip across the floating palette's top";

    // the buttons whole inside the frame
    EXPECT_TRUE(floating.Contains(palette)) << "palette " << palette.x << "," << palette.y << " " << palette.width
                                            << "x" << palette.height << " in frame " << floating.x << "," << floating.y
                                            << " " << floating.width << "x" << floating.height;
    const wxSize fit = frame->m_toolWnd->GetSizer()->ComputeFittingClientSize(frame->m_toolWnd);
    EXPECT_GE(frame->m_toolWnd->GetClientSize().x, fit.x);
    EXPECT_GE(frame->m_toolWnd->GetClientSize().y, fit.y);
}

} // namespace
