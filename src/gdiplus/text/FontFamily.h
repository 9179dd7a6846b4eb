#pragma once
// A font family (typeface name) found through the fonts configuration.

#include "gdiplus/GdiplusBase.h"

namespace Gdiplus {

class FontCollection;

class FontFamily : public GdiplusBase {
public:
    friend class Font;
    friend class FontCollection;
    friend class GraphicsPath;
    friend class Graphics;

    FontFamily() = default;
    FontFamily(const WCHAR* name, const FontCollection* fontCollection = nullptr);
    ~FontFamily();
    FontFamily(const FontFamily&) = delete;
    FontFamily& operator=(const FontFamily&) = delete;

    // Shared families owned by the layer; never delete them.
    static const FontFamily* GenericSansSerif();
    static const FontFamily* GenericSerif();
    static const FontFamily* GenericMonospace();

    Status GetFamilyName(WCHAR name[LF_FACESIZE], LANGID language = LANG_NEUTRAL) const;
    FontFamily* Clone() const;
    BOOL IsAvailable() const { return nativeFamily != nullptr; }
    BOOL IsStyleAvailable(INT style) const;
    // Design metrics in font units.
    UINT16 GetEmHeight(INT style) const;
    UINT16 GetCellAscent(INT style) const;
    UINT16 GetCellDescent(INT style) const;
    UINT16 GetLineSpacing(INT style) const;
    Status GetLastStatus() const;

protected:
    FontFamily(GpFontFamily* native, Status status) : nativeFamily(native), lastResult(status) {}
    static const FontFamily* MakeGeneric(Status (*get)(GpFontFamily**));
    // Takes the native family (the wrapper's former one is freed).
    void SetNativeFamily(GpFontFamily* native, Status status);
    Status SetStatus(Status status) const
    {
        if (status != Ok)
            lastResult = status;
        return status;
    }

    GpFontFamily* nativeFamily = nullptr;
    mutable Status lastResult = Ok;
};

} // namespace Gdiplus
