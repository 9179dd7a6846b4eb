// A new user's walk through the overland tools: each kind of overland item drawn with its tool on
// a new map (regions, contour regions, boundaries, lakes, rivers, roads, railroads, travel routes)
// and on the overland sample's island, then selected with a click, nudged with the arrow keys,
// dragged, scaled and turned by its handles, its points edited, its colour changed, copied and
// pasted (also into a second map), merged with a second stroke, deleted, each step undone and
// redone; after every step the view shows what drawing the whole document again shows. The map
// saved in either form and opened again shows the same pixels and saves the same bytes.
#include <cmath>
#include <memory>
#include <string>
#include <vector>
#include <wx/file.h>
#include "DocumentBytes.h"
#include "MixedMapFixture.h"
#include "properties/overland/BoundaryProperties.h"
#include "properties/overland/ContourRegionProperties.h"
#include "properties/overland/LakeProperties.h"
#include "properties/overland/RailroadProperties.h"
#include "properties/overland/RegionProperties.h"
#include "properties/overland/RiverProperties.h"
#include "properties/overland/RoadProperties.h"
#include "properties/overland/SearouteProperties.h"

using namespace Gdiplus;

namespace {

struct Kind {
    ToolSubType tool;
    ItemType kind;
    const char* name;
    std::vector<PointF> points;  // the clicks that draw it (a closed item ends on its first point)
    PointF on;                   // a point that picks it (off its box's handles)
};

const std::vector<Kind>& Kinds()
{
    static const std::vector<Kind> kinds = {
        {TOOL_REGION, ITEM_REGION, "region",
         {PointF(60, 60), PointF(220, 70), PointF(230, 200), PointF(70, 190), PointF(60, 60)}, PointF(140, 130)},
        {TOOL_CONTOUR, ITEM_CONTOUR_REGION, "contour region",
         {PointF(300, 60), PointF(460, 70), PointF(470, 200), PointF(310, 190), PointF(300, 60)}, PointF(380, 130)},
        {TOOL_LAKE, ITEM_WATER, "lake",
         {PointF(540, 60), PointF(700, 70), PointF(710, 200), PointF(550, 190), PointF(540, 60)}, PointF(620, 130)},
        {TOOL_BOUNDARY, ITEM_BOUNDARY, "boundary", {PointF(60, 300), PointF(200, 320), PointF(330, 290), PointF(190, 265), PointF(60, 300)},
         PointF(130, 310)},
        {TOOL_RIVER, ITEM_RIVER, "river", {PointF(400, 300), PointF(540, 330), PointF(700, 300)}, PointF(470, 315)},
        {TOOL_ROAD, ITEM_ROAD, "road", {PointF(60, 450), PointF(200, 470), PointF(330, 440)}, PointF(130, 460)},
        {TOOL_RAILROAD, ITEM_RAILROAD, "railroad", {PointF(400, 450), PointF(540, 480), PointF(700, 450)},
         PointF(470, 465)},
        {TOOL_SEA_ROUTE, ITEM_TRAVEL_ROUTE, "travel route", {PointF(60, 600), PointF(200, 630), PointF(330, 600)},
         PointF(130, 615)},
    };
    return kinds;
}

class OverlandWalk : public stale::MixedMapFixture
{
protected:
    // Whether the map holds the bytes; when not, both written under $VLT_SHOT_DIR (to look at).
    bool Holds(const std::vector<std::uint8_t>& bytes, const std::string& name)
    {
        const std::vector<std::uint8_t> now = DocumentBytes(doc->DocVarsGetPointer());
        if (now == bytes)
            return true;
        wxString folder;
        if (wxGetEnv("VLT_SHOT_DIR", &folder) && !folder.empty()) {
            wxFile(folder + "/" + name + "-expected.xml", wxFile::write).Write(bytes.data(), bytes.size());
            wxFile(folder + "/" + name + "-now.xml", wxFile::write).Write(now.data(), now.size());
        }
        return false;
    }
    // Every item of the map's kind, on every landmass.
    size_t Count(ItemType kind)
    {
        size_t n = 0;
        for (CLandmassItem* landmass : doc->DocVarsGetPointer()->m_landmasses)
            n += landmass->lists[kind].size();
        return n;
    }
    void Check(const std::string& step)
    {
        const stale::Difference d = AgainstFullRender(true);
        EXPECT_EQ(d.pixels, 0) << step << ": " << d.Text();
    }
    // The item picked with a click of the transform tool, as a user selects it.
    void Pick(PointF at)
    {
        frame->ToolSelection(TOOL_TRANSFORM, TOOL_TYPE_EDIT, true, false);
        Settle();
        Menu(8029);
        Click(at);
    }
    static std::vector<char> FileBytes(const wxString& path)
    {
        wxFile file(path);
        std::vector<char> out(size_t(std::max<wxFileOffset>(file.Length(), 0)));
        if (!out.empty() && file.Read(out.data(), out.size()) != ssize_t(out.size()))
            out.clear();
        return out;
    }
    std::vector<CItem*> Selected()
    {
        std::vector<CItem*> out;
        for (CItem* item : AllItems())
            if (item->IsSelected())
                out.push_back(item);
        return out;
    }
    std::vector<CItem*> AllItems()
    {
        std::vector<CItem*> all;
        for (CLandmassItem* land : doc->DocVarsGetPointer()->m_landmasses)
            land->GetAllChildrenVector(&all);
        return all;
    }
    void DrawAll()
    {
        for (const Kind& k : Kinds()) {
            const size_t before = Count(k.kind);
            Draw(k.tool, k.points);
            ASSERT_EQ(Count(k.kind), before + 1) << k.name << " not drawn";
            // the line pen places a point at each click (a closed item's last click closes it)
            CItem* drawn = nullptr;
            for (CItem* item : AllItems())
                if (item->GetItemType() == k.kind)
                    drawn = item;
            ASSERT_NE(drawn, nullptr);
            GraphicsPath* clicks = drawn->GetItemClickPath();
            ASSERT_NE(clicks, nullptr) << k.name;
            std::vector<PointF> placed(size_t(std::max(0, int(clicks->GetPointCount()))));
            clicks->GetPathPoints(placed.data(), INT(placed.size()));
            const bool closes = k.points.size() > 3 && k.points.front().Equals(k.points.back());
            EXPECT_EQ(placed.size(), k.points.size() - (closes ? 1 : 0)) << k.name;
            for (size_t i = 0; i < placed.size() && i < k.points.size(); ++i)
                EXPECT_TRUE(placed[i].Equals(k.points[i])) << k.name << " point " << i << " at (" << placed[i].X
                                                           << ", " << placed[i].Y << ")";
            Check(std::string(k.name) + " drawn");
        }
    }
};

TEST_F(OverlandWalk, EachOverlandItemEditedUndoneAndRedoneShowsWhatAFullRenderShows)
{
    Open(kWidth, kHeight);
    if (HasFatalFailure())
        return;
    DrawAll();
    if (HasFatalFailure())
        return;
    for (const Kind& k : Kinds()) {
        const std::string name = k.name;
        Pick(k.on);
        const std::vector<CItem*> picked = Selected();
        ASSERT_EQ(picked.size(), 1u) << name << " not picked by a click";
        ASSERT_EQ(picked.front()->GetItemType(), k.kind) << name;
        const std::vector<std::uint8_t> drawn = DocumentBytes(doc->DocVarsGetPointer());

        Nudge(WXK_RIGHT, 3);
        Check(name + " nudged");
        Menu(8023);
        Check(name + " nudge undone");
        EXPECT_TRUE(Holds(drawn, "nudge")) << name << ": the undo gives back another map";
        Menu(8024);
        Check(name + " nudge redone");
        Menu(8023);

        Pick(k.on);
        // (past the double-click time: a press there again would be the click's second)
        PumpFor(700);
        const RectF from = picked.front()->GetBounds(false);
        Drag(k.on, PointF(k.on.X + 23, k.on.Y + 17));
        EXPECT_NEAR(picked.front()->GetBounds(false).X, from.X + 23, 2) << name << " not dragged";
        Check(name + " dragged");
        Menu(8023);
        Check(name + " drag undone");
        EXPECT_TRUE(Holds(drawn, "drag")) << name << ": the drag's undo gives back another map";
        Menu(8024);
        Check(name + " drag redone");
        Menu(8023);

        Pick(k.on);
        const size_t before = Count(k.kind);
        Menu(wxID_COPY);
        Menu(wxID_PASTE);
        EXPECT_EQ(Count(k.kind), before + 1) << name << " not pasted";
        Check(name + " pasted");
        Menu(8023);
        Check(name + " paste undone");
        Menu(8024);
        Check(name + " paste redone");
        Menu(8023);
        EXPECT_EQ(Count(k.kind), before) << name;

        Pick(k.on);
        Menu(8030);
        EXPECT_EQ(Count(k.kind), before - 1) << name << " not deleted";
        Check(name + " deleted");
        Menu(8023);
        EXPECT_EQ(Count(k.kind), before) << name;
        Check(name + " delete undone");
        EXPECT_TRUE(Holds(drawn, "delete")) << name << ": the delete's undo gives back another map";
    }
}

TEST_F(OverlandWalk, TheMapSavedInEitherFormOpensAgainAsItWasSaved)
{
    Open(kWidth, kHeight);
    if (HasFatalFailure())
        return;
    DrawAll();
    if (HasFatalFailure())
        return;
    Menu(8029);
    int width = 0;
    const auto shown = [&] {
        window->Update();
        Settle();
        return stale::Pixels(view->GetViewBitmap(), &width);
    };
    const std::vector<std::uint32_t> before = shown();
    for (const char* form : {"walk.vlt", "walk.vltx"}) {
        SCOPED_TRACE(form);
        const wxString path = m_folder + "/" + form;
        ASSERT_TRUE(doc->DoSaveDocument(path));
        Reopen(path);
        if (HasFatalFailure())
            return;
        for (const Kind& k : Kinds())
            EXPECT_EQ(Count(k.kind), 1u) << k.name;
        const wxString again = m_folder + "/again-" + form;
        ASSERT_TRUE(doc->DoSaveDocument(again));
        EXPECT_TRUE(FileBytes(again) == FileBytes(path)) << "the map opened again saves other bytes";
        const stale::Difference d = stale::Compare(shown(), before, width);
        EXPECT_EQ(d.pixels, 0) << "the map opened again against the map saved: " << d.Text();
        Check("opened again");
    }
}

// Each item scaled by the corner handle of its selection box and turned by the box's rotate handle,
// as a user drags them with the transform tool; each drag undone and redone.
TEST_F(OverlandWalk, EachOverlandItemScaledAndTurnedByItsHandlesShowsWhatAFullRenderShows)
{
    Open(kWidth, kHeight);
    if (HasFatalFailure())
        return;
    DrawAll();
    if (HasFatalFailure())
        return;
    for (const Kind& k : Kinds()) {
        const std::string name = k.name;
        Pick(k.on);
        ASSERT_EQ(Selected().size(), 1u) << name << " not picked by a click";
        CItem* item = Selected().front();
        const std::vector<std::uint8_t> drawn = DocumentBytes(doc->DocVarsGetPointer());
        PumpFor(700);
        // the bottom-right corner handle
        const RectF around = item->GetRotatedBounds();
        const PointF corner(around.GetRight(), around.GetBottom());
        const RectF before = item->GetBounds(false);
        Drag(corner, PointF(corner.X - 30, corner.Y - 12));
        EXPECT_LT(item->GetBounds(false).Width, before.Width - 5) << name << " not scaled";
        Check(name + " scaled");
        Menu(8023);
        Check(name + " scale undone");
        EXPECT_TRUE(Holds(drawn, "scale")) << name << ": the scale's undo gives back another map";
        Menu(8024);
        Check(name + " scale redone");
        Menu(8023);

        Pick(k.on);
        PumpFor(700);
        const double csf = window->GetContentScaleFactor();
        // (a lone item's box is its own, not yet turned)
        const PointF handle = item->boundingBox.GetRotateHandleCenter(1.0, csf / view->GetZoom());
        const PointF c = view->GetSelectionCentroid();
        const double radius = std::hypot(handle.X - c.X, handle.Y - c.Y);
        const double a = std::atan2(handle.Y - c.Y, handle.X - c.X) + 0.5;
        Drag(handle, PointF(float(c.X + radius * std::cos(a)), float(c.Y + radius * std::sin(a))));
        EXPECT_GT(std::fabs(item->GetRotationAngle()), 10.0) << name << " not turned";
        Check(name + " turned");
        Menu(8023);
        Check(name + " turn undone");
        EXPECT_TRUE(Holds(drawn, "turn")) << name << ": the turn's undo gives back another map";
        Menu(8024);
        Check(name + " turn redone");
        Menu(8023);
    }
}

// The colour of each item changed as its properties panel sends it, undone and redone; the map
// then saved in either form and opened again keeps every change.
TEST_F(OverlandWalk, EachOverlandItemsColourChangedIsShownUndoneAndKeptBySaving)
{
    Open(kWidth, kHeight);
    if (HasFatalFailure())
        return;
    DrawAll();
    if (HasFatalFailure())
        return;
    const Gdiplus::Color red(0xFFC02020);
    const auto recolour = [&](CItemProperties* r) {
        if (auto* p = dynamic_cast<CRegionZoneProperties*>(r))
            p->m_fill.SetColor(red);
        else if (auto* p = dynamic_cast<CContourRegionProperties*>(r))
            p->m_outline.SetColor(red);
        else if (auto* p = dynamic_cast<CLakeProperties*>(r))
            p->m_fill.SetColor(red);
        else if (auto* p = dynamic_cast<CBoundaryProperties*>(r))
            p->m_outline.SetColor(red);
        else if (auto* p = dynamic_cast<CRiverProperties*>(r))
            p->m_fill.SetColor(red);
        else if (auto* p = dynamic_cast<CRoadProperties*>(r))
            p->m_fill.SetColor(red);
        else if (auto* p = dynamic_cast<CRailroadProperties*>(r))
            p->m_color = red;
        else if (auto* p = dynamic_cast<CSearouteProperties*>(r))
            p->m_color = red;
        else
            return false;
        return true;
    };
    for (const Kind& k : Kinds()) {
        const std::string name = k.name;
        Pick(k.on);
        ASSERT_EQ(Selected().size(), 1u) << name << " not picked by a click";
        CItem* item = Selected().front();
        const std::vector<std::uint8_t> drawn = DocumentBytes(doc->DocVarsGetPointer());
        std::unique_ptr<CItemProperties> sent(item->GetProperties()->Clone());
        ASSERT_TRUE(recolour(sent.get())) << name;
        SendRecord(*sent);
        PumpFor(300);
        Settle();
        EXPECT_FALSE(Holds(drawn, "recolour")) << name << " not recoloured";
        Check(name + " recoloured");
        Menu(8023);
        Check(name + " recolour undone");
        EXPECT_TRUE(Holds(drawn, "recolour-undo")) << name << ": the recolour's undo gives back another map";
        Menu(8024);
        Check(name + " recolour redone");
    }
    Menu(8029);
    for (const char* form : {"colours.vlt", "colours.vltx"}) {
        SCOPED_TRACE(form);
        const wxString path = m_folder + "/" + form;
        ASSERT_TRUE(doc->DoSaveDocument(path));
        Reopen(path);
        if (HasFatalFailure())
            return;
        const wxString again = m_folder + "/again-" + form;
        ASSERT_TRUE(doc->DoSaveDocument(again));
        EXPECT_TRUE(FileBytes(again) == FileBytes(path)) << "the map opened again saves other bytes";
        Check("opened again");
    }
}

// On the overland sample, each overland item drawn on the island with the tool as a new user finds
// it (its own pen and options), by clicks and by a freehand stroke, each drawing undone and redone.
TEST_F(OverlandWalk, EachOverlandItemDrawnOnTheSamplesIslandShowsWhatAFullRenderShows)
{
    OpenSample("Overland - The Saltmere Isle.vltx");
    if (HasFatalFailure())
        return;
    ASSERT_GE(doc->DocVarsGetPointer()->m_landmasses.size(), 2u);
    const RectF island = doc->DocVarsGetPointer()->m_landmasses[1]->GetBounds(false);
    const wxSize client = window->GetClientSize();
    // inside the island and the window: the corner of the part shown, a quarter in
    const float left = std::max(island.X, 0.0f), top = std::max(island.Y, 0.0f);
    const float right = std::min(island.GetRight(), float(client.x) - 20), bottom = std::min(island.GetBottom(), float(client.y) - 20);
    ASSERT_GT(right - left, 200) << "the island lies outside the window";
    ASSERT_GT(bottom - top, 200) << "the island lies outside the window";
    const auto at = [&](float u, float v) { return PointF(left + (right - left) * u, top + (bottom - top) * v); };
    for (const Kind& k : Kinds()) {
        for (const bool freehand : {false, true}) {
            const std::string name = std::string(k.name) + (freehand ? " freehand" : " clicked");
            const std::vector<std::uint8_t> before = DocumentBytes(doc->DocVarsGetPointer());
            const size_t count = Count(k.kind);
            const bool closed = k.points.size() > 3;
            if (freehand) {
                CToolSettings* settings = Choose(k.tool, kDefaults);
                settings->PenType = PEN_FREEHAND;
                std::vector<PointF> stroke;
                for (int i = 0; i <= 12; ++i) {
                    const float t = float(i) / 12.0f;
                    stroke.push_back(closed ? at(0.5f + 0.15f * std::cos(6.2f * t), 0.55f + 0.15f * std::sin(6.2f * t))
                                            : at(0.3f + 0.4f * t, 0.6f + 0.08f * std::sin(6.0f * t)));
                }
                MoveTo(stroke.front());
                wxUIActionSimulator sim;
                sim.MouseDown();
                PumpFor(60);
                for (const PointF& p : stroke) {
                    const wxPoint screen = OnScreen(p);
                    sim.MouseMove(screen);
                    PumpUntil([&] { return wxGetMousePosition() == screen; }, 2000);
                    PumpFor(30);
                }
                sim.MouseUp();
                PumpFor(200);
                Click(stroke.back(), wxMOUSE_BTN_RIGHT);
                Settle();
            } else if (closed) {
                Draw(k.tool, {at(0.35f, 0.35f), at(0.6f, 0.37f), at(0.62f, 0.6f), at(0.37f, 0.62f), at(0.35f, 0.35f)},
                     kDefaults);
            } else {
                Draw(k.tool, {at(0.3f, 0.45f), at(0.5f, 0.5f), at(0.7f, 0.44f)}, kDefaults);
            }
            ASSERT_EQ(Count(k.kind), count + 1) << name << " not drawn";
            Check(name + " drawn");
            const std::vector<std::uint8_t> drawn = DocumentBytes(doc->DocVarsGetPointer());
            Menu(8023);
            Check(name + " drawing undone");
            EXPECT_TRUE(Holds(before, "sample-undo")) << name << ": the undo gives back another map";
            Menu(8024);
            Check(name + " drawing redone");
            EXPECT_TRUE(Holds(drawn, "sample-redo")) << name << ": the redo gives back another map";
            Menu(8023);
        }
    }
}

// A second stroke of a route kind drawn from the end of the first with "Merge" on joins the first
// (a river's makes a branch of it): one item of the kind, shown as a full render shows it; the
// undo gives back the first stroke alone, the redo the joined one.
TEST_F(OverlandWalk, AStrokeMergedIntoTheFirstOfItsKindShowsWhatAFullRenderShows)
{
    Open(kWidth, kHeight);
    if (HasFatalFailure())
        return;
    for (const Kind& k : Kinds()) {
        // (the areas, the boundary among them, join where they overlap)
        if (k.points.size() > 3 || k.kind == ITEM_BOUNDARY)
            continue;
        const std::string name = k.name;
        Draw(k.tool, k.points);
        ASSERT_EQ(Count(k.kind), 1u) << name << " not drawn";
        const std::vector<std::uint8_t> first = DocumentBytes(doc->DocVarsGetPointer());
        CToolSettings* settings = Choose(k.tool);
        settings->Merge = true;
        const PointF end = k.points.back();
        for (const PointF& p : {end, PointF(end.X + 60, end.Y + 90), PointF(end.X + 140, end.Y + 100)})
            Click(p);
        Click(PointF(end.X + 140, end.Y + 100), wxMOUSE_BTN_RIGHT);
        settings->Merge = false;
        EXPECT_EQ(Count(k.kind), 1u) << name << ": the second stroke did not join the first";
        const std::vector<std::uint8_t> joined = DocumentBytes(doc->DocVarsGetPointer());
        EXPECT_FALSE(joined == first) << name << ": nothing joined";
        Check(name + " joined");
        Menu(8023);
        Check(name + " join undone");
        EXPECT_TRUE(Holds(first, "merge-undo")) << name << ": the undo gives back another map";
        Menu(8024);
        Check(name + " join redone");
        EXPECT_TRUE(Holds(joined, "merge-redo")) << name << ": the redo gives back another map";
        // the next kind on a map of its own
        Menu(wxID_SELECTALL);
        Menu(8030);
        ASSERT_EQ(Count(k.kind), 0u) << name;
    }
}

// Each item's points edited with the points edit tool as a user edits them: a point added on a
// segment, a point moved, a point deleted, a segment made a curve and then a line again; each
// edit undone (the map as before it) and redone.
TEST_F(OverlandWalk, EachOverlandItemsPointsEditedShowWhatAFullRenderShows)
{
    Open(kWidth, kHeight);
    if (HasFatalFailure())
        return;
    DrawAll();
    if (HasFatalFailure())
        return;
    const auto action = [&](PointEditAction a) { view->GetAppData()->m_pointEditSettings.NodeAction = a; };
    for (const Kind& k : Kinds()) {
        const std::string name = k.name;
        CItem* item = nullptr;
        for (CItem* i : AllItems())
            if (i->GetItemType() == k.kind)
                item = i;
        ASSERT_NE(item, nullptr) << name;
        const auto pick = [&](PointF on) {
            frame->ToolSelection(TOOL_POINTS_EDIT, TOOL_TYPE_EDIT, true, false);
            PumpFor(50);
            window->SetFocus();
            Menu(8029);
            action(POINT_ACTION_SEL_NODE);
            Click(on);
            PumpFor(700);
        };
        const auto points = [&] { return int(item->GetItemPath()->GetPointCount()); };
        const auto along = [](PointF a, PointF b, float t) {
            return PointF(a.X + (b.X - a.X) * t, a.Y + (b.Y - a.Y) * t);
        };
        const PointF corner = k.points[1];
        const PointF second = along(k.points[1], k.points[2], 0.5f);
        const std::vector<std::uint8_t> drawn = DocumentBytes(doc->DocVarsGetPointer());
        const int count = points();
        const auto undoRedo = [&](const std::string& step) {
            Check(name + " " + step);
            Menu(8023);
            Check(name + " " + step + " undone");
            EXPECT_TRUE(Holds(drawn, "points-undo")) << name << " " << step << ": the undo gives back another map";
            Menu(8024);
            Check(name + " " + step + " redone");
            Menu(8023);
            EXPECT_EQ(points(), count) << name << " " << step << " undone";
        };

        pick(k.on);
        ASSERT_TRUE(item->IsSelected()) << name << " not picked for its points";
        action(POINT_ACTION_ADD_NODE);
        Click(second);
        EXPECT_GT(points(), count) << name << ": no point added";
        undoRedo("point added");

        pick(k.on);
        action(POINT_ACTION_MOVE_NODE);
        Drag(corner, PointF(corner.X + 20, corner.Y + 25));
        EXPECT_EQ(points(), count) << name << " point moved";
        EXPECT_FALSE(Holds(drawn, "moved")) << name << ": the point did not move";
        undoRedo("point moved");

        pick(k.on);
        action(POINT_ACTION_DELETE_NODE);
        Click(corner);
        EXPECT_LT(points(), count) << name << ": no point deleted";
        undoRedo("point deleted");

        pick(k.on);
        action(POINT_ACTION_ADD_CURVE);
        Click(second);
        EXPECT_GT(points(), count) << name << ": the segment is no curve";
        Check(name + " curved");
        const int curved = points();
        pick(second);
        action(POINT_ACTION_REMOVE_CURVE);
        Click(second);
        EXPECT_LT(points(), curved) << name << ": the curve is no line again";
        Check(name + " made a line");
        Menu(8023);
        Check(name + " line undone");
        Menu(8023);
        Check(name + " curve undone");
        EXPECT_TRUE(Holds(drawn, "curve-undo")) << name << ": the curve's undo gives back another map";
    }
}

// Every overland item copied and pasted into a second new map: the same kinds, shown as a full
// render of that map shows them, and the first map left as it was.
TEST_F(OverlandWalk, TheItemsPastedIntoASecondMapShowWhatAFullRenderShows)
{
    Open(kWidth, kHeight);
    if (HasFatalFailure())
        return;
    DrawAll();
    if (HasFatalFailure())
        return;
    CVizOdirazaDoc* first = doc;
    const std::vector<std::uint8_t> drawn = DocumentBytes(first->DocVarsGetPointer());
    Menu(wxID_SELECTALL);
    Menu(wxID_COPY);
    doc = NewBlankMap(frame, kWidth, kHeight, 2);
    ASSERT_NE(doc, nullptr);
    ASSERT_NE(doc, first);
    view = dynamic_cast<CVLTView*>(wxDocManager::GetDocumentManager()->GetCurrentView());
    ASSERT_NE(view, nullptr);
    window = view->GetScrolledWindow();
    view->ZoomTo(PointF(0, 0), 1.0);
    view->SetScrollPosition(wxPoint(0, 0));
    PumpFor(100);
    Menu(wxID_PASTE);
    for (const Kind& k : Kinds())
        EXPECT_EQ(Count(k.kind), 1u) << k.name << " in the second map";
    Check("pasted into the second map");
    Menu(8023);
    for (const Kind& k : Kinds())
        EXPECT_EQ(Count(k.kind), 0u) << k.name << " in the second map after the undo";
    Check("paste undone in the second map");
    EXPECT_TRUE(DocumentBytes(first->DocVarsGetPointer()) == drawn) << "the first map changed";
}

} // namespace
