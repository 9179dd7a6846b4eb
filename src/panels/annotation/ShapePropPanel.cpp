#include "panels/annotation/ShapePropPanel.h"

#include <wx/choice.h>
#include <wx/sizer.h>

#include "controls/CollapsibleSleak.h"
#include "controls/ColourPickerInvalidCtrl.h"
#include "controls/ComboSlider.h"
#include "controls/TextureSample.h"
#include "panels/common/PanelBits.h"

wxIMPLEMENT_DYNAMIC_CLASS(CShapePropPanel, wxPanel);

namespace {

enum : int {
    ID_PREVIEW = 14400,
    ID_SAVE,
    ID_NAME_LABEL,
    ID_NAME,
    ID_OUTLINE,
    ID_OUTLINE_COLOR,
    ID_OUTLINE_SIZE,
    ID_OUTLINE_OPACITY,
    ID_TEXTURE,
    ID_TEXTURE_SAMPLE,
    ID_TEXTURE_COLOR,
    ID_TEXTURE_ANGLE,
    ID_TEXTURE_SCALE,
    ID_TEXTURE_OPACITY,
    ID_BLEND_LABEL,
    ID_BLEND,
    ID_FILL,
    ID_FILL_COLOR,
    ID_FILL_OPACITY
};

const wxString kDegree = wxString::FromUTF8("\xC2\xB0");

} // namespace

CShapePropPanel::CShapePropPanel() : TPropPanel(ITEM_SHAPE) {}

bool CShapePropPanel::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    return CreatePanel(parent, id, pos, size, style);
}

void CShapePropPanel::CreateControls()
{
    CPropPanelCore& core = m_core;
    using L = CPropPanelCore;

    wxSizer* top = core.BuildFrame(PanelFrameIds{ID_PREVIEW, ID_SAVE, ID_NAME_LABEL, ID_NAME});

    // Outline
    wxCollapsibleSleak* outline = core.MakeSection(top, ID_OUTLINE, _("Outline"));
    wxWindow* pane = outline->GetPane();
    wxFlexGridSizer* grid = L::PaneGrid(outline, 5);
    wxWindow* outlineColorLabel = L::MakeLabel(pane, "Color");
    wxColourPickerInvalidCtrl* outlineColor = core.MakeColour(pane, ID_OUTLINE_COLOR);
    wxWindow* sizeLabel = L::MakeLabel(pane, "Size");
    wxComboSlider* size = core.MakeNumber(pane, ID_OUTLINE_SIZE, 65, 1, 30, "px");
    wxWindow* outlineOpacityLabel = L::MakeLabel(pane, "Opacity");
    wxComboSlider* outlineOpacity = core.MakeNumber(pane, ID_OUTLINE_OPACITY, 65, 1, 100, "%");
    L::AddCells(grid, {outlineColorLabel, outlineColor, nullptr, nullptr, nullptr});
    L::AddCells(grid, {sizeLabel, size, nullptr, outlineOpacityLabel, outlineOpacity});
    pane->Layout();

    // Texture
    wxCollapsibleSleak* texture = core.MakeSection(top, ID_TEXTURE, _("Texture"));
    pane = texture->GetPane();
    grid = L::PaneGrid(texture, 5);
    wxWindow* textureLabel = L::MakeLabel(pane, "Texture");
    CTextureSample* sample = core.MakeTexture(pane, ID_TEXTURE_SAMPLE, &m_texturePicker);
    wxWindow* textureColorLabel = L::MakeLabel(pane, "Color");
    wxColourPickerInvalidCtrl* textureColor = core.MakeColour(pane, ID_TEXTURE_COLOR);
    wxWindow* angleLabel = L::MakeLabel(pane, "Angle");
    wxComboSlider* angle = core.MakeNumber(pane, ID_TEXTURE_ANGLE, 73, 0, 360, kDegree);
    wxWindow* scaleLabel = L::MakeLabel(pane, "Scale");
    wxComboSlider* scale = core.MakeNumber(pane, ID_TEXTURE_SCALE, 65, 10, 200, "%");
    wxWindow* textureOpacityLabel = L::MakeLabel(pane, "Opacity");
    wxComboSlider* textureOpacity = core.MakeNumber(pane, ID_TEXTURE_OPACITY, 65, 1, 100, "%");
    wxWindow* blendLabel = L::MakeLabel(pane, "Blend", ID_BLEND_LABEL);
    wxWindow* blend = core.MakeBlendChoice(pane, ID_BLEND);
    L::AddCells(grid, {textureLabel, sample, nullptr, textureColorLabel, textureColor});
    L::AddCells(grid, {angleLabel, angle, nullptr, scaleLabel, scale});
    L::AddCells(grid, {textureOpacityLabel, textureOpacity, nullptr, blendLabel, blend});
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

    // ---- the record behind the controls
    CShapeProperties& r = m_properties;
    using T = CPropertyTexture;
    using O = CPropertyOutline;
    using F = CPropertySolidFill;
    const auto integer = [](wxComboSlider* control, int min, int max, const wxString& format,
                            std::function<double()> value, std::function<void(double)> store,
                            std::function<bool()> flagged) {
        return PanelNumberField{control, double(min), double(max), format, NumberRead::Integer, true,
                                RangeBox::InvalidValue, std::move(value), std::move(store), std::move(flagged)};
    };
    PanelNumberField angleField{angle, 0, 360, "%0.2f" + kDegree, NumberRead::Decimal, true, RangeBox::InvalidValue,
                                [&r] { return r.m_texture.GetAngle(); }, [&r](double v) { r.m_texture.SetAngle(v); },
                                FlagBit(r.m_texture.m_flags, T::FLAG_ANGLE), "%d" + kDegree};
    angleField.loadFormat = "%0.2f";   // without its unit until the field is left
    core.numbers = {
        integer(size, 1, 30, "%d px", [&r] { return double(r.m_outline.GetSize()); },
                [&r](double v) { r.m_outline.SetSize(int(v)); }, FlagBit(r.m_outline.m_flags, O::FLAG_SIZE)),
        integer(outlineOpacity, 1, 100, "%d%%", [&r] { return double(r.m_outline.GetOpacity()); },
                [&r](double v) { r.m_outline.SetOpacity(int(v)); }, FlagBit(r.m_outline.m_flags, O::FLAG_OPACITY)),
        angleField,
        integer(scale, 10, 200, "%d%%", [&r] { return double(r.m_texture.GetScale()); },
                [&r](double v) { r.m_texture.SetScale(int(v)); }, FlagBit(r.m_texture.m_flags, T::FLAG_SCALE)),
        integer(textureOpacity, 1, 100, "%d%%", [&r] { return double(r.m_texture.GetOpacity()); },
                [&r](double v) { r.m_texture.SetOpacity(int(v)); }, FlagBit(r.m_texture.m_flags, T::FLAG_OPACITY)),
        integer(fillOpacity, 1, 100, "%d%%", [&r] { return double(r.m_fill.GetOpacity()); },
                [&r](double v) { r.m_fill.SetOpacity(int(v)); }, FlagBit(r.m_fill.m_flags, F::FLAG_OPACITY)),
    };
    core.choices = {
        {static_cast<wxChoice*>(blend), blend, [&r] { return int(r.m_texture.GetBlendMode()); },
         [&r](int v) { r.m_texture.SetBlendMode(BlendMode(v)); }, FlagBit(r.m_texture.m_flags, T::FLAG_BLEND_MODE)},
    };
    const auto section = [](wxCollapsibleSleak* header, std::vector<wxWindow*> controls, std::function<bool()> value,
                            std::function<void(bool)> store, std::function<bool()> flagged) {
        PanelSection s{header, std::move(controls), std::move(value), std::move(store), std::move(flagged), 1};
        s.mixed = PanelSection::Mixed::Unchecked;
        return s;
    };
    core.sections = {
        section(outline, {outlineColorLabel, outlineColor, sizeLabel, size, outlineOpacityLabel, outlineOpacity},
                [&r] { return r.m_outline.GetShow(); }, [&r](bool v) { r.m_outline.SetShow(v); },
                FlagBit(r.m_outline.m_flags, O::FLAG_SHOW)),
        section(texture,
                {textureLabel, sample, textureColorLabel, textureColor, angleLabel, angle, scaleLabel, scale,
                 textureOpacityLabel, textureOpacity, blendLabel, blend},
                [&r] { return r.m_texture.GetShow(); }, [&r](bool v) { r.m_texture.SetShow(v); },
                FlagBit(r.m_texture.m_flags, T::FLAG_SHOW)),
        section(fill, {fillColorLabel, fillColor, fillOpacityLabel, fillOpacity}, [&r] { return r.m_fill.GetShow(); },
                [&r](bool v) { r.m_fill.SetShow(v); }, FlagBit(r.m_fill.m_flags, F::FLAG_SHOW)),
    };
    core.colours = {
        {outlineColor, [&r] { return r.m_outline.GetColor(); }, [&r](Gdiplus::Color c) { r.m_outline.SetColor(c); },
         FlagBit(r.m_outline.m_flags, O::FLAG_COLOR)},
        {textureColor, [&r] { return r.m_texture.GetColor(); }, [&r](Gdiplus::Color c) { r.m_texture.SetColor(c); },
         FlagBit(r.m_texture.m_flags, T::FLAG_COLOR)},
        {fillColor, [&r] { return r.m_fill.GetColor(); }, [&r](Gdiplus::Color c) { r.m_fill.SetColor(c); },
         FlagBit(r.m_fill.m_flags, F::FLAG_COLOR)},
    };
    core.textures = {
        {sample, m_texturePicker, [&r] { return r.m_texture; }, [&r](const T& t) { r.m_texture = t; }},
    };
    core.Finish();
}
