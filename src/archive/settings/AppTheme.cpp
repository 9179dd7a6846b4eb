/*
 * Answers two lookups: a theme to its interface colours, and a cursor value to a wxCursor. The
 * colour getters pick between constants, while CAppCursors owns heap-allocated cursors that
 * LoadCursors must create before GetCursor can return them.
 */
#include "archive/settings/AppTheme.h"

const wxColour g_darkFrameBackgroundColor(55, 55, 59);
const wxColour g_darkWindowBackgroundColor(37, 37, 38);
const wxColour g_darkWindowForegroundColor(241, 241, 241);
const wxColour g_darkHighLightColor(62, 62, 64);
// Default construction gives an invalid wxColour, for which IsOk() is false.
const wxColour g_unsetColor;

wxColour CAppTheme::GetFrameBackgroundColor(AppColorTheme theme)
{
    return theme == APP_THEME_DARK ? g_darkFrameBackgroundColor : g_unsetColor;
}

wxColour CAppTheme::GetWindowBackgroundColor(AppColorTheme theme)
{
    return theme == APP_THEME_DARK ? g_darkWindowBackgroundColor : g_unsetColor;
}

wxColour CAppTheme::GetWindowForegroundColor(AppColorTheme theme)
{
    return theme == APP_THEME_DARK ? g_darkWindowForegroundColor : g_unsetColor;
}

wxColour CAppTheme::GetHighLightColor(AppColorTheme theme)
{
    return theme == APP_THEME_DARK ? g_darkHighLightColor : g_unsetColor;
}

namespace {

// The stock cursor of each CursorType. The cross (10) is never loaded.
const wxStockCursor kStockCursors[CURSOR_TYPE_COUNT] = {
    wxCURSOR_ARROW,        // 0
    wxCURSOR_SIZING,       // 1 four-way move
    wxCURSOR_SIZENWSE,     // 2 south-east
    wxCURSOR_SIZEWE,       // 3 east
    wxCURSOR_SIZENESW,     // 4 north-east
    wxCURSOR_SIZENS,       // 5 north
    wxCURSOR_SIZENWSE,     // 6 north-west
    wxCURSOR_SIZEWE,       // 7 west
    wxCURSOR_SIZENESW,     // 8 south-west
    wxCURSOR_SIZENS,       // 9 south
    wxCURSOR_CROSS,        // 10
    wxCURSOR_MAGNIFIER,    // 11
    wxCURSOR_OPEN_HAND,    // 12
    wxCURSOR_CLOSED_HAND,  // 13
    wxCURSOR_CHAR,         // 14
    wxCURSOR_CHAR,         // 15
    wxCURSOR_ARROW,        // 16
    wxCURSOR_ARROW,        // 17
    wxCURSOR_ARROW,        // 18
    wxCURSOR_NO_ENTRY,     // 19
};

// Loading and HasCursor share this test, so both agree on which slots may be filled.
bool IsOwnedSlot(int i)
{
    return i >= 0 && i < CURSOR_TYPE_COUNT && i != CURSOR_CROSS;
}

} // namespace

CAppCursors::~CAppCursors()
{
    // Iterates by reference so that the slot itself, not a copy of the pointer, is cleared.
    for (wxCursor*& cursor : m_cursors) {
        delete cursor;
        cursor = nullptr;
    }
}

void CAppCursors::LoadCursors()
{
    for (int i = 0; i < CURSOR_TYPE_COUNT; ++i) {
        if (!IsOwnedSlot(i))
            continue;
        // Frees the earlier cursor first, so loading twice does not leak; deleting a null slot
        // does nothing.
        delete m_cursors[i];
        m_cursors[i] = new wxCursor(kStockCursors[i]);
    }
}

wxCursor CAppCursors::GetCursor(CursorType type) const
{
    const int i = static_cast<int>(type);
    // Must come before the slot is read: the cross slot stays null and would give wxNullCursor.
    if (i == CURSOR_CROSS)
        return wxCursor(wxCURSOR_CROSS);
    if (i < 0 || i >= CURSOR_TYPE_COUNT)
        return wxCursor(wxCURSOR_ARROW);
    return m_cursors[i] ? *m_cursors[i] : wxNullCursor;
}

bool CAppCursors::HasCursor(CursorType type) const
{
    const int i = static_cast<int>(type);
    return IsOwnedSlot(i) && m_cursors[i] != nullptr;
}
