// The update check against a tiny HTTP server on 127.0.0.1 that each test starts on a free port:
// the replies it reads as versions, the ones it refuses, the time-out with its dot animation, and
// closing while the server stalls. The tests stop the dialog's timer and send its ticks
// themselves, so no outcome depends on timing.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <wx/button.h>
#include <wx/stattext.h>
#include "DialogTestSupport.h"
#include "dialogs/app/CheckForUpdatesDlg.h"

namespace {

// Serves every connection the same reply: at once, once the test releases it, or (stalling)
// never, reading the request and then waiting for the client to go away.
class LocalServer
{
public:
    enum Mode { AT_ONCE, ON_RELEASE, STALL };
    // Binds, listens and reads the port back before the thread starts, so the address is valid
    // once the constructor returns, and a client that connects before accept() waits in the
    // backlog. If the socket cannot be set up, the failure is recorded and no thread is started.
    explicit LocalServer(std::string reply, Mode mode = AT_ONCE) : m_reply(std::move(reply)), m_mode(mode)
    {
        m_listener = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system pick a free one, which getsockname() below reports, so tests
        // running at the same time do not collide.
        address.sin_port = 0;
        socklen_t length = sizeof(address);
        if (m_listener < 0 || bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
            listen(m_listener, 4) != 0 || getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            ADD_FAILURE() << "no local server";
            return;
        }
        m_port = ntohs(address.sin_port);
        if (pipe(m_stop) != 0)
            ADD_FAILURE() << "no pipe";
        m_thread = std::thread([this] { Serve(); });
    }
    // Order matters: the release flag ends a reply being held back, the byte in the pipe wakes a
    // thread blocked in poll(), and the descriptors are closed only after the join, since the
    // thread uses them until then. The byte is never read, so the pipe stays readable and every
    // later Wait() returns false as well, unwinding the inner and the outer loop.
    ~LocalServer()
    {
        if (m_thread.joinable()) {
            released = true;
            const char byte = 0;
            if (write(m_stop[1], &byte, 1) != 1)
                ADD_FAILURE() << "the server was not told to stop";
            m_thread.join();
        }
        for (int fd : {m_listener, m_stop[0], m_stop[1]})
            if (fd >= 0)
                close(fd);
    }

    wxString Address() const { return wxString::Format("http://127.0.0.1:%d/version.txt", m_port); }
    // Shared between the server's thread and the test's, hence atomic. The test sets released; the
    // others are set by the server and polled by the test.
    std::atomic<int> requests {0};
    std::atomic<bool> released {false};
    std::atomic<bool> replied {false};
    std::atomic<bool> clientGone {false};

    // The length is computed from the body, so the client knows where the reply ends: "1.2.4." is
    // sent with a Content-Length of 6.
    static std::string Reply(int status, const std::string& body)
    {
        return "HTTP/1.1 " + std::to_string(status) + " Status\r\nContent-Type: text/plain\r\nContent-Length: " +
               std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
    }

private:
    // Waits for the fd to become readable; false when told to stop.
    bool Wait(int fd)
    {
        pollfd fds[2] = {{fd, POLLIN, 0}, {m_stop[0], POLLIN, 0}};
        // poll() has no time limit here and is repeated when it fails, as it does when a signal
        // interrupts it.
        while (poll(fds, 2, -1) < 0) {
        }
        // Stopping wins even when the fd is readable too. A hang-up or error on the fd also
        // returns true, and the recv() that follows finds out which it was.
        return (fds[1].revents & POLLIN) == 0;
    }

    // Handles one connection at a time, so a second client is not accepted until the first has
    // been replied to or has gone away.
    void Serve()
    {
        while (Wait(m_listener)) {
            const int client = accept(m_listener, nullptr, nullptr);
            if (client < 0)
                continue;
            std::string request;
            char buffer[1024];
            // The request's headers end with a blank line and may arrive in several pieces, so
            // they are gathered until it is found, the client leaves or the server is stopped.
            while (request.find("\r\n\r\n") == std::string::npos && Wait(client)) {
                const ssize_t got = recv(client, buffer, sizeof(buffer), 0);
                if (got <= 0)
                    break;
                request.append(buffer, size_t(got));
            }
            // Counted after the request has been read, so a test that sees 1 knows that the
            // dialog's transfer is under way.
            ++requests;
            while (m_mode == ON_RELEASE && !released)
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            if (m_mode != STALL) {
                // Without MSG_NOSIGNAL a client that has already closed would raise SIGPIPE and
                // end the whole test program; with it the send merely fails.
                if (send(client, m_reply.data(), m_reply.size(), MSG_NOSIGNAL) < 0)
                    ADD_FAILURE() << "the reply was not sent";
                replied = true;
            } else {
                // the client's end closing makes the socket readable with nothing to read
                while (Wait(client)) {
                    if (recv(client, buffer, sizeof(buffer), 0) <= 0) {
                        clientGone = true;
                        break;
                    }
                }
            }
            close(client);
        }
    }

    std::string m_reply;
    Mode m_mode;
    int m_listener = -1;
    // The read end, watched by Wait(), comes first and the write end, used by the destructor,
    // second. -1 marks a descriptor that was never opened.
    int m_stop[2] = {-1, -1};
    int m_port = 0;
    std::thread m_thread;
};

class CheckForUpdatesDlgTest : public DialogTest
{
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        // the local server is reached directly whatever proxy the machine names
        for (const char* name : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
            unsetenv(name);
        // The addresses are shared by the whole program, so they are kept here and put back in
        // TearDown(); otherwise later tests would ask a server that no longer exists.
        m_saved = GetUpdateAddresses();
    }
    void TearDown() override
    {
        SetUpdateAddresses(m_saved);
        DialogTest::TearDown();
    }

    // Must be called before the dialog runs, as the check takes the address in force at that time.
    static void UseServer(const LocalServer& server)
    {
        SetUpdateAddresses({server.Address(), "https://127.0.0.1:1/never-opened"});
    }

    CUpdateAddresses m_saved;
};

CVersionInformation Version(int major, int minor, int patch)
{
    CVersionInformation version;
    version.SetVersionNumbers(major, minor, patch);
    return version;
}

// The label as the user reads it: the wrapping's line breaks are blanks.
wxString Label(wxDialog& dialog, int id)
{
    wxString text = dynamic_cast<wxStaticText*>(dialog.FindWindow(id))->GetLabel();
    text.Replace("\n", " ");
    return text;
}

// Sends the dialog the event its timer would send and returns once it is handled, so the tick
// count and labels can be read straight after.
void Tick(CCheckForUpdatesDlg& dialog)
{
    wxTimerEvent tick(dialog.GetTimer());
    dialog.ProcessWindowEvent(tick);
}

const char kConnection[] = "Cannot connect to server. Please check your internet connection and firewall settings.";

TEST_F(CheckForUpdatesDlgTest, TheReplyIsComparedWithTheInstalledVersion)
{
    struct Case
    {
        CVersionInformation installed;
        std::string reply;
        const char* status;
        const char* latest;
        bool download;
    };
    // The parts are compared as numbers: 1.10.0 is newer than 1.2.3, though as text it would sort
    // before it. Each number needs its closing dot, so "1.2.3" is refused; blanks before a number
    // and letters after it are skipped, so " 1. 2.3x." is 1.2.3, while "x3" is refused. Any status
    // other than the 200 used here fails even with a version in the body, and the redirect is not
    // followed.
    const Case cases[] = {
        {Version(1, 2, 3), LocalServer::Reply(200, "1.2.3.\n"), "Your current version is up to date!",
         "Latest Version: 1.2.3", false},
        {Version(1, 2, 3), LocalServer::Reply(200, "1.10.0."), "A new version is available!", "Latest Version: 1.10.0",
         true},
        {Version(1, 2, 3), LocalServer::Reply(200, "2.0.0.whatever follows"), "A new version is available!",
         "Latest Version: 2.0.0", true},
        {Version(1, 2, 3), LocalServer::Reply(200, "1.2.4."), "A new version is available!", "Latest Version: 1.2.4",
         true},
        {Version(2, 0, 0), LocalServer::Reply(200, "1.9.9."), "Your current version is up to date!",
         "Latest Version: 1.9.9", false},
        {Version(1, 2, 3), LocalServer::Reply(200, " 1. 2.3x."), "Your current version is up to date!",
         "Latest Version: 1.2.3", false},
        // no usable answer: too few dots, no digits, an error page that looks like a version
        {Version(1, 2, 3), LocalServer::Reply(200, "1.2.3"), kConnection, "Latest Version: ", false},
        {Version(1, 2, 3), LocalServer::Reply(200, "a.b.c."), kConnection, "Latest Version: ", false},
        {Version(1, 2, 3), LocalServer::Reply(200, "1.2.x3."), kConnection, "Latest Version: ", false},
        {Version(1, 2, 3), LocalServer::Reply(200, "<html>Sign in.</html>..."), kConnection, "Latest Version: ", false},
        {Version(1, 2, 3), LocalServer::Reply(404, "9.9.9."), kConnection, "Latest Version: ", false},
        {Version(1, 2, 3), LocalServer::Reply(500, "9.9.9."), kConnection, "Latest Version: ", false},
        {Version(1, 2, 3), "HTTP/1.1 302 Found\r\nLocation: http://127.0.0.1:1/\r\nContent-Length: 6\r\n\r\n9.9.9.",
         kConnection, "Latest Version: ", false},
    };
    for (const Case& c : cases) {
        LocalServer server(c.reply);
        UseServer(server);
        CCheckForUpdatesDlg dialog(APP_THEME_LIGHT, nullptr, 8999, "Check for Updates");
        dialog.SetVersionInformation(c.installed);
        EXPECT_EQ(Label(dialog, 9001), "Your Installed Version: ");
        const int result = RunModal(&dialog, [&] {
            dialog.GetTimer().Stop();
            EXPECT_EQ(Label(dialog, 9001), "Your Installed Version:  " + c.installed.GetVersionStringShort());
            // The worker's outcome reaches the dialog through the event queue, so events are
            // pumped until it is there. The labels change on the next tick, which is why one is
            // sent before they are read.
            ASSERT_TRUE(PumpUntil([&] { return dialog.HasAnswer(); })) << c.reply;
            Tick(dialog);
            EXPECT_EQ(Label(dialog, 9000), c.status) << c.reply;
            EXPECT_EQ(Label(dialog, 9002), c.latest) << c.reply;
            EXPECT_EQ(dialog.FindWindow(9003)->IsEnabled(), c.download) << c.reply;
            ClickOn(dialog.FindWindow(wxID_CANCEL));
        });
        EXPECT_EQ(result, wxID_CANCEL);
        EXPECT_EQ(server.requests, 1) << c.reply;
    }
}

TEST_F(CheckForUpdatesDlgTest, NoAnswerAnimatesTheDotsUntilTheConnectionMessageAtTick151)
{
    LocalServer server("", LocalServer::STALL);
    UseServer(server);
    int lastDots = 0;
    {
        CCheckForUpdatesDlg dialog(APP_THEME_LIGHT, nullptr, 8999, "Check for Updates");
        dialog.SetVersionInformation(Version(1, 2, 3));
        EXPECT_EQ(Label(dialog, 9000), "Checking for updates...");
        RunModal(&dialog, [&] {
            dialog.GetTimer().Stop();
            ASSERT_TRUE(PumpUntil([&] { return server.requests == 1; }));
            // The loop ends at tick 150 with the waiting text still shown; the single tick after
            // it makes 151 and brings the message. The dots are compared at every tenth tick only.
            while (dialog.GetTickCount() < 150) {
                Tick(dialog);
                const wxString status = Label(dialog, 9000);
                ASSERT_TRUE(status.StartsWith("Checking for updates")) << dialog.GetTickCount();
                if (dialog.GetTickCount() % 10 != 0)
                    continue;
                const int dots = int(status.length() - wxString("Checking for updates").length());
                EXPECT_EQ(status, "Checking for updates" + wxString('.', dots));
                // The first count seen is just noted, because earlier dialogs may have left it
                // anywhere. After that 1 leads to 2, 2 to 3, and 3 % 3 + 1 back to 1.
                if (lastDots != 0) {
                    EXPECT_EQ(dots, lastDots % 3 + 1) << "one, two, three, then one dot again";
                }
                lastDots = dots;
            }
            Tick(dialog);
            EXPECT_EQ(Label(dialog, 9000), kConnection);
            EXPECT_EQ(Label(dialog, 9002), "Latest Version: ");
            EXPECT_FALSE(dialog.FindWindow(9003)->IsEnabled());
            EXPECT_FALSE(dialog.HasAnswer());
            ClickOn(dialog.FindWindow(wxID_CANCEL));
        });
    }
    // the dot count is the program's, not the dialog's: the next check carries on from it
    CCheckForUpdatesDlg next(APP_THEME_LIGHT, nullptr, 8999, "Check for Updates");
    RunModal(&next, [&] {
        next.GetTimer().Stop();
        // Ten ticks make one step of the dots, so the new dialog shows the successor of the last
        // count seen in the first one.
        while (next.GetTickCount() < 10)
            Tick(next);
        EXPECT_EQ(Label(next, 9000), "Checking for updates" + wxString('.', lastDots % 3 + 1));
        ClickOn(next.FindWindow(wxID_CANCEL));
    });
}

TEST_F(CheckForUpdatesDlgTest, ClosingWhileTheServerStallsCancelsTheTransfer)
{
    LocalServer server("", LocalServer::STALL);
    UseServer(server);
    {
        CCheckForUpdatesDlg dialog(APP_THEME_LIGHT, nullptr, 8999, "Check for Updates");
        const int result = RunModal(&dialog, [&] {
            ASSERT_TRUE(PumpUntil([&] { return server.requests == 1; }));
            ClickOn(dialog.FindWindow(wxID_CANCEL));
        });
        EXPECT_EQ(result, wxID_CANCEL);
        // the worker is joined before the modal run ends, and the connection goes with it
        EXPECT_TRUE(PumpUntil([&] { return server.clientGone.load(); }));
        // Gives an outcome sent late the chance to arrive, so that its absence means something.
        Pump(200);
        EXPECT_FALSE(dialog.HasAnswer()) << "a cancelled transfer reports nothing";
        EXPECT_EQ(dialog.GetResult(), CCheckForUpdatesDlg::OUTCOME_CHECKING);
    }
    // Pumped once more with the dialog destroyed: an event still addressed to it would be
    // delivered now and show itself.
    Pump(200);
}

TEST_F(CheckForUpdatesDlgTest, AnAnswerStillQueuedWhenTheDialogClosesIsDropped)
{
    LocalServer server(LocalServer::Reply(200, "9.0.0."), LocalServer::ON_RELEASE);
    UseServer(server);
    CCheckForUpdatesDlg dialog(APP_THEME_LIGHT, nullptr, 8999, "Check for Updates");
    RunModal(&dialog, [&] {
        dialog.GetTimer().Stop();
        ASSERT_TRUE(PumpUntil([&] { return server.requests == 1; }));
        // hold the interface thread while the reply arrives, so its outcome waits in the queue
        server.released = true;
        // Sleeps instead of pumping, since pumping would deliver the outcome. replied only says
        // that the server has sent its bytes; the pause after the loop gives the worker time to
        // read them and queue its result.
        while (!server.replied)
            wxMilliSleep(2);
        wxMilliSleep(300);
        EXPECT_FALSE(dialog.HasAnswer());
        // Sent directly to the button, because a simulated mouse click needs the event loop and
        // would let the queued outcome through before the dialog closes.
        wxCommandEvent close(wxEVT_BUTTON, wxID_CANCEL);
        close.SetEventObject(dialog.FindWindow(wxID_CANCEL));
        dialog.FindWindow(wxID_CANCEL)->GetEventHandler()->ProcessEvent(close);
    });
    // The queue runs again here while the dialog object still exists, so an outcome that had not
    // been dropped would set the answer now.
    Pump(300);
    EXPECT_FALSE(dialog.HasAnswer());
    EXPECT_EQ(Label(dialog, 9000), "Checking for updates...");
}

TEST_F(CheckForUpdatesDlgTest, TheDarkThemeColoursTwoLevelsAndTheButtonsKeepTheirIds)
{
    CCheckForUpdatesDlg dialog(APP_THEME_DARK, nullptr, 8999, "Check for Updates");
    EXPECT_EQ(dialog.GetBackgroundColour(), wxColour(37, 37, 38));
    for (wxWindow* child : dialog.GetChildren()) {
        EXPECT_EQ(child->GetBackgroundColour(), wxColour(37, 37, 38)) << child->GetId();
        EXPECT_EQ(child->GetForegroundColour(), wxColour(241, 241, 241)) << child->GetId();
    }
    EXPECT_FALSE(dialog.FindWindow(9003)->IsEnabled());
    EXPECT_EQ(dynamic_cast<wxButton*>(dialog.FindWindow(9003))->GetLabel(), "Download...");
    EXPECT_EQ(dynamic_cast<wxButton*>(dialog.FindWindow(wxID_CANCEL))->GetLabel(), "Close");
    // A dialog that was never run has started no check; one closed during a check reports
    // OUTCOME_CHECKING instead.
    EXPECT_EQ(dialog.GetResult(), CCheckForUpdatesDlg::OUTCOME_NONE);
}

} // namespace
