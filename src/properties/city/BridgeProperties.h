#pragma once
// Property record of bridges (item kind 27): width, shading and colour, the deck texture, the
// planks, the railings with their own texture, and the posts. The bridge item and its panel read
// and write the fields directly.
#include "gdiplus/GdiplusTypes.h"
#include "properties/ItemProperties.h"
#include "properties/PropertyEnums.h"
#include "properties/PropertyTexture.h"

class CBridgeProperties : public CItemProperties {
public:
    static constexpr unsigned int FLAG_SIZE = 0x1;
    static constexpr unsigned int FLAG_COLOR = 0x2;
    static constexpr unsigned int FLAG_PLANKS_SHOW = 0x4;
    static constexpr unsigned int FLAG_PLANKS_WIDTH = 0x8;
    static constexpr unsigned int FLAG_RAILING_SHOW = 0x10;
    static constexpr unsigned int FLAG_RAILING_COLOR = 0x20;
    static constexpr unsigned int FLAG_RAILING_WIDTH = 0x40;
    static constexpr unsigned int FLAG_POSTS_SHOW = 0x80;
    static constexpr unsigned int FLAG_POSTS_SHAPE = 0x100;
    static constexpr unsigned int FLAG_PLANKS_AUTO_WIDTH = 0x200;
    static constexpr unsigned int FLAG_SHADOWING = 0x400;
    static constexpr unsigned int FLAG_POSTS_COLOR = 0x800;
    static constexpr unsigned int FLAG_PLANKS_COLOR = 0x1000;
    static constexpr unsigned int FLAG_POSTS_WIDTH = 0x2000;
    static constexpr unsigned int FLAG_POSTS_SHOW_OUTLINE = 0x4000;
    static constexpr unsigned int FLAG_POSTS_OUTLINE_COLOR = 0x8000;

    // The bridge defaults with every flag set.
    CBridgeProperties();
    CBridgeProperties(const CBridgeProperties&) = default;
    ~CBridgeProperties() override = default;

    CItemProperties* Clone() const override;
    // Refuses a record of another kind.
    void SetProperties(const CItemProperties* other) override;
    // Main, name and both texture flag words.
    void ResetFlags() override;
    // Clears main bit 0x1.
    void ClearSizeFlags() override;
    // True when the names differ (the other's not empty) and every value and both textures (with
    // their flag words) are equal; neither the main flag words nor uniform size are compared.
    bool IsOnlyNameDif(const CItemProperties* other) const override;
    // Group "BridgeProp": name, "LightBlocking", sixteen values (the railing show flag under
    // "RailingWidth" and the railing width under "RailingShow"), the deck and the railing
    // textures. Uniform size is not stored.
    void Serialize(CXMLArchive& ar) override;

    // The bridge defaults, an empty name text and uniform size false; no flag word changes.
    void SetProperties(const CDefaults& defaults);

    // Flag-guarded copy; uniform size is copied whatever the flags.
    CBridgeProperties& operator=(const CBridgeProperties& source);
    // Every value, both textures with their flag words, uniform size, the name text and flags;
    // not the main flag word.
    bool operator==(const CBridgeProperties& other) const;
    bool operator!=(const CBridgeProperties& other) const { return !(*this == other); }
    // The panel shows the size values in pixels (the document's default record of a drawing tool);
    // not stored.
    bool m_bShowSize = false;
    // Multi-selection merge into this record; uniform size stays set only where both are.
    CBridgeProperties& operator+(const CBridgeProperties& other);

    bool IsEditingAllowed(unsigned int bits) const { return (m_flags & bits) != 0; }

    // Whether the record was taken from a bridge whose width is the same along all its segments
    // (no flag bit).
    bool m_uniformSize = false;
    int m_size = 0;  // bit 0x1, pixels: the bridge's width
    bool m_shadowing = false;  // bit 0x400
    Gdiplus::Color m_color;  // bit 0x2
    CPropertyTexture m_texture;  // the deck
    bool m_planksShow = false;  // bit 0x4
    Gdiplus::Color m_planksColor;  // bit 0x1000
    int m_planksWidth = 0;  // bit 0x8
    bool m_planksAutoWidth = false;  // bit 0x200
    bool m_railingShow = false;  // bit 0x10
    Gdiplus::Color m_railingColor;  // bit 0x20
    int m_railingWidth = 0;  // bit 0x40
    CPropertyTexture m_railingTexture;
    bool m_postsShow = false;  // bit 0x80
    BridgePostShape m_postsShape = BRIDGE_POST_SHAPE_SQUARE;  // bit 0x100
    Gdiplus::Color m_postsColor;  // bit 0x800
    int m_postsWidth = 0;  // bit 0x2000
    bool m_postsShowOutline = false;  // bit 0x4000
    Gdiplus::Color m_postsOutlineColor;  // bit 0x8000

private:
    // Values compared by == and IsOnlyNameDif alike (uniform size and name aside).
    bool HasSameLooks(const CBridgeProperties& other) const;
};
