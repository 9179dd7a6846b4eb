// Single instance: the program started again hands its file to the running instance over a Unix
// socket in a private folder and ends; no network port is ever opened.
#include "VltPaths.h"
#include <gtest/gtest.h>
#include <dirent.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>
#include <wx/dialog.h>
#include <wx/docview.h>
#include <wx/timer.h>
#include <wx/filename.h>
#include <wx/snglinst.h>
#include <wx/utils.h>
#include "AppTestSupport.h"
#include "app/CrossProcess.h"
#include "app/VizOdirazaDoc.h"
#include "app/WxMyApp.h"

extern char** environ;

namespace {
// Socket inodes this process holds.
std::set<std::string> OwnSocketInodes()
{
    std::set<std::string> inodes;
    DIR* dir = opendir("/proc/self/fd");
    while (dirent* e = dir ? readdir(dir) : nullptr) {
        char target[256] = {};
        const std::string link = std::string("/proc/self/fd/") + e->d_name;
        if (readlink(link.c_str(), target, sizeof target - 1) > 0 && std::strncmp(target, "socket:[", 8) == 0)
            inodes.insert(std::string(target + 8, std::strlen(target) - 9));
    }
    if (dir)
        closedir(dir);
    return inodes;
}

// Inodes of TCP sockets on the machine (IPv4 and IPv6).
std::set<std::string> TcpInodes()
{
    std::set<std::string> inodes;
    for (const char* table : {"/proc/net/tcp", "/proc/net/tcp6"}) {
        std::ifstream in(table);
        std::string line;
        std::getline(in, line);
        while (std::getline(in, line)) {
            std::istringstream fields(line);
            std::string f;
            for (int i = 0; i < 10 && fields >> f; ++i) {}
            inodes.insert(f);   // the tenth field is the inode
        }
    }
    return inodes;
}

// Runs the program as a second instance with the arguments in folder; the toolkit's events are
// processed meanwhile, so that this process's server answers. The exit status; -100 - n when
// signal n ended it, -2 when it did not end in 30 s, -3 when it could not be started.
int RunSecondInstance(const std::vector<std::string>& args, const wxString& folder)
{
    std::vector<std::string> argStore = {VLT_APP_EXE};
    argStore.insert(argStore.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : argStore)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, folder.fn_str());
    pid_t child = 0;
    const int rc = posix_spawn(&child, VLT_APP_EXE, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0)
        return -3;   // not started
    int status = 0;
    for (int i = 0; i < 3000; ++i) {
        if (waitpid(child, &status, WNOHANG) == child) {
            for (int k = 0; k < 20; ++k)
                wxYield();
            // a signal that ended it reads as -100 - its number, so a failure says which
            return WIFEXITED(status) ? WEXITSTATUS(status) : WIFSIGNALED(status) ? -100 - WTERMSIG(status) : -1;
        }
        wxYield();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
    return -2;
}

size_t OpenCount()
{
    return wxDocManager::GetDocumentManager()->GetDocumentsVector().size();
}
}

TEST(SingleInstance, PrivateSocketFolder)
{
    const wxString service = GetCrossProcessService();
    ASSERT_FALSE(service.empty());
    EXPECT_TRUE(service.StartsWith(TestHome() + "/run/")) << service;
    struct stat st;
    ASSERT_EQ(stat(wxFileName(service).GetPath().fn_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 077, 0u);

    // a folder open to others is refused in favour of the fallback, which is checked the same way
    const wxString saved = wxGetenv("XDG_RUNTIME_DIR");
    const wxString open = TestHome() + "/open-run";
    wxFileName::Mkdir(open, 0777);
    chmod(open.fn_str(), 0777);
    wxSetEnv("XDG_RUNTIME_DIR", open);
    const wxString fallback = GetPrivateRuntimeFolder();
    wxSetEnv("XDG_RUNTIME_DIR", saved);
    EXPECT_NE(fallback, open);
    if (!fallback.empty()) {
        EXPECT_EQ(fallback, wxString::Format("/tmp/veltrana-%u", unsigned(getuid())));
        ASSERT_EQ(lstat(fallback.fn_str(), &st), 0);
        EXPECT_TRUE(S_ISDIR(st.st_mode));
        EXPECT_EQ(st.st_uid, getuid());
        EXPECT_EQ(st.st_mode & 077, 0u);
    }
}

TEST(SingleInstance, TopicsOtherThanTheProgramsAreRefused)
{
    CrossProcessServer server;
    EXPECT_EQ(server.OnAcceptConnection("Other"), nullptr);
    EXPECT_EQ(server.OnAcceptConnection("veltrana"), nullptr);
    wxConnectionBase* accepted = server.OnAcceptConnection("Veltrana");
    ASSERT_NE(accepted, nullptr);
    // never attached to a socket: nothing to say goodbye on
    accepted->SetConnected(false);
    delete accepted;
}

TEST(SingleInstance, SecondInstanceHandsItsFileOverAndEnds)
{
    CloseAllDocuments();
    // this process plays the running instance: the lock and the server
    wxSingleInstanceChecker checker;
    ASSERT_TRUE(checker.Create(CWxMyApp::SingleInstanceName()));
    EXPECT_EQ(CWxMyApp::SingleInstanceName(), wxString("Veltrana-") + wxGetUserId());
    const std::set<std::string> before = OwnSocketInodes();
    auto server = std::make_unique<CrossProcessServer>();
    ASSERT_TRUE(server->Create(GetCrossProcessService()));
    struct stat st;
    ASSERT_EQ(stat(GetCrossProcessService().fn_str(), &st), 0);
    EXPECT_TRUE(S_ISSOCK(st.st_mode));
    // the server's socket is no TCP socket
    const std::set<std::string> tcp = TcpInodes();
    int added = 0;
    for (const std::string& inode : OwnSocketInodes()) {
        if (before.count(inode) == 0) {
            ++added;
            EXPECT_EQ(tcp.count(inode), 0u) << "socket " << inode << " is a TCP socket";
        }
    }
    EXPECT_GE(added, 1) << "the server holds a socket";

    const wxString folder = TestHome() + "/handover";
    wxFileName::Mkdir(folder, 0700, wxPATH_MKDIR_FULL);
    CVizOdirazaDoc* doc = MakeNewMap();
    ASSERT_TRUE(doc->OnSaveDocument(folder + "/bay.vlt"));
    CloseAllDocuments();

    // a relative path arrives absolute; only the first file counts
    EXPECT_EQ(RunSecondInstance({"bay.vlt", "other.vlt"}, folder), 0) << "the second instance ends at start-up";
    auto docs = wxDocManager::GetDocumentManager()->GetDocumentsVector();
    ASSERT_EQ(docs.size(), 1u);
    EXPECT_EQ(docs[0]->GetFilename(), folder + "/bay.vlt");

    // the same map again: no second copy
    EXPECT_EQ(RunSecondInstance({folder.ToStdString() + "/bay.vlt"}, folder), 0);
    EXPECT_EQ(OpenCount(), 1u);
    // no file: nothing opened
    EXPECT_EQ(RunSecondInstance({}, folder), 0);
    EXPECT_EQ(OpenCount(), 1u);
    CloseAllDocuments();
}

TEST(SingleInstance, NoAnswerWhileAModalDialogIsOpenOrWithoutAServer)
{
    CrossProcessServer server;
    wxDialog dialog(nullptr, wxID_ANY, "modal");
    wxConnectionBase* duringModal = reinterpret_cast<wxConnectionBase*>(1);
    wxTimer timer;
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        duringModal = server.OnAcceptConnection("Veltrana");
        dialog.EndModal(wxID_OK);
    });
    timer.StartOnce(50);
    dialog.ShowModal();
    EXPECT_EQ(duringModal, nullptr) << "a running instance with a modal dialog refuses";

    // nobody listens on the socket: the second instance reports that nothing answers
    EXPECT_FALSE(SendPathToRunningInstance("/some/map.vlt"));
}

TEST(SingleInstance, BusyMessageIsCaptionedAndSaysWhatToDo)
{
    struct CCaptionRecorder : CDialogAnswerer
    {
        std::vector<wxString> captions;
        int Enter(wxDialog* dialog) override
        {
            captions.push_back(dialog->GetTitle());
            return CDialogAnswerer::Enter(dialog);
        }
    } answers;
    ReportRunningInstanceBusy();
    ASSERT_EQ(answers.messages.size(), 1u);
    EXPECT_EQ(answers.captions[0], "Veltrana");
    EXPECT_TRUE(answers.messages[0].StartsWith("Veltrana is already open and unable to respond. ")) << answers.messages[0];
    EXPECT_TRUE(answers.messages[0].EndsWith("Close any open windows and try again.")) << answers.messages[0];
}

// A lock file left by an instance is the ended instance's when the process it names is gone or a
// zombie; a live process's lock (or one naming no process) is not.
TEST(SingleInstance, LockOfAnEndedInstanceIsToldFromALiveOnes)
{
    const auto spawn = [](const char* exe, std::vector<std::string> args) {
        args.insert(args.begin(), exe);
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        pid_t pid = 0;
        return posix_spawn(&pid, exe, nullptr, nullptr, argv.data(), environ) == 0 ? pid : pid_t(0);
    };
    const pid_t live = spawn("/bin/sleep", {"30"});
    const pid_t zombie = spawn("/bin/true", {});
    const pid_t gone = spawn("/bin/true", {});
    ASSERT_GT(live, 0);
    ASSERT_GT(zombie, 0);
    ASSERT_GT(gone, 0);
    siginfo_t info{};
    ASSERT_EQ(0, waitid(P_PID, id_t(zombie), &info, WEXITED | WNOWAIT));
    int status = 0;
    ASSERT_EQ(gone, waitpid(gone, &status, 0));

    const wxString lock = TestHome() + "/lock-of-an-instance";
    // the bytes the toolkit's checker writes: the decimal id and a zero byte
    const auto locked = [&](const std::string& bytes) {
        std::ofstream(lock.fn_str(), std::ios::binary | std::ios::trunc) << bytes;
        return HasLockingInstanceEnded(lock);
    };
    const auto byId = [](pid_t pid) { return std::to_string(pid) + std::string(1, '\0'); };
    struct Case {
        const char* what;
        std::string bytes;
        bool ended;
    } cases[] = {
        {"a live process", byId(live), false},
        {"this process", byId(getpid()), false},
        {"a zombie", byId(zombie), true},
        {"a reaped process", byId(gone), true},
        {"an id and a line end", std::to_string(gone) + "\n", true},
        {"no id", "", false},
        {"not an id", "12ab", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(locked(c.bytes), c.ended) << c.what;
    EXPECT_FALSE(HasLockingInstanceEnded(TestHome() + "/no-such-lock"));

    kill(live, SIGKILL);
    waitpid(live, &status, 0);
    waitpid(zombie, &status, 0);
    wxRemoveFile(lock);
}
