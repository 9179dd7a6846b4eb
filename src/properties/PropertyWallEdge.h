#pragma once
// The top edge of city walls and wall towers, with a texture of its own.
#include "gdiplus/GdiplusTypes.h"
#include "properties/PropertyEnums.h"
#include "properties/PropertyFlags.h"
#include "properties/PropertyTexture.h"

class CXMLArchive;

class CPropertyWallEdge {
public:
    static constexpr unsigned int FLAG_SHOW = 0x1;
    static constexpr unsigned int FLAG_SIZE = 0x2;
    static constexpr unsigned int FLAG_STYLE = 0x4;
    static constexpr unsigned int FLAG_COLOR = 0x8;
    static constexpr unsigned int FLAG_SHOW_OUTLINE = 0x10;
    static constexpr unsigned int FLAG_OUTLINE_COLOR = 0x20;

    CPropertyWallEdge() = default;
    CPropertyWallEdge(const CPropertyWallEdge&) = default;

    // Guarded copy of the wall edge's values, then the texture's guarded copy.
    CPropertyWallEdge& operator=(const CPropertyWallEdge& source);
    // Merge of the values (colours on red, green, blue), then the texture merge.
    CPropertyWallEdge& operator+(const CPropertyWallEdge& other);
    // Every value, the texture and the flag words.
    bool operator==(const CPropertyWallEdge& other) const;

    // Several values at once; the texture arrives by its guarded copy; flags unchanged.
    void Set(bool show, int size, WallEdgeStyle style, Gdiplus::Color color, const CPropertyTexture& texture,
        bool showOutline, Gdiplus::Color outlineColor);

    bool GetShow() const { return m_show; }
    int GetSize() const { return m_size; }
    WallEdgeStyle GetShape() const { return m_style; }
    Gdiplus::Color GetColor() const { return m_color; }
    CPropertyTexture GetTexture() const { return m_texture; }
    bool GetShowOutline() const { return m_showOutline; }
    Gdiplus::Color GetOutlineColor() const { return m_outlineColor; }

    void SetShow(bool show) { m_show = show; m_flags |= FLAG_SHOW; }
    void SetSize(int size) { m_size = size; m_flags |= FLAG_SIZE; }
    void SetShape(WallEdgeStyle style) { m_style = style; m_flags |= FLAG_STYLE; }
    void SetColor(Gdiplus::Color color) { m_color = color; m_flags |= FLAG_COLOR; }
    void SetShowOutline(bool show) { m_showOutline = show; m_flags |= FLAG_SHOW_OUTLINE; }
    void SetOutlineColor(Gdiplus::Color color) { m_outlineColor = color; m_flags |= FLAG_OUTLINE_COLOR; }
    // Guarded assignment of the texture; the wall edge's flag word is not changed.
    void SetTexture(const CPropertyTexture& texture) { m_texture = texture; }

    // The wall edge's own flag word only, not its texture's.
    void ResetFlags() { m_flags = PROPERTY_FLAGS_RESET; }
    bool IsEditingAllowed(unsigned int bits) const { return (m_flags & bits) != 0; }

    // Group "WallEdgeProp": "Show", "Size", "WallEdgeStyle", "Color", "WallEdgeShowOutline",
    // "WallEdgeOutlineColor", then the texture's group inside it.
    void Serialize(CXMLArchive& ar, int fileVersionMajor, int fileVersionMinor);

private:
    // Set by the owner before use, but for the colours.
    bool m_show = false;
    int m_size = 0;
    WallEdgeStyle m_style = WALL_EDGE_STYLE_FLAT;
    Gdiplus::Color m_color = Gdiplus::Color(0xFF000000U);
    CPropertyTexture m_texture;
    bool m_showOutline = false;
    Gdiplus::Color m_outlineColor = Gdiplus::Color(0xFF000000U);

public:
    unsigned int m_flags = PROPERTY_FLAGS_RESET;
};
