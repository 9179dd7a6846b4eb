#pragma once
// The scratch records into which a dungeon area merges the records of its selected children of
// one kind for the property panel. They carry no state of the area: a new area, and every copy,
// starts with the kinds' defaults.
#include "properties/DoorWinProperties.h"
#include "properties/FeatureProperties.h"
#include "properties/LabelProperties.h"
#include "properties/LightSourceProperties.h"
#include "properties/LinkProperties.h"
#include "properties/PathProperties.h"
#include "properties/PoolProperties.h"
#include "properties/StairsProperties.h"
#include "properties/StreamProperties.h"
#include "properties/StructureProperties.h"
#include "properties/WallProperties.h"
#include "properties/ZoneProperties.h"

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
