// What a parent answers about the selection under it, and the automatic order of features.
#include <gtest/gtest.h>

#include "items/ParentCoreTestSupport.h"
#include "items/core/DirtyRect.h"

using namespace coretest;
using Gdiplus::GraphicsPath;
using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

// The kinds passed to a CParent name the children it takes. ITEM_CLOSED_AREA and ITEM_CAVE must be
// here, because Map adds its rooms and caves straight to the landmass.
const std::vector<ItemType> kLandmassKinds = {ITEM_CAVE, ITEM_CLOSED_AREA, ITEM_STRUCTURE, ITEM_LABEL,
                                              ITEM_FEATURE, ITEM_POOL};
// ITEM_STRUCTURE lets a room hold a further parent, which the walk test uses to nest a room in a
// room. ITEM_FEATURE is needed by the sorting tests, which look into the room's feature list.
const std::vector<ItemType> kRoomKinds = {ITEM_STRUCTURE, ITEM_POOL, ITEM_LABEL, ITEM_FEATURE};

// Each scenario builds its own Map, so no selection carries over. Room and Cave only add a child
// at y 100, 100 wide and 100 high; it counts as selected or listed only after the test calls
// Select or ListHolder. Room(300) covers x 300 to 400.
struct Map {
    CParent landmass{ITEM_LANDMASS, R(0, 0, 1000, 1000), kLandmassKinds};
    CParent* Room(float x)
    {
        return landmass.Add(new CParent(ITEM_CLOSED_AREA, R(x, 100, 100, 100), kRoomKinds));
    }
    CParent* Cave(float x) { return landmass.Add(new CParent(ITEM_CAVE, R(x, 100, 100, 100), kRoomKinds)); }
};

} // namespace

TEST(ParentQueries, SelectedChildTypeIsTheCommonKindOrMixed)
{
    {
        Map m;
        EXPECT_EQ(m.landmass.GetSelectedChildType(), ITEM_NONE);
        m.landmass.Select(m.Room(100));
        m.landmass.Select(m.Room(300));
        EXPECT_EQ(m.landmass.GetSelectedChildType(), ITEM_CLOSED_AREA);
        // Two closed areas agreed on one kind; a single cave among them is enough to turn the
        // answer to mixed.
        m.landmass.Select(m.Cave(500));
        EXPECT_EQ(m.landmass.GetSelectedChildType(), CParentItem::kMixedItemTypes);
        // Kind arrays in these tests have 38 entries, indexes 0 to 37, so the mixed value lies one
        // past their end and must never be used as an index into them.
        EXPECT_EQ(static_cast<int>(CParentItem::kMixedItemTypes), 38);
    }
    {
        Map m;
        CParent* room = m.Room(100);
        room->Select(room->Add(new CLeaf(ITEM_POOL, R(110, 110, 10, 10))));
        // The room is listed for the selection it holds and is not selected itself, so its own
        // kind, closed area, stays out of the answer and the pool inside decides.
        m.landmass.ListHolder(room);
        EXPECT_EQ(m.landmass.GetSelectedChildType(), ITEM_POOL);
        // A selected pool of the landmass next to it agrees; a structure does not.
        m.landmass.Select(m.landmass.Add(new CLeaf(ITEM_POOL, R(600, 600, 10, 10))));
        EXPECT_EQ(m.landmass.GetSelectedChildType(), ITEM_POOL);
        m.landmass.Select(m.landmass.Add(new CLeaf(ITEM_STRUCTURE, R(700, 600, 10, 10))));
        EXPECT_EQ(m.landmass.GetSelectedChildType(), CParentItem::kMixedItemTypes);
    }
}

TEST(ParentQueries, MultiSelectionAndMultitypeSelectionDescendIntoTheListedParent)
{
    Map m;
    EXPECT_FALSE(m.landmass.IsMultiSelection());
    EXPECT_FALSE(m.landmass.IsMultitypeSelection());
    CParent* room = m.Room(100);
    // The room is listed before anything in it is selected, so the answers below must come from
    // the room's selection as it stands at each call.
    m.landmass.ListHolder(room);
    room->Select(room->Add(new CLeaf(ITEM_STRUCTURE, R(110, 110, 10, 10))));
    EXPECT_FALSE(m.landmass.IsMultiSelection());
    room->Select(room->Add(new CLeaf(ITEM_STRUCTURE, R(130, 110, 10, 10))));
    // The landmass still lists one entry, the room. The answer turns true only because two
    // structures are selected inside it.
    EXPECT_TRUE(m.landmass.IsMultiSelection());
    EXPECT_FALSE(m.landmass.IsMultitypeSelection());
    room->Select(room->Add(new CLeaf(ITEM_POOL, R(150, 110, 10, 10))));
    EXPECT_TRUE(m.landmass.IsMultitypeSelection());

    // The same questions without a holder: here the leaves are direct children of the landmass and
    // its own list is compared.
    Map n;
    n.landmass.Select(n.landmass.Add(new CLeaf(ITEM_STRUCTURE, R(500, 500, 10, 10))));
    EXPECT_FALSE(n.landmass.IsMultitypeSelection());
    n.landmass.Select(n.landmass.Add(new CLeaf(ITEM_POOL, R(600, 500, 10, 10))));
    EXPECT_TRUE(n.landmass.IsMultiSelection());
    EXPECT_TRUE(n.landmass.IsMultitypeSelection());
}

TEST(ParentQueries, FirstNextAndLastSelectedChild)
{
    Map m;
    EXPECT_EQ(m.landmass.GetFirstSelectedChild(), nullptr);
    EXPECT_EQ(m.landmass.GetLastSelectedChild(), nullptr);
    EXPECT_EQ(m.landmass.GetNextSelectedChild(nullptr), nullptr);

    // One listed room holding the selection: the questions go down to it.
    CParent* room = m.Room(100);
    m.landmass.ListHolder(room);
    auto* a = room->Add(new CLeaf(ITEM_STRUCTURE, R(110, 110, 10, 10)));
    auto* b = room->Add(new CLeaf(ITEM_STRUCTURE, R(130, 110, 10, 10)));
    auto* c = room->Add(new CLeaf(ITEM_STRUCTURE, R(150, 110, 10, 10)));
    room->Select(a);
    room->Select(b);
    room->Select(c);
    EXPECT_EQ(m.landmass.GetFirstSelectedChild(), a);
    EXPECT_EQ(m.landmass.GetLastSelectedChild(), c);
    // The landmass is asked about children that belong to the room, and answers in the order in
    // which they were selected.
    EXPECT_EQ(m.landmass.GetNextSelectedChild(a), b);
    EXPECT_EQ(m.landmass.GetNextSelectedChild(b), c);
    EXPECT_EQ(m.landmass.GetNextSelectedChild(c), nullptr);

    // A single listed leaf has no next one; with several entries the walk stays at this level.
    CLeaf stranger(ITEM_POOL, R(0, 0, 1, 1));
    // The list is overwritten directly instead of through a deselecting call, which leaves the
    // room with exactly one entry.
    room->selectedChildren = {a};
    EXPECT_EQ(room->GetNextSelectedChild(a), nullptr);
    auto* pool = m.landmass.Add(new CLeaf(ITEM_POOL, R(600, 600, 10, 10)));
    m.landmass.Select(pool);
    // The landmass list is now room, pool. The first entry is a holder, so the answer is the leaf
    // inside it; the last entry is the pool itself.
    EXPECT_EQ(m.landmass.GetFirstSelectedChild(), a);
    EXPECT_EQ(m.landmass.GetLastSelectedChild(), pool);
    EXPECT_EQ(m.landmass.GetNextSelectedChild(room), pool);
    // Next looks the argument up in the landmass's own list, where the room stands and a does not.
    // A loop that starts at GetFirstSelectedChild therefore gets a, then null, and does not reach
    // the pool.
    EXPECT_EQ(m.landmass.GetNextSelectedChild(a), nullptr);
    EXPECT_EQ(m.landmass.GetNextSelectedChild(&stranger), nullptr);
}

// The walk in one pass gives what asking for the first and then each next selected child gives:
// seeded selections of leaves and of rooms holding a selection (a room in a room too), in any
// order, the room first or alone, with a null entry among them.
TEST(ParentQueries, SelectedChildrenWalkIsTheFirstAndNextWalk)
{
    // A fixed seed makes every run build the same rounds. The unsigned product wraps by
    // definition, and the upper bits are taken because the low bits of such a generator repeat
    // quickly. From 5 the state becomes 1222621274, shifted 18655, and 18655 % 7 is 0, so round 0
    // tests an empty selection. The argument n must be above zero.
    unsigned state = 5;
    auto next = [&state](int n) {
        state = state * 1103515245u + 12345u;
        return int((state >> 16) % unsigned(n));
    };
    int descended = 0, longer = 0;
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        Map m;
        std::vector<CItem*> listed;
        const int count = next(7);
        for (int i = 0; i < count; ++i) {
            if (next(3) == 0) {
                CParent* room = m.Room(100.0f * float(i));
                const int inside = next(4);
                for (int k = 0; k < inside; ++k)
                    room->Select(room->Add(new CLeaf(ITEM_STRUCTURE, R(110.0f * float(i), 110, 5, 5))));
                if (next(3) == 0) {
                    auto* inner = room->Add(new CParent(ITEM_STRUCTURE, R(100.0f * float(i), 120, 20, 20), kRoomKinds));
                    inner->Select(inner->Add(new CLeaf(ITEM_POOL, R(100.0f * float(i), 125, 2, 2))));
                    // The inner parent is listed for the pool it holds, so a first-child question
                    // may have to go down two levels.
                    room->ListHolder(inner);
                }
                // A room that drew no leaves and no inner parent holds no selection and is left
                // out, since a holder is listed only for what is selected in it.
                if (room->IsChildSelected())
                    listed.push_back(room);
            } else {
                auto* leaf = m.landmass.Add(new CLeaf(ITEM_POOL, R(100.0f * float(i), 600, 10, 10)));
                // The flag is set by hand and the list is assigned below, which gives the test
                // full control over the order and allows a null entry.
                leaf->selected = true;
                listed.push_back(leaf);
            }
        }
        // Drawing from size + 1 positions lets the null land anywhere, including before the first
        // entry and after the last. The emptiness check comes first, so an empty round draws no
        // number here.
        if (!listed.empty() && next(8) == 0)
            listed.insert(listed.begin() + next(int(listed.size()) + 1), nullptr);
        m.landmass.selectedChildren.assign(listed.begin(), listed.end());

        // The reference answer, built one call at a time. The cap of 100 is far above what a round
        // can select and ends the loop if next ever ran in a circle.
        std::vector<CItem*> oracle;
        for (CItem* child = m.landmass.GetFirstSelectedChild(); child != nullptr && oracle.size() < 100;
             child = m.landmass.GetNextSelectedChild(child))
            oracle.push_back(child);
        // Starting with an entry that is not part of the selection makes the comparison fail if
        // the walk appends instead of replacing.
        std::vector<CItem*> walk{&m.landmass};   // replaced
        m.landmass.GetSelectedChildrenWalk(walk);
        EXPECT_EQ(walk, oracle);
        // A first child that is not in the landmass's own list can only have come from inside a
        // listed room, so this counts the rounds that went down. The second counter covers walks
        // of three or more steps.
        descended += !oracle.empty() && std::find(listed.begin(), listed.end(), oracle.front()) == listed.end();
        longer += oracle.size() >= 3;
    }
    // the seeds reach both ways of the walk
    EXPECT_GT(descended, 10);
    EXPECT_GT(longer, 10);
}

TEST(ParentQueries, FeatureAndLabelTypesOfTheSelection)
{
    Map m;
    CParent* room = m.Room(100);
    m.landmass.Select(m.landmass.Add(new CLabel(R(500, 500, 10, 10), LABEL_TYPE_PATH)));
    // Only labels: every selected feature (none) is of any type.
    EXPECT_TRUE(m.landmass.IsMultiSelectionFeatureType(FEATURE_TYPE_SINGLE));
    EXPECT_TRUE(m.landmass.IsMultiSelectionLabelType(LABEL_TYPE_PATH));
    EXPECT_FALSE(m.landmass.IsMultiSelectionLabelType(LABEL_TYPE_POINT));

    m.landmass.Select(m.landmass.Add(new CFeature(R(600, 500, 10, 10), FEATURE_TYPE_FILL)));
    m.landmass.ListHolder(room);
    room->Select(room->Add(new CFeature(R(120, 120, 10, 10), FEATURE_TYPE_PATH)));
    room->Select(room->Add(new CLeaf(ITEM_POOL, R(140, 120, 10, 10))));
    // The landmass has a fill feature and the listed room a path feature, so neither type fits
    // all. The room asked alone sees only its path feature, and its pool does not count against
    // it.
    EXPECT_FALSE(m.landmass.IsMultiSelectionFeatureType(FEATURE_TYPE_FILL));
    EXPECT_FALSE(m.landmass.IsMultiSelectionFeatureType(FEATURE_TYPE_PATH));
    EXPECT_TRUE(room->IsMultiSelectionFeatureType(FEATURE_TYPE_PATH));

    bool kinds[38] = {};
    kinds[ITEM_WALL] = true;  // the caller's array is not cleared
    m.landmass.GetMultiSelectionTypes(kinds);
    for (int k = 0; k < 38; ++k) {
        // Label and feature are selected on the landmass, the pool is reached through the room,
        // and the wall is the entry set beforehand.
        const bool expected = k == ITEM_LABEL || k == ITEM_FEATURE || k == ITEM_POOL || k == ITEM_WALL;
        EXPECT_EQ(kinds[k], expected) << "kind " << k;
    }
    EXPECT_FALSE(kinds[ITEM_CLOSED_AREA]);  // the room only carries the selection

    bool features[4] = {};
    m.landmass.GetMultiSelectionFeatureTypes(features);
    EXPECT_FALSE(features[FEATURE_TYPE_SINGLE]);
    EXPECT_TRUE(features[FEATURE_TYPE_PATH]);
    EXPECT_TRUE(features[FEATURE_TYPE_FILL]);
    EXPECT_FALSE(features[FEATURE_TYPE_COMBINED]);
}

namespace {

// A parent with an open outline given as a path.
CParent* OpenParent(CParent& landmass, GraphicsPath& outline)
{
    auto* parent = landmass.Add(new CParent(ITEM_CAVE, R(0, 0, 1, 1), kRoomKinds, PATH_KIND_OPEN));
    // The outline made from the 1 by 1 rectangle is emptied first; otherwise its points would stay
    // in front of the given path and the exact point comparison would fail.
    parent->outline->Reset();
    parent->outline->AddPath(&outline, FALSE);
    return parent;
}

} // namespace

TEST(ParentQueries, SelectionPathOfTheParentOrOfItsSelectedChildren)
{
    Map m;
    // A selected open parent of 30 points: added unchanged, as one figure.
    GraphicsPath longLine;
    std::vector<PointF> points;
    for (int i = 0; i < 30; ++i)
        points.push_back(PointF(10.0f * i, (i % 2) ? 5.0f : 0.0f));
    longLine.AddLines(points.data(), 30);
    CParent* corridor = OpenParent(m.landmass, longLine);
    corridor->selected = true;
    GraphicsPath out;
    corridor->GetSelectionPath(&out);
    EXPECT_EQ(itemtest::Points(&out), points);

    // With 10 points (one of them a Bezier), the library's widening flattens it.
    GraphicsPath shortLine;
    shortLine.AddBezier(PointF(0, 0), PointF(30, 60), PointF(60, -60), PointF(90, 0));
    std::vector<PointF> tail = {PointF(90, 0), PointF(100, 10), PointF(110, 0), PointF(120, 10), PointF(130, 0),
                                PointF(140, 10), PointF(150, 0)};
    shortLine.AddLines(tail.data(), static_cast<Gdiplus::INT>(tail.size()));
    // Stops the test if the setup is no longer a short path, since the 30 point line above is
    // handled differently.
    ASSERT_LE(shortLine.GetPointCount(), 24);
    CParent* shortCorridor = OpenParent(m.landmass, shortLine);
    shortCorridor->selected = true;
    GraphicsPath flattened;
    shortCorridor->GetSelectionPath(&flattened);
    const std::vector<Gdiplus::BYTE> types = itemtest::Types(&flattened);
    ASSERT_GT(types.size(), 11u);
    // The low three bits of a path type byte hold the point type, and 3 marks a Bezier point. The
    // mask drops flags such as the closing of a figure.
    for (Gdiplus::BYTE t : types)
        EXPECT_NE(t & 0x07, 3) << "no Bezier point is left";

    // A selected closed room adds its outline; an unselected one the paths of its selection.
    CParent* room = m.Room(100);
    room->selected = true;
    GraphicsPath roomPath;
    room->GetSelectionPath(&roomPath);
    EXPECT_TRUE(itemtest::Bounds(&roomPath).Equals(R(100, 100, 100, 100)));
    room->selected = false;
    room->Select(room->Add(new CLeaf(ITEM_POOL, R(120, 120, 10, 10))));
    room->Select(room->Add(new CLeaf(ITEM_POOL, R(160, 150, 20, 20))));
    GraphicsPath childPaths;
    room->GetSelectionPath(&childPaths);
    // The pools span (120, 120) to (130, 130) and (160, 150) to (180, 170), so together they are
    // 60 wide and 50 high.
    EXPECT_TRUE(itemtest::Bounds(&childPaths).Equals(R(120, 120, 60, 50)));
    GraphicsPath none;
    Map empty;
    empty.landmass.GetSelectionPath(&none);
    EXPECT_EQ(none.GetPointCount(), 0);
}

namespace {

// Features at indexes 0..n-1 of the room's feature list, each 10 wide, placed by (x, bottom).
std::vector<CFeature*> PlaceFeatures(CParent& room, const std::vector<std::pair<float, float>>& spots)
{
    // Spots give the bottom edge because the sort goes by it: (10, 300) becomes a feature from y
    // 290 to 300. Indexes match the spots only when the room had no features before.
    std::vector<CFeature*> features;
    for (auto [x, bottom] : spots)
        features.push_back(room.Add(new CFeature(R(x, bottom - 10, 10, 10))));
    return features;
}

// Gives the list's size when the item is not in it, so a lost feature shows up as a wrong index.
int IndexOf(CParent& room, CItem* item)
{
    auto& list = room.lists.at(ITEM_FEATURE);
    return static_cast<int>(std::find(list.begin(), list.end(), item) - list.begin());
}

} // namespace

TEST(ParentQueries, AutoSortDrawsLowerFeaturesLaterAmongTheirOwnPositions)
{
    CParent room(ITEM_CLOSED_AREA, R(0, 0, 1000, 1000), kRoomKinds);
    std::vector<std::pair<float, float>> spots(10, {500.0f, 50.0f});
    spots[2] = {10, 300};
    spots[5] = {20, 100};
    spots[9] = {30, 200};
    std::vector<CFeature*> f = PlaceFeatures(room, spots);
    // Only the flags are set, and the features are not put in selectedChildren. The sort must find
    // them by flag and build that list itself.
    for (int i : {2, 5, 9})
        f[static_cast<size_t>(i)]->selected = true;
    auto* pool = room.Add(new CLeaf(ITEM_POOL, R(5, 5, 5, 5)));
    room.Select(pool);  // a stale entry of another kind leaves the list

    const RectF changed = room.AutoSortSelectedFeatures();
    // The selected features share out the slots 2, 5 and 9 by rising bottom edge: f[5] at 100
    // takes 2, f[9] at 200 takes 5 and f[2] at 300 takes 9. The others keep their places although
    // their bottoms, at 50, are higher up.
    EXPECT_EQ(IndexOf(room, f[2]), 9);
    EXPECT_EQ(IndexOf(room, f[5]), 2);
    EXPECT_EQ(IndexOf(room, f[9]), 5);
    for (int i : {0, 1, 3, 4, 6, 7, 8})
        EXPECT_EQ(IndexOf(room, f[static_cast<size_t>(i)]), i);
    // The rebuilt selection runs the opposite way to the feature list, with the feature drawn last
    // at the front.
    EXPECT_EQ(room.selectedChildren, (std::list<CItem*>{f[2], f[9], f[5]}));
    // The area gathered by the union rule over the exchanged features.
    RectF expected(0, 0, 0, 0);
    // All three features changed their index, so each one's bounds belong to the area.
    for (int i : {2, 5, 9})
        AddDirtyRect(expected, f[static_cast<size_t>(i)]->GetBounds(false));
    EXPECT_TRUE(changed.Equals(expected));
    EXPECT_EQ(room.preRenderCombined, 1);
    EXPECT_TRUE(room.lastCombinedRect.Equals(R(0, 0, 0, 0)));
}

TEST(ParentQueries, AutoSortOrdersEqualBottomsByTheirLeftEdges)
{
    CParent room(ITEM_CLOSED_AREA, R(0, 0, 1000, 1000), kRoomKinds);
    // The first three share the bottom 100, so their left edges 100, 200 and 300 decide the slots
    // 0, 1 and 2. The fourth is left unselected and must stay at 3.
    std::vector<CFeature*> f = PlaceFeatures(room, {{300, 100}, {100, 100}, {200, 100}, {50, 400}});
    for (CFeature* x : f)
        x->selected = true;
    f[3]->selected = false;
    room.AutoSortSelectedFeatures();
    EXPECT_EQ(IndexOf(room, f[1]), 0);
    EXPECT_EQ(IndexOf(room, f[2]), 1);
    EXPECT_EQ(IndexOf(room, f[0]), 2);
    EXPECT_EQ(IndexOf(room, f[3]), 3);

    // Already in order: nothing changes and the area stays empty.
    const RectF again = room.AutoSortSelectedFeatures();
    EXPECT_TRUE(IsEmptyRect(again));

    // A parent whose kinds do not include features must return an empty area and leave
    // preRenderCombined at 0, unlike the reordered room above, where it becomes 1.
    CParent noFeatures(ITEM_CAVE, R(0, 0, 10, 10), {ITEM_POOL});
    EXPECT_TRUE(IsEmptyRect(noFeatures.AutoSortSelectedFeatures()));
    EXPECT_EQ(noFeatures.preRenderCombined, 0);
}
