#pragma once
// Property record of light sources of dungeon maps (item kind 28).
#include "gdiplus/GdiplusTypes.h"
#include "properties/ItemProperties.h"

class CLightSourceProperties : public CItemProperties {
public:
    static constexpr unsigned int FLAG_COLOR = 0x4;
    static constexpr unsigned int FLAG_INTENSITY = 0x8;
    static constexpr unsigned int FLAG_SPREAD = 0x10;
    static constexpr unsigned int FLAG_ROTATION = 0x20;
    static constexpr unsigned int FLAG_ANGLE = 0x40;
    static constexpr unsigned int FLAG_BEAM_WIDTH = 0x80;

    // The light-source defaults with every flag set.
    CLightSourceProperties();
    CLightSourceProperties(const CLightSourceProperties&) = default;  // memberwise
    ~CLightSourceProperties() override = default;

    CItemProperties* Clone() const override;
    // The guarded copy; a record of another kind is refused.
    void SetProperties(const CItemProperties* other) override;
    // Main and name flag words.
    void ResetFlags() override;
    // True when the names differ (the other's not empty) and every value is equal; the main flag
    // word is not compared. A record of another kind answers false.
    bool IsOnlyNameDif(const CItemProperties* other) const override;
    // Group "LightSourceProp": name, "LightBlocking", "Color", intensity "Opacity", spread
    // "Size" (double), beam width "Size" (int), "Rotation", "Angle".
    void Serialize(CXMLArchive& ar) override;

    // Name text and every value from the light-source defaults; no flag word changes.
    void SetProperties(const CDefaults& defaults);

    // The name, the main flag word, then each flagged value.
    CLightSourceProperties& operator=(const CLightSourceProperties& source);
    // Name text and flags and every value (colour on red, green, blue); not the main flag word.
    bool operator==(const CLightSourceProperties& other) const;
    bool operator!=(const CLightSourceProperties& other) const { return !(*this == other); }
    // Multi-selection merge into this record.
    CLightSourceProperties& operator+(const CLightSourceProperties& other);

    void SetColor(Gdiplus::Color color) { m_color = color; m_flags |= FLAG_COLOR; }
    void SetIntensity(int intensity) { m_intensity = intensity; m_flags |= FLAG_INTENSITY; }
    void SetSpread(double spread) { m_spread = spread; m_flags |= FLAG_SPREAD; }
    void SetRotation(double rotation) { m_rotation = rotation; m_flags |= FLAG_ROTATION; }
    void SetAngle(double angle) { m_angle = angle; m_flags |= FLAG_ANGLE; }
    void SetBeamWidth(int width) { m_beamWidth = width; m_flags |= FLAG_BEAM_WIDTH; }

    Gdiplus::Color GetColor() const { return m_color; }
    int GetIntensity() const { return m_intensity; }
    double GetSpread() const { return m_spread; }
    int GetBeamWidth() const { return m_beamWidth; }
    double GetRotation() const { return m_rotation; }
    double GetAngle() const { return m_angle; }

private:
    // Every value (colour on red, green, blue).
    bool HasSameValues(const CLightSourceProperties& other) const;

    Gdiplus::Color m_color;
    int m_intensity = 0;  // percent
    double m_spread = 0.0;
    int m_beamWidth = 0;
    double m_rotation = 0.0;  // degrees
    double m_angle = 0.0;  // degrees: the opening of the light
};
