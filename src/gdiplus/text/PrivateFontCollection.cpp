/*
 * Creates a native private font collection, loads font files into it and frees it with the
 * wrapper.
 */
#include "gdiplus/text/PrivateFontCollection.h"

namespace Gdiplus {

PrivateFontCollection::PrivateFontCollection()
{
    lastResult = GdipNewPrivateFontCollection(&nativeFontCollection);
}

PrivateFontCollection::~PrivateFontCollection()
{
    if (nativeFontCollection)
        GdipDeletePrivateFontCollection(&nativeFontCollection);
}

Status PrivateFontCollection::AddFontFile(const WCHAR* filename)
{
    // A failure also stays in lastResult until GetLastStatus reads it.
    return SetStatus(GdipPrivateAddFontFile(nativeFontCollection, filename));
}

} // namespace Gdiplus
