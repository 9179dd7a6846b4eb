// The routing half of the properties window: records, presets, defaults and sub-kinds into the
// panel of their kind.
#include "windows/PropertiesWndWx.h"

#include <wx/sizer.h>
#include "archive/Theme.h"
#include "panels/PropPanelStandIns.h"
#include "panels/annotation/FeaturePropPanel.h"
#include "panels/annotation/LegendPropPanel.h"
#include "panels/annotation/LinePropPanel.h"
#include "panels/annotation/LinkPropPanel.h"
#include "panels/city/BridgePropPanel.h"
#include "panels/city/BuildingPropPanel.h"
#include "panels/city/PlotPropPanel.h"
#include "panels/dungeon/PathPropPanel.h"
#include "panels/overland/RailroadPropPanel.h"
#include "panels/overland/RoadPropPanel.h"
#include "panels/overland/TravelRoutePropPanel.h"

namespace {

// The reload of a panel the window loads itself, by the panel's own operation name.
template <class Panel>
void ReloadStandard(Panel* panel)
{
    panel->UpdateProperties();
}
void ReloadStandard(CLabelPropPanel* panel)
{
    panel->UpdatePanel();
}
void ReloadStandard(CShapePropPanel* panel)
{
    panel->UpdatePanel();
}
void ReloadStandard(CDoorWinPropPanel* panel)
{
    panel->UpdatePropertiesPanel();
}

// Standard loading: indices copied when given; a record differing in its values or flag words
// assigned (guarded) and reloaded; the lock applied when locked, when it differs, or every time.
template <class Panel>
bool LoadStandard(Panel* panel, const CItemProperties* record, std::vector<int>* indices, bool locked,
                  bool lockEveryTime = false)
{
    const auto* typed = dynamic_cast<const typename Panel::Record*>(record);
    if (typed == nullptr)
        return false;
    if (indices != nullptr)
        panel->m_indices = *indices;
    bool changed = false;
    // The records' comparison leaves out their own flag word: a differing word reloads too.
    if (panel->m_properties != *typed || panel->m_properties.m_flags != typed->m_flags) {
        panel->m_properties = *typed;
        ReloadStandard(panel);
        changed = true;
    }
    if (lockEveryTime || locked || panel->m_bLocked != locked)
        panel->LockProperties(locked);
    return changed;
}

template <class Panel>
bool LoadOwnTool(Panel* panel, const CItemProperties* record, bool toolDefaults, std::vector<int>* indices,
                 bool locked)
{
    const auto* typed = dynamic_cast<const typename Panel::Record*>(record);
    return typed != nullptr && panel->SetProperties(*typed, toolDefaults, indices, locked);
}

template <class Panel>
bool LoadOwn(Panel* panel, const CItemProperties* record, std::vector<int>* indices, bool locked)
{
    const auto* typed = dynamic_cast<const typename Panel::Record*>(record);
    return typed != nullptr && panel->SetProperties(*typed, indices, locked);
}

// The standard preset: nothing while locked; the name bit (and a landmass's image file bit)
// cleared; the guarded copy; unless keepFlags every flag set on the copy and the preset; the
// change sent at once; the controls reloaded (as a preset by the panels with a tool flag).
template <class Panel, class Reload>
void PresetStandard(Panel* panel, CItemProperties* preset, bool keepFlags, Reload reload)
{
    auto* typed = dynamic_cast<typename Panel::Record*>(preset);
    if (typed == nullptr || panel->m_bLocked)
        return;
    typed->m_name.ClearFlag(CPropertyName::FLAG_NAME);
    if constexpr (std::is_same_v<Panel, CLandmassPropPanel>)
        typed->m_image.m_flags &= ~CPropertyImage::FLAG_FILE;
    panel->m_properties = *typed;
    if (!keepFlags) {
        panel->m_properties.ResetFlags();
        typed->ResetFlags();
    }
    panel->SendPropertiesUpdate(PROPERTY_CHANGE_PRESET, false);
    reload(panel);
}

template <class Panel>
void PresetStandard(Panel* panel, CItemProperties* preset, bool keepFlags)
{
    PresetStandard(panel, preset, keepFlags, [](Panel* p) { ReloadStandard(p); });
}

template <class Panel>
void PresetToolFlag(Panel* panel, CItemProperties* preset, bool keepFlags)
{
    PresetStandard(panel, preset, keepFlags, [](Panel* p) { p->UpdateProperties(PROPERTY_CHANGE_PRESET); });
}

template <class Panel>
void PresetOwn(Panel* panel, CItemProperties* preset, bool keepFlags)
{
    if (auto* typed = dynamic_cast<typename Panel::Record*>(preset))
        panel->SetFromPreset(typed, keepFlags);
}

void LoadCanvas(CCanvasPropPanel* panel, const CCanvasProperties& record)
{
    panel->SetCanvasProperties(record);
}

} // namespace

bool CPropertiesWndWx::LoadRecord(const CItemProperties* record, bool toolDefaults, std::vector<int>* indices,
                                  bool locked, bool nameOnly)
{
    if (record == nullptr)
        return false;
    switch (record->GetItemType()) {
    case ITEM_CANVAS:
        if (const auto* canvas = dynamic_cast<const CCanvasProperties*>(record)) {
            LoadCanvas(m_pCanvasPanel, *canvas);
            return true;
        }
        return false;
    case ITEM_LANDMASS: return LoadStandard(m_pLandmassPanel, record, indices, locked, true);
    case ITEM_REGION: return LoadStandard(m_pRegionPanel, record, indices, locked);
    case ITEM_BOUNDARY: return LoadStandard(m_pBoundaryPanel, record, indices, locked);
    case ITEM_WATER: return LoadStandard(m_pLakePanel, record, indices, locked);
    case ITEM_RIVER: return LoadOwnTool(m_pRiverPanel, record, toolDefaults, indices, locked);
    case ITEM_ROAD: return LoadOwnTool(m_pRoadPanel, record, toolDefaults, indices, locked);
    case ITEM_TRAVEL_ROUTE: return LoadOwn(m_pTravelroutePanel, record, indices, locked);
    case ITEM_CORRIDOR: return LoadOwnTool(m_pCorridorPanel, record, toolDefaults, indices, locked);
    case ITEM_CLOSED_AREA: return LoadStandard(m_pRoomPanel, record, indices, locked);
    case ITEM_CAVE: return LoadStandard(m_pCavePanel, record, indices, locked);
    case ITEM_POOL: return LoadStandard(m_pPoolPanel, record, indices, locked);
    case ITEM_WALL: return LoadOwnTool(m_pWallPanel, record, toolDefaults, indices, locked);
    case ITEM_STRUCTURE: return LoadStandard(m_pStructurePanel, record, indices, locked);
    case ITEM_STAIRS: return LoadStandard(m_pStairPanel, record, indices, locked);
    case ITEM_DOOR_WINDOW: return LoadStandard(m_pDoorWinPanel, record, indices, locked);
    case ITEM_PATH: return LoadOwnTool(m_pPathPanel, record, toolDefaults, indices, locked);
    case ITEM_STREAM: return LoadOwnTool(m_pStreamPanel, record, toolDefaults, indices, locked);
    case ITEM_ZONE: return LoadStandard(m_pZonePanel, record, indices, locked);
    case ITEM_SHAPE: return LoadStandard(m_pShapePanel, record, indices, locked);
    case ITEM_RAILROAD: return LoadOwn(m_pRailroadPanel, record, indices, locked);
    case ITEM_LINE: return LoadOwn(m_pLinePanel, record, indices, locked);
    case ITEM_PLOT: return LoadStandard(m_pPlotPanel, record, indices, locked);
    case ITEM_BUILDING: return LoadStandard(m_pBuildingPanel, record, indices, locked);
    case ITEM_CITY_WALL: return LoadOwnTool(m_pCityWallPanel, record, toolDefaults, indices, locked);
    case ITEM_WALL_TOWER: return LoadOwn(m_pWallTowerPanel, record, indices, locked);
    case ITEM_BRIDGE: return LoadOwnTool(m_pBridgePanel, record, toolDefaults, indices, locked);
    case ITEM_LIGHT_SOURCE: return LoadOwn(m_pLightSourcePanel, record, indices, locked);
    case ITEM_CONTOUR_REGION: return LoadStandard(m_pContourRegionPanel, record, indices, locked);
    case ITEM_WINDROSE:
        // Counts as changed whatever the copy did, so its title follows the tool flag.
        return LoadOwn(m_pWindrosePanel, record, indices, locked);
    case ITEM_LEGEND: return LoadStandard(m_pLegendPanel, record, indices, locked);
    case ITEM_LABEL: return LoadStandard(m_pLabelPanel, record, indices, locked);
    case ITEM_FEATURE:
        if (nameOnly && m_featureType == FEATURE_TYPE_COMBINED) {
            m_pNameOnlyPanel->SetName(record->m_name.GetName());
            return false;
        }
        return LoadOwnTool(m_pFeaturePanel, record, toolDefaults, indices, locked);
    case ITEM_LINK: return LoadOwn(m_pLinkPanel, record, indices, locked);
    default: return false;
    }
}

void CPropertiesWndWx::SetProperties(CItemProperties* record, CTheme, bool toolDefaults, std::vector<int>* indices,
                                     bool locked)
{
    if (record == nullptr)
        return;
    const ItemType kind = record->GetItemType();
    const bool changed = LoadRecord(record, toolDefaults, indices, locked, true);
    if (changed || int(kind) != m_shownKind) {
        SetPropertyWindow(kind, toolDefaults);
        FitInside();
    }
}

void CPropertiesWndWx::SetCanvasProperties(CCanvasProperties record)
{
    Refresh(true);
    LoadCanvas(m_pCanvasPanel, record);
    SetPropertyWindow(ITEM_CANVAS, false);
}

void CPropertiesWndWx::SetFromPreset(CItemProperties* preset, ItemType kind, bool keepFlags)
{
    if (preset == nullptr)
        return;
    switch (kind) {
    case ITEM_CANVAS: m_pCanvasPanel->SetFromPreset(preset); break;
    case ITEM_LANDMASS: PresetStandard(m_pLandmassPanel, preset, keepFlags); break;
    case ITEM_REGION: PresetStandard(m_pRegionPanel, preset, keepFlags); break;
    case ITEM_BOUNDARY: PresetStandard(m_pBoundaryPanel, preset, keepFlags); break;
    case ITEM_WATER: PresetStandard(m_pLakePanel, preset, keepFlags); break;
    case ITEM_RIVER: PresetToolFlag(m_pRiverPanel, preset, keepFlags); break;
    case ITEM_ROAD: PresetToolFlag(m_pRoadPanel, preset, keepFlags); break;
    case ITEM_TRAVEL_ROUTE: PresetOwn(m_pTravelroutePanel, preset, keepFlags); break;
    case ITEM_CORRIDOR: PresetToolFlag(m_pCorridorPanel, preset, keepFlags); break;
    case ITEM_CLOSED_AREA: PresetStandard(m_pRoomPanel, preset, keepFlags); break;
    case ITEM_CAVE: PresetStandard(m_pCavePanel, preset, keepFlags); break;
    case ITEM_POOL: PresetStandard(m_pPoolPanel, preset, keepFlags); break;
    case ITEM_WALL: PresetToolFlag(m_pWallPanel, preset, keepFlags); break;
    case ITEM_STRUCTURE: PresetStandard(m_pStructurePanel, preset, keepFlags); break;
    case ITEM_STAIRS: PresetStandard(m_pStairPanel, preset, keepFlags); break;
    case ITEM_DOOR_WINDOW: PresetStandard(m_pDoorWinPanel, preset, keepFlags); break;
    case ITEM_PATH: PresetToolFlag(m_pPathPanel, preset, keepFlags); break;
    case ITEM_STREAM: PresetToolFlag(m_pStreamPanel, preset, keepFlags); break;
    case ITEM_ZONE: PresetStandard(m_pZonePanel, preset, keepFlags); break;
    case ITEM_SHAPE: PresetStandard(m_pShapePanel, preset, keepFlags); break;
    case ITEM_RAILROAD: PresetOwn(m_pRailroadPanel, preset, keepFlags); break;
    case ITEM_LINE: PresetOwn(m_pLinePanel, preset, keepFlags); break;
    case ITEM_PLOT: PresetStandard(m_pPlotPanel, preset, keepFlags); break;
    case ITEM_BUILDING: PresetOwn(m_pBuildingPanel, preset, keepFlags); break;
    case ITEM_CITY_WALL: PresetToolFlag(m_pCityWallPanel, preset, keepFlags); break;
    case ITEM_WALL_TOWER: PresetOwn(m_pWallTowerPanel, preset, keepFlags); break;
    case ITEM_BRIDGE: PresetToolFlag(m_pBridgePanel, preset, keepFlags); break;
    case ITEM_LIGHT_SOURCE: PresetOwn(m_pLightSourcePanel, preset, keepFlags); break;
    case ITEM_CONTOUR_REGION: PresetStandard(m_pContourRegionPanel, preset, keepFlags); break;
    case ITEM_WINDROSE: PresetOwn(m_pWindrosePanel, preset, keepFlags); break;
    case ITEM_LEGEND: PresetStandard(m_pLegendPanel, preset, keepFlags); break;
    case ITEM_LABEL:
        // The label rule: keepFlags not consulted, the name flag untouched.
        if (auto* label = dynamic_cast<CLabelProperties*>(preset); label != nullptr && !m_pLabelPanel->m_bLocked) {
            m_pLabelPanel->m_properties = *label;
            m_pLabelPanel->SendPropertiesUpdate(PROPERTY_CHANGE_PRESET, false);
            m_pLabelPanel->UpdatePanel();
        }
        break;
    default: break;   // features, links and kinds without a panel take no preset
    }
}

void CPropertiesWndWx::ForcePropsRefresh()
{
    const auto load = [this](const CItemProperties& record) { LoadRecord(&record, true, nullptr, false, false); };
    load(CCanvasProperties());
    load(CLinkProperties());
    load(CFeatureProperties());
    load(CLabelProperties());
    load(CLineProperties());
    load(CShapeProperties());
    load(CLightSourceProperties());
    load(CWindroseProperties());
    load(CLegendProperties());
    load(CLandmassProperties());
    load(CRegionProperties());
    load(CContourRegionProperties());
    load(CBoundaryProperties());
    load(CLakeProperties());
    load(CRiverProperties());
    load(CRoadProperties());
    load(CSearouteProperties());
    load(CRailroadProperties());
    load(CCorridorProperties());
    load(CRoomProperties());
    load(CCaveProperties());
    load(CPoolProperties());
    load(CStructureProperties());
    load(CWallProperties());
    load(CStairsProperties());
    load(CDoorWinProperties());
    load(CZoneProperties());
    load(CPathProperties());
    load(CStreamProperties());
    load(CPlotProperties());
    load(CBuildingProperties());
    load(CCityWallProperties());
    load(CWallTowerProperties());
    load(CBridgeProperties());
}

void CPropertiesWndWx::SetLabelType(LabelType type)
{
    m_pLabelPanel->m_labelType = type;
    if (!m_pLabelPanel->m_bLocked)
        m_pLabelPanel->UpdatePanel();
}

void CPropertiesWndWx::SetStairType(StairType type)
{
    m_pStairPanel->SetStairType(type);
}

void CPropertiesWndWx::SetBuildingType(BuildingType type, bool layoutNow)
{
    m_pBuildingPanel->SetBuildingType(type, layoutNow);
}

void CPropertiesWndWx::SetFeatureType(FeatureType type, bool layoutNow)
{
    m_previousFeatureType = m_featureType;
    m_featureType = type;
    m_pFeaturePanel->SetFeatureType(type, layoutNow);
}

void CPropertiesWndWx::AdvanceListItem(FeatureListMode mode)
{
    switch (m_pFeaturePanel->m_currentPage) {
    case 0: m_pFeaturePanel->AdvanceAllListItem(mode); break;
    case 1: m_pFeaturePanel->AdvanceUserListItem(mode); break;
    case 2: m_pFeaturePanel->AdvanceSearchListItem(mode); break;
    default: break;
    }
}
