/*
 * Runs a modal dialog around one number, m_zoom, which the field and the quick buttons change and
 * the owner reads back. Text events take a number only while it is in range, whereas leaving the
 * field and pressing OK both go through SetZoomFromEdit, which forces it into range. Cancel does
 * not restore m_zoom, so the result counts only when the dialog ended with wxID_OK.
 */
#include "dialogs/edit/ZoomToDlg.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include "controls/ComboSlider.h"
#include "dialogs/common/DialogColours.h"
#include "dialogs/common/DecimalPoint.h"

wxIMPLEMENT_DYNAMIC_CLASS(CZoomToDlg, wxDialog);

wxBEGIN_EVENT_TABLE(CZoomToDlg, wxDialog)
    EVT_TEXT(CZoomToDlg::ID_ZOOM_COMBO, CZoomToDlg::OnCustomZoomUpdated)
    EVT_BUTTON(CZoomToDlg::ID_FIFTY, CZoomToDlg::OnFiftyZoomClick)
    EVT_BUTTON(CZoomToDlg::ID_HUNDRED, CZoomToDlg::OnHundredZoomClick)
    EVT_BUTTON(CZoomToDlg::ID_TWO_HUNDRED, CZoomToDlg::OnTwohundredZoomClick)
    EVT_BUTTON(CZoomToDlg::ID_OK, CZoomToDlg::OnOkButtonClick)
wxEND_EVENT_TABLE()

namespace {

// CreateControls gives the field the same bounds as plain numbers, so change both places together.
constexpr double kLeast = 5.0;
constexpr double kMost = 2000.0;

// Rounds to two decimals: 66.666 becomes "66.67%", and a number read back from the field is the
// rounded one.
wxString PercentText(double percent)
{
    return wxString::Format("%.2f%%", percent);
}

} // namespace

CZoomToDlg::CZoomToDlg(AppColorTheme theme, wxWindow* parent, wxWindowID id, const wxString& title,
                       const wxPoint& pos, const wxSize& size, long style)
    : m_colorTheme(theme)
{
    Create(parent, id, title, pos, size, style);
}

bool CZoomToDlg::Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                        const wxSize& size, long style)
{
    // Command events from the controls stop at this dialog instead of climbing to the parent's
    // handlers.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    wxDialog::Create(parent, id, title, pos, size, style);
    CreateControls();
    // Needs the sizer that CreateControls installs. It fits the window to its contents, whatever
    // size was passed in, so centring has to come after it.
    GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
    return true;
}

void CZoomToDlg::CreateControls()
{
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    SetSizer(sizer);

    auto* left = new wxBoxSizer(wxVERTICAL);
    sizer->Add(left, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    auto* fieldRow = new wxBoxSizer(wxHORIZONTAL);
    left->Add(fieldRow, 0, wxALL, 5);
    fieldRow->Add(new wxStaticText(this, wxID_STATIC, _("Zoom to")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_combo = new wxComboSlider(this, ID_ZOOM_COMBO, "100%");
    fieldRow->Add(m_combo, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    auto* quickRow = new wxBoxSizer(wxHORIZONTAL);
    left->Add(quickRow, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    m_fifty = new wxButton(this, ID_FIFTY, "50%", wxDefaultPosition, wxSize(50, -1));
    quickRow->Add(m_fifty, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_hundred = new wxButton(this, ID_HUNDRED, "100%", wxDefaultPosition, wxSize(50, -1));
    quickRow->Add(m_hundred, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_twoHundred = new wxButton(this, ID_TWO_HUNDRED, "200%", wxDefaultPosition, wxSize(50, -1));
    quickRow->Add(m_twoHundred, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    auto* right = new wxBoxSizer(wxVERTICAL);
    sizer->Add(right, 0, wxALL, 5);
    // The id is the dialog's own, not wxID_OK, so OnOkButtonClick has to end the dialog itself.
    // Cancel has the standard id, which wxDialog handles.
    m_ok = new wxButton(this, ID_OK, _("OK"));
    m_ok->SetDefault();   // Enter in the field presses OK
    right->Add(m_ok, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    m_cancel = new wxButton(this, wxID_CANCEL, _("Cancel"));
    right->Add(m_cancel, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    // Focus events do not climb to the parent window, so this is bound on the field itself rather
    // than listed in the event table.
    m_combo->Bind(wxEVT_KILL_FOCUS, &CZoomToDlg::OnKillFocus, this);
    m_combo->SetRange(5, 2000);
    m_combo->SetUnits("%");
    ApplyDialogColours(this, m_colorTheme, 1);
    // The dialog opens with the keyboard in the field, its text selected, so that the user types
    // the percentage at once (the toolkit would give the focus to the default button).
    Bind(wxEVT_INIT_DIALOG, [this](wxInitDialogEvent& event) {
        event.Skip();
        m_combo->SetFocus();
        m_combo->SelectAll();
    });
    m_controlsReady = true;
}

void CZoomToDlg::SetZoomStatus(float percent)
{
    m_zoom = percent;
    m_combo->SetValue(PercentText(percent));
}

void CZoomToDlg::OnCustomZoomUpdated(wxCommandEvent&)
{
    // A text event sent while the field is still being constructed would arrive before m_combo is
    // assigned.
    if (m_combo == nullptr)
        return;
    const double typed = TypedDoubleEitherPoint(m_combo->GetValue());
    // Typing 150 passes through 1, which is below 5 and ignored, then 15 and 150, which are both
    // taken. The text is left alone here so that typing is not disturbed.
    if (typed != m_zoom && typed >= kLeast && typed <= kMost)
        m_zoom = typed;
}

void CZoomToDlg::SetZoomFromEdit()
{
    double typed = TypedDoubleEitherPoint(m_combo->GetValue());
    if (typed == m_zoom)
        return;
    // A typed 3 becomes 5 and the field then reads "5.00%".
    if (typed < kLeast) {
        typed = kLeast;
        m_combo->SetValue(PercentText(typed));
    } else if (typed > kMost) {
        typed = kMost;
        m_combo->SetValue(PercentText(typed));
    }
    m_zoom = typed;
}

void CZoomToDlg::SetZoomFromQuickZoom(float percent)
{
    if (percent < kLeast || percent > kMost)
        return;
    // The field is written first: a text event from it could store the rounded number, and the
    // assignment after it puts the exact percentage in place.
    m_combo->SetValue(PercentText(percent));
    m_zoom = percent;
}

void CZoomToDlg::OnFiftyZoomClick(wxCommandEvent&)
{
    SetZoomFromQuickZoom(50.0f);
}

void CZoomToDlg::OnHundredZoomClick(wxCommandEvent&)
{
    SetZoomFromQuickZoom(100.0f);
}

void CZoomToDlg::OnTwohundredZoomClick(wxCommandEvent&)
{
    SetZoomFromQuickZoom(200.0f);
}

void CZoomToDlg::OnKillFocus(wxFocusEvent& event)
{
    if (m_controlsReady)
        SetZoomFromEdit();
    // Lets the control go on with its own focus handling.
    event.Skip();
}

void CZoomToDlg::OnOkButtonClick(wxCommandEvent&)
{
    // Enter can press OK while the focus is still in the field, so the text is taken here as well:
    // 3000 ends as 2000.
    SetZoomFromEdit();
    EndModal(wxID_OK);
}
