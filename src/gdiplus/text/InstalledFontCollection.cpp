#include "gdiplus/text/InstalledFontCollection.h"

namespace Gdiplus {

// The library owns the installed collection; nothing is freed here.
InstalledFontCollection::InstalledFontCollection()
{
    lastResult = GdipNewInstalledFontCollection(&nativeFontCollection);
}

} // namespace Gdiplus
