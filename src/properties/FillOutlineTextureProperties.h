#pragma once
// The common part of the structure, plot and shape records: a fill, a texture and an outline,
// with no value of their own (no bit of the main flag word stands for a value), stored alike.
// The kinds differ in their item kind, their defaults and (the plot) their comparison.
#include "properties/ItemProperties.h"
#include "properties/PropertyOutline.h"
#include "properties/PropertySolidFill.h"
#include "properties/PropertyTexture.h"

class CFillOutlineTextureProperties : public CItemProperties {
public:
    // Main, name, fill, texture, outline and outline texture flag words.
    void ResetFlags() override;
    // Group of the kind: name, "LightBlocking", fill, outline, texture (stored in that order).
    void Serialize(CXMLArchive& ar) override;

    CPropertySolidFill m_fill;
    CPropertyTexture m_texture;
    CPropertyOutline m_outline;

protected:
    explicit CFillOutlineTextureProperties(ItemType type) : CItemProperties(type) {}
    CFillOutlineTextureProperties(const CFillOutlineTextureProperties&) = default;

    // Flag-guarded copy of the name and the sub-records; the main flag word is not copied (the
    // target keeps its own), nor light blocking.
    void CopyLooks(const CFillOutlineTextureProperties& source);
    // The sub-records with their flag words.
    bool HasSameLooks(const CFillOutlineTextureProperties& other) const;
    // Multi-selection merge of the name and the sub-records; the main flag word is left as it is.
    void MergeLooks(const CFillOutlineTextureProperties& other);
    // True when the names differ (the other's not empty) and the sub-records are equal.
    bool IsOnlyNameDifFrom(const CFillOutlineTextureProperties& other) const;
    // The sub-records from a group of the factory defaults; the outline is always shown.
    void SetLooks(int outlineSize, OutlineStyle outlineStyle, Gdiplus::Color outlineColor, int outlineOpacity,
        bool textureShow, int textureScale, int textureOpacity, const wxString& textureName,
        const wxString& textureCategory, Gdiplus::Color textureColor, double textureAngle, bool fillShow,
        int fillOpacity, Gdiplus::Color fillColor, OutlineStyle fillStyle);
};
