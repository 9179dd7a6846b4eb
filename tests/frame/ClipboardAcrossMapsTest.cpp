// Items copied in one map and pasted into another after the first map was closed: the frame's
// buffer keeps its copies, nothing of them points into the bitmaps the closed map freed, and a
// pasted group keeps its shape.
#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <wx/docview.h>
#include "FrameDriving.h"
#include "VltPaths.h"
#include "gdiplus/BitmapSlots.h"
#include "items/annotation/LegendItem.h"
#include "items/landmass/LandmassTestSupport.h"
#include "items/landmass/LandmassItem.h"
#include "view/ViewHost.h"

using namespace Gdiplus;

namespace viewtest {
// tests/view/ScreenPixels.cpp
wxImage ReadScreen(const wxRect& rect);
long DifferingPixels(const wxImage& a, const wxImage& b);
} // namespace viewtest

namespace {

class ClipboardAcrossMaps : public MapFrameFixture
{
protected:
    void Command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(frame);
        frame->ProcessWindowEvent(event);
        Settle();
    }
    CVizOdirazaDoc* OpenShipped(const wxString& file)
    {
        wxDocManager* manager = wxDocManager::GetDocumentManager();
        if (manager->CreateDocument(wxString(VLT_RESOURCES_DIR) + "/Sample Maps/" + file, wxDOC_SILENT) == nullptr)
            return nullptr;
        auto* view = dynamic_cast<CVLTView*>(manager->GetCurrentView());
        if (view == nullptr)
            return nullptr;
        PumpUntil([view] { return view->IsInitialized(); });
        Settle();
        return dynamic_cast<CVizOdirazaDoc*>(view->GetDocument());
    }
    // The item and every item inside it, depth first.
    static void Walk(CItem* item, const std::function<void(CItem*)>& visit)
    {
        visit(item);
        std::vector<CItem*> children;
        item->GetAllChildrenVector(&children);
        for (CItem* child : children)
            if (child != nullptr)
                Walk(child, visit);
    }
    static CItem* RoomWithChildren(CVizOdirazaDoc* doc)
    {
        for (CLandmassItem* landmass : doc->DocVarsGetPointer()->m_landmasses)
            for (CItem* room : landmass->lists[ITEM_CLOSED_AREA])
                if (room->GetChildrenCount() > 0)
                    return room;
        return nullptr;
    }

    CMainFrameWx* frame = nullptr;
};

TEST_F(ClipboardAcrossMaps, ARoomCopiedFromAClosedMapPastesWhole)
{
    frame = MakeMapFrame();
    frame->SetSize(wxRect(0, 0, 1600, 1000));
    CVizOdirazaDoc* target = NewBlankMap(frame, 1200, 900);
    ASSERT_NE(target, nullptr);
    CVizOdirazaDoc* source = OpenShipped("Dungeon - The Drowned Crypt.vltx");
    ASSERT_NE(source, nullptr);
    CItem* room = RoomWithChildren(source);
    ASSERT_NE(room, nullptr) << "the dungeon sample has a room holding stairs, doors or pools";
    const int children = room->GetChildrenCount();

    auto* sourceView = dynamic_cast<CVLTView*>(source->GetFirstView());
    CLandmassItem* holder = source->DocVarsGetPointer()->m_landmasses.front();
    holder->AddItemToSelection(room, PointF(-1, -1), *sourceView->GetAppData(), true);
    Command(wxID_COPY);
    std::vector<CItem*>& buffer = *GetViewHost().clipboardItems;
    ASSERT_EQ(buffer.size(), 1u);

    ASSERT_TRUE(wxDocManager::GetDocumentManager()->CloseDocument(source, true));
    Settle();
    int dangling = 0;
    for (CItem* copied : buffer)
        Walk(copied, [&](CItem* item) {
            for (Bitmap** slot : {item->GetRenderBitmapSlot(), item->GetCombinedBitmapSlot()})
                if (slot != nullptr && !IsLiveBitmapSlot(slot))
                    ++dangling;
        });
    ASSERT_EQ(dangling, 0) << "the buffer's copies keep no bitmap place of the closed map";

    auto* targetView = dynamic_cast<CVLTView*>(target->GetFirstView());
    ASSERT_EQ(wxDocManager::GetDocumentManager()->GetCurrentView(), targetView);
    Command(wxID_PASTE);
    std::vector<CItem*>& rooms = target->DocVarsGetPointer()->m_landmasses.front()->lists[ITEM_CLOSED_AREA];
    ASSERT_EQ(rooms.size(), 1u);
    EXPECT_EQ(rooms.front()->GetChildrenCount(), children);
    Walk(rooms.front(), [](CItem* item) {
        EXPECT_TRUE(item->GetRenderBitmapSlot() != nullptr && IsLiveBitmapSlot(item->GetRenderBitmapSlot()))
            << "the pasted room and its children draw into places of the map they are in";
    });

    // a second paste from the same buffer
    Command(wxID_PASTE);
    EXPECT_EQ(rooms.size(), 2u);
}

} // namespace

namespace {

// The items at the top of a map: its landmasses and the base landmass's children.
std::set<CItem*> TopItems(CVizOdirazaDoc* doc)
{
    std::set<CItem*> items;
    for (CLandmassItem* landmass : doc->DocVarsGetPointer()->m_landmasses)
        items.insert(landmass);
    std::vector<CItem*> children;
    doc->DocVarsGetPointer()->m_landmasses.front()->GetAllChildrenVector(&children);
    items.insert(children.begin(), children.end());
    return items;
}

// A whole overland map copied (its wind rose's rays reach far past its edges) and pasted into a
// city map by the Edit menu and at a point: the pasted island lies in the map, and every pasted
// item can be seen there.
TEST_F(ClipboardAcrossMaps, AMapCopiedWholeWithItsWindRosePastesInsideTheOtherMap)
{
    for (const int command : {int(wxID_PASTE), 8027}) {
        SCOPED_TRACE(command == wxID_PASTE ? "Edit > Paste" : "Paste at the point");
        frame = MakeMapFrame();
        frame->SetSize(wxRect(0, 0, 1600, 1000));
        CVizOdirazaDoc* source = OpenShipped("Overland - The Saltmere Isle.vltx");
        ASSERT_NE(source, nullptr);
        Command(wxID_SELECTALL);
        Command(wxID_COPY);
        const std::vector<CItem*>& buffer = *GetViewHost().clipboardItems;
        const wxSize size = source->DocVarsGetPointer()->m_mapProperties.m_size;
        bool reachesOut = false;
        for (CItem* item : buffer) {
            const RectF r = item->GetBounds(false);
            reachesOut = reachesOut || r.Width > float(size.x) || r.Height > float(size.y);
        }
        ASSERT_TRUE(reachesOut) << "an item of the copy is bigger than the map";

        CVizOdirazaDoc* target = OpenShipped("City - Harrowford.vltx");
        ASSERT_NE(target, nullptr);
        const wxSize map = target->DocVarsGetPointer()->m_mapProperties.m_size;
        const std::set<CItem*> before = TopItems(target);
        dynamic_cast<CVLTView*>(target->GetFirstView())->GetAppData()->m_ptMouse =
            PointF(float(map.x) / 2, float(map.y) / 2);
        Command(command);
        const RectF inside(0, 0, float(map.x), float(map.y));
        int pasted = 0, islands = 0;
        for (CItem* item : TopItems(target)) {
            if (before.count(item) != 0)
                continue;
            ++pasted;
            const RectF r = item->GetBounds(false);
            EXPECT_TRUE(r.IntersectsWith(inside)) << "item of kind " << int(item->GetItemType()) << " at (" << r.X
                                                  << ", " << r.Y << ")";
            if (item->GetItemType() == ITEM_LANDMASS && r.Width > 500) {
                ++islands;
                EXPECT_TRUE(inside.Contains(r)) << "the island at (" << r.X << ", " << r.Y << ")";
            }
        }
        EXPECT_EQ(pasted, int(buffer.size()));
        EXPECT_EQ(islands, 1);
        for (CVizOdirazaDoc* doc : {source, target})
            doc->Modify(false);
        TearDown();
    }
}

struct Placed {
    ItemType kind;
    RectF bounds;
};

// Every item under the top items, with its bounds.
std::vector<Placed> Everything(const std::vector<CItem*>& tops)
{
    std::vector<Placed> all;
    std::function<void(CItem*)> add = [&](CItem* item) {
        all.push_back({item->GetItemType(), item->GetBounds(false)});
        std::vector<CItem*> children;
        item->GetAllChildrenVector(&children);
        for (CItem* child : children)
            if (child != nullptr)
                add(child);
    };
    for (CItem* item : tops)
        add(item);
    return all;
}

// The originals moved by (dx, dy) that find no copy of their kind at that place (within a pixel).
std::string Unmatched(const std::vector<Placed>& originals, std::vector<Placed> copies, float dx, float dy)
{
    std::string missing;
    for (const Placed& o : originals) {
        const auto found = std::find_if(copies.begin(), copies.end(), [&](const Placed& c) {
            return c.kind == o.kind && std::fabs(c.bounds.X - (o.bounds.X + dx)) <= 1.0f &&
                   std::fabs(c.bounds.Y - (o.bounds.Y + dy)) <= 1.0f &&
                   std::fabs(c.bounds.Width - o.bounds.Width) <= 1.0f &&
                   std::fabs(c.bounds.Height - o.bounds.Height) <= 1.0f;
        });
        if (found != copies.end()) {
            copies.erase(found);
            continue;
        }
        missing += "kind " + std::to_string(int(o.kind)) + " from (" + std::to_string(o.bounds.X) + ", " +
                   std::to_string(o.bounds.Y) + ")\n";
    }
    return missing;
}

// The dungeon sample, with a legend and a label added, copied whole (rooms and corridors with their
// doors, stairs and pools, walls, a cave) and pasted into a blank map by Edit > Paste and at the
// pointer: every copy lies where its original lay, moved by the one offset of the group, whose corner
// goes to the map's origin from the menu and whose centre goes onto the pointer.
TEST_F(ClipboardAcrossMaps, AWholeDungeonPastedKeepsItsShape)
{
    for (const int command : {int(wxID_PASTE), 8027}) {
        SCOPED_TRACE(command == wxID_PASTE ? "Edit > Paste" : "Paste at the point");
        frame = MakeMapFrame();
        frame->SetSize(wxRect(0, 0, 1600, 1000));
        CVizOdirazaDoc* target = NewBlankMap(frame, 1600, 1200);
        ASSERT_NE(target, nullptr);
        CVizOdirazaDoc* source = OpenShipped("Dungeon - The Drowned Crypt.vltx");
        ASSERT_NE(source, nullptr);
        CLandmassItem* base = source->DocVarsGetPointer()->m_landmasses.front();
        auto* legend = static_cast<CLegendItem*>(landtest::MakeChild(ITEM_LEGEND, RectF(40, 40, 200, 90)));
        legend->boxPath->AddRectangle(RectF(40, 40, 200, 90));
        CItem* label = landtest::MakeChild(ITEM_LABEL, RectF(300, 60, 120, 30));
        for (CItem* added : {static_cast<CItem*>(legend), label}) {
            added->AssignRenderBitmap(source->NewBitmapHolder());
            base->lists[added->GetItemType()].push_back(added);
        }
        Command(wxID_SELECTALL);
        Command(wxID_COPY);
        const std::vector<CItem*>& buffer = *GetViewHost().clipboardItems;
        std::set<ItemType> kinds;
        for (CItem* item : buffer)
            kinds.insert(item->GetItemType());
        for (ItemType kind : {ITEM_CLOSED_AREA, ITEM_CORRIDOR, ITEM_LEGEND, ITEM_LABEL})
            ASSERT_EQ(kinds.count(kind), 1u) << "the copy holds kind " << int(kind);
        const std::vector<Placed> originals = Everything(buffer);
        RectF group = buffer.front()->GetBounds(false);
        for (CItem* item : buffer)
            RectF::Union(group, group, item->GetBounds(false));

        ASSERT_TRUE(wxDocManager::GetDocumentManager()->CloseDocument(source, true));
        Settle();
        auto* view = dynamic_cast<CVLTView*>(target->GetFirstView());
        ASSERT_EQ(wxDocManager::GetDocumentManager()->GetCurrentView(), view);
        const PointF pointer(float(std::floor(group.X + group.Width / 2)) + 150.0f,
                             float(std::floor(group.Y + group.Height / 2)) + 100.0f);
        view->GetAppData()->m_ptMouse = pointer;
        Command(command);
        std::vector<CItem*> pasted;
        for (CLandmassItem* landmass : target->DocVarsGetPointer()->m_landmasses) {
            std::vector<CItem*> children;
            landmass->GetAllChildrenVector(&children);
            pasted.insert(pasted.end(), children.begin(), children.end());
        }
        const std::vector<Placed> copies = Everything(pasted);
        EXPECT_EQ(copies.size(), originals.size());
        const float dx = command == wxID_PASTE ? -group.X : pointer.X - (group.X + group.Width / 2);
        const float dy = command == wxID_PASTE ? -group.Y : pointer.Y - (group.Y + group.Height / 2);
        EXPECT_EQ(Unmatched(originals, copies, dx, dy), "") << "these items left the group's shape";

        // the copies drawn where they now lie, as drawing the whole map again draws them
        wxWindow* window = view->GetScrolledWindow();
        const wxSize client = window->GetClientSize();
        const wxRect area(window->ClientToScreen(wxPoint(0, 0)), wxSize(client.x - 14, client.y - 14));
        view->TriggerScreenUpdate(SCREEN_UPDATE_VIEW, nullptr, PointF(-1.0f, -1.0f));
        Settle();
        const wxImage placed = viewtest::ReadScreen(area);
        view->ReRenderAll(view->GetOversizedMapBounds(), true, true, nullptr, UNDO_ACTION_NONE, UNDO_TARGET_NONE);
        view->TriggerScreenUpdate(SCREEN_UPDATE_FULL, nullptr, PointF(-1.0f, -1.0f));
        Settle();
        EXPECT_EQ(viewtest::DifferingPixels(viewtest::ReadScreen(area), placed), 0);
        target->Modify(false);
        TearDown();
    }
}

} // namespace

