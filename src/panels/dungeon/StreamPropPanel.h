#pragma once
// The property panel of streams (item kind 18): name, start and end width (shown for the tool's
// defaults, the document's drawing record and right after a preset, else left blank and not
// sent), the edge with a texture of its own, the texture fill, the solid fill and the soft edge.
// "Edge", "Texture" and "Solid Fill" keep at least one of them on; "Soft Edge" switches freely.
// While the water is drawn in a line style, the "Edge" header takes no click.
#include <vector>

#include "panels/common/PropPanel.h"
#include "properties/dungeon/StreamProperties.h"

class CTexturePickerDlg;

class CStreamPropPanel : public TPropPanel<CStreamPropPanel, CStreamProperties>
{
public:
    CStreamPropPanel();

    void UpdateProperties(PropertyChangeSource source);
    // The main flag word the panel keeps of a record it loads: the width bits only where the
    // widths show.
    unsigned long long KeptFlags(const CStreamProperties& record, bool toolDefaults) const;

    CTexturePickerDlg* GetEdgeTexturePicker() const { return m_edgeTexturePicker; }
    CTexturePickerDlg* GetTexturePicker() const { return m_texturePicker; }

    // Builds the controls into the machinery (called by CreatePanel).
    void CreateControls();

private:
    CTexturePickerDlg* m_edgeTexturePicker = nullptr;
    CTexturePickerDlg* m_texturePicker = nullptr;

    wxDECLARE_DYNAMIC_CLASS(CStreamPropPanel);
};
