#pragma once
// CBorderOptions: the settings of the frame drawn around a map: margins, a line in one of five
// styles (plain or textured, with an optional outline), a band of frame artwork and four corner
// pieces. Lengths in map pixels. A plain value record without a flag word.
// TODO: the border overlay that draws these settings, and the border options dialog, come with
// the map view; this record is complete for storage and comparison.
#include <wx/string.h>
#include "gdiplus/GdiplusTypes.h"
#include "properties/PropertyEnums.h"
#include "properties/PropertyTexture.h"

class CXMLArchive;

class CBorderOptions
{
public:
    CBorderOptions();
    CBorderOptions(const CBorderOptions&) = default;
    // Every field, the texture by its flag-guarded copy.
    CBorderOptions& operator=(const CBorderOptions& source);
    // All twenty fields (colours as whole values, the texture by its own comparison).
    bool operator==(const CBorderOptions& other) const;
    bool operator!=(const CBorderOptions& other) const { return !(*this == other); }

    // Stores or loads inside the group its caller opened: "Opacity", the frame, corner and spare
    // names ("Text0" to "Text2"), "BorderShowLine", "BorderShowFrame", "BorderShowCorner",
    // "BorderSoftEdge", "BorderSoftEdgeSpread", "BorderFrameScale", "BorderCornerScale",
    // "BorderLineSize", "Color", "BorderLineStyle"; the margins (read from 0.23); the outline and
    // the line texture (read from 0.24).
    void Serialize(CXMLArchive& ar, int fileVersionMajor, int fileVersionMinor);

    wxString m_spareName;
    bool m_showMargin = false;
    int m_xMargin = 0;
    int m_yMargin = 0;
    bool m_showBorderLine = true;
    BorderLineStyle m_borderStyle = BORDER_LINE_STYLE_SINGLE;
    int m_borderLineSize = 10;
    Gdiplus::Color m_borderLineColor = Gdiplus::Color(0xFF000000U);
    CPropertyTexture m_borderLineTexture;
    bool m_showBorderOutline = false;
    Gdiplus::Color m_borderOutlineColor = Gdiplus::Color(0xFF000000U);
    bool m_showFrameImage = false;
    int m_frameImageScale = 100;
    wxString m_frameImageName;
    bool m_showCornerImage = false;
    int m_cornerImageScale = 100;
    wxString m_cornerImageName;
    int m_opacity = 100;
    bool m_softEdge = false;
    int m_softEdgeSpread = 20;
};
