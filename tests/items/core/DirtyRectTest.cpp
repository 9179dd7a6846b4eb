/*
 * Checks the rectangle helpers used to gather areas for redrawing, which differ mainly in how they
 * treat empty rectangles. AddDirtyRect updates a running rectangle in place, replacing it when
 * empty and otherwise stretching it even to an empty addition. JoinRects takes empty rectangles in
 * on either basis of position, while UniteDirty leaves them out.
 */
#include <gtest/gtest.h>
#include "items/ExpectRect.h"
#include "items/core/DirtyRect.h"

using Gdiplus::RectF;
using itemtest::ExpectRect;

TEST(DirtyRect, GatheringFollowsTheUnionRule)
{
    struct Case { RectF running, added, expected; };
    const Case cases[] = {
        // empty running rectangle: replaced, even by an empty one
        {RectF(0, 0, 0, 0), RectF(10, 20, 5, 5), RectF(10, 20, 5, 5)},
        {RectF(3, 4, 0, 9), RectF(10, 20, 5, 5), RectF(10, 20, 5, 5)},
        {RectF(0, 0, 0, 0), RectF(7, 7, 0, 0), RectF(7, 7, 0, 0)},
        // both non-empty: the smallest rectangle holding both
        {RectF(0, 0, 10, 10), RectF(20, 5, 5, 20), RectF(0, 0, 25, 25)},
        // an empty added rectangle still stretches the running one to its corner
        {RectF(0, 0, 10, 10), RectF(30, 40, 0, 0), RectF(0, 0, 30, 40)},
        {RectF(10, 10, 10, 10), RectF(0, 0, 0, 0), RectF(0, 0, 20, 20)},
    };
    for (const Case& c : cases) {
        // AddDirtyRect writes into its first argument, so the constant case is copied.
        RectF running = c.running;
        AddDirtyRect(running, c.added);
        ExpectRect(running, c.expected.X, c.expected.Y, c.expected.Width, c.expected.Height);
    }
}

TEST(DirtyRect, PlainJoinTakesEmptyRectanglesInAndOverlapIsStrict)
{
    // The empty rectangle's corner at the origin counts here, whereas AddDirtyRect would give (10,
    // 10, 5, 5).
    ExpectRect(JoinRects(RectF(0, 0, 0, 0), RectF(10, 10, 5, 5)), 0, 0, 15, 15);
    EXPECT_TRUE(IsEmptyRect(RectF(5, 5, 0, 3)));
    // A negative width does not count as empty.
    EXPECT_FALSE(IsEmptyRect(RectF(5, 5, -1, 3)));

    struct Case { RectF a, b; bool intersect; };
    const Case cases[] = {
        {RectF(0, 0, 10, 10), RectF(5, 5, 10, 10), true},
        {RectF(0, 0, 10, 10), RectF(10, 0, 10, 10), false},  // touching edge
        {RectF(0, 0, 10, 10), RectF(0, 10, 10, 10), false},
        {RectF(0, 0, 10, 10), RectF(2, 2, 1, 1), true},      // contained
        {RectF(0, 0, 10, 10), RectF(20, 20, 1, 1), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RectsIntersect(c.a, c.b), c.intersect);
        // Swapping the arguments must not change the answer.
        EXPECT_EQ(RectsIntersect(c.b, c.a), c.intersect);
    }
}

TEST(DirtyRect, UniteDirtyIgnoresAnEmptyAddedRectangle)
{
    ExpectRect(UniteDirty(RectF(0, 0, 0, 0), RectF(5, 5, 2, 2)), 5, 5, 2, 2);
    ExpectRect(UniteDirty(RectF(10, 10, 5, 5), RectF(0, 0, 0, 0)), 10, 10, 5, 5);
    // Unlike the empty one above, this rectangle has an extent, so the union reaches back to the
    // origin: 10 + 5 = 15.
    ExpectRect(UniteDirty(RectF(10, 10, 5, 5), RectF(0, 0, 2, 2)), 0, 0, 15, 15);
}
