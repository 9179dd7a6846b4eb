#include "dialogs/app/MissingFontDlg.h"

#include <algorithm>
#include <wx/button.h>
#include <wx/control.h>
#include <wx/dcclient.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include "controls/FontChoice.h"
#include "dialogs/common/DialogColours.h"
#include "dialogs/common/ScreenFit.h"

wxIMPLEMENT_DYNAMIC_CLASS(CMissingFontDlg, wxDialog);

wxBEGIN_EVENT_TABLE(CMissingFontDlg, wxDialog)
    EVT_COMBOBOX(CMissingFontDlg::ID_FONT_LIST, CMissingFontDlg::OnFontOptionsSelected)
    EVT_BUTTON(CMissingFontDlg::ID_OK, CMissingFontDlg::OnButtonClick)
    EVT_CHAR_HOOK(CMissingFontDlg::OnCharHook)
wxEND_EVENT_TABLE()

CMissingFontDlg::CMissingFontDlg(AppColorTheme theme, wxWindow* parent, wxWindowID id, const wxString& title,
                                 const wxPoint& pos, const wxSize& size, long style)
    : m_replacement("Times New Roman"), m_colorTheme(theme)
{
    Create(parent, id, title, pos, size, style);
}

bool CMissingFontDlg::Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                             const wxSize& size, long style)
{
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    wxDialog::Create(parent, id, title, pos, size, style);
    CreateControls();
    ApplyDialogColours(this, m_colorTheme, 2);
    m_list->SetTrueTypeOnly(true);
    m_list->LoadFontNames();
    SelectReplacement();
    m_mainSizer->SetSizeHints(this);
    Centre(wxBOTH);
    return true;
}

void CMissingFontDlg::CreateControls()
{
    m_mainSizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(m_mainSizer);
    m_message = new wxStaticText(this, wxID_STATIC,
                                 _("One or more labels are using a font that is not installed on this device."));
    m_mainSizer->Add(m_message, 0, wxALL, 5);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    m_mainSizer->Add(row, 0, wxEXPAND | wxALL, 5);
    m_list = new wxFontChoice(this, ID_FONT_LIST, wxEmptyString, wxDefaultPosition, wxSize(250, -1), 0, nullptr,
                              wxCB_READONLY);
    row->Add(m_list, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    row->Add(10, 0, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_ok = new wxButton(this, ID_OK, _("OK"));
    row->Add(m_ok, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
}

void CMissingFontDlg::SelectReplacement()
{
    const int index = m_list->FindString(m_replacement, false);
    m_list->SetSelection(index == wxNOT_FOUND ? 0 : index);
}

void CMissingFontDlg::SetFont(const wxString& name)
{
    m_missing = name;
    const wxString before = _("One or more labels are using the font ");
    const wxString after =
        _(". This font is not installed on this device. \n\rPlease select a new font for these labels.");
    // A map may name a font of any length: the name is shortened in its middle where the message
    // would otherwise run past the screen and take the OK button out of reach.
    wxClientDC dc(m_message);
    dc.SetFont(m_message->GetFont());
    const int margins = 60;   // the dialog's borders and frame
    const int room = ScreenAreaOf(this).width - margins - dc.GetTextExtent(before + after.BeforeFirst('\n')).x;
    const wxString shown =
        dc.GetTextExtent(name).x <= room ? name : wxControl::Ellipsize(name, dc, wxELLIPSIZE_MIDDLE, std::max(room, 100));
    m_message->SetLabel(before + shown + after);
    SelectReplacement();
    m_mainSizer->SetSizeHints(this);
    // grown for a longer name, it is moved back onto the screen where it would run past it
    const wxRect area = ScreenAreaOf(this);
    const wxRect rect = GetRect();
    if (!area.Contains(rect)) {
        const int x = std::max(area.x, std::min(rect.x, area.GetRight() + 1 - rect.width));
        const int y = std::max(area.y, std::min(rect.y, area.GetBottom() + 1 - rect.height));
        Move(x, y);
    }
}

void CMissingFontDlg::OnFontOptionsSelected(wxCommandEvent&)
{
    m_replacement = m_list->GetSelectedFont();
}

void CMissingFontDlg::OnButtonClick(wxCommandEvent&)
{
    // A replacement the list lacks shows the first entry: OK takes what is shown.
    const wxString shown = m_list->GetSelectedFont();
    if (!shown.empty())
        m_replacement = shown;
    EndModal(wxID_OK);
}

void CMissingFontDlg::OnCharHook(wxKeyEvent& event)
{
    // Without a Cancel button the toolkit gives Escape no meaning here: it closes the dialog as
    // the close box does.
    if (event.GetKeyCode() == WXK_ESCAPE) {
        Close();
        return;
    }
    event.Skip();
}
