/*
 * Lets the user place a guideline by typing or sliding a position, which is held in map pixels
 * whatever unit is shown. Text from the field goes through TextPixels into m_position, and
 * PixelsText formats it back, so changing the unit rewrites the texts but not the position. While
 * typing, values outside the map are ignored; leaving the field or turning the line runs
 * CheckPosition, which clamps. The map size and resolution have to be set before the dialog
 * initialises, because the labels and the slider range are computed then.
 */
#include "dialogs/overlays/AddGuidelineDlg.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include "controls/ComboSlider.h"
#include "dialogs/common/DialogColours.h"
#include "dialogs/common/LeaveField.h"
#include "dialogs/common/DecimalPoint.h"
#include "dialogs/common/TypedNumber.h"

wxBEGIN_EVENT_TABLE(CAddGuidelineDlg, wxDialog)
    EVT_INIT_DIALOG(CAddGuidelineDlg::OnInitDialog)
    EVT_CHOICE(ID_UNITS, CAddGuidelineDlg::OnUnitsChoiceSelected)
    EVT_TEXT(ID_POSITION, CAddGuidelineDlg::OnPositionTextTextUpdated)
    EVT_RADIOBUTTON(ID_HORIZONTAL, CAddGuidelineDlg::OnHorzRadioSelected)
    EVT_RADIOBUTTON(ID_VERTICAL, CAddGuidelineDlg::OnVertRadioSelected)
    EVT_BUTTON(wxID_OK, CAddGuidelineDlg::OnOkClick)
    EVT_BUTTON(wxID_CANCEL, CAddGuidelineDlg::OnCancelClick)
wxEND_EVENT_TABLE()

namespace {

constexpr double kInchPerCm = 0.3937007874015748;
// Indexed by m_units and appended to the choice in this order, so the selection index is the unit.
const char* const kUnitNames[] = {"px", "in", "cm", "mm"};

} // namespace

CAddGuidelineDlg::CAddGuidelineDlg(AppColorTheme theme, wxWindow* parent, wxWindowID id, const wxString& title,
                                   const wxPoint& pos, const wxSize& size, long style)
    : m_colorTheme(theme)
{
    Create(parent, id, title, pos, size, style);
}

bool CAddGuidelineDlg::Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                              const wxSize& size, long style)
{
    // Stops command events of the controls from travelling on to the parent window.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    wxDialog::Create(parent, id, title, pos, size, style, "dialog");
    CreateControls();
    if (GetSizer() != nullptr)
        GetSizer()->SetSizeHints(this);
    Centre();
    return true;
}

void CAddGuidelineDlg::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);

    auto* sizeBox = new wxStaticBox(this, wxID_ANY, _("Current Map Size"));
    auto* sizeRow = new wxStaticBoxSizer(sizeBox, wxHORIZONTAL);
    top->Add(sizeRow, 0, wxEXPAND | wxALL, 5);
    m_widthLabel = new wxStaticText(sizeBox, wxID_STATIC, _("Width: ---- px"));
    sizeRow->Add(m_widthLabel, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_heightLabel = new wxStaticText(sizeBox, wxID_STATIC, _("Height: ---- px"));
    sizeRow->Add(m_heightLabel, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    sizeRow->Add(new wxStaticText(sizeBox, wxID_STATIC, _("Units:")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_unitChoice = new wxChoice(sizeBox, ID_UNITS);
    sizeRow->Add(m_unitChoice, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    auto* positionRow = new wxBoxSizer(wxHORIZONTAL);
    top->Add(positionRow, 0, wxALL, 5);
    positionRow->Add(new wxStaticText(this, wxID_STATIC, _("Position:")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_positionField = new wxComboSlider(this, ID_POSITION, wxEmptyString);
    m_positionField->FitToText("00000.00 mm");
    positionRow->Add(m_positionField, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    positionRow->AddSpacer(10);
    m_horizontal = new wxRadioButton(this, ID_HORIZONTAL, _("Horizontal"), wxDefaultPosition, wxDefaultSize,
                                     wxRB_GROUP);
    positionRow->Add(m_horizontal, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_vertical = new wxRadioButton(this, ID_VERTICAL, _("Vertical"));
    positionRow->Add(m_vertical, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    top->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 5);
    auto* ok = new wxButton(this, wxID_OK, _("OK"));
    ok->SetDefault();
    buttons->Add(ok, 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Cancel")), 0, wxALL, 5);

    // Focus events do not propagate to the parent as command events do, so the event table would
    // not see this one; it is bound on the field itself.
    m_positionField->Bind(wxEVT_KILL_FOCUS, &CAddGuidelineDlg::OnKillFocus, this, ID_POSITION);
    ApplyDialogColours(this, m_colorTheme);
}

wxString CAddGuidelineDlg::GetUnitString() const
{
    return m_units >= 1 && m_units <= 3 ? kUnitNames[m_units] : kUnitNames[0];
}

double CAddGuidelineDlg::ToPixels(double value) const
{
    const double r = m_mapResolution;
    switch (m_units) {
    case 1: return value * r;
    case 2: return value * r * kInchPerCm;
    case 3: return value / 10.0 * kInchPerCm * r;
    default: return value;
    }
}

// Inverse of ToPixels: 300 pixels at 300 per inch are 1 in, 2.54 cm or 25.4 mm.
double CAddGuidelineDlg::FromPixels(double pixels) const
{
    const double r = m_mapResolution;
    switch (m_units) {
    case 1: return pixels / r;
    case 2: return pixels / r / kInchPerCm;
    case 3: return pixels / r / kInchPerCm * 10.0;
    default: return pixels;
    }
}

// Pixels are cut to whole numbers and other units rounded to two decimals, so the text can be less
// exact than the position behind it.
wxString CAddGuidelineDlg::PixelsText(double pixels) const
{
    if (m_units < 1 || m_units > 3)
        return wxString::Format("%d %s", TruncToInt(pixels), "px");
    return wxString::Format("%0.2f %s", FromPixels(pixels), GetUnitString());
}

// Comparing with the shown text first keeps rounding out of the position: 100 px at 300 per inch
// shows as "0.33 in", which would read back as 99 px.
double CAddGuidelineDlg::TextPixels(const wxString& text) const
{
    if (text == PixelsText(m_position))
        return m_position;
    return ToPixels(TypedDoubleEitherPoint(text));
}

// SetValue raises a text event; the flag lets OnPositionTextTextUpdated tell it from typing.
void CAddGuidelineDlg::WritePosition(const wxString& text)
{
    m_writing = true;
    m_positionField->SetValue(text);
    m_writing = false;
}

void CAddGuidelineDlg::UnitValueTextUpdate()
{
    if (m_units < 1 || m_units > 3) {
        m_widthLabel->SetLabel(wxString::Format("%s%d %s", _("Width: "), m_mapSize.GetWidth(), "px"));
        m_heightLabel->SetLabel(wxString::Format("%s%d %s", _("Height: "), m_mapSize.GetHeight(), "px"));
    } else {
        m_widthLabel->SetLabel(
            wxString::Format("%s%0.2f %s", _("Width: "), FromPixels(m_mapSize.GetWidth()), GetUnitString()));
        m_heightLabel->SetLabel(
            wxString::Format("%s%0.2f %s", _("Height: "), FromPixels(m_mapSize.GetHeight()), GetUnitString()));
    }
    // Written through WritePosition, so reformatting leaves m_position as it was.
    WritePosition(PixelsText(m_position));
    Layout();
}

// The range is in whole pixels in every unit, and its upper end changes with the line's direction.
void CAddGuidelineDlg::SetSliderRange()
{
    m_positionField->SetRange(0, Bound());
}

void CAddGuidelineDlg::OnInitDialog(wxInitDialogEvent& event)
{
    for (const char* name : kUnitNames)
        m_unitChoice->Append(name);
    m_unitChoice->SetSelection(m_units);
    UnitValueTextUpdate();
    m_vertical->SetValue(m_lineVertical);
    m_horizontal->SetValue(!m_lineVertical);
    SetSliderRange();
    event.Skip();
}

// Only the display changes; m_position stays in pixels.
void CAddGuidelineDlg::OnUnitsChoiceSelected(wxCommandEvent&)
{
    m_units = m_unitChoice->GetSelection();
    UnitValueTextUpdate();
}

void CAddGuidelineDlg::OnPositionTextTextUpdated(wxCommandEvent&)
{
    if (m_writing)
        return;
    // the slider works in whole pixels: its moves only mean something while the unit is px
    if (m_positionField->IsSliderShown() && m_units != 0)
        return;
    // A value outside the map stays in the field without a message, as it may be half typed;
    // OnKillFocus deals with it later.
    const double p = TextPixels(m_positionField->GetValue());
    if (p != m_position && p >= 0.0 && p <= Bound())
        m_position = p;
}

// Below zero becomes 0 silently, past the bound becomes the bound with a message. The field is
// rewritten in each case.
void CAddGuidelineDlg::CheckPosition(double p)
{
    if (p < 0.0) {
        m_position = 0.0;
    } else if (p <= Bound()) {
        m_position = p;
    } else {
        m_position = Bound();
        wxMessageBox(_("Guideline position can not be past the edge of the map."), "Veltrana", wxOK, this);
    }
    WritePosition(PixelsText(m_position));
}

// A horizontal line is bounded by the map height: on an 800 x 600 map, position 700 of a vertical
// line drops to 600 with the message.
void CAddGuidelineDlg::OnHorzRadioSelected(wxCommandEvent&)
{
    m_lineVertical = false;
    SetSliderRange();
    // the new bound holds for the position already there, as leaving the field would check it
    if (m_position > Bound())
        CheckPosition(m_position);
}

// Here the bound becomes the map width.
void CAddGuidelineDlg::OnVertRadioSelected(wxCommandEvent&)
{
    m_lineVertical = true;
    SetSliderRange();
    if (m_position > Bound())
        CheckPosition(m_position);
}

void CAddGuidelineDlg::OnKillFocus(wxFocusEvent& event)
{
    event.Skip();
    if (event.GetId() != ID_POSITION || DialogEnded(this))
        return;
    const double p = TextPixels(m_positionField->GetValue());
    // An unchanged value is still rewritten to restore the format, so "50" becomes "50 px".
    if (p == m_position)
        WritePosition(PixelsText(p));
    else
        CheckPosition(p);
}

void CAddGuidelineDlg::OnOkClick(wxCommandEvent&)
{
    // Has to come before EndModal, because OnKillFocus does nothing once DialogEnded reports true.
    LeaveFieldFor(FindWindow(wxID_OK));
    EndModal(wxID_OK);
}

// Values typed so far remain in m_position, so a caller has to go by the modal result.
void CAddGuidelineDlg::OnCancelClick(wxCommandEvent&)
{
    EndModal(wxID_CANCEL);
}
