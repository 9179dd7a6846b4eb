#pragma once
// The scratch records into which a dungeon area merges the records of its selected children of
// one kind for the property panel. They carry no state of the area: a new area, and every copy,
// starts with the kinds' defaults.
#include "properties/dungeon/DoorWinProperties.h"
#include "properties/annotation/FeatureProperties.h"
#include "properties/annotation/LabelProperties.h"
#include "properties/dungeon/LightSourceProperties.h"
#include "properties/annotation/LinkProperties.h"
#include "properties/dungeon/PathProperties.h"
#include "properties/dungeon/PoolProperties.h"
#include "properties/dungeon/StairsProperties.h"
#include "properties/dungeon/StreamProperties.h"
#include "properties/dungeon/StructureProperties.h"
#include "properties/dungeon/WallProperties.h"
#include "properties/dungeon/ZoneProperties.h"

struct CDungeonSelectionRecords {
    CStructureProperties m_StructureSelectionProperties;
    CZoneProperties m_ZoneSelectionProperties;
    CPathProperties m_PathSelectionProperties;
    CStreamProperties m_StreamSelectionProperties;
    CWallProperties m_WallSelectionProperties;
    CStairsProperties m_StairsSelectionProperties;
    CPoolProperties m_PoolSelectionProperties;
    CDoorWinProperties m_DoorWinSelectionProperties;
    CFeatureProperties m_FeatureSelectionProperties;
    CLabelProperties m_LabelSelectionProperties;
    CLinkProperties m_LinkSelectionProperties;
    CLightSourceProperties m_LightSourceSelectionProperties;
};
