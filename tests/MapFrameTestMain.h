#pragma once
// The shared test entry of the folders that drive the program's own windows: the toolkit (run under
// Xvfb) with the program's application object (without its start-up) and its document manager,
// GDI+ with the shipped fonts configuration, and a private HOME so that auto-saves and
// configuration stay in a temporary folder. Each test installs its own configuration store before
// any frame exists.
#include "ProgramStart.h"
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <wx/config.h>
#include <wx/docview.h>
#include <wx/filename.h>
#include <wx/init.h>
#include <wx/log.h>
#include "app/AppMessages.h"
#include "app/WxMyApp.h"
#include "gdiplus/GdiplusAdditions.h"
#include "gdiplus/GdiplusFlat.h"

inline int RunMapFrameTests(int argc, char** argv, const char* folderTemplateName)
{
    ::testing::InitGoogleTest(&argc, argv);
    const std::string h = MakePrivateHome(std::string("/tmp/") + folderTemplateName + "-XXXXXX");
    if (h.empty() || !StartProgramToolkit(argc, argv))
        return 1;

    const int rc = RUN_ALL_TESTS();

    if (wxDocManager* manager = wxDocManager::GetDocumentManager())
        manager->CloseDocuments(true);
    delete wxConfigBase::Set(nullptr);
    wxFileName::Rmdir(wxString::FromUTF8(h), wxPATH_RMDIR_RECURSIVE);
    wxEntryCleanup();
    return rc;
}
