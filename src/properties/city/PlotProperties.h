#pragma once
// Property record of plots of city maps (item kind 23). Not a light-blocking kind.
#include "properties/FillOutlineTextureProperties.h"

class CPlotProperties : public CFillOutlineTextureProperties {
public:
    // The plot defaults with every flag set.
    CPlotProperties();
    CPlotProperties(const CPlotProperties&) = default;  // memberwise
    ~CPlotProperties() override = default;

    CItemProperties* Clone() const override;
    // The guarded copy; a record of another kind is refused.
    void SetProperties(const CItemProperties* other) override;
    // True when the names differ (the other's not empty) and the sub-records (with their flag
    // words) are equal; the main flag word is not compared.
    bool IsOnlyNameDif(const CItemProperties* other) const override;

    // The plot defaults of the given factory defaults; no flag word changes.
    void SetProperties(const CDefaults& defaults);

    // Flag-guarded copy of the name and the sub-records; the main flag word is not copied (the
    // target keeps its own), nor light blocking.
    CPlotProperties& operator=(const CPlotProperties& source);
    // The name text and flags, the sub-records with their flag words and the main flag word;
    // not light blocking.
    bool operator==(const CPlotProperties& other) const;
    bool operator!=(const CPlotProperties& other) const { return !(*this == other); }
    // Multi-selection merge of the name and the sub-records; the main flag word is left as it is.
    CPlotProperties& operator+(const CPlotProperties& other);
};
