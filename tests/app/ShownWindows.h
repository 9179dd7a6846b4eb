#pragma once
// The shown top-level windows of another process on the X display, as the user sees them: kept
// apart from the tests because the X headers' macros clash with the GDI+ declarations.
#include <sys/types.h>
#include <string>
#include <vector>

struct ShownWindow
{
    unsigned long id = 0;   // the X window
    std::string title;
    std::string type;   // "dialog", "normal", "splash", ... from _NET_WM_WINDOW_TYPE
    int x = 0, y = 0;   // where its top left corner is on the screen
};

// The shown (viewable) top-level windows whose _NET_WM_PID is pid.
std::vector<ShownWindow> ShownWindows(pid_t pid);
// Gives the window the keyboard focus, so that simulated keys reach it.
void FocusShownWindow(const ShownWindow& window);
