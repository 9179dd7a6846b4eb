// Crash recovery under kill -9: a forked child runs the idle auto-save of two maps (one large) over
// and over and is killed at a random moment; a new start then reads the configuration and files it
// left and recovers both maps, each at its last complete auto-save (or at the one being written
// when the kill came, if that one was complete and listed). The recovered maps carry on into the
// next round, as after a real restart.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>
#include <atomic>
#include <cstdint>
#include <chrono>
#include <cmath>
#include <map>
#include <random>
#include <thread>
#include <wx/config.h>
#include <wx/dir.h>
#include <wx/docview.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/sstream.h>
#include "AppTestSupport.h"
#include "app/DataRecovery.h"
#include "app/VizOdirazaDoc.h"
#include "gdiplus/GraphicsPath.h"
#include "items/annotation/LineItem.h"
#include "items/landmass/LandmassItem.h"

namespace {
// Auto-save, tracking and restore, without the timer: the test raises the idle flag itself.
constexpr unsigned kNoTimer =
    CDataRecovery::kOptionAutosave | CDataRecovery::kOptionTrack | CDataRecovery::kOptionRestore;
constexpr int kHour = 3600 * 1000;
constexpr int kRounds = 24;
constexpr int kLines = 10;
constexpr int kPointsPerLine = 100;
constexpr std::size_t kNotesLength = 600000;

// What the child tells the parent through shared memory: the generation it is writing, the last
// one whose whole idle auto-save returned, and how long that took.
struct Progress {
    std::atomic<int> started;
    std::atomic<int> done;
    std::atomic<std::int64_t> lastIdleNs;
};

// The generation a map carries, in a field every auto-save stores.
void Mark(wxDocument* doc, int generation)
{
    static_cast<CVizOdirazaDoc*>(doc)->DocVarsGetPointer()->m_mapProperties.m_worldUnit =
        wxString::Format("generation %d", generation);
}

int GenerationOf(wxDocument* doc)
{
    long generation = -1;
    const wxString unit = static_cast<CVizOdirazaDoc*>(doc)->DocVarsGetPointer()->m_mapProperties.m_worldUnit;
    if (!unit.StartsWith("generation ") || !unit.Mid(11).ToLong(&generation))
        return -1;
    return int(generation);
}

std::vector<CItem*>* Lines(wxDocument* doc)
{
    return static_cast<CVizOdirazaDoc*>(doc)->DocVarsGetPointer()->m_landmasses.front()->GetItemArrayForItem(ITEM_LINE);
}

// Lines of a hundred points and a long description: a map whose auto-save takes long enough to be
// killed in, and that still loads quickly.
void FillLarge(wxDocument* doc)
{
    std::vector<Gdiplus::PointF> points(kPointsPerLine);
    for (int i = 0; i < kLines; ++i) {
        auto* line = new CLineItem();
        for (int k = 0; k < kPointsPerLine; ++k)
            points[k] = Gdiplus::PointF(10.0f + 480.0f * float(k) / kPointsPerLine,
                                        250.0f + 200.0f * std::sin(0.2f * float(k) + float(i)));
        line->linePath->AddLines(points.data(), INT(points.size()));
        Lines(doc)->push_back(line);
    }
    wxString notes;
    notes.reserve(kNotesLength);
    for (std::size_t i = 0; notes.length() < kNotesLength; ++i)
        notes += wxString::Format("Shoal %zu, depth %zu fathoms. ", i, i % 97);
    notes.Truncate(kNotesLength);
    static_cast<CVizOdirazaDoc*>(doc)->DocVarsGetPointer()->m_metadata.SetDescription(notes);
}

// The configuration as a new start reads it from disc. The one in memory, which the killed child's
// writes never reached, is dropped unwritten.
void ReloadConfiguration()
{
    wxConfigBase* old = wxConfigBase::Set(nullptr);
    if (auto* file = dynamic_cast<wxFileConfig*>(old))
        file->DisableAutoSave();
    delete old;
    wxConfigBase::Set(new wxFileConfig("Veltrana", "Ferrowyn Software"));
}

// Closes the parent's maps as a dying process would leave them: the application's own recovery
// object, which tracks every document of the manager, lets go of them in a scratch configuration,
// not in the stored list the killed child left.
void CloseLeavingTheList()
{
    wxStringInputStream nothing(wxString{});
    wxConfigBase* stored = wxConfigBase::Set(new wxFileConfig(nothing));
    CloseAllDocuments();
    delete wxConfigBase::Set(stored);
}

wxArrayString ConfigTemporaries()
{
    wxArrayString files;
    wxDir::GetAllFiles(TestHome() + "/.config", &files, "Veltrana.conf.*.tmp", wxDIR_FILES | wxDIR_HIDDEN);
    return files;
}
}

TEST(RecoveryKill, EveryMapComesBackAtItsLastCompleteAutosave)
{
    CloseLeavingTheList();
    const wxString base = TestHome() + "/kill-recovery";
    const wxString largePath = TestHome() + "/kill-maps/Continent.vlt";
    const wxString smallName = "Harbour 7.vlt";
    wxConfigBase::Get()->DeleteGroup("/Autosave");
    wxConfigBase::Get()->Flush();

    // the two maps: a large saved one and a small unsaved one, both changed
    wxDocument* large = MakeNewMap();
    wxDocument* small = MakeNewMap();
    ASSERT_NE(large, nullptr);
    ASSERT_NE(small, nullptr);
    FillLarge(large);
    large->SetFilename(largePath, false);
    large->SetDocumentSaved(true);
    small->SetTitle("Harbour 7");
    for (wxDocument* doc : {large, small}) {
        Mark(doc, 0);
        doc->Modify(true);
    }
    // the first auto-save, made here
    {
        CDataRecovery first(kNoTimer, kHour);
        ASSERT_TRUE(first.Initialize(base));
        first.SetSaveDocumentInfoOnIdle(1);
        first.AutosaveOnIdle();
        first.WaitForAutosave();
        ASSERT_EQ(first.GetSaveDocumentInfoOnIdle(), 0);
        RecordProperty("large_bytes", wxFileName::GetSize(first.GetDocumentList().at(largePath).file).ToString().ToStdString());
    }
    CloseLeavingTheList();

    auto* progress = static_cast<Progress*>(
        mmap(nullptr, sizeof(Progress), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
    ASSERT_NE(progress, MAP_FAILED);
    new (progress) Progress{};

    // What each map may come back as: its last complete auto-save, or the one being written when
    // the kill came (complete and listed by then, or not).
    std::map<wxString, std::pair<int, int>> allowed = {{largePath, {0, 0}}, {smallName, {0, 0}}};
    // Each kill comes after 0 or 1 whole idle auto-saves of the child, at a random moment of
    // the next one (a fraction of the time the child's last one took).
    std::mt19937 random(20240617);
    std::uniform_int_distribution<int> wholeIdles(0, 1);
    std::uniform_real_distribution<double> fraction(0.0, 1.0);
    std::int64_t idleNs = 100000000;
    int next = 1;
    int roundsEndingBetweenMaps = 0;
    for (int round = 0; round <= kRounds; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        // a new start after the kill
        ReloadConfiguration();
        CDataRecovery recovery(kNoTimer, kHour);
        ASSERT_TRUE(recovery.Initialize(base));
        ASSERT_TRUE(recovery.ReadOpenDocumentList());
        {
            CDialogAnswerer answers(wxID_OK);
            ASSERT_TRUE(recovery.RestoreAutosavedDocuments());
            EXPECT_EQ(answers.messages.size(), 1u) << "the question only: no map reported lost";
        }
        const wxDocVector docs = wxDocManager::GetDocumentManager()->GetDocumentsVector();
        ASSERT_EQ(docs.size(), 2u) << "every map comes back";
        std::map<wxString, int> generations;
        for (wxDocument* doc : docs) {
            const bool isLarge = doc->GetFilename() == largePath;
            const wxString name = isLarge ? largePath : smallName;
            EXPECT_EQ(doc->GetTitle(), isLarge ? "Continent.vlt [Recovered]" : "Harbour 7 [Recovered]");
            EXPECT_TRUE(doc->IsModified());
            const int generation = GenerationOf(doc);
            generations[name] = generation;
            const auto [last, writing] = allowed.at(name);
            EXPECT_TRUE(generation == last || generation == writing)
                << name << " came back at generation " << generation << ", not " << last << " or " << writing;
            if (isLarge) {
                ASSERT_EQ(Lines(doc)->size(), std::size_t(kLines)) << "the large map is whole";
                auto* line = static_cast<CLineItem*>(Lines(doc)->back());
                EXPECT_EQ(line->linePath->GetPointCount(), kPointsPerLine);
                EXPECT_EQ(static_cast<CVizOdirazaDoc*>(doc)->DocVarsGetPointer()->m_metadata.GetDescription().length(),
                          kNotesLength);
            }
        }
        ASSERT_EQ(generations.size(), 2u);
        if (generations[largePath] != generations[smallName])
            ++roundsEndingBetweenMaps;
        if (round == kRounds)
            break;

        // The child writes generation after generation of both maps through the idle auto-save
        // of the recovery object that recovered them (each pass taken in whole: its writer
        // process run and its files listed), and is killed at a random moment, its writer with it. It does
        // only model and file work: no toolkit window may be touched after the fork.
        const int firstGeneration = next;
        const int whole = wholeIdles(random);
        const double part = fraction(random);
        progress->started = 0;
        progress->done = 0;
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int generation = firstGeneration;; ++generation) {
                const auto start = std::chrono::steady_clock::now();
                progress->started = generation;
                for (wxDocument* doc : docs)
                    Mark(doc, generation);
                recovery.SetSaveDocumentInfoOnIdle(1);
                recovery.AutosaveOnIdle();
                recovery.WaitForAutosave();
                progress->lastIdleNs = std::chrono::nanoseconds(std::chrono::steady_clock::now() - start).count();
                progress->done = generation;
            }
            _exit(0);
        }
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (progress->done < firstGeneration + whole - 1 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        if (progress->lastIdleNs > 0)
            idleNs = progress->lastIdleNs;
        std::this_thread::sleep_for(std::chrono::nanoseconds(std::int64_t(part * double(idleNs))));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child ended by itself";
        const int started = progress->started, done = progress->done;
        ASSERT_GE(done, firstGeneration + whole - 1) << "the child hung in its auto-save";
        for (auto& [name, range] : allowed)
            range = done > 0 ? std::make_pair(done, started)
                             : std::make_pair(generations[name], started > 0 ? started : generations[name]);
        next = std::max(started, firstGeneration - 1) + 1;
        CloseLeavingTheList();
    }
    munmap(progress, sizeof(Progress));
    RecordProperty("idle_autosave_ms", int(idleNs / 1000000));
    RecordProperty("rounds_ending_between_maps", roundsEndingBetweenMaps);
    EXPECT_TRUE(ConfigTemporaries().empty()) << "the killed children's configuration copies are cleared";

    // leave nothing behind for the other tests
    CloseLeavingTheList();
    wxConfigBase::Get()->DeleteGroup("/Autosave");
    wxConfigBase::Get()->Flush();
    wxFileName::Rmdir(base, wxPATH_RMDIR_RECURSIVE);
}
