// Default-name counters raised by the names of a map, and links opened by a double click of the
// pointer on the map window.
#include <limits>
#include <wx/eventfilter.h>
#include <wx/uiaction.h>
#include "FrameDriving.h"
#include "frame/EventRecord.h"
#include "items/annotation/LinkItem.h"
#include "items/landmass/LandmassTestSupport.h"

using namespace Gdiplus;

namespace {

// The link records the view posts to the frame (read, not taken).
class LinkWatch : public wxEventFilter
{
public:
    // AddFilter keeps only the pointer, so the destructor has to unregister the watch. It sees
    // just the events handled while it is in scope.
    LinkWatch() { wxEvtHandler::AddFilter(this); }
    ~LinkWatch() override { wxEvtHandler::RemoveFilter(this); }
    int FilterEvent(wxEvent& event) override
    {
        if (event.GetEventType() == UWM_OPEN_LINK)
            if (auto* record = dynamic_cast<TEventRecord<CLinkProperties>*>(event.GetEventObject()))
                if (seen.insert(record).second)
                    paths.push_back(record->Get().GetFilePath());
        // Event_Skip lets the event go on to its usual handler, so watching a link does not stop
        // it from being opened.
        return Event_Skip;
    }
    // Addresses of the records already counted, so that a record passing the filter more than once
    // adds one path. They are compared, never dereferenced.
    std::set<void*> seen;
    std::vector<wxString> paths;
};

// Each test calls Open first; until then the three pointers are null and Base and Add cannot be
// used.
class ViewNames : public MapFrameFixture
{
protected:
    void Open()
    {
        frame = MakeMapFrame();
        doc = NewBlankMap(frame, 800, 600);
        ASSERT_NE(doc, nullptr);
        view = dynamic_cast<CVLTView*>(wxDocManager::GetDocumentManager()->GetCurrentView());
        ASSERT_NE(view, nullptr);
    }
    CLandmassItem* Base() { return doc->DocVarsGetPointer()->m_landmasses.front(); }
    // Puts the item straight into the base landmass's list for its kind, with no tool involved, so
    // a test has to ask for a new scan before it reads the counters.
    CItem* Add(ItemType kind, RectF rect, const wxString& name)
    {
        CItem* child = landtest::MakeChild(kind, rect);
        child->AssignRenderBitmap(doc->NewBitmapHolder());
        child->SetName(name);
        Base()->lists[kind].push_back(child);
        return child;
    }

    RecordingFrame* frame = nullptr;
    CVizOdirazaDoc* doc = nullptr;
    CVLTView* view = nullptr;
};

} // namespace

TEST_F(ViewNames, TheScanRaisesEachCounterPastTheNumbersInUse)
{
    Open();
    // the view's initialisation scanned the empty map: every counter starts at 1
    EXPECT_EQ(view->GetTotalNumberOfItem(ITEM_REGION, false), 1);
    EXPECT_EQ(view->GetTotalNumberOfItem(ITEM_RIVER, false), 1);
    EXPECT_EQ(view->GetTotalNumberOfItem(ITEM_NONE, true), 1);
    Add(ITEM_REGION, RectF(10, 10, 20, 20), "Region 3");
    Add(ITEM_REGION, RectF(40, 10, 20, 20), "Region 12");
    Add(ITEM_BOUNDARY, RectF(70, 10, 20, 20), "Boundaryish");
    Add(ITEM_WATER, RectF(100, 10, 20, 20), "Group 9");
    Add(ITEM_FEATURE, RectF(130, 10, 20, 20), "Group 4");
    view->SetDefaultItemNames();
    // The highest number in use decides, not the count of items: 3 and 12 give 12 + 1 = 13.
    EXPECT_EQ(view->GetTotalNumberOfItem(ITEM_REGION, false), 13);
    EXPECT_EQ(view->GetTotalNumberOfItem(ITEM_BOUNDARY, false), 2);  // no number after the label
    // No river was added; the one water item accounts for the step from 1 to 2.
    EXPECT_EQ(view->GetTotalNumberOfItem(ITEM_RIVER, false), 2);
    // The feature's "Group 4" gives 4 + 1 = 5; had the water's "Group 9" counted, this would be
    // 10.
    EXPECT_EQ(view->GetTotalNumberOfItem(ITEM_NONE, true), 5);        // a water's "Group" name counts not

    // the number is read as far as it goes; a negative one raises nothing
    view->GetDefaultName("Region 20 Copy", ITEM_REGION);
    view->GetDefaultName("Region -40", ITEM_REGION);
    // GetDefaultName takes the counter from 13 to the number itself, 20, where the scan goes one
    // past it.
    EXPECT_EQ(view->GetTotalNumberOfItem(ITEM_REGION, false), 20);

    // a number beyond an int leaves the counter at its largest value
    Add(ITEM_REGION, RectF(10, 40, 20, 20), "Region 99999999999");
    view->SetDefaultItemNames();
    EXPECT_EQ(view->GetTotalNumberOfItem(ITEM_REGION, false), std::numeric_limits<int>::max());
    // A smaller number must neither lower the full counter nor wrap it round.
    view->GetDefaultName("Region 7", ITEM_REGION);
    EXPECT_EQ(view->GetTotalNumberOfItem(ITEM_REGION, false), std::numeric_limits<int>::max());
}

TEST_F(ViewNames, ADoubleClickOpensTheLastLinkUnderThePointerWithTheEditingTools)
{
    Open();
    CMapWindow* window = view->GetScrolledWindow();
    const wxPoint at(window->GetClientSize().x / 2, window->GetClientSize().y / 2);
    const PointF p = view->ViewToMapCoordinates(PointF(float(at.x), float(at.y)));
    auto link = [&](PointF centre, const wxString& path) {
        auto* item = static_cast<CLinkItem*>(landtest::MakeChild(ITEM_LINK, RectF(centre.X, centre.Y, 1, 1)));
        item->AssignRenderBitmap(doc->NewBitmapHolder());
        item->SetPosition(centre, false);
        item->properties.SetFilePath(path);
        Base()->lists[ITEM_LINK].push_back(item);
    };
    // The links lie 3 units either side of the pointer, so distance favours neither and their
    // order in the list decides.
    link(PointF(p.X - 3, p.Y), "/nowhere/first.txt");
    link(PointF(p.X + 3, p.Y), "/nowhere/second.txt");
    // Answers the missing-file message with OK, so the modal box cannot hold up the test; it must
    // outlive both double clicks.
    DialogScript script([](wxDialog*) { return int(wxID_OK); });
    auto doubleClick = [&] {
        wxUIActionSimulator sim;
        const wxPoint screen = window->ClientToScreen(at);
        sim.MouseMove(screen);
        // The simulated move arrives asynchronously; clicking before the pointer is there could
        // hit another spot.
        PumpUntil([&] { return wxGetMousePosition() == screen; }, 2000);
        PumpFor(50);
        sim.MouseDblClick();
        PumpFor(300);
    };
    frame->ToolSelection(TOOL_SELECT, TOOL_TYPE_EDIT, true, false);
    PumpFor(50);
    {
        LinkWatch watch;
        doubleClick();
        EXPECT_EQ(watch.paths, std::vector<wxString>{"/nowhere/second.txt"});
    }
    EXPECT_EQ(script.messages, std::vector<wxString>{"Linked file is missing"});
    // Pointer and links stay as they were, so the tool alone accounts for the different outcome.
    frame->ToolSelection(TOOL_REGION, TOOL_TYPE_CREATE, true, false);
    PumpFor(50);
    {
        LinkWatch watch;
        doubleClick();
        EXPECT_TRUE(watch.paths.empty());
    }
}

TEST_F(ViewNames, TheMapThemeReachesEveryItem)
{
    Open();
    auto* region = static_cast<CRegionItem*>(Add(ITEM_REGION, RectF(10, 10, 40, 40), "Region 1"));
    CTheme& theme = doc->DocVarsGetPointer()->m_theme;
    auto* record = static_cast<CRegionProperties*>(theme.GetItemThemeProperty(ITEM_REGION));
    ASSERT_NE(record, nullptr);
    record->m_fill.Set(true, 100, Color(0xFF123456), OUTLINE_STYLE_SOLID);
    // Makes sure the region does not already have the theme's colour, or the last check would pass
    // without anything being applied.
    ASSERT_NE(region->properties.m_fill.GetColor().GetValue(), 0xFF123456u);
    view->ApplyNewThemeToItems();
    EXPECT_EQ(region->properties.m_fill.GetColor().GetValue(), 0xFF123456u);
}
