// Following outlines, path segments, label clicks and the removal of one subpath of a parent's
// own outline.
#include <gtest/gtest.h>

#include <cmath>

#include "items/MergeTestSupport.h"
#include "items/core/DirtyRect.h"

using namespace Gdiplus;
using coretest::CLeaf;
using coretest::CParent;
using mergetest::CMergeParent;
using mergetest::CRecordingLabel;
using mergetest::R;

namespace {

// A landmass from (0, 0) to (400, 400) with a lake whose top shore runs along the coastline
// between x 100 and 200. (Points are put on top, right and bottom edges: the outline test reads
// a closed figure's vertices as a polyline, without its closing edge.)
struct Coast {
    Coast() { lake = land.Add(new CLeaf(ITEM_WATER, R(100, 0, 100, 100))); }
    CParent land{ITEM_LANDMASS, R(0, 0, 400, 400), {ITEM_WATER, ITEM_ROAD, ITEM_LIGHT_SOURCE, ITEM_FEATURE}};
    CLeaf* lake = nullptr;
};

const PointF kOnBoth(150, 0);       // on the coastline and on the lake's shore
const PointF kOnCoastOnly(300, 0);  // on the coastline only

bool NearlyEqual(REAL a, REAL b) { return std::fabs(a - b) < 0.5f; }

} // namespace

TEST(ParentFollow, PointFollowPrefersTheTopChildUnlessTheParentIsBeingDrawn)
{
    Coast c;
    struct Case {
        const char* what;
        PointF point;
        ItemType drawn;
        bool landIsCurrent;
        CItem* expected;
    } cases[] = {
        {"child shore wins over the coastline", kOnBoth, ITEM_REGION, false, c.lake},
        {"the item being drawn prefers its own outline", kOnBoth, ITEM_REGION, true, &c.land},
        {"a river never follows the landmass itself", kOnBoth, ITEM_RIVER, true, c.lake},
        {"a river on the coastline alone follows nothing", kOnCoastOnly, ITEM_RIVER, true, nullptr},
        {"no child: the parent's own outline", kOnCoastOnly, ITEM_REGION, false, &c.land},
        {"inside the lake, away from every outline", PointF(150, 50), ITEM_REGION, false, nullptr},
    };
    for (const Case& k : cases)
        EXPECT_EQ(k.expected, c.land.PointFollow(k.point, k.drawn, k.landIsCurrent ? &c.land : nullptr)) << k.what;
}

TEST(ParentFollow, HiddenChildrenAndLightSourcesAreNeverFollowed)
{
    Coast c;
    CLeaf* light = c.land.Add(new CLeaf(ITEM_LIGHT_SOURCE, R(200, 200, 50, 50)));
    ASSERT_EQ(light, light->PointFollow(PointF(220, 200), ITEM_REGION, nullptr));  // its own outline holds it
    EXPECT_EQ(nullptr, c.land.PointFollow(PointF(220, 200), ITEM_REGION, nullptr));

    c.lake->visible = false;
    EXPECT_EQ(&c.land, c.land.PointFollow(kOnBoth, ITEM_REGION, nullptr));
    FollowType follow = FOLLOW_INSIDE;
    EXPECT_EQ(&c.land, c.land.PointFollowComplex(kOnBoth, kOnCoastOnly, ITEM_REGION, &follow));
}

TEST(ParentFollow, PointFollowComplexAsksChildrenFirstAndWritesTheFollowKind)
{
    Coast c;
    FollowType follow = FOLLOW_INSIDE;
    EXPECT_EQ(c.lake, c.land.PointFollowComplex(kOnBoth, PointF(120, 0), ITEM_REGION, &follow));
    EXPECT_EQ(FOLLOW_SAME_OUTLINE, follow);

    // No child there: the landmass's own outline answers, except for a river.
    follow = FOLLOW_INSIDE;
    EXPECT_EQ(&c.land, c.land.PointFollowComplex(kOnCoastOnly, PointF(320, 0), ITEM_REGION, &follow));
    EXPECT_EQ(FOLLOW_SAME_OUTLINE, follow);
    EXPECT_EQ(nullptr, c.land.PointFollowComplex(kOnCoastOnly, PointF(320, 0), ITEM_RIVER, &follow));
}

TEST(ParentFollow, PathSegmentComesFromTheParentOutlineOrTheTopQualifyingChild)
{
    Coast c;
    // An open road well inside the landmass and a closed lake away from the coast.
    auto* road = new itemtest::CFakeItem(ITEM_ROAD, PATH_KIND_OPEN);
    road->penWidth = 6;
    itemtest::AddLine(*road->itemPath, {PointF(100, 250), PointF(200, 350), PointF(300, 250)});
    itemtest::AddLine(*road->clickPath, {PointF(100, 250), PointF(200, 350), PointF(300, 250)});
    c.land.Add(road);
    c.land.Add(new CLeaf(ITEM_WATER, R(150, 150, 80, 80)));
    // A box item whose outline holds the points is passed over.
    c.land.Add(new CLeaf(ITEM_FEATURE, R(300, 100, 50, 50), PATH_KIND_POINT));

    {  // first point on the coastline: the landmass answers, the lake on the same edge is ignored
        GraphicsPath out, click;
        c.land.GetPathSegment(&out, &click, PointF(50, 0), PointF(350, 0), nullptr, nullptr);
        const RectF b = itemtest::Bounds(&out);
        EXPECT_TRUE(NearlyEqual(b.X, 50) && NearlyEqual(b.Width, 300)) << b.X << " " << b.Width;
        EXPECT_TRUE(NearlyEqual(b.Y, 0) && NearlyEqual(b.Height, 0)) << b.Y << " " << b.Height;
    }
    {  // both points on the open road
        GraphicsPath out;
        c.land.GetPathSegment(&out, nullptr, PointF(150, 300), PointF(250, 300), nullptr, nullptr);
        const RectF b = itemtest::Bounds(&out);
        EXPECT_TRUE(NearlyEqual(b.X, 150) && NearlyEqual(b.Width, 100)) << b.X << " " << b.Width;
        EXPECT_TRUE(NearlyEqual(b.Y, 300) && NearlyEqual(b.Height, 50)) << b.Y << " " << b.Height;
    }
    {  // both points on the inner lake's shore
        GraphicsPath out;
        c.land.GetPathSegment(&out, nullptr, PointF(160, 150), PointF(220, 150), nullptr, nullptr);
        const RectF b = itemtest::Bounds(&out);
        EXPECT_TRUE(NearlyEqual(b.Y, 150) && NearlyEqual(b.Height, 0) && NearlyEqual(b.Width, 60));
    }
    for (auto [a, b] : {std::pair{PointF(310, 100), PointF(340, 100)}, std::pair{PointF(120, 30), PointF(60, 30)}}) {
        GraphicsPath out;  // on the box item only, or on nothing: the path is left alone
        c.land.GetPathSegment(&out, nullptr, a, b, nullptr, nullptr);
        EXPECT_EQ(0, out.GetPointCount());
    }
}

TEST(ParentFollow, LabelClickSelectsTheFirstLabelHitAndStartsEditingOnce)
{
    CParent land(ITEM_LANDMASS, R(0, 0, 400, 400), {ITEM_LABEL});
    auto* lower = land.Add(new CRecordingLabel(R(10, 10, 100, 30)));
    auto* upper = land.Add(new CRecordingLabel(R(50, 20, 100, 30)));
    const PointF click(60, 25);

    RectF dirty(1, 2, 3, 4);
    EXPECT_EQ(lower, land.ProcessLabelClick(click, &dirty));
    EXPECT_TRUE(lower->IsSelected());
    EXPECT_FALSE(upper->IsSelected());
    EXPECT_EQ(std::list<CItem*>{lower}, land.selectedChildren);
    EXPECT_EQ(1, lower->caretPlacements);
    EXPECT_EQ(click, lower->lastCaretPoint);
    EXPECT_EQ(MOUSE_ACTION_DOWN, lower->lastSource);
    EXPECT_FALSE(lower->lastExtend);
    EXPECT_TRUE(lower->IsEditing());
    EXPECT_TRUE(dirty.Equals(lower->GetRotatedBounds())) << dirty.X << " " << dirty.Width;
    EXPECT_EQ(1, land.preRenderCombined);
    EXPECT_TRUE(IsEmptyRect(land.lastCombinedRect));

    // A label already being edited keeps its caret but is selected again.
    lower->selected = false;
    land.selectedChildren.clear();
    EXPECT_EQ(lower, land.ProcessLabelClick(click, &dirty));
    EXPECT_EQ(1, lower->caretPlacements);
    EXPECT_TRUE(lower->IsSelected());

    // A hidden label is not hit; missing everything leaves the rectangle alone.
    lower->visible = false;
    EXPECT_EQ(upper, land.ProcessLabelClick(click, &dirty));
    dirty = RectF(1, 2, 3, 4);
    EXPECT_EQ(nullptr, land.ProcessLabelClick(PointF(300, 300), &dirty));
    EXPECT_TRUE(dirty.Equals(RectF(1, 2, 3, 4)));
}

TEST(ParentFollow, LabelClickInsideARoomListsTheRoomAndOnlyTheTopRoomIsTried)
{
    CParent land(ITEM_LANDMASS, R(0, 0, 400, 400), {ITEM_LABEL, ITEM_CLOSED_AREA});
    auto* lowerRoom = land.Add(new CParent(ITEM_CLOSED_AREA, R(0, 0, 200, 200), {ITEM_LABEL}));
    auto* label = lowerRoom->Add(new CRecordingLabel(R(20, 20, 60, 20), "Gate"));
    // The top room covers the label's left part and has no label of its own there.
    auto* upperRoom = land.Add(new CParent(ITEM_CLOSED_AREA, R(0, 0, 50, 50), {ITEM_LABEL}));
    upperRoom->Add(new CRecordingLabel(R(300, 300, 10, 10)));

    RectF dirty(1, 2, 3, 4);
    EXPECT_EQ(nullptr, land.ProcessLabelClick(PointF(30, 30), &dirty));  // the top room decides: no label
    EXPECT_TRUE(dirty.Equals(RectF(1, 2, 3, 4)));
    EXPECT_TRUE(land.selectedChildren.empty());

    EXPECT_EQ(label, land.ProcessLabelClick(PointF(70, 30), &dirty));
    EXPECT_EQ(std::list<CItem*>{lowerRoom}, land.selectedChildren);
    EXPECT_EQ(std::list<CItem*>{label}, lowerRoom->selectedChildren);
    EXPECT_EQ(1, lowerRoom->preRenderCombined);
    EXPECT_EQ(1, land.preRenderCombined);

    // A second click lists the room once only.
    label->SetEditing(false);
    EXPECT_EQ(label, land.ProcessLabelClick(PointF(70, 30), &dirty));
    EXPECT_EQ(1u, land.selectedChildren.size());
}

TEST(ParentFollow, LabelCursorIsTheEditingCursorOverAVisibleLabelAtAnyDepth)
{
    CParent land(ITEM_LANDMASS, R(0, 0, 400, 400), {ITEM_LABEL, ITEM_CLOSED_AREA});
    EXPECT_EQ(14, land.ProcessLabelDrawMouseOver(PointF(10, 10)));  // no children at all
    auto* own = land.Add(new CRecordingLabel(R(300, 300, 50, 20)));
    auto* room = land.Add(new CParent(ITEM_CLOSED_AREA, R(0, 0, 200, 200), {ITEM_LABEL}));
    room->Add(new CRecordingLabel(R(20, 20, 60, 20)));

    EXPECT_EQ(15, land.ProcessLabelDrawMouseOver(PointF(310, 310)));
    EXPECT_EQ(15, land.ProcessLabelDrawMouseOver(PointF(30, 30)));
    EXPECT_EQ(14, land.ProcessLabelDrawMouseOver(PointF(150, 150)));  // in the room, no label
    EXPECT_EQ(14, land.ProcessLabelDrawMouseOver(PointF(250, 250)));  // in the landmass only
    own->visible = false;
    EXPECT_EQ(14, land.ProcessLabelDrawMouseOver(PointF(310, 310)));
}

TEST(ParentFollow, RemovingTheMiddleIslandDeletesTheChildrenLeftOutside)
{
    CParent land(ITEM_LANDMASS, R(0, 0, 100, 100), {ITEM_WATER, ITEM_FEATURE, ITEM_LINK});
    for (float x : {200.0f, 400.0f}) {
        itemtest::AddRect(*land.outline, x, 0, 100, 100);
        itemtest::AddRect(*land.clickPath, x, 0, 100, 100);
    }
    CLeaf* first = land.Add(new CLeaf(ITEM_WATER, R(10, 10, 20, 20)));
    CLeaf* middle = land.Add(new CLeaf(ITEM_WATER, R(210, 10, 20, 20)));
    CLeaf* last = land.Add(new CLeaf(ITEM_WATER, R(410, 10, 20, 20)));
    land.Add(new CLeaf(ITEM_FEATURE, R(250, 50, 10, 10), PATH_KIND_POINT));
    CLinkItem* link = land.Add(new CLinkItem());
    link->SetPosition(PointF(50, 50), false);  // on the first island, which stays
    land.Select(middle);
    land.Select(first);

    // Nothing selected: nothing happens.
    land.DeleteSegmentSelected();
    EXPECT_EQ(12, land.outline->GetPointCount());
    EXPECT_EQ(0, land.log.preRenderItems);

    land.selectedSegment = 1;
    const int destroyedBefore = itemtest::CFakeItem::destroyed;
    land.DeleteSegmentSelected();

    EXPECT_EQ(-1, land.GetSelectedSegment());
    std::vector<GraphicsPath*> figures;
    std::vector<bool> holes;
    CItem::SplitSubpaths(land.outline, figures, holes);
    ASSERT_EQ(2u, figures.size());
    EXPECT_TRUE(itemtest::Bounds(figures[0]).Equals(R(0, 0, 100, 100)));
    EXPECT_TRUE(itemtest::Bounds(figures[1]).Equals(R(400, 0, 100, 100)));
    for (GraphicsPath* f : figures)
        delete f;
    EXPECT_TRUE(itemtest::Bounds(land.clickPath).Equals(R(0, 0, 500, 100)));
    EXPECT_EQ(2 * 4, land.clickPath->GetPointCount());

    EXPECT_EQ(2, itemtest::CFakeItem::destroyed - destroyedBefore);
    EXPECT_EQ((std::vector<CItem*>{first, last}), land.lists[ITEM_WATER]);
    EXPECT_TRUE(land.lists[ITEM_FEATURE].empty());
    EXPECT_EQ(std::vector<CItem*>{link}, land.lists[ITEM_LINK]);
    EXPECT_EQ(std::list<CItem*>{first}, land.selectedChildren);
    EXPECT_EQ(1, land.log.preRenderItems);
    EXPECT_TRUE(IsEmptyRect(land.log.lastPreRenderRect));
    EXPECT_EQ(1, land.preRenderCombined);
    EXPECT_TRUE(IsEmptyRect(land.lastCombinedRect));
    EXPECT_TRUE(land.GetRotatedBounds().Equals(R(0, 0, 500, 100)));
}
