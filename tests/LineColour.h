#pragma once
// The colour a line panel's first colour button stands for, read from an item's own record: paths,
// streams, roads, walls, city walls, corridors and bridges (0 for other kinds).
#include "gdiplus/Gdiplus.h"
#include "items/core/Item.h"
#include "properties/city/BridgeProperties.h"
#include "properties/city/CityWallProperties.h"
#include "properties/dungeon/CorridorProperties.h"
#include "properties/dungeon/PathProperties.h"
#include "properties/dungeon/StreamProperties.h"
#include "properties/dungeon/WallProperties.h"
#include "properties/overland/RoadProperties.h"

inline Gdiplus::ARGB LineColourOf(CItem* item)
{
    CItemProperties* record = item->GetProperties();
    if (auto* r = dynamic_cast<CPathProperties*>(record))
        return r->m_fill.GetColor().GetValue();
    if (auto* r = dynamic_cast<CStreamProperties*>(record))
        return r->m_fill.GetColor().GetValue();
    if (auto* r = dynamic_cast<CRoadProperties*>(record))
        return r->m_fill.GetColor().GetValue();
    if (auto* r = dynamic_cast<CWallProperties*>(record))
        return r->m_fill.GetColor().GetValue();
    if (auto* r = dynamic_cast<CCityWallProperties*>(record))
        return r->m_color.GetValue();
    if (auto* r = dynamic_cast<CCorridorProperties*>(record))
        return r->m_fill.GetColor().GetValue();
    if (auto* r = dynamic_cast<CBridgeProperties*>(record))
        return r->m_color.GetValue();
    return 0;
}
