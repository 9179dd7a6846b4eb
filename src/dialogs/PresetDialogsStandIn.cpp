// TODO: stand-ins for the preset and theme dialogs (see the header).
#include "dialogs/PresetDialogsStandIn.h"

#include <algorithm>
#include <vector>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "archive/GlobalFunctions.h"

wxIMPLEMENT_DYNAMIC_CLASS(CMovePresetDlg, wxDialog);
wxIMPLEMENT_DYNAMIC_CLASS(CFileMessageDialog, wxDialog);

CMovePresetDlg::CMovePresetDlg(AppColorTheme, wxWindow* parent, wxWindowID id, const wxString& title,
                               const wxPoint& pos, const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxStaticText(this, wxID_STATIC, _("Move preset to")), 0, wxALL, 8);
    m_themes = new wxChoice(this, wxID_ANY);
    sizer->Add(m_themes, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
    sizer->Add(CreateButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
    SetSizer(sizer);

    std::vector<wxString> names;
    {
        wxLogNull quiet;
        const wxString folder = GetVLTFolder(VLT_FOLDER_THEMES);
        if (wxDir::Exists(folder)) {
            wxDir dir(folder);
            wxString name;
            for (bool more = dir.IsOpened() && dir.GetFirst(&name, wxString(), wxDIR_DIRS); more;
                 more = dir.GetNext(&name))
                names.push_back(name);
        }
    }
    std::sort(names.begin(), names.end(), [](const wxString& a, const wxString& b) { return a.compare(b) < 0; });
    for (const wxString& name : names)
        m_themes->Append(name);
    const int mine = m_themes->FindString("My Theme", true);
    if (mine != wxNOT_FOUND)
        m_themes->SetSelection(mine);
    else if (!names.empty())
        m_themes->SetSelection(0);
    Bind(wxEVT_BUTTON, &CMovePresetDlg::OnOk, this, wxID_OK);
}

wxString CMovePresetDlg::GetNewThemeName() const
{
    return m_themes->GetStringSelection();
}

void CMovePresetDlg::OnOk(wxCommandEvent&)
{
    const wxString target = GetVLTFolder(VLT_FOLDER_THEMES) + GetNewThemeName() + wxFILE_SEP_PATH + m_fileName;
    if (!m_fileName.empty() && wxFileName::FileExists(target)) {
        const wxString question = _("This file already contains a preset called ") + m_fileName + ". " +
                                  _("Do you want to overwrite the current file?");
        if (wxMessageBox(question, "Veltrana", wxYES_NO) != wxYES)
            return;
    }
    EndModal(wxID_OK);
}

CFileMessageDialog::CFileMessageDialog(AppColorTheme, bool folder, wxWindow* parent, wxWindowID id,
                                       const wxString& title, const wxPoint& pos, const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style), m_folder(folder)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    m_message = new wxStaticText(this, wxID_STATIC, wxString());
    sizer->Add(m_message, 1, wxEXPAND | wxALL, 8);
    m_applyToAll = new wxCheckBox(this, wxID_ANY, _("Do this for all file conflicts"));
    sizer->Add(m_applyToAll, 0, wxALL, 8);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_YES, _("Yes")), 0, wxALL, 4);
    buttons->Add(new wxButton(this, wxID_NO, _("No")), 0, wxALL, 4);
    sizer->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 4);
    SetSizer(sizer);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(wxID_YES); }, wxID_YES);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(wxID_NO); }, wxID_NO);
}

void CFileMessageDialog::SetFileName(const wxString& name)
{
    const wxString front = m_folder ? _("A folder with the name ") : _("A file with the name ");
    m_message->SetLabel(front + name + _(" already exists. Would you like to replace it?"));
}

wxString CFileMessageDialog::GetMessageText() const
{
    return m_message->GetLabel();
}

bool CFileMessageDialog::GetApplyToAll() const
{
    return m_applyToAll->GetValue();
}
