/*
 * Creates, copies and measures a native font that the object owns through nativeFont. Both public
 * constructors refuse sizes that hugetext rejects before any native call; the one taking a name
 * also falls back to the generic sans serif family. Failed construction leaves a null handle and
 * the reason in lastResult.
 */
#include "gdiplus/text/Font.h"
#include "gdiplus/text/FontCollection.h"
#include "gdiplus/text/FontFamily.h"
#include "gdiplus/Graphics.h"
#include "gdiplus/text/HugeText.h"

namespace Gdiplus {

Font::Font(const FontFamily* family, REAL emSize, INT style, Unit unit)
{
    if (hugetext::IsBeyondLayout(emSize)) {
        lastResult = InvalidParameter;
        nativeFont = nullptr;
        return;
    }
    lastResult = GdipCreateFont(family ? family->nativeFamily : nullptr, emSize, style, unit, &nativeFont);
    // The destructor deletes any handle that is not null, so a failed creation must leave null.
    if (lastResult != Ok)
        nativeFont = nullptr;
}

Font::Font(const WCHAR* familyName, REAL emSize, INT style, Unit unit, const FontCollection* fontCollection)
{
    if (hugetext::IsBeyondLayout(emSize)) {
        lastResult = InvalidParameter;
        nativeFont = nullptr;
        return;
    }
    FontFamily family(familyName, fontCollection);
    // use may point at the local family, which lives until the constructor returns.
    const FontFamily* use = family.IsAvailable() ? &family : FontFamily::GenericSansSerif();
    lastResult = GdipCreateFont(use->nativeFamily, emSize, style, unit, &nativeFont);
    // An available family can still fail, for instance if it lacks the requested style. The second
    // attempt is skipped if the generic family was the one that failed.
    if (lastResult != Ok && use != FontFamily::GenericSansSerif()) {
        use = FontFamily::GenericSansSerif();
        lastResult = GdipCreateFont(use->nativeFamily, emSize, style, unit, &nativeFont);
    }
    if (lastResult != Ok)
        nativeFont = nullptr;
}

Font::~Font()
{
    if (nativeFont)
        GdipDeleteFont(nativeFont);
}

Font* Font::Clone() const
{
    GpFont* clone = nullptr;
    Status s = SetStatus(GdipCloneFont(nativeFont, &clone));
    if (s != Ok)
        return nullptr;
    // The new Font takes over the cloned handle and deletes it in its destructor.
    return new Font(clone, s);
}

INT Font::GetStyle() const
{
    INT style = FontStyleRegular;
    SetStatus(GdipGetFontStyle(nativeFont, &style));
    return style;
}

REAL Font::GetSize() const
{
    REAL size = 0;
    SetStatus(GdipGetFontSize(nativeFont, &size));
    return size;
}

Unit Font::GetUnit() const
{
    Unit unit = UnitPoint;
    SetStatus(GdipGetFontUnit(nativeFont, &unit));
    return unit;
}

REAL Font::GetHeight(const Graphics* graphics) const
{
    REAL height = 0;
    SetStatus(GdipGetFontHeight(nativeFont, graphics ? graphics->nativeGraphics : nullptr, &height));
    return height;
}

REAL Font::GetHeight(REAL dpi) const
{
    REAL height = 0;
    SetStatus(GdipGetFontHeightGivenDPI(nativeFont, dpi, &height));
    return height;
}

Status Font::GetFamily(FontFamily* family) const
{
    if (!family)
        return SetStatus(InvalidParameter);
    GpFontFamily* native = nullptr;
    Status s = SetStatus(GdipGetFamily(nativeFont, &native));
    // family receives the handle after success; on failure it is left untouched.
    if (s == Ok)
        family->SetNativeFamily(native, s);
    return s;
}

Status Font::GetLastStatus() const
{
    Status s = lastResult;
    // Clearing here makes the next call report newer errors alone.
    lastResult = Ok;
    return s;
}

} // namespace Gdiplus
