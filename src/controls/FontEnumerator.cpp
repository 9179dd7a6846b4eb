/*
 * Walks the font families, filters them and hands each remaining name to the virtual OnFacename;
 * GetFacenames runs this walk with a collector that keeps the names in listing order.
 */
#include "controls/FontEnumerator.h"

#include <wx/font.h>
#include "gdiplus/text/FontFamilies.h"

namespace {

class FacenameCollector : public CFontEnumerator
{
public:
    bool OnFacename(const wxString& name) override
    {
        names.Add(name);
        return true;
    }
    wxArrayString names;
};

} // namespace

bool CFontEnumerator::EnumerateFacenames(wxFontEncoding encoding, bool fixedWidthOnly, bool /*trueTypeOnly*/)
{
    for (const FontFamilyEntry& family : ListFontFamilies()) {
        if (fixedWidthOnly && !family.monospace)
            continue;
        // a family without the Latin letters draws a map's text in another family
        if (!family.latin)
            continue;
        const wxString name(family.name);
        // The system encoding accepts every family; for another one a trial font is created, and
        // its reported encoding must match.
        if (encoding != wxFONTENCODING_SYSTEM) {
            const wxFont font(wxFontInfo(12).FaceName(name));
            if (!font.IsOk() || font.GetEncoding() != encoding)
                continue;
        }
        // A false return from the override ends the walk early, yet the result is still true.
        if (!OnFacename(name))
            break;
    }
    return true;
}

wxArrayString CFontEnumerator::GetFacenames(wxFontEncoding encoding, bool fixedWidthOnly, bool trueTypeOnly)
{
    FacenameCollector collector;
    collector.EnumerateFacenames(encoding, fixedWidthOnly, trueTypeOnly);
    return collector.names;
}
