#pragma once
// The property panel of pools (item kind 12): name, the rim ("Edge", the wall record kept inside
// the pool record, with a texture and an outline of its own), the water's texture, its solid fill
// and the soft edge. "Edge", "Texture" and "Solid Fill" keep at least one of them on; "Soft Edge"
// switches freely.
#include <vector>

#include "panels/common/PropPanel.h"
#include "properties/dungeon/PoolProperties.h"

class CTexturePickerDlg;

class CPoolPropPanel : public TPropPanel<CPoolPropPanel, CPoolProperties>
{
public:
    CPoolPropPanel();

    void UpdateProperties();
    // The pool's own main flag word stands for no value and its assignment leaves it alone: the
    // panel keeps its own.
    unsigned long long KeptFlags(const CPoolProperties& record, bool toolDefaults) const;

    CTexturePickerDlg* GetEdgeTexturePicker() const { return m_edgeTexturePicker; }
    CTexturePickerDlg* GetTexturePicker() const { return m_texturePicker; }

    // Builds the controls into the machinery (called by CreatePanel).
    void CreateControls();

private:
    CTexturePickerDlg* m_edgeTexturePicker = nullptr;
    CTexturePickerDlg* m_texturePicker = nullptr;

    wxDECLARE_DYNAMIC_CLASS(CPoolPropPanel);
};
