/*
 * Builds a row of controls from a scale record, turns the user's edits back into that record and
 * sends it on. SetToolBar copies in the record and the map values, and UpdateToolBar redraws the
 * controls from them. Sizes stay in m_settings as map pixels; ShownValue and PixelsFromTyped
 * convert them at the fields. The handlers change m_settings first and then send the whole record,
 * while typed sizes wait on m_timer. Text set by the code can raise the same events as typing, so
 * the text handlers compare with the record before they act.
 */
#include "toolbars/TransformToolbar.h"

#include <climits>
#include <cmath>
#include <cwchar>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>
#include "controls/ComboSlider.h"
#include "controls/FitToEntries.h"
#include "frame/SettingsChangeEvent.h"
#include "toolbars/SelectionItemOptionsDlg.h"
#include "toolbars/ToolbarPattern.h"

namespace {

// The event table and OnKillFocus tell the controls apart by these ids, so they must stay distinct
// within the bar.
enum : int {
    ID_ROTATION_LABEL = 15400,
    ID_ROTATION,
    ID_CLEAR_ANGLE,
    ID_LOCK,
    ID_WIDTH_LABEL,
    ID_WIDTH,
    ID_WIDTH_UNIT,
    ID_HEIGHT_LABEL,
    ID_HEIGHT,
    ID_HEIGHT_UNIT,
    ID_APPLY_LABEL,
    ID_CHILDREN,
    ID_FEATURES,
    ID_SCALE_WIDTHS,
    ID_ITEM_SELECTION,
    ID_ITEM_OPTIONS
};
constexpr int kTimerId = 1;
// Each accepted size edit restarts this wait: edits at 0 ms and 300 ms lead to one send at about
// 800 ms.
constexpr int kSendDelayMs = 500;

// The order must match SizeUnit, because the position in the choice is stored as the record's unit
// and the conversions switch on it: position 2 is both "cm" and UNIT_CM.
const char* const kUnitNames[CTransformToolbar::UNIT_COUNT] = {"px", "in", "cm", "mm", "world", "%"};

// ReadNumber can take this text back, since its conversion stops at the degree sign.
wxString FormatAngle(double degrees)
{
    return wxString::Format(L"%0.2f\u00b0", degrees);
}

}  // namespace

wxIMPLEMENT_DYNAMIC_CLASS(CTransformToolbar, wxPanel);

wxBEGIN_EVENT_TABLE(CTransformToolbar, wxPanel)
    EVT_TEXT(ID_ROTATION, CTransformToolbar::OnRotateEditUpdated)
    EVT_BUTTON(ID_CLEAR_ANGLE, CTransformToolbar::OnResetButtonClick)
    EVT_TOGGLEBUTTON(ID_LOCK, CTransformToolbar::OnLockToggleClick)
    EVT_TEXT(ID_WIDTH, CTransformToolbar::OnWidthTextUpdated)
    EVT_CHOICE(ID_WIDTH_UNIT, CTransformToolbar::OnWidthUnitComboSelected)
    EVT_TEXT(ID_HEIGHT, CTransformToolbar::OnHeightTextUpdated)
    EVT_CHOICE(ID_HEIGHT_UNIT, CTransformToolbar::OnHeightUnitComboSelected)
    EVT_CHECKBOX(ID_CHILDREN, CTransformToolbar::OnApplyChildrenCheckClick)
    EVT_CHECKBOX(ID_FEATURES, CTransformToolbar::OnApplyFeaturesCheckClick)
    EVT_CHECKBOX(ID_SCALE_WIDTHS, CTransformToolbar::OnScaleWidthCheckClick)
    EVT_CHECKBOX(ID_ITEM_SELECTION, CTransformToolbar::OnItemSelectionCheckClick)
    EVT_BUTTON(ID_ITEM_OPTIONS, CTransformToolbar::OnItemOptionButtonClick)
    EVT_TIMER(kTimerId, CTransformToolbar::OnSendSettingsUpdate)
wxEND_EVENT_TABLE()

CTransformToolbar::CTransformToolbar() : m_timer(this, kTimerId) {}

// The window has to exist before CreateControls, which makes each control a child of this panel.
// The default constructor makes neither, so the control pointers stay null there.
CTransformToolbar::CTransformToolbar(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                     long style)
    : m_timer(this, kTimerId)
{
    SetExtraStyle(0);
    wxPanel::Create(parent, id, pos, size, style, "panel");
    CreateControls();
    if (GetSizer())
        GetSizer()->Fit(this);
}

// Adds a full set of controls on each call, so it is to run once per bar. It ends with
// UpdateToolBar, which needs every control to exist.
void CTransformToolbar::CreateControls()
{
    SetName("Transform Toolbar");
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    SetSizer(sizer);
    // Comes before the controls because the lock toggle is constructed with m_lockImage.
    SetSizedBitmaps();

    const int sides = wxLEFT | wxRIGHT | wxALIGN_CENTER_VERTICAL;
    const int all = wxALL | wxALIGN_CENTER_VERTICAL;
    auto separator = [&] {
        sizer->Add(new wxStaticLine(this, wxID_STATIC, wxDefaultPosition, wxDefaultSize, wxLI_VERTICAL), 0,
                   wxLEFT | wxRIGHT | wxEXPAND, 5);
    };
    auto units = [&](int id) {
        auto* choice = new wxChoice(this, id, wxDefaultPosition, wxSize(60, -1));
        sizer->Add(choice, 0, sides, 5);
        return choice;
    };

    sizer->Add(new wxStaticText(this, ID_ROTATION_LABEL, _("Rotation:")), 0, sides, 5);
    m_rotationCombo = new wxComboSlider(this, ID_ROTATION, wxEmptyString, wxDefaultPosition, wxSize(70, -1),
                                        wxTE_PROCESS_ENTER);
    sizer->Add(m_rotationCombo, 0, all, 5);
    m_clearAngleButton = new wxButton(this, ID_CLEAR_ANGLE, _("Clear Angle"), wxDefaultPosition, wxDefaultSize,
                                      wxBU_EXACTFIT);
    sizer->Add(m_clearAngleButton, 0, sides, 5);
    separator();
    m_lockToggle = new wxBitmapToggleButton(this, ID_LOCK, m_lockImage, wxDefaultPosition, wxDefaultSize,
                                            wxBU_EXACTFIT);
    m_lockToggle->SetValue(false);
    sizer->Add(m_lockToggle, 0, all, 5);
    sizer->Add(new wxStaticText(this, ID_WIDTH_LABEL, "W:"), 0, sides, 5);
    m_widthField = new wxTextCtrl(this, ID_WIDTH, wxEmptyString, wxDefaultPosition, wxSize(50, -1),
                                  wxTE_PROCESS_ENTER);
    sizer->Add(m_widthField, 0, sides, 5);
    m_widthUnitChoice = units(ID_WIDTH_UNIT);
    sizer->Add(new wxStaticText(this, ID_HEIGHT_LABEL, "H:"), 0, sides, 5);
    m_heightField = new wxTextCtrl(this, ID_HEIGHT, wxEmptyString, wxDefaultPosition, wxSize(50, -1),
                                   wxTE_PROCESS_ENTER);
    sizer->Add(m_heightField, 0, sides, 5);
    m_heightUnitChoice = units(ID_HEIGHT_UNIT);
    separator();
    sizer->Add(new wxStaticText(this, ID_APPLY_LABEL, "Apply To:"), 0, sides, 5);
    m_childrenCheck = new wxCheckBox(this, ID_CHILDREN, _("Children"));
    sizer->Add(m_childrenCheck, 0, all, 5);
    m_featuresCheck = new wxCheckBox(this, ID_FEATURES, _("Features"));
    sizer->Add(m_featuresCheck, 0, all, 5);
    m_scaleWidthsCheck = new wxCheckBox(this, ID_SCALE_WIDTHS, _("Scale Widths"));
    // Hidden but still kept in step with the record; a sizer gives a hidden window no room.
    m_scaleWidthsCheck->Hide();
    sizer->Add(m_scaleWidthsCheck, 0, all, 5);
    separator();
    m_itemSelectionCheck = new wxCheckBox(this, ID_ITEM_SELECTION, _("Select by Type"));
    sizer->Add(m_itemSelectionCheck, 0, all, 5);
    m_itemOptionsButton = new wxButton(this, ID_ITEM_OPTIONS, _("Item Options"), wxDefaultPosition, wxDefaultSize,
                                       wxBU_EXACTFIT);
    sizer->Add(m_itemOptionsButton, 0, sides, 5);

    // Focus events do not travel up to the parent as command events do, so the panel's event table
    // would not see them and each field is bound directly.
    for (wxWindow* field : {static_cast<wxWindow*>(m_rotationCombo), static_cast<wxWindow*>(m_widthField),
                            static_cast<wxWindow*>(m_heightField)})
        field->Bind(wxEVT_KILL_FOCUS, &CTransformToolbar::OnKillFocus, this);
    m_rotationCombo->SetRange(0, 360);
    m_rotationCombo->SetUnits(L"\u00b0");
    m_rotationCombo->FitToText(FormatAngle(360.0));   // the shown angle has two decimals
    m_lockToggle->SetToolTip(_("Lock Proportions"));
    for (const char* unit : kUnitNames) {
        m_widthUnitChoice->Append(unit);
        m_heightUnitChoice->Append(unit);
    }
    FitToEntries(m_widthUnitChoice);
    FitToEntries(m_heightUnitChoice);
    // wide enough for an unscaled selection in per cent, the unit a pick shows first
    FitToText(m_widthField, "100.00");
    FitToText(m_heightField, "100.00");
    UpdateToolBar();
}

void CTransformToolbar::SetToolBar(const CScaleToolSettings& settings, bool selectionPresent,
                                   TransformScaleMode scaleMode, double resolution, const wxString& worldUnitName,
                                   double worldUnitValue, double mapUnit)
{
    m_settings = settings;
    m_selectionPresent = selectionPresent;
    m_scaleMode = scaleMode;
    m_resolution = resolution;
    m_worldUnitValue = worldUnitValue;
    m_mapUnit = mapUnit;
    m_worldUnitName = worldUnitName;
    // Fixed until the next SetToolBar, so per cent is measured from the size the record arrived
    // with, not from the last edit: from 400 pixels, 50 % gives 200 and a later 100 % gives 400
    // again.
    m_referenceWidth = static_cast<float>(m_settings.SelectionWidth);
    m_referenceHeight = static_cast<float>(m_settings.SelectionHeight);
    // Comes last because the conversions read the resolution, map values and references set above.
    UpdateToolBar();
}

// At 300 pixels per inch, 600 pixels show as 2 in, 5.08 cm or 50.8 mm. With a map unit of 100
// pixels worth 5 world units they show as 600 * 5 / 100 = 30, and against a reference of 400 as
// 150 %.
double CTransformToolbar::ShownValue(double pixels, int unit, bool height) const
{
    const double reference = height ? m_referenceHeight : m_referenceWidth;
    const double r = m_resolution;
    switch (unit) {
    case UNIT_PX: return pixels;
    case UNIT_IN: return r != 0.0 ? pixels / r : NAN;
    case UNIT_CM: return r != 0.0 ? pixels / r / kInchesPerCentimetre : NAN;
    case UNIT_MM: return r != 0.0 ? pixels / r / kInchesPerCentimetre * 10.0 : NAN;
    case UNIT_WORLD:
        return m_mapUnit != 0.0 && m_worldUnitValue != 0.0 ? pixels * m_worldUnitValue / m_mapUnit : NAN;
    case UNIT_PERCENT: return reference != 0.0 ? pixels * 100.0 / reference : NAN;
    default: return NAN;
    }
}

// The inverse of ShownValue: at 300 pixels per inch, 5.08 cm gives about 600 pixels. A NAN result
// fails the isfinite tests in SizeTyped and SizeFocusLost, so the record keeps its size.
double CTransformToolbar::PixelsFromTyped(double value, int unit, bool height) const
{
    const double reference = height ? m_referenceHeight : m_referenceWidth;
    const double r = m_resolution;
    switch (unit) {
    case UNIT_PX: return value;
    case UNIT_IN: return r != 0.0 ? value * r : NAN;
    case UNIT_CM: return r != 0.0 ? r * value * kInchesPerCentimetre : NAN;
    case UNIT_MM: return r != 0.0 ? (value / 10.0) * kInchesPerCentimetre * r : NAN;
    case UNIT_WORLD:
        return m_mapUnit != 0.0 && m_worldUnitValue != 0.0 ? m_mapUnit * value / m_worldUnitValue : NAN;
    case UNIT_PERCENT: return reference != 0.0 ? value * reference / 100.0 : NAN;
    default: return NAN;
    }
}

wxString CTransformToolbar::FormatSize(double value, int unit)
{
    if (unit == UNIT_PX) {
        const double truncated = std::trunc(value);
        // Converting a double beyond the int range to int is undefined, so the limits are tested
        // while the value is still a double. The fraction is cut, not rounded: 99.9 gives "99".
        const int whole = truncated >= static_cast<double>(INT_MAX)   ? INT_MAX
                          : truncated <= static_cast<double>(INT_MIN) ? INT_MIN
                                                                      : static_cast<int>(truncated);
        return wxString::Format("%d", whole);
    }
    return wxString::Format("%0.2f", value);
}

double CTransformToolbar::ReadNumber(const wxString& text)
{
    // The named string keeps the buffer alive that start and end point into.
    const std::wstring wide = text.ToStdWstring();
    const wchar_t* start = wide.c_str();
    wchar_t* end = nullptr;
    const double value = std::wcstod(start, &end);
    // end still at start means that no number was read. Text after the number is ignored: "12.5
    // cm" gives 12.5, and "abc" gives 0.
    if (end == start || !std::isfinite(value))
        return 0.0;
    return value;
}

// ChangeValue raises no text event, so the rounded text is not read back into the record. 100
// pixels at 300 per inch show as "0.33", which would come back as 99 pixels.
void CTransformToolbar::FillSizeField(bool height, double shown)
{
    wxTextCtrl* field = Field(height);
    if (std::isfinite(shown) && shown > 0.0) {
        field->ChangeValue(FormatSize(shown, Unit(height)));
        field->Enable();
    } else {
        field->ChangeValue(wxEmptyString);
        field->Disable();
    }
}

void CTransformToolbar::UpdateToolBar()
{
    // One pointer stands for all the controls, so this method must not be called halfway through
    // CreateControls.
    if (m_rotationCombo == nullptr)
        return;
    // 1. switches
    m_lockToggle->SetValue(m_settings.LockProportions);
    m_childrenCheck->SetValue(m_settings.ApplyToChildren);
    m_featuresCheck->SetValue(m_settings.ApplyToFeatures);
    m_scaleWidthsCheck->SetValue(m_settings.ScaleWidths);
    m_itemSelectionCheck->SetValue(m_settings.ItemSelection);
    m_itemOptionsButton->Enable(m_settings.ItemSelection);
    // 2. the angle, with notification (the handler finds no change)
    m_rotationCombo->SetValue(FormatAngle(m_settings.RotationAngle));
    // 3. and 4. the units and the shown sizes
    if (m_settings.WidthUnit >= 0 && m_settings.WidthUnit < UNIT_COUNT)
        m_widthUnitChoice->SetSelection(m_settings.WidthUnit);
    // A unit outside the list leaves the choice as it was. ShownValue then gives NAN, so
    // FillSizeField empties and disables the field.
    if (m_settings.HeightUnit >= 0 && m_settings.HeightUnit < UNIT_COUNT)
        m_heightUnitChoice->SetSelection(m_settings.HeightUnit);
    const double shownWidth = ShownValue(m_settings.SelectionWidth, m_settings.WidthUnit, false);
    const double shownHeight = ShownValue(m_settings.SelectionHeight, m_settings.HeightUnit, true);

    // Emptying a field with SetValue raises a text event, here and for TRANSFORM_SCALE_NONE below.
    // Empty text reads as 0, which is under kMinimumSize or unusable in the unit, so SizeTyped
    // leaves the record alone.
    if (!m_selectionPresent) {
        // 5.
        m_widthField->SetValue(wxEmptyString);
        m_heightField->SetValue(wxEmptyString);
        for (wxWindow* w : std::initializer_list<wxWindow*> {m_lockToggle, m_widthField, m_heightField,
                                                             m_widthUnitChoice, m_heightUnitChoice,
                                                             m_rotationCombo, m_clearAngleButton})
            w->Disable();
    } else {
        // 6.
        if (m_scaleMode == TRANSFORM_SCALE_PROPORTIONAL) {
            // Only the toggle shows the forced lock; LockProportions in the record keeps its own
            // value. SizeTyped tests the scale mode as well, so the two sizes still follow each
            // other.
            m_lockToggle->SetValue(true);
            FillSizeField(false, shownWidth);
            FillSizeField(true, shownHeight);
            m_lockToggle->Disable();
            m_widthUnitChoice->Enable();
            m_heightUnitChoice->Enable();
        } else if (m_scaleMode == TRANSFORM_SCALE_NONE) {
            m_widthField->SetValue(wxEmptyString);
            m_heightField->SetValue(wxEmptyString);
            for (wxWindow* w : std::initializer_list<wxWindow*> {m_lockToggle, m_widthField, m_heightField,
                                                                 m_widthUnitChoice, m_heightUnitChoice})
                w->Disable();
        } else {
            // In this mode the toggle keeps the state that step 1 took from the record, and the
            // user may change it.
            FillSizeField(false, shownWidth);
            FillSizeField(true, shownHeight);
            m_lockToggle->Enable();
            m_widthUnitChoice->Enable();
            m_heightUnitChoice->Enable();
        }
        // Rotation needs only a selection, so it stays open even when the scale mode forbids
        // resizing.
        m_rotationCombo->Enable();
        m_clearAngleButton->Enable();
    }
    // 8.
    Layout();
    Fit();
}

// Calls the timer's handler directly, so immediate and delayed sends share one body. Dropping the
// pending send loses no typed size: SizeTyped has already stored it in m_settings, and the whole
// record goes out.
void CTransformToolbar::SendSettingsUpdate(bool)
{
    m_timer.Stop();
    wxTimerEvent now(m_timer);
    OnSendSettingsUpdate(now);
}

void CTransformToolbar::OnSendSettingsUpdate(wxTimerEvent&)
{
    // The timer is started as a repeating one; without this stop the record would go out again
    // every 500 ms.
    m_timer.Stop();
    SendToolSettings(m_settings, kScaleSettingsCode);
}

// Runs on each text event of a size field, so it sees half-typed numbers. Typing 250 in pixels
// passes through "2", which is under kMinimumSize and ignored, then "25" and "250", which are both
// taken. Text that gives the stored size is no change and starts no send.
void CTransformToolbar::SizeTyped(bool height)
{
    // 1. the typed value in pixels; a unit that cannot be used takes nothing
    const double pixels = PixelsFromTyped(ReadNumber(Field(height)->GetValue()), Unit(height), height);
    // 2.
    if (!std::isfinite(pixels) || pixels < kMinimumSize || pixels == Size(height))
        return;
    // 3. the other size follows under the lock
    if (m_settings.LockProportions || m_scaleMode == TRANSFORM_SCALE_PROPORTIONAL) {
        // Needs the old Size(height), which is why the new one is stored only in step 4. With 400
        // by 200 and 600 typed as the width, the height becomes 200 / 400 * 600 = 300.
        const double follower = Size(!height) / Size(height) * pixels;
        // An old size of 0 makes the ratio infinite or NaN; the other size is then left as it is.
        if (std::isfinite(follower)) {
            Size(!height) = follower;
            const double shown = ShownValue(follower, Unit(!height), !height);
            const bool usable = std::isfinite(shown) && shown > 0.0;
            const wxString text = usable ? FormatSize(shown, Unit(!height)) : wxString();
            if (text != Field(!height)->GetValue()) {
                // SetValue would raise a text event here and run SizeTyped for the other field,
                // which would work back from rounded text.
                Field(!height)->ChangeValue(text);
                Field(!height)->Enable(usable);
            }
        }
    }
    // 4. and 5.
    Size(height) = pixels;
    m_timer.Stop();
    m_timer.Start(kSendDelayMs);
}

void CTransformToolbar::OnWidthTextUpdated(wxCommandEvent&) { SizeTyped(false); }
void CTransformToolbar::OnHeightTextUpdated(wxCommandEvent&) { SizeTyped(true); }

// Stores the list position as the unit and shows the size in it: at 300 pixels per inch, "600"
// becomes "2.00" when inches are picked. If the unit gives no usable value, the field is emptied
// and disabled until another pick gives one.
void CTransformToolbar::UnitSelected(bool height)
{
    wxChoice* choice = height ? m_heightUnitChoice : m_widthUnitChoice;
    Unit(height) = choice->GetSelection();
    const double shown = ShownValue(Size(height), Unit(height), height);
    if (std::isfinite(shown) && shown > 0.0) {
        Field(height)->SetValue(FormatSize(shown, Unit(height)));
        Field(height)->Enable();
    } else {
        Field(height)->SetValue(wxEmptyString);
        Field(height)->Disable();
    }
    // Also stops the delayed send that the text event from SetValue may have started, so the
    // record goes out once.
    SendSettingsUpdate();
}

void CTransformToolbar::OnWidthUnitComboSelected(wxCommandEvent&) { UnitSelected(false); }
void CTransformToolbar::OnHeightUnitComboSelected(wxCommandEvent&) { UnitSelected(true); }

void CTransformToolbar::OnRotateEditUpdated(wxCommandEvent&)
{
    const wxString text = m_rotationCombo->GetValue();
    const double angle = ReadNumber(text);
    // The field shows two decimals, so a stored 33.333 reads back as 33.33, and the tolerance
    // keeps that from counting as an edit. Empty text would read as 0 and is ignored. An angle
    // outside 0 to 360 is not sent from here; RotationFocusLost deals with it once the user leaves
    // the field.
    if (std::fabs(angle - m_settings.RotationAngle) > 0.01 && !text.empty() && angle >= 0.0 && angle <= 360.0) {
        m_settings.RotationAngle = angle;
        SendSettingsUpdate();
    }
}

void CTransformToolbar::OnResetButtonClick(wxCommandEvent&)
{
    const int answer = wxMessageBox(_("Clearing the angle will make the current item rotation the new 0. "
                                      "Are you sure you want to clear the angle?"),
                                    "Veltrana", wxYES_NO | wxICON_QUESTION, nullptr);
    if (answer != wxYES)
        return;
    // Set before the text changes, because the text event can send the record at once through
    // OnRotateEditUpdated. With an angle of 30, that one send carries both the flag and the new
    // angle of 0.
    m_settings.ClearAngle = true;
    m_rotationCombo->SetValue(FormatAngle(0.0));
}

void CTransformToolbar::OnLockToggleClick(wxCommandEvent&)
{
    // Turning the lock on changes no size by itself; the next typed size uses the ratio the two
    // sizes have then.
    m_settings.LockProportions = m_lockToggle->GetValue();
    SendSettingsUpdate();
}

void CTransformToolbar::OnApplyChildrenCheckClick(wxCommandEvent&)
{
    m_settings.ApplyToChildren = m_childrenCheck->GetValue();
    SendSettingsUpdate();
}

void CTransformToolbar::OnApplyFeaturesCheckClick(wxCommandEvent&)
{
    m_settings.ApplyToFeatures = m_featuresCheck->GetValue();
    SendSettingsUpdate();
}

void CTransformToolbar::OnScaleWidthCheckClick(wxCommandEvent&)
{
    m_settings.ScaleWidths = m_scaleWidthsCheck->GetValue();
    SendSettingsUpdate();
}

void CTransformToolbar::OnItemSelectionCheckClick(wxCommandEvent&)
{
    m_settings.ItemSelection = m_itemSelectionCheck->GetValue();
    // Keeps the same rule as UpdateToolBar: the options button is open only while the filter is
    // on.
    m_itemOptionsButton->Enable(m_settings.ItemSelection);
    SendSettingsUpdate();
}

void CTransformToolbar::OnItemOptionButtonClick(wxCommandEvent&)
{
    // The host gives the bar no colour theme: the dialog takes the light one.
    CSelectionItemOptionsDlg dialog(APP_THEME_LIGHT, nullptr, 8999, _("Item Options"), wxDefaultPosition,
                                    wxSize(400, 300), wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
    // The dialog starts from the record's types, and its choice is copied back only on OK. Closing
    // it any other way leaves the record untouched and sends nothing.
    dialog.SetSelectedItemTypes(m_settings.SelectionItemTypes);
    dialog.UpdateUI();
    if (dialog.ShowModal() != wxID_OK)
        return;
    m_settings.SelectionItemTypes = dialog.GetSelectedItemTypes();
    SendSettingsUpdate();
}

// Settles the angle when the user leaves the field. OnRotateEditUpdated has normally taken a valid
// angle by then, so the first branch is mainly for values out of range: "400" brings up the
// message, becomes 360 and is sent.
void CTransformToolbar::RotationFocusLost()
{
    const wxString message = _("A value between ") + wxString(L"0\u00b0") + _(" and ") + wxString(L"360\u00b0") +
                             _(" is required. Replaced with closest value.");
    const wxString text = m_rotationCombo->GetValue();
    double angle = ReadNumber(text);
    if (std::fabs(angle - m_settings.RotationAngle) > 0.01 && !text.empty()) {
        if (angle < 0.0) {
            wxMessageBox(message, "Veltrana", wxOK | wxICON_ERROR, nullptr);
            angle = 0.0;
        } else if (angle > 360.0) {
            wxMessageBox(message, "Veltrana", wxOK | wxICON_ERROR, nullptr);
            angle = 360.0;
        }
        // Stored before the text is set, so that the text event finds no change and does not send
        // the record a second time.
        m_settings.RotationAngle = angle;
        m_rotationCombo->SetValue(FormatAngle(angle));
        SendSettingsUpdate();
    } else {
        // Restores the stored angle in its full format: "45" becomes "45.00°", and an emptied
        // field gets its last angle back.
        m_rotationCombo->SetValue(FormatAngle(m_settings.RotationAngle));
    }
}

void CTransformToolbar::SizeFocusLost(bool height)
{
    // A field the bar has just emptied and disabled (no selection, no resizing) loses the focus
    // without the user's text in it: it takes nothing.
    if (!Field(height)->IsEnabled())
        return;
    // An unusable unit gives NAN and leaves everything alone, as does text that still gives the
    // stored size.
    const double pixels = PixelsFromTyped(ReadNumber(Field(height)->GetValue()), Unit(height), height);
    if (!std::isfinite(pixels) || pixels == Size(height))
        return;
    // SizeTyped passes over sizes under the minimum because more digits may follow; here the entry
    // is finished, so it is raised instead. "5" in pixels becomes 10, and so does an emptied
    // field, which reads as 0.
    Size(height) = std::max(pixels, kMinimumSize);
    Field(height)->SetValue(FormatSize(ShownValue(Size(height), Unit(height), height), Unit(height)));
    SendSettingsUpdate();
}

// One handler serves the three bound fields and picks the action by the id of the field that lost
// the focus.
void CTransformToolbar::OnKillFocus(wxFocusEvent& event)
{
    switch (event.GetId()) {
    case ID_ROTATION: RotationFocusLost(); break;
    case ID_WIDTH: SizeFocusLost(false); break;
    case ID_HEIGHT: SizeFocusLost(true); break;
    default: break;
    }
    // Passes the event on so that the control's own focus handling still runs.
    event.Skip();
}

// The size is stored first because SetSizedBitmaps loads by it, and only then can the new image go
// onto the button. SetAppColorTemp follows the same order.
void CTransformToolbar::SetUISize(UISize size)
{
    m_uiSize = size;
    SetSizedBitmaps();
    SetBitmapsToButtons();
}

void CTransformToolbar::SetAppColorTemp(AppColorTemp temperature)
{
    m_colorTemp = temperature;
    SetSizedBitmaps();
    SetBitmapsToButtons();
}

void CTransformToolbar::SetSizedBitmaps()
{
    // The names, the loaded images and the buttons in SetBitmapsToButtons match by position, so
    // another image needs an entry in each and a higher count in both calls.
    static const char* const names[1] = {"Lock"};
    LoadToolbarImages(m_uiSize, m_colorTemp, names, 1, &m_lockImage);
}

void CTransformToolbar::SetBitmapsToButtons()
{
    // Lets the look be set before the controls exist; the loaded image then waits in m_lockImage
    // until CreateControls makes the toggle.
    if (m_lockToggle == nullptr)
        return;
    wxAnyButton* buttons[1] = {m_lockToggle};
    PutImagesOnButtons(this, buttons, &m_lockImage, 1);
}
