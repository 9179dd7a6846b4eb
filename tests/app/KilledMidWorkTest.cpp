// The real program killed outright (SIGKILL) while the user works on a large map: between edits,
// while it writes its auto-save on being told to end, while File > Save writes the map, in both
// file forms. The next start offers to recover exactly when a complete auto-save is listed; what
// it offers and what the map's file holds are each a state the map passed through, whole; after
// the answer (recovered and saved, or declined) nothing is left over and nothing stale is listed.
#include <gtest/gtest.h>
#include <dirent.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstring>
#include <cstdint>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>
#include <wx/dir.h>
#include <wx/docview.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/uiaction.h>
#include <wx/wfstream.h>
#include "AppTestSupport.h"
#include "DocumentBytes.h"
#include "FileBytes.h"
#include "ProgramCopy.h"
#include "ShownWindows.h"
#include "app/DocVars.h"
#include "app/VizOdirazaDoc.h"

extern char** environ;

namespace {
using namespace program_copy;
using Bytes = std::vector<std::uint8_t>;

// Where the kill comes; AfterAutosave: none, the program ends by itself once told to.
enum class Moment { BetweenEdits, DuringAutosave, DuringSave, AfterAutosave };

const char* MomentName(Moment m)
{
    return m == Moment::BetweenEdits     ? "between edits"
           : m == Moment::DuringAutosave ? "during the auto-save"
           : m == Moment::DuringSave     ? "during File > Save"
                                         : "never: ended once told to";
}

// A listed auto-save: the map's name and its copy's file.
struct Listed {
    wxString name, file;
};

// Watches a folder from a thread of its own (no toolkit call in it): once a file shows there it
// waits the pause and kills the process (when one is given); it also measures how long
// files stayed there.
class CWatcher
{
public:
    explicit CWatcher(const wxString& folder, pid_t pid = 0, double pause = 0)
        : m_folder(folder.fn_str()), m_thread([this, pid, pause] {
              const auto end = Clock::now() + std::chrono::seconds(30);
              while (!m_stop && !Busy() && Clock::now() < end)
                  std::this_thread::sleep_for(std::chrono::microseconds(100));
              if (m_stop || Clock::now() >= end)
                  return;
              const auto shown = Clock::now();
              m_seen = true;
              if (pid > 0) {
                  std::this_thread::sleep_for(std::chrono::duration<double>(pause));
                  ::kill(pid, SIGKILL);
                  return;
              }
              while (!m_stop && Busy())
                  std::this_thread::sleep_for(std::chrono::microseconds(100));
              m_span = std::chrono::duration<double>(Clock::now() - shown).count();
          })
    {
    }
    ~CWatcher() { Stop(); }
    // Ends the watch; whether a file showed.
    bool Stop()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        return m_seen;
    }
    double Span()
    {
        Stop();
        return m_span;
    }

private:
    bool Busy() const
    {
        DIR* dir = ::opendir(m_folder.c_str());
        if (dir == nullptr)
            return false;
        bool any = false;
        for (dirent* e; !any && (e = ::readdir(dir)) != nullptr;)
            any = std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0;
        ::closedir(dir);
        return any;
    }
    std::string m_folder;
    std::atomic<bool> m_stop{false}, m_seen{false};
    double m_span = 0;
    std::thread m_thread;
};

class KilledMidWork : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // A shipped map made large: many more lines of text in its notes, so that a save of it
        // takes long enough to be caught. Stored in both forms.
        s_folder = TestHome() + "/killed-mid-work";
        wxFileName::Mkdir(s_folder, 0700, wxPATH_MKDIR_FULL);
        auto* doc = dynamic_cast<CVizOdirazaDoc*>(wxDocManager::GetDocumentManager()->CreateDocument(
            wxString(VLT_RESOURCES_DIR) + "/Sample Maps/City - Harrowford.vltx", wxDOC_SILENT));
        ASSERT_NE(doc, nullptr);
        wxString notes;
        for (int i = 0; notes.length() < 3000000; ++i)
            notes += wxString::Format("Lane %d, %d houses, well at the corner. ", i, i % 53);
        doc->DocVarsGetPointer()->m_metadata.SetDescription(notes);
        for (const char* form : {"vlt", "vltx"})
            ASSERT_TRUE(doc->DoSaveDocument(s_folder + "/large." + form));
        CloseAllDocuments();
    }
    static void TearDownTestSuite() { wxFileName::Rmdir(s_folder, wxPATH_RMDIR_RECURSIVE); }

    void SetUp() override
    {
        static int run = 0;
        m_home = s_folder + wxString::Format("/home-%d", ++run);
        wxFileName::Mkdir(m_home + "/.config", 0700, wxPATH_MKDIR_FULL);
        wxFileName::Mkdir(m_home + "/run", 0700, wxPATH_MKDIR_FULL);
        m_maps = m_home + "/Maps";
        wxFileName::Mkdir(m_maps, 0700, wxPATH_MKDIR_FULL);
        m_env = program_copy::PrivateHomeEnvironment(m_home.ToStdString());
        ResetSettings();
    }
    void TearDown() override { wxFileName::Rmdir(m_home, wxPATH_RMDIR_RECURSIVE); }

    // The user's settings with nothing listed: no startup dialog or update reminder, auto-save
    // every minute (the shortest); the program is told to end to make it write its copies.
    void ResetSettings() const
    {
        std::ofstream((m_home + "/.config/Veltrana.conf").fn_str())
            << "[Settings]\nAuto Update=0\nShow Startup=0\nAuto Save Time=1\n";
    }
    std::unique_ptr<CProgramCopy> Start(const std::vector<std::string>& args) const
    {
        return std::make_unique<CProgramCopy>(VLT_APP_EXE, args, m_env);
    }
    // The frame of the copy with this title, and no dialog over it; why not, in a failure's words.
    ::testing::AssertionResult Shows(CProgramCopy& copy, const wxString& title, double seconds = 60) const
    {
        std::vector<ShownWindow> windows;
        const std::string frame = title.ToStdString();
        const bool up = WaitFor(seconds, [&] {
            windows = ShownWindows(copy.Pid());
            return copy.Ended() || (Has(windows, "normal", frame.c_str()) && !Has(windows, "dialog"));
        });
        if (up && !copy.Ended())
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "no \"" << frame << "\": " << copy.Describe() << ", "
                                             << Listing(windows);
    }
    static void Focus(CProgramCopy& copy, const char* type)
    {
        for (const ShownWindow& w : ShownWindows(copy.Pid()))
            if (w.type == type)
                FocusShownWindow(w);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
    // The stored list of maps and their copies, as the next start reads it.
    std::vector<Listed> StoredList() const
    {
        std::vector<Listed> list;
        wxFileInputStream in(m_home + "/.config/Veltrana.conf");
        if (!in.IsOk())
            return list;
        wxFileConfig stored(in);
        for (int i = 1; stored.HasEntry(wxString::Format("/Autosave/Name%d", i)); ++i)
            list.push_back({stored.Read(wxString::Format("/Autosave/Name%d", i), wxString()),
                            stored.Read(wxString::Format("/Autosave/File%d", i), wxString())});
        return list;
    }
    // Files of the auto-save folder, and hidden leftovers of saves beside the maps.
    std::vector<std::string> Leftovers() const
    {
        std::vector<std::string> found;
        wxArrayString files;
        if (wxDirExists(m_home + "/.Veltrana/Autosave"))
            wxDir::GetAllFiles(m_home + "/.Veltrana/Autosave", &files, wxString(), wxDIR_FILES | wxDIR_HIDDEN);
        wxDir::GetAllFiles(m_maps, &files, ".*", wxDIR_FILES | wxDIR_HIDDEN);
        for (const wxString& f : files)
            found.push_back(f.ToStdString());
        return found;
    }
    // What Leftovers finds, for a failure's words.
    std::string LeftoverText() const
    {
        std::string text;
        for (const std::string& f : Leftovers())
            text += " " + f;
        return text.empty() ? " nothing" : text;
    }
    // The map a file holds in its file form, loaded as the program loads it; empty, with the
    // messages of the load, when it does not load.
    static Bytes Loaded(const wxString& path, std::string* why)
    {
        CDialogAnswerer answers(wxID_OK);
        auto* doc = dynamic_cast<CVizOdirazaDoc*>(wxDocManager::GetDocumentManager()->CreateDocument(path, wxDOC_SILENT));
        Bytes bytes;
        if (doc != nullptr)
            bytes = FileFormBytes(doc->DocVarsGetPointer());
        CloseAllDocuments();
        for (const wxString& m : answers.messages)
            *why += " [" + m.ToStdString() + "]";
        return bytes;
    }
    // The edits a user makes: everything selected and deleted, then undone and redone in turn.
    static void Edit(CProgramCopy& copy, int step)
    {
        wxUIActionSimulator sim;
        Focus(copy, "normal");
        if (step == 0) {
            sim.Char('a', wxMOD_CONTROL);
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            sim.Char(WXK_DELETE);
        } else {
            sim.Char('z', step % 2 == 1 ? wxMOD_CONTROL : wxMOD_CONTROL | wxMOD_SHIFT);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
    }
    // The states the edits pass through, as an unkilled copy saves them: S1 after the deletion,
    // S0 after its undo (the map as the program holds it, which may differ from a load here in
    // what the program's artwork library fills in).
    std::pair<Bytes, Bytes> States(const char* form)
    {
        const wxString map = m_maps + "/edited." + form;
        wxCopyFile(s_folder + "/large." + form, map);
        auto copy = Start({map.ToStdString()});
        const wxString title = wxString("edited.") + form;
        Bytes states[2];
        EXPECT_TRUE(Shows(*copy, title + " - Veltrana"));
        std::this_thread::sleep_for(std::chrono::milliseconds(700));
        for (int step = 0; step < 2; ++step) {
            Edit(*copy, step);
            EXPECT_TRUE(Shows(*copy, title + "* - Veltrana", 30)) << "edit " << step << " shows no change";
            Focus(*copy, "normal");
            CWatcher watch(m_home + "/.Veltrana/Saves under way");
            wxUIActionSimulator().Char('s', wxMOD_CONTROL);
            EXPECT_TRUE(Shows(*copy, title + " - Veltrana", 60)) << "the save did not end";
            s_saveTime = std::max(s_saveTime, watch.Span());
            std::string why;
            states[step] = Loaded(map, &why);
            EXPECT_FALSE(states[step].empty()) << why;
        }
        kill(copy->Pid(), SIGTERM);
        EXPECT_TRUE(copy->WaitEnd(60)) << copy->Describe();
        EXPECT_NE(states[0], states[1]) << "the edit changed nothing";
        wxRemoveFile(map);
        ResetSettings();
        return {states[1], states[0]};
    }

    // File > Save As as a user takes it: the File menu opened with the pointer, its Save As...
    // entry reached with the arrow keys, the whole path typed into the chooser; a file already
    // at the path is replaced when the chooser asks.
    static void SaveAs(CProgramCopy& copy, const wxString& path, bool replacing)
    {
        ShownWindow frame;
        for (const ShownWindow& w : ShownWindows(copy.Pid()))
            if (w.type == "normal")
                frame = w;
        Focus(copy, "normal");
        wxUIActionSimulator sim;
        sim.MouseMove(frame.x + 19, frame.y + 11);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        sim.MouseClick();
        std::this_thread::sleep_for(std::chrono::milliseconds(600));
        // New, New From, Open..., Open Sample Map..., Close, Save, Save As...
        for (int i = 0; i < 7; ++i) {
            sim.Char(WXK_DOWN);
            std::this_thread::sleep_for(std::chrono::milliseconds(60));
        }
        sim.Char(WXK_RETURN);
        std::vector<ShownWindow> windows;
        ASSERT_TRUE(WaitFor(30, [&] {
            windows = ShownWindows(copy.Pid());
            return copy.Ended() || Has(windows, "dialog", "Save As");
        })) << "no chooser: " << Listing(windows);
        std::this_thread::sleep_for(std::chrono::milliseconds(700));
        Focus(copy, "dialog");
        sim.Char('a', wxMOD_CONTROL);
        sim.Text(path.utf8_str());
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        sim.Char(WXK_RETURN);
        if (!replacing)
            return;
        // the chooser's question over it (the last dialog focused is the one on top)
        ASSERT_TRUE(WaitFor(30, [&] {
            windows = ShownWindows(copy.Pid());
            return copy.Ended() ||
                   std::count_if(windows.begin(), windows.end(), [](const ShownWindow& w) { return w.type == "dialog"; }) > 1;
        })) << "the chooser did not ask about the file there: " << Listing(windows);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        Focus(copy, "dialog");
        sim.Char(WXK_RETURN);
    }

    static wxString s_folder;
    static double s_saveTime;   // the longest unkilled save of the large map, in seconds
    wxString m_home, m_maps;
    std::vector<std::string> m_env;
};

wxString KilledMidWork::s_folder;
double KilledMidWork::s_saveTime = 0;

struct KillRound {
    unsigned seed;
    const char* form;
    Moment moment;
};
}

TEST_F(KilledMidWork, TheNextStartOffersOnlyWholeMapsAndLeavesNothingBehind)
{
    const KillRound rounds[] = {
        {11, "vlt", Moment::DuringSave},     {12, "vltx", Moment::DuringSave},
        {13, "vlt", Moment::DuringAutosave}, {14, "vltx", Moment::DuringAutosave},
        {15, "vltx", Moment::BetweenEdits},  {16, "vlt", Moment::AfterAutosave},
        {17, "vltx", Moment::AfterAutosave},
    };
    const std::pair<Bytes, Bytes> states[2] = {States("vlt"), States("vltx")};
    ASSERT_FALSE(states[0].second.empty() || states[1].second.empty());
    for (const KillRound& r : rounds) {
        SCOPED_TRACE(testing::Message() << "seed " << r.seed << ", ." << r.form << ", killed " << MomentName(r.moment));
        std::mt19937 random(r.seed);
        const Bytes& s0 = states[std::string(r.form) == "vltx"].first;
        const Bytes& s1 = states[std::string(r.form) == "vltx"].second;
        const wxString map = m_maps + "/town." + r.form;
        const wxString title = wxString("town.") + r.form;
        ASSERT_TRUE(wxCopyFile(s_folder + "/large." + r.form, map, true));
        const std::string before = ReadBytes(map);

        // the user's work, killed
        {
            auto copy = Start({map.ToStdString()});
            ASSERT_TRUE(Shows(*copy, title + " - Veltrana"));
            std::this_thread::sleep_for(std::chrono::milliseconds(700));
            // an odd number of edits leaves the map deleted (S1), an even one back at S0
            int edits = 1 + int(random() % 3);
            if (r.moment == Moment::DuringSave)
                edits |= 1;
            for (int step = 0; step < edits; ++step)
                Edit(*copy, step);
            ASSERT_TRUE(Shows(*copy, title + "* - Veltrana", 30)) << "the edits show no change";
            // the kill: a seeded part of a save's time after the write began
            const double pause = s_saveTime * double(random() % 1000) / 1000.0;
            if (r.moment == Moment::DuringSave) {
                Focus(*copy, "normal");
                CWatcher killer(m_home + "/.Veltrana/Saves under way", copy->Pid(), pause);
                wxUIActionSimulator().Char('s', wxMOD_CONTROL);
                ASSERT_TRUE(WaitFor(30, [&] { return copy->Ended(); })) << "no save began";
                ASSERT_TRUE(killer.Stop());
            } else if (r.moment == Moment::DuringAutosave) {
                CWatcher killer(m_home + "/.Veltrana/Autosave", copy->Pid(), pause);
                kill(copy->Pid(), SIGTERM);
                ASSERT_TRUE(WaitFor(30, [&] { return copy->Ended(); })) << "the copy did not end";
                ASSERT_TRUE(killer.Stop()) << "no auto-save began";
            } else if (r.moment == Moment::AfterAutosave) {
                kill(copy->Pid(), SIGTERM);
                ASSERT_TRUE(copy->WaitEnd(60)) << copy->Describe();
                EXPECT_TRUE(copy->ExitedWith(0)) << copy->Describe();
            } else {
                std::this_thread::sleep_for(std::chrono::duration<double>(pause));
            }
            if (!copy->Ended())
                kill(copy->Pid(), SIGKILL);
            ASSERT_TRUE(copy->WaitEnd(60)) << copy->Describe();
        }

        // the map's file: the old one whole, or the new one whole
        const std::string after = ReadBytes(map);
        if (after != before) {
            std::string why;
            const Bytes held = Loaded(map, &why);
            EXPECT_EQ(held, s1) << "the map's file is neither the old one nor the saved one:" << why;
        }

        // the next start: a question exactly when a copy is listed whose file is there
        std::vector<Listed> offered;
        if (r.moment == Moment::AfterAutosave) {
            EXPECT_FALSE(StoredList().empty()) << "the edited map's copy is not listed";
        }
        Bytes offeredBytes;
        for (const Listed& l : StoredList())
            if (!l.file.empty() && wxFileExists(l.file))
                offered.push_back(l);
        for (const Listed& l : offered) {
            EXPECT_EQ(l.name, map) << "a copy listed under another name";
            std::string why;
            const Bytes copyBytes = Loaded(l.file, &why);
            EXPECT_TRUE(copyBytes == s0 || copyBytes == s1)
                << "the offered copy " << l.file << " is no state the map had:" << why;
            offeredBytes = copyBytes;
        }
        const bool accept = r.seed % 2 == 0;
        RecordProperty("round_" + std::to_string(r.seed),
                       std::string(after == before ? "file old" : "file new") + (offered.empty() ? ", nothing offered"
                                   : accept ? ", copy accepted" : ", copy declined"));
        auto next = Start({});
        ASSERT_TRUE(next->Started());
        std::vector<ShownWindow> windows;
        if (!offered.empty()) {
            const bool asking = WaitFor(60, [&] {
                windows = ShownWindows(next->Pid());
                return next->Ended() || (Has(windows, "normal", "Veltrana") && Has(windows, "dialog", "Veltrana"));
            });
            ASSERT_TRUE(asking && !next->Ended()) << "no question: " << next->Describe() << ", " << Listing(windows);
            Focus(*next, "dialog");
            wxUIActionSimulator().Char(accept ? WXK_RETURN : WXK_ESCAPE);
            if (accept) {
                ASSERT_TRUE(Shows(*next, title + " [Recovered]* - Veltrana"));
                Focus(*next, "normal");
                wxUIActionSimulator().Char('s', wxMOD_CONTROL);
                ASSERT_TRUE(Shows(*next, title + " - Veltrana")) << "the recovered map was not saved";
            } else {
                ASSERT_TRUE(Shows(*next, "Veltrana"));
            }
        } else {
            // nothing to offer: the frame comes up, and no question follows it
            ASSERT_TRUE(Shows(*next, "Veltrana"));
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            windows = ShownWindows(next->Pid());
            EXPECT_FALSE(Has(windows, "dialog")) << "asked with nothing to recover: " << Listing(windows);
        }
        // tidied at start: what the killed save left beside the map
        EXPECT_TRUE(WaitFor(30, [&] { return Leftovers().empty(); })) << "left behind:" << LeftoverText();
        kill(next->Pid(), SIGTERM);
        ASSERT_TRUE(next->WaitEnd(60)) << next->Describe();
        EXPECT_TRUE(next->ExitedWith(0)) << next->Describe();

        if (accept && !offered.empty()) {
            std::string why;
            const Bytes saved = Loaded(map, &why);
            EXPECT_EQ(saved, offeredBytes) << "the recovered map was saved as another map:" << why;
        }
        for (const Listed& l : StoredList())
            EXPECT_TRUE(l.file.empty() || !wxFileExists(l.file)) << "a stale copy stays listed: " << l.file;
        EXPECT_TRUE(Leftovers().empty()) << "left behind:" << LeftoverText();
        ResetSettings();
    }
}

// File > Save As killed during its write, to a name in a folder never saved into before and over
// a file already there, once the edited map has an auto-save: the map's own file is untouched, the
// file at the chosen name is the one there before (or none) or the saved map, whole, never a part
// of one; the next start tidies what the write left, in that folder too, and offers the latest
// work.
TEST_F(KilledMidWork, SaveAsKilledMidWriteLeavesNoHalfFileAndOffersTheLatestWork)
{
    struct Round {
        unsigned seed;
        const char* form;
        bool replacing;
    };
    const Round rounds[] = {{21, "vlt", false}, {22, "vltx", true}};
    for (const Round& r : rounds) {
        SCOPED_TRACE(testing::Message() << "seed " << r.seed << ", ." << r.form << (r.replacing ? ", over a file there" : ", to a new name"));
        std::mt19937 random(r.seed);
        const Bytes s1 = States(r.form).second;
        ASSERT_FALSE(s1.empty());
        const wxString map = m_maps + "/town." + r.form;
        const wxString title = wxString("town.") + r.form;
        ASSERT_TRUE(wxCopyFile(s_folder + "/large." + r.form, map, true));
        const std::string before = ReadBytes(map);
        const wxString elsewhere = m_maps + "/Elsewhere";
        ASSERT_TRUE(wxFileName::Mkdir(elsewhere, 0700, wxPATH_MKDIR_FULL));
        const wxString target = r.replacing ? m_maps + "/other." + r.form : elsewhere + "/copy." + r.form;
        if (r.replacing) {
            ASSERT_TRUE(wxCopyFile(s_folder + "/large." + r.form, target, true));
        }
        const std::string there = r.replacing ? ReadBytes(target) : std::string();

        {
            auto copy = Start({map.ToStdString()});
            ASSERT_TRUE(Shows(*copy, title + " - Veltrana"));
            std::this_thread::sleep_for(std::chrono::milliseconds(700));
            Edit(*copy, 0);
            ASSERT_TRUE(Shows(*copy, title + "* - Veltrana", 30)) << "the edit shows no change";
            // the edited map's auto-save, listed (the timer's first turn comes a minute after start)
            ASSERT_TRUE(WaitFor(90, [&] {
                for (const Listed& l : StoredList())
                    if (!l.file.empty() && wxFileExists(l.file))
                        return true;
                return false;
            })) << "no auto-save was listed";
            const double pause = s_saveTime * double(random() % 1000) / 1000.0;
            CWatcher killer(m_home + "/.Veltrana/Saves under way", copy->Pid(), pause);
            SaveAs(*copy, target, r.replacing);
            ASSERT_FALSE(HasFatalFailure());
            ASSERT_TRUE(WaitFor(30, [&] { return copy->Ended(); })) << "no save began";
            ASSERT_TRUE(killer.Stop());
            ASSERT_TRUE(copy->WaitEnd(60)) << copy->Describe();
        }

        EXPECT_EQ(ReadBytes(map), before) << "Save As changed the map's own file";
        const bool written = wxFileExists(target) && ReadBytes(target) != there;
        if (written) {
            std::string why;
            EXPECT_EQ(Loaded(target, &why), s1) << "the file at the chosen name is neither the one there before nor the saved map:" << why;
        } else {
            EXPECT_EQ(wxFileExists(target), r.replacing) << "the file there before is gone";
        }

        // the next start: the edited map's copy offered, the latest work (only a Save As that
        // was through before the kill has taken its place, with the saved map)
        std::vector<Listed> offered;
        for (const Listed& l : StoredList())
            if (!l.file.empty() && wxFileExists(l.file))
                offered.push_back(l);
        ASSERT_LE(offered.size(), 1u) << "the edited map's copy is listed more than once";
        EXPECT_TRUE(!offered.empty() || written) << "the latest work is neither offered nor saved";
        for (const Listed& l : offered) {
            EXPECT_EQ(l.name, map) << "the copy is listed under another name";
            std::string why;
            EXPECT_EQ(Loaded(l.file, &why), s1) << "the offered copy is not the latest work:" << why;
        }
        RecordProperty("save_as_round_" + std::to_string(r.seed), std::string(written ? "file written" : "file as it was") +
                                                                       (offered.empty() ? ", nothing offered" : ", copy offered"));
        auto next = Start({});
        ASSERT_TRUE(next->Started());
        std::vector<ShownWindow> windows;
        if (!offered.empty()) {
            const bool asking = WaitFor(60, [&] {
                windows = ShownWindows(next->Pid());
                return next->Ended() || (Has(windows, "normal", "Veltrana") && Has(windows, "dialog", "Veltrana"));
            });
            ASSERT_TRUE(asking && !next->Ended()) << "no question: " << next->Describe() << ", " << Listing(windows);
            Focus(*next, "dialog");
            wxUIActionSimulator().Char(WXK_RETURN);
            ASSERT_TRUE(Shows(*next, title + " [Recovered]* - Veltrana"));
        } else {
            ASSERT_TRUE(Shows(*next, "Veltrana"));
        }
        // tidied at start: what the killed write left beside the chosen name and the map
        const auto leftBeside = [&] {
            wxArrayString files;
            for (const wxString& folder : {wxPathOnly(target), m_maps})
                wxDir::GetAllFiles(folder, &files, ".*", wxDIR_FILES | wxDIR_HIDDEN);
            return files;
        };
        EXPECT_TRUE(WaitFor(30, [&] { return leftBeside().empty(); }))
            << "left beside the chosen name: " << leftBeside()[0].ToStdString();
        kill(next->Pid(), SIGTERM);
        ASSERT_TRUE(next->WaitEnd(60)) << next->Describe();
        EXPECT_TRUE(next->ExitedWith(0)) << next->Describe();
        wxFileName::Rmdir(elsewhere, wxPATH_RMDIR_RECURSIVE);
        wxRemoveFile(target);
        ResetSettings();
    }
}

// A disc that fills during the write (a file size limit on the program stands in for it): File >
// Save tells the user once and keeps the map's file as it was; the auto-save made as the program
// is told to end fails as well, and the next start offers nothing and finds nothing left over.
TEST_F(KilledMidWork, AFullDiscIsToldOnceAndKeepsTheOldFile)
{
    for (const char* form : {"vlt", "vltx"}) {
        SCOPED_TRACE(form);
        const wxString map = m_maps + "/full." + form;
        const wxString title = wxString("full.") + form;
        ASSERT_TRUE(wxCopyFile(s_folder + "/large." + form, map, true));
        const std::string before = ReadBytes(map);
        std::unique_ptr<CProgramCopy> copy;
        {
            // inherited by the program: writes past 1 MB fail, and the signal for them is ignored
            struct rlimit old;
            ::getrlimit(RLIMIT_FSIZE, &old);
            struct rlimit limit = old;
            limit.rlim_cur = 1 << 20;
            const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
            ::setrlimit(RLIMIT_FSIZE, &limit);
            copy = Start({map.ToStdString()});
            ::setrlimit(RLIMIT_FSIZE, &old);
            std::signal(SIGXFSZ, oldSignal);
        }
        ASSERT_TRUE(Shows(*copy, title + " - Veltrana"));
        std::this_thread::sleep_for(std::chrono::milliseconds(700));
        Edit(*copy, 0);
        ASSERT_TRUE(Shows(*copy, title + "* - Veltrana", 30));
        Focus(*copy, "normal");
        wxUIActionSimulator().Char('s', wxMOD_CONTROL);
        std::vector<ShownWindow> windows;
        ASSERT_TRUE(WaitFor(30, [&] {
            windows = ShownWindows(copy->Pid());
            return copy->Ended() || Has(windows, "dialog", "Veltrana");
        })) << "the failed save was not told: " << Listing(windows);
        EXPECT_EQ(std::count_if(windows.begin(), windows.end(), [](const ShownWindow& w) { return w.type == "dialog"; }), 1)
            << Listing(windows);
        EXPECT_TRUE(Has(windows, "normal", (title + "* - Veltrana").c_str())) << "the map no longer shows as changed";
        EXPECT_EQ(ReadBytes(map), before) << "the old file was not kept";
        Focus(*copy, "dialog");
        wxUIActionSimulator().Char(WXK_RETURN);
        EXPECT_TRUE(Shows(*copy, title + "* - Veltrana", 30));
        std::this_thread::sleep_for(std::chrono::milliseconds(1000));
        windows = ShownWindows(copy->Pid());
        EXPECT_FALSE(Has(windows, "dialog")) << "told again: " << Listing(windows);

        // told to end: its auto-save cannot be written either, and the user is told so once
        kill(copy->Pid(), SIGTERM);
        const bool told = WaitFor(30, [&] {
            windows = ShownWindows(copy->Pid());
            return copy->Ended() || Has(windows, "dialog", "Veltrana");
        });
        ASSERT_TRUE(told && !copy->Ended()) << "the failed auto-save was not told: " << copy->Describe();
        Focus(*copy, "dialog");
        wxUIActionSimulator().Char(WXK_RETURN);
        ASSERT_TRUE(copy->WaitEnd(30)) << "told more than once: " << Listing(ShownWindows(copy->Pid()));
        EXPECT_TRUE(copy->ExitedWith(0)) << copy->Describe();
        EXPECT_EQ(ReadBytes(map), before);
        for (const Listed& l : StoredList())
            EXPECT_TRUE(l.file.empty() || !wxFileExists(l.file)) << "a copy that could not be written is listed";
        EXPECT_TRUE(Leftovers().empty()) << "left behind:" << LeftoverText();
        ResetSettings();
    }
}

// A run killed after an auto-save was written whole but before the list named it leaves a copy
// that is never offered: the next start takes it away and offers only what the list names.
TEST_F(KilledMidWork, TheNextStartRemovesCopiesTheListDoesNotName)
{
    const wxString folder = m_home + "/.Veltrana/Autosave";
    ASSERT_TRUE(wxFileName::Mkdir(folder, 0700, wxPATH_MKDIR_FULL));
    const wxString map = m_maps + "/town.vlt";
    ASSERT_TRUE(wxCopyFile(s_folder + "/large.vlt", map));
    const wxString listed = folder + "/2f0c6a3e-5b1d-4c8e-9a7f-3d2e1b0c9f8a.town.vlt";
    const wxString unlisted = folder + "/7a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d.town.vlt";
    const wxString other = folder + "/notes.txt";   // not the program's: left alone
    for (const wxString& file : {listed, unlisted, other})
        ASSERT_TRUE(wxCopyFile(map, file));
    std::ofstream((m_home + "/.config/Veltrana.conf").fn_str())
        << "[Settings]\nAuto Update=0\nShow Startup=0\n[Autosave]\nName1=" << map << "\nFile1=" << listed
        << "\nSaved1=1\n";

    auto next = Start({});
    ASSERT_TRUE(next->Started());
    std::vector<ShownWindow> windows;
    ASSERT_TRUE(WaitFor(60, [&] {
        windows = ShownWindows(next->Pid());
        return next->Ended() || (Has(windows, "normal", "Veltrana") && Has(windows, "dialog", "Veltrana"));
    })) << "the listed copy was not offered: " << Listing(windows);
    EXPECT_FALSE(wxFileExists(unlisted)) << "the copy no list names stays";
    EXPECT_TRUE(wxFileExists(listed));
    Focus(*next, "dialog");
    wxUIActionSimulator().Char(WXK_ESCAPE);
    ASSERT_TRUE(Shows(*next, "Veltrana"));
    kill(next->Pid(), SIGTERM);
    ASSERT_TRUE(next->WaitEnd(60)) << next->Describe();
    EXPECT_TRUE(next->ExitedWith(0)) << next->Describe();
    EXPECT_FALSE(wxFileExists(listed)) << "the declined copy stays";
    EXPECT_FALSE(wxFileExists(unlisted));
    EXPECT_TRUE(wxFileExists(other));
}
