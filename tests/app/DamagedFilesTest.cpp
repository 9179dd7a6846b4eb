// Damaged, foreign and hand-edited map files opened as a user opens them: each either opens whole
// or is refused with one message, leaving no document open and the program usable. Files that are
// no map at all (a picture, an empty file, a folder, a named pipe), seeded damage over the shipped
// samples and the map of every kind in both forms, and the hand edits of the XML form.
#include "VltPaths.h"
#include <gtest/gtest.h>
#include <fcntl.h>
#include <glib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <thread>
#include <wx/docview.h>
#include <wx/filename.h>
#include "AppTestSupport.h"
#include "app/VizOdirazaDoc.h"
#include "app/VizOdirazaDocManager.h"
#include "items/landmass/AllKindsMap.h"
#include "DocumentBytes.h"
#include "FileBytes.h"

namespace {

const char* const kSamples[] = {"City - Harrowford.vltx", "Dungeon - The Drowned Crypt.vltx",
                                "Overland - The Saltmere Isle.vltx"};

const char* const kNewerVersion = "The file you selected was created by a newer version and cannot be opened.";

bool IsFailureMessage(const wxString& message)
{
    return message.Contains("could not be read") || message.Contains("cannot be opened");
}

// What opening a file gave: whether a document opened, and the texts of the message boxes and the
// titles of the other dialogs shown meanwhile (answered with Cancel).
struct Outcome
{
    bool opened = false;
    std::vector<wxString> messages;
    size_t Failures() const { return size_t(std::count_if(messages.begin(), messages.end(), IsFailureMessage)); }
};

// A named pipe with no writer, and a watcher of the thread that made it: should that thread wait in
// an open of the pipe (which waits for a writer that never comes), the watcher counts it and lets
// the open go on by opening the pipe for writing.
class UnwrittenPipe
{
public:
    explicit UnwrittenPipe(const wxString& path) : m_path(path.fn_str())
    {
        ::mkfifo(m_path.c_str(), 0600);
        const std::string wchan = "/proc/self/task/" + std::to_string(::gettid()) + "/wchan";
        m_watcher = std::thread([this, wchan] {
            while (!m_stop.load()) {
                std::ifstream in(wchan);
                std::string where;
                in >> where;
                if (where == "wait_for_partner") {
                    ++m_waits;
                    const int fd = ::open(m_path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                    if (fd >= 0)
                        ::close(fd);
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
    }
    ~UnwrittenPipe()
    {
        m_stop = true;
        m_watcher.join();
        ::unlink(m_path.c_str());
    }
    int Waits() const { return m_waits.load(); }

private:
    std::string m_path;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_waits{0};
    std::thread m_watcher;
};

// Address space a damaged file may make the program take beyond what it holds when the open starts:
// a count of 2^31 items or points must fail before it reserves gigabytes.
class AddressSpaceBound
{
public:
    explicit AddressSpaceBound(rlim_t headroom)
    {
        ::getrlimit(RLIMIT_AS, &m_old);
        std::ifstream status("/proc/self/statm");
        unsigned long pages = 0;
        status >> pages;
        struct rlimit limit = m_old;
        limit.rlim_cur = std::min<rlim_t>(m_old.rlim_max, rlim_t(pages) * rlim_t(::sysconf(_SC_PAGESIZE)) + headroom);
        ::setrlimit(RLIMIT_AS, &limit);
    }
    ~AddressSpaceBound() { ::setrlimit(RLIMIT_AS, &m_old); }

private:
    struct rlimit m_old;
};

// Counts the critical warnings of the text library while it lives: what it says when it is handed
// a value out of its range (and then draws nothing).
class PangoCriticals
{
public:
    PangoCriticals()
    {
        m_handler = g_log_set_handler("Pango", GLogLevelFlags(G_LOG_LEVEL_CRITICAL | G_LOG_FLAG_FATAL),
                                      [](const gchar*, GLogLevelFlags, const gchar*, gpointer count) {
                                          ++*static_cast<std::atomic<int>*>(count);
                                      },
                                      &m_count);
    }
    ~PangoCriticals() { g_log_remove_handler("Pango", m_handler); }
    int Count() const { return m_count.load(); }

private:
    std::atomic<int> m_count{0};
    guint m_handler = 0;
};

// Opens the file in a document of its own (the document's open step, without a view).
Outcome OpenInDocument(const wxString& path, CVizOdirazaDoc& doc)
{
    Outcome outcome;
    CDialogAnswerer answers(wxID_CANCEL);
    outcome.opened = doc.DoOpenDocument(path);
    outcome.messages = answers.messages;
    return outcome;
}

class DamagedFiles : public ::testing::Test
{
public:
    void SetUp() override
    {
        folder = TestHome() + "/damaged-files";
        wxFileName::Mkdir(folder, 0700, wxPATH_MKDIR_FULL);
    }
    void TearDown() override { CloseAllDocuments(); }

    size_t OpenCount() { return wxDocManager::GetDocumentManager()->GetDocumentsVector().size(); }

    // Opens the file as the command line and File > Open do (the manager's interactive open).
    Outcome OpenAsTheUser(const wxString& path)
    {
        auto* manager = dynamic_cast<CVizOdirazaDocManager*>(wxDocManager::GetDocumentManager());
        Outcome outcome;
        CDialogAnswerer answers(wxID_CANCEL);
        wxDocument* doc = manager->OpenMap(path);
        outcome.opened = doc != nullptr;
        outcome.messages = answers.messages;
        return outcome;
    }

    // The map of every kind in the form the name gives.
    std::string AllKindsMap(const char* name)
    {
        const wxString path = folder + "/" + name;
        CVizOdirazaDoc* doc = MakeNewMap();
        if (doc == nullptr)
            return std::string();
        CDocVars* vars = doc->DocVarsGetPointer();
        vars->m_mapProperties.m_size = wxSize(1000, 700);
        allkinds::FillChildren(*vars->m_landmasses.front());
        const bool saved = doc->OnSaveDocument(path);
        CloseAllDocuments();
        return saved ? ReadBytes(path) : std::string();
    }

    wxString folder;
};

// ---------------------------------------------------------------------------- seeded damage

// One seeded damage of a map file's bytes, and what it was for the failure's trace.
std::string Damage(const std::string& whole, bool binary, std::mt19937& rng, std::string& what)
{
    std::string bytes = whole;
    const auto at = [&](size_t n) { return n == 0 ? size_t(0) : size_t(rng() % n); };
    switch (rng() % 5) {
    case 0: {   // cut short: often inside the header, else anywhere
        const size_t cut = rng() % 4 == 0 ? at(std::min<size_t>(bytes.size(), 40)) : at(bytes.size());
        bytes.resize(cut);
        what = "cut at " + std::to_string(cut);
        break;
    }
    case 1: {   // bytes changed at seeded places
        const int n = 1 + int(rng() % 4);
        what = "changed at";
        for (int i = 0; i < n && !bytes.empty(); ++i) {
            const size_t p = at(bytes.size());
            bytes[p] = char(bytes[p] ^ char(1 + rng() % 255));
            what += " " + std::to_string(p);
        }
        break;
    }
    case 2: {   // a block repeated (a sync tool's doubled write)
        const size_t from = at(bytes.size());
        const size_t length = std::min(bytes.size() - from, size_t(1 + rng() % 200));
        bytes.insert(from, bytes.substr(from, length));
        what = "repeated " + std::to_string(length) + " at " + std::to_string(from);
        break;
    }
    case 3: {   // a block lost
        const size_t from = at(bytes.size());
        const size_t length = std::min(bytes.size() - from, size_t(1 + rng() % 200));
        bytes.erase(from, length);
        what = "lost " + std::to_string(length) + " at " + std::to_string(from);
        break;
    }
    default: {   // a length or count made huge
        static const std::int32_t huge[] = {INT32_MAX, INT32_MIN, -1, 1 << 30, 0x10000000};
        const std::int32_t value = huge[rng() % std::size(huge)];
        if (binary) {
            const size_t p = at(bytes.size() > 4 ? bytes.size() - 4 : 0);
            if (bytes.size() >= 4)
                std::memcpy(&bytes[p], &value, sizeof value);
            what = "huge " + std::to_string(value) + " at " + std::to_string(p);
        } else {
            // a number in the text: an attribute's or an element's
            std::vector<size_t> numbers;
            for (size_t i = 1; i < bytes.size(); ++i)
                if ((bytes[i] >= '0' && bytes[i] <= '9') && (bytes[i - 1] == '"' || bytes[i - 1] == '>'))
                    numbers.push_back(i);
            if (numbers.empty())
                break;
            const size_t p = numbers[at(numbers.size())];
            size_t end = p;
            while (end < bytes.size() && bytes[end] >= '0' && bytes[end] <= '9')
                ++end;
            bytes.replace(p, end - p, std::to_string(value));
            what = "huge " + std::to_string(value) + " at " + std::to_string(p);
        }
        break;
    }
    }
    return bytes;
}

// Opens the damaged copies one by one as the user opens a map (its view draws it once): each opens
// whole (no failure told) or is refused with one message, within a bounded address space; a copy
// that opens is saved in both forms now and then, and each of those opens again.
void OpenDamagedCopies(DamagedFiles& test, const std::string& whole, bool binary, unsigned seed, int copies)
{
    std::mt19937 rng(seed);
    const wxString path = test.folder + (binary ? "/damaged.vlt" : "/damaged.vltx");
    for (int i = 0; i < copies; ++i) {
        std::string what;
        const std::string bytes = Damage(whole, binary, rng, what);
        SCOPED_TRACE(testing::Message() << "seed " << seed << " copy " << i << ": " << what);
        WriteBytes(path, bytes);
        Outcome outcome;
        {
            const AddressSpaceBound bound(rlim_t(1) << 30);
            outcome = test.OpenAsTheUser(path);
        }
        if (!outcome.opened) {
            ASSERT_EQ(outcome.messages.size(), 1u) << "a refused file is told once";
            ASSERT_TRUE(IsFailureMessage(outcome.messages[0])) << outcome.messages[0];
            ASSERT_TRUE(outcome.messages[0].Contains("earlier copy") || outcome.messages[0].Contains(kNewerVersion))
                << "the message says what to do: " << outcome.messages[0];
            ASSERT_EQ(test.OpenCount(), 0u);
            continue;
        }
        ASSERT_EQ(outcome.Failures(), 0u) << "a map that opens was told the user as unreadable";
        auto* doc = dynamic_cast<CVizOdirazaDoc*>(wxDocManager::GetDocumentManager()->GetDocumentsVector().back());
        // saved again now and then: the save and the two opens cost thrice the open itself
        for (const char* name : i % 8 != 0 ? std::initializer_list<const char*>{}
                                           : std::initializer_list<const char*>{"/resaved.vlt", "/resaved.vltx"}) {
            CDialogAnswerer answers(wxID_CANCEL);
            ASSERT_TRUE(doc->DoSaveDocument(test.folder + name)) << name;
            CVizOdirazaDoc again;
            const Outcome reopened = OpenInDocument(test.folder + name, again);
            ASSERT_TRUE(reopened.opened) << "a map that opened and was saved opens again (" << name << ")";
        }
        CloseAllDocuments();
    }
}

// ---------------------------------------------------------------------------- the samples in both forms

// Where two files' bytes first differ, with a little of each from there; empty when they are the same.
std::string FirstDifference(const std::string& a, const std::string& b)
{
    if (a == b)
        return std::string();
    size_t at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at])
        ++at;
    const size_t from = at > 40 ? at - 40 : 0;
    return "sizes " + std::to_string(a.size()) + " and " + std::to_string(b.size()) + ", first differing at " +
           std::to_string(at) + ": [" + a.substr(from, 120) + "] and [" + b.substr(from, 120) + "]";
}

// One seeded damage of the kinds real files take, in the form the bytes are in.
std::string RealDamage(const std::string& whole, bool binary, std::mt19937& rng, std::string& what)
{
    std::string bytes = whole;
    const auto at = [&](size_t n) { return n == 0 ? size_t(0) : size_t(rng() % n); };
    // where a number starts in the text (after a quote or an element's start)
    const auto numbers = [&bytes](bool attributes) {
        std::vector<size_t> found;
        for (size_t i = 1; i < bytes.size(); ++i)
            if (((bytes[i] >= '0' && bytes[i] <= '9') || bytes[i] == '-') &&
                (attributes ? bytes[i - 1] == '"' : bytes[i - 1] == '>'))
                found.push_back(i);
        return found;
    };
    const auto numberEnd = [&bytes](size_t p) {
        while (p < bytes.size() && bytes[p] != '<' && bytes[p] != '"')
            ++p;
        return p;
    };
    const unsigned kinds = binary ? 4 : 8;
    const unsigned kind = rng() % kinds;
    switch (kind) {
    case 0: {   // cut short: a half-copied download
        const size_t cut = rng() % 3 == 0 ? at(std::min<size_t>(bytes.size(), 64)) : at(bytes.size());
        bytes.resize(cut);
        what = "cut at " + std::to_string(cut);
        break;
    }
    case 1: {   // a run of bytes zeroed (a disk's lost sector) or randomised
        const bool zeroed = rng() % 2 == 0;
        const size_t from = at(bytes.size());
        const size_t length = std::min(bytes.size() - from, size_t(1 + rng() % (rng() % 4 == 0 ? 4096 : 64)));
        for (size_t i = from; i < from + length; ++i)
            bytes[i] = zeroed ? '\0' : char(rng());
        what = std::string(zeroed ? "zeroed " : "randomised ") + std::to_string(length) + " at " + std::to_string(from);
        break;
    }
    case 2: {   // a count or a length made huge or negative
        static const std::int32_t huge[] = {INT32_MAX, INT32_MIN, -1, -2, 1 << 30, 0x10000000, 65536};
        const std::int32_t value = huge[rng() % std::size(huge)];
        if (binary) {
            // at a 4-byte boundary of the records or anywhere
            size_t p = at(bytes.size() > 4 ? bytes.size() - 4 : 0);
            if (rng() % 2 == 0)
                p &= ~size_t(3);
            if (bytes.size() >= 4)
                std::memcpy(&bytes[p], &value, sizeof value);
            what = "huge " + std::to_string(value) + " at " + std::to_string(p);
        } else {
            const std::vector<size_t> found = numbers(true);
            if (found.empty())
                break;
            const size_t p = found[at(found.size())];
            bytes.replace(p, numberEnd(p) - p, std::to_string(value));
            what = "attribute " + std::to_string(value) + " at " + std::to_string(p);
        }
        break;
    }
    case 3: {   // a block repeated or lost (a sync tool's doubled or skipped write)
        const size_t from = at(bytes.size());
        const size_t length = std::min(bytes.size() - from, size_t(1 + rng() % 300));
        if (rng() % 2 == 0) {
            bytes.insert(from, bytes.substr(from, length));
            what = "repeated " + std::to_string(length) + " at " + std::to_string(from);
        } else {
            bytes.erase(from, length);
            what = "lost " + std::to_string(length) + " at " + std::to_string(from);
        }
        break;
    }
    case 4: {   // an element's number made no number, infinite, huge or empty
        static const char* const values[] = {"nan", "-nan", "inf", "-inf", "NaN", "1e309", "-1e309", "3.5e38", "1e-320",
                                             "99999999999999999999", "-2147483649", "4294967296", "", " ", "0x10",
                                             "1,5", "+", "12abc"};
        const std::vector<size_t> found = numbers(rng() % 3 == 0);
        if (found.empty())
            break;
        const size_t p = found[at(found.size())];
        const char* value = values[rng() % std::size(values)];
        bytes.replace(p, numberEnd(p) - p, value);
        what = std::string("number \"") + value + "\" at " + std::to_string(p);
        break;
    }
    case 5:
    case 6: {   // a whole element dropped or repeated: one line, or an element with all it holds
        std::vector<size_t> lines;
        for (size_t i = 0; i + 1 < bytes.size(); ++i)
            if (bytes[i] == '\n')
                lines.push_back(i + 1);
        if (lines.empty())
            break;
        const size_t first = lines[at(lines.size())];
        const size_t lineEnd = bytes.find('\n', first);
        if (lineEnd == std::string::npos)
            break;
        const std::string line = bytes.substr(first, lineEnd - first);
        const size_t indent = line.find_first_not_of(' ');
        size_t end = lineEnd + 1;
        // an element that holds others closes on the next line at its indent
        if (indent != std::string::npos && line.size() >= 2 && line.compare(indent, 2, "</") != 0 && line.back() == '>' &&
            line.find("</") == std::string::npos && line[line.size() - 2] != '/') {
            const std::string closing = "\n" + std::string(indent, ' ') + "</";
            if (const size_t c = bytes.find(closing, lineEnd); c != std::string::npos)
                end = bytes.find('\n', c + 1) == std::string::npos ? bytes.size() : bytes.find('\n', c + 1) + 1;
        }
        const std::string element = bytes.substr(first, end - first);
        if (kind == 5) {
            bytes.erase(first, end - first);
            what = "dropped " + std::to_string(element.size()) + " at " + std::to_string(first) + ": " + line;
        } else {
            bytes.insert(end, element);
            what = "repeated " + std::to_string(element.size()) + " at " + std::to_string(first) + ": " + line;
        }
        break;
    }
    default: {   // a UTF-8 sequence broken inside a text
        static const char* const broken[] = {"\xC3", "\xE2\x82", "\xFF", "\xFE\xFF", "\xC0\xAF", "\xED\xA0\x80",
                                             "\xF4\x90\x80\x80", "\x80", "\xC3(", "\xF0\x9F\x98"};
        std::vector<size_t> texts;
        for (size_t p = bytes.find("<Text"); p != std::string::npos; p = bytes.find("<Text", p + 1))
            if (const size_t gt = bytes.find('>', p); gt != std::string::npos && bytes[gt - 1] != '/')
                texts.push_back(gt + 1);
        for (size_t p = bytes.find("<Face0>"); p != std::string::npos; p = bytes.find("<Face0>", p + 1))
            texts.push_back(p + 7);
        if (texts.empty())
            break;
        const size_t p = texts[at(texts.size())];
        const size_t offset = std::min(numberEnd(p) - p, size_t(rng() % 6));
        const char* sequence = broken[rng() % std::size(broken)];
        bytes.insert(p + offset, sequence);
        what = "broken UTF-8 " + std::to_string(std::strlen(sequence)) + " bytes at " + std::to_string(p + offset);
        break;
    }
    }
    return bytes;
}

} // namespace

// Files that are no map: each is refused with one message naming it, and no document stays open.
// A named pipe is never opened: reading one waits for a writer that may never come.
TEST_F(DamagedFiles, FilesThatAreNoMapAreRefusedWithoutWaiting)
{
    const wxString picture = folder + "/picture.vlt";
    ASSERT_TRUE(wxCopyFile(wxString(VLT_RESOURCES_DIR) + "/Textures/Cartography/Dots.png", picture));
    WriteBytes(folder + "/empty.vlt", "");
    wxFileName::Mkdir(folder + "/folder.vlt", 0700);
    wxFileName::Mkdir(folder + "/folder.vltx", 0700);
    struct Case {
        const char* name;
        const char* reason;   // part of the message
    } cases[] = {{"/picture.vlt", "not a map"}, {"/empty.vlt", "empty"},
                 {"/folder.vlt", "a folder"},   {"/folder.vltx", "a folder"},
                 {"/pipe.vlt", "named pipe"},   {"/pipe.vltx", "named pipe"}};
    for (const auto [name, reason] : cases) {
        SCOPED_TRACE(name);
        const wxString path = folder + name;
        std::unique_ptr<UnwrittenPipe> pipe;
        if (wxString(name).StartsWith("/pipe"))
            pipe = std::make_unique<UnwrittenPipe>(path);
        const Outcome outcome = OpenAsTheUser(path);
        EXPECT_FALSE(outcome.opened);
        EXPECT_EQ(OpenCount(), 0u);
        ASSERT_EQ(outcome.messages.size(), 1u);
        EXPECT_TRUE(outcome.messages[0].Contains(path)) << outcome.messages[0];
        EXPECT_TRUE(outcome.messages[0].Contains(reason)) << outcome.messages[0];
        if (pipe) {
            EXPECT_EQ(pipe->Waits(), 0) << "the program waited in the open of the pipe, which without a writer "
                                           "lasts for ever";
        }
    }
}

// Odd files of the XML form a hostile or broken tool can make: entities that would grow without
// bound or read another file, elements nested far deeper than any map, the other byte order of
// UTF-16, and a name that is a loop of links. Each opens as the map it is, without the entities'
// growth or the other file's text, or is refused with one message naming it, within a bounded
// address space.
TEST_F(DamagedFiles, OddXmlFilesAreReadWithinBoundsOrRefusedOnce)
{
    const std::string dungeon = ReadBytes(wxString(VLT_RESOURCES_DIR) + "/Sample Maps/" + kSamples[1]);
    const std::string declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    const std::string title = "<MetadataTitle0></MetadataTitle0>";
    ASSERT_EQ(dungeon.compare(0, declaration.size(), declaration), 0);
    ASSERT_NE(dungeon.find(title), std::string::npos);
    const auto withTitle = [&](const std::string& doctype, const std::string& text) {
        std::string bytes = dungeon;
        bytes.replace(bytes.find(title), title.size(), "<MetadataTitle0>" + text + "</MetadataTitle0>");
        return bytes.insert(declaration.size(), doctype);
    };
    std::string laughs = "<!DOCTYPE VLT [<!ENTITY l0 \"laugh\">";
    for (int i = 1; i <= 9; ++i) {
        laughs += "<!ENTITY l" + std::to_string(i) + " \"";
        for (int j = 0; j < 10; ++j)
            laughs += "&l" + std::to_string(i - 1) + ";";
        laughs += "\">";
    }
    laughs += "]>";
    const wxString secret = folder + "/secret.txt";
    WriteBytes(secret, "a text of another file");
    const std::string external = "<!DOCTYPE VLT [<!ENTITY other SYSTEM \"file://" + secret.ToStdString() + "\">]>";
    std::string nested = dungeon, opening, closing;
    for (int i = 0; i < 20000; ++i) {
        opening += "<a>";
        closing += "</a>";
    }
    nested.insert(nested.find(title), opening + closing);
    std::string bigEndian = "\xFE\xFF";
    for (char c : dungeon)
        bigEndian += std::string{'\0', c};
    const struct {
        const char* what;
        std::string bytes;
        const char* refused;   // part of the one message, or null: the map opens
    } cases[] = {
        {"entities that grow a billion-fold", withTitle(laughs, "&l9;"), nullptr},
        {"an entity of another file", withTitle(external, "&other;"), nullptr},
        {"elements nested 20,000 deep", nested, "well-formed XML"},
        {"UTF-16 of the other byte order", bigEndian, "UTF-16"},
    };
    const wxString path = folder + "/odd.vltx";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteBytes(path, c.bytes);
        Outcome outcome;
        {
            const AddressSpaceBound bound(rlim_t(1) << 30);
            outcome = OpenAsTheUser(path);
        }
        if (c.refused != nullptr) {
            EXPECT_FALSE(outcome.opened);
            ASSERT_EQ(outcome.messages.size(), 1u);
            EXPECT_TRUE(outcome.messages[0].Contains(path)) << outcome.messages[0];
            EXPECT_TRUE(outcome.messages[0].Contains(c.refused)) << outcome.messages[0];
            EXPECT_EQ(OpenCount(), 0u);
            continue;
        }
        ASSERT_TRUE(outcome.opened) << (outcome.messages.empty() ? wxString() : outcome.messages[0]);
        EXPECT_TRUE(outcome.messages.empty()) << outcome.messages[0];
        auto* doc = dynamic_cast<CVizOdirazaDoc*>(wxDocManager::GetDocumentManager()->GetDocumentsVector().back());
        ASSERT_TRUE(doc->DoSaveDocument(folder + "/odd-saved.vltx"));
        const std::string saved = ReadBytes(folder + "/odd-saved.vltx");
        EXPECT_LT(saved.size(), dungeon.size() + 4096) << "the entities grew the map";
        EXPECT_EQ(saved.find("another file"), std::string::npos) << "the other file was read into the map";
        CloseAllDocuments();
    }

    // a name that is a loop of links: refused at once, named
    const wxString loop = folder + "/loop.vltx", back = folder + "/back.vltx";
    ASSERT_EQ(::symlink(back.fn_str(), loop.fn_str()), 0);
    ASSERT_EQ(::symlink(loop.fn_str(), back.fn_str()), 0);
    const Outcome outcome = OpenAsTheUser(loop);
    EXPECT_FALSE(outcome.opened);
    ASSERT_EQ(outcome.messages.size(), 1u);
    EXPECT_TRUE(outcome.messages[0].Contains(loop)) << outcome.messages[0];
    EXPECT_TRUE(outcome.messages[0].Contains("links that point to each other in a circle")) << outcome.messages[0];
    EXPECT_EQ(OpenCount(), 0u);
}

// Seeded damage over the map of every kind in both forms and over the shipped samples: cut short,
// bytes changed, a block repeated or lost, a number made huge.
TEST_F(DamagedFiles, SeededDamageOfTheBinaryFormOpensWholeOrIsRefusedOnce)
{
    const std::string whole = AllKindsMap("every-kind.vlt");
    ASSERT_FALSE(whole.empty());
    OpenDamagedCopies(*this, whole, true, 29u, 1000);
}

TEST_F(DamagedFiles, SeededDamageOfTheXmlFormOpensWholeOrIsRefusedOnce)
{
    const std::string whole = AllKindsMap("every-kind.vltx");
    ASSERT_FALSE(whole.empty());
    OpenDamagedCopies(*this, whole, false, 31u, 1000);
}

TEST_F(DamagedFiles, SeededDamageOfTheSamplesOpensWholeOrIsRefusedOnce)
{
    unsigned seed = 100;
    for (const char* sample : kSamples)
        OpenDamagedCopies(*this, ReadBytes(wxString(VLT_RESOURCES_DIR) + "/Sample Maps/" + sample), false, seed++, 40);
}

// Hand edits of a map's XML form in a text editor, on the dungeon sample: each opens whole, with
// the missing-font question where a face named is not installed, or is refused with one message
// that says why and asks nothing before it. A map that opens saves in both forms and opens again.
TEST_F(DamagedFiles, HandEditsOfTheXmlFormOpenWholeOrAreRefusedOnce)
{
    const std::string dungeon = ReadBytes(wxString(VLT_RESOURCES_DIR) + "/Sample Maps/" + kSamples[1]);
    const std::string city = ReadBytes(wxString(VLT_RESOURCES_DIR) + "/Sample Maps/" + kSamples[0]);
    const char* const kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    struct Edit {
        const char* what;
        const char* find;
        const char* replace;
        bool all;             // every occurrence, else the first
        const char* refused;  // part of the one message, or null: the map opens
        const std::string* sample = nullptr;   // the dungeon unless named
        const char* asked = nullptr;           // the one dialog an opened map shows, or none
    } edits[] = {
        {"an element missing", "<Show>1</Show>", "", false, nullptr},
        {"an element doubled", "<Show>0</Show>", "<Show>0</Show><Show>0</Show>", false, nullptr},
        {"two elements reordered", "<Size>4</Size>\n        <Opacity>80</Opacity>",
         "<Opacity>80</Opacity>\n        <Size>4</Size>", false, nullptr},
        {"an unknown element in a group", "<Grid>", "<Grid><Dragon/>", false, nullptr},
        // every record after it is read one place out: the guidelines' count is read from another
        // element, and the file is told as damaged, not as one without a map
        {"an unknown element before the first group", "    <Grid>", "    <Dragon>5</Dragon>\n    <Grid>", false,
         "count larger than its data"},
        {"a landmass count above the landmasses held", "<Children Ct=\"2\"/>\n    <Landmass>",
         "<Children Ct=\"3\"/>\n    <Landmass>", false, "count larger than its data", &city},
        // a path's points in its text: each told as the value it holds, not as points missing
        {"a path's coordinate not a number", "<Path c=\"18\" p=\"-300 -300 0", "<Path c=\"18\" p=\"nan -300 0",
         false, "a point that is not a number", &city},
        {"a path's coordinate infinite", "<Path c=\"18\" p=\"-300 -300 0", "<Path c=\"18\" p=\"-300 -inf 0", false,
         "a point that is not a number", &city},
        {"a path's coordinate beyond a float", "<Path c=\"18\" p=\"-300 -300 0", "<Path c=\"18\" p=\"-300 1e300 0",
         false, "a point that is not a number", &city},
        {"a path's coordinate as a word", "<Path c=\"18\" p=\"-300 -300 0", "<Path c=\"18\" p=\"-300 west 0", false,
         "a point that is not a number", &city},
        // the last list of its group: nothing after it is read out of place
        {"a tower count above the towers held", "<Children Ct=\"5\"/>\n            <WallTower>",
         "<Children Ct=\"6\"/>\n            <WallTower>", false, "count larger than its data", &city},
        // the other counted lists of a map: each refused, whether it ends its group (the loss was
        // silent) or its count reaches into the records after it
        {"a guideline count above the guidelines held", "</Prop>\n    <Children Ct=\"0\"/>",
         "</Prop>\n    <Children Ct=\"1\"/>", false, "earlier copy"},
        {"a shoreline ring count above the rings held", "</SolidFillProp>\n    <Children Ct=\"1\"/>",
         "</SolidFillProp>\n    <Children Ct=\"2\"/>", false, "earlier copy"},
        {"a note count above the notes held", "<Angle>0</Angle>\n        <Children Ct=\"0\"/>\n        <Base>",
         "<Angle>0</Angle>\n        <Children Ct=\"1\"/>\n        <Base>", false, "earlier copy"},
        {"a contour shade count above the shades held", "<Children Ct=\"10\"/>\n            <Color>4292537957",
         "<Children Ct=\"11\"/>\n            <Color>4292537957", false, "earlier copy"},
        {"a fill picture count above the pictures held",
         "<MultiImageMode>2</MultiImageMode>\n                <Children Ct=\"0\"/>",
         "<MultiImageMode>2</MultiImageMode>\n                <Children Ct=\"1\"/>", false, "earlier copy", &city},
        {"a number as a word", "<Resolution>300</Resolution>", "<Resolution>three hundred</Resolution>", true, nullptr},
        {"a flag as a word", "<Show>0</Show>", "<Show>yes</Show>", true, nullptr},
        {"sizes not a number", "<Size>2</Size>", "<Size>nan</Size>", true, nullptr},
        {"sizes infinite", "<Size>2</Size>", "<Size>inf</Size>", true, nullptr},
        {"negative sizes", "<Size>4</Size>", "<Size>-5</Size>", true, nullptr},
        {"opacity 300", "<Opacity>80</Opacity>", "<Opacity>300</Opacity>", true, nullptr},
        {"a negative map size", "<SizeWX W=\"1120\" H=\"880\"/>", "<SizeWX W=\"-5\" H=\"880\"/>", true, nullptr},
        {"a huge map size", "<SizeWX W=\"1120\" H=\"880\"/>", "<SizeWX W=\"2147483647\" H=\"2147483647\"/>", true,
         nullptr},
        {"kinds out of range", "<Type>0</Type>", "<Type>99</Type>", true, nullptr},
        {"a point not a number", "X=\"", "X=\"nan", false, nullptr},
        {"a negative count", "<Children Ct=\"10\"/>", "<Children Ct=\"-1\"/>", false, "count"},
        {"a count of 2^31 - 1", "<Children Ct=\"10\"/>", "<Children Ct=\"2147483647\"/>", false, "count"},
        {"point counts beyond their points", "c=\"", "c=\"9", true, "count"},
        {"entities", "<Face0>Arial</Face0>", "<Face0>Arial &amp; &#65;&#x42; &lt;</Face0>", false, nullptr},
        {"an undefined entity", "<Face0>Arial</Face0>", "<Face0>&unknown;</Face0>", false, nullptr},
        {"a document type with entities", kDeclaration,
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><!DOCTYPE VLT [<!ENTITY a \"aaaa\"><!ENTITY b \"&a;&a;\">]>", false,
         nullptr},
        {"another encoding declared, the text ASCII", kDeclaration,
         "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>", false, nullptr},
        // saved by an editor in Latin-1: the title's letter é is one byte, no UTF-8
        {"another encoding declared, and a text in it", "<Text0>The Drowned Crypt</Text0>",
         "<Text0>The Drowned Crypt of Ren\xE9</Text0>", false, "ISO-8859-1"},
        {"a byte order mark", kDeclaration, "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>", false, nullptr},
        {"carriage returns before the line feeds", "\n", "\r\n", true, nullptr},
        {"a group not closed", "</Grid>", "", false, "line 3"},
        // read as the oldest form, which has no guidelines nor metadata: the rest is read out of place
        {"no version", "version=\"0.27\"", "", false, "the version"},
        {"a count as a word", "<Children Ct=\"10\"/>", "<Children Ct=\"ten\"/>", false, nullptr},
        {"point counts as words", "c=\"", "c=\"ten", true, nullptr},
        {"a face not installed here", "<Face0>Arial</Face0>", "<Face0>No Such Face</Face0>", true, nullptr, nullptr,
         "Unavailable Font"},
        {"a feature's artwork not here", "<Text0>Fountain.svg</Text0>", "<Text0>Gone.svg</Text0>", true, nullptr,
         &city},
        {"a texture not here", "<Text1>Cobbles.png</Text1>", "<Text1>Gone.png</Text1>", true, nullptr, &city},
    };
    const wxString path = folder + "/edited.vltx";
    for (const Edit& e : edits) {
        SCOPED_TRACE(e.what);
        std::string text = e.sample != nullptr ? *e.sample : dungeon;
        size_t edited = 0;
        for (size_t p = text.find(e.find); p != std::string::npos; p = text.find(e.find, p + std::strlen(e.replace))) {
            text.replace(p, std::strlen(e.find), e.replace);
            ++edited;
            if (!e.all)
                break;
        }
        ASSERT_GT(edited, 0u);
        if (std::strchr(e.replace, '\xE9') != nullptr)
            text.replace(0, std::strlen(kDeclaration), "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>");
        WriteBytes(path, text);
        Outcome outcome;
        {
            const AddressSpaceBound bound(rlim_t(1) << 30);
            outcome = OpenAsTheUser(path);
        }
        if (e.refused != nullptr) {
            EXPECT_FALSE(outcome.opened);
            EXPECT_EQ(OpenCount(), 0u);
            ASSERT_EQ(outcome.messages.size(), 1u)
                << "the first: " << (outcome.messages.empty() ? wxString() : outcome.messages[0]);
            EXPECT_TRUE(IsFailureMessage(outcome.messages[0])) << outcome.messages[0];
            EXPECT_TRUE(outcome.messages[0].Contains(e.refused)) << outcome.messages[0];
            continue;
        }
        ASSERT_TRUE(outcome.opened) << (outcome.messages.empty() ? wxString() : outcome.messages.back());
        EXPECT_EQ(outcome.messages, e.asked != nullptr ? std::vector<wxString>{e.asked} : std::vector<wxString>{});
        auto* doc = dynamic_cast<CVizOdirazaDoc*>(wxDocManager::GetDocumentManager()->GetDocumentsVector().back());
        for (const char* name : {"/resaved.vlt", "/resaved.vltx"}) {
            CDialogAnswerer answers(wxID_CANCEL);
            ASSERT_TRUE(doc->DoSaveDocument(folder + name)) << name;
            CVizOdirazaDoc again;
            EXPECT_TRUE(OpenInDocument(folder + name, again).opened) << name;
        }
        CloseAllDocuments();
    }
}

// A map opened by its name alone, as from a terminal in its folder (the command line hands the name
// on as typed), whose background image has moved with it: the image is found beside the map, as
// for a map opened by its full path, and nothing is asked.
TEST_F(DamagedFiles, ArtBesideAMapOpenedByItsNameAloneIsFound)
{
    const wxString maps = folder + "/by-name";
    wxFileName::Mkdir(maps, 0700, wxPATH_MKDIR_FULL);
    {
        CVizOdirazaDoc* doc = MakeNewMap();
        CCanvasProperties canvas = doc->DocVarsGetPointer()->m_canvas.GetProperties();
        canvas.m_image.SetShow(true);
        canvas.m_image.SetFileName("/old/place/maps/sand.png");
        doc->DocVarsGetPointer()->m_canvas.SetProperties(canvas);
        ASSERT_TRUE(doc->OnSaveDocument(maps + "/coast.vltx"));
        CloseAllDocuments();
    }
    ASSERT_TRUE(wxCopyFile(wxString(VLT_RESOURCES_DIR) + "/Textures/Cartography/Dots.png", maps + "/sand.png"));
    const wxString before = wxGetCwd();
    ASSERT_TRUE(wxSetWorkingDirectory(maps));
    const Outcome outcome = OpenAsTheUser("coast.vltx");
    wxSetWorkingDirectory(before);
    ASSERT_TRUE(outcome.opened);
    EXPECT_TRUE(outcome.messages.empty()) << outcome.messages[0];
    auto* doc = dynamic_cast<CVizOdirazaDoc*>(wxDocManager::GetDocumentManager()->GetDocumentsVector().back());
    const wxString image = doc->DocVarsGetPointer()->m_canvas.GetProperties().m_image.GetFileName();
    EXPECT_TRUE(wxFileName(image).SameAs(wxFileName(maps + "/sand.png"))) << image;
    EXPECT_TRUE(wxFileName(image).IsAbsolute()) << image << ": found while the working folder was the map's";
}

// A binary map cut off exactly between two records, where a list still announces more: a map of two
// landmasses cut after the first, and an island with two children of a kind cut after the first
// (for the kind whose list the file stores last, the cut falls between two records). Each is
// refused as cut off: opened, it would show fewer landmasses or children as the whole map, and a
// save would drop the rest for good.
TEST_F(DamagedFiles, BinaryMapsCutBetweenTwoRecordsAreRefused)
{
    // a new map; with an island holding that many children of the kind when there are two landmasses
    const auto saved = [this](int landmasses, ItemType kind, int children) {
        const wxString path = folder + "/between.vlt";
        CVizOdirazaDoc* doc = MakeNewMap();
        if (doc == nullptr)
            return std::string();
        if (landmasses > 1) {
            auto* island = new CLandmassItem();
            landtest::SetRectCoast(*island, Gdiplus::RectF(100, 100, 500, 300));
            for (int i = 0; i < children; ++i)
                island->lists[kind].push_back(landtest::MakeChild(kind, Gdiplus::RectF(120.0f + 70.0f * float(i), 140, 50, 35)));
            doc->DocVarsGetPointer()->m_landmasses.push_back(island);
        }
        const bool ok = doc->OnSaveDocument(path);
        CloseAllDocuments();
        return ok ? ReadBytes(path) : std::string();
    };
    const auto refused = [this](const std::string& bytes) {
        const wxString path = folder + "/cut-between.vlt";
        WriteBytes(path, bytes);
        const Outcome outcome = OpenAsTheUser(path);
        EXPECT_FALSE(outcome.opened);
        EXPECT_EQ(OpenCount(), 0u);
        ASSERT_EQ(outcome.messages.size(), 1u);
        EXPECT_TRUE(outcome.messages[0].Contains("earlier copy")) << outcome.messages[0];
        CloseAllDocuments();
    };
    {
        SCOPED_TRACE("a landmass");
        const std::string one = saved(1, ITEM_REGION, 0), two = saved(2, ITEM_REGION, 0);
        ASSERT_GT(two.size(), one.size());
        size_t differ = 0;
        for (size_t i = 0; i < one.size(); ++i)
            differ += one[i] != two[i];
        ASSERT_LE(differ, 4u) << "the longer map is the shorter with its landmass count changed, and the island";
        refused(two.substr(0, one.size()));
    }
    for (ItemType kind : landtest::HeldKinds()) {
        SCOPED_TRACE(kind);
        const std::string one = saved(2, kind, 1), two = saved(2, kind, 2);
        ASSERT_GT(two.size(), one.size());
        refused(two.substr(0, one.size()));
    }
}

// The shipped samples in the XML form they ship in and in the binary form the program saves them
// in. Each read whole saves to the bytes it was read from. Seeded damage of either form, and files
// that are empty or of another format under a map's name, opened while another map is shown: each
// is refused with one message that leaves the shown map as it was, or opens a sound map, one whose
// save opens again and saves to the same bytes.
TEST_F(DamagedFiles, DamagedSamplesInBothFormsOpenSoundOrLeaveTheShownMapAsItWas)
{
    auto* manager = wxDocManager::GetDocumentManager();
    // a map's bytes once opened in a document of its own and saved in the form of the name
    const auto savedAgain = [this](const wxString& path, const char* name) {
        CVizOdirazaDoc doc;
        if (!OpenInDocument(path, doc).opened)
            return std::string("(refused)");
        CDialogAnswerer answers(wxID_CANCEL);
        return doc.DoSaveDocument(folder + name) ? ReadBytes(folder + name) : std::string("(not saved)");
    };
    struct Form {
        std::string sample;
        bool binary;
        std::string bytes;
    };
    std::vector<Form> forms;
    for (const char* sample : kSamples) {
        SCOPED_TRACE(sample);
        WriteBytes(folder + "/sample.vltx", ReadBytes(wxString(VLT_RESOURCES_DIR) + "/Sample Maps/" + sample));
        for (const char* name : {"/sample.vltx", "/sample.vlt"}) {
            CVizOdirazaDoc doc;
            ASSERT_TRUE(OpenInDocument(folder + "/sample.vltx", doc).opened);
            CDialogAnswerer answers(wxID_CANCEL);
            ASSERT_TRUE(doc.DoSaveDocument(folder + name));
        }
        for (const bool binary : {false, true}) {
            const char* name = binary ? "/sample.vlt" : "/sample.vltx";
            const std::string bytes = ReadBytes(folder + name);
            ASSERT_EQ(bytes.compare(0, 6, "VLTBIN") == 0, binary) << name;
            EXPECT_EQ(FirstDifference(savedAgain(folder + name, binary ? "/again.vlt" : "/again.vltx"), bytes), "")
                << "the sample saved opens again to the same bytes (" << name << ")";
            forms.push_back({sample, binary, bytes});
        }
    }

    // the map shown meanwhile: the dungeon, opened as the user opens it
    WriteBytes(folder + "/shown.vltx", forms[2].bytes);
    ASSERT_TRUE(OpenAsTheUser(folder + "/shown.vltx").opened);
    auto* shown = dynamic_cast<CVizOdirazaDoc*>(manager->GetDocumentsVector().back());
    const std::vector<std::uint8_t> shownBytes = FileFormBytes(shown->DocVarsGetPointer());

    // Opens the bytes as the user opens a map, and checks the outcome.
    const auto open = [&](const std::string& bytes, const char* name) {
        const wxString path = folder + name;
        WriteBytes(path, bytes);
        Outcome outcome;
        {
            const AddressSpaceBound bound(rlim_t(1) << 30);
            outcome = OpenAsTheUser(path);
        }
        if (!outcome.opened) {
            ASSERT_EQ(outcome.messages.size(), 1u) << "a refused file is told once";
            ASSERT_TRUE(IsFailureMessage(outcome.messages[0])) << outcome.messages[0];
            ASSERT_TRUE(outcome.messages[0].Contains("earlier copy") || outcome.messages[0].Contains(kNewerVersion) ||
                        outcome.messages[0].Contains("holds no map"))
                << "the message says what to do: " << outcome.messages[0];
            ASSERT_EQ(manager->GetDocumentsVector().size(), 1u);
            ASSERT_EQ(manager->GetDocumentsVector()[0], shown);
            ASSERT_FALSE(shown->IsModified());
            return;
        }
        ASSERT_EQ(outcome.Failures(), 0u) << "a map that opens was told the user as unreadable";
        ASSERT_EQ(manager->GetDocumentsVector().size(), 2u);
        auto* doc = dynamic_cast<CVizOdirazaDoc*>(manager->GetDocumentsVector().back());
        ASSERT_NE(doc, shown);
        const char* resaved = wxString(name).EndsWith(".vlt") ? "/resaved.vlt" : "/resaved.vltx";
        {
            CDialogAnswerer answers(wxID_CANCEL);
            ASSERT_TRUE(doc->DoSaveDocument(folder + resaved));
        }
        manager->CloseDocument(doc, true);
        const std::string saved = ReadBytes(folder + resaved);
        ASSERT_EQ(FirstDifference(savedAgain(folder + resaved, wxString(resaved).EndsWith(".vlt") ? "/again.vlt"
                                                                                                   : "/again.vltx"),
                                  saved),
                  "")
            << "the map opened saves to bytes that open again to the same bytes";
    };

    // files that are no map of these, under a map's name
    {
        const std::string png = ReadBytes(wxString(VLT_RESOURCES_DIR) + "/Textures/Cartography/Dots.png");
        const std::string svg = "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" "
                                "height=\"10\"><rect width=\"5\" height=\"5\"/></svg>\n";
        std::string utf16 = "\xFF\xFE";
        for (char c : forms[0].bytes.substr(0, 400))
            utf16 += std::string{c, '\0'};
        const struct {
            const char* what;
            std::string bytes;
            const char* name;
            const char* refused;   // part of the one message, or null: it opens
        } others[] = {
            {"zero bytes", "", "/other.vlt", "empty"},
            {"zero bytes", "", "/other.vltx", "empty"},
            {"a picture", png, "/other.vlt", "not a map"},
            {"a picture", png, "/other.vltx", "not a map"},
            {"a vector drawing", svg, "/other.vltx", "not a map"},
            {"a vector drawing", svg, "/other.vlt", "not a map"},
            {"a compressed file", std::string("\x1F\x8B\x08\x00\x00\x00\x00\x00\x00\x03", 10) + forms[0].bytes.substr(0, 200),
             "/other.vltx", "not a map"},
            {"plain text", "Harrowford, the city on the river\n", "/other.vltx", "not a map"},
            {"four bytes", std::string("\x05\x00\x00\x00", 4), "/other.vlt", "not a map"},
            {"a small number then text", std::string("\x05\x00\x00\x00", 4) + "abcdefghijkl", "/other.vlt", "not a map"},
            {"the XML form in UTF-16", utf16, "/other.vltx", "UTF-16"},
            {"the XML form under the binary's name", forms[0].bytes, "/other.vlt", nullptr},
            {"the binary form under the XML's name", forms[1].bytes, "/other.vltx", nullptr},
            {"the binary header alone", forms[1].bytes.substr(0, 24), "/other.vlt", "cut off"},
        };
        for (const auto& other : others) {
            SCOPED_TRACE(testing::Message() << other.what << " as " << other.name);
            WriteBytes(folder + other.name, other.bytes);
            const Outcome outcome = OpenAsTheUser(folder + other.name);
            EXPECT_EQ(outcome.opened, other.refused == nullptr);
            if (other.refused == nullptr) {
                EXPECT_TRUE(outcome.messages.empty());
                if (outcome.opened)
                    manager->CloseDocument(manager->GetDocumentsVector().back(), true);
                continue;
            }
            ASSERT_EQ(outcome.messages.size(), 1u);
            EXPECT_TRUE(IsFailureMessage(outcome.messages[0])) << outcome.messages[0];
            EXPECT_TRUE(outcome.messages[0].Contains(other.refused)) << outcome.messages[0];
            ASSERT_EQ(manager->GetDocumentsVector().size(), 1u);
            EXPECT_EQ(manager->GetDocumentsVector()[0], shown);
        }
    }

    // seeded damage: each form of each sample with seeds of its own
    const struct {
        size_t form;
        unsigned seed;
        int copies;
    } runs[] = {{0, 401u, 150}, {1, 402u, 150}, {2, 403u, 150}, {3, 404u, 150}, {4, 405u, 150}, {5, 406u, 150}};
    for (const auto& run : runs) {
        const Form& form = forms[run.form];
        std::mt19937 rng(run.seed);
        for (int i = 0; i < run.copies; ++i) {
            std::string what;
            const std::string bytes = RealDamage(form.bytes, form.binary, rng, what);
            SCOPED_TRACE(testing::Message() << form.sample << (form.binary ? " binary" : " XML") << ", seed "
                                            << run.seed << " copy " << i << ": " << what);
            open(bytes, form.binary ? "/damaged.vlt" : "/damaged.vltx");
            if (HasFatalFailure())
                return;
        }
    }
    EXPECT_EQ(FileFormBytes(shown->DocVarsGetPointer()), shownBytes) << "the map shown meanwhile is as it was";
}

// A map whose landmass count, the last count of the file, was damaged to fewer than it stores: the
// landmasses after the count are there still. Opened, the map would show fewer landmasses as the
// whole map, and a save would drop the rest for good; it is refused as damaged. The City sample
// stores two landmasses; its count set to one, in either form.
TEST_F(DamagedFiles, LandmassesBeyondTheirCountAreRefused)
{
    auto* manager = wxDocManager::GetDocumentManager();
    const std::string city = ReadBytes(wxString(VLT_RESOURCES_DIR) + "/Sample Maps/" + kSamples[0]);
    const std::string count = "\n    <Children Ct=\"2\"/>\n    <Landmass>";
    ASSERT_EQ(std::count(city.begin(), city.end(), '\0'), 0);
    const size_t at = city.find(count);
    ASSERT_NE(at, std::string::npos);
    std::string fewer = city;
    fewer.replace(at, count.size(), "\n    <Children Ct=\"1\"/>\n    <Landmass>");
    // the binary form: the sample saved whole, and with its island taken away; the bytes where the
    // two differ before the island's record are the count
    std::string whole, one;
    for (std::string* bytes : {&whole, &one}) {
        WriteBytes(folder + "/city.vltx", city);
        CVizOdirazaDoc doc;
        ASSERT_TRUE(OpenInDocument(folder + "/city.vltx", doc).opened);
        CDocVars* vars = doc.DocVarsGetPointer();
        ASSERT_EQ(vars->m_landmasses.size(), 2u);
        if (bytes == &one) {
            delete vars->m_landmasses.back();
            vars->m_landmasses.pop_back();
        }
        ASSERT_TRUE(doc.DoSaveDocument(folder + "/city.vlt"));
        *bytes = ReadBytes(folder + "/city.vlt");
    }
    ASSERT_GT(whole.size(), one.size());
    std::string fewerBinary = whole;
    size_t differ = 0;
    for (size_t i = 0; i < one.size(); ++i)
        if (whole[i] != one[i]) {
            fewerBinary[i] = one[i];
            ++differ;
        }
    ASSERT_GE(differ, 1u);
    ASSERT_LE(differ, 4u) << "the two differ in the count alone before the island";
    for (const auto& [bytes, name] : {std::pair{fewer, "/fewer.vltx"}, std::pair{fewerBinary, "/fewer.vlt"}}) {
        SCOPED_TRACE(name);
        WriteBytes(folder + name, bytes);
        const Outcome outcome = OpenAsTheUser(folder + name);
        EXPECT_FALSE(outcome.opened) << "the map opened with one landmass of its two";
        EXPECT_EQ(manager->GetDocumentsVector().size(), 0u);
        EXPECT_EQ(outcome.messages.size(), 1u);
        EXPECT_EQ(outcome.Failures(), 1u);
        for (const wxString& message : outcome.messages)
            EXPECT_TRUE(message.Contains("earlier copy")) << message;
        CloseAllDocuments();
    }
}

// A map size no map can have, in the Overland sample, whose wind rose reaches to the map's edges:
// each opens, with a size the program can make, and its save opens again to the same bytes. At a
// side of 2^31 the wind rose's reach was remade from a size beyond a float's whole numbers, and it
// moved by a few hundred pixels at every open and save.
TEST_F(DamagedFiles, MapSizesNoMapCanHaveOpenAtTheNearestItCan)
{
    auto* manager = wxDocManager::GetDocumentManager();
    const std::string overland = ReadBytes(wxString(VLT_RESOURCES_DIR) + "/Sample Maps/" + kSamples[2]);
    const std::string size = "<SizeWX W=\"1400\" H=\"950\"/>";
    ASSERT_NE(overland.find(size), std::string::npos);
    const struct {
        const char* attributes;
        wxSize opened;
    } cases[] = {
        {"W=\"2147483647\" H=\"2147483647\"", wxSize(20000, 20000)},
        {"W=\"20001\" H=\"950\"", wxSize(20000, 950)},
        {"W=\"1400\" H=\"-2147483648\"", wxSize(1400, 1)},
        {"W=\"0\" H=\"0\"", wxSize(1, 1)},
        {"W=\"20000\" H=\"1\"", wxSize(20000, 1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attributes);
        std::string text = overland;
        for (size_t p = text.find(size); p != std::string::npos; p = text.find(size, p + 1))
            text.replace(p, size.size(), std::string("<SizeWX ") + c.attributes + "/>");
        WriteBytes(folder + "/sized.vltx", text);
        const Outcome outcome = OpenAsTheUser(folder + "/sized.vltx");
        ASSERT_TRUE(outcome.opened);
        EXPECT_TRUE(outcome.messages.empty());
        auto* doc = dynamic_cast<CVizOdirazaDoc*>(manager->GetDocumentsVector().back());
        const wxSize opened = doc->DocVarsGetPointer()->m_mapProperties.m_size;
        EXPECT_EQ(wxString::Format("%d x %d", opened.x, opened.y), wxString::Format("%d x %d", c.opened.x, c.opened.y));
        std::string saved[3];
        for (std::string& bytes : saved) {
            CDialogAnswerer answers(wxID_CANCEL);
            ASSERT_TRUE(doc->DoSaveDocument(folder + "/sized-again.vltx"));
            CloseAllDocuments();
            bytes = ReadBytes(folder + "/sized-again.vltx");
            ASSERT_TRUE(OpenAsTheUser(folder + "/sized-again.vltx").opened);
            doc = dynamic_cast<CVizOdirazaDoc*>(manager->GetDocumentsVector().back());
        }
        CloseAllDocuments();
        EXPECT_EQ(FirstDifference(saved[1], saved[0]), "") << "saved, opened and saved again";
        EXPECT_EQ(FirstDifference(saved[2], saved[1]), "") << "and once more";
    }
}

// Label font sizes no label can have, in the rooms of the Dungeon sample: the map opens and its
// first render draws, and no size reaches the graphics libraries, which answer one below zero (or
// too large to be a whole number of their units) with a critical warning and no text.
TEST_F(DamagedFiles, LabelSizesNoLabelCanHaveReachNoGraphicsLibrary)
{
    const std::string dungeon = ReadBytes(wxString(VLT_RESOURCES_DIR) + "/Sample Maps/" + kSamples[1]);
    for (const char* size : {"-30", "-0.5", "0", "1e31", "3e38", "-3e38"}) {
        SCOPED_TRACE(size);
        std::string text = dungeon;
        size_t edited = 0;
        for (size_t p = text.find("<LabelProp>"); p != std::string::npos; p = text.find("<LabelProp>", p + 1)) {
            const size_t font = text.find("<FontProp>", p);
            const size_t from = text.find("<Size>", font) + 6;
            const size_t to = text.find("</Size>", from);
            text.replace(from, to - from, size);
            ++edited;
        }
        ASSERT_GT(edited, 0u);
        WriteBytes(folder + "/labels.vltx", text);
        const PangoCriticals criticals;
        const Outcome outcome = OpenAsTheUser(folder + "/labels.vltx");
        EXPECT_TRUE(outcome.opened);
        EXPECT_EQ(criticals.Count(), 0) << "a size reached the text library";
        CloseAllDocuments();
    }
}
