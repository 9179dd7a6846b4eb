#include "panels/overland/RoadPropPanel.h"

#include <wx/choice.h>
#include <wx/sizer.h>

#include "controls/CollapsibleSleak.h"
#include "controls/ColourPickerInvalidCtrl.h"
#include "controls/ComboSlider.h"
#include "controls/LineStyleCombo.h"
#include "controls/TextureSample.h"
#include "panels/common/PanelBits.h"

wxIMPLEMENT_DYNAMIC_CLASS(CRoadPropPanel, wxPanel);

namespace {

enum : int {
    ID_BLOCK = 13900,
    ID_STYLE = 13903,
    ID_SIZE,
    ID_FILL,
    ID_FILL_COLOR,
    ID_FILL_OPACITY,
    ID_OUTLINE,
    ID_OUTLINE_COLOR,
    ID_OUTLINE_STYLE,
    ID_OUTLINE_SIZE,
    ID_OUTLINE_OPACITY,
    ID_CENTER,
    ID_CENTER_COLOR,
    ID_CENTER_STYLE,
    ID_CENTER_SIZE,
    ID_CENTER_OPACITY,
    ID_TEXTURE,
    ID_TEXTURE_SAMPLE,
    ID_TEXTURE_COLOR,
    ID_TEXTURE_SCALE,
    ID_TEXTURE_OPACITY,
    ID_TEXTURE_BLEND_LABEL,
    ID_TEXTURE_BLEND
};

// The dash styles in OutlineStyle order: the entry index is the style.
const char* const kStyleEntries[] = {"_______", "- - - -", " . . . ", "-.-.-.-", "-..-..-"};

CLineStyleCombo* MakeStyleCombo(wxWindow* parent, int id)
{
    return new CLineStyleCombo(parent, id, wxEmptyString, wxDefaultPosition, wxSize(70, -1), 0, nullptr,
                               wxCB_READONLY);
}

void FillStyles(CLineStyleCombo* combo, int selected)
{
    for (const char* entry : kStyleEntries)
        combo->Append(wxGetTranslation(entry));
    combo->SetSelection(selected);
}

// An outline section's controls: colour, style, size and opacity with their labels.
struct OutlineControls {
    wxWindow* colorLabel;
    wxColourPickerInvalidCtrl* color;
    wxWindow* styleLabel;
    CLineStyleCombo* style;
    wxWindow* sizeLabel;
    wxComboSlider* size;
    wxWindow* opacityLabel;
    wxComboSlider* opacity;

    std::vector<wxWindow*> All() const
    {
        return {colorLabel, color, styleLabel, style, sizeLabel, size, opacityLabel, opacity};
    }
};

OutlineControls MakeOutline(CPropPanelCore& core, wxCollapsibleSleak* section, int firstId)
{
    using L = CPropPanelCore;
    wxWindow* pane = section->GetPane();
    wxFlexGridSizer* grid = L::PaneGrid(section, 5);
    OutlineControls c{L::MakeLabel(pane, "Color"),
                      core.MakeColour(pane, firstId),
                      L::MakeLabel(pane, "Style"),
                      MakeStyleCombo(pane, firstId + 1),
                      L::MakeLabel(pane, "Size"),
                      core.MakeNumber(pane, firstId + 2, 65, 1, 200, "px"),
                      L::MakeLabel(pane, "Opacity"),
                      core.MakeNumber(pane, firstId + 3, 65, 10, 100, "%")};
    L::AddCells(grid, {c.colorLabel, c.color, nullptr, c.styleLabel, c.style});
    L::AddCells(grid, {c.sizeLabel, c.size, nullptr, c.opacityLabel, c.opacity});
    pane->Layout();
    return c;
}

} // namespace

CRoadPropPanel::CRoadPropPanel() : TPropPanel(ITEM_ROAD) {}

bool CRoadPropPanel::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    return CreatePanel(parent, id, pos, size, style);
}

void CRoadPropPanel::CreateControls()
{
    CPropPanelCore& core = m_core;
    using L = CPropPanelCore;

    wxSizer* top = core.BuildFrame(ID_BLOCK);
    auto* styleGrid = new wxFlexGridSizer(4, 0, 0);
    top->Add(styleGrid, 0, wxLEFT | wxRIGHT, 5);
    CLineStyleCombo* bodyStyle = MakeStyleCombo(this, ID_STYLE);
    wxComboSlider* size = core.MakeNumber(this, ID_SIZE, 65, 1, 200, "px");
    L::AddCells(styleGrid, {L::MakeLabel(this, "Style"), bodyStyle, L::MakeLabel(this, "Size"), size});

    wxCollapsibleSleak* fill = core.MakeSection(top, ID_FILL, _("Solid Fill"));
    wxWindow* pane = fill->GetPane();
    auto* fillRow = new wxBoxSizer(wxHORIZONTAL);
    pane->SetSizer(fillRow);
    wxWindow* fillColorLabel = L::MakeLabel(pane, "Color");
    wxColourPickerInvalidCtrl* fillColor = core.MakeColour(pane, ID_FILL_COLOR);
    wxWindow* fillOpacityLabel = L::MakeLabel(pane, "Opacity");
    wxComboSlider* fillOpacity = core.MakeNumber(pane, ID_FILL_OPACITY, 65, 10, 100, "%");
    L::AddCells(fillRow, {fillColorLabel, fillColor, nullptr, fillOpacityLabel, fillOpacity});
    pane->Layout();

    wxCollapsibleSleak* outlineSection = core.MakeSection(top, ID_OUTLINE, _("Outline"));
    const OutlineControls outline = MakeOutline(core, outlineSection, ID_OUTLINE_COLOR);
    wxCollapsibleSleak* centerSection = core.MakeSection(top, ID_CENTER, _("Center Line"));
    const OutlineControls center = MakeOutline(core, centerSection, ID_CENTER_COLOR);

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

    FillStyles(bodyStyle, int(m_properties.m_fill.GetStyle()));
    FillStyles(outline.style, int(m_properties.m_outline.GetStyle()));
    FillStyles(center.style, int(m_properties.m_centerLine.GetStyle()));

    // ---- the record behind the controls
    CRoadProperties& r = m_properties;
    using T = CPropertyTexture;
    using O = CPropertyOutline;
    using F = CPropertySolidFill;
    const auto number = [](wxComboSlider* control, double min, double max, const char* format, auto value,
                           auto store, std::function<bool()> flagged) {
        return PanelNumberField{control, min,   max,   format, NumberRead::Integer, true, RangeBox::Veltrana,
                                value,   store, flagged};
    };
    core.numbers = {
        number(size, 1, 200, "%d px", [&r] { return double(r.m_size); },
               [&r](double v) { r.m_size = int(v), r.m_flags |= CRoadProperties::FLAG_SIZE; },
               FlagBit(r.m_flags, CRoadProperties::FLAG_SIZE)),
        number(fillOpacity, 10, 100, "%d%%", [&r] { return double(r.m_fill.GetOpacity()); },
               [&r](double v) { r.m_fill.SetOpacity(int(v)); }, FlagBit(r.m_fill.m_flags, F::FLAG_OPACITY)),
        number(outline.size, 1, 200, "%d px", [&r] { return double(r.m_outline.GetSize()); },
               [&r](double v) { r.m_outline.SetSize(int(v)); }, FlagBit(r.m_outline.m_flags, O::FLAG_SIZE)),
        number(outline.opacity, 10, 100, "%d%%", [&r] { return double(r.m_outline.GetOpacity()); },
               [&r](double v) { r.m_outline.SetOpacity(int(v)); }, FlagBit(r.m_outline.m_flags, O::FLAG_OPACITY)),
        number(center.size, 1, 200, "%d px", [&r] { return double(r.m_centerLine.GetSize()); },
               [&r](double v) { r.m_centerLine.SetSize(int(v)); }, FlagBit(r.m_centerLine.m_flags, O::FLAG_SIZE)),
        number(center.opacity, 10, 100, "%d%%", [&r] { return double(r.m_centerLine.GetOpacity()); },
               [&r](double v) { r.m_centerLine.SetOpacity(int(v)); },
               FlagBit(r.m_centerLine.m_flags, O::FLAG_OPACITY)),
        number(opacity, 1, 100, "%d%%", [&r] { return double(r.m_texture.GetOpacity()); },
               [&r](double v) { r.m_texture.SetOpacity(int(v)); }, FlagBit(r.m_texture.m_flags, T::FLAG_OPACITY)),
        number(scale, 10, 200, "%d%%", [&r] { return double(r.m_texture.GetScale()); },
               [&r](double v) { r.m_texture.SetScale(int(v)); }, FlagBit(r.m_texture.m_flags, T::FLAG_SCALE)),
    };
    core.choices = {
        {bodyStyle, bodyStyle, [&r] { return int(r.m_fill.GetStyle()); },
         [&r](int v) { r.m_fill.SetStyle(OutlineStyle(v)); }, FlagBit(r.m_fill.m_flags, F::FLAG_STYLE)},
        {outline.style, outline.style, [&r] { return int(r.m_outline.GetStyle()); },
         [&r](int v) { r.m_outline.SetStyle(OutlineStyle(v)); }, FlagBit(r.m_outline.m_flags, O::FLAG_STYLE)},
        {center.style, center.style, [&r] { return int(r.m_centerLine.GetStyle()); },
         [&r](int v) { r.m_centerLine.SetStyle(OutlineStyle(v)); }, FlagBit(r.m_centerLine.m_flags, O::FLAG_STYLE)},
        {static_cast<wxChoice*>(blend), blend, [&r] { return int(r.m_texture.GetBlendMode()); },
         [&r](int v) { r.m_texture.SetBlendMode(BlendMode(v)); }, FlagBit(r.m_texture.m_flags, T::FLAG_BLEND_MODE)},
    };
    core.sections = {
        {fill, {fillColorLabel, fillColor, fillOpacityLabel, fillOpacity}, [&r] { return r.m_fill.GetShow(); },
         [&r](bool v) { r.m_fill.SetShow(v); }, FlagBit(r.m_fill.m_flags, F::FLAG_SHOW), 1},
        {outlineSection, outline.All(), [&r] { return r.m_outline.GetShow(); },
         [&r](bool v) { r.m_outline.SetShow(v); }, FlagBit(r.m_outline.m_flags, O::FLAG_SHOW), 1},
        {centerSection, center.All(), [&r] { return r.m_centerLine.GetShow(); },
         [&r](bool v) { r.m_centerLine.SetShow(v); }, FlagBit(r.m_centerLine.m_flags, O::FLAG_SHOW), 1},
        {texture,
         {textureLabel, sample, textureColorLabel, textureColor, scaleLabel, scale, opacityLabel, opacity, blendLabel,
          blend},
         [&r] { return r.m_texture.GetShow(); }, [&r](bool v) { r.m_texture.SetShow(v); },
         FlagBit(r.m_texture.m_flags, T::FLAG_SHOW), 1},
    };
    core.colours = {
        {fillColor, [&r] { return r.m_fill.GetColor(); }, [&r](Gdiplus::Color c) { r.m_fill.SetColor(c); },
         FlagBit(r.m_fill.m_flags, F::FLAG_COLOR)},
        {outline.color, [&r] { return r.m_outline.GetColor(); }, [&r](Gdiplus::Color c) { r.m_outline.SetColor(c); },
         FlagBit(r.m_outline.m_flags, O::FLAG_COLOR)},
        {center.color, [&r] { return r.m_centerLine.GetColor(); },
         [&r](Gdiplus::Color c) { r.m_centerLine.SetColor(c); }, FlagBit(r.m_centerLine.m_flags, O::FLAG_COLOR)},
        {textureColor, [&r] { return r.m_texture.GetColor(); }, [&r](Gdiplus::Color c) { r.m_texture.SetColor(c); },
         FlagBit(r.m_texture.m_flags, T::FLAG_COLOR)},
    };
    core.textures = {
        {sample, m_texturePicker, [&r] { return r.m_texture; }, [&r](const T& t) { r.m_texture = t; }},
    };
    core.topLevel = {bodyStyle, size};
    core.Finish();
}

unsigned long long CRoadPropPanel::KeptFlags(const CRoadProperties& record, bool toolDefaults) const
{
    const bool shown = toolDefaults || record.m_uniformSize || record.m_bShowSize;
    return shown ? record.m_flags : record.m_flags & ~(unsigned long long)CRoadProperties::FLAG_SIZE;
}

void CRoadPropPanel::UpdateProperties(PropertyChangeSource source)
{
    if (source == PROPERTY_CHANGE_PRESET)
        m_properties.m_uniformSize = true;
    // The width shows for the tool's defaults, after a preset and for the document's tool record;
    // otherwise it is neither shown nor sent.
    m_properties.m_flags = KeptFlags(m_properties, m_bToolDefaults);
    m_core.Display();
}

