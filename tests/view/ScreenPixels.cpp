// Reading the screen back from the X server, through a connection of the tests' own: the root
// window's image includes every window on it.
#include <wx/image.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace viewtest {

wxImage ReadScreen(const wxRect& rect)
{
    wxImage image(rect.width, rect.height);
    static Display* display = XOpenDisplay(nullptr);
    if (display == nullptr || rect.width <= 0 || rect.height <= 0)
        return image;
    XImage* shot = XGetImage(display, DefaultRootWindow(display), rect.x, rect.y, unsigned(rect.width),
                             unsigned(rect.height), AllPlanes, ZPixmap);
    if (shot == nullptr)
        return image;
    for (int y = 0; y < rect.height; ++y)
        for (int x = 0; x < rect.width; ++x) {
            const unsigned long pixel = XGetPixel(shot, x, y);
            image.SetRGB(x, y, (pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
        }
    XDestroyImage(shot);
    return image;
}

} // namespace viewtest
