#pragma once
// The merged records of a landmass's selected children: one record per kind it may hold (those
// of themes and presets, plus features and links), and the visit of the record of a kind.
#include <memory>
#include <utility>

#include "archive/files/KindRecord.h"
#include "properties/annotation/FeatureProperties.h"
#include "properties/annotation/LinkProperties.h"

struct CSelectedRecords : CKindRecords {
    CFeatureProperties m_feature;
    CLinkProperties m_link;
};

// Calls f with the holder's record of the kind; false when it has none.
template <class F>
bool VisitSelectedRecord(CSelectedRecords& records, ItemType type, F&& f)
{
    if (type == ITEM_FEATURE) {
        f(records.m_feature);
        return true;
    }
    if (type == ITEM_LINK) {
        f(records.m_link);
        return true;
    }
    return VisitKindRecord(records, type, std::forward<F>(f));
}

// A new record of the kind with the kind's defaults; null for a kind without one.
inline std::unique_ptr<CItemProperties> MakeDefaultRecord(ItemType type)
{
    CSelectedRecords defaults;
    std::unique_ptr<CItemProperties> made;
    VisitSelectedRecord(defaults, type, [&](auto& record) { made.reset(record.Clone()); });
    return made;
}
