#pragma once
// The edge drawn along a shore (lakes, pools, contour regions), with an outline of its own.
#include <wx/string.h>

#include "gdiplus/GdiplusTypes.h"
#include "properties/PropertyEnums.h"
#include "properties/PropertyFlags.h"
#include "properties/PropertyOutline.h"

class CXMLArchive;

class CPropertyEdge {
public:
    static constexpr unsigned int FLAG_SHOW = 0x1;
    static constexpr unsigned int FLAG_TYPE = 0x2;
    static constexpr unsigned int FLAG_LEVEL = 0x4;
    static constexpr unsigned int FLAG_REACH = 0x8;
    static constexpr unsigned int FLAG_COLOR = 0x10;
    static constexpr unsigned int FLAG_LINE_FADE = 0x20;
    static constexpr unsigned int FLAG_PROG_DASH = 0x40;
    static constexpr unsigned int FLAG_IMAGE_NAME = 0x80;
    static constexpr unsigned int FLAG_IMAGE_CAT = 0x100;
    static constexpr unsigned int FLAG_SCALE = 0x200;
    static constexpr unsigned int FLAG_OFFSET = 0x400;

    CPropertyEdge() = default;
    CPropertyEdge(const CPropertyEdge&) = default;  // memberwise: everything, nested flags too

    // Guarded copy of the edge's values, then the outline's guarded copy (with its texture).
    CPropertyEdge& operator=(const CPropertyEdge& source);
    // Merge of each edge bit on its own field, then the outline merge.
    CPropertyEdge& operator+(const CPropertyEdge& other);
    // Every edge value (colour on red, green, blue), the outline, the edge flag words.
    bool operator==(const CPropertyEdge& other) const;
    bool operator!=(const CPropertyEdge& other) const { return !(*this == other); }

    // The edge values, then the outline: shown, in the edge's colour, with the given size, style
    // and opacity and an empty texture name and category (its texture reset). No flag changes.
    void Set(bool show, EdgeType type, int level, int reach, int offset, int scale, Gdiplus::Color color,
        bool lineFade, bool progDash, const wxString& imageName, const wxString& imageCategory, int outlineSize,
        OutlineStyle outlineStyle, int outlineOpacity);

    bool GetShow() const { return m_show; }
    EdgeType GetType() const { return m_type; }
    int GetLevel() const { return m_level; }
    int GetReach() const { return m_reach; }
    int GetOffset() const { return m_offset; }
    int GetScale() const { return m_scale; }
    Gdiplus::Color GetColor() const { return m_color; }
    CPropertyOutline GetOutline() const { return m_outline; }
    bool GetLineFade() const { return m_lineFade; }
    bool GetProgDash() const { return m_progDash; }
    wxString GetImageName() const { return m_imageName; }
    wxString GetImageCat() const { return m_imageCategory; }
    // Outline (0) and shade-line (2) edges draw an outline.
    bool HasOutline() const { return m_type == EDGE_TYPE_OUTLINE || m_type == EDGE_TYPE_SHADELINE; }

    void SetShow(bool show) { m_show = show; m_flags |= FLAG_SHOW; }
    void SetType(EdgeType type) { m_type = type; m_flags |= FLAG_TYPE; }
    void SetLevel(int level) { m_level = level; m_flags |= FLAG_LEVEL; }
    void SetReach(int reach) { m_reach = reach; m_flags |= FLAG_REACH; }
    void SetColor(Gdiplus::Color color) { m_color = color; m_flags |= FLAG_COLOR; }
    void SetLineFade(bool fade) { m_lineFade = fade; m_flags |= FLAG_LINE_FADE; }
    void SetProgDash(bool dash) { m_progDash = dash; m_flags |= FLAG_PROG_DASH; }
    void SetImageName(const wxString& name) { m_imageName = name; m_flags |= FLAG_IMAGE_NAME; }
    void SetImageCat(const wxString& category) { m_imageCategory = category; m_flags |= FLAG_IMAGE_CAT; }
    void SetScale(int scale) { m_scale = scale; m_flags |= FLAG_SCALE; }
    void SetOffset(int offset) { m_offset = offset; m_flags |= FLAG_OFFSET; }
    // Guarded assignment of the outline (its flagged values and flagged texture values); the
    // edge's flag word is not changed.
    void SetOutline(const CPropertyOutline& outline) { m_outline = outline; }

    // The edge's own flag word only (not the outline's nor its texture's).
    void ResetFlags() { m_flags = PROPERTY_FLAGS_RESET; }
    bool IsEditingAllowed(unsigned int bits) const { return (m_flags & bits) != 0; }

    // Group "ShoreEdgeProp": "Show", "Level", reach "Size", "Color", "Type", "Scale", "LineFade",
    // "ProgDash", image name "Text0", category "Text1", the outline's group, offset "XOffset"
    // (read from 0.27).
    void Serialize(CXMLArchive& ar, int fileVersionMajor, int fileVersionMinor);

private:
    CPropertyOutline m_outline;
    // Set by the owner before use, but for the colour and the image strings.
    bool m_show = false;
    EdgeType m_type = EDGE_TYPE_OUTLINE;
    int m_level = 0;
    int m_reach = 0;
    int m_offset = 0;
    int m_scale = 100;
    Gdiplus::Color m_color = Gdiplus::Color(0xFF000000U);
    bool m_lineFade = false;
    bool m_progDash = false;
    wxString m_imageName;
    wxString m_imageCategory;

public:
    unsigned int m_flags = PROPERTY_FLAGS_RESET;
};
