#pragma once
// Property record of contour regions (item kind 29): a closed area drawn as a stack of contour
// levels, each with its own shade colour and line colour. Besides the outline, fill and texture
// it holds a shore edge (whose level is the number of contour levels), two soft edges, the
// contour spacing, opacity and line-colour choice, and the two colour lists.
#include <vector>

#include "gdiplus/GdiplusTypes.h"
#include "properties/ItemProperties.h"
#include "properties/PropertyEdge.h"
#include "properties/PropertyEnums.h"
#include "properties/PropertyOutline.h"
#include "properties/PropertySoftEdge.h"
#include "properties/PropertySolidFill.h"
#include "properties/PropertyTexture.h"

class CContourRegionProperties : public CItemProperties {
public:
    static constexpr unsigned int FLAG_CONTOUR_SPACING = 0x1;
    static constexpr unsigned int FLAG_CONTOUR_OPACITY = 0x2;
    static constexpr unsigned int FLAG_LINE_IS_SHADE_COLOR = 0x4;
    static constexpr unsigned int FLAG_SHADE_COLORS = 0x8;
    static constexpr unsigned int FLAG_LINE_COLORS = 0x10;
    // What a loaded spacing outside its range becomes (the kind's default).
    static constexpr RegionContourSpacing DEFAULT_CONTOUR_SPACING = REGION_CONTOUR_SPACING_EQUAL;
    // A colour list loaded from a file keeps at most this many entries (the rest are read and
    // dropped, so that the values after the list stay in place).
    static constexpr int MAX_LIST_COLORS = 1024;
    // The colour an index outside a list answers: grey with alpha 0.
    static constexpr Gdiplus::ARGB NO_COLOR = 0x00808080U;

    // The contour region defaults with every flag set.
    CContourRegionProperties();
    CContourRegionProperties(const CContourRegionProperties&) = default;  // memberwise, lists included
    ~CContourRegionProperties() override = default;

    CItemProperties* Clone() const override;
    // The guarded copy; a record of another kind is refused.
    void SetProperties(const CItemProperties* other) override;
    // Main, name, contour soft edge, fill, outline, outline texture, texture, shore edge (its own
    // word only) and soft edge flag words.
    void ResetFlags() override;
    // True when the names differ (the other's not empty) and every value, both lists and every
    // sub-record (with its flag word) are equal; the main flag word is not compared. A record of
    // another kind answers false.
    bool IsOnlyNameDif(const CItemProperties* other) const override;
    // Group "ContourRegionProp": name, "LightBlocking", "ContourSpacing", "Opacity",
    // "LineIsShadeColor", the shade list and the line list (each a "Children" count and one
    // "Color" per entry), outline, fill, texture, shore edge, contour soft edge, and the soft edge
    // from version 0.25 on (an older file gives a hidden soft edge with spread 40).
    void Serialize(CXMLArchive& ar) override;

    // The contour region defaults of the given factory defaults, the colour lists rebuilt; no
    // flag word changes.
    void SetProperties(const CDefaults& defaults);

    // Flag-guarded copy; each list under its bit is replaced whole, or, when the source had
    // entries set one by one, in those entries only (a list shorter than an entry grows with
    // NO_COLOR). The entries set one by one are not taken over: they describe only the record
    // that is sent.
    CContourRegionProperties& operator=(const CContourRegionProperties& source);
    // The name, every value, both lists (colours on red, green, blue) and every sub-record; not
    // the main flag word.
    bool operator==(const CContourRegionProperties& other) const;
    bool operator!=(const CContourRegionProperties& other) const { return !(*this == other); }
    // Multi-selection merge into this record; the lists themselves never change.
    CContourRegionProperties& operator+(const CContourRegionProperties& other);

    void SetContourSpacing(RegionContourSpacing spacing)
    {
        m_contourSpacing = spacing;
        m_flags |= FLAG_CONTOUR_SPACING;
    }
    void SetContourOpacity(int opacity)
    {
        m_contourOpacity = opacity;
        m_flags |= FLAG_CONTOUR_OPACITY;
    }
    void SetLineIsShadeColor(bool lineIsShade)
    {
        m_lineIsShadeColor = lineIsShade;
        m_flags |= FLAG_LINE_IS_SHADE_COLOR;
    }
    // Replaces an entry, sets the list's bit and notes the entry as set one by one; an index
    // outside the list changes nothing.
    void SetSelectedShadeColor(int index, Gdiplus::Color color);
    void SetSelectedLineColor(int index, Gdiplus::Color color);
    // Replaces a list whole and sets its bit (no entry counts as set one by one).
    void SetArrayShadeColors(const std::vector<Gdiplus::Color>& colors)
    {
        m_shadeColors = colors;
        m_shadeEntriesSet.clear();
        m_flags |= FLAG_SHADE_COLORS;
    }
    void SetArrayLineColors(const std::vector<Gdiplus::Color>& colors)
    {
        m_lineColors = colors;
        m_lineEntriesSet.clear();
        m_flags |= FLAG_LINE_COLORS;
    }
    // The contour soft edge's guarded copy (its flag word from the argument).
    void SetContourSoftEdge(const CPropertySoftEdge& softEdge) { m_contourSoftEdge = softEdge; }

    RegionContourSpacing GetContourSpacing() const { return m_contourSpacing; }
    int GetContourOpacity() const { return m_contourOpacity; }
    bool GetLineIsShadeColor() const { return m_lineIsShadeColor; }
    std::vector<Gdiplus::Color> GetArrayShadeColors() const { return m_shadeColors; }
    std::vector<Gdiplus::Color> GetArrayLineColors() const { return m_lineColors; }
    // The entry at the index; NO_COLOR outside the list.
    Gdiplus::Color GetSelectedShadeColor(int index) const;
    Gdiplus::Color GetSelectedLineColor(int index) const;
    CPropertySoftEdge GetContourSoftEdge() const { return m_contourSoftEdge; }

    CPropertyOutline m_outline;
    CPropertySolidFill m_fill;
    CPropertyTexture m_texture;
    CPropertyEdge m_shoreEdge;  // its level is the number of contour levels
    CPropertySoftEdge m_softEdge;

private:
    // Every value, both lists and every sub-record (not the name or the main flag word).
    bool HasSameLooks(const CContourRegionProperties& other) const;

    CPropertySoftEdge m_contourSoftEdge;
    RegionContourSpacing m_contourSpacing = DEFAULT_CONTOUR_SPACING;  // 0x1
    int m_contourOpacity = 100;  // 0x2: percent
    bool m_lineIsShadeColor = false;  // 0x4
    std::vector<Gdiplus::Color> m_shadeColors;  // 0x8: one per contour level, level 0 first
    std::vector<Gdiplus::Color> m_lineColors;  // 0x10
    // The entries set one by one since the record was last assigned (a level colour picked for
    // a selection whose lists differ reaches that level of each list and no other); not stored,
    // compared or merged.
    std::vector<int> m_shadeEntriesSet;
    std::vector<int> m_lineEntriesSet;
};
