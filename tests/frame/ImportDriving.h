#pragma once
// The import dialogs driven as a user drives them: a radio button chosen, OK clicked once the
// dialog runs, an SVG path given a kind.
#include <shapefil.h>
#include <wx/dialog.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/treectrl.h>
#include "dialogs/io/SVGImportDlg.h"

// The radio button reports a user's choice.
inline void PressRadio(wxRadioButton* button)
{
    button->SetValue(true);
    wxCommandEvent click(wxEVT_RADIOBUTTON, button->GetId());
    click.SetEventObject(button);
    click.SetInt(1);
    button->GetEventHandler()->ProcessEvent(click);
}

// The dialog's OK button reports a click once the dialog runs (the shapefile dialog takes the
// chosen kind then).
inline void ClickOkLater(wxDialog* dialog)
{
    dialog->CallAfter([dialog] {
        wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
        ok.SetEventObject(dialog->FindWindow(wxID_OK));
        dialog->ProcessWindowEvent(ok);
    });
}

// Selects one row of the SVG import dialog's list and gives it a kind.
inline void ChooseSvgKind(CSVGImportDlg* import, int row, ItemType kind)
{
    import->PathList()->DeselectAll();
    import->PathList()->SetSelection(row);
    wxCommandEvent event(wxEVT_LISTBOX, import->PathList()->GetId());
    event.SetEventObject(import->PathList());
    import->PathList()->GetEventHandler()->ProcessEvent(event);
    import->KindTree()->SelectItem(import->GetTreeItemFromType(kind));
}

// A shapefile of small squares of the side, laid out in rows of the columns given at the step.
inline void WriteSquaresShapefile(const wxString& base, int count, int columns, double step, double side)
{
    SHPHandle shp = SHPCreate(base.utf8_str(), SHPT_POLYGON);
    for (int i = 0; i < count; ++i) {
        const double x0 = (i % columns) * step, y0 = (i / columns) * step;
        double x[5] = {x0, x0, x0 + side, x0 + side, x0};
        double y[5] = {y0, y0 + side, y0 + side, y0, y0};
        SHPObject* shape = SHPCreateSimpleObject(SHPT_POLYGON, 5, x, y, nullptr);
        SHPWriteObject(shp, -1, shape);
        SHPDestroyObject(shape);
    }
    SHPClose(shp);
}
