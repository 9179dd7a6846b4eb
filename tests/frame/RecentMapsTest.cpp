// File > Recent Maps: an entry whose file was deleted since answers with a message and leaves the
// list, which the next start reads back without it; the maps still there open from it.
#include <wx/filehistory.h>
#include "FrameDriving.h"

TEST_F(MapFrameFixture, ARecentMapThatWasDeletedIsReportedAndDropped)
{
    RecordingFrame* frame = MakeMapFrame();
    wxDocManager* manager = wxDocManager::GetDocumentManager();
    wxFileHistory* history = manager->GetFileHistory();
    ASSERT_NE(history, nullptr);

    // a map saved under two names, the second deleted afterwards
    const wxString kept = m_folder + "/kept.vlt", gone = m_folder + "/gone.vlt";
    CVizOdirazaDoc* doc = NewBlankMap(frame, 800, 600);
    ASSERT_NE(doc, nullptr);
    while (history->GetCount() > 0)
        history->RemoveFileFromHistory(0);
    for (const wxString& path : {kept, gone}) {
        ASSERT_TRUE(doc->OnSaveDocument(path));
        manager->AddFileToHistory(path);
    }
    manager->CloseDocuments(true);
    Settle();
    ASSERT_TRUE(wxRemoveFile(gone));
    ASSERT_EQ(history->GetHistoryFile(0), gone);

    // its entry, the first, chosen: a message, no map, and the entry gone
    DialogScript answer([](wxDialog*) { return int(wxID_OK); });
    SendMenuCommand(frame, wxID_FILE1);
    Settle();
    ASSERT_EQ(answer.messages.size(), 1u);
    EXPECT_TRUE(answer.messages.front().Contains("gone.vlt")) << answer.messages.front();
    EXPECT_TRUE(manager->GetDocumentsVector().empty());
    ASSERT_EQ(history->GetCount(), 1u);
    EXPECT_EQ(history->GetHistoryFile(0), kept);

    // the next start reads the list without it
    wxConfigBase::Get()->Flush();
    UseConfiguration();
    wxFileHistory restarted(9, wxID_FILE1);
    wxConfigBase::Get()->SetPath("/Recent Files");
    restarted.Load(*wxConfigBase::Get());
    wxConfigBase::Get()->SetPath("/");
    ASSERT_EQ(restarted.GetCount(), 1u);
    EXPECT_EQ(restarted.GetHistoryFile(0), kept);

    // the map still there opens from the list
    SendMenuCommand(frame, wxID_FILE1);
    ASSERT_TRUE(PumpUntil([&] { return !manager->GetDocumentsVector().empty(); }, 8000));
    EXPECT_EQ(manager->GetDocumentsVector().front()->GetFilename(), kept);
    EXPECT_EQ(answer.messages.size(), 1u);
}
