// Reading the screen back from the X server, through a connection of the tests' own: the root
// window's image includes every window on it. The display is shared with other test processes,
// so the reader also tells whether a window of another process lies over a rectangle.
#include <algorithm>
#include <cstdint>
#include <vector>
#include <gtk/gtk.h>
#include <wx/image.h>
#include <wx/string.h>
#include <wx/window.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <gdk/gdkx.h>
#include <unistd.h>

namespace viewtest {

namespace {

Display* Connection()
{
    static Display* display = XOpenDisplay(nullptr);
    return display;
}

long WindowPid(Display* display, Window window)
{
    static Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    long pid = -1;
    if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after,
                           &data) == Success &&
        data != nullptr) {
        if (count == 1 && format == 32)
            pid = static_cast<long>(*reinterpret_cast<unsigned long*>(data));
        XFree(data);
    }
    return pid;
}

} // namespace

void SyncToolkitDisplay();

// The toolkit draws through a connection of its own: the server is made to handle all it has sent
// before the screen is read through the tests' connection, which the server may serve first.
wxImage ReadScreen(const wxRect& rect)
{
    SyncToolkitDisplay();
    wxImage image(rect.width, rect.height);
    Display* display = Connection();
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

bool IsCoveredByOthers(const wxRect& rect)
{
    Display* display = Connection();
    if (display == nullptr)
        return false;
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
        return false;
    const long own = long(::getpid());
    bool above = false, covered = false;
    // Bottom to top: once a window of this process has been passed, any mapped window of another
    // process that meets the rectangle covers it.
    for (unsigned i = 0; i < count && !covered; ++i) {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(display, children[i], &attributes) || attributes.map_state != IsViewable)
            continue;
        const long pid = WindowPid(display, children[i]);
        const wxRect area(attributes.x, attributes.y, attributes.width, attributes.height);
        if (pid == own) {
            above = above || area.Intersects(rect);
            continue;
        }
        if (above && area.Intersects(rect))
            covered = true;
    }
    if (children != nullptr)
        XFree(children);
    return covered;
}

long DifferingPixels(const wxImage& a, const wxImage& b)
{
    if (!a.IsOk() || !b.IsOk() || a.GetSize() != b.GetSize())
        return -1;
    long differing = 0;
    const unsigned char* p = a.GetData();
    const unsigned char* q = b.GetData();
    for (long i = 0; i < long(a.GetWidth()) * a.GetHeight(); ++i)
        differing += (p[3 * i] != q[3 * i] || p[3 * i + 1] != q[3 * i + 1] || p[3 * i + 2] != q[3 * i + 2]) ? 1 : 0;
    return differing;
}

wxRect DifferingBounds(const wxImage& a, const wxImage& b)
{
    wxRect bounds;
    if (!a.IsOk() || !b.IsOk() || a.GetSize() != b.GetSize())
        return bounds;
    const unsigned char* p = a.GetData();
    const unsigned char* q = b.GetData();
    for (int y = 0; y < a.GetHeight(); ++y)
        for (int x = 0; x < a.GetWidth(); ++x) {
            const long i = 3 * (long(y) * a.GetWidth() + x);
            if (p[i] != q[i] || p[i + 1] != q[i + 1] || p[i + 2] != q[i + 2])
                bounds = bounds.IsEmpty() ? wxRect(x, y, 1, 1) : bounds.Union(wxRect(x, y, 1, 1));
        }
    return bounds;
}

// How many words of two pixel rows differ; the longer one's length where their lengths differ.
size_t DifferingWords(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b)
{
    if (a.size() != b.size())
        return std::max(a.size(), b.size());
    size_t n = 0;
    for (size_t i = 0; i < a.size(); ++i)
        n += a[i] != b[i];
    return n;
}

void FocusTopLevel(wxWindow* topLevel)
{
    auto* widget = static_cast<GtkWidget*>(topLevel->GetHandle());
    if (GdkWindow* window = widget != nullptr ? gtk_widget_get_window(widget) : nullptr)
        gdk_window_focus(window, GDK_CURRENT_TIME);
}

wxRect ScreenRectOf(wxWindow* topLevel)
{
    auto* widget = topLevel != nullptr ? static_cast<GtkWidget*>(topLevel->GetHandle()) : nullptr;
    GdkWindow* window = widget != nullptr ? gtk_widget_get_window(widget) : nullptr;
    if (window == nullptr)
        return wxRect();
    int x = 0, y = 0;
    gdk_window_get_origin(window, &x, &y);
    return wxRect(x, y, gdk_window_get_width(window), gdk_window_get_height(window));
}

int StackingPlace(wxWindow* topLevel)
{
    auto* widget = topLevel != nullptr ? static_cast<GtkWidget*>(topLevel->GetHandle()) : nullptr;
    GdkWindow* window = widget != nullptr ? gtk_widget_get_window(widget) : nullptr;
    Display* display = Connection();
    if (window == nullptr || display == nullptr)
        return -1;
    // up to the root's child that holds the window (a window manager's decoration frame)
    Window at = gdk_x11_window_get_xid(window);
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    for (;;) {
        if (!XQueryTree(display, at, &root, &parent, &children, &count))
            return -1;
        if (children != nullptr)
            XFree(children);
        if (parent == root || parent == 0)
            break;
        at = parent;
    }
    if (!XQueryTree(display, root, &root, &parent, &children, &count))
        return -1;
    int place = -1;
    for (unsigned i = 0; i < count; ++i)
        if (children[i] == at)
            place = int(i);
    if (children != nullptr)
        XFree(children);
    return place;
}

bool IsMappedByServer(wxWindow* topLevel)
{
    auto* widget = static_cast<GtkWidget*>(topLevel->GetHandle());
    GdkWindow* window = widget != nullptr ? gtk_widget_get_window(widget) : nullptr;
    return window != nullptr && (gdk_window_get_state(window) & GDK_WINDOW_STATE_WITHDRAWN) == 0;
}

bool ActivateShortcut(wxWindow* topLevel, unsigned key, bool control)
{
    auto* widget = static_cast<GtkWidget*>(topLevel->GetHandle());
    if (widget == nullptr)
        return false;
    return gtk_accel_groups_activate(G_OBJECT(widget), gdk_keyval_to_lower(key),
                                     control ? GDK_CONTROL_MASK : GdkModifierType(0));
}

bool UseSolidScrollBars(wxWindow* window)
{
    auto* widget = static_cast<GtkWidget*>(window->GetHandle());
    if (widget == nullptr || !GTK_IS_SCROLLED_WINDOW(widget))
        return false;
    gtk_scrolled_window_set_overlay_scrolling(GTK_SCROLLED_WINDOW(widget), FALSE);
    return true;
}

// Whether the window's scroll bar along the orientation is shown, in room of its own (not drawn
// over the window's contents); its thickness across it.
bool ShowsSolidScrollBar(wxWindow* window, int orientation, int* thickness)
{
    auto* widget = static_cast<GtkWidget*>(window->GetHandle());
    if (widget == nullptr || !GTK_IS_SCROLLED_WINDOW(widget))
        return false;
    auto* scrolled = GTK_SCROLLED_WINDOW(widget);
    GtkWidget* bar = orientation == wxHORIZONTAL ? gtk_scrolled_window_get_hscrollbar(scrolled)
                                                 : gtk_scrolled_window_get_vscrollbar(scrolled);
    if (bar == nullptr || !gtk_widget_get_mapped(bar))
        return false;
    GtkAllocation allocation{};
    gtk_widget_get_allocation(bar, &allocation);
    if (thickness != nullptr)
        *thickness = orientation == wxHORIZONTAL ? allocation.height : allocation.width;
    return !gtk_scrolled_window_get_overlay_scrolling(scrolled);
}

void SyncToolkitDisplay()
{
    if (GdkDisplay* display = gdk_display_get_default())
        gdk_display_sync(display);
}

// The toolkit's longest time between two clicks of a double click, set to the milliseconds given;
// the time it had.
int SetDoubleClickTime(int milliseconds)
{
    gint was = 400;
    GtkSettings* settings = gtk_settings_get_default();
    if (settings == nullptr)
        return was;
    g_object_get(settings, "gtk-double-click-time", &was, nullptr);
    g_object_set(settings, "gtk-double-click-time", gint(milliseconds), nullptr);
    return was;
}

// The window's opacity as the toolkit paints it (1 opaque), -1 for a window not yet made.
double WindowOpacity(wxWindow* window)
{
    auto* widget = window != nullptr ? static_cast<GtkWidget*>(window->GetHandle()) : nullptr;
    return widget != nullptr ? gtk_widget_get_opacity(widget) : -1.0;
}

// Whether the file chooser of the dialog lists a file of the name under the filter it shows: the
// chooser's own filter asked about the name, as it asks about each file of the folder.
bool FileChooserLists(wxWindow* dialog, const wxString& name)
{
    auto* widget = dialog != nullptr ? static_cast<GtkWidget*>(dialog->GetHandle()) : nullptr;
    if (widget == nullptr || !GTK_IS_FILE_CHOOSER(widget))
        return false;
    GtkFileFilter* filter = gtk_file_chooser_get_filter(GTK_FILE_CHOOSER(widget));
    if (filter == nullptr)
        return true;
    const wxScopedCharBuffer utf8 = name.utf8_str();
    GtkFileFilterInfo info{};
    info.contains = GtkFileFilterFlags(GTK_FILE_FILTER_DISPLAY_NAME | GTK_FILE_FILTER_FILENAME);
    info.filename = utf8.data();
    info.display_name = utf8.data();
    return gtk_file_filter_filter(filter, &info) != FALSE;
}

// A dock window along the screen's bottom edge, `height` pixels high, whose strut a window manager
// takes off the work area; 0 when it could not be made.
unsigned long ReserveScreenBottom(int height)
{
    Display* display = Connection();
    if (display == nullptr)
        return 0;
    const int screenW = DisplayWidth(display, DefaultScreen(display));
    const int screenH = DisplayHeight(display, DefaultScreen(display));
    const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, screenH - height,
                                              unsigned(screenW), unsigned(height), 0, 0, 0);
    const Atom dock = XInternAtom(display, "_NET_WM_WINDOW_TYPE_DOCK", False);
    XChangeProperty(display, window, XInternAtom(display, "_NET_WM_WINDOW_TYPE", False), XA_ATOM, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(&dock), 1);
    const long strut[12] = {0, 0, 0, height, 0, 0, 0, 0, 0, 0, 0, screenW - 1};
    XChangeProperty(display, window, XInternAtom(display, "_NET_WM_STRUT_PARTIAL", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(strut), 12);
    XChangeProperty(display, window, XInternAtom(display, "_NET_WM_STRUT", False), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(strut), 4);
    XMapWindow(display, window);
    XFlush(display);
    return window;
}

void ReleaseScreenBottom(unsigned long panel)
{
    Display* display = Connection();
    if (display == nullptr || panel == 0)
        return;
    XDestroyWindow(display, Window(panel));
    XFlush(display);
}

// One notch of the wheel pushed sideways over the middle of the window (a tilt wheel, a touchpad's
// swipe), put in the toolkit's queue as the windowing system reports it: to the right, or else to
// the left. The toolkit makes the window's wheel event of it as it does of the device's.
void PushWheelSideways(wxWindow* window, bool right)
{
    GtkWidget* widget = window->m_wxwindow != nullptr ? window->m_wxwindow : window->m_widget;
    GdkWindow* target = widget != nullptr ? gtk_widget_get_window(widget) : nullptr;
    if (target == nullptr)
        return;
    GdkEvent* event = gdk_event_new(GDK_SCROLL);
    event->scroll.window = GDK_WINDOW(g_object_ref(target));
    event->scroll.send_event = TRUE;
    event->scroll.time = GDK_CURRENT_TIME;
    event->scroll.x = window->GetClientSize().x / 2;
    event->scroll.y = window->GetClientSize().y / 2;
    event->scroll.direction = right ? GDK_SCROLL_RIGHT : GDK_SCROLL_LEFT;
    gdk_event_set_device(event, gdk_seat_get_pointer(gdk_display_get_default_seat(gdk_window_get_display(target))));
    gdk_event_put(event);
    gdk_event_free(event);
}

} // namespace viewtest
