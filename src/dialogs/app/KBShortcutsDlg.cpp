/*
 * Builds the shortcuts window and refills its list whenever another group is chosen. Construction
 * runs Create and then CreateControls, which makes one radio button per table group, adds the list
 * and the buttons, and finishes by filling in group 0. After that, each radio event passes its
 * fixed index to SetShortcutGroup, which reads the rows from ShortcutGroups and translates them on
 * their way to the list. Radio ids, handler indices and table order must therefore stay in step.
 */
#include "dialogs/app/KBShortcutsDlg.h"

#include <wx/button.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/utils.h>
#include "archive/GlobalFunctions.h"
#include "dialogs/common/DialogColours.h"
#include "dialogs/app/ShortcutsTable.h"

wxBEGIN_EVENT_TABLE(CKBShortcutsDlg, wxDialog)
    EVT_RADIOBUTTON(CKBShortcutsDlg::ID_RADIOBUTTON, CKBShortcutsDlg::OnRadiobuttonSelected)
    EVT_RADIOBUTTON(CKBShortcutsDlg::ID_RADIOBUTTON1, CKBShortcutsDlg::OnRadiobutton1Selected)
    EVT_RADIOBUTTON(CKBShortcutsDlg::ID_RADIOBUTTON2, CKBShortcutsDlg::OnRadiobutton2Selected)
    EVT_RADIOBUTTON(CKBShortcutsDlg::ID_RADIOBUTTON3, CKBShortcutsDlg::OnRadiobutton3Selected)
    EVT_RADIOBUTTON(CKBShortcutsDlg::ID_RADIOBUTTON4, CKBShortcutsDlg::OnRadiobutton4Selected)
    EVT_RADIOBUTTON(CKBShortcutsDlg::ID_RADIOBUTTON5, CKBShortcutsDlg::OnRadiobutton5Selected)
    EVT_BUTTON(CKBShortcutsDlg::ID_VIEWPDF, CKBShortcutsDlg::OnViewpdfButtonClick)
wxEND_EVENT_TABLE()

CKBShortcutsDlg::CKBShortcutsDlg(AppColorTheme theme, wxWindow* parent, wxWindowID id, const wxString& caption,
                                 const wxPoint& pos, const wxSize& size, long style)
    : m_row(0), m_colorTheme(theme)
{
    Create(parent, id, caption, pos, size, style);
}

CKBShortcutsDlg::~CKBShortcutsDlg() = default;

bool CKBShortcutsDlg::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                             const wxSize& size, long style)
{
    // Stops command events that nothing here handles from travelling on to the parent window.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    wxDialog::Create(parent, id, caption, pos, size, style, "dialog");
    CreateControls();
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
    return true;
}

void CKBShortcutsDlg::CreateControls()
{
    m_mainSizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(m_mainSizer);

    auto* top = new wxBoxSizer(wxHORIZONTAL);
    m_mainSizer->Add(top, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    auto* radios = new wxBoxSizer(wxVERTICAL);
    top->Add(radios, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    int id = ID_RADIOBUTTON;
    // Ids count up from 9000, so the sixth group gets 9005, ID_RADIOBUTTON5. A seventh would get
    // 9006, which is ID_LISTCTRL, so a new group needs a free id, an event table entry and a
    // handler.
    for (const ShortcutGroup& group : ShortcutGroups()) {
        auto* radio = new wxRadioButton(this, id, wxGetTranslation(wxString::FromUTF8(group.label)));
        if (id == ID_RADIOBUTTON)
            radio->SetValue(true);
        radios->Add(radio, 0, wxALL, 5);
        ++id;
    }
    top->Add(new wxStaticLine(this, wxID_STATIC, wxDefaultPosition, wxDefaultSize, wxLI_VERTICAL), 0,
             wxGROW | wxALL, 5);
    m_list = new wxListCtrl(this, ID_LISTCTRL, wxDefaultPosition, wxSize(515, 280),
                            wxLC_REPORT | wxLC_HRULES | wxLC_VRULES | wxLC_SINGLE_SEL | wxLC_NO_SORT_HEADER |
                                wxBORDER_SIMPLE);
    top->Add(m_list, 1, wxGROW | wxALL, 5);
    m_list->InsertColumn(0, _("Action"), wxLIST_FORMAT_LEFT, wxLIST_AUTOSIZE);
    m_list->InsertColumn(1, _("Shortcut"), wxLIST_FORMAT_LEFT, wxLIST_AUTOSIZE);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    m_mainSizer->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 5);
    m_viewPdf = new wxButton(this, ID_VIEWPDF, _("View PDF"));
    buttons->Add(m_viewPdf, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_close = new wxButton(this, wxID_CANCEL, _("Close"));
    buttons->Add(m_close, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    // SetValue on a radio button sends no event, so the first group is loaded by hand, once the
    // list and both columns exist.
    SetShortcutGroup(0);
    m_mainSizer->Fit(this);
    // the six radio buttons, the line, the list and the two buttons
    ApplyDialogColours(this, m_colorTheme, 1);
}

void CKBShortcutsDlg::SetShortcutGroup(int group)
{
    if (m_list->GetItemCount() > 0)
        m_list->DeleteAllItems();
    // The index of the next row to insert, so it restarts with the emptied list.
    m_row = 0;
    const wxString modifier = _(kShortcutModifier);
    const auto groups = ShortcutGroups();
    if (group >= 0 && group < int(groups.size())) {
        const auto piece = [](const char* text, bool translated) {
            const wxString literal = wxString::FromUTF8(text);
            return translated ? wxString(wxGetTranslation(literal)) : literal;
        };
        // "Redo action", for example, has the pieces "Shift + ", the modifier and " + z", which
        // untranslated join to "Shift + Ctrl + z".
        for (const ShortcutRow& row : groups[group].rows) {
            // InsertItem creates the row with its first column; SetItem can fill the second only
            // once the row exists.
            m_list->InsertItem(m_row, wxGetTranslation(wxString::FromUTF8(row.action)));
            m_list->SetItem(m_row, 1, JoinShortcut(row, modifier, piece));
            ++m_row;
        }
    }
    // Measured after the rows are in, since wxLIST_AUTOSIZE takes the width from the longest
    // entry.
    m_list->SetColumnWidth(0, wxLIST_AUTOSIZE);
    // Group 4 holds single letters such as "V", so a width taken from its entries alone could be
    // narrower than the "Shortcut" heading.
    m_list->SetColumnWidth(1, group == 0 || group == 4 ? wxLIST_AUTOSIZE_USEHEADER : wxLIST_AUTOSIZE);
}

void CKBShortcutsDlg::OnRadiobuttonSelected(wxCommandEvent&) { SetShortcutGroup(0); }
void CKBShortcutsDlg::OnRadiobutton1Selected(wxCommandEvent&) { SetShortcutGroup(1); }
void CKBShortcutsDlg::OnRadiobutton2Selected(wxCommandEvent&) { SetShortcutGroup(2); }
void CKBShortcutsDlg::OnRadiobutton3Selected(wxCommandEvent&) { SetShortcutGroup(3); }
void CKBShortcutsDlg::OnRadiobutton4Selected(wxCommandEvent&) { SetShortcutGroup(4); }
void CKBShortcutsDlg::OnRadiobutton5Selected(wxCommandEvent&) { SetShortcutGroup(5); }

void CKBShortcutsDlg::OnViewpdfButtonClick(wxCommandEvent&)
{
    // the same name in every interface language
    const wxString path = GetDataPath() + "/" + "Documents" + "/" + "VLT Shortcuts.pdf";
    // With the document absent the click does nothing and shows no message.
    if (!wxFileName::FileExists(path))
        return;
    // Calling an empty std::function throws, so it is tested first. Whether the launch succeeded
    // is ignored either way.
    if (m_launch)
        m_launch(path);
    else
        wxLaunchDefaultApplication(path, 0);
}
