// Copy and paste as the user gives them in the main frame: Ctrl+V with the pointer over the map,
// the Edit menu's Paste, and the map's context menu answered from the keyboard, into the buffer
// the frame keeps.
#include <memory>
#include <wx/menu.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include "FrameDriving.h"
#include "items/landmass/LandmassTestSupport.h"

using namespace Gdiplus;

namespace {

struct MapPaste : MapFrameFixture {
    void OpenMap()
    {
        frame = MakeMapFrame();
        frame->GetAppData()->m_nToolSubType = TOOL_SELECT;
        frame->GetAppData()->m_nToolType = TOOL_TYPE_EDIT;
        doc = NewBlankMap(frame, 800, 600);
        ASSERT_NE(doc, nullptr);
        view = dynamic_cast<CVLTView*>(doc->GetFirstView());
        ASSERT_NE(view, nullptr);
        window = view->GetScrolledWindow();
        base = doc->DocVarsGetPointer()->m_landmasses.front();
        forest = landtest::MakeChild(ITEM_REGION, RectF(40, 40, 60, 40));
        forest->AssignRenderBitmap(doc->NewBitmapHolder());
        forest->SetName("Forest");
        base->lists[ITEM_REGION].push_back(forest);
        view->ReRenderAll(view->GetOversizedMapBounds(), true, false, nullptr, UNDO_ACTION_NONE, UNDO_TARGET_NONE);
        view->TriggerScreenUpdate(SCREEN_UPDATE_FULL, nullptr, PointF(-1, -1));
        frame->Raise();
        PumpFor(100);
    }
    void Command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(frame);
        frame->ProcessWindowEvent(event);
        PumpFor(50);
    }
    // Copies the forest through the Edit menu's Copy.
    void CopyForest()
    {
        base->AddItemToSelection(forest, PointF(-1, -1), *view->GetAppData(), true);
        Command(wxID_COPY);
        view->DeselectAllItems(false, false, nullptr);
    }
    // A point of the map window's client area (num / den of its size) that the window shows.
    wxPoint Inside(int num, int den)
    {
        const wxSize client = window->GetClientSize();
        const wxPoint at(client.x * num / den, client.y * num / den);
        wxPoint pointer;
        wxUIActionSimulator().MouseMove(OnScreen(at));
        PumpUntil([&] { return wxGetMousePosition() == OnScreen(at); }, 2000);
        EXPECT_EQ(wxFindWindowAtPointer(pointer), window) << "the map window is under the point";
        return at;
    }
    // The screen point of a window point and the map point under it.
    wxPoint OnScreen(wxPoint client) { return window->ClientToScreen(client); }
    PointF MapAt(wxPoint client) { return view->ViewToMapCoordinates(PointF(float(client.x), float(client.y))); }
    std::vector<CItem*>& Regions() { return doc->DocVarsGetPointer()->m_landmasses.front()->lists[ITEM_REGION]; }
    static PointF CentreOf(CItem* item)
    {
        const RectF r = item->GetBounds(false);
        return PointF(r.X + r.Width / 2, r.Y + r.Height / 2);
    }

    CMainFrameWx* frame = nullptr;
    CVizOdirazaDoc* doc = nullptr;
    CVLTView* view = nullptr;
    CMapWindow* window = nullptr;
    CLandmassItem* base = nullptr;
    CItem* forest = nullptr;
};

TEST_F(MapPaste, CtrlVOverTheMapPastesAtThePointerAndTheMenuAtTheCorner)
{
    OpenMap();
    CopyForest();
    ASSERT_EQ(frame->m_clipboardItems.size(), 1u);
    EXPECT_FALSE(frame->m_bClipboardFromCut);

    const wxPoint at = Inside(1, 3);
    const PointF expected = MapAt(at);
    wxUIActionSimulator sim;
    sim.MouseMove(OnScreen(at));
    PumpUntil([&] { return wxGetMousePosition() == OnScreen(at); }, 2000);
    window->SetFocus();
    PumpFor(50);
    sim.KeyDown(WXK_CONTROL);
    PumpFor(30);
    sim.Char('v');
    PumpUntil([&] { return Regions().size() == 2; }, 2000);
    sim.KeyUp(WXK_CONTROL);
    PumpFor(30);
    ASSERT_EQ(Regions().size(), 2u) << "Ctrl+V reached the view";
    const PointF centre = CentreOf(Regions()[1]);
    EXPECT_NEAR(centre.X, expected.X, 1.5);
    EXPECT_NEAR(centre.Y, expected.Y, 1.5);
    EXPECT_EQ(Regions()[1]->GetProperties()->m_name.GetName(), "Forest Copy");
    EXPECT_EQ(doc->GetUndoString(), "Undo Paste Region");
    EXPECT_FALSE(view->IsItemSelected());

    // Edit > Paste without the command key: the bounds start at the map's corner
    Command(wxID_PASTE);
    ASSERT_EQ(Regions().size(), 3u);
    const RectF corner = Regions()[2]->GetBounds(false);
    EXPECT_NEAR(corner.X, 0.0, 1.0);
    EXPECT_NEAR(corner.Y, 0.0, 1.0);
    EXPECT_EQ(Regions()[2]->GetProperties()->m_name.GetName(), "Forest Copy2");
    MaybeScreenshot("paste-three-forests");

    // undo takes the last paste away whole, redo brings it back
    Command(8023);
    EXPECT_EQ(Regions().size(), 2u);
    Command(8024);
    EXPECT_EQ(Regions().size(), 3u);
}

TEST_F(MapPaste, ContextMenuPasteLandsWhereTheMenuOpened)
{
    OpenMap();
    CopyForest();
    const wxPoint at = Inside(1, 2);
    const PointF expected = MapAt(at);
    wxUIActionSimulator sim;
    sim.MouseMove(OnScreen(at));
    PumpUntil([&] { return wxGetMousePosition() == OnScreen(at); }, 2000);
    sim.MouseMove(OnScreen(at + wxPoint(1, 0)));
    sim.MouseMove(OnScreen(at));
    PumpFor(60);
    // Cut and Copy are disabled with nothing selected: one step down is Paste
    wxTimer answer;
    answer.Bind(wxEVT_TIMER, [](wxTimerEvent&) {
        wxUIActionSimulator keys;
        keys.Char(WXK_DOWN);
        wxMilliSleep(50);
        keys.Char(WXK_RETURN);
    });
    answer.StartOnce(400);
    wxContextMenuEvent request(wxEVT_CONTEXT_MENU, window->GetId(), OnScreen(at));
    request.SetEventObject(window);
    window->GetEventHandler()->ProcessEvent(request);
    PumpUntil([&] { return Regions().size() == 2; }, 2000);
    ASSERT_EQ(Regions().size(), 2u) << "the context menu's Paste reached the view";
    const PointF centre = CentreOf(Regions()[1]);
    EXPECT_NEAR(centre.X, expected.X, 1.5);
    EXPECT_NEAR(centre.Y, expected.Y, 1.5);
}

} // namespace

namespace {

// Ctrl+V at odd zooms with the map scrolled: the copy's centre lands on the map point under the
// pointer, and a second paste lands there again.
TEST_F(MapPaste, CtrlVAtOddZoomsOnAScrolledMapPastesUnderThePointer)
{
    OpenMap();
    CopyForest();
    for (const double zoom : {0.37, 1.5, 3.0}) {
        SCOPED_TRACE(zoom);
        view->ZoomTo(PointF(0, 0), zoom);
        view->SetScrollPosition(wxPoint(int(300 * zoom), int(200 * zoom)));
        Settle();
        const size_t before = Regions().size();
        const wxPoint at = Inside(2, 3);
        const PointF expected = MapAt(at);
        wxUIActionSimulator sim;
        window->SetFocus();
        PumpFor(50);
        for (int paste = 1; paste <= 2; ++paste) {
            sim.KeyDown(WXK_CONTROL);
            PumpFor(30);
            sim.Char('v');
            PumpUntil([&] { return Regions().size() == before + size_t(paste); }, 2000);
            sim.KeyUp(WXK_CONTROL);
            PumpFor(30);
            ASSERT_EQ(Regions().size(), before + size_t(paste));
            const PointF centre = CentreOf(Regions().back());
            EXPECT_NEAR(centre.X, expected.X, 1.5 / std::min(zoom, 1.0));
            EXPECT_NEAR(centre.Y, expected.Y, 1.5 / std::min(zoom, 1.0));
        }
    }
}

} // namespace
