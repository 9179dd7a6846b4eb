#pragma once
// The kind answers of feature items (FeatureType) and label items (LabelType) that the parent's
// selection queries read from children handed around as CItem pointers.
//
// TODO: stand-in until the feature and label items exist: they answer from their own fields, and
// GetItemFeatureType and GetItemLabelType then read those items directly; the two small
// interfaces below go away with it.
#include "properties/PropertyEnums.h"

class CItem;

class CFeatureTypeSource
{
public:
    virtual ~CFeatureTypeSource() = default;
    virtual FeatureType GetFeatureType() const = 0;
};

class CLabelTypeSource
{
public:
    virtual ~CLabelTypeSource() = default;
    virtual LabelType GetLabelType() const = 0;
};

// The FeatureType of a feature item; a single image when the item does not say.
FeatureType GetItemFeatureType(CItem* item);
// The LabelType of a label item; a point label when the item does not say.
LabelType GetItemLabelType(CItem* item);
