#include "app/UpdateMgr.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <cstring>
#include <exception>
#include <new>
#include <system_error>
#include <wx/docview.h>
#include "app/DocVars.h"
#include "app/VizOdirazaDoc.h"
#include "app/WxMyApp.h"
#include "archive/ParallelRanges.h"
#include "archive/files/XMLArchive.h"
#include "items/core/DirtyRect.h"
#include "items/core/Item.h"
#include "items/landmass/LandmassItem.h"

CUpdateMgr::CUpdateMgr() : m_places(std::make_unique<CArchivePartPlaces>())
{
    Allocate(kDefaultDepth);
}

CUpdateMgr::~CUpdateMgr()
{
    try {
        Settle();
    } catch (...) {
        // the slots go with the manager: a filing that failed leaves nothing to report to
    }
    if (m_filer.joinable()) {
        {
            std::lock_guard<std::mutex> lock(m_filingMutex);
            m_filerQuit = true;
        }
        m_filingChanged.notify_all();
        m_filer.join();
    }
}

void CUpdateMgr::Settle() const
{
    std::unique_lock<std::mutex> lock(m_filingMutex);
    m_filingChanged.wait(lock, [this] { return !m_filingBusy; });
    if (m_filingError) {
        std::exception_ptr error = std::move(m_filingError);
        m_filingError = nullptr;
        std::rethrow_exception(error);
    }
}

bool CUpdateMgr::FileApart(int slot, int from, std::size_t size)
{
    if (!m_filer.joinable()) {
        try {
            m_filer = std::thread(&CUpdateMgr::FilingThread, this);
        } catch (const std::system_error&) {
            return false;
        }
    }
    {
        std::lock_guard<std::mutex> lock(m_filingMutex);
        m_filing = Filing{slot, from, size};
        m_filingBusy = true;
    }
    m_filingChanged.notify_all();
    return true;
}

void CUpdateMgr::FilingThread()
{
    std::unique_lock<std::mutex> lock(m_filingMutex);
    for (;;) {
        m_filingChanged.wait(lock, [this] { return m_filerQuit || m_filingBusy; });
        if (m_filerQuit)
            return;
        const Filing filing = m_filing;
        lock.unlock();
        std::exception_ptr error;
        try {
            if (const int delay = s_filingDelay.load(); delay > 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(delay));
            File(filing.slot, filing.from, filing.size);
        } catch (...) {
            error = std::current_exception();
        }
        lock.lock();
        m_filingError = error;
        m_filingBusy = false;
        m_filingChanged.notify_all();
    }
}

void CUpdateMgr::Allocate(int depth)
{
    Settle();
    m_depth = depth;
    m_lastFiled = -1;
    for (Slot& slot : m_slots)
        Release(slot);
    m_slots.assign(static_cast<std::size_t>(depth), Slot());
    m_records.assign(static_cast<std::size_t>(depth), UndoRedoParams());
    m_expansions.assign(static_cast<std::size_t>(depth), std::vector<bool>());
}

ArchiveBytes CUpdateMgr::GetSlotBytes(int slot) const
{
    Settle();
    ArchiveBytes bytes;
    if (slot < 0 || slot >= m_depth)
        return bytes;
    const Slot& s = m_slots[static_cast<std::size_t>(slot)];
    bytes.reserve(s.size);
    for (const auto& block : s.blocks)
        bytes.insert(bytes.end(), block->bytes.get(), block->bytes.get() + block->size);
    return bytes;
}

bool CUpdateMgr::HoldsCurrent(CDocVars* vars) const
{
    if (vars == nullptr || m_current < 0 || m_current >= m_depth)
        return false;
    ArchiveBytes now;
    {
        CXMLArchive ar(now, true);
        vars->Serialize(ar, 0, 27, m_artwork, m_textures, true);
        ar.Close();
        now.resize(ar.GetStoredSize());
    }
    Settle();
    const Slot& s = m_slots[static_cast<std::size_t>(m_current)];
    if (s.size != now.size())
        return false;
    std::size_t at = 0;
    for (const auto& block : s.blocks) {
        if (block->size > now.size() - at || std::memcmp(block->bytes.get(), now.data() + at, block->size) != 0)
            return false;
        at += block->size;
    }
    return at == now.size();
}

const void* CUpdateMgr::GetSlotIdentity(int slot) const
{
    return slot >= 0 && slot < m_depth ? &m_slots[static_cast<std::size_t>(slot)] : nullptr;
}

std::size_t CUpdateMgr::GetSharedBlockCount(int a, int b) const
{
    Settle();
    if (a < 0 || a >= m_depth || b < 0 || b >= m_depth)
        return 0;
    const auto& x = m_slots[static_cast<std::size_t>(a)].blocks;
    const auto& y = m_slots[static_cast<std::size_t>(b)].blocks;
    std::size_t shared = 0;
    for (std::size_t i = 0; i < x.size() && i < y.size(); ++i)
        shared += x[i] == y[i] ? 1 : 0;
    return shared;
}

std::shared_ptr<CUpdateMgr::Block> CUpdateMgr::NewBlock()
{
    if (!m_spareBlocks.empty()) {
        std::shared_ptr<Block> block = std::move(m_spareBlocks.back());
        m_spareBlocks.pop_back();
        return block;
    }
    auto block = std::make_shared<Block>();
    block->bytes = std::make_unique_for_overwrite<std::uint8_t[]>(kBlockBytes);
    return block;
}

void CUpdateMgr::Release(Slot& slot)
{
    // Enough spares for a step that rewrites a few megabytes; the rest is freed.
    constexpr std::size_t kSpareLimit = 256;
    for (std::shared_ptr<Block>& block : slot.blocks)
        if (block.use_count() == 1 && m_spareBlocks.size() < kSpareLimit)
            m_spareBlocks.push_back(std::move(block));
    slot.blocks.clear();
    slot.size = 0;
}


bool CUpdateMgr::ReusesRecords(CDocVars* vars, int from)
{
    // The releases' notes go with this store, whatever it reuses. A step reuses records when it
    // is a move made by releases alone: every landmass with children selected noted the
    // children its release changed, and no landmass itself is selected (it moves every child of
    // its own).
    m_changed.clear();
    bool noted = false, unnoted = false;
    // what the releases composed again, when each could tell
    Gdiplus::RectF released(0.0f, 0.0f, 0.0f, 0.0f);
    bool releasedKnown = true;
    for (CLandmassItem* landmass : vars->m_landmasses) {
        if (landmass == nullptr) {
            unnoted = true;
            continue;
        }
        Gdiplus::RectF area;
        bool known = false;
        if (landmass->TakeReleaseNote(m_changed, area, known)) {
            noted = true;
            releasedKnown = releasedKnown && known;
            released = UniteDirty(released, area);
        } else if (landmass->GetFirstSelectedChild() != nullptr)
            unnoted = true;
        if (landmass->IsSelected())
            unnoted = true;
    }
    if (!noted || unnoted || !m_storeKept || s_wholeWrites.load() || from != m_lastFiled ||
        vars->GetUndoRedoParams().undoAction != UNDO_ACTION_MOVE)
        return false;
    // with every child within the area the releases composed again (what they drew and whatever
    // else their change touched), or the step's dirty rectangle where a release could not tell
    // it: the view's rectangle also holds the selection's handles, and reaches to the map's
    // corner from a child that reported nothing changed
    // (an area of a sixteenth of the map or more is taken for a step that changed as much,
    // without looking for the children within it)
    const Gdiplus::RectF dirty = releasedKnown ? released : vars->GetUndoRedoParams().dirty;
    const Gdiplus::RectF map = vars->m_landmasses.front()->GetBounds(false);
    const std::size_t share = s_wholeShare.load();
    if (share > 0 && double(dirty.Width) * dirty.Height * double(share) > double(map.Width) * map.Height)
        return false;
    std::size_t children = 0;
    for (CLandmassItem* landmass : vars->m_landmasses) {
        landmass->AddChildrenWithin(dirty, m_changed);
        for (const std::vector<CItem*>& list : landmass->lists)
            children += list.size();
    }
    std::sort(m_changed.begin(), m_changed.end());
    m_changed.erase(std::unique(m_changed.begin(), m_changed.end()), m_changed.end());
    if (share > 0 && m_changed.size() > children / share)
        return false;
    // (the landmasses' own records are no children's: they are always stored anew)
    // Asked for every child of the map (by the store's threads at once): a bit per hash of the
    // changed children's addresses answers most of them without the search.
    std::fill(m_changedBits.begin(), m_changedBits.end(), 0);
    m_changedBits.resize(kChangedBitWords, 0);
    for (const CItem* item : m_changed) {
        const std::size_t bit = ChangedBit(item);
        m_changedBits[bit / 64] |= std::uint64_t(1) << (bit % 64);
    }
    const auto unchanged = [this](const void* p) {
        const std::size_t bit = ChangedBit(p);
        if ((m_changedBits[bit / 64] & (std::uint64_t(1) << (bit % 64))) == 0)
            return true;
        return !std::binary_search(m_changed.begin(), m_changed.end(), static_cast<CItem*>(const_cast<void*>(p)));
    };
    // The bytes of the last store, from the slot it was filed into (the scratch buffer is
    // written over as the new store goes).
    const Slot* base = &m_slots[static_cast<std::size_t>(from)];
    const auto copy = [base](std::size_t at, std::size_t n, std::uint8_t* to) {
        while (n > 0) {
            const Block& block = *base->blocks.at(at / kBlockBytes);
            const std::size_t in = at % kBlockBytes;
            const std::size_t k = std::min(n, block.size - in);
            std::memcpy(to, block.bytes.get() + in, k);
            to += k;
            at += k;
            n -= k;
        }
    };
    return m_storeIndex.KeepForReuse(unchanged, copy);
}

bool CUpdateMgr::Store(CDocVars* vars, bool reuse, std::size_t& size)
{
    m_nextIndex.Clear();
    bool stored = false;
    {
        CXMLArchive ar(m_scratch, true, reuse ? nullptr : m_places.get());
        ar.SetRecordIndex(&m_nextIndex);
        if (reuse)
            ar.SetRecordReuse(&m_storeIndex);
        vars->Serialize(ar, 0, 27, m_artwork, m_textures, true);
        stored = ar.Close();
        size = ar.GetStoredSize();
    }
    m_reusedRecords = reuse ? m_storeIndex.ReusedRecords() : 0;
    m_storedInPlaces = !reuse;
    // A store without the places leaves other bytes where they marked paths, unless it put every
    // listed record where the store it reused put it: the bytes it wrote there are those of the
    // same records then, and a path of the same stamp holds the very bytes its mark speaks of.
    if (reuse && !(stored && m_nextIndex.SamePlacesAs(m_storeIndex)))
        m_places->ForgetBytes();
    std::swap(m_storeIndex, m_nextIndex);
    m_nextIndex.Clear();
    m_storeKept = stored;
    return stored;
}

void CUpdateMgr::Write(CDocVars* vars, int slot, int from)
{
    // The snapshot goes to the scratch buffer first: it keeps its size (and its pages) from one
    // step to the next, where a fresh buffer for each step would fault in every page of it.
    Settle();
    std::size_t size = 0;
    const bool reuse = ReusesRecords(vars, from);
    // a store that reused records and failed is made again whole
    if (!Store(vars, reuse, size) && reuse)
        Store(vars, false, size);
    // A small map is filed at once: a thread of its own would cost more than the filing.
    constexpr std::size_t kFiledApart = 32 * kBlockBytes;
    if (size < kFiledApart) {
        File(slot, from, size);
        return;
    }
    if (!FileApart(slot, from, size))
        File(slot, from, size);   // no thread to be had: filed here
}

bool CUpdateMgr::SameBytes(const Block& old, std::size_t at, std::size_t n,
                           const std::vector<CArchivePartPlaces::KeptPart>& kept, std::size_t& passed) const
{
    if (old.size != n)
        return false;
    const std::uint8_t* now = m_scratch.data();
    // the bytes between the paths the store passed over are compared, those paths' are not
    const std::size_t end = at + n;
    std::size_t pos = at;
    const auto same = [&](std::size_t to) {
        const bool equal = std::memcmp(old.bytes.get() + (pos - at), now + pos, to - pos) == 0;
        pos = to;
        return equal;
    };
    using Mark = CArchivePartPlaces::PathMark;
    for (auto part = std::partition_point(kept.begin(), kept.end(),
                                          [at](const CArchivePartPlaces::KeptPart& p) { return p.end <= at; });
         part != kept.end() && part->start < end && pos < end; ++part) {
        const Mark* first = part->marks;
        const Mark* last = part->marks + part->count;
        // the first mark that starts at pos or after, and the one before it, which may reach past pos
        const Mark* mark = std::partition_point(first, last, [&](const Mark& m) { return part->start + m.at < pos; });
        if (mark != first)
            --mark;
        for (; mark != last && pos < end; ++mark) {
            if (!mark->passed)
                continue;
            const std::size_t from = part->start + mark->at;
            if (from >= end)
                break;
            const std::size_t to = from + CArchivePartPlaces::PathBytes(mark->points);
            if (to <= pos)
                continue;
            if (from > pos && !same(from))
                return false;
            passed += std::min(to, end) - pos;
            pos = std::min(to, end);
        }
    }
    return pos >= end || same(end);
}

void CUpdateMgr::File(int slot, int from, std::size_t size)
{
    // Only while the slot the step started from holds the bytes of the last store into the
    // scratch buffer do the ranges that store left as they were equal that slot's bytes there.
    m_kept.clear();
    if (from == m_lastFiled && !s_compareAll.load() && m_storedInPlaces)
        m_places->FindKeptParts(m_kept);
    m_lastFiled = -1;
    const std::size_t count = (size + kBlockBytes - 1) / kBlockBytes;
    const Slot& base = m_slots[static_cast<std::size_t>(from)];
    std::vector<std::shared_ptr<Block>> blocks(count);
    // Blocks equal to those at the same place in the snapshot the step started from are shared.
    // On a big map the comparison is shared among a few threads; each writes only its own range.
    std::atomic<std::size_t> passed{0};
    const auto compare = [&](std::size_t begin, std::size_t end) {
        std::size_t here = 0;
        for (std::size_t i = begin; i < end && i < base.blocks.size(); ++i) {
            const std::size_t at = i * kBlockBytes;
            if (SameBytes(*base.blocks[i], at, std::min(kBlockBytes, size - at), m_kept, here))
                blocks[i] = base.blocks[i];
        }
        passed += here;
    };
    constexpr std::size_t kBlocksPerChunk = 16;   // 1 MB
    RunRangesInParallel(count, kBlocksPerChunk, 8, compare);
    for (std::size_t i = 0; i < count; ++i) {
        if (blocks[i])
            continue;
        const std::size_t at = i * kBlockBytes;
        blocks[i] = NewBlock();
        blocks[i]->size = std::min(kBlockBytes, size - at);
        blocks[i]->stamp = ++m_blockStamps;
        std::memcpy(blocks[i]->bytes.get(), m_scratch.data() + at, blocks[i]->size);
    }
    Slot& target = m_slots[static_cast<std::size_t>(slot)];
    Release(target);
    target.blocks = std::move(blocks);
    target.size = size;
    m_lastFiled = slot;
    m_passedBytes = passed.load();
}

void CUpdateMgr::Read(CDocVars* vars, int slot)
{
    Settle();
    const Slot& s = m_slots[static_cast<std::size_t>(slot)];
    // The map as it stands is stored first, with where its children's records lie: a record of
    // the slot's snapshot that holds the very bytes its item stores now is passed over. A step
    // that changed one item of a big map reads back that item, not the whole map.
    bool indexed = false;
    m_index.Clear();
    if (!s_readAll.load()) {
        CXMLArchive ar(m_scratch, true, m_places.get());
        ar.SetRecordIndex(&m_index);
        vars->Serialize(ar, 0, 27, m_artwork, m_textures, true);
        indexed = ar.Close() && m_index.Prepare(m_scratch.data(), ar.GetStoredSize());
    }
    // the scratch buffer holds no filed snapshot's bytes now (nor, after a failed store, any
    // store's bytes where its places say)
    m_lastFiled = -1;
    m_storeKept = false;
    // what the loaded map holds is the snapshot's, not what a release noted
    for (CLandmassItem* landmass : vars->m_landmasses)
        if (landmass != nullptr)
            landmass->TakeReleaseNote(m_changed);
    m_changed.clear();
    if (!indexed)
        m_places->ForgetBytes();
    // The snapshot is read from a buffer of its own, which takes only the blocks it does not
    // hold already (blocks never change once filled: their stamps tell them apart).
    if (m_read.size() < s.size)
        m_read.resize(s.size);
    m_readStamps.resize(std::max(m_readStamps.size(), s.blocks.size()), 0);
    std::size_t at = 0;
    for (std::size_t i = 0; i < s.blocks.size(); ++i) {
        const Block& block = *s.blocks[i];
        if (m_readStamps[i] != block.stamp) {
            std::memcpy(m_read.data() + at, block.bytes.get(), block.size);
            m_readStamps[i] = block.stamp;
        }
        at += block.size;
    }
    CXMLArchive ar(m_read.data(), s.size);
    if (indexed) {
        ar.SetRecordIndex(&m_index);
        m_index.CompareAhead(m_read.data(), s.size);
    }
    m_readsBefore = CItem::ReadsSoFar();
    vars->Serialize(ar, 0, 27, m_artwork, m_textures, true);
    ar.Close();
    m_passedRecords = m_index.PassedOverRecords();
    m_index.Clear();
}

void CUpdateMgr::DocVarsReset(CDocVars* vars, int depth)
{
    if (depth < 1)
        depth = 1;
    Settle();
    if (depth != m_depth)
        Allocate(depth);
    m_storeKept = false;
    m_current = m_newest = m_oldest = 0;
    // The rest of the ring holds no snapshot of this history. Let go of first, so that the
    // snapshot's filing may go on apart as a step's does (what reads the slots settles it).
    for (int i = 1; i < m_depth; ++i)
        Release(m_slots[static_cast<std::size_t>(i)]);
    Write(vars, 0, 0);
    m_records[0] = UndoRedoParams();
    for (std::vector<bool>& kept : m_expansions)
        kept.clear();
    vars->SetUndoRedoParams(m_records[0]);
    UpdateUndoRedoAvailability();
}

void CUpdateMgr::ExpectSnapshotBytes(std::size_t bytes)
{
    Settle();
    if (m_scratch.size() >= bytes)
        return;
    try {
        ResizeUncleared(m_scratch, bytes);
    } catch (const std::bad_alloc&) {
        // the store grows the buffer as it goes, as without the estimate
    }
}

void CUpdateMgr::DocVarsUpdate(CDocVars* vars)
{
    const UndoRedoParams& params = vars->GetUndoRedoParams();
    m_records[static_cast<std::size_t>(m_current)].redoTarget = params.undoTarget;
    m_records[static_cast<std::size_t>(m_current)].redoAction = params.undoAction;
    m_newest = Next(m_current);
    Write(vars, m_newest, m_current);
    UndoRedoParams& record = m_records[static_cast<std::size_t>(m_newest)];
    m_expansions[static_cast<std::size_t>(m_newest)].clear();
    record.undoTarget = params.undoTarget;
    record.undoAction = params.undoAction;
    record.dirty = params.dirty;
    record.itemIds = params.itemIds;
    record.redoTarget = UNDO_TARGET_NONE;
    record.redoAction = UNDO_ACTION_NONE;
    m_current = m_newest;
    if (m_current == m_oldest)
        m_oldest = Next(m_oldest);
    UpdateUndoRedoAvailability();
}

// The step the map stands at takes what it holds now. That is the newest step unless steps were
// undone: those stay as they were, for Redo to give back.
void CUpdateMgr::DocVarsUpdateCurrent(CDocVars* vars)
{
    Write(vars, m_current, m_current);
    const UndoRedoParams& params = vars->GetUndoRedoParams();
    UndoRedoParams& record = m_records[static_cast<std::size_t>(m_current)];
    record.undoTarget = params.undoTarget;
    record.undoAction = params.undoAction;
    record.dirty = params.dirty;
    record.itemIds = params.itemIds;
}

void CUpdateMgr::DocVarsUndo(CDocVars* vars)
{
    if (m_current != m_oldest)
        m_current = Previous(m_current);
    UpdateUndoRedoAvailability();
    Read(vars, m_current);
    vars->SetUndoRedoParams(m_records[static_cast<std::size_t>(m_current)]);
    RestoreLayersExpansion(vars);
}

void CUpdateMgr::DocVarsRedo(CDocVars* vars)
{
    if (m_current != m_newest)
        m_current = Next(m_current);
    UpdateUndoRedoAvailability();
    Read(vars, m_current);
    vars->SetUndoRedoParams(m_records[static_cast<std::size_t>(m_current)]);
    RestoreLayersExpansion(vars);
}

void CUpdateMgr::KeepLayersExpansion(std::vector<bool> state)
{
    m_expansions[static_cast<std::size_t>(m_current)] = std::move(state);
}

void CUpdateMgr::RestoreLayersExpansion(CDocVars* vars) const
{
    const std::vector<bool>& kept = m_expansions[static_cast<std::size_t>(m_current)];
    if (!kept.empty())
        vars->SetLayersExpansionState(kept);
}

void CUpdateMgr::DocVarsRevert(CDocVars* vars)
{
    Read(vars, m_current);
    vars->SetUndoRedoParams(m_records[static_cast<std::size_t>(m_current)]);
}

bool CUpdateMgr::UpdateUndoRedoAvailability()
{
    wxDocManager* manager = GetAppDocManager();
    if (manager == nullptr)
        return false;
    auto* doc = dynamic_cast<CVizOdirazaDoc*>(manager->GetCurrentDocument());
    if (doc == nullptr)
        return false;
    doc->SetRedoAvailability(m_current != m_newest ? 1 : 0);
    doc->SetUndoAvailability(m_current != m_oldest ? 1 : 0);
    return true;
}
