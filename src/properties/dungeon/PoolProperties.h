#pragma once
// Property record of pools (item kind 12): a water area with a fill, texture, soft edge and
// shore edge, and a whole wall record for the walls drawn around it when the walls' Show is
// set. No bit of the main flag word stands for a value; copy and merge leave that word alone.
// The items, panels and tool bars read and write the fields directly. Not a light-blocking kind.
#include "properties/ItemProperties.h"
#include "properties/PropertyEdge.h"
#include "properties/PropertySoftEdge.h"
#include "properties/PropertySolidFill.h"
#include "properties/PropertyTexture.h"
#include "properties/dungeon/WallProperties.h"

class CPoolProperties : public CItemProperties {
public:
    // The pool defaults with every flag set; walls of the pool wall width.
    CPoolProperties();
    CPoolProperties(const CPoolProperties&) = default;  // memberwise, the walls included
    ~CPoolProperties() override = default;

    CItemProperties* Clone() const override;
    // The guarded copy; a record of another kind is refused.
    void SetProperties(const CItemProperties* other) override;
    // Main, name, fill, texture and soft edge flag words, the shore edge's own flag word (not
    // its outline's nor that outline's texture's), and everything the walls' own reset covers.
    void ResetFlags() override;
    // True when the names differ (the other's not empty) and the sub-records (with their flag
    // words) and the walls (by their comparison) are equal; neither the main flag word nor light
    // blocking is compared.
    bool IsOnlyNameDif(const CItemProperties* other) const override;
    // Group "PoolProp": name, "LightBlocking", shore edge, fill, texture, the walls' own group,
    // soft edge (read from 0.19).
    void Serialize(CXMLArchive& ar) override;

    // The pool defaults of the given factory defaults; no flag word changes.
    void SetProperties(const CDefaults& defaults);

    // Flag-guarded copy of the name, the sub-records and the walls; the main flag word is not
    // copied (the target keeps its own), nor light blocking.
    CPoolProperties& operator=(const CPoolProperties& source);
    // The name text and flags, the sub-records with their flag words and the walls by their
    // comparison; not the main flag word nor light blocking.
    bool operator==(const CPoolProperties& other) const;
    bool operator!=(const CPoolProperties& other) const;
    // Multi-selection merge of the name, the sub-records and the walls; the main flag word is
    // left as it is.
    CPoolProperties& operator+(const CPoolProperties& other);

    CWallProperties m_walls;  // drawn around the pool only when the walls' Show is set
    CPropertySolidFill m_fill;  // the water
    CPropertyTexture m_texture;
    CPropertySoftEdge m_softEdge;
    CPropertyEdge m_shoreEdge;

private:
    // The sub-records and the walls (not the name).
    bool HasSameLooks(const CPoolProperties& other) const;
};
