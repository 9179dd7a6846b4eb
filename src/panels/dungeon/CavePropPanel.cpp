/*
 * Builds the cave panel's controls and ties them to m_properties. The area row, texture and
 * strokes go through shared helpers, while the outline is laid out and registered by hand as
 * getter, setter and flag bit entries in m_core's lists. Some entries are inserted at fixed
 * positions, so the order of the building calls matters. Later redisplays are left to m_core.
 */
#include "panels/dungeon/CavePropPanel.h"

#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "controls/CollapsibleSleak.h"
#include "controls/ColourPickerInvalidCtrl.h"
#include "controls/ComboSlider.h"
#include "panels/common/PanelBits.h"
#include "panels/common/PanelSections.h"
#include "panels/dungeon/FloorAndWallSections.h"

// Names wxPanel as the base, so wxWidgets' run-time class information skips the TPropPanel
// template in between. Creating the panel by class name needs the default constructor.
wxIMPLEMENT_DYNAMIC_CLASS(CCavePropPanel, wxPanel);

namespace {

enum : int {
    ID_SAVE = 9800,
    ID_OPACITY_LABEL,
    ID_OPACITY,
    ID_NAME_LABEL,
    ID_NAME,
    ID_COLOR_LABEL,
    ID_COLOR,
    ID_OUTLINE,
    ID_OUTLINE_COLOR_LABEL,
    ID_OUTLINE_COLOR,
    ID_OUTLINE_SIZE_LABEL,
    ID_OUTLINE_SIZE,
    ID_TEXTURE,
    ID_TEXTURE_LABEL,
    ID_TEXTURE_SAMPLE,
    ID_TEXTURE_COLOR_LABEL,
    ID_TEXTURE_COLOR,
    ID_TEXTURE_ANGLE_LABEL,
    ID_TEXTURE_ANGLE,
    ID_TEXTURE_SCALE_LABEL,
    ID_TEXTURE_SCALE,
    ID_TEXTURE_BLEND_LABEL,
    ID_TEXTURE_BLEND,
    ID_INNER,
    // A stroke section uses seven consecutive ids, its base to base + 6, so the outer stroke
    // starts right after the inner one: 9823 to 9829, then 9830 to 9836.
    ID_OUTER = ID_INNER + 7
};

} // namespace

CCavePropPanel::CCavePropPanel() : TPropPanel(ITEM_CAVE) {}

void CCavePropPanel::CreateControls()
{
    CPropPanelCore& core = m_core;
    using L = CPropPanelCore;

    wxSizer* top = core.BuildFrame(PanelFrameIds{-1, ID_SAVE, ID_NAME_LABEL, ID_NAME});

    // the top row: opacity and the fill colour, which has no switch
    using R = CCaveProperties;
    // The lambdas below reach m_properties through this reference and stay in m_core's lists after
    // this method returns, so the record must be changed in place.
    R& r = m_properties;
    dungeon::AddAreaRow(core, this, top, panel::IntMember(r.m_opacity, r.m_flags, R::FLAG_OPACITY), r.m_fill, r,
                        {.opacity = {ID_OPACITY, ID_OPACITY_LABEL}, .color = {ID_COLOR, ID_COLOR_LABEL}});

    // Outline
    wxCollapsibleSleak* outline = core.MakeSection(top, ID_OUTLINE, _("Outline"));
    wxWindow* pane = outline->GetPane();
    wxFlexGridSizer* grid = L::PaneGrid(outline, 5);
    wxWindow* outlineColorLabel = L::MakeLabel(pane, "Color", ID_OUTLINE_COLOR_LABEL);
    wxColourPickerInvalidCtrl* outlineColor = core.MakeColour(pane, ID_OUTLINE_COLOR);
    wxWindow* outlineSizeLabel = L::MakeLabel(pane, "Size", ID_OUTLINE_SIZE_LABEL);
    wxComboSlider* outlineSize = core.MakeNumber(pane, ID_OUTLINE_SIZE, 65, 1, 30, "px");
    // The null entry fills the middle one of the five places, between the colour pair and the size
    // pair.
    L::AddCells(grid, {outlineColorLabel, outlineColor, nullptr, outlineSizeLabel, outlineSize});
    pane->Layout();

    // Texture
    panel::AddTexture(core, top, r.m_texture,
                      {.section = ID_TEXTURE, .sample = {ID_TEXTURE_SAMPLE, ID_TEXTURE_LABEL},
                       .color = {ID_TEXTURE_COLOR, ID_TEXTURE_COLOR_LABEL},
                       // shown without the degree sign, which leaving the field writes
                       .angle = {ID_TEXTURE_ANGLE, 73, 0, 360, ID_TEXTURE_ANGLE_LABEL, panel::LoadTwoDecimals},
                       .scale = {ID_TEXTURE_SCALE, 65, 10, 200, ID_TEXTURE_SCALE_LABEL},
                       .blend = {ID_TEXTURE_BLEND, ID_TEXTURE_BLEND_LABEL},
                       .cells = {panel::TextureCell::Angle, panel::TextureCell::Scale, panel::TextureCell::Blend},
                       .picker = &m_texturePicker});

    // ---- the record behind the controls
    using O = CPropertyOutline;
    // Position 1 needs an entry already in the list, so this must follow the area row. The limits
    // 1 and 30 repeat those given to MakeNumber and have to change together. The setter's int(v)
    // drops a fraction: 12.9 is stored as 12.
    core.numbers.insert(core.numbers.begin() + 1,
                        panel::Integer(outlineSize, 1, 30, "%d px", [&r] { return double(r.m_outline.GetSize()); },
                                       [&r](double v) { r.m_outline.SetSize(int(v)); },
                                       FlagBit(r.m_outline.m_flags, O::FLAG_SIZE)));
    // Inserted at the front so that the outline precedes any section registered before this point,
    // matching its place at the top of the panel.
    core.sections.insert(core.sections.begin(), {
        {outline, {outlineSizeLabel, outlineSize, outlineColorLabel, outlineColor},
         [&r] { return r.m_outline.GetShow(); }, [&r](bool v) { r.m_outline.SetShow(v); },
         FlagBit(r.m_outline.m_flags, O::FLAG_SHOW), 0},
    });
    // the cave's own colour first, as the item's main colour, then the outline's
    core.colours.insert(core.colours.begin() + 1,
                        {outlineColor, [&r] { return r.m_outline.GetColor(); },
                         [&r](Gdiplus::Color c) { r.m_outline.SetColor(c); }, FlagBit(r.m_outline.m_flags, O::FLAG_COLOR)});

    // Inner and Outer Stroke: colour, spread 10 to 180 px, opacity 10 to 100 %
    const auto stroke = [&](int id, const char* title, CPropertyShadow& shadow) {
        // The section takes the base id, and each label sits one below its control. For the inner
        // stroke, base 9823, the colour is 9825 with label 9824, the size 9827 and the opacity
        // 9829.
        panel::AddStroke(core, top, panel::StrokeOf<CPropertyShadow>(shadow),
                         {.section = id, .title = title, .color = {id + 2, id + 1}, .size = {id + 4, 65, 10, 180, id + 3},
                          .opacity = {id + 6, 65, 10, 100, id + 5}});
    };
    stroke(ID_INNER, "Inner Stroke", r.m_innerStroke);
    stroke(ID_OUTER, "Outer Stroke", r.m_outerStroke);

    // Called last, when the lists hold the entries of every section.
    core.Finish();
}

// The unnamed argument has no effect: tool defaults and placed caves give the same bits, whereas
// the corridor panel uses it to decide about its size flag.
unsigned long long CCavePropPanel::KeptFlags(const CCaveProperties& record, bool) const
{
    return record.m_flags;
}

void CCavePropPanel::UpdateProperties()
{
    m_core.Display();
}
