#include "panels/city/CityWallPropPanel.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>

#include "controls/CollapsibleSleak.h"
#include "controls/ColourPickerInvalidCtrl.h"
#include "controls/ComboSlider.h"
#include "panels/city/WallEdgeSection.h"
#include "panels/city/RoofSection.h"
#include "panels/common/PanelBits.h"
#include "panels/common/PanelSections.h"
#include "panels/common/PanelSizes.h"

wxIMPLEMENT_DYNAMIC_CLASS(CCityWallPropPanel, wxPanel);

namespace {

enum : int {
    ID_PREVIEW = 10000,
    ID_SAVE,
    ID_NAME,
    ID_COLOR,
    ID_SIZE,
    ID_LIGHT_BLOCK,
    ID_TEXTURE,
    ID_TEXTURE_SAMPLE,
    ID_TEXTURE_COLOR,
    ID_TEXTURE_SCALE,
    ID_TEXTURE_BLEND_LABEL,
    ID_TEXTURE_BLEND,
    ID_ROOF,
    ID_ROOF_COLOR,
    ID_ROOF_SIZE,
    ID_ROOF_SHADE,
    ID_ROOF_LIGHT_SOURCE
};

using T = CPropertyTexture;
using E = CPropertyWallEdge;

} // namespace

CCityWallPropPanel::CCityWallPropPanel() : TPropPanel(ITEM_CITY_WALL) {}

void CCityWallPropPanel::CreateControls()
{
    CPropPanelCore& core = m_core;
    using L = CPropPanelCore;
    CCityWallProperties& r = m_properties;

    wxSizer* top = core.BuildFrame(PanelFrameIds{ID_PREVIEW, ID_SAVE, -1, ID_NAME});

    // the wall row: colour and width, the light toggle at its right end
    auto* wallRow = new wxBoxSizer(wxHORIZONTAL);
    top->Add(wallRow, 0, wxEXPAND, 0);
    auto* wallGrid = new wxFlexGridSizer(4, 0, 0);
    wallRow->Add(wallGrid, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 5);
    wxColourPickerInvalidCtrl* color = core.MakeColour(this, ID_COLOR);
    wxComboSlider* size = core.MakeNumber(this, ID_SIZE, 73, 20, 200, "px");
    L::AddCells(wallGrid, {L::MakeLabel(this, "Color"), color, L::MakeLabel(this, "Size"), size});
    wallRow->AddStretchSpacer(1);
    auto* light = new wxBitmapToggleButton(this, ID_LIGHT_BLOCK, wxBitmap(), wxDefaultPosition, wxDefaultSize,
                                           wxBU_EXACTFIT);
    wallRow->Add(light, 0, wxALL, 5);

    // Texture
    panel::AddTexture(core, top, r.m_texture,
                      {.section = ID_TEXTURE, .sample = ID_TEXTURE_SAMPLE, .color = ID_TEXTURE_COLOR,
                       .scale = {ID_TEXTURE_SCALE, 65, 10, 200}, .blend = {ID_TEXTURE_BLEND, ID_TEXTURE_BLEND_LABEL},
                       .cells = {panel::TextureCell::Scale, panel::TextureCell::Blend}, .picker = &m_texturePicker});

    // Roof: the line, and the shade group that this panel keeps disabled: the shade takes no part
    // in showing, enabling or locking, only the light source's selection follows the record
    const city::RoofSection roof = city::AddRoof(core, top, r.m_roof,
                                                 {.section = ID_ROOF, .lineColor = ID_ROOF_COLOR, .lineSize = ID_ROOF_SIZE,
                                                  .shade = ID_ROOF_SHADE, .lightSource = ID_ROOF_LIGHT_SOURCE});
    wxCheckBox* shade = roof.shade;
    wxWindow* lightLabel = roof.lightLabel;
    wxChoice* lightSource = roof.lightSource;

    // ---- the record behind the controls (sections in the order Texture, Roof, Inner, Outer)
    core.numbers.insert(core.numbers.end(), {
        panel::Integer(size, 20, 200, "%d px", [&r] { return double(r.m_size); },
                       [&r](double v) {
                           r.m_size = int(v);
                           r.m_flags |= CCityWallProperties::FLAG_SIZE;
                       },
                       FlagBit(r.m_flags, CCityWallProperties::FLAG_SIZE)),
    });
    // the wall's own colour first, as the item's main colour
    core.colours.insert(core.colours.begin(),
                        {color, [&r] { return r.m_color; },
                         [&r](Gdiplus::Color c) {
                             r.m_color = c;
                             r.m_flags |= CCityWallProperties::FLAG_COLOR;
                         },
                         FlagBit(r.m_flags, CCityWallProperties::FLAG_COLOR)});

    BuildEdge(top, INNER_EDGE_BLOCK, _("Inner Edge"), r.m_innerEdge, &m_innerEdgePicker);
    BuildEdge(top, INNER_EDGE_BLOCK + OUTER_OFFSET, _("Outer Edge"), r.m_outerEdge, &m_outerEdgePicker);

    core.light = {light, [&r] { return r.IsLightBlocking(); }, [&r](bool v) { r.SetLightBlocking(v); },
                  FlagBit(r.m_flags, CItemProperties::FLAG_LIGHT_BLOCKING)};
    core.topLevel = {color, size, light};
    core.Finish();

    // The shade check is never loaded; a click (were it enabled) switches the light source with it.
    shade->Bind(wxEVT_CHECKBOX, [this, shade, lightLabel, lightSource](wxCommandEvent&) {
        const bool on = shade->Get3StateValue() == wxCHK_CHECKED;
        m_properties.m_roof.SetShade(on);
        lightLabel->Enable(on);
        lightSource->Enable(on);
        SendPropertiesUpdate(PROPERTY_CHANGE_EDIT, false);
    });

    lightSource->SetSelection(0);
    for (wxWindow* window : std::initializer_list<wxWindow*>{shade, lightLabel, lightSource})
        window->Enable(false);
    for (const PanelSection& section : core.sections)
        section.section->Collapse(true);
}

void CCityWallPropPanel::BuildEdge(wxSizer* top, int block, const wxString& label, CPropertyWallEdge& edge,
                                   CTexturePickerDlg** picker)
{
    const city::WallEdgeSection built = city::AddWallEdge(m_core, top, edge, block, label, picker);
    // Turned on, the edge's two boxes show the record again (they kept their state while off).
    const auto showBox = [](wxCheckBox* control, bool flagged, bool value) {
        control->Set3StateValue(!flagged ? wxCHK_UNDETERMINED : value ? wxCHK_CHECKED : wxCHK_UNCHECKED);
    };
    E& e = edge;
    m_core.sections[size_t(built.index)].clicked = [&e, textureShow = built.texture.show,
                                                    outlineShow = built.outline.show, showBox](bool on) {
        if (!on)
            return;
        const T texture = e.GetTexture();
        showBox(textureShow, texture.IsEditingAllowed(T::FLAG_SHOW), texture.GetShow());
        showBox(outlineShow, e.IsEditingAllowed(E::FLAG_SHOW_OUTLINE), e.GetShowOutline());
    };
}

unsigned long long CCityWallPropPanel::KeptFlags(const CCityWallProperties& record, bool toolDefaults) const
{
    return WholeItemSizeFlags(record.m_flags, toolDefaults || record.m_uniformSize, CCityWallProperties::FLAG_SIZE);
}

void CCityWallPropPanel::UpdateProperties(PropertyChangeSource source)
{
    // The width shows for the tool's defaults, after a preset and for a wall of one width;
    // otherwise it is neither shown nor sent, so other changes leave the segment widths alone.
    ShowWholeItemSize(*this, source);
}
