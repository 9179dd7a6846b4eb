// Damaged binary files of the map of every kind: each variant of its stored bytes (bytes changed,
// coordinates made huge, negative or not numbers, counts made huge, the file cut short) is read
// and drawn once the way a document's first render draws it, in a forked child, so that a crash
// or a hang is a failure that names the variant's seed.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <random>
#include <sstream>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "items/landmass/AllKindsMap.h"

using namespace Gdiplus;

namespace {

const wxSize kMapSize(800, 600);

// The map of every kind, stored in the binary file form.
const std::string& AllKindsBytes()
{
    static const std::string bytes = [] {
        CLandmassItem island;
        allkinds::Fill(island);
        const std::string path = areastore::TempFile("all-kinds.vlt");
        {
            CXMLArchive ar(wxString(path), VLT_FILE_BINARY, true);
            island.Serialize(ar, 0, 27, false);
            ar.Close();
        }
        std::string stored = ReadBytes(path);
        std::remove(path.c_str());
        return stored;
    }();
    return bytes;
}

std::unique_ptr<CLandmassItem> Open(const std::string& path, bool base, landtest::Slots& slots)
{
    return allkinds::Open(path, base, slots, kMapSize);
}

// The file read as the base landmass and as an island and drawn once as a document's first render
// draws a map.
void OpenAndDraw(const std::string& path)
{
    landtest::Slots slots;
    std::unique_ptr<CLandmassItem> base = Open(path, true, slots);
    std::unique_ptr<CLandmassItem> island = Open(path, false, slots);
    allkinds::DrawFirstRender({base.get(), island.get()}, kMapSize);
}

// What a child ended with: empty when it exited normally.
std::string Outcome(int status)
{
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
        return std::string();
    if (WIFSIGNALED(status))
        return WTERMSIG(status) == SIGALRM ? "no end within the time limit" : strsignal(WTERMSIG(status));
    return "exit status " + std::to_string(WEXITSTATUS(status));
}

// Offsets of the stored coordinates: four bytes that read as a whole number of map pixels
// (1 to 2,000), as the test map's points are.
std::vector<size_t> CoordinateOffsets(const std::string& bytes)
{
    std::vector<size_t> offsets;
    for (size_t i = 0; i + 4 <= bytes.size(); ++i) {
        float v;
        std::memcpy(&v, bytes.data() + i, 4);
        if (std::isfinite(v) && v >= 1.0f && v <= 2000.0f && v == std::floor(v))
            offsets.push_back(i);
    }
    return offsets;
}

// The damaged variant of the stored map for a seed, and what was done to it.
std::string Damage(const std::string& original, unsigned seed, std::string& what)
{
    static const float kFloats[] = {1310720.0f, -1310720.0f, 1e30f, -1e30f, 3.4e38f, -3.4e38f, 2147483648.0f,
                                    1e-30f, 0.0f, -0.0f, 32768.0f, 65536.0f, 1e9f,
                                    std::numeric_limits<float>::quiet_NaN(),
                                    std::numeric_limits<float>::infinity(),
                                    -std::numeric_limits<float>::infinity()};
    static const std::int32_t kInts[] = {INT_MAX, INT_MIN, -1, -2, 32767, 32768, 1 << 20, 1 << 30, 0};
    static const std::vector<size_t> coordinates = CoordinateOffsets(original);
    std::mt19937 random(seed);
    std::string bytes = original;
    std::ostringstream says;
    const auto pick = [&](size_t n) { return size_t(std::uniform_int_distribution<size_t>(0, n - 1)(random)); };
    const auto put = [&](size_t at, const void* value) {
        if (at + 4 <= bytes.size())
            std::memcpy(bytes.data() + at, value, 4);
    };
    switch (seed % 5) {
    case 0: {  // a few bytes changed
        const size_t n = 1 + pick(4);
        for (size_t k = 0; k < n; ++k) {
            const size_t at = pick(bytes.size());
            bytes[at] = char(pick(256));
            says << (k ? ", " : "") << "byte " << at << " = " << int(std::uint8_t(bytes[at]));
        }
        break;
    }
    case 1:
    case 2: {  // one or two coordinates made huge, negative, tiny or not numbers
        const size_t n = 1 + seed % 2;
        for (size_t k = 0; k < n; ++k) {
            const size_t at = coordinates[pick(coordinates.size())];
            const float value = kFloats[pick(std::size(kFloats))];
            put(at, &value);
            says << (k ? ", " : "") << "coordinate at " << at << " = " << value;
        }
        break;
    }
    case 3: {  // four bytes anywhere as an extreme count or number
        const size_t at = pick(bytes.size() - 3);
        const std::int32_t value = kInts[pick(std::size(kInts))];
        put(at, &value);
        says << "int at " << at << " = " << value;
        break;
    }
    default: {  // cut short
        const size_t keep = pick(bytes.size());
        bytes.resize(keep);
        says << "cut to " << keep << " bytes";
        break;
    }
    }
    what = says.str();
    return bytes;
}

} // namespace

// The undamaged map reads back whole and is drawn, so that the damaged variants start from a map
// that draws every kind.
TEST(LandmassDamage, TheUndamagedMapDrawsItsKinds)
{
    const std::string path = areastore::TempFile("whole.vlt");
    {
        std::ofstream out(path, std::ios::binary);
        out << AllKindsBytes();
    }
    landtest::Slots slots;
    std::unique_ptr<CLandmassItem> island = Open(path, false, slots);
    std::remove(path.c_str());
    for (ItemType kind : landtest::HeldKinds())
        EXPECT_FALSE(island->lists[kind].empty()) << kind;
    island->SetAppData(CAppData());
    island->ReRenderAll(RectF(), nullptr, UNDO_ACTION_NONE, UNDO_TARGET_NONE);
    Bitmap* combined = *island->GetCombinedBitmapSlot();
    ASSERT_NE(combined, nullptr);
    // The plain region of the first grid cell and the plain wall show in their colours.
    const RectF d = island->GetBoundsWithDangle();
    for (ItemType kind : {ITEM_REGION, ITEM_WALL}) {
        const RectF cell = allkinds::CellOf(kind);
        Color c;
        combined->GetPixel(INT(cell.X + cell.Width / 2 - std::trunc(d.X)), INT(cell.Y + cell.Height / 2 - std::trunc(d.Y)),
                           &c);
        EXPECT_EQ(c.GetValue() & 0x00FFFFFFu, CKindStandInItem::ColourOf(kind) & 0x00FFFFFFu) << kind;
    }
}

// The review's file: the first point of the plain wall moved from x 20 to 1,310,720 (one byte of
// the float), which made the graphics library abort when the base landmass composed the wall. As
// the base landmass and as an island, the wall (too large for a bitmap) is left out and the kinds
// around it are drawn.
TEST(LandmassDamage, AWallFarAwayIsLeftOutAndTheRestDrawn)
{
    std::string bytes = AllKindsBytes();
    const float start[2] = {allkinds::kWallStart.X, allkinds::kWallStart.Y};
    const size_t at = bytes.find(std::string(reinterpret_cast<const char*>(start), sizeof(start)));
    ASSERT_NE(at, std::string::npos);
    ASSERT_EQ(bytes[at + 3], '\x41');
    bytes[at + 3] = '\x49';  // 20.0f becomes 1,310,720.0f
    const std::string path = areastore::TempFile("far-wall.vlt");
    {
        std::ofstream out(path, std::ios::binary);
        out << bytes;
    }
    for (bool base : {true, false}) {
        SCOPED_TRACE(base ? "the base landmass" : "an island");
        landtest::Slots slots;
        std::unique_ptr<CLandmassItem> land = Open(path, base, slots);
        CItem* wall = land->lists[ITEM_WALL].front();
        EXPECT_GT(wall->GetBounds(false).Width, 1e6f);
        Bitmap screen(kMapSize.GetWidth(), kMapSize.GetHeight(), PixelFormat32bppPARGB);
        {
            Graphics graphics(&screen);
            const REAL w = REAL(kMapSize.GetWidth()), h = REAL(kMapSize.GetHeight());
            land->SetAppData(CAppData());
            land->ReRenderAll(RectF(-w, -h, 3 * w, 3 * h), nullptr, UNDO_ACTION_NONE, UNDO_TARGET_NONE);
            land->RenderItem(&graphics);
        }
        EXPECT_EQ(*wall->GetCombinedBitmapSlot(), nullptr);
        for (ItemType kind : {ITEM_REGION, ITEM_RIVER, ITEM_ZONE, ITEM_CITY_WALL}) {
            const RectF cell = allkinds::CellOf(kind);
            Color c;
            // open kinds run along the cell's diagonal: its middle is on them
            screen.GetPixel(INT(cell.X + cell.Width / 2), INT(cell.Y + cell.Height / 2), &c);
            EXPECT_EQ(c.GetValue() & 0x00FFFFFFu, CKindStandInItem::ColourOf(kind) & 0x00FFFFFFu) << kind;
        }
    }
    std::remove(path.c_str());
}

// A few hundred damaged variants, each read and drawn in a child of its own, four at a time.
TEST(LandmassDamage, SeededDamageNeverCrashes)
{
    constexpr unsigned kVariants = 300;
    constexpr unsigned kBaseSeed = 6700;
    constexpr int kAtOnce = 4;
    constexpr unsigned kSecondsEach = 120;
    const std::string& original = AllKindsBytes();
    ASSERT_GT(original.size(), 10000u);
    // VLT_DAMAGE_SEED=n reads and draws that one variant in this process, for a debugger.
    if (const char* one = std::getenv("VLT_DAMAGE_SEED")) {
        std::string what;
        const unsigned seed = unsigned(std::strtoul(one, nullptr, 10));
        const std::string path = areastore::TempFile("damaged.vlt");
        {
            std::ofstream out(path, std::ios::binary);
            out << Damage(original, seed, what);
        }
        std::printf("seed %u: %s\n", seed, what.c_str());
        OpenAndDraw(path);
        std::remove(path.c_str());
        return;
    }
    struct Running {
        pid_t pid;
        unsigned seed;
        std::string what, path;
    };
    std::vector<Running> running;
    const auto reap = [&](bool all) {
        while (!running.empty() && (all || int(running.size()) >= kAtOnce)) {
            int status = 0;
            const pid_t pid = ::waitpid(-1, &status, 0);
            if (pid < 0)
                break;
            auto it = std::find_if(running.begin(), running.end(), [&](const Running& r) { return r.pid == pid; });
            if (it == running.end())
                continue;
            const std::string outcome = Outcome(status);
            EXPECT_TRUE(outcome.empty()) << "seed " << it->seed << " (" << it->what << "): " << outcome;
            std::remove(it->path.c_str());
            running.erase(it);
        }
    };
    for (unsigned k = 0; k < kVariants; ++k) {
        const unsigned seed = kBaseSeed + k;
        std::string what;
        const std::string bytes = Damage(original, seed, what);
        const std::string path = areastore::TempFile("damaged-" + std::to_string(seed) + ".vlt");
        {
            std::ofstream out(path, std::ios::binary);
            out << bytes;
        }
        reap(false);
        std::fflush(nullptr);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0) << "no fork";
        if (pid == 0) {
            ::alarm(kSecondsEach);
            OpenAndDraw(path);
            ::_exit(0);
        }
        running.push_back({pid, seed, what, path});
    }
    reap(true);
}
