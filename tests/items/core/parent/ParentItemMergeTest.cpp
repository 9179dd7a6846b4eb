// Merging parents, combining and splitting features, and relinking artwork.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "items/MergeTestSupport.h"
#include "geometry/Angles.h"
#include "items/core/DirtyRect.h"
#include "items/art/TileImageList.h"

using namespace Gdiplus;
using coretest::CLeaf;
using mergetest::CMergeParent;
using mergetest::NewFeature;
using mergetest::R;
using mergetest::ServicesScope;

namespace {

// Only the three strings that identify a piece of artwork are filled in; the rest of the record
// keeps its defaults.
CFeatureProperties Artwork(const wxString& artSet, const wxString& category, const wxString& file)
{
    CFeatureProperties record;
    record.m_image.artSet = artSet;
    record.m_image.category = category;
    record.m_image.fileName = file;
    return record;
}

// A combined feature holding one entry per position, with the angles and artwork file names
// given.
CFeatureItem* NewCombined(RectF box, std::vector<PointF> positions, std::vector<double> angles,
                          std::vector<wxString> files)
{
    // The loop runs over the positions and indexes the other two lists with the same number, so
    // angles and files must be at least as long as positions.
    CFeatureItem* feature = NewFeature(box, FEATURE_TYPE_COMBINED);
    for (size_t i = 0; i < positions.size(); ++i) {
        CFeatureProperties record = Artwork("Set", "Cat", files[i]);
        feature->AddToCombined(positions[i], angles[i], &record);
    }
    return feature;
}

// The file names act as labels for the entries, so one comparison checks both which entries are
// there and their order.
std::vector<wxString> EntryFiles(const CFeatureItem& feature)
{
    std::vector<wxString> files;
    for (const CFeatureProperties& record : feature.placementProperties)
        files.push_back(record.m_image.fileName);
    return files;
}

} // namespace

TEST(ParentMerge, SuccessfulUnionOrIntersectionAppendsCopiesOfTheOtherChildrenKindByKind)
{
    struct Case {
        BooleanPathOperation operation;
        RectF other;
        bool merges;
        bool copies;
    } cases[] = {
        {BooleanPathUnion, R(50, -20, 100, 140), true, true},
        {BooleanPathIntersection, R(50, -20, 100, 140), true, true},
        {BooleanPathDifference, R(50, -20, 100, 140), true, false},
        {BooleanPathIntersection, R(300, 300, 50, 50), false, false},  // nothing left of the outline
    };
    // The other outline spans x 50 to 150 and sticks out above and below the landmass, so each
    // operation cuts along a vertical line. The union reaches x 150, the intersection keeps 50 to
    // 100 and the difference keeps 0 to 50. The last case does not touch the landmass, which
    // therefore keeps its full width of 100.
    for (const Case& k : cases) {
        CMergeParent land(ITEM_LANDMASS, R(0, 0, 100, 100), {ITEM_WATER, ITEM_FEATURE});
        CLeaf* own = land.Add(new CLeaf(ITEM_WATER, R(10, 10, 10, 10)));
        CMergeParent other(ITEM_LANDMASS, k.other, {ITEM_WATER, ITEM_FEATURE, ITEM_WALL});
        mergetest::SetDrawnOutline(land, R(0, 0, 100, 100));
        mergetest::SetDrawnOutline(other, k.other);
        const float x = k.other.X, y = k.other.Y;
        // The children are placed relative to the other outline, so they lie inside it in the
        // distant case too.
        CLeaf* lake1 = other.Add(new CLeaf(ITEM_WATER, R(x + 10, y + 10, 10, 10)));
        CLeaf* lake2 = other.Add(new CLeaf(ITEM_WATER, R(x + 30, y + 10, 10, 10)));
        CLeaf* feature = other.Add(new CLeaf(ITEM_FEATURE, R(x + 40, y + 30, 5, 5), PATH_KIND_POINT));
        other.Add(new CLeaf(ITEM_WALL, R(x + 10, y + 40, 20, 2), PATH_KIND_OPEN));  // this landmass takes no walls
        // The counter is static and runs on across cases and tests, so only its difference over
        // the merge means anything.
        const int destroyedBefore = itemtest::CFakeItem::destroyed;
        const int combinedBefore = land.preRenderCombined;

        EXPECT_EQ(k.merges, land.Merge(&other, k.operation, nullptr));
        const RectF outline = itemtest::Bounds(land.outline);
        if (k.operation == BooleanPathUnion)
            EXPECT_NEAR(150.0, outline.GetRight(), 0.01);
        else
            EXPECT_NEAR(k.merges ? 50.0 : 100.0, outline.Width, 0.01) << k.operation;
        EXPECT_GT(land.preRenderCombined, combinedBefore);  // also after a failed merge
        EXPECT_TRUE(IsEmptyRect(land.lastCombinedRect));

        const std::vector<CItem*>& water = land.lists[ITEM_WATER];
        const std::vector<CItem*>& features = land.lists[ITEM_FEATURE];
        if (k.copies) {
            ASSERT_EQ(3u, water.size());
            EXPECT_EQ(own, water[0]);
            // A copy carries the item ID of its source but is a different object. The IDs prove
            // the order of the copies, and the pointer comparisons prove that the children were
            // not simply moved over.
            EXPECT_EQ(lake1->GetItemID(), water[1]->GetItemID());
            EXPECT_EQ(lake2->GetItemID(), water[2]->GetItemID());
            EXPECT_NE(lake1, water[1]);
            ASSERT_EQ(1u, features.size());
            EXPECT_EQ(feature->GetItemID(), features[0]->GetItemID());
            EXPECT_NE(feature, features[0]);
        } else {
            EXPECT_EQ(std::vector<CItem*>{own}, water);
            EXPECT_TRUE(features.empty());
        }
        // The other item keeps its children; nothing was made for a kind this one lacks.
        EXPECT_EQ(2u, other.lists[ITEM_WATER].size());
        EXPECT_EQ(1u, other.lists[ITEM_WALL].size());
        // The merge may destroy neither the landmass's own child nor a child of the other item,
        // which its owner still has to delete.
        EXPECT_EQ(destroyedBefore, itemtest::CFakeItem::destroyed);
    }
}

// The item merged in is a leaf with no lists of children, so only the outlines are joined: 0 to
// 100 and 50 to 150 give 0 to 150 in both directions.
TEST(ParentMerge, MergingAPlainItemTakesNoChildren)
{
    CMergeParent land(ITEM_LANDMASS, R(0, 0, 100, 100), {ITEM_WATER});
    CLeaf region(ITEM_LANDMASS, R(50, 50, 100, 100));
    mergetest::SetDrawnOutline(land, R(0, 0, 100, 100));
    mergetest::SetDrawnOutline(region, R(50, 50, 100, 100));
    EXPECT_TRUE(land.Merge(&region, BooleanPathUnion, nullptr));
    EXPECT_TRUE(land.lists[ITEM_WATER].empty());
    const RectF merged = itemtest::Bounds(land.outline);
    EXPECT_NEAR(0.0, merged.X, 0.01);
    EXPECT_NEAR(150.0, merged.GetRight(), 0.01);
    EXPECT_NEAR(150.0, merged.GetBottom(), 0.01);
}

TEST(ParentMerge, CopiedRoomsNameOnlyTheirOwnChildrenAfterTheSourceIsDestroyed)
{
    CMergeParent land(ITEM_LANDMASS, R(0, 0, 100, 100), {ITEM_CLOSED_AREA});
    // The source is made on the heap because it has to be destroyed before the copies are
    // examined.
    auto* other = new CMergeParent(ITEM_LANDMASS, R(50, 0, 100, 100), {ITEM_CLOSED_AREA});
    auto* room = other->Add(new CMergeParent(ITEM_CLOSED_AREA, R(60, 10, 50, 50), {ITEM_STRUCTURE}));
    room->Add(new CLeaf(ITEM_STRUCTURE, R(62, 12, 5, 5)));
    CLeaf* chosen = room->Add(new CLeaf(ITEM_STRUCTURE, R(70, 12, 5, 5)));
    room->Select(chosen);
    other->ListHolder(room);
    // The room's copy is careless: it keeps the source's list, as a memberwise copy would.
    room->keepsSelectionOnCopy = true;
    {
        // This first proves that a bare clone of the room really does list children of the source.
        // If it did not, the checks after the merge would pass without the merge having put
        // anything right. The clone is gone again at the end of the block.
        std::unique_ptr<CItem> careless(room->Clone());
        ASSERT_FALSE(mergetest::ListsOnlyOwnChildren(static_cast<CParentItem*>(careless.get())));
    }

    ASSERT_TRUE(land.Merge(other, BooleanPathUnion, nullptr));
    // From here on any pointer the copied room kept to a child of the source would dangle, so the
    // list has to have been redirected to the copies by now.
    delete other;  // a merge of selected items destroys the item merged in

    ASSERT_EQ(1u, land.lists[ITEM_CLOSED_AREA].size());
    auto* copy = static_cast<CMergeParent*>(land.lists[ITEM_CLOSED_AREA][0]);
    EXPECT_TRUE(mergetest::ListsOnlyOwnChildren(copy));
    ASSERT_EQ(1u, copy->selectedChildren.size());
    // The chosen structure was the second in the source room, so the selection has to name the
    // second one in the copy.
    EXPECT_EQ(copy->lists[ITEM_STRUCTURE][1], copy->selectedChildren.front());
    EXPECT_TRUE(copy->selectedChildren.front()->IsSelected());
}

// The features stand in the list as single 0, untouched 1, set 2 and last 3. Those indexes explain
// both the entry order of the result and the positions announced for the deleted ones.
TEST(ParentMerge, CombiningFeaturesMakesOneSetAtTheUnionAndAnnouncesTheSources)
{
    ServicesScope scope;
    CMergeParent land(ITEM_LANDMASS, R(0, 0, 400, 400), {ITEM_FEATURE});
    CFeatureItem* single = land.Add(NewFeature(R(10, 10, 20, 20)));
    single->properties = Artwork("Set", "Cat", "tree.png");
    single->rotationAngle = 30;
    single->SetPosition(PointF(10, 10), false);  // the box turned with it
    CFeatureItem* untouched = land.Add(NewFeature(R(100, 100, 10, 10)));
    CFeatureItem* set = land.Add(NewCombined(R(50, 40, 30, 30), {PointF(50, 40), PointF(60, 45), PointF(70, 50)},
                                             {0, 90, 180}, {"a.png", "b.png", "c.png"}));
    CFeatureItem* last = land.Add(NewFeature(R(0, 60, 10, 10)));
    last->properties = Artwork("Set", "Cat", "rock.png");
    // The selection order deliberately differs from the list order. The entries of the result
    // follow the list, so the single feature still comes first.
    land.Select(set);
    land.Select(single);
    land.Select(last);
    // The source's cached bitmap goes with it; the slot stays with the document.
    Bitmap* bitmap = new Bitmap(4, 4, PixelFormat32bppPARGB);
    single->AssignRenderBitmap(&bitmap);

    CLayersItem address;
    address.SetLandmassPosition(2);
    address.SetParentPosition(4);
    address.SetParentItemType(ITEM_CLOSED_AREA);
    // The address is registered for the set alone, the first item selected, yet all three
    // announced entries are expected to carry it.
    scope.services.parentage[set] = address;

    // The union has to be taken before combining, since the three sources are deleted by it and
    // their pointers must not be used afterwards.
    RectF area(0, 0, 0, 0);
    for (CFeatureItem* f : {single, set, last})
        AddDirtyRect(area, f->GetRotatedBounds());

    CFeatureItem result = land.CombineFeatures();

    EXPECT_EQ(FEATURE_TYPE_COMBINED, result.GetFeatureType());
    EXPECT_EQ(PATH_KIND_POINT, result.GetPathType());
    EXPECT_FALSE(result.IsSegmentEditable());
    EXPECT_TRUE(result.boundingBox.IsCornerHandlesOnly());
    // Entries in list order: the single feature, the three of the set, the last single one.
    EXPECT_EQ((std::vector<wxString>{"tree.png", "a.png", "b.png", "c.png", "rock.png"}), EntryFiles(result));
    EXPECT_EQ((std::vector<double>{30, 0, 90, 180, 0}), result.placementAngles);
    EXPECT_EQ(PointF(10, 10), result.placementPoints[0]);
    // Index 0 belongs to the single feature, so the set's entries take 1 to 3 and its second
    // position, 60, 45, is found at index 2.
    EXPECT_EQ(PointF(60, 45), result.placementPoints[2]);
    // Placed at the union of the rotated bounds.
    EXPECT_EQ(PointF(area.X, area.Y), result.GetPosition());
    EXPECT_FLOAT_EQ(area.Width, result.GetSize().X);
    EXPECT_FLOAT_EQ(area.Height, result.GetSize().Y);
    EXPECT_LT(area.X, 10.0f);  // the turned single feature reaches further left than its box

    // The sources left the list and the selection, highest index first in the announcement.
    EXPECT_EQ(std::vector<CItem*>{untouched}, land.lists[ITEM_FEATURE]);
    EXPECT_TRUE(land.selectedChildren.empty());
    EXPECT_EQ(nullptr, bitmap);
    ASSERT_EQ(1u, scope.services.deletedLists.size());
    const std::vector<CLayersItem>& entries = scope.services.deletedLists[0];
    ASSERT_EQ(3u, entries.size());
    // Going from the highest index down keeps each remaining position valid while items are
    // removed one after another. In ascending order, removing 0 would already shift 2 and 3.
    const int indexes[] = {3, 2, 0};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(indexes[i], entries[i].GetItemPosition());
        EXPECT_EQ(ITEM_FEATURE, entries[i].GetItemType());
        EXPECT_EQ(2, entries[i].GetLandmassPosition());
        EXPECT_EQ(4, entries[i].GetParentPosition());
        EXPECT_EQ(ITEM_CLOSED_AREA, entries[i].GetParentItemType());
        EXPECT_EQ(-1, entries[i].GetSecondParentPosition());
        EXPECT_EQ(LAYER_ROOT_NONE, entries[i].GetRootType());
        EXPECT_EQ(TREE_STATE_HIDDEN, entries[i].GetVisible());
        EXPECT_TRUE(entries[i].GetItemName().empty());
    }
}

// No services are installed in this test. The combined feature is still built and returned with
// both entries, but the sources stay in the list and remain selected.
TEST(ParentMerge, CombiningWithoutAMainFrameDeletesNothing)
{
    CMergeParent land(ITEM_LANDMASS, R(0, 0, 400, 400), {ITEM_FEATURE});
    CFeatureItem* a = land.Add(NewFeature(R(10, 10, 20, 20)));
    CFeatureItem* b = land.Add(NewFeature(R(40, 10, 20, 20)));
    land.Select(a);
    land.Select(b);
    CFeatureItem result = land.CombineFeatures();
    EXPECT_EQ(2u, result.placementPoints.size());
    EXPECT_EQ(2u, land.lists[ITEM_FEATURE].size());
    EXPECT_EQ(2u, land.selectedChildren.size());
}

TEST(ParentMerge, CombiningFollowsTheSelectionIntoARoomAndRefusesOtherKinds)
{
    ServicesScope scope;
    CMergeParent land(ITEM_LANDMASS, R(0, 0, 400, 400), {ITEM_FEATURE, ITEM_CLOSED_AREA, ITEM_WATER});
    CFeatureItem* outside = land.Add(NewFeature(R(300, 300, 20, 20)));
    auto* room = land.Add(new CMergeParent(ITEM_CLOSED_AREA, R(0, 0, 200, 200), {ITEM_FEATURE}));
    CFeatureItem* a = room->Add(NewFeature(R(10, 10, 20, 20)));
    CFeatureItem* b = room->Add(NewFeature(R(40, 10, 20, 20)));
    room->Select(a);
    room->Select(b);
    // The room is listed before the outside feature is selected, so it stands first in the
    // landmass's selection. Combining goes into the room and leaves the outside feature alone,
    // although that one is selected too.
    land.ListHolder(room);
    land.Select(outside);

    CFeatureItem result = land.CombineFeatures();
    EXPECT_EQ(2u, result.placementPoints.size());
    EXPECT_TRUE(room->lists[ITEM_FEATURE].empty());
    EXPECT_EQ(std::vector<CItem*>{outside}, land.lists[ITEM_FEATURE]);

    // A first selected item that is not a feature gives the empty set and deletes nothing.
    CMergeParent other(ITEM_LANDMASS, R(0, 0, 400, 400), {ITEM_FEATURE, ITEM_WATER});
    CLeaf* lake = other.Add(new CLeaf(ITEM_WATER, R(0, 0, 50, 50)));
    CFeatureItem* c = other.Add(NewFeature(R(10, 10, 20, 20)));
    // The lake is selected first and decides the outcome: the feature selected after it is not
    // combined on its own, and it stays in its list.
    other.Select(lake);
    other.Select(c);
    EXPECT_TRUE(other.CombineFeatures().placementPoints.empty());
    EXPECT_EQ(1u, other.lists[ITEM_FEATURE].size());
    EXPECT_EQ(1u, scope.services.deletedLists.size());  // only the room's combination was announced
}

// Only the single feature takes part. Had the one along a path been counted, the area would run
// from 10 to 150 and be 140 wide instead of 20.
TEST(ParentMerge, FeaturesAlongAPathOrFillingAnAreaStayOutOfACombination)
{
    ServicesScope scope;
    CMergeParent land(ITEM_LANDMASS, R(0, 0, 400, 400), {ITEM_FEATURE});
    CFeatureItem* single = land.Add(NewFeature(R(10, 10, 20, 20)));
    CFeatureItem* along = land.Add(NewFeature(R(100, 100, 50, 50), FEATURE_TYPE_PATH));
    land.Select(single);
    land.Select(along);

    CFeatureItem result = land.CombineFeatures();
    EXPECT_EQ(1u, result.placementPoints.size());
    EXPECT_EQ(PointF(10, 10), result.GetPosition());
    EXPECT_FLOAT_EQ(20.0f, result.GetSize().X);
    // The feature along a path is neither in the set nor deleted.
    EXPECT_EQ(std::vector<CItem*>{along}, land.lists[ITEM_FEATURE]);
    ASSERT_EQ(1u, scope.services.deletedLists.size());
    EXPECT_EQ(1u, scope.services.deletedLists[0].size());
}

TEST(ParentMerge, SplittingGivesSingleFeaturesWithNormalisedAnglesInSelectionOrder)
{
    ServicesScope scope;
    // Declared before the landmass, so the image list outlives the parent that points to it.
    CTileImageList artwork;
    CMergeParent land(ITEM_LANDMASS, R(0, 0, 400, 400), {ITEM_FEATURE});
    land.featureImageList = &artwork;
    // This unselected feature takes index 0, which puts the two combined ones at 1 and 2.
    CFeatureItem* keep = land.Add(NewFeature(R(300, 300, 10, 10)));
    CFeatureItem* first = land.Add(NewCombined(R(0, 0, 60, 20), {PointF(10, 10), PointF(40, 10)}, {-30, 400},
                                               {"a.png", "b.png"}));
    // Angles from a file: huge and infinite ones must neither hang nor survive.
    CFeatureItem* second = land.Add(NewCombined(R(0, 50, 60, 20), {PointF(10, 60), PointF(40, 60)},
                                                {1e300, std::numeric_limits<double>::infinity()},
                                                {"c.png", "d.png"}));
    land.Select(first);
    land.Select(second);
    CLayersItem address;
    address.SetLandmassPosition(1);
    scope.services.parentage[first] = address;

    // The out pointer starts as null, so the check that follows shows that the call filled it in
    // with the parent that held the split features.
    CParentItem* holder = nullptr;
    std::vector<CFeatureItem> singles = land.UncombineFeatures(&holder);

    EXPECT_EQ(&land, holder);
    ASSERT_EQ(4u, singles.size());
    const wxString files[] = {"a.png", "b.png", "c.png", "d.png"};
    const PointF positions[] = {PointF(10, 10), PointF(40, 10), PointF(10, 60), PointF(40, 60)};
    // Angles are brought into the range from 0 up to but not including 360: -30 becomes 330 and
    // 400 becomes 40. Infinity has no remainder to take and is expected as 0. For 1e300 the shared
    // helper supplies the expected value, and the range check below covers it as well.
    const double angles[] = {330, 40, NormalizeAngle(1e300), 0};
    for (size_t i = 0; i < singles.size(); ++i) {
        const CFeatureItem& f = singles[i];
        EXPECT_EQ(FEATURE_TYPE_SINGLE, f.GetFeatureType());
        EXPECT_EQ(PATH_KIND_POINT, f.GetPathType());
        EXPECT_FALSE(f.IsSegmentEditable());
        EXPECT_TRUE(f.boundingBox.IsCornerHandlesOnly());
        EXPECT_EQ(&artwork, f.GetImageList());
        EXPECT_EQ(files[i], f.properties.m_image.fileName);
        EXPECT_EQ(positions[i], f.GetPosition());
        EXPECT_DOUBLE_EQ(angles[i], f.GetRotationAngle());
        EXPECT_TRUE(f.GetRotationAngle() >= 0 && f.GetRotationAngle() < 360);
    }
    // The split features are deleted and announced; the selection is cleared.
    EXPECT_EQ(std::vector<CItem*>{keep}, land.lists[ITEM_FEATURE]);
    ASSERT_EQ(1u, scope.services.deletedLists.size());
    ASSERT_EQ(2u, scope.services.deletedLists[0].size());
    // The higher index comes first, as it does when combining. This entry is for the second
    // feature, yet it carries the landmass position registered for the first one selected.
    EXPECT_EQ(2, scope.services.deletedLists[0][0].GetItemPosition());
    EXPECT_EQ(1, scope.services.deletedLists[0][0].GetLandmassPosition());
    EXPECT_TRUE(land.selectedChildren.empty());
}

TEST(ParentMerge, SplittingReadsOnlyEntriesPresentInAllThreeLists)
{
    ServicesScope scope;
    CMergeParent land(ITEM_LANDMASS, R(0, 0, 400, 400), {ITEM_FEATURE});
    CFeatureItem* set = land.Add(NewCombined(R(0, 0, 60, 20), {PointF(10, 10), PointF(40, 10), PointF(70, 10)},
                                             {0, 10, 20}, {"a.png", "b.png", "c.png"}));
    // Three positions and three artwork records remain against two angles. The shortest list sets
    // the limit, so two features come out and no angle is read past the end.
    set->placementAngles.resize(2);  // as a file that lists fewer angles than positions
    land.Select(set);
    CParentItem* holder = nullptr;
    EXPECT_EQ(2u, land.UncombineFeatures(&holder).size());
}

// The same call is made twice on the same tree. The first one runs without services and has to
// leave the list, the selection and the out pointer as they were, which is what lets the second
// one succeed.
TEST(ParentMerge, SplittingNeedsAMainFrameAndFollowsTheSelectionIntoARoom)
{
    CMergeParent land(ITEM_LANDMASS, R(0, 0, 400, 400), {ITEM_FEATURE, ITEM_CLOSED_AREA});
    auto* room = land.Add(new CMergeParent(ITEM_CLOSED_AREA, R(0, 0, 200, 200), {ITEM_FEATURE}));
    CFeatureItem* set = room->Add(NewCombined(R(0, 0, 60, 20), {PointF(10, 10)}, {45}, {"a.png"}));
    room->Select(set);
    land.ListHolder(room);

    CParentItem* holder = nullptr;
    EXPECT_TRUE(land.UncombineFeatures(&holder).empty());  // no main frame
    EXPECT_EQ(nullptr, holder);
    EXPECT_EQ(1u, room->lists[ITEM_FEATURE].size());
    EXPECT_EQ(1u, land.selectedChildren.size());

    // From here until the end of the test the services are there, so the split goes ahead.
    ServicesScope scope;
    std::vector<CFeatureItem> singles = land.UncombineFeatures(&holder);
    ASSERT_EQ(1u, singles.size());
    EXPECT_DOUBLE_EQ(45.0, singles[0].GetRotationAngle());
    // The holder is the room in which the feature was found, not the landmass on which the call
    // was made.
    EXPECT_EQ(room, holder);
    EXPECT_TRUE(room->lists[ITEM_FEATURE].empty());
    EXPECT_TRUE(land.selectedChildren.empty());
}

TEST(ParentMerge, RelinkingChangesOnlyMatchingSingleFeaturesAndReportsEveryMatch)
{
    CMergeParent land(ITEM_LANDMASS, R(0, 0, 400, 400), {ITEM_FEATURE, ITEM_WATER});
    CFeatureListEntry missing{}, replacement{};
    missing.artSet = "Set";
    missing.category = "Trees";
    missing.fileName = "oak.png";
    replacement.artSet = "Set";
    replacement.category = "Trees";
    replacement.fileName = "oak2.png";

    CFeatureItem* match = land.Add(NewFeature(R(10, 10, 20, 20)));
    match->properties = Artwork("Set", "Trees", "oak.png");
    CFeatureItem* otherCategory = land.Add(NewFeature(R(100, 10, 20, 20)));
    otherCategory->properties = Artwork("Set", "Bushes", "oak.png");
    // The feature's own record matches the missing artwork in all three strings, so it is left
    // alone because it is a combined one and not because its names differ.
    CFeatureItem* set = land.Add(NewCombined(R(200, 10, 20, 20), {PointF(200, 10)}, {0}, {"oak.png"}));
    set->properties = Artwork("Set", "Trees", "oak.png");
    CFeatureItem* locked = land.Add(NewFeature(R(10, 200, 20, 20)));
    locked->properties = Artwork("Set", "Trees", "oak.png");
    // A locked feature keeps its old artwork but still counts as a match: its ID is reported and
    // its bounds are part of the dirty area.
    locked->propertiesLocked = true;

    // The 99 already in the list has to survive, which shows that matches are appended and the
    // list is not cleared first.
    std::vector<int> ids{99};
    const RectF dirty = land.RelinkFeatures(missing, replacement, &ids);

    EXPECT_EQ((std::vector<int>{99, match->GetItemID(), locked->GetItemID()}), ids);
    EXPECT_EQ("oak2.png", match->properties.m_image.fileName);
    EXPECT_EQ("oak.png", locked->properties.m_image.fileName);
    EXPECT_EQ("oak.png", otherCategory->properties.m_image.fileName);
    EXPECT_EQ("oak.png", set->properties.m_image.fileName);
    EXPECT_TRUE(dirty.Equals(JoinRects(match->GetRotatedBounds(), locked->GetRotatedBounds())));
    // Both matches are covered by a single re-render over their joined area, not by one for each
    // feature.
    EXPECT_EQ(1, land.preRenderCombined);
    EXPECT_TRUE(land.lastCombinedRect.Equals(dirty));

    // No match, no feature list or an empty one: an empty area and no re-render.
    CFeatureListEntry absent{};
    absent.fileName = "none.png";
    // The three parents stand for a list without a match, an empty feature list and no feature
    // list at all. The landmass lives on the stack while the other two are made with new, so the
    // loop deletes all but the landmass.
    for (CMergeParent* parent : {&land, new CMergeParent(ITEM_CLOSED_AREA, R(0, 0, 9, 9), {ITEM_FEATURE}),
                                 new CMergeParent(ITEM_CLOSED_AREA, R(0, 0, 9, 9), {ITEM_WATER})}) {
        // The landmass has already been re-rendered by the relink above, so the count is compared
        // with its value before the call and not with zero.
        const int before = parent->preRenderCombined;
        EXPECT_TRUE(IsEmptyRect(parent->RelinkFeatures(absent, replacement, &ids)));
        EXPECT_EQ(before, parent->preRenderCombined);
        if (parent != &land)
            delete parent;
    }
}
