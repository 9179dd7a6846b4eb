/*
 * Lists the fonts of fontconfig's current configuration with family and spacing, and reduces them
 * to one entry per distinct family name.
 */
#include "gdiplus/FontFamilies.h"

#include <fontconfig/fontconfig.h>
#include <set>
#include <wx/string.h>

std::vector<FontFamilyEntry> ListFontFamilies()
{
    std::vector<FontFamilyEntry> families;
    FcPattern* pattern = FcPatternCreate();
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_SPACING, nullptr);
    FcFontSet* fonts = (pattern && objects) ? FcFontList(nullptr, pattern, objects) : nullptr;
    if (fonts) {
        std::set<std::wstring> seen;
        for (int i = 0; i < fonts->nfont; ++i) {
            FcChar8* family = nullptr;
            // The string belongs to the pattern: it is not freed here, and is copied before the
            // font set is destroyed.
            if (FcPatternGetString(fonts->fonts[i], FC_FAMILY, 0, &family) != FcResultMatch || !family)
                continue;
            const std::wstring name = wxString::FromUTF8(reinterpret_cast<const char*>(family)).ToStdWstring();
            if (name.empty() || !seen.insert(name).second)
                continue;
            // Stays as set when the pattern has no spacing, so such a family counts as not
            // monospace.
            int spacing = FC_PROPORTIONAL;
            FcPatternGetInteger(fonts->fonts[i], FC_SPACING, 0, &spacing);
            families.push_back({name, spacing >= FC_MONO});
        }
        FcFontSetDestroy(fonts);
    }
    if (objects)
        FcObjectSetDestroy(objects);
    if (pattern)
        FcPatternDestroy(pattern);
    return families;
}
