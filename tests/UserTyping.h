#pragma once
// A user's pointer and keyboard on shown windows, for the tests of any folder: a real click, a
// turn of the wheel, typing over a field's text key by key, and leaving a field by clicking into
// another one.
#include <dlfcn.h>
#include <vector>
#include <wx/app.h>
#include <wx/uiaction.h>
#include <wx/utils.h>
#include <wx/window.h>

namespace user {

inline void Settle(int rounds)
{
    for (int i = 0; i < rounds; ++i) {
        wxTheApp->ProcessPendingEvents();
        wxYield();
        wxMilliSleep(2);
    }
}

// A real click at a point of the window (client coordinates).
inline void ClickAt(wxWindow* window, const wxPoint& point)
{
    wxUIActionSimulator sim;
    const wxPoint target = window->ClientToScreen(point);
    sim.MouseMove(target);
    Settle(4);
    // on a loaded machine the pointer can arrive late: the click waits for it (a second at most)
    for (int i = 0; i < 100 && wxGetMousePosition() != target; ++i)
        Settle(5);
    sim.MouseClick();
    Settle(10);
}

// One click of the mouse wheel (X buttons 4 up and 5 down) wherever the pointer is, through the
// XTest extension, which the toolkit's input simulator has already loaded (looked up by name: the
// X headers' macros clash with our names). False when the extension cannot be reached.
inline bool WheelClick(bool down)
{
    using OpenDisplay = void* (*)(const char*);
    using FakeButton = int (*)(void*, unsigned int, int, unsigned long);
    using Flush = int (*)(void*);
    static auto open = reinterpret_cast<OpenDisplay>(dlsym(RTLD_DEFAULT, "XOpenDisplay"));
    static auto fake = reinterpret_cast<FakeButton>(dlsym(RTLD_DEFAULT, "XTestFakeButtonEvent"));
    static auto flush = reinterpret_cast<Flush>(dlsym(RTLD_DEFAULT, "XFlush"));
    static void* display = open != nullptr ? open(nullptr) : nullptr;
    if (fake == nullptr || flush == nullptr || display == nullptr)
        return false;
    const unsigned int button = down ? 5 : 4;
    fake(display, button, 1, 0);
    fake(display, button, 0, 0);
    flush(display);
    return true;
}

// Pointer moves, left clicks and key presses sent to the X server one after another without
// letting the program handle any of them in between (the toolkit's simulator waits for each), as a
// user's input waits while a busy program is still handling what came before. The program takes
// them all at its next turn of the event loop. False when the extension cannot be reached.
struct Gesture {
    bool move;     // a move to the screen point, else a left click where the pointer is
    wxPoint at;
    char key = 0;  // when set, a press and release of this letter or digit key in place of either
};
inline bool SendTogether(const std::vector<Gesture>& gestures)
{
    using OpenDisplay = void* (*)(const char*);
    using FakeButton = int (*)(void*, unsigned int, int, unsigned long);
    using FakeMotion = int (*)(void*, int, int, int, unsigned long);
    using Sync = int (*)(void*, int);
    static auto open = reinterpret_cast<OpenDisplay>(dlsym(RTLD_DEFAULT, "XOpenDisplay"));
    static auto button = reinterpret_cast<FakeButton>(dlsym(RTLD_DEFAULT, "XTestFakeButtonEvent"));
    static auto motion = reinterpret_cast<FakeMotion>(dlsym(RTLD_DEFAULT, "XTestFakeMotionEvent"));
    static auto sync = reinterpret_cast<Sync>(dlsym(RTLD_DEFAULT, "XSync"));
    using KeysymOf = unsigned long (*)(const char*);
    using KeycodeOf = unsigned char (*)(void*, unsigned long);
    using FakeKey = int (*)(void*, unsigned int, int, unsigned long);
    static auto keysym = reinterpret_cast<KeysymOf>(dlsym(RTLD_DEFAULT, "XStringToKeysym"));
    static auto keycode = reinterpret_cast<KeycodeOf>(dlsym(RTLD_DEFAULT, "XKeysymToKeycode"));
    static auto key = reinterpret_cast<FakeKey>(dlsym(RTLD_DEFAULT, "XTestFakeKeyEvent"));
    static void* display = open != nullptr ? open(nullptr) : nullptr;
    if (button == nullptr || motion == nullptr || sync == nullptr || display == nullptr)
        return false;
    for (const Gesture& g : gestures) {
        if (g.key != 0) {
            const char name[2] = {g.key, 0};
            const unsigned int code = keysym != nullptr && keycode != nullptr ? keycode(display, keysym(name)) : 0;
            if (key == nullptr || code == 0)
                return false;
            key(display, code, 1, 0);
            key(display, code, 0, 0);
        } else if (g.move) {
            motion(display, -1, g.at.x, g.at.y, 0);
        } else {
            button(display, 1, 1, 0);
            button(display, 1, 0, 0);
        }
        // each reaches the server (and the program's queue) before the next is made
        sync(display, 0);
    }
    return true;
}

// Clicks into the field, selects its text and types over it, key by key (an empty text deletes).
inline void TypeInto(wxWindow* field, const wxString& text)
{
    ClickAt(field, wxPoint(12, field->GetClientSize().y / 2));
    wxUIActionSimulator sim;
    sim.Char('a', wxMOD_CONTROL);
    Settle(3);
    if (text.empty())
        sim.Char(WXK_DELETE);
    else
        sim.Text(text.utf8_str());
    Settle(5);
}

// Leaves the focused field with a click into another window.
inline void LeaveTo(wxWindow* elsewhere)
{
    ClickAt(elsewhere, wxPoint(10, elsewhere->GetClientSize().y / 2));
    Settle(5);
}

// Leaves the focused field with the Tab key.
inline void Tab()
{
    wxUIActionSimulator().Char(WXK_TAB);
    Settle(8);
}

} // namespace user
