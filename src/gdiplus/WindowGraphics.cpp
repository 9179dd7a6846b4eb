#include "gdiplus/WindowGraphics.h"

#include <wx/dc.h>
#include <wx/graphics.h>

#include "gdiplus/GdiplusAdditions.h"

namespace Gdiplus {

namespace {

// The cairo context (cairo_t*) a wxGTK DC draws with, or null.
void* CairoContextOf(wxDC& dc)
{
    if (!dc.IsOk())
        return nullptr;
    if (wxGraphicsContext* gc = dc.GetGraphicsContext()) {
        if (gc->GetRenderer() == wxGraphicsRenderer::GetCairoRenderer())
            return gc->GetNativeContext();
        return nullptr;
    }
    return dc.GetImpl() ? dc.GetImpl()->GetCairoContext() : nullptr;
}

} // namespace

WindowGraphics::WindowGraphics(wxDC& dc, const wxPoint& origin, const wxSize& size)
{
    GpGraphics* native = nullptr;
    lastResult = GdipCreateWindowGraphics(CairoContextOf(dc), origin.x, origin.y, size.x, size.y, &native);
    SetNativeGraphics(native);
}

WindowGraphics::WindowGraphics(wxDC& dc, const wxPoint& origin, const wxSize& size, Uncleared)
{
    GpGraphics* native = nullptr;
    lastResult = GdipCreateWindowGraphicsUncleared(CairoContextOf(dc), origin.x, origin.y, size.x, size.y, &native,
                                                   &rows, &stride);
    SetNativeGraphics(native);
    if (native == nullptr) {
        rows = nullptr;
        stride = 0;
    }
}

WindowGraphics::~WindowGraphics()
{
    // Through the window graphics' own deleter (it leaves the registry of window graphics and
    // frees the bitmap); the base class then finds nothing left to delete.
    if (nativeGraphics)
        GdipDeleteWindowGraphics(nativeGraphics);
    SetNativeGraphics(nullptr);
}

Status WindowGraphics::FlushClip(INT x, INT y, INT width, INT height, FlushIntention intention)
{
    return SetStatus(GdipFlushClip(nativeGraphics, intention, x, y, width, height));
}

Status WindowGraphics::FlushWindow(FlushIntention intention)
{
    return SetStatus(GdipFlushWindow(nativeGraphics, intention));
}

} // namespace Gdiplus
