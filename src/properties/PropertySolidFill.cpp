/*
 * Copies, merges, compares and archives a fill whose flag word marks which values count. The merge
 * drops the bits of values that differ between two fills, and a later assignment from the result
 * skips those values, so the target keeps its own. The free functions turn a percentage opacity
 * into alpha.
 */
#include "properties/PropertySolidFill.h"

#include <algorithm>
#include <cmath>

#include "properties/PropertyArchive.h"

CPropertySolidFill& CPropertySolidFill::operator=(const CPropertySolidFill& source)
{
    m_flags = source.m_flags;
    CopyFlagged(source.m_flags, FLAG_SHOW, m_show, source.m_show);
    CopyFlagged(source.m_flags, FLAG_STYLE, m_style, source.m_style);
    CopyFlagged(source.m_flags, FLAG_OPACITY, m_opacity, source.m_opacity);
    CopyFlagged(source.m_flags, FLAG_COLOR, m_color, source.m_color);
    return *this;
}

// Works on the left operand and returns it: after a + b, the result is in a.
CPropertySolidFill& CPropertySolidFill::operator+(const CPropertySolidFill& other)
{
    MergeFlag(m_flags, FLAG_SHOW, m_show, other.m_show);
    MergeFlag(m_flags, FLAG_STYLE, m_style, other.m_style);
    MergeFlag(m_flags, FLAG_OPACITY, m_opacity, other.m_opacity);
    MergeFlagRGB(m_flags, FLAG_COLOR, m_color, other.m_color);
    return *this;
}

bool CPropertySolidFill::operator==(const CPropertySolidFill& other) const
{
    return m_show == other.m_show && m_opacity == other.m_opacity && m_style == other.m_style
        && IsSameRGB(m_color, other.m_color) && m_flags == other.m_flags;
}

void CPropertySolidFill::Set(bool show, int opacity, Gdiplus::Color color, OutlineStyle style)
{
    m_show = show;
    m_opacity = opacity;
    m_color = color;
    m_style = style;
}

Gdiplus::Color CPropertySolidFill::GetColorWithAlpha() const
{
    return ColorWithOpacity(m_color, m_opacity);
}

Gdiplus::Color ColorWithOpacity(Gdiplus::Color color, int opacity)
{
    // Widened to 64 bits first, because a large int opacity times 255 would overflow. 50 gives
    // 12750 / 100 = 127, 150 gives 382 and is held to 255.
    const long long alpha = std::clamp(static_cast<long long>(opacity) * 255 / 100, 0LL, 255LL);
    return Gdiplus::Color(static_cast<Gdiplus::BYTE>(alpha), color.GetRed(), color.GetGreen(), color.GetBlue());
}

Gdiplus::BYTE AlphaOfOpacity(double opacity)
{
    // NaN and infinities survive trunc and give 0, so positive infinity is 0 and not 255. The
    // clamp must precede the cast, as converting an out-of-range double to a byte is undefined.
    const double alpha = std::trunc(opacity * 255.0 / 100.0);
    return std::isfinite(alpha) ? static_cast<Gdiplus::BYTE>(std::clamp(alpha, 0.0, 255.0)) : 0;
}

void CPropertySolidFill::Serialize(CXMLArchive& ar, int /*fileVersionMajor*/, int /*fileVersionMinor*/)
{
    ar.StartPropertyGroup(PROPGROUP_SOLID_FILL);
    ArchiveValue(ar, XMLAttributeVLT::Show, m_show);
    ArchiveValue(ar, XMLAttributeVLT::Opacity, m_opacity);
    ArchiveEnum(ar, XMLAttributeVLT::OutlineStyle, m_style, OUTLINE_STYLE_SOLID);
    ArchiveValue(ar, XMLAttributeVLT::Color, m_color);
    ar.EndPropertyGroup();
}
