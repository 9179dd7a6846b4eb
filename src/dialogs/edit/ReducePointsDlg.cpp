/*
 * Lets the user type or step a number, checks it on OK and keeps it for the opener to read. The
 * text field holds the value being edited: the spin button only writes into it, and OK parses the
 * field, not the spin position. A number out of range is replaced in the field and the dialog
 * stays open, so the stored tolerance changes only together with a wxID_OK result.
 */
#include "dialogs/edit/ReducePointsDlg.h"

#include <algorithm>
#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include "dialogs/common/DialogColours.h"
#include "dialogs/common/DecimalPoint.h"
#include "dialogs/common/TypedNumber.h"

wxIMPLEMENT_DYNAMIC_CLASS(CReducePointsDlg, wxDialog);

// OK has an id of its own, so closing depends on the handler here; Cancel uses the standard id,
// which wxDialog handles itself.
wxBEGIN_EVENT_TABLE(CReducePointsDlg, wxDialog)
    EVT_SPIN(CReducePointsDlg::ID_RANGE_SPIN, CReducePointsDlg::OnSpinbuttonUpdated)
    EVT_BUTTON(CReducePointsDlg::ID_OK, CReducePointsDlg::OnButtonClick)
wxEND_EVENT_TABLE()

namespace {

// These limits and the spin button's range describe the same interval and have to change together.
constexpr double kLeast = 0.1;
constexpr double kMost = 8.0;

wxString RangeText(double value)
{
    return wxString::Format("%0.1f", value);
}

} // namespace

CReducePointsDlg::CReducePointsDlg(AppColorTheme theme, wxWindow* parent, wxWindowID id, const wxString& title,
                                   const wxPoint& pos, const wxSize& size, long style)
    : m_colorTheme(theme)
{
    Create(parent, id, title, pos, size, style);
}

bool CReducePointsDlg::Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                              const wxSize& size, long style)
{
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    wxDialog::Create(parent, id, title, pos, size, style);
    CreateControls();
    GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
    return true;
}

void CReducePointsDlg::CreateControls()
{
    m_mainSizer = new wxBoxSizer(wxHORIZONTAL);
    SetSizer(m_mainSizer);

    auto* left = new wxBoxSizer(wxVERTICAL);
    m_mainSizer->Add(left, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    auto* descriptionRow = new wxBoxSizer(wxHORIZONTAL);
    left->Add(descriptionRow, 0, wxALL, 5);
    m_description = new wxStaticText(
        this, wxID_STATIC, _("Reduce Points by deleting points within a certain pixel range of each other."));
    // Without the wrap, the sentence would stay on one line and stretch the dialog, which is
    // fitted to its contents.
    m_description->Wrap(250);
    descriptionRow->Add(m_description, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    auto* rangeRow = new wxBoxSizer(wxHORIZONTAL);
    left->Add(rangeRow, 0, wxALL, 5);
    m_rangeLabel = new wxStaticText(this, wxID_STATIC, _("Pixel Range Max"));
    rangeRow->Add(m_rangeLabel, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_field = new wxTextCtrl(this, ID_RANGE_FIELD, "1.0");
    rangeRow->Add(m_field, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_spin = new wxSpinButton(this, ID_RANGE_SPIN, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL);
    // The spin button holds whole numbers, so it counts tenths: 1 to 80 stand for 0.1 to 8.0, and
    // the start value 10 matches the field's "1.0".
    m_spin->SetRange(1, 80);
    m_spin->SetValue(10);
    rangeRow->Add(m_spin, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    auto* right = new wxBoxSizer(wxVERTICAL);
    m_mainSizer->Add(right, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_ok = new wxButton(this, ID_OK, _("OK"));
    m_ok->SetDefault();   // Enter in the field presses OK
    right->Add(m_ok, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    m_cancel = new wxButton(this, wxID_CANCEL, _("Cancel"));
    right->Add(m_cancel, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    ApplyDialogColours(this, m_colorTheme, 1);
}

void CReducePointsDlg::OnSpinbuttonUpdated(wxSpinEvent& event)
{
    // Position 25 gives 2.5; the clamp keeps rounding in the product from passing a limit.
    m_field->SetValue(RangeText(std::clamp(event.GetPosition() * 0.1, kLeast, kMost)));
}

void CReducePointsDlg::OnButtonClick(wxCommandEvent&)
{
    // the field starts as "1.0" and the spin button writes the language's form: either point is read
    const double value = TypedDoubleEitherPoint(m_field->GetValue());
    // Both limits are themselves accepted. Typing 9.5 puts 8.0 into the field and 0.05 puts 0.1;
    // the user then has to press OK again to accept the replacement.
    if (value > kMost || value < kLeast) {
        const wxString message = _("A value between ") + RangeText(kLeast) + _(" and ") + RangeText(kMost) +
                                 _(" is required. Replaced with closest value.");
        wxMessageBox(message, "Veltrana", wxOK, this);
        m_field->SetValue(RangeText(value > kMost ? kMost : kLeast));
        return;
    }
    // Stored before the modal loop ends, so the opener can read it as soon as ShowModal returns.
    m_tolerance = value;
    EndModal(wxID_OK);
}
