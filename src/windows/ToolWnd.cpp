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
const GroupRow kGroups[4] = {
    {6001, "Basic Tools"}, {6018, "Overland Tools"}, {6028, "Dungeon Tools"}, {6040, "City Tools"}};

// The docking manager of the application's top window, when it manages that window.
wxAuiManager* TopManager()
{
    wxWindow* top = wxTheApp != nullptr ? wxTheApp->GetTopWindow() : nullptr;
    if (top == nullptr)
        return nullptr;
    wxAuiManager* manager = wxAuiManager::GetManager(top);
    return manager != nullptr && manager->GetManagedWindow() == top ? manager : nullptr;
}

} // namespace

wxBEGIN_EVENT_TABLE(CToolWnd, wxPanel)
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
    wxPanel::Create(parent, id, pos, size, style, "panel");
    CreateControls();
    SetLabel(_("Tools"));
    const wxSize fit = GetSizer()->ComputeFittingClientSize(this);
    GetSizer()->Fit(this);
    SizeFloatingFrame(fit, false);
    InitDialog();
}

wxString CToolWnd::GetImageName(int slot, int size)
{
    static const char* const suffixes[3] = {"", "MD", "LG"};
    if (slot < 0 || slot >= kToolCount || size < 0 || size > 2)
        return wxString();
    return wxString("/Toolwnd Buttons/") + kImageNames[slot] + suffixes[size];
}

void CToolWnd::CreateControls()
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(sizer);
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
    m_currentTool = tool;
    if (tool == kNoTool) {
        SelectNone();
        return;
    }
    m_buttons[tool]->SetValue(true);
}

void CToolWnd::ToolClicked(int tool, int kind)
{
    SelectNone();
    m_currentTool = tool;
    m_buttons[tool]->SetValue(true);
    wxWindow* top = wxTheApp != nullptr ? wxTheApp->GetTopWindow() : nullptr;
    if (top == nullptr)
        return;
    auto* event = new wxCommandEvent(UWM_TOOL_SELECTION, 0);
    event->SetInt(tool);
    event->SetExtraLong(kind);
    wxQueueEvent(top, event);
}

void CToolWnd::GroupChanged(wxCollapsiblePaneEvent& event)
{
    const int width = GetSize().x;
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
            if (m_toolBitmaps[row.slot].IsOk())
                button->SetBitmap(m_toolBitmaps[row.slot]);
            button->SetBitmapPosition(wxLEFT);
        }
        for (const ButtonRow& row : kButtons) {
            if (row.group != pair && row.group != pair + 1)
                continue;
            wxBitmapToggleButton* button = m_buttons[row.tool];
            button->InvalidateBestSize();
            button->SetSize(button->GetBestSize());
        }
        for (const int g : {pair, pair + 1}) {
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
        pane.BestSize(size);
        pane.MinSize(size);
        SetSize(wxDefaultCoord, wxDefaultCoord, size.x, size.y, wxSIZE_USE_EXISTING);
        if (update)
            manager->Update();
        return;
    }
    if (pane.frame == nullptr)
        return;
    pane.FloatingSize(size);
    pane.MinSize(size);
    pane.frame->SetMinClientSize(pane.min_size);
    pane.frame->SetSize(pane.floating_pos.x, pane.floating_pos.y, size.x, size.y, wxSIZE_FORCE);
}

void CToolWnd::AUIDockStateChange(bool floating, wxSize* bestSize, wxSize* minSize)
{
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
    const bool moved = wxPanel::Reparent(newParent);
    NotifyAuiDockState(this, this, newParent);
    return moved;
}
