#include "panels/city/WallTowerPropPanel.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>

#include "controls/CollapsibleSleak.h"
#include "controls/ColourPickerInvalidCtrl.h"
#include "controls/ComboSlider.h"
#include "controls/TextureSample.h"
#include "panels/common/PanelBits.h"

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

// The edge's texture is reached as a whole: a copy changed and given back by its guarded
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

bool Checked(wxCheckBox* box)
{
    return box->Get3StateValue() == wxCHK_CHECKED;
}

} // namespace

CWallTowerPropPanel::CWallTowerPropPanel() : TPropPanel(ITEM_WALL_TOWER) {}

bool CWallTowerPropPanel::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    return CreatePanel(parent, id, pos, size, style);
}

void CWallTowerPropPanel::CreateControls()
{
    CPropPanelCore& core = m_core;
    using L = CPropPanelCore;
    CWallTowerProperties& r = m_properties;
    const wxString degrees = wxString::FromUTF8("°");

    wxSizer* top = core.BuildFrame(PanelFrameIds{ID_PREVIEW, ID_SAVE, -1, ID_NAME});

    auto* topGrid = new wxFlexGridSizer(4, 0, 0);
    top->Add(topGrid, 0, wxLEFT | wxRIGHT, 5);
    wxColourPickerInvalidCtrl* color = core.MakeColour(this, ID_COLOR);
    wxComboSlider* size = core.MakeNumber(this, ID_SIZE, 73, 20, 200, "px");
    L::AddCells(topGrid, {L::MakeLabel(this, "Color"), color, L::MakeLabel(this, "Size"), size});

    // Texture
    wxCollapsibleSleak* texture = core.MakeSection(top, ID_TEXTURE, _("Texture"));
    wxWindow* pane = texture->GetPane();
    wxFlexGridSizer* grid = L::PaneGrid(texture, 5);
    wxWindow* textureLabel = L::MakeLabel(pane, "Texture");
    CTextureSample* sample = core.MakeTexture(pane, ID_TEXTURE_SAMPLE, &m_texturePicker);
    wxWindow* textureColorLabel = L::MakeLabel(pane, "Color");
    wxColourPickerInvalidCtrl* textureColor = core.MakeColour(pane, ID_TEXTURE_COLOR);
    wxWindow* angleLabel = L::MakeLabel(pane, "Angle");
    wxComboSlider* angle = core.MakeNumber(pane, ID_TEXTURE_ANGLE, 73, 0, 360, degrees);
    wxWindow* scaleLabel = L::MakeLabel(pane, "Scale");
    wxComboSlider* scale = core.MakeNumber(pane, ID_TEXTURE_SCALE, 65, 10, 200, "%");
    wxWindow* blendLabel = L::MakeLabel(pane, "Blend", ID_TEXTURE_BLEND_LABEL);
    wxWindow* blend = core.MakeBlendChoice(pane, ID_TEXTURE_BLEND);
    wxCheckBox* wrap = MakeCheck(pane, ID_TEXTURE_WRAP, "Wrap");
    L::AddCells(grid, {textureLabel, sample, nullptr, textureColorLabel, textureColor});
    L::AddCells(grid, {angleLabel, angle, nullptr, scaleLabel, scale});
    L::AddCells(grid, {blendLabel, blend});
    auto* wrapRow = new wxBoxSizer(wxHORIZONTAL);
    pane->GetSizer()->Add(wrapRow, 0, wxEXPAND | wxTOP | wxBOTTOM, 5);
    wrapRow->Add(wrap, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    pane->Layout();

    // Roof: the line, the shade and its light source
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
    lightSource->SetSelection(0);
    L::AddCells(lightRow, {lightLabel, lightSource});
    pane->Layout();
    m_lightSource = {lightLabel, lightSource};

    // Edge: shape, colour and size, its texture and its outline
    wxCollapsibleSleak* edge = core.MakeSection(top, ID_EDGE, _("Edge"));
    pane = edge->GetPane();
    auto* column = new wxBoxSizer(wxVERTICAL);
    pane->SetSizer(column);
    auto* shapeRow = new wxBoxSizer(wxHORIZONTAL);
    column->Add(shapeRow, 0, wxALL, 0);
    wxWindow* shapeLabel = L::MakeLabel(pane, "Shape");
    wxChoice* shape = MakeChoice(pane, ID_EDGE_SHAPE,
                                 {"Flat", "Simple", "Battlement - Wide", "Battlement - Narrow", "Battlement - Mix"});
    shape->SetSelection(0);
    L::AddCells(shapeRow, {shapeLabel, shape});
    auto* edgeRow = new wxBoxSizer(wxHORIZONTAL);
    column->Add(edgeRow, 0, wxALL, 0);
    wxWindow* edgeColorLabel = L::MakeLabel(pane, "Color");
    wxColourPickerInvalidCtrl* edgeColor = core.MakeColour(pane, ID_EDGE_COLOR);
    wxWindow* edgeSizeLabel = L::MakeLabel(pane, "Size");
    wxComboSlider* edgeSize = core.MakeNumber(pane, ID_EDGE_SIZE, 65, 2, 40, "px");
    L::AddCells(edgeRow, {edgeColorLabel, edgeColor, nullptr, edgeSizeLabel, edgeSize});
    auto* edgeTextureSizer = new wxStaticBoxSizer(wxVERTICAL, pane, _("Texture"));
    column->Add(edgeTextureSizer, 0, wxEXPAND | wxALL, 5);
    box = edgeTextureSizer->GetStaticBox();
    wxCheckBox* edgeTextureShow = MakeCheck(box, ID_EDGE_TEXTURE_SHOW, "Show");
    edgeTextureSizer->Add(edgeTextureShow, 0, wxALL, 0);
    grid = new wxFlexGridSizer(5, 0, 0);
    edgeTextureSizer->Add(grid, 0, wxALL, 0);
    wxWindow* edgeTextureLabel = L::MakeLabel(box, "Texture");
    CTextureSample* edgeSample = core.MakeTexture(box, ID_EDGE_TEXTURE_SAMPLE, &m_edgeTexturePicker);
    wxWindow* edgeTextureColorLabel = L::MakeLabel(box, "Color");
    wxColourPickerInvalidCtrl* edgeTextureColor = core.MakeColour(box, ID_EDGE_TEXTURE_COLOR);
    wxWindow* edgeScaleLabel = L::MakeLabel(box, "Scale");
    wxComboSlider* edgeScale = core.MakeNumber(box, ID_EDGE_TEXTURE_SCALE, 65, 10, 200, "%");
    wxWindow* edgeOpacityLabel = L::MakeLabel(box, "Opacity");
    wxComboSlider* edgeOpacity = core.MakeNumber(box, ID_EDGE_TEXTURE_OPACITY, 65, 1, 100, "%");
    wxWindow* edgeBlendLabel = L::MakeLabel(box, "Blend", ID_EDGE_TEXTURE_BLEND_LABEL);
    wxWindow* edgeBlend = core.MakeBlendChoice(box, ID_EDGE_TEXTURE_BLEND);
    L::AddCells(grid, {edgeTextureLabel, edgeSample, nullptr, edgeTextureColorLabel, edgeTextureColor});
    L::AddCells(grid, {edgeScaleLabel, edgeScale, nullptr, edgeOpacityLabel, edgeOpacity});
    L::AddCells(grid, {edgeBlendLabel, edgeBlend});
    auto* outlineSizer = new wxStaticBoxSizer(wxVERTICAL, pane, _("Outline"));
    column->Add(outlineSizer, 0, wxEXPAND | wxALL, 5);
    box = outlineSizer->GetStaticBox();
    wxCheckBox* outlineShow = MakeCheck(box, ID_EDGE_OUTLINE_SHOW, "Show");
    outlineSizer->Add(outlineShow, 0, wxALL, 0);
    auto* outlineRow = new wxBoxSizer(wxHORIZONTAL);
    outlineSizer->Add(outlineRow, 0, wxALL, 0);
    wxWindow* outlineColorLabel = L::MakeLabel(box, "Color");
    wxColourPickerInvalidCtrl* outlineColor = core.MakeColour(box, ID_EDGE_OUTLINE_COLOR);
    L::AddCells(outlineRow, {outlineColorLabel, outlineColor});
    pane->Layout();

    // ---- the record behind the controls
    E& e = r.m_wallEdge;
    core.numbers = {
        Integer(size, 20, 200, "%d px", [&r] { return double(r.m_size); },
                [&r](double v) {
                    r.m_size = int(v);
                    r.m_flags |= CWallTowerProperties::FLAG_SIZE;
                },
                FlagBit(r.m_flags, CWallTowerProperties::FLAG_SIZE)),
        Integer(scale, 10, 200, "%d%%", [&r] { return double(r.m_texture.GetScale()); },
                [&r](double v) { r.m_texture.SetScale(int(v)); }, FlagBit(r.m_texture.m_flags, T::FLAG_SCALE)),
        PanelNumberField{angle, 0, 360, wxString::FromUTF8("%0.2f°"), NumberRead::Decimal, true, RangeBox::Veltrana,
                         [&r] { return r.m_texture.GetAngle(); }, [&r](double v) { r.m_texture.SetAngle(v); },
                         FlagBit(r.m_texture.m_flags, T::FLAG_ANGLE), wxString::FromUTF8("%d°")},
        Integer(lineSize, 1, 10, "%d px", [&r] { return double(r.m_roof.GetSize()); },
                [&r](double v) { r.m_roof.SetSize(int(v)); }, FlagBit(r.m_roof.m_flags, R::FLAG_SIZE)),
        Integer(edgeSize, 2, 40, "%d px", [&e] { return double(e.GetSize()); }, [&e](double v) { e.SetSize(int(v)); },
                FlagBit(e.m_flags, E::FLAG_SIZE)),
        Integer(edgeScale, 10, 200, "%d%%", [&e] { return double(e.GetTexture().GetScale()); },
                [&e](double v) { ChangeEdgeTexture(e, [v](T& t) { t.SetScale(int(v)); }); },
                EdgeTextureBit(e, T::FLAG_SCALE)),
        Integer(edgeOpacity, 1, 100, "%d%%", [&e] { return double(e.GetTexture().GetOpacity()); },
                [&e](double v) { ChangeEdgeTexture(e, [v](T& t) { t.SetOpacity(int(v)); }); },
                EdgeTextureBit(e, T::FLAG_OPACITY)),
    };
    core.colours = {
        {color, [&r] { return r.m_color; },
         [&r](Gdiplus::Color c) {
             r.m_color = c;
             r.m_flags |= CWallTowerProperties::FLAG_COLOR;
         },
         FlagBit(r.m_flags, CWallTowerProperties::FLAG_COLOR)},
        {textureColor, [&r] { return r.m_texture.GetColor(); }, [&r](Gdiplus::Color c) { r.m_texture.SetColor(c); },
         FlagBit(r.m_texture.m_flags, T::FLAG_COLOR)},
        {lineColor, [&r] { return r.m_roof.GetColor(); }, [&r](Gdiplus::Color c) { r.m_roof.SetColor(c); },
         FlagBit(r.m_roof.m_flags, R::FLAG_COLOR)},
        {edgeColor, [&e] { return e.GetColor(); }, [&e](Gdiplus::Color c) { e.SetColor(c); },
         FlagBit(e.m_flags, E::FLAG_COLOR)},
        {outlineColor, [&e] { return e.GetOutlineColor(); }, [&e](Gdiplus::Color c) { e.SetOutlineColor(c); },
         FlagBit(e.m_flags, E::FLAG_OUTLINE_COLOR)},
        {edgeTextureColor, [&e] { return e.GetTexture().GetColor(); },
         [&e](Gdiplus::Color c) { ChangeEdgeTexture(e, [c](T& t) { t.SetColor(c); }); },
         EdgeTextureBit(e, T::FLAG_COLOR)},
    };
    core.choices = {
        {static_cast<wxChoice*>(blend), blend, [&r] { return int(r.m_texture.GetBlendMode()); },
         [&r](int v) { r.m_texture.SetBlendMode(BlendMode(v)); }, FlagBit(r.m_texture.m_flags, T::FLAG_BLEND_MODE)},
        {lightSource, lightSource, [&r] { return int(r.m_roof.GetShadeAngle()); },
         [&r](int v) { r.m_roof.SetShadeAngle(LightSourceAngle(v)); }, FlagBit(r.m_roof.m_flags, R::FLAG_SHADE_ANGLE)},
        {shape, shape, [&e] { return int(e.GetShape()); }, [&e](int v) { e.SetShape(WallEdgeStyle(v)); },
         FlagBit(e.m_flags, E::FLAG_STYLE)},
        {static_cast<wxChoice*>(edgeBlend), edgeBlend, [&e] { return int(e.GetTexture().GetBlendMode()); },
         [&e](int v) { ChangeEdgeTexture(e, [v](T& t) { t.SetBlendMode(BlendMode(v)); }); },
         EdgeTextureBit(e, T::FLAG_BLEND_MODE)},
    };

    enum { TEXTURE, ROOF, EDGE };
    core.sections = {
        {texture,
         {textureLabel, sample, textureColorLabel, textureColor, scaleLabel, scale, angleLabel, angle, blendLabel,
          blend},
         [&r] { return r.m_texture.GetShow(); }, [&r](bool v) { r.m_texture.SetShow(v); },
         FlagBit(r.m_texture.m_flags, T::FLAG_SHOW)},
        {roof, {lineSizeLabel, lineSize, lineColorLabel, lineColor}, [&r] { return r.m_roof.GetShow(); },
         [&r](bool v) { r.m_roof.SetShow(v); }, FlagBit(r.m_roof.m_flags, R::FLAG_SHOW), 0, false,
         [this](bool on) { EnableLightSource(on); }},
        {edge, {shapeLabel, shape, edgeColorLabel, edgeColor, edgeSizeLabel, edgeSize}, [&e] { return e.GetShow(); },
         [&e](bool v) { e.SetShow(v); }, FlagBit(e.m_flags, E::FLAG_SHOW), 0, false,
         [=](bool on) {
             // Switched on, the texture and outline follow their boxes as they stand.
             if (!on)
                 return;
             for (wxWindow* control : {edgeTextureLabel, static_cast<wxWindow*>(edgeSample), edgeTextureColorLabel,
                                       static_cast<wxWindow*>(edgeTextureColor), edgeScaleLabel,
                                       static_cast<wxWindow*>(edgeScale), edgeOpacityLabel,
                                       static_cast<wxWindow*>(edgeOpacity), edgeBlendLabel, edgeBlend})
                 control->Enable(Checked(edgeTextureShow));
             outlineColorLabel->Enable(Checked(outlineShow));
             outlineColor->Enable(Checked(outlineShow));
         }},
    };
    PanelCheckField edgeTextureCheck{edgeTextureShow,
                                     {edgeTextureLabel, edgeSample, edgeTextureColorLabel, edgeTextureColor,
                                      edgeScaleLabel, edgeScale, edgeOpacityLabel, edgeOpacity, edgeBlendLabel,
                                      edgeBlend},
                                     [&e] { return e.GetTexture().GetShow(); },
                                     [&e](bool v) { ChangeEdgeTexture(e, [v](T& t) { t.SetShow(v); }); },
                                     EdgeTextureBit(e, T::FLAG_SHOW),
                                     EDGE};
    edgeTextureCheck.keepWhileOff = true;
    PanelCheckField outlineCheck{outlineShow,
                                 {outlineColorLabel, outlineColor},
                                 [&e] { return e.GetShowOutline(); },
                                 [&e](bool v) { e.SetShowOutline(v); },
                                 FlagBit(e.m_flags, E::FLAG_SHOW_OUTLINE),
                                 EDGE};
    outlineCheck.keepWhileOff = true;
    core.checks = {
        {wrap, {}, [&r] { return r.m_texture.GetWrap(); }, [&r](bool v) { r.m_texture.SetWrap(v); },
         FlagBit(r.m_texture.m_flags, T::FLAG_WRAP), TEXTURE},
        {shade, m_lightSource, [&r] { return r.m_roof.GetShade(); }, [&r](bool v) { r.m_roof.SetShade(v); },
         FlagBit(r.m_roof.m_flags, R::FLAG_SHADE), ROOF},
        edgeTextureCheck,
        outlineCheck,
    };
    core.textures = {
        {sample, m_texturePicker, [&r] { return r.m_texture; }, [&r](const T& t) { r.m_texture = t; }},
        {edgeSample, m_edgeTexturePicker, [&e] { return e.GetTexture(); }, [&e](const T& t) { e.SetTexture(t); }},
    };
    core.topLevel = {color, size};
    core.Finish();

    for (const PanelSection& section : core.sections)
        section.section->Collapse(true);
}

void CWallTowerPropPanel::EnableLightSource(bool roofOn)
{
    const bool on = roofOn && m_properties.m_roof.GetShade();
    for (wxWindow* control : m_lightSource)
        control->Enable(on);
}

void CWallTowerPropPanel::UpdateProperties()
{
    m_core.Display();
    const CPropertyRoof& roof = m_properties.m_roof;
    EnableLightSource(roof.IsEditingAllowed(CPropertyRoof::FLAG_SHOW) && roof.GetShow());
}
