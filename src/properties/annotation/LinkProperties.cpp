/*
 * Holds a link's file path, extension and looks, and copies, compares, merges and archives them.
 * The path and the extension share one bit of the main flag word, while shape, colour and opacity
 * have one each. Merging clears bits where two links differ, and assignment then passes on the
 * values whose bit is still set.
 */
#include "properties/annotation/LinkProperties.h"

#include "archive/settings/Defaults.h"
#include "properties/PropertyArchive.h"

CLinkProperties::CLinkProperties() : CItemProperties(ITEM_LINK)
{
    const CDefaults d;
    m_filePath = d.linkFilePath;
    m_extension = d.linkSecondText;
    m_shape = d.linkType;
    m_color = d.linkColor;
    m_opacity = d.linkOpacity;
}

CItemProperties* CLinkProperties::Clone() const
{
    return CloneRecord(*this);
}

CLinkProperties& CLinkProperties::operator=(const CLinkProperties& source)
{
    m_flags = source.m_flags;
    CopyIfFlagged(source, FLAG_FILE, m_filePath, source.m_filePath);
    CopyIfFlagged(source, FLAG_FILE, m_extension, source.m_extension);
    CopyIfFlagged(source, FLAG_SHAPE, m_shape, source.m_shape);
    CopyIfFlagged(source, FLAG_COLOR, m_color, source.m_color);
    CopyIfFlagged(source, FLAG_OPACITY, m_opacity, source.m_opacity);
    return *this;
}

// Alpha is ignored here but not in operator+, so 0x80FF0000 and 0xFFFF0000 compare equal while a
// merge of the two still clears FLAG_COLOR.
bool CLinkProperties::operator==(const CLinkProperties& other) const
{
    return m_filePath == other.m_filePath && m_extension == other.m_extension && m_shape == other.m_shape
        && m_opacity == other.m_opacity && m_flags == other.m_flags && IsSameRGB(m_color, other.m_color);
}

CLinkProperties& CLinkProperties::operator+(const CLinkProperties& other)
{
    // One differing text is enough to drop the shared bit, and nothing here sets it again, so
    // merging a further link with equal texts does not bring it back.
    if (m_filePath != other.m_filePath || m_extension != other.m_extension)
        ClearFlag(FLAG_FILE);
    MergeMainFlag(FLAG_SHAPE, m_shape, other.m_shape);
    MergeMainFlag(FLAG_COLOR, m_color, other.m_color);  // alpha included
    MergeMainFlag(FLAG_OPACITY, m_opacity, other.m_opacity);
    return *this;
}

bool CLinkProperties::IsOnlyNameDif(const CItemProperties* other) const
{
    const CLinkProperties* link = AsOwnKind<CLinkProperties>(other);
    if (link == nullptr || link->m_filePath.empty() || m_filePath == link->m_filePath)
        return false;
    // The extension is left out, so links to a.txt and b.png can still differ in name only.
    return m_shape == link->m_shape && m_opacity == link->m_opacity && m_flags == link->m_flags
        && IsSameRGB(m_color, link->m_color);
}

wxString CLinkProperties::GetFileName() const
{
    // Paths written on other systems may use back slashes.
    const size_t last = m_filePath.find_last_of(wxS("/\\"));
    // "a/b\c.png" has its last separator at index 3, so the text from index 4 gives "c.png"; a
    // path that ends in a separator gives an empty string.
    return last == wxString::npos ? m_filePath : m_filePath.substr(last + 1);
}

void CLinkProperties::Serialize(CXMLArchive& ar)
{
    ar.StartPropertyGroup(GetItemType());
    CItemProperties::Serialize(ar);
    ArchiveString(ar, XMLAttributeVLT::Text, m_filePath, 0);
    ArchiveString(ar, XMLAttributeVLT::Text, m_extension, 1);
    ArchiveEnum(ar, XMLAttributeVLT::Type, m_shape, DEFAULT_SHAPE);
    ArchiveValue(ar, XMLAttributeVLT::Color, m_color);
    ArchiveValue(ar, XMLAttributeVLT::Opacity, m_opacity);
    ar.EndPropertyGroup();
}
