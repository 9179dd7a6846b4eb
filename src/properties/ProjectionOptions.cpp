/*
 * Sets the label font defaults of the projection options, compares two sets of options and moves
 * them to or from the archive. One Serialize routine serves both directions, and the font handles
 * its own part with the file version.
 */
#include "properties/ProjectionOptions.h"
#include "properties/PropertyArchive.h"

CProjectionOptions::CProjectionOptions()
{
    labelFont.SetFace("Arial");
    labelFont.SetSize(14.0);
    labelFont.SetBold(false);
    labelFont.SetItalic(false);
    labelFont.SetUnderlined(false);
    labelFont.SetColor(Gdiplus::Color(0x00000000U));
}

bool CProjectionOptions::operator==(const CProjectionOptions& other) const
{
    // Line colour is compared as the whole value, alpha included, so 0xFF102030 and 0x80102030
    // count as different.
    return lineWidth == other.lineWidth && lineOpacity == other.lineOpacity &&
           lineColor.GetValue() == other.lineColor.GetValue() && lineStyle == other.lineStyle &&
           projectionType == other.projectionType && latTop == other.latTop && latBottom == other.latBottom &&
           latInterval == other.latInterval && lonLeft == other.lonLeft && lonRight == other.lonRight &&
           lonInterval == other.lonInterval && labelFont == other.labelFont && labelOpacity == other.labelOpacity &&
           showLabels == other.showLabels && projWidth == other.projWidth;
}

// Opens no property group of its own, so the values land in whatever group the caller has open.
// The version numbers serve only the font.
void CProjectionOptions::Serialize(CXMLArchive& ar, int major, int minor)
{
    using A = XMLAttributeVLT;
    ArchiveValue(ar, A::Color, lineColor);
    ArchiveValue(ar, A::Size, lineWidth);
    ArchiveValue(ar, A::Opacity, lineOpacity);
    ArchiveEnum(ar, A::OutlineStyle, lineStyle, OUTLINE_STYLE_SOLID);
    // A loaded number outside 0 to 6 becomes equirectangular, whatever the field held before.
    ArchiveEnum(ar, A::Type, projectionType, PROJECTION_TYPE_EQUIRECTANGULAR);
    ArchiveValue(ar, A::LatTop, latTop);
    ArchiveValue(ar, A::LatBottom, latBottom);
    ArchiveValue(ar, A::LatInterval, latInterval);
    ArchiveValue(ar, A::LongLeft, lonLeft);
    ArchiveValue(ar, A::LongRight, lonRight);
    ArchiveValue(ar, A::LongInterval, lonInterval);
    ArchiveValue(ar, A::Width, projWidth);
    // the two names are swapped in map files
    ArchiveValue(ar, A::LabelShow, labelOpacity);
    ArchiveValue(ar, A::LabelOpacity, showLabels);
    labelFont.Serialize(ar, major, minor);
}
