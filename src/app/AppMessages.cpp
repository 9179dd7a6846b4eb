#include "app/AppMessages.h"

#include <wx/msgdlg.h>
#include <wx/app.h>
#include "archive/AppServices.h"

int ShowAppMessage(const wxString& message, long style)
{
    wxMessageDialog dialog(nullptr, message, "Veltrana", style);
    const int answer = dialog.ShowModal();
    switch (answer) {
    case wxID_YES: return wxYES;
    case wxID_NO: return wxNO;
    case wxID_CANCEL: return wxCANCEL;
    default: return wxOK;
    }
}

namespace {
class CInterfaceServices : public CAppServices
{
public:
    // TODO: the main frame's presence, version, dragging flag and events once it exists; until
    // then only the message boxes reach the user.
    void ShowMessage(const wxString& message) override { ShowAppMessage(message, wxOK | wxICON_ERROR); }
    int AskQuestion(const wxString& message, long style) override { return ShowAppMessage(message, style); }
};
}

void InstallAppServices()
{
    static CInterfaceServices services;
    SetAppServices(&services);
}
