#pragma once
// The property panels of labels, wind roses, features and legends and the name-only panel, as the
// properties window makes and feeds them: record class, item kind, window id, how the window is
// created, the debounce timer and the event a change goes out as. Kind, id and creation are the
// panel's row of kPropPanels; the rest is kept here for these five.
#include <string_view>

#include "panels/PropPanelTable.h"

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

// A row completed from the panel's row of kPropPanels.
consteval AnnotationPanelRow AnnotationRow(std::string_view panel, std::string_view record, PanelTimer timer,
                                           PanelEvent sends)
{
    const PropPanelRow& row = PropPanel(panel);
    return {panel, record, row.kind, row.windowId, row.creation, timer, sends};
}

inline constexpr AnnotationPanelRow kAnnotationPanels[] = {
    AnnotationRow("CLabelPropPanel", "CLabelProperties", PanelTimer::Debounce, PanelEvent::PropertiesChange),
    AnnotationRow("CWindrosePropPanel", "CWindroseProperties", PanelTimer::Debounce, PanelEvent::PropertiesChange),
    AnnotationRow("CFeaturePropPanel", "CFeatureProperties", PanelTimer::HandlersOnly, PanelEvent::PropertiesChange),
    AnnotationRow("CNameOnlyPropPanel", "CItemProperties", PanelTimer::None, PanelEvent::NameChange),
    AnnotationRow("CLegendPropPanel", "CLegendProperties", PanelTimer::Debounce, PanelEvent::PropertiesChange),
};

// The row of the panel class, looked up while compiling: an unknown name does not compile.
consteval const AnnotationPanelRow& AnnotationPanel(std::string_view panel)
{
    for (const AnnotationPanelRow& row : kAnnotationPanels)
        if (row.panel == panel)
            return row;
    throw "no such annotation panel";
}
