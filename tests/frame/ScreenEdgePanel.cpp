#include "ScreenEdgePanel.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

RightPanel::RightPanel(int width, bool left)
{
    Display* display = XOpenDisplay(nullptr);
    m_display = display;
    if (display == nullptr)
        return;
    const int screen = DefaultScreen(display);
    const int w = DisplayWidth(display, screen);
    const int h = DisplayHeight(display, screen);
    // The reservation is all that counts: the window itself is a dot in the far corner, where it
    // covers nothing the tests point at. A window of the manager's own dock would be moved into
    // that dock, at the screen's top left.
    m_window = XCreateSimpleWindow(display, RootWindow(display, screen), w - 1, h - 1, 1, 1, 0, 0, 0);
    XSizeHints hints = {};
    hints.flags = USPosition | USSize;
    hints.x = w - 1;
    hints.y = h - 1;
    hints.width = 1;
    hints.height = 1;
    XSetWMNormalHints(display, m_window, &hints);
    // left, right, top, bottom, then the start and end of each edge's stretch
    long strut[12] = {0, width, 0, 0, 0, 0, 0, h - 1, 0, 0, 0, 0};
    if (left) {
        strut[0] = width;
        strut[1] = 0;
        strut[5] = h - 1;
        strut[7] = 0;
    }
    XChangeProperty(display, m_window, XInternAtom(display, "_NET_WM_STRUT_PARTIAL", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<unsigned char*>(strut), 12);
    XChangeProperty(display, m_window, XInternAtom(display, "_NET_WM_STRUT", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<unsigned char*>(strut), 4);
    XMapWindow(display, m_window);
    XFlush(display);
}

RightPanel::~RightPanel()
{
    auto* display = static_cast<Display*>(m_display);
    if (display == nullptr)
        return;
    XDestroyWindow(display, m_window);
    XCloseDisplay(display);
}
