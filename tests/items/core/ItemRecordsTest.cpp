// The two value records that travel with items: the view context and the layers-tree entry.
#include <gtest/gtest.h>

#include "archive/settings/AppTheme.h"
#include "items/core/AppData.h"
#include "items/core/LayersItem.h"

TEST(ViewContextRecord, CopiesAreIndependentAndTheToolKindsStartAtTheirDefaults)
{
    // The record is used by value. The test changes the master before and after taking a copy, and
    // the copy must show only the earlier state.
    CAppData master;
    EXPECT_EQ(master.m_nToolType, TOOL_TYPE_EDIT);
    EXPECT_EQ(master.m_nCursorType, static_cast<CursorType>(0));

    // Each view copies its own zoom into the master before calling items: a copy handed to the
    // items of one view keeps that view's zoom when the next view sets its own.
    master.m_zoomToolSettings.ZoomFactor = 2.0;
    master.m_nToolSubType = TOOL_POINTS_EDIT;
    master.m_pointEditSettings.NodeAction = POINT_ACTION_ADD_NODE;
    // Taken between the two sets of values, so it must keep zoom 2.0 and the add-node action after
    // the master goes on to 0.5 and the select action.
    const CAppData forFirstView = master;
    master.m_zoomToolSettings.ZoomFactor = 0.5;
    master.m_pointEditSettings.NodeAction = POINT_ACTION_SEL_NODE;
    EXPECT_EQ(forFirstView.GetZoom(), 2.0);
    EXPECT_EQ(forFirstView.m_pointEditSettings.NodeAction, POINT_ACTION_ADD_NODE);
    EXPECT_EQ(forFirstView.GetTool(), TOOL_POINTS_EDIT);
    EXPECT_EQ(master.GetZoom(), 0.5);
}

TEST(LayersEntryRecord, DefaultsVisibilityFormsAndIndependentCopies)
{
    CLayersItem entry;
    // -1 stands for no position. 0 cannot serve for that, since it is a valid position, as the
    // item position set below shows.
    EXPECT_EQ(entry.GetLandmassPosition(), -1);
    EXPECT_EQ(entry.GetParentPosition(), -1);
    EXPECT_EQ(entry.GetSecondParentPosition(), -1);
    EXPECT_EQ(entry.GetItemPosition(), -1);
    EXPECT_EQ(entry.GetParentItemType(), ITEM_NONE);
    EXPECT_EQ(entry.GetSecondParentItemType(), ITEM_NONE);
    EXPECT_EQ(entry.GetItemType(), ITEM_NONE);
    EXPECT_EQ(entry.GetRootType(), LAYER_ROOT_NONE);
    // The number itself is pinned, so adding or moving a root type before this one makes the test
    // fail.
    EXPECT_EQ(static_cast<int>(entry.GetRootType()), 5);
    EXPECT_EQ(entry.GetVisible(), TREE_STATE_HIDDEN);
    EXPECT_TRUE(entry.GetItemName().empty());

    // SetVisible takes either a bool or a tree state. Both forms must store the same value: true
    // is 1, the shown state, and false is 0.
    CLayersItem byBool, byState;
    byBool.SetVisible(true);
    byState.SetVisible(TREE_STATE_SHOWN);
    EXPECT_EQ(byBool.GetVisible(), byState.GetVisible());
    EXPECT_EQ(static_cast<int>(byBool.GetVisible()), 1);
    byBool.SetVisible(false);
    EXPECT_EQ(static_cast<int>(byBool.GetVisible()), 0);

    entry.SetLandmassPosition(2);
    entry.SetParentPosition(4);
    entry.SetParentItemType(ITEM_CLOSED_AREA);
    entry.SetSecondParentPosition(1);
    entry.SetSecondParentItemType(ITEM_WALL);
    entry.SetItemPosition(0);
    entry.SetItemType(ITEM_DOOR_WINDOW);
    entry.SetRootType(LAYER_ROOT_GRID);
    entry.SetItemName(wxS("Gate"));
    CLayersItem copy(entry);
    // Renaming the copy must not reach the entry it was copied from.
    copy.SetItemName(wxS("Renamed"));
    EXPECT_EQ(entry.GetItemName(), wxS("Gate"));
    EXPECT_EQ(copy.GetSecondParentItemType(), ITEM_WALL);
    EXPECT_EQ(copy.GetRootType(), LAYER_ROOT_GRID);

    CLayersItem assigned;
    assigned = entry;
    // The entry is assigned to itself through a reference. The name, the position and the type
    // must come through this unchanged.
    const CLayersItem& self = assigned;
    assigned = self;
    EXPECT_EQ(assigned.GetItemName(), wxS("Gate"));
    EXPECT_EQ(assigned.GetLandmassPosition(), 2);
    EXPECT_EQ(assigned.GetItemType(), ITEM_DOOR_WINDOW);
}
