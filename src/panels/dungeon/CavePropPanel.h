#pragma once
// The property panel of caves (item kind 11): name, the cave's opacity and always shown fill
// colour, then the outline, the floor texture and the inner and outer strokes, each switched on
// and off by its header; any of them, all four included, may be off.
#include <vector>

#include "panels/common/PropPanel.h"
#include "properties/dungeon/CaveProperties.h"

class CTexturePickerDlg;

class CCavePropPanel : public TPropPanel<CCavePropPanel, CCaveProperties>
{
public:
    CCavePropPanel();

    void UpdateProperties();
    // The cave keeps every main flag bit it is given.
    unsigned long long KeptFlags(const CCaveProperties& record, bool toolDefaults) const;

    CTexturePickerDlg* GetTexturePicker() const { return m_texturePicker; }

    // Builds the controls into the machinery (called by CreatePanel).
    void CreateControls();

private:
    CTexturePickerDlg* m_texturePicker = nullptr;

    wxDECLARE_DYNAMIC_CLASS(CCavePropPanel);
};
