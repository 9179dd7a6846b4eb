#pragma once
// CProjectionOptions: the settings of a map's projection graticule: which projection, the window
// of latitudes and longitudes, the spacing of parallels and meridians, the width of the
// projection area and the look of lines and labels. Lengths in map pixels. A plain record copied
// by value; the projection dialog validates values before they reach it, and loading keeps the
// defaults of values out of range.
#include "gdiplus/GdiplusTypes.h"
#include "properties/PropertyEnums.h"
#include "properties/PropertyFont.h"

class CXMLArchive;

class CProjectionOptions
{
public:
    // An equirectangular graticule of the whole globe every 15 degrees, 1500 pixels wide.
    CProjectionOptions();
    CProjectionOptions(const CProjectionOptions&) = default;
    CProjectionOptions& operator=(const CProjectionOptions&) = default;
    // Every field (the colour on all four bytes, the font by its own comparison).
    bool operator==(const CProjectionOptions& other) const;
    bool operator!=(const CProjectionOptions& other) const { return !(*this == other); }

    void SetVariableProjectionOptions(int width) { projWidth = width; }

    // Stores or loads inside the group its caller opened, without version conditions: "Color",
    // "Size", "Opacity", "OutlineStyle", "Type", "LatTop", "LatBottom", "LatInterval",
    // "LongLeft", "LongRight", "LongInterval", "Width", the label opacity under "LabelShow" and
    // the show-labels flag under "LabelOpacity" (map files have them so), then the font's group.
    // Loaded values outside their range keep what the record held: latitudes -90 to 90,
    // longitudes -180 to 180, intervals from 1 degree, the width 1 to kMaxWidth, line widths up
    // to kMaxLineWidth, opacities 0 to 100.
    void Serialize(CXMLArchive& ar, int fileVersionMajor, int fileVersionMinor);

    static constexpr int kMaxWidth = 32767;
    static constexpr int kMaxLineWidth = 1000;

    int lineWidth = 2;
    int lineOpacity = 80;
    Gdiplus::Color lineColor = Gdiplus::Color(0xFF000000U);
    OutlineStyle lineStyle = OUTLINE_STYLE_SOLID;
    ProjectionType projectionType = PROJECTION_TYPE_EQUIRECTANGULAR;
    int latTop = 90;
    int latBottom = -90;
    int latInterval = 15;
    int lonLeft = -180;
    int lonRight = 180;
    int lonInterval = 15;
    int projWidth = 1500;
    CPropertyFont labelFont;
    int labelOpacity = 80;
    bool showLabels = true;
};
