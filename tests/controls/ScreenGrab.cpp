// Reading the screen through Xlib: the toolkit's screen device context keeps returning what
// the screen showed at its first read under GTK 3, so repaints would go unseen. Kept apart from
// the other helpers because Xlib's macros clash with GoogleTest's names.
#include <wx/image.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

// (the toolkit's headers are not on this target's path)
extern "C" {
struct _GdkDisplay;
_GdkDisplay* gdk_display_get_default();
void gdk_display_sync(_GdkDisplay* display);
}

wxImage GrabScreenArea(int x, int y, int width, int height)
{
    wxImage result(width, height);
    // the toolkit's own connection handled in full first: the server may serve this one before it
    if (_GdkDisplay* toolkit = gdk_display_get_default())
        gdk_display_sync(toolkit);
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return result;
    XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, width, height, AllPlanes, ZPixmap);
    if (image) {
        for (int row = 0; row < height; ++row)
            for (int col = 0; col < width; ++col) {
                const unsigned long pixel = XGetPixel(image, col, row);
                result.SetRGB(col, row, (pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
            }
        XDestroyImage(image);
    }
    XCloseDisplay(display);
    return result;
}
