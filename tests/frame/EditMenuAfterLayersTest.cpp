// The Edit menu, opened from the menu bar as a user opens it, agrees with the Edit tool bar and
// the map whichever way the walls were selected: their rows clicked in the layers window
// (plainly, with Ctrl or with Shift), Select All, or a click on the map. And the zoom commands,
// from their keys, show the new zoom in the status bar at once, the pointer left where it was.
#include <functional>
#include <map>
#include <string>
#include <vector>
#include <wx/aui/auibar.h>
#include <wx/menu.h>
#include <wx/statusbr.h>
#include <wx/uiaction.h>
#include "LayersRows.h"

using namespace Gdiplus;

namespace {

// The Edit menu of the menu bar opened by a click on its title, its commands' states read once
// it is open (after its update events), then closed with Escape.
class EditMenuStates : public wxEventFilter
{
public:
    EditMenuStates() { wxEvtHandler::AddFilter(this); }
    ~EditMenuStates() override { wxEvtHandler::RemoveFilter(this); }
    int FilterEvent(wxEvent& event) override
    {
        if (event.GetEventType() == wxEVT_MENU_OPEN && !opened) {
            wxMenu* menu = static_cast<wxMenuEvent&>(event).GetMenu();
            if (menu != nullptr && menu->FindChildItem(8068) != nullptr) {
                opened = true;
                wxTheApp->CallAfter([this, menu] {
                    PumpFor(100);
                    for (int id : kIds)
                        if (wxMenuItem* item = menu->FindChildItem(id))
                            enabled[id] = item->IsEnabled();
                    wxUIActionSimulator().Char(WXK_ESCAPE);
                    PumpFor(50);
                    wxUIActionSimulator().Char(WXK_ESCAPE);
                });
            }
        }
        return Event_Skip;
    }
    static constexpr int kIds[] = {int(wxID_CUT), int(wxID_COPY), 8030, 8063, 8067, 8068};
    bool opened = false;
    std::map<int, bool> enabled;
};

class EditMenuAfterLayers : public layersrows::Walls
{
protected:
    // The Edit menu's states, as a user finds them on opening it.
    std::map<int, bool> OpenEditMenu()
    {
        EditMenuStates states;
        // the pointer on the second title of the menu bar, "Edit", and a click
        wxMenuBar* bar = frame->GetMenuBar();
        const int pad = 8;
        const int file = bar->GetTextExtent(_("File")).x, edit = bar->GetTextExtent(_("Edit")).x;
        const wxPoint title(2 * pad + file + pad + edit / 2, bar->GetSize().y / 2);
        MovePointerUntilReceived(bar->ClientToScreen(title));
        wxUIActionSimulator().MouseClick();
        PumpUntil([&] { return states.opened && !states.enabled.empty(); }, 5000);
        Settle();
        EXPECT_TRUE(states.opened) << "the Edit menu did not open";
        return states.enabled;
    }
    bool ToolEnabled(int id) { return frame->m_editToolbar->GetToolEnabled(id); }
};

} // namespace

TEST_F(EditMenuAfterLayers, TheEditMenuFollowsEveryWayOfSelecting)
{
    DrawWalls();
    if (HasFatalFailure())
        return;
    struct Way {
        const char* what;
        std::function<void()> select;
        bool single;   // one wall: Rename and Item Notes are offered too
    };
    const std::vector<Way> ways = {
        {"a row clicked", [&] { ClickRow(walls[1]); }, true},
        {"rows clicked with Ctrl", [&] { Pick({walls[0], walls[2]}); }, false},
        {"rows clicked with Shift", [&] {
             ClickRow(walls[0]);
             PastTheDoubleClickTime();
             wxUIActionSimulator sim;
             sim.KeyDown(WXK_SHIFT);
             PumpFor(50);
             ClickTreeAt(OnRow(walls[2]), false);
             sim.KeyUp(WXK_SHIFT);
             PumpFor(50);
             ASSERT_EQ(OnMap(), Ids(walls)) << "the range of rows";
         }, false},
        {"Select All", [&] {
             window->SetFocus();
             SendMenuCommand(frame, wxID_SELECTALL);
             Settle();
         }, false},
        {"a click on the map", [&] {
             window->SetFocus();
             Click(PointF(250, 300));
         }, true},
    };
    // with nothing selected the menu and the bar offer none of them (the menu is read truly)
    {
        SCOPED_TRACE("nothing selected");
        window->SetFocus();
        SendMenuCommand(frame, 8029);  // Deselect
        Settle();
        const std::map<int, bool> menu = OpenEditMenu();
        for (int id : EditMenuStates::kIds)
            EXPECT_TRUE(menu.count(id) != 0 && !menu.at(id)) << "Edit menu command " << id << " offered";
        EXPECT_FALSE(ToolEnabled(8025));
        EXPECT_FALSE(ToolEnabled(8026));
    }
    for (const Way& way : ways) {
        SCOPED_TRACE(way.what);
        window->SetFocus();
        SendMenuCommand(frame, 8029);  // Deselect
        Settle();
        way.select();
        ASSERT_TRUE(view->IsItemSelected()) << "nothing selected";
        const std::map<int, bool> menu = OpenEditMenu();
        for (int id : {int(wxID_CUT), int(wxID_COPY), 8030, 8063})
            EXPECT_TRUE(menu.count(id) != 0 && menu.at(id)) << "Edit menu command " << id << " greyed";
        for (int id : {8067, 8068})
            EXPECT_EQ(menu.count(id) != 0 && menu.at(id), way.single) << "Edit menu command " << id;
        EXPECT_TRUE(ToolEnabled(8025));
        EXPECT_TRUE(ToolEnabled(8026));
    }
}

TEST_F(EditMenuAfterLayers, TheZoomKeysShowTheNewZoomAtOnce)
{
    DrawWalls();
    if (HasFatalFailure())
        return;
    window->SetFocus();
    Settle();
    const wxPoint still = wxGetMousePosition();
    struct Step {
        int key;
        int modifiers;
        const char* what;
    };
    const Step steps[] = {
        {'-', wxMOD_CONTROL, "Zoom Out"},
        {'1', wxMOD_CONTROL, "Actual Pixels"},
        {'0', wxMOD_CONTROL, "Fit To Screen"},
        {'1', wxMOD_CONTROL, "Actual Pixels again"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        const double before = view->GetZoom();
        wxUIActionSimulator().Char(step.key, step.modifiers);
        PumpFor(100);
        Settle();
        EXPECT_EQ(wxGetMousePosition(), still) << "the pointer moved";
        const double zoom = view->GetZoom();
        EXPECT_NE(zoom, before) << "the key did not zoom";
        EXPECT_EQ(frame->m_statusBar->GetStatusText(0), wxString::Format("Zoom %.2f%%", zoom * 100.0));
    }
}
