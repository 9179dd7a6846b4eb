#pragma once
// A copy of the real program started as its own process in a private world, and the polling and
// window listings that tests of such copies use. A copy still running when its object goes is
// killed and reaped, so that no test leaves a process behind.
#include "VltPaths.h"
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>
#include "ShownWindows.h"

namespace program_copy {
using Clock = std::chrono::steady_clock;

// Polls until the condition holds or the time is up; whether it held.
inline bool WaitFor(double seconds, const std::function<bool()>& condition)
{
    const auto end = Clock::now() + std::chrono::milliseconds(static_cast<long>(seconds * 1000));
    for (;;) {
        if (condition())
            return true;
        if (Clock::now() >= end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

// This process's environment with HOME and the XDG folders moved into home (its ".config",
// ".local/share" and "run" folders): a copy started with it reads and writes only there.
inline std::vector<std::string> PrivateHomeEnvironment(const std::string& home)
{
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string v(*e);
        if (v.rfind("HOME=", 0) != 0 && v.rfind("XDG_", 0) != 0)
            env.push_back(v);
    }
    env.push_back("HOME=" + home);
    env.push_back("XDG_CONFIG_HOME=" + home + "/.config");
    env.push_back("XDG_DATA_HOME=" + home + "/.local/share");
    env.push_back("XDG_RUNTIME_DIR=" + home + "/run");
    return env;
}

// One started copy of the program. A copy still running when the object goes is killed and
// reaped, so that no test leaves a process behind.
class CProgramCopy
{
public:
    // folder: the working folder the copy starts in; empty for the test's own.
    CProgramCopy(const std::string& exe, const std::vector<std::string>& args, std::vector<std::string> env,
                 const std::string& folder = std::string())
    {
        std::vector<std::string> argStore = {exe};
        argStore.insert(argStore.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& a : argStore)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        std::vector<char*> envp;
        for (std::string& e : env)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        if (!folder.empty())
            posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
        if (posix_spawn(&m_pid, exe.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0)
            m_pid = 0;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~CProgramCopy()
    {
        if (m_pid > 0 && !m_ended) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, &m_status, 0);
        }
    }
    CProgramCopy(const CProgramCopy&) = delete;
    CProgramCopy& operator=(const CProgramCopy&) = delete;

    pid_t Pid() const { return m_pid; }
    bool Started() const { return m_pid > 0; }
    // Whether the copy has ended (reaping it when it has).
    bool Ended()
    {
        if (!m_ended && m_pid > 0 && waitpid(m_pid, &m_status, WNOHANG) == m_pid)
            m_ended = true;
        return m_ended;
    }
    bool WaitEnd(double seconds) { return WaitFor(seconds, [this] { return Ended(); }); }
    bool ExitedWith(int code) const { return m_ended && WIFEXITED(m_status) && WEXITSTATUS(m_status) == code; }
    std::string Describe() const
    {
        if (!m_ended)
            return "still running";
        if (WIFEXITED(m_status))
            return "exit status " + std::to_string(WEXITSTATUS(m_status));
        return "signal " + std::to_string(WIFSIGNALED(m_status) ? WTERMSIG(m_status) : -1);
    }
    bool EndedBySignal(int signal) const { return m_ended && WIFSIGNALED(m_status) && WTERMSIG(m_status) == signal; }

private:
    pid_t m_pid = 0;
    int m_status = 0;
    bool m_ended = false;
};

inline bool Has(const std::vector<ShownWindow>& windows, const std::string& type, const char* title = nullptr)
{
    return std::any_of(windows.begin(), windows.end(), [&](const ShownWindow& w) {
        return w.type == type && (title == nullptr || w.title == title);
    });
}

inline std::string Listing(const std::vector<ShownWindow>& windows)
{
    std::string text;
    for (const ShownWindow& w : windows)
        text += "[" + w.type + " \"" + w.title + "\"] ";
    return text.empty() ? "no window" : text;
}
} // namespace program_copy
