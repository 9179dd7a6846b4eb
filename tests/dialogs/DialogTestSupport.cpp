/*
 * Drives wxWidgets dialogs from within their own modal loop and sends them pointer and key input.
 * RunModal queues the driver before ShowModal blocks; the driver then calls ClickOn, TypeInto and
 * the like, which pump nested events until the toolkit has caught up. A MessageBoxes object has to
 * be alive before a message box opens in order to answer it. DialogTest swaps process-wide state,
 * the assert handler and two paths, and puts it back in TearDown.
 */
#include "VltPaths.h"
#include "DialogTestSupport.h"

#include <cstdlib>
#include <wx/app.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/stopwatch.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/utils.h>
#include "archive/GlobalFunctions.h"
#include "controls/SettledInput.h"

void Pump(int ms)
{
    wxStopWatch watch;
    do {
        wxTheApp->ProcessPendingEvents();
        wxTheApp->Yield(true);
        wxTheApp->ProcessIdle();
        wxMilliSleep(2);
    } while (watch.Time() < ms);
    wxTheApp->ProcessPendingEvents();
}

// The condition is tested before the clock, so one that already holds returns true without
// handling an event. A timeout only returns false; the caller decides whether that is a failure.
bool PumpUntil(const std::function<bool()>& done, int timeoutMs)
{
    wxStopWatch watch;
    while (!done()) {
        if (watch.Time() > timeoutMs)
            return false;
        Pump(5);
    }
    return true;
}

namespace {

class Watchdog : public wxTimer
{
public:
    explicit Watchdog(wxDialog* dialog) : m_dialog(dialog) {}
    void Notify() override
    {
        // EndModal is valid only on a modal dialog, so one that has just ended is left alone.
        if (m_dialog->IsModal()) {
            ADD_FAILURE() << "the dialog was still open";
            m_dialog->EndModal(wxID_ABORT);
        }
    }

private:
    wxDialog* m_dialog;
};

void FailOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond, const wxString& msg)
{
    ADD_FAILURE() << "toolkit assert at " << file << ":" << line << " in " << func << ": " << cond << " " << msg;
}

} // namespace

int RunModal(wxDialog* dialog, const std::function<void()>& driver)
{
    Watchdog watchdog(dialog);
    watchdog.StartOnce(30000);
    // Queued now and handled by the loop that ShowModal starts, because ShowModal itself returns
    // only when the dialog has ended.
    dialog->CallAfter([dialog, driver] {
        PumpUntil([dialog] { return dialog->IsShownOnScreen(); });
        SettleEvents();
        driver();
    });
    const int result = dialog->ShowModal();
    watchdog.Stop();
    return result;
}

void ClickOn(wxWindow* window)
{
    const wxPoint target = window->ClientToScreen(wxPoint(window->GetClientSize().x / 2, window->GetClientSize().y / 2));
    wxUIActionSimulator& sim = TestInput();
    sim.MouseMove(target);
    // The move passes through the display server, so the click waits until the pointer is reported
    // at the target; sent earlier it could land at the old place.
    PumpUntil([&] { return wxGetMousePosition() == target; });
    SettleEvents();
    sim.MouseClick();
    SettleEvents();
}

void ClickDropButton(wxWindow* combo)
{
    const wxSize size = combo->GetSize();
    const wxPoint target = combo->ClientToScreen(wxPoint(size.x - 8, size.y / 2));
    wxUIActionSimulator& sim = TestInput();
    sim.MouseMove(target);
    PumpUntil([&] { return wxGetMousePosition() == target; });
    Pump(50);
    sim.MouseClick();
}

void TypeInto(wxTextCtrl* field, const wxString& text)
{
    ClickOn(field);
    PumpUntil([field] { return wxWindow::FindFocus() == field; });
    field->SelectAll();
    TestInput().Text(text.utf8_str());
    SettleEvents();   // every key typed has been handled
}

void PressTab()
{
    TestInput().Char(WXK_TAB);
    SettleEvents();
}

void Choose(wxChoice* choice, int index)
{
    choice->SetSelection(index);
    wxCommandEvent event(wxEVT_CHOICE, choice->GetId());
    event.SetEventObject(choice);
    event.SetInt(index);
    event.SetString(choice->GetString(index));
    choice->GetEventHandler()->ProcessEvent(event);
    SettleEvents();
}

void MaybeScreenshot(const wxString& name)
{
    wxString folder;
    if (!wxGetEnv("VLT_SHOT_DIR", &folder) || folder.empty())
        return;
    Pump(200);
    // the root window read through xwd and netpbm
    const wxString command = "xwd -root -silent | xwdtopnm 2>/dev/null | pnmtopng > \"" + folder + "/" + name + ".png\"";
    if (std::system(command.utf8_str()) != 0)
        ADD_FAILURE() << "screenshot failed: " << command;
}

MessageBoxes::MessageBoxes(std::function<int(const wxString&)> answer) : m_answer(std::move(answer))
{
    Register();
}

MessageBoxes::~MessageBoxes()
{
    Unregister();
}

int MessageBoxes::Enter(wxDialog* dialog)
{
    auto* box = dynamic_cast<wxMessageDialog*>(dialog);
    // wxID_NONE lets the dialog open as usual; another value makes ShowModal return it without
    // showing the box.
    if (!box)
        return wxID_NONE;
    texts.push_back(box->GetMessage());
    captions.push_back(box->GetCaption());
    return m_answer ? m_answer(box->GetMessage()) : wxID_OK;
}

void DialogTest::SetUp()
{
    m_previousHandler = wxSetAssertHandler(FailOnAssert);
    m_previousDataPath = GetDataPath();
    m_previousApplicationPath = GetApplicationPath();
    SetApplicationPath(VLT_RESOURCES_DIR);
    m_dataFolder = wxFileName::CreateTempFileName("vlt-dlg");
    // CreateTempFileName also creates the file, which has to go before a folder can take its name.
    wxRemoveFile(m_dataFolder);
    for (const char* theme : {"Alpine", "Dark.Forest", "beta", ".secret"})
        wxFileName::Mkdir(m_dataFolder + "/Themes/" + theme, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    SetDataPath(m_dataFolder);
}

void DialogTest::TearDown()
{
    SetDataPath(m_previousDataPath);
    SetApplicationPath(m_previousApplicationPath);
    wxFileName::Rmdir(m_dataFolder, wxPATH_RMDIR_RECURSIVE);
    // Queued events are handled while a toolkit assert still fails the test; only then does the
    // former handler return.
    SettleEvents();
    wxSetAssertHandler(m_previousHandler);
}
