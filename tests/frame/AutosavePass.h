// One idle auto-save pass of a shown frame, for the tests of what the auto-save tells the user.
#pragma once

#include <vector>
#include <wx/string.h>
#include "FrameDriving.h"
#include "app/DataRecovery.h"

// One idle auto-save pass of the frame, its copies written and taken in; the messages it showed.
inline std::vector<wxString> AutosavePass(CMainFrameWx* frame, CDataRecovery* recovery)
{
    DialogScript script([](wxDialog*) { return int(wxID_OK); });
    recovery->SetSaveDocumentInfoOnIdle(1);
    wxIdleEvent idle;
    frame->ProcessWindowEvent(idle);
    PumpUntil([recovery] { return !recovery->IsAutosaveInFlight(); });
    PumpFor(100);
    return script.messages;
}
