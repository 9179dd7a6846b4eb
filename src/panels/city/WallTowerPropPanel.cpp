/*
 * Edits a wall tower record through controls whose descriptors point into m_properties.
 * CreateControls builds the frame, the top row and the three sections, adds the fields the shared
 * builders leave to the panel, and then calls Finish. UpdateProperties has the core display the
 * record and afterwards sets the light source itself, because that depends on the roof and the
 * stored shade together. The roof and edge headers also get click handlers, reached through the
 * section indexes the builders return.
 */
#include "panels/city/WallTowerPropPanel.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>

#include "controls/CollapsibleSleak.h"
#include "controls/ColourPickerInvalidCtrl.h"
#include "controls/ComboSlider.h"
#include "panels/city/WallEdgeSection.h"
#include "panels/city/RoofSection.h"
#include "panels/common/PanelBits.h"
#include "panels/common/PanelSections.h"

wxIMPLEMENT_DYNAMIC_CLASS(CWallTowerPropPanel, wxPanel);

namespace {

enum : int {
    ID_PREVIEW = 15800,
    ID_SAVE,
    ID_NAME,
    ID_COLOR,
    ID_SIZE,
    ID_TEXTURE,
    ID_TEXTURE_SAMPLE,
    ID_TEXTURE_COLOR,
    ID_TEXTURE_ANGLE,
    ID_TEXTURE_SCALE,
    ID_TEXTURE_WRAP,
    ID_TEXTURE_BLEND_LABEL,
    ID_TEXTURE_BLEND,
    ID_ROOF,
    ID_ROOF_COLOR,
    ID_ROOF_SIZE,
    ID_ROOF_SHADE,
    ID_ROOF_LIGHT_SOURCE,
    // AddWallEdge receives only this id and counts the other twelve from it, so the names below
    // must stay in the order of city::WallEdgeIds: 15818 here makes the outline colour 15830.
    ID_EDGE,
    ID_EDGE_SHAPE,
    ID_EDGE_COLOR,
    ID_EDGE_SIZE,
    ID_EDGE_TEXTURE_SHOW,
    ID_EDGE_TEXTURE_SAMPLE,
    ID_EDGE_TEXTURE_COLOR,
    ID_EDGE_TEXTURE_SCALE,
    ID_EDGE_TEXTURE_OPACITY,
    ID_EDGE_TEXTURE_BLEND_LABEL,
    ID_EDGE_TEXTURE_BLEND,
    ID_EDGE_OUTLINE_SHOW,
    ID_EDGE_OUTLINE_COLOR
};

using T = CPropertyTexture;
using R = CPropertyRoof;

// An undetermined box counts as not checked, so controls that depend on it are disabled.
bool Checked(wxCheckBox* box)
{
    return box->Get3StateValue() == wxCHK_CHECKED;
}

} // namespace

CWallTowerPropPanel::CWallTowerPropPanel() : TPropPanel(ITEM_WALL_TOWER) {}

void CWallTowerPropPanel::CreateControls()
{
    CPropPanelCore& core = m_core;
    using L = CPropPanelCore;
    // The lambdas below capture this reference, which stands for the member m_properties, so they
    // stay valid after CreateControls returns.
    CWallTowerProperties& r = m_properties;

    wxSizer* top = core.BuildFrame(PanelFrameIds{ID_PREVIEW, ID_SAVE, -1, ID_NAME});

    auto* topGrid = new wxFlexGridSizer(4, 0, 0);
    top->Add(topGrid, 0, wxLEFT | wxRIGHT, 5);
    wxColourPickerInvalidCtrl* color = core.MakeColour(this, ID_COLOR);
    wxComboSlider* size = core.MakeNumber(this, ID_SIZE, 73, 20, 200, "px");
    L::AddCells(topGrid, {L::MakeLabel(this, "Color"), color, L::MakeLabel(this, "Size"), size});

    // Texture, with its "Wrap" below
    const panel::TextureSection texture = panel::AddTexture(
        core, top, r.m_texture,
        {.section = ID_TEXTURE, .sample = ID_TEXTURE_SAMPLE, .color = ID_TEXTURE_COLOR,
         .angle = {ID_TEXTURE_ANGLE, 73, 0, 360}, .scale = {ID_TEXTURE_SCALE, 65, 10, 200},
         .blend = {ID_TEXTURE_BLEND, ID_TEXTURE_BLEND_LABEL},
         .cells = {panel::TextureCell::Angle, panel::TextureCell::Scale, panel::TextureCell::Blend},
         .picker = &m_texturePicker});
    wxWindow* pane = texture.section->GetPane();
    wxCheckBox* wrap = panel::MakeCheck(pane, ID_TEXTURE_WRAP, "Wrap");
    auto* wrapRow = new wxBoxSizer(wxHORIZONTAL);
    // AddTexture has already given the pane its sizer and contents; the row goes beneath them, and
    // the pane is laid out again for it.
    pane->GetSizer()->Add(wrapRow, 0, wxEXPAND | wxTOP | wxBOTTOM, 5);
    wrapRow->Add(wrap, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    pane->Layout();

    // Roof: the line, the shade and its light source
    const city::RoofSection roof = city::AddRoof(core, top, r.m_roof,
                                                 {.section = ID_ROOF, .lineColor = ID_ROOF_COLOR, .lineSize = ID_ROOF_SIZE,
                                                  .shade = ID_ROOF_SHADE, .lightSource = ID_ROOF_LIGHT_SOURCE});
    roof.lightSource->SetSelection(0);
    // Filled before the shade check is registered further down, which takes this list as its
    // dependent controls. It is a member because EnableLightSource needs it later.
    m_lightSource = {roof.lightLabel, roof.lightSource};
    // The roof section's own list holds only the line's controls, so the light source has to be
    // switched here when the header is clicked.
    core.sections[size_t(roof.index)].clicked = [this](bool on) { EnableLightSource(on); };

    // ---- the record behind the controls
    // Edge: shape, colour and size, its texture and its outline
    const city::WallEdgeSection edge =
        city::AddWallEdge(core, top, r.m_wallEdge, ID_EDGE, _("Edge"), &m_edgeTexturePicker);
    // Switched on, the texture and outline follow their boxes as they stand.
    core.sections[size_t(edge.index)].clicked = [edge](bool on) {
        // Nothing to do when the edge goes off; only switching on needs the boxes consulted. The
        // lambda holds its own copy of edge, as the local one is gone by the time of a click.
        if (!on)
            return;
        // With the texture checked and the outline undetermined, for example, the texture's
        // controls are enabled and the outline's colour is disabled.
        for (wxWindow* control : edge.texture.controls)
            control->Enable(Checked(edge.texture.show));
        for (wxWindow* control : edge.outlineControls)
            control->Enable(Checked(edge.outline.show));
    };

    core.numbers.insert(core.numbers.end(), {
        panel::Integer(size, 20, 200, "%d px", [&r] { return double(r.m_size); },
                       [&r](double v) {
                           // The size is a plain field, so the setter raises FLAG_SIZE itself, the
                           // same bit the descriptor is given below. The cast drops any fraction:
                           // 73.9 becomes 73.
                           r.m_size = int(v);
                           r.m_flags |= CWallTowerProperties::FLAG_SIZE;
                       },
                       FlagBit(r.m_flags, CWallTowerProperties::FLAG_SIZE)),
    });
    // the tower's own colour first, as the item's main colour
    core.colours.insert(core.colours.begin(),
                        {color, [&r] { return r.m_color; },
                         [&r](Gdiplus::Color c) {
                             // Inserted at the front because the texture, roof and edge builders
                             // have already added their colours.
                             r.m_color = c;
                             r.m_flags |= CWallTowerProperties::FLAG_COLOR;
                         },
                         FlagBit(r.m_flags, CWallTowerProperties::FLAG_COLOR)});
    // The empty list means that no other control depends on "Wrap"; the index ties the check to
    // the texture section.
    core.checks.push_back({wrap, {}, [&r] { return r.m_texture.GetWrap(); }, [&r](bool v) { r.m_texture.SetWrap(v); },
                           FlagBit(r.m_texture.m_flags, T::FLAG_WRAP), texture.index});
    core.checks.push_back({roof.shade, m_lightSource, [&r] { return r.m_roof.GetShade(); },
                           [&r](bool v) { r.m_roof.SetShade(v); }, FlagBit(r.m_roof.m_flags, R::FLAG_SHADE),
                           roof.index});
    // These two belong to no collapsible section, so they are listed separately.
    core.topLevel = {color, size};
    // Comes after the last descriptor; register new fields above it.
    core.Finish();

    for (const PanelSection& section : core.sections)
        section.section->Collapse(true);
}

void CWallTowerPropPanel::EnableLightSource(bool roofOn)
{
    // Reads the record and not the check box: a stored shade of true enables the light source even
    // while the box shows undetermined, and a roof that is off disables it in either case.
    const bool on = roofOn && m_properties.m_roof.GetShade();
    for (wxWindow* control : m_lightSource)
        control->Enable(on);
}

void CWallTowerPropPanel::UpdateProperties()
{
    // Display goes first, so that the light source state set below is the one that remains.
    m_core.Display();
    const CPropertyRoof& roof = m_properties.m_roof;
    // The roof counts as on only if its FLAG_SHOW bit is set as well; with the bit clear, the
    // light source is disabled even when GetShow returns true.
    EnableLightSource(roof.IsEditingAllowed(CPropertyRoof::FLAG_SHOW) && roof.GetShow());
}
