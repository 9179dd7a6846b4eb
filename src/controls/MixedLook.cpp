#include "controls/MixedLook.h"
#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/dc.h>
#include <wx/image.h>
#include <wx/pen.h>
#include <wx/settings.h>

namespace {

// The toolkit's hatch brush is antialiased on cairo, which smears the grey lines; an 8 x 8
// stipple of the face colour with grey pixels on one backward diagonal gives the hatch crisp
// and in its exact colour.
wxBitmap HatchOverFace()
{
    const wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
    wxImage image(8, 8);
    image.SetRGB(wxRect(0, 0, 8, 8), face.Red(), face.Green(), face.Blue());
    for (int x = 0; x < 8; ++x)
        image.SetRGB(x, 7 - x, 128, 128, 128);
    return wxBitmap(image, 24);
}

} // namespace

void DrawMixedLook(wxDC& dc, const wxRect& rect)
{
    dc.SetBrush(wxBrush(HatchOverFace()));
    dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWFRAME), 1, wxPENSTYLE_SOLID));
    dc.DrawRectangle(rect);
    dc.SetBrush(wxNullBrush);
    dc.SetPen(wxNullPen);
}
