/*
 * Implements the property record of map features: one artwork or a list of them, placement, ink
 * colouring, fill settings and a stroke. Most values are guarded by the main flag word, while the
 * stroke and the name look after their own flags. A merge clears the bits of differing values and
 * assignment skips them in the target. Loading goes by the file version, since ink, image lists
 * and the list name joined the format at different versions, and the order of the archive calls is
 * part of that format.
 */
#include "properties/annotation/FeatureProperties.h"

#include "archive/settings/Defaults.h"
#include "properties/PropertyArchive.h"

CFeatureProperties::CFeatureProperties() : CItemProperties(ITEM_FEATURE)
{
    // Read in place, not copied: every feature read from a map makes one of these.
    const CDefaults& d = CDefaults::Shared();
    // Static, so the literals are turned into strings once, on the first construction, and not for
    // every feature.
    static const wxString artSet(wxS("Zovud Uzudazo Dediz")), category(wxS("Other Symbols")), fileName(wxS("Fire.png"));
    m_image.artSet = artSet;
    m_image.category = category;
    m_image.fileName = fileName;
    // Values are assigned directly from here on, so the main flag word stays as the base
    // constructor left it.
    m_opacity = d.featureOpacity;
    m_scale = d.featureScale;
    m_angle = d.featureAngle;
    m_color = d.featureColor;
    m_inkOpacity = d.featureOpacity2;
    m_inkBlendMode = d.featureColorBlendMode;
    m_colorize = d.featureColorize;
    m_flipH = d.featureFlipH;
    m_flipV = d.featureFlipV;
    // The stroke gets its starting values from the shadow entries of the defaults.
    m_stroke.Set(d.featureShadowShow, d.featureShadowSize, d.featureShadowOpacity, d.featureShadowColor);
    m_fillSpacing = d.featureFillSpacing;
    m_fillType = d.featureType;
    m_multiImage = d.featureMultiImage;
    m_multiImageMode = d.featureMultiImageMode;
    m_fillListName = d.featureText;
}

CItemProperties* CFeatureProperties::Clone() const
{
    return CloneRecord(*this);
}

void CFeatureProperties::SetProperties(const CItemProperties* other)
{
    if (const CFeatureProperties* feature = AsOwnKind<CFeatureProperties>(other))
        *this = *feature;
}

CFeatureProperties& CFeatureProperties::operator=(const CFeatureProperties& source)
{
    // Unlike the shape and structure records, this one does copy the main flag word, because its
    // bits guard the feature's own values.
    m_flags = source.m_flags;
    // Art set, category and file name travel as one value under a single bit, so a target never
    // ends up with a mix of two artworks.
    CopyIfFlagged(source, FLAG_IMAGE, m_image, source.m_image);
    CopyIfFlagged(source, FLAG_OPACITY, m_opacity, source.m_opacity);
    CopyIfFlagged(source, FLAG_SCALE, m_scale, source.m_scale);
    CopyIfFlagged(source, FLAG_ANGLE, m_angle, source.m_angle);
    CopyIfFlagged(source, FLAG_COLOR, m_color, source.m_color);
    CopyIfFlagged(source, FLAG_COLORIZE, m_colorize, source.m_colorize);
    CopyIfFlagged(source, FLAG_FLIP_H, m_flipH, source.m_flipH);
    CopyIfFlagged(source, FLAG_FLIP_V, m_flipV, source.m_flipV);
    CopyIfFlagged(source, FLAG_FILL_SPACING, m_fillSpacing, source.m_fillSpacing);
    CopyIfFlagged(source, FLAG_FILL_TYPE, m_fillType, source.m_fillType);
    CopyIfFlagged(source, FLAG_INK_OPACITY, m_inkOpacity, source.m_inkOpacity);
    CopyIfFlagged(source, FLAG_INK_BLEND_MODE, m_inkBlendMode, source.m_inkBlendMode);
    CopyIfFlagged(source, FLAG_MULTI_IMAGE, m_multiImage, source.m_multiImage);
    CopyIfFlagged(source, FLAG_MULTI_IMAGE_MODE, m_multiImageMode, source.m_multiImageMode);
    // The list is replaced whole or left alone; entries of the two lists are not combined.
    CopyIfFlagged(source, FLAG_FILL_IMAGES, m_fillImages, source.m_fillImages);
    CopyIfFlagged(source, FLAG_FILL_LIST_NAME, m_fillListName, source.m_fillListName);
    // No main flag guards the stroke or the name; their own assignments decide what is taken over.
    m_stroke = source.m_stroke;
    m_name = source.m_name;
    CopyLightBlocking(source);
    return *this;
}

bool CFeatureProperties::HasSameLooks(const CFeatureProperties& other) const
{
    // Leaves out the name and the main flag word, so that callers can judge those separately.
    // Colour is compared without alpha: 0xFF102030 and 0x80102030 count as the same.
    return m_image == other.m_image && m_opacity == other.m_opacity && m_scale == other.m_scale
        && m_angle == other.m_angle && IsSameRGB(m_color, other.m_color) && m_colorize == other.m_colorize
        && m_flipH == other.m_flipH && m_flipV == other.m_flipV && m_stroke == other.m_stroke
        && m_fillSpacing == other.m_fillSpacing && m_fillType == other.m_fillType
        && m_inkOpacity == other.m_inkOpacity && m_inkBlendMode == other.m_inkBlendMode
        && m_multiImage == other.m_multiImage && m_multiImageMode == other.m_multiImageMode
        && m_fillImages == other.m_fillImages && m_fillListName == other.m_fillListName
        && m_lightBlocking == other.m_lightBlocking;
}

bool CFeatureProperties::operator==(const CFeatureProperties& other) const
{
    return HasSameLooks(other) && m_name == other.m_name && m_flags == other.m_flags;
}

CFeatureProperties& CFeatureProperties::operator+(const CFeatureProperties& other)
{
    // Example: merging features of scale 100 and 150 clears FLAG_SCALE and leaves the bit of an
    // equal opacity set. Assigning the result then changes a target's opacity but not its scale.
    MergeMainFlag(FLAG_IMAGE, m_image, other.m_image);
    MergeMainFlag(FLAG_OPACITY, m_opacity, other.m_opacity);
    MergeMainFlag(FLAG_SCALE, m_scale, other.m_scale);
    MergeMainFlag(FLAG_ANGLE, m_angle, other.m_angle);
    MergeMainFlagRGB(FLAG_COLOR, m_color, other.m_color);
    MergeMainFlag(FLAG_COLORIZE, m_colorize, other.m_colorize);
    MergeMainFlag(FLAG_FLIP_H, m_flipH, other.m_flipH);
    MergeMainFlag(FLAG_FLIP_V, m_flipV, other.m_flipV);
    MergeMainFlag(FLAG_FILL_SPACING, m_fillSpacing, other.m_fillSpacing);
    MergeMainFlag(FLAG_FILL_TYPE, m_fillType, other.m_fillType);
    MergeMainFlag(FLAG_INK_OPACITY, m_inkOpacity, other.m_inkOpacity);
    MergeMainFlag(FLAG_INK_BLEND_MODE, m_inkBlendMode, other.m_inkBlendMode);
    MergeMainFlag(FLAG_MULTI_IMAGE, m_multiImage, other.m_multiImage);
    MergeMainFlag(FLAG_MULTI_IMAGE_MODE, m_multiImageMode, other.m_multiImageMode);
    MergeMainFlag(FLAG_FILL_IMAGES, m_fillImages, other.m_fillImages);  // same length, equal pairs in order
    MergeMainFlag(FLAG_FILL_LIST_NAME, m_fillListName, other.m_fillListName);
    MergeLightBlocking(other);
    m_name = m_name + other.m_name;
    m_stroke = m_stroke + other.m_stroke;
    return *this;
}

void CFeatureProperties::ResetFlags()
{
    CItemProperties::ResetFlags();
    // The stroke's flag word is separate from the main one and would otherwise keep the bits lost
    // in a merge.
    m_stroke.ResetFlags();
}

bool CFeatureProperties::IsOnlyNameDif(const CItemProperties* other) const
{
    const CFeatureProperties* feature = AsOwnKind<CFeatureProperties>(other);
    if (feature == nullptr || !IsNameDifferent(*feature))
        return false;
    // Here the main flag words must match as well, so a record narrowed by a merge is not taken
    // for a mere renaming.
    return HasSameLooks(*feature) && m_flags == feature->m_flags;
}

// Archives the fill list as a count followed by three strings per entry, in the order file name,
// category, art set. Both branches must keep that order, or loaded entries would have their
// strings exchanged.
void CFeatureProperties::SerializeFillImages(CXMLArchive& ar)
{
    if (ar.IsStoring()) {
        ar.AddChildrenCount(static_cast<int>(m_fillImages.size()));
        for (CFeatureListEntry& entry : m_fillImages) {
            ArchiveString(ar, XMLAttributeVLT::Text, entry.fileName, 0);
            ArchiveString(ar, XMLAttributeVLT::Text, entry.category, 1);
            ArchiveString(ar, XMLAttributeVLT::Text, entry.artSet, 2);
        }
        return;
    }
    // The count drives the loop only as far as the data goes (the archive refuses a count larger
    // than what follows it, and the loop stops where the data ends); at most MAX_FILL_IMAGES
    // entries are kept.
    m_fillImages.clear();
    // Starts at zero so that the loop does not run if no count is delivered. A negative count
    // reads no entries either.
    int count = 0;
    ar.LoadChildrenCount(count);
    // Declared outside the loop because the number of entries read is still needed after it.
    int i = 0;
    for (; i < count && ar.HoldsMore({"Text0", "Text1", "Text2"}); ++i) {
        CFeatureListEntry entry;
        ArchiveString(ar, XMLAttributeVLT::Text, entry.fileName, 0);
        ArchiveString(ar, XMLAttributeVLT::Text, entry.category, 1);
        ArchiveString(ar, XMLAttributeVLT::Text, entry.artSet, 2);
        // An entry that failed part way is dropped. The break skips the increment, so i counts
        // completely read entries.
        if (!ar.IsOk())
            break;
        // Entries beyond the limit are still read, just not kept, so that the archive ends up
        // behind the list. With MAX_FILL_IMAGES + 5 entries, all are read and the first
        // MAX_FILL_IMAGES stay.
        if (static_cast<int>(m_fillImages.size()) < MAX_FILL_IMAGES)
            m_fillImages.push_back(entry);
    }
    // Takes i and not the size of the list, which is smaller than the count whenever the limit has
    // dropped entries.
    ar.ExpectCounted(static_cast<std::size_t>(i), count);
}

void CFeatureProperties::Serialize(CXMLArchive& ar)
{
    // Stored and loaded whether or not the application has a main frame: nothing here needs the
    // artwork library, and skipping the record would misalign every value after it.
    ar.StartPropertyGroup(GetItemType());
    CItemProperties::Serialize(ar);
    const int major = m_fileVersionMajor;
    const int minor = m_fileVersionMinor;
    // The indexes 0, 1 and 2 match those of the fill list entries. The texture record differs:
    // there the category has index 0.
    ArchiveString(ar, XMLAttributeVLT::Text, m_image.fileName, 0);
    ArchiveString(ar, XMLAttributeVLT::Text, m_image.category, 1);
    ArchiveString(ar, XMLAttributeVLT::Text, m_image.artSet, 2);
    ArchiveValue(ar, XMLAttributeVLT::Scale, m_scale);
    ArchiveValue(ar, XMLAttributeVLT::Angle, m_angle);
    ArchiveValue(ar, XMLAttributeVLT::Color, m_color);
    ArchiveValue(ar, XMLAttributeVLT::Opacity, m_opacity);
    ArchiveValue(ar, XMLAttributeVLT::Colorize, m_colorize);
    ArchiveValue(ar, XMLAttributeVLT::FlipH, m_flipH);
    ArchiveValue(ar, XMLAttributeVLT::FlipV, m_flipV);
    ArchiveValue(ar, XMLAttributeVLT::FillSpacing, m_fillSpacing);
    ArchiveEnum(ar, XMLAttributeVLT::Type, m_fillType, FEATURE_FILL_TYPE_SCATTER);

    // The ink: from 0.21. Older files colourised additively.
    const bool hasInk = IsFileVersionAtLeast(major, minor, 21);
    // Both opacities use the same attribute, so their order matters: m_opacity has to be archived
    // before this one.
    ArchiveValue(ar, XMLAttributeVLT::Opacity, m_inkOpacity, hasInk);  // "Opacity" a second time
    ArchiveEnum(ar, XMLAttributeVLT::ColorBlendMode, m_inkBlendMode, BLEND_MODE_MULTIPLY, hasInk);
    // Relies on m_colorize having been read above. A 0.20 file with colorize on gets additive ink;
    // with it off, the blend mode the record already had remains.
    if (!ar.IsStoring() && !hasInk && m_colorize)
        m_inkBlendMode = BLEND_MODE_ADDITIVE;

    // Multi-image values, the fill list and the stroke: from 0.22; the list name from 0.25.
    const bool hasLists = IsFileVersionAtLeast(major, minor, 22);
    ArchiveValue(ar, XMLAttributeVLT::MultiImage, m_multiImage, hasLists);
    ArchiveEnum(ar, XMLAttributeVLT::MultiImageMode, m_multiImageMode, FEATURE_LIST_MODE_RANDOM, hasLists);
    // Storing writes the list whatever the version. For files before 0.22 the call is skipped
    // whole, including its clearing of the list, so m_fillImages stays as it was.
    if (ar.IsStoring() || hasLists)
        SerializeFillImages(ar);
    // Index 0 of the text attribute is used again, after the artwork's file name. A 0.24 file has
    // the list but not its name, hence the separate version test.
    ArchiveString(ar, XMLAttributeVLT::Text, m_fillListName, 0, IsFileVersionAtLeast(major, minor, 25));
    // The stroke comes last within the feature's group and needs the same test as the list,
    // because files before 0.22 hold no stroke to read.
    if (ar.IsStoring() || hasLists)
        m_stroke.Serialize(ar, major, minor);
    ar.EndPropertyGroup();
}
