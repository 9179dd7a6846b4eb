#pragma once
// Property record of legends (item kind 32): whether the legend shows the text labels of its
// entries, the font and alignment of those labels, and the box's fill, texture and border. Not a
// light-blocking kind.
#include "properties/ItemProperties.h"
#include "properties/PropertyEnums.h"
#include "properties/PropertyFont.h"
#include "properties/PropertyOutline.h"
#include "properties/PropertySolidFill.h"
#include "properties/PropertyTexture.h"

class CLegendProperties : public CItemProperties {
public:
    static constexpr unsigned int FLAG_LABEL_SHOW = 0x1;
    static constexpr unsigned int FLAG_FONT_ALIGNMENT = 0x2;
    // What a loaded alignment outside its range becomes (the kind's default).
    static constexpr AlignH DEFAULT_FONT_ALIGNMENT = ALIGN_H_LEFT;

    // The legend defaults with every flag set.
    CLegendProperties();
    CLegendProperties(const CLegendProperties&) = default;  // memberwise
    ~CLegendProperties() override = default;

    CItemProperties* Clone() const override;
    // The guarded copy; a record of another kind is refused.
    void SetProperties(const CItemProperties* other) override;
    // Main, name, font, fill, texture, border and border texture flag words.
    void ResetFlags() override;
    // True when the names differ (the other's not empty) and every value, every sub-record (with
    // its flag word) and the whole main flag word are equal.
    bool IsOnlyNameDif(const CItemProperties* other) const override;
    // Group "LegendProp": name, "LightBlocking", label show as "Show", "AlignH", font, fill,
    // texture, border.
    void Serialize(CXMLArchive& ar) override;

    // The legend defaults of the given factory defaults, the name text included; no flag word
    // changes.
    void SetProperties(const CDefaults& defaults);

    // Flag-guarded copy (light blocking is not copied).
    CLegendProperties& operator=(const CLegendProperties& source);
    // Every value, the sub-records with their flag words, the name text and flags; not the main
    // flag word nor light blocking.
    bool operator==(const CLegendProperties& other) const;
    bool operator!=(const CLegendProperties& other) const;
    // Multi-selection merge into this record (bit 0x80000000 is left as it is).
    CLegendProperties& operator+(const CLegendProperties& other);

    bool GetLabelShow() const { return m_labelShow; }
    void SetLabelShow(bool show)
    {
        m_labelShow = show;
        m_flags |= FLAG_LABEL_SHOW;
    }
    AlignH GetFontAlignment() const { return m_fontAlignment; }
    void SetFontAlignment(AlignH alignment)
    {
        m_fontAlignment = alignment;
        m_flags |= FLAG_FONT_ALIGNMENT;
    }
    CPropertyFont GetFontProperties() const { return m_font; }
    CPropertySolidFill GetFillProperties() const { return m_fill; }
    CPropertyTexture GetTextureProperties() const { return m_texture; }
    CPropertyOutline GetBorderProperties() const { return m_border; }
    // Each sub-record's guarded assignment: its flag word becomes the argument's, only flagged
    // values arrive.
    void SetFontProperties(const CPropertyFont& font) { m_font = font; }
    void SetFillProperties(const CPropertySolidFill& fill) { m_fill = fill; }
    void SetTextureProperties(const CPropertyTexture& texture) { m_texture = texture; }
    void SetBorderProperties(const CPropertyOutline& border) { m_border = border; }

private:
    // Every value and sub-record (not the name, light blocking or the main flag word).
    bool HasSameLooks(const CLegendProperties& other) const;

    bool m_labelShow = true;  // 0x1: show the text labels of the entries
    CPropertyFont m_font;  // font of the entry labels
    AlignH m_fontAlignment = DEFAULT_FONT_ALIGNMENT;  // 0x2
    CPropertySolidFill m_fill;  // fill of the legend box
    CPropertyTexture m_texture;
    CPropertyOutline m_border;  // frame of the legend box
};
