// Copy Properties, Paste Properties and Set Tool Properties: the properties clipboard without the
// name (nor a feature's artwork, nor a link's file), the segment-width rule, the canvas with
// nothing selected, one undo step per paste, and the tools' records.
#include "ViewCommandSupport.h"
#include "items/annotation/FeatureItem.h"
#include "items/overland/RoadItem.h"
#include "properties/annotation/FeatureProperties.h"
#include "properties/annotation/LabelProperties.h"
#include "properties/overland/RoadProperties.h"

using namespace Gdiplus;
using namespace viewtest;

namespace {

// A road whose selected segment a test may choose.
class PickRoad : public CRoadItem
{
public:
    // Takes over a finished road by copying it, because landtest::MakeChild hands back a plain
    // item that has no Pick.
    explicit PickRoad(const CRoadItem& source) : CRoadItem(source) {}
    void Pick(int segment) { selectedSegment = segment; }
};

// The tests drive the view by command id: 8031 copies the selected item's properties, 8032 pastes
// them and 8033 hands them to the tool's record. Copied() then shows what the first one left
// behind.
struct MapViewPropsClipboard : MapViewFixture {
    // Selects by the child's bounds and adds to what is selected already: Enabling relies on that
    // to get two items, and the paste test deselects first to avoid it.
    void Select(CItem* child) { base->SelectChildren(child->GetBounds(false), PointF(-1, -1), true); }
    // Builds a road with the given segment widths and leaves it selected, with the chosen segment
    // picked. The item from MakeChild is only a source for the copy and is deleted; the copy goes
    // into the base's road list. The recorded size 3 is none of the widths used, so a copied 3 can
    // only be the record's own.
    PickRoad* Road(RectF rect, std::vector<int> widths, int segment)
    {
        CItem* made = landtest::MakeChild(ITEM_ROAD, rect);
        auto* road = new PickRoad(*static_cast<CRoadItem*>(made));
        delete made;
        road->AssignRenderBitmap(doc->NewBitmapHolder());
        road->SetPathStartWidths(widths);
        static_cast<CRoadProperties*>(road->GetProperties())->m_size = 3;
        base->lists[ITEM_ROAD].push_back(road);
        // selecting clears the segment: picked after
        Select(road);
        road->Pick(segment);
        return road;
    }
    // Handed out as the base type; callers dynamic_cast it, which also checks that the copy is of
    // the expected kind.
    CItemProperties* Copied() { return GetViewHost().propertiesClipboard.GetLast(); }
};

// A picked segment gives its own width: widths 8 and 4 with segment 0 copy as 8, and so do 4 and 8
// with segment 1. With none picked (-1), a single width of 12 copies as 12, while several widths
// leave the recorded 3. Only 4, 6, 4 without a pick is not uniform.
TEST_F(MapViewPropsClipboard, RoadsCopyBySegmentWidthRule)
{
    const struct {
        std::vector<int> widths;
        int segment;
        int size;  // -1: as recorded (3)
        bool uniform;
    } cases[] = {
        {{8, 4}, 0, 8, true},        {{4, 8}, 1, 8, true},         {{12}, -1, 12, true},
        {{4, 4, 4}, -1, -1, true},   {{4, 6, 4}, -1, -1, false},

    };
    for (const auto& c : cases) {
        Open();
        Road(RectF(60, 60, 120, 80), c.widths, c.segment);
        Command(view.get(), 8031);
        auto* copy = dynamic_cast<CRoadProperties*>(Copied());
        ASSERT_NE(nullptr, copy);
        EXPECT_EQ(c.size < 0 ? 3 : c.size, copy->m_size) << c.widths.size() << " " << c.segment;
        EXPECT_EQ(c.uniform, copy->m_uniformSize) << c.widths.size() << " " << c.segment;
        EXPECT_EQ(0u, copy->m_name.m_flags & CPropertyName::FLAG_NAME) << "a paste never renames";
        // Closes this case's map before the next Open(); the framework calls TearDown once more
        // after the loop, so it has to bear being called twice.
        TearDown();
    }
}

TEST_F(MapViewPropsClipboard, PastedLabelKeepsItsNameAndRecordsOneStep)
{
    Open();
    CItem* from = AddChild(ITEM_LABEL, RectF(40, 40, 60, 20));
    CItem* to = AddChild(ITEM_LABEL, RectF(200, 150, 60, 20));
    from->GetProperties()->m_name.SetName("Alpha");
    to->GetProperties()->m_name.SetName("Beta");
    // a look of its own, so that the paste changes the second label
    static_cast<CLabelProperties*>(from->GetProperties())->SetOpacity(60);
    Select(from);
    Command(view.get(), 8031);
    // Without this both labels would be selected, and the paste is meant for the second alone.
    view->DeselectAllItems(false, false, nullptr);
    Select(to);
    // Taken once both labels are set up, so that the single step UndoAll counts is the paste.
    doc->CreateDocVarsBaseline(10);
    EXPECT_TRUE(Update(view.get(), 8032).enabled);
    Command(view.get(), 8032);
    EXPECT_EQ("Beta", to->GetProperties()->m_name.GetName());
    EXPECT_EQ(60, static_cast<CLabelProperties*>(to->GetProperties())->GetOpacity());
    EXPECT_EQ("Undo Change Label", doc->GetUndoString());
    EXPECT_EQ(1, UndoAll(doc.get()));
}

TEST_F(MapViewPropsClipboard, FeatureCopyLeavesTheArtworkOut)
{
    Open();
    CItem* feature = AddChild(ITEM_FEATURE, RectF(40, 40, 30, 30));
    Select(feature);
    Command(view.get(), 8031);
    auto* copy = dynamic_cast<CFeatureProperties*>(Copied());
    ASSERT_NE(nullptr, copy);
    // Only the flag is looked at: a cleared FLAG_IMAGE marks the artwork as not part of the copied
    // record.
    EXPECT_EQ(0u, copy->m_flags & CFeatureProperties::FLAG_IMAGE);
}

TEST_F(MapViewPropsClipboard, NothingSelectedCopiesAndPastesTheCanvas)
{
    Open();
    auto setColour = [&](ARGB colour) {
        CCanvasProperties canvas = doc->DocVarsGetPointer()->m_canvas.GetProperties();
        canvas.m_fill.SetColor(Color(colour));
        view->SetCanvasProperties(&canvas, false);
    };
    setColour(0xFF112233);
    EXPECT_TRUE(Update(view.get(), 8031).enabled);
    Command(view.get(), 8031);
    ASSERT_NE(nullptr, dynamic_cast<CCanvasProperties*>(Copied()));
    // A different colour between copy and paste; otherwise the canvas would show 0xFF112233
    // whether or not the paste did anything.
    setColour(0xFF445566);
    doc->CreateDocVarsBaseline(10);
    // another edit came between: the paste's canvas change is a step of its own
    doc->SetCummulativeUpdateItemType(ITEM_NONE);
    EXPECT_TRUE(Update(view.get(), 8032).enabled);
    Command(view.get(), 8032);
    EXPECT_EQ(Color(0xFF112233).GetValue(),
              doc->DocVarsGetPointer()->m_canvas.GetProperties().m_fill.GetColor().GetValue());
    EXPECT_EQ("Undo Change Map", doc->GetUndoString());
}

TEST_F(MapViewPropsClipboard, Enabling)
{
    Open();
    // Expects the host's properties clipboard to be empty when the test begins, so it comes before
    // any copying.
    EXPECT_FALSE(Update(view.get(), 8032).enabled) << "nothing copied";
    EXPECT_FALSE(Update(view.get(), 8033).enabled) << "nothing selected";
    CItem* a = AddChild(ITEM_REGION, RectF(40, 40, 30, 30));
    CItem* b = AddChild(ITEM_REGION, RectF(200, 150, 30, 30));
    Select(a);
    EXPECT_TRUE(Update(view.get(), 8031).enabled);
    EXPECT_TRUE(Update(view.get(), 8033).enabled);
    Select(b);
    EXPECT_FALSE(Update(view.get(), 8031).enabled) << "two items";
    EXPECT_FALSE(Update(view.get(), 8033).enabled);
}

// Unlike Copy Properties, this keeps the name: "Highway" arrives in the document's default road
// record.
TEST_F(MapViewPropsClipboard, SetToolPropertiesChangesOnlyTheToolsRecord)
{
    Open();
    CItem* road = AddChild(ITEM_ROAD, RectF(60, 60, 120, 80));
    road->GetProperties()->m_name.SetName("Highway");
    Select(road);
    doc->CreateDocVarsBaseline(10);
    Command(view.get(), 8033);
    EXPECT_EQ("Highway", doc->m_defaultRecords.m_road.m_name.GetName()) << "the whole record, name included";
    // No step to undo, since the tool's record changes and the map does not.
    EXPECT_EQ(0, UndoAll(doc.get()));
    EXPECT_EQ("Highway", road->GetProperties()->m_name.GetName());
}

} // namespace
