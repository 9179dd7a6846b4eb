#pragma once
// The property panel of roads (item kind 7): name, the body's dash style and width (the width
// shown for the tool's defaults, right after a preset and for the document's tool record, else
// left blank and not sent), the solid fill of the body, the edge lines ("Outline"), the centre
// line and a texture. The four sections keep at least one of them on.
#include <vector>

#include "panels/common/PropPanel.h"
#include "properties/overland/RoadProperties.h"

class CTexturePickerDlg;

class CRoadPropPanel : public TPropPanel<CRoadPropPanel, CRoadProperties>
{
public:
    CRoadPropPanel();

    void UpdateProperties(PropertyChangeSource source);
    // The main flag word the panel keeps of a record it loads: the size bit only where the size
    // shows.
    unsigned long long KeptFlags(const CRoadProperties& record, bool toolDefaults) const;

    CTexturePickerDlg* GetTexturePicker() const { return m_texturePicker; }

    // Builds the controls into the machinery (called by CreatePanel).
    void CreateControls();

private:

    CTexturePickerDlg* m_texturePicker = nullptr;

    wxDECLARE_DYNAMIC_CLASS(CRoadPropPanel);
};
