// The river tool driven by presses and releases on the map window of a shown frame (under Xvfb)
// at zoom 1: a river stays in its island, ends on its coast (not with the Bezier pen), branches
// from a river with that river's look, and an Option click starts a sub-path whose start width
// is the last end width, posted to the main frame as an owned record.
#include "ViewTestSupport.h"
#include <cmath>
#include "frame/EventRecord.h"
#include "items/toolsettings/ToolSettings.h"
#include "items/overland/RiverItem.h"
#include "properties/overland/RiverProperties.h"

using namespace Gdiplus;
using namespace viewtest;

namespace {

// Takes the owned river records of the property events (freeing them as the main frame does).
class FrameEvents : public EventRecorder
{
public:
    // The base recorder goes first, while the event still carries its record. The record is then
    // read, and it is freed only at the end.
    bool ProcessEvent(wxEvent& event) override
    {
        EventRecorder::ProcessEvent(event);
        if (event.GetEventType() == UWM_PROPERTIES_CHANGE) {
            // A property event that does not yield an owned river record sets the flag instead of
            // being dropped silently, so a test can tell a wrong payload from a missing event.
            if (auto record = TakeEventRecord<CRiverProperties>(event))
                startWidths.push_back(record->Get().m_size);
            else
                unowned = true;
        }
        FreeEventRecord(event);
        return true;
    }
    std::vector<int> startWidths;
    bool unowned = false;
};

// Opens an 800 high map with two islands and the river creation tool. The tests pass map positions
// straight to the window as mouse positions, which holds only while the view is neither zoomed nor
// scrolled.
struct RiverTool : MapViewFixture {
    void SetUp() override
    {
        mapSize = wxSize(1000, 800);
        Open();
        GetViewHost().frame = &events;
        GetViewHost().advancedSettings.centerZoomedOut = false;
        // A reference to the host's settings, so a test can still change the pen or merging after
        // set-up. The values here switch off everything that could alter the path a click makes.
        CRiverToolSettings& settings = GetViewHost().tools.river;
        settings.PenType = PEN_LINE;
        settings.Merge = false;
        settings.Following = false;
        settings.m_Delta = false;
        view->SetTool(TOOL_RIVER, TOOL_TYPE_CREATE, true, true, false);
        river = dynamic_cast<CRiverItem*>(view->GetToolItemOf(TOOL_RIVER));
        ASSERT_NE(river, nullptr);
        // Covers x from 300 to 700 and y from 200 to 500. The second island starts at 750, which
        // leaves a strip of sea 50 wide between them.
        island = AddIsland(RectF(300, 200, 400, 300));
        AddIsland(RectF(750, 200, 200, 200));
        doc->CreateDocVarsBaseline(50);
        Pump(30);
        // Choosing the tool may have sent events already. Clearing them lets each test count from
        // zero.
        events.types.clear();
    }
    void TearDown() override
    {
        // A test may end after a press with no release, which can leave the mouse captured.
        // wxWidgets does not allow a window to be destroyed while it holds the capture.
        if (window != nullptr && window->HasCapture())
            window->ReleaseMouse();
        MapViewFixture::TearDown();
    }
    CLandmassItem* AddIsland(RectF rect)
    {
        auto* land = new CLandmassItem();
        landtest::SetRectCoast(*land, rect);
        land->AssignRenderBitmap(doc->NewBitmapHolder(), doc->NewBitmapHolder());
        land->SetItemID(CItem::GetNewUniqueID());
        doc->DocVarsGetPointer()->m_landmasses.push_back(land);
        return land;
    }
    // The event is handled before the call returns, so changes to the river can be checked at
    // once. Events the view posts to the frame arrive only after a Pump.
    void Send(wxEventType type, PointF at, bool left, bool alt = false)
    {
        wxMouseEvent event(type);
        event.SetEventObject(window);
        event.SetPosition(wxPoint(int(std::lround(at.X)), int(std::lround(at.Y))));
        event.SetLeftDown(left);
        event.SetAltDown(alt);
        window->GetEventHandler()->ProcessEvent(event);
    }
    void Click(PointF at, bool alt = false)
    {
        Send(wxEVT_LEFT_DOWN, at, true, alt);
        Send(wxEVT_LEFT_UP, at, false, alt);
    }
    int Points() { return river->GetItemClickPath()->GetPointCount(); }

    FrameEvents events;
    CRiverItem* river = nullptr;
    CLandmassItem* island = nullptr;
};

TEST_F(RiverTool, SeaAndOtherIslandClicksAreIgnoredAndTheCoastEndsTheRiver)
{
    Click(PointF(400, 300));
    EXPECT_EQ(river->GetNumberPoints(), 1);
    Click(PointF(500, 350));
    // Remembered as the baseline: the clicks in the sea and on the other island must leave the
    // path exactly this long, and the next click inside must lengthen it.
    const int placed = Points();
    ASSERT_GT(placed, 0);
    Click(PointF(100, 100));  // the sea
    Click(PointF(800, 300));  // another island
    EXPECT_EQ(Points(), placed);
    EXPECT_EQ(events.Count(UWM_TOOL_SELECTION), 0);

    Click(PointF(600, 420));
    EXPECT_GT(Points(), placed);
    // The east coast is at x = 700. A click 4 pixels short of it ends the river, whereas one at
    // 694, 6 pixels short, goes on in a later test, so the limit lies between the two.
    Click(PointF(696, 420));  // 4 screen pixels from the east coast
    Pump();
    EXPECT_EQ(river->GetNumberPoints(), 0) << "the river was finished and the tool reset";
    EXPECT_EQ(events.Count(UWM_TOOL_SELECTION), 1);
}

TEST_F(RiverTool, ABezierPressOnTheCoastAddsThePointWithoutEnding)
{
    GetViewHost().tools.river.PenType = PEN_BEZIER;
    Click(PointF(400, 300));
    Click(PointF(500, 350));
    // Only the press is sent, because with the Bezier pen the drag that would follow shapes the
    // curve. The point stays at 697 and is not pulled to the coast at 700.
    Send(wxEVT_LEFT_DOWN, PointF(697, 400), true);
    EXPECT_GT(river->GetNumberPoints(), 0);
    EXPECT_NEAR(river->bezierPoints[3].X, 697.0f, 0.01f);
    EXPECT_EQ(events.Count(UWM_TOOL_SELECTION), 0);
}

TEST_F(RiverTool, AClickSixPixelsFromTheCoastGoesOn)
{
    Click(PointF(400, 300));
    Click(PointF(694, 300));
    Pump();
    EXPECT_GT(river->GetNumberPoints(), 1);
    EXPECT_EQ(events.Count(UWM_TOOL_SELECTION), 0);
}

TEST_F(RiverTool, OptionClickStartsASubPathAtTheLastEndWidthThroughAnOwnedRecord)
{
    CRiverProperties& record = doc->m_defaultRecords.m_river;
    record.m_size = 6;
    record.m_endSize = 18;
    // Taken before any click and compared after the events are delivered, so a record that nobody
    // freed shows up as a higher count.
    const int live = CEventRecord::GetLiveCount();
    Click(PointF(400, 300));
    Click(PointF(500, 350), true);
    // The default record changes during the click itself, from 6 to the end width of 18. The frame
    // learns of it only through the Pump below.
    EXPECT_EQ(record.m_size, 18);
    Pump();
    ASSERT_EQ(events.startWidths.size(), 1u);
    EXPECT_EQ(events.startWidths[0], 18);
    EXPECT_FALSE(events.unowned);
    EXPECT_EQ(CEventRecord::GetLiveCount(), live) << "the receiver freed the copy";
    ASSERT_GE(events.ints.size(), 1u);
    EXPECT_EQ(events.Count(UWM_TOOL_SELECTION), 1);
}

TEST_F(RiverTool, AFirstClickOnARiverWithMergeTakesItsLookButNotItsWidths)
{
    // The river's rectangle spans 350 to 550 by 250 to 350, so the click at (450, 300) hits its
    // centre.
    auto* existing = dynamic_cast<CRiverItem*>(landtest::MakeChild(ITEM_RIVER, RectF(350, 250, 200, 100)));
    ASSERT_NE(existing, nullptr);
    existing->AssignRenderBitmap(doc->NewBitmapHolder());
    island->lists[ITEM_RIVER].push_back(existing);
    auto* look = dynamic_cast<CRiverProperties*>(existing->GetProperties());
    ASSERT_NE(look, nullptr);
    look->m_fill.SetColor(Color(255, 12, 200, 34));
    // A width unlike the tool's own, so that a branch which copied it would be noticed below.
    look->m_size = 40;
    // Copied by value because look points at the live record, which would otherwise be compared
    // with itself.
    const unsigned long long flags = look->m_flags;
    GetViewHost().tools.river.Merge = true;

    Click(PointF(450, 300));  // on the existing river's line
    EXPECT_TRUE(river->IsBranchStart());
    EXPECT_EQ(river->GetBranchItem(), existing);
    auto* taken = dynamic_cast<CRiverProperties*>(river->GetProperties());
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(taken->m_fill.GetColor().GetValue(), Color(255, 12, 200, 34).GetValue());
    EXPECT_NE(taken->m_size, 40);
    EXPECT_EQ(look->m_flags, flags) << "the existing river's record is left as it was";
}

TEST_F(RiverTool, MoveHintsStartRiverThenEndRiverNearTheCoast)
{
    // Moves the pointer with no button pressed and returns the hint the view then shows.
    auto move = [&](PointF at) {
        Send(wxEVT_MOTION, at, false);
        return int(view->GetActionHint().GetHintType());
    };
    EXPECT_EQ(move(PointF(302, 300)), 7);
    EXPECT_EQ(view->GetAppData()->m_nCursorType, CursorType(10));
    Click(PointF(400, 300));
    // Two pixels from the east coast, just as the first move was two pixels from the west coast.
    // Being equally near gives 7 before a point is placed and 8 afterwards, so the hint depends on
    // whether a river has begun.
    EXPECT_EQ(move(PointF(698, 300)), 8);
    // The preview stays under the pointer at 698 and does not jump to the coast at 700.
    EXPECT_EQ(river->GetPreviewPoint().X, 698.0f);
}

} // namespace
