/*
 * Builds the sections and boxes of a property panel from plans and connects their controls to the
 * records behind them. A builder makes the section, creates and places its controls, pushes one
 * field per value onto the core's lists, and ends with Register, which adds the section itself.
 * The fields hold copies of the record accessors and read or edit the record each time they are
 * called, so no value is cached here. Register also notes the section's position in the core's
 * list, which AddTextureBox later uses to tie its check to the host; a host must therefore be
 * built before its boxes.
 */
#include "panels/common/PanelSections.h"

#include <utility>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

#include "controls/CollapsibleSleak.h"
#include "controls/ColourPickerInvalidCtrl.h"
#include "controls/ComboSlider.h"
#include "controls/LineStyleCombo.h"
#include "controls/TextureSample.h"
#include "panels/common/PanelBits.h"
#include "properties/PropertyOutline.h"
#include "properties/PropertyShadow.h"
#include "properties/PropertySoftEdge.h"
#include "properties/PropertySolidFill.h"
#include "properties/PropertyTexture.h"

namespace panel {

namespace {

using L = CPropPanelCore;

// The line styles in OutlineStyle order, shown as they stand (never translated).
const char* const kStyleEntries[] = {"_______", "- - - -", " . . . ", "-.-.-.-", "-..-..-"};

// Takes the header the panel already made, if the behaviour names one; id, label and top are then
// unused. A width of 0 or less leaves the minimum size alone, and the -1 keeps the height free.
wxCollapsibleSleak* Section(CPropPanelCore& core, wxSizer* top, int id, const wxString& label,
                            const Behaviour& behaviour)
{
    wxCollapsibleSleak* section = behaviour.header != nullptr ? behaviour.header : core.MakeSection(top, id, label);
    if (behaviour.width > 0)
        section->SetMinSize(wxSize(behaviour.width, -1));
    return section;
}

wxComboSlider* MakeNumber(CPropPanelCore& core, wxWindow* parent, const Number& plan, const wxString& units)
{
    return core.MakeNumber(parent, plan.id, plan.width, plan.min, plan.max, units);
}

// The section's header: a show value the user switches, or, without one, controls that only
// the lock reaches and a section that collapses with the switched-off ones.
void Register(CPropPanelCore& core, Built& built, const Behaviour& behaviour, const Field<bool>& show)
{
    // Without a show header the show field is ignored and no PanelSection is added, so built.index
    // keeps the value it had.
    if (!behaviour.showHeader) {
        core.topLevel.insert(core.topLevel.end(), built.controls.begin(), built.controls.end());
        core.plainSections.push_back(built.section);
        return;
    }
    PanelSection section;
    section.section = built.section;
    section.controls = built.controls;
    section.value = show.value;
    section.store = show.store;
    section.flagged = show.flagged;
    section.group = behaviour.group;
    section.sendUnchanged = behaviour.sendUnchanged;
    section.mixed = behaviour.mixed;
    // Taken before the push, so it is the position the section is about to get: with two sections
    // already listed, the new one gets 2. Inserting or removing sections earlier in the list would
    // make the stored indexes point at the wrong section.
    built.index = int(core.sections.size());
    core.sections.push_back(std::move(section));
}

// Works for a record type that has GetShow, SetShow and FLAG_SHOW. The accessor is captured by
// copy, so the functions stay usable after the builder's own parameter is gone.
template <class T>
Field<bool> ShowOf(const SubRecord<T>& s)
{
    return {[s] { return s.Read().GetShow(); }, [s](bool v) { s.Edit([v](T& t) { t.SetShow(v); }); },
            s.Flag(T::FLAG_SHOW)};
}

// A label without the gap on its right.
void AddOpenLabel(wxSizer* sizer, wxWindow* label)
{
    sizer->Add(label, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxTOP | wxBOTTOM, 3);
}

// The controls of a texture, made on the parent in the cells' order and registered.
struct TextureControls : TextureParts {
    std::vector<wxWindow*> controls;
};

// The layout refers to the plan's cell list instead of copying it, so it must not outlive the
// plan. The builders create it as a temporary for the one MakeTexture call.
struct TextureLayout {
    Control sample;
    Control color;
    Number angle;
    Number scale;
    Number opacity;
    Control blend;
    const std::vector<TextureCell>& cells;
    bool openLabels;
    RangeBox box;
    // where "Blend" stands on a row of its own (null: among the cells)
    wxSizer* blendBelow = nullptr;
};

// The blend choice of a texture, registered.
wxWindow* MakeBlend(CPropPanelCore& core, wxWindow* parent, int id, const SubRecord<CPropertyTexture>& t)
{
    using T = CPropertyTexture;
    // The core hands the control back as a plain window; the cast below relies on it being a
    // wxChoice. The blend mode travels as an int, the enum's own number, in both directions.
    wxWindow* blend = core.MakeBlendChoice(parent, id);
    core.choices.push_back({static_cast<wxChoice*>(blend), blend, [t] { return int(t.Read().GetBlendMode()); },
                            [t](int v) { t.Edit([v](T& x) { x.SetBlendMode(BlendMode(v)); }); },
                            t.Flag(T::FLAG_BLEND_MODE)});
    return blend;
}

// Fills a grid that must have five columns: label, control, gap, label, control. Texture and color
// take the first row, then the plan's cells follow in their listed order. Controls are created in
// the order they are placed, which is also their tab order. Nothing is added to the core's
// sections here, as the same controls serve a whole section or a box inside one.
TextureControls MakeTexture(CPropPanelCore& core, wxWindow* parent, wxFlexGridSizer* grid,
                            const SubRecord<CPropertyTexture>& t, const TextureLayout& plan)
{
    using T = CPropertyTexture;
    TextureControls made;
    wxWindow* textureLabel = L::MakeLabel(parent, "Texture", plan.sample.label);
    made.sample = core.MakeTexture(parent, plan.sample.id, &made.picker);
    wxWindow* colorLabel = L::MakeLabel(parent, "Color", plan.color.label);
    made.color = core.MakeColour(parent, plan.color.id);
    L::AddCells(grid, {textureLabel, made.sample, nullptr, colorLabel, made.color});
    made.controls = {textureLabel, made.sample, colorLabel, made.color};

    // the cells two to a row, a gap between them; an open label has no gap on its right
    struct Cell {
        TextureCell kind;
        wxWindow* label;
        wxWindow* control;
    };
    std::vector<Cell> row;
    // Places the waiting cells as one grid row and empties the list; with no cells waiting it does
    // nothing. For Angle, Scale, Opacity, Blend it runs after Scale and after Blend, giving two
    // rows of five grid cells.
    const auto flush = [&] {
        for (size_t i = 0; i < row.size(); ++i) {
            const bool open = plan.openLabels && (row[i].kind == TextureCell::Opacity || row[i].kind == TextureCell::Blend);
            if (open)
                AddOpenLabel(grid, row[i].label);
            else
                L::AddCells(grid, {row[i].label});
            L::AddCells(grid, {row[i].control});
            // The gap goes between the two cells only. One after the second would be a sixth item
            // in a five-column grid and would shift the rows that follow.
            if (i + 1 < row.size())
                L::AddCells(grid, {nullptr});
        }
        row.clear();
    };
    for (const TextureCell cell : plan.cells) {
        wxWindow* label = nullptr;
        wxWindow* control = nullptr;
        switch (cell) {
        case TextureCell::Angle: {
            label = L::MakeLabel(parent, "Angle", plan.angle.label);
            made.angle = MakeNumber(core, parent, plan.angle, kDegree);
            control = made.angle;
            // Unlike the other numbers here, the angle is read as a decimal and stored without a
            // cast to int, so 22.5 keeps its half.
            PanelNumberField field{made.angle, double(plan.angle.min), double(plan.angle.max), "%0.2f" + kDegree,
                                   NumberRead::Decimal, true, plan.box, [t] { return t.Read().GetAngle(); },
                                   [t](double v) { t.Edit([v](T& x) { x.SetAngle(v); }); }, t.Flag(T::FLAG_ANGLE),
                                   "%d" + kDegree};
            if (plan.angle.adjust)
                plan.angle.adjust(field);
            core.numbers.push_back(std::move(field));
            break;
        }
        case TextureCell::Scale:
        case TextureCell::Opacity: {
            // Scale and opacity differ only in label, limits, accessor and flag, so one branch
            // serves both. The lambdas capture this bool by copy and pick the getter or setter
            // when they are called.
            const bool scale = cell == TextureCell::Scale;
            const Number& number = scale ? plan.scale : plan.opacity;
            label = L::MakeLabel(parent, scale ? "Scale" : "Opacity", number.label);
            wxComboSlider* field = MakeNumber(core, parent, number, "%");
            (scale ? made.scale : made.opacity) = field;
            control = field;
            core.numbers.push_back(IntegerField(
                field, number, "%", plan.box,
                [t, scale] { return double(scale ? t.Read().GetScale() : t.Read().GetOpacity()); },
                [t, scale](double v) { t.Edit([v, scale](T& x) { scale ? x.SetScale(int(v)) : x.SetOpacity(int(v)); }); },
                t.Flag(scale ? T::FLAG_SCALE : T::FLAG_OPACITY)));
            break;
        }
        case TextureCell::Blend:
            label = L::MakeLabel(parent, "Blend", plan.blend.label);
            control = made.blend = MakeBlend(core, parent, plan.blend.id, t);
            break;
        }
        // Labels are listed together with their controls, so whatever the core does with the list
        // reaches both.
        made.controls.insert(made.controls.end(), {label, control});
        row.push_back({cell, label, control});
        if (row.size() == 2)
            flush();
    }
    // Places a last single cell when the plan holds an odd number of them; after an even number
    // the list is already empty.
    flush();
    // A plan that asks for this separate row should leave Blend out of its cells, since otherwise
    // a second choice with the same id would be made and registered for the same value.
    if (plan.blendBelow != nullptr) {
        auto* blendRow = new wxBoxSizer(wxHORIZONTAL);
        plan.blendBelow->Add(blendRow, 0, wxALL, 0);
        wxWindow* label = L::MakeLabel(parent, "Blend", plan.blend.label);
        made.blend = MakeBlend(core, parent, plan.blend.id, t);
        // Only widens: a choice whose minimum is already 70 or more keeps it.
        if (made.blend->GetMinSize().x < 70)
            made.blend->SetMinSize(wxSize(70, -1));
        L::AddCells(blendRow, {label, made.blend});
        made.controls.insert(made.controls.end(), {label, made.blend});
    }

    core.colours.push_back({made.color, [t] { return t.Read().GetColor(); },
                            [t](Gdiplus::Color c) { t.Edit([c](T& x) { x.SetColor(c); }); }, t.Flag(T::FLAG_COLOR)});
    // The sample works on the texture record as a whole: picking a texture assigns the complete
    // record, not one member as the other fields do.
    core.textures.push_back({made.sample, made.picker, [t] { return t.Read(); },
                             [t](const T& picked) { t.Edit([&picked](T& x) { x = picked; }); }});
    return made;
}

} // namespace

// The base form that the other integer helpers end in. The int limits are widened to double
// because the field record holds both integer and decimal numbers.
PanelNumberField Integer(wxComboSlider* control, int min, int max, const wxString& format,
                         std::function<double()> value, std::function<void(double)> store,
                         std::function<bool()> flagged, RangeBox box)
{
    return PanelNumberField{control, double(min), double(max), format, NumberRead::Integer, true,
                            box, std::move(value), std::move(store), std::move(flagged)};
}

// The third state can be set by the program to show a mixed value, but a user's click only
// switches between checked and unchecked, because the style does not allow the third state for the
// user.
wxCheckBox* MakeCheck(wxWindow* parent, int id, const wxString& label)
{
    auto* box = new wxCheckBox(parent, id, wxGetTranslation(label), wxDefaultPosition, wxDefaultSize, wxCHK_3STATE);
    box->Set3StateValue(wxCHK_UNCHECKED);
    return box;
}

// The entries are marked strings translated here, when the control is filled; their order gives
// the selection indexes.
wxChoice* MakeChoice(wxWindow* parent, int id, std::initializer_list<const char*> entries)
{
    auto* choice = new wxChoice(parent, id);
    for (const char* entry : entries)
        choice->Append(wxGetTranslation(entry));
    return choice;
}

PanelNumberField IntegerField(wxComboSlider* control, const Number& plan, const wxString& units, RangeBox box,
                              std::function<double()> value, std::function<void(double)> store,
                              std::function<bool()> flagged)
{
    // The units become part of a printf format, so a percent sign has to be doubled: 80 with "%"
    // shows as "80%", and 12 with "px" as "12 px", with a space.
    PanelNumberField field = Integer(control, plan.min, plan.max, units == "%" ? "%d%%" : "%d " + units,
                                     std::move(value), std::move(store), std::move(flagged), box);
    // The hook gets the finished field before it is registered, so it can override anything set
    // above.
    if (plan.adjust)
        plan.adjust(field);
    return field;
}

Layers AddLayers(CPropPanelCore& core, wxSizer* top, CPropertyOutline& outline, CPropertyTexture& texture,
                 CPropertySolidFill& fill, const LayersPlan& plan)
{
    // Control ids are offsets from the panel's first id, so a panel must keep the whole range of
    // LAYER_ offsets after firstId free for these sections.
    const auto id = [&plan](int offset) { return plan.firstId + offset; };
    Layers built;
    // The outline is built as a stroke, not with AddOutline, so it has no style combo. The three
    // sections are added to top, and registered with the core, in the order outline, texture,
    // fill.
    built.outline = AddStroke(core, top, StrokeOf<CPropertyOutline>(outline),
                              {.section = id(LAYER_OUTLINE), .title = "Outline", .color = id(LAYER_OUTLINE_COLOR),
                               .sizeText = "Size", .size = {id(LAYER_OUTLINE_SIZE), 65, 1, 30},
                               .opacity = {id(LAYER_OUTLINE_OPACITY), 65, 1, 100}, .behaviour = plan.behaviour});
    built.texture = AddTexture(core, top, texture,
                               {.section = id(LAYER_TEXTURE), .sample = id(LAYER_TEXTURE_SAMPLE),
                                .color = id(LAYER_TEXTURE_COLOR),
                                .angle = {id(LAYER_TEXTURE_ANGLE), plan.angleWidth, 0, 360, -1, LoadTwoDecimals},
                                .scale = {id(LAYER_TEXTURE_SCALE), 65, 10, 200},
                                .opacity = {id(LAYER_TEXTURE_OPACITY), 65, 1, 100},
                                .blend = {id(LAYER_TEXTURE_BLEND), id(LAYER_TEXTURE_BLEND_LABEL)},
                                .picker = plan.picker, .behaviour = plan.behaviour});
    built.fill = AddSolidFill(core, top, fill,
                              {.section = id(LAYER_FILL), .color = id(LAYER_FILL_COLOR),
                               .opacity = {id(LAYER_FILL_OPACITY), 65, 1, 100}, .behaviour = plan.behaviour});
    return built;
}

// Has the shape of a Number's adjust hook, and AddLayers passes it for the angle. It replaces only
// the load format, so an angle of 45 formatted with it reads "45.00", without the degree sign.
void LoadTwoDecimals(PanelNumberField& field)
{
    field.loadFormat = "%0.2f";
}

// The position of an entry is the number of its OutlineStyle: AddOutline's choice field casts
// between the two, so reordering the entries would change what a selection means.
CLineStyleCombo* MakeDashCombo(wxWindow* parent, int id, int width)
{
    auto* combo = new CLineStyleCombo(parent, id, wxEmptyString, wxDefaultPosition, wxSize(width, -1), 0, nullptr,
                                      wxCB_READONLY);
    for (const char* entry : kStyleEntries)
        combo->Append(entry);
    return combo;
}

// Takes the functions out of the field by copy, so the field itself may be a temporary. Storing
// cuts decimals off towards zero.
PanelNumberField Integer(wxComboSlider* control, int min, int max, const wxString& format, const Field<int>& field,
                         RangeBox box)
{
    return Integer(control, min, max, format, [value = field.value] { return double(value()); },
                   [store = field.store](double v) { store(int(v)); }, field.flagged, box);
}

// Accepts null because AddOutline leaves the combo unmade when its plan has no style id.
void SelectStyle(CLineStyleCombo* combo, int style)
{
    if (combo != nullptr)
        combo->SetSelection(style);
}

OutlineSection AddOutline(CPropPanelCore& core, wxSizer* top, SubRecord<CPropertyOutline> o, const OutlinePlan& plan)
{
    using O = CPropertyOutline;
    OutlineSection built;
    built.section = Section(core, top, plan.section, _("Outline"), plan.behaviour);
    wxWindow* pane = built.section->GetPane();
    wxFlexGridSizer* grid = L::PaneGrid(built.section, 5);
    wxWindow* colorLabel = L::MakeLabel(pane, "Color", plan.color.label);
    built.color = core.MakeColour(pane, plan.color.id);
    wxWindow* styleLabel = nullptr;
    // A negative style id means an outline without a style combo; both pointers then stay null,
    // and the steps below test for that.
    if (plan.style.id >= 0) {
        styleLabel = L::MakeLabel(pane, "Style", plan.style.label);
        built.style = MakeDashCombo(pane, plan.style.id, plan.styleWidth);
    }
    wxWindow* sizeLabel = L::MakeLabel(pane, "Size", plan.size.label);
    built.size = MakeNumber(core, pane, plan.size, "px");
    wxWindow* opacityLabel = L::MakeLabel(pane, "Opacity", plan.opacity.label);
    built.opacity = MakeNumber(core, pane, plan.opacity, "%");
    // Always five cells, null ones standing for gaps. Without a style the two nulls still fill the
    // row, so that "Size" starts the next one.
    L::AddCells(grid, {colorLabel, built.color, nullptr, styleLabel, built.style});
    L::AddCells(grid, {sizeLabel, built.size, nullptr, opacityLabel, built.opacity});
    pane->Layout();

    built.controls = {colorLabel, built.color};
    // The control list must hold real windows only, so the style pair joins it just when it was
    // made.
    if (built.style != nullptr)
        built.controls.insert(built.controls.end(), {styleLabel, built.style});
    built.controls.insert(built.controls.end(), {sizeLabel, built.size, opacityLabel, built.opacity});

    const RangeBox box = plan.behaviour.box;
    core.numbers.push_back(IntegerField(built.size, plan.size, "px", box, [o] { return double(o.Read().GetSize()); },
                                        [o](double v) { o.Edit([v](O& x) { x.SetSize(int(v)); }); },
                                        o.Flag(O::FLAG_SIZE)));
    core.numbers.push_back(IntegerField(built.opacity, plan.opacity, "%", box,
                                        [o] { return double(o.Read().GetOpacity()); },
                                        [o](double v) { o.Edit([v](O& x) { x.SetOpacity(int(v)); }); },
                                        o.Flag(O::FLAG_OPACITY)));
    core.colours.push_back({built.color, [o] { return o.Read().GetColor(); },
                            [o](Gdiplus::Color c) { o.Edit([c](O& x) { x.SetColor(c); }); }, o.Flag(O::FLAG_COLOR)});
    if (built.style != nullptr)
        core.choices.push_back({built.style, built.style, [o] { return int(o.Read().GetStyle()); },
                                [o](int v) { o.Edit([v](O& x) { x.SetStyle(OutlineStyle(v)); }); },
                                o.Flag(O::FLAG_STYLE)});
    // Register copies the control list into the section, so it has to come after the list is
    // complete; a control added to built.controls later would not reach the core.
    Register(core, built, plan.behaviour, ShowOf(o));
    return built;
}

TextureSection AddTexture(CPropPanelCore& core, wxSizer* top, SubRecord<CPropertyTexture> t, const TexturePlan& plan)
{
    TextureSection built;
    built.section = Section(core, top, plan.section, _("Texture"), plan.behaviour);
    wxWindow* pane = built.section->GetPane();
    wxFlexGridSizer* grid = L::PaneGrid(built.section, 5);
    TextureControls made = MakeTexture(core, pane, grid, t,
                                       {plan.sample, plan.color, plan.angle, plan.scale, plan.opacity, plan.blend,
                                        plan.cells, plan.openLabels, plan.behaviour.box,
                                        plan.blendBelow ? pane->GetSizer() : nullptr});
    pane->Layout();
    // Copies only the shared parts; the control list is not among them and is moved over on the
    // next line. Both must happen before Register reads the list.
    static_cast<TextureParts&>(built) = made;
    built.controls = std::move(made.controls);
    if (plan.picker != nullptr)
        *plan.picker = built.picker;
    Register(core, built, plan.behaviour, ShowOf(t));
    return built;
}

// Makes a titled box with a "Show" check in the pane of an existing section, whose pane must
// already have a sizer. It registers nothing: the caller ties the check to a value, as
// AddTextureBox does.
ShowBox AddShowBox(const Built& host, const ShowBoxPlan& plan)
{
    wxWindow* pane = host.section->GetPane();
    auto* sizer = new wxStaticBoxSizer(new wxStaticBox(pane, plan.box, wxGetTranslation(plan.title)), wxVERTICAL);
    pane->GetSizer()->Add(sizer, 0, wxEXPAND | wxALL, 5);
    wxWindow* box = sizer->GetStaticBox();
    auto* show = new wxCheckBox(box, plan.show, _("Show"), wxDefaultPosition, wxDefaultSize, wxCHK_3STATE);
    sizer->Add(show, 0, wxALL, plan.showBorder);
    return {sizer, box, show};
}

// Puts a texture with its own show value inside another section. The box is no section of its own:
// instead of calling Register it adds a check field that carries the host's index, so the host
// must have been through its own builder first.
TextureBox AddTextureBox(CPropPanelCore& core, const Built& host, SubRecord<CPropertyTexture> t,
                         const TextureBoxPlan& plan)
{
    using T = CPropertyTexture;
    TextureBox built;
    static_cast<ShowBox&>(built) = AddShowBox(host, plan.box);
    auto* grid = new wxFlexGridSizer(5, 0, 0);
    built.sizer->Add(grid, 0, wxALL, 0);
    TextureControls made = MakeTexture(core, built.box, grid, t,
                                       {plan.sample, plan.color, plan.angle, plan.scale, plan.opacity, plan.blend,
                                        plan.cells, false, plan.rangeBox});
    static_cast<TextureParts&>(built) = made;
    built.controls = std::move(made.controls);
    if (plan.picker != nullptr)
        *plan.picker = built.picker;
    // The check governs the texture's labels and controls but is not itself in that list, so it is
    // not switched off along with them.
    PanelCheckField check{built.show, built.controls, [t] { return t.Read().GetShow(); },
                          [t](bool v) { t.Edit([v](T& x) { x.SetShow(v); }); }, t.Flag(T::FLAG_SHOW), host.index,
                          plan.enabledWhenMixed};
    check.keepWhileOff = plan.keepWhileOff;
    core.checks.push_back(std::move(check));
    return built;
}

SolidFillSection AddSolidFill(CPropPanelCore& core, wxSizer* top, SubRecord<CPropertySolidFill> f,
                              const SolidFillPlan& plan)
{
    using F = CPropertySolidFill;
    SolidFillSection built;
    built.section = Section(core, top, plan.section, _("Solid Fill"), plan.behaviour);
    wxWindow* pane = built.section->GetPane();
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    // This row is the pane's whole sizer and runs horizontally, so a box that AddShowBox adds to
    // this section stands to the right of the cells, not below them.
    pane->SetSizer(row);
    wxWindow* colorLabel = L::MakeLabel(pane, "Color", plan.color.label);
    built.color = core.MakeColour(pane, plan.color.id);
    wxWindow* opacityLabel = L::MakeLabel(pane, "Opacity", plan.opacity.label);
    built.opacity = MakeNumber(core, pane, plan.opacity, "%");
    L::AddCells(row, {colorLabel, built.color, nullptr, opacityLabel, built.opacity});
    pane->Layout();
    built.controls = {colorLabel, built.color, opacityLabel, built.opacity};

    core.numbers.push_back(IntegerField(built.opacity, plan.opacity, "%", plan.behaviour.box,
                                        [f] { return double(f.Read().GetOpacity()); },
                                        [f](double v) { f.Edit([v](F& x) { x.SetOpacity(int(v)); }); },
                                        f.Flag(F::FLAG_OPACITY)));
    core.colours.push_back({built.color, [f] { return f.Read().GetColor(); },
                            [f](Gdiplus::Color c) { f.Edit([c](F& x) { x.SetColor(c); }); }, f.Flag(F::FLAG_COLOR)});
    Register(core, built, plan.behaviour, ShowOf(f));
    return built;
}

// The smallest of the sections, with one number and no color, built in the same order as the
// others: controls, cells, control list, fields, then Register.
SoftEdgeSection AddSoftEdge(CPropPanelCore& core, wxSizer* top, SubRecord<CPropertySoftEdge> s,
                            const SoftEdgePlan& plan)
{
    using S = CPropertySoftEdge;
    SoftEdgeSection built;
    built.section = Section(core, top, plan.section, _("Soft Edge"), plan.behaviour);
    wxWindow* pane = built.section->GetPane();
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    pane->SetSizer(row);
    wxWindow* spreadLabel = L::MakeLabel(pane, "Spread", plan.spread.label);
    built.spread = MakeNumber(core, pane, plan.spread, "px");
    L::AddCells(row, {spreadLabel, built.spread});
    pane->Layout();
    built.controls = {spreadLabel, built.spread};

    core.numbers.push_back(IntegerField(built.spread, plan.spread, "px", plan.behaviour.box,
                                        [s] { return double(s.Read().GetSpread()); },
                                        [s](double v) { s.Edit([v](S& x) { x.SetSpread(int(v)); }); },
                                        s.Flag(S::FLAG_SPREAD)));
    Register(core, built, plan.behaviour, ShowOf(s));
    return built;
}

// Builds a section with color, size and opacity for a record given as separate fields, not as one
// accessor, so records of different types can share it. The title and the size label come from the
// plan, since they differ between strokes.
StrokeSection AddStroke(CPropPanelCore& core, wxSizer* top, const StrokeRecord& stroke, const StrokePlan& plan)
{
    StrokeSection built;
    built.section = Section(core, top, plan.section, wxGetTranslation(plan.title), plan.behaviour);
    wxWindow* pane = built.section->GetPane();
    wxFlexGridSizer* grid = L::PaneGrid(built.section, 5);
    wxWindow* colorLabel = L::MakeLabel(pane, "Color", plan.color.label);
    built.color = core.MakeColour(pane, plan.color.id);
    wxWindow* sizeLabel = L::MakeLabel(pane, plan.sizeText, plan.size.label);
    built.size = MakeNumber(core, pane, plan.size, "px");
    wxWindow* opacityLabel = L::MakeLabel(pane, "Opacity", plan.opacity.label);
    built.opacity = MakeNumber(core, pane, plan.opacity, "%");
    // Same cells as the other branch, but with the plan's border around each window and gaps that
    // are 5 high with 5 above and below.
    if (plan.tallGaps) {
        const auto gap = [grid] { grid->Add(1, 5, 0, wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM, 5); };
        const auto cells = [grid, &plan](std::initializer_list<wxWindow*> windows) {
            for (wxWindow* window : windows)
                grid->Add(window, 0, wxALIGN_CENTER_VERTICAL | wxALL, plan.cellBorder);
        };
        cells({colorLabel, built.color});
        // Three gaps complete the five columns after the color pair, so that "Size" starts on a
        // new row.
        gap(), gap(), gap();
        cells({sizeLabel, built.size});
        gap();
        cells({opacityLabel, built.opacity});
    } else {
        L::AddCells(grid, {colorLabel, built.color, nullptr, nullptr, nullptr});
        L::AddCells(grid, {sizeLabel, built.size, nullptr, opacityLabel, built.opacity});
    }
    pane->Layout();
    built.controls = {colorLabel, built.color, sizeLabel, built.size, opacityLabel, built.opacity};

    const RangeBox box = plan.behaviour.box;
    // Copied so that the lambdas own their functions: the stroke may be a temporary, as it is in
    // AddLayers, and be gone by the time the core calls them.
    const Field<int> size = stroke.size;
    const Field<int> opacity = stroke.opacity;
    core.numbers.push_back(IntegerField(built.size, plan.size, "px", box, [size] { return double(size.value()); },
                                        [size](double v) { size.store(int(v)); }, size.flagged));
    core.numbers.push_back(IntegerField(built.opacity, plan.opacity, "%", box,
                                        [opacity] { return double(opacity.value()); },
                                        [opacity](double v) { opacity.store(int(v)); }, opacity.flagged));
    core.colours.push_back({built.color, stroke.color.value, stroke.color.store, stroke.color.flagged});
    Register(core, built, plan.behaviour, stroke.show);
    return built;
}

} // namespace panel
