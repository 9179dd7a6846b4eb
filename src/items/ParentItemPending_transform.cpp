// Stand-ins for operations that the parent's transforms call and other work builds.
#include "items/ParentItemPending_transform.h"

#include "items/Item.h"

void SetLakeRiverUpdate(CItem* lake, bool on)
{
    if (auto* target = dynamic_cast<CLakeRiverUpdate*>(lake))
        target->SetRiverUpdate(on);
}

void AddLegendSelectedLabelBounds(CItem* legend, Gdiplus::RectF* rect)
{
    if (auto* source = dynamic_cast<CLegendLabelBounds*>(legend))
        source->AddAllSelectedItemLabelBounds(rect);
}
