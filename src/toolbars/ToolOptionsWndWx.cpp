#include "toolbars/ToolOptionsWndWx.h"

#include <algorithm>
#include <type_traits>
#include <vector>
#include <wx/aui/aui.h>
#include <wx/aui/floatpane.h>
#include <wx/dcclient.h>
#include <wx/display.h>
#include <wx/settings.h>
#include <wx/utils.h>
#include <wx/sizer.h>
#include "controls/PendingEvents.h"
#include "frame/SettingsChangeEvent.h"
#include "toolbars/ChoiceFocus.h"
#include "toolbars/FeatureToolbar.h"
#include "toolbars/LabelToolbar.h"
#include "toolbars/LegendToolbar.h"
#include "toolbars/LineToolbar.h"
#include "toolbars/MeasureToolbar.h"
#include "toolbars/PartitionToolbar.h"
#include "toolbars/PointsEditToolbar.h"
#include "toolbars/SelectionToolbar.h"
#include "toolbars/ShapeToolbar.h"
#include "toolbars/TransformToolbar.h"
#include "toolbars/ZoomToolbar.h"
#include "toolbars/city/BuildingToolbar.h"
#include "toolbars/city/CityWallToolbar.h"
#include "toolbars/city/PlotToolbar.h"
#include "toolbars/city/WallTowerToolbar.h"
#include "toolbars/dungeon/CaveToolbar.h"
#include "toolbars/dungeon/CorridorToolbar.h"
#include "toolbars/dungeon/PathToolbar.h"
#include "toolbars/dungeon/PoolToolbar.h"
#include "toolbars/dungeon/RoomToolbar.h"
#include "toolbars/dungeon/StairsToolbar.h"
#include "toolbars/dungeon/StreamToolbar.h"
#include "toolbars/dungeon/StructureToolbar.h"
#include "toolbars/dungeon/WallToolbar.h"
#include "toolbars/dungeon/ZoneToolbar.h"
#include "toolbars/overland/AreaToolbar.h"
#include "toolbars/overland/LandmassToolbar.h"
#include "toolbars/overland/PenRowToolbar.h"
#include "toolbars/overland/RouteToolbar.h"

namespace {
constexpr ToolSubType kNone = static_cast<ToolSubType>(-1);
constexpr ToolType E = TOOL_TYPE_EDIT;
constexpr ToolType C = TOOL_TYPE_CREATE;
}  // namespace

const CToolOptionsWndWx::BarInfo CToolOptionsWndWx::kBars[kBarCount] = {
    {"CSelectionToolbar", 16299, "Selection Toolbar", E, {TOOL_BOX_SELECT, TOOL_SELECT}, 41, false},
    {"CTransformToolbar", 15399, "Transform Toolbar", E, {TOOL_TRANSFORM, kNone}, 41, false},
    {"CPartitionToolbar", 12299, "Partition Toolbar", E, {TOOL_PARTITION, kNone}, 37, true},
    {"CPointsEditToolbar", 12799, "Points Edit Toolbar", E, {TOOL_POINTS_EDIT, kNone}, 40, false},
    {"CZoomToolbar", 8999, "Zoom Toolbar", E, {TOOL_ZOOM, kNone}, 39, true},
    {"CMeasureToolbar", 12099, "Measure Toolbar", E, {TOOL_MEASURE, kNone}, 36, false},
    {"CFeatureToolbar", 10699, "Feature Toolbar", C, {TOOL_FEATURE, kNone}, 34, false},
    {"CLabelToolbar", 10899, "Label Toolbar", C, {TOOL_LABEL, kNone}, 33, false},
    {"CLineToolbar", 11699, "Line Toolbar", C, {TOOL_LINE, kNone}, 22, true},
    {"CShapeToolbar", 14499, "Shape Toolbar", C, {TOOL_SHAPE, kNone}, 20, false},
    {"CLightSourceToolbar", 16599, "Light Source Toolbar", C, {TOOL_LIGHT, kNone}, 28, true},
    {"CLegendToolbar", 17499, "Legend Toolbar", C, {TOOL_LEGEND, kNone}, 32, false},
    {"CLandmassToolbar", 11299, "Landmass Toolbar", C, {TOOL_LANDMASS, kNone}, 2, false},
    {"CRegionToolbar", 13599, "Region Toolbar", C, {TOOL_REGION, kNone}, 3, false},
    {"CBoundaryToolbar", 9199, "Boundary Toolbar", C, {TOOL_BOUNDARY, kNone}, 4, false},
    {"CLakeToolbar", 11099, "Lake Toolbar", C, {TOOL_LAKE, kNone}, 5, false},
    {"CRiverToolbar", 13799, "River Toolbar", C, {TOOL_RIVER, kNone}, 6, false},
    {"CRoadToolbar", 13999, "Road Toolbar", C, {TOOL_ROAD, kNone}, 7, false},
    {"CSearouteToolbar", 14299, "Travel Route Toolbar", C, {TOOL_SEA_ROUTE, kNone}, 8, true},
    {"CRailroadToolbar", 13399, "Railroad Toolbar", C, {TOOL_RAILROAD, kNone}, 21, false},
    {"CContourRegionToolbar", 16799, "Contour Region Toolbar", C, {TOOL_CONTOUR, kNone}, 29, false},
    {"CCorridorToolbar", 10299, "Corridor Toolbar", C, {TOOL_CORRIDOR, kNone}, 9, true},
    {"CRoomToolbar", 14199, "Room Toolbar", C, {TOOL_ROOM, kNone}, 10, false},
    {"CCaveToolbar", 9899, "Cave Toolbar", C, {TOOL_CAVE, kNone}, 11, false},
    {"CPoolToolbar", 12999, "Pool Toolbar", C, {TOOL_POOL, kNone}, 12, false},
    {"CStructureToolbar", 15099, "Structure Toolbar", C, {TOOL_STRUCTURE, kNone}, 14, false},
    {"CWallToolbar", 15699, "Wall Toolbar", C, {TOOL_WALL, kNone}, 13, false},
    {"CStairsToolbar", 14699, "Stairs Toolbar", C, {TOOL_STAIRS, kNone}, 15, false},
    {"CZoneToolbar", 16199, "Zone Toolbar", C, {TOOL_ZONE, kNone}, 19, false},
    {"CPathToolbar", 12499, "Path Toolbar", C, {TOOL_PATH, kNone}, 17, false},
    {"CStreamToolbar", 14899, "Stream Toolbar", C, {TOOL_STREAM, kNone}, 18, false},
    {"CPlotToolbar", 12699, "Plot Toolbar", C, {TOOL_PLOT, kNone}, 23, false},
    {"CBuildingToolbar", 9599, "Building Toolbar", C, {TOOL_BUILDING, kNone}, 24, false},
    {"CCityWallToolbar", 10099, "City Wall Toolbar", C, {TOOL_CITY_WALL, kNone}, 25, false},
    {"CWallTowerToolbar", 15899, "Wall Tower Toolbar", C, {TOOL_WALL_TOWER, kNone}, 26, false},
    {"CBridgeToolbar", 9399, "Bridge Toolbar", C, {TOOL_BRIDGE, kNone}, 27, true},
};

wxIMPLEMENT_DYNAMIC_CLASS(CToolOptionsWndWx, wxPanel);

wxBEGIN_EVENT_TABLE(CToolOptionsWndWx, wxPanel)
wxEND_EVENT_TABLE()

namespace {

// The bar in the form the table gives: at once, or by default construction and Create.
template <class BarClass>
wxWindow* MakeBar(wxWindow* host, const CToolOptionsWndWx::BarInfo& info)
{
    // (a bar without a Create of its own, like the landmass bar, is always built at once)
    if constexpr (requires(BarClass& b) { b.Create(host, 0, wxDefaultPosition, wxDefaultSize, 0L); }) {
        if (info.twoStep) {
            auto* bar = new BarClass();
            bar->Create(host, info.windowId, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
            return bar;
        }
    }
    return new BarClass(host, info.windowId, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
}

using BarFactory = wxWindow* (*)(wxWindow*, const CToolOptionsWndWx::BarInfo&);
const BarFactory kFactories[CToolOptionsWndWx::kBarCount] = {
    MakeBar<CSelectionToolbar>, MakeBar<CTransformToolbar>, MakeBar<CPartitionToolbar>,
    MakeBar<CPointsEditToolbar>, MakeBar<CZoomToolbar>, MakeBar<CMeasureToolbar>, MakeBar<CFeatureToolbar>,
    MakeBar<CLabelToolbar>, MakeBar<CLineToolbar>, MakeBar<CShapeToolbar>, MakeBar<CLightSourceToolbar>,
    MakeBar<CLegendToolbar>, MakeBar<CLandmassToolbar>, MakeBar<CRegionToolbar>, MakeBar<CBoundaryToolbar>,
    MakeBar<CLakeToolbar>, MakeBar<CRiverToolbar>, MakeBar<CRoadToolbar>, MakeBar<CSearouteToolbar>,
    MakeBar<CRailroadToolbar>, MakeBar<CContourRegionToolbar>, MakeBar<CCorridorToolbar>, MakeBar<CRoomToolbar>,
    MakeBar<CCaveToolbar>, MakeBar<CPoolToolbar>, MakeBar<CStructureToolbar>, MakeBar<CWallToolbar>,
    MakeBar<CStairsToolbar>, MakeBar<CZoneToolbar>, MakeBar<CPathToolbar>, MakeBar<CStreamToolbar>,
    MakeBar<CPlotToolbar>, MakeBar<CBuildingToolbar>, MakeBar<CCityWallToolbar>, MakeBar<CWallTowerToolbar>,
    MakeBar<CBridgeToolbar>,
};

// The events queued on the window and on every window inside it, the innermost first (a panel's
// report goes to the window around it).
void ProcessPendingWithin(wxWindow* window)
{
    for (wxWindow* child : window->GetChildren())
        ProcessPendingWithin(child);
    wxEvtHandler* handler = window->GetEventHandler();
    if (PendingEvents::Any(handler))
        handler->ProcessPendingEvents();
}

// The record as the bar's own record type (the caller passes the tool's full record).
template <class BarClass>
const auto& RecordFor(const CToolSettings& record)
{
    using Record = std::decay_t<decltype(std::declval<BarClass&>().GetToolSettings())>;
    return static_cast<const Record&>(record);
}

}  // namespace

CToolOptionsWndWx::CToolOptionsWndWx(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                     long style)
{
    SetExtraStyle(0);
    wxPanel::Create(parent, id, pos, size, style, "panel");
    // The row is of the host's own background wherever no bar lies, whoever's paint draws it. A
    // panel left to the toolkit shows the frame's paint beneath it when the frame repaints and the
    // theme's background when it repaints alone: a repaint of part of the row, a window lying over
    // the rest, left bands of both, and a shorter bar the remains of the frame's paint beside it.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &CToolOptionsWndWx::OnPaint, this);
    Bind(wxEVT_IDLE, &CToolOptionsWndWx::OnIdle, this);
    Bind(wxEVT_MOUSEWHEEL, &CToolOptionsWndWx::OnWheel, this);
    Bind(wxEVT_CHILD_FOCUS, &CToolOptionsWndWx::OnChildFocus, this);
    CreateControls();
    if (GetSizer())
        GetSizer()->Fit(this);
}

// The bars built with the host; the others are built the first time their tool is chosen. These
// are the landmass bar, which waits in the sizer, and the bar that sets the row's height (the
// transform bar's fields and buttons outgrow the others').
constexpr CToolOptionsWndWx::Bar kStartBars[] = {CToolOptionsWndWx::BAR_TRANSFORM, CToolOptionsWndWx::BAR_LANDMASS};

void CToolOptionsWndWx::CreateControls()
{
    m_sizer = new wxBoxSizer(wxHORIZONTAL);
    SetSizer(m_sizer);
    for (Bar index : kStartBars)
        GetBar(index);
    // the landmass bar waits in the sizer, hidden, for the first tool
    wxWindow* landmass = m_bars[BAR_LANDMASS];
    landmass->Show();
    m_sizer->Add(landmass, 0, wxALIGN_CENTER_VERTICAL, 0);
    SetLeastSize();
    landmass->Hide();
}

wxWindow* CToolOptionsWndWx::GetBar(int index)
{
    if (m_bars[index] != nullptr || m_sizer == nullptr)
        return m_bars[index];
    wxWindow* bar = kFactories[index](this, kBars[index]);
    {
        // A pen or shape panel reports the defaults it shows to its bar as it is built, and the
        // bar passes them on: they would reach the main frame as records the user never chose.
        // The bar takes them now and the reports stop here.
        const CHeldToolSettingsReports held;
        ProcessPendingWithin(bar);
    }
    bar->SetExtraStyle(0);
    bar->SetName(kBars[index].windowName);
    bar->Hide();
    // the wheel over the bar, where no control of it takes the wheel, scrolls a bar cut off
    bar->Bind(wxEVT_MOUSEWHEEL, &CToolOptionsWndWx::OnWheel, this);
    // the focus coming to a choice of it scrolls it into view, as for every other control
    ReportChoiceFocus(bar);
    m_bars[index] = bar;
    // the look the bars built before it were given
    VisitLookBars(
        [this](auto* look) {
            if (m_uiSizeSet)
                look->SetUISize(m_uiSize);
            if (m_colorTempSet)
                look->SetAppColorTemp(m_colorTemp);
        },
        index);
    return bar;
}

// The row is as tall as the tallest bar at the current size (measured on the bars built with the
// host, among them the tallest), so that whichever bar shows has room for all its controls.
void CToolOptionsWndWx::SetLeastSize()
{
    int height = 0;
    for (Bar index : kStartBars) {
        wxWindow* bar = m_bars[index];
        bar->InvalidateBestSize();
        height = std::max(height, bar->GetBestSize().y);
    }
    const int width = m_floatingWidth > 0 ? std::min(int(kMinimumWidth), m_floatingWidth) : int(kMinimumWidth);
    SetMinSize(wxSize(width, height));
    InvalidateBestSize();
}

namespace {

// The nearest place to at where a window of the size lies inside the area (its left and top edges
// inside when it is larger).
wxPoint InsideArea(wxPoint at, const wxSize& size, const wxRect& area)
{
    at.x = std::max(area.x, std::min(at.x, area.GetRight() + 1 - size.x));
    at.y = std::max(area.y, std::min(at.y, area.GetBottom() + 1 - size.y));
    return at;
}

} // namespace

// The row is as wide as the tool bars together or wider: dropped among them (docked again, or moved
// within the dock) it would push them out of the window. Once the button is up it gets a row of its
// own, right below the one it was dropped in.
void CToolOptionsWndWx::OnIdle(wxIdleEvent& event)
{
    event.Skip();
    // the frame resized without resizing the row (it keeps its least width), or the bar re-laid
    const wxWindow* sized = SizedBar();
    if (VisibleWidth() != m_arrangedWidth ||
        (sized != nullptr && sized->IsShown() && sized->GetSize().x != m_arrangedBarWidth))
        ArrangeScroll();
    if (wxGetMouseState().LeftIsDown())
        return;
    wxAuiManager* manager = wxAuiManager::GetManager(this);
    if (manager == nullptr || manager->GetManagedWindow() != GetParent())
        return;
    wxAuiPaneInfo& pane = manager->GetPane(this);
    if (!pane.IsOk() || !pane.IsShown() || !pane.IsDocked())
        return;
    wxAuiPaneInfoArray& panes = manager->GetAllPanes();
    auto sameDock = [&pane](const wxAuiPaneInfo& other) {
        return other.window != pane.window && other.IsDocked() && other.dock_direction == pane.dock_direction &&
               other.dock_layer == pane.dock_layer;
    };
    bool shared = false;
    for (size_t i = 0; i < panes.GetCount() && !shared; ++i)
        shared = sameDock(panes.Item(i)) && panes.Item(i).IsShown() && panes.Item(i).dock_row == pane.dock_row;
    if (!shared)
        return;
    // the bars of that row close up again, in their order, where it had pushed them along
    std::vector<wxAuiPaneInfo*> left;
    for (size_t i = 0; i < panes.GetCount(); ++i)
        if (sameDock(panes.Item(i)) && panes.Item(i).dock_row == pane.dock_row)
            left.push_back(&panes.Item(i));
    std::stable_sort(left.begin(), left.end(),
                     [](const wxAuiPaneInfo* a, const wxAuiPaneInfo* b) { return a->dock_pos < b->dock_pos; });
    int offset = 0;
    for (wxAuiPaneInfo* other : left) {
        other->dock_pos = offset;
        if (other->IsShown())
            offset += other->best_size.x;
    }
    const int row = pane.dock_row + 1;
    for (size_t i = 0; i < panes.GetCount(); ++i)
        if (sameDock(panes.Item(i)) && panes.Item(i).dock_row >= row)
            ++panes.Item(i).dock_row;
    pane.dock_row = row;
    pane.dock_pos = 0;
    manager->Update();
}

bool CToolOptionsWndWx::Reparent(wxWindowBase* newParent)
{
    const bool moved = wxPanel::Reparent(newParent);
    NotifyAuiDockState(this, this, newParent);
    return moved;
}

void CToolOptionsWndWx::AUIDockStateChange(bool floating, wxSize* bestSize, wxSize*)
{
    if (m_sizer == nullptr)
        return;
    m_floatingMovedTo = wxDefaultPosition;
    if (!floating) {
        m_floatingWidth = 0;
        SetLeastSize();
        if (bestSize != nullptr)
            *bestSize = GetBestSize();
        return;
    }
    auto* frame = wxDynamicCast(GetParent(), wxAuiFloatingFrame);
    wxAuiManager* manager = frame != nullptr ? frame->GetOwnerManager() : nullptr;
    if (manager == nullptr)
        return;
    wxAuiPaneInfo& pane = manager->GetPane(this);
    if (!pane.IsOk())
        return;
    wxWindow* owner = manager->GetManagedWindow();
    const int screen = wxDisplay::GetFromWindow(owner != nullptr ? owner : frame);
    const wxRect area = wxDisplay(screen == wxNOT_FOUND ? 0u : unsigned(screen)).GetClientArea();
    // what the floating window adds around the row: its gripper and the manager's decorations
    const int gripper = pane.HasGripper() && !pane.HasGripperTop() && manager->GetArtProvider() != nullptr
                            ? manager->GetArtProvider()->GetMetric(wxAUI_DOCKART_GRIPPER_SIZE)
                            : 0;
    const wxSize frameEdges = frame->GetSize() - frame->GetClientSize();
    const wxSize edges(std::max(0, frameEdges.x) + gripper, std::max(0, frameEdges.y));
    m_floatingWidth = std::max(1, area.width - edges.x);
    SetLeastSize();
    wxSize best = GetBestSize();
    best.x = std::min(best.x, m_floatingWidth);
    if (bestSize != nullptr)
        *bestSize = best;
    // a floating size and place stored on a wider screen, or before the row was narrowed
    wxSize outer = best + edges;
    if (pane.floating_size != wxDefaultSize) {
        pane.floating_size.x = std::min(pane.floating_size.x, area.width);
        pane.floating_size.y = std::min(pane.floating_size.y, area.height);
        outer = pane.floating_size;
    }
    const wxPoint at = InsideArea(pane.floating_pos != wxDefaultPosition ? pane.floating_pos : frame->GetPosition(),
                                  outer, area);
    pane.floating_pos = at;
    frame->Move(at);
    // A drag of the window that ends with a part of it beyond the work area: once the button is
    // up, the window is moved in as far as it must be.
    frame->Bind(wxEVT_IDLE, [frame, manager, this](wxIdleEvent& event) {
        event.Skip();
        if (wxGetMouseState().LeftIsDown() || !frame->IsShown())
            return;
        const int display = wxDisplay::GetFromWindow(frame);
        const wxRect within = wxDisplay(display == wxNOT_FOUND ? 0u : unsigned(display)).GetClientArea();
        const wxRect now = frame->GetRect();
        const wxPoint to = InsideArea(now.GetPosition(), now.GetSize(), within);
        if (to == now.GetPosition() || to == m_floatingMovedTo)
            return;
        m_floatingMovedTo = to;
        frame->Move(to);
        wxAuiPaneInfo& moved = manager->GetPane(this);
        if (moved.IsOk() && moved.frame == frame)
            moved.floating_pos = to;
    });
}

void CToolOptionsWndWx::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
}

wxSize CToolOptionsWndWx::DoGetBestSize() const
{
    wxSize size = wxPanel::DoGetBestSize();
    size.IncTo(GetMinSize());
    return size;
}

bool CToolOptionsWndWx::Layout()
{
    const bool done = wxPanel::Layout();
    if (m_sizer != nullptr && m_sizer->GetItemCount() > 0)
        if (wxWindow* bar = m_sizer->GetItem(size_t(0))->GetWindow()) {
            const int least = bar->GetEffectiveMinSize().x;
            if (bar->GetSize().x < least)
                bar->SetSize(least, bar->GetSize().y);
        }
    ArrangeScroll();
    return done;
}

namespace {
// The width of each of the two arrows.
constexpr int kArrowWidth = 16;

// The row's arrows: the pointer's only, no stop of the keyboard focus.
class ScrollArrows : public wxWindow
{
public:
    explicit ScrollArrows(wxWindow* parent)
        : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE | wxFULL_REPAINT_ON_RESIZE,
                   "Tool Options Scroll")
    {
        SetCanFocus(false);
    }
    bool AcceptsFocus() const override { return false; }
    bool AcceptsFocusFromKeyboard() const override { return false; }
};
}  // namespace

wxWindow* CToolOptionsWndWx::SizedBar() const
{
    return m_sizer != nullptr && m_sizer->GetItemCount() > 0 ? m_sizer->GetItem(size_t(0))->GetWindow() : nullptr;
}

int CToolOptionsWndWx::VisibleWidth() const
{
    int width = GetClientSize().x;
    // docked in a frame narrower than the row, the row runs on past the frame's edge
    if (const wxWindow* parent = GetParent(); parent != nullptr && !IsTopLevel())
        width = std::min(width, parent->GetClientSize().x - GetPosition().x);
    return std::max(0, width);
}

void CToolOptionsWndWx::ArrangeScroll()
{
    wxWindow* bar = SizedBar();
    if (bar != nullptr && !bar->IsShown())
        bar = nullptr;
    if (bar != m_arrangedBar)
        m_scrollOffset = 0;   // another bar starts at its start
    m_arrangedBar = bar;
    const int visible = VisibleWidth();
    m_arrangedWidth = visible;
    m_arrangedBarWidth = bar != nullptr ? bar->GetSize().x : 0;
    const int arrows = 2 * kArrowWidth;
    if (bar == nullptr || bar->GetSize().x <= visible || visible <= arrows) {
        m_scrollOffset = 0;
        if (bar != nullptr && bar->GetPosition().x != 0)
            bar->Move(0, bar->GetPosition().y);
        if (m_arrows != nullptr && m_arrows->IsShown())
            m_arrows->Hide();
        return;
    }
    if (m_arrows == nullptr) {
        m_arrows = new ScrollArrows(this);
        m_arrows->SetBackgroundStyle(wxBG_STYLE_PAINT);
        m_arrows->Bind(wxEVT_PAINT, &CToolOptionsWndWx::OnArrowsPaint, this);
        m_arrows->Bind(wxEVT_LEFT_DOWN, &CToolOptionsWndWx::OnArrowsClick, this);
        m_arrows->Bind(wxEVT_LEFT_DCLICK, &CToolOptionsWndWx::OnArrowsClick, this);
        m_arrows->Bind(wxEVT_MOUSEWHEEL, &CToolOptionsWndWx::OnWheel, this);
    }
    const int view = visible - arrows;
    m_scrollOffset = std::max(0, std::min(m_scrollOffset, bar->GetSize().x - view));
    if (bar->GetPosition().x != -m_scrollOffset)
        bar->Move(-m_scrollOffset, bar->GetPosition().y);
    const wxRect place(view, 0, arrows, GetClientSize().y);
    if (m_arrows->GetRect() != place)
        m_arrows->SetSize(place);
    if (!m_arrows->IsShown())
        m_arrows->Show();
    // over the bar, which runs on beneath them
    m_arrows->Raise();
    m_arrows->Refresh();
}

void CToolOptionsWndWx::ScrollBy(int pixels)
{
    m_scrollOffset = std::max(0, m_scrollOffset + pixels);
    ArrangeScroll();
}

void CToolOptionsWndWx::OnArrowsPaint(wxPaintEvent&)
{
    wxPaintDC dc(m_arrows);
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
    const wxSize size = m_arrows->GetClientSize();
    dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW)));
    dc.DrawLine(0, 2, 0, size.y - 2);
    const int barWidth = m_arrangedBar != nullptr ? m_arrangedBar->GetSize().x : 0;
    const int view = m_arrows->GetPosition().x;
    const bool canBack = m_scrollOffset > 0;
    const bool canOn = m_scrollOffset < barWidth - view;
    const wxColour on = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT);
    const wxColour off = wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT);
    const int mid = size.y / 2;
    const int half = std::max(2, std::min(kArrowWidth / 2 - 3, size.y / 4));
    auto arrow = [&](int centre, int direction, bool enabled) {
        const wxPoint points[3] = {wxPoint(centre - direction * half / 2, mid - half),
                                   wxPoint(centre - direction * half / 2, mid + half),
                                   wxPoint(centre + direction * half / 2 + direction, mid)};
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(enabled ? on : off));
        dc.DrawPolygon(3, points);
    };
    arrow(kArrowWidth / 2, -1, canBack);
    arrow(kArrowWidth + kArrowWidth / 2, 1, canOn);
}

void CToolOptionsWndWx::OnArrowsClick(wxMouseEvent& event)
{
    const int view = m_arrows->GetPosition().x;
    const int step = std::max(1, view / 2);
    ScrollBy(event.GetX() < kArrowWidth ? -step : step);
}

void CToolOptionsWndWx::OnWheel(wxMouseEvent& event)
{
    if (m_arrows == nullptr || !m_arrows->IsShown() || event.GetWheelRotation() == 0) {
        event.Skip();
        return;
    }
    const int delta = event.GetWheelDelta() > 0 ? event.GetWheelDelta() : 120;
    const int notches = event.GetWheelRotation() / delta != 0 ? event.GetWheelRotation() / delta
                                                              : (event.GetWheelRotation() > 0 ? 1 : -1);
    // the wheel turned towards the user, or pushed right, moves on towards the bar's end
    const int sign = event.GetWheelAxis() == wxMOUSE_WHEEL_HORIZONTAL ? 1 : -1;
    ScrollBy(sign * notches * 60);
}

void CToolOptionsWndWx::OnChildFocus(wxChildFocusEvent& event)
{
    event.Skip();
    wxWindow* bar = m_arrangedBar;
    if (bar == nullptr || m_arrows == nullptr || !m_arrows->IsShown())
        return;
    const auto inside = [bar](wxWindow* window) {
        for (; window != nullptr; window = window->GetParent())
            if (window == bar)
                return true;
        return false;
    };
    wxWindow* focus = wxWindow::FindFocus();
    if (!inside(focus))
        focus = event.GetWindow();
    if (focus == bar || !inside(focus))
        return;
    // a control made of controls is brought into view whole
    while (focus->GetParent() != bar && wxDynamicCast(focus->GetParent(), wxControl) != nullptr)
        focus = focus->GetParent();
    const wxRect rect(bar->ScreenToClient(focus->GetScreenPosition()), focus->GetSize());
    const int view = m_arrows->GetPosition().x;
    int offset = m_scrollOffset;
    if (rect.x < offset || rect.width > view)
        offset = rect.x;
    else if (rect.GetRight() + 1 > offset + view)
        offset = rect.GetRight() + 1 - view;
    if (offset != m_scrollOffset) {
        m_scrollOffset = offset;
        ArrangeScroll();
    }
}

int CToolOptionsWndWx::BarIndexFor(ToolType type, ToolSubType tool)
{
    const ToolType kind = type == TOOL_TYPE_CREATE ? TOOL_TYPE_CREATE : TOOL_TYPE_EDIT;
    for (int i = 0; i < kBarCount; ++i)
        if (kBars[i].toolType == kind && (kBars[i].tools[0] == tool || kBars[i].tools[1] == tool))
            return i;
    return -1;
}

void CToolOptionsWndWx::SetMapInfo(double resolution, const wxString& worldUnitName, double worldUnitValue,
                                   double mapUnit)
{
    m_resolution = resolution;
    m_worldUnitName = worldUnitName;
    m_worldUnitValue = worldUnitValue;
    m_mapUnit = mapUnit;
}

void CToolOptionsWndWx::SetShapeEditParams(bool pathItem, bool editableSegments, bool openPath)
{
    m_pathItem = pathItem;
    m_editableSegments = editableSegments;
    m_openPath = openPath;
}

void CToolOptionsWndWx::LoadBar(int index, const CToolSettings& record)
{
    wxWindow* bar = GetBar(index);
    if (bar == nullptr)
        return;
    // The bars whose record travels with the map values of the shape panel.
    auto withMap = [&](auto* b) { b->SetToolBar(RecordFor<std::remove_pointer_t<decltype(b)>>(record), m_resolution,
                                                m_worldUnitValue, m_mapUnit); };
    auto alone = [&](auto* b) { b->SetToolBar(RecordFor<std::remove_pointer_t<decltype(b)>>(record)); };
    switch (static_cast<Bar>(index)) {
    case BAR_SELECTION: alone(GetBarAs<CSelectionToolbar>(index)); break;
    case BAR_TRANSFORM:
        GetBarAs<CTransformToolbar>(index)->SetToolBar(RecordFor<CTransformToolbar>(record), m_selectionState,
                                                       m_scaleMode, m_resolution, m_worldUnitName,
                                                       m_worldUnitValue, m_mapUnit);
        break;
    case BAR_PARTITION: alone(GetBarAs<CPartitionToolbar>(index)); break;
    case BAR_POINTS_EDIT:
        GetBarAs<CPointsEditToolbar>(index)->SetToolBar(RecordFor<CPointsEditToolbar>(record), m_selectionState,
                                                        m_pathItem, m_editableSegments, m_openPath);
        break;
    case BAR_ZOOM: alone(GetBarAs<CZoomToolbar>(index)); break;
    case BAR_MEASURE: alone(GetBarAs<CMeasureToolbar>(index)); break;
    case BAR_FEATURE: alone(GetBarAs<CFeatureToolbar>(index)); break;
    case BAR_LABEL: alone(GetBarAs<CLabelToolbar>(index)); break;
    case BAR_LINE: alone(GetBarAs<CLineToolbar>(index)); break;
    case BAR_SHAPE: withMap(GetBarAs<CShapeToolbar>(index)); break;
    case BAR_LIGHT_SOURCE: alone(GetBarAs<CLightSourceToolbar>(index)); break;
    case BAR_LEGEND: withMap(GetBarAs<CLegendToolbar>(index)); break;
    case BAR_LANDMASS: alone(GetBarAs<CLandmassToolbar>(index)); break;
    case BAR_REGION: alone(GetBarAs<CRegionToolbar>(index)); break;
    case BAR_BOUNDARY: alone(GetBarAs<CBoundaryToolbar>(index)); break;
    case BAR_LAKE: alone(GetBarAs<CLakeToolbar>(index)); break;
    case BAR_RIVER: withMap(GetBarAs<CRiverToolbar>(index)); break;
    case BAR_ROAD: withMap(GetBarAs<CRoadToolbar>(index)); break;
    case BAR_SEAROUTE: alone(GetBarAs<CSearouteToolbar>(index)); break;
    case BAR_RAILROAD: withMap(GetBarAs<CRailroadToolbar>(index)); break;
    case BAR_CONTOUR_REGION: alone(GetBarAs<CContourRegionToolbar>(index)); break;
    case BAR_CORRIDOR: alone(GetBarAs<CCorridorToolbar>(index)); break;
    case BAR_ROOM: withMap(GetBarAs<CRoomToolbar>(index)); break;
    case BAR_CAVE: alone(GetBarAs<CCaveToolbar>(index)); break;
    case BAR_POOL: withMap(GetBarAs<CPoolToolbar>(index)); break;
    case BAR_STRUCTURE: withMap(GetBarAs<CStructureToolbar>(index)); break;
    case BAR_WALL: withMap(GetBarAs<CWallToolbar>(index)); break;
    case BAR_STAIRS: alone(GetBarAs<CStairsToolbar>(index)); break;
    case BAR_ZONE: withMap(GetBarAs<CZoneToolbar>(index)); break;
    case BAR_PATH: withMap(GetBarAs<CPathToolbar>(index)); break;
    case BAR_STREAM: withMap(GetBarAs<CStreamToolbar>(index)); break;
    case BAR_PLOT: withMap(GetBarAs<CPlotToolbar>(index)); break;
    case BAR_BUILDING: withMap(GetBarAs<CBuildingToolbar>(index)); break;
    case BAR_CITY_WALL: withMap(GetBarAs<CCityWallToolbar>(index)); break;
    case BAR_WALL_TOWER: alone(GetBarAs<CWallTowerToolbar>(index)); break;
    case BAR_BRIDGE: alone(GetBarAs<CBridgeToolbar>(index)); break;
    }
}

void CToolOptionsWndWx::SetToolWindow(ToolType type, ToolSubType tool, const CToolSettings* record)
{
    const ToolType kind = type == TOOL_TYPE_CREATE ? TOOL_TYPE_CREATE : TOOL_TYPE_EDIT;
    const int index = BarIndexFor(kind, tool);
    // 1. the record reloads the bar, whether or not the tool changes
    if (record != nullptr && index >= 0)
        LoadBar(index, *record);
    // 2. and 3.
    if (kind == m_toolType && tool == m_tool)
        return;
    m_toolType = kind;
    m_tool = tool;
    // 4. and 5. the bar shown so far leaves the sizer (it is kept), and every bar is hidden
    if (m_sizer == nullptr)
        return;
    if (m_sizer->GetItemCount() > 0)
        m_sizer->Detach(0);
    for (wxWindow* bar : m_bars)
        if (bar != nullptr)
            bar->Hide();
    // 6.
    if (index < 0)
        return;
    wxWindow* bar = GetBar(index);
    m_sizer->Insert(0, bar, 0, wxALIGN_CENTER_VERTICAL, 0);
    bar->Show();
    Layout();
}

template <class F>
void CToolOptionsWndWx::VisitLookBars(F&& visit, int only)
{
    const auto one = [this, only, &visit](int index, auto* type) {
        if (m_bars[index] != nullptr && (only < 0 || only == index))
            visit(static_cast<decltype(type)>(m_bars[index]));
    };
    one(BAR_POINTS_EDIT, static_cast<CPointsEditToolbar*>(nullptr));
    one(BAR_MEASURE, static_cast<CMeasureToolbar*>(nullptr));
    one(BAR_FEATURE, static_cast<CFeatureToolbar*>(nullptr));
    one(BAR_LABEL, static_cast<CLabelToolbar*>(nullptr));
    one(BAR_SHAPE, static_cast<CShapeToolbar*>(nullptr));
    one(BAR_TRANSFORM, static_cast<CTransformToolbar*>(nullptr));
    one(BAR_LIGHT_SOURCE, static_cast<CLightSourceToolbar*>(nullptr));
    one(BAR_LEGEND, static_cast<CLegendToolbar*>(nullptr));
    one(BAR_LANDMASS, static_cast<CLandmassToolbar*>(nullptr));
    one(BAR_REGION, static_cast<CRegionToolbar*>(nullptr));
    one(BAR_BOUNDARY, static_cast<CBoundaryToolbar*>(nullptr));
    one(BAR_LAKE, static_cast<CLakeToolbar*>(nullptr));
    one(BAR_RIVER, static_cast<CRiverToolbar*>(nullptr));
    one(BAR_ROAD, static_cast<CRoadToolbar*>(nullptr));
    one(BAR_RAILROAD, static_cast<CRailroadToolbar*>(nullptr));
    one(BAR_CONTOUR_REGION, static_cast<CContourRegionToolbar*>(nullptr));
    one(BAR_ROOM, static_cast<CRoomToolbar*>(nullptr));
    one(BAR_CAVE, static_cast<CCaveToolbar*>(nullptr));
    one(BAR_POOL, static_cast<CPoolToolbar*>(nullptr));
    one(BAR_STRUCTURE, static_cast<CStructureToolbar*>(nullptr));
    one(BAR_WALL, static_cast<CWallToolbar*>(nullptr));
    one(BAR_STAIRS, static_cast<CStairsToolbar*>(nullptr));
    one(BAR_ZONE, static_cast<CZoneToolbar*>(nullptr));
    one(BAR_PATH, static_cast<CPathToolbar*>(nullptr));
    one(BAR_STREAM, static_cast<CStreamToolbar*>(nullptr));
    one(BAR_PLOT, static_cast<CPlotToolbar*>(nullptr));
    one(BAR_BUILDING, static_cast<CBuildingToolbar*>(nullptr));
    one(BAR_CITY_WALL, static_cast<CCityWallToolbar*>(nullptr));
    one(BAR_WALL_TOWER, static_cast<CWallTowerToolbar*>(nullptr));
}


void CToolOptionsWndWx::SetUISize(UISize size)
{
    m_uiSize = size;
    m_uiSizeSet = true;
    if (m_sizer == nullptr)
        return;
    VisitLookBars([size](auto* bar) { bar->SetUISize(size); });
    Fit();
    Refresh();
    SetLeastSize();
}

void CToolOptionsWndWx::SetAppColorTemp(AppColorTemp temperature)
{
    m_colorTemp = temperature;
    m_colorTempSet = true;
    if (m_sizer == nullptr)
        return;
    VisitLookBars([temperature](auto* bar) { bar->SetAppColorTemp(temperature); });
}
