#pragma once
// A tiled image from the artwork library, with its colour, angle, wrap and blend mode.
#include <wx/string.h>

#include "gdiplus/GdiplusTypes.h"
#include "properties/PropertyEnums.h"
#include "properties/PropertyFlags.h"

class CXMLArchive;

class CPropertyTexture {
public:
    static constexpr unsigned int FLAG_SHOW = 0x1;
    static constexpr unsigned int FLAG_SCALE = 0x2;
    static constexpr unsigned int FLAG_OPACITY = 0x4;
    static constexpr unsigned int FLAG_TEXTURE_NAME = 0x8;
    static constexpr unsigned int FLAG_COLOR = 0x10;
    static constexpr unsigned int FLAG_CATEGORY = 0x20;
    static constexpr unsigned int FLAG_ANGLE = 0x40;
    static constexpr unsigned int FLAG_WRAP = 0x80;
    static constexpr unsigned int FLAG_BLEND_MODE = 0x100;

    CPropertyTexture() = default;
    CPropertyTexture(const CPropertyTexture&) = default;

    // Guarded copy: the flag word whole, then each value whose bit is set in the source.
    CPropertyTexture& operator=(const CPropertyTexture& source);
    // Merge: a bit stays set only where both values agree (colour on red, green, blue; strings
    // by text; the angle exactly).
    CPropertyTexture& operator+(const CPropertyTexture& other);
    // Every value (colour on red, green, blue) and the flag words.
    bool operator==(const CPropertyTexture& other) const;

    // Several values at once, flags unchanged.
    void Set(bool show, int scale, int opacity, const wxString& textureName, const wxString& category,
        Gdiplus::Color color, double angle, bool wrap, BlendMode blendMode);

    bool GetShow() const { return m_show; }
    int GetScale() const { return m_scale; }
    int GetOpacity() const { return m_opacity; }
    wxString GetTextureName() const { return m_textureName; }
    wxString GetCategoryName() const { return m_category; }
    Gdiplus::Color GetColor() const { return m_color; }
    double GetAngle() const { return m_angle; }
    bool GetWrap() const { return m_wrap; }
    BlendMode GetBlendMode() const { return m_blendMode; }

    void SetShow(bool show) { m_show = show; m_flags |= FLAG_SHOW; }
    void SetScale(int scale) { m_scale = scale; m_flags |= FLAG_SCALE; }
    void SetOpacity(int opacity) { m_opacity = opacity; m_flags |= FLAG_OPACITY; }
    void SetTextureName(const wxString& name) { m_textureName = name; m_flags |= FLAG_TEXTURE_NAME; }
    void SetColor(Gdiplus::Color color) { m_color = color; m_flags |= FLAG_COLOR; }
    void SetCategoryName(const wxString& category) { m_category = category; m_flags |= FLAG_CATEGORY; }
    void SetAngle(double angle) { m_angle = angle; m_flags |= FLAG_ANGLE; }
    void SetWrap(bool wrap) { m_wrap = wrap; m_flags |= FLAG_WRAP; }
    void SetBlendMode(BlendMode mode) { m_blendMode = mode; m_flags |= FLAG_BLEND_MODE; }

    void ResetFlags() { m_flags = PROPERTY_FLAGS_RESET; }
    bool IsEditingAllowed(unsigned int bits) const { return (m_flags & bits) != 0; }

    // Group "TextureProp": "Show", "Scale", "Opacity", category "Text0", name "Text1", "Color",
    // "Angle", "TextureWrap" (read from 0.20), "ColorBlendMode" (read from 0.22; older files get
    // blend mode 1). Always stored and loaded, whether or not the application has a main frame.
    void Serialize(CXMLArchive& ar, int fileVersionMajor, int fileVersionMinor);

    unsigned int m_flags = PROPERTY_FLAGS_RESET;

private:
    bool m_show = false;
    bool m_wrap = false;
    int m_scale = 100;
    int m_opacity = 100;
    wxString m_category;
    wxString m_textureName;
    Gdiplus::Color m_color = Gdiplus::Color(0xFF000000U);
    double m_angle = 0.0;
    BlendMode m_blendMode = BLEND_MODE_ADDITIVE;
};
