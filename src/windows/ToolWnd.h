#pragma once
// The tools palette: one bitmap toggle button per tool (41, one per tool value 0-40) in four
// collapsible groups. A click presses its button alone and posts UWM_TOOL_SELECTION (Int the
// tool, ExtraLong its kind: 0 editing, 1 creation; the palette as its event object) to the top
// window, also for the pressed button, whose click ends the item being drawn with its tool; the
// main frame calls SelectTool back with the tool that really is current. The palette keeps its
// docking pane and floating frame as large as its contents; docked in a frame too low for them,
// it takes the height the frame has below its top and scrolls.
#include <wx/bitmap.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>

#include "archive/settings/AppSettings.h"
#include "archive/GlobalFunctions.h"
#include "windows/AuiDockHook.h"

class wxBitmapToggleButton;
class wxCollapsibleSleak;
class wxCollapsiblePaneEvent;
class wxInitDialogEvent;

// The buttons in creation order: group (0 Basic, 1 Overland, 2 Dungeon, 3 City), window id,
// tool tip, click handler, tool, tool kind, image slot.
#define VLT_TOOLWND_BUTTONS(X)                                                              \
    X(0, 6002, "Select Tool (V)", OnSelectToolClick, TOOL_SELECT, 0, 0)                     \
    X(0, 6003, "Box Select Tool (M)", OnBoxselectToolClick, TOOL_BOX_SELECT, 0, 1)          \
    X(0, 6004, "Transform Tool (T)", OnTransformToolClick, TOOL_TRANSFORM, 0, 2)            \
    X(0, 6005, "Partition Tool (P)", OnPartitionToolClick, TOOL_PARTITION, 0, 7)            \
    X(0, 6006, "Edit Shape Tool (O)", OnEditToolClick, TOOL_POINTS_EDIT, 0, 3)              \
    X(0, 6007, "Zoom Tool (Z)", OnZoomToolClick, TOOL_ZOOM, 0, 4)                           \
    X(0, 6008, "Pan Tool (H)", OnPanToolClick, TOOL_PAN, 0, 5)                              \
    X(0, 6009, "Measure Tool (E)", OnMeasureToolClick, TOOL_MEASURE, 0, 6)                  \
    X(0, 6010, "Link Tool (K)", OnLinkToolClick, TOOL_LINK, 1, 11)                          \
    X(0, 6014, "Feature Tool (F)", OnFeatureToolClick, TOOL_FEATURE, 1, 12)                 \
    X(0, 6011, "Text Label Tool (L)", OnLabelToolClick, TOOL_LABEL, 1, 8)                   \
    X(0, 6012, "Line Tool (N)", OnLineToolClick, TOOL_LINE, 1, 9)                           \
    X(0, 6013, "Shape Tool (B)", OnShapeToolClick, TOOL_SHAPE, 1, 10)                       \
    X(0, 6015, "Light Source Tool (I)", OnLightSourceToolClick, TOOL_LIGHT, 1, 13)          \
    X(0, 6016, "Windrose Tool (R)", OnWindroseToolClick, TOOL_WINDROSE, 1, 14)              \
    X(0, 6017, "Legend Tool (G)", OnLegendToolClick, TOOL_LEGEND, 1, 15)                    \
    X(1, 6022, "Landmass Tool", OnLandmassToolClick, TOOL_LANDMASS, 1, 20)                  \
    X(1, 6023, "Region Tool", OnRegionToolClick, TOOL_REGION, 1, 22)                        \
    X(1, 6027, "Contour Region Tool", OnContourRegionToolClick, TOOL_CONTOUR, 1, 24)        \
    X(1, 6024, "Boundary Tool", OnBoundaryToolClick, TOOL_BOUNDARY, 1, 23)                  \
    X(1, 6021, "Water Tool", OnLakeToolClick, TOOL_LAKE, 1, 21)                             \
    X(1, 6019, "River Tool", OnRiverToolClick, TOOL_RIVER, 1, 16)                           \
    X(1, 6020, "Road Tool", OnRoadToolClick, TOOL_ROAD, 1, 17)                              \
    X(1, 6025, "Travel Route Tool", OnSearouteToolClick, TOOL_SEA_ROUTE, 1, 18)             \
    X(1, 6026, "Railroad Tool", OnRailroadToolClick, TOOL_RAILROAD, 1, 19)                  \
    X(2, 6029, "Corridor Tool", OnCorridorToolClick, TOOL_CORRIDOR, 1, 25)                  \
    X(2, 6030, "Closed Area Tool", OnAreaToolClick, TOOL_ROOM, 1, 26)                       \
    X(2, 6031, "Cave Tool", OnCaveToolClick, TOOL_CAVE, 1, 27)                              \
    X(2, 6035, "Pool Tool", OnPoolToolClick, TOOL_POOL, 1, 31)                              \
    X(2, 6032, "Structural Tool", OnStructuralToolClick, TOOL_STRUCTURE, 1, 29)             \
    X(2, 6033, "Wall Tool", OnWallToolClick, TOOL_WALL, 1, 28)                              \
    X(2, 6034, "Stairs Tool", OnStairsToolClick, TOOL_STAIRS, 1, 30)                        \
    X(2, 6036, "Opening Tool", OnDoorwinToolClick, TOOL_DOOR_WINDOW, 1, 32)                 \
    X(2, 6037, "Zone Tool", OnZoneToolClick, TOOL_ZONE, 1, 33)                              \
    X(2, 6038, "Path Tool", OnPathToolClick, TOOL_PATH, 1, 34)                              \
    X(2, 6039, "Stream Tool", OnStreamToolClick, TOOL_STREAM, 1, 35)                        \
    X(3, 6041, "Plot Tool", OnPlotToolClick, TOOL_PLOT, 1, 36)                              \
    X(3, 6042, "Building Tool", OnBuildingToolClick, TOOL_BUILDING, 1, 37)                  \
    X(3, 6043, "City Wall Tool", OnCitywallToolClick, TOOL_CITY_WALL, 1, 38)                \
    X(3, 6044, "Wall Tower Tool", OnWalltowerToolClick, TOOL_WALL_TOWER, 1, 39)             \
    X(3, 6045, "Bridge Tool", OnBridgeToolClick, TOOL_BRIDGE, 1, 40)

class CToolWnd : public wxScrolled<wxPanel>, public IAuiDockStateListener
{
public:
    static constexpr int kToolCount = 41;
    static constexpr int kNoTool = 41;

    CToolWnd(wxWindow* parent, wxWindowID id = 6000, const wxPoint& pos = wxDefaultPosition,
             const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
    ~CToolWnd() override = default;

    void CreateControls();
    // Shows the tool as the current one without telling anybody; a value outside 0-40 shows none.
    void SelectTool(int tool);
    // Releases and enables every button; no current tool.
    void SelectNone();

    // Loads the 41 images for the interface size ("", "MD", "LG"); a size outside 0-2 keeps them.
    void SetSizedBitmaps();
    void SetUISize(UISize size);
    // Puts the images on the buttons and resizes the palette, its pane and its floating frame.
    void SetBitmapsToButtons();
    // Writes the size into the pane (best and minimum size while docked, with the palette's own
    // size; floating and minimum size and the floating frame while floating). Docked, a height
    // beyond the room the frame has below the palette's top is cut to that room.
    void SizeFloatingFrame(wxSize size, bool update, bool unused = false);
    // Docked: writes the contents' size into the pane again when the room the frame gives it
    // changed (the frame resized, or the pane laid out taller than the frame).
    void FitToRoom();
    void AUIDockStateChange(bool floating, wxSize* bestSize, wxSize* minSize) override;
    bool Reparent(wxWindowBase* newParent) override;
    // A button taking the focus leaves the palette where it is: the toolkit would bring the button's
    // whole group into view, moving the button away from under the pointer before its release.
    bool ShouldScrollToChildOnFocus(wxWindow*) override { return false; }

    int GetCurrentTool() const { return m_currentTool; }
    UISize GetUISize() const { return m_uiSize; }
    wxBitmapToggleButton* GetToolButton(int tool) const;
    wxCollapsibleSleak* GetGroup(int group) const { return m_groups[group]; }
    const wxBitmap& GetToolBitmap(int slot) const { return m_toolBitmaps[slot]; }
    // The resource name of slot's image at the size: "/Toolwnd Buttons/" + base + suffix.
    static wxString GetImageName(int slot, int size);

private:
    // A click on the button of tool with kind: pressed alone, the selection posted.
    void ToolClicked(int tool, int kind);
    void GroupChanged(wxCollapsiblePaneEvent& event);
    void OnInitDialog(wxInitDialogEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnFrameSize(wxSizeEvent& event);
    // The docked size for contents of the size: cut to the room below the palette's top.
    wxSize DockedSize(wxSize contents) const;
    void FitToRoomLater();
#define VLT_TOOLWND_HANDLER(group, id, tip, handler, tool, kind, slot) \
    void handler(wxCommandEvent&) { ToolClicked(tool, kind); }
    VLT_TOOLWND_BUTTONS(VLT_TOOLWND_HANDLER)
#undef VLT_TOOLWND_HANDLER
    void OnGroupBasicPaneChanged(wxCollapsiblePaneEvent& event) { GroupChanged(event); }
    void OnGroupOverlandPaneChanged(wxCollapsiblePaneEvent& event) { GroupChanged(event); }
    void OnGroupDungeonPaneChanged(wxCollapsiblePaneEvent& event) { GroupChanged(event); }
    void OnGroupCityPaneChanged(wxCollapsiblePaneEvent& event) { GroupChanged(event); }

    int m_currentTool = kNoTool;
    UISize m_uiSize = UI_SIZE_SMALL;
    wxBitmap m_toolBitmaps[kToolCount];
    wxCollapsibleSleak* m_groups[4] = {};
    wxBitmapToggleButton* m_buttons[kToolCount] = {};   // by tool value
    bool m_fitToRoomPending = false;
    // the contents' size last written into the docked pane, before it was cut to the room
    wxSize m_dockedContents;

    wxDECLARE_EVENT_TABLE();
};
