#pragma once
// CMapWindow: the scrolled window that shows one map. It draws nothing and keeps no map state:
// every paint, mouse, wheel, key, size and scroll event goes to its view. Scrolling is logical
// (one unit is one pixel, the view repaints from its back buffer); a line scroll moves by the
// scroll speed, which the toolkit has no setter for, so the window keeps it.
#include <wx/scrolwin.h>

class CVLTView;

class CMapWindow : public wxScrolledWindow
{
public:
    CMapWindow(CVLTView* view, wxWindow* parent, unsigned int scrollSpeed);

    // The line step of both orientations, in pixels (at least 1).
    void SetScrollSpeed(unsigned int speed) { m_scrollSpeed = speed < 1 ? 1 : speed; }
    unsigned int GetScrollSpeed() const { return m_scrollSpeed; }
    // Detaches the window from its view: every handler does nothing afterwards.
    void SetClosing() { m_pView = nullptr; }
    CVLTView* GetView() const { return m_pView; }

    void OnDraw(wxDC& dc) override;
    // Clamps to the scroll range, flushes pending paints, then moves the position without
    // moving pixels (-1: that coordinate unchanged).
    void DoScroll(int x, int y) override;
    // Scrolls by a number of pixels on one axis (the wheel and the line events).
    void ScrollByPixels(int dx, int dy);

protected:
    // The map keeps the whole window under overlay scrollbars (see MapWindowClientSize.cpp).
    void DoGetClientSize(int* width, int* height) const override;
    // The toolkit cannot lay the scroll bars out in less than their least length: a window
    // squeezed smaller (a narrow tab beside wide panes) shows none until it has room again.
    void DoSetSize(int x, int y, int width, int height, int sizeFlags = wxSIZE_AUTO) override;

private:
    void OnPaint(wxPaintEvent& event);
    void OnEraseBackground(wxEraseEvent&) {}
    void OnMouseWheel(wxMouseEvent& event);
    void OnMiddleDown(wxMouseEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnScroll(wxScrollWinEvent& event);
    void OnRedrawView(wxCommandEvent& event);
    void OnFinishRUP(wxCommandEvent& event);
    void OnMouseCaptureLost(wxMouseCaptureLostEvent&) {}

    CVLTView* m_pView;
    unsigned int m_scrollSpeed;
    bool m_scrollBarsFit = true;
};
