// The presets palette's commands: selection and "Apply", pages and themes, bookmark, move,
// rename and delete of presets, removal of bookmarks, new and deleted themes, the context menu.
#include "windows/PresetPaletteWnd.h"

#include <wx/app.h>
#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/imaglist.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/utils.h>

#include "archive/GlobalFunctions.h"
#include "archive/settings/Preset.h"
#include "dialogs/common/FileMessageDialog.h"
#include "dialogs/presets/MovePresetDlg.h"
#include "dialogs/presets/NewThemeDlg.h"
#include "frame/EventRecord.h"
#include "frame/MainFrameEvents.h"

namespace {

constexpr int kDialogId = 8999;
const wxSize kDialogSize(400, 300);
constexpr long kDialogStyle = wxDEFAULT_DIALOG_STYLE | wxTAB_TRAVERSAL;

// A question without a parent window: only Yes goes on.
bool Ask(const wxString& question)
{
    return wxMessageBox(question, "Veltrana", wxYES_NO) == wxYES;
}

void ShowError(const wxString& message)
{
    wxMessageBox(message, "Veltrana", wxOK | wxICON_ERROR);
}

wxWindow* TopWindow()
{
    return wxTheApp != nullptr ? wxTheApp->GetTopWindow() : nullptr;
}

} // namespace

// ---------------------------------------------------------------- pages and themes

void CPresetPaletteWnd::OnNotebookPageChanged(wxBookCtrlEvent&)
{
    // The notebook's page number goes into m_currentPage as it is, so the PAGE_ constants have to
    // follow the order in which CreateControls adds the pages. An event for the page already
    // current is dropped, which spares a refill that would lose the selection.
    const int page = m_notebook->GetSelection();
    if (page == wxNOT_FOUND || page == int(m_currentPage))
        return;
    m_currentPage = static_cast<unsigned char>(page);
    LoadPresetListControl();
}

void CPresetPaletteWnd::OnThemeChoiceSelected(wxCommandEvent&)
{
    LoadPresetListControl();
}

// ---------------------------------------------------------------- selection

void CPresetPaletteWnd::Selected(wxListEvent& event, bool allPage)
{
    // the palette's own selection of a matching preset applies nothing
    if (allPage && m_selectionFromCode)
        return;
    if (event.GetIndex() < 0) {
        EnablePresetButtons(false);
        return;
    }
    // On the Recent and Bookmarked pages a selection made from code gets this far: the call then
    // sends nothing and clears m_selectionFromCode, and the buttons are enabled as after a click.
    SetPresetFromPalette();
    EnablePresetButtons(true);
}

void CPresetPaletteWnd::OnPresetListctrlSelected(wxListEvent& event) { Selected(event, true); }
void CPresetPaletteWnd::OnRecentListctrlSelected(wxListEvent& event) { Selected(event, false); }
void CPresetPaletteWnd::OnBookmarkListctrlSelected(wxListEvent& event) { Selected(event, false); }
void CPresetPaletteWnd::OnPresetListctrlDeselected(wxListEvent&) { EnablePresetButtons(false); }
void CPresetPaletteWnd::OnRecentListctrlDeselected(wxListEvent&) { EnablePresetButtons(false); }
void CPresetPaletteWnd::OnBookmarkListctrlDeselected(wxListEvent&) { EnablePresetButtons(false); }

// Sends the selected preset of the page on show to the top window, provided "Apply" is ticked and
// the selection came from the user. The entry's number is looked up in the store behind that page:
// m_presets by kind and theme, or the list of recent presets or of bookmarks.
void CPresetPaletteWnd::SetPresetFromPalette()
{
    if (m_applyWhenSelected && !m_selectionFromCode) {
        wxListCtrl* list = CurrentList();
        const int i = FirstSelected(list);
        CPreset* preset = nullptr;
        int fromAll = 0;
        if (i != -1) {
            switch (m_currentPage) {
            case PAGE_ALL:
                preset = PresetAt(m_itemType, m_themeChoice->GetSelection(), i);
                fromAll = 1;
                break;
            case PAGE_RECENT: preset = ListElement(m_historyList, i); break;
            case PAGE_BOOKMARKED: preset = ListElement(m_bookmarkList, i); break;
            default: break;
            }
        }
        wxWindow* top = TopWindow();
        if (preset != nullptr && top != nullptr) {
            // Sent: handled before this returns; the frame reads the record and keeps nothing.
            TEventRecord<CPreset> record(*preset);
            wxCommandEvent event(UWM_PRESET_APPLIED, 0);
            // The event's number is 1 for a preset from the All page and 0 for one from the two
            // other pages.
            event.SetInt(fromAll);
            event.SetEventObject(&record);
            top->GetEventHandler()->ProcessEvent(event);
        }
    }
    // Cleared also when nothing was sent, so a selection made from code silences at most one call
    // and the user's next click applies again.
    m_selectionFromCode = false;
}

// The three pages have a checkbox each for one setting, so a click on one is carried to the
// others. wxCheckBox::SetValue sends no checkbox event, so the handlers below are not entered
// again.
void CPresetPaletteWnd::ApplyCheck(bool value)
{
    m_applyWhenSelected = value;
    for (wxCheckBox* box : {m_applyCheck, m_applyCheck2, m_applyCheck3})
        box->SetValue(value);
}

void CPresetPaletteWnd::OnApplyCheckboxClick(wxCommandEvent&) { ApplyCheck(m_applyCheck->GetValue()); }
void CPresetPaletteWnd::OnApplyCheckbox2Click(wxCommandEvent&) { ApplyCheck(m_applyCheck2->GetValue()); }
void CPresetPaletteWnd::OnApplyCheckbox3Click(wxCommandEvent&) { ApplyCheck(m_applyCheck3->GetValue()); }

// ---------------------------------------------------------------- themes

void CPresetPaletteWnd::OnNewthemeBitmapbuttonClick(wxCommandEvent&)
{
    CNewThemeDlg dialog(m_colorTheme, nullptr, kDialogId, _("New Theme"), wxDefaultPosition, kDialogSize,
                        kDialogStyle);
    dialog.SetDialogMode(NEW_THEME_DLG_THEME);
    if (dialog.ShowModal() != wxID_OK)
        return;
    const wxString name = dialog.GetNewThemeName();
    ReLoadAllPresets();
    const int t = ThemeIndexInChoice(name);
    if (t != wxNOT_FOUND)
        m_themeChoice->SetSelection(t);
}

void CPresetPaletteWnd::OnDeletethemeBitmapbuttonClick(wxCommandEvent&)
{
    if (!Ask(_("Are you sure you want to delete this Theme? Deleting a theme also deletes all presets in the theme.")))
        return;
    // With no theme folders the choice still holds the entry "No Themes Found" at index 0, while
    // m_themeNames is empty: 0 >= 0 returns here before a folder path is built.
    const int t = m_themeChoice->GetSelection();
    if (t < 0 || t >= int(m_themeNames.size()))
        return;
    {
        wxBusyCursor wait;
        // a linked theme loses only its link: the removal does not follow links
        wxFileName::Rmdir(ThemeFolder(m_themeNames[std::size_t(t)]), wxPATH_RMDIR_RECURSIVE);
    }
    // The disk is read again before the two lists are pruned, so the palette shows what Rmdir
    // really left. Pruning drops the recent and bookmarked entries whose files went with the
    // theme; the refill comes last because ReLoadAllPresets leaves the All list empty.
    ReLoadAllPresets();
    PrunePresetList(m_historyList);
    PrunePresetList(m_bookmarkList);
    LoadPresetListControl();
}

// ---------------------------------------------------------------- presets

void CPresetPaletteWnd::OnBookmarkBitmapbuttonClick(wxCommandEvent&)
{
    CPreset* preset = nullptr;
    if (m_currentPage == PAGE_ALL)
        preset = PresetAt(m_itemType, m_themeChoice->GetSelection(), FirstSelected(m_presetList));
    else if (m_currentPage == PAGE_RECENT)
        preset = ListElement(m_historyList, FirstSelected(m_recentList));
    if (preset == nullptr)
        return;
    // Queued: the frame gets its own copy, since the palette's lists may be rebuilt meanwhile.
    wxWindow* top = TopWindow();
    if (top == nullptr)
        return;
    wxCommandEvent event = MakeRecordEvent(UWM_PRESET_BOOKMARKED, *preset, 0);
    PostRecordEvent(top->GetEventHandler(), event);
}

void CPresetPaletteWnd::OnMoveBitmapbuttonClick(wxCommandEvent&)
{
    const int i = FirstSelected(m_presetList);
    if (m_currentPage != PAGE_ALL || i == -1)
        return;
    const int t = m_themeChoice->GetSelection();
    CPreset* found = PresetAt(m_itemType, t, i);
    if (found == nullptr)
        return;
    // The pointer leads into a vector of m_presets that the reload below clears, so the preset and
    // the name of its theme are copied before the dialog opens.
    const CPreset preset = *found;
    const wxString sourceTheme = m_themeNames[std::size_t(t)];
    CMovePresetDlg dialog(m_colorTheme, nullptr, kDialogId, _("Move Preset"), wxDefaultPosition, kDialogSize,
                          kDialogStyle);
    dialog.SetPresetName(preset.GetFileName());
    if (dialog.ShowModal() != wxID_OK)
        return;
    const wxString target = dialog.GetNewThemeName();
    const wxString targetPath = ThemeFolder(target) + "/" + preset.GetFileName();
    // onto its own theme the file stays where it is, with its bookmarks
    if (wxFileName(targetPath).SameAs(wxFileName(preset.GetFilePath())) || targetPath == preset.GetFilePath())
        return;
    // The last argument allows overwriting: a file of the same name in the target theme is
    // replaced without a question here.
    if (!wxRenameFile(preset.GetFilePath(), targetPath, true)) {
        ShowError(_("Unable to move."));
        return;
    }
    // The index found in the choice also fits m_themeNames, since both are filled in the same
    // order. A target that the choice does not list, such as a theme made meanwhile, needs the
    // full reload.
    const int u = ThemeIndexInChoice(target);
    if (u == wxNOT_FOUND) {
        ReLoadAllPresets();
    } else {
        // LoadItemPresetsTheme appends to what is there, so both themes are emptied first; without
        // that their presets would be listed twice.
        EmptyImageList(m_itemType, t);
        EmptyImageList(m_itemType, u);
        LoadItemPresetsTheme(ItemType(m_itemType), t);
        if (u != t)
            LoadItemPresetsTheme(ItemType(m_itemType), u);
    }
    // The full reload selects the first theme, so the source theme is looked up by name and
    // selected again; the user stays in the theme the preset was moved from.
    m_themeChoice->SetSelection(ThemeIndexInChoice(sourceTheme));
    // Entries with the target path stood for a preset that the move has replaced. Pruning then
    // drops the entries of the moved preset itself, whose old path no longer has a file.
    DeleteFromPresetList(m_historyList, targetPath);
    DeleteFromPresetList(m_bookmarkList, targetPath);
    PrunePresetList(m_historyList);
    PrunePresetList(m_bookmarkList);
    LoadPresetListControl();
}

void CPresetPaletteWnd::OnDeleteBitmapbuttonClick(wxCommandEvent&)
{
    if (m_currentPage == PAGE_ALL)
        DeletePreset();
}

void CPresetPaletteWnd::DeletePreset()
{
    if (!Ask(_("Are you sure you want to delete this preset?")))
        return;
    const int i = FirstSelected(m_presetList);
    const int t = m_themeChoice->GetSelection();
    CPreset* preset = PresetAt(m_itemType, t, i);
    if (preset == nullptr)
        return;
    const wxString path = preset->GetFilePath();
    // A preset whose file is already gone loses its entry; anything that stays on disk keeps it.
    if (wxFileName::FileExists(path) ? !wxRemoveFile(path) : wxFileName::Exists(path)) {
        ShowError(_("Unable to delete."));
        return;
    }
    std::vector<CPreset>& presets = m_presets[std::size_t(m_itemType - 1)][std::size_t(t)];
    // Entry, preset and thumbnail share the index i, so preset and image are removed together.
    // With five presets and i = 2, the former number 3 becomes 2 in both; otherwise the later
    // entries would show a neighbour's picture.
    presets.erase(presets.begin() + i);
    if (wxImageList* images = GetImageList(m_itemType - 1, t); images != nullptr && i < images->GetImageCount())
        images->Remove(i);
    PrunePresetList(m_historyList);
    PrunePresetList(m_bookmarkList);
    LoadPresetListControl();
}

void CPresetPaletteWnd::OnUnbookmarkBitmapbuttonClick(wxCommandEvent&)
{
    if (m_currentPage == PAGE_BOOKMARKED)
        DeleteBookmark();
}

// Removes the bookmark alone; the preset's file and its entry in its theme stay.
void CPresetPaletteWnd::DeleteBookmark()
{
    if (!Ask(_("Are you sure you want to delete this bookmark?")))
        return;
    const int i = FirstSelected(m_bookmarkListCtrl);
    // LoadPresetListControl inserts one entry per element of m_bookmarkList, so the entry's number
    // is the element's number. The size test covers a list that has become shorter since the page
    // was filled.
    if (i == -1 || m_bookmarkList == nullptr || std::size_t(i) >= m_bookmarkList->size())
        return;
    m_bookmarkList->erase(std::next(m_bookmarkList->begin(), i));
    LoadPresetListControl();
}

void CPresetPaletteWnd::DeleteFromPresetList(CPresetList* list, const wxString& path)
{
    if (list == nullptr)
        return;
    // Walks from the back, and erase returns the element after the removed one. In a, b, c with b
    // removed, the iterator stands on c and the next step back reaches a, so no element is
    // skipped.
    for (auto it = list->end(); it != list->begin();) {
        --it;
        if (it->GetFilePath() == path)
            it = list->erase(it);
    }
}

void CPresetPaletteWnd::PrunePresetList(CPresetList* list)
{
    if (list == nullptr)
        return;
    for (auto it = list->end(); it != list->begin();) {
        --it;
        if (!wxFileName::FileExists(it->GetFilePath()))
            it = list->erase(it);
    }
}

// ---------------------------------------------------------------- context menu

void CPresetPaletteWnd::OnContextMenu(wxContextMenuEvent& event)
{
    event.Skip();
    const wxPoint position = ScreenToClient(event.GetPosition());
    if (m_currentPage > PAGE_BOOKMARKED)
        return;
    if (FirstSelected(CurrentList()) == -1)
        return;
    wxMenu menu;
    menu.Append(kMenuBookmark, _("Bookmark"));
    menu.AppendSeparator();
    menu.Append(kMenuDelete, _("Delete"));
    menu.Append(kMenuMove, _("Move"));
    menu.Append(kMenuRename, _("Rename"));
    menu.Enable(kMenuBookmark, m_currentPage == PAGE_ALL || m_currentPage == PAGE_RECENT);
    menu.Enable(kMenuDelete, m_currentPage == PAGE_ALL || m_currentPage == PAGE_BOOKMARKED);
    menu.Enable(kMenuMove, m_currentPage == PAGE_ALL);
    menu.Enable(kMenuRename, m_currentPage == PAGE_ALL);
    menu.Bind(wxEVT_MENU, &CPresetPaletteWnd::OnPopupClick, this);
    ShowContextMenu(menu, position);
}

void CPresetPaletteWnd::ShowContextMenu(wxMenu& menu, const wxPoint& position)
{
    PopupMenu(&menu, position);
}

void CPresetPaletteWnd::OnPopupClick(wxCommandEvent& event)
{
    wxCommandEvent none;
    switch (event.GetId()) {
    case kMenuBookmark: OnBookmarkBitmapbuttonClick(none); break;
    case kMenuDelete:
        if (m_currentPage == PAGE_BOOKMARKED)
            DeleteBookmark();
        else if (m_currentPage == PAGE_ALL)
            DeletePreset();
        break;
    case kMenuMove: OnMoveBitmapbuttonClick(none); break;
    case kMenuRename: {
        const int i = FirstSelected(m_presetList);
        // EditLabel just opens the edit field in the list. The file is renamed when the edit ends
        // and the control's end-of-edit event reaches EndLabelEdit.
        if (i != -1)
            m_presetList->EditLabel(i);
        break;
    }
    default: break;
    }
}

// ---------------------------------------------------------------- rename

void CPresetPaletteWnd::OnPresetListctrlEndLabelEdit(wxListEvent& event) { EndLabelEdit(event, PAGE_ALL); }
void CPresetPaletteWnd::OnRecentListctrlEndLabelEdit(wxListEvent& event) { EndLabelEdit(event, PAGE_RECENT); }
void CPresetPaletteWnd::OnBookmarkListctrlEndLabelEdit(wxListEvent& event) { EndLabelEdit(event, PAGE_BOOKMARKED); }

void CPresetPaletteWnd::EndLabelEdit(wxListEvent& event, unsigned char page)
{
    if (event.IsEditCancelled())
        return;
    // An empty name renames nothing; the entry keeps the preset's name rather than showing none.
    const wxString name = event.GetLabel();
    if (name.empty()) {
        event.Veto();
        return;
    }
    wxListCtrl* list = page == PAGE_ALL ? m_presetList : page == PAGE_RECENT ? m_recentList : m_bookmarkListCtrl;
    int i = FirstSelected(list);
    if (i == -1)
        i = int(event.GetIndex());
    CPreset* preset = nullptr;
    switch (page) {
    case PAGE_ALL: preset = PresetAt(m_itemType, m_themeChoice->GetSelection(), i); break;
    case PAGE_RECENT: preset = ListElement(m_historyList, i); break;
    default: preset = ListElement(m_bookmarkList, i); break;
    }
    if (preset == nullptr) {
        event.Veto();
        return;
    }
    // Rename returns false when the typed text must not stay in the entry; the veto makes the
    // control keep the old label.
    if (!Rename(i, preset->GetThemeName(), name, preset))
        event.Veto();
}

// Returns true only when the file was renamed to a name that was free and the preset's fields were
// updated. The other ways out return false, also after an agreed replacement, because the page has
// been refilled by then and the label edit no longer belongs to its entry.
bool CPresetPaletteWnd::Rename(int entry, const wxString& theme, const wxString& newName, CPreset* preset)
{
    if (preset == nullptr)
        return false;
    wxListCtrl* list = CurrentList();
    const wxString oldText = entry >= 0 && entry < list->GetItemCount() ? list->GetItemText(entry) : wxString();
    const ItemType type = preset->GetItemType();
    const wxString newFileName = newName + GetPresetExtensionFromItemType(type, false);
    // An unchanged name would otherwise find the preset's own file below and ask about replacing
    // it.
    if (newName == preset->GetPresetName())
        return false;
    // The typed name becomes a file name: it must stay inside its theme folder.
    wxString reason;
    if (!IsValidUserFileName(newName, &reason)) {
        ShowError(reason);
        return false;
    }
    if (!Ask(_("Are you sure you want to rename this preset?")))
        return false;

    const wxString newPath = ThemeFolder(preset->GetThemeName()) + "/" + newFileName;
    if (wxFileName::FileExists(ThemeFolder(theme) + "/" + newFileName)) {
        CFileMessageDialog dialog(m_colorTheme, false, nullptr, kDialogId, _("Copy File"), wxDefaultPosition,
                                  kDialogSize, kDialogStyle);
        dialog.SetFileName(newFileName);
        if (dialog.ShowModal() == wxID_YES) {
            if (wxRenameFile(preset->GetFilePath(), newPath, true)) {
                const wxString presetTheme = preset->GetThemeName();
                preset->m_filePath = newPath;
                preset->m_fileName = newFileName;
                preset->m_presetName = newName;
                // the preset may be one of the lists reloaded here: it is not used afterwards
                ReloadFromPresetSaved(type, presetTheme, newFileName);
                DeleteFromPresetList(m_historyList, newPath);
                DeleteFromPresetList(m_bookmarkList, newPath);
                PrunePresetList(m_historyList);
                PrunePresetList(m_bookmarkList);
            } else {
                ShowError(_("Unable to rename item."));
            }
        } else if (entry >= 0 && entry < list->GetItemCount()) {
            list->SetItemText(entry, oldText);
        }
        return false;
    }
    // Here the last argument forbids overwriting: a file that appears under the new name after the
    // test above makes the rename fail instead of being lost.
    if (!wxRenameFile(preset->GetFilePath(), newPath, false)) {
        ShowError(_("Unable to rename."));
        return false;
    }
    // The element is changed in place, so it keeps its index and still matches its list entry and
    // thumbnail; sorting by the new name comes with the next load of the theme.
    preset->m_filePath = newPath;
    preset->m_fileName = newFileName;
    preset->m_presetName = newName;
    return true;
}
