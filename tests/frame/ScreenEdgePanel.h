#pragma once
// A window that reserves a strip along the screen's right edge, as a desktop panel does: a window
// manager takes the strip out of the work area.

class RightPanel
{
public:
    explicit RightPanel(int width);
    ~RightPanel();
    RightPanel(const RightPanel&) = delete;
    RightPanel& operator=(const RightPanel&) = delete;

private:
    void* m_display = nullptr;
    unsigned long m_window = 0;
};
