#pragma once
// Reading back what the X server shows (tests/controls/ScreenGrab.cpp, through Xlib), for tests
// that check that something is drawn, not only placed.
#include <wx/gdicmn.h>
#include <wx/image.h>

wxImage GrabScreenArea(int x, int y, int width, int height);

// Whether the screen area shows any dark pixel (text drawn there).
inline bool ScreenShowsDarkPixels(const wxRect& area)
{
    const wxImage shown = GrabScreenArea(area.x, area.y, area.width, area.height);
    for (int y = 0; y < shown.GetHeight(); ++y)
        for (int x = 0; x < shown.GetWidth(); ++x)
            if (shown.GetRed(x, y) < 100 && shown.GetGreen(x, y) < 100 && shown.GetBlue(x, y) < 100)
                return true;
    return false;
}
