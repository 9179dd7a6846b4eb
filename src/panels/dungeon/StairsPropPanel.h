#pragma once
// The property panel of stairs (item kind 15): name, width, landings, shading and direction, the
// steps (colour, size, shading, outline, texture, direction arrow) and the railings (colour,
// width, texture). The direction arrow is offered for segment and spiral stairs only; the
// railing outline travels in the record untouched.
#include <vector>

#include "panels/common/PropPanel.h"
#include "properties/PropertyEnums.h"
#include "properties/dungeon/StairsProperties.h"

class CTexturePickerDlg;
class wxCheckBox;
class wxCollapsibleSleak;
class wxSizer;

class CStairPropPanel : public TPropPanel<CStairPropPanel, CStairsProperties>
{
public:
    CStairPropPanel();

    // Loads every control from the record and shows the direction arrow by the stair type.
    void UpdateProperties();
    unsigned long long KeptFlags(const CStairsProperties& record, bool) const { return record.m_flags; }
    // Besides the machinery's lock, the controls of the step texture and of the arrow.
    void LockProperties(bool locked);
    // Stores the type; an unlocked panel reloads (and shows or hides the direction arrow).
    void SetStairType(StairType type);

    CTexturePickerDlg* GetStepTexturePicker() const { return m_stepPicker; }
    CTexturePickerDlg* GetRailingTexturePicker() const { return m_railingPicker; }

    // Builds the controls into the machinery (called by CreatePanel).
    void CreateControls();

    StairType m_stairType = STAIR_TYPE_SEGMENT;

private:
    // Shows or hides the "Direction Arrow" box and lays the steps out again.
    void ShowArrow(bool show);

    CTexturePickerDlg* m_stepPicker = nullptr;
    CTexturePickerDlg* m_railingPicker = nullptr;
    wxCollapsibleSleak* m_steps = nullptr;
    wxSizer* m_arrowSizer = nullptr;
    wxWindow* m_arrowBox = nullptr;
    wxCheckBox* m_arrowShow = nullptr;
    bool m_arrowShown = true;
    // What the lock disables beyond the machinery's lists: the step texture's and the arrow's
    // controls, which follow their "Show" boxes.
    std::vector<wxWindow*> m_stepTextureControls;
    std::vector<wxWindow*> m_arrowControls;

    wxDECLARE_DYNAMIC_CLASS(CStairPropPanel);
};
