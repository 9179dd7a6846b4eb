#pragma once
// Picks, from the artwork folders on disk, the image that replaces a feature's image on every
// feature of the map that shows it. The tree lists the art sets below the Features folder and
// their categories; the list shows the picture files of the chosen folder as thumbnails. "Relink"
// asks first and ends the run with wxID_OK; the image is then the chosen one, or the one given
// when nothing was chosen.
#include <vector>
#include <wx/dialog.h>
#include "archive/settings/AppSettings.h"
#include "archive/art/ArtFolders.h"
#include "properties/annotation/FeatureListEntry.h"

class wxButton;
class wxImageList;
class wxListCtrl;
class wxListEvent;
class wxStaticText;
class wxTreeEvent;
class CCustomTreeCtrl;

class CRelinkImageDlg : public wxDialog
{
public:
    CRelinkImageDlg(AppColorTheme theme, wxWindow* parent, wxWindowID id, const wxString& title,
                    const wxPoint& position = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                    long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
    ~CRelinkImageDlg() override;

    // Must come before the dialog is shown: the information label is written when it opens.
    void SetImage(const CFeatureListEntry& image) { m_image = image; }
    CFeatureListEntry GetImage() const { return m_image; }

    wxStaticText* HelpLabel() const { return m_helpLabel; }
    wxStaticText* InfoLabel() const { return m_infoLabel; }
    CCustomTreeCtrl* ArtTree() const { return m_artTree; }
    wxListCtrl* FileList() const { return m_fileList; }
    wxButton* RelinkButton() const { return m_relinkButton; }
    wxImageList* Thumbnails() const { return m_thumbnails; }

    enum { ID_ART_TREE = 9000, ID_FILE_LIST = 9001, ID_RELINK = 9002 };

private:
    void CreateControls();
    void OnInitDialog(wxInitDialogEvent& event);
    void OnArtFileTreeSelChanged(wxTreeEvent& event);
    void OnFileListSelected(wxListEvent& event);
    void OnFileListDeselected(wxListEvent& event);
    void OnRelinkButtonClick(wxCommandEvent& event);
    // Lists the picture files directly in the folder with a fresh thumbnail list.
    void ShowFolder(const wxString& folder);
    // True when the tree's selected item is a category, the only place a relinked image can name.
    bool CategorySelected() const;

    AppColorTheme m_colorTheme = APP_THEME_LIGHT;
    CFeatureListEntry m_image;
    std::vector<CFeatureSet> m_artSets;
    wxImageList* m_thumbnails = nullptr;  // owned; replaced at every folder shown
    wxStaticText* m_helpLabel = nullptr;
    wxStaticText* m_infoLabel = nullptr;
    CCustomTreeCtrl* m_artTree = nullptr;
    wxListCtrl* m_fileList = nullptr;
    wxButton* m_relinkButton = nullptr;

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(CRelinkImageDlg);
    wxDECLARE_EVENT_TABLE();
    CRelinkImageDlg() = default;
};
