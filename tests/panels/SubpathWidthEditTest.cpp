// The panels of the kinds whose items have a width per segment (paths, roads, walls, city walls,
// corridors, bridges, streams), driven on a map with two items selected: one of a single width and one whose
// segments differ although its Size equals the other's width. A colour picked for both reaches
// both and leaves every width as it was, whichever item the selection visits first.
#include <functional>
#include <string>
#include <wx/clrpicker.h>

#include "PanelDriving.h"
#include "LineColour.h"
#include "controls/SliderFrame.h"
#include "dialogs/edit/ColorPaletteDlg.h"
#include "items/city/BridgeItem.h"
#include "items/annotation/LegendItem.h"
#include "items/city/CityWallItem.h"
#include "items/dungeon/CorridorItem.h"
#include "items/dungeon/WallItem.h"
#include "items/dungeon/paths/PathItem.h"
#include "items/dungeon/paths/StreamItem.h"
#include "items/overland/RoadItem.h"
#include "panels/city/BridgePropPanel.h"
#include "panels/city/CityWallPropPanel.h"
#include "panels/dungeon/CorridorPropPanel.h"
#include "panels/dungeon/PathPropPanel.h"
#include "panels/dungeon/StreamPropPanel.h"
#include "panels/dungeon/WallPropPanel.h"
#include "panels/overland/RoadPropPanel.h"
#include "properties/city/CityWallProperties.h"
#include "properties/dungeon/CorridorProperties.h"
#include "properties/dungeon/PathProperties.h"
#include "properties/dungeon/StreamProperties.h"
#include "properties/overland/RoadProperties.h"

using namespace Gdiplus;

namespace {

constexpr ARGB kPicked = 0xFF204060;

// The record's Size, whatever the kind.
int& SizeOf(CItem* item)
{
    CItemProperties* record = item->GetProperties();
    if (auto* r = dynamic_cast<CPathProperties*>(record))
        return r->m_size;
    if (auto* r = dynamic_cast<CRoadProperties*>(record))
        return r->m_size;
    if (auto* r = dynamic_cast<CWallProperties*>(record))
        return r->m_size;
    if (auto* r = dynamic_cast<CCityWallProperties*>(record))
        return r->m_size;
    if (auto* r = dynamic_cast<CCorridorProperties*>(record))
        return r->m_size;
    if (auto* r = dynamic_cast<CStreamProperties*>(record))
        return r->m_size;
    return dynamic_cast<CBridgeProperties&>(*record).m_size;
}

// Marks the record as the tool's record leaves it in an item drawn with the tool: its widths
// shown. False for the kinds left out here.
bool MarkDrawn(CItem* item)
{
    CItemProperties* record = item->GetProperties();
    if (auto* r = dynamic_cast<CRoadProperties*>(record))
        return r->m_bShowSize = true;
    if (auto* r = dynamic_cast<CWallProperties*>(record))
        return r->m_bShowSize = true;
    if (auto* r = dynamic_cast<CCorridorProperties*>(record))
        return r->m_bShowSize = true;
    if (auto* r = dynamic_cast<CBridgeProperties*>(record))
        return r->m_bShowSize = true;
    if (auto* r = dynamic_cast<CStreamProperties*>(record))
        return r->m_bShowSize = true;
    return false;
}

// A panel window with its machinery.
struct ShownPanel {
    wxWindow* window = nullptr;
    CPropPanelCore* core = nullptr;
};
template <class Panel>
ShownPanel Shown(Panel* panel)
{
    return {panel, &panel->GetCore()};
}

struct KindCase {
    const char* name;
    ItemType kind;
    std::function<ShownPanel(CPropertiesWndWx*)> panel;
};
void PrintTo(const KindCase& c, std::ostream* out)
{
    *out << c.name;
}

class SubpathWidthEditTest : public PanelMapFixture, public ::testing::WithParamInterface<KindCase>
{
protected:
    // An item along a sloping line from (100, y) to (400, y + 20); with several widths, each
    // further segment a figure of its own going on down from where the last ended (a corridor's
    // branches meet).
    CItem* AddItem(float y, const std::vector<int>& widths, int size)
    {
        CItem* item = Add(GetParam().kind, RectF(100, y, 300, 20));
        item->SetPathStartWidths(widths);
        SizeOf(item) = size;
        // the paths set last: their bounds are measured with the widths
        if (widths.size() > 1) {
            GraphicsPath segments;
            PointF from(100.0f, y);
            PointF to(400.0f, y + 20.0f);
            for (size_t k = 0; k < widths.size(); ++k) {
                segments.StartFigure();
                segments.AddLine(from, to);
                from = to;
                to = PointF(to.X, to.Y + 40.0f);
            }
            item->SetBothItemPaths(&segments, &segments);
        }
        return item;
    }

    // Picks the colour through the panel's first colour button and the palette dialog, as a user
    // does (its section opened first where it sits in one).
    void PickColour(const ShownPanel& panel)
    {
        ASSERT_FALSE(panel.core->colours.empty());
        wxWindow* button = panel.core->colours.front().control;
        for (wxWindow* up = button->GetParent(); up != nullptr && up != panel.window; up = up->GetParent())
            if (auto* section = dynamic_cast<wxCollapsibleSleak*>(up); section != nullptr && section->IsCollapsed())
                section->Collapse(false);
        properties->Layout();
        properties->FitInside();
        PumpFor(30);
        ASSERT_TRUE(button->IsEnabled());
        DialogScript palette([](wxDialog* dialog) {
            if (auto* colours = dynamic_cast<CColorPaletteDlg*>(dialog))
                colours->ChooseColor(kPicked);
            return int(wxID_OK);
        });
        ClickOn(button);
        PumpFor(30);
    }
};

TEST_P(SubpathWidthEditTest, AColourEditLeavesTheWidthsOfEitherSelectionOrder)
{
    // two pairs, one drawn in each order (a box selection visits the later one first)
    CItem* mixedFirst = AddItem(40, {30, 50}, 30);
    CItem* singleLater = AddItem(120, {30}, 30);
    CItem* singleFirst = AddItem(300, {30}, 30);
    CItem* mixedLater = AddItem(360, {30, 50}, 30);
    Baseline();
    const struct {
        const char* order;
        CItem* single;
        CItem* mixed;
    } pairs[] = {{"the item of one width drawn later", singleLater, mixedFirst},
                 {"the item of two widths drawn later", singleFirst, mixedLater}};
    for (const auto& [order, single, mixed] : pairs) {
        SCOPED_TRACE(order);
        Select({single, mixed});
        const ShownPanel panel = GetParam().panel(properties);
        ASSERT_EQ(properties->GetShownPanel(), panel.window);
        sent.clear();

        PickColour(panel);
        ASSERT_EQ(sent.size(), 1u) << "a colour is sent at once";
        EXPECT_EQ(sent.back().indices.size(), 2u);
        for (CItem* item : {single, mixed})
            EXPECT_EQ(LineColourOf(item), kPicked) << "the colour reaches both";
        EXPECT_EQ(single->GetPathStartWidths(), std::vector<int>{30});
        EXPECT_EQ(mixed->GetPathStartWidths(), (std::vector<int>{30, 50})) << "the other widths stay";
    }
}

// Items drawn with the tool keep the tool record's mark that their widths show: one whose
// segments differ, selected alone or with one of a single width, keeps its widths through a colour.
// The kinds whose tool leaves the mark of shown widths in the records of the items it draws.
class SubpathWidthDrawnTest : public SubpathWidthEditTest
{
};

TEST_P(SubpathWidthDrawnTest, AColourEditLeavesTheWidthsOfItemsDrawnWithTheTool)
{
    for (const bool alone : {true, false}) {
        SCOPED_TRACE(alone ? "alone" : "with an item of one width");
        for (CItem* old : Base()->lists[GetParam().kind])
            old->SetVisibility(false);
        CItem* mixed = AddItem(40, {30, 50}, 30);
        CItem* single = AddItem(300, {30}, 30);
        ASSERT_TRUE(MarkDrawn(mixed) && MarkDrawn(single)) << "a kind whose drawn items keep the mark";
        Baseline();
        Select(alone ? std::vector<CItem*>{mixed} : std::vector<CItem*>{mixed, single});
        const ShownPanel panel = GetParam().panel(properties);
        ASSERT_EQ(properties->GetShownPanel(), panel.window);
        sent.clear();

        PickColour(panel);
        ASSERT_EQ(sent.size(), 1u) << "a colour is sent at once";
        EXPECT_EQ(LineColourOf(mixed), kPicked);
        EXPECT_EQ(mixed->GetPathStartWidths(), (std::vector<int>{30, 50})) << "the other widths stay";
        EXPECT_EQ(single->GetPathStartWidths(), std::vector<int>{30});
        if (!alone)
            MaybeScreenshot(wxString("drawn-widths-") + GetParam().name);
    }
}

// The same two roads as samples of a legend, selected in it: the legend's record of its selected
// samples leaves the widths as the map's does.
// The kinds a legend holds samples of: roads.
class SubpathWidthLegendTest : public SubpathWidthEditTest
{
};

TEST_P(SubpathWidthLegendTest, AColourEditLeavesTheWidthsOfLegendSamplesDrawnWithTheTool)
{
    auto* legend = static_cast<CLegendItem*>(Add(ITEM_LEGEND, RectF(60, 20, 400, 440)));
    legend->boxPath->AddRectangle(RectF(60, 20, 400, 440));
    for (const bool mixedFirst : {true, false}) {
        SCOPED_TRACE(mixedFirst ? "the sample of two widths first" : "the sample of one width first");
        for (CItem* old : legend->roadSamples)
            old->SetVisibility(false);
        // made as the map's items, then moved into the legend
        const std::vector<int> two{30, 50}, one{30};
        CItem* first = AddItem(mixedFirst ? 60 : 260, mixedFirst ? two : one, 30);
        CItem* second = AddItem(mixedFirst ? 260 : 60, mixedFirst ? one : two, 30);
        CItem* mixed = mixedFirst ? first : second;
        CItem* single = mixedFirst ? second : first;
        for (CItem* road : {first, second}) {
            ASSERT_TRUE(MarkDrawn(road));
            Base()->lists[ITEM_ROAD].pop_back();
        }
        legend->roadSamples.push_back(first);
        legend->roadSamples.push_back(second);
        Baseline();

        view->DeselectAllItems(false, false, nullptr);
        doc->SetCummulativeUpdateItemType(ITEM_NONE);
        const RectF box = mixed->GetBounds(false);
        CAppData data = Base()->appData;
        data.m_nToolSubType = TOOL_SELECT;
        data.m_ptDown = PointF(box.X + box.Width / 2, box.Y + box.Height / 2);
        Base()->AddItemToSelection(legend, data.m_ptDown, data, false);
        RectF both;
        RectF::Union(both, first->GetBounds(false), second->GetBounds(false));
        both.Inflate(2, 2);
        ASSERT_TRUE(legend->SelectChildren(both, PointF(-1, -1), true));
        ASSERT_TRUE(first->IsSelected() && second->IsSelected());
        wxCommandEvent selection(UWM_ITEM_SELECTION, 0);
        selection.SetInt(1);
        frame->GetEventHandler()->ProcessEvent(selection);
        AwaitShownPanel();
        const ShownPanel panel = GetParam().panel(properties);
        ASSERT_EQ(properties->GetShownPanel(), panel.window);
        sent.clear();

        PickColour(panel);
        ASSERT_EQ(sent.size(), 1u) << "a colour is sent at once";
        EXPECT_EQ(LineColourOf(mixed), kPicked);
        EXPECT_EQ(mixed->GetPathStartWidths(), (std::vector<int>{30, 50})) << "the other widths stay";
        EXPECT_EQ(single->GetPathStartWidths(), std::vector<int>{30});
    }
}

const KindCase kPath{"Path", ITEM_PATH, [](CPropertiesWndWx* w) { return Shown(w->GetPathPanel()); }};
const KindCase kRoad{"Road", ITEM_ROAD, [](CPropertiesWndWx* w) { return Shown(w->GetRoadPanel()); }};
const KindCase kWall{"Wall", ITEM_WALL, [](CPropertiesWndWx* w) { return Shown(w->GetWallPanel()); }};
const KindCase kCityWall{"CityWall", ITEM_CITY_WALL, [](CPropertiesWndWx* w) { return Shown(w->GetCityWallPanel()); }};
const KindCase kCorridor{"Corridor", ITEM_CORRIDOR, [](CPropertiesWndWx* w) { return Shown(w->GetCorridorPanel()); }};
const KindCase kBridge{"Bridge", ITEM_BRIDGE, [](CPropertiesWndWx* w) { return Shown(w->GetBridgePanel()); }};
const KindCase kStream{"Stream", ITEM_STREAM, [](CPropertiesWndWx* w) { return Shown(w->GetStreamPanel()); }};

std::string KindName(const ::testing::TestParamInfo<KindCase>& info) { return std::string(info.param.name); }

INSTANTIATE_TEST_SUITE_P(Kinds, SubpathWidthEditTest,
                         ::testing::Values(kPath, kRoad, kWall, kCityWall, kCorridor, kBridge, kStream), KindName);
INSTANTIATE_TEST_SUITE_P(Kinds, SubpathWidthDrawnTest, ::testing::Values(kRoad, kWall, kCorridor, kBridge, kStream),
                         KindName);
INSTANTIATE_TEST_SUITE_P(Kinds, SubpathWidthLegendTest, ::testing::Values(kRoad), KindName);

} // namespace
