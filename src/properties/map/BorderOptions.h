#pragma once
// CBorderOptions: the settings of the frame drawn around a map: margins, a line in one of five
// styles (plain or textured, with an optional outline), a band of frame artwork and four corner
// pieces. Lengths in map pixels. A plain value record without a flag word.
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
    void SetShowMargin(bool value) { m_showMargin = value; }
    bool GetShowMargin() const { return m_showMargin; }
    void SetXMargin(int value) { m_xMargin = value; }
    int GetXMargin() const { return m_xMargin; }
    void SetYMargin(int value) { m_yMargin = value; }
    int GetYMargin() const { return m_yMargin; }
    void SetShowBorderLine(bool value) { m_showBorderLine = value; }
    bool GetShowBorderLine() const { return m_showBorderLine; }
    void SetBorderStyle(BorderLineStyle value) { m_borderStyle = value; }
    BorderLineStyle GetBorderStyle() const { return m_borderStyle; }
    void SetBorderLineSize(int value) { m_borderLineSize = value; }
    int GetBorderLineSize() const { return m_borderLineSize; }
    void SetBorderLineColor(const Gdiplus::Color& value) { m_borderLineColor = value; }
    Gdiplus::Color GetBorderLineColor() const { return m_borderLineColor; }
    // Set by the texture's flag-guarded copy; get a whole copy.
    void SetBorderLineTexture(const CPropertyTexture& value) { m_borderLineTexture = value; }
    CPropertyTexture GetBorderLineTexture() const { return m_borderLineTexture; }
    void SetShowBorderOutline(bool value) { m_showBorderOutline = value; }
    bool GetShowBorderOutline() const { return m_showBorderOutline; }
    void SetBorderOutlineColor(const Gdiplus::Color& value) { m_borderOutlineColor = value; }
    Gdiplus::Color GetBorderOutlineColor() const { return m_borderOutlineColor; }
    void SetShowFrameImage(bool value) { m_showFrameImage = value; }
    bool GetShowFrameImage() const { return m_showFrameImage; }
    void SetFrameImageScale(int value) { m_frameImageScale = value; }
    int GetFrameImageScale() const { return m_frameImageScale; }
    void SetFrameImageName(const wxString& value) { m_frameImageName = value; }
    wxString GetFrameImageName() const { return m_frameImageName; }
    void SetShowCornerImage(bool value) { m_showCornerImage = value; }
    bool GetShowCornerImage() const { return m_showCornerImage; }
    void SetCornerImageScale(int value) { m_cornerImageScale = value; }
    int GetCornerImageScale() const { return m_cornerImageScale; }
    void SetCornerImageName(const wxString& value) { m_cornerImageName = value; }
    wxString GetCornerImageName() const { return m_cornerImageName; }

    // Loaded values outside their range keep what the record held: line size and soft edge
    // spread 0 to kMaxLineSize, image scales 1 to kMaxScale percent, margins 0 to kMaxMargin,
    // opacity 0 to 100.
    void Serialize(CXMLArchive& ar, int fileVersionMajor, int fileVersionMinor);

    static constexpr int kMaxLineSize = 1000;
    static constexpr int kMaxScale = 1000;
    static constexpr int kMaxMargin = 32767;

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
