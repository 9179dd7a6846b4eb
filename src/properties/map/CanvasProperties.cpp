/*
 * Fills, copies, compares and stores the look of the map background. The constructor, assignment,
 * comparison and Serialize hand the work to the same three sub-records, so a new sub-record has to
 * be added to all four. Replacing the values through a base pointer passes a kind check and then
 * uses operator=.
 */
#include "properties/map/CanvasProperties.h"

#include "archive/settings/Defaults.h"
#include "properties/PropertyArchive.h"

CCanvasProperties::CCanvasProperties() : CItemProperties(ITEM_CANVAS)
{
    // A local object rather than CDefaults::Shared(), which the guideline and boundary records
    // read.
    const CDefaults d;
    m_fill.Set(d.canvasFillShow, d.canvasFillOpacity, d.canvasFillColor, OUTLINE_STYLE_SOLID);
    m_texture.Set(d.canvasTextureShow, d.canvasTextureScale, d.canvasTextureOpacity, d.canvasTextureName,
        d.canvasTextureCategory, d.canvasTextureColor, d.textureAngle, false, BLEND_MODE_ADDITIVE);
    m_image.Set(d.canvasImageShow, d.canvasImageAutoFit, d.imageName, d.imageExt, d.canvasImageScale,
        d.canvasImageOpacity, d.canvasImageXOffset, d.canvasImageYOffset);
}

CItemProperties* CCanvasProperties::Clone() const
{
    return CloneRecord(*this);
}

void CCanvasProperties::SetProperties(const CItemProperties* other)
{
    if (const CCanvasProperties* canvas = AsOwnKind<CCanvasProperties>(other))
        *this = *canvas;
}

CCanvasProperties& CCanvasProperties::operator=(const CCanvasProperties& source)
{
    m_texture = source.m_texture;
    m_fill = source.m_fill;
    m_image = source.m_image;
    return *this;
}

bool CCanvasProperties::operator==(const CCanvasProperties& other) const
{
    return m_texture == other.m_texture && m_fill == other.m_fill && m_image == other.m_image;
}

void CCanvasProperties::Serialize(CXMLArchive& ar)
{
    ar.StartPropertyGroup(GetItemType());
    CItemProperties::Serialize(ar);
    // Storing and loading both run through these calls, so their order is also the order of the
    // parts in the group.
    m_image.Serialize(ar, m_fileVersionMajor, m_fileVersionMinor);
    m_texture.Serialize(ar, m_fileVersionMajor, m_fileVersionMinor);
    m_fill.Serialize(ar, m_fileVersionMajor, m_fileVersionMinor);
    ar.EndPropertyGroup();
}
