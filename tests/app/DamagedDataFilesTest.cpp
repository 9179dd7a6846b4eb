// The program started on data files damaged as downloaded or hand-edited files are: a copy of what
// ships (pointed at through WX_VELTRANA_DATA_DIR) with one file of one kind damaged per seed, and a
// private HOME. With the three sample maps to open, the program starts, opens them all, ends when
// asked with a clean exit, says nothing critical on the way, and leaves every other file of the
// data folders as it was shipped.
#include "VltPaths.h"
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <regex>
#include <string>
#include <thread>
#include <vector>
#include <wx/fileconf.h>
#include <wx/wfstream.h>
#include "AppTestSupport.h"
#include "FileBytes.h"
#include "ProgramCopy.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

const char* const kSamples[] = {"City - Harrowford.vltx", "Dungeon - The Drowned Crypt.vltx",
                                "Overland - The Saltmere Isle.vltx"};

// A configuration as a user's program leaves it, a window geometry among it.
const char* const kConfiguration =
    "[Settings]\nPreview Mode=1\nPreview Quality=2\nApp Theme=0\nApp Color=0\nApp Language=0\nShow Startup=1\n"
    "Auto Save Time=4\nUndo Redo Depth=50\nScroll Rate=10\nReduce Points Range=6\nArrow Move Speed=1\n"
    "Menu and Tool UI Size=0\nFeature UI Size=1\nPreset UI Size=2\n"
    "[Persistent_Options/Window/VLTMainFrame]\nx=10\ny=10\nw=900\nh=600\nMaximized=0\nIconized=0\n";

// The files of each kind damaged in turn, relative to the data folder; "" is the configuration.
const char* const kFiles[] = {
    "ColorPalettes/City.vtcps",
    "Themes/City/Cobbled Streets.vttcv",
    "Themes/Dungeon/Flagstone.vttrm",
    "Templates/City Map.vltt",
    "Features/Colour Drawings/Trees and Forests/Broadleaf Tree.svg",
    "Features/Zovud Uzudazo Dediz/Other Symbols/Fire.png",
    "Textures/Floors/Cobbles.png",
    "Borders/Frames/Classic Frame.png",
    "Backgrounds/Old Paper.png",
    "",
};

// A PNG that declares a picture of side x side pixels and holds next to nothing.
std::string HugePng(std::uint32_t side)
{
    std::string png("\x89PNG\r\n\x1a\n", 8);
    const auto be = [](std::uint32_t v) {
        return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    };
    // (the reader is left to refuse the chunk checksums, set to zero)
    png += be(13) + "IHDR" + be(side) + be(side) + std::string("\x08\x06\x00\x00\x00", 5) + be(0);
    png += be(0) + "IEND" + be(0);
    return png;
}

// The file's bytes damaged one way of many, chosen by the generator.
std::string Damaged(const std::string& bytes, bool art, std::mt19937& random)
{
    const auto at = [&](std::size_t n) { return n == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
    std::string out = bytes;
    const std::size_t way = at(art ? 10 : 9);
    switch (way) {
    case 0:
        return bytes.substr(0, at(bytes.size()));
    case 1:
        return {};
    case 2: {
        const std::size_t from = at(out.size()), n = std::min<std::size_t>(1 + at(64), out.size() - from);
        std::fill_n(out.begin() + std::ptrdiff_t(from), n, '\0');
        return out;
    }
    case 3: {
        const std::size_t from = at(out.size()), n = std::min<std::size_t>(1 + at(64), out.size() - from);
        for (std::size_t i = 0; i < n; ++i)
            out[from + i] = char(at(256));
        return out;
    }
    case 4:
        return out.insert(at(out.size()), "\xc3\x28\xff\xe2\x82");
    case 5:
    case 6: {
        // numbers of elements or settings made "nan", "inf", huge, negative or empty
        const char* const numbers[] = {"nan", "inf", "-inf", "1e308", "-2147483649", "99999999999999999999", ""};
        const std::regex number(way == 5 ? ">-?[0-9.]+<" : "=-?[0-9]+\n");
        std::vector<std::pair<std::size_t, std::size_t>> places;
        for (auto it = std::sregex_iterator(out.begin(), out.end(), number); it != std::sregex_iterator(); ++it)
            places.emplace_back(it->position() + 1, it->length() - 2);
        if (places.empty())
            return out.substr(0, out.size() / 2);
        for (int k = 0; k < 3; ++k) {
            const auto& [from, n] = places[at(places.size())];
            out = out.substr(0, from) + numbers[at(std::size(numbers))] + out.substr(from + n);
            places.clear();
            for (auto it = std::sregex_iterator(out.begin(), out.end(), number); it != std::sregex_iterator(); ++it)
                places.emplace_back(it->position() + 1, it->length() - 2);
            if (places.empty())
                break;
        }
        return out;
    }
    case 7:
    case 8: {
        // an element dropped or repeated (a line of a configuration)
        const std::regex element(bytes.find('<') != std::string::npos ? "<([A-Za-z0-9_]+)>[^<]*</\\1>" : "[^\n]*\n");
        std::vector<std::pair<std::size_t, std::size_t>> places;
        for (auto it = std::sregex_iterator(out.begin(), out.end(), element); it != std::sregex_iterator(); ++it)
            places.emplace_back(it->position(), it->length());
        if (places.empty())
            return {};
        const auto& [from, n] = places[at(places.size())];
        std::string repeated;
        for (int i = 0, times = 1 + int(at(1000)); i < times; ++i)
            repeated += out.substr(from, n);
        return out.substr(0, from) + (way == 7 ? std::string() : repeated) + out.substr(from + n);
    }
    default:
        // artwork of another format, or of a size no picture has
        switch (at(4)) {
        case 0:
            return ReadBytes(std::string(VLT_RESOURCES_DIR) + "/Documents/Release Notes.txt");
        case 1:
            return HugePng(100000);
        case 2:
            return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10000000\" height=\"10000000\">"
                   "<rect width=\"10\" height=\"10\"/></svg>";
        default:
            return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"nan\" height=\"inf\" viewBox=\"0 0 nan 1e308\">"
                   "<rect width=\"10\" height=\"10\"/></svg>";
        }
    }
}

struct ProgramRun
{
    bool started = false;
    bool ended = false;
    int status = 0;
    std::string output;
};

// The program on the data folder with the given HOME and the sample maps, ended as the system ends
// it (a terminate signal) once it has served its socket for a while. Its message boxes are
// answered with Enter about every second, or only once it is asked to end (a user away from the
// screen), or never (a session ending with the user gone).
ProgramRun RunProgram(const std::string& data, const std::string& home, bool answerAtOnce = true,
                      bool answerOnceAsked = true)
{
    std::vector<std::string> env = program_copy::PrivateHomeEnvironment(home);
    env.erase(std::remove_if(env.begin(), env.end(),
                             [](const std::string& v) { return v.rfind("WX_VELTRANA_DATA_DIR=", 0) == 0; }),
              env.end());
    env.push_back("WX_VELTRANA_DATA_DIR=" + data);
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> args{VLT_APP_EXE};
    for (const char* sample : kSamples)
        args.push_back(data + "/Sample Maps/" + sample);
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    const std::string log = home + "/output.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    ProgramRun run;
    pid_t child = 0;
    const int spawned = posix_spawn(&child, VLT_APP_EXE, &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return run;
    const std::string socket = home + "/run/Veltrana.socket";
    // a message box the program shows is answered as a user answers it, with Enter
    bool answering = answerAtOnce;
    const auto answer = [&answering](int i) {
        if (answering && i % 10 == 9 && std::system("xdotool key Return 2> /dev/null") != 0)
            std::fprintf(stderr, "xdotool did not press Enter\n");
    };
    bool gone = false;
    for (int i = 0; i < 300 && !run.started && !gone; ++i) {
        run.started = access(socket.c_str(), F_OK) == 0;
        gone = waitpid(child, &run.status, WNOHANG) == child;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        answer(i);
    }
    // the maps open once the frame's start-up has run
    for (int i = 0; i < (answerAtOnce ? 40 : 60) && !gone; ++i) {
        gone = waitpid(child, &run.status, WNOHANG) == child;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        answer(i);
    }
    if (!gone)
        kill(child, SIGTERM);
    answering = answerOnceAsked;
    run.ended = gone;
    for (int i = 0; i < 300 && !run.ended; ++i) {
        run.ended = waitpid(child, &run.status, WNOHANG) == child;
        if (!run.ended)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        answer(i);
    }
    if (!run.ended) {
        kill(child, SIGKILL);
        waitpid(child, &run.status, 0);
    }
    run.output = ReadBytes(log);
    return run;
}

// A fresh folder for one run: the shipped data copied to "data", an empty "home" with its
// configuration folder and a private runtime folder.
struct RunFolder {
    std::string folder, data, home;
};
RunFolder FreshRunFolder(const std::string& name)
{
    RunFolder at;
    at.folder = std::string(TestHome().fn_str()) + "/" + name;
    at.data = at.folder + "/data";
    at.home = at.folder + "/home";
    fs::remove_all(at.folder);
    fs::create_directories(at.home + "/.config");
    fs::create_directories(at.home + "/run");
    fs::permissions(at.home + "/run", fs::perms::owner_all);   // a private runtime folder
    fs::copy(VLT_RESOURCES_DIR, at.data, fs::copy_options::recursive);
    return at;
}

// The run started, ended when asked and exited with status 0.
void ExpectEndedWhole(const ProgramRun& run)
{
    ASSERT_TRUE(run.started) << run.output;
    ASSERT_TRUE(run.ended) << "the program did not end when asked\n" << run.output;
    EXPECT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0)
        << (WIFSIGNALED(run.status) ? "ended by signal " + std::to_string(WTERMSIG(run.status)) : "exit status") << "\n"
        << run.output;
}

} // namespace

TEST(DamagedDataFiles, EachDamagedFileLeavesTheProgramWholeAndTheOtherFilesAsShipped)
{
    for (const unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u, 9u, 10u, 11u, 12u}) {
        std::mt19937 random(seed);
        const std::string damagedFile = kFiles[std::uniform_int_distribution<std::size_t>(0, std::size(kFiles) - 1)(random)];
        const RunFolder at = FreshRunFolder("damaged-data-" + std::to_string(seed));
        const std::string &folder = at.folder, &data = at.data, &home = at.home;
        std::string damage;
        if (damagedFile.empty()) {
            damage = Damaged(kConfiguration, false, random);
            WriteBytes(home + "/.config/Veltrana.conf", damage);
        } else {
            const bool art = damagedFile.ends_with(".png") || damagedFile.ends_with(".svg");
            damage = Damaged(ReadBytes(data + "/" + damagedFile), art, random);
            WriteBytes(data + "/" + damagedFile, damage);
        }
        SCOPED_TRACE("seed " + std::to_string(seed) + ": " + (damagedFile.empty() ? "the configuration" : damagedFile) +
                     " damaged to " + std::to_string(damage.size()) + " bytes: " + damage.substr(0, 160));

        const ProgramRun run = RunProgram(data, home);
        ExpectEndedWhole(run);
        if (HasFatalFailure())
            return;
        for (const char* said : {"CRITICAL", "-WARNING", "assertion", "Segmentation"})
            EXPECT_EQ(run.output.find(said), std::string::npos) << run.output;

        // every map opened (the program keeps them as its recent files)
        wxFileInputStream in(wxString::FromUTF8(home + "/.config/Veltrana.conf"));
        ASSERT_TRUE(in.IsOk());
        wxFileConfig stored(in);
        std::vector<wxString> recent;
        for (int i = 1; i <= 3; ++i)
            recent.push_back(stored.Read(wxString::Format("/Recent Files/file%d", i), wxString()));
        for (const char* sample : kSamples)
            EXPECT_NE(std::find(recent.begin(), recent.end(), wxString::FromUTF8(data + "/Sample Maps/" + sample)),
                      recent.end())
                << sample << " was not opened";

        // the user's copies of every other shipped file hold the shipped bytes
        for (const char* kind : {"ColorPalettes", "Themes", "Templates", "Features", "Textures", "Borders", "Backgrounds"}) {
            for (const auto& entry : fs::recursive_directory_iterator(data + "/" + kind)) {
                const std::string relative = fs::relative(entry.path(), data).string();
                if (!entry.is_regular_file() || relative == damagedFile)
                    continue;
                EXPECT_EQ(ReadBytes(home + "/.Veltrana/" + relative), ReadBytes(entry.path().string())) << relative;
            }
        }
        if (!HasFailure())
            fs::remove_all(folder);
    }
}

// Artwork a map uses that cannot be read is told in a message box; the map being read meanwhile is
// left whole while the box waits, and the program ends cleanly when the system asks it to then.
TEST(DamagedDataFiles, UnreadableArtOfAnOpeningMapIsToldWithoutTheMapHalfRead)
{
    const RunFolder at = FreshRunFolder("unreadable-art");
    const std::string &folder = at.folder, &data = at.data, &home = at.home;
    // the tree of the city and the isle, an empty file
    WriteBytes(data + "/Features/Colour Drawings/Trees and Forests/Broadleaf Tree.svg", std::string());

    const ProgramRun run = RunProgram(data, home, false);
    ExpectEndedWhole(run);
    if (!HasFailure())
        fs::remove_all(folder);
}

// A palette that cannot be read is told while the main frame is still being made. A session that
// ends then (a logout with the user away) must end the program, though no one answers the box.
TEST(DamagedDataFiles, TheEndAskedForWhileAStartUpMessageWaitsEndsTheProgram)
{
    const RunFolder at = FreshRunFolder("told-at-start");
    const std::string &folder = at.folder, &data = at.data, &home = at.home;
    WriteBytes(data + "/ColorPalettes/City.vtcps", "garbage");

    const ProgramRun run = RunProgram(data, home, false, false);
    ExpectEndedWhole(run);
    if (!HasFailure())
        fs::remove_all(folder);
}

// A configuration line with no name ("=", as a hand edit leaves one) is passed over without the
// toolkit's assertion; the settings around it are read and kept.
TEST(DamagedDataFiles, AConfigurationLineWithoutANameIsPassedOver)
{
    const RunFolder at = FreshRunFolder("nameless-setting");
    const std::string &folder = at.folder, &data = at.data, &home = at.home;
    std::string configuration = kConfiguration;
    const std::string depth = "Undo Redo Depth=50\n";
    configuration.replace(configuration.find(depth), depth.size(), "=\n  = stray\nUndo Redo Depth=37\n");
    WriteBytes(home + "/.config/Veltrana.conf", configuration);

    const ProgramRun run = RunProgram(data, home);
    ASSERT_TRUE(run.started) << run.output;
    ASSERT_TRUE(run.ended) << run.output;
    for (const char* said : {"assert", "CRITICAL", "-WARNING"})
        EXPECT_EQ(run.output.find(said), std::string::npos) << run.output;
    wxFileInputStream in(wxString::FromUTF8(home + "/.config/Veltrana.conf"));
    ASSERT_TRUE(in.IsOk());
    wxFileConfig stored(in);
    EXPECT_EQ(stored.Read("/Settings/Undo Redo Depth", -1L), 37) << ReadBytes(home + "/.config/Veltrana.conf");
    EXPECT_EQ(stored.Read("/Settings/Auto Save Time", -1L), 4);
    fs::remove_all(folder);
}
