/*
 * Builds a modal dialog that names a missing font and keeps the replacement picked from a
 * read-only list. The list's event and ChooseFont both copy the list's selection into
 * m_replacement, while SelectReplacement goes the other way, from m_replacement to the list.
 */
#include "dialogs/MissingFontDlg.h"
#include <wx/button.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include "controls/FontChoice.h"

CMissingFontDlg::CMissingFontDlg(AppColorTheme theme, wxWindow* parent, wxWindowID id, const wxString& title,
                                 const wxPoint& pos, const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style),
      m_theme(theme)
{
    SetExtraStyle(GetExtraStyle() | wxWS_EX_BLOCK_EVENTS);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    m_message = new wxStaticText(this, wxID_STATIC,
                                 _("One or more labels are using a font that is not installed on this device."));
    sizer->Add(m_message, 0, wxALL, 5);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    m_list = new wxFontChoice(this, 9000, wxEmptyString, wxDefaultPosition, wxSize(250, -1), 0, nullptr,
                              wxCB_READONLY);
    row->Add(m_list, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // The stretching spacer takes the spare width and pushes OK to the right edge.
    row->Add(10, 0, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    auto* ok = new wxButton(this, 9001, _("OK"));
    ok->SetDefault();
    row->Add(ok, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    sizer->Add(row, 0, wxEXPAND | wxALL, 5);
    SetSizer(sizer);

    m_list->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) { m_replacement = m_list->GetSelectedFont(); });
    // 9001 is not a standard id that wxDialog closes on by itself, so the button has to end the
    // modal loop here.
    ok->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(wxID_OK); });

    // The filter is set before the names are loaded, and the names before one is selected.
    m_list->SetTrueTypeOnly(true);
    m_list->LoadFontNames();
    SelectReplacement();
    sizer->SetSizeHints(this);
    Centre(wxBOTH);
}

void CMissingFontDlg::SelectReplacement()
{
    m_list->SelectFont(m_replacement);
}

void CMissingFontDlg::SetFont(const wxString& name)
{
    m_missing = name;
    m_message->SetLabel(_("One or more labels are using the font ") + name +
                        _(". This font is not installed on this device. \n\rPlease select a new font for these labels."));
    SelectReplacement();
    // The new message can be longer or shorter, so the dialog is fitted again.
    GetSizer()->SetSizeHints(this);
}

void CMissingFontDlg::ChooseFont(const wxString& name)
{
    m_list->SelectFont(name);
    // Reads the name back from the list, so the replacement is what the list reports and not
    // necessarily the name passed in.
    m_replacement = m_list->GetSelectedFont();
}
