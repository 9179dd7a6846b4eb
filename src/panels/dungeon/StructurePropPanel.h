#pragma once
// The property panel of structures (item kind 14): name, then the outline, texture and solid fill
// layers, each switched by its header; the last layer on is never switched off.
#include "panels/common/PropPanel.h"
#include "properties/dungeon/StructureProperties.h"

class CTexturePickerDlg;

class CStructurePropPanel : public TPropPanel<CStructurePropPanel, CStructureProperties>
{
public:
    CStructurePropPanel();

    void UpdateProperties();
    // The structure keeps every main flag bit it is given.
    unsigned long long KeptFlags(const CStructureProperties& record, bool toolDefaults) const;

    CTexturePickerDlg* GetTexturePicker() const { return m_texturePicker; }

    // Builds the controls into the machinery (called by CreatePanel).
    void CreateControls();

private:
    CTexturePickerDlg* m_texturePicker = nullptr;

    wxDECLARE_DYNAMIC_CLASS(CStructurePropPanel);
};
