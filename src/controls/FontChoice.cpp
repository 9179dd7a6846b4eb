/*
 * Fills the combo with font names, selects by index or name, and paints both the closed control
 * and the open rows. m_noSelection ties these together: SetSelection sets or clears it, a pick
 * clears it, and painting reads it to leave the closed control blank while item 0 stays selected
 * underneath. Open rows are drawn into a GDI+ bitmap first and then copied to the device context.
 */
#include "controls/FontChoice.h"

#include <cmath>
#include <wx/dc.h>
#include <wx/settings.h>

#include "archive/art/Thumbnails.h"
#include "controls/FontEnumerator.h"
#include "gdiplus/Gdiplus.h"
#include "gdiplus/GdiplusString.h"
#include "gdiplus/text/FontFamilies.h"
#include "geometry/Utilities.h"

wxBEGIN_EVENT_TABLE(wxFontChoice, wxOwnerDrawnComboBox)
    EVT_COMBOBOX(wxID_ANY, wxFontChoice::OnSelectionChanged)
wxEND_EVENT_TABLE()

namespace {

constexpr int kRowHeight = 30;
constexpr Gdiplus::REAL kRowFontSize = 14.0f;  // points

} // namespace

wxArrayString wxFontChoice::QueryFaceNames() const
{
    return CFontEnumerator::GetFacenames(wxFONTENCODING_SYSTEM, false, m_trueTypeOnly);
}

void wxFontChoice::LoadFontNames()
{
    m_fontNames = QueryFaceNames();
    if (m_fontNames.IsEmpty())
        return;
    m_fontNames.Sort();
    // Counts the run before removing it in one go: "@A", "@B", "Arial" gives 2 and leaves "Arial"
    // at index 0.
    size_t leading = 0;
    while (leading < m_fontNames.size() && !m_fontNames[leading].empty() && m_fontNames[leading][0] == '@')
        ++leading;
    m_fontNames.RemoveAt(0, leading);
    if (!m_fontNames.IsEmpty())
        Append(m_fontNames);
}

void wxFontChoice::SetSelection(int n)
{
    // The flag follows the requested index, not the selected one: -1 on a filled list sets it and
    // selects item 0, while 2 clears it and selects item 2.
    m_noSelection = n < 0;
    if (GetCount() == 0)
        wxOwnerDrawnComboBox::SetSelection(wxNOT_FOUND);
    else
        wxOwnerDrawnComboBox::SetSelection(n < 0 ? 0 : n);
}

void wxFontChoice::OnSelectionChanged(wxCommandEvent& event)
{
    // Item 0 is already selected under the empty look, so picking it may change no index; the
    // explicit repaint makes its name appear.
    if (m_noSelection) {
        m_noSelection = false;
        Refresh();
    }
    event.Skip();
}

void wxFontChoice::SelectFont(const wxString& name)
{
    int index = FindString(name, false);
    // A name the list does not hold (Arial, "Sans") shows the family it is drawn in, not the
    // first name: the list would show a face the text does not have.
    if (index == wxNOT_FOUND && !name.empty())
        index = FindString(wxString(DrawnFontFamily(name.ToStdWstring())), false);
    SetSelection(index == wxNOT_FOUND ? 0 : index);
}

wxString wxFontChoice::GetSelectedFont() const
{
    const int selection = GetSelection();
    return selection == wxNOT_FOUND ? wxString() : GetString(selection);
}

wxCoord wxFontChoice::OnMeasureItem(size_t) const
{
    return kRowHeight;
}

void wxFontChoice::OnDrawItem(wxDC& dc, const wxRect& rect, int item, int flags) const
{
    // A control with nothing selected can be painted with index -1, which GetString must not
    // receive.
    if (item < 0 || item >= static_cast<int>(GetCount()))
        return;
    const wxString name = GetString(item);

    if (flags & wxODCB_PAINTING_CONTROL) {
        if (m_noSelection)
            return;
        dc.SetTextForeground(GetForegroundColour());
        wxCoord w = 0, h = 0;
        dc.GetTextExtent(name, &w, &h);
        // Centres the text vertically: a height of 24 with text 15 high gives 4.5, cut to an
        // offset of 4.
        dc.DrawText(name, rect.x + 2, rect.y + static_cast<int>(std::trunc((rect.height - h) * 0.5)));
        return;
    }
    if (rect.width <= 0 || rect.height <= 0)
        return;

    Gdiplus::Bitmap bitmap(rect.width, rect.height, PixelFormat32bppPARGB);
    Gdiplus::Graphics graphics(&bitmap);
    CUtilities::SetGraphicsQuality(&graphics, 2);
    graphics.SetClip(Gdiplus::RectF(0.0f, 0.0f, static_cast<Gdiplus::REAL>(rect.width),
                                    static_cast<Gdiplus::REAL>(rect.height)));
    const wxColour background = GetBackgroundColour();
    if (background.IsOk()) {
        const wxColour fill = (flags & wxODCB_PAINTING_SELECTED) ? wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT)
                                                                 : background;
        graphics.Clear(Gdiplus::Color(255, fill.Red(), fill.Green(), fill.Blue()));
    }
    // One string serves as both typeface name and drawn text, so it must stay alive until
    // DrawString has returned.
    const std::u16string family = ToGdiplusString(name);
    Gdiplus::Font font(reinterpret_cast<const WCHAR*>(family.c_str()), kRowFontSize, Gdiplus::FontStyleRegular,
                       Gdiplus::UnitPoint);
    const wxColour text = GetForegroundColour();
    Gdiplus::SolidBrush brush(Gdiplus::Color(255, text.Red(), text.Green(), text.Blue()));
    Gdiplus::StringFormat format;
    format.SetAlignment(Gdiplus::StringAlignmentNear);
    format.SetLineAlignment(Gdiplus::StringAlignmentCenter);
    // With centred line alignment the point's y is the middle of the line, not its top: a row 30
    // high puts it at 15.
    graphics.DrawString(reinterpret_cast<const WCHAR*>(family.c_str()), -1, &font,
                        Gdiplus::PointF(0.0f, static_cast<Gdiplus::REAL>(rect.height / 2)), &format, &brush);
    CopyBitmapToWxDC(&bitmap, dc, rect.x, rect.y);
}
