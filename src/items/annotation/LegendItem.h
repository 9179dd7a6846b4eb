#pragma once
// CLegendItem: a box on the map that explains its symbols by sample items. A parent that is a
// legend grows the area a drag of its samples changed by the text boxes of the selected samples.
//
// TODO: the full legend item (sample vectors, layout, automatic texts, drawing, storage)
// replaces this stand-in. It keeps only AddAllSelectedItemLabelBounds, which adds nothing yet and
// is virtual only until then (so that test legends can answer a rectangle); the real one measures
// the automatic texts and is not virtual.
#include "items/core/ParentItem.h"

class CLegendItem : public CParentItem
{
public:
    // A legend (kind 32, closed) that blocks no light.
    CLegendItem();
    CLegendItem(const CLegendItem& source);
    CLegendItem& operator=(const CLegendItem& source);
    ~CLegendItem() override = default;

    CItem* Clone() override;
    // The kind's object group with the common record and the click path.
    // TODO: the kind's own record follows the common one.
    void Serialize(CXMLArchive& ar, int fileVersionMajor, int fileVersionMinor, bool identity) override;

    // Grows the rectangle by the text boxes of the selected samples.
    virtual void AddAllSelectedItemLabelBounds(Gdiplus::RectF* rect);
};
