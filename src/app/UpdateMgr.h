#pragma once
// The undo manager: a ring of in-memory snapshots of a map's document variables, one per step.
// With depth N the ring keeps N snapshots, that is N - 1 steps of undo.
//
// Each step stores the whole document variables, as one snapshot in the archive's memory form.
// A slot keeps its snapshot as a row of fixed-size blocks: a block whose bytes equal the block at
// the same place in the snapshot the step started from is shared with it instead of copied, so a
// step that changes one item of a big map takes new memory for a block or two, not for the whole
// map. Blocks are never changed once made; a slot that is overwritten gives back the blocks no
// other slot holds, for later steps to reuse.
//
// The map is stored on the interface thread (with the archive's helpers), as it may change as
// soon as the step returns; the filing of the stored bytes into the slot (the comparison with the
// slot the step started from, the copies of the blocks that changed) reads only the manager's own
// buffers, so it runs on a thread of its own while the interface goes on: one thread, started
// for the first filing and kept for the manager's life, as starting and ending a thread for each
// step costs the interface thread more than the filing's wait. Every operation that reads or
// writes the slots or the stored bytes first waits for the filing under way.
//
// A step that moves items by releases of selected children (each release notes the children it
// moved and those it drew again, and the area it composed again) stores again only what it
// changed: the last store's record index is kept, and a child neither noted nor within that area
// (the step's dirty rectangle where a release could not tell its area) has its record
// written as that store left it (where the scratch buffer still holds it, nothing is written at
// all); the rest of the map (its variables, the landmasses' own records, those children) is
// stored anew.
// This holds while the scratch buffer holds the store the step starts from, filed into the slot
// it starts from; any other step, and the first after an undo, redo or revert, stores the whole
// map. A step stored so that puts every record where the store before put it keeps the marks the
// last whole store left on its paths (the next whole store, and an undo's store of the map, pass
// over the paths whose bytes are there still).
//
// An undo, redo or revert first stores the map as it stands, noting where each child's record
// lies; loading the slot's snapshot then passes over every record that holds the very bytes its
// item stores now, so a step that changed one item of a big map reads back that item alone.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>
#include "app/UndoRedo.h"
#include "archive/files/ArchiveBytes.h"
#include "archive/files/XMLArchive.h"

class CDocVars;
class CItem;
class CTileImageList;

class CUpdateMgr
{
public:
    static constexpr int kDefaultDepth = 50;
    // The bytes of one block of a slot (the last block of a snapshot may be shorter).
    static constexpr std::size_t kBlockBytes = 64 * 1024;

    CUpdateMgr();
    virtual ~CUpdateMgr();
    CUpdateMgr(const CUpdateMgr&) = delete;
    CUpdateMgr& operator=(const CUpdateMgr&) = delete;

    void SetImageLists(CTileImageList* artwork, CTileImageList* textures)
    {
        m_artwork = artwork;
        m_textures = textures;
    }

    // A new history whose only snapshot is vars; a depth below 1 counts as 1.
    void DocVarsReset(CDocVars* vars, int depth);
    // The next snapshot is expected to take about bytes (a map just read from a file of that
    // size): the scratch buffer takes that length at once, rather than growing to it by doubling
    // and copying what it holds each time. Its pages are mapped only as the store writes them.
    void ExpectSnapshotBytes(std::size_t bytes);
    void DocVarsUpdate(CDocVars* vars);
    void DocVarsUpdateCurrent(CDocVars* vars);
    void DocVarsUndo(CDocVars* vars);
    void DocVarsRedo(CDocVars* vars);
    // vars back to the current snapshot (an edit given up before it was recorded); the history
    // stays as it is.
    void DocVarsRevert(CDocVars* vars);
    // The layers tree's expansion as it stands while the map shows the current snapshot, kept
    // with that snapshot when the map leaves it (a new step, an undo, a redo); coming back to
    // the snapshot by undo or redo gives it back as the variables' expansion state.
    void KeepLayersExpansion(std::vector<bool> state);
    // Sets the availability flags of the document manager's current map document; true when
    // there is one.
    bool UpdateUndoRedoAvailability();

    // Whether vars store exactly the bytes of the current snapshot: an edit that turns out to
    // change nothing then records no step. Stores vars apart, leaving the slots and the scratch
    // buffer as they are.
    bool HoldsCurrent(CDocVars* vars) const;
    bool CanUndo() const { return m_current != m_oldest; }
    bool CanRedo() const { return m_current != m_newest; }
    int GetDepth() const { return m_depth; }

    // For tests: a slot's snapshot, exactly its bytes (empty for a slot out of range or never
    // written); the ring's slot record, which a reset of the same depth keeps; how many blocks
    // two slots hold in common.
    ArchiveBytes GetSlotBytes(int slot) const;
    const void* GetSlotIdentity(int slot) const;
    std::size_t GetSharedBlockCount(int a, int b) const;
    // For tests: each filing on a thread of its own first waits that long, so that the operations
    // that follow a step find it under way.
    static void SetFilingDelay(int milliseconds) { s_filingDelay = milliseconds; }
    // For tests and benchmarks: every byte is compared, the ranges the store left as they were
    // included.
    static void SetCompareAll(bool all) { s_compareAll = all; }
    // For tests: how many bytes the last filing found equal without comparing them (the paths
    // the store passed over, in blocks that held no other change before them).
    std::size_t GetPassedOverBytes() const
    {
        Settle();
        return m_passedBytes;
    }
    // For tests: how many children's records the last undo, redo or revert passed over, their
    // items holding those very bytes already; and every record read back instead (the long way).
    std::size_t GetPassedOverRecords() const { return m_passedRecords; }
    // The reads of item records so far (CItem::ReadsSoFar) just before the last undo, redo or
    // revert read its snapshot back: the items numbered above it are those it read.
    std::uint64_t GetReadsBeforeLastRead() const { return m_readsBefore; }
    static void SetReadAll(bool all) { s_readAll = all; }
    // For tests: every step stores the whole map (the records of the last store never reused);
    // how many records the last step wrote as the store before it left them.
    static void SetWholeWrites(bool whole) { s_wholeWrites = whole; }
    // A move that changed one child in share or more (or whose dirty rectangle covers as much of
    // the map) is stored whole: storing its records one by one costs more than the whole store,
    // whose long lists are stored in parts at the same time. 0 (tests): never for its size.
    static constexpr std::size_t kWholeShare = 16;
    static void SetWholeShare(std::size_t share) { s_wholeShare = share; }
    std::size_t GetReusedRecords() const { return m_reusedRecords; }

private:
    struct Block {
        std::unique_ptr<std::uint8_t[]> bytes;   // kBlockBytes
        std::size_t size = 0;
        std::uint64_t stamp = 0;   // new with every filling of the block
    };
    struct Slot {
        std::vector<std::shared_ptr<Block>> blocks;
        std::size_t size = 0;
    };

    int Next(int i) const { return i + 1 > m_depth - 1 ? 0 : i + 1; }
    int Previous(int i) const { return i == 0 ? m_depth - 1 : i - 1; }
    void Allocate(int depth);
    // Stores vars into the slot, sharing the blocks that equal those of the slot from (which
    // may be the slot itself).
    void Write(CDocVars* vars, int slot, int from);
    // Whether the step vars record may reuse the last store's records (see above), with the
    // slot it starts from holding that store's bytes.
    bool ReusesRecords(CDocVars* vars, int from);
    // Stores vars into the scratch buffer, reusing the records of the last store when reuse;
    // whether the store succeeded, and its size.
    bool Store(CDocVars* vars, bool reuse, std::size_t& size);
    // Files the size bytes of the scratch buffer into the slot (the second half of Write).
    void File(int slot, int from, std::size_t size);
    // Hands the filing to the filing thread (started the first time); false when no thread can
    // be had.
    bool FileApart(int slot, int from, std::size_t size);
    void FilingThread();
    // Whether the n bytes of the scratch buffer at at equal the block, given where the store
    // left the bytes of the last one as they were (empty: nowhere known).
    bool SameBytes(const Block& old, std::size_t at, std::size_t n,
                   const std::vector<CArchivePartPlaces::KeptPart>& kept, std::size_t& passed) const;
    // Waits for the filing under way, if any (and passes on what it threw).
    void Settle() const;
    void Read(CDocVars* vars, int slot);
    void RestoreLayersExpansion(CDocVars* vars) const;
    // The slot's blocks that no other slot holds go back to the spare blocks.
    void Release(Slot& slot);
    std::shared_ptr<Block> NewBlock();

    std::vector<Slot> m_slots;
    std::vector<UndoRedoParams> m_records;
    std::vector<std::vector<bool>> m_expansions;
    int m_depth = 0;
    CTileImageList* m_artwork = nullptr;
    CTileImageList* m_textures = nullptr;
    int m_current = 0;
    int m_newest = 0;
    int m_oldest = 0;
    // Every snapshot is stored here first and every undo reads from here: a buffer that keeps
    // its largest size, so that its pages stay mapped from one step to the next.
    ArchiveBytes m_scratch;
    // Where the last snapshot stored into the scratch buffer put the parts of its long lists:
    // the next one stores each part straight into its place where it can.
    std::unique_ptr<CArchivePartPlaces> m_places;
    // Blocks given back by overwritten slots, reused before any new one is made.
    std::vector<std::shared_ptr<Block>> m_spareBlocks;
    // The filing thread and the filing it is given (under m_filingMutex): busy from the hand-over
    // until it is filed; what the filing threw, until Settle passes it on.
    struct Filing {
        int slot = 0, from = 0;
        std::size_t size = 0;
    };
    std::thread m_filer;
    mutable std::mutex m_filingMutex;
    mutable std::condition_variable m_filingChanged;
    Filing m_filing;
    mutable bool m_filingBusy = false;
    mutable std::exception_ptr m_filingError;
    bool m_filerQuit = false;
    static inline std::atomic<int> s_filingDelay{0};
    static inline std::atomic<bool> s_compareAll{false};
    static inline std::atomic<bool> s_readAll{false};
    static inline std::atomic<bool> s_wholeWrites{false};
    static inline std::atomic<std::size_t> s_wholeShare{kWholeShare};
    // Where the last store into the scratch buffer (by a step) put its children's records, kept
    // while the buffer holds that store (m_storeKept); the index of the store under way.
    CArchiveRecordIndex m_storeIndex;
    CArchiveRecordIndex m_nextIndex;
    bool m_storeKept = false;
    std::vector<CItem*> m_changed;   // the children the releases of the step changed, in order
    // A bit set over hashes of m_changed's addresses (a clear bit: not among them).
    static constexpr std::size_t kChangedBitWords = 1024;
    static std::size_t ChangedBit(const void* p)
    {
        return std::size_t((std::uint64_t(reinterpret_cast<std::uintptr_t>(p)) >> 4) * 0x9E3779B97F4A7C15ull >> 48);
    }
    std::vector<std::uint64_t> m_changedBits;
    // The last store went through the places (only then do its kept parts say where its bytes
    // equal those of the store before).
    bool m_storedInPlaces = false;
    std::size_t m_reusedRecords = 0;
    // Where the store of the map before a read put its children's records.
    CArchiveRecordIndex m_index;
    // Every undo, redo and revert reads its snapshot from here, the stamps of the blocks it
    // holds beside it.
    ArchiveBytes m_read;
    std::vector<std::uint64_t> m_readStamps;
    std::uint64_t m_blockStamps = 0;
    std::size_t m_passedRecords = 0;
    std::uint64_t m_readsBefore = 0;
    // The slot the last filing filed the scratch buffer's bytes into (-1: none, or since changed).
    int m_lastFiled = -1;
    // Where the store being filed left the bytes of the last one (kept for its memory).
    std::vector<CArchivePartPlaces::KeptPart> m_kept;
    std::size_t m_passedBytes = 0;
};
