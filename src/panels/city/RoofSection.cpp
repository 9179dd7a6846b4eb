/*
 * Builds the roof's controls inside a collapsible section and registers descriptors with the panel
 * core, whose lambdas read and write the caller's roof record. AddRoof runs while a panel is being
 * built, ahead of the core's Finish. The shade check is created here but gets no descriptor, so
 * the caller wires it through the returned RoofSection.
 */
#include "panels/city/RoofSection.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

#include "controls/CollapsibleSleak.h"
#include "controls/ColourPickerInvalidCtrl.h"
#include "controls/ComboSlider.h"
#include "panels/common/PanelBits.h"
#include "properties/PropertyRoof.h"

namespace city {

// The descriptors keep referring to the caller's roof after this returns, so the record must live
// as long as the core uses them; the panels pass a member of their own m_properties.
RoofSection AddRoof(CPropPanelCore& core, wxSizer* top, CPropertyRoof& roof, const RoofPlan& plan)
{
    using L = CPropPanelCore;
    using R = CPropertyRoof;
    R& r = roof;
    RoofSection built;
    built.section = core.MakeSection(top, plan.section, _("Roof"));
    wxWindow* pane = built.section->GetPane();
    auto* roofBox = new wxBoxSizer(wxVERTICAL);
    pane->SetSizer(roofBox);
    if (plan.style >= 0) {
        auto* styleRow = new wxBoxSizer(wxHORIZONTAL);
        roofBox->Add(styleRow, 0, wxALL, 0);
        wxWindow* styleLabel = L::MakeLabel(pane, "Style");
        // The choice is handed back empty and without a descriptor; its entries and its link to a
        // record are left to the caller.
        built.style = new wxChoice(pane, plan.style);
        L::AddCells(styleRow, {styleLabel, built.style});
        built.controls = {styleLabel, built.style};
    }
    auto* lineSizer = new wxStaticBoxSizer(wxHORIZONTAL, pane, _("Line"));
    roofBox->Add(lineSizer, 0, wxEXPAND | wxALL, 5);
    wxWindow* box = lineSizer->GetStaticBox();
    wxWindow* lineColorLabel = L::MakeLabel(box, "Color");
    wxColourPickerInvalidCtrl* lineColor = core.MakeColour(box, plan.lineColor);
    wxWindow* lineSizeLabel = L::MakeLabel(box, "Size");
    wxComboSlider* lineSize = core.MakeNumber(box, plan.lineSize, 65, 1, 10, "px");
    L::AddCells(lineSizer, {lineColorLabel, lineColor, nullptr, lineSizeLabel, lineSize});
    auto* shadeSizer = new wxStaticBoxSizer(wxVERTICAL, pane, _("Shade"));
    roofBox->Add(shadeSizer, 0, wxEXPAND | wxALL, 5);
    box = shadeSizer->GetStaticBox();
    built.shade = panel::MakeCheck(box, plan.shade, "Show");
    shadeSizer->Add(built.shade, 0, wxALL, 0);
    auto* lightRow = new wxBoxSizer(wxHORIZONTAL);
    shadeSizer->Add(lightRow, 0, wxALL, 0);
    built.lightLabel = L::MakeLabel(box, "Light Source");
    built.lightSource =
        panel::MakeChoice(box, plan.lightSource, {"Top left", "Top right", "Bottom left", "Bottom right"});
    L::AddCells(lightRow, {built.lightLabel, built.lightSource});
    pane->Layout();
    // Inserted at the end, so a style label and choice added above stay in the list. The shade
    // box's controls are left out, so the section's own list does not cover them.
    built.controls.insert(built.controls.end(), {lineColorLabel, lineColor, lineSizeLabel, lineSize});

    // Taken before the push, so it is the position the new section gets: with one section already
    // registered, the roof becomes 1.
    built.index = int(core.sections.size());
    core.sections.push_back({built.section, built.controls, [&r] { return r.GetShow(); },
                             [&r](bool v) { r.SetShow(v); }, FlagBit(r.m_flags, R::FLAG_SHOW), plan.group});
    core.numbers.push_back(panel::Integer(lineSize, 1, 10, "%d px", [&r] { return double(r.GetSize()); },
                                          [&r](double v) { r.SetSize(int(v)); }, FlagBit(r.m_flags, R::FLAG_SIZE)));
    core.colours.push_back({lineColor, [&r] { return r.GetColor(); }, [&r](Gdiplus::Color c) { r.SetColor(c); },
                            FlagBit(r.m_flags, R::FLAG_COLOR)});
    // The entry number is what becomes the LightSourceAngle, so reordering the four entries would
    // change what a selection stores.
    core.choices.push_back({built.lightSource, built.lightSource, [&r] { return int(r.GetShadeAngle()); },
                            [&r](int v) { r.SetShadeAngle(LightSourceAngle(v)); },
                            FlagBit(r.m_flags, R::FLAG_SHADE_ANGLE)});
    return built;
}

} // namespace city
