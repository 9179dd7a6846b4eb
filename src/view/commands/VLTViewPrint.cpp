// File > Print: the print layout dialog on a copy of the view's print settings; after "Print"
// the edited settings go back to the view and the toolkit prints the view's printout through its
// print dialog, preset from the chosen printer set-up.
#include <memory>
#include <wx/print.h>
#include <wx/app.h>
#include "dialogs/io/PrintLayoutDlg.h"
#include "view/VLTView.h"
#include "view/ViewHost.h"

void CVLTView::OnMenuPrintClick(wxCommandEvent&)
{
    if (GetDocument() == nullptr)
        return;
    CPrintLayoutDlg layout(GetViewHost().appSettings.appTheme, nullptr, GetPrintSettings(), GetMapProperties(),
                           GetViewBitmap(), 8999, _("Print Layout"));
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
    // Always through the toolkit's print dialog: printing without it skips "Print to File".
    if (printer.Print(parent, printout.get(), true)) {
        // What the print dialog changed (another printer, the file's name) is kept as well.
        settings.SetPrintData(printer.GetPrintDialogData().GetPrintData());
        SetPrintSettings(settings);
    }
}
