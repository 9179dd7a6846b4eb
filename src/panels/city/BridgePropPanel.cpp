#include "panels/city/BridgePropPanel.h"

#include <algorithm>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

#include "controls/CollapsibleSleak.h"
#include "controls/ColourPickerInvalidCtrl.h"
#include "controls/ComboSlider.h"
#include "controls/TextureSample.h"
#include "panels/common/PanelBits.h"

wxIMPLEMENT_DYNAMIC_CLASS(CBridgePropPanel, wxPanel);

namespace {

enum : int {
    ID_BLOCK = 9300,
    ID_WIDTH = 9303,
    ID_COLOR,
    ID_SHADE,
    ID_TEXTURE,
    ID_TEXTURE_SAMPLE,
    ID_TEXTURE_COLOR,
    ID_TEXTURE_ANGLE,
    ID_TEXTURE_SCALE,
    ID_TEXTURE_BLEND_LABEL,
    ID_TEXTURE_BLEND,
    ID_PLANKS,
    ID_PLANKS_COLOR,
    ID_PLANKS_WIDTH,
    ID_PLANKS_AUTO,
    ID_RAILING,
    ID_RAILING_COLOR,
    ID_RAILING_SIZE,
    ID_RAILING_TEXTURE_SHOW,
    ID_RAILING_TEXTURE_SAMPLE,
    ID_RAILING_TEXTURE_COLOR,
    ID_RAILING_TEXTURE_ANGLE,
    ID_RAILING_TEXTURE_SCALE,
    ID_RAILING_TEXTURE_BLEND_LABEL,
    ID_RAILING_TEXTURE_BLEND,
    ID_POSTS,
    ID_POSTS_COLOR,
    ID_POSTS_SHAPE,
    ID_POSTS_SIZE,
    ID_POSTS_OUTLINE_SHOW,
    ID_POSTS_OUTLINE_COLOR
};

wxCheckBox* MakeCheck(wxWindow* parent, int id, const wxString& label)
{
    auto* box = new wxCheckBox(parent, id, wxGetTranslation(label), wxDefaultPosition, wxDefaultSize, wxCHK_3STATE);
    box->Set3StateValue(wxCHK_UNCHECKED);
    return box;
}

wxCheckBoxState StateOf(bool value)
{
    return value ? wxCHK_CHECKED : wxCHK_UNCHECKED;
}

} // namespace

CBridgePropPanel::CBridgePropPanel() : TPropPanel(ITEM_BRIDGE) {}

bool CBridgePropPanel::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    return CreatePanel(parent, id, pos, size, style);
}

void CBridgePropPanel::CreateControls()
{
    CPropPanelCore& core = m_core;
    using L = CPropPanelCore;
    const wxString degrees = wxString::FromUTF8("°");

    wxSizer* top = core.BuildFrame(ID_BLOCK);
    auto* block = new wxFlexGridSizer(4, 0, 0);
    top->Add(block, 0, wxLEFT | wxRIGHT, 5);
    wxColourPickerInvalidCtrl* color = core.MakeColour(this, ID_COLOR);
    wxComboSlider* width = core.MakeNumber(this, ID_WIDTH, 73, 10, 200, "px");
    L::AddCells(block, {L::MakeLabel(this, "Color"), color, L::MakeLabel(this, "Width"), width});
    auto* shadeRow = new wxBoxSizer(wxHORIZONTAL);
    top->Add(shadeRow, 0, wxLEFT | wxRIGHT, 5);
    wxCheckBox* shade = MakeCheck(this, ID_SHADE, "Shade");
    L::AddCells(shadeRow, {shade});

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
    L::AddCells(grid, {textureLabel, sample, nullptr, textureColorLabel, textureColor});
    L::AddCells(grid, {angleLabel, angle, nullptr, scaleLabel, scale});
    L::AddCells(grid, {blendLabel, blend});
    pane->Layout();

    // Planks
    wxCollapsibleSleak* planks = core.MakeSection(top, ID_PLANKS, _("Planks"));
    pane = planks->GetPane();
    auto* planksGrid = new wxFlexGridSizer(4, 0, 0);
    pane->SetSizer(planksGrid);
    wxWindow* planksColorLabel = L::MakeLabel(pane, "Line Color");
    wxColourPickerInvalidCtrl* planksColor = core.MakeColour(pane, ID_PLANKS_COLOR);
    wxWindow* planksWidthLabel = L::MakeLabel(pane, "Width");
    wxComboSlider* planksWidth = core.MakeNumber(pane, ID_PLANKS_WIDTH, 65, 4, 40, "px");
    wxCheckBox* planksAuto = MakeCheck(pane, ID_PLANKS_AUTO, "Auto");
    L::AddCells(planksGrid, {planksColorLabel, planksColor, nullptr, nullptr});
    L::AddCells(planksGrid, {planksWidthLabel, planksWidth, nullptr, planksAuto});
    pane->Layout();

    // Railing, with its texture box
    wxCollapsibleSleak* railing = core.MakeSection(top, ID_RAILING, _("Railing"));
    pane = railing->GetPane();
    auto* railingBox = new wxBoxSizer(wxVERTICAL);
    pane->SetSizer(railingBox);
    auto* railingRow = new wxBoxSizer(wxHORIZONTAL);
    railingBox->Add(railingRow, 0, wxALL, 0);
    wxWindow* railingColorLabel = L::MakeLabel(pane, "Color");
    wxColourPickerInvalidCtrl* railingColor = core.MakeColour(pane, ID_RAILING_COLOR);
    wxWindow* railingSizeLabel = L::MakeLabel(pane, "Size");
    wxComboSlider* railingSize = core.MakeNumber(pane, ID_RAILING_SIZE, 65, 2, 30, "px");
    L::AddCells(railingRow, {railingColorLabel, railingColor, nullptr, railingSizeLabel, railingSize});
    auto* railingTextureSizer = new wxStaticBoxSizer(wxVERTICAL, pane, _("Texture"));
    railingBox->Add(railingTextureSizer, 0, wxEXPAND | wxALL, 5);
    wxWindow* box = railingTextureSizer->GetStaticBox();
    wxCheckBox* railingTextureShow = MakeCheck(box, ID_RAILING_TEXTURE_SHOW, "Show");
    railingTextureSizer->Add(railingTextureShow, 0, wxALL, 5);
    auto* boxGrid = new wxFlexGridSizer(5, 0, 0);
    railingTextureSizer->Add(boxGrid, 0, wxALL, 0);
    wxWindow* railingTextureLabel = L::MakeLabel(box, "Texture");
    CTextureSample* railingSample = core.MakeTexture(box, ID_RAILING_TEXTURE_SAMPLE, &m_railingTexturePicker);
    wxWindow* railingTextureColorLabel = L::MakeLabel(box, "Color");
    wxColourPickerInvalidCtrl* railingTextureColor = core.MakeColour(box, ID_RAILING_TEXTURE_COLOR);
    wxWindow* railingAngleLabel = L::MakeLabel(box, "Angle");
    wxComboSlider* railingAngle = core.MakeNumber(box, ID_RAILING_TEXTURE_ANGLE, 73, 0, 360, degrees);
    wxWindow* railingScaleLabel = L::MakeLabel(box, "Scale");
    wxComboSlider* railingScale = core.MakeNumber(box, ID_RAILING_TEXTURE_SCALE, 65, 10, 200, "%");
    wxWindow* railingBlendLabel = L::MakeLabel(box, "Blend", ID_RAILING_TEXTURE_BLEND_LABEL);
    wxWindow* railingBlend = core.MakeBlendChoice(box, ID_RAILING_TEXTURE_BLEND);
    L::AddCells(boxGrid, {railingTextureLabel, railingSample, nullptr, railingTextureColorLabel, railingTextureColor});
    L::AddCells(boxGrid, {railingAngleLabel, railingAngle, nullptr, railingScaleLabel, railingScale});
    L::AddCells(boxGrid, {railingBlendLabel, railingBlend});
    pane->Layout();

    // Posts, with their outline box
    wxCollapsibleSleak* posts = core.MakeSection(top, ID_POSTS, _("Posts"));
    pane = posts->GetPane();
    auto* postsBox = new wxBoxSizer(wxVERTICAL);
    pane->SetSizer(postsBox);
    auto* postsGrid = new wxFlexGridSizer(5, 0, 0);
    postsBox->Add(postsGrid, 0, wxALL, 0);
    wxWindow* postsColorLabel = L::MakeLabel(pane, "Color");
    wxColourPickerInvalidCtrl* postsColor = core.MakeColour(pane, ID_POSTS_COLOR);
    wxWindow* postsShapeLabel = L::MakeLabel(pane, "Shape");
    auto* postsShape = new wxChoice(pane, ID_POSTS_SHAPE, wxDefaultPosition, wxSize(80, -1));
    postsShape->Append(_("Square"));
    postsShape->Append(_("Circle"));
    // wide enough for its entries on this toolkit
    postsShape->SetMinSize(wxSize(std::max(80, postsShape->GetBestSize().x), -1));
    wxWindow* postsSizeLabel = L::MakeLabel(pane, "Size");
    wxComboSlider* postsSize = core.MakeNumber(pane, ID_POSTS_SIZE, 65, 4, 20, "px");
    L::AddCells(postsGrid, {postsColorLabel, postsColor, nullptr, nullptr, nullptr});
    L::AddCells(postsGrid, {postsShapeLabel, postsShape, nullptr, postsSizeLabel, postsSize});
    auto* outlineSizer = new wxStaticBoxSizer(wxVERTICAL, pane, _("Outline"));
    postsBox->Add(outlineSizer, 0, wxEXPAND | wxALL, 5);
    box = outlineSizer->GetStaticBox();
    wxCheckBox* outlineShow = MakeCheck(box, ID_POSTS_OUTLINE_SHOW, "Show");
    outlineSizer->Add(outlineShow, 0, wxALL, 5);
    auto* outlineRow = new wxBoxSizer(wxHORIZONTAL);
    outlineSizer->Add(outlineRow, 0, wxALL, 0);
    wxWindow* outlineColorLabel = L::MakeLabel(box, "Color");
    wxColourPickerInvalidCtrl* outlineColor = core.MakeColour(box, ID_POSTS_OUTLINE_COLOR);
    L::AddCells(outlineRow, {outlineColorLabel, outlineColor});
    pane->Layout();

    // ---- the record behind the controls
    CBridgeProperties& r = m_properties;
    using B = CBridgeProperties;
    using T = CPropertyTexture;
    const auto main = [&r](auto member, unsigned int bit) {
        return std::make_tuple([&r, member] { return double(r.*member); },
                               [&r, member, bit](double v) {
                                   r.*member = int(v);
                                   r.m_flags |= bit;
                               },
                               FlagBit(r.m_flags, bit));
    };
    const auto integer = [](wxComboSlider* control, int min, int max, const char* format, auto parts) {
        return PanelNumberField{control, double(min), double(max), format, NumberRead::Integer, true,
                                RangeBox::Veltrana, std::get<0>(parts), std::get<1>(parts), std::get<2>(parts)};
    };
    const auto textureAngle = [](wxComboSlider* control, T& t) {
        return PanelNumberField{control,
                                0,
                                360,
                                wxString::FromUTF8("%0.2f°"),
                                NumberRead::Decimal,
                                true,
                                RangeBox::Veltrana,
                                [&t] { return t.GetAngle(); },
                                [&t](double v) { t.SetAngle(v); },
                                FlagBit(t.m_flags, T::FLAG_ANGLE),
                                wxString::FromUTF8("%d°")};
    };
    const auto textureScale = [](wxComboSlider* control, T& t) {
        return PanelNumberField{control, 10, 200, "%d%%", NumberRead::Integer, true, RangeBox::Veltrana,
                                [&t] { return double(t.GetScale()); }, [&t](double v) { t.SetScale(int(v)); },
                                FlagBit(t.m_flags, T::FLAG_SCALE)};
    };
    core.numbers = {
        integer(width, 10, 200, "%d px", main(&B::m_size, B::FLAG_SIZE)),
        textureScale(scale, r.m_texture),
        textureAngle(angle, r.m_texture),
        integer(planksWidth, 4, 40, "%d px", main(&B::m_planksWidth, B::FLAG_PLANKS_WIDTH)),
        integer(railingSize, 2, 30, "%d px", main(&B::m_railingWidth, B::FLAG_RAILING_WIDTH)),
        textureScale(railingScale, r.m_railingTexture),
        textureAngle(railingAngle, r.m_railingTexture),
        integer(postsSize, 4, 20, "%d px", main(&B::m_postsWidth, B::FLAG_POSTS_WIDTH)),
    };

    const auto flag = [&r](bool B::*member, unsigned int bit) {
        return std::make_tuple([&r, member] { return r.*member; },
                               [&r, member, bit](bool v) {
                                   r.*member = v;
                                   r.m_flags |= bit;
                               },
                               FlagBit(r.m_flags, bit));
    };
    const auto section = [](wxCollapsibleSleak* header, std::vector<wxWindow*> controls, auto parts) {
        return PanelSection{header, std::move(controls), std::get<0>(parts), std::get<1>(parts), std::get<2>(parts)};
    };
    const auto check = [](wxCheckBox* box, std::vector<wxWindow*> dependents, auto parts, int in) {
        return PanelCheckField{box, std::move(dependents), std::get<0>(parts), std::get<1>(parts), std::get<2>(parts),
                               in};
    };
    enum { TEXTURE, PLANKS, RAILING, POSTS };
    const std::vector<wxWindow*> railingTextureControls{
        railingTextureLabel, railingSample, railingTextureColorLabel, railingTextureColor, railingScaleLabel,
        railingScale,        railingAngleLabel, railingAngle,       railingBlendLabel,       railingBlend};
    core.sections = {
        {texture,
         {textureLabel, sample, textureColorLabel, textureColor, scaleLabel, scale, angleLabel, angle, blendLabel,
          blend},
         [&r] { return r.m_texture.GetShow(); }, [&r](bool v) { r.m_texture.SetShow(v); },
         FlagBit(r.m_texture.m_flags, T::FLAG_SHOW)},
        section(planks, {planksColorLabel, planksColor, planksWidthLabel, planksWidth},
                flag(&B::m_planksShow, B::FLAG_PLANKS_SHOW)),
        section(railing, {railingColorLabel, railingColor, railingSizeLabel, railingSize},
                flag(&B::m_railingShow, B::FLAG_RAILING_SHOW)),
        section(posts, {postsColorLabel, postsColor, postsShapeLabel, postsShape, postsSizeLabel, postsSize},
                flag(&B::m_postsShow, B::FLAG_POSTS_SHOW)),
    };
    // Switched on, "Auto" shows the record's value whatever its bit, and the width follows it.
    core.sections[PLANKS].clicked = [this, planksAuto, planksWidthLabel, planksWidth](bool on) {
        if (!on)
            return;
        planksAuto->Set3StateValue(StateOf(m_properties.m_planksAutoWidth));
        planksWidthLabel->Enable(!m_properties.m_planksAutoWidth);
        planksWidth->Enable(!m_properties.m_planksAutoWidth);
    };
    core.sections[RAILING].clicked = [this, railing, railingTextureShow](bool on) {
        railing->SetCheckState(StateOf(on));
        railing->Refresh();
        if (!on)
            return;
        const T& t = m_properties.m_railingTexture;
        railingTextureShow->Set3StateValue(t.IsEditingAllowed(T::FLAG_SHOW) ? StateOf(t.GetShow())
                                                                            : wxCHK_UNDETERMINED);
    };
    // Switched on, the outline colour follows the box as it stands.
    core.sections[POSTS].clicked = [posts, outlineShow, outlineColorLabel, outlineColor](bool on) {
        posts->SetCheckState(StateOf(on));
        posts->Refresh();
        if (!on)
            return;
        const bool shown = outlineShow->Get3StateValue() == wxCHK_CHECKED;
        outlineColorLabel->Enable(shown);
        outlineColor->Enable(shown);
    };

    PanelCheckField autoWidth = check(planksAuto, {planksWidthLabel, planksWidth},
                                      flag(&B::m_planksAutoWidth, B::FLAG_PLANKS_AUTO_WIDTH), PLANKS);
    autoWidth.inverted = true;
    autoWidth.enabledWhenMixed = true;
    core.checks = {
        check(shade, {}, flag(&B::m_shadowing, B::FLAG_SHADOWING), -1),
        autoWidth,
        {railingTextureShow, railingTextureControls, [&r] { return r.m_railingTexture.GetShow(); },
         [&r](bool v) { r.m_railingTexture.SetShow(v); }, FlagBit(r.m_railingTexture.m_flags, T::FLAG_SHOW), RAILING},
        check(outlineShow, {outlineColorLabel, outlineColor},
              flag(&B::m_postsShowOutline, B::FLAG_POSTS_SHOW_OUTLINE), POSTS),
    };

    const auto colour = [&r](wxColourPickerInvalidCtrl* control, Gdiplus::Color B::*member, unsigned int bit) {
        return PanelColourField{control, [&r, member] { return r.*member; },
                                [&r, member, bit](Gdiplus::Color c) {
                                    r.*member = c;
                                    r.m_flags |= bit;
                                },
                                FlagBit(r.m_flags, bit)};
    };
    const auto textureColour = [](wxColourPickerInvalidCtrl* control, T& t) {
        return PanelColourField{control, [&t] { return t.GetColor(); }, [&t](Gdiplus::Color c) { t.SetColor(c); },
                                FlagBit(t.m_flags, T::FLAG_COLOR)};
    };
    core.colours = {
        colour(color, &B::m_color, B::FLAG_COLOR),
        textureColour(textureColor, r.m_texture),
        colour(railingColor, &B::m_railingColor, B::FLAG_RAILING_COLOR),
        textureColour(railingTextureColor, r.m_railingTexture),
        colour(postsColor, &B::m_postsColor, B::FLAG_POSTS_COLOR),
        colour(planksColor, &B::m_planksColor, B::FLAG_PLANKS_COLOR),
        colour(outlineColor, &B::m_postsOutlineColor, B::FLAG_POSTS_OUTLINE_COLOR),
    };

    const auto blendOf = [](wxWindow* window, T& t) {
        return PanelChoiceField{static_cast<wxChoice*>(window), window, [&t] { return int(t.GetBlendMode()); },
                                [&t](int v) { t.SetBlendMode(BlendMode(v)); }, FlagBit(t.m_flags, T::FLAG_BLEND_MODE)};
    };
    core.choices = {
        blendOf(blend, r.m_texture),
        blendOf(railingBlend, r.m_railingTexture),
        {postsShape, postsShape, [&r] { return int(r.m_postsShape); },
         [&r](int v) {
             r.m_postsShape = BridgePostShape(v);
             r.m_flags |= B::FLAG_POSTS_SHAPE;
         },
         FlagBit(r.m_flags, B::FLAG_POSTS_SHAPE)},
    };
    core.textures = {
        {sample, m_texturePicker, [&r] { return r.m_texture; }, [&r](const T& t) { r.m_texture = t; }},
        {railingSample, m_railingTexturePicker, [&r] { return r.m_railingTexture; },
         [&r](const T& t) { r.m_railingTexture = t; }},
    };
    // Only locking changes these.
    core.topLevel = {width, color, shade};
    core.Finish();
}

unsigned long long CBridgePropPanel::KeptFlags(const CBridgeProperties& record, bool toolDefaults) const
{
    const bool shown = toolDefaults || record.m_uniformSize || record.m_bShowSize;
    return shown ? record.m_flags : record.m_flags & ~(unsigned long long)CBridgeProperties::FLAG_SIZE;
}

void CBridgePropPanel::UpdateProperties(PropertyChangeSource source)
{
    if (source == PROPERTY_CHANGE_PRESET)
        m_properties.m_uniformSize = true;
    // The width shows for the tool's defaults, after a preset, for the document's tool record and
    // for a bridge of one width; otherwise it is neither shown nor sent.
    m_properties.m_flags = KeptFlags(m_properties, m_bToolDefaults);
    m_core.Display();
}
