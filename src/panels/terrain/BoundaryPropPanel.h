#pragma once
// The property panel of boundaries (item kind 4): name, the boundary line (Outline, always drawn:
// its header has no box and its show value passes through), Inner Stroke, Texture and Solid
// Fill. Any of the last three may be off, all of them together too.
#include <vector>

#include "panels/common/PropPanel.h"
#include "panels/common/PanelSections.h"
#include "properties/overland/BoundaryProperties.h"

class CBoundaryPropPanel : public TPropPanel<CBoundaryPropPanel, CBoundaryProperties>
{
public:
    CBoundaryPropPanel();

    void UpdateProperties();
    // The record's main flag word stands for no value: the panel keeps its own.
    unsigned long long KeptFlags(const CBoundaryProperties& record, bool toolDefaults) const;

    CTexturePickerDlg* GetTexturePicker() const { return m_texture.picker; }

    // Builds the controls into the machinery (called by CreatePanel).
    void CreateControls();

private:
    panel::OutlineSection m_outline;
    panel::StrokeSection m_innerStroke;
    panel::TextureSection m_texture;
    panel::SolidFillSection m_fill;

    wxDECLARE_DYNAMIC_CLASS(CBoundaryPropPanel);
};
