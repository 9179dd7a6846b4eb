// The art manager's operations on disk (renaming by label edit, import, moves, deletion, new
// folders) and the add group that makes new art sets, categories and texture folders.
#include "dialogs/art/ArtManagerDlg.h"

#include <wx/combobox.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/utils.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include "archive/GlobalFunctions.h"
#include "controls/TreeCheckCtrl.h"
#include "dialogs/common/FileMessageDialog.h"
#include "dialogs/art/MoveArtFileDlg.h"
#include "panels/common/BackgroundFile.h"

namespace {

int ChildIndex(const wxTreeCtrl& tree, const wxTreeItemId& item)
{
    if (!item.IsOk())
        return 0;
    const wxTreeItemId parent = tree.GetItemParent(item);
    if (!parent.IsOk())
        return 0;
    int index = 0;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = tree.GetFirstChild(parent, cookie); child.IsOk(); child = tree.GetNextSibling(child)) {
        if (child == item)
            return index;
        ++index;
    }
    return 0;
}

wxString LastComponent(const wxString& path)
{
    return path.AfterLast('/');
}

} // namespace

ConflictAnswer CArtManagerDlg::AskConflict(bool folder, const wxString& name, bool* applyToAll)
{
    CFileMessageDialog question(m_colorTheme, folder, nullptr, wxID_ANY, _("Copy File"), wxDefaultPosition,
                                wxSize(400, 300), wxDEFAULT_DIALOG_STYLE | wxTAB_TRAVERSAL);
    question.SetFileName(name);
    const int answer = question.ShowModal();
    if (applyToAll)
        *applyToAll = question.GetApplyToAll();
    return answer == wxID_YES ? ConflictAnswer::Replace : ConflictAnswer::Keep;
}

bool CArtManagerDlg::CheckUserName(const wxString& name)
{
    wxString reason;
    if (IsValidUserFileName(name, &reason))
        return true;
    wxMessageBox(reason, "Veltrana", wxOK | wxICON_ERROR, this);
    return false;
}

bool CArtManagerDlg::CheckInsideArtFolders(const wxString& folder)
{
    if (folder.empty() || m_files->IsInsideDataFolder(folder + "/"))
        return true;
    wxMessageBox(_("This folder lies outside the art folders, reached through a link: nothing in it is changed "
                   "here."),
                 "Veltrana", wxOK | wxICON_ERROR, this);
    return false;
}

bool CArtManagerDlg::DeleteFolderTree(const wxString& path)
{
    wxBusyCursor busy;
    return m_files->RemoveFolderTree(path);
}

void CArtManagerDlg::TreeChanged()
{
    ProcessFeatureSets();
    if (m_setCombo->IsShown()) {
        const wxString text = m_setCombo->GetValue();
        LoadFeatureSetCombo();
        if (!m_setCombo->SetStringSelection(text))
            m_setCombo->SetValue(text);
    }
}

// ---------------------------------------------------------------- renaming

void CArtManagerDlg::OnArtFileTreeEndLabelEdit(wxTreeEvent& event)
{
    const wxString label = event.GetLabel();
    if (event.IsEditCancelled() || label.empty()) {
        event.Veto();
        return;
    }
    const wxTreeItemId item = event.GetItem();
    const wxTreeItemId parent = item.IsOk() ? m_tree->GetItemParent(item) : wxTreeItemId();
    if (!parent.IsOk() || parent == m_tree->GetRootItem() || !CheckUserName(label)) {
        event.Veto();
        return;
    }
    const wxString parentPath = GetItemPath(parent);
    const wxString oldPath = parentPath + "/" + m_oldLabel;
    const wxString newPath = parentPath + "/" + label;
    bool renamed = false;
    if (m_files->FolderExists(newPath)) {
        if (AskConflict(true, label) == ConflictAnswer::Replace) {
            const wxTreeItemId sibling = m_tree->FindItemFromText(parent, label);
            // the replaced folder goes only once the renamed one took its place
            if (sibling.IsOk() && ReplaceFolder(*m_files, oldPath, newPath)) {
                m_tree->Delete(sibling);
                renamed = true;
            }
        }
    } else {
        renamed = m_files->Rename(oldPath, newPath, true);
    }
    if (!renamed) {
        event.Veto();
        return;
    }
    m_tree->SetItemText(item, label);
    m_tree->SortChildren(parent);
    TreeChanged();
}

void CArtManagerDlg::OnFileListEndLabelEdit(wxListEvent& event)
{
    const wxString label = event.GetLabel();
    const long row = event.GetIndex();
    if (event.IsEditCancelled() || label.empty() || row < 0 || row >= m_fileList->GetItemCount()) {
        event.Veto();
        return;
    }
    const wxString oldName = m_fileList->GetItemText(row);
    bool appended = false;
    const wxString newName = RenamedFileName(oldName, label, &appended);
    if (newName == oldName || !CheckUserName(newName)) {
        event.Veto();
        return;
    }
    event.Veto();   // every outcome but a plain rename refuses the edit; allowed again below
    const wxString folder = GetSelectedItemPath();
    if (!CheckInsideArtFolders(folder))
        return;
    if (wxMessageBox(_("Are you sure you want to rename this item?"), "Veltrana", wxYES_NO, this) != wxYES)
        return;
    const wxString oldPath = folder + "/" + oldName;
    const wxString newPath = folder + "/" + newName;
    if (m_files->FileExists(newPath)) {
        if (AskConflict(false, newName) != ConflictAnswer::Replace)
            return;
        if (!m_files->Rename(oldPath, newPath, true)) {
            wxMessageBox(_("Unable to rename item."), "Veltrana", wxOK | wxICON_ERROR);
            return;
        }
        // after the edit has ended: the list must keep the edited row while the edit ends
        CallAfter([this, folder] { LoadFileList(folder); });
        return;
    }
    if (!m_files->Rename(oldPath, newPath, false)) {
        wxMessageBox(_("Unable to rename item."), "Veltrana", wxOK | wxICON_ERROR);
        return;
    }
    if (appended)
        m_fileList->SetItemText(row, newName);
    else
        event.Allow();
}

// ---------------------------------------------------------------- import

bool CArtManagerDlg::ChooseImportFiles(wxArrayString& paths)
{
    wxFileDialog chooser(nullptr, _("Select a file"), wxString(), wxString(),
                         _("All Supported Formats|*.png;*.jpg;*.jpeg;*.jpe;*.tiff;*.tif;*.bmp;*.svg;*.gif|PNG "
                           "(*.png)|*.png|JPEG (*.jpg;*.jpeg;*.jpe)|*.jpg;*.jpeg;*.jpeg|TIFF (*.tif;*.tiff)|*.tif;*."
                           "tiff|BMP (*.bmp)|*.bmp|GIF (*.gif)|*.gif|SVG (*.svg)|*.svg||"),
                         wxFD_OPEN | wxFD_MULTIPLE | wxFD_FILE_MUST_EXIST);
    if (chooser.ShowModal() != wxID_OK)
        return false;
    chooser.GetPaths(paths);
    return true;
}

void CArtManagerDlg::OnImportButtonClick(wxCommandEvent&)
{
    if (!ListsFiles(m_tree->GetSelection()))
        return;
    wxArrayString paths;
    if (!ChooseImportFiles(paths))
        return;
    const wxString target = GetSelectedItemPath();
    if (!CheckInsideArtFolders(target))
        return;
    CConflictPolicy policy([this](const wxString& name, bool& applyToAll) {
        return AskConflict(false, name, &applyToAll);
    });
    for (const wxString& source : paths) {
        if (!m_files->FileExists(source))
            continue;
        // a file that reads as no picture would only show as a broken thumbnail: told and left out
        if (!CheckPictureFile(source, PictureUse::ArtImport))
            continue;
        const wxString name = wxFileName(source).GetFullName();
        const wxString destination = target + "/" + name;
        const TransferOutcome outcome = policy.Transfer(name, m_files->FileExists(destination), [&](bool replace) {
            return m_files->Copy(source, destination, replace);
        });
        if (outcome == TransferOutcome::Failed)
            wxMessageBox(_("Can not copy file."), "Message", wxOK | wxCENTRE);
    }
    LoadFileList(target);
}

// ---------------------------------------------------------------- moving

void CArtManagerDlg::OnMoveButtonClick(wxCommandEvent&)
{
    const wxString root = GetSelectedItemRoot();
    if (root == "Backgrounds" || root == "Borders")
        return;
    if (!CheckInsideArtFolders(GetSelectedItemPath()))
        return;
    const wxTreeItemId selected = m_tree->GetSelection();
    const int folder2 = ChildIndex(*m_tree, selected);
    const int folder1 = selected.IsOk() ? ChildIndex(*m_tree, m_tree->GetItemParent(selected)) : 0;
    wxString destinationFolder;
    {
        CMoveArtFileDialog destination(m_colorTheme, nullptr, wxID_ANY, _("Move Art File"), wxDefaultPosition,
                                       wxSize(400, 300), wxDEFAULT_DIALOG_STYLE | wxTAB_TRAVERSAL);
        destination.SetMoveFolder(false);
        destination.SetFolderType(root);
        destination.SetFolder1Position(folder1);
        destination.SetFolder2Position(folder2);
        if (destination.ShowModal() != wxID_OK)
            return;
        destinationFolder = destination.GetNewPath();
    }
    if (destinationFolder.empty() || !CheckInsideArtFolders(destinationFolder))
        return;
    const wxString sourceFolder = GetSelectedItemPath();
    CConflictPolicy policy([this](const wxString& name, bool& applyToAll) {
        return AskConflict(false, name, &applyToAll);
    });
    for (long row : SelectedRows()) {
        const wxString name = m_fileList->GetItemText(row);
        const wxString source = sourceFolder + "/" + name;
        const wxString target = destinationFolder + "/" + name;
        const TransferOutcome outcome = policy.Transfer(name, m_files->FileExists(target), [&](bool replace) {
            return m_files->Rename(source, target, replace);
        });
        if (outcome == TransferOutcome::Failed)
            wxMessageBox(_("Can not move file."), "Message", wxOK | wxCENTRE);
    }
    LoadFileList(sourceFolder);
}

void CArtManagerDlg::OnMoveCatButtonClick(wxCommandEvent&)
{
    OnMoveFolder();
}

void CArtManagerDlg::OnMoveFolder()
{
    const wxTreeItemId selected = m_tree->GetSelection();
    if (!IsFolderMoveable(selected))
        return;
    const wxTreeItemId set = m_tree->GetItemParent(selected);
    wxString newParent;
    {
        CMoveArtFileDialog destination(m_colorTheme, nullptr, wxID_ANY, _("Move Art File"), wxDefaultPosition,
                                       wxSize(400, 300), wxDEFAULT_DIALOG_STYLE | wxTAB_TRAVERSAL);
        destination.SetMoveFolder(true);
        destination.SetFolderType(GetSelectedItemRoot());
        destination.SetFolder1Position(ChildIndex(*m_tree, set));
        if (destination.ShowModal() != wxID_OK)
            return;
        newParent = destination.GetNewPath();
    }
    const wxString oldPath = GetSelectedItemPath();
    const wxString name = m_tree->GetItemText(selected);
    if (newParent == oldPath.BeforeLast('/'))
        return;
    const wxString newPath = newParent + "/" + name;
    bool moved = !m_files->FolderExists(newPath) && m_files->Rename(oldPath, newPath, false);
    if (!moved) {
        if (AskConflict(true, name) != ConflictAnswer::Replace)
            return;
        // the replaced category goes only once the moved one took its place
        moved = ReplaceFolder(*m_files, oldPath, newPath);
        if (!moved) {
            wxMessageBox(_("Can not move folder."), "Message", wxOK | wxCENTRE);
            return;
        }
    }
    const wxTreeItemId features = m_tree->GetItemParent(set);
    const wxTreeItemId destinationSet = m_tree->FindItemFromText(features, LastComponent(newParent));
    if (!destinationSet.IsOk())
        return;
    if (!m_tree->FindItemFromText(destinationSet, name).IsOk())
        m_tree->AppendItem(destinationSet, name);
    m_tree->Delete(selected);
    TreeChanged();
}

// ---------------------------------------------------------------- deleting

void CArtManagerDlg::OnDeleteButtonClick(wxCommandEvent&)
{
    if (!CheckInsideArtFolders(GetSelectedItemPath()))
        return;
    if (wxMessageBox(_("Are you sure you want to delete this file(s)?"), "Veltrana", wxYES_NO, this) != wxYES)
        return;
    const wxString folder = GetSelectedItemPath();
    if (folder.empty())
        return;
    for (long row : SelectedRows())
        m_files->RemoveFile(folder + "/" + m_fileList->GetItemText(row));
    LoadFileList(folder);
}

void CArtManagerDlg::OnDeleteCatButtonClick(wxCommandEvent&)
{
    bool topLevel = false;
    const wxString path = GetSelectedItemPath(&topLevel);
    if (path.empty() || topLevel) {
        wxMessageBox(_("Can not delete folder."), "Veltrana", wxOK);
        return;
    }
    if (wxMessageBox(_("Are you sure you want to delete this Folder? Deleting a folder will delete all the files and "
                       "folders found within the folder."),
                     "Veltrana", wxYES_NO) != wxYES)
        return;
    if (!DeleteFolderTree(path))
        return;
    m_tree->Delete(m_tree->GetSelection());
    TreeChanged();
}

// ---------------------------------------------------------------- context menu commands

void CArtManagerDlg::OnPopupClick(wxCommandEvent& event)
{
    wxCommandEvent none;
    const wxTreeItemId selected = m_tree->GetSelection();
    switch (event.GetId()) {
    case ID_POPUP_RENAME:
        if (m_menuOverList) {
            const std::vector<long> rows = SelectedRows();
            if (!rows.empty())
                m_fileList->EditLabel(rows.front());
        } else if (m_menuOverTree && IsFolderDeleteRenameble(selected)) {
            m_tree->EditLabel(selected);
        }
        break;
    case ID_POPUP_MOVE:
        if (m_menuOverList)
            OnMoveButtonClick(none);
        else if (m_menuOverTree)
            OnMoveFolder();
        break;
    case ID_POPUP_DELETE:
        if (m_menuOverList)
            OnDeleteButtonClick(none);
        else if (m_menuOverTree && IsFolderDeleteRenameble(selected))
            OnDeleteCatButtonClick(none);
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------- new folders and the add group

bool CArtManagerDlg::CreateNewArtFolder(const wxString& basePath, const wxTreeItemId& item, const wxString& name)
{
    const wxString wanted = name.empty() ? wxString("New Folder") : name;
    if (!CheckUserName(wanted)) {
        m_tree->Delete(item);
        return false;
    }
    const wxString free = FreeFolderName(*m_files, basePath, wanted);
    m_tree->SetItemText(item, free);
    if (!m_files->MakeFolder(JoinArtPath(basePath, free))) {
        wxMessageBox(_("Can not create folder ") + free + ".", "Veltrana", wxOK | wxICON_ERROR, this);
        m_tree->Delete(item);
        return false;
    }
    return true;
}

void CArtManagerDlg::LoadFeatureSetCombo()
{
    m_setCombo->Clear();
    m_setCombo->Append(_("New Art Set"));
    for (const CFeatureSet& set : m_featureSets)
        m_setCombo->Append(set.name);
}

void CArtManagerDlg::ShowAddGroup(bool show)
{
    // A control of the group that has the keyboard focus takes it along as it hides, and the keys
    // (Escape, Tab) would reach nothing: the focus goes back to the button that opens the group.
    bool focusInGroup = false;
    for (wxWindow* w = show ? nullptr : wxWindow::FindFocus(); w != nullptr && !focusInGroup; w = w->GetParent())
        focusInGroup = w == m_addBox;
    m_addSizer->ShowItems(show);
    m_addBox->Show(show);
    FitToContents();
    if (focusInGroup)
        m_newFolder->SetFocus();
}

void CArtManagerDlg::ShowFeatureDefaults()
{
    // The default names are hints, not text: a name typed into a field is the whole name, and a
    // field left empty gives the default.
    m_setCombo->SetValue(wxString());
    m_setCombo->SetHint(_("New Art Set"));
    m_folderPrompt->SetLabel(_("Enter a new Category folder"));
    m_folderName->SetValue(wxString());
    m_folderName->SetHint(_("New Category"));
}

void CArtManagerDlg::OnAddButtonClick(wxCommandEvent&)
{
    ShowAddGroup(true);
    m_featureRadio->SetValue(true);
    m_setPrompt->Show();
    m_setCombo->Show();
    LoadFeatureSetCombo();
    m_addMode = ADD_FEATURE;
    ShowFeatureDefaults();
    FitToContents();
}

void CArtManagerDlg::OnFeatureRadioSelected(wxCommandEvent&)
{
    m_addMode = ADD_FEATURE;
    m_setCombo->Show();
    LoadFeatureSetCombo();
    m_setPrompt->Show();
    ShowFeatureDefaults();
    FitToContents();
}

void CArtManagerDlg::OnTextureRadioSelected(wxCommandEvent&)
{
    m_addMode = ADD_TEXTURE;
    m_setPrompt->Hide();
    m_setCombo->Hide();
    m_folderPrompt->SetLabel(_("Enter a new Texture folder"));
    m_folderName->SetValue(wxString());
    m_folderName->SetHint(_("New Texture"));
    FitToContents();
}

void CArtManagerDlg::OnCloseaddButtonClick(wxCommandEvent& event)
{
    ShowAddGroup(false);
    event.Skip();
}

void CArtManagerDlg::OnConfirmaddButtonClick(wxCommandEvent&)
{
    m_tree->SetFocus();
    const wxTreeItemId top = TopLevelNode(m_addMode == ADD_TEXTURE ? "Textures" : "Features");
    if (!top.IsOk())
        return;
    if (m_addMode == ADD_TEXTURE) {
        wxString name = m_folderName->GetValue();
        if (name.empty())
            name = _("New Texture");
        const wxTreeItemId node = m_tree->AppendItem(top, name);
        m_tree->EnableCheckBox(node, true);
        m_tree->SetCheck(node, TREE_STATE_CHECKED);
        CreateNewArtFolder(GetItemPath(top), node, name);
        return;
    }

    const int n = m_setCombo->GetSelection();
    wxString setName = m_setCombo->GetValue();
    // an empty field stands for what its hint shows
    if (setName.empty())
        setName = _("New Art Set");
    bool existing = false;
    if (n != wxNOT_FOUND && n < int(m_setCombo->GetCount())) {
        const wxString entry = m_setCombo->GetString(n);
        for (const CFeatureSet& set : m_featureSets)
            if (set.name == entry) {
                existing = true;
                setName = entry;
                break;
            }
    }
    wxString category = m_folderName->GetValue();
    if (category.empty())
        category = _("New Category");
    // both names are checked before anything is made
    if ((!existing && !setName.empty() && !CheckUserName(setName)) || !CheckUserName(category))
        return;
    const wxString featuresPath = GetItemPath(top);
    wxTreeItemId setNode;
    if (!existing) {
        setNode = m_tree->AppendItem(top, setName);
        m_tree->EnableCheckBox(setNode, true);
        m_tree->SetCheck(setNode, TREE_STATE_CHECKED);
        if (!CreateNewArtFolder(featuresPath, setNode, setName))
            return;
        setName = m_tree->GetItemText(setNode);
    } else {
        setNode = m_tree->FindItemFromText(top, setName);
        if (!setNode.IsOk())
            return;
    }
    const wxTreeItemId categoryNode = m_tree->AppendItem(setNode, category);
    CreateNewArtFolder(featuresPath + "/" + setName, categoryNode, category);
    ProcessFeatureSets();
    if (!existing) {
        LoadFeatureSetCombo();
        m_setCombo->SetStringSelection(setName);
    }
}
