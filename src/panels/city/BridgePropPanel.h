#pragma once
// The property panel of bridges (item kind 27): name, colour, width (shown for the tool's
// defaults, the document's tool record, a bridge of one width and right after a preset; else
// left blank and not sent) and shading; the deck texture, the planks, the railing with a texture
// of its own and the posts with their outline. No section keeps another on.
#include <vector>

#include "panels/common/PropPanel.h"
#include "properties/city/BridgeProperties.h"

class CTexturePickerDlg;

class CBridgePropPanel : public TPropPanel<CBridgePropPanel, CBridgeProperties>
{
public:
    CBridgePropPanel();

    void UpdateProperties(PropertyChangeSource source);
    // The main flag word the panel keeps of a record it loads: the width bit only where the width
    // shows.
    unsigned long long KeptFlags(const CBridgeProperties& record, bool toolDefaults) const;

    CTexturePickerDlg* GetTexturePicker() const { return m_texturePicker; }
    CTexturePickerDlg* GetRailingTexturePicker() const { return m_railingTexturePicker; }

    // Builds the controls into the machinery (called by CreatePanel).
    void CreateControls();

private:
    CTexturePickerDlg* m_texturePicker = nullptr;
    CTexturePickerDlg* m_railingTexturePicker = nullptr;

    wxDECLARE_DYNAMIC_CLASS(CBridgePropPanel);
};
