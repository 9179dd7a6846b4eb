#pragma once
// The roof of buildings and wall towers: show, shading, size, light angle, colour and type.
#include "gdiplus/GdiplusTypes.h"
#include "properties/PropertyEnums.h"
#include "properties/PropertyFlags.h"

class CXMLArchive;

class CPropertyRoof {
public:
    static constexpr unsigned int FLAG_SHOW = 0x1;
    static constexpr unsigned int FLAG_SHADE = 0x2;
    static constexpr unsigned int FLAG_SHADE_ANGLE = 0x4;
    static constexpr unsigned int FLAG_SIZE = 0x8;
    static constexpr unsigned int FLAG_COLOR = 0x10;
    static constexpr unsigned int FLAG_TYPE = 0x20;

    CPropertyRoof() = default;
    CPropertyRoof(const CPropertyRoof&) = default;

    // Guarded copy: the flag word whole, then each value whose bit is set in the source.
    CPropertyRoof& operator=(const CPropertyRoof& source);
    // Merge: a bit stays set only where both values agree (colour on red, green, blue).
    CPropertyRoof& operator+(const CPropertyRoof& other);
    // Every value (colour on red, green, blue) and the flag words.
    bool operator==(const CPropertyRoof& other) const;

    // Several values at once, flags unchanged.
    void Set(bool show, Gdiplus::Color color, int size, bool shade, LightSourceAngle shadeAngle, RoofType type);

    bool GetShow() const { return m_show; }
    bool GetShade() const { return m_shade; }
    Gdiplus::Color GetColor() const { return m_color; }
    int GetSize() const { return m_size; }
    LightSourceAngle GetShadeAngle() const { return m_shadeAngle; }
    RoofType GetType() const { return m_type; }

    void SetShow(bool show) { m_show = show; m_flags |= FLAG_SHOW; }
    void SetShade(bool shade) { m_shade = shade; m_flags |= FLAG_SHADE; }
    void SetShadeAngle(LightSourceAngle angle) { m_shadeAngle = angle; m_flags |= FLAG_SHADE_ANGLE; }
    void SetSize(int size) { m_size = size; m_flags |= FLAG_SIZE; }
    void SetColor(Gdiplus::Color color) { m_color = color; m_flags |= FLAG_COLOR; }
    void SetType(RoofType type) { m_type = type; m_flags |= FLAG_TYPE; }

    void ResetFlags() { m_flags = PROPERTY_FLAGS_RESET; }
    bool IsEditingAllowed(unsigned int bits) const { return (m_flags & bits) != 0; }

    // Group "RoofProp": "Show", shade "AddShowShade", "ShadeAngle", "Size", "Color", "Type".
    void Serialize(CXMLArchive& ar, int fileVersionMajor, int fileVersionMinor);

private:
    // Set by the owner before use, but for the colour.
    bool m_show = false;
    bool m_shade = false;
    int m_size = 0;
    LightSourceAngle m_shadeAngle = LIGHT_SOURCE_ANGLE_TOP_LEFT;
    Gdiplus::Color m_color = Gdiplus::Color(0xFF000000U);
    RoofType m_type = ROOF_TYPE_GABLE;

public:
    unsigned int m_flags = PROPERTY_FLAGS_RESET;
};
