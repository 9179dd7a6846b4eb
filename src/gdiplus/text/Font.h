#pragma once
// A font: a family at a size, style and unit.

#include "gdiplus/GdiplusBase.h"

namespace Gdiplus {

class FontCollection;
class FontFamily;
class Graphics;

class Font : public GdiplusBase {
public:
    friend class Graphics;

    Font(const FontFamily* family, REAL emSize, INT style = FontStyleRegular, Unit unit = UnitPoint);
    // A family the fonts configuration does not know falls back to the generic sans-serif family.
    Font(const WCHAR* familyName, REAL emSize, INT style = FontStyleRegular, Unit unit = UnitPoint,
         const FontCollection* fontCollection = nullptr);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    Font* Clone() const;
    BOOL IsAvailable() const { return nativeFont != nullptr; }
    INT GetStyle() const;
    REAL GetSize() const;
    Unit GetUnit() const;
    // Line spacing in the graphics' unit, or in pixels at the given resolution.
    REAL GetHeight(const Graphics* graphics) const;
    REAL GetHeight(REAL dpi) const;
    Status GetFamily(FontFamily* family) const;
    Status GetLastStatus() const;

protected:
    Font(GpFont* native, Status status) : nativeFont(native), lastResult(status) {}
    void SetNativeFont(GpFont* native) { nativeFont = native; }
    Status SetStatus(Status status) const
    {
        if (status != Ok)
            lastResult = status;
        return status;
    }

    GpFont* nativeFont = nullptr;
    mutable Status lastResult = Ok;
};

} // namespace Gdiplus
