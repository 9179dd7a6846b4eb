#include "items/landmass/ChildListStorage.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <future>
#include <mutex>
#include <thread>

#include "archive/ArchiveBytes.h"
#include "archive/XMLArchive.h"
#include "items/core/Item.h"
#include "items/landmass/ChildFactory.h"

namespace {

constexpr std::size_t kDefaultSplitSize = 1024;
constexpr unsigned kMaxParts = 4;
std::atomic<std::size_t> g_splitSize{kDefaultSplitSize};
// Set while a thread stores one part of a list: the lists nested in its children are stored whole.
thread_local bool t_storingPart = false;

// The buffers of the parts, kept from one store to the next: a fresh buffer's first writes fault
// in its pages, which on a big map costs as much as the store itself.
std::mutex g_spareLock;
std::vector<ArchiveBytes> g_spare;

ArchiveBytes TakeBuffer()
{
    std::lock_guard<std::mutex> guard(g_spareLock);
    if (g_spare.empty())
        return {};
    ArchiveBytes buffer;
    buffer.swap(g_spare.back());
    g_spare.pop_back();
    return buffer;
}

void GiveBack(std::vector<ArchiveBytes>& buffers)
{
    std::lock_guard<std::mutex> guard(g_spareLock);
    for (ArchiveBytes& buffer : buffers)
        if (g_spare.size() < kMaxParts)
            g_spare.push_back(std::move(buffer));
}

void StoreRange(CXMLArchive& ar, const std::vector<CItem*>& list, std::size_t from, std::size_t to, int major,
                int minor, bool identity)
{
    for (std::size_t i = from; i < to; ++i)
        list[i]->Serialize(ar, major, minor, identity);
}

// Stores the children of a long list into a memory archive in parts at once: the first part
// straight into the archive on this thread, each further part into a buffer of its own on a
// thread of its own, appended in order when all are done. The bytes are those of storing the
// children one after another, since a binary memory record depends on nothing written before it;
// a part that failed is stored again in place from its first child, where it fails the archive
// as the plain store would. False when the list is stored whole instead.
bool StoreInParts(CXMLArchive& ar, const std::vector<CItem*>& list, int major, int minor, bool identity)
{
    const std::size_t n = list.size();
    if (t_storingPart || n < std::max<std::size_t>(g_splitSize.load(), 2) || !ar.IsMemoryBinaryStore())
        return false;
    const unsigned parts = std::min<unsigned>(kMaxParts, std::max(2u, std::thread::hardware_concurrency()));
    const auto first = [&](unsigned part) { return n * part / parts; };

    std::vector<ArchiveBytes> buffers(parts - 1);
    std::vector<std::size_t> sizes(parts - 1, 0);
    std::vector<std::future<bool>> done;
    for (unsigned part = 1; part < parts; ++part) {
        buffers[part - 1] = TakeBuffer();
        try {
            done.push_back(std::async(std::launch::async, [&, part] {
                t_storingPart = true;
                CXMLArchive piece(buffers[part - 1], true);
                StoreRange(piece, list, first(part), first(part + 1), major, minor, identity);
                const bool ok = piece.IsOk();
                sizes[part - 1] = piece.GetBytesWritten();
                piece.Close();
                return ok;
            }));
        } catch (const std::exception&) {
            break;   // no thread to be had: the parts not started are stored here below
        }
    }
    const unsigned started = static_cast<unsigned>(done.size());

    t_storingPart = true;
    try {
        StoreRange(ar, list, 0, first(1), major, minor, identity);
    } catch (...) {
        t_storingPart = false;
        for (auto& part : done)
            part.wait();
        throw;
    }
    t_storingPart = false;

    // Every started part is waited for before anything else happens to the list.
    std::vector<bool> good(started, false);
    for (unsigned part = 0; part < started; ++part) {
        try {
            good[part] = done[part].get();
        } catch (...) {
            good[part] = false;
        }
    }
    unsigned part = 1;
    for (; part <= started && good[part - 1] && ar.IsOk(); ++part)
        ar.AppendBytes(buffers[part - 1].data(), sizes[part - 1]);
    if (part < parts)
        StoreRange(ar, list, first(part), n, major, minor, identity);
    GiveBack(buffers);
    return true;
}

} // namespace

void SetChildListSplitSize(std::size_t children)
{
    g_splitSize = children;
}

std::size_t GetChildListSplitSize()
{
    return g_splitSize;
}

void SerializeChildList(CXMLArchive& ar, std::vector<CItem*>& list, ItemType kind, int major, int minor,
                        bool identity, CTileImageList* textures, const std::function<void(CItem*)>& drop)
{
    SerializeChildList(ar, list, kind, major, minor, identity,
                       [textures](CItem* child) {
                           if (textures != nullptr)
                               child->SetTextureImageList(textures);
                       },
                       drop);
}

void SerializeChildList(CXMLArchive& ar, std::vector<CItem*>& list, ItemType kind, int major, int minor,
                        bool identity, const std::function<void(CItem*)>& prepare,
                        const std::function<void(CItem*)>& drop)
{
    if (ar.IsStoring()) {
        ar.AddChildrenCount(static_cast<int>(list.size()));
        if (!StoreInParts(ar, list, major, minor, identity))
            StoreRange(ar, list, 0, list.size(), major, minor, identity);
        return;
    }
    int count = 0;
    ar.LoadChildrenCount(count);
    size_t i = 0;
    for (; static_cast<int>(i) < count && ar.IsOk() && !ar.IsExhausted(); ++i) {
        int id = -1;
        if (identity)
            ar.PeakID(id);
        if (i < list.size() && list[i]->GetItemID() == id) {
            list[i]->Serialize(ar, major, minor, identity);
            continue;
        }
        if (i + 1 < list.size() && list[i + 1]->GetItemID() == id) {
            CItem* skipped = list[i];
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            drop(skipped);
            list[i]->Serialize(ar, major, minor, identity);
            continue;
        }
        CItem* child = CreateChildOfKind(kind);
        if (child == nullptr)
            break;
        if (prepare)
            prepare(child);
        child->Serialize(ar, major, minor, identity);
        if (!ar.IsOk()) {
            delete child;
            break;
        }
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(std::min(i, list.size())), child);
    }
    if (!ar.IsOk())
        return;  // a broken record: keep what the list holds rather than cut by a bad count
    while (list.size() > i) {
        CItem* cut = list.back();
        list.pop_back();
        drop(cut);
    }
}
