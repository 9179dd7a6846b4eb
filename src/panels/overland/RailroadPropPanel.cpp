/*
 * Builds the railroad panel and ties its controls to the panel's record through the shared core.
 * The style choice and the "Auto" box both call ArrangeTies after a change, and UpdateProperties
 * calls it after a load, so the enabled state of the tie controls is derived from the record in
 * one place.
 */
#include "panels/overland/RailroadPropPanel.h"

#include <wx/checkbox.h>
#include <wx/sizer.h>

#include "controls/ComboSlider.h"
#include "controls/LineStyleCombo.h"
#include "panels/common/LineRows.h"

wxIMPLEMENT_DYNAMIC_CLASS(CRailroadPropPanel, wxPanel);

namespace {

enum : int {
    // BuildFrame gets the first id of the block, and the panel's own ids start at 13303. Counting
    // on gives 13306 for the opacity; 13307 is left out, so the spacing is 13308 and the box
    // 13309.
    ID_BLOCK = 13300,
    ID_STYLE = 13303,
    ID_COLOR,
    ID_SIZE,
    ID_OPACITY,
    ID_SPACING = 13308,
    ID_AUTO
};

// Internal names of the track styles in RailroadStyle order; the combo draws samples instead.
const char* const kStyleEntries[] = {"RRSingle",      "RRMulti",      "RRNarrowSingle", "RRNarrowMulti",
                                     "RRLightStreet", "RRDarkStreet", "RRSubway"};

} // namespace

CRailroadPropPanel::CRailroadPropPanel() : TPropPanel(ITEM_RAILROAD)
{
    m_core.disabledSaveImage = false;
}

void CRailroadPropPanel::CreateControls()
{
    CPropPanelCore& core = m_core;
    using L = CPropPanelCore;

    wxFlexGridSizer* grid = nullptr;
    wxSizer* top = core.BuildFrame(ID_BLOCK, &grid);
    using R = CRailroadProperties;
    R& r = m_properties;
    m_style = new CLineStyleCombo(this, ID_STYLE, wxEmptyString, wxDefaultPosition, wxSize(110, -1), 0, nullptr,
                                  wxCB_READONLY);
    panel::AddLineRows(core, grid, top, panel::LineOf(r),
                       {.style = m_style, .color = ID_COLOR, .colorLabelCentred = true, .size = {ID_SIZE, 65, 6, 40},
                        .opacity = {ID_OPACITY, 65, 10, 100}, .gap = 1});

    auto* spacingRow = new wxBoxSizer(wxHORIZONTAL);
    top->Add(spacingRow, 0, wxLEFT | wxRIGHT, 5);
    m_spacingLabel = L::MakeLabel(this, "Crosstie Spacing");
    m_spacing = core.MakeNumber(this, ID_SPACING, 65, 10, 100, "px");
    m_auto = panel::MakeCheck(this, ID_AUTO, "Auto");
    L::AddCells(spacingRow, {m_spacingLabel, m_spacing, m_auto});

    m_style->SetLinesType(CLineStyleCombo::LINES_TYPE_RAILROAD);
    for (const char* entry : kStyleEntries)
        m_style->Append(entry);

    // ---- the record behind the controls
    core.numbers.push_back(panel::Integer(m_spacing, 10, 100, "%d px",
                                          panel::IntMember(r.m_crossTieSpacing, r.m_flags, R::FLAG_CROSS_TIE_SPACING)));
    // Kept in a local first, because the changed hook is added before the entry is moved into the
    // core.
    PanelChoiceField style = panel::ChoiceOf(m_style, m_style, panel::IntMember(r.m_style, r.m_flags, R::FLAG_STYLE));
    style.changed = [this] { ArrangeTies(); };
    core.choices.push_back(std::move(style));
    const panel::Field<bool> automatic = panel::Member(r.m_autoSpacing, r.m_flags, R::FLAG_AUTO_SPACING);
    core.checks.push_back({m_auto, {}, automatic.value, automatic.store, automatic.flagged, -1, false,
                           [this] { ArrangeTies(); }});
    core.topLevel.insert(core.topLevel.end(), {m_spacing, m_auto});
    core.Finish();

    // Shows the stored value even if its bit is clear, so the box starts as ticked or unticked and
    // not as undetermined.
    m_auto->Set3StateValue(m_properties.m_autoSpacing ? wxCHK_CHECKED : wxCHK_UNCHECKED);
    ArrangeTies();
    m_style->SetSelection(int(m_properties.m_style));
}

// Reads the record and not the widgets, so values must be stored before it is called.
void CRailroadPropPanel::ArrangeTies()
{
    // The style the record holds decides, whether or not the selection agrees on it.
    if (m_properties.m_style == RAILROAD_STYLE_SUBWAY) {
        m_spacing->Enable(false);
        m_spacingLabel->Enable(false);
        m_auto->Enable(false);
        // Leaves early, as the lines below would enable the box again.
        return;
    }
    // With the bit clear and a stored true, automatic comes out false and the spacing stays
    // enabled; with the bit set and true it is disabled.
    m_auto->Enable(true);
    // Undetermined (the selection disagrees) leaves the spacing open to typing.
    const bool automatic =
        (m_properties.m_flags & CRailroadProperties::FLAG_AUTO_SPACING) != 0 && m_properties.m_autoSpacing;
    m_spacing->Enable(!automatic);
    m_spacingLabel->Enable(!automatic);
}

void CRailroadPropPanel::UpdateProperties()
{
    m_core.Display();
    // Follows Display so that the tie rules have the last word on these controls.
    ArrangeTies();
}
