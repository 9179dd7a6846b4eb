/*
 * Offers the ways to begin work at startup and records which one was taken. The constructor builds
 * all the controls, and the recent files join the split button's menu only when the dialog is
 * initialised for showing, so m_recentFiles has to be set between the two. Each action button
 * stores its option and ends the dialog with wxID_OK, leaving the opener to carry the action out.
 */
#include "dialogs/app/StartupDlg.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/filehistory.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include "archive/art/Thumbnails.h"
#include "controls/ResourceImages.h"
#include "controls/SplitButton.h"
#include "dialogs/newmap/MapDialogShared.h"

namespace {

enum {
    ID_LOGO = 9000,
    ID_SHOW_CHECK = 9001,
    ID_NEW_MAP = 9002,
    ID_NEW_FROM_TEMPLATE = 9003,
    ID_OPEN_SAMPLE = 9004,
    ID_OPEN_MAP = 9005
};

} // namespace

wxBEGIN_EVENT_TABLE(CStartupDlg, wxDialog)
    EVT_INIT_DIALOG(CStartupDlg::OnInitDialog)
    EVT_CHECKBOX(ID_SHOW_CHECK, CStartupDlg::OnShowStartCheckClick)
    EVT_BUTTON(ID_NEW_MAP, CStartupDlg::OnNewmapButtonClick)
    EVT_BUTTON(ID_NEW_FROM_TEMPLATE, CStartupDlg::OnNewfromtemplateButtonClick)
    EVT_BUTTON(ID_OPEN_SAMPLE, CStartupDlg::OnOpensampleButtonClick)
    EVT_BUTTON(ID_OPEN_MAP, CStartupDlg::OnOpenmapButtonClick)
wxEND_EVENT_TABLE()

CStartupDlg::CStartupDlg(AppColorTheme theme, wxWindow* parent, wxWindowID id, const wxString& title,
                         const wxPoint& pos, const wxSize& size, long style)
    : m_colorTheme(theme)
{
    Create(parent, id, title, pos, size, style);
}

CStartupDlg::~CStartupDlg() = default;

bool CStartupDlg::Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                         const wxSize& size, long style)
{
    // Keeps unhandled command events from passing to the parent window.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    // a window without a title looks like a stray one in the window list: it is named when the
    // opener gives no title
    if (!wxDialog::Create(parent, id, title.empty() ? _("Startup") : title, pos, size, style))
        return false;

    auto* top = new wxBoxSizer(wxHORIZONTAL);
    SetSizer(top);
    auto* left = new wxBoxSizer(wxVERTICAL);
    top->Add(left, 0, wxEXPAND | wxALL, 10);
    const wxBitmap logo = LoadResourceImage("/Logos/LargeLogo", wxSize(200, 200));
    m_logo = new wxStaticBitmap(this, ID_LOGO, LoadDIPImage(logo, GetContentScaleFactor()));
    left->Add(m_logo, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    m_showCheck = new wxCheckBox(this, ID_SHOW_CHECK, _("Don't show this on startup"));
    m_showCheck->SetValue(false);
    left->Add(m_showCheck, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    auto* right = new wxBoxSizer(wxVERTICAL);
    top->Add(right, 1, wxEXPAND | wxALL, 10);
    m_newMapButton = new wxButton(this, ID_NEW_MAP, _("New map"));
    // Enter makes a new map, the first choice
    m_newMapButton->SetDefault();
    right->Add(m_newMapButton, 0, wxEXPAND | wxALL, 5);
    m_newFromTemplateButton = new wxButton(this, ID_NEW_FROM_TEMPLATE, _("New map from template"));
    right->Add(m_newFromTemplateButton, 0, wxEXPAND | wxALL, 5);
    m_openSampleButton = new wxButton(this, ID_OPEN_SAMPLE, _("Open Sample Map"));
    right->Add(m_openSampleButton, 0, wxEXPAND | wxALL, 5);
    // The height comes from the "New map" button, which must therefore exist already; -1 leaves
    // the width to the default.
    m_openMapButton = new wxSplitButton(m_colorTheme, this, ID_OPEN_MAP, _("Open map from file"), wxDefaultPosition,
                                        wxSize(-1, m_newMapButton->GetBestSize().y));
    right->Add(m_openMapButton, 0, wxEXPAND | wxALL, 5);
    right->AddStretchSpacer();
    // No event table entry is needed: wxDialog itself ends on wxID_CANCEL, and the startup option
    // stays as it was.
    m_closeButton = new wxButton(this, wxID_CANCEL, _("Close"));
    right->Add(m_closeButton, 0, wxALIGN_RIGHT | wxALL, 5);

    ApplyDarkColours(this, m_colorTheme);
    // Fits the dialog to its contents and makes that its minimum size; centring comes after
    // because it depends on the size.
    top->SetSizeHints(this);
    Centre(wxBOTH);
    return true;
}

void CStartupDlg::OnInitDialog(wxInitDialogEvent& event)
{
    // Without a history the menu simply gets no entries.
    if (m_recentFiles) {
        wxMenu* menu = m_openMapButton->GetSplitButtonMenu();
        int shown = 0;
        for (size_t i = 0; i < m_recentFiles->GetCount(); ++i) {
            const wxString path = m_recentFiles->GetHistoryFile(i);
            // Blank entries are left out of the menu but still count in the history, so the number
            // shown and the index can drift apart.
            if (path.empty() || path == " ")
                continue;
            ++shown;
            // The id is the history index plus one, which keeps 0 free for a click on the button
            // itself. With the history "a", " ", "b" the menu reads "1 a" and "2 b", with ids 1
            // and 3.
            menu->Append(static_cast<int>(i) + 1, wxString::Format("%d ", shown) + path);
        }
    }
    // Lets the default initialisation, which transfers data to the controls, run as well.
    event.Skip();
}

void CStartupDlg::OnShowStartCheckClick(wxCommandEvent&)
{
    // The box is worded as "Don't show", so the stored flag is its opposite.
    m_showStartup = !m_showCheck->GetValue();
}

void CStartupDlg::OnNewmapButtonClick(wxCommandEvent&)
{
    m_startupOption = STARTUP_NEW_MAP;
    EndModal(wxID_OK);
}

void CStartupDlg::OnNewfromtemplateButtonClick(wxCommandEvent&)
{
    m_startupOption = STARTUP_NEW_FROM_TEMPLATE;
    EndModal(wxID_OK);
}

void CStartupDlg::OnOpensampleButtonClick(wxCommandEvent&)
{
    m_startupOption = STARTUP_OPEN_SAMPLE;
    EndModal(wxID_OK);
}

// Serves both halves of the split button: a result of 0 means open a file, and anything else is
// taken as a menu id from OnInitDialog.
void CStartupDlg::OnOpenmapButtonClick(wxCommandEvent&)
{
    const int result = m_openMapButton->GetMenuResult();
    if (result == 0) {
        m_startupOption = STARTUP_OPEN_FILE;
    } else {
        m_recentFileIndex = result - 1;
        // Id 3 gives index 2, the entry the menu showed. A missing history or an index past its
        // end gives an empty path, yet the option is still STARTUP_OPEN_RECENT. The cast to size_t
        // turns a negative index into a huge one, so the same test rejects it.
        m_recentFilePath = m_recentFiles && static_cast<size_t>(m_recentFileIndex) < m_recentFiles->GetCount()
                               ? m_recentFiles->GetHistoryFile(m_recentFileIndex)
                               : wxString();
        m_startupOption = STARTUP_OPEN_RECENT;
    }
    EndModal(wxID_OK);
}
