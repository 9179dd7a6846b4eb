// The main frame's event table: every custom event reaches the handler of its row, in the
// table's order; events without a row and the menu ids that no command owns pass unhandled;
// owned records carried by events are freed by the frame, the senders' own records never.
#include <map>
#include <wx/gdicmn.h>
#include <wx/statusbr.h>
#include "FrameDriving.h"
#include "frame/PaneWindows.h"
#include "items/core/LayersItem.h"
#include "properties/annotation/LinkProperties.h"

namespace {

// The rows as the table lists them: event, handler.
const std::vector<std::pair<const char*, const char*>> kExpectedRows = {
    {"UWM_MINIMAP_UPDATE", "OnMiniMapUpdate"},
    {"UWM_MINIMAP_RECENTER", "OnMiniMapRecenter"},
    {"UWM_PRESET_BOOKMARKED", "OnPresetBookmarked"},
    {"UWM_PRESET_APPLIED", "OnPresetApplied"},
    {"UWM_PRESET_SAVED", "OnPresetSaved"},
    {"UWM_TOOL_SELECTION", "OnToolSelection"},
    {"UWM_ITEM_SELECTION", "OnItemSelection"},
    {"UWM_DESELECT_ALL", "OnDeselectAllItems"},
    {"UWM_SETTINGS_CHANGE", "OnSettingsChange"},
    {"UWM_NOTES_EDIT_START", "OnNotesEditOpen"},
    {"UWM_FORCE_FINISHITEM", "OnForceFinishItem"},
    {"UWM_UPDATE_LAYERS", "OnUpdateLayers"},
    {"UWM_UPDATE_LAYERS_EXPANSION", "OnUpdateLayersExpansion"},
    {"UWM_LAYERS_NAMECHANGE", "OnLayersTreeChangeName"},
    {"UWM_LAYERS_ADD_ITEM", "OnLayersTreeAddItem"},
    {"UWM_LAYERS_ADD_OVERLAY", "OnLayersTreeAddOverlayItem"},
    {"UWM_LAYERS_ADD_ITEM_NO_UPDATE", "OnLayersTreeAddItemNoUpdate"},
    {"UWM_LAYERS_ADD_ITEM_NO_UPDATE_FINISHED", "OnLayersTreeItemNoUpdateFinished"},
    {"UWM_LAYERS_ADD_MULTIPLEITEMS", "OnLayersTreeAddMultipleItems"},
    {"UWM_LAYERS_ADD_CHILDREN", "OnLayersTreeAddAllChildrenToParent"},
    {"UWM_LAYERS_RESET_BRANCH", "OnLayersTreeResetBranch"},
    {"UWM_LAYERS_DELETE_ITEM", "OnLayersTreeDeleteItem"},
    {"UWM_LAYERS_DELETE_MULTIPLEITEMS", "OnLayersTreeDeleteIMultipleItems"},
    {"UWM_LAYERS_VISIBLE_CHANGE", "OnLayersTreeVisible"},
    {"UWM_UPDATE_LAYERS_VISIBLE", "OnUpdateItemLayersVisible"},
    {"UWM_LAYERS_SELECTION_CHANGE", "OnLayersTreeSelection"},
    {"UWM_LAYERS_SELECTION_FINISHED", "OnLayersTreeSelectionFinished"},
    {"UWM_LAYERS_DELETE", "OnLayersTreeDelete"},
    {"UWM_LAYERS_COPY", "OnLayersTreeCopy"},
    {"UWM_LAYERS_PASTE", "OnLayersTreePaste"},
    {"UWM_LAYERS_ORDER_CHANGE", "OnLayersTreeOrder"},
    {"UWM_LAYERS_CENTER_ITEM", "OnLayersTreeCenter"},
    {"UWM_LAYERS_OPEN_OVERLAY", "OnLayersTreeOpenOverlayProp"},
    {"UWM_LAYERS_UPDATEPASTE", "OnUpdateLayersPasteButton"},
    {"UWM_UPDATE_ZOOM", "OnUpdateZoom"},
    {"UWM_FITSCREEN_ZOOM", "OnFitscreenZoom"},
    {"UWM_TOOLBAR_ACTION", "OnToolbarAction"},
    {"UWM_ACTIVATE_VIEW", "OnActivateView"},
    {"UWM_CLOSE_VIEW", "OnCloseView"},
    {"UWM_PROPERTIES_CHANGE", "OnPropertiesChange"},
    {"UWM_NAME_CHANGE", "OnNameChange"},
    {"UWM_VIEW_INIT", "OnViewInit"},
    {"UWM_VIEW_SIZE_CHANGE", "OnViewSizeChange"},
    {"UWM_VIEW_STARTUP", "OnViewStartup"},
    {"UWM_OPEN_LINK", "OnOpenLink"},
    {"UWM_ASK_ABOUT_FOLDER", "OnAskAboutFolder"},
    {"UWM_ADVANCE_FEATURE_LIST", "OnAdvanceFeatureList"},
    {"UWM_UPDATE_STATUS", "OnUpdateStatusMessage"},
    {"UWM_INVALIDATE_LAST_POINT", "OnInvalidateLastPoint"},
    {"UWM_UPDATE_POSITION_INFO", "OnUpdatePositionInfo"},
    {"UWM_NEW_MAP", "OnNewMap"},
    {"UWM_DOUBLECLICK_OPEN", "OnDoubleClickOpen"},
};

// A record the sender keeps (the layers window's own entry): the frame must not free it.
class SendersRecord : public wxObject
{
};

} // namespace

TEST_F(MapFrameFixture, EveryCustomEventReachesTheHandlerOfItsRowInTableOrder)
{
    const auto& rows = CMainFrameWx::GetCustomEventRows();
    ASSERT_EQ(rows.size(), kExpectedRows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_STREQ(rows[i].event, kExpectedRows[i].first) << i;
        EXPECT_STREQ(rows[i].handler, kExpectedRows[i].second) << i;
    }

    CMainFrameWx* frame = MakeMapFrame();
    DialogScript script([](wxDialog*) { return int(wxID_CANCEL); });
    for (std::size_t i = 0; i < rows.size(); ++i) {
        wxCommandEvent event(*rows[i].type, 0);
        if (*rows[i].type == UWM_NEW_MAP)
            event.SetInt(-1);   // no kind: nothing is made
        const int before = frame->GetLastRoutedRow();
        EXPECT_TRUE(frame->GetEventHandler()->ProcessEvent(event)) << rows[i].event;
        EXPECT_EQ(frame->GetLastRoutedRow(), int(i)) << rows[i].event << " after row " << before;
    }
    EXPECT_TRUE(script.seen.empty()) << "no event of the run asked anything";

    // no row: passed on and ignored
    const int last = frame->GetLastRoutedRow();
    wxCommandEvent texture(UWM_TEXTURE_SELECTION, 0);
    EXPECT_FALSE(frame->GetEventHandler()->ProcessEvent(texture));
    wxCommandEvent tutorial(UWM_TUTORIAL_MODE_OFF, 0);
    EXPECT_FALSE(frame->GetEventHandler()->ProcessEvent(tutorial));
    EXPECT_EQ(frame->GetLastRoutedRow(), last);
}

TEST_F(MapFrameFixture, MenuRowsReachTheirCommandsAndTheFileCommandsAreBound)
{
    CMainFrameWx* frame = MakeMapFrame();
    // the colour theme ids have no menu entry but their rows work
    wxCommandEvent dark(wxEVT_MENU, 8124);
    EXPECT_TRUE(frame->GetEventHandler()->ProcessEvent(dark));
    EXPECT_EQ(frame->GetAppSettings().appTheme, APP_THEME_DARK);
    wxUpdateUIEvent darkTick(8124);
    darkTick.SetEventObject(frame);
    frame->GetEventHandler()->ProcessEvent(darkTick);
    EXPECT_TRUE(darkTick.GetChecked());
    wxCommandEvent light(wxEVT_MENU, 8123);
    frame->GetEventHandler()->ProcessEvent(light);
    EXPECT_EQ(frame->GetAppSettings().appTheme, APP_THEME_LIGHT);

    // open sample map and the three exports
    for (const int id : {8006, 8012, 8013, 8014}) {
        bool bound = false;
        for (const auto& row : CMainFrameWx::GetMenuRows())
            bound = bound || row.id == id;
        EXPECT_TRUE(bound) << id;
    }
}

TEST_F(MapFrameFixture, OwnedRecordsAreFreedWithoutAMapAndSendersRecordsAreOnlyRead)
{
    CMainFrameWx* frame = MakeMapFrame();
    const int live = CEventRecord::GetLiveCount();
    CLayersItem entry;
    entry.SetLandmassPosition(0);
    entry.SetItemType(ITEM_LANDMASS);
    for (const auto* type : {&UWM_LAYERS_NAMECHANGE, &UWM_LAYERS_ADD_ITEM, &UWM_LAYERS_ADD_ITEM_NO_UPDATE,
                             &UWM_LAYERS_ADD_CHILDREN, &UWM_LAYERS_RESET_BRANCH, &UWM_LAYERS_DELETE_ITEM,
                             &UWM_LAYERS_VISIBLE_CHANGE, &UWM_LAYERS_SELECTION_CHANGE, &UWM_LAYERS_ORDER_CHANGE,
                             &UWM_LAYERS_CENTER_ITEM, &UWM_LAYERS_OPEN_OVERLAY, &UWM_LAYERS_ADD_OVERLAY}) {
        wxCommandEvent event = MakeRecordEvent(*type, entry, 1);
        PostRecordEvent(frame, event);
    }
    for (const auto* type : {&UWM_LAYERS_ADD_MULTIPLEITEMS, &UWM_LAYERS_DELETE_MULTIPLEITEMS, &UWM_UPDATE_LAYERS_VISIBLE}) {
        wxCommandEvent event = MakeRecordEvent(*type, std::vector<CLayersItem>(3, entry));
        PostRecordEvent(frame, event);
    }
    wxCommandEvent recentre = MakeRecordEvent(UWM_MINIMAP_RECENTER, wxRect(5, 5, 1, 1));
    PostRecordEvent(frame, recentre);
    CLinkProperties link;
    link.SetFilePath(m_folder + "/gone.txt");
    wxCommandEvent open = MakeRecordEvent(UWM_OPEN_LINK, link);
    PostRecordEvent(frame, open);
    wxCommandEvent saved = MakeRecordEvent(UWM_PRESET_SAVED, std::vector<wxString> {"Default Theme", "Ford"});
    PostRecordEvent(frame, saved);
    wxCommandEvent paste = MakeRecordEvent(UWM_LAYERS_PASTE, entry);
    PostRecordEvent(frame, paste);
    EXPECT_EQ(CEventRecord::GetLiveCount(), live + 19) << "queued copies carry the records";

    DialogScript script([](wxDialog*) { return int(wxID_OK); });
    PumpUntil([&] { return CEventRecord::GetLiveCount() == live; });
    EXPECT_EQ(CEventRecord::GetLiveCount(), live);
    EXPECT_EQ(script.messages, std::vector<wxString> {"Linked file is missing"});

    // the layers window's own record travels with Delete and Copy and stays the window's
    SendersRecord own;
    for (const auto* type : {&UWM_LAYERS_DELETE, &UWM_LAYERS_COPY, &UWM_PRESET_APPLIED}) {
        wxCommandEvent event(*type, 0);
        event.SetEventObject(&own);
        frame->GetEventHandler()->ProcessEvent(event);
        EXPECT_EQ(event.GetEventObject(), &own);
    }
    // without a frame to take it a record is freed at once
    wxCommandEvent lost = MakeRecordEvent(UWM_LAYERS_ADD_ITEM, entry);
    PostRecordEvent(nullptr, lost);
    EXPECT_EQ(CEventRecord::GetLiveCount(), live);
}

TEST_F(MapFrameFixture, SmallRelaysReachTheStatusBarSettingsAndPalette)
{
    CMainFrameWx* frame = MakeMapFrame();
    auto send = [&](const wxEventTypeTag<wxCommandEvent>& type, int value, long extra = 0, int id = 0,
                    const wxString& text = wxString()) {
        wxCommandEvent event(type, id);
        event.SetInt(value);
        event.SetExtraLong(extra);
        event.SetString(text);
        frame->GetEventHandler()->ProcessEvent(event);
    };
    // a panel's edit clears the palette's selection (its preset buttons go off), also without a
    // map; a preset's does not
    wxWindow* bookmark = frame->m_presetPaletteWnd->FindWindow(CPresetPaletteWnd::kBookmarkId);
    ASSERT_NE(bookmark, nullptr);
    bookmark->Enable();
    send(UWM_PROPERTIES_CHANGE, (1 << 30) | ITEM_RIVER);
    EXPECT_TRUE(bookmark->IsEnabled());
    send(UWM_PROPERTIES_CHANGE, ITEM_RIVER);
    EXPECT_FALSE(bookmark->IsEnabled());

    send(UWM_UPDATE_STATUS, 1);
    EXPECT_EQ(frame->m_statusBar->GetStatusText(1), _("Updating shoreline..."));
    send(UWM_UPDATE_STATUS, 0);
    EXPECT_EQ(frame->m_statusBar->GetStatusText(1), "");
    send(UWM_UPDATE_POSITION_INFO, 0, 0, 2, "X 10 Y 20");
    EXPECT_EQ(frame->m_statusBar->GetStatusText(2), "X 10 Y 20");
    send(UWM_UPDATE_POSITION_INFO, 0, 0, 2, "");
    EXPECT_EQ(frame->m_statusBar->GetStatusText(2), "");
    send(UWM_UPDATE_POSITION_INFO, 0, 0, 99, "beyond the fields");   // ignored

    send(UWM_ASK_ABOUT_FOLDER, 1, 0);
    EXPECT_FALSE(frame->GetAppSettings().askAboutFolder);
    EXPECT_TRUE(frame->GetAppSettings().copyToFolder);

    // a click on an empty thumbnail has nothing to centre on, with a map open
    CVizOdirazaDoc* doc = NewBlankMap(frame, 800, 600);
    ASSERT_NE(doc, nullptr);
    const int live = CEventRecord::GetLiveCount();
    wxCommandEvent recentre = MakeRecordEvent(UWM_MINIMAP_RECENTER, wxRect(0, 0, 1, 1));
    frame->GetEventHandler()->ProcessEvent(recentre);
    EXPECT_EQ(CEventRecord::GetLiveCount(), live) << "the rectangle is freed";

    // the pointer's read-out goes with the last map closed, also when the pointer never left it;
    // while another map is open it stays
    send(UWM_UPDATE_POSITION_INFO, 0, 0, 2, "x: 82.00  y: 144.00");
    CVizOdirazaDoc* other = NewBlankMap(frame, 800, 600);
    ASSERT_NE(other, nullptr);
    send(UWM_UPDATE_POSITION_INFO, 0, 0, 2, "x: 82.00  y: 144.00");
    ASSERT_TRUE(wxDocManager::GetDocumentManager()->CloseDocument(other, true));
    Settle();
    EXPECT_EQ(frame->m_statusBar->GetStatusText(2), "x: 82.00  y: 144.00");
    EXPECT_TRUE(frame->m_statusBar->GetStatusText(0).StartsWith("Zoom ")) << frame->m_statusBar->GetStatusText(0);
    ASSERT_TRUE(wxDocManager::GetDocumentManager()->CloseDocument(doc, true));
    Settle();
    EXPECT_EQ(frame->m_statusBar->GetStatusText(2), "");
    EXPECT_EQ(frame->m_statusBar->GetStatusText(0), "") << "no zoom without a map";
    // a map opened again shows its zoom, even one equal to the closed map's
    ASSERT_NE(NewBlankMap(frame, 800, 600), nullptr);
    Settle();
    EXPECT_TRUE(frame->m_statusBar->GetStatusText(0).StartsWith("Zoom ")) << frame->m_statusBar->GetStatusText(0);
}

TEST_F(MapFrameFixture, MiniMapPressRecentresTheMap)
{
    // The mini map's own request: a heap rectangle in the client data, freed by the frame.
    CMainFrameWx* frame = MakeMapFrame();
    CVizOdirazaDoc* doc = NewBlankMap(frame, 6000, 4000);
    ASSERT_NE(doc, nullptr);
    auto* view = dynamic_cast<CVLTView*>(doc->GetFirstView());
    ASSERT_NE(view, nullptr);
    CMapWindow* window = view->GetScrolledWindow();
    ASSERT_NE(window, nullptr);
    window->Scroll(0, 0);
    wxCommandEvent press(UWM_MINIMAP_RECENTER, 0);
    press.SetClientData(new wxRect(90, 90, 11, 11));   // the pressed point at 90% of the thumbnail
    frame->GetEventHandler()->ProcessEvent(press);
    int x = 0, y = 0;
    window->CalcUnscrolledPosition(0, 0, &x, &y);
    const wxSize client = window->GetClientSize();
    const wxSize virt = window->GetVirtualSize();
    ASSERT_GT(virt.x, client.x);
    ASSERT_GT(virt.y, client.y);
    EXPECT_GT(x, 0);
    EXPECT_GT(y, 0);
    // the pressed point is in the middle of the window (or the window is at the map's edge)
    EXPECT_NEAR(x + client.x / 2, std::min(virt.x * 9 / 10, virt.x - client.x / 2), 40);
    EXPECT_EQ(press.GetClientData(), nullptr);
}

// The mini map reads the view's own back buffer (no copy of the map per update) and takes the
// changed area of an image update; a view-only update leaves that area for the next one. After
// the view replaces its buffer, the one the mini map still holds stays readable.
TEST_F(MapFrameFixture, MiniMapSharesTheViewsImageAndTakesItsChangedArea)
{
    CMainFrameWx* frame = MakeMapFrame();
    // room for the map window beside the docked panes
    frame->SetSize(wxRect(0, 0, 1400, 900));
    PumpFor(100);
    CVizOdirazaDoc* doc = NewBlankMap(frame, 1200, 900);
    ASSERT_NE(doc, nullptr);
    auto* view = dynamic_cast<CVLTView*>(doc->GetFirstView());
    ASSERT_NE(view, nullptr);
    ASSERT_NE(frame->m_miniMapWnd, nullptr);
    view->TriggerScreenUpdate(SCREEN_UPDATE_FULL, nullptr, Gdiplus::PointF(-1, -1));
    PumpFor(50);
    ASSERT_NE(view->GetViewBitmap(), nullptr);
    EXPECT_EQ(frame->m_miniMapWnd->GetSource(), view->GetViewBitmap());
    EXPECT_EQ(view->GetMiniMapClip().Width, 0.0f) << "the frame took the changed area";

    view->AddToDirtyRegion(Gdiplus::RectF(100, 100, 20, 20));
    view->TriggerScreenUpdate(SCREEN_UPDATE_DIRTY, nullptr, Gdiplus::PointF(-1, -1));
    wxCommandEvent viewOnly(UWM_MINIMAP_UPDATE, 0);
    viewOnly.SetInt(1);
    frame->GetEventHandler()->ProcessEvent(viewOnly);
    EXPECT_GT(view->GetMiniMapClip().Width, 0.0f) << "a view-only update leaves the area";

    // a new map size: the next composition makes a new buffer (its mini-map update still queued)
    Gdiplus::Bitmap* held = frame->m_miniMapWnd->GetSource();
    doc->DocVarsGetPointer()->m_mapProperties.m_size = wxSize(1000, 800);
    view->TriggerScreenUpdate(SCREEN_UPDATE_FULL, nullptr, Gdiplus::PointF(-1, -1));
    ASSERT_NE(view->GetViewBitmap(), held);
    ASSERT_EQ(frame->m_miniMapWnd->GetSource(), held);
    EXPECT_EQ(held->GetWidth(), 1200u) << "the replaced buffer is still there to read";
    frame->m_miniMapWnd->CreateMiniMapThumb();
    EXPECT_NE(frame->m_miniMapWnd->GetThumbnail(), nullptr);
    PumpFor(50);
    EXPECT_EQ(frame->m_miniMapWnd->GetSource(), view->GetViewBitmap());
}

// A list of layers records travels either as an owned record or, from the map view's partition
// and feature tools, as a heap list in the client data: the frame takes both.
TEST(LayersRecordLists, TheFrameTakesAListFromTheRecordOrFromTheClientData)
{
    CLayersItem entry;
    entry.SetItemName("Piece");
    wxCommandEvent owned = MakeRecordEvent(UWM_LAYERS_ADD_MULTIPLEITEMS, std::vector<CLayersItem>(2, entry));
    EXPECT_EQ(2u, TakeLayersItems(owned).size());

    wxCommandEvent heap(UWM_LAYERS_ADD_MULTIPLEITEMS, 0);
    heap.SetClientData(new std::vector<CLayersItem>(3, entry));
    const std::vector<CLayersItem> taken = TakeLayersItems(heap);
    ASSERT_EQ(3u, taken.size());
    EXPECT_EQ("Piece", taken[2].GetItemName());
    EXPECT_EQ(nullptr, heap.GetClientData());

    wxCommandEvent none(UWM_LAYERS_ADD_MULTIPLEITEMS, 0);
    EXPECT_TRUE(TakeLayersItems(none).empty());
}
