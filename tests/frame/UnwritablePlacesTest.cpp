// Places the user may not write: File > Save As into a folder the user cannot write, File > Save
// over a map file made read-only, and the auto-save folder made read-only. Each time the user is
// told, in one message that names the file (or the folder of the copies), and the map stays open,
// unchanged and marked unsaved; nothing is left in the folder. Run as an ordinary user: a test run
// by root takes an unprivileged identity for the user's steps, as root writes anywhere.
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include "DocumentBytes.h"
#include "AutosavePass.h"
#include "FrameDriving.h"
#include "app/DataRecovery.h"

namespace {

// The user's identity for as long as it lives: root's own ended (an unprivileged user, nobody)
// when the test runs as root, else left as it is. With afterChooser, only once a file chooser has
// closed (the input that answers the chooser reaches the X server through a connection of its
// own, which only root may open here).
class AsAnOrdinaryUser : public wxModalDialogHook
{
public:
    explicit AsAnOrdinaryUser(bool afterChooser = false) : m_root(::geteuid() == 0)
    {
        if (afterChooser)
            Register();
        else
            Become();
    }
    ~AsAnOrdinaryUser() override
    {
        if (m_became) {
            EXPECT_EQ(::seteuid(0), 0);
        }
    }

protected:
    int Enter(wxDialog*) override { return wxID_NONE; }
    void Exit(wxDialog* dialog) override
    {
        if (dynamic_cast<wxFileDialog*>(dialog) != nullptr)
            Become();
    }

private:
    void Become()
    {
        if (!m_root || m_became)
            return;
        m_became = ::seteuid(65534) == 0;
        EXPECT_TRUE(m_became) << "an unprivileged identity cannot be taken";
    }
    const bool m_root;
    bool m_became = false;
};

std::string FileText(const wxString& path)
{
    std::ifstream in(path.fn_str(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<wxString> FilesIn(const wxString& folder)
{
    wxArrayString files;
    if (wxDirExists(folder))
        wxDir::GetAllFiles(folder, &files, wxString(), wxDIR_FILES | wxDIR_HIDDEN);
    return std::vector<wxString>(files.begin(), files.end());
}


} // namespace

TEST_F(MapFrameFixture, SaveAsIntoAFolderTheUserCannotWriteIsToldAndKeepsTheMap)
{
    CMainFrameWx* frame = MakeMapFrame();
    CVizOdirazaDoc* doc = NewBlankMap(frame, 800, 600);
    ASSERT_NE(doc, nullptr);
    const wxString locked = m_folder + "/locked";
    ASSERT_TRUE(wxFileName::Mkdir(locked, 0555));
    ASSERT_EQ(::chmod(locked.fn_str(), 0555), 0);
    const wxString path = locked + "/coast.vlt";
    doc->DocVarsGetPointer()->m_metadata.SetDescription("the coast as drawn");
    doc->Modify(true);
    const std::vector<std::uint8_t> map = FileFormBytes(doc->DocVarsGetPointer());
    const wxString title = doc->GetTitle();
    // the chooser opens in the locked folder
    doc->SetFilename(locked + "/" + title);
    std::vector<wxString> told;
    {
        DialogScript script([&](wxDialog* dialog) {
            if (auto* files = dynamic_cast<wxFileDialog*>(dialog)) {
                TypeFileName(files, "coast.vlt");
                return int(wxID_NONE);
            }
            return int(wxID_OK);
        });
        const AsAnOrdinaryUser user(true);
        SendMenuCommand(frame, wxID_SAVEAS);
        PumpUntil([&] { return !script.messages.empty(); }, 5000);
        PumpFor(200);
        told = script.messages;
    }
    ASSERT_EQ(told.size(), 1u) << "the failure is told once";
    EXPECT_TRUE(told[0].Contains(path)) << "the message names the file: " << told[0];
    EXPECT_TRUE(doc->IsModified()) << "the map is marked unsaved";
    EXPECT_EQ(doc->GetFilename(), locked + "/" + title) << "the map keeps the name it had";
    EXPECT_EQ(doc->GetTitle(), title);
    EXPECT_TRUE(FileFormBytes(doc->DocVarsGetPointer()) == map) << "the map changed";
    EXPECT_EQ(wxDocManager::GetDocumentManager()->GetCurrentDocument(), doc) << "the map stays open";
    const std::vector<wxString> left = FilesIn(locked);
    EXPECT_TRUE(left.empty()) << left[0];
    ASSERT_EQ(::chmod(locked.fn_str(), 0755), 0);
    doc->Modify(false);
}

TEST_F(MapFrameFixture, SaveOverAReadOnlyMapFileIsToldAndKeepsBothAsTheyWere)
{
    CMainFrameWx* frame = MakeMapFrame();
    for (const char* name : {"kept.vlt", "kept.vltx"}) {
        SCOPED_TRACE(name);
        // the user's own folder, which the user may write
        const wxString folder = m_folder + "/maps-" + wxFileName(name).GetExt();
        ASSERT_TRUE(wxFileName::Mkdir(folder, 0777));
        ASSERT_EQ(::chmod(folder.fn_str(), 0777), 0);
        CVizOdirazaDoc* doc = NewBlankMap(frame, 800, 600);
        ASSERT_NE(doc, nullptr);
        const wxString path = folder + "/" + name;
        ASSERT_TRUE(doc->OnSaveDocument(path));
        ASSERT_EQ(::chmod(path.fn_str(), 0444), 0);
        const std::string before = FileText(path);
        doc->DocVarsGetPointer()->m_metadata.SetDescription("an edit after the file was made read-only");
        doc->Modify(true);
        const std::vector<std::uint8_t> map = FileFormBytes(doc->DocVarsGetPointer());
        std::vector<wxString> told;
        {
            DialogScript script([](wxDialog*) { return int(wxID_OK); });
            const AsAnOrdinaryUser user;
            SendMenuCommand(frame, wxID_SAVE);
            PumpFor(200);
            told = script.messages;
        }
        ASSERT_EQ(told.size(), 1u) << "the failure is told once";
        EXPECT_TRUE(told[0].Contains(path)) << "the message names the file: " << told[0];
        EXPECT_TRUE(told[0].Contains("Save As")) << "the message says how to keep the changes: " << told[0];
        EXPECT_TRUE(doc->IsModified()) << "the map is marked unsaved";
        EXPECT_EQ(doc->GetFilename(), path);
        EXPECT_TRUE(FileFormBytes(doc->DocVarsGetPointer()) == map) << "the map changed";
        EXPECT_EQ(FileText(path), before) << "the read-only file was changed";
        struct stat st {};
        ASSERT_EQ(::stat(path.fn_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0444u) << "the file is no longer read-only";
        const std::vector<wxString> files = FilesIn(folder);
        EXPECT_EQ(files.size(), 1u) << "left beside the map: " << (files.size() > 1 ? files[1] : wxString());
        ASSERT_EQ(::chmod(path.fn_str(), 0644), 0);
        doc->Modify(false);
        doc->Close();
        wxDocManager::GetDocumentManager()->CloseDocuments(true);
        Settle();
    }
}

TEST_F(MapFrameFixture, AReadOnlyAutosaveFolderIsToldAndTheMapStaysUnsaved)
{
    CDataRecovery* recovery = GetAppDataRecovery();
    ASSERT_NE(recovery, nullptr);
    CMainFrameWx* frame = MakeMapFrame();
    CVizOdirazaDoc* doc = NewBlankMap(frame, 800, 600);
    ASSERT_NE(doc, nullptr);
    const wxString folder = recovery->GetAutosavePath();
    struct Restore {
        CDataRecovery* recovery;
        wxString folder;
        ~Restore() { recovery->SetAutosavePath(folder); }
    } restore{recovery, folder};
    const wxString locked = m_folder + "/Autosave";
    ASSERT_TRUE(wxFileName::Mkdir(locked, 0555));
    ASSERT_EQ(::chmod(locked.fn_str(), 0555), 0);
    recovery->SetAutosavePath(locked);
    doc->DocVarsGetPointer()->m_metadata.SetDescription("work not yet saved");
    doc->Modify(true);
    const std::vector<std::uint8_t> map = FileFormBytes(doc->DocVarsGetPointer());
    std::vector<wxString> told;
    {
        const AsAnOrdinaryUser user;
        told = AutosavePass(frame, recovery);
    }
    ASSERT_EQ(told.size(), 1u) << "the failure is told once";
    EXPECT_TRUE(told[0].Contains(locked)) << "the message names the folder of the copies: " << told[0];
    EXPECT_TRUE(doc->IsModified()) << "the map is marked unsaved";
    EXPECT_TRUE(FileFormBytes(doc->DocVarsGetPointer()) == map) << "the map changed";
    EXPECT_TRUE(FilesIn(locked).empty()) << FilesIn(locked)[0];
    for (const auto& [name, entry] : recovery->GetDocumentList())
        EXPECT_TRUE(entry.file.empty() || wxFileExists(entry.file)) << "a copy listed that is not there: " << entry.file;
    ASSERT_EQ(::chmod(locked.fn_str(), 0755), 0);
    doc->Modify(false);
}
