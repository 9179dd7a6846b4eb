// A new user's walk with each city tool on a blank map: a building, a city wall with a tower, a
// bridge and a plot drawn, then selected, moved with the pointer and the arrows, scaled and turned
// by their handles, their points dragged, their look changed as the panel sends it, undone and
// done again, copied and pasted, deleted, saved in both file forms and opened again. After each
// step the window shows what drawing the whole document again shows; an undo gives back the file
// the map had, a redo the file after the edit; the reopened map writes the same file and shows the
// same picture.
#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <tuple>
#include <vector>
#include <wx/ffile.h>
#include "ScreenStaleSupport.h"
#include "geometry/BoundingMagic.h"
#include "properties/city/BridgeProperties.h"
#include "properties/city/BuildingProperties.h"
#include "properties/city/CityWallProperties.h"
#include "items/city/BuildingItem.h"
#include "items/city/WallTowerItem.h"
#include "items/dungeon/DungeonChildLists.h"
#include "items/toolsettings/BuildingToolSettings.h"
#include "properties/city/PlotProperties.h"
#include "properties/city/WallTowerProperties.h"
#include "frame/SettingsChangeEvent.h"
#include "windows/PropertiesWndWx.h"
#include "controls/CollapsibleSleak.h"
#include "dialogs/overlays/ShorelineOptionsDlg.h"
#include "controls/ComboSlider.h"
#include "controls/LineStyleCombo.h"
#include "dialogs/edit/TexturePickerDlg.h"
#include <wx/listctrl.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include "items/art/TileImageList.h"
#include "controls/TextureSample.h"
#include <wx/checkbox.h>
#include <wx/choice.h>
#include "gdiplus/GdiplusString.h"
#include "io/MapExport.h"
#include "io/SvgGraphics.h"

using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

constexpr int kUndo = 8023, kRedo = 8024, kDelete = 8030, kFlipAcross = 8035, kFlipUpDown = 8036;

class CityWalk : public stale::Synthesized
{
protected:
    void OpenMap() { OpenBlankMap(); }
    // The shipped sample map opened in such a frame.
    void OpenCitySample()
    {
        frame = MakeMapFrame();
        frame->SetSize(wxRect(0, 0, 1900, 1060));
        BecomeMainFrame(frame);
        PumpFor(100);
        ShowOpened(wxString(VLT_RESOURCES_DIR) + "/Sample Maps/City - Harrowford.vltx");
    }
    std::vector<std::uint32_t> Shown(int* width)
    {
        window->Update();
        Settle();
        window->Update();
        Settle();
        return stale::Pixels(view->GetViewBitmap(), width);
    }
    size_t Count(ItemType kind) { return List(kind).size(); }
    static PointF Centre(const RectF& box)
    {
        return PointF(std::round(box.X + box.Width / 2), std::round(box.Y + box.Height / 2));
    }
    // Where a click takes the item: the middle of its box, or for a line (a wall, a bridge) the
    // middle of its first stretch.
    static PointF On(CItem* item)
    {
        if (item->GetItemType() != ITEM_CITY_WALL && item->GetItemType() != ITEM_BRIDGE)
            return Centre(item->GetBounds(false));
        GraphicsPath* path = item->GetItemPath();
        std::vector<PointF> points(size_t(std::max(0, INT(path->GetPointCount()))));
        if (points.size() < 2)
            return Centre(item->GetBounds(false));
        path->GetPathPoints(points.data(), INT(points.size()));
        return PointF(std::round((points[0].X + points[1].X) / 2), std::round((points[0].Y + points[1].Y) / 2));
    }
    // The item's box, its first point and its selection box's angle, in a line for a message.
    std::string Where(CItem* item)
    {
        const RectF b = item->GetBounds(false);
        // the points summed: any point moved shows
        PointF first;
        GraphicsPath* path = item->GetItemPath();
        std::vector<PointF> points(size_t(std::max(0, INT(path->GetPointCount()))));
        if (!points.empty())
            path->GetPathPoints(points.data(), INT(points.size()));
        for (const PointF& p : points)
            first = PointF(first.X + p.X, first.Y + p.Y);
        char text[160];
        std::snprintf(text, sizeof text, "box (%.1f, %.1f, %.1f, %.1f) points summed (%.1f, %.1f) angle %.1f", b.X, b.Y,
                      b.Width, b.Height, first.X, first.Y, item->GetRotationAngle());
        return text;
    }
    // The map deselected, saved as stem.vlt and stem.vltx, closed and opened again from each: the
    // reopened map writes the file it was read from and shows the picture shown before (and, with
    // check, a full re-render's). opened runs once the map is open again (a zoom to set, the items
    // to count).
    void ExpectReopenedInBothForms(const std::string& stem, bool check, const std::function<void()>& opened = {})
    {
        view->ForcedDeselectAllItems(true);
        Settle();
        int width = 0;
        const std::vector<std::uint32_t> shown = Shown(&width);
        for (const std::string& name : {stem + ".vlt", stem + ".vltx"}) {
            SCOPED_TRACE(name);
            const wxString path = m_folder + "/" + name;
            const std::string saved = Saved(path);
            ReopenFrom(path);
            if (HasFatalFailure())
                return;
            if (opened)
                opened();
            if (HasFatalFailure())
                return;
            EXPECT_TRUE(Saved(m_folder + "/again-" + name) == saved) << "the reopened map writes another file";
            const std::vector<std::uint32_t> reopened = Shown(&width);
            const stale::Difference d = stale::CompareNear(reopened, shown, width);
            EXPECT_EQ(d.pixels, 0) << "reopened against the picture before: " << d.Text();
            if (d.pixels != 0) {
                stale::MaybeSave(shown, width, wxString("reopen-before-") + name);
                stale::MaybeSave(reopened, width, wxString("reopen-after-") + name);
            }
            if (check)
                Check("reopened");
        }
    }
    void Transforming()
    {
        frame->ToolSelection(TOOL_TRANSFORM, TOOL_TYPE_EDIT, true, false);
        Settle(200);
        window->SetFocus();
    }
    // The item alone selected by a click on it with the transform tool.
    void SelectAt(PointF at)
    {
        Transforming();
        view->ForcedDeselectAllItems(true);
        Settle();
        Tap(at);
    }
    // How far the middle of the tower's outline lies from its wall's centre line.
    static double OffTheWall(CItem* tower, CItem* wall)
    {
        std::unique_ptr<GraphicsPath> line(wall->GetItemPath()->Clone());
        line->Flatten(nullptr, 0.25f);
        std::vector<PointF> q(size_t(std::max(0, INT(line->GetPointCount()))));
        if (q.size() < 2)
            return 1e9;
        line->GetPathPoints(q.data(), INT(q.size()));
        const PointF c = Centre(tower->GetBounds(false));
        double best = 1e9;
        for (size_t i = 0; i + 1 < q.size(); ++i) {
            const double dx = q[i + 1].X - q[i].X, dy = q[i + 1].Y - q[i].Y, l2 = dx * dx + dy * dy;
            const double t = l2 > 0 ? std::clamp(((c.X - q[i].X) * dx + (c.Y - q[i].Y) * dy) / l2, 0.0, 1.0) : 0.0;
            best = std::min(best, std::hypot(q[i].X + t * dx - c.X, q[i].Y + t * dy - c.Y));
        }
        return best;
    }
};

struct Kind {
    const char* name;
    ItemType type;
    std::function<void(CityWalk&)> draw;             // draws it on the blank map
    std::function<void(CItemProperties&)> edit;       // what the panel changes
    bool points;                                      // whether it shows point handles to drag
};

class CityWalks : public CityWalk, public ::testing::WithParamInterface<std::tuple<int, double>>
{
public:
    static const Kind& Get(int i);
    void DrawBuilding() { Use(TOOL_BUILDING, kDefaults); Pull(PointF(300, 250), PointF(420, 320)); }
    void DrawCityWall()
    {
        Use(TOOL_CITY_WALL, PEN_LINE);
        Tap(PointF(250, 200));
        Mouse(wxEVT_MOTION, PointF(350, 230), false);
        ClickPath(PointF(450, 260), PointF(480, 320), PointF(500, 380));
        Use(TOOL_WALL_TOWER, kDefaults);
        Tap(PointF(450, 260));
    }
    void DrawBridge()
    {
        Use(TOOL_BRIDGE, kDefaults);
        ClickPath(PointF(260, 300), PointF(340, 300), PointF(420, 300));
    }
    void DrawPlot()
    {
        Use(TOOL_PLOT, PEN_LINE);
        for (PointF p : {PointF(260, 230), PointF(430, 240), PointF(420, 360), PointF(270, 350)}) {
            Mouse(wxEVT_MOTION, p, false);
            Tap(p);
        }
        Finish(PointF(270, 350));
    }
};

const Kind& CityWalks::Get(int i)
{
    static const Kind kinds[] = {
        {"Building", ITEM_BUILDING, [](CityWalk& w) { static_cast<CityWalks&>(w).DrawBuilding(); },
         [](CItemProperties& r) {
             auto& b = dynamic_cast<CBuildingProperties&>(r);
             b.m_roof.SetType(ROOF_TYPE_HIP);
             b.m_roof.SetColor(Gdiplus::Color(255, 40, 90, 160));
             b.m_outline.SetSize(4);
         },
         false},
        {"CityWall", ITEM_CITY_WALL, [](CityWalk& w) { static_cast<CityWalks&>(w).DrawCityWall(); },
         [](CItemProperties& r) {
             auto& c = dynamic_cast<CCityWallProperties&>(r);
             c.m_size += 8;
             c.m_color = Gdiplus::Color(255, 150, 60, 60);
             c.m_outerEdge.SetShape(WallEdgeStyle(2));
             c.m_flags |= CCityWallProperties::FLAG_SIZE | CCityWallProperties::FLAG_COLOR;
         },
         true},
        {"Bridge", ITEM_BRIDGE, [](CityWalk& w) { static_cast<CityWalks&>(w).DrawBridge(); },
         [](CItemProperties& r) {
             auto& b = dynamic_cast<CBridgeProperties&>(r);
             b.m_size += 10;
             b.m_railingColor = Gdiplus::Color(255, 200, 30, 30);
             b.m_flags |= CBridgeProperties::FLAG_SIZE | CBridgeProperties::FLAG_RAILING_SHOW | 0x20;
         },
         true},
        {"Plot", ITEM_PLOT, [](CityWalk& w) { static_cast<CityWalks&>(w).DrawPlot(); },
         [](CItemProperties& r) {
             auto& p = dynamic_cast<CPlotProperties&>(r);
             p.m_fill.SetColor(Gdiplus::Color(255, 90, 160, 60));
             p.m_outline.SetSize(5);
         },
         true},
    };
    return kinds[i];
}

TEST_P(CityWalks, EachStepShowsAsAFullReRenderAndTheFilesComeBack)
{
    const Kind& kind = Get(std::get<0>(GetParam()));
    OpenMap();
    if (HasFatalFailure())
        return;
    const double zoom = std::get<1>(GetParam());
    view->ZoomTo(PointF(0, 0), zoom);
    view->SetScrollPosition(wxPoint(0, 0));
    Settle();
    kind.draw(*this);
    ASSERT_EQ(Count(kind.type), 1u) << "drawn";
    CItem* item = List(kind.type).front();
    Check("drawn");

    const PointF centre = On(item);
    SelectAt(centre);
    ASSERT_TRUE(item->IsSelected()) << "a click at " << centre.X << ", " << centre.Y;
    Check("selected");

    std::string was = Where(item);
    const auto changed = [&](const char* step) {
        const std::string now = Where(item);
        EXPECT_NE(now, was) << step << " left the item where it was";
        was = now;
        Check(step);
    };
    // (41 and 27 map pixels are 61.5 and 40.5 screen pixels at 150 %: a fraction of a map pixel off)
    Pull(centre, PointF(centre.X + 41, centre.Y + 27));
    changed("moved with the pointer");
    Nudge(WXK_RIGHT, 3);
    Nudge(WXK_DOWN, 2);
    changed("nudged with the arrows");

    // one item selected: its own box and handles
    {
        const PointF corner =
            item->boundingBox.GetHandlePosition(CBoundingMagic::HANDLE_BOTTOM_RIGHT, item->GetRotationAngle());
        DragThrough({corner, PointF(corner.X + 10, corner.Y + 8), PointF(corner.X + 24, corner.Y + 16)});
        changed("scaled by the corner handle");
    }
    TurnByHandle(item, 30);
    changed("turned by the rotate handle");
    if (kind.points) {
        frame->ToolSelection(TOOL_POINTS_EDIT, TOOL_TYPE_EDIT, true, false);
        Settle(200);
        view->GetAppData()->m_pointEditSettings.NodeAction = POINT_ACTION_SEL_NODE;
        Tap(On(item));
        ASSERT_TRUE(item->IsSelected()) << "picked for its points";
        GraphicsPath* path = item->GetItemPath();
        ASSERT_GT(path->GetPointCount(), 1);
        std::vector<PointF> points(size_t(path->GetPointCount()));
        path->GetPathPoints(points.data(), INT(points.size()));
        const PointF p = points[1];
        view->GetAppData()->m_pointEditSettings.NodeAction = POINT_ACTION_MOVE_NODE;
        DragThrough({p, PointF(p.X + 6, p.Y + 4), PointF(p.X + 12, p.Y + 9)});
        changed("a point dragged");
        Transforming();
    }

    SelectAt(On(item));
    ASSERT_TRUE(item->IsSelected());
    const std::string before = Bytes();
    std::unique_ptr<CItemProperties> record(item->GetProperties()->Clone());
    kind.edit(*record);
    Send(*record);
    Check("its look changed");
    const std::string edited = Bytes();
    EXPECT_NE(edited, before) << "the edit changed nothing";
    Step(kUndo);
    Check("the edit undone");
    EXPECT_TRUE(Bytes() == before) << "the file after the undo of the edit";
    Step(kRedo);
    Check("the edit done again");
    EXPECT_TRUE(Bytes() == edited) << "the file after the redo of the edit";

    item = List(kind.type).front();
    SelectAt(On(item));
    Step(wxID_COPY);
    Step(wxID_PASTE);
    EXPECT_EQ(Count(kind.type), 2u) << "pasted";
    Check("pasted");
    Step(kUndo);
    EXPECT_EQ(Count(kind.type), 1u) << "the paste undone";
    Check("the paste undone");

    item = List(kind.type).front();
    SelectAt(On(item));
    const std::string kept = Bytes();
    Step(kDelete);
    EXPECT_EQ(Count(kind.type), 0u) << "deleted";
    Check("deleted");
    Step(kUndo);
    EXPECT_EQ(Count(kind.type), 1u) << "the delete undone";
    Check("the delete undone");
    EXPECT_TRUE(Bytes() == kept) << "the file after the undo of the delete";

    ExpectReopenedInBothForms("walk", true, [&] { ASSERT_EQ(Count(kind.type), 1u); });
}

INSTANTIATE_TEST_SUITE_P(CityTools, CityWalks, ::testing::Combine(::testing::Range(0, 4), ::testing::Values(1.0, 1.5, 0.5)),
                         [](const ::testing::TestParamInfo<std::tuple<int, double>>& info) {
                             const double z = std::get<1>(info.param);
                             return std::string(CityWalks::Get(std::get<0>(info.param)).name) + "AtZoom" +
                                    std::to_string(int(z * 100));
                         });

// Every building template with each roof it allows, dragged out, turned by its handle, mirrored
// both ways from the menu and scaled: each step shows as a full re-render; the undos give back the
// file the map had before the building was turned, and the map saved and opened again writes the
// same file.
TEST_F(CityWalk, EveryBuildingTemplateAndRoofShowsAsAFullReRenderThroughItsEdits)
{
    OpenMap();
    if (HasFatalFailure())
        return;
    const struct {
        BuildingType type;
        std::vector<RoofType> roofs;
        bool rotate;
    } templates[] = {
        {BUILDING_TYPE_RECTANGLE, {ROOF_TYPE_GABLE, ROOF_TYPE_HIP, ROOF_TYPE_SIMPLE_HIP, ROOF_TYPE_MANSARD}, false},
        {BUILDING_TYPE_POLYGON, {ROOF_TYPE_GABLE, ROOF_TYPE_HIP}, false},
        {BUILDING_TYPE_ELLIPSE, {ROOF_TYPE_GABLE}, false},
        {BUILDING_TYPE_INTERSECT, {ROOF_TYPE_GABLE, ROOF_TYPE_HIP}, false},
        {BUILDING_TYPE_INTERSECT, {ROOF_TYPE_HIP}, true},
        {BUILDING_TYPE_DOUBLE_INTERSECT, {ROOF_TYPE_GABLE}, false},
        {BUILDING_TYPE_MITER_INTERSECT, {ROOF_TYPE_GABLE, ROOF_TYPE_HIP, ROOF_TYPE_MANSARD}, false},
        {BUILDING_TYPE_MITER_INTERSECT, {ROOF_TYPE_HIP, ROOF_TYPE_MANSARD}, true},
        {BUILDING_TYPE_DOUBLE_MITER, {ROOF_TYPE_GABLE}, false},
        {BUILDING_TYPE_DOUBLE_MITER, {ROOF_TYPE_GABLE}, true},
        {BUILDING_TYPE_COURTYARD, {ROOF_TYPE_GABLE, ROOF_TYPE_SIMPLE_HIP, ROOF_TYPE_MANSARD}, false},
    };
    for (const auto& t : templates)
        for (RoofType roof : t.roofs) {
            const std::string what = "template " + std::to_string(int(t.type)) + (t.rotate ? " turned" : "") +
                                     ", roof " + std::to_string(int(roof));
            SCOPED_TRACE(what);
            view->ForcedDeselectAllItems(true);
            Use(TOOL_BUILDING, kDefaults);
            // as the tool bar's template buttons and its Rotate box hand them on
            CBuildingToolSettings tool = GetViewHost().tools.building;
            tool.m_BuildingType = t.type;
            tool.m_BuildingRotate = t.rotate;
            view->SetToolSettings(&tool, int(ITEM_BUILDING));
            Settle(200);
            const size_t count = Count(ITEM_BUILDING);
            Pull(PointF(380, 300), PointF(520, 380));
            ASSERT_EQ(Count(ITEM_BUILDING), count + 1);
            CItem* building = List(ITEM_BUILDING).back();
            ASSERT_EQ(dynamic_cast<CBuildingItem*>(building)->GetBuildingType(), t.type);
            Check("drawn");
            SelectAt(On(building));
            ASSERT_TRUE(building->IsSelected());
            std::unique_ptr<CItemProperties> record(building->GetProperties()->Clone());
            auto& b = dynamic_cast<CBuildingProperties&>(*record);
            b.m_roof.SetType(roof);
            b.m_roof.SetShade(true);
            Send(*record);
            EXPECT_EQ(dynamic_cast<CBuildingItem*>(building)->GetItemProperties().m_roof.GetType(), roof);
            Check("its roof chosen");
            const std::string before = Bytes();
            TurnByHandle(building, 40);
            Check("turned");
            Step(kFlipAcross);
            Check("flipped across");
            Step(kFlipUpDown);
            Check("flipped up and down");
            const PointF corner = building->boundingBox.GetHandlePosition(CBoundingMagic::HANDLE_BOTTOM_RIGHT,
                                                                          building->GetRotationAngle());
            DragThrough({corner, PointF(corner.X + 10, corner.Y + 4), PointF(corner.X + 30, corner.Y + 10)});
            Check("scaled");
            for (int i = 0; i < 4; ++i)
                Step(kUndo);
            Check("undone");
            EXPECT_TRUE(Bytes() == before) << "the file after the undos";
            SelectAt(On(List(ITEM_BUILDING).back()));
            Step(kDelete);
            ASSERT_EQ(Count(ITEM_BUILDING), count);
            // the next one drawn on the same ground
        }
}

// A tower on a city wall: picked by a click, moved along the wall with the pointer, its size and
// colour changed as its panel sends them, undone and done again; the wall copied and pasted
// carries its tower; the tower deleted and the delete undone; the map saved in both forms and
// opened again keeps the tower as it was.
TEST_F(CityWalk, ATowerOnACityWallKeepsItsLookThroughItsEditsAndFiles)
{
    OpenMap();
    if (HasFatalFailure())
        return;
    Use(TOOL_CITY_WALL, PEN_LINE);
    Tap(PointF(250, 200));
    Mouse(wxEVT_MOTION, PointF(350, 230), false);
    ClickPath(PointF(450, 260), PointF(480, 320), PointF(500, 380));
    Use(TOOL_WALL_TOWER, kDefaults);
    Tap(PointF(350, 230));
    ASSERT_EQ(Count(ITEM_CITY_WALL), 1u);
    CItem* wall = List(ITEM_CITY_WALL).front();
    const auto towers = [&] {
        std::vector<CItem*>* list = dynamic_cast<CParentItem*>(List(ITEM_CITY_WALL).front())->GetItemArrayForItem(ITEM_WALL_TOWER);
        return list == nullptr ? std::vector<CItem*>() : *list;
    };
    ASSERT_EQ(towers().size(), 1u);
    Check("drawn");
    CItem* tower = towers().front();
    SelectAt(Centre(tower->GetBounds(false)));
    ASSERT_TRUE(tower->IsSelected()) << "the tower picked";
    Check("picked");
    const PointF at = Centre(tower->GetBounds(false));
    Pull(at, PointF(at.X + 40, at.Y + 12));
    Check("moved along the wall");
    EXPECT_LT(OffTheWall(towers().front(), List(ITEM_CITY_WALL).front()), 1.5) << "moved along the wall";

    // the wall's own edits carry the tower with it
    SelectAt(On(List(ITEM_CITY_WALL).front()));
    ASSERT_TRUE(List(ITEM_CITY_WALL).front()->IsSelected());
    {
        CItem* w = List(ITEM_CITY_WALL).front();
        const PointF corner = w->boundingBox.GetHandlePosition(CBoundingMagic::HANDLE_BOTTOM_RIGHT, w->GetRotationAngle());
        DragThrough({corner, PointF(corner.X + 10, corner.Y + 8), PointF(corner.X + 30, corner.Y + 20)});
        Check("the wall scaled");
        EXPECT_LT(OffTheWall(towers().front(), List(ITEM_CITY_WALL).front()), 1.5) << "the wall scaled";
        TurnByHandle(List(ITEM_CITY_WALL).front(), 25);
        Check("the wall turned");
        EXPECT_LT(OffTheWall(towers().front(), List(ITEM_CITY_WALL).front()), 1.5) << "the wall turned";
        frame->ToolSelection(TOOL_POINTS_EDIT, TOOL_TYPE_EDIT, true, false);
        Settle(200);
        view->GetAppData()->m_pointEditSettings.NodeAction = POINT_ACTION_SEL_NODE;
        w = List(ITEM_CITY_WALL).front();
        Tap(On(w));
        ASSERT_TRUE(w->IsSelected()) << "picked for its points";
        std::vector<PointF> points(size_t(w->GetItemPath()->GetPointCount()));
        w->GetItemPath()->GetPathPoints(points.data(), INT(points.size()));
        view->GetAppData()->m_pointEditSettings.NodeAction = POINT_ACTION_MOVE_NODE;
        const PointF p = points[1];
        DragThrough({p, PointF(p.X + 10, p.Y - 10), PointF(p.X + 30, p.Y - 30)});
        Check("a point of the wall dragged");
        EXPECT_LT(OffTheWall(towers().front(), List(ITEM_CITY_WALL).front()), 1.5) << "a point of the wall dragged";
        Transforming();
    }

    SelectAt(Centre(towers().front()->GetBounds(false)));
    tower = towers().front();
    ASSERT_TRUE(tower->IsSelected());
    const std::string before = Bytes();
    std::unique_ptr<CItemProperties> record(tower->GetProperties()->Clone());
    auto& r = dynamic_cast<CWallTowerProperties&>(*record);
    r.m_size += 20;
    r.m_color = Gdiplus::Color(255, 120, 40, 40);
    r.m_flags |= 0x3;
    Send(*record);
    Check("its look changed");
    const std::string edited = Bytes();
    EXPECT_NE(edited, before) << "the edit changed nothing";
    Step(kUndo);
    Check("the edit undone");
    EXPECT_TRUE(Bytes() == before) << "the file after the undo of the edit";
    Step(kRedo);
    Check("the edit done again");
    EXPECT_TRUE(Bytes() == edited) << "the file after the redo of the edit";

    SelectAt(On(List(ITEM_CITY_WALL).front()));
    ASSERT_TRUE(List(ITEM_CITY_WALL).front()->IsSelected());
    Step(wxID_COPY);
    Step(wxID_PASTE);
    ASSERT_EQ(Count(ITEM_CITY_WALL), 2u) << "pasted";
    std::vector<CItem*>* pastedTowers = dynamic_cast<CParentItem*>(List(ITEM_CITY_WALL).back())->GetItemArrayForItem(ITEM_WALL_TOWER);
    ASSERT_TRUE(pastedTowers != nullptr && pastedTowers->size() == 1u) << "the pasted wall's tower";
    EXPECT_LT(OffTheWall(pastedTowers->front(), List(ITEM_CITY_WALL).back()), 1.5) << "the pasted tower";
    Check("pasted");
    // the pasted wall moved by the pointer and the arrows takes its tower along
    SelectAt(On(List(ITEM_CITY_WALL).back()));
    ASSERT_TRUE(List(ITEM_CITY_WALL).back()->IsSelected());
    Nudge(WXK_LEFT, 4);
    EXPECT_LT(OffTheWall(pastedTowers->front(), List(ITEM_CITY_WALL).back()), 1.5) << "the pasted wall nudged";
    Check("the pasted wall nudged");
    Pull(On(List(ITEM_CITY_WALL).back()), PointF(On(List(ITEM_CITY_WALL).back()).X - 30, On(List(ITEM_CITY_WALL).back()).Y + 60));
    EXPECT_LT(OffTheWall(pastedTowers->front(), List(ITEM_CITY_WALL).back()), 1.5) << "the pasted wall dragged";
    Check("the pasted wall dragged");
    Step(kUndo);
    Step(kUndo);
    Step(kUndo);
    ASSERT_EQ(Count(ITEM_CITY_WALL), 1u);
    Check("the paste undone");
    EXPECT_TRUE(Bytes() == edited) << "the file after the undo of the paste";

    SelectAt(Centre(towers().front()->GetBounds(false)));
    ASSERT_TRUE(towers().front()->IsSelected());
    Step(kDelete);
    EXPECT_EQ(towers().size(), 0u) << "deleted";
    Check("the tower deleted");
    Step(kUndo);
    EXPECT_EQ(towers().size(), 1u) << "the delete undone";
    Check("the delete undone");
    EXPECT_TRUE(Bytes() == edited) << "the file after the undo of the delete";

    ExpectReopenedInBothForms("tower", true, [&] { ASSERT_EQ(towers().size(), 1u); });
    (void)wall;
}

} // namespace

namespace {

// City walls and bridges drawn as a new user draws them (Merge on, as the tool starts): a second
// one begun on the end of the first, then a third across; each step against a full re-render, the
// undos giving back the files.
TEST_F(CityWalk, WallsAndBridgesDrawnOnToEachOtherShowAsAFullReRender)
{
    OpenMap();
    if (HasFatalFailure())
        return;
    for (ToolSubType tool : {TOOL_CITY_WALL, TOOL_BRIDGE}) {
        SCOPED_TRACE(tool == TOOL_CITY_WALL ? "city walls" : "bridges");
        const ItemType kind = tool == TOOL_CITY_WALL ? ITEM_CITY_WALL : ITEM_BRIDGE;
        const float y = tool == TOOL_CITY_WALL ? 150.0f : 500.0f;
        const std::string empty = Bytes();
        std::vector<std::string> files;
        const std::vector<std::vector<PointF>> strokes = {
            {PointF(150, y), PointF(300, y + 40)},
            {PointF(300, y + 40), PointF(420, y + 10)},
            {PointF(360, y - 60), PointF(360, y + 120)},
        };
        for (const auto& stroke : strokes) {
            files.push_back(Bytes());
            Use(tool, kDefaults);
            Tap(stroke[0]);
            Mouse(wxEVT_MOTION, PointF((stroke[0].X + stroke[1].X) / 2, (stroke[0].Y + stroke[1].Y) / 2), false);
            Tap(stroke[1]);
            Finish(stroke[1]);
            Transforming();
            Check("drawn to " + std::to_string(int(stroke[1].X)) + ", " + std::to_string(int(stroke[1].Y)) + " (" +
                  std::to_string(Count(kind)) + " now)");
        }
        for (size_t i = strokes.size(); i-- > 0;) {
            Step(kUndo);
            Check("undone to " + std::to_string(i));
            EXPECT_TRUE(Bytes() == files[i]) << "the file after undoing stroke " << i;
        }
        for (size_t i = 0; i < strokes.size(); ++i)
            Step(kRedo);
        Check("done again");
        EXPECT_EQ(Count(kind) > 0, true);
        (void)empty;
    }
}

} // namespace

namespace {

// The shipped city map: every city item on it picked, nudged with the arrows and the nudge undone,
// against a full re-render each time, the undo giving back the file; then the map saved in both
// forms and opened again writes the same file and shows the same picture.
TEST_F(CityWalk, TheCitySamplesItemsNudgedAndUndoneAndTheMapReopened)
{
    OpenCitySample();
    if (HasFatalFailure())
        return;
    const std::string opened = Bytes();
    int nudged = 0;
    for (ItemType kind : {ITEM_BUILDING, ITEM_CITY_WALL, ITEM_BRIDGE, ITEM_PLOT}) {
        std::vector<CItem*> items;
        for (CItem* item : AllItems())
            if (item->GetItemType() == kind)
                items.push_back(item);
        for (size_t i = 0; i < items.size() && i < 3; ++i) {
            const std::string what = "kind " + std::to_string(int(kind)) + " #" + std::to_string(i);
            SCOPED_TRACE(what);
            CItem* item = items[i];
            const PointF at = On(item);
            if (!RectF(0, 0, float(window->GetClientSize().x), float(window->GetClientSize().y)).Contains(at))
                continue;  // off the window
            SelectAt(at);
            if (!item->IsSelected())
                continue;  // another item lies on top there
            Nudge(WXK_RIGHT, 2);
            Check(what + " nudged");
            Step(kUndo);
            Check(what + " undone");
            EXPECT_TRUE(Bytes() == opened) << "the file after the undo";
            ++nudged;
        }
    }
    EXPECT_GT(nudged, 4);
    ExpectReopenedInBothForms("city", false);
}

} // namespace

namespace {

// The panel's choices, check boxes and section headers with a check box, in window order (a
// section's own check box is drawn by its header, which takes the click).
void Controls(wxWindow* parent, std::vector<wxWindow*>& out)
{
    for (wxWindow* child : parent->GetChildren()) {
        auto* section = dynamic_cast<wxCollapsibleSleak*>(parent);
        if (dynamic_cast<wxCollapsibleSleak*>(child) != nullptr || dynamic_cast<wxChoice*>(child) != nullptr ||
            (dynamic_cast<wxCheckBox*>(child) != nullptr && (section == nullptr || child->GetId() >= 0)))
            out.push_back(child);
        Controls(child, out);
    }
}

// Each choice and check box of the shown panel of every city kind changed as a user changes it:
// the window shows what a full re-render shows, the undo gives back the file the map had, the
// redo the file after the edit.
TEST_F(CityWalk, EveryChoiceAndBoxOfTheCityPanelsUndoesToTheFileBefore)
{
    OpenMap();
    if (HasFatalFailure())
        return;
    const MainFrameTarget target(frame);
    Use(TOOL_BUILDING, kDefaults);
    Pull(PointF(100, 80), PointF(220, 160));
    Use(TOOL_CITY_WALL, PEN_LINE);
    ClickPath(PointF(250, 250), PointF(350, 260), PointF(450, 270));
    Use(TOOL_WALL_TOWER, kDefaults);
    Tap(PointF(400, 265));
    Use(TOOL_BRIDGE, kDefaults);
    ClickPath(PointF(600, 200), PointF(650, 200), PointF(700, 200));
    Use(TOOL_PLOT, PEN_LINE);
    for (PointF p : {PointF(560, 400), PointF(700, 410), PointF(690, 520), PointF(570, 510)}) {
        Mouse(wxEVT_MOTION, p, false);
        Tap(p);
    }
    Finish(PointF(570, 510));
    ASSERT_EQ(Count(ITEM_BUILDING) + Count(ITEM_CITY_WALL) + Count(ITEM_BRIDGE) + Count(ITEM_PLOT), 4u);
    const struct {
        const char* what;
        PointF at;
        ItemType shown;
    } picks[] = {{"building", PointF(160, 120), ITEM_BUILDING},
                 {"city wall", PointF(300, 255), ITEM_CITY_WALL},
                 {"tower", PointF(400, 265), ITEM_WALL_TOWER},
                 {"bridge", PointF(625, 200), ITEM_BRIDGE},
                 {"plot", PointF(630, 460), ITEM_PLOT}};
    for (const auto& pick : picks) {
        SCOPED_TRACE(pick.what);
        SelectAt(pick.at);
        ASSERT_EQ(view->GetVectorSelectedIDs().size(), 1u);
        wxCommandEvent selection(UWM_ITEM_SELECTION, 0);
        frame->GetEventHandler()->ProcessEvent(selection);
        Settle();
        ASSERT_EQ(frame->m_propertiesWnd->GetShownKind(), int(pick.shown));
        wxWindow* panel = frame->m_propertiesWnd->GetShownPanel();
        ASSERT_NE(panel, nullptr);
        std::vector<wxWindow*> controls;
        Controls(panel, controls);
        int edits = 0;
        for (size_t i = 0; i < controls.size(); ++i) {
            // the panel is built again for some edits: find the control by its place
            std::vector<wxWindow*> now;
            Controls(frame->m_propertiesWnd->GetShownPanel(), now);
            if (i >= now.size() || !now[i]->IsEnabled())
                continue;
            wxWindow* control = now[i];
            const std::string name = std::string(pick.what) + " control " + std::to_string(i) + " (id " +
                                     std::to_string(control->GetId()) + ")";
            const std::string before = Bytes();
            if (auto* choice = dynamic_cast<wxChoice*>(control)) {
                if (choice->GetCount() < 2)
                    continue;
                const int entry = (choice->GetSelection() + 1) % int(choice->GetCount());
                choice->SetSelection(entry);
                wxCommandEvent chosen(wxEVT_CHOICE, choice->GetId());
                chosen.SetEventObject(choice);
                chosen.SetInt(entry);
                choice->GetEventHandler()->ProcessEvent(chosen);
            } else if (auto* header = dynamic_cast<wxCollapsibleSleak*>(control)) {
                const wxRect box = header->GetCheckboxRect();
                if (box.IsEmpty())
                    continue;
                wxMouseEvent up(wxEVT_LEFT_UP);
                up.SetPosition(wxPoint(box.x + box.width / 2, box.y + box.height / 2));
                up.SetEventObject(header);
                header->GetEventHandler()->ProcessEvent(up);
            } else if (auto* box = dynamic_cast<wxCheckBox*>(control)) {
                box->SetValue(!box->GetValue());
                wxCommandEvent ticked(wxEVT_CHECKBOX, box->GetId());
                ticked.SetEventObject(box);
                ticked.SetInt(box->GetValue() ? 1 : 0);
                box->GetEventHandler()->ProcessEvent(ticked);
            }
            PumpFor(100);
            Settle();
            const std::string after = Bytes();
            if (after == before)
                continue;  // nothing of the item's (a choice already showing that)
            Check(name + " changed");
            ++edits;
            Step(kUndo);
            Check(name + " undone");
            EXPECT_TRUE(Bytes() == before) << name << ": the file after the undo";
            Step(kRedo);
            Check(name + " done again");
            EXPECT_TRUE(Bytes() == after) << name << ": the file after the redo";
            SelectAt(pick.at);
            wxCommandEvent again(UWM_ITEM_SELECTION, 0);
            frame->GetEventHandler()->ProcessEvent(again);
            Settle();
        }
        EXPECT_GE(edits, 3) << "edits made of " << controls.size() << " controls";
    }
}

} // namespace

namespace {

// City walls, plots and bridges drawn with the other pens a user picks from the tool bars: Bezier
// curves by clicks and the rectangle, ellipse and polygon shapes by a drag, each with a tower on
// the walls. Each is drawn, scaled by its corner, the scale undone to the file before, and the map
// saved as XML and opened again to the same file and picture.
TEST_F(CityWalk, CurvedAndShapedCityItemsKeepTheirPictureAndFile)
{
    struct Stroke {
        const char* what;
        ToolSubType tool;
        ItemType kind;
        int pen;
        int shape;  // for the shape pen: 0 rectangle, 1 ellipse, 2 polygon
    };
    const Stroke strokes[] = {
        {"a curved city wall", TOOL_CITY_WALL, ITEM_CITY_WALL, PEN_BEZIER, 0},
        {"a rectangle of city wall", TOOL_CITY_WALL, ITEM_CITY_WALL, PEN_SHAPE, 0},
        {"an ellipse of city wall", TOOL_CITY_WALL, ITEM_CITY_WALL, PEN_SHAPE, 1},
        {"a polygon of city wall", TOOL_CITY_WALL, ITEM_CITY_WALL, PEN_SHAPE, 2},
        {"a curved plot", TOOL_PLOT, ITEM_PLOT, PEN_BEZIER, 0},
        {"an ellipse plot", TOOL_PLOT, ITEM_PLOT, PEN_SHAPE, 1},
        {"a polygon plot", TOOL_PLOT, ITEM_PLOT, PEN_SHAPE, 2},
        {"a curved bridge", TOOL_BRIDGE, ITEM_BRIDGE, PEN_BEZIER, 0},
    };
    OpenMap();
    if (HasFatalFailure())
        return;
    long untitled = 1;
    for (const Stroke& s : strokes) {
        SCOPED_TRACE(s.what);
        if (untitled > 1) {
            // a new map in the same frame
            doc = NewBlankMap(frame, 1000, 800, untitled);
            ASSERT_NE(doc, nullptr);
            view = dynamic_cast<CVLTView*>(wxDocManager::GetDocumentManager()->GetCurrentView());
            ASSERT_NE(view, nullptr);
            window = view->GetScrolledWindow();
            view->ZoomTo(PointF(0, 0), 1.0);
            view->SetScrollPosition(wxPoint(0, 0));
            PumpFor(100);
        }
        ++untitled;
        CToolSettings* tool = Use(s.tool, s.pen);
        ASSERT_NE(tool, nullptr);
        if (s.pen == PEN_SHAPE) {
            tool->ShapeKind = s.shape;
            Pull(PointF(250, 200), PointF(520, 420));
        } else {
            const PointF points[] = {PointF(250, 220), PointF(380, 180), PointF(470, 300), PointF(400, 420)};
            for (size_t i = 0; i < std::size(points); ++i) {
                if (i > 0)
                    Mouse(wxEVT_MOTION, PointF((points[i - 1].X + points[i].X) / 2, points[i].Y), false);
                Tap(points[i]);
            }
            Finish(points[std::size(points) - 1]);
        }
        ASSERT_EQ(Count(s.kind), 1u) << "drawn";
        CItem* item = List(s.kind).front();
        if (s.kind == ITEM_CITY_WALL) {
            GraphicsPath* line = item->GetItemPath();
            PointF last;
            line->GetLastPoint(&last);
            Use(TOOL_WALL_TOWER, kDefaults);
            Tap(last);
        }
        Check("drawn");
        Transforming();
        view->ForcedDeselectAllItems(true);
        Settle();
        const std::string before = Bytes();
        // picked where its line or its middle lies
        item = List(s.kind).front();
        std::unique_ptr<GraphicsPath> flat(item->GetItemPath()->Clone());
        flat->Flatten(nullptr, 0.25f);
        std::vector<PointF> q(size_t(flat->GetPointCount()));
        flat->GetPathPoints(q.data(), INT(q.size()));
        SelectAt(s.kind == ITEM_PLOT ? Centre(item->GetBounds(false)) : q[q.size() / 3]);
        ASSERT_TRUE(item->IsSelected());
        const PointF corner =
            item->boundingBox.GetHandlePosition(CBoundingMagic::HANDLE_BOTTOM_RIGHT, item->GetRotationAngle());
        DragThrough({corner, PointF(corner.X + 10, corner.Y + 6), PointF(corner.X + 40, corner.Y + 25)});
        Check("scaled");
        TurnByHandle(item, 35);
        Check("turned");
        Step(kUndo);
        Step(kUndo);
        Check("undone");
        view->ForcedDeselectAllItems(true);
        Settle();
        EXPECT_TRUE(Bytes() == before) << "the file after the undos";
        int width = 0;
        const std::vector<std::uint32_t> shown = Shown(&width);
        const wxString path = m_folder + "/shaped.vltx";
        const std::string saved = Saved(path);
        ReopenFrom(path);
        if (HasFatalFailure())
            return;
        EXPECT_TRUE(Saved(m_folder + "/shaped-again.vltx") == saved) << "the reopened map writes another file";
        const std::vector<std::uint32_t> reopened = Shown(&width);
        const stale::Difference d = stale::CompareNear(reopened, shown, width);
        EXPECT_EQ(d.pixels, 0) << "reopened against the picture before: " << d.Text();
        doc->Modify(false);
        wxDocManager::GetDocumentManager()->CloseDocuments(true);
        Settle();
    }
}

} // namespace

namespace {

// Edit > Copy Properties from a building with a mansard roof and Edit > Paste Properties onto
// joined wings and a courtyard: each keeps a roof its template allows (a mansard where it may),
// takes the rest of the look, and the paste is undone to the file before.
TEST_F(CityWalk, PastedBuildingPropertiesKeepARoofTheTemplateAllows)
{
    OpenMap();
    if (HasFatalFailure())
        return;
    const struct {
        BuildingType type;
        RoofType kept;  // the roof the pasted record leaves
        PointF at;
    } targets[] = {{BUILDING_TYPE_RECTANGLE, ROOF_TYPE_MANSARD, PointF(100, 100)},
                   {BUILDING_TYPE_DOUBLE_INTERSECT, ROOF_TYPE_GABLE, PointF(300, 100)},
                   {BUILDING_TYPE_INTERSECT, ROOF_TYPE_GABLE, PointF(500, 100)},
                   {BUILDING_TYPE_MITER_INTERSECT, ROOF_TYPE_MANSARD, PointF(100, 400)},
                   {BUILDING_TYPE_COURTYARD, ROOF_TYPE_MANSARD, PointF(400, 400)},
                   {BUILDING_TYPE_DOUBLE_MITER, ROOF_TYPE_GABLE, PointF(700, 300)}};
    for (const auto& t : targets) {
        Use(TOOL_BUILDING, kDefaults);
        CBuildingToolSettings tool = GetViewHost().tools.building;
        tool.m_BuildingType = t.type;
        view->SetToolSettings(&tool, int(ITEM_BUILDING));
        Settle(200);
        Pull(t.at, PointF(t.at.X + 140, t.at.Y + 80));
    }
    ASSERT_EQ(Count(ITEM_BUILDING), std::size(targets));
    CItem* source = List(ITEM_BUILDING).front();
    SelectAt(On(source));
    ASSERT_TRUE(source->IsSelected());
    std::unique_ptr<CItemProperties> record(source->GetProperties()->Clone());
    auto& look = dynamic_cast<CBuildingProperties&>(*record);
    look.m_roof.SetType(ROOF_TYPE_MANSARD);
    look.m_roof.SetColor(Gdiplus::Color(255, 30, 120, 90));
    look.m_outline.SetSize(3);
    Send(*record);
    ASSERT_EQ(dynamic_cast<CBuildingItem*>(source)->GetItemProperties().m_roof.GetType(), ROOF_TYPE_MANSARD);
    Step(8031);
    for (size_t i = 1; i < std::size(targets); ++i) {
        SCOPED_TRACE("template " + std::to_string(int(targets[i].type)));
        auto* target = dynamic_cast<CBuildingItem*>(List(ITEM_BUILDING)[i]);
        ASSERT_NE(target, nullptr);
        SelectAt(On(target));
        ASSERT_TRUE(target->IsSelected());
        const std::string before = Bytes();
        Step(8032);
        const CBuildingProperties now = target->GetItemProperties();
        EXPECT_EQ(now.m_roof.GetType(), targets[i].kept);
        EXPECT_EQ(now.m_roof.GetColor().GetValue(), Gdiplus::Color(255, 30, 120, 90).GetValue()) << "the roof colour";
        EXPECT_EQ(now.m_outline.GetSize(), 3) << "the outline";
        EXPECT_EQ(target->GetBuildingType(), targets[i].type);
        Check("pasted");
        Step(kUndo);
        Check("undone");
        EXPECT_TRUE(Bytes() == before) << "the file after the undo";
    }
}

} // namespace

namespace {

// A tower's look copied (Edit > Copy Properties) and pasted onto its city wall, and the wall's
// onto the tower: the wall takes the tower's colour and edge and keeps its width; the tower takes
// the wall's colour and outer edge and keeps its size; each paste is drawn at once and undone to
// the file before.
TEST_F(CityWalk, LooksPastedBetweenACityWallAndItsTower)
{
    OpenMap();
    if (HasFatalFailure())
        return;
    Use(TOOL_CITY_WALL, PEN_LINE);
    ClickPath(PointF(250, 250), PointF(400, 260), PointF(550, 270));
    Use(TOOL_WALL_TOWER, kDefaults);
    Tap(PointF(400, 260));
    ASSERT_EQ(Count(ITEM_CITY_WALL), 1u);
    CItem* wall = List(ITEM_CITY_WALL).front();
    std::vector<CItem*>* towers = dynamic_cast<CParentItem*>(wall)->GetItemArrayForItem(ITEM_WALL_TOWER);
    ASSERT_TRUE(towers != nullptr && towers->size() == 1u);
    CItem* tower = towers->front();
    const int wallSize = dynamic_cast<CCityWallProperties*>(wall->GetProperties())->m_size;

    // the tower given a look of its own
    SelectAt(Centre(tower->GetBounds(false)));
    ASSERT_TRUE(tower->IsSelected());
    std::unique_ptr<CItemProperties> record(tower->GetProperties()->Clone());
    auto& look = dynamic_cast<CWallTowerProperties&>(*record);
    look.m_color = Gdiplus::Color(255, 140, 30, 30);
    look.m_wallEdge.SetShape(WallEdgeStyle(3));
    look.m_wallEdge.SetColor(Gdiplus::Color(255, 200, 200, 40));
    look.m_flags |= 0x1;
    Send(*record);
    const int towerSize = dynamic_cast<CWallTowerProperties*>(tower->GetProperties())->m_size;
    Step(8031);
    SelectAt(PointF(290, 253));
    ASSERT_TRUE(wall->IsSelected());
    // (off the tower, which stands on the middle of the wall)
    std::string before = Bytes();
    Step(8032);
    {
        const auto& w = *dynamic_cast<CCityWallProperties*>(wall->GetProperties());
        EXPECT_EQ(w.m_color.GetValue(), Gdiplus::Color(255, 140, 30, 30).GetValue()) << "the wall's colour";
        EXPECT_EQ(int(w.m_outerEdge.GetShape()), 3) << "the wall's outer edge";
        EXPECT_EQ(int(w.m_innerEdge.GetShape()), 3) << "the wall's inner edge";
        EXPECT_EQ(w.m_size, wallSize) << "the wall's width";
    }
    Check("the tower's look on the wall");
    Step(kUndo);
    Check("undone on the wall");
    EXPECT_TRUE(Bytes() == before) << "the file after the undo on the wall";

    // the wall's look onto the tower
    SelectAt(PointF(290, 253));
    std::unique_ptr<CItemProperties> wallLook(wall->GetProperties()->Clone());
    auto& w = dynamic_cast<CCityWallProperties&>(*wallLook);
    w.m_color = Gdiplus::Color(255, 30, 60, 140);
    w.m_outerEdge.SetShape(WallEdgeStyle(2));
    w.m_flags |= CCityWallProperties::FLAG_COLOR;
    Send(*wallLook);
    Step(8031);
    tower = towers->front();
    SelectAt(Centre(tower->GetBounds(false)));
    ASSERT_TRUE(tower->IsSelected());
    before = Bytes();
    Step(8032);
    {
        const auto& t = *dynamic_cast<CWallTowerProperties*>(tower->GetProperties());
        EXPECT_EQ(t.m_color.GetValue(), Gdiplus::Color(255, 30, 60, 140).GetValue()) << "the tower's colour";
        EXPECT_EQ(int(t.m_wallEdge.GetShape()), 2) << "the tower's edge";
        EXPECT_EQ(t.m_size, towerSize) << "the tower's size";
    }
    Check("the wall's look on the tower");
    Step(kUndo);
    Check("undone on the tower");
    EXPECT_TRUE(Bytes() == before) << "the file after the undo on the tower";
}

} // namespace

namespace {

// Map > Shoreline Options... on the shipped overland map, the dialog worked with the pointer.
class ShorelineWalk : public CityWalk
{
protected:
    // (in a frame that is the program's main frame, whose textures the dialog's picker shows)
    void OpenOverland()
    {
        frame = MakeMapFrame();
        frame->SetSize(wxRect(0, 0, 1900, 1060));
        BecomeMainFrame(frame);
        UseShippedTextures();
        PumpFor(100);
        ShowOpened(wxString(VLT_RESOURCES_DIR) + "/Sample Maps/Overland - The Saltmere Isle.vltx");
        if (doc != nullptr)
            doc->Modify(false);
    }
    // The shipped texture sets as the frame's texture library and thumbnails.
    void UseShippedTextures()
    {
        if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
            wxInitAllImageHandlers();
        const wxString sets = m_folder + "/textures";
        CTileImageList library;
        for (const char* category : {"Cartography", "Floors", "Terrain"}) {
            wxFileName::Mkdir(sets + "/" + category, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
            wxDir dir(wxString(VLT_RESOURCES_DIR) + "/Textures/" + category);
            wxString file;
            for (bool more = dir.GetFirst(&file, "*.png"); more; more = dir.GetNext(&file))
                ASSERT_TRUE(wxCopyFile(dir.GetName() + "/" + file, sets + "/" + category + "/" + file));
            library.AddTileFolder(sets + "/" + category);
        }
        frame->GetTextureImageList()->Swap(library);
        CMainFrameWx::LoadTexturePreviewsInto(*frame->GetTexturePreviewImageList(), sets, {});
    }
    std::vector<CShorelineOptions> Rings() { return doc->DocVarsGetPointer()->m_shoreline->GetAllShorelineOptions(); }
    // Waits until the rings' worker has drawn once more since it had drawn `before` times and
    // has nothing left handed over (drawing under load takes longer than a poll of the worker).
    void AwaitRings(int before)
    {
        CShoreline* shore = doc->DocVarsGetPointer()->m_shoreline.get();
        PumpUntil([&] { return !shore->IsPending() && shore->GetRenderCount() > before; }, 10000);
        Settle();
        PumpFor(2 * CShoreline::kPollMilliseconds);
        Settle();
    }
    int RenderCount() { return doc->DocVarsGetPointer()->m_shoreline->GetRenderCount(); }
    // An undo or a redo, and the rings drawn again after it.
    void StepWithRings(int id)
    {
        const int before = RenderCount();
        Step(id);
        AwaitRings(before);
    }
    // The window against the rings computed afresh around every landmass and the whole map
    // drawn again.
    void CheckRings(const std::string& step)
    {
        int width = 0;
        SettleShoreline();
        const std::vector<std::uint32_t> shown = Shown(&width);
        const int renders = RenderCount();
        view->ReCalculateShoreline(RectF());
        AwaitRings(renders);
        const stale::Difference d = AgainstFullRender(true);
        EXPECT_EQ(d.pixels, 0) << step << ", the rings computed afresh: " << d.Text();
        const std::vector<std::uint32_t> fresh = Shown(&width);
        const stale::Difference before = stale::CompareNear(shown, fresh, width);
        if (before.pixels != 0) {
            stale::MaybeSave(shown, width, "rings-shown");
            stale::MaybeSave(fresh, width, "rings-fresh");
        }
        EXPECT_EQ(before.pixels, 0) << step << ", the window before the rings were computed afresh: " << before.Text();
    }
    // Whether the menu command is on, as the menu shows it.
    bool Enabled(int id)
    {
        wxUpdateUIEvent event(id);
        event.SetEventObject(frame);
        frame->GetEventHandler()->ProcessEvent(event);
        return event.GetEnabled();
    }
    static void ClickOn(wxWindow* control)
    {
        const wxSize size = control->GetClientSize();
        MovePointerAndSettle(control->ClientToScreen(wxPoint(size.x / 2, size.y / 2)));
        LeftClickAndSettle();
    }
    // The dialog opened from the Map menu; work is done on it once it shows, then the button
    // (OK or Cancel) is clicked.
    void Options(const std::function<void(CShorelineOptionsDlg&)>& work, int button = wxID_OK)
    {
        bool opened = false;
        DialogScript script([&](wxDialog* dialog) {
            auto* shore = dynamic_cast<CShorelineOptionsDlg*>(dialog);
            if (shore == nullptr)
                return int(wxID_OK);
            opened = true;
            shore->CallAfter([shore, &work, button] {
                PumpUntil([shore] { return shore->IsShownOnScreen(); });
                Settle();
                work(*shore);
                ClickOn(shore->FindWindow(button));
                PumpUntil([shore] { return !shore->IsModal(); }, 2000);
                if (shore->IsModal()) {
                    ADD_FAILURE() << "the click on the button did not end the dialog";
                    shore->EndModal(wxID_CANCEL);
                }
            });
            return int(wxID_NONE);
        });
        const int before = RenderCount();
        Menu(8084);
        EXPECT_TRUE(opened) << "Map > Shoreline Options... showed no dialog";
        if (button == wxID_OK)
            AwaitRings(before);
    }
};

// A ring added in the dialog and one deleted are edits of the map as any other: the map counts
// as changed (closing it asks to save), the undo gives back the file the map had, the redo the
// rings after the edit, and the window shows what a full re-render shows at each step.
TEST_F(ShorelineWalk, ARingAddedOrDeletedIsAnUndoStepAndChangesTheMap)
{
    OpenOverland();
    if (HasFatalFailure())
        return;
    const size_t rings = Rings().size();
    ASSERT_LT(rings, CShoreline::kMaxStyles);
    const std::string opened = Bytes();

    Options([](CShorelineOptionsDlg& dialog) { ClickOn(dialog.GetControls().add); });
    ASSERT_EQ(Rings().size(), rings + 1) << "the ring added";
    EXPECT_TRUE(doc->IsModified()) << "the map with a ring added counts as unchanged";
    EXPECT_TRUE(Enabled(kUndo)) << "no undo step for the ring added";
    Check("a ring added");
    const std::string added = Bytes();
    StepWithRings(kUndo);
    EXPECT_EQ(Rings().size(), rings) << "the undo of the ring added";
    EXPECT_TRUE(Bytes() == opened) << "the file after the undo of the ring added";
    Check("the ring added undone");
    StepWithRings(kRedo);
    EXPECT_EQ(Rings().size(), rings + 1) << "the redo of the ring added";
    EXPECT_TRUE(Bytes() == added) << "the file after the redo of the ring added";
    Check("the ring added done again");

    // the ring added, the last, deleted again
    doc->Modify(false);
    Options([](CShorelineOptionsDlg& dialog) {
        wxChoice* choice = dialog.GetControls().ringChoice;
        choice->SetSelection(int(choice->GetCount()) - 1);
        wxCommandEvent chosen(wxEVT_CHOICE, choice->GetId());
        chosen.SetEventObject(choice);
        chosen.SetInt(choice->GetSelection());
        choice->GetEventHandler()->ProcessEvent(chosen);
        Settle();
        ClickOn(dialog.GetControls().remove);
    });
    ASSERT_EQ(Rings().size(), rings) << "the ring deleted";
    EXPECT_TRUE(doc->IsModified()) << "the map with a ring deleted counts as unchanged";
    EXPECT_TRUE(Bytes() == opened) << "the file with the ring deleted";
    Check("a ring deleted");
    StepWithRings(kUndo);
    EXPECT_EQ(Rings().size(), rings + 1) << "the undo of the ring deleted";
    EXPECT_TRUE(Bytes() == added) << "the file after the undo of the ring deleted";
    Check("the ring deleted undone");
}

} // namespace

namespace {

// The shipped city map shown at 150 % and at 50 %: items of each city kind and the trees and
// other features on it moved with the pointer, one at a time and two together, each move against
// a full re-render; its undo gives back the file the map had, its redo the file after the move.
class CitySampleMoves : public CityWalk, public ::testing::WithParamInterface<double>
{
};

TEST_P(CitySampleMoves, ItemsDraggedAndUndoneShowAsAFullReRender)
{
    OpenCitySample();
    if (HasFatalFailure())
        return;
    view->ZoomTo(PointF(0, 0), GetParam());
    view->SetScrollPosition(wxPoint(0, 0));
    Settle();
    const std::string opened = Bytes();
    const RectF shown = [&] {
        const PointF a = view->ViewToMapCoordinates(PointF(0, 0));
        const wxSize size = window->GetClientSize();
        const PointF b = view->ViewToMapCoordinates(PointF(float(size.x), float(size.y)));
        return RectF(a.X + 20, a.Y + 20, b.X - a.X - 80, b.Y - a.Y - 80);
    }();
    const auto move = [&](const std::vector<CItem*>& items, const std::string& what) {
        SCOPED_TRACE(what);
        Transforming();
        view->ForcedDeselectAllItems(true);
        Settle();
        for (size_t i = 0; i < items.size(); ++i)
            Tap(On(items[i]), i > 0);
        for (CItem* item : items)
            if (!item->IsSelected())
                return false;  // another item lies on top there
        const PointF from = On(items.front());
        Pull(from, PointF(from.X + 37, from.Y + 23));
        Check(what + " moved");
        const std::string after = Bytes();
        EXPECT_FALSE(after == opened) << "the move changed nothing";
        Step(kUndo);
        Check(what + " undone");
        EXPECT_TRUE(Bytes() == opened) << "the file after the undo";
        Step(kRedo);
        Check(what + " done again");
        EXPECT_TRUE(Bytes() == after) << "the file after the redo";
        Step(kUndo);
        Settle();
        return true;
    };
    int moved = 0;
    for (ItemType kind : {ITEM_BUILDING, ITEM_CITY_WALL, ITEM_BRIDGE, ITEM_PLOT, ITEM_FEATURE}) {
        std::vector<CItem*> items;
        for (CItem* item : AllItems())
            if (item->GetItemType() == kind && shown.Contains(On(item)))
                items.push_back(item);
        for (size_t i = 0; i < items.size() && i < 2; ++i)
            moved += move({items[i]}, "kind " + std::to_string(int(kind)) + " #" + std::to_string(i)) ? 1 : 0;
        if (items.size() >= 2)
            moved += move({items[0], items[1]}, "two of kind " + std::to_string(int(kind))) ? 1 : 0;
    }
    EXPECT_GT(moved, 4);
}

INSTANTIATE_TEST_SUITE_P(Zooms, CitySampleMoves, ::testing::Values(1.5, 0.5),
                         [](const ::testing::TestParamInfo<double>& info) {
                             return info.param > 1 ? std::string("At150") : std::string("At50");
                         });

} // namespace

namespace {

// What a control sends when the user picks an entry or ticks a box.
void Pick(wxWindow* control, wxEventType type, int value)
{
    if (auto* box = dynamic_cast<wxCheckBox*>(control))
        box->SetValue(value != 0);
    else if (auto* entries = dynamic_cast<wxItemContainer*>(control))
        entries->SetSelection(value);
    wxCommandEvent event(type, control->GetId());
    event.SetEventObject(control);
    event.SetInt(value);
    control->GetEventHandler()->ProcessEvent(event);
    Settle();
}

struct RingEdit {
    const char* name;
    std::function<void(const CShorelineOptionsDlg::Controls&)> edit;
};

// Every option of the dialog changed once on the shipped overland map and confirmed: the window
// shows what a full re-render and a direct drawing of the map show, and the undo gives back the
// file the map had. All the edits made and cancelled change nothing.
TEST_F(ShorelineWalk, EveryOptionConfirmedShowsAsAFullReRenderAndUndoes)
{
    OpenOverland();
    if (HasFatalFailure())
        return;
    const std::string opened = Bytes();
    const auto type = [](int t) {
        return [t](const CShorelineOptionsDlg::Controls& c) { Pick(c.type, wxEVT_CHOICE, t); };
    };
    const auto typed = [](wxComboSlider* CShorelineOptionsDlg::Controls::*field, const char* text) {
        return [field, text](const CShorelineOptionsDlg::Controls& c) {
            (c.*field)->SetValue(text);
            Settle();
        };
    };
    const RingEdit edits[] = {
        {"Shade", type(1)},
        {"Shadeline", type(2)},
        {"Sketch", type(3)},
        {"Stroke", type(4)},
        {"Reach", typed(&CShorelineOptionsDlg::Controls::reach, "90 px")},
        {"Offset", typed(&CShorelineOptionsDlg::Controls::offset, "25 px")},
        {"Opacity", typed(&CShorelineOptionsDlg::Controls::opacity, "40%")},
        {"Levels", typed(&CShorelineOptionsDlg::Controls::levels, "6")},
        {"Size", typed(&CShorelineOptionsDlg::Controls::size, "5 px")},
        {"Sketch scale", [&](const CShorelineOptionsDlg::Controls& c) {
             Pick(c.type, wxEVT_CHOICE, 3);
             c.scale->SetValue("200%");
             Settle();
         }},
        {"Style", [](const CShorelineOptionsDlg::Controls& c) { Pick(c.style, wxEVT_COMBOBOX, 1); }},
        {"Progressive Fade", [](const CShorelineOptionsDlg::Controls& c) { Pick(c.fade, wxEVT_CHECKBOX, 1); }},
        {"Progressive Dash", [](const CShorelineOptionsDlg::Controls& c) { Pick(c.dash, wxEVT_CHECKBOX, 1); }},
        {"Select All off", [](const CShorelineOptionsDlg::Controls& c) { Pick(c.selectAll, wxEVT_CHECKBOX, 0); }},
        {"A ring added as Shade", [](const CShorelineOptionsDlg::Controls& c) {
             ClickOn(c.add);
             Pick(c.type, wxEVT_CHOICE, 1);
         }},
    };
    for (const RingEdit& e : edits) {
        SCOPED_TRACE(e.name);
        Options([&](CShorelineOptionsDlg& dialog) { e.edit(dialog.GetControls()); });
        EXPECT_FALSE(Bytes() == opened) << "the option changed nothing";
        EXPECT_TRUE(doc->IsModified());
        Check(std::string(e.name) + " confirmed");
        CheckRings(std::string(e.name) + " confirmed");
        StepWithRings(kUndo);
        EXPECT_TRUE(Bytes() == opened) << "the file after the undo";
        CheckRings(std::string(e.name) + " undone");
        doc->Modify(false);
    }
    // every edit made, then Cancel
    const bool undoable = Enabled(kUndo);
    Options(
        [&](CShorelineOptionsDlg& dialog) {
            for (const RingEdit& e : edits)
                e.edit(dialog.GetControls());
        },
        wxID_CANCEL);
    EXPECT_TRUE(Bytes() == opened) << "the file after Cancel";
    EXPECT_FALSE(doc->IsModified()) << "the map counts as changed after Cancel";
    EXPECT_EQ(Enabled(kUndo), undoable);
    CheckRings("cancelled");
}

} // namespace

namespace {

// Seeded walks on a new map holding one item of each city tool, shown at 100 %, 150 % or 50 %:
// items picked by clicks (one, or more with Ctrl), dragged, nudged with the arrows, scaled and
// turned by their handles, and the steps undone and done again in a random order. After every
// step the window shows what a full re-render shows; the undos back to the start give the file
// the map had.
class CityRandomWalk : public CityWalks
{
};

TEST_P(CityRandomWalk, SeededEditsShowAsAFullReRender)
{
    OpenMap();
    if (HasFatalFailure())
        return;
    const double zoom = std::get<1>(GetParam());
    view->ZoomTo(PointF(0, 0), zoom);
    view->SetScrollPosition(wxPoint(0, 0));
    Settle();
    DrawBuilding();
    DrawCityWall();
    DrawBridge();
    Use(TOOL_PLOT, PEN_LINE);
    for (PointF p : {PointF(560, 480), PointF(700, 470), PointF(720, 600), PointF(570, 610)}) {
        Mouse(wxEVT_MOTION, p, false);
        Tap(p);
    }
    Finish(PointF(570, 610));
    Transforming();
    view->ForcedDeselectAllItems(true);
    Settle();
    Check("drawn");
    const std::string start = Bytes();

    std::mt19937 random(unsigned(std::get<0>(GetParam())));
    const auto pick = [&](int n) { return int(random() % unsigned(n)); };
    // the edits on the undo list since the start, and those undone that a redo gives back
    int depth = 0, undone = 0;
    for (int i = 0; i < 14; ++i) {
        std::vector<CItem*> items;
        for (CItem* item : AllItems())
            if (item->GetItemType() != ITEM_LANDMASS)
                items.push_back(item);
        ASSERT_FALSE(items.empty());
        std::string step = "step " + std::to_string(i) + ": ";
        const int what = pick(8);
        const std::string before = what <= 4 ? Bytes() : std::string();
        if (what <= 1) {
            CItem* item = items[size_t(pick(int(items.size())))];
            SelectAt(On(item));
            if (what == 1 && items.size() > 1)
                Tap(On(items[size_t(pick(int(items.size())))]), true);
            const PointF from = On(item);
            Pull(from, PointF(from.X + float(pick(30) - 40), from.Y + float(pick(20) + 5)));
            step += "a drag of kind " + std::to_string(int(item->GetItemType()));
        } else if (what == 2) {
            CItem* item = items[size_t(pick(int(items.size())))];
            SelectAt(On(item));
            const int keys[] = {WXK_LEFT, WXK_RIGHT, WXK_UP, WXK_DOWN};
            Nudge(keys[pick(4)], 1 + pick(3));
            step += "a nudge of kind " + std::to_string(int(item->GetItemType()));
        } else if (what == 3 || what == 4) {
            CItem* item = items[size_t(pick(int(items.size())))];
            SelectAt(On(item));
            if (!item->IsSelected())
                continue;
            if (what == 3) {
                const PointF corner = item->boundingBox.GetHandlePosition(CBoundingMagic::HANDLE_BOTTOM_RIGHT,
                                                                          item->GetRotationAngle());
                const float dx = float(pick(25) + 6), dy = float(pick(20) - 10);
                DragThrough({corner, PointF(corner.X + dx / 2, corner.Y + dy / 2), PointF(corner.X + dx, corner.Y + dy)});
                step += "a scale of kind " + std::to_string(int(item->GetItemType()));
            } else {
                TurnByHandle(item, double(pick(81) - 40));
                step += "a turn of kind " + std::to_string(int(item->GetItemType()));
            }
        } else if (what <= 6) {
            if (depth == 0)
                continue;  // (an undo now would take back the drawing)
            Step(kUndo);
            step += "an undo";
            --depth;
            ++undone;
        } else {
            if (undone == 0)
                continue;
            Step(kRedo);
            step += "a redo";
            ++depth;
            --undone;
        }
        if (what <= 4 && Bytes() != before) {
            ++depth;
            undone = 0;
        }
        Check(step);
    }
    // every edit left taken back: the map as it was drawn
    for (int i = 0; i < depth; ++i)
        Step(kUndo);
    view->ForcedDeselectAllItems(true);
    Settle();
    EXPECT_TRUE(Bytes() == start) << "the file after every step undone";
    Check("every step undone");
}

INSTANTIATE_TEST_SUITE_P(Seeds, CityRandomWalk,
                         ::testing::Combine(::testing::Range(1, 4), ::testing::Values(1.0, 1.5, 0.5)),
                         [](const ::testing::TestParamInfo<std::tuple<int, double>>& info) {
                             const double z = std::get<1>(info.param);
                             return "Seed" + std::to_string(std::get<0>(info.param)) + "AtZoom" +
                                    std::to_string(int(std::lround(z * 100)));
                         });

} // namespace

namespace {

// A ring of the Sketch type given another texture as a user gives it: a click on the Sketch
// sample opens the texture picker beside it, a click on a thumbnail there takes that texture into
// the ring and the sample, and OK brings it to the map.
TEST_F(ShorelineWalk, ASketchTextureIsPickedWithThePointer)
{
    OpenOverland();
    if (HasFatalFailure())
        return;
    const wxString had = Rings().front().m_edge.GetImageName();
    wxString picked, shown;
    Options([&](CShorelineOptionsDlg& dialog) {
        const CShorelineOptionsDlg::Controls& c = dialog.GetControls();
        Pick(c.type, wxEVT_CHOICE, 3);
        ClickOn(c.sketch);
        CTexturePickerDlg* picker = dialog.GetTexturePicker();
        ASSERT_NE(picker, nullptr);
        PumpUntil([picker] { return picker->IsShownOnScreen(); });
        Settle();
        ASSERT_TRUE(picker->IsShown()) << "a click on the sample showed no picker";
        auto* list = dynamic_cast<wxListCtrl*>(picker->FindWindow(CTexturePickerDlg::ID_TEXTURE_LIST));
        ASSERT_NE(list, nullptr);
        ASSERT_GE(list->GetItemCount(), 2);
        // the thumbnail of a texture the ring does not have
        long other = -1;
        for (long i = 0; i < list->GetItemCount() && other < 0; ++i)
            if (list->GetItemText(i) + ".png" != had && list->GetItemText(i) != had)
                other = i;
        ASSERT_GE(other, 0);
        picked = list->GetItemText(other);
        wxRect icon;
        ASSERT_TRUE(list->GetItemRect(other, icon, wxLIST_RECT_ICON));
        MovePointerAndSettle(list->ClientToScreen(icon.GetPosition() + wxPoint(icon.width / 2, icon.height / 2)));
        LeftClickAndSettle();
        PumpUntil([picker] { return !picker->IsShown(); }, 2000);
        Settle();
        EXPECT_FALSE(picker->IsShown()) << "the picker stays open after a click on a thumbnail";
        shown = dialog.GetShorelineOptions().front().m_edge.GetImageName();
    });
    EXPECT_NE(shown, had) << "the click on the thumbnail of " << picked.utf8_str() << " gave the ring no texture";
    EXPECT_TRUE(Rings().front().m_edge.GetImageName().StartsWith(picked))
        << "the ring on the map has " << Rings().front().m_edge.GetImageName().utf8_str() << ", not "
        << picked.utf8_str();
    CheckRings("a sketch texture picked");
}

} // namespace

namespace {

// Towers of each outline the tower tool offers (rectangle, ellipse, a polygon of six sides) on
// one city wall at 150 %: each dragged along the wall and the drag undone, the wall dragged with
// its towers and the drag undone, each step against a full re-render and the undos against the
// file before; the map saved in both forms and opened again writes the same file and shows the
// same picture.
TEST_F(CityWalk, TowersOfEachOutlineFollowTheirWallAndComeBackFromTheFiles)
{
    OpenMap();
    if (HasFatalFailure())
        return;
    view->ZoomTo(PointF(0, 0), 1.5);
    view->SetScrollPosition(wxPoint(0, 0));
    Settle();
    Use(TOOL_CITY_WALL, PEN_LINE);
    ClickPath(PointF(120, 200), PointF(300, 205), PointF(520, 210));
    ASSERT_EQ(Count(ITEM_CITY_WALL), 1u);
    CItem* wall = List(ITEM_CITY_WALL).front();
    const float along[] = {180, 320, 450};
    for (int shape = 0; shape < 3; ++shape) {
        CToolSettings* tower = Use(TOOL_WALL_TOWER, kDefaults);
        ASSERT_NE(tower, nullptr);
        tower->ShapeKind = shape;
        tower->PenType = PEN_SHAPE;
        tower->PolygonSides = 6;
        Tap(PointF(along[shape], 200 + (along[shape] - 120) / 80));
    }
    std::vector<CItem*>* towers = dynamic_cast<CParentItem*>(wall)->GetItemArrayForItem(ITEM_WALL_TOWER);
    ASSERT_TRUE(towers != nullptr && towers->size() == 3u);
    Check("three towers placed");

    for (size_t i = 0; i < 3; ++i) {
        const std::string what = "tower " + std::to_string(i);
        CItem* t = (*towers)[i];
        SelectAt(Centre(t->GetBounds(false)));
        if (!t->IsSelected()) {
            ADD_FAILURE() << what << " not picked by a click on it";
            continue;
        }
        const std::string before = Bytes();
        const PointF from = Centre(t->GetBounds(false));
        Pull(from, PointF(from.X + 30, from.Y + 12));
        EXPECT_FALSE(Bytes() == before) << what << " stayed where it was";
        Check(what + " dragged along the wall");
        EXPECT_LT(OffTheWall((*towers)[i], wall), 2.0) << what << " left its wall";
        Step(kUndo);
        towers = dynamic_cast<CParentItem*>(wall)->GetItemArrayForItem(ITEM_WALL_TOWER);
        ASSERT_TRUE(towers != nullptr);
        EXPECT_EQ(towers->size(), 3u) << what << ": the towers on the wall after the undo of its drag";
        Check(what + " drag undone");
        EXPECT_TRUE(Bytes() == before) << what << ": the file after the undo";

    }
    SelectAt(PointF(140, 200));
    ASSERT_TRUE(wall->IsSelected());
    const std::string before = Bytes();
    Pull(PointF(140, 200), PointF(170, 240));
    Check("the wall dragged with its towers");
    for (size_t i = 0; i < towers->size(); ++i)
        EXPECT_LT(OffTheWall((*towers)[i], wall), 2.0) << "tower " << i << " after the wall's drag";
    Step(kUndo);
    Check("the wall's drag undone");
    EXPECT_TRUE(Bytes() == before) << "the file after the undo of the wall's drag";

    ExpectReopenedInBothForms("towers", true, [&] {
        view->ZoomTo(PointF(0, 0), 1.5);
        view->SetScrollPosition(wxPoint(0, 0));
        Settle();
    });
}

// The colour of a pixel of a picture file, as 0xAARRGGBB (0 where the file has no such pixel).
Gdiplus::ARGB PixelOfFile(const wxString& path, int x, int y)
{
    Gdiplus::Bitmap bitmap(ToGdiplusString(path).c_str());
    if (bitmap.GetLastStatus() != Gdiplus::Ok || x >= int(bitmap.GetWidth()) || y >= int(bitmap.GetHeight()))
        return 0;
    Gdiplus::Color c;
    bitmap.GetPixel(x, y, &c);
    return c.GetValue();
}

// A square city wall drawn with the wall tool's rectangle, exported as SVG as File > Export
// writes it, and the file drawn by librsvg's converter: its corners are as whole as in the PNG
// export, the one where the outline starts and ends included.
TEST_F(CityWalk, ASquareCityWallKeepsEveryCornerInTheSvgExport)
{
    OpenMap();
    CToolSettings* wallTool = Use(TOOL_CITY_WALL, PEN_LINE);
    ASSERT_TRUE(wallTool != nullptr);
    // the tool bar's rectangle
    wallTool->ShapeKind = 0;
    wallTool->PenType = PEN_SHAPE;
    const RectF square(200, 150, 400, 300);
    Pull(PointF(square.X, square.Y), PointF(square.GetRight(), square.GetBottom()));
    frame->ToolSelection(TOOL_SELECT, TOOL_TYPE_EDIT, true, false);
    Settle(200);
    ASSERT_EQ(Count(ITEM_CITY_WALL), 1u);
    CItem* wall = List(ITEM_CITY_WALL).front();
    const int half = dynamic_cast<CCityWallProperties*>(wall->GetProperties())->m_size / 2;
    ASSERT_GT(half, 8);

    const wxSize output = view->GetMapSize();
    const wxString png = m_folder + "/wall.png", svg = m_folder + "/wall.svg", drawn = m_folder + "/wall-rsvg.png";
    RasterExportRequest request;
    request.path = png;
    request.output = output;
    ASSERT_EQ(ExportRaster(request,
                           [&](Gdiplus::Graphics* g) {
                               return view->RenderMap(g, 1.0, ~0ull, true, "png", nullptr, false);
                           }),
              ExportResult::Written);
    ASSERT_EQ(ExportSvg(svg, output, [&](SvgGraphics* w) { view->CreateVectorMap(w, 1.0, ~0ull, true); },
                        CVersionInformation()),
              ExportResult::Written);
    const wxString command = "rsvg-convert -o '" + drawn + "' '" + svg + "' 2>&1";
    ASSERT_EQ(std::system(command.utf8_str()), 0) << "rsvg-convert (librsvg2-bin) failed on the SVG export";

    // Beside each corner, outside the centre line, half the wall's width away from both sides:
    // covered by the wall in both pictures, as the middle of the top side is.
    const int in = half / 2;
    const int side = int(square.X + square.Width / 2), top = int(square.Y) - in;
    const Gdiplus::ARGB canvas = PixelOfFile(png, 5, 5), wallInPng = PixelOfFile(png, side, top);
    const Gdiplus::ARGB wallInSvg = PixelOfFile(drawn, side, top);
    ASSERT_NE(wallInPng, canvas) << "the PNG export shows no wall";
    const struct {
        const char* name;
        int x, y;
    } corners[] = {{"top left", int(square.X) - in, int(square.Y) - in},
                   {"top right", int(square.GetRight()) + in, int(square.Y) - in},
                   {"bottom right", int(square.GetRight()) + in, int(square.GetBottom()) + in},
                   {"bottom left", int(square.X) - in, int(square.GetBottom()) + in}};
    for (const auto& c : corners) {
        SCOPED_TRACE(c.name);
        EXPECT_NE(PixelOfFile(png, c.x, c.y), canvas) << "the PNG export leaves the corner open";
        EXPECT_EQ(PixelOfFile(drawn, c.x, c.y), wallInSvg)
            << std::hex << "the SVG export's corner shows 0x" << PixelOfFile(drawn, c.x, c.y) << ", its wall 0x"
            << wallInSvg;
    }
}

// The shipped city sample exported with its city walls alone: the ring of wall shows whole at the
// corner where its outline starts and ends, as at its other corners.
TEST_F(CityWalk, TheCitySamplesWallRingIsWholeWhereItsOutlineStarts)
{
    OpenCitySample();
    ASSERT_FALSE(HasFatalFailure());
    const wxSize output = view->GetMapSize();
    const wxString png = m_folder + "/walls.png";
    RasterExportRequest request;
    request.path = png;
    request.output = output;
    // the City Walls box alone in the export layers (their towers left out)
    const unsigned long long cityWalls = 0x40000000ULL;
    ASSERT_EQ(ExportRaster(request,
                           [&](Gdiplus::Graphics* g) {
                               return view->RenderMap(g, 1.0, cityWalls, true, "png", nullptr, false);
                           }),
              ExportResult::Written);
    // The sample's wall runs (300, 150) - (950, 150) - ... - (240, 300) - (300, 150), 50 wide and
    // textured, its body translucent: beside each corner on its outer side, inside the corner's
    // mitre, the body shows as in the middle of the top side; the canvas is left clear.
    EXPECT_EQ(PixelOfFile(png, 5, 5) >> 24, 0u) << "the export drew more than the walls";
    const unsigned body = PixelOfFile(png, 600, 140) >> 24;
    ASSERT_GT(body, 64u) << "no wall in the middle of the top side";
    const struct {
        const char* name;
        int x, y;
    } corners[] = {{"where the outline starts and ends", 293, 140}, {"the top right", 957, 140}};
    for (const auto& c : corners)
        EXPECT_GT(PixelOfFile(png, c.x, c.y) >> 24, body / 2) << "no wall at " << c.name;
}

} // namespace
