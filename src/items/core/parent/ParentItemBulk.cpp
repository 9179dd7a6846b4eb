// CParentItem: queries over the items below a parent (ids, selected items, notes, display names)
// and the one-item point commands (fractal re-rolls, refinement and removal, point reduction)
// that a parent applies to itself when selected and otherwise passes to a selected child.
#include "archive/files/NoteFragments.h"
#include "items/annotation/LabelItem.h"
#include "items/core/parent/ParentItem.h"
#include "properties/annotation/LinkProperties.h"

using namespace Gdiplus;

namespace {

// Walks the item tree below a parent and sends one-item path commands down to the selected item.
// The queries append to vectors the caller supplies, descending through nested parents, and a null
// vector is simply ignored. The commands run the CItem version when this parent is selected, and
// otherwise call the same command on one selected child, which may itself be a parent doing
// likewise. As the calls return, each parent on that route refreshes its own combined picture, so
// the innermost picture is renewed first.
const RectF kEmptyRect(0.0f, 0.0f, 0.0f, 0.0f);

using FractalCommand = bool (CItem::*)(CPointEditToolSettings, RectF*);

// The fractal family on a parent that is not selected: the child selected last performs the
// command (a nested parent passes it on), then the parent re-renders the changed area.
bool PassFractalCommand(CParentItem& parent, FractalCommand command, const CPointEditToolSettings& settings,
                        RectF* dirty)
{
    // Stands in when the caller wants no area back: the command still needs somewhere to write,
    // and the re-render below reads the result.
    RectF local = kEmptyRect;
    RectF* area = dirty != nullptr ? dirty : &local;
    bool done = false;
    if (!parent.selectedChildren.empty())
        done = (parent.selectedChildren.back()->*command)(settings, area);
    else
        *area = kEmptyRect;
    parent.PreRenderCombined(false, wxString(), *area, false);
    return done;
}

} // namespace

// Lists this parent's id first, then its children in GetAllChildrenVector order, with a nested
// parent's id ahead of its own children. Parent 5 holding leaf 7 and nested parent 8, which holds
// 9, gives 5, 7, 8, 9. Ids are appended; the vector is not cleared.
void CParentItem::GetVectorAllIDs(std::vector<int>* ids)
{
    if (ids == nullptr)
        return;
    ids->push_back(itemID);
    std::vector<CItem*> children;
    GetAllChildrenVector(&children);
    for (CItem* child : children) {
        auto* nested = dynamic_cast<CParentItem*>(child);
        if (nested != nullptr && child->GetChildrenCount() != 0)
            nested->GetVectorAllIDs(ids);
        else
            ids->push_back(child->GetItemID());
    }
}

void CParentItem::GetVectorAllSelectedItems(std::vector<CItem*>* items)
{
    if (items == nullptr)
        return;
    // A selected parent stands for its whole subtree, so nothing below it is listed.
    if (selected) {
        items->push_back(this);
        return;
    }
    for (CItem* entry : selectedChildren) {
        auto* nested = dynamic_cast<CParentItem*>(entry);
        if (nested != nullptr && entry->IsChildSelected())
            nested->GetVectorAllSelectedItems(items);
        else
            items->push_back(entry);
    }
}

// Takes the same route as GetVectorAllSelectedItems, so ids and items come out in matching order.
void CParentItem::GetVectorSelectedIDs(std::vector<int>* ids)
{
    if (ids == nullptr)
        return;
    if (selected) {
        ids->push_back(itemID);
        return;
    }
    for (CItem* entry : selectedChildren) {
        auto* nested = dynamic_cast<CParentItem*>(entry);
        if (nested != nullptr && entry->IsChildSelected())
            nested->GetVectorSelectedIDs(ids);
        else
            ids->push_back(entry->GetItemID());
    }
}

bool CParentItem::ReFracterize(CPointEditToolSettings settings, RectF* dirty)
{
    if (selected) {
        // The qualified call runs the base version directly; an unqualified one would re-enter
        // this override and recurse without end.
        const bool done = CItem::ReFracterize(settings, dirty);
        PreRenderCombined(false, wxString(), kEmptyRect, false);
        return done;
    }
    return PassFractalCommand(*this, &CItem::ReFracterize, settings, dirty);
}

bool CParentItem::IncreaseFracterzation(CPointEditToolSettings settings, RectF* dirty)
{
    if (selected) {
        const bool done = CItem::IncreaseFracterzation(settings, dirty);
        PreRenderCombined(false, wxString(), kEmptyRect, false);
        return done;
    }
    return PassFractalCommand(*this, &CItem::IncreaseFracterzation, settings, dirty);
}

bool CParentItem::RemoveFractalization(CPointEditToolSettings settings, RectF* dirty)
{
    if (selected) {
        const bool done = CItem::RemoveFractalization(settings, dirty);
        PreRenderCombined(false, wxString(), kEmptyRect, false);
        return done;
    }
    return PassFractalCommand(*this, &CItem::RemoveFractalization, settings, dirty);
}

// Unlike the fractal commands, this one goes to the child at the front of the selection and
// re-renders only on success. On failure the area is reset to empty, whatever the inner call wrote
// there.
bool CParentItem::SimplifyItemPath(double tolerance, int& before, int& after, RectF* dirty)
{
    RectF local = kEmptyRect;
    RectF* area = dirty != nullptr ? dirty : &local;
    if (selected) {
        if (CItem::SimplifyItemPath(tolerance, before, after, area)) {
            PreRenderCombined(false, wxString(), kEmptyRect, false);
            return true;
        }
    } else if (!selectedChildren.empty()) {  // a selected child (IsChildSelected)
        if (selectedChildren.front()->SimplifyItemPath(tolerance, before, after, area)) {
            PreRenderCombined(false, wxString(), *area, false);
            return true;
        }
    }
    *area = kEmptyRect;
    return false;
}

wxString CParentItem::GetAllChildrenNotes()
{
    wxString notesText = GetAllNotesCombined();
    std::vector<CItem*> children;
    GetAllChildrenVector(&children);
    for (CItem* child : children) {
        // A child with children returns its own notes and its subtree's already merged, so one
        // merge per child covers every depth.
        const wxString text = child->GetChildrenCount() != 0 ? child->GetAllChildrenNotes() : child->GetAllNotesCombined();
        if (text.empty())
            continue;
        MergeCombinedNotesInto(notesText, text);
    }
    return notesText;
}

// The layer entry's own name is the fallback, used when no child matches, when the cast for a link
// or label fails, or when another kind has no properties.
wxString CParentItem::GetFullChildName(CLayersItem entry)
{
    CItem* child = FindChildFromLayer(entry);
    if (child == nullptr)
        return entry.GetItemName();
    CItemProperties* record = child->GetProperties();
    switch (child->GetItemType()) {
    case ITEM_LINK:
        if (auto* link = dynamic_cast<CLinkProperties*>(record))
            return link->GetFileName();
        break;
    case ITEM_LABEL:
        if (auto* label = dynamic_cast<CLabelItem*>(child))
            return label->GetText();
        break;
    default:
        if (record != nullptr)
            return record->m_name.GetName();
        break;
    }
    return entry.GetItemName();
}
