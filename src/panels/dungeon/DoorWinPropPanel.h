#pragma once
// The property panel of doors and windows (item kind 16): name, width, style, thickness, the
// light-block toggle, open and its two flips, the outline switch and colour, then the solid fill
// and texture sections. The style decides which controls are offered; a "Plain" or "Vertical
// Split" opening keeps at least one of outline, fill and texture on, judged by what the "Outline"
// box and the two headers show.
#include "panels/common/PropPanel.h"
#include "properties/dungeon/DoorWinProperties.h"

class CTexturePickerDlg;
class wxCheckBox;
class wxCollapsibleSleak;
class wxCommandEvent;

class CDoorWinPropPanel : public TPropPanel<CDoorWinPropPanel, CDoorWinProperties>
{
public:
    CDoorWinPropPanel();

    // Loads every control from the record; a style common to the selection applies its enabling.
    void UpdatePropertiesPanel();
    unsigned long long KeptFlags(const CDoorWinProperties& record, bool) const { return record.m_flags; }

    CTexturePickerDlg* GetTexturePicker() const { return m_texturePicker; }

    // Builds the controls into the machinery (called by CreatePanel).
    void CreateControls();

private:
    // The controls a style switches on or off ("-" in its row leaves a control as it stands).
    void ApplyStyleEnabling(int style);
    // Whether the body of the current style needs one visible part and only the one left is on.
    bool IsLastVisiblePart(bool outlineOn, wxCollapsibleSleak* other) const;
    void OnOutlineGroupClick(wxCommandEvent& event);

    CTexturePickerDlg* m_texturePicker = nullptr;
    wxCheckBox* m_outlineBox = nullptr;
    wxCollapsibleSleak* m_fill = nullptr;
    wxCollapsibleSleak* m_texture = nullptr;

    wxDECLARE_DYNAMIC_CLASS(CDoorWinPropPanel);
};
