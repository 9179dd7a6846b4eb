#pragma once
// Clearing the selection of a toolkit list control, shared by the windows and dialogs that list
// artwork, presets and palettes.

class wxListCtrl;

// Selects the row from code as a click on it does: the row also becomes the control's current row,
// so that the user's next click on another row leaves that row alone selected. A row selected
// without becoming current stays selected beside the clicked one in the toolkit's list.
void SelectListItemFromCode(wxListCtrl& list, long row);
// Clears the selected state of the first selected row only; nothing when no row is selected.
void DeselectSingleListItem(wxListCtrl& list);
// Clears the selected state of every selected row, with the control frozen meanwhile, then
// refreshes it; nothing when no row is selected.
void DeselectAllListItems(wxListCtrl& list);
