#pragma once
// Property record of zones (item kind 19): the twin of the region record, reading the zone
// defaults.
#include "properties/overland/RegionProperties.h"

class CZoneProperties : public CRegionZoneProperties {
public:
    // The zone defaults with every flag set.
    CZoneProperties();
    CZoneProperties(const CZoneProperties&) = default;  // memberwise
    ~CZoneProperties() override = default;

    CItemProperties* Clone() const override;
    // The guarded copy; a record of another kind is refused.
    void SetProperties(const CItemProperties* other) override;
    // The zone defaults of the given factory defaults; no flag word changes.
    void SetProperties(const CDefaults& defaults);

    CZoneProperties& operator=(const CZoneProperties& source)
    {
        CopyFrom(source);
        return *this;
    }
    bool operator==(const CZoneProperties& other) const { return Equals(other); }
    bool operator!=(const CZoneProperties& other) const { return !Equals(other); }
    CZoneProperties& operator+(const CZoneProperties& other)
    {
        MergeWith(other);
        return *this;
    }
};
