#pragma once
// Which roof styles each building kind offers in the panel's "Style" choice, and how an entry of
// that list, the stored roof type and a preset's roof type map onto one another. Kinds outside
// 0-8 (9 stands for buildings of several kinds) offer every style, as a rectangle does.
#include <vector>

#include "properties/PropertyEnums.h"

// The untranslated style names offered, in their order.
std::vector<const char*> RoofStyleNames(int buildingKind);
// The roof type of an entry of the kind's list; any other index (none selected too) is "Gable".
RoofType RoofTypeOfEntry(int buildingKind, int index);
// The entry a roof type falls on when the kind's list is refilled: a type the kind does not
// offer lands on "Gable", except that a courtyard's "Hip" lands on "Simple Hip".
int RoofEntryForType(int buildingKind, int roofType);
// The entry that shows a stored roof type, -1 where it lies beyond the kind's list.
int RoofEntryShown(int buildingKind, int roofType);
// Whether the kind takes the roof type from a preset.
bool RoofTypeAllowed(int buildingKind, int roofType);
