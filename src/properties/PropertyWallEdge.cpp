/*
 * Handles the values of a wall edge together with a nested texture that has a flag word of its
 * own. Copy, merge, comparison and archiving each treat the edge's own values and then hand the
 * texture to its matching operation. No bit of the edge's flag word stands for the texture, so its
 * state has to be followed separately.
 */
#include "properties/PropertyWallEdge.h"

#include "properties/PropertyArchive.h"

CPropertyWallEdge& CPropertyWallEdge::operator=(const CPropertyWallEdge& source)
{
    m_flags = source.m_flags;
    CopyFlagged(source.m_flags, FLAG_SHOW, m_show, source.m_show);
    CopyFlagged(source.m_flags, FLAG_SIZE, m_size, source.m_size);
    CopyFlagged(source.m_flags, FLAG_STYLE, m_style, source.m_style);
    CopyFlagged(source.m_flags, FLAG_COLOR, m_color, source.m_color);
    CopyFlagged(source.m_flags, FLAG_SHOW_OUTLINE, m_showOutline, source.m_showOutline);
    CopyFlagged(source.m_flags, FLAG_OUTLINE_COLOR, m_outlineColor, source.m_outlineColor);
    // Not guarded by a flag here, since the texture's assignment checks the source texture's own
    // bits value by value.
    m_texture = source.m_texture;
    return *this;
}

CPropertyWallEdge& CPropertyWallEdge::operator+(const CPropertyWallEdge& other)
{
    MergeFlag(m_flags, FLAG_SHOW, m_show, other.m_show);
    MergeFlag(m_flags, FLAG_SIZE, m_size, other.m_size);
    MergeFlag(m_flags, FLAG_STYLE, m_style, other.m_style);
    MergeFlagRGB(m_flags, FLAG_COLOR, m_color, other.m_color);
    MergeFlag(m_flags, FLAG_SHOW_OUTLINE, m_showOutline, other.m_showOutline);
    MergeFlagRGB(m_flags, FLAG_OUTLINE_COLOR, m_outlineColor, other.m_outlineColor);
    // The texture's operator+ already changes m_texture and returns it, so the assignment only
    // copies the object onto itself.
    m_texture = m_texture + other.m_texture;
    return *this;
}

bool CPropertyWallEdge::operator==(const CPropertyWallEdge& other) const
{
    return m_show == other.m_show && m_size == other.m_size && m_style == other.m_style
        && m_texture == other.m_texture && m_showOutline == other.m_showOutline
        && IsSameRGB(m_color, other.m_color) && IsSameRGB(m_outlineColor, other.m_outlineColor)
        && m_flags == other.m_flags;
}

void CPropertyWallEdge::Set(bool show, int size, WallEdgeStyle style, Gdiplus::Color color,
    const CPropertyTexture& texture, bool showOutline, Gdiplus::Color outlineColor)
{
    m_show = show;
    m_size = size;
    m_style = style;
    m_color = color;
    // This also replaces the texture's flag word, and a value whose bit is clear in the argument
    // is not taken over.
    m_texture = texture;
    m_showOutline = showOutline;
    m_outlineColor = outlineColor;
}

void CPropertyWallEdge::Serialize(CXMLArchive& ar, int fileVersionMajor, int fileVersionMinor)
{
    ar.StartPropertyGroup(PROPGROUP_WALL_EDGE);
    ArchiveValue(ar, XMLAttributeVLT::Show, m_show);
    ArchiveValue(ar, XMLAttributeVLT::Size, m_size);
    ArchiveEnum(ar, XMLAttributeVLT::WallEdgeStyle, m_style);
    ArchiveValue(ar, XMLAttributeVLT::Color, m_color);
    ArchiveValue(ar, XMLAttributeVLT::WallEdgeShowOutline, m_showOutline);
    ArchiveValue(ar, XMLAttributeVLT::WallEdgeOutlineColor, m_outlineColor);
    // Written inside the edge's group, before it is closed. The version must be passed on, because
    // the texture decides by it whether wrap and blend mode are read.
    m_texture.Serialize(ar, fileVersionMajor, fileVersionMinor);
    ar.EndPropertyGroup();
}
