/*
 * Builds the water panel's controls and binds them to the panel's own lake record, so that the
 * shared core can show and store values through small getters and setters. CreateControls makes
 * the widgets and hands the core entries that read and write m_properties in place. Four row lists
 * filled there are later used by ApplyTypeRows, which greys the shoreline rows that the stored
 * edge type does not use. That method runs again when the type, the progressive dash or the
 * section switch changes, so it must find the record already updated. TakeValuesReadWithoutBits
 * and KeptFlags settle what a newly loaded record may change.
 */
#include "panels/overland/LakePropPanel.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

#include "controls/CollapsibleSleak.h"
#include "controls/ColourPickerInvalidCtrl.h"
#include "controls/ComboSlider.h"
#include "controls/FitToEntries.h"
#include "controls/LineStyleCombo.h"
#include "controls/TextureSample.h"
#include "panels/common/PanelBits.h"
#include "panels/common/PanelSections.h"

wxIMPLEMENT_DYNAMIC_CLASS(CLakePropPanel, wxPanel);

namespace {

// Values count up from 11000, so an entry put in the middle moves the ids after it: a new one
// behind ID_SAVE would turn ID_NAME_LABEL from 11001 into 11002. The assertion below then stops
// the build until its number is adapted.
enum : int {
    ID_SAVE = 11000,
    ID_NAME_LABEL,
    ID_NAME,
    ID_OUTLINE,
    ID_OUTLINE_COLOR_LABEL,
    ID_OUTLINE_COLOR,
    ID_OUTLINE_STYLE_LABEL,
    ID_OUTLINE_STYLE,
    ID_OUTLINE_SIZE_LABEL,
    ID_OUTLINE_SIZE,
    ID_OUTLINE_OPACITY_LABEL,
    ID_OUTLINE_OPACITY,
    ID_SHORELINE,
    ID_SHORE_TYPE_LABEL,
    ID_SHORE_TYPE,
    ID_SHORE_COLOR_LABEL,
    ID_SHORE_COLOR,
    ID_SHORE_REACH_LABEL,
    ID_SHORE_REACH,
    ID_SHORE_SCALE_LABEL,
    ID_SHORE_SCALE,
    ID_SHORE_OPACITY_LABEL,
    ID_SHORE_OPACITY,
    ID_SHORE_LEVELS_LABEL,
    ID_SHORE_LEVELS,
    ID_SKETCH_LABEL,
    ID_SKETCH_SAMPLE,
    ID_LINE_OPTIONS,
    ID_LINE_STYLE,
    ID_LINE_SIZE,
    ID_PROG_FADE,
    ID_PROG_DASH,
    ID_TEXTURE,
    ID_TEXTURE_LABEL,
    ID_TEXTURE_SAMPLE,
    ID_TEXTURE_COLOR_LABEL,
    ID_TEXTURE_COLOR,
    ID_TEXTURE_ANGLE_LABEL,
    ID_TEXTURE_ANGLE,
    ID_TEXTURE_SCALE_LABEL,
    ID_TEXTURE_SCALE,
    ID_TEXTURE_OPACITY_LABEL,
    ID_TEXTURE_OPACITY,
    ID_TEXTURE_BLEND_LABEL,
    ID_TEXTURE_BLEND,
    ID_FILL,
    ID_FILL_COLOR_LABEL,
    ID_FILL_COLOR,
    ID_FILL_OPACITY_LABEL,
    ID_FILL_OPACITY
};
static_assert(ID_FILL_OPACITY == 11049, "the block runs from 11000 to 11049 without a gap");

// The position of an entry is the number cast to OutlineStyle when the line style is stored, so
// the order must follow that enum and an entry can't be dropped from the middle.
const char* const kStyleEntries[] = {"_______", "- - - -", " . . . ", "-.-.-.-", "-..-..-"};
// The position is cast to EdgeType on storing and the type is cast back to a position on showing.
// Reordering these texts would therefore change which type a choice means, while translating them
// changes nothing.
const char* const kShorelineTypes[] = {"Outline", "Shade", "Shadeline", "Sketch", "Stroke"};

} // namespace

CLakePropPanel::CLakePropPanel() : TPropPanel(ITEM_WATER) {}

// Runs in three stages: sections and widgets, then the row lists for ApplyTypeRows, then the
// entries that tie widgets to the record. The entries hold plain pointers to the widgets, so a
// widget has to exist before its entry is pushed.
void CLakePropPanel::CreateControls()
{
    CPropPanelCore& core = m_core;
    using L = CPropPanelCore;
    CLakeProperties& r = m_properties;
    // The lambdas below keep this reference after the method has returned. That works because it
    // points into m_properties, a member that lives as long as the panel; a reference to a local
    // copy would dangle. New records must be assigned into m_properties, not put in its place.
    CPropertyEdge& e = r.m_shoreEdge;
    using E = CPropertyEdge;
    using O = CPropertyOutline;
    using T = CPropertyTexture;

    wxSizer* top = core.BuildFrame(PanelFrameIds{-1, ID_SAVE, ID_NAME_LABEL, ID_NAME});

    const panel::OutlineSection outline =
        panel::AddOutline(core, top, r.m_outline,
                          {.section = ID_OUTLINE, .color = {ID_OUTLINE_COLOR, ID_OUTLINE_COLOR_LABEL},
                           .style = {ID_OUTLINE_STYLE, ID_OUTLINE_STYLE_LABEL},
                           .size = {ID_OUTLINE_SIZE, 65, 1, 10, ID_OUTLINE_SIZE_LABEL},
                           .opacity = {ID_OUTLINE_OPACITY, 65, 1, 100, ID_OUTLINE_OPACITY_LABEL},
                           .behaviour = {.group = 1}});

    // The sections go into the panel in their order; the Texture section's content (with its
    // picker) is built before the Shoreline's, so the Texture picker is the first of the two.
    wxCollapsibleSleak* shoreSection = core.MakeSection(top, ID_SHORELINE, _("Shoreline"));
    // Made here to fix its place between Shoreline and Solid Fill, and handed to AddTexture
    // further down as the header to fill. The same is done with the fill section below.
    wxCollapsibleSleak* texture = core.MakeSection(top, ID_TEXTURE, _("Texture"));
    wxCollapsibleSleak* fill = core.MakeSection(top, ID_FILL, _("Solid Fill"));
    // the shoreline is the second section; its controls follow once they are made
    const size_t shoreline = core.sections.size();
    // Pushed with an empty control list to claim its place before Texture and Solid Fill add
    // theirs. The list and the enabled hook are set later through the index, not through a kept
    // reference, since further pushes may move the elements. The closing 1 puts it in the same
    // group as the other three sections.
    core.sections.push_back({shoreSection, {}, [&e] { return e.GetShow(); }, [&e](bool v) { e.SetShow(v); },
                             FlagBit(e.m_flags, E::FLAG_SHOW), 1});

    panel::AddTexture(core, top, r.m_texture,
                      {.sample = {ID_TEXTURE_SAMPLE, ID_TEXTURE_LABEL},
                       .color = {ID_TEXTURE_COLOR, ID_TEXTURE_COLOR_LABEL},
                       .angle = {ID_TEXTURE_ANGLE, 73, 0, 360, ID_TEXTURE_ANGLE_LABEL},
                       .scale = {ID_TEXTURE_SCALE, 65, 10, 200, ID_TEXTURE_SCALE_LABEL},
                       .opacity = {ID_TEXTURE_OPACITY, 65, 1, 100, ID_TEXTURE_OPACITY_LABEL},
                       .blend = {ID_TEXTURE_BLEND, ID_TEXTURE_BLEND_LABEL},
                       .picker = &m_texturePicker,
                       .behaviour = {.group = 1, .header = texture}});

    // Shoreline: the rows of every type, then the "Line Options" of the types with an outline
    wxWindow* pane = shoreSection->GetPane();
    auto* shoreBox = new wxBoxSizer(wxVERTICAL);
    pane->SetSizer(shoreBox);
    auto* shoreGrid = new wxFlexGridSizer(5, 0, 0);
    shoreBox->Add(shoreGrid, 0, wxALL, 0);
    wxWindow* typeLabel = L::MakeLabel(pane, "Type", ID_SHORE_TYPE_LABEL);
    auto* type = new wxChoice(pane, ID_SHORE_TYPE, wxDefaultPosition, wxSize(60, -1));
    wxWindow* shoreColorLabel = L::MakeLabel(pane, "Color", ID_SHORE_COLOR_LABEL);
    wxColourPickerInvalidCtrl* shoreColor = core.MakeColour(pane, ID_SHORE_COLOR);
    wxWindow* reachLabel = L::MakeLabel(pane, "Reach", ID_SHORE_REACH_LABEL);
    wxComboSlider* reach = core.MakeNumber(pane, ID_SHORE_REACH, 73, 1, 300, "px");
    wxWindow* shoreScaleLabel = L::MakeLabel(pane, "Scale", ID_SHORE_SCALE_LABEL);
    wxComboSlider* shoreScale = core.MakeNumber(pane, ID_SHORE_SCALE, 65, 1, 200, "%");
    wxWindow* shoreOpacityLabel = L::MakeLabel(pane, "Opacity", ID_SHORE_OPACITY_LABEL);
    wxComboSlider* shoreOpacity = core.MakeNumber(pane, ID_SHORE_OPACITY, 65, 1, 100, "%");
    wxWindow* levelsLabel = L::MakeLabel(pane, "Levels", ID_SHORE_LEVELS_LABEL);
    wxComboSlider* levels = core.MakeNumber(pane, ID_SHORE_LEVELS, 65, 1, 10, wxEmptyString);
    wxWindow* sketchLabel = L::MakeLabel(pane, "Sketch", ID_SKETCH_LABEL);
    CTextureSample* sketch = core.MakeTexture(pane, ID_SKETCH_SAMPLE, &m_sketchPicker);
    L::AddCells(shoreGrid, {typeLabel, type, nullptr, shoreColorLabel, shoreColor});
    L::AddCells(shoreGrid, {reachLabel, reach, nullptr, shoreScaleLabel, shoreScale});
    L::AddCells(shoreGrid, {shoreOpacityLabel, shoreOpacity, nullptr, levelsLabel, levels});
    // Only two of the five columns are filled, which is fine for a last row. A row added below
    // would start in the third column unless this one is padded with three nullptr cells, as the
    // gaps in the other rows are.
    L::AddCells(shoreGrid, {sketchLabel, sketch});

    auto* group = new wxStaticBox(pane, ID_LINE_OPTIONS, _("Line Options"));
    auto* groupBox = new wxStaticBoxSizer(group, wxVERTICAL);
    shoreBox->Add(groupBox, 0, wxEXPAND | wxALL, 5);
    auto* lineRow = new wxBoxSizer(wxHORIZONTAL);
    groupBox->Add(lineRow, 0, wxALL, 0);
    wxWindow* lineStyleLabel = L::MakeLabel(group, "Style");
    auto* lineStyle = new CLineStyleCombo(group, ID_LINE_STYLE, wxEmptyString, wxDefaultPosition, wxSize(70, -1), 0,
                                          nullptr, wxCB_READONLY);
    wxWindow* lineSizeLabel = L::MakeLabel(group, "Size");
    wxComboSlider* lineSize = core.MakeNumber(group, ID_LINE_SIZE, 65, 1, 10, "px");
    L::AddCells(lineRow, {lineStyleLabel, lineStyle, nullptr, lineSizeLabel, lineSize});
    wxCheckBox* fade = panel::MakeCheck(group, ID_PROG_FADE, "Progressive Fade");
    wxCheckBox* dash = panel::MakeCheck(group, ID_PROG_DASH, "Progressive Dash");
    groupBox->Add(fade, 0, wxALL, 5);
    groupBox->Add(dash, 0, wxALL, 5);
    pane->Layout();

    panel::AddSolidFill(core, top, r.m_fill,
                        {.color = {ID_FILL_COLOR, ID_FILL_COLOR_LABEL},
                         .opacity = {ID_FILL_OPACITY, 65, 1, 100, ID_FILL_OPACITY_LABEL},
                         .behaviour = {.group = 1, .header = fill}});

    for (const char* entry : kShorelineTypes)
        type->Append(wxGetTranslation(entry));
    // Has to follow the appends, because the translated texts decide the width and the choice was
    // created only 60 wide.
    FitToEntries(type);
    // the style pictures stand as they are: the combos draw line samples, not the texts
    for (const char* entry : kStyleEntries)
        lineStyle->Append(entry);
    lineStyle->SetSelection(0);
    panel::SelectStyle(outline.style, 0);

    // These lists are what ApplyTypeRows enables and disables, label and field together. The style
    // label and combo are in both m_lineOptions and m_lineStyle, because a second condition
    // applies to them.
    m_levelRows = {levelsLabel, levels};
    m_sketchRows = {shoreScaleLabel, shoreScale, sketchLabel, sketch};
    m_lineOptions = {group, lineStyleLabel, lineStyle, lineSizeLabel, lineSize, fade, dash};
    m_lineStyle = {lineStyleLabel, lineStyle};

    // ---- the shoreline behind its controls
    core.sections[shoreline].controls = {typeLabel,    type,         shoreColorLabel, shoreColor,      reachLabel,
                                         reach,        shoreOpacityLabel, shoreOpacity, levelsLabel,   levels,
                                         shoreScaleLabel, shoreScale, sketchLabel,    sketch,          group,
                                         lineStyleLabel,  lineStyle,  lineSizeLabel,  lineSize};
    // switched on, the shoreline leaves the rows of other types off
    core.sections[shoreline].enabled = [this](bool on) {
        // Nothing is done when the section goes off: ApplyTypeRows looks at the type and not at
        // the switch, so calling it then could enable rows in a section that is off.
        if (on)
            ApplyTypeRows();
    };
    // The shore edge's own outline is changed through a copy handed back whole: its value and
    // its bit change, the edge's own flag word does not.
    const auto edgeOutline = [&e](auto change) {
        // Captures the change by value, as the returned setter outlives this call. The value is a
        // double when a number field calls it and an int for the style choice, hence the generic
        // parameter.
        return [&e, change](auto value) {
            O outline = e.GetOutline();
            change(outline, value);
            e.SetOutline(outline);
        };
    };
    const auto edgeOutlineBit = [&e](unsigned int bit) { return [&e, bit] { return e.GetOutline().IsEditingAllowed(bit); }; };
    // The limits are given here and again in MakeNumber above, for example 1 to 300 for the reach,
    // so a new limit has to be entered in both places. The loop takes its field by value because
    // the elements of an initializer list are const and could not be moved from.
    for (PanelNumberField field : {
             panel::Integer(reach, 1, 300, "%d px", [&e] { return double(e.GetReach()); },
                            [&e](double v) { e.SetReach(int(v)); }, FlagBit(e.m_flags, E::FLAG_REACH)),
             panel::Integer(shoreScale, 1, 200, "%d%%", [&e] { return double(e.GetScale()); },
                            [&e](double v) { e.SetScale(int(v)); }, FlagBit(e.m_flags, E::FLAG_SCALE)),
             panel::Integer(shoreOpacity, 1, 100, "%d%%", [&e] { return double(e.GetOutline().GetOpacity()); },
                            edgeOutline([](O& o, double v) { o.SetOpacity(int(v)); }), edgeOutlineBit(O::FLAG_OPACITY)),
             panel::Integer(levels, 1, 10, "%d", [&e] { return double(e.GetLevel()); },
                            [&e](double v) { e.SetLevel(int(v)); }, FlagBit(e.m_flags, E::FLAG_LEVEL)),
             panel::Integer(lineSize, 1, 10, "%d px", [&e] { return double(e.GetOutline().GetSize()); },
                            edgeOutline([](O& o, double v) { o.SetSize(int(v)); }), edgeOutlineBit(O::FLAG_SIZE)),
         })
        core.numbers.push_back(std::move(field));
    // The last member runs ApplyTypeRows after a choice, so going from Shade to Sketch disables
    // the levels and enables the scale and the sample without a reload.
    core.choices.push_back({type, type, [&e] { return int(e.GetType()); }, [&e](int v) { e.SetType(EdgeType(v)); },
                            FlagBit(e.m_flags, E::FLAG_TYPE), [this] { ApplyTypeRows(); }});
    core.choices.push_back({lineStyle, lineStyle, [&e] { return int(e.GetOutline().GetStyle()); },
                            edgeOutline([](O& o, int v) { o.SetStyle(OutlineStyle(v)); }),
                            edgeOutlineBit(O::FLAG_STYLE)});
    // This assigns the whole list, so checks pushed earlier in this method would be lost. Both
    // boxes are missing from the section's control list above and name their section by index
    // instead. The dash box also calls ApplyTypeRows, because the line style is disabled while it
    // is ticked.
    core.checks = {
        {fade, {}, [&e] { return e.GetLineFade(); }, [&e](bool v) { e.SetLineFade(v); },
         FlagBit(e.m_flags, E::FLAG_LINE_FADE), int(shoreline)},
        {dash, {}, [&e] { return e.GetProgDash(); }, [&e](bool v) { e.SetProgDash(v); },
         FlagBit(e.m_flags, E::FLAG_PROG_DASH), int(shoreline), false, [this] { ApplyTypeRows(); }},
    };
    core.colours.push_back({shoreColor, [&e] { return e.GetColor(); }, [&e](Gdiplus::Color c) { e.SetColor(c); },
                            FlagBit(e.m_flags, E::FLAG_COLOR)});
    // the shore edge's image, seen by the machinery as a texture's category and name
    core.textures.push_back({sketch, m_sketchPicker,
                             [&e] {
                                 // Built anew on each call from the edge's two strings, so the
                                 // caller gets a temporary description and changing it does not
                                 // touch the edge.
                                 T image;
                                 image.SetCategoryName(e.GetImageCat());
                                 image.SetTextureName(e.GetImageName());
                                 // Written after the two setters so that the flag word is exactly
                                 // this value, whatever they did to it. The one image bit of the
                                 // edge stands for both texture bits: category and name count as
                                 // agreed together or not at all.
                                 image.m_flags = e.IsEditingAllowed(E::FLAG_IMAGE_NAME)
                                                     ? T::FLAG_TEXTURE_NAME | T::FLAG_CATEGORY
                                                     : 0;
                                 return image;
                             },
                             [&e](const T& image) {
                                 // Category and name are stored as a pair, because the name alone
                                 // does not say which category it is taken from.
                                 e.SetImageCat(image.GetCategoryName());
                                 e.SetImageName(image.GetTextureName());
                             }});
    // Comes last, when the sections, numbers, choices, checks, colours and textures have been
    // handed over.
    core.Finish();
}

// Works from the stored values alone and sets both states, so it can be called repeatedly and in
// any order of types. With Shade the levels are enabled and the scale and sketch sample disabled;
// with Sketch it is the other way round; with Stroke both groups are disabled.
void CLakePropPanel::ApplyTypeRows()
{
    const CPropertyEdge& edge = m_properties.m_shoreEdge;
    const EdgeType type = edge.GetType();
    const bool levels = type == EDGE_TYPE_OUTLINE || type == EDGE_TYPE_SHADE || type == EDGE_TYPE_SHADELINE;
    for (wxWindow* window : m_levelRows)
        window->Enable(levels);
    for (wxWindow* window : m_sketchRows)
        window->Enable(type == EDGE_TYPE_SKETCH);
    // The edge itself says whether its type draws an outline, so the types are not listed a second
    // time here.
    const bool lineOptions = edge.HasOutline();
    for (wxWindow* window : m_lineOptions)
        window->Enable(lineOptions);
    // Must follow the loop above, which has just set the same two windows by the line options
    // alone. With an outline and progressive dash on, they are enabled there and disabled again
    // here.
    for (wxWindow* window : m_lineStyle)
        window->Enable(lineOptions && !edge.GetProgDash());
}

// Only these two values are taken over because ApplyTypeRows reads them without asking for their
// bits. Other values that the selection disagrees on stay as the guarded copy left them.
void CLakePropPanel::TakeValuesReadWithoutBits(const CLakeProperties& record)
{
    CPropertyEdge& edge = m_properties.m_shoreEdge;
    // Saved before the setters and put back after them, so a value on which the selection
    // disagrees does not become marked as agreed merely because it was copied.
    const unsigned int flags = edge.m_flags;
    edge.SetType(record.m_shoreEdge.GetType());
    edge.SetProgDash(record.m_shoreEdge.GetProgDash());
    edge.m_flags = flags;
}

// Both arguments are ignored and the present flag word is returned, so loading a record leaves it
// unchanged. The flag words of the outline, shore edge, texture and fill are separate and not
// covered by this.
unsigned long long CLakePropPanel::KeptFlags(const CLakeProperties&, bool) const
{
    return m_properties.m_flags;
}

void CLakePropPanel::UpdateProperties()
{
    m_core.Display();
}
