// Align and Center by their menu ids: the item selected first is the reference; centring moves
// the selection onto the map's centre lines.
#include "ViewTestSupport.h"

using namespace Gdiplus;
using namespace viewtest;

namespace {

// Each test builds its own selection and drives the view through events with numeric menu ids, so
// the view's event routing is exercised along with the geometry.
struct MapViewAlign : MapViewFixture {
    void SetUp() override
    {
        // The size puts the map's centre lines at x = 400 and y = 300, which the centring tests
        // expect.
        mapSize = wxSize(800, 600);
        Open();
        // The history starts before any island exists. The helpers push items straight into the
        // lists without recording a step, so CanUndo stays false until a command records one.
        doc->CreateDocVarsBaseline(10);
    }
    CLandmassItem* AddIsland(RectF rect)
    {
        auto* landmass = new CLandmassItem();
        landtest::SetRectCoast(*landmass, rect);
        landmass->AssignRenderBitmap(doc->NewBitmapHolder());
        doc->DocVarsGetPointer()->m_landmasses.push_back(landmass);
        return landmass;
    }
    void SelectIsland(CLandmassItem* island)
    {
        island->SetSelected(true, PointF(0, 0), *view->GetAppData());
        wxMilliSleep(3);  // the next selection gets a later stamp
    }
    void Command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        view->ProcessEvent(event);
    }
    bool Enabled(int id)
    {
        // A new wxUpdateUIEvent starts out disabled, so a true result means that a handler enabled
        // the command.
        wxUpdateUIEvent event(id);
        view->ProcessEvent(event);
        return event.GetEnabled();
    }
    static float CentreY(CItem* item)
    {
        const RectF b = item->GetBounds(false);
        return b.Y + b.Height / 2;
    }
    static float CentreX(CItem* item)
    {
        const RectF b = item->GetBounds(false);
        return b.X + b.Width / 2;
    }
};

TEST_F(MapViewAlign, VerticalCentersMovesTheSecondIslandOntoTheFirstsCentreLine)
{
    // The centre lines lie at 0 + 10 / 2 = 5 and 100 + 30 / 2 = 115, so the second island has to
    // move by 5 - 115 = -110.
    CLandmassItem* first = AddIsland(RectF(100, 0, 100, 10));
    CLandmassItem* second = AddIsland(RectF(300, 100, 100, 30));
    SelectIsland(first);
    SelectIsland(second);
    const float top = second->GetBounds(false).Y;
    const float firstTop = first->GetBounds(false).Y;
    ASSERT_TRUE(Enabled(8044));
    Command(8044);
    EXPECT_NEAR(second->GetBounds(false).Y - top, -110.0f, 0.01);
    EXPECT_NEAR(CentreY(second), CentreY(first), 0.01);
    EXPECT_EQ(first->GetBounds(false).Y, firstTop) << "the reference stays";
    EXPECT_EQ(doc->GetUndoString(), "Undo Align Selection");
}

TEST_F(MapViewAlign, LeftMeetsTheBaseChildSelectedBeforeTheIsland)
{
    // The child is selected through its parent and the island by itself. The pause gives the child
    // the earlier stamp, so it is the reference and the island goes from x = 300 to 40.
    CItem* feature = AddChild(ITEM_REGION, RectF(40, 400, 40, 40));
    base->AddItemToSelection(feature, PointF(60, 420), *view->GetAppData(), true);
    wxMilliSleep(3);
    CLandmassItem* island = AddIsland(RectF(300, 100, 100, 100));
    SelectIsland(island);
    Command(8040);
    EXPECT_NEAR(island->GetBounds(false).X, feature->GetBounds(false).X, 0.01);
}

TEST_F(MapViewAlign, OneItemDisablesTheAlignmentsButNotTheCentring)
{
    // Of these ids, 8040 to 8045 align and need two items, while 8047 to 8050 centre and need one.
    for (int id = 8040; id <= 8050; ++id) {
        if (id != 8046) {
            EXPECT_FALSE(Enabled(id)) << "nothing selected: " << id;
        }
    }
    CItem* child = AddChild(ITEM_REGION, RectF(100, 100, 40, 20));
    base->AddItemToSelection(child, PointF(120, 110), *view->GetAppData(), true);
    for (int id = 8040; id <= 8045; ++id)
        EXPECT_FALSE(Enabled(id)) << id;
    for (int id = 8047; id <= 8050; ++id)
        EXPECT_TRUE(Enabled(id)) << id;
    // a door selected first disables all ten
    view->DeselectAllItems(false, false, nullptr);
    CItem* door = AddChild(ITEM_DOOR_WINDOW, RectF(300, 100, 20, 20));
    base->AddItemToSelection(door, PointF(310, 110), *view->GetAppData(), true);
    // The child joins second, so two items are selected and the count alone would allow aligning.
    // The door's place as reference is what disables the commands.
    base->AddItemToSelection(child, PointF(120, 110), *view->GetAppData(), true);
    ASSERT_EQ(view->GetFirstSelectedItem(), door);
    for (int id = 8040; id <= 8050; ++id) {
        if (id != 8046) {
            EXPECT_FALSE(Enabled(id)) << "door first: " << id;
        }
    }
}

TEST_F(MapViewAlign, CentringASingleChildPutsItsCentroidOnTheMapCentreLine)
{
    // The child's centre is (120, 110). The first command changes x alone, to 400, and the second
    // takes y to 300.
    CItem* child = AddChild(ITEM_REGION, RectF(100, 100, 40, 20));
    base->AddItemToSelection(child, PointF(120, 110), *view->GetAppData(), true);
    const float y = CentreY(child);
    Command(8047);
    EXPECT_NEAR(CentreX(child), 400.0f, 1.0);
    EXPECT_NEAR(CentreY(child), y, 0.01) << "the other coordinate stays";
    EXPECT_EQ(doc->GetUndoString(), "Undo Center Selection");
    Command(8050);
    EXPECT_NEAR(CentreY(child), 300.0f, 0.5);
}

TEST_F(MapViewAlign, SeveralIslandsCentreTogetherByTheirCommonCentroid)
{
    CLandmassItem* a = AddIsland(RectF(100, 100, 100, 100));
    CLandmassItem* b = AddIsland(RectF(300, 100, 100, 100));
    SelectIsland(a);
    SelectIsland(b);
    // The centres are 150 and 350 with their mean at 250, so both islands move by 150, to 300 and
    // 500, and the gap stays 200.
    const float gap = CentreX(b) - CentreX(a);
    Command(8047);
    EXPECT_NEAR((CentreX(a) + CentreX(b)) / 2, 400.0f, 1.0);
    EXPECT_NEAR(CentreX(b) - CentreX(a), gap, 0.01) << "moved as one body";
}

TEST_F(MapViewAlign, CentringWithNothingSelectedRecordsNothing)
{
    AddChild(ITEM_REGION, RectF(100, 100, 40, 20));
    // The commands are sent although their update handlers would disable them, so the command
    // handlers themselves must cope with an empty selection.
    Command(8047);
    Command(8049);
    EXPECT_FALSE(doc->GetUpdateMgr()->CanUndo());
}

} // namespace
