// Map > Setup... taking walls, city walls, roads, rivers and rooms across the map's left and top
// edges and back, on a new map and on the City and Dungeon samples: the size typed into the
// dialog, an anchor button and OK clicked, the crop question answered. After each setup, its Undo
// and its Redo the window shows what drawing the whole map again shows. Dashed roads, rivers,
// routes, lines, paths and streams drawn along whole-pixel stretches are moved by odd amounts
// too: a dash a pixel off shows faint pixels.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>
#include "ScreenStaleSupport.h"
#include "UserTyping.h"
#include "dialogs/newmap/NewMapDlg.h"
#include "properties/annotation/LineProperties.h"
#include "properties/city/CityWallProperties.h"
#include "properties/dungeon/WallProperties.h"
#include "properties/overland/BoundaryProperties.h"
#include "properties/dungeon/PathProperties.h"
#include "properties/dungeon/StreamProperties.h"
#include "properties/overland/RiverProperties.h"
#include "properties/overland/RoadProperties.h"
#include "properties/overland/SearouteProperties.h"

using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

constexpr int kUndo = 8023, kRedo = 8024, kSetup = 8070;
// the dialog's width and height fields, its first anchor button (the nine row by row) and OK
constexpr int kWidthField = 9002, kHeightField = 9004, kFirstAnchorButton = 9010, kOkButton = 9031;

struct EdgeCase {
    const char* name;
    const char* sample;  // null: a new map of 1,000 x 800
    ToolSubType tool;
    ItemType kind;
    bool pulled;  // drawn by a drag from corner to corner (a room), else a line of two clicks
    // Given dashes and dots or battlements through its properties panel (none: as drawn), drawn
    // along a stretch down and one across of whole pixels and set up by odd amounts.
    void (*dashed)(CItemProperties&) = nullptr;
};
void PrintTo(const EdgeCase& c, std::ostream* out) { *out << c.name; }

class SetupAcrossTheEdges : public stale::Synthesized, public ::testing::WithParamInterface<EdgeCase>
{
protected:
    void OpenMapOfCase()
    {
        if (GetParam().sample == nullptr) {
            OpenBlankMap();
            return;
        }
        frame = MakeMapFrame();
        frame->SetSize(wxRect(0, 0, 1900, 1060));
        BecomeMainFrame(frame);
        PumpFor(100);
        ShowOpened(wxString(VLT_RESOURCES_DIR) + "/Sample Maps/" + GetParam().sample);
    }
    // The case's item drawn near the map's top left corner: the new item.
    CItem* DrawNearTheCorner()
    {
        view->ForcedDeselectAllItems(true);
        std::vector<CItem*> before = Everything();
        if (GetParam().pulled) {
            Use(GetParam().tool, kDefaults);
            Pull(PointF(33, 31), PointF(151, 117));
        } else if (GetParam().dashed != nullptr) {
            Use(GetParam().tool, PEN_LINE);
            Tap(PointF(47, 51));
            Tap(PointF(47, 151));
            Tap(PointF(187, 151));
            Finish(PointF(187, 151));
        } else {
            Use(GetParam().tool, PEN_LINE);
            ClickPath(PointF(41, 37), PointF(101, 113), PointF(181, 177));
        }
        frame->ToolSelection(TOOL_SELECT, TOOL_TYPE_EDIT, true, false);
        Settle(200);
        for (CItem* item : Everything())
            if (item->GetItemType() == GetParam().kind && std::find(before.begin(), before.end(), item) == before.end())
                return item;
        return nullptr;
    }
    // The item picked by a click on its stretch down and its look sent as its properties panel
    // sends an edit.
    void MakeDashed(CItem* item)
    {
        view->ForcedDeselectAllItems(true);
        Settle();
        window->SetFocus();
        Click(PointF(47, 101));
        ASSERT_TRUE(item->IsSelected());
        ASSERT_EQ(view->GetVectorSelectedIDs(), std::vector<int>{item->GetItemID()});
        std::unique_ptr<CItemProperties> record(item->GetProperties()->Clone());
        GetParam().dashed(*record);
        SendRecord(*record);
        PumpFor(100);
        Settle();
        view->ForcedDeselectAllItems(true);
        Settle();
    }
    // Every item, nested ones too.
    std::vector<CItem*> Everything()
    {
        std::vector<CItem*> all = AllItems();
        for (size_t i = 0; i < all.size(); ++i)
            all[i]->GetAllChildrenVector(&all);
        return all;
    }
    // A press of the pointer on the dialog's control, coming from elsewhere so that the control
    // sees it enter.
    static void Press(wxWindow* control)
    {
        const wxPoint target =
            control->ClientToScreen(wxPoint(control->GetClientSize().x / 2, control->GetClientSize().y / 2));
        const wxSize screen = wxGetDisplaySize();
        const wxPoint away(target.x, std::min(target.y + 200, screen.y - 1));
        wxUIActionSimulator sim;
        sim.MouseMove(away);
        PumpUntil([&] { return wxGetMousePosition() == away; }, 2000);
        Settle();
        sim.MouseMove(target);
        PumpUntil([&] { return wxGetMousePosition() == target; }, 2000);
        Settle();
        sim.MouseClick();
        Settle();
    }
    // Map > Setup... as a user sets the map up: the width and height, each larger by the amount,
    // typed over the fields (which show pixels), the anchor's button pressed, OK pressed and Yes
    // to the question a smaller map asks.
    void SetUp(int by, ResizeDirection anchor)
    {
        const wxSize before = view->GetMapSize();
        const wxSize wanted(before.x + by, before.y + by);
        bool opened = false;
        std::vector<wxString> asked;
        DialogScript script([&](wxDialog* dialog) {
            if (dynamic_cast<CNewMapDlg*>(dialog) == nullptr) {
                asked.push_back(dialog->GetClassInfo()->GetClassName());
                return int(wxID_YES);
            }
            opened = true;
            dialog->CallAfter([&, dialog] {
                PumpUntil([dialog] { return dialog->IsShownOnScreen(); });
                Settle();
                auto* width = dynamic_cast<wxTextCtrl*>(dialog->FindWindow(kWidthField));
                auto* height = dynamic_cast<wxTextCtrl*>(dialog->FindWindow(kHeightField));
                wxWindow* button = dialog->FindWindow(kFirstAnchorButton + int(anchor));
                wxWindow* ok = dialog->FindWindow(kOkButton);
                double shown = 0;
                if (width == nullptr || height == nullptr || button == nullptr || ok == nullptr ||
                    !width->GetValue().ToCDouble(&shown) || std::lround(shown) != before.x) {
                    ADD_FAILURE() << "the setup dialog lacks its fields or buttons, or shows the width in another unit";
                    dialog->EndModal(wxID_CANCEL);
                    return;
                }
                user::TypeInto(width, wxString::Format("%d", wanted.x));
                user::TypeInto(height, wxString::Format("%d", wanted.y));
                Press(button);
                EXPECT_EQ(dynamic_cast<CNewMapDlg*>(dialog)->GetResizeDirection(), anchor) << "the anchor pressed";
                Press(ok);
                PumpUntil([dialog] { return !dialog->IsModal(); }, 3000);
                if (dialog->IsModal()) {
                    ADD_FAILURE() << "the press on OK did not end the dialog";
                    dialog->EndModal(wxID_CANCEL);
                }
            });
            return int(wxID_NONE);
        });
        Step(kSetup);
        ASSERT_TRUE(opened) << "Map > Setup... opened no dialog";
        ASSERT_EQ(view->GetMapSize(), wanted) << "the map set up to the size typed";
        EXPECT_EQ(asked.size(), by < 0 ? 1u : 0u) << "the question of a smaller map, and no other";
    }
};

TEST_P(SetupAcrossTheEdges, EachSetupItsUndoAndRedoShowAsAFullReRender)
{
    OpenMapOfCase();
    if (HasFatalFailure())
        return;
    CItem* item = DrawNearTheCorner();
    ASSERT_NE(item, nullptr) << "the item drawn";
    const int id = item->GetItemID();
    const RectF drawn = item->GetBounds(false);
    // within the smallest move of the corner: a crop takes it across both edges
    const float reach = GetParam().dashed != nullptr ? 61.0f : 48.0f;
    ASSERT_TRUE(drawn.X > 0 && drawn.Y > 0 && drawn.X < reach && drawn.Y < reach)
        << "the item's box near the corner: " << drawn.X << ", " << drawn.Y;
    if (GetParam().dashed != nullptr) {
        const std::string before = Bytes();
        MakeDashed(item);
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(Bytes() != before) << "the look taken";
    }
    Check("drawn");
    struct Resized {
        const char* name;
        int by;
        ResizeDirection anchor;
    };
    // each moves the map's items by the amount, or half of it (cut toward zero) from the centre:
    // across both edges and back; by 61 pixels each for the dashed items
    const Resized even[] = {{"cropped by 62 from the bottom right", -62, RESIZE_BOTTOM_RIGHT},
                            {"enlarged by 62 from the bottom right", 62, RESIZE_BOTTOM_RIGHT},
                            {"cropped by 97 from the centre", -97, RESIZE_CENTER},
                            {"enlarged by 97 from the centre", 97, RESIZE_CENTER}};
    const Resized odd[] = {{"cropped by 61 from the bottom right", -61, RESIZE_BOTTOM_RIGHT},
                           {"enlarged by 61 from the bottom right", 61, RESIZE_BOTTOM_RIGHT},
                           {"cropped by 123 from the centre", -123, RESIZE_CENTER},
                           {"enlarged by 123 from the centre", 123, RESIZE_CENTER}};
    for (const Resized& r : GetParam().dashed != nullptr ? odd : even) {
        SCOPED_TRACE(r.name);
        SetUp(r.by, r.anchor);
        if (HasFatalFailure())
            return;
        CItem* now = view->GetItemFromID(id);
        ASSERT_NE(now, nullptr) << "the item kept";
        const bool across = now->GetBounds(false).X < 0 && now->GetBounds(false).Y < 0;
        EXPECT_EQ(across, r.by < 0) << "the item's box across the left and top edges after a crop, back after";
        Check("set up");
        Step(kUndo);
        Check("undone");
        Step(kRedo);
        Check("redone");
    }
}

const EdgeCase kCases[] = {
    {"WallOnANewMap", nullptr, TOOL_WALL, ITEM_WALL, false},
    {"CityWallOnANewMap", nullptr, TOOL_CITY_WALL, ITEM_CITY_WALL, false},
    {"RoadOnANewMap", nullptr, TOOL_ROAD, ITEM_ROAD, false},
    {"RiverOnANewMap", nullptr, TOOL_RIVER, ITEM_RIVER, false},
    {"RoomOnANewMap", nullptr, TOOL_ROOM, ITEM_CLOSED_AREA, true},
    {"WallOnTheDungeon", "Dungeon - The Drowned Crypt.vltx", TOOL_WALL, ITEM_WALL, false},
    {"RoomOnTheDungeon", "Dungeon - The Drowned Crypt.vltx", TOOL_ROOM, ITEM_CLOSED_AREA, true},
    {"CityWallOnTheCity", "City - Harrowford.vltx", TOOL_CITY_WALL, ITEM_CITY_WALL, false},
    {"RoadOnTheCity", "City - Harrowford.vltx", TOOL_ROAD, ITEM_ROAD, false},
    // the City's own dashed roads run down whole pixels too
    {"DashedRoadOnTheCity", "City - Harrowford.vltx", TOOL_ROAD, ITEM_ROAD, false,
     [](CItemProperties& r) { static_cast<CRoadProperties&>(r).m_fill.SetStyle(OUTLINE_STYLE_DASH_DOT); }},
    {"DashedRoadOnANewMap", nullptr, TOOL_ROAD, ITEM_ROAD, false,
     [](CItemProperties& r) { static_cast<CRoadProperties&>(r).m_fill.SetStyle(OUTLINE_STYLE_DASH_DOT); }},
    {"DashedRiverOnANewMap", nullptr, TOOL_RIVER, ITEM_RIVER, false,
     [](CItemProperties& r) { static_cast<CRiverProperties&>(r).m_fill.SetStyle(OUTLINE_STYLE_DASH_DOT); }},
    {"DashedRouteOnANewMap", nullptr, TOOL_SEA_ROUTE, ITEM_TRAVEL_ROUTE, false,
     [](CItemProperties& r) { static_cast<CSearouteProperties&>(r).m_lineStyle = OUTLINE_STYLE_DASH_DOT; }},
    {"DashedLineOnANewMap", nullptr, TOOL_LINE, ITEM_LINE, false,
     [](CItemProperties& r) { static_cast<CLineProperties&>(r).m_style = OUTLINE_STYLE_DASH_DOT; }},
    {"DashedPathOnANewMap", nullptr, TOOL_PATH, ITEM_PATH, false,
     [](CItemProperties& r) { static_cast<CPathProperties&>(r).m_fill.SetStyle(OUTLINE_STYLE_DASH_DOT); }},
    {"DashedStreamOnANewMap", nullptr, TOOL_STREAM, ITEM_STREAM, false,
     [](CItemProperties& r) { static_cast<CStreamProperties&>(r).m_fill.SetStyle(OUTLINE_STYLE_DASH_DOT); }},
    {"DashedBoundaryOnANewMap", nullptr, TOOL_BOUNDARY, ITEM_BOUNDARY, false,
     [](CItemProperties& r) { static_cast<CBoundaryProperties&>(r).m_outline.SetStyle(OUTLINE_STYLE_DASH_DOT); }},
    {"DashedWallEdgesOnANewMap", nullptr, TOOL_WALL, ITEM_WALL, false,
     [](CItemProperties& r) {
         auto& wall = static_cast<CWallProperties&>(r);
         wall.m_outline.SetShow(true);
         wall.m_outline.SetStyle(OUTLINE_STYLE_DASH_DOT);
     }},
    {"BattlementsOnANewMap", nullptr, TOOL_CITY_WALL, ITEM_CITY_WALL, false,
     [](CItemProperties& r) {
         auto& wall = static_cast<CCityWallProperties&>(r);
         wall.m_outerEdge.SetShow(true);
         wall.m_outerEdge.SetShape(WALL_EDGE_STYLE_BATTLEMENT_WIDE);
         wall.m_innerEdge.SetShow(true);
         wall.m_innerEdge.SetShape(WALL_EDGE_STYLE_BATTLEMENT_NARROW);
     }},
};
INSTANTIATE_TEST_SUITE_P(Items, SetupAcrossTheEdges, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<EdgeCase>& info) { return std::string(info.param.name); });

} // namespace
