#pragma once
// The dialog that makes a new map from the selected items: the name, the scale at which the
// selection is copied, the canvas size (never smaller than the scaled selection), the theme with
// its previews and where the canvas properties come from. Results are read after wxID_OK.
#include <memory>
#include <wx/dialog.h>
#include "archive/settings/AppSettings.h"

class CMapPreviewStatic;
class CTheme;
class CTileImageList;
class wxBookCtrlEvent;
class wxButton;
class wxCheckBox;
class wxChoice;
class wxNotebook;
class wxStaticText;
class wxTextCtrl;

class CNewMapSelectionDlg : public wxDialog
{
public:
    CNewMapSelectionDlg(AppColorTheme theme, wxWindow* parent, wxWindowID id, const wxString& title,
                        const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                        long style = wxDEFAULT_DIALOG_STYLE | wxTAB_TRAVERSAL);
    ~CNewMapSelectionDlg() override;

    void SetUntitledNumber(int number) { m_untitledNumber = number; }
    // The selection's size in map pixels.
    void SetMapWidth(int width) { m_mapWidth = width; }
    void SetMapHeight(int height) { m_mapHeight = height; }
    void SetImageLists(CTileImageList* textures, CTileImageList* features);
    void SetMapTheme(const CTheme& theme);
    void SetCurrentTheme(const CTheme& theme);

    wxString GetMapName() const { return m_mapName; }
    int GetMapWidth() const { return m_mapWidth; }
    int GetMapHeight() const { return m_mapHeight; }
    // Percent at which the selected items are copied; 1 or more.
    int GetMapScale() const { return m_scale; }
    CTheme GetMapTheme() const;
    // 0 "Current Theme", 1 "Default Theme", then the theme folders.
    int GetMapThemeIndex() const;
    // 0 the source map's canvas, 1 the parent landmass's properties, 2 the chosen theme's canvas.
    int GetCanvasSetting() const { return m_canvasSetting; }

private:
    void CreateControls();
    void LoadMapThemeFromFile();
    bool ScaleAcceptable(int scale) const;
    void ApplyScale(int scale);
    void SideTyped(bool width);
    void SideLeft(bool width);

    void OnInitDialog(wxInitDialogEvent& event);
    void OnMapScaleTextUpdated(wxCommandEvent& event);
    void OnMapWidthTextUpdated(wxCommandEvent& event);
    void OnMapHeightTextUpdated(wxCommandEvent& event);
    void OnMapColorSchemeSelected(wxCommandEvent& event);
    void OnNotebookPageChanged(wxBookCtrlEvent& event);
    void OnOkButtonClick(wxCommandEvent& event);
    void OnKillFocus(wxFocusEvent& event);

    std::unique_ptr<CTheme> m_mapTheme;
    std::unique_ptr<CTheme> m_currentTheme;
    CTileImageList* m_textureLibrary = nullptr;  // not owned
    CTileImageList* m_featureLibrary = nullptr;  // not owned
    AppColorTheme m_colorTheme;
    bool m_initialised = false;
    int m_untitledNumber = 0;
    int m_scale = 100;
    int m_baseWidth = 500;
    int m_baseHeight = 500;
    int m_minWidth = 500;
    int m_minHeight = 500;
    int m_mapWidth = 500;
    int m_mapHeight = 500;
    int m_canvasSetting = 0;
    wxString m_mapName;

    wxTextCtrl* m_nameText = nullptr;
    wxTextCtrl* m_scaleText = nullptr;
    wxStaticText* m_scaledSizeLabel = nullptr;
    wxTextCtrl* m_widthText = nullptr;
    wxTextCtrl* m_heightText = nullptr;
    wxStaticText* m_themeLabel = nullptr;
    wxChoice* m_themeChoice = nullptr;
    wxNotebook* m_notebook = nullptr;
    CMapPreviewStatic* m_previews[3] = {};
    wxCheckBox* m_parentCanvasCheck = nullptr;
    wxButton* m_okButton = nullptr;
    wxButton* m_cancelButton = nullptr;

    wxDECLARE_EVENT_TABLE();
};
