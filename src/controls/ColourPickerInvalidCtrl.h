#pragma once
// The colour button of the property panels and option dialogs. It shows its colour as a swatch,
// shows the mixed look when the selected items disagree (SetInvalidColor, the colour kept), and
// on a click runs the application's colour palette dialog, then reports the chosen colour with
// wxEVT_COLOURPICKER_CHANGED.
#include <vector>
#include <wx/bmpbuttn.h>
#include <wx/clrpicker.h>
#include "gdiplus/GdiplusTypes.h"

enum AppColorTheme : int;
enum AppColorTemp : int;

// The colour every colour button starts with: opaque black.
extern const wxColour defaultColor;

class wxColourPickerInvalidCtrl : public wxBitmapButton, public wxColourPickerWidgetBase
{
public:
    wxColourPickerInvalidCtrl(AppColorTheme theme, AppColorTemp temperature, wxWindow* parent, wxWindowID id,
                              const wxColour& colour = *wxBLACK, const wxPoint& pos = wxDefaultPosition,
                              const wxSize& size = wxDefaultSize, long style = 0,
                              const wxValidator& validator = wxDefaultValidator,
                              const wxString& name = wxASCII_STR(wxColourPickerWidgetNameStr));

    // Paints the mixed look; the stored colour stays.
    void SetInvalidColor();
    void SetCustomLabelBitmap(const wxBitmap& bitmap);
    void SetAppColorTheme(AppColorTheme theme) { m_theme = theme; }
    void SetAppColorTemp(AppColorTemp temperature) { m_temperature = temperature; }
    AppColorTemp GetAppColorTemp() const { return m_temperature; }

    void UpdateColour() override;
    virtual void OnButtonClick(wxCommandEvent& event);

    // The swatch as shown now (for checks of the look).
    const wxBitmap& GetSwatch() const { return m_swatch; }

private:
    void DrawColourName(wxDC& dc);

    AppColorTheme m_theme;
    AppColorTemp m_temperature;
    bool m_hasCustomLabel = false;
    wxBitmap m_customLabel;
    std::vector<std::vector<Gdiplus::Color>> m_palettes;
    std::vector<wxString> m_paletteNames;
    wxBitmap m_swatch;
};
