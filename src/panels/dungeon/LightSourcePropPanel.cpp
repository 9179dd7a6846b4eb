/*
 * Builds the property panel of light sources and connects its colour and number controls to the
 * panel's record through the shared core. Loading goes through UpdatePanel, which displays the
 * record and then applies the angle rule. Edits go through the setters registered in
 * CreateControls, and the angle's setter applies the same rule again. That rule keeps beam width
 * and rotation usable only while the light can be a cone and the panel is not locked.
 */
#include "panels/dungeon/LightSourcePropPanel.h"

#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "controls/ColourPickerInvalidCtrl.h"
#include "controls/ComboSlider.h"
#include "controls/previews/ItemPreviewStatic.h"
#include "panels/common/PanelBits.h"
#include "panels/common/PanelSections.h"

wxIMPLEMENT_DYNAMIC_CLASS(CLightSourcePropPanel, wxPanel);

namespace {

// Only the name's label has an id of its own; the other labels are made without one and are
// reached through pointers.
enum : int {
    ID_SAVE = 16500,
    ID_NAME_LABEL,
    ID_NAME,
    ID_COLOR,
    ID_INTENSITY,
    ID_RADIUS,
    ID_ANGLE,
    ID_BEAM_WIDTH,
    ID_ROTATION
};

} // namespace

CLightSourcePropPanel::CLightSourcePropPanel() : TPropPanel(ITEM_LIGHT_SOURCE) {}

// Creates the window and its controls at once, whereas the default constructor leaves that to a
// later CreatePanel call.
CLightSourcePropPanel::CLightSourcePropPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                             long style)
    : TPropPanel(ITEM_LIGHT_SOURCE)
{
    CreatePanel(parent, id, pos, size, style);
}

void CLightSourcePropPanel::CreateControls()
{
    CPropPanelCore& core = m_core;
    using L = CPropPanelCore;

    // No id is given for the preview and no grid is asked for, because this panel lays out its own
    // with four columns.
    wxSizer* top = core.BuildFrame(PanelFrameIds{-1, ID_SAVE, ID_NAME_LABEL, ID_NAME});

    auto* grid = new wxFlexGridSizer(4, 0, 0);
    top->Add(grid, 0, wxEXPAND | wxTOP | wxBOTTOM, 5);
    wxWindow* colorLabel = L::MakeLabel(this, "Color");
    wxColourPickerInvalidCtrl* color = core.MakeColour(this, ID_COLOR);
    wxWindow* intensityLabel = L::MakeLabel(this, "Intensity");
    wxComboSlider* intensity = core.MakeNumber(this, ID_INTENSITY, 65, 1, 100, "%");
    wxWindow* radiusLabel = L::MakeLabel(this, "Radius");
    wxComboSlider* radius = core.MakeNumber(this, ID_RADIUS, 73, 10, 4000, "px");
    radius->FitToText("4000.00 px");   // the shown value has two decimals
    wxWindow* angleLabel = L::MakeLabel(this, "Angle");
    wxComboSlider* angle = core.MakeNumber(this, ID_ANGLE, 73, 5, 360, panel::kDegree);
    angle->FitToText("360.00" + panel::kDegree);
    wxWindow* beamWidthLabel = L::MakeLabel(this, "Beam Width");
    wxComboSlider* beamWidth = core.MakeNumber(this, ID_BEAM_WIDTH, 65, 1, 100, "%");
    wxWindow* rotationLabel = L::MakeLabel(this, "Rotation");
    wxComboSlider* rotation = core.MakeNumber(this, ID_ROTATION, 73, 0, 360, panel::kDegree);
    rotation->FitToText("360.00" + panel::kDegree);
    // The null entries fill the rest of the row. A flex grid places its cells one after another,
    // so without them the "Intensity" label would move up beside the colour.
    L::AddCells(grid, {colorLabel, color, nullptr, nullptr});
    L::AddCells(grid, {intensityLabel, intensity, radiusLabel, radius});
    L::AddCells(grid, {angleLabel, angle, nullptr, nullptr});
    L::AddCells(grid, {beamWidthLabel, beamWidth, rotationLabel, rotation});
    // These four are kept as members because ApplyAngleRule needs them after this method has
    // ended.
    m_beamWidthLabel = beamWidthLabel;
    m_beamWidth = beamWidth;
    m_rotationLabel = rotationLabel;
    m_rotation = rotation;

    // ---- the record behind the controls
    using R = CLightSourceProperties;
    R& r = m_properties;
    // Every field reports a value out of range under "Invalid Value"; the decimal ones are shown
    // without their unit's sign when loaded, with it after the focus loss.
    const auto field = [](wxComboSlider* control, double min, double max, const wxString& format, NumberRead read,
                          std::function<double()> value, std::function<void(double)> store, std::function<bool()> flagged,
                          const wxString& boundsFormat, const wxString& loadFormat) {
        PanelNumberField f{control, min, max, format, read, true, RangeBox::InvalidValue,
                           std::move(value), std::move(store), std::move(flagged), boundsFormat, loadFormat};
        return f;
    };
    PanelNumberField radiusField =
        field(radius, 10, 4000, "%0.2f px", NumberRead::Decimal, [&r] { return r.GetSpread(); },
              [&r](double v) { r.SetSpread(v); }, FlagBit(r.m_flags, R::FLAG_SPREAD), "%d px", {});
    // The fields show two decimals, so 0.01 is one step of the last digit. The radius takes this
    // tolerance both while typing and on leaving, the angle only while typing and the rotation
    // only on leaving; that is why it is set per field and not in the helper.
    radiusField.typingTolerance = radiusField.leavingTolerance = 0.01;
    // the angle rule follows every stored angle, typed or corrected on leaving
    PanelNumberField angleField =
        field(angle, 5, 360, "%0.2f" + panel::kDegree, NumberRead::Decimal, [&r] { return r.GetAngle(); },
              [this](double v) {
                  // The value has to be stored before the rule runs, since the rule reads it back
                  // from the record. Typing 360 disables beam width and rotation at once, and
                  // typing 90 enables them again unless the panel is locked.
                  m_properties.SetAngle(v);
                  ApplyAngleRule();
              },
              FlagBit(r.m_flags, R::FLAG_ANGLE), "%d" + panel::kDegree, "%0.2f");
    angleField.typingTolerance = 0.01;
    PanelNumberField rotationField =
        field(rotation, 0, 360, "%0.2f" + panel::kDegree, NumberRead::Decimal, [&r] { return r.GetRotation(); },
              [&r](double v) { r.SetRotation(v); }, FlagBit(r.m_flags, R::FLAG_ROTATION), "%d" + panel::kDegree, "%0.2f");
    rotationField.leavingTolerance = 0.01;
    // Assigns the whole list, so anything registered as a number before this point would be
    // dropped. Intensity and beam width are whole numbers in the record and are converted from and
    // to double here.
    core.numbers = {
        field(intensity, 1, 100, "%d%%", NumberRead::Integer, [&r] { return double(r.GetIntensity()); },
              [&r](double v) { r.SetIntensity(int(v)); }, FlagBit(r.m_flags, R::FLAG_INTENSITY), {}, {}),
        radiusField,
        rotationField,
        angleField,
        field(beamWidth, 1, 100, "%d%%", NumberRead::Integer, [&r] { return double(r.GetBeamWidth()); },
              [&r](double v) { r.SetBeamWidth(int(v)); }, FlagBit(r.m_flags, R::FLAG_BEAM_WIDTH), {}, {}),
    };
    core.colours = {
        {color, [&r] { return r.GetColor(); }, [&r](Gdiplus::Color c) { r.SetColor(c); },
         FlagBit(r.m_flags, R::FLAG_COLOR)},
    };
    // Labels are listed along with their controls, so both are treated alike.
    core.topLevel = {colorLabel, color, intensityLabel, intensity, radiusLabel, radius,
                     rotationLabel, rotation, angleLabel, angle, beamWidthLabel, beamWidth};
    core.Finish();
    core.preview->SetBackgroundColor(0x3F3F26);
}

// Anything but exactly 360 counts as a cone, so 359.99 keeps the four controls enabled. The lock
// wins over the angle: a locked panel has them disabled in either case.
void CLightSourcePropPanel::ApplyAngleRule()
{
    // A differing angle (bit clear) leaves the light a cone for some: the fields stay usable.
    const bool cone = (m_properties.m_flags & CLightSourceProperties::FLAG_ANGLE) == 0 || m_properties.GetAngle() != 360;
    for (wxWindow* control : {m_beamWidthLabel, m_beamWidth, m_rotationLabel, m_rotation})
        control->Enable(cone && !m_bLocked);
}

// The flags pass unfiltered and the second argument is ignored, so each field shows its value
// whenever its bit is set in the record.
unsigned long long CLightSourcePropPanel::KeptFlags(const CLightSourceProperties& record, bool) const
{
    return record.m_flags;
}

void CLightSourcePropPanel::UpdatePanel()
{
    // The rule comes after Display so that its enabling is the state that remains, based on the
    // record just shown.
    m_core.Display();
    ApplyAngleRule();
}
