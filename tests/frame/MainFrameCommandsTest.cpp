// The main frame driven as a user drives it: a new map through its dialog, undo and redo by the
// update table, the idle zoom read-out, the update reminder by the clock, closing with and
// without changes, full screen, and links.
#include <wx/aui/auibook.h>
#include <wx/aui/aui.h>
#include <wx/config.h>
#include <wx/fileconf.h>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filedlg.h>
#include <sys/stat.h>
#include <wx/statusbr.h>
#include "FrameDriving.h"
#include "app/DataRecovery.h"
#include "app/WxMyApp.h"
#include "dialogs/common/QuestionDlg.h"
#include "frame/EventRecord.h"
#include "frame/MainFrameEvents.h"
#include "frame/PaneWindows.h"
#include "controls/CustomTreeCtrl.h"
#include "panels/AllPropPanels.h"
#include "toolbars/ToolOptionsWndWx.h"
#include "windows/LayersWnd.h"
#include "windows/ToolWnd.h"
#include "windows/PropertiesWndWx.h"
#include "items/annotation/LabelItem.h"
#include "items/dungeon/fixtures/StairsItem.h"
#include "items/landmass/LandmassTestSupport.h"
#include "items/toolsettings/ToolSettings.h"
#include "view/ViewHost.h"
#include "items/landmass/LandmassItem.h"
#include "items/landmass/Shoreline.h"
#include "properties/annotation/LinkProperties.h"
#include "view/overlays/GridOverlay.h"

namespace {

// Every row of the tree, depth first.
void CollectRows(wxTreeCtrl* tree, wxTreeItemId node, std::vector<wxTreeItemId>& out)
{
    // An empty tree has no valid root item, so this check makes the result an empty list instead
    // of asking the tree about a row that does not exist. It also ends the walk for any invalid
    // node passed in.
    if (!node.IsOk())
        return;
    // The parent goes in before its children, so the first entry is the root and the last is the
    // lowest row in tree order. The undo test relies on this when it marks the last row.
    out.push_back(node);
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = tree->GetFirstChild(node, cookie); child.IsOk(); child = tree->GetNextChild(node, cookie))
        CollectRows(tree, child, out);
}

// The ids belong to the tree as it stands now. After a rebuild they must be collected again, which
// is why the tests compare counts and texts across a rebuild and not the old ids.
std::vector<wxTreeItemId> TreeRows(wxTreeCtrl* tree)
{
    std::vector<wxTreeItemId> rows;
    CollectRows(tree, tree->GetRootItem(), rows);
    return rows;
}

// Compares the whole text, with case, over every row including the root, so it finds a marked row
// wherever it now stands.
bool HasTreeRow(wxTreeCtrl* tree, const wxString& text)
{
    for (const wxTreeItemId& row : TreeRows(tree))
        if (tree->GetItemText(row) == text)
            return true;
    return false;
}

// Records a step whose rectangle is exactly the one given (the document's own entry point
// widens it by a pixel).
void RecordStep(CVizOdirazaDoc* doc, UndoRedoTarget target, UndoRedoAction action, Gdiplus::RectF rect)
{
    // This is a reference to the parameters kept inside the document's variables, not a copy. All
    // fields have to be filled in before DocVarsUpdate below is handed those variables, or the
    // step would carry values of the one before it.
    UndoRedoParams& params = doc->DocVarsGetPointer()->UndoRedoParamsRef();
    params.undoTarget = target;
    params.undoAction = action;
    params.redoTarget = UNDO_TARGET_NONE;
    params.redoAction = UNDO_ACTION_NONE;
    params.dirty = rect;
    // Ids left over from an earlier step would otherwise go along with this one, which concerns a
    // rectangle and no particular item.
    params.itemIds.clear();
    doc->GetUpdateMgr()->DocVarsUpdate(doc->DocVarsGetPointer());
    doc->Modify(true);
}

// What a menu command would show after its update handler ran: whether it can be chosen, and its
// text with the shortcut after a tab.
struct MenuState {
    bool enabled;
    wxString text;
};

// Sends the update event by hand, so the state can be read without opening a menu. The text is
// preset to "unchanged", so a handler that sets no text can be told from one that does.
MenuState MenuUpdate(CMainFrameWx* frame, int id)
{
    wxUpdateUIEvent event(id);
    event.SetEventObject(frame);
    event.SetText("unchanged");
    frame->GetEventHandler()->ProcessEvent(event);
    return {event.GetEnabled(), event.GetSetText() ? event.GetText() : wxString("unchanged")};
}

// Map pixels the view composes for one undo or redo command, after the paint it causes.
long long ComposedBy(CVLTView* view, const std::function<void()>& command)
{
    // the shoreline worker's redraw after the previous command settles first
    PumpFor(400);
    // The counter is reset after the settling time, so pixels composed by earlier repaints are not
    // charged to the command that follows.
    view->ResetComposedPixels();
    // the view paints before its screen update returns; later repaints (the shoreline worker's)
    // are not the command's
    command();
    return view->GetComposedPixels();
}

// A configuration store that records the keys written below "/Settings", in order.
class RecordingConfig : public wxFileConfig
{
public:
    // Keeps its data in the given local file and names no global file, so the test's settings are
    // read from and written to the test folder.
    explicit RecordingConfig(const wxString& file)
        : wxFileConfig("Veltrana", "Ferrowyn Software", file, wxEmptyString, wxCONFIG_USE_LOCAL_FILE)
    {
    }
    // Repeated writes are kept, not merged: two closes that write 31 keys each leave 62 entries.
    // The file itself holds each key once.
    std::vector<wxString> settingsKeys;

protected:
    // every kind of value reaches the store as a string
    void Note(const wxString& key)
    {
        // The test is on the current path, so a key is recorded when the writer has first set the
        // path to that group. Writes made under another group, such as the auto-save list, are
        // passed through unrecorded.
        if (GetPath() == "/Settings")
            settingsKeys.push_back(key);
    }
    bool DoWriteString(const wxString& key, const wxString& value) override
    {
        Note(key);
        return wxFileConfig::DoWriteString(key, value);
    }
};

} // namespace

// Checks that the size typed into the dialog reaches the map properties, the base landmass and the
// grid, and that the finished map starts without an undo step. Number 7, the last argument, comes
// back in the title "Untitled-7".
TEST_F(MapFrameFixture, NewBlankMapFromItsDialog)
{
    CMainFrameWx* frame = MakeMapFrame();
    // The tool has to be set before the map is made, because the preset palette is later expected
    // to show the canvas presets that go with the select tool.
    frame->GetAppData()->m_nToolSubType = TOOL_SELECT;
    frame->GetAppData()->m_nToolType = TOOL_TYPE_EDIT;
    CVizOdirazaDoc* doc = NewBlankMap(frame, 1200, 800, 7);
    ASSERT_NE(doc, nullptr);
    CDocVars* vars = doc->DocVarsGetPointer();
    EXPECT_EQ(vars->m_mapProperties.m_size, wxSize(1200, 800));
    ASSERT_EQ(vars->m_landmasses.size(), 1u);
    EXPECT_EQ(vars->m_landmasses.front()->GetBaseLandmassSize(), wxSize(1200, 800));
    ASSERT_EQ(vars->m_gridOptions.size(), 1u);
    EXPECT_EQ(vars->m_gridOptions[0].width, 1200);
    EXPECT_EQ(vars->m_gridOptions[0].height, 800);
    EXPECT_EQ(vars->m_projectionOptions.projWidth, 1100);
    EXPECT_EQ(doc->m_gridOverlay.GetNumberofGrids(), 1);
    EXPECT_EQ(doc->GetTitle(), "Untitled-7");
    EXPECT_TRUE(doc->IsFinishedSetup());
    EXPECT_FALSE(doc->GetUpdateMgr()->CanUndo()) << "nothing to undo";
    // 8023 is the undo command and 8024 the redo command throughout these tests; with no step
    // recorded, undo has to be greyed out.
    EXPECT_FALSE(MenuUpdate(frame, 8023).enabled);
    EXPECT_EQ(frame->GetMenuBar()->GetMenuCount(), 7u) << "the bar with a map";
    EXPECT_EQ(frame->m_presetPaletteWnd->GetItemType(), ITEM_CANVAS) << "select tool: canvas presets";
    EXPECT_EQ(frame->m_presetPaletteWnd->GetTheme(), doc->GetMapTheme().GetName());
    MaybeScreenshot("frame-new-map");

    // kinds that are no map, and a cancelled dialog, make nothing
    const std::size_t open = wxDocManager::GetDocumentManager()->GetDocumentsVector().size();
    {
        DialogScript cancel([](wxDialog*) { return int(wxID_CANCEL); });
        // Kinds -1 and 6 have to be turned away before a dialog opens, and kind 0 opens one that
        // the script cancels. One dialog seen and an unchanged number of documents show both.
        for (const int kind : {-1, 6, 0}) {
            wxCommandEvent event(UWM_NEW_MAP, 0);
            event.SetInt(kind);
            frame->GetEventHandler()->ProcessEvent(event);
        }
        EXPECT_EQ(cancel.seen.size(), 1u) << "only kind 0 asks";
    }
    EXPECT_EQ(wxDocManager::GetDocumentManager()->GetDocumentsVector().size(), open);
}

// Goes through the event the tool buttons would post: the tool travels in the event's int and the
// tool's type in its extra long. Options window, tool window and application data must then all
// agree on the tool.
TEST_F(MapFrameFixture, ToolSelectionShowsTheToolsBarAndPressesItsButton)
{
    CMainFrameWx* frame = MakeMapFrame();
    CVizOdirazaDoc* doc = NewBlankMap(frame, 1200, 800);
    ASSERT_NE(doc, nullptr);
    struct Case {
        ToolSubType tool;
        ToolType type;
    };
    for (const Case c : {Case {TOOL_ZOOM, TOOL_TYPE_EDIT}, Case {TOOL_POINTS_EDIT, TOOL_TYPE_EDIT},
                         Case {TOOL_SELECT, TOOL_TYPE_EDIT}}) {
        wxCommandEvent select(UWM_TOOL_SELECTION, 0);
        select.SetInt(int(c.tool));
        select.SetExtraLong(long(c.type));
        frame->GetEventHandler()->ProcessEvent(select);
        CToolOptionsWndWx* host = frame->m_toolOptionsWnd;
        EXPECT_EQ(host->GetCurrentTool(), c.tool);
        // A tool without a bar gives a negative index here, so it is checked before it is used to
        // fetch the bar.
        const int bar = CToolOptionsWndWx::BarIndexFor(c.type, c.tool);
        ASSERT_GE(bar, 0) << c.tool;
        EXPECT_TRUE(host->GetBar(bar)->IsShown()) << c.tool;
        EXPECT_EQ(frame->m_toolWnd->GetCurrentTool(), int(c.tool));
        EXPECT_EQ(frame->GetAppData()->m_nToolSubType, c.tool);
    }
}

// Choosing a creation tool prepares the default record for the next item: it gets a numbered name
// that can be edited, and the properties window shows its kind. A label is the exception and keeps
// the name it had.
TEST_F(MapFrameFixture, ACreationToolNamesTheNextItemAndShowsItsDefaultRecord)
{
    CMainFrameWx* frame = MakeMapFrame();
    CVizOdirazaDoc* doc = NewBlankMap(frame, 1200, 800);
    ASSERT_NE(doc, nullptr);
    auto* view = dynamic_cast<CVLTView*>(doc->GetFirstView());
    struct Case {
        ToolSubType tool;
        ItemType kind;
        const char* name;   // null: the record keeps its name
        CItemProperties* record;
    };
    CKindRecords& records = doc->m_defaultRecords;
    // A name the program would not produce itself, so that an overwritten label name is noticed
    // below.
    records.m_label.m_name.Set("kept");
    const Case cases[] = {
        {TOOL_LAKE, ITEM_WATER, "Water %d", &records.m_lake},
        {TOOL_ROOM, ITEM_CLOSED_AREA, "Closed Area %d", &records.m_room},
        {TOOL_DOOR_WINDOW, ITEM_DOOR_WINDOW, "Opening %d", &records.m_doorWin},
        {TOOL_SEA_ROUTE, ITEM_TRAVEL_ROUTE, "Travel Route %d", &records.m_searoute},
        {TOOL_FEATURE, ITEM_FEATURE, "Feature %d", &doc->m_defaultFeature},
        {TOOL_RIVER, ITEM_RIVER, "River %d", &records.m_river},
        {TOOL_LABEL, ITEM_LABEL, nullptr, &records.m_label},
    };
    for (const Case& c : cases) {
        frame->ToolSelection(c.tool, TOOL_TYPE_CREATE, true, false);
        if (c.name == nullptr) {
            EXPECT_EQ(c.record->m_name.GetName(), "kept") << c.tool;
            continue;
        }
        // the view's count of the kind as it stands
        const wxString expected = wxString::Format(c.name, view->GetTotalNumberOfItem(c.kind));
        EXPECT_EQ(c.record->m_name.GetName(), expected) << c.tool;
        EXPECT_TRUE(c.record->m_name.IsEditingAllowed(CPropertyName::FLAG_NAME)) << c.tool;
        // Not every kind has to have a tool item, so this is checked only where one exists; it
        // must then carry the same name as the default record.
        if (CItem* item = doc->GetToolItem(c.kind)) {
            EXPECT_EQ(item->GetProperties()->m_name.GetName(), expected) << c.tool;
        }
        EXPECT_EQ(frame->m_propertiesWnd->GetShownKind(), int(c.kind)) << c.tool;
    }
    // showing the record leaves its looks as they were (a region's fill stays shown)
    EXPECT_TRUE(records.m_region.m_fill.GetShow());
    // A full copy taken before the tool is chosen. Comparing with the record itself afterwards
    // would compare it with its own changes.
    const CRegionProperties regionBefore = records.m_region;
    frame->ToolSelection(TOOL_REGION, TOOL_TYPE_CREATE, true, false);
    PumpFor(50);
    EXPECT_TRUE(records.m_region.m_fill == regionBefore.m_fill);
    auto* regionTool = doc->GetToolItem(ITEM_REGION);
    ASSERT_NE(regionTool, nullptr);
    EXPECT_TRUE(static_cast<CRegionProperties*>(regionTool->GetProperties())->m_fill.GetShow());
    // the six sized kinds show their sizes; the others have no such flag
    EXPECT_TRUE(records.m_river.m_bShowSize);
    EXPECT_FALSE(records.m_road.m_bShowSize);
    frame->ToolSelection(TOOL_ROAD, TOOL_TYPE_CREATE, true, false);
    EXPECT_TRUE(records.m_road.m_bShowSize);
}

// Measures undo and redo by the number of map pixels the view composes, then checks what each step
// leaves alone or refreshes: the layers tree, the grid overlay, the properties window and the menu
// texts. The sections build on each other, since each step's rectangle is joined with the one
// before it.
TEST_F(MapFrameFixture, UndoAndRedoFollowTheUpdateTable)
{
    CMainFrameWx* frame = MakeMapFrame();
    CVizOdirazaDoc* doc = NewBlankMap(frame, 1200, 800);
    ASSERT_NE(doc, nullptr);
    auto* view = dynamic_cast<CVLTView*>(doc->GetFirstView());
    ASSERT_NE(view, nullptr);
    CDocVars* vars = doc->DocVarsGetPointer();

    // The step's rectangle is the union of its own and that of the step before it (the state
    // an undo returns to). Zero rectangles: a repaint from the back buffer, nothing composed.
    const wxSize client = view->GetScrolledWindow()->GetClientSize();
    // The part of the map that can be seen is limited by the window and by the map: a client area
    // of 1000 by 700 gives 700000 pixels, one of 1500 by 900 gives 960000, the whole map.
    const long long visible = std::min<long long>(client.x, 1200) * std::min<long long>(client.y, 800);
    // The spot used below ends at (30, 30). Joined with the zero rectangle at the origin it covers
    // 30 by 30, or 900 pixels; the limit of 1600 leaves room for a margin around it and is still
    // far below the whole map.
    const long long small = 40 * 40;
    RecordStep(doc, UNDO_TARGET_LABEL, UNDO_ACTION_CHANGE, Gdiplus::RectF(0, 0, 0, 0));
    EXPECT_EQ(ComposedBy(view, [&] { SendMenuCommand(frame, 8023); }), 0);
    EXPECT_EQ(ComposedBy(view, [&] { SendMenuCommand(frame, 8024); }), 0);
    // a small region: only the region (with the zero rectangle's corner), both ways
    const Gdiplus::RectF spot(10, 10, 20, 20);
    RecordStep(doc, UNDO_TARGET_RIVER, UNDO_ACTION_MOVE, spot);
    const long long region = ComposedBy(view, [&] { SendMenuCommand(frame, 8023); });
    // Both bounds matter: above zero shows that something was repainted, and the upper one that it
    // was not the whole map.
    EXPECT_GT(region, 0);
    EXPECT_LE(region, small);
    EXPECT_LE(ComposedBy(view, [&] { SendMenuCommand(frame, 8024); }), small);
    // a map-sized rectangle recomposes the whole visible map
    RecordStep(doc, UNDO_TARGET_RIVER, UNDO_ACTION_MOVE, Gdiplus::RectF(0, 0, 1200, 800));
    // Nine tenths instead of the full area, so that a few pixels at the window's edges do not
    // decide the result.
    EXPECT_GE(ComposedBy(view, [&] { SendMenuCommand(frame, 8023); }), visible * 9 / 10);
    EXPECT_GE(ComposedBy(view, [&] { SendMenuCommand(frame, 8024); }), visible * 9 / 10);
    // a small step on the map: undo widens it to the whole map, redo does not
    RecordStep(doc, UNDO_TARGET_RIVER, UNDO_ACTION_MOVE, spot);
    // The step before this one has the same small rectangle, so the union stays small. A full
    // repaint on undo can therefore come only from the map target, not from the rectangle.
    RecordStep(doc, UNDO_TARGET_MAP, UNDO_ACTION_CHANGE, spot);
    EXPECT_GE(ComposedBy(view, [&] { SendMenuCommand(frame, 8023); }), visible * 9 / 10);
    EXPECT_LE(ComposedBy(view, [&] { SendMenuCommand(frame, 8024); }), small);

    // a move keeps the layers tree, a delete rebuilds it: a mark on a row outlives only the move
    CCustomTreeCtrl* tree = frame->m_layersWnd->GetTreeCtrl();
    // The tree is filled from the map first, so that there are rows to mark and a row count to
    // compare with after the rebuild.
    wxCommandEvent fill(UWM_UPDATE_LAYERS, 0);
    frame->GetEventHandler()->ProcessEvent(fill);
    const std::vector<wxTreeItemId> rows = TreeRows(tree);
    ASSERT_GT(rows.size(), 1u) << "the base landmass has its rows";
    // The mark exists in the tree control alone and not in the map, so it is lost as soon as the
    // rows are made anew from the map's items.
    tree->SetItemText(rows.back(), "marked");
    RecordStep(doc, UNDO_TARGET_RIVER, UNDO_ACTION_MOVE, Gdiplus::RectF(10, 10, 20, 20));
    SendMenuCommand(frame, 8023);
    EXPECT_TRUE(HasTreeRow(tree, "marked"));
    RecordStep(doc, UNDO_TARGET_RIVER, UNDO_ACTION_DELETE, Gdiplus::RectF(10, 10, 20, 20));
    SendMenuCommand(frame, 8023);
    EXPECT_FALSE(HasTreeRow(tree, "marked"));
    EXPECT_EQ(TreeRows(tree).size(), rows.size()) << "rebuilt from the map";

    // the grid overlay is re-rendered only when its options changed
    ASSERT_NE(view->GetGridOverlay(), nullptr);
    // The bitmap pointers are copied and compared, not the pictures: the same pointers after the
    // undo mean that the overlay kept the bitmaps it had.
    const std::vector<Gdiplus::Bitmap*> before = view->GetGridOverlay()->GetBitmaps();
    RecordStep(doc, UNDO_TARGET_RIVER, UNDO_ACTION_MOVE, Gdiplus::RectF(10, 10, 20, 20));
    SendMenuCommand(frame, 8023);
    EXPECT_EQ(view->GetGridOverlay()->GetBitmaps(), before) << "an item step leaves the grid";
    const int lineSize = vars->m_gridOptions[0].lineSize;
    // The option is changed before the step is recorded, so the step holds the new value and the
    // one before it the old. Undo has to bring back the old size and redo the size three larger,
    // in the document and in the overlay.
    vars->m_gridOptions[0].lineSize = lineSize + 3;
    RecordStep(doc, UNDO_TARGET_GRID, UNDO_ACTION_CHANGE, Gdiplus::RectF(0, 0, 1200, 800));
    SendMenuCommand(frame, 8023);
    EXPECT_EQ(vars->m_gridOptions[0].lineSize, lineSize);
    EXPECT_EQ(view->GetGridOverlay()->GetGridOverlayOptions(0).lineSize, lineSize) << "the overlay follows";
    SendMenuCommand(frame, 8024);
    EXPECT_EQ(view->GetGridOverlay()->GetGridOverlayOptions(0).lineSize, lineSize + 3);

    // the properties window shows the restored canvas, unless a creation tool's record is shown
    for (const ToolType type : {TOOL_TYPE_EDIT, TOOL_TYPE_CREATE}) {
        frame->GetAppData()->m_nToolType = type;
        // The region panel serves as a marker. After the undo the edit tool type must have
        // replaced it with the canvas, and the create type must have left it standing.
        frame->m_propertiesWnd->SetPropertyWindow(ITEM_REGION, false);
        RecordStep(doc, UNDO_TARGET_RIVER, UNDO_ACTION_MOVE, spot);
        SendMenuCommand(frame, 8023);
        EXPECT_EQ(frame->m_propertiesWnd->GetShownKind(), type == TOOL_TYPE_EDIT ? ITEM_CANVAS : ITEM_REGION);
    }
    frame->GetAppData()->m_nToolType = TOOL_TYPE_EDIT;

    // menu texts: the step's names, redo with Ctrl+Shift+Z
    RecordStep(doc, UNDO_TARGET_RIVER, UNDO_ACTION_MOVE, Gdiplus::RectF(10, 10, 20, 20));
    const MenuState undo = MenuUpdate(frame, 8023);
    EXPECT_TRUE(undo.enabled);
    // Undo's text is compared whole, and redo's by its ending, so the redo check depends on the
    // shortcut and not on how the step is worded.
    EXPECT_EQ(undo.text, doc->GetUndoString() + "\tCtrl+Z");
    SendMenuCommand(frame, 8023);
    const MenuState redo = MenuUpdate(frame, 8024);
    EXPECT_TRUE(redo.enabled);
    EXPECT_TRUE(redo.text.EndsWith("\tCtrl+Shift+Z")) << redo.text;
}

// Two situations in which the undo command does not go to the document's undo manager: while a
// label is typed it swaps the text, and while a river is drawn it shortens the outline. The same
// menu command serves all of them.
TEST_F(MapFrameFixture, UndoTogglesTheTypedLabelTextAndRemovesTheLastDrawnSegment)
{
    CMainFrameWx* frame = MakeMapFrame();
    CVizOdirazaDoc* doc = NewBlankMap(frame, 1200, 800);
    ASSERT_NE(doc, nullptr);
    auto* view = dynamic_cast<CVLTView*>(doc->GetFirstView());
    ASSERT_NE(view, nullptr);

    CLabelItem* label = view->GetLabelToolItem();
    ASSERT_NE(label, nullptr);
    label->SetText("Ford");
    // The second text makes "Ford" the one to return to: undo goes from "Fords" to "Ford" and redo
    // back again.
    label->SetText("Fords");
    label->SetEditing(true);
    // Remembered so the test can show that swapping the label's text neither adds a step to the
    // undo manager nor uses one up.
    const bool couldUndo = doc->GetUpdateMgr()->CanUndo();
    EXPECT_EQ(MenuUpdate(frame, 8023).text, _("Undo Text Input") + "\tCtrl+Z");
    SendMenuCommand(frame, 8023);
    EXPECT_EQ(label->GetText(), "Ford");
    SendMenuCommand(frame, 8024);
    EXPECT_EQ(label->GetText(), "Fords");
    EXPECT_EQ(doc->GetUpdateMgr()->CanUndo(), couldUndo) << "the undo manager is not touched";
    label->SetEditing(false);

    // drawing a river: undo takes its last segment, redo does nothing
    frame->ToolSelection(TOOL_RIVER, TOOL_TYPE_CREATE, true, false);
    CItem* river = view->GetToolItem(ITEM_RIVER);
    ASSERT_NE(river, nullptr);
    for (const Gdiplus::PointF p : {Gdiplus::PointF(100, 100), Gdiplus::PointF(200, 120), Gdiplus::PointF(300, 180),
                                    Gdiplus::PointF(400, 200)})
        river->AddPoint(p);
    const int points = river->GetItemPath()->GetPointCount();
    ASSERT_TRUE(view->IsAddingDrawnItems());
    CToolSettings* settings = GetViewHost().tools.Of(TOOL_RIVER);
    ASSERT_NE(settings, nullptr);
    // The settings record is shared by whatever uses the river tool, so the pen found there is
    // kept and put back after the fractal and freehand cases.
    const MapPenType pen = settings->PenType;
    settings->PenType = PEN_FRACTAL;
    EXPECT_EQ(MenuUpdate(frame, 8023).text, _("Undo Segment") + "\tCtrl+Z");
    EXPECT_TRUE(MenuUpdate(frame, 8023).enabled);
    EXPECT_FALSE(MenuUpdate(frame, 8024).enabled);
    EXPECT_FALSE(MenuUpdate(frame, wxID_SELECTALL).enabled) << "nothing is selected while drawing";
    SendMenuCommand(frame, 8023);
    const int afterUndo = river->GetItemPath()->GetPointCount();
    // Asks for fewer points, not for one less, because a single fractal segment can contribute
    // many points to the outline.
    EXPECT_LT(afterUndo, points);
    // a freehand stroke has no segments to take back
    settings->PenType = PEN_FREEHAND;
    // Greyed out in the menu is not enough: the command is also sent directly below, and the
    // outline has to keep its point count.
    EXPECT_FALSE(MenuUpdate(frame, 8023).enabled);
    SendMenuCommand(frame, 8023);
    EXPECT_EQ(river->GetItemPath()->GetPointCount(), afterUndo);
    settings->PenType = pen;
    // a tool bar's drawing-mode button finishes the river being drawn; the tool stays
    ASSERT_GE(afterUndo, 2);
    std::vector<CItem*>& rivers = doc->DocVarsGetPointer()->m_landmasses.front()->lists[ITEM_RIVER];
    const size_t riverCount = rivers.size();
    wxCommandEvent finish(UWM_FORCE_FINISHITEM);
    finish.SetInt(TOOL_TYPE_CREATE);
    finish.SetExtraLong(TOOL_RIVER);
    // The event is queued as a button would post it, and runs during the pumping that follows. The
    // river then has to be in the landmass's list while the river tool is still the current one.
    frame->GetEventHandler()->AddPendingEvent(finish);
    PumpFor(50);
    EXPECT_EQ(rivers.size(), riverCount + 1);
    EXPECT_EQ(frame->GetAppData()->m_nToolSubType, TOOL_RIVER);
    frame->ToolSelection(TOOL_SELECT, TOOL_TYPE_EDIT, true, false);
}

// Covers select-all in two situations: on the map it selects items and changes to the transform
// tool, and with label text under way it selects that text and changes nothing else.
TEST_F(MapFrameFixture, SelectAllTakesTheWholeMapWithTheTransformToolAndDeselectClearsIt)
{
    CMainFrameWx* frame = MakeMapFrame();
    CVizOdirazaDoc* doc = NewBlankMap(frame, 1000, 800);
    ASSERT_NE(doc, nullptr);
    auto* view = dynamic_cast<CVLTView*>(doc->GetFirstView());
    ASSERT_NE(view, nullptr);
    CLandmassItem* base = doc->DocVarsGetPointer()->m_landmasses.front();
    std::vector<CItem*> items;
    // One region near the top left corner and one ending at (860, 640) on a map of 1000 by 800, so
    // a selection limited to part of the map would miss the second.
    for (const Gdiplus::RectF rect : {Gdiplus::RectF(100, 100, 50, 50), Gdiplus::RectF(800, 600, 60, 40)}) {
        CItem* item = landtest::MakeChild(ITEM_REGION, rect);
        // Each item gets a bitmap holder from the document before it goes into the landmass's
        // list, since items made directly have not gone through the usual drawing tools.
        item->AssignRenderBitmap(doc->NewBitmapHolder());
        base->lists[ITEM_REGION].push_back(item);
        items.push_back(item);
    }
    // Starts from a creation tool, so the change to the transform tool seen afterwards must come
    // from the select-all command.
    frame->ToolSelection(TOOL_ROAD, TOOL_TYPE_CREATE, true, false);
    ASSERT_TRUE(MenuUpdate(frame, wxID_SELECTALL).enabled);
    SendMenuCommand(frame, wxID_SELECTALL);
    PumpFor(50);
    EXPECT_TRUE(items[0]->IsSelected());
    EXPECT_TRUE(items[1]->IsSelected()) << "the whole map, to its far corner";
    EXPECT_EQ(frame->GetAppData()->m_nToolSubType, TOOL_TRANSFORM);

    EXPECT_TRUE(MenuUpdate(frame, 8029).enabled);
    // 8029 is the deselect command.
    SendMenuCommand(frame, 8029);
    PumpFor(50);
    EXPECT_FALSE(items[0]->IsSelected());
    EXPECT_FALSE(items[1]->IsSelected());

    // with a label's text under way the text is selected, not the map, and the tool stays
    frame->ToolSelection(TOOL_LABEL, TOOL_TYPE_CREATE, true, false);
    CLabelItem* label = view->GetLabelToolItem();
    label->SetPosition(Gdiplus::PointF(120, 100), false);
    label->SetText("Ford");
    ASSERT_TRUE(label->IsValid());
    SendMenuCommand(frame, wxID_SELECTALL);
    PumpFor(50);
    EXPECT_FALSE(items[0]->IsSelected());
    // The selection runs from anchor 0 to position 4, the length of "Ford", which is the whole
    // text.
    EXPECT_EQ(label->GetSelectionAnchor(), 0);
    EXPECT_EQ(label->GetSelectionPosition(), 4);
    EXPECT_EQ(frame->GetAppData()->m_nToolSubType, TOOL_LABEL);
    // Emptied before the tool changes, so that leaving the label tool finds no typed text.
    label->SetText("");
    frame->ToolSelection(TOOL_SELECT, TOOL_TYPE_EDIT, true, false);
}

// Keys pressed with Ctrl while a label's text is typed are the frame's shortcuts, not text: the
// label keeps what was typed, and the shortcut runs.
TEST_F(MapFrameFixture, ShortcutsPressedWhileALabelIsTypedRunAndTypeNothing)
{
    CMainFrameWx* frame = MakeMapFrame();
    frame->SetSize(wxRect(0, 0, 1400, 900));
    PumpFor(100);
    CVizOdirazaDoc* doc = NewBlankMap(frame, 1200, 800);
    ASSERT_NE(doc, nullptr);
    // Saving once gives the map a file, so that Ctrl+S below can write to it without asking for a
    // name.
    ASSERT_TRUE(doc->OnSaveDocument(m_folder + "/typed.vlt"));
    CVLTView* view = frame->GetCurrentView();
    ASSERT_NE(view, nullptr);
    frame->ToolSelection(TOOL_LABEL, TOOL_TYPE_CREATE, true, false);
    PumpFor(50);
    CMapWindow* window = view->GetScrolledWindow();
    MovePointerAndSettle(window->ClientToScreen(wxPoint(220, 160)));
    LeftClickAndSettle();
    CLabelItem* label = view->GetLabelToolItem();
    ASSERT_NE(label, nullptr);
    wxUIActionSimulator sim;
    sim.Text("ab");
    PumpUntil([&] { return label->GetText() == "ab"; }, 2000);
    ASSERT_EQ(label->GetText(), "ab");

    // Ctrl+S saves the map
    doc->Modify(true);
    sim.Char('s', wxMOD_CONTROL);
    PumpUntil([&] { return !doc->IsModified(); }, 3000);
    EXPECT_FALSE(doc->IsModified()) << "Ctrl+S did not save the map";
    // a Ctrl key that names no command types nothing either
    sim.Char('j', wxMOD_CONTROL);
    PumpFor(100);
    // Saving may leave the text in the tool's label or in a label placed on a landmass, so the
    // texts of both are gathered before they are checked.
    std::vector<wxString> texts{label->GetText()};
    for (CLandmassItem* landmass : doc->DocVarsGetPointer()->m_landmasses)
        if (std::vector<CItem*>* labels = landmass->GetItemArrayForItem(ITEM_LABEL))
            for (CItem* item : *labels)
                texts.push_back(static_cast<CLabelItem*>(item)->GetText());
    for (const wxString& text : texts) {
        SCOPED_TRACE(text.ToStdString());
        // Ctrl with a letter can arrive as a control code: Ctrl+S as 0x13 and Ctrl+J as 0x0A. Both
        // lie below 0x20, the first printable code, so either one typed into a label is found
        // here.
        EXPECT_TRUE(std::none_of(text.begin(), text.end(), [](wxUniChar c) { return c.GetValue() < 0x20; }))
            << "a control character was typed into a label";
    }
    EXPECT_TRUE(std::find(texts.begin(), texts.end(), wxString("ab")) != texts.end()) << "the typed text was lost";
    label->SetText("");
    frame->ToolSelection(TOOL_SELECT, TOOL_TYPE_EDIT, true, false);
}

// Bookmarks are added through posted records and held to twenty for an item type, while presets
// join the recent list through the applied event. Both lists belong to the view, and the palette
// must point at those same lists.
TEST_F(MapFrameFixture, PresetsAreBookmarkedUpToTwentyAndThemeListOnesBecomeRecent)
{
    CMainFrameWx* frame = MakeMapFrame();
    CVizOdirazaDoc* doc = NewBlankMap(frame, 1000, 800);
    ASSERT_NE(doc, nullptr);
    auto* view = dynamic_cast<CVLTView*>(doc->GetFirstView());
    ASSERT_NE(view, nullptr);
    auto preset = [](int n) {
        CPreset marsh;
        marsh.m_itemType = ITEM_REGION;
        marsh.m_presetName = wxString::Format("Marsh %d", n);
        marsh.m_filePath = "/themes/Default/" + marsh.m_presetName + ".vltrg";
        return marsh;
    };
    auto bookmark = [&](int n) {
        wxCommandEvent event = MakeRecordEvent(UWM_PRESET_BOOKMARKED, preset(n));
        PostRecordEvent(frame, event);
        PumpFor(20);
    };
    // The number of event records alive before any is posted. It has to be the same after all 22
    // bookmark events, or a handler kept or lost one.
    const int live = CEventRecord::GetLiveCount();
    DialogScript script([](wxDialog*) { return int(wxID_OK); });
    for (int n = 1; n <= 5; ++n)
        bookmark(n);
    bookmark(3);  // already bookmarked
    // The pointer is taken once and used for all later counts, so the list has to grow in place
    // and not be replaced by a new one.
    CPresetList* marks = view->GetPresetBookmarkList()->GetPresetList(ITEM_REGION);
    ASSERT_NE(marks, nullptr);
    EXPECT_EQ(marks->size(), 5u);
    for (int n = 6; n <= 20; ++n)
        bookmark(n);
    EXPECT_EQ(marks->size(), 20u);
    EXPECT_TRUE(script.messages.empty()) << "the twentieth is accepted";
    // The twenty-first is refused: one message appears, the size stays at twenty and the last
    // entry is still number 20, so no older bookmark was pushed out to make room.
    bookmark(21);
    EXPECT_EQ(marks->size(), 20u);
    EXPECT_EQ(marks->back().GetPresetName(), "Marsh 20");
    EXPECT_EQ(script.messages, (std::vector<wxString> {
                                   "Reached the maximum number of bookmarks for this item type. Delete a bookmark "
                                   "before adding more."}));
    ASSERT_NE(frame->m_presetPaletteWnd, nullptr);
    EXPECT_EQ(frame->m_presetPaletteWnd->GetBookmarkPresets(), marks);
    EXPECT_EQ(CEventRecord::GetLiveCount(), live);

    // applied from the theme list it becomes recent; from the bookmarks it does not
    TEventRecord<CPreset> applied(preset(30));
    auto apply = [&](int fromThemeList) {
        wxCommandEvent event(UWM_PRESET_APPLIED);
        event.SetInt(fromThemeList);
        event.SetEventObject(&applied);
        frame->GetEventHandler()->ProcessEvent(event);
        EXPECT_EQ(event.GetEventObject(), &applied) << "the palette keeps its preset";
    };
    apply(0);
    // A null list, not an empty one, is what stands for a kind with no recent presets; it first
    // appears when a preset from the theme list is applied.
    EXPECT_EQ(view->GetPresetHistoryList()->GetPresetList(ITEM_REGION), nullptr);
    apply(1);
    CPresetList* recent = view->GetPresetHistoryList()->GetPresetList(ITEM_REGION);
    ASSERT_NE(recent, nullptr);
    ASSERT_EQ(recent->size(), 1u);
    EXPECT_EQ(recent->back().GetPresetName(), "Marsh 30");
    EXPECT_EQ(frame->m_presetPaletteWnd->GetHistoryPresets(), recent);
}

// Idle events are sent by hand, so each check follows exactly one idle pass. The zoom text is
// written when the zoom differs from the one last shown, and a requested auto-save is carried out
// once.
TEST_F(MapFrameFixture, IdleShowsTheZoomOnceAndAutoSavesWhenAsked)
{
    CMainFrameWx* frame = MakeMapFrame();
    CVizOdirazaDoc* doc = NewBlankMap(frame, 1200, 800);
    ASSERT_NE(doc, nullptr);
    auto* view = dynamic_cast<CVLTView*>(doc->GetFirstView());
    view->ZoomTo(Gdiplus::PointF(0, 0), 1.0);
    wxIdleEvent idle;
    frame->ProcessWindowEvent(idle);
    EXPECT_EQ(frame->m_statusBar->GetStatusText(0), "Zoom 100.00%");
    view->ZoomTo(Gdiplus::PointF(0, 0), 0.5);
    wxIdleEvent again;
    frame->ProcessWindowEvent(again);
    EXPECT_EQ(frame->m_statusBar->GetStatusText(0), "Zoom 50.00%");
    // the text is not rewritten while the zoom stays
    frame->m_statusBar->SetStatusText("other", 0);
    wxIdleEvent third;
    frame->ProcessWindowEvent(third);
    EXPECT_EQ(frame->m_statusBar->GetStatusText(0), "other");

    CDataRecovery* recovery = GetAppDataRecovery();
    ASSERT_NE(recovery, nullptr);
    // The map is marked as changed and the request flag is set; one idle pass must then put the
    // flag back to 0, so later passes do not save again.
    doc->Modify(true);
    recovery->SetSaveDocumentInfoOnIdle(1);
    wxIdleEvent save;
    frame->ProcessWindowEvent(save);
    EXPECT_EQ(recovery->GetSaveDocumentInfoOnIdle(), 0);
    // the copy may be written in the background: the program's own events take it in
    EXPECT_TRUE(PumpUntil([recovery] { return !recovery->IsAutosaveInFlight(); }));
    EXPECT_TRUE(wxConfigBase::Get()->HasGroup("/Autosave"));
    const auto& list = recovery->GetDocumentList();
    // The list may also hold entries that have no file yet, so the first one with a file name is
    // looked up.
    const auto listed = std::find_if(list.begin(), list.end(), [](const auto& entry) { return !entry.second.file.empty(); });
    ASSERT_NE(listed, list.end());
    EXPECT_TRUE(wxFileExists(listed->second.file)) << "the listed copy is complete on disc";
    // Takes the mark off again, so that closing the map has no changes to ask about.
    doc->Modify(false);
}

// First tests the date arithmetic alone, then creates a frame for each case to see the question,
// the update dialog and the settings stored afterwards.
TEST_F(MapFrameFixture, UpdateReminderComesAfter44640MinutesAndNotBefore)
{
    // the stored day is 1 March 2026; its midnight plus the minutes is "now"
    const wxDateTime midnight(1, wxDateTime::Mar, 2026, 0, 0, 0, 0);
    // 44640 minutes are 31 days of 24 hours, so one minute less is not yet due. Months count from
    // 0 here as in wxDateTime, so 2 stands for March.
    EXPECT_FALSE(CMainFrameWx::IsUpdateReminderDue(midnight + wxTimeSpan::Minutes(44639), 1, 2, 2026));
    EXPECT_TRUE(CMainFrameWx::IsUpdateReminderDue(midnight + wxTimeSpan::Minutes(44640), 1, 2, 2026));
    EXPECT_FALSE(CMainFrameWx::IsUpdateReminderDue(midnight - wxTimeSpan::Days(3), 1, 2, 2026)) << "a future date";

    struct Case {
        int minutes;
        bool tick;
        int answer;
        bool asked;
        bool checkShown;
        bool autoUpdateAfter;
    };
    // In order: not due, so nothing is asked; due and cancelled; due and cancelled with the box
    // ticked, which turns automatic updates off; due, ticked and accepted, which also opens the
    // update dialog.
    for (const Case c : {Case {44639, false, wxID_OK, false, false, true}, Case {44640, false, wxID_CANCEL, true, false, true},
                         Case {44640, true, wxID_CANCEL, true, false, false}, Case {44640, true, wxID_OK, true, true, false}}) {
        CAppSettings settings;
        settings.autoUpdate = true;
        settings.lastUpdateDay = 1;
        settings.lastUpdateMonth = 2;
        settings.lastUpdateYear = 2026;
        auto* frame = new RecordingFrame();
        // Settings and clock have to be in place before Create is called, because the question
        // comes up while the frame starts. The clock returns a fixed time, so the result does not
        // depend on the day the test runs.
        frame->SetAppSettings(settings);
        const wxDateTime now = midnight + wxTimeSpan::Minutes(c.minutes);
        frame->SetClock([now] { return now; });
        wxString question;
        DialogScript script([&](wxDialog* dialog) {
            if (auto* q = dynamic_cast<CQuestionDlg*>(dialog)) {
                question = q->GetMessageText();
                q->SetAskCheck(c.tick);
                return c.answer;
            }
            return int(wxID_OK);
        });
        frame->Create(nullptr, nullptr, wxID_ANY, "Veltrana");
        m_frames.push_back(frame);
        PumpUntil([frame] { return frame->IsShown(); });
        EXPECT_EQ(!question.empty(), c.asked) << c.minutes;
        // Two dialogs are expected in all, the question and the update dialog; a third would make
        // this false even though the right one was seen.
        const bool checked = std::find(script.seen.begin(), script.seen.end(), "CCheckForUpdatesDlg") != script.seen.end() &&
                             script.seen.size() == 2;
        EXPECT_EQ(checked, c.checkShown) << c.minutes << " " << c.tick << " " << c.answer;
        const CAppSettings after = frame->GetAppSettings();
        EXPECT_EQ(after.autoUpdate, c.autoUpdateAfter);
        if (c.asked) {
            EXPECT_EQ(after.lastUpdateDay, now.GetDay()) << "the date is stored whatever the answer";
            // The stored month also counts from 0: 31 days after 1 March is 1 April, stored as day
            // 1 and month 3.
            EXPECT_EQ(after.lastUpdateMonth, int(now.GetMonth()));
            EXPECT_EQ(after.lastUpdateYear, now.GetYear());
        } else {
            EXPECT_EQ(after.lastUpdateDay, 1);
        }
        // Each case starts a frame of its own, so the last one is destroyed before the next reads
        // its settings and asks again.
        DestroyFrames();
    }
}

// Follows one store of settings and auto-saves through three closes: cancelled, forced and
// ordinary. Each part depends on what the one before left behind, so their order cannot be
// changed.
TEST_F(MapFrameFixture, ClosingWritesThe31SettingsKeysAndSettlesTheAutoSaves)
{
    CDataRecovery* recovery = GetAppDataRecovery();
    ASSERT_NE(recovery, nullptr);
    wxConfigBase* config = wxConfigBase::Get();

    // 1. a change the user cancels: nothing is written, the frame stays
    CMainFrameWx* frame = MakeMapFrame();
    CVizOdirazaDoc* doc = NewBlankMap(frame, 1200, 800);
    ASSERT_NE(doc, nullptr);
    doc->Modify(true);
    {
        DialogScript cancel([](wxDialog*) { return int(wxID_CANCEL); });
        // Close returns false when the frame vetoes it, which the cancelled question must lead to.
        // The settings group must be absent too, so nothing may be written before the answer is
        // known.
        EXPECT_FALSE(frame->Close(false));
        EXPECT_EQ(cancel.messages.size(), 1u);
    }
    EXPECT_TRUE(frame->IsShown());
    EXPECT_FALSE(config->HasGroup("/Settings"));

    auto* recorder = new RecordingConfig(m_folder + "/settings.ini");
    // Set hands back the store used until now, which the caller has to delete. The recording store
    // belongs to wxWidgets from here on, and the pointer kept in the test is only for reading its
    // list.
    delete wxConfigBase::Set(recorder);
    config = recorder;

    // 2. forced (the session ends): the modified map closes unsaved, its auto-save and the list
    //    of open maps stay for the next start
    recovery->SetSaveDocumentInfoOnIdle(1);
    wxIdleEvent idle;
    frame->ProcessWindowEvent(idle);
    {
        DialogScript none([](wxDialog*) { return int(wxID_CANCEL); });
        // A forced close cannot be vetoed, so a question would have no use. The script is there to
        // notice if one is shown anyway.
        frame->Close(true);
        EXPECT_TRUE(none.seen.empty()) << "nothing is asked when the close cannot wait";
    }
    // The closed frame destroys itself, so the fixture's list must forget it before the teardown
    // tries to destroy it a second time.
    m_frames.clear();
    PumpFor(100);
    // Windows that wxWidgets has put aside for later destruction are deleted in idle time; only
    // then is the document count below final.
    wxTheApp->ProcessIdle();
    EXPECT_EQ(wxDocManager::GetDocumentManager()->GetDocumentsVector().size(), 0u);
    // closing a frame clears the manager's templates as at exit: a fresh manager for the rest
    wxTheApp->SetTopWindow(nullptr);
    delete wxDocManager::GetDocumentManager();
    GetVltApp()->CreateDocManager();
    wxArrayString files;
    wxDir::GetAllFiles(recovery->GetAutosavePath(), &files, wxEmptyString, wxDIR_FILES);
    EXPECT_EQ(files.size(), 1u) << "the auto-save is kept";
    EXPECT_TRUE(config->HasGroup("/Autosave")) << "and the list of open maps";

    // the 31 keys
    config->SetPath("/Settings");
    wxString key;
    long cookie = 0;
    int stored = 0;
    for (bool more = config->GetFirstEntry(key, cookie); more; more = config->GetNextEntry(key, cookie))
        ++stored;
    config->SetPath("/");
    EXPECT_EQ(stored, 31);
    // Limited to what was recorded, so that with fewer than 31 keys the range does not run past
    // the end and the comparison below fails in the normal way.
    const std::vector<wxString> keys(recorder->settingsKeys.begin(),
                                     recorder->settingsKeys.begin() + std::min<std::size_t>(31, recorder->settingsKeys.size()));
    const std::vector<wxString> expected = {
        "Preview Mode", "Zoom Mode", "Preview Quality", "App Theme", "App Color", "App Language", "Hide Tips",
        "Tutorial Mode", "Show Startup", "Ask About Folder", "Copy To Folder", "Auto Reduce Points",
        "Export Visibility", "Auto Update", "Menu and Tool UI Size", "Feature UI Size", "Preset UI Size",
        "Last Update Day", "Last Update Month", "Last Update Year", "Confirm Color Delete",
        "Confirm Palette Delete", "Auto Save Time", "Undo Redo Depth", "Scroll Rate", "Reduce Points Range",
        "Arrow Move Speed", "Center Zoomed Out", "Save Feature Tool Rotation", "Auto Save Path",
        "Use Default Save Path"};
    EXPECT_EQ(keys, expected) << "exactly the 31 keys, in the table's order";
    // The close must leave the store at its root, or later reads and writes with relative names
    // would end up in the settings group. The root can be given as an empty path or as a slash.
    EXPECT_TRUE(config->GetPath().empty() || config->GetPath() == "/");

    // 3. the next start offers the kept map back (declined here); an ordinary close without
    //    changes then deletes every auto-save and the list
    CMainFrameWx* second = nullptr;
    {
        int questions = 0;
        DialogScript offer([&](wxDialog* dialog) {
            // Only question dialogs are counted, so another dialog at start-up would not pass for
            // the recovery question.
            questions += dynamic_cast<CQuestionDlg*>(dialog) != nullptr ? 1 : 0;
            return int(wxID_NO);
        });
        second = MakeMapFrame();
        EXPECT_EQ(questions, 1) << "the recovery question";
    }
    CVizOdirazaDoc* plain = NewBlankMap(second, 800, 600);
    ASSERT_NE(plain, nullptr);
    {
        DialogScript none([](wxDialog*) { return int(wxID_NO); });
        EXPECT_TRUE(second->Close(false));
        EXPECT_TRUE(none.seen.empty());
    }
    m_frames.clear();
    PumpFor(100);
    wxTheApp->ProcessIdle();
    // GetAllFiles appends to the array, so the file found after the forced close has to be removed
    // first.
    files.clear();
    wxDir::GetAllFiles(recovery->GetAutosavePath(), &files, wxEmptyString, wxDIR_FILES);
    EXPECT_EQ(files.size(), 0u);
    EXPECT_FALSE(config->HasGroup("/Autosave"));
    EXPECT_EQ(wxDocManager::GetDocumentManager()->GetDocumentsVector().size(), 0u);
    // The first close wrote 31 keys and this one another 31. The file still holds 31, so only the
    // recorded writes show that each close wrote the set once.
    EXPECT_EQ(recorder->settingsKeys.size(), 62u) << "each close writes the 31 keys once";
    wxTheApp->SetTopWindow(nullptr);
    // closing a frame clears the manager's templates as at exit: a fresh manager for the rest
    delete wxDocManager::GetDocumentManager();
    GetVltApp()->CreateDocManager();
}

// Entering full screen stores the pane layout, and leaving it puts that layout back. The test
// leaves once with Escape and once by closing the last map.
TEST_F(MapFrameFixture, MapOnlyKeepsTheFirstLayoutAndEscapeOrTheLastMapLeavesIt)
{
    CMainFrameWx* frame = MakeMapFrame();
    CVizOdirazaDoc* doc = NewBlankMap(frame, 1200, 800);
    ASSERT_NE(doc, nullptr);
    wxAuiManager& aui = frame->GetAuiManager();
    // One pane is hidden beforehand, so that restoring the stored layout can be told from simply
    // showing every pane.
    aui.GetPane(frame->m_layersWnd).Hide();
    aui.Update();
    const wxString layout = aui.SavePerspective();
    SendMenuCommand(frame, 8102);
    PumpFor(100);
    EXPECT_TRUE(frame->IsFullScreen());
    EXPECT_FALSE(aui.GetPane(frame->m_miniMapWnd).IsShown());
    EXPECT_EQ(frame->GetAppData()->m_nToolSubType, TOOL_PAN);
    // The panes are hidden by now, so storing the layout a second time would replace the good one
    // and leave nothing to return to.
    SendMenuCommand(frame, 8102);   // a second time changes nothing
    EXPECT_EQ(frame->m_fullScreenPerspective, layout);

    // Escape, pressed in the map window
    doc->GetFirstView()->GetFrame()->Raise();
    // The key goes to the window with the focus, and the case to be tested is Escape pressed while
    // working on the map.
    dynamic_cast<CVLTView*>(doc->GetFirstView())->GetScrolledWindow()->SetFocus();
    PumpFor(50);
    wxUIActionSimulator sim;
    sim.Char(WXK_ESCAPE);
    PumpUntil([frame] { return !frame->IsFullScreen(); }, 2000);
    EXPECT_FALSE(frame->IsFullScreen());
    EXPECT_TRUE(aui.GetPane(frame->m_miniMapWnd).IsShown());
    EXPECT_FALSE(aui.GetPane(frame->m_layersWnd).IsShown()) << "a pane hidden before stays hidden";

    // full screen when the last map closes: the frame comes back with its menu bar
    SendMenuCommand(frame, 8102);
    PumpFor(50);
    EXPECT_TRUE(frame->IsFullScreen());
    doc->GetFirstView()->GetFrame()->Close(true);
    PumpUntil([frame] { return !frame->IsFullScreen(); }, 2000);
    EXPECT_FALSE(frame->IsFullScreen());
    // Four menus are left when no map is open, against seven with one, so the bar has to be the
    // right one for the new state and not only visible.
    EXPECT_EQ(frame->GetMenuBar()->GetMenuCount(), 4u);
    EXPECT_TRUE(aui.GetPane(frame->m_miniMapWnd).IsShown());
}

// Opens a text file, a shell script and a desktop launcher as links. Only the text file may reach
// the launcher, and only after the user has said yes.
TEST_F(MapFrameFixture, LinksAreOpenedOnlyAfterAskingAndNeverStartAProgram)
{
    CMainFrameWx* frame = MakeMapFrame();
    std::vector<wxString> launched;
    // Stands in for starting another program: the path is noted, nothing is run, and a number is
    // returned as if it had been started.
    frame->SetLinkLauncher([&](const wxString& path) {
        launched.push_back(path);
        return 42L;
    });
    const wxString text = m_folder + "/notes.txt";
    const wxString script = m_folder + "/run.sh";
    const wxString launcher = m_folder + "/tool.desktop";
    for (const wxString& path : {text, script, launcher}) {
        wxFFile file(path, "w");
        file.Write("x");
    }
    wxFileName::Mkdir(m_folder, wxS_DIR_DEFAULT, 0);
    // The script is made executable and the launcher file is not, so refusing both cannot depend
    // on the permission bits alone.
    chmod(script.utf8_str(), 0755);

    // Sends one link record through the frame with the same answer for every box, and returns the
    // messages that were shown. The link is delivered directly, so the result is complete when the
    // call returns.
    auto open = [&](const wxString& path, int answer) {
        CLinkProperties link;
        link.SetFilePath(path);
        DialogScript boxes([answer](wxDialog*) { return answer; });
        wxCommandEvent event = MakeRecordEvent(UWM_OPEN_LINK, link);
        frame->GetEventHandler()->ProcessEvent(event);
        return boxes.messages;
    };
    const int live = CEventRecord::GetLiveCount();
    EXPECT_EQ(open(text, wxID_NO).size(), 1u) << "asked first";
    EXPECT_TRUE(launched.empty());
    open(text, wxID_YES);
    EXPECT_EQ(launched, std::vector<wxString> {text});
    for (const wxString& refused : {script, launcher}) {
        // The answer is yes, and still the one message has to be the refusal: a program is turned
        // down without asking whether to open it.
        const std::vector<wxString> messages = open(refused, wxID_YES);
        ASSERT_EQ(messages.size(), 1u) << refused;
        EXPECT_EQ(messages[0], _("This linked file is a program and is not opened.")) << refused;
    }
    EXPECT_EQ(launched.size(), 1u);
    EXPECT_EQ(CEventRecord::GetLiveCount(), live) << "every link record freed";
}

// A layers record names its item by positions, which can be out of date by the time it is used.
// Resolving one has to give null when a position is not there, and handlers must then leave the
// tree alone.
TEST_F(MapFrameFixture, StaleLayersRecordsAddressNothing)
{
    CMainFrameWx* frame = MakeMapFrame();
    CVizOdirazaDoc* doc = NewBlankMap(frame, 600, 500);
    ASSERT_NE(doc, nullptr);
    CDocVars* vars = doc->DocVarsGetPointer();
    CLayersItem base;
    base.SetLandmassPosition(0);
    base.SetItemType(ITEM_LANDMASS);
    EXPECT_EQ(ResolveLayersRecord(base, *vars), vars->m_landmasses[0]);
    CLayersItem missing = base;
    missing.SetLandmassPosition(-1);
    EXPECT_EQ(ResolveLayersRecord(missing, *vars), nullptr) << "not found is not the base landmass";
    // The new map has one landmass, at position 0, so 3 lies past the end of the list.
    missing.SetLandmassPosition(3);
    EXPECT_EQ(ResolveLayersRecord(missing, *vars), nullptr);
    CLayersItem river;
    river.SetLandmassPosition(0);
    river.SetItemType(ITEM_RIVER);
    river.SetItemPosition(0);
    EXPECT_EQ(ResolveLayersRecord(river, *vars), nullptr) << "no river yet";

    // a stale addition reaches no tree row
    wxCommandEvent update(UWM_UPDATE_LAYERS, 0);
    frame->GetEventHandler()->ProcessEvent(update);
    // The row count is taken after the tree was filled, so that the same count after the stale
    // addition means no row was added.
    const unsigned rows = frame->m_layersWnd->GetTreeCtrl()->GetCount();
    ASSERT_GT(rows, 0u);
    wxCommandEvent add = MakeRecordEvent(UWM_LAYERS_ADD_ITEM, river);
    frame->GetEventHandler()->ProcessEvent(add);
    EXPECT_EQ(frame->m_layersWnd->GetTreeCtrl()->GetCount(), rows);
}

// The stairs panel has a layout for each stair type, and the selection event must set it from the
// selected items: the common type, or 3 when the types differ.
TEST_F(MapFrameFixture, ItemSelectionSetsThePanelVariantOfTheSelectedStairs)
{
    CMainFrameWx* frame = MakeMapFrame();
    CVizOdirazaDoc* doc = NewBlankMap(frame, 1200, 800);
    ASSERT_NE(doc, nullptr);
    auto* view = dynamic_cast<CVLTView*>(doc->GetFirstView());
    CLandmassItem* base = doc->DocVarsGetPointer()->m_landmasses.front();
    std::vector<CStairsItem*> stairs;
    for (StairType type : {STAIR_TYPE_SPIRAL, STAIR_TYPE_PLATFORM}) {
        auto* item = new CStairsItem();
        item->SetStairType(type);
        item->AssignRenderBitmap(doc->NewBitmapHolder());
        base->GetItemArrayForItem(ITEM_STAIRS)->push_back(item);
        stairs.push_back(item);
    }
    // Selecting and telling the frame are separate steps: the old selection is cleared, the given
    // stairs are selected through their parentage as the layers window would do it, and then the
    // event makes the frame look at the result.
    auto select = [&](std::initializer_list<CStairsItem*> chosen) {
        view->ForcedDeselectAllItems(false);
        for (CStairsItem* item : chosen)
            base->SetSelectedFromLayers(frame->GetChildParentage(item));
        wxCommandEvent selection(UWM_ITEM_SELECTION, 0);
        selection.SetInt(1);
        frame->GetEventHandler()->ProcessEvent(selection);
    };
    CStairPropPanel* panel = frame->m_propertiesWnd->GetStairPanel();
    // Starting with the platform stairs and then changing to the spiral ones shows that the panel
    // follows each selection and does not keep the earlier type.
    select({stairs[1]});
    EXPECT_EQ(panel->m_stairType, STAIR_TYPE_PLATFORM);
    select({stairs[0]});
    EXPECT_EQ(panel->m_stairType, STAIR_TYPE_SPIRAL);
    select({stairs[0], stairs[1]});
    EXPECT_EQ(panel->m_stairType, 3) << "differing stairs";
}

// Several selected landmasses share one record in the panel, where a flag for each field tells
// whether the values agree. The test then clears the selection to see which panel takes its place.
TEST_F(MapFrameFixture, ItemSelectionMergesTheSelectedLandmassesAndPicksThePanel)
{
    CMainFrameWx* frame = MakeMapFrame();
    CVizOdirazaDoc* doc = NewBlankMap(frame, 1200, 800);
    ASSERT_NE(doc, nullptr);
    auto* view = dynamic_cast<CVLTView*>(doc->GetFirstView());
    CDocVars* vars = doc->DocVarsGetPointer();
    // Places a square coast of 80 by 80 at the given x. The opacity is the field the test
    // compares, and since landmasses are appended, a later one lies above an earlier one.
    auto addLandmass = [&](float x, int opacity) {
        auto* land = new CLandmassItem();
        Gdiplus::GraphicsPath coast;
        coast.AddRectangle(Gdiplus::RectF(x, 100, 80, 80));
        land->SetBothItemPaths(&coast, &coast);
        land->AssignRenderBitmap(doc->NewBitmapHolder(), doc->NewBitmapHolder());
        auto* record = static_cast<CLandmassProperties*>(land->GetProperties());
        record->m_opacity = opacity;
        record->ResetFlags();   // every field agreed on
        vars->m_landmasses.push_back(land);
        return land;
    };
    CLandmassItem* lower = addLandmass(100, 60);
    CLandmassItem* upper = addLandmass(300, 90);
    auto select = [&](std::initializer_list<CLandmassItem*> chosen) {
        view->ForcedDeselectAllItems(false);
        for (CLandmassItem* land : chosen)
            land->SetSelected(true, Gdiplus::PointF(0, 0), *view->GetAppData());
        wxCommandEvent selection(UWM_ITEM_SELECTION, 0);
        selection.SetInt(1);
        frame->GetEventHandler()->ProcessEvent(selection);
    };
    CPropertiesWndWx* properties = frame->m_propertiesWnd;

    // two landmasses: one record, the upper first in the ids, differing fields not agreed on
    CLandmassPropPanel* panel = properties->GetLandmassPanel();
    select({lower, upper});
    EXPECT_EQ(properties->GetShownPanel(), panel);
    EXPECT_EQ(properties->GetLabel(), "Landmass Properties");
    EXPECT_EQ(panel->m_indices, (std::vector<int> {upper->GetItemID(), lower->GetItemID()}));
    const CLandmassProperties* merged = &panel->m_properties;
    // Opacities 60 and 90 differ, so the flag that allows editing the field has to be cleared in
    // the merged record.
    EXPECT_FALSE(merged->IsEditingAllowed(CLandmassProperties::FLAG_OPACITY)) << "the values differ";
    EXPECT_EQ(frame->m_presetPaletteWnd->GetItemType(), ITEM_LANDMASS);
    // equal values keep the bit
    static_cast<CLandmassProperties*>(upper->GetProperties())->m_opacity = 60;
    select({lower, upper});
    EXPECT_TRUE(merged->IsEditingAllowed(CLandmassProperties::FLAG_OPACITY));
    EXPECT_EQ(merged->m_opacity, 60);

    // nothing selected: the canvas for the select tool; with the pan tool no panel, since the one
    // shown before would take edits for items no longer selected
    struct Case {
        ToolSubType tool;
        int panel;
        int palette;
    };
    for (const Case c : {Case {TOOL_SELECT, ITEM_CANVAS, ITEM_CANVAS}, Case {TOOL_PAN, ITEM_NONE, 0}}) {
        frame->GetAppData()->m_nToolSubType = c.tool;
        frame->GetAppData()->m_nToolType = TOOL_TYPE_EDIT;
        // A region panel is left showing on purpose; with nothing selected it has to give way, to
        // the canvas with the select tool and to no panel with the pan tool.
        properties->SetPropertyWindow(ITEM_REGION, false);
        select({});
        EXPECT_EQ(properties->GetShownKind(), c.panel) << c.tool;
        EXPECT_EQ(properties->GetShownPanel(), properties->GetPanel(c.panel)) << c.tool;
        EXPECT_EQ(frame->m_presetPaletteWnd->GetItemType(), c.palette) << c.tool;
    }
}

// Saves a map as a template, makes a new map from it and compares what was carried over, then does
// the same with a damaged file, which must end in a message and no map.
TEST_F(MapFrameFixture, TemplatesAreSavedAndReadBackAndAnUnreadableOneIsTold)
{
    CMainFrameWx* frame = MakeMapFrame();
    CVizOdirazaDoc* doc = NewBlankMap(frame, 1000, 700);
    ASSERT_NE(doc, nullptr);
    doc->m_bordersOverlay.SetVisible(false);
    doc->m_projectionOverlay.SetVisible(true);
    // two shoreline rings of their own, which a map made from the template takes in order
    std::vector<CShorelineOptions> rings = doc->DocVarsGetPointer()->m_shoreline->GetAllShorelineOptions();
    ASSERT_FALSE(rings.empty());
    // Makes exactly two rings by copying the first or dropping the rest. One is then hidden and
    // the other shown, so rings read back in the wrong order would be noticed.
    rings.resize(2, rings.front());
    rings[0].m_edge.SetShow(false);
    rings[1].m_edge.SetShow(true);
    doc->DocVarsGetPointer()->m_shoreline->SetAllShorelineOptions(rings);
    const wxString path = m_folder + "/coast.vltt";
    // Returns a handler for a script: AcceptFile answers a file dialog, so wxID_NONE is returned
    // for it, and other boxes get OK. The path is captured by value because the handler outlives
    // the call.
    auto fileDialogsPick = [](const wxString& picked) {
        return [picked](wxDialog* dialog) {
            if (auto* files = dynamic_cast<wxFileDialog*>(dialog)) {
                AcceptFile(files, picked);
                return int(wxID_NONE);
            }
            return int(wxID_OK);
        };
    };
    {
        DialogScript script(fileDialogsPick(path));
        // 8010 is the command that saves the map as a template.
        SendMenuCommand(frame, 8010);
        EXPECT_TRUE(script.messages.empty()) << (script.messages.empty() ? wxString() : script.messages[0]);
    }
    ASSERT_TRUE(wxFileExists(path));
    // read back through the template road: the dialog shows the template's size
    {
        DialogScript script([&](wxDialog* dialog) {
            if (auto* files = dynamic_cast<wxFileDialog*>(dialog)) {
                AcceptFile(files, path);
                return int(wxID_NONE);
            }
            if (dynamic_cast<CNewMapDlg*>(dialog) != nullptr) {
                FillNewMapDialog(dialog, 1000, 700);
                return int(wxID_NONE);
            }
            return int(wxID_OK);
        });
        const std::size_t before = wxDocManager::GetDocumentManager()->GetDocumentsVector().size();
        wxCommandEvent event(UWM_NEW_MAP, 0);
        // Kind 3 asks for a template file first and then shows the new-map dialog, so the script
        // has to answer both.
        event.SetInt(3);
        frame->GetEventHandler()->ProcessEvent(event);
        PumpFor(200);
        // An ASSERT, because the lines below take the last document as the new one; without a new
        // document they would look at the map the template was saved from.
        ASSERT_EQ(wxDocManager::GetDocumentManager()->GetDocumentsVector().size(), before + 1);
    }
    auto* fromTemplate = dynamic_cast<CVizOdirazaDoc*>(wxDocManager::GetDocumentManager()->GetDocumentsVector().back());
    ASSERT_NE(fromTemplate, nullptr);
    EXPECT_FALSE(fromTemplate->m_bordersOverlay.GetVisible());
    EXPECT_TRUE(fromTemplate->m_projectionOverlay.GetVisible());
    EXPECT_EQ(fromTemplate->DocVarsGetPointer()->m_mapProperties.m_size, wxSize(1000, 700));
    const std::vector<CShorelineOptions> taken = fromTemplate->DocVarsGetPointer()->m_shoreline->GetAllShorelineOptions();
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_FALSE(taken[0].m_edge.GetShow());
    EXPECT_TRUE(taken[1].m_edge.GetShow());
    EXPECT_FALSE(fromTemplate->GetUpdateMgr()->CanUndo());

    // an unreadable template is told and makes no map
    const wxString broken = m_folder + "/broken.vltt";
    {
        wxFFile file(broken, "w");
        // The file stops right after its first few bytes, so reading it has to fail before there
        // is a size to offer in the dialog.
        file.Write("VLTBIN\x01\x02");
    }
    {
        DialogScript script(fileDialogsPick(broken));
        const std::size_t before = wxDocManager::GetDocumentManager()->GetDocumentsVector().size();
        wxCommandEvent event(UWM_NEW_MAP, 0);
        event.SetInt(3);
        frame->GetEventHandler()->ProcessEvent(event);
        EXPECT_GE(script.messages.size(), 1u);
        EXPECT_EQ(std::count(script.seen.begin(), script.seen.end(), "CNewMapDlg"), 0);
        EXPECT_EQ(wxDocManager::GetDocumentManager()->GetDocumentsVector().size(), before);
    }
}

// Finishing a region makes the frame select the tool again, which prepares the default record
// anew. The finished region must keep its visible fill and opacity through that, and so must the
// default record.
TEST_F(MapFrameFixture, ARegionFinishedThroughTheFramesReselectionKeepsItsLooks)
{
    CMainFrameWx* frame = MakeMapFrame();
    CVizOdirazaDoc* doc = NewBlankMap(frame, 1200, 800);
    ASSERT_NE(doc, nullptr);
    auto* view = dynamic_cast<CVLTView*>(doc->GetFirstView());
    auto* island = new CLandmassItem();
    // The coast covers x 100 to 500 and y 100 to 400, so all the clicks below fall on this island
    // and the region has to become its child.
    landtest::SetRectCoast(*island, Gdiplus::RectF(100, 100, 400, 300));
    island->AssignRenderBitmap(doc->NewBitmapHolder(), doc->NewBitmapHolder());
    island->SetItemID(CItem::GetNewUniqueID());
    doc->DocVarsGetPointer()->m_landmasses.push_back(island);
    frame->m_regionToolSettings.PenType = PEN_LINE;
    frame->ToolSelection(TOOL_REGION, TOOL_TYPE_CREATE, true, true);
    PumpFor(50);
    wxWindow* window = view->GetScrolledWindow();
    // Hands mouse events straight to the window's handler, so the real pointer and the focus play
    // no part. Positions are in the window's own coordinates.
    auto send = [&](wxEventType type, wxPoint at, bool left) {
        wxMouseEvent event(type);
        event.SetEventObject(window);
        event.SetPosition(at);
        event.SetLeftDown(left);
        window->GetEventHandler()->ProcessEvent(event);
    };
    // Four corners and a fifth click at (151, 151), one pixel from the first in each direction,
    // which is near enough to close the region.
    for (const wxPoint p : {wxPoint(150, 150), wxPoint(350, 150), wxPoint(350, 300), wxPoint(150, 300),
                            wxPoint(151, 151)}) {
        send(wxEVT_MOTION, p, false);
        send(wxEVT_LEFT_DOWN, p, true);
        send(wxEVT_LEFT_UP, p, false);
        PumpFor(20);
    }
    PumpFor(200);
    ASSERT_EQ(island->lists[ITEM_REGION].size(), 1u);
    auto* region = static_cast<CRegionProperties*>(island->lists[ITEM_REGION][0]->GetProperties());
    EXPECT_TRUE(region->m_fill.GetShow());
    EXPECT_EQ(region->m_fill.GetOpacity(), doc->m_defaultRecords.m_region.m_fill.GetOpacity());
    EXPECT_TRUE(doc->m_defaultRecords.m_region.m_fill.GetShow());
    frame->ToolSelection(TOOL_SELECT, TOOL_TYPE_EDIT, true, false);
}

// A map made from a template is named in its tab as in the frame's title: the name the new-map
// dialog gave it.
TEST_F(MapFrameFixture, AMapFromATemplateIsNamedInItsTabAsInTheTitle)
{
    CMainFrameWx* frame = MakeMapFrame();
    ASSERT_NE(NewBlankMap(frame, 1000, 700), nullptr);
    const wxString path = m_folder + "/named.vltt";
    {
        DialogScript script([&](wxDialog* dialog) {
            if (auto* files = dynamic_cast<wxFileDialog*>(dialog)) {
                AcceptFile(files, path);
                return int(wxID_NONE);
            }
            return int(wxID_OK);
        });
        SendMenuCommand(frame, 8010);
    }
    ASSERT_TRUE(wxFileExists(path));
    {
        DialogScript script([&](wxDialog* dialog) {
            if (auto* files = dynamic_cast<wxFileDialog*>(dialog)) {
                AcceptFile(files, path);
                return int(wxID_NONE);
            }
            if (dynamic_cast<CNewMapDlg*>(dialog) != nullptr) {
                FillNewMapDialog(dialog, 1000, 700);
                return int(wxID_NONE);
            }
            return int(wxID_OK);
        });
        wxCommandEvent event(UWM_NEW_MAP, 0);
        event.SetInt(3);
        frame->GetEventHandler()->ProcessEvent(event);
        // The tab and the titles are read once the events posted while the map was made have been
        // handled.
        Settle();
    }
    auto* doc = dynamic_cast<CVizOdirazaDoc*>(wxDocManager::GetDocumentManager()->GetDocumentsVector().back());
    ASSERT_NE(doc, nullptr);
    // the dialog's proposal, from the untitled counter
    const wxString proposed = doc->GetTitle();
    // Guards the comparisons below: an empty title, or one taken from the template's file name,
    // could otherwise agree in all three places.
    ASSERT_TRUE(proposed.StartsWith("Untitled-")) << proposed;
    wxView* view = doc->GetFirstView();
    ASSERT_NE(view, nullptr);
    auto* child = wxDynamicCast(view->GetFrame(), wxTopLevelWindow);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->GetTitle(), proposed) << "the map's tab";
    wxAuiMDIClientWindow* tabs = static_cast<wxAuiMDIParentFrame*>(frame)->GetClientWindow();
    ASSERT_NE(tabs, nullptr);
    // The index is negative when the window has no tab, so it is checked before it is turned into
    // an unsigned page number.
    const int page = tabs->GetPageIndex(view->GetFrame());
    ASSERT_GE(page, 0);
    EXPECT_EQ(tabs->GetPageText(size_t(page)), proposed) << "the map's tab";
    EXPECT_EQ(frame->GetTitle(), proposed + " - Veltrana");
}
