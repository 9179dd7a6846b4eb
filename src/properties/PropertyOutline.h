#pragma once
// A stroke (show, size, style, colour, opacity) with a texture of its own.
#include <wx/string.h>

#include "gdiplus/GdiplusTypes.h"
#include "properties/PropertyEnums.h"
#include "properties/PropertyFlags.h"
#include "properties/PropertyTexture.h"

class CXMLArchive;

class CPropertyOutline {
public:
    static constexpr unsigned int FLAG_SIZE = 0x1;
    static constexpr unsigned int FLAG_STYLE = 0x2;
    static constexpr unsigned int FLAG_COLOR = 0x4;
    static constexpr unsigned int FLAG_OPACITY = 0x8;
    static constexpr unsigned int FLAG_SHOW = 0x10;

    CPropertyOutline() = default;
    CPropertyOutline(const CPropertyOutline&) = default;

    // Guarded copy of the outline's values, then the texture's own guarded copy.
    CPropertyOutline& operator=(const CPropertyOutline& source);
    // Merge of the outline's values, then the texture merge.
    CPropertyOutline& operator+(const CPropertyOutline& other);
    // The outline values (colour on red, green, blue), the textures, the flag words.
    bool operator==(const CPropertyOutline& other) const;
    bool operator!=(const CPropertyOutline& other) const { return !(*this == other); }

    // The five outline values, and the texture reset to show false, scale 100, opacity 100, the
    // given name and category, colour 0x00000000, angle 0, wrap false, blend mode 1. No flag
    // word changes.
    void Set(bool show, int size, OutlineStyle style, Gdiplus::Color color, int opacity,
        const wxString& textureName, const wxString& category);

    bool GetShow() const { return m_show; }
    int GetSize() const { return m_size; }
    OutlineStyle GetStyle() const { return m_style; }
    Gdiplus::Color GetColor() const { return m_color; }
    int GetOpacity() const { return m_opacity; }
    // The colour with the alpha of the outline opacity.
    Gdiplus::Color GetColorWithAlpha() const;
    CPropertyTexture GetTexture() const { return m_texture; }

    void SetShow(bool show) { m_show = show; m_flags |= FLAG_SHOW; }
    void SetSize(int size) { m_size = size; m_flags |= FLAG_SIZE; }
    void SetStyle(OutlineStyle style) { m_style = style; m_flags |= FLAG_STYLE; }
    void SetColor(Gdiplus::Color color) { m_color = color; m_flags |= FLAG_COLOR; }
    void SetOpacity(int opacity) { m_opacity = opacity; m_flags |= FLAG_OPACITY; }
    // Guarded assignment of the texture: only its flagged values arrive; the outline's flag word
    // is not changed.
    void SetTexture(const CPropertyTexture& texture) { m_texture = texture; }

    // The outline's flag word and its texture's.
    void ResetFlags()
    {
        m_flags = PROPERTY_FLAGS_RESET;
        m_texture.ResetFlags();
    }
    bool IsEditingAllowed(unsigned int bits) const { return (m_flags & bits) != 0; }

    // Group "OutlineProp": "Show", "Size", "Opacity", "Color", "OutlineStyle", then the texture's
    // group inside it.
    void Serialize(CXMLArchive& ar, int fileVersionMajor, int fileVersionMinor);

    unsigned int m_flags = PROPERTY_FLAGS_RESET;

private:
    // Show, size, style and opacity are set by the owner before use.
    bool m_show = false;
    int m_size = 1;
    OutlineStyle m_style = OUTLINE_STYLE_SOLID;
    Gdiplus::Color m_color = Gdiplus::Color(0xFF000000U);
    int m_opacity = 100;
    CPropertyTexture m_texture;
};
