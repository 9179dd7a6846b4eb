// Items copied in one map and pasted into another after the first map was closed: the frame's
// buffer keeps its copies, and nothing of them points into the bitmaps the closed map freed.
#include <functional>
#include <set>
#include <wx/docview.h>
#include "FrameDriving.h"
#include "VltPaths.h"
#include "gdiplus/BitmapSlots.h"
#include "items/landmass/LandmassItem.h"
#include "view/ViewHost.h"

using namespace Gdiplus;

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

} // namespace
