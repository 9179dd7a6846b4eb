// File > Save of a map whose file another program (or another copy of this one) changed after the
// map was opened or last saved here: the user is asked before that file is replaced. No keeps
// it, and the map stays changed; Yes saves. A file removed meanwhile is simply written again,
// and a file nobody else touched is saved without a question.
#include <fstream>
#include <wx/filename.h>
#include "FrameDriving.h"

namespace {
std::string FileText(const wxString& path)
{
    std::ifstream in(path.fn_str(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// File > Save with every question answered `answer`; the messages shown.
std::vector<wxString> Save(CMainFrameWx* frame, int answer)
{
    DialogScript script([answer](wxDialog*) { return answer; });
    SendMenuCommand(frame, wxID_SAVE);
    PumpFor(200);
    return script.messages;
}
} // namespace

TEST_F(MapFrameFixture, SavingOverAFileChangedElsewhereAsksFirst)
{
    CMainFrameWx* frame = MakeMapFrame();
    const wxString path = m_folder + "/shared.vlt";
    {
        CVizOdirazaDoc* made = NewBlankMap(frame, 800, 600);
        ASSERT_NE(made, nullptr);
        ASSERT_TRUE(made->OnSaveDocument(path));
        wxDocManager::GetDocumentManager()->CloseDocuments(true);
        Settle();
    }
    auto* doc = dynamic_cast<CVizOdirazaDoc*>(wxDocManager::GetDocumentManager()->CreateDocument(path, wxDOC_SILENT));
    ASSERT_NE(doc, nullptr);
    Settle();

    // another program writes its own map into the file
    const std::string theirs = "the other program's map";
    std::ofstream(path.fn_str(), std::ios::binary | std::ios::trunc) << theirs;
    doc->Modify(true);
    std::vector<wxString> asked = Save(frame, wxID_NO);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_TRUE(asked[0].Contains("shared.vlt")) << asked[0];
    EXPECT_TRUE(asked[0].Contains("changed by another program")) << asked[0];
    EXPECT_EQ(FileText(path), theirs) << "No kept the other program's file";
    EXPECT_TRUE(doc->IsModified());

    asked = Save(frame, wxID_YES);
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_NE(FileText(path), theirs);

    // saved here since: no question
    doc->Modify(true);
    asked = Save(frame, wxID_NO);
    EXPECT_TRUE(asked.empty()) << asked[0];
    EXPECT_FALSE(doc->IsModified());

    // removed by another program: written again without a question
    wxRemoveFile(path);
    doc->Modify(true);
    asked = Save(frame, wxID_NO);
    EXPECT_TRUE(asked.empty()) << asked[0];
    EXPECT_FALSE(doc->IsModified());
    EXPECT_TRUE(wxFileExists(path));
}
