/*
 * Copies, merges, compares, fills and archives the edge of a shore. The flag word steers the first
 * two: a copy takes only values whose bit is set in the source, and a merge clears the bits of
 * values that differ. The nested outline follows the same steps through its own operators and
 * keeps its own flags.
 */
#include "properties/PropertyEdge.h"

#include "properties/PropertyArchive.h"

CPropertyEdge& CPropertyEdge::operator=(const CPropertyEdge& source)
{
    // The flag word is taken whole, even for values that are then skipped. With a target level of
    // 5 and a source level of 9 whose FLAG_LEVEL is clear, the target keeps 5 and its own bit ends
    // up clear.
    m_flags = source.m_flags;
    CopyFlagged(source.m_flags, FLAG_SHOW, m_show, source.m_show);
    CopyFlagged(source.m_flags, FLAG_TYPE, m_type, source.m_type);
    CopyFlagged(source.m_flags, FLAG_LEVEL, m_level, source.m_level);
    CopyFlagged(source.m_flags, FLAG_REACH, m_reach, source.m_reach);
    CopyFlagged(source.m_flags, FLAG_OFFSET, m_offset, source.m_offset);
    CopyFlagged(source.m_flags, FLAG_SCALE, m_scale, source.m_scale);
    CopyFlagged(source.m_flags, FLAG_COLOR, m_color, source.m_color);
    CopyFlagged(source.m_flags, FLAG_LINE_FADE, m_lineFade, source.m_lineFade);
    CopyFlagged(source.m_flags, FLAG_PROG_DASH, m_progDash, source.m_progDash);
    CopyFlagged(source.m_flags, FLAG_IMAGE_NAME, m_imageName, source.m_imageName);
    CopyFlagged(source.m_flags, FLAG_IMAGE_CAT, m_imageCategory, source.m_imageCategory);
    m_outline = source.m_outline;
    return *this;
}

// Changes the left operand in place. Bits are only cleared, never set, so merging a whole
// selection one by one leaves set just the bits on which no merge found a difference. Levels 3 and
// 4 turn 0xFFFF into 0xFFFB.
CPropertyEdge& CPropertyEdge::operator+(const CPropertyEdge& other)
{
    MergeFlag(m_flags, FLAG_SHOW, m_show, other.m_show);
    MergeFlag(m_flags, FLAG_TYPE, m_type, other.m_type);
    MergeFlag(m_flags, FLAG_LEVEL, m_level, other.m_level);
    MergeFlag(m_flags, FLAG_REACH, m_reach, other.m_reach);
    MergeFlag(m_flags, FLAG_OFFSET, m_offset, other.m_offset);
    MergeFlag(m_flags, FLAG_SCALE, m_scale, other.m_scale);
    // Alpha is ignored here, so colours that differ only in opacity keep their bit.
    MergeFlagRGB(m_flags, FLAG_COLOR, m_color, other.m_color);
    MergeFlag(m_flags, FLAG_LINE_FADE, m_lineFade, other.m_lineFade);
    MergeFlag(m_flags, FLAG_PROG_DASH, m_progDash, other.m_progDash);
    MergeFlag(m_flags, FLAG_IMAGE_NAME, m_imageName, other.m_imageName);
    MergeFlag(m_flags, FLAG_IMAGE_CAT, m_imageCategory, other.m_imageCategory);
    m_outline = m_outline + other.m_outline;
    return *this;
}

bool CPropertyEdge::operator==(const CPropertyEdge& other) const
{
    // Flags count as well: two edges with identical values are unequal when one has lost a bit in
    // a merge.
    return m_show == other.m_show && m_type == other.m_type && m_level == other.m_level
        && m_reach == other.m_reach && m_offset == other.m_offset && m_scale == other.m_scale
        && IsSameRGB(m_color, other.m_color) && m_lineFade == other.m_lineFade && m_progDash == other.m_progDash
        && m_imageName == other.m_imageName && m_imageCategory == other.m_imageCategory
        && m_outline == other.m_outline && m_flags == other.m_flags;
}

void CPropertyEdge::Set(bool show, EdgeType type, int level, int reach, int offset, int scale, Gdiplus::Color color,
    bool lineFade, bool progDash, const wxString& imageName, const wxString& imageCategory, int outlineSize,
    OutlineStyle outlineStyle, int outlineOpacity)
{
    // Fields are written directly because the setters would also raise their flag bits.
    m_show = show;
    m_type = type;
    m_level = level;
    m_reach = reach;
    m_offset = offset;
    m_scale = scale;
    m_color = color;
    m_lineFade = lineFade;
    m_progDash = progDash;
    m_imageName = imageName;
    m_imageCategory = imageCategory;
    // Needs m_color assigned above. The outline gets true for its own show value even when the
    // edge itself is hidden.
    m_outline.Set(true, outlineSize, outlineStyle, m_color, outlineOpacity, wxString(), wxString());
}

void CPropertyEdge::Serialize(CXMLArchive& ar, int fileVersionMajor, int fileVersionMinor)
{
    ar.StartPropertyGroup(PROPGROUP_SHORE_EDGE);
    ArchiveValue(ar, XMLAttributeVLT::Show, m_show);
    ArchiveValue(ar, XMLAttributeVLT::Level, m_level);
    ArchiveValue(ar, XMLAttributeVLT::Size, m_reach);
    ArchiveValue(ar, XMLAttributeVLT::Color, m_color);
    // An out-of-range type, such as 7, leaves the current one in place, so the owner's default
    // must be set before loading.
    ArchiveEnum(ar, XMLAttributeVLT::Type, m_type);
    ArchiveValue(ar, XMLAttributeVLT::Scale, m_scale);
    ArchiveValue(ar, XMLAttributeVLT::LineFade, m_lineFade);
    ArchiveValue(ar, XMLAttributeVLT::ProgDash, m_progDash);
    // Both strings share one attribute id; the index alone tells name from category.
    ArchiveString(ar, XMLAttributeVLT::Text, m_imageName, 0);
    ArchiveString(ar, XMLAttributeVLT::Text, m_imageCategory, 1);
    m_outline.Serialize(ar, fileVersionMajor, fileVersionMinor);
    // A 0.26 file leaves the offset as it was, while 0.27 or 1.0 supplies it. Storing ignores the
    // gate.
    ArchiveValue(ar, XMLAttributeVLT::XOffset, m_offset, IsFileVersionAtLeast(fileVersionMajor, fileVersionMinor, 27));
    ar.EndPropertyGroup();
}
