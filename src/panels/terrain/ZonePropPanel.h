#pragma once
// The property panel of zones (item kind 19), the region panel's twin: the same sections and
// rules, with its own ids, an outline up to 30 px wide, and the record's line style selected as
// soon as the panel is built.
#include <vector>

#include "panels/common/PropPanel.h"
#include "panels/common/PanelSections.h"
#include "properties/dungeon/ZoneProperties.h"

class CZonePropPanel : public TPropPanel<CZonePropPanel, CZoneProperties>
{
public:
    CZonePropPanel();

    void UpdateProperties();
    // The record's main flag word stands for no value: the panel keeps its own.
    unsigned long long KeptFlags(const CZoneProperties& record, bool toolDefaults) const;

    CTexturePickerDlg* GetTexturePicker() const { return m_texture.picker; }

    // Builds the controls into the machinery (called by CreatePanel).
    void CreateControls();

private:
    panel::OutlineSection m_outline;
    panel::TextureSection m_texture;
    panel::SolidFillSection m_fill;
    panel::SoftEdgeSection m_softEdge;

    wxDECLARE_DYNAMIC_CLASS(CZonePropPanel);
};
