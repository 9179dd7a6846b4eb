#include "windows/PropertiesWndWx.h"

#include <algorithm>
#include <type_traits>
#include <utility>
#include <wx/app.h>
#include <wx/aui/aui.h>
#include <wx/choice.h>
#include <wx/combo.h>
#include <wx/combobox.h>
#include <wx/eventfilter.h>
#include <wx/sizer.h>
#include "windows/PaneCaption.h"
#include <wx/toplevel.h>
#include "controls/CollapsibleSleak.h"
#include "controls/ColourPickerInvalidCtrl.h"
#include "controls/ComboSlider.h"
#include "controls/ListArrowWheel.h"
#include "controls/ScrollBarsLeastSize.h"
#include "panels/AllPropPanels.h"
#include "panels/annotation/FeaturePropPanel.h"
#include "panels/annotation/LinePropPanel.h"
#include "panels/annotation/LinkPropPanel.h"
#include "panels/city/BridgePropPanel.h"
#include "panels/city/BuildingPropPanel.h"
#include "panels/city/PlotPropPanel.h"
#include "panels/dungeon/PathPropPanel.h"
#include "panels/overland/RailroadPropPanel.h"
#include "panels/overland/RoadPropPanel.h"
#include "panels/overland/TravelRoutePropPanel.h"

wxIMPLEMENT_DYNAMIC_CLASS(CPropertiesWndWx, wxScrolledWindow);

wxBEGIN_EVENT_TABLE(CPropertiesWndWx, wxScrolledWindow)
    EVT_SCROLLWIN_TOP(CPropertiesWndWx::OnScroll)
    EVT_SCROLLWIN_BOTTOM(CPropertiesWndWx::OnScroll)
    EVT_SCROLLWIN_LINEUP(CPropertiesWndWx::OnScroll)
    EVT_SCROLLWIN_LINEDOWN(CPropertiesWndWx::OnScroll)
    EVT_SCROLLWIN_PAGEUP(CPropertiesWndWx::OnScroll)
    EVT_SCROLLWIN_PAGEDOWN(CPropertiesWndWx::OnScroll)
    EVT_SCROLLWIN_THUMBTRACK(CPropertiesWndWx::OnScroll)
    EVT_SCROLLWIN_THUMBRELEASE(CPropertiesWndWx::OnScroll)
wxEND_EVENT_TABLE()

namespace {

void Finish(wxWindow* panel)
{
    panel->SetExtraStyle(0);
    panel->Hide();
}

template <class T>
void CollectChildren(wxWindow* window, std::vector<T*>& found)
{
    for (wxWindow* child : window->GetChildren()) {
        if (auto* typed = dynamic_cast<T*>(child))
            found.push_back(typed);
        CollectChildren(child, found);
    }
}

// Closes the open slider popup of every combined slider among the windows and their descendants
// (not below a combined slider); closing gives that field the keyboard back. A field whose popup
// is closed is left alone: closing it anyway would take the keyboard from wherever the user had it.
void CollapseComboSliders(wxWindowList windows)
{
    for (wxWindow* window : windows) {
        if (auto* slider = dynamic_cast<wxComboSlider*>(window)) {
            if (slider->IsSliderShown())
                slider->DropHideSlider(true);
        } else if (!window->GetChildren().empty()) {
            CollapseComboSliders(window->GetChildren());
        }
    }
}

// Hands the pane the wheel turned over one of its closed drop-down lists: a list takes the wheel
// for a step through its entries, unseen, where the user meant to scroll the pane. Lists the
// program draws and the toolkit's own (some of which step, as a roof's light source in its
// "Shade" box) are both kept from it.
class ListWheelFilter : public wxEventFilter
{
public:
    explicit ListWheelFilter(CPropertiesWndWx& pane) : m_pane(pane) {}
    int FilterEvent(wxEvent& event) override
    {
        if (event.GetEventType() != wxEVT_MOUSEWHEEL)
            return Event_Skip;
        wxComboCtrlBase* drawn = nullptr;
        wxChoice* choice = nullptr;
        bool inPane = false;
        for (auto* window = wxDynamicCast(event.GetEventObject(), wxWindow); window != nullptr && !inPane;
             window = window->GetParent()) {
            if (window->IsTopLevel())
                return Event_Skip;
            if (drawn == nullptr && choice == nullptr) {
                drawn = dynamic_cast<wxComboCtrlBase*>(window);
                choice = dynamic_cast<wxChoice*>(window);
            }
            inPane = window == &m_pane;
        }
        // an open list of the toolkit's holds the pointer itself and sends the pane nothing
        if ((drawn == nullptr && choice == nullptr) || !inPane || (drawn != nullptr && drawn->IsPopupShown()))
            return Event_Skip;
        m_pane.ScrollByWheel(static_cast<wxMouseEvent&>(event));
        return Event_Processed;
    }

private:
    CPropertiesWndWx& m_pane;
};

} // namespace

CPropertiesWndWx::CPropertiesWndWx() : m_listWheel(std::make_unique<ListWheelFilter>(*this))
{
    wxEvtHandler::AddFilter(m_listWheel.get());
}

CPropertiesWndWx::~CPropertiesWndWx()
{
    wxEvtHandler::RemoveFilter(m_listWheel.get());
}

void CPropertiesWndWx::ScrollByWheel(const wxMouseEvent& wheel)
{
    // whole steps of the wheel, the rest kept for the next turn (a fine wheel sends parts)
    const int delta = wheel.GetWheelDelta() > 0 ? wheel.GetWheelDelta() : 120;
    m_wheelRotation += wheel.GetWheelRotation();
    const int steps = m_wheelRotation / delta;
    m_wheelRotation -= steps * delta;
    if (steps == 0)
        return;
    const int lines = steps * std::max(1, wheel.GetLinesPerAction());
    int x = 0, y = 0;
    GetViewStart(&x, &y);
    // turned away from the user: up, or left on a sideways wheel
    if (wheel.GetWheelAxis() == wxMOUSE_WHEEL_HORIZONTAL)
        Scroll(std::max(0, x + lines), -1);
    else
        Scroll(-1, std::max(0, y - lines));
}

void CPropertiesWndWx::SetImageLists(std::vector<CPreviewImageList*>* texturePreviews, CTileImageList* textures,
                                     CTileImageList* artwork)
{
    m_texturePreviews = texturePreviews;
    m_textureImageList = textures;
    m_artworkImageList = artwork;
}

void CPropertiesWndWx::SetSizes(UISize toolSize, UISize featureSize)
{
    m_uiSize = toolSize;
    m_featureUISize = featureSize;
}

void CPropertiesWndWx::DoSetSize(int x, int y, int width, int height, int sizeFlags)
{
    FitScrollBarsToSize(this, this, width, height, m_scrollBarsFit);
    wxScrolledWindow::DoSetSize(x, y, width, height, sizeFlags);
}

void CPropertiesWndWx::ScrollWindow(int dx, int dy, const wxRect*)
{
    if (dx == 0 && dy == 0)
        return;
    for (wxWindow* child : GetChildren())
        if (!child->IsTopLevel())
            child->Move(child->GetPosition() + wxPoint(dx, dy));
    Refresh();
}

bool CPropertiesWndWx::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    SetExtraStyle(0);
    if ((style & (wxHSCROLL | wxVSCROLL)) == 0)
        style |= wxHSCROLL | wxVSCROLL;
    wxScrolledWindow::Create(parent, id, pos, size, style);
    // Bars drawn over the panel showed only while the pointer moved near them, and covered the
    // header boxes along the panel's right edge: a panel wider than the pane had no visible way
    // to its right part.
    UseScrollBarsBesideContents(this);
    CreateControls();
    GetSizer()->Fit(this);
    SetScrollRate(10, 10);
    return true;
}

void CPropertiesWndWx::CreateControls()
{
    m_mainSizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(m_mainSizer);
    m_createUISize = m_uiSize;
    m_createFeatureUISize = m_featureUISize;
}

template <class Panel>
void CPropertiesWndWx::Adopt(Panel* panel)
{
    Finish(panel);
    if (m_collapseNotShown)
        CollapseNotShownIn(panel);
    // the wheel over the arrow of a list with a field (a label's font sizes) scrolls the pane too
    std::vector<wxComboBox*> typedLists;
    CollectChildren(panel, typedLists);
    for (wxComboBox* list : typedLists)
        SendListArrowWheel(list, [this](const wxMouseEvent& wheel) { ScrollByWheel(wheel); });
    // the name-only panel has no images; the link panel keeps its own look
    if constexpr (!std::is_same_v<Panel, CNameOnlyPropPanel> && !std::is_same_v<Panel, CLinkPropPanel>) {
        if (!m_uiSizeSet && !m_appColorTempSet)
            return;
        if (m_uiSizeSet)
            panel->m_uiSize = m_uiSize;
        if (m_appColorTempSet) {
            panel->m_appColorTemp = m_appColorTemp;
            std::vector<wxColourPickerInvalidCtrl*> buttons;
            CollectChildren(panel, buttons);
            for (wxColourPickerInvalidCtrl* button : buttons)
                button->SetAppColorTemp(m_appColorTemp);
        }
        panel->SetSizedBitmaps();
        panel->SetBitmapsToButtons();
    }
}

template <size_t Row>
wxWindow* CPropertiesWndWx::PanelAt()
{
    using Panel = std::remove_pointer_t<std::tuple_element_t<Row, Panels>>;
    constexpr const PropPanelRow& row = kPropPanels[Row];
    Panel*& slot = std::get<Row>(m_panels);
    if (slot != nullptr)
        return slot;
    if constexpr (row.creation == PanelCreation::Constructor) {
        slot = new Panel(this, row.windowId, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    } else if constexpr (row.creation == PanelCreation::LibraryThenCreate) {
        // the panel is known to the window while it builds its controls
        slot = new Panel();
        slot->m_artworkImageList = m_artworkImageList;
        slot->m_uiSize = m_createUISize;
        slot->m_featureUISize = m_createFeatureUISize;
        slot->SetSizedBitmaps();
        slot->Create(this, row.windowId, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    } else {
        auto* panel = new Panel();
        if constexpr (row.textures) {
            panel->m_texturePreviews = m_texturePreviews;
            panel->m_textureImageList = m_textureImageList;
        }
        panel->Create(this, row.windowId, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
        slot = panel;
    }
    wxASSERT_MSG(wxString(slot->GetClassInfo()->GetClassName()) == wxString(row.panel.data(), row.panel.size()),
                 "the panel class listed for a row is not the row's");
    Adopt(slot);
    return slot;
}

wxWindow* CPropertiesWndWx::PanelInRow(size_t row)
{
    return [this, row]<size_t... Rows>(std::index_sequence<Rows...>) {
        wxWindow* panel = nullptr;
        ((Rows == row ? (void)(panel = PanelAt<Rows>()) : void()), ...);
        return panel;
    }(std::make_index_sequence<std::size(kPropPanels)>());
}

void CPropertiesWndWx::CreateAllPanels()
{
    [this]<size_t... Rows>(std::index_sequence<Rows...>) {
        (PanelAt<Rows>(), ...);
    }(std::make_index_sequence<std::size(kPropPanels)>());
}

wxWindow* CPropertiesWndWx::GetPanel(int kind)
{
    const PropPanelRow* row = PropPanelOfKind(kind);
    return row == nullptr ? nullptr : PanelInRow(size_t(row - kPropPanels));
}

wxWindow* CPropertiesWndWx::GetShownPanel() const
{
    if (m_mainSizer == nullptr || m_mainSizer->GetItemCount() == 0)
        return nullptr;
    return m_mainSizer->GetItem(size_t(0))->GetWindow();
}

void CPropertiesWndWx::SetPropertyWindow(ItemType kind, bool tool)
{
    if (int(kind) == m_shownKind && tool == m_bTool && m_featureType == m_previousFeatureType)
        return;
    m_shownKind = kind;
    m_bTool = tool;
    if (m_mainSizer->GetItemCount() > 0)
        m_mainSizer->Detach(0);
    VisitBuiltPanels([](wxWindow* panel) { panel->Hide(); });

    wxWindow* panel = GetPanel(kind);
    if (kind == ITEM_FEATURE && m_featureType == FEATURE_TYPE_COMBINED)
        panel = GetNameOnlyPanel();
    const PropPanelRow* row = PropPanelOfKind(kind);
    const char* title = row == nullptr ? nullptr : tool ? row->toolTitle : row->title;
    if (panel == nullptr || title == nullptr) {
        SetLabelForType(wxGetTranslation("Properties"));
        return;
    }
    SetLabelForType(wxGetTranslation(title));
    const int proportion = panel == Built<CFeaturePropPanel>() ? 1 : 0;
    m_mainSizer->Insert(0, panel, proportion, wxEXPAND | wxALL, 0);
    panel->Layout();
    panel->Show();
    // The scrolled area of the panel shown before would otherwise stay, with its scroll position:
    // a shorter panel shown after a scroll lay above the visible part, and the pane showed blank.
    FitToShownPanel();
}

void CPropertiesWndWx::FitToShownPanel()
{
    if (GetShownPanel() == nullptr)
        return;
    FitInside();
}

void CPropertiesWndWx::SetLabelForType(const wxString& title)
{
    SetLabel(title);
    wxWindow* top = wxTheApp != nullptr ? wxTheApp->GetTopWindow() : nullptr;
    if (top == nullptr)
        return;
    wxAuiManager* manager = wxAuiManager::GetManager(top);
    if (manager == nullptr || manager->GetManagedWindow() != top)
        return;
    wxAuiPaneInfo& pane = manager->GetPane(this);
    if (!pane.IsOk())
        return;
    pane.Caption(GetLabel());
    if (pane.frame != nullptr) {
        pane.frame->SetLabel(title);
        pane.frame->SetTitle(title);
        // The floating frame's own manager is its pushed event handler.
        if (auto* inner = dynamic_cast<wxAuiManager*>(pane.frame->GetEventHandler())) {
            wxAuiPaneInfo& innerPane = inner->GetPane("Properties");
            if (innerPane.IsOk()) {
                innerPane.Caption(title);
                inner->Update();
            }
        }
    }
    // a docked pane's caption is painted again without laying the frame out
    ShowPaneCaption(*manager, pane);
}

void CPropertiesWndWx::Clear()
{
    SetLabelForType(wxGetTranslation("Properties"));
    VisitBuiltPanels([](wxWindow* panel) { panel->Hide(); });
    m_shownKind = 0;
    m_bTool = false;
    m_featureType = FEATURE_TYPE_SINGLE;
    m_previousFeatureType = FEATURE_TYPE_SINGLE;
}

void CPropertiesWndWx::CollapseNotShown()
{
    // the panels built so far now, those built later as they are built (Adopt): building every
    // panel here would cost each map's open the whole window
    m_collapseNotShown = true;
    VisitBuiltPanels([this](wxWindow* panel) { CollapseNotShownIn(panel); });
}

void CPropertiesWndWx::CollapseNotShownIn(wxWindow* panel)
{
    if (panel != Built<CLinkPropPanel>() && panel != Built<CLinePropPanel>() &&
        panel != Built<CLightSourcePropPanel>() && panel != Built<CTravelroutePropPanel>() &&
        panel != Built<CRailroadPropPanel>() && panel != Built<CNameOnlyPropPanel>()) {
        std::vector<wxCollapsibleSleak*> sections;
        CollectChildren(panel, sections);
        for (wxCollapsibleSleak* section : sections)
            if (section->GetCheckState() == wxCHK_UNCHECKED)
                section->Collapse(true);
    }
    const std::pair<wxWindow*, const char*> always[] = {
        {Built<CFeaturePropPanel>(), "Options"},
        {Built<CFeaturePropPanel>(), "Fill Path Options"},
        {Built<CContourRegionPropPanel>(), "Contours"}};
    for (const auto& [owner, label] : always) {
        if (owner != panel)
            continue;
        std::vector<wxCollapsibleSleak*> sections;
        CollectChildren(panel, sections);
        for (wxCollapsibleSleak* section : sections)
            if (section->GetLabel() == label)
                section->Collapse(true);
    }
}

void CPropertiesWndWx::SetUISize(UISize toolSize)
{
    m_uiSize = toolSize;
    m_uiSizeSet = true;
    VisitBuiltPanels([this, toolSize](auto* panel) {
        // the name-only panel has no images
        if constexpr (!std::is_same_v<std::remove_pointer_t<decltype(panel)>, CNameOnlyPropPanel>) {
            if ((wxWindow*)panel == Built<CLinkPropPanel>())
                return;
            panel->m_uiSize = toolSize;
            panel->SetSizedBitmaps();
            panel->SetBitmapsToButtons();
        }
    });
}

void CPropertiesWndWx::SetAppColorTemp(AppColorTemp temperature)
{
    m_appColorTemp = temperature;
    m_appColorTempSet = true;
    VisitBuiltPanels([this, temperature](auto* panel) {
        if constexpr (!std::is_same_v<std::remove_pointer_t<decltype(panel)>, CNameOnlyPropPanel>) {
            if ((wxWindow*)panel == Built<CLinkPropPanel>())
                return;
            panel->m_appColorTemp = temperature;
            std::vector<wxColourPickerInvalidCtrl*> buttons;
            CollectChildren(panel, buttons);
            for (wxColourPickerInvalidCtrl* button : buttons)
                button->SetAppColorTemp(temperature);
            panel->SetSizedBitmaps();
            panel->SetBitmapsToButtons();
        }
    });
}

void CPropertiesWndWx::ProcessSets(const wxString& featuresFolder, UISize featureSize)
{
    GetFeaturePanel()->ProcessSets(featuresFolder, featureSize);
}

void CPropertiesWndWx::SetAskAboutFolder(bool ask, bool copy)
{
    GetCanvasPanel()->m_bAskAboutFolder = ask;
    GetCanvasPanel()->m_bCopyToFolder = copy;
    GetLandmassPanel()->m_bAskAboutFolder = ask;
    GetLandmassPanel()->m_bCopyToFolder = copy;
}

void CPropertiesWndWx::AUIDockStateChange(bool, wxSize*, wxSize*)
{
    if (m_shownKind == ITEM_FEATURE)
        GetFeaturePanel()->UpdateImageListSearch();
}

bool CPropertiesWndWx::Reparent(wxWindowBase* newParent)
{
    const bool moved = wxScrolledWindow::Reparent(newParent);
    NotifyAuiDockState(this, this, newParent);
    return moved;
}

void CPropertiesWndWx::OnScroll(wxScrollWinEvent& event)
{
    wxWindow* panel = nullptr;
    if (m_shownKind == ITEM_CANVAS)
        panel = GetCanvasPanel();
    else if (m_shownKind == ITEM_FEATURE)
        panel = GetShownPanel();
    else if (GetShownPanel() != nullptr)
        panel = GetPanel(m_shownKind);
    // The keyboard stays where it is: only a field whose slider was open takes it back.
    if (panel != nullptr && panel->IsShown()) {
        wxWindowList children = panel->GetChildren();
        CollapseComboSliders(children);
    }
    event.Skip();
}
