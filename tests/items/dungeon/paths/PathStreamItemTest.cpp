// Paths and streams as items: new items, finishing, records applied to their widths, a pool's
// look on a stream, bounds and pen widths, and the two tools' settings records.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "items/core/ItemPathFigures.h"
#include "items/dungeon/PathStreamTestSupport.h"
#include "properties/dungeon/PoolProperties.h"

using namespace Gdiplus;
using namespace pathtest;

namespace {

// A marker pixel in the cached bitmap: a re-render replaces the bitmap and loses it.
constexpr ARGB kMarker = 0xFF123456;

void Mark(Bitmap* bitmap) { bitmap->SetPixel(0, 0, Color(kMarker)); }

// The compare takes in alpha as well as colour. The marker is opaque, so storing it with
// premultiplied alpha would not change its value.
bool Marked(Bitmap* bitmap)
{
    Color c;
    bitmap->GetPixel(0, 0, &c);
    return c.GetValue() == kMarker;
}

} // namespace

// ---------------------------------------------------------------- the path

TEST(PathItem, ANewPathHasOneWidthOfTheRecordsSizeAndResetRestoresIt)
{
    CPathItem path;
    EXPECT_EQ(path.GetPathStartWidths(), std::vector<int>({60}));
    EXPECT_EQ(path.GetItemPath()->GetPointCount(), 0);
    EXPECT_EQ(path.GetItemType(), ITEM_PATH);

    // Three segments, widths of 1, 2 and 3 and a Size of 44 make the source of the reset visible:
    // 44 can only come from the record as it stands now, not from the first width or from the 60 a
    // new path starts with.
    AddSegments(path, ThreeSegments());
    path.SetPathStartWidths({1, 2, 3});
    path.properties.m_size = 44;
    path.Reset();
    EXPECT_EQ(path.GetPathStartWidths(), std::vector<int>({44}));
    EXPECT_EQ(path.GetItemPath()->GetPointCount(), 0);
    EXPECT_EQ(path.clickPath->GetPointCount(), 0);
}

// While a path is drawn its width list may run one ahead of its segments, and finishing takes that
// one entry off. It does not fit the list to the segment count: one segment with 20, 30 and 40
// keeps 20 and 30, so a finished path can still hold more widths than segments.
TEST(PathItem, CreateDropsOneSurplusWidthAtMost)
{
    std::unique_ptr<CPathItem> one(NewPath({{{0, 0}, {100, 0}}}, {20, 30}));
    EXPECT_EQ(one->GetPathStartWidths(), std::vector<int>({20}));
    std::unique_ptr<CPathItem> two(NewPath({{{0, 0}, {100, 0}}}, {20, 30, 40}));
    EXPECT_EQ(two->GetPathStartWidths(), std::vector<int>({20, 30}));
    // Finishing also gives a path its id, positive and different for each of the two.
    EXPECT_GT(one->GetItemID(), 0);
    EXPECT_NE(one->GetItemID(), two->GetItemID());
}

TEST(PathItem, ThreeWidthsTakeTheSizeOnlyWithTheSizeBit)
{
    Bitmap* slot = nullptr;
    std::unique_ptr<CPathItem> path(NewPath(ThreeSegments(), {20, 40, 60}, &slot));
    CPathProperties record = path->GetItemProperties();
    record.m_size = 30;
    record.m_fill.SetColor(Color(0xFF00FF00));  // something else differs too
    // The record carries a Size of 30 with its bit cleared. The new fill colour makes
    // SetProperties accept the record, while the widths stay at 20, 40 and 60.
    record.ClearSizeFlags();
    EXPECT_TRUE(path->SetProperties(&record));
    EXPECT_EQ(path->GetPathStartWidths(), std::vector<int>({20, 40, 60}));

    // The colour changes once more so that this record differs from the path's own, whatever the
    // first call left in the path's Size. Now that the bit is set, the same 30 goes to all three
    // segments.
    record.m_fill.SetColor(Color(0xFF0000FF));
    record.m_flags |= CPathProperties::FLAG_SIZE;
    EXPECT_TRUE(path->SetProperties(&record));
    EXPECT_EQ(path->GetPathStartWidths(), std::vector<int>({30, 30, 30}));
    // The bitmap in the slot belongs to the caller and not to the path, so each test that passes a
    // slot deletes it itself.
    delete slot;
}

TEST(PathItem, ASelectedOrSingleSegmentTakesTheSizeAndABeingDrawnPathItsLastWidth)
{
    Bitmap* slot = nullptr;
    std::unique_ptr<CPathItem> path(NewPath(ThreeSegments(), {20, 40, 60}, &slot));
    // The index counts from 0, so only the middle width becomes 15. No bit is set by hand here:
    // with a segment selected, the record from GetItemProperties already comes with a Size that
    // counts.
    path->selectedSegment = 1;
    CPathProperties record = path->GetItemProperties();
    record.m_size = 15;
    EXPECT_TRUE(path->SetProperties(&record));
    EXPECT_EQ(path->GetPathStartWidths(), std::vector<int>({20, 15, 60}));
    // a Size whose bit is clear is no value: another edit leaves the width alone
    record = path->GetItemProperties();
    record.m_size = 99;
    record.ClearSizeFlags();
    record.m_fill.SetColor(Color(0xFF204060));
    EXPECT_TRUE(path->SetProperties(&record));
    EXPECT_EQ(path->GetPathStartWidths(), std::vector<int>({20, 15, 60}));
    EXPECT_EQ(path->properties.m_fill.GetColor().GetValue(), 0xFF204060u);
    delete slot;

    CPathItem drawn;  // no render slot
    AddSegments(drawn, {{{0, 0}, {10, 0}}});
    // One segment with two widths is the state of a path still being drawn. The 5 belongs to the
    // segment already there and must stay; only the last entry takes the new Size of 99.
    drawn.SetPathStartWidths({5, 7});
    CPathProperties bigger = drawn.properties;
    bigger.m_size = 99;
    EXPECT_TRUE(drawn.SetProperties(&bigger));
    EXPECT_EQ(drawn.GetPathStartWidths(), std::vector<int>({5, 99}));
}

TEST(PathItem, RefusalsAndANameOnlyRecordWithoutReRendering)
{
    // The path gets the address of this pointer, so after a re-render the pointer leads to the new
    // bitmap. That is why the marker can be looked for through the same variable before and after
    // an edit.
    Bitmap* slot = nullptr;
    std::unique_ptr<CPathItem> path(NewPath({{{0, 0}, {100, 0}}}, {40}, &slot));
    ASSERT_NE(slot, nullptr);
    // A record equal to the path's own is refused, and so is one of another item's type, here a
    // stream's. False therefore means that nothing was applied.
    CPathProperties same = path->properties;
    EXPECT_FALSE(path->SetProperties(&same));
    CStreamProperties other;
    EXPECT_FALSE(path->SetProperties(&other));

    // One mark serves both halves of the test: the change of name must leave it in place, and the
    // change of fill further down must lose it.
    Mark(slot);
    CPathProperties named = path->properties;
    named.m_name.SetName("Mine Track");
    EXPECT_TRUE(path->SetProperties(&named));
    EXPECT_EQ(path->properties.m_name.GetName(), "Mine Track");
    EXPECT_TRUE(Marked(slot));

    CPathProperties green = path->properties;
    green.m_fill.SetColor(Color(0xFF00FF00));
    // The same green record is offered twice, so the lock alone decides between the refusal and
    // the acceptance.
    path->propertiesLocked = true;
    EXPECT_FALSE(path->SetProperties(&green));
    path->propertiesLocked = false;
    EXPECT_TRUE(path->SetProperties(&green));
    EXPECT_FALSE(Marked(slot));
    delete slot;
}

TEST(PathItem, BoundsGrowByHalfTheWidestWidthHalfTheSpreadAndTheOutline)
{
    std::unique_ptr<CPathItem> path(NewPath({{{10.5f, 20.25f}, {110.5f, 20.25f}}, {{10.5f, 60.25f}, {60, 80}}}, {10, 50}));
    path->properties.m_outline.SetShow(true);
    path->properties.m_outline.SetSize(4);
    path->properties.m_softEdge.SetShow(true);
    path->properties.m_softEdge.SetSpread(20);
    const RectF b = path->GetBounds(false);
    // 25 + 10 + 4 = 39 beyond the centre line, x and y truncated, sizes rounded up
    EXPECT_FLOAT_EQ(b.X, std::trunc(10.5f - 39));
    // Truncation goes towards zero, so a negative corner moves inwards: -28.5 becomes -28 and
    // -18.75 becomes -18. The height is 59.75 + 78 = 137.75, rounded up to 138.
    EXPECT_FLOAT_EQ(b.Y, std::trunc(20.25f - 39));
    EXPECT_FLOAT_EQ(b.Width, 100 + 78);
    EXPECT_FLOAT_EQ(b.Height, std::ceil(59.75f + 78));
    // The pen width is the widest width plus the outline's size, 50 + 4, without the soft edge. It
    // keeps those 4 units when the outline is hidden, whereas the bounds count only what is shown:
    // with outline and soft edge both off they grow by 25 a side, 50 in all.
    EXPECT_DOUBLE_EQ(path->GetPenWidth(), 54.0);
    path->properties.m_outline.SetShow(false);
    EXPECT_DOUBLE_EQ(path->GetPenWidth(), 54.0);
    path->properties.m_softEdge.SetShow(false);
    EXPECT_FLOAT_EQ(path->GetBounds(false).Width, 100 + 50);
}

TEST(PathItem, RememberedBoundsOfPathsAndStreamsFollowEveryEdit)
{
    // Bounds asked again for an unchanged centre line come from memory; after every edit (moves,
    // new points, widths, outline and soft edge, turns, another path measured between) they must
    // equal those of a fresh copy, which measures them anew.
    std::unique_ptr<CPathItem> path(NewPath({{{10, 10}, {120, 40}}}, {12}));
    std::unique_ptr<CStreamItem> stream(NewStream({{{200, 10}, {260, 90}}}, {8}, {20}));
    // A fixed seed makes a failing step come back on the next run. The generator wraps at 32 bits,
    // and its upper 24 bits divided by 2^24 give a fraction below 1, which a float holds exactly.
    std::uint32_t seed = 99;
    const auto next = [&seed](float range) {
        seed = seed * 1664525u + 1013904223u;
        return (static_cast<float>(seed >> 8) / 16777216.0f) * range;
    };
    GraphicsPath other;
    other.AddBezier(0.0f, 0.0f, 40.0f, 90.0f, 80.0f, -30.0f, 120.0f, 10.0f);
    for (int step = 0; step < 150; ++step) {
        for (CItem* item : {static_cast<CItem*>(path.get()), static_cast<CItem*>(stream.get())}) {
            // Each kind of edit comes round every six steps, 25 times in all, and is applied to
            // the path and then to the stream before their bounds are compared.
            switch (step % 6) {
            case 0: {
                Matrix move;
                move.Translate(next(20.0f) - 10.0f, next(20.0f) - 10.0f);
                item->Transform(&move, false);
                break;
            }
            case 1:
                // C++ does not fix the order in which arguments are evaluated, so the points may
                // differ between compilers. The check does not depend on them, because the copy is
                // taken from the same item after the edit.
                item->GetItemPath()->AddBezier(next(300), next(300), next(300), next(300), next(300), next(300),
                                               next(300), next(300));
                break;
            case 2:
                item->SetPathStartWidths({static_cast<int>(next(40.0f)), static_cast<int>(next(40.0f))});
                break;
            case 3:
                if (item == path.get()) {
                    // This case runs at steps 3, 9, 15 and so on, where the remainder by 4
                    // alternates between 3 and 1. The outline is therefore shown and hidden in
                    // turn, and both changes have to reach the bounds.
                    path->properties.m_outline.SetShow(step % 4 == 3);
                    path->properties.m_outline.SetSize(static_cast<int>(next(9.0f)));
                    path->properties.m_softEdge.SetShow(step % 5 == 3);
                } else {
                    stream->properties.m_softEdge.SetShow(step % 4 == 3);
                    stream->properties.m_softEdge.SetSpread(static_cast<int>(next(30.0f)));
                }
                break;
            case 4:
                item->rotationAngle = step % 3 == 0 ? next(360.0f) : 0.0;
                break;
            // Measures an unrelated curve through the same item and drops the result. Bounds
            // remembered for that curve must not be handed out afterwards as those of the item's
            // own centre line.
            default:
                (void)(item == path.get() ? path->GetBounds(&other, false) : stream->GetBounds(&other, false));
                break;
            }
            std::unique_ptr<CItem> fresh(item->Clone());
            for (bool unrotated : {false, true}) {
                // Equals allows no tolerance, so a remembered rectangle must match the newly
                // measured one exactly. The item is then asked a second time with nothing changed
                // in between, which has to give the same answer again.
                const RectF a = item->GetBounds(unrotated), b = fresh->GetBounds(unrotated);
                EXPECT_TRUE(a.Equals(b)) << "step " << step << (unrotated ? " unturned" : "");
                EXPECT_TRUE(item->GetBounds(unrotated).Equals(a)) << "step " << step;
            }
        }
    }
}

TEST(PathItem, ThePerimeterWidensEachSegmentByItsWidthAndFollowsAMove)
{
    std::unique_ptr<CPathItem> path(NewPath({{{0, 0}, {100, 0}}, {{0, 100}, {100, 100}}}, {10, 40}));
    GraphicsPath out;
    path->GetPerimeterPath(&out, PERIMETER_OUTER);
    RectF b;
    out.GetBounds(&b);
    // The top edge is half of 10 above y = 0 and the bottom edge half of 40 below y = 100. Using
    // the widest width for both segments would put the top at -20.
    EXPECT_NEAR(b.Y, -5, 0.5);
    EXPECT_NEAR(b.Y + b.Height, 120, 0.5);
    Matrix move;
    move.Translate(7, 3);
    path->Transform(&move, false);
    GraphicsPath moved;
    // The perimeter was already asked for before the move, so an outline kept from that call would
    // still give -5 here. The left edge at 7 is the moved start point itself: the perimeter does
    // not reach beyond the ends of the lines.
    path->GetPerimeterPath(&moved, PERIMETER_OUTER);
    moved.GetBounds(&b);
    EXPECT_NEAR(b.Y, -2, 0.5);
    EXPECT_NEAR(b.X, 7, 0.5);
}

// ---------------------------------------------------------------- the stream

TEST(StreamItem, ANewStreamHasWidths50And50AndResetRestoresTheRecordsSizes)
{
    CStreamItem stream;
    EXPECT_EQ(stream.GetPathStartWidths(), std::vector<int>({50}));
    EXPECT_EQ(stream.GetPathEndWidths(), std::vector<int>({50}));
    stream.properties.m_size = 30;
    stream.properties.m_endSize = 12;
    AddSegments(stream, ThreeSegments());
    // Puts a line into the band cache first, so that the count of 0 after Reset proves it was
    // emptied.
    stream.bandCache->AddLine(0, 0, 1, 1);
    stream.Reset();
    EXPECT_EQ(stream.GetPathStartWidths(), std::vector<int>({30}));
    EXPECT_EQ(stream.GetPathEndWidths(), std::vector<int>({12}));
    EXPECT_EQ(stream.bandCache->GetPointCount(), 0);
}

TEST(StreamItem, CreateTrimsEachListByOneAtMost)
{
    // The two lists are trimmed separately, each by one entry: three start widths become two, and
    // two end widths become one.
    std::unique_ptr<CStreamItem> s(NewStream({{{0, 0}, {100, 0}}}, {20, 30, 40}, {5, 6}));
    EXPECT_EQ(s->GetPathStartWidths(), std::vector<int>({20, 30}));
    EXPECT_EQ(s->GetPathEndWidths(), std::vector<int>({5}));
}

TEST(StreamItem, SizeAndEndSizeBitsOnThreeSegments)
{
    Bitmap* slot = nullptr;
    std::unique_ptr<CStreamItem> s(NewStream(ThreeSegments(), {20, 40, 60}, {1, 2, 3}, &slot));
    CStreamProperties record = s->GetItemProperties();
    record.m_size = 30;
    record.m_endSize = 10;
    record.ClearSizeFlags();
    // Only the Size bit is set, yet the end widths follow too and become 10. The bit for the end
    // size, tried next, changes the end widths alone.
    record.m_flags |= CStreamProperties::FLAG_SIZE;
    EXPECT_TRUE(s->SetProperties(&record));
    EXPECT_EQ(s->GetPathStartWidths(), std::vector<int>({30, 30, 30}));
    EXPECT_EQ(s->GetPathEndWidths(), std::vector<int>({10, 10, 10}));

    s->SetPathStartWidths({20, 40, 60});
    s->SetPathEndWidths({1, 2, 3});
    // The lists were set back to unequal values, so a start width overwritten by mistake would
    // show.
    CStreamProperties ends = s->properties;
    ends.m_endSize = 5;
    ends.ClearSizeFlags();
    ends.m_flags |= CStreamProperties::FLAG_END_SIZE;
    EXPECT_TRUE(s->SetProperties(&ends));
    EXPECT_EQ(s->GetPathStartWidths(), std::vector<int>({20, 40, 60}));
    EXPECT_EQ(s->GetPathEndWidths(), std::vector<int>({5, 5, 5}));

    // neither bit: the widths stay
    CStreamProperties neither = s->properties;
    neither.m_size = 1;
    neither.m_endSize = 2;
    neither.ClearSizeFlags();
    // True says that the record was accepted, not that a width changed.
    EXPECT_TRUE(s->SetProperties(&neither));
    EXPECT_EQ(s->GetPathStartWidths(), std::vector<int>({20, 40, 60}));
    delete slot;
}

TEST(StreamItem, APoolRecordGivesItsWaterLookAndALockedStreamRefusesIt)
{
    Bitmap* slot = nullptr;
    std::unique_ptr<CStreamItem> s(NewStream({{{0, 0}, {100, 0}}}, {20}, {20}, &slot));
    CPoolProperties pool;
    pool.m_fill.SetColor(Color(0xFF1020F0));
    pool.m_fill.SetOpacity(70);
    pool.m_texture.SetTextureName("Waves.png");
    pool.m_texture.SetShow(true);
    pool.m_softEdge.SetSpread(33);
    // The pool's walls become the stream's outline: their size, fill colour and fill opacity
    // arrive as the outline's size, colour and opacity. The 9 is not a width of the stream, which
    // stays 20 wide.
    pool.m_walls.m_size = 9;
    pool.m_walls.m_fill.SetColor(Color(0xFF665544));
    pool.m_walls.m_fill.SetOpacity(60);

    s->propertiesLocked = true;
    // A copy taken before the refused call shows that a locked stream keeps its whole record, not
    // just the fields a pool would set.
    const CStreamProperties before = s->properties;
    EXPECT_FALSE(s->SetProperties(&pool));
    EXPECT_TRUE(s->properties == before);

    s->propertiesLocked = false;
    EXPECT_TRUE(s->SetProperties(&pool));
    EXPECT_EQ(s->properties.m_fill.GetColor().GetValue(), 0xFF1020F0u);
    EXPECT_EQ(s->properties.m_fill.GetOpacity(), 70);
    EXPECT_EQ(s->properties.m_texture.GetTextureName(), "Waves.png");
    EXPECT_TRUE(s->properties.m_texture.GetShow());
    EXPECT_EQ(s->properties.m_softEdge.GetSpread(), 33);
    EXPECT_EQ(s->properties.m_outline.GetSize(), 9);
    EXPECT_EQ(s->properties.m_outline.GetColor().GetValue(), 0xFF665544u);
    EXPECT_EQ(s->properties.m_outline.GetOpacity(), 60);
    EXPECT_EQ(s->GetPathStartWidths(), std::vector<int>({20}));
    delete slot;
}

TEST(StreamItem, PenWidthAndBoundsTakeTheWidestOfBothLists)
{
    std::unique_ptr<CStreamItem> s(NewStream({{{0, 0}, {100, 0}}, {{0, 100}, {100, 100}}}, {10, 20}, {40, 5}));
    s->properties.m_outline.SetSize(15);
    // The widest entry is the 40 among the end widths, and 40 + 15 gives 55. With outline and soft
    // edge hidden, half of that 40 remains as the margin, hence -20 below.
    EXPECT_DOUBLE_EQ(s->GetPenWidth(), 55.0);
    s->properties.m_outline.SetShow(false);
    s->properties.m_softEdge.SetShow(false);
    EXPECT_FLOAT_EQ(s->GetBounds(false).X, -20);
}

TEST(StreamItem, GetPropertiesReportsTheSelectedSegmentsWidths)
{
    std::unique_ptr<CStreamItem> s(NewStream(ThreeSegments(), {20, 40, 60}, {2, 4, 6}));
    // Without a selection the record speaks for all segments, and their widths differ. Selecting
    // index 2 narrows it to one segment, so the sizes are uniform again and read 60 and 6.
    EXPECT_FALSE(s->GetItemProperties().m_uniformSize);
    s->selectedSegment = 2;
    auto* record = static_cast<CStreamProperties*>(s->GetProperties());
    EXPECT_TRUE(record->m_uniformSize);
    EXPECT_EQ(record->m_size, 60);
    EXPECT_EQ(record->m_endSize, 6);
}

// ---------------------------------------------------------------- tool settings

TEST(PathStreamToolSettings, BothStartWithTheBezierPenFreeShapeAndMerge)
{
    const CPathToolSettings path;
    const CStreamToolSettings stream;
    // Both records are read through their common base, so one set of checks covers the two tools.
    for (const CToolSettings* s : {static_cast<const CToolSettings*>(&path), static_cast<const CToolSettings*>(&stream)}) {
        EXPECT_EQ(s->PenType, PEN_BEZIER);
        EXPECT_EQ(s->ShapeKind, 3);
        EXPECT_EQ(s->PolygonSides, 5);
        EXPECT_TRUE(s->Merge);
        EXPECT_FALSE(s->Following);
        EXPECT_FALSE(s->FromCenter);
        EXPECT_FALSE(s->KeepProportions);
        EXPECT_EQ(s->ProportionWidth, 1);
        EXPECT_EQ(s->ProportionHeight, 1);
        EXPECT_EQ(s->DrawMode, 0);
    }
    // A new path item carries tool settings of its own, which start with the same pen.
    EXPECT_EQ(CPathItem().toolSettings.PenType, PEN_BEZIER);
}
