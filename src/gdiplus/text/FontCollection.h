#pragma once
// A set of font families: the installed fonts, or fonts loaded from files.

#include "gdiplus/GdiplusBase.h"

namespace Gdiplus {

class FontFamily;

class FontCollection : public GdiplusBase {
public:
    friend class FontFamily;
    friend class Font;

    FontCollection() = default;
    virtual ~FontCollection() = default;
    FontCollection(const FontCollection&) = delete;
    FontCollection& operator=(const FontCollection&) = delete;

    INT GetFamilyCount() const;
    // Fills gpfamilies (numSought of them at most) with the collection's families.
    Status GetFamilies(INT numSought, FontFamily* gpfamilies, INT* numFound) const;
    Status GetLastStatus() const;

protected:
    Status SetStatus(Status status) const
    {
        if (status != Ok)
            lastResult = status;
        return status;
    }

    GpFontCollection* nativeFontCollection = nullptr;
    mutable Status lastResult = Ok;
};

} // namespace Gdiplus
