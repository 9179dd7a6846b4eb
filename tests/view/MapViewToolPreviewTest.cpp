// The preview paint of the items being drawn: which tool items show (by the main frame's settings
// of their tools and their kinds' own tests), each drawn by its own class, and the grid cells
// shaded under the next segment while snapping to cell centres.
#include "ViewTestSupport.h"
#include "items/annotation/FeatureItem.h"
#include "items/annotation/MeasureToolItem.h"
#include "items/annotation/ShapeItem.h"
#include "items/dungeon/fixtures/StairsItem.h"
#include "view/overlays/GridOverlay.h"

using namespace Gdiplus;
using namespace viewtest;

namespace {

const PointF kUnset(-1.0f, -1.0f);

struct MapViewToolPreview : MapViewFixture {
    // Paints the items being drawn over the whole map and returns what the paint left in the dirty
    // region: the preview area of the last item shown, and the cells it shaded.
    RectF PaintPreview()
    {
        view->AddToDirtyRegion(RectF(0, 0, REAL(mapSize.GetWidth()), REAL(mapSize.GetHeight())));
        view->TriggerScreenUpdate(SCREEN_UPDATE_TEMP_ITEM, nullptr, kUnset);
        return view->GetDirtyBounds();
    }
    bool Shown() { return PaintPreview().Width > 0.0f; }
};

TEST_F(MapViewToolPreview, FixedSizeStampFollowsTheCursorByTheFramesShapeSettings)
{
    Open();
    GetViewHost().advancedSettings.centerZoomedOut = false;
    view->TriggerScreenUpdate(SCREEN_UPDATE_FULL, nullptr, kUnset);
    const wxImage before = WindowPixels();
    CShapeToolSettings& tool = GetViewHost().tools.shape;
    tool.PenType = PEN_SHAPE;
    tool.FixedSize = true;
    tool.ShapeKind = 0;
    tool.FixedWidth = 80;
    tool.FixedHeight = 40;
    auto* shape = dynamic_cast<CShapeItem*>(view->GetToolItem(ITEM_SHAPE));
    ASSERT_NE(nullptr, shape);
    shape->SetToolSettings(&tool);
    // Before the first click: only the cursor is known.
    shape->previewPoint = PointF(200, 150);
    ASSERT_EQ(0, shape->GetNumberPoints());
    const RectF area = PaintPreview();
    EXPECT_GT(area.Width, 60.0f);
    EXPECT_LT(area.Width, 140.0f);
    EXPECT_TRUE(area.Contains(PointF(200, 150)));
    // The stamp shows on the window inside its area and nowhere else.
    const wxImage shown = WindowPixels([&] { PaintPreview(); });
    int inside = 0, outside = 0;
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x) {
            const bool changed = !Near(shown, x, y, (before.GetRed(x, y) << 16) | (before.GetGreen(x, y) << 8) |
                                                        before.GetBlue(x, y), 12);
            if (changed)
                (area.Contains(PointF(REAL(x), REAL(y))) ? inside : outside) += 1;
        }
    EXPECT_GT(inside, 100);
    EXPECT_EQ(0, outside);
    // "Fixed Size" off in the frame's settings: no stamp before the first click, whatever the
    // item's own copy of the settings says.
    tool.FixedSize = false;
    EXPECT_FALSE(Shown());
}

TEST_F(MapViewToolPreview, KindsShowByTheirOwnTests)
{
    Open();
    view->TriggerScreenUpdate(SCREEN_UPDATE_FULL, nullptr, kUnset);
    CViewHost& host = GetViewHost();
    // Nothing started: nothing shown.
    EXPECT_FALSE(Shown());

    // A path label whose guide is being drawn shows while the label tool places path labels,
    // and not under the point setting while its guide is unfinished.
    CLabelItem* label = view->GetLabelToolItem();
    host.tools.label.LabelKind = LABEL_TYPE_PATH;
    label->SetToolSettings(&host.tools.label);
    label->AddPoint(PointF(50, 50));
    label->previewPoint = PointF(150, 80);
    EXPECT_TRUE(Shown());
    host.tools.label.LabelKind = LABEL_TYPE_POINT;
    EXPECT_FALSE(Shown());
    view->ResetToolItems(false);

    // A feature along a path shows only while the feature tool is the current tool.
    CFeatureItem* feature = view->GetFeatureToolItem();
    feature->SetFeatureType(FEATURE_TYPE_PATH);
    feature->startingPoint = PointF(60, 60);
    feature->previewPoint = PointF(160, 100);
    host.appData.m_nToolSubType = TOOL_SELECT;
    EXPECT_FALSE(Shown());
    host.appData.m_nToolSubType = TOOL_FEATURE;
    const RectF path = PaintPreview();
    EXPECT_TRUE(path.Contains(PointF(110, 80))) << path.X << " " << path.Width;
    // A single feature is the artwork preview's, not this paint's.
    feature->SetFeatureType(FEATURE_TYPE_SINGLE);
    EXPECT_FALSE(Shown());
    host.appData.m_nToolSubType = TOOL_SELECT;
    view->ResetToolItems(false);

    // The measure tool's line, started, shows with its readout.
    CItem* measure = view->GetToolItem(ITEM_MEASURE_TOOL);
    if (measure == nullptr)
        measure = doc->GetToolItem(ITEM_MEASURE_TOOL);
    ASSERT_NE(nullptr, dynamic_cast<CMeasureToolItem*>(measure));
    measure->startingPoint = PointF(40, 200);
    measure->previewPoint = PointF(240, 200);
    const RectF line = PaintPreview();
    EXPECT_LE(line.X, 40.0f);
    EXPECT_GE(line.X + line.Width, 240.0f);
    measure->startingPoint = kUnset;
    measure->previewPoint = kUnset;
    EXPECT_FALSE(Shown());
}

// Cells from (30, 40) to (260, 140) on a grid of 100-pixel cells.
struct CellCase {
    const char* name;
    ItemType kind;
    MapPenType framePen;   // the pen of the kind's tool in the main frame's settings
    StairType stairs;      // for the stairs row
    bool cells;
};

TEST_F(MapViewToolPreview, CellsUnderTheNextSegmentByKindAndPen)
{
    mapSize = wxSize(1000, 800);
    Open();
    CGridOptions grid;
    grid.gridType = GRID_TYPE_RECTANGLE;
    grid.width = 1000;
    grid.height = 800;
    grid.SetShow(true);
    view->GetGridOverlay()->SetAllGridOverlayOptions({grid});
    view->TriggerScreenUpdate(SCREEN_UPDATE_FULL, nullptr, kUnset);
    const CellCase cases[] = {
        // segment stairs and bridges shade their cells whatever the pen
        {"segment stairs", ITEM_STAIRS, PEN_BEZIER, STAIR_TYPE_SEGMENT, true},
        {"spiral stairs", ITEM_STAIRS, PEN_LINE, STAIR_TYPE_SPIRAL, false},
        {"bridge", ITEM_BRIDGE, PEN_BEZIER, STAIR_TYPE_SEGMENT, true},
        {"building", ITEM_BUILDING, PEN_LINE, STAIR_TYPE_SEGMENT, false},
        // the other kinds by the pen of their tool in the frame's settings
        {"region, line pen", ITEM_REGION, PEN_LINE, STAIR_TYPE_SEGMENT, true},
        {"region, Bezier pen", ITEM_REGION, PEN_BEZIER, STAIR_TYPE_SEGMENT, false},
    };
    for (const CellCase& c : cases) {
        SCOPED_TRACE(c.name);
        view->ResetToolItems(false);
        CItem* item = view->GetToolItem(c.kind);
        ASSERT_NE(nullptr, item);
        const ToolSubType tool = c.kind == ITEM_STAIRS   ? TOOL_STAIRS
                                 : c.kind == ITEM_BRIDGE ? TOOL_BRIDGE
                                 : c.kind == ITEM_REGION ? TOOL_REGION
                                                         : TOOL_BUILDING;
        CToolSettings* settings = view->GetToolSettingsOf(tool);
        ASSERT_NE(nullptr, settings);
        if (auto* stairs = dynamic_cast<CStairsItem*>(item)) {
            CStairsToolSettings own = GetViewHost().tools.stairs;
            own.StairKind = c.stairs;
            stairs->SetToolSettings(&own);
            stairs->SetStairType(c.stairs);
            stairs->AddPoint(PointF(30, 40));
        } else {
            item->startingPoint = PointF(30, 40);
        }
        item->previewPoint = PointF(260, 140);
        // The item's own pen is the line pen; the frame's decides.
        settings->PenType = c.framePen;
        view->SetGridSnap(0);
        const RectF plain = PaintPreview();
        view->SetGridSnap(1);
        const RectF snapped = PaintPreview();
        if (c.cells) {
            EXPECT_LE(snapped.X, 1.0f);
            EXPECT_GE(snapped.X + snapped.Width, 299.0f);
            EXPECT_GE(snapped.Y + snapped.Height, 199.0f);
        } else {
            EXPECT_EQ(plain.X, snapped.X);
            EXPECT_EQ(plain.Width, snapped.Width);
            EXPECT_EQ(plain.Height, snapped.Height);
        }
        // The command key held shades no cells.
        GetViewHost().appData.m_bCtrlDown = true;
        const RectF held = PaintPreview();
        GetViewHost().appData.m_bCtrlDown = false;
        EXPECT_EQ(plain.Width, held.Width);
        settings->PenType = PEN_LINE;
    }
    view->ResetToolItems(false);
}

} // namespace

// The creation tools build in the document's tool items: the view keeps none of its own, so what
// it previews and clears is what the document holds.
TEST_F(MapViewToolPreview, TheViewWorksInTheDocumentsToolItems)
{
    Open();
    for (ItemType kind : TempItemOrder()) {
        SCOPED_TRACE(int(kind));
        EXPECT_NE(nullptr, doc->GetToolItem(kind));
        EXPECT_EQ(doc->GetToolItem(kind), view->GetToolItem(kind));
    }
    EXPECT_EQ(doc->GetToolItem(ITEM_FEATURE), view->GetFeatureToolItem());
    EXPECT_EQ(doc->GetToolItem(ITEM_LABEL), view->GetLabelToolItem());

    // A measurement under way in the document's item is cleared with the other tool items.
    auto* measure = dynamic_cast<CMeasureToolItem*>(doc->GetToolItem(ITEM_MEASURE_TOOL));
    ASSERT_NE(nullptr, measure);
    measure->AddPoint(PointF(10, 10));
    measure->AddPoint(PointF(90, 40));
    ASSERT_GT(measure->GetNumberPoints(), 0);
    view->ResetToolItems(false);
    EXPECT_EQ(0, measure->GetNumberPoints());
}
