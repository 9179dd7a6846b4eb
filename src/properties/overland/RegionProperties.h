#pragma once
// Property records of regions (item kind 3) and of their twin, zones (item kind 19, in
// ZoneProperties.h): a soft edge, an outline, a fill and a texture, and no values of their own.
// Both kinds share every rule; they differ in their kind (and so their storage group) and in the
// defaults group they read.
#include "properties/ItemProperties.h"
#include "properties/PropertyOutline.h"
#include "properties/PropertySoftEdge.h"
#include "properties/PropertySolidFill.h"
#include "properties/PropertyTexture.h"

// The members and operations shared by the region and zone records.
class CRegionZoneProperties : public CItemProperties {
public:
    ~CRegionZoneProperties() override = default;

    // Main, name, soft edge, outline, outline texture, fill and texture flag words.
    void ResetFlags() override;
    // True when the names differ (the other's not empty) and every sub-record (with its flag
    // word) is equal; the main flag word is not compared. A record of another kind answers false.
    bool IsOnlyNameDif(const CItemProperties* other) const override;
    // Group named after the kind: name, "LightBlocking", soft edge, outline, fill, texture.
    void Serialize(CXMLArchive& ar) override;

    CPropertySoftEdge m_softEdge;  // the soft fading border of the fill
    CPropertyOutline m_outline;
    CPropertySolidFill m_fill;
    CPropertyTexture m_texture;

protected:
    explicit CRegionZoneProperties(ItemType type) : CItemProperties(type) {}
    CRegionZoneProperties(const CRegionZoneProperties&) = default;

    // The guarded copy: the name and every sub-record; the main flag word stays this record's.
    void CopyFrom(const CRegionZoneProperties& source);
    // The sub-records with their flag words, the name text and flags; not the main flag word.
    bool Equals(const CRegionZoneProperties& other) const;
    // The merge: the name bit is cleared and the sub-records merge; the main flag word has no
    // value bits and is left alone.
    void MergeWith(const CRegionZoneProperties& other);

private:
    bool HasSameSubRecords(const CRegionZoneProperties& other) const;
};

class CRegionProperties : public CRegionZoneProperties {
public:
    // The region defaults with every flag set.
    CRegionProperties();
    CRegionProperties(const CRegionProperties&) = default;  // memberwise
    ~CRegionProperties() override = default;

    CItemProperties* Clone() const override;
    // The guarded copy; a record of another kind is refused.
    void SetProperties(const CItemProperties* other) override;
    // The region defaults of the given factory defaults; no flag word changes.
    void SetProperties(const CDefaults& defaults);

    CRegionProperties& operator=(const CRegionProperties& source)
    {
        CopyFrom(source);
        return *this;
    }
    bool operator==(const CRegionProperties& other) const { return Equals(other); }
    bool operator!=(const CRegionProperties& other) const { return !Equals(other); }
    CRegionProperties& operator+(const CRegionProperties& other)
    {
        MergeWith(other);
        return *this;
    }
};
