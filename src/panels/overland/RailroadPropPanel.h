#pragma once
// The property panel of railroads (item kind 21): name, track style (drawn samples), colour, size,
// opacity, and the cross-tie spacing with its "Auto" box. The tie controls follow the record: the
// subway style disables all three; otherwise automatic spacing disables the spacing field and its
// label, and a selection that disagrees on it leaves them enabled.
#include <vector>

#include "panels/common/PropPanel.h"
#include "properties/overland/RailroadProperties.h"

class CLineStyleCombo;
class wxCheckBox;
class wxComboSlider;

class CRailroadPropPanel : public TPropPanel<CRailroadPropPanel, CRailroadProperties>
{
public:
    CRailroadPropPanel();

    void UpdateProperties();
    // The panel keeps every bit of a record it loads.
    unsigned long long KeptFlags(const CRailroadProperties& record, bool) const { return record.m_flags; }

    // Builds the controls into the machinery (called by CreatePanel).
    void CreateControls();

private:
    // Enables the spacing field, its label and the "Auto" box by the record's style and
    // automatic spacing.
    void ArrangeTies();

    CLineStyleCombo* m_style = nullptr;
    wxWindow* m_spacingLabel = nullptr;
    wxComboSlider* m_spacing = nullptr;
    wxCheckBox* m_auto = nullptr;

    wxDECLARE_DYNAMIC_CLASS(CRailroadPropPanel);
};
