// The main frame as the application drives it: File New through the document
// manager makes a map in a tab of its own, the recovery timer's flag makes the next idle moment
// auto-save it, and closing the frame deletes every auto-save file and the stored list.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/config.h>
#include <wx/dir.h>
#include <wx/docview.h>
#include "AppTestSupport.h"
#include "app/DataRecovery.h"
#include "frame/MainFrameWx.h"
#include "app/VizOdirazaDoc.h"
#include "app/VizOdirazaDocManager.h"
#include "app/WxMyApp.h"

TEST(MainFrame, NewMapIdleAutosaveAndClose)
{
    CDataRecovery* recovery = GetAppDataRecovery();
    ASSERT_NE(recovery, nullptr);
    wxDocManager* manager = wxDocManager::GetDocumentManager();
    auto* frame = new CMainFrameWx();
    wxTheApp->SetTopWindow(frame);
    frame->Create(manager, nullptr, wxID_ANY, "Veltrana");
    EXPECT_FALSE(frame->IsShown()) << "hidden until its start-up event";
    for (int i = 0; i < 20 && !frame->IsShown(); ++i)
        wxYield();
    EXPECT_TRUE(frame->IsShown());

    CNewMapAccepter accept;
    wxCommandEvent menu(wxEVT_MENU, wxID_NEW);
    manager->ProcessEvent(menu);
    for (int i = 0; i < 20 && manager->GetDocumentsVector().empty(); ++i)
        wxYield();
    ASSERT_EQ(manager->GetDocumentsVector().size(), 1u);
    auto* doc = dynamic_cast<CVizOdirazaDoc*>(manager->GetDocumentsVector()[0]);
    ASSERT_NE(doc, nullptr);
    EXPECT_TRUE(doc->IsFinishedSetup());
    ASSERT_NE(doc->GetFirstView(), nullptr);
    EXPECT_NE(doc->GetFirstView()->GetFrame(), nullptr) << "the map has its tab";
    for (int i = 0; i < 20 && frame->GetMenuBar()->GetMenuCount() != 7u; ++i)
        wxYield();
    EXPECT_EQ(frame->GetMenuBar()->GetMenuCount(), 7u) << "the map's view brings the bar with a map";
    frame->SetAppColorTemp(APP_COLOR_COOL);
    EXPECT_EQ(frame->GetMenuBar()->GetMenuCount(), 7u) << "with a map the colour change builds the bar with a map";

    doc->DocVarsUpdate(UNDO_TARGET_MAP, UNDO_ACTION_CHANGE, Gdiplus::RectF(), {});
    recovery->SetSaveDocumentInfoOnIdle(1);
    for (int i = 0; i < 20 && recovery->GetSaveDocumentInfoOnIdle(); ++i) {
        frame->ProcessWindowEvent(*std::make_unique<wxIdleEvent>());
        wxYield();
    }
    EXPECT_EQ(recovery->GetSaveDocumentInfoOnIdle(), 0);
    wxArrayString files;
    wxDir::GetAllFiles(recovery->GetAutosavePath(), &files, wxEmptyString, wxDIR_FILES);
    EXPECT_EQ(files.size(), 1u);
    EXPECT_TRUE(wxConfigBase::Get()->HasGroup("/Autosave"));
    EXPECT_TRUE(doc->IsModified());

    // a normal close: the change is asked about (answered No), nothing is left
    CDialogAnswerer answers(wxID_NO);
    EXPECT_TRUE(frame->Close(false));
    EXPECT_EQ(answers.messages.size(), 1u);
    for (int i = 0; i < 10; ++i)
        wxYield();
    wxTheApp->ProcessIdle();   // the frame is deleted at an idle moment
    files.clear();
    wxDir::GetAllFiles(recovery->GetAutosavePath(), &files, wxEmptyString, wxDIR_FILES);
    EXPECT_EQ(files.size(), 0u);
    EXPECT_FALSE(wxConfigBase::Get()->HasGroup("/Autosave"));
    EXPECT_EQ(manager->GetDocumentsVector().size(), 0u);
    wxTheApp->SetTopWindow(nullptr);
    // closing the frame cleared the manager's templates as at exit: a fresh manager for the rest
    delete manager;
    GetVltApp()->CreateDocManager();
}
