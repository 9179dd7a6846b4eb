#pragma once
// CGridOptionsDlg: the modal dialog that edits a copy of the map's list of grids (one to five):
// type, extent, spacing, lines and cell labels of the grid chosen in its list, each length shown
// in that grid's own unit, with a live preview of all grids. The opener reads the list back
// after OK.
#include <vector>
#include <wx/dialog.h>
#include "archive/settings/AppSettings.h"
#include "properties/map/GridOptions.h"

class CGridPreviewStatic;
class CLineStyleCombo;
class wxBitmapButton;
class wxBoxSizer;
class wxButton;
class wxCheckBox;
class wxChoice;
class wxColourPickerEvent;
class wxColourPickerInvalidCtrl;
class wxComboBox;
class wxComboSlider;
class wxFontChoice;
class wxRadioButton;
class wxStaticText;

class CGridOptionsDlg : public wxDialog
{
public:
    enum {
        ID_GRID_LIST = 10100, ID_ADD, ID_DELETE, ID_UNITS, ID_GRID_TYPE, ID_CLIP_CELLS, ID_GRID_WIDTH,
        ID_GRID_HEIGHT, ID_LINE_WIDTH, ID_LINE_OPACITY, ID_ANTI_ALIAS, ID_LINE_COLOUR, ID_LINE_STYLE,
        ID_HOR_SPACING, ID_VERT_SPACING, ID_HORZ_HEX, ID_VERT_HEX, ID_SHOW_VERT, ID_SHOW_LABELS,
        ID_LABEL_OPACITY, ID_LABEL_COLOUR, ID_X_START, ID_Y_START, ID_FONT, ID_FONT_SIZE, ID_ALIGNMENT,
        ID_SEPARATOR, ID_MAP_SIZE, ID_PREVIEW, ID_OK
    };

    CGridOptionsDlg(AppColorTheme theme, AppColorTemp temperature, wxWindow* parent, wxWindowID id,
                    const wxString& title, const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxDefaultSize,
                    long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
    ~CGridOptionsDlg() override;

    bool Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size,
                long style);
    void CreateControls();

    void SetGridOptions(const std::vector<CGridOptions>& options);
    std::vector<CGridOptions> GetGridOptions() const { return m_gridOptions; }
    void SetGridSelection(int index) { m_gridSelection = index; }
    int GetGridSelection() const { return m_gridSelection; }
    void SetMapSize(wxSize size) { m_mapSize = size; }
    wxSize GetMapSize() const { return m_mapSize; }
    void SetMapResolution(double resolution) { m_mapResolution = resolution; }
    double GetMapResolution() const { return m_mapResolution; }

    // Loads every control from the selected grid with the rules of its type, then the preview.
    void UpdateGridOptions();
    // The map size, the four lengths, their slider ranges and the spacing rows in the unit.
    void UnitValueTextUpdate();
    // "px", "in", "cm" or "mm" of the selected grid's unit; "px" for any other value.
    wxString GetUnitString() const;

    CGridPreviewStatic* GetPreview() const { return m_preview; }

    void OnInitDialog(wxInitDialogEvent& event);
    void OnGridChoiceSelected(wxCommandEvent& event);
    void OnAddButtonClick(wxCommandEvent& event);
    void OnDeleteButtonClick(wxCommandEvent& event);
    void OnGridUnitsSelected(wxCommandEvent& event);
    void OnGridTypeOptionsSelected(wxCommandEvent& event);
    void OnClipcellsCheckboxClick(wxCommandEvent& event);
    void OnCGridwidthEditTextUpdated(wxCommandEvent& event);
    void OnCGridheightEditTextUpdated(wxCommandEvent& event);
    void OnCWidthEditTextUpdated(wxCommandEvent& event);
    void OnCOpacityEditTextUpdated(wxCommandEvent& event);
    void OnEnableAntialiasCheckClick(wxCommandEvent& event);
    void OnGridColourPickerChanged(wxColourPickerEvent& event);
    void OnStyleComboSelected(wxCommandEvent& event);
    void OnCHorizontalEditTextUpdated(wxCommandEvent& event);
    void OnCVerticalEditTextUpdated(wxCommandEvent& event);
    void OnCHorzhexRadioSelected(wxCommandEvent& event);
    void OnCVerthexRadioSelected(wxCommandEvent& event);
    void OnCShowVertCheckClick(wxCommandEvent& event);
    void OnShowLabelClick(wxCommandEvent& event);
    void OnCFontopacityEditTextUpdated(wxCommandEvent& event);
    void OnFontColourPickerChanged(wxColourPickerEvent& event);
    void OnXstartEditTextUpdated(wxCommandEvent& event);
    void OnYstartEditTextUpdated(wxCommandEvent& event);
    void OnFontOptionsSelected(wxCommandEvent& event);
    void OnFontSizeChoiceSelected(wxCommandEvent& event);
    void OnFontSizeComboUpdated(wxCommandEvent& event);
    void OnCAlignmentChoiceSelected(wxCommandEvent& event);
    void OnLabelSeparatorChoiceSelected(wxCommandEvent& event);
    void OnOkClick(wxCommandEvent& event);
    void OnKillFocus(wxFocusEvent& event);

private:
    CGridOptions& Selected() { return m_gridOptions[size_t(m_gridSelection)]; }
    void RefreshPreview();
    void UpdateButtons();
    SizeUnit Unit();
    // A length in the selected grid's unit, written "%d px" or "%0.2f <unit>".
    wxString LengthText(double pixels);
    // The pixels a length field's text stands for: the stored value when the text is that value
    // as the dialog shows it (written texts are never stored back), else the number read.
    double TypedPixels(const wxString& text, int stored);
    // The spacing field edits HorSpace for Rectangle and Dot grids, UnitHeight for the others.
    int& SpacingTarget();
    void TypeLength(wxComboSlider* field, int& stored, double lower, double upper);
    void TypeWhole(wxComboSlider* field, int& stored, int lower, int upper);
    void CheckField(int id);
    void CheckFieldNow(int id);
    // The id of the number field holding the focus, wxID_NONE when none does.
    int FieldWithFocus() const;
    void CheckExtent(wxComboSlider* field, int& stored, int limit);
    void CheckSpacing(wxComboSlider* field, int& stored);
    void CheckWhole(wxComboSlider* field, int& stored, int lower, int upper, const wxString& format, bool rewrite);

    AppColorTheme m_theme;
    AppColorTemp m_temperature;
    std::vector<CGridOptions> m_gridOptions;
    int m_gridSelection = 0;
    wxSize m_mapSize = wxSize(0, 0);
    double m_mapResolution = 300.0;
    bool m_initialized = false;
    bool m_checking = false;

    wxBoxSizer* m_topSizer = nullptr;
    wxChoice* m_gridList = nullptr;
    wxBitmapButton* m_addButton = nullptr;
    wxBitmapButton* m_deleteButton = nullptr;
    wxChoice* m_gridType = nullptr;
    wxCheckBox* m_clipCells = nullptr;
    wxComboSlider* m_gridWidth = nullptr;
    wxComboSlider* m_gridHeight = nullptr;
    wxStaticText* m_horSpacingLabel = nullptr;
    wxComboSlider* m_horSpacing = nullptr;
    wxStaticText* m_vertSpacingLabel = nullptr;
    wxComboSlider* m_vertSpacing = nullptr;
    wxRadioButton* m_horzHex = nullptr;
    wxRadioButton* m_vertHex = nullptr;
    wxCheckBox* m_showVert = nullptr;
    wxStaticText* m_lineWidthLabel = nullptr;
    wxComboSlider* m_lineWidth = nullptr;
    wxStaticText* m_styleLabel = nullptr;
    CLineStyleCombo* m_lineStyle = nullptr;
    wxColourPickerInvalidCtrl* m_lineColour = nullptr;
    wxComboSlider* m_lineOpacity = nullptr;
    wxCheckBox* m_antiAlias = nullptr;
    wxCheckBox* m_showLabels = nullptr;
    wxStaticText* m_fontLabel = nullptr;
    wxFontChoice* m_font = nullptr;
    wxStaticText* m_separatorLabel = nullptr;
    wxChoice* m_separator = nullptr;
    wxStaticText* m_sizeLabel = nullptr;
    wxComboBox* m_fontSize = nullptr;
    wxStaticText* m_alignmentLabel = nullptr;
    wxChoice* m_alignment = nullptr;
    wxStaticText* m_labelColourLabel = nullptr;
    wxColourPickerInvalidCtrl* m_labelColour = nullptr;
    wxStaticText* m_startLabel = nullptr;
    wxComboSlider* m_xStart = nullptr;
    wxComboSlider* m_yStart = nullptr;
    wxStaticText* m_labelOpacityLabel = nullptr;
    wxComboSlider* m_labelOpacity = nullptr;
    wxStaticText* m_mapSizeText = nullptr;
    wxChoice* m_units = nullptr;
    CGridPreviewStatic* m_preview = nullptr;

    wxDECLARE_EVENT_TABLE();
};
