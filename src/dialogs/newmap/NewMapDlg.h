#pragma once
// The new map dialog, also "Map Setup" of the open map: name, size (presets, units,
// orientation, resolution, proportions lock), the scale, the theme with its previews and, in
// set-up, the resize anchor. The opener hands its inputs through the setters, shows the dialog
// modally and, after wxID_OK, reads the results through the getters; the dialog changes nothing
// outside itself.
#include <memory>
#include <wx/dialog.h>
#include "archive/settings/AppSettings.h"
#include "dialogs/newmap/MapCreationTypes.h"
#include "properties/map/MapProperties.h"

class CMapPreviewStatic;
class CTheme;
class CTileImageList;
class wxBitmapToggleButton;
class wxButton;
class wxCheckBox;
class wxChoice;
class wxNotebook;
class wxBookCtrlEvent;
class wxTextCtrl;

class CNewMapDlg : public wxDialog
{
public:
    CNewMapDlg(AppColorTheme theme, AppColorTemp temperature, wxWindow* parent, wxWindowID id,
               const wxString& title, const wxPoint& pos = wxDefaultPosition,
               const wxSize& size = wxDefaultSize,
               long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
    ~CNewMapDlg() override;

    void SetDlgMode(NewMapDlgStyle mode) { m_mode = mode; }
    void SetMapName(const wxString& name) { m_mapName = name; }
    void SetUntitledNumber(int number) { m_untitledNumber = number; }
    void SetMapProperties(const CMapProperties& properties) { m_mapProperties = properties; }
    void SetMapTheme(const CTheme& theme);
    void SetCurrentMapTheme(const CTheme& theme);
    void SetImageLists(CTileImageList* textures, CTileImageList* features);
    // The sample the theme previews open on (the kind of map being set up).
    void SetPreviewToolSet(MapToolSet toolSet) { m_previewToolSet = toolSet; }
    MapToolSet GetPreviewToolSet() const;

    wxString GetMapName() const { return m_mapName; }
    CMapProperties GetMapProperties() const { return m_mapProperties; }
    CTheme GetMapTheme() const;
    // The entry chosen at OK. New map: 0 "Default Theme", then the theme folders from 1; other
    // modes: 0 "Current Theme", 1 "Default Theme", then the folders from 2.
    int GetMapThemeIndex() const { return m_chosenThemeIndex; }
    bool ApplyToExistingItems() const { return m_applyToExistingItems; }
    ResizeDirection GetResizeDirection() const { return m_resizeDirection; }

private:
    void CreateControls();
    void UpdatePresetSizeState();
    void UpdateResizeButtons();
    void LoadMapThemeFromFile();
    void SizeTextUpdated(bool width);
    void SizeUnitSelected(bool width);
    void KeepSideInRange(bool width, int fallback);
    void ResizeClicked(int direction);
    void CheckFieldAfterFocusLoss(int id);
    void SetOrientationFromSize();
    wxString FormatSize(int pixels, SizeUnit unit) const;

    void OnInitDialog(wxInitDialogEvent& event);
    void OnPresetSizeComboSelected(wxCommandEvent& event);
    void OnMapWidthTextUpdated(wxCommandEvent& event);
    void OnWidthUnitComboSelected(wxCommandEvent& event);
    void OnMapHeightTextUpdated(wxCommandEvent& event);
    void OnHeightUnitComboSelected(wxCommandEvent& event);
    void OnOrientationComboSelected(wxCommandEvent& event);
    void OnResolutionEditTextUpdated(wxCommandEvent& event);
    void OnResolutionUnitComboSelected(wxCommandEvent& event);
    void OnLockPropClick(wxCommandEvent& event);
    void OnResizeTlClick(wxCommandEvent& event);
    void OnResizeTmClick(wxCommandEvent& event);
    void OnResizeTrClick(wxCommandEvent& event);
    void OnResizeMlClick(wxCommandEvent& event);
    void OnResizeMmClick(wxCommandEvent& event);
    void OnResizeMrClick(wxCommandEvent& event);
    void OnResizeBlClick(wxCommandEvent& event);
    void OnResizeBmClick(wxCommandEvent& event);
    void OnResizeBrClick(wxCommandEvent& event);
    void OnWorldUnitValueTextUpdated(wxCommandEvent& event);
    void OnWorldUnitTextUpdated(wxCommandEvent& event);
    void OnMapUnitValueTextUpdated(wxCommandEvent& event);
    void OnScaleUnitComboSelected(wxCommandEvent& event);
    void OnMapColorSchemeSelected(wxCommandEvent& event);
    void OnNotebookPageChanged(wxBookCtrlEvent& event);
    void OnOkButtonClick(wxCommandEvent& event);
    void OnKillFocus(wxFocusEvent& event);

    wxString m_mapName;
    AppColorTemp m_colorTemp;
    AppColorTheme m_colorTheme;
    bool m_initialised = false;
    bool m_reportingSide = false;  // the OK step's message about a side is shown
    CMapProperties m_mapProperties;
    CTileImageList* m_textureLibrary = nullptr;  // not owned
    CTileImageList* m_featureLibrary = nullptr;  // not owned
    bool m_lockProportions = false;
    bool m_applyToExistingItems = false;
    int m_untitledNumber = 0;
    int m_chosenThemeIndex = 0;
    int m_initialThemeIndex = 0;
    double m_savedResolution = 300.0;
    double m_lockRatio = 0.0;   // height / width when locked; 0 when a side was 0 (no proportion)
    wxSize m_startingSize{0, 0};
    std::unique_ptr<CTheme> m_mapTheme;
    std::unique_ptr<CTheme> m_currentTheme;
    NewMapDlgStyle m_mode = NEW_MAP_DLG_NEW;
    MapToolSet m_previewToolSet = MAP_TOOL_SET_OVERLAND;
    ResizeDirection m_resizeDirection = RESIZE_CENTER;

    wxTextCtrl* m_nameText = nullptr;
    wxChoice* m_presetChoice = nullptr;
    wxTextCtrl* m_widthText = nullptr;
    wxChoice* m_widthUnitChoice = nullptr;
    wxTextCtrl* m_heightText = nullptr;
    wxChoice* m_heightUnitChoice = nullptr;
    wxChoice* m_orientationChoice = nullptr;
    wxTextCtrl* m_resolutionText = nullptr;
    wxChoice* m_resolutionUnitChoice = nullptr;
    wxCheckBox* m_lockCheck = nullptr;
    wxBitmapToggleButton* m_anchorButtons[9] = {};
    wxTextCtrl* m_worldUnitValueText = nullptr;
    wxTextCtrl* m_worldUnitText = nullptr;
    wxTextCtrl* m_mapUnitText = nullptr;
    wxChoice* m_scaleUnitChoice = nullptr;
    wxChoice* m_themeChoice = nullptr;
    wxNotebook* m_notebook = nullptr;
    CMapPreviewStatic* m_previews[3] = {};
    wxButton* m_okButton = nullptr;
    wxButton* m_cancelButton = nullptr;

    wxDECLARE_EVENT_TABLE();
};
