#include "app/CrossProcess.h"

#include <sys/stat.h>
#include <unistd.h>
#include <cstdlib>
#include <wx/aui/tabmdi.h>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/docview.h>
#include <wx/log.h>
#include "app/AppMessages.h"
#include "app/VizOdirazaDoc.h"

const char* const kCrossProcessTopic = "Veltrana";

namespace {
// A folder only this user can use: a real folder (no link), owned by the user, no access for
// group or others.
bool IsPrivateFolder(const wxString& path)
{
    struct stat st;
    if (lstat(path.fn_str(), &st) != 0)
        return false;
    return S_ISDIR(st.st_mode) && st.st_uid == getuid() && (st.st_mode & 077) == 0;
}
}

wxString GetPrivateRuntimeFolder()
{
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR")) {
        const wxString folder = wxString::FromUTF8(runtime);
        if (folder.StartsWith("/") && IsPrivateFolder(folder))
            return folder;
    }
    const wxString folder = wxString::Format("/tmp/veltrana-%u", static_cast<unsigned>(getuid()));
    if (mkdir(folder.fn_str(), 0700) != 0 && errno != EEXIST)
        return wxString();
    return IsPrivateFolder(folder) ? folder : wxString();
}

wxString GetCrossProcessService()
{
    const wxString folder = GetPrivateRuntimeFolder();
    return folder.empty() ? wxString() : folder + "/Veltrana.socket";
}

wxConnectionBase* CrossProcessServer::OnAcceptConnection(const wxString& topic)
{
    if (topic != kCrossProcessTopic)
        return nullptr;
    for (wxWindow* window : wxTopLevelWindows) {
        auto* dialog = dynamic_cast<wxDialog*>(window);
        if (dialog != nullptr && dialog->IsModal())
            return nullptr;
    }
    return new CrossProcessServerConnection;
}

bool CrossProcessServerConnection::OnExec(const wxString&, const wxString& data)
{
    auto* frame = wxTheApp ? dynamic_cast<wxAuiMDIParentFrame*>(wxTheApp->GetTopWindow()) : nullptr;
    const auto bringToFront = [frame] {
        if (frame == nullptr)
            return;
        if (frame->IsIconized())
            frame->Iconize(false);
        frame->Raise();
    };
    if (data.empty()) {
        bringToFront();
        return true;
    }
    wxDocManager* manager = wxDocManager::GetDocumentManager();
    if (manager != nullptr) {
        for (wxDocument* doc : manager->GetDocumentsVector())
            if (dynamic_cast<CVizOdirazaDoc*>(doc) != nullptr && doc->GetFilename() == data) {
                bringToFront();
                return true;
            }
        manager->CreateDocument(data, wxDOC_SILENT);
    }
    bringToFront();
    return true;
}

bool SendPathToRunningInstance(const wxString& path)
{
    const wxString service = GetCrossProcessService();
    if (service.empty())
        return false;
    CrossProcessClient client;
    wxConnectionBase* connection = client.MakeConnection("localhost", service, kCrossProcessTopic);
    if (connection == nullptr)
        return false;
    const wxScopedCharBuffer utf8 = path.utf8_str();
    // the path's bytes and one terminating zero byte
    connection->Execute(utf8.data(), utf8.length() + 1, wxIPC_UTF8TEXT);
    connection->Disconnect();
    delete connection;
    return true;
}

void ReportRunningInstanceBusy()
{
    ShowAppMessage(_("Veltrana is already open and unable to respond. ") + "\r" +
                       _("Close any open windows and try again."),
                   wxOK | wxICON_INFORMATION);
}
