#include "panels/dungeon/WallPropPanel.h"

#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>

#include "controls/CollapsibleSleak.h"
#include "controls/ColourPickerInvalidCtrl.h"
#include "controls/ComboSlider.h"
#include "controls/TextureSample.h"
#include "panels/common/PanelBits.h"

wxIMPLEMENT_DYNAMIC_CLASS(CWallPropPanel, wxPanel);

namespace {

enum : int {
    ID_PREVIEW = 15600,
    ID_SAVE,
    ID_NAME,
    ID_FILL_COLOR,
    ID_SIZE,
    ID_LIGHT_BLOCK,
    ID_TEXTURE,
    ID_TEXTURE_SAMPLE,
    ID_TEXTURE_COLOR,
    ID_TEXTURE_SCALE,
    ID_TEXTURE_BLEND_LABEL,
    ID_TEXTURE_BLEND,
    ID_OUTLINE,
    ID_OUTLINE_COLOR,
    ID_OUTLINE_SIZE,
    ID_COLUMNS,
    ID_COLUMNS_SHAPE,
    ID_COLUMNS_SIZE,
    ID_STROKE,
    ID_STROKE_COLOR,
    ID_STROKE_SPREAD,
    ID_STROKE_OPACITY
};

} // namespace

CWallPropPanel::CWallPropPanel() : TPropPanel(ITEM_WALL) {}

bool CWallPropPanel::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    return CreatePanel(parent, id, pos, size, style);
}

void CWallPropPanel::CreateControls()
{
    CPropPanelCore& core = m_core;
    using L = CPropPanelCore;

    wxSizer* top = core.BuildFrame(PanelFrameIds{ID_PREVIEW, ID_SAVE, -1, ID_NAME});

    // the fill row: colour and size, the light toggle at its end
    auto* fillRow = new wxBoxSizer(wxHORIZONTAL);
    top->Add(fillRow, 0, wxEXPAND | wxLEFT | wxRIGHT, 5);
    wxColourPickerInvalidCtrl* fillColor = core.MakeColour(this, ID_FILL_COLOR);
    wxComboSlider* size = core.MakeNumber(this, ID_SIZE, 73, 1, 300, "px");
    L::AddCells(fillRow, {L::MakeLabel(this, "Color"), fillColor, L::MakeLabel(this, "Size"), size});
    fillRow->AddStretchSpacer(1);
    auto* lightBlock = new wxBitmapToggleButton(this, ID_LIGHT_BLOCK, wxBitmap(), wxDefaultPosition, wxDefaultSize,
                                                wxBU_EXACTFIT);
    fillRow->Add(lightBlock, 0, wxALL, 5);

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

    // Outline
    wxCollapsibleSleak* outline = core.MakeSection(top, ID_OUTLINE, _("Outline"));
    pane = outline->GetPane();
    auto* outlineRow = new wxBoxSizer(wxHORIZONTAL);
    pane->SetSizer(outlineRow);
    wxWindow* outlineColorLabel = L::MakeLabel(pane, "Color");
    wxColourPickerInvalidCtrl* outlineColor = core.MakeColour(pane, ID_OUTLINE_COLOR);
    wxWindow* outlineSizeLabel = L::MakeLabel(pane, "Size");
    wxComboSlider* outlineSize = core.MakeNumber(pane, ID_OUTLINE_SIZE, 65, 1, 60, "px");
    L::AddCells(outlineRow, {outlineColorLabel, outlineColor, nullptr, outlineSizeLabel, outlineSize});
    pane->Layout();

    // Columns
    wxCollapsibleSleak* columns = core.MakeSection(top, ID_COLUMNS, _("Columns"));
    pane = columns->GetPane();
    grid = L::PaneGrid(columns, 5);
    wxWindow* shapeLabel = L::MakeLabel(pane, "Shape");
    auto* shape = new wxChoice(pane, ID_COLUMNS_SHAPE);
    shape->Append(_("Square"));
    shape->Append(_("Circle"));
    shape->SetSelection(0);
    wxWindow* columnsSizeLabel = L::MakeLabel(pane, "Size");
    wxComboSlider* columnsSize = core.MakeNumber(pane, ID_COLUMNS_SIZE, 65, 1, 60, "px");
    L::AddCells(grid, {shapeLabel, shape, nullptr, columnsSizeLabel, columnsSize});
    pane->Layout();

    // Stroke
    wxCollapsibleSleak* stroke = core.MakeSection(top, ID_STROKE, _("Stroke"));
    pane = stroke->GetPane();
    grid = L::PaneGrid(stroke, 5);
    wxWindow* strokeColorLabel = L::MakeLabel(pane, "Color");
    wxColourPickerInvalidCtrl* strokeColor = core.MakeColour(pane, ID_STROKE_COLOR);
    wxWindow* spreadLabel = L::MakeLabel(pane, "Spread");
    wxComboSlider* spread = core.MakeNumber(pane, ID_STROKE_SPREAD, 73, 10, 180, "px");
    wxWindow* opacityLabel = L::MakeLabel(pane, "Opacity");
    wxComboSlider* opacity = core.MakeNumber(pane, ID_STROKE_OPACITY, 65, 1, 100, "%");
    L::AddCells(grid, {strokeColorLabel, strokeColor, nullptr, nullptr, nullptr});
    L::AddCells(grid, {spreadLabel, spread, nullptr, opacityLabel, opacity});
    pane->Layout();

    // ---- the record behind the controls
    CWallProperties& r = m_properties;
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
    // The stroke's fields: leaving them corrects only a value out of range, under the error icon.
    const auto strokeField = [&](PanelNumberField field) {
        field.box = RangeBox::VeltranaError;
        field.leaveStores = false;
        return field;
    };
    core.numbers = {
        integer(size, 1, 300, "%d px", [&r] { return double(r.m_size); },
                [&r](double v) { r.m_size = int(v), r.m_flags |= CWallProperties::FLAG_SIZE; },
                FlagBit(r.m_flags, CWallProperties::FLAG_SIZE)),
        integer(scale, 10, 200, "%d%%", [&r] { return double(r.m_texture.GetScale()); },
                [&r](double v) { r.m_texture.SetScale(int(v)); }, FlagBit(r.m_texture.m_flags, T::FLAG_SCALE)),
        integer(outlineSize, 1, 60, "%d px", [&r] { return double(r.m_outline.GetSize()); },
                [&r](double v) { r.m_outline.SetSize(int(v)); }, FlagBit(r.m_outline.m_flags, O::FLAG_SIZE)),
        integer(columnsSize, 1, 60, "%d px", [&r] { return double(r.m_notchSize); },
                [&r](double v) { r.m_notchSize = int(v), r.m_flags |= CWallProperties::FLAG_NOTCH_SIZE; },
                FlagBit(r.m_flags, CWallProperties::FLAG_NOTCH_SIZE)),
        strokeField(integer(spread, 10, 180, "%d px", [&r] { return double(r.m_stroke.GetSize()); },
                            [&r](double v) { r.m_stroke.SetSize(int(v)); },
                            FlagBit(r.m_stroke.m_flags, S::FLAG_SIZE))),
        strokeField(integer(opacity, 1, 100, "%d%%", [&r] { return double(r.m_stroke.GetOpacity()); },
                            [&r](double v) { r.m_stroke.SetOpacity(int(v)); },
                            FlagBit(r.m_stroke.m_flags, S::FLAG_OPACITY))),
    };
    auto* blendChoice = static_cast<wxChoice*>(blend);
    core.choices = {
        {blendChoice, blend, [&r] { return int(r.m_texture.GetBlendMode()); },
         [&r](int v) { r.m_texture.SetBlendMode(BlendMode(v)); }, FlagBit(r.m_texture.m_flags, T::FLAG_BLEND_MODE)},
        {shape, shape, [&r] { return int(r.m_notchShape); },
         [&r](int v) { r.m_notchShape = NotchShape(v), r.m_flags |= CWallProperties::FLAG_NOTCH_SHAPE; },
         FlagBit(r.m_flags, CWallProperties::FLAG_NOTCH_SHAPE)},
    };
    core.sections = {
        {texture, {textureLabel, sample, textureColorLabel, textureColor, scaleLabel, scale, blendLabel, blend},
         [&r] { return r.m_texture.GetShow(); }, [&r](bool v) { r.m_texture.SetShow(v); },
         FlagBit(r.m_texture.m_flags, T::FLAG_SHOW), 0},
        {outline, {outlineColorLabel, outlineColor, outlineSize, outlineSizeLabel},
         [&r] { return r.m_outline.GetShow(); }, [&r](bool v) { r.m_outline.SetShow(v); },
         FlagBit(r.m_outline.m_flags, O::FLAG_SHOW), 0},
        {columns, {shape, columnsSize, shapeLabel, columnsSizeLabel}, [&r] { return r.m_showNotches; },
         [&r](bool v) { r.m_showNotches = v, r.m_flags |= CWallProperties::FLAG_SHOW_NOTCHES; },
         FlagBit(r.m_flags, CWallProperties::FLAG_SHOW_NOTCHES), 0},
        {stroke, {spreadLabel, spread, opacityLabel, opacity, strokeColorLabel, strokeColor},
         [&r] { return r.m_stroke.GetShow(); }, [&r](bool v) { r.m_stroke.SetShow(v); },
         FlagBit(r.m_stroke.m_flags, S::FLAG_SHOW), 0},
    };
    core.colours = {
        {fillColor, [&r] { return r.m_fill.GetColor(); }, [&r](Gdiplus::Color c) { r.m_fill.SetColor(c); },
         FlagBit(r.m_fill.m_flags, F::FLAG_COLOR)},
        {textureColor, [&r] { return r.m_texture.GetColor(); }, [&r](Gdiplus::Color c) { r.m_texture.SetColor(c); },
         FlagBit(r.m_texture.m_flags, T::FLAG_COLOR)},
        {outlineColor, [&r] { return r.m_outline.GetColor(); }, [&r](Gdiplus::Color c) { r.m_outline.SetColor(c); },
         FlagBit(r.m_outline.m_flags, O::FLAG_COLOR)},
        {strokeColor, [&r] { return r.m_stroke.GetColor(); }, [&r](Gdiplus::Color c) { r.m_stroke.SetColor(c); },
         FlagBit(r.m_stroke.m_flags, S::FLAG_COLOR)},
    };
    core.textures = {
        {sample, m_texturePicker, [&r] { return r.m_texture; }, [&r](const T& t) { r.m_texture = t; }},
    };
    core.light = {lightBlock, [&r] { return r.IsLightBlocking(); }, [&r](bool v) { r.SetLightBlocking(v); },
                  FlagBit(r.m_flags, CItemProperties::FLAG_LIGHT_BLOCKING)};
    core.topLevel = {fillColor, size, lightBlock};
    core.Finish();
}

unsigned long long CWallPropPanel::KeptFlags(const CWallProperties& record, bool toolDefaults) const
{
    const bool shown = toolDefaults || record.m_uniformSize || record.m_bShowSize;
    return shown ? record.m_flags : record.m_flags & ~(unsigned long long)CWallProperties::FLAG_SIZE;
}

void CWallPropPanel::UpdateProperties(PropertyChangeSource source)
{
    if (source == PROPERTY_CHANGE_PRESET)
        m_properties.m_uniformSize = true;
    // The size shows for the tool's defaults, after a preset and for a wall of one width;
    // otherwise it is neither shown nor sent, so other changes leave the segment widths alone.
    m_properties.m_flags = KeptFlags(m_properties, m_bToolDefaults);
    m_core.Display();
}
