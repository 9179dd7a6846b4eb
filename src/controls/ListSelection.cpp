/*
 * Sets and clears row selection in a list control; the last argument of SetItemState is a mask,
 * and state bits outside it stay as they are.
 */
#include "controls/ListSelection.h"
#include <wx/listctrl.h>

void SelectListItemFromCode(wxListCtrl& list, long row)
{
    // A -1 from a failed search, or any row of an empty list, changes nothing.
    if (row < 0 || row >= list.GetItemCount())
        return;
    list.SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
}

void DeselectSingleListItem(wxListCtrl& list)
{
    const long row = list.GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    if (row != -1)
        list.SetItemState(row, 0, wxLIST_STATE_SELECTED);
}

void DeselectAllListItems(wxListCtrl& list)
{
    long row = list.GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    if (row == -1)
        return;
    list.Freeze();
    while (row != -1) {
        list.SetItemState(row, 0, wxLIST_STATE_SELECTED);
        // The search resumes after the row just cleared, so one pass suffices.
        row = list.GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    }
    list.Thaw();
    list.Refresh(true);
}
