// TODO: empty stand-ins for the menu commands of the view that are not built yet; each is
// replaced by its command's own handler, section by section.
#include "view/VLTView.h"

// ---------------------------------------------------------------- the clipboard commands (cut, copy, paste, delete)


// ---------------------------------------------------------------- the flip, rotate, align and centre commands


// ---------------------------------------------------------------- the properties clipboard, zoom, reduce points, rulers, guidelines, automatic labels and overlay commands


// ---------------------------------------------------------------- print, the merges, layer order, group, lock, colligate, rename, notes and relink commands

void CVLTView::OnMenuPrintClick(wxCommandEvent&) {}
void CVLTView::OnMenuMergeunionClick(wxCommandEvent&) {}
void CVLTView::OnMenuMergeunionUpdate(wxUpdateUIEvent&) {}
void CVLTView::OnMenuMergeintersectionClick(wxCommandEvent&) {}
void CVLTView::OnMenuMergeintersectionUpdate(wxUpdateUIEvent&) {}
void CVLTView::OnMenuMergedifferenceClick(wxCommandEvent&) {}
void CVLTView::OnMenuMergedifferenceUpdate(wxUpdateUIEvent&) {}
void CVLTView::OnMenuLayerforwardClick(wxCommandEvent&) {}
void CVLTView::OnMenuLayerforwardUpdate(wxUpdateUIEvent&) {}
void CVLTView::OnMenuLayerbackwardClick(wxCommandEvent&) {}
void CVLTView::OnMenuLayerbackwardUpdate(wxUpdateUIEvent&) {}
void CVLTView::OnMenuLayerfrontClick(wxCommandEvent&) {}
void CVLTView::OnMenuLayerfrontUpdate(wxUpdateUIEvent&) {}
void CVLTView::OnMenuLayerbackClick(wxCommandEvent&) {}
void CVLTView::OnMenuLayerbackUpdate(wxUpdateUIEvent&) {}
void CVLTView::OnMenuAutoorderClick(wxCommandEvent&) {}
void CVLTView::OnMenuAutoorderUpdate(wxUpdateUIEvent&) {}
void CVLTView::OnMenuGroupClick(wxCommandEvent&) {}
void CVLTView::OnMenuGroupUpdate(wxUpdateUIEvent&) {}
void CVLTView::OnMenuUngroupClick(wxCommandEvent&) {}
void CVLTView::OnMenuUngroupUpdate(wxUpdateUIEvent&) {}
void CVLTView::OnMenuLockClick(wxCommandEvent&) {}
void CVLTView::OnMenuLockUpdate(wxUpdateUIEvent&) {}
void CVLTView::OnMenuLockPropClick(wxCommandEvent&) {}
void CVLTView::OnMenuLockPropUpdate(wxUpdateUIEvent&) {}
void CVLTView::OnMenuColligateClick(wxCommandEvent&) {}
void CVLTView::OnMenuColligateUpdate(wxUpdateUIEvent&) {}
void CVLTView::OnMenuUncolligateClick(wxCommandEvent&) {}
void CVLTView::OnMenuUncolligateUpdate(wxUpdateUIEvent&) {}
void CVLTView::OnMenuRenameClick(wxCommandEvent&) {}
void CVLTView::OnMenuRenameUpdate(wxUpdateUIEvent&) {}
void CVLTView::OnMenuItemnoteClick(wxCommandEvent&) {}
void CVLTView::OnMenuItemnoteUpdate(wxUpdateUIEvent&) {}
void CVLTView::OnMenuRelinkClick(wxCommandEvent&) {}
void CVLTView::OnMenuRelinkUpdate(wxUpdateUIEvent&) {}
