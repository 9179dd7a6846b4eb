#pragma once
// Asks the art manager's move commands for the destination folder: for feature artwork an art set
// and one of its categories (only the set when a category folder itself is moved), for textures a
// texture folder. The caller's positions are preselected; OK hands back the chosen folder's path.
// Nothing on disk is examined or changed here.
#include <wx/dialog.h>
#include "archive/settings/AppSettings.h"

class wxButton;
class wxChoice;
class wxStaticText;

class CMoveArtFileDialog : public wxDialog
{
public:
    CMoveArtFileDialog(AppColorTheme theme, wxWindow* parent, wxWindowID id, const wxString& title,
                       const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                       long style = wxDEFAULT_DIALOG_STYLE | wxTAB_TRAVERSAL);

    // The art manager's top folder above the source: "Features" or "Textures" give content.
    void SetFolderType(const wxString& type) { m_folderType = type; }
    void SetMoveFolder(bool moveFolder) { m_moveFolder = moveFolder; }
    // Each stores the position to preselect and rebuilds the lists.
    void SetFolder1Position(int position);
    void SetFolder2Position(int position);
    void UpdateDialog();
    // Fills the second list with the sub-folders of the folder.
    void LoadCategories(const wxString& folder);
    // Whether the lists shown name a destination folder: a set and one of its categories for
    // files, a set for a category, a texture folder. OK is enabled only then.
    bool HasDestination() const;
    // The chosen folder's path, without a trailing separator; empty until OK.
    wxString GetNewPath() const { return m_newPath; }

    wxChoice* GetFirstList() const { return m_firstList; }
    wxChoice* GetSecondList() const { return m_secondList; }
    wxStaticText* GetFirstLabel() const { return m_firstLabel; }
    wxStaticText* GetSecondLabel() const { return m_secondLabel; }

private:
    void CreateControls();
    void OnChoiceSelected(wxCommandEvent& event);
    void OnButtonClick(wxCommandEvent& event);
    void OnButton1Click(wxCommandEvent& event);
    void ShowSecondLevel(bool show);
    void UpdateOk();

    wxString m_folderType;
    wxString m_newPath;
    bool m_moveFolder = false;
    int m_folder1Position = 0;
    int m_folder2Position = 0;
    AppColorTheme m_colorTheme = APP_THEME_LIGHT;
    wxStaticText* m_title = nullptr;
    wxStaticText* m_firstLabel = nullptr;
    wxChoice* m_firstList = nullptr;
    wxStaticText* m_secondLabel = nullptr;
    wxChoice* m_secondList = nullptr;
    wxButton* m_ok = nullptr;
    wxButton* m_cancel = nullptr;

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(CMoveArtFileDialog);
    CMoveArtFileDialog() = default;
};
