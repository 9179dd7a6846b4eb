#pragma once
// The properties clipboard: the record copied last by Copy Properties (one record per kind,
// reused by every copy of that kind) and whether anything was copied. Shared by all open maps.
#include <map>
#include <memory>
#include "archive/files/ItemType.h"
#include "properties/ItemProperties.h"

class CPropertiesClipboard
{
public:
    // Keeps the record as the kind's and makes it the one copied last.
    CItemProperties* Keep(ItemType kind, std::unique_ptr<CItemProperties> record)
    {
        std::unique_ptr<CItemProperties>& slot = m_records[kind];
        slot = std::move(record);
        m_last = slot.get();
        m_copied = true;
        return m_last;
    }
    CItemProperties* GetLast() const { return m_last; }
    bool IsCopied() const { return m_copied; }

private:
    std::map<ItemType, std::unique_ptr<CItemProperties>> m_records;
    CItemProperties* m_last = nullptr;
    bool m_copied = false;
};
