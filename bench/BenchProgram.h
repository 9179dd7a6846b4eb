#pragma once
// The start and end that the benchmarks driving the program's own objects share: a private home
// (configuration, auto-saves and the data folder stay in it), the toolkit with the program's
// application object and document manager, GDI+ with the shipped fonts configuration.
#include "ProgramStart.h"

#include <string>
#include <wx/app.h>
#include <wx/time.h>
#include <wx/utils.h>
#include <wx/config.h>
#include <wx/docview.h>
#include <wx/fileconf.h>
#include <wx/filename.h>

#include "archive/GlobalFunctions.h"
#include "frame/MainFrameWx.h"

// Runs the toolkit's events for the given time, as a user's program runs them while waiting.
inline void Pump(int milliseconds)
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

// Starts it all with a home made from the template (e.g. "/tmp/vlt-bench-x-XXXXXX"); the home's
// path, or empty when something could not start (said on stderr).
inline std::string StartProgramForBench(int argc, char** argv, const char* homeTemplate)
{
    const std::string folder = MakePrivateHome(homeTemplate);
    if (folder.empty() || !StartProgramToolkit(argc, argv))
        return {};
    wxFileName::Mkdir(folder + "/data", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    delete wxConfigBase::Set(new wxFileConfig("Veltrana", "Ferrowyn Software", folder + "/settings.ini",
                                              wxEmptyString, wxCONFIG_USE_LOCAL_FILE));
    SetApplicationPath(VLT_RESOURCES_DIR);
    SetDataPath(folder + "/data");
    return folder;
}

// Ends what StartProgramForBench started and removes the home.
inline void EndProgramForBench(const std::string& home)
{
    delete wxConfigBase::Set(nullptr);
    wxFileName::Rmdir(home, wxPATH_RMDIR_RECURSIVE);
    wxEntryCleanup();
}

// The program's main frame, made and shown as the program makes it (1600 x 1000), as the
// application's main frame and top window.
inline CMainFrameWx* MakeBenchFrame()
{
    auto* frame = new CMainFrameWx();
    frame->SetAppSettings(CAppSettings());
    wxTheApp->SetTopWindow(frame);
    GetVltApp()->SetMainFrameForTesting(frame);
    frame->Create(wxDocManager::GetDocumentManager(), nullptr, wxID_ANY, "Veltrana");
    frame->SetSize(wxSize(1600, 1000));
    frame->Show();
    return frame;
}
