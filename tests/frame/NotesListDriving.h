#pragma once
// The notes list that Edit > Item Notes... opens, answered as a user answers it: New, or Open
// on a row, the first time it opens; closed when it opens again after the editor.
#include <optional>
#include <wx/dialog.h>
#include <wx/listctrl.h>
#include "dialogs/notes/NotesListDlg.h"

namespace notesdriving {

// The answer to the dialog when it is the notes list (New for a row below 0, else Open on the
// row; lists counts the lists seen); nothing for another dialog.
inline std::optional<int> AnswerList(wxDialog* dialog, int row, int* lists)
{
    auto* list = dynamic_cast<CNotesListDlg*>(dialog);
    if (list == nullptr)
        return std::nullopt;
    if (++*lists > 1)
        return int(wxID_CANCEL);
    list->CallAfter([list, row] {
        if (row >= 0)
            list->List()->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        const int button = row >= 0 ? 9003 : 9001;   // Open, New
        wxCommandEvent press(wxEVT_BUTTON, button);
        list->ButtonById(button)->ProcessWindowEvent(press);
    });
    return int(wxID_NONE);
}

} // namespace notesdriving
