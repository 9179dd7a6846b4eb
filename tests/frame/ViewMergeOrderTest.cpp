// The view's merge and layer order commands given as a user gives them: menu commands and
// update requests sent to the main frame, which passes them to the active view, and the layers
// tree's order requests posted to the frame.
#include <cmath>
#include <set>
#include <wx/eventfilter.h>
#include <wx/progdlg.h>
#include "FrameDriving.h"
#include "frame/EventRecord.h"
#include "items/landmass/LandmassTestSupport.h"
#include "items/landmass/ShorelineOptions.h"
#include "view/overlays/GridOverlay.h"
#include "windows/LayersTreeEvents.h"

using namespace Gdiplus;

namespace {

// Watches every event of the application: the progress dialogs shown and the layers records
// the view posts to the frame (read, not taken).
class EventWatch : public wxEventFilter
{
public:
    // The filter is registered for as long as the object lives, so a test declares its watch after
    // the setup and just before the command. wxWidgets keeps the bare pointer, so the destructor
    // has to take it out again.
    EventWatch() { wxEvtHandler::AddFilter(this); }
    ~EventWatch() override { wxEvtHandler::RemoveFilter(this); }
    int FilterEvent(wxEvent& event) override
    {
        // The cast yields null for events without an object or from another kind of window. A
        // dialog may be shown and painted many times; the set keeps one copy of each message.
        if (auto* dialog = dynamic_cast<wxGenericProgressDialog*>(event.GetEventObject()))
            if (event.GetEventType() == wxEVT_SHOW || event.GetEventType() == wxEVT_PAINT)
                progress.insert(dialog->GetMessage());
        const wxEventType type = event.GetEventType();
        if (type == UWM_LAYERS_DELETE_ITEM || type == UWM_LAYERS_ADD_CHILDREN || type == UWM_LAYERS_RESET_BRANCH) {
            // The entry travels inside a record that is the event's object. An event handed from
            // one handler to another can pass the filter again, so the record's address in seen
            // makes it count once.
            auto* record = dynamic_cast<TEventRecord<CLayersItem>*>(event.GetEventObject());
            if (record != nullptr && seen.insert(record).second) {
                layers.push_back({type, record->Get()});
                // Pushed together with the entry above, so ints[i] and layers[i] come from the
                // same event. The static cast relies on the three types tested above being sent as
                // command events.
                ints.push_back(static_cast<wxCommandEvent&>(event).GetInt());
            }
        }
        if (type == UWM_UPDATE_LAYERS_VISIBLE)
            if (auto* list = dynamic_cast<TEventRecord<std::vector<CLayersItem>>*>(event.GetEventObject()))
                if (seen.insert(list).second)
                    visibleLists.push_back(list->Get());
        // Skip lets normal processing go on, so watching does not change what the frame receives.
        return Event_Skip;
    }
    std::vector<std::vector<CLayersItem>> visibleLists;
    std::set<wxString> progress;
    // Holds addresses of both record types, hence void pointers. They are compared and never
    // dereferenced.
    std::set<void*> seen;
    // In order of arrival, which the merge test relies on when it checks successive positions.
    std::vector<std::pair<wxEventType, CLayersItem>> layers;
    std::vector<int> ints;
    int Count(wxEventType type) const
    {
        return int(std::count_if(layers.begin(), layers.end(), [type](const auto& l) { return l.first == type; }));
    }
};

// Points start at angle 0, at (cx + r, cy), and the first one is not repeated at the end;
// AddPolygon closes the outline. With an even count the point at i = points / 2 lies at cx - r, so
// the ring has the full width of 2r.
std::vector<PointF> Ring(float cx, float cy, float r, int points)
{
    std::vector<PointF> ring;
    for (int i = 0; i < points; ++i) {
        const double a = 2.0 * M_PI * i / points;
        ring.emplace_back(float(cx + r * std::cos(a)), float(cy + r * std::sin(a)));
    }
    return ring;
}

class ViewCommandsFixture : public MapFrameFixture
{
protected:
    // Has to return void because the ASSERT macros leave the function with a plain return. Tests
    // call it first, since the other helpers use the frame, doc and view set here.
    void Open(int width = 1000, int height = 800)
    {
        frame = MakeMapFrame();
        doc = NewBlankMap(frame, width, height);
        ASSERT_NE(doc, nullptr);
        // The view is found as the document manager's current one, so this must come after the new
        // map has been made.
        view = dynamic_cast<CVLTView*>(wxDocManager::GetDocumentManager()->GetCurrentView());
        ASSERT_NE(view, nullptr);
    }
    // A reference to the document's own list, so pushing to it changes the map directly.
    std::vector<CLandmassItem*>& Landmasses() { return doc->DocVarsGetPointer()->m_landmasses; }
    // The base landmass is the first entry, so the list must not be empty. Islands added by a test
    // therefore start at position 1.
    CLandmassItem* Base() { return Landmasses().front(); }

    // Puts the island straight into the document's list without a menu command. It goes to the
    // back, so the order of the calls gives the positions that the layers entries name later.
    CLandmassItem* AddIsland(RectF rect)
    {
        auto* island = new CLandmassItem();
        landtest::SetRectCoast(*island, rect);
        island->AssignRenderBitmap(doc->NewBitmapHolder(), doc->NewBitmapHolder());
        island->SetItemID(CItem::GetNewUniqueID());
        Landmasses().push_back(island);
        return island;
    }
    // The child goes to the back of its kind's list, so its item position is the number of
    // children of that kind added to the landmass before it.
    CItem* AddChild(CLandmassItem* landmass, ItemType kind, RectF rect)
    {
        CItem* child = landtest::MakeChild(kind, rect);
        child->AssignRenderBitmap(doc->NewBitmapHolder());
        landmass->lists[kind].push_back(child);
        return child;
    }
    // A closed child whose outline is a polygon of the given number of points.
    CItem* AddRing(ItemType kind, float cx, float cy, float r, int points)
    {
        CItem* child = AddChild(Base(), kind, RectF(cx - r, cy - r, 2 * r, 2 * r));
        const std::vector<PointF> ring = Ring(cx, cy, r, points);
        GraphicsPath path;
        path.AddPolygon(ring.data(), INT(ring.size()));
        // Replaces the rectangle's outline with the polygon, so the number of points in the item
        // is chosen by the test.
        child->SetBothItemPaths(&path, &path);
        return child;
    }
    // Adds to what is already selected, so calling it twice gives a selection of two. The item's
    // own centroid serves as the selection point.
    void Select(CLandmassItem* landmass, CItem* child)
    {
        landmass->AddItemToSelection(child, child->FindCentroid(nullptr), *view->GetAppData(), false);
    }
    void SelectLandmass(CLandmassItem* landmass)
    {
        RectF b;
        landmass->GetItemPath()->GetBounds(&b);
        // The point lies one unit inside the top left corner of the bounds, which is on the
        // landmass because the test islands are rectangles.
        landmass->SetSelected(true, PointF(b.X + 1, b.Y + 1), *view->GetAppData());
    }
    // The menu command as a menu click gives it to the frame.
    void Command(int id)
    {
        // The command itself is processed before ProcessEvent returns. The pumping afterwards
        // delivers what it posted, such as the layers records that a watch collects.
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(frame);
        frame->GetEventHandler()->ProcessEvent(event);
        PumpFor(50);
    }
    bool Enabled(int id)
    {
        wxUpdateUIEvent event(id);
        event.SetEventObject(frame);
        frame->GetEventHandler()->ProcessEvent(event);
        // Checks that some handler really set the state. Without this, an id that nobody answers
        // could pass for a disabled command in the EXPECT_FALSE checks.
        EXPECT_TRUE(event.GetSetEnabled()) << "no update handler answered " << id;
        return event.GetEnabled();
    }
    // Used as a count: tests compare it before and after a command to see how many steps were
    // recorded.
    int Undos() const { return doc->WeHaveUndosLeft(); }
    // A layers-tree request as the layers window posts it (a heap entry in the client data).
    void PostTree(wxEventType type, const CLayersItem& entry, int value, int id = 0)
    {
        wxCommandEvent event(type, id);
        event.SetInt(value);
        // AddPendingEvent queues a clone of the event, so the local event may go away, but the
        // clone carries this same pointer. The entry must therefore be on the heap, and it is not
        // deleted here.
        event.SetClientData(new CLayersItem(entry));
        frame->GetEventHandler()->AddPendingEvent(event);
        PumpFor(50);
    }

    RecordingFrame* frame = nullptr;
    CVizOdirazaDoc* doc = nullptr;
    CVLTView* view = nullptr;
};

std::vector<CItem*>& ListOf(CLandmassItem* landmass, ItemType kind)
{
    return landmass->lists[kind];
}

} // namespace

// ---------------------------------------------------------------- merges

TEST_F(ViewCommandsFixture, SmallMergesRunDirectlyAndLargeClosedOnesThroughTheProgressDialog)
{
    Open();
    // The centres are 80 apart and the radius is 80, so the rings overlap. Their union runs from
    // 300 - 80 = 220 to 380 + 80 = 460, the bounds checked below.
    AddRing(ITEM_REGION, 300, 300, 80, 100);
    AddRing(ITEM_REGION, 380, 300, 80, 100);
    Select(Base(), ListOf(Base(), ITEM_REGION)[0]);
    Select(Base(), ListOf(Base(), ITEM_REGION)[1]);
    EXPECT_TRUE(Enabled(8052));
    EXPECT_TRUE(Enabled(8053));
    {
        // The inner block ends the watch with the command, so messages from the later merge cannot
        // land in this one.
        EventWatch watch;
        Command(8052);
        EXPECT_TRUE(watch.progress.empty());
    }
    ASSERT_EQ(ListOf(Base(), ITEM_REGION).size(), 1u);
    EXPECT_EQ(doc->GetUndoString(), "Undo Merge Region");
    RectF merged;
    ListOf(Base(), ITEM_REGION)[0]->GetItemPath()->GetBounds(&merged);
    EXPECT_NEAR(merged.X, 220, 1.0);
    EXPECT_NEAR(merged.GetRight(), 460, 1.0);

    // Clears whatever the first merge left selected; a region among the waters would make a
    // selection of mixed kinds.
    view->DeselectAllItems(false, false, nullptr);
    // Two rings of 2500 points make 5000 in all, against 200 in the region merge. The shape of the
    // overlap is the same, so the size is what brings up the dialog.
    AddRing(ITEM_WATER, 600, 500, 100, 2500);
    AddRing(ITEM_WATER, 700, 500, 100, 2500);
    Select(Base(), ListOf(Base(), ITEM_WATER)[0]);
    Select(Base(), ListOf(Base(), ITEM_WATER)[1]);
    {
        EventWatch watch;
        Command(8052);
        // Comparing the whole set also rules out a second, different message.
        EXPECT_EQ(watch.progress, std::set<wxString>{"Merging Items...."});
    }
    EXPECT_EQ(ListOf(Base(), ITEM_WATER).size(), 1u);
    EXPECT_EQ(doc->GetUndoString(), "Undo Merge Water");
}

TEST_F(ViewCommandsFixture, SelectedLandmassesMergeIntoTheFirstOneByOne)
{
    Open();
    // The islands span 100 to 300, 250 to 450 and 400 to 600. A and C do not touch, so C joins the
    // outline through B, and the result runs from 100 to 600.
    CLandmassItem* a = AddIsland(RectF(100, 100, 200, 200));
    CLandmassItem* b = AddIsland(RectF(250, 100, 200, 200));
    CLandmassItem* c = AddIsland(RectF(400, 100, 200, 200));
    CLandmassItem* other = AddIsland(RectF(700, 500, 100, 100));
    // A and B share a group so that the test can see the merged landmass leave it: the group
    // number is -1 afterwards.
    a->SetGroupNumber(4);
    b->SetGroupNumber(4);
    AddChild(b, ITEM_REGION, RectF(300, 150, 40, 40));
    SelectLandmass(a);
    SelectLandmass(b);
    SelectLandmass(c);
    ASSERT_TRUE(Enabled(8052));
    // Taken after the setup, so the difference at the end belongs to the merge alone.
    const int before = Undos();
    EventWatch watch;
    Command(8052);

    // Base and four islands make five; B and C are absorbed, which leaves base, A and the
    // unselected one in their old order.
    ASSERT_EQ(Landmasses().size(), 3u);
    EXPECT_EQ(Landmasses()[1], a);
    EXPECT_EQ(Landmasses()[2], other);
    EXPECT_EQ(a->GetGroupNumber(), -1);
    RectF bounds;
    a->GetItemPath()->GetBounds(&bounds);
    EXPECT_NEAR(bounds.X, 100, 0.5);
    EXPECT_NEAR(bounds.GetRight(), 600, 0.5);
    EXPECT_EQ(ListOf(a, ITEM_REGION).size(), 1u);  // B's region came along
    ASSERT_EQ(watch.Count(UWM_LAYERS_DELETE_ITEM), 2);
    // B at 2, then C at the place it has once B is gone: B's
    std::vector<int> deleted;
    for (const auto& [type, record] : watch.layers)
        if (type == UWM_LAYERS_DELETE_ITEM) {
            deleted.push_back(record.GetLandmassPosition());
            EXPECT_EQ(record.GetItemType(), ITEM_LANDMASS);
        } else {
            // The remaining records must name the landmass that receives the parts: A, at position
            // 1 just after the base.
            EXPECT_EQ(record.GetLandmassPosition(), 1);
        }
    EXPECT_EQ(deleted, (std::vector<int>{2, 2}));
    MaybeScreenshot("merged-landmasses");
    // One record for each absorbed landmass, while the undo list grows by a single step for the
    // whole merge.
    EXPECT_EQ(watch.Count(UWM_LAYERS_ADD_CHILDREN), 2);
    EXPECT_EQ(Undos(), before + 1);
    EXPECT_EQ(doc->GetUndoString(), "Undo Merge Landmass");
}

TEST_F(ViewCommandsFixture, DisjointIntersectionChangesNothingButRecords)
{
    Open();
    // The squares span 100 to 200 and 500 to 600 on both axes, so they have no common area.
    CLandmassItem* a = AddIsland(RectF(100, 100, 100, 100));
    CLandmassItem* b = AddIsland(RectF(500, 500, 100, 100));
    SelectLandmass(a);
    SelectLandmass(b);
    const int before = Undos();
    EventWatch watch;
    Command(8053);
    ASSERT_EQ(Landmasses().size(), 3u);
    EXPECT_EQ(Landmasses()[1], a);
    EXPECT_EQ(Landmasses()[2], b);
    EXPECT_EQ(watch.Count(UWM_LAYERS_DELETE_ITEM), 0);
    // The step is recorded even though both landmasses stay in place and no delete record is
    // posted.
    EXPECT_EQ(Undos(), before + 1);
    EXPECT_EQ(doc->GetUndoString(), "Undo Merge Landmass");
}

TEST_F(ViewCommandsFixture, SelectAllIntersectsTheIslandsAndLeavesTheBaseLandmass)
{
    Open();
    // This island covers x 100 to 400 and y 100 to 300, the next x 250 to 550 and y 150 to 350.
    // Their common part is x 250 to 400 and y 150 to 300.
    CLandmassItem* a = AddIsland(RectF(100, 100, 300, 200));
    AddIsland(RectF(250, 150, 300, 200));
    // The point count stands for the base outline: had the base taken part in the intersection,
    // its path would have been rebuilt.
    const int basePoints = Base()->GetItemPath()->GetPointCount();
    view->SelectAllItems(false, true);
    ASSERT_TRUE(Enabled(8053));
    Command(8053);
    ASSERT_EQ(Landmasses().size(), 2u);
    EXPECT_TRUE(Base()->IsBaseLandmass());
    EXPECT_EQ(Base()->GetItemPath()->GetPointCount(), basePoints);
    EXPECT_EQ(Landmasses()[1], a);
    RectF bounds;
    a->GetItemPath()->GetBounds(&bounds);
    EXPECT_NEAR(bounds.X, 250, 0.5);
    EXPECT_NEAR(bounds.Y, 150, 0.5);
    EXPECT_NEAR(bounds.GetRight(), 400, 0.5);
    EXPECT_NEAR(bounds.GetBottom(), 300, 0.5);
}

TEST_F(ViewCommandsFixture, MergesAreEnabledByTheKindsSelected)
{
    Open();
    CItem* region = AddChild(Base(), ITEM_REGION, RectF(100, 100, 50, 50));
    CItem* road = AddChild(Base(), ITEM_ROAD, RectF(200, 100, 50, 50));
    CItem* road2 = AddChild(Base(), ITEM_ROAD, RectF(300, 100, 50, 50));
    Select(Base(), region);
    EXPECT_FALSE(Enabled(8052));  // one item
    // The region is still selected, so this makes two items of different kinds, which none of the
    // three merge commands accepts.
    Select(Base(), road);
    EXPECT_FALSE(Enabled(8052));
    EXPECT_FALSE(Enabled(8053));
    EXPECT_FALSE(Enabled(8054));
    view->DeselectAllItems(false, false, nullptr);
    Select(Base(), road);
    Select(Base(), road2);
    // Two roads can be joined by 8052, but the other two merge commands stay off for this kind.
    EXPECT_TRUE(Enabled(8052));
    EXPECT_FALSE(Enabled(8053));
    EXPECT_FALSE(Enabled(8054));
    // a selected landmass with children selected elsewhere
    view->DeselectAllItems(false, false, nullptr);
    CLandmassItem* island = AddIsland(RectF(500, 500, 100, 100));
    Select(Base(), region);
    SelectLandmass(island);
    // Two things are selected here as well, but one is a child of the base and the other a
    // landmass.
    EXPECT_FALSE(Enabled(8052));
}

// ---------------------------------------------------------------- layer order

TEST_F(ViewCommandsFixture, OneFeatureMovesForwardToTheFrontAndToTheBack)
{
    Open();
    std::vector<CItem*> features;
    for (int i = 0; i < 5; ++i)
        features.push_back(AddChild(Base(), ITEM_FEATURE, RectF(100 + 60 * i, 100, 40, 40)));
    CItem* moved = features[2];
    Select(Base(), moved);
    // Finds the item by pointer on each call, so it follows the item through the reordering. A
    // result equal to the list's size would mean it is gone.
    const auto at = [&] {
        auto& list = ListOf(Base(), ITEM_FEATURE);
        return int(std::find(list.begin(), list.end(), moved) - list.begin());
    };
    ASSERT_TRUE(Enabled(8056));
    EventWatch watch;
    Command(8056);
    EXPECT_EQ(at(), 3);
    // A step forward swaps neighbours: the item goes from 2 to 3 and the one that was there drops
    // to 2.
    EXPECT_EQ(ListOf(Base(), ITEM_FEATURE)[2], features[3]);
    EXPECT_EQ(doc->GetUndoString(), "Undo Layer Order Feature");
    ASSERT_EQ(watch.Count(UWM_LAYERS_RESET_BRANCH), 1);
    // The record asks for a whole branch to be rebuilt: the event's integer names the kind and the
    // entry names the landmass, here the base at 0.
    EXPECT_EQ(watch.ints.back(), int(ITEM_FEATURE));
    EXPECT_EQ(watch.layers.back().second.GetLandmassPosition(), 0);
    Command(8058);
    EXPECT_EQ(at(), 4);
    // The item now sits at the end of the list, so both forward commands are off while stepping
    // back is still possible.
    EXPECT_FALSE(Enabled(8056));
    EXPECT_FALSE(Enabled(8058));
    EXPECT_TRUE(Enabled(8057));
    Command(8059);
    EXPECT_EQ(at(), 0);
    // Moving to the back shifts the others up by one and keeps their order, so the former first
    // feature is now second.
    EXPECT_EQ(ListOf(Base(), ITEM_FEATURE)[1], features[0]);
    EXPECT_FALSE(Enabled(8059));
    // two items: every order command is off
    Select(Base(), features[4]);
    for (int id : {8056, 8057, 8058, 8059})
        EXPECT_FALSE(Enabled(id)) << id;
}

TEST_F(ViewCommandsFixture, TheBaseLandmassAlwaysStaysFirst)
{
    Open();
    CLandmassItem* first = AddIsland(RectF(100, 100, 100, 100));
    CLandmassItem* second = AddIsland(RectF(300, 100, 100, 100));
    CLandmassItem* third = AddIsland(RectF(500, 100, 100, 100));
    SelectLandmass(first);
    // The island is at position 1, right behind the base, so it has nowhere further back to go.
    EXPECT_FALSE(Enabled(8057));
    EXPECT_FALSE(Enabled(8059));
    EXPECT_TRUE(Enabled(8056));
    Command(8058);
    EXPECT_EQ(Landmasses(), (std::vector<CLandmassItem*>{Base(), second, third, first}));
    Command(8059);
    // For a landmass the back is position 1, not 0.
    EXPECT_EQ(Landmasses()[1], first);
    EXPECT_EQ(doc->GetUndoString(), "Undo Layer Order Landmass");

    // the layers tree: the base landmass's entry is refused, an island goes after the one it
    // was dropped onto
    view->DeselectAllItems(false, false, nullptr);
    CLandmassItem* base = Base();
    // Posts a tree drop: the entry names the landmass that is dragged, and the event's integer the
    // position of the one it is dropped onto. The entry is made anew for each call because the
    // queued event carries its pointer.
    auto drop = [&](int landmass, int position) {
        auto* entry = new CLayersItem();
        entry->SetLandmassPosition(landmass);
        entry->SetItemPosition(0);
        entry->SetItemType(ITEM_LANDMASS);
        wxCommandEvent event(UWM_LAYERS_ORDER_CHANGE, 1);
        event.SetInt(position);
        event.SetClientData(entry);
        frame->GetEventHandler()->AddPendingEvent(event);
        PumpFor(50);
    };
    drop(0, 2);
    EXPECT_EQ(Landmasses().front(), base);
    drop(1, 3);  // first goes after third, the last
    EXPECT_EQ(Landmasses(), (std::vector<CLandmassItem*>{base, second, third, first}));
    // After the previous drop, position 3 holds the landmass called first, so it is the one that
    // moves to slot 1.
    drop(3, 0);  // dropped onto the base landmass: just after it
    EXPECT_EQ(Landmasses(), (std::vector<CLandmassItem*>{base, first, second, third}));
    // There are four landmasses, so position 7 names none and the order must stay as it was.
    drop(7, 1);  // a stale entry
    EXPECT_EQ(Landmasses(), (std::vector<CLandmassItem*>{base, first, second, third}));
}

TEST_F(ViewCommandsFixture, AutoOrderSortsTheSelectedFeaturesByBottomInTheirOwnSlots)
{
    Open();
    CItem* low = AddChild(Base(), ITEM_FEATURE, RectF(100, 10, 40, 40));     // bottom 50
    CItem* keep = AddChild(Base(), ITEM_FEATURE, RectF(500, 500, 40, 40));
    CItem* high = AddChild(Base(), ITEM_FEATURE, RectF(200, 0, 40, 30));     // bottom 30
    CItem* middle = AddChild(Base(), ITEM_FEATURE, RectF(300, 0, 40, 40));   // bottom 40
    Select(Base(), low);
    EXPECT_FALSE(Enabled(8060));  // one feature
    Select(Base(), high);
    Select(Base(), middle);
    ASSERT_TRUE(Enabled(8060));
    Command(8060);
    // The selected features hold slots 0, 2 and 3 with bottoms 50, 30 and 40. Sorted upwards, they
    // fill the same slots as 30, 40 and 50, and the unselected feature stays in slot 1.
    EXPECT_EQ(ListOf(Base(), ITEM_FEATURE), (std::vector<CItem*>{high, keep, middle, low}));
    EXPECT_EQ(doc->GetUndoString(), "Undo Layer Order Selection");
    // a landmass selected with the features: off
    SelectLandmass(AddIsland(RectF(600, 600, 50, 50)));
    EXPECT_FALSE(Enabled(8060));
}

// ---------------------------------------------------------------- the layers tree

TEST_F(ViewCommandsFixture, HidingAGroupedLandmassHidesTheGroupWithOneEventAndOneStep)
{
    Open();
    CLandmassItem* a = AddIsland(RectF(100, 100, 100, 100));
    CLandmassItem* b = AddIsland(RectF(300, 100, 100, 100));
    CLandmassItem* c = AddIsland(RectF(500, 100, 100, 100));
    CItem* region = AddChild(Base(), ITEM_REGION, RectF(100, 400, 50, 50));
    CItem* lone = AddChild(Base(), ITEM_REGION, RectF(300, 400, 50, 50));
    a->SetGroupNumber(3);
    b->SetGroupNumber(3);
    // A child of the base shares the group with the two islands, so the test covers a group that
    // mixes landmasses and items.
    region->SetGroupNumber(3);
    const int before = Undos();
    CLayersItem entry;
    // Position 2 is B. A and the region are not named by the request and can change only through
    // group 3.
    entry.SetLandmassPosition(2);
    entry.SetItemType(ITEM_LANDMASS);
    entry.SetItemPosition(0);
    entry.SetVisible(false);
    EventWatch watch;
    PostTree(UWM_LAYERS_VISIBLE_CHANGE, entry, 1);
    EXPECT_FALSE(a->GetVisibility());
    EXPECT_FALSE(b->GetVisibility());
    EXPECT_FALSE(region->GetVisibility());
    EXPECT_TRUE(c->GetVisibility());
    EXPECT_TRUE(lone->GetVisibility());
    ASSERT_EQ(watch.visibleLists.size(), 1u);
    EXPECT_EQ(watch.visibleLists[0].size(), 3u);  // both landmasses and the region
    EXPECT_EQ(Undos(), before + 1);
    EXPECT_EQ(doc->GetUndoString(), "Undo Visibility Change Landmass");

    // an item without a group: only itself, nothing posted back
    CLayersItem child;
    child.SetLandmassPosition(0);
    child.SetItemType(ITEM_REGION);
    child.SetItemPosition(1);
    child.SetVisible(false);
    // The second region has no group. The list count below stays at one because the watch is still
    // running and sees no new list.
    PostTree(UWM_LAYERS_VISIBLE_CHANGE, child, 1);
    EXPECT_FALSE(lone->GetVisibility());
    EXPECT_EQ(watch.visibleLists.size(), 1u);
    EXPECT_EQ(doc->GetUndoString(), "Undo Visibility Change Region");

    // a stale entry changes nothing and records nothing
    CLayersItem stale = entry;
    // Only four landmasses exist, so position 9 names none. The entry asks to show, so a change
    // applied to the group by mistake would turn A visible again.
    stale.SetLandmassPosition(9);
    stale.SetVisible(true);
    PostTree(UWM_LAYERS_VISIBLE_CHANGE, stale, 1);
    EXPECT_FALSE(a->GetVisibility());
    EXPECT_EQ(doc->GetUndoString(), "Undo Visibility Change Region");
}

TEST_F(ViewCommandsFixture, OverlaysHideWithoutAnUndoStep)
{
    Open();
    // The overlays are switched on first so that hiding them is a real change, and the undo count
    // is read after that.
    view->GetGridOverlay()->SetAllVisible(true);
    view->GetProjectionOverlay()->SetVisible(true);
    view->GetBordersOverlay()->SetVisible(true);
    const int before = Undos();
    for (LayerRoot root : {LAYER_ROOT_GRID, LAYER_ROOT_PROJECTION, LAYER_ROOT_BORDER}) {
        CLayersItem entry;
        entry.SetRootType(root);
        entry.SetVisible(false);
        PostTree(UWM_LAYERS_VISIBLE_CHANGE, entry, 1);
    }
    EXPECT_FALSE(view->GetGridOverlay()->GetAnyVisible());
    EXPECT_FALSE(view->GetProjectionOverlay()->GetVisible());
    EXPECT_FALSE(view->GetBordersOverlay()->GetVisible());
    EXPECT_EQ(Undos(), before);
}

TEST_F(ViewCommandsFixture, OverlaysReorderAndHideThroughTheOverlaySetters)
{
    Open();
    auto grid = [](int width, bool show) {
        CGridOptions options;
        options.SetVariableGridOptions(wxSize(width, width));
        options.SetShow(show);
        return options;
    };
    // The widths differ so that they identify the grids. Moving position 0 to 2 turns 50, 80, 30
    // into 80, 30, 50.
    view->SetAllGridOptions({grid(50, true), grid(80, false), grid(30, false)}, false, false);
    CLayersItem gridEntry;
    gridEntry.SetRootType(LAYER_ROOT_GRID);
    gridEntry.SetItemPosition(0);
    PostTree(UWM_LAYERS_ORDER_CHANGE, gridEntry, 2);
    // the document keeps the new order too, and every grid is shown afterwards
    const std::vector<CGridOptions> stored = view->GetAllGridOptions();
    ASSERT_EQ(stored.size(), 3u);
    EXPECT_EQ(stored[0].width, 80);
    EXPECT_EQ(stored[1].width, 30);
    EXPECT_EQ(stored[2].width, 50);
    EXPECT_EQ(view->GetGridOverlay()->GetGridOverlayOptions(2).width, 50);
    // Two of the grids were set up hidden, so this shows that the reordering turned them on.
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(view->GetGridOverlay()->GetVisible(i)) << i;

    std::vector<CShorelineOptions> styles = view->GetAllShorelineOptions();
    ASSERT_FALSE(styles.empty());
    // Makes exactly two styles, whatever number the map starts with. The second is a copy, so the
    // reaches 11 and 22 tell them apart after the move.
    styles.resize(1);
    styles.push_back(styles.front());
    styles[0].m_edge.SetReach(11);
    styles[1].m_edge.SetReach(22);
    for (CShorelineOptions& style : styles)
        style.m_edge.SetShow(true);
    view->SetAllShorelineOptions(styles, true, true);
    CLayersItem shoreEntry;
    shoreEntry.SetRootType(LAYER_ROOT_SHORELINES);
    shoreEntry.SetItemPosition(0);
    PostTree(UWM_LAYERS_ORDER_CHANGE, shoreEntry, 1);
    ASSERT_EQ(view->GetAllShorelineOptions().size(), 2u);
    EXPECT_EQ(view->GetAllShorelineOptions()[0].m_edge.GetReach(), 22);
    EXPECT_EQ(view->GetAllShorelineOptions()[1].m_edge.GetReach(), 11);

    // hiding one shoreline style changes only it, as an undoable map change
    auto marker = [&] {
        // Puts a step with another name on top of the undo list. An earlier step may already read
        // "Change Map", so without the marker the checks below could pass with nothing recorded.
        doc->DocVarsUpdate(UNDO_TARGET_MAP, UNDO_ACTION_ADD, RectF(0, 0, 10, 10), {});
        ASSERT_EQ(doc->GetUndoString(), "Undo Add Map");
    };
    marker();
    // After the move, position 1 holds the style with reach 11; the other one must stay shown.
    shoreEntry.SetItemPosition(1);
    shoreEntry.SetVisible(false);
    PostTree(UWM_LAYERS_VISIBLE_CHANGE, shoreEntry, 1);
    EXPECT_TRUE(view->GetAllShorelineOptions()[0].m_edge.GetShow());
    EXPECT_FALSE(view->GetAllShorelineOptions()[1].m_edge.GetShow());
    EXPECT_EQ(doc->GetUndoString(), "Undo Change Map");
    // and the whole branch hides them all
    marker();
    // Position -1 stands for the branch itself. The entry still says hidden, and the second style
    // already is, so the first one shows the effect.
    shoreEntry.SetItemPosition(-1);
    PostTree(UWM_LAYERS_VISIBLE_CHANGE, shoreEntry, 1);
    EXPECT_FALSE(view->GetAllShorelineOptions()[0].m_edge.GetShow());
    EXPECT_EQ(doc->GetUndoString(), "Undo Change Map");
}

TEST_F(ViewCommandsFixture, EntriesAreNamedRenamedAndSelectedFromTheTree)
{
    Open();
    CLandmassItem* island = AddIsland(RectF(100, 100, 100, 100));
    island->SetName("Tor");
    CItem* region = AddChild(Base(), ITEM_REGION, RectF(300, 300, 50, 50));
    CLayersItem land;
    land.SetLandmassPosition(1);
    land.SetItemType(ITEM_LANDMASS);
    land.SetItemPosition(0);
    EXPECT_EQ(frame->GetFullItemName(land), "Tor");

    CLayersItem child;
    child.SetLandmassPosition(0);
    child.SetItemType(ITEM_REGION);
    child.SetItemPosition(0);
    // The entry carries the new name, and its landmass, kind and position tell which item gets it.
    child.SetItemName("Marsh");
    PostTree(UWM_LAYERS_NAMECHANGE, child, 0);
    EXPECT_EQ(region->GetProperties()->m_name.GetName(), "Marsh");
    EXPECT_EQ(doc->GetUndoString(), "Undo Change Name Region");
    const int before = Undos();
    // The list holds a single region, so position 5 must leave the undo count unchanged.
    child.SetItemPosition(5);  // names no item
    PostTree(UWM_LAYERS_NAMECHANGE, child, 0);
    EXPECT_EQ(Undos(), before);

    child.SetItemPosition(0);
    PostTree(UWM_LAYERS_SELECTION_CHANGE, child, 0);
    EXPECT_TRUE(region->IsSelected());
    EXPECT_FALSE(island->IsSelected());
}

TEST_F(ViewCommandsFixture, AnItemMovedIntoTheBaseLandmassLiesAtTheMapsCorner)
{
    Open();
    // The island covers x 400 to 700 and y 300 to 600, so its centroid is (550, 450), where the
    // region is expected after the move back.
    CLandmassItem* island = AddIsland(RectF(400, 300, 300, 300));
    CItem* region = AddChild(island, ITEM_REGION, RectF(500, 400, 60, 40));
    CItem* other = AddChild(Base(), ITEM_REGION, RectF(10, 500, 20, 20));
    CLayersItem from;
    from.SetLandmassPosition(1);
    from.SetItemType(ITEM_REGION);
    from.SetItemPosition(0);
    CLayersItem to;
    to.SetLandmassPosition(0);
    to.SetItemType(ITEM_REGION);
    to.SetItemPosition(-1);  // the branch: the front of the list
    // Called directly instead of through a posted event, but with heap entries just as the tree
    // requests have.
    frame->OnLayersChangeParent(new CLayersItem(from), new CLayersItem(to), true);
    PumpFor(50);
    EXPECT_TRUE(ListOf(island, ITEM_REGION).empty());
    EXPECT_EQ(ListOf(Base(), ITEM_REGION), (std::vector<CItem*>{region, other}));
    const PointF centre = region->FindCentroid(nullptr);
    // The region is 60 by 40, so with its top left corner at the map's origin its centroid is (30,
    // 20).
    EXPECT_NEAR(centre.X, 30, 1.0);
    EXPECT_NEAR(centre.Y, 20, 1.0);
    EXPECT_EQ(doc->GetUndoString(), "Undo Change Parent of Region");

    // back onto the island, after its (now empty) list: placed at the island's centroid
    std::swap(from, to);
    // The swapped entry still names the branch with -1. The region was put at the front of the
    // base's list, so position 0 finds it.
    from.SetItemPosition(0);
    to.SetItemPosition(-1);
    frame->OnLayersChangeParent(new CLayersItem(from), new CLayersItem(to), true);
    PumpFor(50);
    ASSERT_EQ(ListOf(island, ITEM_REGION).size(), 1u);
    const PointF back = region->FindCentroid(nullptr);
    EXPECT_NEAR(back.X, 550, 1.0);
    EXPECT_NEAR(back.Y, 450, 1.0);

    // a stale source position moves nothing
    from.SetLandmassPosition(1);
    // The island's list holds one region, so position 4 is past its end; both lists must keep
    // their single item.
    from.SetItemPosition(4);
    to.SetLandmassPosition(0);
    frame->OnLayersChangeParent(new CLayersItem(from), new CLayersItem(to), true);
    PumpFor(50);
    EXPECT_EQ(ListOf(island, ITEM_REGION).size(), 1u);
    EXPECT_EQ(ListOf(Base(), ITEM_REGION).size(), 1u);
}

TEST_F(ViewCommandsFixture, ADoubleClickedEntryIsScrolledToTheMiddleOfTheWindow)
{
    // The map is large and the island's centre, (2600, 2050), is well away from the edges, so the
    // window can scroll far enough to centre it.
    Open(4000, 3000);
    CLandmassItem* island = AddIsland(RectF(2500, 2000, 200, 100));
    CLayersItem entry;
    entry.SetLandmassPosition(1);
    entry.SetItemType(ITEM_LANDMASS);
    entry.SetItemPosition(0);
    PostTree(UWM_LAYERS_CENTER_ITEM, entry, 0);
    CMapWindow* window = view->GetScrolledWindow();
    const wxSize client = window->GetClientSize();
    // Turns the middle of the client area into map coordinates at the current scroll position and
    // zoom, so it can be compared with the centroid.
    const PointF middle = view->ViewToMapCoordinates(PointF(client.x / 2.0f, client.y / 2.0f));
    const PointF centre = island->FindCentroid(nullptr);
    int ux = 1, uy = 1;
    window->GetScrollPixelsPerUnit(&ux, &uy);
    const double z = view->GetZoom();
    // Scrolling goes in whole units of ux pixels, so the centre can be off by up to a unit, plus a
    // pixel for rounding. Dividing by the zoom gives map units: 10 pixels at zoom 0.5 allow 11 /
    // 0.5 = 22.
    EXPECT_NEAR(middle.X, centre.X, (ux + 1) / z);
    EXPECT_NEAR(middle.Y, centre.Y, (uy + 1) / z);
}

TEST_F(ViewCommandsFixture, ABranchSelectsItsItemsAndALandmassItsGroup)
{
    Open();
    CItem* first = AddChild(Base(), ITEM_REGION, RectF(100, 400, 50, 50));
    CItem* second = AddChild(Base(), ITEM_REGION, RectF(300, 400, 50, 50));
    CItem* water = AddChild(Base(), ITEM_WATER, RectF(500, 400, 50, 50));
    CLayersItem branch;
    branch.SetLandmassPosition(0);
    branch.SetItemType(ITEM_REGION);
    // The branch has no item of its own, so the request covers the regions of landmass 0 and
    // leaves the water alone.
    branch.SetItemPosition(-1);
    PostTree(UWM_LAYERS_SELECTION_CHANGE, branch, 1);
    EXPECT_TRUE(first->IsSelected());
    EXPECT_TRUE(second->IsSelected());
    EXPECT_FALSE(water->IsSelected());

    CLandmassItem* a = AddIsland(RectF(100, 100, 100, 100));
    CLandmassItem* b = AddIsland(RectF(300, 100, 100, 100));
    CLandmassItem* c = AddIsland(RectF(500, 100, 100, 100));
    a->SetGroupNumber(6);
    c->SetGroupNumber(6);
    // The water is a child of the base, so the group reaches from landmasses into another
    // landmass's items.
    water->SetGroupNumber(6);
    // Clears the regions that the branch request selected; otherwise the last check could not tell
    // an old selection from a new one.
    view->DeselectAllItems(false, false, nullptr);
    CLayersItem land;
    land.SetLandmassPosition(1);
    land.SetItemType(ITEM_LANDMASS);
    land.SetItemPosition(0);
    PostTree(UWM_LAYERS_SELECTION_CHANGE, land, 0);
    EXPECT_TRUE(a->IsSelected());
    EXPECT_FALSE(b->IsSelected());
    EXPECT_TRUE(c->IsSelected());
    EXPECT_TRUE(water->IsSelected());
    EXPECT_FALSE(first->IsSelected());
}

TEST_F(ViewCommandsFixture, TheLayersDeleteButtonDeletesTheSelection)
{
    Open();
    CItem* region = AddChild(Base(), ITEM_REGION, RectF(100, 100, 50, 50));
    AddChild(Base(), ITEM_REGION, RectF(300, 100, 50, 50));
    Select(Base(), region);
    // This request carries no entry: what is deleted comes from the selection made above.
    wxCommandEvent event(UWM_LAYERS_DELETE, 0);
    frame->GetEventHandler()->AddPendingEvent(event);
    PumpFor(50);
    ASSERT_EQ(ListOf(Base(), ITEM_REGION).size(), 1u);
    // Compares addresses only, because the deleted region must not be dereferenced here.
    EXPECT_NE(ListOf(Base(), ITEM_REGION)[0], region);
    EXPECT_EQ(doc->GetUndoString(), "Undo Delete Region");
}
