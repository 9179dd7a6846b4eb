#pragma once
// Property record of text labels (item kind 33): the font, the opacity of the whole label,
// whether the letters are filled, the alignment of the lines, where a label that follows a path
// sits, an outline and a stroke around the letters, and a background shape with its own fill and
// outline. The name is stored and loaded, but takes no part in assignment, comparison or merge.
// Not a light-blocking kind.
#include "properties/ItemProperties.h"
#include "properties/PropertyEnums.h"
#include "properties/PropertyFont.h"
#include "properties/PropertyOutline.h"
#include "properties/PropertyShadow.h"
#include "properties/PropertySolidFill.h"

class CLabelProperties : public CItemProperties {
public:
    static constexpr unsigned int FLAG_OPACITY = 0x1;
    // 0x2 stands for no value.
    static constexpr unsigned int FLAG_ALIGNMENT = 0x4;
    static constexpr unsigned int FLAG_PATH_POSITION = 0x8;
    static constexpr unsigned int FLAG_BACKGROUND_SHAPE = 0x10;
    static constexpr unsigned int FLAG_FONT_COLOR_SHOW = 0x20;
    // What loaded values outside their range become (the kind's defaults).
    static constexpr AlignH DEFAULT_ALIGNMENT = ALIGN_H_LEFT;
    static constexpr AlignV DEFAULT_PATH_POSITION = ALIGN_V_CENTER;
    static constexpr BackgroundShape DEFAULT_BACKGROUND_SHAPE = BACKGROUND_SHAPE_ROUNDED;

    // The label defaults with every flag set.
    CLabelProperties();
    CLabelProperties(const CLabelProperties&) = default;  // memberwise, the name included
    ~CLabelProperties() override = default;

    CItemProperties* Clone() const override;
    // The guarded copy; a record of another kind is refused.
    void SetProperties(const CItemProperties* other) override;
    // Main and name flag words, the stroke, text outline and its texture, font, background fill,
    // background outline and its texture.
    void ResetFlags() override;
    // (IsOnlyNameDif is not overridden: a label never differs only in its name. ClearSizeFlags is
    // not overridden either.)
    // Group "LabelProp": name, "LightBlocking", "Opacity", "AlignH", "AlignV", "BackgroundShape"
    // (read from 0.26), font colour show as "Show" (read from 0.27), font, text outline, stroke,
    // background fill and background outline (both read from 0.26).
    void Serialize(CXMLArchive& ar) override;

    // The label defaults of the given factory defaults; the name and the flag words are left
    // alone.
    void SetProperties(const CDefaults& defaults);

    // Flag-guarded copy: the main flag word whole, the values under their bits, the sub-records
    // by their own guarded copy; the name (text and flag word) is never touched, light blocking
    // never copied.
    CLabelProperties& operator=(const CLabelProperties& source);
    // Every value, the sub-records with their flag words and the whole main flag word; not the
    // name nor light blocking.
    bool operator==(const CLabelProperties& other) const;
    // Whether the records differ in a field that typing into a label keeps the focus for: the
    // font colour shown, opacity, font size, letter outline size and opacity, stroke size and
    // opacity, background fill opacity or background outline size.
    bool IsEditPropertyDifference(const CLabelProperties& other) const;
    bool operator!=(const CLabelProperties& other) const { return !(*this == other); }
    // Multi-selection merge into this record; the name's flag word is left unchanged, and so is
    // bit 0x80000000.
    CLabelProperties& operator+(const CLabelProperties& other);

    bool GetFontColorShow() const { return m_fontColorShow; }
    void SetFontColorShow(bool show)
    {
        m_fontColorShow = show;
        m_flags |= FLAG_FONT_COLOR_SHOW;
    }
    int GetOpacity() const { return m_opacity; }
    void SetOpacity(int opacity)
    {
        m_opacity = opacity;
        m_flags |= FLAG_OPACITY;
    }
    AlignH GetAlignment() const { return m_alignment; }
    void SetAlignment(AlignH alignment)
    {
        m_alignment = alignment;
        m_flags |= FLAG_ALIGNMENT;
    }
    AlignV GetPathPosition() const { return m_pathPosition; }
    void SetPathPosition(AlignV position)
    {
        m_pathPosition = position;
        m_flags |= FLAG_PATH_POSITION;
    }
    BackgroundShape GetBackgroundShape() const { return m_backgroundShape; }
    void SetBackgroundShape(BackgroundShape shape)
    {
        m_backgroundShape = shape;
        m_flags |= FLAG_BACKGROUND_SHAPE;
    }
    CPropertySolidFill GetBackgroundFill() const { return m_backgroundFill; }
    // The fill's guarded assignment: its flag word becomes the argument's, only flagged values
    // arrive.
    void SetBackgroundFill(const CPropertySolidFill& fill) { m_backgroundFill = fill; }
    CPropertyOutline GetBackgroundOutline() const { return m_backgroundOutline; }
    // The outline's guarded assignment (its texture by the texture's).
    void SetBackgroundOutline(const CPropertyOutline& outline) { m_backgroundOutline = outline; }

    CPropertyShadow m_stroke;  // the stroke around the letters; its size is the spread
    CPropertyOutline m_textOutline;  // the outline of the letters
    CPropertyFont m_font;

private:
    bool m_fontColorShow = true;  // 0x20: the letters are filled with the font colour
    int m_opacity = 100;  // 0x1: opacity of the whole label, percent
    AlignH m_alignment = DEFAULT_ALIGNMENT;  // 0x4: alignment of the text lines
    AlignV m_pathPosition = DEFAULT_PATH_POSITION;  // 0x8: where a path label sits
    BackgroundShape m_backgroundShape = DEFAULT_BACKGROUND_SHAPE;  // 0x10
    CPropertySolidFill m_backgroundFill;
    CPropertyOutline m_backgroundOutline;
};
