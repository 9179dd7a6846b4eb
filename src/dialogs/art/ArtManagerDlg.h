#pragma once
// The art manager: the artwork folders of the data path as a tree (art sets with their
// categories, texture folders, the border folders, the backgrounds) and the image files of the
// chosen folder as thumbnails. Folders and files are renamed by editing their labels, imported,
// moved and deleted on disk at once; new art sets, categories and texture folders are made in the
// add group. A check box on every art set and texture folder says whether the application uses
// it: the unticked ones are handed back, however the dialog is ended.
#include <memory>
#include <vector>
#include <wx/dialog.h>
#include "archive/settings/AppSettings.h"
#include "archive/art/ArtFolders.h"
#include "dialogs/art/ArtFileOperations.h"

class wxBitmapButton;
class wxButton;
class wxComboBox;
class wxImageList;
class wxListCtrl;
class wxListEvent;
class wxMenu;
class wxRadioButton;
class wxStaticBox;
class wxStaticBoxSizer;
class wxStaticText;
class wxTextCtrl;
class wxTreeCheckCtrl;
class wxTreeEvent;
class wxTreeItemId;

class CArtManagerDlg : public wxDialog
{
public:
    enum
    {
        ID_ART_TREE = 10300,
        ID_FILE_LIST,
        ID_NEW_FOLDER,
        ID_MOVE_FOLDER,
        ID_DELETE_FOLDER,
        ID_IMPORT,
        ID_MOVE_FILE,
        ID_DELETE_FILE,
        ID_FEATURE_RADIO,
        ID_TEXTURE_RADIO,
        ID_SET_COMBO,
        ID_FOLDER_NAME,
        ID_CONFIRM_ADD,
        ID_CLOSE_ADD,
        ID_CLOSE,
        ID_SELECT_ALL,
        ID_POPUP_DELETE,
        ID_POPUP_MOVE,
        ID_POPUP_RENAME
    };
    enum AddMode
    {
        ADD_FEATURE = 0,
        ADD_TEXTURE = 1
    };

    CArtManagerDlg(AppColorTheme theme, AppColorTemp temperature, wxWindow* parent, wxWindowID id,
                   const wxString& title, const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(800, 450),
                   long style = wxDEFAULT_DIALOG_STYLE | wxTAB_TRAVERSAL);
    ~CArtManagerDlg() override;

    // The art set and texture folder paths that open unticked; read when the tree is filled.
    void SetExcludedFolders(std::vector<wxString> folders) { m_incomingExcluded = std::move(folders); }
    // The paths of the unticked art sets and texture folders when the dialog ended, in tree order.
    std::vector<wxString> GetExcludedFolders() const { return m_outgoingExcluded; }
    // Gathers the unticked folders whatever ends the dialog (Close, the close box, Escape).
    void EndModal(int retCode) override;

    // Data path + "/" + the labels down to the node; empty for no node. `topLevel` (when given)
    // tells a top-level folder.
    wxString GetItemPath(const wxTreeItemId& item, bool* topLevel = nullptr) const;
    wxString GetSelectedItemPath(bool* topLevel = nullptr) const;
    // The label of the top-level folder at or above the selected node; empty without one.
    wxString GetSelectedItemRoot() const;
    bool IsFolderMoveable(const wxTreeItemId& item) const;
    bool IsFolderDeleteRenameble(const wxTreeItemId& item) const;
    void LoadFileList(wxString folder);
    void ProcessFeatureSets();
    const std::vector<CFeatureSet>& GetFeatureSets() const { return m_featureSets; }

    // Makes a folder in the base folder under a free name and labels the node with it. A name
    // the user may not give a file, or a folder that cannot be made, is reported and the node
    // removed; false then.
    bool CreateNewArtFolder(const wxString& basePath, const wxTreeItemId& item, const wxString& name);
    bool DeleteFolderTree(const wxString& path);

    // Tests put a file layer that fails in place of the disk's.
    void SetFileOperations(std::unique_ptr<CArtFileOperations> files) { m_files = std::move(files); }

    wxTreeCheckCtrl* GetTree() const { return m_tree; }
    wxListCtrl* GetFileList() const { return m_fileList; }
    wxImageList* GetThumbnails() const { return m_thumbnails; }
    wxComboBox* GetSetCombo() const { return m_setCombo; }
    wxTextCtrl* GetFolderNameField() const { return m_folderName; }
    wxStaticBox* GetAddGroup() const { return m_addBox; }
    int GetAddMode() const { return m_addMode; }

protected:
    // Shows the context menu; tests read it instead.
    virtual void ShowContextMenu(wxMenu& menu, const wxPoint& position);
    // The image files the user chooses to import; false when the choice was cancelled.
    virtual bool ChooseImportFiles(wxArrayString& paths);

private:
    void CreateControls();
    wxBitmapButton* MakeImageButton(wxWindowID id, const wxString& image);
    void ApplyColours();
    void FitToContents();
    // Widens the file list, the first time it shows thumbnails, until four stand side by side.
    void FitFourThumbnailColumns();

    void OnInitDialog(wxInitDialogEvent& event);
    void OnContextMenu(wxContextMenuEvent& event);
    void OnArtFileTreeSelChanged(wxTreeEvent& event);
    void OnArtFileTreeBeginLabelEdit(wxTreeEvent& event);
    void OnArtFileTreeEndLabelEdit(wxTreeEvent& event);
    void OnArtFileTreeItemRightClick(wxTreeEvent& event);
    void OnFileListSelected(wxListEvent& event);
    void OnFileListDeselected(wxListEvent& event);
    void OnFileListBeginLabelEdit(wxListEvent& event);
    void OnFileListEndLabelEdit(wxListEvent& event);
    void OnFileListRightClick(wxListEvent& event);
    void OnSelectAll(wxCommandEvent& event);
    void OnAddButtonClick(wxCommandEvent& event);
    void OnMoveCatButtonClick(wxCommandEvent& event);
    void OnDeleteCatButtonClick(wxCommandEvent& event);
    void OnImportButtonClick(wxCommandEvent& event);
    void OnMoveButtonClick(wxCommandEvent& event);
    void OnDeleteButtonClick(wxCommandEvent& event);
    void OnFeatureRadioSelected(wxCommandEvent& event);
    void OnTextureRadioSelected(wxCommandEvent& event);
    void OnConfirmaddButtonClick(wxCommandEvent& event);
    void OnCloseaddButtonClick(wxCommandEvent& event);
    void OnCloseButtonClick(wxCommandEvent& event);
    void OnPopupClick(wxCommandEvent& event);
    void OnMoveFolder();
    void LoadFeatureSetCombo();
    void ShowAddGroup(bool show);
    // The add group's fields empty, with the Feature mode's default names as their hints.
    void ShowFeatureDefaults();
    // The art set list, and the add group's combo box while it is shown, after the tree changed.
    void TreeChanged();

    // True for a node whose files the list shows: a category, a folder below "Textures" or
    // "Borders", or "Backgrounds".
    bool ListsFiles(const wxTreeItemId& item) const;
    int Level(const wxTreeItemId& item) const;
    wxTreeItemId TopLevelNode(const wxString& label) const;
    // Asks the file conflict question; Yes gives Replace.
    ConflictAnswer AskConflict(bool folder, const wxString& name, bool* applyToAll = nullptr);
    // Refuses, with the reason, a name the user may not give a file or folder.
    bool CheckUserName(const wxString& name);
    // Refuses, with a message, a folder that a link leads out of the data folder: its files are
    // listed, never changed.
    bool CheckInsideArtFolders(const wxString& folder);
    std::vector<long> SelectedRows() const;
    void SetFileButtons(bool move, bool erase);

    AppColorTemp m_colorTemp = APP_COLOR_WARM;
    AppColorTheme m_colorTheme = APP_THEME_LIGHT;
    int m_addMode = ADD_FEATURE;
    wxImageList* m_thumbnails = nullptr;
    wxString m_oldLabel;
    std::vector<CFeatureSet> m_featureSets;
    std::vector<wxString> m_textureFolders;
    std::vector<wxString> m_outgoingExcluded;
    std::vector<wxString> m_incomingExcluded;
    bool m_menuOverTree = false;
    bool m_menuOverList = false;
    bool m_columnsFitted = false;
    std::unique_ptr<CArtFileOperations> m_files;

    wxTreeCheckCtrl* m_tree = nullptr;
    wxListCtrl* m_fileList = nullptr;
    wxBitmapButton* m_newFolder = nullptr;
    wxBitmapButton* m_moveFolder = nullptr;
    wxBitmapButton* m_deleteFolder = nullptr;
    wxButton* m_import = nullptr;
    wxBitmapButton* m_moveFile = nullptr;
    wxBitmapButton* m_deleteFile = nullptr;
    wxStaticBox* m_addBox = nullptr;
    wxStaticBoxSizer* m_addSizer = nullptr;
    wxRadioButton* m_featureRadio = nullptr;
    wxRadioButton* m_textureRadio = nullptr;
    wxStaticText* m_setPrompt = nullptr;
    wxComboBox* m_setCombo = nullptr;
    wxStaticText* m_folderPrompt = nullptr;
    wxTextCtrl* m_folderName = nullptr;
    wxButton* m_confirmAdd = nullptr;
    wxButton* m_closeAdd = nullptr;
    wxButton* m_close = nullptr;

    wxDECLARE_EVENT_TABLE();
};
