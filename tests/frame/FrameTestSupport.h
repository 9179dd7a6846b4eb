#pragma once
// A fixture for main frame tests: a fresh configuration store and data folder in a temporary
// folder, the shipped resources as the application path, and toolkit assertions failing the
// test. Frames made with MakeFrame are destroyed at the end of the test.
#include "VltPaths.h"
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/config.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include "archive/GlobalFunctions.h"
#include "frame/MainFrameWx.h"

class FrameFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_folder = wxFileName::CreateTempFileName("vlt-frame");
        wxRemoveFile(m_folder);
        wxFileName::Mkdir(m_folder + "/data", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        UseConfiguration();
        SetApplicationPath(VLT_RESOURCES_DIR);
        SetDataPath(m_folder + "/data");
        wxSetAssertHandler(&FrameFixture::FailOnAssert);
    }

    void TearDown() override
    {
        DestroyFrames();
        wxSetDefaultAssertHandler();
        delete wxConfigBase::Set(nullptr);
        wxFileName::Rmdir(m_folder, wxPATH_RMDIR_RECURSIVE);
    }

    // A new store on the same file, as at a new start of the program.
    void UseConfiguration()
    {
        delete wxConfigBase::Set(new wxFileConfig("Veltrana", "Ferrowyn Software", m_folder + "/settings.ini",
                                                  wxEmptyString, wxCONFIG_USE_LOCAL_FILE));
    }

    // A frame that records whether it was asked to be maximised (a window manager may refuse).
    class RecordingFrame : public CMainFrameWx
    {
    public:
        void Maximize(bool maximize = true) override
        {
            askedToMaximize = maximize;
            CMainFrameWx::Maximize(maximize);
        }
        bool askedToMaximize = false;
    };

    RecordingFrame* MakeFrame(CAppSettings settings = CAppSettings())
    {
        auto* frame = new RecordingFrame();
        frame->SetAppSettings(settings);
        frame->Create(nullptr, nullptr, wxID_ANY, "Veltrana");
        m_frames.push_back(frame);
        return frame;
    }

    // Destroys the frames as the toolkit does after a close (the layout and geometry are stored).
    void DestroyFrames()
    {
        for (CMainFrameWx* frame : m_frames)
            frame->Destroy();
        m_frames.clear();
        for (int i = 0; i < 5; ++i)
            wxYield();
        wxTheApp->ProcessIdle();
        wxConfigBase::Get()->Flush();
    }

    static void Pump(int rounds = 10)
    {
        for (int i = 0; i < rounds; ++i)
            wxYield();
    }

    static void FailOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                             const wxString& msg)
    {
        ADD_FAILURE() << "toolkit assertion at " << file << ":" << line << " " << func << ": " << cond << " "
                      << msg;
    }

    wxString m_folder;
    std::vector<CMainFrameWx*> m_frames;
};
