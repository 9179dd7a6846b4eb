#pragma once
// The property panel of rooms (closed areas, item kind 10): name, the room's opacity and floor
// colour with the light-block toggle, the floor texture, the walls (colour, size, outline, wall
// texture and columns, kept in the wall record inside the room record) and the inner and outer
// strokes. The "Wall" section has no header check box; no section refuses to be switched off.
#include <vector>

#include "panels/common/PropPanel.h"
#include "properties/dungeon/RoomProperties.h"

class CTexturePickerDlg;

class CRoomPropPanel : public TPropPanel<CRoomPropPanel, CRoomProperties>
{
public:
    CRoomPropPanel();

    // Both sources load the controls alike.
    void UpdateProperties(PropertyChangeSource source = PROPERTY_CHANGE_EDIT);
    // The room keeps every main flag bit it is given.
    unsigned long long KeptFlags(const CRoomProperties& record, bool toolDefaults) const;

    CTexturePickerDlg* GetTexturePicker() const { return m_texturePicker; }
    CTexturePickerDlg* GetWallTexturePicker() const { return m_wallTexturePicker; }

    // Builds the controls into the machinery (called by CreatePanel).
    void CreateControls();

private:
    CTexturePickerDlg* m_texturePicker = nullptr;
    CTexturePickerDlg* m_wallTexturePicker = nullptr;

    wxDECLARE_DYNAMIC_CLASS(CRoomPropPanel);
};
