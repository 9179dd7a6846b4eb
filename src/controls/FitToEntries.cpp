/*
 * Measures the widest text in the control's own font, converts it to a whole control width, and
 * raises the minimum and current widths together.
 */
#include "controls/FitToEntries.h"

#include <algorithm>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/textctrl.h>

namespace {

void Widen(wxControl* box, int widest)
{
    const int needed = box->GetSizeFromTextSize(widest).x;
    // With a width of 120 and a minimum of 150, a need of 140 changes nothing, while 160 replaces
    // both.
    if (needed > std::max(box->GetSize().x, box->GetMinSize().x)) {
        box->SetMinSize(wxSize(needed, box->GetMinSize().y));
        box->SetSize(wxSize(needed, -1));
    }
}

void Fit(wxControl* box, const wxArrayString& entries)
{
    int widest = 0;
    for (const wxString& entry : entries)
        widest = std::max(widest, box->GetTextExtent(entry).x);
    Widen(box, widest);
}

} // namespace

void FitToEntries(wxChoice* box)
{
    Fit(box, box->GetStrings());
}

void FitToEntries(wxComboBox* box)
{
    Fit(box, box->GetStrings());
}

void FitToText(wxTextCtrl* field, const wxString& longest)
{
    Widen(field, field->GetTextExtent(longest).x);
}
