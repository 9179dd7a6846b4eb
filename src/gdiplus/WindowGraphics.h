#pragma once
// A graphics for one paint of a window: all drawing goes to an off-screen 32-bit premultiplied
// ARGB bitmap covering the window rectangle (origin, size), and the flushes copy it into the
// paint DC one to one. Make it in the paint handler and let it go before the paint DC does.

#include <wx/gdicmn.h>
#include "gdiplus/GdiplusAdditions.h"
#include "gdiplus/Graphics.h"

class wxDC;

namespace Gdiplus {

class WindowGraphics : public Graphics {
public:
    // For a DC with a cairo context (a paint DC; client and memory DCs serve as well). Window
    // coordinates are the DC's device pixels, (0, 0) at the client area's top-left corner.
    // Drawing coordinates are those of the bitmap: (0, 0) is the window point `origin`.
    // A DC without a cairo context or an empty size leaves no native graphics (InvalidParameter).
    WindowGraphics(wxDC& dc, const wxPoint& origin, const wxSize& size);
    // The same with the bitmap's memory left uncleared: the caller writes every pixel through
    // Rows() before it draws or flushes.
    struct Uncleared {};
    WindowGraphics(wxDC& dc, const wxPoint& origin, const wxSize& size, Uncleared);
    // Deletes the native graphics and frees the bitmap (not while a device context is handed
    // out, which GDI+ refuses; release it first).
    ~WindowGraphics() override;

    // Copies the bitmap's pixels that fall inside the window rectangle (x, y, width, height) to
    // their place in the window (GdipFlushClip).
    Status FlushClip(INT x, INT y, INT width, INT height, FlushIntention intention = FlushIntentionFlush);
    // Copies the whole bitmap to its place in the window (GdipFlushWindow).
    Status FlushWindow(FlushIntention intention = FlushIntentionFlush);

    // The bitmap's rows (premultiplied ARGB, Stride() bytes apart) of an uncleared graphics;
    // null for one made cleared or without native graphics.
    BYTE* Rows() const { return rows; }
    INT Stride() const { return stride; }

private:
    BYTE* rows = nullptr;
    INT stride = 0;
};

} // namespace Gdiplus
