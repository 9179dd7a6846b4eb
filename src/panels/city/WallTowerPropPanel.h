#pragma once
// The property panel of wall towers (item kind 26): name, colour and size, then the texture, the
// roof (with its shade and light source) and the edge (with its texture and outline), each
// switched freely by its header. The light source follows the stored shade whatever its bit; an
// edge switched on by its header enables its texture and outline by the boxes as they stand.
#include "panels/common/PropPanel.h"
#include "properties/city/WallTowerProperties.h"

class CTexturePickerDlg;

class CWallTowerPropPanel : public TPropPanel<CWallTowerPropPanel, CWallTowerProperties>
{
public:
    CWallTowerPropPanel();

    void UpdateProperties();
    unsigned long long KeptFlags(const CWallTowerProperties& record, bool) const { return record.m_flags; }

    CTexturePickerDlg* GetTexturePicker() const { return m_texturePicker; }
    CTexturePickerDlg* GetEdgeTexturePicker() const { return m_edgeTexturePicker; }

    // Builds the controls into the machinery (called by CreatePanel).
    void CreateControls();

private:
    // The "Light Source" label and choice: on while the roof is on and its stored shade is.
    void EnableLightSource(bool roofOn);

    CTexturePickerDlg* m_texturePicker = nullptr;
    CTexturePickerDlg* m_edgeTexturePicker = nullptr;
    std::vector<wxWindow*> m_lightSource;

    wxDECLARE_DYNAMIC_CLASS(CWallTowerPropPanel);
};
