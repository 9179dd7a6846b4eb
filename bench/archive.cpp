// Storing and loading an archive of 1,000,000 mixed values and 10,000 paths of 200 points in the
// binary file, XML file and memory forms, in MB/s of the form's own bytes. References measured in
// the same run: tinyxml2 alone parsing the same document, printing it, and building it (a deep
// copy) and printing it; memcpy of the memory form's bytes. The ratios are printed at the end.
// Files go to /dev/shm when it exists, so that the disc does not dominate the figures. The C
// library keeps freed memory, and every benchmark runs once before it is timed: otherwise the page
// faults of a fresh heap (very costly on virtual machines) decide the figures, not the code.
#include <benchmark/benchmark.h>
#include "RatioReporter.h"
#include <malloc.h>
#include <tinyxml2.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>
#include <unistd.h>
#include <wx/gdicmn.h>
#include "gdiplus/GraphicsPath.h"
#include "archive/files/XMLArchive.h"
#include "properties/PropertyEnums.h"

namespace {

using A = XMLAttributeVLT;

// Must stay a multiple of GroupSize, and GroupSize a multiple of ten: Serialize walks whole groups
// of two ten-value rounds, 1,000,000 / 20 = 50,000 groups and 100,000 rounds, and Resize makes
// room for exactly that many rounds.
constexpr int ValueCount = 1000000;
constexpr int GroupSize = 20;
constexpr int PathCount = 10000;
// Must be of the form 3n + 2, because Fill makes one start point, n Bezier segments of three
// points each and one line end: 1 + 66 * 3 + 1 = 200.
constexpr int PathPoints = 200;

// The values of the workload, in the order they are stored: ten kinds in turn, twenty values per
// object group, five of them inside a property group.
struct Workload
{
    // Packed bits, whose elements are no real bool objects; Serialize therefore loads each flag
    // through a local bool.
    std::vector<bool> flags;
    std::vector<int> ints;
    // Two per round: entry 2k is stored as the opacity of round k, entry 2k + 1 as its scale.
    std::vector<double> doubles;
    std::vector<Gdiplus::Color> colors;
    std::vector<wxString> strings;
    std::vector<Gdiplus::PointF> points;
    std::vector<wxSize> sizes;
    std::vector<BlendMode> enums;
    std::vector<unsigned long long> bigs;
    // Owned: ClearPaths deletes them, both from the destructor and before a load.
    std::vector<Gdiplus::GraphicsPath*> paths;

    Workload() = default;
    // A copy would hold the same path pointers, and both destructors would delete them.
    Workload(const Workload&) = delete;
    ~Workload() { ClearPaths(); }
    void ClearPaths()
    {
        for (auto* p : paths)
            delete p;
        paths.clear();
    }

    void Resize()
    {
        // One entry per round, so 100,000; the nine vectors give ten values a round because
        // doubles has two.
        const size_t n = ValueCount / 10;
        flags.resize(n);
        ints.resize(n);
        doubles.resize(2 * n);
        colors.resize(n);
        strings.resize(n);
        points.resize(n);
        sizes.resize(n);
        enums.resize(n);
        bigs.resize(n);
    }

    void Fill()
    {
        Resize();
        // The fixed seed gives the same workload on every run of a build, so figures of different
        // runs compare. An added or moved draw changes all values drawn after it.
        std::mt19937 random(7);
        std::uniform_real_distribution<float> coordinate(0, 4000);
        std::uniform_int_distribution<int> anyInt(-100000, 100000);
        for (size_t i = 0; i < flags.size(); ++i) {
            flags[i] = (i % 3) == 0;
            ints[i] = anyInt(random);
            doubles[2 * i] = coordinate(random) / 7.0;
            doubles[2 * i + 1] = static_cast<double>(i % 100) / 4.0;
            // The alpha byte is forced to FF, so every colour is opaque and only red, green and
            // blue vary.
            colors[i] = Gdiplus::Color(0xFF000000u | static_cast<unsigned>(random()));
            // Every 17th string (5,883 of 100,000) has a character outside ASCII, so the text
            // conversion is measured on both sorts. The literal is split after \x9F because the e
            // that follows is a hexadecimal digit and would be read as part of the escape.
            strings[i] = (i % 17 == 0) ? wxString::FromUTF8("Stra\xC3\x9F" "e ") << i : wxString::Format("Label %zu", i);
            points[i] = Gdiplus::PointF(coordinate(random), coordinate(random));
            sizes[i] = wxSize(anyInt(random), anyInt(random));
            enums[i] = BlendMode(i % 5);
            // Two 32-bit draws fill the upper and the lower half, so the whole 64-bit range
            // occurs.
            bigs[i] = (static_cast<unsigned long long>(random()) << 32) | random();
        }
        std::vector<Gdiplus::PointF> pts(PathPoints);
        std::vector<std::uint8_t> types(PathPoints);
        for (int p = 0; p < PathCount; ++p) {
            // a start, 66 Bezier segments and a closing line
            for (int i = 0; i < PathPoints; ++i) {
                pts[static_cast<size_t>(i)] = Gdiplus::PointF(coordinate(random), coordinate(random));
                types[static_cast<size_t>(i)] = i == 0 ? 0 : 3;
            }
            // Point type 1 (line) with the close flag 0x80. It replaces the type 3 the loop gave
            // the last point, which leaves 198 Bezier points, a whole number of segments.
            types[PathPoints - 1] = 0x81;
            paths.push_back(new Gdiplus::GraphicsPath(pts.data(), types.data(), PathPoints));
            // A path that did not take the arrays as given would make the workload smaller than
            // the figures claim, so the run stops here.
            if (paths.back()->GetPointCount() != PathPoints)
                std::abort();
        }
    }

    // One walk serves both directions, chosen by the archive. The storing and the loading branch
    // must name the same attributes in the same order and open and close the same groups; a change
    // to one needs the same change in the other.
    void Serialize(CXMLArchive& ar)
    {
        const bool storing = ar.IsStoring();
        if (!storing) {
            // The loads below write into existing elements, so the vectors get their full size
            // first. The paths are appended instead, so old ones must go or they would stay in
            // front of the loaded ones.
            Resize();
            ClearPaths();
        }
        size_t k = 0;   // index of the ten-value round
        ar.StartMapGroup();
        for (int v = 0; v < ValueCount; v += GroupSize) {
            // The item type cycles through 1 to 30: v = 0 gives 1, v = 580 gives 30 and v = 600
            // gives 1 again.
            ar.StartObjectGroup(static_cast<ItemType>(1 + (v / GroupSize) % 30));
            // k goes on across the groups while j starts afresh: the group at v = 20 stores rounds
            // 2 and 3.
            for (int j = 0; j < GroupSize; j += 10, ++k) {
                // Only the second round of a group opens a property group; it closes after the
                // text, so values 10 to 14 lie inside it and 15 to 19 in the object group again.
                if (j == 10)
                    ar.StartPropertyGroup(PROPGROUP_OUTLINE);
                if (storing) {
                    ar.AddAttribute(A::Show, static_cast<bool>(flags[k]));
                    ar.AddAttribute(A::Level, ints[k]);
                    ar.AddAttribute(A::Opacity, doubles[2 * k]);
                    ar.AddAttribute(A::Color, colors[k]);
                    ar.AddAttribute(A::Text, strings[k], 0);
                    if (j == 10)
                        ar.EndPropertyGroup();
                    ar.AddAttribute(A::Position, points[k]);
                    ar.AddAttribute(A::SizeWX, sizes[k]);
                    ar.AddAttribute(A::ColorBlendMode, enums[k]);
                    ar.AddAttribute(A::GroupId, bigs[k]);
                    ar.AddAttribute(A::Scale, doubles[2 * k + 1]);
                } else {
                    // A reference to bool cannot bind to an element of flags, hence the detour.
                    bool b = false;
                    ar.LoadAttribute(A::Show, b);
                    flags[k] = b;
                    ar.LoadAttribute(A::Level, ints[k]);
                    ar.LoadAttribute(A::Opacity, doubles[2 * k]);
                    ar.LoadAttribute(A::Color, colors[k]);
                    ar.LoadAttribute(A::Text, strings[k], 0);
                    if (j == 10)
                        ar.EndPropertyGroup();
                    ar.LoadAttribute(A::Position, points[k]);
                    ar.LoadAttribute(A::SizeWX, sizes[k]);
                    ar.LoadAttribute(A::ColorBlendMode, enums[k]);
                    ar.LoadAttribute(A::GroupId, bigs[k]);
                    ar.LoadAttribute(A::Scale, doubles[2 * k + 1]);
                }
            }
            ar.EndObjectGroup();
        }
        // Closes the map group; the same call ends object, map and list groups, so the calls must
        // stay paired with the starts.
        ar.EndObjectGroup();
        ar.StartListGroup();
        if (storing) {
            for (auto* p : paths)
                ar.SavePathToArchive(p);
        } else {
            // The number of paths is not written by this walk, so the load relies on the constant
            // that Fill used.
            for (int p = 0; p < PathCount; ++p) {
                Gdiplus::GraphicsPath* path = nullptr;
                ar.LoadPathFromArchive(&path);
                // From here the workload owns the loaded path and deletes it.
                paths.push_back(path);
            }
        }
        ar.EndObjectGroup();
    }
};

// What all benchmarks share: the filled workload, its two stored files, its memory form, and the
// byte counts that the MB/s figures are based on. It is built once by Data(), and the load
// benchmarks read what it stored.
struct Fixture
{
    Workload data;
    std::string folder;
    std::vector<std::uint8_t> memory;
    size_t binaryBytes = 0, xmlBytes = 0;

    Fixture()
    {
        ULONG_PTR token = 0;
        Gdiplus::GdiplusStartupInput input;
        // Comes before Fill, since GDI+ has to be started before paths are made.
        GdiplusStartup(&token, &input, nullptr);
        std::string base = std::filesystem::exists("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path().string();
        std::string pattern = base + "/vlt-bench-XXXXXX";
        // mkdtemp writes the unique name over the X's in place, so pattern holds the real folder
        // only after this call.
        if (!::mkdtemp(pattern.data()))
            std::abort();
        folder = pattern;
        data.Fill();
        Store(Path("map.vlt"));
        Store(Path("map.vltx"));
        // Read after Store has closed each archive, when the files are complete.
        binaryBytes = std::filesystem::file_size(Path("map.vlt"));
        xmlBytes = std::filesystem::file_size(Path("map.vltx"));
        CXMLArchive ar(memory, true);
        data.Serialize(ar);
        ar.Close();
    }
    // Also takes away the files the benchmarks wrote beside the fixture's own.
    ~Fixture() { std::filesystem::remove_all(folder); }
    std::string Path(const char* name) const { return folder + "/" + name; }
    void Store(const std::string& path)
    {
        CXMLArchive ar(wxString::FromUTF8(path), VLT_FILE_XML, true);
        data.Serialize(ar);
        // A store that failed must not be reported as a fast one, so it ends the run.
        if (!ar.Close())
            std::abort();
    }
};

Fixture& Data()
{
    // Built at the first call and destroyed at normal exit, which removes the folder; std::abort
    // skips that and leaves the folder behind.
    static Fixture fixture;
    return fixture;
}

void StoreFile(benchmark::State& state, const char* name, size_t bytes)
{
    Fixture& f = Data();
    // The untimed first round. The callers pass a name other than the fixture's map files, so
    // those stay as they are for the load benchmarks.
    f.Store(f.Path(name));
    for (auto _ : state)
        f.Store(f.Path(name));
    // The size comes from the fixture's file, which was stored from the same data.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

void LoadFile(benchmark::State& state, const char* name, size_t bytes)
{
    Fixture& f = Data();
    const wxString path = wxString::FromUTF8(f.Path(name));
    auto load = [&] {
        Workload loaded;
        CXMLArchive ar(path, GetVLTFileType(path), false);
        loaded.Serialize(ar);
        if (!ar.Close())
            std::abort();
    };
    load();
    for (auto _ : state) {
        // Made anew and destroyed within each iteration, so the time includes allocating the
        // vectors and freeing the 10,000 paths, as the tinyxml2 parse includes freeing its
        // document.
        Workload loaded;
        CXMLArchive ar(path, GetVLTFileType(path), false);
        loaded.Serialize(ar);
        if (!ar.Close())
            std::abort();
        // Makes the loaded values count as used, so that the compiler cannot drop the work.
        benchmark::DoNotOptimize(loaded.ints.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

void BM_BinaryStore(benchmark::State& state) { StoreFile(state, "out.vlt", Data().binaryBytes); }
void BM_BinaryLoad(benchmark::State& state) { LoadFile(state, "map.vlt", Data().binaryBytes); }
void BM_XmlStore(benchmark::State& state) { StoreFile(state, "out.vltx", Data().xmlBytes); }
void BM_XmlLoad(benchmark::State& state) { LoadFile(state, "map.vltx", Data().xmlBytes); }

void BM_MemoryStore(benchmark::State& state)
{
    Fixture& f = Data();
    std::vector<std::uint8_t> buffer;   // kept between snapshots, as the undo manager keeps it
    {
        // The untimed first round; the block ends this archive before the timed ones use the
        // buffer.
        CXMLArchive ar(buffer, true);
        f.data.Serialize(ar);
    }
    for (auto _ : state) {
        CXMLArchive ar(buffer, true);
        f.data.Serialize(ar);
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.memory.size()));
}

void BM_MemoryLoad(benchmark::State& state)
{
    Fixture& f = Data();
    {
        Workload loaded;
        CXMLArchive ar(f.memory, false);
        loaded.Serialize(ar);
    }
    for (auto _ : state) {
        Workload loaded;
        CXMLArchive ar(f.memory, false);
        loaded.Serialize(ar);
        benchmark::DoNotOptimize(loaded.ints.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.memory.size()));
}

void BM_RefMemcpy(benchmark::State& state)
{
    Fixture& f = Data();
    // The constructor zeroes the buffer and so touches its pages; no separate warm-up copy is
    // needed.
    std::vector<std::uint8_t> copy(f.memory.size());
    for (auto _ : state) {
        std::memcpy(copy.data(), f.memory.data(), f.memory.size());
        benchmark::DoNotOptimize(copy.data());
        // Makes the compiler treat the copied bytes as read, so each iteration's memcpy is kept.
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.memory.size()));
}

void BM_RefTinyxml2Parse(benchmark::State& state)
{
    Fixture& f = Data();
    {
        tinyxml2::XMLDocument warm;
        warm.LoadFile(f.Path("map.vltx").c_str());
    }
    for (auto _ : state) {
        // A fresh document each time: reading the file, parsing it and freeing the tree are all
        // timed.
        tinyxml2::XMLDocument doc;
        if (doc.LoadFile(f.Path("map.vltx").c_str()) != tinyxml2::XML_SUCCESS)
            std::abort();
        benchmark::DoNotOptimize(doc.RootElement());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.xmlBytes));
}

void BM_RefTinyxml2Print(benchmark::State& state)
{
    Fixture& f = Data();
    // Parsed once outside the loop, so only printing the finished tree to the file is timed.
    tinyxml2::XMLDocument doc;
    doc.LoadFile(f.Path("map.vltx").c_str());
    const std::string out = f.Path("ref.vltx");
    doc.SaveFile(out.c_str());
    for (auto _ : state)
        if (doc.SaveFile(out.c_str()) != tinyxml2::XML_SUCCESS)
            std::abort();
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.xmlBytes));
}

// Builds in target, below to, the nodes below from: element by element with their attributes and
// text, through the calls a builder of the document makes.
void BuildLike(tinyxml2::XMLDocument& target, const tinyxml2::XMLNode* from, tinyxml2::XMLNode* to)
{
    // Recurses one level per element. Nodes other than elements and declarations, such as
    // comments, are passed over; text is copied through its parent element.
    for (const tinyxml2::XMLNode* n = from->FirstChild(); n; n = n->NextSibling()) {
        if (const tinyxml2::XMLElement* e = n->ToElement()) {
            tinyxml2::XMLElement* c = target.NewElement(e->Name());
            for (const tinyxml2::XMLAttribute* a = e->FirstAttribute(); a; a = a->Next())
                c->SetAttribute(a->Name(), a->Value());
            to->InsertEndChild(c);
            // An element that begins with text gets that text alone, and any further children are
            // not visited; all others, empty ones included, go through the recursion.
            if (e->FirstChild() && e->FirstChild()->ToText())
                c->SetText(e->GetText());
            else
                BuildLike(target, e, c);
        } else if (n->ToDeclaration()) {
            // Without an argument tinyxml2 makes its standard declaration; the source's own
            // wording is not copied.
            to->InsertEndChild(target.NewDeclaration());
        }
    }
}

void BM_RefTinyxml2BuildPrint(benchmark::State& state)
{
    Fixture& f = Data();
    tinyxml2::XMLDocument doc;
    doc.LoadFile(f.Path("map.vltx").c_str());
    const std::string out = f.Path("ref.vltx");
    {
        tinyxml2::XMLDocument warm;
        BuildLike(warm, &doc, &warm);
    }
    for (auto _ : state) {
        // Building, printing and freeing the copy are all timed; the source document stays outside
        // the loop.
        tinyxml2::XMLDocument built;
        BuildLike(built, &doc, &built);
        if (built.SaveFile(out.c_str()) != tinyxml2::XML_SUCCESS)
            std::abort();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.xmlBytes));
}

// Seconds each benchmark is run for at least, so that slow steps get several iterations.
constexpr double MinTime = 2.0;

} // namespace

// All share one unit because the ratios divide the reported times as they are. UseRealTime bases
// the iteration count and the MB/s on elapsed time. The reporter's keys leave out the suffixes
// these options add to the printed names, so main looks benchmarks up by function name.
BENCHMARK(BM_BinaryStore)->Unit(benchmark::kMillisecond)->MinTime(MinTime)->UseRealTime();
BENCHMARK(BM_BinaryLoad)->Unit(benchmark::kMillisecond)->MinTime(MinTime)->UseRealTime();
BENCHMARK(BM_XmlStore)->Unit(benchmark::kMillisecond)->MinTime(MinTime)->UseRealTime();
BENCHMARK(BM_XmlLoad)->Unit(benchmark::kMillisecond)->MinTime(MinTime)->UseRealTime();
BENCHMARK(BM_MemoryStore)->Unit(benchmark::kMillisecond)->MinTime(MinTime)->UseRealTime();
BENCHMARK(BM_MemoryLoad)->Unit(benchmark::kMillisecond)->MinTime(MinTime)->UseRealTime();
BENCHMARK(BM_RefMemcpy)->Unit(benchmark::kMillisecond)->MinTime(MinTime)->UseRealTime();
BENCHMARK(BM_RefTinyxml2Parse)->Unit(benchmark::kMillisecond)->MinTime(MinTime)->UseRealTime();
BENCHMARK(BM_RefTinyxml2Print)->Unit(benchmark::kMillisecond)->MinTime(MinTime)->UseRealTime();
BENCHMARK(BM_RefTinyxml2BuildPrint)->Unit(benchmark::kMillisecond)->MinTime(MinTime)->UseRealTime();

int main(int argc, char** argv)
{
    // Freed memory at the top of the heap goes back to the system only beyond 1 GiB, and blocks
    // below 32 MiB come from the heap instead of mappings of their own, which would be unmapped
    // when freed. Set before the workload is allocated.
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    benchmark::Initialize(&argc, argv);
    Data();   // build the workload before timing
    std::printf("binary form %.1f MB, XML form %.1f MB, memory form %.1f MB\n", Data().binaryBytes / 1e6,
                Data().xmlBytes / 1e6, Data().memory.size() / 1e6);
    CRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nratios of times (lower is better)\n");
    // A pair is printed only when both of its benchmarks ran, so a filter on the command line
    // shortens this list. The names must match the functions registered above, or the line
    // silently disappears.
    reporter.PrintRatio("XML load / tinyxml2 parse", "BM_XmlLoad", "BM_RefTinyxml2Parse");
    reporter.PrintRatio("XML store / tinyxml2 print", "BM_XmlStore", "BM_RefTinyxml2Print");
    reporter.PrintRatio("XML store / tinyxml2 build and print", "BM_XmlStore", "BM_RefTinyxml2BuildPrint");
    reporter.PrintRatio("memory store / memcpy", "BM_MemoryStore", "BM_RefMemcpy");
    reporter.PrintRatio("memory load / memcpy", "BM_MemoryLoad", "BM_RefMemcpy");
    benchmark::Shutdown();
    return 0;
}
