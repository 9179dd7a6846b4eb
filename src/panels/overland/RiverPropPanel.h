#pragma once
// The property panel of rivers (item kind 6): name, the water's dash style, the start and end
// widths (shown for the tool's defaults, after a preset and for the document's tool record, else
// left blank and not sent), the banks ("Outline"), the shore lines, a texture and the solid fill of
// the water. The four sections keep at least one of them on. A dashed style draws the water alone:
// it switches the banks and shore lines off, keeps their headers from being checked again and
// leaves the end width to the start width until the solid style comes back.
#include <vector>

#include "panels/common/PropPanel.h"
#include "properties/overland/RiverProperties.h"

class CTexturePickerDlg;
class wxWindow;

class CRiverPropPanel : public TPropPanel<CRiverPropPanel, CRiverProperties>
{
public:
    CRiverPropPanel();

    void UpdateProperties(PropertyChangeSource source);
    // The main flag word the panel keeps of a record it loads: the two width bits only where the
    // widths show.
    unsigned long long KeptFlags(const CRiverProperties& record, bool toolDefaults) const;

    CTexturePickerDlg* GetTexturePicker() const { return m_texturePicker; }

    // Builds the controls into the machinery (called by CreatePanel).
    void CreateControls();

private:
    // The style rule after a pick in the style combo.
    void StyleChosen();
    void EnableEndSize(bool enable);
    // Whether the record's style is dashed and common to what it shows (its bit set).
    static bool IsDashed(const CRiverProperties& record);

    CTexturePickerDlg* m_texturePicker = nullptr;
    wxWindow* m_endSizeLabel = nullptr;
    wxWindow* m_endSize = nullptr;

    wxDECLARE_DYNAMIC_CLASS(CRiverPropPanel);
};
