/*
 * Builds the controls that edit a stairs record and hides the direction arrow for platform stairs.
 * CreateControls first makes the windows, then registers number, check and colour fields whose
 * lambdas read and write m_properties, and calls Finish when the core's lists are complete.
 * SetStairType stores the type and, unless the panel is locked, runs UpdateProperties, which loads
 * the controls and calls ShowArrow when the arrow's visibility has to change. The arrow and step
 * texture controls are kept in members because loading and locking treat them separately.
 */
#include "panels/dungeon/StairsPropPanel.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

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
    // This id and the next four must stay consecutive and in this order, since StairTexture
    // derives them by adding 1 to 4. The same holds for the railing texture's ids.
    ID_STEP_TEXTURE,
    ID_STEP_TEXTURE_SAMPLE,
    ID_STEP_TEXTURE_COLOR,
    ID_STEP_TEXTURE_SCALE,
    ID_STEP_TEXTURE_OPACITY,
    // Stands between the opacity and the blend label only for the steps, so StairTexture takes the
    // label's id as a separate argument.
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

// A texture box of the stairs: "Show" with a border of 3, then the swatch and colour, "Scale" and
// "Opacity", and "Blend" on a row of its own.
panel::TextureBoxPlan StairTexture(int firstId, int blendLabelId, CTexturePickerDlg** picker)
{
    using C = panel::TextureCell;
    // For the steps, firstId 14614 gives swatch 14615, colour 14616, scale 14617 and opacity
    // 14618; label 14620 gives blend 14621. The railings start at 14627, with their label at
    // 14632.
    return {.box = {.show = firstId, .showBorder = 3},
            .sample = firstId + 1,
            .color = firstId + 2,
            .scale = {firstId + 3, 65, 10, 200},
            .opacity = {firstId + 4, 65, 1, 100},
            .blend = {blendLabelId + 1, blendLabelId},
            .cells = {C::Scale, C::Opacity, C::Blend},
            .picker = picker};
}

} // namespace

CStairPropPanel::CStairPropPanel() : TPropPanel(ITEM_STAIRS) {}

void CStairPropPanel::CreateControls()
{
    CPropPanelCore& core = m_core;
    using L = CPropPanelCore;

    wxFlexGridSizer* grid = nullptr;
    // BuildFrame hands back its grid through the last argument, so the width can join it.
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
    // From here on the variable means the steps' own grid of four columns, no longer the frame's.
    grid = new wxFlexGridSizer(4, 0, 0);
    stepsBox->Add(grid, 0, wxALL, 0);
    wxColourPickerInvalidCtrl* stepColor = core.MakeColour(pane, ID_STEP_COLOR);
    wxComboSlider* stepSize = core.MakeNumber(pane, ID_STEP_SIZE, 73, 10, 120, "px");
    wxCheckBox* stepShade = panel::MakeCheck(pane, ID_STEP_SHADE, "Shade");
    // Each row passes four entries to match the four columns; the null ones stand for cells
    // without a control.
    L::AddCells(grid, {L::MakeLabel(pane, "Color"), stepColor, nullptr, nullptr});
    L::AddCells(grid, {L::MakeLabel(pane, "Size"), stepSize, nullptr, stepShade});

    auto* outlineSizer = new wxStaticBoxSizer(wxHORIZONTAL, pane, _("Outline"));
    stepsBox->Add(outlineSizer, 0, wxEXPAND | wxALL, 5);
    // Controls inside a static box sizer take the box itself as parent, as wxWidgets advises.
    wxWindow* box = outlineSizer->GetStaticBox();
    wxColourPickerInvalidCtrl* outlineColor = core.MakeColour(box, ID_STEP_OUTLINE_COLOR);
    wxComboSlider* outlineSize = core.MakeNumber(box, ID_STEP_OUTLINE_SIZE, 65, 1, 30, "px");
    L::AddCells(outlineSizer, {L::MakeLabel(box, "Color"), outlineColor, nullptr, L::MakeLabel(box, "Size"),
                               outlineSize});

    CStairsProperties& r = m_properties;
    using S = CStairsProperties;
    using O = CPropertyOutline;
    // Filled by hand because Steps is not entered in core.sections. Only the section is set and
    // the index keeps its default, unlike the railings' host below.
    panel::Built steps;
    steps.section = m_steps;
    const panel::TextureBox step = panel::AddTextureBox(
        core, steps, r.m_stepTexture, StairTexture(ID_STEP_TEXTURE, ID_STEP_TEXTURE_BLEND_LABEL, &m_stepPicker));
    wxCheckBox* stagger = panel::MakeCheck(step.box, ID_STEP_TEXTURE_STAGGER, "Stagger");
    step.sizer->Add(stagger, 0, wxALL, 3);
    // "Show" switches the stagger with the texture's cells
    m_stepTextureControls = step.controls;
    m_stepTextureControls.insert(m_stepTextureControls.begin(), stagger);
    // Relies on AddTextureBox having just pushed the texture's "Show" check. A check pushed in
    // between would receive these dependents instead.
    core.checks.back().dependents = m_stepTextureControls;

    const panel::ShowBox arrow =
        panel::AddShowBox(steps, {.show = ID_ARROW, .title = "Direction Arrow", .showBorder = 3});
    // The sizer, box and check are kept because ShowArrow and UpdateProperties need them after the
    // build.
    m_arrowSizer = arrow.sizer;
    m_arrowBox = arrow.box;
    m_arrowShow = arrow.show;
    auto* arrowRow = new wxBoxSizer(wxHORIZONTAL);
    arrow.sizer->Add(arrowRow, 0, wxALL, 0);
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
    panel::Built railingHost;
    railingHost.section = railings;
    // Read before the push, so it equals the position the new entry will take: 0 if the list is
    // empty. Read afterwards, it would be one too high.
    railingHost.index = int(core.sections.size());
    core.sections.push_back({railings, {railingColorLabel, railingColor, railingSizeLabel, railingSize},
                             [&r] { return r.m_railingShow; },
                             [&r](bool v) { r.m_railingShow = v, r.m_flags |= S::FLAG_RAILING_SHOW; },
                             FlagBit(r.m_flags, S::FLAG_RAILING_SHOW)});
    panel::AddTextureBox(core, railingHost, r.m_railingTexture,
                         StairTexture(ID_RAILING_TEXTURE, ID_RAILING_TEXTURE_BLEND_LABEL, &m_railingPicker));
    pane->Layout();

    // ---- the record behind the controls
    const auto mainInt = [&r](wxComboSlider* control, int min, int max, int& field, unsigned int bit) {
        // The limits are given a second time here and must match those passed to MakeNumber, such
        // as 10 to 600 for the width.
        return panel::Integer(control, min, max, "%d px", panel::IntMember(field, r.m_flags, bit));
    };
    // The loop variable is a copy because elements of an initializer list are const and could not
    // be moved from.
    for (PanelNumberField field :
         {mainInt(width, 10, 600, r.m_size, S::FLAG_SIZE), mainInt(stepSize, 10, 120, r.m_treadWidth, S::FLAG_TREAD_WIDTH),
          panel::Integer(outlineSize, 1, 30, "%d px", [&r] { return double(r.m_stepOutline.GetSize()); },
                         [&r](double v) { r.m_stepOutline.SetSize(int(v)); },
                         FlagBit(r.m_stepOutline.m_flags, O::FLAG_SIZE)),
          mainInt(railingSize, 2, 30, r.m_railingWidth, S::FLAG_RAILING_WIDTH)})
        core.numbers.push_back(std::move(field));

    const auto mainCheck = [&r](wxCheckBox* control, bool& field, unsigned int bit) {
        const panel::Field<bool> f = panel::Member(field, r.m_flags, bit);
        // The empty list means that these checks switch no other controls.
        return PanelCheckField{control, {}, f.value, f.store, f.flagged};
    };
    // Must be filled before the list below, where the arrow's check takes it as its dependents.
    m_arrowControls = {arrowColorLabel, arrowColor};
    for (PanelCheckField check :
         {mainCheck(landings, r.m_landing, S::FLAG_LANDING), mainCheck(depthShade, r.m_depthShading, S::FLAG_DEPTH_SHADING),
          mainCheck(stagger, r.m_staggerTexture, S::FLAG_STAGGER_TEXTURE),
          mainCheck(invert, r.m_invertDirection, S::FLAG_INVERT_DIRECTION),
          mainCheck(stepShade, r.m_shadowing, S::FLAG_SHADOWING),
          PanelCheckField{m_arrowShow, m_arrowControls, [&r] { return r.m_arrow.GetShow(); },
                          [&r](bool v) { r.m_arrow.SetShow(v); }, FlagBit(r.m_arrow.m_flags, O::FLAG_SHOW)}})
        core.checks.push_back(std::move(check));
    const auto colour = [](wxColourPickerInvalidCtrl* control, auto& sub, unsigned int bit) {
        // Works for fills and outlines alike, as both offer GetColor, SetColor and m_flags. The
        // capture refers to the record's member, not to the helper's parameter, so it stays valid
        // after the helper returns.
        return PanelColourField{control, [&sub] { return sub.GetColor(); },
                                [&sub](Gdiplus::Color c) { sub.SetColor(c); }, FlagBit(sub.m_flags, bit)};
    };
    // differing outline colours show the mixed look, as every other colour does
    for (PanelColourField field :
         {colour(stepColor, r.m_stepFill, CPropertySolidFill::FLAG_COLOR),
          colour(railingColor, r.m_railingFill, CPropertySolidFill::FLAG_COLOR),
          colour(outlineColor, r.m_stepOutline, O::FLAG_COLOR), colour(arrowColor, r.m_arrow, O::FLAG_COLOR)})
        core.colours.push_back(std::move(field));
    // Leaves out the stagger, the arrow's colour and the railing controls, which follow a "Show"
    // check or their section's switch instead.
    core.topLevel = {width,        landings,     depthShade, invert,    stepColor, stepSize,
                     stepShade,    outlineColor, outlineSize, step.show, m_arrowShow};
    core.plainSections = {m_steps};
    core.Finish();
    m_steps->ShowCheckbox(false);
}

void CStairPropPanel::ShowArrow(bool show)
{
    // Remembered so that UpdateProperties can skip the costly relayout when nothing changes.
    m_arrowShown = show;
    m_arrowSizer->ShowItems(show);
    m_arrowBox->Show(show);
    // Hides the arrow's entry in the pane's sizer too, so that no gap is left where the box stood.
    m_steps->GetPane()->GetSizer()->Show(m_arrowSizer, show);
    // Drops the cached size, which was measured with the arrow in its former state.
    m_steps->InvalidateBestSize();
    m_steps->GetPane()->Layout();
    // Folding and unfolding makes an open section take up its new height, and the freeze keeps
    // this from flickering. A folded section is left folded.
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
    // Saved before Display, which loads the record into the controls and would overwrite it.
    const wxCheckBoxState arrowState = m_arrowShow->Get3StateValue();
    std::vector<bool> arrowEnabled;
    for (wxWindow* control : m_arrowControls)
        arrowEnabled.push_back(control->IsThisEnabled());
    m_core.Display();
    // The arrow's check and controls go back to their state from before the load; the other
    // controls keep what Display gave them.
    if (platform) {
        m_arrowShow->Set3StateValue(arrowState);
        for (size_t i = 0; i < m_arrowControls.size(); ++i)
            m_arrowControls[i]->Enable(arrowEnabled[i]);
    }
    // Equal values mean a mismatch: platform stairs with the arrow showing must hide it, other
    // stairs with it hidden must show it. Otherwise nothing is done.
    if (platform == m_arrowShown)
        ShowArrow(!platform);
}

void CStairPropPanel::LockProperties(bool locked)
{
    m_core.Lock(locked);
    if (!locked)
        return;
    // Runs only when locking, after the core's own lock, and disables both groups whatever their
    // "Show" checks say. Unlocking is left to the core alone.
    for (const auto* controls : {&m_stepTextureControls, &m_arrowControls})
        for (wxWindow* control : *controls)
            control->Enable(false);
}

void CStairPropPanel::SetStairType(StairType type)
{
    m_stairType = type;
    // While locked, only the type is stored; it takes effect at the next UpdateProperties.
    if (!m_bLocked)
        UpdateProperties();
}
