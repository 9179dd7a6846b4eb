/*
 * Holds the map border's settings as plain values and carries them through copying, comparing and
 * the archive. No flag word guards the border's own fields, so an assignment takes over each one
 * listed. The assignment, the comparison and Serialize each name the fields by hand, and a new
 * field must be added to all three. Serialize also limits numbers to their ranges and skips what
 * older files do not hold.
 */
#include "properties/map/BorderOptions.h"
#include "properties/PropertyArchive.h"

CBorderOptions::CBorderOptions()
{
    // The line texture starts hidden, at scale 100 and opacity 50, in opaque black and without
    // rotation.
    m_borderLineTexture.Set(false, 100, 50, "Dots.png", "Cartography", Gdiplus::Color(0xFF000000U), 0.0, false,
                            BLEND_MODE_ADDITIVE);
}

CBorderOptions& CBorderOptions::operator=(const CBorderOptions& source)
{
    m_spareName = source.m_spareName;
    m_showMargin = source.m_showMargin;
    m_xMargin = source.m_xMargin;
    m_yMargin = source.m_yMargin;
    m_showBorderLine = source.m_showBorderLine;
    m_borderStyle = source.m_borderStyle;
    m_borderLineSize = source.m_borderLineSize;
    m_borderLineColor = source.m_borderLineColor;
    // The texture goes through its own assignment operator, so its rules, not this method's,
    // decide what is taken over.
    m_borderLineTexture = source.m_borderLineTexture;
    m_showBorderOutline = source.m_showBorderOutline;
    m_borderOutlineColor = source.m_borderOutlineColor;
    m_showFrameImage = source.m_showFrameImage;
    m_frameImageScale = source.m_frameImageScale;
    m_frameImageName = source.m_frameImageName;
    m_showCornerImage = source.m_showCornerImage;
    m_cornerImageScale = source.m_cornerImageScale;
    m_cornerImageName = source.m_cornerImageName;
    m_opacity = source.m_opacity;
    m_softEdge = source.m_softEdge;
    m_softEdgeSpread = source.m_softEdgeSpread;
    return *this;
}

// Colours are compared as packed 32-bit values, so alpha counts: 0x80000000 and 0xFF000000 are
// both black but not equal.
bool CBorderOptions::operator==(const CBorderOptions& other) const
{
    return m_spareName == other.m_spareName && m_showMargin == other.m_showMargin && m_xMargin == other.m_xMargin &&
           m_yMargin == other.m_yMargin && m_showBorderLine == other.m_showBorderLine &&
           m_borderStyle == other.m_borderStyle && m_borderLineSize == other.m_borderLineSize &&
           m_borderLineColor.GetValue() == other.m_borderLineColor.GetValue() &&
           m_borderLineTexture == other.m_borderLineTexture && m_showBorderOutline == other.m_showBorderOutline &&
           m_borderOutlineColor.GetValue() == other.m_borderOutlineColor.GetValue() &&
           m_showFrameImage == other.m_showFrameImage && m_frameImageScale == other.m_frameImageScale &&
           m_frameImageName == other.m_frameImageName && m_showCornerImage == other.m_showCornerImage &&
           m_cornerImageScale == other.m_cornerImageScale && m_cornerImageName == other.m_cornerImageName &&
           m_opacity == other.m_opacity && m_softEdge == other.m_softEdge &&
           m_softEdgeSpread == other.m_softEdgeSpread;
}

void CBorderOptions::Serialize(CXMLArchive& ar, int major, int minor)
{
    using A = XMLAttributeVLT;
    ArchiveValueInRange(ar, A::Opacity, m_opacity, 0, 100);
    // The three names share the Text attribute and are told apart by the last argument, so 0, 1
    // and 2 must stay with their fields for existing files to load correctly.
    ArchiveString(ar, A::Text, m_frameImageName, 0);
    ArchiveString(ar, A::Text, m_cornerImageName, 1);
    ArchiveString(ar, A::Text, m_spareName, 2);
    ArchiveValue(ar, A::BorderShowLine, m_showBorderLine);
    ArchiveValue(ar, A::BorderShowFrame, m_showFrameImage);
    ArchiveValue(ar, A::BorderShowCorner, m_showCornerImage);
    ArchiveValue(ar, A::BorderSoftEdge, m_softEdge);
    ArchiveValueInRange(ar, A::BorderSoftEdgeSpread, m_softEdgeSpread, 0, kMaxLineSize);
    // the band's depth follows these: out of range they keep their defaults
    ArchiveValueInRange(ar, A::BorderFrameScale, m_frameImageScale, 1, kMaxScale);
    // Scales start at 1, so a stored 0 is refused, while the line size below accepts 0.
    ArchiveValueInRange(ar, A::BorderCornerScale, m_cornerImageScale, 1, kMaxScale);
    ArchiveValueInRange(ar, A::BorderLineSize, m_borderLineSize, 0, kMaxLineSize);
    ArchiveValue(ar, A::Color, m_borderLineColor);
    ArchiveEnum(ar, A::BorderLineStyle, m_borderStyle, BORDER_LINE_STYLE_SINGLE);
    // Margins are read from version 0.23 and the outline values from 0.24. A 0.23 file thus sets
    // the margins but leaves the outline settings as they were before loading.
    const bool margins = IsFileVersionAtLeast(major, minor, 23);
    ArchiveValue(ar, A::BorderShowMargin, m_showMargin, margins);
    // Both margins use the same attribute, x before y; exchanging the calls would swap them in
    // stored files. The two Color values depend on their order in the same way, line before
    // outline.
    ArchiveValueInRange(ar, A::BorderMargin, m_xMargin, 0, kMaxMargin, margins);
    ArchiveValueInRange(ar, A::BorderMargin, m_yMargin, 0, kMaxMargin, margins);
    const bool outline = IsFileVersionAtLeast(major, minor, 24);
    ArchiveValue(ar, A::BorderShowOutline, m_showBorderOutline, outline);
    ArchiveValue(ar, A::Color, m_borderOutlineColor, outline);
    // Storing writes the texture whatever version numbers are passed in, while loading reads it
    // only from 0.24 on. The test stands outside the call because the texture's Serialize takes no
    // read condition.
    if (ar.IsStoring() || outline)
        m_borderLineTexture.Serialize(ar, major, minor);
}
