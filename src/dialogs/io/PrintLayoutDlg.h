#pragma once
// CPrintLayoutDlg: lays the map out on printer pages before printing: the printer and its page
// set-up, the print scale (a percentage, a printed width or height, or fitted to the page), the
// map's place on the page (typed offsets or centred), the layers, and optional tiles of one page
// each. A preview shows one page at a time; the dialog counts the pages and steps through them.
// It edits a copy of the view's print settings and of the map's properties; "Print" ends it with
// wxID_OK and the opener takes the settings back. Number fields are checked on every change of
// their text and show no message: a value the dialog refuses leaves the last accepted one.
#include <memory>
#include <vector>
#include <wx/dialog.h>
#include "archive/settings/AppSettings.h"
#include "dialogs/io/LayersMapRenderer.h"
#include "io/PrintSettings.h"
#include "properties/map/MapProperties.h"

class CPrintPreviewStatic;
class wxButton;
class wxCheckBox;
class wxChoice;
class wxStaticText;
class wxTextCtrl;
class wxPrintData;
class wxPrintout;
namespace Gdiplus { class Bitmap; }

class CPrintLayoutDlg : public wxDialog
{
public:
    // The bitmap (not owned) is the whole map at scale 1 for the preview; it must outlive the
    // dialog and may be null.
    CPrintLayoutDlg(AppColorTheme theme, wxWindow* parent, const CPrintSettings& settings,
                    const CMapProperties& mapProperties, Gdiplus::Bitmap* mapBitmap, wxWindowID id = wxID_ANY,
                    const wxString& caption = _("Print Layout"), const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxDefaultSize,
                    long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
    ~CPrintLayoutDlg() override;

    // Given a renderer, the preview shows the layers chosen to print instead of the bitmap passed
    // in whenever they may differ from the whole map.
    void SetMapRenderer(LayersMapRenderer renderer) { m_renderMap = std::move(renderer); }

    // The edited print settings, to be stored in the view after "Print".
    CPrintSettings GetPrintSettings() const { return m_printSettings; }

    void CalculateUserSizes();
    void CalculateCenterPosition();
    void UpdateScaleSettings(unsigned short unused);
    void UpdateUI(bool leaveOffsets);

    // The printers the toolkit's printing knows and the one to select when the print data names
    // none of them: the default printer, else "Print to File".
    static std::vector<wxString> InstalledPrinters(wxString* fallback);

private:
    void CreateControls();
    void UpdatePreview();
    // The preview's picture drawn again with the print settings' layers.
    void ShowPrintedLayers();
    void UpdatePreviewTiling();
    void ReadPrinterPage(const wxPrintData& data);
    void ShowPaperName(const wxPrintData& data);
    void EnableTilingGroup(bool enable);
    // Map pixels from a length in a size or position unit (0 pixels, 1 inches, 2 cm, 3 mm), and back.
    double ToMapPixels(double value, int unit) const;
    double FromMapPixels(double pixels, int unit) const;
    wxString SizeText(double pixels, int unit) const;
    // A tile side in map pixels from a tile text in its unit (0 inches, 1 centimetres).
    int TilePixels(const wxString& text, int unit) const;
    wxSize KeptPage() const;
    double PageMapWidth() const;
    double PageMapHeight() const;
    void SideTyped(bool width);
    // Whether the map prints at the scale: each side a pixel at least, none larger than the
    // largest printed.
    bool PrintableScale(double scale) const;
    // The page field and the page count, the count laid out whole.
    void ShowPageFields();
    // Tile sides wider or taller than the page become the page's (as a page set-up does).
    void ClipTilesToPage();
    void TileTyped(bool width);
    void TileUnitChosen(bool width);

    void OnInitDialog(wxInitDialogEvent& event);
    void OnCurrentPageTextUpdated(wxCommandEvent& event);
    void OnPageLeftClick(wxCommandEvent& event);
    void OnPageRightClick(wxCommandEvent& event);
    void OnLayersButtonClick(wxCommandEvent& event);
    void OnPrinterNamesSelected(wxCommandEvent& event);
    void OnSetupButtonClick(wxCommandEvent& event);
    void OnCenterCheckClick(wxCommandEvent& event);
    void OnTopEditTextUpdated(wxCommandEvent& event);
    void OnLeftEditTextUpdated(wxCommandEvent& event);
    void OnPositionunitsComboSelected(wxCommandEvent& event);
    void OnFitscaleCheckClick(wxCommandEvent& event);
    void OnScaleEditTextUpdated(wxCommandEvent& event);
    void OnWidthEditTextUpdated(wxCommandEvent& event);
    void OnHeightEditTextUpdated(wxCommandEvent& event);
    void OnScaleunitsComboSelected(wxCommandEvent& event);
    void OnShowTilingCheckClick(wxCommandEvent& event);
    void OnTilingwidthCtrlTextUpdated(wxCommandEvent& event);
    void OnTilingwidthChoiceSelected(wxCommandEvent& event);
    void OnTilingheightCtrlTextUpdated(wxCommandEvent& event);
    void OnTilingheightChoiceSelected(wxCommandEvent& event);
    void OnAutolayoutCheckboxClick(wxCommandEvent& event);
    void OnPrintButtonClick(wxCommandEvent& event);

    AppColorTheme m_colorTheme;
    CMapProperties m_mapProperties;
    int m_positionUnit = 0;
    Gdiplus::Bitmap* m_mapBitmap = nullptr;  // not owned
    LayersMapRenderer m_renderMap;
    std::unique_ptr<Gdiplus::Bitmap> m_layersBitmap;  // the map with the printed layers
    wxString m_lastScale;
    wxString m_lastWidth;
    wxString m_lastHeight;
    int m_dpiX = 0, m_dpiY = 0;
    int m_pageWidth = 0, m_pageHeight = 0;
    int m_originX = 0, m_originY = 0;
    bool m_center = false;
    bool m_fitToPage = false;
    int m_currentPage = 0;
    int m_lastPage = 0;
    wxString m_lastTilingWidth;
    wxString m_lastTilingHeight;
    int m_tilingWidthUnit = 0;   // 0 inches, 1 centimetres
    int m_tilingHeightUnit = 0;
    CPrintSettings m_printSettings;
    wxString m_fallbackPrinter;

    CPrintPreviewStatic* m_preview = nullptr;
    wxTextCtrl* m_pageText = nullptr;
    wxStaticText* m_pageCountLabel = nullptr;
    wxStaticText* m_paperLabel = nullptr;
    wxChoice* m_printerChoice = nullptr;
    wxCheckBox* m_centerBox = nullptr;
    wxTextCtrl* m_topText = nullptr;
    wxTextCtrl* m_leftText = nullptr;
    wxChoice* m_positionUnitChoice = nullptr;
    wxCheckBox* m_fitBox = nullptr;
    wxTextCtrl* m_scaleText = nullptr;
    wxTextCtrl* m_widthText = nullptr;
    wxTextCtrl* m_heightText = nullptr;
    wxChoice* m_sizeUnitChoice = nullptr;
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

// The scale the toolkit's print dialog gives every page of a print of the data (the "Scale:" of
// its Page Setup tab, about the sheet's corner): 1 at 100 %, and where the data carry none.
double PrintDialogSheetScale(const wxPrintData& data);

// While it lives, "Preview" in the toolkit's print dialog ends that print run instead of handing
// the pages to the toolkit's external previewer (which fails without a word when none is
// installed); Asked() then tells the print command to show the preview in a window of its own.
// It also keeps the set-up the dialog ended with, for the preview and for the next print: the
// paper and orientation of the dialog's Page Setup tab reach the run but not the print data the
// toolkit's printer hands back. A run of the printout given (not owned; it must outlive this)
// prints every page of the page ranges typed into the dialog, and its PostScript pages set the
// sheet of a paper of whole points at those points.
class CPrintDialogPreview
{
public:
    explicit CPrintDialogPreview(wxPrintout* printout);
    ~CPrintDialogPreview();
    CPrintDialogPreview(const CPrintDialogPreview&) = delete;
    CPrintDialogPreview& operator=(const CPrintDialogPreview&) = delete;

    bool Asked() const { return m_chosen.asked; }
    // The data given, with the printer, paper and orientation the dialog's last run previewed or
    // printed with; false (and the data left) when no run started.
    bool ChosenPrintData(wxPrintData* data) const;

    struct Chosen {
        bool asked = false;
        void* settings = nullptr;  // the toolkit's print settings, owned
        wxPrintout* printout = nullptr;  // the printout the dialog prints, not owned
    };

private:
    unsigned m_signal = 0;
    unsigned long m_hook = 0;
    unsigned m_pageSignal = 0;
    unsigned long m_pageHook = 0;
    Chosen m_chosen;
};
