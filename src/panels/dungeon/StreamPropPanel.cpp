#include "panels/dungeon/StreamPropPanel.h"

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

wxIMPLEMENT_DYNAMIC_CLASS(CStreamPropPanel, wxPanel);

namespace {

enum : int {
    ID_BLOCK = 14800,   // the preview, then Save Preset and the name
    ID_START_SIZE = 14803,
    ID_END_SIZE,
    ID_EDGE,
    ID_EDGE_COLOR,
    ID_EDGE_SIZE,
    ID_EDGE_OPACITY,
    ID_EDGE_TEXTURE_SHOW,
    ID_EDGE_TEXTURE_SAMPLE,
    ID_EDGE_TEXTURE_COLOR,
    ID_EDGE_TEXTURE_SCALE,
    ID_EDGE_TEXTURE_BLEND_LABEL,
    ID_EDGE_TEXTURE_BLEND,
    ID_TEXTURE,
    ID_TEXTURE_SAMPLE,
    ID_TEXTURE_COLOR,
    ID_TEXTURE_SCALE,
    ID_TEXTURE_OPACITY,
    ID_TEXTURE_BLEND_LABEL,
    ID_TEXTURE_BLEND,
    ID_FILL,
    ID_FILL_COLOR,
    ID_FILL_OPACITY,
    ID_SOFT_EDGE,
    ID_SPREAD
};

} // namespace

CStreamPropPanel::CStreamPropPanel() : TPropPanel(ITEM_STREAM) {}

bool CStreamPropPanel::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    return CreatePanel(parent, id, pos, size, style);
}

void CStreamPropPanel::CreateControls()
{
    CPropPanelCore& core = m_core;
    using L = CPropPanelCore;

    wxFlexGridSizer* nameGrid = nullptr;
    wxSizer* top = core.BuildFrame(ID_BLOCK, &nameGrid);
    auto* sizeRow = new wxBoxSizer(wxHORIZONTAL);
    top->Add(sizeRow, 0, wxLEFT | wxRIGHT, 5);
    wxComboSlider* startSize = core.MakeNumber(this, ID_START_SIZE, 68, 20, 800, "px");
    wxWindow* endSizeLabel = L::MakeLabel(this, "End Size");
    wxComboSlider* endSize = core.MakeNumber(this, ID_END_SIZE, 68, 20, 800, "px");
    L::AddCells(sizeRow, {L::MakeLabel(this, "Start Size"), startSize, endSizeLabel, endSize});

    // Edge, with its texture box
    wxCollapsibleSleak* edge = core.MakeSection(top, ID_EDGE, _("Edge"));
    wxWindow* pane = edge->GetPane();
    auto* edgeBox = new wxBoxSizer(wxVERTICAL);
    pane->SetSizer(edgeBox);
    auto* edgeGrid = new wxFlexGridSizer(5, 0, 0);
    edgeBox->Add(edgeGrid, 0, wxALL, 0);
    wxWindow* edgeColorLabel = L::MakeLabel(pane, "Color");
    wxColourPickerInvalidCtrl* edgeColor = core.MakeColour(pane, ID_EDGE_COLOR);
    wxWindow* edgeSizeLabel = L::MakeLabel(pane, "Size");
    wxComboSlider* edgeSize = core.MakeNumber(pane, ID_EDGE_SIZE, 68, 5, 180, "px");
    wxWindow* edgeOpacityLabel = L::MakeLabel(pane, "Opacity");
    wxComboSlider* edgeOpacity = core.MakeNumber(pane, ID_EDGE_OPACITY, 65, 1, 100, "%");
    L::AddCells(edgeGrid, {edgeColorLabel, edgeColor, nullptr, nullptr, nullptr});
    L::AddCells(edgeGrid, {edgeSizeLabel, edgeSize, nullptr, edgeOpacityLabel, edgeOpacity});
    auto* boxSizer = new wxStaticBoxSizer(wxVERTICAL, pane, _("Texture"));
    edgeBox->Add(boxSizer, 0, wxEXPAND | wxALL, 5);
    wxWindow* box = boxSizer->GetStaticBox();
    auto* edgeTextureShow = new wxCheckBox(box, ID_EDGE_TEXTURE_SHOW, _("Show"), wxDefaultPosition, wxDefaultSize,
                                           wxCHK_3STATE);
    boxSizer->Add(edgeTextureShow, 0, wxALL, 0);
    auto* boxGrid = new wxFlexGridSizer(5, 0, 0);
    boxSizer->Add(boxGrid, 0, wxALL, 0);
    wxWindow* edgeTextureLabel = L::MakeLabel(box, "Texture");
    CTextureSample* edgeSample = core.MakeTexture(box, ID_EDGE_TEXTURE_SAMPLE, &m_edgeTexturePicker);
    wxWindow* edgeTextureColorLabel = L::MakeLabel(box, "Color");
    wxColourPickerInvalidCtrl* edgeTextureColor = core.MakeColour(box, ID_EDGE_TEXTURE_COLOR);
    wxWindow* edgeScaleLabel = L::MakeLabel(box, "Scale");
    wxComboSlider* edgeScale = core.MakeNumber(box, ID_EDGE_TEXTURE_SCALE, 65, 10, 200, "%");
    wxWindow* edgeBlendLabel = L::MakeLabel(box, "Blend", ID_EDGE_TEXTURE_BLEND_LABEL);
    wxWindow* edgeBlend = core.MakeBlendChoice(box, ID_EDGE_TEXTURE_BLEND);
    L::AddCells(boxGrid, {edgeTextureLabel, edgeSample, nullptr, edgeTextureColorLabel, edgeTextureColor});
    L::AddCells(boxGrid, {edgeScaleLabel, edgeScale, nullptr, edgeBlendLabel, edgeBlend});
    pane->Layout();

    // Texture
    wxCollapsibleSleak* texture = core.MakeSection(top, ID_TEXTURE, _("Texture"));
    pane = texture->GetPane();
    wxFlexGridSizer* grid = L::PaneGrid(texture, 5);
    wxWindow* textureLabel = L::MakeLabel(pane, "Texture");
    CTextureSample* sample = core.MakeTexture(pane, ID_TEXTURE_SAMPLE, &m_texturePicker);
    wxWindow* textureColorLabel = L::MakeLabel(pane, "Color");
    wxColourPickerInvalidCtrl* textureColor = core.MakeColour(pane, ID_TEXTURE_COLOR);
    wxWindow* scaleLabel = L::MakeLabel(pane, "Scale");
    wxComboSlider* scale = core.MakeNumber(pane, ID_TEXTURE_SCALE, 65, 10, 200, "%");
    wxWindow* opacityLabel = L::MakeLabel(pane, "Opacity");
    wxComboSlider* opacity = core.MakeNumber(pane, ID_TEXTURE_OPACITY, 65, 1, 100, "%");
    wxWindow* blendLabel = L::MakeLabel(pane, "Blend", ID_TEXTURE_BLEND_LABEL);
    wxWindow* blend = core.MakeBlendChoice(pane, ID_TEXTURE_BLEND);
    L::AddCells(grid, {textureLabel, sample, nullptr, textureColorLabel, textureColor});
    L::AddCells(grid, {scaleLabel, scale, nullptr, opacityLabel, opacity});
    L::AddCells(grid, {blendLabel, blend});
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
    wxComboSlider* spread = core.MakeNumber(pane, ID_SPREAD, 65, 10, 180, "px");
    L::AddCells(softRow, {spreadLabel, spread});
    pane->Layout();

    // ---- the record behind the controls; the edge texture is read and written back as a copy
    CStreamProperties& r = m_properties;
    const auto edgeTexture = [this](auto change) {
        CPropertyTexture copy = m_properties.m_outline.GetTexture();
        change(copy);
        m_properties.m_outline.SetTexture(copy);
    };
    const auto edgeTextureBit = [this](unsigned int bit) {
        return [this, bit] { return m_properties.m_outline.GetTexture().IsEditingAllowed(bit); };
    };
    using T = CPropertyTexture;
    using O = CPropertyOutline;
    using F = CPropertySolidFill;
    using S = CPropertySoftEdge;
    using P = CStreamProperties;
    const auto number = [](wxComboSlider* control, int min, int max, const wxString& format,
                           std::function<double()> value, std::function<void(double)> store,
                           std::function<bool()> flagged) {
        return PanelNumberField{control, double(min), double(max), format, NumberRead::Integer, true,
                                RangeBox::Veltrana, std::move(value), std::move(store), std::move(flagged)};
    };

    core.numbers = {
        number(startSize, 20, 800, "%d px", [&r] { return double(r.m_size); },
               [&r](double v) { r.m_size = int(v), r.m_flags |= P::FLAG_SIZE; }, FlagBit(r.m_flags, P::FLAG_SIZE)),
        number(endSize, 20, 800, "%d px", [&r] { return double(r.m_endSize); },
               [&r](double v) { r.m_endSize = int(v), r.m_flags |= P::FLAG_END_SIZE; },
               FlagBit(r.m_flags, P::FLAG_END_SIZE)),
        number(edgeSize, 5, 180, "%d px", [&r] { return double(r.m_outline.GetSize()); },
               [&r](double v) { r.m_outline.SetSize(int(v)); }, FlagBit(r.m_outline.m_flags, O::FLAG_SIZE)),
        number(edgeOpacity, 1, 100, "%d%%", [&r] { return double(r.m_outline.GetOpacity()); },
               [&r](double v) { r.m_outline.SetOpacity(int(v)); }, FlagBit(r.m_outline.m_flags, O::FLAG_OPACITY)),
        number(edgeScale, 10, 200, "%d%%", [&r] { return double(r.m_outline.GetTexture().GetScale()); },
               [edgeTexture](double v) { edgeTexture([v](T& t) { t.SetScale(int(v)); }); },
               edgeTextureBit(T::FLAG_SCALE)),
        number(opacity, 1, 100, "%d%%", [&r] { return double(r.m_texture.GetOpacity()); },
               [&r](double v) { r.m_texture.SetOpacity(int(v)); }, FlagBit(r.m_texture.m_flags, T::FLAG_OPACITY)),
        number(scale, 10, 200, "%d%%", [&r] { return double(r.m_texture.GetScale()); },
               [&r](double v) { r.m_texture.SetScale(int(v)); }, FlagBit(r.m_texture.m_flags, T::FLAG_SCALE)),
        number(fillOpacity, 1, 100, "%d%%", [&r] { return double(r.m_fill.GetOpacity()); },
               [&r](double v) { r.m_fill.SetOpacity(int(v)); }, FlagBit(r.m_fill.m_flags, F::FLAG_OPACITY)),
        number(spread, 10, 180, "%d px", [&r] { return double(r.m_softEdge.GetSpread()); },
               [&r](double v) { r.m_softEdge.SetSpread(int(v)); }, FlagBit(r.m_softEdge.m_flags, S::FLAG_SPREAD)),
    };
    auto* edgeBlendChoice = static_cast<wxChoice*>(edgeBlend);
    auto* blendChoice = static_cast<wxChoice*>(blend);
    core.choices = {
        {edgeBlendChoice, edgeBlend, [&r] { return int(r.m_outline.GetTexture().GetBlendMode()); },
         [edgeTexture](int v) { edgeTexture([v](T& t) { t.SetBlendMode(BlendMode(v)); }); },
         edgeTextureBit(T::FLAG_BLEND_MODE)},
        {blendChoice, blend, [&r] { return int(r.m_texture.GetBlendMode()); },
         [&r](int v) { r.m_texture.SetBlendMode(BlendMode(v)); }, FlagBit(r.m_texture.m_flags, T::FLAG_BLEND_MODE)},
    };
    const std::vector<wxWindow*> edgeTextureControls{edgeTextureLabel, edgeSample,     edgeTextureColorLabel,
                                                     edgeTextureColor, edgeScaleLabel, edgeScale,
                                                     edgeBlendLabel,   edgeBlend};
    // inside "Edge" (section 0): usable only while the edge is on
    core.checks = {
        {edgeTextureShow, edgeTextureControls, [&r] { return r.m_outline.GetTexture().GetShow(); },
         [edgeTexture](bool v) { edgeTexture([v](T& t) { t.SetShow(v); }); }, edgeTextureBit(T::FLAG_SHOW), 0},
    };
    PanelSection edgeSection{edge,
                             {edgeColorLabel, edgeColor, edgeSizeLabel, edgeSize, edgeOpacityLabel, edgeOpacity},
                             [&r] { return r.m_outline.GetShow(); },
                             [&r](bool v) { r.m_outline.SetShow(v); },
                             FlagBit(r.m_outline.m_flags, O::FLAG_SHOW),
                             1};
    // water drawn in a line style has no edge to switch
    edgeSection.ignoresClicks = [&r] { return r.m_fill.GetStyle() != OUTLINE_STYLE_SOLID; };
    core.sections = {
        edgeSection,
        {texture,
         {textureLabel, sample, textureColorLabel, textureColor, scaleLabel, scale, opacityLabel, opacity, blendLabel,
          blend},
         [&r] { return r.m_texture.GetShow(); }, [&r](bool v) { r.m_texture.SetShow(v); },
         FlagBit(r.m_texture.m_flags, T::FLAG_SHOW), 1},
        {fill, {fillColorLabel, fillColor, fillOpacityLabel, fillOpacity}, [&r] { return r.m_fill.GetShow(); },
         [&r](bool v) { r.m_fill.SetShow(v); }, FlagBit(r.m_fill.m_flags, F::FLAG_SHOW), 1},
        {soft, {spreadLabel, spread}, [&r] { return r.m_softEdge.GetShow(); },
         [&r](bool v) { r.m_softEdge.SetShow(v); }, FlagBit(r.m_softEdge.m_flags, S::FLAG_SHOW), 0},
    };
    core.colours = {
        {edgeColor, [&r] { return r.m_outline.GetColor(); }, [&r](Gdiplus::Color c) { r.m_outline.SetColor(c); },
         FlagBit(r.m_outline.m_flags, O::FLAG_COLOR)},
        {edgeTextureColor, [&r] { return r.m_outline.GetTexture().GetColor(); },
         [edgeTexture](Gdiplus::Color c) { edgeTexture([c](T& t) { t.SetColor(c); }); },
         edgeTextureBit(T::FLAG_COLOR)},
        {textureColor, [&r] { return r.m_texture.GetColor(); }, [&r](Gdiplus::Color c) { r.m_texture.SetColor(c); },
         FlagBit(r.m_texture.m_flags, T::FLAG_COLOR)},
        {fillColor, [&r] { return r.m_fill.GetColor(); }, [&r](Gdiplus::Color c) { r.m_fill.SetColor(c); },
         FlagBit(r.m_fill.m_flags, F::FLAG_COLOR)},
    };
    core.textures = {
        {sample, m_texturePicker, [&r] { return r.m_texture; }, [&r](const T& t) { r.m_texture = t; }},
        {edgeSample, m_edgeTexturePicker, [&r] { return r.m_outline.GetTexture(); },
         [&r](const T& t) { r.m_outline.SetTexture(t); }},
    };
    core.topLevel = {startSize, endSize};
    core.Finish();
    for (wxCollapsibleSleak* section : {edge, texture, fill, soft})
        section->Collapse(true);
}

unsigned long long CStreamPropPanel::KeptFlags(const CStreamProperties& record, bool toolDefaults) const
{
    const bool shown = toolDefaults || record.m_uniformSize || record.m_bShowSize;
    const auto widths = (unsigned long long)(CStreamProperties::FLAG_SIZE | CStreamProperties::FLAG_END_SIZE);
    return shown ? record.m_flags : record.m_flags & ~widths;
}

void CStreamPropPanel::UpdateProperties(PropertyChangeSource source)
{
    if (source == PROPERTY_CHANGE_PRESET)
        m_properties.m_uniformSize = true;
    // The widths show for the tool's defaults, the document's drawing record and after a
    // preset; otherwise they are neither shown nor sent, so other changes leave them alone.
    m_properties.m_flags = KeptFlags(m_properties, m_bToolDefaults);
    m_core.Display();
}
