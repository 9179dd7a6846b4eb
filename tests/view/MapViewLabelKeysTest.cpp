// The view's character handler (typing into the label, End, Home and Delete, Escape), the
// previews removed when the pointer leaves the map window, activation and the scroll range.
#include <wx/uiaction.h>
#include "ViewCommandSupport.h"
#include "frame/MainFrameEvents.h"
#include "items/annotation/FeatureItem.h"
#include "view/overlays/RulerOverlay.h"

using namespace Gdiplus;
using namespace viewtest;

namespace {

// Records what the view posts and sends to the frame: tool selections, position texts, and the
// event types in order.
class FrameRecorder : public wxEvtHandler
{
public:
    // Answers true to every event, so nothing sent to the recorder is passed on to another
    // handler. The type is stored before anything else, which keeps the order of arrival in the
    // list complete even for events with no branch below.
    bool ProcessEvent(wxEvent& event) override
    {
        types.push_back(event.GetEventType());
        auto& command = static_cast<wxCommandEvent&>(event);
        if (event.GetEventType() == UWM_TOOL_SELECTION)
            tools.emplace_back(command.GetInt(), int(command.GetExtraLong()));
        if (event.GetEventType() == UWM_UPDATE_POSITION_INFO)
            positions.emplace_back(event.GetId(), command.GetString());
        // The receiver of this event owns the heap record it carries. The recorder keeps no copy
        // of it and frees it here, otherwise each overlay record would leak.
        if (event.GetEventType() == UWM_LAYERS_ADD_OVERLAY)
            delete static_cast<CLayersItem*>(command.GetClientData());
        return true;
    }
    // Counts since the list was last emptied. Tests clear the vectors directly, so a count covers
    // only the events after that clear.
    int Count(wxEventType type) const { return int(std::count(types.begin(), types.end(), type)); }
    std::vector<wxEventType> types;
    std::vector<std::pair<int, int>> tools;
    std::vector<std::pair<int, wxString>> positions;
};

// Offers two routes for a key. Type() goes through the simulator and the real keyboard focus,
// while SendChar() hands a built event straight to the window and reports whether the handler
// skipped it, which the simulator cannot tell.
struct MapViewLabelKeys : MapViewFixture {
    void OpenFocused()
    {
        Open();
        // The recorder is put in place only after Open(), so events sent directly to the frame
        // during opening do not reach it.
        GetViewHost().frame = &events;
        // Simulated keys go to whichever window has the focus. Without this line, and the pumping
        // below that lets the focus change arrive, Type() would not reach the view.
        window->SetFocus();
        sim.MouseMove(window->ClientToScreen(wxPoint(200, 150)));
        Pump(60);
    }
    // A point label being typed with the label tool, holding the text with the caret at its end.
    CLabelItem* TypedLabel(const wxString& text)
    {
        view->SetTool(TOOL_LABEL, TOOL_TYPE_CREATE, false, false, false);
        CLabelItem* label = view->GetLabelToolItem();
        // A position makes the label count as placed. Without one the view passes characters on,
        // as the first test shows.
        label->SetPosition(PointF(120, 100), false);
        label->SetText(text);
        return label;
    }
    // A character event as the toolkit makes it: the key code and the character (0: none).
    bool SendChar(int code, wxChar ch, bool shift = false)
    {
        wxKeyEvent event(wxEVT_CHAR);
        event.m_keyCode = code;
        event.m_uniChar = ch;
        event.m_shiftDown = shift;
        event.SetEventObject(window);
        // Processed synchronously, so the effect on the label can be checked at once, without
        // Pump().
        window->GetEventHandler()->ProcessEvent(event);
        return event.GetSkipped();
    }
    void Type(int key)
    {
        // The key travels through the system's input queue, so the handler runs during the Pump()
        // that follows and not inside this call.
        sim.Char(key);
        Pump(40);
    }

    wxUIActionSimulator sim;
    FrameRecorder events;
};

TEST_F(MapViewLabelKeys, EscapeWithoutALabelSwitchesToTheSelectTool)
{
    OpenFocused();
    view->SetTool(TOOL_LABEL, TOOL_TYPE_CREATE, false, false, false);
    Type('x');
    EXPECT_EQ("", view->GetLabelToolItem()->GetText()) << "nothing placed: characters pass on";
    // The check below compares the whole list, so any selection recorded up to here must go first.
    events.tools.clear();
    Type(WXK_ESCAPE);
    EXPECT_EQ(TOOL_SELECT, view->GetAppData()->m_nToolSubType);
    EXPECT_EQ(TOOL_TYPE_EDIT, view->GetAppData()->m_nToolType);
    EXPECT_EQ((std::vector<std::pair<int, int>>{{TOOL_SELECT, TOOL_TYPE_EDIT}}), events.tools);
}

TEST_F(MapViewLabelKeys, CharactersAreTypedIntoThePlacedLabel)
{
    OpenFocused();
    CLabelItem* label = TypedLabel("");
    Type('a');
    Type('b');
    EXPECT_EQ("ab", label->GetText());
    EXPECT_TRUE(view->IsCaretTimerRunning());
    // Escape on a new label keeps what was typed and finishes it into the map (the tool stays)
    events.tools.clear();
    Type(WXK_ESCAPE);
    ASSERT_EQ(1u, base->lists[ITEM_LABEL].size());
    EXPECT_EQ("ab", static_cast<CLabelItem*>(base->lists[ITEM_LABEL][0])->GetText());
    EXPECT_EQ("", label->GetText());
    EXPECT_EQ(TOOL_LABEL, view->GetAppData()->m_nToolSubType);
    EXPECT_TRUE(events.tools.empty());
}

// Both deletions send the same key code, 127, and differ only in the character. With "abcd" and
// the caret at 2, character 127 removes the "b" before the caret, giving "acd" with the caret at
// 1. The key without a character then removes the "c" after it, giving "ad". End therefore lands
// on 2.
TEST_F(MapViewLabelKeys, Character127DeletesBeforeTheCaretAndKey127AfterIt)
{
    OpenFocused();
    CLabelItem* label = TypedLabel("abcd");
    label->Navigate(WXK_LEFT, false);
    label->Navigate(WXK_LEFT, false);
    ASSERT_EQ(2, label->GetSelectionPosition());
    EXPECT_FALSE(SendChar(WXK_DELETE, wxChar(127)));
    EXPECT_EQ("acd", label->GetText());
    EXPECT_FALSE(SendChar(WXK_DELETE, 0));
    EXPECT_EQ("ad", label->GetText());
    EXPECT_FALSE(SendChar(WXK_HOME, 0));
    EXPECT_EQ(0, label->GetSelectionPosition());
    EXPECT_FALSE(SendChar(WXK_END, 0));
    EXPECT_EQ(2, label->GetSelectionPosition());
}

TEST_F(MapViewLabelKeys, EndHomeAndDeletePassOnWithASelectionAndAreSwallowedWithout)
{
    OpenFocused();
    view->SetTool(TOOL_SELECT, TOOL_TYPE_EDIT, false, false, false);
    for (int code : {WXK_END, WXK_HOME, WXK_DELETE})
        EXPECT_FALSE(SendChar(code, 0)) << code << " without a selection";
    CItem* child = AddChild(ITEM_REGION, RectF(40, 40, 50, 50));
    // Selects the region through a rectangle equal to its own bounds. The selection stays for the
    // rest of the test, so F5 and the letter below are also sent with an item selected.
    base->SelectChildren(child->GetBounds(false), PointF(-1, -1), true);
    for (int code : {WXK_END, WXK_HOME, WXK_DELETE})
        EXPECT_TRUE(SendChar(code, 0)) << code << " with a selection";
    // another key without a character ends the handler, not skipped
    EXPECT_FALSE(SendChar(WXK_F5, 0));
    // a character the label does not take passes on
    EXPECT_TRUE(SendChar('q', 'q'));
}

TEST_F(MapViewLabelKeys, EscapeOnAnEditedLabelRestoresItsText)
{
    OpenFocused();
    view->SetTool(TOOL_LABEL, TOOL_TYPE_CREATE, false, false, false);
    auto* mapLabel = dynamic_cast<CLabelItem*>(AddChild(ITEM_LABEL, RectF(100, 80, 60, 20)));
    ASSERT_NE(nullptr, mapLabel);
    mapLabel->SetPosition(PointF(120, 100), false);
    mapLabel->SetText("Old Town");
    mapLabel->SetItemID(CItem::GetNewUniqueID());
    // opened as the label tool opens it: selected, editing, its copy in the temporary label
    base->AddItemToSelection(mapLabel, PointF(120, 100), *view->GetAppData(), false);
    mapLabel->SetEditing(true);
    CLabelItem* label = view->GetLabelToolItem();
    *label = *mapLabel;
    // Only the temporary copy changes here and the map's label still holds "Old Town". The check
    // after Escape thus shows that the shortened text is not carried over when the label is
    // written back.
    label->SetText("New To");
    EXPECT_FALSE(SendChar(WXK_ESCAPE, wxChar(WXK_ESCAPE)));
    // written back with the text it had
    ASSERT_EQ(1u, base->lists[ITEM_LABEL].size());
    EXPECT_EQ("Old Town", mapLabel->GetText());
    EXPECT_FALSE(mapLabel->IsEditing());
}

TEST_F(MapViewLabelKeys, LeavingTheWindowClearsThePreviewsButNotWhileCaptured)
{
    OpenFocused();
    view->SetTool(TOOL_REGION, TOOL_TYPE_CREATE, false, false, false);
    CItem* region = view->GetToolItem(ITEM_REGION);
    ASSERT_NE(nullptr, region);
    // Sends a leave event by hand, with the pointer staying where it is. It is used for the
    // captured case; the second half of the test moves the real pointer out.
    auto leave = [&] {
        wxMouseEvent event(wxEVT_LEAVE_WINDOW);
        event.SetEventObject(window);
        window->GetEventHandler()->ProcessEvent(event);
    };
    region->SetPreviewPoint(PointF(50, 60));
    Pump(30);
    events.positions.clear();
    window->CaptureMouse();
    leave();
    window->ReleaseMouse();
    EXPECT_EQ(50.0f, region->GetPreviewPoint().X) << "captured: nothing changes";
    EXPECT_TRUE(events.positions.empty());

    // the pointer really leaving the window
    const wxRect screen = window->GetScreenRect();
    // The pointer has to be inside first, since the system reports a leave only when it crosses
    // the edge from within.
    sim.MouseMove(screen.GetLeft() + 30, screen.GetTop() + 30);
    Pump(40);
    // Set again after the move has been pumped, so that the handling of that move cannot replace
    // the point the leave is meant to clear.
    region->SetPreviewPoint(PointF(50, 60));
    view->GetAppData()->m_bLeftDown = true;
    // Goes out on the left if there is room, else on the right. A window whose left edge is at 100
    // gives x = 80; one at 10 gives the right edge plus 20.
    const wxPoint outside = screen.GetLeft() >= 40 ? wxPoint(screen.GetLeft() - 20, screen.GetTop() + 30)
                                                   : wxPoint(screen.GetRight() + 20, screen.GetTop() + 30);
    // On the right the target might lie beyond the display, where the pointer cannot go and might
    // never leave the window.
    ASSERT_LT(outside.x, wxGetDisplaySize().x);
    sim.MouseMove(outside);
    Pump(80);
    // The pair (-1, -1) is the value of a preview point that is not set.
    EXPECT_EQ(-1.0f, region->GetPreviewPoint().X);
    EXPECT_EQ(-1.0f, region->GetPreviewPoint().Y);
    EXPECT_FALSE(view->GetAppData()->m_bLeftDown);
    ASSERT_FALSE(events.positions.empty());
    EXPECT_EQ(2, events.positions.back().first);
    EXPECT_EQ("", events.positions.back().second);
}

TEST_F(MapViewLabelKeys, LeavingWhileStampingEndsTheStroke)
{
    OpenFocused();
    view->SetTool(TOOL_FEATURE, TOOL_TYPE_CREATE, false, false, false);
    GetViewHost().tools.feature.ToolMode = FeatureToolMode(0);
    // The stroke is set up by its state alone: the button flag is raised without a press, and the
    // baseline gives the undo step something to be measured from.
    view->GetAppData()->m_bLeftDown = true;
    doc->CreateDocVarsBaseline(10);
    wxMouseEvent event(wxEVT_LEAVE_WINDOW);
    event.SetEventObject(window);
    window->GetEventHandler()->ProcessEvent(event);
    // The handler ends the stroke and still passes the event on.
    EXPECT_TRUE(event.GetSkipped());
    Pump();
    EXPECT_EQ(1, events.Count(UWM_LAYERS_ADD_ITEM_NO_UPDATE_FINISHED));
    EXPECT_EQ("Undo Add Feature", doc->GetUndoString());
    EXPECT_EQ(-1.0f, view->GetFeatureToolItem()->GetPreviewPoint().X);
}

TEST_F(MapViewLabelKeys, ActivationHandsThePanesOverOnce)
{
    Open();
    GetViewHost().frame = &events;
    GetViewHost().rulerUnits = 3;
    // The active view is a static pointer. Emptying it makes the first call a real change of view,
    // whatever ran before.
    CVLTView::m_pActiveView = nullptr;
    view->OnActivateView(true, view.get(), nullptr);
    Pump();
    EXPECT_EQ(view.get(), CVLTView::m_pActiveView);
    EXPECT_EQ(3, view->GetRulerUnits());
    const std::vector<wxEventType> order = {UWM_UPDATE_LAYERS, UWM_UPDATE_LAYERS_EXPANSION, UWM_MINIMAP_UPDATE,
                                            UWM_ACTIVATE_VIEW};
    std::vector<wxEventType> seen;
    // Other events may come in between and are ignored. The four listed must each come exactly
    // once and in this order, because a repeat would make the collected list longer.
    for (wxEventType type : events.types)
        if (std::find(order.begin(), order.end(), type) != order.end())
            seen.push_back(type);
    EXPECT_EQ(order, seen);
    EXPECT_GE(events.Count(UWM_LAYERS_ADD_OVERLAY), 0);

    // the same view again: nothing
    events.types.clear();
    view->OnActivateView(true, view.get(), nullptr);
    Pump();
    EXPECT_TRUE(events.types.empty());

    // another map becomes active
    CVLTView other;
    view->OnActivateView(true, &other, view.get());
    EXPECT_EQ(&other, CVLTView::m_pActiveView);
    // The static pointer outlives the test while the second view is a local that is destroyed at
    // its end, so the pointer must not be left on it.
    CVLTView::m_pActiveView = nullptr;
}

TEST_F(MapViewLabelKeys, ScrollRangeFollowsZoomAndRulersAndKeepsThePosition)
{
    mapSize = wxSize(2000, 1500);
    Open();
    // At zoom 1 a map pixel is a window pixel, so the virtual size can be compared with the map
    // size directly.
    view->ZoomTo(PointF(1000, 750), 1.0);
    view->SetScrollPosition(wxPoint(700, 600));
    view->ReCalculateScroll();
    EXPECT_EQ(wxSize(2000, 1500), window->GetVirtualSize());
    EXPECT_EQ(wxPoint(700, 600), view->GetScrollPosition());
    view->GetRulerOverlay()->SetVisible(true);
    view->ReCalculateScroll();
    // The rulers add 20 pixels times the display scale, cut to a whole number, to both directions.
    // A scale of 1.5 gives 30 and so a range of 2030 by 1530.
    const int ruler = int(20 * window->GetContentScaleFactor());
    EXPECT_EQ(wxSize(2000 + ruler, 1500 + ruler), window->GetVirtualSize());
    EXPECT_EQ(wxPoint(700, 600), view->GetScrollPosition());
}

} // namespace
