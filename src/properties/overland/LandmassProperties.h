#pragma once
// Property record of landmasses (item kind 2): overall opacity, coastline, land fill, inner
// stroke, texture and background image. The landmass item, its panel, presets, themes and undo
// snapshots read and write the fields directly.
#include "properties/ItemProperties.h"
#include "properties/PropertyImage.h"
#include "properties/PropertyOutline.h"
#include "properties/PropertyShadow.h"
#include "properties/PropertySolidFill.h"
#include "properties/PropertyTexture.h"

class CLandmassProperties : public CItemProperties {
public:
    // Main flag bit of the opacity.
    static constexpr unsigned int FLAG_OPACITY = 0x1;

    // The landmass defaults with every flag set.
    CLandmassProperties();
    CLandmassProperties(const CLandmassProperties&) = default;  // memberwise
    ~CLandmassProperties() override = default;

    CItemProperties* Clone() const override;
    // The guarded copy; a record of another kind is refused.
    void SetProperties(const CItemProperties* other) override;
    // Main, name, outline, outline texture, fill, inner stroke, texture and image flag words.
    void ResetFlags() override;
    // Group "LandmassProp": name, "LightBlocking", "Opacity", outline, inner stroke, fill,
    // texture, image (the inner stroke is stored before the fill).
    void Serialize(CXMLArchive& ar) override;

    // The landmass defaults of the given factory defaults; no flag word changes.
    void SetProperties(const CDefaults& defaults);

    // Whether the incoming record only renames the landmass: false when its name is empty, or
    // when both names and name flag words are equal; otherwise true when every value and every
    // sub-record (with its flag word) is equal. The main flag word is not compared. Asked through
    // the base interface (a pointer) a landmass record always answers false.
    bool IsOnlyNameDif(CLandmassProperties other) const;
    using CItemProperties::IsOnlyNameDif;

    // Flag-guarded copy.
    CLandmassProperties& operator=(const CLandmassProperties& source);
    // Every value, the sub-records with their flag words, the name text and flags; not the main
    // flag word.
    bool operator==(const CLandmassProperties& other) const;
    bool operator!=(const CLandmassProperties& other) const { return !(*this == other); }
    // Multi-selection merge into this record.
    CLandmassProperties& operator+(const CLandmassProperties& other);

    bool IsEditingAllowed(unsigned int bits) const { return (m_flags & bits) != 0; }

    int m_opacity = 100;  // main bit 0x1: percent, the whole landmass drawing
    CPropertyOutline m_outline;  // the coastline
    CPropertySolidFill m_fill;  // the land colour
    CPropertyShadow m_shadow;  // the inner stroke along the coast
    CPropertyTexture m_texture;
    CPropertyImage m_image;  // the background image

private:
    // Opacity and the sub-records with their flag words.
    bool HasSameLooks(const CLandmassProperties& other) const;
};
