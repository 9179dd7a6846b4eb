/*
 * Builds the about box and the backer credits dialog it opens. Both classes are created in two
 * steps: the constructor stores the colour theme and calls Create, which makes the window, fills
 * it through CreateControls, then fits and centres it. The theme has to be stored first because
 * CreateControls colours the finished controls with it. The about box passes the same theme on to
 * the credits dialog, which reads its text from a file each time it is built.
 */
#include "dialogs/app/AboutDlg.h"

#include <wx/button.h>
#include <wx/filefn.h>
#include <wx/hyperlink.h>
#include <wx/log.h>
#include <wx/platinfo.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/textfile.h>
#include "archive/GlobalFunctions.h"
#include "archive/art/Thumbnails.h"
#include "controls/ResourceImages.h"
#include "dialogs/common/DialogColours.h"

// Run-time creation by class name uses the default constructors, so an object made that way has no
// window until Create is called.
wxIMPLEMENT_DYNAMIC_CLASS(CAboutDlg, wxDialog);
wxIMPLEMENT_DYNAMIC_CLASS(CBackersDlg, wxDialog);

wxBEGIN_EVENT_TABLE(CAboutDlg, wxDialog)
    EVT_BUTTON(CAboutDlg::ID_BACKER_BUTTON, CAboutDlg::OnBackerButtonClick)
wxEND_EVENT_TABLE()

namespace {

const char kWebSite[] = "https://www.ferrowyn.example/veltrana";

} // namespace

CAboutDlg::CAboutDlg(AppColorTheme theme, wxWindow* parent, wxWindowID id, const wxString& caption,
                     const wxPoint& pos, const wxSize& size, long style)
    : m_colorTheme(theme)
{
    // The base class was default-constructed, so the window does not exist before this call.
    Create(parent, id, caption, pos, size, style);
}

bool CAboutDlg::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                       const wxSize& size, long style)
{
    // Set before the window is created; it keeps command events from the controls from travelling
    // on to the parent window.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    wxDialog::Create(parent, id, caption, pos, size, style);
    CreateControls();
    // Needs the sizer that CreateControls installs. It fits the dialog to its contents and makes
    // that the minimum size, so centring comes afterwards.
    GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
    return true;
}

void CAboutDlg::CreateControls()
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(sizer);

    const wxBitmap logo = LoadResourceImage("/Logos/LargeLogo", wxSize(200, 200));
    m_logo = new wxStaticBitmap(this, wxID_STATIC, LoadDIPImage(logo, GetContentScaleFactor()));
    sizer->Add(m_logo, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    m_backerButton = new wxButton(this, ID_BACKER_BUTTON, _("Backer Credits"));
    sizer->Add(m_backerButton, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    // Placeholder text, shown until SetVersionNumber replaces it.
    m_versionText = new wxStaticText(this, wxID_STATIC, _("Version 1.0"));
    sizer->Add(m_versionText, 0, wxALIGN_LEFT | wxALL, 5);

    m_copyrightText = new wxStaticText(this, wxID_STATIC, _(L"Copyright \u00a9 2026 Ferrowyn Software."));
    sizer->Add(m_copyrightText, 0, wxALIGN_LEFT | wxALL, 5);
    m_rightsText = new wxStaticText(this, wxID_STATIC, _("All rights reserved."));
    sizer->Add(m_rightsText, 0, wxALIGN_LEFT | wxALL, 5);

    auto* libraries = new wxStaticBoxSizer(new wxStaticBox(this, wxID_ANY, _("Supporting Libraries")), wxVERTICAL);
    sizer->Add(libraries, 0, wxEXPAND | wxALL, 5);
    // The text is a child of the static box itself, not of the dialog, as wxWidgets advises for
    // controls inside a box.
    m_librariesText = new wxStaticText(libraries->GetStaticBox(), wxID_STATIC, "wxWidgets\nGeographicLib\nlibHaru\nagg");
    libraries->Add(m_librariesText, 0, wxALL, 5);

    // the credit the icon sets' licences ask for (the logo is one of their drawings)
    m_attributionText = new wxStaticText(this, wxID_STATIC,
                                         _(L"Icons: Game Icons by the contributors of game-icons.net (CC BY 3.0);\n"
                                           L"Tabler Icons by Pawe\u0142 Kuna (MIT licence)."));
    sizer->Add(m_attributionText, 0, wxALIGN_LEFT | wxALL, 5);

    m_hyperlink = new wxHyperlinkCtrl(this, ID_HYPERLINK, kWebSite, kWebSite, wxDefaultPosition, wxDefaultSize,
                                      wxHL_DEFAULT_STYLE);
    sizer->Add(m_hyperlink, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    // With the wxID_CANCEL id, wxDialog closes on this button and on Escape without a handler.
    m_closeButton = new wxButton(this, wxID_CANCEL, _("Close"));
    sizer->Add(m_closeButton, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    // The box opens with the keyboard on Close, so that Enter closes it: the first control of the
    // tab order is the button that opens the backer credits.
    Bind(wxEVT_INIT_DIALOG, [this](wxInitDialogEvent& event) {
        // Skip lets the normal dialog initialisation run as well.
        event.Skip();
        m_closeButton->SetFocus();
    });

    // Comes last, once every control has been created.
    ApplyDialogColours(this, m_colorTheme, 2);
}

void CAboutDlg::SetVersionNumber(const wxString& version)
{
    // Joins the version and the operating system name with a hyphen, so "2.1" becomes "2.1-"
    // followed by that name. The whole label is replaced, including the word "Version".
    m_versionNumber = version + "-" + wxPlatformInfo::Get().GetOperatingSystemIdName();
    m_versionText->SetLabel(m_versionNumber);
}

void CAboutDlg::OnBackerButtonClick(wxCommandEvent&)
{
    CBackersDlg backers(m_colorTheme, nullptr, 8999, _("Backers"));
    // Blocks until the credits are closed; the dialog is a local object and is destroyed on
    // return.
    backers.ShowModal();
}

CBackersDlg::CBackersDlg(AppColorTheme theme, wxWindow* parent, wxWindowID id, const wxString& caption,
                         const wxPoint& pos, const wxSize& size, long style)
    : m_colorTheme(theme)
{
    Create(parent, id, caption, pos, size, style);
}

bool CBackersDlg::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                         const wxSize& size, long style)
{
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    wxDialog::Create(parent, id, caption, pos, size, style);
    CreateControls();
    // As in the about box, this relies on the sizer set by CreateControls.
    GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
    return true;
}

void CBackersDlg::CreateControls()
{
    wxString credits;
    wxTextFile file;
    // The credits are looked up relative to the application's own folder, not the working
    // directory.
    const wxString path = GetApplicationPath() + "/" + "Documents" + "/" + "backers.txt";
    {
        // Silences wxWidgets' log messages inside this block only. A file that is absent or cannot
        // be opened leaves the credits empty, and the dialog still opens.
        wxLogNull quiet;
        if (wxFileExists(path) && file.Open(path)) {
            for (size_t i = 0; i < file.GetLineCount(); ++i)
                credits += file.GetLine(i) + "\n";
        }
    }

    m_sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(m_sizer);
    m_thanksText = new wxStaticText(this, wxID_STATIC, _("Our thanks to all our supporters that made this project possible."));
    m_sizer->Add(m_thanksText, 0, wxALIGN_LEFT | wxALL, 5);
    // The fixed height of 500 keeps a long list from stretching the dialog; the text scrolls
    // inside the field instead. The width follows the sizer through wxEXPAND.
    m_creditsText = new wxTextCtrl(this, wxID_STATIC, credits, wxDefaultPosition, wxSize(-1, 500),
                                   wxTE_MULTILINE | wxTE_READONLY | wxNO_BORDER);
    // With no border and the dialog's background, the field looks like plain text.
    m_creditsText->SetBackgroundColour(GetBackgroundColour());
    m_sizer->Add(m_creditsText, 0, wxEXPAND | wxALL, 5);
    // wxDialog handles wxID_OK itself, so this class needs no button handler.
    m_okButton = new wxButton(this, wxID_OK, _("OK"));
    m_sizer->Add(m_okButton, 0, wxALIGN_RIGHT | wxALL, 5);

    ApplyDialogColours(this, m_colorTheme, 2);
}
