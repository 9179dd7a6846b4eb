// The routing half of the properties window: records, presets, defaults and sub-kinds into the
// panel of their kind.
#include "windows/PropertiesWndWx.h"

#include <wx/sizer.h>
#include "archive/settings/Theme.h"
#include "panels/AllPropPanels.h"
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
    // The fallback for panels whose UpdateProperties can be called without an argument. A plain
    // function beats a template when both fit equally well, so the overloads below take over for
    // their three panel types. A further overload has to stand above LoadStandard, because the
    // templates find it by ordinary lookup from where they are defined.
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

// Standard loading: indices copied when given; a record differing in its values or flag words,
// or any record while the controls show none yet, assigned (guarded) and reloaded; the lock
// applied when locked, when it differs, or every time.
template <class Panel>
bool LoadStandard(Panel* panel, const CItemProperties* record, std::vector<int>* indices, bool locked,
                  bool lockEveryTime = false)
{
    // A null record and a record of another class both give null here, so the panel, its indices
    // and its lock are left exactly as they were.
    const auto* typed = dynamic_cast<const typename Panel::Record*>(record);
    if (typed == nullptr)
        return false;
    // The indices are copied even when the record turns out equal, so a new selection with the
    // same values gets its own targets without a reload. A null pointer keeps the indices of the
    // load before.
    if (indices != nullptr)
        panel->m_indices = *indices;
    bool changed = false;
    // The records' comparison leaves out their own flag word: a differing word reloads too.
    CPropPanelCore& core = panel->GetCore();
    // recordShown makes the first load go through even when the handed record equals the one the
    // panel was built with; without it the controls would never have been filled from a record.
    if (!core.recordShown || panel->m_properties != *typed || panel->m_properties.m_flags != typed->m_flags) {
        panel->m_properties = *typed;
        // the values a panel's display reads whatever their bits are the handed record's too
        if constexpr (requires { panel->TakeValuesReadWithoutBits(*typed); })
            panel->TakeValuesReadWithoutBits(*typed);
        // From here on an equal record with the same flag word no longer reloads the controls.
        core.recordShown = true;
        ReloadStandard(panel);
        changed = true;
    }
    // With lockEveryTime false, an unlocked load into an unlocked panel skips the call, an
    // unlocked load into a locked panel makes it and so frees the controls, and a locked load
    // makes it each time.
    if (lockEveryTime || locked || panel->m_bLocked != locked)
        panel->LockProperties(locked);
    // Only a reload counts as a change. A load that merely turned the lock on or off returns
    // false, so SetProperties does not lay the pane out again for it.
    return changed;
}

// For panels that do their own comparing, copying and locking and also need to know whether the
// record holds a tool's defaults. Their own answer is passed up as the "changed" result; a record
// of the wrong class counts as unchanged.
template <class Panel>
bool LoadOwnTool(Panel* panel, const CItemProperties* record, bool toolDefaults, std::vector<int>* indices,
                 bool locked)
{
    const auto* typed = dynamic_cast<const typename Panel::Record*>(record);
    return typed != nullptr && panel->SetProperties(*typed, toolDefaults, indices, locked);
}

// The same hand-over for panels whose SetProperties takes no tool flag.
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
    // Both checks come before the first write, so a preset of the wrong class or a locked panel
    // leaves the caller's preset untouched as well.
    if (typed == nullptr || panel->m_bLocked)
        return;
    // This writes to the caller's preset, not to a copy, which is why the parameter is not const.
    // It has to happen before the assignment below, which would otherwise see the name bit still
    // set.
    typed->m_name.ClearFlag(CPropertyName::FLAG_NAME);
    // The compile-time test keeps this line out of the instantiations for other panels, so their
    // records need no m_image member.
    if constexpr (std::is_same_v<Panel, CLandmassPropPanel>)
        typed->m_image.m_flags &= ~CPropertyImage::FLAG_FILE;
    panel->m_properties = *typed;
    // This runs after the assignment on purpose: with every flag set first, the bits cleared above
    // would be on again by the time the values are copied. With keepFlags the panel's record and
    // the preset stay as the assignment left them.
    if (!keepFlags) {
        panel->m_properties.ResetFlags();
        typed->ResetFlags();
    }
    // The update goes out while the controls still show the old values; they catch up in the
    // reload that follows.
    panel->SendPropertiesUpdate(PROPERTY_CHANGE_PRESET, false);
    reload(panel);
}

// The overload for panels with a plain reload. ReloadStandard is a set of overloads and cannot be
// passed by name to a deduced parameter, so a lambda picks the right one for the panel type.
template <class Panel>
void PresetStandard(Panel* panel, CItemProperties* preset, bool keepFlags)
{
    PresetStandard(panel, preset, keepFlags, [](Panel* p) { ReloadStandard(p); });
}

// For panels whose UpdateProperties takes the kind of change. Everything before the reload is the
// same as in PresetStandard.
template <class Panel>
void PresetToolFlag(Panel* panel, CItemProperties* preset, bool keepFlags)
{
    PresetStandard(panel, preset, keepFlags, [](Panel* p) { p->UpdateProperties(PROPERTY_CHANGE_PRESET); });
}

// Neither the lock nor any flag is looked at here; the panel's own SetFromPreset receives the
// typed preset and keepFlags. A preset of another class is dropped without a call.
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

// Fills the panel that belongs to the record's kind and does not switch the window to it. The
// result tells SetProperties whether the pane needs showing or fitting again; false also covers a
// null record, an unlisted kind and a record whose class does not match its kind.
bool CPropertiesWndWx::LoadRecord(const CItemProperties* record, bool toolDefaults, std::vector<int>* indices,
                                  bool locked, bool nameOnly)
{
    if (record == nullptr)
        return false;
    // The kind picks the panel, and each helper then checks the class by a cast, so the two must
    // agree for a load to happen. A new kind needs a case here and, if it takes presets, one in
    // SetFromPreset, plus a line in ForcePropsRefresh.
    switch (record->GetItemType()) {
    case ITEM_CANVAS:
        // A canvas record ignores the indices, the lock and the tool flag, and a successful cast
        // always counts as changed.
        if (const auto* canvas = dynamic_cast<const CCanvasProperties*>(record)) {
            LoadCanvas(GetCanvasPanel(), *canvas);
            return true;
        }
        return false;
    // The one kind that passes lockEveryTime, so its lock is applied again on each load even when
    // nothing differs.
    case ITEM_LANDMASS: return LoadStandard(GetLandmassPanel(), record, indices, locked, true);
    case ITEM_REGION: return LoadStandard(GetRegionPanel(), record, indices, locked);
    case ITEM_BOUNDARY: return LoadStandard(GetBoundaryPanel(), record, indices, locked);
    case ITEM_WATER: return LoadStandard(GetLakePanel(), record, indices, locked);
    case ITEM_RIVER: return LoadOwnTool(GetRiverPanel(), record, toolDefaults, indices, locked);
    case ITEM_ROAD: return LoadOwnTool(GetRoadPanel(), record, toolDefaults, indices, locked);
    case ITEM_TRAVEL_ROUTE: return LoadOwn(GetTravelroutePanel(), record, indices, locked);
    case ITEM_CORRIDOR: return LoadOwnTool(GetCorridorPanel(), record, toolDefaults, indices, locked);
    case ITEM_CLOSED_AREA: return LoadStandard(GetRoomPanel(), record, indices, locked);
    case ITEM_CAVE: return LoadStandard(GetCavePanel(), record, indices, locked);
    case ITEM_POOL: return LoadStandard(GetPoolPanel(), record, indices, locked);
    case ITEM_WALL: return LoadOwnTool(GetWallPanel(), record, toolDefaults, indices, locked);
    case ITEM_STRUCTURE: return LoadStandard(GetStructurePanel(), record, indices, locked);
    case ITEM_STAIRS: return LoadStandard(GetStairPanel(), record, indices, locked);
    case ITEM_DOOR_WINDOW: return LoadStandard(GetDoorWinPanel(), record, indices, locked);
    case ITEM_PATH: return LoadOwnTool(GetPathPanel(), record, toolDefaults, indices, locked);
    case ITEM_STREAM: return LoadOwnTool(GetStreamPanel(), record, toolDefaults, indices, locked);
    case ITEM_ZONE: return LoadStandard(GetZonePanel(), record, indices, locked);
    case ITEM_SHAPE: return LoadStandard(GetShapePanel(), record, indices, locked);
    case ITEM_RAILROAD: return LoadOwn(GetRailroadPanel(), record, indices, locked);
    case ITEM_LINE: return LoadOwn(GetLinePanel(), record, indices, locked);
    case ITEM_PLOT: return LoadStandard(GetPlotPanel(), record, indices, locked);
    case ITEM_BUILDING: return LoadStandard(GetBuildingPanel(), record, indices, locked);
    case ITEM_CITY_WALL: return LoadOwnTool(GetCityWallPanel(), record, toolDefaults, indices, locked);
    case ITEM_WALL_TOWER: return LoadOwn(GetWallTowerPanel(), record, indices, locked);
    case ITEM_BRIDGE: return LoadOwnTool(GetBridgePanel(), record, toolDefaults, indices, locked);
    case ITEM_LIGHT_SOURCE: return LoadOwn(GetLightSourcePanel(), record, indices, locked);
    case ITEM_CONTOUR_REGION: return LoadStandard(GetContourRegionPanel(), record, indices, locked);
    case ITEM_WINDROSE:
        // Counts as changed whatever the copy did, so its title follows the tool flag.
        return LoadOwn(GetWindrosePanel(), record, indices, locked);
    case ITEM_LEGEND: return LoadStandard(GetLegendPanel(), record, indices, locked);
    case ITEM_LABEL: return LoadStandard(GetLabelPanel(), record, indices, locked);
    case ITEM_FEATURE:
        // A combined feature shows only its name, so the feature panel is not loaded at all. False
        // means that this load alone does not bring the window forward; a change of kind in
        // SetProperties still does.
        if (nameOnly && m_featureType == FEATURE_TYPE_COMBINED) {
            GetNameOnlyPanel()->SetName(record->m_name.GetName());
            return false;
        }
        return LoadOwnTool(GetFeaturePanel(), record, toolDefaults, indices, locked);
    case ITEM_LINK: return LoadOwn(GetLinkPanel(), record, indices, locked);
    default: return false;
    }
}

void CPropertiesWndWx::SetProperties(CItemProperties* record, CTheme, bool toolDefaults, std::vector<int>* indices,
                                     bool locked)
{
    if (record == nullptr)
        return;
    const ItemType kind = record->GetItemType();
    // The last argument lets a combined feature go to the name-only panel. The theme parameter has
    // no name and plays no part.
    const bool changed = LoadRecord(record, toolDefaults, indices, locked, true);
    // A different tool flag alone does not pass this test; it reaches the window when the load
    // reports a change. SetPropertyWindow returns early if kind, tool flag and feature type are
    // all unchanged, so FitInside is called here as well: a reloaded panel may have another height
    // than the scrolled area was measured for.
    if (changed || int(kind) != m_shownKind) {
        SetPropertyWindow(kind, toolDefaults);
        FitInside();
    }
}

void CPropertiesWndWx::SetCanvasProperties(CCanvasProperties record)
{
    // The record the shown canvas panel holds already (an open hands it on at each of its steps)
    // changes nothing: the panel is not loaded and drawn again, nor what is being typed into it.
    if (m_shownKind == ITEM_CANVAS) {
        // Compared only while the canvas is the shown kind. From any other kind an equal record
        // still has to go on, because the window must be switched.
        const CCanvasProperties& shown = GetCanvasPanel()->m_properties;
        // (the records' comparison leaves the colours' alpha out; the panel keeps it)
        if (shown == record && shown.m_fill.GetColor().GetValue() == record.m_fill.GetColor().GetValue() &&
            shown.m_texture.GetColor().GetValue() == record.m_texture.GetColor().GetValue())
            return;
    }
    Refresh(true);
    LoadCanvas(GetCanvasPanel(), record);
    // Does nothing if the canvas was already shown without the tool flag and the feature type has
    // not just changed; otherwise it swaps the panel and the title.
    SetPropertyWindow(ITEM_CANVAS, false);
}

// The kind comes from the caller, not from the preset, and a preset whose class does not fit it is
// ignored by the casts in the helpers. Most branches may change the flags of the preset handed in.
// The window is not switched to the panel.
void CPropertiesWndWx::SetFromPreset(CItemProperties* preset, ItemType kind, bool keepFlags)
{
    if (preset == nullptr)
        return;
    switch (kind) {
    // The canvas panel gets the untyped preset and is not told about keepFlags.
    case ITEM_CANVAS: GetCanvasPanel()->SetFromPreset(preset); break;
    case ITEM_LANDMASS: PresetStandard(GetLandmassPanel(), preset, keepFlags); break;
    case ITEM_REGION: PresetStandard(GetRegionPanel(), preset, keepFlags); break;
    case ITEM_BOUNDARY: PresetStandard(GetBoundaryPanel(), preset, keepFlags); break;
    case ITEM_WATER: PresetStandard(GetLakePanel(), preset, keepFlags); break;
    // The kinds sent through PresetToolFlag are those LoadRecord loads with LoadOwnTool, except
    // for features, which take no preset.
    case ITEM_RIVER: PresetToolFlag(GetRiverPanel(), preset, keepFlags); break;
    case ITEM_ROAD: PresetToolFlag(GetRoadPanel(), preset, keepFlags); break;
    case ITEM_TRAVEL_ROUTE: PresetOwn(GetTravelroutePanel(), preset, keepFlags); break;
    case ITEM_CORRIDOR: PresetToolFlag(GetCorridorPanel(), preset, keepFlags); break;
    case ITEM_CLOSED_AREA: PresetStandard(GetRoomPanel(), preset, keepFlags); break;
    case ITEM_CAVE: PresetStandard(GetCavePanel(), preset, keepFlags); break;
    case ITEM_POOL: PresetStandard(GetPoolPanel(), preset, keepFlags); break;
    case ITEM_WALL: PresetToolFlag(GetWallPanel(), preset, keepFlags); break;
    case ITEM_STRUCTURE: PresetStandard(GetStructurePanel(), preset, keepFlags); break;
    case ITEM_STAIRS: PresetStandard(GetStairPanel(), preset, keepFlags); break;
    case ITEM_DOOR_WINDOW: PresetStandard(GetDoorWinPanel(), preset, keepFlags); break;
    case ITEM_PATH: PresetToolFlag(GetPathPanel(), preset, keepFlags); break;
    case ITEM_STREAM: PresetToolFlag(GetStreamPanel(), preset, keepFlags); break;
    case ITEM_ZONE: PresetStandard(GetZonePanel(), preset, keepFlags); break;
    case ITEM_SHAPE: PresetStandard(GetShapePanel(), preset, keepFlags); break;
    case ITEM_RAILROAD: PresetOwn(GetRailroadPanel(), preset, keepFlags); break;
    case ITEM_LINE: PresetOwn(GetLinePanel(), preset, keepFlags); break;
    case ITEM_PLOT: PresetStandard(GetPlotPanel(), preset, keepFlags); break;
    // A building is loaded the standard way but applies presets through its own panel, so a change
    // to PresetStandard does not reach it.
    case ITEM_BUILDING: PresetOwn(GetBuildingPanel(), preset, keepFlags); break;
    case ITEM_CITY_WALL: PresetToolFlag(GetCityWallPanel(), preset, keepFlags); break;
    case ITEM_WALL_TOWER: PresetOwn(GetWallTowerPanel(), preset, keepFlags); break;
    case ITEM_BRIDGE: PresetToolFlag(GetBridgePanel(), preset, keepFlags); break;
    case ITEM_LIGHT_SOURCE: PresetOwn(GetLightSourcePanel(), preset, keepFlags); break;
    case ITEM_CONTOUR_REGION: PresetStandard(GetContourRegionPanel(), preset, keepFlags); break;
    case ITEM_WINDROSE: PresetOwn(GetWindrosePanel(), preset, keepFlags); break;
    case ITEM_LEGEND: PresetStandard(GetLegendPanel(), preset, keepFlags); break;
    case ITEM_LABEL:
        // The label rule: keepFlags not consulted, the name flag untouched.
        if (auto* label = dynamic_cast<CLabelProperties*>(preset); label != nullptr && !GetLabelPanel()->m_bLocked) {
            // Unlike in PresetStandard, the caller's label preset is only read here. The order is
            // the same: copy, send, then redraw the controls.
            GetLabelPanel()->m_properties = *label;
            GetLabelPanel()->SendPropertiesUpdate(PROPERTY_CHANGE_PRESET, false);
            GetLabelPanel()->UpdatePanel();
        }
        break;
    default: break;   // features, links and kinds without a panel take no preset
    }
}

// Runs a default record of each listed kind through LoadRecord, leaving the shown window as it is.
void CPropertiesWndWx::ForcePropsRefresh()
{
    // The null indices keep each standard panel's selection, and the false lock releases a
    // standard panel that was locked. The last false sends the feature record to the real feature
    // panel even while a combined feature is set. The temporaries live until their call returns,
    // which is long enough because the panels copy what they keep.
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
    // The type is stored even while the panel is locked; only the redraw waits, and the controls
    // follow at the next UpdatePanel.
    GetLabelPanel()->m_labelType = type;
    if (!GetLabelPanel()->m_bLocked)
        GetLabelPanel()->UpdatePanel();
}

void CPropertiesWndWx::SetStairType(StairType type)
{
    GetStairPanel()->SetStairType(type);
}

void CPropertiesWndWx::SetBuildingType(BuildingType type, bool layoutNow)
{
    GetBuildingPanel()->SetBuildingType(type, layoutNow);
}

void CPropertiesWndWx::SetFeatureType(FeatureType type, bool layoutNow)
{
    // SetPropertyWindow compares the two types to notice a switch that leaves the kind the same.
    // Going from single to combined gives single against combined, so its early return is not
    // taken; setting combined a second time makes both equal again.
    m_previousFeatureType = m_featureType;
    m_featureType = type;
    GetFeaturePanel()->SetFeatureType(type, layoutNow);
}

void CPropertiesWndWx::AdvanceListItem(FeatureListMode mode)
{
    // The step goes to the list on the visible page: 0 for all, 1 for the user's, 2 for the search
    // results. On any other page nothing moves.
    switch (GetFeaturePanel()->m_currentPage) {
    case 0: GetFeaturePanel()->AdvanceAllListItem(mode); break;
    case 1: GetFeaturePanel()->AdvanceUserListItem(mode); break;
    case 2: GetFeaturePanel()->AdvanceSearchListItem(mode); break;
    default: break;
    }
}

// Returns true if at least one panel had something to send. Only panels already built are visited,
// as one not yet built cannot hold an edit.
bool CPropertiesWndWx::SendWaitingEdits()
{
    // the panels without the shared core send each change as it is made
    bool sent = false;
    // The lambda is instantiated for each panel type, and the requires test drops those without a
    // core at compile time. SendWaiting stands on the left of the "or" so that it runs for each
    // panel; with sent first, the first success would skip all later panels and leave their edits
    // waiting.
    VisitBuiltPanels([&sent](auto* panel) {
        if constexpr (requires { panel->GetCore(); })
            sent = panel->GetCore().SendWaiting() || sent;
    });
    return sent;
}
