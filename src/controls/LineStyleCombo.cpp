/*
 * Paints the rows of a drop-down list as line samples: each row is drawn with GDI+ into an
 * off-screen bitmap, which is then copied to the toolkit's device context. The methods share
 * m_noSelection: SetSelection sets it from the sign of the index, a pick clears it, and OnDrawItem
 * reads it to leave the control's field empty. m_linesType chooses the sample.
 */
#include "controls/LineStyleCombo.h"

#include <wx/dc.h>
#include <wx/settings.h>

#include "archive/art/Thumbnails.h"
#include "gdiplus/Gdiplus.h"
#include "geometry/Utilities.h"
#include "items/overland/RailroadItem.h"
#include "properties/overland/RailroadProperties.h"

wxBEGIN_EVENT_TABLE(CLineStyleCombo, wxOwnerDrawnComboBox)
    EVT_COMBOBOX(wxID_ANY, CLineStyleCombo::OnSelectionChanged)
wxEND_EVENT_TABLE()

namespace {

constexpr Gdiplus::REAL kDashWidth = 4.0f;
constexpr int kTrackSize = 8;
constexpr int kTrackOverhang = 12;  // the track runs past both ends of the row
constexpr int kPointInset = 10;

} // namespace

void CLineStyleCombo::SetSelection(int n)
{
    // A filled list has a real row selected underneath even when it looks empty: after
    // SetSelection(-1) the base holds row 0, and this flag alone tells that from SetSelection(0).
    m_noSelection = n < 0;
    if (GetCount() == 0)
        wxOwnerDrawnComboBox::SetSelection(wxNOT_FOUND);
    else
        wxOwnerDrawnComboBox::SetSelection(n < 0 ? 0 : n);
}

void CLineStyleCombo::OnSelectionChanged(wxCommandEvent& event)
{
    // Row 0 may already be the base's selection behind the empty look, so the repaint is asked for
    // here and does not depend on the index changing.
    if (m_noSelection) {
        m_noSelection = false;
        Refresh();
    }
    event.Skip();
}

void CLineStyleCombo::OnDrawItem(wxDC& dc, const wxRect& rect, int item, int flags) const
{
    const int w = rect.width, h = rect.height;
    if (w <= 0 || h <= 0)
        return;
    Gdiplus::Bitmap bitmap(w, h, PixelFormat32bppPARGB);
    Gdiplus::Graphics graphics(&bitmap);
    CUtilities::SetGraphicsQuality(&graphics, 2);
    graphics.SetClip(Gdiplus::RectF(0.0f, 0.0f, static_cast<Gdiplus::REAL>(w), static_cast<Gdiplus::REAL>(h)));
    const wxColour background = GetBackgroundColour();
    if (background.IsOk()) {
        // Both flags are tested together so that the highlight goes to a selected row of the open
        // list only; the control's own field keeps its background.
        const bool selectedRow = (flags & (wxODCB_PAINTING_CONTROL | wxODCB_PAINTING_SELECTED)) == wxODCB_PAINTING_SELECTED;
        const wxColour fill = selectedRow ? wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT) : background;
        graphics.Clear(Gdiplus::Color(255, fill.Red(), fill.Green(), fill.Blue()));
    }
    // Leaves before the copy at the end, so nothing of the bitmap reaches dc.
    if ((flags & wxODCB_PAINTING_CONTROL) && m_noSelection)
        return;

    const wxColour fore = GetForegroundColour();
    const Gdiplus::Color colour(255, fore.Red(), fore.Green(), fore.Blue());
    const int middle = h / 2;
    if (m_linesType == LINES_TYPE_DASH) {
        Gdiplus::Pen pen(colour, kDashWidth);  // world units
        // The row index is cast straight to the enum, so rows must be filled in its order: 0
        // solid, 1 dash, 2 dot.
        pen.SetDashStyle(static_cast<Gdiplus::DashStyle>(item));
        graphics.DrawLine(&pen, 1, middle, w, middle);
    } else if (m_linesType == LINES_TYPE_RAILROAD) {
        CRailroadItem railroad;
        CRailroadProperties record;
        record.m_size = kTrackSize;
        record.m_opacity = 100;
        record.m_style = static_cast<RailroadStyle>(item);
        record.m_color = colour;
        Gdiplus::GraphicsPath track;
        const auto y = static_cast<Gdiplus::REAL>(middle);
        // In a row 100 wide the track runs from -12 to 112, its ends cut off by the bitmap, while
        // the points path runs from 10 to 90.
        track.AddLine(static_cast<Gdiplus::REAL>(-kTrackOverhang), y, static_cast<Gdiplus::REAL>(w + kTrackOverhang), y);
        Gdiplus::GraphicsPath points;
        points.AddLine(static_cast<Gdiplus::REAL>(kPointInset), y, static_cast<Gdiplus::REAL>(w - kPointInset), y);
        railroad.DrawRailRoadPath(&graphics, &track, &points, record, 1.0);
    }
    CopyBitmapToWxDC(&bitmap, dc, rect.x, rect.y);
}
