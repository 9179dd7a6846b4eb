#include "properties/dungeon/StreamProperties.h"

#include "archive/settings/Defaults.h"
#include "properties/PropertyArchive.h"

CStreamProperties::CStreamProperties() : CItemProperties(ITEM_STREAM)
{
    SetProperties(CDefaults::Shared());
    m_uniformSize = false;
}

void CStreamProperties::SetProperties(const CDefaults& d)
{
    m_bShowSize = false;
    m_size = d.streamSize;
    m_endSize = d.streamSize;
    m_uniformSize = false;
    m_name.Set(wxString());
    m_outline.Set(d.streamOutlineShow, d.streamOutlineSize, d.streamOutlineStyle, d.streamOutlineColor,
        d.streamOutlineOpacity, d.streamOutlineTextureName, d.streamOutlineTextureCategory);
    m_texture.Set(d.streamTextureShow, d.streamTextureScale, d.streamTextureOpacity, d.streamTextureName,
        d.streamTextureCategory, d.streamTextureColor, d.textureAngle, false, BLEND_MODE_ADDITIVE);
    m_fill.Set(d.streamFillShow, d.streamFillOpacity, d.streamFillColor, OUTLINE_STYLE_SOLID);
    m_softEdge.Set(d.streamSoftEdgeShow, d.streamSoftEdgeSpread);
}

CItemProperties* CStreamProperties::Clone() const
{
    return CloneRecord(*this);
}

void CStreamProperties::SetProperties(const CItemProperties* other)
{
    if (const CStreamProperties* stream = AsOwnKind<CStreamProperties>(other))
        *this = *stream;
}

CStreamProperties& CStreamProperties::operator=(const CStreamProperties& source)
{
    m_flags = source.m_flags;
    m_uniformSize = source.m_uniformSize;
    CopyIfFlagged(source, FLAG_SIZE, m_size, source.m_size);
    CopyIfFlagged(source, FLAG_END_SIZE, m_endSize, source.m_endSize);
    m_fill = source.m_fill;
    m_outline = source.m_outline;
    m_texture = source.m_texture;
    m_softEdge = source.m_softEdge;
    m_name = source.m_name;
    m_bShowSize = source.m_bShowSize;
    return *this;
}

bool CStreamProperties::HasSameLooks(const CStreamProperties& other) const
{
    return m_size == other.m_size && m_endSize == other.m_endSize && m_fill == other.m_fill
        && m_outline == other.m_outline && m_texture == other.m_texture && m_softEdge == other.m_softEdge;
}

bool CStreamProperties::operator==(const CStreamProperties& other) const
{
    return HasSameLooks(other) && m_flags == other.m_flags && m_uniformSize == other.m_uniformSize
        && m_name == other.m_name
        && m_bShowSize == other.m_bShowSize;
}

CStreamProperties& CStreamProperties::operator+(const CStreamProperties& other)
{
    // One width stands for every item only where it does for each, and shows only where it
    // shows for each.
    m_uniformSize = m_uniformSize && other.m_uniformSize;
    m_bShowSize = m_bShowSize && other.m_bShowSize;
    MergeMainFlag(FLAG_SIZE, m_size, other.m_size);
    MergeMainFlag(FLAG_END_SIZE, m_endSize, other.m_endSize);
    m_name = m_name + other.m_name;
    m_fill = m_fill + other.m_fill;
    m_outline = m_outline + other.m_outline;
    m_texture = m_texture + other.m_texture;
    m_softEdge = m_softEdge + other.m_softEdge;
    return *this;
}

void CStreamProperties::ResetFlags()
{
    CItemProperties::ResetFlags();
    m_fill.ResetFlags();
    m_outline.ResetFlags();  // with its texture
    m_texture.ResetFlags();
    m_softEdge.ResetFlags();
}

void CStreamProperties::ClearSizeFlags()
{
    m_flags &= ~static_cast<unsigned long long>(FLAG_SIZE | FLAG_END_SIZE);
}

bool CStreamProperties::IsOnlyNameDif(const CItemProperties* other) const
{
    const CStreamProperties* stream = AsOwnKind<CStreamProperties>(other);
    if (stream == nullptr || !IsNameDifferent(*stream))
        return false;
    return HasSameLooks(*stream) && m_flags == stream->m_flags;
}

void CStreamProperties::Serialize(CXMLArchive& ar)
{
    ar.StartPropertyGroup(GetItemType());
    CItemProperties::Serialize(ar);
    ArchiveValue(ar, XMLAttributeVLT::Size, m_size);
    // The end width shares the start width's element name; files before 0.19 have one width.
    const bool hasEndSize = IsFileVersionAtLeast(m_fileVersionMajor, m_fileVersionMinor, 19);
    ArchiveValue(ar, XMLAttributeVLT::Size, m_endSize, hasEndSize);
    if (!ar.IsStoring() && !hasEndSize)
        m_endSize = m_size;
    m_outline.Serialize(ar, m_fileVersionMajor, m_fileVersionMinor);
    m_fill.Serialize(ar, m_fileVersionMajor, m_fileVersionMinor);
    m_texture.Serialize(ar, m_fileVersionMajor, m_fileVersionMinor);
    m_softEdge.Serialize(ar, m_fileVersionMajor, m_fileVersionMinor);
    ar.EndPropertyGroup();
}
