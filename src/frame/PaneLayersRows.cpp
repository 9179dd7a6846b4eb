// The rows of the layers window stand-in (apart from the tree control, whose header defines its
// own tree states).
#include "frame/PaneStandIns.h"

#include "items/core/LayersItem.h"

void CLayersWnd::DeleteAllRows()
{
    if (m_rows)
        m_rows->clear();
    ++m_rebuilds;
}

void CLayersWnd::AddRow(const CLayersItem& row)
{
    if (!m_rows)
        m_rows = std::make_shared<std::vector<CLayersItem>>();
    m_rows->push_back(row);
}

std::vector<CLayersItem> CLayersWnd::GetRows() const
{
    return m_rows ? *m_rows : std::vector<CLayersItem>();
}

void CLayersWnd::RemoveRow(const CLayersItem& row)
{
    if (!m_rows)
        return;
    for (auto it = m_rows->begin(); it != m_rows->end(); ++it)
        if (it->GetLandmassPosition() == row.GetLandmassPosition() && it->GetItemPosition() == row.GetItemPosition() &&
            it->GetItemType() == row.GetItemType() && it->GetParentPosition() == row.GetParentPosition()) {
            m_rows->erase(it);
            return;
        }
}
