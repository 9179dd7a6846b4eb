/*
 * Sets up, copies, compares, merges and archives the settings of a contour region, with two colour
 * lists that need more care than the plain values. Setters raise a bit in the main flag word, and
 * assignment uses the source's bits to decide which values reach the target, so a record can carry
 * a partial edit. For the lists, notes of entries set one by one narrow the copy to those entries.
 * Merging takes down the bit of a list that differs between records.
 */
#include "properties/overland/ContourRegionProperties.h"

#include <algorithm>
#include <iterator>

#include "archive/settings/Defaults.h"
#include "properties/PropertyArchive.h"

namespace {

// Entries 0 to 2 of the default lists; the others take the defaults' shade and line colours.
constexpr Gdiplus::ARGB DEFAULT_SHADE_COLORS[] = {0xFFE6F496U, 0xFFE0F180U, 0xFFCFE93BU};
constexpr Gdiplus::ARGB DEFAULT_LINE_COLORS[] = {0xFFDAEE65U, 0xFFCCE830U, 0xFFB6D217U};
// Must not be less than the number of fixed colours above: the defaults routine sizes both lists
// to this length and then writes those entries without a bounds check.
constexpr int DEFAULT_LIST_LENGTH = 10;

// A list in the archive: its count, then one colour per entry. Loading reads no further than the
// data goes (the archive refuses a count larger than its data, and a read past the end stops
// the loop) and keeps at most `maxKept` entries, reading and dropping the rest. A group that
// ends before the list (an XML file that holds no count there) leaves the list as it was, as it
// leaves every other value; a count that is read, or refused, empties it first.
void ArchiveColorList(CXMLArchive& ar, std::vector<Gdiplus::Color>& list, int maxKept)
{
    if (ar.IsStoring()) {
        ar.AddChildrenCount(static_cast<int>(list.size()));
        for (const Gdiplus::Color& color : list)
            ar.AddAttribute(XMLAttributeVLT::Color, color);
        return;
    }
    // Tells a missing count from a stored zero. Still -1 with a healthy archive, the list is kept;
    // still -1 after a failure, the code goes on, empties the list and skips the loop.
    int count = -1;
    ar.LoadChildrenCount(count);
    if (count < 0 && ar.IsOk())
        return;  // no count in the file
    list.clear();
    // Counts the entries read, not those kept. With a count of 1500 and maxKept 1024, i ends at
    // 1500 while the list holds 1024. A failed read is not counted, because the break skips the
    // increment.
    int i = 0;
    for (; i < count && ar.HoldsMore(GetXMLAttributeName(XMLAttributeVLT::Color)); ++i) {
        Gdiplus::Color color(0xFF000000U);
        ar.LoadAttribute(XMLAttributeVLT::Color, color);
        if (!ar.IsOk())
            break;
        if (static_cast<int>(list.size()) < maxKept)
            list.push_back(color);
    }
    ar.ExpectCounted(static_cast<std::size_t>(i), count);
}

// Notes an entry of a list as set one by one.
void NoteEntrySet(std::vector<int>& entries, int index)
{
    // An entry picked twice is noted once, so the notes never outgrow the number of different
    // entries picked.
    if (std::find(entries.begin(), entries.end(), index) == entries.end())
        entries.push_back(index);
}

// A list copied under its bit: whole, or only in the entries the source had set one by one.
void CopyListIfFlagged(bool flagged, std::vector<Gdiplus::Color>& list, const std::vector<Gdiplus::Color>& source,
                       const std::vector<int>& entries)
{
    if (!flagged)
        return;
    // Without notes the target takes over the source's length as well; with notes it keeps its own
    // length unless a noted entry lies past its end.
    if (entries.empty()) {
        list = source;
        return;
    }
    for (int entry : entries) {
        const auto at = static_cast<size_t>(entry);
        if (entry < 0 || at >= source.size())
            continue;
        // With a target of 10 colours and entry 12, the list grows to 13: entries 10 and 11 become
        // NO_COLOR and entry 12 takes the source's colour.
        if (at >= list.size())
            list.resize(at + 1, Gdiplus::Color(CContourRegionProperties::NO_COLOR));
        list[at] = source[at];
    }
}
}  // namespace

CContourRegionProperties::CContourRegionProperties() : CItemProperties(ITEM_CONTOUR_REGION)
{
    // The colour lists have no initial value of their own and would stay empty without this call.
    SetProperties(CDefaults::Shared());
}

void CContourRegionProperties::SetProperties(const CDefaults& d)
{
    m_name.Set(wxString());
    m_outline.Set(d.contourOutlineShow, d.contourOutlineSize, d.contourOutlineStyle, d.contourOutlineColor,
        d.contourOutlineOpacity, wxString(), wxString());
    m_fill.Set(d.contourFillShow, d.contourFillOpacity, d.contourFillColor, OUTLINE_STYLE_SOLID);
    m_texture.Set(d.contourTextureShow, d.contourTextureScale, d.contourTextureOpacity, d.contourTextureName,
        d.contourTextureCategory, d.contourTextureColor, d.textureAngle, false, BLEND_MODE_ADDITIVE);
    m_shoreEdge.Set(d.contourEdgeShow, d.contourEdgeType, d.contourEdgeLevel, d.contourEdgeReach,
        d.contourEdgeOffset, d.contourEdgeScale, d.contourEdgeColor, d.contourEdgeLineFade, d.contourEdgeProgDash,
        d.contourEdgeImageName, d.contourEdgeImageCategory, d.contourEdgeOutlineSize, d.contourEdgeOutlineStyle,
        d.contourEdgeOutlineOpacity);
    // Both soft edges start hidden, with the region kind's spread.
    m_softEdge.Set(false, d.regionSoftEdgeSpread);
    m_contourSoftEdge.Set(false, d.regionSoftEdgeSpread);
    m_contourSpacing = d.contourSpacing;
    m_contourOpacity = d.contourOpacity;
    m_lineIsShadeColor = d.contourLineIsShadeColor;

    // Gives both lists ten entries whatever they held before, so the loop can index 0 to 2
    // directly; entries 3 to 9 keep the colour from d.
    m_shadeColors.assign(DEFAULT_LIST_LENGTH, d.contourShadeColor);
    m_lineColors.assign(DEFAULT_LIST_LENGTH, d.contourLineColor);
    for (size_t i = 0; i < std::size(DEFAULT_SHADE_COLORS); ++i) {
        m_shadeColors[i] = Gdiplus::Color(DEFAULT_SHADE_COLORS[i]);
        m_lineColors[i] = Gdiplus::Color(DEFAULT_LINE_COLORS[i]);
    }
}

CItemProperties* CContourRegionProperties::Clone() const
{
    return CloneRecord(*this);
}

void CContourRegionProperties::SetProperties(const CItemProperties* other)
{
    if (const CContourRegionProperties* contour = AsOwnKind<CContourRegionProperties>(other))
        *this = *contour;
}

CContourRegionProperties& CContourRegionProperties::operator=(const CContourRegionProperties& source)
{
    // More than a shortcut: without it, assigning a record to itself would lose its notes of
    // entries set one by one.
    if (this == &source)
        return *this;
    // The word is taken whole, so a value whose bit is clear in the source keeps this record's
    // setting, yet its bit ends up clear here too.
    m_flags = source.m_flags;
    CopyIfFlagged(source, FLAG_CONTOUR_SPACING, m_contourSpacing, source.m_contourSpacing);
    CopyIfFlagged(source, FLAG_CONTOUR_OPACITY, m_contourOpacity, source.m_contourOpacity);
    CopyIfFlagged(source, FLAG_LINE_IS_SHADE_COLOR, m_lineIsShadeColor, source.m_lineIsShadeColor);
    CopyListIfFlagged((source.m_flags & FLAG_SHADE_COLORS) != 0, m_shadeColors, source.m_shadeColors,
                      source.m_shadeEntriesSet);
    CopyListIfFlagged((source.m_flags & FLAG_LINE_COLORS) != 0, m_lineColors, source.m_lineColors,
                      source.m_lineEntriesSet);
    // Notes left in place would make a later assignment from this record send those entries
    // instead of the whole list. The copy constructor is memberwise and does carry the notes
    // along.
    m_shadeEntriesSet.clear();
    m_lineEntriesSet.clear();
    m_outline = source.m_outline;
    m_fill = source.m_fill;
    m_texture = source.m_texture;
    m_shoreEdge = source.m_shoreEdge;
    m_softEdge = source.m_softEdge;
    m_contourSoftEdge = source.m_contourSoftEdge;
    m_name = source.m_name;
    return *this;
}

bool CContourRegionProperties::HasSameLooks(const CContourRegionProperties& other) const
{
    // The shared list comparison takes its first list by a mutable pointer; it changes neither.
    return m_contourSpacing == other.m_contourSpacing && m_contourOpacity == other.m_contourOpacity
        && m_lineIsShadeColor == other.m_lineIsShadeColor
        && IsColorArrayEqual(const_cast<std::vector<Gdiplus::Color>*>(&m_shadeColors), &other.m_shadeColors)
        && IsColorArrayEqual(const_cast<std::vector<Gdiplus::Color>*>(&m_lineColors), &other.m_lineColors)
        && m_fill == other.m_fill && m_outline == other.m_outline && m_texture == other.m_texture
        && m_shoreEdge == other.m_shoreEdge && m_contourSoftEdge == other.m_contourSoftEdge
        && m_softEdge == other.m_softEdge;
}

bool CContourRegionProperties::operator==(const CContourRegionProperties& other) const
{
    return m_name == other.m_name && HasSameLooks(other);
}

CContourRegionProperties& CContourRegionProperties::operator+(const CContourRegionProperties& other)
{
    MergeMainFlag(FLAG_CONTOUR_SPACING, m_contourSpacing, other.m_contourSpacing);
    MergeMainFlag(FLAG_CONTOUR_OPACITY, m_contourOpacity, other.m_contourOpacity);
    MergeMainFlag(FLAG_LINE_IS_SHADE_COLOR, m_lineIsShadeColor, other.m_lineIsShadeColor);
    // The bit is only taken down here, never raised: merging lists A, B and A clears it at B, and
    // the later match does not bring it back. The cast widens the mask before the complement,
    // since a 32-bit ~0x8 would also clear the upper half of a 64-bit flag word.
    if (!IsColorArrayEqual(&m_shadeColors, &other.m_shadeColors))
        m_flags &= ~static_cast<unsigned long long>(FLAG_SHADE_COLORS);
    if (!IsColorArrayEqual(&m_lineColors, &other.m_lineColors))
        m_flags &= ~static_cast<unsigned long long>(FLAG_LINE_COLORS);
    m_name = m_name + other.m_name;
    m_outline = m_outline + other.m_outline;
    m_fill = m_fill + other.m_fill;
    m_texture = m_texture + other.m_texture;
    m_shoreEdge = m_shoreEdge + other.m_shoreEdge;
    m_softEdge = m_softEdge + other.m_softEdge;
    m_contourSoftEdge = m_contourSoftEdge + other.m_contourSoftEdge;
    return *this;
}

void CContourRegionProperties::ResetFlags()
{
    CItemProperties::ResetFlags();
    m_contourSoftEdge.ResetFlags();
    m_fill.ResetFlags();
    m_outline.ResetFlags();  // with its texture
    m_texture.ResetFlags();
    m_shoreEdge.ResetFlags();  // the edge's own word only
    m_softEdge.ResetFlags();
}

bool CContourRegionProperties::IsOnlyNameDif(const CItemProperties* other) const
{
    const CContourRegionProperties* contour = AsOwnKind<CContourRegionProperties>(other);
    // The null test must come first, as the other two terms dereference the pointer.
    return contour != nullptr && IsNameDifferent(*contour) && HasSameLooks(*contour);
}

void CContourRegionProperties::SetSelectedShadeColor(int index, Gdiplus::Color color)
{
    // A refused index leaves the bit and the notes alone too; with ten colours, index 10 is
    // already refused.
    if (index < 0 || index >= static_cast<int>(m_shadeColors.size()))
        return;
    m_shadeColors[index] = color;
    // The bit lets the list through an assignment at all, and the note limits it to this entry. If
    // a merge cleared the bit because the lists differ, picking level 3 raises it again and, with
    // no other notes, sends level 3 alone.
    m_flags |= FLAG_SHADE_COLORS;
    NoteEntrySet(m_shadeEntriesSet, index);
}

void CContourRegionProperties::SetSelectedLineColor(int index, Gdiplus::Color color)
{
    if (index < 0 || index >= static_cast<int>(m_lineColors.size()))
        return;
    m_lineColors[index] = color;
    m_flags |= FLAG_LINE_COLORS;
    NoteEntrySet(m_lineEntriesSet, index);
}

Gdiplus::Color CContourRegionProperties::GetSelectedShadeColor(int index) const
{
    // A caller cannot tell this answer from a stored NO_COLOR, which a list holds where it was
    // grown to reach a higher entry.
    if (index < 0 || index >= static_cast<int>(m_shadeColors.size()))
        return Gdiplus::Color(NO_COLOR);
    return m_shadeColors[index];
}

Gdiplus::Color CContourRegionProperties::GetSelectedLineColor(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_lineColors.size()))
        return Gdiplus::Color(NO_COLOR);
    return m_lineColors[index];
}

void CContourRegionProperties::Serialize(CXMLArchive& ar)
{
    // The same calls load and save, so their order is the file layout; moving one breaks the
    // reading of existing files. A new value needs a version test like the soft edge's.
    ar.StartPropertyGroup(GetItemType());
    CItemProperties::Serialize(ar);
    ArchiveEnum(ar, XMLAttributeVLT::ContourSpacing, m_contourSpacing, DEFAULT_CONTOUR_SPACING);
    ArchiveValue(ar, XMLAttributeVLT::Opacity, m_contourOpacity);
    ArchiveValue(ar, XMLAttributeVLT::LineIsShadeColor, m_lineIsShadeColor);
    ArchiveColorList(ar, m_shadeColors, MAX_LIST_COLORS);
    ArchiveColorList(ar, m_lineColors, MAX_LIST_COLORS);
    m_outline.Serialize(ar, m_fileVersionMajor, m_fileVersionMinor);
    m_fill.Serialize(ar, m_fileVersionMajor, m_fileVersionMinor);
    m_texture.Serialize(ar, m_fileVersionMajor, m_fileVersionMinor);
    m_shoreEdge.Serialize(ar, m_fileVersionMajor, m_fileVersionMinor);
    m_contourSoftEdge.Serialize(ar, m_fileVersionMajor, m_fileVersionMinor);
    // The second soft edge came with version 0.25; older files give it hidden with spread 40.
    if (IsFileVersionAtLeast(m_fileVersionMajor, m_fileVersionMinor, 25))
        m_softEdge.Serialize(ar, m_fileVersionMajor, m_fileVersionMinor);
    else if (!ar.IsStoring())
        m_softEdge.Set(false, 40);
    ar.EndPropertyGroup();
}
