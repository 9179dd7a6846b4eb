#pragma once
// The colour palette dialog: the user keeps named palettes (choose, add, delete palettes; add and
// delete colours) and edits one colour, the new colour, by the colour field, by hue, saturation
// and luminance, by red, green and blue or by its hexadecimal code. A colour button opens it
// with its colour as the current colour; the Tools menu opens it in menu mode, without one. The
// dialog works on copies of the palette lists, writes every palette file when it closes and
// deletes a palette's file at once.
#include <vector>
#include <wx/dialog.h>
#include "archive/settings/AppSettings.h"
#include "gdiplus/GdiplusTypes.h"

class wxBitmapButton;
class wxButton;
class wxChoice;
class wxColorControl;
class wxComboSlider;
class wxImageList;
class wxListCtrl;
class wxListEvent;
class wxPanel;
class wxStaticText;
class wxTextCtrl;

// The view of the new colour that UpdateAllColorInfo leaves alone, because it is the source of
// the change.
enum SkipColorAspect : int {
    SKIP_COLOR_NONE = 0,
    SKIP_COLOR_HUE = 1,
    SKIP_COLOR_SATURATION = 2,
    SKIP_COLOR_LUMINANCE = 3,
    SKIP_COLOR_RED = 4,
    SKIP_COLOR_GREEN = 5,
    SKIP_COLOR_BLUE = 6,
    SKIP_COLOR_FIELD = 7,
    SKIP_COLOR_KEEP_SELECTION = 8   // nothing skipped, and the palette colour stays selected
};

class CColorPaletteDlg : public wxDialog
{
public:
    enum ControlId {
        ID_PALETTE_CHOICE = 16900,
        ID_PALETTE_DISPLAY,
        ID_ADD_PALETTE,
        ID_DELETE_PALETTE,
        ID_DELETE_COLOR,
        ID_COLOR_FIELD,
        ID_HUE_SLIDER,
        ID_SAT_SLIDER,
        ID_LUM_SLIDER,
        ID_RED_SLIDER,
        ID_GREEN_SLIDER,
        ID_BLUE_SLIDER,
        ID_HEX_COLOR,
        ID_ADD_TO_PALETTE,
        ID_NEW_SWATCH,
        ID_CURRENT_SWATCH
    };
    // Cells the colour list shows at the least; a palette takes new colours below the limit.
    static constexpr int kListCells = 300;
    static constexpr int kMaxAddedColors = 299;

    CColorPaletteDlg(AppColorTheme theme, AppColorTemp temperature, wxWindow* parent, wxWindowID id,
                     const wxString& title, const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                     long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
    ~CColorPaletteDlg() override;

    // ---- for the openers
    void SetPalettes(std::vector<std::vector<Gdiplus::Color>> palettes, std::vector<wxString> names);
    // Makes the palette current whose name matches without regard to case, else the first.
    void SetCurrentPalette(const wxString& name);
    // The current palette's name as the choice shows it; empty without palettes.
    wxString GetCurrentPalette() const;
    // Current and new colour (alpha made opaque for the toolkit colour); ignored in menu mode.
    void SetCurrentColor(Gdiplus::ARGB colour);
    void SetCurrentColor(const wxColour& colour);
    void SetDlgToMenuMode();
    bool IsMenuMode() const { return m_menuMode; }
    std::vector<std::vector<Gdiplus::Color>> GetPaletteColors() const { return m_palettes; }
    std::vector<wxString> GetPaletteNames() const { return m_names; }
    Gdiplus::ARGB GetNewColor() const { return m_newColor; }
    Gdiplus::ARGB GetCurrentColor() const { return m_currentColor; }
    // A palette or colour was added or deleted.
    bool IsPaletteChange() const { return m_paletteChange; }
    // The colour picked as the colour field picks it (red, green and blue taken, opaque).
    void ChooseColor(Gdiplus::ARGB colour);
    // Writes one file for every palette in the dialog's lists.
    void SaveColorPalettes();

    AppColorTheme GetAppColorTheme() const { return m_theme; }
    AppColorTemp GetAppColorTemp() const { return m_temperature; }
    int GetCurrentPaletteIndex() const { return m_currentPalette; }
    int GetSelectedColor() const { return m_selectedColor; }

    // ---- colour arithmetic
    // Hue, saturation and luminance, each from 0 to 1, to red in bits 0-7, green 8-15, blue
    // 16-23, each channel truncated.
    static unsigned int HSLtoRGB(double hue, double saturation, double luminance);
    // The colour's hue, saturation and luminance, each from 0 to 1.
    static void RGBtoHSL(Gdiplus::ARGB colour, double& hue, double& saturation, double& luminance);
    // Hue on the 359 scale, saturation and luminance in percent, rounded half away from zero.
    static void ShownHSL(Gdiplus::ARGB colour, int& hue, int& saturation, int& luminance);
    // A hexadecimal code padded on the right with "0" to six characters, split in pairs.
    static void HexStringToColorValues(const wxString& text, long& red, long& green, long& blue);
    static wxString HexForm(Gdiplus::ARGB colour);

    void UpdateAllColorInfo(SkipColorAspect skip);
    void UpdateHexColorInfo();

private:
    void CreateControls();
    wxBitmapButton* MakeImageButton(wxWindowID id, const wxString& image, const wxString& tip);
    void LoadColorList();
    // Widens the colour list (and the dialog) until the column at its right edge shows whole.
    void FitColorListColumns();
    void SetDeletePaletteState();
    void ClearColorSelection();
    bool HasCurrentPalette() const;
    // Asks the delete question; false unless the answer is "Yes". A ticked check switches the
    // confirmation off here and in the main frame's setting.
    bool ConfirmDelete(const wxString& message, bool palette);
    void SetNewColor(Gdiplus::ARGB colour) { m_newColor = colour | 0xFF000000u; }

    void OnPaletteChoiceSelected(wxCommandEvent& event);
    void OnPalettedisplayListSelected(wxListEvent& event);
    void OnAddpaletteButtonClick(wxCommandEvent& event);
    void OnDeletepaletteButtonClick(wxCommandEvent& event);
    void OnDeletecolorButtonClick(wxCommandEvent& event);
    void OnAddtopaletteButtonClick(wxCommandEvent& event);
    void OnOkClick(wxCommandEvent& event);
    void OnCloseWindow(wxCloseEvent& event);

    void OnColorUpdated(wxCommandEvent& event);
    void OnHueSliderTextUpdated(wxCommandEvent& event);
    void OnSatSliderTextUpdated(wxCommandEvent& event);
    void OnLumSliderTextUpdated(wxCommandEvent& event);
    void OnRedSliderTextUpdated(wxCommandEvent& event);
    void OnGreenSliderTextUpdated(wxCommandEvent& event);
    void OnBlueSliderTextUpdated(wxCommandEvent& event);
    void OnChannelTextUpdated(wxComboSlider* field, int shift, SkipColorAspect skip);
    void OnHexcolorTextTextUpdated(wxCommandEvent& event);
    void OnHexcolorTextEnter(wxCommandEvent& event);
    void OnKillFocus(wxFocusEvent& event);
    void CheckNumberField(wxComboSlider* field);
    void CheckHexField();
    void OnLeftDown(wxMouseEvent& event);

    AppColorTheme m_theme;
    AppColorTemp m_temperature;
    std::vector<std::vector<Gdiplus::Color>> m_palettes;
    std::vector<wxString> m_names;
    int m_currentPalette = 0;
    int m_selectedColor = -1;
    Gdiplus::ARGB m_currentColor = 0xFFFFFFFFu;
    Gdiplus::ARGB m_newColor = 0xFFFFFFFFu;
    bool m_paletteChange = false;
    bool m_menuMode = false;
    bool m_confirmPaletteDelete = true;
    bool m_confirmColorDelete = true;
    bool m_controlsBuilt = false;
    wxImageList* m_imageList = nullptr;

    wxChoice* m_paletteChoice = nullptr;
    wxListCtrl* m_colorList = nullptr;
    wxBitmapButton* m_addPalette = nullptr;
    wxBitmapButton* m_deletePalette = nullptr;
    wxBitmapButton* m_deleteColor = nullptr;
    wxColorControl* m_colorField = nullptr;
    wxComboSlider* m_hue = nullptr;
    wxComboSlider* m_saturation = nullptr;
    wxComboSlider* m_luminance = nullptr;
    wxComboSlider* m_red = nullptr;
    wxComboSlider* m_green = nullptr;
    wxComboSlider* m_blue = nullptr;
    wxTextCtrl* m_hexField = nullptr;
    wxButton* m_addToPalette = nullptr;
    wxPanel* m_newSwatch = nullptr;
    wxPanel* m_currentSwatch = nullptr;
    wxStaticText* m_currentLabel = nullptr;
    wxButton* m_ok = nullptr;
};
