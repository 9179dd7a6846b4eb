#pragma once
// Font families loaded from font files by the program. Families and fonts made from it are valid
// while it lives (libgdiplus crashes drawing with them once it is gone).

#include "gdiplus/text/FontCollection.h"

namespace Gdiplus {

class PrivateFontCollection : public FontCollection {
public:
    PrivateFontCollection();
    ~PrivateFontCollection() override;
    Status AddFontFile(const WCHAR* filename);
};

} // namespace Gdiplus
