/*
 * Queues tool events for the main frame or a test's target; a settings record changes owner only
 * when PostToMainFrame returns true.
 */
#include "frame/SettingsChangeEvent.h"

#include "app/WxMyApp.h"
#include "frame/MainFrameWx.h"

wxDEFINE_EVENT(UWM_SETTINGS_CHANGE, wxCommandEvent);
wxDEFINE_EVENT(UWM_TOOLBAR_ACTION, wxCommandEvent);
wxDEFINE_EVENT(UWM_FORCE_FINISHITEM, wxCommandEvent);
wxDEFINE_EVENT(UWM_FITSCREEN_ZOOM, wxCommandEvent);

namespace {
wxEvtHandler* g_testTarget = nullptr;
// Counted so that holds can nest: when the inner of two ends, 1 remains and records stay held.
int g_heldReports = 0;
}

CHeldToolSettingsReports::CHeldToolSettingsReports() { ++g_heldReports; }
CHeldToolSettingsReports::~CHeldToolSettingsReports() { --g_heldReports; }

std::unique_ptr<CToolSettingsHolder> TakeSettingsHolder(wxEvent& event)
{
    auto* holder = dynamic_cast<CToolSettingsHolder*>(event.GetEventObject());
    // Cleared so that a second take yields null, not a second owner; an object of another type
    // stays in the event.
    if (holder != nullptr)
        event.SetEventObject(nullptr);
    return std::unique_ptr<CToolSettingsHolder>(holder);
}

wxEvtHandler* GetMainFrameTarget()
{
    if (g_testTarget != nullptr)
        return g_testTarget;
    CWxMyApp* app = GetVltApp();
    return app != nullptr ? app->GetMainFrame() : nullptr;
}

void SetMainFrameTargetForTesting(wxEvtHandler* target)
{
    g_testTarget = target;
}

bool PostToMainFrame(const wxEvent& event)
{
    if (g_heldReports > 0 && event.GetEventType() == UWM_SETTINGS_CHANGE)
        return false;
    wxEvtHandler* frame = GetMainFrameTarget();
    if (frame == nullptr)
        return false;
    // The queued clone carries the same holder pointer, so after true the sender must not delete
    // it.
    frame->AddPendingEvent(event);
    return true;
}

wxCommandEvent MakeSettingsEvent(CToolSettingsHolder* holder, int code, int id)
{
    wxCommandEvent event(UWM_SETTINGS_CHANGE, id);
    event.SetInt(code);
    event.SetEventObject(holder);
    return event;
}
