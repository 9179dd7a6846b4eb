#include "panels/dungeon/PoolPropPanel.h"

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
    ID_EDGE_TEXTURE_BLEND = 12913,
    ID_EDGE_OUTLINE_SHOW,
    ID_EDGE_OUTLINE_COLOR,
    ID_TEXTURE,
    ID_TEXTURE_SAMPLE,
    ID_TEXTURE_COLOR,
    ID_TEXTURE_ANGLE,
    ID_TEXTURE_SCALE,
    ID_TEXTURE_OPACITY,
    ID_TEXTURE_BLEND = 12923,
    ID_FILL,
    ID_FILL_COLOR,
    ID_FILL_OPACITY,
    ID_SOFT_EDGE,
    ID_SPREAD
};

const wxString kDegree = wxString::FromUTF8("\xC2\xB0");

} // namespace

CPoolPropPanel::CPoolPropPanel() : TPropPanel(ITEM_POOL) {}

bool CPoolPropPanel::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    return CreatePanel(parent, id, pos, size, style);
}

void CPoolPropPanel::CreateControls()
{
    CPropPanelCore& core = m_core;
    using L = CPropPanelCore;

    wxSizer* top = core.BuildFrame(ID_BLOCK);

    // Edge: the rim, with its texture and outline boxes
    wxCollapsibleSleak* edge = core.MakeSection(top, ID_EDGE, _("Edge"));
    wxWindow* pane = edge->GetPane();
    auto* edgeBox = new wxBoxSizer(wxVERTICAL);
    pane->SetSizer(edgeBox);
    auto* edgeGrid = new wxFlexGridSizer(5, 0, 0);
    edgeBox->Add(edgeGrid, 0, wxALL, 0);
    wxWindow* edgeColorLabel = L::MakeLabel(pane, "Color");
    wxColourPickerInvalidCtrl* edgeColor = core.MakeColour(pane, ID_EDGE_COLOR);
    wxWindow* edgeSizeLabel = L::MakeLabel(pane, "Size");
    wxComboSlider* edgeSize = core.MakeNumber(pane, ID_EDGE_SIZE, 73, 1, 180, "px");
    wxWindow* edgeOpacityLabel = L::MakeLabel(pane, "Opacity");
    wxComboSlider* edgeOpacity = core.MakeNumber(pane, ID_EDGE_OPACITY, 65, 1, 100, "%");
    L::AddCells(edgeGrid, {edgeColorLabel, edgeColor, nullptr, nullptr, nullptr});
    L::AddCells(edgeGrid, {edgeSizeLabel, edgeSize, nullptr, edgeOpacityLabel, edgeOpacity});

    auto* textureBox = new wxStaticBoxSizer(wxVERTICAL, pane, _("Texture"));
    edgeBox->Add(textureBox, 0, wxEXPAND | wxALL, 5);
    wxWindow* box = textureBox->GetStaticBox();
    auto* edgeTextureShow = new wxCheckBox(box, ID_EDGE_TEXTURE_SHOW, _("Show"), wxDefaultPosition, wxDefaultSize,
                                           wxCHK_3STATE);
    textureBox->Add(edgeTextureShow, 0, wxALL, 0);
    auto* boxGrid = new wxFlexGridSizer(5, 0, 0);
    textureBox->Add(boxGrid, 0, wxALL, 0);
    wxWindow* edgeTextureLabel = L::MakeLabel(box, "Texture");
    CTextureSample* edgeSample = core.MakeTexture(box, ID_EDGE_TEXTURE_SAMPLE, &m_edgeTexturePicker);
    wxWindow* edgeTextureColorLabel = L::MakeLabel(box, "Color");
    wxColourPickerInvalidCtrl* edgeTextureColor = core.MakeColour(box, ID_EDGE_TEXTURE_COLOR);
    wxWindow* edgeScaleLabel = L::MakeLabel(box, "Scale");
    wxComboSlider* edgeScale = core.MakeNumber(box, ID_EDGE_TEXTURE_SCALE, 65, 10, 200, "%");
    wxWindow* edgeBlendLabel = L::MakeLabel(box, "Blend");
    wxWindow* edgeBlend = core.MakeBlendChoice(box, ID_EDGE_TEXTURE_BLEND);
    L::AddCells(boxGrid, {edgeTextureLabel, edgeSample, nullptr, edgeTextureColorLabel, edgeTextureColor});
    L::AddCells(boxGrid, {edgeScaleLabel, edgeScale, nullptr, edgeBlendLabel, edgeBlend});

    auto* outlineBox = new wxStaticBoxSizer(wxVERTICAL, pane, _("Outline"));
    edgeBox->Add(outlineBox, 0, wxEXPAND | wxALL, 5);
    box = outlineBox->GetStaticBox();
    auto* outlineShow = new wxCheckBox(box, ID_EDGE_OUTLINE_SHOW, _("Show"), wxDefaultPosition, wxDefaultSize,
                                       wxCHK_3STATE);
    outlineBox->Add(outlineShow, 0, wxALL, 0);
    auto* outlineRow = new wxBoxSizer(wxHORIZONTAL);
    outlineBox->Add(outlineRow, 0, wxALL, 0);
    wxWindow* outlineColorLabel = L::MakeLabel(box, "Color");
    wxColourPickerInvalidCtrl* outlineColor = core.MakeColour(box, ID_EDGE_OUTLINE_COLOR);
    L::AddCells(outlineRow, {outlineColorLabel, outlineColor});
    pane->Layout();

    // Texture of the water
    wxCollapsibleSleak* texture = core.MakeSection(top, ID_TEXTURE, _("Texture"));
    pane = texture->GetPane();
    wxFlexGridSizer* grid = L::PaneGrid(texture, 5);
    wxWindow* textureLabel = L::MakeLabel(pane, "Texture");
    CTextureSample* sample = core.MakeTexture(pane, ID_TEXTURE_SAMPLE, &m_texturePicker);
    wxWindow* textureColorLabel = L::MakeLabel(pane, "Color");
    wxColourPickerInvalidCtrl* textureColor = core.MakeColour(pane, ID_TEXTURE_COLOR);
    wxWindow* angleLabel = L::MakeLabel(pane, "Angle");
    wxComboSlider* angle = core.MakeNumber(pane, ID_TEXTURE_ANGLE, 73, 0, 360, kDegree);
    angle->FitToText("360.00" + kDegree);   // the shown value has two decimals
    wxWindow* scaleLabel = L::MakeLabel(pane, "Scale");
    wxComboSlider* scale = core.MakeNumber(pane, ID_TEXTURE_SCALE, 65, 10, 200, "%");
    wxWindow* opacityLabel = L::MakeLabel(pane, "Opacity");
    wxComboSlider* opacity = core.MakeNumber(pane, ID_TEXTURE_OPACITY, 65, 1, 100, "%");
    wxWindow* blendLabel = L::MakeLabel(pane, "Blend");
    wxWindow* blend = core.MakeBlendChoice(pane, ID_TEXTURE_BLEND);
    L::AddCells(grid, {textureLabel, sample, nullptr, textureColorLabel, textureColor});
    L::AddCells(grid, {angleLabel, angle, nullptr, scaleLabel, scale});
    L::AddCells(grid, {opacityLabel, opacity, nullptr, blendLabel, blend});
    pane->Layout();

    // Solid Fill
    wxCollapsibleSleak* fill = core.MakeSection(top, ID_FILL, _("Solid Fill"));
    pane = fill->GetPane();
    auto* fillRow = new wxBoxSizer(wxHORIZONTAL);
    pane->SetSizer(fillRow);
    wxWindow* fillColorLabel = L::MakeLabel(pane, "Color");
    wxColourPickerInvalidCtrl* fillColor = core.MakeColour(pane, ID_FILL_COLOR);
    wxWindow* fillOpacityLabel = L::MakeLabel(pane, "Opacity");
    wxComboSlider* fillOpacity = core.MakeNumber(pane, ID_FILL_OPACITY, 65, 1, 100, "%");
    L::AddCells(fillRow, {fillColorLabel, fillColor, nullptr, fillOpacityLabel, fillOpacity});
    pane->Layout();

    // Soft Edge
    wxCollapsibleSleak* soft = core.MakeSection(top, ID_SOFT_EDGE, _("Soft Edge"));
    pane = soft->GetPane();
    auto* softRow = new wxBoxSizer(wxHORIZONTAL);
    pane->SetSizer(softRow);
    wxWindow* spreadLabel = L::MakeLabel(pane, "Spread");
    wxComboSlider* spread = core.MakeNumber(pane, ID_SPREAD, 73, 10, 180, "px");
    L::AddCells(softRow, {spreadLabel, spread});
    pane->Layout();

    // ---- the record behind the controls: the water's own values and the rim's wall record
    CPoolProperties& r = m_properties;
    CWallProperties& w = r.m_walls;
    using T = CPropertyTexture;
    using O = CPropertyOutline;
    using F = CPropertySolidFill;
    using S = CPropertySoftEdge;
    using W = CWallProperties;
    const auto integer = [](wxComboSlider* control, int min, int max, const wxString& format,
                            std::function<double()> value, std::function<void(double)> store,
                            std::function<bool()> flagged) {
        return PanelNumberField{control, double(min), double(max), format, NumberRead::Integer, true,
                                RangeBox::Veltrana, std::move(value), std::move(store), std::move(flagged)};
    };
    PanelNumberField spreadField =
        integer(spread, 10, 180, "%d px", [&r] { return double(r.m_softEdge.GetSpread()); },
                [&r](double v) { r.m_softEdge.SetSpread(int(v)); }, FlagBit(r.m_softEdge.m_flags, S::FLAG_SPREAD));
    spreadField.loadFormat = "%d";   // a bare number until the field is left
    core.numbers = {
        integer(edgeSize, 1, 180, "%d px", [&w] { return double(w.m_size); },
                [&w](double v) { w.m_size = int(v), w.m_flags |= W::FLAG_SIZE; }, FlagBit(w.m_flags, W::FLAG_SIZE)),
        integer(edgeOpacity, 1, 100, "%d%%", [&w] { return double(w.m_fill.GetOpacity()); },
                [&w](double v) { w.m_fill.SetOpacity(int(v)); }, FlagBit(w.m_fill.m_flags, F::FLAG_OPACITY)),
        integer(edgeScale, 10, 200, "%d%%", [&w] { return double(w.m_texture.GetScale()); },
                [&w](double v) { w.m_texture.SetScale(int(v)); }, FlagBit(w.m_texture.m_flags, T::FLAG_SCALE)),
        PanelNumberField{angle, 0, 360, "%0.2f" + kDegree, NumberRead::Decimal, true, RangeBox::Veltrana,
                         [&r] { return r.m_texture.GetAngle(); }, [&r](double v) { r.m_texture.SetAngle(v); },
                         FlagBit(r.m_texture.m_flags, T::FLAG_ANGLE), "%d" + kDegree},
        integer(scale, 10, 200, "%d%%", [&r] { return double(r.m_texture.GetScale()); },
                [&r](double v) { r.m_texture.SetScale(int(v)); }, FlagBit(r.m_texture.m_flags, T::FLAG_SCALE)),
        integer(opacity, 1, 100, "%d%%", [&r] { return double(r.m_texture.GetOpacity()); },
                [&r](double v) { r.m_texture.SetOpacity(int(v)); }, FlagBit(r.m_texture.m_flags, T::FLAG_OPACITY)),
        integer(fillOpacity, 1, 100, "%d%%", [&r] { return double(r.m_fill.GetOpacity()); },
                [&r](double v) { r.m_fill.SetOpacity(int(v)); }, FlagBit(r.m_fill.m_flags, F::FLAG_OPACITY)),
        spreadField,
    };
    auto* edgeBlendChoice = static_cast<wxChoice*>(edgeBlend);
    auto* blendChoice = static_cast<wxChoice*>(blend);
    core.choices = {
        {edgeBlendChoice, edgeBlend, [&w] { return int(w.m_texture.GetBlendMode()); },
         [&w](int v) { w.m_texture.SetBlendMode(BlendMode(v)); }, FlagBit(w.m_texture.m_flags, T::FLAG_BLEND_MODE)},
        {blendChoice, blend, [&r] { return int(r.m_texture.GetBlendMode()); },
         [&r](int v) { r.m_texture.SetBlendMode(BlendMode(v)); }, FlagBit(r.m_texture.m_flags, T::FLAG_BLEND_MODE)},
    };
    // the two boxes inside the rim's section (index 0 below)
    core.checks = {
        {edgeTextureShow,
         {edgeTextureLabel, edgeSample, edgeTextureColorLabel, edgeTextureColor, edgeScaleLabel, edgeScale,
          edgeBlendLabel, edgeBlend},
         [&w] { return w.m_texture.GetShow(); }, [&w](bool v) { w.m_texture.SetShow(v); },
         FlagBit(w.m_texture.m_flags, T::FLAG_SHOW), 0},
        {outlineShow, {outlineColorLabel, outlineColor}, [&w] { return w.m_outline.GetShow(); },
         [&w](bool v) { w.m_outline.SetShow(v); }, FlagBit(w.m_outline.m_flags, O::FLAG_SHOW), 0},
    };
    core.sections = {
        {edge, {edgeColorLabel, edgeColor, edgeSizeLabel, edgeSize, edgeOpacityLabel, edgeOpacity},
         [&w] { return w.GetShow(); }, [&w](bool v) { w.SetShow(v), w.m_flags |= W::FLAG_SHOW; },
         FlagBit(w.m_flags, W::FLAG_SHOW), 1},
        {texture,
         {textureLabel, sample, textureColorLabel, textureColor, angleLabel, angle, scaleLabel, scale, opacityLabel,
          opacity, blendLabel, blend},
         [&r] { return r.m_texture.GetShow(); }, [&r](bool v) { r.m_texture.SetShow(v); },
         FlagBit(r.m_texture.m_flags, T::FLAG_SHOW), 1},
        {fill, {fillColorLabel, fillColor, fillOpacityLabel, fillOpacity}, [&r] { return r.m_fill.GetShow(); },
         [&r](bool v) { r.m_fill.SetShow(v); }, FlagBit(r.m_fill.m_flags, F::FLAG_SHOW), 1},
        {soft, {spreadLabel, spread}, [&r] { return r.m_softEdge.GetShow(); },
         [&r](bool v) { r.m_softEdge.SetShow(v); }, FlagBit(r.m_softEdge.m_flags, S::FLAG_SHOW), 0},
    };
    core.colours = {
        {edgeColor, [&w] { return w.m_fill.GetColor(); }, [&w](Gdiplus::Color c) { w.m_fill.SetColor(c); },
         FlagBit(w.m_fill.m_flags, F::FLAG_COLOR)},
        {edgeTextureColor, [&w] { return w.m_texture.GetColor(); },
         [&w](Gdiplus::Color c) { w.m_texture.SetColor(c); }, FlagBit(w.m_texture.m_flags, T::FLAG_COLOR)},
        {outlineColor, [&w] { return w.m_outline.GetColor(); }, [&w](Gdiplus::Color c) { w.m_outline.SetColor(c); },
         FlagBit(w.m_outline.m_flags, O::FLAG_COLOR)},
        {textureColor, [&r] { return r.m_texture.GetColor(); }, [&r](Gdiplus::Color c) { r.m_texture.SetColor(c); },
         FlagBit(r.m_texture.m_flags, T::FLAG_COLOR)},
        {fillColor, [&r] { return r.m_fill.GetColor(); }, [&r](Gdiplus::Color c) { r.m_fill.SetColor(c); },
         FlagBit(r.m_fill.m_flags, F::FLAG_COLOR)},
    };
    core.textures = {
        {sample, m_texturePicker, [&r] { return r.m_texture; }, [&r](const T& t) { r.m_texture = t; }},
        {edgeSample, m_edgeTexturePicker, [&w] { return w.m_texture; }, [&w](const T& t) { w.m_texture = t; }},
    };
    core.Finish();
}

unsigned long long CPoolPropPanel::KeptFlags(const CPoolProperties&, bool) const
{
    return m_properties.m_flags;
}

void CPoolPropPanel::UpdateProperties()
{
    m_core.Display();
}
