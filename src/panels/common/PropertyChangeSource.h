#pragma once
// Why a property panel reloads or sends: an edit in the panel (0) or an applied preset (1).
enum PropertyChangeSource : int {
    PROPERTY_CHANGE_EDIT = 0,
    PROPERTY_CHANGE_PRESET = 1
};
