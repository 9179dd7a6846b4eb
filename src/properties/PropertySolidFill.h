#pragma once
// An area fill colour with its opacity and style.
#include "gdiplus/GdiplusTypes.h"
#include "properties/PropertyEnums.h"
#include "properties/PropertyFlags.h"

class CXMLArchive;

class CPropertySolidFill {
public:
    static constexpr unsigned int FLAG_SHOW = 0x1;
    static constexpr unsigned int FLAG_OPACITY = 0x2;
    static constexpr unsigned int FLAG_COLOR = 0x4;
    static constexpr unsigned int FLAG_STYLE = 0x8;

    CPropertySolidFill() = default;
    CPropertySolidFill(const CPropertySolidFill&) = default;

    // Guarded copy: the flag word whole, then each value whose bit is set in the source.
    CPropertySolidFill& operator=(const CPropertySolidFill& source);
    // Merge: a bit stays set only where both values agree (colour on red, green, blue).
    CPropertySolidFill& operator+(const CPropertySolidFill& other);
    // Every value (colour on red, green, blue) and the flag words.
    bool operator==(const CPropertySolidFill& other) const;
    bool operator!=(const CPropertySolidFill& other) const { return !(*this == other); }

    // Several values at once, flags unchanged (used when defaults are applied).
    void Set(bool show, int opacity, Gdiplus::Color color, OutlineStyle style);

    bool GetShow() const { return m_show; }
    int GetOpacity() const { return m_opacity; }
    Gdiplus::Color GetColor() const { return m_color; }
    OutlineStyle GetStyle() const { return m_style; }
    // The colour's red, green and blue with alpha := opacity x 255 / 100 (integer part).
    Gdiplus::Color GetColorWithAlpha() const;

    void SetShow(bool show) { m_show = show; m_flags |= FLAG_SHOW; }
    void SetOpacity(int opacity) { m_opacity = opacity; m_flags |= FLAG_OPACITY; }
    void SetColor(Gdiplus::Color color) { m_color = color; m_flags |= FLAG_COLOR; }
    void SetStyle(OutlineStyle style) { m_style = style; m_flags |= FLAG_STYLE; }

    void ResetFlags() { m_flags = PROPERTY_FLAGS_RESET; }
    bool IsEditingAllowed(unsigned int bits) const { return (m_flags & bits) != 0; }

    // Group "SolidFillProp": "Show", "Opacity", "OutlineStyle", "Color".
    void Serialize(CXMLArchive& ar, int fileVersionMajor, int fileVersionMinor);

    unsigned int m_flags = PROPERTY_FLAGS_RESET;

private:
    bool m_show = true;
    OutlineStyle m_style = OUTLINE_STYLE_SOLID;
    int m_opacity = 100;
    Gdiplus::Color m_color = Gdiplus::Color(0xFFFFFFFFU);
};

// Colour with the alpha of a percentage opacity (integer part of opacity x 255 / 100, kept to
// 0..255); shared by the fill and the outline.
Gdiplus::Color ColorWithOpacity(Gdiplus::Color color, int opacity);
// The alpha of a percentage opacity: integer part of opacity x 255 / 100, kept to 0..255 (a
// number that is none gives 0). Opacities come from files unchecked, so no caller multiplies them
// as integers.
Gdiplus::BYTE AlphaOfOpacity(double opacity);
