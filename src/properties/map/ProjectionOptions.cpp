/*
 * Sets up, compares and archives the settings of a projection graticule. Line, window and label
 * values start from the member initialisers, so the constructor only prepares the label font.
 * Serialize checks numbers against fixed ranges on their way in and passes the file version on to
 * the font, its only user here.
 */
#include "properties/map/ProjectionOptions.h"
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
    return lineWidth == other.lineWidth && lineOpacity == other.lineOpacity &&
           lineColor.GetValue() == other.lineColor.GetValue() && lineStyle == other.lineStyle &&
           projectionType == other.projectionType && latTop == other.latTop && latBottom == other.latBottom &&
           latInterval == other.latInterval && lonLeft == other.lonLeft && lonRight == other.lonRight &&
           lonInterval == other.lonInterval && labelFont == other.labelFont && labelOpacity == other.labelOpacity &&
           showLabels == other.showLabels && projWidth == other.projWidth;
}

void CProjectionOptions::Serialize(CXMLArchive& ar, int major, int minor)
{
    using A = XMLAttributeVLT;
    ArchiveValue(ar, A::Color, lineColor);
    ArchiveValueInRange(ar, A::Size, lineWidth, 0, kMaxLineWidth);
    ArchiveValueInRange(ar, A::Opacity, lineOpacity, 0, 100);
    ArchiveEnum(ar, A::OutlineStyle, lineStyle, OUTLINE_STYLE_SOLID);
    ArchiveEnum(ar, A::Type, projectionType, PROJECTION_TYPE_EQUIRECTANGULAR);
    // the graticule steps by the intervals through these ranges: each must be a real range
    ArchiveValueInRange(ar, A::LatTop, latTop, -90, 90);
    // Each range check stands alone, so one refused value does not stop the others from loading.
    ArchiveValueInRange(ar, A::LatBottom, latBottom, -90, 90);
    // An interval of 0 in the file leaves a fresh record at 15, which takes 12 steps from 90 down
    // to -90. The upper limits, 180 here and 360 for longitude, equal the full spans.
    ArchiveValueInRange(ar, A::LatInterval, latInterval, 1, 180);
    ArchiveValueInRange(ar, A::LongLeft, lonLeft, -180, 180);
    ArchiveValueInRange(ar, A::LongRight, lonRight, -180, 180);
    ArchiveValueInRange(ar, A::LongInterval, lonInterval, 1, 360);
    ArchiveValueInRange(ar, A::Width, projWidth, 1, kMaxWidth);
    // the two names are swapped in map files
    ArchiveValueInRange(ar, A::LabelShow, labelOpacity, 0, 100);
    // The opacity has already gone out under LabelShow. Matching the names to the members would
    // make existing files load the flag as an opacity and the opacity as a flag.
    ArchiveValue(ar, A::LabelOpacity, showLabels);
    labelFont.Serialize(ar, major, minor);
}
