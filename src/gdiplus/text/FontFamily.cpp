/*
 * Wraps a native GDI+ font family handle. The handle comes in through a constructor or
 * SetNativeFamily, the queries pass it to the flat Gdip calls, and the destructor frees it. A
 * failing query leaves its status in lastResult through SetStatus, where a later success does not
 * erase it; GetLastStatus hands it out and resets it to Ok.
 */
#include "gdiplus/text/FontFamily.h"
#include "gdiplus/text/FontCollection.h"

namespace Gdiplus {

FontFamily::FontFamily(const WCHAR* name, const FontCollection* fontCollection)
{
    lastResult = GdipCreateFontFamilyFromName(name, fontCollection ? fontCollection->nativeFontCollection : nullptr,
                                              &nativeFamily);
    // A failed lookup leaves a null handle, so IsAvailable answers false and the destructor frees
    // nothing.
    if (lastResult != Ok)
        nativeFamily = nullptr;
}

FontFamily::~FontFamily()
{
    if (nativeFamily)
        GdipDeleteFontFamily(nativeFamily);
}

void FontFamily::SetNativeFamily(GpFontFamily* native, Status status)
{
    // Setting the handle already held must not free it, or the wrapper would keep a dangling
    // pointer.
    if (nativeFamily && nativeFamily != native)
        GdipDeleteFontFamily(nativeFamily);
    nativeFamily = native;
    // Assigned directly, not through SetStatus, so that Ok replaces an earlier failure.
    lastResult = status;
}

const FontFamily* FontFamily::MakeGeneric(Status (*get)(GpFontFamily**))
{
    GpFontFamily* native = nullptr;
    Status s = get(&native);
    // A wrapper is returned even on failure, with a null handle and the failing status inside.
    return new FontFamily(s == Ok ? native : nullptr, s);
}

const FontFamily* FontFamily::GenericSansSerif()
{
    // Created at the first call and kept until the process ends; a failed first attempt is kept as
    // well.
    static const FontFamily* family = MakeGeneric(GdipGetGenericFontFamilySansSerif);
    return family;
}

const FontFamily* FontFamily::GenericSerif()
{
    static const FontFamily* family = MakeGeneric(GdipGetGenericFontFamilySerif);
    return family;
}

const FontFamily* FontFamily::GenericMonospace()
{
    static const FontFamily* family = MakeGeneric(GdipGetGenericFontFamilyMonospace);
    return family;
}

Status FontFamily::GetFamilyName(WCHAR name[LF_FACESIZE], LANGID language) const
{
    return SetStatus(GdipGetFamilyName(nativeFamily, name, language));
}

FontFamily* FontFamily::Clone() const
{
    GpFontFamily* clone = nullptr;
    Status s = SetStatus(GdipCloneFontFamily(nativeFamily, &clone));
    if (s != Ok)
        return nullptr;
    return new FontFamily(clone, s);
}

BOOL FontFamily::IsStyleAvailable(INT style) const
{
    // A result of 0 means either that the style is missing or that the call failed; GetLastStatus
    // tells them apart.
    BOOL result = 0;
    if (SetStatus(GdipIsStyleAvailable(nativeFamily, style, &result)) != Ok)
        return 0;
    return result;
}

UINT16 FontFamily::GetEmHeight(INT style) const
{
    // Stays 0 when the call fails, so check it before dividing by it to scale the other metrics.
    UINT16 value = 0;
    SetStatus(GdipGetEmHeight(nativeFamily, style, &value));
    return value;
}

UINT16 FontFamily::GetCellAscent(INT style) const
{
    UINT16 value = 0;
    SetStatus(GdipGetCellAscent(nativeFamily, style, &value));
    return value;
}

UINT16 FontFamily::GetCellDescent(INT style) const
{
    UINT16 value = 0;
    SetStatus(GdipGetCellDescent(nativeFamily, style, &value));
    return value;
}

UINT16 FontFamily::GetLineSpacing(INT style) const
{
    UINT16 value = 0;
    SetStatus(GdipGetLineSpacing(nativeFamily, style, &value));
    return value;
}

Status FontFamily::GetLastStatus() const
{
    Status s = lastResult;
    lastResult = Ok;
    return s;
}

} // namespace Gdiplus
