/*
 * Holds a typed record for each of twelve sample kinds and maps an ItemType to the matching one.
 * The visit hands that record to a generic callable by non-const reference, so the same callable
 * can read, merge into or clear whichever record the kind selects, while the caller never names a
 * field.
 */
#pragma once
// The merged records of a legend's selected samples, one per sample kind, and the visit of the
// record of a kind.
#include <utility>

#include "archive/files/ItemType.h"
#include "properties/overland/BoundaryProperties.h"
#include "properties/overland/ContourRegionProperties.h"
#include "properties/annotation/FeatureProperties.h"
#include "properties/annotation/LabelProperties.h"
#include "properties/overland/LakeProperties.h"
#include "properties/annotation/LineProperties.h"
#include "properties/overland/RailroadProperties.h"
#include "properties/overland/RegionProperties.h"
#include "properties/overland/RiverProperties.h"
#include "properties/overland/RoadProperties.h"
#include "properties/overland/SearouteProperties.h"
#include "properties/annotation/ShapeProperties.h"

// Plain storage with no link back to the kinds: the pairing of field and ItemType lives in
// VisitLegendRecord alone, so a new field stays unreachable through the visit until it has a case
// there.
struct CLegendSelectionRecords {
    CRegionProperties selectedRegionProperties;
    CContourRegionProperties selectedContourRegionProperties;
    CLakeProperties selectedWaterProperties;
    CRiverProperties selectedRiverProperties;
    CRoadProperties selectedRoadProperties;
    CSearouteProperties selectedTravelRouteProperties;
    CRailroadProperties selectedRailroadProperties;
    CBoundaryProperties selectedBoundaryProperties;
    CShapeProperties selectedShapeProperties;
    CLineProperties selectedLineProperties;
    CFeatureProperties selectedFeatureProperties;
    CLabelProperties selectedLabelProperties;
};

// Calls f with the record of the sample kind; false for a kind a legend does not hold.
template <class F>
bool VisitLegendRecord(CLegendSelectionRecords& r, ItemType type, F&& f)
{
    // The cases are all compiled for each F, so f must accept all twelve record types even if the
    // caller passes just one kind. Whatever f returns is dropped; the bool tells only whether it
    // was called, and in the default case it is not.
    switch (type) {
    case ITEM_REGION: f(r.selectedRegionProperties); return true;
    case ITEM_CONTOUR_REGION: f(r.selectedContourRegionProperties); return true;
    case ITEM_WATER: f(r.selectedWaterProperties); return true;
    case ITEM_RIVER: f(r.selectedRiverProperties); return true;
    case ITEM_ROAD: f(r.selectedRoadProperties); return true;
    case ITEM_TRAVEL_ROUTE: f(r.selectedTravelRouteProperties); return true;
    case ITEM_RAILROAD: f(r.selectedRailroadProperties); return true;
    case ITEM_BOUNDARY: f(r.selectedBoundaryProperties); return true;
    case ITEM_SHAPE: f(r.selectedShapeProperties); return true;
    case ITEM_LINE: f(r.selectedLineProperties); return true;
    case ITEM_FEATURE: f(r.selectedFeatureProperties); return true;
    case ITEM_LABEL: f(r.selectedLabelProperties); return true;
    default: return false;
    }
}
