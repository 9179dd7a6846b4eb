#pragma once
// The font families of fontconfig's current configuration (the one GdiplusLoadFontConfig makes
// current), which is where GDI+ resolves family names. The toolkit's own enumeration asks Pango,
// which adds its aliases ("Sans", "Monospace", ...) and is not what GDI+ draws with.
#include <string>
#include <vector>

struct FontFamilyEntry
{
    std::wstring name;      // the pattern's first family name
    bool monospace = false; // the pattern's spacing is monospace or char cell
};

// One entry per family, repeats dropped, in the order fontconfig lists the fonts (the first
// pattern of a family decides its monospace flag). Empty when fontconfig lists nothing.
std::vector<FontFamilyEntry> ListFontFamilies();
