#pragma once
// Clearing the selection of a toolkit list control, shared by the windows and dialogs that list
// artwork, presets and palettes.

class wxListCtrl;

// Clears the selected state of the first selected row only; nothing when no row is selected.
void DeselectSingleListItem(wxListCtrl& list);
// Clears the selected state of every selected row, with the control frozen meanwhile, then
// refreshes it; nothing when no row is selected.
void DeselectAllListItems(wxListCtrl& list);
