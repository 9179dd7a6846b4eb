/*
 * Fills a note with the factory defaults, copies it, and archives it without opening a group. The
 * colour takes part in the first two but not in the archive, so loading leaves it as it was.
 */
#include "properties/annotation/NotesProperties.h"

#include "archive/settings/Defaults.h"
#include "properties/PropertyArchive.h"

CNotesProperties::CNotesProperties()
{
    const CDefaults d;
    m_title = d.noteTitle;
    m_font.Set(d.noteFontFace, d.noteFontSize, d.noteFontBold, d.noteFontItalic, d.noteFontUnderlined,
        d.noteFontColor);
    m_color = d.noteColor;
    m_alignH = d.noteAlignH;
    m_noteType = d.noteType;
    m_text = wxS(" ");  // a single blank, not empty
}

CNotesProperties& CNotesProperties::operator=(const CNotesProperties& source)
{
    m_title = source.m_title;
    m_text = source.m_text;
    m_color = source.m_color;
    m_alignH = source.m_alignH;
    m_noteType = source.m_noteType;
    // Font values whose flag is clear in the source stay as they are here, unlike the fields
    // above.
    m_font = source.m_font;
    return *this;
}

void CNotesProperties::Serialize(CXMLArchive& ar, int fileVersionMajor, int fileVersionMinor, bool /*unused*/)
{
    // Both strings go under the same element name; their order tells them apart.
    ArchiveString(ar, XMLAttributeVLT::Text, m_title, 0);
    // Moving this before the title would make stored files load with title and text exchanged.
    ArchiveString(ar, XMLAttributeVLT::Text, m_text, 0);
    ArchiveEnum(ar, XMLAttributeVLT::AlignH, m_alignH, ALIGN_H_LEFT);
    ArchiveEnum(ar, XMLAttributeVLT::Type, m_noteType, NOTE_TYPE_LOCATION);
    m_font.Serialize(ar, fileVersionMajor, fileVersionMinor);
}
