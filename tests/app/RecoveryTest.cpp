// Auto-save and recovery: files named by a UUID and the map's name, replaced only by complete
// copies, the list stored under "/Autosave" as numbered entries, recovery after the process was
// killed, and nothing left after a normal exit.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <set>
#include <thread>
#include <wx/config.h>
#include <wx/dir.h>
#include <wx/docview.h>
#include <wx/fileconf.h>
#include <wx/msgdlg.h>
#include <wx/wfstream.h>
#include <wx/filename.h>
#include <wx/checkbox.h>
#include <wx/modalhook.h>
#include <wx/regex.h>
#include <wx/stdpaths.h>
#include "AppTestSupport.h"
#include "app/DataRecovery.h"
#include "app/VizOdirazaDoc.h"
#include "app/WxMyApp.h"
#include "dialogs/common/QuestionDlg.h"
#include "gdiplus/GraphicsPath.h"
#include "items/annotation/LineItem.h"
#include "items/landmass/LandmassItem.h"

// POSIX leaves the declaration of this array to the program. The crash test copies it entry by
// entry to build the environment of the process it starts.
extern char** environ;

namespace {
// 63 is binary 111111, so the six lowest option bits are set in every recovery object built here.
constexpr unsigned kAllOptions = 63;
// One hour in milliseconds, 3,600,000. The auto-save timer does not come round while a test runs,
// so the copies a test sees are those it asked for itself.
constexpr int kHour = 3600 * 1000;

// The per-user data folder. The crash test looks here and not in the fixture's folder, because its
// child process auto-saves through the application's own recovery object.
wxString RecoveryBase()
{
    return wxStandardPaths::Get().GetUserLocalDataDir();
}

// A folder that does not exist gives an empty list, so a count of zero holds both for an emptied
// folder and for one never made. Without wxDIR_DIRS the search stays out of subfolders. The
// entries are full paths and can be compared with the paths in the recovery list.
wxArrayString FilesIn(const wxString& folder)
{
    wxArrayString files;
    if (wxDirExists(folder))
        wxDir::GetAllFiles(folder, &files, wxEmptyString, wxDIR_FILES);
    return files;
}

// Presses one of the buttons of the restore question as the user would, and records what it showed.
class QuestionPresser : public wxModalDialogHook
{
public:
    // The hook works from construction to destruction, so a test creates the object just before
    // the call that asks the question and keeps it in scope until that call returns.
    explicit QuestionPresser(int button) : m_button(button) { Register(); }
    ~QuestionPresser() override { Unregister(); }
    // Stays 0 when no question appears, so a check for 8999 also proves that the question was
    // asked.
    int id = 0;
    wxString title, message;
    // Starts as true, so a test that expects false passes only if a check box was found in the
    // dialog and was hidden.
    bool askShown = true;

protected:
    // Called by wxWidgets before a modal dialog is shown. Returning wxID_NONE lets the dialog run
    // as usual; any other value becomes the result of ShowModal without the dialog appearing.
    int Enter(wxDialog* dialog) override
    {
        auto* question = dynamic_cast<CQuestionDlg*>(dialog);
        // Any other dialog is cancelled unseen, so that an unexpected one cannot block the run
        // waiting for a user.
        if (question == nullptr)
            return wxID_CANCEL;
        id = dialog->GetId();
        title = dialog->GetTitle();
        message = question->GetMessageText();
        for (wxWindow* child : dialog->GetChildren())
            if (dynamic_cast<wxCheckBox*>(child) != nullptr)
                askShown = child->IsShown();
        // Copied to a local so that the queued function holds the number itself and does not reach
        // back into the hook object.
        const int button = m_button;
        // The dialog's event loop has not started yet at this point. CallAfter queues the click,
        // and it is handled once ShowModal processes events, so the dialog's own button handler
        // decides the result.
        dialog->CallAfter([dialog, button] {
            wxWindow* pressed = dialog->FindWindow(button);
            wxCommandEvent click(wxEVT_BUTTON, button);
            click.SetEventObject(pressed);
            if (pressed != nullptr)
                pressed->GetEventHandler()->ProcessEvent(click);
        });
        return wxID_NONE;
    }
    void Exit(wxDialog*) override {}

private:
    int m_button;
};

// Gives each test its own recovery object on the folder "recovery-unit". Tests play a later
// program start by building a second object on the same folder, which learns of the earlier maps
// through the stored "/Autosave" group. That group, the folder and the open documents are shared
// between tests, so both ends of the fixture clean up.
class Recovery : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Entries left by an earlier test would otherwise be read as maps of this one.
        wxConfigBase::Get()->DeleteGroup("/Autosave");
        recovery = std::make_unique<CDataRecovery>(kAllOptions, kHour);
        ASSERT_TRUE(recovery->Initialize(TestHome() + "/recovery-unit"));
    }
    // The recovery object goes before its folder does: its destructor waits for copies still being
    // written, and these need the folder.
    void TearDown() override
    {
        CloseAllDocuments();
        recovery.reset();
        wxConfigBase::Get()->DeleteGroup("/Autosave");
        wxFileName::Rmdir(TestHome() + "/recovery-unit", wxPATH_RMDIR_RECURSIVE);
    }
    std::unique_ptr<CDataRecovery> recovery;
};
}

TEST_F(Recovery, AutosaveFilesAreNamedByUuidAndReplacedOneByOne)
{
    CVizOdirazaDoc* doc = MakeNewMap();
    // The space after \x01 ends the hex escape, so the title holds one control character followed
    // by " 1". Dropping that character and the slash leaves "CoastMap 1", and the list name adds
    // ".vlt".
    doc->SetTitle("Coast/Map\x01 1");
    recovery->CreateDocumentInfo(doc);
    doc->Modify(true);
    ASSERT_TRUE(recovery->AutosaveDocumentInfo(doc, 1));
    // A reference to the live list, so later reads through it see each new file name, while the
    // strings "first" and "second" below are copies that keep the old ones.
    const auto& list = recovery->GetDocumentList();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list.begin()->first, "CoastMap 1.vlt") << "separators and control characters are dropped";
    const wxString first = list.begin()->second.file;
    // A UUID in lower-case hex groups of 8-4-4-4-12, a dot and then the list name. The pattern is
    // tied to the end of the path but not to its start, as the base folder depends on where the
    // tests run.
    wxRegEx pattern("/Autosave/[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}\\.CoastMap 1\\.vlt$");
    EXPECT_TRUE(pattern.Matches(first)) << first;
    EXPECT_TRUE(wxFileExists(first));
    EXPECT_TRUE(doc->IsModified()) << "kept modified for the idle auto-save";

    ASSERT_TRUE(recovery->AutosaveDocumentInfo(doc, 1));
    const wxString second = list.begin()->second.file;
    EXPECT_NE(second, first);
    EXPECT_FALSE(wxFileExists(first));
    EXPECT_TRUE(wxFileExists(second));

    // saved since: not written again, and the stale copy goes
    doc->Modify(false);
    ASSERT_TRUE(recovery->AutosaveDocumentInfo(doc, 1));
    EXPECT_TRUE(list.begin()->second.file.empty());
    EXPECT_FALSE(wxFileExists(second));
    EXPECT_EQ(FilesIn(recovery->GetAutosavePath()).size(), 0u);
}

TEST_F(Recovery, LongTitlesAreBoundedInFileNames)
{
    const wxString name = recovery->GenerateAutosaveFileName(wxString('x', 500) + ".vlt");
    // A full name is 36 UUID characters, a dot, at most kMaxNameInFile characters of title and the
    // 4 of ".vlt", which is 41 plus the limit. The bound is 42 plus the limit and the comparison
    // is strict, so one character more would fail.
    EXPECT_LT(wxFileName(name).GetFullName().length(), 36 + 2 + CDataRecovery::kMaxNameInFile + 4);
    EXPECT_TRUE(name.EndsWith(".vlt"));
}

TEST_F(Recovery, FailedAutosaveKeepsTheLastGoodCopy)
{
    CVizOdirazaDoc* doc = MakeNewMap();
    recovery->CreateDocumentInfo(doc);
    doc->Modify(true);
    ASSERT_TRUE(recovery->AutosaveDocumentInfo(doc, 1));
    const wxString good = recovery->GetDocumentList().begin()->second.file;
    ASSERT_TRUE(wxFileExists(good));

    // the auto-save folder cannot be made: a file stands in its way
    const wxString blocked = TestHome() + "/recovery-unit/blocked";
    // A plain file where a parent folder is needed makes creating the folder fail for every user.
    // Taking away write permission would not stop a test run as root.
    std::ofstream(blocked.fn_str()) << "x";
    recovery->SetAutosavePath(blocked + "/Autosave");
    doc->Modify(true);
    CDialogAnswerer answers;
    // The call is expected to return true although nothing could be written, so the failure shows
    // only in the message and in the entry that still names the old copy.
    ASSERT_TRUE(recovery->AutosaveDocumentInfo(doc, 0));
    EXPECT_EQ(answers.messages.size(), 1u) << "the failed write is reported";
    EXPECT_EQ(recovery->GetDocumentList().begin()->second.file, good);
    EXPECT_TRUE(wxFileExists(good));
    EXPECT_TRUE(doc->IsModified());
}

TEST_F(Recovery, ListOfSavedMapsSurvivesTheConfiguration)
{
    CVizOdirazaDoc* doc = MakeNewMap();
    const wxString path = TestHome() + "/maps dir/coast.vlt";
    doc->SetFilename(path);
    // With the saved flag set, the list names the map by its full path and not by its title.
    // Nothing is written at that path in this test; only the name matters.
    doc->SetDocumentSaved(true);
    recovery->CreateDocumentInfo(doc);
    doc->Modify(true);
    recovery->AutosaveDocumentInfo(doc, 1);
    EXPECT_TRUE(recovery->SaveOpenDocumentList());

    CDataRecovery next(kAllOptions, kHour);
    next.Initialize(TestHome() + "/recovery-unit");
    // Reading moves the list out of the configuration and into this object. From here the object's
    // own list is what the restore below works from.
    ASSERT_TRUE(next.ReadOpenDocumentList());
    ASSERT_EQ(next.GetDocumentList().size(), 1u);
    EXPECT_EQ(next.GetDocumentList().begin()->first, path);
    EXPECT_TRUE(next.GetDocumentList().begin()->second.saved);
    EXPECT_FALSE(wxConfigBase::Get()->HasGroup("/Autosave")) << "reading removes the stored list";

    // The maps are closed after the list was read, so any document found after the restore must
    // have come from an auto-saved copy.
    CloseAllDocuments();
    // The user presses "Yes" in the question.
    QuestionPresser question(wxID_OK);
    ASSERT_TRUE(next.RestoreAutosavedDocuments());
    EXPECT_EQ(question.id, 8999) << "asked once";
    auto docs = wxDocManager::GetDocumentManager()->GetDocumentsVector();
    ASSERT_EQ(docs.size(), 1u);
    EXPECT_EQ(docs[0]->GetFilename(), path) << "a recovered saved map keeps its own path";
    // The title is the file name of the path, "coast.vlt" with its extension, followed by the mark
    // for recovered maps. A map that was never saved shows its title without ".vlt" instead.
    EXPECT_EQ(docs[0]->GetTitle(), "coast.vlt [Recovered]");
    EXPECT_TRUE(docs[0]->IsModified());
}

TEST_F(Recovery, DecliningDeletesTheCopies)
{
    CVizOdirazaDoc* doc = MakeNewMap();
    recovery->CreateDocumentInfo(doc);
    doc->Modify(true);
    recovery->AutosaveDocumentInfo(doc, 1);
    recovery->SaveOpenDocumentList();

    CDataRecovery next(kAllOptions, kHour);
    next.Initialize(TestHome() + "/recovery-unit");
    ASSERT_TRUE(next.ReadOpenDocumentList());
    CloseAllDocuments();
    // One copy is known to exist before the question is declined, so the count of zero at the end
    // means that it was deleted and not that it was never there.
    ASSERT_EQ(FilesIn(next.GetAutosavePath()).size(), 1u);
    // The user presses "No" in the question.
    QuestionPresser question(wxID_CANCEL);
    next.RestoreAutosavedDocuments();
    EXPECT_EQ(question.id, 8999);
    EXPECT_EQ(question.title, "Veltrana");
    EXPECT_TRUE(question.message.StartsWith("One or more auto-saved documents were found.\r\n"));
    EXPECT_TRUE(question.message.Contains("Do you want to recover these auto-saved documents?"));
    EXPECT_TRUE(question.message.EndsWith("they will be deleted."));
    EXPECT_FALSE(question.askShown) << "no \"Don't ask this again\" here";
    EXPECT_EQ(wxDocManager::GetDocumentManager()->GetDocumentsVector().size(), 0u);
    EXPECT_EQ(FilesIn(next.GetAutosavePath()).size(), 0u);
}

// The constructor and SetAutosaveInterval both take milliseconds: 5 * 60000 gives 300000. A new
// interval has to reach the timer at once and leave it running.
TEST(RecoveryTimer, IntervalFromTheSettings)
{
    CDataRecovery recovery(kAllOptions, 5 * 60000);
    recovery.Initialize(TestHome() + "/recovery-timer");
    ASSERT_NE(recovery.GetTimer(), nullptr);
    EXPECT_EQ(recovery.GetTimer()->GetInterval(), 300000);
    recovery.SetAutosaveInterval(60000);
    EXPECT_EQ(recovery.GetTimer()->GetInterval(), 60000);
    EXPECT_TRUE(recovery.GetTimer()->IsRunning());
}

// Run only as the child of the crash test: auto-saves a modified new map through the
// application's recovery object, says so, and waits to be killed.
TEST(RecoveryChild, AutosavesAndWaits)
{
    // Holds the path of the file that signals readiness. It is unset in an ordinary run, and then
    // the test skips itself, since the loop at its end never returns.
    const char* ready = std::getenv("VLT_RECOVERY_CHILD");
    if (ready == nullptr)
        GTEST_SKIP() << "run by the crash test";
    CVizOdirazaDoc* doc = MakeNewMap();
    doc->SetTitle("Harbour 2");
    CDataRecovery* recovery = GetAppDataRecovery();
    ASSERT_NE(recovery, nullptr);
    recovery->CreateDocumentInfo(doc);
    // The parent looks for this unit in the recovered map. It proves that the edited contents came
    // back, where the title alone would only show that the list entry did.
    doc->DocVarsGetPointer()->m_mapProperties.m_worldUnit = "fathoms";
    doc->DocVarsUpdate(UNDO_TARGET_MAP, UNDO_ACTION_CHANGE, Gdiplus::RectF(), {});
    recovery->SetSaveDocumentInfoOnIdle(1);
    recovery->AutosaveDocumentInfo(doc, 1);
    recovery->SaveOpenDocumentList();
    // Written last, because the parent kills this process as soon as the file exists. The copy and
    // the stored list must be complete by then. The temporary stream closes at the end of the
    // statement.
    std::ofstream(ready) << "ready";
    // The process ends by SIGKILL, so no destructor and no exit code gets to tidy up, which is the
    // state a crash leaves.
    for (;;)
        std::this_thread::sleep_for(std::chrono::seconds(1));
}

TEST(RecoveryCrash, KilledProcessIsRecoveredAndNormalExitLeavesNothing)
{
    // The child runs this same program. Its filter already leaves this test out, and the check
    // also keeps it from starting further children.
    if (std::getenv("VLT_RECOVERY_CHILD") != nullptr)
        GTEST_SKIP();
    CloseAllDocuments();
    wxConfigBase::Get()->DeleteGroup("/Autosave");
    // The child reads the configuration from disc, so the removal of the group has to be written
    // out before it starts.
    wxConfigBase::Get()->Flush();
    const std::string ready = (TestHome() + "/child-ready").ToStdString();
    // A file left by an earlier run would end the wait below at once, and the child would be
    // killed before it had saved anything.
    std::remove(ready.c_str());

    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        env.emplace_back(*e);
    env.push_back("VLT_TEST_HOME=" + TestHome().ToStdString());
    env.push_back("VLT_RECOVERY_CHILD=" + ready);
    // The pointers are taken only after the last string was added to env. Adding a string can move
    // the others in memory, and pointers taken earlier would then be left dangling.
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    // posix_spawn finds the end of the array by this null pointer.
    envp.push_back(nullptr);
    // Held in strings and not as literals because argv takes pointers to writable characters.
    std::string exe = "/proc/self/exe", filter = "--gtest_filter=RecoveryChild.*";
    char* argv[] = {exe.data(), filter.data(), nullptr};
    pid_t child = 0;
    // On Linux this path leads to the program that is running, so the child is the same test
    // binary with a filter that picks only the waiting test.
    ASSERT_EQ(posix_spawn(&child, "/proc/self/exe", nullptr, nullptr, argv, envp.data()), 0);
    bool isReady = false;
    // Up to 600 waits of 100 ms, about one minute, and the loop ends early once the file appears.
    for (int i = 0; i < 600 && !isReady; ++i) {
        isReady = wxFileExists(ready);
        if (!isReady)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    // The child is killed and collected before the result is checked. With the check first, a
    // child that never got ready would be left running when the test stops there.
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(isReady) << "the child did not auto-save";
    // Shows that the signal ended the child. A failed check or a skip inside it would have made it
    // exit by itself.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    // a new start: the configuration as the killed process left it
    delete wxConfigBase::Set(new wxFileConfig("Veltrana", "Ferrowyn Software"));
    CDataRecovery next(kAllOptions, kHour);
    next.Initialize(RecoveryBase());
    ASSERT_TRUE(next.ReadOpenDocumentList());
    ASSERT_EQ(next.GetDocumentList().size(), 1u);
    // A copy of the entry, so the checks below do not depend on what a later call does to the
    // list.
    const auto entry = *next.GetDocumentList().begin();
    EXPECT_EQ(entry.first, "Harbour 2.vlt");
    EXPECT_FALSE(entry.second.saved);
    EXPECT_TRUE(wxFileExists(entry.second.file));

    {
        CDialogAnswerer answers(wxID_OK);
        next.RestoreAutosavedDocuments();
        // The restore question counts as one message here. A second would mean that a map was
        // reported lost or unreadable.
        EXPECT_EQ(answers.messages.size(), 1u);
    }
    auto docs = wxDocManager::GetDocumentManager()->GetDocumentsVector();
    ASSERT_EQ(docs.size(), 1u);
    auto* doc = dynamic_cast<CVizOdirazaDoc*>(docs[0]);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->GetTitle(), "Harbour 2 [Recovered]");
    EXPECT_TRUE(doc->GetFilename().empty()) << "an unsaved map stays unsaved";
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(doc->DocVarsGetPointer()->m_mapProperties.m_worldUnit, "fathoms");
    EXPECT_EQ(next.GetNormalDocumentTitle(doc), "Harbour 2");

    // a normal exit: every auto-save file and the stored list go
    next.SaveOpenDocumentList();
    next.DeleteAllAutosavedFiles();
    next.ReadOpenDocumentList();
    EXPECT_FALSE(wxConfigBase::Get()->HasGroup("/Autosave"));
    EXPECT_EQ(FilesIn(next.GetAutosavePath()).size(), 0u);
    CloseAllDocuments();
}

TEST_F(Recovery, UnsavedMapsAreListedByTheirCleanedTitle)
{
    struct Case { const char* title; const char* listName; };
    for (const Case c : {Case{"Untitled 1", "Untitled 1.vlt"}, Case{"Map v1.2", "Map v1.2.vlt"},
                         Case{"C:/maps\\x\ty", "C:mapsxy.vlt"}}) {
        CVizOdirazaDoc* doc = MakeNewMap();
        doc->SetTitle(c.title);
        EXPECT_EQ(recovery->GetDocumentListName(doc), c.listName) << c.title;
        CloseAllDocuments();
    }
    // a title with a colon is no saved map's path: recovered as unsaved with its own title
    CVizOdirazaDoc* doc = MakeNewMap();
    // The colon survives the cleaning, so the stored name is "Sea: north.vlt". It resembles the
    // start of a drive path, yet the map must come back as one that was never saved.
    doc->SetTitle("Sea: north");
    recovery->CreateDocumentInfo(doc);
    doc->Modify(true);
    recovery->AutosaveDocumentInfo(doc, 1);
    recovery->SaveOpenDocumentList();
    CDataRecovery next(kAllOptions, kHour);
    next.Initialize(TestHome() + "/recovery-unit");
    ASSERT_TRUE(next.ReadOpenDocumentList());
    CloseAllDocuments();
    CDialogAnswerer answers(wxID_OK);
    next.RestoreAutosavedDocuments();
    auto docs = wxDocManager::GetDocumentManager()->GetDocumentsVector();
    ASSERT_EQ(docs.size(), 1u);
    EXPECT_EQ(docs[0]->GetTitle(), "Sea: north [Recovered]");
    EXPECT_FALSE(docs[0]->GetDocumentSaved());
    next.DeleteAllAutosavedFiles();
}

// Texts in failure messages as text, not as lists of characters.
static void PrintTo(const wxString& text, std::ostream* out)
{
    *out << '"' << text.utf8_string() << '"';
}

namespace {
// The list as a process killed now would leave it: read from the configuration file on disc,
// list name -> auto-save file.
std::map<wxString, wxString> ListOnDisc()
{
    std::map<wxString, wxString> list;
    wxFileInputStream in(TestHome() + "/.config/Veltrana.conf");
    // No configuration file counts as an empty list, the same result as a file without the group.
    if (!in.IsOk())
        return list;
    wxFileConfig stored(in);
    stored.SetPath("/Autosave");
    // Entries are numbered from 1 without gaps and the first missing name ends the list: with
    // Name1 and Name2 stored, the loop stops at 3.
    for (int i = 1;; ++i) {
        wxString name, file;
        if (!stored.Read(wxString::Format("Name%d", i), &name))
            break;
        // A missing file entry leaves the string empty, so the map is listed as one without a
        // copy.
        stored.Read(wxString::Format("File%d", i), &file);
        list[name] = file;
    }
    return list;
}

// Answers every dialog with OK (the restore question: recover) and records the captions and
// texts of message boxes, and the list on disc while the question is shown.
class RestoreWatcher : public wxModalDialogHook
{
public:
    RestoreWatcher() { Register(); }
    ~RestoreWatcher() override { Unregister(); }
    std::vector<std::pair<wxString, wxString>> boxes;   // caption, text
    int questions = 0;
    std::map<wxString, wxString> listDuringQuestion;

protected:
    int Enter(wxDialog* dialog) override
    {
        if (auto* box = dynamic_cast<wxMessageDialog*>(dialog)) {
            boxes.emplace_back(box->GetTitle(), box->GetMessage());
        } else if (dynamic_cast<CQuestionDlg*>(dialog) != nullptr) {
            ++questions;
            // Taken while the program is waiting for the answer, so it shows what a new start
            // would find if the process died with the question open.
            listDuringQuestion = ListOnDisc();
        }
        return wxID_OK;
    }
    void Exit(wxDialog*) override {}
};
}

TEST_F(Recovery, EachNewAutosaveIsListedOnDiscBeforeTheOldOneGoes)
{
    CVizOdirazaDoc* first = MakeNewMap();
    first->SetTitle("North");
    CVizOdirazaDoc* second = MakeNewMap();
    second->SetTitle("South");
    for (CVizOdirazaDoc* doc : {first, second}) {
        recovery->CreateDocumentInfo(doc);
        doc->Modify(true);
    }
    // Marks an auto-save as due. AutosaveOnIdle does the work and sets the mark back to 0, so a
    // test has to set it again before each pass.
    recovery->SetSaveDocumentInfoOnIdle(1);
    recovery->AutosaveOnIdle();
    // Makes the checks below hold whether the copies are written within the pass or in the
    // background.
    recovery->WaitForAutosave();
    EXPECT_EQ(recovery->GetSaveDocumentInfoOnIdle(), 0);
    const auto& list = recovery->GetDocumentList();
    // Copies of the two paths, needed because the list entries change with the next auto-save.
    const wxString north1 = list.at("North.vlt").file, south1 = list.at("South.vlt").file;
    EXPECT_EQ(ListOnDisc(), (std::map<wxString, wxString>{{"North.vlt", north1}, {"South.vlt", south1}}));

    // One map written again, as the idle loop does before it reaches the next: a crash now finds
    // the new file of the first map listed and the old, still complete, file of the second.
    ASSERT_TRUE(recovery->AutosaveDocumentInfo(first, 1));
    const wxString north2 = list.at("North.vlt").file;
    EXPECT_NE(north2, north1);
    EXPECT_EQ(ListOnDisc(), (std::map<wxString, wxString>{{"North.vlt", north2}, {"South.vlt", south1}}));
    EXPECT_TRUE(wxFileExists(north2));
    EXPECT_TRUE(wxFileExists(south1));
    EXPECT_FALSE(wxFileExists(north1)) << "replaced once the list names its successor";

    // saved since: the list lets go of the copy before it is deleted
    first->Modify(false);
    ASSERT_TRUE(recovery->AutosaveDocumentInfo(first, 1));
    EXPECT_EQ(ListOnDisc(), (std::map<wxString, wxString>{{"North.vlt", ""}, {"South.vlt", south1}}));
    EXPECT_FALSE(wxFileExists(north2));

    // a normal exit: the list on disc names no file before the files go, so that a crash
    // in between reports no map lost
    recovery->DeleteAllAutosavedFiles();
    EXPECT_EQ(ListOnDisc(), (std::map<wxString, wxString>{{"North.vlt", ""}, {"South.vlt", ""}}));
    EXPECT_EQ(FilesIn(recovery->GetAutosavePath()).size(), 0u);
    // The deletion keeps the names in the stored list with empty files. Reading is what removes
    // the group itself, hence the empty list afterwards.
    recovery->ReadOpenDocumentList();
    EXPECT_TRUE(ListOnDisc().empty());
}

TEST_F(Recovery, MissingListedFileIsReportedAsALostMap)
{
    CVizOdirazaDoc* lost = MakeNewMap();
    lost->SetTitle("Harbour 3");
    CVizOdirazaDoc* kept = MakeNewMap();
    const wxString path = TestHome() + "/maps dir/coast.vlt";
    kept->SetFilename(path);
    kept->SetDocumentSaved(true);
    for (CVizOdirazaDoc* doc : {lost, kept}) {
        recovery->CreateDocumentInfo(doc);
        doc->Modify(true);
    }
    recovery->SetSaveDocumentInfoOnIdle(1);
    recovery->AutosaveOnIdle();
    recovery->WaitForAutosave();
    const wxString lostFile = recovery->GetDocumentList().at("Harbour 3.vlt").file;
    const wxString keptFile = recovery->GetDocumentList().at(path).file;
    // Deleted behind the back of the recovery object, so the stored list still names a file that
    // no longer exists.
    ASSERT_TRUE(wxRemoveFile(lostFile));

    CDataRecovery next(kAllOptions, kHour);
    next.Initialize(TestHome() + "/recovery-unit");
    ASSERT_TRUE(next.ReadOpenDocumentList());
    CloseAllDocuments();
    RestoreWatcher watcher;
    ASSERT_TRUE(next.RestoreAutosavedDocuments());
    ASSERT_EQ(watcher.boxes.size(), 1u) << "the lost map is reported, not passed over";
    EXPECT_EQ(watcher.boxes[0].first, "Veltrana");
    // The newline before the title shows that each lost map stands on a line of its own.
    EXPECT_TRUE(watcher.boxes[0].second.Contains("\nHarbour 3")) << watcher.boxes[0].second;
    EXPECT_FALSE(watcher.boxes[0].second.Contains("coast")) << "the map that is there is not reported";
    EXPECT_EQ(watcher.questions, 1) << "the map that is there is offered";
    // the list stays stored while the user decides, and after: a crash then loses nothing
    EXPECT_EQ(watcher.listDuringQuestion, (std::map<wxString, wxString>{{"Harbour 3.vlt", ""}, {path, keptFile}}));
    EXPECT_EQ(ListOnDisc(), (std::map<wxString, wxString>{{"Harbour 3.vlt", ""}, {path, keptFile}}));
    auto docs = wxDocManager::GetDocumentManager()->GetDocumentsVector();
    ASSERT_EQ(docs.size(), 1u);
    EXPECT_EQ(docs[0]->GetFilename(), path);
    EXPECT_TRUE(next.GetDocumentList().at("Harbour 3.vlt").file.empty());
    CloseAllDocuments();

    // Every listed file gone: each map is reported, nothing is asked or opened.
    next.SaveOpenDocumentList();
    ASSERT_TRUE(wxRemoveFile(keptFile));
    CDataRecovery third(kAllOptions, kHour);
    third.Initialize(TestHome() + "/recovery-unit");
    ASSERT_TRUE(third.ReadOpenDocumentList());
    RestoreWatcher again;
    third.RestoreAutosavedDocuments();
    ASSERT_EQ(again.boxes.size(), 1u);
    EXPECT_TRUE(again.boxes[0].second.Contains("\n" + path)) << "a saved map by its path";
    EXPECT_EQ(again.questions, 0);
    EXPECT_TRUE(wxDocManager::GetDocumentManager()->GetDocumentsVector().empty());
    EXPECT_TRUE(ListOnDisc().empty());
}

TEST_F(Recovery, DeclinedCopiesLeaveTheStoredListFirst)
{
    CVizOdirazaDoc* doc = MakeNewMap();
    recovery->CreateDocumentInfo(doc);
    doc->Modify(true);
    recovery->SetSaveDocumentInfoOnIdle(1);
    recovery->AutosaveOnIdle();
    recovery->WaitForAutosave();
    CDataRecovery next(kAllOptions, kHour);
    next.Initialize(TestHome() + "/recovery-unit");
    ASSERT_TRUE(next.ReadOpenDocumentList());
    CloseAllDocuments();
    QuestionPresser question(wxID_CANCEL);
    next.RestoreAutosavedDocuments();
    EXPECT_EQ(question.id, 8999);
    // The file on disc and the configuration object in memory are checked separately, since a
    // removal that was not written out would show only in the second.
    EXPECT_TRUE(ListOnDisc().empty());
    EXPECT_FALSE(wxConfigBase::Get()->HasGroup("/Autosave"));
    EXPECT_EQ(FilesIn(next.GetAutosavePath()).size(), 0u);
}

TEST_F(Recovery, AbandonedConfigurationCopiesOfEndedProcessesGo)
{
    // a process that has ended, and a file of another kind
    const pid_t ended = fork();
    if (ended == 0)
        _exit(0);
    ASSERT_GT(ended, 0);
    // Until it is collected, an ended child still occupies its process number and would look alive
    // to a check by number.
    waitpid(ended, nullptr, 0);
    const wxString config = TestHome() + "/.config/Veltrana.conf";
    // For process 4321 the name ends in ".4321.tmp". The other file has a word in place of the
    // number, so it belongs to no process and must be left alone.
    const wxString abandoned = config + wxString::Format(".%d.tmp", int(ended));
    const wxString other = config + ".backup.tmp";
    std::ofstream(abandoned.fn_str()) << "[Autosave]\n";
    std::ofstream(other.fn_str()) << "x";
    wxConfigBase::Get()->Write("/Settings/Probe", 1);
    wxConfigBase::Get()->Flush();   // the configuration file exists
    recovery->SaveOpenDocumentList();
    EXPECT_FALSE(wxFileExists(abandoned));
    EXPECT_TRUE(wxFileExists(other));
    EXPECT_FALSE(wxFileExists(config + wxString::Format(".%d.tmp", int(getpid())))) << "its own copy was renamed";
    wxRemoveFile(other);
    wxConfigBase::Get()->DeleteEntry("/Settings/Probe");
    wxConfigBase::Get()->Flush();
}

TEST_F(Recovery, MapsOfOneTitleKeepEntriesOfTheirOwn)
{
    // two new maps given one name
    CVizOdirazaDoc* first = MakeNewMap();
    CVizOdirazaDoc* second = MakeNewMap();
    for (CVizOdirazaDoc* doc : {first, second}) {
        doc->SetTitle("Coast");
        // The titles are equal, so the unit is what tells the two maps apart after recovery:
        // "leagues" for the first and "miles" for the second.
        doc->DocVarsGetPointer()->m_mapProperties.m_worldUnit = doc == first ? "leagues" : "miles";
        recovery->CreateDocumentInfo(doc);
        doc->Modify(true);
    }
    recovery->SetSaveDocumentInfoOnIdle(1);
    recovery->AutosaveOnIdle();
    recovery->WaitForAutosave();
    const auto& list = recovery->GetDocumentList();
    ASSERT_EQ(list.size(), 2u);
    // The first map keeps the plain name and the next one with that title gets " (2)" before the
    // extension. The number becomes part of the recovered title as well.
    EXPECT_TRUE(wxFileExists(list.at("Coast.vlt").file));
    EXPECT_TRUE(wxFileExists(list.at("Coast (2).vlt").file));

    CDataRecovery next(kAllOptions, kHour);
    next.Initialize(TestHome() + "/recovery-unit");
    ASSERT_TRUE(next.ReadOpenDocumentList());
    CloseAllDocuments();
    {
        CDialogAnswerer answers(wxID_OK);
        next.RestoreAutosavedDocuments();
    }
    std::map<wxString, wxString> recovered;   // title -> unit
    for (wxDocument* doc : wxDocManager::GetDocumentManager()->GetDocumentsVector())
        recovered[doc->GetTitle()] =
            static_cast<CVizOdirazaDoc*>(doc)->DocVarsGetPointer()->m_mapProperties.m_worldUnit;
    EXPECT_EQ(recovered, (std::map<wxString, wxString>{{"Coast [Recovered]", "leagues"},
                                                       {"Coast (2) [Recovered]", "miles"}}));

    // a new map named as a recovered one: an entry of its own, the recovered maps' files stay
    CVizOdirazaDoc* third = MakeNewMap();
    third->SetTitle("Coast");
    // Registered with the object that holds the recovered entries. Two names are already taken
    // there, so the new map has to become "Coast (3).vlt".
    next.CreateDocumentInfo(third);
    third->Modify(true);
    next.SetSaveDocumentInfoOnIdle(1);
    next.AutosaveOnIdle();
    next.WaitForAutosave();
    std::set<wxString> files;
    for (const wxString name : {"Coast.vlt", "Coast (2).vlt", "Coast (3).vlt"}) {
        ASSERT_EQ(next.GetDocumentList().count(name), 1u) << name;
        const wxString file = next.GetDocumentList().at(name).file;
        EXPECT_TRUE(wxFileExists(file)) << name;
        files.insert(file);
    }
    // The set drops equal paths, so a size of 3 means that no two maps share a file.
    EXPECT_EQ(files.size(), 3u);
    next.DeleteAllAutosavedFiles();
}

// ---------------------------------------------------------------- the idle auto-save in the background

namespace {
// Reads without skipping white space or translating line ends, so two files compare equal only if
// they match byte for byte. A file that cannot be opened gives an empty vector.
std::vector<char> BytesOf(const wxString& path)
{
    std::ifstream in(path.fn_str(), std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Lines of seeded random points on the base landmass, with the cases users make: a line whose
// points are all one point, two lines sharing their end points, and coordinates far off the map.
void AddSeededLines(CVizOdirazaDoc* doc, unsigned seed, int lines)
{
    // The same seed gives the same sequence of numbers, so a failing case can be repeated.
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> coordinate(0.0f, 4096.0f);
    auto* list = doc->DocVarsGetPointer()->m_landmasses.front()->GetItemArrayForItem(ITEM_LINE);
    const auto add = [&](const std::vector<Gdiplus::PointF>& points) {
        auto* line = new CLineItem();
        line->linePath->AddLines(points.data(), INT(points.size()));
        line->SetItemID(CItem::GetNewUniqueID());
        list->push_back(line);
    };
    for (int i = 0; i < lines; ++i) {
        // From 2 to 31 points, since a line needs at least two.
        std::vector<Gdiplus::PointF> points(2 + random() % 30);
        for (Gdiplus::PointF& p : points)
            p = Gdiplus::PointF(coordinate(random), coordinate(random));
        add(points);
    }
    const Gdiplus::PointF shared(700.5f, 800.25f);
    // These four lines are added whatever the count is, so a call with 0 lines still adds four.
    add({shared, shared, shared});
    add({Gdiplus::PointF(10, 10), shared});
    add({shared, Gdiplus::PointF(3000, 20)});
    add({Gdiplus::PointF(-3.0e7f, 1.0e7f), Gdiplus::PointF(2.5e7f, -4.0e7f)});
}

// Each map's background auto-save against DoSaveAutoSave of the map as it was when the pass
// began.
class BackgroundAutosave : public Recovery
{
protected:
    void SetUp() override
    {
        // The base has to run first, because it creates the recovery object that is switched to
        // background writing here.
        Recovery::SetUp();
        recovery->SetAutosaveInBackground(true);
    }
    // Writes the reference copy next to the auto-save folder and not inside it, so it is not
    // counted among the auto-saved files. It stores the map as it is at the moment of the call, so
    // tests take it before they start a pass.
    wxString Plain(CVizOdirazaDoc* doc, const wxString& name)
    {
        const wxString path = TestHome() + "/recovery-unit/" + name + ".vlt";
        EXPECT_TRUE(doc->DoSaveAutoSave(path));
        return path;
    }
    wxString FileOf(const wxString& listName) { return recovery->GetDocumentList().at(listName).file; }
};
}

TEST_F(BackgroundAutosave, FilesHoldTheMapsAsThePassFoundThem)
{
    struct Case { const char* title; unsigned seed; int lines; };
    const Case cases[] = {{"Empty", 0, 0}, {"Coast", 7, 40}, {"Isles", 99, 400}};
    std::vector<CVizOdirazaDoc*> docs;
    std::vector<wxString> plain;
    for (const Case& c : cases) {
        CVizOdirazaDoc* doc = MakeNewMap();
        doc->SetTitle(c.title);
        AddSeededLines(doc, c.seed, c.lines);
        recovery->CreateDocumentInfo(doc);
        doc->Modify(true);
        docs.push_back(doc);
        plain.push_back(Plain(doc, wxString("plain ") + c.title));
    }
    CDialogAnswerer answers;
    recovery->SetSaveDocumentInfoOnIdle(1);
    recovery->AutosaveOnIdle();
    // The edits below prove something only if the pass is still under way. Were it already
    // finished, its files would leave them out in any case.
    ASSERT_TRUE(recovery->IsAutosaveInFlight());
    EXPECT_EQ(recovery->GetSaveDocumentInfoOnIdle(), 0);
    // edits after the pass began are not in its copies
    for (CVizOdirazaDoc* doc : docs) {
        // Later edits change both a property of the map and its items. A copy that picked up
        // either would differ from the reference bytes.
        doc->DocVarsGetPointer()->m_mapProperties.m_worldUnit = "changed meanwhile";
        AddSeededLines(doc, 5, 3);
    }
    recovery->WaitForAutosave();
    EXPECT_FALSE(recovery->IsAutosaveInFlight());
    EXPECT_TRUE(answers.messages.empty());
    for (std::size_t i = 0; i < docs.size(); ++i) {
        const wxString title = cases[i].title;
        SCOPED_TRACE(title.ToStdString());
        const wxString file = FileOf(title + ".vlt");
        ASSERT_TRUE(wxFileExists(file));
        EXPECT_EQ(BytesOf(file), BytesOf(plain[i])) << "the same bytes as a plain auto-save";
        EXPECT_TRUE(docs[i]->IsModified());
        // the copy opens as the same map: stored again, it gives the same bytes once more
        CVizOdirazaDoc reopened;
        ASSERT_TRUE(reopened.DoOpenDocument(file));
        // Loading and storing again must lose nothing. Comparing files alone would not show
        // whether a copy can be read back.
        EXPECT_EQ(BytesOf(Plain(&reopened, "reopened " + title)), BytesOf(plain[i]));
    }
    EXPECT_EQ(ListOnDisc().at("Coast.vlt"), FileOf("Coast.vlt")) << "the list is stored once the files are in";

    // the next pass replaces every file once its successor is listed
    const wxString coast = FileOf("Coast.vlt");
    recovery->SetSaveDocumentInfoOnIdle(1);
    recovery->AutosaveOnIdle();
    EXPECT_EQ(FileOf("Coast.vlt"), coast) << "listed only when complete";
    EXPECT_TRUE(wxFileExists(coast));
    recovery->WaitForAutosave();
    EXPECT_NE(FileOf("Coast.vlt"), coast);
    EXPECT_FALSE(wxFileExists(coast));
    // One file for each map: the earlier copies are gone and the second pass left nothing behind.
    EXPECT_EQ(FilesIn(recovery->GetAutosavePath()).size(), docs.size());
}

TEST_F(BackgroundAutosave, MapsClosedOrSavedMeanwhileLeaveNoCopies)
{
    CVizOdirazaDoc* closed = MakeNewMap();
    closed->SetTitle("Closed");
    CVizOdirazaDoc* saved = MakeNewMap();
    saved->SetTitle("Saved");
    CVizOdirazaDoc* kept = MakeNewMap();
    kept->SetTitle("Kept");
    for (CVizOdirazaDoc* doc : {closed, saved, kept}) {
        AddSeededLines(doc, 3, 200);
        recovery->CreateDocumentInfo(doc);
        doc->Modify(true);
    }
    recovery->SetSaveDocumentInfoOnIdle(1);
    recovery->AutosaveOnIdle();
    ASSERT_TRUE(recovery->IsAutosaveInFlight());
    // one map closed and one saved under a new name while their copies are being written (the
    // documents tell the application's recovery object; this one is told here)
    recovery->RemoveDocumentInfo(closed);
    // With the modified mark cleared, closing raises no question about saving. Deleting the last
    // view then deletes the document, so the pointer is not used after the next line.
    closed->Modify(false);
    closed->DeleteAllViews();
    const wxString path = TestHome() + "/maps dir/saved.vlt";
    // With wxPATH_MKDIR_FULL missing parent folders are made too, and a folder that already exists
    // is no error.
    wxFileName::Mkdir(TestHome() + "/maps dir", 0777, wxPATH_MKDIR_FULL);
    ASSERT_TRUE(saved->OnSaveDocument(path));
    // The map is now known by its path, so its entry moves from "Saved.vlt" to that path. The copy
    // still being written for the old name must not bring the old entry back.
    recovery->UpdateDocumentInfo(saved);   // as the document does after its save
    recovery->WaitForAutosave();

    const auto& list = recovery->GetDocumentList();
    EXPECT_EQ(list.count("Closed.vlt"), 0u);
    EXPECT_EQ(list.count("Saved.vlt"), 0u);
    ASSERT_EQ(list.count(path), 1u);
    EXPECT_TRUE(list.at(path).file.empty()) << "a saved map has no auto-save";
    const wxArrayString files = FilesIn(recovery->GetAutosavePath());
    ASSERT_EQ(files.size(), 1u) << "only the map still open and modified has a copy";
    EXPECT_EQ(files[0], list.at("Kept.vlt").file);
    const auto onDisc = ListOnDisc();
    EXPECT_EQ(onDisc.count("Closed.vlt"), 0u);
    EXPECT_EQ(onDisc.at("Kept.vlt"), list.at("Kept.vlt").file);
    wxRemoveFile(path);
}

TEST_F(BackgroundAutosave, FailedWriteKeepsTheLastGoodCopyAndIsReported)
{
    CVizOdirazaDoc* doc = MakeNewMap();
    recovery->CreateDocumentInfo(doc);
    doc->Modify(true);
    recovery->SetSaveDocumentInfoOnIdle(1);
    recovery->AutosaveOnIdle();
    recovery->WaitForAutosave();
    const wxString good = recovery->GetDocumentList().begin()->second.file;
    ASSERT_TRUE(wxFileExists(good));
    const std::vector<char> goodBytes = BytesOf(good);

    // the auto-save folder cannot be made now: a file stands in its way
    const wxString folder = recovery->GetAutosavePath();
    const wxString blocked = TestHome() + "/recovery-unit/blocked";
    std::ofstream(blocked.fn_str()) << "x";
    recovery->SetAutosavePath(blocked + "/Autosave");
    AddSeededLines(doc, 11, 10);
    // Created after the first pass, so that the single message counted below can only come from
    // the failed one.
    CDialogAnswerer answers;
    recovery->SetSaveDocumentInfoOnIdle(1);
    recovery->AutosaveOnIdle();
    ASSERT_TRUE(recovery->IsAutosaveInFlight());
    recovery->WaitForAutosave();
    ASSERT_EQ(answers.messages.size(), 1u) << "the failed write is reported once";
    EXPECT_TRUE(answers.messages[0].Contains("could not be saved")) << answers.messages[0];
    EXPECT_EQ(recovery->GetDocumentList().begin()->second.file, good);
    EXPECT_EQ(BytesOf(good), goodBytes);
    EXPECT_EQ(FilesIn(folder).size(), 1u) << "nothing left of the failed write";
    EXPECT_EQ(ListOnDisc().begin()->second, good);
    EXPECT_TRUE(doc->IsModified());
}

TEST_F(BackgroundAutosave, EndingWaitsForTheCopiesBeingWritten)
{
    CVizOdirazaDoc* doc = MakeNewMap();
    doc->SetTitle("Last");
    AddSeededLines(doc, 21, 300);
    recovery->CreateDocumentInfo(doc);
    doc->Modify(true);
    const wxString plain = Plain(doc, "plain last");
    recovery->SetSaveDocumentInfoOnIdle(1);
    recovery->AutosaveOnIdle();
    ASSERT_TRUE(recovery->IsAutosaveInFlight());
    // Destroys the object while its writer is busy. The destructor has to finish the pass, storing
    // the list included, since nobody is left to do it later.
    recovery.reset();
    // the copy is complete and listed on disc, as a crash right after the exit would find it
    const auto onDisc = ListOnDisc();
    ASSERT_EQ(onDisc.count("Last.vlt"), 1u);
    EXPECT_EQ(BytesOf(onDisc.at("Last.vlt")), BytesOf(plain));
    // The object that knew this file is gone, so the test removes it by hand.
    wxRemoveFile(onDisc.at("Last.vlt"));
    recovery = std::make_unique<CDataRecovery>(kAllOptions, kHour);
    recovery->Initialize(TestHome() + "/recovery-unit");
}

namespace {
// The processes this one's main thread has started that are still there.
std::vector<pid_t> ChildProcesses()
{
    std::vector<pid_t> children;
    std::ifstream list(("/proc/self/task/" + std::to_string(getpid()) + "/children").c_str());
    // The numbers are separated by spaces, and the loop ends when no further one can be read.
    for (long pid = 0; list >> pid;)
        children.push_back(pid_t(pid));
    return children;
}
}

TEST_F(BackgroundAutosave, WriterThatDiesIsReportedAndTheLastGoodCopyStays)
{
    CVizOdirazaDoc* doc = MakeNewMap();
    doc->SetTitle("Reef");
    recovery->CreateDocumentInfo(doc);
    doc->Modify(true);
    // Children that were there before are remembered, so the writer can be told from them below by
    // what is new.
    const std::vector<pid_t> others = ChildProcesses();
    recovery->SetSaveDocumentInfoOnIdle(1);
    recovery->AutosaveOnIdle();
    recovery->WaitForAutosave();
    const wxString good = FileOf("Reef.vlt");
    ASSERT_TRUE(wxFileExists(good));
    EXPECT_EQ(ChildProcesses(), others) << "the writer is gone once its copies are in";

    AddSeededLines(doc, 13, 20000);   // long enough to write that the kill comes first
    recovery->SetSaveDocumentInfoOnIdle(1);
    recovery->AutosaveOnIdle();
    ASSERT_TRUE(recovery->IsAutosaveInFlight());
    std::vector<pid_t> writers;
    for (pid_t pid : ChildProcesses())
        if (std::find(others.begin(), others.end(), pid) == others.end())
            writers.push_back(pid);
    ASSERT_EQ(writers.size(), 1u);
    // SIGKILL cannot be caught, so the writer has no chance to report or tidy up. The recovery
    // object has to notice the death itself.
    kill(writers[0], SIGKILL);
    CDialogAnswerer answers;
    // The outcome of the writer is taken in during this call, so the message box appears here and
    // the answerer has to exist already.
    recovery->WaitForAutosave();
    ASSERT_EQ(answers.messages.size(), 1u) << "the lost write is reported";
    EXPECT_TRUE(answers.messages[0].Contains("could not be written")) << answers.messages[0];
    EXPECT_EQ(FileOf("Reef.vlt"), good);
    EXPECT_TRUE(wxFileExists(good));
    // The good copy is the one file left, so whatever the killed writer had begun was removed.
    EXPECT_EQ(FilesIn(recovery->GetAutosavePath()).size(), 1u);
    EXPECT_EQ(ListOnDisc().at("Reef.vlt"), good);
    EXPECT_TRUE(doc->IsModified());
}

// An auto-saved copy cut short (the disc filled, or the machine stopped mid-write): recovering
// it opens nothing half read, tells the user once which file could not be read, and keeps the
// copy and its entry for a later try.
TEST_F(Recovery, DamagedCopyIsToldAndKeptAndNothingHalfReadOpens)
{
    CVizOdirazaDoc* doc = MakeNewMap();
    doc->SetTitle("Harbour 3");
    recovery->CreateDocumentInfo(doc);
    doc->Modify(true);
    recovery->SetSaveDocumentInfoOnIdle(1);
    recovery->AutosaveOnIdle();
    recovery->WaitForAutosave();
    const wxString file = recovery->GetDocumentList().at("Harbour 3.vlt").file;
    ASSERT_TRUE(wxFileExists(file));
    // The file stays in place with its first 100 bytes. It therefore does not count as missing and
    // is offered in the question, and the damage shows only when it is read.
    ASSERT_EQ(::truncate(file.fn_str(), 100), 0);

    CDataRecovery next(kAllOptions, kHour);
    next.Initialize(TestHome() + "/recovery-unit");
    ASSERT_TRUE(next.ReadOpenDocumentList());
    CloseAllDocuments();
    RestoreWatcher watcher;
    // Expected to return true even though no map could be opened.
    ASSERT_TRUE(next.RestoreAutosavedDocuments());
    EXPECT_EQ(watcher.questions, 1);
    ASSERT_EQ(watcher.boxes.size(), 1u);
    EXPECT_EQ(watcher.boxes[0].first, "Veltrana");
    EXPECT_TRUE(watcher.boxes[0].second.Contains("\"" + file + "\" could not be read.")) << watcher.boxes[0].second;
    EXPECT_TRUE(wxDocManager::GetDocumentManager()->GetDocumentsVector().empty());
    EXPECT_TRUE(wxFileExists(file));
    EXPECT_EQ(ListOnDisc(), (std::map<wxString, wxString>{{"Harbour 3.vlt", file}}));
}
