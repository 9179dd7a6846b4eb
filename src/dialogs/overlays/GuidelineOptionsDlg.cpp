/*
 * Loads a guideline record's line settings into four controls and writes each accepted edit back
 * into m_properties. The typing handlers store only numbers that lie in range and differ from the
 * record, and leave the text alone, so half-typed input is not corrected under the user's hands.
 * Correction waits for OnKillFocus, which clamps the number, reports the range and rewrites the
 * text with its unit; m_initialized holds that check back until OnInitDialog has filled the
 * fields. Edits stay in m_properties however the dialog ends, so the opener must take them only
 * after wxID_OK.
 */
#include "dialogs/overlays/GuidelineOptionsDlg.h"

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include "controls/ColourPickerInvalidCtrl.h"
#include "controls/ComboSlider.h"
#include "controls/LineStyleCombo.h"
#include "dialogs/common/DialogColours.h"
#include "dialogs/common/LeaveField.h"
#include "dialogs/common/TypedNumber.h"
#include "dialogs/overlays/OverlayDialogShared.h"

wxBEGIN_EVENT_TABLE(CGuidelineOptionsDlg, wxDialog)
    EVT_INIT_DIALOG(CGuidelineOptionsDlg::OnInitDialog)
    EVT_TEXT(ID_WIDTH, CGuidelineOptionsDlg::OnWidthTextTextUpdated)
    EVT_COMBOBOX(ID_STYLE, CGuidelineOptionsDlg::OnLinestyleChoiceSelected)
    EVT_COLOURPICKER_CHANGED(ID_COLOR, CGuidelineOptionsDlg::OnLineColorColourPickerChanged)
    EVT_TEXT(ID_OPACITY, CGuidelineOptionsDlg::OnOpacityTextTextUpdated)
    EVT_BUTTON(wxID_OK, CGuidelineOptionsDlg::OnOkClick)
    EVT_BUTTON(wxID_CANCEL, CGuidelineOptionsDlg::OnCancelClick)
wxEND_EVENT_TABLE()

namespace {

// Both ends are allowed values. The sliders, the typing handlers and the focus check share them,
// so a changed bound takes effect in all three.
constexpr int kWidthLow = 1, kWidthHigh = 10;
constexpr int kOpacityLow = 1, kOpacityHigh = 100;

} // namespace

CGuidelineOptionsDlg::CGuidelineOptionsDlg(AppColorTheme theme, AppColorTemp temperature, wxWindow* parent,
                                           wxWindowID id, const wxString& title, const wxPoint& pos,
                                           const wxSize& size, long style)
    : m_colorTemp(temperature), m_colorTheme(theme)
{
    Create(parent, id, title, pos, size, style);
}

bool CGuidelineOptionsDlg::Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                                  const wxSize& size, long style)
{
    // Keeps command events of the controls from travelling on to the parent window. CreateControls
    // must come before the sizer is asked for hints, since it installs the sizer.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    wxDialog::Create(parent, id, title, pos, size, style, "dialog");
    CreateControls();
    if (GetSizer() != nullptr)
        GetSizer()->SetSizeHints(this);
    Centre();
    return true;
}

void CGuidelineOptionsDlg::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    // Two rows of five cells: label, control, spacer, label, control. Cells fill in the order of
    // the Add calls, so a missing spacer would shift the controls after it.
    auto* grid = new wxFlexGridSizer(2, 5, 0, 0);
    top->Add(grid, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    grid->Add(new wxStaticText(this, wxID_STATIC, _("Width")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_width = new wxComboSlider(this, ID_WIDTH, wxEmptyString);
    m_width->FitToText("10 px");
    grid->Add(m_width, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    grid->AddSpacer(10);
    grid->Add(new wxStaticText(this, wxID_STATIC, _("Style")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_style = new CLineStyleCombo(this, ID_STYLE, wxEmptyString, wxDefaultPosition, wxSize(120, -1), 0, nullptr,
                                  wxCB_READONLY);
    grid->Add(m_style, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    grid->Add(new wxStaticText(this, wxID_STATIC, _("Color")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_color = new wxColourPickerInvalidCtrl(m_colorTheme, m_colorTemp, this, ID_COLOR, defaultColor);
    grid->Add(m_color, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    grid->AddSpacer(10);
    grid->Add(new wxStaticText(this, wxID_STATIC, _("Opacity")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_opacity = new wxComboSlider(this, ID_OPACITY, wxEmptyString);
    m_opacity->FitToText("100%");
    grid->Add(m_opacity, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    top->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 5);
    auto* ok = new wxButton(this, wxID_OK, _("OK"));
    ok->SetDefault();
    buttons->Add(ok, 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Cancel")), 0, wxALL, 5);

    // Focus events do not propagate to the parent, so an entry in the event table would miss them;
    // each number field gets its own binding.
    m_width->Bind(wxEVT_KILL_FOCUS, &CGuidelineOptionsDlg::OnKillFocus, this);
    m_opacity->Bind(wxEVT_KILL_FOCUS, &CGuidelineOptionsDlg::OnKillFocus, this);
    ApplyDialogColours(this, m_colorTheme);
}

void CGuidelineOptionsDlg::OnInitDialog(wxInitDialogEvent& event)
{
    m_width->SetRange(kWidthLow, kWidthHigh);
    m_width->SetUnits("px");
    m_opacity->SetRange(kOpacityLow, kOpacityHigh);
    m_opacity->SetUnits("%");
    // Entry order is the dash style number: OnLinestyleChoiceSelected turns the index straight
    // into an OutlineStyle.
    for (const char* entry : kLineStyleEntries)
        m_style->Append(entry);
    m_style->SetSelection(0);

    const CPropertyOutline line = m_properties.GetLineProperties();
    m_width->SetValue(line.IsEditingAllowed(CPropertyOutline::FLAG_SIZE) ? PixelText(line.GetSize()) : wxString());
    m_opacity->SetValue(line.IsEditingAllowed(CPropertyOutline::FLAG_OPACITY) ? PercentText(line.GetOpacity())
                                                                               : wxString());
    m_style->SetSelection(line.IsEditingAllowed(CPropertyOutline::FLAG_STYLE) ? int(line.GetStyle()) : -1);
    if (line.IsEditingAllowed(CPropertyOutline::FLAG_COLOR)) {
        const Gdiplus::Color c = line.GetColor();
        m_color->SetColour(wxColour(c.GetR(), c.GetG(), c.GetB()));
    } else {
        m_color->SetInvalidColor();
    }
    m_initialized = true;
    event.Skip();
}

void CGuidelineOptionsDlg::OnWidthTextTextUpdated(wxCommandEvent&)
{
    const int n = TypedInt(m_width->GetValue());
    CPropertyOutline line = m_properties.GetLineProperties();
    // A number equal to the stored one is dropped here even when the width is still undecided;
    // OnKillFocus settles that case. Typing 10 passes through 1, which is in range and stored
    // first, then replaced by 10.
    if (n < kWidthLow || n > kWidthHigh || n == line.GetSize())
        return;
    line.SetSize(n);
    m_properties.SetLineProperties(line);
}

void CGuidelineOptionsDlg::OnOpacityTextTextUpdated(wxCommandEvent&)
{
    const int n = TypedInt(m_opacity->GetValue());
    CPropertyOutline line = m_properties.GetLineProperties();
    // Out-of-range input stays in the field while the record keeps the last number accepted:
    // typing 150 stores 1 and then 15, and 15 remains until the field is left and the value
    // becomes 100.
    if (n < kOpacityLow || n > kOpacityHigh || n == line.GetOpacity())
        return;
    line.SetOpacity(n);
    m_properties.SetLineProperties(line);
}

void CGuidelineOptionsDlg::OnLinestyleChoiceSelected(wxCommandEvent&)
{
    const int index = m_style->GetSelection();
    if (index < 0)
        return;
    CPropertyOutline line = m_properties.GetLineProperties();
    line.SetStyle(OutlineStyle(index));
    m_properties.SetLineProperties(line);
}

void CGuidelineOptionsDlg::OnLineColorColourPickerChanged(wxColourPickerEvent&)
{
    const wxColour c = m_color->GetColour();
    CPropertyOutline line = m_properties.GetLineProperties();
    // Alpha stays 255 because the opacity is kept as a separate percentage.
    line.SetColor(Gdiplus::Color(255, c.Red(), c.Green(), c.Blue()));
    m_properties.SetLineProperties(line);
}

void CGuidelineOptionsDlg::OnKillFocus(wxFocusEvent& event)
{
    // Skipped first so that the control's own focus handling runs on every return path.
    event.Skip();
    if (!m_initialized || DialogEnded(this))
        return;
    const bool width = event.GetId() == ID_WIDTH;
    if (!width && event.GetId() != ID_OPACITY)
        return;
    wxComboSlider* field = width ? m_width : m_opacity;
    const unsigned int bit = width ? CPropertyOutline::FLAG_SIZE : CPropertyOutline::FLAG_OPACITY;
    const int low = width ? kWidthLow : kOpacityLow, high = width ? kWidthHigh : kOpacityHigh;
    auto format = [width](int v) { return width ? PixelText(v) : PercentText(v); };

    CPropertyOutline line = m_properties.GetLineProperties();
    const wxString text = field->GetValue();
    // An empty field that was never decided stays undecided; merely passing through it must not
    // force a value.
    if (text.empty() && !line.IsEditingAllowed(bit))
        return;
    int n = TypedInt(text);
    const int stored = width ? line.GetSize() : line.GetOpacity();
    // an undecided value never equals what was typed: the typed value is decided now
    if (n == stored && line.IsEditingAllowed(bit)) {
        field->ChangeValue(format(n));
        return;
    }
    if (n < low || n > high) {
        // Reached only when out of range, so a number that is not below low must be above high:
        // for the width, 0 becomes 1 and 15 becomes 10.
        n = n < low ? low : high;
        wxMessageBox(RangeMessage(format(low), format(high)), "Veltrana", wxOK, this);
    }
    if (width)
        line.SetSize(n);
    else
        line.SetOpacity(n);
    m_properties.SetLineProperties(line);
    field->ChangeValue(format(n));
}

void CGuidelineOptionsDlg::OnOkClick(wxCommandEvent&)
{
    // The field is left while the dialog is still open: OnKillFocus drops its check once
    // DialogEnded reports true, so this call must come before EndModal.
    LeaveFieldFor(FindWindow(wxID_OK));
    EndModal(wxID_OK);
}

void CGuidelineOptionsDlg::OnCancelClick(wxCommandEvent&)
{
    EndModal(wxID_CANCEL);
}
