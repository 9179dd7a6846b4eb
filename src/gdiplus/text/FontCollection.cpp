#include "gdiplus/text/FontCollection.h"
#include <vector>
#include "gdiplus/text/FontFamily.h"

namespace Gdiplus {

INT FontCollection::GetFamilyCount() const
{
    INT count = 0;
    SetStatus(GdipGetFontCollectionFamilyCount(nativeFontCollection, &count));
    return count;
}

Status FontCollection::GetFamilies(INT numSought, FontFamily* gpfamilies, INT* numFound) const
{
    if (numSought <= 0 || !gpfamilies || !numFound)
        return SetStatus(InvalidParameter);
    *numFound = 0;
    std::vector<GpFontFamily*> natives(numSought, nullptr);
    Status s = SetStatus(GdipGetFontCollectionFamilyList(nativeFontCollection, numSought, natives.data(), numFound));
    if (s != Ok)
        return s;
    // libgdiplus makes the listed families afresh at each call, over the collection's fonts: each
    // wrapper gets a copy of its own and the listed one is freed.
    for (INT i = 0; i < *numFound; ++i) {
        GpFontFamily* copy = nullptr;
        Status cs = GdipCloneFontFamily(natives[i], &copy);
        gpfamilies[i].SetNativeFamily(cs == Ok ? copy : nullptr, cs);
        GdipDeleteFontFamily(natives[i]);
    }
    return s;
}

Status FontCollection::GetLastStatus() const
{
    Status s = lastResult;
    lastResult = Ok;
    return s;
}

} // namespace Gdiplus
