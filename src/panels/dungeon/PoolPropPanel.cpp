/*
 * Builds the controls that edit a pool record and the wall record nested in it. The rim is
 * described field by field, because its values are spread over the wall record and that record's
 * fill, while the water's texture, fill and soft edge are handed over as whole objects. The
 * lambdas refer to m_properties, so the controls read and write the panel's own copy. Finish comes
 * last, after every field has been registered, and UpdateProperties later loads the controls
 * through the core.
 */
#include "panels/dungeon/PoolPropPanel.h"

#include <wx/sizer.h>

#include "controls/CollapsibleSleak.h"
#include "controls/ColourPickerInvalidCtrl.h"
#include "panels/common/PanelBits.h"
#include "panels/common/PanelSections.h"

wxIMPLEMENT_DYNAMIC_CLASS(CPoolPropPanel, wxPanel);

namespace {

enum : int {
    ID_BLOCK = 12900,
    ID_EDGE = 12904,
    ID_EDGE_COLOR,
    ID_EDGE_SIZE,
    ID_EDGE_OPACITY,
    ID_EDGE_TEXTURE_SHOW,
    ID_EDGE_TEXTURE_SAMPLE,
    ID_EDGE_TEXTURE_COLOR,
    ID_EDGE_TEXTURE_SCALE,
    // Set by hand because the numbering skips one: the scale before it is 12911 and 12912 has no
    // name here. Counting resumes from 12913, which makes ID_TEXTURE 12916.
    ID_EDGE_TEXTURE_BLEND = 12913,
    ID_EDGE_OUTLINE_SHOW,
    ID_EDGE_OUTLINE_COLOR,
    ID_TEXTURE,
    ID_TEXTURE_SAMPLE,
    ID_TEXTURE_COLOR,
    ID_TEXTURE_ANGLE,
    ID_TEXTURE_SCALE,
    ID_TEXTURE_OPACITY,
    // Skips one id in the same way: the opacity is 12921, and the fill section follows at 12924.
    ID_TEXTURE_BLEND = 12923,
    ID_FILL,
    ID_FILL_COLOR,
    ID_FILL_OPACITY,
    ID_SOFT_EDGE,
    ID_SPREAD
};

} // namespace

CPoolPropPanel::CPoolPropPanel() : TPropPanel(ITEM_POOL) {}

void CPoolPropPanel::CreateControls()
{
    CPropPanelCore& core = m_core;
    using L = CPropPanelCore;
    using O = CPropertyOutline;
    using F = CPropertySolidFill;
    using W = CWallProperties;
    CPoolProperties& r = m_properties;
    // The rim's size and show belong to this record and its flag word; its colour and opacity
    // belong to w.m_fill, which has flags of its own. Each FlagBit below must name the word that
    // goes with its value.
    CWallProperties& w = r.m_walls;
    // Passed to Edge, Texture and Solid Fill but not to Soft Edge, which is why only the first
    // three depend on one another.
    const panel::Behaviour shown{.group = 1};

    wxSizer* top = core.BuildFrame(ID_BLOCK);

    // Edge: the rim (the pool's wall record), with its texture and outline boxes
    const panel::StrokeRecord rim{
        {[&w] { return w.m_fill.GetColor(); }, [&w](Gdiplus::Color c) { w.m_fill.SetColor(c); },
         FlagBit(w.m_fill.m_flags, F::FLAG_COLOR)},
        {[&w] { return w.m_size; }, [&w](int v) { w.m_size = v, w.m_flags |= W::FLAG_SIZE; },
         FlagBit(w.m_flags, W::FLAG_SIZE)},
        {[&w] { return w.m_fill.GetOpacity(); }, [&w](int v) { w.m_fill.SetOpacity(v); },
         FlagBit(w.m_fill.m_flags, F::FLAG_OPACITY)},
        {[&w] { return w.GetShow(); }, [&w](bool v) { w.SetShow(v), w.m_flags |= W::FLAG_SHOW; },
         FlagBit(w.m_flags, W::FLAG_SHOW)}};
    // The returned section is needed below: both boxes are placed in it, and its index links the
    // outline's check to it.
    const panel::StrokeSection edge =
        panel::AddStroke(core, top, rim,
                         {.section = ID_EDGE, .title = "Edge", .color = ID_EDGE_COLOR, .sizeText = "Size",
                          .size = {ID_EDGE_SIZE, 73, 1, 180}, .opacity = {ID_EDGE_OPACITY, 65, 1, 100},
                          .behaviour = shown});
    panel::AddTextureBox(core, edge, w.m_texture,
                         {.box = {.show = ID_EDGE_TEXTURE_SHOW},
                          .sample = ID_EDGE_TEXTURE_SAMPLE,
                          .color = ID_EDGE_TEXTURE_COLOR,
                          .scale = {ID_EDGE_TEXTURE_SCALE, 65, 10, 200},
                          .blend = ID_EDGE_TEXTURE_BLEND,
                          .picker = &m_edgeTexturePicker});
    // AddShowBox only supplies the box and its "Show"; the check and the colour are registered by
    // hand further down.
    const panel::ShowBox outline = panel::AddShowBox(edge, {.show = ID_EDGE_OUTLINE_SHOW, .title = "Outline"});
    auto* outlineRow = new wxBoxSizer(wxHORIZONTAL);
    outline.sizer->Add(outlineRow, 0, wxALL, 0);
    wxWindow* outlineColorLabel = L::MakeLabel(outline.box, "Color");
    wxColourPickerInvalidCtrl* outlineColor = core.MakeColour(outline.box, ID_EDGE_OUTLINE_COLOR);
    L::AddCells(outlineRow, {outlineColorLabel, outlineColor});
    // Done once both boxes are in the pane, so that the layout covers them.
    edge.section->GetPane()->Layout();
    // The label and the picker are listed as the controls that follow "Show".
    core.checks.push_back({outline.show, {outlineColorLabel, outlineColor}, [&w] { return w.m_outline.GetShow(); },
                           [&w](bool v) { w.m_outline.SetShow(v); }, FlagBit(w.m_outline.m_flags, O::FLAG_SHOW),
                           edge.index});
    core.colours.push_back({outlineColor, [&w] { return w.m_outline.GetColor(); },
                            [&w](Gdiplus::Color c) { w.m_outline.SetColor(c); },
                            FlagBit(w.m_outline.m_flags, O::FLAG_COLOR)});

    // Texture of the water, Solid Fill and Soft Edge
    panel::AddTexture(core, top, r.m_texture,
                      {.section = ID_TEXTURE, .sample = ID_TEXTURE_SAMPLE, .color = ID_TEXTURE_COLOR,
                       .angle = {ID_TEXTURE_ANGLE, 73, 0, 360}, .scale = {ID_TEXTURE_SCALE, 65, 10, 200},
                       .opacity = {ID_TEXTURE_OPACITY, 65, 1, 100}, .blend = ID_TEXTURE_BLEND,
                       .picker = &m_texturePicker, .behaviour = shown});
    panel::AddSolidFill(core, top, r.m_fill,
                        {.section = ID_FILL, .color = ID_FILL_COLOR, .opacity = {ID_FILL_OPACITY, 65, 1, 100},
                         .behaviour = shown});
    // a bare number until the field is left
    panel::AddSoftEdge(core, top, r.m_softEdge,
                       {.section = ID_SOFT_EDGE,
                        .spread = {ID_SPREAD, 73, 10, 180, -1, [](PanelNumberField& f) { f.loadFormat = "%d"; }}});
    core.Finish();
}

unsigned long long CPoolPropPanel::KeptFlags(const CPoolProperties&, bool) const
{
    // Neither argument is used, so loading the tool's defaults and loading an item give the same
    // result.
    return m_properties.m_flags;
}

void CPoolPropPanel::UpdateProperties()
{
    m_core.Display();
}
