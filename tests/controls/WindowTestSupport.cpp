/*
 * Runs the event loop by hand for tests on shown windows, sends real pointer input and reads
 * pixels back from the screen. Waits for a condition go through PumpUntil, which repeats short
 * PumpEvents runs until it holds or time is up. The fixture turns toolkit asserts into test
 * failures from SetUp to TearDown.
 */
#include "WindowTestSupport.h"
#include <wx/app.h>
#include <wx/stopwatch.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

void PumpEvents(int ms)
{
    wxStopWatch watch;
    do {
        wxTheApp->ProcessPendingEvents();
        // With true, a nested call returns quietly instead of raising an assert.
        wxTheApp->Yield(true);
        wxTheApp->ProcessIdle();   // also deletes destroyed windows
        wxMilliSleep(2);
    } while (watch.Time() < ms);
    // Handles what the last idle pass queued.
    wxTheApp->ProcessPendingEvents();
}

wxImage GrabClientArea(wxWindow* window)
{
    const wxSize size = window->GetClientSize();
    const wxPoint origin = window->ClientToScreen(wxPoint(0, 0));
    return GrabScreenArea(origin.x, origin.y, size.x, size.y);
}

void SaveShot(wxWindow* window, const wxString& name)
{
    wxString folder;
    if (!wxGetEnv("VLT_SHOT_DIR", &folder) || folder.empty())
        return;
    // four times enlarged, pixel for pixel, so that small controls can be looked at
    const wxImage image = GrabClientArea(window);
    image.Scale(image.GetWidth() * 4, image.GetHeight() * 4, wxIMAGE_QUALITY_NEAREST)
        .SaveFile(folder + "/" + name + ".png", wxBITMAP_TYPE_PNG);
}

bool PumpUntil(const std::function<bool()>& done, int timeoutMs)
{
    wxStopWatch watch;
    // The condition is tested before the clock, so one that already holds needs no pumping and the
    // last run is still checked.
    while (!done()) {
        if (watch.Time() > timeoutMs)
            return false;
        PumpEvents(5);
    }
    return true;
}

void MovePointerTo(const wxPoint& screenPoint)
{
    TestInput().MouseMove(screenPoint);
    PumpUntil([&] { return wxGetMousePosition() == screenPoint; });
    SettleEvents();
}

bool ClickAndWait(wxWindow* target, const wxPoint& screenPoint)
{
    bool released = false;
    auto onRelease = [&](wxMouseEvent& event) {
        released = true;
        event.Skip();
    };
    // Bound before the pointer moves so the release cannot be missed. Unbind needs the same named
    // functor, and must run even after a timeout because the handler refers to a local variable.
    target->Bind(wxEVT_LEFT_UP, onRelease);
    MovePointerTo(screenPoint);
    wxUIActionSimulator& sim = TestInput();
    sim.MouseClick();
    const bool arrived = PumpUntil([&] { return released; });
    target->Unbind(wxEVT_LEFT_UP, onRelease);
    SettleEvents();
    return arrived;
}

namespace {

void FailOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond, const wxString& msg)
{
    ADD_FAILURE() << "toolkit assert at " << file << ":" << line << " in " << func << ": " << cond << " " << msg;
}

} // namespace

void ShownFrameTest::SetUp()
{
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxInitAllImageHandlers();
    // Installed before the frame exists, so asserts during its creation count too.
    m_previousHandler = wxSetAssertHandler(FailOnAssert);
    m_frame = new wxFrame(nullptr, wxID_ANY, "controls", wxPoint(100, 100), wxSize(500, 400));
    m_frame->Show();
    m_frame->Raise();
    PumpUntil([this] { return m_frame->IsShownOnScreen(); });
    SettleEvents();
}

void ShownFrameTest::TearDown()
{
    m_frame->Hide();
    // Destroy only schedules a frame's deletion, so the assert handler is put back after events
    // have run.
    m_frame->Destroy();
    SettleEvents();
    wxSetAssertHandler(m_previousHandler);
}

EventCounter::EventCounter(wxWindow* window, wxEventType type) : m_window(window), m_type(type)
{
    // The tag gives the run-time type a static event class; type must therefore belong to a
    // wxCommandEvent. The window must outlive the counter, whose destructor unbinds from it.
    m_window->Bind(wxEventTypeTag<wxCommandEvent>(m_type), &EventCounter::OnEvent, this);
}

EventCounter::~EventCounter()
{
    m_window->Unbind(wxEventTypeTag<wxCommandEvent>(m_type), &EventCounter::OnEvent, this);
}

void EventCounter::OnEvent(wxCommandEvent& event)
{
    ++m_count;
    m_lastId = event.GetId();
    m_lastObject = event.GetEventObject();
    m_lastInt = event.GetInt();
    // The event ends with its dispatch, so a clone is kept; Skip lets other handlers see it.
    m_last.reset(event.Clone());
    event.Skip();
}
