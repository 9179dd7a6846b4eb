// The frame's editing, map, settings, art and help commands, driven through real menu command
// events with their dialogs answered through the modal-dialog hook; the tool records the frame
// shares with the map views.
#include <wx/aui/aui.h>
#include <wx/config.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/translation.h>
#include "FrameDriving.h"
#include "items/landmass/LandmassTestSupport.h"
#include "app/DataRecovery.h"
#include "app/WxMyApp.h"
#include <wx/choice.h>
#include <wx/notebook.h>
#include <wx/textctrl.h>
#include "dialogs/newmap/NewMapDlg.h"
#include "dialogs/app/AdvancedSettingsDlg.h"
#include "dialogs/edit/AngleOptionsDlg.h"
#include "dialogs/app/AboutDlg.h"
#include "dialogs/app/CheckForUpdatesDlg.h"
#include "dialogs/edit/ColorPaletteDlg.h"
#include "dialogs/app/KBShortcutsDlg.h"
#include "controls/TreeCheckCtrl.h"
#include "dialogs/art/ArtManagerDlg.h"
#include "dialogs/common/QuestionDlg.h"
#include "frame/PaneWindows.h"
#include "items/annotation/MeasureToolItem.h"
#include "items/landmass/LandmassItem.h"
#include "toolbars/ToolOptionsWndWx.h"
#include "view/ViewHost.h"
#include "windows/LayersWnd.h"
#include "windows/PreviewImageList.h"
#include "windows/ToolWnd.h"

namespace {

// Asks the frame for a menu item's state the way the menu does, with an update event that its
// handler fills in. GetSetChecked is tested first because an event nobody answered carries no tick
// of its own. A false result therefore covers both "unticked" and "no handler set it", so the
// tests pair it with a true result for the same or a sibling command.
bool Ticked(CMainFrameWx* frame, int id)
{
    wxUpdateUIEvent event(id);
    event.SetEventObject(frame);
    frame->GetEventHandler()->ProcessEvent(event);
    return event.GetSetChecked() && event.GetChecked();
}

// Writes a 4 by 4 PNG, creating the whole folder chain first because SaveFile does not make
// folders. The PNG handler must already be registered, and the art test calls this before it
// builds its frame.
void WriteImage(const wxString& path)
{
    wxFileName::Mkdir(wxFileName(path).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    wxImage image(4, 4);
    image.SaveFile(path, wxBITMAP_TYPE_PNG);
}

} // namespace

TEST_F(FrameFixture, ToolRecordsAreTheViewsOwnAndEachFrameStartsFromTheDefaults)
{
    // The records belong to the view host, not to a frame, so they can be filled before one
    // exists. The stale factors have to be written before MakeFrame, or the reset done while the
    // frame is built would not show.
    CViewToolRecords& shared = GetViewHost().tools;
    shared.road.FractalFactor = 99;
    shared.partition.FractalFactor = 98;
    CMainFrameWx* frame = MakeFrame();
    // Addresses are compared, not values: a frame holding its own copy would have equal contents
    // at first, but later changes in the tool options bar would not reach the view's tools.
    EXPECT_EQ(&frame->m_roadToolSettings, &shared.road);
    EXPECT_EQ(&frame->m_partitionToolSettings, &shared.partition);
    EXPECT_EQ(&frame->m_measureToolSettings, &shared.measure);
    EXPECT_EQ(&frame->m_wallToolSettings, &shared.wall);
    EXPECT_EQ(frame->m_roadToolSettings.FractalFactor, CRoadToolSettings().FractalFactor) << "defaults again";
    EXPECT_EQ(frame->m_partitionToolSettings.FractalFactor, CPartitionToolSettings().FractalFactor);
    // what the tool options bar changes in the frame's record is what the view's tools read
    frame->m_landmassToolSettings.ShapeKind = 1;
    // Of finds the record by tool type. It has to give the same object as the named member, since
    // both routes are used to reach one record.
    EXPECT_EQ(shared.Of(TOOL_LANDMASS), &frame->m_landmassToolSettings);
    EXPECT_EQ(shared.landmass.ShapeKind, 1);
}

TEST_F(FrameFixture, DungeonFixtureRecordsAreTheViewsOwnAndStartFromTheirDefaults)
{
    CViewToolRecords& shared = GetViewHost().tools;
    // a stale value from an earlier frame in each record, reset when the frame is built
    for (CToolSettings* record : {static_cast<CToolSettings*>(&shared.structure), static_cast<CToolSettings*>(&shared.zone),
                                  static_cast<CToolSettings*>(&shared.path), static_cast<CToolSettings*>(&shared.stream),
                                  static_cast<CToolSettings*>(&shared.pool), static_cast<CToolSettings*>(&shared.cityWall),
                                  static_cast<CToolSettings*>(&shared.wallTower), static_cast<CToolSettings*>(&shared.bridge)})
        record->FractalFactor = 97;
    CMainFrameWx* frame = MakeFrame();
    // One row for each record: the frame's member, the view's record, the tool that looks it up
    // and the factor of a freshly built record. Both pointers are held as the base type, so
    // comparing them compares the same part of each object.
    const struct {
        const char* name;
        CToolSettings* member;
        CToolSettings* viewRecord;
        ToolSubType tool;
        int defaultFactor;
    } rows[] = {
        {"structure", &frame->m_structureToolSettings, &shared.structure, TOOL_STRUCTURE,
         CStructureToolSettings().FractalFactor},
        {"zone", &frame->m_zoneToolSettings, &shared.zone, TOOL_ZONE, CZoneToolSettings().FractalFactor},
        {"path", &frame->m_pathToolSettings, &shared.path, TOOL_PATH, CPathToolSettings().FractalFactor},
        {"stream", &frame->m_streamToolSettings, &shared.stream, TOOL_STREAM, CStreamToolSettings().FractalFactor},
        {"pool", &frame->m_poolToolSettings, &shared.pool, TOOL_POOL, CPoolToolSettings().FractalFactor},
        {"city wall", &frame->m_cityWallToolSettings, &shared.cityWall, TOOL_CITY_WALL,
         CCityWallToolSettings().FractalFactor},
        {"wall tower", &frame->m_wallTowerToolSettings, &shared.wallTower, TOOL_WALL_TOWER,
         CWallTowerToolSettings().FractalFactor},
        {"bridge", &frame->m_bridgeToolSettings, &shared.bridge, TOOL_BRIDGE, CBridgeToolSettings().FractalFactor},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.member, row.viewRecord);
        EXPECT_EQ(shared.Of(row.tool), row.member) << "the record the tool options bar is handed";
        // Guards the next check: if a tool's default were itself 97, the stale value would pass
        // for a reset one.
        EXPECT_NE(row.defaultFactor, 97);
        EXPECT_EQ(row.member->FractalFactor, row.defaultFactor) << "defaults again";
    }
    // The city records start from their tools' factory values, not the base record's.
    EXPECT_TRUE(frame->m_cityWallToolSettings.Merge);
    EXPECT_TRUE(frame->m_bridgeToolSettings.Merge);
}

// Runs Map Setup four times on one map: Cancel, OK unchanged, OK with changes, and OK once a
// measurement has started. The order matters, because the check for an empty undo list holds only
// while no earlier step has changed the map.
TEST_F(MapFrameFixture, MapSetupRecordsOneMapChangeAndFollowsTheDialogsProperties)
{
    CMainFrameWx* frame = MakeMapFrame();
    CVizOdirazaDoc* doc = NewBlankMap(frame, 1000, 600);
    ASSERT_NE(doc, nullptr);
    auto* view = dynamic_cast<CVLTView*>(doc->GetFirstView());
    // A reference into the document, so later comparisons read the live properties after each
    // command. The theme name below is a copy taken before any dialog runs.
    CMapProperties& map = doc->DocVarsGetPointer()->m_mapProperties;
    const wxString themeName = doc->GetMapTheme().GetName();
    // the palette offers the theme folders: the map's theme and another one
    for (const wxString& theme : {themeName, wxString("elsewhere")})
        if (!theme.empty())
            wxFileName::Mkdir(GetVLTFolder(VLT_FOLDER_THEMES) + theme, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    // The palette has to read the theme folders again, as they were created after the frame. It is
    // then set to a theme other than the map's, so that a switch to the map's theme can be told
    // from no switch at all.
    frame->m_presetPaletteWnd->ReLoadAllPresets();
    frame->m_presetPaletteWnd->SetTheme("elsewhere");

    // Cancel: nothing at all
    {
        // Counts the setup dialogs apart from the total in seen: together the two checks prove
        // that one dialog came up and that it was the setup dialog, with no question before or
        // after it.
        int setups = 0;
        DialogScript cancel([&](wxDialog* dialog) {
            setups += dynamic_cast<CNewMapDlg*>(dialog) != nullptr ? 1 : 0;
            return int(wxID_CANCEL);
        });
        SendMenuCommand(frame, 8070);
        EXPECT_EQ(setups, 1);
        EXPECT_EQ(cancel.seen.size(), 1u);
    }
    EXPECT_EQ(frame->m_presetPaletteWnd->GetTheme(), "elsewhere");

    // OK without a change: the palette shows the theme, no undo step
    {
        DialogScript ok([](wxDialog*) { return int(wxID_OK); });
        SendMenuCommand(frame, 8070);
    }
    EXPECT_EQ(frame->m_presetPaletteWnd->GetTheme(), themeName);
    // The palette's change of theme above is not a change to the map, so it must leave nothing to
    // undo.
    EXPECT_FALSE(doc->GetUpdateMgr()->CanUndo());

    // a new resolution and height: the map takes them, the measure tool only with a measurement
    auto* measure = dynamic_cast<CMeasureToolItem*>(view->GetToolItem(ITEM_MEASURE_TOOL));
    // The measure item may be held by the view or by the document, so the document is asked when
    // the view has none.
    if (measure == nullptr)
        measure = dynamic_cast<CMeasureToolItem*>(doc->GetToolItem(ITEM_MEASURE_TOOL));
    ASSERT_NE(measure, nullptr);
    // An anchor of (-1, -1) stands for "nothing measured" here. The item's resolution is saved
    // next, to show that the coming map change leaves it alone.
    measure->anchorPoint = Gdiplus::PointF(-1, -1);
    const double oldResolution = measure->mapProperties.m_resolution;
    // A region placed by hand in the first landmass, so that an item's position can be followed
    // through the resize. It goes straight into the list, without a tool, and so leaves no undo
    // step that would blur the later check.
    CItem* region = landtest::MakeChild(ITEM_REGION, Gdiplus::RectF(100, 100, 50, 50));
    region->AssignRenderBitmap(doc->NewBitmapHolder());
    doc->DocVarsGetPointer()->m_landmasses.front()->lists[ITEM_REGION].push_back(region);
    // A copy to edit, as writing through map would change the document itself. The height goes
    // from 600 to 700 and the width stays, so a shift should appear in Y and not in X.
    CMapProperties wanted = map;
    wanted.m_resolution = map.m_resolution + 50;
    wanted.m_size.y = 700;
    {
        // The script runs at the point where the dialog would be shown. Setting the properties
        // here stands in for the user's edits, and the OK returned makes the frame read them back
        // from the dialog.
        DialogScript change([&](wxDialog* dialog) {
            auto* setup = dynamic_cast<CNewMapDlg*>(dialog);
            if (setup != nullptr) {
                EXPECT_EQ(setup->GetMapProperties(), map) << "the dialog starts from the map's";
                setup->SetMapProperties(wanted);
            }
            return int(wxID_OK);
        });
        SendMenuCommand(frame, 8070);
    }
    EXPECT_EQ(map, wanted);
    // the map grew around its middle: its items moved down by half the growth
    EXPECT_NEAR(region->GetBounds(false).Y, 150.0f, 0.5f);
    // The growth is 100 in height, so half of it moves Y from 100 to 150. The width did not
    // change, which leaves X at 100.
    EXPECT_NEAR(region->GetBounds(false).X, 100.0f, 0.5f);
    EXPECT_TRUE(doc->GetUpdateMgr()->CanUndo()) << "one Map step";
    EXPECT_EQ(doc->GetUndoString(), "Undo Change Map");
    EXPECT_EQ(measure->mapProperties.m_resolution, oldResolution) << "no measurement, old properties kept";

    measure->anchorPoint = Gdiplus::PointF(10, 10);   // a measurement started
    // Raises the resolution once more, since wanted already equals the map after the previous OK
    // and an unchanged answer would leave nothing for the measure item to follow.
    wanted.m_resolution += 10;
    {
        DialogScript change([&](wxDialog* dialog) {
            if (auto* setup = dynamic_cast<CNewMapDlg*>(dialog))
                setup->SetMapProperties(wanted);
            return int(wxID_OK);
        });
        SendMenuCommand(frame, 8070);
    }
    EXPECT_EQ(measure->mapProperties.m_resolution, wanted.m_resolution) << "a measurement follows the map";
}

// Help > View Help Document and View Release Notes on a computer where nothing opens the file: the
// user is told so and where the file is (the desktop's opener is run for real, from a folder
// where it fails as it does without a PDF viewer).
TEST_F(MapFrameFixture, ADocumentNothingOpensIsToldWithItsPlace)
{
    CMainFrameWx* frame = MakeMapFrame();
    const wxString documents = GetDataPath() + "/Documents/";
    // The documents must exist, because the help commands ignore missing files and the opener
    // would then not be started at all.
    wxFileName::Mkdir(documents, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    for (const char* name : {"HelpDocument.pdf", "Release Notes.txt"})
        wxFFile(documents + name, "w").Write("x");

    // an opener that finds no program for the file, as xdg-open does (it ends with 3)
    const wxString bin = wxFileName::CreateTempFileName("vlt-opener");
    // CreateTempFileName makes a real file to reserve its name. It is removed so that a folder can
    // take the same unique name.
    wxRemoveFile(bin);
    wxFileName::Mkdir(bin, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    wxFFile(bin + "/xdg-open", "w").Write("#!/bin/sh\nexit 3\n");
    // Without the execute permission the search through PATH would pass over this script and run
    // the desktop's own opener instead.
    wxFileName(bin + "/xdg-open").SetPermissions(wxPOSIX_USER_READ | wxPOSIX_USER_WRITE | wxPOSIX_USER_EXECUTE);
    wxString path;
    wxGetEnv("PATH", &path);
    // The folder goes in front, so its xdg-open is found before an installed one, while the rest
    // of PATH stays available to the script's shell. The old value is kept for restoring at the
    // end.
    wxSetEnv("PATH", bin + ":" + path);

    // type is the file's extension in capitals, as the message words it: "HelpDocument.pdf" has to
    // give "opens PDF files".
    struct Case {
        int command;
        const char* file;
        const char* type;
    };
    for (const Case c : {Case {8145, "HelpDocument.pdf", "PDF"}, Case {8147, "Release Notes.txt", "TXT"}}) {
        // A new script for each command starts with an empty message list, so the count of one
        // below belongs to this file alone.
        DialogScript answer([](wxDialog*) { return int(wxID_OK); });
        SendMenuCommand(frame, c.command);
        // The opener is a separate process, so its failure can arrive after the command has
        // returned. Events are pumped until the message comes, with a limit so that a missing
        // message fails the test instead of hanging it.
        PumpUntil([&] { return !answer.messages.empty(); }, 5000);
        ASSERT_EQ(answer.messages.size(), 1u) << c.file;
        EXPECT_TRUE(answer.messages[0].Contains(wxString("opens ") + c.type + " files")) << answer.messages[0];
        EXPECT_TRUE(answer.messages[0].Contains(documents + c.file)) << answer.messages[0];
    }
    // an opener that opens the file says nothing
    wxFFile(bin + "/xdg-open", "w").Write("#!/bin/sh\nexit 0\n");
    {
        DialogScript answer([](wxDialog*) { return int(wxID_OK); });
        SendMenuCommand(frame, 8145);
        // There is no event to wait for when the right result is silence, so the test gives a late
        // message a fixed time to turn up before checking for none.
        PumpFor(1500);
        EXPECT_TRUE(answer.messages.empty());
    }
    // The environment belongs to the whole process, so PATH is put back before the folder it names
    // is deleted. Otherwise later tests would inherit the altered search path.
    wxSetEnv("PATH", path);
    wxFileName::Rmdir(bin, wxPATH_RMDIR_RECURSIVE);
}

// Map > Setup shows the map it sets up: its name (not editable) and the previews of its kind, as
// its items make it; OK keeps the name.
TEST_F(MapFrameFixture, MapSetupShowsTheMapsNameAndItsKind)
{
    CMainFrameWx* frame = MakeMapFrame();
    struct Case {
        ItemType item;
        int page;   // Overland, Dungeon, City
    };
    // The kind comes from what the map contains: no item gives the Overland page, a closed area or
    // a cave gives Dungeon, and a building gives City. The two dungeon rows show that either item
    // is enough.
    for (const Case c : {Case {ITEM_NONE, 0}, Case {ITEM_CLOSED_AREA, 1}, Case {ITEM_CAVE, 1}, Case {ITEM_BUILDING, 2}}) {
        CVizOdirazaDoc* doc = NewBlankMap(frame, 1000, 600);
        ASSERT_NE(doc, nullptr);
        doc->SetTitle("Dungeon B");
        if (c.item != ITEM_NONE) {
            CItem* child = landtest::MakeChild(c.item, Gdiplus::RectF(100, 100, 200, 150));
            // The item is put directly into the landmass's list for its type, which is all the map
            // needs to count as that kind in this test.
            doc->DocVarsGetPointer()->m_landmasses.front()->lists[c.item].push_back(child);
        }
        // Starting values that cannot pass: an empty name, an editable field and page -1. If the
        // dialog does not open, or lacks the field or the notebook, the checks after the command
        // fail.
        wxString name;
        bool editable = true;
        int page = -1;
        DialogScript script([&](wxDialog* dialog) {
            if (dynamic_cast<CNewMapDlg*>(dialog) == nullptr)
                return int(wxID_CANCEL);
            // The real dialog is needed here, as its controls are read. The work is queued with
            // CallAfter so that it runs inside the modal loop, and it first waits until the dialog
            // is on screen.
            dialog->CallAfter([&, dialog] {
                PumpUntil([dialog] { return dialog->IsShownOnScreen(); });
                // Walks every window below the dialog with an explicit stack. The name field is
                // recognised by holding the map's title, and the empty-name test keeps the first
                // match. The notebook found on the way gives the page shown.
                std::vector<wxWindow*> stack {dialog};
                while (!stack.empty()) {
                    wxWindow* next = stack.back();
                    stack.pop_back();
                    auto* text = dynamic_cast<wxTextCtrl*>(next);
                    if (text != nullptr && name.empty() && text->GetValue() == "Dungeon B") {
                        name = text->GetValue();
                        editable = text->IsEnabled();
                    }
                    if (auto* book = dynamic_cast<wxNotebook*>(next))
                        page = book->GetSelection();
                    for (wxWindow* child : next->GetChildren())
                        stack.push_back(child);
                }
                MaybeScreenshot(wxString::Format("map-setup-%d", c.page));
                // Ends the modal loop started by the real dialog. Without this the menu command
                // would not return, because the script did not answer for the user.
                dialog->EndModal(wxID_OK);
            });
            // wxID_NONE tells the hook not to answer, so ShowModal goes on and shows the dialog.
            return int(wxID_NONE);
        });
        SendMenuCommand(frame, 8070);
        EXPECT_EQ(name, "Dungeon B") << c.item;
        EXPECT_FALSE(editable) << c.item;
        EXPECT_EQ(page, c.page) << c.item;
        EXPECT_EQ(doc->GetTitle(), "Dungeon B") << "OK keeps the name";
        // Clears the modified mark so that closing does not ask about saving. The map is closed in
        // each round to keep the next one from finding two open maps, and the pump lets delayed
        // deletion finish.
        doc->Modify(false);
        doc->GetDocumentManager()->CloseDocument(doc, true);
        PumpFor(50);
    }
}

// Changes the map's resolution with a tool active and looks at whether the frame selects that tool
// again. A road tool shows values in map units and has to be refreshed, while the select tool is
// left as it is.
TEST_F(MapFrameFixture, MapSetupWithNewUnitsSelectsToolsShowingUnitsAgain)
{
    CMainFrameWx* frame = MakeMapFrame();
    CVizOdirazaDoc* doc = NewBlankMap(frame, 1000, 600);
    ASSERT_NE(doc, nullptr);
    struct Case {
        ToolSubType tool;
        ToolType type;
        bool again;
    };
    for (const Case c : {Case {TOOL_ROAD, TOOL_TYPE_CREATE, true}, Case {TOOL_SELECT, TOOL_TYPE_EDIT, false}}) {
        // The selection request carries the tool in the event's int and the kind of tool in its
        // extra long. It goes through the frame's handler, so the frame knows the tool as well as
        // the tool window.
        wxCommandEvent select(UWM_TOOL_SELECTION, 0);
        select.SetInt(int(c.tool));
        select.SetExtraLong(long(c.type));
        frame->GetEventHandler()->ProcessEvent(select);
        ASSERT_EQ(frame->m_toolWnd->GetCurrentTool(), int(c.tool));
        frame->m_toolWnd->SelectTool(TOOL_PAN);   // what selecting the tool again would undo
        // Read anew in each round, so that adding 25 differs from the current map both times. The
        // second round starts from the value left by the first, and a fixed number would have been
        // no change there.
        CMapProperties wanted = doc->DocVarsGetPointer()->m_mapProperties;
        wanted.m_resolution += 25;
        DialogScript change([&](wxDialog* dialog) {
            if (auto* setup = dynamic_cast<CNewMapDlg*>(dialog))
                setup->SetMapProperties(wanted);
            return int(wxID_OK);
        });
        SendMenuCommand(frame, 8070);
        // TOOL_PAN was set in the tool window alone. Seeing the round's own tool here means that
        // it was selected again, and seeing TOOL_PAN means that nothing selected a tool after the
        // dialog.
        EXPECT_EQ(frame->m_toolWnd->GetCurrentTool(), c.again ? int(c.tool) : int(TOOL_PAN)) << c.tool;
    }
}

// Picks the entry of the angle options as a user's choice reports it.
static void PickIncrement(CAngleOptionsDlg* options, int index)
{
    wxChoice* choice = options->GetChoice();
    // SetSelection moves the choice without sending an event. The event is therefore built by hand
    // and given to the control, so that the dialog's own handler takes in the new angle.
    choice->SetSelection(index);
    wxCommandEvent event(wxEVT_CHOICE, choice->GetId());
    event.SetEventObject(choice);
    event.SetInt(index);
    choice->GetEventHandler()->ProcessEvent(event);
}

// Toggles the two options by command and compares the stored setting with the menu tick, then
// opens the angle dialog twice: a choice followed by Cancel must be dropped, and one followed by
// OK must be stored.
TEST_F(MapFrameFixture, PointReductionAngleSnapAndItsOptions)
{
    CMainFrameWx* frame = MakeMapFrame();
    EXPECT_TRUE(Ticked(frame, 8104)) << "on by default";
    SendMenuCommand(frame, 8104);
    EXPECT_FALSE(frame->GetAppSettings().autoReducePoints);
    EXPECT_FALSE(Ticked(frame, 8104));
    EXPECT_FALSE(Ticked(frame, 8106));
    SendMenuCommand(frame, 8106);
    EXPECT_TRUE(frame->GetAppSettings().angleSnap);
    EXPECT_TRUE(Ticked(frame, 8106));

    // -1 means that no dialog came and -2 that a different one did, so a failure of the check for
    // 45 tells which of them happened.
    int shown = -1;
    {
        DialogScript cancel([&](wxDialog* dialog) {
            auto* options = dynamic_cast<CAngleOptionsDlg*>(dialog);
            shown = options != nullptr ? options->GetAngleIncrement() : -2;
            if (options != nullptr)
                PickIncrement(options, 3);   // 15°
            return int(wxID_CANCEL);
        });
        SendMenuCommand(frame, 8105);
    }
    EXPECT_EQ(shown, 45);
    EXPECT_EQ(frame->GetAppSettings().angleSnapStep, 45) << "Cancel keeps it";
    {
        DialogScript ok([](wxDialog* dialog) {
            if (auto* options = dynamic_cast<CAngleOptionsDlg*>(dialog))
                PickIncrement(options, 5);   // 30°
            return int(wxID_OK);
        });
        SendMenuCommand(frame, 8105);
    }
    EXPECT_EQ(frame->GetAppSettings().angleSnapStep, 30);
}

// Follows the settings kept by menu commands: language, preview quality, preview mode and tutorial
// mode. In each group the chosen entry must be ticked and a sibling unticked.
TEST_F(MapFrameFixture, LanguagePreviewAndTutorialCommands)
{
    CMainFrameWx* frame = MakeMapFrame();
    // a German catalogue where the toolkit looks for catalogues (only its presence counts)
    wxFileName::Mkdir(m_folder + "/locale/de", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    wxFFile(m_folder + "/locale/de/VLT.mo", "wb").Write(wxString("catalogue"));
    wxFileTranslationsLoader::AddCatalogLookupPathPrefix(m_folder + "/locale");
    // One script spans all the commands below, so its message list also shows that the commands
    // after the language change bring up no box.
    DialogScript boxes([](wxDialog*) { return int(wxID_OK); });
    SendMenuCommand(frame, 8129);
    EXPECT_TRUE(boxes.messages.empty()) << "English is already set";
    SendMenuCommand(frame, 8131);
    // The same language is chosen twice and the count must stay at one: the second choice finds it
    // already stored and has nothing to announce.
    SendMenuCommand(frame, 8131);
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_EQ(boxes.messages[0], "Please restart the program for the new language to take effect.");
    EXPECT_EQ(frame->GetAppSettings().appLanguage, 2);
    // The tick follows the stored choice at once, although the language itself changes at the next
    // start.
    EXPECT_TRUE(Ticked(frame, 8131));
    EXPECT_FALSE(Ticked(frame, 8129));

    SendMenuCommand(frame, 8140);
    EXPECT_EQ(frame->GetAppSettings().previewQuality, 3);
    EXPECT_TRUE(Ticked(frame, 8140));
    EXPECT_FALSE(Ticked(frame, 8138));
    SendMenuCommand(frame, 8143);
    EXPECT_EQ(frame->GetAppSettings().previewMode, 1);
    EXPECT_TRUE(Ticked(frame, 8143));
    EXPECT_FALSE(Ticked(frame, 8142));

    // the tutorial pane closed by its close box comes back with the mode on
    wxAuiPaneInfo& tutorial = frame->GetAuiManager().GetPane(frame->m_tutorialWnd);
    // GetPane hands back a reference to the manager's own record, so Hide changes the real pane,
    // and Update applies it to the window. The setting is not touched, just as when a user closes
    // the pane.
    tutorial.Hide();
    frame->GetAuiManager().Update();
    SendMenuCommand(frame, 8144);
    EXPECT_TRUE(frame->GetAuiManager().GetPane(frame->m_tutorialWnd).IsShown());
    EXPECT_TRUE(frame->GetAppSettings().tutorialMode);
    EXPECT_TRUE(Ticked(frame, 8144));
    // The command switches both ways: with the pane visible and the mode on, the second call hides
    // the pane and clears the setting.
    SendMenuCommand(frame, 8144);
    EXPECT_FALSE(frame->GetAuiManager().GetPane(frame->m_tutorialWnd).IsShown());
    EXPECT_FALSE(frame->GetAppSettings().tutorialMode);
}

// Only English ships: choosing a language whose catalogue is missing says so and keeps the
// language, so that the next start does not fall back to English without a word.
TEST_F(MapFrameFixture, LanguagesWithoutACatalogueAreRefusedWithAMessage)
{
    CMainFrameWx* frame = MakeMapFrame();
    struct Case {
        int id;
        const char* name;  // UTF-8
    };
    // The names are spelled as UTF-8 bytes. The French one is split into two literals because the
    // "a" after \xA7 is a hexadecimal digit and would otherwise be read as part of the escape.
    for (const Case& c : {Case{8130, "Espa\xC3\xB1ol"}, Case{8131, "Deutsch"}, Case{8132, "Fran\xC3\xA7" "ais"}}) {
        SCOPED_TRACE(c.id);
        DialogScript boxes([](wxDialog*) { return int(wxID_OK); });
        SendMenuCommand(frame, c.id);
        ASSERT_EQ(boxes.messages.size(), 1u);
        EXPECT_TRUE(boxes.messages[0].Contains(wxString::FromUTF8(c.name))) << boxes.messages[0];
        EXPECT_TRUE(boxes.messages[0].Contains("not available")) << boxes.messages[0];
        // 0 is the stored value for English. Together with the two ticks below it shows that a
        // refused choice changes neither the setting nor the menu.
        EXPECT_EQ(frame->GetAppSettings().appLanguage, 0);
        EXPECT_TRUE(Ticked(frame, 8129));
        EXPECT_FALSE(Ticked(frame, c.id));
    }
}

TEST_F(MapFrameFixture, ResetAsksThenRestoresDefaultsAndTheDefaultLayout)
{
    CMainFrameWx* frame = MakeMapFrame();
    // Each field is moved off its default so that the reset shows in every one of them: for
    // example the angle step goes from 45 to 15 and must come back as 45.
    CAppSettings changed = frame->GetAppSettings();
    changed.angleSnapStep = 15;
    changed.angleSnap = true;
    changed.showStartup = false;
    changed.autoUpdate = false;
    changed.tutorialMode = true;
    frame->SetAppSettings(changed);
    CAdvancedSettings advanced;
    advanced.scrollRate = 77;
    frame->SetAdvAppSettings(advanced);
    // Creates the stored settings group. Without an entry in it, the later check that the group is
    // gone would hold even if the reset had deleted nothing.
    wxConfigBase::Get()->Write("/Settings/App Language", 2);
    // The layout is turned round as well: the tutorial pane shown and the layers pane hidden are
    // both the opposite of what the reset must produce.
    frame->GetAuiManager().GetPane(frame->m_tutorialWnd).Show();
    frame->GetAuiManager().GetPane(frame->m_layersWnd).Hide();
    frame->GetAuiManager().Update();

    {
        // The refusal is tried first, while all the changed values are still in place. The same
        // state then serves for the run answered with Yes.
        DialogScript no([](wxDialog*) { return int(wxID_NO); });
        SendMenuCommand(frame, 8134);
        ASSERT_EQ(no.messages.size(), 1u);
        EXPECT_EQ(no.messages[0], "Do you want to restore application settings to defaults?");
    }
    EXPECT_EQ(frame->GetAppSettings().angleSnapStep, 15) << "No changes nothing";
    EXPECT_TRUE(wxConfigBase::Get()->HasGroup("/Settings"));
    {
        DialogScript yes([](wxDialog*) { return int(wxID_YES); });
        SendMenuCommand(frame, 8134);
    }
    const CAppSettings now = frame->GetAppSettings();
    EXPECT_EQ(now.angleSnapStep, 45);
    EXPECT_FALSE(now.angleSnap);
    EXPECT_TRUE(now.showStartup);
    EXPECT_TRUE(now.autoUpdate);
    EXPECT_FALSE(now.tutorialMode);
    // Compared with a newly built record and not with a number, so the test keeps working when the
    // default scroll rate changes.
    EXPECT_EQ(frame->GetAdvAppSettings().scrollRate, CAdvancedSettings().scrollRate);
    EXPECT_FALSE(wxConfigBase::Get()->HasGroup("/Settings")) << "the stored group is gone at once";
    EXPECT_FALSE(frame->GetAuiManager().GetPane(frame->m_tutorialWnd).IsShown());
    EXPECT_TRUE(frame->GetAuiManager().GetPane(frame->m_layersWnd).IsShown()) << "the default layout";
    EXPECT_TRUE(frame->GetAuiManager().GetPane(frame->m_toolWnd).IsShown());
}

// Edits the advanced settings under Cancel, then under OK. After Cancel neither the record nor the
// timer may move; after OK the values must reach the frame, the autosave timer and both open maps.
TEST_F(MapFrameFixture, AdvancedSettingsReachTheRecoveryTimerAndEveryMapsScrollStep)
{
    CMainFrameWx* frame = MakeMapFrame();
    CVizOdirazaDoc* first = NewBlankMap(frame, 800, 600, 1);
    CVizOdirazaDoc* second = NewBlankMap(frame, 800, 600, 2);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // The recovery object may be absent. The timer checks are skipped then, and the rest of the
    // test still runs.
    CDataRecovery* recovery = GetVltApp()->GetDataRecovery();
    const int interval = recovery != nullptr ? recovery->GetAutosaveInterval() : 0;
    {
        DialogScript cancel([](wxDialog* dialog) {
            if (auto* settings = dynamic_cast<CAdvancedSettingsDlg*>(dialog)) {
                // The dialog hands out its settings to be copied, changed and set back, which
                // keeps the fields this test does not touch as they were.
                CAdvancedSettings changed = settings->GetAdvSettings();
                changed.autoSaveTime = 10;
                settings->SetAdvSettings(changed);
            }
            return int(wxID_CANCEL);
        });
        SendMenuCommand(frame, 8135);
        EXPECT_EQ(cancel.seen.size(), 1u);
    }
    EXPECT_EQ(frame->GetAdvAppSettings().autoSaveTime, CAdvancedSettings().autoSaveTime);
    if (recovery != nullptr) {
        EXPECT_EQ(recovery->GetAutosaveInterval(), interval);
    }
    {
        DialogScript ok([](wxDialog* dialog) {
            if (auto* settings = dynamic_cast<CAdvancedSettingsDlg*>(dialog)) {
                CAdvancedSettings changed = settings->GetAdvSettings();
                changed.autoSaveTime = 10;
                changed.scrollRate = 23;
                settings->SetAdvSettings(changed);
            }
            return int(wxID_OK);
        });
        SendMenuCommand(frame, 8135);
    }
    EXPECT_EQ(frame->GetAdvAppSettings().autoSaveTime, 10);
    if (recovery != nullptr) {
        // The setting is in minutes and the timer in milliseconds: 10 × 60 × 1000 = 600000.
        EXPECT_EQ(recovery->GetAutosaveInterval(), 600000);
    }
    // Both maps were open before the change, so this shows that the new rate is passed to existing
    // views and not just picked up by new ones.
    for (CVizOdirazaDoc* doc : {first, second})
        EXPECT_EQ(dynamic_cast<CVLTView*>(doc->GetFirstView())->GetScrolledWindow()->GetScrollSpeed(), 23u);
}

TEST_F(MapFrameFixture, HelpDocumentsOpenOnlyWhenPresentAndInTheLanguage)
{
    CMainFrameWx* frame = MakeMapFrame();
    std::vector<wxString> opened;
    // Replaces the real launcher by one that notes the path, so no program is started and the
    // exact file can be compared.
    frame->SetLinkLauncher([&](const wxString& path) {
        opened.push_back(path);
        return 1L;
    });
    const wxString documents = GetDataPath() + "/Documents/";
    SendMenuCommand(frame, 8145);
    SendMenuCommand(frame, 8147);
    EXPECT_TRUE(opened.empty()) << "missing files are ignored";

    wxFileName::Mkdir(documents, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    // There is a German help document but no French one, which is what lets the language 3 case
    // below show the fallback to the plain file.
    for (const char* name : {"HelpDocument.pdf", "HelpDocument(Deutsch).pdf", "Release Notes.txt"})
        wxFFile(documents + name, "w").Write("x");
    struct Case {
        int language;
        const char* file;
    };
    for (const Case c : {Case {0, "HelpDocument.pdf"}, Case {2, "HelpDocument(Deutsch).pdf"},
                         Case {3, "HelpDocument.pdf"}}) {
        // The language is written into the settings directly. The menu command would need a
        // catalogue for it, which this test does not provide.
        CAppSettings settings = frame->GetAppSettings();
        settings.appLanguage = c.language;
        frame->SetAppSettings(settings);
        opened.clear();
        SendMenuCommand(frame, 8145);
        EXPECT_EQ(opened, (std::vector<wxString> {documents + c.file})) << c.language;
    }
    opened.clear();
    // The language is still 3 from the last round. The release notes open under their one name
    // whatever the language.
    SendMenuCommand(frame, 8147);
    EXPECT_EQ(opened, (std::vector<wxString> {documents + "Release Notes.txt"}));

    // about, update check and shortcuts show their dialogs with the version
    wxString aboutVersion;
    CVersionInformation checked;
    std::vector<wxString> kinds;
    // Each dialog adds its class label if it is a known one, and then its title. The full list is
    // compared at the end, so a wrong class, a wrong title, a wrong order or an extra dialog all
    // break the match.
    DialogScript dialogs([&](wxDialog* dialog) {
        if (auto* about = dynamic_cast<CAboutDlg*>(dialog)) {
            aboutVersion = about->GetVersionNumber();
            kinds.push_back("about");
        }
        if (auto* check = dynamic_cast<CCheckForUpdatesDlg*>(dialog)) {
            checked = check->GetVersionInformation();
            kinds.push_back("update check");
        }
        if (dynamic_cast<CKBShortcutsDlg*>(dialog) != nullptr)
            kinds.push_back("shortcuts");
        kinds.push_back(dialog->GetTitle());
        return int(wxID_OK);
    });
    SendMenuCommand(frame, 8149);
    SendMenuCommand(frame, 8148);
    SendMenuCommand(frame, 8146);
    EXPECT_EQ(kinds, (std::vector<wxString> {"about", "About Veltrana", "update check", "Check for Updates",
                                             "shortcuts", "Keyboard Shortcuts"}));
    EXPECT_EQ(aboutVersion, "Version 1.1.1-Linux") << "the platform it runs on";
    // The short form leaves out the platform that the about text carries: "1.1.1" against "Version
    // 1.1.1-Linux".
    EXPECT_EQ(checked.GetVersionStringShort(), "1.1.1");
}

TEST_F(MapFrameFixture, ColourPalettesAreTakenFromTheDialogWhateverItsAnswer)
{
    CMainFrameWx* frame = MakeMapFrame();
    CVizOdirazaDoc* doc = NewBlankMap(frame, 800, 600);
    ASSERT_NE(doc, nullptr);
    auto* view = dynamic_cast<CVLTView*>(doc->GetFirstView());
    // Colours and names are two lists matched by position: "My Palette" has one colour and "Sea"
    // has none. The view then asks for "SEA", which tests the search by name.
    frame->SetColorPalettes({{Gdiplus::Color(0xFF112233)}, {}}, {"My Palette", "Sea"});
    view->SetCurrentColorPalette("SEA");
    wxString opened;
    bool menuMode = false;
    Gdiplus::ARGB startColour = 0;
    {
        DialogScript cancel([&](wxDialog* dialog) {
            if (auto* palettes = dynamic_cast<CColorPaletteDlg*>(dialog)) {
                opened = palettes->GetCurrentPalette();
                menuMode = palettes->IsMenuMode();
                startColour = palettes->GetNewColor();
                // Picks a colour, then presses the add button through its own handler, as a click
                // would. The dialog thus changes its palette before Cancel is returned.
                palettes->ChooseColor(0xFF445566);
                wxCommandEvent add(wxEVT_BUTTON, CColorPaletteDlg::ID_ADD_TO_PALETTE);
                palettes->FindWindow(CColorPaletteDlg::ID_ADD_TO_PALETTE)->GetEventHandler()->ProcessEvent(add);
            }
            return int(wxID_CANCEL);
        });
        SendMenuCommand(frame, 8108);
    }
    EXPECT_EQ(opened, "Sea") << "found without regard to case";
    EXPECT_TRUE(menuMode);
    EXPECT_EQ(startColour, Gdiplus::Color::White) << "an empty palette starts from opaque white";
    EXPECT_EQ(frame->GetPaletteNames(), (std::vector<wxString> {"My Palette", "Sea"}));
    ASSERT_EQ(frame->GetPaletteColors().size(), 2u);
    // The size is asserted before the element is read, since an empty palette here would make the
    // next line read past its end.
    ASSERT_EQ(frame->GetPaletteColors()[1].size(), 1u) << "the colour added to Sea comes back on cancel";
    EXPECT_EQ(frame->GetPaletteColors()[1][0].GetValue(), 0xFF445566u);
    // The view had "SEA" and now holds the name as the list spells it, so the command writes the
    // dialog's palette back to the view even on Cancel.
    EXPECT_EQ(view->GetCurrentColorPalette(), "Sea");

    // A name that is not in the list, as after a palette was removed. The expected fallback is the
    // entry at position 0.
    view->SetCurrentColorPalette("Gone");
    {
        DialogScript cancel([&](wxDialog* dialog) {
            if (auto* palettes = dynamic_cast<CColorPaletteDlg*>(dialog)) {
                opened = palettes->GetCurrentPalette();
                startColour = palettes->GetNewColor();
            }
            return int(wxID_CANCEL);
        });
        SendMenuCommand(frame, 8108);
    }
    EXPECT_EQ(opened, "My Palette") << "a missing palette opens the first";
    EXPECT_EQ(startColour, 0xFF112233u) << "the new colour starts as the palette's first";
}

TEST_F(MapFrameFixture, ColourPalettesWithoutAMapOpenMyPalette)
{
    CMainFrameWx* frame = MakeMapFrame();
    // "My Palette" stands second on purpose. If the command fell back to the first entry, it would
    // open "Alpha" with white as its colour, and both checks would fail.
    frame->SetColorPalettes({{}, {Gdiplus::Color(0xFF445566)}}, {"Alpha", "My Palette"});
    wxString opened;
    Gdiplus::ARGB startColour = 0;
    {
        DialogScript cancel([&](wxDialog* dialog) {
            if (auto* palettes = dynamic_cast<CColorPaletteDlg*>(dialog)) {
                opened = palettes->GetCurrentPalette();
                startColour = palettes->GetNewColor();
            }
            return int(wxID_CANCEL);
        });
        SendMenuCommand(frame, 8108);
    }
    EXPECT_EQ(opened, "My Palette");
    EXPECT_EQ(startColour, 0xFF445566u);
}

TEST_F(MapFrameFixture, ArtManagerKeepsTheLibrariesWhileOpenThenSwapsInTheRebuiltOnes)
{
    const wxString features = GetVLTFolder(VLT_FOLDER_FEATURES);
    const wxString textures = GetVLTFolder(VLT_FOLDER_TEXTURES);
    // The art must be on disk before the frame is made, because the counts below are checked on
    // the libraries as the frame first built them. Two folders of each kind leave one to exclude
    // and one to keep.
    WriteImage(features + "Dungeon/Doors/door.png");
    WriteImage(features + "Overland/Trees/oak.png");
    WriteImage(textures + "Stone/stone.png");
    WriteImage(textures + "Sand/sand.png");
    CMainFrameWx* frame = MakeMapFrame();
    CVizOdirazaDoc* doc = NewBlankMap(frame, 800, 600);
    ASSERT_NE(doc, nullptr);
    ASSERT_EQ(frame->m_featureImageList.GetCount(), 2u);
    ASSERT_EQ(frame->m_texturePreviewImageLists.size(), 2u);
    // Keeps the addresses of both libraries. Code that holds these pointers must still reach valid
    // lists after the reload, so the contents may change but the objects may not move.
    CTileImageList* library = frame->GetFeatureImageList();
    std::vector<CPreviewImageList*>* previews = frame->GetTexturePreviewImageList();
    // Starts from the road tool, so that the return to the select tool after the reload is a
    // visible change.
    frame->GetAppData()->m_nToolSubType = TOOL_ROAD;
    frame->GetAppData()->m_nToolType = TOOL_TYPE_CREATE;

    // The folder's closing separator is cut off and a plain slash put in, giving the form in which
    // excluded folders are stored. The comparison near the end is by exact text.
    const wxString dungeon = features.Left(features.length() - 1) + "/Dungeon";
    const wxString sand = textures.Left(textures.length() - 1) + "/Sand";
    std::size_t featuresWhileOpen = 0;
    std::size_t previewsWhileOpen = 0;
    {
        // the user unticks the two folders and closes the dialog with its close box
        DialogScript untick([&](wxDialog* dialog) {
            auto* art = dynamic_cast<CArtManagerDlg*>(dialog);
            if (art == nullptr)
                return int(wxID_CANCEL);
            // Runs once the dialog's modal loop is going. The libraries are counted before a box
            // is unticked, which catches a frame that empties them on the way into the dialog.
            art->CallAfter([&, art] {
                featuresWhileOpen = frame->m_featureImageList.GetCount();
                previewsWhileOpen = frame->m_texturePreviewImageLists.size();
                wxTreeCheckCtrl* tree = art->GetTree();
                const wxTreeItemId root = tree->GetRootItem();
                // The folder is looked up below its own branch, first "Features" and then
                // "Dungeon", so that a folder with the same name under another branch is not
                // taken.
                tree->SetCheck(tree->FindItemFromText(tree->FindItemFromText(root, "Features"), "Dungeon"),
                               TREE_STATE_UNCHECKED);
                tree->SetCheck(tree->FindItemFromText(tree->FindItemFromText(root, "Textures"), "Sand"),
                               TREE_STATE_UNCHECKED);
                art->Close();
            });
            return int(wxID_NONE);
        });
        SendMenuCommand(frame, 8109);
    }
    EXPECT_EQ(featuresWhileOpen, 2u) << "nothing is emptied before the dialog";
    EXPECT_EQ(previewsWhileOpen, 2u);
    // rebuilt without the excluded folders, at the same addresses
    EXPECT_EQ(frame->GetFeatureImageList(), library);
    EXPECT_EQ(frame->GetTexturePreviewImageList(), previews);
    // Of the two features, Overland/Trees stays and Dungeon/Doors goes, so one category is left.
    // The negative index below confirms which one was dropped.
    EXPECT_EQ(frame->m_featureImageList.GetCount(), 1u);
    EXPECT_LT(frame->m_featureImageList.GetIndexFromCategory("Doors", "Dungeon"), 0);
    ASSERT_EQ(frame->m_texturePreviewImageLists.size(), 1u);
    EXPECT_EQ(frame->m_texturePreviewImageLists[0]->GetCategory(), "Stone");
    EXPECT_EQ(frame->m_textureImageList.GetIndexFromCategory("Sand", "Textures"), -1);
    EXPECT_EQ(GetVltApp()->ReadExcludedFolderNames(), (std::vector<wxString> {dungeon, sand}));
    EXPECT_EQ(frame->GetAppData()->m_nToolSubType, TOOL_SELECT) << "every view goes back to the select tool";
    // the reload leaves the palette without a kind; the select tool then chosen over the road
    // tool, with nothing selected, shows the canvas presets
    EXPECT_EQ(frame->m_presetPaletteWnd->GetItemType(), ITEM_CANVAS);
    // The excluded names are kept in the stored configuration, outside the frame. They are cleared
    // so that a later reader does not start with these two folders left out.
    GetVltApp()->AddExcludedFolderNameToRegistry({});
}

// The views reach the frame through functions that it places in the view host. Both are called
// here as a view would call them, and after the frame is destroyed both must be empty.
TEST_F(MapFrameFixture, TheViewsEscapeAndToolBarRequestsReachTheFrameWhileItExists)
{
    CMainFrameWx* frame = MakeMapFrame();
    CVizOdirazaDoc* doc = NewBlankMap(frame, 800, 600);
    ASSERT_NE(doc, nullptr);
    // The pane's state is noted before command 8102 hides it, so the check after the restore
    // compares with what was really there and not with an assumed layout.
    const bool layersShown = frame->GetAuiManager().GetPane(frame->m_layersWnd).IsShown();
    SendMenuCommand(frame, 8102);
    ASSERT_FALSE(frame->GetAuiManager().GetPane(frame->m_layersWnd).IsShown());
    // what the view's Escape calls
    ASSERT_TRUE(bool(GetViewHost().restoreLayout));
    GetViewHost().restoreLayout();
    EXPECT_FALSE(frame->IsFullScreen());
    EXPECT_EQ(frame->GetAuiManager().GetPane(frame->m_layersWnd).IsShown(), layersShown);
    // what the view's tool switching asks for
    ASSERT_TRUE(bool(GetViewHost().updateToolBarOptions));
    GetViewHost().updateToolBarOptions(TOOL_TYPE_EDIT, TOOL_ZOOM);
    EXPECT_EQ(frame->m_toolOptionsWnd->GetCurrentTool(), TOOL_ZOOM);

    // The maps are closed first and events pumped, so that their views are gone before the frame
    // that contains them is destroyed.
    wxDocManager::GetDocumentManager()->CloseDocuments(true);
    PumpFor(50);
    DestroyFrames();
    EXPECT_FALSE(bool(GetViewHost().restoreLayout)) << "nothing reaches a destroyed frame";
    EXPECT_FALSE(bool(GetViewHost().updateToolBarOptions));
}
