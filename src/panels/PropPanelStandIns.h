#pragma once
// TODO: stand-ins for the property panels not built yet, which later work builds one by one in src/panels
// (each replacing its class here). Each is a hidden child panel with the class name, window id
// and operations the properties window relies on: its copy of a record of its kind, the selected
// indices, the lock state, the tool flag where it has one, its look, its collapsible sections
// (with a combined slider and a colour button in the first), and the panel's own loading and
// preset rules. Every call it gets is appended to m_calls ("UpdateProperties(1)",
// "LockProperties(1)", "SendPropertiesUpdate(1,0)", ...) instead of reaching real controls; the
// real panels send UWM_PROPERTIES_CHANGE to the main frame where these record
// "SendPropertiesUpdate".
#include <initializer_list>
#include <string>
#include <vector>
#include <wx/panel.h>

#include "archive/AppSettings.h"
#include "panels/common/PropertyChangeSource.h"
#include "properties/city/BridgeProperties.h"
#include "properties/city/BuildingProperties.h"
#include "properties/dungeon/CaveProperties.h"
#include "properties/city/CityWallProperties.h"
#include "properties/dungeon/CorridorProperties.h"
#include "properties/dungeon/DoorWinProperties.h"
#include "properties/annotation/FeatureProperties.h"
#include "properties/annotation/LabelProperties.h"
#include "properties/overland/LakeProperties.h"
#include "properties/dungeon/LightSourceProperties.h"
#include "properties/annotation/LinkProperties.h"
#include "properties/city/PlotProperties.h"
#include "properties/dungeon/PoolProperties.h"
#include "properties/PropertyEnums.h"
#include "properties/overland/RiverProperties.h"
#include "properties/dungeon/RoomProperties.h"
#include "properties/dungeon/StairsProperties.h"
#include "properties/dungeon/StreamProperties.h"
#include "properties/dungeon/StructureProperties.h"
#include "properties/dungeon/WallProperties.h"
#include "properties/city/WallTowerProperties.h"
#include "properties/annotation/WindroseProperties.h"

// the panels built so far, in place of their stand-ins
#include "panels/city/CityWallPropPanel.h"
#include "panels/city/WallTowerPropPanel.h"
#include "panels/annotation/LegendPropPanel.h"
#include "panels/annotation/LabelPropPanel.h"
#include "panels/annotation/NameOnlyPropPanel.h"
#include "panels/dungeon/CavePropPanel.h"
#include "panels/dungeon/DoorWinPropPanel.h"
#include "panels/dungeon/LightSourcePropPanel.h"
#include "panels/dungeon/PoolPropPanel.h"
#include "panels/dungeon/RoomPropPanel.h"
#include "panels/dungeon/StairsPropPanel.h"
#include "panels/dungeon/StructurePropPanel.h"
#include "panels/dungeon/WallPropPanel.h"
#include "panels/overland/LakePropPanel.h"
#include "panels/overland/RiverPropPanel.h"
#include "panels/annotation/ShapePropPanel.h"
#include "panels/map/CanvasPropPanel.h"
#include "panels/terrain/BoundaryPropPanel.h"
#include "panels/terrain/ContourRegionPropPanel.h"
#include "panels/terrain/LandmassPropPanel.h"
#include "panels/terrain/RegionPropPanel.h"
#include "panels/terrain/ZonePropPanel.h"

class CPreviewImageList;
class CTileImageList;
class wxCollapsibleSleak;
class wxColourPickerInvalidCtrl;
class wxComboSlider;


class CPropPanelStandIn : public wxPanel
{
public:
    // sections: the labels of the panel's collapsible sections, none for a panel without.
    CPropPanelStandIn(const char* className, std::initializer_list<const char*> sections);

    // Builds the panel and its controls and fits its sizer.
    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

    // Stores the lock state and records the call.
    virtual void LockProperties(bool locked);
    void SendPropertiesUpdate(PropertyChangeSource source, bool delayed);
    void UpdateProperties(PropertyChangeSource source);
    void UpdateProperties();
    void UpdatePanel();
    void UpdatePropertiesPanel();
    void SetSizedBitmaps();
    void SetBitmapsToButtons();

    const char* GetStandInName() const { return m_className; }
    const std::vector<wxCollapsibleSleak*>& GetSections() const { return m_sections; }
    wxCollapsibleSleak* FindSection(const wxString& label) const;
    wxComboSlider* GetSlider() const { return m_slider; }
    const std::vector<wxColourPickerInvalidCtrl*>& GetColourButtons() const { return m_colourButtons; }
    // The recorded calls; Forget clears them.
    const std::vector<std::string>& Calls() const { return m_calls; }
    void Forget() { m_calls.clear(); }
    void Note(const std::string& call) { m_calls.push_back(call); }

    std::vector<int> m_indices;
    bool m_bLocked = false;
    bool m_bToolDefaults = false;
    UISize m_uiSize = UI_SIZE_SMALL;
    AppColorTemp m_appColorTemp = APP_COLOR_COOL;
    std::vector<CPreviewImageList*>* m_texturePreviews = nullptr;
    CTileImageList* m_textureImageList = nullptr;

protected:
    bool m_bCreated = false;

private:
    const char* m_className;
    std::vector<const char*> m_sectionLabels;
    std::vector<wxCollapsibleSleak*> m_sections;
    std::vector<wxColourPickerInvalidCtrl*> m_colourButtons;
    wxComboSlider* m_slider = nullptr;
    std::vector<std::string> m_calls;
};

// A panel holding its own copy of a record of its kind, with the panel-side loading and preset
// steps of the common pattern.
template <class Properties>
class CRecordPanelStandIn : public CPropPanelStandIn
{
public:
    using CPropPanelStandIn::CPropPanelStandIn;
    using Record = Properties;

    Properties m_properties;

protected:
    // The panel's own loading: indices copied when given; the copy (and, with a tool flag, the
    // flag) replaced and reloaded when they differ; the lock applied when locked or changed
    // (only when changed with lockOnlyOnChange).
    bool LoadOwn(const Properties& record, const bool* toolDefaults, std::vector<int>* indices, bool locked,
                 bool lockOnlyOnChange)
    {
        if (indices != nullptr)
            m_indices = *indices;
        bool changed = false;
        const bool toolChanged = toolDefaults != nullptr && *toolDefaults != m_bToolDefaults;
        if (m_properties != record || toolChanged) {
            m_properties = record;
            if (toolDefaults != nullptr) {
                m_bToolDefaults = *toolDefaults;
                Reload(PROPERTY_CHANGE_EDIT);
            } else {
                Reload();
            }
            changed = true;
        }
        if (lockOnlyOnChange ? locked != m_bLocked : (locked || locked != m_bLocked))
            LockProperties(locked);
        return changed;
    }
    // The panel's own preset: nothing while locked; the name bit cleared, the guarded copy,
    // unless keepFlags every flag set on both, the change sent at once, the controls reloaded.
    void PresetOwn(Properties* preset, bool keepFlags)
    {
        if (preset == nullptr || m_bLocked)
            return;
        preset->m_name.ClearFlag(CPropertyName::FLAG_NAME);
        m_properties = *preset;
        if (!keepFlags) {
            m_properties.ResetFlags();
            preset->ResetFlags();
        }
        SendPropertiesUpdate(PROPERTY_CHANGE_PRESET, false);
        Reload();
    }
    // The panel's reload, by its own name.
    virtual void Reload() { UpdateProperties(); }
    virtual void Reload(PropertyChangeSource source) { UpdateProperties(source); }
};

// ---- panels the properties window loads itself
template <class Properties>
class CStandardPanelStandIn : public CRecordPanelStandIn<Properties>
{
public:
    using CRecordPanelStandIn<Properties>::CRecordPanelStandIn;
};

// ---- panels with their own loading and a tool flag
template <class Properties>
class CToolFlagPanelStandIn : public CRecordPanelStandIn<Properties>
{
public:
    using CRecordPanelStandIn<Properties>::CRecordPanelStandIn;
    bool SetProperties(Properties record, bool toolDefaults, std::vector<int>* indices, bool locked)
    {
        this->Note("SetProperties");
        return this->LoadOwn(record, &toolDefaults, indices, locked, false);
    }
};

// ---- panels with their own loading and no tool flag
template <class Properties>
class COwnPanelStandIn : public CRecordPanelStandIn<Properties>
{
public:
    using CRecordPanelStandIn<Properties>::CRecordPanelStandIn;
    bool SetProperties(Properties record, std::vector<int>* indices, bool locked)
    {
        this->Note("SetProperties");
        return this->LoadOwn(record, nullptr, indices, locked, m_lockOnlyOnChange);
    }
    void SetFromPreset(Properties* preset, bool keepFlags)
    {
        this->Note("SetFromPreset");
        this->PresetOwn(preset, keepFlags);
    }

protected:
    bool m_lockOnlyOnChange = false;
};

#define VLT_PANEL_STAND_IN(Name, Base, Properties, ...)              \
    class Name : public Base<Properties>                             \
    {                                                                \
    public:                                                          \
        Name() : Base<Properties>(#Name, {__VA_ARGS__}) {}            \
    };


// Reloads with UpdatePanel.
template <class Properties>
class CUpdatePanelStandIn : public CStandardPanelStandIn<Properties>
{
public:
    using CStandardPanelStandIn<Properties>::CStandardPanelStandIn;

protected:
    using CStandardPanelStandIn<Properties>::Reload;
    void Reload() override { this->UpdatePanel(); }
};

class CWindrosePropPanel : public CUpdatePanelStandIn<CWindroseProperties>
{
public:
    CWindrosePropPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style);
};

VLT_PANEL_STAND_IN(CCorridorPropPanel, CToolFlagPanelStandIn, CCorridorProperties, "Floor", "Walls", "Shadow",
                   "Effects")
VLT_PANEL_STAND_IN(CStreamPropPanel, CToolFlagPanelStandIn, CStreamProperties, "Line", "Banks", "Texture",
                   "Effects")

#undef VLT_PANEL_STAND_IN

class CFeaturePropPanel : public CToolFlagPanelStandIn<CFeatureProperties>
{
public:
    CFeaturePropPanel();
    // Also reloads when the catalogue page changed since the last load.
    bool SetProperties(CFeatureProperties record, bool toolDefaults, std::vector<int>* indices, bool locked);
    void AdvanceAllListItem(FeatureListMode mode);
    void AdvanceUserListItem(FeatureListMode mode);
    void AdvanceSearchListItem(FeatureListMode mode);
    void ProcessSets(const wxString& featuresFolder, UISize featureSize);
    void SetFeatureType(FeatureType type, bool layoutNow);
    void UpdateImageListSearch();

    // 0 "All Features", 1 "Your Feature Lists", 2 "Search".
    int m_currentPage = 0;
    int m_loadedPage = 0;
    int m_featureType = FEATURE_TYPE_SINGLE;
    CTileImageList* m_artworkImageList = nullptr;
    UISize m_featureUISize = UI_SIZE_MEDIUM;

protected:
    using CToolFlagPanelStandIn::Reload;
    void Reload(PropertyChangeSource source) override;
};
