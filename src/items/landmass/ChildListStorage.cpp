#include "items/landmass/ChildListStorage.h"

#include <algorithm>

#include "archive/ParallelRanges.h"
#include "archive/files/XMLArchive.h"
#include "items/core/Item.h"
#include "items/annotation/LabelText.h"
#include "items/core/Prefetch.h"
#include "items/core/ReadBoxes.h"
#include "items/landmass/ChildFactory.h"

namespace {

// Storing a child reads its whole object: the object a few children ahead is fetched while this
// one is stored (as many bytes as the largest kinds take).
constexpr std::size_t kAhead = 3;
constexpr std::size_t kAheadBytes = 2304;

// The kinds whose records are stored by reading the item alone (no cache built, nothing shared
// with another item written): a long list of them may be stored in parts at the same time. A
// list is split from least records on, a part's work then far above the cost of handing it to
// a thread; its parts are of at least perPart records, small enough for every thread to take a
// share (perPart 0: never in parts). A river's record holds its built outlines, tens of times
// the bytes of the others'.
struct Split {
    std::size_t perPart = 0, least = 0;
};
// The kinds whose read always replaces the click path and the kind's own path, through
// SerializeReadPath, touching neither before: made for a read, they leave both to it.
bool PathsComeFromRecord(ItemType kind)
{
    switch (kind) {
    case ITEM_REGION: case ITEM_ROAD: case ITEM_RIVER: case ITEM_LABEL: case ITEM_FEATURE:
        return true;
    default:
        return false;
    }
}

Split SplitOf(ItemType kind)
{
    switch (kind) {
    case ITEM_RIVER:
        return {8, 64};
    case ITEM_REGION: case ITEM_BOUNDARY: case ITEM_WATER: case ITEM_ZONE: case ITEM_ROAD: case ITEM_LABEL:
    case ITEM_FEATURE:
        return {128, 1024};
    default:
        return {};
    }
}

void StoreChildren(CXMLArchive& ar, const std::vector<CItem*>& list, ItemType kind, int major, int minor,
                   bool identity)
{
    const std::size_t n = list.size();
    // With a record index, where each record lies (its length, from the archive it went to).
    CArchiveRecordIndex* index = ar.GetRecordIndex();
    std::vector<const void*> items(list.begin(), list.end());
    // With the last store's index kept for reuse, a list of the very items it held then writes
    // the records of those unchanged since as they stand, and stores the others anew.
    CArchiveRecordIndex* reuse = ar.GetRecordReuse();
    const std::ptrdiff_t last = reuse != nullptr ? reuse->ReusableList(&list, items) : -1;
    const bool indexed = index != nullptr && index->BeginList(&list, ar.GetWrittenBytes(), std::move(items));
    if (last >= 0) {
        std::vector<std::size_t> from(n, 0), length(n, 0);
        std::vector<std::size_t> fresh;   // the records stored anew, by position
        for (std::size_t i = 0; i < n; ++i)
            if ((length[i] = reuse->ReusedRecord(last, i, list[i], from[i])) == 0)
                fresh.push_back(i);
        // Those of the kinds whose records read their item alone are stored first, at the same
        // time, each into a buffer of its own (a record's bytes do not depend on where it goes).
        std::vector<std::vector<std::uint8_t>> stored;
        const bool apart = SplitOf(kind).perPart > 0 && fresh.size() >= 16;
        if (apart) {
            stored.resize(fresh.size());
            RunRangesInParallel(fresh.size(), 4, 8, [&](std::size_t begin, std::size_t end) {
                for (std::size_t k = begin; k < end; ++k) {
                    CXMLArchive one(stored[k], true);
                    list[fresh[k]]->Serialize(one, major, minor, identity);
                    if (!one.Close())
                        stored[k].clear();   // stored again below, where its failure is the list's
                }
            });
        }
        std::size_t next = 0;
        for (std::size_t i = 0; i < n && ar.IsOk(); ++i) {
            const std::size_t before = ar.GetWrittenBytes();
            if (length[i] > 0) {
                ar.PutReusedRecord(from[i], length[i]);
                reuse->CountReused();
            } else if (apart && !stored[next].empty()) {
                ar.PutStoredRecord(stored[next].data(), stored[next].size());
            } else {
                list[i]->Serialize(ar, major, minor, identity);
            }
            if (length[i] == 0)
                ++next;
            if (indexed)
                index->SetLength(i, ar.GetWrittenBytes() - before);
        }
        if (index != nullptr)
            index->EndList();
        return;
    }
    const auto storeOne = [&](CXMLArchive& into, std::size_t i) {
        if (i + kAhead < n)
            PrefetchBytes(list[i + kAhead], kAheadBytes);
        const std::size_t before = into.GetWrittenBytes();
        list[i]->Serialize(into, major, minor, identity);
        if (indexed)
            index->SetLength(i, into.GetWrittenBytes() - before);
    };
    if (const Split split = SplitOf(kind); split.perPart > 0)
        ar.StoreRecords(n, split.perPart, split.least, storeOne);
    else
        for (std::size_t i = 0; i < n; ++i)
            storeOne(ar, i);
    if (index != nullptr)
        index->EndList();
}

} // namespace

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
        StoreChildren(ar, list, kind, major, minor, identity);
        return;
    }
    int count = 0;
    ar.LoadChildrenCount(count);
    // the labels read measure their text boxes with shared tools
    const labeltext::MeasuringSession measuring;
    size_t i = 0;
    for (; static_cast<int>(i) < count && ar.HoldsMore(); ++i) {
        // an entry whose record is the very one it stores keeps its state: its record is passed over
        const std::size_t at = ar.GetReadBytes();
        // The record that follows holds the very bytes the entry stored, its id first: passed
        // over without reading the entry itself (on a big map, a miss of the cache each), with
        // the unchanged records of the entries after it.
        if (identity && i < list.size()) {
            const std::size_t left = std::min(list.size(), static_cast<std::size_t>(count)) - i;
            if (const std::size_t run = ar.PassOverUnchangedRun(&list, list.data() + i, left, at); run > 0) {
                i += run - 1;
                continue;
            }
        }
        int id = -1;
        if (identity)
            ar.PeakID(id);
        if (i < list.size() && list[i]->GetItemID() == id) {
            if (!ar.PassOverUnchanged(&list, list[i], at))
                list[i]->Serialize(ar, major, minor, identity);
            continue;
        }
        if (i + 1 < list.size() && list[i + 1]->GetItemID() == id) {
            CItem* skipped = list[i];
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            drop(skipped);
            if (!ar.PassOverUnchanged(&list, list[i], at))
                list[i]->Serialize(ar, major, minor, identity);
            continue;
        }
        CItem* child = nullptr;
        if (PathsComeFromRecord(kind)) {
            const CItem::PathsFromRead fromRead;
            child = CreateChildOfKind(kind);
        } else {
            child = CreateChildOfKind(kind);
        }
        if (child == nullptr)
            break;
        if (prepare)
            prepare(child);
        child->Serialize(ar, major, minor, identity);
        if (!ar.IsOk()) {
            // its box, if left to be set later, is not
            readboxes::Forget(child);
            delete child;
            break;
        }
        // A child made anew from a snapshot takes the bitmap slots its record names; what they
        // hold was drawn for an object since dropped, so it is drawn again from the record.
        if (identity)
            child->ClearOffScreenBitmaps();
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(std::min(i, list.size())), child);
    }
    // fewer children than announced: the file lacks some, and the map is not opened without them
    ar.ExpectCounted(i, count);
    if (!ar.IsOk())
        return;  // a broken record: keep what the list holds rather than cut by a bad count
    while (list.size() > i) {
        CItem* cut = list.back();
        list.pop_back();
        drop(cut);
    }
}
