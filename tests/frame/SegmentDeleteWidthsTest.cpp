// An item of two stretches of their own widths (a river, road, path, stream, wall, city wall,
// corridor or bridge): the user picks one stretch with a second click, deletes it, picks the item
// again (with another of the kind and another width, for all but the river) and changes only its
// style or colour in the properties pane. The stretch that is left keeps its own widths; the deleted
// one's do not come back through the edit.
#include <functional>
#include <wx/clrpicker.h>

#include "BarsOnAMap.h"
#include "LineColour.h"
#include "controls/ColourPickerInvalidCtrl.h"
#include "controls/LineStyleCombo.h"
#include "items/city/BridgeItem.h"
#include "items/city/CityWallItem.h"
#include "items/dungeon/CorridorItem.h"
#include "items/dungeon/WallItem.h"
#include "items/dungeon/paths/PathItem.h"
#include "items/dungeon/paths/StreamItem.h"
#include "items/landmass/LandmassTestSupport.h"
#include "items/overland/RiverItem.h"
#include "items/overland/RoadItem.h"
#include "panels/city/BridgePropPanel.h"
#include "panels/city/CityWallPropPanel.h"
#include "panels/common/PropPanelCore.h"
#include "panels/dungeon/CorridorPropPanel.h"
#include "panels/dungeon/PathPropPanel.h"
#include "panels/dungeon/StreamPropPanel.h"
#include "panels/dungeon/WallPropPanel.h"
#include "panels/overland/RiverPropPanel.h"
#include "panels/overland/RoadPropPanel.h"
#include "properties/city/BridgeProperties.h"
#include "properties/city/CityWallProperties.h"
#include "properties/dungeon/CorridorProperties.h"
#include "properties/dungeon/PathProperties.h"
#include "properties/dungeon/StreamProperties.h"
#include "properties/dungeon/WallProperties.h"
#include "windows/PropertiesWndWx.h"

using namespace Gdiplus;

namespace {

class SegmentDelete : public BarsOnAMap
{
protected:
    void SetUp() override
    {
        BarsOnAMap::SetUp();
        Open();
        BecomeMainFrame(frame);   // the view's selection reaches the properties pane
    }

    // An item of the kind on the map: level stretches of those widths, the first at y = 100 and
    // each further one 200 below.
    CItem* Stretches(ItemType kind, std::vector<int> widths, float y = 100)
    {
        CItem* item = landtest::MakeChild(kind, RectF(100, y, 300, 0));
        if (auto* corridor = dynamic_cast<CCorridorItem*>(item))
            corridor->properties.m_walls.m_size = 4;   // walls along its floor
        GraphicsPath centre;
        for (size_t k = 0; k < widths.size(); ++k) {
            centre.StartFigure();
            centre.AddLine(PointF(100, y + 200.0f * float(k)), PointF(400, y + 200.0f * float(k)));
        }
        item->SetPathStartWidths(widths);   // before the paths: their bounds are measured with the widths
        item->SetBothItemPaths(&centre, &centre);
        item->AssignRenderBitmap(doc->NewBitmapHolder());
        Items(kind).push_back(item);
        return item;
    }
    void Shown()
    {
        doc->DocVarsUpdate(UNDO_TARGET_MAP, UNDO_ACTION_ADD, RectF(0, 0, 1000, 800), {});
        view->TriggerScreenUpdate(SCREEN_UPDATE_FULL, nullptr, PointF(-1, -1));
        Tool(TOOL_SELECT, TOOL_TYPE_EDIT);
        Settle();
    }

    // The style box of the pane's panel for the kind, once the pane shows that panel.
    CLineStyleCombo* StyleBox(ItemType kind)
    {
        CLineStyleCombo* box = nullptr;
        PumpUntil(
            [&] {
                wxWindow* panel = kind == ITEM_RIVER ? static_cast<wxWindow*>(frame->m_propertiesWnd->GetRiverPanel())
                                                     : frame->m_propertiesWnd->GetRoadPanel();
                if (panel == nullptr || !panel->IsShownOnScreen())
                    return false;
                for (wxWindow* child : panel->GetChildren())
                    if ((box = dynamic_cast<CLineStyleCombo*>(child)) != nullptr)
                        return true;
                return false;
            },
            3000);
        return box;
    }
    // The user's pick of another entry in the style box (the drop-down list itself not driven).
    void PickStyle(ItemType kind, int entry)
    {
        CLineStyleCombo* style = StyleBox(kind);
        ASSERT_NE(style, nullptr);
        style->SetSelection(entry);
        wxCommandEvent pick(wxEVT_COMBOBOX, style->GetId());
        pick.SetEventObject(style);
        pick.SetInt(entry);
        style->GetEventHandler()->ProcessEvent(pick);
        PumpFor(300);
        Settle();
    }
    // The stretch at y = 100 picked with a second click on it and deleted with Edit > Delete.
    void DeleteFirstStretch(CItem* item, std::function<bool()> paneShown = {})
    {
        ClickMap(PointF(250, 100));
        ASSERT_TRUE(item->IsSelected());
        ClickMap(PointF(250, 100));
        ASSERT_EQ(item->GetSelectedSegment(), 0) << "the second click picks the stretch under it";
        if (paneShown)
            ASSERT_TRUE(PumpUntil(paneShown, 3000)) << "the pane shows the picked stretch";
        else
            ASSERT_NE(StyleBox(item->itemType), nullptr) << "the pane shows the picked stretch";
        Menu(8030);
        ASSERT_EQ(item->GetPathStartWidths().size(), 1u) << "only the stretch went";
        ClearSelection();
    }
};

TEST_F(SegmentDelete, TheRiversStretchLeftKeepsItsWidthsThroughAStyleEdit)
{
    auto* river = static_cast<CRiverItem*>(Stretches(ITEM_RIVER, {4, 10}));
    river->SetPathEndWidths({16, 20});
    Shown();
    DeleteFirstStretch(river);
    ASSERT_EQ(river->GetPathEndWidths(), std::vector<int>{20});

    ClickMap(PointF(250, 300));
    ASSERT_TRUE(river->IsSelected());
    ASSERT_EQ(river->GetSelectedSegment(), -1);
    PickStyle(ITEM_RIVER, 1);

    EXPECT_EQ(river->properties.m_fill.GetStyle(), OUTLINE_STYLE_DASH);
    EXPECT_EQ(river->GetPathStartWidths(), std::vector<int>{10}) << "the style edit changed the width";
    EXPECT_EQ(river->GetPathEndWidths(), std::vector<int>{20});
    // the record the map file stores follows the stretch
    EXPECT_EQ(river->properties.m_size, 10);
    EXPECT_EQ(river->properties.m_endSize, 20);
}

// With another road of another width selected too, the pane leaves the size blank and the edit
// sends no size.
TEST_F(SegmentDelete, TheRoadsStretchLeftKeepsItsWidthWithAnotherRoadThroughAStyleEdit)
{
    auto* road = static_cast<CRoadItem*>(Stretches(ITEM_ROAD, {4, 10}));
    auto* other = static_cast<CRoadItem*>(Stretches(ITEM_ROAD, {6}, 600));
    other->properties.m_size = 6;   // a drawn road's record holds its one stretch's width
    Shown();
    DeleteFirstStretch(road);

    ClickMap(PointF(250, 300));
    barsonamap::MoveTo(OnScreen(PointF(250, 600)));
    wxUIActionSimulator sim;
    sim.KeyDown(WXK_CONTROL);
    PumpFor(50);
    ClickMap(PointF(250, 600));
    sim.KeyUp(WXK_CONTROL);
    PumpFor(100);
    ASSERT_TRUE(road->IsSelected() && other->IsSelected());
    PickStyle(ITEM_ROAD, 2);

    EXPECT_EQ(other->properties.m_fill.GetStyle(), OUTLINE_STYLE_DOT);
    EXPECT_EQ(road->properties.m_fill.GetStyle(), OUTLINE_STYLE_DOT);
    EXPECT_EQ(road->GetPathStartWidths(), std::vector<int>{10}) << "the style edit changed the width";
    EXPECT_EQ(other->GetPathStartWidths(), std::vector<int>{6});
}

// The kinds whose pane gives a colour button for the edit.
struct KindCase {
    const char* name;
    ItemType kind;
    std::function<wxWindow*(CPropertiesWndWx*)> panel;
    std::function<CPropPanelCore*(CPropertiesWndWx*)> core;
};
template <class Panel>
KindCase Kind(const char* name, ItemType kind, Panel* (CPropertiesWndWx::*get)())
{
    return {name, kind, [get](CPropertiesWndWx* w) -> wxWindow* { return (w->*get)(); },
            [get](CPropertiesWndWx* w) -> CPropPanelCore* {
                Panel* panel = (w->*get)();
                return panel != nullptr ? &panel->GetCore() : nullptr;
            }};
}
void PrintTo(const KindCase& c, std::ostream* out)
{
    *out << c.name;
}

// The record's width, whatever the kind.
void SetRecordSize(CItem* item, int size)
{
    CItemProperties* record = item->GetProperties();
    if (auto* r = dynamic_cast<CPathProperties*>(record))
        r->m_size = size;
    else if (auto* r = dynamic_cast<CStreamProperties*>(record))
        r->m_size = r->m_endSize = size;
    else if (auto* r = dynamic_cast<CWallProperties*>(record))
        r->m_size = size;
    else if (auto* r = dynamic_cast<CCityWallProperties*>(record))
        r->m_size = size;
    else if (auto* r = dynamic_cast<CCorridorProperties*>(record))
        r->m_size = size;
    else if (auto* r = dynamic_cast<CBridgeProperties*>(record))
        r->m_size = size;
}

constexpr ARGB kPicked = 0xFF204060;

class SegmentDeleteKinds : public SegmentDelete, public ::testing::WithParamInterface<KindCase>
{
protected:
    const KindCase& Case() const { return GetParam(); }
    bool PaneShown()
    {
        wxWindow* panel = Case().panel(frame->m_propertiesWnd);
        return panel != nullptr && panel->IsShownOnScreen();
    }
    // A colour picked with the pane's first colour button (the palette's answer sent as the
    // button sends it).
    void PickColour()
    {
        ASSERT_TRUE(PumpUntil([&] { return PaneShown(); }, 3000));
        CPropPanelCore* core = Case().core(frame->m_propertiesWnd);
        ASSERT_NE(core, nullptr);
        ASSERT_FALSE(core->colours.empty());
        wxColourPickerInvalidCtrl* button = core->colours.front().control;
        const wxColour picked(Gdiplus::Color(kPicked).GetR(), Gdiplus::Color(kPicked).GetG(),
                              Gdiplus::Color(kPicked).GetB());
        button->SetColour(picked);
        wxColourPickerEvent event(button, button->GetId(), picked);
        button->GetEventHandler()->ProcessEvent(event);
        PumpFor(300);
        Settle();
    }
};

TEST_P(SegmentDeleteKinds, TheStretchLeftKeepsItsWidthsThroughAColourEdit)
{
    const ItemType kind = Case().kind;
    const bool ends = kind == ITEM_STREAM;
    // a corridor's floor between its walls wide enough to click
    const int k = kind == ITEM_CORRIDOR ? 3 : 1;
    CItem* item = Stretches(kind, {4 * k, 10 * k});
    if (ends)
        item->SetPathEndWidths({16, 20});
    // selected with the item, another of another width leaves the width blank in the pane
    CItem* other = Stretches(kind, {6 * k}, 600);
    if (ends)
        other->SetPathEndWidths({6});
    SetRecordSize(other, 6 * k);   // a drawn item's record holds its one stretch's width
    Shown();
    DeleteFirstStretch(item, [&] { return PaneShown(); });
    ASSERT_EQ(item->GetPathStartWidths(), std::vector<int>{10 * k});
    if (ends) {
        ASSERT_EQ(item->GetPathEndWidths(), std::vector<int>{20});
    }

    ClickMap(PointF(250, 300));
    ASSERT_TRUE(item->IsSelected());
    ASSERT_EQ(item->GetSelectedSegment(), -1);
    barsonamap::MoveTo(OnScreen(PointF(250, 600)));
    wxUIActionSimulator sim;
    sim.KeyDown(WXK_CONTROL);
    PumpFor(50);
    ClickMap(PointF(250, 600));
    sim.KeyUp(WXK_CONTROL);
    PumpFor(100);
    ASSERT_TRUE(item->IsSelected() && other->IsSelected());
    PickColour();

    EXPECT_EQ(LineColourOf(item), kPicked) << "the colour reached the item";
    EXPECT_EQ(item->GetPathStartWidths(), std::vector<int>{10 * k}) << "the colour edit changed the width";
    if (ends) {
        EXPECT_EQ(item->GetPathEndWidths(), std::vector<int>{20});
    }
    EXPECT_EQ(other->GetPathStartWidths(), std::vector<int>{6 * k});
    if (ends) {
        EXPECT_EQ(other->GetPathEndWidths(), std::vector<int>{6});
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, SegmentDeleteKinds,
                         ::testing::Values(Kind("Path", ITEM_PATH, &CPropertiesWndWx::GetPathPanel),
                                           Kind("Stream", ITEM_STREAM, &CPropertiesWndWx::GetStreamPanel),
                                           Kind("Wall", ITEM_WALL, &CPropertiesWndWx::GetWallPanel),
                                           Kind("CityWall", ITEM_CITY_WALL, &CPropertiesWndWx::GetCityWallPanel),
                                           Kind("Corridor", ITEM_CORRIDOR, &CPropertiesWndWx::GetCorridorPanel),
                                           Kind("Bridge", ITEM_BRIDGE, &CPropertiesWndWx::GetBridgePanel)),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
