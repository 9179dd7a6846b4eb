/*
 * Builds one wall edge section and registers its descriptors with the panel core: the header
 * first, then the edge's own fields, the texture box and the outline box. Each descriptor reads
 * and writes the caller's edge record directly. The returned WallEdgeSection gives the panel the
 * section's index and the controls of both boxes, which it needs to attach its own reaction to a
 * click on the header.
 */
#include "panels/city/WallEdgeSection.h"

#include <wx/choice.h>
#include <wx/sizer.h>

#include "controls/CollapsibleSleak.h"
#include "controls/ColourPickerInvalidCtrl.h"
#include "controls/ComboSlider.h"
#include "panels/common/PanelBits.h"
#include "properties/PropertyWallEdge.h"

namespace city {

// The edge has to outlive the core's use of the descriptors, since their lambdas refer to it and
// not to a copy. The function can run more than once for a panel, as long as the id ranges do not
// overlap.
WallEdgeSection AddWallEdge(CPropPanelCore& core, wxSizer* top, CPropertyWallEdge& edge, int firstId,
                            const wxString& title, CTexturePickerDlg** picker)
{
    using L = CPropPanelCore;
    using E = CPropertyWallEdge;
    using T = CPropertyTexture;
    // Thirteen ids are taken in a row: from 10017 the outline colour, offset 12, gets 10029, and a
    // second edge can start at 10030.
    const auto id = [firstId](int offset) { return firstId + offset; };
    E& e = edge;
    WallEdgeSection built;
    built.section = core.MakeSection(top, id(EDGE_SECTION), title);
    wxWindow* pane = built.section->GetPane();
    auto* column = new wxBoxSizer(wxVERTICAL);
    pane->SetSizer(column);
    auto* shapeRow = new wxBoxSizer(wxHORIZONTAL);
    column->Add(shapeRow, 0, wxALL, 0);
    wxWindow* shapeLabel = L::MakeLabel(pane, "Shape");
    auto* shape = new wxChoice(pane, id(EDGE_SHAPE));
    for (const char* entry : {"Flat", "Simple", "Battlement - Wide", "Battlement - Narrow", "Battlement - Mix"})
        shape->Append(wxGetTranslation(entry));
    // Gives the choice a valid entry before a record is displayed.
    shape->SetSelection(0);
    L::AddCells(shapeRow, {shapeLabel, shape});
    auto* edgeRow = new wxBoxSizer(wxHORIZONTAL);
    column->Add(edgeRow, 0, wxALL, 0);
    wxWindow* colorLabel = L::MakeLabel(pane, "Color");
    wxColourPickerInvalidCtrl* color = core.MakeColour(pane, id(EDGE_COLOR));
    wxWindow* sizeLabel = L::MakeLabel(pane, "Size");
    // One plan feeds both the control and its descriptor, so the range of 2 to 40 cannot differ
    // between them.
    const panel::Number sizePlan{id(EDGE_SIZE), 65, 2, 40};
    wxComboSlider* size = core.MakeNumber(pane, sizePlan.id, sizePlan.width, sizePlan.min, sizePlan.max, "px");
    L::AddCells(edgeRow, {colorLabel, color, nullptr, sizeLabel, size});
    // Only the edge's own fields go in this list. The texture and outline boxes have lists of
    // their own, because their controls also depend on a "Show" check.
    built.controls = {shapeLabel, shape, colorLabel, color, sizeLabel, size};
    // Set before the section is pushed and before the boxes are built, because the outline check
    // below uses it to name the section it belongs to.
    built.index = int(core.sections.size());
    core.sections.push_back({built.section, built.controls, [&e] { return e.GetShow(); },
                             [&e](bool v) { e.SetShow(v); }, FlagBit(e.m_flags, E::FLAG_SHOW)});
    core.numbers.push_back(panel::IntegerField(size, sizePlan, "px", RangeBox::Veltrana,
                                               [&e] { return double(e.GetSize()); },
                                               [&e](double v) { e.SetSize(int(v)); }, FlagBit(e.m_flags, E::FLAG_SIZE)));
    // The entry number is cast straight to WallEdgeStyle, so the order of the five names above
    // must match that enum.
    core.choices.push_back({shape, shape, [&e] { return int(e.GetShape()); },
                            [&e](int v) { e.SetShape(WallEdgeStyle(v)); }, FlagBit(e.m_flags, E::FLAG_STYLE)});
    core.colours.push_back({color, [&e] { return e.GetColor(); }, [&e](Gdiplus::Color c) { e.SetColor(c); },
                            FlagBit(e.m_flags, E::FLAG_COLOR)});

    // the edge's texture is changed as a whole, so the edge's own flag word stays as it was
    built.texture = panel::AddTextureBox(
        core, built, {[&e] { return e.GetTexture(); }, [&e](const T& t) { e.SetTexture(t); }},
        {.box = {.show = id(EDGE_TEXTURE_SHOW)},
         .sample = id(EDGE_TEXTURE_SAMPLE),
         .color = id(EDGE_TEXTURE_COLOR),
         .scale = {id(EDGE_TEXTURE_SCALE), 65, 10, 200},
         .opacity = {id(EDGE_TEXTURE_OPACITY), 65, 1, 100},
         .blend = {id(EDGE_TEXTURE_BLEND), id(EDGE_TEXTURE_BLEND_LABEL)},
         .cells = {panel::TextureCell::Scale, panel::TextureCell::Opacity, panel::TextureCell::Blend},
         .picker = picker,
         .keepWhileOff = true});

    built.outline = panel::AddShowBox(built, {.show = id(EDGE_OUTLINE_SHOW), .title = "Outline"});
    auto* outlineRow = new wxBoxSizer(wxHORIZONTAL);
    built.outline.sizer->Add(outlineRow, 0, wxALL, 0);
    wxWindow* outlineColorLabel = L::MakeLabel(built.outline.box, "Color");
    wxColourPickerInvalidCtrl* outlineColor = core.MakeColour(built.outline.box, id(EDGE_OUTLINE_COLOR));
    L::AddCells(outlineRow, {outlineColorLabel, outlineColor});
    pane->Layout();
    // Listed apart from the check itself, so that "Show" can govern the label and the colour, and
    // so that a panel can enable them on its own.
    built.outlineControls = {outlineColorLabel, outlineColor};
    core.colours.push_back({outlineColor, [&e] { return e.GetOutlineColor(); },
                            [&e](Gdiplus::Color c) { e.SetOutlineColor(c); }, FlagBit(e.m_flags, E::FLAG_OUTLINE_COLOR)});
    PanelCheckField outlineCheck{built.outline.show,         built.outlineControls,
                                 [&e] { return e.GetShowOutline(); }, [&e](bool v) { e.SetShowOutline(v); },
                                 FlagBit(e.m_flags, E::FLAG_SHOW_OUTLINE), built.index};
    // Goes with keepWhileOff on the texture box. As the boxes keep their state while the edge is
    // off, both panels that use this section set a clicked handler to bring them up to date when
    // it is turned on.
    outlineCheck.keepWhileOff = true;
    core.checks.push_back(std::move(outlineCheck));
    return built;
}

} // namespace city
