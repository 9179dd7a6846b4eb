// A user on a screen 1,280 pixels wide, where the five tool bars take two rows, restores the
// application settings to their defaults: every bar stays in sight, as after a workspace reset.
#include "FrameDriving.h"
#include "ToolbarsInSight.h"

namespace {

void Command(CMainFrameWx* frame, int id)
{
    SendMenuCommand(frame, id);
    PumpFor(150);
}

TEST_F(MapFrameFixture, WorldResetOfTheApplicationSettingsKeepsEveryToolbarInSight)
{
    CMainFrameWx* frame = MakeMapFrame();
    frame->SetSize(wxRect(0, 0, 1280, 800));
    PumpFor(200);
    ASSERT_NE(NewBlankMap(frame, 900, 600), nullptr);
    Settle();
    ExpectEveryToolbarButtonReachable(frame, "at start");

    for (int command : {8134, 8122}) {  // Reset Application Settings..., Reset Workspace...
        DialogScript yes([](wxDialog*) { return int(wxID_YES); });
        Command(frame, command);
        Settle();
        PumpFor(200);
        ASSERT_EQ(yes.messages.size(), 1u);
        ExpectEveryToolbarButtonReachable(frame, command == 8134 ? "after the settings reset" : "after the workspace reset");
    }
}

} // namespace
