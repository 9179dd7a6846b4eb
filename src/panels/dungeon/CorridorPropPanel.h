#pragma once
// The property panel of corridors (item kind 9): name, the corridor's opacity and floor colour
// with the light-block toggle, its width (shown for the tool's defaults, the document's drawing
// record and right after a preset, else left blank and not sent), the floor texture, the walls
// (colour, size, outline, wall texture and columns, kept in the wall record inside the corridor
// record) and the inner and outer strokes. The "Wall" section has no header check box; no
// section refuses to be switched off. The floor texture's header shows differing values
// unchecked.
#include <vector>

#include "panels/common/PropPanel.h"
#include "properties/dungeon/CorridorProperties.h"

class CTexturePickerDlg;
class wxCommandEvent;

class CCorridorPropPanel : public TPropPanel<CCorridorPropPanel, CCorridorProperties>
{
public:
    CCorridorPropPanel();

    void UpdateProperties(PropertyChangeSource source);
    // The main flag word the panel keeps of a record it loads: the width bit only where the
    // width shows.
    unsigned long long KeptFlags(const CCorridorProperties& record, bool toolDefaults) const;

    // The merge-walls setting from a check box event (id 10207): stored with its bit and sent at
    // once. The panel offers no such check box, so nothing binds it.
    void OnMergeCheckboxClick(wxCommandEvent& event);

    CTexturePickerDlg* GetTexturePicker() const { return m_texturePicker; }
    CTexturePickerDlg* GetWallTexturePicker() const { return m_wallTexturePicker; }

    // Builds the controls into the machinery (called by CreatePanel).
    void CreateControls();

private:
    CTexturePickerDlg* m_texturePicker = nullptr;
    CTexturePickerDlg* m_wallTexturePicker = nullptr;

    wxDECLARE_DYNAMIC_CLASS(CCorridorPropPanel);
};
