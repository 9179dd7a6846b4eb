#pragma once
// How a parent's tree walk draws the parents it holds (the areas of a landmass, the walls of an
// area) for printing and export, to a graphics or to the SVG writer: the parent and its children,
// or only its children, by the layer mask, the children-of-unselected-parents flag and the
// selected-only mode.
#include <vector>

#include "items/core/Item.h"

namespace childdraw {

// One item drawn to either target: to a graphics neither as an item being drawn nor relative.
inline void DrawItem(CItem* item, Gdiplus::Graphics* graphics, double scale)
{
    item->Draw(graphics, false, false, scale);
}

inline void DrawItem(CItem* item, SvgGraphics* svg, double scale)
{
    item->Draw(svg, scale);
}

// The shown parents of the list. With their kind on (kindOn): each parent (only the selected ones
// with selectedOnly) with all its children, and of an unselected parent its selected children.
// With the kind off and exportChildren: only the children of the parents that have any, all of
// them or (selectedOnly) those of a selected parent and the selected ones of the others. Whether
// anything was drawn.
template <class Target>
bool DrawParentStep(const std::vector<CItem*>& list, Target* target, double scale, unsigned long long mask,
                    bool kindOn, bool exportChildren, bool selectedOnly)
{
    bool drawn = false;
    for (CItem* parent : list) {
        if (!parent->GetVisibility())
            continue;
        if (kindOn) {
            if (!selectedOnly || parent->IsSelected()) {
                DrawItem(parent, target, scale);
                drawn = true;
                if (parent->GetChildrenCount() > 0)
                    parent->DrawChildren(target, scale, mask, exportChildren, false);
            } else if (parent->IsChildSelected()) {
                drawn |= parent->DrawChildren(target, scale, mask, exportChildren, true);
            }
            continue;
        }
        if (!exportChildren || parent->GetChildrenCount() <= 0)
            continue;
        if (!selectedOnly || parent->IsSelected())
            drawn |= parent->DrawChildren(target, scale, mask, true, false);
        else if (parent->IsChildSelected())
            drawn |= parent->DrawChildren(target, scale, mask, true, true);
    }
    return drawn;
}

} // namespace childdraw
