#pragma once
// What one undo step did and to what: the action and target codes, their menu names, and the
// record kept with every snapshot of the undo ring.
#include <vector>
#include <wx/string.h>
#include "archive/files/ItemType.h"
#include "gdiplus/GdiplusTypes.h"
#include "items/core/ItemEnums.h"

struct UndoRedoParams {
    UndoRedoTarget undoTarget = UNDO_TARGET_NONE;
    UndoRedoAction undoAction = UNDO_ACTION_NONE;
    UndoRedoTarget redoTarget = UNDO_TARGET_NONE;
    UndoRedoAction redoAction = UNDO_ACTION_NONE;
    std::vector<int> itemIds;
    Gdiplus::RectF dirty{0, 0, 0, 0};
};

// Menu names: each action name but the empty one ends in a blank; unknown values give "## "
// and "**".
wxString GetUndoActionName(UndoRedoAction action);
wxString GetUndoTargetName(UndoRedoTarget target);
// The target an item kind is recorded under (none for the tool kinds and values out of range).
UndoRedoTarget GetUndoTargetForItemType(ItemType type);
