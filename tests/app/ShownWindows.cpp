/*
 * Asks the X server directly, over a connection of its own that each function opens and closes
 * again, which windows a process shows, and moves the keyboard focus to one of them. ShownWindows
 * walks the root window's children, keeps the viewable ones with the wanted process id and reads
 * title, type and position; the id it stores is what FocusShownWindow needs. Both swap in an error
 * handler for the whole process and put the old one back before returning. Without a display the
 * list is empty and the focus call does nothing.
 */
#include "ShownWindows.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <algorithm>

namespace {
int IgnoreXError(Display*, XErrorEvent*)
{
    // Xlib's default handler would end the process on such an error.
    return 0;   // a window may go between listing and asking
}
}

std::vector<ShownWindow> ShownWindows(pid_t pid)
{
    std::vector<ShownWindow> shown;
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return shown;
    const auto previous = XSetErrorHandler(IgnoreXError);
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    const Atom nameAtom = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    const Atom typeAtom = XInternAtom(display, "_NET_WM_WINDOW_TYPE", False);
    // Reads at most 1024 32-bit units, so 4096 bytes of a title; true only if the type matches and
    // there is at least one item.
    const auto property = [display](Window w, Atom name, Atom type, std::vector<unsigned char>& out, int& format) {
        Atom actual = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(display, w, name, 0, 1024, False, type, &actual, &format, &count, &after, &data) !=
                Success ||
            data == nullptr)
            return false;
        // Xlib hands over format 32 items as longs, so on a 64-bit system one item fills 8 bytes;
        // the callers therefore read a long.
        const size_t unit = format == 32 ? sizeof(long) : format == 16 ? sizeof(short) : 1;
        out.assign(data, data + count * unit);
        XFree(data);
        return actual == type && count > 0;
    };
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
        // XQueryTree lists children from bottom to top, and the result keeps that order.
        for (unsigned i = 0; i < count; ++i) {
            XWindowAttributes attributes;
            if (!XGetWindowAttributes(display, children[i], &attributes) || attributes.map_state != IsViewable)
                continue;
            std::vector<unsigned char> bytes;
            int format = 0;
            if (!property(children[i], pidAtom, XA_CARDINAL, bytes, format) || format != 32 ||
                *reinterpret_cast<const long*>(bytes.data()) != pid)
                continue;
            ShownWindow window;
            window.id = children[i];
            Window child = 0;
            XTranslateCoordinates(display, children[i], DefaultRootWindow(display), 0, 0, &window.x, &window.y, &child);
            if (property(children[i], nameAtom, utf8, bytes, format))
                window.title.assign(bytes.begin(), bytes.end());
            if (property(children[i], typeAtom, XA_ATOM, bytes, format) && format == 32) {
                char* name = XGetAtomName(display, static_cast<Atom>(*reinterpret_cast<const long*>(bytes.data())));
                if (name != nullptr) {
                    window.type = name;
                    XFree(name);
                    // For example, "_NET_WM_WINDOW_TYPE_DIALOG" becomes "dialog"; only the first
                    // type listed is read.
                    const std::string prefix = "_NET_WM_WINDOW_TYPE_";
                    if (window.type.rfind(prefix, 0) == 0)
                        window.type = window.type.substr(prefix.size());
                    std::transform(window.type.begin(), window.type.end(), window.type.begin(), ::tolower);
                }
            }
            shown.push_back(window);
        }
        if (children != nullptr)
            XFree(children);
    }
    // Late errors must arrive while IgnoreXError is still installed.
    XSync(display, False);
    XSetErrorHandler(previous);
    XCloseDisplay(display);
    return shown;
}


void FocusShownWindow(const ShownWindow& window)
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return;
    const auto previous = XSetErrorHandler(IgnoreXError);
    XSetInputFocus(display, window.id, RevertToParent, CurrentTime);
    // Waits until the server has handled the request, so an error for a window already gone is
    // ignored too.
    XSync(display, False);
    XSetErrorHandler(previous);
    XCloseDisplay(display);
}
