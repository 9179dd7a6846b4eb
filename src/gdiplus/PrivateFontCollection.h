#pragma once
// Font families loaded from font files by the program.

#include "gdiplus/FontCollection.h"

namespace Gdiplus {

class PrivateFontCollection : public FontCollection {
public:
    PrivateFontCollection();
    ~PrivateFontCollection() override;
    Status AddFontFile(const WCHAR* filename);
};

} // namespace Gdiplus
