#pragma once
// A choice or list box widened (never narrowed below the width it was made at) to show its
// longest entry whole, as the number fields are fitted to their longest value. Called once its
// entries are in; the sizer that holds it lays it out at its new least width.
class wxChoice;
class wxComboBox;
class wxString;
class wxTextCtrl;

void FitToEntries(wxChoice* box);
void FitToEntries(wxComboBox* box);
// A plain field widened the same way to show the longest text it is given whole (the toolkit's
// frame and padding take more than its glyphs leave in the widths made for other systems).
void FitToText(wxTextCtrl* field, const wxString& longest);
