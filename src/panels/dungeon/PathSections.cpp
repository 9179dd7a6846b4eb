/*
 * Adds the edge, texture, solid fill and soft edge sections to a panel, in that order, and returns
 * their handles. Each section goes into the caller's sizer and registers its fields with the
 * caller's core, bound to the property objects named in the record. Those objects must therefore
 * live as long as the core's fields do.
 */
#include "panels/dungeon/PathSections.h"

#include <algorithm>

#include "controls/CollapsibleSleak.h"
#include "properties/PropertyOutline.h"
#include "properties/PropertySoftEdge.h"
#include "properties/PropertySolidFill.h"
#include "properties/PropertyTexture.h"

namespace dungeon {

PathSections BuildPathSections(CPropPanelCore& core, wxSizer* top, const PathRecord& record, const PathPlan& plan)
{
    using panel::TextureCell;
    // With a first id of 12404, id(FILL) gives 12404 + 17 = 12421.
    const auto id = [&plan](int offset) { return plan.firstId + offset; };
    const panel::Behaviour shown{.group = 1};
    CPropertyOutline& edge = record.edge;
    PathSections built;
    // Marks where this builder's colours begin, so the rotation below leaves earlier ones in
    // place. If a, b and c are added from here, the order becomes c, a, b.
    const size_t firstColour = core.colours.size();
    built.edge = panel::AddStroke(core, top, panel::StrokeOf<CPropertyOutline>(edge),
                                  {.section = id(EDGE), .title = "Edge", .color = id(EDGE_COLOR), .sizeText = "Size",
                                   .size = {id(EDGE_SIZE), plan.edgeSizeWidth, 5, 180},
                                   .opacity = {id(EDGE_OPACITY), 65, 1, 100}, .behaviour = shown});
    // the edge's texture is read and written back as a copy
    built.edgeTexture = panel::AddTextureBox(
        core, built.edge,
        {[&edge] { return edge.GetTexture(); }, [&edge](const CPropertyTexture& t) { edge.SetTexture(t); }},
        {.box = {.show = id(EDGE_TEXTURE_SHOW), .showBorder = plan.edgeShowBorder},
         .sample = id(EDGE_TEXTURE_SAMPLE),
         .color = id(EDGE_TEXTURE_COLOR),
         .scale = {id(EDGE_TEXTURE_SCALE), 65, 10, 200},
         .blend = {id(EDGE_TEXTURE_BLEND), id(EDGE_TEXTURE_BLEND_LABEL)},
         .picker = plan.edgeTexturePicker});
    // The texture box went into the pane after the edge's own cells, so the pane is laid out
    // again.
    built.edge.section->GetPane()->Layout();
    built.texture = panel::AddTexture(core, top, record.texture,
                                      {.section = id(TEXTURE), .sample = id(TEXTURE_SAMPLE),
                                       .color = id(TEXTURE_COLOR), .scale = {id(TEXTURE_SCALE), 65, 10, 200},
                                       .opacity = {id(TEXTURE_OPACITY), 65, 1, 100},
                                       .blend = {id(TEXTURE_BLEND), id(TEXTURE_BLEND_LABEL)},
                                       .cells = {TextureCell::Scale, TextureCell::Opacity, TextureCell::Blend},
                                       .picker = plan.texturePicker, .behaviour = shown});
    // Must stay the last section to add a colour before the rotation, which takes the final entry
    // to be the fill's.
    built.fill = panel::AddSolidFill(core, top, record.fill,
                                     {.section = id(FILL), .color = id(FILL_COLOR),
                                      .opacity = {id(FILL_OPACITY), 65, plan.fillOpacityMin, 100}, .behaviour = shown});
    // the fill's colour, the item's main colour, stands first among the colour fields
    std::rotate(core.colours.begin() + long(firstColour), core.colours.end() - 1, core.colours.end());
    built.softEdge = panel::AddSoftEdge(core, top, record.softEdge,
                                        {.section = id(SOFT_EDGE), .spread = {id(SPREAD), 65, 10, 180}});
    return built;
}

} // namespace dungeon
