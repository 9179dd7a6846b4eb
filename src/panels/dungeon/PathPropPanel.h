#pragma once
// The property panel of paths (item kind 17): name, size (shown for the tool's defaults and right
// after a preset, else left blank and not sent), the edge with a texture of its own, the texture
// fill, the solid fill and the soft edge. "Edge", "Texture" and "Solid Fill" keep at least one of
// them on; "Soft Edge" switches freely.
#include <vector>

#include "panels/common/PropPanel.h"
#include "properties/dungeon/PathProperties.h"

class CTexturePickerDlg;

class CPathPropPanel : public TPropPanel<CPathPropPanel, CPathProperties>
{
public:
    CPathPropPanel();

    void UpdateProperties(PropertyChangeSource source);
    // The main flag word the panel keeps of a record it loads: the size bit only where the size
    // shows.
    unsigned long long KeptFlags(const CPathProperties& record, bool toolDefaults) const;

    CTexturePickerDlg* GetEdgeTexturePicker() const { return m_edgeTexturePicker; }
    CTexturePickerDlg* GetTexturePicker() const { return m_texturePicker; }

    // Builds the controls into the machinery (called by CreatePanel).
    void CreateControls();

private:

    CTexturePickerDlg* m_edgeTexturePicker = nullptr;
    CTexturePickerDlg* m_texturePicker = nullptr;

    wxDECLARE_DYNAMIC_CLASS(CPathPropPanel);
};
