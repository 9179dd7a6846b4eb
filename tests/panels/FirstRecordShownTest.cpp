// A panel's controls show no record until the properties window hands it one, while its record
// copy already holds the kind's defaults: the first record handed over is shown even when it
// equals those defaults (an item of default look, such as every building of the city sample), by
// both ways the window loads its panels. A second equal record changes nothing.
#include "PanelDriving.h"

#include "controls/previews/ItemPreviewStatic.h"
#include "panels/city/BridgePropPanel.h"
#include "panels/city/BuildingPropPanel.h"
#include "panels/city/CityWallPropPanel.h"
#include "panels/city/PlotPropPanel.h"
#include "panels/dungeon/PathPropPanel.h"
#include "panels/dungeon/RoomPropPanel.h"
#include "panels/dungeon/WallPropPanel.h"
#include "panels/overland/LakePropPanel.h"
#include "panels/overland/RoadPropPanel.h"
#include "panels/terrain/RegionPropPanel.h"
#include "properties/city/CityWallProperties.h"
#include "properties/dungeon/PathProperties.h"
#include "properties/overland/RoadProperties.h"

namespace {

using FirstRecordShown = PanelMapFixture;

// The kind's default record handed over as a selection of one item hands it (of one width,
// where the kind has widths); what the panel's preview was given, or null.
template <class Panel>
const CItemProperties* HandDefaults(CPropertiesWndWx* window, Panel* panel)
{
    typename Panel::Record record;
    if constexpr (requires { record.m_uniformSize = true; })
        record.m_uniformSize = true;
    std::vector<int> indices{1};
    window->SetProperties(&record, CTheme(), false, &indices, false);
    PumpFor(20);
    return panel->GetCore().preview->GetRecordClone();
}

TEST_F(FirstRecordShown, EveryWayOfLoadingShowsAFirstRecordEqualToTheDefaults)
{
    // loaded by the window itself: plot, building, room, lake, region; by the panels' own loading:
    // road, wall, path, city wall, bridge (whose width rule reloads a first record anyway)
    const struct {
        const char* kind;
        std::function<const CItemProperties*()> hand;
        ItemType type;
    } cases[] = {
        {"plot", [&] { return HandDefaults(properties, properties->GetPlotPanel()); }, ITEM_PLOT},
        {"building", [&] { return HandDefaults(properties, properties->GetBuildingPanel()); }, ITEM_BUILDING},
        {"room", [&] { return HandDefaults(properties, properties->GetRoomPanel()); }, ITEM_CLOSED_AREA},
        {"lake", [&] { return HandDefaults(properties, properties->GetLakePanel()); }, ITEM_WATER},
        {"region", [&] { return HandDefaults(properties, properties->GetRegionPanel()); }, ITEM_REGION},
        {"road", [&] { return HandDefaults(properties, properties->GetRoadPanel()); }, ITEM_ROAD},
        {"wall", [&] { return HandDefaults(properties, properties->GetWallPanel()); }, ITEM_WALL},
        {"path", [&] { return HandDefaults(properties, properties->GetPathPanel()); }, ITEM_PATH},
        {"city wall", [&] { return HandDefaults(properties, properties->GetCityWallPanel()); }, ITEM_CITY_WALL},
        {"bridge", [&] { return HandDefaults(properties, properties->GetBridgePanel()); }, ITEM_BRIDGE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        const CItemProperties* previewed = c.hand();
        EXPECT_NE(previewed, nullptr) << "the controls were left showing no record";
        if (previewed != nullptr) {
            EXPECT_EQ(previewed->GetItemType(), c.type);
        }
    }

    // the fields themselves: the plot's outline size and the building's roof line
    CPlotPropPanel* plot = properties->GetPlotPanel();
    EXPECT_EQ(Control<wxComboSlider>(plot, 12604)->GetValue(),
              wxString::Format("%d px", CPlotProperties().m_outline.GetSize()));
    CBuildingPropPanel* building = properties->GetBuildingPanel();
    EXPECT_EQ(Control<wxComboSlider>(building, 9508)->GetValue(),
              wxString::Format("%d px", CBuildingProperties().m_roof.GetSize()));
    EXPECT_EQ(Control<wxCheckBox>(building, 9509)->Get3StateValue(), wxCHK_CHECKED);
}

TEST_F(FirstRecordShown, ASecondEqualRecordIsNotTakenAgain)
{
    // the panels' own loading, which reports whether it took the record
    CRoadPropPanel* road = properties->GetRoadPanel();
    EXPECT_TRUE(road->SetProperties(CRoadProperties(), false, nullptr, false));
    EXPECT_FALSE(road->SetProperties(CRoadProperties(), false, nullptr, false));
    CPlotPropPanel* plot = properties->GetPlotPanel();
    EXPECT_TRUE(plot->SetProperties(CPlotProperties(), nullptr, false));
    EXPECT_FALSE(plot->SetProperties(CPlotProperties(), nullptr, false));
}

} // namespace
