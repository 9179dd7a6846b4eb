/*
 * Builds small dialogs that consist of their closing buttons alone. What the frame puts in through
 * a setter comes back unchanged from the getter, since no control here edits it. The buttons use
 * the standard ids, so wxDialog closes itself without any handler being bound.
 */
#include "frame/FrameDialogStandIns.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace {

// OK and Cancel on the right, under the dialog's content.
void AddOkCancel(wxDialog* dialog, wxBoxSizer* sizer)
{
    // The button row is added last and the sizer then passes to the dialog, which deletes it.
    // Content must therefore be in the sizer before the call, and the caller must not free it.
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* ok = new wxButton(dialog, wxID_OK, _("OK"));
    ok->SetDefault();
    buttons->Add(ok, 0, wxALL, 5);
    buttons->Add(new wxButton(dialog, wxID_CANCEL, _("Cancel")), 0, wxALL, 5);
    sizer->Add(buttons, 0, wxALIGN_RIGHT);
    dialog->SetSizer(sizer);
}

} // namespace

CArtManagerDlg::CArtManagerDlg(AppColorTheme, AppColorTemp, wxWindow* parent, wxWindowID id, const wxString& title,
                               const wxPoint& pos, const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style)
{
    AddOkCancel(this, new wxBoxSizer(wxVERTICAL));
}

CAdvancedSettingsDlg::CAdvancedSettingsDlg(AppColorTheme, wxWindow* parent, wxWindowID id, const wxString& title,
                                           const wxPoint& pos, const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style)
{
    AddOkCancel(this, new wxBoxSizer(wxVERTICAL));
}

CSizeSettingsDlg::CSizeSettingsDlg(AppColorTheme, wxWindow* parent, wxWindowID id, const wxString& title,
                                   const wxPoint& pos, const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style)
{
    AddOkCancel(this, new wxBoxSizer(wxVERTICAL));
}

CKBShortcutsDlg::CKBShortcutsDlg(AppColorTheme, wxWindow* parent, wxWindowID id, const wxString& title,
                                 const wxPoint& pos, const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    // Labelled Close but carrying wxID_OK, so the standard handling ends the dialog; Escape also
    // falls back on this button when there is no Cancel.
    sizer->Add(new wxButton(this, wxID_OK, _("Close")), 0, wxALL | wxALIGN_RIGHT, 10);
    SetSizer(sizer);
}
