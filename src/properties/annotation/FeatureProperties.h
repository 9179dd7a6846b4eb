#pragma once
// Property record of features (item kind 34): the artwork drawn with its opacity, scale, angle,
// ink colour and flips; how features fill a path or an area; the list of artworks a placement
// cycles through; and a stroke around the artwork. Feature is a light-blocking kind.
#include <utility>
#include <vector>

#include <wx/string.h>

#include "gdiplus/GdiplusTypes.h"
#include "properties/annotation/FeatureListEntry.h"
#include "properties/ItemProperties.h"
#include "properties/PropertyEnums.h"
#include "properties/PropertyShadow.h"

class CFeatureProperties : public CItemProperties {
public:
    // Main flag bits (0x1 and 0x2 stand for no value).
    static constexpr unsigned int FLAG_OPACITY = 0x4;
    static constexpr unsigned int FLAG_SCALE = 0x8;
    static constexpr unsigned int FLAG_ANGLE = 0x10;
    static constexpr unsigned int FLAG_COLOR = 0x20;
    static constexpr unsigned int FLAG_COLORIZE = 0x40;
    static constexpr unsigned int FLAG_FLIP_H = 0x80;
    static constexpr unsigned int FLAG_FLIP_V = 0x100;
    static constexpr unsigned int FLAG_FILL_SPACING = 0x200;
    static constexpr unsigned int FLAG_FILL_TYPE = 0x400;
    static constexpr unsigned int FLAG_IMAGE = 0x800;  // art set, category and file name together
    static constexpr unsigned int FLAG_INK_OPACITY = 0x1000;
    static constexpr unsigned int FLAG_INK_BLEND_MODE = 0x2000;
    static constexpr unsigned int FLAG_MULTI_IMAGE = 0x4000;
    static constexpr unsigned int FLAG_MULTI_IMAGE_MODE = 0x8000;
    static constexpr unsigned int FLAG_FILL_IMAGES = 0x10000;
    static constexpr unsigned int FLAG_FILL_LIST_NAME = 0x20000;

    // Most fill-list entries a loaded record keeps; further entries in a file are read and
    // dropped.
    static constexpr int MAX_FILL_IMAGES = 4096;

    // The feature defaults with every flag set; the artwork is "Fire.png" in "Other Symbols" of
    // the art set "Zovud Uzudazo Dediz", the fill list is empty. (The kind has no
    // SetProperties(CDefaults): the constructor reads the defaults itself.)
    CFeatureProperties();
    CFeatureProperties(const CFeatureProperties&) = default;  // memberwise, the fill list included
    ~CFeatureProperties() override = default;

    CItemProperties* Clone() const override;
    // Refuses a record of another kind.
    void SetProperties(const CItemProperties* other) override;
    // Main, name and stroke flag words.
    void ResetFlags() override;
    // True when the names differ (the other's not empty) and every value, light blocking, the
    // stroke with its flag word, the fill list and the whole main flag word are equal.
    bool IsOnlyNameDif(const CItemProperties* other) const override;
    // Group "FeatureProp": name, "LightBlocking", the artwork, the look, the ink (from 0.21), the
    // multi-image values and fill list (from 0.22), the fill list name (from 0.25), the stroke
    // (from 0.22).
    void Serialize(CXMLArchive& ar) override;

    // Flag-guarded copy (light blocking under bit 0x80000000).
    CFeatureProperties& operator=(const CFeatureProperties& source);
    // Every value, light blocking, the stroke with its flag word, the fill list, the name text
    // and flags, and the whole main flag word.
    bool operator==(const CFeatureProperties& other) const;
    bool operator!=(const CFeatureProperties& other) const { return !(*this == other); }
    // Multi-selection merge into this record.
    CFeatureProperties& operator+(const CFeatureProperties& other);

    // Clears bit 0x800: applying the record then leaves the target's artwork unchanged.
    void ClearImage() { m_flags &= ~static_cast<unsigned long long>(FLAG_IMAGE); }

    int GetInkOpacity() const { return m_inkOpacity; }
    void SetInkOpacity(int opacity)
    {
        m_inkOpacity = opacity;
        m_flags |= FLAG_INK_OPACITY;
    }
    BlendMode GetInkBlendMode() const { return m_inkBlendMode; }
    void SetInkBlendMode(BlendMode mode)
    {
        m_inkBlendMode = mode;
        m_flags |= FLAG_INK_BLEND_MODE;
    }
    bool GetMultipleImage() const { return m_multiImage; }
    void SetMultipleImage(bool multi)
    {
        m_multiImage = multi;
        m_flags |= FLAG_MULTI_IMAGE;
    }
    FeatureListMode GetMultipleMode() const { return m_multiImageMode; }
    void SetMultipleMode(FeatureListMode mode)
    {
        m_multiImageMode = mode;
        m_flags |= FLAG_MULTI_IMAGE_MODE;
    }
    std::vector<CFeatureListEntry> GetFillImageArray() const { return m_fillImages; }
    // Replaces the list and sets bit 0x10000.
    void SetFillImageArray(std::vector<CFeatureListEntry> entries)
    {
        m_fillImages = std::move(entries);
        m_flags |= FLAG_FILL_IMAGES;
    }
    // Appends one entry and sets bit 0x10000.
    void AddItemToFillImageArray(const CFeatureListEntry& entry)
    {
        m_fillImages.push_back(entry);
        m_flags |= FLAG_FILL_IMAGES;
    }
    // Empties the list; no flag changes.
    void ClearFillImageArray() { m_fillImages.clear(); }
    wxString GetFillListName() const { return m_fillListName; }
    void SetFillListName(const wxString& name)
    {
        m_fillListName = name;
        m_flags |= FLAG_FILL_LIST_NAME;
    }

    CFeatureListEntry m_image;  // bit 0x800
    int m_opacity = 100;  // bit 0x4, percent
    double m_scale = 1.0;  // bit 0x8
    double m_angle = 0.0;  // bit 0x10, degrees
    Gdiplus::Color m_color;  // bit 0x20: the ink colour
    bool m_colorize = false;  // bit 0x40: blend the ink colour into the artwork
    bool m_flipH = false;  // bit 0x80
    bool m_flipV = false;  // bit 0x100
    CPropertyShadow m_stroke;  // the stroke around the artwork; its size is the spread
    int m_fillSpacing = 100;  // bit 0x200, percent
    FeatureFillType m_fillType = FEATURE_FILL_TYPE_SCATTER;  // bit 0x400

private:
    // Values compared by == and IsOnlyNameDif alike (name and main flag word aside).
    bool HasSameLooks(const CFeatureProperties& other) const;
    // The fill list: a children count, then three strings per entry.
    void SerializeFillImages(CXMLArchive& ar);

    int m_inkOpacity = 100;  // bit 0x1000, percent
    BlendMode m_inkBlendMode = BLEND_MODE_MULTIPLY;  // bit 0x2000
    bool m_multiImage = false;  // bit 0x4000: placing features cycles through the fill list
    FeatureListMode m_multiImageMode = FEATURE_LIST_MODE_RANDOM;  // bit 0x8000
    std::vector<CFeatureListEntry> m_fillImages;  // bit 0x10000
    wxString m_fillListName;  // bit 0x20000
};
