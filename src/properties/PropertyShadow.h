#pragma once
// A drop shadow: show, size, opacity and colour.
#include "gdiplus/GdiplusTypes.h"
#include "properties/PropertyFlags.h"

class CXMLArchive;

class CPropertyShadow {
public:
    static constexpr unsigned int FLAG_SHOW = 0x1;
    static constexpr unsigned int FLAG_SIZE = 0x2;
    static constexpr unsigned int FLAG_OPACITY = 0x4;
    static constexpr unsigned int FLAG_COLOR = 0x8;

    CPropertyShadow() = default;
    CPropertyShadow(const CPropertyShadow&) = default;

    // Guarded copy: the flag word whole, then each value whose bit is set in the source.
    CPropertyShadow& operator=(const CPropertyShadow& source);
    // Merge: a bit stays set only where both values agree (colour on red, green, blue).
    CPropertyShadow& operator+(const CPropertyShadow& other);
    // Every value (colour on red, green, blue) and the flag words.
    bool operator==(const CPropertyShadow& other) const;

    // Several values at once, flags unchanged.
    void Set(bool show, int size, int opacity, Gdiplus::Color color);

    bool GetShow() const { return m_show; }
    int GetSize() const { return m_size; }
    int GetOpacity() const { return m_opacity; }
    Gdiplus::Color GetColor() const { return m_color; }

    void SetShow(bool show) { m_show = show; m_flags |= FLAG_SHOW; }
    void SetSize(int size) { m_size = size; m_flags |= FLAG_SIZE; }
    void SetOpacity(int opacity) { m_opacity = opacity; m_flags |= FLAG_OPACITY; }
    void SetColor(Gdiplus::Color color) { m_color = color; m_flags |= FLAG_COLOR; }

    void ResetFlags() { m_flags = PROPERTY_FLAGS_RESET; }
    bool IsEditingAllowed(unsigned int bits) const { return (m_flags & bits) != 0; }

    // Group "ShadowProp": "Show", "Size", "Opacity", "Color".
    void Serialize(CXMLArchive& ar, int fileVersionMajor, int fileVersionMinor);

    unsigned int m_flags = PROPERTY_FLAGS_RESET;

private:
    bool m_show = true;
    int m_size = 5;
    int m_opacity = 100;
    Gdiplus::Color m_color = Gdiplus::Color(0xFFFFFFFFU);
};
