#pragma once
// The parent operations of an item that keeps one child list behind one layer bit (the doors and
// windows of a free wall, the towers of a city wall): drawing, listing and copying the children,
// the merged record of the selected ones, the combined bitmap and the point edits handed to the
// first selected child.
#include <list>
#include <vector>

#include "items/core/Item.h"

namespace childlist {

// The shown children (only the selected ones with selectedOnly), when the mask has the layer bit.
// Whether any was drawn.
bool DrawOnLayer(const std::vector<CItem*>& list, unsigned long long layerBit, unsigned long long mask,
                 Gdiplus::Graphics* graphics, double scale, bool selectedOnly);
bool DrawOnLayer(const std::vector<CItem*>& list, unsigned long long layerBit, unsigned long long mask,
                 SvgGraphics* graphics, double scale, bool selectedOnly);

// Every child appended to out (when there is one).
void AppendAll(const std::vector<CItem*>& list, std::vector<CItem*>* out);
// Copies of the selected children, out of any group, appended to out (when there is one).
void CopySelected(const std::vector<CItem*>& list, std::vector<CItem*>* out);

// The parent's combined bitmap: its own bitmap (rendered first when missing) with every child
// rendered over it, within rect (the whole when rect is empty or the size changed). Nothing
// without both bitmap slots or with empty bounds; a bitmap too large to allocate is dropped.
void ComposeCombined(CItem& parent, const std::vector<CItem*>& list, Gdiplus::RectF rect);

// The record for the selection of a parent's children: none selected, the parent's own (own());
// one, that child's; several, the records of the selected children of the kind merged into
// merged, or null when the first selected child is of another kind (ids receives the ids of the
// children whose record is answered).
template <class Record, class Own>
CItemProperties* SelectedRecord(const std::list<CItem*>& selected, ItemType kind, Record& merged,
                                std::vector<int>* ids, Own own)
{
    if (selected.empty())
        return own();
    CItem* first = selected.front();
    if (selected.size() == 1) {
        if (ids != nullptr)
            ids->push_back(first->GetItemID());
        return first->GetProperties();
    }
    if (first->GetItemType() != kind) {
        for (CItem* child : selected)
            if (child->GetItemType() == first->GetItemType() && ids != nullptr)
                ids->push_back(child->GetItemID());
        return nullptr;
    }
    if (auto* record = dynamic_cast<Record*>(first->GetProperties()))
        merged = Record(*record);
    for (CItem* child : selected) {
        if (child->GetItemType() != kind)
            continue;
        if (ids != nullptr)
            ids->push_back(child->GetItemID());
        if (auto* record = dynamic_cast<Record*>(child->GetProperties()))
            merged + *record;
    }
    return &merged;
}

// The operation on the parent when it is selected (own true), else on its first selected child
// (own false); false when neither is.
template <class Op>
bool OnSelfOrFirstSelected(CItem& parent, const std::list<CItem*>& selected, Op op)
{
    if (parent.IsSelected())
        return op(parent, true);
    if (!selected.empty())
        return op(*selected.front(), false);
    return false;
}

} // namespace childlist
