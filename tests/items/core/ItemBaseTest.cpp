// The item base: identity, copies, locks, light blocking, rotation normalisation and deletion
// through the base pointer.
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "items/ItemTestSupport.h"
#include "geometry/Angles.h"

using namespace Gdiplus;
using itemtest::CFakeItem;
using itemtest::CFakeParent;

// The counter belongs to the class, not to an item, and other tests in the same process may
// already have drawn from it. The expected ids are therefore relative to the first value read
// here: if that is 7, the next call gives 8 and AssignRenderBitmap takes 9. An extra draw in
// between would break the test.
TEST(ItemBase, IdsComeFromOneCounterAndCopiesKeepTheirSourceId)
{
    CFakeItem a(ITEM_REGION, PATH_KIND_CLOSED);
    CFakeItem b(ITEM_REGION, PATH_KIND_CLOSED);
    EXPECT_EQ(a.itemID, 0);  // no constructor assigns an id
    EXPECT_EQ(b.itemID, 0);

    const int first = CItem::GetNewUniqueID();
    EXPECT_EQ(CItem::GetNewUniqueID(), first + 1);

    // The item keeps the address of this pointer variable, not a bitmap, so a null slot is enough
    // to assign.
    Bitmap* slot = nullptr;
    const int assigned = a.AssignRenderBitmap(&slot);
    EXPECT_EQ(assigned, first + 2);
    EXPECT_EQ(a.itemID, assigned);
    EXPECT_EQ(a.renderBitmap, &slot);

    CFakeItem copy(a);
    EXPECT_EQ(copy.itemID, a.itemID);
    EXPECT_EQ(copy.renderBitmap, &slot);  // the slot is shared, not duplicated
}

// The source fields are set to values that differ from the reset values expected below, so a
// member that was merely copied can't pass for one that was reset.
TEST(ItemBase, CopyTakesLookAndGeometryButNoSelectionOrDrawingState)
{
    CFakeItem source(ITEM_REGION, PATH_KIND_CLOSED);
    itemtest::AddRect(*source.clickPath, 0, 0, 10, 10);
    source.previewSegment->AddLine(0.0f, 0.0f, 5.0f, 5.0f);
    source.notes.resize(2);
    source.notes[0].m_title = "First";
    source.selectedPoint = PointF(3, 4);
    source.selectedSegmentStart = 2;
    source.selectedSegment = 1;
    // The branch item points at the source itself, so a memberwise copy would leave the copy
    // referring to another item.
    source.SetBranchStart(&source);
    source.geometryDirty = false;
    source.locked = true;
    source.groupNumber = 7;
    source.rotationAngle = 45;
    source.previewPoint = PointF(9, 9);
    source.bezierPoints[0] = PointF(1, 1);
    source.fractalSets.resize(1);
    source.selectedTickCount = 1234;

    CFakeItem copy(source);
    // Equal points at different addresses mean that each item has a path of its own, and editing
    // one leaves the other alone.
    EXPECT_EQ(itemtest::Points(copy.clickPath), itemtest::Points(source.clickPath));
    EXPECT_NE(copy.clickPath, source.clickPath);
    EXPECT_NE(copy.previewSegment, source.previewSegment);
    EXPECT_EQ(copy.previewSegment->GetPointCount(), 2);
    ASSERT_EQ(copy.notes.size(), 2u);
    copy.notes[0].m_title = "Changed";
    EXPECT_EQ(source.notes[0].m_title, "First");  // separate records
    EXPECT_FALSE(copy.IsPointSelected());
    EXPECT_EQ(copy.selectedSegmentStart, -1);
    EXPECT_EQ(copy.selectedSegment, -1);
    EXPECT_FALSE(copy.IsBranchStart());
    EXPECT_EQ(copy.GetBranchItem(), nullptr);
    EXPECT_TRUE(copy.geometryDirty);
    EXPECT_TRUE(copy.locked);
    EXPECT_EQ(copy.groupNumber, 7);
    EXPECT_EQ(copy.rotationAngle, 45);
    EXPECT_EQ(copy.previewPoint.X, 0.0f);  // (0, 0), not unset
    EXPECT_EQ(copy.previewPoint.Y, 0.0f);
    // Bezier points go back to -1, unlike the preview point, so the two resets can't share one
    // value.
    EXPECT_EQ(copy.bezierPoints[0].X, -1.0f);
    EXPECT_TRUE(copy.fractalSets.empty());
    EXPECT_EQ(copy.selectedTickCount, 0);
    // Point and box items copy with corner handles only.
    EXPECT_FALSE(copy.boundingBox.IsCornerHandlesOnly());
    CFakeItem point(ITEM_FEATURE, PATH_KIND_POINT);
    CFakeItem pointCopy(point);
    EXPECT_TRUE(pointCopy.boundingBox.IsCornerHandlesOnly());
}

// Unlike copy construction, assignment meets a target with state of its own. The item type stays,
// but the path kind travels with the geometry: the open target becomes closed along with its new
// outline.
TEST(ItemBase, AssignmentKeepsTheTargetsKindAndDrawingState)
{
    CFakeItem source(ITEM_REGION, PATH_KIND_CLOSED);
    itemtest::AddRect(*source.clickPath, 0, 0, 10, 10);
    source.visible = false;
    source.itemID = 99;
    CFakeItem target(ITEM_WATER, PATH_KIND_OPEN);
    target.selected = true;
    target.previewPoint = PointF(5, 6);
    target.selectedSegment = 2;
    target.selectedSegmentEnd = 4;

    target = source;
    EXPECT_EQ(target.itemType, ITEM_WATER);  // kind stays
    EXPECT_TRUE(target.selected);
    EXPECT_EQ(target.previewPoint.X, 5.0f);
    EXPECT_EQ(target.pathType, PATH_KIND_CLOSED);
    EXPECT_FALSE(target.visible);
    // The id is copied too, so both items answer to 99 afterwards.
    EXPECT_EQ(target.itemID, 99);
    EXPECT_EQ(itemtest::Points(target.clickPath), itemtest::Points(source.clickPath));
    // A segment selection refers to the path the target had before, which the assignment has
    // replaced, so it is dropped.
    EXPECT_EQ(target.selectedSegmentEnd, -1);
}

TEST(ItemBase, SelfAssignmentKeepsFiguresAndNotesButReleasesTheSelection)
{
    CFakeItem item(ITEM_REGION, PATH_KIND_CLOSED);
    itemtest::AddRect(*item.clickPath, 0, 0, 10, 10);
    item.previewSegment->AddLine(0.0f, 0.0f, 5.0f, 5.0f);
    item.notes.resize(1);
    item.notes[0].m_title = "Kept";
    item.selectedPoint = PointF(1, 1);
    item.subpathSegmentStart = 3;
    item.SetBranchStart(&item);
    item.geometryDirty = false;

    // Going through a base reference makes source and target the same object without a plain
    // self-assignment that compilers may warn about. The downcast is valid because self really is
    // a CFakeItem.
    CItem& self = item;
    item = static_cast<const CFakeItem&>(self);
    // Emptying the path before reading the source would leave 0 points here, and appending without
    // emptying would leave 8.
    EXPECT_EQ(item.clickPath->GetPointCount(), 4);
    EXPECT_EQ(item.previewSegment->GetPointCount(), 2);
    ASSERT_EQ(item.notes.size(), 1u);
    EXPECT_EQ(item.notes[0].m_title, "Kept");
    EXPECT_FALSE(item.IsPointSelected());
    EXPECT_EQ(item.subpathSegmentStart, -1);
    EXPECT_FALSE(item.IsBranchStart());
    EXPECT_TRUE(item.geometryDirty);
}

// The first pair of calls has to come before the item is selected: they are ignored without an
// error, and both flags stay false.
TEST(ItemBase, LocksChangeOnlyWhileSelected)
{
    CFakeItem item(ITEM_REGION, PATH_KIND_CLOSED);
    item.Lock(true);
    item.LockProperties(true);
    EXPECT_FALSE(item.GetChildLockStatus());
    EXPECT_FALSE(item.GetChildLockPropertiesStatus());
    item.selected = true;
    item.Lock(true);
    item.LockProperties(true);
    EXPECT_TRUE(item.GetChildLockStatus());
    EXPECT_TRUE(item.GetChildLockPropertiesStatus());
}

TEST(ItemBase, LightBlockingNeedsVisibilityCapabilityAndTheRecordFlag)
{
    CFakeItem wall(ITEM_WALL, PATH_KIND_OPEN);
    // The test and the wall share this one record, so changing the flag later reaches the wall
    // without assigning the record again.
    auto record = std::make_shared<CWallProperties>();
    record->SetLightBlocking(true);
    wall.record = record;
    EXPECT_FALSE(wall.IsLightBlocking());  // not capable
    wall.lightBlockingCapable = true;
    EXPECT_TRUE(wall.IsLightBlocking());
    wall.visible = false;
    EXPECT_FALSE(wall.IsLightBlocking());
    // Visibility is restored first, so that the record flag alone accounts for the next false.
    wall.visible = true;
    record->SetLightBlocking(false);
    EXPECT_FALSE(wall.IsLightBlocking());
    wall.record.reset();
    EXPECT_FALSE(wall.IsLightBlocking());  // no record at all
}

TEST(ItemBase, OneNormalisationForEveryAngle)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double in;
        double out;
    };
    // Results lie in [0, 360), and infinities and NaN give 0. For example, 725.25 loses two turns
    // and leaves 5.25, while -30 gains one and gives 330. Values such as 1e300 need a remainder,
    // since subtracting 360 from them changes nothing. Doubles near 1e17 are 16 apart, so 1e17 +
    // 90 is stored as 1e17 + 96; the expected value uses the same expression and rounds alike.
    const Case cases[] = {
        {-30, 330},     {720, 0},         {359.5, 359.5}, {360, 0},       {-720, 0},
        {0, 0},         {-360, 0},        {725.25, 5.25}, {-0.5, 359.5},  {inf, 0},
        {-inf, 0},      {nan, 0},         {-1e-20, 0},    // rounds to 360 after adding a turn
        {1e300, std::fmod(1e300, 360.0)},
        {-1e300, std::fmod(1e300, 360.0) == 0.0 ? 0.0 : 360.0 - std::fmod(1e300, 360.0)},
        {1e17 + 90, std::fmod(1e17 + 90, 360.0)},
    };
    for (const Case& c : cases) {
        const double got = NormalizeAngle(c.in);
        EXPECT_DOUBLE_EQ(got, c.out) << "angle " << c.in;
        EXPECT_GE(got, 0.0);
        // The comparisons above accept -0.0 as 0, and fmod(-720, 360) yields exactly that, so the
        // sign needs a check of its own.
        EXPECT_FALSE(std::signbit(got)) << "angle " << c.in;
        EXPECT_LT(got, 360.0);

        CFakeItem item(ITEM_REGION, PATH_KIND_CLOSED);
        item.rotationAngle = c.in;
        // The member must agree with the free function for the same input, including the
        // non-finite ones.
        item.CapRotation();
        EXPECT_DOUBLE_EQ(item.rotationAngle, c.out) << "angle " << c.in;
    }
}

TEST(ItemBase, ItemsAreDestroyedCompletelyThroughTheBasePointer)
{
    // The counters are static and also count items destroyed by earlier tests, so they start again
    // from zero.
    CFakeItem::destroyed = 0;
    CFakeParent::destroyed = 0;
    // Deleting through CItem* is defined only while its destructor is virtual.
    CItem* leaf = new CFakeItem(ITEM_REGION, PATH_KIND_CLOSED);
    delete leaf;
    EXPECT_EQ(CFakeItem::destroyed, 1);

    auto* parent = new CFakeParent({ITEM_REGION});
    // The parent's list owns the child, so it must come from new and must not be deleted here. Its
    // destruction takes the count from 1 to 2.
    parent->lists[ITEM_REGION].push_back(new CFakeItem(ITEM_REGION, PATH_KIND_CLOSED));
    CItem* asItem = parent;
    delete asItem;
    EXPECT_EQ(CFakeParent::destroyed, 1);
    EXPECT_EQ(CFakeItem::destroyed, 2);  // its child too
}

TEST(ItemBase, ParentCopiesStartWithAnEmptySelection)
{
    CFakeParent source({ITEM_REGION});
    auto* child = new CFakeItem(ITEM_REGION, PATH_KIND_CLOSED);
    source.lists[ITEM_REGION].push_back(child);
    // The selection only refers to the child, which the list owns; the same pointer can stand in
    // both without being deleted twice.
    source.selectedChildren.push_back(child);
    source.dragRenderRect[2] = 5;

    CParentItem copy(source);
    EXPECT_TRUE(copy.selectedChildren.empty());
    EXPECT_EQ(copy.dragRenderRect[2], 0);

    CFakeParent target({ITEM_REGION});
    target.selectedChildren.push_back(child);
    // The cast picks the base class assignment. The target's selection was filled beforehand, so
    // an empty one shows that its own entries are cleared and the source's are not taken over.
    static_cast<CParentItem&>(target) = source;
    EXPECT_TRUE(target.selectedChildren.empty());
}

TEST(ItemBase, ViewContextDefaults)
{
    CAppData data;
    EXPECT_EQ(data.GetTool(), TOOL_SELECT);
    EXPECT_FALSE(data.m_bShiftDown || data.m_bCtrlDown || data.m_bAltDown || data.m_bSpaceDown);
    EXPECT_FALSE(data.m_bLeftDown || data.m_bRightDown || data.m_bDragging || data.m_bMiddlePan);
    EXPECT_EQ(data.GetContentScale(), 1.0);
    // Positions start at -1 because 0 could be a real coordinate.
    EXPECT_EQ(data.m_ptDown.X, -1.0f);
    EXPECT_EQ(data.m_ptMouse.Y, -1.0f);
    EXPECT_EQ(data.m_previewQuality, PREVIEW_QUALITY_2);
    EXPECT_EQ(data.GetZoom(), 1.0);
    EXPECT_FALSE(data.IsSelectByType());
    // All 64 bits are set, so the default mask excludes no type.
    EXPECT_EQ(data.GetSelectionMask(), ~0ULL);
    EXPECT_TRUE(data.m_scaleToolSettings.ApplyToChildren);
    // The points edit record: base fields, then the factory fractal pen (tension in single
    // precision).
    EXPECT_EQ(data.m_pointEditSettings.FractalAmplitude, 10);
    EXPECT_EQ(data.m_pointEditSettings.FractalFactor, 5);
    // Widening 0.1f gives about 0.1000000015, too far from the double 0.1 for EXPECT_DOUBLE_EQ, so
    // the expected value takes the same route through float.
    EXPECT_DOUBLE_EQ(data.m_pointEditSettings.FractalTension, static_cast<double>(0.1f));
    EXPECT_TRUE(data.m_pointEditSettings.LinkControls);
    EXPECT_EQ(data.m_pointEditSettings.PenType, PEN_LINE);
    EXPECT_EQ(data.m_pointEditSettings.ShapeKind, 3);
}
