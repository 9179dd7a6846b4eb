#pragma once
// What the parent's transforms ask of two concrete kinds that do not exist yet: the lake's
// river-update flag and the legend's rectangle of its selected samples' labels.
//
// TODO: stand-in until the lake item (CLakeItem) and the legend item (CLegendItem) exist; the
// parent then sets the lake's flag and calls CLegendItem::AddAllSelectedItemLabelBounds directly,
// and these two interfaces go away.
#include "gdiplus/GdiplusTypes.h"

class CItem;

// A lake whose drawing can leave out the part of its region work that depends on its rivers.
class CLakeRiverUpdate
{
public:
    virtual ~CLakeRiverUpdate() = default;
    virtual void SetRiverUpdate(bool on) = 0;
};

// A legend that grows a rectangle by the label rectangles of its selected sample items.
class CLegendLabelBounds
{
public:
    virtual ~CLegendLabelBounds() = default;
    virtual void AddAllSelectedItemLabelBounds(Gdiplus::RectF* rect) = 0;
};

// Sets the river-update flag of a lake; nothing for an item without one.
void SetLakeRiverUpdate(CItem* lake, bool on);
// Grows rect by the legend's selected sample labels; nothing for an item that is not a legend.
void AddLegendSelectedLabelBounds(CItem* legend, Gdiplus::RectF* rect);
