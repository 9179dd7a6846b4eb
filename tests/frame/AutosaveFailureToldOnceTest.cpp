// Idle auto-saves that cannot be written (the auto-save folder cannot be made): the user is told
// once, in one message for all the maps, what failed and that the maps and their own files are
// not affected; the auto-saves that fail after it say nothing (a message every few minutes piled
// up over the frame while the user was away). Once an auto-save succeeds, the next failure is
// told again.
#include <fstream>
#include <wx/config.h>
#include "AutosavePass.h"
#include "FrameDriving.h"
#include "app/DataRecovery.h"

TEST_F(MapFrameFixture, AFailingAutosaveIsToldOnceUntilOneSucceeds)
{
    CDataRecovery* recovery = GetAppDataRecovery();
    ASSERT_NE(recovery, nullptr);
    CMainFrameWx* frame = MakeMapFrame();
    CVizOdirazaDoc* first = NewBlankMap(frame, 800, 600, 1);
    CVizOdirazaDoc* second = NewBlankMap(frame, 900, 700, 2);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    const wxString folder = recovery->GetAutosavePath();
    const wxString blocked = m_folder + "/blocked";
    std::ofstream(blocked.fn_str()) << "x";
    struct Restore {
        CDataRecovery* recovery;
        wxString folder;
        ~Restore() { recovery->SetAutosavePath(folder); }
    } restore{recovery, folder};

    recovery->SetAutosavePath(blocked + "/Autosave");
    first->Modify(true);
    second->Modify(true);
    const std::vector<wxString> told = AutosavePass(frame, recovery);
    EXPECT_EQ(told.size(), 1u) << "one message for both maps";
    for (const wxString& message : told) {
        EXPECT_TRUE(message.Contains(blocked)) << message;
        EXPECT_TRUE(message.Contains("not affected")) << "the message says what the copy is: " << message;
    }
    for (int pass = 0; pass < 3; ++pass) {
        SCOPED_TRACE(pass);
        first->Modify(true);
        const std::vector<wxString> again = AutosavePass(frame, recovery);
        EXPECT_TRUE(again.empty()) << again.size() << " more: " << again[0];
    }
    EXPECT_TRUE(first->IsModified());
    EXPECT_TRUE(second->IsModified());

    // written again: nothing to tell, both maps listed with their copies
    recovery->SetAutosavePath(folder);
    const std::vector<wxString> written = AutosavePass(frame, recovery);
    EXPECT_TRUE(written.empty()) << written[0];
    int listed = 0;
    for (const auto& [name, entry] : recovery->GetDocumentList())
        listed += !entry.file.empty() && wxFileExists(entry.file) ? 1 : 0;
    EXPECT_EQ(listed, 2);

    // failing once more after that success is told again
    recovery->SetAutosavePath(blocked + "/Autosave");
    first->Modify(true);
    EXPECT_EQ(AutosavePass(frame, recovery).size(), 1u);
    first->Modify(false);
    second->Modify(false);
}
