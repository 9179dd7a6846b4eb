/*
 * Manages the native handle behind a brush: deletes it, copies it and builds the wrapper class
 * that matches its native type. Calls report through SetStatus, so lastResult keeps the latest
 * failure until GetLastStatus reads it.
 */
#include "gdiplus/brushes/Brush.h"
#include "gdiplus/brushes/HatchBrush.h"
#include "gdiplus/brushes/LinearGradientBrush.h"
#include "gdiplus/brushes/PathGradientBrush.h"
#include "gdiplus/brushes/SolidBrush.h"
#include "gdiplus/brushes/TextureBrush.h"

namespace Gdiplus {

Brush::~Brush()
{
    if (nativeBrush)
        GdipDeleteBrush(nativeBrush);
}

Brush* Brush::Clone() const
{
    GpBrush* clone = nullptr;
    if (SetStatus(GdipCloneBrush(nativeBrush, &clone)) != Ok)
        return nullptr;
    return Wrap(clone);
}

BrushType Brush::GetType() const
{
    BrushType type = BrushTypeSolidColor;
    SetStatus(GdipGetBrushType(nativeBrush, &type));
    return type;
}

// Reading also clears: a second call returns Ok unless something failed in between.
Status Brush::GetLastStatus() const
{
    Status s = lastResult;
    lastResult = Ok;
    return s;
}

// The wrapper takes over native, and its destructor will delete it. A type without its own case
// becomes a SolidBrush.
Brush* Brush::Wrap(GpBrush* native)
{
    BrushType type = BrushTypeSolidColor;
    Status s = GdipGetBrushType(native, &type);
    Brush* brush = nullptr;
    switch (type) {
    case BrushTypeHatchFill: brush = new HatchBrush(); break;
    case BrushTypeTextureFill: brush = new TextureBrush(); break;
    case BrushTypePathGradient: brush = new PathGradientBrush(); break;
    case BrushTypeLinearGradient: brush = new LinearGradientBrush(); break;
    case BrushTypeSolidColor:
    default: brush = new SolidBrush(); break;
    }
    brush->nativeBrush = native;
    brush->lastResult = s;
    return brush;
}

} // namespace Gdiplus
