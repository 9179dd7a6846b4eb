#pragma once
// A choice or list box widened (never narrowed below the width it was made at) to show its
// longest entry whole, as the number fields are fitted to their longest value. Called once its
// entries are in; the sizer that holds it lays it out at its new least width.
class wxChoice;
class wxComboBox;

void FitToEntries(wxChoice* box);
void FitToEntries(wxComboBox* box);
