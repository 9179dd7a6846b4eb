#include "app/CrossProcess.h"

#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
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

// The process id a lock file records (decimal digits, which the toolkit ends with a zero byte);
// 0 when it records none.
pid_t LockingProcess(const wxString& lockPath)
{
    std::ifstream in(static_cast<const char*>(lockPath.fn_str()), std::ios::binary);
    char text[32] = {};
    in.read(text, sizeof text - 1);
    const std::streamsize length = in.gcount();
    long long pid = 0;
    std::streamsize digits = 0;
    for (; digits < length && text[digits] >= '0' && text[digits] <= '9'; ++digits) {
        pid = pid * 10 + (text[digits] - '0');
        if (pid > 0x7FFFFFFF)
            return 0;
    }
    if (digits == 0)
        return 0;
    for (std::streamsize i = digits; i < length; ++i)
        if (text[i] != '\0' && text[i] != '\n')
            return 0;
    return pid_t(pid);
}

// Whether a process that exists has ended all the same: a zombie or a dead task, or one taking
// itself down (the kernel's exiting flag, 0x4 in the flags word), as its /proc entry tells.
bool IsEndedProcess(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat;
    if (!std::getline(in, stat))
        return false;
    // "pid (name) state ppid pgrp session tty tpgid flags ...": the name may hold blanks and
    // parentheses, so the fields are read after its last ')'.
    const std::size_t close = stat.rfind(')');
    if (close == std::string::npos || close + 2 >= stat.size())
        return false;
    const char state = stat[close + 2];
    if (state == 'Z' || state == 'X' || state == 'x')
        return true;
    unsigned long flags = 0;
    char readState = 0;
    long ppid = 0, group = 0, session = 0, tty = 0, terminalGroup = 0;
    if (std::sscanf(stat.c_str() + close + 1, " %c %ld %ld %ld %ld %ld %lu", &readState, &ppid, &group, &session,
                    &tty, &terminalGroup, &flags) != 7)
        return false;
    constexpr unsigned long kExiting = 0x4;
    return (flags & kExiting) != 0;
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

bool HasLockingInstanceEnded(const wxString& lockPath)
{
    const pid_t pid = LockingProcess(lockPath);
    if (pid <= 0 || pid == getpid())
        return false;
    if (kill(pid, 0) != 0)
        return errno == ESRCH;
    return IsEndedProcess(pid);
}
