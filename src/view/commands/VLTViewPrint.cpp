// File > Print: the print layout dialog on a copy of the view's print settings; after "Print"
// the edited settings go back to the view and the toolkit prints the view's printout through its
// print dialog, preset from the chosen printer set-up. "Preview" in that dialog shows the pages
// in the toolkit's preview window, on a printout of its own.
#include <memory>
#include <wx/app.h>
#include <wx/msgdlg.h>
#include <wx/print.h>
#include "dialogs/io/PrintLayoutDlg.h"
#include "frame/WindowPlacement.h"
#include "view/MapPrintout.h"
#include "view/VLTView.h"
#include "view/ViewHost.h"

namespace {

// Shows the pages of the printout (taken over) in the toolkit's preview window.
void ShowPrintPreview(wxWindow* parent, wxPrintout* printout, const CPrintSettings& settings)
{
    wxPrintDialogData data(settings.GetPrintData());
    // The pages as they print, at the scale the print dialog gives them.
    if (auto* map = dynamic_cast<CPrintoutVLT*>(printout))
        map->SetSheetScale(PrintDialogSheetScale(settings.GetPrintData()));
    // The preview owns its printout; without a second one it offers no printing of its own.
    auto* preview = new wxPrintPreview(printout, nullptr, &data);
    if (!preview->IsOk()) {
        delete preview;
        wxMessageBox(_("The print preview could not be shown."), "Veltrana", wxOK | wxICON_ERROR, parent);
        return;
    }
    // Application-modal: the map and its view stay as they are while their pages are shown.
    auto* frame = new wxPreviewFrame(preview, parent, _("Print Preview"), wxDefaultPosition, wxSize(900, 700));
    frame->Initialize();
    // Centred on the main frame below its menu bar, as the program's other windows open.
    PlaceOverFrame(frame);
    // A window manager may put a new frame where it likes as it maps it (some: the screen's
    // corner, over the menus): once shown it goes back to that place.
    const wxPoint place = frame->GetPosition();
    frame->Bind(wxEVT_SHOW, [frame, place, placed = false](wxShowEvent& event) mutable {
        event.Skip();
        if (!event.IsShown() || placed)
            return;
        placed = true;
        // moved once the toolkit has taken in the window manager's frame size
        frame->CallAfter([frame, place] {
            if (frame->GetPosition() != place)
                frame->Move(place);
        });
    });
    frame->Show();
}

} // namespace

void CVLTView::OnMenuPrintClick(wxCommandEvent&)
{
    if (GetDocument() == nullptr)
        return;
    CPrintLayoutDlg layout(GetViewHost().appSettings.appTheme, nullptr, GetPrintSettings(), GetMapProperties(),
                           GetViewBitmap(), 8999, _("Print Layout"));
    // The preview shows the layers chosen to print, drawn as the pages draw them.
    layout.SetMapRenderer([this](unsigned long long layers, bool children) { return RenderMapBitmap(layers, children); });
    if (layout.ShowModal() != wxID_OK)
        return;
    CPrintSettings settings = layout.GetPrintSettings();
    // The next layout starts from the printer set-up chosen here.
    settings.SetSettingsSaved(true);
    SetPrintSettings(settings);

    wxPrintDialogData data(settings.GetPrintData());
    wxPrinter printer(&data);
    std::unique_ptr<wxPrintout> printout(OnCreatePrintout());
    // The print dialog stays over the main window: a map's own frame is a tab, no window of
    // the desktop's.
    wxWindow* parent = wxTheApp != nullptr ? wxTheApp->GetTopWindow() : nullptr;
    CPrintDialogPreview preview(printout.get());
    // Always through the toolkit's print dialog: printing without it skips "Print to File".
    if (printer.Print(parent, printout.get(), true)) {
        // What the print dialog changed (another printer, the file's name, the paper and its
        // orientation) is kept as well.
        wxPrintData printed = printer.GetPrintDialogData().GetPrintData();
        preview.ChosenPrintData(&printed);
        settings.SetPrintData(printed);
        SetPrintSettings(settings);
    } else if (preview.Asked()) {
        // The preview shows the pages as the dialog's set-up would print them, and the next
        // print starts from that set-up.
        wxPrintData chosen = settings.GetPrintData();
        if (preview.ChosenPrintData(&chosen)) {
            settings.SetPrintData(chosen);
            SetPrintSettings(settings);
        }
        ShowPrintPreview(parent, OnCreatePrintout(), settings);
    } else if (wxPrinter::GetLastError() == wxPRINTER_ERROR) {
        // Not a cancel: the printer (or the file it writes) took nothing, and the toolkit says so
        // only in its result.
        wxMessageBox(_("The map could not be printed."), "Veltrana", wxOK | wxICON_ERROR, parent);
    }
}
