// Interface colours and cursors; they need the toolkit and a display (Xvfb).
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include "archive/settings/AppTheme.h"

namespace {

using ColorGetter = wxColour (*)(AppColorTheme);

struct ColorCase {
    const char* name;
    ColorGetter get;
    unsigned char r, g, b;
};

const ColorCase kColors[] = {
    {"frame background", &CAppTheme::GetFrameBackgroundColor, 55, 55, 59},
    {"window background", &CAppTheme::GetWindowBackgroundColor, 37, 37, 38},
    {"window foreground", &CAppTheme::GetWindowForegroundColor, 241, 241, 241},
    {"highlight", &CAppTheme::GetHighLightColor, 62, 62, 64},
};

// A top-level frame with one panel, destroyed with the fixture.
class WindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, "test");
        m_panel = new wxPanel(m_frame);
    }
    void TearDown() override { m_frame->Destroy(); }
    wxFrame* m_frame = nullptr;
    wxPanel* m_panel = nullptr;
};

} // namespace

TEST(AppTheme, DarkColoursForThemeOneUnsetForEveryOtherValue)
{
    for (const ColorCase& c : kColors) {
        const wxColour dark = c.get(APP_THEME_DARK);
        ASSERT_TRUE(dark.IsOk()) << c.name;
        EXPECT_EQ(c.r, dark.Red()) << c.name;
        EXPECT_EQ(c.g, dark.Green()) << c.name;
        EXPECT_EQ(c.b, dark.Blue()) << c.name;
        EXPECT_EQ(wxALPHA_OPAQUE, dark.Alpha()) << c.name;
        for (int theme : {0, 2, -1, 255})
            EXPECT_FALSE(c.get(static_cast<AppColorTheme>(theme)).IsOk()) << c.name << " theme " << theme;
    }
    // the process-wide constants are the same colours
    EXPECT_EQ(CAppTheme::GetHighLightColor(APP_THEME_DARK), g_darkHighLightColor);
    EXPECT_EQ(CAppTheme::GetFrameBackgroundColor(APP_THEME_DARK), g_darkFrameBackgroundColor);
    EXPECT_FALSE(g_unsetColor.IsOk());
}

// A control given the unset colour keeps the system's own colour; given a dark one it shows it.
TEST_F(WindowTest, UnsetColourLeavesTheSystemColour)
{
    const wxColour systemBackground = m_panel->GetBackgroundColour();
    const wxColour systemForeground = m_panel->GetForegroundColour();
    ASSERT_TRUE(systemBackground.IsOk());

    m_panel->SetBackgroundColour(CAppTheme::GetWindowBackgroundColor(APP_THEME_DARK));
    m_panel->SetForegroundColour(CAppTheme::GetWindowForegroundColor(APP_THEME_DARK));
    EXPECT_EQ(wxColour(37, 37, 38), m_panel->GetBackgroundColour());
    EXPECT_EQ(wxColour(241, 241, 241), m_panel->GetForegroundColour());

    m_panel->SetBackgroundColour(CAppTheme::GetWindowBackgroundColor(APP_THEME_LIGHT));
    m_panel->SetForegroundColour(CAppTheme::GetWindowForegroundColor(APP_THEME_LIGHT));
    EXPECT_EQ(systemBackground, m_panel->GetBackgroundColour());
    EXPECT_EQ(systemForeground, m_panel->GetForegroundColour());
    EXPECT_FALSE(m_panel->InheritsBackgroundColour());
}

#ifdef __WXGTK__
namespace {

// The stock cursor each value shows, as the table gives it.
const wxStockCursor kExpectedStock[CURSOR_TYPE_COUNT] = {
    wxCURSOR_ARROW, wxCURSOR_SIZING, wxCURSOR_SIZENWSE, wxCURSOR_SIZEWE, wxCURSOR_SIZENESW,
    wxCURSOR_SIZENS, wxCURSOR_SIZENWSE, wxCURSOR_SIZEWE, wxCURSOR_SIZENESW, wxCURSOR_SIZENS,
    wxCURSOR_CROSS, wxCURSOR_MAGNIFIER, wxCURSOR_OPEN_HAND, wxCURSOR_CLOSED_HAND, wxCURSOR_CHAR,
    wxCURSOR_CHAR, wxCURSOR_ARROW, wxCURSOR_ARROW, wxCURSOR_ARROW, wxCURSOR_NO_ENTRY,
};

// GTK keeps one native cursor per stock shape and display, so a cursor shows the stock shape
// exactly when it wraps the same native cursor as a fresh stock cursor of that shape.
bool ShowsStock(const wxCursor& cursor, wxStockCursor stock)
{
    return cursor.IsOk() && cursor.GetCursor() == wxCursor(stock).GetCursor();
}

} // namespace

TEST(AppCursors, LoadCreatesNineteenOwnCursorsByTheTable)
{
    CAppCursors cursors;
    for (int i = 0; i < CURSOR_TYPE_COUNT; ++i)
        EXPECT_FALSE(cursors.HasCursor(static_cast<CursorType>(i))) << i;

    cursors.LoadCursors();
    int owned = 0;
    for (int i = 0; i < CURSOR_TYPE_COUNT; ++i) {
        const CursorType type = static_cast<CursorType>(i);
        owned += cursors.HasCursor(type);
        EXPECT_TRUE(ShowsStock(cursors.GetCursor(type), kExpectedStock[i])) << "cursor " << i;
    }
    EXPECT_EQ(19, owned);
    EXPECT_FALSE(cursors.HasCursor(CURSOR_CROSS));

    // each value keeps its own object, even where two show the same stock cursor
    for (int i = 0; i < CURSOR_TYPE_COUNT; ++i)
        for (int j = i + 1; j < CURSOR_TYPE_COUNT; ++j)
            if (i != CURSOR_CROSS && j != CURSOR_CROSS) {
                EXPECT_FALSE(cursors.GetCursor(static_cast<CursorType>(i))
                                 .IsSameAs(cursors.GetCursor(static_cast<CursorType>(j))))
                    << i << " and " << j;
            }
    // and hands out that same object each time
    EXPECT_TRUE(cursors.GetCursor(CURSOR_SIZE_SE).IsSameAs(cursors.GetCursor(CURSOR_SIZE_SE)));
}

TEST_F(WindowTest, SetCursorShowsTheValuesCursor)
{
    CAppCursors cursors;
    // the cross works before the set is loaded, and so does a value above 19
    cursors.SetCursor(CURSOR_CROSS, m_panel);
    EXPECT_TRUE(ShowsStock(m_panel->GetCursor(), wxCURSOR_CROSS));
    cursors.SetCursor(static_cast<CursorType>(25), m_panel);
    EXPECT_TRUE(ShowsStock(m_panel->GetCursor(), wxCURSOR_ARROW));

    cursors.LoadCursors();
    for (int i = 0; i < CURSOR_TYPE_COUNT; ++i) {
        const CursorType type = static_cast<CursorType>(i);
        cursors.SetCursor(type, m_panel);
        EXPECT_TRUE(ShowsStock(m_panel->GetCursor(), kExpectedStock[i])) << "cursor " << i;
        if (i != CURSOR_CROSS) {
            EXPECT_TRUE(m_panel->GetCursor().IsSameAs(cursors.GetCursor(type))) << "cursor " << i;
        }
    }
    cursors.SetCursor(CURSOR_CROSS, m_panel);
    EXPECT_TRUE(ShowsStock(m_panel->GetCursor(), wxCURSOR_CROSS));
    cursors.SetCursor(static_cast<CursorType>(25), m_panel);
    EXPECT_TRUE(ShowsStock(m_panel->GetCursor(), wxCURSOR_ARROW));
    cursors.SetCursor(static_cast<CursorType>(-1), m_panel);
    EXPECT_TRUE(ShowsStock(m_panel->GetCursor(), wxCURSOR_ARROW));
}

// The window keeps its own copy: destroying the set leaves the window's cursor valid.
TEST_F(WindowTest, WindowKeepsItsCursorAfterTheSetIsGone)
{
    {
        CAppCursors cursors;
        cursors.LoadCursors();
        cursors.SetCursor(CURSOR_NO_ENTRY, m_panel);
    }
    EXPECT_TRUE(ShowsStock(m_panel->GetCursor(), wxCURSOR_NO_ENTRY));
}
#endif
