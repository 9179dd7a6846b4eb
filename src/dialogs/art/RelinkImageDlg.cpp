#include "dialogs/art/RelinkImageDlg.h"

#include <wx/button.h>
#include <wx/imaglist.h>
#include <wx/listctrl.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/utils.h>
#include "archive/GlobalFunctions.h"
#include "archive/art/Thumbnails.h"
#include "controls/CustomTreeCtrl.h"
#include "dialogs/common/DialogColours.h"

wxIMPLEMENT_DYNAMIC_CLASS(CRelinkImageDlg, wxDialog);

wxBEGIN_EVENT_TABLE(CRelinkImageDlg, wxDialog)
    EVT_INIT_DIALOG(CRelinkImageDlg::OnInitDialog)
    EVT_TREE_SEL_CHANGED(CRelinkImageDlg::ID_ART_TREE, CRelinkImageDlg::OnArtFileTreeSelChanged)
    EVT_LIST_ITEM_SELECTED(CRelinkImageDlg::ID_FILE_LIST, CRelinkImageDlg::OnFileListSelected)
    EVT_LIST_ITEM_DESELECTED(CRelinkImageDlg::ID_FILE_LIST, CRelinkImageDlg::OnFileListDeselected)
    EVT_BUTTON(CRelinkImageDlg::ID_RELINK, CRelinkImageDlg::OnRelinkButtonClick)
wxEND_EVENT_TABLE()

namespace {

constexpr int kThumbnailSide = 70;

} // namespace

CRelinkImageDlg::CRelinkImageDlg(AppColorTheme theme, wxWindow* parent, wxWindowID id, const wxString& title,
                                 const wxPoint& position, const wxSize& size, long style)
    : m_colorTheme(theme)
{
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    wxDialog::Create(parent, id, title, position, size, style);
    CreateControls();
    ApplyDialogColours(this, m_colorTheme, 1);
    GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
}

CRelinkImageDlg::~CRelinkImageDlg()
{
    // the list goes with the window tree after this: it must not point at the freed thumbnails
    if (m_fileList != nullptr)
        m_fileList->SetImageList(nullptr, wxIMAGE_LIST_NORMAL);
    delete m_thumbnails;
}

void CRelinkImageDlg::CreateControls()
{
    auto* mainSizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(mainSizer);

    m_helpLabel = new wxStaticText(this, wxID_STATIC, wxString());
    mainSizer->Add(m_helpLabel, 0, wxALIGN_LEFT | wxALL, 5);
    m_infoLabel = new wxStaticText(this, wxID_STATIC, _("Current Image:"));
    mainSizer->Add(m_infoLabel, 0, wxALIGN_LEFT | wxALL, 5);

    auto* browseRow = new wxBoxSizer(wxHORIZONTAL);
    mainSizer->Add(browseRow, 1, wxEXPAND | wxALL, 5);
    m_artTree = new CCustomTreeCtrl(this, ID_ART_TREE, wxDefaultPosition, wxSize(-1, 350),
                                    wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_HIDE_ROOT | wxTR_SINGLE);
    browseRow->Add(m_artTree, 1, wxEXPAND | wxALL, 5);
    m_fileList = new wxListCtrl(this, ID_FILE_LIST, wxDefaultPosition, wxSize(360, 350), wxLC_ICON);
    browseRow->Add(m_fileList, 1, wxEXPAND | wxALL, 5);

    auto* buttonRow = new wxBoxSizer(wxHORIZONTAL);
    mainSizer->Add(buttonRow, 0, wxALIGN_RIGHT | wxALL, 5);
    m_relinkButton = new wxButton(this, ID_RELINK, _("Relink"));
    buttonRow->Add(m_relinkButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    buttonRow->Add(new wxButton(this, wxID_CANCEL, _("Cancel")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
}

void CRelinkImageDlg::OnInitDialog(wxInitDialogEvent& event)
{
    const int width = GetSize().x;
    m_helpLabel->SetLabel(_("Select an art set and category to display the contained images. Then select an image. "
                            "Select Relink to apply that image to all features that contain that same image."));
    m_helpLabel->Wrap(width - 10);

    m_infoLabel->SetLabel(_("Current Image Information") + "\n\n" + _("Art Set: ") + m_image.artSet + "\n" +
                          _("Category: ") + m_image.category + "\n" + _("Image Name: ") + m_image.fileName);
    Layout();

    m_artSets = ReadFeatureSets(GetVLTFolder(VLT_FOLDER_FEATURES));
    m_artTree->DeleteAllItems();
    const wxTreeItemId root = m_artTree->AddRoot(wxString());
    for (const CFeatureSet& set : m_artSets) {
        const wxTreeItemId setItem = m_artTree->AppendItem(root, set.name);
        for (const wxString& category : set.categories)
            m_artTree->AppendItem(setItem, category);
    }
    m_relinkButton->Disable();
    event.Skip();
}

bool CRelinkImageDlg::CategorySelected() const
{
    const wxTreeItemId item = m_artTree->GetSelection();
    if (!item.IsOk())
        return false;
    const wxTreeItemId parent = m_artTree->GetItemParent(item);
    return parent.IsOk() && parent != m_artTree->GetRootItem();
}

void CRelinkImageDlg::OnArtFileTreeSelChanged(wxTreeEvent& event)
{
    m_fileList->DeleteAllItems();
    const wxTreeItemId item = event.GetItem();
    if (!item.IsOk() || m_artTree->ItemHasChildren(item)) {
        m_relinkButton->Disable();
        return;
    }
    const wxString features = GetVLTFolder(VLT_FOLDER_FEATURES);
    const wxTreeItemId parent = m_artTree->GetItemParent(item);
    if (parent.IsOk() && parent != m_artTree->GetRootItem()) {
        ShowFolder(features + m_artTree->GetItemText(parent) + "/" + m_artTree->GetItemText(item));
    } else {
        // A file directly in an art set would come back with no art set and the set's name as its
        // category, an image the library never finds: such files are shown but cannot be chosen.
        m_relinkButton->Disable();
        ShowFolder(features + m_artTree->GetItemText(item));
    }
}

void CRelinkImageDlg::ShowFolder(const wxString& folder)
{
    wxBusyCursor busy;
    m_fileList->Freeze();
    m_fileList->DeleteAllItems();
    const double scale = GetContentScaleFactor();
    const wxSize cell(int(kThumbnailSide * scale), int(kThumbnailSide * scale));
    wxImageList* old = m_thumbnails;
    m_thumbnails = new wxImageList(cell.x, cell.y, true);
    m_fileList->SetImageList(m_thumbnails, wxIMAGE_LIST_NORMAL);
    delete old;

    int listed = 0;
    for (const wxString& name : ArtPictureFiles(folder)) {
        const wxString path = JoinArtPath(folder, name);
        if (ArtFileExtension(name) == ".svg")
            LoadSingleSVGThumbnail(*m_thumbnails, path, cell, false);
        else
            LoadSingleThumbnail(*m_thumbnails, path, cell, false);
        m_fileList->InsertItem(listed, name, listed);
        ++listed;
    }
    m_fileList->Thaw();
}

void CRelinkImageDlg::OnFileListSelected(wxListEvent&)
{
    if (CategorySelected())
        m_relinkButton->Enable();
}

void CRelinkImageDlg::OnFileListDeselected(wxListEvent&)
{
    m_relinkButton->Disable();
}

void CRelinkImageDlg::OnRelinkButtonClick(wxCommandEvent&)
{
    const wxString question = _("Relinking will replace the image on ALL features that contain the same image as the "
                                "selected feature. Are you sure you want to relink?");
    if (wxMessageBox(question, "Veltrana", wxYES_NO, this) != wxYES)
        return;
    const long file = m_fileList->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    if (CategorySelected() && file >= 0) {
        const wxTreeItemId item = m_artTree->GetSelection();
        m_image.artSet = m_artTree->GetItemText(m_artTree->GetItemParent(item));
        m_image.category = m_artTree->GetItemText(item);
        m_image.fileName = m_fileList->GetItemText(file);
    }
    EndModal(wxID_OK);
}
