// File > Save of a map whose file cannot be written any more: the folder it was saved in is gone,
// its name is now a folder or a link to nothing, or the disc fills during the write. The user is
// told once, by a message that names the file and says how to keep the changes; the map stays
// open and changed, whatever was at its name is as it was, and a save once the trouble is gone
// writes the map.
#include <csignal>
#include <fstream>
#include <sys/resource.h>
#include <unistd.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include "FrameDriving.h"
#include "archive/files/XMLArchive.h"

namespace {
std::string FileText(const wxString& path)
{
    std::ifstream in(path.fn_str(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A file size limit stands in for a full disc for as long as it lives.
struct DiscThatFills
{
    explicit DiscThatFills(bool on)
    {
        ::getrlimit(RLIMIT_FSIZE, &old);
        oldSignal = std::signal(SIGXFSZ, SIG_IGN);
        if (on) {
            struct rlimit limit = old;
            limit.rlim_cur = 4096;
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
    }
    ~DiscThatFills()
    {
        ::setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldSignal);
    }
    struct rlimit old;
    void (*oldSignal)(int);
};
} // namespace

TEST_F(MapFrameFixture, AFailedSaveIsToldOnceAndKeepsTheMapChanged)
{
    CMainFrameWx* frame = MakeMapFrame();
    const wxString folder = m_folder;
    struct Case {
        const char* what;
        const char* name;                                  // the map's file, under the test folder
        std::function<void(const wxString&)> trouble;      // made after the map was saved there
        std::function<void(const wxString&)> mend;         // the trouble gone again
        const char* reason;                                // what the message says went wrong
        bool earlier;                                      // it speaks of a file there before
        bool full = false;
    };
    const Case cases[] = {
        {"its folder was removed", "gone/map.vlt",
         [](const wxString& path) { wxFileName::Rmdir(wxPathOnly(path), wxPATH_RMDIR_RECURSIVE); },
         [](const wxString& path) { wxFileName::Mkdir(wxPathOnly(path)); }, "does not exist", false},
        {"its name is now a folder", "folder.vltx",
         [](const wxString& path) {
             wxRemoveFile(path);
             wxFileName::Mkdir(path);
         },
         [](const wxString& path) { wxFileName::Rmdir(path); }, "is a folder", false},
        {"its name is a link to nothing", "link.vlt",
         [](const wxString& path) {
             const wxString target = path + ".target";
             wxRenameFile(path, target);
             ASSERT_EQ(::symlink(target.fn_str(), path.fn_str()), 0);
             wxRemoveFile(target);
         },
         [](const wxString& path) { wxRemoveFile(path); }, "does not exist", false},
        {"the disc fills", "full.vltx", [](const wxString&) {}, [](const wxString&) {}, "cannot write the file", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CVizOdirazaDoc* doc = NewBlankMap(frame, 800, 600);
        ASSERT_NE(doc, nullptr);
        // far more than the size limit of a filling disc
        doc->DocVarsGetPointer()->m_metadata.SetDescription(wxString('x', 200000));
        const wxString path = folder + "/" + c.name;
        wxFileName::Mkdir(wxPathOnly(path), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        ASSERT_TRUE(doc->OnSaveDocument(path));
        c.trouble(path);
        const bool wasThere = wxFileExists(path);
        const std::string before = wasThere ? FileText(path) : std::string();
        doc->Modify(true);
        {
            DialogScript script([](wxDialog*) { return int(wxID_OK); });
            {
                const DiscThatFills disc(c.full);
                SendMenuCommand(frame, wxID_SAVE);
            }
            PumpFor(200);
            ASSERT_EQ(script.messages.size(), 1u);
            const wxString& message = script.messages[0];
            EXPECT_TRUE(message.Contains(path)) << message;
            EXPECT_TRUE(message.Contains(c.reason)) << message;
            EXPECT_EQ(message.Contains("was there before is left unchanged"), c.earlier) << message;
            EXPECT_TRUE(message.Contains("Save As")) << "the message says how to keep the changes: " << message;
        }
        EXPECT_TRUE(doc->IsModified());
        EXPECT_EQ(doc->GetFilename(), path);
        EXPECT_EQ(wxFileExists(path), wasThere);
        if (wasThere) {
            EXPECT_EQ(FileText(path), before) << "the file there before was changed";
        }
        wxArrayString left;
        if (wxDirExists(wxPathOnly(path)))
            wxDir::GetAllFiles(wxPathOnly(path), &left, ".vlt-*", wxDIR_FILES | wxDIR_HIDDEN);
        EXPECT_TRUE(left.empty()) << left[0];

        // the trouble gone, the same command saves the map
        c.mend(path);
        {
            DialogScript script([](wxDialog*) { return int(wxID_OK); });
            SendMenuCommand(frame, wxID_SAVE);
            PumpFor(200);
            EXPECT_TRUE(script.messages.empty()) << script.messages[0];
        }
        EXPECT_FALSE(doc->IsModified());
        {
            DialogScript script([](wxDialog*) { return int(wxID_OK); });
            CXMLArchive read(path, GetVLTFileType(path), false);
            EXPECT_TRUE(read.IsOk()) << "the saved map cannot be read";
            read.Close();
        }
        doc->Close();
        wxDocManager::GetDocumentManager()->CloseDocuments(true);
        Settle();
    }
}
