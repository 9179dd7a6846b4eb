/*
 * Builds the road panel's controls and ties them to the road record in m_properties.
 * CreateControls makes the windows and fills m_core's lists with entries that join a control to a
 * getter, a setter and a flag bit, so the core can work on the record without knowing about roads.
 * The outline and centre line share one local lambda; the fill and texture come from the common
 * section helpers. core.Finish() closes the build once the lists are complete. The width is the
 * special case: KeptFlags and UpdateProperties decide whether it counts for the record at hand.
 */
#include "panels/overland/RoadPropPanel.h"

#include <wx/choice.h>
#include <wx/sizer.h>

#include "controls/CollapsibleSleak.h"
#include "controls/ColourPickerInvalidCtrl.h"
#include "controls/ComboSlider.h"
#include "controls/LineStyleCombo.h"
#include "panels/common/PanelSections.h"
#include "panels/common/PanelSizes.h"
#include "panels/common/PanelBits.h"

wxIMPLEMENT_DYNAMIC_CLASS(CRoadPropPanel, wxPanel);

namespace {

// The order matters inside the two line sections: MakeOutline numbers its controls from the
// section's id plus one, as colour, style, size, opacity. ID_OUTLINE is 13908, so its controls get
// 13909 to 13912 and ID_CENTER follows at 13913. An id inserted in between would shift the names
// away from the windows.
enum : int {
    ID_BLOCK = 13900,
    ID_STYLE = 13903,
    ID_SIZE,
    ID_FILL,
    ID_FILL_COLOR,
    ID_FILL_OPACITY,
    ID_OUTLINE,
    ID_OUTLINE_COLOR,
    ID_OUTLINE_STYLE,
    ID_OUTLINE_SIZE,
    ID_OUTLINE_OPACITY,
    ID_CENTER,
    ID_CENTER_COLOR,
    ID_CENTER_STYLE,
    ID_CENTER_SIZE,
    ID_CENTER_OPACITY,
    ID_TEXTURE,
    ID_TEXTURE_SAMPLE,
    ID_TEXTURE_COLOR,
    ID_TEXTURE_SCALE,
    ID_TEXTURE_OPACITY,
    ID_TEXTURE_BLEND_LABEL,
    ID_TEXTURE_BLEND
};

// The dash styles in OutlineStyle order: the entry index is the style.
const char* const kStyleEntries[] = {"_______", "- - - -", " . . . ", "-.-.-.-", "-..-..-"};

// The combo starts without entries; FillStyles adds them and picks one later in CreateControls.
CLineStyleCombo* MakeStyleCombo(wxWindow* parent, int id)
{
    return new CLineStyleCombo(parent, id, wxEmptyString, wxDefaultPosition, wxSize(70, -1), 0, nullptr,
                               wxCB_READONLY);
}

// The position in the list is the stored value, so translating an entry changes its text but not
// its meaning. The selection is set after the loop because the index has to exist by then.
void FillStyles(CLineStyleCombo* combo, int selected)
{
    for (const char* entry : kStyleEntries)
        combo->Append(wxGetTranslation(entry));
    combo->SetSelection(selected);
}

// An outline section's controls: colour, style, size and opacity with their labels.
struct OutlineControls {
    wxWindow* colorLabel;
    wxColourPickerInvalidCtrl* color;
    wxWindow* styleLabel;
    CLineStyleCombo* style;
    wxWindow* sizeLabel;
    wxComboSlider* size;
    wxWindow* opacityLabel;
    wxComboSlider* opacity;

    std::vector<wxWindow*> All() const
    {
        return {colorLabel, color, styleLabel, style, sizeLabel, size, opacityLabel, opacity};
    }
};

// Lays the eight windows out in two rows of five cells, with nullptr as the empty middle column.
// The ranges given here are repeated in the number fields that CreateControls registers, so a
// changed limit must be changed in both places.
OutlineControls MakeOutline(CPropPanelCore& core, wxCollapsibleSleak* section, int firstId)
{
    using L = CPropPanelCore;
    wxWindow* pane = section->GetPane();
    wxFlexGridSizer* grid = L::PaneGrid(section, 5);
    // A braced list is evaluated from left to right, so the windows are created in reading order,
    // which wxWidgets also takes as the default tab order.
    OutlineControls c{L::MakeLabel(pane, "Color"),
                      core.MakeColour(pane, firstId),
                      L::MakeLabel(pane, "Style"),
                      MakeStyleCombo(pane, firstId + 1),
                      L::MakeLabel(pane, "Size"),
                      core.MakeNumber(pane, firstId + 2, 65, 1, 200, "px"),
                      L::MakeLabel(pane, "Opacity"),
                      core.MakeNumber(pane, firstId + 3, 65, 10, 100, "%")};
    L::AddCells(grid, {c.colorLabel, c.color, nullptr, c.styleLabel, c.style});
    L::AddCells(grid, {c.sizeLabel, c.size, nullptr, c.opacityLabel, c.opacity});
    pane->Layout();
    return c;
}

} // namespace

CRoadPropPanel::CRoadPropPanel() : TPropPanel(ITEM_ROAD) {}

void CRoadPropPanel::CreateControls()
{
    CPropPanelCore& core = m_core;
    using L = CPropPanelCore;

    wxSizer* top = core.BuildFrame(ID_BLOCK);
    auto* styleGrid = new wxFlexGridSizer(4, 0, 0);
    top->Add(styleGrid, 0, wxLEFT | wxRIGHT, 5);
    CLineStyleCombo* bodyStyle = MakeStyleCombo(this, ID_STYLE);
    wxComboSlider* size = core.MakeNumber(this, ID_SIZE, 65, 1, 200, "px");
    L::AddCells(styleGrid, {L::MakeLabel(this, "Style"), bodyStyle, L::MakeLabel(this, "Size"), size});

    // the sections in their order: Solid Fill, Outline, Center Line, Texture
    CRoadProperties& r = m_properties;
    using O = CPropertyOutline;
    // The fill, both line sections and the texture carry the same group number 1, which ties them
    // together for the rule that one of them stays on.
    const panel::Behaviour shown{.group = 1};
    panel::AddSolidFill(core, top, r.m_fill,
                        {.section = ID_FILL, .color = ID_FILL_COLOR, .opacity = {ID_FILL_OPACITY, 65, 10, 100},
                         .behaviour = shown});
    // Makes one complete line section and registers its fields. The stored closures outlive this
    // call, so they must refer to the outline inside m_properties; a reference to a local copy
    // would dangle.
    const auto line = [&](int id, const wxString& title, CPropertyOutline& record) {
        wxCollapsibleSleak* section = core.MakeSection(top, id, title);
        const OutlineControls controls = MakeOutline(core, section, id + 1);
        CPropertyOutline& o = record;
        core.sections.push_back({section, controls.All(), [&o] { return o.GetShow(); },
                                 [&o](bool v) { o.SetShow(v); }, FlagBit(o.m_flags, O::FLAG_SHOW), 1});
        core.numbers.push_back(panel::Integer(controls.size, 1, 200, "%d px", [&o] { return double(o.GetSize()); },
                                              [&o](double v) { o.SetSize(int(v)); }, FlagBit(o.m_flags, O::FLAG_SIZE)));
        core.numbers.push_back(panel::Integer(controls.opacity, 10, 100, "%d%%",
                                              [&o] { return double(o.GetOpacity()); },
                                              [&o](double v) { o.SetOpacity(int(v)); },
                                              FlagBit(o.m_flags, O::FLAG_OPACITY)));
        core.choices.push_back({controls.style, controls.style, [&o] { return int(o.GetStyle()); },
                                [&o](int v) { o.SetStyle(OutlineStyle(v)); }, FlagBit(o.m_flags, O::FLAG_STYLE)});
        core.colours.push_back({controls.color, [&o] { return o.GetColor(); },
                                [&o](Gdiplus::Color c) { o.SetColor(c); }, FlagBit(o.m_flags, O::FLAG_COLOR)});
        return controls;
    };
    const OutlineControls outline = line(ID_OUTLINE, _("Outline"), r.m_outline);
    const OutlineControls center = line(ID_CENTER, _("Center Line"), r.m_centerLine);
    panel::AddTexture(core, top, r.m_texture,
                      {.section = ID_TEXTURE, .sample = ID_TEXTURE_SAMPLE, .color = ID_TEXTURE_COLOR,
                       .scale = {ID_TEXTURE_SCALE, 65, 10, 200}, .opacity = {ID_TEXTURE_OPACITY, 65, 1, 100},
                       .blend = {ID_TEXTURE_BLEND, ID_TEXTURE_BLEND_LABEL},
                       .cells = {panel::TextureCell::Scale, panel::TextureCell::Opacity, panel::TextureCell::Blend},
                       .picker = &m_texturePicker, .behaviour = shown});

    // A new panel shows the styles its own record starts with, before any item is loaded.
    FillStyles(bodyStyle, int(m_properties.m_fill.GetStyle()));
    FillStyles(outline.style, int(m_properties.m_outline.GetStyle()));
    FillStyles(center.style, int(m_properties.m_centerLine.GetStyle()));

    // ---- the body's own values
    using F = CPropertySolidFill;
    // The sections have already added their numbers, so inserting at the front puts the body's
    // width ahead of them. The setter writes m_size directly and therefore has to set the flag bit
    // itself.
    core.numbers.insert(core.numbers.begin(),
                        panel::Integer(size, 1, 200, "%d px", [&r] { return double(r.m_size); },
                                       [&r](double v) { r.m_size = int(v), r.m_flags |= CRoadProperties::FLAG_SIZE; },
                                       FlagBit(r.m_flags, CRoadProperties::FLAG_SIZE)));
    // The body's dash style is stored in the fill record with its bit in the fill's own flag word.
    // Masking the size bit in the road's main word, as KeptFlags does, leaves the style alone.
    core.choices.insert(core.choices.begin(),
                        {bodyStyle, bodyStyle, [&r] { return int(r.m_fill.GetStyle()); },
                         [&r](int v) { r.m_fill.SetStyle(OutlineStyle(v)); }, FlagBit(r.m_fill.m_flags, F::FLAG_STYLE)});
    // These two sit above the sections and belong to none of them, so they are listed separately.
    core.topLevel = {bodyStyle, size};
    core.Finish();
}

// One of the three conditions is enough for the width to count. An ordinary road with all three
// false loses the size bit here, and its width is then treated as not given.
unsigned long long CRoadPropPanel::KeptFlags(const CRoadProperties& record, bool toolDefaults) const
{
    return WholeItemSizeFlags(record.m_flags, toolDefaults || record.m_uniformSize || record.m_bShowSize,
                              CRoadProperties::FLAG_SIZE);
}

void CRoadPropPanel::UpdateProperties(PropertyChangeSource source)
{
    // The width shows for the tool's defaults, after a preset and for the document's tool record;
    // otherwise it is neither shown nor sent.
    ShowWholeItemSize(*this, source);
}

