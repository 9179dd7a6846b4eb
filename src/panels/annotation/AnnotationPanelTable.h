#pragma once
// The property panels of labels, wind roses, features and legends and the name-only panel, as the
// properties window makes and feeds them: record class, item kind, window id, how the window is
// created, the debounce timer and the event a change goes out as. The panels and the window read
// their rows here, so a panel built later takes its id and kind from the same place.
#include <string_view>

#include "archive/files/ItemType.h"

enum class PanelCreation {
    DefaultThenCreate,   // default constructor, then Create
    Constructor,         // the constructor takes parent, id, position, size and style and creates the window
    LibraryThenCreate    // default constructor, the artwork library and two interface sizes given,
                         // SetSizedBitmaps, then Create
};

enum class PanelTimer {
    None,
    Debounce,        // restarted by typed fields and the handlers the panel names
    HandlersOnly     // started only by the control handlers; the send itself never waits
};

enum class PanelEvent { PropertiesChange, NameChange };

struct AnnotationPanelRow {
    std::string_view panel;
    std::string_view record;
    ItemType kind;   // the name-only panel stands for features of feature type 3
    int windowId;
    PanelCreation creation;
    PanelTimer timer;
    PanelEvent sends;
};

inline constexpr AnnotationPanelRow kAnnotationPanels[] = {
    {"CLabelPropPanel", "CLabelProperties", ITEM_LABEL, 10799, PanelCreation::DefaultThenCreate,
     PanelTimer::Debounce, PanelEvent::PropertiesChange},
    {"CWindrosePropPanel", "CWindroseProperties", ITEM_WINDROSE, 17099, PanelCreation::Constructor,
     PanelTimer::Debounce, PanelEvent::PropertiesChange},
    {"CFeaturePropPanel", "CFeatureProperties", ITEM_FEATURE, 10599, PanelCreation::LibraryThenCreate,
     PanelTimer::HandlersOnly, PanelEvent::PropertiesChange},
    {"CNameOnlyPropPanel", "CItemProperties", ITEM_FEATURE, 8999, PanelCreation::DefaultThenCreate,
     PanelTimer::None, PanelEvent::NameChange},
    {"CLegendPropPanel", "CLegendProperties", ITEM_LEGEND, 17399, PanelCreation::DefaultThenCreate,
     PanelTimer::Debounce, PanelEvent::PropertiesChange},
};

// The row of the panel class, looked up while compiling: an unknown name does not compile.
consteval const AnnotationPanelRow& AnnotationPanel(std::string_view panel)
{
    for (const AnnotationPanelRow& row : kAnnotationPanels)
        if (row.panel == panel)
            return row;
    throw "no such annotation panel";
}
