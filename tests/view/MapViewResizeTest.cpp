// Map resize and crop: the anchor's offsets with halves truncated toward zero, the open-rectangle
// crop of landmasses and of the base landmass's children, and the grids and projection clamped to
// the new size, never widened.
#include "ViewCommandSupport.h"
#include "dialogs/newmap/MapCreationTypes.h"
#include "frame/EventRecord.h"
#include "frame/MainFrameEvents.h"
#include "view/overlays/GridOverlay.h"
#include "view/overlays/ProjectionOverlay.h"

using namespace Gdiplus;
using namespace viewtest;

namespace {

// Stands in for the main frame while a test runs: it notes the landmass position of each layer
// deletion and reports every event as handled. Tests must set it as the host's frame after Open
// and before the resize or crop they check.
class DeleteRecorder : public wxEvtHandler
{
public:
    bool ProcessEvent(wxEvent& event) override
    {
        // Other event types skip the decoding, and so does a deletion whose record is not a
        // CLayersItem, so the list holds only positions that were really read.
        if (event.GetEventType() == UWM_LAYERS_DELETE_ITEM)
            if (auto record = TakeEventRecord<CLayersItem>(event))
                landmasses.push_back(record->Get().GetLandmassPosition());
        // Runs for every event, decoded or not, because the receiver has to release the record an
        // event may carry.
        FreeEventRecord(event);
        return true;
    }
    std::vector<int> landmasses;
};

struct MapViewResize : MapViewFixture {
    CLandmassItem* AddIsland(RectF rect)
    {
        // Appended behind the base landmass, which sits at index 0, so the first island added is
        // index 1. The list holds raw pointers.
        auto* landmass = new CLandmassItem();
        landtest::SetRectCoast(*landmass, rect);
        landmass->AssignRenderBitmap(doc->NewBitmapHolder());
        doc->DocVarsGetPointer()->m_landmasses.push_back(landmass);
        return landmass;
    }
    // As the map set-up does: the new size first, then the resize.
    void Resize(wxSize to, ResizeDirection anchor)
    {
        // Copied before the size is overwritten. Read afterwards, it would equal the new size and
        // every anchor would give an offset of zero.
        const wxSize from = doc->DocVarsGetPointer()->m_mapProperties.m_size;
        doc->DocVarsGetPointer()->m_mapProperties.m_size = to;
        view->ResizeMap(from, to, anchor);
    }
    std::vector<CLandmassItem*>& Landmasses() { return doc->DocVarsGetPointer()->m_landmasses; }
    DeleteRecorder deletes;
};

TEST_F(MapViewResize, AnchorOffsetsHalveTowardZero)
{
    // Each row holds the change in size, the anchor and the shift expected of the items. With -5
    // by -5 at RESIZE_BOTTOM_MIDDLE, x gets half of -5, which is -2.5 cut to -2 rather than -3,
    // and y gets the full -5. The row with direction 9 expects no shift at all.
    const struct {
        int dw, dh;
        ResizeDirection anchor;
        float ox, oy;
    } cases[] = {
        {101, 0, RESIZE_CENTER, 50, 0},        {-101, 0, RESIZE_CENTER, -50, 0},
        {100, 60, RESIZE_TOP_LEFT, 0, 0},      {-5, -5, RESIZE_BOTTOM_MIDDLE, -2, -5},
        {40, 30, RESIZE_BOTTOM_RIGHT, 40, 30}, {40, 31, RESIZE_MIDDLE_LEFT, 0, 15},
        {40, 30, ResizeDirection(9), 0, 0},
    };
    for (const auto& c : cases) {
        // Every row needs an untouched map, so the fixture is opened and torn down inside the
        // loop. GoogleTest calls TearDown once more after the body, which it must tolerate.
        Open();
        GetViewHost().frame = &deletes;
        // Placed so that no row pushes the island out: the largest shift to the left, 50, still
        // leaves its coast starting at x = 50.
        CLandmassItem* island = AddIsland(RectF(100, 100, 60, 40));
        CItem* child = AddChild(ITEM_REGION, RectF(120, 150, 20, 20));
        const RectF was = island->GetBounds(false), childWas = child->GetBounds(false);
        Resize(wxSize(mapSize.x + c.dw, mapSize.y + c.dh), c.anchor);
        const RectF moved = island->GetBounds(false);
        EXPECT_NEAR(was.X + c.ox, moved.X, 0.01) << c.anchor << " " << c.dw;
        EXPECT_NEAR(was.Y + c.oy, moved.Y, 0.01) << c.anchor << " " << c.dh;
        EXPECT_NEAR(childWas.X + c.ox, child->GetBounds(false).X, 0.01) << "children move with their landmass";
        EXPECT_EQ(nullptr, view->GetFirstSelectedItem()) << "nothing selected after";
        TearDown();
    }
}

TEST_F(MapViewResize, CropKeepsWhatOverlapsTheOpenMapRectangle)
{
    Open();
    GetViewHost().frame = &deletes;
    // the bounds of a landmass reach beyond its coast by a margin
    CLandmassItem* inside = AddIsland(RectF(-50, 10, 50, 40));
    // A probe island measures the margin instead of assuming it. If its bounds started at -53 for
    // a coast starting at -50, the margin would be 3.
    const float margin = -50 - inside->GetBounds(false).X;
    // The list still points at the deleted probe until the next line drops the entry, so nothing
    // may walk the landmasses in between.
    delete inside;
    Landmasses().pop_back();
    inside = AddIsland(RectF(-50 + margin - 0.5f, 10, 50, 40));  // bounds end just right of x = 0
    ASSERT_GT(inside->GetBounds(false).GetRight(), 0.0f);
    AddIsland(RectF(400 + margin, 10, 60, 40));                    // bounds start at x = W
    AddIsland(RectF(100, -40 - margin, 60, 40));                   // bounds end at y = 0
    // Both islands must touch the map's edge exactly for the test to mean anything: bounds that
    // only share an edge with the open rectangle count as outside.
    ASSERT_FLOAT_EQ(400.0f, Landmasses()[2]->GetBounds(false).X);
    ASSERT_FLOAT_EQ(0.0f, Landmasses()[3]->GetBounds(false).GetBottom());
    // This child starts at 420, wholly beyond the width of 400. The next spans 390 to 410, so it
    // straddles the edge and is kept whole.
    AddChild(ITEM_REGION, RectF(420, 20, 20, 20));
    CItem* kept = AddChild(ITEM_REGION, RectF(390, 20, 20, 20));
    view->CropMapItems(mapSize);
    ASSERT_EQ(2u, Landmasses().size());
    EXPECT_EQ(inside, Landmasses()[1]);
    EXPECT_TRUE(Landmasses()[0]->IsBaseLandmass());
    ASSERT_EQ(1u, base->lists[ITEM_REGION].size());
    EXPECT_EQ(kept, base->lists[ITEM_REGION][0]);
    Pump();
    // The higher position is reported first. Removing 3 before 2 leaves the lower position valid
    // for a receiver that deletes its rows one by one.
    EXPECT_EQ((std::vector<int>{3, 2}), deletes.landmasses);
}

TEST_F(MapViewResize, ShrinkingToHalfRemovesTheRightHalfButNeverTheBase)
{
    Open();
    CLandmassItem* left = AddIsland(RectF(20, 20, 100, 100));
    AddIsland(RectF(260, 20, 100, 100));
    AddChild(ITEM_REGION, RectF(300, 150, 30, 30));
    CItem* near = AddChild(ITEM_REGION, RectF(50, 150, 30, 30));
    // A top left anchor shifts nothing, so the new edge at x = 200 decides alone: the island at
    // 260 and the region at 300 go, while the island ending at 120 stays.
    Resize(wxSize(200, 300), RESIZE_TOP_LEFT);
    ASSERT_EQ(2u, Landmasses().size());
    EXPECT_EQ(left, Landmasses()[1]);
    ASSERT_EQ(1u, base->lists[ITEM_REGION].size());
    EXPECT_EQ(near, base->lists[ITEM_REGION][0]);

    // far smaller, anchored elsewhere: the base landmass stays
    Resize(wxSize(50, 50), RESIZE_BOTTOM_RIGHT);
    // Only a lower bound, because this step is about the base landmass alone. The assertion also
    // guards the access to index 0 below.
    ASSERT_GE(Landmasses().size(), 1u);
    EXPECT_TRUE(Landmasses()[0]->IsBaseLandmass());
}

TEST_F(MapViewResize, GridsAndProjectionAreClampedNeverWidened)
{
    Open();
    // Against the later size of 300 by 200, the first grid is too large both ways, the second only
    // in width and the third not at all.
    CGridOptions big, wide, small;
    big.SetVariableGridOptions(wxSize(380, 290));
    wide.SetVariableGridOptions(wxSize(380, 100));
    small.SetVariableGridOptions(wxSize(50, 50));
    view->SetAllGridOptions({big, wide, small}, true, false);
    CProjectionOptions projection = doc->DocVarsGetPointer()->m_projectionOptions;
    projection.projWidth = 350;
    view->SetProjectionOverlayOptions(projection, false);
    // Taken after the grids and projection are set, so that any undo step found later could only
    // come from the resize.
    doc->CreateDocVarsBaseline(10);

    Resize(wxSize(300, 200), RESIZE_CENTER);
    const std::vector<CGridOptions> grids = view->GetAllGridOptions();
    EXPECT_EQ(wxSize(300, 200), wxSize(grids[0].width, grids[0].height)) << "both dimensions";
    EXPECT_EQ(wxSize(300, 100), wxSize(grids[1].width, grids[1].height));
    EXPECT_EQ(wxSize(50, 50), wxSize(grids[2].width, grids[2].height));
    // The clamped options must reach the view's overlay and the document's own copy too, not just
    // the list the view returns.
    EXPECT_EQ(300, view->GetGridOverlay()->GetGridOverlayOptions(0).width);
    EXPECT_EQ(200, doc->m_gridOverlay.GetGridOverlayOptions(0).height);
    EXPECT_EQ(300, doc->DocVarsGetPointer()->m_projectionOptions.projWidth);
    EXPECT_EQ(300, view->GetProjectionOverlay()->GetProjectionOverlayOptions().projWidth);
    EXPECT_EQ(0, UndoAll(doc.get())) << "the caller records the step";

    // The new size would hold the original 380 and 350 again, yet the values stay at 300: growing
    // the map does not bring back what an earlier clamp took.
    Resize(wxSize(900, 800), RESIZE_CENTER);
    EXPECT_EQ(300, view->GetAllGridOptions()[0].width);
    EXPECT_EQ(300, doc->DocVarsGetPointer()->m_projectionOptions.projWidth);
}

} // namespace
