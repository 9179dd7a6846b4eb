/*
 * Builds the outline, texture, solid fill, soft edge and inner stroke sections for a panel, each
 * over a property object of the caller. Every builder goes the same way: make the collapsible
 * section, create and lay out the controls in its pane, list them, push fields into the core, and
 * hand the header to Register last. The fields are closures that hold a reference to the property,
 * so it must outlive the core's use of them and stay at its address. The returned struct gives the
 * panel pointers to the controls.
 */
#include "panels/terrain/TerrainSections.h"

#include <functional>
#include <utility>
#include <wx/choice.h>
#include <wx/sizer.h>

#include "controls/CollapsibleSleak.h"
#include "controls/ColourPickerInvalidCtrl.h"
#include "controls/ComboSlider.h"
#include "controls/LineStyleCombo.h"
#include "controls/TextureSample.h"
#include "panels/common/PanelBits.h"
#include "panels/common/PropPanelCore.h"
#include "properties/PropertyOutline.h"
#include "properties/PropertyShadow.h"
#include "properties/PropertySoftEdge.h"
#include "properties/PropertySolidFill.h"
#include "properties/PropertyTexture.h"

namespace terrain {

namespace {

using L = CPropPanelCore;

// Spelled as UTF-8 bytes and decoded explicitly, so the sign does not depend on the source
// encoding or the locale.
const wxString kDegree = wxString::FromUTF8("\xC2\xB0");
// The line styles in OutlineStyle order, shown as they stand (never translated).
const char* const kStyleEntries[] = {"_______", "- - - -", " . . . ", "-.-.-.-", "-..-..-"};

// Wraps a whole-number property in a field that works in double: the value closures widen, the
// store closures cut back with int(v). It settles the reading mode and the range box in one place;
// the angle, which has decimals, cannot use it.
PanelNumberField Integer(wxComboSlider* control, int min, int max, const wxString& format,
                         std::function<double()> value, std::function<void(double)> store,
                         std::function<bool()> flagged)
{
    return PanelNumberField{control, double(min), double(max), format, NumberRead::Integer, true,
                            RangeBox::Veltrana, std::move(value), std::move(store), std::move(flagged)};
}

wxCollapsibleSleak* Section(CPropPanelCore& core, wxSizer* top, int id, const wxString& label,
                            const SectionOptions& options)
{
    wxCollapsibleSleak* section = core.MakeSection(top, id, label);
    // A width of zero or less leaves the size to the layout; otherwise only the width gets a
    // minimum, as -1 leaves the height open.
    if (options.width > 0)
        section->SetMinSize(wxSize(options.width, -1));
    return section;
}

// The section's header: a show value the user switches, or, without one, controls that only
// the lock reaches and a section that collapses with the switched-off ones.
void Register(CPropPanelCore& core, const BuiltSection& built, const SectionOptions& options,
              std::function<bool()> value, std::function<void(bool)> store, std::function<bool()> flagged)
{
    // Without a header the three show closures and the group are dropped, so nothing registered
    // here can switch the property's show value. The controls are copied from built in either
    // case, which is why the builders fill that list before they call.
    if (!options.showHeader) {
        core.topLevel.insert(core.topLevel.end(), built.controls.begin(), built.controls.end());
        core.plainSections.push_back(built.section);
        return;
    }
    PanelSection section;
    section.section = built.section;
    section.controls = built.controls;
    section.value = std::move(value);
    section.store = std::move(store);
    section.flagged = std::move(flagged);
    section.group = options.group;
    core.sections.push_back(std::move(section));
}

// A label without the gap on its right.
void AddOpenLabel(wxSizer* sizer, wxWindow* label)
{
    // The right side is left out of the border flags, so the label adds no space before the
    // control that follows.
    sizer->Add(label, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxTOP | wxBOTTOM, 3);
}

} // namespace

// An outline built without a style has no combo, so a null pointer is accepted and ignored. The
// style is used as the list index as it stands.
void SelectStyle(CLineStyleCombo* combo, int style)
{
    if (combo != nullptr)
        combo->SetSelection(style);
}

OutlineSection BuildOutline(CPropPanelCore& core, wxSizer* top, CPropertyOutline& outline, const OutlineIds& ids,
                            int sizeMax, const SectionOptions& options)
{
    using O = CPropertyOutline;
    OutlineSection built;
    built.section = Section(core, top, ids.section, _("Outline"), options);
    wxWindow* pane = built.section->GetPane();
    wxFlexGridSizer* grid = L::PaneGrid(built.section, 5);
    wxWindow* colorLabel = L::MakeLabel(pane, "Color", ids.colorLabel);
    built.color = core.MakeColour(pane, ids.color);
    wxWindow* styleLabel = nullptr;
    // A negative style id asks for an outline without a style. Label and combo then stay null, and
    // the code below has to test for that before it lists or registers the combo.
    if (ids.style >= 0) {
        styleLabel = L::MakeLabel(pane, "Style", ids.styleLabel);
        built.style = new CLineStyleCombo(pane, ids.style, wxEmptyString, wxDefaultPosition, wxSize(70, -1), 0,
                                          nullptr, wxCB_READONLY, wxDefaultValidator, "comboBox");
        // The position of an entry is the stored value: the third has index 2 and is stored as
        // OutlineStyle(2). A new style therefore goes where its enum value puts it.
        for (const char* entry : kStyleEntries)
            built.style->Append(entry);
    }
    wxWindow* sizeLabel = L::MakeLabel(pane, "Size", ids.sizeLabel);
    // sizeMax goes into the control here and into the number field further down; the two have to
    // agree on the range.
    built.size = core.MakeNumber(pane, ids.size, 65, 1, sizeMax, "px");
    wxWindow* opacityLabel = L::MakeLabel(pane, "Opacity", ids.opacityLabel);
    built.opacity = core.MakeNumber(pane, ids.opacity, 65, 1, 100, "%");
    // Passing the null label and combo keeps the row at five cells when there is no style, so the
    // size row still starts in the first column.
    L::AddCells(grid, {colorLabel, built.color, nullptr, styleLabel, built.style});
    L::AddCells(grid, {sizeLabel, built.size, nullptr, opacityLabel, built.opacity});
    pane->Layout();

    built.controls = {colorLabel, built.color};
    if (built.style != nullptr)
        built.controls.insert(built.controls.end(), {styleLabel, built.style});
    built.controls.insert(built.controls.end(), {sizeLabel, built.size, opacityLabel, built.opacity});

    // Capturing o by reference binds the closures to the caller's outline, not to this local name,
    // so they stay usable after the return.
    O& o = outline;
    core.numbers.push_back(Integer(built.size, 1, sizeMax, "%d px", [&o] { return double(o.GetSize()); },
                                   [&o](double v) { o.SetSize(int(v)); }, FlagBit(o.m_flags, O::FLAG_SIZE)));
    core.numbers.push_back(Integer(built.opacity, 1, 100, "%d%%", [&o] { return double(o.GetOpacity()); },
                                   [&o](double v) { o.SetOpacity(int(v)); }, FlagBit(o.m_flags, O::FLAG_OPACITY)));
    core.colours.push_back({built.color, [&o] { return o.GetColor(); },
                            [&o](Gdiplus::Color c) { o.SetColor(c); }, FlagBit(o.m_flags, O::FLAG_COLOR)});
    if (built.style != nullptr)
        core.choices.push_back({built.style, built.style, [&o] { return int(o.GetStyle()); },
                                [&o](int v) { o.SetStyle(OutlineStyle(v)); }, FlagBit(o.m_flags, O::FLAG_STYLE)});
    Register(core, built, options, [&o] { return o.GetShow(); }, [&o](bool v) { o.SetShow(v); },
             FlagBit(o.m_flags, O::FLAG_SHOW));
    return built;
}

TextureSection BuildTexture(CPropPanelCore& core, wxSizer* top, CPropertyTexture& texture, const TextureIds& ids,
                            bool openLabels, const SectionOptions& options)
{
    using T = CPropertyTexture;
    TextureSection built;
    built.section = Section(core, top, ids.section, _("Texture"), options);
    wxWindow* pane = built.section->GetPane();
    wxFlexGridSizer* grid = L::PaneGrid(built.section, 5);
    wxWindow* textureLabel = L::MakeLabel(pane, "Texture", ids.textureLabel);
    // MakeTexture also hands back the picker through its last argument; the texture field at the
    // end needs it, so this call has to come before it.
    built.sample = core.MakeTexture(pane, ids.sample, &built.picker);
    wxWindow* colorLabel = L::MakeLabel(pane, "Color", ids.colorLabel);
    built.color = core.MakeColour(pane, ids.color);
    wxWindow* angleLabel = L::MakeLabel(pane, "Angle", ids.angleLabel);
    built.angle = core.MakeNumber(pane, ids.angle, 73, 0, 360, kDegree);
    wxWindow* scaleLabel = L::MakeLabel(pane, "Scale", ids.scaleLabel);
    built.scale = core.MakeNumber(pane, ids.scale, 65, 10, 200, "%");
    wxWindow* opacityLabel = L::MakeLabel(pane, "Opacity", ids.opacityLabel);
    built.opacity = core.MakeNumber(pane, ids.opacity, 65, 1, 100, "%");
    wxWindow* blendLabel = L::MakeLabel(pane, "Blend", ids.blendLabel);
    built.blend = core.MakeBlendChoice(pane, ids.blend);
    L::AddCells(grid, {textureLabel, built.sample, nullptr, colorLabel, built.color});
    L::AddCells(grid, {angleLabel, built.angle, nullptr, scaleLabel, built.scale});
    // Both branches add five cells for a five-column row: here one, two, one and one, as each open
    // label has to be added on its own to get its different border.
    if (openLabels) {
        AddOpenLabel(grid, opacityLabel);
        L::AddCells(grid, {built.opacity, nullptr});
        AddOpenLabel(grid, blendLabel);
        L::AddCells(grid, {built.blend});
    } else {
        L::AddCells(grid, {opacityLabel, built.opacity, nullptr, blendLabel, built.blend});
    }
    pane->Layout();
    built.controls = {textureLabel, built.sample, colorLabel,   built.color,   angleLabel, built.angle,
                      scaleLabel,   built.scale,  opacityLabel, built.opacity, blendLabel, built.blend};

    T& t = texture;
    // Built by hand because Integer would cut decimals: an angle of 45.5 is stored as 45.5 and
    // reads "45.50" with the degree sign, while a scale goes through int(v).
    core.numbers.push_back(PanelNumberField{built.angle, 0, 360, "%0.2f" + kDegree, NumberRead::Decimal, true,
                                            RangeBox::Veltrana, [&t] { return t.GetAngle(); },
                                            [&t](double v) { t.SetAngle(v); }, FlagBit(t.m_flags, T::FLAG_ANGLE),
                                            "%d" + kDegree, "%0.2f"});
    core.numbers.push_back(Integer(built.scale, 10, 200, "%d%%", [&t] { return double(t.GetScale()); },
                                   [&t](double v) { t.SetScale(int(v)); }, FlagBit(t.m_flags, T::FLAG_SCALE)));
    core.numbers.push_back(Integer(built.opacity, 1, 100, "%d%%", [&t] { return double(t.GetOpacity()); },
                                   [&t](double v) { t.SetOpacity(int(v)); }, FlagBit(t.m_flags, T::FLAG_OPACITY)));
    core.colours.push_back({built.color, [&t] { return t.GetColor(); }, [&t](Gdiplus::Color c) { t.SetColor(c); },
                            FlagBit(t.m_flags, T::FLAG_COLOR)});
    core.choices.push_back({static_cast<wxChoice*>(built.blend), built.blend, [&t] { return int(t.GetBlendMode()); },
                            [&t](int v) { t.SetBlendMode(BlendMode(v)); }, FlagBit(t.m_flags, T::FLAG_BLEND_MODE)});
    // The picker is given a copy: the first closure returns the texture by value, and the second
    // assigns the picked one over the caller's object. As that object stays in place, the
    // references in the other closures remain good.
    core.textures.push_back({built.sample, built.picker, [&t] { return t; }, [&t](const T& picked) { t = picked; }});
    Register(core, built, options, [&t] { return t.GetShow(); }, [&t](bool v) { t.SetShow(v); },
             FlagBit(t.m_flags, T::FLAG_SHOW));
    return built;
}

SolidFillSection BuildSolidFill(CPropPanelCore& core, wxSizer* top, CPropertySolidFill& fill, const SolidFillIds& ids,
                                const SectionOptions& options)
{
    using F = CPropertySolidFill;
    SolidFillSection built;
    built.section = Section(core, top, ids.section, _("Solid Fill"), options);
    wxWindow* pane = built.section->GetPane();
    // Two labelled controls fit one line, so a box sizer replaces the five-column grid; the
    // nullptr further down marks the gap between the two pairs.
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    pane->SetSizer(row);
    wxWindow* colorLabel = L::MakeLabel(pane, "Color", ids.colorLabel);
    built.color = core.MakeColour(pane, ids.color);
    wxWindow* opacityLabel = L::MakeLabel(pane, "Opacity", ids.opacityLabel);
    built.opacity = core.MakeNumber(pane, ids.opacity, 65, 1, 100, "%");
    L::AddCells(row, {colorLabel, built.color, nullptr, opacityLabel, built.opacity});
    pane->Layout();
    built.controls = {colorLabel, built.color, opacityLabel, built.opacity};

    F& f = fill;
    core.numbers.push_back(Integer(built.opacity, 1, 100, "%d%%", [&f] { return double(f.GetOpacity()); },
                                   [&f](double v) { f.SetOpacity(int(v)); }, FlagBit(f.m_flags, F::FLAG_OPACITY)));
    core.colours.push_back({built.color, [&f] { return f.GetColor(); }, [&f](Gdiplus::Color c) { f.SetColor(c); },
                            FlagBit(f.m_flags, F::FLAG_COLOR)});
    Register(core, built, options, [&f] { return f.GetShow(); }, [&f](bool v) { f.SetShow(v); },
             FlagBit(f.m_flags, F::FLAG_SHOW));
    return built;
}

SoftEdgeSection BuildSoftEdge(CPropPanelCore& core, wxSizer* top, CPropertySoftEdge& softEdge,
                              const SoftEdgeIds& ids, const SectionOptions& options)
{
    using S = CPropertySoftEdge;
    SoftEdgeSection built;
    built.section = Section(core, top, ids.section, _("Soft Edge"), options);
    wxWindow* pane = built.section->GetPane();
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    pane->SetSizer(row);
    wxWindow* spreadLabel = L::MakeLabel(pane, "Spread", ids.spreadLabel);
    // The limits 10 and 300 stand here and again in the number field; change them together.
    built.spread = core.MakeNumber(pane, ids.spread, 73, 10, 300, "px");
    L::AddCells(row, {spreadLabel, built.spread});
    pane->Layout();
    built.controls = {spreadLabel, built.spread};

    S& s = softEdge;
    core.numbers.push_back(Integer(built.spread, 10, 300, "%d px", [&s] { return double(s.GetSpread()); },
                                   [&s](double v) { s.SetSpread(int(v)); }, FlagBit(s.m_flags, S::FLAG_SPREAD)));
    Register(core, built, options, [&s] { return s.GetShow(); }, [&s](bool v) { s.SetShow(v); },
             FlagBit(s.m_flags, S::FLAG_SHOW));
    return built;
}

// The stroke is kept in a shadow property. Only its colour, size, opacity and show value get
// fields here; anything else the shadow holds has no control in this section.
InnerStrokeSection BuildInnerStroke(CPropPanelCore& core, wxSizer* top, CPropertyShadow& stroke,
                                    const InnerStrokeIds& ids, int spreadMax, const SectionOptions& options)
{
    using S = CPropertyShadow;
    InnerStrokeSection built;
    built.section = Section(core, top, ids.section, _("Inner Stroke"), options);
    wxWindow* pane = built.section->GetPane();
    wxFlexGridSizer* grid = L::PaneGrid(built.section, 5);
    wxWindow* colorLabel = L::MakeLabel(pane, "Color", ids.colorLabel);
    built.color = core.MakeColour(pane, ids.color);
    wxWindow* spreadLabel = L::MakeLabel(pane, "Spread", ids.spreadLabel);
    built.spread = core.MakeNumber(pane, ids.spread, 65, 10, spreadMax, "px");
    wxWindow* opacityLabel = L::MakeLabel(pane, "Opacity", ids.opacityLabel);
    built.opacity = core.MakeNumber(pane, ids.opacity, 65, 1, 100, "%");
    // Three nulls fill up the colour's row to five cells; without them the spread label would land
    // in the colour's row.
    L::AddCells(grid, {colorLabel, built.color, nullptr, nullptr, nullptr});
    L::AddCells(grid, {spreadLabel, built.spread, nullptr, opacityLabel, built.opacity});
    pane->Layout();
    built.controls = {colorLabel, built.color, spreadLabel, built.spread, opacityLabel, built.opacity};

    S& s = stroke;
    // What the panel calls Spread is the shadow's size: with a spreadMax of 140 the range is 10 to
    // 140, and an entry of 25 goes to SetSize(25) and reads "25 px".
    core.numbers.push_back(Integer(built.spread, 10, spreadMax, "%d px", [&s] { return double(s.GetSize()); },
                                   [&s](double v) { s.SetSize(int(v)); }, FlagBit(s.m_flags, S::FLAG_SIZE)));
    core.numbers.push_back(Integer(built.opacity, 1, 100, "%d%%", [&s] { return double(s.GetOpacity()); },
                                   [&s](double v) { s.SetOpacity(int(v)); }, FlagBit(s.m_flags, S::FLAG_OPACITY)));
    core.colours.push_back({built.color, [&s] { return s.GetColor(); }, [&s](Gdiplus::Color c) { s.SetColor(c); },
                            FlagBit(s.m_flags, S::FLAG_COLOR)});
    Register(core, built, options, [&s] { return s.GetShow(); }, [&s](bool v) { s.SetShow(v); },
             FlagBit(s.m_flags, S::FLAG_SHOW));
    return built;
}

} // namespace terrain
