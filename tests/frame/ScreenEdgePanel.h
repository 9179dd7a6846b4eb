#pragma once
// A window that reserves a strip along the screen's right (or left, or bottom) edge, as a desktop
// panel does: a window manager takes the strip out of the work area.

namespace viewtest {
// tests/view/ScreenPixels.cpp
unsigned long ReserveScreenBottom(int height);
void ReleaseScreenBottom(unsigned long panel);
} // namespace viewtest

class RightPanel
{
public:
    explicit RightPanel(int width, bool left = false);
    ~RightPanel();
    RightPanel(const RightPanel&) = delete;
    RightPanel& operator=(const RightPanel&) = delete;

private:
    void* m_display = nullptr;
    unsigned long m_window = 0;
};

// The strip along the left edge (a window manager may refuse a strip wider than half the screen:
// a narrow work area takes one on each side).
class LeftPanel : public RightPanel
{
public:
    explicit LeftPanel(int width) : RightPanel(width, true) {}
};

// A panel along the screen's bottom edge, as a window manager's dock or task bar: the screen's work
// area ends above it while this exists.
class BottomPanel
{
public:
    explicit BottomPanel(int height) : m_panel(viewtest::ReserveScreenBottom(height)) {}
    ~BottomPanel() { viewtest::ReleaseScreenBottom(m_panel); }
    BottomPanel(const BottomPanel&) = delete;
    BottomPanel& operator=(const BottomPanel&) = delete;

private:
    unsigned long m_panel;
};
