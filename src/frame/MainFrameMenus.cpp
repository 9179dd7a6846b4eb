// The main frame's two menu bars and the map's context menus.
#include "frame/MainFrameWx.h"

#include <functional>
#include <wx/accel.h>
#include <wx/menu.h>

namespace {

// Labels and help texts are looked up when the menu is built; an accelerator text is appended
// after the lookup. Empty texts stay empty (the catalogue would answer with its header), so that
// stock ids get the toolkit's own label and help.
wxString Tr(const char* text)
{
    // The pointer is read without a null test, so a caller with no text passes "" as the default
    // arguments of Add do. The text itself is the catalogue key, so changing a label's wording
    // here also changes what its translations must be filed under.
    return *text ? wxGetTranslation(text) : wxString();
}

// The label and the help go through Tr, and the accelerator is joined on afterwards. "Undo" with
// "\tCtrl+Z" is looked up as "Undo", then becomes "Undo\tCtrl+Z" in whatever language the lookup
// gave. An entry with a key and one without it thus share a translation, and a translator cannot
// alter the key.
void Add(wxMenu* menu, int id, const char* label, const char* help = "", wxItemKind kind = wxITEM_NORMAL,
         const char* accel = "")
{
    // Append hands the new item over to the menu, which deletes it. The menu named in the item's
    // constructor has to be the one it is appended to.
    menu->Append(new wxMenuItem(menu, id, Tr(label) + accel, Tr(help), kind));
}

// An empty label is accepted for the toolkit's stock ids alone, since the toolkit fills the text
// in from the id. An id of the program's own must go through Add with a label.
void AddStock(wxMenu* menu, int id)
{
    menu->Append(new wxMenuItem(menu, id, wxString(), wxString(), wxITEM_NORMAL));
}

// On this platform the program is quit from the File menu (the stock "Quit", Ctrl+Q); the base
// frame closes itself on it, asking about unsaved maps as a close does.
void AddQuit(wxMenu* file)
{
    // The separator is added here, so a File menu calls this last and must not end its own entries
    // with another separator.
    file->AppendSeparator();
    AddStock(file, wxID_EXIT);
}

// The item takes over the sub-menu, and with it the duty to delete it. The sub-menu may be filled
// before or after this call: most are passed in complete, while "Recent Maps" is attached empty
// and filled later through its pointer.
void AddSub(wxMenu* menu, int id, const char* label, wxMenu* sub)
{
    menu->Append(new wxMenuItem(menu, id, Tr(label), wxString(), wxITEM_NORMAL, sub));
}

// "Rotate 90", the degree sign and the direction, looked up as one text.
wxString RotateLabel(const char* direction)
{
    // The direction brings its own leading space, so " CW" gives "Rotate 90° CW" as the key. The
    // degree sign is made from its code point, which keeps the key independent of the encoding
    // this source is read in.
    return wxGetTranslation(wxString("Rotate 90") + wxString(wxUniChar(0x00B0)) + direction);
}

// Add cannot be used for these two entries: it takes plain characters and looks them up itself,
// while RotateLabel returns a wide text that is already translated.
void AddRotate(wxMenu* menu, int id, const char* direction, const char* help)
{
    menu->Append(new wxMenuItem(menu, id, RotateLabel(direction), Tr(help), wxITEM_NORMAL));
}

// Ctrl with the keypad's plus and minus zooms too (set with the bar with a map).
void SetKeypadZoomKeys(wxWindow* frame)
{
    // The keypad keys are separate key codes from the plus and minus of the main keyboard, which
    // the labels of Zoom In and Zoom Out cover. Sending the same ids, 8097 and 8098, brings both
    // pairs of keys to the same handlers.
    wxAcceleratorEntry keys[2];
    keys[0].Set(wxACCEL_CTRL, WXK_NUMPAD_ADD, 8097);
    keys[1].Set(wxACCEL_CTRL, WXK_NUMPAD_SUBTRACT, 8098);
    // Setting a table replaces the frame's previous one as a whole, so a further frame key belongs
    // in this array, with the count raised to match. A second call elsewhere would drop these two.
    frame->SetAcceleratorTable(wxAcceleratorTable(2, keys));
}

// A new menu is made on each call because a wxMenu can hang in one place at a time, and the two
// bars can exist side by side when one is kept.
wxMenu* ImportMenu()
{
    auto* menu = new wxMenu(0);
    Add(menu, 8017, "SVG...");
    Add(menu, 8018, "Shape Files...");
    return menu;
}

// Both bars end their Tools menu with these entries. In the bar without a map they are the whole
// menu.
void AddArtTools(wxMenu* tools)
{
    Add(tools, 8108, "Color Palettes...", "Opens Color Palette Window");
    tools->AppendSeparator();
    Add(tools, 8109, "Art Manager...", "Opens Art Manager Window");
}

// The "Settings" menu; the bar with a map adds its preview and tutorial entries.
wxMenu* SettingsMenu(bool withMap)
{
    // Check entries are built unticked here; their real state has to be put on them after
    // building. The ids are what handlers go by, so entries may be reordered freely, but an id
    // must stay with its meaning in both bars.
    auto* settings = new wxMenu(0);
    auto* windows = new wxMenu(0);
    Add(windows, 8111, "Layers", "", wxITEM_CHECK);
    Add(windows, 8112, "Mini Map", "", wxITEM_CHECK);
    Add(windows, 8113, "Properties", "", wxITEM_CHECK);
    Add(windows, 8114, "Preset Palette", "", wxITEM_CHECK);
    AddSub(settings, 8110, "Windows", windows);
    auto* toolbars = new wxMenu(0);
    Add(toolbars, 8116, "File", "", wxITEM_CHECK);
    Add(toolbars, 8117, "Edit", "", wxITEM_CHECK);
    Add(toolbars, 8118, "Map", "", wxITEM_CHECK);
    Add(toolbars, 8119, "View", "", wxITEM_CHECK);
    Add(toolbars, 8120, "Tools", "", wxITEM_CHECK);
    AddSub(settings, 8115, "Toolbars", toolbars);
    Add(settings, 8122, "Reset Workspace...", "Resets toolbars, windows and palettes to default positions");
    settings->AppendSeparator();
    auto* colours = new wxMenu(0);
    Add(colours, 8126, "Cool", "", wxITEM_CHECK);
    Add(colours, 8127, "Warm", "", wxITEM_CHECK);
    AddSub(settings, 8128, "Icon Color Theme", colours);
    Add(settings, 8121, "Size Settings...");
    // the languages always show their own names
    auto* languages = new wxMenu(0);
    // These three are appended directly, past Add, because Add would translate the names, and a
    // user lost in a foreign language could then not find their own.
    languages->Append(new wxMenuItem(languages, 8129, "English", wxString(), wxITEM_CHECK));
    // The two escaped bytes are one letter in UTF-8, and FromUTF8 decodes them the same way under
    // any locale. The second escape ends at the "o", which is no hexadecimal digit; a following
    // letter from a to f would be swallowed into it.
    languages->Append(new wxMenuItem(languages, 8130, wxString::FromUTF8("Espa\xC3\xB1ol"), wxString(), wxITEM_CHECK));
    languages->Append(new wxMenuItem(languages, 8131, "Deutsch", wxString(), wxITEM_CHECK));
    settings->Append(new wxMenuItem(settings, 8133, Tr("Language"), wxString(), wxITEM_NORMAL, languages));
    Add(settings, 8134, "Reset Application Settings...", "Resets application settings");
    settings->AppendSeparator();
    // Each block inside ends with its own separator, so "Advanced Settings..." has exactly one
    // line above it either way: the one added just before this test without a map, the one after
    // "Tutorial Mode" with a map.
    if (withMap) {
        auto* quality = new wxMenu(0);
        // These are check entries and not radio entries, so the toolkit does not untick one when
        // another is ticked. Showing a single choice is up to the code that sets the ticks; the
        // same holds for the preview mode, the languages and the colour themes.
        Add(quality, 8137, "Low Resolution", "Set map preview quality to low resolution", wxITEM_CHECK);
        Add(quality, 8138, "Medium Resolution", "Set map preview quality to medium resolution", wxITEM_CHECK);
        Add(quality, 8139, "High Resolution", "Set map preview quality to high resolution", wxITEM_CHECK);
        Add(quality, 8140, "Raster Resolution", "Set map preview quality to raster resolution", wxITEM_CHECK);
        AddSub(settings, 8136, "Preview Quality", quality);
        auto* mode = new wxMenu(0);
        Add(mode, 8143, "Outline", "While editing item only show outline", wxITEM_CHECK);
        Add(mode, 8142, "Render", "While editing item always render", wxITEM_CHECK);
        AddSub(settings, 8141, "Preview Mode", mode);
        settings->AppendSeparator();
        Add(settings, 8144, "Tutorial Mode", "Enable/Disable Tutorial Mode", wxITEM_CHECK);
        settings->AppendSeparator();
    }
    Add(settings, 8135, "Advanced Settings...");
    return settings;
}

wxMenu* HelpMenu()
{
    auto* help = new wxMenu(0);
    Add(help, 8145, "View Help Document...", "Open help document");
    Add(help, 8146, "View Keyboard Shortcuts...", "View keyboard shortcuts");
    Add(help, 8147, "View Release Notes...", "Open release notes");
    help->AppendSeparator();
    Add(help, 8148, "Check for Updates...", "Check for updates");
    help->AppendSeparator();
    Add(help, 8149, "About Veltrana...", "Display program information, version number and copyright");
    return help;
}

// The editing sub-menus shared by the Edit menu and the main context menu.
wxMenu* FlipRotateMenu()
{
    // Shared here means the same entries and ids, not the same object: each call makes a fresh
    // menu for its caller to attach. Because the ids agree, one handler serves the bar and the
    // context menu.
    auto* menu = new wxMenu(0);
    Add(menu, 8035, "Flip Horizontal", "Flip Horizontal Axis");
    Add(menu, 8036, "Flip Vertical", "Flip Vertical Axis");
    AddRotate(menu, 8037, " CW", "Rotate clockwise 90 degrees");
    AddRotate(menu, 8038, " CCW", "Rotate counter-clockwise 90 degrees");
    return menu;
}

wxMenu* AlignMenu()
{
    auto* menu = new wxMenu(0);
    Add(menu, 8040, "Left", "Align items left edges");
    Add(menu, 8041, "Right", "Align items right edges");
    Add(menu, 8042, "Top", "Align items top edges");
    Add(menu, 8043, "Bottom", "Align items bottom edges");
    Add(menu, 8044, "Vertical Centers", "Align items vertical centers");
    Add(menu, 8045, "Horizontal Centers", "Align items horizontal centers");
    return menu;
}

wxMenu* CenterMenu()
{
    auto* menu = new wxMenu(0);
    Add(menu, 8047, "Horizontally", "Center horizontally on map");
    Add(menu, 8048, "Vertically", "Center vertically on map");
    Add(menu, 8049, "Bounds Horizontally", "Center bounds horizontally on map");
    Add(menu, 8050, "Bounds Vertically", "Center bounds vertically on map");
    return menu;
}

// The bar's merge entries carry help texts, the context menu's none.
wxMenu* MergeMenu(bool withHelp)
{
    // Without help the entries get "", which Tr passes through as an empty text instead of looking
    // it up.
    auto* menu = new wxMenu(0);
    Add(menu, 8052, "Union", withHelp ? "Union of paths for selected items" : "");
    Add(menu, 8053, "Intersection", withHelp ? "Intersection of paths for selected items" : "");
    Add(menu, 8054, "Difference", withHelp ? "Difference of paths for selected items" : "");
    return menu;
}

wxMenu* LayerOrderMenu()
{
    auto* menu = new wxMenu(0);
    Add(menu, 8056, "Move Forward", "", wxITEM_NORMAL, "\tCtrl+F");
    Add(menu, 8057, "Move Backward", "", wxITEM_NORMAL, "\tCtrl+B");
    Add(menu, 8058, "Send to Front", "", wxITEM_NORMAL, "\tCtrl+Shift+F");
    Add(menu, 8059, "Send to Back", "", wxITEM_NORMAL, "\tCtrl+Shift+B");
    return menu;
}

} // namespace

// This builds a new bar even when a kept one would fit; SwitchMenuStructure is the path that
// reuses bars. The flag is set after the installation, so during InstallMenuBar it still tells
// which structure was there before.
void CMainFrameWx::CreateMenuStructureMapClosed()
{
    InstallMenuBar(BuildMenuBarMapClosed(), false);
    m_bMenuMapOpened = false;
}

void CMainFrameWx::CreateMenuStructureMapOpened()
{
    InstallMenuBar(BuildMenuBarMapOpened(), false);
    m_bMenuMapOpened = true;
}

// Changes between the two bars as maps open and close. Either a kept bar of the wanted kind is put
// back into its built state, or a new one is made; both ways end in InstallMenuBar and leave
// m_bMenuMapOpened matching the argument.
void CMainFrameWx::SwitchMenuStructure(bool mapOpened)
{
    // The kept bar must also be of the wanted kind. If a bar without a map is kept and one with a
    // map is asked for, the test fails and a new bar is built.
    if (m_bKeepMenuBars && m_keptMenuBar.bar != nullptr && m_keptMenuBar.mapOpened == mapOpened) {
        // The bar is taken out of the slot before InstallMenuBar runs, so it is not held as the
        // kept bar and the installed one at once. The explicit reset is needed because moving a
        // structure does not promise to clear a pointer in it.
        BuiltMenuBar kept = std::move(m_keptMenuBar);
        m_keptMenuBar = BuiltMenuBar();
        // The kept bar still shows the labels, ticks and greying of its last use. They are undone
        // before it is installed, so it starts out like a newly built one.
        RestoreAsBuilt(kept);
        // BuildMenuBarMapOpened sets these keys itself while building. A reused bar skips the
        // builder, so without this call the frame would not get them on this path.
        if (mapOpened)
            SetKeypadZoomKeys(this);
        InstallMenuBar(std::move(kept), true);
    } else {
        InstallMenuBar(mapOpened ? BuildMenuBarMapOpened() : BuildMenuBarMapClosed(), m_bKeepMenuBars);
    }
    m_bMenuMapOpened = mapOpened;
}

// Notes the label, help, enabled state and tick of the bar's entries, depth first through the
// sub-menus, for RestoreAsBuilt to compare with later. The record points at the live items, so it
// is good as long as the bar exists and the recorded items stay in it. Entries added afterwards,
// such as the recent maps, are not in it and are left alone when restoring.
void CMainFrameWx::RecordAsBuilt(BuiltMenuBar& built)
{
    // The lambda calls itself, which needs a named std::function. It captures that name by
    // reference, so it must not outlive this call.
    std::function<void(wxMenu*)> record = [&](wxMenu* menu) {
        for (wxMenuItem* item : menu->GetMenuItems()) {
            if (item->IsSeparator())
                continue;
            // The tick is asked for after IsCheckable, since the toolkit complains when a plain
            // entry is asked. An entry that opens a sub-menu is recorded too, before the entries
            // below it.
            built.entries.push_back({item, item->GetItemLabel(), item->GetHelp(), item->IsEnabled(),
                                     item->IsCheckable() && item->IsChecked()});
            if (wxMenu* sub = item->GetSubMenu())
                record(sub);
        }
    };
    // Clearing first lets the same record be taken again without doubling its entries.
    built.entries.clear();
    built.menuLabels.clear();
    built.menusEnabled.clear();
    for (size_t i = 0; i < built.bar->GetMenuCount(); ++i) {
        built.menuLabels.push_back(built.bar->GetMenuLabel(i));
        built.menusEnabled.push_back(built.bar->IsEnabledTop(i));
        record(built.bar->GetMenu(i));
    }
}

// To be called when the bar is complete, because menus appended later would be missing from the
// record. recentMaps points into the bar, which owns that menu; it is kept so the list can be
// filled without searching for it.
CMainFrameWx::BuiltMenuBar CMainFrameWx::AsBuilt(wxMenuBar* bar, wxMenu* recentMaps, bool mapOpened)
{
    BuiltMenuBar built;
    built.bar = bar;
    built.recentMaps = recentMaps;
    built.mapOpened = mapOpened;
    RecordAsBuilt(built);
    return built;
}

// Sets back just what differs from the record, which spares the native menus needless updates. The
// recorded items must still exist, as their pointers are used directly.
void CMainFrameWx::RestoreAsBuilt(const BuiltMenuBar& built)
{
    // The second bound keeps the index valid if the bar has fewer menus than were recorded.
    for (size_t i = 0; i < built.menuLabels.size() && i < built.bar->GetMenuCount(); ++i) {
        if (built.bar->GetMenuLabel(i) != built.menuLabels[i])
            built.bar->SetMenuLabel(i, built.menuLabels[i]);
        if (built.bar->IsEnabledTop(i) != built.menusEnabled[i])
            built.bar->EnableTop(i, built.menusEnabled[i]);
    }
    // Example for the radio rule: with Edge recorded as ticked and Off ticked now, Edge is reached
    // first and ticked, which unticks Off, and Off then already matches. With Off recorded and
    // Edge ticked now, Edge is passed over and ticking Off clears it.
    for (const BuiltMenuBar::Entry& e : built.entries) {
        if (e.item->GetItemLabel() != e.label)
            e.item->SetItemLabel(e.label);
        if (e.item->GetHelp() != e.help)
            e.item->SetHelp(e.help);
        if (e.item->IsEnabled() != e.enabled)
            e.item->Enable(e.enabled);
        // a radio entry is unticked by ticking the one of its group that was ticked
        if (e.item->IsCheckable() && e.item->IsChecked() != e.checked && (e.checked || !e.item->IsRadio()))
            e.item->Check(e.checked);
    }
}

CMainFrameWx::BuiltMenuBar CMainFrameWx::BuildMenuBarMapClosed()
{
    auto* bar = new wxMenuBar();

    auto* file = new wxMenu(0);
    AddStock(file, wxID_NEW);
    // The id 8004 is the one "Template..." has under "New From" in the other bar, so both labels
    // lead to the same command.
    Add(file, 8004, "New From Template...");
    AddStock(file, wxID_OPEN);
    Add(file, 8006, "Open Sample Map...", "Open a sample map");
    file->AppendSeparator();
    AddSub(file, 8016, "Import", ImportMenu());
    file->AppendSeparator();
    // The menu stays empty here. AsBuilt therefore records the "Recent Maps" entry but nothing
    // beneath it, and hands the pointer on for filling.
    auto* recent = new wxMenu(0);
    AddSub(file, 8021, "Recent Maps", recent);
    AddQuit(file);
    bar->Append(file, _("File"));

    auto* tools = new wxMenu(0);
    AddArtTools(tools);
    bar->Append(tools, _("Tools"));
    bar->Append(SettingsMenu(false), _("Settings"));
    bar->Append(HelpMenu(), _("Help"));

    return AsBuilt(bar, recent, false);
}

// Building this bar also acts on the frame, because the keypad zoom keys are set along the way,
// before the bar is installed. The record is taken at the end, once the last menu is appended.
CMainFrameWx::BuiltMenuBar CMainFrameWx::BuildMenuBarMapOpened()
{
    auto* bar = new wxMenuBar();

    auto* file = new wxMenu(0);
    AddStock(file, wxID_NEW);
    auto* newFrom = new wxMenu(0);
    Add(newFrom, 8002, "Selection...", "Create a new map from selection");
    Add(newFrom, 8003, "Area...");
    Add(newFrom, 8004, "Template...");
    AddSub(file, 8001, "New From", newFrom);
    AddStock(file, wxID_OPEN);
    Add(file, 8006, "Open Sample Map...", "Open a sample map");
    file->AppendSeparator();
    AddStock(file, wxID_CLOSE);
    AddStock(file, wxID_SAVE);
    AddStock(file, wxID_SAVEAS);
    Add(file, 8010, "Save As Template...");
    file->AppendSeparator();
    auto* exportMenu = new wxMenu(0);
    Add(exportMenu, 8012, "Map...", "Export map to other file formats");
    Add(exportMenu, 8013, "Selection...");
    Add(exportMenu, 8014, "Area...");
    Add(exportMenu, 8015, "Location Notes...");
    AddSub(file, 8011, "Export", exportMenu);
    AddSub(file, 8016, "Import", ImportMenu());
    file->AppendSeparator();
    Add(file, 8020, "Print...", "Print current map", wxITEM_NORMAL, "\tCtrl+P");
    file->AppendSeparator();
    auto* recent = new wxMenu(0);
    AddSub(file, 8021, "Recent Maps", recent);
    AddQuit(file);
    bar->Append(file, _("File"));

    auto* edit = new wxMenu(0);
    Add(edit, 8023, "Undo", "Undo the last action", wxITEM_NORMAL, "\tCtrl+Z");
    Add(edit, 8024, "Redo", "Redo the previously undone action", wxITEM_NORMAL, "\tCtrl+Shift+Z");
    edit->AppendSeparator();
    AddStock(edit, wxID_CUT);
    AddStock(edit, wxID_COPY);
    AddStock(edit, wxID_PASTE);
    edit->AppendSeparator();
    AddStock(edit, wxID_SELECTALL);
    Add(edit, 8029, "Deselect", "Deselects all items", wxITEM_NORMAL, "\tCtrl+D");
    edit->AppendSeparator();
    Add(edit, 8030, "Delete", "Delete selected items", wxITEM_NORMAL, "\tDelete");
    edit->AppendSeparator();
    Add(edit, 8031, "Copy Properties", "Copy Item Properties", wxITEM_NORMAL, "\tCtrl+Shift+C");
    Add(edit, 8032, "Paste Properties", "Paste Item Properties", wxITEM_NORMAL, "\tCtrl+Shift+V");
    Add(edit, 8033, "Set Tool Properties", "Set tool properties from item properties", wxITEM_NORMAL, "\tCtrl+T");
    edit->AppendSeparator();
    AddSub(edit, 8034, "Flip and Rotate", FlipRotateMenu());
    AddSub(edit, 8039, "Align", AlignMenu());
    AddSub(edit, 8046, "Center", CenterMenu());
    AddSub(edit, 8051, "Merge Paths", MergeMenu(true));
    AddSub(edit, 8055, "Layer Order", LayerOrderMenu());
    Add(edit, 8060, "Auto Order Features", "Auto z-order of selected features");
    edit->AppendSeparator();
    Add(edit, 8061, "Group", "Group multiple items");
    Add(edit, 8062, "Ungroup", "Disband a group");
    Add(edit, 8063, "Lock In Place", "Locks from being moved", wxITEM_CHECK, "\tCtrl+2");
    Add(edit, 8064, "Lock Properties", "Locks properties from being changed", wxITEM_CHECK, "\tCtrl+3");
    Add(edit, 8065, "Colligate Features", "Combine features into a single layer");
    Add(edit, 8066, "Uncolligate Features", "Uncombine previously colligated features");
    edit->AppendSeparator();
    Add(edit, 8067, "Rename...", "Edit item name");
    Add(edit, 8068, "Item Notes...", "Edit notes of selected item");
    edit->AppendSeparator();
    Add(edit, 8069, "Relink Image...", "Change or relink image associated with feature");
    bar->Append(edit, _("Edit"));

    auto* map = new wxMenu(0);
    Add(map, 8070, "Setup...", "Setup map properties");
    map->AppendSeparator();
    Add(map, 8071, "Auto Labels...", "Setup automatic item labels");
    map->AppendSeparator();
    Add(map, 8072, "Show Grid", "Toggle Grid", wxITEM_CHECK, "\tCtrl+G");
    Add(map, 8073, "Grid Options...", "Setup grid options");
    auto* snap = new wxMenu(0);
    // Neighbouring radio entries form one group, in which ticking one clears the others. A
    // separator or an entry of another kind between them would split the group and allow two modes
    // to be ticked.
    Add(snap, 8076, "Edge", "Set pens to snap to gridlines", wxITEM_RADIO);
    Add(snap, 8077, "Center", "Set pens to snap to center of grid tiles", wxITEM_RADIO);
    Add(snap, 8078, "Off", "Turn off snapping", wxITEM_RADIO);
    AddSub(map, 8075, "Snap Mode", snap);
    map->AppendSeparator();
    Add(map, 8079, "Show Projection Overlay", "Toggle Projection Overlay", wxITEM_CHECK);
    Add(map, 8080, "Projection Options...", "Setup projection overlay");
    map->AppendSeparator();
    Add(map, 8081, "Show Borders", "Toggle map borders", wxITEM_CHECK);
    Add(map, 8082, "Border Options...", "Setup map borders");
    map->AppendSeparator();
    Add(map, 8083, "Show Shorelines", "Toggle Shorelines", wxITEM_CHECK);
    Add(map, 8084, "Shoreline Options...", "Setup map shorelines");
    map->AppendSeparator();
    Add(map, 8085, "Metadata...", "Setup Metadata");
    bar->Append(map, _("Map"));

    auto* view = new wxMenu(0);
    Add(view, 8086, "Ruler", "Show or hide the ruler", wxITEM_CHECK);
    auto* units = new wxMenu(0);
    // Unlike the snap modes these are check entries, so the units do not exclude each other by
    // themselves.
    Add(units, 8089, "Pixels", "Change the ruler units to pixels", wxITEM_CHECK);
    Add(units, 8090, "Inches", "Change the ruler units to inches", wxITEM_CHECK);
    Add(units, 8091, "Millimeters", "Change the ruler units to millimeters", wxITEM_CHECK);
    Add(units, 8092, "Centimeters", "Change the ruler units to centimeters", wxITEM_CHECK);
    Add(units, 8093, "World Units", "Change the ruler units to the world units", wxITEM_CHECK);
    AddSub(view, 8088, "Ruler Units", units);
    view->AppendSeparator();
    Add(view, 8094, "Add Guideline...", "Add a new guideline");
    Add(view, 8095, "Delete All Guidelines", "Delete all map guidelines");
    Add(view, 8096, "Guideline Options...", "Change the look of all guidelines");
    view->AppendSeparator();
    // In "Ctrl++" the first plus joins the modifier to the key and the second is the key itself;
    // "Ctrl+-" is read the same way with minus.
    Add(view, 8097, "Zoom In", "Zoom into map", wxITEM_NORMAL, "\tCtrl++");
    Add(view, 8098, "Zoom Out", "Zoom out of map", wxITEM_NORMAL, "\tCtrl+-");
    SetKeypadZoomKeys(this);
    Add(view, 8099, "Zoom to...", "Choose a custom zoom");
    Add(view, 8100, "Actual Pixels", "Set zoom to show actual pixels", wxITEM_NORMAL, "\tCtrl+1");
    Add(view, 8101, "Fit To Screen", "Set zoom to fit entire map to screen", wxITEM_NORMAL, "\tCtrl+0");
    view->AppendSeparator();
    Add(view, 8150, "Tools", "Show the tools palette in front of the map", wxITEM_CHECK);
    Add(view, 8102, "Map Only", "View map in fullscreen mode");
    bar->Append(view, _("View"));

    auto* tools = new wxMenu(0);
    Add(tools, 8103, "Reduce Points...", "Reduce selected item's points");
    Add(tools, 8104, "Auto Reduce Points", "Automatically reduces redundant item points when items are created",
        wxITEM_CHECK);
    tools->AppendSeparator();
    Add(tools, 8106, "Angle Snap", "Toggle Angle Snap for drawing tools.", wxITEM_CHECK);
    Add(tools, 8105, "Angle Snap Options...", "Open Snap Angle Options");
    tools->AppendSeparator();
    AddArtTools(tools);
    bar->Append(tools, _("Tools"));
    bar->Append(SettingsMenu(true), _("Settings"));
    bar->Append(HelpMenu(), _("Help"));

    return AsBuilt(bar, recent, true);
}

// Returns a menu that belongs to no bar, so the caller has to delete it after showing it. It is
// built anew on each call, and its ticks and greying start from the defaults instead of following
// the bar's.
wxMenu* CMainFrameWx::CreateMainContextMenu()
{
    auto* menu = new wxMenu(0);
    AddStock(menu, wxID_CUT);
    AddStock(menu, wxID_COPY);
    // This Paste has the id 8027, while the Edit menu uses the stock wxID_PASTE. A handler has to
    // be bound to both ids for the two entries to behave alike; Cut and Copy share their stock ids
    // with the bar.
    Add(menu, 8027, "Paste", "Insert Clipboard contents", wxITEM_NORMAL, "\tCtrl+V");
    menu->AppendSeparator();
    Add(menu, 8030, "Delete", "", wxITEM_NORMAL, "\tDelete");
    menu->AppendSeparator();
    Add(menu, 8031, "Copy Properties", "", wxITEM_NORMAL, "\tCtrl+Shift+C");
    Add(menu, 8032, "Paste Properties", "", wxITEM_NORMAL, "\tCtrl+Shift+V");
    Add(menu, 8033, "Set Tool Properties", "", wxITEM_NORMAL, "\tCtrl+T");
    menu->AppendSeparator();
    AddSub(menu, 8034, "Flip and Rotate", FlipRotateMenu());
    AddSub(menu, 8039, "Align", AlignMenu());
    AddSub(menu, 8046, "Center", CenterMenu());
    AddSub(menu, 8051, "Merge Paths", MergeMenu(false));
    AddSub(menu, 8055, "Layer Order", LayerOrderMenu());
    Add(menu, 8060, "Auto Order Features");
    menu->AppendSeparator();
    Add(menu, 8061, "Group", "Group multiple items");
    Add(menu, 8062, "Ungroup", "Disband a group");
    Add(menu, 8063, "Lock In Place", "Locks from being moved", wxITEM_CHECK, "\tCtrl+2");
    Add(menu, 8064, "Lock Properties", "Locks properties from being changed", wxITEM_CHECK, "\tCtrl+3");
    Add(menu, 8065, "Colligate Features");
    Add(menu, 8066, "Uncolligate Features");
    menu->AppendSeparator();
    Add(menu, 8067, "Rename...");
    Add(menu, 8068, "Item Notes...");
    menu->AppendSeparator();
    Add(menu, 8069, "Relink Image...");
    return menu;
}

// Also left to the caller to delete. Its Delete sends the same id, 8030, as the one for items, so
// the handler cannot tell from the id whether a guideline or an item is meant.
wxMenu* CMainFrameWx::CreateGuidelineContextMenu()
{
    auto* menu = new wxMenu(0);
    Add(menu, 8030, "Delete", "", wxITEM_NORMAL, "\tDelete");
    Add(menu, 8096, "Guideline Options...", "Change the look of all guidelines");
    return menu;
}
