/*
 * Translates between positions in a building kind's style list and roof types, in both directions.
 * The functions hold no shared state, but each carries its own copy of what RoofStyleNames offers,
 * so a change to one list has to be repeated in the others.
 */
#include "panels/city/RoofStyles.h"

std::vector<const char*> RoofStyleNames(int kind)
{
    switch (kind) {
    case BUILDING_TYPE_INTERSECT: return {"Gable", "Hip"};
    case BUILDING_TYPE_DOUBLE_INTERSECT:
    case BUILDING_TYPE_DOUBLE_MITER: return {"Gable"};
    case BUILDING_TYPE_MITER_INTERSECT: return {"Gable", "Hip", "Mansard"};
    case BUILDING_TYPE_COURTYARD: return {"Gable", "Simple Hip", "Mansard"};
    default: return {"Gable", "Hip", "Simple Hip", "Mansard"};
    }
}

RoofType RoofTypeOfEntry(int kind, int index)
{
    // Positions shift where a list skips a style: a courtyard has no "Hip", so its entry 1 is
    // "Simple Hip" and its entry 2 "Mansard".
    switch (index) {
    case 3: return ROOF_TYPE_MANSARD;
    case 2:
        switch (kind) {
        case BUILDING_TYPE_INTERSECT:
        case BUILDING_TYPE_DOUBLE_INTERSECT:
        case BUILDING_TYPE_MITER_INTERSECT:
        case BUILDING_TYPE_DOUBLE_MITER:
        case BUILDING_TYPE_COURTYARD: return ROOF_TYPE_MANSARD;
        default: return ROOF_TYPE_SIMPLE_HIP;
        }
    case 1:
        switch (kind) {
        case BUILDING_TYPE_DOUBLE_INTERSECT:
        case BUILDING_TYPE_DOUBLE_MITER:
        case BUILDING_TYPE_COURTYARD: return ROOF_TYPE_SIMPLE_HIP;
        default: return ROOF_TYPE_HIP;
        }
    default: return ROOF_TYPE_GABLE;
    }
}

int RoofEntryForType(int kind, int roofType)
{
    // entries of "Simple Hip" and "Mansard" for the kinds 3 to 8
    static const int simpleHip[] = {0, 2, 0, 0, 0, 1};
    // Both tables are indexed by kind minus 3. Kind 4 has the full list, so index 1 holds 2 and 3;
    // a courtyard, kind 8, reads 1 and 2 at index 5. A 0 means "Gable".
    static const int mansard[] = {0, 3, 0, 2, 0, 2};
    // Keeps the index within the six table entries; other kinds use the full list's positions 2
    // and 3.
    const bool listed = kind >= BUILDING_TYPE_INTERSECT && kind <= BUILDING_TYPE_COURTYARD;
    switch (roofType) {
    case ROOF_TYPE_HIP:
        return kind == BUILDING_TYPE_DOUBLE_INTERSECT || kind == BUILDING_TYPE_DOUBLE_MITER ? 0 : 1;
    case ROOF_TYPE_SIMPLE_HIP: return listed ? simpleHip[kind - BUILDING_TYPE_INTERSECT] : 2;
    case ROOF_TYPE_MANSARD: return listed ? mansard[kind - BUILDING_TYPE_INTERSECT] : 3;
    default: return 0;
    }
}

int RoofEntryShown(int kind, int roofType)
{
    int index = roofType;
    if (kind == BUILDING_TYPE_COURTYARD && roofType == ROOF_TYPE_SIMPLE_HIP)
        index = 1;
    else if (kind == BUILDING_TYPE_COURTYARD && roofType == ROOF_TYPE_MANSARD)
        index = 2;
    else if (kind == BUILDING_TYPE_MITER_INTERSECT && roofType == ROOF_TYPE_MANSARD)
        index = 2;
    // Checked against the kind's own list: a double miter has one entry, so index 1 gives -1.
    return index >= 0 && index < int(RoofStyleNames(kind).size()) ? index : -1;
}

bool RoofTypeAllowed(int kind, int roofType)
{
    switch (kind) {
    case BUILDING_TYPE_INTERSECT: return roofType == ROOF_TYPE_GABLE || roofType == ROOF_TYPE_HIP;
    case BUILDING_TYPE_DOUBLE_INTERSECT:
    case BUILDING_TYPE_DOUBLE_MITER: return roofType == ROOF_TYPE_GABLE;
    case BUILDING_TYPE_MITER_INTERSECT: return roofType != ROOF_TYPE_SIMPLE_HIP;
    case BUILDING_TYPE_COURTYARD: return roofType != ROOF_TYPE_HIP;
    default: return true;
    }
}
