#pragma once
// The owned record a posted item event of the map view carries (see ViewEvents.h): a
// TEventRecord, which the receiver frees.
#include "frame/EventRecord.h"
#include "view/ViewEvents.h"
