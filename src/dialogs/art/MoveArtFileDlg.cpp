#include "dialogs/art/MoveArtFileDlg.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/dir.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include "archive/art/ArtFolders.h"
#include "archive/GlobalFunctions.h"
#include "dialogs/common/DialogColours.h"

wxIMPLEMENT_DYNAMIC_CLASS(CMoveArtFileDialog, wxDialog);

namespace {

// Clears the list and fills it with the folder's sub-folders, whole names, in character-code order.
void FillWithSubFolders(wxChoice* list, const wxString& folder)
{
    list->Clear();
    for (const wxString& name : ListArtFolder(folder, wxDIR_DIRS))
        list->Append(name);
}

// The entry at the position when there is one, else the first; nothing in an empty list.
void SelectPosition(wxChoice* list, int position)
{
    const int count = int(list->GetCount());
    if (count == 0)
        return;
    list->SetSelection(position >= 0 && position < count ? position : 0);
}

} // namespace

CMoveArtFileDialog::CMoveArtFileDialog(AppColorTheme theme, wxWindow* parent, wxWindowID id, const wxString& title,
                                       const wxPoint& pos, const wxSize& size, long style)
    : m_colorTheme(theme)
{
    wxDialog::Create(parent, id, title, pos, size, style);
    CreateControls();
    ApplyDialogColours(this, m_colorTheme);
    GetSizer()->SetSizeHints(this);
    Centre();
}

void CMoveArtFileDialog::CreateControls()
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(sizer);
    m_title = new wxStaticText(this, wxID_STATIC, _("Choose destination folder"));
    sizer->Add(m_title, 0, wxALIGN_LEFT | wxALL, 5);
    sizer->Add(5, 5, 0, wxALL, 5);
    m_firstLabel = new wxStaticText(this, wxID_STATIC, _("Static text"));
    sizer->Add(m_firstLabel, 0, wxALIGN_LEFT | wxALL, 5);
    m_firstList = new wxChoice(this, wxID_ANY);
    sizer->Add(m_firstList, 0, wxEXPAND | wxALL, 5);
    m_secondLabel = new wxStaticText(this, wxID_STATIC, _("Static text"));
    sizer->Add(m_secondLabel, 0, wxALIGN_LEFT | wxALL, 5);
    m_secondList = new wxChoice(this, wxID_ANY);
    sizer->Add(m_secondList, 0, wxEXPAND | wxALL, 5);
    sizer->Add(5, 5, 0, wxALL, 5);

    auto* buttonRow = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(buttonRow, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    m_ok = new wxButton(this, wxID_OK, _("OK"));
    m_ok->SetDefault();
    buttonRow->Add(m_ok, 0, wxALL, 5);
    m_cancel = new wxButton(this, wxID_CANCEL, _("Cancel"));
    buttonRow->Add(m_cancel, 0, wxALL, 5);

    m_firstList->Bind(wxEVT_CHOICE, &CMoveArtFileDialog::OnChoiceSelected, this);
    m_ok->Bind(wxEVT_BUTTON, &CMoveArtFileDialog::OnButtonClick, this);
    m_cancel->Bind(wxEVT_BUTTON, &CMoveArtFileDialog::OnButton1Click, this);
}

void CMoveArtFileDialog::SetFolder1Position(int position)
{
    m_folder1Position = position;
    UpdateDialog();
}

void CMoveArtFileDialog::SetFolder2Position(int position)
{
    m_folder2Position = position;
    UpdateDialog();
}

void CMoveArtFileDialog::ShowSecondLevel(bool show)
{
    m_secondLabel->Show(show);
    m_secondList->Show(show);
}

void CMoveArtFileDialog::UpdateDialog()
{
    // The level labels are folder names of the data layout and stay untranslated.
    if (m_folderType == "Features") {
        ShowSecondLevel(!m_moveFolder);
        m_firstLabel->SetLabel("Sets");
        m_secondLabel->SetLabel(m_moveFolder ? wxString() : wxString("Categories"));
        FillWithSubFolders(m_firstList, GetVLTFolder(VLT_FOLDER_FEATURES));
        SelectPosition(m_firstList, m_folder1Position);
        // with no set to choose the second list is left as it was, not filled from the data folder
        if (!m_moveFolder && m_firstList->GetSelection() != wxNOT_FOUND)
            LoadCategories(GetVLTFolder(VLT_FOLDER_FEATURES) + m_firstList->GetStringSelection());
    } else if (m_folderType == "Textures") {
        ShowSecondLevel(false);
        m_firstLabel->SetLabel("Folders");
        FillWithSubFolders(m_firstList, GetVLTFolder(VLT_FOLDER_TEXTURES));
        SelectPosition(m_firstList, 0);
    } else {
        m_firstLabel->SetLabel(wxString());
        m_secondLabel->SetLabel(wxString());
    }
    UpdateOk();
    if (GetSizer() != nullptr) {
        Layout();
        GetSizer()->SetSizeHints(this);
    }
}

bool CMoveArtFileDialog::HasDestination() const
{
    if (m_folderType == "Features")
        return m_firstList->GetSelection() != wxNOT_FOUND &&
               (m_moveFolder || m_secondList->GetSelection() != wxNOT_FOUND);
    if (m_folderType == "Textures")
        return m_firstList->GetSelection() != wxNOT_FOUND;
    return true;
}

void CMoveArtFileDialog::UpdateOk()
{
    // files go into a category: a set without one has no folder the art manager lists, and its
    // own folder would hide them
    if (m_ok != nullptr)
        m_ok->Enable(HasDestination());
}

void CMoveArtFileDialog::LoadCategories(const wxString& folder)
{
    FillWithSubFolders(m_secondList, folder);
    SelectPosition(m_secondList, m_folder2Position);
}

void CMoveArtFileDialog::OnChoiceSelected(wxCommandEvent&)
{
    if (m_folderType == "Features")
        LoadCategories(GetVLTFolder(VLT_FOLDER_FEATURES) + m_firstList->GetStringSelection() + "/");
    UpdateOk();
}

void CMoveArtFileDialog::OnButtonClick(wxCommandEvent&)
{
    if (!HasDestination())
        return;
    if (m_folderType == "Features") {
        m_newPath = GetVLTFolder(VLT_FOLDER_FEATURES) + m_firstList->GetStringSelection();
        if (!m_moveFolder)
            m_newPath += "/" + m_secondList->GetStringSelection();
    } else if (m_folderType == "Textures") {
        m_newPath = GetVLTFolder(VLT_FOLDER_TEXTURES) + m_firstList->GetStringSelection();
    }
    EndModal(wxID_OK);
}

void CMoveArtFileDialog::OnButton1Click(wxCommandEvent&)
{
    EndModal(wxID_CANCEL);
}
