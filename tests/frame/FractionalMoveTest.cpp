// Items of the shipped sample maps, and a room with a door drawn on a blank map, moved with the
// transform tool at a zoom where a pointer move lands on a fraction of a map pixel (none does at
// 50 %): after the release, its undo and its redo
// the view's picture shows what drawing the whole document again shows, and the redo gives back
// the map the move made.
#include <cmath>
#include <functional>
#include <string>
#include <tuple>
#include <vector>
#include "DocumentBytes.h"
#include "ScreenStaleSupport.h"

using Gdiplus::PointF;
using Gdiplus::GraphicsPath;
using Gdiplus::RectF;

namespace {

constexpr int kUndo = 8023;
constexpr int kRedo = 8024;

bool Any(CItem*) { return true; }
bool HoldsChildren(CItem* item) { return item->GetChildrenCount() != 0; }
bool HoldsADoor(CItem* item)
{
    std::vector<CItem*> children;
    item->GetAllChildrenVector(&children);
    for (CItem* child : children)
        if (child->GetItemType() == ITEM_DOOR_WINDOW)
            return true;
    return false;
}

struct Kind {
    const char* name;
    const char* file;  // a shipped sample map; none: a blank map with a room and a door drawn
    ItemType type;
    bool (*fits)(CItem*);  // which items of the kind count
};

const Kind kKinds[] = {
    {"LandmassWithChildren", "Overland - The Saltmere Isle.vltx", ITEM_LANDMASS, HoldsChildren},
    {"Label", "Overland - The Saltmere Isle.vltx", ITEM_LABEL, Any},
    {"Feature", "Overland - The Saltmere Isle.vltx", ITEM_FEATURE, Any},
    {"Road", "Overland - The Saltmere Isle.vltx", ITEM_ROAD, Any},
    {"Building", "City - Harrowford.vltx", ITEM_BUILDING, Any},
    // (the sample dungeon's doors lie on walls of their own)
    {"RoomWithDoor", nullptr, ITEM_CLOSED_AREA, HoldsADoor},
};

class FractionalMove : public stale::Synthesized, public ::testing::WithParamInterface<std::tuple<int, double>>
{
protected:
    void OpenInMainFrame(const char* file)
    {
        frame = MakeMapFrame();
        frame->SetSize(wxRect(0, 0, 1900, 1060));
        BecomeMainFrame(frame);
        PumpFor(100);
        if (file != nullptr) {
            ShowOpened(wxString(VLT_RESOURCES_DIR) + "/Sample Maps/" + file);
            return;
        }
        doc = NewBlankMap(frame, 1000, 800);
        ASSERT_NE(doc, nullptr);
        view = dynamic_cast<CVLTView*>(wxDocManager::GetDocumentManager()->GetCurrentView());
        ASSERT_NE(view, nullptr);
        window = view->GetScrolledWindow();
        view->ZoomTo(PointF(0, 0), 1.0);
        view->SetScrollPosition(wxPoint(0, 0));
        PumpFor(100);
        // a rectangle with the room tool, a door on its right wall with the opening tool
        Choose(TOOL_ROOM, PEN_SHAPE)->ShapeKind = 0;
        Drag(PointF(101, 103), PointF(403, 305));
        ASSERT_EQ(List(ITEM_CLOSED_AREA).size(), 1u) << "no room drawn";
        Choose(TOOL_DOOR_WINDOW, kDefaults);
        MoveTo(PointF(404, 201));
        Click(PointF(403, 200));
        ASSERT_TRUE(HoldsADoor(List(ITEM_CLOSED_AREA)[0])) << "no door put on the room's wall";
    }
    // The map scrolled so that the point is in the middle of the window at the zoom.
    void ShowAt(PointF map, double zoom)
    {
        const wxSize client = window->GetClientSize();
        view->ZoomTo(PointF(0, 0), zoom);
        view->SetScrollPosition(wxPoint(std::max(0, int(map.X * zoom) - client.x / 2),
                                        std::max(0, int(map.Y * zoom) - client.y / 2)));
        PumpFor(100);
        Settle();
    }
    static PointF Middle(const RectF& b) { return PointF(std::round(b.X + b.Width / 2), std::round(b.Y + b.Height / 2)); }
    // Where a click takes the item: the middle of its box, for a road the middle of its first
    // stretch.
    static PointF On(CItem* item)
    {
        GraphicsPath* path = item->GetItemPath();
        if (item->GetItemType() != ITEM_ROAD || path == nullptr || path->GetPointCount() < 2)
            return Middle(item->GetBounds(false));
        std::vector<PointF> points(size_t(path->GetPointCount()));
        path->GetPathPoints(points.data(), INT(points.size()));
        return PointF(std::round((points[0].X + points[1].X) / 2), std::round((points[0].Y + points[1].Y) / 2));
    }
    // The view's picture against every cached bitmap made again and composed whole.
    void Check(const std::string& step)
    {
        const stale::Difference d = AgainstFullRender(true);
        EXPECT_EQ(d.pixels, 0) << step << ": " << d.Text();
    }
    // The first item of the kind that a click of the transform tool on its middle picks alone,
    // the map shown round it; null when none is.
    CItem* PickOne(const Kind& kind, double zoom)
    {
        std::vector<CItem*> candidates;
        if (kind.type == ITEM_LANDMASS) {
            auto& landmasses = doc->DocVarsGetPointer()->m_landmasses;
            candidates.assign(landmasses.begin() + 1, landmasses.end());
        } else {
            for (CItem* item : AllItems())
                if (item->GetItemType() == kind.type)
                    candidates.push_back(item);
        }
        frame->ToolSelection(TOOL_TRANSFORM, TOOL_TYPE_EDIT, true, false);
        Settle(200);
        int tries = 0;
        for (CItem* item : candidates) {
            if (!kind.fits(item))
                continue;
            if (++tries > 12)
                break;
            const PointF at = On(item);
            ShowAt(at, zoom);
            window->SetFocus();
            view->ForcedDeselectAllItems(true);
            Settle();
            if (kind.type == ITEM_LANDMASS) {
                // a landmass is picked where no child of it lies: as the layers tree picks it
                item->SetSelected(true, at, *view->GetAppData());
                Settle();
            } else {
                Tap(at);
            }
            if (item->IsSelected() && view->GetVectorSelectedIDs().size() == 1)
                return item;
        }
        return nullptr;
    }
};

TEST_P(FractionalMove, TheMovedItemShowsAsAFullReRenderAfterTheReleaseTheUndoAndTheRedo)
{
    const Kind& kind = kKinds[std::get<0>(GetParam())];
    const double zoom = std::get<1>(GetParam());
    OpenInMainFrame(kind.file);
    if (HasFatalFailure())
        return;
    CItem* item = PickOne(kind, zoom);
    ASSERT_NE(item, nullptr) << "no " << kind.name << " picked alone by a click";
    Check("selected");

    // 41 and 27 map pixels are 61.5 and 40.5 screen pixels at 150 %: the pointer's whole screen
    // pixels land a third of a map pixel off
    const RectF was = item->GetBounds(false);
    const PointF from = On(item);
    Pull(from, PointF(from.X + 41, from.Y + 27));
    const RectF now = item->GetBounds(false);
    ASSERT_TRUE(now.X != was.X || now.Y != was.Y) << "the drag left the item where it was";
    Check("moved with the pointer");
    const std::vector<std::uint8_t> moved = DocumentBytes(doc->DocVarsGetPointer());
    // (the undo and the redo read the items back: the pointer is not kept)
    Step(kUndo);
    Check("the move undone");
    Step(kRedo);
    Check("the move redone");
    EXPECT_TRUE(DocumentBytes(doc->DocVarsGetPointer()) == moved) << "the redo did not give back the moved map";
}

INSTANTIATE_TEST_SUITE_P(SampleItems, FractionalMove,
                         ::testing::Combine(::testing::Range(0, int(std::size(kKinds))), ::testing::Values(1.5, 0.75, 0.5)),
                         [](const ::testing::TestParamInfo<std::tuple<int, double>>& info) {
                             return std::string(kKinds[std::get<0>(info.param)].name) + "AtZoom" +
                                    std::to_string(int(std::get<1>(info.param) * 100));
                         });

} // namespace
