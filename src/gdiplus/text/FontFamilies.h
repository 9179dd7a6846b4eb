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
    bool latin = false;     // some face of the family has the Latin letters (else text in it
                            // draws its letters in another family)
};

// One entry per family, repeats dropped, in the order fontconfig lists the fonts (the first
// pattern of a family decides its monospace flag). Empty when fontconfig lists nothing.
std::vector<FontFamilyEntry> ListFontFamilies();

// Whether a family name a map names has a font of its own: true when fontconfig's current
// configuration matches it to a font whose family is the name itself (letter case and blanks
// aside) or one its aliases bind to it (Arial to Liberation Sans); false when the match only
// comes from the generic defaults the configuration falls back on (an unknown name, or one
// whose weak alias leads to a generic family). The one answer for the document, the font lists
// and the missing-font dialog.
bool IsFontFamilyAvailable(const std::wstring& name);

// The family fontconfig's current configuration matches a name to, which is the family GDI+
// draws the name in (Arial gives Liberation Sans, an unknown name the default sans family);
// empty when nothing matches.
std::wstring DrawnFontFamily(const std::wstring& name);
