#pragma once
// The property panel of regions (item kind 3): name, Outline, Texture, Solid Fill and Soft Edge.
// Outline, Texture and Solid Fill keep at least one of them on; Soft Edge switches freely. The
// outline's own texture, the texture's wrap and the fill's style pass through unchanged.
#include <vector>

#include "panels/common/PropPanel.h"
#include "panels/common/PanelSections.h"
#include "properties/overland/RegionProperties.h"

class CRegionPropPanel : public TPropPanel<CRegionPropPanel, CRegionProperties>
{
public:
    CRegionPropPanel();

    void UpdateProperties();
    // The record's main flag word stands for no value and its assignment leaves it alone: the
    // panel keeps its own.
    unsigned long long KeptFlags(const CRegionProperties& record, bool toolDefaults) const;

    CTexturePickerDlg* GetTexturePicker() const { return m_texture.picker; }

    // Builds the controls into the machinery (called by CreatePanel).
    void CreateControls();

private:
    panel::OutlineSection m_outline;
    panel::TextureSection m_texture;
    panel::SolidFillSection m_fill;
    panel::SoftEdgeSection m_softEdge;

    wxDECLARE_DYNAMIC_CLASS(CRegionPropPanel);
};
