#pragma once
// The events that tool bars and tool panels send to the main frame, and the way a tool settings
// record travels with them.
//
// "UWM_SETTINGS_CHANGE" (id 0, the settings code as integer) carries a heap copy of a record in
// a CToolSettingsHolder as its event object. Records are plain values without a virtual
// destructor, so the copy lives inside the holder and is destroyed as its own type when the
// holder (a wxObject) is deleted; the receiver owns the holder from the moment the event is
// queued. An embedded pen panel sends its base record the same way to its parent, with its own
// window id.
// "UWM_FORCE_FINISHITEM" (id 0, the tool type as integer, the tool as extra long) asks the main
// frame to finish the item being drawn with the settings in force before a new record follows.
// "UWM_TOOLBAR_ACTION" (id 0, the action as integer, the settings code as extra long) asks the
// current view to run a one-shot action; "UWM_FITSCREEN_ZOOM" (id 0) asks it to fit the map.
#include <memory>
#include <wx/event.h>

class CToolSettings;

wxDECLARE_EVENT(UWM_SETTINGS_CHANGE, wxCommandEvent);
wxDECLARE_EVENT(UWM_TOOLBAR_ACTION, wxCommandEvent);
wxDECLARE_EVENT(UWM_FORCE_FINISHITEM, wxCommandEvent);
wxDECLARE_EVENT(UWM_FITSCREEN_ZOOM, wxCommandEvent);

// Settings codes beyond the item kinds of the creation tools.
constexpr int kMeasureSettingsCode = 36;
constexpr int kPartitionSettingsCode = 37;
constexpr int kZoomSettingsCode = 39;
constexpr int kPointEditSettingsCode = 40;
constexpr int kScaleSettingsCode = 41;

// Owns one record; deleting the holder destroys the record as the type it was made with.
class CToolSettingsHolder : public wxObject
{
public:
    // The record, seen through its base fields (the settings code tells its concrete type).
    virtual CToolSettings* GetSettings() = 0;
};

template <class Record>
class TToolSettingsHolder final : public CToolSettingsHolder
{
public:
    explicit TToolSettingsHolder(const Record& record) : m_record(record) {}
    CToolSettings* GetSettings() override { return &m_record; }
    Record& GetRecord() { return m_record; }

private:
    Record m_record;
};

// Takes the holder out of an event: the caller owns it. Null when the event has no holder.
std::unique_ptr<CToolSettingsHolder> TakeSettingsHolder(wxEvent& event);

// The receiver of the tool bars' events: the application's main frame, or null without one.
wxEvtHandler* GetMainFrameTarget();
// Tests put a recording window in place of the main frame; null restores the application's.
void SetMainFrameTargetForTesting(wxEvtHandler* target);

// Queues the event on the main frame (a copy is handled later on the interface thread); false,
// and nothing queued, without a main frame or for a tool settings record while reports are held.
bool PostToMainFrame(const wxEvent& event);

// While one lives, the tool bars' records meant for the main frame are dropped (and freed by their
// senders): the tool options window holds them while a bar answers the reports of its own build.
class CHeldToolSettingsReports
{
public:
    CHeldToolSettingsReports();
    ~CHeldToolSettingsReports();
    CHeldToolSettingsReports(const CHeldToolSettingsReports&) = delete;
    CHeldToolSettingsReports& operator=(const CHeldToolSettingsReports&) = delete;
};

// Builds "UWM_SETTINGS_CHANGE" with the given id and code around a holder of the record.
wxCommandEvent MakeSettingsEvent(CToolSettingsHolder* holder, int code, int id = 0);

// Sends a heap copy of the record with its settings code to the main frame. Without a main
// frame nothing is queued and the copy is freed at once.
template <class Record>
void SendToolSettings(const Record& record, int code)
{
    auto holder = std::make_unique<TToolSettingsHolder<Record>>(record);
    if (PostToMainFrame(MakeSettingsEvent(holder.get(), code)))
        holder.release();  // the frame owns it now
}
