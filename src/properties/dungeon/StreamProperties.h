#pragma once
// Property record of streams (item kind 18): a watercourse drawn as a band whose width runs from
// a start width to an end width along each segment, with an edge (the outline) and a soft edge.
// The stream item, panel and tool bar read and write the fields directly. Not a light-blocking
// kind.
#include "properties/ItemProperties.h"
#include "properties/PropertyOutline.h"
#include "properties/PropertySoftEdge.h"
#include "properties/PropertySolidFill.h"
#include "properties/PropertyTexture.h"

class CStreamProperties : public CItemProperties {
public:
    static constexpr unsigned int FLAG_SIZE = 0x1;
    static constexpr unsigned int FLAG_END_SIZE = 0x2;

    // The stream defaults with every flag set.
    CStreamProperties();
    CStreamProperties(const CStreamProperties&) = default;  // memberwise
    ~CStreamProperties() override = default;

    CItemProperties* Clone() const override;
    // The guarded copy; a record of another kind is refused.
    void SetProperties(const CItemProperties* other) override;
    // Main, name, fill, outline, outline texture, texture and soft edge flag words.
    void ResetFlags() override;
    // Clears bits 0x1 and 0x2 (both widths).
    void ClearSizeFlags() override;
    // True when the names differ (the other's not empty) and both widths, every sub-record (with
    // its flag word) and the whole main flag word are equal; neither uniform size nor light
    // blocking is compared.
    bool IsOnlyNameDif(const CItemProperties* other) const override;
    // Group "StreamProp": name, "LightBlocking", "Size" (start width), "Size" again (end width,
    // read from 0.19; older files get the start width), outline, fill, texture, soft edge.
    void Serialize(CXMLArchive& ar) override;

    // The stream defaults of the given factory defaults; no flag word changes.
    void SetProperties(const CDefaults& defaults);

    // Flag-guarded copy; uniform size copied whatever the flags; light blocking never.
    CStreamProperties& operator=(const CStreamProperties& source);
    // Both widths, the sub-records with their flag words, the whole main flag word (all 64
    // bits), uniform size, the name text and flags; not light blocking.
    bool operator==(const CStreamProperties& other) const;
    bool operator!=(const CStreamProperties& other) const { return !(*this == other); }
    // The panel shows the size values in pixels (the document's default record of a drawing tool);
    // not stored.
    bool m_bShowSize = false;
    // Multi-selection merge into this record (uniform size is not merged; bit 0x80000000 is left
    // as it is).
    CStreamProperties& operator+(const CStreamProperties& other);

    bool IsEditingAllowed(unsigned int bits) const { return (m_flags & bits) != 0; }

    int m_size = 0;  // 0x1: start width
    int m_endSize = 0;  // 0x2: end width
    // Beside the outline: the stream's bounds read both on every hit test.
    CPropertySoftEdge m_softEdge;
    CPropertyOutline m_outline;  // the stream's edge
    CPropertySolidFill m_fill;  // the water
    CPropertyTexture m_texture;
    // Whether start and end widths are the same along all segments (no flag bit; set by the
    // stream item when it hands out its record).
    bool m_uniformSize = false;

private:
    // Both widths and the sub-records with their flag words.
    bool HasSameLooks(const CStreamProperties& other) const;
};
