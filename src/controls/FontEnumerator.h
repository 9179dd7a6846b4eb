#pragma once
// CFontEnumerator: the toolkit's font enumeration over the families GDI+ draws with. The
// toolkit's own listing asks Pango, which adds aliases ("Sans", "Monospace", ...) that are no
// family of the fonts configuration; this one lists fontconfig's families (ListFontFamilies) and
// adds a third flag, TrueType only, which is accepted and filters nothing: every available
// family is listed.
#include <wx/arrstr.h>
#include <wx/fontenum.h>

class CFontEnumerator : public wxFontEnumerator
{
public:
    // Hands each kept family name, in fontconfig's order, to OnFacename until it returns false.
    // An encoding other than the system's keeps the families whose font, made at 12 points,
    // reports that encoding; fixed width only keeps monospace families. Returns true.
    virtual bool EnumerateFacenames(wxFontEncoding encoding, bool fixedWidthOnly, bool trueTypeOnly);
    bool EnumerateFacenames(wxFontEncoding encoding = wxFONTENCODING_SYSTEM, bool fixedWidthOnly = false) override
    {
        return EnumerateFacenames(encoding, fixedWidthOnly, false);
    }

    // The names EnumerateFacenames reports, as an array.
    static wxArrayString GetFacenames(wxFontEncoding encoding, bool fixedWidthOnly, bool trueTypeOnly);
};
