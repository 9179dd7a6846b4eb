#pragma once
// The colour palette dialog: picks a colour from named palettes or the colour field, and edits
// the palettes.
//
// TODO: small stand-in until the palette dialog is built with the art and preset dialogs: it
// keeps the interface the colour button uses (palettes and names in, the chosen colour and the
// edited palettes out) and offers a palette choice, the colour field and "New Palette"; the
// real dialog adds the colour list, palette and colour deletion, the confirmations, the themed
// button images and the palette files.
#include <vector>
#include <wx/dialog.h>
#include "archive/AppSettings.h"
#include "gdiplus/GdiplusTypes.h"

class wxChoice;
class wxColorControl;
class wxCommandEvent;

class CColorPaletteDlg : public wxDialog
{
public:
    CColorPaletteDlg(AppColorTheme theme, AppColorTemp temperature, wxWindow* parent, wxWindowID id,
                     const wxString& title, const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                     long style = wxDEFAULT_DIALOG_STYLE);

    void SetPalettes(std::vector<std::vector<Gdiplus::Color>> palettes, std::vector<wxString> names);
    // Makes the named palette current (the first when the name is not there).
    void SetCurrentPalette(const wxString& name);
    void SetCurrentColor(Gdiplus::ARGB colour);
    Gdiplus::ARGB GetNewColor() const { return m_newColor; }
    // The user added or deleted a palette, deleted a colour or added one to a palette.
    bool IsPaletteChange() const { return m_paletteChange; }
    std::vector<std::vector<Gdiplus::Color>> GetPaletteColors() const { return m_palettes; }
    std::vector<wxString> GetPaletteNames() const { return m_names; }
    // The name of the current palette, empty when there is none.
    wxString GetCurrentPalette() const;

    // What the dialog's "New Palette" button does: appends an empty palette and makes it current.
    void AddPalette(const wxString& name);
    // Opened from the menu rather than from a colour button: no current colour to show; the new
    // colour starts as the current palette's first colour, opaque white when it has none.
    void SetDlgToMenuMode();
    bool IsMenuMode() const { return m_menuMode; }
    // What choosing a colour in the dialog does.
    void ChooseColor(Gdiplus::ARGB colour) { m_newColor = colour; }

    AppColorTheme GetAppColorTheme() const { return m_theme; }
    AppColorTemp GetAppColorTemp() const { return m_temperature; }

private:
    void SelectPalette(int index);
    void OnPaletteChoice(wxCommandEvent& event);
    void OnColorUpdated(wxCommandEvent& event);
    void OnNewPalette(wxCommandEvent& event);

    AppColorTheme m_theme;
    AppColorTemp m_temperature;
    std::vector<std::vector<Gdiplus::Color>> m_palettes;
    std::vector<wxString> m_names;
    int m_current = -1;
    Gdiplus::ARGB m_newColor = Gdiplus::Color::Black;
    bool m_paletteChange = false;
    bool m_menuMode = false;
    wxChoice* m_choice = nullptr;
    wxColorControl* m_field = nullptr;
};
