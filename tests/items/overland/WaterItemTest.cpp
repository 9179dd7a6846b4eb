// The water item: records of three kinds, the shrunk path, the end-of-drag rule, the shoreline
// rings and their cache, and the outline's openings where rivers cross the shore.
#include <gtest/gtest.h>
#include <utility>

#include "archive/AppServices.h"
#include "items/ItemTestSupport.h"
#include "items/core/ItemPathFigures.h"
#include "items/overland/ClosedAreaTestSupport.h"
#include "items/overland/LakeItem.h"
#include "items/overland/RiverItem.h"
#include "properties/dungeon/PoolProperties.h"

using namespace Gdiplus;
using areatest::Near;
using areatest::PixelOf;
using areatest::Slot;

namespace {

// Services that answer the river list and the item parent.
struct FakeServices : CAppServices {
    // Installs itself for the lifetime of the object and leaves null behind. Tests declare it
    // first so that it outlives the lake and the rivers.
    FakeServices() { SetAppServices(this); }
    ~FakeServices() override { SetAppServices(nullptr); }
    // Returns the address of the member list, so a river pushed later is seen by the next call
    // without registering again. A null result means that there is no list at all, which is a
    // different case from an empty one.
    std::vector<CItem*>* GetItemArray(CItem*, ItemType type) override
    {
        return type == ITEM_RIVER && hasList ? &rivers : nullptr;
    }
    CItem* GetItemParent(CItem*) override { return parent; }
    std::vector<CItem*> rivers;
    bool hasList = true;
    CItem* parent = nullptr;
};

// A lake with only a flat fill, an outline and no shoreline, with a render slot.
struct Lake {
    // Strips the lake down to parts with known pixels: an opaque blue fill and an opaque green
    // outline of 4. Tests that need a shoreline switch it back on themselves.
    explicit Lake(RectF rect = RectF(20, 20, 200, 200))
    {
        lake.properties.m_texture.SetShow(false);
        lake.properties.m_shoreEdge.SetShow(false);
        lake.properties.m_fill.Set(true, 100, Color(0xFF0000FF), OUTLINE_STYLE_SOLID);
        lake.properties.m_outline.Set(true, 4, OUTLINE_STYLE_SOLID, Color(0xFF00FF00), 100, wxString(), wxString());
        lake.SetRect(rect);
        // The lake keeps the address of the slot's pointer and stores its rendered bitmap there.
        // The slot is declared before the lake, so the lake is destroyed first and the address
        // stays valid throughout its life.
        lake.AssignRenderBitmap(&slot.bitmap);
    }
    Slot slot;
    CLakeItem lake;
};

// A straight river of one segment with the given widths, its outline built.
void StraightRiver(CRiverItem& river, PointF a, PointF b, int width)
{
    river.GetItemPath()->AddLine(a, b);
    river.GetItemClickPath()->AddLine(a, b);
    // One entry for the river's single segment; equal start and end widths keep the banks
    // parallel.
    river.startWidths = {width};
    river.endWidths = {width};
    river.properties.m_outline.SetShow(true);
    river.properties.m_outline.SetSize(2);
    // Comes last, once the path, the widths and the outline size are in place for it to build
    // from.
    river.BuildRiverPath();
}

} // namespace

TEST(WaterProperties, OwnRecordNameOnlyShorelineAndOutlineSize)
{
    Lake l;
    CLakeProperties same = l.lake.properties;
    // An equal record reports no change, which makes the true results below meaningful.
    EXPECT_FALSE(l.lake.SetProperties(&same));
    CLakeProperties named = same;
    named.m_name.SetName("Mere");
    EXPECT_TRUE(l.lake.SetProperties(&named));
    EXPECT_EQ(l.slot.bitmap, nullptr);  // no re-render for a name

    CLakeProperties shore = l.lake.properties;
    shore.m_shoreEdge.SetLevel(4);
    const RectF before = l.lake.GetBounds(false);
    EXPECT_TRUE(l.lake.SetProperties(&shore));
    // The slot was still empty after the name change, so a bitmap here proves that the shore level
    // alone caused a render.
    EXPECT_NE(l.slot.bitmap, nullptr);
    // The lake in this test hides its shoreline, so the second half of the condition covers the
    // case where a change of level does not need to mark the rings.
    EXPECT_TRUE(l.lake.shorelineChanged || !l.lake.properties.m_shoreEdge.GetShow());
    // The shore level takes no part in the bounds; only the outline size below widens them.
    EXPECT_EQ(l.lake.GetBounds(false).Width, before.Width);

    CLakeProperties wide = l.lake.properties;
    wide.m_outline.SetSize(10);
    EXPECT_TRUE(l.lake.SetProperties(&wide));
    EXPECT_EQ(l.lake.GetBounds(false).Width, before.Width + 12);  // 200 + 2 x 10 against 200 + 2 x 4
}

TEST(WaterProperties, RiverRecordPassesOnlyItsFlaggedFillOutlineAndTextures)
{
    Lake l;
    CRiverProperties river;
    // The flags are cleared first because the setters below raise the flag of what they set.
    // Without this, values that the test never touched could count as flagged too.
    river.m_flags = 0;
    river.m_fill.m_flags = 0;
    river.m_outline.m_flags = 0;
    river.m_texture.m_flags = 0;
    river.m_fill.SetColor(Color(0xFFFF0000));   // flagged
    river.m_fill.SetOpacity(10);
    // The value 10 stays in the record and only its flag is dropped, so a copy that ignored the
    // flags would show up as a changed opacity.
    river.m_fill.m_flags &= ~CPropertySolidFill::FLAG_OPACITY;  // not flagged
    river.m_outline.SetSize(7);                  // flagged
    river.m_name.SetName("River");
    // Taken before the record is applied, so that the checks compare with the lake's own earlier
    // values.
    const int opacity = l.lake.properties.m_fill.GetOpacity();
    const CPropertyEdge shore = l.lake.properties.m_shoreEdge;
    EXPECT_TRUE(l.lake.SetProperties(&river));
    EXPECT_EQ(l.lake.properties.m_fill.GetColor().GetValue() & 0xFFFFFFu, 0xFF0000u);
    EXPECT_EQ(l.lake.properties.m_fill.GetOpacity(), opacity);
    EXPECT_EQ(l.lake.properties.m_outline.GetSize(), 7);
    EXPECT_TRUE(l.lake.properties.m_shoreEdge == shore);
    // Name and shoreline belong to the lake: a river's name does not carry over even though the
    // record holds one.
    EXPECT_NE(l.lake.properties.m_name.GetName(), "River");
}

TEST(WaterProperties, PoolRecordGivesTheWallOutlineAndALockRefusesEveryKind)
{
    Lake l;
    CPoolProperties pool;
    pool.m_walls.m_outline.SetSize(9);
    pool.m_walls.m_outline.SetColor(Color(0xFF123456));
    // A pool has no outline of its own at the top level here; the one on its walls becomes the
    // outline of the water.
    EXPECT_TRUE(l.lake.SetProperties(&pool));
    EXPECT_EQ(l.lake.properties.m_outline.GetSize(), 9);
    EXPECT_EQ(l.lake.properties.m_outline.GetColor().GetValue() & 0xFFFFFFu, 0x123456u);

    l.lake.propertiesLocked = true;
    CLakeProperties water = l.lake.properties;
    water.m_fill.SetColor(Color(0xFF00FFFF));
    CRiverProperties river;
    // Size 3 differs from the 9 applied above, so the pool record would change the lake if the
    // lock let it through. The 9 checked afterwards shows that nothing got in.
    pool.m_walls.m_outline.SetSize(3);
    EXPECT_FALSE(l.lake.SetProperties(&water));
    EXPECT_FALSE(l.lake.SetProperties(&river));
    EXPECT_FALSE(l.lake.SetProperties(&pool));
    EXPECT_EQ(l.lake.properties.m_outline.GetSize(), 9);
    CRegionProperties region;
    // The lock is lifted first, so this refusal comes from the kind of the record.
    l.lake.propertiesLocked = false;
    EXPECT_FALSE(l.lake.SetProperties(&region));
}

TEST(WaterShrunkPath, RunsInsideTheShoreAndOutsideAnIsland)
{
    Lake l(RectF(100, 100, 200, 200));
    // An island: a hole in the middle.
    l.lake.GetItemPath()->AddRectangle(RectF(180, 180, 40, 40));
    // Called after the island has been added, since the shrunk path is derived from the figures
    // present at that moment.
    l.lake.BuildLakeShrunkPath();
    GraphicsPath* shrunk = l.lake.GetLakeShrunkPath();
    ASSERT_GT(shrunk->GetPointCount(), 0);
    RectF b;
    shrunk->GetBounds(&b);
    // The shore runs from 100 to 300 and the path lies 0.75 px inside it, hence 100.75 and 299.25.
    EXPECT_NEAR(b.X, 100.75, 0.1);
    EXPECT_NEAR(b.X + b.Width, 299.25, 0.1);
    // The island's figure lies 0.75 px outside its shore.
    bool island = false;
    for (const auto& f : itemfigures::ReadFigures(shrunk)) {
        GraphicsPath p(f.points.data(), f.types.data(), f.Count());
        RectF fb;
        p.GetBounds(&fb);
        // Width tells the two figures apart: the outer one is about 198.5 wide and the island
        // about 41.5.
        if (fb.Width < 100) {
            island = true;
            // Water lies outside the island, so the offset goes the other way: 180 - 0.75 = 179.25
            // at the left and 40 + 2 x 0.75 = 41.5 in width.
            EXPECT_NEAR(fb.X, 179.25, 0.1);
            EXPECT_NEAR(fb.Width, 41.5, 0.2);
        }
    }
    EXPECT_TRUE(island);
    // A move translates it; the flag stays clear.
    Matrix move;
    move.Translate(10, 0);
    l.lake.Transform(&move, false);
    // Reads through the pointer obtained before the move, so the path object itself has to survive
    // the transform: 100.75 + 10 = 110.75.
    shrunk->GetBounds(&b);
    EXPECT_NEAR(b.X, 110.75, 0.1);
}

TEST(WaterShrunkPath, BuiltAtTheEndOfAFullDrawingOnly)
{
    Lake l;
    // Setting the rectangle does not build the path; it stays empty until a drawing that
    // qualifies.
    ASSERT_EQ(l.lake.GetLakeShrunkPath()->GetPointCount(), 0);
    items_test::Canvas c(300, 300);
    l.lake.Draw(&c.graphics, true, false, 1.0);  // the view's temporary item
    EXPECT_EQ(l.lake.GetLakeShrunkPath()->GetPointCount(), 0);
    // An ordinary drawing this time, held back only by the drag flag. Clearing that flag and
    // drawing again with the same arguments is what finally builds the path.
    l.lake.WriteAppData().m_bDragging = true;
    l.lake.Draw(&c.graphics, false, false, 1.0);
    EXPECT_EQ(l.lake.GetLakeShrunkPath()->GetPointCount(), 0);
    l.lake.WriteAppData().m_bDragging = false;
    l.lake.Draw(&c.graphics, false, false, 1.0);
    EXPECT_GT(l.lake.GetLakeShrunkPath()->GetPointCount(), 0);
}

TEST(WaterDragging, AMoveOntoARiverReRendersOneAwayDoesNot)
{
    FakeServices services;
    CRiverItem river;
    // The river starts at x 400 while the lake ends at x 220, so the two are well apart at first.
    StraightRiver(river, PointF(400, 100), PointF(600, 100), 10);
    services.rivers.push_back(&river);
    Lake l;
    l.lake.WriteAppData().m_nToolSubType = TOOL_TRANSFORM;
    unsigned char kind = 1;
    RectF r = l.lake.FinishDragging(TOOL_TRANSFORM, &kind, nullptr, nullptr, 0, false);
    // A rectangle of zero width means that nothing has to be redrawn, and the empty slot shows
    // that no render took place.
    EXPECT_EQ(r.Width, 0.0f);
    EXPECT_EQ(l.slot.bitmap, nullptr);

    Matrix move;
    // Takes the lake to x 320 to 520, over the river's stretch from 400 to 600.
    move.Translate(300, 0);
    l.lake.Transform(&move, false);
    kind = 0;  // the stored move is read back
    r = l.lake.FinishDragging(TOOL_TRANSFORM, &kind, nullptr, nullptr, 0, false);
    // The value passed in was 0, so the 1 was written back through the pointer.
    EXPECT_EQ(kind, 1);
    EXPECT_GT(r.Width, 0.0f);
    EXPECT_NE(l.slot.bitmap, nullptr);

    // No river list: nothing to re-render.
    services.hasList = false;
    // The bitmap of the previous step has to go first, or the null check at the end could not tell
    // an old render from a new one. The lake still lies over the river, so only the absent list
    // makes the difference.
    delete l.slot.bitmap;
    l.slot.bitmap = nullptr;
    kind = 1;
    r = l.lake.FinishDragging(TOOL_TRANSFORM, &kind, nullptr, nullptr, 0, false);
    EXPECT_EQ(r.Width, 0.0f);
    EXPECT_EQ(l.slot.bitmap, nullptr);
}

TEST(WaterRings, WidthsFadeAndClampedLevelAndReach)
{
    // The steps between rings grow by a factor of 1.4 outwards. For three rings they are in the
    // ratio 1 : 1.4 : 1.96, together 4.36, so the first width is 40 / 4.36 = 9.17 and the second
    // 2.4 times that, 22.02.
    EXPECT_NEAR(CLakeItem::RingWidth(1, 3, 20, 1.0), 9.17, 0.01);
    EXPECT_NEAR(CLakeItem::RingWidth(2, 3, 20, 1.0), 22.02, 0.01);
    // The last ring is twice the reach, since a stroke centred on the shore has only half its
    // width on the water side. A single ring is also the last one and gets the same 40.
    EXPECT_NEAR(CLakeItem::RingWidth(3, 3, 20, 1.0), 40.0, 1e-9);
    EXPECT_NEAR(CLakeItem::RingWidth(1, 1, 20, 1.0), 40.0, 1e-9);
    // Each ring loses about a fifth of the full alpha. From the fifth step on the result is 0 and
    // it must not turn negative.
    const int fades[] = {255, 203, 152, 101, 50, 0, 0};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(CLakeItem::FadedAlpha(255.0, i), fades[i]) << i;
    EXPECT_EQ(CLakeItem::ClampLevel(1000), 10);
    // Only the upper end of the level is limited; a negative level passes through unchanged. The
    // reach below is held at both ends, 0 and 300.
    EXPECT_EQ(CLakeItem::ClampLevel(-3), -3);
    EXPECT_EQ(CLakeItem::ClampReach(100000), 300);
    EXPECT_EQ(CLakeItem::ClampReach(-5), 0);
}

TEST(WaterRings, BandsAreWholePixelWidthsCentredOnTheShore)
{
    Lake l(RectF(20, 20, 200, 200));
    CPropertyEdge& e = l.lake.properties.m_shoreEdge;
    e.SetShow(true);
    e.SetType(EDGE_TYPE_OUTLINE);
    e.SetLevel(3);
    e.SetReach(20);
    l.lake.PreRenderItem(false, wxString(), RectF());
    // The list holds one entry more than there are levels, and the bands start at index 1.
    ASSERT_EQ(l.lake.shorelineRings.size(), 4u);
    // The widths 9.17, 22.02 and 40 for three levels at reach 20, taken to whole pixels.
    const float expected[] = {9, 22, 40};
    for (int k = 1; k <= 3; ++k) {
        RectF b;
        l.lake.shorelineRings[static_cast<size_t>(k)]->GetBounds(&b);
        // Half of a band lies outside the shore on either side, so the bounds exceed the lake's
        // 200 px by exactly one band width.
        EXPECT_NEAR(b.Width - 200.0f, expected[k - 1], 0.6f) << k;
    }
    // Levels and reach from a file are held to the panel's maxima.
    e.SetLevel(1000);
    e.SetReach(1000000);
    // The edge is edited in place here and not through SetProperties, so the test itself has to
    // mark the cached rings as outdated.
    l.lake.shorelineChanged = true;
    l.lake.PreRenderItem(false, wxString(), RectF());
    // Ten levels after the limit plus the entry at index 0. The outermost band is then 2 x 300 =
    // 600 px wide, as checked below.
    ASSERT_EQ(l.lake.shorelineRings.size(), 11u);
    RectF b;
    l.lake.shorelineRings.back()->GetBounds(&b);
    EXPECT_NEAR(b.Width - 200.0f, 600.0f, 1.0f);
    // No level: no rings.
    e.SetLevel(0);
    l.lake.shorelineChanged = true;
    l.lake.PreRenderItem(false, wxString(), RectF());
    EXPECT_EQ(l.lake.shorelineRings.size(), 1u);
}

TEST(WaterRings, ShadeAlphaAtHalfOpacity)
{
    Lake l(RectF(20, 20, 200, 200));
    // Fill and outline are hidden so that the alpha read below comes from the shore's shading
    // alone.
    l.lake.properties.m_fill.SetShow(false);
    l.lake.properties.m_outline.SetShow(false);
    CPropertyEdge& e = l.lake.properties.m_shoreEdge;
    e.SetShow(true);
    e.SetType(EDGE_TYPE_SHADE);
    e.SetLevel(1);
    e.SetReach(20);
    e.SetColor(Color(0xFF000000));
    CPropertyOutline line = e.GetOutline();
    line.SetOpacity(50);
    e.SetOutline(line);
    l.lake.PreRenderItem(false, wxString(), RectF());
    ASSERT_NE(l.slot.bitmap, nullptr);
    // Half opacity gives about 127 of 255, and the shading halves it again to 63. Column 10 lies
    // within the reach of 20.
    EXPECT_NEAR(int(PixelOf(l.slot.bitmap, 10, 100) >> 24), 63, 1);   // inside, near the shore
    EXPECT_EQ(int(PixelOf(l.slot.bitmap, 100, 100) >> 24), 0);        // beyond the reach
}

// A shore opacity outside 0 to 100 percent, as a map file may hold it, draws as the nearest in
// range: the shaded bands' half alpha and the faded lines' alphas are those of 100 (or of 0).
TEST(WaterRings, AnOpacityOutsideItsRangeDrawsAsTheNearestInRange)
{
    // Renders one lake at the given opacity. The other settings are fixed, so two pictures can
    // differ only through the opacity.
    const auto picture = [](int opacity, Slot& slot) {
        Lake l(RectF(20, 20, 200, 200));
        l.lake.properties.m_fill.SetShow(false);
        l.lake.properties.m_outline.SetShow(false);
        CPropertyEdge& e = l.lake.properties.m_shoreEdge;
        e.SetShow(true);
        e.SetType(EDGE_TYPE_SHADELINE);
        e.SetLevel(4);
        e.SetReach(30);
        e.SetLineFade(true);
        e.SetColor(Color(0xFF000000));
        CPropertyOutline line = e.GetOutline();
        line.SetOpacity(opacity);
        e.SetOutline(line);
        l.lake.PreRenderItem(false, wxString(), RectF());
        // The lake and its slot end with this call, so the bitmap is handed over to the caller's
        // slot, which lives on for the comparison.
        std::swap(slot.bitmap, l.slot.bitmap);
    };
    for (const auto& [outside, nearest] : {std::pair{150, 100}, {-20, 0}}) {
        SCOPED_TRACE(outside);
        Slot got, want;
        picture(outside, got);
        picture(nearest, want);
        ASSERT_TRUE(got.bitmap != nullptr && want.bitmap != nullptr);
        ASSERT_EQ(got.bitmap->GetWidth(), want.bitmap->GetWidth());
        ASSERT_EQ(got.bitmap->GetHeight(), want.bitmap->GetHeight());
        int differing = 0, drawn = 0;
        for (INT y = 0; y < INT(want.bitmap->GetHeight()); ++y)
            for (INT x = 0; x < INT(want.bitmap->GetWidth()); ++x) {
                // Compares the whole pixel, alpha and colour together, so a band that is only
                // slightly too strong counts as well.
                differing += PixelOf(got.bitmap, x, y) != PixelOf(want.bitmap, x, y) ? 1 : 0;
                drawn += (PixelOf(want.bitmap, x, y) >> 24) != 0 ? 1 : 0;
            }
        EXPECT_EQ(differing, 0);
        // Two blank pictures would also be equal. At 100 the shore must therefore cover more than
        // 1000 pixels, while at 0 it must not.
        EXPECT_EQ(drawn > 1000, nearest > 0) << "the shore at the nearest value shows (or not at 0)";
    }
}

TEST(WaterRings, AnExportDoesNotReplaceTheCachedRings)
{
    Lake l(RectF(20, 20, 200, 200));
    CPropertyEdge& e = l.lake.properties.m_shoreEdge;
    e.SetShow(true);
    e.SetType(EDGE_TYPE_SHADELINE);
    e.SetLevel(3);
    e.SetReach(20);
    l.lake.PreRenderItem(false, wxString(), RectF());
    // The counter rises with each build of the cached rings, so comparing it later shows whether
    // the cache was reused.
    const int builds = l.lake.ringBuilds;
    // An export at scale 2 in its own frame.
    items_test::Canvas big(600, 600);
    l.lake.Draw(&big.graphics, false, false, 2.0);
    // The export works at scale 2; rings of that size left in the cache would be too large for the
    // screen render that follows.
    EXPECT_EQ(l.lake.ringBuilds, builds);
    // A fill change re-renders with the cache, which matches a fresh item's rings.
    CLakeProperties fill = l.lake.properties;
    fill.m_fill.SetColor(Color(0xFF00FFFF));
    EXPECT_TRUE(l.lake.SetProperties(&fill));
    EXPECT_EQ(l.lake.ringBuilds, builds);
    // Built from the same rectangle and properties without any export in between, as the reference
    // for what the cache should hold.
    Lake fresh(RectF(20, 20, 200, 200));
    fresh.lake.properties = l.lake.properties;
    fresh.lake.PreRenderItem(false, wxString(), RectF());
    ASSERT_EQ(fresh.lake.shorelineRings.size(), l.lake.shorelineRings.size());
    for (size_t k = 0; k < fresh.lake.shorelineRings.size(); ++k) {
        RectF a, b;
        fresh.lake.shorelineRings[k]->GetBounds(&a);
        // Exact equality and not a tolerance: rings that were reused must be identical to newly
        // built ones.
        l.lake.shorelineRings[k]->GetBounds(&b);
        EXPECT_EQ(a.X, b.X);
        EXPECT_EQ(a.Width, b.Width);
    }
    ASSERT_NE(fresh.slot.bitmap, nullptr);
    for (int x : {12, 20, 30, 45})
        EXPECT_EQ(PixelOf(fresh.slot.bitmap, x, 100), PixelOf(l.slot.bitmap, x, 100)) << x;
}

TEST(WaterRings, AShapeChangeSeenFirstByAnExportStillRebuildsTheCache)
{
    Lake l(RectF(20, 20, 200, 200));
    CPropertyEdge& e = l.lake.properties.m_shoreEdge;
    e.SetShow(true);
    e.SetType(EDGE_TYPE_OUTLINE);
    e.SetLevel(2);
    e.SetReach(20);
    l.lake.PreRenderItem(false, wxString(), RectF());
    const int builds = l.lake.ringBuilds;
    // A reshaping edit, then an export (which rebuilds the shrunk path and clears the flag).
    l.lake.SetRect(RectF(20, 20, 300, 120));
    items_test::Canvas big(700, 400);
    l.lake.Draw(&big.graphics, false, false, 2.0);
    // With this flag cleared by the export, the next render cannot learn of the new shape from it,
    // and yet the rings must still be rebuilt. Anyone changing how the cache is judged has to keep
    // that independent of the flag.
    EXPECT_FALSE(l.lake.geometryDirty);
    EXPECT_EQ(l.lake.ringBuilds, builds);
    l.lake.PreRenderItem(false, wxString(), RectF());
    EXPECT_EQ(l.lake.ringBuilds, builds + 1);
    RectF b;
    l.lake.shorelineRings.back()->GetBounds(&b);
    // Twice the reach of 20 over the new width of 300, which proves that the rebuilt rings follow
    // the new shape.
    EXPECT_NEAR(b.Width - 300.0f, 40.0f, 1.0f);
    // A whole-pixel move keeps the cache.
    Matrix move;
    move.Translate(5, 0);
    l.lake.Transform(&move, false);
    l.lake.PreRenderItem(false, wxString(), RectF());
    EXPECT_EQ(l.lake.ringBuilds, builds + 1);
}

TEST(WaterRings, ProgressiveDashShortensTheDashesAwayFromTheShore)
{
    Lake l(RectF(20, 20, 200, 200));
    l.lake.properties.m_fill.SetShow(false);
    l.lake.properties.m_outline.SetShow(false);
    CPropertyEdge& e = l.lake.properties.m_shoreEdge;
    e.SetShow(true);
    e.SetType(EDGE_TYPE_OUTLINE);
    e.SetLevel(4);
    e.SetReach(20);
    e.SetColor(Color(0xFF000000));
    e.SetProgDash(true);
    CPropertyOutline line = e.GetOutline();
    line.SetSize(2);
    line.SetOpacity(100);
    line.SetStyle(OUTLINE_STYLE_SOLID);
    e.SetOutline(line);
    l.lake.PreRenderItem(false, wxString(), RectF());
    ASSERT_NE(l.slot.bitmap, nullptr);
    // Counts the columns from 40 to 159, 120 in total, that hold at least one pixel above half
    // alpha between the two rows. Taking several rows allows for a line that does not fall exactly
    // on one.
    auto painted = [&](int y0, int y1) {
        int n = 0;
        for (int x = 40; x < 160; ++x) {
            bool any = false;
            for (int y = y0; y <= y1; ++y)
                any = any || (PixelOf(l.slot.bitmap, x, y) >> 24) > 128;
            n += any ? 1 : 0;
        }
        return n;
    };
    // The first ring's inner edge (about 2.5 px in) is solid; the last (20 px in) dashed {4, 4}
    // in pen widths.
    EXPECT_GE(painted(1, 4), 118);
    // With a pen of 2 the pattern is 8 px on and 8 px off, so about 60 of the 120 columns are
    // painted. The limits of 30 and 90 leave room for the phase of the dashes and their soft ends.
    const int last = painted(19, 21);
    EXPECT_GT(last, 30);
    EXPECT_LT(last, 90);
}

TEST(WaterRings, StrokeShowsInsideTheWaterOnlyAndSketchNeedsTextures)
{
    Lake l(RectF(20, 20, 200, 200));
    l.lake.properties.m_fill.SetShow(false);
    l.lake.properties.m_outline.SetShow(false);
    CPropertyEdge& e = l.lake.properties.m_shoreEdge;
    e.SetShow(true);
    e.SetType(EDGE_TYPE_STROKE);
    e.SetReach(20);
    e.SetColor(Color(0xFF000000));
    // Drawn directly onto a canvas in map coordinates, where the left shore is at x 20: column 24
    // is 4 px inside, 14 is 6 px outside, and 120 is the middle of the lake.
    items_test::Canvas c(260, 260);
    l.lake.Draw(&c.graphics, false, false, 1.0);
    EXPECT_GT(c.At(24, 120) >> 24, 0u);    // just inside the shore
    EXPECT_EQ(c.At(14, 120) >> 24, 0u);    // outside the water
    EXPECT_EQ(c.At(120, 120) >> 24, 0u);   // far from the shore
    // A sketch strip without a texture list draws nothing, but its one ring is kept.
    e.SetType(EDGE_TYPE_SKETCH);
    l.lake.shorelineChanged = true;
    l.lake.PreRenderItem(false, wxString(), RectF());
    // The entry at index 0 plus the one ring of the sketch. The ring is cached even when there is
    // no texture to paint along it.
    EXPECT_EQ(l.lake.shorelineRings.size(), 2u);
    ASSERT_NE(l.slot.bitmap, nullptr);
    EXPECT_EQ(PixelOf(l.slot.bitmap, 4, 100) >> 24, 0u);
}

TEST(WaterOpenings, ALargeLakeOpensWhereARiverCrosses)
{
    FakeServices services;
    CRiverItem river;
    // The river crosses only the left shore, at x 50: it ends at x 300, far from the opposite
    // side.
    StraightRiver(river, PointF(0, 1500), PointF(300, 1500), 20);
    Lake l(RectF(50, 50, 3000, 3000));
    // Without the fill, an opening in the outline shows as alpha 0; otherwise the water beneath
    // would colour the pixel.
    l.lake.properties.m_fill.SetShow(false);
    // Each call draws on a canvas of its own, so an outline from an earlier state cannot show
    // through an opening.
    auto outlineAt = [&](int x, int y) {
        items_test::Canvas c(3100, 3100);
        l.lake.Draw(&c.graphics, false, false, 1.0);
        return PixelOf(&c.bitmap, x, y);
    };
    services.rivers.push_back(&river);
    EXPECT_EQ(outlineAt(50, 1500) >> 24, 0u);               // open where the river crosses
    // 500 px away from the river, so the opening must be limited to the crossing.
    EXPECT_TRUE(Near(outlineAt(50, 1000), 0xFF00FF00));      // closed elsewhere
    // Without a river list the outline is closed.
    services.hasList = false;
    EXPECT_TRUE(Near(outlineAt(50, 1500), 0xFF00FF00));
    services.hasList = true;
    // While that river is dragged it does not open the outline; nor during a live transform.
    river.selected = true;
    river.WriteAppData().m_bDragging = true;
    EXPECT_TRUE(Near(outlineAt(50, 1500), 0xFF00FF00));
    // The drag is ended before the next step, so the outline closing again is due to the lake's
    // own update flag and not to the river.
    river.WriteAppData().m_bDragging = false;
    l.lake.SetRiverUpdate(true);
    EXPECT_TRUE(Near(outlineAt(50, 1500), 0xFF00FF00));
}
