/*
 * Copies, merges, compares and archives a text style whose m_flags word has one bit per value.
 * Assignment passes on flagged values only, and merging records disagreement by clearing bits.
 * Serialize doesn't touch m_flags, so loading a font leaves its bits as they were.
 */
#include "properties/PropertyFont.h"

#include "properties/PropertyArchive.h"

CPropertyFont& CPropertyFont::operator=(const CPropertyFont& source)
{
    // With source flags 0x3 the face and size arrive, the other four values stay as they were, and
    // m_flags becomes 0x3. The copy constructor, by contrast, takes everything.
    m_flags = source.m_flags;
    CopyFlagged(source.m_flags, FLAG_FACE, m_face, source.m_face);
    CopyFlagged(source.m_flags, FLAG_SIZE, m_size, source.m_size);
    CopyFlagged(source.m_flags, FLAG_BOLD, m_bold, source.m_bold);
    CopyFlagged(source.m_flags, FLAG_ITALIC, m_italic, source.m_italic);
    CopyFlagged(source.m_flags, FLAG_UNDERLINED, m_underlined, source.m_underlined);
    CopyFlagged(source.m_flags, FLAG_COLOR, m_color, source.m_color);
    return *this;
}

CPropertyFont& CPropertyFont::operator+(const CPropertyFont& other)
{
    // The merge works in place: a + b changes a and returns it.
    MergeFlag(m_flags, FLAG_FACE, m_face, other.m_face);
    MergeFlag(m_flags, FLAG_SIZE, m_size, other.m_size);
    MergeFlag(m_flags, FLAG_BOLD, m_bold, other.m_bold);
    MergeFlag(m_flags, FLAG_ITALIC, m_italic, other.m_italic);
    MergeFlag(m_flags, FLAG_UNDERLINED, m_underlined, other.m_underlined);
    MergeFlag(m_flags, FLAG_COLOR, m_color, other.m_color);  // alpha included
    return *this;
}

bool CPropertyFont::operator==(const CPropertyFont& other) const
{
    return m_face == other.m_face && m_size == other.m_size && m_bold == other.m_bold
        && m_italic == other.m_italic && m_underlined == other.m_underlined && m_color == other.m_color
        && m_flags == other.m_flags;
}

void CPropertyFont::Set(const wxString& face, int size, bool bold, bool italic, bool underlined, Gdiplus::Color color)
{
    m_face = face;
    m_size = static_cast<double>(size);
    m_bold = bold;
    m_italic = italic;
    m_underlined = underlined;
    m_color = color;
}

void CPropertyFont::Serialize(CXMLArchive& ar, int fileVersionMajor, int fileVersionMinor)
{
    ar.StartPropertyGroup(PROPGROUP_FONT);
    ArchiveString(ar, XMLAttributeVLT::Face, m_face, 0);
    // Storing writes the double whatever the version numbers say; they matter only when loading.
    if (ar.IsStoring() || IsFileVersionAtLeast(fileVersionMajor, fileVersionMinor, 20)) {
        ArchiveValue(ar, XMLAttributeVLT::Size, m_size);
    } else {
        // Older files hold a whole number of points.
        int size = (m_size >= -2147483648.0 && m_size <= 2147483647.0) ? static_cast<int>(m_size) : 0;
        // The int starts from the current size, so 10.5 goes in as 10. The range test comes before
        // the cast because converting an out-of-range double to int is undefined; NaN fails the
        // test too and gives 0.
        ArchiveValue(ar, XMLAttributeVLT::Size, size);
        m_size = static_cast<double>(size);
    }
    ArchiveValue(ar, XMLAttributeVLT::Bold, m_bold);
    ArchiveValue(ar, XMLAttributeVLT::Italic, m_italic);
    ArchiveValue(ar, XMLAttributeVLT::Underlined, m_underlined);
    ArchiveValue(ar, XMLAttributeVLT::Color, m_color);
    ar.EndPropertyGroup();
}
