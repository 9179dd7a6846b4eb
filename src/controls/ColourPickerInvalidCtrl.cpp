/*
 * Draws the colour into a bitmap the button keeps for its lifetime and hands that bitmap to the
 * button again after each repaint. UpdateColour paints the stored colour, while SetInvalidColor
 * paints over the same bitmap without touching that colour, so the next UpdateColour brings it
 * back. A click runs the palette dialog modally, applies and reports an accepted colour, and then
 * writes palette changes back to the main frame's settings.
 */
#include "controls/ColourPickerInvalidCtrl.h"
#include <algorithm>
#include <wx/dcmemory.h>
#include <wx/intl.h>
#include "archive/settings/AppSettings.h"
#include "archive/InterfaceGlobals.h"
#include "controls/MixedLook.h"
#include "dialogs/edit/ColorPaletteDlg.h"

const wxColour defaultColor(0, 0, 0, 255);

namespace {

// The swatch fills the button inside its frame; 60 x 13 with no size given.
wxSize SwatchSize(const wxSize& buttonSize)
{
    if (buttonSize == wxDefaultSize)
        return wxSize(60, 13);
    // A 40 x 23 button gets a 26 x 11 swatch. The lower limits also catch a size with just one
    // default: (50, -1) gives 36 x 6, never a negative height.
    return wxSize(std::max(8, buttonSize.x - 14), std::max(6, buttonSize.y - 12));
}

} // namespace

wxColourPickerInvalidCtrl::wxColourPickerInvalidCtrl(AppColorTheme theme, AppColorTemp temperature, wxWindow* parent,
                                                     wxWindowID id, const wxColour&, const wxPoint& pos,
                                                     const wxSize& size, long style, const wxValidator& validator,
                                                     const wxString& name)
    : m_theme(theme),
      m_temperature(temperature)
{
    const wxSize swatch = SwatchSize(size);
    m_swatch = wxBitmap(swatch.x, swatch.y, 24);
    wxBitmapButton::Create(parent, id, m_swatch, pos, size, style, validator, name);
    // every button starts black, whatever colour the caller passes
    m_colour = defaultColor;
    UpdateColour();
    // Bound after Create, because GetId is the button's real id only once the window exists.
    Bind(wxEVT_BUTTON, &wxColourPickerInvalidCtrl::OnButtonClick, this, GetId());
}

void wxColourPickerInvalidCtrl::DrawColourName(wxDC& dc)
{
    if (!HasFlag(wxCLRP_SHOW_LABEL))
        return;
    // The inverted colour sets the text off from the swatch: (200, 30, 0) is labelled in (55, 225,
    // 255).
    dc.SetTextForeground(wxColour(255 - m_colour.Red(), 255 - m_colour.Green(), 255 - m_colour.Blue(), 255));
    dc.SetFont(GetFont());
    dc.DrawText(m_colour.GetAsString(wxC2S_HTML_SYNTAX), 0, 0);
}

void wxColourPickerInvalidCtrl::SetInvalidColor()
{
    wxMemoryDC dc(m_swatch);
    DrawMixedLook(dc, wxRect(0, 0, m_swatch.GetWidth(), m_swatch.GetHeight()));
    DrawColourName(dc);
    // The bitmap has to leave the memory DC before the button is given it.
    dc.SelectObject(wxNullBitmap);
    SetBitmapLabel(m_swatch);
}

// Only stores the bitmap; it appears at the next UpdateColour.
void wxColourPickerInvalidCtrl::SetCustomLabelBitmap(const wxBitmap& bitmap)
{
    m_customLabel = bitmap;
    m_hasCustomLabel = true;
}

void wxColourPickerInvalidCtrl::UpdateColour()
{
    if (!m_swatch.IsOk())
        return;
    const int w = m_swatch.GetWidth();
    const int h = m_swatch.GetHeight();
    wxMemoryDC dc(m_swatch);
    dc.SetPen(*wxTRANSPARENT_PEN);
    if (!m_hasCustomLabel) {
        dc.SetBrush(wxBrush(m_colour));
        dc.DrawRectangle(0, 0, w, h);
        DrawColourName(dc);
    } else {
        dc.SetBrush(wxBrush(m_colour.IsOk() ? m_colour : wxColour(0, 0, 0, 255)));
        dc.DrawRectangle(0, 0, w, h);
        DrawColourName(dc);
        // The label's strip is cleared to the button's background, so the colour shows only to the
        // right of it.
        dc.SetBrush(wxBrush(GetBackgroundColour()));
        dc.DrawRectangle(0, 0, m_customLabel.GetWidth(), h);
        dc.DrawBitmap(m_customLabel, 0, (h - m_customLabel.GetHeight()) / 2, false);
    }
    dc.SelectObject(wxNullBitmap);
    SetBitmapLabel(m_swatch);
}

void wxColourPickerInvalidCtrl::OnButtonClick(wxCommandEvent&)
{
    const wxString remembered = GetCurrentPaletteName();
    CColorPaletteDlg dialog(m_theme, m_temperature, nullptr, 16899, _("Color Palette"), wxDefaultPosition,
                            wxSize(400, 300), wxDEFAULT_DIALOG_STYLE | wxTAB_TRAVERSAL);
    // Read afresh on each click rather than reused from the last one.
    m_palettes = GetMainFramePaletteColors();
    m_paletteNames = GetMainFramePaletteNames();
    dialog.SetPalettes(m_palettes, m_paletteNames);
    dialog.SetCurrentPalette(remembered);
    dialog.SetCurrentColor(Gdiplus::Color::MakeARGB(255, m_colour.Red(), m_colour.Green(), m_colour.Blue()));

    if (dialog.ShowModal() == wxID_OK) {
        const Gdiplus::Color chosen(dialog.GetNewColor());
        const wxColour colour(chosen.GetRed(), chosen.GetGreen(), chosen.GetBlue(), 255);
        // The colour is set before the event goes out, so a handler that asks the button already
        // gets the new one. ProcessEvent runs the handlers at once, before the palettes below are
        // saved.
        SetColour(colour);
        wxColourPickerEvent changed(this, GetId(), colour);
        GetEventHandler()->ProcessEvent(changed);
    }
    // Outside the OK branch on purpose of effect: palette edits and the palette last shown are
    // kept even when the dialog is cancelled.
    if (dialog.IsPaletteChange()) {
        m_palettes = dialog.GetPaletteColors();
        m_paletteNames = dialog.GetPaletteNames();
        SetMainFramePalettes(m_palettes, m_paletteNames);
    }
    const wxString shown = dialog.GetCurrentPalette();
    if (shown != remembered)
        SetCurrentPaletteName(shown);
}
