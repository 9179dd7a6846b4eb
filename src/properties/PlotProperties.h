#pragma once
// Property record of plots of city maps (item kind 23): a fill, a texture and an outline, with no
// value of its own (no bit of the main flag word stands for a value). The items, panels and tool
// bars read and write the sub-records directly. Not a light-blocking kind.
#include "properties/ItemProperties.h"
#include "properties/PropertyOutline.h"
#include "properties/PropertySolidFill.h"
#include "properties/PropertyTexture.h"

class CPlotProperties : public CItemProperties {
public:
    // The plot defaults with every flag set.
    CPlotProperties();
    CPlotProperties(const CPlotProperties&) = default;  // memberwise
    ~CPlotProperties() override = default;

    CItemProperties* Clone() const override;
    // The guarded copy; a record of another kind is refused.
    void SetProperties(const CItemProperties* other) override;
    // Main, name, fill, texture, outline and outline texture flag words.
    void ResetFlags() override;
    // True when the names differ (the other's not empty) and the sub-records (with their flag
    // words) are equal; the main flag word is not compared.
    bool IsOnlyNameDif(const CItemProperties* other) const override;
    // Group "PlotProp": name, "LightBlocking", fill, outline, texture (stored in that order).
    void Serialize(CXMLArchive& ar) override;

    // The plot defaults of the given factory defaults; no flag word changes.
    void SetProperties(CDefaults defaults);

    // Flag-guarded copy of the name and the sub-records; the main flag word is not copied (the
    // target keeps its own), nor light blocking.
    CPlotProperties& operator=(const CPlotProperties& source);
    // The name text and flags and the sub-records with their flag words, and the whole main flag
    // word (all 64 bits); not light blocking.
    bool operator==(const CPlotProperties& other) const;
    bool operator!=(const CPlotProperties& other) const { return !(*this == other); }
    // Multi-selection merge of the name and the sub-records; the main flag word is left as it is.
    CPlotProperties& operator+(const CPlotProperties& other);

    CPropertySolidFill m_fill;
    CPropertyTexture m_texture;
    CPropertyOutline m_outline;

private:
    // The sub-records with their flag words.
    bool HasSameLooks(const CPlotProperties& other) const;
};
