// The points-edit tool bar's fractal actions reach the current map through the main frame:
// "Remove Fractal" straightens a selected island; an action event of another tool bar's kind is
// ignored.
#include "FrameDriving.h"
#include "items/landmass/LandmassTestSupport.h"

namespace {

using namespace Gdiplus;

int PointCount(CItem* item)
{
    return item->GetItemPath()->GetPointCount();
}

TEST_F(MapFrameFixture, RemoveFractalActionStraightensTheSelectedIslandAndOtherKindsAreIgnored)
{
    CMainFrameWx* frame = MakeMapFrame();
    CVizOdirazaDoc* doc = NewBlankMap(frame, 1200, 900, 1);
    ASSERT_NE(doc, nullptr);
    CVLTView* view = frame->GetCurrentView();
    ASSERT_NE(view, nullptr);

    auto* island = new CLandmassItem();
    landtest::SetFractalCoast(*island, 300, 200, 300);
    island->AssignRenderBitmap(doc->NewBitmapHolder());
    island->SetItemID(CItem::GetNewUniqueID());
    doc->DocVarsGetPointer()->m_landmasses.push_back(island);
    island->SetSelected(true, PointF(450, 350), *view->GetAppData());
    ASSERT_TRUE(island->IsSelected());
    const int fractal = PointCount(island);
    ASSERT_GT(fractal, 20);
    const wxString before = doc->GetUndoString();

    // the same action under another tool bar's kind: nothing
    wxCommandEvent other(UWM_TOOLBAR_ACTION, 0);
    other.SetInt(2);
    other.SetExtraLong(39);
    frame->GetEventHandler()->AddPendingEvent(other);
    PumpFor(100);
    EXPECT_EQ(fractal, PointCount(island));
    EXPECT_EQ(before, doc->GetUndoString());

    // "Remove Fractal" as the points-edit tool bar posts it
    wxCommandEvent remove(UWM_TOOLBAR_ACTION, 0);
    remove.SetInt(2);
    remove.SetExtraLong(40);
    frame->GetEventHandler()->AddPendingEvent(remove);
    PumpUntil([&] { return PointCount(island) != fractal; }, 3000);
    EXPECT_LE(PointCount(island), 6);
    EXPECT_EQ("Undo Regenerate Segment Landmass", doc->GetUndoString());
    MaybeScreenshot("remove-fractal");
}

} // namespace
