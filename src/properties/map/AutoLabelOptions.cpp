/*
 * Loads, copies, compares and stores the label settings of nine item kinds, kept in one array
 * indexed by Member. MemberOf turns an item kind into that index, and the other methods walk the
 * array. A further kind needs a Member value, a row in the defaults table, an entry in the stored
 * order and a case in MemberOf, all agreeing on the same index.
 */
#include "properties/map/AutoLabelOptions.h"

#include "archive/settings/Defaults.h"
#include "properties/PropertyArchive.h"

CAutoLabelOptions::CAutoLabelOptions()
{
    SetProperties(CDefaults::Shared());
}

void CAutoLabelOptions::SetProperties(const CDefaults& d)
{
    // The face is held by reference, so building the table copies no strings; the table lives only
    // as long as this call, during which the defaults stay in place.
    struct Source {
        bool show;
        const wxString& face;
        Gdiplus::Color color;
        int size;
        int opacity;
    };
    // Rows must stand in Member order, because the loop uses the row number as the label index:
    // row 0 fills the landmass label from the unnumbered fields, and row 8 fills the river label
    // from those ending in 9.
    const Source sources[MEMBER_COUNT] = {
        {d.autoLabelShow, d.autoLabelFontFace, d.autoLabelFontColor, d.autoLabelFontSize, d.autoLabelOpacity},
        {d.autoLabelShow2, d.autoLabelFont2Face, d.autoLabelFont2Color, d.autoLabelFont2Size, d.autoLabelOpacity2},
        {d.autoLabelShow3, d.autoLabelFont3Face, d.autoLabelFont3Color, d.autoLabelFont3Size, d.autoLabelOpacity3},
        {d.autoLabelShow4, d.autoLabelFont4Face, d.autoLabelFont4Color, d.autoLabelFont4Size, d.autoLabelOpacity4},
        {d.autoLabelShow5, d.autoLabelFont5Face, d.autoLabelFont5Color, d.autoLabelFont5Size, d.autoLabelOpacity5},
        {d.autoLabelShow6, d.autoLabelFont6Face, d.autoLabelFont6Color, d.autoLabelFont6Size, d.autoLabelOpacity6},
        {d.autoLabelShow7, d.autoLabelFont7Face, d.autoLabelFont7Color, d.autoLabelFont7Size, d.autoLabelOpacity7},
        {d.autoLabelShow8, d.autoLabelFont8Face, d.autoLabelFont8Color, d.autoLabelFont8Size, d.autoLabelOpacity8},
        {d.autoLabelShow9, d.autoLabelFont9Face, d.autoLabelFont9Color, d.autoLabelFont9Size, d.autoLabelOpacity9},
    };
    for (int i = 0; i < MEMBER_COUNT; ++i) {
        m_labels[i].show = sources[i].show;
        m_labels[i].font.Set(sources[i].face, sources[i].size, false, false, false, sources[i].color);
        m_labels[i].opacity = sources[i].opacity;
    }
}

// Show and opacity are always taken over, but a font value whose flag is off stays as it was.
// After an assignment the two objects may therefore still compare as different.
CAutoLabelOptions& CAutoLabelOptions::operator=(const CAutoLabelOptions& source)
{
    for (int i = 0; i < MEMBER_COUNT; ++i) {
        m_labels[i].show = source.m_labels[i].show;
        m_labels[i].opacity = source.m_labels[i].opacity;
        m_labels[i].font = source.m_labels[i].font;
    }
    return *this;
}

bool CAutoLabelOptions::operator==(const CAutoLabelOptions& other) const
{
    for (int i = 0; i < MEMBER_COUNT; ++i) {
        if (m_labels[i].show != other.m_labels[i].show || m_labels[i].opacity != other.m_labels[i].opacity
            || m_labels[i].font != other.m_labels[i].font)
            return false;
    }
    return true;
}

// Callers must test for -1 before using the result as an index into m_labels.
int CAutoLabelOptions::MemberOf(ItemType type)
{
    switch (type) {
    case ITEM_LANDMASS: return MEMBER_LANDMASS;
    case ITEM_REGION: return MEMBER_REGION;
    case ITEM_BOUNDARY: return MEMBER_BOUNDARY;
    case ITEM_WATER: return MEMBER_WATER;
    case ITEM_FEATURE: return MEMBER_FEATURE;
    case ITEM_ROAD: return MEMBER_ROAD;
    case ITEM_RAILROAD: return MEMBER_RAILROAD;
    case ITEM_TRAVEL_ROUTE: return MEMBER_TRAVEL_ROUTE;
    case ITEM_RIVER: return MEMBER_RIVER;
    default: return -1;
    }
}

// All nine Show values share one attribute, so their order alone ties a value to its kind: the
// first belongs to the boundary label at index 2, whereas the first Opacity belongs to landmass at
// index 0. An entry left out of showOrder would become zero and handle landmass a second time.
void CAutoLabelOptions::Serialize(CXMLArchive& ar, int fileVersionMajor, int fileVersionMinor)
{
    // The stored order of the "Show" values differs from the member order.
    static constexpr Member showOrder[MEMBER_COUNT] = {MEMBER_BOUNDARY, MEMBER_FEATURE, MEMBER_WATER,
        MEMBER_LANDMASS, MEMBER_REGION, MEMBER_RIVER, MEMBER_ROAD, MEMBER_RAILROAD, MEMBER_TRAVEL_ROUTE};

    ar.StartPropertyGroup(PROPGROUP_AUTO_LABEL);
    for (Member member : showOrder)
        ArchiveValue(ar, XMLAttributeVLT::Show, m_labels[member].show);
    for (Label& label : m_labels)
        ArchiveValue(ar, XMLAttributeVLT::Opacity, label.opacity);
    for (Label& label : m_labels)
        label.font.Serialize(ar, fileVersionMajor, fileVersionMinor);
    ar.EndPropertyGroup();
}
