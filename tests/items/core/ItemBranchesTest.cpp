// Branches of open items: splitting and joining with the width lists in step, the 3-way refusal,
// deleting a branch, attaching a new path with its junction snapping, outline following.
#include <algorithm>

#include <gtest/gtest.h>

#include "items/ItemPointEditSupport.h"

using namespace Gdiplus;
using namespace pointedit;

namespace {

// Four nodes 100 apart on y = 0, so a position tells its own case: x = 100 or 200 is an inner
// node, 0 or 300 an end, 150 the middle of a segment.
Fig Straight()
{
    return Poly({PointF(0, 0), PointF(100, 0), PointF(200, 0), PointF(300, 0)});
}

} // namespace

TEST(ItemBranches, CreateAndJoinKeepTheWidths)
{
    CEditItem item;
    item.SetPaths({Straight()});
    item.startWidths = {4};
    item.endWidths = {8};
    // The click lies 1 off the line and still splits it. The tolerance of 1.01 used below accepts
    // the click itself as well as its foot on the line, (150, 0).
    ASSERT_TRUE(item.CreateBranch(PointF(150, 1)));
    std::vector<Fig> f = Figures(item.itemPath);
    ASSERT_EQ(f.size(), 2u);
    EXPECT_TRUE(Near(f[0].points.front(), PointF(0, 0)));
    EXPECT_TRUE(Near(f[0].points.back(), PointF(150, 1), 1.01));
    EXPECT_TRUE(Near(f[1].points.front(), f[0].points.back()));
    EXPECT_TRUE(Near(f[1].points.back(), PointF(300, 0)));
    const std::vector<Fig> clicks = Figures(item.clickPath);
    ASSERT_EQ(clicks.size(), 2u);
    EXPECT_EQ(clicks[0].points.size(), 3u);   // (0, 0), (100, 0), the split point
    EXPECT_EQ(clicks[1].points.size(), 3u);   // the split point, (200, 0), (300, 0)
    // The split copies the one width to the second part, which keeps one entry per subpath in both
    // lists.
    EXPECT_EQ(item.startWidths, (std::vector<int>{4, 4}));
    EXPECT_EQ(item.endWidths, (std::vector<int>{8, 8}));
    EXPECT_GE(item.combinedPreRenders, 1);

    // Joining at the new nexus gives one subpath back with the first part's widths.
    CServicesScope scope;
    // Distinct widths for the two parts show which entry survives the join; with {4, 4} either one
    // would pass.
    item.startWidths = {4, 5};
    item.endWidths = {8, 9};
    // clicks was copied out before the join, so its last point still names the nexus while the
    // item's paths are rewritten.
    ASSERT_TRUE(item.JoinBranch(clicks[0].points.back()));
    f = Figures(item.itemPath);
    ASSERT_EQ(f.size(), 1u);
    EXPECT_TRUE(Near(f[0].points.front(), PointF(0, 0)));
    EXPECT_TRUE(Near(f[0].points.back(), PointF(300, 0)));
    EXPECT_EQ(Figures(item.clickPath).size(), 1u);
    // Two parts of 3 control points share the nexus, and 3 + 3 - 1 = 5. The split point stays as a
    // control point, so a join does not bring back the original four.
    EXPECT_EQ(AllPoints(item.clickPath).size(), 5u);
    EXPECT_EQ(item.startWidths, (std::vector<int>{4}));
    EXPECT_EQ(item.endWidths, (std::vector<int>{8}));
    EXPECT_TRUE(scope.services.messages.empty());
}

TEST(ItemBranches, ASplitOfACurveSplitsTheBezier)
{
    CEditItem item;
    item.SetPaths({Mixed()});
    ASSERT_TRUE(item.CreateBranch(PointF(150, -30)));
    const std::vector<Fig> f = Figures(item.itemPath);
    ASSERT_EQ(f.size(), 2u);
    // The types on both sides of the cut must stay Bezier. Index 0 of a figure is its start point,
    // so the second part shows its first segment's type at index 1.
    EXPECT_EQ(f[0].types.back(), B);
    EXPECT_EQ(f[1].types[1], B);
    EXPECT_TRUE(Near(f[0].points.back(), PointF(150, -30), 0.5));
}

TEST(ItemBranches, NoSplitOffThePathOrAtItsEnds)
{
    // One click 50 away from the line, then the first and the last node, where a split would leave
    // a part without length.
    for (const PointF p : {PointF(150, 50), PointF(0, 0), PointF(300, 0)}) {
        CEditItem item;
        item.SetPaths({Straight()});
        item.startWidths = {4};
        EXPECT_FALSE(item.CreateBranch(p)) << p.X << "," << p.Y;
        EXPECT_EQ(Figures(item.itemPath).size(), 1u);
        // The list is compared as well, because a refusal that came after the widths were extended
        // would leave {4, 4} beside a single subpath.
        EXPECT_EQ(item.startWidths, (std::vector<int>{4}));
    }
}

TEST(ItemBranches, SubpathsJoinTheSideTheyTouch)
{
    // A spur from (100, 0) and a separate line: splitting at (200, 0) keeps the spur with the
    // first part; the separate line goes with the second.
    CEditItem item;
    // The widths 1, 2 and 3 name the three subpaths in this order, so the lists returned below
    // tell where each subpath went.
    item.SetPaths({Straight(), Poly({PointF(100, 0), PointF(100, 100)}), Poly({PointF(0, 300), PointF(100, 300)})});
    item.startWidths = {1, 2, 3};
    item.endWidths = {};
    GraphicsPath item1, item2, click1, click2;
    std::vector<int> s1, s2, e1, e2;
    // The split point is the node (200, 0), so the first part covers x = 0 to 200 and contains
    // (100, 0), where the spur starts. The line at y = 300 touches neither part.
    item.GetOpenPathSegment(&item1, &item2, &click1, &click2, &s1, &s2, &e1, &e2, PointF(200, 0));
    ASSERT_EQ(Figures(&item1).size(), 2u);
    ASSERT_EQ(Figures(&item2).size(), 2u);
    // Figure 0 of each result is a part of the split line; figure 1 is the subpath that was
    // assigned to that side.
    EXPECT_TRUE(Near(Figures(&item1)[1].points.back(), PointF(100, 100)));
    EXPECT_TRUE(Near(Figures(&item2)[1].points.back(), PointF(100, 300)));
    EXPECT_EQ(Figures(&click1).size(), 2u);
    // Both parts inherit width 1 from the split line; the spur brings its 2 to the first list and
    // the separate line its 3 to the second.
    EXPECT_EQ(s1, (std::vector<int>{1, 2}));
    EXPECT_EQ(s2, (std::vector<int>{1, 3}));
    EXPECT_TRUE(e1.empty());   // an empty list stays empty
    EXPECT_TRUE(e2.empty());
}

TEST(ItemBranches, AWidthListShorterThanTheSubpathsContinuesWithItsLastWidth)
{
    CEditItem item;
    item.SetPaths({Straight(), Poly({PointF(0, 100), PointF(300, 100)}), Poly({PointF(0, 200), PointF(300, 200)})});
    item.startWidths = {5};
    // Read for three subpaths, this list means {6, 7, 7}. Splitting the third puts its two parts
    // in front with 7 and 7, and the two uncut subpaths follow with their own 6 and 7.
    item.endWidths = {6, 7};
    ASSERT_TRUE(item.CreateBranch(PointF(150, 200)));
    EXPECT_EQ(Figures(item.itemPath).size(), 4u);
    EXPECT_EQ(item.startWidths, (std::vector<int>{5, 5, 5, 5}));
    // Group 1 is the split part alone; the second part and the others follow in order.
    EXPECT_EQ(item.endWidths, (std::vector<int>{7, 7, 6, 7}));
}

TEST(ItemBranches, ThreeWayNexusesAreNotJoined)
{
    CServicesScope scope;
    CEditItem item;
    // Both subpaths end at (100, 0); none starts there.
    item.SetPaths({Poly({PointF(0, 0), PointF(100, 0)}), Poly({PointF(100, 100), PointF(100, 0)})});
    // The click is about 1.4 from the nexus, which is near enough to find it; the later click at
    // (110, 0) is 10 away and finds nothing. The refusal here therefore comes from the directions
    // of the subpaths.
    EXPECT_FALSE(item.JoinBranch(PointF(101, 1)));
    ASSERT_EQ(scope.services.messages.size(), 1u);
    EXPECT_EQ(scope.services.messages[0], wxString("Cannot join 3-way branches."));
    EXPECT_EQ(Figures(item.itemPath).size(), 2u);

    // Away from the nexus, or without one: nothing, no message.
    EXPECT_FALSE(item.JoinBranch(PointF(110, 0)));
    item.SetPaths({Straight()});
    // (100, 0) is a node here too, but an inner node of a single subpath, so there are no two ends
    // to join.
    EXPECT_FALSE(item.JoinBranch(PointF(100, 0)));
    // The count covers the whole test: it is still the one message of the 3-way case, so the two
    // later refusals were silent.
    EXPECT_EQ(scope.services.messages.size(), 1u);
}

TEST(ItemBranches, DeletingABranch)
{
    CEditItem item;
    item.SetPaths({Straight()});
    RectF dirty;
    // A valid index is set first, so the refusal can only come from the subpath being the last
    // one.
    item.selectedSegment = 0;
    EXPECT_FALSE(item.DeleteBranch(PointF(100, 0), &dirty));   // the only subpath stays

    item.SetPaths({Straight(), Poly({PointF(100, 0), PointF(100, 100)})});
    item.selectedSegment = -1;
    EXPECT_FALSE(item.DeleteBranch(PointF(100, 50), &dirty));   // no branch picked
    // selectedSegment is the index of the subpath to delete. The click at (100, 50) is the same as
    // in the refused call above, so the index alone makes the difference.
    item.selectedSegment = 1;
    EXPECT_TRUE(item.DeleteBranch(PointF(100, 50), &dirty));
    EXPECT_EQ(Figures(item.itemPath).size(), 1u);
    EXPECT_EQ(Figures(item.clickPath).size(), 1u);
    // The dirty area has to reach the far end of the removed branch at y = 100, or its image would
    // stay on screen.
    EXPECT_GE(dirty.GetBottom(), 100.0f);
    // Index 1 no longer exists once a single subpath is left, so the selection is cleared.
    EXPECT_EQ(item.selectedSegment, -1);
}

TEST(ItemBranches, ANewPathSnapsToANearControlPoint)
{
    struct Case {
        PointF start;
        // Counts control points. The outline has one node more, (200, 0), which is not a control
        // point, hence the + 1 in the check of f[0]: 4 points when the path joins at a node, 5
        // when its start is inserted.
        size_t existingPoints;
        PointF junction;
    } cases[] = {
        {PointF(105, 0), 3u, PointF(100, 0)},   // 5 from a control point: joins there
        {PointF(295, 0), 3u, PointF(300, 0)},
        {PointF(108, 0), 4u, PointF(108, 0)},   // 8 away: its own start, inserted
    };
    for (const Case& c : cases) {
        CEditItem item;
        item.SetPaths({Poly({PointF(0, 0), PointF(100, 0), PointF(200, 0), PointF(300, 0)})},
                      {Poly({PointF(0, 0), PointF(100, 0), PointF(300, 0)})});
        GraphicsPath sub, clickSub, newPath, newClick;
        SetFigures(sub, {Poly({PointF(0, 0), PointF(100, 0), PointF(200, 0), PointF(300, 0)})});
        SetFigures(clickSub, {Poly({PointF(0, 0), PointF(100, 0), PointF(300, 0)})});
        SetFigures(newPath, {Poly({c.start, PointF(c.start.X, 80)})});
        SetFigures(newClick, {Poly({c.start, PointF(c.start.X, 80)})});
        // Both flags start as the opposite of the expected result, so the checks prove that the
        // call writes them.
        bool before = true, reversed = true;
        ASSERT_TRUE(item.AddSubpath(&sub, &clickSub, &newPath, &newClick, false, false, false, &before, &reversed))
            << c.start.X;
        EXPECT_FALSE(before);
        EXPECT_FALSE(reversed);
        const std::vector<Fig> f = Figures(&sub);
        ASSERT_EQ(f.size(), 2u) << c.start.X;
        EXPECT_EQ(f[0].points.size(), c.existingPoints + 1) << c.start.X;
        // The new path's first point is moved onto the junction: a start at 105 becomes 100, while
        // a start at 108 stays.
        EXPECT_TRUE(Near(f[1].points.front(), c.junction)) << c.start.X;
        const std::vector<Fig> clicks = Figures(&clickSub);
        ASSERT_EQ(clicks.size(), 2u);
        EXPECT_TRUE(Near(clicks[1].points.front(), c.junction));
        // The junction is a control point of the existing subpath: a nexus.
        EXPECT_TRUE(std::any_of(clicks[0].points.begin(), clicks[0].points.end(),
                                [&](const PointF& p) { return Near(p, c.junction); }))
            << c.start.X;
    }
}

TEST(ItemBranches, ANewPathAtTheLastPointContinuesTheSubpath)
{
    // With connect the two lines merge and share (100, 0), giving 2 + 2 - 1 = 3 points. Without it
    // they stay two figures that meet there.
    for (const bool connect : {true, false}) {
        CEditItem item;
        GraphicsPath sub, clickSub, newPath, newClick;
        SetFigures(sub, {Poly({PointF(0, 0), PointF(100, 0)})});
        SetFigures(clickSub, {Poly({PointF(0, 0), PointF(100, 0)})});
        SetFigures(newPath, {Poly({PointF(100, 0), PointF(100, 100)})});
        SetFigures(newClick, {Poly({PointF(100, 0), PointF(100, 100)})});
        bool before = true, reversed = true;
        ASSERT_TRUE(item.AddSubpath(&sub, &clickSub, &newPath, &newClick, false, connect, false, &before, &reversed));
        EXPECT_FALSE(before);
        EXPECT_FALSE(reversed);
        const std::vector<Fig> f = Figures(&sub);
        ASSERT_EQ(f.size(), connect ? 1u : 2u);
        if (connect) {
            ASSERT_EQ(f[0].points.size(), 3u);
            EXPECT_TRUE(Near(f[0].points[2], PointF(100, 100)));
            EXPECT_EQ(Figures(&clickSub).size(), 1u);
        }
    }

    // Drawn towards the first point: it comes first, in its own direction.
    CEditItem item;
    GraphicsPath sub, clickSub, newPath, newClick;
    SetFigures(sub, {Poly({PointF(0, 0), PointF(100, 0)})});
    SetFigures(clickSub, {Poly({PointF(0, 0), PointF(100, 0)})});
    // This path ends on the subpath's first point, so it can go in front without being turned
    // round: (0, 100), (0, 0), (100, 0).
    SetFigures(newPath, {Poly({PointF(0, 100), PointF(0, 0)})});
    SetFigures(newClick, {Poly({PointF(0, 100), PointF(0, 0)})});
    bool before = false, reversed = true;
    ASSERT_TRUE(item.AddSubpath(&sub, &clickSub, &newPath, &newClick, true, true, false, &before, &reversed));
    EXPECT_TRUE(before);
    EXPECT_FALSE(reversed);
    const std::vector<Fig> f = Figures(&sub);
    ASSERT_EQ(f.size(), 1u);
    EXPECT_TRUE(Near(f[0].points.front(), PointF(0, 100)));
    EXPECT_TRUE(Near(f[0].points.back(), PointF(100, 0)));
}

TEST(ItemBranches, APathFarFromAControlPointIsNotAttached)
{
    CEditItem item;
    GraphicsPath sub, clickSub, newPath, newClick;
    SetFigures(sub, {Poly({PointF(0, 0), PointF(100, 0)})});
    // The one control point is far from the new path. The path does start on the outline, at (50,
    // 0), so touching the outline alone is not enough to attach it.
    SetFigures(clickSub, {Poly({PointF(500, 500)})});
    SetFigures(newPath, {Poly({PointF(50, 0), PointF(50, 100)})});
    SetFigures(newClick, {Poly({PointF(50, 0), PointF(50, 100)})});
    bool before = true, reversed = true;
    EXPECT_FALSE(item.AddSubpath(&sub, &clickSub, &newPath, &newClick, false, false, false, &before, &reversed));
    // The flags are reset even when the call refuses, so a caller does not read stale values.
    EXPECT_FALSE(before);
    EXPECT_FALSE(reversed);
    // Still two points: the refusal comes before (50, 0) is inserted into the outline.
    EXPECT_EQ(AllPoints(&sub).size(), 2u);
}

TEST(ItemBranches, OutlineFollowing)
{
    CServicesScope scope;
    CEditItem closed(PATH_KIND_CLOSED, ITEM_REGION);
    closed.SetPaths({Poly({PointF(0, 0), PointF(100, 0), PointF(100, 100), PointF(0, 100), PointF(0, 0)}, true)});
    // The square's bounds count their left and top edges as inside and their right and bottom
    // edges as outside, so points on all four edges of the outline give different answers.
    const struct {
        PointF p;
        bool followed;
    } cases[] = {
        {PointF(0, 50), true},      // left edge of the bounds: inside
        {PointF(50, 0), true},      // top edge
        {PointF(100, 50), false},   // right edge: outside the bounds
        {PointF(50, 100), false},   // bottom edge
        {PointF(50, 50), false},    // inside, away from the outline
        {PointF(1, 50), true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(closed.PointFollow(c.p, ITEM_REGION, nullptr) == &closed, c.followed) << c.p.X << "," << c.p.Y;
    FollowType follow = FOLLOW_NONE;
    // Both points lie 1 from the outline, which makes it the same outline. In the next call the
    // first point is the centre, so the item is still found but reported as FOLLOW_INSIDE.
    EXPECT_EQ(closed.PointFollowComplex(PointF(1, 50), PointF(50, 1), ITEM_REGION, &follow), &closed);
    EXPECT_EQ(follow, FOLLOW_SAME_OUTLINE);
    EXPECT_EQ(closed.PointFollowComplex(PointF(50, 50), PointF(50, 1), ITEM_REGION, &follow), &closed);
    EXPECT_EQ(follow, FOLLOW_INSIDE);

    CEditItem open;
    open.penWidth = 4;
    open.SetPaths({Poly({PointF(0, 0), PointF(100, 100)})});
    follow = FOLLOW_NONE;
    EXPECT_EQ(open.PointFollowComplex(PointF(50, 50), PointF(0, 0), ITEM_RIVER, &follow), &open);
    EXPECT_EQ(follow, FOLLOW_SAME_OUTLINE);
    EXPECT_EQ(open.PointFollow(PointF(50, 50), ITEM_RIVER, nullptr), &open);
    // (80, 20) is about 42 from the diagonal, far beyond a pen width of 4.
    EXPECT_EQ(open.PointFollow(PointF(80, 20), ITEM_RIVER, nullptr), nullptr);

    CEditItem box(PATH_KIND_POINT, ITEM_FEATURE);
    box.SetPaths({Poly({PointF(0, 0), PointF(100, 0), PointF(100, 100)})});
    // The type matches and (50, 0) lies on the drawn line, so neither explains the null result: an
    // item of this kind is not followed.
    EXPECT_EQ(box.PointFollow(PointF(50, 0), ITEM_FEATURE, nullptr), nullptr);
}
