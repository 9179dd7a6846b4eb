// Adding and deleting nodes and control points on mixed line and Bezier figures, every refusal
// and its message, straightening and bending segments.
#include <algorithm>

#include <gtest/gtest.h>

#include "items/ItemPointEditSupport.h"
#include "items/core/ItemPathFigures.h"

using namespace Gdiplus;
using namespace pointedit;

namespace {

Fig Square(bool repeatFirst)
{
    std::vector<PointF> p = {PointF(0, 0), PointF(100, 0), PointF(100, 100), PointF(0, 100)};
    if (repeatFirst)
        p.push_back(PointF(0, 0));
    return Poly(p, true);
}

} // namespace

TEST(ItemNodeEdit, RefusedDeletionsAndTheirMessages)
{
    struct Case {
        const char* name;
        PathKind kind;
        PointEditPointType mode;
        std::vector<Fig> itemFigures, clickFigures;
        PointF cursor;
        const char* message;   // nullptr: refused without a message
    };
    const Fig triangle = Poly({PointF(0, 0), PointF(100, 0), PointF(50, 80), PointF(0, 0)}, true);
    const Fig triangleClicks = Poly({PointF(0, 0), PointF(100, 0), PointF(50, 80)}, true);
    const Fig twoPoints = Poly({PointF(0, 0), PointF(100, 0)});
    const Fig fourPoints = Poly({PointF(0, 0), PointF(100, 0), PointF(200, 0), PointF(300, 0)});
    const Fig branch = Poly({PointF(100, 0), PointF(100, 100), PointF(100, 200)});
    const Case cases[] = {
        {"closed, 3 control points", PATH_KIND_CLOSED, POINT_EDIT_CONTROL_POINTS, {triangle}, {triangleClicks},
         PointF(100, 0), "Cannot delete point. Shape cannot have less than 3 control points."},
        {"open, 2 control points", PATH_KIND_OPEN, POINT_EDIT_CONTROL_POINTS, {twoPoints}, {twoPoints},
         PointF(100, 0), "Cannot delete point. Shape cannot have less than 2 control points."},
        {"closed, first control point", PATH_KIND_CLOSED, POINT_EDIT_CONTROL_POINTS, {Square(true)}, {Square(false)},
         PointF(1, 1), "Cannot delete start control point."},
        {"closed, last control point", PATH_KIND_CLOSED, POINT_EDIT_CONTROL_POINTS, {Square(true)}, {Square(false)},
         PointF(1, 99), "Cannot delete start control point."},
        {"open, first control point", PATH_KIND_OPEN, POINT_EDIT_CONTROL_POINTS, {fourPoints}, {fourPoints},
         PointF(1, 1), "Cannot delete branch control endpoints."},
        {"open, last control point", PATH_KIND_OPEN, POINT_EDIT_CONTROL_POINTS, {fourPoints}, {fourPoints},
         PointF(299, 1), "Cannot delete branch control endpoints."},
        {"closed, 3 points", PATH_KIND_CLOSED, POINT_EDIT_ALL_POINTS, {triangle}, {triangleClicks}, PointF(100, 0),
         "Cannot delete point. Shape cannot have less than 3 points."},
        {"open, 2 points", PATH_KIND_OPEN, POINT_EDIT_ALL_POINTS, {twoPoints}, {twoPoints}, PointF(100, 0),
         "Cannot delete point. Branch cannot have less than 2 points."},
        {"nexus, control points", PATH_KIND_OPEN, POINT_EDIT_CONTROL_POINTS, {fourPoints, branch},
         {fourPoints, branch}, PointF(100, 1), nullptr},
        {"nexus, all points", PATH_KIND_OPEN, POINT_EDIT_ALL_POINTS, {fourPoints, branch}, {fourPoints, branch},
         PointF(100, 1), nullptr},
        {"cursor beside the point", PATH_KIND_OPEN, POINT_EDIT_ALL_POINTS, {fourPoints}, {fourPoints},
         PointF(106, 0), nullptr},
        {"branches mode", PATH_KIND_OPEN, POINT_EDIT_BRANCHES, {fourPoints}, {fourPoints}, PointF(100, 0), nullptr},
    };
    for (const Case& c : cases) {
        CServicesScope scope;
        CEditItem item(c.kind, ITEM_REGION);
        item.SetPaths(c.itemFigures, c.clickFigures);
        item.SetMode(c.mode);
        const size_t itemCount = AllPoints(item.itemPath).size();
        const size_t clickCount = AllPoints(item.clickPath).size();
        RectF dirty(1, 2, 3, 4);
        EXPECT_FALSE(item.DeleteNode(c.cursor, &dirty)) << c.name;
        EXPECT_EQ(AllPoints(item.itemPath).size(), itemCount) << c.name;
        EXPECT_EQ(AllPoints(item.clickPath).size(), clickCount) << c.name;
        // A refusal (Branches mode too) still reports the item's extent.
        const RectF bounds = item.GetBounds(false);
        EXPECT_TRUE(dirty.Equals(bounds)) << c.name << ": " << dirty.X << ", " << dirty.Y << ", " << dirty.Width
                                           << ", " << dirty.Height;
        if (c.message == nullptr) {
            EXPECT_TRUE(scope.services.messages.empty()) << c.name;
        } else {
            ASSERT_EQ(scope.services.messages.size(), 1u) << c.name;
            EXPECT_EQ(scope.services.messages[0], wxString(c.message)) << c.name;
        }
    }
}

TEST(ItemNodeEdit, DeletingAControlPointLeavesTheDetail)
{
    CServicesScope scope;
    // An open item with 3 control points may lose one more.
    CEditItem item;
    item.SetPaths({Poly({PointF(0, 0), PointF(50, 5), PointF(100, 0), PointF(150, -5), PointF(200, 0)})},
                  {Poly({PointF(0, 0), PointF(100, 0), PointF(200, 0)})});
    item.SetMode(POINT_EDIT_CONTROL_POINTS);
    RectF dirty;
    EXPECT_TRUE(item.DeleteNode(PointF(101, 1), &dirty));
    const std::vector<PointF> clicks = AllPoints(item.clickPath);
    ASSERT_EQ(clicks.size(), 2u);
    EXPECT_TRUE(Near(clicks[1], PointF(200, 0)));
    EXPECT_EQ(AllPoints(item.itemPath).size(), 5u);
    EXPECT_EQ(item.preRenders, 1);
    EXPECT_TRUE(scope.services.messages.empty());
    EXPECT_GE(dirty.Width, 200.0f);
}

TEST(ItemNodeEdit, DeletingANodeOfAMixedFigureKeepsTheCurveAndTheClickPath)
{
    CServicesScope scope;
    CEditItem item;
    item.SetPaths({Mixed()});
    // The line node before the Bezier: the curve now starts at (0, 0).
    EXPECT_TRUE(item.DeleteNode(PointF(100, 1), nullptr));
    Fig f = Figures(item.itemPath)[0];
    ASSERT_EQ(f.points.size(), 5u);
    EXPECT_EQ(f.types, (std::vector<BYTE>{S, B, B, B, L}));
    EXPECT_EQ(AllPoints(item.clickPath).size(), 5u);
    EXPECT_FALSE(Near(AllPoints(item.clickPath)[1], PointF(100, 0)));

    // The Bezier end node before a line: its incoming handle goes, the line becomes a curve.
    CEditItem second;
    second.SetPaths({Mixed()});
    EXPECT_TRUE(second.DeleteNode(PointF(200, 1), nullptr));
    f = Figures(second.itemPath)[0];
    EXPECT_EQ(f.points.size(), 5u);
    EXPECT_EQ(f.types, (std::vector<BYTE>{S, L, B, B, B}));
    EXPECT_TRUE(Near(f.points.back(), PointF(300, 0)));
    // The click path, holding the same figure, loses the node the same way.
    EXPECT_EQ(Figures(second.clickPath)[0].types, (std::vector<BYTE>{S, L, B, B, B}));
    EXPECT_TRUE(scope.services.messages.empty());
}

TEST(ItemNodeEdit, DeletingAnEndNodeMovesTheClickEndWithIt)
{
    CEditItem item;
    item.SetPaths({Poly({PointF(0, 0), PointF(100, 0), PointF(200, 0), PointF(300, 0)})},
                  {Poly({PointF(0, 0), PointF(300, 0)})});
    EXPECT_TRUE(item.DeleteNode(PointF(0, 1), nullptr));
    std::vector<PointF> clicks = AllPoints(item.clickPath);
    ASSERT_EQ(clicks.size(), 2u);
    EXPECT_TRUE(Near(clicks[0], PointF(100, 0)));
    EXPECT_TRUE(item.DeleteNode(PointF(300, 1), nullptr));
    clicks = AllPoints(item.clickPath);
    ASSERT_EQ(clicks.size(), 2u);
    EXPECT_TRUE(Near(clicks[1], PointF(200, 0)));
}

TEST(ItemNodeEdit, AddingNodes)
{
    CServicesScope scope;
    CEditItem item;
    item.penWidth = 6;
    item.SetPaths({Mixed()});
    // More than 5 / zoom from the outline: nothing.
    EXPECT_FALSE(item.AddNode(PointF(250, 8)));
    // On the curve: the Bezier is split, the shape stays.
    EXPECT_TRUE(item.AddNode(PointF(150, -30)));
    Fig f = Figures(item.itemPath)[0];
    ASSERT_EQ(f.points.size(), 9u);
    EXPECT_EQ(f.types, (std::vector<BYTE>{S, L, B, B, B, B, B, B, L}));
    EXPECT_TRUE(Near(f.points[4], PointF(150, -30), 0.5));
    // On the line: one line point.
    EXPECT_TRUE(item.AddNode(PointF(250, 1)));
    EXPECT_EQ(AllPoints(item.itemPath).size(), 10u);
    EXPECT_EQ(AllPoints(item.clickPath).size(), 6u);   // all-points adds leave the click path
    // The view's zoom widens the reach of the click.
    EXPECT_FALSE(item.AddNode(PointF(50, 2.8f)));
    scope.services.zoom = 0.5;
    EXPECT_TRUE(item.AddNode(PointF(50, 2.8f)));
    // Branches mode adds nothing.
    item.SetMode(POINT_EDIT_BRANCHES);
    EXPECT_FALSE(item.AddNode(PointF(60, 0)));
}

TEST(ItemNodeEdit, AddingControlPoints)
{
    CEditItem item;
    item.SetPaths({Poly({PointF(0, 0), PointF(25, 3), PointF(50, -3), PointF(75, 2), PointF(100, 0),
                         PointF(150, 0)})},
                  {Poly({PointF(0, 0), PointF(100, 0), PointF(150, 0)})});
    item.SetMode(POINT_EDIT_CONTROL_POINTS);
    // A fractal point becomes a control point in its place.
    EXPECT_TRUE(item.AddNode(PointF(50, -2)));
    std::vector<PointF> clicks = AllPoints(item.clickPath);
    ASSERT_EQ(clicks.size(), 4u);
    EXPECT_TRUE(Near(clicks[1], PointF(50, -3)));
    // A control point already: no.
    EXPECT_FALSE(item.AddNodeControl(PointF(100, 0)));
    // Between points: a node is added to the item path first, then made a control point.
    EXPECT_TRUE(item.AddNode(PointF(125, 0.5f)));
    clicks = AllPoints(item.clickPath);
    ASSERT_EQ(clicks.size(), 5u);
    EXPECT_NEAR(clicks[3].X, 125.0, 0.5);
    EXPECT_EQ(AllPoints(item.itemPath).size(), 7u);
}

TEST(ItemNodeEdit, AControlPointOnACurveHandleStandsForItsNode)
{
    // Item path with a Bezier whose end node (200, 0) is not a control point.
    CEditItem item;
    item.SetPaths({Mixed()}, {Poly({PointF(0, 0), PointF(100, 0), PointF(300, 0)})});
    EXPECT_TRUE(item.AddNodeControl(PointF(171, -40)));   // beside the second handle
    std::vector<PointF> clicks = AllPoints(item.clickPath);
    ASSERT_EQ(clicks.size(), 4u);
    EXPECT_TRUE(Near(clicks[2], PointF(200, 0)));
    // Its first handle stands for (100, 0), a control point already: nothing twice.
    EXPECT_FALSE(item.AddNodeControl(PointF(131, -40)));
    EXPECT_EQ(AllPoints(item.clickPath).size(), 4u);
}

TEST(ItemNodeEdit, StraighteningAndBending)
{
    CEditItem item;
    item.penWidth = 6;
    item.SetPaths({Mixed()});
    RectF dirty;
    EXPECT_FALSE(item.MakeLine(PointF(150, 0), &dirty));   // nothing there
    EXPECT_TRUE(item.MakeLine(PointF(150, -30), &dirty));
    Fig f = Figures(item.itemPath)[0];
    ASSERT_EQ(f.points.size(), 4u);
    EXPECT_EQ(f.types, (std::vector<BYTE>{S, L, L, L}));
    EXPECT_LE(dirty.Y, -29.0f);   // the old hump is redrawn
    EXPECT_EQ(item.combinedPreRenders, 1);

    // A straight segment bends; the new curve is selected for dragging.
    EXPECT_TRUE(item.MakeCurve(PointF(250, 1)));
    f = Figures(item.itemPath)[0];
    ASSERT_EQ(f.points.size(), 6u);
    EXPECT_EQ(f.types, (std::vector<BYTE>{S, L, L, B, B, B}));
    EXPECT_TRUE(Near(f.points[3], PointF(200 + 100 / 3.0f, 0)));
    EXPECT_EQ(item.subpathSegmentStart, 2);
    EXPECT_EQ(item.subpathSegmentEnd, 5);
    // A curve already: nothing.
    EXPECT_FALSE(item.MakeCurve(PointF(250, 0)));
    EXPECT_EQ(AllPoints(item.itemPath).size(), 6u);
}

TEST(ItemNodeEdit, StraighteningKeepsTheCloseFlag)
{
    CEditItem item(PATH_KIND_CLOSED, ITEM_REGION);
    Fig ring;
    ring.points = {PointF(0, 0), PointF(100, 0), PointF(100, 100), PointF(50, 150), PointF(0, 150), PointF(0, 0)};
    ring.types = {S, L, L, B, B, BYTE(B | C)};
    item.penWidth = 6;
    item.SetPaths({ring});
    EXPECT_TRUE(item.MakeLine(PointF(31.25f, 125), nullptr));
    const Fig f = Figures(item.itemPath)[0];
    ASSERT_EQ(f.points.size(), 4u);
    EXPECT_EQ(f.types.back(), BYTE(L | C));
}

TEST(ItemNodeEdit, NoControlPointInsideACurveOfTheClickPath)
{
    // A fractal line along a click-path Bezier: its points are no place for a line point.
    CEditItem item;
    Fig curve;
    curve.points = {PointF(0, 0), PointF(30, -30), PointF(70, -30), PointF(100, 0)};
    curve.types = {S, B, B, B};
    item.SetPaths({Poly({PointF(0, 0), PointF(50, -20), PointF(100, 0)})}, {curve});
    EXPECT_FALSE(item.AddNodeControl(PointF(50, -20)));
    EXPECT_EQ(Figures(item.clickPath)[0].types, curve.types);
}

TEST(ItemNodeEdit, AFigureIsWrittenOnlyAsTheLibraryReadsIt)
{
    // in: the figure's types; out: the types written, empty when the figure is refused (the
    // path then stays as it was)
    struct Case {
        std::vector<BYTE> in, out;
    } cases[] = {
        {{S, L, B, B}, {}},                                                    // cut off before the end node
        {{S, B, B, B, B, L}, {}},                                              // one Bezier point too many
        {{S, B}, {}},
        {{S, B, B, B, B, B, BYTE(B | C)}, {S, B, B, B, B, B, BYTE(B | C)}},    // whole, closed
        {{S, B, B, BYTE(B | C), L, B}, {}},                                    // a close, then a run cut short
        {{S, L, BYTE(L | C), L, L}, {}},                                       // a close before the last point
        {{S, BYTE(L | C), B, B, B, B}, {}},                                    // the same, a curve after it
        {{S, L, BYTE(B | C), B, B, L}, {S, L, B, B, B, L}},                   // a close inside a curve
        {{S, BYTE(L | 0x20), L, BYTE(L | C)}, {S, BYTE(L | 0x20), L, BYTE(L | C)}},  // a marker stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(std::vector<int>(c.in.begin(), c.in.end())));
        itemfigures::Figure f;
        for (size_t i = 0; i < c.in.size(); ++i)
            f.points.emplace_back(REAL(i * 10), REAL((i * i) % 7));
        f.types = c.in;
        const PointF kept[] = {PointF(0, 0), PointF(5, 5)};
        GraphicsPath path;
        path.AddLines(kept, 2);
        EXPECT_EQ(!c.out.empty(), itemfigures::WriteFigure(&path, f));
        const Fig written = Figures(&path)[0];
        if (c.out.empty()) {
            EXPECT_EQ(written.points, (std::vector<PointF>{kept[0], kept[1]}));
        } else {
            EXPECT_EQ(written.points, f.points);
            EXPECT_EQ(written.types, c.out);
        }
    }
}
