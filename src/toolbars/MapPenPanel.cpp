/*
 * Edits the fractal pen fields of a tool record and reports each accepted change to the parent
 * window. UpdateToolBar writes the record into the controls; the text handlers take typed values
 * back, and OnKillFocus clamps what typing left out of range. Writing a field's text from code
 * runs the same handler as typing, so the handlers compare with the record first, which keeps a
 * reload from echoing unchanged values. All controls sit in one array indexed by Control, and that
 * index also gives the window id, the place in the row and the key for showing or hiding.
 */
#include "toolbars/MapPenPanel.h"

#include <cmath>
#include <wx/checkbox.h>
#include <wx/textctrl.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include "archive/settings/AppTheme.h"
#include "controls/ComboSlider.h"
#include "controls/previews/PenPreviewStatic.h"
#include "dialogs/common/TypedNumber.h"
#include "frame/SettingsChangeEvent.h"

namespace {

using P = CMapPenPanel;

// Being constexpr, it serves the static event table as well as the control creation, so both
// derive an id in the same way: FACTOR is index 3 and gets 11903.
constexpr int Id(P::Control control)
{
    return P::kFirstId + control;
}

// The number a field's text holds: its leading decimal number cut to a whole number; no number
// (or a non-finite one) is 0, a huge one the nearest end of the int range.
int FieldNumber(const wxString& text)
{
    return TruncToInt(TypedDouble(text));
}

wxString Percent(double tension)
{
    // Rounding comes before the cut because the product can fall just short of the whole number:
    // 0.29 * 100.0 is slightly below 29 and would be cut to 28.
    return wxString::Format("%d", TruncToInt(std::round(tension * 100.0)));
}

wxString Pixels(int amplitude)
{
    // The unit does not disturb reading back, since FieldNumber takes only the leading number:
    // "250 px" gives 250.
    return wxString::Format("%d px", amplitude);
}

// What each draw mode (from, to) and pen shows; a pair found in no row keeps what is shown.
struct VisibilityRow {
    int modeFrom;
    int modeTo;
    MapPenType pen;
    P::Visibility shown;
};
constexpr P::Visibility kAll{true, true, true, true, true, true, true, true};
constexpr P::Visibility kPreviewOnly{true, false, false, false, false, false, false, false};
constexpr P::Visibility kNothing{false, false, false, false, false, false, false, false};
// The flags follow the member order of Visibility, so reordering that struct changes the meaning
// of these rows. Draw mode 3 with the fractal pen shows the preview, factor, tension and the first
// two separators, but nothing of the amplitude or the automatic options.
constexpr VisibilityRow kVisibility[] = {
    {3, 3, PEN_FRACTAL, {true, true, true, false, false, false, true, false}},
    {3, 3, PEN_BEZIER, kPreviewOnly},
    {0, 2, PEN_FRACTAL, kAll},
    {0, 2, PEN_BEZIER_FRACTAL, kAll},
    {0, 2, PEN_BEZIER, kPreviewOnly},
    {0, 2, PEN_LINE, kPreviewOnly},
    {0, 2, PEN_FREEHAND, kNothing},
};

}  // namespace

wxIMPLEMENT_DYNAMIC_CLASS(CMapPenPanel, wxPanel);

wxBEGIN_EVENT_TABLE(CMapPenPanel, wxPanel)
    EVT_TEXT(Id(P::FACTOR), CMapPenPanel::OnFractalFactorValueUpdated)
    EVT_TEXT(Id(P::TENSION), CMapPenPanel::OnFractalTensionValueUpdated)
    EVT_TEXT(Id(P::AMPLITUDE), CMapPenPanel::OnFractalAmpValueUpdated)
    EVT_CHECKBOX(Id(P::AUTO_AMPLITUDE), CMapPenPanel::OnAutoampClick)
    EVT_CHECKBOX(Id(P::AUTO_SEGMENT), CMapPenPanel::OnAutosegmentClick)
wxEND_EVENT_TABLE()

std::optional<CMapPenPanel::Visibility> CMapPenPanel::VisibilityFor(int drawMode, int penType)
{
    for (const VisibilityRow& row : kVisibility)
        if (drawMode >= row.modeFrom && drawMode <= row.modeTo && penType == row.pen)
            return row.shown;
    // Draw mode 3 with PEN_LINE ends here, for example, and UpdateToolBar then leaves the
    // visibility of every control alone.
    return std::nullopt;
}

CMapPenPanel::CMapPenPanel() = default;

CMapPenPanel::CMapPenPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    Create(parent, id, pos, size, style);
}

bool CMapPenPanel::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    SetExtraStyle(0);
    wxPanel::Create(parent, id, pos, size, style, "panel");
    CreateControls();
    if (GetSizer() != nullptr) {
        GetSizer()->Fit(this);
        Layout();   // the controls at their places even before the first size event
    }
    return true;
}

void CMapPenPanel::CreateControls()
{
    SetName("Map Pen Panel");
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    SetSizer(sizer);
    const auto line = [this](Control c) {
        return new wxStaticLine(this, Id(c), wxDefaultPosition, wxDefaultSize, wxLI_VERTICAL);
    };
    // each field at least wide enough for its longest value
    const auto field = [this](Control c, int width, const wxString& longest) {
        auto* f = new wxComboSlider(this, Id(c), wxEmptyString, wxDefaultPosition, wxSize(width, -1),
                                    wxTE_PROCESS_ENTER);
        f->FitToText(longest);
        return f;
    };
    m_controls[PREVIEW] = new CPenPreviewStatic(this, Id(PREVIEW), wxDefaultPosition, wxSize(55, 20));
    m_controls[SEPARATOR_1] = line(SEPARATOR_1);
    m_controls[FACTOR_LABEL] = new wxStaticText(this, Id(FACTOR_LABEL), _("Factor"));
    m_controls[FACTOR] = field(FACTOR, 50, "8");
    m_controls[SEPARATOR_2] = line(SEPARATOR_2);
    m_controls[TENSION_LABEL] = new wxStaticText(this, Id(TENSION_LABEL), _("Tension"));
    m_controls[TENSION] = field(TENSION, 60, "100");
    m_controls[SEPARATOR_3] = line(SEPARATOR_3);
    m_controls[AMPLITUDE_LABEL] = new wxStaticText(this, Id(AMPLITUDE_LABEL), _("Amplitude"));
    m_controls[AMPLITUDE] = field(AMPLITUDE, 70, "400 px");
    m_controls[AUTO_AMPLITUDE] = new wxCheckBox(this, Id(AUTO_AMPLITUDE), _("Auto"));
    m_controls[SEPARATOR_4] = line(SEPARATOR_4);
    m_controls[AUTO_SEGMENT] = new wxCheckBox(this, Id(AUTO_SEGMENT), _("Auto Segment"));
    for (Control c : {AUTO_AMPLITUDE, AUTO_SEGMENT})
        Check(c)->SetValue(false);
    // Adds the controls in enum order, so the enum decides the order on screen, and each index
    // below CONTROL_COUNT needs a control by now. Separators expand to the height of the row; the
    // others are centred in it.
    for (int c = 0; c < CONTROL_COUNT; ++c) {
        const bool separator = c == SEPARATOR_1 || c == SEPARATOR_2 || c == SEPARATOR_3 || c == SEPARATOR_4;
        sizer->Add(m_controls[c], 0, (separator ? int(wxEXPAND) : int(wxALIGN_CENTER_VERTICAL)) | wxLEFT | wxRIGHT, 5);
    }

    // Focus events are not command events and do not travel up to the parent, so the handler is
    // bound to each field instead of standing in the event table.
    for (Control c : {FACTOR, TENSION, AMPLITUDE})
        m_controls[c]->Bind(wxEVT_KILL_FOCUS, &CMapPenPanel::OnKillFocus, this);
    Field(AMPLITUDE)->SetRange(kAmplitudeLow, kAmplitudeHigh);
    Field(AMPLITUDE)->SetUnits("px");
    // The same limit is used by the typing handler and by the clamping in OnKillFocus.
    Field(FACTOR)->SetRange(1, m_maxFactor);
    Field(FACTOR)->SetUnits(wxEmptyString);
    Field(TENSION)->SetRange(0, 100);
    Field(TENSION)->SetUnits(wxEmptyString);
    // Last, because it uses all the controls although it tests only the preview pointer.
    UpdateToolBar();
}

wxComboSlider* CMapPenPanel::Field(Control control) const
{
    // The cast is unchecked: only FACTOR, TENSION and AMPLITUDE hold a wxComboSlider.
    return static_cast<wxComboSlider*>(m_controls[control]);
}

wxCheckBox* CMapPenPanel::Check(Control control) const
{
    return static_cast<wxCheckBox*>(m_controls[control]);
}

CPenPreviewStatic* CMapPenPanel::Preview() const
{
    return static_cast<CPenPreviewStatic*>(m_controls[PREVIEW]);
}

void CMapPenPanel::ShowPreview()
{
    if (Preview() != nullptr)
        Preview()->SetPreviewParameters(m_settings);
}

void CMapPenPanel::SetToolBar(CToolSettings settings)
{
    m_settings = settings;
    UpdateToolBar();
}

void CMapPenPanel::UpdateToolBar()
{
    // The preview is the first control made, so a null here means the panel has not been built;
    // the record is kept for CreateControls to show.
    if (m_controls[PREVIEW] == nullptr)
        return;
    // 1.
    ShowPreview();
    // 2. as if typed: the handlers find the values unchanged, except a tension that is no
    // whole percentage, which takes the percentage shown
    Field(FACTOR)->SetValue(wxString::Format("%d", m_settings.FractalFactor));
    Field(AMPLITUDE)->SetValue(Pixels(m_settings.FractalAmplitude));
    // A tension of 0.125 is shown as 13; the handler then reads 13, stores 0.13 and posts it, so
    // loading such a record does send an update.
    Field(TENSION)->SetValue(Percent(m_settings.FractalTension));
    // 3.
    Check(AUTO_SEGMENT)->SetValue(m_settings.AutoSegment);
    Check(AUTO_AMPLITUDE)->SetValue(m_settings.AutoAmplitude);
    // With automatic amplitude the field still shows the stored value but cannot be edited.
    m_controls[AMPLITUDE]->Enable(!m_settings.AutoAmplitude);
    // 4.
    if (const std::optional<Visibility> shown = VisibilityFor(m_settings.DrawMode, m_settings.PenType)) {
        // each group: its flag and up to two controls (CONTROL_COUNT for none)
        const struct { bool show; Control first, second; } groups[] = {
            {shown->preview, PREVIEW, CONTROL_COUNT},
            {shown->factor, FACTOR_LABEL, FACTOR},
            {shown->tension, TENSION_LABEL, TENSION},
            {shown->amplitude, AMPLITUDE_LABEL, AMPLITUDE},
            {shown->autoAmplitude, AUTO_AMPLITUDE, CONTROL_COUNT},
            {shown->autoSegment, AUTO_SEGMENT, CONTROL_COUNT},
            {shown->separators12, SEPARATOR_1, SEPARATOR_2},
            {shown->separators34, SEPARATOR_3, SEPARATOR_4},
        };
        // CONTROL_COUNT fills the second place of a group with one control and must be skipped, as
        // it lies one past the end of m_controls.
        for (const auto& group : groups)
            for (Control c : {group.first, group.second})
                if (c != CONTROL_COUNT)
                    m_controls[c]->Show(group.show);
    }
    // 5. fitting the bar is the bar's business; its sizer asks for the new best size
    InvalidateBestSize();
    Layout();
}

void CMapPenPanel::SendSettingsUpdate()
{
    wxWindow* parent = GetParent();
    if (parent == nullptr)
        return;
    // Allocated only after the parent check, so the early return leaves nothing to free. The copy
    // belongs to the receiver of the event.
    auto* holder = new TToolSettingsHolder<CToolSettings>(m_settings);
    // The event is queued and handled later, so it has to carry a snapshot and not a pointer to
    // m_settings, which may have changed by then. Two quick edits arrive as two separate records.
    parent->GetEventHandler()->AddPendingEvent(MakeSettingsEvent(holder, 0, GetId()));
}

void CMapPenPanel::SetAppColorTheme(AppColorTheme theme)
{
    const bool dark = theme == APP_THEME_DARK;
    SetBackgroundColour(dark ? g_darkFrameBackgroundColor : g_unsetColor);
    for (wxWindow* child : GetChildren()) {
        child->SetBackgroundColour(dark ? g_darkFrameBackgroundColor : g_unsetColor);
        child->SetForegroundColour(dark ? g_darkWindowForegroundColor : g_unsetColor);
    }
    Refresh(true);
}

void CMapPenPanel::OnFractalFactorValueUpdated(wxCommandEvent&)
{
    // A text event can arrive while the field is still being constructed, before its pointer is
    // stored in the array.
    if (m_controls[FACTOR] == nullptr)
        return;
    const int v = FieldNumber(Field(FACTOR)->GetValue());
    // An empty field reads as 0 and is ignored. Typing 12 with a maximum of 8 stores 1 at the
    // first digit, then refuses 12; the record stays at 1 until the field loses the focus and is
    // clamped to 8.
    if (v <= 0 || v == m_settings.FractalFactor || v > m_maxFactor)
        return;
    m_settings.FractalFactor = v;
    ShowPreview();
    SendSettingsUpdate();
}

void CMapPenPanel::OnFractalTensionValueUpdated(wxCommandEvent&)
{
    if (m_controls[TENSION] == nullptr)
        return;
    // Zero is a valid tension, so unlike the other two fields, clearing this one is taken as an
    // edit to 0.
    const int v = FieldNumber(Field(TENSION)->GetValue());
    if (v < 0 || v > 100)
        return;
    // divided, not multiplied by 0.01: 29 / 100.0 is the same double as 0.29
    const double t = v / 100.0;
    if (t == m_settings.FractalTension)
        return;
    m_settings.FractalTension = t;
    ShowPreview();
    SendSettingsUpdate();
}

void CMapPenPanel::OnFractalAmpValueUpdated(wxCommandEvent&)
{
    if (m_controls[AMPLITUDE] == nullptr)
        return;
    const int v = FieldNumber(Field(AMPLITUDE)->GetValue());
    // Typing 450 stores 4 and then 45, while 450 is refused and left for OnKillFocus.
    if (v < kAmplitudeLow || v > kAmplitudeHigh || v == m_settings.FractalAmplitude)
        return;
    m_settings.FractalAmplitude = v;
    ShowPreview();
    SendSettingsUpdate();
}

// Each replacement text is written as if typed, so the typing handler stores and posts it (and
// shows it in the preview) before this handler stores and posts it once more.
void CMapPenPanel::OnKillFocus(wxFocusEvent& event)
{
    // Lets the control's own focus handling run as well, which wxWidgets needs for focus events.
    event.Skip();
    const int id = event.GetId();
    if (id == Id(AMPLITUDE)) {
        int v = FieldNumber(Field(AMPLITUDE)->GetValue());
        // The number is already stored, but the text may lack its unit: a typed "250" becomes "250
        // px". The typing handler finds the value unchanged, so nothing is posted.
        if (v == m_settings.FractalAmplitude) {
            Field(AMPLITUDE)->SetValue(Pixels(v));
            return;
        }
        if (v < kAmplitudeLow || v > kAmplitudeHigh) {
            // An empty field or 0 becomes 1, and 450 becomes 400.
            v = v < kAmplitudeLow ? kAmplitudeLow : kAmplitudeHigh;
            Field(AMPLITUDE)->SetValue(Pixels(v));
        }
        m_settings.FractalAmplitude = v;
        SendSettingsUpdate();
    } else if (id == Id(TENSION)) {
        const int v = FieldNumber(Field(TENSION)->GetValue());
        double t = v / 100.0;
        // Typing has normally stored any value within range, so what gets past this test is mostly
        // out of range: 150 gives 1.5 here and is then set to 1.0.
        if (t == m_settings.FractalTension)
            return;
        if (v < 0) {
            Field(TENSION)->SetValue("0");
            t = 0.0;
        } else if (v > 100) {
            Field(TENSION)->SetValue("100");
            t = 1.0;
        }
        m_settings.FractalTension = t;
        SendSettingsUpdate();
    } else if (id == Id(FACTOR)) {
        int v = FieldNumber(Field(FACTOR)->GetValue());
        // Compared before clamping, so a value equal to the record leaves both text and record as
        // they are.
        if (v == m_settings.FractalFactor)
            return;
        if (v < 1) {
            Field(FACTOR)->SetValue("1");
            v = 1;
        } else if (v > m_maxFactor) {
            Field(FACTOR)->SetValue(wxString::Format("%d", m_maxFactor));
            v = m_maxFactor;
        }
        m_settings.FractalFactor = v;
        SendSettingsUpdate();
    }
}

void CMapPenPanel::OnAutoampClick(wxCommandEvent&)
{
    // Stored before UpdateToolBar, which sets the check box from the record and would otherwise
    // undo the click.
    m_settings.AutoAmplitude = Check(AUTO_AMPLITUDE)->GetValue();
    m_controls[AMPLITUDE]->Enable(!m_settings.AutoAmplitude);
    UpdateToolBar();
    SendSettingsUpdate();
}

void CMapPenPanel::OnAutosegmentClick(wxCommandEvent&)
{
    m_settings.AutoSegment = Check(AUTO_SEGMENT)->GetValue();
    // Also redraws the preview with the new flag before the record is posted.
    UpdateToolBar();
    SendSettingsUpdate();
}
