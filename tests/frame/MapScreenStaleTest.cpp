// What the view shows after a user's steps in a shown frame (items drawn, edited, undone) is what
// drawing the whole document again shows: no item's part is lost from the screen by another
// item's update.
#include <algorithm>
#include <memory>
#include <random>
#include <tuple>
#include "ScreenStaleSupport.h"
#include "items/annotation/LinkItem.h"
#include "panels/city/BuildingPropPanel.h"
#include "properties/city/BuildingProperties.h"
#include "properties/dungeon/RoomProperties.h"
#include "properties/dungeon/WallProperties.h"
#include "properties/dungeon/LightSourceProperties.h"
#include "view/PropertiesEventRecord.h"
#include "windows/PropertiesWndWx.h"
#include "frame/SettingsChangeEvent.h"
#include "windows/LayersWnd.h"

namespace viewtest {
// tests/view/ScreenPixels.cpp
wxImage ReadScreen(const wxRect& rect);
void FocusTopLevel(wxWindow* topLevel);
// Scroll bars with room of their own in place of the overlay ones (false when the window is not
// the toolkit's scrolled window).
bool UseSolidScrollBars(wxWindow* window);
}

using namespace Gdiplus;

namespace {

class ScreenStale : public stale::Fixture
{
protected:
    // The select tool, and a click on each point with Ctrl held (the first without).
    void SelectWithCtrl(const std::vector<PointF>& at)
    {
        frame->ToolSelection(TOOL_SELECT, TOOL_TYPE_EDIT, true, false);
        PumpFor(50);
        window->SetFocus();
        for (size_t i = 0; i < at.size(); ++i)
            Click(at[i], wxMOUSE_BTN_LEFT, i == 0 ? 0 : wxMOD_CONTROL);
    }
    // What a properties panel does: the record sent to the frame with the selected ids.
    void Send(CItemProperties& record)
    {
        SendRecord(record);
        PumpFor(100);
        Settle();
    }
    // The buildings on the lots chosen with Ctrl held, and their outline size set as the building
    // panel sends it.
    void OutlineTheLotsBuildings(const std::vector<RectF>& lots, int size)
    {
        std::vector<PointF> centres;
        for (const RectF& lot : lots)
            centres.emplace_back(lot.X + lot.Width / 2, lot.Y + lot.Height / 2);
        SelectWithCtrl(centres);
        ASSERT_EQ(view->GetVectorSelectedIDs().size(), lots.size());
        std::unique_ptr<CItemProperties> record(List(ITEM_BUILDING).front()->GetProperties()->Clone());
        static_cast<CBuildingProperties&>(*record).m_outline.SetSize(size);
        Send(*record);
    }
    // A square room drawn with the room tool's polygon, and a free-standing wall across its middle.
    void RoomWithAFreeWall()
    {
        CToolSettings* room = Choose(TOOL_ROOM);
        room->ShapeKind = 3;
        for (const PointF& p : {PointF(60, 60), PointF(300, 60), PointF(300, 300), PointF(60, 300), PointF(60, 60)})
            Click(p);
        PumpFor(200);
        ASSERT_EQ(List(ITEM_CLOSED_AREA).size(), 1u);
        Draw(TOOL_WALL, {PointF(180, 120), PointF(180, 240)});
    }
    // What the map window shows on the screen.
    wxImage Shown()
    {
        viewtest::FocusTopLevel(frame);
        Settle();
        PumpFor(50);
        return viewtest::ReadScreen(wxRect(window->ClientToScreen(wxPoint(0, 0)), window->GetClientSize()));
    }
    // What the map window shows against the same window painted whole again, the tool's rubber
    // band then drawn where it stands as a move of the pointer draws it.
    stale::Difference WindowAgainstFullPaint(ToolSubType tool)
    {
        const wxImage shown = Shown();
        view->TriggerScreenUpdate(SCREEN_UPDATE_FULL, nullptr, PointF(-1, -1));
        Settle();
        if (CItem* band = view->GetToolItemOf(tool)) {
            view->AddToDirtyRegion(band->GetPreviewBounds(true));
            view->TriggerScreenUpdate(SCREEN_UPDATE_TEMP_ITEM, nullptr, PointF(-1, -1));
        }
        const wxImage fresh = Shown();
        const auto pixels = [](const wxImage& image) {
            std::vector<std::uint32_t> out;
            const unsigned char* rgb = image.GetData();
            for (long i = 0; i < long(image.GetWidth()) * image.GetHeight(); ++i)
                out.push_back(0xFF000000u | std::uint32_t(rgb[3 * i]) << 16 | std::uint32_t(rgb[3 * i + 1]) << 8 |
                              rgb[3 * i + 2]);
            return out;
        };
        const std::vector<std::uint32_t> a = pixels(shown), b = pixels(fresh);
        stale::Difference d = stale::Compare(a, b, shown.GetWidth());
        if (d.pixels != 0) {
            wxString name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
            name.Replace("/", "-");
            stale::MaybeSave(a, shown.GetWidth(), name + "-window");
            stale::MaybeSave(b, shown.GetWidth(), name + "-window-fresh");
        }
        return d;
    }
    // The view's picture against the map drawn straight from the document (a line a fraction of
    // a pixel apart allowed), and against every cached bitmap made again and composed whole.
    void ExpectAsDrawnAgain(const char* step)
    {
        const stale::Difference direct = AgainstDirectRender();
        EXPECT_EQ(direct.pixels, 0) << step << ", against the map drawn directly: " << direct.Text();
        ExpectAsAFullReRender(step);
    }
    void ExpectAsAFullReRender(const char* step)
    {
        const stale::Difference d = AgainstFullRender();
        EXPECT_EQ(d.pixels, 0) << step << ", against a full re-render: " << d.Text();
    }
};

} // namespace

// A road drawn across another one: the first road's part inside the new road's box stays drawn.
TEST_F(ScreenStale, ARoadDrawnAcrossAnotherLeavesItDrawn)
{
    Open();
    Draw(TOOL_ROAD, {PointF(150, 100), PointF(150, 500)}, kDefaults);
    ASSERT_EQ(List(ITEM_ROAD).size(), 1u);
    Draw(TOOL_ROAD, {PointF(40, 200), PointF(280, 200)}, kDefaults);
    ASSERT_EQ(List(ITEM_ROAD).size(), 2u);
    MaybeScreenshot("stale-roads");
    // as after Fit and Actual Pixels
    Menu(8101);
    Menu(8100);
    ExpectAsDrawnAgain("the second road");
}

// A map opened from its file, a wind rose's rays reaching across it: a road drawn across a ray,
// taken back and put again, leaves the ray drawn inside the road's box. (Against a full re-render
// only: the map drawn directly leaves out the grid and the borders the view shows.)
TEST_F(ScreenStale, AnOpenedMapsWindRoseRaysStayDrawnUnderARoadAndItsUndo)
{
    OpenSample("Overland - The Saltmere Isle.vltx");
    const auto roadCount = [this] {
        size_t n = 0;
        for (CLandmassItem* land : doc->DocVarsGetPointer()->m_landmasses)
            n += land->lists[ITEM_ROAD].size();
        return n;
    };
    const size_t roads = roadCount();
    Draw(TOOL_ROAD, {PointF(643, 297), PointF(760, 180)}, kDefaults);
    ASSERT_EQ(roadCount(), roads + 1);
    ExpectAsAFullReRender("the road");
    Menu(8023);
    ASSERT_EQ(roadCount(), roads);
    ExpectAsAFullReRender("undo");
    Menu(8024);
    ExpectAsAFullReRender("redo");
}

// Items placed over a street (a bridge on it, mountains along it) and buildings beside it whose
// outline grows: the street stays drawn under all of them.
TEST_F(ScreenStale, AStreetStaysDrawnUnderWhatIsPlacedOnAndBesideIt)
{
    Open();
    Draw(TOOL_ROAD, {PointF(40, 300), PointF(300, 300)}, kDefaults);
    ASSERT_EQ(List(ITEM_ROAD).size(), 1u);

    Choose(TOOL_BUILDING, kDefaults);
    const std::vector<RectF> lots{RectF(60, 240, 50, 45), RectF(160, 240, 50, 45), RectF(60, 320, 50, 45),
                                  RectF(160, 320, 50, 45)};
    for (const RectF& lot : lots)
        Drag(PointF(lot.X, lot.Y), PointF(lot.GetRight(), lot.GetBottom()));
    ASSERT_EQ(List(ITEM_BUILDING).size(), 4u);
    ExpectAsDrawnAgain("four buildings");

    OutlineTheLotsBuildings(lots, 6);
    if (HasFatalFailure())
        return;
    EXPECT_EQ(static_cast<CBuildingProperties*>(List(ITEM_BUILDING).back()->GetProperties())->m_outline.GetSize(), 6);
    MaybeScreenshot("stale-buildings");
    ExpectAsDrawnAgain("Outline Size 6");

    Draw(TOOL_BRIDGE, {PointF(240, 300), PointF(290, 300)}, kDefaults);
    ASSERT_EQ(List(ITEM_BRIDGE).size(), 1u);
    MaybeScreenshot("stale-bridge");
    ExpectAsDrawnAgain("the bridge");
}

// The street drawn last, just before the buildings beside it are selected and their outline
// grows, and a bridge put on a street drawn just before it.
TEST_F(ScreenStale, AStreetDrawnLastStaysDrawnUnderTheBuildingsAndTheBridge)
{
    Open();
    Choose(TOOL_BUILDING, kDefaults);
    const std::vector<RectF> lots{RectF(60, 240, 50, 45), RectF(160, 240, 50, 45), RectF(60, 320, 50, 45),
                                  RectF(160, 320, 50, 45)};
    for (const RectF& lot : lots)
        Drag(PointF(lot.X, lot.Y), PointF(lot.GetRight(), lot.GetBottom()));
    ASSERT_EQ(List(ITEM_BUILDING).size(), 4u);
    Draw(TOOL_ROAD, {PointF(40, 300), PointF(300, 300)}, kDefaults);
    ASSERT_EQ(List(ITEM_ROAD).size(), 1u);

    OutlineTheLotsBuildings(lots, 6);
    if (HasFatalFailure())
        return;
    MaybeScreenshot("stale-street-last-buildings");
    ExpectAsDrawnAgain("Outline Size 6 after the street");

    Draw(TOOL_ROAD, {PointF(40, 500), PointF(300, 500)}, kDefaults);
    ASSERT_EQ(List(ITEM_ROAD).size(), 2u);
    Draw(TOOL_BRIDGE, {PointF(140, 500), PointF(200, 500)}, kDefaults);
    ASSERT_EQ(List(ITEM_BRIDGE).size(), 1u);
    MaybeScreenshot("stale-street-last-bridge");
    ExpectAsDrawnAgain("the bridge after the street");
}

TEST_F(ScreenStale, MountainsAlongARoadLeaveItDrawn)
{
    Open();
    Draw(TOOL_ROAD, {PointF(40, 300), PointF(300, 300)}, kDefaults);
    ASSERT_EQ(List(ITEM_ROAD).size(), 1u);
    Choose(TOOL_FEATURE, kDefaults);
    GetViewHost().tools.feature.ToolMode = FEATURE_TOOL_ALONG_PATH;
    GetViewHost().tools.feature.PenType = PEN_LINE;
    Click(PointF(40, 280));
    Click(PointF(300, 280));
    Click(PointF(300, 280), wxMOUSE_BTN_RIGHT);
    EXPECT_FALSE(List(ITEM_FEATURE).empty());
    MaybeScreenshot("stale-mountains");
    ExpectAsDrawnAgain("the mountains");
}

// A bridge drawn twice over the same span joins the first into one bridge going there and back;
// a third drawn from its middle joins it too, and the bridge's picture is laid out anew: nothing
// of the joined bridge's old picture stays outside its new box.
TEST_F(ScreenStale, ABridgeJoinedByAnotherLeavesNothingOfItsOldPicture)
{
    Open();
    Draw(TOOL_BRIDGE, {PointF(768, 570), PointF(792, 480)}, kDefaults);
    Draw(TOOL_BRIDGE, {PointF(768, 570), PointF(792, 480)}, kDefaults);
    ExpectAsDrawnAgain("the second bridge");
    Draw(TOOL_BRIDGE, {PointF(771, 522), PointF(863, 547)}, kDefaults);
    ASSERT_EQ(List(ITEM_BRIDGE).size(), 1u) << "the bridges joined";
    MaybeScreenshot("stale-bridge-joined");
    ExpectAsDrawnAgain("the third bridge");
}

// A bridge drawn from one bridge to a later one: the first takes it in, then the later one takes
// in the first and lays its railings out anew along the united deck, also outside the first's box.
TEST_F(ScreenStale, ABridgeTakingInAnEarlierOneIsDrawnAnewWhole)
{
    Open();
    Draw(TOOL_BRIDGE, {PointF(768, 570), PointF(792, 480)}, kDefaults);
    Draw(TOOL_BRIDGE, {PointF(768, 570), PointF(792, 480)}, kDefaults);
    Draw(TOOL_BRIDGE, {PointF(771, 522), PointF(863, 547)}, kDefaults);
    Draw(TOOL_BRIDGE, {PointF(872, 680), PointF(788, 620)}, kDefaults);
    Draw(TOOL_BRIDGE, {PointF(788, 620), PointF(872, 680)}, kDefaults);
    ASSERT_EQ(List(ITEM_BRIDGE).size(), 2u);
    ExpectAsAFullReRender("the two bridges");
    Draw(TOOL_BRIDGE, {PointF(821, 519), PointF(799, 604)}, kDefaults);
    ASSERT_EQ(List(ITEM_BRIDGE).size(), 1u) << "the later bridge took in the earlier";
    ExpectAsDrawnAgain("the bridge between them");
    Menu(8023);
    ASSERT_EQ(List(ITEM_BRIDGE).size(), 2u);
    ExpectAsAFullReRender("its undo");
    Menu(8024);
    ASSERT_EQ(List(ITEM_BRIDGE).size(), 1u);
    ExpectAsAFullReRender("its redo");
}

// Spiral stairs placed at a corridor's mouth, then taken back and put again.
TEST_F(ScreenStale, ACorridorStaysDrawnUnderStairsAndTheirUndoAndRedo)
{
    Open();
    Draw(TOOL_CORRIDOR, {PointF(60, 400), PointF(260, 400)});
    ASSERT_EQ(List(ITEM_CORRIDOR).size(), 1u);
    Choose(TOOL_STAIRS, kDefaults);
    GetViewHost().tools.stairs.StairKind = STAIR_TYPE_SPIRAL;
    window->SetFocus();
    Drag(PointF(250, 400), PointF(280, 400));
    Click(PointF(280, 370));
    Click(PointF(250, 430));
    MaybeScreenshot("stale-stairs");
    ExpectAsDrawnAgain("the stairs");
    Menu(8023);
    ExpectAsDrawnAgain("undo");
    Menu(8024);
    ExpectAsDrawnAgain("redo");
}

TEST_F(ScreenStale, ARoofStyleChangeIsDrawnAtOnce)
{
    Open();
    Choose(TOOL_BUILDING, kDefaults);
    Drag(PointF(100, 100), PointF(220, 180));
    ASSERT_EQ(List(ITEM_BUILDING).size(), 1u);
    for (RoofType roof : {ROOF_TYPE_MANSARD, ROOF_TYPE_HIP, ROOF_TYPE_GABLE}) {
        SelectWithCtrl({PointF(160, 140)});
        ASSERT_EQ(view->GetVectorSelectedIDs().size(), 1u);
        std::unique_ptr<CItemProperties> record(List(ITEM_BUILDING).front()->GetProperties()->Clone());
        static_cast<CBuildingProperties&>(*record).m_roof.SetType(roof);
        Send(*record);
        EXPECT_EQ(static_cast<CBuildingProperties*>(List(ITEM_BUILDING).front()->GetProperties())->m_roof.GetType(),
                  roof);
        ExpectAsDrawnAgain("roof style");
        // back to the building tool, the pointer over the map
        Choose(TOOL_BUILDING, kDefaults);
        for (const PointF& p : {PointF(300, 300), PointF(160, 140), PointF(320, 200)})
            MoveTo(p);
        ExpectAsDrawnAgain("roof style, the building tool over the map");
    }
}

// Gable to Mansard and back chosen in the building's properties panel, the building selected with
// a click: the roof is drawn anew at once.
TEST_F(ScreenStale, ARoofStyleChosenInThePanelIsDrawnAtOnce)
{
    Open();
    Choose(TOOL_BUILDING, kDefaults);
    Drag(PointF(100, 100), PointF(220, 180));
    ASSERT_EQ(List(ITEM_BUILDING).size(), 1u);
    auto* building = List(ITEM_BUILDING).front();
    ASSERT_EQ(static_cast<CBuildingProperties*>(building->GetProperties())->m_roof.GetType(), ROOF_TYPE_GABLE);
    SelectWithCtrl({PointF(160, 140)});
    ASSERT_EQ(view->GetVectorSelectedIDs().size(), 1u);
    CBuildingPropPanel* panel = frame->m_propertiesWnd->GetBuildingPanel();
    ASSERT_NE(panel, nullptr);
    // the panels send to this frame, and it hears of the selection as the program's own frame does
    const MainFrameTarget target(frame);
    wxCommandEvent selection(UWM_ITEM_SELECTION, 0);
    frame->GetEventHandler()->ProcessEvent(selection);
    Settle();
    ASSERT_EQ(frame->m_propertiesWnd->GetShownKind(), int(ITEM_BUILDING));
    auto* style = dynamic_cast<wxChoice*>(panel->FindWindow(9506));
    ASSERT_NE(style, nullptr) << "the panel's Roof Style box";
    for (const char* roof : {"Mansard", "Gable"}) {
        const int entry = style->FindString(roof);
        ASSERT_NE(entry, wxNOT_FOUND) << roof;
        style->SetSelection(entry);
        wxCommandEvent chosen(wxEVT_CHOICE, style->GetId());
        chosen.SetEventObject(style);
        chosen.SetInt(entry);
        style->GetEventHandler()->ProcessEvent(chosen);
        PumpFor(100);
        Settle();
        EXPECT_EQ(static_cast<CBuildingProperties*>(building->GetProperties())->m_roof.GetType(),
                  std::string(roof) == "Mansard" ? ROOF_TYPE_MANSARD : ROOF_TYPE_GABLE);
        EXPECT_EQ(doc->GetUndoString(), "Undo Change Building");
        MaybeScreenshot(wxString("stale-panel-roof-") + roof);
        ExpectAsDrawnAgain(roof);
    }
}

// A room with a free-standing wall and a light beside the wall: the wall's shadow stays drawn
// as the light's radius grows past the room.
TEST_F(ScreenStale, AWallKeepsItsShadowWhenTheLightReachesPastTheRoom)
{
    Open();
    // the room and the wall block light, as their panels' "Light Blocking" boxes set it
    CRoomProperties roomLook = doc->m_defaultRecords.m_room;
    roomLook.SetLightBlocking(true);
    view->SetItemProperties(&roomLook, nullptr);
    CWallProperties wallLook = doc->m_defaultRecords.m_wall;
    wallLook.SetLightBlocking(true);
    view->SetItemProperties(&wallLook, nullptr);
    RoomWithAFreeWall();
    if (HasFatalFailure())
        return;
    Choose(TOOL_LIGHT, kDefaults);
    Drag(PointF(130, 180), PointF(150, 200));
    MaybeScreenshot("stale-light-placed");
    ExpectAsDrawnAgain("the light");
    std::vector<CItem*> lights;
    Base()->GetAllChildrenVector(&lights);
    std::erase_if(lights, [](CItem* item) { return item->GetItemType() != ITEM_LIGHT_SOURCE; });
    for (CItem* area : List(ITEM_CLOSED_AREA))
        area->GetAllChildrenVector(&lights);
    std::erase_if(lights, [](CItem* item) { return item->GetItemType() != ITEM_LIGHT_SOURCE; });
    ASSERT_EQ(lights.size(), 1u);
    const RectF box = lights.front()->GetBounds(false);
    SelectWithCtrl({PointF(box.X + box.Width / 2, box.Y + box.Height / 2)});
    ASSERT_EQ(view->GetVectorSelectedIDs().size(), 1u);
    for (double radius : {250.0, 600.0, 250.0}) {
        std::unique_ptr<CItemProperties> record(lights.front()->GetProperties()->Clone());
        static_cast<CLightSourceProperties&>(*record).SetSpread(radius);
        Send(*record);
        MaybeScreenshot(wxString::Format("stale-light-%d", int(radius)));
        ExpectAsDrawnAgain("Radius");
    }
}

// A free-standing wall in a room and a light beside it, at a radius inside the room and at one
// reaching past it, the light placed with its tool at that radius or given it in its panel: the
// wall still casts its shadow, in the view's picture and on the window once the tool's light has
// followed the pointer away. The oracle is the floor as it was before the light (behind the wall
// unchanged, on the open side lit) and the window painted whole again.
class LightAtRadius : public ScreenStale, public ::testing::WithParamInterface<std::tuple<double, bool>>
{
protected:
    // The pointer's last move calls up the toolkit's overlay scroll bars over the window's right
    // and bottom edges, and they fade on a timer of their own: one read of the window could hold
    // them and the next not. Scroll bars with room of their own stay put between the reads.
    void SolidScrollBars()
    {
        ASSERT_TRUE(viewtest::UseSolidScrollBars(window));
        PumpFor(100);
        Settle();
    }
    // The back buffer's pixel at a map point (it holds the map at zoom 1).
    std::uint32_t At(PointF map)
    {
        window->Update();
        Settle();
        int width = 0;
        const std::vector<std::uint32_t> pixels = stale::Pixels(view->GetViewBitmap(), &width);
        return pixels.at(size_t(map.Y) * size_t(width) + size_t(map.X));
    }
    static bool Differ(std::uint32_t a, std::uint32_t b)
    {
        for (int shift = 0; shift < 24; shift += 8)
            if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 6)
                return true;
        return false;
    }
};

TEST_P(LightAtRadius, AFreeStandingWallCastsItsShadow)
{
    const auto [radius, placedAtIt] = GetParam();
    // the size a new map has, larger than the window
    Open(3750, 2500);
    SolidScrollBars();
    if (HasFatalFailure())
        return;
    CWallProperties wallLook = doc->m_defaultRecords.m_wall;
    wallLook.SetLightBlocking(true);
    view->SetItemProperties(&wallLook, nullptr);
    RoomWithAFreeWall();
    if (HasFatalFailure())
        return;
    const PointF behind(240, 180), open(150, 90);
    const std::uint32_t floorBehind = At(behind), floorOpen = At(open);

    // the light tool, its light following the pointer, the radius typed into the tool's panel
    Choose(TOOL_LIGHT, kDefaults);
    MoveTo(PointF(500, 500));
    CLightSourceProperties lightLook = doc->m_defaultRecords.m_lightSource;
    lightLook.SetSpread(placedAtIt ? radius : 100.0);
    Send(lightLook);
    Drag(PointF(140, 170), PointF(160, 190));
    if (!placedAtIt) {
        SelectWithCtrl({PointF(150, 180)});
        ASSERT_EQ(view->GetVectorSelectedIDs().size(), 1u);
        std::vector<CItem*> all;
        for (CItem* area : List(ITEM_CLOSED_AREA))
            area->GetAllChildrenVector(&all);
        const auto light = std::find_if(all.begin(), all.end(),
                                        [](CItem* item) { return item->GetItemType() == ITEM_LIGHT_SOURCE; });
        ASSERT_NE(light, all.end());
        std::unique_ptr<CItemProperties> record((*light)->GetProperties()->Clone());
        static_cast<CLightSourceProperties&>(*record).SetSpread(radius);
        Send(*record);
        Choose(TOOL_LIGHT, kDefaults);
        MoveTo(PointF(160, 190));
    }
    // a corner of the window painted again (a window over it gone, the scroll bars shown), then
    // the pointer away from the room
    window->RefreshRect(wxRect(0, 0, 16, 16));
    window->Update();
    Settle();
    MoveTo(PointF(1000, 800));
    MaybeScreenshot(wxString::Format("stale-light-%d-%d", int(radius), int(placedAtIt)));
    const stale::Difference onScreen = WindowAgainstFullPaint(TOOL_LIGHT);
    EXPECT_EQ(onScreen.pixels, 0) << "the window, the tool's light moved away: " << onScreen.Text();
    EXPECT_TRUE(Differ(At(open), floorOpen)) << "the open side is lit";
    EXPECT_FALSE(Differ(At(behind), floorBehind)) << "behind the wall lies in its shadow";
    ExpectAsDrawnAgain("the light");
}

INSTANTIATE_TEST_SUITE_P(InsideAndPastTheRoom, LightAtRadius,
                         ::testing::Combine(::testing::Values(250.0, 600.0), ::testing::Bool()));

// A stream drawn through a cave: where it crosses the cave's outline the picture is the one a
// full redraw gives.
TEST_F(ScreenStale, AStreamThroughACaveIsDrawnAsAFullRedrawDrawsIt)
{
    Open();
    Draw(TOOL_CAVE, {PointF(60, 120), PointF(300, 100), PointF(320, 300), PointF(80, 320), PointF(60, 120)});
    ASSERT_EQ(List(ITEM_CAVE).size(), 1u);
    Draw(TOOL_STREAM, {PointF(20, 200), PointF(180, 210), PointF(340, 220)}, kDefaults);
    MaybeScreenshot("stale-stream");
    ExpectAsDrawnAgain("the stream");
}

// A road drawn with the road tool's own settings across the shipped island, by the mountains and
// the lake, then undone and redone: the undo shows the map as it was opened and the redo shows
// what drawing the road showed, pixel for pixel, and so does the map saved and opened again; after
// the redo the view and the window show what drawing the whole map again shows. The frame is the
// program's main frame, whose libraries the map draws from as in the program (without them the
// road read back by the redo has no texture library to draw with).
TEST_F(ScreenStale, ARoadOnTheSampleIslandIsDrawnAgainExactlyAfterUndoAndRedo)
{
    frame = MakeMapFrame();
    frame->SetSize(wxRect(0, 0, 1900, 1060));
    PumpFor(100);
    BecomeMainFrame(frame);
    ShowOpened(wxString(VLT_RESOURCES_DIR) + "/Sample Maps/Overland - The Saltmere Isle.vltx");
    if (HasFatalFailure())
        return;
    const auto count = [this] {
        std::vector<CItem*> all;
        for (CLandmassItem* landmass : doc->DocVarsGetPointer()->m_landmasses)
            landmass->GetAllChildrenVector(&all);
        return std::count_if(all.begin(), all.end(), [](CItem* item) { return item->GetItemType() == ITEM_ROAD; });
    };
    // What the view shows once the paints pending have run, nothing drawn again.
    int width = 0;
    const auto shown = [&] { return ShownNow(&width); };
    const auto expectSame = [&](const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b,
                                const char* what) {
        const stale::Difference d = stale::Compare(a, b, width, 0);
        EXPECT_EQ(d.pixels, 0) << what << ": " << d.Text();
    };
    const std::vector<std::uint32_t> opened = shown();
    const auto roads = count();
    Draw(TOOL_ROAD, {PointF(260, 404), PointF(360, 444), PointF(460, 424), PointF(560, 484)}, kDefaults);
    Settle();
    ASSERT_EQ(count(), roads + 1);
    const std::vector<std::uint32_t> added = shown();
    Menu(8023);
    ASSERT_EQ(count(), roads);
    expectSame(shown(), opened, "the undo against the map as opened");
    Menu(8024);
    ASSERT_EQ(count(), roads + 1);
    const std::vector<std::uint32_t> redone = shown();
    expectSame(redone, added, "the redo against the road as drawn");
    ExpectAsAFullReRender("redo");
    const stale::Difference onScreen = WindowAgainstFullPaint(TOOL_ROAD);
    EXPECT_EQ(onScreen.pixels, 0) << "the window after the redo: " << onScreen.Text();

    const wxString path = m_folder + "/island.vltx";
    ASSERT_TRUE(doc->DoSaveDocument(path));
    ReopenFrom(path);
    if (HasFatalFailure())
        return;
    expectSame(shown(), redone, "the saved map opened again against the redo");
}

// The shipped island's wind rose draws lines across the whole map: the base landmass composed
// again inside seeded rectangles (the first one an undo's) holds what its whole compose holds.
TEST_F(ScreenStale, TheSampleIslandsBaseComposedInsideRectanglesHoldsItsWholeCompose)
{
    OpenSample("Overland - The Saltmere Isle.vltx");
    if (HasFatalFailure())
        return;
    CLandmassItem* base = Base();
    ASSERT_FALSE(base->lists[ITEM_WINDROSE].empty());
    // links too are drawn straight into the compose: a row of them that the rectangles cross
    std::vector<std::unique_ptr<CLinkItem>> links;
    for (int i = 0; i < 40; ++i) {
        links.push_back(std::make_unique<CLinkItem>());
        links.back()->SetPosition(PointF(30.5f + 33.3f * float(i), 120.25f + 17.7f * float(i % 9)), false);
        base->lists[ITEM_LINK].push_back(links.back().get());
    }
    struct Unlist {
        CLandmassItem* base;
        size_t count;
        ~Unlist() { base->lists[ITEM_LINK].resize(base->lists[ITEM_LINK].size() - count); }
    } unlist{base, links.size()};
    Bitmap** slot = base->GetCombinedBitmapSlot();
    ASSERT_NE(slot, nullptr);
    base->PreRenderCombined(false, wxString(), RectF(), false);
    ASSERT_NE(*slot, nullptr);
    int width = 0;
    const std::vector<std::uint32_t> whole = stale::Pixels(*slot, &width);
    std::vector<RectF> rects = {RectF(0, 0, 566, 490)};
    std::mt19937 random(11);
    std::uniform_real_distribution<float> x(-40.0f, 1400.0f), y(-40.0f, 950.0f), side(1.0f, 500.0f);
    for (int i = 0; i < 24; ++i)
        rects.emplace_back(x(random), y(random), side(random), side(random));
    for (const RectF& rect : rects) {
        base->PreRenderCombined(false, wxString(), RectF(), false);
        base->PreRenderCombined(false, wxString(), rect, false);
        ASSERT_EQ(*slot != nullptr ? int((*slot)->GetWidth()) : 0, width);
        const stale::Difference d = stale::Compare(stale::Pixels(*slot), whole, width, 0);
        EXPECT_EQ(d.pixels, 0) << "inside (" << rect.X << ", " << rect.Y << ", " << rect.Width << ", " << rect.Height
                               << "): " << d.Text();
    }
}

// A landmass copied from one open map and pasted into another through the Edit menu, then the
// paste undone, the map shown at fractions of a screen pixel to a map pixel: each map's window
// shows what drawing it whole again shows, and what a paint of the whole window shows.
TEST_F(ScreenStale, ALandmassPastedIntoAnotherMapAndUndoneShowsWhatAFullRenderShows)
{
    frame = MakeMapFrame();
    frame->SetSize(wxRect(0, 0, 1900, 1060));
    PumpFor(100);
    BecomeMainFrame(frame);
    ShowOpened(wxString(VLT_TEST_DATA_DIR) + "/overland/kingdom.vlt");
    if (HasFatalFailure())
        return;
    CVizOdirazaDoc* const source = doc;
    CVLTView* const sourceView = view;
    wxWindow* const sourceWindow = window;
    const auto showSource = [&] {
        doc = source;
        view = sourceView;
        window = sourceWindow;
        view->Activate(true);
        PumpFor(100);
        Settle();
    };
    std::vector<CLandmassItem*>& landmasses = source->DocVarsGetPointer()->m_landmasses;
    ASSERT_GE(landmasses.size(), 2u);
    CLandmassItem* const copied = landmasses[1];
    copied->SetSelected(true, PointF(0, 0), *view->GetAppData());
    Menu(wxID_COPY);
    view->ForcedDeselectAllItems(true);
    Settle();
    const stale::Difference copiedFrom = AgainstFullRender();
    EXPECT_EQ(copiedFrom.pixels, 0) << "the copied map before the paste: " << copiedFrom.Text();

    // the second map, fitted to the window with the room round the map shown
    ShowOpened(wxString(VLT_TEST_DATA_DIR) + "/overland/realm.vltx");
    if (HasFatalFailure())
        return;
    Menu(8101);
    ASSERT_NE(doc, source);
    const std::size_t before = doc->DocVarsGetPointer()->m_landmasses.size();
    // fitted to the window first, then at other fractions of a screen pixel to a map pixel
    for (const double zoom : {0.0, 0.308, 0.41, 0.53, 0.77}) {
        const std::string at = zoom == 0.0 ? std::string("fitted") : "at zoom " + std::to_string(zoom);
        if (zoom != 0.0) {
            view->ZoomTo(PointF(0, 0), zoom);
            view->SetScrollPosition(wxPoint(0, 0));
            PumpFor(100);
            Settle();
        }
        Menu(wxID_PASTE);
        ASSERT_EQ(doc->DocVarsGetPointer()->m_landmasses.size(), before + 1);
        const stale::Difference pastedOnScreen = WindowAgainstFullPaint(TOOL_SELECT);
        EXPECT_EQ(pastedOnScreen.pixels, 0) << at << ", the window after the paste: " << pastedOnScreen.Text();
        const stale::Difference pasted = AgainstFullRender();
        EXPECT_EQ(pasted.pixels, 0) << at << ", after the paste: " << pasted.Text();
        Menu(8023);
        ASSERT_EQ(doc->DocVarsGetPointer()->m_landmasses.size(), before);
        const stale::Difference undoneOnScreen = WindowAgainstFullPaint(TOOL_SELECT);
        EXPECT_EQ(undoneOnScreen.pixels, 0) << at << ", the window after the undo: " << undoneOnScreen.Text();
        const stale::Difference undone = AgainstFullRender();
        EXPECT_EQ(undone.pixels, 0) << at << ", after the undo: " << undone.Text();
    }

    showSource();
    const stale::Difference copiedAfter = AgainstFullRender();
    EXPECT_EQ(copiedAfter.pixels, 0) << "the map copied from, after the paste's undo: " << copiedAfter.Text();
}
