// The table of the annotation and feature panels against the properties window that creates them:
// each row's class, window id and item kind, and the event each sends.
#include "PanelDriving.h"
#include "panels/annotation/AnnotationPanelTable.h"
#include "panels/annotation/LabelPropPanel.h"
#include "panels/annotation/NameOnlyPropPanel.h"

namespace {

using AnnotationPanelTable = PanelMapFixture;

// Compares the table with a second, handwritten list, then looks up each row's window among the
// panels really created. At the end it sends a change from the label panel to see that the table's
// kind is the one that goes out.
TEST_F(AnnotationPanelTable, RowsMatchThePanelsOfThePropertiesWindow)
{
    // The rows stand in the table's own order because they are compared by index. The item kind
    // does not identify a row, since two panels share the feature kind; the window ids all differ.
    const struct {
        const char* panel;
        const char* record;
        ItemType kind;
        int id;
        PanelCreation creation;
        PanelTimer timer;
        PanelEvent sends;
    } rows[] = {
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
    // Must stop the test on a mismatch, because the loop indexes the table with this list's length
    // and would read past the end of a shorter one.
    ASSERT_EQ(std::size(kAnnotationPanels), std::size(rows));
    // These pointers are taken before all panels are created. The comparison in the loop thus also
    // demands that creating the panels leaves these two in place.
    const std::pair<wxWindow*, const char*> built[] = {{properties->GetLabelPanel(), "CLabelPropPanel"},
                                                        {properties->GetNameOnlyPanel(), "CNameOnlyPropPanel"}};
    for (size_t i = 0; i < std::size(rows); ++i) {
        const AnnotationPanelRow& row = kAnnotationPanels[i];
        SCOPED_TRACE(rows[i].panel);
        EXPECT_EQ(row.panel, rows[i].panel);
        EXPECT_EQ(row.record, rows[i].record);
        EXPECT_EQ(row.kind, rows[i].kind);
        EXPECT_EQ(row.windowId, rows[i].id);
        EXPECT_EQ(row.creation, rows[i].creation);
        EXPECT_EQ(row.timer, rows[i].timer);
        EXPECT_EQ(row.sends, rows[i].sends);
        // the window's panel of the row carries its id
        properties->CreateAllPanels();
        wxWindow* panel = properties->FindWindow(row.windowId);
        ASSERT_NE(panel, nullptr);
        // The search also goes through nested windows, so the parent check makes sure that the id
        // belongs to a direct child.
        EXPECT_EQ(panel->GetParent(), properties);
        // Applies to the label and name-only rows; for the other three the id and the parent are
        // the whole check.
        for (const auto& [window, name] : built)
            if (row.panel == name) {
                EXPECT_EQ(window, panel);
                EXPECT_EQ(wxString(window->GetClassInfo()->GetClassName()), name);
            }
    }
    // the label panel's kind is the row's: its change goes out with it
    properties->GetLabelPanel()->SendPropertiesUpdate(PROPERTY_CHANGE_EDIT, false);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].code, int(AnnotationPanel("CLabelPropPanel").kind));
}

} // namespace
