#include "controls/FitToEntries.h"

#include <algorithm>
#include <wx/choice.h>
#include <wx/combobox.h>

namespace {

void Fit(wxControl* box, const wxArrayString& entries)
{
    int widest = 0;
    for (const wxString& entry : entries)
        widest = std::max(widest, box->GetTextExtent(entry).x);
    const int needed = box->GetSizeFromTextSize(widest).x;
    if (needed > std::max(box->GetSize().x, box->GetMinSize().x)) {
        box->SetMinSize(wxSize(needed, box->GetMinSize().y));
        box->SetSize(wxSize(needed, -1));
    }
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
