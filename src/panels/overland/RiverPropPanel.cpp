/*
 * Builds the river panel and keeps one rule across its sections: a dashed river has neither banks
 * nor shore lines, and its end size can't be edited. CreateControls binds the widgets to the
 * record by getters and setters that the shared core calls. The rule is applied in three places:
 * the two sections refuse to be switched on while IsDashed holds, StyleChosen enforces it after a
 * choice by the user, and UpdateProperties enforces it on a loaded record before it is displayed.
 */
#include "panels/overland/RiverPropPanel.h"

#include <wx/choice.h>
#include <wx/sizer.h>

#include "controls/CollapsibleSleak.h"
#include "controls/ColourPickerInvalidCtrl.h"
#include "controls/ComboSlider.h"
#include "controls/LineStyleCombo.h"
#include "panels/common/PanelBits.h"
#include "panels/common/PanelSections.h"
#include "panels/common/PanelSizes.h"

wxIMPLEMENT_DYNAMIC_CLASS(CRiverPropPanel, wxPanel);

namespace {

enum : int {
    ID_BLOCK = 13700,
    ID_STYLE = 13703,
    ID_START_SIZE,
    ID_END_SIZE,
    ID_OUTLINE,
    // Colour, size and opacity must stay consecutive here and in the shoreline block, because
    // MakeLine gets the colour id and adds 1 and 2. For the banks that gives 13707, 13708 and
    // 13709.
    ID_OUTLINE_COLOR,
    ID_OUTLINE_SIZE,
    ID_OUTLINE_OPACITY,
    ID_SHORELINE,
    ID_SHORELINE_COLOR,
    ID_SHORELINE_SIZE,
    ID_SHORELINE_OPACITY,
    ID_TEXTURE,
    ID_TEXTURE_SAMPLE,
    ID_TEXTURE_COLOR,
    ID_TEXTURE_SCALE,
    ID_TEXTURE_OPACITY,
    ID_TEXTURE_BLEND_LABEL,
    ID_TEXTURE_BLEND,
    ID_FILL,
    ID_FILL_COLOR,
    ID_FILL_OPACITY
};

// the sections in the machinery's order
enum : size_t { OUTLINE, SHORELINE, TEXTURE, FILL };

// The dash styles in OutlineStyle order, drawn as line samples: the entry index is the style.
const char* const kStyleEntries[] = {"_______", "- - - -", " . . . ", "-.-.-.-", "-..-..-"};

// Colour, Size and Opacity rows of the banks and of the shore lines.
struct LineControls {
    // Labels and fields together, used as the section's control list so that a label is greyed
    // along with its field. The three pointers below repeat the fields that need entries of their
    // own.
    std::vector<wxWindow*> all;
    wxColourPickerInvalidCtrl* color;
    wxComboSlider* size;
    wxComboSlider* opacity;
};

// Fills one section pane and returns its widgets, but binds nothing: the caller adds the entries,
// since the banks keep their values in an outline and the shore lines in the river record itself.
LineControls MakeLine(CPropPanelCore& core, wxCollapsibleSleak* section, int firstId)
{
    using L = CPropPanelCore;
    wxWindow* pane = section->GetPane();
    auto* grid = new wxFlexGridSizer(5, 0, 0);
    pane->SetSizer(grid);
    wxWindow* colorLabel = L::MakeLabel(pane, "Color");
    wxColourPickerInvalidCtrl* color = core.MakeColour(pane, firstId);
    wxWindow* sizeLabel = L::MakeLabel(pane, "Size");
    wxComboSlider* size = core.MakeNumber(pane, firstId + 1, 65, 1, 5, "px");
    wxWindow* opacityLabel = L::MakeLabel(pane, "Opacity");
    wxComboSlider* opacity = core.MakeNumber(pane, firstId + 2, 65, 1, 100, "%");
    // Three empty cells complete the row of five, so that "Size" starts a new row.
    L::AddCells(grid, {colorLabel, color, nullptr, nullptr, nullptr});
    L::AddCells(grid, {sizeLabel, size, nullptr, opacityLabel, opacity});
    pane->Layout();
    return {{colorLabel, color, sizeLabel, size, opacityLabel, opacity}, color, size, opacity};
}

} // namespace

CRiverPropPanel::CRiverPropPanel() : TPropPanel(ITEM_RIVER) {}

void CRiverPropPanel::CreateControls()
{
    CPropPanelCore& core = m_core;
    using L = CPropPanelCore;

    wxFlexGridSizer* nameGrid = nullptr;
    wxSizer* top = core.BuildFrame(ID_BLOCK, &nameGrid);
    auto* style = new CLineStyleCombo(this, ID_STYLE, wxEmptyString, wxDefaultPosition, wxSize(70, -1), 0, nullptr,
                                      wxCB_READONLY);
    nameGrid->Add(L::MakeLabel(this, "Style"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    nameGrid->Add(style, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    auto* sizeRow = new wxBoxSizer(wxHORIZONTAL);
    top->Add(sizeRow, 0, wxLEFT | wxRIGHT, 5);
    wxComboSlider* startSize = core.MakeNumber(this, ID_START_SIZE, 65, 1, 40, "px");
    m_endSizeLabel = L::MakeLabel(this, "End Size");
    wxComboSlider* endSize = core.MakeNumber(this, ID_END_SIZE, 65, 1, 40, "px");
    // Kept as a member, like its label, because EnableEndSize needs both after this method has
    // ended.
    m_endSize = endSize;
    L::AddCells(sizeRow, {L::MakeLabel(this, "Start Size"), startSize, m_endSizeLabel, endSize});

    // The lambdas keep this reference beyond the method, which is valid because the record is a
    // member of the panel. Where they write a plain field they also set its bit, as no setter does
    // it for them; without the bit the change would not count as agreed.
    CRiverProperties& r = m_properties;
    using R = CRiverProperties;
    using O = CPropertyOutline;
    // a dashed water keeps the banks and the shore lines off (a style the selection does not
    // share is no rule: the record only holds one river's, or an earlier selection's)
    const auto dashed = [&r] { return IsDashed(r); };
    wxCollapsibleSleak* outlineSection = core.MakeSection(top, ID_OUTLINE, _("Outline"));
    const LineControls outline = MakeLine(core, outlineSection, ID_OUTLINE_COLOR);
    // Sections are pushed in the order of the enum above: outline 0, shoreline 1, then texture and
    // fill. StyleChosen finds them by these numbers, so a section added in between must be added
    // to the enum too.
    core.sections.push_back({outlineSection, outline.all, [&r] { return r.m_outline.GetShow(); },
                             [&r](bool v) { r.m_outline.SetShow(v); }, FlagBit(r.m_outline.m_flags, O::FLAG_SHOW), 1});
    // Held as a function and not as a value, so the style is looked up in the record whenever the
    // question comes up.
    core.sections.back().refusedWhile = dashed;
    core.colours.push_back({outline.color, [&r] { return r.m_outline.GetColor(); },
                            [&r](Gdiplus::Color c) { r.m_outline.SetColor(c); },
                            FlagBit(r.m_outline.m_flags, O::FLAG_COLOR)});
    wxCollapsibleSleak* shoreSection = core.MakeSection(top, ID_SHORELINE, _("Shoreline"));
    const LineControls shore = MakeLine(core, shoreSection, ID_SHORELINE_COLOR);
    core.sections.push_back({shoreSection, shore.all, [&r] { return r.m_showShorelines; },
                             [&r](bool v) { r.m_showShorelines = v, r.m_flags |= R::FLAG_SHOW_SHORELINES; },
                             FlagBit(r.m_flags, R::FLAG_SHOW_SHORELINES), 1});
    core.sections.back().refusedWhile = dashed;

    const panel::Behaviour shown{.group = 1};
    panel::AddTexture(core, top, r.m_texture,
                      {.section = ID_TEXTURE, .sample = ID_TEXTURE_SAMPLE, .color = ID_TEXTURE_COLOR,
                       .scale = {ID_TEXTURE_SCALE, 65, 10, 200}, .opacity = {ID_TEXTURE_OPACITY, 65, 1, 100},
                       .blend = {ID_TEXTURE_BLEND, ID_TEXTURE_BLEND_LABEL},
                       .cells = {panel::TextureCell::Scale, panel::TextureCell::Opacity, panel::TextureCell::Blend},
                       .picker = &m_texturePicker, .behaviour = shown});
    panel::AddSolidFill(core, top, r.m_fill,
                        {.section = ID_FILL, .color = ID_FILL_COLOR, .opacity = {ID_FILL_OPACITY, 65, 1, 100},
                         .behaviour = shown});

    // the style pictures stand as they are: the combo draws line samples, not the texts
    for (const char* entry : kStyleEntries)
        style->Append(entry);
    style->SetSelection(int(m_properties.m_fill.GetStyle()));

    // ---- the record behind the controls
    using F = CPropertySolidFill;
    // Put at the front because AddTexture and AddSolidFill have already added their numbers. The
    // list then follows the panel from top to bottom, with the widths first and the fill opacity
    // last.
    core.numbers.insert(core.numbers.begin(), {
        panel::Integer(startSize, 1, 40, "%d px", [&r] { return double(r.m_size); },
                       [&r](double v) { r.m_size = int(v), r.m_flags |= R::FLAG_SIZE; }, FlagBit(r.m_flags, R::FLAG_SIZE)),
        panel::Integer(endSize, 1, 40, "%d px", [&r] { return double(r.m_endSize); },
                       [&r](double v) { r.m_endSize = int(v), r.m_flags |= R::FLAG_END_SIZE; },
                       FlagBit(r.m_flags, R::FLAG_END_SIZE)),
        panel::Integer(outline.size, 1, 5, "%d px", [&r] { return double(r.m_outline.GetSize()); },
                       [&r](double v) { r.m_outline.SetSize(int(v)); }, FlagBit(r.m_outline.m_flags, O::FLAG_SIZE)),
        panel::Integer(outline.opacity, 1, 100, "%d%%", [&r] { return double(r.m_outline.GetOpacity()); },
                       [&r](double v) { r.m_outline.SetOpacity(int(v)); }, FlagBit(r.m_outline.m_flags, O::FLAG_OPACITY)),
        panel::Integer(shore.size, 1, 5, "%d px", [&r] { return double(r.m_shorelineSize); },
                       [&r](double v) { r.m_shorelineSize = int(v), r.m_flags |= R::FLAG_SHORELINE_SIZE; },
                       FlagBit(r.m_flags, R::FLAG_SHORELINE_SIZE)),
        panel::Integer(shore.opacity, 1, 100, "%d%%", [&r] { return double(r.m_shorelineOpacity); },
                       [&r](double v) { r.m_shorelineOpacity = int(v), r.m_flags |= R::FLAG_SHORELINE_OPACITY; },
                       FlagBit(r.m_flags, R::FLAG_SHORELINE_OPACITY)),
    });
    // Also goes to the front, before the texture's blend choice. StyleChosen runs as its change
    // hook and relies on the new style being in the record by then.
    core.choices.insert(core.choices.begin(), {style, style, [&r] { return int(r.m_fill.GetStyle()); },
                                               [&r](int v) { r.m_fill.SetStyle(OutlineStyle(v)); },
                                               FlagBit(r.m_fill.m_flags, F::FLAG_STYLE), [this] { StyleChosen(); }});
    core.colours.push_back({shore.color, [&r] { return r.m_shorelineColor; },
                            [&r](Gdiplus::Color c) { r.m_shorelineColor = c, r.m_flags |= R::FLAG_SHORELINE_COLOR; },
                            FlagBit(r.m_flags, R::FLAG_SHORELINE_COLOR)});
    core.topLevel = {style, startSize, endSize};
    core.Finish();
}

// A clear style bit counts as not dashed, whatever style is stored. If a selection mixes solid and
// dashed rivers, the banks can therefore still be switched on and the end size edited.
bool CRiverPropPanel::IsDashed(const CRiverProperties& record)
{
    return record.m_fill.IsEditingAllowed(CPropertySolidFill::FLAG_STYLE) &&
           record.m_fill.GetStyle() != OUTLINE_STYLE_SOLID;
}

void CRiverPropPanel::EnableEndSize(bool enable)
{
    m_endSizeLabel->Enable(enable);
    m_endSize->Enable(enable);
}

// Looks at the stored style without its bit, since the user has just chosen it for the whole
// selection. The fill is switched on in the same step because both line sections go off, so at
// least one section of the group remains on.
void CRiverPropPanel::StyleChosen()
{
    const bool solid = m_properties.m_fill.GetStyle() == OUTLINE_STYLE_SOLID;
    EnableEndSize(solid);
    if (solid)
        return;   // the banks and shore lines stay off until the user checks them again
    // The shore lines' bit stays as it was: only the banks' show and the fill's show are set.
    m_properties.m_showShorelines = false;
    m_properties.m_outline.SetShow(false);
    m_properties.m_fill.SetShow(true);
    // Brings the header box and the controls in line with the record changed above. It works on
    // the widgets directly and so does not go through the sections' own setters, which would also
    // set the shore lines' bit.
    const auto set = [this](size_t index, bool on) {
        PanelSection& section = m_core.sections[index];
        section.section->SetCheckState(on ? wxCHK_CHECKED : wxCHK_UNCHECKED);
        section.section->Refresh();
        for (wxWindow* control : section.controls)
            control->Enable(on);
    };
    set(OUTLINE, false);
    set(SHORELINE, false);
    set(FILL, true);
}

// Start and end size are handled as a pair. They count as shown for tool defaults or when the
// record itself says so, and that answer decides about their two bits; the mask names no others.
unsigned long long CRiverPropPanel::KeptFlags(const CRiverProperties& record, bool toolDefaults) const
{
    return WholeItemSizeFlags(record.m_flags, toolDefaults || record.m_bShowSize,
                              CRiverProperties::FLAG_SIZE | CRiverProperties::FLAG_END_SIZE);
}

void CRiverPropPanel::UpdateProperties(PropertyChangeSource source)
{
    // a preset's widths show, and later edits keep sending them with their bits
    if (source == PROPERTY_CHANGE_PRESET)
        m_properties.m_bShowSize = true;
    // Has to follow the preset step, because KeptFlags reads m_bShowSize from this same record.
    // For a preset it therefore sees true and treats the widths as shown even when the panel does
    // not hold tool defaults.
    m_properties.m_flags = KeptFlags(m_properties, m_bToolDefaults);
    const bool solid = !IsDashed(m_properties);
    // Done before Display so that the two sections already appear as off. Unlike StyleChosen, this
    // leaves the fill's switch as it was loaded.
    if (!solid) {
        m_properties.m_showShorelines = false;
        m_properties.m_outline.SetShow(false);
    }
    m_core.Display();
    // Set after Display, so that a dashed style still has the end size disabled once the values
    // have been shown.
    EnableEndSize(solid);
}
