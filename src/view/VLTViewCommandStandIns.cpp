// TODO: empty stand-ins for the menu commands of the view that are not built yet; each is
// replaced by its command's own handler, section by section.
#include "view/VLTView.h"

// ---------------------------------------------------------------- the clipboard commands (cut, copy, paste, delete)

void CVLTView::OnMenuCutClick(wxCommandEvent&) {}
// An empty update handler sets nothing on the wxUpdateUIEvent, and wxWidgets applies only what a
// handler has set, so a menu item bound to it keeps the enabled state, check mark and text it
// already has.
void CVLTView::OnMenuCutUpdate(wxUpdateUIEvent&) {}
// wxWidgets takes a command event as handled once its handler returns without calling Skip(). An
// empty body therefore ends the search for a handler, and nothing further along the chain sees the
// command.
void CVLTView::OnMenuCopyClick(wxCommandEvent&) {}
void CVLTView::OnMenuCopyUpdate(wxUpdateUIEvent&) {}
// A real body has to take the place of the line here: a second definition of the same member
// function does not compile within this file and fails to link from another one.
void CVLTView::OnMenuPasteClick(wxCommandEvent&) {}
void CVLTView::OnMenuPasteUpdate(wxUpdateUIEvent&) {}
// Paste has this second command handler besides the plain one. It takes the same event type, and
// no update handler in this block is paired with it.
void CVLTView::OnMenuPasteClickRightClick(wxCommandEvent&) {}
void CVLTView::OnMenuDeleteClick(wxCommandEvent&) {}
void CVLTView::OnMenuDeleteUpdate(wxUpdateUIEvent&) {}

// ---------------------------------------------------------------- the flip, rotate, align and centre commands

void CVLTView::OnMenuFliphorzClick(wxCommandEvent&) {}
// The click and update halves of a command are independent. A click handler that gets a body while
// its update handler is still empty is not greyed out by that update handler, so it must cope with
// an empty selection itself.
void CVLTView::OnMenuFliphorzUpdate(wxUpdateUIEvent&) {}
void CVLTView::OnMenuFlipvertClick(wxCommandEvent&) {}
void CVLTView::OnMenuFlipvertUpdate(wxUpdateUIEvent&) {}
void CVLTView::OnMenuRotatecwClick(wxCommandEvent&) {}
void CVLTView::OnMenuRotatecwUpdate(wxUpdateUIEvent&) {}
void CVLTView::OnMenuRotateccwClick(wxCommandEvent&) {}
void CVLTView::OnMenuRotateccwUpdate(wxUpdateUIEvent&) {}
void CVLTView::OnMenuAlignleftClick(wxCommandEvent&) {}
void CVLTView::OnMenuAlignleftUpdate(wxUpdateUIEvent&) {}
void CVLTView::OnMenuAlignrightClick(wxCommandEvent&) {}
void CVLTView::OnMenuAlignrightUpdate(wxUpdateUIEvent&) {}
void CVLTView::OnMenuAligntopClick(wxCommandEvent&) {}
void CVLTView::OnMenuAligntopUpdate(wxUpdateUIEvent&) {}
void CVLTView::OnMenuAlignbottomClick(wxCommandEvent&) {}
void CVLTView::OnMenuAlignbottomUpdate(wxUpdateUIEvent&) {}
void CVLTView::OnMenuAlignvertClick(wxCommandEvent&) {}
void CVLTView::OnMenuAlignvertUpdate(wxUpdateUIEvent&) {}
void CVLTView::OnMenuAlignhorzClick(wxCommandEvent&) {}
void CVLTView::OnMenuAlignhorzUpdate(wxUpdateUIEvent&) {}
void CVLTView::OnMenuCenterhorzClick(wxCommandEvent&) {}
void CVLTView::OnMenuCenterhorzUpdate(wxUpdateUIEvent&) {}
// The lower-case letter after "Menu" is part of the identifier here and in the other centring
// names spelled that way; the declaration and each binding have to match it letter for letter.
void CVLTView::OnMenucentervertClick(wxCommandEvent&) {}
void CVLTView::OnMenucentervertUpdate(wxUpdateUIEvent&) {}
void CVLTView::OnMenuCenterboundshorzClick(wxCommandEvent&) {}
void CVLTView::OnMenuCenterboundshorzUpdate(wxUpdateUIEvent&) {}
void CVLTView::OnMenucenterboundsvertClick(wxCommandEvent&) {}
void CVLTView::OnMenucenterboundsvertUpdate(wxUpdateUIEvent&) {}

// ---------------------------------------------------------------- the properties clipboard, zoom, reduce points, rulers, guidelines, automatic labels and overlay commands

void CVLTView::OnMenuCopypropClick(wxCommandEvent&) {}
void CVLTView::OnMenuCopypropUpdate(wxUpdateUIEvent&) {}
void CVLTView::OnMenuPastepropClick(wxCommandEvent&) {}
void CVLTView::OnMenuPastepropUpdate(wxUpdateUIEvent&) {}
void CVLTView::OnMenuSetpropClick(wxCommandEvent&) {}
void CVLTView::OnMenuSetpropUpdate(wxUpdateUIEvent&) {}
void CVLTView::OnMenuZoominClick(wxCommandEvent&) {}
void CVLTView::OnMenuZoominUpdate(wxUpdateUIEvent&) {}
void CVLTView::OnMenuZoomoutClick(wxCommandEvent&) {}
void CVLTView::OnMenuZoomoutUpdate(wxUpdateUIEvent&) {}
void CVLTView::OnMenuZoomtoClick(wxCommandEvent&) {}
void CVLTView::OnMenuZoomtoUpdate(wxUpdateUIEvent&) {}
// This command and the next have only an update handler in this list, so the alternation of click
// and update pauses for two lines.
void CVLTView::OnMenuActualpixelsUpdate(wxUpdateUIEvent&) {}
void CVLTView::OnMenuFittoscreenUpdate(wxUpdateUIEvent&) {}
void CVLTView::OnMenuReduceClick(wxCommandEvent&) {}
void CVLTView::OnMenuReduceUpdate(wxUpdateUIEvent&) {}
void CVLTView::OnMenuShowrulersClick(wxCommandEvent&) {}
void CVLTView::OnMenuShowrulersUpdate(wxUpdateUIEvent&) {}
void CVLTView::OnMenuRulerUnitsClick(wxCommandEvent&) {}
void CVLTView::OnMenuRulerUnitsUpdate(wxUpdateUIEvent&) {}
void CVLTView::OnMenuAddguidelineClick(wxCommandEvent&) {}
void CVLTView::OnMenuAddguidelineUpdate(wxUpdateUIEvent&) {}
void CVLTView::OnMenuDeleteAllGuidelinesClick(wxCommandEvent&) {}
void CVLTView::OnMenuDeleteAllGuidelinesUpdate(wxUpdateUIEvent&) {}
void CVLTView::OnMenuGuidelineOptionsClick(wxCommandEvent&) {}
void CVLTView::OnMenuGuidelineOptionsUpdate(wxUpdateUIEvent&) {}
void CVLTView::OnMenuAutolabelsClick(wxCommandEvent&) {}
void CVLTView::OnMenuAutolabelsUpdate(wxUpdateUIEvent&) {}
void CVLTView::OnMenuShowgridClick(wxCommandEvent&) {}
void CVLTView::OnMenuShowgridUpdate(wxUpdateUIEvent&) {}
// OpenLayersOverlayPropDlg also calls this directly, with an event of id 0 whose integer is the
// item position of the layers row. An event that comes from a menu does not carry a row there, so
// a body that reads GetInt() has to tell the two callers apart.
void CVLTView::OnMenuGridoptionsClick(wxCommandEvent&) {}
void CVLTView::OnMenuGridoptionsUpdate(wxUpdateUIEvent&) {}
void CVLTView::OnMenuSnapedgeClick(wxCommandEvent&) {}
void CVLTView::OnMenuSnapedgeUpdate(wxUpdateUIEvent&) {}
void CVLTView::OnMenuSnapcenterClick(wxCommandEvent&) {}
void CVLTView::OnMenuSnapcenterUpdate(wxUpdateUIEvent&) {}
void CVLTView::OnMenuSnapoffClick(wxCommandEvent&) {}
void CVLTView::OnMenuSnapoffUpdate(wxUpdateUIEvent&) {}
void CVLTView::OnMenuShowprojClick(wxCommandEvent&) {}
void CVLTView::OnMenuShowprojUpdate(wxUpdateUIEvent&) {}
// Also reached from OpenLayersOverlayPropDlg, for a row with the projection root; with an empty
// body that call has no effect.
void CVLTView::OnMenuProjoptionsClick(wxCommandEvent&) {}
void CVLTView::OnMenuProjoptionsUpdate(wxUpdateUIEvent&) {}
void CVLTView::OnMenuShowborderClick(wxCommandEvent&) {}
void CVLTView::OnMenuShowborderUpdate(wxUpdateUIEvent&) {}
void CVLTView::OnMenuBorderoptionsClick(wxCommandEvent&) {}
void CVLTView::OnMenuBorderoptionsUpdate(wxUpdateUIEvent&) {}
void CVLTView::OnMenuShowshoreClick(wxCommandEvent&) {}
void CVLTView::OnMenuShowshoreUpdate(wxUpdateUIEvent&) {}
// The shorelines rows of the layers tree arrive here too, with the position of the style in the
// event's integer, as for the grid options.
void CVLTView::OnMenuShoreoptionsClick(wxCommandEvent&) {}
void CVLTView::OnMenuShoreoptionsUpdate(wxUpdateUIEvent&) {}
void CVLTView::OnMenuMetadataClick(wxCommandEvent&) {}
void CVLTView::OnMenuMetadataUpdate(wxUpdateUIEvent&) {}

// ---------------------------------------------------------------- print, the merges, layer order, group, lock, colligate, rename, notes and relink commands

void CVLTView::OnMenuPrintClick(wxCommandEvent&) {}
