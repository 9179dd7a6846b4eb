#pragma once
// Driving the main frame with open maps: a frame on the application's document manager, modal
// dialogs answered or driven through the modal-dialog hook, and the new-map dialog filled in as
// a user does.
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <vector>
#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/eventfilter.h>
#include <wx/docview.h>
#include <wx/filedlg.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/utils.h>
#include <wx/weakref.h>
#include "FrameTestSupport.h"
#include "controls/CollapsibleSleak.h"
#include "app/VizOdirazaDoc.h"
#include "app/WxMyApp.h"
#include "dialogs/newmap/NewMapDlg.h"
#include "frame/MainFrameEvents.h"
#include "frame/SettingsChangeEvent.h"
#include "view/MapWindow.h"
#include "view/VLTView.h"

namespace viewtest {
// Whether the dialog's file chooser lists a file of the name under the filter it shows
// (tests/view/ScreenPixels.cpp).
bool FileChooserLists(wxWindow* dialog, const wxString& name);
} // namespace viewtest

// Every modal dialog passes through `answer`: an id ends it at once, wxID_NONE shows it (the
// answer then drives it, e.g. through CallAfter). The classes of the dialogs seen, in order.
class DialogScript : public wxModalDialogHook
{
public:
    explicit DialogScript(std::function<int(wxDialog*)> answer) : m_answer(std::move(answer)) { Register(); }
    ~DialogScript() override { Unregister(); }
    std::vector<wxString> seen;
    std::vector<wxString> messages;

protected:
    int Enter(wxDialog* dialog) override
    {
        seen.push_back(dialog->GetClassInfo()->GetClassName());
        if (auto* box = dynamic_cast<wxMessageDialogBase*>(dialog))
            messages.push_back(box->GetMessage());
        return m_answer(dialog);
    }
    void Exit(wxDialog*) override {}

private:
    std::function<int(wxDialog*)> m_answer;
};

inline void PumpFor(int milliseconds)
{
    const wxLongLong end = wxGetLocalTimeMillis() + milliseconds;
    while (wxGetLocalTimeMillis() < end) {
        wxTheApp->ProcessPendingEvents();
        while (wxTheApp->Pending())
            wxTheApp->Dispatch();
        wxYield();
        wxMilliSleep(5);
    }
}

inline bool PumpUntil(const std::function<bool()>& done, int milliseconds = 5000)
{
    const wxLongLong end = wxGetLocalTimeMillis() + milliseconds;
    while (!done() && wxGetLocalTimeMillis() < end)
        PumpFor(10);
    return done();
}

// Handles what is queued (the toolkit's events, posted events, idle work) until nothing more is,
// as a fixed pump does, without waiting for what no queue holds yet (timers, other threads).
// Idle work that asks for no more may still queue events (the frame's held paints, let go at
// idle, paint the map, whose paint queues the mini map's update): those are handled too.
inline void Settle(int milliseconds = 2000)
{
    const wxLongLong end = wxGetLocalTimeMillis() + milliseconds;
    do {
        wxTheApp->ProcessPendingEvents();
        while (wxTheApp->Pending())
            wxTheApp->Dispatch();
        wxYield();
    } while ((wxTheApp->HasPendingEvents() || wxTheApp->Pending() || wxTheApp->ProcessIdle() ||
              wxTheApp->HasPendingEvents() || wxTheApp->Pending()) &&
             wxGetLocalTimeMillis() < end);
}

// Every collapsed section holding the control opened, as a user opens it to reach the control.
inline void OpenSectionsHolding(wxWindow* control)
{
    for (wxWindow* up = control->GetParent(); up != nullptr; up = up->GetParent())
        if (auto* section = dynamic_cast<wxCollapsibleSleak*>(up); section != nullptr && section->IsCollapsed()) {
            section->Collapse(false);
            PumpFor(100);
            Settle();
        }
}

// Counts the events of one type (mouse, tree notices, ...) that reach the program's windows while
// it exists.
class SeenEvents : public wxEventFilter
{
public:
    explicit SeenEvents(wxEventType type) : m_type(type) { wxEvtHandler::AddFilter(this); }
    ~SeenEvents() override { wxEvtHandler::RemoveFilter(this); }
    int FilterEvent(wxEvent& event) override
    {
        if (event.GetEventType() == m_type)
            ++count;
        return Event_Skip;
    }
    int count = 0;

private:
    wxEventType m_type;
};

// Moves the pointer to the screen point and, when it was elsewhere, waits until the program has
// received the move.
inline void MovePointerUntilReceived(const wxPoint& screen)
{
    if (wxGetMousePosition() != screen) {
        SeenEvents moves(wxEVT_MOTION);
        SeenEvents entries(wxEVT_ENTER_WINDOW);
        wxUIActionSimulator().MouseMove(screen);
        PumpUntil([&] { return wxGetMousePosition() == screen && moves.count + entries.count > 0; }, 2000);
    }
}

// The pointer moved as above, and what the move queued handled.
inline void MovePointerAndSettle(const wxPoint& screen)
{
    MovePointerUntilReceived(screen);
    Settle();
}

// Clicks the left button where the pointer is, as a user does, and waits until the program has
// received the release and handled what that queued.
inline void LeftClickAndSettle()
{
    SeenEvents releases(wxEVT_LEFT_UP);
    wxUIActionSimulator().MouseClick();
    PumpUntil([&] { return releases.count > 0; }, 2000);
    Settle();
}

// Puts the path into the shown file dialog and accepts it with Return, as a user who typed it.
// The chooser takes the path only once it has read the folder, in its own time: a Return before
// that accepts what it shows then (the folder's first file), so the path is waited for first.
// A Return the chooser never received (its window not yet holding the keyboard) is pressed again,
// after the window is brought forward, while the chooser stays open, a few times at most.
inline void PressReturnWhileOpen(wxWeakRef<wxFileDialog> files, int tries)
{
    if (!files || !files->IsShownOnScreen() || tries <= 0)
        return;
    files->Raise();
    PumpFor(20);
    if (!files || !files->IsShownOnScreen())
        return;
    wxUIActionSimulator().Char(WXK_RETURN);
    auto* timer = new wxTimer();
    timer->Bind(wxEVT_TIMER, [timer, files, tries](wxTimerEvent&) {
        wxTheApp->CallAfter([timer] { delete timer; });
        PressReturnWhileOpen(files, tries - 1);
    });
    timer->StartOnce(2000);
}

inline void AcceptFile(wxFileDialog* files, const wxString& path)
{
    files->CallAfter([files, path] {
        files->SetPath(path);
        PumpUntil([&] { return files->IsShownOnScreen() && files->GetPath() == path; });
        // The chooser reads the folder in the background and, under load, can move its cursor to
        // the folder's first file once it has: the path is chosen again after the folder settled.
        PumpFor(200);
        files->SetPath(path);
        PumpUntil([&] { return files->GetPath() == path; });
        PumpFor(50);
        PressReturnWhileOpen(files, 5);
    });
}

// Types the name into the shown file dialog key by key over what the chooser proposes, and
// accepts it with Return. The file dialog passes the
// modal-dialog hook twice as it opens (once as a file dialog, once as a dialog): the name is typed
// for the first pass only.
inline void TypeFileName(wxFileDialog* files, const wxString& name)
{
    static wxWeakRef<wxFileDialog> typing;
    if (typing == files)
        return;
    typing = files;
    files->CallAfter([files, name] {
        PumpUntil([&] { return files->IsShownOnScreen(); });
        PumpFor(300);
        files->Raise();
        PumpFor(100);
        // The chooser selects the proposed name's stem once it has settled, which under load can
        // come after the first keys: all of the name field is selected first, so the typed name
        // replaces it whole.
        wxUIActionSimulator().Char('a', wxMOD_CONTROL);
        PumpFor(50);
        wxUIActionSimulator().Text(name.utf8_str());
        PumpUntil([&] { return files->GetFilename().Contains(name); }, 2000);
        PumpFor(100);
        PressReturnWhileOpen(files, 5);
    });
}

// Types the size into the shown new-map dialog and presses its OK button with the pointer.
inline void FillNewMapDialog(wxDialog* dialog, int width, int height)
{
    dialog->CallAfter([dialog, width, height] {
        PumpUntil([dialog] { return dialog->IsShownOnScreen(); });
        Settle();
        auto* widthText = dynamic_cast<wxTextCtrl*>(dialog->FindWindow(9002));
        auto* heightText = dynamic_cast<wxTextCtrl*>(dialog->FindWindow(9004));
        wxWindow* ok = dialog->FindWindow(9031);
        if (widthText == nullptr || heightText == nullptr || ok == nullptr) {
            ADD_FAILURE() << "the new-map dialog lacks its size fields or OK button";
            dialog->EndModal(wxID_CANCEL);
            return;
        }
        widthText->SetValue(wxString::Format("%d", width));
        heightText->SetValue(wxString::Format("%d", height));
        const wxPoint target = ok->ClientToScreen(wxPoint(ok->GetClientSize().x / 2, ok->GetClientSize().y / 2));
        wxUIActionSimulator sim;
        // from elsewhere, so that the button sees the pointer enter
        const wxSize screen = wxGetDisplaySize();
        const wxPoint away(target.x, std::min(target.y + 200, screen.y - 1));
        sim.MouseMove(away);
        PumpUntil([&] { return wxGetMousePosition() == away; }, 2000);
        Settle();
        sim.MouseMove(target);
        PumpUntil([&] { return wxGetMousePosition() == target; }, 2000);
        Settle();
        sim.MouseClick();
        PumpUntil([dialog] { return !dialog->IsModal(); }, 2000);
        if (dialog->IsModal()) {
            ADD_FAILURE() << "the click on OK did not end the dialog";
            dialog->EndModal(wxID_CANCEL);
        }
    });
}

// Saves a screenshot of the whole screen as <name>.png under $VLT_SHOT_DIR when it is set.
// A menu command sent to the frame, as its menu, a shortcut or a tool bar button sends it, and
// handled at once.
// The frame made the target of the settings and properties events that panels and bars send,
// for as long as the object lives.
struct MainFrameTarget {
    explicit MainFrameTarget(wxEvtHandler* frame) { SetMainFrameTargetForTesting(frame); }
    ~MainFrameTarget() { SetMainFrameTargetForTesting(nullptr); }
    MainFrameTarget(const MainFrameTarget&) = delete;
    MainFrameTarget& operator=(const MainFrameTarget&) = delete;
};

inline void SendMenuCommand(CMainFrameWx* frame, int id)
{
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(frame);
    frame->GetEventHandler()->ProcessEvent(event);
}

inline void MaybeScreenshot(const wxString& name)
{
    wxString folder;
    if (!wxGetEnv("VLT_SHOT_DIR", &folder) || folder.empty())
        return;
    PumpFor(300);
    // the root window read through xwd and netpbm
    const wxString command = "xwd -root -silent | xwdtopnm 2>/dev/null | pnmtopng > \"" + folder + "/" + name + ".png\"";
    if (std::system(command.utf8_str()) != 0)
        ADD_FAILURE() << "screenshot failed: " << command;
}

class MapFrameFixture : public FrameFixture
{
protected:
    void TearDown() override
    {
        if (m_ownsMainFrame) {
            GetVltApp()->SetMainFrameForTesting(nullptr);
            m_ownsMainFrame = false;
        }
        if (wxDocManager* manager = wxDocManager::GetDocumentManager())
            manager->CloseDocuments(true);
        Settle();
        wxTheApp->SetTopWindow(nullptr);
        FrameFixture::TearDown();
    }

    // A shown frame on the application's document manager (maps open in its tabs). The pointer
    // is then moved to the screen's far corner, off the frame: left over the map by an earlier test
    // on the same display, it would have the view show the hint of its tool there.
    RecordingFrame* MakeMapFrame(CAppSettings settings = CAppSettings())
    {
        auto* frame = new RecordingFrame();
        frame->SetAppSettings(settings);
        wxTheApp->SetTopWindow(frame);
        frame->Create(wxDocManager::GetDocumentManager(), nullptr, wxID_ANY, "Veltrana");
        m_frames.push_back(frame);
        PumpUntil([frame] { return frame->IsShown(); });
        const wxSize screen = wxGetDisplaySize();
        const wxPoint corner(screen.x - 1, screen.y - 1);
        if (wxGetMousePosition() != corner) {
            wxUIActionSimulator().MouseMove(corner);
            PumpUntil([&] { return wxGetMousePosition() == corner; }, 2000);
        }
        return frame;
    }

    // A blank map through the new-map event and its dialog, as File New makes it.
    CVizOdirazaDoc* NewBlankMap(CMainFrameWx* frame, int width, int height, long untitled = 1)
    {
        DialogScript script([&](wxDialog* dialog) {
            if (dynamic_cast<CNewMapDlg*>(dialog) != nullptr) {
                FillNewMapDialog(dialog, width, height);
                return int(wxID_NONE);
            }
            return int(wxID_OK);
        });
        wxCommandEvent event(UWM_NEW_MAP, 0);
        event.SetInt(0);
        event.SetExtraLong(untitled);
        frame->GetEventHandler()->AddPendingEvent(event);
        wxDocManager* manager = wxDocManager::GetDocumentManager();
        const std::size_t before = manager->GetDocumentsVector().size();
        PumpUntil([&] {
            auto* view = dynamic_cast<CVLTView*>(manager->GetCurrentView());
            return manager->GetDocumentsVector().size() > before && view != nullptr && view->IsInitialized();
        });
        Settle();
        if (manager->GetDocumentsVector().size() == before)
            return nullptr;
        return dynamic_cast<CVizOdirazaDoc*>(manager->GetDocumentsVector().back());
    }

    // The frame as the program's main frame, which the model asks the application for, where
    // there is none yet; given back at tear-down.
    void BecomeMainFrame(CMainFrameWx* frame)
    {
        if (GetVltApp() != nullptr && GetVltApp()->GetMainFrame() == nullptr) {
            GetVltApp()->SetMainFrameForTesting(frame);
            m_ownsMainFrame = true;
        }
    }

private:
    bool m_ownsMainFrame = false;
};

// Types the texts into the shown dialog's fields (ticks a check box for "1") and clicks its button with the pointer.
inline void FillAndClick(wxDialog* dialog, std::vector<std::pair<int, wxString>> fields, int button,
                         const wxString& shot = wxString())
{
    dialog->CallAfter([dialog, fields, button, shot] {
        PumpUntil([dialog] { return dialog->IsShownOnScreen(); });
        PumpFor(100);
        for (const auto& [id, text] : fields) {
            if (auto* check = dynamic_cast<wxCheckBox*>(dialog->FindWindow(id))) {
                check->SetValue(text == "1");
                continue;
            }
            auto* field = dynamic_cast<wxTextCtrl*>(dialog->FindWindow(id));
            if (field == nullptr) {
                ADD_FAILURE() << "no text field " << id;
                continue;
            }
            field->SetValue(text);
        }
        if (!shot.empty())
            MaybeScreenshot(shot);
        wxWindow* ok = dialog->FindWindow(button);
        if (ok == nullptr) {
            ADD_FAILURE() << "no button " << button;
            dialog->EndModal(wxID_CANCEL);
            return;
        }
        const wxPoint target = ok->ClientToScreen(wxPoint(ok->GetClientSize().x / 2, ok->GetClientSize().y / 2));
        wxUIActionSimulator sim;
        sim.MouseMove(target + wxPoint(0, 200));
        PumpFor(30);
        sim.MouseMove(target);
        PumpUntil([&] { return wxGetMousePosition() == target; }, 2000);
        PumpFor(20);
        sim.MouseClick();
        PumpFor(100);
        if (dialog->IsModal()) {
            ADD_FAILURE() << "the click did not end the dialog";
            dialog->EndModal(wxID_CANCEL);
        }
    });
}
