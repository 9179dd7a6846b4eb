#pragma once
// CGridOptions: the settings of one grid drawn over a map (rectangles, hexagons, diamonds,
// isometric cells or dots). Lengths are in map pixels. A plain record copied by value; the map
// document, its undo variables and map templates keep lists of them.
#include <wx/gdicmn.h>
#include "gdiplus/GdiplusTypes.h"
#include "properties/PropertyEnums.h"
#include "properties/PropertyFont.h"

class CXMLArchive;

class CGridOptions
{
public:
    // The defaults of a grid; width and height 0 until the creator sets them.
    CGridOptions();
    CGridOptions(const CGridOptions&) = default;
    // Every field, the font by its flag-guarded copy.
    CGridOptions& operator=(const CGridOptions& source);
    // Every field but `show` (colour on all four bytes, the font by its own comparison).
    bool operator==(const CGridOptions& other) const;
    bool operator!=(const CGridOptions& other) const { return !(*this == other); }

    void SetVariableGridOptions(const wxSize& size)
    {
        width = size.GetWidth();
        height = size.GetHeight();
    }
    void SetShow(bool value) { show = value; }
    bool GetShow() const { return show; }
    void SetCellClip(bool value) { cellClip = value; }
    bool IsCellClipped() const { return cellClip; }
    void SetLabelSeparator(GridLabelSep value) { labelSeparator = value; }
    GridLabelSep GetLabelSeparator() const { return labelSeparator; }
    void SetXLabelStart(int value) { xLabelStart = value; }
    int GetXLabelStart() const { return xLabelStart; }
    void SetYLabelStart(int value) { yLabelStart = value; }
    int GetYLabelStart() const { return yLabelStart; }

    // Stores or loads inside the group its caller opened: "Show", "Color", "Size", "Opacity",
    // "OutlineStyle", "Type" (grid kind), "HorSpace", "VertSpace", "Width", "Height",
    // "UnitHeight", "DotSize", "IsoVert", "Type" (hex orientation), "AlignV", "LabelShow",
    // "LabelOpacity", "SizeUnit" (read from 0.20), "GridLabelSeparator" (0.22),
    // "GridAntiAliasing" (0.23), "GridCellClip", "GridLabelXStartValue", "GridLabelYStartValue"
    // (0.25), then the font's group.
    // Loaded lengths outside their range (spacings and unit heights 1 to kMaxLength, line and
    // dot sizes up to kMaxLineSize, opacities 0 to 100) keep the value the record held.
    void Serialize(CXMLArchive& ar, int fileVersionMajor, int fileVersionMinor);

    static constexpr int kMaxLength = 32767;
    static constexpr int kMaxLineSize = 1000;

    SizeUnit sizeUnit = SIZE_UNIT_PIXELS;
    int horSpace = 100;
    int vertSpace = 100;
    int unitHeight = 100;
    int lineSize = 4;
    int dotSize = 4;
    int opacity = 80;
    bool isoVert = false;
    bool antiAliasing = true;
    Gdiplus::Color color = Gdiplus::Color(0xFF000000U);
    OutlineStyle outlineStyle = OUTLINE_STYLE_DASH;
    GridType gridType = GRID_TYPE_RECTANGLE;
    HexType hexType = HEX_TYPE_VERTICAL;
    int width = 0;
    int height = 0;
    CPropertyFont font;
    int labelOpacity = 80;
    AlignV labelAlign = ALIGN_V_ABOVE;
    bool labelShow = false;
    bool show = false;
    bool cellClip = true;
    GridLabelSep labelSeparator = GRID_LABEL_SEP_BLANK;
    int xLabelStart = 0;
    int yLabelStart = 0;
};
