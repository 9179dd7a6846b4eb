#include "panels/dungeon/StairsPropPanel.h"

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
#include "panels/common/PanelSections.h"

wxIMPLEMENT_DYNAMIC_CLASS(CStairPropPanel, wxPanel);

namespace {

enum : int {
    ID_PREVIEW = 14600,
    ID_SAVE,
    ID_NAME_LABEL,
    ID_NAME,
    ID_WIDTH,
    ID_LANDINGS,
    ID_DEPTH_SHADE,
    ID_INVERT,
    ID_STEPS,
    ID_STEP_COLOR,
    ID_STEP_SIZE,
    ID_STEP_SHADE,
    ID_STEP_OUTLINE_COLOR,
    ID_STEP_OUTLINE_SIZE,
    ID_STEP_TEXTURE,
    ID_STEP_TEXTURE_SAMPLE,
    ID_STEP_TEXTURE_COLOR,
    ID_STEP_TEXTURE_SCALE,
    ID_STEP_TEXTURE_OPACITY,
    ID_STEP_TEXTURE_STAGGER,
    ID_STEP_TEXTURE_BLEND_LABEL,
    ID_STEP_TEXTURE_BLEND,
    ID_ARROW,
    ID_ARROW_COLOR,
    ID_RAILINGS,
    ID_RAILING_COLOR,
    ID_RAILING_SIZE,
    ID_RAILING_TEXTURE,
    ID_RAILING_TEXTURE_SAMPLE,
    ID_RAILING_TEXTURE_COLOR,
    ID_RAILING_TEXTURE_SCALE,
    ID_RAILING_TEXTURE_OPACITY,
    ID_RAILING_TEXTURE_BLEND_LABEL,
    ID_RAILING_TEXTURE_BLEND
};

// The controls of a texture box: its "Show" box, then the grid of swatch, colour, scale, opacity
// and blend with their labels.
struct TextureBox {
    wxCheckBox* show = nullptr;
    CTextureSample* sample = nullptr;
    wxColourPickerInvalidCtrl* color = nullptr;
    wxComboSlider* scale = nullptr;
    wxComboSlider* opacity = nullptr;
    wxWindow* blend = nullptr;
    std::vector<wxWindow*> grid;   // every control and label of the grid
};

TextureBox MakeTextureBox(CPropPanelCore& core, wxWindow* pane, wxSizer* into, int firstId, int blendLabelId,
                          CTexturePickerDlg** picker)
{
    using L = CPropPanelCore;
    auto* sizer = new wxStaticBoxSizer(wxVERTICAL, pane, _("Texture"));
    into->Add(sizer, 0, wxEXPAND | wxALL, 5);
    wxWindow* box = sizer->GetStaticBox();
    TextureBox t;
    t.show = panel::MakeCheck(box, firstId, "Show");
    sizer->Add(t.show, 0, wxALL, 3);
    auto* grid = new wxFlexGridSizer(5, 0, 0);
    sizer->Add(grid, 0, wxALL, 0);
    wxWindow* textureLabel = L::MakeLabel(box, "Texture");
    t.sample = core.MakeTexture(box, firstId + 1, picker);
    wxWindow* colorLabel = L::MakeLabel(box, "Color");
    t.color = core.MakeColour(box, firstId + 2);
    wxWindow* scaleLabel = L::MakeLabel(box, "Scale");
    t.scale = core.MakeNumber(box, firstId + 3, 65, 10, 200, "%");
    wxWindow* opacityLabel = L::MakeLabel(box, "Opacity");
    t.opacity = core.MakeNumber(box, firstId + 4, 65, 1, 100, "%");
    wxWindow* blendLabel = L::MakeLabel(box, "Blend", blendLabelId);
    t.blend = core.MakeBlendChoice(box, blendLabelId + 1);
    L::AddCells(grid, {textureLabel, t.sample, nullptr, colorLabel, t.color});
    L::AddCells(grid, {scaleLabel, t.scale, nullptr, opacityLabel, t.opacity});
    L::AddCells(grid, {blendLabel, t.blend});
    t.grid = {textureLabel, t.sample, colorLabel, t.color, scaleLabel, t.scale, opacityLabel, t.opacity, blendLabel,
              t.blend};
    return t;
}

} // namespace

CStairPropPanel::CStairPropPanel() : TPropPanel(ITEM_STAIRS) {}

bool CStairPropPanel::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    return CreatePanel(parent, id, pos, size, style);
}

void CStairPropPanel::CreateControls()
{
    CPropPanelCore& core = m_core;
    using L = CPropPanelCore;

    wxFlexGridSizer* grid = nullptr;
    wxSizer* top = core.BuildFrame(PanelFrameIds{ID_PREVIEW, ID_SAVE, ID_NAME_LABEL, ID_NAME}, &grid);
    wxComboSlider* width = core.MakeNumber(this, ID_WIDTH, 73, 10, 600, "px");
    L::AddCells(grid, {L::MakeLabel(this, "Width"), width});

    auto* checkRow = new wxBoxSizer(wxHORIZONTAL);
    top->Add(checkRow, 0, wxLEFT | wxRIGHT, 5);
    wxCheckBox* landings = panel::MakeCheck(this, ID_LANDINGS, "Landings");
    wxCheckBox* depthShade = panel::MakeCheck(this, ID_DEPTH_SHADE, "Shade");
    wxCheckBox* invert = panel::MakeCheck(this, ID_INVERT, "Invert");
    L::AddCells(checkRow, {landings, depthShade, invert});

    // Steps: no header check box
    m_steps = core.MakeSection(top, ID_STEPS, _("Steps"));
    wxWindow* pane = m_steps->GetPane();
    auto* stepsBox = new wxBoxSizer(wxVERTICAL);
    pane->SetSizer(stepsBox);
    grid = new wxFlexGridSizer(4, 0, 0);
    stepsBox->Add(grid, 0, wxALL, 0);
    wxColourPickerInvalidCtrl* stepColor = core.MakeColour(pane, ID_STEP_COLOR);
    wxComboSlider* stepSize = core.MakeNumber(pane, ID_STEP_SIZE, 73, 10, 120, "px");
    wxCheckBox* stepShade = panel::MakeCheck(pane, ID_STEP_SHADE, "Shade");
    L::AddCells(grid, {L::MakeLabel(pane, "Color"), stepColor, nullptr, nullptr});
    L::AddCells(grid, {L::MakeLabel(pane, "Size"), stepSize, nullptr, stepShade});

    auto* outlineSizer = new wxStaticBoxSizer(wxHORIZONTAL, pane, _("Outline"));
    stepsBox->Add(outlineSizer, 0, wxEXPAND | wxALL, 5);
    wxWindow* box = outlineSizer->GetStaticBox();
    wxColourPickerInvalidCtrl* outlineColor = core.MakeColour(box, ID_STEP_OUTLINE_COLOR);
    wxComboSlider* outlineSize = core.MakeNumber(box, ID_STEP_OUTLINE_SIZE, 65, 1, 30, "px");
    L::AddCells(outlineSizer, {L::MakeLabel(box, "Color"), outlineColor, nullptr, L::MakeLabel(box, "Size"),
                               outlineSize});

    TextureBox step = MakeTextureBox(core, pane, stepsBox, ID_STEP_TEXTURE, ID_STEP_TEXTURE_BLEND_LABEL, &m_stepPicker);
    wxWindow* stepBox = step.show->GetParent();
    wxCheckBox* stagger = panel::MakeCheck(stepBox, ID_STEP_TEXTURE_STAGGER, "Stagger");
    step.show->GetContainingSizer()->Add(stagger, 0, wxALL, 3);

    auto* arrowSizer = new wxStaticBoxSizer(wxVERTICAL, pane, _("Direction Arrow"));
    m_arrowSizer = arrowSizer;
    stepsBox->Add(arrowSizer, 0, wxEXPAND | wxALL, 5);
    m_arrowBox = arrowSizer->GetStaticBox();
    m_arrowShow = panel::MakeCheck(m_arrowBox, ID_ARROW, "Show");
    arrowSizer->Add(m_arrowShow, 0, wxALL, 3);
    auto* arrowRow = new wxBoxSizer(wxHORIZONTAL);
    arrowSizer->Add(arrowRow, 0, wxALL, 0);
    wxWindow* arrowColorLabel = L::MakeLabel(m_arrowBox, "Color");
    wxColourPickerInvalidCtrl* arrowColor = core.MakeColour(m_arrowBox, ID_ARROW_COLOR);
    L::AddCells(arrowRow, {arrowColorLabel, arrowColor});
    pane->Layout();

    // Railings
    wxCollapsibleSleak* railings = core.MakeSection(top, ID_RAILINGS, _("Railings"));
    pane = railings->GetPane();
    auto* railingsBox = new wxBoxSizer(wxVERTICAL);
    pane->SetSizer(railingsBox);
    auto* railingRow = new wxBoxSizer(wxHORIZONTAL);
    railingsBox->Add(railingRow, 0, wxALL, 0);
    wxWindow* railingColorLabel = L::MakeLabel(pane, "Color");
    wxColourPickerInvalidCtrl* railingColor = core.MakeColour(pane, ID_RAILING_COLOR);
    wxWindow* railingSizeLabel = L::MakeLabel(pane, "Size");
    wxComboSlider* railingSize = core.MakeNumber(pane, ID_RAILING_SIZE, 65, 2, 30, "px");
    L::AddCells(railingRow, {railingColorLabel, railingColor, nullptr, railingSizeLabel, railingSize});
    TextureBox railing = MakeTextureBox(core, pane, railingsBox, ID_RAILING_TEXTURE, ID_RAILING_TEXTURE_BLEND_LABEL,
                                        &m_railingPicker);
    pane->Layout();

    // ---- the record behind the controls
    CStairsProperties& r = m_properties;
    using S = CStairsProperties;
    using T = CPropertyTexture;
    using F = CPropertySolidFill;
    using O = CPropertyOutline;
    const auto mainInt = [&r](wxComboSlider* control, int min, int max, int& field, unsigned int bit) {
        return panel::Integer(control, min, max, "%d px", [&field] { return double(field); },
                              [&field, &r, bit](double v) { field = int(v), r.m_flags |= bit; }, FlagBit(r.m_flags, bit));
    };
    const auto textureNumbers = [](T& t, wxComboSlider* scale, wxComboSlider* opacity) {
        return std::vector<PanelNumberField>{
            panel::Integer(scale, 10, 200, "%d%%", [&t] { return double(t.GetScale()); },
                           [&t](double v) { t.SetScale(int(v)); }, FlagBit(t.m_flags, T::FLAG_SCALE)),
            panel::Integer(opacity, 1, 100, "%d%%", [&t] { return double(t.GetOpacity()); },
                           [&t](double v) { t.SetOpacity(int(v)); }, FlagBit(t.m_flags, T::FLAG_OPACITY)),
        };
    };
    core.numbers = {
        mainInt(width, 10, 600, r.m_size, S::FLAG_SIZE),
        mainInt(stepSize, 10, 120, r.m_treadWidth, S::FLAG_TREAD_WIDTH),
        panel::Integer(outlineSize, 1, 30, "%d px", [&r] { return double(r.m_stepOutline.GetSize()); },
                       [&r](double v) { r.m_stepOutline.SetSize(int(v)); }, FlagBit(r.m_stepOutline.m_flags, O::FLAG_SIZE)),
        mainInt(railingSize, 2, 30, r.m_railingWidth, S::FLAG_RAILING_WIDTH),
    };
    for (const auto& fields : {textureNumbers(r.m_stepTexture, step.scale, step.opacity),
                               textureNumbers(r.m_railingTexture, railing.scale, railing.opacity)})
        core.numbers.insert(core.numbers.end(), fields.begin(), fields.end());

    enum { RAILINGS };
    core.sections = {
        {railings, {railingColorLabel, railingColor, railingSizeLabel, railingSize}, [&r] { return r.m_railingShow; },
         [&r](bool v) { r.m_railingShow = v, r.m_flags |= S::FLAG_RAILING_SHOW; },
         FlagBit(r.m_flags, S::FLAG_RAILING_SHOW)},
    };
    const auto mainCheck = [&r](wxCheckBox* control, bool& field, unsigned int bit) {
        return PanelCheckField{control, {}, [&field] { return field; },
                               [&field, &r, bit](bool v) { field = v, r.m_flags |= bit; }, FlagBit(r.m_flags, bit)};
    };
    m_stepTextureControls = step.grid;
    m_stepTextureControls.insert(m_stepTextureControls.begin(), stagger);
    m_arrowControls = {arrowColorLabel, arrowColor};
    core.checks = {
        mainCheck(landings, r.m_landing, S::FLAG_LANDING),
        mainCheck(depthShade, r.m_depthShading, S::FLAG_DEPTH_SHADING),
        mainCheck(stagger, r.m_staggerTexture, S::FLAG_STAGGER_TEXTURE),
        mainCheck(invert, r.m_invertDirection, S::FLAG_INVERT_DIRECTION),
        mainCheck(stepShade, r.m_shadowing, S::FLAG_SHADOWING),
        {step.show, m_stepTextureControls, [&r] { return r.m_stepTexture.GetShow(); },
         [&r](bool v) { r.m_stepTexture.SetShow(v); }, FlagBit(r.m_stepTexture.m_flags, T::FLAG_SHOW)},
        {m_arrowShow, m_arrowControls, [&r] { return r.m_arrow.GetShow(); }, [&r](bool v) { r.m_arrow.SetShow(v); },
         FlagBit(r.m_arrow.m_flags, O::FLAG_SHOW)},
        {railing.show, railing.grid, [&r] { return r.m_railingTexture.GetShow(); },
         [&r](bool v) { r.m_railingTexture.SetShow(v); }, FlagBit(r.m_railingTexture.m_flags, T::FLAG_SHOW),
         RAILINGS},
    };
    const auto colour = [](wxColourPickerInvalidCtrl* control, auto& sub, unsigned int bit) {
        return PanelColourField{control, [&sub] { return sub.GetColor(); },
                                [&sub](Gdiplus::Color c) { sub.SetColor(c); }, FlagBit(sub.m_flags, bit)};
    };
    core.colours = {
        colour(stepColor, r.m_stepFill, F::FLAG_COLOR),
        colour(step.color, r.m_stepTexture, T::FLAG_COLOR),
        colour(railingColor, r.m_railingFill, F::FLAG_COLOR),
        colour(railing.color, r.m_railingTexture, T::FLAG_COLOR),
        // differing outline colours show the mixed look, as every other colour does
        colour(outlineColor, r.m_stepOutline, O::FLAG_COLOR),
        colour(arrowColor, r.m_arrow, O::FLAG_COLOR),
    };
    const auto blendOf = [](wxWindow* window, T& t) {
        return PanelChoiceField{static_cast<wxChoice*>(window), window, [&t] { return int(t.GetBlendMode()); },
                                [&t](int v) { t.SetBlendMode(BlendMode(v)); }, FlagBit(t.m_flags, T::FLAG_BLEND_MODE)};
    };
    core.choices = {blendOf(step.blend, r.m_stepTexture), blendOf(railing.blend, r.m_railingTexture)};
    core.textures = {
        {step.sample, m_stepPicker, [&r] { return r.m_stepTexture; }, [&r](const T& t) { r.m_stepTexture = t; }},
        {railing.sample, m_railingPicker, [&r] { return r.m_railingTexture; },
         [&r](const T& t) { r.m_railingTexture = t; }},
    };
    core.topLevel = {width,        landings,     depthShade, invert,    stepColor, stepSize,
                     stepShade,    outlineColor, outlineSize, step.show, m_arrowShow};
    core.plainSections = {m_steps};
    core.Finish();
    m_steps->ShowCheckbox(false);
}

void CStairPropPanel::ShowArrow(bool show)
{
    m_arrowShown = show;
    m_arrowSizer->ShowItems(show);
    m_arrowBox->Show(show);
    m_steps->GetPane()->GetSizer()->Show(m_arrowSizer, show);
    m_steps->InvalidateBestSize();
    m_steps->GetPane()->Layout();
    if (!m_steps->IsCollapsed()) {
        Freeze();
        m_steps->Collapse(true);
        m_steps->Collapse(false);
        Thaw();
    }
    Layout();
}

void CStairPropPanel::UpdateProperties()
{
    // hidden for platform stairs, the arrow's box keeps what it showed
    const bool platform = m_stairType == STAIR_TYPE_PLATFORM;
    const wxCheckBoxState arrowState = m_arrowShow->Get3StateValue();
    std::vector<bool> arrowEnabled;
    for (wxWindow* control : m_arrowControls)
        arrowEnabled.push_back(control->IsThisEnabled());
    m_core.Display();
    if (platform) {
        m_arrowShow->Set3StateValue(arrowState);
        for (size_t i = 0; i < m_arrowControls.size(); ++i)
            m_arrowControls[i]->Enable(arrowEnabled[i]);
    }
    if (platform == m_arrowShown)
        ShowArrow(!platform);
}

void CStairPropPanel::LockProperties(bool locked)
{
    m_core.Lock(locked);
    if (!locked)
        return;
    for (const auto* controls : {&m_stepTextureControls, &m_arrowControls})
        for (wxWindow* control : *controls)
            control->Enable(false);
}

void CStairPropPanel::SetStairType(StairType type)
{
    m_stairType = type;
    if (!m_bLocked)
        UpdateProperties();
}
