// Exported files reach the disc before they take their names: each is written whole and synced
// under its temporary name, and only then renamed over the earlier file; a write or a sync that
// fails leaves the earlier file as it was and no temporary file behind. The program's own calls
// of write, writev, fsync and rename are watched (and made to fail) here.
#include <gtest/gtest.h>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <dirent.h>
#include <dlfcn.h>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <sys/uio.h>
#include <unistd.h>
#include <vector>
#include "archive/files/VersionInformation.h"
#include "gdiplus/Gdiplus.h"
#include "io/MapExport.h"
#include "io/SvgGraphics.h"

namespace {

// What the program did to files under the watched folder, in order.
struct DurableCall {
    enum Kind { Write, Sync, Rename } kind;
    std::string path;  // the file written or synced; the renamed one
    std::string to;    // the new name
};

std::string g_durableWatched;  // the folder watched; empty: nothing is recorded or made to fail
std::vector<DurableCall> g_durableCalls;
int g_durableFailWrite = 0;  // an errno the first write into the folder fails with
int g_durableFailSync = 0;   // an errno the first sync of a file in the folder fails with
int g_durableWritesBefore = 0;  // writes into the folder that go through before the one that fails

std::string DurablePathOf(int fd)
{
    char link[64], target[PATH_MAX];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t n = ::readlink(link, target, sizeof target - 1);
    return n > 0 ? std::string(target, size_t(n)) : std::string();
}

bool DurableWatched(const std::string& path)
{
    return !g_durableWatched.empty() && path.compare(0, g_durableWatched.size() + 1, g_durableWatched + "/") == 0;
}

template <typename F>
F DurableReal(const char* name)
{
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

// Records a write of the file; true when it is to fail.
bool DurableWriteFails(int fd)
{
    if (g_durableWatched.empty())  // every write of the other tests of this binary comes here
        return false;
    const std::string path = DurablePathOf(fd);
    if (!DurableWatched(path))
        return false;
    g_durableCalls.push_back({DurableCall::Write, path, {}});
    if (g_durableFailWrite == 0)
        return false;
    if (g_durableWritesBefore > 0) {
        --g_durableWritesBefore;
        return false;
    }
    errno = g_durableFailWrite;
    g_durableFailWrite = 0;
    return true;
}

} // namespace

extern "C" ssize_t write(int fd, const void* data, size_t size)
{
    static const auto real = DurableReal<ssize_t (*)(int, const void*, size_t)>("write");
    if (DurableWriteFails(fd))
        return -1;
    return real(fd, data, size);
}

extern "C" ssize_t writev(int fd, const struct iovec* chunks, int count)
{
    static const auto real = DurableReal<ssize_t (*)(int, const struct iovec*, int)>("writev");
    if (DurableWriteFails(fd))
        return -1;
    return real(fd, chunks, count);
}

extern "C" int fsync(int fd)
{
    static const auto real = DurableReal<int (*)(int)>("fsync");
    const std::string path = g_durableWatched.empty() ? std::string() : DurablePathOf(fd);
    if (DurableWatched(path)) {
        g_durableCalls.push_back({DurableCall::Sync, path, {}});
        if (g_durableFailSync != 0) {
            errno = g_durableFailSync;
            g_durableFailSync = 0;
            return -1;
        }
    }
    return real(fd);
}

extern "C" int rename(const char* from, const char* to)
{
    static const auto real = DurableReal<int (*)(const char*, const char*)>("rename");
    if (DurableWatched(from))
        g_durableCalls.push_back({DurableCall::Rename, from, to});
    return real(from, to);
}

namespace {

class DurableFolder
{
public:
    DurableFolder()
    {
        char name[] = "/tmp/vlt-durable-XXXXXX";
        m_path = ::mkdtemp(name);
        char* real = ::realpath(m_path.c_str(), nullptr);
        m_path = real;
        std::free(real);
        g_durableCalls.clear();
        g_durableWatched = m_path;
    }
    ~DurableFolder()
    {
        g_durableWatched.clear();
        g_durableFailWrite = g_durableFailSync = g_durableWritesBefore = 0;
        for (const std::string& name : Names())
            ::unlink((m_path + "/" + name).c_str());
        ::rmdir(m_path.c_str());
    }
    std::string File(const std::string& name) const { return m_path + "/" + name; }
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        if (DIR* dir = ::opendir(m_path.c_str())) {
            while (const dirent* e = ::readdir(dir))
                if (std::string(e->d_name) != "." && std::string(e->d_name) != "..")
                    names.emplace_back(e->d_name);
            ::closedir(dir);
        }
        return names;
    }

private:
    std::string m_path;
};

std::string DurableRead(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void DurableWriteText(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

bool DurableDrawItem(Gdiplus::Graphics* graphics)
{
    Gdiplus::SolidBrush red(Gdiplus::Color(255, 200, 0, 0));
    return graphics->FillRectangle(&red, 10, 10, 20, 20) == Gdiplus::Ok;
}

// Enough elements that the SVG writer streams its text in several writes.
void DurableDrawMany(SvgGraphics* writer)
{
    Gdiplus::SolidBrush brush(Gdiplus::Color(255, 0, 128, 0));
    for (int i = 0; i < 20000; ++i) {
        Gdiplus::GraphicsPath path;
        path.AddRectangle(Gdiplus::RectF(Gdiplus::REAL(i % 300), Gdiplus::REAL(i / 300), 3, 4));
        writer->FillPath(&brush, &path);
    }
}

struct DurableExport {
    const char* name;
    const char* file;  // the file the export names
    std::function<ExportResult(const std::string& path)> run;
};

const DurableExport kDurableExports[] = {
    {"Svg", "map.svg",
     [](const std::string& path) { return ExportSvg(wxString(path), wxSize(300, 80), DurableDrawMany, CVersionInformation()); }},
    {"Png", "map.png",
     [](const std::string& path) {
         RasterExportRequest request;
         request.path = wxString(path);
         request.output = wxSize(64, 48);
         return ExportRaster(request, DurableDrawItem);
     }},
    {"Jpeg", "map.jpg",
     [](const std::string& path) {
         RasterExportRequest request;
         request.path = wxString(path);
         request.type = FILE_TYPE_JPEG;
         request.output = wxSize(64, 48);
         return ExportRaster(request, DurableDrawItem);
     }},
};

void PrintTo(const DurableExport& e, std::ostream* out) { *out << e.name; }

class ExportDurability : public ::testing::TestWithParam<DurableExport>
{
};

TEST_P(ExportDurability, EachFileIsWrittenWholeAndSyncedBeforeItTakesItsName)
{
    const DurableExport& e = GetParam();
    DurableFolder folder;
    const std::string target = folder.File(e.file);
    DurableWriteText(target, "the earlier export");
    ASSERT_EQ(e.run(target), ExportResult::Written);
    const std::string bytes = DurableRead(target);
    ASSERT_NE(bytes, "the earlier export");
    if (std::string(e.name) == "Svg") {
        EXPECT_EQ(bytes.compare(0, 5, "<?xml"), 0);
        EXPECT_EQ(bytes.substr(bytes.size() - 7), "</svg>\n") << "the file is not complete";
    }
    EXPECT_EQ(folder.Names(), std::vector<std::string>{e.file}) << "a temporary file is left";

    // the rename of the temporary file into place, after its last write and after its sync
    size_t renamed = g_durableCalls.size(), lastWrite = g_durableCalls.size(), synced = g_durableCalls.size();
    for (size_t k = 0; k < g_durableCalls.size(); ++k)
        if (g_durableCalls[k].kind == DurableCall::Rename && g_durableCalls[k].to == target)
            renamed = k;
    ASSERT_LT(renamed, g_durableCalls.size()) << "the file was not renamed into place";
    const std::string temporary = g_durableCalls[renamed].path;
    for (size_t k = 0; k < renamed; ++k) {
        if (g_durableCalls[k].path != temporary)
            continue;
        if (g_durableCalls[k].kind == DurableCall::Write)
            lastWrite = k;
        else if (g_durableCalls[k].kind == DurableCall::Sync)
            synced = k;
    }
    ASSERT_LT(lastWrite, renamed) << "nothing was written into " << temporary;
    EXPECT_LT(synced, renamed) << "the file was renamed into place without being synced first";
    if (synced < renamed) {
        EXPECT_GT(synced, lastWrite) << "the file was written again after its sync";
    }
}

TEST_P(ExportDurability, AFailedWriteOrSyncLeavesTheEarlierFile)
{
    const DurableExport& e = GetParam();
    for (const char* failing : {"write", "sync"}) {
        SCOPED_TRACE(failing);
        DurableFolder folder;
        const std::string target = folder.File(e.file);
        DurableWriteText(target, "the earlier export");
        (std::string(failing) == "write" ? g_durableFailWrite : g_durableFailSync) = ENOSPC;
        EXPECT_EQ(e.run(target), ExportResult::NotWritten);
        EXPECT_EQ(DurableRead(target), "the earlier export");
        EXPECT_EQ(folder.Names(), std::vector<std::string>{e.file}) << "a temporary file is left";
        for (const DurableCall& call : g_durableCalls)
            EXPECT_NE(call.kind, DurableCall::Rename) << "renamed " << call.path << " to " << call.to;
    }
}

// A PNG goes into its file band by band as the bands are done on several threads: a write that
// fails part-way through them stops the export with the earlier file as it was.
TEST(ExportDurabilityPng, AWriteFailingPartWayThroughTheBandsLeavesTheEarlierFile)
{
    RasterExportRequest request;
    request.output = wxSize(64, 4096);
    {
        DurableFolder folder;
        request.path = wxString(folder.File("map.png"));
        ASSERT_EQ(ExportRaster(request, DurableDrawItem), ExportResult::Written);
        const auto writes = std::count_if(g_durableCalls.begin(), g_durableCalls.end(),
                                          [](const DurableCall& c) { return c.kind == DurableCall::Write; });
        ASSERT_GT(writes, 200) << "the bands did not go out one by one";
    }
    for (const int before : {1, 57, 200}) {
        SCOPED_TRACE(before);
        DurableFolder folder;
        const std::string target = folder.File("map.png");
        DurableWriteText(target, "the earlier export");
        request.path = wxString(target);
        g_durableWritesBefore = before;
        g_durableFailWrite = ENOSPC;
        EXPECT_EQ(ExportRaster(request, DurableDrawItem), ExportResult::NotWritten);
        EXPECT_EQ(g_durableFailWrite, 0) << "the failing write was not reached";
        EXPECT_EQ(DurableRead(target), "the earlier export");
        EXPECT_EQ(folder.Names(), std::vector<std::string>{"map.png"}) << "a temporary file is left";
    }
}

INSTANTIATE_TEST_SUITE_P(Exports, ExportDurability, ::testing::ValuesIn(kDurableExports),
                         [](const ::testing::TestParamInfo<DurableExport>& info) { return std::string(info.param.name); });

} // namespace
