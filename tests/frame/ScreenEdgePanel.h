#pragma once
// A window that reserves a strip along the screen's right (or left) edge, as a desktop panel
// does: a window manager takes the strip out of the work area.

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
