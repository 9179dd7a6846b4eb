#pragma once
// The property panel of walls (item kind 13): name, fill colour, size (shown for the tool's
// defaults, after a preset and for a wall of one width; otherwise blank and not sent), the
// light-block toggle, then texture, outline, columns and stroke, each switched freely by its
// header. The stroke's spread and opacity take a typed value only while typing; leaving them
// corrects a value out of range only.
#include "panels/common/PropPanel.h"
#include "properties/dungeon/WallProperties.h"

class CTexturePickerDlg;

class CWallPropPanel : public TPropPanel<CWallPropPanel, CWallProperties>
{
public:
    CWallPropPanel();

    void UpdateProperties(PropertyChangeSource source);
    // The main flag word the panel keeps of a record it loads: the size bit only where the size
    // shows.
    unsigned long long KeptFlags(const CWallProperties& record, bool toolDefaults) const;

    CTexturePickerDlg* GetTexturePicker() const { return m_texturePicker; }

    // Builds the controls into the machinery (called by CreatePanel).
    void CreateControls();

private:
    CTexturePickerDlg* m_texturePicker = nullptr;

    wxDECLARE_DYNAMIC_CLASS(CWallPropPanel);
};
