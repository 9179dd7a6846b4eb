#pragma once
// A window manager on the test's screen while this exists, for the tests of any folder. The tests'
// screens have none, so their windows show at once and a new top-level window does not take the
// keyboard focus; under a manager a window's first show waits until the manager has told its
// decorations, and a message box takes the focus from the window below it, as on a user's desktop.
#include <wx/app.h>
#include <wx/filename.h>
#include <wx/process.h>
#include <wx/time.h>
#include <wx/utils.h>

class WindowManager
{
public:
    WindowManager()
    {
        const wxString ready = wxFileName::CreateTempFileName("vlt-wm");
        wxRemoveFile(ready);
        m_pid = wxExecute(wxString::Format("openbox --sm-disable --startup \"touch '%s'\"", ready), wxEXEC_ASYNC);
        const wxLongLong end = wxGetLocalTimeMillis() + 10000;
        while (m_pid > 0 && !wxFileExists(ready) && wxGetLocalTimeMillis() < end)
            wxMilliSleep(20);
        m_running = m_pid > 0 && wxFileExists(ready);
        wxRemoveFile(ready);
    }
    ~WindowManager()
    {
        if (m_pid > 0 && wxProcess::Exists(int(m_pid))) {
            wxProcess::Kill(int(m_pid), wxSIGTERM);
            const wxLongLong end = wxGetLocalTimeMillis() + 3000;
            while (wxProcess::Exists(int(m_pid)) && wxGetLocalTimeMillis() < end) {
                wxTheApp->Yield(true);
                wxMilliSleep(5);
            }
        }
    }
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;
    bool Running() const { return m_running; }

private:
    long m_pid = 0;
    bool m_running = false;
};
