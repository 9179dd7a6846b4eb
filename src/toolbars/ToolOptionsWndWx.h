#pragma once
// The tool options window: the panel of the main frame's "Tool Options Window" pane that owns one
// settings bar per tool (36 bars, each built the first time it is needed, so that a frame builds
// only the bars of the tools it uses) and shows the bar of the current tool, or none. The
// frame tells it the current tool with that tool's record, and the facts about the map and the
// selection that some bars show; the bars post their changes to the frame themselves.
#include <wx/panel.h>
#include "archive/settings/AppSettings.h"
#include "archive/GlobalFunctions.h"
#include "items/toolsettings/ToolSettings.h"
#include "windows/AuiDockHook.h"

class wxBoxSizer;

class CToolOptionsWndWx : public wxPanel, public IAuiDockStateListener
{
    wxDECLARE_DYNAMIC_CLASS(CToolOptionsWndWx);

public:
    static constexpr int kBarCount = 36;
    static constexpr int kMinimumWidth = 1650;
    // The value of the current tool when there is none.
    static constexpr ToolSubType kNoTool = static_cast<ToolSubType>(41);

    // The bars in creation order.
    enum Bar : int {
        BAR_SELECTION, BAR_TRANSFORM, BAR_PARTITION, BAR_POINTS_EDIT, BAR_ZOOM, BAR_MEASURE, BAR_FEATURE,
        BAR_LABEL, BAR_LINE, BAR_SHAPE, BAR_LIGHT_SOURCE, BAR_LEGEND, BAR_LANDMASS, BAR_REGION, BAR_BOUNDARY,
        BAR_LAKE, BAR_RIVER, BAR_ROAD, BAR_SEAROUTE, BAR_RAILROAD, BAR_CONTOUR_REGION, BAR_CORRIDOR, BAR_ROOM,
        BAR_CAVE, BAR_POOL, BAR_STRUCTURE, BAR_WALL, BAR_STAIRS, BAR_ZONE, BAR_PATH, BAR_STREAM, BAR_PLOT,
        BAR_BUILDING, BAR_CITY_WALL, BAR_WALL_TOWER, BAR_BRIDGE
    };

    // One row of the bar table.
    struct BarInfo {
        const char* className;
        int windowId;
        const char* windowName;
        ToolType toolType;
        ToolSubType tools[2];   // the second is -1 for bars that serve one tool
        int settingsCode;       // the number the bar posts its record with
        bool twoStep;           // default construction, then Create
    };
    static const BarInfo kBars[kBarCount];

    CToolOptionsWndWx() = default;   // dynamic creation: an empty host without bars
    CToolOptionsWndWx(wxWindow* parent, wxWindowID id = 15299, const wxPoint& pos = wxDefaultPosition,
                      const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

    void CreateControls();

    // Hands the record (when given) to the bar of the tool, which copies and shows it, even when
    // the tool stays; then makes that bar the one shown. A tool without a bar empties the host.
    // Any tool type but 1 (creation) counts as 0 (editing).
    void SetToolWindow(ToolType type, ToolSubType tool, const CToolSettings* record);

    // These store their values for the bars that show them at the next SetToolWindow with a record.
    void SetSelectionState(bool selection) { m_selectionState = selection; }
    void SetTransformScaleMode(TransformScaleMode mode) { m_scaleMode = mode; }
    void SetMapInfo(double resolution, const wxString& worldUnitName, double worldUnitValue, double mapUnit);
    void SetShapeEditParams(bool pathItem, bool editableSegments, bool openPath);

    // Stores the look and passes it to those of the 29 bars that show images built so far; a bar
    // built later takes it when built.
    void SetUISize(UISize size);
    void SetAppColorTemp(AppColorTemp temperature);

    // The bar of a tool, -1 for a tool without one.
    static int BarIndexFor(ToolType type, ToolSubType tool);
    // The bar at the index, built (hidden, with the host's look) if need be; null on a host
    // made without bars.
    wxWindow* GetBar(int index);
    template <class BarClass>
    BarClass* GetBarAs(int index) { return static_cast<BarClass*>(GetBar(index)); }

    ToolType GetCurrentToolType() const { return m_toolType; }
    ToolSubType GetCurrentTool() const { return m_tool; }
    bool GetSelectionState() const { return m_selectionState; }
    TransformScaleMode GetTransformScaleMode() const { return m_scaleMode; }
    double GetResolution() const { return m_resolution; }
    double GetWorldUnitValue() const { return m_worldUnitValue; }
    double GetMapUnit() const { return m_mapUnit; }
    const wxString& GetWorldUnitName() const { return m_worldUnitName; }
    UISize GetUISize() const { return m_uiSize; }
    AppColorTemp GetAppColorTemp() const { return m_colorTemp; }

protected:
    // At least the least size: the frame sizes the row from this.
    wxSize DoGetBestSize() const override;

public:
    // A bar wider than the part of the row that the window shows keeps its least width (no
    // control of it is squeezed below its own least size) and scrolls sideways: arrows at the
    // visible end of the row, the mouse wheel over the row and the keyboard focus bring its
    // hidden controls into view.
    bool Layout() override;

    // Floating, the row is no wider than the work area of its screen, and its floating window
    // lies inside that area; docked again, it takes its docked least width back.
    void AUIDockStateChange(bool floating, wxSize* bestSize, wxSize* minSize) override;
    bool Reparent(wxWindowBase* newParent) override;

private:
    void LoadBar(int index, const CToolSettings& record);
    // Calls visit with each built bar that shows images, or with the one at only.
    template <class F>
    void VisitLookBars(F&& visit, int only = -1);
    void SetLeastSize();
    // Fills what is to be painted with the host's background colour.
    void OnPaint(wxPaintEvent& event);
    void OnIdle(wxIdleEvent& event);

    // The bar in the sizer (shown or not), or null.
    wxWindow* SizedBar() const;
    // The width of the row that can be seen: the host's, less what lies beyond its parent's edge.
    int VisibleWidth() const;
    // Places the shown bar at the scroll offset (clamped) and shows or hides the arrows.
    void ArrangeScroll();
    // Scrolls on towards the bar's end by the pixels (back towards its start when negative).
    void ScrollBy(int pixels);
    void OnArrowsPaint(wxPaintEvent& event);
    void OnArrowsClick(wxMouseEvent& event);
    void OnWheel(wxMouseEvent& event);
    void OnChildFocus(wxChildFocusEvent& event);

    wxBoxSizer* m_sizer = nullptr;
    wxWindow* m_bars[kBarCount] = {};
    ToolType m_toolType = TOOL_TYPE_EDIT;
    ToolSubType m_tool = kNoTool;
    bool m_selectionState = false;
    bool m_pathItem = false;
    bool m_editableSegments = false;
    bool m_openPath = false;
    TransformScaleMode m_scaleMode = TRANSFORM_SCALE_NONE;
    double m_resolution = 300.0;
    double m_worldUnitValue = 0.0;
    double m_mapUnit = 0.0;
    wxString m_worldUnitName;
    UISize m_uiSize = UI_SIZE_SMALL;
    AppColorTemp m_colorTemp = APP_COLOR_COOL;
    // Whether SetUISize or SetAppColorTemp has been called: a bar built later takes the look.
    bool m_uiSizeSet = false;
    bool m_colorTempSet = false;
    // While floating, the widest the row may be (its window's width in the work area); 0 docked.
    int m_floatingWidth = 0;
    // Where the floating window was last moved to be inside the work area.
    wxPoint m_floatingMovedTo = wxDefaultPosition;
    // The arrows at the row's visible end, built when a bar first outgrows the row.
    wxWindow* m_arrows = nullptr;
    // How far the shown bar is scrolled to the left; the visible width it was arranged for.
    int m_scrollOffset = 0;
    int m_arrangedWidth = -1;
    int m_arrangedBarWidth = 0;
    wxWindow* m_arrangedBar = nullptr;

    wxDECLARE_EVENT_TABLE();
};
