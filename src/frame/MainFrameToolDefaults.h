#pragma once
// The creation tools' rows of tool selection: the default name pattern (none for labels and
// links), the item kind of the default record and presets, and whether the record shows sizes.
#include "archive/ItemType.h"
#include "archive/GlobalFunctions.h"

struct CreationToolRow {
    ToolSubType tool;
    const char* pattern;
    ItemType kind;
    bool showSize;
};

// The row of a creation tool; null for any other tool.
const CreationToolRow* FindCreationToolRow(ToolSubType tool);
