#pragma once
// CProjectionDlg: the modal dialog that edits a copy of the map's projection graticule: type,
// width of the band it spans, the latitude and longitude bounds and intervals, the line and the
// degree labels, with a live preview. The opener reads the record back after OK.
#include <optional>
#include <wx/dialog.h>
#include "archive/settings/AppSettings.h"
#include "properties/map/ProjectionOptions.h"

class CLineStyleCombo;
class CProjectionPreviewStatic;
class wxCheckBox;
class wxChoice;
class wxColourPickerEvent;
class wxColourPickerInvalidCtrl;
class wxComboBox;
class wxComboSlider;
class wxFontChoice;
class wxStaticText;
class wxTextCtrl;

class CProjectionDlg : public wxDialog
{
public:
    enum {
        ID_MAP_SIZE = 9000, ID_TYPE = 9001, ID_WIDTH = 9002, ID_LAT_TOP = 9003, ID_LAT_BOTTOM = 9004,
        ID_LAT_INTERVAL = 9005, ID_LONG_LEFT = 9006, ID_LONG_RIGHT = 9007, ID_LONG_INTERVAL = 9008,
        ID_LINE_WIDTH = 9009, ID_LINE_STYLE = 9010, ID_LINE_COLOUR = 9011, ID_LINE_OPACITY = 9012,
        ID_SHOW_LABELS = 9013, ID_FONT = 9014, ID_FONT_SIZE = 9015, ID_FONT_COLOUR = 9016,
        ID_FONT_OPACITY = 9017, ID_PREVIEW = 9018, ID_OK = 9019
    };

    CProjectionDlg(AppColorTheme theme, AppColorTemp temperature, wxWindow* parent, wxWindowID id,
                   const wxString& title, const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                   long style = wxDEFAULT_DIALOG_STYLE | wxTAB_TRAVERSAL);
    ~CProjectionDlg() override;

    bool Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size,
                long style);
    void CreateControls();

    // Every value; the label font by its flag-guarded copy.
    void SetProjectionOptions(CProjectionOptions options) { m_options = options; }
    CProjectionOptions GetProjectionOptions() const { return m_options; }
    void SetMapSize(wxSize size) { m_mapSize = size; }
    wxSize GetMapSize() const { return m_mapSize; }

    // Writes every control from the record, enables the bounds the type uses and the label
    // controls when labels are shown, and hands the record to the preview.
    void UpdateProjectionOptions();

    // The leading base-10 whole number of a degree text; none when the text does not begin
    // with one or the number does not fit 64 bits.
    static std::optional<long long> ReadDegrees(const wxString& text);

    CProjectionPreviewStatic* GetPreview() const { return m_preview; }

    void OnInitDialog(wxInitDialogEvent& event);
    void OnProjectionComboSelected(wxCommandEvent& event);
    void OnProjWidthEditTextUpdated(wxCommandEvent& event);
    void OnLatTopTextUpdated(wxCommandEvent& event);
    void OnLatBottomTextUpdated(wxCommandEvent& event);
    void OnLatIntervalTextUpdated(wxCommandEvent& event);
    void OnLongLeftTextUpdated(wxCommandEvent& event);
    void OnLongRightTextUpdated(wxCommandEvent& event);
    void OnLongIntervalTextUpdated(wxCommandEvent& event);
    void OnWidthEditTextUpdated(wxCommandEvent& event);
    void OnStyleComboSelected(wxCommandEvent& event);
    void OnLineColorButtonColourPickerChanged(wxColourPickerEvent& event);
    void OnOpacityEditTextUpdated(wxCommandEvent& event);
    void OnAngleLabelCheckClick(wxCommandEvent& event);
    void OnFontComboSelected(wxCommandEvent& event);
    void OnFontSizeComboSelected(wxCommandEvent& event);
    void OnFontSizeComboUpdated(wxCommandEvent& event);
    void OnFontColorButtonColourPickerChanged(wxColourPickerEvent& event);
    void OnFontopacityEditTextUpdated(wxCommandEvent& event);
    void OnOkClick(wxCommandEvent& event);
    void OnKillFocus(wxFocusEvent& event);

private:
    void RefreshPreview();
    // Stores the degree typed into the field when the rule accepts it.
    template <class Accept>
    void TypeDegrees(wxTextCtrl* field, int& stored, Accept accept);
    void TypeWhole(wxComboSlider* field, int& stored, int lower, int upper);
    void CheckField(int id);
    void CheckDegrees(wxTextCtrl* field, int& stored, long long (*correct)(long long, const CProjectionOptions&));
    void CheckWhole(wxComboSlider* field, int& stored, int lower, int upper, const wxString& format);

    AppColorTheme m_theme;
    AppColorTemp m_temperature;
    CProjectionOptions m_options;
    wxSize m_mapSize = wxSize(0, 0);
    bool m_initialized = false;

    wxStaticText* m_mapSizeText = nullptr;
    wxChoice* m_type = nullptr;
    wxComboSlider* m_width = nullptr;
    wxTextCtrl* m_latTop = nullptr;
    wxTextCtrl* m_latBottom = nullptr;
    wxTextCtrl* m_latInterval = nullptr;
    wxTextCtrl* m_longLeft = nullptr;
    wxTextCtrl* m_longRight = nullptr;
    wxTextCtrl* m_longInterval = nullptr;
    wxComboSlider* m_lineWidth = nullptr;
    CLineStyleCombo* m_lineStyle = nullptr;
    wxColourPickerInvalidCtrl* m_lineColour = nullptr;
    wxComboSlider* m_lineOpacity = nullptr;
    wxCheckBox* m_showLabels = nullptr;
    wxStaticText* m_fontLabel = nullptr;
    wxStaticText* m_sizeLabel = nullptr;
    wxStaticText* m_colourLabel = nullptr;
    wxStaticText* m_opacityLabel = nullptr;
    wxFontChoice* m_font = nullptr;
    wxComboBox* m_fontSize = nullptr;
    wxColourPickerInvalidCtrl* m_fontColour = nullptr;
    wxComboSlider* m_fontOpacity = nullptr;
    CProjectionPreviewStatic* m_preview = nullptr;

    wxDECLARE_EVENT_TABLE();
};
