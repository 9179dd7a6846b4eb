#pragma once
// Runs a piece of a test in a forked child, so that a crash or a hang of the code under test ends
// the child and is reported, not the test run; the child's answer comes back as text. Messages the
// model shows through its callback while the child runs are collected for the answer.
#include <csignal>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>
#include <sys/wait.h>
#include <unistd.h>
#include "archive/AppServices.h"

namespace forked {

// The model's messages, kept in order.
class MessageLog : public CAppServices
{
public:
    MessageLog() { SetAppServices(this); }
    ~MessageLog() override { SetAppServices(nullptr); }
    void ShowMessage(const wxString& message) override { messages.push_back(message); }
    std::vector<wxString> messages;
};

// body's text when the child ended normally, else a line telling how it ended (a signal, the
// time limit, an exit code), starting with "child ".
inline std::string Run(const std::function<std::string()>& body, unsigned seconds = 60)
{
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return "child not started: no pipe";
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0)
        return "child not started: no fork";
    if (pid == 0) {
        ::close(pipeEnds[0]);
        ::alarm(seconds);
        const std::string text = body();
        size_t written = 0;
        while (written < text.size()) {
            const ssize_t n = ::write(pipeEnds[1], text.data() + written, text.size() - written);
            if (n <= 0)
                break;
            written += size_t(n);
        }
        ::_exit(0);
    }
    ::close(pipeEnds[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, size_t(n));
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (WIFSIGNALED(status))
        return WTERMSIG(status) == SIGALRM ? "child past its time limit"
                                           : "child ended by signal " + std::to_string(WTERMSIG(status));
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "child exited with " + std::to_string(WEXITSTATUS(status));
    return text;
}

} // namespace forked
