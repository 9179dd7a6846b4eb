#include "panels/dungeon/CavePropPanel.h"

#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "controls/CollapsibleSleak.h"
#include "controls/ColourPickerInvalidCtrl.h"
#include "controls/ComboSlider.h"
#include "controls/TextureSample.h"
#include "panels/common/PanelBits.h"

wxIMPLEMENT_DYNAMIC_CLASS(CCavePropPanel, wxPanel);

namespace {

enum : int {
    ID_SAVE = 9800,
    ID_OPACITY_LABEL,
    ID_OPACITY,
    ID_NAME_LABEL,
    ID_NAME,
    ID_COLOR_LABEL,
    ID_COLOR,
    ID_OUTLINE,
    ID_OUTLINE_COLOR_LABEL,
    ID_OUTLINE_COLOR,
    ID_OUTLINE_SIZE_LABEL,
    ID_OUTLINE_SIZE,
    ID_TEXTURE,
    ID_TEXTURE_LABEL,
    ID_TEXTURE_SAMPLE,
    ID_TEXTURE_COLOR_LABEL,
    ID_TEXTURE_COLOR,
    ID_TEXTURE_ANGLE_LABEL,
    ID_TEXTURE_ANGLE,
    ID_TEXTURE_SCALE_LABEL,
    ID_TEXTURE_SCALE,
    ID_TEXTURE_BLEND_LABEL,
    ID_TEXTURE_BLEND,
    ID_INNER,
    ID_OUTER = ID_INNER + 7
};

const wxString kDegree = wxString::FromUTF8("\xC2\xB0");

} // namespace

CCavePropPanel::CCavePropPanel() : TPropPanel(ITEM_CAVE) {}

bool CCavePropPanel::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    return CreatePanel(parent, id, pos, size, style);
}

void CCavePropPanel::CreateControls()
{
    CPropPanelCore& core = m_core;
    using L = CPropPanelCore;

    wxSizer* top = core.BuildFrame(PanelFrameIds{-1, ID_SAVE, ID_NAME_LABEL, ID_NAME});

    // the top row: opacity and the fill colour, which has no switch
    auto* opacityRow = new wxBoxSizer(wxHORIZONTAL);
    top->Add(opacityRow, 0, wxEXPAND | wxLEFT | wxRIGHT, 5);
    wxComboSlider* opacity = core.MakeNumber(this, ID_OPACITY, 65, 10, 100, "%");
    wxColourPickerInvalidCtrl* color = core.MakeColour(this, ID_COLOR);
    L::AddCells(opacityRow, {L::MakeLabel(this, "Opacity", ID_OPACITY_LABEL), opacity,
                             L::MakeLabel(this, "Color", ID_COLOR_LABEL), color});

    // Outline
    wxCollapsibleSleak* outline = core.MakeSection(top, ID_OUTLINE, _("Outline"));
    wxWindow* pane = outline->GetPane();
    wxFlexGridSizer* grid = L::PaneGrid(outline, 5);
    wxWindow* outlineColorLabel = L::MakeLabel(pane, "Color", ID_OUTLINE_COLOR_LABEL);
    wxColourPickerInvalidCtrl* outlineColor = core.MakeColour(pane, ID_OUTLINE_COLOR);
    wxWindow* outlineSizeLabel = L::MakeLabel(pane, "Size", ID_OUTLINE_SIZE_LABEL);
    wxComboSlider* outlineSize = core.MakeNumber(pane, ID_OUTLINE_SIZE, 65, 1, 30, "px");
    L::AddCells(grid, {outlineColorLabel, outlineColor, nullptr, outlineSizeLabel, outlineSize});
    pane->Layout();

    // Texture
    wxCollapsibleSleak* texture = core.MakeSection(top, ID_TEXTURE, _("Texture"));
    pane = texture->GetPane();
    grid = L::PaneGrid(texture, 5);
    wxWindow* textureLabel = L::MakeLabel(pane, "Texture", ID_TEXTURE_LABEL);
    CTextureSample* sample = core.MakeTexture(pane, ID_TEXTURE_SAMPLE, &m_texturePicker);
    wxWindow* textureColorLabel = L::MakeLabel(pane, "Color", ID_TEXTURE_COLOR_LABEL);
    wxColourPickerInvalidCtrl* textureColor = core.MakeColour(pane, ID_TEXTURE_COLOR);
    wxWindow* angleLabel = L::MakeLabel(pane, "Angle", ID_TEXTURE_ANGLE_LABEL);
    wxComboSlider* angle = core.MakeNumber(pane, ID_TEXTURE_ANGLE, 73, 0, 360, kDegree);
    angle->FitToText("360.00" + kDegree);   // the shown value has two decimals
    wxWindow* scaleLabel = L::MakeLabel(pane, "Scale", ID_TEXTURE_SCALE_LABEL);
    wxComboSlider* scale = core.MakeNumber(pane, ID_TEXTURE_SCALE, 65, 10, 200, "%");
    wxWindow* blendLabel = L::MakeLabel(pane, "Blend", ID_TEXTURE_BLEND_LABEL);
    wxWindow* blend = core.MakeBlendChoice(pane, ID_TEXTURE_BLEND);
    L::AddCells(grid, {textureLabel, sample, nullptr, textureColorLabel, textureColor});
    L::AddCells(grid, {angleLabel, angle, nullptr, scaleLabel, scale});
    L::AddCells(grid, {blendLabel, blend});
    pane->Layout();

    // ---- the record behind the controls
    CCaveProperties& r = m_properties;
    using T = CPropertyTexture;
    using F = CPropertySolidFill;
    using O = CPropertyOutline;
    using S = CPropertyShadow;
    const auto integer = [](wxComboSlider* control, int min, int max, const wxString& format,
                            std::function<double()> value, std::function<void(double)> store,
                            std::function<bool()> flagged) {
        return PanelNumberField{control, double(min), double(max), format, NumberRead::Integer, true,
                                RangeBox::Veltrana, std::move(value), std::move(store), std::move(flagged)};
    };
    core.numbers = {
        integer(opacity, 10, 100, "%d%%", [&r] { return double(r.m_opacity); },
                [&r](double v) { r.m_opacity = int(v), r.m_flags |= CCaveProperties::FLAG_OPACITY; },
                FlagBit(r.m_flags, CCaveProperties::FLAG_OPACITY)),
        integer(outlineSize, 1, 30, "%d px", [&r] { return double(r.m_outline.GetSize()); },
                [&r](double v) { r.m_outline.SetSize(int(v)); }, FlagBit(r.m_outline.m_flags, O::FLAG_SIZE)),
        integer(scale, 10, 200, "%d%%", [&r] { return double(r.m_texture.GetScale()); },
                [&r](double v) { r.m_texture.SetScale(int(v)); }, FlagBit(r.m_texture.m_flags, T::FLAG_SCALE)),
        // shown without the degree sign, which leaving the field writes
        PanelNumberField{angle, 0, 360, "%0.2f" + kDegree, NumberRead::Decimal, true, RangeBox::Veltrana,
                         [&r] { return r.m_texture.GetAngle(); }, [&r](double v) { r.m_texture.SetAngle(v); },
                         FlagBit(r.m_texture.m_flags, T::FLAG_ANGLE), "%d" + kDegree, "%0.2f"},
    };
    auto* blendChoice = static_cast<wxChoice*>(blend);
    core.choices = {
        {blendChoice, blend, [&r] { return int(r.m_texture.GetBlendMode()); },
         [&r](int v) { r.m_texture.SetBlendMode(BlendMode(v)); }, FlagBit(r.m_texture.m_flags, T::FLAG_BLEND_MODE)},
    };
    core.sections = {
        {outline, {outlineSizeLabel, outlineSize, outlineColorLabel, outlineColor},
         [&r] { return r.m_outline.GetShow(); }, [&r](bool v) { r.m_outline.SetShow(v); },
         FlagBit(r.m_outline.m_flags, O::FLAG_SHOW), 0},
        {texture,
         {textureLabel, sample, scaleLabel, scale, textureColorLabel, textureColor, angleLabel, angle, blendLabel,
          blend},
         [&r] { return r.m_texture.GetShow(); }, [&r](bool v) { r.m_texture.SetShow(v); },
         FlagBit(r.m_texture.m_flags, T::FLAG_SHOW), 0},
    };
    core.colours = {
        {color, [&r] { return r.m_fill.GetColor(); }, [&r](Gdiplus::Color c) { r.m_fill.SetColor(c); },
         FlagBit(r.m_fill.m_flags, F::FLAG_COLOR)},
        {outlineColor, [&r] { return r.m_outline.GetColor(); }, [&r](Gdiplus::Color c) { r.m_outline.SetColor(c); },
         FlagBit(r.m_outline.m_flags, O::FLAG_COLOR)},
        {textureColor, [&r] { return r.m_texture.GetColor(); }, [&r](Gdiplus::Color c) { r.m_texture.SetColor(c); },
         FlagBit(r.m_texture.m_flags, T::FLAG_COLOR)},
    };

    // Inner and Outer Stroke: colour, spread 10 to 180 px, opacity 10 to 100 %
    const auto stroke = [&](int id, const wxString& label, CPropertyShadow& shadow) {
        wxCollapsibleSleak* section = core.MakeSection(top, id, label);
        wxWindow* strokePane = section->GetPane();
        wxFlexGridSizer* strokeGrid = L::PaneGrid(section, 5);
        wxWindow* colorLabel = L::MakeLabel(strokePane, "Color", id + 1);
        wxColourPickerInvalidCtrl* strokeColor = core.MakeColour(strokePane, id + 2);
        wxWindow* spreadLabel = L::MakeLabel(strokePane, "Spread", id + 3);
        wxComboSlider* spread = core.MakeNumber(strokePane, id + 4, 65, 10, 180, "px");
        wxWindow* opacityLabel = L::MakeLabel(strokePane, "Opacity", id + 5);
        wxComboSlider* strokeOpacity = core.MakeNumber(strokePane, id + 6, 65, 10, 100, "%");
        L::AddCells(strokeGrid, {colorLabel, strokeColor, nullptr, nullptr, nullptr});
        L::AddCells(strokeGrid, {spreadLabel, spread, nullptr, opacityLabel, strokeOpacity});
        strokePane->Layout();
        core.numbers.push_back(integer(spread, 10, 180, "%d px", [&shadow] { return double(shadow.GetSize()); },
                                       [&shadow](double v) { shadow.SetSize(int(v)); },
                                       FlagBit(shadow.m_flags, S::FLAG_SIZE)));
        core.numbers.push_back(integer(strokeOpacity, 10, 100, "%d%%",
                                       [&shadow] { return double(shadow.GetOpacity()); },
                                       [&shadow](double v) { shadow.SetOpacity(int(v)); },
                                       FlagBit(shadow.m_flags, S::FLAG_OPACITY)));
        core.colours.push_back({strokeColor, [&shadow] { return shadow.GetColor(); },
                                [&shadow](Gdiplus::Color c) { shadow.SetColor(c); },
                                FlagBit(shadow.m_flags, S::FLAG_COLOR)});
        core.sections.push_back({section,
                                 {spreadLabel, spread, opacityLabel, strokeOpacity, colorLabel, strokeColor},
                                 [&shadow] { return shadow.GetShow(); }, [&shadow](bool v) { shadow.SetShow(v); },
                                 FlagBit(shadow.m_flags, S::FLAG_SHOW), 0});
    };
    stroke(ID_INNER, _("Inner Stroke"), r.m_innerStroke);
    stroke(ID_OUTER, _("Outer Stroke"), r.m_outerStroke);

    core.textures = {
        {sample, m_texturePicker, [&r] { return r.m_texture; }, [&r](const T& t) { r.m_texture = t; }},
    };
    core.topLevel = {opacity, color};
    core.Finish();
}

unsigned long long CCavePropPanel::KeptFlags(const CCaveProperties& record, bool) const
{
    return record.m_flags;
}

void CCavePropPanel::UpdateProperties()
{
    m_core.Display();
}
