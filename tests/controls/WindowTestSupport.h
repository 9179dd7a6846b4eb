#pragma once
// Helpers of the control tests: a shown frame under Xvfb, a toolkit assert handler that fails
// the running test, event pumping, pixels read back from the screen, and a modal-dialog hook.
#include <functional>
#include <memory>
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/modalhook.h>
#include <ostream>
#include <wx/colour.h>
#include "SettledInput.h"

// Lets the toolkit handle what is queued (pending events, X events) for about ms milliseconds.
void PumpEvents(int ms = 30);

// What the screen shows in a rectangle of screen coordinates (read through Xlib: the toolkit's
// screen device context keeps returning its first read on GTK 3).
wxImage GrabScreenArea(int x, int y, int width, int height);

// The window's client area as the screen shows it now (after Refresh and Update).
wxImage GrabClientArea(wxWindow* window);

// Writes the window's client area as a PNG under $VLT_SHOT_DIR when that variable is set, so
// the looks can be checked by eye; nothing otherwise.
void SaveShot(wxWindow* window, const wxString& name);

// Pumps events until done() holds or the time is up; returns done().
bool PumpUntil(const std::function<bool()>& done, int timeoutMs = 3000);

// Moves the real pointer to a screen point and waits until it is there.
void MovePointerTo(const wxPoint& screenPoint);

// A real left click at a screen point: waits until the release has reached the target window,
// then lets queued work run. False when the release never arrived.
bool ClickAndWait(wxWindow* target, const wxPoint& screenPoint);

// Fixture: a shown top-level frame holding the controls under test; toolkit asserts fail the
// test.
class ShownFrameTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    wxFrame* m_frame = nullptr;

private:
    wxAssertHandler_t m_previousHandler = nullptr;
};

// Answers every modal dialog shown while it lives: the callback may act on the dialog and
// returns the code ShowModal then gives back (the dialog itself never shows).
class DialogAnswer : public wxModalDialogHook
{
public:
    explicit DialogAnswer(std::function<int(wxDialog*)> answer) : m_answer(std::move(answer)) { Register(); }
    ~DialogAnswer() override { Unregister(); }
    int Count() const { return m_count; }

protected:
    int Enter(wxDialog* dialog) override
    {
        ++m_count;
        return m_answer(dialog);
    }
    void Exit(wxDialog*) override {}

private:
    std::function<int(wxDialog*)> m_answer;
    int m_count = 0;
};

// Counts the command events of one type that reach a window, remembering the last one.
class EventCounter
{
public:
    EventCounter(wxWindow* window, wxEventType type);
    ~EventCounter();
    int Count() const { return m_count; }
    int LastId() const { return m_lastId; }
    wxObject* LastObject() const { return m_lastObject; }
    int LastInt() const { return m_lastInt; }
    const wxEvent* Last() const { return m_last.get(); }

private:
    void OnEvent(wxCommandEvent& event);
    wxWindow* m_window;
    wxEventType m_type;
    int m_count = 0;
    int m_lastId = 0;
    int m_lastInt = 0;
    wxObject* m_lastObject = nullptr;
    std::unique_ptr<wxEvent> m_last;
};

// Readable colours in test failures.
inline void PrintTo(const wxColour& colour, std::ostream* os)
{
    *os << "(" << int(colour.Red()) << ", " << int(colour.Green()) << ", " << int(colour.Blue()) << ", "
        << int(colour.Alpha()) << ")";
}
