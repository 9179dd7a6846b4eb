#pragma once
// CExportSettingsDlg: sets up an image export of the map: the output size as a percentage, in
// pixels or as a document size at a resolution (all kept consistent with each other and with the
// map's aspect ratio), the image quality, the layers, several files or one, and tiling. Number
// fields are checked on every change of their text: a value outside its limits is ignored and the
// field keeps what was typed.
#include <memory>
#include <wx/dialog.h>
#include "archive/settings/AppSettings.h"
#include "dialogs/io/LayersMapRenderer.h"
#include "io/ExportSettings.h"

class CExportPreviewStatic;
class wxCheckBox;
class wxChoice;
class wxSlider;
class wxTextCtrl;
namespace Gdiplus { class Bitmap; }

class CExportSettingsDlg : public wxDialog
{
public:
    // mapSize is the size in pixels of what is exported at 100 %; the bitmap (not owned) is the
    // preview's picture of the map and must outlive the dialog.
    CExportSettingsDlg(AppColorTheme theme, wxWindow* parent, const CExportSettings& settings, wxSize mapSize,
                       Gdiplus::Bitmap* mapBitmap, wxWindowID id = wxID_ANY,
                       const wxString& caption = _("Export Settings"), const wxPoint& pos = wxDefaultPosition,
                       const wxSize& size = wxDefaultSize,
                       long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
    ~CExportSettingsDlg() override;

    // Given a renderer, the preview shows the layers chosen for export instead of the bitmap passed
    // in whenever they may differ from the whole map.
    void SetMapRenderer(LayersMapRenderer renderer) { m_renderMap = std::move(renderer); }

    CExportSettings GetExportSettings() const { return m_settings; }
    // Whether the tiles are laid out automatically (not part of the record).
    bool GetAutoLayout() const;

    // Which field an edit came from: that field's text is left alone by the synchronisation.
    enum Source : unsigned short {
        SOURCE_RESOLUTION = 0,
        SOURCE_SCALE = 1,
        SOURCE_PIXEL_WIDTH = 2,
        SOURCE_PIXEL_HEIGHT = 3,
        SOURCE_DOC_WIDTH = 4,
        SOURCE_DOC_HEIGHT = 5
    };
    void UpdateExportSettings(unsigned short source);

private:
    void CreateControls();
    void FillTexts();
    void EnableTiling(bool enable);
    void UpdatePreview();
    // The preview's picture drawn again with the record's layers.
    void ShowExportedLayers();
    void DocSideTyped(bool width);
    void DocUnitChosen(bool width);
    void TileSideTyped(bool width);
    void TileUnitChosen(bool width);
    // The side of a tile in pixels from a tile text in its unit at the current resolution.
    int TilePixels(const wxString& text, int unit) const;

    void OnInitDialog(wxInitDialogEvent& event);
    void OnScaleTextUpdated(wxCommandEvent& event);
    void OnPixelWidthTextUpdated(wxCommandEvent& event);
    void OnPixelHeightTextUpdated(wxCommandEvent& event);
    void OnDocWidthTextUpdated(wxCommandEvent& event);
    void OnDocWidthChoiceSelected(wxCommandEvent& event);
    void OnDocHeightTextUpdated(wxCommandEvent& event);
    void OnDocHeightChoiceSelected(wxCommandEvent& event);
    void OnResolutionTextUpdated(wxCommandEvent& event);
    void OnResolutionChoiceSelected(wxCommandEvent& event);
    void OnQualitySliderUpdated(wxCommandEvent& event);
    void OnQualityTextUpdated(wxCommandEvent& event);
    void OnLayersButtonClick(wxCommandEvent& event);
    void OnMultiFileCheckClick(wxCommandEvent& event);
    void OnShowTilingCheckClick(wxCommandEvent& event);
    void OnTilingwidthCtrlTextUpdated(wxCommandEvent& event);
    void OnTilingwidthChoiceSelected(wxCommandEvent& event);
    void OnTilingheightCtrlTextUpdated(wxCommandEvent& event);
    void OnTilingheightChoiceSelected(wxCommandEvent& event);
    void OnAutolayoutCheckboxClick(wxCommandEvent& event);
    void OnOKButtonClick(wxCommandEvent& event);

    CExportSettings m_settings;
    wxSize m_mapSize;
    int m_docWidthUnit = 0;     // 0 inches, 1 centimetres
    int m_docHeightUnit = 0;
    int m_resolutionUnit = 0;   // 0 pixels per inch, 1 pixels per centimetre
    wxString m_lastDocWidth;
    wxString m_lastDocHeight;
    wxString m_lastResolution;  // always pixels per inch
    wxString m_lastScale;
    Gdiplus::Bitmap* m_mapBitmap = nullptr;  // not owned
    LayersMapRenderer m_renderMap;
    std::unique_ptr<Gdiplus::Bitmap> m_layersBitmap;  // the map with the exported layers
    wxString m_lastTilingWidth;
    wxString m_lastTilingHeight;
    int m_tilingWidthUnit = 0;
    int m_tilingHeightUnit = 0;
    AppColorTheme m_colorTheme;

    CExportPreviewStatic* m_preview = nullptr;
    wxTextCtrl* m_scaleText = nullptr;
    wxTextCtrl* m_pixelWidthText = nullptr;
    wxTextCtrl* m_pixelHeightText = nullptr;
    wxTextCtrl* m_docWidthText = nullptr;
    wxChoice* m_docWidthChoice = nullptr;
    wxTextCtrl* m_docHeightText = nullptr;
    wxChoice* m_docHeightChoice = nullptr;
    wxTextCtrl* m_resolutionText = nullptr;
    wxChoice* m_resolutionChoice = nullptr;
    wxSlider* m_qualitySlider = nullptr;
    wxTextCtrl* m_qualityText = nullptr;
    wxCheckBox* m_multiFileBox = nullptr;
    wxCheckBox* m_showTilingBox = nullptr;
    wxTextCtrl* m_tileWidthText = nullptr;
    wxChoice* m_tileWidthChoice = nullptr;
    wxTextCtrl* m_tileHeightText = nullptr;
    wxChoice* m_tileHeightChoice = nullptr;
    wxCheckBox* m_autoLayoutBox = nullptr;
    wxWindow* m_tileWidthLabel = nullptr;
    wxWindow* m_tileHeightLabel = nullptr;

    wxDECLARE_EVENT_TABLE();
};
