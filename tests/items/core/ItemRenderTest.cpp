// The cached bitmap of an item: made at the bounds' size, redrawn in part only inside a changed
// rectangle of a bitmap kept at its size, which undo steps redraw it, dropping it; and the
// outline pen with its thin dragging form.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "items/ItemStoreTestSupport.h"
#include "items/core/CachedBitmapSize.h"
#include "items/core/TrimmedPicture.h"
#include "properties/PropertyOutline.h"

using namespace Gdiplus;
using itemstore::CRecordItem;
using itemstore::IsAbout;
using itemstore::Pixel;
using itemstore::RegionItem;

namespace {

// An empty rectangle tells PreRenderItem that there is no single changed part, so the whole
// picture is drawn.
const RectF kEmpty(0, 0, 0, 0);

// A region covering (x, y, w, h), rendering into the given slot.
std::unique_ptr<CRecordItem> Rendered(Bitmap** slot, float x, float y, float w, float h)
{
    auto item = RegionItem();
    itemtest::AddRect(*item->itemPath, x, y, w, h);
    // The item keeps the address of the caller's pointer and writes the bitmap through it. The
    // pointer must therefore stay alive as long as the item may render or clear.
    item->renderBitmap = slot;
    return item;
}

} // namespace

TEST(ItemRender, WithoutASlotNothingIsDrawnButTheFlagStillRises)
{
    auto item = RegionItem();
    itemtest::AddRect(*item->itemPath, 0, 0, 10, 10);
    // renderBitmap was never set, so there is no place to put a bitmap and Draw is not called.
    item->PreRenderItem(false, wxString(), kEmpty);
    EXPECT_EQ(item->draws, 0);
    // Lowered by hand, so that the check below can only pass if ReRenderAll itself raises the
    // flag.
    item->geometryDirty = false;
    item->ReRenderAll(kEmpty, nullptr, UNDO_ACTION_NONE, UNDO_TARGET_NONE);
    EXPECT_TRUE(item->geometryDirty);
    EXPECT_EQ(item->draws, 0);
}

TEST(ItemRender, AnEmptyRectangleMakesANewBitmapOfTheBoundsDrawnWhole)
{
    Bitmap* slot = nullptr;
    auto item = Rendered(&slot, 10.5f, 20.0f, 40.2f, 30.0f);
    item->PreRenderItem(false, wxString(), kEmpty);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->GetWidth(), 41u);  // ceilf(40.2)
    EXPECT_EQ(slot->GetHeight(), 30u);
    EXPECT_EQ(slot->GetPixelFormat(), PixelFormat32bppPARGB);
    // Pixels count from the corner of the bounds, not from the map's origin. (1, 1) and (39, 28)
    // lie near opposite corners of the 41 x 30 bitmap, so both being red shows that it was filled
    // throughout.
    EXPECT_TRUE(IsAbout(Pixel(slot, 1, 1), 255, 0, 0));
    EXPECT_TRUE(IsAbout(Pixel(slot, 39, 28), 255, 0, 0));

    item->fillColour = Color(255, 0, 0, 255);
    // The bounds are the same as before and only the colour differs. With an empty rectangle both
    // corners must turn blue, with no red left from the first pass.
    item->PreRenderItem(false, wxString(), kEmpty);
    EXPECT_TRUE(IsAbout(Pixel(slot, 1, 1), 0, 0, 255));
    EXPECT_TRUE(IsAbout(Pixel(slot, 39, 28), 0, 0, 255));
    // Clearing deletes the bitmap and sets the caller's pointer to null through the slot.
    item->ClearOffScreenBitmaps();
    EXPECT_EQ(slot, nullptr);
}

TEST(ItemRender, AKeptBitmapIsClearedAndRedrawnOnlyInsideTheRectangle)
{
    Bitmap* slot = nullptr;
    auto item = Rendered(&slot, 100.0f, 50.0f, 100.2f, 50.0f);
    item->PreRenderItem(false, wxString(), kEmpty);
    ASSERT_NE(slot, nullptr);
    Bitmap* first = slot;

    // The outline grows to 101 wide: ceilf gives 101 either way, so the bitmap is kept.
    item->itemPath->Reset();
    itemtest::AddRect(*item->itemPath, 100.0f, 50.0f, 101.0f, 50.0f);
    item->fillColour = Color(255, 0, 0, 255);
    item->PreRenderItem(false, wxString(), RectF(120.7f, 60.0f, 20.0f, 10.0f));
    EXPECT_EQ(slot, first);
    EXPECT_EQ(slot->GetWidth(), 101u);
    // The clip is the rectangle less the bounds' whole corner: (20.7, 10) to (40.7, 20).
    EXPECT_TRUE(IsAbout(Pixel(slot, 25, 15), 0, 0, 255));
    // Left of the clip, and the next one is right of it and below it. Both keep the red of the
    // first render although the fill is now blue, which shows that nothing outside the rectangle
    // was touched.
    EXPECT_TRUE(IsAbout(Pixel(slot, 10, 15), 255, 0, 0));
    EXPECT_TRUE(IsAbout(Pixel(slot, 60, 40), 255, 0, 0));

    // A part of the outline that is no longer drawn is cleared there.
    item->itemPath->Reset();
    itemtest::AddRect(*item->itemPath, 100.0f, 50.0f, 20.0f, 50.0f);
    // This small square ends at x = 201 and y = 100, so the bounds stay 101 x 50. Without it they
    // would shrink to 20 wide, and a new bitmap would be drawn whole instead.
    itemtest::AddRect(*item->itemPath, 200.5f, 99.5f, 0.5f, 0.5f);  // keeps the bounds
    // Less the corner (100, 50), the clip is (50, 10) to (70, 30). Pixel (55, 15) is inside it and
    // no longer covered, so it becomes clear. Pixel (85, 15) is outside it and keeps its old red,
    // though the outline has left that place too.
    item->PreRenderItem(false, wxString(), RectF(150.0f, 60.0f, 20.0f, 20.0f));
    EXPECT_EQ(Pixel(slot, 55, 15).GetA(), 0);
    EXPECT_TRUE(IsAbout(Pixel(slot, 85, 15), 255, 0, 0));
}

// Reaching the full width or the full height is enough, both are not needed. The first rectangle
// is as wide as the 100 x 60 bounds, the second as high, and the third goes past them on all
// sides.
TEST(ItemRender, ARectangleAsWideOrAsHighAsTheBoundsRedrawsTheWholeBitmap)
{
    for (RectF rect : {RectF(0, 0, 100, 5), RectF(0, 0, 5, 60), RectF(-10, -10, 300, 300)}) {
        Bitmap* slot = nullptr;
        auto item = Rendered(&slot, 0.0f, 0.0f, 100.0f, 60.0f);
        item->PreRenderItem(false, wxString(), kEmpty);
        Bitmap* first = slot;
        item->fillColour = Color(255, 0, 0, 255);
        item->PreRenderItem(false, wxString(), rect);
        EXPECT_EQ(slot, first);
        // (90, 50) lies outside the 100 x 5 and the 5 x 60 rectangles, so it turns blue only if
        // the redraw ignored the rectangle.
        EXPECT_TRUE(IsAbout(Pixel(slot, 90, 50), 0, 0, 255)) << rect.Width << "x" << rect.Height;
        EXPECT_TRUE(IsAbout(Pixel(slot, 2, 2), 0, 0, 255));
        item->ClearOffScreenBitmaps();
    }
}

TEST(ItemRender, ANewBitmapIsDrawnWholeWhateverTheRectangle)
{
    // The size changed: a new bitmap, drawn whole.
    Bitmap* slot = nullptr;
    auto item = Rendered(&slot, 0.0f, 0.0f, 100.0f, 60.0f);
    item->PreRenderItem(false, wxString(), kEmpty);
    item->itemPath->Reset();
    // The width goes from 100 to 120, so the kept bitmap no longer fits and is replaced.
    itemtest::AddRect(*item->itemPath, 0.0f, 0.0f, 120.0f, 60.0f);
    item->fillColour = Color(255, 0, 0, 255);
    item->PreRenderItem(false, wxString(), RectF(10, 10, 5, 5));
    EXPECT_EQ(slot->GetWidth(), 120u);
    // This pixel is outside the 5 x 5 rectangle and also beyond the old width of 100. A new bitmap
    // has no earlier content to keep, so a clipped drawing would leave it clear here.
    EXPECT_TRUE(IsAbout(Pixel(slot, 100, 50), 0, 0, 255));

    // No bitmap yet: made and drawn whole too.
    Bitmap* empty = nullptr;
    // The second way to a new bitmap: the slot is still null, so there is nothing that could be
    // redrawn in part.
    auto fresh = Rendered(&empty, 0.0f, 0.0f, 100.0f, 60.0f);
    fresh->PreRenderItem(false, wxString(), RectF(10, 10, 5, 5));
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(IsAbout(Pixel(empty, 90, 50), 255, 0, 0));
    fresh->ClearOffScreenBitmaps();
    item->ClearOffScreenBitmaps();
}

TEST(ItemRender, BoundsThatCannotBeABitmapLeaveTheSlotEmpty)
{
    // The boxes have no width, a side far too long, and sides that are each moderate but make 400
    // million pixels together, about 1.6 GB at 4 bytes each.
    for (RectF box : {RectF(0, 0, 0, 10), RectF(0, 0, 1e9f, 10), RectF(0, 0, 20000, 20000)}) {
        // The slot starts with a bitmap, so the test shows that an old picture is dropped and does
        // not stay behind as a stale one.
        Bitmap* slot = new Bitmap(4, 4, PixelFormat32bppPARGB);
        auto item = RegionItem();
        // A line from corner to corner is enough to give the path these bounds. Nothing needs to
        // be filled, since Draw must not be reached.
        item->itemPath->AddLine(box.X, box.Y, box.X + box.Width, box.Y + box.Height);
        item->renderBitmap = &slot;
        item->PreRenderItem(false, wxString(), kEmpty);
        EXPECT_EQ(slot, nullptr) << box.Width;
        EXPECT_EQ(item->draws, 0);
    }
}

// Without a list the step redraws the item. With one, a region or a road needs its id in the list
// for most actions, but some cases differ: the water row with a move and the road row with an
// added branch redraw unlisted, and some actions redraw nothing even when listed. A wall also
// redraws when an opening or a wall tower on it moves, listed or not.
TEST(ItemRender, UndoStepsRedrawByTheirActionTargetAndIdList)
{
    struct Case {
        ItemType kind;
        PathKind path;
        bool withList;
        bool listed;
        UndoRedoAction action;
        UndoRedoTarget target;
        int draws;
        // Whether geometryDirty is up afterwards. It is kept apart from draws because the two do
        // not always go together.
        bool flagRaised;
    } cases[] = {
        {ITEM_ROAD, PATH_KIND_OPEN, false, false, UNDO_ACTION_VISIBILITY_CHANGE, UNDO_TARGET_NONE, 1, true},
        {ITEM_WATER, PATH_KIND_CLOSED, true, true, UNDO_ACTION_VISIBILITY_CHANGE, UNDO_TARGET_NONE, 1, true},
        {ITEM_WATER, PATH_KIND_CLOSED, true, false, UNDO_ACTION_MOVE, UNDO_TARGET_NONE, 1, true},
        {ITEM_ROAD, PATH_KIND_OPEN, true, false, UNDO_ACTION_ADD_BRANCH, UNDO_TARGET_NONE, 1, true},
        {ITEM_REGION, PATH_KIND_CLOSED, true, false, UNDO_ACTION_ADD_BRANCH, UNDO_TARGET_NONE, 0, false},
        {ITEM_REGION, PATH_KIND_CLOSED, true, true, UNDO_ACTION_ADD_BRANCH, UNDO_TARGET_NONE, 1, true},
        {ITEM_REGION, PATH_KIND_CLOSED, true, true, UNDO_ACTION_UNGROUP, UNDO_TARGET_NONE, 0, false},
        {ITEM_REGION, PATH_KIND_CLOSED, true, true, UNDO_ACTION_NOTES_CHANGE, UNDO_TARGET_NONE, 0, false},
        {ITEM_REGION, PATH_KIND_CLOSED, true, true, UNDO_ACTION_VISIBILITY_CHANGE, UNDO_TARGET_OPENING, 0, false},
        {ITEM_ROAD, PATH_KIND_OPEN, true, true, UNDO_ACTION_MOVE, UNDO_TARGET_NONE, 0, false},
        {ITEM_ROAD, PATH_KIND_OPEN, true, true, UNDO_ACTION_CHANGE, UNDO_TARGET_NONE, 1, true},
        {ITEM_ROAD, PATH_KIND_OPEN, true, false, UNDO_ACTION_CHANGE, UNDO_TARGET_NONE, 0, false},
        {ITEM_WALL, PATH_KIND_OPEN, true, false, UNDO_ACTION_MOVE, UNDO_TARGET_OPENING, 1, false},
        {ITEM_WALL, PATH_KIND_OPEN, true, true, UNDO_ACTION_MOVE, UNDO_TARGET_WALL_TOWER, 1, false},
        {ITEM_WALL, PATH_KIND_OPEN, true, false, UNDO_ACTION_CHANGE, UNDO_TARGET_OPENING, 0, false},
    };
    int row = 0;
    for (const Case& c : cases) {
        Bitmap* slot = nullptr;
        CRecordItem item(c.kind, c.path);
        itemtest::AddRect(*item.itemPath, 0, 0, 10, 10);
        item.renderBitmap = &slot;
        item.itemID = 5;
        item.geometryDirty = false;
        // The item has id 5, so the list is either {3, 5, 6} or {3, 4, 6}. The id stands in the
        // middle, so looking at only the first or the last entry would not find it.
        std::vector<int> ids = {3, c.listed ? 5 : 4, 6};
        item.ReRenderAll(kEmpty, c.withList ? &ids : nullptr, c.action, c.target);
        EXPECT_EQ(item.draws, c.draws) << "row " << row;
        // In the two wall rows that move an opening or a tower the item is drawn but the flag
        // stays down. In the other rows that draw, the flag goes up.
        EXPECT_EQ(item.geometryDirty, c.flagRaised) << "row " << row;
        // Each row has its own slot, and its bitmap must be deleted before the pointer goes out of
        // scope. The rows that drew nothing have a null slot, which is allowed.
        item.ClearOffScreenBitmaps();
        ++row;
    }
}

TEST(ItemRender, SlotsIdsAndDroppingTheBitmaps)
{
    auto item = RegionItem();
    Bitmap* render = nullptr;
    const int first = item->AssignRenderBitmap(&render);
    // Assigning again gives a new and higher id, even for the same slot. The id of the last
    // assignment is the one the item keeps.
    const int second = item->AssignRenderBitmap(&render);
    EXPECT_GT(second, first);
    EXPECT_EQ(item->GetItemID(), second);
    EXPECT_EQ(item->GetRenderBitmapSlot(), &render);

    CRecordItem bare(ITEM_REGION, PATH_KIND_CLOSED);
    bare.ClearOffScreenBitmaps();  // unassigned slots: nothing to do

    Bitmap* combined = new Bitmap(2, 2, PixelFormat32bppPARGB);
    render = new Bitmap(2, 2, PixelFormat32bppPARGB);
    // The item has a second slot beside the render slot. Clearing must empty both, so each gets a
    // bitmap of its own here.
    item->secondRenderBitmap = &combined;
    item->ClearOffScreenBitmaps();
    EXPECT_EQ(render, nullptr);
    EXPECT_EQ(combined, nullptr);
    itemtest::AddRect(*item->itemPath, 0, 0, 8, 8);
    // The item can render again after clearing. The small rectangle does not matter, as the slot
    // is empty and a new bitmap has to be made.
    item->PreRenderItem(false, wxString(), RectF(1, 1, 2, 2));
    EXPECT_NE(render, nullptr);
    item->ClearOffScreenBitmaps();
}

// ---------------------------------------------------------------- the outline pen

namespace {

// The opacity is a percentage: 50 gives an alpha of 127 in the tests below.
CPropertyOutline Outline(bool show, int size, Color colour, int opacity)
{
    CPropertyOutline outline;
    outline.Set(show, size, OUTLINE_STYLE_SOLID, colour, opacity, wxString(), wxString());
    return outline;
}

// The outline of a horizontal line at y = 20 drawn on a white-free transparent bitmap; returns
// the bitmap (owned by the caller).
std::unique_ptr<Bitmap> Stroke(CItem& item, const CPropertyOutline& outline, double scale, bool force)
{
    auto bitmap = std::make_unique<Bitmap>(60, 40, PixelFormat32bppARGB);
    Graphics g(bitmap.get());
    GraphicsPath line;
    // The line runs from x = 10 to x = 50, so the column x = 30 that the tests read is well away
    // from both ends.
    line.AddLine(10.0f, 20.0f, 50.0f, 20.0f);
    item.DrawItemOutline(&g, &line, outline, scale, force);
    return bitmap;
}

// Rows around y = 20 with some alpha at x = 30.
int InkedRows(Bitmap* bitmap)
{
    // The limit of 100 leaves out edge rows that smoothing covers only faintly, yet it still
    // counts a line drawn at half opacity, whose alpha is 127.
    int rows = 0;
    for (int y = 0; y < 40; ++y)
        if (Pixel(bitmap, 30, y).GetA() > 100)
            ++rows;
    return rows;
}

} // namespace

TEST(ItemOutline, AHiddenOutlineIsDrawnOnlyThinAndBlack)
{
    auto item = RegionItem();
    const CPropertyOutline hidden = Outline(false, 8, Color(255, 0, 200, 0), 100);
    // Not forced, not dragged and no points tool: a hidden outline leaves no ink at all.
    EXPECT_EQ(InkedRows(Stroke(*item, hidden, 1.0, false).get()), 0);

    // Forced at scale 2, the pen is 2 x 2 = 4 wide. The checks allow 3 to 5 rows, since smoothing
    // may share the edge between two rows. The colour is black and not the stored green.
    auto forced = Stroke(*item, hidden, 2.0, true);
    EXPECT_TRUE(IsAbout(Pixel(forced.get(), 30, 20), 0, 0, 0));
    EXPECT_GE(InkedRows(forced.get()), 3);  // 2 x scale wide
    EXPECT_LE(InkedRows(forced.get()), 5);

    // Dragging brings the thin line out without force. It is switched off again below, so that the
    // points tool is tested alone.
    item->WriteAppData().m_bDragging = true;
    EXPECT_TRUE(IsAbout(Pixel(Stroke(*item, hidden, 1.0, false).get(), 30, 20), 0, 0, 0));
    item->WriteAppData().m_bDragging = false;
    item->WriteAppData().m_nToolSubType = TOOL_POINTS_EDIT;
    EXPECT_EQ(InkedRows(Stroke(*item, hidden, 1.0, false).get()), 0);  // not selected
    // The points tool shows a hidden outline only on a selected item. The same call a line
    // earlier, before the selection, drew nothing.
    item->selected = true;
    EXPECT_TRUE(IsAbout(Pixel(Stroke(*item, hidden, 1.0, false).get(), 30, 20), 0, 0, 0));
}

TEST(ItemOutline, AShownOutlineTakesItsOpacityAndGoesThinWhileDragged)
{
    auto item = RegionItem();
    const CPropertyOutline shown = Outline(true, 10, Color(255, 0, 200, 0), 50);
    auto wide = Stroke(*item, shown, 1.0, false);
    // 255 x 50 / 100 is 127.5, which is cut down to 127 and not rounded up.
    EXPECT_EQ(Pixel(wide.get(), 30, 20).GetA(), 127);
    EXPECT_NEAR(Pixel(wide.get(), 30, 20).GetG(), 200, 3);
    // The stored size of 10 is used as the width, so at least 9 rows must be inked.
    EXPECT_GE(InkedRows(wide.get()), 9);

    // Dragged: 2 x scale wide, the stored colour with its own alpha.
    item->WriteAppData().m_bDragging = true;
    // The pen is now 2 x 1.0 = 2 wide in place of 10. A shown outline keeps its own colour while
    // dragged, unlike a hidden one, which turns black.
    auto thin = Stroke(*item, shown, 1.0, false);
    EXPECT_TRUE(IsAbout(Pixel(thin.get(), 30, 20), 0, 200, 0));
    EXPECT_LE(InkedRows(thin.get()), 3);

    item->WriteAppData().m_bDragging = false;
    auto none = std::make_unique<Bitmap>(10, 10, PixelFormat32bppARGB);
    Graphics g(none.get());
    item->DrawItemOutline(&g, nullptr, shown, 1.0, true);  // a null path draws nothing
    EXPECT_EQ(Pixel(none.get(), 5, 5).GetA(), 0);
}

TEST(ItemOutline, TheDraggingPenKeepsEverythingButWidthAndColour)
{
    auto item = RegionItem();
    Pen pen(Color(10, 20, 30, 40), 9.0f);
    pen.SetDashStyle(DashStyleDot);
    // The width becomes 2 x 1.5 = 3. The opacity of 10 is not applied: the colour keeps its stored
    // alpha of 128.
    item->SetDragingPen(pen, 1.5, Outline(true, 4, Color(128, 1, 2, 3), 10));
    EXPECT_FLOAT_EQ(pen.GetWidth(), 3.0f);
    Color c;
    pen.GetColor(&c);
    EXPECT_EQ(c.GetValue(), Color(128, 1, 2, 3).GetValue());
    EXPECT_EQ(pen.GetDashStyle(), DashStyleDot);
    // For a hidden outline the stored colour is ignored and the pen turns opaque black.
    item->SetDragingPen(pen, 1.0, Outline(false, 4, Color(128, 1, 2, 3), 10));
    pen.GetColor(&c);
    EXPECT_EQ(c.GetValue(), 0xFF000000u);
}

namespace {

// A bitmap's pixels, row after row.
std::vector<std::uint32_t> PixelsOf(Bitmap& bitmap)
{
    // The result holds w x h values with no gaps, so two bitmaps of the same size can be compared
    // index by index.
    const INT w = INT(bitmap.GetWidth()), h = INT(bitmap.GetHeight());
    std::vector<std::uint32_t> out(size_t(w) * size_t(h));
    BitmapData data;
    const Rect all(0, 0, w, h);
    if (bitmap.LockBits(&all, ImageLockModeRead, PixelFormat32bppPARGB, &data) != Ok)
        return {};
    // Rows are copied one at a time because Stride is the distance between rows in memory. It may
    // be more than w x 4 bytes, and it is negative for a bitmap stored bottom up, hence the signed
    // offset.
    for (INT y = 0; y < h; ++y)
        std::memcpy(&out[size_t(y) * size_t(w)], static_cast<BYTE*>(data.Scan0) + std::ptrdiff_t(y) * data.Stride,
                    size_t(w) * 4);
    // The locked memory may be read only up to this call, so the copy has to be finished before
    // it.
    bitmap.UnlockBits(&data);
    return out;
}

} // namespace

// A picture kept cut to its ink is drawn where, and as, the whole picture it was cut from is
// drawn at the item's corner: at whole-pixel and fractional corners, under moves by whole and by
// fractional pixels, with and without a clip, at each interpolation a compose or a view uses.
TEST(ItemRender, ACutPictureDrawsWhatTheWholePictureDrawsUnderEveryMove)
{
    // A fixed seed gives the same rounds on each run with the same library, so a failure can be
    // repeated by its round number.
    std::srand(5);
    const float fractions[] = {0.0f, 0.25f, 0.5f, 1.0f / 3.0f, 0.7f, 0.125f};
    const InterpolationMode modes[] = {InterpolationModeDefault, InterpolationModeNearestNeighbor,
                                       InterpolationModeHighQualityBilinear, InterpolationModeBilinear};
    int cut = 0, cases = 0;
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        Bitmap* picture = nullptr;
        auto item = RegionItem();
        // The corner gets a whole part from 20 to 219 and one of six fractions, 0 among them, so
        // whole-pixel corners occur as well.
        const float x = float(20 + std::rand() % 200) + fractions[std::rand() % 6];
        const float y = float(20 + std::rand() % 200) + fractions[std::rand() % 6];
        const float w = float(20 + std::rand() % 60), h = float(20 + std::rand() % 60);
        // a triangle, and before it a point that fills nothing: the bounds reach up and left of
        // the ink, which the picture is cut to
        const PointF corners[] = {{x, y}, {x + w, y + h * 0.2f}, {x + w * 0.15f, y + h}};
        // 5 to 34 units up and left of the triangle's corner. This sets how much empty margin the
        // bounds have before the ink begins.
        const PointF apart(x - float(5 + std::rand() % 30), y - float(5 + std::rand() % 30));
        item->itemPath->AddLine(apart, apart);
        // A new figure keeps the lone point from being joined to the triangle by a line, which
        // would change the filled shape.
        item->itemPath->StartFigure();
        item->itemPath->AddPolygon(corners, 3);
        item->renderBitmap = &picture;
        item->PreRenderItem(false, wxString(), kEmpty);
        ASSERT_NE(picture, nullptr);
        // How far the kept part lies from the corner of the whole picture. (0, 0) means that
        // nothing was cut at the left or the top, and such a round has nothing to compare.
        const Point at = trimmedpicture::OffsetOf(picture);
        if (at.X == 0 && at.Y == 0)
            continue;
        ++cut;
        // the whole picture: the cut one's pixels at their place, clear about them
        INT W = 0, H = 0;
        // The full size comes from the bounds by the same rule that sizes cached bitmaps, so the
        // rebuilt picture has the size the item's own would have had uncut.
        ASSERT_TRUE(CachedBitmapSize(item->GetBounds(false), W, H));
        Bitmap whole(W, H, PixelFormat32bppPARGB);
        {
            Graphics g(&whole);
            g.Clear(Color(0, 0, 0, 0));
            // Source copy writes the pixels with their alpha as they are. Blending is not wanted
            // here, since the rebuilt picture must hold exactly the values of the cut one.
            g.SetCompositingMode(CompositingModeSourceCopy);
            g.DrawImage(picture, at.X, at.Y);
        }
        const RectF b = item->GetBounds(false);
        for (int k = 0; k < 4; ++k) {
            const InterpolationMode mode = modes[std::rand() % 4];
            // moves by whole pixels (as a compose's) and by fractions (as some view draws)
            const float tx = -float(std::rand() % 30) - (k == 3 ? fractions[1 + std::rand() % 5] : 0.0f);
            const float ty = -float(std::rand() % 30);
            const bool clipped = std::rand() % 2 == 0;
            const RectF clip(float(std::rand() % 120), float(std::rand() % 120), float(40 + std::rand() % 200),
                             float(40 + std::rand() % 200));
            // Both ways share the ground, mode, move and clip, and differ only in the drawing
            // call. A difference in pixels can then come only from how the picture is placed or
            // sampled.
            const auto draw = [&](bool viaItem) {
                Bitmap target(320, 320, PixelFormat32bppPARGB);
                Graphics g(&target);
                // An opaque, coloured ground makes the half-clear edge pixels of the picture count
                // in the comparison, since they blend with it.
                g.Clear(Color(255, 30, 60, 90));
                g.SetInterpolationMode(mode);
                // The move is set before the clip, so the clip rectangle is given in the moved
                // coordinates, as the picture is.
                g.TranslateTransform(tx, ty);
                if (clipped) {
                    Region region(clip);
                    g.SetClip(&region, CombineModeReplace);
                }
                if (viaItem)
                    item->RenderItem(&g);
                else
                    g.DrawImage(&whole, RectF(b.X, b.Y, REAL(W), REAL(H)), 0.0f, 0.0f, REAL(W), REAL(H), UnitPixel);
                g.Flush();
                return PixelsOf(target);
            };
            const std::vector<std::uint32_t> drawn = draw(true), expected = draw(false);
            // The sizes must agree before the loop, which uses one index for both lists.
            ASSERT_EQ(expected.size(), drawn.size());
            size_t differ = 0;
            for (size_t i = 0; i < drawn.size(); ++i)
                differ += drawn[i] != expected[i] ? 1 : 0;
            // No tolerance is given: every pixel of the 320 x 320 target has to be equal. The
            // message holds the corner, cut, move and mode needed to follow up a failure.
            EXPECT_EQ(0u, differ) << "corner " << b.X << ", " << b.Y << " cut at " << at.X << ", " << at.Y
                                  << " move " << tx << ", " << ty << " mode " << int(mode)
                                  << (clipped ? " clipped" : "");
            ++cases;
        }
        delete picture;
    }
    // Rounds without a cut are skipped, so the test could pass without comparing anything. These
    // limits prevent that: more than 20 cuts are at least 21, and 21 x 4 moves make 84 cases,
    // above the 80 asked for.
    EXPECT_GT(cut, 20) << "pictures cut";
    EXPECT_GT(cases, 80);
}
