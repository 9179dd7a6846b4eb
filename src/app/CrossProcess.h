#pragma once
// Hand-over between two instances over the toolkit's local IPC. The service is always the path
// of a Unix socket in a private per-user folder, never a network port.
#include <wx/ipc.h>

// "Veltrana": the server's service name and the topic of every connection.
extern const char* const kCrossProcessTopic;

// The private per-user folder of the socket: $XDG_RUNTIME_DIR when it is set, absolute and
// owned by the user with no access for others; else /tmp/veltrana-<uid>, created with mode 0700
// and refused when it is not a folder owned by the user or is open to others. Empty on refusal.
wxString GetPrivateRuntimeFolder();
// The socket path both instances use; empty when there is no private folder.
wxString GetCrossProcessService();

class CrossProcessServerConnection : public wxConnection
{
public:
    bool OnExec(const wxString& topic, const wxString& data) override;
};

class CrossProcessClientConnection : public wxConnection
{
};

class CrossProcessServer : public wxServer
{
public:
    wxConnectionBase* OnAcceptConnection(const wxString& topic) override;
};

class CrossProcessClient : public wxClient
{
public:
    wxConnectionBase* OnMakeConnection() override { return new CrossProcessClientConnection; }
};

// The second instance's side: sends the path (absolute) to the running instance. False when it
// does not answer.
bool SendPathToRunningInstance(const wxString& path);
// The second instance's message when the running instance does not answer (no server, or it is
// busy with a dialog): a message box captioned "Veltrana".
void ReportRunningInstanceBusy();
// Whether the instance whose single-instance lock file is at lockPath has ended although its
// lock is still there: the process the file names is gone, is a zombie not yet reaped, or is
// being taken down (a kill under way). False for a live process, this one, and a file that names
// no process.
bool HasLockingInstanceEnded(const wxString& lockPath);
