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
#include "controls/TextureSample.h"
#include "panels/common/PanelBits.h"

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
using R = CPropertyRoof;

wxCheckBox* MakeCheck(wxWindow* parent, int id, const char* label)
{
    auto* box = new wxCheckBox(parent, id, wxGetTranslation(label), wxDefaultPosition, wxDefaultSize, wxCHK_3STATE);
    box->Set3StateValue(wxCHK_UNCHECKED);
    return box;
}

wxChoice* MakeChoice(wxWindow* parent, int id, std::initializer_list<const char*> entries)
{
    auto* choice = new wxChoice(parent, id);
    for (const char* entry : entries)
        choice->Append(wxGetTranslation(entry));
    return choice;
}

PanelNumberField Integer(wxComboSlider* control, int min, int max, const char* format, std::function<double()> value,
                         std::function<void(double)> store, std::function<bool()> flagged)
{
    return PanelNumberField{control, double(min), double(max), format, NumberRead::Integer, true,
                            RangeBox::Veltrana, std::move(value), std::move(store), std::move(flagged)};
}

// An edge's texture is reached as a whole: a copy changed and given back by its guarded
// assignment, so the edge's own flag word stays as it was.
void ChangeEdgeTexture(E& edge, const std::function<void(T&)>& change)
{
    T texture = edge.GetTexture();
    change(texture);
    edge.SetTexture(texture);
}

std::function<bool()> EdgeTextureBit(const E& edge, unsigned int bit)
{
    return [&edge, bit] { return edge.GetTexture().IsEditingAllowed(bit); };
}

} // namespace

CCityWallPropPanel::CCityWallPropPanel() : TPropPanel(ITEM_CITY_WALL) {}

bool CCityWallPropPanel::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    return CreatePanel(parent, id, pos, size, style);
}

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
    wxCollapsibleSleak* texture = core.MakeSection(top, ID_TEXTURE, _("Texture"));
    wxWindow* pane = texture->GetPane();
    wxFlexGridSizer* grid = L::PaneGrid(texture, 5);
    wxWindow* textureLabel = L::MakeLabel(pane, "Texture");
    CTextureSample* sample = core.MakeTexture(pane, ID_TEXTURE_SAMPLE, &m_texturePicker);
    wxWindow* textureColorLabel = L::MakeLabel(pane, "Color");
    wxColourPickerInvalidCtrl* textureColor = core.MakeColour(pane, ID_TEXTURE_COLOR);
    wxWindow* scaleLabel = L::MakeLabel(pane, "Scale");
    wxComboSlider* scale = core.MakeNumber(pane, ID_TEXTURE_SCALE, 65, 10, 200, "%");
    wxWindow* blendLabel = L::MakeLabel(pane, "Blend", ID_TEXTURE_BLEND_LABEL);
    wxWindow* blend = core.MakeBlendChoice(pane, ID_TEXTURE_BLEND);
    L::AddCells(grid, {textureLabel, sample, nullptr, textureColorLabel, textureColor});
    L::AddCells(grid, {scaleLabel, scale, nullptr, blendLabel, blend});
    pane->Layout();

    // Roof: the line, and the shade group that this panel keeps disabled
    wxCollapsibleSleak* roof = core.MakeSection(top, ID_ROOF, _("Roof"));
    pane = roof->GetPane();
    auto* roofBox = new wxBoxSizer(wxVERTICAL);
    pane->SetSizer(roofBox);
    auto* lineSizer = new wxStaticBoxSizer(wxHORIZONTAL, pane, _("Line"));
    roofBox->Add(lineSizer, 0, wxEXPAND | wxALL, 5);
    wxWindow* box = lineSizer->GetStaticBox();
    wxWindow* lineColorLabel = L::MakeLabel(box, "Color");
    wxColourPickerInvalidCtrl* lineColor = core.MakeColour(box, ID_ROOF_COLOR);
    wxWindow* lineSizeLabel = L::MakeLabel(box, "Size");
    wxComboSlider* lineSize = core.MakeNumber(box, ID_ROOF_SIZE, 65, 1, 10, "px");
    L::AddCells(lineSizer, {lineColorLabel, lineColor, nullptr, lineSizeLabel, lineSize});
    auto* shadeSizer = new wxStaticBoxSizer(wxVERTICAL, pane, _("Shade"));
    roofBox->Add(shadeSizer, 0, wxEXPAND | wxALL, 5);
    box = shadeSizer->GetStaticBox();
    wxCheckBox* shade = MakeCheck(box, ID_ROOF_SHADE, "Show");
    shadeSizer->Add(shade, 0, wxALL, 0);
    auto* lightRow = new wxBoxSizer(wxHORIZONTAL);
    shadeSizer->Add(lightRow, 0, wxALL, 0);
    wxWindow* lightLabel = L::MakeLabel(box, "Light Source");
    wxChoice* lightSource = MakeChoice(box, ID_ROOF_LIGHT_SOURCE, {"Top left", "Top right", "Bottom left", "Bottom right"});
    L::AddCells(lightRow, {lightLabel, lightSource});
    pane->Layout();

    // ---- the record behind the controls (sections in the order Texture, Roof, Inner, Outer)
    core.numbers = {
        Integer(size, 20, 200, "%d px", [&r] { return double(r.m_size); },
                [&r](double v) {
                    r.m_size = int(v);
                    r.m_flags |= CCityWallProperties::FLAG_SIZE;
                },
                FlagBit(r.m_flags, CCityWallProperties::FLAG_SIZE)),
        Integer(scale, 10, 200, "%d%%", [&r] { return double(r.m_texture.GetScale()); },
                [&r](double v) { r.m_texture.SetScale(int(v)); }, FlagBit(r.m_texture.m_flags, T::FLAG_SCALE)),
        Integer(lineSize, 1, 10, "%d px", [&r] { return double(r.m_roof.GetSize()); },
                [&r](double v) { r.m_roof.SetSize(int(v)); }, FlagBit(r.m_roof.m_flags, R::FLAG_SIZE)),
    };
    core.choices = {
        {lightSource, lightSource, [&r] { return int(r.m_roof.GetShadeAngle()); },
         [&r](int v) { r.m_roof.SetShadeAngle(LightSourceAngle(v)); }, FlagBit(r.m_roof.m_flags, R::FLAG_SHADE_ANGLE)},
        {static_cast<wxChoice*>(blend), blend, [&r] { return int(r.m_texture.GetBlendMode()); },
         [&r](int v) { r.m_texture.SetBlendMode(BlendMode(v)); }, FlagBit(r.m_texture.m_flags, T::FLAG_BLEND_MODE)},
    };
    core.colours = {
        {color, [&r] { return r.m_color; },
         [&r](Gdiplus::Color c) {
             r.m_color = c;
             r.m_flags |= CCityWallProperties::FLAG_COLOR;
         },
         FlagBit(r.m_flags, CCityWallProperties::FLAG_COLOR)},
        {textureColor, [&r] { return r.m_texture.GetColor(); }, [&r](Gdiplus::Color c) { r.m_texture.SetColor(c); },
         FlagBit(r.m_texture.m_flags, T::FLAG_COLOR)},
        {lineColor, [&r] { return r.m_roof.GetColor(); }, [&r](Gdiplus::Color c) { r.m_roof.SetColor(c); },
         FlagBit(r.m_roof.m_flags, R::FLAG_COLOR)},
    };
    // The shade group takes no part in showing, enabling or locking: only the light source's
    // selection follows the record.
    core.sections = {
        {texture, {textureLabel, sample, textureColorLabel, textureColor, scaleLabel, scale, blendLabel, blend},
         [&r] { return r.m_texture.GetShow(); }, [&r](bool v) { r.m_texture.SetShow(v); },
         FlagBit(r.m_texture.m_flags, T::FLAG_SHOW)},
        {roof, {lineColorLabel, lineColor, lineSizeLabel, lineSize}, [&r] { return r.m_roof.GetShow(); },
         [&r](bool v) { r.m_roof.SetShow(v); }, FlagBit(r.m_roof.m_flags, R::FLAG_SHOW)},
    };
    core.textures = {
        {sample, m_texturePicker, [&r] { return r.m_texture; }, [&r](const T& t) { r.m_texture = t; }},
    };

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
    CPropPanelCore& core = m_core;
    using L = CPropPanelCore;
    const auto id = [block](EdgeId which) { return block + int(which); };

    wxCollapsibleSleak* section = core.MakeSection(top, id(EDGE_SECTION), label);
    wxWindow* pane = section->GetPane();
    auto* column = new wxBoxSizer(wxVERTICAL);
    pane->SetSizer(column);

    auto* shapeRow = new wxBoxSizer(wxHORIZONTAL);
    column->Add(shapeRow, 0, wxALL, 0);
    wxWindow* shapeLabel = L::MakeLabel(pane, "Shape");
    wxChoice* shape = MakeChoice(pane, id(EDGE_SHAPE),
                                 {"Flat", "Simple", "Battlement - Wide", "Battlement - Narrow", "Battlement - Mix"});
    shape->SetSelection(0);
    L::AddCells(shapeRow, {shapeLabel, shape});
    auto* edgeRow = new wxBoxSizer(wxHORIZONTAL);
    column->Add(edgeRow, 0, wxALL, 0);
    wxWindow* colorLabel = L::MakeLabel(pane, "Color");
    wxColourPickerInvalidCtrl* color = core.MakeColour(pane, id(EDGE_COLOR));
    wxWindow* sizeLabel = L::MakeLabel(pane, "Size");
    wxComboSlider* size = core.MakeNumber(pane, id(EDGE_SIZE), 65, 2, 40, "px");
    L::AddCells(edgeRow, {colorLabel, color, nullptr, sizeLabel, size});

    auto* textureSizer = new wxStaticBoxSizer(wxVERTICAL, pane, _("Texture"));
    column->Add(textureSizer, 0, wxEXPAND | wxALL, 5);
    wxWindow* box = textureSizer->GetStaticBox();
    wxCheckBox* textureShow = MakeCheck(box, id(EDGE_TEXTURE_SHOW), "Show");
    textureSizer->Add(textureShow, 0, wxALL, 0);
    auto* grid = new wxFlexGridSizer(5, 0, 0);
    textureSizer->Add(grid, 0, wxALL, 0);
    wxWindow* textureLabel = L::MakeLabel(box, "Texture");
    CTextureSample* sample = core.MakeTexture(box, id(EDGE_TEXTURE_SAMPLE), picker);
    wxWindow* textureColorLabel = L::MakeLabel(box, "Color");
    wxColourPickerInvalidCtrl* textureColor = core.MakeColour(box, id(EDGE_TEXTURE_COLOR));
    wxWindow* scaleLabel = L::MakeLabel(box, "Scale");
    wxComboSlider* scale = core.MakeNumber(box, id(EDGE_TEXTURE_SCALE), 65, 10, 200, "%");
    wxWindow* opacityLabel = L::MakeLabel(box, "Opacity");
    wxComboSlider* opacity = core.MakeNumber(box, id(EDGE_TEXTURE_OPACITY), 65, 1, 100, "%");
    wxWindow* blendLabel = L::MakeLabel(box, "Blend", id(EDGE_TEXTURE_BLEND_LABEL));
    wxWindow* blend = core.MakeBlendChoice(box, id(EDGE_TEXTURE_BLEND));
    L::AddCells(grid, {textureLabel, sample, nullptr, textureColorLabel, textureColor});
    L::AddCells(grid, {scaleLabel, scale, nullptr, opacityLabel, opacity});
    L::AddCells(grid, {blendLabel, blend});

    auto* outlineSizer = new wxStaticBoxSizer(wxVERTICAL, pane, _("Outline"));
    column->Add(outlineSizer, 0, wxEXPAND | wxALL, 5);
    box = outlineSizer->GetStaticBox();
    wxCheckBox* outlineShow = MakeCheck(box, id(EDGE_OUTLINE_SHOW), "Show");
    outlineSizer->Add(outlineShow, 0, wxALL, 0);
    auto* outlineRow = new wxBoxSizer(wxHORIZONTAL);
    outlineSizer->Add(outlineRow, 0, wxALL, 0);
    wxWindow* outlineColorLabel = L::MakeLabel(box, "Color");
    wxColourPickerInvalidCtrl* outlineColor = core.MakeColour(box, id(EDGE_OUTLINE_COLOR));
    L::AddCells(outlineRow, {outlineColorLabel, outlineColor});
    pane->Layout();

    // ---- the edge behind the controls
    E& e = edge;
    const int index = int(core.sections.size());
    core.numbers.push_back(Integer(size, 2, 40, "%d px", [&e] { return double(e.GetSize()); },
                                   [&e](double v) { e.SetSize(int(v)); }, FlagBit(e.m_flags, E::FLAG_SIZE)));
    core.numbers.push_back(Integer(
        scale, 10, 200, "%d%%", [&e] { return double(e.GetTexture().GetScale()); },
        [&e](double v) { ChangeEdgeTexture(e, [v](T& t) { t.SetScale(int(v)); }); }, EdgeTextureBit(e, T::FLAG_SCALE)));
    core.numbers.push_back(Integer(
        opacity, 1, 100, "%d%%", [&e] { return double(e.GetTexture().GetOpacity()); },
        [&e](double v) { ChangeEdgeTexture(e, [v](T& t) { t.SetOpacity(int(v)); }); },
        EdgeTextureBit(e, T::FLAG_OPACITY)));
    core.choices.push_back({shape, shape, [&e] { return int(e.GetShape()); },
                            [&e](int v) { e.SetShape(WallEdgeStyle(v)); }, FlagBit(e.m_flags, E::FLAG_STYLE)});
    core.choices.push_back({static_cast<wxChoice*>(blend), blend, [&e] { return int(e.GetTexture().GetBlendMode()); },
                            [&e](int v) { ChangeEdgeTexture(e, [v](T& t) { t.SetBlendMode(BlendMode(v)); }); },
                            EdgeTextureBit(e, T::FLAG_BLEND_MODE)});
    core.colours.push_back({color, [&e] { return e.GetColor(); }, [&e](Gdiplus::Color c) { e.SetColor(c); },
                            FlagBit(e.m_flags, E::FLAG_COLOR)});
    core.colours.push_back({textureColor, [&e] { return e.GetTexture().GetColor(); },
                            [&e](Gdiplus::Color c) { ChangeEdgeTexture(e, [c](T& t) { t.SetColor(c); }); },
                            EdgeTextureBit(e, T::FLAG_COLOR)});
    core.colours.push_back({outlineColor, [&e] { return e.GetOutlineColor(); },
                            [&e](Gdiplus::Color c) { e.SetOutlineColor(c); }, FlagBit(e.m_flags, E::FLAG_OUTLINE_COLOR)});

    PanelCheckField textureCheck{textureShow,
                                 {textureLabel, sample, textureColorLabel, textureColor, scaleLabel, scale,
                                  opacityLabel, opacity, blendLabel, blend},
                                 [&e] { return e.GetTexture().GetShow(); },
                                 [&e](bool v) { ChangeEdgeTexture(e, [v](T& t) { t.SetShow(v); }); },
                                 EdgeTextureBit(e, T::FLAG_SHOW),
                                 index};
    textureCheck.keepWhileOff = true;
    PanelCheckField outlineCheck{outlineShow,
                                 {outlineColorLabel, outlineColor},
                                 [&e] { return e.GetShowOutline(); },
                                 [&e](bool v) { e.SetShowOutline(v); },
                                 FlagBit(e.m_flags, E::FLAG_SHOW_OUTLINE),
                                 index};
    outlineCheck.keepWhileOff = true;
    core.checks.push_back(textureCheck);
    core.checks.push_back(outlineCheck);

    // Turned on, the edge's two boxes show the record again (they kept their state while off).
    const auto showBox = [](wxCheckBox* control, bool flagged, bool value) {
        control->Set3StateValue(!flagged ? wxCHK_UNDETERMINED : value ? wxCHK_CHECKED : wxCHK_UNCHECKED);
    };
    PanelSection edgeSection{section, {shapeLabel, shape, colorLabel, color, sizeLabel, size},
                             [&e] { return e.GetShow(); }, [&e](bool v) { e.SetShow(v); },
                             FlagBit(e.m_flags, E::FLAG_SHOW)};
    edgeSection.clicked = [&e, textureShow, outlineShow, showBox](bool on) {
        if (!on)
            return;
        const T texture = e.GetTexture();
        showBox(textureShow, texture.IsEditingAllowed(T::FLAG_SHOW), texture.GetShow());
        showBox(outlineShow, e.IsEditingAllowed(E::FLAG_SHOW_OUTLINE), e.GetShowOutline());
    };
    core.sections.push_back(edgeSection);
    core.textures.push_back({sample, *picker, [&e] { return e.GetTexture(); }, [&e](const T& t) { e.SetTexture(t); }});
}

unsigned long long CCityWallPropPanel::KeptFlags(const CCityWallProperties& record, bool toolDefaults) const
{
    const bool shown = toolDefaults || record.m_uniformSize;
    return shown ? record.m_flags : record.m_flags & ~(unsigned long long)CCityWallProperties::FLAG_SIZE;
}

void CCityWallPropPanel::UpdateProperties(PropertyChangeSource source)
{
    if (source == PROPERTY_CHANGE_PRESET)
        m_properties.m_uniformSize = true;
    // The width shows for the tool's defaults, after a preset and for a wall of one width;
    // otherwise it is neither shown nor sent, so other changes leave the segment widths alone.
    m_properties.m_flags = KeptFlags(m_properties, m_bToolDefaults);
    m_core.Display();
}
