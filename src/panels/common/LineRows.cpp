/*
 * Builds the rows of a drawn line and its caps box, and connects the controls to a record through
 * functions that read, store and test the flag of one value. Both builders make and place the
 * controls, push a field for each value they handle onto the core's lists and add the controls to
 * its top level. The record's values are not read while building; the fields carry the functions
 * for the core to call.
 */
#include "panels/common/LineRows.h"

#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

#include "controls/ColourPickerInvalidCtrl.h"
#include "controls/ComboSlider.h"
#include "controls/LineStyleCombo.h"

namespace panel {

namespace {

using L = CPropPanelCore;

// The cap shapes in LineToolCap order.
const char* const kCapEntries[] = {"Arrow", "Classic Arrow", "Open Arrow", "Circle", "Square", "None"};

// Bridges an int field to the double functions of a number field. The functions are captured by
// copy, so the Field passed in need not outlive the call; storing cuts off decimals, 12.7 becoming
// 12.
PanelNumberField NumberOf(wxComboSlider* control, const Number& plan, const wxString& units, RangeBox box,
                          const Field<int>& field)
{
    return IntegerField(control, plan, units, box, [value = field.value] { return double(value()); },
                        [store = field.store](double v) { store(int(v)); }, field.flagged);
}

} // namespace

LineRows AddLineRows(CPropPanelCore& core, wxFlexGridSizer* nameGrid, wxSizer* top, const LineRecord& line,
                     const LineRowsPlan& plan)
{
    // The style combo's parent becomes the parent of the other controls made here, so plan.style
    // must be set. The combo is placed and listed, but no value field is pushed for it.
    wxWindow* parent = plan.style->GetParent();
    LineRows built;
    nameGrid->Add(L::MakeLabel(parent, "Style"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    nameGrid->Add(plan.style, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    built.color = core.MakeColour(parent, plan.color);
    nameGrid->Add(L::MakeLabel(parent, "Color"), 0, (plan.colorLabelCentred ? wxALIGN_CENTER : wxALIGN_CENTER_VERTICAL) | wxALL,
                  5);
    nameGrid->Add(built.color, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    auto* sizeRow = new wxBoxSizer(wxHORIZONTAL);
    top->Add(sizeRow, 0, wxLEFT | wxRIGHT, 5);
    built.size = core.MakeNumber(parent, plan.size.id, plan.size.width, plan.size.min, plan.size.max, "px");
    built.opacity = core.MakeNumber(parent, plan.opacity.id, plan.opacity.width, plan.opacity.min, plan.opacity.max, "%");
    L::AddCells(sizeRow, {L::MakeLabel(parent, "Size"), built.size});
    if (plan.gap > 0)
        sizeRow->Add(plan.gap, 5, 0, wxALL, 0);
    L::AddCells(sizeRow, {L::MakeLabel(parent, "Opacity"), built.opacity});

    core.numbers.push_back(NumberOf(built.size, plan.size, "px", plan.box, line.size));
    core.numbers.push_back(NumberOf(built.opacity, plan.opacity, "%", plan.box, line.opacity));
    core.colours.push_back({built.color, line.color.value, line.color.store, line.color.flagged});
    core.topLevel.insert(core.topLevel.end(), {plan.style, built.color, built.size, built.opacity});
    return built;
}

std::vector<wxChoice*> AddCaps(CPropPanelCore& core, wxSizer* top, const Field<int>& size,
                               std::initializer_list<CapChoice> caps, const CapsPlan& plan)
{
    // The box is a child of the window that top belongs to, so top must already be attached to
    // one.
    auto* box = new wxStaticBoxSizer(wxVERTICAL, top->GetContainingWindow(), _("Caps"));
    top->Add(box, 0, wxEXPAND | wxALL, 5);
    wxWindow* parent = box->GetStaticBox();
    auto* grid = new wxFlexGridSizer(2, 0, 0);
    box->Add(grid, 0, wxALL, 0);
    wxComboSlider* sizeField = core.MakeNumber(parent, plan.size.id, plan.size.width, plan.size.min, plan.size.max,
                                               wxEmptyString);
    // Made in a first pass, after the size field and before the labels, so that creation order is
    // size, then caps as listed. The second pass walks the same list, which keeps each choice
    // paired with its cap.
    std::vector<wxChoice*> choices;
    for (const CapChoice& cap : caps)
        choices.push_back(new wxChoice(parent, cap.id));
    L::AddCells(grid, {L::MakeLabel(parent, "Size"), sizeField});
    size_t i = 0;
    for (const CapChoice& cap : caps) {
        wxChoice* choice = choices[i++];
        L::AddCells(grid, {L::MakeLabel(parent, cap.label), choice});
        for (const char* entry : kCapEntries)
            choice->Append(wxGetTranslation(entry));
        core.choices.push_back({choice, choice, cap.value.value, cap.value.store, cap.value.flagged});
    }

    PanelNumberField field = Integer(sizeField, plan.size.min, plan.size.max, "%d", size, plan.box);
    field.rewriteSame = false;
    // Runs after rewriteSame is cleared, so the caller's hook can still change it.
    if (plan.size.adjust)
        plan.size.adjust(field);
    core.numbers.push_back(std::move(field));
    core.topLevel.push_back(sizeField);
    core.topLevel.insert(core.topLevel.end(), choices.begin(), choices.end());
    return choices;
}

} // namespace panel
