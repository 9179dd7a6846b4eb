#pragma once
// The interface colours of the light and dark colour themes, and the map view's mouse cursors.
#include <wx/colour.h>
#include <wx/cursor.h>
#include "archive/settings/AppSettings.h"

// The colours of the dark theme, and the unset colour (the toolkit's invalid colour: a control
// given it keeps the system's own colour, so the light theme is the platform's standard look).
// Process-wide constants; windows may read them directly.
extern const wxColour g_darkFrameBackgroundColor;    // 55, 55, 59
extern const wxColour g_darkWindowBackgroundColor;   // 37, 37, 38
extern const wxColour g_darkWindowForegroundColor;   // 241, 241, 241
extern const wxColour g_darkHighLightColor;          // 62, 62, 64
extern const wxColour g_unsetColor;

// Chooses the interface colours by theme: the dark colours for APP_THEME_DARK, the unset colour
// for any other value.
class CAppTheme
{
public:
    static wxColour GetFrameBackgroundColor(AppColorTheme theme);
    static wxColour GetWindowBackgroundColor(AppColorTheme theme);
    static wxColour GetWindowForegroundColor(AppColorTheme theme);
    static wxColour GetHighLightColor(AppColorTheme theme);
};

// The map view's cursor selector. 2 to 9 are the eight resize directions in 45-degree steps,
// counter-clockwise on the screen starting at south-east.
enum CursorType : int {
    CURSOR_ARROW = 0,
    CURSOR_MOVE = 1,
    CURSOR_SIZE_SE = 2,
    CURSOR_SIZE_E = 3,
    CURSOR_SIZE_NE = 4,
    CURSOR_SIZE_N = 5,
    CURSOR_SIZE_NW = 6,
    CURSOR_SIZE_W = 7,
    CURSOR_SIZE_SW = 8,
    CURSOR_SIZE_S = 9,
    CURSOR_CROSS = 10,          // made on the fly, never owned
    CURSOR_MAGNIFIER = 11,
    CURSOR_OPEN_HAND = 12,
    CURSOR_CLOSED_HAND = 13,
    CURSOR_CHAR = 14,
    CURSOR_CHAR_2 = 15,
    CURSOR_ARROW_16 = 16,
    CURSOR_ARROW_17 = 17,
    CURSOR_ARROW_18 = 18,
    CURSOR_NO_ENTRY = 19,
    CURSOR_TYPE_COUNT = 20
};

// The set of cursors one map view shows; owned by the view. Every value keeps its own cursor
// object, even where two values show the same stock cursor.
class CAppCursors
{
public:
    // An empty set: no cursors until LoadCursors.
    CAppCursors() = default;
    ~CAppCursors();
    CAppCursors(const CAppCursors&) = delete;
    CAppCursors& operator=(const CAppCursors&) = delete;

    // Creates the stock cursor of every value but CURSOR_CROSS (nineteen cursor objects).
    void LoadCursors();

    // The cursor of the value: the set's own cursor, a fresh cross cursor for CURSOR_CROSS, and a
    // fresh arrow for any value outside 0 to 19. A value whose cursor is not loaded yet gives the
    // null cursor, which leaves a window with its default cursor.
    wxCursor GetCursor(CursorType type) const;

    // Sets the window's cursor to the cursor of the value (the window keeps its own copy).
    // Written in the header so that the model need not include the toolkit's window headers:
    // it is compiled where the window type is complete.
    template <class Window>
    void SetCursor(CursorType type, Window* window) const
    {
        window->SetCursor(GetCursor(type));
    }

    // Whether the set holds its own cursor for the value.
    bool HasCursor(CursorType type) const;

private:
    wxCursor* m_cursors[CURSOR_TYPE_COUNT] = {};
};
