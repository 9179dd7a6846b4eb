// Property edits sent to the main frame as a panel sends them ("UWM_PROPERTIES_CHANGE",
// "UWM_NAME_CHANGE") and applied by the map view: one undo step per run of edits of one kind on
// one selection.
#include "FrameDriving.h"
#include "items/landmass/LandmassTestSupport.h"
#include "properties/map/CanvasProperties.h"
#include "view/PropertiesEventRecord.h"

using namespace Gdiplus;

namespace {

// Each test starts from a fresh 800 by 600 map in a real main frame, puts items straight into the
// document's lists, selects some and sends edited property records as command events. The frame
// handles an event before Send returns, so a test can check the item, the undo label and the step
// count on the next line. Items put in by Add are not undo steps until Baseline records them.
// Tests that count steps from zero therefore leave Baseline out, and those that look at what lies
// beneath an edit call it first.
class PropertyEdits : public MapFrameFixture
{
protected:
    void SetUp() override
    {
        MapFrameFixture::SetUp();
        frame = MakeMapFrame();
        doc = NewBlankMap(frame, 800, 600);
        ASSERT_NE(doc, nullptr);
        view = dynamic_cast<CVLTView*>(wxDocManager::GetDocumentManager()->GetCurrentView());
        ASSERT_NE(view, nullptr);
    }

    CLandmassItem* Base() { return doc->DocVarsGetPointer()->m_landmasses.front(); }

    // The new item goes into the front landmass's list for its kind and nothing is recorded for
    // undo. The pointer returned is the one in that list, so the caller must not delete it.
    CItem* Add(ItemType kind, RectF rect)
    {
        CItem* child = landtest::MakeChild(kind, rect);
        child->AssignRenderBitmap(doc->NewBitmapHolder());
        Base()->lists[kind].push_back(child);
        return child;
    }

    void Select(CItem* child)
    {
        view->DeselectAllItems(false, false, nullptr);
        doc->SetCummulativeUpdateItemType(ITEM_NONE);  // as every selection change does
        // Selection goes by rectangle, here the child's own bounds, so tests with several items
        // place them well apart. The check below ends only this helper on failure; the calling
        // test runs on.
        Base()->SelectChildren(child->GetBounds(false), PointF(-1, -1), true);
        ASSERT_TRUE(child->IsSelected());
    }

    // What a panel does: the record with its kind, sent to the frame with the selected ids.
    void Send(CItemProperties& record, wxEventType type = UWM_PROPERTIES_CHANGE)
    {
        // The ids, the record reference and the event are locals whose addresses travel with the
        // event. That holds because ProcessEvent runs the handlers before it returns; a queued
        // event would outlive them.
        std::vector<int> ids = view->GetVectorSelectedIDs();
        CPropertiesRecordRef ref(&record);
        wxCommandEvent event(type, 0);
        event.SetInt(int(record.GetItemType()));
        event.SetEventObject(&ref);
        event.SetClientData(&ids);
        frame->GetEventHandler()->ProcessEvent(event);
        EXPECT_EQ(event.GetEventObject(), &ref) << "the panel's record stays the panel's";
    }

    // The items added so far recorded as one step, as their insertion does.
    void Baseline() { doc->DocVarsUpdate(UNDO_TARGET_MAP, UNDO_ACTION_ADD, RectF(0, 0, 800, 600), {}); }

    // Undoes every step; how many there were.
    int UndoAll()
    {
        int steps = 0;
        // The cap of 20 ends the loop even if CanUndo never turns false, so a broken undo shows as
        // a wrong count and not as a hang.
        while (doc->GetUpdateMgr()->CanUndo() && steps < 20) {
            doc->DocVarsUndo();
            ++steps;
        }
        return steps;
    }

    // Looks the river up in the document on each call, so a check after an undo reads whatever
    // item the list holds by then. The index is not checked: a river must have been added.
    CRiverItem* River(int i = 0) { return static_cast<CRiverItem*>(Base()->lists[ITEM_RIVER][size_t(i)]); }

    CMainFrameWx* frame = nullptr;
    CVizOdirazaDoc* doc = nullptr;
    CVLTView* view = nullptr;
};

TEST_F(PropertyEdits, ARunOfRiverEditsIsOneChangeStepOverBothRectangles)
{
    CItem* river = Add(ITEM_RIVER, RectF(100, 100, 200, 100));
    Baseline();
    Select(river);
    const Color original = River()->properties.m_fill.GetColor();

    // The record is a copy, so changing it leaves the item as it is until Send.
    CRiverProperties record = River()->properties;
    record.m_fill.SetColor(Color(255, 10, 200, 30));
    Send(record);
    const RectF first = doc->DocVarsGetPointer()->GetUndoRedoParams().dirty;
    record.m_size = record.m_endSize = 60;  // wider: the second change reaches further
    Send(record);
    EXPECT_EQ(doc->GetUndoString(), "Undo Change River");
    EXPECT_EQ(River()->properties.m_size, 60);
    const RectF both = doc->DocVarsGetPointer()->GetUndoRedoParams().dirty;
    EXPECT_TRUE(both.Contains(first));
    // Contains would also accept two equal rectangles; the larger area shows that widening from 10
    // to 60 made the step's rectangle grow.
    EXPECT_GT(both.Width * both.Height, first.Width * first.Height);

    doc->DocVarsUndo();
    EXPECT_EQ(doc->GetUndoString(), "Undo Add Map") << "one step for the run";
    EXPECT_EQ(River()->properties.m_fill.GetColor().GetValue(), original.GetValue());
    EXPECT_EQ(River()->properties.m_size, 10);
}

TEST_F(PropertyEdits, ARoadEditOrASelectionChangeBetweenStartsANewStep)
{
    CItem* river = Add(ITEM_RIVER, RectF(100, 100, 200, 100));
    CItem* road = Add(ITEM_ROAD, RectF(400, 300, 200, 100));
    // With no Baseline, the count at the end covers the edits alone: river, road, then two river
    // edits in a row, so four sends make 3 steps.
    Select(river);
    CRiverProperties wet = River()->properties;
    wet.m_fill.SetColor(Color(255, 0, 0, 200));
    Send(wet);
    Select(road);
    CRoadProperties dry = static_cast<CRoadItem*>(road)->properties;
    dry.m_fill.SetColor(Color(255, 90, 60, 0));
    Send(dry);
    Select(river);
    wet.m_fill.SetColor(Color(255, 0, 0, 100));
    Send(wet);
    // the same selection, the same kind: continues the step
    wet.m_fill.SetColor(Color(255, 0, 0, 50));
    Send(wet);
    EXPECT_EQ(UndoAll(), 3);
}

TEST_F(PropertyEdits, ANameOnlyEditRecordsChangeNameAndTheNextEditStartsANewStep)
{
    CItem* river = Add(ITEM_RIVER, RectF(100, 100, 200, 100));
    Select(river);
    CRiverProperties record = River()->properties;
    record.m_name.SetName("Ford");
    Send(record);
    EXPECT_EQ(doc->GetUndoString(), "Undo Change Name River");
    EXPECT_EQ(River()->properties.m_name.GetName(), "Ford");
    EXPECT_EQ(doc->GetCummulativeUpdateItemType(), ITEM_NONE);
    // The record still holds "Ford", which the item now has too, so only the fill differs and the
    // step is labelled as a change of the river, not of its name.
    record.m_fill.SetColor(Color(255, 1, 2, 3));
    Send(record);
    EXPECT_EQ(doc->GetUndoString(), "Undo Change River");
    EXPECT_EQ(UndoAll(), 2);
}

TEST_F(PropertyEdits, NothingSelectedChangesOnlyTheDefaults)
{
    // Added but never selected, so Send passes an empty id list and this river must keep its
    // colour.
    CItem* river = Add(ITEM_RIVER, RectF(100, 100, 200, 100));
    const ARGB before = static_cast<CRiverItem*>(river)->properties.m_fill.GetColor().GetValue();
    CRiverProperties record = doc->m_defaultRecords.m_river;
    record.m_fill.SetColor(Color(255, 7, 8, 9));
    Send(record);
    EXPECT_EQ(doc->m_defaultRecords.m_river.m_fill.GetColor().GetValue(), Color(255, 7, 8, 9).GetValue());
    // The view's tool item for rivers must take the new default as well as the document's record.
    auto* tool = static_cast<CRiverItem*>(view->GetToolItem(ITEM_RIVER));
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->properties.m_fill.GetColor().GetValue(), Color(255, 7, 8, 9).GetValue());
    EXPECT_EQ(River()->properties.m_fill.GetColor().GetValue(), before);
    EXPECT_FALSE(doc->GetUpdateMgr()->CanUndo());
}

TEST_F(PropertyEdits, ALockedLandmassRecordsNothing)
{
    auto* island = new CLandmassItem();
    landtest::SetRectCoast(*island, RectF(100, 100, 200, 150));
    island->AssignRenderBitmap(doc->NewBitmapHolder());
    // Send names its targets by id, so the island built here by hand gets one before it is
    // selected.
    island->SetItemID(4711);
    doc->DocVarsGetPointer()->m_landmasses.push_back(island);
    island->SetSelected(true, PointF(0, 0), *view->GetAppData());
    island->LockProperties(true);
    CLandmassProperties record = island->GetLandmassProperties();
    record.m_fill.SetColor(Color(255, 200, 0, 0));
    Send(record);
    EXPECT_FALSE(doc->GetUpdateMgr()->CanUndo());

    // The same record is sent again with only the lock removed, which shows that the lock alone
    // held back the first edit.
    island->LockProperties(false);
    Send(record);
    EXPECT_EQ(doc->GetUndoString(), "Undo Change Landmass");
    EXPECT_EQ(island->GetLandmassProperties().m_fill.GetColor().GetValue(), Color(255, 200, 0, 0).GetValue());
}

TEST_F(PropertyEdits, ChangeNameRenamesTheSelectedFeatures)
{
    auto* feature = static_cast<CFeatureItem*>(Add(ITEM_FEATURE, RectF(300, 200, 40, 40)));
    Select(feature);
    // Declared as the base record type, so the copy carries only what CItemProperties holds.
    CItemProperties name = feature->properties;
    name.m_name.SetName("Old Mill");
    Send(name, UWM_NAME_CHANGE);
    EXPECT_EQ(feature->properties.m_name.GetName(), "Old Mill");
    EXPECT_EQ(doc->GetUndoString(), "Undo Change Name Feature");
}

} // namespace

TEST_F(PropertyEdits, TheCanvasPanelsRecordReachesTheMapsCanvasAsOneMapChange)
{
    Baseline();
    CCanvasProperties record = doc->DocVarsGetPointer()->m_canvas.GetProperties();
    record.m_fill.SetColor(Color(255, 40, 50, 60));
    // Nothing is selected here either, yet unlike a river record this one changes the map itself
    // and adds an undo step.
    Send(record);
    EXPECT_EQ(doc->DocVarsGetPointer()->m_canvas.GetProperties().m_fill.GetColor().GetValue(),
              Color(255, 40, 50, 60).GetValue());
    EXPECT_EQ(doc->GetUndoString(), "Undo Change Map");
    // the same record again changes nothing and records nothing
    const int steps = doc->WeHaveUndosLeft();
    Send(record);
    EXPECT_EQ(doc->WeHaveUndosLeft(), steps);
}
