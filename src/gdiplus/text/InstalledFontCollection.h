#pragma once
// The font families the system's fonts configuration makes available.

#include "gdiplus/text/FontCollection.h"

namespace Gdiplus {

class InstalledFontCollection : public FontCollection {
public:
    InstalledFontCollection();
};

} // namespace Gdiplus
