#include "items/FeatureLabelTypes.h"

#include "items/Item.h"

// TODO: read the feature item's and the label item's own fields once those items exist.
FeatureType GetItemFeatureType(CItem* item)
{
    if (const auto* source = dynamic_cast<const CFeatureTypeSource*>(item))
        return source->GetFeatureType();
    return FEATURE_TYPE_SINGLE;
}

LabelType GetItemLabelType(CItem* item)
{
    if (const auto* source = dynamic_cast<const CLabelTypeSource*>(item))
        return source->GetLabelType();
    return LABEL_TYPE_POINT;
}
