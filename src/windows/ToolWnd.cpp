/*
 * Builds the tool palette from one button table and keeps the press state, the images and the
 * docked or floating size in step. A click goes through ToolClicked to the top window as a queued
 * event, while SelectTool changes the buttons only. Changes of the contents, by a collapsed group
 * or new images, are measured with the sizer and end in SizeFloatingFrame, which writes the
 * docking pane. Resizes of the palette or its parent reach the same method through FitToRoomLater
 * and FitToRoom. These paths share m_dockedContents, the size wanted before any cut to the frame's
 * room.
 */
#include "windows/ToolWnd.h"

#include <algorithm>
#include <wx/app.h>
#include <wx/aui/aui.h>
#include <wx/sizer.h>
#include <wx/tglbtn.h>
#include "controls/CollapsibleSleak.h"
#include "controls/ResourceImages.h"
#include "view/ViewEvents.h"

namespace {

// The tool indexes m_buttons and the slot indexes kImageNames and m_toolBitmaps; the two are
// separate numberings and must not be swapped. The click handler's name is left out, since the
// event table and the class expand it from the same list.
struct ButtonRow {
    int group;
    int id;
    const char* tip;
    int tool;
    int kind;
    int slot;
};

const ButtonRow kButtons[] = {
#define VLT_TOOLWND_ROW(group, id, tip, handler, tool, kind, slot) {group, id, tip, tool, kind, slot},
    VLT_TOOLWND_BUTTONS(VLT_TOOLWND_ROW)
#undef VLT_TOOLWND_ROW
};

// Image base names by slot.
const char* const kImageNames[CToolWnd::kToolCount] = {
    "SelectTool", "BoxselectTool", "TransformTool", "PointsTool", "ZoomTool", "PanTool", "MeasureTool",
    "FractureTool", "LabelTool", "LineTool", "ShapeTool", "LinkTool", "FeatureTool", "LightSourceTool",
    "WindroseTool", "LegendTool", "RiverTool", "RoadTool", "SearouteTool", "RailroadTool", "LandmassTool",
    "LakeTool", "RegionTool", "BoundaryTool", "ContourTool", "CorridorTool", "RoomTool", "CaveTool",
    "WallTool", "StructuralTool", "StairTool", "PoolTool", "DoorWinTool", "AreaTool", "PathTool",
    "StreamTool", "PlotsTool", "BuildingTool", "CastleWallTool", "WallTowerTool", "BridgeTool"};

struct GroupRow {
    int id;
    const char* label;
};
// Indexed by the group number of a button row. The ids appear again in the event table, so both
// places change together.
const GroupRow kGroups[4] = {
    {6001, "Basic Tools"}, {6018, "Overland Tools"}, {6028, "Dungeon Tools"}, {6040, "City Tools"}};

// The docking manager of the application's top window, when it manages that window.
wxAuiManager* TopManager()
{
    wxWindow* top = wxTheApp != nullptr ? wxTheApp->GetTopWindow() : nullptr;
    if (top == nullptr)
        return nullptr;
    // The manager is found by an event and may be one that manages another window, hence the
    // comparison that follows.
    wxAuiManager* manager = wxAuiManager::GetManager(top);
    return manager != nullptr && manager->GetManagedWindow() == top ? manager : nullptr;
}

} // namespace

// The buttons are children of the groups' panes, not of the palette; their command events climb to
// it, so entries by id are enough as long as the ids stay distinct.
wxBEGIN_EVENT_TABLE(CToolWnd, wxScrolledWindow)
    EVT_INIT_DIALOG(CToolWnd::OnInitDialog)
    EVT_COLLAPSIBLEPANE_CHANGED(6001, CToolWnd::OnGroupBasicPaneChanged)
    EVT_COLLAPSIBLEPANE_CHANGED(6018, CToolWnd::OnGroupOverlandPaneChanged)
    EVT_COLLAPSIBLEPANE_CHANGED(6028, CToolWnd::OnGroupDungeonPaneChanged)
    EVT_COLLAPSIBLEPANE_CHANGED(6040, CToolWnd::OnGroupCityPaneChanged)
#define VLT_TOOLWND_ENTRY(group, id, tip, handler, tool, kind, slot) EVT_TOGGLEBUTTON(id, CToolWnd::handler)
    VLT_TOOLWND_BUTTONS(VLT_TOOLWND_ENTRY)
#undef VLT_TOOLWND_ENTRY
    EVT_SIZE(CToolWnd::OnSize)
wxEND_EVENT_TABLE()

CToolWnd::CToolWnd(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    SetExtraStyle(0);
    wxScrolled<wxPanel>::Create(parent, id, pos, size, style | wxVSCROLL, "panel");
    // up and down only; the desktop's bar over the buttons' right margin, so that the palette
    // keeps its width (and the map its room) when it scrolls
    SetScrollRate(0, 10);
    ShowScrollbars(wxSHOW_SB_NEVER, wxSHOW_SB_DEFAULT);
    CreateControls();
    SetLabel(_("Tools"));
    const wxSize fit = GetSizer()->ComputeFittingClientSize(this);
    GetSizer()->Fit(this);
    // The pane is looked up by window: as long as the manager has none for the palette, this call
    // changes nothing.
    SizeFloatingFrame(fit, false);
    // Runs OnInitDialog at once, which sets the tool tips and so needs the buttons CreateControls
    // has made.
    InitDialog();
    // the room a docked palette has follows the frame's height
    if (parent != nullptr)
        parent->Bind(wxEVT_SIZE, &CToolWnd::OnFrameSize, this);
}

wxString CToolWnd::GetImageName(int slot, int size)
{
    static const char* const suffixes[3] = {"", "MD", "LG"};
    if (slot < 0 || slot >= kToolCount || size < 0 || size > 2)
        return wxString();
    // Slot 0 at size 1 gives "/Toolwnd Buttons/SelectToolMD".
    return wxString("/Toolwnd Buttons/") + kImageNames[slot] + suffixes[size];
}

void CToolWnd::CreateControls()
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(sizer);
    // Comes before the loop because each button takes its image as it is constructed.
    SetSizedBitmaps();
    wxFlexGridSizer* grids[4] = {};
    for (int g = 0; g < 4; ++g) {
        auto* group = new wxCollapsibleSleak();
        group->Create(this, kGroups[g].id, wxGetTranslation(kGroups[g].label), wxDefaultPosition, wxDefaultSize,
                      wxCP_DEFAULT_STYLE, wxDefaultValidator, "collapsiblePane");
        group->ShowCheckbox(false);
        group->Collapse(false);
        sizer->Add(group, 0, wxEXPAND | wxALL, 2);
        auto* paneSizer = new wxBoxSizer(wxVERTICAL);
        group->GetPane()->SetSizer(paneSizer);
        // Three columns and as many rows as needed: the 16 basic buttons fill five rows and put
        // one in a sixth.
        grids[g] = new wxFlexGridSizer(0, 3, 2, 2);
        paneSizer->Add(grids[g], 0, wxEXPAND | wxALL, 2);
        m_groups[g] = group;
        for (const ButtonRow& row : kButtons) {
            if (row.group != g)
                continue;
            auto* button = new wxBitmapToggleButton(group->GetPane(), row.id, m_toolBitmaps[row.slot],
                                                    wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT,
                                                    wxDefaultValidator, "check");
            button->SetValue(false);
            grids[g]->Add(button, 0, wxALIGN_CENTER_HORIZONTAL | wxALIGN_CENTER_VERTICAL, 0);
            // SelectNone and SetBitmapsToButtons use the entries without a null test, so the list
            // must hold a row for each tool value from 0 to 40.
            m_buttons[row.tool] = button;
        }
    }
    sizer->AddSpacer(18);
}

wxBitmapToggleButton* CToolWnd::GetToolButton(int tool) const
{
    return tool >= 0 && tool < kToolCount ? m_buttons[tool] : nullptr;
}

void CToolWnd::SelectNone()
{
    m_currentTool = kNoTool;
    for (wxBitmapToggleButton* button : m_buttons) {
        // Setting the value in code sends no toggle event, so this does not come back as a click.
        button->SetValue(false);
        button->Enable(true);
    }
}

void CToolWnd::SelectTool(int tool)
{
    if (tool < 0 || tool >= kToolCount)
        tool = kNoTool;
    if (tool == m_currentTool)
        return;
    SelectNone();
    // Set after SelectNone, which has just reset it to kNoTool.
    m_currentTool = tool;
    if (tool == kNoTool) {
        SelectNone();
        return;
    }
    m_buttons[tool]->SetValue(true);
}

void CToolWnd::ToolClicked(int tool, int kind)
{
    // A click on the pressed button has already released it by toggling. SelectTool would return
    // early for the unchanged tool and leave it so; releasing all and pressing again restores it.
    SelectNone();
    m_currentTool = tool;
    m_buttons[tool]->SetValue(true);
    wxWindow* top = wxTheApp != nullptr ? wxTheApp->GetTopWindow() : nullptr;
    if (top == nullptr)
        return;
    auto* event = new wxCommandEvent(UWM_TOOL_SELECTION, 0);
    event->SetInt(tool);
    event->SetExtraLong(kind);
    // the palette as the sender: the frame tells a click from the view's own requests
    event->SetEventObject(this);
    // The queue takes ownership of the event, which is handled only after this click handler has
    // returned.
    wxQueueEvent(top, event);
}

void CToolWnd::GroupChanged(wxCollapsiblePaneEvent& event)
{
    // docked, the width last asked for (the docking manager may have given the window more)
    wxAuiManager* manager = TopManager();
    const bool docked = manager != nullptr && manager->GetPane(this).IsOk() && !manager->GetPane(this).IsFloating() &&
                        m_dockedContents.x > 0;
    // Read before Fit below changes the window's size. With 120 asked for and 140 given by the
    // manager, a docked palette goes on asking for 120 and does not grow with each toggle.
    const int width = docked ? m_dockedContents.x : GetSize().x;
    const wxSize fit = GetSizer()->ComputeFittingClientSize(this);
    GetSizer()->Fit(this);
    SizeFloatingFrame(wxSize(std::max(width, fit.x), fit.y), false);
    event.Skip();
}

void CToolWnd::OnInitDialog(wxInitDialogEvent& event)
{
    for (const ButtonRow& row : kButtons)
        m_buttons[row.tool]->SetToolTip(wxGetTranslation(row.tip));
    event.Skip();
}

void CToolWnd::OnSize(wxSizeEvent& event)
{
    event.Skip();
    // laid out taller than the room below it (by a writer of the pane's sizes that does not cut
    // them), or cut while the room grew: fitted again once the layout is done
    FitToRoomLater();
}

void CToolWnd::OnFrameSize(wxSizeEvent& event)
{
    event.Skip();
    FitToRoomLater();
}

void CToolWnd::FitToRoomLater()
{
    // A burst of size events while a fit is waiting leads to one fit.
    if (m_fitToRoomPending)
        return;
    m_fitToRoomPending = true;
    // after what the frame queued on the same change (its tool bars wrapped again, which moves
    // the palette's top)
    CallAfter([this] {
        CallAfter([this] {
            // Cleared before fitting, so that a resize caused by the fit can ask for another pass;
            // the comparison in FitToRoom ends the cycle once the pane holds the right sizes.
            m_fitToRoomPending = false;
            FitToRoom();
        });
    });
}

void CToolWnd::FitToRoom()
{
    wxAuiManager* manager = TopManager();
    if (manager == nullptr || GetSizer() == nullptr)
        return;
    wxAuiPaneInfo& pane = manager->GetPane(this);
    if (!pane.IsOk() || pane.IsFloating() || !pane.IsShown())
        return;
    const wxSize fit = GetSizer()->ComputeFittingClientSize(this);
    // Measured anew from the sizer, not from the cut size, so the palette can grow back: contents
    // 900 high in a room of 600 are docked at 600, and at 900 once the room is 1000.
    const wxSize contents(std::max(fit.x, m_dockedContents.x), fit.y);
    const wxSize docked = DockedSize(contents);
    // the window's own size is the docking manager's (it may keep a pixel for its layout)
    if (pane.best_size == docked && pane.min_size == docked)
        return;
    SizeFloatingFrame(contents, true);
}

wxSize CToolWnd::DockedSize(wxSize contents) const
{
    wxAuiManager* manager = TopManager();
    wxWindow* frame = manager != nullptr ? manager->GetManagedWindow() : nullptr;
    if (frame == nullptr || GetParent() != frame)
        return contents;
    // The position is relative to the parent, hence the test above that the parent is the managed
    // frame. A client height of 700 with the palette's top at 60 leaves 640.
    const int room = frame->GetClientSize().y - GetPosition().y;
    if (room <= 0 || contents.y <= room)
        return contents;
    return wxSize(contents.x, room);
}

void CToolWnd::SetSizedBitmaps()
{
    if (m_uiSize < 0 || m_uiSize > 2)
        return;
    for (int slot = 0; slot < kToolCount; ++slot)
        m_toolBitmaps[slot] = LoadResourceImage(GetImageName(slot, m_uiSize));
}

void CToolWnd::SetUISize(UISize size)
{
    m_uiSize = size;
    SetSizedBitmaps();
    SetBitmapsToButtons();
}

void CToolWnd::SetBitmapsToButtons()
{
    // Basic and Overland first, then Dungeon and City.
    for (const int pair : {0, 2}) {
        for (const ButtonRow& row : kButtons) {
            if (row.group != pair && row.group != pair + 1)
                continue;
            wxBitmapToggleButton* button = m_buttons[row.tool];
            // An image that failed to load leaves the button with the one it has.
            if (m_toolBitmaps[row.slot].IsOk())
                button->SetBitmap(m_toolBitmaps[row.slot]);
            button->SetBitmapPosition(wxLEFT);
        }
        for (const ButtonRow& row : kButtons) {
            if (row.group != pair && row.group != pair + 1)
                continue;
            wxBitmapToggleButton* button = m_buttons[row.tool];
            // The cached best size may still be that of the former image.
            button->InvalidateBestSize();
            button->SetSize(button->GetBestSize());
        }
        for (const int g : {pair, pair + 1}) {
            // From the inside out: the group's best size depends on its pane, and the pane's on
            // the buttons sized above.
            m_groups[g]->GetPane()->InvalidateBestSize();
            m_groups[g]->GetPane()->Fit();
            m_groups[g]->InvalidateBestSize();
            m_groups[g]->Fit();
        }
    }
    const wxSize fit = GetSizer()->ComputeFittingClientSize(this);
    GetSizer()->Fit(this);
    SizeFloatingFrame(fit, true);
    Layout();
    Refresh(true);
}

void CToolWnd::SizeFloatingFrame(wxSize size, bool update, bool)
{
    wxAuiManager* manager = TopManager();
    if (manager == nullptr)
        return;
    wxAuiPaneInfo& pane = manager->GetPane(this);
    if (!pane.IsOk())
        return;
    if (!pane.IsFloating()) {
        // Kept uncut, for GroupChanged to take the width from and FitToRoom to compare with.
        m_dockedContents = size;
        const wxSize docked = DockedSize(size);
        pane.BestSize(docked);
        pane.MinSize(docked);
        SetSize(wxDefaultCoord, wxDefaultCoord, docked.x, docked.y, wxSIZE_USE_EXISTING);
        // Sets the scrolled area from the sizer, so that contents cut off by the docked height can
        // be reached by scrolling.
        FitInside();
        if (update)
            manager->Update();
        return;
    }
    // A zero width tells GroupChanged that no docked width is known.
    m_dockedContents = wxSize();
    if (pane.frame == nullptr)
        return;
    pane.FloatingSize(size);
    pane.MinSize(size);
    // The minimum goes first, as an older and larger one could keep the frame from shrinking.
    pane.frame->SetMinClientSize(pane.min_size);
    pane.frame->SetSize(pane.floating_pos.x, pane.floating_pos.y, size.x, size.y, wxSIZE_FORCE);
}

void CToolWnd::AUIDockStateChange(bool floating, wxSize* bestSize, wxSize* minSize)
{
    // Floating, the palette sizes its pane and frame itself; docked, it only hands its full size,
    // not cut to the room, to the caller, who may pass null for either.
    const wxSize fit = GetSizer()->ComputeFittingClientSize(this);
    if (floating) {
        GetSizer()->Fit(this);
        SizeFloatingFrame(fit, false);
        return;
    }
    if (bestSize != nullptr)
        *bestSize = fit;
    if (minSize != nullptr)
        *minSize = fit;
}

bool CToolWnd::Reparent(wxWindowBase* newParent)
{
    const bool moved = wxScrolled<wxPanel>::Reparent(newParent);
    // Told after the move, so that DockedSize already sees the new parent.
    NotifyAuiDockState(this, this, newParent);
    return moved;
}
