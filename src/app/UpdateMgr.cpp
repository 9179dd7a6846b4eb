#include "app/UpdateMgr.h"

#include <wx/docview.h>
#include "app/DocVars.h"
#include "app/VizOdirazaDoc.h"
#include "app/WxMyApp.h"
#include "archive/XMLArchive.h"

CUpdateMgr::CUpdateMgr()
{
    Allocate(kDefaultDepth);
}

CUpdateMgr::~CUpdateMgr() = default;

void CUpdateMgr::Allocate(int depth)
{
    m_depth = depth;
    m_buffers.assign(static_cast<std::size_t>(depth), {});
    m_records.assign(static_cast<std::size_t>(depth), UndoRedoParams());
}

const ArchiveBytes* CUpdateMgr::GetSlotBuffer(int slot) const
{
    return slot >= 0 && slot < m_depth ? &m_buffers[static_cast<std::size_t>(slot)] : nullptr;
}

void CUpdateMgr::Write(CDocVars* vars, int slot)
{
    // A slot not yet as large as the current snapshot's takes that size at once: the snapshot
    // about to be written is about as large, and growing the buffer step by step while writing
    // copies it many times over. The buffer grows without clearing: every byte of a snapshot is
    // written before it is read. Bytes past the end of a snapshot are never read (a
    // reused slot keeps its size, never shrunk).
    ArchiveBytes& buffer = m_buffers[static_cast<std::size_t>(slot)];
    const std::size_t current = m_buffers[static_cast<std::size_t>(m_current)].size();
    if (buffer.size() < current) {
        TakeSpare(buffer, current);
        if (buffer.size() < current)
            buffer.resize(current);
    }
    CXMLArchive ar(buffer, true);
    vars->Serialize(ar, 0, 27, m_artwork, m_textures, true);
    ar.Close();
    // The first write to each page of a fresh buffer faults, and on a big map that costs more than
    // the snapshot itself: map the next slot's pages in the background while the user works.
    if (m_buffers[static_cast<std::size_t>(Next(slot))].size() < buffer.size())
        PrepareSpare(buffer.size());
}

void CUpdateMgr::TakeSpare(ArchiveBytes& buffer, std::size_t bytes)
{
    if (!m_spare.valid())
        return;
    try {
        ArchiveBytes spare = m_spare.get();
        if (spare.size() >= bytes)
            buffer.swap(spare);
    } catch (const std::exception&) {
        // out of memory on the helper thread: the slot grows as it would without a spare
    }
}

void CUpdateMgr::PrepareSpare(std::size_t bytes)
{
    if (m_spare.valid())
        return;
    m_spare = std::async(std::launch::async, [bytes] {
        ArchiveBytes spare;
        spare.resize(bytes);
        for (std::size_t i = 0; i < bytes; i += 4096)
            spare[i] = 0;
        return spare;
    });
}

void CUpdateMgr::Read(CDocVars* vars, int slot)
{
    CXMLArchive ar(m_buffers[static_cast<std::size_t>(slot)], false);
    vars->Serialize(ar, 0, 27, m_artwork, m_textures, true);
    ar.Close();
}

void CUpdateMgr::DocVarsReset(CDocVars* vars, int depth)
{
    if (depth < 1)
        depth = 1;
    if (depth != m_depth)
        Allocate(depth);
    m_current = m_newest = m_oldest = 0;
    Write(vars, 0);
    m_records[0] = UndoRedoParams();
    vars->SetUndoRedoParams(m_records[0]);
    UpdateUndoRedoAvailability();
}

void CUpdateMgr::DocVarsUpdate(CDocVars* vars)
{
    const UndoRedoParams& params = vars->GetUndoRedoParams();
    m_records[static_cast<std::size_t>(m_current)].redoTarget = params.undoTarget;
    m_records[static_cast<std::size_t>(m_current)].redoAction = params.undoAction;
    m_newest = Next(m_current);
    Write(vars, m_newest);
    UndoRedoParams& record = m_records[static_cast<std::size_t>(m_newest)];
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

void CUpdateMgr::DocVarsUpdateCurrent(CDocVars* vars)
{
    Write(vars, m_newest);
    const UndoRedoParams& params = vars->GetUndoRedoParams();
    UndoRedoParams& record = m_records[static_cast<std::size_t>(m_newest)];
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
}

void CUpdateMgr::DocVarsRedo(CDocVars* vars)
{
    if (m_current != m_newest)
        m_current = Next(m_current);
    UpdateUndoRedoAvailability();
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
