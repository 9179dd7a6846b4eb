#pragma once
// The property panel of water items (item kind 5, "Water"): name, the outline, the shoreline (the
// shore edge with the outline of its own that its "Line Options" and its Opacity edit), a texture
// and the solid fill. The shoreline's type decides which of its rows are in use. The four sections
// keep at least one of them on. The panel has no tool-defaults flag: the properties window loads
// it and applies its presets itself.
#include <vector>

#include "panels/common/PropPanel.h"
#include "properties/overland/LakeProperties.h"

class CTexturePickerDlg;
class wxWindow;

class CLakePropPanel : public TPropPanel<CLakePropPanel, CLakeProperties>
{
public:
    CLakePropPanel();

    void UpdateProperties();
    // The record's own flag word is neither copied nor compared: the panel keeps its own.
    unsigned long long KeptFlags(const CLakeProperties& record, bool toolDefaults) const;
    // After the guarded copy of a record handed in: the shoreline type and the progressive dash
    // value, which decide the shoreline rows whatever their bits, taken from it (flag words
    // unchanged), so that a mixed selection shows the rows of its merged record and not those
    // left by the selection before.
    void TakeValuesReadWithoutBits(const CLakeProperties& record);

    CTexturePickerDlg* GetTexturePicker() const { return m_texturePicker; }
    CTexturePickerDlg* GetSketchPicker() const { return m_sketchPicker; }

    // Builds the controls into the machinery (called by CreatePanel).
    void CreateControls();

private:
    // The shoreline rows that the stored type (and progressive dash) leave in use, while the
    // section is on.
    void ApplyTypeRows();

    CTexturePickerDlg* m_texturePicker = nullptr;
    CTexturePickerDlg* m_sketchPicker = nullptr;
    std::vector<wxWindow*> m_levelRows;
    std::vector<wxWindow*> m_sketchRows;
    std::vector<wxWindow*> m_lineOptions;
    std::vector<wxWindow*> m_lineStyle;

    wxDECLARE_DYNAMIC_CLASS(CLakePropPanel);
};
