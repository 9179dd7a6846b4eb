/*
 * Supplies texts, lists and checks to the overlay option dialogs; its only state is two lists,
 * built on first use and kept until the program ends.
 */
#include "dialogs/overlays/OverlayDialogShared.h"

#include <wx/combobox.h>
#include <wx/dialog.h>
#include <wx/intl.h>
#include <wx/ctrlsub.h>
#include <iterator>

const std::vector<wxString>& LineStyleEntries()
{
    static const std::vector<wxString> entries(std::begin(kLineStyleEntries), std::end(kLineStyleEntries));
    return entries;
}

const std::vector<wxString>& FontSizeEntries()
{
    // The lambda runs once, at the first call; later calls return a reference to the same list.
    // The step changes after index 12: that entry is "18", index 13 is "20".
    static const std::vector<wxString> entries = [] {
        std::vector<wxString> sizes;
        for (int size = 6; size <= 18; ++size)
            sizes.push_back(wxString::Format("%d", size));
        for (int size = 20; size <= 48; size += 2)
            sizes.push_back(wxString::Format("%d", size));
        for (int size : {50, 56, 60, 66, 70, 76, 80, 86, 90, 96})
            sizes.push_back(wxString::Format("%d", size));
        return sizes;
    }();
    return entries;
}

void ShowFontSize(wxComboBox* combo, double size)
{
    const wxString text = wxString::Format("%0.0f", size);
    const int entry = combo->FindString(text, true);
    if (entry != wxNOT_FOUND)
        combo->SetSelection(entry);
    else
        combo->ChangeValue(text);
}

void SelectEntry(wxItemContainerImmutable* list, int n)
{
    if (list->IsEmpty())
        return;
    // The sign is tested before the cast, since -1 as unsigned would be a huge index.
    list->SetSelection(n >= 0 && unsigned(n) < list->GetCount() ? n : 0);
}

wxString RangeMessage(const wxString& lower, const wxString& upper)
{
    return _("A value between ") + lower + _(" and ") + upper + _(" is required. Replaced with closest value.");
}

void CheckAfterFocusLoss(wxDialog* dialog, std::function<void()> check)
{
    dialog->CallAfter([dialog, check] {
        const wxWindow* focus = wxWindow::FindFocus();
        // The state is read when the queued call runs, not when the focus moved. With no focused
        // window at all the check still runs.
        if (!dialog->IsModal() || dialog->IsBeingDeleted() || (focus != nullptr && focus->GetId() == wxID_CANCEL))
            return;
        check();
    });
}

wxString PixelText(int value)
{
    return wxString::Format("%d px", value);
}

wxString PercentText(int value)
{
    return wxString::Format("%d%%", value);
}
