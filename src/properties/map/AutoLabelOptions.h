#pragma once
// How automatic name labels are drawn for nine item kinds: one per map.
#include "archive/files/ItemType.h"
#include "properties/PropertyFont.h"

class CDefaults;
class CXMLArchive;

class CAutoLabelOptions {
public:
    // The members, in member order (not the order of the dialog, nor the stored "Show" order).
    enum Member : int {
        MEMBER_LANDMASS = 0,
        MEMBER_REGION = 1,
        MEMBER_BOUNDARY = 2,
        MEMBER_WATER = 3,
        MEMBER_FEATURE = 4,
        MEMBER_ROAD = 5,
        MEMBER_RAILROAD = 6,
        MEMBER_TRAVEL_ROUTE = 7,
        MEMBER_RIVER = 8,
        MEMBER_COUNT = 9
    };

    struct Label {
        bool show = false;
        CPropertyFont font;
        int opacity = 100;  // percent
    };

    // The fonts with their constructor values, then the automatic-label factory defaults.
    CAutoLabelOptions();
    CAutoLabelOptions(const CAutoLabelOptions&) = default;
    ~CAutoLabelOptions() = default;

    // The automatic-label defaults of every kind (fonts' flags unchanged).
    void SetProperties(const CDefaults& defaults);

    // Every show and opacity; each font by the font's flag-guarded copy.
    CAutoLabelOptions& operator=(const CAutoLabelOptions& source);
    // Every show, opacity and font (fonts with their flag words, colours on all four channels).
    bool operator==(const CAutoLabelOptions& other) const;
    bool operator!=(const CAutoLabelOptions& other) const { return !(*this == other); }

    // Group "AutoLabelProp": nine "Show" (Boundary, Feature, Water, Landmass, Region, River,
    // Road, Railroad, Travel Route), nine "Opacity" and nine "FontProp" in member order.
    void Serialize(CXMLArchive& ar, int fileVersionMajor, int fileVersionMinor);

    // The member of an item kind, or -1 for a kind without automatic labels.
    static int MemberOf(ItemType type);

    Label m_labels[MEMBER_COUNT];
};
