#pragma once
// One note attached to an item: title, rich text, alignment, kind and font.
#include <wx/string.h>

#include "gdiplus/GdiplusTypes.h"
#include "properties/PropertyEnums.h"
#include "properties/PropertyFont.h"

class CXMLArchive;

class CNotesProperties {
public:
    // The note defaults of the factory defaults (the title translated now).
    CNotesProperties();
    CNotesProperties(const CNotesProperties&) = default;
    ~CNotesProperties() = default;

    // Title, text, colour, alignment and note type whole; the font by its flag-guarded copy.
    CNotesProperties& operator=(const CNotesProperties& source);

    // No group of its own: title "Text0", text "Text0", "AlignH", "Type", then the font's group.
    // The last argument has no effect.
    void Serialize(CXMLArchive& ar, int fileVersionMajor, int fileVersionMinor, bool unused = false);

    wxString m_title;
    CPropertyFont m_font;
    Gdiplus::Color m_color;  // copied, not stored
    AlignH m_alignH;
    NoteType m_noteType;
    wxString m_text;  // the rich-text editor's content
};
