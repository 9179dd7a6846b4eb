// The two menu bars and the context menus: menus and entries as the user sees them, the
// language names, the keypad zoom keys, and replaced bars leaving the file history and being
// freed after the command that replaced them has returned.
#include <wx/filehistory.h>
#include <wx/menu.h>
#include <wx/uiaction.h>
#include "FrameTestSupport.h"

namespace {

// GetMenuLabelText drops the mnemonic marks, so the titles compare as the user reads them.
std::vector<wxString> Titles(wxMenuBar* bar)
{
    std::vector<wxString> titles;
    for (size_t i = 0; i < bar->GetMenuCount(); ++i)
        titles.push_back(bar->GetMenuLabelText(i));
    return titles;
}

// The ids of a menu's entries in order, 0 for separators.
std::vector<int> Ids(wxMenu* menu)
{
    // A sub-menu counts as one entry with its own id; what it holds is not walked, so sub-menus
    // are checked by separate calls.
    std::vector<int> ids;
    for (wxMenuItem* item : menu->GetMenuItems())
        ids.push_back(item->IsSeparator() ? 0 : item->GetId());
    return ids;
}

} // namespace

TEST_F(FrameFixture, FourMenusWithoutAMapAndSevenWithOne)
{
    CMainFrameWx* frame = MakeFrame();
    EXPECT_FALSE(frame->m_bMenuMapOpened);
    EXPECT_EQ(Titles(frame->GetMenuBar()), (std::vector<wxString> {"File", "Tools", "Settings", "Help"}));
    wxMenuBar* bar = frame->GetMenuBar();
    // FindItem searches the sub-menus as well, so a null result means that the entry is nowhere in
    // the bar.
    EXPECT_EQ(bar->FindItem(wxID_SAVE), nullptr) << "no Save without a map";
    EXPECT_NE(bar->FindItem(8004), nullptr);
    EXPECT_EQ(bar->FindItem(8136), nullptr) << "no preview quality without a map";

    frame->CreateMenuStructureMapOpened();
    EXPECT_TRUE(frame->m_bMenuMapOpened);
    EXPECT_TRUE(frame->m_bMapMenus);
    // The call above installed another bar, so the pointer has to be fetched again before anything
    // is looked up in it.
    bar = frame->GetMenuBar();
    EXPECT_EQ(Titles(bar), (std::vector<wxString> {"File", "Edit", "Map", "View", "Tools", "Settings", "Help"}));
    // GetItemLabel keeps the shortcut after the tab, so these lines check the key as well as the
    // text; GetItemLabelText would drop it.
    EXPECT_EQ(bar->FindItem(8023)->GetItemLabel(), "Undo\tCtrl+Z");
    EXPECT_EQ(bar->FindItem(8024)->GetItemLabel(), "Redo\tCtrl+Shift+Z");
    // The text of a stock entry comes from the toolkit, so only its presence is checked.
    EXPECT_FALSE(bar->FindItem(wxID_SAVE)->GetItemLabelText().empty()) << "stock label";
    EXPECT_EQ(bar->FindItem(8076)->GetKind(), wxITEM_RADIO);
    EXPECT_EQ(bar->FindItem(8089)->GetKind(), wxITEM_CHECK);
    EXPECT_EQ(bar->FindItem(8037)->GetItemLabel(), wxString::FromUTF8("Rotate 90\xC2\xB0 CW"));
    EXPECT_EQ(Ids(bar->FindItem(8088)->GetSubMenu()), (std::vector<int> {8089, 8090, 8091, 8092, 8093}));
    // Ids are compared in the order shown, which need not be numeric: 8143 stands above 8142.
    EXPECT_EQ(Ids(bar->FindItem(8141)->GetSubMenu()), (std::vector<int> {8143, 8142}));
    // Menus are taken by position in the bar with a map: 4 is "Tools" and 5 is "Settings". A menu
    // added before them shifts both numbers.
    EXPECT_EQ(Ids(bar->GetMenu(4)), (std::vector<int> {8103, 8104, 0, 8106, 8105, 0, 8108, 0, 8109}));
    EXPECT_EQ(Ids(bar->GetMenu(5)),
              (std::vector<int> {8110, 8115, 8122, 0, 8128, 8121, 8133, 8134, 0, 8136, 8141, 0, 8144, 0, 8135}));

    frame->CreateMenuStructureMapClosed();
    EXPECT_FALSE(frame->m_bMenuMapOpened);
    EXPECT_EQ(frame->GetMenuBar()->GetMenuCount(), 4u);
}

TEST_F(FrameFixture, LanguageEntriesKeepTheirOwnNames)
{
    CMainFrameWx* frame = MakeFrame();
    // Both bars are checked, and the language menu is fetched anew in each pass because opening a
    // map replaces the bar.
    for (bool withMap : {false, true}) {
        if (withMap)
            frame->CreateMenuStructureMapOpened();
        wxMenu* languages = frame->GetMenuBar()->FindItem(8133)->GetSubMenu();
        ASSERT_NE(languages, nullptr);
        ASSERT_EQ(languages->GetMenuItemCount(), 3u);
        EXPECT_EQ(languages->FindItemByPosition(0)->GetItemLabel(), "English");
        const wxString spanish = languages->FindItemByPosition(1)->GetItemLabel();
        // as the language writes its own name: a small n with tilde
        EXPECT_EQ(spanish, wxString::FromUTF8("Espa\xC3\xB1ol"));
        // Index 4 follows "Espa". One code point has to stand there; an n followed by a combining
        // tilde would look alike but fail.
        EXPECT_EQ(spanish[4], wxUniChar(0x00F1));
        EXPECT_EQ(languages->FindItemByPosition(2)->GetItemLabel(), "Deutsch");
        EXPECT_EQ(languages->FindItemByPosition(1)->GetId(), 8130);
    }
}

TEST_F(FrameFixture, HelpTextsAreSpelledRight)
{
    CMainFrameWx* frame = MakeFrame();
    frame->CreateMenuStructureMapOpened();
    const struct {
        int id;
        const char* help;
    } cases[] = {
        {8137, "Set map preview quality to low resolution"},
        {8138, "Set map preview quality to medium resolution"},
        {8139, "Set map preview quality to high resolution"},
        {8140, "Set map preview quality to raster resolution"},
        {8122, "Resets toolbars, windows and palettes to default positions"},
    };
    for (const auto& c : cases) {
        // A missing entry ends the test, as its help could not be read; a wrong text is only noted
        // with its id, and the other cases still run.
        wxMenuItem* item = frame->GetMenuBar()->FindItem(c.id);
        ASSERT_NE(item, nullptr) << c.id;
        EXPECT_EQ(item->GetHelp(), c.help) << c.id;
    }
}

TEST_F(FrameFixture, CtrlWithKeypadPlusAndMinusZoom)
{
    CMainFrameWx* frame = MakeFrame();
    frame->CreateMenuStructureMapOpened();
    Pump();
    // Simulated keys go to whichever window has the keyboard, so the frame is raised and focused,
    // and events are pumped, before the first key.
    frame->Raise();
    frame->SetFocus();
    std::vector<int> commands;
    // A handler bound at run time is asked before those of the frame's event table and does not
    // skip the event, so the ids are recorded without the frame's own zoom running.
    frame->Bind(wxEVT_MENU, [&](wxCommandEvent& event) { commands.push_back(event.GetId()); }, 8097, 8098);
    Pump();
    wxUIActionSimulator sim;
    sim.Char(WXK_NUMPAD_ADD, wxMOD_CONTROL);
    // The first key is worked off before the second is sent, so the ids arrive in the order
    // checked below.
    Pump();
    sim.Char(WXK_NUMPAD_SUBTRACT, wxMOD_CONTROL);
    Pump();
    EXPECT_EQ(commands, (std::vector<int> {8097, 8098}));
}

TEST_F(FrameFixture, ReplacedBarsLeaveTheFileHistoryAndAreFreedAfterTheCommand)
{
    // The history is declared before the frame is made and must outlive it, since the frame's
    // menus are registered in it until the frame is destroyed.
    wxFileHistory history;
    history.AddFileToHistory(m_folder + "/one.vlt");
    auto* frame = new RecordingFrame();
    // This has to come before Create, which builds the first bar and fills its list of recent maps
    // from the history.
    frame->SetRecentFileList(&history);
    frame->Create(nullptr, nullptr, wxID_ANY, "Veltrana");
    m_frames.push_back(frame);
    EXPECT_EQ(history.GetMenus().GetCount(), 1u);
    wxMenu* recent = frame->GetMenuBar()->FindItem(8021)->GetSubMenu();
    ASSERT_NE(recent, nullptr);
    EXPECT_EQ(recent->GetMenuItemCount(), 1u) << "the recent map listed when the bar is built";

    // a command of the installed bar rebuilds it, as the colour temperature commands do
    wxMenuBar* old = frame->GetMenuBar();
    bool oldDestroyed = false;
    old->Bind(wxEVT_DESTROY, [&](wxWindowDestroyEvent& event) {
        // Destroy events of child windows also travel up to their parents, so the event counts
        // only when the bar itself is its object.
        if (event.GetEventObject() == old)
            oldDestroyed = true;
        event.Skip();
    });
    // It starts as true so that the check below also fails if the command handler never runs.
    bool destroyedDuringCommand = true;
    frame->Bind(wxEVT_MENU, [&](wxCommandEvent&) {
        frame->SetAppColorTemp(APP_COLOR_WARM);
        frame->CreateMenuStructureMapOpened();
        // Sampled inside the handler, after the bar was replaced, to tell a bar freed at once from
        // one freed later.
        destroyedDuringCommand = oldDestroyed;
    }, 8127);
    wxCommandEvent command(wxEVT_MENU, 8127);
    // The event is handled before this call returns, with no event loop in between; the old bar
    // goes only in the Pump further down.
    frame->ProcessWindowEvent(command);
    EXPECT_FALSE(destroyedDuringCommand) << "the bar whose command runs stays alive until it returns";
    EXPECT_EQ(history.GetMenus().GetCount(), 1u) << "only the installed bar's Recent Maps is kept";
    Pump();
    EXPECT_TRUE(oldDestroyed);

    // The new file shows up in the installed bar only if that bar's menu, and not the replaced
    // one, is registered in the history.
    history.AddFileToHistory(m_folder + "/two.vlt");
    EXPECT_EQ(frame->GetMenuBar()->FindItem(8021)->GetSubMenu()->GetMenuItemCount(), 2u);
    DestroyFrames();
    EXPECT_EQ(history.GetMenus().GetCount(), 0u) << "the destroyed frame left the history";
}

// With no map in the history "Recent Maps" is greyed: opened empty, GTK showed a blank box that
// held the pointer, and the File menu's other sub-menus no longer opened.
TEST_F(FrameFixture, RecentMapsIsGreyedWhileTheHistoryIsEmpty)
{
    wxFileHistory history;
    auto* frame = new RecordingFrame();
    frame->SetRecentFileList(&history);
    frame->Create(nullptr, nullptr, wxID_ANY, "Veltrana");
    m_frames.push_back(frame);
    for (const bool withMap : {false, true}) {
        SCOPED_TRACE(withMap ? "bar with a map" : "bar without a map");
        if (withMap)
            frame->CreateMenuStructureMapOpened();
        wxMenuBar* bar = frame->GetMenuBar();
        // The enabled state is worked out when the menus are updated, so each change of the
        // history needs this call before the state is read.
        bar->UpdateMenus();   // as opening the menu does
        EXPECT_FALSE(bar->FindItem(8021)->IsEnabled());
        history.AddFileToHistory(m_folder + "/one.vlt");
        bar->UpdateMenus();
        EXPECT_TRUE(bar->FindItem(8021)->IsEnabled());
        // Empties the history again, so the second pass, with the bar of an open map, starts from
        // the greyed state too.
        history.RemoveFileFromHistory(0);
    }
    DestroyFrames();   // before the history they list
}

TEST(ContextMenus, MainMenuHoldsTheEditingEntries)
{
    // The menu is made by a static function without a frame, and the caller owns it.
    std::unique_ptr<wxMenu> menu(CMainFrameWx::CreateMainContextMenu());
    EXPECT_EQ(Ids(menu.get()), (std::vector<int> {wxID_CUT, wxID_COPY, 8027, 0, 8030, 0, 8031, 8032, 8033, 0, 8034,
                                                  8039, 8046, 8051, 8055, 8060, 0, 8061, 8062, 8063, 8064, 8065,
                                                  8066, 0, 8067, 8068, 0, 8069}));
    EXPECT_FALSE(menu->FindItem(wxID_CUT)->GetItemLabelText().empty()) << "stock label";
    EXPECT_EQ(menu->FindItem(8027)->GetItemLabel(), "Paste\tCtrl+V");
    EXPECT_EQ(menu->FindItem(8027)->GetHelp(), "Insert Clipboard contents");
    EXPECT_EQ(menu->FindItem(8030)->GetItemLabel(), "Delete\tDelete");
    EXPECT_TRUE(menu->FindItem(8031)->GetHelp().empty());
    EXPECT_EQ(menu->FindItem(8063)->GetKind(), wxITEM_CHECK);
    // 8038 is not in the top-level list above, nor are 8052 and 8058: FindItem reaches them inside
    // the sub-menus.
    EXPECT_EQ(menu->FindItem(8038)->GetItemLabel(), wxString::FromUTF8("Rotate 90\xC2\xB0 CCW"));
    EXPECT_EQ(menu->FindItem(8058)->GetItemLabel(), "Send to Front\tCtrl+Shift+F");
    EXPECT_TRUE(menu->FindItem(8052)->GetHelp().empty());
    EXPECT_EQ(Ids(menu->FindItem(8039)->GetSubMenu()), (std::vector<int> {8040, 8041, 8042, 8043, 8044, 8045}));

    // Each call builds a menu of its own with the same entries, so freeing one leaves the other
    // usable.
    std::unique_ptr<wxMenu> second(CMainFrameWx::CreateMainContextMenu());
    EXPECT_NE(second.get(), menu.get());
    EXPECT_EQ(Ids(second.get()), Ids(menu.get()));
}

TEST(ContextMenus, GuidelineMenu)
{
    std::unique_ptr<wxMenu> menu(CMainFrameWx::CreateGuidelineContextMenu());
    // 8030 is the same id and label as Delete in the main context menu.
    EXPECT_EQ(Ids(menu.get()), (std::vector<int> {8030, 8096}));
    EXPECT_EQ(menu->FindItem(8030)->GetItemLabel(), "Delete\tDelete");
    EXPECT_EQ(menu->FindItem(8096)->GetHelp(), "Change the look of all guidelines");
}
