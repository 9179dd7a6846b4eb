// The tool bar buttons whose commands act on a map, with no map open: disabled at start, as
// after the last map closed, and enabled again by an open map's own state.
#include <map>
#include <wx/aui/auibar.h>
#include "FrameDriving.h"

namespace {

// Every button of the Edit, View and Map bars and the File bar's Print: the active map's
// commands.
const int kMapButtons[] = {8020, 8025, 8026, 8027, 8035, 8036, 8037, 8038, 8040, 8041, 8042, 8043, 8044,
                           8045, 8047, 8048, 8061, 8062, 8063, 8064, 8086, 8094, 8097, 8098, 8099, 8072,
                           8079, 8083, 8081};

std::map<int, bool> Enabled(CMainFrameWx* frame)
{
    std::map<int, bool> state;
    for (wxAuiToolBar* bar : {frame->m_fileToolbar, frame->m_editToolbar, frame->m_viewToolbar, frame->m_mapToolbar})
        for (int id : kMapButtons)
            if (bar->FindTool(id) != nullptr)
                state[id] = bar->GetToolEnabled(id);
    return state;
}

TEST_F(MapFrameFixture, MapButtonsAreDisabledWithNoMapAtStartAsAfterTheLastMapCloses)
{
    CMainFrameWx* frame = MakeMapFrame();
    PumpFor(100);
    Settle();
    const std::map<int, bool> atStart = Enabled(frame);
    ASSERT_EQ(atStart.size(), std::size(kMapButtons));
    for (const auto& [id, enabled] : atStart)
        EXPECT_FALSE(enabled) << "button " << id << " with no map";

    ASSERT_NE(NewBlankMap(frame, 900, 700), nullptr);
    PumpFor(100);
    Settle();
    const std::map<int, bool> open = Enabled(frame);
    // nothing is selected: what stays is what acts on the whole map
    for (int id : {8020, 8086, 8094, 8097, 8098, 8099, 8072, 8081})
        EXPECT_TRUE(open.at(id)) << "button " << id << " with a map";
    for (int id : {8025, 8026, 8040, 8045, 8062})
        EXPECT_FALSE(open.at(id)) << "button " << id << " with nothing selected";

    wxDocManager::GetDocumentManager()->CloseDocuments(true);
    PumpFor(100);
    Settle();
    EXPECT_EQ(Enabled(frame), atStart);
}

} // namespace
