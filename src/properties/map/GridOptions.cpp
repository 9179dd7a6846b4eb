/*
 * Sets up, copies, compares and archives the settings of one map grid. The plain defaults come
 * from the member initialisers in the class, and the constructor adds only the font. Assignment
 * and comparison list the fields by hand, so a new field has to be entered in both and in
 * Serialize. Serialize makes the same calls for storing and loading; ranges and version conditions
 * decide which loaded values are taken.
 */
#include "properties/map/GridOptions.h"
#include "properties/PropertyArchive.h"

CGridOptions::CGridOptions()
{
    font.SetFace("Arial");
    font.SetSize(14.0);
    font.SetColor(Gdiplus::Color(0xFF000000U));
}

CGridOptions& CGridOptions::operator=(const CGridOptions& source)
{
    sizeUnit = source.sizeUnit;
    horSpace = source.horSpace;
    vertSpace = source.vertSpace;
    unitHeight = source.unitHeight;
    lineSize = source.lineSize;
    dotSize = source.dotSize;
    opacity = source.opacity;
    isoVert = source.isoVert;
    antiAliasing = source.antiAliasing;
    color = source.color;
    outlineStyle = source.outlineStyle;
    gridType = source.gridType;
    hexType = source.hexType;
    width = source.width;
    height = source.height;
    font = source.font;
    labelOpacity = source.labelOpacity;
    labelAlign = source.labelAlign;
    labelShow = source.labelShow;
    show = source.show;
    cellClip = source.cellClip;
    labelSeparator = source.labelSeparator;
    xLabelStart = source.xLabelStart;
    yLabelStart = source.yLabelStart;
    return *this;
}

// Two grids that differ only in being shown or hidden compare equal, although operator= does copy
// show. Equality therefore does not mean that an assignment would change nothing.
bool CGridOptions::operator==(const CGridOptions& other) const
{
    return sizeUnit == other.sizeUnit && horSpace == other.horSpace && vertSpace == other.vertSpace &&
           unitHeight == other.unitHeight && lineSize == other.lineSize && dotSize == other.dotSize &&
           opacity == other.opacity && isoVert == other.isoVert && antiAliasing == other.antiAliasing &&
           color.GetValue() == other.color.GetValue() && outlineStyle == other.outlineStyle &&
           gridType == other.gridType && hexType == other.hexType && width == other.width &&
           height == other.height && font == other.font && labelOpacity == other.labelOpacity &&
           labelAlign == other.labelAlign && labelShow == other.labelShow && cellClip == other.cellClip &&
           labelSeparator == other.labelSeparator && xLabelStart == other.xLabelStart &&
           yLabelStart == other.yLabelStart;
}

void CGridOptions::Serialize(CXMLArchive& ar, int major, int minor)
{
    using A = XMLAttributeVLT;
    ArchiveValue(ar, A::Show, show);
    ArchiveValue(ar, A::Color, color);
    ArchiveValueInRange(ar, A::Size, lineSize, 0, kMaxLineSize);
    ArchiveValueInRange(ar, A::Opacity, opacity, 0, 100);
    ArchiveEnum(ar, A::OutlineStyle, outlineStyle, OUTLINE_STYLE_DASH);
    ArchiveEnum(ar, A::Type, gridType, GRID_TYPE_RECTANGLE);
    // a spacing of 0 or less would never advance; sizes beyond a bitmap's reach are refused
    ArchiveValueInRange(ar, A::HorSpace, horSpace, 1, kMaxLength);
    // A fresh record holds 100 here: a file giving 0 leaves it at 100, while one giving 250 sets
    // 250.
    ArchiveValueInRange(ar, A::VertSpace, vertSpace, 1, kMaxLength);
    ArchiveValueInRange(ar, A::Width, width, 0, kMaxLength);
    ArchiveValueInRange(ar, A::Height, height, 0, kMaxLength);
    ArchiveValueInRange(ar, A::UnitHeight, unitHeight, 1, kMaxLength);
    ArchiveValueInRange(ar, A::DotSize, dotSize, 1, kMaxLineSize);
    ArchiveValue(ar, A::IsoVert, isoVert);
    // The second value under the name Type; gridType was the first. Only the order of the calls
    // tells the two apart, so they must not change places.
    ArchiveEnum(ar, A::Type, hexType, HEX_TYPE_VERTICAL);
    ArchiveEnum(ar, A::AlignV, labelAlign, ALIGN_V_ABOVE);
    ArchiveValue(ar, A::LabelShow, labelShow);
    ArchiveValueInRange(ar, A::LabelOpacity, labelOpacity, 0, 100);
    // The last argument is the version condition. A 0.22 file supplies sizeUnit and
    // labelSeparator, but antiAliasing needs 0.23, and the cell clip and both label starts need
    // 0.25, so those four are not read from it.
    ArchiveEnum(ar, A::SizeUnit, sizeUnit, SIZE_UNIT_PIXELS, IsFileVersionAtLeast(major, minor, 20));
    ArchiveEnum(ar, A::GridLabelSeparator, labelSeparator, GRID_LABEL_SEP_BLANK, IsFileVersionAtLeast(major, minor, 22));
    ArchiveValue(ar, A::GridAntiAliasing, antiAliasing, IsFileVersionAtLeast(major, minor, 23));
    ArchiveValue(ar, A::GridCellClip, cellClip, IsFileVersionAtLeast(major, minor, 25));
    ArchiveValue(ar, A::GridLabelXStartValue, xLabelStart, IsFileVersionAtLeast(major, minor, 25));
    ArchiveValue(ar, A::GridLabelYStartValue, yLabelStart, IsFileVersionAtLeast(major, minor, 25));
    font.Serialize(ar, major, minor);
}
