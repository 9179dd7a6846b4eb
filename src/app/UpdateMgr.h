#pragma once
// The undo manager: a ring of in-memory snapshots of a map's document variables, one per step.
// With depth N the ring keeps N snapshots, that is N - 1 steps of undo.
#include <cstdint>
#include <future>
#include <vector>
#include "app/UndoRedo.h"
#include "archive/ArchiveBytes.h"

class CDocVars;
class CTileImageList;

class CUpdateMgr
{
public:
    static constexpr int kDefaultDepth = 50;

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
    void DocVarsUpdate(CDocVars* vars);
    void DocVarsUpdateCurrent(CDocVars* vars);
    void DocVarsUndo(CDocVars* vars);
    void DocVarsRedo(CDocVars* vars);
    // Sets the availability flags of the document manager's current map document; true when
    // there is one.
    bool UpdateUndoRedoAvailability();

    bool CanUndo() const { return m_current != m_oldest; }
    bool CanRedo() const { return m_current != m_newest; }
    int GetDepth() const { return m_depth; }
    // The slot buffers, for tests of their reuse.
    const ArchiveBytes* GetSlotBuffer(int slot) const;

private:
    int Next(int i) const { return i + 1 > m_depth - 1 ? 0 : i + 1; }
    int Previous(int i) const { return i == 0 ? m_depth - 1 : i - 1; }
    void Allocate(int depth);
    void Write(CDocVars* vars, int slot);
    void Read(CDocVars* vars, int slot);
    void TakeSpare(ArchiveBytes& buffer, std::size_t bytes);
    void PrepareSpare(std::size_t bytes);

    std::vector<ArchiveBytes> m_buffers;
    std::vector<UndoRedoParams> m_records;
    int m_depth = 0;
    CTileImageList* m_artwork = nullptr;
    CTileImageList* m_textures = nullptr;
    int m_current = 0;
    int m_newest = 0;
    int m_oldest = 0;
    // A buffer whose pages are already mapped, made on another thread for the slot the next step
    // writes while that slot is still smaller than the last snapshot.
    std::future<ArchiveBytes> m_spare;
};
